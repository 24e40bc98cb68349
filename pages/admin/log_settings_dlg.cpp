/*
 * Reads and writes the device's log and e-mail notification settings through four SNMP groups tied
 * to controls, mapping those controls to and from the checkboxes the user edits. ReadDevice
 * refreshes the mail-server index first, then the log and e-mail groups, and derives the
 * checkboxes, confirm text and schedule from them. ValidateInput maps back and narrows the e-mail
 * items when e-mail is off; OnSave then writes index, log and e-mail groups in that order and
 * reads back. Choosing another mail server writes its index, reads that server's settings, then
 * writes the last read index back.
 */
#include "pages/admin/log_settings_dlg.h"

#include "common/exception.h"
#include "common/status_text.h"
#include "common/validators.h"
#include "pages/admin/system_info_dlg.h"
#include "pages/page_support.h"
#include "platform/msgbox.h"
#include "snmp/catalogue_loader.h"
#include "snmp/mib_value_maps.h"
#include "ui/page_view.h"

namespace {

// ---- SNMP groups ------------------------------------------------------------------------------
// Columns: OID as stored, name, syntax, access, value map. The log objects are scalars; the
// e-mail objects are columns of row 1 of the device's notification table.

// What the device logs, and where it sends its log.
const SnmpVarItem kLogTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.5.4.1", "systemLogSystemLevel", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &SystemLogSystemLevelMap},
    {"1.3.6.1.4.1.171.10.37.44.5.4.2", "systemLogWirelessLevel", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &SystemLogWirelessLevelMap},
    {"1.3.6.1.4.1.171.10.37.44.5.4.3", "systemLogNoticeLevel", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &SystemLogNoticeLevelMap},
    {"1.3.6.1.4.1.171.10.37.44.5.4.9", "systemLogServerIPAddress", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.5.4.8", "systemLogRemoteLogState", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &SystemLogRemoteLogStateMap},
    {nullptr},
};
// The e-mail notification of the log.
const SnmpVarItem kEmailTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.5.4.11.1.1.2.1", "emailNtfStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &EmailNtfStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.5.4.11.1.1.3.1", "emailNtfFromIPAddress", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.5.4.11.1.1.4.1", "emailNtfToIPAddress", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.5.4.11.1.1.5.1", "emailNtfServerIPAddress", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.5.4.11.1.1.13.1", "smtpAccountingName", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.5.4.11.1.1.7.1", "emailNtfPassword", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.5.4.11.1.1.9.1", "emailNtfOnSchedule", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.5.4.11.1.1.10.1", "emailNtfPort", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.5.4.11.1.1.6.1", "emailNtfAuthentication", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &EmailNtfAuthenticationMap},
    {"1.3.6.1.4.1.171.10.37.44.5.4.11.1.1.11.1", "emailNtfSSL", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &EmailNtfSSLMap},
    {nullptr},
};
// Which of the three SMTP servers the settings belong to; the restore group writes the same
// object from a hidden combo.
const SnmpVarItem kMailServerTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.5.4.11.1.1.12.1", "emailNtfMailServerIndex", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &EmailNtfMailServerIndexMap},
    {nullptr},
};

// Item positions in kEmailTable.
constexpr int kEmailStatusItem = 0;
// Index 6 is emailNtfOnSchedule, tied to the schedule text edit.
constexpr int kScheduleItem = 6;

constexpr int kGroupTimeout = 10000; // 100 s
// Synchronous, so ReadDevice can read the controls right after each Refresh returns.
const SnmpGroupSpec kLogGroup = {kLogTable, SVT_SV, 0, CSnmpBinding::MODE_SYNC, kGroupTimeout};
const SnmpGroupSpec kEmailGroup = {kEmailTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC, kGroupTimeout};
// Used twice: once for the visible mail-server combo and once for the restore group.
const SnmpGroupSpec kMailServerGroup = {kMailServerTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC,
                                        kGroupTimeout};

constexpr int kTextLimit = 64;
// Five digits hold the largest valid port, 65535.
constexpr int kPortLimit = 5;
constexpr int kDisable = 0;
constexpr int kEnable = 1;
// The text an address control shows for an unset address; ClearIfBlank empties such a control.
constexpr char kBlankAddress[] = "0.0.0.0";

