#include "plugin/multi_config_task.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "common/exception.h"
#include "common/local_address.h"
#include "common/validators.h"
#include "platform/file.h"
#include "platform/ftp_server.h"
#include "platform/msg_loop.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/system.h"
#include "plugin/host_log.h"
#include "plugin/plugin_app.h"
#include "plugin/plugin_maps.h"
#include "snmp/snmp_session.h"
#include "snmp/snmp_var_list.h"

namespace {

const SnmpVarItem kFtpSettingsItems[] = {
    {plugoid::kFtpServerIpAddress, "ftpServerIPAddress", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {plugoid::kFtpUserName, "ftpUserName", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READWRITE},
    {plugoid::kFtpPassword, "ftpPassword", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READWRITE},
    {plugoid::kFtpRemoteFileName, "ftpRemoteFileName", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {},
};

const SnmpVarItem kFtpCommandItems[] = {
    {plugoid::kFtpCommand, "ftpCommand", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE,
     &plugmap::FtpCommand},
    {},
};

const SnmpVarItem kChannelListItems[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.4.1", "dot11ChannelList", SNMP_SYNTAX_OCTETSTR,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.37.1", "dot11Band5GHzIndoorChannelList",
     SNMP_SYNTAX_OCTETSTR, SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.41.1", "dot11Band5GHzOutdoorChannelList",
     SNMP_SYNTAX_OCTETSTR, SNMP_ACCESS_READONLY},
    {},
};

// Stage texts of the host log; each follows "Device(<address>".
const char kLogPutFile[] = "), Put File...";
const char kLogSaveFail[] = "), Save Configuration file fail.Please try again!";
const char kLogUpgradeFail[] = "), Upgrade file fail.";
const char kLogConnectFail[] = "), Connect Server Fail! Please check FTP server and file name.";
const char kLogServerConnected[] = "), Server connected, upgrade configuration file.";
const char kLogUpgradeSuccess[] = "), Upgrade configuration file success.";
const char kLogDownloadFail[] =
    "), Configuration file is not exits, Download Configuration file fail.";
const char kLogDownloadSuccess[] = "), Download Configuration file Success.";
const char kLogToXmlFail[] = "), Convert Configuration file to XML file Fail.";
const char kLogToXmlSuccess[] = "), Convert Configuration file to XML file Success.";
const char kLogUpdateFail[] = "), Update XML file by template file Fail.";
const char kLogUpdateSuccess[] = "), Update XML file by template file Success.";
const char kLogToDcfFail[] = "), Convert XML file to Configuration file Fail.";
const char kLogToDcfSuccess[] = "), Convert XML file to Configuration file Success.";
const char kLogCreateFail[] = "), Create new Configuration file Fail.";
const char kLogCreateSuccess[] =
    "), Create new Configuration file Success, Prepare for update file to device.";

const char kReasonNoServer[] = "Device(%s):multiconfig don't support remote FTP server.";
const char kReasonNoServerIp[] = "Device(%s):Get FTP SERVER IP Address fail.";
const char kReasonBadAddress[] = "Device(%s):the device address is not a dotted IPv4 address.";
const char kReasonBusy[] = "Device(%s):a multiconfig of this device is still running.";
const char kReasonNoCurrentFolder[] =
    "Device(%s):the current folder, which the template path starts from, cannot be read.";
const char kReasonFolderForeign[] = "Device(%s):the work folder %s belongs to another user.";
const char kReasonFolderLink[] = "Device(%s):the work folder %s is a symbolic link or no folder.";
const char kReasonFolderUnusable[] = "Device(%s):the work folder %s cannot be made.";
const char kLockError[] = "error create object of single_access_lock";

// How long the task waits for the device's upload to arrive once the device has taken the Put,
// and how often it looks. The wait is a setting so that a site with slow devices can lengthen it.
constexpr long kDefaultUploadWaitMs = 60000;
constexpr UINT kUploadPollMs = 250;
// How long the new configuration stays for the device to fetch once the run has ended.
constexpr long kDefaultFetchGraceMs = 60000;

CString FormatReason(const char* pszFormat, const CString& strDevice) {
    CString strText;
    strText.Format(pszFormat, static_cast<LPCTSTR>(strDevice));
    return strText;
}

// The size of a file, -1 when there is none.
long long FileSize(const CString& strPath) {
    struct stat st {};
    if (::stat(static_cast<LPCTSTR>(strPath), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return static_cast<long long>(st.st_size);
}

bool Exists(const CString& strPath) {
    return FileSize(strPath) >= 0;
}

void RemoveIfPresent(const CString& strPath) {
    if (!strPath.IsEmpty() && Exists(strPath))
        ::DeleteFile(strPath);
}

// Every task that has not yet been destroyed, and the ended ones waiting to be.
std::vector<CMultiConfigTask*>& LiveTasks() {
    static std::vector<CMultiConfigTask*> tasks;
    return tasks;
}

// A task ends inside a completion of one of its own sessions, which must not be destroyed there;
// a zero-delay thread timer destroys ended tasks once the pump tick is over.
std::vector<CMultiConfigTask*> g_endedTasks;
UINT_PTR g_nReleaseTimer = 0;

void CALLBACK OnReleaseTimer(HWND, UINT, UINT_PTR, DWORD) {
    KillTimer(nullptr, g_nReleaseTimer);
    g_nReleaseTimer = 0;
    std::vector<CMultiConfigTask*> tasks;
    tasks.swap(g_endedTasks);
    for (CMultiConfigTask* pTask : tasks)
        delete pTask;
}

void ReleaseLater(CMultiConfigTask* pTask) {
    if (std::find(g_endedTasks.begin(), g_endedTasks.end(), pTask) != g_endedTasks.end())
        return;
    g_endedTasks.push_back(pTask);
    if (g_nReleaseTimer == 0)
        g_nReleaseTimer = SetTimer(nullptr, 0, 0, &OnReleaseTimer);
}

void ForgetEnded(CMultiConfigTask* pTask) {
    g_endedTasks.erase(std::remove(g_endedTasks.begin(), g_endedTasks.end(), pTask),
                       g_endedTasks.end());
    // The timer's procedure lives in this module: no timer may outlive the last task.
    if (g_endedTasks.empty() && g_nReleaseTimer != 0) {
        KillTimer(nullptr, g_nReleaseTimer);
        g_nReleaseTimer = 0;
    }
}

// The tasks' timers by id (upload wait and fetch grace).
std::vector<std::pair<UINT_PTR, CMultiConfigTask*>>& TaskTimers() {
    static std::vector<std::pair<UINT_PTR, CMultiConfigTask*>> timers;
    return timers;
}

} // namespace

bool IsDottedIpv4Address(const CString& strText) {
    const std::string text(static_cast<LPCTSTR>(strText));
    int nFields = 0;
    size_t pos = 0;
    for (;;) {
        size_t nDigits = 0;
        int nValue = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (++nDigits > 3)
                return false;
            nValue = nValue * 10 + (text[pos] - '0');
            ++pos;
        }
        if (nDigits == 0 || nValue > 255)
            return false;
        if (++nFields == 4)
            return pos == text.size();
        if (pos >= text.size() || text[pos] != '.')
            return false;
        ++pos;
    }
}

// ---- construction -------------------------------------------------------------------------------

CMultiConfigTask::CMultiConfigTask(const CString& strDeviceIp, const CString& strTemplatePath)
    : m_strDeviceIp(strDeviceIp), m_strTemplatePath(strTemplatePath),
      m_pSettingsSession(std::make_unique<CSnmpSession>()),
      m_pCommandSession(std::make_unique<CSnmpSession>()),
      m_pSaveSession(std::make_unique<CSnmpSession>()),
      m_pQuerySession(std::make_unique<CSnmpSession>()) {
    m_engine.m_strDeviceIp = static_cast<LPCTSTR>(strDeviceIp);
    if (!CreateFileLock("MultiTask"))
        ThrowVRException(kLockError, -1);
    LiveTasks().push_back(this);
}

CMultiConfigTask::~CMultiConfigTask() {
    // Replies still outstanding run their completions while the sessions close; they must find
    // the task whole and do nothing.
    m_bClosing = true;
    ForgetEnded(this);
    StopTimer();
    StopFetchWatch();
    for (CSnmpSession* pSession : {m_pSettingsSession.get(), m_pCommandSession.get(),
                                   m_pSaveSession.get(), m_pQuerySession.get()})
        pSession->Close();
    // A task torn down before its end (the module unloading) still leaves no work file behind.
    DeleteWorkFiles();
    m_strPassword.Empty();
    if (m_lock.hMutex != nullptr)
        CloseHandle(m_lock.hMutex);
    auto& tasks = LiveTasks();
    tasks.erase(std::remove(tasks.begin(), tasks.end(), this), tasks.end());
}

bool CMultiConfigTask::CreateFileLock(const CString& strName) {
    CopyToField(m_lock.szName, strName);
    CopyToField(m_lock.szKind, "file_out");
    CopyToField(m_lock.szThird, "LOG_FILE");
    CString strMutex;
    strMutex.Format("%s_%s", m_lock.szKind, m_lock.szName);
    m_lock.hMutex = CreateMutex(nullptr, FALSE, strMutex);
    return m_lock.hMutex != nullptr;
}

void CMultiConfigTask::SetJob(std::unique_ptr<PlugJobInfo> pJob) {
    m_pJob = std::move(pJob);
    m_pfnCallback = m_pJob ? m_pJob->pfnCallback : nullptr;
}

CString CMultiConfigTask::GetFolderPart(const CString& strPath) {
    const int nCut = std::max(strPath.ReverseFind('\\'), strPath.ReverseFind('/'));
    return nCut < 0 ? CString() : strPath.Left(nCut);
}

CString CMultiConfigTask::GetFilePart(const CString& strPath) {
    const int nCut = std::max(strPath.ReverseFind('\\'), strPath.ReverseFind('/'));
    return nCut < 0 ? strPath : strPath.Mid(nCut + 1);
}

BOOL CMultiConfigTask::BuildWorkPaths() {
    MultiConfigWorkPaths paths;
    if (!BuildMultiConfigWorkPaths(static_cast<LPCTSTR>(m_strTemplatePath),
                                   static_cast<LPCTSTR>(m_strDeviceIp), paths))
        return FALSE;
    m_strTemplatePath = paths.templatePath.c_str();
    m_strWorkFolder = paths.folder.c_str();
    m_strDownloadFile = paths.downloadFile.c_str();
    m_strXmlFile = paths.xmlFile.c_str();
    m_strUploadFile = paths.uploadFile.c_str();
    m_pfnCallback = m_pJob ? m_pJob->pfnCallback : nullptr;
    for (CSnmpSession* pSession : {m_pSettingsSession.get(), m_pCommandSession.get(),
                                   m_pSaveSession.get(), m_pQuerySession.get()})
        theApp.PointSession(*pSession, m_strDeviceIp);
    return TRUE;
}

CMultiConfigTask* CMultiConfigTask::Live(void* pUser) {
    auto* pTask = static_cast<CMultiConfigTask*>(pUser);
    if (pTask == nullptr || pTask->m_bEnded || pTask->m_bClosing)
        return nullptr;
    return pTask;
}

// ---- reporting ----------------------------------------------------------------------------------

void CMultiConfigTask::HostLog(const CString& strSuffix) const {
    SendHostMessage(WM_COPYDATA, "Device(" + m_strDeviceIp + strSuffix);
}

CString CMultiConfigTask::JobTexts() const {
    CString strTexts;
    if (!m_pJob)
        return "|||||";
    for (const char* pszText : {m_pJob->szDeviceIp, m_pJob->szIpField2, m_pJob->szIpField3,
                                m_pJob->szArgField1, m_pJob->szTemplatePath}) {
        strTexts += "|";
        strTexts += pszText;
    }
    return strTexts;
}

void CMultiConfigTask::Succeed(const CString& strLine) {
    Finish(0, "OK, " + strLine, "OVER" + JobTexts());
}

void CMultiConfigTask::FailWithReason(const CString& strReason) {
    Finish(1, "ERROR, Because of the " + strReason, "FAIL" + JobTexts() + "|" + strReason);
}

void CMultiConfigTask::FailBare(const CString& strMessage) {
    Finish(1, strMessage, "FAIL" + JobTexts());
}

void CMultiConfigTask::Finish(int nFailed, const CString& strMessage, const CString& strLine) {
    if (m_bEnded)
        return;
    m_bEnded = true;
    StopTimer();
    // The files go before the host hears of the end, so a host that starts the next run from its
    // callback finds a clean work folder. The one exception is the new configuration once the
    // device has been told to fetch it: the device acknowledges before it transfers, and nothing
    // tells the module when the transfer is over, so that file stays for a grace period.
    RemoveIfPresent(m_strDownloadFile);
    RemoveIfPresent(m_strXmlFile);
    // The names go too: the next run for the device uses the same ones, and this task's later
    // destruction must not take that run's files.
    m_strDownloadFile.Empty();
    m_strXmlFile.Empty();
    bool bGrace = false;
    if (m_bFetchRequested && !m_bFetched && Exists(m_strUploadFile)) {
        const long nGrace =
            platform::GetSettingInt("Module", "MultiConfigFetchGraceMs", kDefaultFetchGraceMs);
        bGrace = nGrace > 0 && StartTimer(static_cast<UINT>(nGrace));
    }
    if (!bGrace) {
        StopFetchWatch();
        RemoveIfPresent(m_strUploadFile);
        m_strUploadFile.Empty();
    }
    m_strPassword.Empty();
    PlugStatus status(nFailed);
    status.Message(strMessage);
    if (m_pJob)
        status.Device(m_pJob->szDeviceIp);
    std::unique_ptr<PlugJobInfo> pJob = std::move(m_pJob);
    m_bInCallback = true;
    if (m_pfnCallback)
        m_pfnCallback(status.Get(), strLine, pJob ? pJob->pUser : nullptr);
    m_bInCallback = false;
    if (!bGrace || m_bReleaseDue)
        ReleaseWhenIdle();
}

// Released only outside the host's callback: a host that pumps messages inside it must not see
// the task (and the session whose completion is running) destroyed under it.
void CMultiConfigTask::ReleaseWhenIdle() {
    if (m_bInCallback) {
        m_bReleaseDue = true;
        return;
    }
    ReleaseLater(this);
}

void CMultiConfigTask::DeleteWorkFiles() {
    RemoveIfPresent(m_strDownloadFile);
    RemoveIfPresent(m_strXmlFile);
    RemoveIfPresent(m_strUploadFile);
}

// ---- FTP server ---------------------------------------------------------------------------------

bool CMultiConfigTask::ChooseFtpServer(CString& strReason) {
    if (CFTPServer* pServer = theApp.m_pFtpServer) {
        pServer->GetCurrentUser(m_strUserName, m_strPassword);
        pServer->UpdateHomeDir(m_strUserName, m_strHomeFolder);
        m_strServerIp = pServer->GetIpAddress();
    } else if (theApp.m_bRemoteFtp) {
        m_strUserName = theApp.m_ftpSettings.strUser;
        m_strPassword = theApp.m_ftpSettings.strPassword;
        m_strServerIp = theApp.m_ftpSettings.strRemoteIp;
    } else {
        strReason = FormatReason(kReasonNoServer, m_strDeviceIp);
        return false;
    }
    if (m_strServerIp.IsEmpty() || m_strServerIp == "0.0.0.0") {
        if (m_nMode == kModeDownload)
            GetLocalServerIp(m_strServerIp, m_strDeviceIp, "255.255.255.0");
        else
            GetLocalServerIpFor(m_strServerIp, m_strDeviceIp);
        if (!IsValidIpText(m_strServerIp) || !IsSameSubnet24(m_strServerIp, m_strDeviceIp)) {
            strReason = FormatReason(kReasonNoServerIp, m_strDeviceIp);
            return false;
        }
    }
    return true;
}

void CMultiConfigTask::SendFtpSettings() {
    CSnmpVarList list(kFtpSettingsItems, SVT_SV, 0);
    list.GetItem(0)->strValue = m_strServerIp;
    list.GetItem(1)->strValue = m_strUserName;
    list.GetItem(2)->strValue = m_strPassword;
    list.GetItem(3)->strValue = m_strRemoteFile;
    m_pSettingsSession->m_varList = list;
    m_pSettingsSession->m_nTimeout = 1000;
    m_pSettingsSession->SetAsync(&CMultiConfigTask::OnFtpSettingsSet, false, CString(), nullptr,
                                 this);
}

// ---- the steps ----------------------------------------------------------------------------------

bool CMultiConfigTask::PrepareWorkFolder(CString& strReason) {
    // The FTP server (the host's, running as the host's user) writes the device's upload here and
    // reads the new configuration from here: the folder is this user's alone, and one that is a
    // link or another user's is never used, whatever it holds. Made when missing, so the transfer
    // does not fail later with a less telling line.
    if (platform::MakePrivateFolder(m_strWorkFolder))
        return true;
    const int nError = errno;
    // Nothing in that folder is the task's: the names go, so that no end of the task removes a
    // file there.
    m_strDownloadFile.Empty();
    m_strXmlFile.Empty();
    m_strUploadFile.Empty();
    const char* pszFormat = nError == EPERM     ? kReasonFolderForeign
                            : nError == ENOTDIR ? kReasonFolderLink
                                                : kReasonFolderUnusable;
    strReason.Format(pszFormat, static_cast<LPCTSTR>(m_strDeviceIp),
                     static_cast<LPCTSTR>(GetFolderPart(m_strWorkFolder)));
    return false;
}

int CMultiConfigTask::Start() {
    if (!BuildWorkPaths()) {
        FailWithReason(FormatReason(IsDottedIpv4Address(m_strDeviceIp) ? kReasonNoCurrentFolder
                                                                       : kReasonBadAddress,
                                    m_strDeviceIp));
        return 0;
    }
    m_nMode = kModeDownload;
    CString strReason;
    if (!PrepareWorkFolder(strReason)) {
        FailWithReason(strReason);
        return 0;
    }
    RemoveIfPresent(m_strDownloadFile);
    m_strHomeFolder = GetFolderPart(m_strDownloadFile);
    if (!ChooseFtpServer(strReason)) {
        FailWithReason(strReason);
        return 0;
    }
    m_strRemoteFile = GetFilePart(m_strDownloadFile);
    try {
        SendFtpSettings();
    } catch (CVRException* e) {
        const CString strText = e->GetMessageText();
        e->Delete();
        Finish(1, strText, "FAIL" + JobTexts() + "|" + strText);
        return 0;
    }
    return 1;
}

int CMultiConfigTask::StartUpload() {
    m_nMode = kModeUpload;
    if (!Exists(m_strUploadFile)) {
        FailWithReason("Device(" + m_strDeviceIp + CString(kLogCreateFail));
        return 0;
    }
    m_strHomeFolder = GetFolderPart(m_strUploadFile);
    CString strReason;
    if (!ChooseFtpServer(strReason)) {
        FailWithReason(strReason);
        return 0;
    }
    m_strRemoteFile = "u" + m_strDeviceIp + "_.dcf";
    try {
        SendFtpSettings();
    } catch (CVRException* e) {
        const CString strText = e->GetMessageText();
        e->Delete();
        FailWithReason(strText);
        return 0;
    }
    return 1;
}

void CMultiConfigTask::OnFtpSettingsSet(const SnmpResult* pResult, CSnmpVarList*, void* pUser) {
    CMultiConfigTask* pTask = Live(pUser);
    if (pTask == nullptr)
        return;
    if (pResult->nCode != 0) {
        pTask->FailWithReason(pResult->strMessage);
        return;
    }
    try {
        if (pTask->m_nMode == kModeDownload) {
            // An empty set: the save item is excluded, so the request carries no variable.
            CSnmpVarList list(plugtab::kFtpUpgradeCommandItems, SVT_SV, 0);
            list.GetItem(0)->strValue = pTask->m_strSaveValue;
            list.GetItem(0)->nAccess = SNMP_ACCESS_INVALID;
            pTask->m_pSaveSession->m_varList = list;
            pTask->m_pSaveSession->m_nTimeout = 1000;
            pTask->m_pSaveSession->SetAsync(&CMultiConfigTask::OnPutDone, false, CString(), nullptr,
                                            pTask);
            return;
        }
        pTask->m_strCommandValue = "Get";
        CSnmpVarList list(kFtpCommandItems, SVT_SV, 0);
        list.GetItem(0)->strValue = pTask->m_strCommandValue;
        pTask->m_pCommandSession->m_varList = list;
        pTask->m_pCommandSession->m_nTimeout = 2000;
        pTask->m_pCommandSession->SetAsync(&CMultiConfigTask::OnServerConnected, false, CString(),
                                           nullptr, pTask);
    } catch (CVRException* e) {
        const CString strText = e->GetMessageText();
        e->Delete();
        pTask->FailWithReason(strText);
    }
}

void CMultiConfigTask::OnPutDone(const SnmpResult* pResult, CSnmpVarList*, void* pUser) {
    CMultiConfigTask* pTask = Live(pUser);
    if (pTask == nullptr)
        return;
    if (pTask->m_nMode == kModeUpload) {
        if (pResult->nCode != 0) {
            pTask->HostLog(kLogUpgradeFail);
            AfxMessageBox("Upgrade file fail!Please try again!", MB_OK);
            pTask->FailBare();
            return;
        }
        pTask->HostLog(kLogUpgradeSuccess);
        pTask->Succeed("Device(" + pTask->m_strDeviceIp + CString(kLogUpgradeSuccess));
        return;
    }
    if (pResult->nCode != 0) {
        pTask->HostLog(kLogSaveFail);
        AfxMessageBox("Save Configuration file fail!Please try again!", MB_OK);
        pTask->FailBare();
        return;
    }
    pTask->m_strCommandValue = "Put";
    CSnmpVarList list(kFtpCommandItems, SVT_SV, 0);
    list.GetItem(0)->strValue = pTask->m_strCommandValue;
    pTask->m_pCommandSession->m_varList = list;
    pTask->m_pCommandSession->m_nTimeout = 2000;
    try {
        pTask->m_pCommandSession->SetAsync(&CMultiConfigTask::OnServerConnected, false, CString(),
                                           nullptr, pTask);
    } catch (CVRException* e) {
        const CString strText = e->GetMessageText();
        e->Delete();
        SendHostMessage(WM_COPYDATA, strText);
        pTask->FailBare(strText);
        return;
    }
    pTask->HostLog(kLogPutFile);
}

void CMultiConfigTask::OnServerConnected(const SnmpResult* pResult, CSnmpVarList*, void* pUser) {
    CMultiConfigTask* pTask = Live(pUser);
    if (pTask == nullptr)
        return;
    if (pResult->nCode != 0) {
        pTask->HostLog(kLogConnectFail);
        pTask->FailWithReason("Device(" + pTask->m_strDeviceIp + CString(kLogConnectFail));
        return;
    }
    try {
        if (pTask->m_nMode == kModeDownload) {
            pTask->m_pQuerySession->m_varList = CSnmpVarList(kChannelListItems, MVT_SV, 0);
            pTask->m_pQuerySession->m_nTimeout = 10000;
            pTask->m_pQuerySession->GetAsync(&CMultiConfigTask::OnDownloadDone, true, pTask);
            return;
        }
        // The device has taken the Get: it fetches the new configuration from now on.
        pTask->m_bFetchRequested = true;
        pTask->m_strSaveValue = "configSave";
        CSnmpVarList list(plugtab::kFtpUpgradeCommandItems, SVT_SV, 0);
        list.GetItem(0)->strValue = pTask->m_strSaveValue;
        pTask->m_pSaveSession->m_varList = list;
        pTask->m_pSaveSession->m_nTimeout = 5000;
        pTask->HostLog(kLogServerConnected);
        pTask->m_pSaveSession->SetAsync(&CMultiConfigTask::OnPutDone, false, CString(), nullptr,
                                        pTask);
    } catch (CVRException* e) {
        const CString strText = e->GetMessageText();
        e->Delete();
        if (pTask->m_nMode == kModeUpload)
            SendHostMessage(WM_COPYDATA, strText);
        pTask->FailWithReason(strText);
    }
}

void CMultiConfigTask::OnDownloadDone(const SnmpResult* pResult, CSnmpVarList* pList, void* pUser) {
    CMultiConfigTask* pTask = Live(pUser);
    if (pTask == nullptr)
        return;
    // The reply's result is not looked at: a failed get leaves the lists empty, and the template
    // checks then treat every channel as one the device does not offer.
    for (int i = 0; i < 3; ++i) {
        CString strValue;
        const SnmpVarItem* pItem = pList ? pList->GetItem(i) : nullptr;
        if (pResult->nCode == 0 && pItem != nullptr && pItem->strValue != kSnmpNullText)
            strValue = pItem->strValue;
        HexTextToBinary(strValue);
        pTask->m_channelLists[i] = strValue;
    }
    pTask->m_engineChannelLists.channels24 = static_cast<LPCTSTR>(pTask->m_channelLists[0]);
    pTask->m_engineChannelLists.indoor5 = static_cast<LPCTSTR>(pTask->m_channelLists[1]);
    pTask->m_engineChannelLists.outdoor5 = static_cast<LPCTSTR>(pTask->m_channelLists[2]);
    RemoveIfPresent(pTask->m_strXmlFile);
    RemoveIfPresent(pTask->m_strUploadFile);
    pTask->BeginUploadWait();
}

// ---- waiting for the device's upload -----------------------------------------------------------
//
// The device acknowledges the Put before it transfers the file, and the channel-list reply says
// nothing about the transfer either; converting at that point would read a missing or half-written
// file. The task looks for the file on a thread timer until it exists with a size that has stopped
// changing, or until the wait runs out.

void CMultiConfigTask::BeginUploadWait() {
    const long nWait =
        platform::GetSettingInt("Module", "MultiConfigUploadWaitMs", kDefaultUploadWaitMs);
    m_dwUploadDeadline = GetTickCount() + static_cast<DWORD>(std::max(0L, nWait));
    m_nLastUploadSize = -1;
    PollUpload();
}

void CALLBACK CMultiConfigTask::OnTaskTimer(HWND, UINT, UINT_PTR nId, DWORD) {
    CMultiConfigTask* pTask = nullptr;
    for (const auto& entry : TaskTimers()) {
        if (entry.first == nId)
            pTask = entry.second;
    }
    if (pTask == nullptr) {
        KillTimer(nullptr, nId);
        return;
    }
    if (pTask->m_bEnded)
        pTask->EndFetchGrace();
    else
        pTask->PollUpload();
}

bool CMultiConfigTask::StartTimer(UINT nElapse) {
    if (m_nTimer == 0) {
        m_nTimer = SetTimer(nullptr, 0, nElapse, &CMultiConfigTask::OnTaskTimer);
        if (m_nTimer == 0)
            return false;
        TaskTimers().emplace_back(m_nTimer, this);
    }
    return true;
}

void CMultiConfigTask::StopTimer() {
    if (m_nTimer == 0)
        return;
    KillTimer(nullptr, m_nTimer);
    auto& timers = TaskTimers();
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [this](const auto& entry) { return entry.second == this; }),
                 timers.end());
    m_nTimer = 0;
}

