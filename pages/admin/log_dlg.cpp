#include "pages/admin/log_dlg.h"

#include "ui/page_view.h"

BEGIN_MESSAGE_MAP(CLogDlg, CScrollDlg)
ON_BN_CLICKED(CLogDlg::kLogViewRadioId, OnSelectLog)
ON_BN_CLICKED(CLogDlg::kLogSettingsRadioId, OnSelectLog)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CLogDlg::CLogDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CLogDlg::~CLogDlg() {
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
        SetScrollSize(g_pPageView->m_rcPage.Width(), rcClient.Height());
    }
    CWnd* pFrame = GetDlgItem(kFrameId);
    if (pFrame && m_dlgLogSettings.Create(CLogSettingsDlg::IDD, pFrame)) {
        CRect rcFrame;
        pFrame->GetClientRect(&rcFrame);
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
    if (!m_dlgLogSettings.GetSafeHwnd())
        return;
    if (m_nSubPage == kLogSettings) {
        m_dlgLogSettings.ShowWindow(SW_SHOW);
        m_dlgLogSettings.Refresh();
        return;
    }
    m_dlgLogSettings.ShowWindow(SW_HIDE);
}

void CLogDlg::OnDestroy() {
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
