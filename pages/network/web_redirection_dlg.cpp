#include "pages/network/web_redirection_dlg.h"

BEGIN_MESSAGE_MAP(CWebRedirectionDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CWebRedirectionDlg::CWebRedirectionDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CWebRedirectionDlg::~CWebRedirectionDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CWebRedirectionDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    return TRUE;
}

void CWebRedirectionDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
