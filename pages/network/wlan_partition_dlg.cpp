/*
 * Binds the WLAN partition sub-page's controls to four SNMP groups and carries values between them
 * and the device. OnInitDialog first lays out the band display and collects the row radios, then
 * creates the interface, band, partition and Multi-SSID state groups and ties each item to its
 * control. ReadDevice refreshes the groups, copies each hidden row combo onto its three radios and
 * applies the client-mode locks. A radio click writes back into its combo, which the partition
 * group later saves. OnSave narrows the interface group to Ethernet-to-WLAN access and writes the
 * partition group before it. The group pointers are set in OnInitDialog and cleared in OnDestroy,
 * and Refresh and OnSave test them through m_pInterfaceGroup.
 */
#include "pages/network/wlan_partition_dlg.h"

#include "common/ctrl_layout.h"
#include "common/exception.h"
#include "common/status_text.h"
#include "pages/admin/system_info_dlg.h"
#include "pages/network/page_requests.h"
#include "pages/page_support.h"
#include "pages/wireless/wireless_dlg.h"
#include "pages/wireless/wireless_groups.h"
#include "platform/msgbox.h"
#include "plugin/plugin_app.h"
#include "snmp/mib_value_maps.h"
#include "ui/page_frame.h"

namespace {

// ---- SNMP groups, in the order the sub-page builds them ---------------------------------------
// Columns: OID as stored, name, syntax, access, value map.

// Every row is stored left out; refresh and save switch on the rows they use. This model uses
// `dot11EthernetToWlanAccess` of the first radio alone; rows 2 to 4 belong to a second radio.
const SnmpVarItem kInterfaceTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.1.1.1.1", "dot11InternalStationConnection",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_INVALID, &Dot11InternalStationConnectionMap},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.1.1.2.1", "dot11EthernetToWlanAccess",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_INVALID, &Dot11EthernetToWlanAccessMap},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.1.1.2.2", "dot11InternalStationConnection",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_INVALID, &Dot11InternalStationConnectionMap},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.1.1.3.2", "dot11EthernetToWlanAccess",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_INVALID, &Dot11EthernetToWlanAccessMap},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.1.1.4.2", "dot11InternalStationConnectionBetweenIf",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_INVALID, &Dot11InternalStationConnectionBetweenIfMap},
    {nullptr},
};
// Items 0 to 7 are the row objects in the order of kRowComboIds (Primary SSID, then Multi-SSID 1
// to 7), so OnInitDialog binds item n to m_cbRows[n]; item 8 is link integrity,
// kLinkIntegrityItem.
const SnmpVarItem kPartitionTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.1.1.4.1", "dot11InternalStationConnectionPrimarySSID",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11InternalStationConnectionPrimarySSIDMap},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.1.1.5.1", "dot11InternalStationConnectionMultiSSID1",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11InternalStationConnectionMultiSSID1Map},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.1.1.6.1", "dot11InternalStationConnectionMultiSSID2",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11InternalStationConnectionMultiSSID2Map},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.1.1.7.1", "dot11InternalStationConnectionMultiSSID3",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11InternalStationConnectionMultiSSID3Map},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.1.1.8.1", "dot11InternalStationConnectionMultiSSID4",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11InternalStationConnectionMultiSSID4Map},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.1.1.9.1", "dot11InternalStationConnectionMultiSSID5",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11InternalStationConnectionMultiSSID5Map},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.1.1.10.1", "dot11InternalStationConnectionMultiSSID6",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11InternalStationConnectionMultiSSID6Map},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.1.1.11.1", "dot11InternalStationConnectionMultiSSID7",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11InternalStationConnectionMultiSSID7Map},
    {"1.3.6.1.4.1.171.10.37.44.3.2.1.1.3.1", "dot11LinkIntegrate", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11LinkIntegrateMap},
    {nullptr},
};
// One item, bound to m_cbMssidState; SyncPartitionRadios treats its entry 0 as primary SSID only
// and then enables the first row's radios alone.
const SnmpVarItem kMssidStateTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.3.1.1.1.1", "dot11MssidState", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11MssidStateMap},
    {nullptr},
};

