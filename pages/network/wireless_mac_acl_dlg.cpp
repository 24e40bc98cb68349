/*
 * Runs the Wireless MAC ACL sub-page. OnInitDialog lays out the controls and ties each SNMP group
 * to its controls. Refresh reads zone defence, the mode and the SSID in turn, then starts the
 * asynchronous list walk. Add and Del write one address through the entry group, whose completion
 * walks the list again. OnAclListDone turns an empty list into mode "Disable" on the device.
 * Upload and Download chain FTP commands through two completion callbacks. OnTimer ends the
 * transfer wait and, after an upload, refreshes the page.
 */
#include "pages/network/wireless_mac_acl_dlg.h"

#include "common/ctrl_layout.h"
#include "common/exception.h"
#include "common/status_text.h"
#include "common/validators.h"
#include "pages/admin/client_info_dlg.h"
#include "pages/admin/system_info_dlg.h"
#include "pages/network/page_requests.h"
#include "pages/page_support.h"
#include "pages/wireless/wireless_dlg.h"
#include "pages/wireless/wireless_groups.h"
#include "pages/wireless/wireless_settings_dlg.h"
#include "platform/file_dialog.h"
#include "platform/msgbox.h"
#include "plugin/plugin_app.h"
#include "snmp/mib_value_maps.h"
#include "ui/page_view.h"

namespace {

// ---- SNMP groups, in the order the sub-page builds them ---------------------------------------
// Columns: OID as stored, name, syntax, access, value map.

const SnmpVarItem kZoneDefenceTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.7.1.1.1.1", "dot11ZoneDefenceControl", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11ZoneDefenceControlMap},
    {nullptr},
};
// The mode as the zone-defence rule reads it (lower-case texts).
const SnmpVarItem kModeCheckTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.2.1.1.1", "dot11MacAccessControl", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11MacAccessControlMap3},
    {nullptr},
};
// The mode the user sets; the second band's row stays out of every request.
const SnmpVarItem kModeTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.2.1.1.1", "dot11MacAccessControl", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11MacAccessControlMap},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.2.1.1.2", "dot11MacAccessControl", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_INVALID, &Dot11MacAccessControlMap2},
    {nullptr},
};
// The list, keyed by interface (no object of its own) and entry ID; the walk reads the address.
const SnmpVarItem kAclListTable[] = {
    {"", "ifIndex", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_NOTACCESS},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.3.1.1", "ID", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_NOTACCESS},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.3.1.2", "MAC Address", SNMP_SYNTAX_MACADDRESS,
     SNMP_ACCESS_READWRITE},
    {nullptr},
};
// One address added or deleted; the action chooses which item is written.
const SnmpVarItem kEntryTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.2.1.2.1", "dot11MacAccessControlMacAddressAdd",
     SNMP_SYNTAX_MACADDRESS, SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.2.1.3.1", "dot11MacAccessControlMacAddressDelete",
     SNMP_SYNTAX_MACADDRESS, SNMP_ACCESS_READWRITE},
    {nullptr},
};
// The primary SSID, read by Refresh into the edit whose text FillClientList puts in place of
// "Primary SSID" rows.
const SnmpVarItem kSsidTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.1.1", "dot11Ssid", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {nullptr},
};

constexpr int kSync = CSnmpBinding::MODE_SYNC;
constexpr int kAsync = CSnmpBinding::MODE_ASYNC;
const SnmpGroupSpec kZoneDefenceGroup = {kZoneDefenceTable, MVT_SV, 0, kSync};
const SnmpGroupSpec kModeCheckGroup = {kModeCheckTable, MVT_SV, 0, kSync};
const SnmpGroupSpec kModeGroup = {kModeTable, MVT_SV, 0, kSync, 1000};
// Asynchronous, so the walk returns at once. OnAclListDone runs on completion and gets the page
// through its void* argument.
const SnmpGroupSpec kAclListGroup = {kAclListTable, MVT_UMV, 2,
                                     kAsync,        10000,   &CWirelessMacAclDlg::OnAclListDone};
// Completion goes to OnAclEntryDone, which walks the list again after a successful add or delete.
const SnmpGroupSpec kEntryGroup = {
    kEntryTable, MVT_SV, 0, kAsync, 10000, nullptr, &CWirelessMacAclDlg::OnAclEntryDone};
// The radio band group of the Wireless page's tables, read on its own here.
const SnmpGroupSpec kSubPageBandGroup = {wireless_groups::kBandTable, MVT_SV, 0, kAsync, 1000};
const SnmpGroupSpec kSsidGroup = {kSsidTable, MVT_SV, 0, kSync, 10000};

