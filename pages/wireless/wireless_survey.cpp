// The Wireless page's site survey and MAC-clone survey.
//
// A site survey is two steps: a set of the survey trigger from a session of its own (the device
// then surveys its neighbours), and a walk of the result table into the sub-page's list 1881. The
// WDS modes use the WDS survey's trigger and table, every other mode the access-point survey's.
// The main window, Save and the band selector stay disabled from the trigger until the walk has
// ended or the trigger failed.
//
// The MAC-clone survey is the same pair through two groups: the sub-page's clone "Scan" saves the
// clone refresh group, and its set-done walks the clone table into list 1174, leaving out the
// empty ("000000000000") addresses. It disables only its own Scan button.
//
// NOTE: the trigger session lives until its completion has run, however long the device takes
// within the session's own time-out (20 s): a reply later than a session's teardown wait would
// otherwise be dropped and leave the window disabled. The page counts as busy meanwhile.
#include "common/exception.h"
#include "common/status_text.h"
#include "pages/wireless/wireless_dlg.h"
#include "pages/wireless/wireless_settings2_dlg.h"
#include "pages/wireless/wireless_settings_dlg.h"
#include "platform/winapp.h"
#include "snmp/mib_value_maps.h"

namespace {

constexpr int kRW = SNMP_ACCESS_READWRITE;
constexpr int kRO = SNMP_ACCESS_READONLY;
constexpr int kKey = SNMP_ACCESS_NOTACCESS;
constexpr int kInvalid = SNMP_ACCESS_INVALID;

#define WLAN_SURVEY "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1."

// The survey triggers: row 0 is the first radio's, row 1 the second radio's; a survey switches
// on the row of its radio.
const SnmpVarItem kApSurveyTriggerTable[] = {
    {WLAN_SURVEY "3.1.1.1.1", "dot11SiteSurveyRefreshg", SNMP_SYNTAX_INTEGER, kInvalid,
     &Dot11SiteSurveyRefreshgMap},
    {WLAN_SURVEY "3.1.1.1.1", "dot11SiteSurveyRefresha", SNMP_SYNTAX_INTEGER, kInvalid,
     &Dot11SiteSurveyRefreshgMap},
    {nullptr},
};
const SnmpVarItem kWdsSurveyTriggerTable[] = {
    {WLAN_SURVEY "4.1.1.1.1", "dot11WdsSiteSurveyRefresh", SNMP_SYNTAX_INTEGER, kInvalid,
     &Dot11SiteSurveyRefreshgMap},
    {WLAN_SURVEY "4.1.1.1.1", "dot11WdsSiteSurveyRefresh", SNMP_SYNTAX_INTEGER, kInvalid,
     &Dot11SiteSurveyRefreshgMap},
    {nullptr},
};
constexpr int kSurveyTriggerTimeout = 2000;
constexpr char kRefreshText[] = "Refresh";

const SnmpVarItem kApSurveyTable[] = {
    {WLAN_SURVEY "3.2.1.1", "dot11SiteSurveyIndex", SNMP_SYNTAX_INTEGER, kKey},
    {WLAN_SURVEY "3.2.1.3", "dot11SiteSurveyChannel", SNMP_SYNTAX_INTEGER, kRO},
    {WLAN_SURVEY "3.2.1.4", "dot11SiteSurveyRssi", SNMP_SYNTAX_INTEGER, kRO},
    {WLAN_SURVEY "3.2.1.5", "dot11SiteSurveyBssid", SNMP_SYNTAX_MACADDRESS, kRO},
    {WLAN_SURVEY "3.2.1.6", "dot11SiteSurveyEncryption", SNMP_SYNTAX_DISPLAYSTR, kRO},
    {WLAN_SURVEY "3.2.1.7", "dot11SiteSurveySsid", SNMP_SYNTAX_DISPLAYSTR, kRO},
    {nullptr},
};
const SnmpGroupSpec kApSurveyGroup = {
    kApSurveyTable, MVT_UMV, 1, CSnmpBinding::MODE_ASYNC, 1000, &CWirelessDlg::OnSurveyListDone};

const SnmpVarItem kWdsSurveyTable[] = {
    {WLAN_SURVEY "4.2.1.1", "dot11WdsSiteSurveyIndex", SNMP_SYNTAX_INTEGER, kKey},
    {WLAN_SURVEY "4.2.1.2", "dot11WdsSiteSurveyChannel", SNMP_SYNTAX_INTEGER, kRO},
    {WLAN_SURVEY "4.2.1.3", "dot11WdsSiteSurveyMode", SNMP_SYNTAX_INTEGER, kRO},
    {WLAN_SURVEY "4.2.1.4", "dot11WdsSiteSurveyBssid", SNMP_SYNTAX_MACADDRESS, kRO},
    {WLAN_SURVEY "4.2.1.5", "dot11WdsSiteSurveyEncryption", SNMP_SYNTAX_DISPLAYSTR, kRO},
    {WLAN_SURVEY "4.2.1.6", "dot11WdsSiteSurveySsid", SNMP_SYNTAX_DISPLAYSTR, kRO},
    {nullptr},
};
const SnmpGroupSpec kWdsSurveyGroup = {
    kWdsSurveyTable, MVT_UMV, 1, CSnmpBinding::MODE_ASYNC, 1000, &CWirelessDlg::OnSurveyListDone};

#define WLAN_MAC_CLONE "1.3.6.1.4.1.171.10.37.44.2.1.3.3.6."
const SnmpVarItem kCloneRefreshTable[] = {
    {WLAN_MAC_CLONE "1.1.4.1", "dot11MacCloneAddressRefresh", SNMP_SYNTAX_INTEGER, kRW,
     &Dot11MacCloneAddressRefreshMap},
    {nullptr},
};
const SnmpGroupSpec kCloneRefreshGroup = {kCloneRefreshTable,
                                          MVT_SV,
                                          0,
                                          CSnmpBinding::MODE_ASYNC,
                                          5000,
                                          nullptr,
                                          &CWirelessDlg::OnCloneRefreshDone};

const SnmpVarItem kCloneSurveyTable[] = {
    {WLAN_MAC_CLONE "2.1.1", "Index", SNMP_SYNTAX_INTEGER, kKey},
    {WLAN_MAC_CLONE "2.1.2", "MacAddress", SNMP_SYNTAX_MACADDRESS, kRO},
    {nullptr},
};
const SnmpGroupSpec kCloneSurveyGroup = {
    kCloneSurveyTable,        MVT_UMV, 1,
    CSnmpBinding::MODE_ASYNC, 5000,    &CWirelessDlg::OnCloneSurveyDone};
// The device lists unused clone slots with an empty address.
constexpr char kEmptyCloneMac[] = "000000000000";

void EnableMainWindow(BOOL bEnable) {
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->EnableWindow(bEnable);
}

CString TextOf(const CWnd& wnd) {
    CString strText;
    wnd.GetWindowText(strText);
    return strText;
}

void EnableCtrl(CWnd& parent, UINT nId, BOOL bEnable) {
    if (!parent.GetSafeHwnd())
        return;
    if (CWnd* pCtrl = parent.GetDlgItem(static_cast<int>(nId)))
        pCtrl->EnableWindow(bEnable);
}

// The second radio's survey button on its (never shown) sub-page.
constexpr UINT kSecondScanId = 2140;

} // namespace

