/*
 * Implements the Log View sub-page. Refresh starts a local TFTP server, fills the request group
 * (server address, file name, "get") and writes it asynchronously. The device's answer arrives in
 * OnGetLogDone and the upload's end arrives in OnTransferMessage, and these can come in either
 * order, so m_fetch and m_bTransferEnded record which came first. Whichever comes second calls
 * FinishFetch, which loads the file or reports the upload's failure. kLogTimer bounds the wait for
 * an upload that never starts. Clear writes its command through its own group, and OnDestroy stops
 * the server before the bindings go.
 */
#include "pages/admin/log_view_dlg.h"

#include "common/exception.h"
#include "common/local_address.h"
#include "common/status_text.h"
#include "platform/file.h"
#include "platform/ftp_server.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/tftp_server.h"
#include "plugin/plugin_app.h"
#include "snmp/mib_value_maps.h"

#include <unistd.h>

namespace {

// ---- SNMP groups ------------------------------------------------------------------------------
// Columns: OID as stored, name, syntax, access, value map.

// Where the device sends its log, under which name, and the request itself.
const SnmpVarItem kLogRequestTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.5.4.4", "systemLogTFTPServerIPAddress", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.5.4.5", "systemLogFileName", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.5.4.6", "systemLogGetLog", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &SystemLogGetLogMap},
    {nullptr},
};
// The clear command is kept in a group of its own, so a clear writes this one object and never the
// request's address or file name.
const SnmpVarItem kClearTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.5.4.10", "systemLogClearLocalLog", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &SystemLogClearLocalLogMap},
    {nullptr},
};
// Both groups are asynchronous and get the page back as pPage in their completion callbacks.
const SnmpGroupSpec kLogRequestGroup = {kLogRequestTable,          SVT_SV, 0,
                                        CSnmpBinding::MODE_ASYNC,  1000,   nullptr,
                                        &CLogViewDlg::OnGetLogDone};
const SnmpGroupSpec kClearGroup = {
    kClearTable, SVT_SV, 0, CSnmpBinding::MODE_ASYNC, 1000, nullptr, &CLogViewDlg::OnClearDone};

// Index 1 in the hidden request and clear combos; the combo's value map turns the selection into
// the value that is written.
constexpr int kCommandEntry = 1; // "get", "clear"

// One line of the log: "TIME | ... [PRIORITY]MESSAGE".
struct LogEntry {
    CString strTime;
    CString strPriority;
    CString strMessage;
};

// False for a line that is no entry (no "[" after the separator).
bool ParseLogLine(const CString& strLine, LogEntry& entry) {
    // Example: "12:00:01 | sys [WARN]disk full" gives time "12:00:01", rest "sys [WARN]disk full",
    // priority "WARN" and message "disk full". A line with no separator keeps an empty time and is
    // searched whole for "[".
    const int nSeparator = strLine.Find(" | ");
    CString strRest = strLine;
    entry.strTime.Empty();
    if (nSeparator >= 0) {
        entry.strTime = strLine.Left(nSeparator);
        entry.strTime.Trim();
        strRest = strLine.Mid(nSeparator + 3);
    }
    const int nOpen = strRest.Find('[');
    if (nOpen < 0)
        return false;
    // The search starts after "[", so only a "]" that follows it can close the priority; without
    // one, the priority is empty and the message is everything after "[".
    const int nClose = strRest.Find(']', nOpen + 1);
    if (nClose < 0) {
        entry.strPriority.Empty();
        entry.strMessage = strRest.Mid(nOpen + 1);
        return true;
    }
    entry.strPriority = strRest.Mid(nOpen + 1, nClose - nOpen - 1);
    entry.strMessage = strRest.Mid(nClose + 1);
    return true;
}

} // namespace

// The Clear button, the fetch timer and window destruction are the only messages this page handles
// itself.
BEGIN_MESSAGE_MAP(CLogViewDlg, CDialog)
ON_BN_CLICKED(CLogViewDlg::kClearId, OnClear)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CLogViewDlg::CLogViewDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// Destroying the window first lets OnDestroy stop the server and null m_pTftpServer, so the delete
// below only frees a server whose window was never created.
CLogViewDlg::~CLogViewDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
    delete m_pTftpServer;
}

void CLogViewDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kListId, m_listLog);
    DDX_Control(pDX, kCountId, m_stCount);
    DDX_Control(pDX, kClearId, m_btnClear);
    DDX_Control(pDX, kServerIpId, m_ipServer);
    DDX_Control(pDX, kFileNameId, m_editFileName);
    DDX_Control(pDX, kGetComboId, m_cbGetLog);
    DDX_Control(pDX, kClearComboId, m_cbClear);
}