constexpr int kSync = CSnmpBinding::MODE_SYNC;
// Its items are addressed by kInternalStationItem and kEthernetToWlanItem, whose access ReadDevice
// and OnSave change before each request.
const SnmpGroupSpec kInterfaceGroup = {kInterfaceTable, MVT_SV, 0, kSync, 500};
// The radio band group of the Wireless page's tables, read on its own here.
const SnmpGroupSpec kSubPageBandGroup = {wireless_groups::kBandTable, MVT_SV, 0,
                                         CSnmpBinding::MODE_ASYNC};
// Written by OnSave before the interface group; its items follow kPartitionTable's order.
const SnmpGroupSpec kPartitionGroup = {kPartitionTable, MVT_SV, 0, kSync, 2000};
const SnmpGroupSpec kMssidStateGroup = {kMssidStateTable, MVT_SV, 0, kSync, 10000};

// kInternalStationItem and kEthernetToWlanItem index kInterfaceTable's first two rows (the first
// radio's); kLinkIntegrityItem is kPartitionTable's ninth row.
constexpr int kInternalStationItem = 0;
constexpr int kEthernetToWlanItem = 1;
constexpr int kLinkIntegrityItem = 8;

// The hidden row combos, rows Primary SSID and Multi-SSID 1 to 7.
const UINT kRowComboIds[CWlanPartitionDlg::kRows] = {1365, 1370, 1376, 1381,
                                                     1383, 1385, 1387, 1391};
// Never shown on a one-radio model.
const UINT kSecondRadioCtrls[] = {1614, 1685, 1708, 1763, 1749, 2469};

} // namespace

// All 24 radio ids from kFirstRadioId to kLastRadioId (1251 to 1274, eight rows of three) go to
// OnPartitionRadio with the clicked id.
BEGIN_MESSAGE_MAP(CWlanPartitionDlg, CDialog)
ON_BN_CLICKED(CWlanPartitionDlg::kSaveId, OnSave)
ON_BN_CLICKED(CWlanPartitionDlg::kEthernetToWlanId, OnEthernetToWlanAccess)
ON_CONTROL_RANGE(BN_CLICKED, CWlanPartitionDlg::kFirstRadioId, CWlanPartitionDlg::kLastRadioId,
                 OnPartitionRadio)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CWlanPartitionDlg::CWlanPartitionDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// DestroyWindow sends WM_DESTROY, so OnDestroy still deletes the bindings when the dialog is
// destroyed through its destructor.
CWlanPartitionDlg::~CWlanPartitionDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CWlanPartitionDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kBandSelectorId, m_cbBandSelector);
    DDX_Control(pDX, kBandId, m_cbBand);
    DDX_Control(pDX, kLinkIntegrityId, m_cbLinkIntegrity);
    DDX_Control(pDX, kEthernetToWlanId, m_chkEthernetToWlan);
    // Id 1614 is also the first of kSecondRadioCtrls, so OnBandChange hides this checkbox after
    // every read.
    DDX_Control(pDX, 1614, m_chkInternalStation);
    DDX_Control(pDX, kMssidStateId, m_cbMssidState);
    // Each row's radios take consecutive ids, row r at kFirstRadioId + 3r to kFirstRadioId + 3r +
    // 2, the layout OnPartitionRadio and SyncPartitionRadios index by.
    for (int nRow = 0; nRow < kRows; ++nRow)
        DDX_Control(pDX, static_cast<int>(kRowComboIds[nRow]), m_cbRows[nRow]);
    for (int i = 0; i < kRows * 3; ++i)
        DDX_Control(pDX, static_cast<int>(kFirstRadioId) + i, m_radios[i]);
    DDX_Control(pDX, kSaveId, m_btnSave);
}

BOOL CWlanPartitionDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetupBandLayout();
    // The radio pointers are filled before any group exists, because ReadDevice reaches
    // SyncPartitionRadios and LockForClientMode, which dereference them.
    CollectRowControls();
    // A failed creation leaves that group and every later one null and the dialog still opens; the
    // failure goes to the status line.
    try {
        m_pInterfaceGroup = m_bindings.Create(this, kInterfaceGroup);
        m_pInterfaceGroup->AssociateCtrl(kInternalStationItem, &m_chkInternalStation);
        m_pInterfaceGroup->AssociateCtrl(kEthernetToWlanItem, &m_chkEthernetToWlan);
        m_pBandGroup = m_bindings.Create(this, kSubPageBandGroup);
        m_pBandGroup->AssociateCtrl(0, &m_cbBand);
        m_pPartitionGroup = m_bindings.Create(this, kPartitionGroup);
        for (int nRow = 0; nRow < kRows; ++nRow)
            m_pPartitionGroup->AssociateCtrl(nRow, &m_cbRows[nRow]);
        m_pPartitionGroup->AssociateCtrl(kLinkIntegrityItem, &m_cbLinkIntegrity);
        m_pMssidStateGroup = m_bindings.Create(this, kMssidStateGroup);
        m_pMssidStateGroup->AssociateCtrl(0, &m_cbMssidState);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    return TRUE;
}

