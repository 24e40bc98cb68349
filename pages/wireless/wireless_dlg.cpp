/*
 * Builds the Wireless page: its window, the two radio sub-pages and the remote-MAC holder inside
 * its group box, and the SNMP groups that tie device objects to their controls. OnInitDialog sets
 * the page rectangle, creates and places the sub-pages, then calls IniSnmpRequest, which builds
 * every group in BuildGroups. The AP-mode services (SetRadioMibTable, RefreshApMode,
 * FillApModeCombo, SelectApMode) serve other pages, and each checks the group pointers it needs,
 * since a failed build leaves later ones null. OnDestroy deletes the groups and nulls every
 * pointer before the sub-page windows go.
 */
#include "pages/wireless/wireless_dlg.h"

#include <cstdio>

#include "common/exception.h"
#include "common/status_text.h"
#include "pages/admin/system_info_dlg.h"
#include "pages/wireless/remote_mac_dlg.h"
#include "pages/wireless/wireless_groups.h"
#include "pages/wireless/wireless_settings2_dlg.h"
#include "pages/wireless/wireless_settings_dlg.h"
#include "platform/msgbox.h"
#include "plugin/plugin_app.h"
#include "ui/page_frame.h"
#include "ui/page_view.h"

CWirelessDlg g_dlgWireless;

namespace {

using namespace wireless_groups;

// Reads of a group tied to an AP-mode combo end by selecting the entry that names the device's
// mode, whatever its position in the (possibly trimmed) combo.
class CApModeBinding : public CSnmpCtrlBinding {
public:
    // The owner page and combo start null and are set by whoever creates the binding.
    CApModeBinding(CWnd* pOwner) : CSnmpCtrlBinding(pOwner) {}
    // Runs the base read handling first, so the controls hold the read values before the selection
    // is made by text. Nothing is selected while the page or combo is unset or the AP-mode item is
    // not readable.
    void OnAfterGet() override {
        CSnmpCtrlBinding::OnAfterGet();
        const CSnmpVarList& list = m_session.m_varList;
        if (m_pPage && m_pCombo && list.IsReadable(kRadioApMode))
            m_pPage->SelectApMode(m_pCombo, list.GetItem(kRadioApMode)->strValue);
    }
    CWirelessDlg* m_pPage = nullptr;
    CComboBox* m_pCombo = nullptr;
};

// The AP-mode texts offered by each capability bit mask, in the combo's order; the repeater's
// text depends on the radio layout and is filled in by the caller.
struct CapabilityEntry {
    int nMask;
    LPCTSTR pszText; // null: the repeater entry
};
// The order here is the combo order used by ResetApModeCombo and FillApModeCombo. A capability
// adds an entry when any bit of its mask is set.
const CapabilityEntry kCapabilityEntries[] = {
    {0x10, "Access Point"}, {0x0C, "WDS with AP"},     {0x60, "WDS"},
    {0x02, nullptr},        {0x01, "Wireless Client"},
};

// A decimal text; anything else reads as 0.
int DecimalOrZero(const CString& strText) {
    // Works on a trimmed copy. Any sign, inner blank or non-digit gives 0, and so does a running
    // value above 65535. "  300 " gives 300, while "12a" and "70000" give 0.
    const CString strTrimmed = CString(strText).Trim();
    if (strTrimmed.IsEmpty())
        return 0;
    int nValue = 0;
    for (int i = 0; i < strTrimmed.GetLength(); ++i) {
        const char c = strTrimmed[i];
        if (c < '0' || c > '9')
            return 0;
        nValue = nValue * 10 + (c - '0');
        if (nValue > 0xFFFF)
            return 0;
    }
    return nValue;
}

} // namespace

BEGIN_MESSAGE_MAP(CWirelessDlg, CScrollDlg)
ON_BN_CLICKED(CWirelessDlg::kSaveId, OnSave)
ON_CBN_SELCHANGE(CWirelessDlg::kBandSelectorId, OnBandSelectorSelChange)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CWirelessDlg::CWirelessDlg(CWnd* pParent) : CScrollDlg(pParent) {}

// The page is a module-wide object, so its window may still exist when the object is destroyed.
CWirelessDlg::~CWirelessDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

