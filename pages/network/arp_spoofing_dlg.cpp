/*
 * Runs the ARP spoofing prevention page over three SNMP groups: a synchronous switch bound to the
 * status combo, a synchronous add/delete group whose IP, MAC and action fields form one request
 * per entry, and an asynchronous list read that fills a hidden raw list. OnListDone rebuilds
 * m_records and the visible list from that raw list, then sets the count and the enabling and
 * posts the status. Add, change, delete and delete-all run their writes through RunWrite, which
 * starts a fresh list read after them. A failed write goes through ReportWriteFailure, which still
 * rereads and keeps its text in m_strWriteFailure for OnListDone. m_pEditedRecord and m_nEditMode
 * carry a row picked in the list into OnAdd's change path.
 */
#include "pages/network/arp_spoofing_dlg.h"

#include "common/exception.h"
#include "common/status_text.h"
#include "common/validators.h"
#include "pages/network/page_requests.h"
#include "pages/network/save_wait.h"
#include "platform/msgbox.h"
#include "snmp/mib_value_maps.h"
#include "ui/page_view.h"

namespace {

// ---- SNMP groups ------------------------------------------------------------------------------
// Columns: OID as stored, name, syntax, access, value map.

// The prevention switch, tied to combo 1364.
const SnmpVarItem kStatusTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.15.1.1", "dot11ARPSpoofingPreventionStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11ARPSpoofingPreventionStatusMap},
    {nullptr},
};
// One entry's pair and what to do with it ("add" creates it, "del" removes the entry holding
// it), tied to the IP field, the MAC field and the hidden combo 1306.
const SnmpVarItem kAddDeleteTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.15.2.1", "dot11ARPSpoofingPreventionIpAddress",
     SNMP_SYNTAX_IPADDRESS, SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.15.2.2", "dot11ARPSpoofingPreventionMacAddress",
     SNMP_SYNTAX_MACADDRESS, SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.15.2.3", "dot11ARPSpoofingPreventionAction", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11ARPSpoofingPreventionActionMap},
    {nullptr},
};
// The device's list, shown in the hidden list 2997 (column 0 carries the running number).
const SnmpVarItem kListTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.15.2.4.1.1", "dot11ARPSpoofingPreventionIndex",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_NOTACCESS},
    {"1.3.6.1.4.1.171.10.37.44.3.15.2.4.1.2", "dot11ARPSpoofingPreventionListIpAddress",
     SNMP_SYNTAX_IPADDRESS, SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.15.2.4.1.3", "dot11ARPSpoofingPreventionListMacAddress",
     SNMP_SYNTAX_MACADDRESS, SNMP_ACCESS_READONLY},
    {nullptr},
};

// This one timeout is shared by all three groups.
constexpr int kGroupTimeout = 2000;
const SnmpGroupSpec kStatusGroup = {kStatusTable, SVT_SV, 0, CSnmpBinding::MODE_SYNC,
                                    kGroupTimeout};
const SnmpGroupSpec kAddDeleteGroup = {kAddDeleteTable, SVT_SV, 0, CSnmpBinding::MODE_SYNC,
                                       kGroupTimeout};
// Only the list group is asynchronous, so only its reads end in a callback. The other two finish
// inside Save or Refresh and signal failure by throwing CVRException, which the handlers catch.
const SnmpGroupSpec kListGroup = {
    kListTable, MVT_UMV, 1, CSnmpBinding::MODE_ASYNC, kGroupTimeout, &CArpSpoofingDlg::OnListDone};

// Hidden list columns and the action combo's entries.
constexpr int kRawIpColumn = 1;
// Raw list columns follow kListTable: 0 is the index, 1 the IP and 2 the MAC.
constexpr int kRawMacColumn = 2;
// These are positions in the hidden action combo, whose selection the add/delete group writes as
// its action item.
constexpr int kActionDel = 0;
constexpr int kActionAdd = 1;

// IsPreventionOn compares the status combo's text with this exactly, so the combo's entry must
// read the same.
constexpr char kEnableText[] = "Enable";
// OnListDone shows this text after a good read unless a write failure is waiting to be shown.
constexpr char kRefreshOk[] = "Refresh OK!";

using listpage::FinishSave;
using listpage::ShowSaveWait;

} // namespace

