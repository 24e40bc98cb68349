/*
 * Runs the Multi-SSID page through five SNMP groups (band, priority switch, state, the per-SSID
 * table and its RADIUS rows) that fill bound controls and list views. The visible form is rebuilt
 * from the selected table row. A refresh reads the band and AP mode, rebuilds the cipher choices,
 * then reads the groups. The table's read callback ends the wait, reports, and posts a message so
 * ApplyState runs later. A save writes state and priority, counting both answers. A failed write
 * restores item access and reads again, and flags such as m_bChainedRefresh and m_strWriteError
 * decide what the status line shows.
 */
#include "pages/wireless/multi_ssid_dlg.h"

#include <iterator>

#include "common/exception.h"
#include "common/status_text.h"
#include "common/validators.h"
#include "pages/admin/system_info_dlg.h"
#include "pages/page_support.h"
#include "pages/wireless/wireless_dlg.h"
#include "pages/wireless/wireless_settings_dlg.h"
#include "platform/msgbox.h"
#include "platform/text_dump.h"
#include "plugin/plugin_app.h"
#include "snmp/mib_value_maps.h"
#include "ui/page_view.h"

CMultiSsidDlg g_dlgMultiSsid;

namespace {

#define MSSID "1.3.6.1.4.1.171.10.37.44.3.3.3.1."
#define MSSID_RADIUS "1.3.6.1.4.1.171.10.37.44.3.3.4.1."

constexpr int kRW = SNMP_ACCESS_READWRITE;
constexpr int kRO = SNMP_ACCESS_READONLY;
// Marks a row's index items. RestoreAccess puts items 0 and 1 of both row tables back to this
// value.
constexpr int kKey = SNMP_ACCESS_NOTACCESS;

// Columns: OID as stored, name, syntax, access, value map.
const SnmpVarItem kBandTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.34.1", "dot11Band", SNMP_SYNTAX_INTEGER, kRW,
     &Dot11BandMap},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.22.1", "dot11NetworkAccessProtection",
     SNMP_SYNTAX_INTEGER, kRW, &Dot11NetworkAccessProtectionMap},
    {nullptr},
};
// The state table repeats this priority item. Refresh and RefreshForWireless mark that copy
// invalid, so the priority is read only through its own group.
const SnmpVarItem kPriorityTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.3.1.1.2.1", "dot11MssidPriorityState", SNMP_SYNTAX_INTEGER, kRW,
     &Dot11MssidPriorityStateMap},
    {nullptr},
};
const SnmpVarItem kStateTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.3.1.1.1.1", "dot11MssidState", SNMP_SYNTAX_INTEGER, kRW,
     &Dot11MssidStateMap2},
    {"1.3.6.1.4.1.171.10.37.44.3.3.1.1.2.1", "dot11MssidPriorityState", SNMP_SYNTAX_INTEGER, kRW,
     &Dot11MssidPriorityStateMap},
    {nullptr},
};
// The order of the items, not their OID numbers, is what binds them: item i goes to tableCtrls[i]
// in IniSnmpRequest. Inserting an item here shifts every control after it. Items 0 and 1 are the
// row's index columns and have no OID suffix of their own.
const SnmpVarItem kTableTable[] = {
    {"", "ifIndex", SNMP_SYNTAX_INTEGER, kKey},
    {MSSID "1", "dot11MssidIndex", SNMP_SYNTAX_INTEGER, kKey},
    {MSSID "2", "dot11MssIndividualState", SNMP_SYNTAX_INTEGER, kRW, &Dot11MssIndividualStateMap},
    {MSSID "3", "dot11MssidSsid", SNMP_SYNTAX_DISPLAYSTR, kRW},
    {MSSID "5", "dot11MssidAuthentication", SNMP_SYNTAX_INTEGER, kRW, &Dot11MssidAuthenticationMap},
    {MSSID "6", "dot11MssidEncryption", SNMP_SYNTAX_INTEGER, kRW, &Dot11MssidEncryptionMap},
    {MSSID "7", "dot11MssidWepKeyIndex", SNMP_SYNTAX_INTEGER, kRW, &Dot11MssidWepKeyIndexMap},
    {MSSID "8", "dot11MssidWepKey", SNMP_SYNTAX_DISPLAYSTR, kRW},
    {MSSID "9", "dot11MssidVlanTagID", SNMP_SYNTAX_INTEGER, kRW},
    {MSSID "10", "dot11MssidCipherType", SNMP_SYNTAX_INTEGER, kRW, &Dot11MssidCipherTypeMap},
    {MSSID "11", "dot11MssidPassPhrase", SNMP_SYNTAX_DISPLAYSTR, kRW},
    {MSSID "12", "dot11MssidKeyType", SNMP_SYNTAX_INTEGER, kRW, &Dot11MssidKeyTypeMap},
    {MSSID "4", "dot11MssidSuppress", SNMP_SYNTAX_INTEGER, kRW, &Dot11MssidSuppressMap},
    {MSSID "15", "dot11MssidGroupKeyUpdateInterval", SNMP_SYNTAX_INTEGER, kRW},
    {MSSID "14", "dot11MssidWmm", SNMP_SYNTAX_INTEGER, kRW, &Dot11MssidWmmMap},
    {MSSID "16", "dot11MssidPriority", SNMP_SYNTAX_INTEGER, kRW, &Dot11MssidPriorityMap},
    {MSSID "17", "dot11MssidAutoRekeyControl", SNMP_SYNTAX_INTEGER, kRW,
     &Dot11MssidAutoRekeyControlMap},
    {MSSID "18", "dot11MssidAutoRekeyStartWeek", SNMP_SYNTAX_INTEGER, kRW,
     &Dot11MssidAutoRekeyStartWeekMap},
    {MSSID "19", "dot11MssidAutoRekeyStartTime", SNMP_SYNTAX_OCTETSTR, kRW},
    {MSSID "20", "dot11MssidAutoRekeyTimeInterval", SNMP_SYNTAX_INTEGER, kRW},
    {MSSID "21", "dot11MssidAutoRekeyPassPhrase", SNMP_SYNTAX_OCTETSTR, kRO},
    {nullptr},
};
// The six items bind in order to radiusCtrls. Items 2 to 5 are the columns that OnMssidIndexChange
// reads from m_lstRadius as server, port, secret and key update.
const SnmpVarItem kRadiusTable[] = {
    {"", "dot11MssidRADIUSIndex", SNMP_SYNTAX_INTEGER, kKey},
    {MSSID_RADIUS "1", "dot11MssidIndex", SNMP_SYNTAX_INTEGER, kKey},
    {MSSID_RADIUS "2", "dot11MssidRADIUSServer", SNMP_SYNTAX_IPADDRESS, kRW},
    {MSSID_RADIUS "3", "dot11MssidRADIUSPort", SNMP_SYNTAX_INTEGER, kRW},
    {MSSID_RADIUS "4", "dot11MssidRADIUSSecret", SNMP_SYNTAX_DISPLAYSTR, kRW},
    {MSSID_RADIUS "6", "dot11MssidRadiusKeyUpdateInterval", SNMP_SYNTAX_INTEGER, kRW},
    {nullptr},
};
#undef MSSID
#undef MSSID_RADIUS

