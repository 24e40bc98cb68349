/*
 * Scrolls a dialog whose content is larger than its window. CScrollDlg owns one CPageScroller and
 * forwards size and scroll messages to it; SetScrollSize attaches the dialog and sets the content
 * size. For each axis the scroller keeps the content size, visible page size and position. It
 * recomputes the bars when sizes change and moves the window's content by the change in position.
 */
#include "ui/scroll_dlg.h"

// ---- CPageScroller ---------------------------------------------------------------------------

void CPageScroller::SetDisplaySize(int nTotalWidth, int nTotalHeight) {
    m_nTotalWidth = nTotalWidth;
    m_nTotalHeight = nTotalHeight;
    // Before the window exists the sizes are only stored, and a later UpdateScrollInfo applies
    // them.
    if (m_pWnd && m_pWnd->GetSafeHwnd())
        UpdateScrollInfo();
}

void CPageScroller::UpdateScrollInfo() {
    if (!m_pWnd || !m_pWnd->GetSafeHwnd())
        return;
    // Showing or hiding a bar resizes the window's client area, which comes back here through
    // WM_SIZE; the outer call finishes the work with the same figures.
    if (m_bUpdating)
        return;
    m_bUpdating = true;

    // The area available if no scroll bars were shown.
    CRect rcClient;
    m_pWnd->GetClientRect(&rcClient);
    CRect rcWindow;
    m_pWnd->GetWindowRect(&rcWindow);
    m_pWnd->ScreenToClient(&rcWindow);
    const int cxBar = GetSystemMetrics(SM_CXVSCROLL);
    const int cyBar = GetSystemMetrics(SM_CYHSCROLL);
    // A visible bar has taken its width from the client area, so it is added back: client right
    // 300, window right 320 and a 17-pixel bar give 317.
    if (rcWindow.right >= rcClient.right + cxBar)
        rcClient.right += cxBar;
    if (rcWindow.bottom >= rcClient.bottom + cyBar)
        rcClient.bottom += cyBar;

    const int dx =
        UpdateScrollBar(SB_HORZ, rcClient.Width(), m_nTotalWidth, m_nPageWidth, m_nScrollX);
    const int dy =
        UpdateScrollBar(SB_VERT, rcClient.Height(), m_nTotalHeight, m_nPageHeight, m_nScrollY);
    if (dx != 0 || dy != 0)
        m_pWnd->ScrollWindow(dx, dy);
    m_bUpdating = false;
}

int CPageScroller::UpdateScrollBar(int nBar, int nExtent, int nTotal, int& nPage, int& nPos) {
    const int nCurrent = m_pWnd->GetScrollPos(nBar);
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    si.nMin = 0;
    if (nExtent < nTotal) {
        // The old position keeps its share of the page: position 100 with page 200 becomes 150
        // when the extent grows to 300.
        if (nPage > 0 && nPos > 0)
            nPos = static_cast<int>(static_cast<double>(nPos) * nExtent / nPage);
        nPage = nExtent;
        // The largest position kept here is nTotal - nExtent - 1, for example 699 for content 1000
        // and extent 300.
        if (nPos > nTotal - nExtent - 1)
            nPos = nTotal - nExtent - 1;
        si.nMax = nTotal - 1;
        si.nPage = static_cast<UINT>(nPage);
        si.nPos = nPos;
        m_pWnd->SetScrollInfo(nBar, &si, TRUE);
        // The return is how far content must move, the old bar position minus the new one.
        return nCurrent - nPos;
    }
    nPage = 0;
    nPos = 0;
    si.nMax = 0;
    si.nPage = 0;
    si.nPos = 0;
    m_pWnd->SetScrollInfo(nBar, &si, TRUE);
    // When the content fits, the bar is cleared and the content moves back by the whole old
    // position.
    return nCurrent;
}

int CPageScroller::Scroll(int nBar, UINT nSBCode, int nPage, int nTotal, int& nPos) {
    int nStep = 0;
    switch (nSBCode) {
    case SB_LINEUP:
        nStep = -kLineStep;
        break;
    case SB_LINEDOWN:
        nStep = kLineStep;
        break;
    case SB_PAGEUP:
        nStep = -nPage;
        break;
    case SB_PAGEDOWN:
        nStep = nPage;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_TRACKPOS;
        m_pWnd->GetScrollInfo(nBar, &si, SIF_TRACKPOS);
        // The thumb's target comes from the bar's track position rather than the message argument.
        nStep = si.nTrackPos - nPos;
        break;
    }
    default:
        return 0;
    }
    // Steps are clipped to 0..nTotal - nPage: at position 650 with page 300 and total 1000, a page
    // down asks for 300 but moves 50, to 700.
    const int nMax = nTotal - nPage;
    if (nPos + nStep > nMax)
        nStep = nMax - nPos;
    else if (nPos + nStep < 0)
        nStep = -nPos;
    if (nStep != 0) {
        nPos += nStep;
        m_pWnd->SetScrollPos(nBar, nPos, TRUE);
    }
    return nStep;
}

void CPageScroller::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (!m_pWnd || !m_pWnd->GetSafeHwnd())
        return;
    const int nStep = Scroll(SB_HORZ, nSBCode, m_nPageWidth, m_nTotalWidth, m_nScrollX);
    // Content moves opposite to the position: a step of +20 scrolls the contents 20 pixels left.
    if (nStep != 0)
        m_pWnd->ScrollWindow(-nStep, 0);
}

void CPageScroller::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (!m_pWnd || !m_pWnd->GetSafeHwnd())
        return;
    const int nStep = Scroll(SB_VERT, nSBCode, m_nPageHeight, m_nTotalHeight, m_nScrollY);
    if (nStep != 0)
        m_pWnd->ScrollWindow(0, -nStep);
}

// ---- CScrollDlg ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CScrollDlg, CDialog)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_SIZE()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CScrollDlg::CScrollDlg(CWnd* pParent) : CDialog(kPlaceholderTemplate, pParent) {
    // Each dialog allocates its own scroller and frees it in the destructor.
    m_pScroller = new CPageScroller;
}

CScrollDlg::~CScrollDlg() {
    delete m_pScroller;
}

BOOL CScrollDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    return TRUE;
}

void CScrollDlg::PostNcDestroy() {
    m_pScroller->DetachWnd();
    CDialog::PostNcDestroy();
}

void CScrollDlg::SetScrollSize(int nTotalWidth, int nTotalHeight) {
    // Attaching first lets SetDisplaySize update the bars at once when the window exists.
    m_pScroller->AttachWnd(this);
    m_pScroller->SetDisplaySize(nTotalWidth, nTotalHeight);
}

void CScrollDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    m_pScroller->OnHScroll(nSBCode, nPos, pScrollBar);
}

void CScrollDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    m_pScroller->OnVScroll(nSBCode, nPos, pScrollBar);
}

void CScrollDlg::OnSize(UINT nType, int cx, int cy) {
    // Default runs first so the bars are recomputed against the new client size.
    Default();
    m_pScroller->UpdateScrollInfo();
}

BOOL CScrollDlg::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    // The wheel is consumed without scrolling.
    return TRUE;
}
