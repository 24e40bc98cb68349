/*
 * Drives the AP Array page through seven SNMP groups bound to hidden combos, edits, checkboxes and
 * two hidden row lists, whose rows completion callbacks copy into the visible lists. ReadPage
 * reads the AP mode first and stops unless the device is an Access Point; ReadArray then reads
 * members, array settings, sync switches and scan status, and the state and role are copied into
 * m_bEnabled and m_nRole for DDX. OnSave refuses unless the last read succeeded, decides per item
 * whether state, role and password are written, saves the array then sync groups and reads the
 * page again. A save's failure is kept in m_strKeptError so the later member list completion shows
 * it. A scan runs OnScan, then OnScanSetDone, then OnScanListGetDone.
 */
#include "pages/wireless/ap_array_dlg.h"

#include <iterator>

#include "common/exception.h"
#include "common/status_text.h"
#include "pages/admin/system_info_dlg.h"
#include "pages/page_support.h"
#include "platform/msgbox.h"
#include "snmp/mib_value_maps.h"
#include "ui/page_view.h"

namespace {

// ---- SNMP groups ------------------------------------------------------------------------------
// Columns: OID as stored, name, syntax, access, value map. Scalar groups get ".0" on the wire.

const SnmpVarItem kApModeTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1", "dot11ApMode", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11ApModeMap3},
    {nullptr},
};
// Read only; EnableArrayControls enables the Scan button only while its combo shows entry
// kScanEnabled.
const SnmpVarItem kScanStatusTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.11.1.2.1.2", "dot11ApArrayScanStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY, &Dot11ApArrayScanStatusMap},
    {nullptr},
};
// Bound in IniSnmpRequest in this order to the state combo, role combo, name edit and password
// edit; kStateItem, kRoleItem and kPasswordItem index it.
const SnmpVarItem kArrayTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.11.1.1.1", "dot11APArrayStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11APArrayStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.1.1.2", "dot11APArrayModeSelect", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11APArrayModeSelectMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.1.1.3", "dot11ApArrayName", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.11.1.1.4", "dot11ApArrayPassword", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {nullptr},
};
constexpr int kStateItem = 0;
constexpr int kRoleItem = 1;
constexpr int kPasswordItem = 3;
// Makes the device scan for arrays; it then fills the scan list.
const SnmpVarItem kScanTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.11.1.2.1.1", "dot11ApArrayScan", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11ApArrayScanMap},
    {nullptr},
};
// Its rows land in m_lstScanRows; OnScanListGetDone copies that list's columns 1 to 7 into the
// seven visible columns and skips column 0.
const SnmpVarItem kScanListTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.11.1.2.1.3.1.1.1", "dot11APArrayScanListIndex",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_NOTACCESS},
    {"1.3.6.1.4.1.171.10.37.44.3.11.1.2.1.3.1.1.2", "dot11APArrayScanListName",
     SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.11.1.2.1.3.1.1.3", "dot11APArrayScanListMasterIP",
     SNMP_SYNTAX_IPADDRESS, SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.11.1.2.1.3.1.1.4", "dot11APArrayScanListMac",
     SNMP_SYNTAX_MACADDRESS, SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.11.1.2.1.3.1.1.5", "dot11APArrayScanListMasterNumber",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.11.1.2.1.3.1.1.6", "dot11APArrayScanListBackupNumber",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.11.1.2.1.3.1.1.7", "dot11APArrayScanListSlaverNumber",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.11.1.2.1.3.1.1.8", "dot11APArrayScanListTotal",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY},
    {nullptr},
};
// Its rows land in m_lstMemberRows, whose columns 0 to 4 become the visible member list's five
// columns.
const SnmpVarItem kMemberListTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.11.2.1.1.1", "dot11APArrayMeberListIndex", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_NOTACCESS},
    {"1.3.6.1.4.1.171.10.37.44.3.11.2.1.1.3", "dot11APArrayMeberListRole", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY, &Dot11APArrayMeberListRoleMap2},
    {"1.3.6.1.4.1.171.10.37.44.3.11.2.1.1.4", "dot11APArrayMeberListIP", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.11.2.1.1.5", "dot11APArrayMeberListMac", SNMP_SYNTAX_MACADDRESS,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.11.2.1.1.6", "dot11APArrayMeberListLoacation",
     SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READONLY},
    {nullptr},
};
// The settings the array keeps in step, one switch each, in the order of kSyncIds.
const SnmpVarItem kSyncTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.2.1", "dot11APArraySyncSSIDStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11APArraySyncSSIDStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.3.1", "dot11APArraySyncSsidHiddenStatus",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11APArraySyncSsidHiddenStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.4.1", "dot11APArraySyncAutoChannelStatus",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11APArraySyncAutoChannelStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.5.1", "dot11APArraySyncChannelWidthStatus",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11APArraySyncChannelWidthStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.6.1", "dot11APArraySyncSecurityStatus",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11APArraySyncSecurityStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.7.1", "dot11APArraySyncFixedRateStatus",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11APArraySyncFixedRateStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.8.1", "dot11APArraySyncBeaconIntervalStatus",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11APArraySyncBeaconIntervalStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.9.1", "dot11APArraySyncDtimStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11APArraySyncDtimStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.10.1", "dot11APArraySyncTxPowerStatus",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11APArraySyncTxPowerStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.11.1", "dot11APArraySyncWMMStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11APArraySyncWMMStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.12.1", "dot11APArraySyncAckTimeoutStatus",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11APArraySyncAckTimeoutStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.13.1", "dot11APArraySyncShortGIStatus",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11APArraySyncShortGIStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.14.1", "dot11APArraySyncIgmpSnoopStatus",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11APArraySyncIgmpSnoopStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.16.1", "dot11APArraySyncLinkIntegrityStatus",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11APArraySyncLinkIntegrityStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.15.1", "dot11APArraySyncConnectionLimitStatus",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11APArraySyncConnectionLimitStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.33.1", "dot11APArraySyncAclStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11APArraySyncAclStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.17.1", "dot11APArraySyncMultiSsidStatus",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11APArraySyncMultiSsidStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.18.1", "dot11APArraySyncMultiSsidHiddenStatus",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11APArraySyncMultiSsidHiddenStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.19.1", "dot11APArraySyncMultiSsidSecurityStatus",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11APArraySyncMultiSsidSecurityStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.20.1", "dot11APArraySyncMultiSsidWMMStatus",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11APArraySyncMultiSsidWMMStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.22.1", "dot11APArraySyncVlanStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11APArraySyncVlanStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.23.1", "dot11APArraySyncScheduleStatus",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11APArraySyncScheduleStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.21.1", "dot11APArraySyncQOSStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11APArraySyncQOSStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.31.1", "dot11APArraySyncDhcpStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11APArraySyncDhcpStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.25.1", "dot11APArraySyncLogStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11APArraySyncLogStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.24.1", "dot11APArraySyncTimeStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11APArraySyncTimeStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.26.1", "dot11APArraySyncAdminLimitStatus",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11APArraySyncAdminLimitStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.27.1", "dot11APArraySyncSystemStatus",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11APArraySyncSystemStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.32.1", "dot11APArraySyncLoginStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11APArraySyncLoginStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.28.1", "dot11APArraySyncConsoleProtocolStatus",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11APArraySyncConsoleProtocolStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.29.1", "dot11APArraySyncSnmpStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11APArraySyncSnmpStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.30.1", "dot11APArraySyncPingCtlStatus",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11APArraySyncPingCtlStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.34.1", "dot11APArraySyncBandStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11APArraySyncBandStatusMap},
    {nullptr},
};

