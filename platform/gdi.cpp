/*
 * Stands in for the Win32 drawing layer without a screen: each create call stores its arguments
 * and gives the object a handle equal to its own address, so FromHandle casts a handle straight
 * back to its object. Device contexts keep the selected font, brush, pen and bitmap, the colours,
 * the background mode and the pen position. They answer text measurement from the platform's fixed
 * character metric, scaled by the selected font's height. Stock objects and system brushes come
 * from one per-process table of brushes.
 */
#include "platform/gdi.h"

#include <cstring>
#include <utility>

namespace {

// Stock objects live for the whole process; their handles are the objects' addresses.
CBrush* StockBrush(int index) {
    // Function-local statics are built on first use and live to process end, so the pointers and
    // handles handed out stay valid; system-colour brushes and stock objects with the same index
    // share a slot.
    static CBrush brushes[32];
    static bool made[32] = {};
    // Any index outside 0..31 falls back to slot 0 rather than reading past the arrays.
    int i = (index >= 0 && index < 32) ? index : 0;
    if (!made[i]) {
        made[i] = true;
        // Each slot gets its handle once, pointing at the slot itself; these brushes keep colour
        // 0, since GetSysColor is not consulted here.
        brushes[i].Attach(&brushes[i]);
    }
    return &brushes[i];
}

} // namespace

// A fixed palette for the listed indices; every other index, COLOR_3DDKSHADOW included, reads as
// black.
COLORREF GetSysColor(int index) {
    switch (index) {
    case COLOR_WINDOW:
    case COLOR_BTNHIGHLIGHT:
    case COLOR_HIGHLIGHTTEXT:
        return RGB(255, 255, 255);
    case COLOR_BTNFACE:
    case COLOR_3DLIGHT:
        return RGB(212, 208, 200);
    case COLOR_BTNSHADOW:
    case COLOR_GRAYTEXT:
        return RGB(128, 128, 128);
    case COLOR_HIGHLIGHT:
        return RGB(10, 36, 106);
    case COLOR_INFOBK:
        return RGB(255, 255, 225);
    default:
        return RGB(0, 0, 0);
    }
}

HBRUSH GetSysColorBrush(int index) {
    return static_cast<HBRUSH>(StockBrush(index)->m_hObject);
}

HGDIOBJ GetStockObject(int index) {
    return StockBrush(index)->m_hObject;
}

// Nothing is owned behind a handle, so this only reports whether one was given; the object keeps
// its handle.
BOOL DeleteObject(HGDIOBJ object) {
    return object != nullptr;
}

// Multiplies in 64 bits so the product cannot overflow before the division; a zero denominator
// yields -1.
int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0)
        return -1;
    long long v = static_cast<long long>(number) * numerator;
    // Rounds half away from zero, as the system function does.
    long long half = (denominator > 0 ? denominator : -denominator) / 2;
    // Adding half the divisor with the result's sign before the truncating division rounds it.
    // Example: MulDiv(-7, 96, 720) gives -672 - 360 = -1032, and -1032 / 720 = -1.
    v += ((v < 0) != (denominator < 0)) ? -half : half;
    return static_cast<int>(v / denominator);
}

CGdiObject::~CGdiObject() = default;

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject)
        return FALSE;
    // Only forgets the handle; a second call finds none and reports FALSE.
    m_hObject = nullptr;
    return TRUE;
}

// Replaces the handle without freeing the old one; the result only tells whether the new value is
// non-null.
BOOL CGdiObject::Attach(HGDIOBJ object) {
    m_hObject = object;
    return object != nullptr;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::MakeHandle() {
    m_hObject = this;
    return TRUE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                       BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    // The zeroed record keeps the face name terminated even when strncpy stops after LF_FACESIZE -
    // 1 characters without writing one.
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont) {
    if (!logFont)
        return FALSE;
    m_logFont = *logFont;
    return MakeHandle();
}

// Example: 90 (9 points) gives MulDiv(90, 96, 720) = 12, stored as height -12; GetTextExtent takes
// the magnitude, so lines measure 12 pixels.
BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC*) {
    // Tenths of a point at 96 dots per inch.
    return CreateFont(-MulDiv(pointSize, 96, 720), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0,
                      0, 0, 0, faceName);
}

int CFont::GetLogFont(LOGFONT* logFont) const {
    // Zero for a null buffer and for a font never created or already deleted, since the handle is
    // the test of existence.
    if (!logFont || !m_hObject)
        return 0;
    *logFont = m_logFont;
    return static_cast<int>(sizeof(LOGFONT));
}

// Reverses MakeHandle, so the cast is only meaningful for a handle a CFont made for itself.
CFont* CFont::FromHandle(HFONT font) {
    return static_cast<CFont*>(static_cast<CGdiObject*>(static_cast<void*>(font)));
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    m_color = color;
    return MakeHandle();
}

BOOL CBrush::CreateSysColorBrush(int index) {
    return CreateSolidBrush(GetSysColor(index));
}

// The index is ignored: the brush gets its own handle and keeps its colour, apart from the shared
// table behind GetStockObject.
BOOL CBrush::CreateStockObject(int) {
    return MakeHandle();
}

