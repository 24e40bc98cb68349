/*
 * Builds the WLAN statistics sheet, where two SNMP groups bind the device's transmit success rate,
 * eleven counters and a clear command to static fields and a combo. Refresh hands both groups to
 * CStatsDlg::ReadCounters, and Clear hands the counters group and the combo to
 * CStatsDlg::ClearCounters. Only the counters group is asynchronous, so its reads and the clear
 * end in the static callbacks, which post to the status line. A successful clear pauses, then
 * refreshes the page it was given as context. The groups are created in OnInitDialog and deleted
 * in OnDestroy, where their pointers are reset.
 */
#include "pages/admin/wlan_stats_dlg.h"

#include <iterator>

#include "common/exception.h"
#include "common/status_text.h"
#include "pages/admin/stats_dlg.h"
#include "platform/system.h"
#include "snmp/mib_value_maps.h"

namespace {

// ---- SNMP groups ------------------------------------------------------------------------------
// Columns: OID as stored, name, syntax, access, value map.

const SnmpVarItem kSuccessRateTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.1.1", "dot11TransmitSuccessRate", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {nullptr},
};
// The eleven counters in the order of their value fields, then the clear command (the one object
// a clear writes).
const SnmpVarItem kCountersTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.19.1", "dot11TransmittedPacketCount",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.20.1", "dot11TransmittedBytesCount", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.21.1", "dot11TransmittedDroppedPacketCount",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.22.1", "dot11TransmittedRetryCount", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.23.1", "dot11ReceivedPacketCount", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.24.1", "dot11ReceivedBytesCount", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.25.1", "dot11ReceivedDroppedPacketCount",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.26.1", "dot11ReceivedCRCCount", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.27.1", "dot11ReceivedDecryptionErrorCount",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.28.1", "dot11ReceivedMICErrorCount", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.29.1", "dot11ReceivedPHYErrorCount", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.30.1", "dot11Clear", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11ClearMap},
    {nullptr},
};

// The success rate is read synchronously with no callbacks, so only the counters group ever
// reports a completion.
const SnmpGroupSpec kSuccessRateGroup = {kSuccessRateTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC,
                                         10000};
// A finished get of this asynchronous group lands in OnCountersGetDone, and a finished set (the
// clear) lands in OnClearDone.
const SnmpGroupSpec kCountersGroup = {kCountersTable,
                                      MVT_SV,
                                      0,
                                      CSnmpBinding::MODE_ASYNC,
                                      10000,
                                      &CWlanStatsDlg::OnCountersGetDone,
                                      &CWlanStatsDlg::OnClearDone};

// The index of dot11Clear in kCountersTable: items 0 to 10 are the counters, so the clear command
// sits right after them and binds to the clear combo.
constexpr int kClearItem = 11;

} // namespace

// These are matched by position to the first eleven items of kCountersTable. DoDataExchange and
// IniSnmpRequest both walk this order, so reordering one without the other shows counters in the
// wrong fields.
const UINT CWlanStatsDlg::kCounterIds[kCounterCount] = {2824, 2278, 2825, 2826, 2827, 2281,
                                                        2828, 2829, 2830, 2244, 2247};

BEGIN_MESSAGE_MAP(CWlanStatsDlg, CScrollDlg)
ON_BN_CLICKED(CWlanStatsDlg::kRefreshId, Refresh)
ON_BN_CLICKED(CWlanStatsDlg::kClearId, OnClear)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CWlanStatsDlg::CWlanStatsDlg(CWnd* pParent) : CScrollDlg(pParent) {}

// A window still open at destruction is closed here, which runs OnDestroy and so deletes the
// bindings.
CWlanStatsDlg::~CWlanStatsDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

// Each counter field is attached by its ID from kCounterIds. IniSnmpRequest binds these members,
// so they must be attached first.
void CWlanStatsDlg::DoDataExchange(CDataExchange* pDX) {
    for (int i = 0; i < kCounterCount; ++i)
        DDX_Control(pDX, static_cast<int>(kCounterIds[i]), m_stCounters[i]);
    DDX_Control(pDX, kSuccessRateId, m_stSuccessRate);
    DDX_Control(pDX, kClearComboId, m_cbClear);
    DDX_Control(pDX, kRefreshId, m_btnRefresh);
    DDX_Control(pDX, kClearId, m_btnClear);
}

BOOL CWlanStatsDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    CRect rcClient;
    GetClientRect(&rcClient);
    // The scroll area is the dialog's own client size at creation.
    SetScrollSize(rcClient.Width(), rcClient.Height());
    // A failed binding setup is only reported in the status line, and the dialog still opens.
    try {
        IniSnmpRequest();
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    return TRUE;
}

void CWlanStatsDlg::IniSnmpRequest() {
    // Item 0 of a group is the first row of its table, and the success-rate group has just that
    // one item.
    m_pSuccessRateGroup = m_bindings.Create(this, kSuccessRateGroup);
    m_pSuccessRateGroup->AssociateCtrl(0, &m_stSuccessRate);
    m_pCountersGroup = m_bindings.Create(this, kCountersGroup);
    for (int i = 0; i < kCounterCount; ++i)
        m_pCountersGroup->AssociateCtrl(i, &m_stCounters[i]);
    // The clear combo carries the value that a clear writes to dot11Clear.
    m_pCountersGroup->AssociateCtrl(kClearItem, &m_cbClear);
}

void CWlanStatsDlg::Refresh() {
    // Both groups are read on demand only, never on a timer set here.
    CStatsDlg::ReadCounters(m_pSuccessRateGroup, m_pCountersGroup);
}

void CWlanStatsDlg::OnClear() {
    CStatsDlg::ClearCounters(m_pCountersGroup, m_cbClear);
}

void CWlanStatsDlg::OnCountersGetDone(CSnmpBinding*, const SnmpResult* pResult, void*) {
    // A success shows a fixed text instead of the binding's message, while a failure shows the
    // message the result carries.
    SendStatusText(WM_COPYDATA, pResult->nCode == 0 ? CString("Refresh Ok") : pResult->strMessage);
}

void CWlanStatsDlg::OnClearDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    // A failed clear stops with its message and no reread.
    if (pResult->nCode != 0) {
        SendStatusText(WM_COPYDATA, pResult->strMessage);
        return;
    }
    // The device needs a moment to clear its counters; the wait blocks on purpose, so nothing
    // else reaches the device before the counters are read again.
    Sleep(kClearPauseMs);
    // The callback is static, so the page comes back from the context pointer.
    static_cast<CWlanStatsDlg*>(pPage)->Refresh();
}

void CWlanStatsDlg::OnDestroy() {
    // The base teardown runs first, then the groups are deleted and both pointers cleared, so
    // nothing reaches a deleted group.
    CScrollDlg::OnDestroy();
    m_bindings.DeleteAll();
    m_pSuccessRateGroup = nullptr;
    m_pCountersGroup = nullptr;
}
