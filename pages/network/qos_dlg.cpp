/*
 * The QoS page: a global QoS state, two classifier check boxes, and a rule list kept on the device
 * as a fixed table of slots, where a slot with an empty name is free. The rule binding fills the
 * hidden list m_lstTable with one row per slot and ties its items to form controls, so selecting a
 * hidden row loads that slot into the controls and a rule write sends them back into it.
 * BuildRuleList turns the named slots into the visible list, whose item data points back to the
 * hidden row. Add and Apply start several asynchronous writes counted by a CWriteBatch; when the
 * last one returns, FinishWrites reports the result and walks the rule table again, and
 * OnRulesDone rebuilds the list and resets the form.
 */
#include "pages/network/qos_dlg.h"

#include "common/exception.h"
#include "common/status_text.h"
#include "common/validators.h"
#include "pages/admin/system_info_dlg.h"
#include "pages/network/page_requests.h"
#include "pages/wireless/wireless_dlg.h"
#include "platform/msgbox.h"
#include "snmp/mib_value_maps.h"
#include "ui/page_view.h"

namespace {

// ---- SNMP groups ------------------------------------------------------------------------------
// Columns: OID as stored, name, syntax, access, value map.

const SnmpVarItem kStatusTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.7.1", "dot11QosStatus", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE,
     &Dot11QosStatusMap},
    {nullptr},
};
// The two classifiers are switched to read-write when the group is built; the delete object
// takes part in no request of this group.
const SnmpVarItem kClassifierTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.7.2.1", "dot11QosHttp", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_INVALID,
     &Dot11QosStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.7.2.2", "dot11QosAutomatic", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_INVALID, &Dot11QosStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.7.2.4", "dot11QosRulesDelete", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_INVALID},
    {nullptr},
};
// The delete object sits in a group of its own, created in m_deleteBindings, so a delete is sent
// without the rule or classifier objects and is not counted by IsBusy.
const SnmpVarItem kDeleteTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.7.2.4", "dot11QosRulesDelete", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {nullptr},
};
// One row per rule slot (a slot without a name is free).
const SnmpVarItem kRuleTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.1", "dot11QosRulesIndex", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_NOTACCESS},
    {"1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.2", "dot11QosRulesState", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11QosRulesStateMap},
    {"1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.3", "dot11QosRulesName", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.4", "dot11QosRulesPriority", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11QosRulesPriorityMap},
    {"1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.5", "dot11QosRulesProtocol", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.6", "dot11QosRulesProtocolType", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11QosRulesProtocolTypeMap},
    {"1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.7", "dot11QosRulesHostOneIpStart", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.8", "dot11QosRulesHostOneIpEnd", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.9", "dot11QosRulesHostOneIpRange", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.10", "dot11QosRulesHostOnePortStart", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.11", "dot11QosRulesHostOnePortEnd", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.12", "dot11QosRulesHostOnePortRange", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.13", "dot11QosRulesHostTwoIpStart", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.14", "dot11QosRulesHostTwoIpEnd", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.15", "dot11QosRulesHostTwoIpRange", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.16", "dot11QosRulesHostTwoPortStart", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.17", "dot11QosRulesHostTwoPortEnd", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.18", "dot11QosRulesHostTwoPortRange", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {nullptr},
};
// A rule's state is written on its own, at the rule's Index.
constexpr char kRuleStatusOid[] = "1.3.6.1.4.1.171.10.37.44.3.7.2.5.1.2.";
// Every state item added to the one-off session in OnSave gets this name, and that session gets
// this timeout.
constexpr char kRuleStatusName[] = "RuleStatus";
constexpr int kRuleStatusTimeout = 2000;

constexpr int kAsync = CSnmpBinding::MODE_ASYNC;
// The last callback of each group handles its write completion: status, classifier and rule writes
// count into m_writes, while the delete group walks the rules again.
const SnmpGroupSpec kStatusGroup = {
    kStatusTable, SVT_SV, 0, kAsync, 1000, &CQosDlg::OnStatusDone, &CQosDlg::OnStatusSetDone};
const SnmpGroupSpec kClassifierGroup = {
    kClassifierTable, SVT_SV, 0, kAsync, 1000, nullptr, &CQosDlg::OnClassifierSetDone};
const SnmpGroupSpec kDeleteGroup = {kDeleteTable,          SVT_SV, 1, kAsync, 2000, nullptr,
                                    &CQosDlg::OnDeleteDone};
const SnmpGroupSpec kRuleGroup = {
    kRuleTable, MVT_UMV, 1, kAsync, 2000, &CQosDlg::OnRulesDone, &CQosDlg::OnRulesSetDone};

// ---- the rule list ----------------------------------------------------------------------------

constexpr COLORREF kListBackColour = 0xF0F0F0;
struct Column {
    LPCTSTR pszTitle;
    int nWidth;
};
// Titles and widths in column order; the enum below indexes these same columns, so the two must
// stay in step.
const Column kRuleColumns[] = {{"", 16},
                               {"Name", 60},
                               {"Priority", 62},
                               {"Host 1 IP Range", 165},
                               {"Host 2 IP Range ", 165},
                               {"Protocol / Ports ", 140}};
// kCheckCol carries the rule's enable check box, hence its empty title and narrow width.
enum { kCheckCol, kNameCol, kPriorityCol, kHost1Col, kHost2Col, kProtocolCol };

constexpr char kRefreshingText[] = "Refresh...";
constexpr char kBlankAddress[] = "0.0.0.0";
constexpr char kClientText[] = "Client";
// The protocol number each protocol entry stands for (empty: the number is typed).
const char* const kProtocolNumbers[] = {"256", "6", "17", "257", "1", ""};
constexpr int kMaxPort = 65535;
// The start and end addresses of one host range must share the network part under this mask
// (SameHostNetwork).
constexpr char kHostMask[] = "255.255.255.0";
// The code a write that could not be started counts with.
constexpr int kNotStarted = -1;

CString TextOf(const CWnd& wnd) {
    CString strText;
    wnd.GetWindowText(strText);
    return strText;
}

// Controls without a window are skipped, so the enabling helpers can run while the dialog's
// controls do not exist.
void Enable(CWnd& wnd, bool bEnable) {
    if (wnd.GetSafeHwnd())
        wnd.EnableWindow(bEnable ? TRUE : FALSE);
}

// "Best Effort(BE)" -> "BE".
CString ShortPriority(const CString& strPriority) {
    // ')' is searched only after '(', and without both marks the text comes back whole; for
    // example "Voice(VO)" gives nOpen 5, nClose 8, so Mid(6, 2) is "VO".
    const int nOpen = strPriority.Find('(');
    const int nClose = strPriority.Find(')', nOpen + 1);
    if (nOpen < 0 || nClose < 0)
        return strPriority;
    return strPriority.Mid(nOpen + 1, nClose - nOpen - 1);
}

// Only the start address decides "Any"; otherwise the result is "a - b", joined with the same " -
// " that SplitRange cuts on.
CString AddressRange(const CString& strFirst, const CString& strLast) {
    if (strFirst == kBlankAddress)
        return "Any";
    CString strRange;
    strRange.Format("%s - %s", strFirst.GetString(), strLast.GetString());
    return strRange;
}

// Called once per host, so a rule reads, for example, "TCP / 80-90 / Any", which FillFormFromRow
// splits again at its first and last slash.
void AppendPorts(CString& strText, const CString& strFirst, const CString& strLast) {
    if (strFirst == "0") {
        strText += " / Any";
        return;
    }
    CString strNext;
    strNext.Format("%s / %s-%s", strText.GetString(), strFirst.GetString(), strLast.GetString());
    strText = strNext;
}

// "a-b" into two edits; "Any" (or anything else without a dash) empties both.
void SplitPorts(const CString& strPorts, CWnd& first, CWnd& last) {
    // Trim removes the spaces that surround the piece taken from between the slashes; for example
    // " 80-90 " fills "80" and "90".
    const CString strTrimmed = CString(strPorts).Trim();
    const int nDash = strTrimmed.Find('-');
    if (strTrimmed == "Any" || nDash < 0) {
        first.SetWindowText("");
        last.SetWindowText("");
        return;
    }
    first.SetWindowText(strTrimmed.Left(nDash));
    last.SetWindowText(strTrimmed.Mid(nDash + 1));
}

// "a - b" into two address controls; "Any" clears both.
void SplitRange(const CString& strRange, CNotifyIPAddressCtrl& first, CNotifyIPAddressCtrl& last) {
    const int nDash = strRange.Find(" - ");
    if (strRange == "Any" || nDash < 0) {
        first.ClearAddress();
        last.ClearAddress();
        return;
    }
    first.SetWindowText(strRange.Left(nDash));
    last.SetWindowText(strRange.Mid(nDash + 3));
}

void FailCheck(LPCTSTR pszText, CWnd& focus) {
    AfxMessageBox(pszText, MB_OK);
    focus.SetFocus();
}

// Empty text passes here; callers test for emptiness themselves.
bool HasOnlyDigits(const CString& strText) {
    for (int i = 0; i < strText.GetLength(); ++i) {
        if (strText[i] < '0' || strText[i] > '9')
            return false;
    }
    return true;
}

bool SameHostNetwork(const CString& strFirst, const CString& strLast) {
    return GetNetworkAddress(strFirst, kHostMask) == GetNetworkAddress(strLast, kHostMask);
}

} // namespace

BEGIN_MESSAGE_MAP(CQosDlg, CScrollDlg)
ON_BN_CLICKED(CQosDlg::kAddId, OnAdd)
ON_BN_CLICKED(CQosDlg::kDelId, OnDel)
ON_BN_CLICKED(CQosDlg::kApplyId, OnSave)
ON_BN_CLICKED(CQosDlg::kClearId, OnClear)
ON_NOTIFY(NM_CLICK, CQosDlg::kRuleListId, OnRuleListClick)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CQosDlg::CQosDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CQosDlg::~CQosDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CQosDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kQosStatusId, m_cbQosStatus);
    DDX_Control(pDX, kHttpId, m_chkHttp);
    DDX_Control(pDX, kAutomaticId, m_chkAutomatic);
    DDX_Control(pDX, kNameId, m_edName);
    DDX_Control(pDX, kPriorityId, m_cbPriority);
    DDX_Control(pDX, kProtocolId, m_cbProtocol);
    DDX_Control(pDX, kProtocolNumberId, m_edProtocolNumber);
    DDX_Control(pDX, kHost1FirstIpId, m_ipHost1First);
    DDX_Control(pDX, kHost1LastIpId, m_ipHost1Last);
    DDX_Control(pDX, kHost1FirstPortId, m_edHost1FirstPort);
    DDX_Control(pDX, kHost1LastPortId, m_edHost1LastPort);
    DDX_Control(pDX, kHost2FirstIpId, m_ipHost2First);
    DDX_Control(pDX, kHost2LastIpId, m_ipHost2Last);
    DDX_Control(pDX, kHost2FirstPortId, m_edHost2FirstPort);
    DDX_Control(pDX, kHost2LastPortId, m_edHost2LastPort);
    DDX_Control(pDX, kClearId, m_btnClear);
    DDX_Control(pDX, kRuleListId, m_lstRules);
    DDX_Control(pDX, kTableListId, m_lstTable);
    DDX_Control(pDX, kDelId, m_btnDel);
    DDX_Control(pDX, kAddId, m_btnAdd);
    DDX_Control(pDX, kApplyId, m_btnApply);
    DDX_Control(pDX, kRuleStateId, m_cbRuleState);
    // These range edits are bound by literal IDs; the page uses them only as tied controls of the
    // rule group.
    DDX_Control(pDX, 1068, m_edHost1IpRange);
    DDX_Control(pDX, 1070, m_edHost1PortRange);
    DDX_Control(pDX, 1072, m_edHost2IpRange);
    DDX_Control(pDX, 1074, m_edHost2PortRange);
    DDX_Control(pDX, kDeleteIndexId, m_edDeleteIndex);
}

