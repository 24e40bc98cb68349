// The Multi-SSID page's form of one SSID: the security choices, the fields each choice shows and
// enables, the key rules, "Add" (the SSID's row written in two steps) and "Delete".
#include <initializer_list>

#include "common/exception.h"
#include "common/status_text.h"
#include "common/validators.h"
#include "pages/admin/system_info_dlg.h"
#include "pages/page_support.h"
#include "pages/wireless/multi_ssid_dlg.h"
#include "pages/wireless/wireless_dlg.h"
#include "pages/wireless/wireless_settings_dlg.h"
#include "platform/msgbox.h"

namespace {

// Access marks on the table's variables: an item marked kRW goes into the next write, and one
// marked kRO is left out, so the device keeps its value.
constexpr int kRW = SNMP_ACCESS_READWRITE;
constexpr int kRO = SNMP_ACCESS_READONLY;
constexpr int kKey = SNMP_ACCESS_NOTACCESS;

// The security modes, as entries of the hidden authentication combo (value n + 1).
enum AuthEntry {
    // Each entry is a row of the hidden authentication combo. The WPA classes interleave Personal
    // and Enterprise, so adding 2 moves from WPA to WPA2 and adding 4 moves to Auto. For example,
    // Personal is 3, WPA2-Personal is 5 and Auto-Personal is 7.
    kOpenSystem = 0,
    kSharedKey = 1,
    kWpaPersonal = 3,
    kWpaEnterprise = 4,
    kWpa2Personal = 5,
    kWpa2Enterprise = 6,
    kWpaAutoPersonal = 7,
    kWpaAutoEnterprise = 8,
    k8021x = 9,
};

// True for the Personal entries of all three WPA modes, so callers need not care which WPA mode is
// chosen.
bool IsPersonal(int n) {
    return n == kWpaPersonal || n == kWpa2Personal || n == kWpaAutoPersonal;
}
bool IsEnterprise(int n) {
    return n == kWpaEnterprise || n == kWpa2Enterprise || n == kWpaAutoEnterprise;
}

CString TextOf(const CWnd& wnd) {
    return WindowTextOf(wnd);
}

// A field takes part in validation and in the write only when it is both on show and enabled. A
// hidden field or a greyed one is ignored.
bool IsUsable(const CWnd& wnd) {
    return (wnd.GetStyle() & WS_VISIBLE) && wnd.IsWindowEnabled();
}

// Leading decimal digits after an optional sign; no digits reads as 0.
long LeadingNumber(const CString& strText) {
    const std::string text = strText.str();
    size_t i = 0;
    bool bNegative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        bNegative = text[i++] == '-';
    long nValue = 0;
    // Stops taking digits once the value reaches 100000000, so a long run of digits cannot
    // overflow. For example, "123456789012" stops at 123456789. That is still above every range
    // checked here, such as 9999999 or 65535.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && nValue < 100000000L; ++i)
        nValue = nValue * 10 + (text[i] - '0');
    return bNegative ? -nValue : nValue;
}

// Only a space counts as blank; an empty text never does.
bool HasBlankEnd(const CString& strText) {
    return !strText.IsEmpty() && (strText[0] == ' ' || strText[strText.GetLength() - 1] == ' ');
}

// Shows the message, selects the field's whole text unless bSelect is false, and puts the focus
// there so the person can retype. Callers return right after it to stop the save.
void Refuse(LPCTSTR pszText, CEdit& field, bool bSelect = true) {
    AfxMessageBox(pszText, MB_OK);
    if (bSelect)
        field.SetSel(0, -1);
    field.SetFocus();
}

// When the text is absent, the combo's current selection stays as it was.
void SelectExact(CComboBox& combo, LPCTSTR pszText) {
    const int nEntry = combo.FindStringExact(-1, pszText);
    if (nEntry != CB_ERR)
        combo.SetCurSel(nEntry);
}

// IDs with no control on the dialog are skipped, here and in EnableCtrls.
void ShowCtrls(CWnd* pDlg, std::initializer_list<UINT> ids, bool bShow) {
    for (UINT nId : ids) {
        if (CWnd* pCtrl = pDlg->GetDlgItem(static_cast<int>(nId)))
            pCtrl->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    }
}

void EnableCtrls(CWnd* pDlg, std::initializer_list<UINT> ids, bool bEnable) {
    for (UINT nId : ids) {
        if (CWnd* pCtrl = pDlg->GetDlgItem(static_cast<int>(nId)))
            pCtrl->EnableWindow(bEnable);
    }
}

// The key group's frame (2470) followed by its rows' controls. Each list holds a frame and/or rows
// that are shown or hidden together; StackSecurityRows then closes the gaps.
const std::initializer_list<UINT> kKeyRows = {2470, 2153, 2135, 2154, 1828, 2155,
                                              1760, 2156, 1328, 2066, 2068};
// Only the frame 2472 and the first three WPA rows. The pass phrase, confirmation, key-change and
// key-update rows are separate lists, so each security shows just its own subset.
const std::initializer_list<UINT> kWpaRows = {2472, 2816, 1834, 2150, 1817, 2147, 1823};
const std::initializer_list<UINT> kPassPhraseRows = {2148, 1350};
const std::initializer_list<UINT> kConfirmPassPhraseRows = {2173, 1516};
const std::initializer_list<UINT> kKeyChangeRows = {1051, 1986, 1989, 1060, 1992, 1076,
                                                    1994, 1078, 1996, 1146, 2000};
// The radius frame 2817 and its three rows, placed inside the WPA frame by StackSecurityRows.
const std::initializer_list<UINT> kRadiusRows = {2817, 2151, 1009, 2152, 1443, 2149, 1462};
const std::initializer_list<UINT> kKeyUpdateRows = {2905, 1854};

} // namespace

