/*
 * Implements the administration page, whose controls are bound through SNMP binding groups to
 * device objects. Refresh reads the groups and arranges the page; Save and the range buttons write
 * them back. The page has two models, chosen by whether the VLAN-tag object can be read. In the
 * range-list model, ranges are walked into a hidden row table and a visible filtered list; the
 * single-address model uses the first row's two addresses. Asynchronous writes chain through
 * static callbacks that receive the page pointer. A failure goes to the status line, ends the save
 * wait and reads the device again, holding its text so a later walk's completion shows it.
 */
#include "pages/admin/admin_dlg.h"

#include <iterator>

#include "common/exception.h"
#include "common/status_text.h"
#include "common/validators.h"
#include "pages/admin/system_info_dlg.h"
#include "pages/page_support.h"
#include "platform/msgbox.h"
#include "platform/text_dump.h"
#include "snmp/catalogue_loader.h"
#include "snmp/mib_value_maps.h"
#include "ui/page_view.h"

namespace {

// ---- SNMP groups ------------------------------------------------------------------------------
// Columns: OID as stored, name, syntax, access, value map. SVT_SV groups get ".0" on the wire;
// MVT_SV rows carry their instance.

const SnmpVarItem kApArrayTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.11.1.1.1", "dot11APArrayStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11APArrayStatusMap},
    {nullptr},
};
const SnmpVarItem kApModeTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1", "dot11ApMode", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11ApModeMap3},
    {nullptr},
};
const SnmpVarItem kManagerTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.10.1.1", "managerIpAddressStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &ManagerIpAddressStatusMap},
    {nullptr},
};
const SnmpVarItem kVlanStatusTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.6.1.1", "dot11VlanStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11VlanStatusMap},
    {nullptr},
};
const SnmpVarItem kProtectionTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.22.1", "dot11NetworkAccessProtection",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11NetworkAccessProtectionMap},
    {nullptr},
};
// The single-address model's two addresses: the first row of the range table.
const SnmpVarItem kAddressTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.10.1.4.1.3.1", "managerIpAddressPoolStart", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.4.10.1.4.1.4.1", "managerIpAddressPoolEnd", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {nullptr},
};
// Tied to the hidden ping combo; the page never reads or writes it.
const SnmpVarItem kPingTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.12.1", "pingcontrol", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE,
     &PingcontrolMap},
    {nullptr},
};
// Tied to the hidden check 1781; the page never reads or writes it.
const SnmpVarItem kWlanAdminTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.11.3", "adminAPwithWlan", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &AdminAPwithWlanMap},
    {nullptr},
};
// Whether the device answers this object decides the page's model.
const SnmpVarItem kVlanTagTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.10.3.0", "manergeVLANTag", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {nullptr},
};
// The range table; a free row holds "0.0.0.0".
const SnmpVarItem kRangeTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.10.1.4.1.1", "managerIpAddressIndex", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_NOTACCESS},
    {"1.3.6.1.4.1.171.10.37.44.4.10.1.4.1.3", "managerIpAddressPoolStart", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.4.10.1.4.1.4", "managerIpAddressPoolEnd", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {nullptr},
};
// The value is the index of the row the device frees.
const SnmpVarItem kRangeDeleteTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.10.1.3.0", "IpRangeDelete", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {nullptr},
};
const SnmpVarItem kUsersTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.1.1.1.2.1", "usersName", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.4.1.1.1.3.1", "usersPassword", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {nullptr},
};
const SnmpVarItem kConsoleTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.4.1", "telnet", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE,
     &TelnetMap},
    {"1.3.6.1.4.1.171.10.37.44.4.4.2", "ssh", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &SshMap},
    {"1.3.6.1.4.1.171.10.37.44.4.4.3", "timeout", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE,
     &TimeoutMap},
    {nullptr},
};
// Item positions within kConsoleTable. They are used both to bind the combos and to set each
// item's access before a save.
constexpr int kTelnetItem = 0;
constexpr int kSshItem = 1;
constexpr int kTimeoutItem = 2;
const SnmpVarItem kSystemNameTable[] = {
    {"1.3.6.1.2.1.1.5", "sysName", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READWRITE},
    {"1.3.6.1.2.1.1.6", "sysLocation", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READWRITE},
    {nullptr},
};
const SnmpVarItem kTrapTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.5.7.2.1.0", "trapStatus", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE,
     &TrapStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.5.7.2.3.1.2.1", "trapIP", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {nullptr},
};
// Tied to the hidden combo 3001; the page never reads or writes it.
const SnmpVarItem kWebRedirectionTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.14.1.1", "dot11WebRedirectionStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11WebRedirectionStatusMap},
    {nullptr},
};

constexpr int kSync = CSnmpBinding::MODE_SYNC;
constexpr int kAsync = CSnmpBinding::MODE_ASYNC;
const SnmpGroupSpec kApArrayGroup = {kApArrayTable, SVT_SV, 0, kSync, 2000};
const SnmpGroupSpec kApModeGroup = {kApModeTable, MVT_SV, 0, kSync, 10000};
const SnmpGroupSpec kManagerGroup = {kManagerTable, SVT_SV, 0, kSync, 1000};
const SnmpGroupSpec kVlanStatusGroup = {kVlanStatusTable, SVT_SV, 0, kSync};
const SnmpGroupSpec kProtectionGroup = {kProtectionTable, MVT_SV, 0, kSync};
const SnmpGroupSpec kAddressGroup = {kAddressTable, MVT_SV, 0, kSync, 1000};
const SnmpGroupSpec kPingGroup = {kPingTable, SVT_SV, 0, kSync, 1000};
const SnmpGroupSpec kWlanAdminGroup = {kWlanAdminTable, SVT_SV, 0, kSync};
const SnmpGroupSpec kVlanTagGroup = {kVlanTagTable, MVT_SV, 0, kSync, 1000};
// Both range groups read kRangeTable asynchronously. The list group's completion re-runs the
// limit-address check to update Add and Delete, and the table group also names a completion for
// its writes.
const SnmpGroupSpec kRangeListGroup = {kRangeTable, MVT_UMV, 1,
                                       kAsync,      1000,    &CAdminDlg::OnRangeListDone};
const SnmpGroupSpec kRangeTableGroup = {kRangeTable,
                                        MVT_UMV,
                                        1,
                                        kAsync,
                                        1000,
                                        &CAdminDlg::OnRangeTableDone,
                                        &CAdminDlg::OnRangeAddDone};
