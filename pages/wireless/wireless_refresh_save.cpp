// The Wireless page's refresh and save.
#include <initializer_list>

#include "common/exception.h"
#include "common/status_text.h"
#include "common/validators.h"
#include "pages/admin/system_info_dlg.h"
#include "pages/network/vlan_dlg.h"
#include "pages/page_support.h"
#include "pages/wireless/grouping_dlg.h"
#include "pages/wireless/multi_ssid_dlg.h"
#include "pages/wireless/performance_dlg.h"
#include "pages/wireless/remote_mac_dlg.h"
#include "pages/wireless/wireless_dlg.h"
#include "pages/wireless/wireless_groups.h"
#include "pages/wireless/wireless_settings2_dlg.h"
#include "pages/wireless/wireless_settings_dlg.h"
#include "platform/msg_loop.h"
#include "platform/msgbox.h"
#include "platform/system.h"
#include "plugin/plugin_app.h"
#include "ui/page_frame.h"
#include "ui/page_view.h"

using namespace wireless_groups;

namespace {

// Shown by the refresh once, after a save, when the key is periodical, the authentication is PSK
// or Personal, and the frame reports Access Point.
constexpr char kKeyReportText[] = "Please check the Log or E-mail for the new security key.";
// Shared by the SSID, the ASCII network key and the pass phrase checks. A field is refused when
// its first or last character is a space.
constexpr char kBlankEndsText[] = "The first character and last character can't be blank.";
constexpr char kSsidTooLongText[] = "The Max Length of SSID is 32!";
constexpr char kSsidBlankStartText[] = "The first character can't be blank.";
constexpr char kNoSsidText[] = "Please Input SSID.";
// Raised for the later of two equal remote MACs, compared case-insensitively.
constexpr char kSameMacText[] = "Exist same MAC address.";
constexpr char kInvalidMacText[] = "Invalid MAC Address!";
constexpr char kNoMacText[] = "Please input MAC Address.";
// Only a warning: WarnSharedKeyInUse shows it and the save continues.
constexpr char kKeyUsedText[] =
    "Key value is used by SSID! \nTo change Key value affects other SSID settings.";
// Shown when the periodical rekey interval is not a whole number of hours from 1 to 168.
constexpr char kBadIntervalText[] = "Invalid Time Interval value!";
// Prefix of the failure status. A failure message, when there is one, is appended after a space.
constexpr char kSettingErrorText[] = "Setting Error!";
// Twelve zeros count as no MAC. The list callback blanks them, and the duplicate check skips them.
constexpr char kEmptyMac[] = "000000000000";
// The wait after a successful save, in milliseconds of the tick count.
constexpr DWORD kAfterSaveWaitMs = 1000;

// Returns a copy of the window text, so callers can compare or append to it directly.
CString TextOf(const CWnd& wnd) {
    CString strText;
    wnd.GetWindowText(strText);
    return strText;
}

// False for a control without a window, a hidden one or a disabled one. The save checks only
// fields the user can see and edit.
bool IsShownAndEnabled(const CWnd& wnd) {
    return wnd.GetSafeHwnd() && (wnd.GetStyle() & WS_VISIBLE) && wnd.IsWindowEnabled();
}

// Does nothing for a null group or an empty list, so a group whose list has not been given yet is
// skipped. The positions must lie inside the list.
void SetItems(CSnmpCtrlBinding* pGroup, std::initializer_list<int> items, int nAccess) {
    if (!pGroup || pGroup->m_session.m_varList.GetItemCount() == 0)
        return;
    for (int nItem : items)
        pGroup->m_session.m_varList.SetAccess(nItem, nAccess);
}

// Unlike SetItems, it has no empty-list guard; it only skips a null group.
void SetAll(CSnmpCtrlBinding* pGroup, int nAccess) {
    if (pGroup)
        pGroup->m_session.m_varList.SetAllAccess(nAccess);
}

// Skips null groups and empty lists, so no request goes out without any objects.
void RefreshGroup(CSnmpCtrlBinding* pGroup) {
    if (pGroup && pGroup->m_session.m_varList.GetItemCount() > 0)
        pGroup->Refresh();
}

// Writes a group from its controls; a group with nothing to send sends no request.
void SaveGroup(CSnmpCtrlBinding* pGroup) {
    // Finds the first item the list would send, then saves the whole group once and stops. The
    // binding's Save decides which rows actually go out.
    if (!pGroup)
        return;
    const CSnmpVarList& list = pGroup->m_session.m_varList;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        if (list.IsSent(i)) {
            pGroup->Save(true, true);
            return;
        }
    }
}

// Refuses a save: the message, then the focus on the field.
BOOL Refuse(LPCTSTR pszText, CWnd* pFocus) {
    // Returns FALSE so checks can return it directly. The focus moves only to a window that
    // exists.
    AfxMessageBox(pszText, MB_OK);
    if (pFocus && pFocus->GetSafeHwnd())
        pFocus->SetFocus();
    return FALSE;
}

