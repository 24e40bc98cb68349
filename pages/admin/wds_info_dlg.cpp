/*
 * Fills the WDS page through a chain of SNMP calls that Refresh starts. Refresh reads the channel
 * group synchronously, titles the page and saves the trigger group asynchronously. When that save
 * completes, OnTriggerDone receives the page as its void pointer and refreshes the peers group,
 * which walks the device's table into the hidden list m_lstTable. OnPeersDone then posts the
 * result, and on success FillPeersList copies the non-empty rows into the visible list. A failure
 * at any step stops the chain and leaves the visible list as it was.
 */
#include "pages/admin/wds_info_dlg.h"

#include "common/exception.h"
#include "common/status_text.h"
#include "common/validators.h"
#include "pages/admin/device_info_dlg.h"
#include "snmp/mib_value_maps.h"
#include "ui/page_view.h"

namespace {

// ---- SNMP groups, in the order the page builds them -------------------------------------------
// Columns: OID as stored, name, syntax, access, value map.

// Makes the device build its WDS table; stored invalid, made read-write when the group is built.
const SnmpVarItem kTriggerTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.5.1.1.1.1", "dot11WdsRefresh", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_INVALID, &Dot11WdsRefreshMap},
    {nullptr},
};
// TableColumn numbers the hidden list's columns by their position in this table, counting
// dot11WdsIndex as 0: dot11WdsSsidIndex is kName (1) and so on up to dot11Status as kStatus (5).
// Reordering these rows means renumbering that enum.
const SnmpVarItem kPeersTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.5.2.1.1", "dot11WdsIndex", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_NOTACCESS},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.5.2.1.7", "dot11WdsSsidIndex", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.5.2.1.2", "dot11WdsMacAddress", SNMP_SYNTAX_MACADDRESS,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.5.2.1.4", "dot11WdsAuthentication", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY, &Dot11WdsAuthenticationMap},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.5.2.1.5", "dot11WdsRssi", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.5.2.1.9", "dot11Status", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READONLY},
    {nullptr},
};
// Tied to no control: the page takes the two values as its frequency and channel texts.
const SnmpVarItem kChannelTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.10.1", "dot11Frequency", SNMP_SYNTAX_OCTETSTR,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.3.1", "dot11Channel", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {nullptr},
};

// The trigger and peers groups run asynchronously, so Refresh returns before either finishes and
// the chain carries on in the callbacks. The channel group is synchronous because Refresh uses its
// values right after the call.
constexpr int kAsync = CSnmpBinding::MODE_ASYNC;
const SnmpGroupSpec kTriggerGroup = {
    kTriggerTable, MVT_SV, 0, kAsync, 3000, nullptr, &CWdsInfoDlg::OnTriggerDone};
const SnmpGroupSpec kPeersGroup = {kPeersTable, MVT_UMV, 1,
                                   kAsync,      1000,    &CWdsInfoDlg::OnPeersDone};
const SnmpGroupSpec kChannelGroup = {kChannelTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC, 1000};

// The visible list's columns, all centred (widths in pixels).
struct Column {
    LPCTSTR pszTitle;
    int nWidth;
};
// Each entry's position is the visible column index that FillPeersList writes: Name 0, MAC 1,
// Authentication 2, Signal 3, Status 4.
const Column kPeerColumns[] = {
    {"Name", 120}, {"MAC", 120}, {"Authentication", 120}, {"Signal", 50}, {"Status", 120}};

// Columns of the hidden table list.
enum TableColumn { kName = 1, kMac = 2, kAuthentication = 3, kSignal = 4, kStatus = 5 };
// Refresh selects this combo index on both trigger combos; the trigger group writes only the one
// bound to it, m_cbTrigger.
constexpr int kTriggerGet = 1; // "get"

} // namespace

BEGIN_MESSAGE_MAP(CWdsInfoDlg, CScrollDlg)
ON_BN_CLICKED(CWdsInfoDlg::kRefreshId, Refresh)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CWdsInfoDlg::CWdsInfoDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CWdsInfoDlg::~CWdsInfoDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CWdsInfoDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kTitleId, m_stTitle);
    DDX_Control(pDX, kCountId, m_stCount);
    DDX_Control(pDX, 2299, m_stSecondTitle);
    DDX_Control(pDX, 2293, m_stSecondCount);
    DDX_Control(pDX, kPeersListId, m_lstPeers);
    DDX_Control(pDX, kTableListId, m_lstTable);
    DDX_Control(pDX, 1405, m_cbTrigger);
    DDX_Control(pDX, 1315, m_cbSecondTrigger);
    DDX_Control(pDX, kRefreshId, m_btnRefresh);
}

