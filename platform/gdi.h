// Drawing objects without a screen.
//
// Nothing is ever painted: fonts, brushes, pens and bitmaps only remember how they were made, and
// device contexts accept every drawing call and do nothing, so owner-drawn controls run their
// drawing code unchanged. Text measurement is the one thing a device context answers, with the
// fixed metric of the whole platform: every character 6 pixels wide, a line 13 pixels high (a font
// created with a height scales the line height, not the character width).
#pragma once

#include "platform/cstring.h"
#include "platform/geometry.h"
#include "platform/win_types.h"

class CWnd;

// LOGFONT keeps the Win32 field layout; a face name holds at most 31 characters plus its
// terminator.
#define LF_FACESIZE 32
struct LOGFONT {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    TCHAR lfFaceName[LF_FACESIZE];
};
using LPLOGFONT = LOGFONT*;

// Only the metrics this platform fills: GetTextMetrics sets height, ascent, descent, average and
// maximum width and weight, and leaves both leadings zero.
struct TEXTMETRIC {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
};
using LPTEXTMETRIC = TEXTMETRIC*;

#define FW_NORMAL 400
#define FW_BOLD 700
#define DEFAULT_CHARSET 1
#define ANSI_CHARSET 0
#define OUT_DEFAULT_PRECIS 0
#define OUT_CHARACTER_PRECIS 2
#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define DEFAULT_QUALITY 0
#define DEFAULT_PITCH 0
#define FF_DONTCARE 0
#define FF_SWISS (2 << 4)
#define TRANSPARENT 1
#define OPAQUE 2
#define SRCCOPY 0x00CC0020u
#define PS_SOLID 0
#define PS_DOT 2
#define NULL_BRUSH 5
// HOLLOW_BRUSH is the same index as NULL_BRUSH, so both pick the same shared stock brush.
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_BRUSH 0
#define BLACK_BRUSH 4
#define NULL_PEN 8
#define DEFAULT_GUI_FONT 17
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define BF_RECT 0x000F
#define EDGE_RAISED 0x0005
#define EDGE_SUNKEN 0x000A
#define EDGE_ETCHED 0x0006
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_NOCLIP 0x00000100
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_END_ELLIPSIS 0x00008000
#define DT_PATH_ELLIPSIS 0x00004000
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
// Aliases: GetSysColor answers white for COLOR_3DHILIGHT and gray for COLOR_3DSHADOW exactly as
// for the button colours they name.
#define COLOR_3DHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_INFOBK 24

namespace platform {
// The platform's text metric (also used by CWnd text measurement and list-column widths).
constexpr int kCharWidth = 6;
constexpr int kLineHeight = 13;
// A length of -1, the default, counts up to the terminator; a non-negative length counts at most
// that many characters and still stops at a terminator; null text is 0 wide. Example:
// TextWidth("hello", 3) is 18, TextWidth("hi", 10) is 12.
inline int TextWidth(LPCTSTR text, int length = -1) {
    int n = 0;
    if (text)
        while ((length < 0 || n < length) && text[n])
            ++n;
    return n * kCharWidth;
}
} // namespace platform

PLATFORM_API COLORREF GetSysColor(int index);
PLATFORM_API HBRUSH GetSysColorBrush(int index);
PLATFORM_API HGDIOBJ GetStockObject(int index);
PLATFORM_API BOOL DeleteObject(HGDIOBJ object);

// The base of every drawing object. Its handle is null, a value given to Attach, or after a create
// call the object's own address; copying is deleted because a copy would carry a handle naming the
// original.
class PLATFORM_API CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL DeleteObject();
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    // Public like the framework's field; null means never created, deleted or detached.
    HGDIOBJ m_hObject = nullptr;

protected:
    // Gives the object a distinct handle value; the handle points at the object itself.
    BOOL MakeHandle();
};

class PLATFORM_API CFont : public CGdiObject {
public:
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                    BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName);
    BOOL CreateFontIndirect(const LOGFONT* logFont);
    BOOL CreatePointFont(int pointSize, LPCTSTR faceName, class CDC* dc = nullptr);
    int GetLogFont(LOGFONT* logFont) const;
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    static CFont* FromHandle(HFONT font);
    // The record the font was made from; GetLogFont hands it out only while the font has a handle.
    LOGFONT m_logFont{};
};

class PLATFORM_API CBrush : public CGdiObject {
public:
    CBrush() = default;
    // Creates at once, so this brush has a handle from construction on; the default constructor
    // leaves it null.
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateSysColorBrush(int index);
    BOOL CreateStockObject(int index);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    static CBrush* FromHandle(HBRUSH brush);
    // The colour of the last solid or system-colour creation; 0 otherwise, stock brushes included.
    COLORREF m_color = 0;
};

class PLATFORM_API CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    COLORREF m_color = 0;
};

class PLATFORM_API CBitmap : public CGdiObject {
public:
    BOOL LoadBitmap(UINT id);
    BOOL LoadBitmap(LPCTSTR name);
    BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    // The size given at creation; LoadBitmap always records 16 by 16.
    CSize m_size;
};