// Pumps the thread's messages until the tick count has moved on by nMs.
void PumpFor(DWORD nMs) {
    // The unsigned subtraction keeps working when the tick count wraps. A start of 0xFFFFFF00 and
    // a current count of 0x000002E8 give 0x3E8, which is 1000 ms.
    const DWORD nStart = ::GetTickCount();
    // A timer of the same length makes sure a waiting pump wakes in time.
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, nMs, [](HWND, UINT, UINT_PTR, DWORD) {});
    while (::GetTickCount() - nStart < nMs) {
        // AfxPumpMessage returns FALSE on WM_QUIT, which ends the wait early.
        if (!AfxPumpMessage())
            break;
    }
    ::KillTimer(nullptr, nTimer);
}

} // namespace

// ---- refresh
// --------------------------------------------------------------------------------------

void CWirelessDlg::Refresh() {
    // The refresh reads every group the page shows, copies the results into the form, and sets
    // m_bReadComplete only when all of it worked.
    CWirelessSettingsDlg& s = GetSettingsDlg();
    // May be null; each use below checks it.
    CSystemInfoDlg* pWaits = SaveWaitPage();
    if (pWaits)
        pWaits->ShowRefreshWait();
    CString strError;
    int nReadWidth = CB_ERR;
    // Cleared first, so a save stays refused until this refresh finishes. m_bRemoteMacsFailed is
    // set again by the asynchronous list callback.
    m_bReadComplete = false;
    m_bRemoteMacsFailed = false;
    bool bRead = false;
    try {
        // The band is read first, and its combo text is kept so the save can tell whether the band
        // changed.
        if (m_pBandGroup) {
            m_pBandGroup->Refresh();
            m_cbBand.GetWindowText(m_strBandText);
        }
        if (g_pPageView)
            g_pPageView->GetVlanDlg().RefreshVlanStatus();

        // Access is set up before any read, because rows left invalid are not read.
        SetItems(m_pMainRadioGroup,
                 {kRadioSsid, kRadioSsidBroadcast, kRadioChannel, kRadioApMode, kRadioAutoChannel},
                 SNMP_ACCESS_READWRITE);
        SetItems(m_pMainRadioGroup, {kRadioChannelList, kRadioIndoorList, kRadioWdsList},
                 SNMP_ACCESS_READONLY);
        SetItems(m_pRemoteMacGroup, {0, 1, 2, 3}, SNMP_ACCESS_READWRITE);
        SetItems(m_pSecurityGroup, {0, 1, 2, 3, 4, 5, 7, 8, 9}, SNMP_ACCESS_READWRITE);
        // The nine other security rows are opened just above.
        SetItems(m_pSecurityGroup, {kSecKeyEntryMethod}, SNMP_ACCESS_INVALID);
        for (CSnmpCtrlBinding* pGroup :
             {m_pWepKeyGroup, m_pWepKeyTypeGroup, m_pPrimaryAccountingGroup,
              m_pSecondaryRadiusGroup, m_pSecondaryAccountingGroup})
            SetAll(pGroup, SNMP_ACCESS_READWRITE);
        SetItems(m_pMssidEncryptionGroup, {0, 1, 2}, SNMP_ACCESS_READWRITE);
        SetItems(m_pMssidAuthGroup, {0, 1, 2}, SNMP_ACCESS_READWRITE);
        SetItems(m_pRootApMacGroup, {0}, SNMP_ACCESS_READWRITE);
        // The page shows the channel width it reads.
        SetItems(m_pChannelWidthGroup, {kWidthItem}, SNMP_ACCESS_READWRITE);

        // Set before the reads begin.
        g_dlgWirelessSettings2.m_bRefreshed = 1;
        if (pWaits)
            pWaits->SetMssidWdsSupport();

        // The combo is reset before the read and filled from the capability text afterwards. The
        // read value is then selected by SelectApMode.
        ResetApModeCombo(&s.m_cbApMode);
        RefreshGroup(m_pMainRadioGroup);
        if (CPageFrame* pFrame = theApp.g_pMainFrame) {
            // A mode the combo cannot show was handed to the frame by the read itself.
            if (s.m_cbApMode.GetCurSel() != CB_ERR)
                pFrame->SetApModeText(s.GetApModeText());
        }
        FillApModeCombo(&s.m_cbApMode, m_strApModesCapability);
        // Trimming falls back to the first entry for a mode the device does not offer: the page
        // shows the device's mode, or no entry when the trimmed combo lacks it.
        if (m_pMainRadioGroup && m_pMainRadioGroup->m_session.m_varList.IsReadable(kRadioApMode))
            SelectApMode(&s.m_cbApMode,
                         m_pMainRadioGroup->m_session.m_varList.GetItem(kRadioApMode)->strValue);

        // The security and auto-rekey groups are read here, before the pass-phrase and time
        // handling below, which use their texts.
        for (CSnmpCtrlBinding* pGroup :
             {m_pApModeStatusGroup, m_pManagementGroup, m_pVlanGroup, m_pApModeCheckGroup,
              m_pRemoteMacListGroup, m_pMssidListGroup, m_pSecurityGroup, m_pAutoRekeyGroup})
            RefreshGroup(pGroup);
        // An Enterprise save writes the primary accounting status back, and with it on the
        // server, port and secret: they go out as the device holds them.
        RefreshGroup(m_pPrimaryAccountingGroup);

        // Splits the rekey start time just read into the hour and minute combos.
        SplitTimeText();
        // Kept so the save can leave an unchanged RADIUS secret unwritten.
        m_strReadRadiusSecret = TextOf(s.m_edRadiusSecret);
        // Raised while the pass-phrase edits are filled. It is cleared before the OnKeyChange call
        // in each branch and once more after the branch.
        s.m_bFilling = true;
        // Selection 0 of the rekey control takes the manual path, with the pass phrase from its
        // holder edit. Any other selection takes the generated pass phrase.
        if (s.m_cbRekeyControl.GetCurSel() == 0) {
            m_strReadPassPhrase = TextOf(s.m_edPassPhraseHolder);
            s.m_edPassPhrase.SetWindowText(m_strReadPassPhrase);
            s.m_edConfirmPassPhrase.SetWindowText(m_strReadPassPhrase);
            s.m_rbManual.SetCheck(BST_CHECKED);
            s.m_rbPeriodical.SetCheck(BST_UNCHECKED);
            s.m_bFilling = false;
            s.OnKeyChangeManual();
        } else {
            m_strReadPassPhrase = TextOf(s.m_edAutoPassPhrase);
            s.m_edPassPhrase.SetWindowText(m_strReadPassPhrase);
            s.m_edConfirmPassPhrase.SetWindowText(m_strReadPassPhrase);
            s.m_rbPeriodical.SetCheck(BST_CHECKED);
            s.m_rbManual.SetCheck(BST_UNCHECKED);
            s.m_bFilling = false;
            s.OnKeyChangePeriodical();
            const CString strAuth = TextOf(s.m_cbAuthentication);
            const CString strFrameMode =
                theApp.g_pMainFrame ? theApp.g_pMainFrame->GetApModeText() : CString();
            // Needs PSK or Personal authentication, a pending report from a save, and Access Point
            // mode. The report is then cleared so it shows once.
            if ((strAuth.Find("PSK") >= 0 || strAuth.Find("Personal") >= 0) && m_nKeyReport &&
                strFrameMode.Find("Access Point") >= 0) {
                AfxMessageBox(kKeyReportText, MB_OK);
                m_nKeyReport = 0;
            }
        }
        s.m_bFilling = false;
        m_bPassPhraseEdited = false;

        RefreshGroup(m_pWepKeyGroup);
        // The four WEP key texts as read, in key order.
        for (int i = 0; i < 4; ++i)
            m_strReadWepKey[i] = TextOf(s.m_edWepKey[i]);

        RefreshGroup(m_pMssidAuthGroup);
        RefreshGroup(m_pMssidEncryptionGroup);
        g_dlgMultiSsid.RefreshForWireless();

        RefreshGroup(m_pChannelWidthGroup);
        // The width read from the device, kept before the arrangement can change the selection.
        nReadWidth = s.m_cbChannelWidth.GetCurSel();
        RefreshGroup(m_pWepKeyTypeGroup);
        RefreshGroup(m_pMacCloneGroup);
        // A clone source the combo cannot match falls back to the first entry.
        if (s.m_cbCloneSource.GetCurSel() == CB_ERR)
            s.m_cbCloneSource.SetCurSel(0);

        for (CSnmpCtrlBinding* pGroup :
             {m_pRadiusKeyUpdateGroup, m_pCountryGroup, m_pApplicationGroup, m_pChannelListsGroup})
            RefreshGroup(pGroup);

        // Moves the control values into the settings page's members.
        s.UpdateData(TRUE);
        g_dlgWirelessSettings2.OnRefreshDone();
        s.m_strGroupKeyInterval = TextOf(s.m_edGroupKey);
        // Reached only when every step above ran without an exception.
        bRead = true;
    } catch (CVRException* e) {
        // Only the first error is kept. The status line gets it once more at the end.
        strError = e->GetMessageText();
        SendStatusText(e);
    }

    // The form is arranged even after a failed read.
    CopyGroupsToForm();
    s.ArrangeForApMode();
    ClearZeroIpFields();
    if (g_pPageView)
        g_pPageView->GetPerformanceDlg().Refresh();
    // The wireless mode the save writes back is read here.
    m_bReadComplete = UpdateHtFlag() && bRead;
    // The arrangement ran the channel-width rule before the 802.11n flag was known and fell
    // back to 20 MHz: where the rule leaves the width to the user, the device's width stands.
    if (s.m_cbChannelWidth.IsWindowEnabled() && nReadWidth != CB_ERR)
        s.m_cbChannelWidth.SetCurSel(nReadWidth);
    s.UpdateMacCloneState();

    // Channels 12 to 14, 140 and 165 carry 20 MHz only (a client follows its root AP).
    const CString strChannel = TextOf(s.m_cbChannel);
    if (strChannel == "12" || strChannel == "13" || strChannel == "14" || strChannel == "165" ||
        strChannel == "140") {
        const CString strFrameMode =
            theApp.g_pMainFrame ? theApp.g_pMainFrame->GetApModeText() : CString();
        // Client mode selects entry 1 and any other mode selects entry 0. The combo is then
        // disabled, and the width is written at once.
        s.m_cbChannelWidth.SetCurSel(strFrameMode.Find("Client") >= 0 ? 1 : 0);
        s.m_cbChannelWidth.EnableWindow(FALSE);
        try {
            SaveGroup(m_pChannelWidthGroup);
        } catch (CVRException* e) {
            // A read error already kept takes precedence over a write error here.
            if (strError.IsEmpty())
                strError = e->GetMessageText();
            SendStatusText(e);
        }
    }

    // Only "unchanged" and "changed" touch the Scan button; any other text leaves its state.
    const CString strStatus = TextOf(m_edApModeStatus);
    if (strStatus == "unchanged")
        s.m_btnScan.EnableWindow(TRUE);
    else if (strStatus == "changed")
        s.m_btnScan.EnableWindow(FALSE);

    // The band combo is disabled after every refresh, whether it worked or not.
    m_cbBand.EnableWindow(FALSE);
    // The key report belongs to the refresh that follows a save, shown or not.
    m_nKeyReport = 0;
    if (pWaits)
        pWaits->EndRefreshWait();
    // "Refresh OK!" only for a refresh that worked: a failure keeps its text in the status line.
    if (!strError.IsEmpty())
        SendStatusText(WM_COPYDATA, strError);
}

