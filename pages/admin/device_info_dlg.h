// CDeviceInfoDlg: the "Device Information" page (template 164), a read-only summary of the
// device: firmware, wired and wireless MAC addresses, the Ethernet address settings, the radio's
// network name, channel, rate and a security text composed from its authentication, cipher,
// encryption and current WEP key, and the AP array membership.
//
// A refresh starts three asynchronous reads (the address group, the radio group and the walk of
// the WEP key table) around synchronous ones (firmware, band, AP array, key index). The page says
// "OK!" only when the asynchronous reads have all come back, and composes the security text then,
// so a late radio or address reply is never missed; a failed read leaves its text instead. A
// failed synchronous read marks the main fields "Wrong!".
//
// Two other status pages use it: the Client Information page reads the radio and band groups
// through RefreshRadioGroups and then the band text of field 2598 (GetBandText), and the WDS
// Information page asks QueryBandEncryptionChannel.
#pragma once

#include "platform/controls.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/notify_controls.h"
#include "ui/scroll_dlg.h"

class CDeviceInfoDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 164;
    static constexpr UINT kFirmwareId = 2217;
    static constexpr UINT kIpAddressId = 2205;
    static constexpr UINT kGatewayId = 2206;
    static constexpr UINT kSsidId = 2207;
    static constexpr UINT kChannelId = 2208;
    static constexpr UINT kDataRateId = 2209;
    static constexpr UINT kSecurityId = 2210;
    static constexpr UINT kEncryptionId = 2213;
    static constexpr UINT kWirelessBoxId = 2544;
    static constexpr UINT kBandId = 2598;
    static constexpr UINT kRoleTextId = 2967;
    // How much shorter the page and its frame get once the second radio's block is gone.
    static constexpr int kShrinkPixels = 147;

    explicit CDeviceInfoDlg(CWnd* pParent = nullptr);
    ~CDeviceInfoDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Reads the page's objects from the device into its controls.
    void Refresh();
    // Nonzero while any group of the page has a request outstanding.
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }
    // Reads the radio and band groups synchronously for the Client Information page; a failure
    // is dropped (the fields keep what they showed). The band text is then in field 2598.
    void RefreshRadioGroups();
    // The band text of field 2598 ("2.4GHz" or "5GHz").
    CString GetBandText() const;

    static void OnAddressDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnRadioDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnWepKeysDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);

    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pKeyIndexGroup = nullptr;
    CSnmpCtrlBinding* m_pWepKeysGroup = nullptr;
    CSnmpCtrlBinding* m_pAddressGroup = nullptr;
    CSnmpCtrlBinding* m_pFirmwareGroup = nullptr;
    CSnmpCtrlBinding* m_pRadioGroup = nullptr;
    CSnmpCtrlBinding* m_pUtilisationGroup = nullptr;
    CSnmpCtrlBinding* m_pBandGroup = nullptr;
    CSnmpCtrlBinding* m_pApArrayGroup = nullptr;

    // The radio's current WEP key as the device holds it, used only for its length.
    // NOTE: a secret; it is never shown, traced or put into the status line.
    CString m_strWepKey;

    CStatic m_stFirmware;
    CStatic m_stEthernetMac;
    CStatic m_stWirelessMac;
    CStatic m_stSsidMacStart;
    CStatic m_stSsidMacEnd;
    CStatic m_stIpAddress;
    CStatic m_stSubnetMask;
    CStatic m_stGateway;
    CStatic m_stGetIpFrom;
    CStatic m_stSsid;
    CStatic m_stChannel;
    CStatic m_stDataRate;
    CStatic m_stSecurity;
    CStatic m_stEncryption;
    CStatic m_stCpu;
    CStatic m_stMemory;
    CStatic m_stBand;
    CStatic m_stMssidWepKey;
    CStatic m_stApArrayName;
    CStatic m_stRole;
    CStatic m_stLocation;
    CButton m_boxWireless;
    CNotifyComboBox m_cbKeyType;
    CNotifyComboBox m_cbCipher;
    CNotifyComboBox m_cbRole;
    CNotifyComboBox m_cbKeyIndex;
    CNotifyComboBox m_cbMssidState;
    CListCtrl m_lstWepKeys;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ArrangeControls();
    void BuildGroups();
    void ShowWrong();
    // One asynchronous read of the refresh has come back; the last one finishes the refresh.
    void OnReadDone(const SnmpResult* pResult);
    void FinishRefresh();
    void ComposeSecurityText();

    // The refresh in progress: whether its synchronous reads failed, whether it started the WEP
    // key walk (whose completion composes the security text), and the first failure's text of
    // its asynchronous reads.
    bool m_bRefreshFailed = false;
    bool m_bKeysRequested = false;
    CString m_strReadError;
};

// Reads the radio's band, encryption and channel in one synchronous request of a session of its
// own. The frequency text is "2.467 GHz" for band 0 and "5.06 GHz" otherwise; the encryption and
// channel texts are the raw values. A failure is dropped, and an output not yet written keeps
// what it held.
void QueryBandEncryptionChannel(CString& strFrequency, CString& strEncryption, CString& strChannel);