// With the AP mode "WDS with AP", the entries "WPA Only", "WPA-Enterprise" and "802.1x" are not
// offered.
void CMultiSsidDlg::FillSecurityCombos() {
    const bool bWdsWithAp = g_dlgWireless.GetSettingsDlg().GetApModeText().Find("WDS with AP") >= 0;
    m_cbWpaMode.ResetContent();
    m_cbWpaMode.AddString("Auto (WPA or WPA2)");
    m_cbWpaMode.AddString("WPA2 Only");
    if (!bWdsWithAp)
        m_cbWpaMode.AddString("WPA Only");
    m_cbSecurity.ResetContent();
    for (LPCTSTR psz : {"None", "Open System", "WPA-Personal"})
        m_cbSecurity.AddString(psz);
    if (!bWdsWithAp) {
        m_cbSecurity.AddString("WPA-Enterprise");
        m_cbSecurity.AddString("802.1x");
    }
    m_cbWpaMode.SetCurSel(0);
    // Without encryption, the SSID shows "None" (entry 0) whatever authentication it names.
    if (TextOf(m_cbEncryption) != "Enable") {
        m_cbSecurity.SetCurSel(0);
        return;
    }
    const CString strAuth = TextOf(m_cbAuthentication);
    int nSecurity;
    // The hidden authentication text picks the Security entry by class: Personal/PSK,
    // Enterprise/EAP, Shared. For any other text, a prefix search is used, and an empty text gives
    // CB_ERR.
    if (strAuth.Find("Personal") >= 0 || strAuth.Find("PSK") >= 0)
        nSecurity = m_cbSecurity.FindStringExact(-1, "WPA-Personal");
    else if (strAuth.Find("Enterprise") >= 0 || strAuth.Find("EAP") >= 0)
        nSecurity = m_cbSecurity.FindString(-1, "WPA-Enterprise");
    else if (strAuth.Find("Shared") >= 0)
        nSecurity = 1;
    else
        nSecurity = strAuth.IsEmpty() ? CB_ERR : m_cbSecurity.FindString(-1, strAuth);
    // A security of a class the AP mode does not offer (or one the page does not know) is not
    // shown as another, weaker one: no entry is selected, and "Add" keeps it as it is.
    m_cbSecurity.SetCurSel(nSecurity);
    // The WPA mode comes from the authentication text. "WPA-P…" or "WPA-E…" means WPA Only,
    // "WPA2-…" means WPA2 Only, and anything else means Auto.
    LPCTSTR pszMode = "Auto (WPA or WPA2)";
    if (strAuth.Find("WPA-P") >= 0 || strAuth.Find("WPA-E") >= 0)
        pszMode = "WPA Only";
    else if (strAuth.Find("WPA2-") >= 0)
        pszMode = "WPA2 Only";
    const int nMode = m_cbWpaMode.FindStringExact(-1, pszMode);
    // Under "WDS with AP", "WPA Only" is not listed, so a WPA-only SSID falls back to entry 0,
    // Auto.
    m_cbWpaMode.SetCurSel(nMode == CB_ERR ? 0 : nMode);
}

// Turns the Security and WPA Mode texts into a hidden-combo entry. For example, "WPA-Enterprise"
// with "WPA2 Only" gives 4 + 2 = 6 (kWpa2Enterprise). "None", "Open System" or no selection give
// kOpenSystem.
int CMultiSsidDlg::GetAuthenticationIndex() {
    const CString strSecurity = TextOf(m_cbSecurity);
    const int nMode = m_cbWpaMode.GetCurSel();
    const CString strMode = TextOf(m_cbWpaMode);
    // "WPA Only" adds 0, "WPA2 Only" adds 2, and Auto (or no mode) adds 4.
    const int nStep = strMode == "WPA Only" ? 0 : strMode == "WPA2 Only" ? 2 : 4;
    (void)nMode;
    if (strSecurity == "Shared Key")
        return kSharedKey;
    if (strSecurity == "WPA-Personal")
        return kWpaPersonal + nStep;
    if (strSecurity == "WPA-Enterprise")
        return kWpaEnterprise + nStep;
    if (strSecurity == "802.1x")
        return k8021x;
    return kOpenSystem;
}