CWirelessSettingsDlg& CWirelessDlg::GetSettingsDlg() {
    return g_dlgWirelessSettings;
}

CWirelessSettings2Dlg& CWirelessDlg::GetSettings2Dlg() {
    return g_dlgWirelessSettings2;
}

void CWirelessDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kBandComboId, m_cbBand);
    DDX_Control(pDX, kBandSelectorId, m_cbBandSelector);
    DDX_Control(pDX, kGroupBoxId, m_wndGroupBox);
    DDX_Control(pDX, kSaveId, m_btnSave);
    DDX_Control(pDX, kApModeStatusId, m_edApModeStatus);
    DDX_Control(pDX, kApModeCheckId, m_edApModeCheck);
    DDX_Control(pDX, kVlanStatusId, m_cbVlanStatus);
    DDX_Control(pDX, kApArrayStatusId, m_cbApArrayStatus);
    DDX_Control(pDX, kShortGiId, m_cbShortGi);
    DDX_Control(pDX, kQosStatusId, m_cbQosStatus);
    DDX_Control(pDX, kWifiModeId, m_cbWifiMode);
    DDX_Control(pDX, kDataRateId, m_edDataRate);
}

BOOL CWirelessDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    CWirelessSettingsDlg& settings = GetSettingsDlg();

    // The page rectangle every other page sizes itself from: this page's client rectangle, taken
    // before the view moves the page into place.
    CRect rcClient;
    // The scroll size and the view's page rectangle are taken here, before the sub-pages are
    // created inside the group box.
    GetClientRect(&rcClient);
    SetScrollSize(rcClient.Width(), rcClient.Height());
    if (g_pPageView)
        g_pPageView->m_rcPage = rcClient;

    // One band on this model: the selector offers 802.11g alone and stays hidden and disabled.
    m_cbBandSelector.ResetContent();
    m_cbBandSelector.AddString("IEEE 802.11g");
    m_cbBandSelector.EnableWindow(FALSE);
    m_cbBandSelector.SetCurSel(0);
    m_cbBandSelector.ShowWindow(SW_HIDE);

    CRect rcBox;
    m_wndGroupBox.GetClientRect(&rcBox);
    // The sub-pages are children of the group box, so its client rectangle, which starts at (0,
    // 0), places each of them over the whole box.
    settings.Create(CWirelessSettingsDlg::IDD, &m_wndGroupBox);
    g_dlgWirelessSettings2.Create(CWirelessSettings2Dlg::IDD, &m_wndGroupBox);
    m_pRemoteMacDlg = std::make_unique<CRemoteMacDlg>();
    m_pRemoteMacDlg->Create(CRemoteMacDlg::IDD, &m_wndGroupBox);
    for (CDialog* pSub : std::initializer_list<CDialog*>{&settings, &g_dlgWirelessSettings2,
                                                         m_pRemoteMacDlg.get()}) {
        // A sub-page whose Create failed has no window and is not moved.
        if (pSub->GetSafeHwnd())
            pSub->MoveWindow(&rcBox, TRUE);
    }
    settings.ShowWindow(SW_SHOW);
    g_dlgWirelessSettings2.ShowWindow(SW_HIDE);
    m_pRemoteMacDlg->ShowWindow(SW_HIDE);

    // The binding holds the combos' primary slots; the page reacts in the secondary ones.
    m_cbBand.SetCallback(
        [](UINT, void* pPage) { static_cast<CWirelessDlg*>(pPage)->OnBandChange(); }, this, FALSE);
    // The channel callback ignores its data pointer and always updates the module-wide settings
    // sub-page.
    settings.m_cbChannel.SetCallback(
        [](UINT, void*) { g_dlgWirelessSettings.UpdateChannelWidth(); }, this, FALSE);

    m_cbWifiMode.ShowWindow(SW_HIDE);
    // What the last window read and wrote does not carry over to this one.
    m_nKeyReport = 0;
    m_bReadComplete = false;
    m_bRemoteMacsFailed = false;
    m_strUnofferedApMode.Empty();
    m_pDataRateGroup = nullptr;
    IniSnmpRequest();
    return TRUE;
}