void ClearIfBlank(CNotifyIPAddressCtrl& field) {
    if (WindowTextOf(field) == kBlankAddress)
        field.ClearAddress();
}

// Shows the refusal and tells the caller to stop.
bool Refuse(LPCTSTR pszText, CWnd* pFocus) {
    AfxMessageBox(pszText, MB_OK);
    if (pFocus)
        pFocus->SetFocus();
    // Returning false lets ValidateInput write return Refuse(...) in one step.
    return false;
}

} // namespace

BEGIN_MESSAGE_MAP(CLogSettingsDlg, CScrollDlg)
ON_BN_CLICKED(CLogSettingsDlg::kSaveId, OnSave)
ON_BN_CLICKED(CLogSettingsDlg::kEmailEnableId, OnEmailEnable)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CLogSettingsDlg::CLogSettingsDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CLogSettingsDlg::~CLogSettingsDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CLogSettingsDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kLogServerId, m_ipLogServer);
    DDX_Control(pDX, kSystemActivityId, m_chkSystemActivity);
    DDX_Control(pDX, kWirelessActivityId, m_chkWirelessActivity);
    DDX_Control(pDX, kNoticeId, m_chkNotice);
    DDX_Control(pDX, kEmailEnableId, m_chkEmailEnable);
    DDX_Control(pDX, kMailServerId, m_cbMailServer);
    DDX_Control(pDX, kAuthenticationId, m_chkAuthentication);
    DDX_Control(pDX, kSslId, m_chkSsl);
    DDX_Control(pDX, kFromId, m_edFrom);
    DDX_Control(pDX, kToId, m_edTo);
    DDX_Control(pDX, kEmailServerId, m_ipEmailServer);
    DDX_Control(pDX, kSmtpPortId, m_edSmtpPort);
    DDX_Control(pDX, kUserNameId, m_edUserName);
    DDX_Control(pDX, kPasswordId, m_edPassword);
    DDX_Control(pDX, kConfirmId, m_edConfirm);
    DDX_Control(pDX, kScheduleId, m_cbSchedule);
    DDX_Control(pDX, kSaveId, m_btnSave);
    // These are the controls the groups are tied to; ReadDevice sets the visible checkboxes and
    // schedule combo from them, and ValidateInput sets them from those.
    DDX_Control(pDX, 1367, m_cbSystemLevel);
    DDX_Control(pDX, 1369, m_cbWirelessLevel);
    DDX_Control(pDX, 1372, m_cbNoticeLevel);
    DDX_Control(pDX, 1375, m_cbEmailStatus);
    DDX_Control(pDX, 1379, m_cbRemoteLogState);
    DDX_Control(pDX, 1144, m_edScheduleText);
    DDX_Control(pDX, 1378, m_cbRestore);
}

BOOL CLogSettingsDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    try {
        // A group whose Create throws stays null, its error goes to the status line, and the
        // scroll size and text limits are still set.
        m_pLogGroup = m_bindings.Create(this, kLogGroup);
        CWnd* const logCtrls[] = {&m_cbSystemLevel, &m_cbWirelessLevel, &m_cbNoticeLevel,
                                  &m_ipLogServer, &m_cbRemoteLogState};
        // Control i gets item i of kLogTable, so the two orders must match: item 3, the log server
        // address, goes to m_ipLogServer.
        for (int i = 0; i < 5; ++i)
            m_pLogGroup->AssociateCtrl(i, logCtrls[i]);

        m_pEmailGroup = m_bindings.Create(this, kEmailGroup);
        // Same order as kEmailTable: item 4 (smtpAccountingName) goes to m_edUserName, item 6 (the
        // schedule) to m_edScheduleText.
        CWnd* const emailCtrls[] = {
            &m_cbEmailStatus, &m_edFrom,         &m_edTo,       &m_ipEmailServer,     &m_edUserName,
            &m_edPassword,    &m_edScheduleText, &m_edSmtpPort, &m_chkAuthentication, &m_chkSsl};
        for (int i = 0; i < 10; ++i)
            m_pEmailGroup->AssociateCtrl(i, emailCtrls[i]);

        m_pMailServerGroup = m_bindings.Create(this, kMailServerGroup);
        m_pMailServerGroup->AssociateCtrl(0, &m_cbMailServer);
        // The restore group writes emailNtfMailServerIndex from m_cbRestore, leaving the visible
        // combo untouched.
        m_pRestoreGroup = m_bindings.Create(this, kMailServerGroup);
        m_pRestoreGroup->AssociateCtrl(0, &m_cbRestore);
        // The binding holds the primary slot and passes every change on to this one.
        m_cbMailServer.SetCallback(&CLogSettingsDlg::OnMailServerSelected, this, FALSE);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    if (g_pPageView) {
        CRect rcClient;
        GetClientRect(&rcClient);
        SetScrollSize(g_pPageView->m_rcPage.Width(), rcClient.Height());
    }
    for (CEdit* pEdit : {static_cast<CEdit*>(&m_edUserName), &m_edPassword, &m_edConfirm,
                         static_cast<CEdit*>(&m_edFrom), static_cast<CEdit*>(&m_edTo)})
        pEdit->LimitText(kTextLimit);
    m_edSmtpPort.LimitText(kPortLimit);
    return TRUE;
}