// ---- groups ------------------------------------------------------------------------------------

void CWirelessDlg::CreateWdsSurveyGroup() {
    m_pWdsSurveyGroup = m_bindings.Create<CSnmpNumberedListBinding>(this, kWdsSurveyGroup);
    m_pWdsSurveyGroup->AttachListCtrl(&GetSettingsDlg().m_lstSurvey, false);
}

void CWirelessDlg::CreateCloneSurveyGroups() {
    CWirelessSettingsDlg& s = GetSettingsDlg();
    m_pCloneRefreshGroup = m_bindings.Create(this, kCloneRefreshGroup);
    m_pCloneRefreshGroup->AssociateCtrl(0, &s.m_cbCloneRefresh);

    m_pCloneSurveyGroup = m_bindings.Create<CSnmpNumberedListBinding>(this, kCloneSurveyGroup);
    m_pCloneSurveyGroup->AttachListCtrl(&s.m_lstClone, false);
    m_pCloneSurveyGroup->AssociateCtrl(0, &s.m_edCloneIndex);
    m_pCloneSurveyGroup->AssociateCtrl(1, &s.m_edCloneMac);
    m_pCloneSurveyGroup->m_nFilterColumn = 1;
    m_pCloneSurveyGroup->m_strFilterText = kEmptyCloneMac;
}