BOOL CQosDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    // m_bReady true lets the first Refresh run; m_bRuleClicked false keeps Del and Apply off any
    // rule until one is clicked.
    m_bReady = true;
    m_bApplying = false;
    m_bRuleClicked = false;
    try {
        // A failure while building the bindings is reported and swallowed, so the dialog still
        // opens.
        IniSnmpRequest();
    } catch (CVRException* e) {
        // What the framework does with a failure nobody handles.
        e->ReportError();
        e->Delete();
    }
    // The bindings hold the primary slots; the page reacts to a new selection here.
    m_cbQosStatus.SetCallback(&CQosDlg::OnQosStateSelected, this, FALSE);
    m_cbProtocol.SetCallback(&CQosDlg::OnProtocolSelected, this, FALSE);
    // The name takes up to 32 characters, each port up to 5 digits (validation checks 1 to 65535),
    // and the protocol number up to 3.
    m_edName.LimitText(32);
    for (CRangeEdit* pPort :
         {&m_edHost1FirstPort, &m_edHost1LastPort, &m_edHost2FirstPort, &m_edHost2LastPort}) {
        pPort->LimitText(5);
        pPort->m_bPositiveOnly = 1;
    }
    m_edProtocolNumber.LimitText(3);
    m_lstRules.SetExtendedStyle(LVS_EX_ONECLICKACTIVATE | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_lstRules.SetBkColor(kListBackColour);
    int nColumn = 0;
    for (const Column& column : kRuleColumns)
        m_lstRules.InsertColumn(nColumn++, column.pszTitle, LVCFMT_LEFT, column.nWidth);
    // The scroll area takes the page view's width and this dialog's own client height.
    if (g_pPageView) {
        CRect rcClient;
        GetClientRect(&rcClient);
        SetScrollSize(g_pPageView->m_rcPage.Width(), rcClient.Height());
    }
    return TRUE;
}

