// CWirelessDlg: the "Wireless" page (template 142), a module-wide object built when the module
// loads; its window is created first of all pages, and its client rectangle becomes the view's
// page rectangle that every other page sizes itself from.
//
// The page is a thin frame around its radio sub-pages (CWirelessSettingsDlg shown, the second
// radio's CWirelessSettings2Dlg and the holder CRemoteMacDlg hidden) and some forty SNMP groups
// that carry the radio and security objects. A refresh reads them all into the sub-pages; a save
// checks the sub-pages' input and writes the groups in a fixed order inside the save-and-wait
// protocol.
//
// Other pages use the AP-mode services: RefreshApMode reads the device's AP mode and auto-channel
// flag into the sub-page (combo 20000, check 1928) and the band into combo 1449, synchronously,
// so the values are in the controls when it returns; the AP mode is then read from
// GetSettingsDlg().GetApModeText() (or the frame's AP-mode text).
//
// NOTE: the AP-mode combo is filled from the dot11ApMode map and later trimmed to the modes the
// device offers; whenever a group tied to it is read, the entry naming the device's mode is
// selected by its text (ApModeBinding), never by its position in the map.
#pragma once

#include <memory>

#include "platform/controls.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/notify_controls.h"
#include "ui/owner_draw_button.h"
#include "ui/scroll_dlg.h"

class CMainView;
class CWirelessSettingsDlg;
class CWirelessSettings2Dlg;
class CRemoteMacDlg;

class CWirelessDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 142;
    static constexpr UINT kBandComboId = 1449;
    static constexpr UINT kBandSelectorId = 1378;
    static constexpr UINT kGroupBoxId = 1857;
    static constexpr UINT kSaveId = 1190;
    static constexpr UINT kApModeStatusId = 1046;
    static constexpr UINT kApModeCheckId = 1048;
    static constexpr UINT kVlanStatusId = 1400;
    static constexpr UINT kApArrayStatusId = 1401;
    static constexpr UINT kShortGiId = 1402;
    static constexpr UINT kQosStatusId = 1469;
    static constexpr UINT kWifiModeId = 1775;
    static constexpr UINT kDataRateId = 1051;
    // The AP modes the device offers, as the decimal text of a bit set.
    static constexpr char kApModesCapability[] = "125";
    static constexpr char kDefaultKeyMismatch[] =
        "The Network Key and Confirm Key are not matched.";

    explicit CWirelessDlg(CWnd* pParent = nullptr);
    ~CWirelessDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The view, stored right after the page's window is created.
    void SetMainView(CMainView* pView) { m_pMainView = pView; }

    // ---- AP-mode services ---------------------------------------------------------------------
    // Gives the main radio group its list and ties it to the sub-pages (layout flag: 0, one
    // radio); the Information page calls it once while it builds its groups.
    void SetRadioMibTable(BOOL bLayout);
    // Reads each radio's AP mode and auto-channel flag into the sub-page and the band into the
    // band combo; the band text follows. Failures go to the status line.
    void RefreshApMode();
    // The full list: "Access Point", "WDS with AP", "WDS", the repeater entry, "Wireless Client".
    void ResetApModeCombo(CComboBox* pCombo);
    // Trims the combo to the modes of the capability text and keeps its text when it can.
    void FillApModeCombo(CComboBox* pCombo, CString strCapability);
    // Nonzero while any of the page's groups, or a survey trigger, has a request outstanding.
    BOOL IsBusy() const;
    // The repeater entry of the AP-mode combos for the radio layout.
    CString RepeaterText() const { return m_bRadioLayout ? "Universal Repeater" : "AP Repeater"; }
    // Selects in the combo the entry naming the mode (a dot11ApMode map text); when the combo
    // does not offer it, clears the selection and hands the frame the map text. Then the mode's
    // rules for the rows the read filled (auto channel, SSID visibility) apply again. The read of
    // a group tied to the combo ends here.
    void SelectApMode(CComboBox* pCombo, const CString& strModeText);

    CWirelessSettingsDlg& GetSettingsDlg();
    CWirelessSettings2Dlg& GetSettings2Dlg();
    CRemoteMacDlg& GetRemoteMacDlg() { return *m_pRemoteMacDlg; }

    // ---- set-up --------------------------------------------------------------------------------
    void IniSnmpRequest();
    void OnBandSelectorChange();
    void OnBandChange();
    // FALSE when a read failed (its text is in the status line).
    BOOL UpdateHtFlag();
    void ClearZeroIpFields();

    // ---- refresh and save ----------------------------------------------------------------------
    void Refresh();
    afx_msg void OnSave();
    void CopyGroupsToForm();
    void PrepareCipher();
    void CopyKeyText(int nToForm);
    void PrepareMacCloneItems();
    void SplitTimeText();
    void JoinTimeText();
    BOOL HasEnterpriseSsid();
    void SyncWepKeyType();
    // Compares the texts of two edits; when they differ shows the message and focuses the second.
    BOOL CheckKeyMatch(CWnd* pFirst, CWnd* pSecond, LPCTSTR pszMessage = kDefaultKeyMismatch);
    static void OnRemoteMacListDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    // The save's checks of the security section; chooses the security items the save writes.
    BOOL CheckSecurity();
    BOOL CheckWepKeys();
    // Settles dot11PassPhrase just before the security group is written.
    void SettlePassPhrase();
    // The save's SSID and remote AP MAC checks; switches the written remote AP MAC items.
    BOOL CheckSsidAndMacs();
    // The warning when the WEP key about to change is used by another SSID.
    void WarnSharedKeyInUse();
    // The periodical key change's interval of an access point, checked before anything is
    // written; FALSE after its refusal.
    BOOL CheckRekeyInterval(const CString& strMode);
    // The save's writes in their order; FALSE when one failed, its text in strFailure.
    BOOL WriteGroups(const CString& strMode, CString& strFailure);

    // ---- surveys -------------------------------------------------------------------------------
    // Makes the device survey its neighbours, then walks the result into the survey list; the
    // window stays disabled until the walk has ended or the trigger failed. Radio 0 only.
    void StartSiteSurvey(int nRadio);
    // Walks the survey table of the current AP mode into list 1881; FALSE when it did not start.
    BOOL WalkSiteSurvey(int nRadio);
    static void OnSurveyTriggerDone(const SnmpResult* pResult, CSnmpVarList* pList, void* pPage);
    static void OnSurveyListDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnCloneRefreshDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnCloneSurveyDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);

    // ---- state ---------------------------------------------------------------------------------
    CPageBindings m_bindings;
    CMainView* m_pMainView = nullptr;
    BOOL m_bRadioLayout = FALSE;
    CString m_strBandText;
    CString m_strApModesCapability = kApModesCapability;
    BOOL m_bHtMode = FALSE;
    // The device's AP mode (its map text) while the sub-page's AP-mode combo does not offer it;
    // empty while it does. The combo then has no selection, the page arranges itself for this
    // mode and the save leaves the device's mode as it is.
    CString m_strUnofferedApMode;
    int m_nKeyReport = 0;
    CString m_strReadWepKey[4];
    CString m_strReadPassPhrase;
    CString m_strReadRadiusSecret;
    CString m_strReadSecondaryRadiusSecret;
    CString m_strReadAccountingSecret;
    CString m_strReadSecondaryAccountingSecret;
    // Set when the user typed into the shown pass phrase since it was last filled.
    bool m_bPassPhraseEdited = false;
    // Set by a refresh that read every group the save writes from; a save after a refresh that
    // failed (or before any) would write fields nobody read, so it is refused.
    bool m_bReadComplete = false;
    // Set when the last walk of the remote AP list (it ends after the refresh) failed.
    bool m_bRemoteMacsFailed = false;

    CSnmpCtrlBinding* m_pMssidListGroup = nullptr;
    CSnmpCtrlBinding* m_pShortGiGroup = nullptr;
    CSnmpCtrlBinding* m_pApArrayGroup = nullptr;
    CSnmpCtrlBinding* m_pQosGroup = nullptr;
    CSnmpCtrlBinding* m_pVlanGroup = nullptr;
    CSnmpCtrlBinding* m_pManagementGroup = nullptr;
    CSnmpCtrlBinding* m_pCountryGroup = nullptr;
    CSnmpCtrlBinding* m_pApplicationGroup = nullptr;
    CSnmpCtrlBinding* m_pChannelListsGroup = nullptr;
    CSnmpCtrlBinding* m_pWirelessModeGroup = nullptr;
    CSnmpCtrlBinding* m_pApModeCheckGroup = nullptr;
    CSnmpCtrlBinding* m_pApModeStatusGroup = nullptr;
    CSnmpCtrlBinding* m_pBandGroup = nullptr;
    CSnmpCtrlBinding* m_pRadiusKeyUpdateGroup = nullptr;
    CSnmpCtrlBinding* m_pMacCloneGroup = nullptr;
    CSnmpCtrlBinding* m_pMainRadioGroup = nullptr;
    CSnmpCtrlBinding* m_pApModeGroup = nullptr;
    CSnmpCtrlBinding* m_pRemoteMacGroup = nullptr;
    CSnmpCtrlBinding* m_pSecurityGroup = nullptr;
    CSnmpCtrlBinding* m_pAutoRekeyGroup = nullptr;
    CSnmpCtrlBinding* m_pWepKeyGroup = nullptr;
    CSnmpCtrlBinding* m_pPrimaryAccountingGroup = nullptr;
    CSnmpCtrlBinding* m_pMssidEncryptionGroup = nullptr;
    CSnmpCtrlBinding* m_pMssidAuthGroup = nullptr;
    CSnmpCtrlBinding* m_pSecondaryRadiusGroup = nullptr;
    CSnmpCtrlBinding* m_pSecondaryAccountingGroup = nullptr;
    CSnmpCtrlBinding* m_pRootApMacGroup = nullptr;
    CSnmpCtrlBinding* m_pChannelWidthGroup = nullptr;
    CSnmpCtrlBinding* m_pWepKeyTypeGroup = nullptr;
    CSnmpCtrlBinding* m_pRemoteMac2Group = nullptr;
    CSnmpCtrlBinding* m_pRemoteMacListGroup = nullptr;
    // The MAC-clone scan trigger, built with the surveys.
    CSnmpCtrlBinding* m_pCloneRefreshGroup = nullptr;
    CSnmpNumberedListBinding* m_pCloneSurveyGroup = nullptr;
    CSnmpNumberedListBinding* m_pApSurveyGroup = nullptr;
    CSnmpNumberedListBinding* m_pWdsSurveyGroup = nullptr;
    // The last survey trigger's session, kept until its completion has run.
    std::unique_ptr<CSnmpSession> m_pSurveySession;
    // The data-rate read of UpdateHtFlag: one group, made on first use.
    CSnmpCtrlBinding* m_pDataRateGroup = nullptr;

    CNotifyComboBox m_cbBand;
    CComboBox m_cbBandSelector;
    CButton m_wndGroupBox;
    COwnerDrawButton m_btnSave;
    CEdit m_edApModeStatus;
    CEdit m_edApModeCheck;
    CComboBox m_cbVlanStatus;
    CComboBox m_cbApArrayStatus;
    CComboBox m_cbShortGi;
    CComboBox m_cbQosStatus;
    CComboBox m_cbWifiMode;
    CEdit m_edDataRate;

protected:
    afx_msg void OnDestroy();
    afx_msg void OnBandSelectorSelChange();
    DECLARE_MESSAGE_MAP()

private:
    // The survey groups; their set-up lives with the surveys.
    void CreateWdsSurveyGroup();
    void CreateCloneSurveyGroups();
    void CreateApSurveyGroups();
    // Forgets the survey groups and ends the trigger session while the window goes.
    void DestroySurveys();
    // A survey trigger is still out.
    bool SurveyTriggerOut() const;
    // The end of a site survey: the Scan buttons (while the AP mode is unchanged), Save and the
    // main window come back; after a walk the shown pass phrase is filled in again.
    void EndSiteSurvey(bool bAfterWalk);
    void BuildGroups();

    std::unique_ptr<CRemoteMacDlg> m_pRemoteMacDlg;
};

extern CWirelessDlg g_dlgWireless;
