// CPoint, CSize and CRect: the framework's value classes over POINT, SIZE and RECT.
//
// They add behaviour only, no data, so a CRect can be passed wherever a RECT* is expected and the
// other way round. Rectangles are half-open as in Win32: right and bottom lie just outside, so
// Width() is right - left and PtInRect excludes the right and bottom edges.
#pragma once

#include "platform/win_types.h"

class CSize;
class CRect;

// Adds no data members to tagPOINT, so a CPoint is laid out as a POINT and converts to one
// implicitly.
class CPoint : public tagPOINT {
public:
    CPoint() : tagPOINT{0, 0} {}
    CPoint(int initX, int initY) : tagPOINT{initX, initY} {}
    CPoint(POINT initPt) : tagPOINT(initPt) {}
    // A SIZE converts as well, cx and cy becoming x and y.
    CPoint(SIZE initSize) : tagPOINT{initSize.cx, initSize.cy} {}
    // The framework packs x into the low and y into the high word of a message parameter.
    explicit CPoint(LPARAM dwPoint)
        : tagPOINT{static_cast<short>(LOWORD(dwPoint)), static_cast<short>(HIWORD(dwPoint))} {}

    // Offset and the compound operators change the point in place; the plain + and - operators
    // return a new value and leave it unchanged.
    void Offset(int xOffset, int yOffset) {
        x += xOffset;
        y += yOffset;
    }
    void Offset(POINT point) { Offset(point.x, point.y); }
    void Offset(SIZE size) { Offset(size.cx, size.cy); }
    void SetPoint(int X, int Y) {
        x = X;
        y = Y;
    }

    // Compares with any POINT, a CPoint included through its base class.
    bool operator==(POINT point) const { return x == point.x && y == point.y; }
    bool operator!=(POINT point) const { return !(*this == point); }
    void operator+=(SIZE size) { Offset(size); }
    void operator-=(SIZE size) { Offset(-size.cx, -size.cy); }
    void operator+=(POINT point) { Offset(point); }
    void operator-=(POINT point) { Offset(-point.x, -point.y); }
    CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator-() const { return CPoint(-x, -y); }
    CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
    // Point minus point gives the distance as a CSize; adding or subtracting a rectangle moves
    // that rectangle by the point. These bodies follow CRect at the end of the file, which they
    // need complete.
    inline CSize operator-(POINT point) const;
    inline CRect operator+(const RECT* lpRect) const;
    inline CRect operator-(const RECT* lpRect) const;
};

// Like CPoint, only behaviour over tagSIZE; the two convert into each other through their
// constructors, cx and cy matching x and y.
class CSize : public tagSIZE {
public:
    CSize() : tagSIZE{0, 0} {}
    CSize(int initCX, int initCY) : tagSIZE{initCX, initCY} {}
    CSize(SIZE initSize) : tagSIZE(initSize) {}
    CSize(POINT initPt) : tagSIZE{initPt.x, initPt.y} {}

    void SetSize(int CX, int CY) {
        cx = CX;
        cy = CY;
    }
    bool operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
    bool operator!=(SIZE size) const { return !(*this == size); }
    void operator+=(SIZE size) {
        cx += size.cx;
        cy += size.cy;
    }
    void operator-=(SIZE size) {
        cx -= size.cx;
        cy -= size.cy;
    }
    CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
    // Size plus point yields a point, component by component.
    CPoint operator+(POINT point) const { return CPoint(cx + point.x, cy + point.y); }
    CPoint operator-(POINT point) const { return CPoint(cx - point.x, cy - point.y); }
};

