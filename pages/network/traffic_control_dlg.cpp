#include "pages/network/traffic_control_dlg.h"

BEGIN_MESSAGE_MAP(CTrafficControlDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CTrafficControlDlg::CTrafficControlDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CTrafficControlDlg::~CTrafficControlDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CTrafficControlDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    return TRUE;
}

void CTrafficControlDlg::Refresh() {}

void CTrafficControlDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
