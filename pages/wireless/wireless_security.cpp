// The security and RADIUS section of the Wireless settings sub-page, and the Wireless page's
// security checks before a save.
#include <initializer_list>
#include <vector>

#include "common/ctrl_layout.h"
#include "common/exception.h"
#include "common/status_text.h"
#include "common/validators.h"
#include "pages/network/vlan_dlg.h"
#include "pages/wireless/wireless_dlg.h"
#include "pages/wireless/wireless_groups.h"
#include "pages/wireless/wireless_settings2_dlg.h"
#include "pages/wireless/wireless_settings_dlg.h"
#include "platform/msgbox.h"
#include "plugin/plugin_app.h"
#include "ui/page_view.h"

using namespace wireless_groups;

namespace {

using Ids = std::initializer_list<UINT>;

// The rows of the section, label first.
const Ids kWepRows = {1884, 1885, 1901, 1890, 1891, 1892, 1893, 1894, 1895, 2060, 2063, 2066, 2068};
// Shown only by ShowSection, and only when its bWpaMode flag is set; the cipher rows follow the
// same flag.
const Ids kWpaModeRow = {2705, 2702};
const Ids kCipherRows = {1908, 1909, 1910, 1911};
const Ids kPassPhraseRows = {1918, 1919, 2025, 2029};
// ArrangePersonal shows these rows only when the AP mode text is exactly "Access Point";
// RestackKeyChangeRows re-places the section only while they are visible.
const Ids kKeyChangeRows = {1051, 1986, 1989, 1060, 1076, 1078, 1992, 1994, 1996, 1135, 1998};
// Only Arrange8021x shows this row.
const Ids kKeyUpdateRow = {2900, 1849, 2901};
// Shown by the 802.1x and the WPA-Enterprise arrangements, never by the pass-phrase one.
const Ids kRadiusRows = {1912, 1913, 1914, 1915, 1916, 1917};
// Only ArrangeEnterprise shows the Network Access Protection rows.
const Ids kNapRows = {2555, 2463, 1835, 2557};
// Never shown by an arrangement: the RADIUS source radios (the device offers no object for
// them), the accounting and backup rows and the "802.1x Settings" copies.
const Ids kNeverShown = {
    2465, 1284, 1293, 2445, 1721, 2447, 1019, 2446, 1354, 2459, 1477, 2456, 1796, 1966, 1968, 1982,
    1984, 1987, 1990, 2458, 1825, 2452, 1082, 2454, 1464, 2461, 1509, 2466, 2467, 2468, 2469, 1960,
    1887, 1941, 1921, 1934, 1902, 1903, 1937, 1939, 1943, 1945, 1948, 1950, 1952, 1954, 1956, 1958,
    2311, 1706, 1962, 1964, 1970, 1972, 1974, 1976, 1978, 1980, 2448, 1727, 2449, 1065, 2450, 1446};

// Texts for the section's message boxes. The two NAP texts are shown directly; the others go
// through Refuse, or through CheckSecurity's refuse, which also resets the band selector first.
constexpr char kNapVlanText[] =
    "VLAN will disabled when Authencation is not configured in 'WPA-Enterprise'.";
constexpr char kNapLimitText[] =
    "If Network Access Protection enable, Limit Administrator Status will be disable!";
// Paired with the group key interval check in CheckSecurity: 300 and 9999999 both pass, and 299 or
// 10000000 are refused.
constexpr char kIntervalText[] = "Please input a number between 300 and 9999999.";
constexpr char kPassLengthText[] = "The length of PassPhrase is between 8 and 63.";
constexpr char kPassMatchText[] = "The Passphrase and Confirmed Passphrase are not matched.";
constexpr char kKeyUpdateText[] = "The range of 802.1x Key Update Interval is 300 to 9999999.";
constexpr char kRadiusSecretText[] = "The Shared Secret of Radius Server can not be empty.";
constexpr char kRadiusIpText[] = "The Radius server's IP is illegal.";
constexpr char kPortText[] = "Please input a number between 1 and 65535.";

// Returns the window text by value, so callers can compare or edit it without touching the
// control.
CString TextOf(const CWnd& wnd) {
    CString strText;
    wnd.GetWindowText(strText);
    return strText;
}

// Reads the control's own WS_VISIBLE bit, so a control whose parent is hidden still counts as
// shown. A control that was never created (no HWND) is never shown.
bool Shown(const CWnd& wnd) {
    return wnd.GetSafeHwnd() && (wnd.GetStyle() & WS_VISIBLE);
}

// Adds the enabled state. CheckSecurity uses this so that a field the person cannot reach is not
// checked.
bool ShownAndEnabled(const CWnd& wnd) {
    return Shown(wnd) && wnd.IsWindowEnabled();
}

// Selects the first entry that begins with the text; false when none does.
bool SelectPrefix(CComboBox& combo, const CString& strText) {
    // Without this guard an empty text would match the first entry, because every string begins
    // with the empty string.
    if (strText.IsEmpty())
        return false;
    // The first match in list order wins, so callers rely on the order in which the lists were
    // filled.
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString strEntry;
        combo.GetLBText(i, strEntry);
        // A case-sensitive prefix test. For example, "WPA-Personal" does not match
        // "WPA2-Personal", because the fourth characters differ.
        if (strEntry.Find(strText) == 0) {
            combo.SetCurSel(i);
            return true;
        }
    }
    return false;
}

// ResetContent also clears the current selection, so each caller chooses an entry afterwards.
void AddAll(CComboBox& combo, std::initializer_list<LPCTSTR> texts) {
    combo.ResetContent();
    for (LPCTSTR psz : texts)
        combo.AddString(psz);
}

void RemoveText(CComboBox& combo, LPCTSTR pszText) {
    // FindStringExact with -1 searches from the top, matches whole entries and ignores case. Only
    // the first match is removed, and a missing text changes nothing.
    const int n = combo.FindStringExact(-1, pszText);
    if (n != CB_ERR)
        combo.DeleteString(static_cast<UINT>(n));
}

// Refuses a save check: message box, then the focus (none for a null field).
BOOL Refuse(LPCTSTR pszText, CWnd* pFocus) {
    AfxMessageBox(pszText, MB_OK);
    // A null field or one without a window leaves the focus where it is.
    if (pFocus && pFocus->GetSafeHwnd())
        pFocus->SetFocus();
    return FALSE;
}

} // namespace

// ---- the section's range edits ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSecurityRangeEdit, CRangeEdit)
ON_EN_KILLFOCUS_REFLECT(OnKillFocusKeepingEmpty)
END_MESSAGE_MAP()