// Keeps the hidden encryption and authentication combos in step with Security, shows only the rows
// that security uses, then re-enables fields and restacks the page.
void CMultiSsidDlg::OnSecurityChange() {
    const int nSecurity = m_cbSecurity.GetCurSel();
    // Without a Security entry the hidden combos keep what the device holds.
    const int nAuth = nSecurity < 0 ? -1 : GetAuthenticationIndex();
    if (nSecurity >= 0) {
        // Encryption entry 1 for every Security but "None" (entry 0).
        m_cbEncryption.SetCurSel(nSecurity > 0 ? 1 : 0);
        m_cbAuthentication.SetCurSel(nAuth);
    }

    // Everything is hidden first, so switching security never leaves the previous choice's rows on
    // show.
    for (auto rows : {kKeyRows, kWpaRows, kPassPhraseRows, kConfirmPassPhraseRows, kKeyChangeRows,
                      kRadiusRows, kKeyUpdateRows})
        ShowCtrls(this, rows, false);
    if (IsEnabledState() && nSecurity >= 0) {
        // Entries 0 and 1 ("None" and "Open System") show the key group.
        if (nSecurity <= 1) {
            ShowCtrls(this, kKeyRows, true);
        } else if (IsPersonal(nAuth)) {
            ShowCtrls(this, kWpaRows, true);
            ShowCtrls(this, kPassPhraseRows, true);
            SetDlgItemText(2472, "PassPhrase Settings");
            // Manual is checked unless the device's rekey control reads "Enable"; the confirmation
            // row follows it.
            const bool bManual = TextOf(m_cbRekeyControl) != "Enable";
            CheckDlgButton(kManualId, bManual ? BST_CHECKED : BST_UNCHECKED);
            CheckDlgButton(kPeriodicalId, bManual ? BST_UNCHECKED : BST_CHECKED);
            ShowCtrls(this, kConfirmPassPhraseRows, bManual);
            // The key-change rows appear only when the AP mode text is exactly "Access Point".
            if (g_dlgWireless.GetSettingsDlg().GetApModeText() == "Access Point")
                ShowCtrls(this, kKeyChangeRows, true);
            // Running the radio's handler loads the matching pass phrase text and sets the fields
            // that the radio governs.
            if (bManual)
                OnManualKey();
            else
                OnPeriodicalKey();
        } else if (IsEnterprise(nAuth)) {
            ShowCtrls(this, kWpaRows, true);
            ShowCtrls(this, kRadiusRows, true);
            SetDlgItemText(2472, "Radius Server Settings");
        } else if (nAuth == k8021x) {
            ShowCtrls(this, {2472}, true);
            ShowCtrls(this, kKeyUpdateRows, true);
            ShowCtrls(this, kRadiusRows, true);
            SetDlgItemText(2472, "Radius Server Settings");
        }
    }
    // Order matters. Enabling comes before the note, because the note may restack. The final
    // StackSecurityRows closes the gaps left by the rows hidden above.
    EnableByState();
    UpdateSecurityNote();
    StackSecurityRows();
    Invalidate();
}

// The note shows only while the page is enabled, no Security has been chosen, and the device's
// read encryption is non-zero. It also needs the form to be unable to reproduce the read
// authentication, encryption or (when on show) cipher.
void CMultiSsidDlg::UpdateSecurityNote() {
    bool bShow = false;
    // An SSID without encryption shows as "None" whatever authentication it names.
    if (IsEnabledState() && !m_bSecurityChosen && m_nReadEncryption != 0) {
        const int nSecurity = m_cbSecurity.GetCurSel();
        const bool bCipherShown = (m_cbCipher.GetStyle() & WS_VISIBLE) != 0;
        // With no Security entry, the note always shows. Otherwise it shows when a hidden value
        // computed from the form differs from the one read.
        bShow = nSecurity < 0 || GetAuthenticationIndex() != m_nReadAuthentication ||
                m_cbEncryption.GetCurSel() != m_nReadEncryption ||
                (bCipherShown && m_cbCipherType.GetCurSel() != m_nReadCipher);
    }
    if (bShow) {
        CString strNote;
        strNote.Format("The device holds %s for this SSID, which this form does not offer here. "
                       "\"Add\" keeps it unless you choose a Security.",
                       m_strReadSecurity.GetString());
        m_stSecurityNote.SetWindowText(strNote);
    }
    // The note takes its own slot above the security group, so the page restacks only when its
    // visibility actually changes.
    if (((m_stSecurityNote.GetStyle() & WS_VISIBLE) != 0) != bShow) {
        m_stSecurityNote.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
        StackSecurityRows();
    }
}

// Runs once all other marks are set in OnAdd. It makes the write keep the device's security
// whenever the person never picked one.
void CMultiSsidDlg::KeepReadSecurity() {
    if (m_bSecurityChosen)
        return;
    // What the second write would send: the authentication of the Security and WPA Mode (none
    // chosen: the one read), the hidden encryption and cipher.
    CSnmpVarList& items = m_pTableGroup->m_session.m_varList;
    // With no Security entry, the hidden combo still holds the read value, so it is the one
    // compared.
    const int nAuth =
        m_cbSecurity.GetCurSel() < 0 ? m_cbAuthentication.GetCurSel() : GetAuthenticationIndex();
    // Each field that the form would change is marked kRO, so the device keeps its value.
    if (nAuth != m_nReadAuthentication)
        items.SetAccess(kAuthentication, kRO);
    if (m_cbEncryption.GetCurSel() != m_nReadEncryption)
        items.SetAccess(kEncryption, kRO);
    if (m_cbCipherType.GetCurSel() != m_nReadCipher)
        items.SetAccess(kCipherType, kRO);
}

// Everything is disabled first; then only the fields of the chosen security are enabled.
// bSecurityOn lets a greyed Security combo keep those fields greyed too.
void CMultiSsidDlg::EnableBySecurity() {
    const int nSecurity = m_cbSecurity.GetCurSel();
    const int nAuth = GetAuthenticationIndex();
    const bool bSecurityOn = m_cbSecurity.IsWindowEnabled() != FALSE;
    const std::initializer_list<UINT> keyFields = {kKeySizeId, kKeyIndexId, kKeyTypeId, kKeyId,
                                                   kConfirmKeyId};
    const std::initializer_list<UINT> radiusFields = {kRadiusServerId, kRadiusPortId,
                                                      kRadiusSecretId};
    EnableCtrls(this, keyFields, false);
    EnableCtrls(this, radiusFields, false);
    EnableCtrls(
        this,
        {kCipherId, kGroupKeyId, kPassPhraseId, kConfirmPassPhraseId, kWpaModeId, kKeyUpdateId},
        false);
    EnableCtrls(
        this,
        {kManualId, kPeriodicalId, kRekeyDayId, kRekeyHourId, kRekeyMinuteId, kTimeIntervalId},
        false);
    if (nSecurity < 0) {
        // No Security entry: nothing of a security is edited until the person picks one.
    } else if (nSecurity == 1) {
        // Only "Open System" (entry 1) edits the WEP key. "None" gives kOpenSystem and matches no
        // branch, so its fields stay disabled.
        EnableCtrls(this, keyFields, bSecurityOn);
    } else if (IsPersonal(nAuth)) {
        m_cbWpaMode.EnableWindow(TRUE);
        EnableCtrls(this, {kCipherId, kGroupKeyId, kManualId, kPeriodicalId}, bSecurityOn);
        // The pass phrase and the key-change fields follow the checked radio.
        EnableKeyChangeFields();
    } else if (IsEnterprise(nAuth) || nAuth == k8021x) {
        m_cbWpaMode.EnableWindow(TRUE);
        EnableCtrls(this, {kCipherId, kGroupKeyId, kKeyUpdateId}, bSecurityOn);
        EnableCtrls(this, radiusFields, bSecurityOn);
    }
    // Runs last. For a secondary SSID in the enabled state, it re-enables the radius fields
    // whatever the branch above chose.
    OnRadiusServerMode();
}

