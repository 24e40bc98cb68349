// CMultiSsidDlg: the "Multi-SSID" page (template 158), a module-wide object. The page switches
// the device's additional SSIDs on and off, lists the enabled SSIDs and edits one SSID at a time
// (name, visibility, WMM, priority and security); "Add" writes the chosen SSID's table row in two
// steps, "Delete" switches it off.
//
// The device's Multi-SSID table and its RADIUS table are read into the hidden lists 2164 and 2167;
// entry k of the MSSID index combo selects row k of both, which puts the row into the form.
#pragma once

#include <utility>
#include <vector>

#include "platform/controls.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/notify_controls.h"
#include "ui/owner_draw_button.h"
#include "ui/scroll_dlg.h"

class CMultiSsidDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 158;
    static constexpr UINT kEnableId = 1599;
    static constexpr UINT kEnablePriorityId = 1696;
    static constexpr UINT kBandId = 2096;
    static constexpr UINT kBandSelectorId = 2094;
    static constexpr UINT kIndexId = 1307;
    static constexpr UINT kSsidId = 2132;
    static constexpr UINT kSecurityId = 1702;
    static constexpr UINT kVisibilityId = 2165;
    static constexpr UINT kWmmId = 2479;
    static constexpr UINT kPriorityId = 2484;
    static constexpr UINT kKeySizeId = 2135;
    static constexpr UINT kKeyIndexId = 1828;
    static constexpr UINT kKeyTypeId = 1760;
    static constexpr UINT kKeyId = 1328;
    static constexpr UINT kConfirmKeyId = 2068;
    static constexpr UINT kWpaModeId = 1834;
    static constexpr UINT kCipherId = 1817;
    static constexpr UINT kGroupKeyId = 1823;
    static constexpr UINT kPassPhraseId = 1350;
    static constexpr UINT kConfirmPassPhraseId = 1516;
    static constexpr UINT kManualId = 1051;
    static constexpr UINT kPeriodicalId = 1986;
    static constexpr UINT kTimeIntervalId = 1146;
    static constexpr UINT kKeyUpdateId = 1854;
    static constexpr UINT kRadiusServerId = 1009;
    static constexpr UINT kRadiusPortId = 1443;
    static constexpr UINT kRadiusSecretId = 1462;
    static constexpr UINT kListId = 2162;
    static constexpr UINT kDeleteId = 2145;
    static constexpr UINT kAddId = 2163;
    static constexpr UINT kSaveId = 1190;
    static constexpr UINT kStateId = 1803;
    static constexpr UINT kApplyStateMessage = WM_USER + 1;
    static constexpr char kApModeWarning[] =
        "If you enable Multi-SSID,AP Mode will be Access Point!";
    static constexpr char kKeyInUseWarning[] =
        "Key value is used by SSID! \nTo change Key value affects other SSID settings.";
    static constexpr UINT kRekeyHourId = 1076;
    static constexpr UINT kRekeyMinuteId = 1078;
    static constexpr UINT kRekeyDayId = 1060;
    // Says why "Add" leaves the selected SSID's security as the device holds it.
    static constexpr UINT kSecurityNoteId = 2990;

    // Items of the table group (column n of list 2164 is item n).
    enum TableItem {
        kIfIndex = 0,
        kMssidIndex = 1,
        kIndividualState = 2,
        kSsid = 3,
        kAuthentication = 4,
        kEncryption = 5,
        kWepKeyIndex = 6,
        kWepKey = 7,
        kVlanTag = 8,
        kCipherType = 9,
        kPassPhrase = 10,
        kKeyType = 11,
        kSuppress = 12,
        kGroupKeyInterval = 13,
        kWmm = 14,
        kPriority = 15,
        kRekeyControl = 16,
        kRekeyWeek = 17,
        kRekeyStartTime = 18,
        kRekeyInterval = 19,
        kRekeyPassPhrase = 20,
    };

    explicit CMultiSsidDlg(CWnd* pParent = nullptr);
    ~CMultiSsidDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void IniSnmpRequest();
    // Reads the page's objects from the device into its controls.
    void Refresh();
    // Re-reads the Multi-SSID state, priority and table for the Wireless page's refresh.
    void RefreshForWireless();
    // Nonzero while any binding of the page has a request outstanding.
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }

    afx_msg void OnSave();
    afx_msg void OnEnableMultiSsid();
    afx_msg void OnMssidIndexChange();
    afx_msg void OnListClick(NMHDR* pHeader, LRESULT* pResult);
    afx_msg void OnEnablePriority() { EnableByState(); }
    afx_msg LRESULT OnApplyState(WPARAM, LPARAM);
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnSecurityChange();

    static void OnStateGetDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnTableGetDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnTableSetDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);

    void ApplyState();
    void FillSsidList();
    void WarnApMode();
    void EnableByState();
    void EnableByIndex();
    void EnableBySecurity();
    void FillSecurityCombos();
    int GetAuthenticationIndex();
    void OnKeySizeChange();
    void SelectKeySizeFromKey();
    void FillKeyIndexCombo();
    // The hidden cipher (written with the row) follows the Cipher Type the user picks.
    void OnCipherChange();
    void OnRadiusServerMode();
    // The note that the form cannot show the security the device holds, while it cannot and the
    // person has not chosen one.
    void UpdateSecurityNote();
    // Leaves out of the write the security items whose value the person did not choose and that
    // would change what the device holds.
    void KeepReadSecurity();
    BOOL ValidateSecurity();
    // The periodic key change of WPA-Personal: the two radios, the display after a table read,
    // and the start time ("HH:MM") to and from the hour and minute combos.
    // Network Key, Confirm Key, PassPhrase, Confirm PassPhrase and Radius Secret are emptied when
    // they take the focus.
    afx_msg void OnSecretFocus();
    afx_msg void OnManualKey();
    afx_msg void OnPeriodicalKey();
    void ShowKeyChange();
    // The key-change fields, PassPhrase and Confirm PassPhrase enabled by the checked radio.
    void EnableKeyChangeFields();
    CString BuildStartTime();
    void SelectStartTime(const CString& strTime);
    // Warns (and only warns) when another WEP SSID uses the key index chosen for this one.
    void WarnKeyInUse();

    // Layout: the rows of the security groups stack without gaps as they are shown and hidden;
    // the list, the buttons and the outer frame follow, and the scroll size ends below "Save".
    void ArrangeInitialLayout();
    void StackSecurityRows();
    void FitScrollToCtrl(CWnd* pCtrl);

    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pBandGroup = nullptr;
    CSnmpCtrlBinding* m_pPriorityGroup = nullptr;
    CSnmpCtrlBinding* m_pStateGroup = nullptr;
    CSnmpCtrlBinding* m_pTableGroup = nullptr;
    CSnmpCtrlBinding* m_pRadiusGroup = nullptr;

    int m_nReadKeyIndex = -1;
    CString m_strReadKey;
    CString m_strReadPassPhrase;
    CString m_strReadRadiusSecret;
    // The Network Key took the focus (and was typed anew) since the SSID was selected.
    bool m_bKeyEdited = false;
    // The PassPhrase took the focus (and was typed anew) since it was last filled.
    bool m_bPassPhraseEdited = false;
    // The security the device holds for the selected SSID, as entries of the hidden
    // authentication, encryption and cipher combos (-1: a value their maps lack), and as text.
    int m_nReadAuthentication = -1;
    int m_nReadEncryption = -1;
    int m_nReadCipher = -1;
    CString m_strReadSecurity;
    // The person picked a Security, WPA Mode or Cipher Type since the SSID was selected.
    bool m_bSecurityChosen = false;
    // The reads that worked since the last refresh began: a write needs its groups read.
    bool m_bStateRead = false;
    bool m_bPriorityRead = false;
    bool m_bTableRead = false;
    bool m_bRadiusRead = false;
    // A failed write's error, kept on the status line while the page reads the device again.
    CString m_strWriteError;
    // An "Add" holds the save wait until the table is read again.
    bool m_bAddWaitOpen = false;
    // The switches are read again after a failed save: no AP-mode warning for that read.
    bool m_bQuietStateRead = false;
    bool m_bWarnPending[2] = {false, false};
    bool m_bChainedRefresh = false;
    // The last refresh could not start all its reads: its error stays on the status line.
    bool m_bRefreshFailed = false;
    int m_nWriteStep = 0;
    bool m_bKeyReportPending = false;
    std::vector<int> m_tableSnapshot;
    std::vector<int> m_radiusSnapshot;
    // The save's two writes still running, and the first failure among them.
    int m_nSaveWritesLeft = 0;
    CString m_strSaveError;

    // One row of a security group: its controls with the offset of each from the row's top, and
    // the row's height (from the template).
    struct LayoutRow {
        std::vector<std::pair<UINT, int>> ctrls;
        int nHeight = 0;
    };
    std::vector<LayoutRow> m_keyRows;
    std::vector<LayoutRow> m_wpaRows;
    std::vector<LayoutRow> m_radiusRows;
    int m_nRowGap = 0;         // between two rows
    int m_nGroupGap = 0;       // between two groups (and a group and the buttons)
    int m_nGroupTopPad = 0;    // a group's top to its first row
    int m_nGroupBottomPad = 0; // a group's last row to its bottom
    int m_nRadiusTopPad = 0;
    int m_nRadiusBottomPad = 0;
    int m_nListOffset = 0; // the list's top below its group's top
    int m_nListBottomPad = 0;
    int m_nOuterBottomPad = 0; // the buttons' bottom to the outer frame's bottom

    CButton m_chkEnable;
    CButton m_chkEnablePriority;
    CNotifyComboBox m_cbBand;
    CComboBox m_cbBandSelector;
    CNotifyComboBox m_cbIndex;
    CEdit m_edSsid;
    CNotifyComboBox m_cbSecurity;
    CButton m_chkVisibility;
    CNotifyComboBox m_cbWmm;
    CNotifyComboBox m_cbPriority;
    CNotifyComboBox m_cbKeySize;
    CNotifyComboBox m_cbKeyIndex;
    CNotifyComboBox m_cbKeyType;
    CEdit m_edKey;
    CEdit m_edConfirmKey;
    CNotifyComboBox m_cbWpaMode;
    CNotifyComboBox m_cbCipher;
    CEdit m_edGroupKey;
    CEdit m_edPassPhrase;
    CEdit m_edConfirmPassPhrase;
    CEdit m_edKeyUpdate;
    CNotifyIPAddressCtrl m_ipRadiusServer;
    CEdit m_edRadiusPort;
    CEdit m_edRadiusSecret;
    CNotifyListCtrl m_lstSsids;
    CStatic m_stSecurityNote;
    COwnerDrawButton m_btnSave;
    // Hidden holders.
    CNotifyComboBox m_cbState;
    CNotifyListCtrl m_lstTable;
    CNotifyListCtrl m_lstRadius;
    CNotifyListCtrl m_lstUnused;
    CStatic m_stIfIndex;
    CStatic m_stMssidIndex;
    CNotifyComboBox m_cbIndividualState;
    CNotifyComboBox m_cbAuthentication;
    CNotifyComboBox m_cbEncryption;
    CNotifyComboBox m_cbWepKeyIndex;
    CEdit m_edVlanTag;
    CNotifyComboBox m_cbCipherType;
    CEdit m_edHiddenPassPhrase;
    CNotifyComboBox m_cbRekeyControl;
    CNotifyComboBox m_cbRekeyWeek;
    CEdit m_edRekeyStart;
    CEdit m_edRekeyInterval;
    CEdit m_edRekeyPassPhrase;
    CStatic m_stRadiusIndex;
    CStatic m_stRadiusMssidIndex;
    CEdit m_edHiddenRadiusServer;
    CEdit m_edHiddenRadiusPort;
    CEdit m_edHiddenRadiusSecret;
    CEdit m_edHiddenKeyUpdate;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    bool IsEnabledState() const { return m_chkEnable.GetCheck() == BST_CHECKED; }
    // Ends a save's write; the last one reports the save's result and ends the wait.
    void EndSaveWrite(const SnmpResult* pResult);
    static void OnSaveWriteDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    void MarkFrom(int nFirst, int nAccess);
    // Items 2 on of both tables written again, the keys and the generated pass phrase excepted.
    void RestoreAccess();
    // A write that failed: its error shown and kept, the write steps dropped, the device read
    // again (the wait of an "Add" ends with that read).
    // bSwitches: the page-wide switches were written (and are read again too).
    void FailWrite(const CString& strError, bool bSwitches = false);
    void ReadAgain(bool bSwitches);
    // Reads the switches (when asked), the RADIUS table and the table; throws as the reads do.
    void ReadGroups(bool bSwitches);
    void EndAddWait();
    // False, with the reason shown, when a write would send values the page could not read.
    bool CheckRead(bool bRead);
};

// The module-wide Multi-SSID page: built when the module loads, its window made with the view's.
extern CMultiSsidDlg g_dlgMultiSsid;