void CMultiConfigTask::PollUpload() {
    if (m_bEnded || m_bClosing)
        return;
    const long long nSize = FileSize(m_strDownloadFile);
    const bool bSettled = nSize > 0 && nSize == m_nLastUploadSize;
    const bool bTimedOut = static_cast<int>(GetTickCount() - m_dwUploadDeadline) >= 0;
    m_nLastUploadSize = nSize;
    // Without a timer the task cannot wait; it goes on with what is there.
    if (!bSettled && !bTimedOut && StartTimer(kUploadPollMs))
        return;
    StopTimer();
    RunConversions();
}

// ---- noticing the device's fetch ------------------------------------------------------------
//
// The new configuration is served to the device from the work folder; once the FTP server has
// read it to the end and closed it, the task need not keep it any longer.

void CMultiConfigTask::StartFetchWatch() {
    StopFetchWatch();
    m_bFetched = false;
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0)
        return;
    if (inotify_add_watch(fd, static_cast<LPCTSTR>(m_strUploadFile), IN_CLOSE_NOWRITE) < 0) {
        ::close(fd);
        return;
    }
    m_nFetchWatch = fd;
    platform::WatchSocket(fd, [this](int nFd) { OnFetchEvent(nFd); });
}

void CMultiConfigTask::StopFetchWatch() {
    if (m_nFetchWatch < 0)
        return;
    platform::UnwatchSocket(m_nFetchWatch);
    ::close(m_nFetchWatch);
    m_nFetchWatch = -1;
}