const SnmpGroupSpec kBandGroup = {kBandTable, MVT_SV, 0, CSnmpBinding::MODE_ASYNC, 1000};
// The priority and state groups share one read callback, which tells them apart by comparing the
// binding pointer.
const SnmpGroupSpec kPriorityGroup = {
    kPriorityTable, MVT_SV, 0, CSnmpBinding::MODE_ASYNC, 1000, &CMultiSsidDlg::OnStateGetDone};
const SnmpGroupSpec kStateGroup = {
    kStateTable, MVT_SV, 0, CSnmpBinding::MODE_ASYNC, 1000, &CMultiSsidDlg::OnStateGetDone};
// Only the table spec names a set-done callback. OnSave attaches OnSaveWriteDone to the state and
// priority groups at run time.
const SnmpGroupSpec kTableGroup = {kTableTable,
                                   MVT_UMV,
                                   2,
                                   CSnmpBinding::MODE_ASYNC,
                                   5000,
                                   &CMultiSsidDlg::OnTableGetDone,
                                   &CMultiSsidDlg::OnTableSetDone};
// The RADIUS spec has no callbacks, so only ReadGroups sets m_bRadiusRead, right after its Refresh
// call returns.
const SnmpGroupSpec kRadiusGroup = {kRadiusTable, MVT_UMV, 2, CSnmpBinding::MODE_SYNC, 5000};

CString TextOf(const CWnd& wnd) {
    return WindowTextOf(wnd);
}

} // namespace

// Focus on any of the five key, pass-phrase or secret edits goes to OnSecretFocus.
// kApplyStateMessage carries the posted call to ApplyState.
BEGIN_MESSAGE_MAP(CMultiSsidDlg, CScrollDlg)
ON_BN_CLICKED(CMultiSsidDlg::kSaveId, OnSave)
ON_BN_CLICKED(CMultiSsidDlg::kEnableId, OnEnableMultiSsid)
ON_BN_CLICKED(CMultiSsidDlg::kEnablePriorityId, OnEnablePriority)
ON_BN_CLICKED(CMultiSsidDlg::kAddId, OnAdd)
ON_BN_CLICKED(CMultiSsidDlg::kDeleteId, OnDelete)
ON_BN_CLICKED(CMultiSsidDlg::kManualId, OnManualKey)
ON_EN_SETFOCUS(CMultiSsidDlg::kKeyId, OnSecretFocus)
ON_EN_SETFOCUS(CMultiSsidDlg::kConfirmKeyId, OnSecretFocus)
ON_EN_SETFOCUS(CMultiSsidDlg::kPassPhraseId, OnSecretFocus)
ON_EN_SETFOCUS(CMultiSsidDlg::kConfirmPassPhraseId, OnSecretFocus)
ON_EN_SETFOCUS(CMultiSsidDlg::kRadiusSecretId, OnSecretFocus)
ON_BN_CLICKED(CMultiSsidDlg::kPeriodicalId, OnPeriodicalKey)
ON_MESSAGE(CMultiSsidDlg::kApplyStateMessage, OnApplyState)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CMultiSsidDlg::CMultiSsidDlg(CWnd* pParent) : CScrollDlg(pParent) {}

// Destroys a window that still exists, so that OnDestroy runs and releases the bindings.
CMultiSsidDlg::~CMultiSsidDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

