/*
 * Runs the date-and-time page through four groups. The time group is asynchronous and has read and
 * write callbacks, the mode and DST groups are synchronous, and the refresh group is built but
 * never sent. Refresh sets item access, reads mode and DST at once, then starts the time read.
 * OnGetDone schedules OnTimer, which loads the per-zone DST flag file and applies the selected
 * zone's flag. OnSave chooses which items are written for NTP or manual time and writes the time
 * group. OnSetDone then writes mode and DST and reads again. m_heldFailure carries a failure text
 * across such a reread, so it outlasts the read's own status texts.
 */
#include "pages/admin/date_time_dlg.h"

#include <iterator>

#include "common/ctrl_layout.h"
#include "common/exception.h"
#include "common/status_text.h"
#include "common/validators.h"
#include "pages/admin/system_info_dlg.h"
#include "pages/page_support.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "plugin/plugin_app.h"
#include "snmp/catalogue_loader.h"
#include "snmp/mib_value_maps.h"
#include "ui/page_view.h"

namespace {

// ---- SNMP groups ------------------------------------------------------------------------------
// Columns: OID as stored, name, syntax, access, value map. All scalars.

// The server, the zone, daylight saving on or off, and the device's clock (read only here).
const SnmpVarItem kTimeTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.8.1", "sntpServerIpAddress", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.4.8.2", "sntpTimeZoneIndex", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &SntpTimeZoneIndexMap},
    {"1.3.6.1.4.1.171.10.37.44.4.8.3", "sntpDayLightSaving", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &SntpDayLightSavingMap},
    {"1.3.6.1.4.1.171.10.37.44.4.8.7", "setTimeManually", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {nullptr},
};
// NTP or a time set by hand: the interval and sntpStatus, or the time to set and sntpStatus.
const SnmpVarItem kModeTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.8.6", "sntpInterval", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE,
     &SntpIntervalMap},
    {"1.3.6.1.4.1.171.10.37.44.4.8.7", "setTimeManually", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.4.8.5", "sntpStatus", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE,
     &SntpStatusMap},
    {nullptr},
};
// The device clock under its second name; the page builds the group and never sends it.
const SnmpVarItem kRefreshTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.8.7", "sntptimerefresh", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {nullptr},
};
// When daylight saving starts and ends, and its offset (read only).
const SnmpVarItem kDstTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.8.8", "sntpDstStartMonth", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &SntpDstStartMonthMap},
    {"1.3.6.1.4.1.171.10.37.44.4.8.9", "sntpDstStartWeek", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &SntpDstStartWeekMap},
    {"1.3.6.1.4.1.171.10.37.44.4.8.10", "sntpDstStartDayOfWeek", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &SntpDstStartDayOfWeekMap},
    {"1.3.6.1.4.1.171.10.37.44.4.8.11", "sntpDstStartTime", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &SntpDstStartTimeMap},
    {"1.3.6.1.4.1.171.10.37.44.4.8.12", "sntpDstEndMonth", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &SntpDstStartMonthMap},
    {"1.3.6.1.4.1.171.10.37.44.4.8.13", "sntpDstEndWeek", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &SntpDstStartWeekMap},
    {"1.3.6.1.4.1.171.10.37.44.4.8.14", "sntpDstEndDayOfWeek", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &SntpDstStartDayOfWeekMap},
    {"1.3.6.1.4.1.171.10.37.44.4.8.15", "sntpDstEndCurrentTime", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &SntpDstStartTimeMap},
    {"1.3.6.1.4.1.171.10.37.44.4.8.16", "sntpDayLightSavingOffset", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY, &SntpDayLightSavingOffsetMap},
    {nullptr},
};

// Item positions.
constexpr int kServerItem = 0;
// In the time table this is setTimeManually, read as the device's clock; items 0 to 2 are server,
// zone and daylight saving.
constexpr int kDeviceTimeItem = 3;
// Positions within the mode table; its item 2, sntpStatus, is bound to the NTP check.
constexpr int kIntervalItem = 0;
constexpr int kTimeToSetItem = 1;

