/*
 * Runs the DHCP server page and its three sub-pages, which radio buttons switch inside one frame:
 * the dynamic pool (CDynamicPoolDlg), the static pool (g_dlgStaticPool) and the current IP mapping
 * list (CDhcpPoolListDlg). CDhcpServerDlg owns the function combo and the domain-scope combo, and
 * the dynamic pool reaches them through its reference to the server to refresh them, enable its
 * fields and save the function along with the pool. Saving the dynamic pool takes two writes, the
 * asynchronous pool set and the synchronous function save. Their failures are joined in OnSetDone
 * and followed by a reread of what the device holds. The mapping list first writes a refresh
 * request and, when it completes, reads both lease tables, filling static host names from the
 * configuration list.
 */
#include "pages/network/dhcp_server_dlg.h"

#include "common/exception.h"
#include "common/status_text.h"
#include "common/validators.h"
#include "pages/admin/system_info_dlg.h"
#include "pages/network/page_requests.h"
#include "pages/network/static_pool_dlg.h"
#include "pages/wireless/wireless_dlg.h"
#include "platform/msgbox.h"
#include "snmp/mib_value_maps.h"
#include "ui/page_view.h"

CDhcpServerDlg g_dlgDhcpServer;

namespace {

// ---- SNMP groups ------------------------------------------------------------------------------
// Columns: OID as stored, name, syntax, access, value map.

const SnmpVarItem kFunctionTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.1.1", "Dynamic IP Function", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &DynamicIpFunctionMap},
    {nullptr},
};
// The scope is read-only here. EnableFields uses the combo's selection to open or close the domain
// field.
const SnmpVarItem kScopeTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.1.2.3", "dhcpServerDomainNameStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY, &DhcpServerDomainNameStatusMap},
    {nullptr},
};
// The eight items are in the order of the controls bound in CDynamicPoolDlg::OnInitDialog, and
// kDomainItem must index "Dynamic Domain" in this table.
const SnmpVarItem kDynamicPoolTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.1.2.2.1.3.1", "Dynamic IP Start", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.1.2.2.1.4.1", "Dynamic IP End", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.1.2.2.1.6.1", "Dynamic Mask", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.1.2.2.1.7.1", "Dynamic Gateway", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.1.2.2.1.8.1", "Dynamic WINS", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.1.2.2.1.9.1", "Dynamic Dns", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.1.2.2.1.10.1", "Dynamic Domain", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.1.2.2.1.11.1", "Dynamic Lease", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {nullptr},
};
// Column 0 (Index) is hidden by ShowRows, and the last column is the lease time that
// OnDynamicListDone rewrites.
const SnmpVarItem kDynamicLeaseTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.1.4.2.1.1", "Index", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_NOTACCESS},
    {"1.3.6.1.4.1.171.10.37.44.3.1.4.2.1.2", "Host Name", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.1.4.2.1.3", "Binding MAC Address", SNMP_SYNTAX_MACADDRESS,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.1.4.2.1.4", "Assigned IP Address", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.1.4.2.1.5", "Lease time", SNMP_SYNTAX_TIMETICKS,
     SNMP_ACCESS_READONLY},
    {nullptr},
};
// The device's static-lease table has no host-name column: the second column reads the
// assigned address again and shows the host name of the static pool configuration instead.
const SnmpVarItem kStaticLeaseTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.1.4.4.1.1", "Index", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_NOTACCESS},
    {"1.3.6.1.4.1.171.10.37.44.3.1.4.4.1.4", "Host Name", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.1.4.4.1.3", "Binding MAC Address", SNMP_SYNTAX_MACADDRESS,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.1.4.4.1.4", "Assigned IP Address", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READONLY},
    {nullptr},
};
// CDhcpPoolListDlg::Refresh writes index 1 into both items before the lease tables are read.
const SnmpVarItem kRefreshRequestTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.1.4.1", "refreshCurrentDynamicList", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &RefreshCurrentDynamicListMap},
    {"1.3.6.1.4.1.171.10.37.44.3.1.4.3", "refreshCurrentStaticList", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &RefreshCurrentDynamicListMap},
    {nullptr},
};
// This table is read only to look up host names by MAC: the host is in column 1 and the MAC in
// column 3, matching kConfigHostColumn and kConfigMacColumn.
const SnmpVarItem kStaticConfigTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.1.3.2.1.1", "Index", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_NOTACCESS},
    {"1.3.6.1.4.1.171.10.37.44.3.1.3.2.1.3", "Host Name", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.1.3.2.1.4", "IP", SNMP_SYNTAX_IPADDRESS, SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.3.1.3.2.1.5", "MAC", SNMP_SYNTAX_MACADDRESS, SNMP_ACCESS_READWRITE},
    {nullptr},
};