constexpr int kSync = CSnmpBinding::MODE_SYNC;
constexpr int kAsync = CSnmpBinding::MODE_ASYNC;
const SnmpGroupSpec kApModeGroup = {kApModeTable, MVT_SV, 0, kSync, 10000};
const SnmpGroupSpec kScanStatusGroup = {kScanStatusTable, SVT_SV, 0, kSync, 10000};
const SnmpGroupSpec kArrayGroup = {kArrayTable, SVT_SV, 0, kSync, 2000};
// The scan group's completion is OnScanSetDone, which starts the scan list read.
const SnmpGroupSpec kScanGroup = {
    kScanTable, SVT_SV, 0, kAsync, 2000, nullptr, &CApArrayDlg::OnScanSetDone};
// The two list groups finish in OnScanListGetDone and OnMemberListGetDone, which rebuild the
// visible lists.
const SnmpGroupSpec kScanListGroup = {kScanListTable, MVT_UMV, 1,
                                      kAsync,         2000,    &CApArrayDlg::OnScanListGetDone};
const SnmpGroupSpec kMemberListGroup = {
    kMemberListTable, MVT_UMV, 1, kAsync, 2000, &CApArrayDlg::OnMemberListGetDone};
const SnmpGroupSpec kSyncGroup = {kSyncTable, MVT_SV, 0, kSync, 10000};

