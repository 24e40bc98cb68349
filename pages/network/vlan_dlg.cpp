/*
 * Manages the VLAN page: a VLAN enable checkbox, a mode text, an administrator-limit combo, an
 * AP-mode combo and four tab pages (VLAN list, port list, add/edit and PVIDs). IniSnmpRequest
 * builds eight binding groups and ties each one to these controls. Synchronous groups are read in
 * place, while the VLAN list, port-refresh and port-list groups finish in static callbacks that
 * get this page back as pPage. ShowCurrentTab disables the tab control while a tab reads, and the
 * callbacks enable it again. After a failed save, ShowDeviceAfterFailure holds the error in
 * m_heldStatus and rereads the tab, so the error can take the place of the read's own message.
 */
#include "pages/network/vlan_dlg.h"

#include "common/exception.h"
#include "common/status_text.h"
#include "common/validators.h"
#include "pages/admin/system_info_dlg.h"
#include "pages/network/page_requests.h"
#include "platform/msgbox.h"
#include "snmp/mib_value_maps.h"

namespace {

// ---- SNMP groups ------------------------------------------------------------------------------
// Columns: OID as stored, name, syntax, access, value map.

const SnmpVarItem kAdminLimitTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.10.1.1", "managerIpAddressStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &ManagerIpAddressStatusMap},
    {nullptr},
};
// Radio 1's AP mode, in this page's own map.
const SnmpVarItem kApModeTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1", "dot11ApMode", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11ApModeMap3},
    {nullptr},
};
// The enable status is writable but the mode is read-only; the mode only reaches code through
// m_stMode's text, which IsEditable compares with "Static".
const SnmpVarItem kStatusTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.6.1.1", "dot11VlanStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11VlanStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.6.1.2", "dot11VlanMode", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY,
     &Dot11VlanModeMap},
    {nullptr},
};
// The VLAN table: one row per slot (VID 0: a free slot), then the 18 ports' memberships.
const SnmpVarItem kVlanListTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.1", "dot11GroupVlanListIndex", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_NOTACCESS},
    {"1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.2", "dot11GroupVlanListVid", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.3", "dot11GroupVlanListName", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.4", "dot11GroupVlanListMgmt", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11GroupVlanListMap},
    {"1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.5", "dot11GroupVlanListLan", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11GroupVlanListMap},
    {"1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.6", "dot11GroupVlanListPrimary", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11GroupVlanListMap},
    {"1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.7", "dot11GroupVlanListMssid1", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11GroupVlanListMap},
    {"1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.8", "dot11GroupVlanListMssid2", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11GroupVlanListMap},
    {"1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.9", "dot11GroupVlanListMssid3", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11GroupVlanListMap},
    {"1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.10", "dot11GroupVlanListMssid4", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11GroupVlanListMap},
    {"1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.11", "dot11GroupVlanListMssid5", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11GroupVlanListMap},
    {"1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.12", "dot11GroupVlanListMssid6", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11GroupVlanListMap},
    {"1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.13", "dot11GroupVlanListMssid7", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11GroupVlanListMap},
    {"1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.14", "dot11GroupVlanListWds1", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11GroupVlanListMap},
    {"1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.15", "dot11GroupVlanListWds2", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11GroupVlanListMap},
    {"1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.16", "dot11GroupVlanListWds3", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11GroupVlanListMap},
    {"1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.17", "dot11GroupVlanListWds4", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11GroupVlanListMap},
    {"1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.18", "dot11GroupVlanListWds5", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11GroupVlanListMap},
    {"1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.19", "dot11GroupVlanListWds6", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11GroupVlanListMap},
    {"1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.20", "dot11GroupVlanListWds7", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11GroupVlanListMap},
    {"1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.21", "dot11GroupVlanListWds8", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11GroupVlanListMap},
    {nullptr},
};
// Writing 1 to this column, followed by a slot, frees the slot.
constexpr char kDeleteColumnOid[] = "1.3.6.1.4.1.171.10.37.44.3.6.1.3.1.22.";
// Name of the single variable in the one-shot delete session that DeleteVlan builds.
constexpr char kDeleteItemName[] = "DelVLan";

