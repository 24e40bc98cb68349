#include "pages/wireless/multi_ssid_dlg.h"

CMultiSsidDlg g_dlgMultiSsid;

BEGIN_MESSAGE_MAP(CMultiSsidDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CMultiSsidDlg::CMultiSsidDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CMultiSsidDlg::~CMultiSsidDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CMultiSsidDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    return TRUE;
}

void CMultiSsidDlg::Refresh() {}

// Stand-in until the Multi-SSID page's own work: there are no Multi-SSID groups to read yet.
void CMultiSsidDlg::RefreshForWireless() {}

void CMultiSsidDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