// Entries of the hidden combos (the value maps' order).
constexpr int kAccessPoint = 0;   // AP mode
constexpr int kScanEnabled = 1;   // scan status
// ReadPage takes every other state entry, no selection included, as enabled; OnSave writes entry 1
// to enable.
constexpr int kArrayDisabled = 0; // array state
// OnScan selects this entry and saves it to start a scan.
constexpr int kScanRefresh = 1;   // scan command

struct Column {
    LPCTSTR pszTitle;
    int nFormat;
};
// Seven titles, matching the scan rows' columns 1 to 7; their count bounds OnScanListGetDone's
// column loop.
const Column kScanColumns[] = {
    {"Array name", LVCFMT_LEFT}, {"Master IP", LVCFMT_LEFT},       {"MAC", LVCFMT_CENTER},
    {"Master", LVCFMT_CENTER},   {"Backup Master", LVCFMT_CENTER}, {"Slave", LVCFMT_CENTER},
    {"Total", LVCFMT_CENTER},
};
const Column kMemberColumns[] = {
    {"Index", LVCFMT_LEFT},         {"Role", LVCFMT_LEFT},       {"IP address", LVCFMT_CENTER},
    {"MAC address", LVCFMT_CENTER}, {"Location", LVCFMT_CENTER},
};

// Columns of equal width filling the list.
template <size_t N> void AddColumns(CListCtrl& list, const Column (&columns)[N]) {
    CRect rcList;
    list.GetClientRect(&rcList);
    // Worked: a 700-pixel client area over 7 columns gives 100 each; any remainder is left unused.
    const int nWidth = rcList.Width() / static_cast<int>(N);
    for (size_t i = 0; i < N; ++i)
        list.InsertColumn(static_cast<int>(i), columns[i].pszTitle, columns[i].nFormat, nWidth);
}

} // namespace

// 33 ids, the i-th bound to the i-th row of kSyncTable, so a new switch needs an entry in both at
// the same place.
const UINT CApArrayDlg::kSyncIds[kSyncCount] = {
    1594, 1605, 1598, 1607, 1602, 1610, 1617, 1613, 1619, 1615, 1621,
    1623, 1630, 1625, 1632, 1627, 1635, 1641, 1637, 1643, 1639, 1645,
    1651, 1647, 1653, 1649, 1655, 1661, 1657, 1663, 1659, 1665, 1600};

// The sync switches and role radios have no handlers; their values are taken in through UpdateData
// and the groups' saves.
BEGIN_MESSAGE_MAP(CApArrayDlg, CScrollDlg)
ON_BN_CLICKED(CApArrayDlg::kEnableId, OnEnableApArray)
ON_BN_CLICKED(CApArrayDlg::kScanId, OnScan)
ON_NOTIFY(NM_CLICK, CApArrayDlg::kScanListId, OnListClick)
ON_BN_CLICKED(CApArrayDlg::kClearAllId, OnClearAll)
ON_BN_CLICKED(CApArrayDlg::kSaveId, OnSave)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CApArrayDlg::CApArrayDlg(CWnd* pParent) : CScrollDlg(pParent) {}

