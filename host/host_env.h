// The stand-in host's objects: the loaded module with its export table, the host's windows (the
// receiver of the module's log lines and its "Tarsella2" window), the device list and the
// FTP-server object. plughost uses them, and so do the tests that drive the module the way the
// host does.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls.h"
#include "platform/ftp_server.h"
#include "platform/wnd.h"
#include "plugin/md5_exports.h"
#include "plugin/plugin_exports.h"
#include "snmp/snmp_var_list.h"

namespace host {

// An exported member function of the session layer's classes, called the way the C++ ABI calls it:
// the object first, then the arguments.
typedef const SnmpVarItem* (*PFN_VarListGetItem)(const CSnmpVarList*, int);

// The module's exports, looked up by name.
struct PlugApi {
    PFN_PlugInit Init = nullptr;
    PFN_PlugExit Exit = nullptr;
    PFN_PlugShow Show = nullptr;
    PFN_PlugGetModuleCaps GetModuleCaps = nullptr;
    PFN_PlugSetFtpServer SetFtpServer = nullptr;
    PFN_PlugSetSnmpParameter SetSnmpParameter = nullptr;
    PFN_PlugSetSnmpString SetSnmpString = nullptr;
    PFN_PlugSystemCmd SystemCmd = nullptr;
    PFN_PlugVoid GetWepErr = nullptr;
    PFN_PlugVoid SetAsIndividual = nullptr;
    PFN_PlugVoid SetAsMultiple = nullptr;
    PFN_PlugGetClinetInfor GetClinetInfor = nullptr;
    PFN_PlugGetTrafficInfor GetTrafficInfor = nullptr;
    PFN_PlugGetBasicConfigInfor GetBasicConfigInfor = nullptr;
    PFN_PlugGetSystemInfo GetSystemInfo = nullptr;
    PFN_PlugCmdAPI CmdAPI = nullptr;
    PFN_PlugUpgradeFirmware UpgradeFirmware = nullptr;
    PFN_PlugUpFirCallBack UpFirCallBack = nullptr;
    PFN_PlugGetConfigFile GetConfigFile = nullptr;
    PFN_PlugSetConfigFile SetConfigFile = nullptr;
    PFN_PlugParseFile ParseFile = nullptr;
    PFN_MD5Init MD5Init = nullptr;
    PFN_MD5Update MD5Update = nullptr;
    PFN_MD5Final MD5Final = nullptr;
    // CSnmpVarList::GetItem(int) const, resolved at run time by its symbol name.
    PFN_VarListGetItem VarListGetItem = nullptr;
};

// The list's item count (an inline member of the class) and the name and value text of item i,
// read through the exported member; empty texts for an index outside the list.
int VarListItemCount(const CSnmpVarList* pList);
std::pair<std::string, std::string> VarListItem(const PlugApi& api, const CSnmpVarList* pList,
                                                int nIndex);

// Loads the module through the platform's loader and resolves every export.
class ModuleHandle {
public:
    ModuleHandle() = default;
    ~ModuleHandle();
    ModuleHandle(const ModuleHandle&) = delete;
    ModuleHandle& operator=(const ModuleHandle&) = delete;

    // FALSE with the reason when the module did not load or an export is missing.
    bool Load(const std::string& path, std::string* error);
    void Unload();
    bool Loaded() const { return m_hModule != nullptr; }
    const PlugApi& Api() const { return m_api; }
    HMODULE Handle() const { return m_hModule; }

private:
    HMODULE m_hModule = nullptr;
    PlugApi m_api;
};

// The module file beside the running program.
std::string DefaultModulePath();

// The window that receives the module's log lines (the parent of "Tarsella2").
class CHostLogReceiver : public CWnd {
public:
    std::vector<std::string> m_lines;
    std::function<void(const std::string&)> m_onLine;
    int m_nOtherCopyData = 0;

    afx_msg BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct);
    DECLARE_MESSAGE_MAP()
};

// Columns of the host's device list.
enum DeviceColumn {
    kColIp = 0,
    kColModel = 1,
    kColMac = 2,
    kColMask = 3,
    kColFirmware = 4,
    kColSpare = 5,
    kColStage = 6,
    kColStatus = 7,
    kColRetry = 8,
    kColumnCount = 9,
};

// The host's windows and device list.
class HostWindows {
public:
    HostWindows();
    ~HostWindows();
    HostWindows(const HostWindows&) = delete;
    HostWindows& operator=(const HostWindows&) = delete;

    bool Create(bool bWithTarsellaWindow = true);
    void Destroy();

    CHostLogReceiver& Receiver() { return m_receiver; }
    CListCtrl& DeviceList() { return m_list; }
    const std::vector<std::string>& LogLines() const { return m_receiver.m_lines; }

    // Appends a device row (selected when asked) and returns its index.
    int AddDevice(const std::string& address, const std::string& model, const std::string& mac,
                  const std::string& mask, bool bSelected = true);
    std::string Cell(int nRow, int nColumn) const;

private:
    CHostLogReceiver m_receiver;
    CWnd m_tarsella;
    CListCtrl m_list;
};

// IPv4 dotted text to the 32-bit value in network byte order (0 when invalid).
uint32_t AddressToNetworkOrder(const std::string& address);

// What a host callback reports back to the code that started the request.
//
// NOTE: a callback may still arrive after the host stopped waiting for it, while the module
// unloads (its sessions finish their outstanding requests then), so outcomes live for the whole
// process rather than in the frame that started the request. A callback that finds its outcome
// abandoned reports nothing.
struct CallbackOutcome {
    bool done = false;
    bool failed = false;
    bool abandoned = false;
};

// A fresh outcome, valid until the process ends.
CallbackOutcome& NewCallbackOutcome();

// Pumps messages until the callback has reported or the wait (seconds) is over; an outcome not
// reported by then is abandoned.
bool WaitForCallback(CallbackOutcome& outcome, int waitSeconds);

// The text of a failure an export threw (the module's CVRException or another framework
// exception), as the host shows it.
std::string DescribeException(CException* e);

// Replaces every character of a secret by '*'.
std::string Mask(const std::string& secret);

} // namespace host
