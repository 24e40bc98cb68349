// CWirelessSettingsDlg: the first radio's settings (template 144), shown inside the Wireless
// page's group box: AP mode, SSID, channel and channel width, the WDS remote APs, the site survey,
// MAC cloning, and the security and RADIUS section.
//
// The sub-page owns no save: the Wireless page (CWirelessDlg) ties its controls to its groups,
// reads and writes them. What lives here are the rules between the controls: which sections show
// for the AP mode, which authentications, WPA modes and ciphers the mode offers, the key and
// pass-phrase rows, and the sub-page's own vertical scrolling (it is taller than the box).
//
// The AP mode is read from the text of combo 20000 (GetApModeText), never from its position:
// the Wireless page trims the combo to the modes the device offers, so positions move.
//
// Other pages read the AP mode here after CWirelessDlg::RefreshApMode, and the Multi-SSID page
// keeps m_nMssidState (the remembered Multi-SSID state) up to date.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/filter_edits.h"
#include "ui/mac_edit.h"
#include "ui/notify_controls.h"
#include "ui/owner_draw_button.h"

class CWirelessDlg;

// A range edit of the security section. A number outside the range is brought to the nearer
// bound when the focus leaves, as in every range edit; an emptied field stays empty, so the
// save's own checks decide about it (an empty RADIUS port is refused, an empty group-key interval
// takes back the device's) and no bound nobody typed is written.
class CSecurityRangeEdit : public CRangeEdit {
protected:
    afx_msg void OnKillFocusKeepingEmpty();
    DECLARE_MESSAGE_MAP()
};