// Most controls with literal ids hold the table and RADIUS values that IniSnmpRequest binds. The
// form copies values between them and the named fields.
void CMultiSsidDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kEnableId, m_chkEnable);
    DDX_Control(pDX, kEnablePriorityId, m_chkEnablePriority);
    DDX_Control(pDX, kBandId, m_cbBand);
    DDX_Control(pDX, kBandSelectorId, m_cbBandSelector);
    DDX_Control(pDX, kIndexId, m_cbIndex);
    DDX_Control(pDX, kSsidId, m_edSsid);
    DDX_Control(pDX, kSecurityId, m_cbSecurity);
    DDX_Control(pDX, kVisibilityId, m_chkVisibility);
    DDX_Control(pDX, kWmmId, m_cbWmm);
    DDX_Control(pDX, kPriorityId, m_cbPriority);
    DDX_Control(pDX, kKeySizeId, m_cbKeySize);
    DDX_Control(pDX, kKeyIndexId, m_cbKeyIndex);
    DDX_Control(pDX, kKeyTypeId, m_cbKeyType);
    DDX_Control(pDX, kKeyId, m_edKey);
    DDX_Control(pDX, kConfirmKeyId, m_edConfirmKey);
    DDX_Control(pDX, kWpaModeId, m_cbWpaMode);
    DDX_Control(pDX, kCipherId, m_cbCipher);
    DDX_Control(pDX, kGroupKeyId, m_edGroupKey);
    DDX_Control(pDX, kPassPhraseId, m_edPassPhrase);
    DDX_Control(pDX, kConfirmPassPhraseId, m_edConfirmPassPhrase);
    DDX_Control(pDX, kKeyUpdateId, m_edKeyUpdate);
    DDX_Control(pDX, kRadiusServerId, m_ipRadiusServer);
    DDX_Control(pDX, kRadiusPortId, m_edRadiusPort);
    DDX_Control(pDX, kRadiusSecretId, m_edRadiusSecret);
    DDX_Control(pDX, kListId, m_lstSsids);
    DDX_Control(pDX, kSecurityNoteId, m_stSecurityNote);
    DDX_Control(pDX, kStateId, m_cbState);
    DDX_Control(pDX, 2164, m_lstTable);
    DDX_Control(pDX, 2167, m_lstRadius);
    DDX_Control(pDX, 2170, m_lstUnused);
    DDX_Control(pDX, 2318, m_stIfIndex);
    DDX_Control(pDX, 2320, m_stMssidIndex);
    DDX_Control(pDX, 1843, m_cbIndividualState);
    DDX_Control(pDX, 2334, m_cbAuthentication);
    DDX_Control(pDX, 2161, m_cbEncryption);
    DDX_Control(pDX, 1809, m_cbWepKeyIndex);
    DDX_Control(pDX, 2158, m_edVlanTag);
    DDX_Control(pDX, 1719, m_cbCipherType);
    DDX_Control(pDX, 1490, m_edHiddenPassPhrase);
    DDX_Control(pDX, 2055, m_cbRekeyControl);
    DDX_Control(pDX, 1060, m_cbRekeyWeek);
    DDX_Control(pDX, 1488, m_edRekeyStart);
    DDX_Control(pDX, kTimeIntervalId, m_edRekeyInterval);
    DDX_Control(pDX, 1492, m_edRekeyPassPhrase);
    DDX_Control(pDX, 2950, m_stRadiusIndex);
    DDX_Control(pDX, 2954, m_stRadiusMssidIndex);
    DDX_Control(pDX, 1127, m_edHiddenRadiusServer);
    DDX_Control(pDX, 1133, m_edHiddenRadiusPort);
    DDX_Control(pDX, 1130, m_edHiddenRadiusSecret);
    DDX_Control(pDX, 1149, m_edHiddenKeyUpdate);
}

BOOL CMultiSsidDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    if (g_pPageView) {
        CRect rcClient;
        GetClientRect(&rcClient);
        SetScrollSize(g_pPageView->m_rcPage.Width(), rcClient.Height());
    }
    // Subclasses the Save button to the m_btnSave control.
    m_btnSave.SubclassDlgItem(kSaveId, this);
    ArrangeInitialLayout();

    m_cbWpaMode.ResetContent();
    for (LPCTSTR psz : {"Auto (WPA or WPA2)", "WPA2 Only", "WPA Only"})
        m_cbWpaMode.AddString(psz);
    m_cbWpaMode.SetCurSel(0);
    // Length limits in characters: SSID 32, group key 7, pass phrase and its confirmation 63,
    // RADIUS secret 64, RADIUS port 5.
    m_edSsid.SetLimitText(32);
    m_edGroupKey.SetLimitText(7);
    m_edPassPhrase.SetLimitText(63);
    m_edConfirmPassPhrase.SetLimitText(63);
    m_edRadiusSecret.SetLimitText(64);
    m_edRadiusPort.SetLimitText(5);
    // The hour combo holds "00" to "23" and the minute combo "00" to "59", so an entry's index
    // equals its number: "07" sits at index 7.
    for (int h = 0; h < 24; ++h) {
        CString strHour;
        strHour.Format("%02d", h);
        static_cast<CComboBox*>(GetDlgItem(1076))->AddString(strHour);
    }
    for (int m = 0; m < 60; ++m) {
        CString strMinute;
        strMinute.Format("%02d", m);
        static_cast<CComboBox*>(GetDlgItem(1078))->AddString(strMinute);
    }
    // These are the choices before any read. ApplyState later moves the band selector to 1 and
    // swaps the radio checks.
    m_cbBandSelector.SetCurSel(0);
    CheckDlgButton(2111, BST_CHECKED);
    m_cbIndex.SetCurSel(0);

    // Every field and holder of a key, pass phrase or RADIUS secret is a secret.
    for (CWnd* pSecret : std::initializer_list<CWnd*>{
             &m_edKey, &m_edConfirmKey, &m_edPassPhrase, &m_edConfirmPassPhrase, &m_edRadiusSecret,
             &m_edHiddenPassPhrase, &m_edRekeyPassPhrase, &m_edHiddenRadiusSecret, &m_lstTable,
             &m_lstRadius})
        platform::MarkSecret(pSecret);

    // FillSsidList fills these columns with the SSID's label, its name, the band text and the
    // shown security.
    m_lstSsids.InsertColumn(0, "Index", LVCFMT_LEFT, 80);
    m_lstSsids.InsertColumn(1, "SSID", LVCFMT_CENTER, 200);
    m_lstSsids.InsertColumn(2, "Band", LVCFMT_CENTER, 50);
    m_lstSsids.InsertColumn(3, "Encryption", LVCFMT_CENTER, 100);
    m_lstSsids.SetExtendedStyle(LVS_EX_ONECLICKACTIVATE | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    IniSnmpRequest();
    // The notifying controls keep their notifications to themselves: the page reacts through
    // their callbacks (the bindings hold the primary slots of the tied ones).
    m_lstSsids.SetCallback(
        [](NMHDR* pHeader, LRESULT* pResult, void* p) {
            // Clicking the SSID list selects that SSID in the index combo and rebuilds the form.
            static_cast<CMultiSsidDlg*>(p)->OnListClick(pHeader, pResult);
        },
        this, TRUE);
    // A new index rebuilds the whole form from that row of the table, RADIUS and m_lstUnused
    // lists.
    m_cbIndex.SetCallback(
        [](UINT, void* p) { static_cast<CMultiSsidDlg*>(p)->OnMssidIndexChange(); }, this, FALSE);
    // A security the person picks is written even where the device held another one.
    for (CNotifyComboBox* pCombo : {&m_cbSecurity, &m_cbWpaMode})
        pCombo->SetCallback(
            [](UINT, void* p) {
                auto* self = static_cast<CMultiSsidDlg*>(p);
                self->m_bSecurityChosen = true;
                self->OnSecurityChange();
            },
            this, FALSE);
    // Either a key size or a key type change re-runs the key-size handling.
    for (CNotifyComboBox* pCombo : {&m_cbKeySize, &m_cbKeyType})
        pCombo->SetCallback(
            [](UINT, void* p) { static_cast<CMultiSsidDlg*>(p)->OnKeySizeChange(); }, this, FALSE);
    // Picking a cipher also counts as a chosen security, and it refreshes the security note.
    m_cbCipher.SetCallback(
        [](UINT, void* p) {
            auto* self = static_cast<CMultiSsidDlg*>(p);
            self->m_bSecurityChosen = true;
            self->OnCipherChange();
            self->UpdateSecurityNote();
        },
        this, FALSE);
    m_cbKeyIndex.SetCallback(
        [](UINT, void* p) {
            auto* self = static_cast<CMultiSsidDlg*>(p);
            // The hidden key index follows; a new index needs its key typed anew.
            self->m_cbWepKeyIndex.SetCurSel(self->m_cbKeyIndex.GetCurSel());
            self->m_edKey.SetWindowText("");
            self->m_edConfirmKey.SetWindowText("");
        },
        this, FALSE);
    return TRUE;
}

