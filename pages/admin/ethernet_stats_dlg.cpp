/*
 * Shows the port's six Ethernet counters and lets the user have the device clear them, all through
 * one asynchronous SNMP group. Items 0 to 5 of that group are bound to the counter statics and
 * item 6 to the clear combo. Refresh and OnClear hand the group to CStatsDlg's shared read and
 * clear helpers. OnCountersGetDone and OnClearDone are the group's get and set completions. A
 * successful clear is followed by a fresh read, so the counters show the device's new values. The
 * group exists only between OnInitDialog and OnDestroy.
 */
#include "pages/admin/ethernet_stats_dlg.h"

#include "common/ctrl_layout.h"
#include "common/exception.h"
#include "common/status_text.h"
#include "pages/admin/stats_dlg.h"
#include "snmp/mib_value_maps.h"

namespace {

// ---- SNMP group -------------------------------------------------------------------------------
// Columns: OID as stored, name, syntax, access, value map.

// The six counters in the order of their value fields, then the clear command.
const SnmpVarItem kCountersTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.5.2.1.1.1.1.1.1", "dot3TransmittedPacketCount", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.2.1.1.1.1.2.1", "dot3TransmittedBytesCount", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.2.1.1.1.1.3.1", "dot3TransmittedDroppedPacketCount",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.2.1.1.1.1.4.1", "dot3ReceivedPacketCount", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.2.1.1.1.1.5.1", "dot3ReceivedBytesCount", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.2.1.1.1.1.6.1", "dot3ReceivedDroppedPacketCount",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.2.1.1.1.1.16.1", "dot3Clear", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot3ClearMap},
    {nullptr},
};
// Asynchronous group with a 3000 timeout: the read completes in OnCountersGetDone and the clear's
// write in OnClearDone.
const SnmpGroupSpec kCountersGroup = {kCountersTable,
                                      MVT_SV,
                                      0,
                                      CSnmpBinding::MODE_ASYNC,
                                      3000,
                                      &CEthernetStatsDlg::OnCountersGetDone,
                                      &CEthernetStatsDlg::OnClearDone};
// Index of dot3Clear in kCountersTable, right after the six counters.
constexpr int kClearItem = 6;

// The rows no object fills: multicast, broadcast and the seven packet lengths, label and value.
const UINT kUnboundRows[] = {2701, 2702, 2703, 2704, 2705, 2706, 2707, 2708, 2709,
                             2710, 2711, 2712, 2713, 2714, 2715, 2716, 2717, 2718};
constexpr UINT kReceivedBoxId = 2691;
constexpr UINT kSheetBoxId = 2687;

} // namespace

// Listed in the table's counter order, so AssociateCtrl(i, ...) pairs static i with counter item
// i.
const UINT CEthernetStatsDlg::kCounterIds[kCounterCount] = {2558, 2559, 2564, 2822, 2823, 2567};

BEGIN_MESSAGE_MAP(CEthernetStatsDlg, CScrollDlg)
ON_BN_CLICKED(CEthernetStatsDlg::kRefreshId, Refresh)
ON_BN_CLICKED(CEthernetStatsDlg::kClearId, OnClear)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CEthernetStatsDlg::CEthernetStatsDlg(CWnd* pParent) : CScrollDlg(pParent) {}

// Destroying the window here still runs OnDestroy, which deletes the bindings.
CEthernetStatsDlg::~CEthernetStatsDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CEthernetStatsDlg::DoDataExchange(CDataExchange* pDX) {
    for (int i = 0; i < kCounterCount; ++i)
        DDX_Control(pDX, static_cast<int>(kCounterIds[i]), m_stCounters[i]);
    DDX_Control(pDX, kClearComboId, m_cbClear);
    DDX_Control(pDX, kRefreshId, m_btnRefresh);
    DDX_Control(pDX, kClearId, m_btnClear);
}

BOOL CEthernetStatsDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    CRect rcClient;
    GetClientRect(&rcClient);
    // The scroll size is taken before HideUnboundRows shrinks the sheet, so it keeps the
    // template's full client height.
    SetScrollSize(rcClient.Width(), rcClient.Height());
    HideUnboundRows();
    // If creating or binding the group fails, the failure goes to the status line and the page
    // still opens.
    try {
        m_pCountersGroup = m_bindings.Create(this, kCountersGroup);
        for (int i = 0; i < kCounterCount; ++i)
            m_pCountersGroup->AssociateCtrl(i, &m_stCounters[i]);
        m_pCountersGroup->AssociateCtrl(kClearItem, &m_cbClear);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    return TRUE;
}

void CEthernetStatsDlg::HideUnboundRows() {
    // A row missing from the template is skipped rather than dereferenced.
    for (UINT nId : kUnboundRows) {
        if (CWnd* pCtrl = GetDlgItem(static_cast<int>(nId)))
            pCtrl->ShowWindow(SW_HIDE);
    }
    // The buttons rise by the same 50 pixels the two boxes and the sheet lose, so they stay below
    // the shortened boxes.
    MoveCtrlUp(&m_btnRefresh, kShrinkPixels);
    MoveCtrlUp(&m_btnClear, kShrinkPixels);
    for (UINT nId : {kReceivedBoxId, kSheetBoxId}) {
        if (CWnd* pBox = GetDlgItem(static_cast<int>(nId)))
            GrowCtrlHeight(pBox, -kShrinkPixels);
    }
    CRect rcSheet;
    GetWindowRect(&rcSheet);
    // Only the size changes; the position, z-order and activation are kept.
    SetWindowPos(nullptr, 0, 0, rcSheet.Width(), rcSheet.Height() - kShrinkPixels,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CEthernetStatsDlg::Refresh() {
    CStatsDlg::ReadCounters(nullptr, m_pCountersGroup);
}

void CEthernetStatsDlg::OnClear() {
    CStatsDlg::ClearCounters(m_pCountersGroup, m_cbClear);
}

void CEthernetStatsDlg::OnCountersGetDone(CSnmpBinding*, const SnmpResult* pResult, void*) {
    // The message is posted whether the read succeeded or failed.
    SendStatusText(WM_COPYDATA, pResult->strMessage);
}

void CEthernetStatsDlg::OnClearDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    if (pResult->nCode != 0) {
        // On a failed clear the counters are not re-read; they keep their old values.
        SendStatusText(WM_COPYDATA, pResult->strMessage);
        return;
    }
    // pPage is the page that created the group, so the cast gets back this dialog.
    static_cast<CEthernetStatsDlg*>(pPage)->Refresh();
}

void CEthernetStatsDlg::OnDestroy() {
    CScrollDlg::OnDestroy();
    // The bindings are deleted after the base class's OnDestroy, and the pointer into them is then
    // cleared.
    m_bindings.DeleteAll();
    m_pCountersGroup = nullptr;
}