// pPage carries the page. A missing result or a non-zero code counts as failure: all eight edits
// are blanked, and the flag blocks the save. For example, with three rows, edits 0 to 2 get
// columns 2 of those rows and edits 3 to 7 are emptied.
void CWirelessDlg::OnRemoteMacListDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CWirelessDlg*>(pPage);
    if (!self || !self->m_pRemoteMacDlg)
        return;
    CWirelessSettingsDlg& s = self->GetSettingsDlg();
    CNotifyListCtrl& list = self->m_pRemoteMacDlg->m_lstRemoteMacs;
    const bool bOk = pResult && pResult->nCode == 0;
    self->m_bRemoteMacsFailed = !bOk;
    const int nRows = bOk ? list.GetItemCount() : 0;
    for (int i = 0; i < 8; ++i) {
        CString strMac = i < nRows ? list.GetItemText(i, 2) : CString();
        if (strMac == kEmptyMac)
            strMac.Empty();
        s.m_edRemoteMac[i].SetWindowText(strMac);
    }
}

// The channel is selected only when the holder's text exactly matches an entry of the refilled
// list. Otherwise the combo keeps what FillChannelList left.
void CWirelessDlg::CopyGroupsToForm() {
    CWirelessSettingsDlg& s = GetSettingsDlg();
    // The channel holder carries the device's channel into the channel combo's list.
    s.FillChannelList();
    const CString strChannel = TextOf(s.m_edChannelHolder);
    const int nChannel = s.m_cbChannel.FindStringExact(-1, strChannel);
    if (nChannel != CB_ERR)
        s.m_cbChannel.SetCurSel(nChannel);
    // The device's cipher and key index reach the shown combos through the arrangement.
    const int nKey = s.m_cbKeyIndex.GetCurSel();
    // The repeater SSID always mirrors the main SSID.
    s.m_edRepeaterSsid.SetWindowText(TextOf(s.m_edSsid));
    if (nKey == CB_ERR)
        s.m_cbKeyIndex.SetCurSel(0);
}

