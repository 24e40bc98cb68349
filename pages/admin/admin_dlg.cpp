#include "pages/admin/admin_dlg.h"

BEGIN_MESSAGE_MAP(CAdminDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CAdminDlg::CAdminDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CAdminDlg::~CAdminDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CAdminDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    return TRUE;
}

void CAdminDlg::Refresh() {}

void CAdminDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
