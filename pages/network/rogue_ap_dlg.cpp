/*
 * Hosts the rogue AP page as a scroll dialog that sets up nothing beyond its base class.
 * Destroying the window deletes the page's SNMP bindings before the base class tears down.
 */
#include "pages/network/rogue_ap_dlg.h"

BEGIN_MESSAGE_MAP(CRogueApDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CRogueApDlg::CRogueApDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CRogueApDlg::~CRogueApDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CRogueApDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    return TRUE;
}

void CRogueApDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
