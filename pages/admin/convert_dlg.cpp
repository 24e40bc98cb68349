/*
 * A dialog whose code only shows its template and deletes its page bindings when its window is
 * destroyed.
 */
#include "pages/admin/convert_dlg.h"

BEGIN_MESSAGE_MAP(CConvertDlg, CDialog)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CConvertDlg::CConvertDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CConvertDlg::~CConvertDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CConvertDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    return TRUE;
}

void CConvertDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CDialog::OnDestroy();
}