// Creates the five groups and binds controls by item index. A throw part way leaves the later
// pointers null. Refresh, RefreshForWireless and ReadAgain test only m_pTableGroup, which is
// created after the band, priority and state groups.
void CMultiSsidDlg::IniSnmpRequest() {
    try {
        m_pBandGroup = m_bindings.Create(this, kBandGroup);
        m_pBandGroup->AssociateCtrl(0, &m_cbBand);
        m_pPriorityGroup = m_bindings.Create(this, kPriorityGroup);
        m_pPriorityGroup->AssociateCtrl(0, &m_chkEnablePriority);
        m_pStateGroup = m_bindings.Create(this, kStateGroup);
        m_pStateGroup->AssociateCtrl(0, &m_cbState);
        m_pTableGroup = m_bindings.Create(this, kTableGroup);
        CWnd* const tableCtrls[] = {&m_stIfIndex,
                                    &m_stMssidIndex,
                                    &m_cbIndividualState,
                                    &m_edSsid,
                                    &m_cbAuthentication,
                                    &m_cbEncryption,
                                    &m_cbWepKeyIndex,
                                    &m_edKey,
                                    &m_edVlanTag,
                                    &m_cbCipherType,
                                    &m_edHiddenPassPhrase,
                                    &m_cbKeyType,
                                    &m_chkVisibility,
                                    &m_edGroupKey,
                                    &m_cbWmm,
                                    &m_cbPriority,
                                    &m_cbRekeyControl,
                                    &m_cbRekeyWeek,
                                    &m_edRekeyStart,
                                    &m_edRekeyInterval,
                                    &m_edRekeyPassPhrase};
        // The 21 controls match the 21 items of kTableTable one for one.
        for (int i = 0; i < static_cast<int>(std::size(tableCtrls)); ++i)
            m_pTableGroup->AssociateCtrl(i, tableCtrls[i]);
        m_pTableGroup->AttachListCtrl(&m_lstTable, false);
        m_pRadiusGroup = m_bindings.Create(this, kRadiusGroup);
        CWnd* const radiusCtrls[] = {&m_stRadiusIndex,        &m_stRadiusMssidIndex,
                                     &m_edHiddenRadiusServer, &m_edHiddenRadiusPort,
                                     &m_edHiddenRadiusSecret, &m_edHiddenKeyUpdate};
        for (int i = 0; i < static_cast<int>(std::size(radiusCtrls)); ++i)
            m_pRadiusGroup->AssociateCtrl(i, radiusCtrls[i]);
        m_pRadiusGroup->AttachListCtrl(&m_lstRadius, false);
        for (CSnmpBinding* pGroup :
             {m_pBandGroup, m_pPriorityGroup, m_pStateGroup, m_pTableGroup, m_pRadiusGroup}) {
            // The static callbacks cast this pointer back to the page.
            pGroup->m_pGetDoneData = this;
            pGroup->m_pSetDoneData = this;
        }
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

void CMultiSsidDlg::Refresh() {
    CSystemInfoDlg* pWait = SaveWaitPage();
    if (pWait)
        pWait->ShowRefreshWait();
    // The priority combo stays off until EnableByIndex turns it on for a checked priority switch.
    m_cbPriority.EnableWindow(FALSE);
    m_strWriteError.Empty();
    m_bQuietStateRead = false;
    // Clearing the read flags makes CheckRead refuse a save until the state and priority read
    // callbacks report success again.
    m_bStateRead = m_bPriorityRead = m_bTableRead = m_bRadiusRead = false;
    CString strError;
    try {
        // The groups were not created, so the refresh only closes the wait.
        if (!m_pTableGroup) {
            if (pWait)
                pWait->EndRefreshWait();
            return;
        }
        // The state group reads only its state item. The priority comes through the priority
        // group.
        m_pStateGroup->m_session.m_varList.SetAccess(0, kRW);
        m_pStateGroup->m_session.m_varList.SetAccess(1, SNMP_ACCESS_INVALID);
        m_pPriorityGroup->m_session.m_varList.SetAccess(0, kRW);
        // The band is read first because FillSsidList copies its combo text into every SSID row.
        m_pBandGroup->Refresh();
        g_dlgWireless.RefreshApMode();
        m_cbCipher.ResetContent();
        // Under "WDS with AP" the list is Auto and AES only, with AES (index 1) preselected. In
        // other modes TKIP is added and Auto is chosen.
        const bool bWdsWithAp = g_dlgWireless.GetSettingsDlg().GetApModeText() == "WDS with AP";
        m_cbCipher.AddString("Auto");
        m_cbCipher.AddString("AES");
        if (!bWdsWithAp)
            m_cbCipher.AddString("TKIP");
        m_cbCipher.SetCurSel(bWdsWithAp ? 1 : 0);
        // WarnApMode later reads the wait page's kMssidWdsSupportId text.
        if (pWait)
            pWait->SetMssidWdsSupport();
        // With true, the state and priority groups are read as well, then RADIUS, then the table.
        ReadGroups(true);
    } catch (CVRException* e) {
        strError = e->GetMessageText();
        SendStatusText(e);
    }
    // OnStateGetDone checks this flag, so its "Get OK." does not replace the refresh's error.
    m_bRefreshFailed = !strError.IsEmpty();
    for (UINT nId : {kEnablePriorityId, kPriorityId, 2617u})
        GetDlgItem(static_cast<int>(nId))->ShowWindow(SW_SHOW);
    if (pWait)
        pWait->EndRefreshWait();
    // The end of the wait says "Refresh OK!": a failed refresh keeps its error on show.
    if (m_bRefreshFailed)
        SendStatusText(WM_COPYDATA, strError);
}

// Reads state, priority and table for the Wireless page, without the band or RADIUS and without
// clearing the read flags. m_bChainedRefresh keeps OnStateGetDone from reporting and makes
// OnTableGetDone stop before its wait, messages and ApplyState.
void CMultiSsidDlg::RefreshForWireless() {
    if (!m_pTableGroup)
        return;
    m_pStateGroup->m_session.m_varList.SetAccess(0, kRW);
    m_pStateGroup->m_session.m_varList.SetAccess(1, SNMP_ACCESS_INVALID);
    m_bChainedRefresh = true;
    try {
        m_pStateGroup->Refresh();
        m_pPriorityGroup->Refresh();
        m_pTableGroup->Refresh();
    } catch (CVRException* e) {
        // The flag is cleared here because no table callback will come to clear it.
        m_bChainedRefresh = false;
        SendStatusText(e);
    }
}

void CMultiSsidDlg::OnStateGetDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CMultiSsidDlg*>(pPage);
    // Picks the flag for this group. OnSave needs both flags true before it writes.
    bool& bRead = pBinding == self->m_pStateGroup ? self->m_bStateRead : self->m_bPriorityRead;
    bRead = pResult->nCode == 0;
    if (pResult->nCode != 0) {
        SendStatusText(WM_COPYDATA, pResult->strMessage);
        return;
    }
    // A read for the Wireless page leaves the status line to that page; a failed write's error
    // stays on show.
    if (!self->m_bChainedRefresh && !self->m_bRefreshFailed && self->m_strWriteError.IsEmpty())
        SendStatusText(WM_COPYDATA, "Get OK.");
    // A read after a failed save does not warn about the AP mode again.
    if (!self->m_bQuietStateRead)
        self->m_bWarnPending[0] = self->m_bWarnPending[1] = true;
    // Only state selection 1 counts as enabled. Selection 0, or none (-1), stores 0.
    g_dlgWireless.GetSettingsDlg().m_nMssidState = self->m_cbState.GetCurSel() == 1 ? 1 : 0;
}

void CMultiSsidDlg::OnTableGetDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CMultiSsidDlg*>(pPage);
    self->m_bTableRead = pResult->nCode == 0;
    // Each table read re-arms the AP-mode warnings for the next state read.
    self->m_bQuietStateRead = false;
    if (self->m_bChainedRefresh) {
        // The Wireless page's refresh goes on by itself.
        self->m_bChainedRefresh = false;
        return;
    }
    // This does nothing unless a wait was opened and marked in m_bAddWaitOpen.
    self->EndAddWait();
    if (pResult->nCode != 0) {
        self->m_bKeyReportPending = false;
        SendStatusText(WM_COPYDATA, self->m_strWriteError.IsEmpty() ? pResult->strMessage
                                                                    : self->m_strWriteError);
        return;
    }
    self->ShowKeyChange();
    // Row 0 is skipped. The first other row whose state is "enable", whose authentication contains
    // "personal", and whose rekey is "enable" shows the message once, compared without case. For
    // example, "Enable", "WPA-Personal", "Enable" qualifies.
    if (self->m_bKeyReportPending) {
        CListCtrl& table = self->m_lstTable;
        for (int i = 1; i < table.GetItemCount(); ++i) {
            CString strState = table.GetItemText(i, kIndividualState);
            CString strAuth = table.GetItemText(i, kAuthentication);
            CString strRekey = table.GetItemText(i, kRekeyControl);
            strState.MakeLower();
            strAuth.MakeLower();
            strRekey.MakeLower();
            if (strState == "enable" && strAuth.Find("personal") >= 0 && strRekey == "enable") {
                AfxMessageBox("Please check the Log or E-mail for the new security key.", MB_OK);
                break;
            }
        }
        self->m_bKeyReportPending = false;
    }
    SendStatusText(WM_COPYDATA,
                   self->m_strWriteError.IsEmpty() ? CString("Get OK.") : self->m_strWriteError);
    // Posted rather than called, so ApplyState runs from the message loop after this callback has
    // returned.
    self->PostMessage(kApplyStateMessage, 0, 0);
}