// Asynchronous: reads finish in OnGetDone and writes in OnSetDone.
const SnmpGroupSpec kTimeGroup = {kTimeTable,
                                  SVT_SV,
                                  0,
                                  CSnmpBinding::MODE_ASYNC,
                                  10000,
                                  &CDateTimeDlg::OnGetDone,
                                  &CDateTimeDlg::OnSetDone};
// Synchronous, so OnSetDone's Save of this group returns before the DST group is written.
const SnmpGroupSpec kModeGroup = {kModeTable, SVT_SV, 0, CSnmpBinding::MODE_SYNC, 10000};
// The only group with no callback of either kind.
const SnmpGroupSpec kRefreshGroup = {kRefreshTable, SVT_SV, 0, CSnmpBinding::MODE_ASYNC, 1000};
// Synchronous as well; items 0 to 7 feed the eight DST combos and item 8 the offset combo.
const SnmpGroupSpec kDstGroup = {kDstTable, SVT_SV, 0, CSnmpBinding::MODE_SYNC, 1000};

// The time servers behind the list's positions 1 to 5 (the list offers the first).
const char* const kTimeServers[] = {"129.6.15.28", "129.6.15.29", "129.6.15.30", "129.6.15.27",
                                    "129.6.15.26"};

// The dates a person can set. The upper bound leaves room for today: a device clock that counts
// seconds in 32 bits ends in January 2038.
const COleDateTime kFirstDate(2002, 1, 1, 0, 0, 0);
// Both bounds are applied to the date control in ArrangeControls.
const COleDateTime kLastDate(2037, 12, 31, 23, 59, 59);

// The text an unset server reads back as; OnGetDone then clears the address control.
constexpr char kBlankAddress[] = "0.0.0.0";

// ---- layout of the page (template 173) ---------------------------------------------------------

// Rows of controls that move together; the first control is the one placed.
const UINT kInfoRows[] = {2653, 2285, 2654, 2287};
const UINT kTimeRow[] = {2655, 2289};
const UINT kZoneRow[] = {2658, 1403};
const UINT kDstRow[] = {2659, 1612};
const UINT kDstTitleRow[] = {2855};
const UINT kDstHeadRow[] = {2856, 2857, 2858, 2859};
const UINT kDstStartRow[] = {2860, 1358, 1455, 1468, 1479};
const UINT kDstEndRow[] = {2861, 1489, 1498, 1506, 1512};
const UINT kOffsetRow[] = {2854, 1346};
const UINT kNtpRow[] = {2660, 1688};
const UINT kServerRow[] = {2657, 1016, 2661, 1711};
const UINT kIntervalRow[] = {2662, 1320};
const UINT kManualRow[] = {2664, 2665, 2666};
const UINT kCopyRow[] = {2667};
const UINT kManualGroupRow[] = {2663};
const UINT kApplyRow[] = {2117};
const UINT kSaveRow[] = {CDateTimeDlg::kSaveId};
// The groups below the first, with what they hold.
const UINT kAutomaticGroup[] = {2656, 2660, 1688, 2657, 1016, 2661, 1711, 1280};
const UINT kManualGroup[] = {2663, 2664, 2665, 2666, 2667, 2708, 1291};
// The frame that grows and whose absence, like that of Save, stops the layout.
constexpr UINT kFirstGroupId = 2652;
constexpr UINT kAutomaticGroupId = 2656;
constexpr UINT kManualGroupId = 2663;
// Its height decides how much the first group grows.
constexpr UINT kDstFrameId = 2862;
constexpr int kRowGap = 4;    // pixels between rows placed one below the other
constexpr int kGroupPad = 8;  // pixels between a group's last row and its bottom
constexpr int kSaveDrop = 14; // pixels "Save" moves down
// Pixels left below Save when the page height is set.
constexpr int kPageMargin = 5;