// ShowCurrentTab writes this object before the port list is read, and OnPortRefreshDone starts
// that read only after the write succeeds.
const SnmpVarItem kPortRefreshTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.6.3.1", "dot11PortListRefresh", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11PortListRefreshMap},
    {nullptr},
};
// Read-only rows, one per port; the port-list group puts them into m_dlgPortList.m_lstTable.
const SnmpVarItem kPortListTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.6.3.2.1.1", "dot11PortListIndex", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_NOTACCESS},
    {"1.3.6.1.4.1.171.10.37.44.3.6.3.2.1.2", "dot11PortListTagVid", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.6.3.2.1.3", "dot11PortListUntagVid", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.6.3.2.1.4", "dot11PortListName", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READONLY},
    {nullptr},
};
// While the auto-assign box is checked, SaveSettings writes this switch but not the PVID values.
const SnmpVarItem kPvidAutoTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.6.2.1", "dot11PvidAutoAssignStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11PvidAutoAssignStatusMap},
    {nullptr},
};
// The PVIDs in port order.
const SnmpVarItem kPvidValuesTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.6.2.2.1.2.1", "dot11PvidSettingMgmt", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.6.2.2.1.3.1", "dot11PvidSettingLan", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.6.2.2.1.4.1", "dot11PvidSettingPrimary", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.6.2.2.1.5.1", "dot11PvidSettingMssid1", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.6.2.2.1.6.1", "dot11PvidSettingMssid2", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.6.2.2.1.7.1", "dot11PvidSettingMssid3", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.6.2.2.1.8.1", "dot11PvidSettingMssid4", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.6.2.2.1.9.1", "dot11PvidSettingMssid5", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.6.2.2.1.10.1", "dot11PvidSettingMssid6", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.6.2.2.1.11.1", "dot11PvidSettingMssid7", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.6.2.2.1.12.1", "dot11PvidSettingWds1", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.6.2.2.1.13.1", "dot11PvidSettingWds2", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.6.2.2.1.14.1", "dot11PvidSettingWds3", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.6.2.2.1.15.1", "dot11PvidSettingWds4", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.6.2.2.1.16.1", "dot11PvidSettingWds5", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.6.2.2.1.17.1", "dot11PvidSettingWds6", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.6.2.2.1.18.1", "dot11PvidSettingWds7", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.6.2.2.1.19.1", "dot11PvidSettingWds8", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {nullptr},
};

// Shorthands for the binding modes used in the group specs below.
constexpr int kSync = CSnmpBinding::MODE_SYNC;
constexpr int kAsync = CSnmpBinding::MODE_ASYNC;
// Only the three list-related groups carry callbacks: the VLAN list one for reads and writes, port
// refresh for writes only and port list for reads only.
const SnmpGroupSpec kAdminLimitGroup = {kAdminLimitTable, SVT_SV, 0, kSync, 10000};
const SnmpGroupSpec kApModeGroup = {kApModeTable, MVT_SV, 0, kSync, 10000};
const SnmpGroupSpec kStatusGroup = {kStatusTable, SVT_SV, 0, kSync, 3000};
// Asynchronous, so ShowCurrentTab and SaveSettings return before the device answers; OnListGetDone
// and OnListSetDone continue the work.
const SnmpGroupSpec kVlanListGroup = {
    kVlanListTable, MVT_UMV, 1, kAsync, 12000, &CVlanDlg::OnListGetDone, &CVlanDlg::OnListSetDone};
// Its get callback is null because this group is only written; the write's completion drives the
// port-list read.
const SnmpGroupSpec kPortRefreshGroup = {
    kPortRefreshTable, SVT_SV, 0, kAsync, 2000, nullptr, &CVlanDlg::OnPortRefreshDone};
const SnmpGroupSpec kPortListGroup = {kPortListTable, MVT_UMV, 1,
                                      kAsync,         10000,   &CVlanDlg::OnPortListDone};
const SnmpGroupSpec kPvidAutoGroup = {kPvidAutoTable, SVT_SV, 0, kSync, 2000};
const SnmpGroupSpec kPvidValuesGroup = {kPvidValuesTable, MVT_SV, 0, kSync, 10000};

