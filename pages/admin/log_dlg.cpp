#include "pages/admin/log_dlg.h"

BEGIN_MESSAGE_MAP(CLogDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CLogDlg::CLogDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CLogDlg::~CLogDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CLogDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    return TRUE;
}

void CLogDlg::Refresh() {}

void CLogDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