void CSecurityRangeEdit::OnKillFocusKeepingEmpty() {
    // A non-empty field goes through the base range handling as usual. An empty one skips it, so
    // the field stays empty, and only the registered callback runs, and only when both the
    // function and its data are set.
    if (GetWindowTextLength() > 0) {
        OnKillFocusReflect();
        return;
    }
    if (m_pfnKillFocus && m_pKillFocusData)
        m_pfnKillFocus(m_pKillFocusData);
}

// ---- lists by AP mode ---------------------------------------------------------------------------

BOOL CWirelessSettingsDlg::IsN80211Only() {
    // Without the mode group the radio is treated as not n-only.
    if (!m_pWifiModeGroup)
        return FALSE;
    // The group is refreshed before the holder combo is read. A CVRException is reported as status
    // text and counts as not n-only.
    try {
        m_pWifiModeGroup->Refresh();
    } catch (CVRException* e) {
        SendStatusText(e);
        return FALSE;
    }
    // An exact, case-sensitive comparison with the holder's text.
    return TextOf(m_cbWifiModeHolder) == "802.11n Only";
}

void CWirelessSettingsDlg::FillSecurityLists() {
    // Builds the allowed-authentication, security-class and WPA-mode lists for the current AP
    // mode. It then carries the device's authentication over to a matching entry when one exists,
    // and finally shows the arrangement for the resulting authentication.
    const CString strMode = GetApModeText();
    // The mode tests read the mode text, not positions. For example, "WDS with AP" does not
    // contain "Access Point", so it gives bWds true and bWdsOnly false, while the exact text "WDS"
    // sets both.
    const bool bAp = strMode.Find("Access Point") >= 0;
    const bool bWds = !bAp && strMode.Find("WDS") >= 0;
    const bool bWdsOnly = strMode == "WDS";
    // Read before any list is reset. m_cbAuthentication itself is never refilled here, so its
    // selection still reflects the device.
    CString strCarried = TextOf(m_cbAuthentication);
    // Some texts name the pre-shared key "PSK": it means the same as "Personal".
    strCarried.Replace("PSK", "Personal");
    // Held true while this code changes selections itself, and cleared before the arrangement
    // handlers run.
    m_bFilling = true;
    m_cbAllowedAuth.ResetContent();
    m_cbSecurityClass.ResetContent();
    m_cbWpaMode.ResetContent();
    // Every mode starts with the group key edit enabled and holding m_strGroupKeyInterval.
    m_edGroupKey.EnableWindow(TRUE);
    m_edGroupKey.SetWindowText(m_strGroupKeyInterval);

    if (bAp) {
        // In access point modes every device authentication is offered, so any selected one can be
        // matched.
        for (int i = 0; i < m_cbAuthentication.GetCount(); ++i) {
            CString strEntry;
            m_cbAuthentication.GetLBText(i, strEntry);
            m_cbAllowedAuth.AddString(strEntry);
        }
        m_cbSecurityClass.AddString("Open System");
        // "Shared Key" is offered only while m_nMssidState is 0.
        if (m_nMssidState == 0)
            m_cbSecurityClass.AddString("Shared Key");
        for (LPCTSTR psz : {"WPA-Personal", "WPA-Enterprise", "802.1x"})
            m_cbSecurityClass.AddString(psz);
        AddAll(m_cbWpaMode, {kWpaAuto, kWpa2Only, kWpaOnly});
        m_cbWpaMode.EnableWindow(TRUE);
        m_cbCipher.EnableWindow(TRUE);
        m_cbCipher.SetCurSel(0);
        // In n-only mode the class list loses "802.1x" and "Shared Key". "Auto" and "TKIP" are
        // removed from the holder combo, not from m_cbCipher; FillCipherList then offers AES alone
        // and matches the holder's text against it.
        if (IsN80211Only()) {
            RemoveText(m_cbSecurityClass, "802.1x");
            RemoveText(m_cbSecurityClass, "Shared Key");
            RemoveText(m_cbCipherHolder, "Auto");
            RemoveText(m_cbCipherHolder, "TKIP");
        }
    } else if (bWds) {
        // Plain "WDS" gets a shorter list, with WPA2-Personal as its only WPA entry.
        if (bWdsOnly)
            AddAll(m_cbAllowedAuth, {"Open System", "Open System / Shared Key", "WPA2-Personal"});
        else
            AddAll(m_cbAllowedAuth, {"Open System", "Shared Key", "Open System / Shared Key",
                                     "WPA2-Personal", "WPA-Auto-Personal"});
        AddAll(m_cbSecurityClass, {"Open System", "WPA-Personal"});
        if (bWdsOnly)
            AddAll(m_cbWpaMode, {kWpa2Only});
        else
            AddAll(m_cbWpaMode, {kWpaAuto, kWpa2Only});
        // With a single WPA mode and cipher there is nothing to choose, so plain WDS disables both
        // combos.
        m_cbWpaMode.EnableWindow(bWdsOnly ? FALSE : TRUE);
        m_cbCipher.EnableWindow(bWdsOnly ? FALSE : TRUE);
        // The non-AP modes offer no Enterprise entries. A device "WPA2-Enterprise" is therefore
        // carried as "WPA2-Personal", and it matches that allowed entry.
        strCarried.Replace("Enterprise", "Personal");
    } else {
        AddAll(m_cbAllowedAuth,
               {"Open System", "WPA-Personal", "WPA2-Personal", "WPA-Auto-Personal"});
        AddAll(m_cbSecurityClass, {"Open System", "WPA-Personal"});
        AddAll(m_cbWpaMode, {kWpaAuto, kWpa2Only, kWpaOnly});
        m_cbWpaMode.EnableWindow(TRUE);
        m_cbCipher.EnableWindow(TRUE);
        strCarried.Replace("Enterprise", "Personal");
    }
    // A provisional choice: the arrangement below calls SelectWpaModeOf to pick the mode that fits
    // the authentication.
    m_cbWpaMode.SetCurSel(0);
    ApplyModeRowRules();

    // Only an entry that means the device's authentication stands for it. Without one the
    // device's own authentication stays in 1883 and the save leaves the security alone: the first
    // entry ("Open System") would switch the radio's security off unasked.
    const bool bMatched =
        m_cbAuthentication.GetCurSel() != CB_ERR && SelectPrefix(m_cbAllowedAuth, strCarried);
    m_bSecurityKept = !bMatched;
    if (bMatched)
        SelectPrefix(m_cbAuthentication, TextOf(m_cbAllowedAuth));
    m_bFilling = false;
    // Called after m_bSecurityKept is settled, because the note's visibility follows that flag.
    ShowSecurityKeptNote(strMode);

    // Read again, because the device selection may have just moved.
    const CString strAuth = TextOf(m_cbAuthentication);
    // The Open and Shared branch hides every WPA, RADIUS and NAP row and shows only the WEP rows.
    if (strAuth.Find("Open") >= 0 || strAuth.Find("Shared") >= 0) {
        ShowRows(kWpaModeRow, false);
        ShowRows(kCipherRows, false);
        ShowRows(kPassPhraseRows, false);
        ShowRows(kKeyChangeRows, false);
        ShowRows(kKeyUpdateRow, false);
        ShowRows(kRadiusRows, false);
        ShowRows(kNapRows, false);
        ShowRows(kNeverShown, false);
        ShowRows({kRadiusBoxId}, false);
        ShowRows(kWepRows, true);
        // The scroll range ends below the last group box shown.
        SetScrollEndBelow(PlaceSecuritySection());
        m_bFilling = true;
        if (strAuth.Find("Shared") >= 0) {
            // Shared Key forces encryption entry 1 and locks the combo; OnSecurityModeChange sets
            // the same entry for the "Shared Key" class.
            m_cbEncryption.SetCurSel(1);
            m_cbEncryption.EnableWindow(FALSE);
        } else {
            m_cbEncryption.EnableWindow(TRUE);
        }
        // The class combo moves only if a class entry begins with the whole authentication text.
        // For example, "Open System / Shared Key" matches no class entry, so the class combo is
        // left unchanged.
        SelectPrefix(m_cbSecurityClass, strAuth);
        m_bFilling = false;
        // Runs after m_bFilling is cleared, and enables or disables the key rows to match the
        // encryption choice.
        OnEncryptionChange();
    } else if (strAuth.Find("802.1x") >= 0) {
        Arrange8021x();
    } else if (m_cbAuthentication.GetCurSel() != CB_ERR) {
        if (strAuth.Find("Personal") >= 0 || strAuth.Find("PSK") >= 0)
            ArrangePersonal();
        else
            ArrangeEnterprise();
    } else {
        // With no device selection the section is only re-placed, and the scroll range stays as it
        // was.
        PlaceSecuritySection();
    }
}

