// CPerformanceDlg: the "Performance" page (template 146). The visible form is the radio settings
// form (CRadioSettingsDlg, template 148) inside the page's group box; the page owns the groups:
// the radio settings, the security it reads to trim the wireless modes, the band, the data-rate
// list and the multicast rates.
//
// The two wireless-mode items (2.4 GHz and 5 GHz) address one object; a request carries only the
// item of the band in use, so a save never sends that object twice.
#pragma once

#include <memory>

#include "pages/wireless/radio_settings_dlg.h"
#include "platform/gdi.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/owner_draw_button.h"
#include "ui/scroll_dlg.h"

class CPerformanceDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 146;
    static constexpr UINT kTitleId = 2001;
    static constexpr UINT kFormBoxId = 2004;
    static constexpr UINT kSaveId = 1190;

    // Items of the radio settings group.
    enum RadioItem {
        kRadioWave = 0,
        kWifiMode24 = 1,
        kWifiMode5 = 2,
        kDataRate = 3,
        kBeacon = 4,
        kDtim = 5,
        kFragment = 6,
        kRts = 7,
        kTransmitPower = 8,
        kWmm = 9,
        kShortGi = 10,
        kLoadBalance = 11,
        kUserLimit = 12,
        kIgmp = 13,
        kRateList = 14,
        kAckTimeout = 15,
        kLinkIntegrity = 16,
    };

    explicit CPerformanceDlg(CWnd* pParent = nullptr);
    ~CPerformanceDlg() override;

    BOOL OnInitDialog() override;
    void IniSnmpRequest();
    // Reads the page's objects from the device into its controls.
    void Refresh();
    afx_msg void OnSave();
    // Nonzero while any group of the page has a request outstanding (the band and data-rate-list
    // reads run on after a refresh returns).
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }

    // The band in use: 1 for 5 GHz (the Wireless page's band combo at index 1), else 0.
    int CurrentBand() const;
    bool IsClientMode() const;

    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pRadioGroup = nullptr;
    CSnmpCtrlBinding* m_pEncryptionGroup = nullptr;
    CSnmpCtrlBinding* m_pBandGroup = nullptr;
    CSnmpCtrlBinding* m_pDataRateListGroup = nullptr;
    CSnmpCtrlBinding* m_pMulticastGroup = nullptr;
    CRadioSettingsDlg m_dlgForm;
    COwnerDrawButton m_btnSave;
    CFont m_fontTitle;
    CString m_strEncryption;
    CString m_strCipher;
    CString m_strAuthentication;
    // The last refresh read every group a save writes.
    bool m_bRead = false;
    // What the radio, wireless-mode and connection-limit combos and the current band's multicast
    // rate showed as read, before the page's rules changed the display.
    CString m_strReadRadio;
    CString m_strReadMode24;
    CString m_strReadMode5;
    CString m_strReadLoadBalance;
    CString m_strReadMulticast;

protected:
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIdEvent);
    DECLARE_MESSAGE_MAP()

private:
    // Leaves out the wireless-mode item of the other band.
    void ChooseWifiModeItem();
    void ReadSecurityTexts();
    // Removes "802.11n Only" where the security in use does not allow it (called once the
    // data-rate list's read has started).
    void TrimWifiModes();
    void ApplyApModeRules();
    bool CheckRanges();
    // Leaves out of the save every item whose shown value the page's rules put there in place of
    // the device's own and the person left alone; false when the multicast rate stays out too.
    bool KeepForcedValues();
};
