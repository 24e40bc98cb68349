/*
 * Builds the Web Redirection page. OnInitDialog ties three combos to one synchronous SNMP group of
 * three read-write integer items, then sizes the scroll area to the dialog. OnDestroy clears the
 * group pointer and deletes every binding before the base class tears the window down. No code
 * here reads or writes the group.
 */
#include "pages/network/web_redirection_dlg.h"

#include "common/exception.h"
#include "common/status_text.h"
#include "snmp/mib_value_maps.h"

namespace {

// The web redirection switch and the account switches, tied to combos 3140 to 3142.
const SnmpVarItem kStatusTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.14.1.1", "dot11WebRedirectionStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11WebRedirectionStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.14.1.3", "dot11WebRedirectionAccountStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &Dot11WebRedirectionAccountStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.3.14.1.4", "dot11WebRedirectionListAccountStatus",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &Dot11WebRedirectionListAccountStatusMap},
    {nullptr},
};
const SnmpGroupSpec kStatusGroup = {kStatusTable, SVT_SV, 0, CSnmpBinding::MODE_SYNC, 2000};

} // namespace

BEGIN_MESSAGE_MAP(CWebRedirectionDlg, CScrollDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CWebRedirectionDlg::CWebRedirectionDlg(CWnd* pParent) : CScrollDlg(pParent) {}

// If the window still exists, destroying it here runs OnDestroy, so the bindings are released
// before the members they point at go away.
CWebRedirectionDlg::~CWebRedirectionDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CWebRedirectionDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kStatusComboId, m_cbStatus);
    DDX_Control(pDX, kAccountStatusComboId, m_cbAccountStatus);
    DDX_Control(pDX, kListAccountStatusComboId, m_cbListAccountStatus);
}

BOOL CWebRedirectionDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    try {
        // The indices passed to AssociateCtrl follow the item order in kStatusTable. A throw from
        // Create or from any association is reported on the status line, and the page opens with
        // whatever was tied before it.
        m_pStatusGroup = m_bindings.Create(this, kStatusGroup);
        m_pStatusGroup->AssociateCtrl(0, &m_cbStatus);
        m_pStatusGroup->AssociateCtrl(1, &m_cbAccountStatus);
        m_pStatusGroup->AssociateCtrl(2, &m_cbListAccountStatus);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    // This sits outside the try, so the scroll size is set even when the group failed to build.
    CRect rcClient;
    GetClientRect(&rcClient);
    SetScrollSize(rcClient.Width(), rcClient.Height());
    return TRUE;
}

void CWebRedirectionDlg::OnDestroy() {
    // The pointer is cleared next to DeleteAll so it is never left aimed at a deleted binding.
    m_pStatusGroup = nullptr;
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
