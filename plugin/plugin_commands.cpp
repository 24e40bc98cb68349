// PlugCmdAPI: the host's device commands.
//
// Every command but the multi-device configuration sends one asynchronous request on the shared
// command session and returns 0 at once; the completion builds the result records and calls the
// host's callback. Each request carries its own context (callback, user data, device address),
// so two overlapping calls of one command each reach their own callback. The survey walk runs on
// a session of its own, which is released after the walk, outside the completion that ends it.

#include <cstring>
#include <memory>
#include <vector>

#include "common/exception.h"
#include "common/local_address.h"
#include "common/option_list.h"
#include "platform/ftp_server.h"
#include "platform/msg_loop.h"
#include "plugin/plugin_app.h"
#include "plugin/plugin_exports.h"
#include "plugin/plugin_maps.h"
#include "plugin/plugin_requests.h"
#include "plugin/plugin_status.h"
#include "snmp/snmp_session.h"
#include "snmp/snmp_var_list.h"

// The multi-device configuration task starts here when the module carries it.
extern void StartMultiConfigCommand(const char* pszAddress, const char* pszArgument, void* pUser,
                                    PlugResultCallback pfnCallback) __attribute__((weak));

namespace {

const OptionRow kRefreshRows[] = {{0, "nothing"}, {1, "refresh"}, {0, nullptr}};
const OptionRow kSurveyTypeRows[] = {
    {1, "new"}, {2, "valid"}, {3, "neighborhood"}, {4, "rogue"}, {0, nullptr}};
const OptionRow kSurveyModeRows[] = {{2, "N"}, {1, "G"}, {4, "B"}, {0, nullptr}};

COptionList g_surveyRefreshMap(kRefreshRows);
COptionList g_surveyTypeMap(kSurveyTypeRows);
COptionList g_surveyModeMap(kSurveyModeRows);

const SnmpVarItem kSurveyRefreshItems[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.4.4.1", "dot11RogueApSurveyRefresh", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &g_surveyRefreshMap},
    {},
};

const SnmpVarItem kSurveyTableItems[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.4.4.4.1.11", "Type", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY,
     &g_surveyTypeMap},
    {"1.3.6.1.4.1.171.10.37.44.3.4.4.4.1.3", "CH", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.4.4.4.1.5", "BSSID", SNMP_SYNTAX_MACADDRESS, SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.4.4.4.1.8", "Mode", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY,
     &g_surveyModeMap},
    {"1.3.6.1.4.1.171.10.37.44.3.4.4.4.1.9", "SSID", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READONLY},
    {},
};

const SnmpVarItem kMacQueryItems[] = {
    {plugoid::kLanIfMacAddress, "MAC Address", SNMP_SYNTAX_MACADDRESS, SNMP_ACCESS_READONLY},
    {plugoid::kLanIfIpAddress, "IP Address", SNMP_SYNTAX_IPADDRESS, SNMP_ACCESS_READONLY},
    {plugoid::kLanIfMacAddress, "MAC Address", SNMP_SYNTAX_MACADDRESS, SNMP_ACCESS_INVALID},
    {},
};

const SnmpVarItem kMacQueryResultItems[] = {
    {"1.3.6.1.2.1.1.1.0", "System Description", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READONLY},
    {"1.3.6.1.2.1.1.2.0", "System Object ID", SNMP_SYNTAX_OBJECTID, SNMP_ACCESS_READONLY},
    {"1.3.6.1.2.1.1.3.0", "System Uptime", SNMP_SYNTAX_TIMETICKS, SNMP_ACCESS_READONLY},
    {"1.3.6.1.2.1.1.4.0", "System Contact", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READONLY},
    {"1.3.6.1.2.1.1.5.0", "System Name", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READONLY},
    {"1.3.6.1.2.1.1.6.0", "System Location", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READONLY},
    {"1.3.6.1.2.1.2.2.1.6.1", "ifPhysAddress", SNMP_SYNTAX_MACADDRESS, SNMP_ACCESS_READONLY},
    {"1.3.6.1.2.1.2.2.1.6.2", "ifPhysAddress", SNMP_SYNTAX_MACADDRESS, SNMP_ACCESS_READONLY},
    {},
};