// The focused field is emptied. The edited flags record that the key or pass phrase was retyped;
// ValidateSecurity and OnAdd read them to decide what is written.
void CMultiSsidDlg::OnSecretFocus() {
    // A secret is always typed anew: the focused field is emptied.
    CWnd* pFocus = CWnd::GetFocus();
    if (!pFocus)
        return;
    pFocus->SetWindowText("");
    if (pFocus == &m_edKey)
        m_bKeyEdited = true;
    if (pFocus == &m_edPassPhrase)
        m_bPassPhraseEdited = true;
}

// Enables the schedule fields only while Periodical is checked. The pass phrase fields follow
// Manual.
void CMultiSsidDlg::EnableKeyChangeFields() {
    const bool bManual = IsDlgButtonChecked(kManualId) == BST_CHECKED;
    const bool bPeriodical = IsDlgButtonChecked(kPeriodicalId) == BST_CHECKED;
    // The primary SSID's own periodic change fixes the schedule.
    bool bFixed = false;
    // Row 0 of the table is the primary SSID. When it is Personal with rekey "enable", the
    // schedule fields stay disabled even under Periodical.
    if (m_lstTable.GetItemCount() > 0) {
        CString strAuth = m_lstTable.GetItemText(0, kAuthentication);
        CString strRekey = m_lstTable.GetItemText(0, kRekeyControl);
        strAuth.MakeLower();
        strRekey.MakeLower();
        bFixed = strAuth.Find("personal") >= 0 && strRekey == "enable";
    }
    EnableCtrls(this, {kRekeyDayId, kRekeyHourId, kRekeyMinuteId, kTimeIntervalId},
                bPeriodical && !bFixed);
    EnableCtrls(this, {kPassPhraseId, kConfirmPassPhraseId}, bManual);
}

// Returns unless Manual is really checked, so a click that leaves it unchecked changes nothing.
void CMultiSsidDlg::OnManualKey() {
    if (IsDlgButtonChecked(kManualId) != BST_CHECKED)
        return;
    CheckDlgButton(kPeriodicalId, BST_UNCHECKED);
    EnableKeyChangeFields();
    // The device's pass phrase, masked in both fields. The edited flag is cleared so an untouched
    // pass phrase is not written back (see bWritePassPhrase in OnAdd).
    const CString strPassPhrase = TextOf(m_edHiddenPassPhrase);
    for (CEdit* pEdit : {&m_edPassPhrase, &m_edConfirmPassPhrase}) {
        pEdit->SetPasswordChar('*');
        pEdit->SetWindowText(strPassPhrase);
    }
    m_bPassPhraseEdited = false;
    // The confirmation belongs with the pass phrase wherever that is on show.
    ShowCtrls(this, kConfirmPassPhraseRows, (m_edPassPhrase.GetStyle() & WS_VISIBLE) != 0);
    // The hidden rekey control is what the write sends for the radio choice.
    SelectExact(m_cbRekeyControl, "Disable");
    StackSecurityRows();
}

// The periodic counterpart of OnManualKey: it unmasks the field, hides the confirmation and sets
// the rekey control to "Enable".
void CMultiSsidDlg::OnPeriodicalKey() {
    if (IsDlgButtonChecked(kPeriodicalId) != BST_CHECKED)
        return;
    CheckDlgButton(kManualId, BST_UNCHECKED);
    // The device's generated pass phrase is shown as it is, and only shown.
    EnableKeyChangeFields();
    m_edPassPhrase.SetPasswordChar(0);
    m_bPassPhraseEdited = false;
    ShowCtrls(this, kConfirmPassPhraseRows, false);
    // The generated pass phrase is kept as hex text and decoded before it is shown.
    CString strGenerated = TextOf(m_edRekeyPassPhrase);
    HexTextToBinary(strGenerated);
    m_edPassPhrase.SetWindowText(strGenerated);
    SelectExact(m_cbRekeyControl, "Enable");
    StackSecurityRows();
}

// Loads the device's key-change state into the form. The start time is kept as hex text, decoded
// here and split into the hour and minute combos. The radio is then checked and its handler run,
// according to the rekey control.
void CMultiSsidDlg::ShowKeyChange() {
    CString strStart = TextOf(m_edRekeyStart);
    strStart.Trim();
    HexTextToBinary(strStart);
    SelectStartTime(strStart);
    if (TextOf(m_cbRekeyControl) == "Disable") {
        m_edPassPhrase.SetWindowText(TextOf(m_edHiddenPassPhrase));
        m_edConfirmPassPhrase.SetWindowText(TextOf(m_edHiddenPassPhrase));
        CheckDlgButton(kManualId, BST_CHECKED);
        OnManualKey();
    } else {
        CString strGenerated = TextOf(m_edRekeyPassPhrase);
        HexTextToBinary(strGenerated);
        m_edPassPhrase.SetWindowText(strGenerated);
        CheckDlgButton(kPeriodicalId, BST_CHECKED);
        OnPeriodicalKey();
    }
}