void CQosDlg::IniSnmpRequest() {
    m_pStatusGroup = m_bindings.Create(this, kStatusGroup);
    m_pStatusGroup->AssociateCtrl(0, &m_cbQosStatus);

    m_pClassifierGroup = m_bindings.Create(this, kClassifierGroup);
    m_pClassifierGroup->m_session.m_varList.SetAccess(0, SNMP_ACCESS_READWRITE);
    m_pClassifierGroup->m_session.m_varList.SetAccess(1, SNMP_ACCESS_READWRITE);
    m_pClassifierGroup->AssociateCtrl(0, &m_chkHttp);
    m_pClassifierGroup->AssociateCtrl(1, &m_chkAutomatic);

    // This group goes into m_deleteBindings instead of m_bindings, so IsBusy ignores it and
    // OnDestroy deletes it separately.
    m_pDeleteGroup = m_deleteBindings.Create(this, kDeleteGroup);
    m_pDeleteGroup->AssociateCtrl(0, &m_edDeleteIndex);

    m_pRuleGroup = m_bindings.Create(this, kRuleGroup);
    // The rule walk fills the hidden m_lstTable with one row per slot; the ties below map items of
    // the selected row to form controls.
    m_pRuleGroup->AttachListCtrl(&m_lstTable, true);
    struct Tie {
        int nItem;
        CWnd* pCtrl;
    };
    const Tie ties[] = {
        {kStateItem, &m_cbRuleState},
        {kNameItem, &m_edName},
        {kPriorityItem, &m_cbPriority},
        {kProtocolItem, &m_edProtocolNumber},
        {kProtocolTypeItem, &m_cbProtocol},
        {kHost1FirstIpItem, &m_ipHost1First},
        {kHost1LastIpItem, &m_ipHost1Last},
        {kHost1IpRangeItem, &m_edHost1IpRange},
        {kHost1FirstPortItem, &m_edHost1FirstPort},
        {kHost1LastPortItem, &m_edHost1LastPort},
        {kHost1PortRangeItem, &m_edHost1PortRange},
        {kHost2FirstIpItem, &m_ipHost2First},
        {kHost2LastIpItem, &m_ipHost2Last},
        {kHost2IpRangeItem, &m_edHost2IpRange},
        {kHost2FirstPortItem, &m_edHost2FirstPort},
        {kHost2LastPortItem, &m_edHost2LastPort},
        {kHost2PortRangeItem, &m_edHost2PortRange},
    };
    for (const Tie& tie : ties)
        m_pRuleGroup->AssociateCtrl(tie.nItem, tie.pCtrl);
}

BOOL CQosDlg::IsBusy() const {
    // The delete group is kept apart: a delete does not hold the window open.
    return m_bindings.IsAnyBusy();
}

// The combo text is compared, so the entry must read exactly "Enable".
bool CQosDlg::IsQosEnabled() const {
    return TextOf(m_cbQosStatus) == "Enable";
}

// ---- refresh -----------------------------------------------------------------------------------

void CQosDlg::Refresh() {
    // Nothing happens while an earlier refresh is still out (m_bReady false) or when the rule
    // group was never created.
    if (!m_bReady || !m_pRuleGroup)
        return;
    // Radio 1's AP mode into the Wireless page's combo, which the client rule reads.
    g_dlgWireless.RefreshApMode();
    try {
        // The lists are emptied and the buttons disabled before the reads start; OnRulesDone
        // refills the lists and turns the buttons on again.
        m_lstRules.DeleteAllItems();
        m_lstTable.DeleteAllItems();
        EnableRuleButtons(FALSE);
        m_bReady = false;
        SendStatusText(WM_COPYDATA, kRefreshingText);
        m_pStatusGroup->Refresh();
        m_pClassifierGroup->Refresh();
        m_pRuleGroup->Refresh();
    } catch (CVRException* e) {
        e->Delete();
        m_bReady = true;
    }
    // Applied straight away so a client shows Disable while the reads are out; OnStatusDone
    // applies it once more after the device's value arrives.
    ApplyClientMode();
}

void CQosDlg::ApplyClientMode() {
    // An empty AP-mode text never contains "Client", so the combo is then treated as not a client.
    const bool bClient = FirstRadioApModeText().Find(kClientText) >= 0;
    // As a client, QoS is forced to Disable and its combo locked; in any other mode the combo is
    // enabled and keeps its value.
    if (bClient)
        m_cbQosStatus.SetCurSel(m_cbQosStatus.FindStringExact(-1, "Disable"));
    Enable(m_cbQosStatus, !bClient);
    EnableByQosState();
}

