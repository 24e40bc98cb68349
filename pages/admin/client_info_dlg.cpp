/*
 * Runs the station-association page. OnInitDialog builds two bindings: a trigger group whose one
 * item writes the trigger combo's value, and a walk group that reads the station table into the
 * hidden list. Refresh sets both trigger combos to "get" and writes the trigger. OnRefreshDone
 * then starts the walk, and OnStationsDone reports the result and calls FillStationLists. That
 * copies the hidden rows into the visible list and hands them to the access-control sub-page.
 * m_nOneShot is shared with that sub-page and is read and cleared by each walk completion.
 */
#include "pages/admin/client_info_dlg.h"

#include "common/exception.h"
#include "common/status_text.h"
#include "pages/admin/device_info_dlg.h"
#include "pages/network/filters_dlg.h"
#include "snmp/mib_value_maps.h"
#include "ui/page_view.h"

namespace {

// ---- SNMP groups, in the order the page builds them -------------------------------------------
// Columns: OID as stored, name, syntax, access, value map.

// Makes the device build its station table; stored invalid, made read-write when the group is
// built.
const SnmpVarItem kTriggerTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.1.1.1.1", "dot11ClientInformationRefresh",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_INVALID, &Dot11ClientInformationRefreshMap},
    {nullptr},
};
// The item order must match TableColumn in the header, because FillStationLists reads the hidden
// list by those column numbers.
const SnmpVarItem kStationsTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.2.1.1", "dot11ClinetIndex", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_NOTACCESS},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.2.1.2", "dot11ClientMacAddress", SNMP_SYNTAX_MACADDRESS,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.2.1.3", "dot11ClientBand", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY, &Dot11ClientBandMap},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.2.1.4", "dot11ClientAuthentication", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY, &Dot11ClientAuthenticationMap},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.2.1.5", "dot11ClientRssi", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.2.1.6", "dot11ClientPsm", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY, &Dot11ClientPsmMap},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.2.1.7", "dot11SSIDIndex", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READONLY},
    {nullptr},
};

// Only a finished write calls back (the seventh field), into OnRefreshDone. The walk group calls
// back only on a finished read (the sixth field), into OnStationsDone.
constexpr int kAsync = CSnmpBinding::MODE_ASYNC;
const SnmpGroupSpec kTriggerGroup = {
    kTriggerTable, MVT_SV, 0, kAsync, 3000, nullptr, &CClientInfoDlg::OnRefreshDone};
const SnmpGroupSpec kStationsGroup = {kStationsTable, MVT_UMV, 1,
                                      kAsync,         1000,    &CClientInfoDlg::OnStationsDone};

// The visible list's columns, all centred (widths in pixels).
struct Column {
    LPCTSTR pszTitle;
    int nWidth;
};
// These are the hidden columns without the index, so hidden column n is shown as visible column
// n-1.
const Column kStationColumns[] = {
    {"MAC", 120}, {"Band", 46}, {"Authentication", 120}, {"Signal", 50}, {"Power Saving Mode", 50},
    {"SSID", 120}};

// This is the trigger combo's position that Refresh selects before writing, so the written value
// is the one at this position.
constexpr int kTriggerGet = 1; // "get"

} // namespace

// Only the Refresh button is routed here; the walk's results arrive through the static callbacks.
BEGIN_MESSAGE_MAP(CClientInfoDlg, CScrollDlg)
ON_BN_CLICKED(CClientInfoDlg::kRefreshId, Refresh)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CClientInfoDlg::CClientInfoDlg(CWnd* pParent) : CScrollDlg(pParent) {}

// Destroys a window that still exists, so OnDestroy releases the bindings before the members go.
CClientInfoDlg::~CClientInfoDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CClientInfoDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kTitleId, m_stTitle);
    DDX_Control(pDX, kCountId, m_stCount);
    // The second title, count and trigger combo are bound by literal control ids.
    DDX_Control(pDX, 2299, m_stSecondTitle);
    DDX_Control(pDX, 2293, m_stSecondCount);
    DDX_Control(pDX, kStationsListId, m_lstStations);
    DDX_Control(pDX, kTableListId, m_lstTable);
    DDX_Control(pDX, 1405, m_cbTrigger);
    DDX_Control(pDX, 1315, m_cbSecondTrigger);
    DDX_Control(pDX, kRefreshId, m_btnRefresh);
}