// A non-zero nToForm copies the selected WEP key into the network key and its confirmation. Zero
// copies the network key back into the WEP key edit the WEP key group writes.
void CWirelessDlg::CopyKeyText(int nToForm) {
    CWirelessSettingsDlg& s = GetSettingsDlg();
    const int nKey = s.SelectedKey();
    if (nToForm) {
        const CString strKey = TextOf(s.m_edWepKey[nKey]);
        s.m_edNetworkKey.SetWindowText(strKey);
        s.m_edConfirmKey.SetWindowText(strKey);
        return;
    }
    s.m_edWepKey[nKey].SetWindowText(TextOf(s.m_edNetworkKey));
}

// nAllowed is the position of the allowed authentication's text in the authentication combo. At 9
// the holder is set to "WEP". At 0, 1 and 2 the holder stays as it is. Any other position copies
// the cipher combo's text into the holder when an exact entry exists.
void CWirelessDlg::PrepareCipher() {
    CWirelessSettingsDlg& s = GetSettingsDlg();
    const int nAllowed = s.m_cbAuthentication.FindStringExact(-1, TextOf(s.m_cbAllowedAuth));
    if (nAllowed == 9) {
        // 802.1x runs on WEP. A radio in 802.11n only has "Auto" and "TKIP" taken out of the
        // list, so "WEP" is found by its text, not by its place in the full list.
        const int nWep = s.m_cbCipherHolder.FindStringExact(-1, "WEP");
        if (nWep != CB_ERR)
            s.m_cbCipherHolder.SetCurSel(nWep);
    }
    if (nAllowed == 0 || nAllowed == 1 || nAllowed == 2)
        return;
    const int nCipher = s.m_cbCipherHolder.FindStringExact(-1, TextOf(s.m_cbCipher));
    if (nAllowed != 9 && nCipher != CB_ERR)
        s.m_cbCipherHolder.SetCurSel(nCipher);
}