void CQosDlg::OnStatusDone(CSnmpBinding*, const SnmpResult*, void* pPage) {
    // The device's state has just replaced what the refresh forced for a client.
    static_cast<CQosDlg*>(pPage)->ApplyClientMode();
}

void CQosDlg::OnRulesDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CQosDlg*>(pPage);
    self->BuildRuleList();
    // Selecting the first free slot reads its values into the tied controls, so the next Add
    // starts from a free row.
    const int nFree = self->FirstFreeTableRow();
    if (nFree >= 0)
        self->m_lstTable.SelectItem(nFree);
    // The table counts as full when every slot has a name; for example 8 slots with 8 named leaves
    // Add disabled.
    self->m_bTableFull = self->m_lstRules.GetItemCount() == self->m_lstTable.GetItemCount();
    self->m_bApplying = false;
    Enable(self->m_btnApply, true);
    Enable(self->m_btnDel, true);
    self->ResetRuleForm();
    self->m_bReady = true;
    // The status line gets what m_heldStatus.Take returns for this walk's message; FinishWrites
    // holds a write failure there before it walks.
    SendStatusText(WM_COPYDATA, self->m_heldStatus.Take(pResult->strMessage));
}

void CQosDlg::BuildRuleList() {
    m_lstRules.DeleteAllItems();
    for (int i = 0; i < m_lstTable.GetItemCount(); ++i) {
        auto cell = [&](int nItem) { return m_lstTable.GetItemText(i, nItem); };
        // Free slots are skipped, so visible row n is not in general hidden row n; SetItemData
        // below keeps the mapping.
        if (cell(kNameItem).IsEmpty())
            continue;
        const int nRow = m_lstRules.InsertItem(m_lstRules.GetItemCount(), "");
        // The box is checked when the slot's state text is "Enable".
        m_lstRules.SetCheckbox(nRow, kCheckCol, cell(kStateItem) == "Enable" ? 1 : 0);
        m_lstRules.SetItemText(nRow, kNameCol, cell(kNameItem));
        m_lstRules.SetItemText(nRow, kPriorityCol, ShortPriority(cell(kPriorityItem)));
        m_lstRules.SetItemText(nRow, kHost1Col,
                               AddressRange(cell(kHost1FirstIpItem), cell(kHost1LastIpItem)));
        m_lstRules.SetItemText(nRow, kHost2Col,
                               AddressRange(cell(kHost2FirstIpItem), cell(kHost2LastIpItem)));
        CString strProtocol = cell(kProtocolTypeItem);
        AppendPorts(strProtocol, cell(kHost1FirstPortItem), cell(kHost1LastPortItem));
        AppendPorts(strProtocol, cell(kHost2FirstPortItem), cell(kHost2LastPortItem));
        m_lstRules.SetItemText(nRow, kProtocolCol, strProtocol);
        m_lstRules.SetItemData(nRow, static_cast<DWORD_PTR>(i));
    }
    // The rows are new: a rule clicked before this is no longer what Del would delete.
    m_bRuleClicked = false;
}

// Maps a visible row to its hidden row through the item data, or returns -1 for a row out of range
// or a stored row past the hidden table's end.
int CQosDlg::TableRowOf(int nRow) const {
    if (nRow < 0 || nRow >= m_lstRules.GetItemCount())
        return -1;
    const int nTableRow = static_cast<int>(m_lstRules.GetItemData(nRow));
    return nTableRow < m_lstTable.GetItemCount() ? nTableRow : -1;
}

// ---- the form ---------------------------------------------------------------------------------

void CQosDlg::EnableByQosState() {
    const bool bOn = IsQosEnabled();
    // These controls follow the QoS state alone; the number and port edits also depend on the
    // protocol, and Add also depends on a free slot and no Apply in progress.
    CWnd* const form[] = {&m_chkHttp,     &m_chkAutomatic, &m_edName,      &m_cbPriority,
                          &m_cbProtocol,  &m_ipHost1First, &m_ipHost1Last, &m_ipHost2First,
                          &m_ipHost2Last, &m_btnClear,     &m_lstRules,    &m_btnDel};
    for (CWnd* pCtrl : form)
        Enable(*pCtrl, bOn);
    if (bOn) {
        // With QoS on, OnProtocolChange decides which of the number and port edits are open.
        OnProtocolChange();
        Enable(m_btnAdd, !m_bTableFull && !m_bApplying);
        return;
    }
    for (CWnd* pCtrl :
         {static_cast<CWnd*>(&m_edProtocolNumber), static_cast<CWnd*>(&m_edHost1FirstPort),
          static_cast<CWnd*>(&m_edHost1LastPort), static_cast<CWnd*>(&m_edHost2FirstPort),
          static_cast<CWnd*>(&m_edHost2LastPort), static_cast<CWnd*>(&m_btnAdd)})
        Enable(*pCtrl, false);
}

void CQosDlg::OnProtocolChange() {
    const int nProtocol = m_cbProtocol.GetCurSel();
    bool bNumber = false;
    bool bPorts = false;
    // TCP, UDP and Both open the port edits, Other opens the number for typing, and the rest,
    // including no selection, open neither.
    switch (nProtocol) {
    case kTcp:
    case kUdp:
    case kBoth:
        bPorts = true;
        break;
    case kOther:
        bNumber = true;
        break;
    default:
        break;
    }
    // For every protocol below Other, the number edit is overwritten with that entry of
    // kProtocolNumbers; with Other, the typed number stays.
    if (nProtocol >= kAny && nProtocol < kOther)
        m_edProtocolNumber.SetWindowText(kProtocolNumbers[nProtocol]);
    Enable(m_edProtocolNumber, bNumber);
    for (CRangeEdit* pPort :
         {&m_edHost1FirstPort, &m_edHost1LastPort, &m_edHost2FirstPort, &m_edHost2LastPort})
        Enable(*pPort, bPorts);
}

