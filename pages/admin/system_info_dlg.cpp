/*
 * Builds the Information page from many small SNMP groups and also runs the save-and-wait
 * protocol. Refresh reads the WDS group, starts the asynchronous summary read and reads the AP
 * mode synchronously for the frame. A save disables the main window under a wait box. FinishSave
 * then either arms kSaveTimer or writes the apply command, whose success arms kApplyTimer. OnTimer
 * ends the wait; after an apply, ReturnToThisPage shows this page, reads it again quietly and
 * reports "Save OK!".
 */
#include "pages/admin/system_info_dlg.h"

#include <iterator>

#include "common/exception.h"
#include "common/status_text.h"
#include "pages/page_support.h"
#include "pages/wireless/wireless_dlg.h"
#include "plugin/plugin_app.h"
#include "snmp/mib_value_maps.h"
#include "ui/page_frame.h"
#include "ui/page_view.h"
#include "ui/wait_dlg.h"

namespace {

// ---- SNMP groups, in the order the page builds them -------------------------------------------
// Columns: OID as stored, name, syntax, access, value map. Rows marked invalid are made read-only
// (or left out) after the list is built.

// The AP mode the frame is told (read synchronously); its map has no "Universal Repeater".
const SnmpVarItem kApModeTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1", "dot11ApMode", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11ApModeMap3},
    {nullptr},
};
// Row order must match the twelve controls in BuildGroups. Row 5 maps the AP mode through the full
// map into a read-only static.
const SnmpVarItem kSummaryTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.1.8.0", "systemModelName", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_INVALID},
    {"1.3.6.1.4.1.171.10.37.44.4.8.7.0", "systemTime", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.2.1.1.3.0", "systemUpTime", SNMP_SYNTAX_TIMETICKS, SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.1.1.0", "deviceInformationFirmwareVersion", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.2.1", "lanIfIpAddress", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1", "dot11ApMode", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY, &Dot11ApModeMap},
    {"1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.5.1", "lanIfMacAddress", SNMP_SYNTAX_MACADDRESS,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.2.1.1.5.0", "sysName", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READONLY},
    {"1.3.6.1.2.1.1.6.0", "sysLocation", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.3.1.1.1.1", "dot11MssidState", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11MssidStateMap},
    {"1.3.6.1.4.1.171.10.37.44.5.1.2.1.1.9.1", "ssidMacAddressStart", SNMP_SYNTAX_MACADDRESS,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.1.2.1.1.10.1", "ssidMacAddressEnd", SNMP_SYNTAX_MACADDRESS,
     SNMP_ACCESS_READONLY},
    {nullptr},
};
// Both rows start invalid. BuildGroups makes row 0 read-only, so only Turbo A is read; Turbo G is
// blanked instead.
const SnmpVarItem kTurboModesTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.6.1.1.1.2.1", "turbomodes", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_INVALID},
    {"1.3.6.1.4.1.171.10.37.44.6.1.1.1.2.2", "turbomodes", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_INVALID},
    {nullptr},
};
const SnmpVarItem kCountryTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.6.1.1.1.6", "countryCode", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READONLY},
    {nullptr},
};
// Like the turbo rows, only row 0 is made read-only and read.
const SnmpVarItem kApModesSupportedTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.6.1.1.1.1.1", "apModesSupported", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_INVALID},
    {"1.3.6.1.4.1.171.10.37.44.6.1.1.1.1.2", "apModesSupported", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_INVALID},
    {nullptr},
};
const SnmpVarItem kModeTextChangeTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.6.1.1.1.39.1", "admodestringchangesupported", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {nullptr},
};
const SnmpVarItem kMssidWdsTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.6.1.1.1.41.1", "mssidandwdssupport", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {nullptr},
};
const SnmpVarItem kRepeaterWpaTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.6.1.1.1.40.1", "repeaterWpasupport", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {nullptr},
};
// The one object that makes the device take its saved settings into use.
const SnmpVarItem kApplyTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.2.3", "deviceSettingApply", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &DeviceSettingApplyMap},
    {nullptr},
};
// Made read-only in BuildGroups before it is associated with its static.
const SnmpVarItem kWdsRefreshTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.5.1.1.1.1", "dot11WdsRefresh", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_INVALID, &Dot11WdsRefreshMap},
    {nullptr},
};
// Writable in the table, but BuildGroups makes it read-only, so the page only shows it.
const SnmpVarItem kDhcpFunctionTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.1.1", "Dynamic IP Function", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &DynamicIpFunctionMap},
    {nullptr},
};