BOOL CLogSettingsDlg::IsBusy() const {
    // Only the log and e-mail groups count; each null pointer counts as idle.
    return (m_pLogGroup && m_pLogGroup->IsBusy()) || (m_pEmailGroup && m_pEmailGroup->IsBusy());
}

void CLogSettingsDlg::EnableEmailCtrls(BOOL bEnable) {
    CWnd* const ctrls[] = {
        &m_edFrom,     &m_edTo,      &m_ipEmailServer, &m_edSmtpPort,        &m_edUserName,
        &m_edPassword, &m_edConfirm, &m_cbMailServer,  &m_chkAuthentication, &m_chkSsl};
    // The two checkboxes enabled here are set again by ApplyMailServerChecks, which both callers
    // run afterwards.
    for (CWnd* pCtrl : ctrls)
        pCtrl->EnableWindow(bEnable);
}

void CLogSettingsDlg::ApplyMailServerChecks(int nMailServer, BOOL bEnable, BOOL bAuthentication,
                                            BOOL bSsl) {
    // The internal server lets the user set both checks; any other index shows both checked and
    // greyed, whatever was stored.
    if (nMailServer == kInternal) {
        m_chkAuthentication.EnableWindow(bEnable);
        m_chkSsl.EnableWindow(bEnable);
        m_chkAuthentication.SetCheck(bAuthentication ? BST_CHECKED : BST_UNCHECKED);
        m_chkSsl.SetCheck(bSsl ? BST_CHECKED : BST_UNCHECKED);
        return;
    }
    m_chkAuthentication.EnableWindow(FALSE);
    m_chkSsl.EnableWindow(FALSE);
    m_chkAuthentication.SetCheck(BST_CHECKED);
    m_chkSsl.SetCheck(BST_CHECKED);
}

