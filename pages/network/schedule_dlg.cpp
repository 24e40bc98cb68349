/*
 * Runs the wireless schedule page, which reads the AP mode, the Multi-SSID table, the schedule
 * switch and the rule list through SNMP groups tied to visible and hidden controls. Only the rule
 * list reads asynchronously; OnRuleListDone rebuilds the records in m_rules and the visible list,
 * which mirrors the hidden list row for row. Clicking a row fills the form through ShowRow, Edit
 * unlocks it, and Add validates it and writes it through hidden holder controls shared by the add
 * and delete groups; replacing a rule deletes the old one first. Save writes the switch and, when
 * it is on, deletes and re-adds every rule. Each write shows the save wait, which the following
 * list read ends; after a failed write the deleted rules are written back and the failure text
 * waits in m_strWriteFailure until that read reports it.
 */
#include "pages/network/schedule_dlg.h"

#include <iterator>
#include <memory>

#include "common/exception.h"
#include "common/status_text.h"
#include "common/validators.h"
#include "pages/network/page_requests.h"
#include "pages/network/save_wait.h"
#include "pages/page_support.h"
#include "platform/msgbox.h"
#include "snmp/mib_value_maps.h"
#include "ui/page_view.h"

namespace {

// ---- SNMP groups ------------------------------------------------------------------------------
// Columns: OID as stored, name, syntax, access, value map.

// The AP mode, tied to the hidden combo 1420.
const SnmpVarItem kApModeTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1", "dot11ApMode", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11ApModeMap3},
    {nullptr},
};
// The Multi-SSID table, shown in the hidden list 2951: index, state, SSID.
const SnmpVarItem kMssidTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.3.3.1.1", "dot11MssidIndex", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_NOTACCESS},
    {"1.3.6.1.4.1.171.10.37.44.3.3.3.1.2", "dot11MssIndividualState", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11MssIndividualStateMap2},
    {"1.3.6.1.4.1.171.10.37.44.3.3.3.1.3", "dot11MssidSsid", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {nullptr},
};
// The schedule switch, tied to combo 2930.
const SnmpVarItem kStatusTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.10.1.1.1", "dot11ScheduleStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11ScheduleStatusMap},
    {nullptr},
};
// The device's rules, shown in the hidden list 2949 (item i in column i).
const SnmpVarItem kRuleListTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.10.2.1.1.1", "dot11ScheduleListIndex", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_NOTACCESS},
    {"1.3.6.1.4.1.171.10.37.44.3.10.2.1.1.2", "dot11ScheduleListName", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.10.2.1.1.3", "dot11ScheduleListDays", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.10.2.1.1.4", "dot11ScheduleListTimeFrame", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.10.2.1.1.5", "dot11ScheduleListWirelessStatus",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY, &Dot11ScheduleListWirelessStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.10.2.1.1.6", "dot11ScheduleListSSIDIndex", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.10.2.1.1.7", "dot11ScheduleListSSID", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.10.2.1.1.8", "dot11ScheduleListNodeStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.10.2.1.1.9", "dot11ScheduleListOverNight", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {nullptr},
};
// A rule's deletion: its SSID index (2953) and the action (2955).
const SnmpVarItem kDeleteTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.10.1.2.8", "dot11ScheduleSSIDIndex", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.10.1.2.7", "dot11ScheduleAction", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11ScheduleActionMap},
    {nullptr},
};
// A rule's addition, the action last; items 2 to 4 are switched per rule (SetTimeAccess).
const SnmpVarItem kAddTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.10.1.2.1", "dot11ScheduleRuleName", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.10.1.2.2", "dot11ScheduleDaysSelect", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.10.1.2.3", "dot11ScheduleAllDaySelect", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11ScheduleAllDaySelectMap},
    {"1.3.6.1.4.1.171.10.37.44.3.10.1.2.4", "dot11ScheduleRuleStartTime", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.10.1.2.5", "dot11ScheduleRuleEndTime", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.10.1.2.8", "dot11ScheduleSSIDIndex", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.10.1.2.9", "dot11ScheduleNodeStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.10.1.2.10", "dot11ScheduleOverNight", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.10.1.2.7", "dot11ScheduleAction", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11ScheduleActionMap},
    {nullptr},
};

const SnmpGroupSpec kApModeGroup = {kApModeTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC, 10000};
const SnmpGroupSpec kMssidGroup = {kMssidTable, MVT_UMV, 1, CSnmpBinding::MODE_SYNC, 10000};
const SnmpGroupSpec kStatusGroup = {kStatusTable, SVT_SV, 0, CSnmpBinding::MODE_SYNC, 2000};
// The rule list is the only group set up to read asynchronously, and its completion arrives in
// OnRuleListDone; the page starts every other read and write as a direct call whose failure
// reaches the caller as a thrown CVRException.
const SnmpGroupSpec kRuleListGroup = {
    kRuleListTable, MVT_UMV, 1, CSnmpBinding::MODE_ASYNC, 10000, &CScheduleDlg::OnRuleListDone};
const SnmpGroupSpec kDeleteGroup = {kDeleteTable, SVT_SV, 0, CSnmpBinding::MODE_SYNC, 2000};
const SnmpGroupSpec kAddGroup = {kAddTable, SVT_SV, 0, CSnmpBinding::MODE_SYNC, 2000};

// Add group items switched per rule.
constexpr int kAllDayItem = 2;
// These are positions in kAddTable counted from 0: item 2 is the all-day select, items 3 and 4 are
// the start and end times, and item 7 is the overnight flag.
constexpr int kStartTimeItem = 3;
constexpr int kEndTimeItem = 4;
constexpr int kOverNightItem = 7;

// Entries of the hidden combos.
constexpr int kActionDel = 0;
// These are positions in the hidden action combo, which the delete and add groups both send as
// their last item.
constexpr int kActionAdd = 1;
constexpr int kAllDayDisable = 0;
constexpr int kAllDayEnable = 1;

// The days, Mon to Sun: name, check box, bit of the mask.
const char* const kDayNames[CScheduleDlg::kDayCount] = {"Mon", "Tue", "Wed", "Thu",
                                                        "Fri", "Sat", "Sun"};
