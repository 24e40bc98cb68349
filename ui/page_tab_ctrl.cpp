/*
 * Keeps parallel arrays of title, dialog and template id per page. CreatePages makes each dialog a
 * child of the tab control with one tab, and a click that moves the tab focus hides the current
 * page and shows the clicked one.
 */
#include "ui/page_tab_ctrl.h"

#include "platform/dialog.h"

BEGIN_MESSAGE_MAP(CPageTabCtrl, CTabCtrl)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CPageTabCtrl::AddPage(LPCTSTR pszTitle, CDialog* pDialog, UINT nTemplateId) {
    if (m_nPageCount >= kMaxPages)
        return FALSE;
    m_pszTitles[m_nPageCount] = pszTitle;
    m_pDialogs[m_nPageCount] = pDialog;
    m_nTemplateIds[m_nPageCount] = nTemplateId;
    ++m_nPageCount;
    return TRUE;
}

void CPageTabCtrl::CreatePages() {
    for (int i = 0; i < m_nPageCount; ++i) {
        // Only the low 16 bits of the template id reach Create.
        m_pDialogs[i]->Create(m_nTemplateIds[i] & 0xFFFF, this);
        InsertItem(i, m_pszTitles[i]);
    }
    for (int i = 0; i < m_nPageCount; ++i) {
        if (m_pDialogs[i]->GetSafeHwnd())
            m_pDialogs[i]->ShowWindow(i == 0 ? SW_SHOW : SW_HIDE);
    }
    LayoutPages();
}

void CPageTabCtrl::LayoutPages() {
    if (m_nPageCount == 0)
        return;
    CRect rcClient, rcTab;
    GetClientRect(&rcClient);
    // Pages fill the client area below the first tab: with a 400 by 300 client and tab 0 at left
    // 2, bottom 22, each page lands at (2, 23), sized 396 by 275.
    GetItemRect(0, &rcTab);
    const int x = rcTab.left;
    const int y = rcTab.bottom + 1;
    const int cx = rcClient.right - rcTab.left - 2;
    const int cy = rcClient.bottom - rcTab.bottom - 3;
    for (int i = 0; i < m_nPageCount; ++i) {
        CDialog* pPage = m_pDialogs[i];
        if (!pPage->GetSafeHwnd())
            continue;
        pPage->SetWindowPos(&CWnd::wndTop, x, y, cx, cy, i == 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    }
}

void CPageTabCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
    // The tab control handles the click first, so GetCurFocus already names the clicked tab.
    Default();
    const int nFocus = GetCurFocus();
    if (nFocus == m_nCurrent || nFocus < 0 || nFocus >= m_nPageCount)
        return;
    if (m_pDialogs[m_nCurrent]->GetSafeHwnd())
        m_pDialogs[m_nCurrent]->ShowWindow(SW_HIDE);
    m_nCurrent = nFocus;
    if (m_pDialogs[m_nCurrent]->GetSafeHwnd())
        m_pDialogs[m_nCurrent]->ShowWindow(SW_SHOW);
}