// Joins the trimmed combo texts. For example, hour " 7" and minute "30 " give "7:30". OnAdd
// hex-encodes the result before writing it.
CString CMultiSsidDlg::BuildStartTime() {
    CString strHour = TextOf(*GetDlgItem(kRekeyHourId));
    CString strMinute = TextOf(*GetDlgItem(kRekeyMinuteId));
    return strHour.Trim() + ":" + strMinute.Trim();
}

// "7:30" selects hour "7" and minute "30". A text without a colon is all hour, with an empty
// minute.
void CMultiSsidDlg::SelectStartTime(const CString& strTime) {
    const int nColon = strTime.Find(':');
    CString strHour = nColon < 0 ? strTime : strTime.Left(nColon);
    CString strMinute = nColon < 0 ? CString() : strTime.Mid(nColon + 1);
    static_cast<CComboBox*>(GetDlgItem(kRekeyHourId))->SelectString(-1, strHour.Trim());
    static_cast<CComboBox*>(GetDlgItem(kRekeyMinuteId))->SelectString(-1, strMinute.Trim());
}

// Warns when another SSID that uses WEP has the same key index. It also copies the key index into
// the hidden WEP key index combo that OnAdd writes.
void CMultiSsidDlg::WarnKeyInUse() {
    if (!IsUsable(m_edKey))
        return;
    const CString strKeyIndex = TextOf(m_cbKeyIndex);
    SelectExact(m_cbWepKeyIndex, strKeyIndex);
    // The SSID being edited is the selected table row, or else the index combo's entry. It is
    // skipped in the loop below.
    int nSelected = m_lstTable.GetNextItem(-1, LVNI_SELECTED);
    if (nSelected < 0)
        nSelected = m_cbIndex.GetCurSel();
    for (int i = 0; i < m_lstSsids.GetItemCount(); ++i) {
        const CString strLabel = m_lstSsids.GetItemText(i, 0);
        // "Primary" is row 0. Any other label gives the number parsed from its eleventh character
        // on, with -1 passed as the fallback, so an unparsable label is skipped.
        const int nRow = strLabel == "Primary" ? 0 : ParseNumberText(strLabel.Mid(10), -1);
        if (nRow < 0 || nRow >= m_lstTable.GetItemCount() || nRow == nSelected)
            continue;
        // The list shows a WEP SSID by its authentication ("None" without encryption).
        const CString strShown = m_lstSsids.GetItemText(i, 3);
        const bool bWep =
            strShown == "Open System" || strShown == "Shared Key" ||
            strShown == "Open System / Shared Key" || strShown == "Both" ||
            (strShown == "802.1x" && m_lstTable.GetItemText(nRow, kEncryption).Find("Enable") >= 0);
        if (bWep && m_lstTable.GetItemText(nRow, kWepKeyIndex) == strKeyIndex) {
            // Only a warning: the write goes on.
            AfxMessageBox(kKeyInUseWarning, MB_OK);
            break;
        }
    }
}

// Entry 0 of the index combo is the primary SSID.
void CMultiSsidDlg::OnRadiusServerMode() {
    // Not for the primary SSID, whose fields are all the Wireless page's.
    if (IsEnabledState() && m_cbIndex.GetCurSel() > 0)
        EnableCtrls(this, {kRadiusServerId, kRadiusPortId, kRadiusSecretId}, true);
}

void CMultiSsidDlg::OnKeySizeChange() {
    const int nSize = m_cbKeySize.GetCurSel();
    if (nSize < 0)
        return;
    // Hex unless the key type is entry 1. Both key fields get the same limit, so the key and its
    // confirmation can match.
    const int nLimit = WepKeyLength(m_cbKeyType.GetCurSel() != 1, nSize);
    m_edKey.SetLimitText(nLimit);
    m_edConfirmKey.SetLimitText(nLimit);
}

// Selects the key size from the key's length: 13 ASCII or 26 hex characters give entry 1, and 16
// or 32 give entry 2. For example, a 16-character ASCII key in a two-entry combo gets no
// selection.
void CMultiSsidDlg::SelectKeySizeFromKey() {
    const int nLength = TextOf(m_edKey).GetLength();
    const bool bAscii = m_cbKeyType.GetCurSel() == 1;
    int nEntry = 0;
    if (nLength == (bAscii ? 13 : 26))
        nEntry = 1;
    else if (nLength == (bAscii ? 16 : 32))
        nEntry = 2;
    m_cbKeySize.SetCurSel(nEntry < m_cbKeySize.GetCount() ? nEntry : CB_ERR);
}

// Mirrors the hidden WEP key index combo; a text it does not list selects "First".
void CMultiSsidDlg::FillKeyIndexCombo() {
    m_cbKeyIndex.ResetContent();
    for (LPCTSTR psz : {"First", "Second", "Third", "Fourth"})
        m_cbKeyIndex.AddString(psz);
    const int nFound = m_cbKeyIndex.FindStringExact(-1, TextOf(m_cbWepKeyIndex));
    m_cbKeyIndex.SetCurSel(nFound == CB_ERR ? 0 : nFound);
}

// The visible cipher choice is copied by prefix into the hidden cipher type combo, which is what
// the write sends.
void CMultiSsidDlg::OnCipherChange() {
    const CString strCipher = TextOf(m_cbCipher);
    if (!strCipher.IsEmpty())
        m_cbCipherType.SelectString(-1, strCipher);
}