void CQosDlg::ResetRuleForm() {
    // Only the visible form is blanked; the rule-state combo and the hidden range edits keep what
    // the selected slot loaded.
    m_edName.SetWindowText("");
    m_cbPriority.SetCurSel(0);
    m_cbProtocol.SetCurSel(kAny);
    m_edProtocolNumber.SetWindowText(kProtocolNumbers[kAny]);
    for (CNotifyIPAddressCtrl* pIp :
         {&m_ipHost1First, &m_ipHost1Last, &m_ipHost2First, &m_ipHost2Last})
        pIp->ClearAddress();
    for (CRangeEdit* pPort :
         {&m_edHost1FirstPort, &m_edHost1LastPort, &m_edHost2FirstPort, &m_edHost2LastPort})
        pPort->SetWindowText("");
    EnableByQosState();
}

void CQosDlg::NormalizeRuleForm() {
    for (CNotifyIPAddressCtrl* pIp :
         {&m_ipHost1First, &m_ipHost1Last, &m_ipHost2First, &m_ipHost2Last}) {
        if (IpCtrlToUInt(pIp) == 0)
            pIp->ClearAddress();
    }
    for (CRangeEdit* pPort :
         {&m_edHost1FirstPort, &m_edHost1LastPort, &m_edHost2FirstPort, &m_edHost2LastPort}) {
        if (ParseNumberText(TextOf(*pPort), 0) == 0)
            pPort->SetWindowText("");
    }
}

void CQosDlg::OnClear() {
    // When a free slot exists, selecting it moves the hidden selection off a clicked rule, so
    // Apply no longer writes that rule's row.
    const int nFree = FirstFreeTableRow();
    if (nFree >= 0)
        m_lstTable.SelectItem(nFree);
    ResetRuleForm();
}

void CQosDlg::FillFormFromRow(int nRow) {
    m_edName.SetWindowText(m_lstRules.GetItemText(nRow, kNameCol));
    const CString strPriority = m_lstRules.GetItemText(nRow, kPriorityCol);
    // The short priority text chooses the entry: BK 0, BE 1, VI 2, anything else 3.
    int nPriority = 3;
    if (strPriority == "BK")
        nPriority = 0;
    else if (strPriority == "BE")
        nPriority = 1;
    else if (strPriority == "VI")
        nPriority = 2;
    m_cbPriority.SetCurSel(nPriority);

    const CString strProtocolText = m_lstRules.GetItemText(nRow, kProtocolCol);
    const int nFirstSlash = strProtocolText.Find('/');
    const int nLastSlash = strProtocolText.ReverseFind('/');
    // The protocol name is the text before the first slash, trimmed; a name missing from
    // kProtocols selects kOther.
    CString strProtocol = nFirstSlash < 0 ? strProtocolText : strProtocolText.Left(nFirstSlash);
    strProtocol.Trim();
    // These names must follow the protocol combo's entries from kAny up to kOther.
    static const char* const kProtocols[] = {"Any", "TCP", "UDP", "Both", "ICMP"};
    int nProtocol = kOther;
    for (int i = kAny; i < kOther; ++i) {
        if (strProtocol == kProtocols[i])
            nProtocol = i;
    }
    m_cbProtocol.SetCurSel(nProtocol);
    // The port pieces are split only when there are two slashes, as BuildRuleList always writes;
    // otherwise the port edits keep their text.
    if (nFirstSlash >= 0 && nLastSlash > nFirstSlash) {
        SplitPorts(strProtocolText.Mid(nFirstSlash + 1, nLastSlash - nFirstSlash - 1),
                   m_edHost1FirstPort, m_edHost1LastPort);
        SplitPorts(strProtocolText.Mid(nLastSlash + 1), m_edHost2FirstPort, m_edHost2LastPort);
    }
    SplitRange(m_lstRules.GetItemText(nRow, kHost1Col), m_ipHost1First, m_ipHost1Last);
    SplitRange(m_lstRules.GetItemText(nRow, kHost2Col), m_ipHost2First, m_ipHost2Last);
}

void CQosDlg::OnRuleListClick(NMHDR*, LRESULT* pResult) {
    if (pResult)
        *pResult = 0;
    const int nRow = m_lstRules.GetNextItem(-1, LVNI_SELECTED);
    const int nTableRow = TableRowOf(nRow);
    // A click on empty space, or on a row without a valid mapping, changes nothing and leaves
    // m_bRuleClicked as it was.
    if (nTableRow < 0)
        return;
    FillFormFromRow(nRow);
    // The selection then reads the slot into every tied control and puts the rule's Index into the
    // delete edit; NormalizeRuleForm runs last, so the zeros loaded here show as blanks.
    SelectTableRow(nTableRow);
    m_bRuleClicked = true;
    OnProtocolChange();
    NormalizeRuleForm();
}

void CQosDlg::SelectTableRow(int nTableRow) {
    m_lstTable.SelectItem(nTableRow);
    m_edDeleteIndex.SetWindowText(m_lstTable.GetItemText(nTableRow, kIndexItem));
}

int CQosDlg::ClickedRuleRow() const {
    if (!m_bRuleClicked)
        return -1;
    // The current visible selection is read again each time, not a row stored at the click.
    return TableRowOf(m_lstRules.GetNextItem(-1, LVNI_SELECTED));
}