BEGIN_MESSAGE_MAP(CArpSpoofingDlg, CScrollDlg)
ON_BN_CLICKED(CArpSpoofingDlg::kAddId, OnAdd)
ON_BN_CLICKED(CArpSpoofingDlg::kClearId, OnClear)
ON_BN_CLICKED(CArpSpoofingDlg::kDeleteAllId, OnDeleteAll)
ON_BN_CLICKED(CArpSpoofingDlg::kEditId, OnEdit)
ON_BN_CLICKED(CArpSpoofingDlg::kDeleteId, OnDelete)
ON_BN_CLICKED(CArpSpoofingDlg::kSaveId, OnSave)
ON_NOTIFY(NM_CLICK, CArpSpoofingDlg::kListId, OnListClick)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CArpSpoofingDlg::CArpSpoofingDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CArpSpoofingDlg::~CArpSpoofingDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CArpSpoofingDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kStatusComboId, m_cbStatus);
    DDX_Control(pDX, kIpAddressId, m_ipGateway);
    DDX_Control(pDX, kMacAddressId, m_edMac);
    DDX_Control(pDX, kListId, m_lcEntries);
    DDX_Control(pDX, kRawListId, m_lcRawEntries);
    DDX_Control(pDX, kCountId, m_stCount);
    DDX_Control(pDX, kActionComboId, m_cbAction);
    DDX_Control(pDX, kAddId, m_btnAdd);
    DDX_Control(pDX, kClearId, m_btnClear);
    DDX_Control(pDX, kDeleteAllId, m_btnDeleteAll);
    DDX_Control(pDX, kEditId, m_btnEdit);
    DDX_Control(pDX, kDeleteId, m_btnDelete);
    DDX_Control(pDX, kSaveId, m_btnSave);
}

BOOL CArpSpoofingDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    CRect rcList;
    m_lcEntries.GetClientRect(&rcList);
    // The visible list gives the IP a third of its width and the MAC half. The raw list is filled
    // by the list group instead.
    m_lcEntries.InsertColumn(0, "Gateway IP Address", LVCFMT_LEFT, rcList.Width() / 3);
    m_lcEntries.InsertColumn(1, "Gateway MAC Address", LVCFMT_LEFT, rcList.Width() / 2);
    m_lcEntries.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    try {
        // A throw here leaves the later group pointers null, and Refresh and the handlers check
        // for that before use.
        m_pStatusGroup = m_bindings.Create<CSnmpNumberedListBinding>(this, kStatusGroup);
        m_pStatusGroup->AssociateCtrl(0, &m_cbStatus);

        m_pAddDeleteGroup = m_bindings.Create<CSnmpNumberedListBinding>(this, kAddDeleteGroup);
        m_pAddDeleteGroup->AssociateCtrl(0, &m_ipGateway);
        m_pAddDeleteGroup->AssociateCtrl(1, &m_edMac);
        m_pAddDeleteGroup->AssociateCtrl(2, &m_cbAction);

        m_pListGroup = m_bindings.Create<CSnmpNumberedListBinding>(this, kListGroup);
        // The device's rows go into the hidden raw list, never straight into the visible one.
        m_pListGroup->AttachListCtrl(&m_lcRawEntries, true);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    // With no page view, no scroll size is set here.
    if (g_pPageView)
        UpdateScrollSize(g_pPageView->m_rcPage);
    // The binding holds the primary slot; the page hears of a new selection in the secondary one.
    m_cbStatus.SetCallback(&CArpSpoofingDlg::OnStatusSelected, this, FALSE);
    // Twelve characters is a MAC address written as hex digits without separators.
    m_edMac.LimitText(12);
    return TRUE;
}

// The width follows the page view's rectangle, while the height stays the dialog's own.
void CArpSpoofingDlg::UpdateScrollSize(const CRect& rcPage) {
    CRect rcClient;
    GetClientRect(&rcClient);
    SetScrollSize(rcPage.Width(), rcClient.Height());
}

// ---- reading ---------------------------------------------------------------------------------