// The managed model has one radio: the selector offers it alone, disabled, and the band display
// takes its place.
void CWlanPartitionDlg::SetupBandLayout() {
    // Emptied first so the single band entry is never added twice.
    m_cbBandSelector.ResetContent();
    m_cbBandSelector.AddString("IEEE 802.11g");
    m_cbBandSelector.EnableWindow(FALSE);
    m_cbBandSelector.SetCurSel(0);
    m_cbBand.ShowWindow(SW_SHOW);
    // The band display is moved to the selector's left edge before the selector is hidden, so the
    // read-only band sits where a choice would be.
    AlignCtrlLeft(&m_cbBandSelector, &m_cbBand);
    m_cbBandSelector.ShowWindow(SW_HIDE);
}

void CWlanPartitionDlg::CollectRowControls() {
    for (int i = 0; i < kRows * 3; ++i)
        m_pRowRadios[i] = &m_radios[i];
}

// Runs after every read, failed or not, so the second radio's controls stay hidden whatever the
// groups did; the Ethernet-to-WLAN box is shown again, not enabled.
void CWlanPartitionDlg::OnBandChange() {
    for (UINT nId : kSecondRadioCtrls) {
        if (CWnd* pCtrl = GetDlgItem(static_cast<int>(nId)))
            pCtrl->ShowWindow(SW_HIDE);
    }
    m_chkEthernetToWlan.ShowWindow(SW_SHOW);
}

void CWlanPartitionDlg::OnPartitionRadio(UINT nId) {
    // Worked: id 1258 gives index 7, row 7 / 3 = 2 (Multi-SSID 2) and entry 7 % 3 = 1; the combo
    // holds the choice until the partition group saves it.
    const int nIndex = static_cast<int>(nId - kFirstRadioId);
    m_cbRows[nIndex / 3].SetCurSel(nIndex % 3);
}

void CWlanPartitionDlg::SyncPartitionRadios() {
    for (int nRow = 0; nRow < kRows; ++nRow) {
        // A row whose combo has no selection or an entry past 2 keeps its radios as they were.
        const int nSel = m_cbRows[nRow].GetCurSel();
        if (nSel < 0 || nSel > 2)
            continue;
        for (int k = 0; k < 3; ++k)
            m_pRowRadios[nRow * 3 + k]->SetCheck(k == nSel ? BST_CHECKED : BST_UNCHECKED);
    }
    // With the Multi-SSID state at entry 0 only radios 0 to 2, the primary row, stay enabled; any
    // other state enables all 24.
    const bool bPrimaryOnly = m_cbMssidState.GetCurSel() == 0;
    for (int i = 0; i < kRows * 3; ++i)
        m_pRowRadios[i]->EnableWindow(!bPrimaryOnly || i < 3 ? TRUE : FALSE);
}

// Runs after the click, so the check shows the new state: turning access on passes silently,
// turning it off shows the multicast warning, and an answer other than IDOK checks the box again.
void CWlanPartitionDlg::OnEthernetToWlanAccess() {
    if (m_chkEthernetToWlan.GetCheck() == BST_CHECKED)
        return;
    if (AfxMessageBox(kMulticastWarning, MB_OK) != IDOK)
        m_chkEthernetToWlan.SetCheck(BST_CHECKED);
}

// False when no main frame exists; otherwise the AP mode text decides by containing "Wireless
// Client".
bool CWlanPartitionDlg::IsClientMode() const {
    CPageFrame* pFrame = theApp.g_pMainFrame;
    return pFrame && pFrame->GetApModeText().Find("Wireless Client") >= 0;
}

