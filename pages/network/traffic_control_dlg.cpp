/*
 * Binds SNMP values to combo boxes on three tab pages of one tab sheet. Each tab page is built
 * from a null-terminated SnmpVarItem table and the id of its first combo, and its combos must have
 * consecutive ids in the table's order. A tab page creates one synchronous group in OnInitDialog
 * and ties combo i to object i. The outer page adds and creates the three tabs, then sizes its
 * scroll area to its client rectangle. Refresh reads the tabs' groups in order, and the first
 * failure stops the rest and goes to the status line.
 */
#include "pages/network/traffic_control_dlg.h"

#include "common/exception.h"
#include "common/status_text.h"
#include "snmp/mib_value_maps.h"

namespace {

// ---- SNMP groups ------------------------------------------------------------------------------
// Columns: OID as stored, name, syntax, access, value map.

// The traffic direction of each interface.
const SnmpVarItem kInterfaceModeTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.9.1.1", "dot11TrafficcontrolInterfaceMode_Ethernet",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11TrafficcontrolInterfaceModeMap},
    {"1.3.6.1.4.1.171.10.37.44.3.9.1.2", "dot11TrafficcontrolInterfaceMode_Primary-ssid",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11TrafficcontrolInterfaceModeMap},
    {"1.3.6.1.4.1.171.10.37.44.3.9.1.3", "dot11TrafficcontrolInterfaceMode_Multi-ssid1",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11TrafficcontrolInterfaceModeMap},
    {"1.3.6.1.4.1.171.10.37.44.3.9.1.4", "dot11TrafficcontrolInterfaceMode_Multi-ssid2",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11TrafficcontrolInterfaceModeMap},
    {"1.3.6.1.4.1.171.10.37.44.3.9.1.5", "dot11TrafficcontrolInterfaceMode_Multi-ssid3",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11TrafficcontrolInterfaceModeMap},
    {"1.3.6.1.4.1.171.10.37.44.3.9.1.6", "dot11TrafficcontrolInterfaceMode_Multi-ssid4",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11TrafficcontrolInterfaceModeMap},
    {"1.3.6.1.4.1.171.10.37.44.3.9.1.7", "dot11TrafficcontrolInterfaceMode_Multi-ssid5",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11TrafficcontrolInterfaceModeMap},
    {"1.3.6.1.4.1.171.10.37.44.3.9.1.8", "dot11TrafficcontrolInterfaceMode_Multi-ssid6",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11TrafficcontrolInterfaceModeMap},
    {"1.3.6.1.4.1.171.10.37.44.3.9.1.9", "dot11TrafficcontrolInterfaceMode_Multi-ssid7",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11TrafficcontrolInterfaceModeMap},
    {"1.3.6.1.4.1.171.10.37.44.3.9.1.10", "dot11TrafficcontrolInterfaceMode_WDS1",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11TrafficcontrolInterfaceModeMap},
    {"1.3.6.1.4.1.171.10.37.44.3.9.1.11", "dot11TrafficcontrolInterfaceMode_WDS2",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11TrafficcontrolInterfaceModeMap},
    {"1.3.6.1.4.1.171.10.37.44.3.9.1.12", "dot11TrafficcontrolInterfaceMode_WDS3",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11TrafficcontrolInterfaceModeMap},
    {"1.3.6.1.4.1.171.10.37.44.3.9.1.13", "dot11TrafficcontrolInterfaceMode_WDS4",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11TrafficcontrolInterfaceModeMap},
    {"1.3.6.1.4.1.171.10.37.44.3.9.1.14", "dot11TrafficcontrolInterfaceMode_WDS5",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11TrafficcontrolInterfaceModeMap},
    {"1.3.6.1.4.1.171.10.37.44.3.9.1.15", "dot11TrafficcontrolInterfaceMode_WDS6",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11TrafficcontrolInterfaceModeMap},
    {"1.3.6.1.4.1.171.10.37.44.3.9.1.16", "dot11TrafficcontrolInterfaceMode_WDS7",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11TrafficcontrolInterfaceModeMap},
    {"1.3.6.1.4.1.171.10.37.44.3.9.1.17", "dot11TrafficcontrolInterfaceMode_WDS8",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11TrafficcontrolInterfaceModeMap},
    {nullptr},
};
// The traffic QoS switch and the advanced priority.
const SnmpVarItem kQosTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.7.4", "dot11dot11QosState", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11dot11QosStateMap},
    {"1.3.6.1.4.1.171.10.37.44.3.7.3", "dot11QosAdvancedPriority", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11QosAdvancedPriorityMap},
    {nullptr},
};
// The traffic manager switch and what it does with clients it does not list.
const SnmpVarItem kTrafficManagerTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.8.1", "dot11TrafficManagerStauts", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11TrafficManagerStautsMap},
    {"1.3.6.1.4.1.171.10.37.44.3.8.2", "dot11TrafficManagerUlistClient", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11TrafficManagerUlistClientMap},
    {nullptr},
};