constexpr int kAsync = CSnmpBinding::MODE_ASYNC;
// Synchronous because ReadApMode reads the combo right after Refresh returns. Specs that give only
// a table and kind leave the other members at their defaults.
const SnmpGroupSpec kApModeGroup = {kApModeTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC, 10000};
const SnmpGroupSpec kSummaryGroup = {kSummaryTable, MVT_SV, 0,
                                     kAsync,        10000,  &CSystemInfoDlg::OnSummaryGetDone};
const SnmpGroupSpec kTurboModesGroup = {kTurboModesTable, MVT_SV};
const SnmpGroupSpec kCountryGroup = {kCountryTable, SVT_SV};
const SnmpGroupSpec kApModesSupportedGroup = {kApModesSupportedTable, MVT_SV};
const SnmpGroupSpec kModeTextChangeGroup = {kModeTextChangeTable, MVT_SV};
const SnmpGroupSpec kMssidWdsGroup = {kMssidWdsTable, MVT_SV};
const SnmpGroupSpec kRepeaterWpaGroup = {kRepeaterWpaTable, MVT_SV};
const SnmpGroupSpec kApplyGroup = {
    kApplyTable, SVT_SV, 0, kAsync, 5000, nullptr, &CSystemInfoDlg::OnApplyDone};
const SnmpGroupSpec kWdsRefreshGroup = {kWdsRefreshTable, MVT_SV, 0, kAsync, 500};
const SnmpGroupSpec kDhcpFunctionGroup = {kDhcpFunctionTable, MVT_SV};

// Controls hidden in the template that the page shows when it is created.
const UINT kShownAtCreation[] = {2754, 2753, 2755, 2619, 2759, 2625, 2761, 2640};

constexpr UINT kTurboGId = 2487;

// Does nothing when there is no main window.
void EnableMainWindow(BOOL bEnable) {
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->EnableWindow(bEnable);
}

} // namespace

BEGIN_MESSAGE_MAP(CSystemInfoDlg, CScrollDlg)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CSystemInfoDlg::CSystemInfoDlg(CWnd* pParent) : CScrollDlg(pParent) {}

// Frees the wait box, which may still exist if the page was destroyed mid-wait.
CSystemInfoDlg::~CSystemInfoDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
    delete m_pWaitDlg;
}

void CSystemInfoDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kModelNameId, m_stModelName);
    DDX_Control(pDX, 2199, m_stSystemTime);
    DDX_Control(pDX, 2201, m_stUpTime);
    DDX_Control(pDX, 2202, m_stFirmware);
    DDX_Control(pDX, kIpAddressId, m_stIpAddress);
    DDX_Control(pDX, kOperationModeId, m_stOperationMode);
    DDX_Control(pDX, 2619, m_stMacAddress);
    DDX_Control(pDX, 2625, m_stSystemName);
    DDX_Control(pDX, 2640, m_stLocation);
    DDX_Control(pDX, 2620, m_stSsidMacStart);
    DDX_Control(pDX, 2621, m_stSsidMacEnd);
    DDX_Control(pDX, kMssidWdsSupportId, m_stMssidWdsSupport);
    DDX_Control(pDX, 2482, m_stTurboA);
    DDX_Control(pDX, kTurboGId, m_stTurboG);
    DDX_Control(pDX, 2533, m_stCountryCode);
    DDX_Control(pDX, 2536, m_stApModesSupported);
    DDX_Control(pDX, 2562, m_stModeTextChange);
    DDX_Control(pDX, 2731, m_stWdsRefresh);
    DDX_Control(pDX, 2734, m_stRepeaterWpa);
    DDX_Control(pDX, 2738, m_stDhcpFunction);
    DDX_Control(pDX, kApModeComboId, m_cbApMode);
    DDX_Control(pDX, kMssidComboId, m_cbMssidState);
    DDX_Control(pDX, kApplyComboId, m_cbApply);
}

