/*
 * Runs the status queries the exports start and turns each reply into a record for the host's
 * callback. Each asynchronous export allocates a context derived from PlugRequest, passes its raw
 * pointer to the session as user data and gives up ownership only after the request is queued. The
 * completion takes it back into a unique_ptr, so it is freed when the completion returns unless it
 * queues a further request. The client query has two steps: a set of the refresh item, then a walk
 * of the client table one reply at a time, dropping duplicate rows and delivering once at the end.
 * The traffic and basic-configuration queries are one get each, while the system-info and band
 * reads are blocking gets on a local session.
 */
#include "plugin/plugin_queries.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/exception.h"
#include "common/option_list.h"
#include "common/validators.h"
#include "platform/msgbox.h"
#include "plugin/plugin_app.h"
#include "plugin/plugin_exports.h"
#include "plugin/plugin_maps.h"
#include "plugin/plugin_status.h"
#include "snmp/snmp_session.h"
#include "snmp/snmp_var_list.h"

namespace {

// ---- value maps -------------------------------------------------------------------------------

const OptionRow kClientBandRows[] = {
    {0, "5GHz"}, {1, "2.4GHz"}, {2, "2.4GHz"}, {3, "2.4GHz"}, {0, nullptr}};
// Holds the values 1 to 11 of kBasicAuthRows under differently spelled texts, so the client and
// basic queries can show different texts for one value.
const OptionRow kClientAuthRows[] = {{1, "OpenSystem"},
                                     {2, "SharedKey"},
                                     {3, "OpenSystem-Sharedkey"},
                                     {4, "WPA-Personal"},
                                     {5, "WPA-Enterprise"},
                                     {6, "WPA2-Personal"},
                                     {7, "WPA2-Enterprise"},
                                     {8, "WPA2-AUTO-Personal"},
                                     {9, "WPA2-AUTO-Enterprise"},
                                     {10, "802.1X"},
                                     {11, "Wep"},
                                     {0, nullptr}};
// Backs g_clientPsmMap, the client table's power-save column.
const OptionRow kOffOnRows[] = {{0, "Off"}, {1, "On"}, {0, nullptr}};
// Backs g_clientRefreshMap; the client export writes the value 1 ("get") to start a refresh.
const OptionRow kNothingGetRows[] = {{0, "nothing"}, {1, "get"}, {0, nullptr}};
const OptionRow kBasicAuthRows[] = {{1, "Open System"},
                                    {2, "Shared Key"},
                                    {3, "Open System/Shared key"},
                                    {4, "WPA-Personal"},
                                    {5, "WPA-Enterprise"},
                                    {6, "WPA2-Personal"},
                                    {7, "WPA2-Enterprise"},
                                    {8, "WPA2-AUTO-Personal"},
                                    {9, "WPA2-AUTO-Enterprise"},
                                    {10, "802.1x"},
                                    {11, "WEP"},
                                    {0, nullptr}};
// Backs g_transmitPowerMap; OnBasicConfigResult turns the reply text back into 1 to 5.
const OptionRow kTransmitPowerRows[] = {{1, "full"},   {2, "half"}, {3, "quarter"},
                                        {4, "eighth"}, {5, "min"},  {0, nullptr}};

// Built from the tables above when the module loads; the variable lists below point at them, so
// they must outlive every list built from those lists.
COptionList g_clientBandMap(kClientBandRows);
COptionList g_clientAuthMap(kClientAuthRows);
COptionList g_clientPsmMap(kOffOnRows);
COptionList g_clientRefreshMap(kNothingGetRows);
COptionList g_basicAuthMap(kBasicAuthRows);
COptionList g_transmitPowerMap(kTransmitPowerRows);

// ---- variable lists ---------------------------------------------------------------------------

const SnmpVarItem kClientRefreshItems[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.1.1.1.1", "dot11ClientInformationRefresh",
     SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &g_clientRefreshMap},
    {},
};