// The FTP road: parameters synchronous, both commands asynchronous, all 100 s.
const FtpTransferIds kAclTransferIds = {1013, 1332, 1738, CWirelessMacAclDlg::kUploadFileId,
                                        1401, 2982, 0};
// Transfer command results come back through OnFtpCommandDone and OnUpgradeCommandDone.
const FtpTransferSpec kTransferSpec = {10000,
                                       10000,
                                       &CWirelessMacAclDlg::OnFtpCommandDone,
                                       10000,
                                       &CWirelessMacAclDlg::OnUpgradeCommandDone,
                                       0};

// Columns of the ACL list (the running number's column is hidden by its zero width) and of the
// client list, all centred.
struct Column {
    LPCTSTR pszTitle;
    int nWidth;
};
// The column order matches kAclListTable's items, so the address is column 2.
const Column kAclColumns[] = {{"if index", 0}, {"ID", 100}, {"MAC Address", 400}};
const Column kClientColumns[] = {
    {"MAC Address", 130}, {"SSID", 130}, {"Band", 56}, {"Authentication", 130}, {"Signal", 60}};

// Used both as the walk's filter column and by IsDuplicateMac.
constexpr int kAclMacColumn = 2;
// The walk's filter text: rows whose address column equals it are left out of the list, so the row
// count is the number of used entries.
constexpr char kFreeSlot[] = "000000000000";

// Entries of the mode combo (its value map's order) and of the FTP combos.
constexpr int kModeReject = 1;
constexpr int kModeDisable = 2;
constexpr int kCommandConnect = 0;
constexpr int kCommandPutAcl = 4;
constexpr int kUpgradeGetAcl = 8;
// Item indices in kEntryTable whose access is switched so that a save writes only one of the two.
constexpr int kEntryAdd = 0;
constexpr int kEntryDelete = 1;

constexpr LPCTSTR kZoneDefenceText = "Zone defence would be disable.";
constexpr LPCTSTR kEmptyFileText = "Empty file is not accepted";
constexpr LPCTSTR kRefreshingText = "Refresh...";

// The combo and edit texts are compared exactly. The mode combo uses "Accept"/"Disable", while the
// mode check combo uses lower-case texts.
CString TextOf(const CWnd& wnd) {
    CString strText;
    wnd.GetWindowText(strText);
    return strText;
}

void InsertColumns(CListCtrl& list, const Column* pColumns, int nCount) {
    for (int i = 0; i < nCount; ++i)
        list.InsertColumn(i, pColumns[i].pszTitle, LVCFMT_CENTER, pColumns[i].nWidth);
}

// Clears the wait on the system information page, if SaveWaitPage returns one.
void EndRefreshWait() {
    if (CSystemInfoDlg* pWait = SaveWaitPage())
        pWait->EndRefreshWait();
}

} // namespace

BEGIN_MESSAGE_MAP(CWirelessMacAclDlg, CScrollDlg)
ON_BN_CLICKED(CWirelessMacAclDlg::kAddId, OnAdd)
ON_BN_CLICKED(CWirelessMacAclDlg::kDelId, OnDel)
ON_BN_CLICKED(CWirelessMacAclDlg::kSaveId, OnSave)
ON_BN_CLICKED(CWirelessMacAclDlg::kAddClientId, OnAddClient)
ON_BN_CLICKED(CWirelessMacAclDlg::kBrowseId, OnBrowse)
ON_BN_CLICKED(CWirelessMacAclDlg::kUploadId, OnUpload)
ON_BN_CLICKED(CWirelessMacAclDlg::kDownloadId, OnDownload)
ON_NOTIFY(NM_CLICK, CWirelessMacAclDlg::kClientListId, OnClientListClick)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CWirelessMacAclDlg::CWirelessMacAclDlg(CWnd* pParent)
    : CScrollDlg(pParent), m_transfer(kAclTransferIds) {}