// ---- texts ------------------------------------------------------------------------------------

const char* const kTabTitles[] = {"VLAN List", "Port List", "Add/Edit VLAN", "PVID Setting"};
// Shown while a tab is being read, until a completion or the tab itself replaces it.
constexpr char kRefreshingText[] = "Refresh...";
constexpr char kApModeWarning[] = "If you enable VLAN, AP Mode will be set to 'Access Point'!";
constexpr char kAdminLimitWarning[] =
    "If VLAN Status enable, Limit Administrator Status will be disable!";
// Filled in with the text of the chosen row's column 1.
constexpr char kDeleteQuestion[] = "Are you sure that you want to delete %s ?";
// Entries of the administrator-limit combo (the value map's order).
constexpr int kLimitDisable = 0;
// ApplyVlanState warns about and clears entries 1 and 3 while VLAN is on; entry 2 is left alone.
constexpr int kLimitVlanId = 1;
constexpr int kLimitBoth = 3;
// Timeout of the one-shot delete session, hundredths of a second.
constexpr int kDeleteTimeout = 1000;

// Where the tab pages sit inside the tab control's client area.
constexpr int kPageInsetSide = 3;
// OnInitDialog moves every page into this rectangle; a 400×300 tab client area gives pages from
// (3,28) to (397,297).
constexpr int kPageInsetTop = 28;

// Returns a window's current text by value so it can be compared or searched in one expression.
CString TextOf(const CWnd& wnd) {
    CString strText;
    wnd.GetWindowText(strText);
    return strText;
}

} // namespace

// Port order shared by the PVID edits (m_edPvid[i] ↔ kPvidValuesTable[i]) and the list's port
// columns starting at kFirstPortColumn.
const char* const CVlanDlg::kPortNames[CVlanDlg::kPortCount] = {
    "Mgmt", "LAN", "Primary", "S-1", "S-2", "S-3", "S-4", "S-5", "S-6",
    "S-7",  "W-1", "W-2",     "W-3", "W-4", "W-5", "W-6", "W-7", "W-8"};

BEGIN_MESSAGE_MAP(CVlanDlg, CDialog)
ON_BN_CLICKED(CVlanDlg::kEnableId, OnEnableVlan)
ON_BN_CLICKED(CVlanDlg::kSaveId, OnSave)
ON_NOTIFY(TCN_SELCHANGE, CVlanDlg::kTabId, OnTabSelChange)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CVlanDlg::CVlanDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_dlgList(*this), m_dlgPortList(*this), m_dlgEdit(*this),
      m_dlgPvid(*this) {}

// Destroying a live window here makes OnDestroy run while the groups and pages still exist.
CVlanDlg::~CVlanDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CVlanDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kEnableId, m_chkEnable);
    DDX_Control(pDX, kModeId, m_stMode);
    DDX_Control(pDX, kSaveId, m_btnSave);
    DDX_Control(pDX, kTabId, m_tab);
    DDX_Control(pDX, kAdminLimitId, m_cbAdminLimit);
    DDX_Control(pDX, kApModeId, m_cbApMode);
}

BOOL CVlanDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Lets the first ApplyVlanState of this page show the AP-mode warning.
    m_nApModeWarned = 0;
    for (int i = 0; i < 4; ++i)
        m_tab.InsertItem(i, kTabTitles[i]);
    // The pages are children of the tab control, so the rectangle below is in its client
    // coordinates.
    m_dlgList.Create(CVlanListDlg::IDD, &m_tab);
    m_dlgPortList.Create(CVlanPortListDlg::IDD, &m_tab);
    m_dlgEdit.Create(CVlanEditDlg::IDD, &m_tab);
    m_dlgPvid.Create(CPvidSettingDlg::IDD, &m_tab);
    CRect rcPages;
    m_tab.GetClientRect(&rcPages);
    rcPages.left += kPageInsetSide;
    rcPages.right -= kPageInsetSide;
    rcPages.bottom -= kPageInsetSide;
    rcPages.top += kPageInsetTop;
    for (CDialog* pPage : {static_cast<CDialog*>(&m_dlgList), static_cast<CDialog*>(&m_dlgPortList),
                           static_cast<CDialog*>(&m_dlgEdit), static_cast<CDialog*>(&m_dlgPvid)})
        pPage->MoveWindow(&rcPages);
    // The list page is shown before the groups exist, so a failed IniSnmpRequest still leaves a
    // visible page.
    ShowTabPage(kListTab);
    try {
        // A throw part way through leaves the later group pointers null; Refresh and
        // ShowCurrentTab test m_pPvidValuesGroup, the last one created, so they do nothing after
        // any failure.
        IniSnmpRequest();
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    m_tab.SetCurSel(kListTab);
    // Updates the edit and PVID pages' enabling from the checkbox as it is before any read.
    ApplyVlanState();
    return TRUE;
}