constexpr int kAsync = CSnmpBinding::MODE_ASYNC;
constexpr int kSync = CSnmpBinding::MODE_SYNC;
// The function and pool groups wait 1000, while the scope and static configuration groups wait
// 10000.
const SnmpGroupSpec kFunctionGroup = {kFunctionTable, SVT_SV, 0, kSync, 1000};
const SnmpGroupSpec kScopeGroup = {kScopeTable, SVT_SV, 0, kSync, 10000};
// Pool reads end in OnGetDone, and pool writes in OnSetDone.
const SnmpGroupSpec kDynamicPoolGroup = {
    kDynamicPoolTable,          MVT_SV, 0, kAsync, 1000, &CDynamicPoolDlg::OnGetDone,
    &CDynamicPoolDlg::OnSetDone};
// The lease tables are asynchronous, so each fix-up of their rows happens in its own completion.
const SnmpGroupSpec kDynamicLeaseGroup = {
    kDynamicLeaseTable, MVT_UMV, 1, kAsync, 1000, &CDhcpPoolListDlg::OnDynamicListDone};
const SnmpGroupSpec kStaticLeaseGroup = {
    kStaticLeaseTable, MVT_UMV, 1, kAsync, 1000, &CDhcpPoolListDlg::OnStaticListDone};
// With no get callback, only the written request ends in OnRefreshRequestDone.
const SnmpGroupSpec kRefreshRequestGroup = {kRefreshRequestTable,
                                            SVT_SV,
                                            0,
                                            kAsync,
                                            1000,
                                            nullptr,
                                            &CDhcpPoolListDlg::OnRefreshRequestDone};
const SnmpGroupSpec kStaticConfigGroup = {kStaticConfigTable, MVT_UMV, 1, kSync, 10000};

constexpr char kRefreshingText[] = "Refresh...";
constexpr char kBlankAddress[] = "0.0.0.0";
constexpr char kPoolRangeLabel[] = "The Range of Pool (1-254)";
// The pool holds 1 to 254 addresses, counted from the first address.
constexpr int kMaxCount = 254;
// These lease bounds also appear in the refusal text of CheckEnabledPool.
constexpr int kMinLease = 60;
constexpr int kMaxLease = 31536000;
// The static-lease list's host-name and MAC columns, the configuration list's MAC column.
constexpr int kLeaseHostColumn = 1;
constexpr int kLeaseMacColumn = 2;
constexpr int kConfigHostColumn = 1;
constexpr int kConfigMacColumn = 3;

CString TextOf(const CWnd& wnd) {
    CString strText;
    wnd.GetWindowText(strText);
    return strText;
}

// The last field of a dotted address as a number (empty text 0).
int LastOctet(const CWnd& wnd) {
    const CString strText = TextOf(wnd);
    return ParseNumberText(strText.Mid(strText.ReverseFind('.') + 1), 0);
}

void ShowRows(CListCtrl& list) {
    // Column 0, the Index column, is hidden by giving it zero width.
    list.SetColumnWidth(0, 0);
}

} // namespace