void CArpSpoofingDlg::Refresh() {
    // The fields are emptied and any change in progress is dropped before the device is read.
    OnClear();
    m_nEditMode = kNormalMode;
    if (!m_pStatusGroup || !m_pListGroup)
        return;
    try {
        // The switch is read synchronously first, so ApplyPreventionState in OnListDone sees the
        // device's setting.
        m_pStatusGroup->Refresh();
        StartListRead();
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

void CArpSpoofingDlg::StartListRead() {
    // Every read goes through here, including the rereads after writes, so the group's row number
    // always starts over at 1.
    m_pListGroup->m_nRowNumber = 1;
    m_pListGroup->Refresh();
}

void CArpSpoofingDlg::OnListDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CArpSpoofingDlg*>(pPage);
    // On a failed read the records, the visible list and the count keep what they held before.
    if (pResult->nCode == 0) {
        // m_pEditedRecord points into m_records, so it is reset together with them.
        self->m_records.DeleteAll();
        self->m_pEditedRecord = nullptr;
        self->m_lcEntries.DeleteAllItems();
        CListCtrl& raw = self->m_lcRawEntries;
        for (int nRow = 0; nRow < raw.GetItemCount(); ++nRow) {
            // Each raw row becomes one record owned by m_records and one visible row, in the same
            // order. For example, 3 raw rows give 3 records and a count of 3.
            auto* pRecord = new CArpSpoofing;
            pRecord->SetIndex(raw.GetItemText(nRow, 0));
            pRecord->SetIpAddress(raw.GetItemText(nRow, kRawIpColumn));
            pRecord->SetMacAddress(raw.GetItemText(nRow, kRawMacColumn));
            self->m_records.Append(pRecord);
            const int nShown = self->m_lcEntries.InsertItem(self->m_lcEntries.GetItemCount(),
                                                            pRecord->GetIpAddress());
            self->m_lcEntries.SetItemText(nShown, 1, pRecord->GetMacAddress());
        }
        CString strCount;
        strCount.Format("%d", self->m_lcEntries.GetItemCount());
        self->m_stCount.SetWindowText(strCount);
        // Passing true lets the row count cap Add: with 8 rows (kMaxEntries) Add is disabled.
        self->ApplyPreventionState(true);
    }
    // The save wait ends whether the read succeeded or not.
    FinishSave();
    // A failed read says so (the binding has shown its box too); after a failed write the
    // write's failure stays in view, whatever this read found.
    CString strStatus = pResult->nCode == 0 ? CString(kRefreshOk) : pResult->strMessage;
    if (!self->m_strWriteFailure.IsEmpty())
        strStatus = self->m_strWriteFailure;
    // The held text is cleared so the next read shows its own result.
    self->m_strWriteFailure.Empty();
    SendStatusText(WM_COPYDATA, strStatus);
}

// ---- enabling --------------------------------------------------------------------------------

void CArpSpoofingDlg::EnableIds(std::initializer_list<UINT> ids, bool bEnable) {
    // IDs with no control in the template are skipped.
    for (UINT nId : ids) {
        if (CWnd* pCtrl = GetDlgItem(static_cast<int>(nId)))
            pCtrl->EnableWindow(bEnable ? TRUE : FALSE);
    }
}

bool CArpSpoofingDlg::IsPreventionOn() const {
    CString strText;
    m_cbStatus.GetWindowText(strText);
    return strText == kEnableText;
}

void CArpSpoofingDlg::ApplyPreventionState(bool bCountLimitsAdd) {
    m_cbStatus.EnableWindow(TRUE);
    const int nRows = m_lcEntries.GetItemCount();
    // With prevention off, every entry control is disabled but Save stays enabled, so the switch
    // can be turned back on.
    if (!IsPreventionOn()) {
        EnableIds({kIpAddressId, kMacAddressId, kListId, kAddId, kClearId, kDeleteAllId, kDeleteId,
                   kEditId},
                  false);
        EnableIds({kSaveId}, true);
        return;
    }
    EnableIds({kIpAddressId, kMacAddressId, kListId, kAddId, kClearId, kSaveId}, true);
    // Delete All needs at least one row, and Edit and Delete stay off until a row is picked.
    EnableIds({kDeleteAllId}, nRows > 0);
    EnableIds({kEditId, kDeleteId}, false);
    // After a combo change (false), Add stays enabled even at the cap of eight.
    if (bCountLimitsAdd)
        EnableIds({kAddId}, nRows < kMaxEntries);
}

void CArpSpoofingDlg::OnStatusChange() {
    ApplyPreventionState(false);
}

// This is the combo's secondary callback, and pPage is the page passed to SetCallback in
// OnInitDialog.
void CArpSpoofingDlg::OnStatusSelected(UINT, void* pPage) {
    static_cast<CArpSpoofingDlg*>(pPage)->OnStatusChange();
}

// ---- the fields ------------------------------------------------------------------------------

CString CArpSpoofingDlg::FieldIp() const {
    CString strText;
    m_ipGateway.GetWindowText(strText);
    return strText;
}

CString CArpSpoofingDlg::FieldMac() const {
    CString strText;
    m_edMac.GetWindowText(strText);
    return strText;
}

void CArpSpoofingDlg::PutPair(const CString& strIp, const CString& strMac) {
    m_ipGateway.SetWindowText(strIp);
    m_edMac.SetWindowText(strMac);
}

// The combo's index is the action value the add/delete group writes, either kActionDel or
// kActionAdd.
void CArpSpoofingDlg::SelectAction(int nAction) {
    m_cbAction.SetCurSel(nAction);
}

void CArpSpoofingDlg::OnClear() {
    m_ipGateway.ClearAddress();
    m_edMac.SetWindowText("");
}

BOOL CArpSpoofingDlg::IpInList(const CString& strIp) const {
    return m_records.FindFirst([&](const CArpSpoofing& record) {
        return &record != m_pEditedRecord && record.GetIpAddress() == strIp;
    }) != nullptr;
}

BOOL CArpSpoofingDlg::MacInList(const CString& strMac) const {
    return m_records.FindFirst([&](const CArpSpoofing& record) {
        return &record != m_pEditedRecord && record.GetMacAddress() == strMac;
    }) != nullptr;
}

// ---- the list --------------------------------------------------------------------------------

void CArpSpoofingDlg::OnListClick(NMHDR* pNotify, LRESULT* pResult) {
    *pResult = 0;
    // A click on empty space gives -1. The index is checked against the raw list, which holds the
    // same rows in the same order as the visible one.
    const int nRow = reinterpret_cast<NMITEMACTIVATE*>(pNotify)->iItem;
    if (nRow < 0 || nRow >= m_lcRawEntries.GetItemCount()) {
        // Any change in progress is left: the buttons return to adding, the fields are emptied and
        // no record is marked.
        m_nEditMode = kNormalMode;
        EnableIds({kEditId, kDeleteId}, false);
        EnableIds({kAddId, kClearId, kIpAddressId, kMacAddressId}, true);
        m_pEditedRecord = nullptr;
        OnClear();
        return;
    }
    EnableIds({kEditId, kDeleteId}, true);
    EnableIds({kAddId, kClearId, kIpAddressId, kMacAddressId}, false);
    m_lcRawEntries.SelectItem(nRow);
    const CString strMac = m_lcRawEntries.GetItemText(nRow, kRawMacColumn);
    PutPair(m_lcRawEntries.GetItemText(nRow, kRawIpColumn), strMac);
    // The record is found by the raw row's MAC. With no match m_pEditedRecord stays null, and
    // OnAdd's change path then does nothing.
    m_pEditedRecord = m_records.FindFirst(
        [&](const CArpSpoofing& record) { return record.GetMacAddress() == strMac; });
}

void CArpSpoofingDlg::OnEdit() {
    // This only enters change mode, and the writes happen when Add is pressed.
    m_nEditMode = kChangingMode;
    EnableIds({kEditId, kDeleteId}, false);
    EnableIds({kAddId, kClearId, kIpAddressId, kMacAddressId}, true);
}

// ---- writing ---------------------------------------------------------------------------------

void CArpSpoofingDlg::ReportWriteFailure(CVRException* e) {
    // The text is kept before anything else so that OnListDone can show it again when the reread
    // ends.
    m_strWriteFailure = e->GetMessageText();
    SendStatusText(e);
    FinishSave();
    // Part of the change may have reached the device (the old pair deleted, the new one not
    // added): what the page shows must come from the device again.
    try {
        StartListRead();
    } catch (CVRException* eRead) {
        // If even the reread cannot start, no completion will come, so the held text is dropped
        // and the exception deleted here.
        m_strWriteFailure.Empty();
        eRead->Delete();
    }
}

void CArpSpoofingDlg::RunWrite(const std::function<void()>& write, bool bResetButtons) {
    ShowSaveWait();
    try {
        // A throw from any Save skips the reread and cleanup below and goes to ReportWriteFailure.
        write();
        // The read is asynchronous, and the records are rebuilt later in OnListDone.
        StartListRead();
        OnClear();
        if (bResetButtons) {
            EnableIds({kDeleteId, kEditId}, false);
            EnableIds({kAddId, kClearId}, true);
        }
        FinishSave();
    } catch (CVRException* e) {
        ReportWriteFailure(e);
    }
}

void CArpSpoofingDlg::OnAdd() {
    if (!m_pAddDeleteGroup)
        return;
    // The typed fields are read into the members before they are checked.
    UpdateData(TRUE);
    if (!IsValidIpAddress(&m_ipGateway)) {
        AfxMessageBox("Invalid IP address!", MB_OK);
        m_ipGateway.SetFocus();
        return;
    }
    const CString strIp = FieldIp();
    const CString strMac = FieldMac();
    // An empty MAC is refused here, and IsValidMacAddress decides the rest.
    if (strMac.IsEmpty() || !IsValidMacAddress(strMac)) {
        AfxMessageBox("Invalid MAC address!", MB_OK);
        m_edMac.SetFocus();
        return;
    }

    if (m_nEditMode == kChangingMode) {
        if (!m_pEditedRecord)
            return;
        // The checks come before the old pair is put into the fields, so a refused change
        // leaves what the user typed in place.
        if (IpInList(strIp)) {
            AfxMessageBox("The IP address has already been added in the list!", MB_OK);
            m_ipGateway.SetFocus();
            return;
        }
        if (MacInList(strMac)) {
            AfxMessageBox("The MAC address has already been added in the list!", MB_OK);
            return;
        }
        // In a change, the old pair is first written with the del action, taken from the record,
        // and then the newly typed pair with add. The record leaves m_records before either write.
        SelectAction(kActionDel);
        const CString strOldMac = m_pEditedRecord->GetMacAddress();
        PutPair(m_pEditedRecord->GetIpAddress(), strOldMac);
        // m_pEditedRecord is cleared right after this, because it no longer names a listed record.
        m_records.DeleteFirst(
            [&](const CArpSpoofing& record) { return record.GetMacAddress() == strOldMac; });
        m_pEditedRecord = nullptr;
        // The lambda captures strIp and strMac by reference, which holds because RunWrite runs it
        // at once. Passing false leaves the buttons as they are.
        RunWrite(
            [&] {
                m_pAddDeleteGroup->Save(true, true);
                // Change mode ends only once the del has gone through, so a failed del leaves
                // m_nEditMode at kChangingMode.
                m_nEditMode = kNormalMode;
                SelectAction(kActionAdd);
                PutPair(strIp, strMac);
                m_pAddDeleteGroup->Save(true, true);
            },
            false);
        return;
    }

    if (IpInList(strIp)) {
        AfxMessageBox("The IP address has already been added in the list!", MB_OK);
        m_ipGateway.SetFocus();
        FinishSave();
        return;
    }
    if (MacInList(strMac)) {
        AfxMessageBox("The MAC address has already been added in the list!", MB_OK);
        m_edMac.SetFocus();
        FinishSave();
        return;
    }
    SelectAction(kActionAdd);
    RunWrite([&] { m_pAddDeleteGroup->Save(true, true); }, true);
}

void CArpSpoofingDlg::OnDelete() {
    if (!m_pAddDeleteGroup)
        return;
    // The pair deleted is whatever the fields hold, which OnListClick filled from the picked row.
    SelectAction(kActionDel);
    RunWrite(
        [&] {
            m_pAddDeleteGroup->Save(true, true);
            // The record is removed only after the del succeeded, matched by the MAC in the field.
            const CString strMac = FieldMac();
            m_records.DeleteFirst(
                [&](const CArpSpoofing& record) { return record.GetMacAddress() == strMac; });
            m_pEditedRecord = nullptr;
        },
        true);
}

void CArpSpoofingDlg::OnDeleteAll() {
    if (!m_pAddDeleteGroup)
        return;
    if (AfxMessageBox("Are you sure delete all the rules?", MB_OKCANCEL) != IDOK)
        return;
    // The raw list is emptied before the writes, while m_records still holds every entry and
    // drives the loop.
    m_lcRawEntries.DeleteAllItems();
    SelectAction(kActionDel);
    RunWrite(
        [&] {
            // There is one del per record, with its pair put into the fields first. A throw stops
            // the loop, so later entries stay on the device and m_records is unchanged until the
            // reread rebuilds it.
            for (CArpSpoofing* pRecord : m_records.Records()) {
                PutPair(pRecord->GetIpAddress(), pRecord->GetMacAddress());
                m_pAddDeleteGroup->Save(true, true);
            }
            m_records.DeleteAll();
            m_pEditedRecord = nullptr;
        },
        false);
}

void CArpSpoofingDlg::OnSave() {
    if (!m_pStatusGroup)
        return;
    try {
        m_pStatusGroup->Save(true, true);
        OnClear();
        SendStatusText(WM_COPYDATA, "Save OK!");
    } catch (CVRException* e) {
        // The switch is read back only when the device answered. After, for example, a timeout the
        // combo keeps the user's choice, and the enabling follows the combo either way.
        const bool bAnswered = DeviceAnswered(e->GetCode());
        SendStatusText(e);
        // The switch as the device still holds it, and the page following it.
        if (bAnswered)
            RefreshQuietly(m_pStatusGroup);
        OnStatusChange();
    }
}

void CArpSpoofingDlg::OnDestroy() {
    // The groups go with the window: a list read still outstanding ends inside their deletion
    // and reaches no page.
    m_pStatusGroup = nullptr;
    m_pAddDeleteGroup = nullptr;
    m_pListGroup = nullptr;
    // Deleting the groups also ends any list read still outstanding, so the pointers are cleared
    // before this.
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
