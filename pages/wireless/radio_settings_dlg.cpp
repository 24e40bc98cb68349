/*
 * Lays out and runs the radio settings form that another page ties to the device. OnInitDialog
 * hooks six combos to OnComboPicked, shows the ACK row, hides three rows and moves the visible
 * controls below transmit power up to close the gap. ShowBand relabels the band-dependent rows and
 * refills the multicast combo from a rate list. Each pick and each change a handler makes in
 * another combo is logged in m_picked, which WasPicked searches and ForgetPicks clears.
 */
#include "pages/wireless/radio_settings_dlg.h"

#include <algorithm>

#include "common/ctrl_layout.h"

namespace {

// Rows hidden on this model, label first.
const UINT kHiddenRows[][2] = {{2502, 2503}, {2488, 1083}, {2489, 1092}};

} // namespace

void CRadioSettingsDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kRadioId, m_cbRadio);
    DDX_Control(pDX, kWifiMode24Id, m_cbWifiMode24);
    DDX_Control(pDX, kWifiMode5Id, m_cbWifiMode5);
    DDX_Control(pDX, kBeaconId, m_edBeacon);
    DDX_Control(pDX, kDtimId, m_edDtim);
    DDX_Control(pDX, kFragmentId, m_edFragment);
    DDX_Control(pDX, kRtsId, m_edRts);
    DDX_Control(pDX, kTransmitPowerId, m_cbTransmitPower);
    DDX_Control(pDX, kWmmId, m_cbWmm);
    DDX_Control(pDX, kShortGiId, m_cbShortGi);
    DDX_Control(pDX, kLoadBalanceId, m_cbLoadBalance);
    DDX_Control(pDX, kUserLimitId, m_edUserLimit);
    DDX_Control(pDX, kIgmpId, m_cbIgmp);
    DDX_Control(pDX, kAckTimeoutId, m_edAckTimeout);
    DDX_Control(pDX, kLinkIntegrityId, m_cbLinkIntegrity);
    DDX_Control(pDX, kMulticastId, m_cbMulticast);
    DDX_Control(pDX, 1150, m_edDataRate);
    DDX_Control(pDX, 1337, m_edRateList);
    DDX_Control(pDX, 1341, m_edDataRateList);
    DDX_Control(pDX, 1343, m_edMulticastAList);
    DDX_Control(pDX, 1345, m_edMulticastGList);
    DDX_Control(pDX, 1152, m_edMulticastA);
    DDX_Control(pDX, 1154, m_edMulticastG);
    DDX_Control(pDX, 1363, m_cbBand);
}

BOOL CRadioSettingsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The page's bindings hold the primary slots; the form reacts in the secondary ones.
    for (CNotifyComboBox* pCombo :
         {&m_cbRadio, &m_cbWifiMode24, &m_cbWifiMode5, &m_cbLoadBalance, &m_cbIgmp, &m_cbMulticast})
        pCombo->SetCallback(&CRadioSettingsDlg::OnComboPicked, this, FALSE);
    // The ACK row shows; the link-integrity, fragmentation and RTS rows go, and the rows below
    // transmit power close the gap.
    for (UINT nId : {kAckLabelId, kAckTimeoutId})
        GetDlgItem(static_cast<int>(nId))->ShowWindow(SW_SHOW);
    // Only the control of each row (row[1]) is measured, not its label; each row adds its height
    // plus 4. Three 21-pixel controls give 3 × (21 + 4) = 75.
    int nGap = 0;
    for (const auto& row : kHiddenRows) {
        CRect rc;
        GetDlgItem(static_cast<int>(row[1]))->GetWindowRect(&rc);
        nGap += rc.Height() + 4;
        for (UINT nId : row)
            GetDlgItem(static_cast<int>(nId))->ShowWindow(SW_HIDE);
    }
    // The ACK row was shown above, before this scan, so it counts as visible here and moves with
    // the rest when it sits below transmit power.
    CRect rcPower;
    GetDlgItem(kTransmitPowerId)->GetWindowRect(&rcPower);
    // Controls hidden just above fail the WS_VISIBLE test and stay in place. Both rectangles are
    // screen rectangles, so their tops compare directly.
    for (CWnd* pCtrl = GetWindow(GW_CHILD); pCtrl; pCtrl = pCtrl->GetWindow(GW_HWNDNEXT)) {
        CRect rc;
        pCtrl->GetWindowRect(&rc);
        const bool bHidden = !(pCtrl->GetStyle() & WS_VISIBLE);
        if (!bHidden && rc.top > rcPower.top)
            MoveCtrlUp(pCtrl, nGap);
    }
    return TRUE;
}