// The controls the NTP check enables (first) or disables.
const UINT kNtpCtrls[] = {CDateTimeDlg::kIntervalId, CDateTimeDlg::kServerId,
                          CDateTimeDlg::kPickServerId, CDateTimeDlg::kServerListId,
                          CDateTimeDlg::kTimeZoneId};
// Enabled exactly when the NTP check is off.
const UINT kManualCtrls[] = {CDateTimeDlg::kDateId, CDateTimeDlg::kTimeId,
                             CDateTimeDlg::kCopyTimeId};

// Returns the control's rectangle in its parent's client coordinates, the frame the move helpers
// and SetWindowPos use.
CRect ClientRectOf(CWnd* pCtrl) {
    CRect rc;
    pCtrl->GetWindowRect(&rc);
    pCtrl->GetParent()->ScreenToClient(&rc);
    return rc;
}

} // namespace

// Time-zone changes come through the combo's callback, not through this map.
BEGIN_MESSAGE_MAP(CDateTimeDlg, CScrollDlg)
ON_BN_CLICKED(CDateTimeDlg::kDaylightSavingId, OnDaylightSaving)
ON_BN_CLICKED(CDateTimeDlg::kNtpEnableId, OnNtpEnable)
ON_BN_CLICKED(CDateTimeDlg::kPickServerId, OnPickTimeServer)
ON_BN_CLICKED(CDateTimeDlg::kCopyTimeId, OnCopyComputerTime)
ON_BN_CLICKED(CDateTimeDlg::kSaveId, OnSave)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDateTimeDlg::CDateTimeDlg(CWnd* pParent) : CScrollDlg(pParent) {}

// Destroys a window that still exists, so OnDestroy kills the timer and releases the bindings.
CDateTimeDlg::~CDateTimeDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CDateTimeDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kDeviceTimeId, m_stDeviceTime);
    DDX_Control(pDX, kTimeZoneId, m_cbTimeZone);
    DDX_Control(pDX, kDaylightSavingId, m_chkDaylightSaving);
    // Eight combos, matching DST items 0 to 7.
    for (int i = 0; i < 8; ++i)
        DDX_Control(pDX, static_cast<int>(kDstComboIds[i]), m_cbDst[i]);
    DDX_Control(pDX, kOffsetId, m_cbOffset);
    DDX_Control(pDX, kNtpEnableId, m_chkNtpEnable);
    DDX_Control(pDX, kServerId, m_ipServer);
    DDX_Control(pDX, kPickServerId, m_btnPickServer);
    DDX_Control(pDX, kServerListId, m_cbServerList);
    DDX_Control(pDX, kDateId, m_dtcDate);
    DDX_Control(pDX, kTimeId, m_dtcTime);
    DDX_Control(pDX, kCopyTimeId, m_btnCopyTime);
    DDX_Control(pDX, kSaveId, m_btnSave);
    DDX_Control(pDX, kIntervalId, m_cbInterval);
    DDX_Control(pDX, kTimeToSetId, m_stTimeToSet);
    // The server-list position is exchanged as an index into m_nTimeServer.
    DDX_CBIndex(pDX, kServerListId, m_nTimeServer);
}