// DestroyWindow sends WM_DESTROY, so OnDestroy deletes the bindings even when only the destructor
// runs.
CApArrayDlg::~CApArrayDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CApArrayDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kEnableId, m_chkEnable);
    DDX_Control(pDX, kNameId, m_edName);
    DDX_Control(pDX, kPasswordId, m_edPassword);
    DDX_Control(pDX, kStatusId, m_stStatus);
    DDX_Control(pDX, kScanListId, m_lstScan);
    DDX_Control(pDX, kMemberListId, m_lstMembers);
    for (int i = 0; i < kSyncCount; ++i)
        DDX_Control(pDX, static_cast<int>(kSyncIds[i]), m_chkSync[i]);
    // The hidden controls the groups fill, bound by literal ids; the page shows their values
    // through m_bEnabled, m_nRole and the visible lists.
    DDX_Control(pDX, 1420, m_cbApMode);
    DDX_Control(pDX, 1422, m_cbScanStatus);
    DDX_Control(pDX, 1438, m_cbArrayState);
    DDX_Control(pDX, 1458, m_cbRole);
    DDX_Control(pDX, 1471, m_cbScan);
    DDX_Control(pDX, 1195, m_lstScanRows);
    DDX_Control(pDX, 1212, m_lstMemberRows);
    // DDX_Radio moves m_nRole to and from the radio group starting at kMasterId (0 Master, 1
    // Backup Master, 2 Slave per ShowRole); both lines act only on UpdateData.
    DDX_Radio(pDX, kMasterId, m_nRole);
    DDX_Check(pDX, kEnableId, m_bEnabled);
}

BOOL CApArrayDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    SetupLists();
    try {
        // A failed creation goes to the status line; groups created before it stay set and later
        // ones stay null.
        IniSnmpRequest();
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    // The controls start in the state m_bEnabled holds before any read.
    EnableArrayControls(m_bEnabled);
    CRect rcClient;
    GetClientRect(&rcClient);
    // The scroll width follows the page view when one exists, otherwise the dialog's own width.
    SetScrollSize(g_pPageView ? g_pPageView->m_rcPage.Width() : rcClient.Width(),
                  rcClient.Height());
    m_edName.SetLimitText(kTextLimit);
    m_edPassword.SetLimitText(kTextLimit);
    return TRUE;
}

void CApArrayDlg::SetupLists() {
    AddColumns(m_lstScan, kScanColumns);
    // The checkboxes mark the one array OnListClick chose.
    m_lstScan.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES);
    AddColumns(m_lstMembers, kMemberColumns);
    m_lstMembers.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
}

void CApArrayDlg::IniSnmpRequest() {
    // Every group is created through m_bindings, which deletes them in OnDestroy; the member
    // pointers only borrow them.
    m_pApModeGroup = m_bindings.Create(this, kApModeGroup);
    m_pApModeGroup->AssociateCtrl(0, &m_cbApMode);

    m_pScanStatusGroup = m_bindings.Create(this, kScanStatusGroup);
    m_pScanStatusGroup->AssociateCtrl(0, &m_cbScanStatus);

    m_pArrayGroup = m_bindings.Create(this, kArrayGroup);
    // The order must match kArrayTable: item i goes to arrayCtrls[i].
    CWnd* const arrayCtrls[] = {&m_cbArrayState, &m_cbRole, &m_edName, &m_edPassword};
    for (int i = 0; i < static_cast<int>(std::size(arrayCtrls)); ++i)
        m_pArrayGroup->AssociateCtrl(i, arrayCtrls[i]);

    m_pScanGroup = m_bindings.Create<CSnmpNumberedListBinding>(this, kScanGroup);
    m_pScanGroup->AssociateCtrl(0, &m_cbScan);

    m_pScanListGroup = m_bindings.Create<CSnmpNumberedListBinding>(this, kScanListGroup);
    m_pScanListGroup->AttachListCtrl(&m_lstScanRows, true);

    m_pMemberListGroup = m_bindings.Create<CSnmpNumberedListBinding>(this, kMemberListGroup);
    m_pMemberListGroup->AttachListCtrl(&m_lstMemberRows, true);

    m_pSyncGroup = m_bindings.Create(this, kSyncGroup);
    for (int i = 0; i < kSyncCount; ++i)
        m_pSyncGroup->AssociateCtrl(i, &m_chkSync[i]);
}