void CVlanDlg::IniSnmpRequest() {
    // The order matters only because m_pPvidValuesGroup, created last, is the test of a complete
    // setup.
    m_pAdminLimitGroup = m_bindings.Create(this, kAdminLimitGroup);
    m_pAdminLimitGroup->AssociateCtrl(0, &m_cbAdminLimit);
    m_pApModeGroup = m_bindings.Create(this, kApModeGroup);
    m_pApModeGroup->AssociateCtrl(0, &m_cbApMode);
    m_pStatusGroup = m_bindings.Create(this, kStatusGroup);
    m_pStatusGroup->AssociateCtrl(0, &m_chkEnable);
    m_pStatusGroup->AssociateCtrl(1, &m_stMode);
    m_pListGroup = m_bindings.Create(this, kVlanListGroup);
    // The group fills the hidden slot table m_lstTable; FillList builds the visible m_lstVlans
    // from it in OnListGetDone, and TableRowOf maps back.
    m_pListGroup->AttachListCtrl(&m_dlgList.m_lstTable, true);
    m_pPortRefreshGroup = m_bindings.Create(this, kPortRefreshGroup);
    m_pPortRefreshGroup->AssociateCtrl(0, &m_dlgPortList.m_cbRefresh);
    m_pPortListGroup = m_bindings.Create(this, kPortListGroup);
    m_pPortListGroup->AttachListCtrl(&m_dlgPortList.m_lstTable, true);
    m_pPvidAutoGroup = m_bindings.Create(this, kPvidAutoGroup);
    m_pPvidAutoGroup->AssociateCtrl(0, &m_dlgPvid.m_chkAutoAssign);
    m_pPvidValuesGroup = m_bindings.Create(this, kPvidValuesGroup);
    // Ties each of the 18 PVID edits to the object of the same port index.
    for (int i = 0; i < kPortCount; ++i)
        m_pPvidValuesGroup->AssociateCtrl(i, &m_dlgPvid.m_edPvid[i]);
}

// ---- refresh -----------------------------------------------------------------------------------

void CVlanDlg::Refresh() {
    // Each refresh may show the AP-mode warning once again.
    m_nApModeWarned = 0;
    if (!m_pPvidValuesGroup)
        return;
    try {
        m_pAdminLimitGroup->Refresh();
        m_pApModeGroup->Refresh();
        // Header values are read first so the tab reads and ApplyVlanState see current values; a
        // failure here skips the tab read.
        m_pStatusGroup->Refresh();
    } catch (CVRException* e) {
        SendStatusText(e);
        return;
    }
    ShowCurrentTab();
}

void CVlanDlg::RefreshVlanStatus() {
    RefreshQuietly(m_pStatusGroup);
}

void CVlanDlg::ShowTabPage(int nTab) {
    CDialog* const pages[] = {&m_dlgList, &m_dlgPortList, &m_dlgEdit, &m_dlgPvid};
    for (int i = 0; i < 4; ++i) {
        // Hides every other page and shows nTab only when it is 0 to 3; −1, which GetCurSel gives
        // with no selection, hides all four.
        if (i != nTab && pages[i]->GetSafeHwnd())
            pages[i]->ShowWindow(SW_HIDE);
    }
    if (nTab >= 0 && nTab < 4 && pages[nTab]->GetSafeHwnd())
        pages[nTab]->ShowWindow(SW_SHOW);
}

