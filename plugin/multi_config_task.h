// CMultiConfigTask: configures one device from a configuration template (PlugCmdAPI command 9).
//
// How it works: the device puts its configuration (.dcf) on the host's FTP server, whose user's
// home folder the task points at its work folder (the "Temp" folder beside the template's
// folder); the task unpacks it, applies the template with the template engine, packs it again and
// has the device fetch the new file and save it as its configuration. Every step starts one
// asynchronous SNMP request and returns; the next step runs in that request's completion inside a
// tick of the SNMP event pump, or in a thread timer while the task waits for the device's upload
// to arrive (at most Module/MultiConfigUploadWaitMs, default 60 s). Nothing ever blocks the
// host's thread.
//
// Every stage goes to the host log as "Device(<address>), ..."; the end, success or failure,
// reaches the host exactly once through the job record's callback: a status record (nFailed 1 for
// every failure) and an "OVER" or "FAIL" line with the job's five texts.
//
// NOTE: the work files hold the device's whole configuration, secrets included. They lie in a work
// folder that is this user's alone (made 0700; a link or another user's folder is refused), are
// written as new owner-only files (never through a planted link), and the task deletes
// them as soon as it no longer needs them and, at the latest, when it ends, however it ends. The
// one exception is the new configuration after the device has been told to fetch it: the device
// acknowledges before it transfers and does not report the transfer's end, so that file stays
// until the FTP server has read it to the end, at most for a grace period (setting
// Module/MultiConfigFetchGraceMs, default 60 s), or until the module unloads.
// NOTE: the device address is checked to be dotted IPv4 before any path is built from it.
#pragma once

#include <memory>

#include "common/plugin_records.h"
#include "config/template_engine.h"
#include "platform/cstring.h"
#include "platform/win_types.h"
#include "plugin/plugin_status.h"

class CSnmpSession;
class CSnmpVarList;
struct SnmpResult;

// The named mutex every task holds while it lives (nothing waits on it).
struct single_access_lock {
    HANDLE hMutex = nullptr;
    char szName[40] = {};
    char szKind[40] = {};
    char szThird[40] = {};
};

class CMultiConfigTask : public PlugRequest {
public:
    // Throws CVRException* ("error create object of single_access_lock") when the lock's mutex
    // cannot be made.
    CMultiConfigTask(const CString& strDeviceIp, const CString& strTemplatePath);
    ~CMultiConfigTask() override;

    // Takes the job record; the task owns it from then on.
    void SetJob(std::unique_ptr<PlugJobInfo> pJob);

    // 1 when the first request is on its way, 0 when the task has already ended (its failure
    // reported to the host).
    int Start();
    int StartUpload();

    static void OnFtpSettingsSet(const SnmpResult* pResult, CSnmpVarList* pList, void* pUser);
    static void OnPutDone(const SnmpResult* pResult, CSnmpVarList* pList, void* pUser);
    static void OnServerConnected(const SnmpResult* pResult, CSnmpVarList* pList, void* pUser);
    static void OnDownloadDone(const SnmpResult* pResult, CSnmpVarList* pList, void* pUser);

    BOOL DcfToXml();
    BOOL UpdateXmlByTemplate();
    BOOL XmlToDcf();

    // FALSE when the device address is no dotted IPv4 address (no path is built then).
    BOOL BuildWorkPaths();
    static CString GetFolderPart(const CString& strPath);
    static CString GetFilePart(const CString& strPath);
    bool CreateFileLock(const CString& strName);

    // An ended task that still keeps the new configuration for the device's fetch gives it up
    // to a new run for the same device and goes.
    void HandOverFiles();

    const CString& GetDeviceIp() const { return m_strDeviceIp; }
    bool HasEnded() const { return m_bEnded; }

private:
    enum Mode { kModeDownload = 0, kModeUpload = 1 };

    // The work folder made private to this user; false with the reason when it cannot be.
    bool PrepareWorkFolder(CString& strReason);
    // The FTP server the device talks to; FALSE with the reason when there is none usable.
    bool ChooseFtpServer(CString& strReason);
    // Aims the settings session at the FTP server with the current remote file name and starts
    // the set.
    void SendFtpSettings();

    // Steps after the channel lists have come back: wait for the upload, then convert.
    void BeginUploadWait();
    void PollUpload();
    void StartFetchWatch();
    void StopFetchWatch();
    void OnFetchEvent(int nFd);
    bool StartTimer(UINT nElapse);
    void StopTimer();
    void EndFetchGrace();
    void RunConversions();

    void HostLog(const CString& strSuffix) const;
    CString JobTexts() const;
    // The one final report; the task ends with it.
    void Succeed(const CString& strLine);
    // A failure: status "ERROR, Because of the " + reason and the FAIL line with the reason.
    void FailWithReason(const CString& strReason);
    // A failure reported as a bare FAIL line with an empty status message.
    void FailBare(const CString& strMessage = CString());
    void Finish(int nFailed, const CString& strMessage, const CString& strLine);
    void ReleaseWhenIdle();
    void DeleteWorkFiles();

    static CMultiConfigTask* Live(void* pUser);
    static void CALLBACK OnTaskTimer(HWND, UINT, UINT_PTR nId, DWORD);

    CString m_strDeviceIp;
    CString m_strTemplatePath;
    std::unique_ptr<PlugJobInfo> m_pJob;
    CMultiConfig m_engine;
    int m_nMode = kModeDownload;
    CString m_strWorkFolder;
    CString m_strDownloadFile;
    CString m_strXmlFile;
    CString m_strUploadFile;
    CString m_strHomeFolder;
    CString m_strServerIp;
    CString m_strUserName;
    CString m_strPassword;
    CString m_strRemoteFile;
    CString m_strCommandValue;
    CString m_strSaveValue;
    CString m_channelLists[3];
    ChannelLists m_engineChannelLists;
    std::unique_ptr<CSnmpSession> m_pSettingsSession;
    std::unique_ptr<CSnmpSession> m_pCommandSession;
    std::unique_ptr<CSnmpSession> m_pSaveSession;
    std::unique_ptr<CSnmpSession> m_pQuerySession;
    PlugResultCallback m_pfnCallback = nullptr;
    single_access_lock m_lock;

    // Waiting for the device's upload, and the grace for its fetch after the end.
    UINT_PTR m_nTimer = 0;
    DWORD m_dwUploadDeadline = 0;
    long long m_nLastUploadSize = -1;
    bool m_bFetchRequested = false;
    bool m_bFetched = false;
    int m_nFetchWatch = -1; // inotify descriptor watching the new configuration's reads
    bool m_bEnded = false;
    bool m_bInCallback = false;
    bool m_bReleaseDue = false;
    bool m_bClosing = false;
};

// PlugCmdAPI command 9: builds the job record from the host's texts and starts a task. Every
// outcome, a refused start included, reaches the callback.
void StartMultiConfigCommand(const char* pszAddress, const char* pszArgument, void* pUser,
                             PlugResultCallback pfnCallback);

// True for four dot-separated decimal fields of one to three digits, each at most 255.
bool IsDottedIpv4Address(const CString& strText);
