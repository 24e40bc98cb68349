#include "pages/wireless/ap_array_dlg.h"

BEGIN_MESSAGE_MAP(CApArrayDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CApArrayDlg::CApArrayDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CApArrayDlg::~CApArrayDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CApArrayDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    return TRUE;
}

void CApArrayDlg::Refresh() {}

void CApArrayDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