// The first radio's survey only: the second radio's list exists on dual-band models alone.
void CWirelessDlg::CreateApSurveyGroups() {
    m_pApSurveyGroup = m_bindings.Create<CSnmpNumberedListBinding>(this, kApSurveyGroup);
    m_pApSurveyGroup->AttachListCtrl(&GetSettingsDlg().m_lstSurvey, false);
}

void CWirelessDlg::DestroySurveys() {
    // A completion that still runs while the session closes finds no groups and does nothing.
    m_pApSurveyGroup = nullptr;
    m_pWdsSurveyGroup = nullptr;
    m_pCloneSurveyGroup = nullptr;
    m_pCloneRefreshGroup = nullptr;
    m_pSurveySession.reset();
}

bool CWirelessDlg::SurveyTriggerOut() const {
    return m_pSurveySession && m_pSurveySession->GetPendingCount() > 0;
}

BOOL CWirelessDlg::IsBusy() const {
    return m_bindings.IsAnyBusy() || SurveyTriggerOut();
}

// ---- site survey -------------------------------------------------------------------------------

void CWirelessDlg::StartSiteSurvey(int nRadio) {
    // This model has one radio; a survey already under way keeps its session.
    if (nRadio != 0 || !m_pApSurveyGroup || SurveyTriggerOut())
        return;
    CWirelessSettingsDlg& s = GetSettingsDlg();
    m_pSurveySession = std::make_unique<CSnmpSession>();
    CSnmpSession& session = *m_pSurveySession;
    session.m_nTimeout = kSurveyTriggerTimeout;
    const bool bWds = s.GetApModeText().Find("WDS") >= 0;
    session.m_varList =
        CSnmpVarList(bWds ? kWdsSurveyTriggerTable : kApSurveyTriggerTable, MVT_SV, 0);
    SnmpVarItem* pTrigger = session.m_varList.GetItem(0);
    pTrigger->strValue = kRefreshText;
    pTrigger->nAccess = kRW;
    s.m_btnScan.EnableWindow(FALSE);
    m_btnSave.EnableWindow(FALSE);
    m_cbBandSelector.EnableWindow(FALSE);
    EnableMainWindow(FALSE);
    SendStatusText(WM_COPYDATA, "Detect...");
    try {
        session.SetAsync(&CWirelessDlg::OnSurveyTriggerDone, false, CString(), nullptr, this);
    } catch (CVRException* e) {
        SendStatusText(e);
        // Nothing went out: no completion will give the window back.
        EndSiteSurvey(false);
    }
}

void CWirelessDlg::OnSurveyTriggerDone(const SnmpResult* pResult, CSnmpVarList* pList,
                                       void* pPage) {
    auto* self = static_cast<CWirelessDlg*>(pPage);
    // The window is going: its survey groups are gone already.
    if (!self->m_pApSurveyGroup)
        return;
    if (pResult->nCode != 0) {
        SendStatusText(WM_COPYDATA, pResult->strMessage);
        self->EndSiteSurvey(false);
        return;
    }
    SendStatusText(WM_COPYDATA, "Reresh...");
    BOOL bWalking = FALSE;
    for (int nRadio = 0; nRadio < 2 && nRadio < pList->GetItemCount(); ++nRadio) {
        if (pList->GetItem(nRadio)->nAccess == kRW) {
            bWalking = self->WalkSiteSurvey(nRadio);
            break;
        }
    }
    // Without a walk no get-done would give the window back.
    if (!bWalking)
        self->EndSiteSurvey(false);
}

