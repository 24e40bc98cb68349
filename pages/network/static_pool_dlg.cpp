#include "pages/network/static_pool_dlg.h"

#include "common/exception.h"
#include "common/status_text.h"
#include "common/validators.h"
#include "pages/admin/system_info_dlg.h"
#include "pages/network/dhcp_server_dlg.h"
#include "pages/network/page_requests.h"
#include "platform/msgbox.h"
#include "snmp/mib_value_maps.h"

CStaticPoolDlg g_dlgStaticPool;

namespace {

// ---- SNMP groups ------------------------------------------------------------------------------
// Columns: OID as stored, name, syntax, access, value map.

const SnmpVarItem kPoolTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.1.3.2.1.1", "Index", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_NOTACCESS},
    {"1.3.6.1.4.1.171.10.37.44.3.1.3.2.1.3", "Host Name", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.1.3.2.1.4", "IP", SNMP_SYNTAX_IPADDRESS, SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.1.3.2.1.5", "MAC", SNMP_SYNTAX_MACADDRESS, SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.1.3.2.1.6", "Mask", SNMP_SYNTAX_IPADDRESS, SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.1.3.2.1.7", "Gateway", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.1.3.2.1.8", "DNS", SNMP_SYNTAX_IPADDRESS, SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.1.3.2.1.9", "WINS", SNMP_SYNTAX_IPADDRESS, SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.1.3.2.1.10", "Domain", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.1.3.2.1.2", "Status", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE,
     &DhcpServerStaticStatusMap},
    {nullptr},
};
// The first four objects of the pool table, one numbered row per used slot.
const SnmpVarItem kListTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.1.3.2.1.1", "Index", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_NOTACCESS},
    {"1.3.6.1.4.1.171.10.37.44.3.1.3.2.1.3", "Host Name", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.1.3.2.1.4", "IP", SNMP_SYNTAX_IPADDRESS, SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.1.3.2.1.5", "MAC", SNMP_SYNTAX_MACADDRESS, SNMP_ACCESS_READWRITE},
    {nullptr},
};
// Deletion writes this single integer object with the slot's Index as its value, instead of
// writing through the pool group.
constexpr char kDeleteOid[] = "1.3.6.1.4.1.171.10.37.44.3.1.3.3";
constexpr char kDeleteName[] = "dhcpServerStaticDelete";
constexpr int kDeleteTimeout = 1000;

// Both groups are asynchronous; only the pool group registers completion callbacks, so every pool
// read ends in OnPoolGetDone and every pool write ends in OnPoolSetDone.
constexpr int kAsync = CSnmpBinding::MODE_ASYNC;
const SnmpGroupSpec kPoolGroup = {kPoolTable,
                                  MVT_UMV,
                                  1,
                                  kAsync,
                                  1000,
                                  &CStaticPoolDlg::OnPoolGetDone,
                                  &CStaticPoolDlg::OnPoolSetDone};
const SnmpGroupSpec kListGroup = {kListTable, MVT_UMV, 1, kAsync, 1000};

// A width of 0 keeps the Index column in the visible list without showing it; the list is still
// matched to the hidden list by column position.
struct Column {
    LPCTSTR pszTitle;
    int nWidth;
};
const Column kColumns[] = {
    {"Index", 0}, {"Host Name", 105}, {"IP Address", 105}, {"MAC Address", 115}};

constexpr char kRefreshingText[] = "Refresh...";
// An IP column holding exactly this text marks a free slot (IsFreeRow), and the list group filters
// on it.
constexpr char kBlankAddress[] = "0.0.0.0";
// ClearFields puts this text into the MAC field, and OnAdd empties the field again when it still
// shows it.
constexpr char kBlankMac[] = "000000000000";
constexpr UINT kAddingCaption = 61207;  // "Static IP Pool Adding"
constexpr UINT kSettingCaption = 61208; // "Static IP Pool Setting"
constexpr UINT kEditorIcon = 227;
// The status combo index set for every non-clearing write; ClearFields sets index 0 for a clearing
// one.
constexpr int kStatusOn = 1;
// Stands in for an exception code of 0 so that FinishWrites still sees a failure.
constexpr int kWriteFailed = -1;
constexpr char kWarning[] = "Warning";
constexpr char kDeleteQuestion[] = "Are you sure that you want to delete the selected entry ?";
// The editor's slot is gone from the lists read since it was opened.
constexpr char kEntryGoneText[] = "The entry is no longer on the device. Please open it again.";
constexpr char kNoFreeSlotText[] = "There is no free entry left on the device.";

