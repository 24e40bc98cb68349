#include "pages/network/lan_dlg.h"

BEGIN_MESSAGE_MAP(CLanDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CLanDlg::CLanDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CLanDlg::~CLanDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CLanDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    return TRUE;
}

void CLanDlg::Refresh() {}

void CLanDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
