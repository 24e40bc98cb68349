#include "pages/admin/console_dlg.h"

BEGIN_MESSAGE_MAP(CConsoleDlg, CDialog)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CConsoleDlg::CConsoleDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CConsoleDlg::~CConsoleDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CConsoleDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    return TRUE;
}

void CConsoleDlg::Refresh() {}

void CConsoleDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CDialog::OnDestroy();
}
