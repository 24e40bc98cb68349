#include "pages/network/schedule_dlg.h"

BEGIN_MESSAGE_MAP(CScheduleDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CScheduleDlg::CScheduleDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CScheduleDlg::~CScheduleDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CScheduleDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    return TRUE;
}

void CScheduleDlg::Refresh() {}

void CScheduleDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