void CWirelessSettingsDlg::ShowSecurityKeptNote(const CString& strMode) {
    // A dialog without the note control skips the note entirely.
    CWnd* pNote = Item(kSecurityKeptId);
    if (!pNote)
        return;
    // The text is rewritten only when the note is to be shown; hiding it leaves the old text in
    // place.
    if (m_bSecurityKept) {
        const CString strAuth = TextOf(m_cbAuthentication);
        CString strNote;
        // The generic wording covers an empty authentication or mode, which would otherwise leave
        // empty quotes in the formatted sentence.
        if (strAuth.IsEmpty() || strMode.IsEmpty())
            strNote = "The device's authentication is not one this page offers: it is kept as it "
                      "is until you choose an authentication here.";
        else
            strNote.Format("The device's authentication \"%s\" is not offered in the \"%s\" "
                           "mode: it is kept as it is until you choose an authentication here.",
                           strAuth.GetString(), strMode.GetString());
        pNote->SetWindowText(strNote);
    }
    pNote->ShowWindow(m_bSecurityKept ? SW_SHOW : SW_HIDE);
}

void CWirelessSettingsDlg::ApplyModeRowRules() {
    // Sets the auto-channel box and the SSID broadcast combo for the mode. A mode text that
    // contains none of the four names returns early and leaves both controls untouched.
    const CString strMode = GetApModeText();
    // Computed apart from the branch chain, so the SSID rule below applies to any mode text
    // containing "Repeater".
    const bool bRepeater = strMode.Find("Repeater") >= 0;
    if (strMode.Find("Access Point") >= 0) {
        m_chkAutoChannel.EnableWindow(TRUE);
    } else if (strMode.Find("WDS") >= 0) {
        // WDS modes both uncheck auto channel and disable it; repeater and client modes only
        // disable it and keep its check.
        m_chkAutoChannel.SetCheck(BST_UNCHECKED);
        m_chkAutoChannel.EnableWindow(FALSE);
    } else if (bRepeater || strMode.Find("Client") >= 0) {
        m_chkAutoChannel.EnableWindow(FALSE);
    } else {
        return;
    }
    // A repeater always announces its SSID. The mode is known by its text: the combo may have
    // been trimmed, so positions do not name modes.
    if (bRepeater) {
        const int nEnable = m_cbSsidBroadcast.FindStringExact(-1, "Enable");
        if (nEnable != CB_ERR)
            m_cbSsidBroadcast.SetCurSel(nEnable);
    }
    // The SSID broadcast combo is enabled for every recognised mode except a repeater.
    m_cbSsidBroadcast.EnableWindow(bRepeater ? FALSE : TRUE);
}

void CWirelessSettingsDlg::FillCipherList() {
    // The exact WDS texts are tested first, and the n-only refresh runs only for the modes left
    // over, including access point modes.
    const CString strMode = GetApModeText();
    m_bFilling = true;
    if (strMode == "WDS with AP")
        AddAll(m_cbCipher, {"Auto", "AES"});
    else if (strMode == "WDS")
        AddAll(m_cbCipher, {"AES"});
    else if (strMode.Find("Client") >= 0)
        AddAll(m_cbCipher, {"Auto", "AES", "TKIP"});
    else if (IsN80211Only())
        AddAll(m_cbCipher, {"AES"});
    else
        AddAll(m_cbCipher, {"Auto", "AES", "TKIP"});
    // The earlier choice is kept by prefix. For example, a holder "TKIP" under plain "WDS" finds
    // only "AES", so the first entry is selected. An empty holder text also falls back to the
    // first entry.
    if (!SelectPrefix(m_cbCipher, TextOf(m_cbCipherHolder)))
        m_cbCipher.SetCurSel(0);
    m_bFilling = false;
}

// ---- sections -----------------------------------------------------------------------------------

void CWirelessSettingsDlg::ShowSection(bool bWpaMode, bool bPassPhrase, bool bKeyChange,
                                       bool bKeyUpdate, bool bRadius, bool bNap) {
    // Every WPA-side arrangement hides the WEP rows and the never-shown rows and shows the RADIUS
    // box. The cipher rows follow bWpaMode.
    ShowRows(kWepRows, false);
    ShowRows(kNeverShown, false);
    ShowRows({kRadiusBoxId}, true);
    ShowRows(kWpaModeRow, bWpaMode);
    ShowRows(kCipherRows, bWpaMode);
    ShowRows(kPassPhraseRows, bPassPhrase);
    ShowRows(kKeyChangeRows, bKeyChange);
    ShowRows(kKeyUpdateRow, bKeyUpdate);
    ShowRows(kRadiusRows, bRadius);
    ShowRows(kNapRows, bNap);
}