// Timeout shared by every tab page's group spec in OnInitDialog.
constexpr int kGroupTimeout = 2000;

} // namespace

// ---- the tab pages ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTrafficTabDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CTrafficTabDlg::CTrafficTabDlg(const SnmpVarItem* pTable, UINT nFirstComboId)
    : m_pTable(pTable), m_nFirstComboId(nFirstComboId), m_nComboCount(0) {
    // Counts the table's entries up to the null-OID terminator, capped at kMaxCombos so the index
    // stays inside m_cbValues; kInterfaceModeTable gives 17, kQosTable and kTrafficManagerTable
    // give 2 each.
    while (m_nComboCount < kMaxCombos && pTable[m_nComboCount].pszOid)
        ++m_nComboCount;
}

// Ties combo i to control id m_nFirstComboId + i, so a tab's combo ids must be consecutive; for
// the QoS tab that is 3120 and 3121, matching kStateComboId and kPriorityComboId.
void CTrafficTabDlg::DoDataExchange(CDataExchange* pDX) {
    for (int i = 0; i < m_nComboCount; ++i)
        DDX_Control(pDX, static_cast<int>(m_nFirstComboId) + i, m_cbValues[i]);
}

BOOL CTrafficTabDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    try {
        // A throw here leaves m_pGroup null, or leaves only part of the combos associated; Refresh
        // then does nothing for this tab.
        m_pGroup =
            m_bindings.Create(this, {m_pTable, SVT_SV, 0, CSnmpBinding::MODE_SYNC, kGroupTimeout});
        for (int i = 0; i < m_nComboCount; ++i)
            m_pGroup->AssociateCtrl(i, &m_cbValues[i]);
    } catch (CVRException* e) {
        // A group that cannot be built is reported on the status line, and the dialog still
        // initialises and returns TRUE.
        SendStatusText(e);
    }
    return TRUE;
}

// Does nothing when the group was never created or the page is destroyed; any exception from the
// group's read goes up to CTrafficControlDlg::Refresh.
void CTrafficTabDlg::Refresh() {
    if (m_pGroup)
        m_pGroup->Refresh();
}

void CTrafficTabDlg::OnDestroy() {
    // Cleared before DeleteAll so a later Refresh, which tests m_pGroup, finds no group left over
    // from the bindings being removed.
    m_pGroup = nullptr;
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}

// Each tab differs only in the table and first combo id it hands to CTrafficTabDlg.
CUplinkDownlinkDlg::CUplinkDownlinkDlg() : CTrafficTabDlg(kInterfaceModeTable, kFirstComboId) {}
CTrafficQosDlg::CTrafficQosDlg() : CTrafficTabDlg(kQosTable, kStateComboId) {}
CTrafficManagerDlg::CTrafficManagerDlg() : CTrafficTabDlg(kTrafficManagerTable, kStatusComboId) {}

// ---- the page --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTrafficControlDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CTrafficControlDlg::CTrafficControlDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CTrafficControlDlg::~CTrafficControlDlg() {
    // If the window still exists at destruction, DestroyWindow makes OnDestroy run while the
    // members are still alive.
    if (GetSafeHwnd())
        DestroyWindow();
}

void CTrafficControlDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kTabId, m_tabSheet);
}

BOOL CTrafficControlDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    // The order of AddPage calls is the order of the tabs on the sheet.
    m_tabSheet.AddPage("Uplink and Downlink Setting", &m_dlgUplinkDownlink,
                       CUplinkDownlinkDlg::IDD);
    m_tabSheet.AddPage("QoS", &m_dlgQos, CTrafficQosDlg::IDD);
    m_tabSheet.AddPage("Traffic Manager", &m_dlgTrafficManager, CTrafficManagerDlg::IDD);
    // The tab pages' windows are created only here, after all three pages are registered.
    m_tabSheet.CreatePages();
    CRect rcClient;
    GetClientRect(&rcClient);
    // The scroll size is the client area as laid out once the pages exist.
    SetScrollSize(rcClient.Width(), rcClient.Height());
    return TRUE;
}

void CTrafficControlDlg::Refresh() {
    // One try covers all three reads, so a failure in the QoS tab also skips the Traffic Manager
    // tab.
    try {
        m_dlgUplinkDownlink.Refresh();
        m_dlgQos.Refresh();
        m_dlgTrafficManager.Refresh();
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

void CTrafficControlDlg::OnDestroy() {
    // Releases the page's own bindings; each tab page releases its group in its own OnDestroy.
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
