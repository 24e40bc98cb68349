#include "pages/admin/client_info_dlg.h"

BEGIN_MESSAGE_MAP(CClientInfoDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CClientInfoDlg::CClientInfoDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CClientInfoDlg::~CClientInfoDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CClientInfoDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    return TRUE;
}

void CClientInfoDlg::Refresh() {}

void CClientInfoDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
