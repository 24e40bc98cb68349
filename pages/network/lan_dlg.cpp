/*
 * Binds the LAN page's four address objects to its controls and reads or writes them through one
 * asynchronous group whose completions are OnGetDone and OnSetDone. Before a write, OnSave narrows
 * each object's access to what the chosen address source needs, and Refresh widens it again before
 * every read. When a save fails but the device answered, its message is held, the fields are read
 * again, and the held text is shown when that read ends. A second group ties a hidden combo to the
 * restart objects, and the DNS controls are hidden and bound to nothing.
 */
#include "pages/network/lan_dlg.h"

#include "common/exception.h"
#include "common/status_text.h"
#include "common/validators.h"
#include "pages/admin/system_info_dlg.h"
#include "pages/page_support.h"
#include "platform/msgbox.h"
#include "plugin/plugin_app.h"
#include "snmp/mib_value_maps.h"
#include "ui/page_frame.h"
#include "ui/page_view.h"

namespace {

// ---- SNMP groups ------------------------------------------------------------------------------
// Columns: OID as stored, name, syntax, access, value map.

// How the device gets its address, and the address, mask and gateway it uses.
const SnmpVarItem kLanTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.1.1", "lanIfGetIpAddressFrom", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &LanIfGetIpAddressFromMap},
    {"1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.2.1", "lanIfIpAddress", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.3.1", "lanIfSubnetMask", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.4.1", "lanIfDefaultGateway", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {nullptr},
};
// Tied to the hidden combo 1386; the page never reads or writes it.
const SnmpVarItem kRestartTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.2.1", "deviceRestart", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE,
     &DeviceRestartMap},
    {"1.3.6.1.4.1.171.10.37.44.4.2.2", "deviceFactoryDefault", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &DeviceFactoryDefaultMap},
    {nullptr},
};

// Item order matters: OnInitDialog binds controls by index, and OnSave treats item 0 as the
// address source.
const SnmpGroupSpec kLanGroup = {
    kLanTable, MVT_SV, 0, CSnmpBinding::MODE_ASYNC, 5000, &CLanDlg::OnGetDone, &CLanDlg::OnSetDone};
// This group is given no completions, so nothing on the page reacts to it.
const SnmpGroupSpec kRestartGroup = {kRestartTable, SVT_SV};

constexpr UINT kRefreshingText = 61204; // "Refresh..."
constexpr char kReconnectText[] = "After the set take effect Please connect with new IP address!";

// The address fields and their labels, shown only for a static address.
const UINT kAddressCtrls[] = {
    CLanDlg::kIpAddressId, CLanDlg::kSubnetMaskId, CLanDlg::kGatewayId, 2178, 2179, 2180};
// DNS fields and labels: never shown.
const UINT kDnsCtrls[] = {1010, 1058, 2187, 2188};

} // namespace

BEGIN_MESSAGE_MAP(CLanDlg, CScrollDlg)
ON_BN_CLICKED(CLanDlg::kSaveId, OnSave)
ON_CBN_SELCHANGE(CLanDlg::kGetIpFromId, OnGetIpFromChange)
ON_WM_DESTROY()
ON_NOTIFY(IPN_FIELDCHANGED, CLanDlg::kIpAddressId, OnIpFieldChanged)
END_MESSAGE_MAP()

CLanDlg::CLanDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CLanDlg::~CLanDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CLanDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kGetIpFromId, m_cbGetIpFrom);
    DDX_Control(pDX, kIpAddressId, m_ipAddress);
    DDX_Control(pDX, kSubnetMaskId, m_ipSubnetMask);
    DDX_Control(pDX, kGatewayId, m_ipGateway);
    DDX_Control(pDX, 1010, m_ipDns1);
    DDX_Control(pDX, 1058, m_ipDns2);
    DDX_Control(pDX, 1386, m_cbRestart);
    DDX_Control(pDX, kSaveId, m_btnSave);
}

