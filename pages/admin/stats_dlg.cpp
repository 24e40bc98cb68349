#include "pages/admin/stats_dlg.h"

BEGIN_MESSAGE_MAP(CStatsDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CStatsDlg::CStatsDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CStatsDlg::~CStatsDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CStatsDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    return TRUE;
}

void CStatsDlg::Refresh() {}

void CStatsDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