const std::vector<CWirelessSettingsDlg::SecurityBox>& CWirelessSettingsDlg::SecurityBoxes() {
    // Built once on first use. Each box lists its rows in placement order; each inner list is one
    // row. Box id 0 marks rows placed at the top without a group box.
    static const std::vector<SecurityBox> boxes = {
        {0, {{1882, kSecurityClassId}, {kSecurityKeptId}}},
        {kKeyBoxId,
         {{1885, 1901}, {1890, 1891}, {1892, 1893}, {1894, 1895}, {2060, 2063}, {2066, 2068}}},
        {kRadiusBoxId,
         {{2705, 2702},
          {1908, 1909},
          {1910, 1911},
          {1918, 1919},
          {2025, 2029},
          {1051, 1986},
          {1989, 1060, 1076, 1992, 1078, 1994},
          {1996, 1135, 1998},
          {2900, 1849, 2901},
          {1912, 1913},
          {1914, 1915},
          {1916, 1917}}},
        {kNapBoxId, {{2463, 1835}}},
        {kServerModeBoxId, {{2465, 1284, 1293}}}};
    return boxes;
}

CWnd* CWirelessSettingsDlg::PlaceSecuritySection() {
    // A group box goes to nTop, its shown rows stack under its title and it ends a row gap under
    // the last of them; answers the box's bottom.
    auto placeBox = [this](CWnd* pBox, const std::vector<std::vector<UINT>>& rows, int nTop) {
        PlaceCtrlVertically(this, pBox, pBox, nTop, TRUE, -1);
        int nBottom = nTop + kGroupTitleHeight;
        int nNext = nBottom;
        for (const std::vector<UINT>& row : rows) {
            // A row with no shown control takes no space and leaves no gap.
            if (ShownBottomOf(row.data(), row.size()) < 0)
                continue;
            // Each shown row starts where the previous one ended plus the gap. For example, rows
            // ending at 140 and then 170 make the box's bottom 170 plus kRowGap.
            nBottom = PlaceBlockAt(row.data(), row.size(), nNext) + kRowGap;
            nNext = nBottom;
        }
        // A box with no shown row keeps only its title height.
        SetCtrlHeight(pBox, nBottom - nTop);
        return nBottom;
    };
    // Placement starts one section gap below the sections above this one.
    int nBottom = SectionsBottom() + kSectionGap;
    CWnd* pLast = nullptr;
    for (const SecurityBox& box : SecurityBoxes()) {
        // Rows without a box are placed straight into the running bottom, so the first box follows
        // them with no extra section gap.
        if (box.nBoxId == 0) {
            for (const std::vector<UINT>& row : box.rows) {
                if (ShownBottomOf(row.data(), row.size()) >= 0)
                    nBottom = PlaceBlockAt(row.data(), row.size(), nBottom) + kRowGap;
            }
            continue;
        }
        CWnd* pBox = Item(box.nBoxId);
        // A missing or hidden box is skipped together with its rows, so its rows keep their old
        // positions.
        if (!pBox || !Shown(*pBox))
            continue;
        // The section gap is added only between two shown boxes.
        nBottom = placeBox(pBox, box.rows, pLast ? nBottom + kSectionGap : nBottom);
        pLast = pBox;
    }
    // Null when no box is shown. SetScrollEndBelow receives this value.
    return pLast;
}

void CWirelessSettingsDlg::SelectWpaModeOf(const CString& strAuth) {
    // Picks the WPA mode that the authentication text implies and falls back to the first entry.
    m_bFilling = true;
    bool bDone;
    // "WPA-Auto-Personal" contains neither "WPA-P" nor "WPA2-", so it selects kWpaAuto. Under
    // plain WDS the list holds only kWpa2Only, so that auto choice fails and the first entry is
    // used.
    if (strAuth.Find("WPA-P") >= 0 || strAuth.Find("WPA-E") >= 0)
        bDone = SelectPrefix(m_cbWpaMode, kWpaOnly);
    else if (strAuth.Find("WPA2-") >= 0)
        bDone = SelectPrefix(m_cbWpaMode, kWpa2Only);
    else
        bDone = SelectPrefix(m_cbWpaMode, kWpaAuto);
    if (!bDone)
        m_cbWpaMode.SetCurSel(0);
    m_bFilling = false;
}

void CWirelessSettingsDlg::Arrange8021x() {
    // Only the key update row and the RADIUS rows are shown.
    ShowSection(false, false, false, true, true, false);
    SetDlgItemText(kRadiusBoxId, "Radius Server Settings");
    // The scroll range stays as the last arrangement left it.
    PlaceSecuritySection();
    UpdateAccountingState();
    // The class follows the allowed-authentication entry, not the device text. The tests run in
    // order, so Personal wins over Enterprise, and Enterprise over "802".
    const CString strAllowed = TextOf(m_cbAllowedAuth);
    m_bFilling = true;
    if (strAllowed.Find("Personal") >= 0 || strAllowed.Find("PSK") >= 0)
        SelectPrefix(m_cbSecurityClass, "WPA-Personal");
    else if (strAllowed.Find("Enterprise") >= 0 || strAllowed.Find("EAP") >= 0)
        SelectPrefix(m_cbSecurityClass, "WPA-Enterprise");
    else if (strAllowed.Find("802") >= 0)
        SelectPrefix(m_cbSecurityClass, "802.1x");
    m_bFilling = false;
    SelectWpaModeOf(strAllowed);
}