// Row 0 stays read-write. Unchecked cloning leaves rows 1 and 2 read-only. Checked cloning with
// any source but "Manual" opens row 1 only. Checked with "Manual" opens both rows.
void CWirelessDlg::PrepareMacCloneItems() {
    CWirelessSettingsDlg& s = GetSettingsDlg();
    if (!m_pMacCloneGroup)
        return;
    CSnmpVarList& list = m_pMacCloneGroup->m_session.m_varList;
    const bool bChecked = s.m_chkClone.GetCheck() == BST_CHECKED;
    list.SetAccess(1, bChecked ? SNMP_ACCESS_READWRITE : SNMP_ACCESS_READONLY);
    list.SetAccess(2, bChecked ? SNMP_ACCESS_READWRITE : SNMP_ACCESS_READONLY);
    // Reselects the source by its exact text, with entry 0 when no entry matches.
    const int nSource = s.m_cbCloneSource.FindStringExact(-1, TextOf(s.m_cbCloneSource));
    s.m_cbCloneSource.SetCurSel(nSource == CB_ERR ? 0 : nSource);
    if (!(bChecked && TextOf(s.m_cbCloneSource) == "Manual"))
        list.SetAccess(2, SNMP_ACCESS_READONLY);
    // Writes the clone MAC edit's own MAC text back into it.
    s.m_edCloneMac.SetMacText(s.m_edCloneMac.GetMacText());
}

// For example, "08:30" selects "08" and "30". Text without a colon becomes the hour, with an empty
// minute. A part with no exact entry gives SetCurSel(CB_ERR), which clears that combo's selection.
void CWirelessDlg::SplitTimeText() {
    CWirelessSettingsDlg& s = GetSettingsDlg();
    const CString strTime = TextOf(s.m_edRekeyStart);
    const int nColon = strTime.Find(':');
    CString strHour = nColon < 0 ? strTime : strTime.Left(nColon);
    CString strMinute = nColon < 0 ? CString() : strTime.Mid(nColon + 1);
    strHour.Trim();
    strMinute.Trim();
    s.m_cbRekeyHour.SetCurSel(s.m_cbRekeyHour.FindStringExact(-1, strHour));
    s.m_cbRekeyMinute.SetCurSel(s.m_cbRekeyMinute.FindStringExact(-1, strMinute));
}

// The reverse of SplitTimeText: the two combo texts joined by a colon, without any padding of its
// own.
void CWirelessDlg::JoinTimeText() {
    CWirelessSettingsDlg& s = GetSettingsDlg();
    s.m_edRekeyStart.SetWindowText(TextOf(s.m_cbRekeyHour) + ":" + TextOf(s.m_cbRekeyMinute));
}

// Column 1 must be "enabled", column 3 must contain "802" or "Enterprise", and column 4 must be
// "Enable". The first such row ends the search.
BOOL CWirelessDlg::HasEnterpriseSsid() {
    CNotifyListCtrl& list = GetSettingsDlg().m_lstMssid;
    if (!list.GetSafeHwnd())
        return FALSE;
    for (int nRow = 0; nRow < list.GetItemCount(); ++nRow) {
        const CString strAuth = list.GetItemText(nRow, 3);
        if (list.GetItemText(nRow, 1) == "enabled" &&
            (strAuth.Find("802") >= 0 || strAuth.Find("Enterprise") >= 0) &&
            list.GetItemText(nRow, 4) == "Enable")
            return TRUE;
    }
    return FALSE;
}

// Runs only for authentication 0 or 1 with encryption "Enable". The key index guard keeps the
// m_cbWepKeyType index within 0 to 3.
void CWirelessDlg::SyncWepKeyType() {
    CWirelessSettingsDlg& s = GetSettingsDlg();
    const int nAuth = s.m_cbAuthentication.GetCurSel();
    if ((nAuth != 0 && nAuth != 1) || TextOf(s.m_cbEncryption) != "Enable")
        return;
    const int nKey = s.m_cbKeyIndex.GetCurSel();
    if (nKey < 0 || nKey > 3)
        return;
    s.m_cbWepKeyType[nKey].SetCurSel(s.m_cbKeyType.GetCurSel());
    SetItems(m_pWepKeyTypeGroup, {nKey}, SNMP_ACCESS_READWRITE);
}

// Compares the two texts exactly. On a mismatch the focus goes to the second field, usually the
// confirmation.
BOOL CWirelessDlg::CheckKeyMatch(CWnd* pFirst, CWnd* pSecond, LPCTSTR pszMessage) {
    if (TextOf(*pFirst) == TextOf(*pSecond))
        return TRUE;
    return Refuse(pszMessage, pSecond);
}

// ---- save
// -----------------------------------------------------------------------------------------