// ---- the page ----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDhcpServerDlg, CScrollDlg)
ON_BN_CLICKED(CDhcpServerDlg::kDynamicRadioId, SwitchSubPage)
ON_BN_CLICKED(CDhcpServerDlg::kStaticRadioId, SwitchSubPage)
ON_BN_CLICKED(CDhcpServerDlg::kMappingRadioId, SwitchSubPage)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDhcpServerDlg::CDhcpServerDlg(CWnd* pParent) : CScrollDlg(pParent), m_dlgDynamicPool(*this) {}

CDhcpServerDlg::~CDhcpServerDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CDhcpServerDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kFunctionLabelId, m_stFunction);
    DDX_Control(pDX, kFunctionId, m_cbFunction);
    DDX_Control(pDX, kDomainScopeId, m_cbDomainScope);
    DDX_Control(pDX, kFrameId, m_frame);
    DDX_Radio(pDX, kDynamicRadioId, m_nSubPage);
}

BOOL CDhcpServerDlg::OnInitDialog() {
    // This is set before the base OnInitDialog so that the data exchange there checks the dynamic
    // radio.
    m_nSubPage = kDynamicPage;
    CScrollDlg::OnInitDialog();
    if (g_pPageView) {
        CRect rcClient;
        GetClientRect(&rcClient);
        SetScrollSize(g_pPageView->m_rcPage.Width(), rcClient.Height());
    }
    // m_rcFrame is the frame's own place. m_rcFrameTall extends it up to the function combo's top
    // for the mapping list, which hides the function controls.
    m_frame.GetWindowRect(&m_rcFrame);
    ScreenToClient(&m_rcFrame);
    CRect rcCombo;
    m_cbFunction.GetWindowRect(&rcCombo);
    ScreenToClient(&rcCombo);
    m_rcFrameTall = m_rcFrame;
    m_rcFrameTall.top = rcCombo.top;

    // All three sub-pages are children of the frame, and the static pool page is a global instance
    // rather than a member.
    m_dlgDynamicPool.Create(CDynamicPoolDlg::IDD, &m_frame);
    g_dlgStaticPool.Create(CStaticPoolDlg::IDD, &m_frame);
    m_dlgPoolList.Create(CDhcpPoolListDlg::IDD, &m_frame);
    // The page starts on the dynamic pool with the short frame, matching m_nSubPage.
    ShowSubPage(m_dlgDynamicPool, false);
    try {
        m_pFunctionGroup = m_bindings.Create(this, kFunctionGroup);
        m_pFunctionGroup->AssociateCtrl(0, &m_cbFunction);
        // The binding holds the primary slot; the page reacts to a new selection here.
        m_cbFunction.SetCallback(&CDhcpServerDlg::OnFunctionSelected, this, FALSE);
        m_pScopeGroup = m_bindings.Create(this, kScopeGroup);
        m_pScopeGroup->AssociateCtrl(0, &m_cbDomainScope);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    return TRUE;
}

void CDhcpServerDlg::ShowSubPage(CDialog& page, bool bTall) {
    m_frame.MoveWindow(bTall ? &m_rcFrameTall : &m_rcFrame);
    CRect rcInside;
    m_frame.GetClientRect(&rcInside);
    // The page fills the frame's client area less 6 at the sides and bottom and 12 at the top.
    rcInside.DeflateRect(6, 12, 6, 6);
    page.MoveWindow(&rcInside);
    for (CDialog* pPage :
         {static_cast<CDialog*>(&m_dlgDynamicPool), static_cast<CDialog*>(&g_dlgStaticPool),
          static_cast<CDialog*>(&m_dlgPoolList)}) {
        // Pages not yet created are skipped.
        if (pPage->GetSafeHwnd())
            pPage->ShowWindow(pPage == &page ? SW_SHOW : SW_HIDE);
    }
    // The tall frame covers the function label and combo, so they are hidden while it is used.
    const int nShowFunction = bTall ? SW_HIDE : SW_SHOW;
    m_stFunction.ShowWindow(nShowFunction);
    m_cbFunction.ShowWindow(nShowFunction);
}

void CDhcpServerDlg::Refresh() {
    // Radio 1's AP mode into the Wireless page's combo, which the sub-pages read.
    g_dlgWireless.RefreshApMode();
    SwitchSubPage();
}

void CDhcpServerDlg::SwitchSubPage() {
    // This is called from the radios and from Refresh, and before the window exists there is
    // nothing to switch.
    if (!GetSafeHwnd())
        return;
    // This reads the checked radio into m_nSubPage.
    UpdateData(TRUE);
    switch (m_nSubPage) {
    case kDynamicPage:
        ShowSubPage(m_dlgDynamicPool, false);
        m_dlgDynamicPool.Refresh();
        break;
    case kStaticPage:
        ShowSubPage(g_dlgStaticPool, false);
        g_dlgStaticPool.Refresh();
        break;
    case kMappingPage:
        ShowSubPage(m_dlgPoolList, true);
        m_dlgPoolList.Refresh();
        break;
    default:
        break;
    }
}

BOOL CDhcpServerDlg::IsBusy() const {
    // The domain-scope group is synchronous: it is never busy when the frame asks.
    if (m_bindings.IsAnyBusy())
        return TRUE;
    // Any sub-page's outstanding request counts as busy, not only those of the server's own
    // groups.
    return m_dlgDynamicPool.IsBusy() || g_dlgStaticPool.IsBusy() || m_dlgPoolList.IsBusy();
}

void CDhcpServerDlg::OnFunctionChange() {
    // The combo's index is the function value that both pool pages compare with kFunctionEnable.
    const int nFunction = m_cbFunction.GetCurSel();
    m_dlgDynamicPool.EnableFields(nFunction);
    g_dlgStaticPool.EnableByFunction(nFunction);
}

void CDhcpServerDlg::OnFunctionSelected(UINT, void* pPage) {
    static_cast<CDhcpServerDlg*>(pPage)->OnFunctionChange();
}

void CDhcpServerDlg::RefreshServerGroups() {
    // If either group is missing after a failed setup, both reads are skipped.
    if (!m_pFunctionGroup || !m_pScopeGroup)
        return;
    m_pFunctionGroup->Refresh();
    m_pScopeGroup->Refresh();
}

bool CDhcpServerDlg::IsClientMode() {
    // Client mode is any AP mode text containing "Client".
    return FirstRadioApModeText().Find("Client") >= 0;
}

void CDhcpServerDlg::CheckClientMode() {
    const bool bClient = IsClientMode();
    // In client mode the function is forced to index 0 and locked, and the forced value is not
    // written to the device here.
    if (bClient)
        m_cbFunction.SetCurSel(0);
    m_cbFunction.EnableWindow(bClient ? FALSE : TRUE);
}

void CDhcpServerDlg::RereadFunction() {
    // After a failed write the function is reread quietly, and the client-mode lock and the
    // enabling are then applied to what came back.
    RefreshQuietly(m_pFunctionGroup);
    CheckClientMode();
    OnFunctionChange();
}

void CDhcpServerDlg::SaveFunctionStatus() {
    // This throws on failure, and each caller handles the exception.
    if (m_pFunctionGroup)
        m_pFunctionGroup->Save(true, true);
}

void CDhcpServerDlg::OnDestroy() {
    m_pFunctionGroup = nullptr;
    m_pScopeGroup = nullptr;
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}

// ---- dynamic pool ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDynamicPoolDlg, CDialog)
ON_BN_CLICKED(CDynamicPoolDlg::kSaveId, OnSave)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDynamicPoolDlg::CDynamicPoolDlg(CDhcpServerDlg& server) : m_server(server) {}

CDynamicPoolDlg::~CDynamicPoolDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CDynamicPoolDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kFirstIpId, m_ipFirst);
    DDX_Control(pDX, kLastIpId, m_ipLast);
    DDX_Control(pDX, kCountId, m_edCount);
    DDX_Control(pDX, kMaskId, m_ipMask);
    DDX_Control(pDX, kGatewayId, m_ipGateway);
    DDX_Control(pDX, kWinsId, m_ipWins);
    DDX_Control(pDX, kDnsId, m_ipDns);
    DDX_Control(pDX, kDomainId, m_edDomain);
    DDX_Control(pDX, kLeaseId, m_edLease);
    DDX_Control(pDX, kStatusId, m_cbStatus);
    DDX_Control(pDX, kSaveId, m_btnSave);
}

