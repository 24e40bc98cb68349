#include "pages/wireless/grouping_dlg.h"

BEGIN_MESSAGE_MAP(CGroupingDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CGroupingDlg::CGroupingDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CGroupingDlg::~CGroupingDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CGroupingDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    return TRUE;
}

void CGroupingDlg::Refresh() {}

// Stand-in until the Grouping page's own work: there is no load-balance group to write yet.
void CGroupingDlg::ResetLoadBalance() {}

void CGroupingDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