BOOL CQosDlg::ValidateRuleForm() {
    const CString strNumber = TextOf(m_edProtocolNumber);
    // The number must be a positive run of digits for every protocol, since OnProtocolChange fills
    // it for the fixed ones; an Other left empty fails here.
    if (strNumber.IsEmpty() || !HasOnlyDigits(strNumber) || ParseNumberText(strNumber, 0) <= 0) {
        FailCheck("Invalid Port.", m_edProtocolNumber);
        return FALSE;
    }
    const CString strName = TextOf(m_edName);
    if (strName.IsEmpty()) {
        FailCheck("The Name field can not be blank.", m_edName);
        return FALSE;
    }
    // Only a leading space is refused; inner and trailing spaces pass.
    if (strName[0] == ' ') {
        FailCheck("The first character can not be blank.", m_edName);
        return FALSE;
    }
    struct Host {
        CNotifyIPAddressCtrl& first;
        CNotifyIPAddressCtrl& last;
        CRangeEdit& firstPort;
        CRangeEdit& lastPort;
        bool bFirstRequired;
    };
    const Host hosts[] = {
        {m_ipHost1First, m_ipHost1Last, m_edHost1FirstPort, m_edHost1LastPort, true},
        {m_ipHost2First, m_ipHost2Last, m_edHost2FirstPort, m_edHost2LastPort, false},
    };
    for (const Host& host : hosts) {
        const bool bFirstBlank = host.first.IsBlank() != FALSE;
        // Host 1 needs a valid start address; host 2's start is checked only when it is not blank.
        if ((host.bFirstRequired || !bFirstBlank) && !IsValidIpAddress(&host.first)) {
            FailCheck("Invalid IP address.", host.first);
            return FALSE;
        }
        if (!host.last.IsBlank()) {
            if (!IsValidIpAddress(&host.last)) {
                FailCheck("Invalid IP address.", host.last);
                return FALSE;
            }
            if (!bFirstBlank && (IpCtrlToUInt(&host.last) < IpCtrlToUInt(&host.first) ||
                                 !SameHostNetwork(TextOf(host.first), TextOf(host.last)))) {
                FailCheck("Invalid IP range.", host.last);
                return FALSE;
            }
        }
        for (CRangeEdit* pPort : {&host.firstPort, &host.lastPort}) {
            const CString strPort = TextOf(*pPort);
            // Disabled port edits, for a protocol without ports, and empty ones skip the range
            // check.
            if (!pPort->IsWindowEnabled() || strPort.IsEmpty())
                continue;
            const int nPort = ParseNumberText(strPort, 0);
            if (nPort < 1 || nPort > kMaxPort) {
                FailCheck("Invalid Port.", *pPort);
                return FALSE;
            }
        }
        const CString strFirstPort = TextOf(host.firstPort);
        const CString strLastPort = TextOf(host.lastPort);
        // Order is checked only when both ports are typed and enabled; for example a start of 90
        // with an end of 80 fails.
        if (host.lastPort.IsWindowEnabled() && !strFirstPort.IsEmpty() && !strLastPort.IsEmpty() &&
            ParseNumberText(strLastPort, 0) < ParseNumberText(strFirstPort, 0)) {
            FailCheck("Invalid Port range", host.lastPort);
            return FALSE;
        }
    }

    // Completion: a missing end of a range is its start.
    for (const Host& host : hosts) {
        if (host.last.IsBlank() && !host.first.IsBlank())
            host.last.SetWindowText(TextOf(host.first));
        if (TextOf(host.lastPort).IsEmpty())
            host.lastPort.SetWindowText(TextOf(host.firstPort));
    }

    // What the next rule write leaves out (OnRulesSetDone takes it back).
    CSnmpVarList& list = m_pRuleGroup->m_session.m_varList;
    // With no host-2 start, its start and range items are left out of the write, and its end as
    // well when that is blank too.
    if (m_ipHost2First.IsBlank()) {
        list.SetAccess(kHost2FirstIpItem, SNMP_ACCESS_INVALID);
        list.SetAccess(kHost2IpRangeItem, SNMP_ACCESS_INVALID);
        if (m_ipHost2Last.IsBlank())
            list.SetAccess(kHost2LastIpItem, SNMP_ACCESS_INVALID);
    }
    const int nProtocol = m_cbProtocol.GetCurSel();
    // Protocols without ports leave all six port items out, and validation ends here.
    if (nProtocol == kAny || nProtocol == kIcmp || nProtocol == kOther) {
        for (int nItem : {kHost1FirstPortItem, kHost1LastPortItem, kHost1PortRangeItem,
                          kHost2FirstPortItem, kHost2LastPortItem, kHost2PortRangeItem})
            list.SetAccess(nItem, SNMP_ACCESS_INVALID);
        return TRUE;
    }
    struct PortItems {
        CRangeEdit& firstPort;
        CRangeEdit& lastPort;
        int nFirst;
        int nLast;
        int nRange;
    };
    const PortItems ports[] = {
        {m_edHost1FirstPort, m_edHost1LastPort, kHost1FirstPortItem, kHost1LastPortItem,
         kHost1PortRangeItem},
        {m_edHost2FirstPort, m_edHost2LastPort, kHost2FirstPortItem, kHost2LastPortItem,
         kHost2PortRangeItem},
    };
    // For a host with no start port, its start and range items are left out, and its end as well
    // when that is empty too.
    for (const PortItems& port : ports) {
        if (!TextOf(port.firstPort).IsEmpty())
            continue;
        list.SetAccess(port.nFirst, SNMP_ACCESS_INVALID);
        list.SetAccess(port.nRange, SNMP_ACCESS_INVALID);
        if (TextOf(port.lastPort).IsEmpty())
            list.SetAccess(port.nLast, SNMP_ACCESS_INVALID);
    }
    return TRUE;
}

void CQosDlg::EnableRuleButtons(BOOL bEnable) {
    for (CButton* pButton : {&m_btnAdd, &m_btnClear, &m_btnApply, &m_btnDel})
        Enable(*pButton, bEnable != FALSE);
}

// ---- writes ------------------------------------------------------------------------------------

int CQosDlg::FirstFreeTableRow() const {
    // Returns the first slot in table order whose name is empty, or -1 when every slot is named.
    for (int i = 0; i < m_lstTable.GetItemCount(); ++i) {
        if (m_lstTable.GetItemText(i, kNameItem).IsEmpty())
            return i;
    }
    return -1;
}

CQosDlg::RuleForm CQosDlg::ReadRuleForm() const {
    // A copy of the visible form, taken before a change of the hidden selection overwrites it.
    RuleForm form;
    form.strName = TextOf(m_edName);
    form.nPriority = m_cbPriority.GetCurSel();
    form.nProtocol = m_cbProtocol.GetCurSel();
    form.strNumber = TextOf(m_edProtocolNumber);
    const CNotifyIPAddressCtrl* const ips[] = {&m_ipHost1First, &m_ipHost1Last, &m_ipHost2First,
                                               &m_ipHost2Last};
    const CRangeEdit* const ports[] = {&m_edHost1FirstPort, &m_edHost1LastPort, &m_edHost2FirstPort,
                                       &m_edHost2LastPort};
    // Index 0 to 3 is host 1's start and end, then host 2's, in both arrays.
    for (int i = 0; i < 4; ++i) {
        // A blank address stays blank: the checks tell it from 0.0.0.0.
        form.strIps[i] = ips[i]->IsBlank() ? CString() : TextOf(*ips[i]);
        form.strPorts[i] = TextOf(*ports[i]);
    }
    return form;
}

