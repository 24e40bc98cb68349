#include "plugin/plugin_app.h"

#include <algorithm>
#include <cstring>

#include "common/exception.h"
#include "common/local_address.h"
#include "common/password_crypt.h"
#include "config/config_export.h"
#include "config/template_engine.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "plugin/host_log.h"
#include "plugin/plugin_requests.h"
#include "snmp/snmp_event_pump.h"
#include "snmp/snmp_session.h"

CPlugApp theApp;

const CString g_strModelName("KWR-5170");

CSnmpSession* g_pBasicSession = nullptr;
CSnmpSession* g_pTrafficSession = nullptr;
CSnmpSession* g_pCmdSession = nullptr;
int g_nHostTimeout = 0;
CBatchJobQueue* g_pBatchQueue = nullptr;

const char* const kHostFtpRegistryKey = "SoftWare\\Varnoq\\Tarsella\\AdvanceSystem";

namespace {

// The device parameters of the application object, as the local-address selection reads them.
class AppAddressParams final : public LocalAddressParams {
public:
    CString GetDeviceIp() const override { return theApp.m_strDeviceIp; }
    void SetDeviceIp(const CString& strIp) override { theApp.m_strDeviceIp = strIp; }
    CString GetInfoIp() const override { return theApp.m_strInfoIp; }
    CString GetLanMask() const override { return theApp.m_strLanMask; }
};

AppAddressParams g_addressParams;

void SendTemplateEngineLine(const char* line) {
    SendHostMessage(WM_COPYDATA, CString(line));
}

void DeleteSharedSession(CSnmpSession*& pSession) {
    delete pSession;
    pSession = nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(CPlugApp, CWinApp)
END_MESSAGE_MAP()

CPlugApp::CPlugApp() = default;

CPlugApp::~CPlugApp() = default;

BOOL CPlugApp::InitApplication() {
    return CWinApp::InitApplication();
}

namespace {
// The configuration exports address their sessions like every other export: the stored port,
// communities and the host's time-out.
void AimConfigSessionAtDevice(CSnmpSession& session, const char* device) {
    theApp.PointSession(session, CString(device ? device : ""));
    session.m_nTimeout = HostDerivedTimeout(1);
}
} // namespace

BOOL CPlugApp::InitInstance() {
    char szTemp[256] = {};
    GetTempPath(sizeof(szTemp), szTemp);
    try {
        InitGlobalSnmpSession(CString(szTemp), CString());
    } catch (CVRException* e) {
        AfxMessageBox(e->GetMessageText(), MB_OK);
        e->Delete();
        return FALSE;
    }
    g_pBasicSession = new CSnmpSession;
    g_pTrafficSession = new CSnmpSession;
    g_pCmdSession = new CSnmpSession;

    SetLocalAddressParams(&g_addressParams);
    SetHostLogSender(&SendTemplateEngineLine);
    SetConfigSessionAimer(&AimConfigSessionAtDevice);
    return CWinApp::InitInstance();
}

int CPlugApp::ExitInstance() {
    // A window left open would outlive the code that handles its messages once the library is
    // unmapped; it goes first, with its pages' bindings.
    if (m_pMainWnd && m_pMainWnd->GetSafeHwnd())
        m_pMainWnd->DestroyWindow();
    SetHostLogSender(nullptr);
    SetConfigSessionAimer(nullptr);
    SetLocalAddressParams(nullptr);
    ReleaseRetiredSessions();
    DeleteSharedSession(g_pBasicSession);
    DeleteSharedSession(g_pTrafficSession);
    DeleteSharedSession(g_pCmdSession);
    FreeOutstandingRequests();
    // Completions that ran during the waits above may have retired sessions (a walk that ended);
    // none may outlive the module.
    ReleaseRetiredSessions();
    ExitGlobalSnmpSession();
    return CWinApp::ExitInstance();
}

USHORT CPlugApp::GetSnmpPort() const {
    const USHORT nPort = static_cast<USHORT>(m_nPort & 0xFFFF);
    return nPort != 0 ? nPort : 161;
}

void CPlugApp::PointSession(CSnmpSession& session, const CString& strDevice) const {
    session.m_strAgentAddress = strDevice;
    session.m_nAgentPort = GetSnmpPort();
    session.m_strReadCommunity = m_strReadCommunity;
    session.m_strWriteCommunity = m_strWriteCommunity;
}

bool IsDualBandModel() {
    return g_strModelName.GetLength() >= 8 && g_strModelName.Mid(4, 4) == "5580";
}

int HostDerivedTimeout(int nDivisor) {
    const int nTimeout = nDivisor > 0 ? g_nHostTimeout / nDivisor : g_nHostTimeout;
    if (nTimeout > 0)
        return nTimeout;
    return GetSnmpSessionDefaults().nTimeout;
}

BOOL ReadHostFtpRegistry(FtpSettings& settings, DWORD& dwFtpPort) {
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kHostFtpRegistryKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return FALSE;
    // Every read gets a freshly zeroed buffer and its own size: a DWORD value gets 4 bytes, a
    // text one byte less than the buffer so that it always ends in a NUL, whatever size an
    // earlier read reported.
    BYTE buffer[256];
    auto readValue = [&](const char* name, DWORD nSize) {
        std::memset(buffer, 0, sizeof(buffer));
        DWORD nType = 0;
        RegQueryValueEx(hKey, name, nullptr, &nType, buffer, &nSize);
    };
    auto readDword = [&]() {
        DWORD value = 0;
        std::memcpy(&value, buffer, sizeof(value));
        return value;
    };
    readValue("FtpMethod", sizeof(DWORD));
    settings.dwMethod = readDword();
    readValue("FtpPort", sizeof(DWORD));
    dwFtpPort = readDword();
    readValue("FtpUserName", sizeof(buffer) - 1);
    settings.strUser = reinterpret_cast<const char*>(buffer);
    readValue("FtpPassword", sizeof(buffer) - 1);
    CString strStored(reinterpret_cast<const char*>(buffer));
    std::memset(buffer, 0, sizeof(buffer));
    try {
        settings.strPassword = strStored.IsEmpty() ? CString() : DecryptStoredPassword(strStored);
    } catch (CVRException*) {
        RegCloseKey(hKey);
        throw;
    }
    readValue("RemoteFtpIpAddress", sizeof(buffer) - 1);
    settings.strRemoteIp = reinterpret_cast<const char*>(buffer);
    RegCloseKey(hKey);
    return TRUE;
}

BOOL CPlugApp::ReadHostFtpSettings() {
    BOOL bOpened = FALSE;
    try {
        bOpened = ReadHostFtpRegistry(m_ftpSettings, m_dwFtpPort);
    } catch (CVRException*) {
        m_bRemoteFtp = m_ftpSettings.dwMethod != 0;
        throw;
    }
    m_bRemoteFtp = m_ftpSettings.dwMethod != 0;
    return bOpened;
}

CString GetPathFolder(const CString& strPath) {
    int nPos = std::max(strPath.ReverseFind('\\'), strPath.ReverseFind('/'));
    if (nPos < 0)
        nPos = strPath.ReverseFind(':');
    if (nPos < 0)
        return strPath;
    return strPath.Left(nPos);
}

CString GetModuleFolder() {
    return GetPathFolder(platform::ModulePath(reinterpret_cast<const void*>(&GetModuleFolder)));
}