// Destroying a live window here runs OnDestroy, which kills the end timer and deletes the
// bindings.
CWirelessMacAclDlg::~CWirelessMacAclDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CWirelessMacAclDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kBandSelectorId, m_cbBandSelector);
    DDX_Control(pDX, kBandId, m_cbBand);
    DDX_Control(pDX, kModeId, m_cbMode);
    DDX_Control(pDX, kMacId, m_edMac);
    DDX_Control(pDX, kAclListId, m_lstAcl);
    DDX_Control(pDX, kClientListId, m_lstClients);
    DDX_Control(pDX, kZoneDefenceId, m_cbZoneDefence);
    DDX_Control(pDX, kModeCheckId, m_cbModeCheck);
    DDX_Control(pDX, kClickedMacId, m_edClickedMac);
    DDX_Control(pDX, kPrimarySsidId, m_edPrimarySsid);
    // These statics receive the interface and ID of the clicked list row from the list binding.
    DDX_Control(pDX, 2339, m_stIfIndex);
    DDX_Control(pDX, 2337, m_stId);
    DDX_Control(pDX, kAddId, m_btnAdd);
    DDX_Control(pDX, kDelId, m_btnDel);
    DDX_Control(pDX, kSaveId, m_btnSave);
    DDX_Control(pDX, kAddClientId, m_btnAddClient);
    DDX_Control(pDX, kBrowseId, m_btnBrowse);
    DDX_Control(pDX, kUploadId, m_btnUpload);
    DDX_Control(pDX, kDownloadId, m_btnDownload);
    // Also ties the controls that the transfer object uses.
    m_transfer.DoDataExchange(pDX);
}

BOOL CWirelessMacAclDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    SetupLayout();
    // Twelve characters is an address written as bare hex digits, the same length as kFreeSlot.
    m_edMac.LimitText(12);
    // The managed model has one band: the selector offers it alone and stays disabled.
    m_cbBandSelector.ResetContent();
    m_cbBandSelector.AddString("IEEE 802.11g");
    m_cbBandSelector.EnableWindow(FALSE);
    m_cbBandSelector.SetCurSel(0);
    InsertColumns(m_lstAcl, kAclColumns, 3);
    try {
        // If any Create or association throws, the pointers after it stay null. Refresh tests only
        // m_pModeGroup, and IsBusy skips null pointers.
        m_pZoneDefenceGroup = m_bindings.Create(this, kZoneDefenceGroup);
        m_pZoneDefenceGroup->AssociateCtrl(0, &m_cbZoneDefence);
        m_pModeCheckGroup = m_bindings.Create(this, kModeCheckGroup);
        m_pModeCheckGroup->AssociateCtrl(0, &m_cbModeCheck);
        m_pModeGroup = m_bindings.Create(this, kModeGroup);
        m_pModeGroup->AssociateCtrl(0, &m_cbMode);
        m_cbMode.SetCallback(&CWirelessMacAclDlg::OnModeSelected, this, FALSE);

        m_pAclListGroup = m_bindings.Create<CSnmpNumberedListBinding>(this, kAclListGroup);
        m_pAclListGroup->AttachListCtrl(&m_lstAcl, true);
        m_pAclListGroup->AssociateCtrl(0, &m_stIfIndex);
        m_pAclListGroup->AssociateCtrl(1, &m_stId);
        m_pAclListGroup->AssociateCtrl(2, &m_edClickedMac);
        // The sub-page sees the click first (Del), the binding then copies the row.
        m_lstAcl.SetCallback(&CWirelessMacAclDlg::OnAclListClick, this, TRUE);

        m_pEntryGroup = m_bindings.Create(this, kEntryGroup);
        // An add writes item 0 from the typed edit. A delete writes item 1 from m_edClickedMac,
        // which the list binding fills from the clicked row's address.
        m_pEntryGroup->AssociateCtrl(0, &m_edMac);
        m_pEntryGroup->AssociateCtrl(1, &m_edClickedMac);
        m_pBandGroup = m_bindings.Create(this, kSubPageBandGroup);
        m_pBandGroup->AssociateCtrl(0, &m_cbBand);
        m_pSsidGroup = m_bindings.Create(this, kSsidGroup);
        m_pSsidGroup->AssociateCtrl(0, &m_edPrimarySsid);

        m_transfer.Create(this, m_bindings, kTransferSpec);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    // With the host's FTP server the files are local; without it they are names on the remote
    // server, typed in.
    const bool bHostServer = theApp.m_pFtpServer != nullptr;
    GetDlgItem(kBrowseId)->ShowWindow(bHostServer ? SW_SHOW : SW_HIDE);
    GetDlgItem(kDownloadFileId)->ShowWindow(bHostServer ? SW_HIDE : SW_SHOW);
    SetDlgItemText(kDownloadLabelId, bHostServer ? "Load ACL File to Local Hard Driver :"
                                                 : "Load ACL File to remote Hard Driver :");
    return TRUE;
}

