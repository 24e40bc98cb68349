#include "pages/admin/device_info_dlg.h"

BEGIN_MESSAGE_MAP(CDeviceInfoDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDeviceInfoDlg::CDeviceInfoDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CDeviceInfoDlg::~CDeviceInfoDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CDeviceInfoDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    return TRUE;
}

void CDeviceInfoDlg::Refresh() {}

void CDeviceInfoDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
