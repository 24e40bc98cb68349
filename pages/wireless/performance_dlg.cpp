#include "pages/wireless/performance_dlg.h"

BEGIN_MESSAGE_MAP(CPerformanceDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CPerformanceDlg::CPerformanceDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CPerformanceDlg::~CPerformanceDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CPerformanceDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    return TRUE;
}

void CPerformanceDlg::Refresh() {}

void CPerformanceDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