BOOL CLanDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    // Hidden once at start; nothing on the page shows them again.
    for (UINT nId : kDnsCtrls) {
        if (CWnd* pCtrl = GetDlgItem(static_cast<int>(nId)))
            pCtrl->ShowWindow(SW_HIDE);
    }
    try {
        m_pLanGroup = m_bindings.Create(this, kLanGroup);
        CWnd* const lanCtrls[] = {&m_cbGetIpFrom, &m_ipAddress, &m_ipSubnetMask, &m_ipGateway};
        // Control i is bound to kLanTable item i: source, address, mask, gateway.
        for (int i = 0; i < 4; ++i)
            m_pLanGroup->AssociateCtrl(i, lanCtrls[i]);
        // The binding holds the primary slot; the page reacts to a new selection here.
        m_cbGetIpFrom.SetCallback(&CLanDlg::OnGetIpFromSelected, this, FALSE);

        m_pRestartGroup = m_bindings.Create(this, kRestartGroup);
        m_pRestartGroup->AssociateCtrl(0, &m_cbRestart);
        // In the restart group only item 0 keeps read-write access; item 1 is left out of its
        // requests.
        m_pRestartGroup->m_session.m_varList.SetAccess(0, SNMP_ACCESS_READWRITE);
        m_pRestartGroup->m_session.m_varList.SetAccess(1, SNMP_ACCESS_INVALID);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    // The scroll size is set only when a page view exists.
    if (g_pPageView)
        UpdateScrollSize(g_pPageView->m_rcPage);
    return TRUE;
}

void CLanDlg::UpdateScrollSize(const CRect& rcPage) {
    CRect rcClient;
    GetClientRect(&rcClient);
    // Width comes from the page area and height from the dialog's own client area.
    SetScrollSize(rcPage.Width(), rcClient.Height());
}

void CLanDlg::Refresh() {
    // Without a LAN group, because creation threw in OnInitDialog, there is nothing to read.
    if (!m_pLanGroup)
        return;
    try {
        // A Dynamic save left all but the address source out.
        m_pLanGroup->m_session.m_varList.SetAllAccess(SNMP_ACCESS_READWRITE);
        CString strRefreshing;
        strRefreshing.LoadString(kRefreshingText);
        if (CPageFrame* pFrame = theApp.g_pMainFrame)
            pFrame->m_wndStatusBar.SetPaneText(0, strRefreshing);
        m_pLanGroup->Refresh();
    } catch (CVRException* e) {
        // A failure text held from a save takes the place of this exception's message.
        SendStatusText(WM_COPYDATA,
                       m_heldStatus.IsHeld() ? m_heldStatus.Take(CString()) : e->GetMessageText());
        // The exception is deleted here, after its text has been used.
        e->Delete();
    }
}

bool CLanDlg::CheckStaticInput() {
    struct AddressCheck {
        CNotifyIPAddressCtrl& field;
        BOOL (*isValid)(CWnd*);
        LPCTSTR pszRefusal;
        bool bBlankPasses;
    };
    const AddressCheck checks[] = {
        {m_ipAddress, &IsValidIpAddress, "Please input valid IP Address.", false},
        {m_ipSubnetMask, &IsValidSubnetMask, "Please input valid Subnet Mask.", false},
        {m_ipGateway, &IsValidGatewayAddress, "Please input valid Gateway.", true},
    };
    for (const AddressCheck& check : checks) {
        // Only the gateway may be left blank; the address and the mask must always pass.
        if (check.bBlankPasses && check.field.IsBlank())
            continue;
        if (check.isValid(&check.field))
            continue;
        AfxMessageBox(check.pszRefusal, MB_OK);
        // The failing field is cleared and focused, and the later checks are not run.
        check.field.ClearAddress();
        check.field.SetFocus();
        return false;
    }
    // The checks above see each field alone, while this one sees the three together. On failure
    // only the focus is set here.
    if (!CheckIpAndMask(WindowTextOf(m_ipAddress), WindowTextOf(m_ipSubnetMask),
                        WindowTextOf(m_ipGateway))) {
        m_ipAddress.SetFocus();
        return false;
    }
    return true;
}