void CVlanDlg::EnableTabCtrl(bool bEnable) {
    if (m_tab.GetSafeHwnd())
        m_tab.EnableWindow(bEnable ? TRUE : FALSE);
}

void CVlanDlg::ShowCurrentTab() {
    if (!m_pPvidValuesGroup)
        return;
    SendStatusText(WM_COPYDATA, kRefreshingText);
    // The tab control stays disabled until a completion for the list tabs; the edit and PVID tabs
    // enable it themselves below.
    EnableTabCtrl(false);
    try {
        switch (m_tab.GetCurSel()) {
        case kListTab:
            ShowTabPage(kListTab);
            // Cleared first so the old rows do not stay while the asynchronous read runs.
            m_dlgList.m_lstVlans.DeleteAllItems();
            m_pListGroup->Refresh();
            break;
        case kPortListTab:
            ShowTabPage(kPortListTab);
            m_pPvidValuesGroup->Refresh();
            m_dlgPortList.m_lstPorts.DeleteAllItems();
            // Selects entry 1 of the refresh combo and writes it; OnPortRefreshDone then reads the
            // port list.
            m_dlgPortList.m_cbRefresh.SetCurSel(1);
            m_pPortRefreshGroup->Save(true, true);
            break;
        case kEditTab:
            // A free slot is chosen and the form cleared before the page is shown.
            PrepareNewVlan();
            ShowTabPage(kEditTab);
            EnableTabCtrl(true);
            // Passes through m_heldStatus, so an error held by ShowDeviceAfterFailure can stand in
            // for "OK".
            SendStatusText(WM_COPYDATA, m_heldStatus.Take("OK"));
            break;
        case kPvidTab:
            ShowTabPage(kPvidTab);
            m_pPvidAutoGroup->Refresh();
            m_pPvidValuesGroup->Refresh();
            // The checkbox was just set by the synchronous read; UpdateData(FALSE) pushes the
            // copied flag to the page's controls.
            m_dlgPvid.m_nAutoAssign = m_dlgPvid.m_chkAutoAssign.GetCheck() == BST_CHECKED ? 1 : 0;
            m_dlgPvid.UpdateData(FALSE);
            EnableTabCtrl(true);
            SendStatusText(WM_COPYDATA, m_heldStatus.Take("OK"));
            break;
        default:
            break;
        }
    } catch (CVRException* e) {
        // With an error held, the new exception is dropped and the held error shown instead, so
        // the first failure is the one the user sees.
        if (m_heldStatus.IsHeld()) {
            e->Delete();
            SendStatusText(WM_COPYDATA, m_heldStatus.Take(CString()));
        } else {
            SendStatusText(e);
        }
    }
    // Rechecks the warnings and the pages' enabling against the values just read.
    ApplyVlanState();
}

void CVlanDlg::OnTabSelChange(NMHDR*, LRESULT* pResult) {
    ShowCurrentTab();
    if (pResult)
        *pResult = 0;
}

// Static so it can be stored in a group spec; pPage is the page passed to Create. The tab control
// comes back on first, even when the read failed.
void CVlanDlg::OnListGetDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CVlanDlg*>(pPage);
    self->EnableTabCtrl(true);
    self->m_dlgList.FillList();
    SendStatusText(WM_COPYDATA, self->m_heldStatus.Take(pResult->strMessage));
}

void CVlanDlg::OnPortRefreshDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CVlanDlg*>(pPage);
    // A failed refresh write ends here, with the tabs enabled again and its message shown.
    if (pResult->nCode != 0) {
        self->EnableTabCtrl(true);
        SendStatusText(WM_COPYDATA, self->m_heldStatus.Take(pResult->strMessage));
        return;
    }
    try {
        // On success the port-list read starts, and the tabs stay disabled until OnPortListDone.
        self->m_pPortListGroup->Refresh();
    } catch (CVRException* e) {
        // The read never started: nothing will enable the tabs again.
        self->EnableTabCtrl(true);
        if (self->m_heldStatus.IsHeld()) {
            e->Delete();
            SendStatusText(WM_COPYDATA, self->m_heldStatus.Take(CString()));
        } else {
            SendStatusText(e);
        }
        return;
    }
    // The port list's completion speaks for a held failure.
    if (!self->m_heldStatus.IsHeld())
        SendStatusText(WM_COPYDATA, pResult->strMessage);
}