class CWirelessSettingsDlg : public CDialog {
public:
    static constexpr UINT IDD = 144;
    // Mode, SSID and channel rows.
    static constexpr UINT kApplicationLabelId = 2719;
    static constexpr UINT kApplicationId = 20001;
    static constexpr UINT kApModeId = 20000;
    static constexpr UINT kSsidId = 1925;
    static constexpr UINT kSsidBroadcastId = 1923;
    static constexpr UINT kChannelId = 1931;
    static constexpr UINT kAutoChannelId = 1928;
    static constexpr UINT kChannelWidthId = 1999;
    // WDS, survey, clone and repeater sections.
    static constexpr UINT kWdsBoxId = 1859;
    static constexpr UINT kSurveyBoxId = 1880;
    static constexpr UINT kSurveyListId = 1881;
    static constexpr UINT kScanId = 2139;
    static constexpr UINT kCloneBoxId = 2960;
    static constexpr UINT kCloneEnableId = 1592;
    static constexpr UINT kCloneSourceId = 1361;
    static constexpr UINT kCloneMacId = 1024;
    static constexpr UINT kCloneScanId = 2971;
    static constexpr UINT kCloneListId = 1174;
    static constexpr UINT kRootApMacId = 1877;
    static constexpr UINT kRepeaterSsidId = 1879;
    static constexpr UINT kEndMarkerId = 1190;
    // Security rows.
    static constexpr UINT kSecurityClassId = 2032;
    // Shown under the authentication while the device's own security is kept (below).
    static constexpr UINT kSecurityKeptId = 2312;
    static constexpr UINT kWpaModeId = 2702;
    static constexpr UINT kRadiusBoxId = 1907;
    static constexpr UINT kCipherId = 1909;
    static constexpr UINT kGroupKeyId = 1911;
    static constexpr UINT kPassPhraseId = 1919;
    static constexpr UINT kConfirmPassPhraseId = 2029;
    static constexpr UINT kManualId = 1051;
    static constexpr UINT kPeriodicalId = 1986;
    static constexpr UINT kRekeyDayId = 1060;
    static constexpr UINT kRekeyHourId = 1076;
    static constexpr UINT kRekeyMinuteId = 1078;
    static constexpr UINT kRekeyIntervalId = 1135;
    static constexpr UINT kRadiusServerId = 1913;
    static constexpr UINT kRadiusPortId = 1915;
    static constexpr UINT kRadiusSecretId = 1917;
    static constexpr UINT kKeyUpdateIntervalId = 1849;
    static constexpr UINT kNapId = 1835;
    static constexpr UINT kExternalId = 1284;
    static constexpr UINT kInternalId = 1293;
    static constexpr UINT kKeyBoxId = 1884;
    static constexpr UINT kEncryptionId = 1901;
    static constexpr UINT kKeyTypeId = 1891;
    static constexpr UINT kKeySizeId = 1893;
    static constexpr UINT kKeyIndexId = 1895;
    static constexpr UINT kNetworkKeyId = 2063;
    static constexpr UINT kConfirmKeyId = 2068;
    // Hidden holders.
    static constexpr UINT kAuthenticationId = 1883;
    static constexpr UINT kAllowedAuthId = 1889;
    static constexpr UINT kCipherHolderId = 1844;
    static constexpr UINT kPassPhraseHolderId = 1490;
    static constexpr UINT kAutoPassPhraseId = 1492;
    static constexpr UINT kRekeyStartId = 1488;
    static constexpr UINT kRekeyControlId = 2055;
    static constexpr UINT kAdminLimitId = 1837;
    static constexpr UINT kAccountingModeId = 1721;
    static constexpr UINT kAccountingServerId = 1019;
    static constexpr UINT kAccountingPortId = 1354;
    static constexpr UINT kAccountingSecretId = 1477;
    static constexpr UINT kBackupRadiusModeId = 1796;
    static constexpr UINT kBackupRadiusServerId = 1968;
    static constexpr UINT kBackupRadiusPortId = 1984;
    static constexpr UINT kBackupRadiusSecretId = 1990;
    static constexpr UINT kBackupAccountingModeId = 1825;
    static constexpr UINT kBackupAccountingServerId = 1082;
    static constexpr UINT kBackupAccountingPortId = 1464;
    static constexpr UINT kBackupAccountingSecretId = 1509;
    static constexpr UINT kChannelHolderId = 1030;
    static constexpr UINT kChannelListHolderId = 1145;
    static constexpr UINT kIndoorListHolderId = 1830;
    static constexpr UINT kWdsListHolderId = 1333;
    static constexpr UINT kIndoorListId = 1930;
    static constexpr UINT kOutdoorListId = 1933;
    static constexpr UINT k24GHzListId = 1936;
    static constexpr UINT kCountryId = 1832;
    static constexpr UINT kApplicationHolderId = 1308;
    static constexpr UINT kWifiModeHolderId = 1359;
    static constexpr UINT kCloneRefreshId = 1305;
    static constexpr UINT kCloneIndexId = 2974;
    static constexpr UINT kMssidListId = 1175;
    // The eight remote AP MAC edits in list order, the four WEP key holders and their entry
    // methods.
    static const UINT kRemoteMacIds[8];
    static const UINT kWepKeyIds[4];
    static const UINT kWepKeyTypeIds[4];
    // The hidden "802.1x Settings" copies of the WEP rows, kept in step with the shown ones: the
    // encryption, key type, key size and valid key combos, and the four key edits (the selected
    // key's enabled, with its length limit).
    static constexpr UINT k8021xEncryptionId = 1941;
    static constexpr UINT k8021xKeyTypeId = 1903;
    static constexpr UINT k8021xKeySizeId = 1934;
    static constexpr UINT k8021xKeyIndexId = 1939;
    static const UINT k8021xKeyCopyIds[4];
    // Group boxes of the backup servers (hidden by every arrangement).
    static constexpr UINT kPrimaryRadiusBoxId = 2466;
    static constexpr UINT kBackupRadiusBoxId = 2467;
    static constexpr UINT kPrimaryAccountingBoxId = 2468;
    static constexpr UINT kBackupAccountingBoxId = 2469;
    static constexpr UINT k8021xBoxId = 1960;
    static constexpr UINT kNapBoxId = 2555;
    static constexpr UINT kServerModeBoxId = 2557;
    // Layout: the gap between stacked rows and between sections, and the band a group box's
    // title takes above its first row, in pixels.
    static constexpr int kRowGap = 8;
    static constexpr int kSectionGap = 2;
    static constexpr int kGroupTitleHeight = 20;
    static constexpr int kMaxSsid = 32;
    // The scroll steps stop this far above the bottom (line and page steps).
    static constexpr int kVisibleLineHeight = 351;
    static constexpr int kVisiblePageHeight = 357;
    // The WPA modes.
    static constexpr char kWpaAuto[] = "Auto (WPA or WPA2)";
    static constexpr char kWpa2Only[] = "WPA2 Only";
    static constexpr char kWpaOnly[] = "WPA Only";

    CWirelessSettingsDlg();
    ~CWirelessSettingsDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // ---- what other pages read ----------------------------------------------------------------
    // The AP mode as the combo shows it ("Access Point", "WDS with AP", "WDS", "Wireless Client",
    // ...). Without a selection: the device's mode when the combo does not offer it (a person's
    // pick always selects an entry), else empty.
    CString GetApModeText() const;
    // The combo's selected position (0 is "Access Point"), -1 without a selection.
    int GetApModeIndex() const { return m_cbApMode.GetCurSel(); }

    // ---- arrangement by AP mode, band, country and channel ------------------------------------
    void ArrangeForApMode();
    void OnApModeReset();
    void OnApModeChange();
    void FillChannelList();
    void OnApplicationChange();
    void UpdateApplicationList();
    void UpdateChannelWidth();
    void RecheckChannelWidth();
    void UpdateChannelState();
    void ClearZeroRemoteMacs();
    void UpdateMacCloneState();
    void OnCloneSourceChange();
    BOOL SurveyHasBandChannels(int nBandIndex);
    void OnWdsScan();
    void OnSurveyClick();
    void OnCloneScan();

