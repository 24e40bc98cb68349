/*
 * Draws a caption band whose text area shows a raised or sunken frame while the pointer is over
 * it. SetCaption stores the text and sizes the hover rectangle m_rcText from the text width.
 * PaintLayout clips that rectangle to the client and derives the drawn text area and the triangle.
 * The mouse handlers track hover and press in m_bHover and m_bPressed, and a short timer clears
 * both.
 */
#include "ui/caption_label.h"

BEGIN_MESSAGE_MAP(CCaptionLabel, CStatic)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {
constexpr UINT_PTR kHoverTimer = 1;
}

// The font is created at most once, so both the subclass path and Create can call this.
void CCaptionLabel::CreateCaptionFont() {
    if (m_font.GetSafeHandle())
        return;
    m_font.CreateFont(16, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                      OUT_CHARACTER_PRECIS, CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY,
                      DEFAULT_PITCH | FF_DONTCARE, "Arial");
}

void CCaptionLabel::PreSubclassWindow() {
    CreateCaptionFont();
    CStatic::PreSubclassWindow();
}

BOOL CCaptionLabel::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // A label created at run time gets its font here, as a subclassed one does.
    CreateCaptionFont();
    return CStatic::Create(text, style, rect, parent, id);
}

void CCaptionLabel::SetCaption(LPCTSTR pszText) {
    m_strCaption = pszText ? pszText : "";
    const int cx = platform::TextExtent(m_strCaption).cx;
    CRect rcClient(0, 0, 0, 0);
    if (GetSafeHwnd()) {
        GetClientRect(&rcClient);
        SetWindowText(m_strCaption);
        Invalidate(TRUE);
    }
    // Example: text 100 pixels wide in a 20-pixel-high band gives m_rcText (1,1)-(123,19), 22
    // pixels past the text for margins and the triangle. Without a window the height is 0 and the
    // bottom is -1.
    m_rcText.SetRect(1, 1, cx + 23, rcClient.Height() - 1);
}

CCaptionLabel::Layout CCaptionLabel::PaintLayout() const {
    Layout layout;
    CRect rcClient(0, 0, 0, 0);
    if (GetSafeHwnd())
        GetClientRect(&rcClient);
    layout.rcText = m_rcText;
    if (layout.rcText.right >= rcClient.right)
        layout.rcText.right = rcClient.right - 1;
    layout.rcTextArea = layout.rcText;
    layout.rcTextArea.left += 5;
    // Five pixels of margin on each side plus 12 for the triangle. From rcText (1,1)-(123,19):
    // area (6,1)-(106,19), middle row 10, triangle (110,9), (118,9), (114,13).
    layout.rcTextArea.right -= 5 + 12;
    const int r = layout.rcTextArea.right;
    const int m = layout.rcTextArea.top + (layout.rcTextArea.bottom - layout.rcTextArea.top) / 2;
    layout.triangle[0] = {r + 4, m - 1};
    layout.triangle[1] = {r + 12, m - 1};
    layout.triangle[2] = {r + 8, m + 3};
    return layout;
}

void CCaptionLabel::OnPaint() {
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    dc.FillSolidRect(&rcClient, kBandColour);
    CFont* pOldFont = dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kTextColour);
    Layout layout = PaintLayout();
    if (m_bHover) {
        // Pressed swaps the light and dark edges, so the frame looks sunken instead of raised.
        dc.Draw3dRect(&layout.rcText, m_bPressed ? 0x000000 : 0xFFFFFF,
                      m_bPressed ? 0xFFFFFF : 0x000000);
    }
    dc.DrawText(m_strCaption, &layout.rcTextArea, DT_SINGLELINE | DT_VCENTER | DT_PATH_ELLIPSIS);
    dc.SelectObject(pOldFont);
}

BOOL CCaptionLabel::OnEraseBkgnd(CDC* pDC) {
    CRect rcClient;
    GetClientRect(&rcClient);
    if (pDC)
        pDC->FillSolidRect(&rcClient, GetSysColor(COLOR_BTNSHADOW));
    return TRUE;
}

void CCaptionLabel::OnMouseMove(UINT nFlags, CPoint point) {
    // Press state follows the button flag of each move, so a drag with the button held shows
    // pressed.
    m_bPressed = (nFlags & MK_LBUTTON) ? 1 : 0;
    const int bHover = m_rcText.PtInRect(point) ? 1 : 0;
    if (bHover != m_bHover) {
        m_bHover = bHover;
        Invalidate(FALSE);
        KillTimer(kHoverTimer);
        // Each change of hover restarts the 10 ms timer, whose expiry clears hover and press.
        SetTimer(kHoverTimer, 10, nullptr);
    }
    Default();
}

void CCaptionLabel::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kHoverTimer) {
        Default();
        return;
    }
    // The platform has no pointer of its own: the pointer counts as having left the band.
    KillTimer(kHoverTimer);
    m_bHover = 0;
    m_bPressed = 0;
    Invalidate(TRUE);
}

void CCaptionLabel::OnLButtonDown(UINT nFlags, CPoint point) {
    if (m_bHover && !m_bPressed) {
        m_bPressed = 1;
        Invalidate(FALSE);
    }
    Default();
}

void CCaptionLabel::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_bHover) {
        m_bHover = m_rcText.PtInRect(point) ? 1 : 0;
        if (m_bPressed) {
            m_bPressed = 0;
            Invalidate(FALSE);
        }
    }
    Default();
}
