#include "pages/network/qos_dlg.h"

BEGIN_MESSAGE_MAP(CQosDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CQosDlg::CQosDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CQosDlg::~CQosDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CQosDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    return TRUE;
}

void CQosDlg::Refresh() {}

void CQosDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