BOOL CDateTimeDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    // The layout runs first, so the client height read below is the height after resizing.
    ArrangeControls();
    if (g_pPageView) {
        CRect rcClient;
        GetClientRect(&rcClient);
        SetScrollSize(g_pPageView->m_rcPage.Width(), rcClient.Height());
    }
    try {
        m_pTimeGroup = m_bindings.Create(this, kTimeGroup);
        // The array order matches kTimeTable's items 0 to 3.
        CWnd* const timeCtrls[] = {&m_ipServer, &m_cbTimeZone, &m_chkDaylightSaving,
                                   &m_stDeviceTime};
        for (int i = 0; i < 4; ++i)
            m_pTimeGroup->AssociateCtrl(i, timeCtrls[i]);
        // The binding holds the primary slot and passes every change on to this one.
        m_cbTimeZone.SetCallback(&CDateTimeDlg::OnTimeZoneSelected, this, FALSE);

        m_pModeGroup = m_bindings.Create(this, kModeGroup);
        // The time-to-set field is also item 0 of the refresh group below.
        CWnd* const modeCtrls[] = {&m_cbInterval, &m_stTimeToSet, &m_chkNtpEnable};
        for (int i = 0; i < 3; ++i)
            m_pModeGroup->AssociateCtrl(i, modeCtrls[i]);

        m_pRefreshGroup = m_bindings.Create(this, kRefreshGroup);
        m_pRefreshGroup->AssociateCtrl(0, &m_stTimeToSet);

        m_pDstGroup = m_bindings.Create(this, kDstGroup);
        for (int i = 0; i < 8; ++i)
            m_pDstGroup->AssociateCtrl(i, &m_cbDst[i]);
        // The offset combo is item 8, after the eight date combos.
        m_pDstGroup->AssociateCtrl(8, &m_cbOffset);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    return TRUE;
}

// ---- layout -----------------------------------------------------------------------------------

