/*
 * Runs numbered step kinds against rows of the host's list control. Each step reads or writes a
 * row's text, arms or disarms the watchdog timer, or sends an SNMP set through the one session the
 * queue owns. Run takes steps from the head one at a time. While m_bWaiting is set it only pumps
 * messages, so completions (which reach the queue through their user data) and the timer callback
 * (which reaches it through g_pWatchdogQueue) must clear the flag before the next step starts.
 * Steps of kinds 10 to 15 act only on a row whose status is still ready, so a row that failed
 * skips them.
 */
#include "plugin/batch_jobs.h"

#include "common/exception.h"
#include "common/option_list.h"
#include "common/validators.h"
#include "platform/controls.h"
#include "platform/ftp_server.h"
#include "platform/msg_loop.h"
#include "platform/msgbox.h"
#include "plugin/host_log.h"
#include "plugin/plugin_app.h"
#include "plugin/plugin_maps.h"
#include "snmp/snmp_session.h"
#include "snmp/snmp_var_list.h"

// Steps decide what to do by comparing column 7's text with these strings, so editing one changes
// which rows later steps treat as ready or awaiting.
const char* const kBatchReady = ".....";
const char* const kBatchAwaiting = "..";
const char* const kBatchDone = "OK";
const char* const kBatchNoResponse = "No Response!";
const char* const kBatchInvalidIp = "Invalid IP!";
const char* const kBatchUnsuccess = "Unsuccess!";
const char* const kBatchAborted = "Aborted!";

namespace {

// The queue whose watchdog was armed last: the timer callback carries no context.
CBatchJobQueue* g_pWatchdogQueue = nullptr;

// OnNoResponse kills the timer, so each arming ends in at most one call.
void CALLBACK BatchTimerProc(HWND, UINT, UINT_PTR, DWORD) {
    if (g_pWatchdogQueue != nullptr)
        g_pWatchdogQueue->OnNoResponse();
}

// Ends a wait at its deadline even when no other message comes.
void CALLBACK DelayTimerProc(HWND, UINT, UINT_PTR, DWORD) {}

// For example, "(SNMPClass) Timeout" has the 12-character prefix and gives "Timeout"; text without
// the prefix comes back unchanged.
CString WithoutSnmpClassPrefix(const CString& strText) {
    static const char kPrefix[] = "(SNMPClass) ";
    const int nPrefix = static_cast<int>(sizeof(kPrefix) - 1);
    if (strText.Left(nPrefix) == kPrefix)
        return strText.Mid(nPrefix);
    return strText;
}

// Steps 1 to 3 of both acknowledgements; returns the row the reply belongs to.
int NoteAck(CBatchJobQueue& queue, const SnmpResult& result) {
    // nRow is -1 when no selected row shows the peer's address; the status accessors ignore -1.
    // Only a row still awaiting is changed, so a reply arriving after the watchdog wrote "No
    // Response!" leaves that text. Success returns the row to ready so its next steps run; failure
    // writes the cleaned error text, which stops them.
    const int nRow = queue.FindRowByIp(result.strPeerAddress);
    if (result.nCode == 0) {
        if (queue.GetRowStatus(nRow) == kBatchAwaiting)
            queue.SetRowStatus(nRow, kBatchReady);
        return nRow;
    }
    if (queue.GetRowStatus(nRow) == kBatchAwaiting)
        queue.SetRowStatus(nRow, WithoutSnmpClassPrefix(result.strMessage));
    return nRow;
}

} // namespace

// ---- waiting ----------------------------------------------------------------------------------