BOOL CDynamicPoolDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // These ranges mirror the count and lease checks in CheckEnabledPool.
    m_edCount.SetRange(1, kMaxCount, 1);
    m_edLease.SetRange(kMinLease, kMaxLease, 1);
    m_edDomain.LimitText(30);
    try {
        m_pPoolGroup = m_bindings.Create(this, kDynamicPoolGroup);
        CWnd* const ctrls[] = {&m_ipFirst, &m_ipLast, &m_ipMask,   &m_ipGateway,
                               &m_ipWins,  &m_ipDns,  &m_edDomain, &m_edLease};
        // The eight controls follow kDynamicPoolTable's item order. The count field is not bound,
        // because it is derived from the first and last addresses.
        for (int i = 0; i < 8; ++i)
            m_pPoolGroup->AssociateCtrl(i, ctrls[i]);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    // The last address stays hidden: the user enters the first address and a count, and
    // CheckPoolRange computes the last one.
    m_ipLast.ShowWindow(SW_HIDE);
    m_edCount.ShowWindow(SW_SHOW);
    m_cbStatus.ShowWindow(SW_HIDE);
    // Controls 2740 and 2739 have no members: one is hidden and the other gets the pool range
    // label.
    if (CWnd* pLabel = GetDlgItem(2740))
        pLabel->ShowWindow(SW_HIDE);
    if (CWnd* pLabel = GetDlgItem(2739))
        pLabel->SetWindowText(kPoolRangeLabel);
    return TRUE;
}