// Columns of the client table, walked row by row.
const SnmpVarItem kClientTableItems[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.2.1.2", "dot11ClientMacAddress", SNMP_SYNTAX_MACADDRESS,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.2.1.3", "dot11ClientBand", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY, &g_clientBandMap},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.2.1.4", "dot11ClientAuthentication", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY, &g_clientAuthMap},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.2.1.5", "dot11ClientRssi", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.2.1.6", "dot11ClientPsm", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY, &g_clientPsmMap},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.2.1.7", "dot11SSIDIndex", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READONLY},
    {},
};

// Read alone by QueryDeviceBand, once for every client row the walk keeps.
const SnmpVarItem kDeviceBandItems[] = {
    {plugoid::kDot11Band, "dot11Band", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY, &plugmap::Band},
    {},
};

// OnTrafficInforResult reads these by position: 0 address, 1 up time, 2 frame count, 3 success
// rate, 4 retry rate, 5 band.
const SnmpVarItem kTrafficItems[] = {
    {plugoid::kLanIfIpAddress, "hIPAddress", SNMP_SYNTAX_IPADDRESS, SNMP_ACCESS_READONLY},
    {"1.3.6.1.2.1.1.3.0", "sysUpTime", SNMP_SYNTAX_TIMETICKS, SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.19.1", "stTrFrameCount", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.1.1", "stTrSuccessRate", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.2.1", "stTrRetryRate", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {plugoid::kDot11Band, "dot11Band", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY, &plugmap::Band},
    {},
};

// OnBasicConfigResult reads these by position: 0 SSID, 1 channel, 2 AP mode, 3 authentication, 4
// band, 6 transmit power. Item 5 is given the host's text before the get.
const SnmpVarItem kBasicConfigItems[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.1.1", "dot11Ssid", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.3.1", "dot11Channel", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1", "dot11ApMode", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.1.1", "dot11Authentication", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY, &g_basicAuthMap},
    {plugoid::kDot11Band, "dot11Band", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY, &plugmap::Band},
    {plugoid::kLanIfMacAddress, "lanIfMacAddress", SNMP_SYNTAX_MACADDRESS, SNMP_ACCESS_INVALID},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.21.1", "dot11TransmitPower", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY, &g_transmitPowerMap},
    {},
};

// PlugGetSystemInfo reads the firmware (0), MAC (1) and mask (3) items by position.
const SnmpVarItem kSystemInfoItems[] = {
    {plugoid::kFirmwareVersion, "Firmware Version", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READONLY},
    {plugoid::kLanIfMacAddress, "MAC Address", SNMP_SYNTAX_MACADDRESS, SNMP_ACCESS_READONLY},
    {plugoid::kLanIfIpAddress, "IP Address", SNMP_SYNTAX_IPADDRESS, SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.3.1", "Subnet Mask", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.4.1", "Default Gateway", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READONLY},
    {},
};

// The number a map gives for a text; a text the map does not hold is read as a decimal number
// (0 when it is none).
int MapTextToNumber(const COptionList& map, const CString& strText) {
    // A negative index means no row matched. In the transmit-power map "quarter" gives 3, while a
    // text such as "7" matches no row and goes to ReadLeadingInt.
    const int nIndex = map.FindText(strText);
    if (nIndex >= 0)
        return map.GetEntry(nIndex)->nValue;
    return ReadLeadingInt(strText);
}

// Points a shared session at a device for one request.
void Aim(CSnmpSession& session, const CString& strDevice, const CSnmpVarList& list, int nTimeout) {
    // The target is set first; the list and time-out are then assigned, so each request of a walk
    // goes out with exactly the list the caller hands in.
    theApp.PointSession(session, strDevice);
    session.m_varList = list;
    session.m_nTimeout = nTimeout;
}

// ---- clients ----------------------------------------------------------------------------------

struct ClientRow {
    // One kept client, already in the texts the host receives; only the RSSI is held as a number.
    CString strBand, strMac, strAuth, strPowerSave, strSsidIndex;
    int nRssi = 0;
};

