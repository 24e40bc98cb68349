// CPlugApp: the module's one application object, and the module-wide values that the exports,
// the batch jobs and the multi-device task share.
//
// The platform's module loader builds `theApp` while the library's static objects are built and
// then runs InitInstance, which starts the SNMP layer and creates the three shared sessions of the
// status queries and device commands; a failed SNMP start shows its text in a message box and
// refuses the load. ExitInstance deletes the sessions (each waits, pumping messages, for replies
// still outstanding) and then stops the SNMP layer, so the module unloads cleanly with requests
// outstanding.
//
// The device parameters that the host passes through the exports live here. Until the host has
// called PlugSetSnmpParameter the stored port and time-out are 0; every session built for an
// export then takes the SNMP defaults instead (port 161, the layer's default time-out) rather
// than a port of 0 or a time-out of 0.
#pragma once

#include "platform/cstring.h"
#include "platform/win_types.h"
#include "platform/winapp.h"

class CFTPServer;
class CSnmpSession;
class CSnmpVarList;
class CPageFrame;
class CSingleDocTemplate;
class CBatchJobQueue;

// FTP settings read from the host's registry key when the host gives no FTP-server object.
struct FtpSettings {
    DWORD dwMethod = 0;  // FtpMethod
    CString strRemoteIp; // RemoteFtpIpAddress
    CString strUser;     // FtpUserName
    CString strPassword; // FtpPassword after decryption; held only in memory
};

class CPlugApp : public CWinApp {
public:
    CPlugApp();
    ~CPlugApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL InitApplication() override;

    // The configuration window: 1 when created and shown. Defined with the window exports
    // (plugin_window.cpp), its only callers.
    int CreateMainWindow();
    // 1 when the window was closed or none exists, 0 when closing was refused.
    int CloseMainWindow();

    // The SNMP port sessions use: the low 16 bits of m_nPort, or 161 while the host has not set
    // a port.
    USHORT GetSnmpPort() const;
    // Points a session at a device with the stored port and communities.
    void PointSession(CSnmpSession& session, const CString& strDevice) const;

    // Reads the host's FTP settings from its registry key into m_ftpSettings, m_dwFtpPort and
    // m_bRemoteFtp. FALSE when the key does not open (the settings keep their previous values).
    // A stored password that cannot be decrypted throws CVRException* after the values read
    // before it have been stored.
    BOOL ReadHostFtpSettings();

    // The configuration window's frame while it exists (the frame as the pages see it).
    CPageFrame* g_pMainFrame = nullptr;
    CSingleDocTemplate* m_pDocTemplate = nullptr;
    CString m_strReadCommunity;
    CString m_strWriteCommunity;
    CString m_strDeviceIp;
    CString m_strLanMask;
    CString m_strInfoIp;
    int m_nPort = 0;
    CFTPServer* m_pFtpServer = nullptr;
    FtpSettings m_ftpSettings;
    DWORD m_dwFtpPort = 0;
    BOOL m_bRemoteFtp = FALSE;

protected:
    DECLARE_MESSAGE_MAP()
};

extern CPlugApp theApp;

// The managed model's name, "KWR-5170".
extern const CString g_strModelName;
// True when the model name carries "5580" at characters 5 to 8 (a dual-band model).
bool IsDualBandModel();

// The shared sessions of the status queries and device commands; NULL outside the module's life.
extern CSnmpSession* g_pBasicSession;
extern CSnmpSession* g_pTrafficSession;
extern CSnmpSession* g_pCmdSession;

// The host's SNMP time-out in hundredths of a second; 0 until PlugSetSnmpParameter.
extern int g_nHostTimeout;
// The time-out a query derives from the host's: nDivisor-th of it, or the SNMP layer's default
// while the host has set none (or one too small to leave anything after the division).
int HostDerivedTimeout(int nDivisor);

// The firmware upgrade's queue while PlugUpgradeFirmware runs; NULL otherwise.
extern CBatchJobQueue* g_pBatchQueue;

// The registry key of the host's FTP settings, under HKEY_CURRENT_USER.
extern const char* const kHostFtpRegistryKey;
// Reads the key's values into the settings (the password decrypted). FALSE when the key does not
// open (nothing changed); throws CVRException* when the stored password cannot be decrypted,
// after the values read before it have been stored.
BOOL ReadHostFtpRegistry(FtpSettings& settings, DWORD& dwFtpPort);

// The part of a path before its last separator ('\' or '/'), else before its last ':', else the
// whole path.
CString GetPathFolder(const CString& strPath);
// The folder of the module's own file (GetPathFolder of its path).
CString GetModuleFolder();