// Checks the key, pass phrase and radius secret, and marks the security items for the write.
// Returns FALSE, with a message shown, when the save must stop.
BOOL CMultiSsidDlg::ValidateSecurity() {
    CSnmpVarList& items = m_pTableGroup->m_session.m_varList;
    if (!IsEnabledState())
        return TRUE;
    // Once the page is enabled, the individual state is always written, even when the SSID is
    // being disabled.
    items.SetAccess(kIndividualState, kRW);
    if (TextOf(m_cbIndividualState) != "Enable")
        return TRUE;
    const CString strSecurity = TextOf(m_cbSecurity);
    if (TextOf(m_cbEncryption) == "Enable") {
        // The WEP key is checked only while its field is on show and the Security is Open or
        // Shared.
        if ((m_edKey.GetStyle() & WS_VISIBLE) &&
            (strSecurity.Find("Open") >= 0 || strSecurity.Find("Shared") >= 0)) {
            const CString strKey = TextOf(m_edKey);
            const int nLimit = static_cast<int>(m_edKey.GetLimitText());
            // The length must equal the limit that OnKeySizeChange set. For example, with a
            // 26-character limit, a 25-character key is refused.
            if (IsUsable(m_edKey) && strKey.GetLength() != nLimit) {
                CString strText;
                strText.Format("The Lengh of key value must be %d", nLimit);
                Refuse(strText, m_edKey);
                return FALSE;
            }
            // A key equal to the one read counts as unchanged. Only a changed hex key is checked
            // for hex digits, and any result but 2 stops the save.
            const bool bChanged = strKey != m_strReadKey;
            const bool bHex = m_cbKeyType.GetCurSel() == 0;
            if (bHex && bChanged && CheckHexDigits(&m_edKey) != 2)
                return FALSE;
            // A hex key that was retyped yet reads back the same as the one read is refused, and
            // its field is cleared.
            if (bHex && !bChanged && m_bKeyEdited) {
                AfxMessageBox("Please input  Hexadecimal digits!", MB_OK);
                m_edKey.SetWindowText("");
                return FALSE;
            }
            // The key is written when changed, or when an ASCII key was retyped; otherwise the
            // device keeps it.
            items.SetAccess(kWepKey, bChanged || (!bHex && m_bKeyEdited) ? kRW : kRO);
            if (!g_dlgWireless.CheckKeyMatch(&m_edKey, &m_edConfirmKey))
                return FALSE;
            items.SetAccess(kKeyType, kRW);
            items.SetAccess(kWepKeyIndex, kRW);
        } else if (m_cbCipher.GetStyle() & WS_VISIBLE) {
            items.SetAccess(kCipherType, kRW);
            if (strSecurity.Find("PSK") >= 0 || strSecurity.Find("Personal") >= 0) {
                // Pass phrase and confirmation must match only under Manual; a periodic pass
                // phrase has no confirmation.
                if (IsDlgButtonChecked(kManualId) == BST_CHECKED &&
                    !g_dlgWireless.CheckKeyMatch(
                        &m_edPassPhrase, &m_edConfirmPassPhrase,
                        "The PassPhrase and Confirm PassPhrase are not matched."))
                    return FALSE;
                // OnAdd later re-marks kPassPhrase from bWritePassPhrase, so this mark does not
                // decide the write.
                items.SetAccess(kPassPhrase, kRW);
            }
        }
        if (IsUsable(m_edGroupKey))
            items.SetAccess(kGroupKeyInterval, kRW);
        CString strSecret = TextOf(m_edRadiusSecret);
        strSecret.Trim();
        // Whenever the radius server field is usable, an all-blank secret is refused.
        if (IsUsable(m_ipRadiusServer) && strSecret.IsEmpty()) {
            AfxMessageBox("Radius secret can not be empty.", MB_OK);
            m_edRadiusSecret.SetFocus();
            return FALSE;
        }
    }
    // Reached only when the individual state is "Enable"; these four items are always written
    // then.
    for (int nItem : {kSsid, kAuthentication, kEncryption, kSuppress})
        items.SetAccess(nItem, kRW);
    return TRUE;
}

