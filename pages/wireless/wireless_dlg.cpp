#include "pages/wireless/wireless_dlg.h"

CWirelessDlg g_dlgWireless;

BEGIN_MESSAGE_MAP(CWirelessDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CWirelessDlg::CWirelessDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CWirelessDlg::~CWirelessDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CWirelessDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    return TRUE;
}

void CWirelessDlg::Refresh() {}

void CWirelessDlg::OnDestroy() {
    m_bindings.DeleteAll();
    m_pMainView = nullptr;
    CScrollDlg::OnDestroy();
}