const SnmpGroupSpec kUsersGroup = {kUsersTable, MVT_SV, 0, kSync, 1000};
const SnmpGroupSpec kConsoleGroup = {kConsoleTable, SVT_SV, 0, kSync, 10000};
// Only a write completion is given: the system name's save continues the chain in
// OnSystemNameSetDone.
const SnmpGroupSpec kSystemNameGroup = {
    kSystemNameTable, SVT_SV, 0, kAsync, 1000, nullptr, &CAdminDlg::OnSystemNameSetDone};
const SnmpGroupSpec kTrapGroup = {kTrapTable, MVT_SV, 0, kSync, 1000};
const SnmpGroupSpec kWebRedirectionGroup = {kWebRedirectionTable, SVT_SV, 0, kSync, 2000};
// Time-out for the one-off session that deletes a range.
constexpr int kDeleteTimeout = 1000;

// Entries of the hidden combos (the value maps' order).
constexpr int kWirelessClient = 3; // AP mode
constexpr int kArrayEnabled = 1;   // AP array status
constexpr int kEnabled = 1;        // VLAN status, access protection, trap status
// The manager status combines the two limit checks. ChecksFromManagerStatus and
// ManagerStatusFromChecks convert it in each direction.
enum ManagerStatus { kLimitNone = 0, kLimitVid = 1, kLimitIp = 2, kLimitBoth = 3 };

// Columns of the hidden range list: the row's own index, start, end.
constexpr int kIndexColumn = 0;
constexpr int kStartColumn = 1;
constexpr int kEndColumn = 2;
// A range row whose start holds this text is free. Fields showing it are blanked for the person.
constexpr char kZeroAddress[] = "0.0.0.0";

constexpr UINT kRefreshingText = 61204; // "Refresh..."
constexpr char kBlankNameText[] = "The System Name field can not be blank.";
constexpr char kInvalidIpText[] = "Invalid IP address!";
constexpr char kRangeWrongText[] = "The IP range is not right,please check...";

// The login, console and ping blocks: they move with the height of the address box.
const UINT kLoginConsolePingIds[] = {2353, 2190, 2191, 2192, 2193, 2181, 1132, 1162,
                                     1168, 1329, 2635, 2636, 1289, 1277, 1098, 1398,
                                     1312, 1704, 2620, 2596, 2612, 1687};
// A subset of the block above; these controls are hidden on every arrange.
const UINT kPingIds[] = {2596, 2612, 1687};
// The system name and trap blocks and "Save": they take the never-shown ping block's place.
const UINT kNameTrapIds[] = {
    2638, 2622, 2183, 2640, 2186, 2639, 2613, 1688, 2641, 1062, CAdminDlg::kSaveId};
// Shown in the range-list model only.
const UINT kRangeOnlyIds[] = {CAdminDlg::kLimitVidId, CAdminDlg::kVidId, CAdminDlg::kRangeListId,
                              CAdminDlg::kAddId, CAdminDlg::kDelId};
constexpr UINT kAddressBoxId = 2589;
constexpr UINT kLoginBoxId = 2353;
constexpr UINT kPingBoxId = 2596;
constexpr UINT kNameBoxId = 2638;
constexpr UINT kFromLabelId = 2580;
constexpr UINT kToLabelId = 2584;
constexpr int kLayoutGap = 5;

// Ends the save wait, if the wait page exists.
void FinishWait() {
    if (CSystemInfoDlg* pWait = SaveWaitPage())
        pWait->FinishSave(0);
}

// A write or walk of a save failed: its text into the status line, and the wait ends.
void FailWait(CVRException* e) {
    SendStatusText(e);
    FinishWait();
}

// A completion of a save's write: a failure's text goes into the status line and ends the wait
// (true); a success is left to the caller.
bool EndedOnFailure(const SnmpResult* pResult) {
    // A zero code means success.
    if (pResult->nCode == 0)
        return false;
    SendStatusText(WM_COPYDATA, pResult->strMessage);
    FinishWait();
    return true;
}

// The refusal of an input check: its box, then the focus (and the text selected) where it says.
bool Refuse(LPCTSTR pszText, CWnd* pFocus = nullptr, bool bSelect = false) {
    // Always returns false, so a check can return its result directly. bSelect is passed only with
    // edits, which the cast takes for granted.
    AfxMessageBox(pszText, MB_OK);
    if (pFocus) {
        pFocus->SetFocus();
        if (bSelect)
            static_cast<CEdit*>(pFocus)->SetSel(0, -1);
    }
    return false;
}

bool StartsWithBlank(const CString& strText) {
    // Only a leading space counts; a leading tab passes.
    return !strText.IsEmpty() && strText[0] == ' ';
}

} // namespace

// The three protocol radios share one handler, which reads the choice back through DDX.
BEGIN_MESSAGE_MAP(CAdminDlg, CScrollDlg)
ON_BN_CLICKED(CAdminDlg::kSaveId, OnSave)
ON_BN_CLICKED(CAdminDlg::kLimitIpId, OnLimitIpCheck)
ON_BN_CLICKED(CAdminDlg::kNoneId, OnConsoleProtocol)
ON_BN_CLICKED(CAdminDlg::kTelnetId, OnConsoleProtocol)
ON_BN_CLICKED(CAdminDlg::kSshId, OnConsoleProtocol)
ON_BN_CLICKED(CAdminDlg::kAddId, OnAddRange)
ON_BN_CLICKED(CAdminDlg::kDelId, OnDeleteRange)
ON_BN_CLICKED(CAdminDlg::kLimitVidId, OnLimitVidCheck)
ON_BN_CLICKED(CAdminDlg::kTrapId, OnTrapCheck)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CAdminDlg::CAdminDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CAdminDlg::~CAdminDlg() {
    // Destroys a window that is still attached, so OnDestroy releases the bindings before the
    // members go.
    if (GetSafeHwnd())
        DestroyWindow();
}

