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

void CGroupingDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