void CWirelessSettingsDlg::ArrangePersonal() {
    // Here the mode must be exactly "Access Point", unlike the substring test in
    // FillSecurityLists. Only that mode shows the key-change rows.
    const bool bAp = GetApModeText() == "Access Point";
    ShowSection(true, true, bAp, false, false, false);
    SetDlgItemText(kRadiusBoxId, "PassPhrase Settings");
    UpdateAccountingState();
    m_bFilling = true;
    SelectPrefix(m_cbSecurityClass, "WPA-Personal");
    m_bFilling = false;
    SelectWpaModeOf(TextOf(m_cbAuthentication));
    // Outside access point mode there is no key change, so both pass phrase fields are enabled and
    // filled from the holder.
    if (!bAp) {
        m_edPassPhrase.EnableWindow(TRUE);
        m_edConfirmPassPhrase.EnableWindow(TRUE);
        ShowRows({2025, kConfirmPassPhraseId}, true);
        m_bFilling = true;
        m_edPassPhrase.SetWindowText(TextOf(m_edPassPhraseHolder));
        m_edConfirmPassPhrase.SetWindowText(TextOf(m_edPassPhraseHolder));
        m_bFilling = false;
    } else if (m_cbRekeyControl.GetCurSel() != 0 && m_cbRekeyControl.GetCurSel() != CB_ERR) {
        OnKeyChangePeriodical();
    } else {
        OnKeyChangeManual();
    }
    SetScrollEndBelow(PlaceSecuritySection());
}

void CWirelessSettingsDlg::ArrangeEnterprise() {
    // Shows the WPA mode, RADIUS and NAP rows.
    ShowSection(true, false, false, false, true, true);
    SetDlgItemText(kRadiusBoxId, "Radius Server Settings");
    // The range ends under the last box, the server mode box below group 1907.
    SetScrollEndBelow(PlaceSecuritySection());
    UpdateAccountingState();
    m_bFilling = true;
    SelectPrefix(m_cbSecurityClass, "WPA-Enterprise");
    m_bFilling = false;
    SelectWpaModeOf(TextOf(m_cbAuthentication));
}

// ---- the device authentication from the class and WPA mode --------------------------------------

void CWirelessSettingsDlg::OnSecurityModeChange() {
    // Turns the class and WPA mode back into a device authentication index. For example,
    // "WPA-Personal" with kWpa2Only gives 5. These indices match CheckSecurity's branches: 0 to 2
    // are WEP, 3, 5 and 7 are pass phrase, and 4, 6, 8 and 9 are RADIUS.
    const CString strClass = TextOf(m_cbSecurityClass);
    const CString strWpa = TextOf(m_cbWpaMode);
    int nAuth = -1;
    if (strClass == "Open System") {
        nAuth = 0;
    } else if (strClass == "Shared Key") {
        nAuth = 1;
        m_cbEncryption.SetCurSel(1);
    } else if (strClass == "WPA-Personal") {
        nAuth = strWpa == kWpaAuto ? 7 : strWpa == kWpa2Only ? 5 : 3;
    } else if (strClass == "WPA-Enterprise") {
        nAuth = strWpa == kWpaAuto ? 8 : strWpa == kWpa2Only ? 6 : 4;
    } else if (strClass == "802.1x") {
        nAuth = 9;
    }
    // An unknown class leaves the device selection as it was.
    if (nAuth >= 0)
        m_cbAuthentication.SetCurSel(nAuth);
    UpdateChannelWidth();
    const CString strAuth = TextOf(m_cbAuthentication);
    // The VLAN counts as on only when the page view exists, its VLAN check box has a window, and
    // the box is checked.
    const bool bVlanOn = g_pPageView && g_pPageView->GetVlanDlg().m_chkEnable.GetSafeHwnd() &&
                         g_pPageView->GetVlanDlg().m_chkEnable.GetCheck() == BST_CHECKED;
    // With the VLAN on, NAP entry 1 is reset to entry 0, with a message, for any authentication
    // that names neither EAP nor Enterprise.
    if (bVlanOn && m_cbNap.GetCurSel() == 1 && strAuth.Find("EAP") < 0 &&
        strAuth.Find("Enterprise") < 0) {
        m_cbNap.SetCurSel(0);
        AfxMessageBox(kNapVlanText, MB_OK);
    }
    ArrangeForApMode();
}

// ---- WEP keys -----------------------------------------------------------------------------------

int CWirelessSettingsDlg::SelectedKey() const {
    // No selection, or an index outside 0 to 3, falls back to key 0, so it is always safe to use
    // as an index into the four key arrays.
    const int nKey = m_cbKeyIndex.GetCurSel();
    return nKey >= 0 && nKey <= 3 ? nKey : 0;
}

void CWirelessSettingsDlg::SyncKeyFormat() {
    const int nKey = SelectedKey();
    m_bFilling = true;
    // The shown key type takes the selection of the chosen key's own type combo.
    m_cbKeyType.SetCurSel(m_cbWepKeyType[nKey].GetCurSel());
    const int nLength = TextOf(m_edWepKey[nKey]).GetLength();
    const bool bHex = TextOf(m_cbKeyType) == "HEX";
    // The key size is inferred from the key's length. For example, 26 characters as HEX give size
    // 1, 13 characters as ASCII also give size 1, and a 7-character key matches no size.
    const int nSizes[3] = {bHex ? 10 : 5, bHex ? 26 : 13, bHex ? 32 : 16};
    int nSize = -1;
    for (int i = 0; i < 3; ++i) {
        if (nLength == nSizes[i])
            nSize = i;
    }
    // With no matching length the current size is kept, or the first size is chosen if none is
    // selected.
    if (nSize >= 0)
        m_cbKeySize.SetCurSel(nSize);
    else if (m_cbKeySize.GetCurSel() == CB_ERR)
        m_cbKeySize.SetCurSel(0);
    m_bFilling = false;
    WirelessPage()->CopyKeyText(1);
    UpdateKeyLimits();
}

void CWirelessSettingsDlg::UpdateKeyLimits() {
    const bool bHex = TextOf(m_cbKeyType) == "HEX";
    const int nSize = m_cbKeySize.GetCurSel();
    // Without a key size the longest key is allowed.
    const int nLimits[3] = {bHex ? 10 : 5, bHex ? 26 : 13, bHex ? 32 : 16};
    const int nLimit = nSize >= 0 && nSize <= 2 ? nLimits[nSize] : nLimits[2];
    m_edWepKey[SelectedKey()].SetLimitText(nLimit);
    // The key's 802.1x copy is limited too, but only when that item is found as a CEdit.
    if (auto* pCopy = dynamic_cast<CEdit*>(Item(k8021xKeyCopyIds[SelectedKey()])))
        pCopy->SetLimitText(nLimit);
    m_edNetworkKey.SetLimitText(nLimit);
    m_edConfirmKey.SetLimitText(nLimit);
    // Every change of the key type, size or index ends here.
    SyncWepCopies();
}