// Binds controls by id, including hidden combos that mirror device values. The DDX_Text, DDX_Radio
// and DDX_Check members move only on UpdateData, so code that sets them calls UpdateData(FALSE)
// afterwards.
void CAdminDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kLimitIpId, m_chkLimitIp);
    DDX_Control(pDX, kIpFromId, m_ipFrom);
    DDX_Control(pDX, kIpToId, m_ipTo);
    DDX_Control(pDX, kLimitVidId, m_chkLimitVid);
    DDX_Control(pDX, kVidId, m_edVid);
    DDX_Control(pDX, kRangeListId, m_lstRanges);
    DDX_Control(pDX, kRangeRowsId, m_lstRangeRows);
    DDX_Control(pDX, 1781, m_chkWlanAdmin);
    DDX_Control(pDX, kUserNameId, m_edUserName);
    DDX_Control(pDX, kOldPasswordId, m_edOldPassword);
    DDX_Control(pDX, kNewPasswordId, m_edNewPassword);
    DDX_Control(pDX, kConfirmId, m_edConfirm);
    DDX_Control(pDX, kDevicePasswordId, m_edDevicePassword);
    DDX_Control(pDX, kTimeoutId, m_cbTimeout);
    DDX_Control(pDX, 1687, m_chkPing);
    DDX_Control(pDX, kSystemNameId, m_edSystemName);
    DDX_Control(pDX, kLocationId, m_edLocation);
    DDX_Control(pDX, kTrapId, m_chkTrap);
    DDX_Control(pDX, kTrapIpId, m_ipTrap);
    DDX_Control(pDX, 1313, m_cbTrapStatus);
    DDX_Control(pDX, 1312, m_cbTelnet);
    DDX_Control(pDX, 1704, m_cbSsh);
    DDX_Control(pDX, 1768, m_cbManagerStatus);
    DDX_Control(pDX, 1400, m_cbVlanStatus);
    DDX_Control(pDX, 1770, m_cbProtection);
    DDX_Control(pDX, 1425, m_cbApMode);
    DDX_Control(pDX, 1427, m_cbApArrayStatus);
    DDX_Control(pDX, 1314, m_cbPing);
    DDX_Control(pDX, 3001, m_cbWebRedirection);
    DDX_Text(pDX, kNewPasswordId, m_strNewPassword);
    DDX_Text(pDX, kOldPasswordId, m_strOldPassword);
    DDX_Text(pDX, kConfirmId, m_strConfirm);
    DDX_Radio(pDX, kNoneId, m_nConsoleProtocol);
    DDX_Check(pDX, kTrapId, m_bTrapEnabled);
}

BOOL CAdminDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    CRect rcClient;
    GetClientRect(&rcClient);
    // The scroll width follows the page view's page when one exists, else the dialog's own width.
    SetScrollSize(g_pPageView ? g_pPageView->m_rcPage.Width() : rcClient.Width(),
                  rcClient.Height());
    // A minus sign may be typed; leaving the field brings the value into the range.
    m_edVid.SetRange(1, 4095, 0);
    // The device's password is held here; the dump masks it like the password edits.
    platform::MarkSecret(&m_edDevicePassword);
    // Runs before the groups exist, to set the trap address field and the hidden trap status combo
    // from the check's initial state.
    OnTrapCheck();
    // A throw here leaves the later group pointers null. Refresh and OnSave test the trap and
    // web-redirection pointers, which are created last, before using any group.
    try {
        IniSnmpRequest();
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    m_edSystemName.SetLimitText(kNameLimit);
    m_edLocation.SetLimitText(kNameLimit);
    for (CEdit* pEdit : {&m_edUserName, &m_edNewPassword, &m_edOldPassword, &m_edDevicePassword})
        pEdit->SetLimitText(kTextLimit);
    return TRUE;
}

// Creates every binding group and ties each device object, by item index, to its control. The
// address fields belong to two groups: the single-address group at items 0 and 1, and the
// range-table group at its start and end items 1 and 2. The model decides which of the two reads
// and writes them.
void CAdminDlg::IniSnmpRequest() {
    m_pApArrayGroup = m_bindings.Create(this, kApArrayGroup);
    m_pApArrayGroup->AssociateCtrl(0, &m_cbApArrayStatus);
    m_pApModeGroup = m_bindings.Create(this, kApModeGroup);
    m_pApModeGroup->AssociateCtrl(0, &m_cbApMode);
    m_pManagerGroup = m_bindings.Create(this, kManagerGroup);
    m_pManagerGroup->AssociateCtrl(0, &m_cbManagerStatus);
    m_pVlanStatusGroup = m_bindings.Create(this, kVlanStatusGroup);
    m_pVlanStatusGroup->AssociateCtrl(0, &m_cbVlanStatus);
    m_pProtectionGroup = m_bindings.Create(this, kProtectionGroup);
    m_pProtectionGroup->AssociateCtrl(0, &m_cbProtection);
    m_pAddressGroup = m_bindings.Create(this, kAddressGroup);
    m_pAddressGroup->AssociateCtrl(0, &m_ipFrom);
    m_pAddressGroup->AssociateCtrl(1, &m_ipTo);
    m_pPingGroup = m_bindings.Create(this, kPingGroup);
    m_pPingGroup->AssociateCtrl(0, &m_cbPing);
    m_pWlanAdminGroup = m_bindings.Create(this, kWlanAdminGroup);
    m_pWlanAdminGroup->AssociateCtrl(0, &m_chkWlanAdmin);
    m_pVlanTagGroup = m_bindings.Create(this, kVlanTagGroup);
    m_pVlanTagGroup->AssociateCtrl(0, &m_edVid);

    m_lstRanges.InsertColumn(0, "ID", LVCFMT_LEFT, 40);
    m_lstRanges.InsertColumn(1, "IP From", LVCFMT_LEFT, 160);
    m_lstRanges.InsertColumn(2, "IP To", LVCFMT_LEFT, 160);
    m_pRangeListGroup = m_bindings.Create<CSnmpNumberedListBinding>(this, kRangeListGroup);
    m_pRangeListGroup->AttachListCtrl(&m_lstRanges, true);
    m_pRangeListGroup->m_nFilterColumn = kEndColumn;
    m_pRangeListGroup->m_strFilterText = kZeroAddress;
    // Clicks on the visible list go to OnRangeClicked with this page, which maps the click to the
    // hidden table's row.
    m_lstRanges.SetCallback(&CAdminDlg::OnRangeClicked, this, TRUE);

    // The hidden table holds the device's rows, free ones included, so the row to write is chosen
    // there.
    m_pRangeTableGroup = m_bindings.Create(this, kRangeTableGroup);
    m_pRangeTableGroup->AttachListCtrl(&m_lstRangeRows, true);
    m_pRangeTableGroup->AssociateCtrl(1, &m_ipFrom);
    m_pRangeTableGroup->AssociateCtrl(2, &m_ipTo);

    m_pUsersGroup = m_bindings.Create(this, kUsersGroup);
    m_pUsersGroup->AssociateCtrl(0, &m_edUserName);
    m_pUsersGroup->AssociateCtrl(1, &m_edDevicePassword);
    m_pConsoleGroup = m_bindings.Create(this, kConsoleGroup);
    m_pConsoleGroup->AssociateCtrl(kTelnetItem, &m_cbTelnet);
    m_pConsoleGroup->AssociateCtrl(kSshItem, &m_cbSsh);
    m_pConsoleGroup->AssociateCtrl(kTimeoutItem, &m_cbTimeout);
    m_pSystemNameGroup = m_bindings.Create(this, kSystemNameGroup);
    m_pSystemNameGroup->AssociateCtrl(0, &m_edSystemName);
    m_pSystemNameGroup->AssociateCtrl(1, &m_edLocation);
    m_pTrapGroup = m_bindings.Create(this, kTrapGroup);
    m_pTrapGroup->AssociateCtrl(0, &m_cbTrapStatus);
    m_pTrapGroup->AssociateCtrl(1, &m_ipTrap);
    m_pWebRedirectionGroup =
        m_bindings.Create<CSnmpNumberedListBinding>(this, kWebRedirectionGroup);
    m_pWebRedirectionGroup->AssociateCtrl(0, &m_cbWebRedirection);
}

