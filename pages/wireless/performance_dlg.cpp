/*
 * Builds the wireless performance page: it hides its own template rows, puts the radio settings
 * form inside the group box and binds five SNMP groups (radio settings, security, band, data-rate
 * list and multicast rates) to the form's controls. Refresh reads these groups in a fixed order.
 * It then uses the security texts and the Wireless page's band and AP mode to fill, trim, enable
 * and force the form's controls. OnSave checks the value ranges, narrows each group's item access
 * to what should be written, and saves the radio and multicast groups. The per-item access flags
 * on each group's variable list are state shared by Refresh and OnSave, and both reset them before
 * use.
 */
#include "pages/wireless/performance_dlg.h"

#include <climits>
#include <iterator>

#include "common/ctrl_layout.h"
#include "common/exception.h"
#include "common/status_text.h"
#include "common/validators.h"
#include "pages/admin/system_info_dlg.h"
#include "pages/page_support.h"
#include "pages/wireless/wireless_dlg.h"
#include "pages/wireless/wireless_settings_dlg.h"
#include "platform/msgbox.h"
#include "snmp/mib_value_maps.h"
#include "ui/page_view.h"

namespace {

// OID prefixes for the radio and security tables. Each row adds its column and index to the
// prefix, and both macros are undefined once the tables are built.
#define RADIO "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1."
#define SECURITY "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1."

// Access levels set per item at run time. Marking an item with kInvalid keeps it out of the
// group's requests, as the fragment, RTS and other-band mode items show below.
constexpr int kRW = SNMP_ACCESS_READWRITE;
constexpr int kRO = SNMP_ACCESS_READONLY;
constexpr int kInvalid = SNMP_ACCESS_INVALID;

// Columns: OID as stored, name, syntax, access, value map.
const SnmpVarItem kRadioTable[] = {
    {RADIO "23.1", "dot11RadioWave", SNMP_SYNTAX_INTEGER, kRW, &Dot11RadioWaveMap},
    {RADIO "16.1", "dot11WifiMode24G", SNMP_SYNTAX_INTEGER, kRW, &Dot11WifiMode24GMap},
    {RADIO "16.1", "dot11WifiMode5G", SNMP_SYNTAX_INTEGER, kRW, &Dot11WifiMode5GMap},
    {RADIO "11.1", "dot11DataRate", SNMP_SYNTAX_DISPLAYSTR, kRW},
    {RADIO "17.1", "dot11BeaconInterval", SNMP_SYNTAX_INTEGER, kRW},
    {RADIO "18.1", "dot11Dtim", SNMP_SYNTAX_INTEGER, kRW},
    {RADIO "19.1", "dot11FragmentLength", SNMP_SYNTAX_INTEGER, kRW},
    {RADIO "20.1", "dot11RtsLength", SNMP_SYNTAX_INTEGER, kRW},
    {RADIO "21.1", "dot11TransmitPower", SNMP_SYNTAX_INTEGER, kRW, &Dot11TransmitPowerMap2},
    {RADIO "25.1", "dot11Wmm", SNMP_SYNTAX_INTEGER, kRW, &Dot11WmmMap},
    {RADIO "32.1", "dot11ShortGI", SNMP_SYNTAX_INTEGER, kRW, &Dot11ShortGIMap},
    {"1.3.6.1.4.1.171.10.37.44.3.2.1.1.1.1", "dot11LoadBalance", SNMP_SYNTAX_INTEGER, kRW,
     &Dot11LoadBalanceMap2},
    {"1.3.6.1.4.1.171.10.37.44.3.2.1.1.2.1", "dot11UserLimit", SNMP_SYNTAX_INTEGER, kRW},
    {RADIO "33.1", "dot11Igmpsnooping", SNMP_SYNTAX_INTEGER, kRW, &Dot11IgmpsnoopingMap},
    {RADIO "35.1", "dot11RateList", SNMP_SYNTAX_DISPLAYSTR, kRO},
    {RADIO "31.1", "dot11AckTimeout", SNMP_SYNTAX_INTEGER, kRW},
    {"1.3.6.1.4.1.171.10.37.44.3.2.1.1.3.1", "dot11LinkIntegrate", SNMP_SYNTAX_INTEGER, kRW,
     &Dot11LinkIntegrateMap},
    {nullptr},
};
// Row order must match the RadioItem enum and the radioCtrls array, since items are addressed by
// index. The two wireless-mode rows carry the same OID suffix 16.1, so ChooseWifiModeItem keeps
// only one of them active.
const SnmpGroupSpec kRadioGroup = {kRadioTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC, 1000};

// Row positions in kEncryptionTable. All three rows are read-only, and this group is only
// refreshed, never saved.
enum EncryptionItem { kEncryption = 0, kCipher = 1, kAuthentication = 2 };
const SnmpVarItem kEncryptionTable[] = {
    {SECURITY "2.1", "dot11Encryption", SNMP_SYNTAX_INTEGER, kRO, &Dot11EncryptionMap},
    {SECURITY "5.1", "dot11CipherType", SNMP_SYNTAX_INTEGER, kRO, &Dot11CipherTypeMap},
    {SECURITY "1.1", "dot11Authentication", SNMP_SYNTAX_INTEGER, kRO, &Dot11AuthenticationMap},
    {nullptr},
};
const SnmpGroupSpec kEncryptionGroup = {kEncryptionTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC, 1000};

const SnmpVarItem kBandTable[] = {
    {RADIO "34.1", "dot11Band", SNMP_SYNTAX_INTEGER, kRW, &Dot11BandMap},
    {nullptr},
};
// Runs asynchronously, unlike the radio, security and multicast groups.
const SnmpGroupSpec kBandGroup = {kBandTable, MVT_SV, 0, CSnmpBinding::MODE_ASYNC, 1000};

const SnmpVarItem kDataRateListTable[] = {
    {RADIO "30.1", "dot11DataRateList", SNMP_SYNTAX_DISPLAYSTR, kRO},
    {nullptr},
};
const SnmpGroupSpec kDataRateListGroup = {kDataRateListTable, MVT_SV, 0, CSnmpBinding::MODE_ASYNC,
                                          1000};

// Row positions in kMulticastTable. Band 1 uses the A rows and any other band uses the G rows, in
// both Refresh and OnSave.
enum MulticastItem { kMulticastAList = 0, kMulticastGList = 1, kMulticastA = 2, kMulticastG = 3 };
const SnmpVarItem kMulticastTable[] = {
    {RADIO "42.1", "dot11MulticastRateABandList", SNMP_SYNTAX_DISPLAYSTR, kRO},
    {RADIO "43.1", "dot11MulticastRateGBandList", SNMP_SYNTAX_DISPLAYSTR, kRO},
    {RADIO "44.1", "dot11MulticastRateABand", SNMP_SYNTAX_DISPLAYSTR, kRW},
    {RADIO "45.1", "dot11MulticastRateGBand", SNMP_SYNTAX_DISPLAYSTR, kRW},
    {nullptr},
};
const SnmpGroupSpec kMulticastGroup = {kMulticastTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC, 1000};

#undef RADIO
#undef SECURITY

// The page's own rows, hidden: the form replaces them.
const UINT kOwnRows[] = {2601, 2603, 2605, 2608, 2610, 2613, 2064, 2054, 2058, 1447};

// Exact combo entry that TrimWifiModes deletes when the security in use rules it out.
constexpr char kWifiN[] = "802.11n Only";

// Returns the combo's window text rather than an index, so the save writes the rate text that is
// shown.
CString ComboText(CComboBox& combo) {
    CString strText;
    combo.GetWindowText(strText);
    return strText;
}

// An empty or non-numeric field reads as out of every range.
int NumberOf(CEdit& edit) {
    // INT_MIN is below every minimum in CheckRanges, the smallest of which is 0, so empty or
    // non-numeric input always fails the check.
    return ParseNumberText(WindowTextOf(edit), INT_MIN);
}

// Does nothing when the text is absent. If the deleted entry was selected, the selection moves to
// index 0 so the combo still shows an entry.
void RemoveEntry(CComboBox& combo, LPCTSTR pszText) {
    const int nFound = combo.FindStringExact(-1, pszText);
    if (nFound == CB_ERR)
        return;
    // Tested before the deletion, because deleting shifts the indices of the entries that follow.
    const bool bWasSelected = combo.GetCurSel() == nFound;
    combo.DeleteString(nFound);
    if (bWasSelected)
        combo.SetCurSel(0);
}

} // namespace

