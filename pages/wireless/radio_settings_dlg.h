// CRadioSettingsDlg: the radio settings form (template 148) of the Performance page. The page
// owns the SNMP groups and ties them to the form's controls; the form keeps its own enabling
// rules (connection limit, IGMP snooping and multicast rate) and the band-dependent texts.
#pragma once

#include <vector>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "ui/notify_controls.h"

class CRadioSettingsDlg : public CDialog {
public:
    static constexpr UINT IDD = 148;
    static constexpr UINT kRadioId = 2481;
    static constexpr UINT kWifiMode24Id = 2485;
    static constexpr UINT kWifiMode5Id = 2508;
    static constexpr UINT kBeaconId = 1040;
    static constexpr UINT kDtimId = 1067;
    static constexpr UINT kFragmentId = 1083;
    static constexpr UINT kRtsId = 1092;
    static constexpr UINT kTransmitPowerId = 2493;
    static constexpr UINT kWmmId = 2496;
    static constexpr UINT kShortGiId = 2498;
    static constexpr UINT kLoadBalanceId = 2501;
    static constexpr UINT kUserLimitId = 1465;
    static constexpr UINT kIgmpId = 2478;
    static constexpr UINT kAckTimeoutId = 1102;
    static constexpr UINT kAckLabelId = 2795;
    static constexpr UINT kLinkIntegrityId = 2503;
    static constexpr UINT kMulticastLabelId = 2782;
    static constexpr UINT kMulticastId = 2505;

    CRadioSettingsDlg() = default;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The texts and the multicast choices of the band (0: 2.4 GHz, 1: 5 GHz). strRates is the
    // band's rate list (blank-separated), strCurrent the rate the device uses.
    void ShowBand(int nBand, const CString& strRates, const CString& strCurrent);
    // The ACK time-out range of the band.
    static int AckMinimum(int nBand) { return nBand == 1 ? 50 : 64; }

    // "Connection Limit" at "Enable" enables the user limit and the multicast rate.
    void OnLoadBalanceChange();
    void OnIgmpChange();
    void OnMulticastChange();
    // Whether the person picked an entry in this combo since the page last read the device (a
    // pick's consequences in another combo count as picked there too).
    bool WasPicked(UINT nId) const;
    void ForgetPicks() { m_picked.clear(); }

    CNotifyComboBox m_cbRadio;
    CNotifyComboBox m_cbWifiMode24;
    CNotifyComboBox m_cbWifiMode5;
    CEdit m_edBeacon;
    CEdit m_edDtim;
    CEdit m_edFragment;
    CEdit m_edRts;
    CNotifyComboBox m_cbTransmitPower;
    CNotifyComboBox m_cbWmm;
    CNotifyComboBox m_cbShortGi;
    CNotifyComboBox m_cbLoadBalance;
    CEdit m_edUserLimit;
    CNotifyComboBox m_cbIgmp;
    CEdit m_edAckTimeout;
    CNotifyComboBox m_cbLinkIntegrity;
    CNotifyComboBox m_cbMulticast;
    // Hidden holders.
    CEdit m_edDataRate;
    CEdit m_edRateList;
    CEdit m_edDataRateList;
    CEdit m_edMulticastAList;
    CEdit m_edMulticastGList;
    CEdit m_edMulticastA;
    CEdit m_edMulticastG;
    CComboBox m_cbBand;

private:
    static void OnComboPicked(UINT nCtrlId, void* pForm);
    std::vector<UINT> m_picked;
};
