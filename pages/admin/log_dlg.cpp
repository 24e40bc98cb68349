/*
 * The Log page: it creates the Log View and Log Settings dialogs inside the frame box and shows
 * one of them, as the radio group chooses. Refresh and each radio click go through OnSelectLog,
 * which reads the radio into m_nSubPage, shows and refreshes the chosen dialog, and hides the
 * other.
 */
#include "pages/admin/log_dlg.h"

#include "ui/page_view.h"

BEGIN_MESSAGE_MAP(CLogDlg, CScrollDlg)
ON_BN_CLICKED(CLogDlg::kLogViewRadioId, OnSelectLog)
ON_BN_CLICKED(CLogDlg::kLogSettingsRadioId, OnSelectLog)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CLogDlg::CLogDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CLogDlg::~CLogDlg() {
    // While the window exists, DestroyWindow runs OnDestroy, so the bindings are deleted before
    // the members go.
    if (GetSafeHwnd())
        DestroyWindow();
}

void CLogDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, kLogViewRadioId, m_nSubPage);
}

BOOL CLogDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    if (g_pPageView) {
        CRect rcClient;
        GetClientRect(&rcClient);
        // Width of the page view's page area, height of this dialog's own client area.
        SetScrollSize(g_pPageView->m_rcPage.Width(), rcClient.Height());
    }
    CWnd* pFrame = GetDlgItem(kFrameId);
    // Without the frame no sub-page is created, and OnSelectLog then does nothing.
    if (!pFrame)
        return TRUE;
    CRect rcFrame;
    pFrame->GetClientRect(&rcFrame);
    if (m_dlgLogView.Create(CLogViewDlg::IDD, pFrame)) {
        m_dlgLogView.MoveWindow(&rcFrame, TRUE);
        m_dlgLogView.ShowWindow(SW_SHOW);
    }
    if (m_dlgLogSettings.Create(CLogSettingsDlg::IDD, pFrame)) {
        m_dlgLogSettings.MoveWindow(&rcFrame, TRUE);
        m_dlgLogSettings.ShowWindow(SW_HIDE);
    }
    return TRUE;
}

void CLogDlg::Refresh() {
    OnSelectLog();
}

void CLogDlg::OnSelectLog() {
    UpdateData(TRUE);
    if (!m_dlgLogView.GetSafeHwnd() || !m_dlgLogSettings.GetSafeHwnd())
        return;
    // Any other value, such as -1 when no radio is checked, shows the Log View.
    if (m_nSubPage == kLogSettings) {
        m_dlgLogView.ShowWindow(SW_HIDE);
        m_dlgLogSettings.ShowWindow(SW_SHOW);
        m_dlgLogSettings.Refresh();
        return;
    }
    m_dlgLogView.ShowWindow(SW_SHOW);
    m_dlgLogView.Refresh();
    m_dlgLogSettings.ShowWindow(SW_HIDE);
}

void CLogDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