void CWirelessDlg::IniSnmpRequest() {
    // Writes a trace line to stdout and flushes it at once.
    std::printf("CWirelessDlg::IniSnmpRequest\n");
    std::fflush(stdout);
    try {
        // BuildGroups can throw part-way. The page then keeps working with the groups already
        // made, and each service checks for null before using a group.
        BuildGroups();
    } catch (CVRException* e) {
        // The groups built so far stay; the rest stay null.
        SendStatusText(e);
    }
}

void CWirelessDlg::BuildGroups() {
    CWirelessSettingsDlg& s = GetSettingsDlg();
    // The holder made in OnInitDialog must exist before this runs; its combos and list are tied
    // below.
    CRemoteMacDlg& holder = *m_pRemoteMacDlg;

    m_pMssidListGroup = m_bindings.Create(this, kMssidListGroup);
    m_pMssidListGroup->AttachListCtrl(&s.m_lstMssid, false);

    // Ties a single control to item 0 of a new group and returns that group.
    auto tieOne = [this](const SnmpGroupSpec& spec, CWnd* pCtrl) {
        CSnmpCtrlBinding* pGroup = m_bindings.Create(this, spec);
        pGroup->AssociateCtrl(0, pCtrl);
        return pGroup;
    };
    m_pShortGiGroup = tieOne(kShortGiGroup, &m_cbShortGi);
    m_pApArrayGroup = tieOne(kApArrayGroup, &m_cbApArrayStatus);
    m_pQosGroup = tieOne(kQosGroup, &m_cbQosStatus);
    m_pVlanGroup = tieOne(kVlanGroup, &m_cbVlanStatus);
    m_pManagementGroup = tieOne(kManagementGroup, &s.m_cbAdminLimit);
    m_pCountryGroup = tieOne(kCountryGroup, &s.m_edCountry);
    m_pApplicationGroup = tieOne(kApplicationGroup, &s.m_cbApplicationHolder);

    m_pChannelListsGroup = m_bindings.Create(this, kChannelListsGroup);
    CWnd* const channelLists[] = {&s.m_edIndoorList, &s.m_edOutdoorList, &s.m_ed24GHzList};
    // Items 0–2 of the channel-lists group are the indoor, outdoor and 2.4 GHz lists, in that
    // order.
    for (int i = 0; i < 3; ++i)
        m_pChannelListsGroup->AssociateCtrl(i, channelLists[i]);

    // Not read here: every refresh reads it again before its value is used, and a synchronous
    // read at set-up would hold the window back for the whole time-out (100 s, twice) whenever
    // the device does not answer.
    m_pWirelessModeGroup = tieOne(kWirelessModeGroup, &m_cbWifiMode);

    m_pApModeCheckGroup = tieOne(kApModeCheckGroup, &m_edApModeCheck);
    m_pApModeStatusGroup = tieOne(kApModeStatusGroup, &m_edApModeStatus);

    m_pBandGroup = m_bindings.Create(this, kBandGroup);
    m_pBandGroup->AssociateCtrl(0, &m_cbBand);
    // Item 1 of the band group is the sub-page's NAP combo, so a band read also fills it.
    m_pBandGroup->AssociateCtrl(1, &s.m_cbNap);

    CreateWdsSurveyGroup();
    m_pRadiusKeyUpdateGroup = tieOne(kRadiusKeyUpdateGroup, &s.m_edKeyUpdateInterval);

    m_pMacCloneGroup = m_bindings.Create(this, kMacCloneGroup);
    m_pMacCloneGroup->AssociateCtrl(0, &s.m_chkClone);
    m_pMacCloneGroup->AssociateCtrl(1, &s.m_cbCloneSource);
    m_pMacCloneGroup->AssociateCtrl(2, &s.m_edCloneMac);
    CreateCloneSurveyGroups();

    // The main radio group gets its list when the Information page binds it.
    auto* pMainRadio = m_bindings.Create<CApModeBinding>(this, kMainRadioGroup);
    pMainRadio->m_pPage = this;
    m_pMainRadioGroup = pMainRadio;

    auto* pApMode = m_bindings.Create<CApModeBinding>(this, kApModeGroup);
    pApMode->m_pPage = this;
    pApMode->m_pCombo = &s.m_cbApMode;
    m_pApModeGroup = pApMode;
    // The AP-mode combo is both the tied control and the combo that OnAfterGet selects in by text.
    m_pApModeGroup->AssociateCtrl(kRadioApMode, &s.m_cbApMode);
    m_pApModeGroup->AssociateCtrl(kRadioAutoChannel, &s.m_chkAutoChannel);

    m_pRemoteMacGroup = m_bindings.Create(this, kRemoteMacGroup);
    for (int i = 0; i < 8; ++i)
        m_pRemoteMacGroup->AssociateCtrl(i, &s.m_edRemoteMac[i]);
    CreateApSurveyGroups();

    m_pSecurityGroup = m_bindings.Create(this, kSecurityGroup);
    CWnd* const securityCtrls[] = {
        &s.m_cbAuthentication, &s.m_cbEncryption,  &s.m_cbKeyIndex, &s.m_edPassPhraseHolder,
        &s.m_cbCipherHolder,   &s.m_edGroupKey,    nullptr,         &s.m_ipRadiusServer,
        &s.m_edRadiusPort,     &s.m_edRadiusSecret};
    // Item 6 has no control and is skipped, so every other control keeps its item index.
    for (int i = 0; i < 10; ++i) {
        if (securityCtrls[i])
            m_pSecurityGroup->AssociateCtrl(i, securityCtrls[i]);
    }
    // Tying filled the authentication holder from its map: the sub-page starts at "Open System"
    // until a refresh reads the device's.
    s.m_cbAuthentication.SetCurSel(s.m_cbAuthentication.FindString(-1, "Open System"));
    m_pAutoRekeyGroup = m_bindings.Create(this, kAutoRekeyGroup);
    CWnd* const rekeyCtrls[] = {&s.m_cbRekeyControl, &s.m_cbRekeyDay, &s.m_edRekeyStart,
                                &s.m_edRekeyInterval, &s.m_edAutoPassPhrase};
    for (int i = 0; i < 5; ++i)
        m_pAutoRekeyGroup->AssociateCtrl(i, rekeyCtrls[i]);
    m_pWepKeyGroup = m_bindings.Create(this, kWepKeyGroup);
    for (int i = 0; i < 4; ++i)
        m_pWepKeyGroup->AssociateCtrl(i, &s.m_edWepKey[i]);

    m_pPrimaryAccountingGroup = m_bindings.Create(this, kPrimaryAccountingGroup);
    CWnd* const accountingCtrls[] = {&s.m_cbAccountingMode, &s.m_ipAccountingServer,
                                     &s.m_edAccountingPort, &s.m_edAccountingSecret};
    for (int i = 0; i < 4; ++i)
        m_pPrimaryAccountingGroup->AssociateCtrl(i, accountingCtrls[i]);

    m_pMssidEncryptionGroup = m_bindings.Create(this, kMssidEncryptionGroup);
    m_pMssidAuthGroup = m_bindings.Create(this, kMssidAuthGroup);
    // Items 0–2 of each group take the first three combos of their column: holder positions 0–2
    // for encryption and 16–18 for authentication.
    for (int i = 0; i < 3; ++i) {
        m_pMssidEncryptionGroup->AssociateCtrl(
            i, &holder.m_cbValues[CRemoteMacDlg::kEncryptionColumn + i]);
        m_pMssidAuthGroup->AssociateCtrl(
            i, &holder.m_cbValues[CRemoteMacDlg::kAuthenticationColumn + i]);
    }

    m_pSecondaryRadiusGroup = m_bindings.Create(this, kSecondaryRadiusGroup);
    CWnd* const backupRadius[] = {&s.m_ipBackupRadiusServer, &s.m_edBackupRadiusPort,
                                  &s.m_edBackupRadiusSecret};
    m_pSecondaryAccountingGroup = m_bindings.Create(this, kSecondaryAccountingGroup);
    CWnd* const backupAccounting[] = {&s.m_ipBackupAccountingServer, &s.m_edBackupAccountingPort,
                                      &s.m_edBackupAccountingSecret};
    for (int i = 0; i < 3; ++i) {
        m_pSecondaryRadiusGroup->AssociateCtrl(i, backupRadius[i]);
        m_pSecondaryAccountingGroup->AssociateCtrl(i, backupAccounting[i]);
    }

    m_pRootApMacGroup = m_bindings.Create(this, kRootApMacGroup);
    m_pRootApMacGroup->AssociateCtrl(0, &s.m_edRootApMac);
    // The second radio's root AP MAC reaches its page on every model.
    m_pRootApMacGroup->AssociateCtrl(1, &g_dlgWirelessSettings2.m_edRootApMac);

    m_pChannelWidthGroup = m_bindings.Create(this, kChannelWidthGroup);
    m_pChannelWidthGroup->AssociateCtrl(kWidthItem, &s.m_cbChannelWidth);

    m_pWepKeyTypeGroup = m_bindings.Create(this, kWepKeyTypeGroup);
    for (int i = 0; i < 4; ++i)
        m_pWepKeyTypeGroup->AssociateCtrl(i, &s.m_cbWepKeyType[i]);

    m_pRemoteMac2Group = m_bindings.Create(this, kRemoteMacGroup);
    for (int i = 0; i < 8; ++i)
        m_pRemoteMac2Group->AssociateCtrl(i, &s.m_edRemoteMac[i]);

    m_pRemoteMacListGroup = m_bindings.Create(this, kRemoteMacListGroup);
    // Hands the page over as the data of the list walk's completion.
    m_pRemoteMacListGroup->m_pGetDoneData = this;
    m_pRemoteMacListGroup->AttachListCtrl(&holder.m_lstRemoteMacs, false);
}