void CDynamicPoolDlg::Refresh() {
    if (!m_pPoolGroup)
        return;
    try {
        // The function and scope are read first, then the pool, and then the client-mode lock and
        // the enabling, which use the combos just read.
        m_server.RefreshServerGroups();
        m_pPoolGroup->Refresh();
        m_server.CheckClientMode();
        m_server.OnFunctionChange();
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

void CDynamicPoolDlg::EnableFields(int nFunction) {
    const bool bOn = nFunction == CDhcpServerDlg::kFunctionEnable;
    for (CWnd* pCtrl : {static_cast<CWnd*>(&m_ipFirst), static_cast<CWnd*>(&m_edCount),
                        static_cast<CWnd*>(&m_ipMask), static_cast<CWnd*>(&m_ipGateway),
                        static_cast<CWnd*>(&m_ipWins), static_cast<CWnd*>(&m_ipDns),
                        static_cast<CWnd*>(&m_edLease), static_cast<CWnd*>(&m_ipLast),
                        static_cast<CWnd*>(&m_cbStatus)}) {
        if (pCtrl->GetSafeHwnd())
            pCtrl->EnableWindow(bOn ? TRUE : FALSE);
    }
    // The domain field opens only with the function on and a domain scope other than kScopeStatic.
    const bool bDomain =
        bOn && m_server.m_cbDomainScope.GetCurSel() != CDhcpServerDlg::kScopeStatic;
    if (m_edDomain.GetSafeHwnd())
        m_edDomain.EnableWindow(bDomain ? TRUE : FALSE);
}

BOOL CDynamicPoolDlg::CheckPoolRange() {
    const UINT nFirst = IpCtrlToUInt(&m_ipFirst);
    const int nCount = ParseNumberText(TextOf(m_edCount), 0);
    // A range may not pass the last octet 255. For example, a first address of .250 with count 6
    // gives 256 and is refused, while count 5 gives a last address of .254.
    if (LastOctet(m_ipFirst) + nCount > 255)
        return FALSE;
    // The last address is the first plus the count minus 1, written into the hidden last field so
    // the pool set sends it. A count of 0 passes here, but the count check at the end of
    // CheckEnabledPool refuses it.
    const UINT nLast = nFirst + static_cast<UINT>(nCount) - 1;
    m_ipLast.SetAddress(static_cast<DWORD>(nLast));
    return TRUE;
}

bool CDynamicPoolDlg::CheckEnabledPool() {
    // The checks run in a fixed order and stop at the first refusal.
    if (!IsValidIpAddress(&m_ipFirst)) {
        RefuseAddress("Please input valid IP address", m_ipFirst);
        return false;
    }
    if (!CheckPoolRange()) {
        AfxMessageBox("Invalid IP Range!", MB_OK);
        // The bad count is wiped so the user types it again.
        m_edCount.SetWindowText("");
        m_edCount.SetFocus();
        return false;
    }
    if (m_ipFirst.IsBlank()) {
        RefuseInput("Please input valid IP address", m_ipFirst);
        return false;
    }
    if (TextOf(m_edCount).IsEmpty()) {
        RefuseInput("Please input a number between 1 and 254.", m_edCount);
        return false;
    }
    if (!CheckServerAddresses(m_ipGateway, m_ipWins, m_ipDns))
        return false;
    if (!IsValidSubnetMask(&m_ipMask)) {
        RefuseAddress("Please input valid Submask.", m_ipMask);
        return false;
    }
    // This checks the first address against the mask, with no further address passed.
    if (!CheckIpAndMask(TextOf(m_ipFirst), TextOf(m_ipMask), CString())) {
        m_ipFirst.SetFocus();
        return false;
    }
    const int nLease = ParseNumberText(TextOf(m_edLease), 0);
    if (nLease < kMinLease || nLease > kMaxLease) {
        RefuseInput("Please input a number between 60 and 31536000!", m_edLease);
        return false;
    }
    if (!IsValidDomainText(TextOf(m_edDomain))) {
        RefuseInput("Invalid domain name!", m_edDomain);
        return false;
    }
    // The count is read again and range-checked only after the other fields, so CheckPoolRange has
    // already run with it.
    const int nCount = ParseNumberText(TextOf(m_edCount), 0);
    if (nCount < 1 || nCount > kMaxCount) {
        RefuseInput("Please input a number between 1 and 254!", m_edCount);
        return false;
    }
    return true;
}

void CDynamicPoolDlg::OnSave() {
    if (!m_pPoolGroup)
        return;
    // Held text and a function error left from an earlier save are dropped first.
    m_heldStatus.Clear();
    m_strFunctionError.Empty();
    // Off: only the function's state is written, whatever the pool fields hold.
    if (m_server.m_cbFunction.GetCurSel() != CDhcpServerDlg::kFunctionEnable) {
        try {
            m_server.SaveFunctionStatus();
        } catch (CVRException* e) {
            const int nCode = e->GetCode();
            SendStatusText(e);
            // The function is reread only when the device answered, so after, for example, a
            // timeout nothing is read.
            if (DeviceAnswered(nCode))
                m_server.RereadFunction();
        }
        return;
    }
    if (!CheckEnabledPool())
        return;
    // The domain is written exactly while its field is open.
    m_pPoolGroup->m_session.m_varList.SetAccess(
        kDomainItem, m_edDomain.IsWindowEnabled() ? SNMP_ACCESS_READWRITE : SNMP_ACCESS_READONLY);
    // There may be no wait page, so each use of it is guarded.
    CSystemInfoDlg* pWait = SaveWaitPage();
    if (pWait)
        pWait->ShowSaveWait(0);
    try {
        // This marks the asynchronous pool set as outstanding until OnSetDone clears it. The
        // function-failure path below checks the flag to decide who rereads.
        m_bPoolSetPending = true;
        m_pPoolGroup->Save(true, true);
    } catch (CVRException* e) {
        // The set never went out, so no completion will clear the flag or end the wait, and both
        // are done here.
        m_bPoolSetPending = false;
        SendStatusText(e);
        if (pWait)
            pWait->FinishSave(0);
        return;
    }
    try {
        // The function is written right after the pool set is sent, without waiting for its
        // completion.
        m_server.SaveFunctionStatus();
    } catch (CVRException* e) {
        // The pool's completion, which comes later, reports this failure instead of its own
        // success.
        m_strFunctionError = e->GetMessageText();
        m_nFunctionErrorCode = e->GetCode();
        SendStatusText(e);
        // If the pool's completion has already run, nothing else will reread, so it is done here
        // at once.
        if (!m_bPoolSetPending)
            RereadAfterFailure(m_strFunctionError, m_nFunctionErrorCode);
    }
}

void CDynamicPoolDlg::RereadAfterFailure(const CString& strError, int nCode) {
    // The pending function error is cleared so that no later completion reports it again.
    m_strFunctionError.Empty();
    if (!DeviceAnswered(nCode))
        return;
    // The failure text is held so that the pool read's completion, OnGetDone, posts it instead of
    // its own message.
    m_heldStatus.Hold(strError);
    m_server.RereadFunction();
    try {
        m_pPoolGroup->Refresh();
    } catch (CVRException* e) {
        // If the read cannot start, no OnGetDone will come to release the held text.
        m_heldStatus.Clear();
        e->Delete();
    }
}

void CDynamicPoolDlg::OnGetDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CDynamicPoolDlg*>(pPage);
    CString strCount;
    // The count comes from the last octets: a first address of .10 and a last of .59 give 50.
    strCount.Format("%d", LastOctet(self->m_ipLast) - LastOctet(self->m_ipFirst) + 1);
    self->m_edCount.SetWindowText(strCount);
    SendStatusText(WM_COPYDATA, self->m_heldStatus.Take(pResult->strMessage));
}

void CDynamicPoolDlg::OnSetDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CDynamicPoolDlg*>(pPage);
    // The set is answered, so the save path no longer waits on it.
    self->m_bPoolSetPending = false;
    // A failed write of the on/off state, made while the pool's set was out, is the result.
    const bool bFunctionFailed = pResult->nCode == 0 && !self->m_strFunctionError.IsEmpty();
    const CString strResult = bFunctionFailed ? self->m_strFunctionError : pResult->strMessage;
    // Either failure, the pool's or the function's, ends in a reread with the code that belongs to
    // the text shown.
    const bool bFailed = pResult->nCode != 0 || !self->m_strFunctionError.IsEmpty();
    SendStatusText(WM_COPYDATA, strResult);
    // The wait ends here, once the pool set has completed.
    if (CSystemInfoDlg* pWait = SaveWaitPage())
        pWait->FinishSave(0);
    if (bFailed)
        self->RereadAfterFailure(strResult,
                                 bFunctionFailed ? self->m_nFunctionErrorCode : pResult->nCode);
}