BEGIN_MESSAGE_MAP(CPerformanceDlg, CScrollDlg)
ON_BN_CLICKED(CPerformanceDlg::kSaveId, OnSave)
ON_WM_DESTROY()
ON_WM_TIMER()
END_MESSAGE_MAP()

CPerformanceDlg::CPerformanceDlg(CWnd* pParent) : CScrollDlg(pParent) {}

// Destroys a window that still exists, so that OnDestroy releases the bindings and the form even
// when the page is deleted without being closed first.
CPerformanceDlg::~CPerformanceDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

// Order matters here: the form must exist before IniSnmpRequest, which binds the form's controls
// and returns at once if there is no form.
BOOL CPerformanceDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    // The scroll width follows the page view's page rectangle, and the height follows this
    // dialog's own client area.
    if (g_pPageView) {
        CRect rcClient;
        GetClientRect(&rcClient);
        SetScrollSize(g_pPageView->m_rcPage.Width(), rcClient.Height());
    }
    // IDs missing from the template are skipped.
    for (UINT nId : kOwnRows) {
        if (CWnd* pCtrl = GetDlgItem(static_cast<int>(nId)))
            pCtrl->ShowWindow(SW_HIDE);
    }
    m_btnSave.SubclassDlgItem(kSaveId, this);
    SetDlgItemText(kTitleId, "Performance Settings");
    m_fontTitle.CreateFont(6, 8, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans serif");
    GetDlgItem(kTitleId)->SetFont(&m_fontTitle);

    CWnd* pBox = GetDlgItem(kFormBoxId);
    // The form is a child of the group box and fills its client area. If creation fails,
    // IniSnmpRequest binds no groups.
    m_dlgForm.Create(CRadioSettingsDlg::IDD, pBox);
    if (m_dlgForm.GetSafeHwnd()) {
        CRect rcBox;
        pBox->GetClientRect(&rcBox);
        m_dlgForm.MoveWindow(&rcBox, TRUE);
        m_dlgForm.ShowWindow(SW_SHOW);
    }
    IniSnmpRequest();
    return TRUE;
}

