// The module's export table: every function the host calls, with C linkage and its exact name.
//
// The host loads the module with the platform's loader and looks the functions up by name; it
// includes this header (and common/plugin_records.h) for the signatures. Exports that may let a
// failure leave as a thrown CVRException* say so; every other export catches everything inside.
//
// The rest of the table: the MD5 functions (plugin/md5_exports.h), and the classes a host meets
// through the exports, CVRException (common/exception.h) and the SNMP session layer's public
// classes (snmp/snmp_session.h, snmp/snmp_var_list.h), whose objects command 2 hands to its
// callback. plugin/kwr5170.map lists every exported symbol.
#pragma once

#include <cstdint>

#include "common/plugin_records.h"

class CFTPServer;
class CListCtrl;

#define PLUG_EXPORT extern "C" __attribute__((visibility("default")))

// ---- window life cycle ----
PLUG_EXPORT int PlugInit(void* pUnused1, void* pUnused2, void* pUnused3, CFTPServer* pFtpServer);
PLUG_EXPORT int PlugExit();
PLUG_EXPORT void PlugShow();

// ---- capabilities and parameters ----
PLUG_EXPORT int PlugGetModuleCaps(PlugModuleCaps* pCaps);
PLUG_EXPORT CFTPServer* PlugSetFtpServer(CFTPServer* pFtpServer);
// nAddress: IPv4 address in network byte order.
PLUG_EXPORT int PlugSetSnmpParameter(uint32_t nAddress, const char* pszReadCommunity,
                                     const char* pszWriteCommunity, int nPort, int nTimeout);
PLUG_EXPORT int PlugSetSnmpString(const char* pszReadCommunity, const char* pszWriteCommunity);
// Throws CVRException* on failure.
PLUG_EXPORT int PlugSystemCmd(const char* pszDevice, int nType);
PLUG_EXPORT void PlugGetWepErr();
PLUG_EXPORT void PlugSetAsIndividual();
PLUG_EXPORT void PlugSetAsMultiple();

// ---- status queries ----
PLUG_EXPORT void PlugGetClinetInfor(const char* pszDevice, PlugClientCallback pfnCallback,
                                    void* pUnused, void* pUser);
PLUG_EXPORT void PlugGetTrafficInfor(const char* pszDevice, PlugTrafficCallback pfnCallback,
                                     void* pUnused, void* pUser);
PLUG_EXPORT void PlugGetBasicConfigInfor(const char* pszDevice, PlugBasicConfigCallback pfnCallback,
                                         const char* pszText, void* pUser);
// The buffers hold at least 256 bytes each; each receives at most 255 characters and a NUL.
PLUG_EXPORT void PlugGetSystemInfo(const char* pszDevice, char* pszFirmware, char* pszMac,
                                   uint32_t* pnMask);

// ---- device commands; throws CVRException* when a command cannot be started ----
PLUG_EXPORT int PlugCmdAPI(int nCommand, const char* pszDevice, const char* pszArgument,
                           void* pUser, void* pfnCallback);

// ---- firmware upgrade ----
PLUG_EXPORT int PlugUpgradeFirmware(CFTPServer* pFtpServer, CListCtrl* pList, void* pUnused,
                                    const char* pszFirmwarePath, int nSettingsTimeout,
                                    int nUpdateTimeout, int nExtraWait, int nRebootWait);
PLUG_EXPORT int PlugUpFirCallBack();

// ---- configuration files; the first two throw CVRException* on failure ----
PLUG_EXPORT int PlugGetConfigFile(const char* pszDevice, const char* pszPath, uint8_t nGroups);
PLUG_EXPORT int PlugSetConfigFile(const char* pszDevice, const char* pszPath, uint8_t nGroups,
                                  PlugJobInfo* pJob);
PLUG_EXPORT bool PlugParseFile(const char* pszSource, const char* pszDestination);

// Function pointer types, as the host looks the exports up.
extern "C" {
typedef int (*PFN_PlugInit)(void*, void*, void*, CFTPServer*);
typedef int (*PFN_PlugExit)();
typedef void (*PFN_PlugShow)();
typedef int (*PFN_PlugGetModuleCaps)(PlugModuleCaps*);
typedef CFTPServer* (*PFN_PlugSetFtpServer)(CFTPServer*);
typedef int (*PFN_PlugSetSnmpParameter)(uint32_t, const char*, const char*, int, int);
typedef int (*PFN_PlugSetSnmpString)(const char*, const char*);
typedef int (*PFN_PlugSystemCmd)(const char*, int);
typedef void (*PFN_PlugVoid)();
typedef void (*PFN_PlugGetClinetInfor)(const char*, PlugClientCallback, void*, void*);
typedef void (*PFN_PlugGetTrafficInfor)(const char*, PlugTrafficCallback, void*, void*);
typedef void (*PFN_PlugGetBasicConfigInfor)(const char*, PlugBasicConfigCallback, const char*,
                                            void*);
typedef void (*PFN_PlugGetSystemInfo)(const char*, char*, char*, uint32_t*);
typedef int (*PFN_PlugCmdAPI)(int, const char*, const char*, void*, void*);
typedef int (*PFN_PlugUpgradeFirmware)(CFTPServer*, CListCtrl*, void*, const char*, int, int, int,
                                       int);
typedef int (*PFN_PlugUpFirCallBack)();
typedef int (*PFN_PlugGetConfigFile)(const char*, const char*, uint8_t);
typedef int (*PFN_PlugSetConfigFile)(const char*, const char*, uint8_t, PlugJobInfo*);
typedef bool (*PFN_PlugParseFile)(const char*, const char*);
}

// The module's description text and private MIB prefix, as PlugGetModuleCaps reports them.
extern const char* const kPlugModuleDescription;
extern const char* const kPlugOidPrefix;
