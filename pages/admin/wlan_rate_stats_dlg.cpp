/*
 * A scrolling sheet whose only work of its own is deleting its page's SNMP bindings when its
 * window is destroyed, before the base class's own teardown.
 */
#include "pages/admin/wlan_rate_stats_dlg.h"

BEGIN_MESSAGE_MAP(CWlanRateStatsDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CWlanRateStatsDlg::CWlanRateStatsDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CWlanRateStatsDlg::~CWlanRateStatsDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CWlanRateStatsDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    return TRUE;
}

void CWlanRateStatsDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