CString TextOf(const CWnd& wnd) {
    CString strText;
    wnd.GetWindowText(strText);
    return strText;
}

CString LoadText(UINT nId) {
    CString strText;
    strText.LoadString(nId);
    return strText;
}

// The DHCP server page whose function combo, domain scope and function status this sub-page reads
// and saves.
CDhcpServerDlg& Server() {
    return g_dlgDhcpServer;
}

} // namespace

// ---- the sub-page -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CStaticPoolDlg, CDialog)
ON_BN_CLICKED(CStaticPoolDlg::kAddId, OnAdd)
ON_BN_CLICKED(CStaticPoolDlg::kEditId, OnEdit)
ON_BN_CLICKED(CStaticPoolDlg::kDelId, OnDel)
ON_BN_CLICKED(CStaticPoolDlg::kSaveId, OnSave)
ON_NOTIFY(NM_DBLCLK, CStaticPoolDlg::kListId, OnListDblClk)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CStaticPoolDlg::CStaticPoolDlg() : m_dlgEdit(*this) {}

// Destroys the window only if it still exists.
CStaticPoolDlg::~CStaticPoolDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CStaticPoolDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kListId, m_lstEntries);
    DDX_Control(pDX, kTableListId, m_lstTable);
    DDX_Control(pDX, kAddId, m_btnAdd);
    DDX_Control(pDX, kEditId, m_btnEdit);
    DDX_Control(pDX, kDelId, m_btnDel);
    DDX_Control(pDX, kSaveId, m_btnSave);
}

// The editor is created here as a child of this page because IniSnmpRequest binds its controls to
// the pool group. Any exception from the binding setup goes to the status line, and the dialog
// still opens.
BOOL CStaticPoolDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_bSavePending = false;
    m_writes.clear();
    int nColumn = 0;
    for (const Column& column : kColumns)
        m_lstEntries.InsertColumn(nColumn++, column.pszTitle, LVCFMT_LEFT, column.nWidth);
    m_lstEntries.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT |
                                  LVS_EX_ONECLICKACTIVATE);
    m_lstEntries.SetCallback(&CStaticPoolDlg::OnListClick, this, TRUE);
    m_dlgEdit.Create(CStaticPoolEditDlg::IDD, this);
    m_dlgEdit.m_edDomain.LimitText(30);
    m_dlgEdit.m_edMac.LimitText(12);
    m_dlgEdit.m_edHostName.LimitText(20);
    try {
        IniSnmpRequest();
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    return TRUE;
}

// The ten controls are in the same order as the ten items of kPoolTable (Index, Host Name, IP,
// MAC, Mask, Gateway, DNS, WINS, Domain, Status). Item 8 is Domain, the item kDomainItem names.
void CStaticPoolDlg::IniSnmpRequest() {
    m_pPoolGroup = m_bindings.Create(this, kPoolGroup);
    m_pPoolGroup->AttachListCtrl(&m_lstTable, true);
    CStaticPoolEditDlg& edit = m_dlgEdit;
    CWnd* const ctrls[] = {&edit.m_stIndex,  &edit.m_edHostName, &edit.m_ipAddress, &edit.m_edMac,
                           &edit.m_ipMask,   &edit.m_ipGateway,  &edit.m_ipDns,     &edit.m_ipWins,
                           &edit.m_edDomain, &edit.m_cbStatus};
    // The bound 10 must match both the control array and the item count of kPoolTable.
    for (int i = 0; i < 10; ++i)
        m_pPoolGroup->AssociateCtrl(i, ctrls[i]);

    // Rows are numbered from m_nRowNumber, which RereadLists resets to 1 before each read.
    m_pListGroup = m_bindings.Create<CSnmpNumberedListBinding>(this, kListGroup);
    m_pListGroup->AttachListCtrl(&m_lstEntries, true);
    m_pListGroup->m_nFilterColumn = kIpColumn;
    m_pListGroup->m_strFilterText = kBlankAddress;
}