BOOL CWirelessDlg::WalkSiteSurvey(int nRadio) {
    if (nRadio != 0)
        return FALSE;
    CSnmpNumberedListBinding* pGroup =
        GetSettingsDlg().GetApModeText().Find("WDS") >= 0 ? m_pWdsSurveyGroup : m_pApSurveyGroup;
    if (!pGroup)
        return FALSE;
    pGroup->m_nRowNumber = 1;
    pGroup->m_nFilterColumn = -1;
    pGroup->m_strFilterText = "0";
    try {
        pGroup->Refresh();
    } catch (CVRException* e) {
        SendStatusText(e);
        return FALSE;
    }
    return TRUE;
}

void CWirelessDlg::OnSurveyListDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CWirelessDlg*>(pPage);
    if (!self->m_pApSurveyGroup)
        return;
    self->EndSiteSurvey(true);
    if (pResult->nCode != 0) {
        SendStatusText(WM_COPYDATA, pResult->strMessage);
        return;
    }
    // A list of the other band's channels cannot be picked from.
    CWirelessSettingsDlg& s = self->GetSettingsDlg();
    s.m_lstSurvey.EnableWindow(s.SurveyHasBandChannels(self->m_cbBand.GetCurSel()) ? FALSE : TRUE);
    SendStatusText(WM_COPYDATA, "Get OK.");
}

void CWirelessDlg::EndSiteSurvey(bool bAfterWalk) {
    CWirelessSettingsDlg& s = GetSettingsDlg();
    if (TextOf(m_edApModeStatus) == "unchanged") {
        s.m_btnScan.EnableWindow(TRUE);
        EnableCtrl(GetSettings2Dlg(), kSecondScanId, TRUE);
        // The shown pass phrase is the device's again, unless the user has typed a new one.
        if (bAfterWalk && !m_bPassPhraseEdited) {
            const CString strPassPhrase = TextOf(s.m_edPassPhraseHolder);
            s.m_bFilling = true;
            s.m_edPassPhrase.SetWindowText(strPassPhrase);
            s.m_edConfirmPassPhrase.SetWindowText(strPassPhrase);
            s.m_bFilling = false;
            s.m_edPassPhrase.SetPasswordChar('*');
        }
    }
    m_btnSave.EnableWindow(TRUE);
    EnableMainWindow(TRUE);
}

// ---- MAC-clone survey --------------------------------------------------------------------------

void CWirelessDlg::OnCloneRefreshDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CWirelessDlg*>(pPage);
    if (!self->m_pCloneSurveyGroup)
        return;
    if (pResult->nCode != 0) {
        SendStatusText(WM_COPYDATA, pResult->strMessage);
        return;
    }
    SendStatusText(WM_COPYDATA, "Refresh...");
    CWirelessSettingsDlg& s = self->GetSettingsDlg();
    s.m_btnCloneScan.EnableWindow(FALSE);
    s.m_lstClone.DeleteAllItems();
    self->m_pCloneSurveyGroup->m_nRowNumber = 1;
    try {
        self->m_pCloneSurveyGroup->Refresh();
    } catch (CVRException* e) {
        e->Delete();
        SendStatusText(WM_COPYDATA, "req2CloneSurvery->Get is error!");
        // No get-done follows to give the button back.
        s.m_btnCloneScan.EnableWindow(TRUE);
    }
}

void CWirelessDlg::OnCloneSurveyDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CWirelessDlg*>(pPage);
    if (!self->m_pCloneSurveyGroup)
        return;
    SendStatusText(WM_COPYDATA, pResult->strMessage);
    self->GetSettingsDlg().m_btnCloneScan.EnableWindow(TRUE);
}