// Writes the edited SSID in two table writes, with the radius group first when it is in use.
// OnTableSetDone runs the second step and reports the result.
void CMultiSsidDlg::OnAdd() {
    if (!m_pTableGroup)
        return;
    const bool bAscii = m_cbKeyType.GetCurSel() == 1;
    // Blank ends are refused before anything else; for the key, only for ASCII keys.
    if (IsUsable(m_edKey) && bAscii && HasBlankEnd(TextOf(m_edKey))) {
        AfxMessageBox("The first character and last character can't be blank.", MB_OK);
        m_edKey.SetWindowText("");
        m_edConfirmKey.SetWindowText("");
        m_edKey.SetFocus();
        return;
    }
    if (IsUsable(m_edPassPhrase) && HasBlankEnd(TextOf(m_edPassPhrase))) {
        AfxMessageBox("The first character and last character can't be blank.", MB_OK);
        m_edPassPhrase.SetWindowText("");
        m_edConfirmPassPhrase.SetWindowText("");
        m_edPassPhrase.SetFocus();
        return;
    }
    SendStatusText(WM_COPYDATA, "Save Multi-SSID...!");
    if (!IsEnabledState())
        return;
    // The row is written from the form the last reads filled.
    if (!CheckRead(m_bStateRead && m_bTableRead && m_bRadiusRead))
        return;
    m_strWriteError.Empty();
    MarkFrom(kIndividualState, kRO);
    CSnmpVarList& items = m_pTableGroup->m_session.m_varList;
    CSnmpVarList& radius = m_pRadiusGroup->m_session.m_varList;
    // Entry 0 (or no entry) of the index combo is the primary SSID. Its fields are not checked
    // here.
    const bool bPrimary = m_cbIndex.GetCurSel() <= 0;
    // No Security entry: the SSID keeps the security the device holds.
    const bool bSecuritySelected = m_cbSecurity.GetCurSel() >= 0;

    if (!bPrimary) {
        if (bSecuritySelected) {
            // The hidden combos follow the chosen Security; an authentication text not found by
            // prefix falls back to entry 0.
            m_cbEncryption.SetCurSel(m_cbSecurity.GetCurSel() != 0 ? 1 : 0);
            const CString strSecurity = TextOf(m_cbSecurity);
            const int nAuth = m_cbAuthentication.FindString(-1, strSecurity);
            m_cbAuthentication.SetCurSel(nAuth == CB_ERR ? 0 : nAuth);
        }
        // Entry 1 of the hidden individual state combo is what ValidateSecurity needs ("Enable")
        // to check and write the security.
        m_cbIndividualState.SetCurSel(1);

        const CString strSsid = TextOf(m_edSsid);
        if (strSsid.IsEmpty())
            return Refuse("Please input SSID!", m_edSsid);
        if (HasBlankEnd(strSsid))
            return Refuse("The first character and last character can't be blank!", m_edSsid);
        if (strSsid.GetLength() > 32)
            return Refuse("The Max Length of SSID is 32!", m_edSsid);
        if (IsUsable(m_edGroupKey)) {
            // The field must not be empty and its leading number must lie in 300–9999999. For
            // example, "500s" passes as 500.
            const long n = LeadingNumber(TextOf(m_edGroupKey));
            if (TextOf(m_edGroupKey).IsEmpty() || n < 300 || n > 9999999)
                return Refuse("Please input a number between 300 and 9999999.", m_edGroupKey);
        }
        const int nPassLength = TextOf(m_edPassPhrase).GetLength();
        if (IsUsable(m_edPassPhrase) && (nPassLength < 8 || nPassLength > 63))
            return Refuse("The length of PassPhrase is between 8 and 63.", m_edPassPhrase);
        if (IsUsable(m_ipRadiusServer) && !IsValidIpAddress(&m_ipRadiusServer)) {
            AfxMessageBox("The Radius server's IP is illegal.", MB_OK);
            m_ipRadiusServer.SetFocus();
            return;
        }
        if (IsUsable(m_edRadiusPort)) {
            const long n = LeadingNumber(TextOf(m_edRadiusPort));
            if (TextOf(m_edRadiusPort).IsEmpty() || n < 1 || n > 65535)
                return Refuse("Please input a number between 1 and 65535.", m_edRadiusPort);
        }
        // The key update is refused without selecting its text, because Refuse gets false.
        if (TextOf(m_cbSecurity).Find("802.1x") >= 0) {
            const long n = LeadingNumber(TextOf(m_edKeyUpdate));
            if (n < 300 || n > 9999999)
                return Refuse("The range of 802.1X Key Update Interval is 300 to 9999999.",
                              m_edKeyUpdate, false);
        }
    }
    if (!ValidateSecurity())
        return;
    WarnKeyInUse();

    const CString strSecurity = TextOf(m_cbSecurity);
    const bool bManual = IsDlgButtonChecked(kManualId) == BST_CHECKED;
    // Rekey settings are written only for a secondary WPA-Personal SSID: the control alone under
    // Manual, and the whole schedule under Periodical.
    if (strSecurity.Find("WPA-Personal") >= 0 && !bPrimary) {
        if (bManual) {
            items.SetAccess(kRekeyControl, kRW);
        } else if (IsDlgButtonChecked(kPeriodicalId) == BST_CHECKED) {
            for (int nItem : {kRekeyControl, kRekeyWeek, kRekeyStartTime, kRekeyInterval})
                items.SetAccess(nItem, kRW);
            const int nHours = ParseNumberText(TextOf(m_edRekeyInterval), 0);
            // The interval is refused outside 1–168; a text without leading digits gets the
            // fallback 0, which is refused too.
            if (nHours < 1 || nHours > 168) {
                AfxMessageBox("Invalid Time Interval value!", MB_OK);
                m_edRekeyInterval.SetFocus();
                return;
            }
        }
        // A start time is written only as an hour and a minute the combos show.
        if (static_cast<CComboBox*>(GetDlgItem(kRekeyHourId))->GetCurSel() < 0 ||
            static_cast<CComboBox*>(GetDlgItem(kRekeyMinuteId))->GetCurSel() < 0) {
            items.SetAccess(kRekeyStartTime, kRO);
        } else {
            // Stored as hex text in the hidden start field, the reverse of ShowKeyChange.
            CString strStart = BuildStartTime();
            CharsToHexText(strStart);
            m_edRekeyStart.SetWindowText(strStart);
        }
    }
    // The primary SSID's key change is the Wireless page's, and a pass phrase is written only
    // as the person typed it (never the one shown from a periodic change).
    const bool bWritePassPhrase = m_bPassPhraseEdited && IsUsable(m_edPassPhrase) && bManual &&
                                  strSecurity.Find("WPA-Personal") >= 0;
    // The pass phrase is written only when retyped, usable, under Manual and with WPA-Personal.
    // The hidden copy then holds the new value for the write.
    items.SetAccess(kPassPhrase, bWritePassPhrase ? kRW : kRO);
    if (bWritePassPhrase)
        m_edHiddenPassPhrase.SetWindowText(TextOf(m_edPassPhrase));
    // The key index is written only when it differs from the one read.
    items.SetAccess(kWepKeyIndex, m_cbWepKeyIndex.GetCurSel() == m_nReadKeyIndex ? kRO : kRW);
    // Runs after all the marks above, so it can still take back the security items the person
    // never chose.
    KeepReadSecurity();

    // The second step writes what is marked now; the first only the name, WMM, priority and,
    // with a key in use, the encryption and the key's type and index.
    m_tableSnapshot.clear();
    m_radiusSnapshot.clear();
    for (int i = 0; i < items.GetItemCount(); ++i)
        m_tableSnapshot.push_back(items.GetItem(i)->nAccess);
    for (int i = 0; i < radius.GetItemCount(); ++i)
        m_radiusSnapshot.push_back(radius.GetItem(i)->nAccess);
    MarkFrom(kIndividualState, kRO);
    if (IsUsable(m_edKey)) {
        items.SetAccess(kWepKeyIndex, m_cbWepKeyIndex.GetCurSel() == m_nReadKeyIndex ? kRO : kRW);
        items.SetAccess(kKeyType, kRW);
        // In step one, encryption takes the mark it has in step two, so a read security kept by
        // KeepReadSecurity stays unwritten here too.
        items.SetAccess(kEncryption, m_tableSnapshot[kEncryption]);
    }
    // The hidden authentication is set from Security and WPA Mode only now. With no Security
    // entry, it keeps the device's value.
    if (bSecuritySelected)
        m_cbAuthentication.SetCurSel(GetAuthenticationIndex());
    for (int nItem : {kWmm, kSsid, kPriority})
        items.SetAccess(nItem, kRW);

    if (CSystemInfoDlg* pWait = SaveWaitPage()) {
        pWait->ShowSaveWait(0);
        m_bAddWaitOpen = true;
    }
    try {
        // The radius group is written first, through the hidden edits. Items 2–4 carry server,
        // port and secret, and 5 the key update. An unchanged secret is left out.
        if (IsUsable(m_ipRadiusServer)) {
            m_lstRadius.SelectItem(m_cbIndex.GetCurSel());
            for (int nItem : {2, 3, 4})
                radius.SetAccess(nItem, kRW);
            if (IsUsable(m_edKeyUpdate))
                radius.SetAccess(5, kRW);
            m_edHiddenRadiusServer.SetWindowText(TextOf(m_ipRadiusServer));
            m_edHiddenRadiusPort.SetWindowText(TextOf(m_edRadiusPort));
            m_edHiddenRadiusSecret.SetWindowText(TextOf(m_edRadiusSecret));
            m_edHiddenKeyUpdate.SetWindowText(TextOf(m_edKeyUpdate));
            if (TextOf(m_edRadiusSecret) == m_strReadRadiusSecret)
                radius.SetAccess(4, kRO);
            m_pRadiusGroup->Save(false, true);
        }
        // Step 1 must be set before the table write starts, so its completion runs the second
        // step.
        m_nWriteStep = 1;
        m_pTableGroup->Save(false, true);
    } catch (CVRException* e) {
        const CString strError = e->GetMessageText();
        e->Delete();
        FailWrite(strError);
    }
}