BOOL CStaticPoolDlg::IsBusy() const {
    return m_bindings.IsAnyBusy();
}

// Returns before OnInitDialog has made the bindings. The buttons stay disabled here; UpdateButtons
// enables them again when a pool read completes. The lists are not read while the list group is
// still busy with an earlier read.
void CStaticPoolDlg::Refresh() {
    if (!m_pListGroup)
        return;
    SendStatusText(WM_COPYDATA, kRefreshingText);
    DisableButtons();
    try {
        Server().RefreshServerGroups();
        if (!m_pListGroup->m_bBusy)
            RereadLists();
        Server().CheckClientMode();
        Server().OnFunctionChange();
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

// Each list is emptied before its group reads it. The running numbers restart at 1, so deleted
// entries leave no gaps.
void CStaticPoolDlg::RereadLists() {
    m_lstTable.DeleteAllItems();
    m_pPoolGroup->Refresh();
    m_lstEntries.DeleteAllItems();
    m_pListGroup->m_nRowNumber = 1;
    m_pListGroup->Refresh();
}

void CStaticPoolDlg::EnableByFunction(int nFunction) {
    if (m_lstEntries.GetSafeHwnd())
        m_lstEntries.EnableWindow(nFunction == CDhcpServerDlg::kFunctionEnable ? TRUE : FALSE);
    UpdateButtons();
}

// Returns before the buttons exist. Add needs the server page's function to be enabled, an idle
// pool group and no pending save. Edit and Del also need a selected row, and the Save button is
// left as it is.
void CStaticPoolDlg::UpdateButtons() {
    if (!m_btnAdd.GetSafeHwnd())
        return;
    const bool bOpen = Server().m_cbFunction.GetCurSel() == CDhcpServerDlg::kFunctionEnable &&
                       m_pPoolGroup && !m_pPoolGroup->m_bBusy && !m_bSavePending;
    const bool bSelected = m_lstEntries.GetNextItem(-1, LVNI_SELECTED) >= 0;
    m_btnAdd.EnableWindow(bOpen ? TRUE : FALSE);
    m_btnEdit.EnableWindow(bOpen && bSelected ? TRUE : FALSE);
    m_btnDel.EnableWindow(bOpen && bSelected ? TRUE : FALSE);
}

// Save is not among these, so the function status can still be saved while a read or write runs.
void CStaticPoolDlg::DisableButtons() {
    for (COwnerDrawButton* pButton : {&m_btnAdd, &m_btnEdit, &m_btnDel}) {
        if (pButton->GetSafeHwnd())
            pButton->EnableWindow(FALSE);
    }
}

// Static callback registered in OnInitDialog with this page as pPage.
void CStaticPoolDlg::OnListClick(NMHDR*, LRESULT* pResult, void* pPage) {
    if (pResult)
        *pResult = 0;
    static_cast<CStaticPoolDlg*>(pPage)->UpdateButtons();
}

// A double-click takes the same path as the Edit button, including its checks and messages.
void CStaticPoolDlg::OnListDblClk(NMHDR*, LRESULT* pResult) {
    OnEdit();
    if (pResult)
        *pResult = 0;
}

bool CStaticPoolDlg::IsFreeRow(int nTableRow) const {
    return m_lstTable.GetItemText(nTableRow, kIpColumn) == kBlankAddress;
}

int CStaticPoolDlg::FindSlotRow(const CString& strIp) const {
    for (int i = 0; i < m_lstTable.GetItemCount(); ++i) {
        if (!IsFreeRow(i) && m_lstTable.GetItemText(i, kIpColumn) == strIp)
            return i;
    }
    return -1;
}

int CStaticPoolDlg::SelectedSlotRow() const {
    const int nRow = m_lstEntries.GetNextItem(-1, LVNI_SELECTED);
    if (nRow < 0)
        return -1;
    return FindSlotRow(m_lstEntries.GetItemText(nRow, kIpColumn));
}

// Item 8 is set to read-only while the editor's domain field is disabled, and to read-write while
// it is open.
void CStaticPoolDlg::SetDomainAccess(bool bWritten) {
    if (m_pPoolGroup)
        m_pPoolGroup->m_session.m_varList.SetAccess(kDomainItem, bWritten ? SNMP_ACCESS_READWRITE
                                                                          : SNMP_ACCESS_READONLY);
}

// Returns silently when no slot is free. Selecting the free hidden row loads its values into the
// bound editor controls, so a blank address and MAC are emptied for typing. The domain field is
// closed while the server's domain scope is dynamic.
void CStaticPoolDlg::OnAdd() {
    const int nFree = FirstFreeRow();
    if (nFree < 0)
        return;
    m_lstTable.SelectItem(nFree);
    m_dlgEdit.m_nEditRow = -1;
    m_dlgEdit.m_strSlotIndex = m_lstTable.GetItemText(nFree, kIndexColumn);
    m_dlgEdit.SetWindowText(LoadText(kAddingCaption));
    m_dlgEdit.ShowWindow(SW_SHOW);
    if (TextOf(m_dlgEdit.m_ipAddress) == kBlankAddress)
        m_dlgEdit.m_ipAddress.ClearAddress();
    if (TextOf(m_dlgEdit.m_edMac) == kBlankMac)
        m_dlgEdit.m_edMac.SetWindowText("");
    m_dlgEdit.m_edDomain.EnableWindow(
        Server().m_cbDomainScope.GetCurSel() == CDhcpServerDlg::kScopeDynamic ? FALSE : TRUE);
}

// Returns silently while the pool group is busy or when the selected address matches no used slot.
// m_strSlotIndex lets the editor find the slot again after a read.
void CStaticPoolDlg::OnEdit() {
    if (m_lstEntries.GetNextItem(-1, LVNI_SELECTED) < 0) {
        AfxMessageBox("No item selected!", MB_OK);
        return;
    }
    if (!m_pPoolGroup || m_pPoolGroup->m_bBusy)
        return;
    const int nTableRow = SelectedSlotRow();
    if (nTableRow < 0)
        return;
    m_lstTable.SelectItem(nTableRow);
    m_dlgEdit.SetWindowText(LoadText(kSettingCaption));
    m_dlgEdit.ShowWindow(SW_SHOW);
    m_dlgEdit.m_nEditRow = nTableRow;
    m_dlgEdit.m_strSlotIndex = m_lstTable.GetItemText(nTableRow, kIndexColumn);
    m_dlgEdit.m_edDomain.EnableWindow(
        Server().m_cbDomainScope.GetCurSel() == CDhcpServerDlg::kScopeDynamic ? FALSE : TRUE);
}

// Nothing is sent unless the person answers Yes. While the wait runs the buttons are disabled, and
// they are restored here only if the request throws.
void CStaticPoolDlg::OnDel() {
    const int nTableRow = SelectedSlotRow();
    if (nTableRow < 0)
        return;
    if (MessageBox(kDeleteQuestion, kWarning, MB_YESNO) != IDYES)
        return;
    // The entry's own slot, whatever free slots come before it.
    CSnmpSession session;
    session.m_nTimeout = kDeleteTimeout;
    session.m_varList = CSnmpVarList(nullptr, SVT_SV, 0);
    session.m_varList.AddItem(kDeleteOid, kDeleteName, SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE,
                              nullptr);
    // The value is the Index text of the hidden row, so free slots before it do not shift the
    // number.
    session.m_varList.GetItem(0)->strValue = m_lstTable.GetItemText(nTableRow, kIndexColumn);
    CSystemInfoDlg* pWait = SaveWaitPage();
    if (pWait)
        pWait->ShowSaveWait(0);
    SendStatusText(WM_COPYDATA, "Delete...");
    DisableButtons();
    try {
        SetAndWait(session, &CStaticPoolDlg::OnDeleteDone, this);
    } catch (CVRException* e) {
        SendStatusText(e);
        if (pWait)
            pWait->FinishSave(0);
        UpdateButtons();
    }
}

// On failure the device's message is shown, the wait ends and the buttons are restored without a
// read. On success both lists are read again and errors from that read are dropped; the final
// status line shows the delete's own message.
void CStaticPoolDlg::OnDeleteDone(const SnmpResult* pResult, CSnmpVarList*, void* pPage) {
    auto* self = static_cast<CStaticPoolDlg*>(pPage);
    CSystemInfoDlg* pWait = SaveWaitPage();
    if (pResult->nCode != 0) {
        SendStatusText(WM_COPYDATA, pResult->strMessage);
        if (pWait)
            pWait->FinishSave(0);
        self->UpdateButtons();
        return;
    }
    SendStatusText(WM_COPYDATA, kRefreshingText);
    if (pWait)
        pWait->FinishSave(0);
    try {
        self->RereadLists();
    } catch (CVRException* e) {
        e->Delete();
    }
    SendStatusText(WM_COPYDATA, pResult->strMessage);
}

// Saves only the server page's function status; this page's entries are written by the editor.
void CStaticPoolDlg::OnSave() {
    try {
        Server().SaveFunctionStatus();
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

// The read's message goes through m_heldStatus, which FinishWrites fills with a failed write's
// text before it reads again, so that text can stay on the status line after the read.
void CStaticPoolDlg::OnPoolGetDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CStaticPoolDlg*>(pPage);
    SendStatusText(WM_COPYDATA, self->m_heldStatus.Take(pResult->strMessage));
    self->UpdateButtons();
}

// Matches the Index text exactly, free slots included, so an editor opened on a free slot can
// still find it.
int CStaticPoolDlg::FindIndexRow(const CString& strIndex) const {
    for (int i = 0; i < m_lstTable.GetItemCount(); ++i) {
        if (m_lstTable.GetItemText(i, kIndexColumn) == strIndex)
            return i;
    }
    return -1;
}

// The lowest hidden row wins, which is the order the pool group read the slots in.
int CStaticPoolDlg::FirstFreeRow() const {
    for (int i = 0; i < m_lstTable.GetItemCount(); ++i) {
        if (IsFreeRow(i))
            return i;
    }
    return -1;
}

// ---- the editor's writes -----------------------------------------------------------------------

void CStaticPoolDlg::StartWrites(std::vector<Write> writes,
                                 const CStaticPoolEditDlg::Texts& texts) {
    // The editor's OnSave always passes at least one write, so the first RunNextWrite has an
    // element to take. m_bSavePending keeps Add, Edit and Del disabled, and it tells OnPoolSetDone
    // that the set belongs to this chain.
    m_writes = std::move(writes);
    m_nNextWrite = 0;
    m_texts = texts;
    m_bSavePending = true;
    if (CSystemInfoDlg* pWait = SaveWaitPage())
        pWait->ShowSaveWait(0);
    RunNextWrite();
}

// m_nNextWrite is advanced before the write starts, so OnPoolSetDone can compare it with the size
// to decide whether another write follows.
bool CStaticPoolDlg::RunNextWrite() {
    const Write& write = m_writes[m_nNextWrite++];
    CStaticPoolEditDlg& edit = m_dlgEdit;
    try {
        // The row's key, and its values in the editor's controls.
        m_lstTable.SelectItem(write.nTableRow);
        // A clearing write empties the fields but puts back the host name carried in the Write. A
        // later write restores the kept texts that ClearFields overwrote.
        if (write.bClearing) {
            edit.ClearFields();
            edit.m_edHostName.SetWindowText(write.strHostName);
        } else {
            edit.WriteTexts(m_texts);
            edit.m_cbStatus.SetCurSel(kStatusOn);
            // The server's on/off state goes with every entry written; when it is refused, the
            // entry is not written either.
            Server().SaveFunctionStatus();
        }
        // Starts an asynchronous set; its result arrives in OnPoolSetDone.
        m_pPoolGroup->Save(false, true);
    } catch (CVRException* e) {
        const CString strText = e->GetMessageText();
        // A failure, whatever code it carries.
        const int nCode = e->GetCode() != 0 ? e->GetCode() : kWriteFailed;
        e->Delete();
        FinishWrites(strText, nCode);
        return false;
    }
    return true;
}

// The chain state is cleared first, so a set result arriving later is treated as outside the
// chain. When the device did not answer, the buttons and the wait are restored at once. Otherwise
// the failure text is held and the server's function is read again.
void CStaticPoolDlg::FinishWrites(const CString& strResult, int nCode) {
    m_bSavePending = false;
    m_writes.clear();
    // A write that failed after the clearing one has left the slot empty on the device: both
    // lists are read again either way (unless the device did not answer), and a failure stays
    // on the status line.
    const bool bSucceeded = nCode == 0;
    if (bSucceeded) {
        SendStatusText(WM_COPYDATA, kRefreshingText);
    } else {
        SendStatusText(WM_COPYDATA, strResult);
        if (!DeviceAnswered(nCode)) {
            UpdateButtons();
            if (CSystemInfoDlg* pWait = SaveWaitPage())
                pWait->FinishSave(0);
            return;
        }
        m_heldStatus.Hold(strResult);
        Server().RereadFunction();
    }
    try {
        RereadLists();
    } catch (CVRException* e) {
        if (bSucceeded)
            SendStatusText(e);
        else
            e->Delete();
        m_heldStatus.Clear();
        UpdateButtons();
    }
    if (CSystemInfoDlg* pWait = SaveWaitPage())
        pWait->FinishSave(0);
}

// Example with two writes: StartWrites runs write 0 and sets m_nNextWrite to 1. A success here
// runs write 1 and sets it to 2. The next success finds 2 equal to the size and finishes with code
// 0. The first failure ends the chain with its code.
void CStaticPoolDlg::OnPoolSetDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CStaticPoolDlg*>(pPage);
    if (!self->m_bSavePending) {
        SendStatusText(WM_COPYDATA, pResult->strMessage);
        return;
    }
    if (pResult->nCode != 0) {
        self->FinishWrites(pResult->strMessage, pResult->nCode);
        return;
    }
    SendStatusText(WM_COPYDATA, pResult->strMessage);
    if (self->m_nNextWrite < self->m_writes.size()) {
        self->RunNextWrite();
        return;
    }
    self->FinishWrites(pResult->strMessage, 0);
}

// The binding pointers are nulled before the bindings are deleted, so Refresh, UpdateButtons and
// the editor's OnSave see no group. The editor is destroyed before the base handler runs.
void CStaticPoolDlg::OnDestroy() {
    m_pPoolGroup = nullptr;
    m_pListGroup = nullptr;
    m_bSavePending = false;
    m_writes.clear();
    m_heldStatus.Clear();
    m_bindings.DeleteAll();
    if (m_dlgEdit.GetSafeHwnd())
        m_dlgEdit.DestroyWindow();
    CDialog::OnDestroy();
}

// ---- the editor ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CStaticPoolEditDlg, CDialog)
ON_BN_CLICKED(CStaticPoolEditDlg::kSaveId, OnSave)
END_MESSAGE_MAP()

CStaticPoolEditDlg::CStaticPoolEditDlg(CStaticPoolDlg& pool) : m_pool(pool) {}

CStaticPoolEditDlg::~CStaticPoolEditDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CStaticPoolEditDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kHostNameId, m_edHostName);
    DDX_Control(pDX, kIpId, m_ipAddress);
    DDX_Control(pDX, kMacId, m_edMac);
    DDX_Control(pDX, kMaskId, m_ipMask);
    DDX_Control(pDX, kGatewayId, m_ipGateway);
    DDX_Control(pDX, kDnsId, m_ipDns);
    DDX_Control(pDX, kWinsId, m_ipWins);
    DDX_Control(pDX, kDomainId, m_edDomain);
    DDX_Control(pDX, kStatusId, m_cbStatus);
    DDX_Control(pDX, kIndexId, m_stIndex);
    DDX_Control(pDX, kSaveId, m_btnSave);
}

