// The exports that report the module's capabilities, take the device and FTP parameters, send
// the direct system command, and the configuration-file exports.

#include "plugin/plugin_exports.h"

#include <arpa/inet.h>

#include <exception>

#include "common/exception.h"
#include "common/option_list.h"
#include "config/config_convert.h"
#include "config/config_export.h"
#include "config/template_import.h"
#include "platform/ftp_server.h"
#include "plugin/plugin_app.h"
#include "plugin/plugin_maps.h"
#include "plugin/plugin_status.h"
#include "snmp/snmp_session.h"
#include "snmp/snmp_var_list.h"

const char* const kPlugModuleDescription = "Tarsella Module v1.00r03 (2011/12/21)";
const char* const kPlugOidPrefix = "1.3.6.1.4.1.171.10.37.44";

namespace {

// The restart and factory-reset objects, both excluded until a command marks one for sending.
const SnmpVarItem kSystemCmdItems[] = {
    {plugoid::kDeviceRestart, "deviceRestart", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_INVALID,
     &plugmap::DeviceRestart},
    {plugoid::kDeviceFactoryDefault, "deviceFactoryDefault", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_INVALID, &plugmap::DeviceFactoryDefault},
    {},
};

} // namespace

// Must run inside a catch handler, because the bare throw rethrows the exception being handled. A
// CVRException* keeps its text and code, an MFC CException* or std::exception leaves as a new
// CVRException* with its message and code -528, and any other type propagates unchanged.
[[noreturn]] void RethrowAsVRException() {
    try {
        throw;
    } catch (CVRException* e) {
        // Text and code are copied out before Delete, since the object is gone afterwards.
        CString strText = e->GetMessageText();
        const int nCode = e->GetCode();
        e->Delete();
        ThrowVRException(strText, nCode);
    } catch (CException* e) {
        // The zeroed buffer keeps the text terminated even if GetErrorMessage writes nothing.
        char szText[512] = {};
        e->GetErrorMessage(szText, sizeof(szText));
        e->Delete();
        ThrowVRException(CString(szText), -528);
    } catch (const std::exception& e) {
        ThrowVRException(CString(e.what()), -528);
    }
}

PLUG_EXPORT int PlugGetModuleCaps(PlugModuleCaps* pCaps) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // A null pointer returns 1, the same value as a filled record.
    if (pCaps == nullptr)
        return 1;
    CopyToField(pCaps->szModel, g_strModelName);
    CopyToField(pCaps->szDescription, kPlugModuleDescription);
    CopyToField(pCaps->szBand, "2.4GHz");
    CopyToField(pCaps->szOidPrefix, kPlugOidPrefix);
    pCaps->nCapability1 = 1;
    pCaps->nCapability2 = 0;
    pCaps->nCapability3 = 13;
    return 1;
}

PLUG_EXPORT CFTPServer* PlugSetFtpServer(CFTPServer* pFtpServer) {
    theApp.m_pFtpServer = pFtpServer;
    return pFtpServer;
}

PLUG_EXPORT int PlugSetSnmpParameter(uint32_t nAddress, const char* pszReadCommunity,
                                     const char* pszWriteCommunity, int nPort, int nTimeout) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    in_addr address{};
    address.s_addr = nAddress;
    char szDotted[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, szDotted, sizeof(szDotted));
    theApp.m_strDeviceIp = szDotted;
    theApp.m_strReadCommunity = pszReadCommunity;
    theApp.m_strWriteCommunity = pszWriteCommunity;
    // The timeout goes to the module-wide g_nHostTimeout, while the address, communities and port
    // go to theApp.
    g_nHostTimeout = nTimeout;
    theApp.m_nPort = nPort;
    return 0;
}

PLUG_EXPORT int PlugSetSnmpString(const char* pszReadCommunity, const char* pszWriteCommunity) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    theApp.m_strReadCommunity = pszReadCommunity;
    theApp.m_strWriteCommunity = pszWriteCommunity;
    return 0;
}

PLUG_EXPORT int PlugSystemCmd(const char* pszDevice, int nType) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    try {
        // A local session, pointed at pszDevice and used synchronously, so this export does not
        // touch the shared command session.
        CSnmpSession session;
        theApp.PointSession(session, CString(pszDevice));
        session.m_varList = CSnmpVarList(kSystemCmdItems, SVT_SV, 0);
        int nItem = -1;
        // Types 1 and 3 both pick the restart object and type 2 picks the factory default. Any
        // other type sends nothing and still returns 0.
        if (nType == 1 || nType == 3)
            nItem = 0;
        else if (nType == 2)
            nItem = 1;
        if (nItem >= 0) {
            SnmpVarItem* pItem = session.m_varList.GetItem(nItem);
            // Only the chosen object becomes writable and carries "1"; the other keeps
            // SNMP_ACCESS_INVALID and stays out of the request.
            pItem->nAccess = SNMP_ACCESS_READWRITE;
            pItem->strValue = "1";
            session.Set(false, CString(), nullptr);
        }
    } catch (...) {
        RethrowAsVRException();
    }
    return 0;
}

// One body for three exports that the host calls and that change nothing.
static void PlugNothing() {
    // Switches to the module's own MFC state for the call's duration, as every export here does.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
}

PLUG_EXPORT void PlugGetWepErr() {
    PlugNothing();
}

PLUG_EXPORT void PlugSetAsIndividual() {
    PlugNothing();
}

PLUG_EXPORT void PlugSetAsMultiple() {
    PlugNothing();
}

// ---- configuration files ----------------------------------------------------------------------

PLUG_EXPORT int PlugGetConfigFile(const char* pszDevice, const char* pszPath, uint8_t nGroups) {
    try {
        // Any failure in the export leaves as a CVRException* through RethrowAsVRException.
        return ExportDeviceConfigText(pszDevice, pszPath, nGroups);
    } catch (...) {
        RethrowAsVRException();
    }
}

PLUG_EXPORT int PlugSetConfigFile(const char* pszDevice, const char* pszPath, uint8_t nGroups,
                                  PlugJobInfo* pJob) {
    // The job record goes to the template import untouched; failures are converted as for
    // PlugGetConfigFile.
    try {
        return ImportDeviceTemplate(pszDevice, pszPath, nGroups, pJob);
    } catch (...) {
        RethrowAsVRException();
    }
}

PLUG_EXPORT bool PlugParseFile(const char* pszSource, const char* pszDestination) {
    try {
        // Every failure, a CVRException* included, is swallowed and ends as a false return, so
        // nothing thrown reaches the host.
        return ParseConfigurationFile(pszSource, pszDestination);
    } catch (CVRException* e) {
        e->Delete();
    } catch (...) {
    }
    return false;
}