// ---- AP-mode services ---------------------------------------------------------------------------

void CWirelessDlg::SetRadioMibTable(BOOL bLayout) {
    // Does nothing when the build stopped before the main radio group was made.
    if (!m_pMainRadioGroup)
        return;
    CWirelessSettingsDlg& s = GetSettingsDlg();
    try {
        // Replaces the group's list with the radio table, then ties each control to its item in
        // that new list.
        m_pMainRadioGroup->m_session.m_varList = CSnmpVarList(kRadioTable, MVT_SV, 0);
        // The layout flag chooses the repeater text ("Universal Repeater" or "AP Repeater") in
        // every AP-mode combo filled after this.
        m_bRadioLayout = bLayout ? TRUE : FALSE;
        // A synchronous read leaves the values in the controls by the time the read returns.
        m_pMainRadioGroup->m_nMode = CSnmpBinding::MODE_SYNC;
        // Giving the binding the sub-page's AP-mode combo makes each later read end in
        // SelectApMode.
        static_cast<CApModeBinding*>(m_pMainRadioGroup)->m_pCombo = &s.m_cbApMode;
        const struct {
            int nItem;
            CWnd* pCtrl;
        } ties[] = {
            {kRadioSsid, &s.m_edSsid},
            {kRadioSsidBroadcast, &s.m_cbSsidBroadcast},
            {kRadioChannel, &s.m_edChannelHolder},
            {kRadioChannelList, &s.m_edChannelListHolder},
            {kRadioIndoorList, &s.m_edIndoorListHolder},
            {kRadioWdsList, &s.m_edWdsListHolder},
            {kRadioApMode, &s.m_cbApMode},
            {kRadioAutoChannel, &s.m_chkAutoChannel},
        };
        for (const auto& tie : ties)
            m_pMainRadioGroup->AssociateCtrl(tie.nItem, tie.pCtrl);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

void CWirelessDlg::RefreshApMode() {
    if (!m_pApModeGroup || !m_pBandGroup)
        return;
    try {
        CSnmpVarList& list = m_pApModeGroup->m_session.m_varList;
        // Every item is disabled first so the refresh reads only the AP mode and the auto-channel
        // flag.
        list.SetAllAccess(SNMP_ACCESS_INVALID);
        list.SetAccess(kRadioApMode, SNMP_ACCESS_READWRITE);
        list.SetAccess(kRadioAutoChannel, SNMP_ACCESS_READWRITE);
        m_pApModeGroup->Refresh();
        m_pBandGroup->Refresh();
        // The band text is taken from the combo after the band group's refresh has filled it.
        m_cbBand.GetWindowText(m_strBandText);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

void CWirelessDlg::ResetApModeCombo(CComboBox* pCombo) {
    pCombo->ResetContent();
    // Always offers all five entries; the repeater text follows the current layout flag.
    for (const CapabilityEntry& entry : kCapabilityEntries)
        pCombo->AddString(entry.pszText ? CString(entry.pszText) : RepeaterText());
}

void CWirelessDlg::FillApModeCombo(CComboBox* pCombo, CString strCapability) {
    // The old text is saved because ResetContent clears it and the same mode should stay selected
    // when it is still offered.
    CString strOld;
    pCombo->GetWindowText(strOld);
    pCombo->ResetContent();
    const int nBits = DecimalOrZero(strCapability);
    for (const CapabilityEntry& entry : kCapabilityEntries) {
        // The capability "17" (0x11) matches the masks 0x10 and 0x01 only, so the combo offers
        // "Access Point" and "Wireless Client". A text DecimalOrZero rejects gives 0 and leaves
        // the combo empty.
        if (nBits & entry.nMask)
            pCombo->AddString(entry.pszText ? CString(entry.pszText) : RepeaterText());
    }
    const int nFound = strOld.IsEmpty() ? CB_ERR : pCombo->FindStringExact(-1, strOld);
    if (nFound != CB_ERR) {
        pCombo->SetCurSel(nFound);
        return;
    }
    // When the old mode is gone, or there was none, the first entry is selected and the sub-page
    // is told to reset for it.
    pCombo->SetCurSel(0);
    GetSettingsDlg().OnApModeReset();
}

void CWirelessDlg::SelectApMode(CComboBox* pCombo, const CString& strModeText) {
    // Any mode text containing "Repeater" is looked up as this layout's repeater entry, so both
    // repeater texts find it.
    const CString strEntry = strModeText.Find("Repeater") >= 0 ? RepeaterText() : strModeText;
    const int nFound = pCombo->FindStringExact(-1, strEntry);
    // With no match this is SetCurSel(CB_ERR), which leaves the combo with no selection.
    pCombo->SetCurSel(nFound);
    // Only the main sub-page's combo records the unoffered mode and reapplies the row rules; other
    // combos are only selected in.
    if (pCombo == &GetSettingsDlg().m_cbApMode)
        m_strUnofferedApMode = nFound == CB_ERR ? strModeText : CString();
    if (nFound == CB_ERR) {
        // The combo does not offer the device's mode: other pages still learn it from the frame.
        if (CPageFrame* pFrame = theApp.g_pMainFrame)
            pFrame->SetApModeText(strModeText);
    }
    // The read also put the device's auto-channel flag into its check box: the rules of the mode
    // (no automatic channel in the WDS modes) hold after every read as after a pick.
    if (pCombo == &GetSettingsDlg().m_cbApMode) {
        GetSettingsDlg().ApplyModeRowRules();
        GetSettingsDlg().UpdateChannelState();
    }
}

// ---- band, channel width, HT
// ----------------------------------------------------------------------

void CWirelessDlg::OnBandSelectorSelChange() {
    OnBandSelectorChange();
}

void CWirelessDlg::OnBandSelectorChange() {
    GetSettingsDlg().ArrangeForApMode();
}

void CWirelessDlg::OnBandChange() {
    CWirelessSettingsDlg& s = GetSettingsDlg();
    s.FillChannelList();
    CString strChannel;
    s.m_cbChannel.GetWindowText(strChannel);
    // Channels 165 and 140 always leave the channel width disabled after a band change; any other
    // channel has its width checked again.
    if (strChannel == "165" || strChannel == "140")
        s.m_cbChannelWidth.EnableWindow(FALSE);
    else
        s.RecheckChannelWidth();

    // The Application row and its list follow the band for a Japanese device.
    s.UpdateApplicationList();
    // Re-runs the AP-mode arrangement last, after the channel list, width and application list
    // follow the new band.
    s.OnApModeChange();
}

BOOL CWirelessDlg::UpdateHtFlag() {
    CWirelessSettingsDlg& s = GetSettingsDlg();
    BOOL bRead = TRUE;
    try {
        // The wireless-mode group may be null after a failed build; the data-rate group is then
        // still made and read.
        if (m_pWirelessModeGroup)
            m_pWirelessModeGroup->Refresh();
        if (!m_pDataRateGroup) {
            m_pDataRateGroup = m_bindings.Create(this, kDataRateGroup);
            m_pDataRateGroup->AssociateCtrl(0, &m_edDataRate);
        }
        // Item 0 is re-enabled before each read.
        m_pDataRateGroup->m_session.m_varList.SetAccess(0, SNMP_ACCESS_READWRITE);
        m_pDataRateGroup->Refresh();
    } catch (CVRException* e) {
        SendStatusText(e);
        // After a failed read, the checks below still run on whatever text the controls hold.
        bRead = FALSE;
    }
    CString strChannel, strMode;
    s.m_cbChannel.GetWindowText(strChannel);
    m_cbWifiMode.GetWindowText(strMode);
    // Any mode text containing "11n" counts as HT; without it the width stays disabled.
    m_bHtMode = strMode.Find("11n") >= 0;
    if (!m_bHtMode) {
        s.m_cbChannelWidth.EnableWindow(FALSE);
        return bRead;
    }
    // Here channels 165 and 140 disable the width only when band entry 1 is selected.
    if (m_cbBand.GetCurSel() == 1 && (strChannel == "165" || strChannel == "140"))
        s.m_cbChannelWidth.EnableWindow(FALSE);
    else
        s.RecheckChannelWidth();
    return bRead;
}

void CWirelessDlg::ClearZeroIpFields() {
    CWirelessSettingsDlg& s = GetSettingsDlg();
    for (CNotifyIPAddressCtrl* pField : {&s.m_ipRadiusServer, &s.m_ipBackupRadiusServer,
                                         &s.m_ipAccountingServer, &s.m_ipBackupAccountingServer}) {
        CString strText;
        pField->GetWindowText(strText);
        if (strText == "0.0.0.0")
            pField->ClearAddress();
    }
}

void CWirelessDlg::OnDestroy() {
    // Surveys end first, while their groups still exist, and then every group is deleted.
    DestroySurveys();
    m_bindings.DeleteAll();
    // Nulling the pointers makes the AP-mode services return early instead of using deleted
    // groups. OnInitDialog rebuilds them through IniSnmpRequest.
    for (CSnmpCtrlBinding** ppGroup : {&m_pMssidListGroup,
                                       &m_pShortGiGroup,
                                       &m_pApArrayGroup,
                                       &m_pQosGroup,
                                       &m_pVlanGroup,
                                       &m_pManagementGroup,
                                       &m_pCountryGroup,
                                       &m_pApplicationGroup,
                                       &m_pChannelListsGroup,
                                       &m_pWirelessModeGroup,
                                       &m_pApModeCheckGroup,
                                       &m_pApModeStatusGroup,
                                       &m_pBandGroup,
                                       &m_pRadiusKeyUpdateGroup,
                                       &m_pMacCloneGroup,
                                       &m_pMainRadioGroup,
                                       &m_pApModeGroup,
                                       &m_pRemoteMacGroup,
                                       &m_pSecurityGroup,
                                       &m_pAutoRekeyGroup,
                                       &m_pWepKeyGroup,
                                       &m_pPrimaryAccountingGroup,
                                       &m_pMssidEncryptionGroup,
                                       &m_pMssidAuthGroup,
                                       &m_pSecondaryRadiusGroup,
                                       &m_pSecondaryAccountingGroup,
                                       &m_pRootApMacGroup,
                                       &m_pChannelWidthGroup,
                                       &m_pWepKeyTypeGroup,
                                       &m_pRemoteMac2Group,
                                       &m_pRemoteMacListGroup,
                                       &m_pDataRateGroup})
        *ppGroup = nullptr;
    // The sub-pages' windows go with this page's: their objects outlive it.
    for (CDialog* pSub :
         std::initializer_list<CDialog*>{&g_dlgWirelessSettings, &g_dlgWirelessSettings2}) {
        // The sub-pages are module-wide objects: only their windows are destroyed, so the next
        // OnInitDialog can create them again.
        if (pSub->GetSafeHwnd())
            pSub->DestroyWindow();
    }
    if (m_pRemoteMacDlg && m_pRemoteMacDlg->GetSafeHwnd())
        m_pRemoteMacDlg->DestroyWindow();
    // The holder object goes with the window, so GetRemoteMacDlg must not be called until
    // OnInitDialog makes a new one.
    m_pRemoteMacDlg.reset();
    m_pMainView = nullptr;
    CScrollDlg::OnDestroy();
}