// The status combo and its label stay hidden; the status is set only by code, index 0 by
// ClearFields and kStatusOn by each non-clearing write.
BOOL CStaticPoolEditDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_cbStatus.ShowWindow(SW_HIDE);
    if (CWnd* pLabel = GetDlgItem(2748))
        pLabel->ShowWindow(SW_HIDE);
    ClearFields();
    SetIcon(platform::LoadIconResource(kEditorIcon), TRUE);
    return TRUE;
}

void CStaticPoolEditDlg::ClearFields() {
    for (CNotifyIPAddressCtrl* pField :
         {&m_ipAddress, &m_ipMask, &m_ipGateway, &m_ipWins, &m_ipDns})
        pField->SetWindowText(kBlankAddress);
    m_edMac.SetWindowText(kBlankMac);
    m_edDomain.SetWindowText("");
    m_cbStatus.SetCurSel(0);
}

// The texts are taken as shown; OnSave trims the IP and MAC itself. Index and status are not
// included.
CStaticPoolEditDlg::Texts CStaticPoolEditDlg::ReadTexts() const {
    Texts texts;
    texts.strHostName = TextOf(m_edHostName);
    texts.strIp = TextOf(m_ipAddress);
    texts.strMac = TextOf(m_edMac);
    texts.strMask = TextOf(m_ipMask);
    texts.strGateway = TextOf(m_ipGateway);
    texts.strDns = TextOf(m_ipDns);
    texts.strWins = TextOf(m_ipWins);
    texts.strDomain = TextOf(m_edDomain);
    return texts;
}