void CDateTimeDlg::ArrangeControls() {
    // Yields null for an id the template lacks; every helper below then skips the control or uses
    // a top or bottom of 0.
    auto item = [this](UINT nId) { return GetDlgItem(static_cast<int>(nId)); };
    auto topOf = [&](UINT nId) { return item(nId) ? ClientRectOf(item(nId)).top : 0; };
    auto bottomOf = [&](UINT nId) { return item(nId) ? ClientRectOf(item(nId)).bottom : 0; };
    auto show = [&](const auto& ids, int nCmd) {
        for (UINT nId : ids) {
            if (CWnd* pCtrl = item(nId))
                pCtrl->ShowWindow(nCmd);
        }
    };
    // MoveCtrlUp is given the negated distance, so a positive distance moves the controls down.
    auto moveDown = [&](const auto& ids, int nDistance) {
        for (UINT nId : ids) {
            if (CWnd* pCtrl = item(nId))
                MoveCtrlUp(pCtrl, -nDistance);
        }
    };
    // Moves a row by the distance that puts its first control's top at nTop.
    auto moveRowTo = [&](const auto& ids, int nTop) {
        // If the first control's top is 120 and nTop is 90, every control in the row moves by -30,
        // that is, 30 pixels up.
        moveDown(ids, nTop - topOf(*std::begin(ids)));
    };
    // The height becomes nBottom minus the control's top, so its top stays where it is.
    auto setBottom = [&](UINT nId, int nBottom) {
        if (CWnd* pCtrl = item(nId))
            SetCtrlHeight(pCtrl, nBottom - topOf(nId));
    };
    // Without the first frame or Save, the template is left as it is.
    if (!item(kFirstGroupId) || !item(kSaveId))
        return;

    // The first group: the device's time, the zone, daylight saving and its dates.
    SetDlgItemText(kFirstGroupId, "Time Configuration");
    show(kInfoRows, SW_HIDE);
    // The time and zone rows take the places of the hidden info rows' first controls.
    moveRowTo(kTimeRow, topOf(2653));
    SetDlgItemText(2655, "Time");
    moveRowTo(kZoneRow, topOf(2654));
    SetDlgItemText(2658, "Time Zone");
    // Later rows are stacked one under the other, kRowGap below the control above.
    moveRowTo(kDstRow, bottomOf(kTimeZoneId) + kRowGap);
    SetDlgItemText(2659, "Enable Daylight Saving");
    // The check box's own text is cleared; label 2659 carries it.
    SetDlgItemText(kDaylightSavingId, "");
    moveRowTo(kDstTitleRow, bottomOf(kDaylightSavingId) + kRowGap);
    moveRowTo(kDstHeadRow, bottomOf(2855) + kRowGap);
    moveRowTo(kDstStartRow, bottomOf(2856) + kRowGap);
    // The end row is placed under the start row's first combo, not under its label.
    moveRowTo(kDstEndRow, bottomOf(1358) + kRowGap);
    show(kDstTitleRow, SW_SHOW);
    show(kDstHeadRow, SW_SHOW);
    show(kDstStartRow, SW_SHOW);
    show(kDstEndRow, SW_SHOW);
    show(kOffsetRow, SW_HIDE);

    // The automatic group: "Enable NTP Server" and the server, at the markers.
    SetDlgItemText(kAutomaticGroupId, "Automatic Time Configuration");
    SetDlgItemText(2657, "NTP Server");
    // The positions here come from controls 2346, 2348, 2351, 2733, 2735 and 2737, which this code
    // only measures.
    moveRowTo(kNtpRow, topOf(2346));
    moveRowTo(kServerRow, topOf(2348));
    setBottom(kAutomaticGroupId, topOf(2351));
    // The manual group: the box, the date and time, the copy button.
    moveRowTo(kManualGroupRow, topOf(2733));
    moveRowTo(kManualRow, topOf(2735));
    SetDlgItemText(2664, "Date And Time ");
    moveRowTo(kCopyRow, topOf(2737));
    setBottom(kManualGroupId, bottomOf(kCopyTimeId) + kGroupPad);

    // The interval row is hidden, but its combo stays bound to mode item 0.
    show(kApplyRow, SW_HIDE);
    show(kIntervalRow, SW_HIDE);
    // OnDaylightSaving keeps the offset disabled whenever it runs.
    if (CWnd* pOffset = item(kOffsetId))
        pOffset->EnableWindow(FALSE);
    // When the cast yields null, the date range is not set.
    if (auto* pDate = dynamic_cast<CDateTimeCtrl*>(item(kDateId)))
        pDate->SetRange(&kFirstDate, &kLastDate);

    // Room in the first group for the dates, and everything below moves down by as much.
    const int nGrow = (item(kDstFrameId) ? ClientRectOf(item(kDstFrameId)).Height() : 0) - 10;
    GrowCtrlHeight(item(kFirstGroupId), nGrow);
    moveDown(kAutomaticGroup, nGrow);
    moveDown(kManualGroup, nGrow);
    // Save moves only kSaveDrop, independent of nGrow.
    moveDown(kSaveRow, kSaveDrop);

    CRect rcPage;
    GetWindowRect(&rcPage);
    // Only the height changes: it becomes Save's bottom plus kPageMargin, and the width is kept.
    SetWindowPos(nullptr, 0, 0, rcPage.Width(), bottomOf(kSaveId) + kPageMargin,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- reading ------------------------------------------------------------------------------------

void CDateTimeDlg::Refresh() {
    // With no time group, none of the reads below is attempted.
    if (!m_pTimeGroup)
        return;
    // Each read puts the server list back at position 0.
    m_nTimeServer = 0;
    m_cbServerList.SetCurSel(0);
    try {
        // Makes writable again the two mode items that OnSave may have marked invalid.
        m_pModeGroup->m_session.m_varList.SetAccess(kIntervalItem, SNMP_ACCESS_READWRITE);
        m_pModeGroup->m_session.m_varList.SetAccess(kTimeToSetItem, SNMP_ACCESS_READWRITE);
        // Both groups are synchronous, so the NTP check holds the device's sntpStatus before
        // OnNtpEnable runs below.
        m_pModeGroup->Refresh();
        m_pDstGroup->Refresh();
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    try {
        CSnmpVarList& list = m_pTimeGroup->m_session.m_varList;
        // Undoes OnSave's manual-time setup: server, zone and daylight saving become writable and
        // the device clock becomes read-only.
        for (int i = 0; i < kDeviceTimeItem; ++i)
            list.SetAccess(i, SNMP_ACCESS_READWRITE);
        list.SetAccess(kDeviceTimeItem, SNMP_ACCESS_READONLY);
        // Asynchronous; OnGetDone continues.
        m_pTimeGroup->Refresh();
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    OnNtpEnable();
    // Every read resets the date and time controls to the computer's current time.
    OnCopyComputerTime();
}

// Runs after every time-group read, successful or not, and ends by applying the DST check to the
// combos.
void CDateTimeDlg::OnGetDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CDateTimeDlg*>(pPage);
    if (WindowTextOf(self->m_ipServer) == kBlankAddress)
        self->m_ipServer.ClearAddress();
    if (pResult->nCode == 0) {
        // Loading the flag file is deferred to OnTimer through a one-millisecond timer.
        self->SetTimer(kFileTimer, 1, nullptr);
    } else {
        // A failed write that made the page read again keeps its own text.
        SendStatusText(WM_COPYDATA, self->m_heldFailure.Take(pResult->strMessage));
    }
    self->OnDaylightSaving();
}

void CDateTimeDlg::OnTimer(UINT_PTR nIDEvent) {
    // Any other timer goes to default handling.
    if (nIDEvent != kFileTimer) {
        Default();
        return;
    }
    // Killed first, so the file is read only once per read.
    KillTimer(kFileTimer);
    LoadSntpFile(kSntpFileName);
    // Called with bKeepCheck true, so a zone without DST dates keeps the device's daylight-saving
    // value.
    ApplyZoneFlag(true);
    SendStatusText(WM_COPYDATA, m_heldFailure.Take("Get OK."));
}

// The file is read from the model's folder under the module folder. When it cannot be opened, an
// error box is shown, false is returned and the flags keep their earlier values.
bool CDateTimeDlg::LoadSntpFile(LPCTSTR pszFileName) {
    const CString strPath = GetModuleFolder() + "/" + g_strModelName + "/" + pszFileName;
    CStdioFile file;
    CFileException error;
    if (!file.Open(strPath, CFile::modeRead | CFile::typeText, &error)) {
        error.ReportError();
        return false;
    }
    // One line per zone, in the list's order; every zone has its line.
    CString strLine;
    // Each line's first character becomes that zone's flag: a line starting with "1" gives 1,
    // while an empty line or "x" gives 0. With fewer lines than zones, the remaining flags are
    // left as they were.
    for (int nZone = 0; nZone < kZoneCount && file.ReadString(strLine); ++nZone) {
        const char c = strLine.IsEmpty() ? '0' : strLine[0];
        m_nDstFlags[nZone] = c >= '0' && c <= '9' ? c - '0' : 0;
    }
    file.Close();
    return true;
}

// ---- what the controls allow
// ---------------------------------------------------------------------

void CDateTimeDlg::OnTimeZoneChanged() {
    // A change made by the user clears the check when the new zone has no DST dates.
    ApplyZoneFlag(false);
}

void CDateTimeDlg::ApplyZoneFlag(bool bKeepCheck) {
    const int nZone = m_cbTimeZone.GetCurSel();
    // A combo with no selection (-1) leaves everything as it is.
    if (nZone < 0 || nZone >= kZoneCount)
        return;
    if (m_nDstFlags[nZone] != 0) {
        // A zone with DST dates allows the check only while NTP is on.
        m_chkDaylightSaving.EnableWindow(m_chkNtpEnable.GetCheck() == BST_CHECKED);
        OnDaylightSaving();
        return;
    }
    // A zone without DST dates never allows the check.
    m_chkDaylightSaving.EnableWindow(FALSE);
    if (!bKeepCheck) {
        m_chkDaylightSaving.SetCheck(BST_UNCHECKED);
        OnDaylightSaving();
        return;
    }
    // The device's value stays, so a save that changes nothing writes it back unchanged; the
    // zone offers no dates to edit.
    for (CComboBox& combo : m_cbDst)
        combo.EnableWindow(FALSE);
    m_cbOffset.EnableWindow(FALSE);
}

// pPage is the page given to SetCallback; the UINT argument is unused.
void CDateTimeDlg::OnTimeZoneSelected(UINT, void* pPage) {
    static_cast<CDateTimeDlg*>(pPage)->OnTimeZoneChanged();
}

void CDateTimeDlg::OnDaylightSaving() {
    // The eight date combos follow the check, whether or not the check itself is enabled.
    const BOOL bEnable = m_chkDaylightSaving.GetCheck() == BST_CHECKED;
    for (CComboBox& combo : m_cbDst)
        combo.EnableWindow(bEnable);
    m_cbOffset.EnableWindow(FALSE);
}

// Enables the NTP controls and disables the manual ones, or the reverse.
void CDateTimeDlg::OnNtpEnable() {
    const BOOL bNtp = m_chkNtpEnable.GetCheck() == BST_CHECKED;
    for (UINT nId : kNtpCtrls)
        GetDlgItem(static_cast<int>(nId))->EnableWindow(bNtp);
    for (UINT nId : kManualCtrls)
        GetDlgItem(static_cast<int>(nId))->EnableWindow(!bNtp);
    if (bNtp) {
        // Turning NTP on re-evaluates the zone with bKeepCheck false, so a zone without DST dates
        // loses the check.
        OnTimeZoneChanged();
        return;
    }
    m_chkDaylightSaving.EnableWindow(FALSE);
    for (CComboBox& combo : m_cbDst)
        combo.EnableWindow(FALSE);
}

void CDateTimeDlg::OnPickTimeServer() {
    m_nTimeServer = m_cbServerList.GetCurSel();
    constexpr int nServers = static_cast<int>(sizeof(kTimeServers) / sizeof(kTimeServers[0]));
    // Position 2 writes kTimeServers[1], for example. Position 0, no selection, or a position past
    // the table leaves the typed address.
    if (m_nTimeServer >= 1 && m_nTimeServer <= nServers)
        m_ipServer.SetWindowText(kTimeServers[m_nTimeServer - 1]);
}

void CDateTimeDlg::OnCopyComputerTime() {
    // Date and time are both taken from the same moment.
    m_dtDate = m_dtTime = COleDateTime::GetCurrentTime();
    m_dtcDate.SetTime(m_dtDate);
    m_dtcTime.SetTime(m_dtTime);
}

// ---- saving -------------------------------------------------------------------------------------

void CDateTimeDlg::OnSave() {
    if (!m_pTimeGroup)
        return;
    CSnmpVarList& timeList = m_pTimeGroup->m_session.m_varList;
    CSnmpVarList& modeList = m_pModeGroup->m_session.m_varList;
    if (m_chkNtpEnable.GetCheck() == BST_CHECKED) {
        // A blank address is written as 0.0.0.0.
        if (!m_ipServer.IsBlank() && !IsValidIpAddress(&m_ipServer)) {
            AfxMessageBox("Please input valid IP address", MB_OK);
            m_ipServer.ClearAddress();
            m_ipServer.SetFocus();
            return;
        }
        // With NTP on, server and interval are written, and the manual time is marked invalid so
        // it is not.
        timeList.SetAccess(kServerItem, SNMP_ACCESS_READWRITE);
        modeList.SetAccess(kIntervalItem, SNMP_ACCESS_READWRITE);
        modeList.SetAccess(kTimeToSetItem, SNMP_ACCESS_INVALID);
    } else {
        m_dtcDate.GetTime(m_dtDate);
        m_dtcTime.GetTime(m_dtTime);
        CString strTime;
        // The text is month-day-year and hour:minute:second, zero-padded to two digits, with the
        // year in four.
        strTime.Format("%02d-%02d-%04d %02d:%02d:%02d", m_dtDate.GetMonth(), m_dtDate.GetDay(),
                       m_dtDate.GetYear(), m_dtTime.GetHour(), m_dtTime.GetMinute(),
                       m_dtTime.GetSecond());
        // This field is mode item 1, so the mode group writes this text.
        m_stTimeToSet.SetWindowText(strTime);
        // The controls are reset to the computer's time only after the text was taken.
        OnCopyComputerTime();
        // With NTP off, neither server, device clock nor interval is written; only the time to set
        // is.
        timeList.SetAccess(kServerItem, SNMP_ACCESS_INVALID);
        timeList.SetAccess(kDeviceTimeItem, SNMP_ACCESS_INVALID);
        modeList.SetAccess(kIntervalItem, SNMP_ACCESS_INVALID);
        modeList.SetAccess(kTimeToSetItem, SNMP_ACCESS_READWRITE);
    }
    SendStatusText(WM_COPYDATA, "Set...");
    // The wait box opens before the write; OnSetDone or the catch below closes it.
    CSystemInfoDlg* pWait = SaveWaitPage();
    if (pWait)
        pWait->ShowSaveWait(0);
    try {
        // Asynchronous; OnSetDone continues once the device answers.
        m_pTimeGroup->Save(true, true);
    } catch (CVRException* e) {
        // The text and code are taken before e is passed to SendStatusText.
        const CString strFailure = e->GetMessageText();
        const int nCode = e->GetCode();
        SendStatusText(e);
        if (pWait)
            pWait->FinishSave(0);
        ReadAgainAfterFailure(strFailure, nCode);
    }
    // The server list goes back to position 0 after every attempt, failed or not.
    m_nTimeServer = 0;
    m_cbServerList.SetCurSel(0);
}

void CDateTimeDlg::OnSetDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CDateTimeDlg*>(pPage);
    CSystemInfoDlg* pWait = SaveWaitPage();
    // A failed time write skips the mode and DST writes.
    if (pResult->nCode != 0) {
        const CString strFailure = "Setting Error";
        SendStatusText(WM_COPYDATA, strFailure);
        if (pWait)
            pWait->FinishSave(0);
        self->ReadAgainAfterFailure(strFailure, pResult->nCode);
        return;
    }
    CString strFailure;
    int nCode = 0;
    try {
        // Written only after the time group succeeded, mode first and then DST. A throw skips the
        // remaining steps, including the reread.
        self->m_pModeGroup->Save(true, true);
        self->m_pDstGroup->Save(true, true);
        self->Refresh();
        SendStatusText(WM_COPYDATA, "Setting Success");
    } catch (CVRException* e) {
        strFailure = e->GetMessageText();
        nCode = e->GetCode();
        SendStatusText(e);
    }
    // The wait box closes on success and failure alike.
    if (pWait)
        pWait->FinishSave(0);
    if (!strFailure.IsEmpty())
        self->ReadAgainAfterFailure(strFailure, nCode);
}

void CDateTimeDlg::ReadAgainAfterFailure(const CString& strFailure, int nCode) {
    // The reads would only wait for their time-outs once more, with the window held.
    if (!DeviceAnswered(nCode))
        return;
    // The text is held so that OnGetDone or OnTimer shows it instead of the read's own text.
    m_heldFailure.Hold(strFailure);
    Refresh();
    // Without the time group's read under way nothing puts the failure back.
    if (!m_pTimeGroup->IsBusy())
        SendStatusText(WM_COPYDATA, m_heldFailure.Take(CString()));
}

void CDateTimeDlg::OnDestroy() {
    // The file timer is killed before the bindings go, so OnTimer cannot call LoadSntpFile and
    // ApplyZoneFlag afterwards.
    KillTimer(kFileTimer);
    m_pTimeGroup = nullptr;
    m_pModeGroup = nullptr;
    m_pRefreshGroup = nullptr;
    m_pDstGroup = nullptr;
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