void CQosDlg::WriteRuleForm(const RuleForm& form) {
    m_edName.SetWindowText(form.strName);
    m_cbPriority.SetCurSel(form.nPriority);
    m_cbProtocol.SetCurSel(form.nProtocol);
    m_edProtocolNumber.SetWindowText(form.strNumber);
    CNotifyIPAddressCtrl* const ips[] = {&m_ipHost1First, &m_ipHost1Last, &m_ipHost2First,
                                         &m_ipHost2Last};
    CRangeEdit* const ports[] = {&m_edHost1FirstPort, &m_edHost1LastPort, &m_edHost2FirstPort,
                                 &m_edHost2LastPort};
    for (int i = 0; i < 4; ++i) {
        // An empty entry clears the address control instead of writing empty text into it.
        if (form.strIps[i].IsEmpty())
            ips[i]->ClearAddress();
        else
            ips[i]->SetWindowText(form.strIps[i]);
        ports[i]->SetWindowText(form.strPorts[i]);
    }
}

void CQosDlg::OnAdd() {
    if (!m_pRuleGroup)
        return;
    // Add always writes the first free slot, also after a rule was clicked (whose row only Apply
    // writes). Choosing that row reads it into the tied controls: the hidden ones take the free
    // slot's values, the form keeps what the person typed.
    const int nFree = FirstFreeTableRow();
    if (nFree < 0)
        return;
    // The copy and restore run only when the free slot is not already selected, because the
    // selection overwrites the visible fields as well.
    if (m_lstTable.GetNextItem(-1, LVNI_SELECTED) != nFree) {
        const RuleForm form = ReadRuleForm();
        m_lstTable.SelectItem(nFree);
        WriteRuleForm(form);
    }
    // A refused form leaves the free slot selected and nothing written.
    if (!ValidateRuleForm())
        return;
    if (CSystemInfoDlg* pWait = SaveWaitPage())
        pWait->ShowSaveWait(0);
    m_writes.Open();
    m_bStatusOnly = false;
    // Status and classifiers go out with every Add, so the page's current QoS state is written
    // along with the rule.
    StartWrite(*m_pStatusGroup);
    StartWrite(*m_pClassifierGroup);
    // A new rule is sent enabled: the slot's hidden state combo is set before the rule write
    // starts.
    m_cbRuleState.SetCurSel(m_cbRuleState.FindStringExact(-1, "Enable"));
    EnableRuleButtons(FALSE);
    // Into the selected hidden row: the first free slot. The table is walked again when every
    // write has come back.
    StartWrite(*m_pRuleGroup);
    // Close returns true here only when every write has already come back, for example when all
    // three failed to start; otherwise the last completion calls FinishWrites.
    if (m_writes.Close())
        FinishWrites();
}

void CQosDlg::StartWrite(CSnmpBinding& group) {
    // Add comes before Save, so a completion reported from inside Save is already counted; a throw
    // counts as this write's completion with kNotStarted.
    m_writes.Add();
    try {
        group.Save(false, true);
    } catch (CVRException* e) {
        m_writes.Done(kNotStarted, e->GetMessageText());
        e->Delete();
    }
}

void CQosDlg::WriteDone(const SnmpResult* pResult) {
    // Every write completion arrives here; only the call that brings the batch to zero finishes
    // it.
    if (m_writes.Done(pResult->nCode, pResult->strMessage))
        FinishWrites();
}

void CQosDlg::FinishWrites() {
    CSystemInfoDlg* pWait = SaveWaitPage();
    if (m_writes.HasFailed()) {
        const CString strFailure = m_writes.Failure();
        SendStatusText(WM_COPYDATA, strFailure);
        if (pWait)
            pWait->FinishSave(0);
        // When DeviceAnswered is false for the stored code, the buttons and form are turned on
        // again and nothing is read back.
        if (!DeviceAnswered(m_writes.FailureCode())) {
            EnableRuleButtons(TRUE);
            EnableByQosState();
            return;
        }
        // The page reads what the device holds; the failure stays on the status line.
        m_heldStatus.Hold(strFailure);
        // Status and classifiers are read quietly, and the rule walk's OnRulesDone passes its
        // message through m_heldStatus.
        RefreshQuietly(m_pStatusGroup);
        RefreshQuietly(m_pClassifierGroup);
        EnableByQosState();
        // The states can be applied again.
        Enable(m_btnApply, true);
        WalkRules();
        return;
    }
    // An Apply with QoS off ends here with "OK." and no rule walk.
    if (m_bStatusOnly) {
        if (pWait)
            pWait->FinishSave(0);
        SendStatusText(WM_COPYDATA, "OK.");
        return;
    }
    // After a successful Add or Apply the rules are walked again, so both lists show what the
    // device now reports.
    SendStatusText(WM_COPYDATA, kRefreshingText);
    if (pWait)
        pWait->FinishSave(0);
    WalkRules();
}

void CQosDlg::OnStatusSetDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    static_cast<CQosDlg*>(pPage)->WriteDone(pResult);
}

void CQosDlg::OnClassifierSetDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    static_cast<CQosDlg*>(pPage)->WriteDone(pResult);
}

void CQosDlg::OnRulesSetDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CQosDlg*>(pPage);
    CSnmpVarList& list = self->m_pRuleGroup->m_session.m_varList;
    // Every item from kHost1FirstPortItem through kHost2PortRangeItem is switched back to
    // read-write before the completion counts, so the next rule write starts with them included.
    for (int nItem = kHost1FirstPortItem; nItem <= kHost2PortRangeItem; ++nItem)
        list.SetAccess(nItem, SNMP_ACCESS_READWRITE);
    self->WriteDone(pResult);
}