void CStaticPoolEditDlg::WriteTexts(const Texts& texts) {
    m_edHostName.SetWindowText(texts.strHostName);
    m_ipAddress.SetWindowText(texts.strIp);
    m_edMac.SetWindowText(texts.strMac);
    m_ipMask.SetWindowText(texts.strMask);
    m_ipGateway.SetWindowText(texts.strGateway);
    m_ipDns.SetWindowText(texts.strDns);
    m_ipWins.SetWindowText(texts.strWins);
    m_edDomain.SetWindowText(texts.strDomain);
}

// Rows are skipped when they are the edited entry's own, free, or have a blank MAC. Within a row
// the IP is checked before the MAC, and the first conflict is reported. Example: when editing row
// 2 while row 5 holds the same IP, the IP message is shown and false is returned.
bool CStaticPoolEditDlg::CheckDuplicates(const CString& strIp, const CString& strMac) {
    const bool bAdding = m_nEditRow < 0;
    // The texts differ between adding and editing; both are the device's own.
    const LPCTSTR pszSameIp =
        bAdding ? "There is an existent entry with the same IP Address.\n Please change the IP "
                  "Address. "
                : "There is an existent entry with the same IP Address.\nPlease change the IP "
                  "Address. ";
    const LPCTSTR pszSameMac =
        bAdding ? "There is an existent entry with the same MAC Address.Please change the MAC "
                  "Address. "
                : "There is an existent entry with the same MAC Address.\nPlease change the MAC "
                  "Address. ";
    const CListCtrl& table = m_pool.m_lstTable;
    // Every used slot but the edited entry's own.
    for (int i = 0; i < table.GetItemCount(); ++i) {
        if (i == m_nEditRow || m_pool.IsFreeRow(i) ||
            table.GetItemText(i, CStaticPoolDlg::kMacColumn) == kBlankMac)
            continue;
        if (table.GetItemText(i, CStaticPoolDlg::kIpColumn) == strIp) {
            MessageBox(pszSameIp, kWarning, MB_OK);
            return false;
        }
        if (table.GetItemText(i, CStaticPoolDlg::kMacColumn) == strMac) {
            MessageBox(pszSameMac, kWarning, MB_OK);
            return false;
        }
    }
    return true;
}