BOOL DelayWithMessages(int n, CBatchJobQueue* pQueue) {
    // n = 20 gives a 200 ms deadline; n <= 0 puts the deadline at now, so nothing is pumped and
    // TRUE is returned.
    const uint64_t nDeadline = platform::NowMs() + static_cast<uint64_t>(n > 0 ? n : 0) * 10;
    UINT_PTR nTimer = 0;
    // The timer makes GetMessage wake by the deadline even when no other message comes, instead of
    // blocking past it.
    if (n > 0)
        nTimer = SetTimer(nullptr, 0, static_cast<UINT>(n) * 10, &DelayTimerProc);
    BOOL bResult = TRUE;
    while (platform::NowMs() < nDeadline) {
        // An aborted queue does not sit out the rest of a delay.
        if (pQueue != nullptr && pQueue->m_bAborted)
            break;
        MSG msg{};
        // With a queue, the quit code is stored for Run to act on; without one, the quit is posted
        // again so an outer loop still ends.
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            if (pQueue != nullptr) {
                pQueue->m_bQuitSeen = true;
                pQueue->m_nQuitCode = static_cast<int>(msg.wParam);
            } else {
                PostQuitMessage(static_cast<int>(msg.wParam));
            }
            bResult = FALSE;
            break;
        }
        if (!AfxPreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    if (nTimer != 0)
        KillTimer(nullptr, nTimer);
    return bResult;
}

// ---- jobs -------------------------------------------------------------------------------------

CBatchJob::CBatchJob(CBatchJobQueue* pQueue, int nKind, int nRow, int nTimeout, int nWait,
                     std::initializer_list<CString> texts)
    : m_nKind(nKind), m_nRow(nRow), m_nWait(nWait), m_nTimeout(nTimeout), m_texts(texts),
      m_pQueue(pQueue) {}

// A step built with fewer texts reads empty strings. For example, kind 11 with no texts has an
// empty server and marks the row "Invalid IP!".
CString CBatchJob::Text(size_t nIndex) const {
    return nIndex < m_texts.size() ? m_texts[nIndex] : CString();
}

POSITION AddBatchJob(CBatchJobQueue* pQueue, int nKind, int nRow, int nTimeout, int nWait,
                     std::initializer_list<CString> texts) {
    // The queue owns the new step; RunNextJob or ClearJobs deletes it.
    return pQueue->AddTail(new CBatchJob(pQueue, nKind, nRow, nTimeout, nWait, texts));
}

void CBatchJob::Execute() {
    CBatchJobQueue& queue = *m_pQueue;
    // Kinds 10 to 15 act on a device and run only on a row whose status is exactly ready; each one
    // that runs adds to the counter that kind 6 tests.
    if (m_nKind >= 10 && m_nKind <= 15) {
        if (queue.GetRowStatus(m_nRow) != kBatchReady)
            return;
        ++queue.m_nCounter;
    }
    switch (m_nKind) {
    case 1:
        DelayWithMessages(m_nWait, &queue);
        break;
    case 2: {
        // The watchdog is armed before polling, so the wait ends at its period even if no reply
        // comes.
        queue.ArmResponseTimer(m_nRow, m_nWait);
        const CString strAwaited = Text(0);
        // Polls every 200 ms until no selected row shows Text(0), the watchdog or a completion
        // clears m_bWaiting, or a WM_QUIT arrives.
        for (;;) {
            if (!DelayWithMessages(20, &queue))
                break;
            bool bAnyAwaiting = false;
            for (int nRow : queue.SelectedRows())
                bAnyAwaiting = bAnyAwaiting || queue.GetRowStatus(nRow) == strAwaited;
            if (!bAnyAwaiting) {
                queue.KillResponseTimer();
                return;
            }
            if (!queue.m_bWaiting)
                break;
        }
        // On a quit, rows are left as they are; Run then marks them aborted.
        if (queue.m_bQuitSeen)
            return;
        // Rows still showing the awaited text after the wait ended get "No Response!".
        for (int nRow : queue.SelectedRows()) {
            if (queue.GetRowStatus(nRow) == strAwaited)
                queue.SetRowStatus(nRow, kBatchNoResponse);
        }
        break;
    }
    case 3:
        queue.ArmResponseTimer(m_nRow, m_nWait);
        break;
    case 4:
        queue.KillResponseTimer();
        break;
    case 5:
        queue.m_nCounter = 0;
        break;
    case 6:
        // The running step was already removed from the queue, so ClearJobs here deletes only the
        // steps after it.
        if (queue.m_nCounter == ReadLeadingInt(Text(0)))
            queue.ClearJobs();
        break;
    case 7:
        break;
    case 8:
        // Takes back one count, so a later kind 6 test can match again.
        --queue.m_nCounter;
        break;
    case 9:
        // Replaces the status only when it matches Text(0) exactly.
        if (queue.GetRowStatus(m_nRow) == Text(0))
            queue.SetRowStatus(m_nRow, Text(1));
        break;
    case 10:
        queue.SetColumnText(m_nRow, "Retry", Text(0));
        break;
    case 11:
        SendFtpSettings();
        break;
    case 12: {
        // The MAC is read before the row is changed; the line is reported to the host after the
        // row shows done.
        const CString strLine = queue.GetColumnText(m_nRow, "Mac Address") + " Update F/W OK.";
        queue.SetStageText(m_nRow, "Update F/W");
        queue.SetRowStatus(m_nRow, kBatchDone);
        queue.SetColumnText(m_nRow, "FW Version", "UpdatedFW");
        SendHostMessage(WM_COPYDATA, strLine);
        break;
    }
    case 13:
        SendDeviceCommand("firmwareUpdate", "Update F/W:2");
        break;
    case 14:
        SendDeviceCommand("reboot", "Reset");
        break;
    case 15:
        SendDeviceCommand("factoryReset", "Reset");
        break;
    default:
        break;
    }
}

void CBatchJob::SendDeviceCommand(LPCTSTR pszCommand, LPCTSTR pszStage) {
    CSnmpVarList list(plugtab::kFtpUpgradeCommandItems, SVT_SV, 0);
    // The command string goes into the first variable of the command list.
    list.GetItem(0)->strValue = pszCommand;
    SendSet(list, pszStage, &OnDeviceCommandAck);
}

void CBatchJob::SendFtpSettings() {
    CBatchJobQueue& queue = *m_pQueue;
    // The watchdog is armed before the server is checked; an empty server disarms it again at
    // once.
    queue.ArmResponseTimer(m_nRow, m_nWait);
    CSnmpVarList list(plugtab::kFtpTransferItems, SVT_SV, 0);
    const CString strServer = Text(0);
    list.GetItem(0)->strValue = strServer;
    if (strServer.IsEmpty()) {
        queue.SetRowStatus(m_nRow, kBatchInvalidIp);
        queue.KillResponseTimer();
        return;
    }
    list.GetItem(1)->strValue = Text(1);
    list.GetItem(2)->strValue = Text(2);
    // The folder of the file becomes the FTP user's home folder, so the device asks for the bare
    // file name. Paths of either separator are split.
    const CString strPath = Text(3);
    // ReverseFind gives -1 when absent, so the larger index is the last separator of either kind.
    // For example, "C:\fw\img.bin" gives 5, file "img.bin" and home folder "C:\fw" for user
    // Text(1). A separator at index 0, as in "/img.bin", sends the path unchanged.
    const int nBackslash = strPath.ReverseFind('\\');
    const int nSlash = strPath.ReverseFind('/');
    const int nSeparator = nBackslash > nSlash ? nBackslash : nSlash;
    CString strFile = strPath;
    if (nSeparator >= 1) {
        strFile = strPath.Mid(nSeparator + 1);
        if (queue.m_pFtpServer != nullptr)
            queue.m_pFtpServer->UpdateHomeDir(Text(1), strPath.Left(nSeparator));
    }
    list.GetItem(3)->strValue = strFile;
    list.GetItem(4)->strValue = "get";
    // If the set never starts, no reply can come, so the watchdog is disarmed and Run does not
    // wait for its period.
    if (!SendSet(list, "Write Config:1", &OnFirmwareUpdateAck))
        queue.KillResponseTimer();
}

bool CBatchJob::SendSet(const CSnmpVarList& list, LPCTSTR pszStage,
                        SnmpCompletionCallback pfnDone) {
    CBatchJobQueue& queue = *m_pQueue;
    // The row must be marked awaiting before the send, because NoteAck only acts on rows still
    // awaiting.
    queue.SetRowStatus(m_nRow, kBatchAwaiting);
    queue.SetStageText(m_nRow, pszStage);
    try {
        CSnmpSession& session = queue.AimSession(m_nRow, list, m_nTimeout);
        // The queue goes as user data; the completions cast it back.
        session.SetAsync(pfnDone, false, CString(), nullptr, &queue);
        return true;
    } catch (CVRException* e) {
        // The exception is shown, then freed with Delete, and the row is marked unsuccessful.
        AfxMessageBox(e->GetMessageText(), MB_OK);
        e->Delete();
        queue.SetRowStatus(m_nRow, kBatchUnsuccess);
        return false;
    }
}

// ---- the queue --------------------------------------------------------------------------------

CBatchJobQueue::CBatchJobQueue(CFTPServer* pFtpServer, CListCtrl* pList)
    : m_pFtpServer(pFtpServer), m_pList(pList), m_pSession(std::make_unique<CSnmpSession>()) {}

// The global is cleared only if it still names this queue, so a timer callback cannot reach a
// destroyed queue.
CBatchJobQueue::~CBatchJobQueue() {
    ClearJobs();
    if (g_pWatchdogQueue == this)
        g_pWatchdogQueue = nullptr;
    m_pSession.reset();
}

void CBatchJobQueue::Run() {
    while (!IsEmpty()) {
        // The quit check comes first, so a quit seen during a step's wait ends the run before
        // another step starts.
        if (m_bQuitSeen) {
            // The host is closing: stop as an abort does.
            ClearJobs();
            for (int nRow : SelectedRows()) {
                if (GetRowStatus(nRow) != kBatchDone)
                    SetRowStatus(nRow, kBatchAborted);
            }
            break;
        }
        if (m_bWaiting)
            DelayWithMessages(10, this);
        else
            RunNextJob();
    }
}

void CBatchJobQueue::RunNextJob() {
    if (IsEmpty())
        return;
    // The step leaves the list before Execute, so a ClearJobs run during it (kind 6 or a nested
    // Abort) cannot delete the running step; unique_ptr frees it afterwards.
    std::unique_ptr<CBatchJob> pJob(static_cast<CBatchJob*>(RemoveHead()));
    pJob->Execute();
}

void CBatchJobQueue::ClearJobs() {
    while (!IsEmpty())
        delete static_cast<CBatchJob*>(RemoveHead());
    KillResponseTimer();
}

// Returns 1 whether or not there was work; with an empty queue no row is changed.
int CBatchJobQueue::Abort() {
    if (IsEmpty())
        return 1;
    // Lets a pending wait end by reply or watchdog, pumping in 2 s slices; stops early on WM_QUIT.
    while (m_bWaiting) {
        if (!DelayWithMessages(200, this))
            break;
    }
    // Set before clearing, so any delay still pumping beneath this call ends at its next check.
    m_bAborted = true;
    ClearJobs();
    for (int nRow : SelectedRows()) {
        if (GetRowStatus(nRow) != kBatchDone)
            SetRowStatus(nRow, kBatchAborted);
    }
    return 1;
}

// Replaces any armed timer. The period is nWait x 10 ms, so nWait 300 gives 3000 ms; a negative
// result becomes 0, which runs at the minimum timer period.
void CBatchJobQueue::ArmResponseTimer(int nRow, int nWait) {
    if (m_nTimerId != 0)
        KillTimer(nullptr, m_nTimerId);
    m_nWatchedRow = nRow;
    m_bWaiting = true;
    m_nPeriod = nWait * 10;
    g_pWatchdogQueue = this;
    m_nTimerId =
        SetTimer(nullptr, 0, static_cast<UINT>(m_nPeriod > 0 ? m_nPeriod : 0), &BatchTimerProc);
}

void CBatchJobQueue::KillResponseTimer() {
    // The flag is cleared even when no timer is armed, so a wait always ends.
    m_bWaiting = false;
    if (m_nTimerId != 0) {
        KillTimer(nullptr, m_nTimerId);
        m_nTimerId = 0;
    }
}

void CBatchJobQueue::OnNoResponse() {
    // m_nWatchedRow stays -1 until the watchdog is first armed, so no row changes then.
    if (m_nWatchedRow >= 0)
        SetRowStatus(m_nWatchedRow, kBatchNoResponse);
    KillResponseTimer();
}

std::vector<int> CBatchJobQueue::SelectedRows() const {
    std::vector<int> rows;
    if (m_pList == nullptr)
        return rows;
    // Starting from -1 finds the first selected row; each call continues after the last one found,
    // and -1 ends the loop.
    for (int nRow = m_pList->GetNextItem(-1, LVNI_SELECTED); nRow >= 0;
         nRow = m_pList->GetNextItem(nRow, LVNI_SELECTED))
        rows.push_back(nRow);
    return rows;
}

int CBatchJobQueue::FindRowByIp(const CString& strAddress) const {
    for (int nRow : SelectedRows()) {
        // The first selected row whose column 0 text equals the address wins. A null list gives no
        // rows, so m_pList is never dereferenced here.
        if (m_pList->GetItemText(nRow, 0) == strAddress)
            return nRow;
    }
    return -1;
}

namespace {

// Makes every row accessor a no-op, or an empty read, for a null list or an out-of-range row.
bool RowExists(const CListCtrl* pList, int nRow) {
    return pList != nullptr && nRow >= 0 && nRow < pList->GetItemCount();
}

// Unknown names give -1, so reads of them return empty and writes are ignored.
int ColumnForRead(const CString& strColumn) {
    if (strColumn == "Retry")
        return 8;
    if (strColumn == "Mac Address")
        return 2;
    if (strColumn == "IP Address")
        return 0;
    if (strColumn == "Netmask")
        return 3;
    return -1;
}

int ColumnForWrite(const CString& strColumn) {
    // "FW Version" can only be written; reading it returns empty.
    if (strColumn == "FW Version")
        return 4;
    return ColumnForRead(strColumn);
}

} // namespace

void CBatchJobQueue::SetRowStatus(int nRow, const CString& strText) {
    if (RowExists(m_pList, nRow))
        m_pList->SetItemText(nRow, 7, strText);
}

CString CBatchJobQueue::GetRowStatus(int nRow) const {
    return RowExists(m_pList, nRow) ? m_pList->GetItemText(nRow, 7) : CString();
}

void CBatchJobQueue::SetStageText(int nRow, const CString& strText) {
    if (RowExists(m_pList, nRow))
        m_pList->SetItemText(nRow, 6, strText);
}

CString CBatchJobQueue::GetStageText(int nRow) const {
    return RowExists(m_pList, nRow) ? m_pList->GetItemText(nRow, 6) : CString();
}

CString CBatchJobQueue::GetColumnText(int nRow, const CString& strColumn) const {
    const int nColumn = ColumnForRead(strColumn);
    if (nColumn < 0 || !RowExists(m_pList, nRow))
        return CString();
    return m_pList->GetItemText(nRow, nColumn);
}

void CBatchJobQueue::SetColumnText(int nRow, const CString& strColumn, const CString& strText) {
    const int nColumn = ColumnForWrite(strColumn);
    if (nColumn >= 0 && RowExists(m_pList, nRow))
        m_pList->SetItemText(nRow, nColumn, strText);
}

CSnmpSession& CBatchJobQueue::AimSession(int nRow, const CSnmpVarList& list, int nTimeout) {
    // Every set reuses the single session: the target, variable list and time-out of the previous
    // request are replaced.
    theApp.PointSession(*m_pSession, GetColumnText(nRow, "IP Address"));
    m_pSession->m_varList = list;
    m_pSession->m_nTimeout = nTimeout;
    return *m_pSession;
}

// ---- completions ------------------------------------------------------------------------------

void OnFirmwareUpdateAck(const SnmpResult* pResult, CSnmpVarList*, void* pUserData) {
    // The user data is the queue that SendSet passed to SetAsync.
    CBatchJobQueue& queue = *static_cast<CBatchJobQueue*>(pUserData);
    const int nRow = NoteAck(queue, *pResult);
    if (pResult->nCode != 0)
        SendHostMessage(WM_COPYDATA, CString(" Snmp Ack: Firmware update ") +
                                         WithoutSnmpClassPrefix(pResult->strMessage));
    // A reply whose address matches no selected row (nRow -1) also disarms the watchdog.
    if (nRow < 0 || nRow == queue.m_nWatchedRow)
        queue.KillResponseTimer();
}

void OnDeviceCommandAck(const SnmpResult* pResult, CSnmpVarList*, void* pUserData) {
    // This completion only updates the status and never disarms the watchdog; the timer or a later
    // step ends that wait.
    NoteAck(*static_cast<CBatchJobQueue*>(pUserData), *pResult);
}