LRESULT CMultiSsidDlg::OnApplyState(WPARAM, LPARAM) {
    ApplyState();
    return 0;
}

void CMultiSsidDlg::ApplyState() {
    // Unchecks radios 2111 and 2112, checks 1296, and sets the enable box from the state combo: 0
    // unchecks it, and any other selection, -1 included, checks it.
    CheckDlgButton(2111, BST_UNCHECKED);
    CheckDlgButton(2112, BST_UNCHECKED);
    CheckDlgButton(1296, BST_CHECKED);
    m_chkEnable.SetCheck(m_cbState.GetCurSel() == 0 ? BST_UNCHECKED : BST_CHECKED);
    m_chkEnable.EnableWindow(TRUE);
    // Band selector 1 is what lets OnMssidIndexChange copy the read keys and RADIUS values into
    // the form.
    m_cbBandSelector.SetCurSel(1);
    m_cbBandSelector.EnableWindow(FALSE);
    OnEnableMultiSsid();
}

// Disabling unchecks and locks the priority switch and re-arms both warnings. Either way the state
// combo is set from the checkbox (1 or 0), which is what the state save sends.
void CMultiSsidDlg::OnEnableMultiSsid() {
    const bool bEnabled = IsEnabledState();
    if (bEnabled) {
        m_chkEnablePriority.EnableWindow(TRUE);
    } else {
        m_chkEnablePriority.SetCheck(BST_UNCHECKED);
        m_chkEnablePriority.EnableWindow(FALSE);
        m_cbBandSelector.EnableWindow(FALSE);
        m_bWarnPending[0] = m_bWarnPending[1] = true;
    }
    m_cbState.SetCurSel(bEnabled ? 1 : 0);
    // Moves back to index 0 (the primary) before rebuilding the form and the list.
    m_cbIndex.SetCurSel(0);
    OnMssidIndexChange();
    if (bEnabled) {
        FillSsidList();
        OnRadiusServerMode();
        WarnApMode();
    } else {
        m_lstSsids.DeleteAllItems();
        m_cbPriority.EnableWindow(FALSE);
    }
}