// Worked: ids 1251 to 1262 are 12 radios, rows 0 to 3 at three each; later rows stay as
// SyncPartitionRadios left them.
void CWlanPartitionDlg::LockForClientMode() {
    for (UINT nId = kFirstRadioId; nId <= kLastClientLockedRadioId; ++nId)
        m_pRowRadios[nId - kFirstRadioId]->EnableWindow(FALSE);
    m_cbLinkIntegrity.EnableWindow(FALSE);
    m_chkEthernetToWlan.EnableWindow(FALSE);
}

void CWlanPartitionDlg::Refresh() {
    // A failed read is reported on the status line.
    ReadDevice(true);
}

void CWlanPartitionDlg::ReadDevice(bool bReportFailure) {
    // Before the read the internal station item is left out and Ethernet-to-WLAN access made
    // read-write again, undoing OnSave's SetAllAccess.
    if (m_pInterfaceGroup) {
        CSnmpVarList& list = m_pInterfaceGroup->m_session.m_varList;
        list.SetAccess(kInternalStationItem, SNMP_ACCESS_INVALID);
        list.SetAccess(kEthernetToWlanItem, SNMP_ACCESS_READWRITE);
    }
    try {
        // A missing interface group is thrown so it takes the same report-or-delete path as a
        // failed read.
        if (!m_pInterfaceGroup)
            throw new CVRException("WLAN partition groups are missing.", -1);
        // The Wireless page's AP mode is refreshed before the groups, ahead of the IsClientMode
        // test below.
        g_dlgWireless.RefreshApMode();
        m_pInterfaceGroup->Refresh();
        m_pBandGroup->Refresh();
        // The Multi-SSID state is read before the partition rows and SyncPartitionRadios uses
        // both; a throw from any refresh skips the rest and leaves the radios as they were.
        m_pMssidStateGroup->Refresh();
        m_pPartitionGroup->Refresh();
        if (IsClientMode()) {
            LockForClientMode();
        } else {
            // Outside client mode the controls an earlier client-mode lock disabled are enabled
            // again.
            m_cbLinkIntegrity.EnableWindow(TRUE);
            m_chkEthernetToWlan.EnableWindow(TRUE);
        }
        SyncPartitionRadios();
    } catch (CVRException* e) {
        if (bReportFailure)
            SendStatusText(e);
        else
            e->Delete();
    }
    // Runs after a failure too: the second radio's controls are hidden and, in client mode, the
    // lock is applied, since a failed read skipped the one inside the try block.
    OnBandChange();
    if (IsClientMode())
        LockForClientMode();
}

void CWlanPartitionDlg::OnSave() {
    // Nothing is written while the groups are missing.
    if (!m_pInterfaceGroup)
        return;
    CSnmpVarList& list = m_pInterfaceGroup->m_session.m_varList;
    // Every interface item but Ethernet-to-WLAN access is left out, so the save writes that one
    // object; ReadDevice restores read-write before its next read.
    list.SetAllAccess(SNMP_ACCESS_INVALID);
    list.SetAccess(kEthernetToWlanItem, SNMP_ACCESS_READWRITE);
    CSystemInfoDlg* pWait = SaveWaitPage();
    if (pWait)
        pWait->ShowSaveWait(0);
    try {
        // The && stops at the first false: the interface group is written only after the partition
        // group's save returned true.
        const bool bSaved =
            m_pPartitionGroup->Save(true, true) && m_pInterfaceGroup->Save(true, true);
        // The wait ends before the result reaches the status line.
        if (pWait)
            pWait->FinishSave(0);
        SendStatusText(WM_COPYDATA, bSaved ? "Setting OK!" : "Setting Error!");
    } catch (CVRException* e) {
        if (pWait)
            pWait->FinishSave(0);
        // After an error status the device is read again so the controls show what it holds; after
        // a time-out nothing is read, and ReadDevice(false) keeps the save's failure on the status
        // line.
        const bool bAnswered = DeviceAnswered(e->GetCode());
        SendStatusText(e);
        // What the device holds; the failure stays on the status line.
        if (bAnswered)
            ReadDevice(false);
    }
}

void CWlanPartitionDlg::OnDestroy() {
    // The pointers are cleared with the bindings, so a later OnSave returns at once and a later
    // Refresh reports missing groups.
    m_bindings.DeleteAll();
    m_pInterfaceGroup = nullptr;
    m_pBandGroup = nullptr;
    m_pPartitionGroup = nullptr;
    m_pMssidStateGroup = nullptr;
    CDialog::OnDestroy();
}