// Adds no data to tagRECT, which lets the free helpers at the end view a RECT as a CRect and lets
// TopLeft and BottomRight view coordinate pairs as CPoints.
class CRect : public tagRECT {
public:
    CRect() : tagRECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : tagRECT{l, t, r, b} {}
    CRect(const RECT& srcRect) : tagRECT(srcRect) {}
    // Copies through the pointer, so it must not be null.
    CRect(LPCRECT lpSrcRect) : tagRECT(*lpSrcRect) {}
    CRect(POINT point, SIZE size)
        : tagRECT{point.x, point.y, point.x + size.cx, point.y + size.cy} {}
    CRect(POINT topLeft, POINT bottomRight)
        : tagRECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // No normalisation: a rectangle whose right lies left of its left is negative in width, e.g.
    // (10,0,4,5) is -6 wide.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // A reference into this rectangle: writing through TopLeft moves left and top, through
    // BottomRight right and bottom, since each pair lies in memory like a POINT's x and y.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    // Integer division truncates: (0,0,5,5) has the centre (2,2).
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // Empty: no area (width or height zero or negative). Null: all four coordinates zero.
    BOOL IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
    // (3,3,3,3) is empty but not null; (0,0,0,0) is both.
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Half-open: (0,0,10,10) contains (0,0) and (9,9) but not (10,5) or (5,10).
    BOOL PtInRect(POINT point) const {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    void SetRect(int x1, int y1, int x2, int y2) {
        left = x1;
        top = y1;
        right = x2;
        bottom = y2;
    }
    void SetRect(POINT topLeft, POINT bottomRight) {
        SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    // Assigns through the base, so the plain RECT is copied member by member; the pointer must not
    // be null.
    void CopyRect(LPCRECT lpSrcRect) { *static_cast<tagRECT*>(this) = *lpSrcRect; }
    BOOL EqualRect(LPCRECT lpRect) const {
        return left == lpRect->left && top == lpRect->top && right == lpRect->right &&
               bottom == lpRect->bottom;
    }

    void InflateRect(int x, int y) {
        left -= x;
        top -= y;
        right += x;
        bottom += y;
    }
    void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    // Each side of the argument moves its own edge outward: inflating (10,10,20,20) by (1,2,3,4)
    // gives (9,8,23,24).
    void InflateRect(LPCRECT lpRect) {
        left -= lpRect->left;
        top -= lpRect->top;
        right += lpRect->right;
        bottom += lpRect->bottom;
    }
    void InflateRect(int l, int t, int r, int b) {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    // Deflation is inflation by the negated amounts; deflating by more than half the size leaves a
    // rectangle IsRectEmpty reports as empty.
    void DeflateRect(int x, int y) { InflateRect(-x, -y); }
    void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
    void DeflateRect(LPCRECT lpRect) {
        left += lpRect->left;
        top += lpRect->top;
        right -= lpRect->right;
        bottom -= lpRect->bottom;
    }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }

    void OffsetRect(int x, int y) {
        left += x;
        top += y;
        right += x;
        bottom += y;
    }
    void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    // Keeps the width because right is computed while left still holds its old value; in the other
    // order the width would be lost.
    void MoveToX(int x) {
        right = x + Width();
        left = x;
    }
    void MoveToY(int y) {
        bottom = y + Height();
        top = y;
    }
    void MoveToXY(int x, int y) {
        MoveToX(x);
        MoveToY(y);
    }
    void MoveToXY(POINT point) { MoveToXY(point.x, point.y); }
    // Swaps edges so that left <= right and top <= bottom: (10,8,4,2) becomes (4,2,10,8).
    void NormalizeRect() {
        if (left > right) {
            LONG t = left;
            left = right;
            right = t;
        }
        if (top > bottom) {
            LONG t = top;
            top = bottom;
            bottom = t;
        }
    }

    // The overlap of the two rectangles; empty (all zero) and FALSE when they do not overlap.
    BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) {
        // The overlap is built in a local first, so this may be one of the operands, as operator&=
        // passes it. Example: (0,0,10,10) and (5,5,20,20) give (5,5,10,10).
        CRect r(lpRect1->left > lpRect2->left ? lpRect1->left : lpRect2->left,
                lpRect1->top > lpRect2->top ? lpRect1->top : lpRect2->top,
                lpRect1->right < lpRect2->right ? lpRect1->right : lpRect2->right,
                lpRect1->bottom < lpRect2->bottom ? lpRect1->bottom : lpRect2->bottom);
        // Rectangles that only touch, such as (0,0,5,5) and (5,0,10,5), give width 0 and so count
        // as not overlapping.
        if (r.IsRectEmpty()) {
            SetRectEmpty();
            return FALSE;
        }
        *this = r;
        return TRUE;
    }
    // The smallest rectangle holding both; an empty operand does not count.
    BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) {
        // Both operands are copied before this is written, so this may be either of them, as
        // operator|= passes it.
        CRect a(lpRect1), b(lpRect2);
        if (a.IsRectEmpty() && b.IsRectEmpty()) {
            SetRectEmpty();
            return FALSE;
        }
        if (a.IsRectEmpty()) {
            *this = b;
            return TRUE;
        }
        if (b.IsRectEmpty()) {
            *this = a;
            return TRUE;
        }
        // Example: (0,0,5,5) and (3,3,10,8) give (0,0,10,8); space between disjoint rectangles is
        // included.
        SetRect(a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom);
        return TRUE;
    }