BOOL CWirelessDlg::CheckSsidAndMacs() {
    // The checks run in this order: blank ends of the SSID, the ASCII network key and the pass
    // phrase, then the SSID length and an empty SSID. A refused key or pass phrase is emptied
    // together with its confirmation.
    CWirelessSettingsDlg& s = GetSettingsDlg();
    const CString strSsid = TextOf(s.m_edSsid);
    auto blankEnds = [](const CString& str) {
        return !str.IsEmpty() && (str[0] == ' ' || str[str.GetLength() - 1] == ' ');
    };
    if (blankEnds(strSsid))
        return Refuse(kBlankEndsText, &s.m_edSsid);
    if (IsShownAndEnabled(s.m_edNetworkKey) && TextOf(s.m_cbKeyType) == "ASCII" &&
        blankEnds(TextOf(s.m_edNetworkKey))) {
        s.m_edNetworkKey.SetWindowText("");
        s.m_edConfirmKey.SetWindowText("");
        return Refuse(kBlankEndsText, &s.m_edNetworkKey);
    }
    if (IsShownAndEnabled(s.m_edPassPhrase) && blankEnds(TextOf(s.m_edPassPhrase))) {
        s.m_edPassPhrase.SetWindowText("");
        s.m_edConfirmPassPhrase.SetWindowText("");
        return Refuse(kBlankEndsText, &s.m_edPassPhrase);
    }
    if (strSsid.GetLength() > CWirelessSettingsDlg::kMaxSsid)
        return Refuse(kSsidTooLongText, &s.m_edSsid);
    if (!strSsid.IsEmpty() && strSsid[0] == ' ')
        return Refuse(kSsidBlankStartText, &s.m_edSsid);
    if (strSsid.IsEmpty())
        return Refuse(kNoSsidText, &s.m_edSsid);

    CString strMacs[8];
    for (int i = 0; i < 8; ++i)
        strMacs[i] = TextOf(s.m_edRemoteMac[i]);
    // Pairs are compared case-insensitively, and empty or all-zero entries are skipped. For
    // example, "00aa11223344" in row 1 and "00AA11223344" in row 5 refuse with the focus on row 5.
    for (int i = 0; i < 8; ++i) {
        if (strMacs[i].IsEmpty() || strMacs[i] == kEmptyMac)
            continue;
        for (int j = i + 1; j < 8; ++j) {
            if (CString(strMacs[i]).MakeUpper() == CString(strMacs[j]).MakeUpper())
                return Refuse(kSameMacText, &s.m_edRemoteMac[j]);
        }
    }
    const CString strMode = s.GetApModeText();
    // Only the WDS modes check MAC validity and require at least one MAC. Each row of the second
    // remote MAC group becomes invalid when empty and read-write otherwise. A refusal part way
    // through leaves the earlier rows already changed.
    if (strMode == "WDS with AP" || strMode == "WDS") {
        bool bAny = false;
        for (int i = 0; i < 8; ++i) {
            const bool bEmpty = strMacs[i].IsEmpty();
            if (!bEmpty && !IsValidMacAddress(strMacs[i]))
                return Refuse(kInvalidMacText, &s.m_edRemoteMac[i]);
            bAny = bAny || !bEmpty;
            SetItems(m_pRemoteMac2Group, {i}, bEmpty ? SNMP_ACCESS_INVALID : SNMP_ACCESS_READWRITE);
        }
        if (!bAny)
            return Refuse(kNoMacText, &s.m_edRemoteMac[0]);
    }
    return TRUE;
}

void CWirelessDlg::WarnSharedKeyInUse() {
    CWirelessSettingsDlg& s = GetSettingsDlg();
    const int nAuth = s.m_cbAuthentication.GetCurSel();
    // Checks only when m_nMssidState is 1, encryption is "Enable", and authentication is 0, 1, 2
    // or 9.
    if (s.m_nMssidState != 1 || TextOf(s.m_cbEncryption) != "Enable" || nAuth < 0 ||
        (nAuth > 2 && nAuth != 9))
        return;
    // The Multi-SSID table as that page last read it: an enabled SSID with its WEP key on the
    // same key index shares the key.
    CListCtrl& table = g_dlgMultiSsid.m_lstTable;
    if (!table.GetSafeHwnd())
        return;
    const CString strKeyIndex = TextOf(s.m_cbKeyIndex);
    // At most eight rows are examined.
    const int nRows = table.GetItemCount() < 8 ? table.GetItemCount() : 8;
    for (int nRow = 0; nRow < nRows; ++nRow) {
        const CString strAuth = table.GetItemText(nRow, CMultiSsidDlg::kAuthentication);
        if (table.GetItemText(nRow, CMultiSsidDlg::kWepKeyIndex) == strKeyIndex &&
            table.GetItemText(nRow, CMultiSsidDlg::kIndividualState).Find("Enable") >= 0 &&
            table.GetItemText(nRow, CMultiSsidDlg::kEncryption).Find("Enable") >= 0 &&
            (strAuth.Find("Open") >= 0 || strAuth.Find("Shared") >= 0)) {
            // Only a warning: the save goes on.
            AfxMessageBox(kKeyUsedText, MB_OK);
            return;
        }
    }
}