// Regions keep no coordinates: creation only gives a handle, and SelectClipRgn ignores the region.
class PLATFORM_API CRgn : public CGdiObject {
public:
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT rect);
};

class PLATFORM_API CDC {
public:
    CDC() = default;
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Null until Attach or CreateCompatibleDC; the window device contexts below keep it null.
    HDC m_hDC = nullptr;
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    static CDC* FromHandle(HDC dc);
    BOOL Attach(HDC dc);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    // No state is saved: SaveDC always answers 1 and RestoreDC changes nothing, so selections and
    // colours set after SaveDC stay in force.
    int SaveDC() { return 1; }
    BOOL RestoreDC(int) { return TRUE; }

    // The overload follows the static pointer type: a CFont* reaches the font overload, but the
    // same font passed as CGdiObject* is not recorded.
    CGdiObject* SelectObject(CGdiObject* object);
    CFont* SelectObject(CFont* font);
    CBrush* SelectObject(CBrush* brush);
    CPen* SelectObject(CPen* pen);
    CBitmap* SelectObject(CBitmap* bitmap);
    CGdiObject* SelectStockObject(int index);
    // The font last selected through the CFont overload; its height decides text measurement.
    CFont* GetCurrentFont() const { return m_font; }

    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }

    // Measurement with the platform's text metric (see top of file).
    CSize GetTextExtent(LPCTSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const;
    CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
    BOOL GetTextMetrics(LPTEXTMETRIC metrics) const;

    // Drawing: accepted and ignored. DrawText with DT_CALCRECT answers the text's rectangle.
    int DrawText(LPCTSTR text, int count, LPRECT rect, UINT format);
    int DrawText(const CString& text, LPRECT rect, UINT format);
    BOOL TextOut(int, int, LPCTSTR, int) { return TRUE; }
    BOOL TextOut(int, int, const CString&) { return TRUE; }
    void FillSolidRect(LPCRECT, COLORREF) {}
    void FillSolidRect(int, int, int, int, COLORREF) {}
    void FillRect(LPCRECT, CBrush*) {}
    void FrameRect(LPCRECT, CBrush*) {}
    void Draw3dRect(LPCRECT, COLORREF, COLORREF) {}
    void Draw3dRect(int, int, int, int, COLORREF, COLORREF) {}
    void DrawFocusRect(LPCRECT) {}
    BOOL DrawEdge(LPRECT, UINT, UINT) { return TRUE; }
    BOOL Rectangle(int, int, int, int) { return TRUE; }
    BOOL Rectangle(LPCRECT) { return TRUE; }
    BOOL Ellipse(LPCRECT) { return TRUE; }
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    BOOL Polygon(const POINT*, int) { return TRUE; }
    BOOL BitBlt(int, int, int, int, CDC*, int, int, DWORD) { return TRUE; }
    BOOL StretchBlt(int, int, int, int, CDC*, int, int, int, int, DWORD) { return TRUE; }
    BOOL DrawIcon(int, int, HICON) { return TRUE; }
    BOOL DrawIcon(POINT, HICON) { return TRUE; }
    BOOL DrawState(CPoint, CSize, HICON, UINT, HBRUSH = nullptr) { return TRUE; }
    // Answers the colour it was given, as if the pixel took that exact colour.
    COLORREF SetPixel(int, int, COLORREF c) { return c; }
    int GetDeviceCaps(int index) const;
    int IntersectClipRect(LPCRECT) { return 1; }
    int SelectClipRgn(CRgn*) { return 1; }
    void LPtoDP(LPRECT) const {}
    void DPtoLP(LPRECT) const {}

protected:
    // Selections are borrowed pointers the context never deletes, so each must outlive its
    // selection.
    CFont* m_font = nullptr;
    CBrush* m_brush = nullptr;
    CPen* m_pen = nullptr;
    CBitmap* m_bitmap = nullptr;
    COLORREF m_textColor = 0;
    // Defaults: black text on white, opaque background, pen at 0,0.
    COLORREF m_bkColor = 0xFFFFFF;
    int m_bkMode = OPAQUE;
    CPoint m_pos;
};

// Device contexts of a window; the window is only remembered.
class PLATFORM_API CClientDC : public CDC {
public:
    // The window is only stored; m_hDC stays null.
    explicit CClientDC(CWnd* wnd) : m_pWnd(wnd) {}
    CWnd* m_pWnd;
};

class PLATFORM_API CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* wnd) : m_pWnd(wnd) {}
    CWnd* m_pWnd;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

class PLATFORM_API CPaintDC : public CDC {
public:
    // The paint record is zeroed: no hdc, no erase flag and an empty paint rectangle.
    explicit CPaintDC(CWnd* wnd) : m_pWnd(wnd) { m_ps = {}; }
    CWnd* m_pWnd;
    PAINTSTRUCT m_ps;
};

// GetDeviceCaps answers 96, 96, 1024, 768 and 32 for these indices.
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12

// Rounds half away from zero and answers -1 for a zero denominator; CreatePointFont uses it to
// turn tenths of a point into pixels.
PLATFORM_API int MulDiv(int number, int numerator, int denominator);