void CMultiConfigTask::OnFetchEvent(int nFd) {
    alignas(inotify_event) char buffer[4096];
    bool bClosed = false;
    for (;;) {
        const ssize_t n = ::read(nFd, buffer, sizeof(buffer));
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto* pEvent = reinterpret_cast<const inotify_event*>(buffer + at);
            bClosed |= (pEvent->mask & IN_CLOSE_NOWRITE) != 0;
            at += static_cast<ssize_t>(sizeof(inotify_event) + pEvent->len);
        }
    }
    // Nothing but the FTP server reads the file once it is written (the task itself only looks
    // at its size), so a completed read is the device's fetch, which may even come before the
    // device's acknowledgement of the Get has been handled.
    if (!bClosed || m_bClosing)
        return;
    m_bFetched = true;
    if (m_bEnded && m_nTimer != 0)
        EndFetchGrace();
}

void CMultiConfigTask::HandOverFiles() {
    if (!m_bEnded || m_nTimer == 0)
        return;
    StopTimer();
    StopFetchWatch();
    m_strUploadFile.Empty();
    ReleaseWhenIdle();
}

void CMultiConfigTask::EndFetchGrace() {
    StopTimer();
    StopFetchWatch();
    RemoveIfPresent(m_strUploadFile);
    m_strUploadFile.Empty();
    ReleaseWhenIdle();
}

