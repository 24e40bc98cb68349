#include "pages/wireless/wireless_dlg.h"

#include "ui/page_view.h"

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
    // Stand-in until the page's own set-up: the page rectangle is this page's client rectangle.
    if (g_pPageView)
        GetClientRect(&g_pPageView->m_rcPage);
    return TRUE;
}

void CWirelessDlg::Refresh() {}

// Stand-in until the AP-mode services: there is no radio group to bind yet.
void CWirelessDlg::SetRadioMibTable(int) {}

void CWirelessDlg::OnDestroy() {
    m_bindings.DeleteAll();
    m_pMainView = nullptr;
    CScrollDlg::OnDestroy();
}