BOOL CWdsInfoDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    CRect rcClient;
    GetClientRect(&rcClient);
    SetScrollSize(g_pPageView ? g_pPageView->m_rcPage.Width() : rcClient.Width(),
                  rcClient.Height());
    int nColumn = 0;
    for (const Column& column : kPeerColumns)
        m_lstPeers.InsertColumn(nColumn++, column.pszTitle, LVCFMT_CENTER, column.nWidth);
    m_lstPeers.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_ONECLICKACTIVATE);
    try {
        m_pTriggerGroup = m_bindings.Create(this, kTriggerGroup);
        m_pTriggerGroup->AssociateCtrl(0, &m_cbTrigger);
        m_pTriggerGroup->m_session.m_varList.SetAccess(0, SNMP_ACCESS_READWRITE);

        m_pPeersGroup = m_bindings.Create(this, kPeersGroup);
        m_pPeersGroup->AttachListCtrl(&m_lstTable, true);

        m_pChannelGroup = m_bindings.Create(this, kChannelGroup);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    return TRUE;
}

void CWdsInfoDlg::Refresh() {
    if (!m_pChannelGroup)
        return;
    try {
        m_pChannelGroup->Refresh();
    } catch (CVRException* e) {
        // Without the channel there is no title to show: the refresh ends here.
        SendStatusText(e);
        return;
    }
    const CSnmpVarList& channel = m_pChannelGroup->m_session.m_varList;
    // Item 0 is dot11Frequency and item 1 is dot11Channel, following kChannelTable's order.
    m_strFrequency = channel.GetItem(0)->strValue;
    m_strChannel = channel.GetItem(1)->strValue;
    // The frequency arrives as hex digit pairs of its text ("2.437").
    HexTextToBinary(m_strFrequency);
    SendStatusText(WM_COPYDATA, "Refresh WDS information...");
    try {
        CString strFrequency;
        CString strChannel;
        // Only the encryption text is kept from this query; the title uses the frequency and
        // channel read from the channel group above.
        QueryBandEncryptionChannel(strFrequency, m_strEncryption, strChannel);
        CString strTitle;
        // With channel "6" and frequency "2.437", the title reads "WDS Information Channel: 6
        // (2.437GHZ)".
        strTitle.Format("WDS Information Channel: %s (%sGHZ)", m_strChannel.GetString(),
                        m_strFrequency.GetString());
        m_stTitle.SetWindowText(strTitle);
        CRect rcTitle;
        m_stTitle.GetWindowRect(&rcTitle);
        m_stTitle.SetWindowPos(nullptr, 0, 0, rcTitle.Width() + kTitleGrowth, rcTitle.Height(),
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_stCount.ShowWindow(SW_HIDE);
        m_cbSecondTrigger.SetCurSel(kTriggerGet);
        m_cbTrigger.SetCurSel(kTriggerGet);
        // Save returns once the write is under way, and OnTriggerDone runs when it completes, so
        // the peers walk starts only after the device has taken the trigger.
        if (m_pTriggerGroup)
            m_pTriggerGroup->Save(true, true);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

void CWdsInfoDlg::OnTriggerDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CWdsInfoDlg*>(pPage);
    // A failed trigger posts the device's message and skips the walk, so the visible list keeps
    // the last peers shown.
    if (pResult->nCode != 0) {
        SendStatusText(WM_COPYDATA, pResult->strMessage);
        return;
    }
    if (!self->m_pPeersGroup)
        return;
    try {
        self->m_pPeersGroup->Refresh();
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

void CWdsInfoDlg::OnPeersDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CWdsInfoDlg*>(pPage);
    // The result text is posted on success too, but only success rebuilds the visible list.
    SendStatusText(WM_COPYDATA, pResult->strMessage);
    if (pResult->nCode == 0)
        self->FillPeersList();
}

void CWdsInfoDlg::FillPeersList() {
    m_lstPeers.DeleteAllItems();
    const int nRows = m_lstTable.GetItemCount();
    for (int nRow = 0; nRow < nRows; ++nRow) {
        const CString strStatus = m_lstTable.GetItemText(nRow, kStatus);
        // Rows whose status reads "empty" are left out of both the visible list and the count
        // shown below.
        if (strStatus == "empty")
            continue;
        const CString strMac = m_lstTable.GetItemText(nRow, kMac);
        const CString strAuthentication = m_lstTable.GetItemText(nRow, kAuthentication);
        const CString strSignal = m_lstTable.GetItemText(nRow, kSignal);
        const int nItem =
            m_lstPeers.InsertItem(m_lstPeers.GetItemCount(), m_lstTable.GetItemText(nRow, kName));
        // Placeholder values become blank cells: a MAC of "000000000000", an authentication of "0"
        // and a signal of "0". A signal of "57" shows as "57 %".
        m_lstPeers.SetItemText(nItem, 1, strMac == "000000000000" ? CString() : strMac);
        m_lstPeers.SetItemText(nItem, 2, strAuthentication == "0" ? CString() : strAuthentication);
        m_lstPeers.SetItemText(nItem, 3, strSignal == "0" ? CString() : strSignal + " %");
        m_lstPeers.SetItemText(nItem, 4, strStatus);
    }
    CString strCount;
    strCount.Format("%d", m_lstPeers.GetItemCount());
    m_stCount.SetWindowText(strCount);
    m_stSecondCount.SetWindowText("0");
}

void CWdsInfoDlg::OnDestroy() {
    CScrollDlg::OnDestroy();
    m_bindings.DeleteAll();
    m_pTriggerGroup = nullptr;
    m_pPeersGroup = nullptr;
    m_pChannelGroup = nullptr;
}
