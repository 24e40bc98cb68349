/*
 * Fills the About box when it opens (title, product line, icon, version and revision from the
 * module constants and the model name) and routes the OK button to the cancel path, so the box
 * always ends as cancelled.
 */
#include "ui/about_dlg.h"

#include "plugin/plugin_app.h"

const CString g_strModuleVersion = "1.00";
const CString g_strModuleRevision = "r03";
CAboutDlg* g_pAboutDlg = nullptr;

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
ON_BN_CLICKED(CAboutDlg::kOkId, OnOkButton)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(kTemplateId, pParent) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIconId, m_wndIcon);
}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText("About " + g_strModelName);
    SetDlgItemText(kProductId, g_strModelName + " Management Module");
    // The icon control is bound by DoDataExchange, which the base OnInitDialog runs, so it must
    // come first.
    m_wndIcon.SetIcon(platform::LoadIconResource(kModuleIcon));
    SetDlgItemText(kVersionId, g_strModuleVersion);
    SetDlgItemText(kRevisionId, g_strModuleRevision);
    return TRUE;
}

void CAboutDlg::OnOkButton() {
    CDialog::OnCancel();
}