// Enlarges the settings box by the client box's height and moves Save and Add Client down by the
// same amount. For example, with a client box 120 pixels tall, a 200-pixel box becomes 320 and
// both buttons drop 120. The scroll size is taken after this.
void CWirelessMacAclDlg::SetupLayout() {
    m_cbBandSelector.ShowWindow(SW_HIDE);
    AlignCtrlLeft(&m_cbBandSelector, &m_cbBand);
    m_lstAcl.ShowWindow(SW_SHOW);
    CWnd* pSettingsBox = GetDlgItem(kSettingsBoxId);
    CWnd* pClientBox = GetDlgItem(kClientBoxId);
    pSettingsBox->SetWindowText("Wireless MAC ACL Settings");
    pClientBox->ShowWindow(SW_SHOW);
    m_lstClients.ShowWindow(SW_SHOW);
    CRect rcClientBox;
    pClientBox->GetWindowRect(&rcClientBox);
    // A height is the same in screen and client coordinates, so this rectangle needs no
    // conversion.
    const int nGrowth = rcClientBox.Height();
    CRect rcBox;
    pSettingsBox->GetWindowRect(&rcBox);
    ScreenToClient(&rcBox);
    pSettingsBox->SetWindowPos(nullptr, 0, 0, rcBox.Width(), rcBox.Height() + nGrowth,
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (CWnd* pButton : {static_cast<CWnd*>(&m_btnSave), static_cast<CWnd*>(&m_btnAddClient)}) {
        CRect rcButton;
        pButton->GetWindowRect(&rcButton);
        ScreenToClient(&rcButton);
        pButton->SetWindowPos(nullptr, rcButton.left, rcButton.top + nGrowth, 0, 0,
                              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InsertColumns(m_lstClients, kClientColumns, 5);
    m_lstClients.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES |
                                  LVS_EX_ONECLICKACTIVATE);
    CRect rcClient;
    GetClientRect(&rcClient);
    SetScrollSize(rcClient.Width(), rcClient.Height());
}

// Only these four groups count. The zone defence, mode check and SSID groups are synchronous, so
// they have finished by the time their calls return.
BOOL CWirelessMacAclDlg::IsBusy() const {
    for (const CSnmpBinding* pGroup : {static_cast<const CSnmpBinding*>(m_pModeGroup),
                                       static_cast<const CSnmpBinding*>(m_pAclListGroup),
                                       static_cast<const CSnmpBinding*>(m_pEntryGroup),
                                       static_cast<const CSnmpBinding*>(m_pBandGroup)}) {
        if (pGroup && pGroup->IsBusy())
            return TRUE;
    }
    return FALSE;
}

// An ID with no control on the dialog is ignored.
void CWirelessMacAclDlg::EnableId(UINT nId, bool bEnable) {
    if (CWnd* pCtrl = GetDlgItem(static_cast<int>(nId)))
        pCtrl->EnableWindow(bEnable ? TRUE : FALSE);
}

bool CWirelessMacAclDlg::IsModeDisable() const {
    return TextOf(m_cbMode) == "Disable";
}

bool CWirelessMacAclDlg::IsZoneDefenceOn() const {
    return TextOf(m_cbZoneDefence) == "Enable";
}

void CWirelessMacAclDlg::WarnZoneDefence() {
    AfxMessageBox(kZoneDefenceText, MB_OK);
}

void CWirelessMacAclDlg::DisableListActions() {
    // Add is not among these. Refresh disables it on its own, and AddMacEntry leaves it alone.
    for (UINT nId : {kSaveId, kDelId, kAddClientId, kBandSelectorId})
        EnableId(nId, false);
}

void CWirelessMacAclDlg::Refresh() {
    DisableListActions();
    EnableId(kAddId, false);
    SendStatusText(WM_COPYDATA, kRefreshingText);
    // Cleared before the walk, so the row count OnAclListDone checks comes only from the new walk.
    m_lstAcl.DeleteAllItems();
    try {
        // A null mode group means the groups were not built. Only the mode rules run.
        if (!m_pModeGroup) {
            OnAccessControlChange();
            return;
        }
        // Both reads are synchronous, so the combos already hold the device's values when the test
        // below reads them.
        m_pZoneDefenceGroup->Refresh();
        m_pModeCheckGroup->Refresh();
        if (IsZoneDefenceOn()) {
            // This combo shows the mode in lower case, so it is compared with "accept" and
            // "disabled", not with the m_cbMode texts.
            const CString strMode = TextOf(m_cbModeCheck);
            if (strMode == "accept" || strMode == "disabled")
                WarnZoneDefence();
            // With zone defence on, choosing and typing an upload file is locked.
            EnableId(kBrowseId, false);
            EnableId(kUploadFileId, false);
        } else {
            EnableId(kBrowseId, true);
            EnableId(kUploadFileId, true);
        }
        m_pSsidGroup->Refresh();
        // Runs before OnAccessControlChange at the end, which reads the AP mode text from the
        // Wireless page's settings dialog.
        g_dlgWireless.RefreshApMode();
        m_pModeGroup->Refresh();
        EnableId(kAddId, !IsModeDisable());
        // If an earlier walk is still outstanding, the band read, the client refresh and a new
        // walk are all skipped.
        if (!m_pAclListGroup->IsBusy()) {
            m_pBandGroup->Refresh();
            if (g_pPageView) {
                CClientInfoDlg& clientInfo = g_pPageView->GetClientInfoDlg();
                clientInfo.m_nOneShot = 1;
                clientInfo.Refresh();
            }
            WalkAclList();
        }
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    // Also reached after an exception, so the mode rules apply to whatever the combos hold.
    OnAccessControlChange();
}

// The filter and running number are set before every walk, so each walk hides free slots and
// numbers rows from 1.
void CWirelessMacAclDlg::WalkAclList() {
    m_pAclListGroup->m_nFilterColumn = kAclMacColumn;
    m_pAclListGroup->m_strFilterText = kFreeSlot;
    m_pAclListGroup->m_nRowNumber = 1;
    m_pAclListGroup->Refresh();
}

void CWirelessMacAclDlg::OnAclListDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CWirelessMacAclDlg*>(pPage);
    // A nonzero code leaves Save disabled and only shows the message.
    if (pResult->nCode != 0) {
        SendStatusText(WM_COPYDATA, pResult->strMessage);
        return;
    }
    SendStatusText(WM_COPYDATA, "Get OK.");
    self->EnableId(kSaveId, true);
    // With at least one entry, only Save is unlocked. Del waits for a row click.
    if (self->m_lstAcl.GetItemCount() > 0)
        return;
    // An empty list cannot accept or reject anyone: the device's mode becomes "Disable".
    self->EnableId(kDelId, false);
    // The combo is set to "Disable" and saved, so the device's mode follows the empty list. The
    // rules below then lock the MAC input.
    self->m_cbMode.SetCurSel(kModeDisable);
    try {
        self->m_pModeGroup->Save(true, true);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    self->OnAccessControlChange();
}

// A Wireless AP mode text containing "Client" forces "Disable" and locks the combo. "Disable"
// locks the MAC edit, Add and Add Client. Any other mode unlocks the edit and Add, and leaves Add
// Client to the client list click. The warning appears when zone defence is on and the mode is
// "Accept" or "Disable".
void CWirelessMacAclDlg::OnAccessControlChange() {
    const CString strApMode = g_dlgWireless.GetSettingsDlg().GetApModeText();
    if (strApMode.Find("Client") >= 0) {
        m_cbMode.SetCurSel(kModeDisable);
        m_cbMode.EnableWindow(FALSE);
    } else {
        m_cbMode.EnableWindow(TRUE);
    }
    const CString strMode = TextOf(m_cbMode);
    if (strMode == "Disable") {
        for (UINT nId : {kMacId, kAddClientId, kAddId})
            EnableId(nId, false);
    } else {
        EnableId(kMacId, true);
        EnableId(kAddId, true);
    }
    if (IsZoneDefenceOn() && (strMode == "Accept" || strMode == "Disable"))
        WarnZoneDefence();
}

// pPage is the page passed to SetCallback in OnInitDialog.
void CWirelessMacAclDlg::OnModeSelected(UINT, void* pPage) {
    static_cast<CWirelessMacAclDlg*>(pPage)->OnAccessControlChange();
}

// A click on empty space gives iItem -1, and a null notification is treated the same way, so Del
// is enabled only for a row that exists.
void CWirelessMacAclDlg::OnAclListClick(NMHDR* pNotify, LRESULT*, void* pPage) {
    auto* self = static_cast<CWirelessMacAclDlg*>(pPage);
    int nRow = -1;
    if (pNotify)
        nRow = reinterpret_cast<NMITEMACTIVATE*>(pNotify)->iItem;
    self->EnableId(kDelId, nRow >= 0 && nRow < self->m_lstAcl.GetItemCount());
}

// After the address write starts, OnSave also writes the mode combo's current value.
void CWirelessMacAclDlg::OnAdd() {
    if (IsModeDisable())
        return;
    if (AddMacEntry())
        OnSave();
}

// The checks run in order: empty text, address format, list size, duplicate. The first three also
// end the refresh wait. A duplicate only shows its message. For example, with 256 rows listed, a
// valid new address is refused at the size check.
bool CWirelessMacAclDlg::AddMacEntry() {
    const CString strMac = TextOf(m_edMac);
    if (strMac.IsEmpty()) {
        AfxMessageBox("Invalid MAC Address!", MB_OK);
        m_edMac.SetFocus();
        EndRefreshWait();
        return false;
    }
    if (!IsValidMacAddress(strMac)) {
        AfxMessageBox("Invalid MAC Address.", MB_OK);
        m_edMac.SetFocus();
        EndRefreshWait();
        return false;
    }
    if (m_lstAcl.GetItemCount() >= kMaxEntries) {
        AfxMessageBox("Maximum number of Access Control List is 256!", MB_OK);
        EndRefreshWait();
        return false;
    }
    if (IsDuplicateMac(strMac)) {
        AfxMessageBox("There is an existent entry with the same MAC Address.\n"
                      "Please change the MAC Address.",
                      MB_OK);
        return false;
    }
    DisableListActions();
    try {
        CSnmpVarList& list = m_pEntryGroup->m_session.m_varList;
        // With the delete item invalid, the save sends only the typed address through the add
        // item.
        list.SetAccess(kEntryAdd, SNMP_ACCESS_READWRITE);
        list.SetAccess(kEntryDelete, SNMP_ACCESS_INVALID);
        // Asynchronous: OnAclEntryDone receives the result and walks the list.
        m_pEntryGroup->Save(false, true);
    } catch (CVRException* e) {
        SendStatusText(e);
        // Save is unlocked again, because DisableListActions locked it above.
        EnableId(kSaveId, true);
        return false;
    }
    // The edit is cleared only once the request has been sent without a throw.
    m_edMac.SetWindowText("");
    return true;
}

bool CWirelessMacAclDlg::IsDuplicateMac(const CString& strMac) {
    for (int nRow = 0; nRow < m_lstAcl.GetItemCount(); ++nRow) {
        const CString strListed = m_lstAcl.GetItemText(nRow, kAclMacColumn);
        // Case is ignored, so a typed "00aabbccddee" matches a listed "00AABBCCDDEE".
        if (strListed == strMac || IsEqualNoCase(strListed, strMac))
            return true;
    }
    return false;
}

// Deletes the address held in m_edClickedMac, which the last row click set. Del is only enabled
// after such a click.
void CWirelessMacAclDlg::OnDel() {
    DisableListActions();
    try {
        CSnmpVarList& list = m_pEntryGroup->m_session.m_varList;
        list.SetAccess(kEntryAdd, SNMP_ACCESS_INVALID);
        list.SetAccess(kEntryDelete, SNMP_ACCESS_READWRITE);
        m_pEntryGroup->Save(false, true);
    } catch (CVRException* e) {
        SendStatusText(e);
        EnableId(kSaveId, true);
    }
}

void CWirelessMacAclDlg::OnAclEntryDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CWirelessMacAclDlg*>(pPage);
    // On failure the list is not read again. Save and Add Client are unlocked so the user can
    // retry.
    if (pResult->nCode != 0) {
        SendStatusText(WM_COPYDATA, pResult->strMessage);
        self->EnableId(kSaveId, true);
        self->EnableId(kAddClientId, true);
        return;
    }
    SendStatusText(WM_COPYDATA, kRefreshingText);
    try {
        self->WalkAclList();
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

// Writes the mode. On success, the zone defence and mode check combos are read again to match the
// device. A null mode group makes this a no-op.
void CWirelessMacAclDlg::OnSave() {
    try {
        if (!m_pModeGroup)
            return;
        if (!m_pModeGroup->Save(true, true)) {
            SendStatusText(WM_COPYDATA, "Set Error!");
            return;
        }
        SendStatusText(WM_COPYDATA, "Set OK.");
        m_pZoneDefenceGroup->Refresh();
        m_pModeCheckGroup->Refresh();
    } catch (CVRException* e) {
        // The code is read before SendStatusText takes the exception.
        const bool bAnswered = DeviceAnswered(e->GetCode());
        SendStatusText(e);
        // The mode as the device still holds it; the failure stays on the status line.
        if (bAnswered)
            RefreshQuietly(m_pModeGroup);
        OnAccessControlChange();
    }
}

// Rebuilds the candidate list from scratch, so a null source leaves it empty. Each row copies the
// address, SSID, band, authentication and signal columns, and the signal gets " %" appended, so
// "75" becomes "75 %".
void CWirelessMacAclDlg::FillClientList(CListCtrl* pSource) {
    m_lstClients.DeleteAllItems();
    if (!pSource)
        return;
    const CString strPrimarySsid = TextOf(m_edPrimarySsid);
    for (int nRow = 0; nRow < pSource->GetItemCount(); ++nRow) {
        const int nItem = m_lstClients.InsertItem(
            m_lstClients.GetItemCount(), pSource->GetItemText(nRow, CClientInfoDlg::kMacColumn));
        CString strSsid = pSource->GetItemText(nRow, CClientInfoDlg::kSsidColumn);
        // Rows for the primary SSID show its actual name, taken from the edit that Refresh filled.
        if (strSsid == "Primary SSID")
            strSsid = strPrimarySsid;
        m_lstClients.SetItemText(nItem, 1, strSsid);
        m_lstClients.SetItemText(nItem, 2, pSource->GetItemText(nRow, CClientInfoDlg::kBandColumn));
        m_lstClients.SetItemText(nItem, 3,
                                 pSource->GetItemText(nRow, CClientInfoDlg::kAuthenticationColumn));
        m_lstClients.SetItemText(nItem, 4,
                                 pSource->GetItemText(nRow, CClientInfoDlg::kSignalColumn) + " %");
    }
}

void CWirelessMacAclDlg::OnClientListClick(NMHDR*, LRESULT* pResult) {
    if (pResult)
        *pResult = 0;
    // In "Disable" mode, a click only locks the MAC edit and Add Client.
    if (IsModeDisable()) {
        EnableId(kMacId, false);
        EnableId(kAddClientId, false);
        return;
    }
    const int nRow = m_lstClients.GetNextItem(-1, LVNI_SELECTED);
    if (nRow >= 0) {
        // Column 0 holds the client's address. OnAddClient copies it into the MAC edit.
        m_strSelectedClientMac = m_lstClients.GetItemText(nRow, 0);
        EnableId(kAddClientId, true);
    } else {
        m_strSelectedClientMac.Empty();
        EnableId(kAddClientId, false);
    }
    EnableId(kMacId, true);
}

// Sets the mode combo to "Reject" before OnAdd. IsModeDisable then passes, and the save after the
// add writes "Reject" to the device. An empty stored address is refused by AddMacEntry.
void CWirelessMacAclDlg::OnAddClient() {
    m_edMac.SetWindowText(m_strSelectedClientMac);
    m_edMac.EnableWindow(TRUE);
    m_cbMode.SetCurSel(kModeReject);
    OnAdd();
}

// ---- the ".acl" file --------------------------------------------------------------------------

void CWirelessMacAclDlg::OnBrowse() {
    // Picks an existing local file. Its path goes into the upload edit, which OnUpload reads back.
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       "All Files(*.*)|*.*|ACL File(*.acl)|*.acl||", this);
    if (dialog.DoModal() != IDOK)
        return;
    m_strUploadFile = dialog.GetPathName();
    SetDlgItemText(kUploadFileId, m_strUploadFile);
}

void CWirelessMacAclDlg::OnUpload() {
    m_nTransferKind = kUpload;
    m_bReadAfterUpload = false;
    GetDlgItemText(kUploadFileId, m_strUploadFile);
    if (m_strUploadFile.IsEmpty()) {
        AfxMessageBox(kEmptyFileText, MB_OK);
        return;
    }
    // Only access-list files; the extension is compared as written.
    if (CFtpTransfer::PathFileName(m_strUploadFile).Find(".acl") < 0) {
        AfxMessageBox("File format error! Please try again!", MB_OK);
        return;
    }
    if (!m_transfer.ChooseServer(m_strUploadFile))
        return;
    // Starts with the Connect command. OnFtpCommandDone continues with the upgrade command that
    // makes the device fetch the file.
    m_transfer.StartFetch(kCommandConnect);
}

void CWirelessMacAclDlg::OnDownload() {
    m_nTransferKind = kDownload;
    CString strPath;
    // With the host's server, a save dialog picks the local path. Without it, the typed remote
    // name is used.
    if (theApp.m_pFtpServer) {
        CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           "(*.ACL)|*.acl|(*.*)|*.*||", this);
        if (dialog.DoModal() != IDOK)
            return;
        strPath = dialog.GetPathName();
    } else {
        GetDlgItemText(kDownloadFileId, m_strDownloadFile);
        strPath = m_strDownloadFile;
    }
    DownloadAcl(strPath);
}

void CWirelessMacAclDlg::DownloadAcl(CString strPath) {
    if (strPath.IsEmpty()) {
        AfxMessageBox(kEmptyFileText, MB_OK);
        return;
    }
    const CString strName = CFtpTransfer::PathFileName(strPath);
    // Either case counts, so "x.ACL" is kept as it is, while "backup" becomes "backup.acl".
    if (strName.Find(".acl") < 0 && strName.Find(".ACL") < 0)
        strPath += ".acl";
    if (!m_transfer.ChooseServer(strPath))
        return;
    // The put sequence ends in OnUpgradeCommandDone, which issues the put command. That command's
    // completion then comes back to OnFtpCommandDone's download branch.
    m_transfer.StartPut();
}

void CWirelessMacAclDlg::OnFtpCommandDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CWirelessMacAclDlg*>(pPage);
    CFtpTransfer& transfer = self->m_transfer;
    if (pResult->nCode != 0) {
        SendStatusText(WM_COPYDATA, CFtpTransfer::kConnectFailText);
        self->MessageBox("Write file fail!Please try again!");
        transfer.EndAfter(CFtpTransfer::kQuickEndMs);
        return;
    }
    // For an upload, Connect has finished, so the upgrade item is restored and getacl is sent. For
    // a download, this is the result of putacl, and the transfer ends.
    if (self->m_nTransferKind == kUpload) {
        transfer.RestoreUpgradeItem();
        transfer.FollowUpUpgrade(kUpgradeGetAcl, "Acl upgrade, please wait.",
                                 "Server connected, upgrade acl file.");
        return;
    }
    SendStatusText(WM_COPYDATA, "Server connected, upgrade acl.");
    transfer.EndAfter(CFtpTransfer::kQuickEndMs);
}

void CWirelessMacAclDlg::OnUpgradeCommandDone(CSnmpBinding*, const SnmpResult* pResult,
                                              void* pPage) {
    auto* self = static_cast<CWirelessMacAclDlg*>(pPage);
    CFtpTransfer& transfer = self->m_transfer;
    // The download's put sequence changed the upgrade item, so it is restored before anything
    // else.
    if (self->m_nTransferKind == kDownload)
        transfer.RestoreUpgradeItem();
    if (pResult->nCode != 0) {
        SendStatusText(WM_COPYDATA, "Upgrade file fail.");
        self->MessageBox("Upgrade file fail!Please try again!");
        transfer.EndAfter(CFtpTransfer::kQuickEndMs);
        return;
    }
    if (self->m_nTransferKind == kUpload) {
        // The device loads the file after it has answered: the list is read when the wait ends.
        self->m_bReadAfterUpload = true;
        SendStatusText(WM_COPYDATA, "Upgrade configuration file success.");
        // The wait lasts kUploadEndMs instead of the quick end, giving the device time to load the
        // file before OnTimer reads the list.
        transfer.EndAfter(kUploadEndMs);
        return;
    }
    transfer.FollowUpCommand(kCommandPutAcl, "Put File...", "Put File...");
}

void CWirelessMacAclDlg::OnTimer(UINT_PTR nIDEvent) {
    // Only the transfer's end timer is handled here. Every timer still reaches Default.
    if (nIDEvent == CFtpTransfer::kEndTimer) {
        m_transfer.End();
        m_strUploadFile.Empty();
        SetDlgItemText(kUploadFileId, m_strUploadFile);
        if (m_bReadAfterUpload) {
            // The flag is cleared before Refresh, so a later end of wait does not read the list
            // again.
            m_bReadAfterUpload = false;
            Refresh();
        }
    }
    Default();
}

void CWirelessMacAclDlg::OnDestroy() {
    // The timer is killed first, so OnTimer cannot call Refresh once the bindings are deleted. The
    // pointers are then nulled so that IsBusy and Refresh see no groups.
    KillTimer(CFtpTransfer::kEndTimer);
    m_bindings.DeleteAll();
    m_pZoneDefenceGroup = nullptr;
    m_pModeCheckGroup = nullptr;
    m_pModeGroup = nullptr;
    m_pAclListGroup = nullptr;
    m_pEntryGroup = nullptr;
    m_pBandGroup = nullptr;
    m_pSsidGroup = nullptr;
    CScrollDlg::OnDestroy();
}