void CWirelessSettingsDlg::SyncWepCopies() {
    // Each 802.1x copy combo is given the selection index of its shown combo. A CB_ERR index of -1
    // clears the copy's selection.
    const struct {
        UINT nCopyId;
        const CComboBox& shown;
    } copies[] = {
        {k8021xEncryptionId, m_cbEncryption},
        {k8021xKeyTypeId, m_cbKeyType},
        {k8021xKeySizeId, m_cbKeySize},
        {k8021xKeyIndexId, m_cbKeyIndex},
    };
    for (const auto& copy : copies) {
        if (CWnd* pCopy = Item(copy.nCopyId))
            pCopy->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(copy.shown.GetCurSel()));
    }
}

void CWirelessSettingsDlg::OnEncryptionChange() {
    SyncWepCopies();
    // Entry 1 enables the key rows; OnKeyIndexChange then enables only the chosen key edit. Any
    // other entry disables every key edit along with the rows.
    if (m_cbEncryption.GetCurSel() == 1) {
        EnableRows({kKeyIndexId, kKeyTypeId, kKeySizeId}, true);
        OnKeyIndexChange();
        EnableRows({kNetworkKeyId, kConfirmKeyId}, true);
    } else {
        EnableRows({kKeyIndexId, kKeySizeId, kKeyTypeId, kNetworkKeyId, kConfirmKeyId}, false);
        for (CEdit& key : m_edWepKey)
            key.EnableWindow(FALSE);
    }
    RecheckChannelWidth();
}

void CWirelessSettingsDlg::OnKeyIndexChange() {
    SyncKeyFormat();
    const int nKey = SelectedKey();
    // Only the selected key and its 802.1x copy are editable, so a save reads one key at a time.
    for (int i = 0; i < 4; ++i) {
        m_edWepKey[i].EnableWindow(i == nKey ? TRUE : FALSE);
        EnableRows({k8021xKeyCopyIds[i]}, i == nKey);
    }
    UpdateKeyLimits();
}

// ---- pass phrase and key change -----------------------------------------------------------------

void CWirelessSettingsDlg::OnKeyChangeManual() {
    // Manual change: the rekey fields are disabled, the pass phrase comes from the holder, and the
    // rekey control goes to entry 0.
    EnableRows({kRekeyDayId, kRekeyHourId, kRekeyMinuteId, kRekeyIntervalId}, false);
    EnableRows({kPassPhraseId, kConfirmPassPhraseId}, true);
    ShowRows({2025, kConfirmPassPhraseId}, true);
    m_bFilling = true;
    m_edPassPhrase.SetWindowText(TextOf(m_edPassPhraseHolder));
    m_edConfirmPassPhrase.SetWindowText(TextOf(m_edPassPhraseHolder));
    m_cbRekeyControl.SetCurSel(0);
    m_bFilling = false;
    m_rbPeriodical.SetCheck(BST_UNCHECKED);
    RestackKeyChangeRows();
}

void CWirelessSettingsDlg::OnKeyChangePeriodical() {
    // Periodical change: the pass phrase shows the generated one and is read-only, and the
    // confirmation row is hidden.
    EnableRows({kRekeyDayId, kRekeyHourId, kRekeyMinuteId, kRekeyIntervalId}, true);
    EnableRows({kPassPhraseId}, false);
    ShowRows({2025, kConfirmPassPhraseId}, false);
    m_bFilling = true;
    m_edPassPhrase.SetWindowText(TextOf(m_edAutoPassPhrase));
    m_edConfirmPassPhrase.SetWindowText(TextOf(m_edAutoPassPhrase));
    m_cbRekeyControl.SetCurSel(1);
    m_bFilling = false;
    m_rbManual.SetCheck(BST_UNCHECKED);
    RestackKeyChangeRows();
}

void CWirelessSettingsDlg::RestackKeyChangeRows() {
    // Only the pass-phrase section shows the key-change rows; the confirmation row that comes
    // and goes with them closes up.
    if (Shown(m_rbManual))
        SetScrollEndBelow(PlaceSecuritySection());
}

void CWirelessSettingsDlg::OnManualClicked() {
    // A click that leaves the radio unchecked changes nothing.
    if (m_rbManual.GetCheck() == BST_CHECKED)
        OnKeyChangeManual();
}

void CWirelessSettingsDlg::OnPeriodicalClicked() {
    if (m_rbPeriodical.GetCheck() == BST_CHECKED)
        OnKeyChangePeriodical();
}

// ---- RADIUS, accounting, Network Access Protection ----------------------------------------------

void CWirelessSettingsDlg::UpdateAccountingState() {
    // Accounting rows are usable only when accounting mode entry 1 is chosen with an external
    // server. The backup rows follow the same state in both branches.
    const bool bOn = m_cbAccountingMode.GetCurSel() == 1 && m_rbExternal.GetCheck() == BST_CHECKED;
    EnableRows({kAccountingServerId, kAccountingPortId}, bOn);
    if (bOn) {
        EnableRows({kBackupAccountingServerId, kBackupAccountingPortId}, true);
        return;
    }
    EnableRows({kBackupAccountingServerId, kBackupAccountingPortId}, false);
}

void CWirelessSettingsDlg::OnNapChange() {
    // Only NAP entry 1 conflicts with the administrator limit, and only its entries 1 and 3. These
    // are reset to entry 0, with a message.
    if (m_cbNap.GetCurSel() != 1)
        return;
    const int nLimit = m_cbAdminLimit.GetCurSel();
    if (nLimit == 1 || nLimit == 3) {
        m_cbAdminLimit.SetCurSel(0);
        AfxMessageBox(kNapLimitText, MB_OK);
    }
}

void CWirelessSettingsDlg::OnExternalRadius() {
    // Everything is enabled first, and then UpdateAccountingState disables the accounting rows
    // again unless accounting is on.
    EnableRows({kRadiusServerId, kRadiusPortId, kRadiusSecretId, kBackupRadiusServerId,
                kBackupRadiusPortId, kBackupRadiusSecretId, kAccountingModeId, kAccountingPortId,
                kAccountingServerId, kAccountingSecretId, kBackupAccountingSecretId,
                kBackupAccountingServerId, kBackupAccountingPortId},
               true);
    MirrorAccountingMode();
    UpdateAccountingState();
}

void CWirelessSettingsDlg::OnInternalRadius() {
    // An internal server leaves every server and accounting field disabled, regardless of the
    // accounting mode.
    EnableRows({kRadiusServerId, kRadiusPortId, kRadiusSecretId, kBackupRadiusServerId,
                kBackupRadiusPortId, kBackupRadiusSecretId, kAccountingModeId, kAccountingPortId,
                kAccountingServerId, kAccountingSecretId, kBackupAccountingSecretId,
                kBackupAccountingServerId, kBackupAccountingPortId},
               false);
}

