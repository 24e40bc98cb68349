#include "pages/admin/wds_info_dlg.h"

BEGIN_MESSAGE_MAP(CWdsInfoDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CWdsInfoDlg::CWdsInfoDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CWdsInfoDlg::~CWdsInfoDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CWdsInfoDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    return TRUE;
}

void CWdsInfoDlg::Refresh() {}

void CWdsInfoDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