    // ---- security section ----------------------------------------------------------------------
    void FillSecurityLists();
    void FillCipherList();
    // The SSID-visibility and Auto Channel Selection rules of the AP mode.
    void ApplyModeRowRules();
    // Shows or hides the note that the device's security is kept, as m_bSecurityKept says.
    void ShowSecurityKeptNote(const CString& strMode);
    void SyncKeyFormat();
    void UpdateKeyLimits();
    // The "802.1x Settings" copies take the selections of the shown WEP combos.
    void SyncWepCopies();
    void OnEncryptionChange();
    void OnKeyIndexChange();
    void OnSecurityModeChange();
    void Arrange8021x();
    void ArrangePersonal();
    void ArrangeEnterprise();
    void OnKeyChangeManual();
    void OnKeyChangePeriodical();
    void UpdateAccountingState();
    void OnNapChange();
    void OnExternalRadius();
    void OnInternalRadius();
    // The mirrors of the RADIUS server, port and secret into the "802.1x Settings" copies and
    // the second radio's page.
    void MirrorRadiusServer();
    void MirrorRadiusPortAndSecret();
    void MirrorAccountingMode();
    // TRUE when the page's 802.11-mode check group reads "802.11n Only".
    BOOL IsN80211Only();
    // Shows the WPA/RADIUS section's rows (the WEP rows hidden) as the flags say.
    void ShowSection(bool bWpaMode, bool bPassPhrase, bool bKeyChange, bool bKeyUpdate,
                     bool bRadius, bool bNap);
    // The security section's rows in the order they stack, each label first, by the group box
    // that holds them: the authentication row (box 0: on the page itself), "Key Settings",
    // group 1907, the Network Access Protection box and the RADIUS server mode box.
    struct SecurityBox {
        UINT nBoxId;
        std::vector<std::vector<UINT>> rows;
    };
    static const std::vector<SecurityBox>& SecurityBoxes();
    // Stacks the security section's shown rows under the sections the AP mode shows: the
    // authentication row, then "Key Settings" or group 1907 fitted to its shown rows, then the
    // Network Access Protection and RADIUS server mode boxes when shown. Answers the section's
    // last shown group box.
    CWnd* PlaceSecuritySection();
    // The bottom of the last section the AP mode shows (channel rows, WDS, site survey or clone
    // MAC), where the security section starts.
    int SectionsBottom();
    // Stacks the pass-phrase section again after the confirmation row came or went.
    void RestackKeyChangeRows();
    // Selects the WPA mode an authentication text names.
    void SelectWpaModeOf(const CString& strAuth);
    // The selected "Valid Key" position, 0 to 3.
    int SelectedKey() const;

    // ---- scrolling -----------------------------------------------------------------------------
    // Moves the end marker 8 pixels under the control and sets the scroll range from it.
    void SetScrollEndBelow(CWnd* pLast);
    void ScrollTo(int nPos);

    CWirelessDlg* WirelessPage() const;

    // ---- members -------------------------------------------------------------------------------
    // The remembered Multi-SSID state: 1 when the Multi-SSID state was "Enable" at the last AP-mode
    // change, Multi-SSID read or successful Wireless save.
    int m_nMssidState = 0;
    // The group-key interval as the last page refresh left it.
    CString m_strGroupKeyInterval;
    // Set while the device's authentication (holder 1883) has no entry of its own among those the
    // AP mode offers: the page then shows it as best it can, says so under the authentication,
    // and the save leaves the device's security as it is until the person chooses an
    // authentication or WPA mode. Falling back to an offered entry would weaken the radio's
    // security behind the person's back.
    bool m_bSecurityKept = false;
    CRect m_rcCreate;
    int m_nScrollPos = 0;
    SCROLLINFO m_scrollInfo = {};
    // The page's own 802.11-mode check group (read only).
    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pWifiModeGroup = nullptr;
    // Set while the page fills its own combos, so their change rules do not run.
    bool m_bFilling = false;

    CNotifyComboBox m_cbApplication;
    CNotifyComboBox m_cbApMode;
    CAsciiEdit m_edSsid;
    CNotifyComboBox m_cbSsidBroadcast;
    CNotifyComboBox m_cbChannel;
    CButton m_chkAutoChannel;
    CNotifyComboBox m_cbChannelWidth;
    CHexEdit m_edRemoteMac[8];
    CNotifyListCtrl m_lstSurvey;
    COwnerDrawButton m_btnScan;
    CButton m_chkClone;
    CNotifyComboBox m_cbCloneSource;
    CMacEdit m_edCloneMac;
    CButton m_btnCloneScan;
    CNotifyListCtrl m_lstClone;
    CHexEdit m_edRootApMac;
    CAsciiEdit m_edRepeaterSsid;