// Reads the groups in blocks, each with its own catch, so one failing block does not stop the
// others. The order matters. The VLAN-tag read sets m_bRangeList before the ranges are walked and
// the layout is arranged, and the manager status is read before the checks are set from it.
void CAdminDlg::Refresh() {
    if (!m_pTrapGroup || !m_pWebRedirectionGroup)
        return;
    try {
        m_pSystemNameGroup->Refresh();
        m_pTrapGroup->Refresh();
        // The trap check follows the hidden status combo read from the device. UpdateData(FALSE)
        // pushes the value to the check before OnTrapCheck enables the address field.
        m_bTrapEnabled = m_cbTrapStatus.GetCurSel() == kEnabled ? 1 : 0;
        UpdateData(FALSE);
        OnTrapCheck();
    } catch (CVRException* e) {
        e->Delete();
    }
    try {
        m_pVlanTagGroup->Refresh();
        // A successful read alone picks the range-list model; the value read goes into the VID
        // edit.
        m_bRangeList = 1;
    } catch (CVRException* e) {
        // A device without the management VLAN keeps two single addresses; no message.
        m_bRangeList = 0;
        e->Delete();
    }
    try {
        m_pVlanStatusGroup->Refresh();
        m_pProtectionGroup->Refresh();
    } catch (CVRException* e) {
        e->Delete();
    }
    try {
        CString strRefreshing;
        strRefreshing.LoadString(kRefreshingText);
        SendStatusText(WM_COPYDATA, strRefreshing);
        // The walk may complete later, and OnRangeTableDone then replaces the refreshing text with
        // the walk's result.
        WalkRanges();
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    ArrangeLayout();
    // The VID edit is usable only in the range-list model with its check set. The AP mode test at
    // the end may disable it again.
    m_edVid.EnableWindow(m_bRangeList && m_chkLimitVid.GetCheck() == BST_CHECKED);
    try {
        m_pManagerGroup->Refresh();
        // In the range-list model, the address fields are filled by the walk and by range clicks
        // instead.
        if (!m_bRangeList)
            m_pAddressGroup->Refresh();
    } catch (CVRException* e) {
        e->Delete();
    }
    ChecksFromManagerStatus();
    OnLimitVidCheck();
    try {
        m_pConsoleGroup->Refresh();
        m_pUsersGroup->Refresh();
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    // A switch read above its first entry counts as on; telnet wins if both are on.
    if (m_cbTelnet.GetCurSel() > 0)
        m_nConsoleProtocol = kProtocolTelnet;
    else if (m_cbSsh.GetCurSel() > 0)
        m_nConsoleProtocol = kProtocolSsh;
    else
        m_nConsoleProtocol = kProtocolNone;
    m_cbTimeout.EnableWindow(m_nConsoleProtocol != kProtocolNone);
    UpdateData(FALSE);
    BlankZeroAddresses();
    OnLimitIpCheck();
    // The password fields show the device's password (masked): an untouched save keeps it.
    const CString strPassword = WindowTextOf(m_edDevicePassword);
    m_strNewPassword = strPassword;
    m_strOldPassword = strPassword;
    m_strConfirm = strPassword;
    UpdateData(FALSE);
    try {
        m_pApArrayGroup->Refresh();
        m_pApModeGroup->Refresh();
    } catch (CVRException* e) {
        SendStatusText(e);
        // When the AP reads fail, the limit checks keep the enabling the earlier steps gave them.
        return;
    }
    // The management limits are the array's or do not apply to a client.
    if (m_cbApMode.GetCurSel() == kWirelessClient ||
        m_cbApArrayStatus.GetCurSel() == kArrayEnabled) {
        m_chkLimitIp.EnableWindow(FALSE);
        m_chkLimitVid.EnableWindow(FALSE);
        m_edVid.EnableWindow(FALSE);
        return;
    }
    m_chkLimitIp.EnableWindow(TRUE);
    m_chkLimitVid.EnableWindow(TRUE);
    m_edVid.EnableWindow(m_chkLimitVid.GetCheck() == BST_CHECKED);
}

// Sets the list group's m_nRowNumber back to 1 before each walk, then walks the visible list and
// the hidden table, in that order.
void CAdminDlg::WalkRanges() {
    m_pRangeListGroup->m_nRowNumber = 1;
    m_pRangeListGroup->Refresh();
    m_pRangeTableGroup->Refresh();
}

// Moves each listed control vertically by nDy, in client coordinates. Ids without a control are
// skipped, and a zero shift does nothing.
void CAdminDlg::MoveCtrls(const UINT* pIds, int nCount, int nDy) {
    if (nDy == 0)
        return;
    for (int i = 0; i < nCount; ++i) {
        CWnd* pCtrl = GetDlgItem(static_cast<int>(pIds[i]));
        if (!pCtrl)
            continue;
        CRect rc;
        pCtrl->GetWindowRect(&rc);
        ScreenToClient(&rc);
        rc.OffsetRect(0, nDy);
        pCtrl->MoveWindow(&rc);
    }
}

// Shows the range-only controls and relabels the address fields for the current model. The blocks
// below the address box move only when the model and the current layout disagree, and each move
// toggles m_bSingleLayout.
void CAdminDlg::ArrangeLayout() {
    const int nShow = m_bRangeList ? SW_SHOW : SW_HIDE;
    for (UINT nId : kRangeOnlyIds) {
        if (CWnd* pCtrl = GetDlgItem(static_cast<int>(nId)))
            pCtrl->ShowWindow(nShow);
    }
    SetDlgItemText(kFromLabelId, m_bRangeList ? "IP Range From" : "Limit Administrator IP 1");
    SetDlgItemText(kToLabelId, m_bRangeList ? "To" : "Limit Administrator IP 2");
    CWnd* pAddressBox = GetDlgItem(kAddressBoxId);
    CWnd* pLoginBox = GetDlgItem(kLoginBoxId);
    if (pAddressBox && pLoginBox && m_bRangeList == (m_bSingleLayout ? 1 : 0)) {
        // The single-address layout closes the gap the range list leaves; the range-list layout
        // opens it again by the same distance.
        int nDy = m_nLayoutShift;
        // Going to the single layout measures the distance from the range list's top to the login
        // box's top, less the gap, and moves up by it; going back reuses the stored shift
        // downward. E.g. with the list top at 200 and the login top at 320, the shift is 115, so
        // the box shrinks and the blocks rise by 115.
        if (!m_bSingleLayout) {
            CRect rcList, rcLogin;
            m_lstRanges.GetWindowRect(&rcList);
            pLoginBox->GetWindowRect(&rcLogin);
            m_nLayoutShift = rcLogin.top - rcList.top - kLayoutGap;
            nDy = -m_nLayoutShift;
        }
        CRect rcBox;
        pAddressBox->GetWindowRect(&rcBox);
        ScreenToClient(&rcBox);
        rcBox.bottom += nDy;
        pAddressBox->MoveWindow(&rcBox);
        MoveCtrls(kLoginConsolePingIds, static_cast<int>(std::size(kLoginConsolePingIds)), nDy);
        m_bSingleLayout = !m_bSingleLayout;
    }
    // The ping block is never shown: the system name and trap blocks take its place.
    for (UINT nId : kPingIds) {
        if (CWnd* pCtrl = GetDlgItem(static_cast<int>(nId)))
            pCtrl->ShowWindow(SW_HIDE);
    }
    CWnd* pPingBox = GetDlgItem(kPingBoxId);
    CWnd* pNameBox = GetDlgItem(kNameBoxId);
    if (!pPingBox || !pNameBox)
        return;
    CRect rcPing, rcName;
    pPingBox->GetWindowRect(&rcPing);
    pNameBox->GetWindowRect(&rcName);
    // Moves the name, trap and Save controls by the distance between the ping box's top and the
    // name box's top. When the tops already match, the shift is zero and MoveCtrls returns at
    // once.
    MoveCtrls(kNameTrapIds, static_cast<int>(std::size(kNameTrapIds)), rcPing.top - rcName.top);
}

// The IP check is set for kLimitIp or kLimitBoth, and the VID check for kLimitVid or kLimitBoth.
void CAdminDlg::ChecksFromManagerStatus() {
    const int nStatus = m_cbManagerStatus.GetCurSel();
    m_chkLimitIp.SetCheck(nStatus == kLimitIp || nStatus == kLimitBoth ? BST_CHECKED
                                                                       : BST_UNCHECKED);
    m_chkLimitVid.SetCheck(nStatus == kLimitVid || nStatus == kLimitBoth ? BST_CHECKED
                                                                         : BST_UNCHECKED);
}

// The inverse mapping: e.g. both checks set give kLimitBoth, and neither gives kLimitNone.
void CAdminDlg::ManagerStatusFromChecks() {
    const bool bIp = m_chkLimitIp.GetCheck() == BST_CHECKED;
    const bool bVid = m_chkLimitVid.GetCheck() == BST_CHECKED;
    m_cbManagerStatus.SetCurSel(bIp && bVid ? kLimitBoth
                                : bVid      ? kLimitVid
                                : bIp       ? kLimitIp
                                            : kLimitNone);
}

void CAdminDlg::BlankZeroAddresses() {
    for (CNotifyIPAddressCtrl* pField : {&m_ipFrom, &m_ipTo}) {
        if (WindowTextOf(*pField) == kZeroAddress)
            pField->ClearAddress();
    }
}

// Also keeps the hidden manager status in step with the IP check. The Add and Delete buttons are
// handled only in the range-list model. Delete stays usable with the check cleared while ranges
// are listed, so a listed range can still be removed.
void CAdminDlg::OnLimitIpCheck() {
    const BOOL bChecked = m_chkLimitIp.GetCheck() == BST_CHECKED;
    if (bChecked)
        m_cbManagerStatus.SetCurSel(m_chkLimitVid.GetCheck() == BST_CHECKED ? kLimitBoth
                                                                            : kLimitIp);
    else
        m_cbManagerStatus.SetCurSel(kLimitNone);
    m_ipFrom.EnableWindow(bChecked);
    m_ipTo.EnableWindow(bChecked);
    m_bLimitAddress = bChecked ? 1 : 0;
    if (!m_bRangeList)
        return;
    GetDlgItem(kAddId)->EnableWindow(bChecked);
    GetDlgItem(kDelId)->EnableWindow(bChecked || m_lstRanges.GetItemCount() > 0);
}

// Setting the VID limit while VLAN status or access protection is on shows a warning and sets the
// hidden VLAN status combo to its first entry.
void CAdminDlg::OnLimitVidCheck() {
    if (m_chkLimitVid.GetCheck() != BST_CHECKED) {
        m_edVid.EnableWindow(FALSE);
        return;
    }
    m_edVid.EnableWindow(TRUE);
    if (m_cbVlanStatus.GetCurSel() == kEnabled || m_cbProtection.GetCurSel() == kEnabled) {
        AfxMessageBox("If Limit Administrator Status enable, VLAN Status and Network Access "
                      "Protection Status will be disable!",
                      MB_OK);
        m_cbVlanStatus.SetCurSel(0);
    }
}

// Reads the radio into m_nConsoleProtocol and sets the two hidden switch combos: entry 1 for the
// chosen protocol, entry 0 for the other. The time-out field is usable only with a protocol
// chosen.
void CAdminDlg::OnConsoleProtocol() {
    UpdateData(TRUE);
    m_cbTelnet.SetCurSel(m_nConsoleProtocol == kProtocolTelnet ? 1 : 0);
    m_cbSsh.SetCurSel(m_nConsoleProtocol == kProtocolSsh ? 1 : 0);
    m_cbTimeout.EnableWindow(m_nConsoleProtocol != kProtocolNone);
}

// The hidden trap status combo follows the check: entry 1 when checked, entry 0 when not.
void CAdminDlg::OnTrapCheck() {
    const bool bChecked = m_chkTrap.GetCheck() == BST_CHECKED;
    m_ipTrap.EnableWindow(bChecked);
    m_cbTrapStatus.SetCurSel(bChecked ? 1 : 0);
}

// ---- address ranges ----------------------------------------------------------------------------

int CAdminDlg::FindRangeRow(const CString& strStart, const CString& strEnd) const {
    // Matches the start and end texts exactly; returns -1 when the range is not in the hidden
    // table.
    for (int nRow = 0; nRow < m_lstRangeRows.GetItemCount(); ++nRow) {
        if (m_lstRangeRows.GetItemText(nRow, kStartColumn) == strStart &&
            m_lstRangeRows.GetItemText(nRow, kEndColumn) == strEnd)
            return nRow;
    }
    return -1;
}

void CAdminDlg::OnRangeListDone(CSnmpBinding*, const SnmpResult*, void* pPage) {
    // Runs after each walk of the visible list, so Add and Delete reflect the new row count.
    static_cast<CAdminDlg*>(pPage)->OnLimitIpCheck();
}

void CAdminDlg::OnRangeTableDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CAdminDlg*>(pPage);
    // A failed write that made the page read again keeps its text in the status line.
    const bool bFailureHeld = self->m_heldFailure.IsHeld();
    // The held text is taken whether or not the walk succeeded.
    const CString strFailure = self->m_heldFailure.Take(CString());
    if (pResult->nCode != 0) {
        if (bFailureHeld)
            SendStatusText(WM_COPYDATA, strFailure);
        return;
    }
    const int nFree = self->FirstFreeRangeRow();
    // The first free row takes the next added range unless a click on a range chooses that
    // range's row instead. The single-address model shows the first row's addresses in the same
    // fields: they stay.
    if (nFree >= 0 && self->m_bRangeList) {
        self->m_lstRangeRows.SelectItem(nFree);
        self->BlankZeroAddresses();
    }
    // No free row means the device's table is full. CheckRangeInput then requires a chosen range
    // to write over.
    self->m_bTableFull = nFree < 0 ? 1 : 0;
    // A held failure is shown instead of the walk's own message.
    SendStatusText(WM_COPYDATA, strFailure.IsEmpty() ? pResult->strMessage : strFailure);
}

int CAdminDlg::FirstFreeRangeRow() const {
    for (int nRow = 0; nRow < m_lstRangeRows.GetItemCount(); ++nRow) {
        // This tests the start column, while the visible list's filter is set on the end column.
        if (m_lstRangeRows.GetItemText(nRow, kStartColumn) == kZeroAddress)
            return nRow;
    }
    return -1;
}

void CAdminDlg::ReadAgainAfterFailure(const CString& strFailure, int nCode, bool bWholePage) {
    // A device that did not answer is not asked again: the reads would only wait for their
    // time-outs once more, with the window held.
    if (!DeviceAnswered(nCode))
        return;
    // The text is held before the reads, so that the range table's completion shows it instead of
    // its own message.
    m_heldFailure.Hold(strFailure);
    // A failed save rereads the whole page. A failed range write rereads only the manager status
    // and the ranges.
    if (bWholePage) {
        Refresh();
    } else {
        try {
            m_pManagerGroup->Refresh();
            ChecksFromManagerStatus();
            WalkRanges();
        } catch (CVRException* e) {
            e->Delete();
        }
    }
    // Without a walk under way no completion puts the failure back.
    if (!m_pRangeTableGroup->IsBusy() && m_heldFailure.IsHeld())
        SendStatusText(WM_COPYDATA, m_heldFailure.Take(CString()));
}

void CAdminDlg::FailWrite(CVRException* e, bool bWholePage) {
    // The text and code are copied before FailWait hands the exception on, and only the copies are
    // used after it.
    const CString strFailure = e->GetMessageText();
    const int nCode = e->GetCode();
    FailWait(e);
    ReadAgainAfterFailure(strFailure, nCode, bWholePage);
}

void CAdminDlg::OnRangeClicked(NMHDR*, LRESULT*, void* pPage) {
    static_cast<CAdminDlg*>(pPage)->OnRangeListClick();
}

void CAdminDlg::OnRangeListClick() {
    // The visible list is filtered, so its positions need not match the hidden table's. The row is
    // found by matching the start and end texts, and choosing it makes the next Add overwrite that
    // range.
    const int nShown = m_lstRanges.GetNextItem(-1, LVNI_SELECTED);
    if (nShown < 0)
        return;
    const int nRow = FindRangeRow(m_lstRanges.GetItemText(nShown, kStartColumn),
                                  m_lstRanges.GetItemText(nShown, kEndColumn));
    if (nRow >= 0)
        m_lstRangeRows.SelectItem(nRow);
    BlankZeroAddresses();
}

bool CAdminDlg::CheckRangeInput() {
    for (CNotifyIPAddressCtrl* pField : {&m_ipFrom, &m_ipTo}) {
        if (pField->IsBlank())
            return Refuse("The IP address should not be empty!", pField);
        if (!IsValidIpAddress(pField))
            return Refuse(kInvalidIpText, pField);
    }
    const UINT nStart = IpCtrlToUInt(&m_ipFrom);
    const UINT nEnd = IpCtrlToUInt(&m_ipTo);
    // A range lies within one /24 network and does not run backwards.
    if (nStart > nEnd || (nStart & 0xFFFFFF00u) != (nEnd & 0xFFFFFF00u))
        return Refuse(kRangeWrongText, &m_ipFrom);
    // A full table takes a range only over the one chosen in the list. Without a chosen row of
    // the device's table (a walk that failed chooses none) there is no row to write either.
    if ((m_bTableFull && m_lstRanges.GetNextItem(-1, LVNI_SELECTED) < 0) ||
        m_lstRangeRows.GetNextItem(-1, LVNI_SELECTED) < 0) {
        AfxMessageBox("Maximum number of IP Range List is 4!", MB_OK);
        // This refusal clears the fields, unlike the earlier ones, which keep the text and put the
        // focus on a field.
        m_ipFrom.ClearAddress();
        m_ipTo.ClearAddress();
        return false;
    }
    return true;
}

// Writes the manager status first, then the chosen hidden row from the two fields. The table
// group's write completion, OnRangeAddDone, walks again and ends the wait.
void CAdminDlg::OnAddRange() {
    if (!m_pRangeTableGroup || !CheckRangeInput())
        return;
    CSystemInfoDlg* pWait = SaveWaitPage();
    if (pWait)
        pWait->ShowSaveWait(0);
    SendStatusText(WM_COPYDATA, "Set settings...");
    try {
        m_pManagerGroup->Save(true, true);
        // The chosen row of the device's table, from the two address fields: the row of the
        // range a click chose, which changes that range, or else the first free row the walk
        // chose, which adds one.
        m_pRangeTableGroup->Save(false, true);
    } catch (CVRException* e) {
        FailWrite(e, false);
    }
}

void CAdminDlg::OnRangeAddDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CAdminDlg*>(pPage);
    if (EndedOnFailure(pResult)) {
        self->ReadAgainAfterFailure(pResult->strMessage, pResult->nCode, false);
        return;
    }
    // On success, the walk starts before the wait ends. A walk that cannot start ends the wait
    // with its error and leaves the fields filled.
    try {
        self->WalkRanges();
    } catch (CVRException* e) {
        FailWait(e);
        return;
    }
    FinishWait();
    SendStatusText(WM_COPYDATA, pResult->strMessage);
    self->m_ipFrom.ClearAddress();
    self->m_ipTo.ClearAddress();
}