void CLanDlg::OnSave() {
    if (!m_pLanGroup)
        return;
    CSnmpVarList& list = m_pLanGroup->m_session.m_varList;
    // Every item is first left out, so only what the chosen source needs is written.
    list.SetAllAccess(SNMP_ACCESS_INVALID);
    switch (m_cbGetIpFrom.GetCurSel()) {
    case kDynamic:
        // Only the address source is written; the address fields are not checked.
        list.SetAccess(0, SNMP_ACCESS_READWRITE);
        break;
    case kStatic:
        // Static writes all four objects, but only after CheckStaticInput passes. A refusal
        // returns with no write started.
        list.SetAllAccess(SNMP_ACCESS_READWRITE);
        if (!CheckStaticInput())
            return;
        break;
    default:
        // No selection, or an entry past the two known ones, writes nothing.
        return;
    }
    // The wait page, when there is one, shows while the save runs. It is finished by OnSetDone or
    // by the catch below.
    CSystemInfoDlg* pWait = SaveWaitPage();
    if (pWait)
        pWait->ShowSaveWait(0);
    try {
        m_pLanGroup->Save(true, true);
    } catch (CVRException* e) {
        SendStatusText(e);
        if (pWait)
            pWait->FinishSave(0);
    }
}

void CLanDlg::OnGetDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CLanDlg*>(pPage);
    for (CNotifyIPAddressCtrl* pField : {&self->m_ipSubnetMask, &self->m_ipGateway}) {
        if (WindowTextOf(*pField) == "0.0.0.0")
            pField->ClearAddress();
    }
    // The mask as now shown is kept application-wide.
    theApp.m_strLanMask = WindowTextOf(self->m_ipSubnetMask);
    // Shows the held save failure if there is one, otherwise this read's message.
    SendStatusText(WM_COPYDATA, self->m_heldStatus.Take(pResult->strMessage));
    // Shows or hides the address fields for the source just read.
    self->OnGetIpFromChange();
}

void CLanDlg::OnSetDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CLanDlg*>(pPage);
    CSystemInfoDlg* pWait = SaveWaitPage();
    // On failure the wait page is finished first, then the message is shown.
    if (pResult->nCode != 0) {
        if (pWait)
            pWait->FinishSave(0);
        SendStatusText(WM_COPYDATA, pResult->strMessage);
        // The fields show what the device still holds; the failure stays on the status line.
        if (DeviceAnswered(pResult->nCode)) {
            self->m_heldStatus.Hold(pResult->strMessage);
            // The held text is shown by OnGetDone when this read ends, in place of the read's own
            // message.
            self->Refresh();
        }
        return;
    }
    // The device will move (a new address, or one from a DHCP server): the Information page
    // must not be read from the old address after "Save and Activate".
    const bool bMoved = WindowTextOf(self->m_ipAddress) != theApp.m_strInfoIp ||
                        self->m_cbGetIpFrom.GetCurSel() == kDynamic;
    // bMoved compares the address as entered with the one the Information page was read from: any
    // difference in the text counts as moved, and Dynamic always does.
    if (bMoved && theApp.g_pMainFrame)
        theApp.g_pMainFrame->m_bAddressChanged = 1;
    if (pWait)
        pWait->FinishSave(0);
    // Every successful save warns the user, whether the device moved or not.
    self->MessageBox(kReconnectText, g_strModelName, MB_OK);
    SendStatusText(WM_COPYDATA, pResult->strMessage);
}

void CLanDlg::OnGetIpFromChange() {
    // Only kStatic shows the fields; Dynamic or no selection hides them.
    const int nShow = m_cbGetIpFrom.GetCurSel() == kStatic ? SW_SHOW : SW_HIDE;
    // The three address fields and their three labels are shown or hidden together.
    for (UINT nId : kAddressCtrls) {
        if (CWnd* pCtrl = GetDlgItem(static_cast<int>(nId)))
            pCtrl->ShowWindow(nShow);
    }
}

void CLanDlg::OnGetIpFromSelected(UINT, void* pPage) {
    // Static trampoline for the combo's callback, with the page passed as its context.
    static_cast<CLanDlg*>(pPage)->OnGetIpFromChange();
}

void CLanDlg::OnIpFieldChanged(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
}

void CLanDlg::OnDestroy() {
    // The pointers are cleared before the bindings are deleted, so Refresh and OnSave find no
    // group afterwards.
    m_pLanGroup = nullptr;
    m_pRestartGroup = nullptr;
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