void CMultiConfigTask::RunConversions() {
    struct Stage {
        const char* pszFail;
        const char* pszSuccess;
    };
    const CString strPrefix = "Device(" + m_strDeviceIp;
    auto step = [&](bool bOk, const Stage& stage) {
        const CString strLine = strPrefix + (bOk ? stage.pszSuccess : stage.pszFail);
        SendHostMessage(WM_COPYDATA, strLine);
        if (!bOk)
            FailWithReason(strLine);
        return bOk;
    };
    if (!step(Exists(m_strDownloadFile), {kLogDownloadFail, kLogDownloadSuccess}))
        return;
    const bool bUnpacked = DcfToXml() != FALSE;
    // The device's own file is not needed once unpacked; it holds every secret of the device.
    RemoveIfPresent(m_strDownloadFile);
    // Why the file could not be used goes before the stage's own line.
    if (!bUnpacked)
        HostLog(CString("), The configuration file cannot be used: ") +
                m_engine.FileError().c_str() + ".");
    if (!step(bUnpacked, {kLogToXmlFail, kLogToXmlSuccess}))
        return;
    if (!step(Exists(m_strXmlFile) && UpdateXmlByTemplate(), {kLogUpdateFail, kLogUpdateSuccess}))
        return;
    const bool bPacked = XmlToDcf() != FALSE;
    RemoveIfPresent(m_strXmlFile);
    if (!step(bPacked, {kLogToDcfFail, kLogToDcfSuccess}))
        return;
    if (!step(Exists(m_strUploadFile), {kLogCreateFail, kLogCreateSuccess}))
        return;
    StartFetchWatch();
    StartUpload();
}