void CVlanDlg::OnPortListDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CVlanDlg*>(pPage);
    // Shows the held error, if any, or the read's own message, then fills the visible port list
    // and enables the tabs.
    SendStatusText(WM_COPYDATA, self->m_heldStatus.Take(pResult->strMessage));
    self->m_dlgPortList.FillList();
    self->EnableTabCtrl(true);
}

// ---- the VLAN function -------------------------------------------------------------------------

bool CVlanDlg::IsVlanChecked() const {
    // False before the checkbox window exists, so early calls see VLAN as off.
    return m_chkEnable.GetSafeHwnd() && m_chkEnable.GetCheck() == BST_CHECKED;
}

bool CVlanDlg::IsEditable() const {
    // Editing is allowed only when VLAN is on and the device reports the mode text "Static".
    return IsVlanChecked() && TextOf(m_stMode) == "Static";
}

void CVlanDlg::OnEnableVlan() {
    ApplyVlanState();
}

void CVlanDlg::ApplyVlanState() {
    if (IsVlanChecked()) {
        const CString strApMode = TextOf(m_cbApMode);
        // Warns when the AP mode text contains neither accepted mode, at most once until Refresh
        // or OnInitDialog clears m_nApModeWarned.
        if (strApMode.Find("Access Point") < 0 && strApMode.Find("WDS With Ap") < 0 &&
            !m_nApModeWarned) {
            AfxMessageBox(kApModeWarning, MB_OK);
            m_nApModeWarned = 1;
        }
        const int nLimit = m_cbAdminLimit.GetCurSel();
        // No flag here, so the limit warning comes back every time entry 1 or 3 is found while
        // VLAN is on; only the combo is reset.
        if (nLimit == kLimitVlanId || nLimit == kLimitBoth) {
            AfxMessageBox(kAdminLimitWarning, MB_OK);
            m_cbAdminLimit.SetCurSel(kLimitDisable);
        }
    }
    if (m_dlgEdit.GetSafeHwnd())
        m_dlgEdit.UpdateEnabling();
    if (m_dlgPvid.GetSafeHwnd())
        m_dlgPvid.UpdateEnabling();
}

// Writes the status group only; the admin-limit combo is set to entry 0 first while VLAN is
// checked.
void CVlanDlg::OnSave() {
    if (!m_pStatusGroup)
        return;
    if (IsVlanChecked())
        m_cbAdminLimit.SetCurSel(kLimitDisable);
    try {
        m_pStatusGroup->Save(true, true);
    } catch (CVRException* e) {
        // The code is copied before Delete releases the exception.
        const int nCode = e->GetCode();
        e->Delete();
        SendStatusText(WM_COPYDATA, "Set Error!");
        ShowDeviceAfterFailure("Set Error!", nCode);
        return;
    }
    SendStatusText(WM_COPYDATA, "Set OK!");
}

// Unlike OnSave, this writes the limit to the device at once; m_pAdminLimitGroup must already
// exist.
void CVlanDlg::DisableAdminLimit() {
    m_cbAdminLimit.SetCurSel(kLimitDisable);
    m_pAdminLimitGroup->Save(true, true);
}

void CVlanDlg::ShowDeviceAfterFailure(const CString& strError, int nCode, bool bListTab) {
    if (!m_pStatusGroup)
        return;
    // A failed list write passes true so the list tab is the one reread.
    if (bListTab) {
        m_tab.SetCurSel(kListTab);
        ShowTabPage(kListTab);
    }
    // When DeviceAnswered says the device did not answer, nothing is reread and the page keeps
    // what it showed.
    if (!DeviceAnswered(nCode))
        return;
    RefreshQuietly(m_pAdminLimitGroup);
    RefreshQuietly(m_pStatusGroup);
    // Held so the reread below reports this error instead of its own success message.
    m_heldStatus.Hold(strError);
    ShowCurrentTab();
}