void CAdminDlg::OnDeleteRange() {
    // The range to delete is the one chosen in the list (its row of the device's table).
    if (m_lstRanges.GetNextItem(-1, LVNI_SELECTED) < 0)
        return;
    // The hidden row chosen by the last click or walk. A visible selection without a chosen hidden
    // row deletes nothing.
    const int nRow = m_lstRangeRows.GetNextItem(-1, LVNI_SELECTED);
    if (nRow < 0)
        return;
    const int nStatus = m_cbManagerStatus.GetCurSel();
    bool bWaiting = false;
    try {
        // Deleting the last listed range while the IP limit is on first turns the limit off on the
        // device. Cancel stops before anything is written.
        if (m_lstRanges.GetItemCount() == 1 && (nStatus == kLimitIp || nStatus == kLimitBoth)) {
            if (MessageBox("Limit Admin IP will be disabled if the Limit Admin IP rule list is "
                           "null!",
                           "Warning", MB_OKCANCEL) != IDOK)
                return;
            m_cbManagerStatus.SetCurSel(kLimitNone);
            m_chkLimitIp.SetCheck(BST_UNCHECKED);
            m_pManagerGroup->Save(true, true);
        }
        // The device frees the row by its own index: its table may hold free rows between used
        // ones, so the row's position in the list is not its index.
        CSnmpSession session;
        session.m_nTimeout = kDeleteTimeout;
        // A session made on the stack for this one write, whose value is the index text from
        // column 0.
        session.m_varList = CSnmpVarList(kRangeDeleteTable, MVT_SV, 0);
        session.m_varList.GetItem(0)->strValue = m_lstRangeRows.GetItemText(nRow, kIndexColumn);
        SendStatusText(WM_COPYDATA, "Delete IP range...");
        if (CSystemInfoDlg* pWait = SaveWaitPage()) {
            pWait->ShowSaveWait(0);
            bWaiting = true;
        }
        // Held until the device's answer or the session's time-out, however late: the completion
        // ends the wait either way.
        SetAndWait(session, &CAdminDlg::OnRangeDeleteDone, this);
    } catch (CVRException* e) {
        const CString strFailure = e->GetMessageText();
        const int nCode = e->GetCode();
        SendStatusText(e);
        // bWaiting records whether the wait page was shown before the throw, so only a shown wait
        // is finished.
        if (bWaiting)
            FinishWait();
        ReadAgainAfterFailure(strFailure, nCode, false);
    }
}

