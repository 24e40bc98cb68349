/*
 * Hosts two statistics sheets inside a frame control and shows one of them, chosen by radio
 * button, refreshing the sheet it shows. ReadCounters and ClearCounters are shared steps that each
 * sheet calls with its own bindings.
 */
#include "pages/admin/stats_dlg.h"

#include "common/exception.h"
#include "common/status_text.h"

namespace {
constexpr int kClearEntry = 1; // "clear"
} // namespace

BEGIN_MESSAGE_MAP(CStatsDlg, CScrollDlg)
ON_BN_CLICKED(CStatsDlg::kWlanRadioId, OnSelectStats)
ON_BN_CLICKED(CStatsDlg::kEthernetRadioId, OnSelectStats)
END_MESSAGE_MAP()

CStatsDlg::CStatsDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CStatsDlg::~CStatsDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

// The radio group starts at the WLAN button: 0 selects WLAN, 1 selects Ethernet.
void CStatsDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, kWlanRadioId, m_nSelected);
}

BOOL CStatsDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    CWnd* pFrame = GetDlgItem(kFrameId);
    // Without the frame, no sheets are created; each later call checks GetSafeHwnd before showing
    // one.
    if (!pFrame)
        return TRUE;
    CRect rcFrame;
    pFrame->GetClientRect(&rcFrame);
    CRect rcClient;
    GetClientRect(&rcClient);
    SetScrollSize(rcFrame.Width(), rcClient.Height());
    // Both sheets are children of the frame and are sized to its client rectangle, and the scroll
    // width is set to the frame's width.
    m_dlgWlan.Create(CWlanStatsDlg::IDD, pFrame);
    m_dlgEthernet.Create(CEthernetStatsDlg::IDD, pFrame);
    for (CScrollDlg* pSheet :
         {static_cast<CScrollDlg*>(&m_dlgWlan), static_cast<CScrollDlg*>(&m_dlgEthernet)}) {
        if (pSheet->GetSafeHwnd())
            pSheet->MoveWindow(&rcFrame, TRUE);
    }
    if (m_dlgWlan.GetSafeHwnd())
        m_dlgWlan.ShowWindow(SW_SHOW);
    if (m_dlgEthernet.GetSafeHwnd())
        m_dlgEthernet.ShowWindow(SW_HIDE);
    return TRUE;
}

void CStatsDlg::OnSelectStats() {
    // Reads the radio choice into m_nSelected before the sheet is chosen.
    UpdateData(TRUE);
    const bool bEthernet = m_nSelected == kEthernetSheet;
    if (m_dlgEthernet.GetSafeHwnd())
        m_dlgEthernet.ShowWindow(bEthernet ? SW_SHOW : SW_HIDE);
    if (m_dlgWlan.GetSafeHwnd())
        m_dlgWlan.ShowWindow(bEthernet ? SW_HIDE : SW_SHOW);
    if (bEthernet)
        m_dlgEthernet.Refresh();
    else
        m_dlgWlan.Refresh();
}

void CStatsDlg::ReadCounters(CSnmpCtrlBinding* pFirst, CSnmpCtrlBinding* pCounters) {
    if (!pCounters)
        return;
    SendStatusText(WM_COPYDATA, "Refresh...");
    try {
        // pFirst is read first; if it throws, the counters are not read.
        if (pFirst)
            pFirst->Refresh();
        pCounters->Refresh();
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

void CStatsDlg::ClearCounters(CSnmpCtrlBinding* pCounters, CComboBox& clearCombo) {
    if (!pCounters)
        return;
    // Only the hidden combo changes; the counters are read-only.
    clearCombo.SetCurSel(kClearEntry);
    SendStatusText(WM_COPYDATA, "Clear...");
    try {
        pCounters->Save(true, true);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}