void CWirelessSettingsDlg::OnExternalClicked() {
    if (m_rbExternal.GetCheck() == BST_CHECKED)
        OnExternalRadius();
}

void CWirelessSettingsDlg::OnInternalClicked() {
    if (m_rbInternal.GetCheck() == BST_CHECKED)
        OnInternalRadius();
}

void CWirelessSettingsDlg::MirrorRadiusServer() {
    // The server goes to item 1972 on this dialog, and, only once the second settings dialog has a
    // window, to both of its server fields.
    CWirelessSettings2Dlg& second = g_dlgWirelessSettings2;
    const CString strServer = TextOf(m_ipRadiusServer);
    if (CWnd* pCopy = Item(1972))
        pCopy->SetWindowText(strServer);
    if (!second.GetSafeHwnd())
        return;
    second.m_ipRadiusServer.SetWindowText(strServer);
    second.m_ipCopyRadiusServer.SetWindowText(strServer);
}

void CWirelessSettingsDlg::MirrorRadiusPortAndSecret() {
    // The server field's own change notice belongs to its group, so the server follows here.
    MirrorRadiusServer();
    CWirelessSettings2Dlg& second = g_dlgWirelessSettings2;
    // The port and secret each go to this dialog's copy item and to both field pairs of the second
    // dialog.
    const CString strPort = TextOf(m_edRadiusPort);
    const CString strSecret = TextOf(m_edRadiusSecret);
    if (CWnd* pCopy = Item(1976))
        pCopy->SetWindowText(strPort);
    if (CWnd* pCopy = Item(1980))
        pCopy->SetWindowText(strSecret);
    if (!second.GetSafeHwnd())
        return;
    second.m_edCopyRadiusPort.SetWindowText(strPort);
    second.m_edCopyRadiusSecret.SetWindowText(strSecret);
    second.m_edRadiusPort.SetWindowText(strPort);
    second.m_edRadiusSecret.SetWindowText(strSecret);
}

void CWirelessSettingsDlg::MirrorAccountingMode() {
    CWirelessSettings2Dlg& second = g_dlgWirelessSettings2;
    // The selection index is copied as it is, including CB_ERR.
    const int nMode = m_cbAccountingMode.GetCurSel();
    if (CWnd* pCopy = Item(1727))
        pCopy->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nMode));
    if (!second.GetSafeHwnd())
        return;
    second.m_cbAccountingMode.SetCurSel(nMode);
    second.m_cbCopyAccountingMode.SetCurSel(nMode);
}

void CWirelessSettingsDlg::OnSecretFocus() {
    // A secret is always typed anew: the focused field is emptied.
    if (CWnd* pFocus = CWnd::GetFocus()) {
        m_bFilling = true;
        pFocus->SetWindowText("");
        m_bFilling = false;
        if (pFocus == &m_edPassPhrase)
            WirelessPage()->m_bPassPhraseEdited = true;
    }
}

void CWirelessSettingsDlg::OnRadiusPortKillFocus() {
    MirrorRadiusPortAndSecret();
}

void CWirelessSettingsDlg::OnRadiusSecretKillFocus() {
    MirrorRadiusPortAndSecret();
}

// ---- the save's security checks -----------------------------------------------------------------

BOOL CWirelessDlg::CheckWepKeys() {
    // The key must have exactly the length that its type and size imply; the type here is read by
    // index, with entry 1 as HEX. With no size chosen, the first size applies. For example, ASCII
    // size 1 needs 13 characters. A refusal puts the focus on the network key edit.
    CWirelessSettingsDlg& s = GetSettingsDlg();
    const bool bHex = s.m_cbKeyType.GetCurSel() == 1;
    const int nSize = s.m_cbKeySize.GetCurSel();
    const int nLengths[3] = {bHex ? 10 : 5, bHex ? 26 : 13, bHex ? 32 : 16};
    const int nLength = nLengths[nSize >= 0 && nSize <= 2 ? nSize : 0];
    CEdit& key = s.m_edWepKey[s.SelectedKey()];
    if (TextOf(key).GetLength() == nLength)
        return TRUE;
    CString strText;
    strText.Format(bHex ? "The Length of key must be %d hexadecimal number!"
                        : "The Length of key must be %d ASCII number!",
                   nLength);
    return Refuse(strText, &s.m_edNetworkKey);
}

