/*
 * Builds the Filters page's sub-pages inside its group box and switches between them. On init, the
 * MAC access list and WLAN partition sub-pages are created as children of the box, sized to its
 * client area and hidden. The radio group's index then picks which one is shown and refreshed. The
 * page is busy while either sub-page is.
 */
#include "pages/network/filters_dlg.h"

#include "ui/page_view.h"

// Radios 1278 and 1302 (indexes 0 and 2) share the handler; the switch ignores them.
BEGIN_MESSAGE_MAP(CFiltersDlg, CScrollDlg)
ON_BN_CLICKED(1278, OnSelectSubPage)
ON_BN_CLICKED(CFiltersDlg::kMacAclRadioId, OnSelectSubPage)
ON_BN_CLICKED(1302, OnSelectSubPage)
ON_BN_CLICKED(CFiltersDlg::kPartitionRadioId, OnSelectSubPage)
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
    CRect rcClient;
    GetClientRect(&rcClient);
    // The width follows the page view when one exists, else the template's own width.
    SetScrollSize(g_pPageView ? g_pPageView->m_rcPage.Width() : rcClient.Width(),
                  rcClient.Height());
    CWnd* pBox = GetDlgItem(kGroupBoxId);
    CRect rcBox;
    pBox->GetClientRect(&rcBox);
    m_dlgMacAcl.Create(CWirelessMacAclDlg::IDD, pBox);
    m_dlgPartition.Create(CWlanPartitionDlg::IDD, pBox);
    for (CWnd* pSubPage : {static_cast<CWnd*>(&m_dlgMacAcl), static_cast<CWnd*>(&m_dlgPartition)}) {
        // A sub-page whose Create failed is skipped.
        if (!pSubPage->GetSafeHwnd())
            continue;
        pSubPage->MoveWindow(&rcBox);
        pSubPage->ShowWindow(SW_HIDE);
    }
    // Only checks the radio for the initial index (1, button 1290); no sub-page is shown until
    // Refresh.
    UpdateData(FALSE);
    return TRUE;
}

BOOL CFiltersDlg::IsBusy() const {
    return m_dlgMacAcl.IsBusy() || m_dlgPartition.IsBusy();
}

void CFiltersDlg::Refresh() {
    OnSelectSubPage();
}

void CFiltersDlg::OnSelectSubPage() {
    // The radio index must be read before the switch; otherwise it would act on the previous
    // choice.
    UpdateData(TRUE);
    switch (m_nSubPage) {
    case kWirelessMacAcl:
        m_dlgPartition.ShowWindow(SW_HIDE);
        m_dlgMacAcl.ShowWindow(SW_SHOW);
        m_dlgMacAcl.Refresh();
        break;
    case kWlanPartition:
        m_dlgMacAcl.ShowWindow(SW_HIDE);
        m_dlgPartition.ShowWindow(SW_SHOW);
        m_dlgPartition.Refresh();
        break;
    default:
        break;
    }
}

void CFiltersDlg::OnDestroy() {
    // Sub-page windows go before the page's own teardown.
    if (m_dlgMacAcl.GetSafeHwnd())
        m_dlgMacAcl.DestroyWindow();
    if (m_dlgPartition.GetSafeHwnd())
        m_dlgPartition.DestroyWindow();
    CScrollDlg::OnDestroy();
}