void CDynamicPoolDlg::OnDestroy() {
    m_pPoolGroup = nullptr;
    m_bindings.DeleteAll();
    CDialog::OnDestroy();
}

// ---- current IP mapping list -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDhcpPoolListDlg, CDialog)
ON_BN_CLICKED(CDhcpPoolListDlg::kRefreshId, Refresh)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDhcpPoolListDlg::CDhcpPoolListDlg() = default;

CDhcpPoolListDlg::~CDhcpPoolListDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CDhcpPoolListDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kDynamicListId, m_lstDynamic);
    DDX_Control(pDX, kStaticListId, m_lstStatic);
    DDX_Control(pDX, kConfigListId, m_lstConfig);
    DDX_Control(pDX, 1428, m_cbDynamicRequest);
    DDX_Control(pDX, 1450, m_cbStaticRequest);
    DDX_Control(pDX, kRefreshId, m_btnRefresh);
}

BOOL CDhcpPoolListDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    try {
        m_pDynamicGroup = m_bindings.Create(this, kDynamicLeaseGroup);
        m_pDynamicGroup->AttachListCtrl(&m_lstDynamic, true);
        m_pStaticGroup = m_bindings.Create(this, kStaticLeaseGroup);
        m_pStaticGroup->AttachListCtrl(&m_lstStatic, true);
        m_pRequestGroup = m_bindings.Create(this, kRefreshRequestGroup);
        m_pRequestGroup->AssociateCtrl(0, &m_cbDynamicRequest);
        m_pRequestGroup->AssociateCtrl(1, &m_cbStaticRequest);
        m_pConfigGroup = m_bindings.Create(this, kStaticConfigGroup);
        m_pConfigGroup->AttachListCtrl(&m_lstConfig, true);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    return TRUE;
}

