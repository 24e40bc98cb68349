#include "pages/admin/config_file_dlg.h"

BEGIN_MESSAGE_MAP(CConfigFileDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CConfigFileDlg::CConfigFileDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CConfigFileDlg::~CConfigFileDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CConfigFileDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    return TRUE;
}

void CConfigFileDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