void CQosDlg::OnDel() {
    // A rule must have been clicked since the last rebuild; the delete goes out alone, outside
    // m_writes and without the wait page.
    const int nTableRow = ClickedRuleRow();
    if (!m_pDeleteGroup || nTableRow < 0)
        return;
    // The clicked rule's own Index, whichever row the rule group writes meanwhile.
    m_edDeleteIndex.SetWindowText(m_lstTable.GetItemText(nTableRow, kIndexItem));
    try {
        m_pDeleteGroup->Save(true, true);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

void CQosDlg::OnDeleteDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CQosDlg*>(pPage);
    // A failed delete only shows its message; a successful one walks the rules, so the lists are
    // rebuilt.
    if (pResult->nCode != 0) {
        SendStatusText(WM_COPYDATA, pResult->strMessage);
        return;
    }
    self->WalkRules();
}

void CQosDlg::OnSave() {
    if (!m_pRuleGroup)
        return;
    const bool bWasApplying = m_bApplying;
    // m_bApplying is raised only while the writes are being started, which keeps Add disabled if
    // EnableByQosState runs meanwhile, and it is restored on every return.
    m_bApplying = true;
    CSystemInfoDlg* pWait = SaveWaitPage();
    // With QoS off only the status object is written; classifiers, rules and rule states are left
    // alone.
    if (!IsQosEnabled()) {
        if (pWait)
            pWait->ShowSaveWait(0);
        SendStatusText(WM_COPYDATA, "Set settings...");
        // The status write's completion ends the wait with its result.
        m_writes.Open();
        m_bStatusOnly = true;
        StartWrite(*m_pStatusGroup);
        if (m_writes.Close())
            FinishWrites();
        m_bApplying = bWasApplying;
        return;
    }
    // The edited rule is written when its row is the one the rule group writes.
    const int nClicked = ClickedRuleRow();
    // The clicked rule is written only while its row is still the hidden selection and still
    // named; after Clear or Add selected a free slot, Apply writes only the status, the
    // classifiers and the states.
    const bool bWriteRule = nClicked >= 0 &&
                            m_lstTable.GetNextItem(-1, LVNI_SELECTED) == nClicked &&
                            !m_lstTable.GetItemText(nClicked, kNameItem).IsEmpty();
    if (bWriteRule && !ValidateRuleForm()) {
        // Refused: nothing runs, so Add is not held back.
        m_bApplying = bWasApplying;
        return;
    }
    SendStatusText(WM_COPYDATA, "Set Settings...");
    if (pWait)
        pWait->ShowSaveWait(0);
    m_writes.Open();
    m_bStatusOnly = false;
    StartWrite(*m_pStatusGroup);
    StartWrite(*m_pClassifierGroup);
    if (bWriteRule)
        StartWrite(*m_pRuleGroup);

    // Every rule's state, at the rule's own Index.
    CSnmpSession session;
    session.m_nTimeout = kRuleStatusTimeout;
    // A one-off session, not a binding: each item's OID is the state column followed by the slot's
    // Index, taken from the hidden row.
    session.m_varList = CSnmpVarList(nullptr, MVT_SV, 0);
    // The buttons are disabled only when rules exist; FinishWrites or OnRulesDone turns them on
    // again.
    if (m_lstRules.GetItemCount() > 0)
        EnableRuleButtons(FALSE);
    for (int nRow = 0; nRow < m_lstRules.GetItemCount(); ++nRow) {
        const int nTableRow = TableRowOf(nRow);
        if (nTableRow < 0)
            continue;
        CString strOid;
        strOid.Format("%s%d", kRuleStatusOid,
                      ParseNumberText(m_lstTable.GetItemText(nTableRow, kIndexItem), 0));
        session.m_varList.AddItem(strOid, kRuleStatusName, SNMP_SYNTAX_INTEGER,
                                  SNMP_ACCESS_READWRITE, nullptr);
        session.m_varList.GetItem(session.m_varList.GetItemCount() - 1)->strValue =
            m_lstRules.GetCheckbox(nRow, kCheckCol) == 1 ? "1" : "0";
    }
    // The state session counts as one write in the batch even when it holds no items, and its
    // completion comes back through OnRuleStatusDone.
    m_writes.Add();
    try {
        SetAndWait(session, &CQosDlg::OnRuleStatusDone, this);
    } catch (CVRException* e) {
        m_writes.Done(kNotStarted, e->GetMessageText());
        e->Delete();
    }
    if (m_writes.Close())
        FinishWrites();
    m_bApplying = bWasApplying;
}

void CQosDlg::OnRuleStatusDone(const SnmpResult* pResult, CSnmpVarList*, void* pPage) {
    static_cast<CQosDlg*>(pPage)->WriteDone(pResult);
}

void CQosDlg::WalkRules() {
    try {
        // m_bReady stays false until OnRulesDone, which blocks Refresh; a throw restores it and
        // passes the exception text through m_heldStatus.
        m_bReady = false;
        m_pRuleGroup->Refresh();
    } catch (CVRException* e) {
        m_bReady = true;
        SendStatusText(WM_COPYDATA, m_heldStatus.Take(e->GetMessageText()));
        e->Delete();
    }
}

// ---- callbacks and tear-down --------------------------------------------------------------------

void CQosDlg::OnQosStateSelected(UINT, void* pPage) {
    // Combo callbacks registered in OnInitDialog, where pPage was given as this dialog.
    static_cast<CQosDlg*>(pPage)->EnableByQosState();
}

void CQosDlg::OnProtocolSelected(UINT, void* pPage) {
    static_cast<CQosDlg*>(pPage)->OnProtocolChange();
}

void CQosDlg::OnDestroy() {
    // The pointers are cleared before the bindings are deleted, so no code on this page reaches a
    // deleted group through them.
    m_pStatusGroup = nullptr;
    m_pClassifierGroup = nullptr;
    m_pRuleGroup = nullptr;
    m_pDeleteGroup = nullptr;
    m_bindings.DeleteAll();
    m_deleteBindings.DeleteAll();
    m_bReady = true;
    m_heldStatus.Clear();
    CScrollDlg::OnDestroy();
}