// Passes from the export to each completion in turn as user data and lives until the walk delivers
// or fails; rows and seen grow together.
struct ClientQuery : PlugRequest {
    PlugClientCallback pfnCallback = nullptr;
    void* pUser = nullptr;
    CString strDevice;
    // The same time-out is used for the refresh set and for every request of the walk.
    int nTimeout = 0;
    std::vector<ClientRow> rows;
    std::unordered_set<std::string> seen; // SSID index, band and MAC of the rows kept
};

// Declared ahead because OnClientRefreshDone queues it before its definition.
void OnClientTableRow(const SnmpResult* pResult, CSnmpVarList* pList, void* pUserData);

void CallClientFailed(ClientQuery& query, const CString& strMessage, const CString& strDevice) {
    // A status of 1 marks failure; the host gets a count of 0 and a null row array.
    PlugStatus status(1);
    status.Message(strMessage).Device(strDevice).Model();
    if (query.pfnCallback)
        query.pfnCallback(status.Get(), 0, nullptr, query.pUser);
}

// Builds one PlugClientInfo per kept row, with texts in a local pool, so the array, the pointers
// and the texts are valid only while the callback runs. infos is sized before any address is
// taken, so no reallocation moves the records the pointers name. A walk with no kept rows hands a
// count of 0 and a null array.
void DeliverClients(ClientQuery& query, const CString& strMessage, const CString& strDevice) {
    PlugStatus status(0);
    status.Message(strMessage).Device(strDevice).Model();
    PlugTextPool pool;
    std::vector<PlugClientInfo> infos(query.rows.size());
    std::vector<PlugClientInfo*> pointers;
    for (size_t i = 0; i < query.rows.size(); ++i) {
        const ClientRow& row = query.rows[i];
        PlugClientInfo& info = infos[i];
        info = PlugClientInfo{};
        info.pszBand = pool.Add(row.strBand);
        info.pszMac = pool.Add(row.strMac);
        info.pszAuthentication = pool.Add(row.strAuth);
        info.nRssi = row.nRssi;
        info.pszPowerSave = pool.Add(row.strPowerSave);
        info.pszSsidIndex = pool.Add(row.strSsidIndex);
        pointers.push_back(&info);
    }
    if (query.pfnCallback)
        query.pfnCallback(status.Get(), static_cast<int>(pointers.size()),
                          pointers.empty() ? nullptr : pointers.data(), query.pUser);
}

// Completion of the refresh set; on success it starts the table walk on the shared command
// session, reusing the same context.
void OnClientRefreshDone(const SnmpResult* pResult, CSnmpVarList*, void* pUserData) {
    std::unique_ptr<ClientQuery> query(static_cast<ClientQuery*>(pUserData));
    const CString strDevice = ReplyingAddress(pResult->strPeerAddress, query->strDevice);
    if (pResult->nCode != 0) {
        CallClientFailed(*query, pResult->strMessage, strDevice);
        return;
    }
    try {
        Aim(*g_pCmdSession, strDevice, CSnmpVarList(kClientTableItems, MVT_UMV, 0),
            query->nTimeout);
        // GetAsync gets true here, on the first request of the walk, and false on each
        // continuation.
        g_pCmdSession->GetAsync(&OnClientTableRow, true, query.get());
        // Ownership passes to the pending request only after GetAsync returns, so a throw leaves
        // the context here, where it is freed after the failure callback.
        query.release();
    } catch (CVRException* e) {
        e->Delete();
        CallClientFailed(*query, pResult->strMessage, strDevice);
    }
}

// An empty MAC, kSnmpNotDoneText or twelve zeros marks a reply that is not a client row.
bool IsNoClientMac(const CString& strMac) {
    return strMac.IsEmpty() || strMac == kSnmpNotDoneText || strMac == "000000000000";
}