void CAdminDlg::OnRangeDeleteDone(const SnmpResult* pResult, CSnmpVarList*, void* pPage) {
    auto* self = static_cast<CAdminDlg*>(pPage);
    if (EndedOnFailure(pResult)) {
        self->ReadAgainAfterFailure(pResult->strMessage, pResult->nCode, false);
        return;
    }
    // Unlike add, the wait ends before the walk starts, and a failing walk leaves its error in the
    // status line.
    CString strRefreshing;
    strRefreshing.LoadString(kRefreshingText);
    SendStatusText(WM_COPYDATA, strRefreshing);
    FinishWait();
    try {
        self->WalkRanges();
    } catch (CVRException* e) {
        SendStatusText(e);
        return;
    }
    SendStatusText(WM_COPYDATA, pResult->strMessage);
}

// ---- save --------------------------------------------------------------------------------------

bool CAdminDlg::CheckSingleAddresses() {
    CNotifyIPAddressCtrl* const fields[] = {&m_ipFrom, &m_ipTo};
    if (m_ipFrom.IsBlank() && m_ipTo.IsBlank())
        return Refuse("You at least must input one IP address!", &m_ipFrom);
    // A blank address is written as "0.0.0.0"; only the typed ones are checked.
    bool bTyped[2] = {};
    for (int i = 0; i < 2; ++i) {
        bTyped[i] = !fields[i]->IsBlank();
        if (!bTyped[i])
            fields[i]->SetWindowText(kZeroAddress);
    }
    if (WindowTextOf(m_ipFrom) == WindowTextOf(m_ipTo)) {
        // The fill is undone before the box, so the person sees blank fields again.
        BlankZeroAddresses();
        return Refuse("Limit Administrator IP 1 is the same as Limit Administrator IP 2.", &m_ipTo);
    }
    for (int i = 0; i < 2; ++i) {
        if (bTyped[i] && !IsValidIpAddress(fields[i])) {
            BlankZeroAddresses();
            return Refuse(kInvalidIpText, fields[i]);
        }
    }
    return true;
}