// Nothing is written unless the last refresh completed and the remote MAC list read did not fail.
void CWirelessDlg::OnSave() {
    CWirelessSettingsDlg& s = GetSettingsDlg();
    // Fields the last refresh did not fill hold no device value: writing them would put values
    // nobody read or typed into the device.
    if (!m_bReadComplete || m_bRemoteMacsFailed) {
        AfxMessageBox(kUnreadSaveRefusal, MB_OK);
        return;
    }
    // An emptied group key interval gets back the value kept at the end of the last refresh.
    if (TextOf(s.m_edGroupKey).IsEmpty())
        s.m_edGroupKey.SetWindowText(s.m_strGroupKeyInterval);
    // The typed network key is copied into its WEP key edit before the checks, so the WEP key
    // group carries it.
    CopyKeyText(0);
    PrepareCipher();

    if (!CheckSsidAndMacs() || !CheckSecurity()) {
        // A refusal also blanks the remote MAC edits that hold only zeros.
        s.ClearZeroRemoteMacs();
        return;
    }

    const CString strMode = s.GetApModeText();
    CWnd* pSupport =
        g_pPageView ? g_pPageView->GetSystemInfoDlg().GetDlgItem(CSystemInfoDlg::kMssidWdsSupportId)
                    : nullptr;
    // Multi-SSID is allowed in Access Point mode, or in "WDS with AP" when the support item reads
    // "1".
    const bool bMssidAllowed = strMode == "Access Point" ||
                               (strMode == "WDS with AP" && pSupport && TextOf(*pSupport) == "1");
    if (!bMssidAllowed) {
        // Multi-SSID runs only beside an access point: its state is switched off here.
        CComboBox& state = g_dlgMultiSsid.m_cbState;
        if (state.GetSafeHwnd()) {
            // An enabled Multi-SSID state is remembered in m_nMssidState before the combo is
            // switched to entry 0. After a successful save, m_nMssidState is taken from the combo
            // again.
            if (state.GetCurSel() == 1)
                s.m_nMssidState = 1;
            state.SetCurSel(0);
        }
    }
    // The reverse of CopyGroupsToForm: the chosen channel goes back into its holder edit.
    s.m_edChannelHolder.SetWindowText(TextOf(s.m_cbChannel));
    WarnSharedKeyInUse();

    if (strMode.Find("Client") >= 0 && s.m_cbCloneSource.GetCurSel() == 1 &&
        s.m_chkClone.GetCheck() == BST_CHECKED) {
        const CString strMac = TextOf(s.m_edCloneMac);
        // A valid MAC text is 17 characters, that is twelve hex digits and five separators. It
        // must not be all zeros or multicast.
        if (strMac.GetLength() != 17 || strMac == "00:00:00:00:00:00" || IsMulticastMac(strMac))
            return (void)Refuse(kInvalidMacText, &s.m_edCloneMac);
    }
    if (!CheckRekeyInterval(strMode))
        return;

    SendStatusText(WM_COPYDATA, "Send SNMP packet, please wait!");
    // The timeouts are raised before any write. The main radio group gets 12000, the three groups
    // below 2000.
    if (m_pMainRadioGroup)
        m_pMainRadioGroup->m_session.m_nTimeout = 12000;
    for (CSnmpCtrlBinding* pGroup : {m_pSecurityGroup, m_pRemoteMacGroup, m_pWepKeyGroup})
        if (pGroup)
            pGroup->m_session.m_nTimeout = 2000;
    CSystemInfoDlg* pWaits = SaveWaitPage();
    if (pWaits)
        pWaits->ShowSaveWait(0);

    CString strFailure;
    BOOL bWritten = WriteGroups(strMode, strFailure);
    // A successful write sets the key report and reads everything back. The load-balance reset
    // runs after that read and can still turn the result into a failure.
    if (bWritten) {
        m_nKeyReport = 1;
        Refresh();
        // Load balance belongs to the Access Point mode: any other mode switches it off, as the
        // last write of the save.
        if (s.GetApModeText() != "Access Point" && g_pPageView)
            bWritten = g_pPageView->GetGroupingDlg().ResetLoadBalance(&strFailure);
    } else {
        // The groups written before the failure stay written: the page shows what the device
        // holds now, not what was typed.
        Refresh();
    }
    // The failure path sends its status and finishes the wait page without the one-second pump.
    if (!bWritten) {
        SendStatusText(WM_COPYDATA, strFailure.IsEmpty()
                                        ? CString(kSettingErrorText)
                                        : CString(kSettingErrorText) + " " + strFailure);
        if (pWaits)
            pWaits->FinishSave(0);
        return;
    }
    // The success text appears only after the one-second pump.
    PumpFor(kAfterSaveWaitMs);
    SendStatusText(WM_COPYDATA, "Setting Success!");
    if (pWaits)
        pWaits->FinishSave(0);
    if (g_dlgMultiSsid.m_cbState.GetSafeHwnd())
        s.m_nMssidState = g_dlgMultiSsid.m_cbState.GetCurSel();
}

// Applies only in Access Point mode with PSK or Personal authentication, and only when periodical
// rather than manual is checked. Any other case passes.
BOOL CWirelessDlg::CheckRekeyInterval(const CString& strMode) {
    CWirelessSettingsDlg& s = GetSettingsDlg();
    const CString strAuth = TextOf(s.m_cbAuthentication);
    if (strMode != "Access Point" || (strAuth.Find("PSK") < 0 && strAuth.Find("Personal") < 0) ||
        s.m_rbManual.GetCheck() == BST_CHECKED || s.m_rbPeriodical.GetCheck() != BST_CHECKED)
        return TRUE;
    // Unparsable text gives -1. For example, 0 and 169 are refused, while 1 and 168 pass.
    const int nHours = ParseNumberText(TextOf(s.m_edRekeyInterval), -1);
    if (nHours >= 1 && nHours <= 168)
        return TRUE;
    AfxMessageBox(kBadIntervalText, MB_OK);
    return FALSE;
}