// ---- delete ------------------------------------------------------------------------------------

void CVlanDlg::DeleteVlan(int nRow) {
    // nRow indexes the visible list, so it is mapped to the slot table; no mapping (negative)
    // means there is nothing to delete.
    const int nTableRow = m_dlgList.TableRowOf(nRow);
    if (nTableRow < 0)
        return;
    CString strQuestion;
    strQuestion.Format(kDeleteQuestion, m_dlgList.m_lstVlans.GetItemText(nRow, 1).GetString());
    if (MessageBox(strQuestion, "Warning", MB_YESNO) != IDYES)
        return;
    // The VLAN's own slot: the list skips the free ones, so its position says nothing.
    const int nSlot =
        ParseNumberText(m_dlgList.m_lstTable.GetItemText(nTableRow, CVlanListDlg::kSlotColumn), 0);
    CString strOid;
    strOid.Format("%s%d", kDeleteColumnOid, nSlot);
    CSnmpSession session;
    // 1000 hundredths of a second, so ten seconds.
    session.m_nTimeout = kDeleteTimeout;
    session.m_varList = CSnmpVarList(nullptr, MVT_SV, 0);
    session.m_varList.AddItem(strOid, kDeleteItemName, SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE,
                              nullptr);
    session.m_varList.GetItem(0)->strValue = "1";

    // The wait page closes in OnDeleteDone, or in the catch below when the request never starts.
    CSystemInfoDlg* pWait = SaveWaitPage();
    if (pWait)
        pWait->ShowSaveWait(0);
    SendStatusText(WM_COPYDATA, "Delete ...");
    try {
        SetAndWait(session, &CVlanDlg::OnDeleteDone, this);
    } catch (CVRException* e) {
        SendStatusText(e);
        if (pWait)
            pWait->FinishSave(0);
    }
}

void CVlanDlg::OnDeleteDone(const SnmpResult* pResult, CSnmpVarList*, void* pPage) {
    auto* self = static_cast<CVlanDlg*>(pPage);
    if (CSystemInfoDlg* pWait = SaveWaitPage())
        pWait->FinishSave(0);
    // A failed delete leaves the lists as they were and shows only the device's message.
    if (pResult->nCode != 0) {
        SendStatusText(WM_COPYDATA, pResult->strMessage);
        return;
    }
    // On success the current tab is read again so the freed slot disappears.
    self->ShowCurrentTab();
}

// ---- add, edit and PVIDs ----------------------------------------------------------------------

int CVlanDlg::MembershipToIndex(const CString& strText) {
    // Any text other than "tag" or "none", an empty one included, maps to untagged.
    if (strText == "tag")
        return CVlanEditDlg::kTag;
    if (strText == "none")
        return CVlanEditDlg::kNotMember;
    return CVlanEditDlg::kUntag;
}

// Inverse of MembershipToIndex; every index other than kTag and kNotMember becomes "untag".
CString CVlanDlg::IndexToMembership(int nIndex) {
    if (nIndex == CVlanEditDlg::kTag)
        return "tag";
    if (nIndex == CVlanEditDlg::kNotMember)
        return "none";
    return "untag";
}

void CVlanDlg::PrepareNewVlan() {
    CNotifyListCtrl& table = m_dlgList.m_lstTable;
    int nFree = -1;
    // Finds the first slot whose VID is 0; with VIDs 1, 10, 0, 0 the loop stops at row 2.
    // Unparsable VID text also counts as free.
    for (int i = 0; i < table.GetItemCount() && nFree < 0; ++i) {
        if (ParseNumberText(table.GetItemText(i, CVlanListDlg::kVidColumn), 0) == 0)
            nFree = i;
    }
    if (nFree >= 0) {
        table.SelectItem(nFree);
    } else {
        // Every slot is used: no row may stay selected for a new VLAN to overwrite.
        for (int i = 0; i < table.GetItemCount(); ++i)
            table.SetItemState(i, 0, LVIS_SELECTED);
    }
    // Clears the form for a new VLAN whether or not a free slot was found.
    m_dlgEdit.LoadRow(-1);
}