// Handles one reply of the client walk. It keeps the row if it names a client not yet seen, then
// either delivers everything (end of walk) or queues the next request with the same context. A
// failed reply discards the gathered rows and reports the failure.
void OnClientTableRow(const SnmpResult* pResult, CSnmpVarList* pList, void* pUserData) {
    std::unique_ptr<ClientQuery> query(static_cast<ClientQuery*>(pUserData));
    const CString strDevice = ReplyingAddress(pResult->strPeerAddress, query->strDevice);
    if (pResult->nCode != 0) {
        // The rows gathered so far are discarded, so a failure mid-walk never hands the host a
        // partial list.
        query->rows.clear();
        CallClientFailed(*query, pResult->strMessage, strDevice);
        return;
    }
    // A reply that ends the walk carries no row of its own.
    const CString strMac = pResult->bEnd ? CString() : ItemText(pList, 0);
    if (!IsNoClientMac(strMac)) {
        ClientRow row;
        // The band comes from a separate blocking read of the device band, not from the band
        // column at item 1, so each kept row waits up to one more time-out.
        row.strBand = QueryDeviceBand(strDevice);
        row.strMac = strMac;
        row.strAuth = ItemText(pList, 2);
        // The RSSI text is cut to its leading integer; for example "-62" gives -62.
        row.nRssi = ReadLeadingInt(ItemText(pList, 3));
        row.strPowerSave = ItemText(pList, 4);
        row.strSsidIndex = ItemText(pList, 5);
        // Each text after its length, so no two different rows share a key.
        std::string key;
        // For SSID index "1", band "5GHz" and MAC "AABBCCDDEEFF" the key is
        // "1:14:5GHz12:AABBCCDDEEFF". Without the lengths, texts such as "ab"+"c" and "a"+"bc"
        // would collide.
        for (const CString* part : {&row.strSsidIndex, &row.strBand, &row.strMac})
            key += std::to_string(part->GetLength()) + ':' + part->str();
        // insert reports false for a key already present, so only the first of any duplicate rows
        // is kept.
        if (query->seen.insert(key).second)
            query->rows.push_back(row);
    }
    // Every walk ends in exactly one callback, whatever its last reply carried.
    if (pResult->bEnd) {
        DeliverClients(*query, pResult->strMessage, strDevice);
        return;
    }
    // On this path the unique_ptr frees the context when the function returns, and the host gets
    // no callback.
    if (!g_pCmdSession || !g_pCmdSession->m_bEnabled)
        return; // the module is shutting down
    try {
        // The next request is built from the list of the reply just handled.
        Aim(*g_pCmdSession, strDevice, *pList, query->nTimeout);
        g_pCmdSession->GetAsync(&OnClientTableRow, false, query.get());
        query.release();
    } catch (CVRException* e) {
        // The text is taken before Delete frees the exception.
        CString strText = e->GetMessageText();
        e->Delete();
        query->rows.clear();
        CallClientFailed(*query, strText, strDevice);
    }
}

// ---- traffic ----------------------------------------------------------------------------------

struct TrafficQuery : PlugRequest {
    PlugTrafficCallback pfnCallback = nullptr;
    void* pUser = nullptr;
    CString strDevice;
};

// Builds one traffic record from a successful reply. The context is freed on every path by the
// unique_ptr.
void OnTrafficInforResult(const SnmpResult* pResult, CSnmpVarList* pList, void* pUserData) {
    std::unique_ptr<TrafficQuery> query(static_cast<TrafficQuery*>(pUserData));
    const CString strDevice = ReplyingAddress(pResult->strPeerAddress, query->strDevice);
    // A failed reply produces no callback: hosts read the first row of every callback.
    if (query->pfnCallback == nullptr || pResult->nCode != 0)
        return;
    PlugTextPool pool;
    PlugTrafficInfo info{};
    // The band is item 5 and the device text is the reply's address item 0, not the requested
    // address; up time, frame count and rates follow in list order.
    info.pszBand = pool.Add(ItemText(pList, 5));
    // The reserved field gets an empty text rather than NULL.
    info.pszReserved = pool.Add("");
    info.pszDevice = pool.Add(ItemText(pList, 0));
    info.pszUpTime = pool.Add(ItemText(pList, 1));
    info.pszFrameCount = pool.Add(ItemText(pList, 2));
    info.pszSuccessRate = pool.Add(ItemText(pList, 3));
    info.pszRetryRate = pool.Add(ItemText(pList, 4));
    // A one-row array on the stack; like the texts, it is valid only during the callback.
    PlugTrafficInfo* rows[1] = {&info};
    PlugStatus status(0);
    status.Device(strDevice);
    query->pfnCallback(status.Get(), 1, rows, query->pUser);
}