CBrush* CBrush::FromHandle(HBRUSH brush) {
    return static_cast<CBrush*>(static_cast<CGdiObject*>(static_cast<void*>(brush)));
}

BOOL CPen::CreatePen(int, int, COLORREF color) {
    m_color = color;
    return MakeHandle();
}

// Every load succeeds with a 16 by 16 size whatever the identifier; the named overload routes
// here.
BOOL CBitmap::LoadBitmap(UINT) {
    m_size = CSize(16, 16);
    return MakeHandle();
}

BOOL CBitmap::LoadBitmap(LPCTSTR) {
    return LoadBitmap(0u);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) {
    m_size = CSize(width, height);
    return MakeHandle();
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT, UINT, const void*) {
    m_size = CSize(width, height);
    return MakeHandle();
}

BOOL CRgn::CreateRectRgn(int, int, int, int) {
    return MakeHandle();
}
BOOL CRgn::CreateRectRgnIndirect(LPCRECT) {
    return MakeHandle();
}

// The cast assumes a handle made by CreateCompatibleDC, which is that context's own address.
CDC* CDC::FromHandle(HDC dc) {
    return reinterpret_cast<CDC*>(dc);
}

BOOL CDC::Attach(HDC dc) {
    m_hDC = dc;
    return dc != nullptr;
}

HDC CDC::Detach() {
    HDC h = m_hDC;
    m_hDC = nullptr;
    return h;
}

BOOL CDC::CreateCompatibleDC(CDC*) {
    m_hDC = reinterpret_cast<HDC>(this);
    return TRUE;
}

BOOL CDC::DeleteDC() {
    m_hDC = nullptr;
    return TRUE;
}

// The untyped overload records nothing, so selecting through a CGdiObject pointer leaves the
// current font, brush, pen and bitmap as they were.
CGdiObject* CDC::SelectObject(CGdiObject* object) {
    return object;
}

// The typed overloads store the new object and return the previous one, null at first, so callers
// can restore it.
CFont* CDC::SelectObject(CFont* font) {
    return std::exchange(m_font, font);
}

CBrush* CDC::SelectObject(CBrush* brush) {
    return std::exchange(m_brush, brush);
}

CPen* CDC::SelectObject(CPen* pen) {
    return std::exchange(m_pen, pen);
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    return std::exchange(m_bitmap, bitmap);
}

// Hands out the table brush but changes nothing the context holds.
CGdiObject* CDC::SelectStockObject(int index) {
    return StockBrush(index);
}

COLORREF CDC::SetTextColor(COLORREF color) {
    COLORREF old = m_textColor;
    m_textColor = color;
    return old;
}

COLORREF CDC::SetBkColor(COLORREF color) {
    COLORREF old = m_bkColor;
    m_bkColor = color;
    return old;
}

int CDC::SetBkMode(int mode) {
    int old = m_bkMode;
    m_bkMode = mode;
    return old;
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const {
    // The font height counts by magnitude; no font or a zero height keeps 13. Example: "abc" with
    // lfHeight -12 measures 18 by 12.
    int height = platform::kLineHeight;
    if (m_font && m_font->m_logFont.lfHeight != 0)
        height = m_font->m_logFont.lfHeight < 0 ? -m_font->m_logFont.lfHeight
                                                : m_font->m_logFont.lfHeight;
    return CSize(platform::TextWidth(text, count), height);
}

CSize CDC::GetTextExtent(const CString& text) const {
    return GetTextExtent(text.GetString(), text.GetLength());
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC metrics) const {
    if (!metrics)
        return FALSE;
    *metrics = {};
    metrics->tmHeight = GetTextExtent("x", 1).cy;
    // With the 13-pixel default, ascent is 13 * 4 / 5 = 10 and descent 3.
    metrics->tmAscent = metrics->tmHeight * 4 / 5;
    metrics->tmDescent = metrics->tmHeight - metrics->tmAscent;
    metrics->tmAveCharWidth = platform::kCharWidth;
    metrics->tmMaxCharWidth = platform::kCharWidth;
    metrics->tmWeight = FW_NORMAL;
    return TRUE;
}

// Measures a single line without wrapping; right and bottom change only with DT_CALCRECT and a
// rectangle; the height is returned.
int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format) {
    CSize size = GetTextExtent(text, count);
    if (rect && (format & DT_CALCRECT)) {
        rect->right = rect->left + size.cx;
        rect->bottom = rect->top + size.cy;
    }
    return size.cy;
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
    return DrawText(text.GetString(), text.GetLength(), rect, format);
}

CPoint CDC::MoveTo(int x, int y) {
    CPoint old = m_pos;
    m_pos = CPoint(x, y);
    return old;
}

BOOL CDC::LineTo(int x, int y) {
    m_pos = CPoint(x, y);
    return TRUE;
}

// A fixed 96-dpi, 1024 by 768, 32-bit display; unknown indices answer 0.
int CDC::GetDeviceCaps(int index) const {
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    case HORZRES:
        return 1024;
    case VERTRES:
        return 768;
    case BITSPIXEL:
        return 32;
    default:
        return 0;
    }
}