// Creates each group from its spec and links the controls by item index; radioCtrls has 17
// entries, one for each table row. A CVRException ends the binding and is shown as status text,
// and the layout call after it still runs.
void CPerformanceDlg::IniSnmpRequest() {
    if (!m_dlgForm.GetSafeHwnd())
        return;
    CRadioSettingsDlg& f = m_dlgForm;
    try {
        m_pRadioGroup = m_bindings.Create(this, kRadioGroup);
        CWnd* const radioCtrls[] = {&f.m_cbRadio,      &f.m_cbWifiMode24,   &f.m_cbWifiMode5,
                                    &f.m_edDataRate,   &f.m_edBeacon,       &f.m_edDtim,
                                    &f.m_edFragment,   &f.m_edRts,          &f.m_cbTransmitPower,
                                    &f.m_cbWmm,        &f.m_cbShortGi,      &f.m_cbLoadBalance,
                                    &f.m_edUserLimit,  &f.m_cbIgmp,         &f.m_edRateList,
                                    &f.m_edAckTimeout, &f.m_cbLinkIntegrity};
        for (int i = 0; i < static_cast<int>(std::size(radioCtrls)); ++i)
            m_pRadioGroup->AssociateCtrl(i, radioCtrls[i]);
        // Fragmentation and RTS never take part.
        m_pRadioGroup->m_session.m_varList.SetAccess(kFragment, kInvalid);
        m_pRadioGroup->m_session.m_varList.SetAccess(kRts, kInvalid);

        // The security group gets no controls, because ReadSecurityTexts only turns its values
        // into texts.
        m_pEncryptionGroup = m_bindings.Create(this, kEncryptionGroup);
        m_pBandGroup = m_bindings.Create(this, kBandGroup);
        m_pBandGroup->AssociateCtrl(0, &f.m_cbBand);
        m_pDataRateListGroup = m_bindings.Create(this, kDataRateListGroup);
        m_pDataRateListGroup->AssociateCtrl(0, &f.m_edDataRateList);
        m_pMulticastGroup = m_bindings.Create(this, kMulticastGroup);
        CWnd* const multicastCtrls[] = {&f.m_edMulticastAList, &f.m_edMulticastGList,
                                        &f.m_edMulticastA, &f.m_edMulticastG};
        // Four edits in MulticastItem order. Refresh passes them to ShowBand, and OnSave copies
        // the multicast combo's text back into them.
        for (int i = 0; i < 4; ++i)
            m_pMulticastGroup->AssociateCtrl(i, multicastCtrls[i]);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    // The 5 GHz wireless-mode combo takes the place of the 2.4 GHz one.
    PlaceCtrlVertically(&f, &f.m_cbWifiMode5, &f.m_cbWifiMode24, 0, FALSE, 0);
}

// A band combo with no window counts as band 0, the same as any selection other than index 1.
int CPerformanceDlg::CurrentBand() const {
    return g_dlgWireless.m_cbBand.GetSafeHwnd() && g_dlgWireless.m_cbBand.GetCurSel() == 1 ? 1 : 0;
}

// Substring test, so any AP mode text that contains "Client" counts as client mode.
bool CPerformanceDlg::IsClientMode() const {
    return g_dlgWireless.GetSettingsDlg().GetApModeText().Find("Client") >= 0;
}

// Both rows share one OID, so exactly one stays writable: band 1 keeps kWifiMode5 and any other
// band keeps kWifiMode24. Callers run this after SetAllAccess, which would otherwise enable both
// rows again.
void CPerformanceDlg::ChooseWifiModeItem() {
    CSnmpVarList& items = m_pRadioGroup->m_session.m_varList;
    const int nBand = CurrentBand();
    items.SetAccess(kWifiMode24, nBand == 0 ? kRW : kInvalid);
    items.SetAccess(kWifiMode5, nBand == 1 ? kRW : kInvalid);
}

// Converts the raw security values to display text through each row's value map, in table order.
// It must follow the security group's refresh.
void CPerformanceDlg::ReadSecurityTexts() {
    CSnmpVarList& items = m_pEncryptionGroup->m_session.m_varList;
    CString* const texts[] = {&m_strEncryption, &m_strCipher, &m_strAuthentication};
    for (int i = 0; i < 3; ++i) {
        const SnmpVarItem* pItem = items.GetItem(i);
        *texts[i] = pItem->pValueMap->ValueToText(pItem->strValue);
    }
}

// 802.11n is ruled out for: open system with encryption enabled, shared key, 802.1x, or an
// authentication text containing "WPA" with cipher "tkip" (case-insensitive). Any of these removes
// the entry from both mode combos.
void CPerformanceDlg::TrimWifiModes() {
    const CString& auth = m_strAuthentication;
    const bool bWep = auth == "Open System" && m_strEncryption == "Enable";
    const bool bNoN = bWep || auth == "Shared Key" ||
                      (auth.Find("WPA") >= 0 && m_strCipher.CompareNoCase("tkip") == 0) ||
                      auth == "802.1x";
    if (!bNoN)
        return;
    RemoveEntry(m_dlgForm.m_cbWifiMode24, kWifiN);
    RemoveEntry(m_dlgForm.m_cbWifiMode5, kWifiN);
}

// Outside "Access Point" and "WDS with AP", load balance is set to index 0 and disabled. In client
// mode the radio combo goes to index 1, beacon and DTIM are emptied, and both mode combos go to
// index 0. Those five controls are disabled in client mode and enabled otherwise.
void CPerformanceDlg::ApplyApModeRules() {
    CRadioSettingsDlg& f = m_dlgForm;
    const CString strApMode = g_dlgWireless.GetSettingsDlg().GetApModeText();
    if (strApMode != "Access Point" && strApMode != "WDS with AP") {
        f.m_cbLoadBalance.SetCurSel(0);
        f.m_cbLoadBalance.EnableWindow(FALSE);
    }
    const bool bClient = IsClientMode();
    if (bClient) {
        f.m_cbRadio.SetCurSel(1);
        f.m_edBeacon.SetWindowText("");
        f.m_edDtim.SetWindowText("");
        f.m_cbWifiMode24.SetCurSel(0);
        f.m_cbWifiMode5.SetCurSel(0);
    }
    for (CWnd* pCtrl : std::initializer_list<CWnd*>{&f.m_cbRadio, &f.m_edBeacon, &f.m_edDtim,
                                                    &f.m_cbWifiMode24, &f.m_cbWifiMode5})
        pCtrl->EnableWindow(!bClient);
}

// Does nothing until IniSnmpRequest has created the radio group.
void CPerformanceDlg::Refresh() {
    if (!m_pRadioGroup)
        return;
    CRadioSettingsDlg& f = m_dlgForm;
    try {
        CSnmpVarList& items = m_pRadioGroup->m_session.m_varList;
        // Clears access left by the last save, which may have made every item invalid, then
        // applies the fixed rules again: fragment and RTS stay out and the rate list is read-only.
        items.SetAllAccess(kRW);
        items.SetAccess(kFragment, kInvalid);
        items.SetAccess(kRts, kInvalid);
        items.SetAccess(kRateList, kRO);

        // The Wireless page is refreshed first, because its AP mode and band decide the rules
        // applied below.
        g_dlgWireless.RefreshApMode();
        if (CSnmpCtrlBinding* pMain = g_dlgWireless.m_pMainRadioGroup) {
            // Item 6 of the main radio group is made writable and read again only when that group
            // has more than six items.
            if (pMain->m_session.m_varList.GetItemCount() > 6) {
                pMain->m_session.m_varList.SetAccess(6, kRW);
                pMain->Refresh();
            }
        }
        if (CSnmpCtrlBinding* pWidth = g_dlgWireless.m_pChannelWidthGroup) {
            pWidth->m_session.m_varList.SetAccess(1, kRW);
            pWidth->Refresh();
        }

        // Security is read early so that TrimWifiModes has current texts after the radio read.
        m_pEncryptionGroup->Refresh();
        ReadSecurityTexts();
        m_pBandGroup->Refresh();
        // A previous save may have marked one band's rate invalid, so both rates are enabled again
        // and read.
        CSnmpVarList& multicast = m_pMulticastGroup->m_session.m_varList;
        multicast.SetAccess(kMulticastA, kRW);
        multicast.SetAccess(kMulticastG, kRW);
        m_pMulticastGroup->Refresh();

        // Here "access" means the AP mode text contains "Access". The user limit edit is disabled
        // again after OnLoadBalanceChange below, so it stays disabled afterwards.
        const bool bAccess = g_dlgWireless.GetSettingsDlg().GetApModeText().Find("Access") >= 0;
        f.m_cbLoadBalance.EnableWindow(bAccess);
        if (!bAccess)
            f.m_edUserLimit.EnableWindow(FALSE);

        // The mode combos get their full lists back before the read selects in them.
        Dot11WifiMode24GMap.FillComboBox(&f.m_cbWifiMode24);
        Dot11WifiMode5GMap.FillComboBox(&f.m_cbWifiMode5);
        // Must come after FillComboBox and before the radio read, so that only the current band's
        // mode item is requested.
        ChooseWifiModeItem();
        m_pRadioGroup->Refresh();
        m_pDataRateListGroup->Refresh();

        // Only the current band's mode combo is shown. Band 1 passes the A multicast list and rate
        // to the form, and any other band passes the G ones.
        const int nBand = CurrentBand();
        f.m_cbWifiMode5.ShowWindow(nBand == 1 ? SW_SHOW : SW_HIDE);
        f.m_cbWifiMode24.ShowWindow(nBand == 1 ? SW_HIDE : SW_SHOW);
        // Trimming after the read lets the read select within the full list. If the removed entry
        // was the one selected, RemoveEntry moves the selection to index 0.
        TrimWifiModes();
        f.ShowBand(nBand, WindowTextOf(nBand == 1 ? f.m_edMulticastAList : f.m_edMulticastGList),
                   WindowTextOf(nBand == 1 ? f.m_edMulticastA : f.m_edMulticastG));
        // A read value that matched no entry leaves the combo without a selection, so index 0 is
        // chosen instead.
        for (CComboBox* pMode : {static_cast<CComboBox*>(&f.m_cbWifiMode24),
                                 static_cast<CComboBox*>(&f.m_cbWifiMode5)}) {
            if (pMode->GetCurSel() == CB_ERR)
                pMode->SetCurSel(0);
        }
        f.OnLoadBalanceChange();
        if (!bAccess)
            f.m_edUserLimit.EnableWindow(FALSE);
        // Runs last so its forced values override what the reads put into the controls.
        ApplyApModeRules();
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

// Checks the edits in table order against inclusive ranges and stops at the first failure: it
// shows the message, selects the edit's text, focuses it and returns false. For example, a beacon
// of "20" is below 25, so the first message appears. The Ack message quotes 50 when the minimum is
// 50 and 64 otherwise.
bool CPerformanceDlg::CheckRanges() {
    CRadioSettingsDlg& f = m_dlgForm;
    const int nAckMin = CRadioSettingsDlg::AckMinimum(CurrentBand());
    struct RangeCheck {
        CEdit& edit;
        int nMin;
        int nMax;
        LPCTSTR pszRefusal;
        bool bOnlyWhileVisible;
    };
    const RangeCheck checks[] = {
        {f.m_edBeacon, 25, 500, "Please input a number between 25 and 500.", false},
        {f.m_edDtim, 1, 15, "Please input a number between 1 and 15.", false},
        {f.m_edFragment, 256, 2346, "Please input a number between 256 and 2346.", true},
        {f.m_edRts, 1, 2346, "Please input a number between 1 and 2346.", true},
        {f.m_edUserLimit, 0, 64, "The range of 'User Limit' is from 0 to 64.", false},
        {f.m_edAckTimeout, nAckMin, 200,
         nAckMin == 50 ? "The Ack TimeOut value range is 50~200."
                       : "The Ack TimeOut value range is 64~200.",
         false},
    };
    for (const RangeCheck& check : checks) {
        // Tests the edit's own WS_VISIBLE style, so hidden fragment and RTS fields are skipped.
        if (check.bOnlyWhileVisible && !(check.edit.GetStyle() & WS_VISIBLE))
            continue;
        const int nValue = NumberOf(check.edit);
        if (nValue >= check.nMin && nValue <= check.nMax)
            continue;
        AfxMessageBox(check.pszRefusal, MB_OK);
        check.edit.SetSel(0, -1);
        check.edit.SetFocus();
        return false;
    }
    return true;
}

// Ranges are checked only when the radio combo is at index 1 outside client mode; in client mode
// the five fields ApplyApModeRules forces are left out of the save.
void CPerformanceDlg::OnSave() {
    if (!m_pRadioGroup)
        return;
    CRadioSettingsDlg& f = m_dlgForm;
    const bool bRadioOn = f.m_cbRadio.GetCurSel() == 1;
    const bool bClient = IsClientMode();
    if (bRadioOn && !bClient && !CheckRanges())
        return;

    CSnmpVarList& items = m_pRadioGroup->m_session.m_varList;
    // May return null, so each use is guarded.
    CSystemInfoDlg* pWait = SaveWaitPage();
    if (pWait)
        pWait->ShowSaveWait(0);
    try {
        if (bRadioOn) {
            items.SetAllAccess(kRW);
            items.SetAccess(kFragment, kInvalid);
            items.SetAccess(kRts, kInvalid);
            items.SetAccess(kRateList, kRO);
            ChooseWifiModeItem();
            if (bClient) {
                // The client mode shows these as fixed entries or empty, whatever the device
                // holds: they are not the user's to change here, so the device keeps its own.
                for (int nItem : {kRadioWave, kWifiMode24, kWifiMode5, kBeacon, kDtim})
                    items.SetAccess(nItem, kInvalid);
            }
            // The multicast combo holds the current band's rate. Its text goes into that band's
            // edit while the other edit keeps its own text; for example, band 1 writes the combo
            // text to the A edit and saves only kMulticastA.
            const int nBand = CurrentBand();
            f.m_edMulticastA.SetWindowText(nBand == 1 ? ComboText(f.m_cbMulticast)
                                                      : WindowTextOf(f.m_edMulticastA));
            f.m_edMulticastG.SetWindowText(nBand == 1 ? WindowTextOf(f.m_edMulticastG)
                                                      : ComboText(f.m_cbMulticast));
            CSnmpVarList& multicast = m_pMulticastGroup->m_session.m_varList;
            multicast.SetAccess(kMulticastAList, kInvalid);
            multicast.SetAccess(kMulticastGList, kInvalid);
            multicast.SetAccess(kMulticastA, nBand == 1 ? kRW : kInvalid);
            multicast.SetAccess(kMulticastG, nBand == 1 ? kInvalid : kRW);
            // A throw from either save skips the rest and falls through to the status text and
            // FinishSave below.
            m_pRadioGroup->Save(false, true);
            m_pMulticastGroup->Save(false, true);
            SendStatusText(WM_COPYDATA, "Set OK.");
            if (pWait)
                pWait->FinishSave(0);
            // Refresh reads the device again after the wait page has finished. The early return
            // skips the FinishSave at the end, so it runs only once.
            Refresh();
            return;
        }
        // Radio off writes only the radio wave item, so fields whose ranges were not checked are
        // not sent.
        items.SetAllAccess(kInvalid);
        items.SetAccess(kRadioWave, kRW);
        m_pRadioGroup->Save(false, true);
        SendStatusText(WM_COPYDATA, "Set OK.");
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    if (pWait)
        pWait->FinishSave(0);
}

// Each timer fires once: it is killed on its first tick and nothing else is done.
void CPerformanceDlg::OnTimer(UINT_PTR nIdEvent) {
    KillTimer(nIdEvent);
}

// The pointers are cleared before DeleteAll frees the groups, and the form is destroyed before the
// base class handles the message.
void CPerformanceDlg::OnDestroy() {
    m_pRadioGroup = m_pEncryptionGroup = m_pBandGroup = nullptr;
    m_pDataRateListGroup = m_pMulticastGroup = nullptr;
    m_bindings.DeleteAll();
    if (m_dlgForm.GetSafeHwnd())
        m_dlgForm.DestroyWindow();
    CScrollDlg::OnDestroy();
}