// Shows the warning at most once per arming of m_bWarnPending[0]. Mode 0 never warns. Mode 1 warns
// only when the support text parses to 0, with empty or unparsable text counting as 0, so "1"
// stays silent. Other modes always warn.
void CMultiSsidDlg::WarnApMode() {
    if (!m_bWarnPending[0])
        return;
    m_bWarnPending[0] = false;
    const int nMode = g_dlgWireless.GetSettingsDlg().GetApModeIndex();
    if (nMode == 0)
        return;
    const CString strSupport =
        TextOf(*SaveWaitPage()->GetDlgItem(CSystemInfoDlg::kMssidWdsSupportId));
    if (nMode == 1 && ParseNumberText(strSupport, 0) != 0)
        return;
    AfxMessageBox(kApModeWarning, MB_OK);
}

void CMultiSsidDlg::FillSsidList() {
    m_lstSsids.DeleteAllItems();
    // No row is picked in a new list, so there is nothing to delete yet.
    GetDlgItem(kDeleteId)->EnableWindow(FALSE);
    if (m_cbState.GetCurSel() != 1)
        return;
    const CString strBand = TextOf(m_cbBand);
    for (int i = 0; i < m_lstTable.GetItemCount(); ++i) {
        // Only rows whose state reads exactly "Enable" are listed; this match is case-sensitive,
        // unlike the key report's.
        if (m_lstTable.GetItemText(i, kIndividualState) != "Enable")
            continue;
        // The label names the SSID by its own index (index 3 is Multi-SSID2).
        const int nIndex = ParseNumberText(m_lstTable.GetItemText(i, kMssidIndex), 0);
        CString strLabel = "Primary";
        // (nIndex - 1) % 8 picks the label: index 9 gives 0 and "Primary", and index 10 gives
        // "Multi-SSID1". An unparsable index gives 0 and then -1, which yields "Multi-SSID-1".
        if ((nIndex - 1) % 8 != 0)
            strLabel.Format("Multi-SSID%d", (nIndex - 1) % 8);
        CString strAuth = m_lstTable.GetItemText(i, kAuthentication);
        const CString strEncryption = m_lstTable.GetItemText(i, kEncryption);
        // Open or shared authentication with encryption disabled shows as "None". Authentication
        // containing "WPA-Auto" has every "WPA" replaced, so "WPA-Auto" shows as "WPA2-Auto".
        if ((strAuth == "Open System" || strAuth == "Shared Key" ||
             strAuth == "Open System / Shared Key") &&
            strEncryption.Find("Disable") >= 0)
            strAuth = "None";
        else if (strAuth.Find("WPA-Auto") >= 0)
            strAuth.Replace("WPA", "WPA2");
        const int nRow = m_lstSsids.InsertItem(m_lstSsids.GetItemCount(), strLabel);
        m_lstSsids.SetItemText(nRow, 1, m_lstTable.GetItemText(i, kSsid));
        m_lstSsids.SetItemText(nRow, 2, strBand);
        m_lstSsids.SetItemText(nRow, 3, strAuth);
    }
}

void CMultiSsidDlg::OnListClick(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    const int nRow = m_lstSsids.GetNextItem(-1, LVNI_SELECTED);
    if (nRow < 0) {
        GetDlgItem(kDeleteId)->EnableWindow(FALSE);
        return;
    }
    CString strLabel = m_lstSsids.GetItemText(nRow, 0);
    // "Multi-SSID2" becomes "Multi-SSID 2" to match the index combo's text. SelectString picks the
    // first entry that begins with that text.
    strLabel.Replace("Multi-SSID", "Multi-SSID ");
    m_cbIndex.SelectString(-1, strLabel);
    m_cbBandSelector.SetCurSel(1);
    OnMssidIndexChange();
    // The first list row can't be deleted.
    GetDlgItem(kDeleteId)->EnableWindow(nRow != 0);
}