    // Returns nothing, so assignments cannot be chained.
    void operator=(const RECT& srcRect) { CopyRect(&srcRect); }
    bool operator==(const RECT& rect) const { return EqualRect(&rect) != FALSE; }
    bool operator!=(const RECT& rect) const { return !EqualRect(&rect); }
    void operator+=(POINT point) { OffsetRect(point); }
    void operator+=(SIZE size) { OffsetRect(size); }
    // With a rectangle, += and -= inflate and deflate edge by edge instead of moving; with a point
    // or size they move.
    void operator+=(LPCRECT lpRect) { InflateRect(lpRect); }
    void operator-=(POINT point) { OffsetRect(-point.x, -point.y); }
    void operator-=(SIZE size) { OffsetRect(-size.cx, -size.cy); }
    void operator-=(LPCRECT lpRect) { DeflateRect(lpRect); }
    void operator&=(const RECT& rect) { IntersectRect(this, &rect); }
    void operator|=(const RECT& rect) { UnionRect(this, &rect); }
    CRect operator+(POINT pt) const {
        CRect r(*this);
        r.OffsetRect(pt);
        return r;
    }
    CRect operator-(POINT pt) const {
        CRect r(*this);
        r.OffsetRect(-pt.x, -pt.y);
        return r;
    }
    CRect operator+(SIZE size) const {
        CRect r(*this);
        r.OffsetRect(size);
        return r;
    }
    CRect operator-(SIZE size) const {
        CRect r(*this);
        r.OffsetRect(-size.cx, -size.cy);
        return r;
    }
    // & and | build new rectangles; no overlap, or two empty operands, gives (0,0,0,0).
    CRect operator&(const RECT& rect2) const {
        CRect r;
        r.IntersectRect(this, &rect2);
        return r;
    }
    CRect operator|(const RECT& rect2) const {
        CRect r;
        r.UnionRect(this, &rect2);
        return r;
    }
};

inline CSize CPoint::operator-(POINT point) const {
    return CSize(x - point.x, y - point.y);
}
inline CRect CPoint::operator+(const RECT* lpRect) const {
    CRect r(lpRect);
    r.OffsetRect(x, y);
    return r;
}
inline CRect CPoint::operator-(const RECT* lpRect) const {
    CRect r(lpRect);
    r.OffsetRect(-x, -y);
    return r;
}

// Win32 rectangle helpers on plain RECTs.
inline BOOL SetRect(LPRECT r, int l, int t, int rr, int b) {
    // The helpers view a plain RECT as a CRect, which works because CRect adds no data members;
    // the modifying ones always answer TRUE.
    static_cast<CRect*>(r)->SetRect(l, t, rr, b);
    return TRUE;
}
inline BOOL OffsetRect(LPRECT r, int dx, int dy) {
    static_cast<CRect*>(r)->OffsetRect(dx, dy);
    return TRUE;
}
inline BOOL InflateRect(LPRECT r, int dx, int dy) {
    static_cast<CRect*>(r)->InflateRect(dx, dy);
    return TRUE;
}
inline BOOL PtInRect(const RECT* r, POINT pt) {
    return CRect(r).PtInRect(pt);
}
inline BOOL IsRectEmpty(const RECT* r) {
    return CRect(r).IsRectEmpty();
}
// Writes the overlap into dst, or zeroes dst and answers FALSE when there is none; dst may be a or
// b.
inline BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
    return static_cast<CRect*>(dst)->IntersectRect(a, b);
}
inline BOOL CopyRect(LPRECT dst, const RECT* src) {
    *dst = *src;
    return TRUE;
}