// Save and the enable checkbox are not handled here; ReadPage enables them by AP mode.
void CApArrayDlg::EnableArrayControls(BOOL bEnable) {
    const UINT ids[] = {kMasterId, kBackupMasterId, kSlaveId,    kClearAllId,
                        kNameId,   kPasswordId,     kScanListId, kMemberListId};
    for (UINT nId : ids) {
        if (CWnd* pCtrl = GetDlgItem(static_cast<int>(nId)))
            pCtrl->EnableWindow(bEnable);
    }
    for (CButton& check : m_chkSync)
        check.EnableWindow(bEnable);
    // Scan needs both an enabled array and a scan status at kScanEnabled.
    if (CWnd* pScan = GetDlgItem(kScanId))
        pScan->EnableWindow(bEnable && m_cbScanStatus.GetCurSel() == kScanEnabled);
}

void CApArrayDlg::Refresh() {
    // A previous save's kept error is dropped so this read's own results reach the status line.
    m_strKeptError.Empty();
    ReadPage();
}

void CApArrayDlg::ReadPage() {
    // Cleared first so that every early return leaves OnSave refusing to write.
    m_bArrayRead = false;
    if (!m_pApModeGroup || !m_pSyncGroup)
        return;
    CWnd* pClearAll = GetDlgItem(kClearAllId);
    CWnd* pSave = GetDlgItem(kSaveId);
    try {
        // A failed AP mode read returns here with the other controls as they were.
        m_pApModeGroup->Refresh();
    } catch (CVRException* e) {
        SendStatusText(e);
        return;
    }
    // Only an Access Point takes part in an array; "Save" then has nothing to do either.
    const BOOL bAccessPoint = m_cbApMode.GetCurSel() == kAccessPoint;
    m_chkEnable.EnableWindow(bAccessPoint);
    if (pClearAll)
        pClearAll->EnableWindow(bAccessPoint);
    if (pSave)
        pSave->EnableWindow(bAccessPoint);
    if (!bAccessPoint) {
        // m_bEnabled is cleared with the checkbox so a later UpdateData or EnableArrayControls
        // agrees with it.
        m_chkEnable.SetCheck(BST_UNCHECKED);
        m_bEnabled = 0;
        EnableArrayControls(FALSE);
        return;
    }
    if (!ReadArray())
        return;
    // Worked: state entry 0 gives 0; entry 1, or -1 when the device value matched no entry, gives
    // 1.
    m_bEnabled = m_cbArrayState.GetCurSel() == kArrayDisabled ? 0 : 1;
    ShowRole();
    // What was read is kept for OnSave to compare with the person's choice; the mapped flags
    // record whether the device values matched an entry.
    m_bReadEnabled = m_bEnabled;
    m_nReadRole = m_nRole;
    m_bStateMapped = m_cbArrayState.GetCurSel() >= 0;
    m_bRoleMapped = m_cbRole.GetCurSel() >= 0;
    m_bArrayRead = true;
    // Pushes m_bEnabled and m_nRole into the enable checkbox and role radios.
    UpdateData(FALSE);
    EnableArrayControls(m_bEnabled);
}

bool CApArrayDlg::ReadArray() {
    try {
        // The member list reads asynchronously; its result reaches the list and status line in
        // OnMemberListGetDone after this returns.
        m_pMemberListGroup->m_nRowNumber = 1;
        m_pMemberListGroup->Refresh();
        m_pArrayGroup->Refresh();
        m_pSyncGroup->Refresh();
        // The password as read, with the edit's modify flag cleared, lets OnSave tell whether it
        // was changed.
        m_edPassword.GetWindowText(m_strReadPassword);
        m_edPassword.SetModify(FALSE);
        m_pScanStatusGroup->Refresh();
    } catch (CVRException* e) {
        // The member list's read, which ends later, does not cover this failure with its own
        // result (a failed save's error stays first).
        if (m_strKeptError.IsEmpty())
            m_strKeptError = e->GetMessageText();
        SendStatusText(e);
        return false;
    }
    return true;
}

void CApArrayDlg::ShowRole() {
    // Master and Backup Master by their entries; anything else, no role included, is a slave.
    const int nRole = m_cbRole.GetCurSel();
    // Worked: entry 1 gives 1; entry 3 or -1 gives 2.
    m_nRole = nRole == 0 || nRole == 1 ? nRole : 2;
}