BOOL CClientInfoDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    CRect rcClient;
    GetClientRect(&rcClient);
    // Without the page view the scroll width falls back to the page's own client width.
    SetScrollSize(g_pPageView ? g_pPageView->m_rcPage.Width() : rcClient.Width(),
                  rcClient.Height());
    int nColumn = 0;
    for (const Column& column : kStationColumns)
        m_lstStations.InsertColumn(nColumn++, column.pszTitle, LVCFMT_CENTER, column.nWidth);
    m_lstStations.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT |
                                   LVS_EX_ONECLICKACTIVATE);
    try {
        // Each binding item is tied by position: item 0 here is the one trigger variable.
        m_pTriggerGroup = m_bindings.Create(this, kTriggerGroup);
        m_pTriggerGroup->AssociateCtrl(0, &m_cbTrigger);
        m_pTriggerGroup->m_session.m_varList.SetAccess(0, SNMP_ACCESS_READWRITE);

        m_pStationsGroup = m_bindings.Create(this, kStationsGroup);
        // The walk's rows land in the hidden list; the visible list is only filled by
        // FillStationLists.
        m_pStationsGroup->AttachListCtrl(&m_lstTable, true);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    return TRUE;
}

// The write is asynchronous: this returns at once, and OnRefreshDone continues once the device has
// answered.
void CClientInfoDlg::Refresh() {
    SendStatusText(WM_COPYDATA, "Refresh Cilent information...");
    try {
        CString strBand;
        if (g_pPageView) {
            CDeviceInfoDlg& deviceInfo = g_pPageView->GetDeviceInfoDlg();
            // The radio groups are reread before the band text is taken from the same page.
            // Without a page view the band is empty and the title reads "Station association ()
            // :".
            deviceInfo.RefreshRadioGroups();
            strBand = deviceInfo.GetBandText();
        }
        CString strTitle;
        strTitle.Format("Station association (%s) :", strBand.GetString());
        m_stTitle.SetWindowText(strTitle);
        m_cbTrigger.SetCurSel(kTriggerGet);
        // Both combos get the same selection, so the second trigger shows the same state as the
        // first.
        m_cbSecondTrigger.SetCurSel(kTriggerGet);
        if (m_pTriggerGroup)
            m_pTriggerGroup->Save(true, true);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

// pPage is the page the binding was created for; the first argument is unused.
void CClientInfoDlg::OnRefreshDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CClientInfoDlg*>(pPage);
    // A failed trigger write starts no walk, and the old rows stay.
    if (pResult->nCode != 0) {
        SendStatusText(WM_COPYDATA, pResult->strMessage);
        return;
    }
    if (!self->m_pStationsGroup)
        return;
    try {
        self->m_pStationsGroup->Refresh();
    } catch (CVRException* e) {
        // The walk could not start: the old rows stay.
        e->Delete();
    }
}

// The one-shot flag is cleared on every walk completion, failed or not, so it affects only the
// walk that follows its raising.
void CClientInfoDlg::OnStationsDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CClientInfoDlg*>(pPage);
    const bool bOneShot = self->m_nOneShot != 0;
    self->m_nOneShot = 0;
    if (pResult->nCode != 0) {
        // The rows shown before stay; the user learns why they were not renewed.
        SendStatusText(WM_COPYDATA, pResult->strMessage);
        return;
    }
    SendStatusText(WM_COPYDATA, bOneShot ? "Refresh..." : "Get OK.");
    self->FillStationLists();
}

// Rebuilds the visible list from scratch on each call. For each hidden row it inserts the MAC,
// then copies hidden columns 2 to 6 into visible columns 1 to 5. For example, a hidden signal of
// "45" becomes "45 %".
void CClientInfoDlg::FillStationLists() {
    m_lstStations.DeleteAllItems();
    const int nRows = m_lstTable.GetItemCount();
    for (int nRow = 0; nRow < nRows; ++nRow) {
        const int nItem = m_lstStations.InsertItem(m_lstStations.GetItemCount(),
                                                   m_lstTable.GetItemText(nRow, kMacColumn));
        for (int nColumn = kBandColumn; nColumn < kTableColumns; ++nColumn) {
            CString strCell = m_lstTable.GetItemText(nRow, nColumn);
            if (nColumn == kSignalColumn)
                strCell += " %";
            m_lstStations.SetItemText(nItem, nColumn - 1, strCell);
        }
    }
    // The sub-page reads the hidden list, with its unformatted cells and the index column, not the
    // visible one.
    if (g_pPageView)
        g_pPageView->GetFiltersDlg().m_dlgMacAcl.FillClientList(&m_lstTable);
    CString strCount;
    strCount.Format("%d", m_lstStations.GetItemCount());
    m_stCount.SetWindowText(strCount);
    // The second count is always set to "0".
    m_stSecondCount.SetWindowText("0");
}

// Nulling the pointers makes Refresh and OnRefreshDone skip work once the bindings are deleted.
void CClientInfoDlg::OnDestroy() {
    CScrollDlg::OnDestroy();
    m_bindings.DeleteAll();
    m_pTriggerGroup = nullptr;
    m_pStationsGroup = nullptr;
}