// The three tables are indexed Mon to Sun, so Sunday has the first check box id and bit 1. Monday
// plus Friday gives a mask of 2 + 32 = 34, and all seven days give 127, the value DaysToMask
// returns for the all-week text.
const UINT kDayIds[CScheduleDlg::kDayCount] = {2937, 2938, 2939, 2940, 2941, 2942, 2936};
const int kDayBits[CScheduleDlg::kDayCount] = {2, 4, 8, 16, 32, 64, 1};

// The visible list: header, alignment, width.
struct RuleColumn {
    LPCTSTR pszHeader;
    int nFormat;
    int nWidth;
};
// Column 0 holds only the on/off check box; OnRuleListDone fills columns 1 to 6 for each rule.
const RuleColumn kRuleColumns[] = {
    {"", LVCFMT_LEFT, 27},           {"Name", LVCFMT_LEFT, 110},
    {"SSID Index", LVCFMT_LEFT, 90}, {"SSID", LVCFMT_CENTER, 90},
    {"Day(s)", LVCFMT_CENTER, 90},   {"Time Frame", LVCFMT_CENTER, 90},
    {"Wireless", LVCFMT_CENTER, 90},
};
constexpr COLORREF kListBackColour = 0xE9F7F0;
constexpr COLORREF kListTextBackColour = 0xFFB500;

// The device returns these texts in the days and time-frame fields, and the page compares them for
// exact equality; the client text is searched for within the AP mode combo's text.
constexpr char kAllWeekText[] = "All Week";
constexpr char kAllDayText[] = "All Day(s)";
constexpr char kClientText[] = "Wireless Client";
constexpr char kSsidTaken[] = "The SSID have been exists already!";

// Hidden rule list: columns of the name and the SSID index (the record's fields follow it).
constexpr int kRawSsidIndexColumn = CSchedule::kSsidIndex;
// Hidden Multi-SSID list: the SSID column.
constexpr int kMssidSsidColumn = 2;

using listpage::FinishSave;
using listpage::ShowSaveWait;

CString Trimmed(CString strText) {
    strText.Trim();
    return strText;
}

// The text cut at the first separator, each part trimmed; no separator: all of it first.
void CutAt(const CString& strText, TCHAR chSeparator, CString& strLeft, CString& strRight) {
    // For example, "08:00-17:30" cut at '-' gives "08:00" and "17:30". "All Day(s)" has no '-', so
    // all of it becomes the left part and the right part is empty.
    const int nAt = strText.Find(chSeparator);
    if (nAt < 0) {
        strLeft = Trimmed(strText);
        strRight.Empty();
        return;
    }
    strLeft = Trimmed(strText.Left(nAt));
    strRight = Trimmed(strText.Mid(nAt + 1));
}

// The trimmed pieces of a text cut at each blank.
std::vector<CString> Words(const CString& strText) {
    // For example, "Mon Wed" gives {"Mon", "Wed"}. Two blanks in a row give an empty piece, and an
    // empty text gives one empty piece; callers only compare the pieces with day names, so these
    // never match.
    std::vector<CString> words;
    int nStart = 0;
    for (;;) {
        const int nBlank = strText.Find(' ', nStart);
        const CString strPiece =
            nBlank < 0 ? strText.Mid(nStart) : strText.Mid(nStart, nBlank - nStart);
        words.push_back(Trimmed(strPiece));
        if (nBlank < 0)
            return words;
        nStart = nBlank + 1;
    }
}

// The decimal value of a text; text that is no number counts as 0.
int NumberOf(const CString& strText) {
    return ParseNumberText(strText, 0);
}

CString DecimalText(int nValue) {
    CString strText;
    strText.Format("%d", nValue);
    return strText;
}

} // namespace

BEGIN_MESSAGE_MAP(CScheduleDlg, CScrollDlg)
ON_BN_CLICKED(CScheduleDlg::kAddId, OnAdd)
ON_BN_CLICKED(CScheduleDlg::kClearId, OnClear)
ON_BN_CLICKED(CScheduleDlg::kDelId, OnDel)
ON_BN_CLICKED(CScheduleDlg::kEditId, OnEdit)
ON_BN_CLICKED(CScheduleDlg::kSaveId, OnSave)
ON_BN_CLICKED(CScheduleDlg::kAllWeekId, OnAllWeek)
ON_BN_CLICKED(CScheduleDlg::kSelectDaysId, OnSelectDays)
ON_BN_CLICKED(CScheduleDlg::kAllDayId, OnAllDays)
ON_CBN_SELCHANGE(CScheduleDlg::kSsidIndexComboId, OnSsidIndexChange)
ON_NOTIFY(NM_CLICK, CScheduleDlg::kRuleListId, OnListClick)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CScheduleDlg::CScheduleDlg(CWnd* pParent) : CScrollDlg(pParent) {}

// If the window still exists, destroying it here makes OnDestroy run and release the bindings
// while the member controls are still alive.
CScheduleDlg::~CScheduleDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

// Only the day boxes use DDX_Check, so m_nDayChecks holds the on-screen boxes only after
// UpdateData(TRUE). OnAdd calls it before building the day mask from them.
void CScheduleDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kStatusComboId, m_cbStatus);
    DDX_Control(pDX, kNameId, m_edName);
    DDX_Control(pDX, kSsidIndexComboId, m_cbSsidIndex);
    DDX_Control(pDX, kSsidId, m_edSsid);
    DDX_Control(pDX, kAllWeekId, m_rbAllWeek);
    DDX_Control(pDX, kSelectDaysId, m_rbSelectDays);
    DDX_Control(pDX, kAllDayId, m_chkAllDay);
    DDX_Control(pDX, kStartHourId, m_edStartHour);
    DDX_Control(pDX, kStartMinuteId, m_edStartMinute);
    DDX_Control(pDX, kEndHourId, m_edEndHour);
    DDX_Control(pDX, kEndMinuteId, m_edEndMinute);
    DDX_Control(pDX, kOvernightId, m_chkOvernight);
    DDX_Control(pDX, kRuleListId, m_lcRules);
    DDX_Control(pDX, kAddId, m_btnAdd);
    DDX_Control(pDX, kClearId, m_btnClear);
    DDX_Control(pDX, kDelId, m_btnDel);
    DDX_Control(pDX, kEditId, m_btnEdit);
    DDX_Control(pDX, kSaveId, m_btnSave);
    DDX_Control(pDX, kApModeComboId, m_cbApMode);
    DDX_Control(pDX, kRawRuleListId, m_lcRawRules);
    DDX_Control(pDX, kMssidListId, m_lcMssid);
    DDX_Control(pDX, kSsidIndexHolderId, m_edSsidIndexHolder);
    DDX_Control(pDX, kActionComboId, m_cbAction);
    DDX_Control(pDX, kStartTimeHolderId, m_edStartTimeHolder);
    DDX_Control(pDX, kEndTimeHolderId, m_edEndTimeHolder);
    DDX_Control(pDX, kAllDaySelectComboId, m_cbAllDaySelect);
    DDX_Control(pDX, kDayMaskHolderId, m_edDayMaskHolder);
    DDX_Control(pDX, kNodeStatusHolderId, m_edNodeStatusHolder);
    DDX_Control(pDX, kOverNightHolderId, m_edOverNightHolder);
    for (int i = 0; i < kDayCount; ++i)
        DDX_Check(pDX, static_cast<int>(kDayIds[i]), m_nDayChecks[i]);
}