// The checks run in a fixed order and stop at the first refusal. The trimmed MAC is checked before
// the duplicate test, and the shown MAC, spaces included, is checked again near the end. The host
// name's emptiness is tested only after the duplicate test.
bool CStaticPoolEditDlg::CheckFields() {
    const CString strIp = TextOf(m_ipAddress).Trim();
    const CString strMacShown = TextOf(m_edMac);
    const CString strMac = CString(strMacShown).Trim();
    if (!IsValidDomainText(TextOf(m_edHostName))) {
        RefuseInput("Invalid Host Name", m_edHostName);
        return false;
    }
    if (!IsValidIpAddress(&m_ipAddress)) {
        RefuseAddress("Please input valid IP address", m_ipAddress);
        return false;
    }
    if (!IsValidMacAddress(strMac)) {
        RefuseInput("Invalid MAC Address.", m_edMac);
        return false;
    }
    if (!CheckDuplicates(strIp, strMac))
        return false;
    if (TextOf(m_edHostName).IsEmpty()) {
        RefuseInput("Invalid Host Name!", m_edHostName);
        return false;
    }
    if (!IsValidSubnetMask(&m_ipMask)) {
        RefuseAddress("Please input valid Submask.", m_ipMask);
        return false;
    }
    if (!CheckServerAddresses(m_ipGateway, m_ipWins, m_ipDns))
        return false;
    if (!IsValidMacAddress(strMacShown)) {
        RefuseInput("Please input valid MAC.", m_edMac);
        return false;
    }
    if (!CheckIpAndMask(strIp, TextOf(m_ipMask), CString())) {
        m_ipAddress.SetFocus();
        return false;
    }
    if (!IsValidDomainText(TextOf(m_edDomain))) {
        RefuseInput("Invalid domain name", m_edDomain);
        return false;
    }
    return true;
}