BOOL CLogViewDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_listLog.InsertColumn(0, "Time", LVCFMT_LEFT, 120);
    m_listLog.InsertColumn(1, "Priority", LVCFMT_CENTER, 60);
    m_listLog.InsertColumn(2, "Message", LVCFMT_LEFT, 400);
    m_listLog.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_ONECLICKACTIVATE);
    // If this throws, one or both group pointers stay null, and Refresh and OnClear then return at
    // once.
    try {
        m_pLogGroup = m_bindings.Create(this, kLogRequestGroup);
        // Indices 0 to 2 follow the table's row order: address, file name, get command.
        CWnd* const requestCtrls[] = {&m_ipServer, &m_editFileName, &m_cbGetLog};
        for (int i = 0; i < 3; ++i)
            m_pLogGroup->AssociateCtrl(i, requestCtrls[i]);
        m_pClearGroup = m_bindings.Create(this, kClearGroup);
        m_pClearGroup->AssociateCtrl(0, &m_cbClear);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    m_pTftpServer = new VrTFTPServer(this);
    m_pTftpServer->SetTimeout(500, 3);
    // The server was built with this page as owner, and OnTransferMessage recovers the page from
    // pMsg->pOwner.
    m_pTftpServer->SetTransferringMsgCallback(&CLogViewDlg::OnTransferMessage);
    return TRUE;
}

CString CLogViewDlg::LogFolder() {
    const CString strDefault = GetModuleFolder() + "/" + g_strModelName;
    return platform::GetSetting("Module", "LogFolder", strDefault);
}

CString CLogViewDlg::LogPath() {
    return LogFolder() + "/" + kLogFileName;
}

// Tries the local address facing the device first, then the FTP server's address. If both fail, it
// shows a box and returns false, so Refresh stops before any server runs.
bool CLogViewDlg::FillServerAddress() {
    if (FillLocalServerIp(&m_ipServer))
        return true;
    if (CFTPServer* pServer = theApp.m_pFtpServer) {
        m_ipServer.SetWindowText(pServer->GetIpAddress());
        return true;
    }
    AfxMessageBox("Get Server IP fail.", MB_OK);
    return false;
}

void CLogViewDlg::Refresh() {
    if (!m_pLogGroup)
        return;
    SendStatusText(WM_COPYDATA, "Refresh...");
    // A log left from an earlier fetch must never pass for the device's log of now.
    ::unlink(platform::NativePath(LogPath()));
    m_editFileName.SetWindowText(kLogFileName);
    if (!FillServerAddress())
        return;
    CString strServerIp;
    m_ipServer.GetWindowText(strServerIp);
    // The agent address is the device's address in the log group's session.
    m_pTftpServer->Accept(kLogFileName, m_pLogGroup->m_session.m_strAgentAddress);
    const int nPort =
        static_cast<int>(platform::GetSettingInt("Module", "LogTftpPort", kDefaultTftpPort));
    // If the server cannot start, its error text goes to the status line and no request is sent to
    // the device.
    if (!m_pTftpServer->Run(LogFolder(), nPort, strServerIp)) {
        SendStatusText(WM_COPYDATA,
                       "The log server cannot start: " + m_pTftpServer->GetLastErrorText());
        return;
    }
    // A timer left from an earlier fetch would otherwise fire during this one and finish it early.
    KillTimer(kLogTimer);
    m_cbGetLog.SetCurSel(kCommandEntry);
    // The state is reset before Save because an upload could end before the device's answer
    // arrives; OnTransferMessage then only marks it ended.
    m_fetch = Fetch::Requested;
    m_bTransferEnded = false;
    m_strTransferFailure.Empty();
    try {
        m_pLogGroup->Save(true, true);
    } catch (CVRException* e) {
        // Going back to Idle makes OnTransferMessage ignore any transfer that still arrives.
        m_fetch = Fetch::Idle;
        SendStatusText(e);
    }
}

// The device refused: the fetch ends with its message. The upload already ended: the log is read
// now. Otherwise the page waits up to kLogWaitMs for the file.
void CLogViewDlg::OnGetLogDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CLogViewDlg*>(pPage);
    if (pResult->nCode != 0) {
        self->m_fetch = Fetch::Idle;
        SendStatusText(WM_COPYDATA, pResult->strMessage);
        return;
    }
    if (self->m_bTransferEnded) {
        self->FinishFetch();
        return;
    }
    self->m_fetch = Fetch::Waiting;
    self->SetTimer(kLogTimer, kLogWaitMs, nullptr);
}

