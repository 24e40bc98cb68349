#include "pages/network/filters_dlg.h"

BEGIN_MESSAGE_MAP(CFiltersDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CFiltersDlg::CFiltersDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CFiltersDlg::~CFiltersDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CFiltersDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, kFirstRadioId, m_nSubPage);
}

BOOL CFiltersDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    UpdateData(FALSE);
    return TRUE;
}

void CFiltersDlg::Refresh() {}

void CFiltersDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