// ---- basic configuration ----------------------------------------------------------------------

struct BasicQuery : PlugRequest {
    PlugBasicConfigCallback pfnCallback = nullptr;
    void* pUser = nullptr;
    CString strDevice;
    // The host's text, written into item 5 of the request and echoed back as the status's extra
    // text.
    CString strText;
};

// Builds one basic-configuration record from a successful reply, giving both text and number for
// authentication, AP mode and transmit power.
void OnBasicConfigResult(const SnmpResult* pResult, CSnmpVarList* pList, void* pUserData) {
    std::unique_ptr<BasicQuery> query(static_cast<BasicQuery*>(pUserData));
    const CString strDevice = ReplyingAddress(pResult->strPeerAddress, query->strDevice);
    // A failed reply produces no callback, as for the traffic query.
    if (query->pfnCallback == nullptr || pResult->nCode != 0)
        return;
    PlugTextPool pool;
    PlugBasicConfigInfo info{};
    info.pszBand = pool.Add(ItemText(pList, 4));
    const CString strAuth = ItemText(pList, 3);
    info.pszAuthentication = pool.Add(strAuth);
    // "WPA2-Personal" gives 6. A text matching no row, such as "12", gives the number read from
    // its start.
    info.nAuthentication = MapTextToNumber(g_basicAuthMap, strAuth);
    info.nApMode = ReadLeadingInt(ItemText(pList, 2));
    CString strApMode;
    // pszApMode is the decimal of nApMode rather than the reply text, so the two fields always
    // agree.
    strApMode.Format("%d", info.nApMode);
    info.pszApMode = pool.Add(strApMode);
    info.pszSsid = pool.Add(ItemText(pList, 0));
    info.pszChannel = pool.Add(ItemText(pList, 1));
    const CString strPower = ItemText(pList, 6);
    info.pszTransmitPower = pool.Add(strPower);
    info.nTransmitPower = MapTextToNumber(g_transmitPowerMap, strPower);
    PlugBasicConfigBlock block{&info, 0};
    PlugStatus status(0);
    // The host's text is echoed back so it can match the reply to its request.
    status.Device(strDevice).Extra(query->strText);
    query->pfnCallback(status.Get(), 1, &block, query->pUser);
}

} // namespace

// A local session leaves the shared command session's target and list untouched, which matters
// because OnClientTableRow calls this in the middle of a walk. Get(true) blocks until the reply or
// the time-out.
CString QueryDeviceBand(const CString& strDevice) {
    try {
        CSnmpSession session;
        Aim(session, strDevice, CSnmpVarList(kDeviceBandItems, MVT_SV, 0), HostDerivedTimeout(2));
        session.Get(true);
        return session.m_varList.GetItem(0)->strValue;
    } catch (CVRException* e) {
        e->Delete();
    }
    // Reached only when the read threw.
    return CString();
}

// Starts the client query, whose only callback comes from a completion or, when queuing fails,
// from here; the third parameter is not used.
PLUG_EXPORT void PlugGetClinetInfor(const char* pszDevice, PlugClientCallback pfnCallback, void*,
                                    void* pUser) {
    auto query = std::make_unique<ClientQuery>();
    query->pfnCallback = pfnCallback;
    query->pUser = pUser;
    query->strDevice = pszDevice;
    query->nTimeout = HostDerivedTimeout(2);
    try {
        CSnmpVarList list(kClientRefreshItems, MVT_SV, 0);
        // The value 1 is "get" in the refresh map.
        list.GetItem(0)->strValue = "1";
        Aim(*g_pCmdSession, query->strDevice, list, query->nTimeout);
        // Ownership moves to the pending request only after SetAsync returns.
        g_pCmdSession->SetAsync(&OnClientRefreshDone, false, CString(), nullptr, query.get());
        query.release();
    } catch (CVRException* e) {
        CString strText = e->GetMessageText();
        e->Delete();
        CallClientFailed(*query, strText, query->strDevice);
    } catch (...) {
        // Any other exception is reported with a fixed text instead of its own.
        CallClientFailed(*query, CString("(VrSNMP++) Unexpected failure"), query->strDevice);
    }
}