BOOL CMultiConfigTask::DcfToXml() {
    return m_engine.DcfToXml(m_strDownloadFile, m_strXmlFile) != 0;
}

BOOL CMultiConfigTask::UpdateXmlByTemplate() {
    return m_engine.UpdateXmlByTemplate(m_strXmlFile, m_strTemplatePath, m_engineChannelLists) != 0;
}

BOOL CMultiConfigTask::XmlToDcf() {
    return m_engine.XmlToDcf(m_strXmlFile, m_strUploadFile) != 0;
}

// ---- command 9 ----------------------------------------------------------------------------------

namespace {

// Reports a task that could not be started: the same records a started task's failure gives.
void ReportRefusedStart(const PlugJobInfo& job, const CString& strReason) {
    CString strLine = "FAIL";
    for (const char* pszText :
         {job.szDeviceIp, job.szIpField2, job.szIpField3, job.szArgField1, job.szTemplatePath}) {
        strLine += "|";
        strLine += pszText;
    }
    strLine += "|" + strReason;
    PlugStatus status(1);
    status.Message("ERROR, Because of the " + strReason).Device(job.szDeviceIp);
    if (job.pfnCallback)
        job.pfnCallback(status.Get(), strLine, job.pUser);
}

} // namespace

void StartMultiConfigCommand(const char* pszAddress, const char* pszArgument, void* pUser,
                             PlugResultCallback pfnCallback) {
    const CString strAddress(pszAddress);
    const CString strArgument(pszArgument);
    int nPos = 0;
    const CString strDevice = GetNextToken(strAddress, "|", nPos);
    const CString strField2 = GetNextToken(strAddress, "|", nPos);
    const CString strField3 = GetNextToken(strAddress, "|", nPos);
    nPos = 0;
    const CString strArgField = GetNextToken(strArgument, "|", nPos);
    const CString strTemplate = GetNextToken(strArgument, "|", nPos);

    auto pJob = std::make_unique<PlugJobInfo>();
    std::memset(pJob.get(), 0, sizeof(PlugJobInfo));
    pJob->pfnCallback = pfnCallback;
    pJob->pUser = pUser;
    CopyToField(pJob->szDeviceIp, strDevice);
    CopyToField(pJob->szIpField2, strField2);
    CopyToField(pJob->szIpField3, strField3);
    CopyToField(pJob->szArgField1, strArgField);
    CopyToField(pJob->szTemplatePath, strTemplate);

    // Work-file names are made from the address: anything but a dotted IPv4 address could lead
    // them out of the work folder.
    if (!IsDottedIpv4Address(strDevice)) {
        ReportRefusedStart(*pJob, FormatReason(kReasonBadAddress, pJob->szDeviceIp));
        return;
    }
    // Two runs for one device would share its work files. An ended run that still keeps the new
    // configuration for the device hands the file over to the new run, which replaces it.
    for (CMultiConfigTask* pOther : std::vector<CMultiConfigTask*>(LiveTasks())) {
        if (pOther->GetDeviceIp() != strDevice)
            continue;
        if (!pOther->HasEnded()) {
            ReportRefusedStart(*pJob, FormatReason(kReasonBusy, strDevice));
            return;
        }
        pOther->HandOverFiles();
    }
    CMultiConfigTask* pTask = nullptr;
    try {
        pTask = new CMultiConfigTask(strDevice, strTemplate);
    } catch (CVRException* e) {
        const CString strText = e->GetMessageText();
        e->Delete();
        ReportRefusedStart(*pJob, strText);
        return;
    }
    pTask->SetJob(std::move(pJob));
    pTask->Start();
}
