/*
 * Ties the device's telnet, SSH and timeout settings to three combos through one synchronous
 * group. OnInitDialog builds the group and binds the combos by item position. Refresh reads them,
 * and any failure goes to the status text.
 */
#include "pages/admin/console_dlg.h"

#include "common/exception.h"
#include "common/status_text.h"
#include "snmp/mib_value_maps.h"

namespace {

// Columns: OID as stored, name, syntax, access, value map.
const SnmpVarItem kConsoleTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.4.1", "telnet", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE,
     &TelnetMap2},
    {"1.3.6.1.4.1.171.10.37.44.4.4.2", "ssh", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &SshMap2},
    {"1.3.6.1.4.1.171.10.37.44.4.4.3", "timeout", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE,
     &TimeoutMap2},
    {nullptr},
};
// Synchronous, with no completion callbacks: Refresh returns once the read is done.
const SnmpGroupSpec kConsoleGroup = {kConsoleTable, SVT_SV, 0, CSnmpBinding::MODE_SYNC};

} // namespace

// Only destruction is handled; the page has no buttons of its own.
BEGIN_MESSAGE_MAP(CConsoleDlg, CDialog)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CConsoleDlg::CConsoleDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// Destroys a window that still exists, so OnDestroy releases the bindings.
CConsoleDlg::~CConsoleDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CConsoleDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kTelnetId, m_cbTelnet);
    DDX_Control(pDX, kSshId, m_cbSsh);
    DDX_Control(pDX, kTimeoutId, m_cbTimeout);
}

BOOL CConsoleDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    try {
        m_pConsoleGroup = m_bindings.Create(this, kConsoleGroup);
        CWnd* const ctrls[] = {&m_cbTelnet, &m_cbSsh, &m_cbTimeout};
        // Controls are bound in the table's item order: telnet, SSH, timeout.
        for (int i = 0; i < 3; ++i)
            m_pConsoleGroup->AssociateCtrl(i, ctrls[i]);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    return TRUE;
}

void CConsoleDlg::Refresh() {
    // When creating the group failed there is nothing to read.
    if (!m_pConsoleGroup)
        return;
    try {
        m_pConsoleGroup->Refresh();
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

void CConsoleDlg::OnDestroy() {
    // The pointer is cleared before the bindings it points into are deleted.
    m_pConsoleGroup = nullptr;
    m_bindings.DeleteAll();
    CDialog::OnDestroy();
}