// After a read the slot may sit on another hidden row. When editing, m_nEditRow is moved to the
// row now holding that Index, so CheckDuplicates skips the right row.
int CStaticPoolEditDlg::FindSlotRow() {
    const CStaticPoolDlg& pool = m_pool;
    int nRow = pool.FindIndexRow(m_strSlotIndex);
    if (m_nEditRow < 0) {
        // Adding: the free slot Add chose, or the first free one if that was taken meanwhile.
        if (nRow < 0 || !pool.IsFreeRow(nRow))
            nRow = pool.FirstFreeRow();
        if (nRow < 0)
            MessageBox(kNoFreeSlotText, kWarning, MB_OK);
        return nRow;
    }
    // Editing: the entry's own slot, as long as the device still holds an entry there.
    if (nRow < 0 || pool.IsFreeRow(nRow)) {
        MessageBox(kEntryGoneText, kWarning, MB_OK);
        return -1;
    }
    m_nEditRow = nRow;
    return nRow;
}

// Returns silently while the pool group is busy. The slot is found before the field checks because
// CheckDuplicates depends on the m_nEditRow that FindSlotRow updates.
void CStaticPoolEditDlg::OnSave() {
    if (!m_pool.m_pPoolGroup || m_pool.m_pPoolGroup->m_bBusy)
        return;
    // The lists may have been read again since the editor was opened: the slot is found again
    // by its Index.
    const int nSlotRow = FindSlotRow();
    if (nSlotRow < 0)
        return;
    if (!CheckFields())
        return;
    m_pool.SetDomainAccess(m_edDomain.IsWindowEnabled() != FALSE);
    Texts texts = ReadTexts();
    texts.strIp.Trim();
    texts.strMac.Trim();
    const CListCtrl& table = m_pool.m_lstTable;
    // The MAC is compared without regard to case, unlike in CheckDuplicates.
    auto sameMac = [&](int nRow) {
        return IsEqualNoCase(table.GetItemText(nRow, CStaticPoolDlg::kMacColumn), texts.strMac) !=
               FALSE;
    };
    std::vector<CStaticPoolDlg::Write> writes;
    // Example: with no row holding the MAC, the only write is {nSlotRow, false}. When only the
    // last row holds it, that row gets a clearing write and then a non-clearing one, and no
    // further write is added.
    if (m_nEditRow < 0) {
        // Adding: a slot that holds the same MAC (in other letters) is emptied and takes the
        // entry; otherwise the free slot does.
        int nTarget = nSlotRow;
        const int nRows = table.GetItemCount();
        for (int i = 0; i < nRows; ++i) {
            if (!sameMac(i))
                continue;
            writes.push_back({i, true, table.GetItemText(i, CStaticPoolDlg::kHostColumn)});
            writes.push_back({i, false, CString()});
            nTarget = i;
        }
        if (nRows == 0 || !sameMac(nRows - 1))
            writes.push_back({nTarget, false, CString()});
    } else {
        // Editing: the slot that holds the MAC, else the edited entry's own, is emptied and
        // written again.
        int nTarget = m_nEditRow;
        for (int i = 0; i < table.GetItemCount(); ++i) {
            if (sameMac(i)) {
                nTarget = i;
                break;
            }
        }
        writes.push_back({nTarget, true, texts.strHostName});
        writes.push_back({nTarget, false, CString()});
    }
    // The editor is hidden before the chain starts; its controls still serve as the pool group's
    // write fields during each write.
    m_pool.DisableButtons();
    ShowWindow(SW_HIDE);
    m_pool.StartWrites(std::move(writes), texts);
}