BOOL CSystemInfoDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    // Controls that are missing from the template are skipped.
    for (UINT nId : kShownAtCreation) {
        if (CWnd* pCtrl = GetDlgItem(static_cast<int>(nId)))
            pCtrl->ShowWindow(SW_SHOW);
    }
    // The animation the wait box plays, taken from the model's resource folder.
    m_strAnimationPath = GetModuleFolder() + "/" + g_strModelName + "/res/DOWNLOAD.AVI";
    try {
        BuildGroups();
    } catch (CVRException* e) {
        // The groups built so far stay; the page still shows.
        SendStatusText(e);
    }
    return TRUE;
}

// The groups are created in table order. A throw stops the build, so later groups and their
// controls stay unbound.
void CSystemInfoDlg::BuildGroups() {
    m_pApModeGroup = m_bindings.Create(this, kApModeGroup);
    m_pApModeGroup->AssociateCtrl(0, &m_cbApMode);

    // The model name is the module's own; the summary never reads it (its first item is invalid).
    m_stModelName.SetWindowText(g_strModelName);
    m_pSummaryGroup = m_bindings.Create(this, kSummaryGroup);
    CWnd* const summaryCtrls[] = {&m_stModelName,  &m_stSystemTime,   &m_stUpTime,
                                  &m_stFirmware,   &m_stIpAddress,    &m_stOperationMode,
                                  &m_stMacAddress, &m_stSystemName,   &m_stLocation,
                                  &m_cbMssidState, &m_stSsidMacStart, &m_stSsidMacEnd};
    for (int i = 0; i < static_cast<int>(std::size(summaryCtrls)); ++i)
        m_pSummaryGroup->AssociateCtrl(i, summaryCtrls[i]);
    CRect rcClient;
    GetClientRect(&rcClient);
    // Uses the page view's width when there is one, so the scroll area matches the page rather
    // than the template.
    SetScrollSize(g_pPageView ? g_pPageView->m_rcPage.Width() : rcClient.Width(),
                  rcClient.Height());

    CSnmpCtrlBinding* pTurbo = m_bindings.Create(this, kTurboModesGroup);
    // Lifts row 0 from invalid to read-only; row 1 stays invalid and is not read.
    pTurbo->m_session.m_varList.SetAccess(0, SNMP_ACCESS_READONLY);
    pTurbo->AssociateCtrl(0, &m_stTurboA);
    m_stTurboG.SetWindowText("");

    m_bindings.Create(this, kCountryGroup)->AssociateCtrl(0, &m_stCountryCode);

    CSnmpCtrlBinding* pModes = m_bindings.Create(this, kApModesSupportedGroup);
    pModes->m_session.m_varList.SetAccess(0, SNMP_ACCESS_READONLY);
    pModes->AssociateCtrl(0, &m_stApModesSupported);

    m_bindings.Create(this, kModeTextChangeGroup)->AssociateCtrl(0, &m_stModeTextChange);
    g_dlgWireless.SetRadioMibTable(0);

    m_bindings.Create(this, kMssidWdsGroup)->AssociateCtrl(0, &m_stMssidWdsSupport);
    m_bindings.Create(this, kRepeaterWpaGroup)->AssociateCtrl(0, &m_stRepeaterWpa);

    m_pApplyGroup = m_bindings.Create(this, kApplyGroup);
    m_pApplyGroup->AssociateCtrl(0, &m_cbApply);

    m_pWdsRefreshGroup = m_bindings.Create(this, kWdsRefreshGroup);
    m_pWdsRefreshGroup->m_session.m_varList.SetAccess(0, SNMP_ACCESS_READONLY);
    m_pWdsRefreshGroup->AssociateCtrl(0, &m_stWdsRefresh);

    CSnmpCtrlBinding* pDhcp = m_bindings.Create(this, kDhcpFunctionGroup);
    pDhcp->m_session.m_varList.SetAccess(0, SNMP_ACCESS_READONLY);
    pDhcp->AssociateCtrl(0, &m_stDhcpFunction);
}