BOOL CScheduleDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    for (int i = 0; i < static_cast<int>(std::size(kRuleColumns)); ++i)
        m_lcRules.InsertColumn(i, kRuleColumns[i].pszHeader, kRuleColumns[i].nFormat,
                               kRuleColumns[i].nWidth);
    m_lcRules.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_ONECLICKACTIVATE);
    m_lcRules.SetBkColor(kListBackColour);
    m_lcRules.SetTextBkColor(kListTextBackColour);
    // The bindings are created only after the base OnInitDialog has run DoDataExchange, because
    // they are tied to the subclassed member controls.
    IniSnmpRequest();
    UpdateScrollSize();
    return TRUE;
}

// The SSID index holder and the action combo belong to both the delete and the add group, so
// filling them for one write changes what the other would send. If a Create throws, the later
// group pointers stay null, and each entry point tests the pointer it needs.
void CScheduleDlg::IniSnmpRequest() {
    try {
        m_pApModeGroup = m_bindings.Create(this, kApModeGroup);
        m_pApModeGroup->AssociateCtrl(0, &m_cbApMode);
        m_pMssidGroup = m_bindings.Create(this, kMssidGroup);
        m_pMssidGroup->AttachListCtrl(&m_lcMssid, true);
        m_pStatusGroup = m_bindings.Create(this, kStatusGroup);
        m_pStatusGroup->AssociateCtrl(0, &m_cbStatus);
        m_pRuleListGroup = m_bindings.Create(this, kRuleListGroup);
        m_pRuleListGroup->AttachListCtrl(&m_lcRawRules, true);
        m_pDeleteGroup = m_bindings.Create(this, kDeleteGroup);
        m_pDeleteGroup->AssociateCtrl(0, &m_edSsidIndexHolder);
        m_pDeleteGroup->AssociateCtrl(1, &m_cbAction);
        m_pAddGroup = m_bindings.Create(this, kAddGroup);
        CWnd* const addCtrls[] = {
            &m_edName,          &m_edDayMaskHolder,   &m_cbAllDaySelect,     &m_edStartTimeHolder,
            &m_edEndTimeHolder, &m_edSsidIndexHolder, &m_edNodeStatusHolder, &m_edOverNightHolder,
            &m_cbAction};
        // Control i is tied to kAddTable item i: name, day mask, all-day select, start time, end
        // time, SSID index, node status, overnight and action.
        for (int i = 0; i < static_cast<int>(std::size(addCtrls)); ++i)
            m_pAddGroup->AssociateCtrl(i, addCtrls[i]);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

void CScheduleDlg::UpdateScrollSize() {
    CRect rcClient;
    GetClientRect(&rcClient);
    // The scroll width follows the page view's page rectangle when a view exists, and otherwise
    // the dialog's own client width.
    SetScrollSize(g_pPageView ? g_pPageView->m_rcPage.Width() : rcClient.Width(),
                  rcClient.Height());
}

// ---- reading ---------------------------------------------------------------------------------

void CScheduleDlg::Refresh() {
    // The AP mode and the Multi-SSID table are read before the rule list because IsClientMode
    // reads the AP mode combo, and the SSID names in the rebuilt list come from the Multi-SSID
    // rows. The rule list read only starts here; its result arrives later in OnRuleListDone.
    if (!m_pApModeGroup || !m_pRuleListGroup)
        return;
    // A read that fails shows in the status line; the rest of the reads are not made and the
    // form is set up from what the controls hold.
    try {
        m_pApModeGroup->Refresh();
        m_pMssidGroup->Refresh();
        m_pStatusGroup->Refresh();
        StartRuleListRead();
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    m_edName.LimitText(32);
    for (CEdit* pTime : {&m_edStartHour, &m_edStartMinute, &m_edEndHour, &m_edEndMinute})
        pTime->LimitText(2);
    // The form then starts empty: SSID index 0, the select-days mode with no day checked, and
    // editable only when the device is not a wireless client and the switch reads on. The status
    // callback is set last, after the switch has its enabled state.
    m_cbSsidIndex.SetCurSel(0);
    OnSsidIndexChange();
    m_rbSelectDays.SetCheck(BST_CHECKED);
    m_rbAllWeek.SetCheck(BST_UNCHECKED);
    OnSelectDays();
    const bool bClient = IsClientMode();
    EnableForm(!bClient && IsScheduleOn() ? 1 : 0);
    // A device that left client mode gets its switch back.
    m_cbStatus.EnableWindow(bClient ? FALSE : TRUE);
    m_cbStatus.SetCallback(&CScheduleDlg::OnStatusChange, this, FALSE);
}

void CScheduleDlg::StartRuleListRead() {
    // A Save on the rule list group is never made. Every caller counts on this read's completion,
    // or on ReportWriteFailure, to end the save wait.
    m_pRuleListGroup->Refresh();
}

CSchedule* CScheduleDlg::RecordFromRow(int nRow) const {
    // The caller owns the new record: OnRuleListDone hands it to m_rules, and RestoreRules holds
    // it in a unique_ptr.
    auto* pRule = new CSchedule;
    for (int nField = 0; nField < CSchedule::kFieldCount; ++nField)
        pRule->SetField(nField, m_lcRawRules.GetItemText(nRow, nField));
    return pRule;
}

void CScheduleDlg::OnRuleListDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CScheduleDlg*>(pPage);
    // After a failed read the old records and visible rows stay as they were. A write failure that
    // was waiting for this read is shown in place of "Refresh Error!", and then it is cleared so
    // it shows only once.
    if (pResult->nCode != 0) {
        FinishSave();
        const CString strStatus =
            self->m_strWriteFailure.IsEmpty() ? CString("Refresh Error!") : self->m_strWriteFailure;
        self->m_strWriteFailure.Empty();
        SendStatusText(WM_COPYDATA, strStatus);
        return;
    }
    // The records are rebuilt from scratch, so any pointer into the old ones, m_pSelected
    // included, is dropped along with the edit mode before the new rows go in.
    self->m_rules.DeleteAll();
    self->m_pSelected = nullptr;
    self->m_bEditMode = false;
    self->EnableIds({kDelId, kEditId}, false);
    CXListCtrl& list = self->m_lcRules;
    list.DeleteAllItems();
    for (int nRow = 0; nRow < self->m_lcRawRules.GetItemCount(); ++nRow) {
        // Visible row n is built from hidden row n, and ShowRow and OnListClick depend on that
        // one-to-one order.
        const int r = list.InsertItem(list.GetItemCount(), "");
        CSchedule* pRule = self->RecordFromRow(nRow);
        self->m_rules.Append(pRule);
        list.SetCheckbox(r, 0, pRule->GetNodeStatus() == "1" ? 1 : 0);
        list.SetItemText(r, 1, pRule->GetName());
        // SSID index 0 reads as "Primary SSID", and 1 to 7 read as "SSID n"; for example "3" shows
        // "SSID 3", and its SSID text comes from row 3 of the Multi-SSID list. Any other value,
        // including text that is not a number (which counts as 0), gets an empty name unless it is
        // 0.
        const int nSsid = NumberOf(pRule->GetSsidIndex());
        CString strSsidName;
        if (nSsid == 0)
            strSsidName = "Primary SSID";
        else if (nSsid >= 1 && nSsid <= 7)
            strSsidName.Format("SSID %d", nSsid);
        list.SetItemText(r, 2, strSsidName);
        const bool bMssidRow = nSsid >= 0 && nSsid < self->m_lcMssid.GetItemCount();
        list.SetItemText(
            r, 3, bMssidRow ? self->m_lcMssid.GetItemText(nSsid, kMssidSsidColumn) : CString());
        list.SetItemText(r, 4, pRule->GetDays());
        CString strTimeFrame = pRule->GetTimeFrame();
        // An overnight rule gets a trailing "+", so "22:00-06:00" shows as "22:00-06:00+".
        if (pRule->GetOverNight() == "1")
            strTimeFrame += "+";
        list.SetItemText(r, 5, strTimeFrame);
        list.SetItemText(r, 6, pRule->GetWirelessStatus());
    }
    // The save wait ends only once the rule list is read again, so the page stays waiting until it
    // shows what the device now holds.
    FinishSave();
    const CString strStatus =
        self->m_strWriteFailure.IsEmpty() ? CString("Refresh OK!") : self->m_strWriteFailure;
    self->m_strWriteFailure.Empty();
    SendStatusText(WM_COPYDATA, strStatus);
}

// ---- the form --------------------------------------------------------------------------------

bool CScheduleDlg::IsClientMode() const {
    // The device counts as a wireless client when the AP mode combo's text contains the client
    // text anywhere.
    return WindowTextOf(m_cbApMode).Find(kClientText) >= 0;
}

bool CScheduleDlg::IsScheduleOn() const {
    // Nothing selected yet (no read has succeeded) counts as off.
    return m_cbStatus.GetCurSel() > 0;
}

// Ids that the dialog does not have are skipped without error.
void CScheduleDlg::EnableIds(std::initializer_list<UINT> ids, bool bEnable) {
    for (UINT nId : ids) {
        if (CWnd* pCtrl = GetDlgItem(static_cast<int>(nId)))
            pCtrl->EnableWindow(bEnable ? TRUE : FALSE);
    }
}

void CScheduleDlg::EnableDayBoxes(bool bEnable) {
    for (UINT nId : kDayIds)
        EnableIds({nId}, bEnable);
}

void CScheduleDlg::EnableTimes(bool bEnable) {
    EnableIds({kStartHourId, kStartMinuteId, kEndHourId, kEndMinuteId, kOvernightId}, bEnable);
}

void CScheduleDlg::EnableRuleFields() {
    EnableIds({kNameId, kSsidIndexComboId, kAllWeekId, kSelectDaysId, kAllDayId}, true);
    EnableDayBoxes(m_rbAllWeek.GetCheck() != BST_CHECKED);
    EnableTimes(m_chkAllDay.GetCheck() != BST_CHECKED);
}

// Mode 1 unlocks the rule fields, which then follow the all-week radio and the all-day check; any
// other mode locks everything. The last step sets Del and Edit from whether a rule is selected
// alone, so in either mode they are enabled exactly when m_pSelected is set.
void CScheduleDlg::EnableForm(int nMode) {
    if (nMode == 1) {
        EnableRuleFields();
        EnableIds({kAddId, kClearId, kDelId, kEditId, kRuleListId}, true);
    } else {
        EnableIds({kNameId, kSsidIndexComboId, kAllWeekId, kSelectDaysId, kAllDayId, kAddId,
                   kClearId, kDelId, kEditId, kRuleListId},
                  false);
        EnableDayBoxes(false);
        EnableTimes(false);
    }
    EnableIds({kDelId, kEditId}, m_pSelected != nullptr);
}

void CScheduleDlg::OnStatusChange(UINT, void* pPage) {
    auto* self = static_cast<CScheduleDlg*>(pPage);
    // Any selection other than the first combo entry unlocks the form.
    self->EnableForm(self->m_cbStatus.GetCurSel() != 0 ? 1 : 0);
}

void CScheduleDlg::OnSsidIndexChange() {
    // Combo position n shows the SSID from Multi-SSID row n and puts "n" into the holder that the
    // add and delete groups send; for example, position 2 makes the holder read "2".
    const int nIndex = m_cbSsidIndex.GetCurSel();
    const bool bRow = nIndex >= 0 && nIndex < m_lcMssid.GetItemCount();
    m_edSsid.SetWindowText(bRow ? m_lcMssid.GetItemText(nIndex, kMssidSsidColumn) : CString());
    // Without a selection (an SSID index the combo does not list) the holder keeps the rule's
    // own index.
    if (nIndex >= 0)
        m_edSsidIndexHolder.SetWindowText(DecimalText(nIndex));
}

void CScheduleDlg::OnAllWeek() {
    // All Week checks every day and locks the boxes. Select Days clears every day and unlocks
    // them, so Refresh and OnClear leave the form with no day chosen.
    for (UINT nId : kDayIds) {
        if (auto* pBox = static_cast<CButton*>(GetDlgItem(static_cast<int>(nId))))
            pBox->SetCheck(BST_CHECKED);
    }
    EnableDayBoxes(false);
}

void CScheduleDlg::OnSelectDays() {
    for (UINT nId : kDayIds) {
        if (auto* pBox = static_cast<CButton*>(GetDlgItem(static_cast<int>(nId))))
            pBox->SetCheck(BST_UNCHECKED);
    }
    EnableDayBoxes(true);
}

void CScheduleDlg::OnAllDays() {
    // An all-day rule has no times, so the time edits and the overnight box are locked while the
    // box is checked.
    EnableTimes(m_chkAllDay.GetCheck() != BST_CHECKED);
}

void CScheduleDlg::OnClear() {
    // Only the visible fields and the overnight holder are reset here. OnAdd and WriteRule rewrite
    // the holders and the all-day select for the items each write sends.
    m_edName.SetWindowText("");
    m_edOverNightHolder.SetWindowText("");
    m_cbSsidIndex.SetCurSel(0);
    OnSsidIndexChange();
    m_rbSelectDays.SetCheck(BST_CHECKED);
    m_rbAllWeek.SetCheck(BST_UNCHECKED);
    OnSelectDays();
    m_chkAllDay.SetCheck(BST_UNCHECKED);
    m_chkOvernight.SetCheck(BST_UNCHECKED);
    OnAllDays();
    for (CEdit* pTime : {&m_edStartHour, &m_edStartMinute, &m_edEndHour, &m_edEndMinute})
        pTime->SetWindowText("");
}

BOOL CScheduleDlg::SsidHasRule(const CString& strSsidIndex, const CSchedule* pExcept) const {
    // Each SSID index may carry only one rule. The comparison uses the record's text exactly, and
    // pExcept leaves the rule being replaced out of the test.
    return m_rules.FindFirst([&](const CSchedule& rule) {
        return &rule != pExcept && rule.GetSsidIndex() == strSsidIndex;
    }) != nullptr;
}

// ---- the list --------------------------------------------------------------------------------

void CScheduleDlg::OnListClick(NMHDR* pNotify, LRESULT* pResult) {
    *pResult = 0;
    // A click that misses every row (iItem is -1) drops the selection and clears the form. Add and
    // Clear are disabled and then enabled again by EnableForm(1), while Del and Edit stay off
    // because nothing is selected. The bound is the hidden list's count because the visible rows
    // mirror it.
    const int nRow = reinterpret_cast<NMITEMACTIVATE*>(pNotify)->iItem;
    if (nRow < 0 || nRow >= m_lcRawRules.GetItemCount()) {
        m_pSelected = nullptr;
        m_bEditMode = false;
        EnableIds({kDelId, kEditId, kAddId, kClearId}, false);
        EnableForm(1);
        OnClear();
        return;
    }
    ShowRow(nRow);
}

void CScheduleDlg::ShowRow(int nRow) {
    // A clicked rule is only shown: its fields stay locked until Edit, and only Del and Edit are
    // offered. The cells are read trimmed from the hidden row with the same index.
    EnableIds({kDelId, kEditId}, true);
    EnableIds({kAddId, kClearId, kNameId, kSsidIndexComboId, kAllWeekId, kSelectDaysId, kAllDayId},
              false);
    EnableDayBoxes(false);
    EnableTimes(false);
    const bool bChecked = m_lcRules.GetCheckbox(nRow, 0) == 1;
    auto cell = [&](int nField) { return Trimmed(m_lcRawRules.GetItemText(nRow, nField)); };
    const CString strDays = cell(CSchedule::kDays);
    const CString strTimeFrame = cell(CSchedule::kTimeFrame);
    const CString strSsidIndex = cell(CSchedule::kSsidIndex);
    const CString strNodeStatus = cell(CSchedule::kNodeStatus);
    const CString strOverNight = cell(CSchedule::kOverNight);

    m_edName.SetWindowText(cell(CSchedule::kName));
    m_edOverNightHolder.SetWindowText(strOverNight);
    m_chkOvernight.SetCheck(strOverNight == "1" ? BST_CHECKED : BST_UNCHECKED);
    // The record is found by SSID index rather than by row because each SSID has at most one rule.
    // The visible row's check box is copied into its node status, so a toggled box is what
    // WriteRule sends on Save and what an edit keeps.
    if (CSchedule* pRule = m_rules.FindFirst(
            [&](const CSchedule& rule) { return rule.GetSsidIndex() == strSsidIndex; })) {
        m_pSelected = pRule;
        pRule->SetNodeStatus(bChecked ? "1" : "0");
    }
    // The holder gets the rule's own index now because the combo selection below may not list it,
    // and OnSsidIndexChange then leaves the holder alone. Del sends this holder as the rule to
    // delete.
    m_edSsidIndexHolder.SetWindowText(strSsidIndex);

    // The all-week text checks every box. Any other days text checks only the boxes whose names
    // appear as words, so "Mon Wed Fri" checks three. These are screen states that reach
    // m_nDayChecks only at the next UpdateData(TRUE).
    const bool bAllWeek = strDays == kAllWeekText;
    m_rbAllWeek.SetCheck(bAllWeek ? BST_CHECKED : BST_UNCHECKED);
    m_rbSelectDays.SetCheck(bAllWeek ? BST_UNCHECKED : BST_CHECKED);
    for (UINT nId : kDayIds) {
        if (auto* pBox = static_cast<CButton*>(GetDlgItem(static_cast<int>(nId))))
            pBox->SetCheck(bAllWeek ? BST_CHECKED : BST_UNCHECKED);
    }
    if (!bAllWeek) {
        for (const CString& strWord : Words(strDays)) {
            for (int i = 0; i < kDayCount; ++i) {
                if (strWord == kDayNames[i])
                    static_cast<CButton*>(GetDlgItem(static_cast<int>(kDayIds[i])))
                        ->SetCheck(BST_CHECKED);
            }
        }
    }

    // For example, "08:00-17:30" fills the hour and minute edits with 08, 00, 17 and 30, and puts
    // "08:00" and "17:30" into the start and end holders. The all-day text instead empties the
    // times and clears overnight.
    if (strTimeFrame == kAllDayText) {
        m_chkAllDay.SetCheck(BST_CHECKED);
        m_cbAllDaySelect.SetCurSel(kAllDayEnable);
        for (CEdit* pTime : {&m_edStartHour, &m_edStartMinute, &m_edEndHour, &m_edEndMinute})
            pTime->SetWindowText("");
        m_chkOvernight.SetCheck(BST_UNCHECKED);
    } else {
        m_chkAllDay.SetCheck(BST_UNCHECKED);
        CString strStart, strEnd, strHour, strMinute;
        CutAt(strTimeFrame, '-', strStart, strEnd);
        CutAt(strStart, ':', strHour, strMinute);
        m_edStartHour.SetWindowText(strHour);
        m_edStartMinute.SetWindowText(strMinute);
        CutAt(strEnd, ':', strHour, strMinute);
        m_edEndHour.SetWindowText(strHour);
        m_edEndMinute.SetWindowText(strMinute);
        m_cbAllDaySelect.SetCurSel(kAllDayDisable);
        m_edStartTimeHolder.SetWindowText(strStart);
        m_edEndTimeHolder.SetWindowText(strEnd);
    }
    // An index that is not a number selects position 0. A number that the combo does not list
    // leaves no selection.
    m_cbSsidIndex.SetCurSel(NumberOf(strSsidIndex));
    OnSsidIndexChange();
    m_edNodeStatusHolder.SetWindowText(strNodeStatus);
    m_edOverNightHolder.SetWindowText(strOverNight);
}

void CScheduleDlg::OnEdit() {
    // In edit mode the next Add replaces the selected rule instead of adding another. Del and Edit
    // stay locked until the add or the next list read ends the mode.
    m_bEditMode = true;
    EnableIds({kEditId, kDelId}, false);
    EnableIds({kAddId, kClearId}, true);
    EnableRuleFields();
}

// ---- writing ---------------------------------------------------------------------------------

void CScheduleDlg::SetTimeAccess(bool bAllDay) {
    // An all-day rule makes the all-day select writable and marks the start and end times invalid;
    // a timed rule does the reverse. The overnight item stays writable either way, so the switch
    // must be set before every Save of the add group.
    CSnmpVarList& list = m_pAddGroup->m_session.m_varList;
    list.SetAccess(kAllDayItem, bAllDay ? SNMP_ACCESS_READWRITE : SNMP_ACCESS_INVALID);
    list.SetAccess(kStartTimeItem, bAllDay ? SNMP_ACCESS_INVALID : SNMP_ACCESS_READWRITE);
    list.SetAccess(kEndTimeItem, bAllDay ? SNMP_ACCESS_INVALID : SNMP_ACCESS_READWRITE);
    list.SetAccess(kOverNightItem, SNMP_ACCESS_READWRITE);
}

void CScheduleDlg::WriteDelete(const CString& strSsidIndex) {
    // The holder and action combo it fills are shared with the add group, so a later add must set
    // both again. The Save is synchronous and throws on failure, leaving the catch to the caller.
    m_edSsidIndexHolder.SetWindowText(strSsidIndex);
    m_cbAction.SetCurSel(kActionDel);
    m_pDeleteGroup->Save(true, true);
}

void CScheduleDlg::WriteRule(const CSchedule& rule) {
    // DaysToMask also copies the record's days into m_nDayChecks. The overnight value finally sent
    // is the record's own, written after the all-day branch.
    m_edName.SetWindowText(rule.GetName());
    m_edDayMaskHolder.SetWindowText(DaysToMask(rule.GetDays()));
    const bool bAllDay = rule.GetTimeFrame() == kAllDayText;
    SetTimeAccess(bAllDay);
    if (bAllDay) {
        m_cbAllDaySelect.SetCurSel(kAllDayEnable);
        m_edOverNightHolder.SetWindowText("0");
    } else {
        SplitTimeFrame(rule.GetTimeFrame(), &m_edStartTimeHolder, &m_edEndTimeHolder);
    }
    m_edSsidIndexHolder.SetWindowText(rule.GetSsidIndex());
    m_edNodeStatusHolder.SetWindowText(rule.GetNodeStatus());
    m_edOverNightHolder.SetWindowText(rule.GetOverNight());
    m_cbAction.SetCurSel(kActionAdd);
    m_pAddGroup->Save(true, true);
}

// The hidden list is not read again until after these writes, so each index's first matching row
// still holds the rule as it was last read, before the delete. Indexes with no row are skipped. A
// failed re-add does not stop the others; only the first failure's text is kept, and an empty
// result means every rule found was written.
CString CScheduleDlg::RestoreRules(const std::vector<CString>& ssidIndexes) {
    CString strFailure;
    for (const CString& strSsidIndex : ssidIndexes) {
        for (int nRow = 0; nRow < m_lcRawRules.GetItemCount(); ++nRow) {
            if (Trimmed(m_lcRawRules.GetItemText(nRow, kRawSsidIndexColumn)) != strSsidIndex)
                continue;
            std::unique_ptr<CSchedule> pAsRead(RecordFromRow(nRow));
            try {
                WriteRule(*pAsRead);
            } catch (CVRException* e) {
                if (strFailure.IsEmpty())
                    strFailure = e->GetMessageText();
                e->Delete();
            }
            break;
        }
    }
    return strFailure;
}

void CScheduleDlg::RereadStatusQuietly(int nCode) {
    // After a failed write the switch shows what the device holds (the form follows it); a read
    // that fails too leaves the write's failure on the status line.
    if (DeviceAnswered(nCode))
        RefreshQuietly(m_pStatusGroup);
}

// With bReread the text is kept until OnRuleListDone, which shows it in place of "Refresh OK!" or
// "Refresh Error!". If the read cannot start, the text is dropped so that no later read reports
// it.
void CScheduleDlg::ReportWriteFailure(const CString& strFailure, bool bReread) {
    SendStatusText(WM_COPYDATA, strFailure);
    FinishSave();
    if (!bReread)
        return;
    m_strWriteFailure = strFailure;
    try {
        StartRuleListRead();
    } catch (CVRException* e) {
        m_strWriteFailure.Empty();
        e->Delete();
    }
}

namespace {
// The failure of a write and, when adding the deleted rules again failed too, that failure.
CString FailureText(const CString& strFailure, const CString& strRestoreFailure) {
    // For example, a write failure "Timeout" with a restore failure "No response" gives "Timeout;
    // the deleted rules could not all be added again: No response".
    if (strRestoreFailure.IsEmpty())
        return strFailure;
    return strFailure + "; the deleted rules could not all be added again: " + strRestoreFailure;
}
} // namespace

void CScheduleDlg::OnAdd() {
    if (!m_pAddGroup)
        return;
    // UpdateData(TRUE) is needed before the mask is built, because the day checks reach
    // m_nDayChecks only through it. A new rule is always sent switched on.
    UpdateData(TRUE);
    m_edNodeStatusHolder.SetWindowText("1");
    const CString strName = WindowTextOf(m_edName);
    if (strName.IsEmpty()) {
        AfxMessageBox("The Name field can not be blank.", MB_OK);
        m_edName.SetFocus();
        return;
    }
    if (strName[0] == ' ') {
        AfxMessageBox("The first character can not be blank.", MB_OK);
        m_edName.SetFocus();
        return;
    }
    // The SSID index comes from the holder, which the SSID combo or the last clicked rule filled.
    const CString strNewSsidIndex = WindowTextOf(m_edSsidIndexHolder);
    // For example, Mon and Fri checked give 2 + 32 = 34. No day checked gives 0, which is refused.
    int nMask = 0;
    for (int i = 0; i < kDayCount; ++i)
        nMask += m_nDayChecks[i] ? kDayBits[i] : 0;
    if (nMask == 0) {
        AfxMessageBox("Please select Day(s).", MB_OK);
        return;
    }
    m_edDayMaskHolder.SetWindowText(DecimalText(nMask));

    if (m_chkAllDay.GetCheck() == BST_CHECKED) {
        SetTimeAccess(true);
        m_edOverNightHolder.SetWindowText("0");
        m_cbAllDaySelect.SetCurSel(kAllDayEnable);
    } else {
        SetTimeAccess(false);
        m_cbAllDaySelect.SetCurSel(kAllDayDisable);
        struct TimeCheck {
            CEdit& edit;
            int nMax;
            LPCTSTR pszRefusal;
        };
        const TimeCheck checks[] = {{m_edStartHour, 23, "Invalid Hour!"},
                                    {m_edStartMinute, 59, "Invalid Minute!"},
                                    {m_edEndHour, 23, "Invalid Hour!"},
                                    {m_edEndMinute, 59, "Invalid Minute!"}};
        int values[4] = {};
        // Text that is not a number parses as -1 and is refused, so an empty hour fails as well as
        // "24" or "60".
        for (int i = 0; i < 4; ++i) {
            values[i] = ParseNumberText(WindowTextOf(checks[i].edit), -1);
            if (values[i] < 0 || values[i] > checks[i].nMax) {
                AfxMessageBox(checks[i].pszRefusal, MB_OK);
                checks[i].edit.SetFocus();
                return;
            }
        }
        const int nStartHour = values[0], nStartMinute = values[1];
        const int nEndHour = values[2], nEndMinute = values[3];
        // Without overnight the end must be strictly later, so 09:00 to 09:00 is refused. With
        // overnight the start must be strictly later, so 22:00 to 06:00 passes and is sent with
        // overnight "1".
        if (m_chkOvernight.GetCheck() != BST_CHECKED) {
            const char* pszRefusal =
                "End Time must be larger than Start Time if you don't choose Overnight!";
            if (nStartHour > nEndHour) {
                AfxMessageBox(pszRefusal, MB_OK);
                m_edEndHour.SetFocus();
                return;
            }
            if (nStartHour == nEndHour && nStartMinute >= nEndMinute) {
                AfxMessageBox(pszRefusal, MB_OK);
                m_edEndMinute.SetFocus();
                return;
            }
            m_edOverNightHolder.SetWindowText("0");
        } else {
            if (nStartHour < nEndHour || (nStartHour == nEndHour && nStartMinute <= nEndMinute)) {
                AfxMessageBox("Start Time must be larger than End Time if you choose Overnight!",
                              MB_OK);
                m_edStartHour.SetFocus();
                return;
            }
            m_edOverNightHolder.SetWindowText("1");
        }
        m_edStartTimeHolder.SetWindowText(
            FormatTime(WindowTextOf(m_edStartHour), WindowTextOf(m_edStartMinute)));
        m_edEndTimeHolder.SetWindowText(
            FormatTime(WindowTextOf(m_edEndHour), WindowTextOf(m_edEndMinute)));
    }

    // In edit mode the rule being replaced does not count as the SSID's rule; it leaves the
    // working list only once the check has passed.
    const bool bReplacing = m_bEditMode && m_pSelected;
    // The check runs before the old record is removed, so a refusal leaves the records and the
    // edit mode untouched.
    if (SsidHasRule(strNewSsidIndex, bReplacing ? m_pSelected : nullptr)) {
        AfxMessageBox(kSsidTaken, MB_OK);
        return;
    }
    std::vector<CString> deleted;
    if (bReplacing) {
        // An edited rule keeps its on/off state (its row's check box); only a new rule is on.
        m_edNodeStatusHolder.SetWindowText(m_pSelected->GetNodeStatus());
        const CString strOldSsidIndex = m_pSelected->GetSsidIndex();
        m_rules.DeleteFirst(
            [&](const CSchedule& rule) { return rule.GetSsidIndex() == strOldSsidIndex; });
        m_pSelected = nullptr;
        m_bEditMode = false;
        deleted.push_back(strOldSsidIndex);
    }
    // The wait shown here is ended by OnRuleListDone after the re-read, or by ReportWriteFailure.
    ShowSaveWait();
    bool bDeleted = false;
    try {
        if (bReplacing) {
            // The old rule is deleted on the device before the new one is added, since the new one
            // may reuse the same SSID index.
            WriteDelete(deleted.front());
            bDeleted = true;
        }
        // WriteDelete put the old index into the shared holder, so the new index is written back
        // before the add.
        m_edSsidIndexHolder.SetWindowText(strNewSsidIndex);
        m_cbAction.SetCurSel(kActionAdd);
        m_pAddGroup->Save(true, true);
        SendStatusText(WM_COPYDATA, "Save OK!");
        // "Save OK!" goes out at once, and the asynchronous read later replaces it with "Refresh
        // OK!".
        StartRuleListRead();
    } catch (CVRException* e) {
        const CString strFailure = e->GetMessageText();
        e->Delete();
        // The old rule is gone from the device: it goes back before the list is read again.
        const CString strRestoreFailure = bDeleted ? RestoreRules(deleted) : CString();
        ReportWriteFailure(FailureText(strFailure, strRestoreFailure), bDeleted);
    }
    // Whether the add succeeded or failed, the form is cleared and left ready for a new rule.
    OnClear();
    EnableIds({kDelId, kEditId}, false);
    EnableIds({kAddId, kClearId}, true);
}

void CScheduleDlg::OnDel() {
    if (!m_pDeleteGroup)
        return;
    m_bEditMode = false;
    // The delete group sends whatever the SSID index holder holds, normally the index of the rule
    // ShowRow last showed.
    m_cbAction.SetCurSel(kActionDel);
    ShowSaveWait();
    bool bDone = false;
    try {
        // The record is removed only after the device accepts the delete. A failure ends the wait
        // without reading the list again, and "Delete OK!" is sent only after the whole success
        // path.
        m_pDeleteGroup->Save(true, true);
        if (m_pSelected) {
            const CString strSsidIndex = m_pSelected->GetSsidIndex();
            m_rules.DeleteFirst(
                [&](const CSchedule& rule) { return rule.GetSsidIndex() == strSsidIndex; });
        }
        m_pSelected = nullptr;
        StartRuleListRead();
        bDone = true;
    } catch (CVRException* e) {
        SendStatusText(e);
        FinishSave();
    }
    OnClear();
    EnableIds({kDelId, kEditId}, false);
    EnableIds({kAddId, kClearId}, true);
    EnableRuleFields();
    if (bDone)
        SendStatusText(WM_COPYDATA, "Delete OK!");
}

void CScheduleDlg::OnSave() {
    if (!m_pStatusGroup)
        return;
    UpdateData(TRUE);
    bool bSaved = false;
    ShowSaveWait();
    // The first entry means off, and then only the switch is written. No list read follows, so the
    // wait ends here.
    if (m_cbStatus.GetCurSel() == 0) {
        try {
            m_pStatusGroup->Save(true, true);
            bSaved = true;
        } catch (CVRException* e) {
            const int nCode = e->GetCode();
            SendStatusText(e);
            RereadStatusQuietly(nCode);
        }
        FinishSave();
    } else {
        std::vector<CSchedule*> rules;
        // Records with an empty SSID index are left out, because each delete and re-add is keyed
        // by that index.
        for (CSchedule* pRule : m_rules.Records()) {
            if (!pRule->GetSsidIndex().IsEmpty())
                rules.push_back(pRule);
        }
        std::vector<CString> deleted;
        size_t nAdded = 0;
        try {
            m_pStatusGroup->Save(true, true);
            // Every rule is deleted first and then re-added in the same order, so the node status
            // copied from the check boxes at each click is what the device gets.
            for (CSchedule* pRule : rules) {
                WriteDelete(pRule->GetSsidIndex());
                deleted.push_back(pRule->GetSsidIndex());
            }
            for (CSchedule* pRule : rules) {
                WriteRule(*pRule);
                ++nAdded;
            }
            StartRuleListRead();
            bSaved = true;
        } catch (CVRException* e) {
            const CString strFailure = e->GetMessageText();
            const int nCode = e->GetCode();
            e->Delete();
            // The rules deleted and not added again go back as the device last showed them.
            const std::vector<CString> missing(deleted.begin() + static_cast<long>(nAdded),
                                               deleted.end());
            const CString strRestoreFailure = RestoreRules(missing);
            RereadStatusQuietly(nCode);
            ReportWriteFailure(FailureText(strFailure, strRestoreFailure), !deleted.empty());
        }
    }
    OnClear();
    // The form then follows the switch as it now stands.
    EnableForm(m_cbStatus.GetCurSel() != 0 ? 1 : 0);
    if (bSaved)
        SendStatusText(WM_COPYDATA, "Save OK!");
}

// ---- text conversions ------------------------------------------------------------------------

CString CScheduleDlg::FormatTime(const CString& strHour, const CString& strMinute) {
    // A single character gets a leading zero, so "7" and "5" become "07:05".
    auto twoDigits = [](CString strText) {
        if (strText.GetLength() < 2)
            strText = "0" + strText;
        return Trimmed(strText);
    };
    return twoDigits(strHour) + ":" + twoDigits(strMinute);
}

CString CScheduleDlg::DaysToMask(const CString& strDays) {
    // For example, "Mon Wed" gives 2 + 8 = "10". Words that match no day are ignored, so a text
    // without day names gives "0". The flags are also copied into m_nDayChecks.
    if (strDays == kAllWeekText)
        return "127";
    for (int& nFlag : m_nDayFlags)
        nFlag = 0;
    for (const CString& strWord : Words(strDays)) {
        for (int i = 0; i < kDayCount; ++i) {
            if (strWord == kDayNames[i])
                m_nDayFlags[i] = 1;
        }
    }
    int nMask = 0;
    for (int i = 0; i < kDayCount; ++i) {
        m_nDayChecks[i] = m_nDayFlags[i];
        nMask += m_nDayFlags[i] ? kDayBits[i] : 0;
    }
    return DecimalText(nMask);
}

void CScheduleDlg::SplitTimeFrame(const CString& strTimeFrame, CWnd* pStartEdit, CWnd* pEndEdit) {
    // For example, "08:00-17:30" puts "08:00" into the start control and "17:30" into the end
    // control. A text without '-' leaves the end control empty.
    CString strStart, strEnd;
    CutAt(strTimeFrame, '-', strStart, strEnd);
    pStartEdit->SetWindowText(strStart);
    pEndEdit->SetWindowText(strEnd);
}

// ---- window ----------------------------------------------------------------------------------

void CScheduleDlg::OnDestroy() {
    // The group pointers are cleared before the bindings are deleted, so the handlers that test
    // them return early once the page is destroyed.
    m_pApModeGroup = nullptr;
    m_pMssidGroup = nullptr;
    m_pStatusGroup = nullptr;
    m_pRuleListGroup = nullptr;
    m_pDeleteGroup = nullptr;
    m_pAddGroup = nullptr;
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