void CApArrayDlg::OnEnableApArray() {
    // Takes in both the checkbox and the role radios before the controls follow the checkbox.
    UpdateData(TRUE);
    EnableArrayControls(m_bEnabled);
}

void CApArrayDlg::OnClearAll() {
    // Only the checkboxes change; nothing reaches the device until Save.
    for (CButton& check : m_chkSync)
        check.SetCheck(BST_UNCHECKED);
}

void CApArrayDlg::OnSave() {
    // A disabled enable checkbox means the device is not an Access Point or its AP mode read has
    // not set it.
    if (!m_pArrayGroup || !m_pSyncGroup || !m_chkEnable.IsWindowEnabled())
        return;
    // Nothing is written from values the last refresh could not read.
    if (!m_bArrayRead) {
        AfxMessageBox(kUnreadSaveRefusal, MB_OK);
        return;
    }
    UpdateData(TRUE);
    // A blank name is refused only while the name edit is enabled, that is while the array is
    // enabled.
    if (m_edName.IsWindowEnabled() && m_edName.GetWindowTextLength() == 0) {
        AfxMessageBox("The AP Array field can not be blank.", MB_OK);
        m_edName.SetFocus();
        return;
    }
    CString strPassword;
    m_edPassword.GetWindowText(strPassword);
    // Retyping the same password still counts as a change through the modify flag.
    const bool bWritePassword = strPassword != m_strReadPassword || m_edPassword.GetModify();
    CSnmpVarList& items = m_pArrayGroup->m_session.m_varList;
    items.SetAccess(kPasswordItem, bWritePassword ? SNMP_ACCESS_READWRITE : SNMP_ACCESS_READONLY);
    // A membership or role the device holds outside the page's entries stays as it is unless
    // the person changed it.
    const bool bKeepState = !m_bStateMapped && m_bEnabled == m_bReadEnabled;
    const bool bKeepRole = !m_bRoleMapped && m_nRole == m_nReadRole;
    items.SetAccess(kStateItem, bKeepState ? SNMP_ACCESS_READONLY : SNMP_ACCESS_READWRITE);
    items.SetAccess(kRoleItem, bKeepRole ? SNMP_ACCESS_READONLY : SNMP_ACCESS_READWRITE);
    if (!bKeepState)
        m_cbArrayState.SetCurSel(m_bEnabled ? 1 : 0);
    if (!bKeepRole)
        m_cbRole.SetCurSel(m_nRole);

    // Cleared so only this save's failure is kept for the status line.
    m_strKeptError.Empty();
    CSystemInfoDlg* pWait = SaveWaitPage();
    if (pWait)
        pWait->ShowSaveWait(0);
    try {
        // A throw from the array group skips the sync group; only a thrown failure is kept.
        m_pArrayGroup->Save(true, true);
        m_pSyncGroup->Save(true, true);
    } catch (CVRException* e) {
        m_strKeptError = e->GetMessageText();
        e->Delete();
    }
    // Every item is read again by the next refresh; only a save decides what is written.
    for (int nItem : {kStateItem, kRoleItem, kPasswordItem})
        items.SetAccess(nItem, SNMP_ACCESS_READWRITE);
    // After a save that failed as after one that worked, the page shows what the device holds;
    // a failure's error stays on the status line.
    ReadPage();
    // The wait ends only after the page has been read again.
    if (pWait)
        pWait->FinishSave(0);
    // The member list completion that arrives later shows the kept error again.
    SendStatusText(WM_COPYDATA, m_strKeptError.IsEmpty() ? CString("Save OK!") : m_strKeptError);
}

