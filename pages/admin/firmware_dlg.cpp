#include "pages/admin/firmware_dlg.h"

BEGIN_MESSAGE_MAP(CFirmwareDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CFirmwareDlg::CFirmwareDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CFirmwareDlg::~CFirmwareDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CFirmwareDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    return TRUE;
}

void CFirmwareDlg::Refresh() {}

void CFirmwareDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