void CSystemInfoDlg::Refresh() {
    RefreshQuietly(m_pWdsRefreshGroup);
    // The result of the summary read is reported when it completes (OnSummaryGetDone), so the
    // status line never says "Get OK." for a read that has not been answered.
    if (m_pSummaryGroup) {
        try {
            m_pSummaryGroup->Refresh();
        } catch (CVRException* e) {
            // A summary read that never started ends quiet mode, so the next read reports again.
            m_bQuietRead = false;
            SendStatusText(e);
        }
    }
    ReadApMode();
}

// The combo's map lacks one mode. In that case, the item's stored text goes back to a value
// through the combo's map, and that value becomes text through the full map.
void CSystemInfoDlg::ReadApMode() {
    CPageFrame* pFrame = theApp.g_pMainFrame;
    if (!m_pApModeGroup)
        return;
    try {
        m_pApModeGroup->Refresh();
    } catch (CVRException* e) {
        // The frame keeps the AP-mode text it had.
        SendStatusText(e);
        return;
    }
    CString strMode;
    if (m_cbApMode.GetCurSel() >= 0) {
        m_cbApMode.GetWindowText(strMode);
    } else {
        // A mode the combo has no entry for (Universal Repeater): the frame gets the text of the
        // full value map rather than keeping a stale one.
        const SnmpVarItem* pItem = m_pApModeGroup->m_session.m_varList.GetItem(0);
        const CString strValue = Dot11ApModeMap3.TextToValue(pItem ? pItem->strValue : CString());
        strMode = Dot11ApModeMap.ValueToText(strValue);
    }
    if (pFrame)
        pFrame->SetApModeText(strMode);
}

void CSystemInfoDlg::OnSummaryGetDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CSystemInfoDlg*>(pPage);
    // The flag is read and cleared first, so every completion ends quiet mode, whether the read
    // succeeded or failed.
    const bool bQuiet = self->m_bQuietRead;
    self->m_bQuietRead = false;
    // Errors are shown even in quiet mode.
    if (pResult->nCode != 0) {
        SendStatusText(WM_COPYDATA, pResult->strMessage);
        return;
    }
    // The address as shown is what the LAN page's save and the local-address selection compare
    // with.
    self->m_stIpAddress.GetWindowText(theApp.m_strInfoIp);
    if (!bQuiet)
        SendStatusText(WM_COPYDATA, "Get OK.");
}

void CSystemInfoDlg::SetMssidWdsSupport() {
    m_stMssidWdsSupport.SetWindowText("1");
}

// ---- the save-and-wait protocol --------------------------------------------------------------

void CSystemInfoDlg::OpenWaitDlg(LPCTSTR pszLabel) {
    CWaitDlg::ShowBox(m_pWaitDlg, g_pPageView, m_strAnimationPath, pszLabel);
}

// Enables the main window before removing the box, so the window is never left disabled once the
// box is gone.
void CSystemInfoDlg::EndWait() {
    EnableMainWindow(TRUE);
    CWaitDlg::RemoveBox(m_pWaitDlg);
}

// nMode 0 is a save; any other value is an apply.
void CSystemInfoDlg::ShowSaveWait(int nMode) {
    EnableMainWindow(FALSE);
    SendStatusText(WM_COPYDATA,
                   nMode == 0 ? "Saving, Please wait..." : "Apply Settings, Please wait...");
    OpenWaitDlg(nMode == 0 ? "Saving, please wait..." : "Apply Settings, please wait...");
}