// Writes the groups in a fixed order. The first exception stops the rest; its message goes to
// strFailure and the exception is deleted here.
BOOL CWirelessDlg::WriteGroups(const CString& strMode, CString& strFailure) {
    CWirelessSettingsDlg& s = GetSettingsDlg();
    try {
        // The delete-all edit is set to "1" on every save, whatever the mode.
        m_pRemoteMacDlg->m_edDeleteAll.SetWindowText("1");
        PrepareMacCloneItems();

        const CString strAuth = TextOf(s.m_cbAuthentication);
        if (strMode == "Access Point" &&
            (strAuth.Find("PSK") >= 0 || strAuth.Find("Personal") >= 0) && m_pAutoRekeyGroup) {
            CSnmpVarList& rekey = m_pAutoRekeyGroup->m_session.m_varList;
            if (s.m_rbManual.GetCheck() == BST_CHECKED) {
                rekey.SetAllAccess(SNMP_ACCESS_INVALID);
                rekey.SetAccess(0, SNMP_ACCESS_READWRITE);
                m_pAutoRekeyGroup->Save(true, true);
            } else if (s.m_rbPeriodical.GetCheck() == BST_CHECKED) {
                // The interval was checked before the writes began.
                JoinTimeText();
                rekey.SetAllAccess(SNMP_ACCESS_READWRITE);
                rekey.SetAccess(4, SNMP_ACCESS_READONLY);
                m_pAutoRekeyGroup->Save(true, true);
            }
            // Whichever radio was checked, the rekey rows end as four read-write and one
            // read-only, so the next refresh reads all five.
            rekey.SetAllAccess(SNMP_ACCESS_READWRITE);
            rekey.SetAccess(4, SNMP_ACCESS_READONLY);
        }

        if (strMode == "WDS with AP" || strMode == "WDS") {
            static const SnmpVarItem kDeleteAll[] = {
                {kRemoteMacDeleteAllOid, "dot11RemoteApMacAddressDeleteAll", SNMP_SYNTAX_INTEGER,
                 SNMP_ACCESS_READWRITE},
                {nullptr},
            };
            // A temporary single-object binding built for each WDS save. Its one value is set to
            // "1" before the write.
            CSnmpBinding deleteAll(this);
            deleteAll.m_nMode = CSnmpBinding::MODE_SYNC;
            deleteAll.m_session.m_nTimeout = 4000;
            deleteAll.m_session.m_varList = CSnmpVarList(kDeleteAll, MVT_SV, 0);
            deleteAll.m_session.m_varList.GetItem(0)->strValue = "1";
            // A failed delete-all ends the save: the list is not written over what is left.
            deleteAll.Save(false, false);
            SaveGroup(m_pRemoteMac2Group);
        }

        if (m_pSecurityGroup && TextOf(s.m_edRadiusSecret) == m_strReadRadiusSecret)
            m_pSecurityGroup->m_session.m_varList.SetAccess(kSecRadiusSecret, SNMP_ACCESS_INVALID);
        if (m_pBandGroup)
            m_pBandGroup->m_session.m_varList.SetAccess(
                0, TextOf(m_cbBand) == m_strBandText ? SNMP_ACCESS_INVALID : SNMP_ACCESS_READWRITE);

        // In the JP case the holder takes the shown index plus one: shown entry 0 selects holder
        // entry 1.
        if (CString(TextOf(s.m_edCountry)).Trim() == "JP" &&
            (s.m_cbApplication.GetStyle() & WS_VISIBLE))
            s.m_cbApplicationHolder.SetCurSel(s.m_cbApplication.GetCurSel() + 1);
        SaveGroup(m_pApplicationGroup);
        SaveGroup(m_pManagementGroup);

        // A mode the AP-mode combo does not offer is the device's own, which the save keeps.
        if (s.m_cbApMode.GetCurSel() == CB_ERR)
            SetItems(m_pMainRadioGroup, {kRadioApMode}, SNMP_ACCESS_INVALID);
        // In Wireless Client mode, the auto channel row is kept out of the main radio write. The
        // data rate, QoS and short guard interval are forced and written before the main radio
        // group.
        const bool bClient = strMode.Find("Wireless Client") >= 0;
        if (bClient) {
            SetItems(m_pMainRadioGroup, {kRadioAutoChannel}, SNMP_ACCESS_INVALID);
            m_edDataRate.SetWindowText("Auto");
            if (m_pDataRateGroup) {
                m_pDataRateGroup->m_session.m_varList.SetAccess(0, SNMP_ACCESS_READWRITE);
                SaveGroup(m_pDataRateGroup);
            }
            m_cbQosStatus.SetCurSel(m_cbQosStatus.FindStringExact(-1, "Disable"));
            SaveGroup(m_pQosGroup);
            m_cbShortGi.SetCurSel(m_cbShortGi.FindStringExact(-1, "Enable"));
            SaveGroup(m_pShortGiGroup);
        }

        // The wireless mode and the band are written before the main radio group.
        SaveGroup(m_pWirelessModeGroup);
        SaveGroup(m_pBandGroup);
        SaveGroup(m_pMainRadioGroup);
        // The AP array group is not written: the page never reads it, so its combo holds no
        // device value (the AP array page owns that switch).
        SettlePassPhrase();
        // The pass phrase is settled just before the security group is written.
        SaveGroup(m_pSecurityGroup);
        // The RADIUS and accounting items the security check chose go with the security group.
        SaveGroup(m_pPrimaryAccountingGroup);
        SaveGroup(m_pSecondaryRadiusGroup);
        SaveGroup(m_pSecondaryAccountingGroup);
        SaveGroup(m_pWepKeyTypeGroup);
        SaveGroup(m_pWepKeyGroup);
        SaveGroup(m_pRadiusKeyUpdateGroup);
        SaveGroup(m_pMacCloneGroup);
        // The channel width is the last group written.
        SaveGroup(m_pChannelWidthGroup);
    } catch (CVRException* e) {
        strFailure = e->GetMessageText();
        e->Delete();
        return FALSE;
    }
    return TRUE;
}
