// The batch job queue: steps of a device job worked through the host's device list.
//
// The firmware-upgrade export fills a CBatchJobQueue with CBatchJob steps, each for one row of the
// host's report list or for all selected rows at once, and calls Run, which executes them one
// after another on the host's thread and returns when the queue is empty. A step that sends a
// request may arm the response watchdog (a window-less thread timer); Run starts the next step
// only when the acknowledgement has come or the watchdog has expired. Every wait pumps the
// thread's messages, so SNMP completions, the watchdog and the host's own messages (its abort
// request included) run nested inside the waits.
//
// Progress shows in the host's list: column 7 holds the row's status ("....." ready, ".." an
// acknowledgement awaited, "OK" done, or a failure text) and column 6 the stage; the queue never
// adds or removes rows. A completion disarms the watchdog only when it answers the row the
// watchdog watches, so a late reply cannot cut short the wait for the next device.
//
// NOTE: a WM_QUIT met while the queue pumps ends the run as an abort does, and is posted again
// when Run returns, so the host's own loop still sees it.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/collections.h"
#include "platform/cstring.h"
#include "platform/win_types.h"

class CFTPServer;
class CListCtrl;
class CSnmpSession;
class CSnmpVarList;
class CBatchJobQueue;
struct SnmpResult;

class CBatchJob {
public:
    CBatchJob(CBatchJobQueue* pQueue, int nKind, int nRow, int nTimeout, int nWait,
              std::initializer_list<CString> texts);

    void Execute();
    void SendFtpSettings();

    int m_nKind;
    int m_nRow;
    int m_nWait;    // units of 10 ms
    int m_nTimeout; // SNMP time-out, hundredths of a second
    std::vector<CString> m_texts;
    CBatchJobQueue* m_pQueue;

private:
    CString Text(size_t nIndex) const;
    void SendDeviceCommand(LPCTSTR pszCommand, LPCTSTR pszStage);
    // Marks the row as awaiting the device at the stage and sends the set. A set that cannot
    // start shows its failure and marks the row unsuccessful; false then.
    bool SendSet(const CSnmpVarList& list, LPCTSTR pszStage,
                 void (*pfnDone)(const SnmpResult*, CSnmpVarList*, void*));
};

class CBatchJobQueue : public CPtrList {
public:
    CBatchJobQueue(CFTPServer* pFtpServer, CListCtrl* pList);
    ~CBatchJobQueue() override;
    CBatchJobQueue(const CBatchJobQueue&) = delete;
    CBatchJobQueue& operator=(const CBatchJobQueue&) = delete;

    void Run();
    void RunNextJob();
    bool IsEmpty() const { return GetCount() == 0; }
    virtual void ClearJobs();
    int Abort();

    void ArmResponseTimer(int nRow, int nWait);
    void KillResponseTimer();
    void OnNoResponse();

    int FindRowByIp(const CString& strAddress) const;
    void SetRowStatus(int nRow, const CString& strText);
    CString GetRowStatus(int nRow) const;
    void SetStageText(int nRow, const CString& strText);
    CString GetStageText(int nRow) const;
    CString GetColumnText(int nRow, const CString& strColumn) const;
    void SetColumnText(int nRow, const CString& strColumn, const CString& strText);
    // The selected rows, in list order.
    std::vector<int> SelectedRows() const;

    // Points the batch session at a row's device with the stored port and communities.
    CSnmpSession& AimSession(int nRow, const CSnmpVarList& list, int nTimeout);

    CFTPServer* m_pFtpServer;
    CListCtrl* m_pList;
    int m_nPeriod = 0; // watchdog period, milliseconds
    UINT_PTR m_nTimerId = 0;
    bool m_bWaiting = false;
    int m_nCounter = 0;
    int m_nWatchedRow = -1;
    // Abort has run: delays still running end at once.
    bool m_bAborted = false;
    // A WM_QUIT was met while pumping; its exit code.
    bool m_bQuitSeen = false;
    int m_nQuitCode = 0;

private:
    std::unique_ptr<CSnmpSession> m_pSession;
};

// Appends a step; returns its position in the queue.
POSITION AddBatchJob(CBatchJobQueue* pQueue, int nKind, int nRow, int nTimeout, int nWait,
                     std::initializer_list<CString> texts = {});

// Waits n x 10 ms while pumping the thread's messages. FALSE when a WM_QUIT ended the wait
// (the queue then records it).
BOOL DelayWithMessages(int n, CBatchJobQueue* pQueue = nullptr);

// Completions of the queue's requests (user data: the queue).
void OnFirmwareUpdateAck(const SnmpResult* pResult, CSnmpVarList* pList, void* pUserData);
void OnDeviceCommandAck(const SnmpResult* pResult, CSnmpVarList* pList, void* pUserData);

// The status texts the queue writes.
extern const char* const kBatchReady;      // "....."
extern const char* const kBatchAwaiting;   // ".."
extern const char* const kBatchDone;       // "OK"
extern const char* const kBatchNoResponse; // "No Response!"
extern const char* const kBatchInvalidIp;  // "Invalid IP!"
extern const char* const kBatchUnsuccess;  // "Unsuccess!"
extern const char* const kBatchAborted;    // "Aborted!"