void CMultiSsidDlg::OnMssidIndexChange() {
    // The combo position is used as a row number in all three lists, so their row order must match
    // the combo's entry order.
    const int nEntry = m_cbIndex.GetCurSel();
    if (nEntry >= 0 && nEntry < m_lstTable.GetItemCount())
        m_lstTable.SelectItem(nEntry);
    if (nEntry >= 0 && nEntry < m_lstUnused.GetItemCount())
        m_lstUnused.SelectItem(nEntry);
    if (nEntry >= 0 && nEntry < m_lstRadius.GetItemCount())
        m_lstRadius.SelectItem(nEntry);
    if (m_cbBandSelector.GetCurSel() == 1) {
        m_edConfirmKey.SetWindowText(TextOf(m_edKey));
        m_edPassPhrase.SetWindowText(TextOf(m_edHiddenPassPhrase));
        m_edConfirmPassPhrase.SetWindowText(TextOf(m_edHiddenPassPhrase));
        if (nEntry >= 0 && nEntry < m_lstRadius.GetItemCount()) {
            const CString strServer = m_lstRadius.GetItemText(nEntry, 2);
            if (strServer == "0.0.0.0" || strServer.IsEmpty())
                m_ipRadiusServer.ClearAddress();
            else
                m_ipRadiusServer.SetWindowText(strServer);
            m_edRadiusPort.SetWindowText(m_lstRadius.GetItemText(nEntry, 3));
            m_edRadiusSecret.SetWindowText(m_lstRadius.GetItemText(nEntry, 4));
            m_edKeyUpdate.SetWindowText(m_lstRadius.GetItemText(nEntry, 5));
        }
        // The start time is held as the hex codes of its "HH:MM" characters.
        CString strStart = TextOf(m_edRekeyStart);
        strStart.Trim();
        HexTextToBinary(strStart);
        SelectStartTime(strStart);
        // These snapshots and the cleared edit flags are the baseline that later edits are
        // compared against.
        m_nReadKeyIndex = m_cbWepKeyIndex.GetCurSel();
        m_bKeyEdited = false;
        m_bPassPhraseEdited = false;
        m_strReadKey = TextOf(m_edKey);
        m_strReadPassPhrase = TextOf(m_edPassPhrase);
        m_strReadRadiusSecret = TextOf(m_edRadiusSecret);
    }
    // What the device holds, before the form puts its own choice into the hidden combos.
    m_nReadAuthentication = m_cbAuthentication.GetCurSel();
    m_nReadEncryption = m_cbEncryption.GetCurSel();
    m_nReadCipher = m_cbCipherType.GetCurSel();
    m_strReadSecurity = TextOf(m_cbAuthentication);
    // Security text used in place of an empty authentication.
    if (m_strReadSecurity.IsEmpty())
        m_strReadSecurity = "an unknown authentication";
    // For WPA modes the cipher is appended, giving for example "WPA2-Personal, cipher AES".
    if (m_strReadSecurity.Find("WPA") >= 0 && !TextOf(m_cbCipherType).IsEmpty())
        m_strReadSecurity += CString(", cipher ") + TextOf(m_cbCipherType);
    m_bSecurityChosen = false;
    CString strCipher = TextOf(m_cbCipherType);
    // A device cipher missing from the visible choices falls back to entry 0 in both combos. For
    // example, "TKIP" under "WDS with AP" is not offered, so both end on 0.
    int nCipher = strCipher.IsEmpty() ? CB_ERR : m_cbCipher.FindString(-1, strCipher);
    if (nCipher == CB_ERR) {
        nCipher = 0;
        m_cbCipherType.SetCurSel(0);
    }
    m_cbCipher.SetCurSel(nCipher);
    // The order matters: the security combos come first, then the key size from the key, the key
    // index, and the RADIUS mode.
    FillSecurityCombos();
    OnSecurityChange();
    SelectKeySizeFromKey();
    OnKeySizeChange();
    FillKeyIndexCombo();
    OnRadiusServerMode();
}

void CMultiSsidDlg::EnableByState() {
    // When off, every child except the enable box, Save and the priority switch is disabled.
    if (!IsEnabledState()) {
        for (CWnd* pCtrl = GetWindow(GW_CHILD); pCtrl; pCtrl = pCtrl->GetWindow(GW_HWNDNEXT)) {
            const int nId = pCtrl->GetDlgCtrlID();
            if (nId != static_cast<int>(kEnableId) && nId != static_cast<int>(kSaveId) &&
                nId != static_cast<int>(kEnablePriorityId))
                pCtrl->EnableWindow(FALSE);
        }
        return;
    }
    // The labels and group boxes are live with the state; the fields follow the selection.
    for (CWnd* pCtrl = GetWindow(GW_CHILD); pCtrl; pCtrl = pCtrl->GetWindow(GW_HWNDNEXT)) {
        const bool bGroupBox = pCtrl->GetClassName().CompareNoCase("Button") == 0 &&
                               (pCtrl->GetStyle() & BS_TYPEMASK) == BS_GROUPBOX;
        if (bGroupBox || pCtrl->GetClassName().CompareNoCase("Static") == 0)
            pCtrl->EnableWindow(TRUE);
    }
    // Delete is not enabled here; OnListClick enables it once a row other than the first is
    // picked.
    m_cbIndex.EnableWindow(TRUE);
    GetDlgItem(kAddId)->EnableWindow(TRUE);
    m_lstSsids.EnableWindow(TRUE);
    EnableByIndex();
}

void CMultiSsidDlg::EnableByIndex() {
    // The primary SSID is the Wireless page's to configure: every field of the form is off for
    // it but its priority. Another SSID gets its name, visibility and security. WMM is left as
    // the primary SSID or the switched-off state left it, that is off: the page only shows an
    // SSID's WMM, and "Add" writes it back as it was read.
    const bool bPrimary = m_cbIndex.GetCurSel() <= 0;
    // No selection (-1) is treated like the primary.
    if (bPrimary) {
        for (UINT nId :
             {kSecurityId,     kSsidId,       kVisibilityId,   kWmmId,        kKeySizeId,
              kKeyIndexId,     kKeyTypeId,    kKeyId,          kConfirmKeyId, kWpaModeId,
              kCipherId,       kGroupKeyId,   1736u,           kPassPhraseId, kConfirmPassPhraseId,
              kManualId,       kPeriodicalId, kRekeyDayId,     kRekeyHourId,  kRekeyMinuteId,
              kTimeIntervalId, kKeyUpdateId,  kRadiusServerId, kRadiusPortId, kRadiusSecretId})
            GetDlgItem(static_cast<int>(nId))->EnableWindow(FALSE);
        m_cbPriority.EnableWindow(m_chkEnablePriority.GetCheck() == BST_CHECKED);
        return;
    }
    m_cbSecurity.EnableWindow(TRUE);
    m_edSsid.EnableWindow(TRUE);
    m_chkVisibility.EnableWindow(TRUE);
    m_cbPriority.EnableWindow(m_chkEnablePriority.GetCheck() == BST_CHECKED);
    EnableBySecurity();
}

