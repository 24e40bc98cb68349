// CWlanPartitionDlg: the "WLAN Partition" sub-page of the Filters page (template 180): whether
// traffic from the Ethernet side may reach the wireless side, how the stations of the primary
// SSID and of each multi-SSID may reach each other (enabled, disabled, guest mode), and link
// integrity; the radio band is shown read-only.
//
// Each SSID row is three radio buttons over a hidden combo tied to the row's object: a refresh
// sets the buttons from the combos, a click selects the combo's entry, and Save writes the
// partition group and then `dot11EthernetToWlanAccess` (the only interface object this model
// uses) inside the save-and-wait protocol. With Multi-SSID off only the primary row is offered;
// in wireless client mode the first four rows, link integrity and Ethernet-to-WLAN access are
// locked.
#pragma once

#include "platform/controls.h"
#include "platform/dialog.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/notify_controls.h"
#include "ui/owner_draw_button.h"

class CWlanPartitionDlg : public CDialog {
public:
    static constexpr UINT IDD = 180;
    static constexpr UINT kBandSelectorId = 1378;
    static constexpr UINT kBandId = 1449;
    static constexpr UINT kLinkIntegrityId = 1338;
    static constexpr UINT kEthernetToWlanId = 1693;
    static constexpr UINT kFirstRadioId = 1251;
    static constexpr UINT kLastRadioId = 1274;
    static constexpr UINT kMssidStateId = 1340;
    static constexpr UINT kSaveId = 1190;
    static constexpr int kRows = 8;
    // The radio buttons client mode locks: rows Primary SSID and Multi-SSID 1 to 3.
    static constexpr UINT kLastClientLockedRadioId = 1262;
    static constexpr LPCTSTR kMulticastWarning =
        "AP will block all multicast/broadcast packets from Ethernet to Wireless, except DHCP's.";

    explicit CWlanPartitionDlg(CWnd* pParent = nullptr);
    ~CWlanPartitionDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Refresh();
    // Nonzero while any of the four groups has a request outstanding.
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }

    void SetupBandLayout();
    void CollectRowControls();
    void OnBandChange();
    void SyncPartitionRadios();

    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pInterfaceGroup = nullptr;
    CSnmpCtrlBinding* m_pBandGroup = nullptr;
    CSnmpCtrlBinding* m_pPartitionGroup = nullptr;
    CSnmpCtrlBinding* m_pMssidStateGroup = nullptr;

    CNotifyComboBox m_cbBandSelector;
    CNotifyComboBox m_cbBand;
    CNotifyComboBox m_cbLinkIntegrity;
    CButton m_chkEthernetToWlan;
    CButton m_chkInternalStation;
    CNotifyComboBox m_cbMssidState;
    CNotifyComboBox m_cbRows[kRows];
    CButton* m_pRowRadios[kRows * 3] = {};
    CButton m_radios[kRows * 3];
    COwnerDrawButton m_btnSave;

    afx_msg void OnSave();
    afx_msg void OnEthernetToWlanAccess();
    afx_msg void OnPartitionRadio(UINT nId);

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The groups read as a refresh reads them; bReportFailure: a failed read goes to the status
    // line (after a failed write it is left unsaid, the write's failure staying there).
    void ReadDevice(bool bReportFailure);
    bool IsClientMode() const;
    void LockForClientMode();
};