BOOL CWirelessDlg::CheckSecurity() {
    CWirelessSettingsDlg& s = GetSettingsDlg();
    // Used by most refusals: the band selector returns to entry 0 and the section is re-arranged
    // before the message. The key update interval check uses plain Refuse instead.
    auto refuse = [&](LPCTSTR pszText, CWnd* pFocus) {
        m_cbBandSelector.SetCurSel(0);
        s.ArrangeForApMode();
        return Refuse(pszText, pFocus);
    };
    // Every group is first marked not to be written, so only the items marked read-write below
    // reach the device.
    for (CSnmpCtrlBinding* pGroup :
         {m_pSecurityGroup, m_pWepKeyGroup, m_pWepKeyTypeGroup, m_pPrimaryAccountingGroup,
          m_pSecondaryRadiusGroup, m_pSecondaryAccountingGroup})
        if (pGroup)
            pGroup->m_session.m_varList.SetAllAccess(SNMP_ACCESS_INVALID);
    if (!m_pSecurityGroup)
        return TRUE;
    // The device's security has no entry in this mode and the person chose none: nothing of it
    // is checked or written.
    if (s.m_bSecurityKept)
        return TRUE;
    // Mirrored before the checks, so the copies carry the current port and secret.
    s.MirrorRadiusPortAndSecret();
    CSnmpVarList& security = m_pSecurityGroup->m_session.m_varList;
    const CString strMode = s.GetApModeText();
    const int nAuth = s.m_cbAuthentication.GetCurSel();
    const bool bEncrypted = TextOf(s.m_cbEncryption) == "Enable";

    // The WEP length check applies only to authentications 0 to 2 with the encryption text
    // "Enable".
    if (bEncrypted && nAuth >= 0 && nAuth <= 2 && !CheckWepKeys())
        return FALSE;
    security.SetAccess(kSecAuthentication, SNMP_ACCESS_READWRITE);
    security.SetAccess(kSecEncryption, SNMP_ACCESS_READWRITE);

    if (nAuth >= 0 && nAuth <= 2) {
        if (TextOf(s.m_cbEncryption) != "Disable" && m_pWepKeyGroup) {
            const int nKey = s.SelectedKey();
            // A key is written only if it differs from the one read from the device. A HEX key
            // must also pass CheckHexDigits, with 2 counting as a pass.
            if (TextOf(s.m_edWepKey[nKey]) != m_strReadWepKey[nKey]) {
                if (TextOf(s.m_cbKeyType) == "HEX" && CheckHexDigits(&s.m_edWepKey[nKey]) != 2)
                    return FALSE;
                m_pWepKeyGroup->m_session.m_varList.SetAccess(nKey, SNMP_ACCESS_READWRITE);
            }
        }
        security.SetAccess(kSecKeyIndex, SNMP_ACCESS_READWRITE);
        if (!CheckKeyMatch(&s.m_edNetworkKey, &s.m_edConfirmKey))
            return FALSE;
    } else if (nAuth == 3 || nAuth == 5 || nAuth == 7) {
        // UpdateData(TRUE) pulls the controls into the dialog's members, and the encryption is
        // then forced to entry 1.
        s.UpdateData(TRUE);
        s.m_cbEncryption.SetCurSel(1);
        if (s.m_edGroupKey.IsWindowEnabled()) {
            // A parsed value outside 300 to 9999999 empties the field before refusing.
            const int nInterval = ParseNumberText(TextOf(s.m_edGroupKey), -1);
            if (nInterval < 300 || nInterval > 9999999) {
                s.m_edGroupKey.SetWindowText("");
                return refuse(kIntervalText, &s.m_edGroupKey);
            }
        }
        // The pass phrase is checked whenever it can be written: only a periodical key change
        // of an access point leaves it alone.
        const bool bPeriodical = strMode == "Access Point" &&
                                 s.m_rbManual.GetCheck() != BST_CHECKED &&
                                 s.m_rbPeriodical.GetCheck() == BST_CHECKED;
        if (!bPeriodical) {
            const int nLength = TextOf(s.m_edPassPhrase).GetLength();
            // A length of 8 to 63 passes, so 7 or 64 characters are refused. The match is required
            // only while the confirmation field is shown.
            if (nLength < 8 || nLength > 63)
                return refuse(kPassLengthText, &s.m_edPassPhrase);
            if (TextOf(s.m_edPassPhrase) != TextOf(s.m_edConfirmPassPhrase) &&
                Shown(s.m_edConfirmPassPhrase))
                return refuse(kPassMatchText, &s.m_edConfirmPassPhrase);
        }
        // The pass phrase is marked here, and SettlePassPhrase may withdraw it afterwards.
        for (int nItem : {kSecPassPhrase, kSecCipher, kSecGroupKeyInterval})
            security.SetAccess(nItem, SNMP_ACCESS_READWRITE);
    } else if (nAuth == 4 || nAuth == 6 || nAuth == 8 || nAuth == 9) {
        s.UpdateData(TRUE);
        s.m_cbEncryption.SetCurSel(1);
        if (nAuth == 9) {
            const int nUpdate = ParseNumberText(TextOf(s.m_edKeyUpdateInterval), -1);
            if (nUpdate < 300 || nUpdate > 9999999)
                return Refuse(kKeyUpdateText, &s.m_edKeyUpdateInterval);
        }
        // Here the group key is checked only if it is both shown and enabled, and it is not
        // emptied on failure.
        if (ShownAndEnabled(s.m_edGroupKey)) {
            const int nInterval = ParseNumberText(TextOf(s.m_edGroupKey), -1);
            if (nInterval < 300 || nInterval > 9999999)
                return refuse(kIntervalText, &s.m_edGroupKey);
        }
        // A secret of only spaces counts as empty.
        if (ShownAndEnabled(s.m_edRadiusSecret) &&
            CString(TextOf(s.m_edRadiusSecret)).Trim().IsEmpty())
            return refuse(kRadiusSecretText, &s.m_edRadiusSecret);
        // The IP is checked whenever this branch runs, and no field takes the focus on failure.
        if (!IsValidIpAddress(&s.m_ipRadiusServer))
            return refuse(kRadiusIpText, nullptr);
        // Only emptiness is checked here; the port range message is shown for an empty port.
        if (TextOf(s.m_edRadiusPort).IsEmpty())
            return refuse(kPortText, &s.m_edRadiusPort);
        for (int nItem :
             {kSecRadiusServer, kSecRadiusPort, kSecRadiusSecret, kSecCipher, kSecGroupKeyInterval})
            security.SetAccess(nItem, SNMP_ACCESS_READWRITE);
        if (m_pPrimaryAccountingGroup) {
            CSnmpVarList& accounting = m_pPrimaryAccountingGroup->m_session.m_varList;
            // Accounting item 0 is always written; items 1 to 3 are written only with accounting
            // mode entry 1.
            if (s.m_cbAccountingMode.GetCurSel() == 1) {
                for (int nItem : {1, 2, 3})
                    accounting.SetAccess(nItem, SNMP_ACCESS_READWRITE);
            }
            accounting.SetAccess(0, SNMP_ACCESS_READWRITE);
        }
    }
    SyncWepKeyType();
    return TRUE;
}

void CWirelessDlg::SettlePassPhrase() {
    // Decides, after the checks, whether the pass phrase is written. It returns under the same
    // guards as CheckSecurity.
    CWirelessSettingsDlg& s = GetSettingsDlg();
    if (!m_pSecurityGroup || s.m_bSecurityKept)
        return;
    CSnmpVarList& security = m_pSecurityGroup->m_session.m_varList;
    const CString strMode = s.GetApModeText();
    const bool bAp = strMode.Find("Access Point") >= 0;
    const bool bManual = s.m_rbManual.GetCheck() == BST_CHECKED;
    const bool bPeriodical = s.m_rbPeriodical.GetCheck() == BST_CHECKED;
    // Outside access point mode, or with the manual change, the pass phrase is written only when
    // the person has edited it, and the holder then takes the new text.
    if (!bAp || bManual) {
        // Only a pass phrase the person typed is written: the shown one may also be the one the
        // device generated for its periodical key change, which must not replace its own.
        security.SetAccess(kSecPassPhrase,
                           m_bPassPhraseEdited ? SNMP_ACCESS_READWRITE : SNMP_ACCESS_INVALID);
        if (m_bPassPhraseEdited)
            s.m_edPassPhraseHolder.SetWindowText(TextOf(s.m_edPassPhrase));
        return;
    }
    // An access point with periodical change never writes the pass phrase. With neither radio
    // checked, the access stays as CheckSecurity left it.
    if (bPeriodical)
        security.SetAccess(kSecPassPhrase, SNMP_ACCESS_INVALID);
}