// Starts the one-get traffic query. If queuing fails, the host gets a message box for a
// CVRException and no callback at all.
PLUG_EXPORT void PlugGetTrafficInfor(const char* pszDevice, PlugTrafficCallback pfnCallback, void*,
                                     void* pUser) {
    // MFC module state is switched for the export's duration, as the message box below needs.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    auto query = std::make_unique<TrafficQuery>();
    query->pfnCallback = pfnCallback;
    query->pUser = pUser;
    query->strDevice = pszDevice;
    try {
        // Waits kStatusQueryTimeout rather than the host-derived time-out the client query uses.
        Aim(*g_pTrafficSession, query->strDevice, CSnmpVarList(kTrafficItems, MVT_SV, 0),
            kStatusQueryTimeout);
        g_pTrafficSession->GetAsync(&OnTrafficInforResult, true, query.get());
        query.release();
    } catch (CVRException* e) {
        AfxMessageBox(CString("DoGetTrffic ") + e->GetMessageText(), MB_OK);
        e->Delete();
    } catch (...) {
    }
}

// Starts the basic-configuration query; unlike the traffic query, a failure to queue is reported
// through the callback.
PLUG_EXPORT void PlugGetBasicConfigInfor(const char* pszDevice, PlugBasicConfigCallback pfnCallback,
                                         const char* pszText, void* pUser) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    auto query = std::make_unique<BasicQuery>();
    query->pfnCallback = pfnCallback;
    query->pUser = pUser;
    query->strDevice = pszDevice;
    query->strText = pszText;
    try {
        CSnmpVarList list(kBasicConfigItems, MVT_SV, 0);
        // The host's text goes into item 5, the lanIfMacAddress entry.
        list.GetItem(5)->strValue = query->strText;
        Aim(*g_pBasicSession, query->strDevice, list, kStatusQueryTimeout);
        g_pBasicSession->GetAsync(&OnBasicConfigResult, true, query.get());
        query.release();
    } catch (CVRException* e) {
        PlugStatus status(1);
        // The message is read before Delete frees the exception.
        status.Message(e->GetMessageText()).Device(query->strDevice).Extra(query->strText);
        e->Delete();
        if (pfnCallback)
            pfnCallback(status.Get(), 0, nullptr, pUser);
    } catch (...) {
    }
}

// Reads firmware, MAC and mask with a blocking get. On any exception the output fields are left as
// the host passed them.
PLUG_EXPORT void PlugGetSystemInfo(const char* pszDevice, char* pszFirmware, char* pszMac,
                                   uint32_t* pnMask) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    try {
        CSnmpSession session;
        theApp.PointSession(session, CString(pszDevice));
        session.m_varList = CSnmpVarList(kSystemInfoItems, MVT_SV, 0);
        session.Get(true);
        // The host's buffers hold 256 bytes: at most 255 characters and always a NUL.
        CopyToField(pszFirmware, 256, session.m_varList.GetItem(0)->strValue);
        CopyToField(pszMac, 256, session.m_varList.GetItem(1)->strValue);
        // A mask the device gave no value for is the empty text, not 255.255.255.255.
        const CString& strMask = session.m_varList.GetItem(3)->strValue;
        if (pnMask)
            *pnMask = strMask == kSnmpNullText ? 0 : inet_addr(strMask);
    } catch (CVRException* e) {
        e->Delete();
    } catch (...) {
    }
}