BOOL CDhcpPoolListDlg::IsBusy() const {
    // The static configuration group is synchronous: it is never busy when the frame asks.
    return m_bindings.IsAnyBusy();
}

void CDhcpPoolListDlg::Refresh() {
    if (!m_pRequestGroup)
        return;
    // This text stays in the status line until a list completion replaces it.
    SendStatusText(WM_COPYDATA, kRefreshingText);
    try {
        // The configuration list is read synchronously first, so FindHostName has it when the
        // static leases arrive.
        m_pConfigGroup->Refresh();
        // Index 1 in both request combos is the value written before the lease tables are read.
        m_cbDynamicRequest.SetCurSel(1);
        m_cbStaticRequest.SetCurSel(1);
        m_pRequestGroup->Save(true, true);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

void CDhcpPoolListDlg::OnRefreshRequestDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CDhcpPoolListDlg*>(pPage);
    // A refused request reads no lists.
    if (pResult->nCode != 0) {
        SendStatusText(WM_COPYDATA, pResult->strMessage);
        return;
    }
    try {
        // Both reads are asynchronous, and each ends in its own completion.
        self->m_pDynamicGroup->Refresh();
        self->m_pStaticGroup->Refresh();
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

void CDhcpPoolListDlg::OnDynamicListDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CDhcpPoolListDlg*>(pPage);
    CListCtrl& list = self->m_lstDynamic;
    ShowRows(list);
    // The lease time is the last header column.
    const int nLeaseColumn = list.GetHeaderCtrl()->GetItemCount() - 1;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        const CString strLease = list.GetItemText(i, nLeaseColumn);
        if (strLease.IsEmpty())
            continue;
        // A zero lease shows TimeOut, and other leases lose their last three characters, so
        // "1:02:03.45" becomes "1:02:03".
        if (strLease == "0:00:00.00")
            list.SetItemText(i, nLeaseColumn, "TimeOut");
        else
            list.SetItemText(i, nLeaseColumn, strLease.Left(strLease.GetLength() - 3));
    }
    SendStatusText(WM_COPYDATA, pResult->strMessage);
}

void CDhcpPoolListDlg::OnStaticListDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CDhcpPoolListDlg*>(pPage);
    CListCtrl& list = self->m_lstStatic;
    ShowRows(list);
    // Host names are filled only after a good read. Each row's host column, which the table filled
    // with the assigned address, is replaced by the configuration's name for the same MAC.
    if (pResult->nCode == 0) {
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetItemText(i, kLeaseHostColumn,
                             self->FindHostName(list.GetItemText(i, kLeaseMacColumn)));
    }
    SendStatusText(WM_COPYDATA, pResult->strMessage);
}

CString CDhcpPoolListDlg::FindHostName(const CString& strMac) const {
    for (int i = 0; i < m_lstConfig.GetItemCount(); ++i) {
        if (m_lstConfig.GetItemText(i, kConfigMacColumn) == strMac)
            return m_lstConfig.GetItemText(i, kConfigHostColumn);
    }
    // No match leaves the host column empty.
    return CString();
}

void CDhcpPoolListDlg::OnDestroy() {
    // The pointers are cleared before the groups are deleted, so nothing reaches a deleted group.
    m_pDynamicGroup = nullptr;
    m_pStaticGroup = nullptr;
    m_pRequestGroup = nullptr;
    m_pConfigGroup = nullptr;
    m_bindings.DeleteAll();
    CDialog::OnDestroy();
}