// Checks run in a fixed order, and the first failure shows its box and stops. Single addresses are
// checked only in the single-address model, and the VID only in the range-list model.
bool CAdminDlg::CheckSaveInput() {
    const bool bLimitIp = m_chkLimitIp.GetCheck() == BST_CHECKED;
    // Only the range-list model keeps its addresses in the list.
    if (m_bRangeList && bLimitIp && m_lstRanges.GetItemCount() == 0)
        return Refuse("Please add Limit Admin IP Range!");
    const CString strName = WindowTextOf(m_edSystemName);
    if (strName.IsEmpty())
        return Refuse(kBlankNameText, &m_edSystemName);
    if (StartsWithBlank(strName))
        return Refuse("The first character of System Name can't be blank.", &m_edSystemName);
    if (StartsWithBlank(WindowTextOf(m_edLocation)))
        return Refuse("The first character of Location can't be blank.", &m_edLocation);
    const CString strUser = WindowTextOf(m_edUserName);
    if (strUser.IsEmpty())
        return Refuse("Please input the Login Name.", &m_edUserName);
    if (StartsWithBlank(strUser))
        return Refuse("The Login Name is with invalid character. Please check it.", &m_edUserName);
    if (!m_bRangeList && bLimitIp && !CheckSingleAddresses())
        return false;
    if (m_bRangeList && m_chkLimitVid.GetCheck() == BST_CHECKED) {
        const CString strVid = WindowTextOf(m_edVid);
        // -1 is the fallback for unreadable text, which the range test refuses; "4096" is refused
        // too.
        const int nVid = ParseNumberText(strVid, -1);
        if (strVid.IsEmpty() || nVid < 0 || nVid > 4095)
            return Refuse("Please input valid VID!", &m_edVid);
    }
    // Refresh filled m_strOldPassword with the device's password, so an untouched field passes and
    // a changed one must match the device's password.
    if (m_strOldPassword != WindowTextOf(m_edDevicePassword)) {
        BlankZeroAddresses();
        return Refuse("Old password is wrong!Please input again", &m_edOldPassword);
    }
    // Tested against kTextLimit, the same limit the edit uses while typing.
    if (strUser.GetLength() > kTextLimit)
        return Refuse("Please limit user name to 64 characters!", &m_edUserName, true);
    if (m_strNewPassword != m_strConfirm)
        return Refuse("The Password is not match!Please enter again!", &m_edConfirm, true);
    if (strName.IsEmpty())
        return Refuse(kBlankNameText);
    return true;
}