void CApArrayDlg::OnScan() {
    if (!m_pScanGroup)
        return;
    // The scan command is the hidden combo's entry kScanRefresh, written by the scan group.
    m_cbScan.SetCurSel(kScanRefresh);
    try {
        m_pScanGroup->Save(true, true);
        // "Scanning!" goes up once the request has started; OnScanSetDone replaces it.
        SendStatusText(WM_COPYDATA, "Scanning!");
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

void CApArrayDlg::OnScanSetDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    // Static completion; pPage is the dialog given to the binding at creation.
    auto* self = static_cast<CApArrayDlg*>(pPage);
    if (pResult->nCode != 0) {
        // The device did not take the scan: say so rather than leave "Scanning!" standing.
        SendStatusText(WM_COPYDATA, pResult->strMessage);
        return;
    }
    // A taken scan starts the scan list read, whose result OnScanListGetDone handles.
    SendStatusText(WM_COPYDATA, "Refreshing!");
    try {
        self->m_pScanListGroup->Refresh();
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

void CApArrayDlg::OnScanListGetDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CApArrayDlg*>(pPage);
    if (pResult->nCode != 0) {
        // On failure the visible list keeps its last rows.
        SendStatusText(WM_COPYDATA, "Get Error!");
        return;
    }
    CListCtrl& shown = self->m_lstScan;
    CListCtrl& rows = self->m_lstScanRows;
    // Rebuilt from scratch: each hidden row's column 1 becomes the item, and columns 2 to 7 fill
    // visible columns 1 to 6 (the loop bound is 7 + 1 = 8, exclusive).
    shown.DeleteAllItems();
    for (int nRow = 0; nRow < rows.GetItemCount(); ++nRow) {
        const int nItem = shown.InsertItem(shown.GetItemCount(), rows.GetItemText(nRow, 1));
        for (int nColumn = 2; nColumn < static_cast<int>(std::size(kScanColumns)) + 1; ++nColumn)
            shown.SetItemText(nItem, nColumn - 1, rows.GetItemText(nRow, nColumn));
        // Every new row starts unchecked; OnListClick checks one.
        shown.SetCheck(nItem, FALSE);
    }
    SendStatusText(WM_COPYDATA, "Get OK!");
}

void CApArrayDlg::OnMemberListGetDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CApArrayDlg*>(pPage);
    // A failed save's error stays on show over the read that follows it.
    if (pResult->nCode != 0) {
        // A failed read shows the kept save error in place of its own "Get Error!".
        SendStatusText(WM_COPYDATA, self->m_strKeptError.IsEmpty() ? CString("Get Error!")
                                                                   : self->m_strKeptError);
        return;
    }
    CListCtrl& shown = self->m_lstMembers;
    CListCtrl& rows = self->m_lstMemberRows;
    shown.DeleteAllItems();
    // An empty member list reads as disconnected.
    self->m_stStatus.SetWindowText(rows.GetItemCount() == 0 ? "Disconnect" : "Connect");
    for (int nRow = 0; nRow < rows.GetItemCount(); ++nRow) {
        const int nItem = shown.InsertItem(shown.GetItemCount(), rows.GetItemText(nRow, 0));
        for (int nColumn = 1; nColumn < static_cast<int>(std::size(kMemberColumns)); ++nColumn)
            shown.SetItemText(nItem, nColumn, rows.GetItemText(nRow, nColumn));
    }
    SendStatusText(WM_COPYDATA,
                   self->m_strKeptError.IsEmpty() ? CString("Get OK!") : self->m_strKeptError);
}

void CApArrayDlg::OnListClick(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    // The selection mark names the clicked row; -1 means none.
    const int nMarked = m_lstScan.GetSelectionMark();
    if (nMarked < 0)
        return;
    // Only the clicked row stays checked, and its array name goes into the name edit for the next
    // save.
    for (int nRow = 0; nRow < m_lstScan.GetItemCount(); ++nRow)
        m_lstScan.SetCheck(nRow, FALSE);
    m_lstScan.SetCheck(nMarked, TRUE);
    m_edName.SetWindowText(m_lstScan.GetItemText(nMarked, 0));
}

void CApArrayDlg::OnDestroy() {
    CScrollDlg::OnDestroy();
    // The bindings go after the base handler, and the pointers are cleared so a later ReadPage or
    // OnSave returns at once.
    m_bindings.DeleteAll();
    m_pApModeGroup = nullptr;
    m_pScanStatusGroup = nullptr;
    m_pArrayGroup = nullptr;
    m_pScanGroup = nullptr;
    m_pScanListGroup = nullptr;
    m_pMemberListGroup = nullptr;
    m_pSyncGroup = nullptr;
}
