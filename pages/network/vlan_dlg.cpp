#include "pages/network/vlan_dlg.h"

BEGIN_MESSAGE_MAP(CVlanDlg, CDialog)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CVlanDlg::CVlanDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CVlanDlg::~CVlanDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CVlanDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    return TRUE;
}

void CVlanDlg::Refresh() {}

// Stand-in until the VLAN page's own work: there is no VLAN status group to read yet.
void CVlanDlg::RefreshVlanStatus() {}

void CVlanDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CDialog::OnDestroy();
}