void CMultiSsidDlg::OnSave() {
    // Refuses to write unless both the state read and the priority read succeeded since they were
    // last cleared.
    if (!m_pStateGroup || !CheckRead(m_bStateRead && m_bPriorityRead))
        return;
    m_strWriteError.Empty();
    CSystemInfoDlg* pWait = SaveWaitPage();
    if (pWait)
        pWait->ShowSaveWait(0);
    // The state's write starts first, the priority's right after it, each asking for the read
    // afterwards (the binding reads only a table again, so these scalars are not). The wait and
    // "Save OK!" wait for both answers: reported at once, a write the device refused or never
    // answered would read as a success.
    m_strSaveError.Empty();
    // The counter is raised before each Save, so a throw on the second group still leaves 1 for
    // the first write's answer. EndSaveWrite then reports the kept error. A throw on the first
    // group ends the save here, and the second write never starts.
    m_nSaveWritesLeft = 0;
    try {
        for (CSnmpCtrlBinding* pGroup : {m_pStateGroup, m_pPriorityGroup}) {
            // Sends both groups' answers to the shared counter in EndSaveWrite.
            pGroup->m_pfnSetDone = &CMultiSsidDlg::OnSaveWriteDone;
            ++m_nSaveWritesLeft;
            pGroup->Save(true, true);
        }
    } catch (CVRException* e) {
        --m_nSaveWritesLeft;
        m_strSaveError = e->GetMessageText();
        // The exception is consumed here; its text lives on in m_strSaveError.
        e->Delete();
        if (m_nSaveWritesLeft == 0) {
            if (pWait)
                pWait->FinishSave(0);
            FailWrite(m_strSaveError, true);
        }
    }
}

void CMultiSsidDlg::OnSaveWriteDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    static_cast<CMultiSsidDlg*>(pPage)->EndSaveWrite(pResult);
}

void CMultiSsidDlg::EndSaveWrite(const SnmpResult* pResult) {
    // Keeps the first failure's text; a later failure's text is dropped.
    if (pResult->nCode != 0 && m_strSaveError.IsEmpty())
        m_strSaveError = pResult->strMessage;
    // The wait and the report wait for the last outstanding answer.
    if (--m_nSaveWritesLeft > 0)
        return;
    if (CSystemInfoDlg* pWait = SaveWaitPage())
        pWait->FinishSave(0);
    if (!m_strSaveError.IsEmpty()) {
        FailWrite(m_strSaveError, true);
        return;
    }
    SendStatusText(WM_COPYDATA, "Save OK!");
    // Only a state the device took is remembered for the Wireless page.
    g_dlgWireless.GetSettingsDlg().m_nMssidState = m_cbState.GetCurSel() == 1 ? 1 : 0;
}

// Applies one access to the items from nFirst on in both lists. The same index counts in each,
// although the table has 21 items and the RADIUS list 6.
void CMultiSsidDlg::MarkFrom(int nFirst, int nAccess) {
    for (CSnmpCtrlBinding* pGroup : {m_pTableGroup, m_pRadiusGroup}) {
        CSnmpVarList& items = pGroup->m_session.m_varList;
        for (int i = nFirst; i < items.GetItemCount(); ++i)
            items.SetAccess(i, nAccess);
    }
}

// Puts the lists back to their declared access: everything read-write, items 0 and 1 as index
// items, and the auto-rekey pass phrase read-only as in kTableTable.
void CMultiSsidDlg::RestoreAccess() {
    for (CSnmpCtrlBinding* pGroup : {m_pTableGroup, m_pRadiusGroup}) {
        CSnmpVarList& items = pGroup->m_session.m_varList;
        items.SetAllAccess(kRW);
        items.SetAccess(0, kKey);
        items.SetAccess(1, kKey);
    }
    m_pTableGroup->m_session.m_varList.SetAccess(kRekeyPassPhrase, kRO);
}

// Keeping the error in m_strWriteError makes the later read callbacks show it instead of "Get
// OK.".
void CMultiSsidDlg::FailWrite(const CString& strError, bool bSwitches) {
    m_nWriteStep = 0;
    // No key was written, so none is reported.
    m_bKeyReportPending = false;
    m_strWriteError = strError;
    SendStatusText(WM_COPYDATA, strError);
    if (m_pTableGroup)
        RestoreAccess();
    // With bSwitches the state and priority are read again too, quietly, so the AP-mode warnings
    // are not re-armed.
    ReadAgain(bSwitches);
}

void CMultiSsidDlg::ReadAgain(bool bSwitches) {
    if (!m_pTableGroup) {
        EndAddWait();
        return;
    }
    try {
        m_bQuietStateRead = bSwitches;
        ReadGroups(bSwitches);
    } catch (CVRException* e) {
        // A failed write's error is what the status line keeps, else the read's; the page
        // cannot write until it is read.
        const CString strReadError = e->GetMessageText();
        e->Delete();
        // After a failed read every read flag is cleared, so CheckRead refuses saves until a
        // refresh succeeds.
        m_bStateRead = m_bPriorityRead = m_bTableRead = m_bRadiusRead = false;
        EndAddWait();
        SendStatusText(WM_COPYDATA, m_strWriteError.IsEmpty() ? strReadError : m_strWriteError);
    }
}

// The table is read last. Its callback ends the wait and posts ApplyState.
void CMultiSsidDlg::ReadGroups(bool bSwitches) {
    if (bSwitches) {
        m_pStateGroup->Refresh();
        m_pPriorityGroup->Refresh();
    }
    m_pRadiusGroup->Refresh();
    // This is set as soon as Refresh returns, since the RADIUS group has no read callback.
    m_bRadiusRead = true;
    m_pTableGroup->Refresh();
}

void CMultiSsidDlg::EndAddWait() {
    // Only the first call after m_bAddWaitOpen was set closes the wait.
    if (!m_bAddWaitOpen)
        return;
    m_bAddWaitOpen = false;
    if (CSystemInfoDlg* pWait = SaveWaitPage())
        pWait->FinishSave(0);
}

bool CMultiSsidDlg::CheckRead(bool bRead) {
    if (bRead)
        return true;
    // Explains with a message box why the save was refused, and returns false.
    AfxMessageBox(kUnreadSaveRefusal, MB_OK);
    return false;
}

void CMultiSsidDlg::OnDestroy() {
    // With the pointers cleared, later refreshes see a null m_pTableGroup and read nothing.
    m_pBandGroup = m_pPriorityGroup = m_pStateGroup = m_pTableGroup = m_pRadiusGroup = nullptr;
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
