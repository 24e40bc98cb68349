/*
 * Shows a scroll page that sets up no controls or groups of its own; on destroy it deletes
 * whatever m_bindings holds before the base class cleans up.
 */
#include "pages/admin/temperature_rssi_dlg.h"

BEGIN_MESSAGE_MAP(CTemperatureRssiDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CTemperatureRssiDlg::CTemperatureRssiDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CTemperatureRssiDlg::~CTemperatureRssiDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CTemperatureRssiDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    return TRUE;
}

void CTemperatureRssiDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
