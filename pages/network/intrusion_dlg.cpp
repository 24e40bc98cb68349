#include "pages/network/intrusion_dlg.h"

BEGIN_MESSAGE_MAP(CIntrusionDlg, CDialog)
ON_WM_DESTROY()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CIntrusionDlg::CIntrusionDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CIntrusionDlg::~CIntrusionDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CIntrusionDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    return TRUE;
}

void CIntrusionDlg::Refresh() {}

void CIntrusionDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CDialog::OnDestroy();
}

BOOL CIntrusionDlg::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    return TRUE;
}