// The FTP transfer objects in the order command 3 sends them.
const SnmpVarItem kFtpBackupItems[] = {
    {plugoid::kFtpServerIpAddress, "ftpServerIPAddress", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {plugoid::kFtpUserName, "ftpUserName", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READWRITE},
    {plugoid::kFtpPassword, "ftpPassword", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READWRITE},
    {plugoid::kFtpRemoteFileName, "ftpRemoteFileName", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {plugoid::kFtpUpgradeSettingCommand, "ftpUpgradeSettingCommand", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &plugmap::FtpUpgradeSettingCommand},
    {plugoid::kFtpCommand, "ftpCommand", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE,
     &plugmap::FtpCommand},
    {},
};

const SnmpVarItem kFirmwareVersionItems[] = {
    {plugoid::kFirmwareVersion, "deviceInformationFirmwareVersion", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READONLY},
    {},
};

const SnmpVarItem kRestartItems[] = {
    {plugoid::kDeviceRestart, "deviceRestart", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE,
     &plugmap::DeviceRestart},
    {plugoid::kDeviceFactoryDefault, "deviceFactoryDefault", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_INVALID, &plugmap::DeviceFactoryDefault},
    {},
};

// The context of one command request.
struct CommandRequest : PlugRequest {
    void* pfnCallback = nullptr;
    void* pUser = nullptr;
    CString strDevice;
    // Command 2: the argument that returns to the host in the result list.
    std::unique_ptr<PlugJobInfo> pJob;
    // Command 0: the walk's own session and the rows gathered so far.
    std::unique_ptr<CSnmpSession> pWalkSession;
    std::vector<std::vector<CString>> surveyRows;

    // At unload: the walk's reply, if one is outstanding, completes while the request is whole.
    void CloseSessions() override {
        if (pWalkSession)
            pWalkSession->Close();
    }
};

// ---- command 0: rogue-AP survey ---------------------------------------------------------------

void CallSurvey(CommandRequest& request, int nFailed, const CString& strMessage,
                const CString& strDevice, bool bWithRows) {
    auto pfn = reinterpret_cast<PlugSurveyCallback>(request.pfnCallback);
    PlugStatus status(nFailed);
    status.Message(strMessage).Device(strDevice).Model();
    PlugTextPool pool;
    std::vector<PlugRogueApInfo> infos;
    std::vector<PlugRogueApInfo*> pointers;
    if (bWithRows) {
        infos.resize(request.surveyRows.size());
        for (size_t i = 0; i < request.surveyRows.size(); ++i) {
            const auto& row = request.surveyRows[i];
            PlugRogueApInfo& info = infos[i];
            info.pszType = pool.Add(row[0]);
            info.pszChannel = pool.Add(row[1]);
            info.pszBssid = pool.Add(row[2]);
            info.pszNotSupported = pool.Add("Not Suport");
            info.pszMode = pool.Add(row[3]);
            info.pszSsid = pool.Add(row[4]);
            info.pszNotSupportedValue = pool.Add("(Not Suport) 0");
            pointers.push_back(&info);
        }
    }
    if (pfn)
        pfn(nullptr, status.Get(), static_cast<int>(pointers.size()),
            pointers.empty() ? nullptr : pointers.data(), request.pUser);
}

// Ends a survey that failed: the host learns the failure without rows, and the walk's session
// (if the walk got that far) is released.
void FailSurvey(CommandRequest& request, const CString& strMessage, const CString& strDevice) {
    request.surveyRows.clear();
    CallSurvey(request, 1, strMessage, strDevice, false);
    RetireSession(std::move(request.pWalkSession));
}

void OnRogueApSurveyRow(const SnmpResult* pResult, CSnmpVarList* pList, void* pUserData);

// Sends the walk's next request on the walk's own session; a request that cannot start ends the
// survey with its failure.
void ContinueSurvey(std::unique_ptr<CommandRequest> request, const CString& strDevice,
                    const CSnmpVarList& list, bool bFirst) {
    try {
        if (!request->pWalkSession)
            request->pWalkSession = std::make_unique<CSnmpSession>();
        CSnmpSession& session = *request->pWalkSession;
        theApp.PointSession(session, strDevice);
        session.m_nTimeout = 2000;
        session.m_varList = list;
        session.GetAsync(&OnRogueApSurveyRow, bFirst, request.get());
        request.release();
    } catch (CVRException* e) {
        CString strText = e->GetMessageText();
        e->Delete();
        FailSurvey(*request, strText, strDevice);
    }
}

void OnRogueApSurveyStarted(const SnmpResult* pResult, CSnmpVarList*, void* pUserData) {
    std::unique_ptr<CommandRequest> request(static_cast<CommandRequest*>(pUserData));
    const CString strDevice = ReplyingAddress(pResult->strPeerAddress, request->strDevice);
    if (pResult->nCode != 0) {
        FailSurvey(*request, pResult->strMessage, strDevice);
        return;
    }
    ContinueSurvey(std::move(request), strDevice, CSnmpVarList(kSurveyTableItems, MVT_UMV, 0),
                   true);
}

void OnRogueApSurveyRow(const SnmpResult* pResult, CSnmpVarList* pList, void* pUserData) {
    std::unique_ptr<CommandRequest> request(static_cast<CommandRequest*>(pUserData));
    const CString strDevice = ReplyingAddress(pResult->strPeerAddress, request->strDevice);
    if (pResult->nCode != 0) {
        FailSurvey(*request, pResult->strMessage, strDevice);
        return;
    }
    if (pResult->bEnd) {
        CallSurvey(*request, 0, pResult->strMessage, strDevice, true);
        RetireSession(std::move(request->pWalkSession));
        return;
    }
    request->surveyRows.push_back({ItemText(pList, 0), ItemText(pList, 1), ItemText(pList, 2),
                                   ItemText(pList, 3), ItemText(pList, 4)});
    ContinueSurvey(std::move(request), strDevice, *pList, false);
}

// ---- command 2: MAC-address query -------------------------------------------------------------

void OnDeviceQueryDone(const SnmpResult* pResult, CSnmpVarList* pList, void* pUserData) {
    std::unique_ptr<CommandRequest> request(static_cast<CommandRequest*>(pUserData));
    CSnmpVarList result(kMacQueryResultItems, MVT_SV, 0);
    result.GetItem(7)->strValue = request->pJob->szQueryText;
    result.GetItem(6)->strValue = ItemText(pList, 0);
    SnmpResult reply = *pResult;
    auto pfn = reinterpret_cast<PlugDeviceQueryCallback>(request->pfnCallback);
    if (pfn)
        pfn(&reply, &result, request->pJob->pUser);
}

// ---- commands 3, 5, 6, 7, 8 -------------------------------------------------------------------

void OnConfigBackupDone(const SnmpResult* pResult, CSnmpVarList*, void* pUserData) {
    std::unique_ptr<CommandRequest> request(static_cast<CommandRequest*>(pUserData));
    const CString strDevice = ReplyingAddress(pResult->strPeerAddress, request->strDevice);
    const bool bOk = pResult->nCode == 0;
    PlugStatus status(bOk ? 0 : 1);
    status.Message(bOk ? CString("OK!") : pResult->strMessage).Device(strDevice);
    auto pfn = reinterpret_cast<PlugSurveyCallback>(request->pfnCallback);
    if (pfn)
        pfn(nullptr, status.Get(), 0, nullptr, request->pUser);
}

// What a command's status carries besides its failure flag and the replying device.
enum StatusExtras : unsigned { kDeviceOnly = 0, kErrorText = 1, kModel = 2 };

// Hands a finished command to the host's result callback: status 1 when the request failed,
// else 0, the replying device, and strText.
void CallResult(const CommandRequest& request, const SnmpResult& result, const CString& strText,
                unsigned nExtras) {
    const CString strDevice = ReplyingAddress(result.strPeerAddress, request.strDevice);
    PlugStatus status(result.nCode == 0 ? 0 : 1);
    if ((nExtras & kErrorText) && result.nCode != 0)
        status.Message(result.strMessage);
    status.Device(strDevice);
    if (nExtras & kModel)
        status.Model();
    auto pfn = reinterpret_cast<PlugResultCallback>(request.pfnCallback);
    if (pfn)
        pfn(status.Get(), strText, request.pUser);
}

void OnDeviceSummaryDone(const SnmpResult* pResult, CSnmpVarList* pList, void* pUserData) {
    std::unique_ptr<CommandRequest> request(static_cast<CommandRequest*>(pUserData));
    CallResult(*request, *pResult, ItemText(pList, 0), kErrorText);
}

void OnConfigRestoreDone(const SnmpResult* pResult, CSnmpVarList*, void* pUserData) {
    std::unique_ptr<CommandRequest> request(static_cast<CommandRequest*>(pUserData));
    CallResult(*request, *pResult, pResult->strMessage, kErrorText);
}

void OnFirmwareUpdateDone(const SnmpResult* pResult, CSnmpVarList*, void* pUserData) {
    std::unique_ptr<CommandRequest> request(static_cast<CommandRequest*>(pUserData));
    CallResult(*request, *pResult, "", kErrorText | kModel);
}

void OnRestartDone(const SnmpResult* pResult, CSnmpVarList*, void* pUserData) {
    std::unique_ptr<CommandRequest> request(static_cast<CommandRequest*>(pUserData));
    CallResult(*request, *pResult, "", kDeviceOnly);
}

// The part of a path before its last separator ('\' or '/'), and the part after it.
void SplitPath(const CString& strPath, CString& strFolder, CString& strFile) {
    const int nSlash = strPath.ReverseFind('\\') > strPath.ReverseFind('/')
                           ? strPath.ReverseFind('\\')
                           : strPath.ReverseFind('/');
    if (nSlash < 0) {
        strFolder.Empty();
        strFile = strPath;
        return;
    }
    strFolder = strPath.Left(nSlash);
    strFile = strPath.Mid(nSlash + 1);
}

void SplitMaskArgument(const CString& strArgument, CString& strMask, CString& strRest) {
    const int nBar = strArgument.Find('|');
    if (nBar < 0) {
        strMask.Empty();
        strRest = strArgument;
        return;
    }
    strMask = strArgument.Left(nBar);
    strRest = strArgument.Mid(nBar + 1);
}

// The server address the device shall use: the FTP server's, or the PC's address facing the
// device when the server names none.
CString ChooseServerAddress(CFTPServer& server, const CString& strDevice, const CString& strMask) {
    CString strAddress = server.GetIpAddress();
    if (strAddress.IsEmpty() || strAddress == "0.0.0.0")
        GetLocalServerIp(strAddress, strDevice, strMask);
    return strAddress;
}

// An address object cannot carry an empty text: a missing server address goes out as 0.0.0.0,
// which the device refuses or ignores as it would an empty one.
CString AddressValue(const CString& strAddress) {
    return strAddress.IsEmpty() ? CString("0.0.0.0") : strAddress;
}

// Makes the folder the user's home folder unless it already is.
void PointHomeDir(CFTPServer& server, const CString& strUser, const CString& strFolder) {
    CString strHome;
    server.GetHomeDir(strUser, strHome);
    if (strHome != strFolder)
        server.UpdateHomeDir(strUser, strFolder);
}

// Sends a set request on the command session, which PlugCmdAPI has pointed at the request's
// device.
void SendSet(const CSnmpVarList& list, int nTimeout, SnmpCompletionCallback pfnDone,
             CommandRequest& request) {
    g_pCmdSession->m_varList = list;
    g_pCmdSession->m_nTimeout = nTimeout;
    g_pCmdSession->SetAsync(pfnDone, false, CString(), nullptr, &request);
}

// A set list whose first object carries pszValue.
CSnmpVarList FirstValueSet(const SnmpVarItem* pItems, const char* pszValue) {
    CSnmpVarList list(pItems, SVT_SV, 0);
    list.GetItem(0)->strValue = pszValue;
    return list;
}

// What a transfer command tells the device: the server to reach, the account, and the file's
// name in the account's home folder. Without an FTP server every field stays empty.
struct FtpTransfer {
    CString strServer, strUser, strPassword, strFile;
};

// Makes the folder of strPath the current user's home folder, so that the device names the file
// alone.
FtpTransfer PrepareFtpTransfer(const CString& strDevice, const CString& strMask,
                               const CString& strPath) {
    FtpTransfer transfer;
    CFTPServer* pServer = theApp.m_pFtpServer;
    if (!pServer)
        return transfer;
    CString strFolder;
    SplitPath(strPath, strFolder, transfer.strFile);
    pServer->GetCurrentUser(transfer.strUser, transfer.strPassword);
    PointHomeDir(*pServer, transfer.strUser, strFolder);
    transfer.strServer = ChooseServerAddress(*pServer, strDevice, strMask);
    return transfer;
}

// Sends a transfer list whose first four objects are the server address, user, password and file
// name; the caller has set the objects after them.
void SendFtpTransfer(CSnmpVarList& list, const FtpTransfer& transfer,
                     SnmpCompletionCallback pfnDone, CommandRequest& request) {
    list.GetItem(0)->strValue = AddressValue(transfer.strServer);
    list.GetItem(1)->strValue = transfer.strUser;
    list.GetItem(2)->strValue = transfer.strPassword;
    list.GetItem(3)->strValue = transfer.strFile;
    // Backup and restore share one time-out rather than whatever an earlier request left on the
    // shared session.
    SendSet(list, 1000, pfnDone, request);
}

// The argument is "[<mask>|]<folder>"; the device puts its file as <folder><device>.dcf.
void StartConfigBackup(CommandRequest& request, const CString& strArgument) {
    CString strMask, strFolder;
    SplitMaskArgument(strArgument, strMask, strFolder);
    const FtpTransfer transfer =
        PrepareFtpTransfer(request.strDevice, strMask, strFolder + request.strDevice + ".dcf");
    CSnmpVarList list(kFtpBackupItems, SVT_SV, 0);
    list.GetItem(4)->strValue = "configSave";
    list.GetItem(5)->strValue = "Put";
    SendFtpTransfer(list, transfer, &OnConfigBackupDone, request);
}

// The argument is "[<mask>|]<path of the file to restore>".
void StartConfigRestore(CommandRequest& request, const CString& strArgument) {
    CString strMask, strPath;
    SplitMaskArgument(strArgument, strMask, strPath);
    const FtpTransfer transfer = PrepareFtpTransfer(request.strDevice, strMask, strPath);
    CSnmpVarList list(plugtab::kFtpTransferItems, SVT_SV, 0);
    list.GetItem(4)->strValue = "Get";
    SendFtpTransfer(list, transfer, &OnConfigRestoreDone, request);
}

} // namespace

PLUG_EXPORT int PlugCmdAPI(int nCommand, const char* pszDevice, const char* pszArgument,
                           void* pUser, void* pfnCallback) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    const CString strArgument(pszArgument);
    try {
        if (nCommand == 9) {
            if (StartMultiConfigCommand != nullptr)
                StartMultiConfigCommand(pszDevice, pszArgument, pUser,
                                        reinterpret_cast<PlugResultCallback>(pfnCallback));
            return 0;
        }
        if (nCommand < 0 || nCommand > 8 || nCommand == 1 || nCommand == 4)
            return 0;

        auto request = std::make_unique<CommandRequest>();
        request->pfnCallback = pfnCallback;
        request->pUser = pUser;
        request->strDevice = pszDevice;
        theApp.PointSession(*g_pCmdSession, request->strDevice);
        CSnmpSession& session = *g_pCmdSession;
        switch (nCommand) {
        case 0:
            SendSet(FirstValueSet(kSurveyRefreshItems, "1"), 2000, &OnRogueApSurveyStarted,
                    *request);
            break;
        case 2: {
            CSnmpVarList list(kMacQueryItems, MVT_SV, 0);
            list.GetItem(2)->strValue = strArgument;
            session.m_varList = list;
            session.m_nTimeout = 1200;
            request->pJob = std::make_unique<PlugJobInfo>();
            std::memset(request->pJob.get(), 0, sizeof(PlugJobInfo));
            request->pJob->pUser = pUser;
            CopyToField(request->pJob->szQueryText, strArgument);
            session.GetAsync(&OnDeviceQueryDone, true, request.get());
            break;
        }
        case 3:
            StartConfigBackup(*request, strArgument);
            break;
        case 5:
            session.m_varList = CSnmpVarList(kFirmwareVersionItems, MVT_SV, 0);
            session.m_nTimeout = 3000;
            session.GetAsync(&OnDeviceSummaryDone, true, request.get());
            break;
        case 6:
            StartConfigRestore(*request, strArgument);
            break;
        case 7:
            SendSet(FirstValueSet(plugtab::kFtpUpgradeCommandItems, "firmwareUpdate"), 20000,
                    &OnFirmwareUpdateDone, *request);
            break;
        case 8:
            SendSet(FirstValueSet(kRestartItems, "1"), 6000, &OnRestartDone, *request);
            break;
        }
        request.release();
    } catch (...) {
        RethrowAsVRException();
    }
    return 0;
}