// nMode 0 returns SetTimer's result. An apply returns the Save result, or 0 if the write could not
// start; in that case the status shows the error and the timer still ends the wait.
int CSystemInfoDlg::FinishSave(int nMode) {
    if (nMode == 0)
        return static_cast<int>(SetTimer(kSaveTimer, kSaveTimerMs, nullptr));
    // An apply request that cannot be sent ends its wait like a save does, so the window is not
    // left disabled behind a wait box that nothing would close.
    if (!m_pApplyGroup || !GetSafeHwnd()) {
        EndWait();
        return 0;
    }
    // Entry 1 of the apply combo selects the apply command.
    m_cbApply.SetCurSel(1);
    try {
        return m_pApplyGroup->Save(true, true);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    SetTimer(kSaveTimer, kSaveTimerMs, nullptr);
    return 0;
}

void CSystemInfoDlg::OnApplyDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CSystemInfoDlg*>(pPage);
    SendStatusText(WM_COPYDATA, pResult->strMessage);
    if (pResult->nCode != 0) {
        // The device did not take the apply: the wait ends now, the error stays in the status
        // line, and nothing claims "Save OK!" later. A skip-refresh request of a LAN save is
        // void, as nothing was applied.
        self->EndWait();
        if (CPageFrame* pFrame = theApp.g_pMainFrame)
            pFrame->m_bAddressChanged = 0;
        return;
    }
    // The timer needs a window; without one, no return to this page follows.
    if (self->GetSafeHwnd())
        self->SetTimer(kApplyTimer, kApplyTimerMs, nullptr);
}

void CSystemInfoDlg::ShowRefreshWait() {
    EnableMainWindow(FALSE);
    SendStatusText(WM_COPYDATA, "Refresh gettings, Please wait...");
    OpenWaitDlg("Refresh gettings, please wait...");
}

void CSystemInfoDlg::EndRefreshWait() {
    EndWait();
    SendStatusText(WM_COPYDATA, "Refresh OK!");
}

// Hides whichever page is current, selects the first folder of the bar and makes this page
// current.
void CSystemInfoDlg::ReturnToThisPage() {
    CPageFrame* pFrame = theApp.g_pMainFrame;
    if (pFrame) {
        if (pFrame->m_pCurrentPage && pFrame->m_pCurrentPage->GetSafeHwnd())
            pFrame->m_pCurrentPage->ShowWindow(SW_HIDE);
        if (pFrame->m_wndOutBar.GetSafeHwnd())
            pFrame->m_wndOutBar.SetSelFolder(0);
        pFrame->m_pCurrentPage = this;
    }
    ShowWindow(SW_SHOW);
    // After a LAN save that moved the device, the old address would not answer.
    if (pFrame && pFrame->m_bAddressChanged) {
        pFrame->m_bAddressChanged = 0;
    } else {
        // Quiet, so the summary's later completion does not replace "Save OK!" with "Get OK.".
        m_bQuietRead = true;
        Refresh();
    }
    if (g_pPageView)
        g_pPageView->m_wndCaption.SetCaption("Information");
    SendStatusText(WM_COPYDATA, "Save OK!");
}

void CSystemInfoDlg::OnTimer(UINT_PTR nIDEvent) {
    // Either timer ends the wait; only the apply timer also returns to this page.
    if (nIDEvent == kSaveTimer || nIDEvent == kApplyTimer) {
        KillTimer(nIDEvent);
        EndWait();
    }
    if (nIDEvent == kApplyTimer)
        ReturnToThisPage();
    Default();
}

void CSystemInfoDlg::OnDestroy() {
    KillTimer(kSaveTimer);
    KillTimer(kApplyTimer);
    // Nulling the group pointers before DeleteAll keeps later calls from using freed bindings.
    m_pApModeGroup = nullptr;
    m_pSummaryGroup = nullptr;
    m_pApplyGroup = nullptr;
    m_pWdsRefreshGroup = nullptr;
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
