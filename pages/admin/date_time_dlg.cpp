#include "pages/admin/date_time_dlg.h"

BEGIN_MESSAGE_MAP(CDateTimeDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDateTimeDlg::CDateTimeDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CDateTimeDlg::~CDateTimeDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CDateTimeDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    return TRUE;
}

void CDateTimeDlg::Refresh() {}

void CDateTimeDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