void CLogSettingsDlg::Refresh() {
    try {
        ReadDevice();
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

void CLogSettingsDlg::ReadDevice() {
    if (!m_pLogGroup)
        return;
    // The index is read first because the device shows the e-mail settings of the server it names,
    // and the e-mail read then gets those.
    m_pMailServerGroup->Refresh();
    // Known from here on, so a later change of server can put it back.
    m_nMailServer = m_cbMailServer.GetCurSel();
    m_pLogGroup->Refresh();
    m_pEmailGroup->Refresh();

    // Kept so OnEmailEnable and OnMailServerChanged can apply them again.
    m_bAuthentication = m_chkAuthentication.GetCheck() == BST_CHECKED;
    m_bSsl = m_chkSsl.GetCheck() == BST_CHECKED;
    m_strEmailServer = WindowTextOf(m_ipEmailServer);
    m_strSmtpPort = WindowTextOf(m_edSmtpPort);

    const std::pair<CButton*, CComboBox*> logTypes[] = {
        {&m_chkSystemActivity, &m_cbSystemLevel},
        {&m_chkWirelessActivity, &m_cbWirelessLevel},
        {&m_chkNotice, &m_cbNoticeLevel}};
    // Level entry 0 leaves the box unchecked; any other entry, such as 2, checks it.
    for (const auto& [pCheck, pLevel] : logTypes)
        pCheck->SetCheck(pLevel->GetCurSel() != 0 ? BST_CHECKED : BST_UNCHECKED);
    const BOOL bEmail = m_cbEmailStatus.GetCurSel() != 0;
    m_chkEmailEnable.SetCheck(bEmail ? BST_CHECKED : BST_UNCHECKED);
    EnableEmailCtrls(bEmail);

    // The confirm box gets the read password, so saving without touching it passes the match
    // check.
    m_edConfirm.SetWindowText(WindowTextOf(m_edPassword));
    // FindString returns CB_ERR when no entry matches, which leaves the schedule combo with no
    // selection.
    m_cbSchedule.SetCurSel(m_cbSchedule.FindString(-1, WindowTextOf(m_edScheduleText)));
    ClearIfBlank(m_ipLogServer);
    ClearIfBlank(m_ipEmailServer);
    ApplyMailServerChecks(m_nMailServer, bEmail, m_bAuthentication, m_bSsl);
    SendStatusText(WM_COPYDATA, "Refresh OK!");
}

void CLogSettingsDlg::ResetAccess() {
    // Every item becomes writable again; ValidateInput narrows the e-mail list when e-mail is off,
    // so this runs before each check and after each save.
    m_pLogGroup->m_session.m_varList.SetAllAccess(SNMP_ACCESS_READWRITE);
    m_pEmailGroup->m_session.m_varList.SetAllAccess(SNMP_ACCESS_READWRITE);
}

bool CLogSettingsDlg::ValidateInput() {
    if (!m_pLogGroup)
        return false;
    ResetAccess();
    // A checked box writes entry 1, so a level read as 2 is written back as 1.
    m_cbSystemLevel.SetCurSel(m_chkSystemActivity.GetCheck() == BST_CHECKED ? kEnable : kDisable);
    m_cbWirelessLevel.SetCurSel(m_chkWirelessActivity.GetCheck() == BST_CHECKED ? kEnable
                                                                                : kDisable);
    m_cbNoticeLevel.SetCurSel(m_chkNotice.GetCheck() == BST_CHECKED ? kEnable : kDisable);
    // A blank server leaves the remote log state as last read.
    if (!m_ipLogServer.IsBlank())
        m_cbRemoteLogState.SetCurSel(kEnable);

    // The checks run in order and stop at the first failure, with the focus on its field.
    if (m_chkEmailEnable.GetCheck() == BST_CHECKED) {
        m_cbEmailStatus.SetCurSel(kEnable);
        if (WindowTextOf(m_edUserName).IsEmpty())
            return Refuse("Please input the User Name.", &m_edUserName);
        // Text that does not parse becomes 0 and is refused; "70000" is refused too, and the box
        // goes back to "25".
        const int nPort = ParseNumberText(WindowTextOf(m_edSmtpPort), 0);
        if (nPort < 1 || nPort > 65535) {
            AfxMessageBox("Invalid SMTP Port", MB_OK);
            m_edSmtpPort.SetWindowText("25");
            m_edSmtpPort.SetFocus();
            return false;
        }
        if (WindowTextOf(m_edPassword) != WindowTextOf(m_edConfirm))
            return Refuse("The Password is not match,Please enter again.", &m_edConfirm);
        if (!IsValidIpAddress(&m_ipEmailServer)) {
            AfxMessageBox("Invalid Mail Server / IP Address!", MB_OK);
            // The bad address is cleared, and the focus stays where it was.
            m_ipEmailServer.ClearAddress();
            return false;
        }
        if (!IsValidEmailAddress(WindowTextOf(m_edFrom)))
            return Refuse("Invalid Email Address!", &m_edFrom);
        if (!IsValidEmailAddress(WindowTextOf(m_edTo)))
            return Refuse("Invalid Email Address!", &m_edTo);
    } else {
        // With e-mail off only the status item (and the schedule below) is written, so the greyed
        // fields' contents do not reach the device.
        m_cbEmailStatus.SetCurSel(kDisable);
        CSnmpVarList& list = m_pEmailGroup->m_session.m_varList;
        list.SetAllAccess(SNMP_ACCESS_INVALID);
        list.SetAccess(kEmailStatusItem, SNMP_ACCESS_READWRITE);
    }
    // The schedule is written either way.
    m_pEmailGroup->m_session.m_varList.SetAccess(kScheduleItem, SNMP_ACCESS_READWRITE);
    CString strSchedule;
    m_cbSchedule.GetWindowText(strSchedule);
    // The chosen schedule text goes into the edit tied to item 6.
    m_edScheduleText.SetWindowText(strSchedule);
    return true;
}

void CLogSettingsDlg::OnSave() {
    if (!ValidateInput())
        return;
    // The wait is shown only when the page exists.
    CSystemInfoDlg* pWait = SaveWaitPage();
    if (pWait)
        pWait->ShowSaveWait(0);
    bool bSaved = false;
    CString strFailure;
    int nCode = 0;
    try {
        // The index goes first, so the e-mail settings that follow are stored for the chosen
        // server.
        m_pMailServerGroup->Save(true, true);
        m_pLogGroup->Save(true, true);
        m_pEmailGroup->Save(true, true);
        ResetAccess();
        // Access is reset before the read so every item is read back.
        ReadDevice();
        bSaved = true;
    } catch (CVRException* e) {
        strFailure = e->GetMessageText();
        nCode = e->GetCode();
        SendStatusText(e);
    }
    // A failed write must not leave items out of the next read.
    ResetAccess();
    if (pWait)
        pWait->FinishSave(0);
    if (bSaved) {
        SendStatusText(WM_COPYDATA, "Save OK!");
        return;
    }
    // The groups written before the failure stay written: the page reads the device again to
    // show what it holds (not a device that did not answer: the reads would only wait for their
    // time-outs once more), and the failure stays in the status line.
    if (!DeviceAnswered(nCode))
        return;
    try {
        ReadDevice();
    } catch (CVRException* e) {
        // A failed read is dropped, so the status line keeps the save's own failure text set
        // below.
        e->Delete();
    }
    SendStatusText(WM_COPYDATA, strFailure);
}

void CLogSettingsDlg::OnEmailEnable() {
    const BOOL bEnable = m_chkEmailEnable.GetCheck() == BST_CHECKED;
    EnableEmailCtrls(bEnable);
    // The current checks are taken again before ApplyMailServerChecks overwrites them for a
    // non-internal server.
    m_bAuthentication = m_chkAuthentication.GetCheck() == BST_CHECKED;
    m_bSsl = m_chkSsl.GetCheck() == BST_CHECKED;
    ApplyMailServerChecks(m_cbMailServer.GetCurSel(), bEnable, m_bAuthentication, m_bSsl);
}

void CLogSettingsDlg::OnMailServerChanged() {
    if (!m_pMailServerGroup)
        return;
    const int nMailServer = m_cbMailServer.GetCurSel();
    CString strFailure;
    try {
        // The device shows the settings of the server its index names.
        m_pMailServerGroup->Save(true, true);
        m_pEmailGroup->Refresh();
        m_strEmailServer = WindowTextOf(m_ipEmailServer);
        // Only the internal server shows a blank address as empty.
        if (nMailServer == kInternal && m_strEmailServer == kBlankAddress)
            m_ipEmailServer.ClearAddress();
        ApplyMailServerChecks(nMailServer, TRUE, m_bAuthentication, m_bSsl);
        m_edConfirm.SetWindowText(WindowTextOf(m_edPassword));
    } catch (CVRException* e) {
        strFailure = e->GetMessageText();
        e->Delete();
    }
    // The device keeps the index it had until the user saves, whatever happened above.
    if (m_nMailServer >= 0) {
        try {
            m_cbRestore.SetCurSel(m_nMailServer);
            m_pRestoreGroup->Save(false, true);
        } catch (CVRException* e) {
            if (strFailure.IsEmpty())
                strFailure = e->GetMessageText();
            e->Delete();
        }
    }
    if (!strFailure.IsEmpty())
        SendStatusText(WM_COPYDATA, strFailure);
}

void CLogSettingsDlg::OnMailServerSelected(UINT, void* pPage) {
    // pPage is the page passed to SetCallback in OnInitDialog.
    static_cast<CLogSettingsDlg*>(pPage)->OnMailServerChanged();
}

void CLogSettingsDlg::OnDestroy() {
    // Nulled before DeleteAll, so IsBusy and OnMailServerChanged see no group instead of a deleted
    // one.
    m_pLogGroup = nullptr;
    m_pEmailGroup = nullptr;
    m_pMailServerGroup = nullptr;
    m_pRestoreGroup = nullptr;
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