// Completion callback of a table write. pPage is the dialog. A non-zero code ends the sequence
// through FailWrite.
void CMultiSsidDlg::OnTableSetDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CMultiSsidDlg*>(pPage);
    CSnmpVarList& items = self->m_pTableGroup->m_session.m_varList;
    CSnmpVarList& radius = self->m_pRadiusGroup->m_session.m_varList;
    if (pResult->nCode != 0) {
        self->FailWrite(CString("Multi-SSID set:") + pResult->strMessage);
        return;
    }
    // After step one, the marks saved in OnAdd are restored and the table is written again as step
    // two.
    if (self->m_nWriteStep == 1) {
        // The second step: everything marked before the first (the pass phrase among them only
        // as typed).
        for (int i = 0; i < static_cast<int>(self->m_tableSnapshot.size()); ++i)
            items.SetAccess(i, self->m_tableSnapshot[i]);
        for (int i = 0; i < static_cast<int>(self->m_radiusSnapshot.size()); ++i)
            radius.SetAccess(i, self->m_radiusSnapshot[i]);
        self->m_nWriteStep = 2;
        self->m_bKeyReportPending = true;
        try {
            self->m_pTableGroup->Save(false, true);
        } catch (CVRException* e) {
            const CString strError = e->GetMessageText();
            e->Delete();
            self->FailWrite(strError);
        }
        return;
    }
    // The last step of an "Add", or a "Delete" (one step).
    self->m_nWriteStep = 0;
    SendStatusText(WM_COPYDATA, "Multi-SSID set success!");
    self->RestoreAccess();
    self->ReadAgain(false);
}

// Deletes the selected secondary SSID by writing only its individual state as entry 0. The
// "Primary" row cannot be deleted.
void CMultiSsidDlg::OnDelete() {
    if (!m_pTableGroup)
        return;
    const int nRow = m_lstSsids.GetNextItem(-1, LVNI_SELECTED);
    if (nRow < 0 || m_lstSsids.GetItemText(nRow, 0) == "Primary")
        return;
    if (!CheckRead(m_bTableRead))
        return;
    m_strWriteError.Empty();
    MarkFrom(kIndividualState, kRO);
    m_cbIndividualState.SetCurSel(0);
    m_pTableGroup->m_session.m_varList.SetAccess(kIndividualState, kRW);
    SendStatusText(WM_COPYDATA, "Deleting...");
    // One step: its completion reports and re-reads, whatever "Add" ran before.
    m_nWriteStep = 0;
    try {
        m_pTableGroup->Save(false, true);
    } catch (CVRException* e) {
        const CString strError = e->GetMessageText();
        e->Delete();
        FailWrite(strError);
        return;
    }
    // Reached only when the write started without an exception; the failure path returns through
    // FailWrite above.
    RestoreAccess();
}
