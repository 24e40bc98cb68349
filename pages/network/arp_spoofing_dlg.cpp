#include "pages/network/arp_spoofing_dlg.h"

BEGIN_MESSAGE_MAP(CArpSpoofingDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CArpSpoofingDlg::CArpSpoofingDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CArpSpoofingDlg::~CArpSpoofingDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CArpSpoofingDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    return TRUE;
}

void CArpSpoofingDlg::Refresh() {}

void CArpSpoofingDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