void CLogViewDlg::OnTransferMessage(VrTFTPMsg* pMsg, bool&) {
    auto* self = static_cast<CLogViewDlg*>(pMsg->pOwner);
    if (!self || (pMsg->nKind != VrTFTPMsg::kReceived && pMsg->nKind != VrTFTPMsg::kFailed))
        return;
    // Transfers outside a fetch are ignored, for example after the request failed.
    if (self->m_fetch == Fetch::Idle)
        return;
    // The last received or failed message decides the outcome, so a later success clears an
    // earlier failure.
    if (pMsg->nKind == VrTFTPMsg::kFailed)
        self->m_strTransferFailure = pMsg->strText;
    else
        self->m_strTransferFailure.Empty();
    if (self->m_fetch == Fetch::Requested)
        self->m_bTransferEnded = true;
    else if (self->m_fetch == Fetch::Waiting)
        self->FinishFetch();
}

// Always ends the fetch, so a second call from the timer or a late message finds Idle and does
// nothing.
void CLogViewDlg::FinishFetch() {
    KillTimer(kLogTimer);
    m_fetch = Fetch::Idle;
    if (m_strTransferFailure.IsEmpty()) {
        LoadLogFile(LogPath());
        return;
    }
    // The upload came and failed: its own reason, not the missing file it leaves, is what a
    // person needs to hear.
    m_listLog.DeleteAllItems();
    m_stCount.SetWindowText("0");
    const CString strText = "The device's log did not arrive: " + m_strTransferFailure + ".";
    m_strTransferFailure.Empty();
    AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
    SendStatusText(WM_COPYDATA, strText);
}

// The timer is killed on every tick and re-armed only while bytes are still arriving. Example: the
// device answers, nothing arrives within 10000 ms, FinishFetch runs, the file removed by Refresh
// is missing, and LoadLogFile shows the open error with count "0".
void CLogViewDlg::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kLogTimer) {
        KillTimer(kLogTimer);
        // A transfer still arriving is bounded by the server's own waits and size limit.
        if (m_fetch == Fetch::Waiting && m_pTftpServer && m_pTftpServer->IsReceiving())
            SetTimer(kLogTimer, kLogWaitMs, nullptr);
        else if (m_fetch == Fetch::Waiting)
            FinishFetch();
    }
    Default();
}

void CLogViewDlg::LoadLogFile(const CString& strPath) {
    m_listLog.DeleteAllItems();
    CStdioFile file;
    CFileException error;
    if (!file.Open(strPath, CFile::modeRead | CFile::typeText, &error)) {
        m_stCount.SetWindowText("0");
        TCHAR szText[512] = {};
        error.GetErrorMessage(szText, sizeof szText);
        // The framework shows its own error box; the same text also goes to the status line.
        error.ReportError();
        SendStatusText(WM_COPYDATA, szText);
        return;
    }
    int nCount = 0;
    CString strLine;
    while (file.ReadString(strLine)) {
        LogEntry entry;
        // Empty lines and lines with no "[" are skipped, so the count covers parsed entries only.
        if (strLine.IsEmpty() || !ParseLogLine(strLine, entry))
            continue;
        // Each row goes at the current end, so the list keeps the file's order.
        const int nRow = m_listLog.InsertItem(m_listLog.GetItemCount(), entry.strTime);
        m_listLog.SetItemText(nRow, 1, entry.strPriority);
        m_listLog.SetItemText(nRow, 2, entry.strMessage);
        ++nCount;
    }
    file.Close();
    CString strCount;
    strCount.Format("%d", nCount);
    m_stCount.SetWindowText(strCount);
    SendStatusText(WM_COPYDATA, "Get OK.");
}

void CLogViewDlg::OnClear() {
    if (!m_pClearGroup)
        return;
    m_cbClear.SetCurSel(kCommandEntry);
    SendStatusText(WM_COPYDATA, "Clear...");
    try {
        m_pClearGroup->Save(true, true);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

// The list is emptied only when the device confirmed the clear; its message is shown in either
// case.
void CLogViewDlg::OnClearDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CLogViewDlg*>(pPage);
    if (pResult->nCode == 0) {
        self->m_listLog.DeleteAllItems();
        self->m_stCount.SetWindowText("0");
    }
    SendStatusText(WM_COPYDATA, pResult->strMessage);
}

// Idle is set before the server stops, so a message the server delivers while stopping is ignored.
// The pointers are nulled before DeleteAll, so nothing can use a freed binding.
void CLogViewDlg::OnDestroy() {
    KillTimer(kLogTimer);
    m_fetch = Fetch::Idle;
    if (m_pTftpServer) {
        m_pTftpServer->Stop();
        delete m_pTftpServer;
        m_pTftpServer = nullptr;
    }
    m_pLogGroup = nullptr;
    m_pClearGroup = nullptr;
    m_bindings.DeleteAll();
    CDialog::OnDestroy();
}
