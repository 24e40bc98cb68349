#include "pages/network/dhcp_server_dlg.h"

CDhcpServerDlg g_dlgDhcpServer;

BEGIN_MESSAGE_MAP(CDhcpServerDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDhcpServerDlg::CDhcpServerDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CDhcpServerDlg::~CDhcpServerDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CDhcpServerDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    return TRUE;
}

void CDhcpServerDlg::Refresh() {}

void CDhcpServerDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