    CNotifyComboBox m_cbSecurityClass;
    CNotifyComboBox m_cbWpaMode;
    CNotifyComboBox m_cbCipher;
    CSecurityRangeEdit m_edGroupKey;
    CNotifyEdit m_edPassPhrase;
    CEdit m_edConfirmPassPhrase;
    CButton m_rbManual;
    CButton m_rbPeriodical;
    CNotifyComboBox m_cbRekeyDay;
    CComboBox m_cbRekeyHour;
    CComboBox m_cbRekeyMinute;
    CNotifyEdit m_edRekeyInterval;
    CNotifyIPAddressCtrl m_ipRadiusServer;
    CSecurityRangeEdit m_edRadiusPort;
    CNotifyEdit m_edRadiusSecret;
    CSecurityRangeEdit m_edKeyUpdateInterval;
    CNotifyComboBox m_cbNap;
    CButton m_rbExternal;
    CButton m_rbInternal;
    CNotifyComboBox m_cbEncryption;
    CNotifyComboBox m_cbKeyType;
    CNotifyComboBox m_cbKeySize;
    CNotifyComboBox m_cbKeyIndex;
    CEdit m_edNetworkKey;
    CEdit m_edConfirmKey;

    CNotifyComboBox m_cbAuthentication;
    CComboBox m_cbAllowedAuth;
    CNotifyComboBox m_cbCipherHolder;
    CEdit m_edPassPhraseHolder;
    CEdit m_edAutoPassPhrase;
    CEdit m_edRekeyStart;
    CNotifyComboBox m_cbRekeyControl;
    CEdit m_edWepKey[4];
    CNotifyComboBox m_cbWepKeyType[4];
    CNotifyComboBox m_cbRadiusSource;
    CNotifyComboBox m_cbAdminLimit;
    CNotifyComboBox m_cbAccountingMode;
    CNotifyIPAddressCtrl m_ipAccountingServer;
    CRangeEdit m_edAccountingPort;
    CEdit m_edAccountingSecret;
    CComboBox m_cbBackupRadiusMode;
    CNotifyIPAddressCtrl m_ipBackupRadiusServer;
    CRangeEdit m_edBackupRadiusPort;
    CEdit m_edBackupRadiusSecret;
    CComboBox m_cbBackupAccountingMode;
    CNotifyIPAddressCtrl m_ipBackupAccountingServer;
    CRangeEdit m_edBackupAccountingPort;
    CEdit m_edBackupAccountingSecret;

    CEdit m_edChannelHolder;
    CEdit m_edChannelListHolder;
    CEdit m_edIndoorListHolder;
    CEdit m_edWdsListHolder;
    CEdit m_edIndoorList;
    CEdit m_edOutdoorList;
    CEdit m_ed24GHzList;
    CEdit m_edCountry;
    CNotifyComboBox m_cbApplicationHolder;
    CNotifyComboBox m_cbWifiModeHolder;
    CNotifyComboBox m_cbCloneRefresh;
    CEdit m_edCloneIndex;
    CNotifyListCtrl m_lstMssid;

protected:
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnAutoChannelClicked();
    afx_msg void OnCloneEnableClicked();
    afx_msg void OnManualClicked();
    afx_msg void OnPeriodicalClicked();
    afx_msg void OnExternalClicked();
    afx_msg void OnInternalClicked();
    afx_msg void OnSecretFocus();
    afx_msg void OnRadiusPortKillFocus();
    afx_msg void OnRadiusSecretKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    // The page's reactions to its notifying controls (secondary slots), by control id.
    static void OnComboChanged(UINT nCtrlId, void* pPage);
    static void OnPassPhraseEdited(UINT nCtrlId, void* pPage);
    void ArrangeSections(bool bReset);
    // Moves a block of controls so that its highest control's top is at nTop, keeping their
    // places among themselves; answers the block's bottom as the page shows it.
    int PlaceBlockAt(const UINT* pIds, size_t nCount, int nTop);
    // The lowest bottom of the block's shown controls as the page shows them, or -1 when none is
    // shown.
    int ShownBottomOf(const UINT* pIds, size_t nCount);
    void ShowRows(std::initializer_list<UINT> ids, bool bShow);
    void EnableRows(std::initializer_list<UINT> ids, bool bEnable);
    CWnd* Item(UINT nId) const;
    CString ItemText(UINT nId) const;
    bool IsShownAndEnabled(UINT nId) const;
};

// The module-wide sub-page: built when the module loads, its window made by the Wireless page.
extern CWirelessSettingsDlg g_dlgWirelessSettings;