void CRadioSettingsDlg::ShowBand(int nBand, const CString& strRates, const CString& strCurrent) {
    SetDlgItemText(kMulticastLabelId,
                   nBand == 1 ? "Multicast Rate for 5G Band " : "Multicast Rate for 2.4G Band ");
    SetDlgItemText(kAckLabelId,
                   nBand == 1 ? "Ack Time Out (5GHz, 50~200)" : "Ack Time Out (2.4GHz, 64~200)");
    m_cbMulticast.ResetContent();
    // Splits on blanks, and TrimLeft skips runs of them: "54 48  36" adds "54", "48" and "36". An
    // empty or all-blank list adds no entries.
    CString strRest = strRates;
    strRest.Trim();
    while (!strRest.IsEmpty()) {
        const int nBlank = strRest.Find(' ');
        CString strRate = nBlank < 0 ? strRest : strRest.Left(nBlank);
        strRest = nBlank < 0 ? CString() : strRest.Mid(nBlank + 1);
        strRest.TrimLeft();
        m_cbMulticast.AddString(strRate);
    }
    // An exact match keeps the device's rate selected. Otherwise the first entry is selected.
    const int nFound = m_cbMulticast.FindStringExact(-1, strCurrent);
    m_cbMulticast.SetCurSel(nFound == CB_ERR ? 0 : nFound);
}

// The pick is recorded before the handler runs, and a handler may record another combo as well, so
// m_picked can hold duplicates. WasPicked only tests whether an id is present.
void CRadioSettingsDlg::OnComboPicked(UINT nCtrlId, void* pForm) {
    auto* self = static_cast<CRadioSettingsDlg*>(pForm);
    self->m_picked.push_back(nCtrlId);
    switch (nCtrlId) {
    case kLoadBalanceId:
        self->OnLoadBalanceChange();
        break;
    case kIgmpId:
        self->OnIgmpChange();
        break;
    case kMulticastId:
        self->OnMulticastChange();
        break;
    default:
        break;
    }
}

bool CRadioSettingsDlg::WasPicked(UINT nId) const {
    return std::find(m_picked.begin(), m_picked.end(), nId) != m_picked.end();
}

void CRadioSettingsDlg::OnLoadBalanceChange() {
    const BOOL bEnable = m_cbLoadBalance.GetCurSel() == 1;
    m_edUserLimit.EnableWindow(bEnable);
    m_cbMulticast.EnableWindow(bEnable);
}

void CRadioSettingsDlg::OnIgmpChange() {
    // IGMP at entry 1 while load balancing is at entry 1 sends the multicast rate back to its
    // first entry. That change is logged as a pick of the multicast combo.
    if (m_cbIgmp.GetCurSel() == 1 && m_cbLoadBalance.GetCurSel() == 1) {
        m_cbMulticast.SetCurSel(0);
        m_picked.push_back(kMulticastId);
    }
}

void CRadioSettingsDlg::OnMulticastChange() {
    // Any multicast rate but the first, while IGMP is at entry 1, turns IGMP back to entry 0 and
    // logs that as an IGMP pick. Together with OnIgmpChange, IGMP 1 and a non-first rate are never
    // left together by a pick.
    if (m_cbMulticast.GetCurSel() != 0 && m_cbIgmp.GetCurSel() == 1) {
        m_cbIgmp.SetCurSel(0);
        m_picked.push_back(kIgmpId);
    }
}