// Pulls the DDX values in and checks them, then writes the groups in order. The system name's
// write completes in OnSystemNameSetDone, which writes the traps and ends the save.
void CAdminDlg::OnSave() {
    if (!m_pTrapGroup || !m_pWebRedirectionGroup)
        return;
    UpdateData(TRUE);
    if (!CheckSaveInput())
        return;
    // The hidden device password field takes the new password before the write, because the users
    // group writes that field as the password.
    m_edDevicePassword.SetWindowText(m_strNewPassword);
    CSystemInfoDlg* pWait = SaveWaitPage();
    if (pWait)
        pWait->ShowSaveWait(0);
    // Both switches are written, so the device holds what the radio buttons show: the one chosen
    // on, the other off (a protocol the person did not change keeps the switches as read). The
    // time-out only with a protocol on.
    CSnmpVarList& console = m_pConsoleGroup->m_session.m_varList;
    console.SetAccess(kTelnetItem, SNMP_ACCESS_READWRITE);
    console.SetAccess(kSshItem, SNMP_ACCESS_READWRITE);
    console.SetAccess(kTimeoutItem, m_nConsoleProtocol == kProtocolNone ? SNMP_ACCESS_READONLY
                                                                        : SNMP_ACCESS_READWRITE);
    // The hidden manager status is set from the checks just before it is written.
    ManagerStatusFromChecks();
    try {
        m_pUsersGroup->Save(true, true);
        m_pManagerGroup->Save(true, true);
        // The two single addresses are written only with the IP limit on. In the range-list model,
        // ranges are written by Add instead.
        if (!m_bRangeList && m_chkLimitIp.GetCheck() == BST_CHECKED)
            m_pAddressGroup->Save(true, true);
        m_pConsoleGroup->Save(true, true);
        if (m_bRangeList)
            m_pVlanTagGroup->Save(true, true);
        // The trap group follows once the device has taken the system name.
        m_pSystemNameGroup->Save(true, true);
    } catch (CVRException* e) {
        // The groups written before stay written; the page shows what the device now holds.
        FailWrite(e, true);
    }
}

void CAdminDlg::OnSystemNameSetDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    // The second link of the save chain: the trap group is written only after the name write
    // succeeded, and EndSave then rereads the page.
    auto* self = static_cast<CAdminDlg*>(pPage);
    if (EndedOnFailure(pResult)) {
        self->ReadAgainAfterFailure(pResult->strMessage, pResult->nCode, true);
        return;
    }
    try {
        self->m_pTrapGroup->Save(true, true);
    } catch (CVRException* e) {
        self->FailWrite(e, true);
        return;
    }
    self->EndSave();
}

// Clears the password members before Refresh, which fills them again with the device's password.
// The wait ends only after the reread.
void CAdminDlg::EndSave() {
    SendStatusText(WM_COPYDATA, "Setting Success.");
    m_strNewPassword.Empty();
    m_strOldPassword.Empty();
    m_strConfirm.Empty();
    UpdateData(FALSE);
    Refresh();
    FinishWait();
}

void CAdminDlg::OnDestroy() {
    // Deletes all bindings in one call, then clears every group pointer, so the null checks in
    // Refresh, OnSave and OnAddRange turn later calls into no-ops.
    CScrollDlg::OnDestroy();
    m_bindings.DeleteAll();
    for (CSnmpCtrlBinding** ppGroup :
         {&m_pApArrayGroup, &m_pApModeGroup, &m_pManagerGroup, &m_pVlanStatusGroup,
          &m_pProtectionGroup, &m_pAddressGroup, &m_pPingGroup, &m_pWlanAdminGroup,
          &m_pVlanTagGroup, &m_pRangeTableGroup, &m_pUsersGroup, &m_pConsoleGroup,
          &m_pSystemNameGroup, &m_pTrapGroup})
        *ppGroup = nullptr;
    m_pRangeListGroup = nullptr;
    m_pWebRedirectionGroup = nullptr;
}