void CVlanDlg::FormToListRow() {
    CNotifyListCtrl& table = m_dlgList.m_lstTable;
    // With no selected row, nothing is copied, so a full table gets no new entry.
    const int nRow = table.GetNextItem(-1, LVNI_SELECTED);
    if (nRow < 0)
        return;
    table.SetItemText(nRow, CVlanListDlg::kVidColumn, TextOf(m_dlgEdit.m_edVid));
    table.SetItemText(nRow, CVlanListDlg::kNameColumn, m_dlgEdit.m_strName);
    for (int i = 0; i < kPortCount; ++i) {
        table.SetItemText(nRow, CVlanListDlg::kFirstPortColumn + i,
                          IndexToMembership(m_dlgEdit.m_nMembership[i]));
    }
}

void CVlanDlg::SaveSettings(int nKind, BOOL bWriteList) {
    if (!m_pPvidValuesGroup)
        return;
    SendStatusText(WM_COPYDATA, "Set Settings...");
    // The PVID values are confirmed before the wait page appears, so a refusal leaves no wait
    // showing.
    if (nKind == kSavePvid && !m_dlgPvid.ConfirmPvidValues())
        return;
    CSystemInfoDlg* pWait = SaveWaitPage();
    if (pWait)
        pWait->ShowSaveWait(0);
    try {
        // The status group is written first for both kinds of save.
        m_pStatusGroup->Save(true, true);
        if (nKind == kSaveVlan) {
            FormToListRow();
            m_pStatusGroup->Save(true, true);
            if (bWriteList) {
                // OnListSetDone ends the wait.
                m_pListGroup->Save(false, true);
                return;
            }
            if (pWait)
                pWait->FinishSave(0);
            return;
        }
        m_pPvidAutoGroup->Save(true, true);
        // Manual PVIDs are written only when auto-assign is off.
        if (m_dlgPvid.m_chkAutoAssign.GetCheck() != BST_CHECKED)
            m_pPvidValuesGroup->Save(true, true);
        SendStatusText(WM_COPYDATA, "Set Settings OK");
        if (pWait)
            pWait->FinishSave(0);
        // After a PVID save the page returns to the VLAN list and reads it.
        m_tab.SetCurSel(kListTab);
        ShowCurrentTab();
    } catch (CVRException* e) {
        // Text and code are copied before the exception is handed to SendStatusText.
        const CString strError = e->GetMessageText();
        const int nCode = e->GetCode();
        SendStatusText(e);
        if (pWait)
            pWait->FinishSave(0);
        ShowDeviceAfterFailure(strError, nCode);
    }
}

void CVlanDlg::OnListSetDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CVlanDlg*>(pPage);
    if (CSystemInfoDlg* pWait = SaveWaitPage())
        pWait->FinishSave(0);
    // Either way the VLAN list is shown again, read as the device holds it.
    if (pResult->nCode == 0) {
        self->m_tab.SetCurSel(kListTab);
        self->ShowCurrentTab();
        SendStatusText(WM_COPYDATA, pResult->strMessage);
        return;
    }
    SendStatusText(WM_COPYDATA, pResult->strMessage);
    // On failure the error is held and the list tab reread through ShowDeviceAfterFailure.
    self->ShowDeviceAfterFailure(pResult->strMessage, pResult->nCode, true);
}

void CVlanDlg::OnDestroy() {
    // Every group pointer is cleared, so Refresh, ShowCurrentTab, OnSave and SaveSettings return
    // early after destruction.
    m_pAdminLimitGroup = nullptr;
    m_pApModeGroup = nullptr;
    m_pStatusGroup = nullptr;
    m_pListGroup = nullptr;
    m_pPortRefreshGroup = nullptr;
    m_pPortListGroup = nullptr;
    m_pPvidAutoGroup = nullptr;
    m_pPvidValuesGroup = nullptr;
    m_bindings.DeleteAll();
    CDialog::OnDestroy();
}
