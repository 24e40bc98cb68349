/*
 * Builds two SNMP groups and ties them to the page's controls: a load-balance pair bound to a
 * combo and a range edit, and a read-only link-integrity value bound to an edit. ResetLoadBalance
 * is a one-item write that sends load balance from the combo's first entry. The load-balance items
 * start with no access, and each request marks the items it carries. OnDestroy clears the group
 * pointers before deleting the bindings, so a later ResetLoadBalance returns TRUE without writing.
 */
#include "pages/wireless/grouping_dlg.h"

#include "common/exception.h"
#include "common/status_text.h"
#include "snmp/mib_value_maps.h"
#include "ui/page_view.h"

namespace {

// Columns: OID as stored, name, syntax, access, value map. The load-balance rows start invalid:
// each request chooses the items it carries.
const SnmpVarItem kLoadBalanceTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.2.1.1.1.1", "dot11LoadBalance", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_INVALID, &Dot11LoadBalanceMap},
    {"1.3.6.1.4.1.171.10.37.44.3.2.1.1.2.1", "dot11UserLimit", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_INVALID},
    {nullptr},
};
const SnmpVarItem kLinkIntegrityTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.2.1.1.3.1", "dot11LinkIntegrate", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY, &Dot11LinkIntegrateMap2},
    {nullptr},
};
// Neither spec names a completion callback, so a failed Save reaches ResetLoadBalance only as a
// thrown CVRException.
const SnmpGroupSpec kLoadBalanceGroup = {kLoadBalanceTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC};
const SnmpGroupSpec kLinkIntegrityGroup = {kLinkIntegrityTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC};

} // namespace

BEGIN_MESSAGE_MAP(CGroupingDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CGroupingDlg::CGroupingDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CGroupingDlg::~CGroupingDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CGroupingDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kLoadBalanceId, m_cbLoadBalance);
    DDX_Control(pDX, kUserLimitId, m_edUserLimit);
    DDX_Control(pDX, kLinkIntegrityId, m_cbLinkIntegrity);
    DDX_Control(pDX, kLinkStatusId, m_edLinkStatus);
}

BOOL CGroupingDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    if (g_pPageView) {
        CRect rcClient;
        GetClientRect(&rcClient);
        // The scroll width follows the page view's page rectangle, while the height stays the
        // dialog's own client height.
        SetScrollSize(g_pPageView->m_rcPage.Width(), rcClient.Height());
    }
    try {
        m_pLoadBalanceGroup = m_bindings.Create(this, kLoadBalanceGroup);
        m_pLoadBalanceGroup->AssociateCtrl(0, &m_cbLoadBalance);
        m_pLoadBalanceGroup->AssociateCtrl(1, &m_edUserLimit);
        m_pLinkIntegrityGroup = m_bindings.Create(this, kLinkIntegrityGroup);
        m_pLinkIntegrityGroup->AssociateCtrl(0, &m_edLinkStatus);
    } catch (CVRException* e) {
        SendStatusText(e);
        return TRUE;
    }
    m_cbLoadBalance.SetCallback(&CGroupingDlg::OnLoadBalanceSelected, this, TRUE);
    // Limits the user-limit edit to values from 0 to 64.
    m_edUserLimit.SetRange(0, 64, 1);
    return TRUE;
}

void CGroupingDlg::OnLoadBalanceSelected(UINT, void* pPage) {
    auto* pDlg = static_cast<CGroupingDlg*>(pPage);
    // Selection index 1 enables the user-limit edit. Index 0, or no selection (-1), disables it.
    pDlg->m_edUserLimit.EnableWindow(pDlg->m_cbLoadBalance.GetCurSel() == 1);
}

BOOL CGroupingDlg::ResetLoadBalance(CString* pstrFailure) {
    if (!m_pLoadBalanceGroup)
        return TRUE;
    // The combo is put on its first entry before the write, because the value sent is the one the
    // bound combo holds.
    m_cbLoadBalance.SetCurSel(0);
    CSnmpVarList& items = m_pLoadBalanceGroup->m_session.m_varList;
    // Marks every item invalid and then only item 0 read-write, so the request carries load
    // balance and never the user limit. The marks are not put back afterwards.
    items.SetAllAccess(SNMP_ACCESS_INVALID);
    items.SetAccess(0, SNMP_ACCESS_READWRITE);
    try {
        m_pLoadBalanceGroup->Save(true, true);
    } catch (CVRException* e) {
        if (pstrFailure)
            *pstrFailure = e->GetMessageText();
        SendStatusText(e);
        return FALSE;
    }
    return TRUE;
}

void CGroupingDlg::OnDestroy() {
    // The pointers are cleared before DeleteAll, so nothing keeps a deleted binding.
    // ResetLoadBalance then returns TRUE at once.
    m_pLoadBalanceGroup = nullptr;
    m_pLinkIntegrityGroup = nullptr;
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
