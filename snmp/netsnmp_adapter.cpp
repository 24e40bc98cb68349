#include "snmp/netsnmp_adapter.h"

// net-snmp's configuration header must come before its other headers.
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <net-snmp/library/large_fd_set.h>
#include <net-snmp/library/snmpusm.h>
#include <net-snmp/library/snmpv3.h>
#include <net-snmp/library/transform_oids.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/select.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>

namespace snmpio {
namespace {

// ---- status tables ---------------------------------------------------------------------------

#define ROW(e, s)                                                                                  \
    { e, #e, s }
const ErrorMapRow kErrorRows[] = {
    ROW(SNMPERR_SUCCESS, kOk),
    ROW(SNMPERR_GENERR, kClassError),
    ROW(SNMPERR_BAD_LOCPORT, kClassTransportFailed),
    ROW(SNMPERR_BAD_ADDRESS, kClassInvalidAddress),
    ROW(SNMPERR_BAD_SESSION, kClassInvalid),
    ROW(SNMPERR_TOO_LONG, kClassInvalidPdu),
    ROW(SNMPERR_NO_SOCKET, kClassTransportFailed),
    ROW(SNMPERR_V2_IN_V1, kClassInvalidOperation),
    ROW(SNMPERR_V1_IN_V2, kClassInvalidOperation),
    ROW(SNMPERR_BAD_ASN1_BUILD, kClassInvalidPdu),
    ROW(SNMPERR_BAD_SENDTO, kClassTransportFailed),
    ROW(SNMPERR_BAD_PARSE, kMpParseError),
    ROW(SNMPERR_BAD_VERSION, kClassInvalidOperation),
    ROW(SNMPERR_BAD_CONTEXT, kMpUnknownContext),
    ROW(SNMPERR_BAD_COMMUNITY, kMpCommunityError),
    ROW(SNMPERR_NOAUTH_DESPRIV, kUsmUnsupportedSecurityLevel),
    ROW(SNMPERR_ABORT, kClassError),
    ROW(SNMPERR_UNKNOWN_PDU, kMpUnknownPduHandlers),
    ROW(SNMPERR_TIMEOUT, kClassTimeout),
    ROW(SNMPERR_BAD_RECVFROM, kClassTransportFailed),
    ROW(SNMPERR_BAD_ENG_ID, kMpInvalidEngineId),
    ROW(SNMPERR_BAD_SEC_NAME, kUsmUnknownSecurityName),
    ROW(SNMPERR_BAD_SEC_LEVEL, kUsmUnsupportedSecurityLevel),
    ROW(SNMPERR_ASN_PARSE_ERR, kMpParseError),
    ROW(SNMPERR_UNKNOWN_SEC_MODEL, kMpUnsupportedSecurityModel),
    ROW(SNMPERR_INVALID_MSG, kMpInvalidMessage),
    ROW(SNMPERR_UNKNOWN_ENG_ID, kUsmUnknownEngineId),
    ROW(SNMPERR_UNKNOWN_USER_NAME, kUsmUnknownSecurityName),
    ROW(SNMPERR_UNSUPPORTED_SEC_LEVEL, kUsmUnsupportedSecurityLevel),
    ROW(SNMPERR_AUTHENTICATION_FAILURE, kUsmAuthenticationFailure),
    ROW(SNMPERR_NOT_IN_TIME_WINDOW, kUsmNotInTimeWindow),
    ROW(SNMPERR_DECRYPTION_ERR, kUsmDecryptionError),
    ROW(SNMPERR_SC_GENERAL_FAILURE, kUsmError),
    ROW(SNMPERR_SC_NOT_CONFIGURED, kUsmError),
    ROW(SNMPERR_KT_NOT_AVAILABLE, kUsmError),
    ROW(SNMPERR_UNKNOWN_REPORT, kMpInvalidMessage),
    ROW(SNMPERR_USM_GENERICERROR, kUsmError),
    ROW(SNMPERR_USM_UNKNOWNSECURITYNAME, kUsmUnknownSecurityName),
    ROW(SNMPERR_USM_UNSUPPORTEDSECURITYLEVEL, kUsmUnsupportedSecurityLevel),
    ROW(SNMPERR_USM_ENCRYPTIONERROR, kUsmEncryptionError),
    ROW(SNMPERR_USM_AUTHENTICATIONFAILURE, kUsmAuthenticationFailure),
    ROW(SNMPERR_USM_PARSEERROR, kUsmParseError),
    ROW(SNMPERR_USM_UNKNOWNENGINEID, kUsmUnknownEngineId),
    ROW(SNMPERR_USM_NOTINTIMEWINDOW, kUsmNotInTimeWindow),
    ROW(SNMPERR_USM_DECRYPTIONERROR, kUsmDecryptionError),
    ROW(SNMPERR_NOMIB, kClassInvalidOid),
    ROW(SNMPERR_RANGE, kClassInvalidPdu),
    ROW(SNMPERR_MAX_SUBID, kClassInvalidOid),
    ROW(SNMPERR_BAD_SUBID, kClassInvalidOid),
    ROW(SNMPERR_LONG_OID, kClassInvalidOid),
    ROW(SNMPERR_BAD_NAME, kClassInvalidOid),
    ROW(SNMPERR_VALUE, kClassInvalidPdu),
    ROW(SNMPERR_UNKNOWN_OBJID, kClassInvalidOid),
    ROW(SNMPERR_NULL_PDU, kClassInvalidPdu),
    ROW(SNMPERR_NO_VARS, kClassInvalidPdu),
    ROW(SNMPERR_VAR_TYPE, kClassInvalidPdu),
    ROW(SNMPERR_MALLOC, kClassResourceUnavailable),
    ROW(SNMPERR_PROTOCOL, kMpInvalidMessage),
    ROW(SNMPERR_TRANSPORT_NO_CONFIG, kClassTransportUnsupported),
    ROW(SNMPERR_TRANSPORT_CONFIG_ERROR, kClassTransportUnsupported),
};
#undef ROW

// The counters an agent names in a report PDU (RFC 3414 and RFC 3412).
const ReportMapRow kReportRows[] = {
    {"1.3.6.1.6.3.15.1.1.1", "usmStatsUnsupportedSecLevels", kUsmUnsupportedSecurityLevel},
    {"1.3.6.1.6.3.15.1.1.2", "usmStatsNotInTimeWindows", kUsmNotInTimeWindow},
    {"1.3.6.1.6.3.15.1.1.3", "usmStatsUnknownUserNames", kUsmUnknownSecurityName},
    {"1.3.6.1.6.3.15.1.1.4", "usmStatsUnknownEngineIDs", kUsmUnknownEngineId},
    {"1.3.6.1.6.3.15.1.1.5", "usmStatsWrongDigests", kUsmAuthenticationFailure},
    {"1.3.6.1.6.3.15.1.1.6", "usmStatsDecryptionErrors", kUsmDecryptionError},
    {"1.3.6.1.6.3.11.2.1.1", "snmpUnknownSecurityModels", kMpUnsupportedSecurityModel},
    {"1.3.6.1.6.3.11.2.1.2", "snmpInvalidMsgs", kMpInvalidMessage},
    {"1.3.6.1.6.3.11.2.1.3", "snmpUnknownPDUHandlers", kMpUnknownPduHandlers},
    {"1.3.6.1.6.3.12.1.4", "snmpUnavailableContexts", kMpUnavailableContext},
    {"1.3.6.1.6.3.12.1.5", "snmpUnknownContexts", kMpUnknownContext},
};

// ---- process state ---------------------------------------------------------------------------

struct AsyncSession {
    netsnmp_session* session = nullptr; // on net-snmp's session list
    bool retire = false;                // close once no pending request uses it
};

// The agent a request went to, as socket addresses (a host name may give several). A reply from
// anywhere else is not the agent's, whatever request id it carries.
using AgentEndpoints = std::vector<sockaddr_storage>;

// The callback data net-snmp holds for one asynchronous send (a probe for the engine id and the
// request after it are two sends). Releases of net-snmp differ in what they do with a request they
// give up on after repeated notInTimeWindow reports: the one built against here calls back with a
// security error, others clear the "waiting" field of the callback data as if it were the wait
// record of their own synchronous call. So the callback data is never a bare number but a record
// that starts with such a wait record, and it stays allocated until net-snmp has let go of the
// request (its last callback has returned, the send failed, or its session was closed).
struct AsyncTicket {
    synch_state wait{}; // first: what net-snmp may write through the callback data
    RequestHandle handle = 0;
    netsnmp_session* session = nullptr;
    AgentEndpoints agent; // where answers may come from
    // net-snmp called back with a report as a security error: it resends no more.
    bool retriesSpent = false;
    bool released = false; // net-snmp holds the request no longer
};
static_assert(std::is_standard_layout<AsyncTicket>::value && offsetof(AsyncTicket, wait) == 0,
              "net-snmp may write to the callback data as to a synch_state");

struct PendingRequest {
    Completion completion;
    netsnmp_session* session = nullptr; // the session the request went out on
    AsyncTicket* ticket = nullptr;      // the callback data of its latest send
    Target target;
    PduKind kind = PduKind::Get;
    std::shared_ptr<const std::vector<VarBind>> varbinds;
    bool probing = false; // still learning the agent's engine id
    // After an SNMPv3 time-out the agent's engine id is asked once more: a device replaced or
    // reset at the same address answers under a new one.
    bool rechecking = false;
    bool rechecked = false;
    std::string previousEngineId;
    AgentEndpoints agent; // where replies may come from
    // net-snmp may call back from inside the send itself when it fails; that failure belongs
    // to the sender, not to a completion.
    bool sending = false;
    int sendFailure = kOk;
    // A notInTimeWindow report makes net-snmp resend; if nothing follows by this time the
    // request ends with that report.
    bool awaitingResend = false;
    std::chrono::steady_clock::time_point resendDeadline;
};

struct State {
    bool initialised = false;
    LogSink sink = nullptr;
    std::map<std::string, AsyncSession> asyncSessions;
    std::map<std::string, void*> syncSessions; // single-session handles
    std::map<RequestHandle, PendingRequest> pending;
    std::vector<std::unique_ptr<AsyncTicket>> tickets; // callback data net-snmp may still hold
    std::map<std::string, std::string> engineIds;      // "address|port" -> engine id octets
    std::map<std::string, std::size_t> credentials;    // "address|port|user" -> fingerprint
    RequestHandle nextHandle = 1;
    int processingDepth = 0;
    bool shutdownDeferred = false; // asked for from inside a completion
    std::function<void()> socketsChanged;
    bool socketsDirty = false;
};

State& S() {
    static State state;
    return state;
}

void Log(const char* text) {
    if (S().sink)
        S().sink(text);
}

int LogCallback(int, int, void* serverarg, void*) {
    auto* message = static_cast<snmp_log_message*>(serverarg);
    if (message && message->msg && S().sink) {
        std::string line = message->msg;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        S().sink(("(net-snmp) " + line).c_str());
    }
    return 0;
}

std::chrono::steady_clock::time_point Now() {
    return std::chrono::steady_clock::now();
}

// ---- target helpers --------------------------------------------------------------------------

bool IsHex(const std::string& text) {
    if (text.empty() || text.size() % 2)
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::string HexToOctets(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return out;
}

std::string AgentKey(const Target& t) {
    return t.address + "|" + std::to_string(t.port);
}

std::size_t Fingerprint(const Target& t) {
    std::string material = std::to_string(t.authProtocol) + "\x1f" +
                           std::to_string(t.privProtocol) + "\x1f" + t.authPassPhrase + "\x1f" +
                           t.privPassPhrase;
    return std::hash<std::string>()(material);
}

std::string SessionKey(const Target& t) {
    std::string key = std::to_string(t.version) + "|" + AgentKey(t);
    if (t.version != 3)
        return key;
    return key + "|" + std::to_string(t.securityModel) + "|" + std::to_string(t.securityLevel) +
           "|" + t.securityName + "|" + std::to_string(Fingerprint(t)) + "|" + t.contextName + "|" +
           t.contextEngineId;
}

std::string PeerName(const Target& t) {
    in6_addr v6{};
    if (inet_pton(AF_INET6, t.address.c_str(), &v6) == 1)
        return "udp6:[" + t.address + "]:" + std::to_string(t.port);
    return "udp:" + t.address + ":" + std::to_string(t.port);
}

bool AddressValid(const std::string& address) {
    if (address.empty())
        return false;
    in_addr v4{};
    in6_addr v6{};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1 ||
        inet_pton(AF_INET6, address.c_str(), &v6) == 1)
        return true;
    addrinfo hints{};
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), nullptr, &hints, &found) != 0)
        return false;
    freeaddrinfo(found);
    return true;
}

AgentEndpoints ResolveAgent(const Target& t) {
    AgentEndpoints endpoints;
    // A plain address in either family is its own endpoint: no lookup at all (every request
    // resolves its agent). Other forms, scoped IPv6 addresses among them, go to the resolver.
    sockaddr_storage literal{};
    auto* v4 = reinterpret_cast<sockaddr_in*>(&literal);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&literal);
    if (inet_pton(AF_INET, t.address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(t.port);
        endpoints.push_back(literal);
        return endpoints;
    }
    if (inet_pton(AF_INET6, t.address.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(t.port);
        endpoints.push_back(literal);
        return endpoints;
    }
    addrinfo hints{};
    hints.ai_socktype = SOCK_DGRAM;
    // Other numeric forms (a scoped IPv6 address, a short IPv4 form) are read as addresses
    // first, which asks no name service; only a name is looked up.
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo* found = nullptr;
    if (getaddrinfo(t.address.c_str(), nullptr, &hints, &found) != 0) {
        hints.ai_flags = 0;
        found = nullptr;
        if (getaddrinfo(t.address.c_str(), nullptr, &hints, &found) != 0)
            return endpoints;
    }
    for (const addrinfo* a = found; a; a = a->ai_next) {
        sockaddr_storage endpoint{};
        if (a->ai_family == AF_INET && a->ai_addrlen >= sizeof(sockaddr_in)) {
            std::memcpy(&endpoint, a->ai_addr, sizeof(sockaddr_in));
            reinterpret_cast<sockaddr_in*>(&endpoint)->sin_port = htons(t.port);
        } else if (a->ai_family == AF_INET6 && a->ai_addrlen >= sizeof(sockaddr_in6)) {
            std::memcpy(&endpoint, a->ai_addr, sizeof(sockaddr_in6));
            reinterpret_cast<sockaddr_in6*>(&endpoint)->sin6_port = htons(t.port);
        } else {
            continue;
        }
        endpoints.push_back(endpoint);
    }
    freeaddrinfo(found);
    return endpoints;
}

// The UDP transport hands the sender's address with every received message; its record (an
// address pair, or a plain socket address) starts with the remote socket address.
bool FromAgent(const netsnmp_pdu* pdu, const AgentEndpoints& agent) {
    if (!pdu->transport_data || pdu->transport_data_length < static_cast<int>(sizeof(sockaddr)))
        return false;
    const auto* from = static_cast<const sockaddr*>(pdu->transport_data);
    const std::size_t length = static_cast<std::size_t>(pdu->transport_data_length);
    for (const sockaddr_storage& endpoint : agent) {
        if (from->sa_family != endpoint.ss_family)
            continue;
        if (from->sa_family == AF_INET && length >= sizeof(sockaddr_in)) {
            const auto* a = reinterpret_cast<const sockaddr_in*>(from);
            const auto* b = reinterpret_cast<const sockaddr_in*>(&endpoint);
            if (a->sin_port == b->sin_port && a->sin_addr.s_addr == b->sin_addr.s_addr)
                return true;
        } else if (from->sa_family == AF_INET6 && length >= sizeof(sockaddr_in6)) {
            const auto* a = reinterpret_cast<const sockaddr_in6*>(from);
            const auto* b = reinterpret_cast<const sockaddr_in6*>(&endpoint);
            if (a->sin6_port == b->sin6_port &&
                std::memcmp(&a->sin6_addr, &b->sin6_addr, sizeof(in6_addr)) == 0)
                return true;
        }
    }
    return false;
}

void LogForeignReply() {
    Log("(VrSNMP++) a reply that did not come from the agent asked was ignored");
}

const oid* AuthProtocolOid(int protocol, std::size_t* length) {
    switch (protocol) {
    case 2:
        *length = USM_AUTH_PROTO_MD5_LEN;
        return usmHMACMD5AuthProtocol;
    case 3:
        *length = USM_AUTH_PROTO_SHA_LEN;
        return usmHMACSHA1AuthProtocol;
    }
    return nullptr;
}

const oid* PrivProtocolOid(int protocol, std::size_t* length) {
    switch (protocol) {
#ifndef NETSNMP_DISABLE_DES
    case 2:
        *length = USM_PRIV_PROTO_DES_LEN;
        return usmDESPrivProtocol;
#endif
    case 19:
        *length = USM_PRIV_PROTO_AES_LEN;
        return usmAESPrivProtocol;
    }
    // Triple DES, IDEA and the longer AES keys have no engine in this build.
    return nullptr;
}

int CheckTargetImpl(const Target& t) {
    if (!AddressValid(t.address))
        return kClassInvalidAddress;
    if (t.version != 0 && t.version != 1 && t.version != 3)
        return kClassInvalidTarget;
    if (t.version != 3)
        return kOk;
    if (t.securityModel != 3)
        return kMpUnsupportedSecurityModel;
    if (t.securityLevel < 1 || t.securityLevel > 3)
        return kUsmUnsupportedSecurityLevel;
    std::size_t length = 0;
    if (t.securityLevel >= 2 && !AuthProtocolOid(t.authProtocol, &length))
        return kUsmUnsupportedAuthProtocol;
    if (t.securityLevel == 3 && !PrivProtocolOid(t.privProtocol, &length))
        return kUsmUnsupportedPrivProtocol;
    return kOk;
}

// Fills a session structure for the target; strings it points to live in holder.
struct SessionSetup {
    netsnmp_session session{};
    std::string peer, name, contextName, contextEngineId, securityEngineId;
};

int PrepareSession(const Target& t, SessionSetup& setup, bool probe) {
    snmp_sess_init(&setup.session);
    netsnmp_session& s = setup.session;
    setup.peer = PeerName(t);
    s.peername = const_cast<char*>(setup.peer.c_str());
    s.timeout = static_cast<long>(std::max(1, t.timeoutHundredths)) * 10000L;
    s.retries = std::max(0, t.retries);
    if (t.version == 0)
        s.version = SNMP_VERSION_1;
    else if (t.version == 1)
        s.version = SNMP_VERSION_2c;
    else
        s.version = SNMP_VERSION_3;
    if (t.version != 3)
        return kOk;

    s.securityModel = SNMP_SEC_MODEL_USM;
    if (probe) {
        // The discovery request of RFC 3414: unauthenticated, with an empty user name (so it
        // leaves no keys behind for a real user, and the report about it is one net-snmp reads
        // before it knows the agent's engine), answered with a report that carries the agent's
        // engine id. net-snmp's own discovery stays off (see KeepOwnDiscoveryOff).
        s.flags |= SNMP_FLAGS_DONT_PROBE;
        s.securityLevel = SNMP_SEC_LEVEL_NOAUTH;
        setup.name.clear();
        s.securityName = const_cast<char*>(setup.name.c_str());
        s.securityNameLen = 0;
        return kOk;
    }
    setup.name = t.securityName;
    s.securityName = const_cast<char*>(setup.name.c_str());
    s.securityNameLen = setup.name.size();
    s.securityLevel = t.securityLevel;
    auto known = S().engineIds.find(AgentKey(t));
    if (known != S().engineIds.end()) {
        setup.securityEngineId = known->second;
        s.securityEngineID =
            reinterpret_cast<u_char*>(const_cast<char*>(setup.securityEngineId.data()));
        s.securityEngineIDLen = setup.securityEngineId.size();
    }
    if (!t.contextName.empty()) {
        setup.contextName = t.contextName;
        s.contextName = const_cast<char*>(setup.contextName.c_str());
        s.contextNameLen = setup.contextName.size();
    }
    if (!t.contextEngineId.empty()) {
        setup.contextEngineId =
            IsHex(t.contextEngineId) ? HexToOctets(t.contextEngineId) : t.contextEngineId;
        s.contextEngineID =
            reinterpret_cast<u_char*>(const_cast<char*>(setup.contextEngineId.data()));
        s.contextEngineIDLen = setup.contextEngineId.size();
    }
    if (t.securityLevel >= SNMP_SEC_LEVEL_AUTHNOPRIV) {
        std::size_t length = 0;
        const oid* auth = AuthProtocolOid(t.authProtocol, &length);
        if (!auth)
            return kUsmUnsupportedAuthProtocol;
        s.securityAuthProto = const_cast<oid*>(auth);
        s.securityAuthProtoLen = length;
        s.securityAuthKeyLen = USM_AUTH_KU_LEN;
        if (generate_Ku(s.securityAuthProto, s.securityAuthProtoLen,
                        reinterpret_cast<const u_char*>(t.authPassPhrase.data()),
                        t.authPassPhrase.size(), s.securityAuthKey,
                        &s.securityAuthKeyLen) != SNMPERR_SUCCESS)
            return kUsmAuthenticationError;
    }
    if (t.securityLevel == SNMP_SEC_LEVEL_AUTHPRIV) {
        std::size_t length = 0;
        const oid* priv = PrivProtocolOid(t.privProtocol, &length);
        if (!priv)
            return kUsmUnsupportedPrivProtocol;
        s.securityPrivProto = const_cast<oid*>(priv);
        s.securityPrivProtoLen = length;
        s.securityPrivKeyLen = USM_PRIV_KU_LEN;
        if (generate_Ku(s.securityAuthProto, s.securityAuthProtoLen,
                        reinterpret_cast<const u_char*>(t.privPassPhrase.data()),
                        t.privPassPhrase.size(), s.securityPrivKey,
                        &s.securityPrivKeyLen) != SNMPERR_SUCCESS)
            return kUsmEncryptionError;
    }
    return kOk;
}

// net-snmp keeps one localised key set per user and engine and reuses it for every later
// session of that user; when the pass phrases change the old keys must go.
void PurgeUserKeys(const std::string& engineId, const std::string& user) {
    for (;;) {
        usmUser* found = usm_get_user(reinterpret_cast<const u_char*>(engineId.data()),
                                      engineId.size(), user.c_str());
        if (!found)
            return;
        usm_remove_user(found);
        usm_free_user(found);
    }
}

void RetireSessionsOfAgent(const std::string& agentKey, const std::string& user);

void NoteCredentials(const Target& t) {
    if (t.version != 3)
        return;
    std::string key = AgentKey(t) + "|" + t.securityName;
    std::size_t print = Fingerprint(t);
    auto it = S().credentials.find(key);
    if (it != S().credentials.end() && it->second == print)
        return;
    // A user seen for the first time, or with other pass phrases: whatever keys the library
    // holds for it are not ours to reuse.
    S().credentials[key] = print;
    auto engine = S().engineIds.find(AgentKey(t));
    if (engine != S().engineIds.end())
        PurgeUserKeys(engine->second, t.securityName);
    RetireSessionsOfAgent(AgentKey(t), t.securityName);
}

// ---- values ----------------------------------------------------------------------------------

void ToNetOid(const Oid& in, std::vector<oid>& out) {
    out.assign(in.begin(), in.end());
}

int AddVarBinds(netsnmp_pdu* pdu, PduKind kind, const std::vector<VarBind>& varbinds) {
    std::vector<oid> name;
    for (const VarBind& vb : varbinds) {
        ToNetOid(vb.oid, name);
        if (name.empty() || name.size() > MAX_OID_LEN)
            return kClassInvalidOid;
        if (kind != PduKind::Set) {
            snmp_add_null_var(pdu, name.data(), name.size());
            continue;
        }
        const Value& v = vb.value;
        netsnmp_variable_list* added = nullptr;
        switch (v.type) {
        case kInteger: {
            long value = static_cast<long>(v.integer);
            added = snmp_pdu_add_variable(pdu, name.data(), name.size(), ASN_INTEGER, &value,
                                          sizeof(value));
            break;
        }
        case kCounter32:
        case kGauge32:
        case kTimeTicks:
        case kUInteger32: {
            u_long value = static_cast<u_long>(v.integer) & 0xFFFFFFFFul;
            added =
                snmp_pdu_add_variable(pdu, name.data(), name.size(), v.type, &value, sizeof(value));
            break;
        }
        case kCounter64: {
            counter64 value{};
            std::uint64_t bits = static_cast<std::uint64_t>(v.integer);
            value.high = static_cast<u_long>(bits >> 32);
            value.low = static_cast<u_long>(bits & 0xFFFFFFFFu);
            added = snmp_pdu_add_variable(pdu, name.data(), name.size(), ASN_COUNTER64, &value,
                                          sizeof(value));
            break;
        }
        case kIpAddress: {
            std::string octets = v.octets;
            octets.resize(4, '\0');
            added = snmp_pdu_add_variable(pdu, name.data(), name.size(), ASN_IPADDRESS,
                                          octets.data(), 4);
            break;
        }
        case kOctetString:
        case kOpaque:
            added = snmp_pdu_add_variable(pdu, name.data(), name.size(), v.type, v.octets.data(),
                                          v.octets.size());
            break;
        case kObjectId: {
            std::vector<oid> value;
            ToNetOid(v.oid, value);
            added = snmp_pdu_add_variable(pdu, name.data(), name.size(), ASN_OBJECT_ID,
                                          value.data(), value.size() * sizeof(oid));
            break;
        }
        default:
            added = snmp_pdu_add_variable(pdu, name.data(), name.size(), ASN_NULL, nullptr, 0);
            break;
        }
        if (!added)
            return kClassInvalidPdu;
    }
    return kOk;
}

void ReadVarBinds(const netsnmp_pdu* pdu, std::vector<VarBind>& out) {
    out.clear();
    std::size_t count = 0;
    for (const netsnmp_variable_list* var = pdu->variables; var; var = var->next_variable)
        ++count;
    out.reserve(count);
    for (const netsnmp_variable_list* var = pdu->variables; var; var = var->next_variable) {
        VarBind vb;
        vb.oid.assign(var->name, var->name + var->name_length);
        Value& v = vb.value;
        v.type = var->type;
        switch (var->type) {
        case ASN_INTEGER:
            v.integer = var->val.integer ? *var->val.integer : 0;
            break;
        case ASN_COUNTER:
        case ASN_GAUGE:
        case ASN_TIMETICKS:
        case ASN_UINTEGER:
            v.integer =
                var->val.integer ? (static_cast<u_long>(*var->val.integer) & 0xFFFFFFFFul) : 0;
            break;
        case ASN_COUNTER64:
            if (var->val.counter64)
                v.integer = static_cast<std::int64_t>(
                    (static_cast<std::uint64_t>(var->val.counter64->high & 0xFFFFFFFFul) << 32) |
                    (var->val.counter64->low & 0xFFFFFFFFul));
            break;
        case ASN_OBJECT_ID:
            if (var->val.objid)
                v.oid.assign(var->val.objid, var->val.objid + var->val_len / sizeof(oid));
            break;
        case ASN_NULL:
        case SNMP_NOSUCHOBJECT:
        case SNMP_NOSUCHINSTANCE:
        case SNMP_ENDOFMIBVIEW:
            break;
        default:
            // Octet strings, addresses, opaque values and anything else arrive as octets.
            if (var->val.string)
                v.octets.assign(reinterpret_cast<const char*>(var->val.string), var->val_len);
            if (var->type != ASN_IPADDRESS && var->type != ASN_OCTET_STR && var->type != ASN_OPAQUE)
                v.type = kOctetString;
            break;
        }
        out.push_back(std::move(vb));
    }
}

int StatusOfReport(const netsnmp_pdu* pdu) {
    if (pdu->variables) {
        Oid name(pdu->variables->name, pdu->variables->name + pdu->variables->name_length);
        int status = StatusFromReportOid(name);
        if (status != kUnmapped)
            return status;
    }
    return StatusFromNetSnmpError(snmpv3_get_report_type(const_cast<netsnmp_pdu*>(pdu)));
}

// What a reply or report says, in the layer's terms.
void ReplyFromPdu(const netsnmp_pdu* pdu, Reply& reply) {
    if (pdu->command == SNMP_MSG_REPORT) {
        reply.status = StatusOfReport(pdu);
        return;
    }
    reply.status = static_cast<int>(pdu->errstat);
    reply.errorIndex = static_cast<int>(pdu->errindex);
    ReadVarBinds(pdu, reply.varbinds);
}

int CommandOf(PduKind kind) {
    switch (kind) {
    case PduKind::Get:
        return SNMP_MSG_GET;
    case PduKind::GetNext:
        return SNMP_MSG_GETNEXT;
    case PduKind::Set:
        return SNMP_MSG_SET;
    }
    return SNMP_MSG_GET;
}

netsnmp_pdu* BuildPdu(const Target& t, PduKind kind, const std::vector<VarBind>& varbinds,
                      int* status) {
    netsnmp_pdu* pdu = snmp_pdu_create(CommandOf(kind));
    if (!pdu) {
        *status = kClassResourceUnavailable;
        return nullptr;
    }
    if (t.version != 3) {
        pdu->community = static_cast<u_char*>(malloc(t.community.size() + 1));
        std::memcpy(pdu->community, t.community.c_str(), t.community.size() + 1);
        pdu->community_len = t.community.size();
    }
    *status = AddVarBinds(pdu, kind, varbinds);
    if (*status != kOk) {
        snmp_free_pdu(pdu);
        return nullptr;
    }
    return pdu;
}

int LastSessionError(void* handle) {
    int libError = 0, snmpError = 0;
    char* text = nullptr;
    snmp_sess_error(handle, &libError, &snmpError, &text);
    free(text);
    return snmpError;
}

// ---- engine id discovery ---------------------------------------------------------------------

void RememberEngineId(const Target& t, const u_char* id, std::size_t length) {
    if (id && length)
        S().engineIds[AgentKey(t)] = std::string(reinterpret_cast<const char*>(id), length);
}

bool HasEngineId(const Target& t) {
    return S().engineIds.count(AgentKey(t)) != 0;
}

// A bound on the probe that follows an SNMPv3 time-out: at most a second, no retry.
Target RecheckTarget(const Target& t) {
    Target probe = t;
    probe.timeoutHundredths = std::min(100, std::max(1, t.timeoutHundredths));
    probe.retries = 0;
    return probe;
}

// One request on a single session, waited for here: no other session's completion runs
// meanwhile. Like the asynchronous callback data (AsyncTicket), the record starts with the wait
// record some net-snmp releases write to when they give up after notInTimeWindow reports.
struct SyncWait {
    synch_state state{};
    const AgentEndpoints* agent = nullptr;
    Reply reply;
    std::string engineId; // the engine id the answer carried
};

int SyncCallback(int operation, netsnmp_session* session, int, netsnmp_pdu* pdu, void* magic) {
    auto* wait = static_cast<SyncWait*>(magic);
    if (operation == NETSNMP_CALLBACK_OP_RESEND)
        return 1;
    const bool report = pdu && pdu->command == SNMP_MSG_REPORT &&
                        (operation == NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE ||
                         operation == NETSNMP_CALLBACK_OP_SEC_ERROR);
    if ((operation == NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE && pdu) || report) {
        if (!FromAgent(pdu, *wait->agent)) {
            LogForeignReply();
            return 0; // the request stays outstanding
        }
        if (pdu->securityEngineIDLen)
            wait->engineId.assign(reinterpret_cast<const char*>(pdu->securityEngineID),
                                  pdu->securityEngineIDLen);
        wait->reply = Reply();
        ReplyFromPdu(pdu, wait->reply);
        // net-snmp resends after notInTimeWindow while retries remain; a report handed over as a
        // security error is its last word.
        wait->state.waiting = wait->reply.status == kUsmNotInTimeWindow &&
                                      operation == NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE
                                  ? 1
                                  : 0;
        return 1;
    }
    wait->reply = Reply();
    if (operation == NETSNMP_CALLBACK_OP_TIMED_OUT)
        wait->reply.status = kClassTimeout;
    else if (operation == NETSNMP_CALLBACK_OP_SEC_ERROR)
        wait->reply.status = session && session->s_snmp_errno
                                 ? StatusFromNetSnmpError(session->s_snmp_errno)
                                 : kUsmAuthenticationFailure;
    else
        wait->reply.status = kClassTransportFailed;
    wait->state.waiting = 0;
    return 1;
}

// Sends the PDU (always taken over) and waits. Returns the reply's status.
int SyncExchange(void* handle, netsnmp_pdu* pdu, const AgentEndpoints& agent, SyncWait& wait) {
    wait.agent = &agent;
    wait.state.waiting = 1;
    if (snmp_sess_async_send(handle, pdu, SyncCallback, &wait) == 0) {
        snmp_free_pdu(pdu);
        const int error = LastSessionError(handle);
        return wait.reply.status = StatusFromNetSnmpError(error ? error : SNMPERR_BAD_SENDTO);
    }
    while (wait.state.waiting) {
        netsnmp_large_fd_set readable;
        netsnmp_large_fd_set_init(&readable, FD_SETSIZE);
        int maxfd = 0, block = 1;
        timeval timeout{};
        snmp_sess_select_info2(handle, &maxfd, &readable, &timeout, &block);
        if (block) {
            // Nothing outstanding any more, yet no callback ended the wait: what the last answer
            // said (a notInTimeWindow report net-snmp gave up on) stands.
            netsnmp_large_fd_set_cleanup(&readable);
            if (wait.reply.status == kOk)
                wait.reply.status = kClassError;
            break;
        }
        const int ready = netsnmp_large_fd_set_select(maxfd, &readable, nullptr, nullptr, &timeout);
        if (ready > 0)
            snmp_sess_read2(handle, &readable);
        netsnmp_large_fd_set_cleanup(&readable);
        if (ready < 0 && errno != EINTR) {
            wait.reply.status = kClassTransportFailed;
            break;
        }
        // Also while datagrams keep arriving (a flood of foreign replies), the request's time
        // runs out.
        if (wait.state.waiting)
            snmp_sess_timeout(handle);
    }
    return wait.reply.status;
}

// net-snmp clears the "don't probe" flag of a session once it is open, and then, before it sends
// the first request of an SNMPv3 session that knows no engine id, runs a discovery of its own and
// waits for it: inside the asynchronous send, for the whole time-out when the agent is silent. The
// probe sessions are the discovery, so the flag goes back on.
void KeepOwnDiscoveryOff(netsnmp_session* opened) {
    if (opened && opened->version == SNMP_VERSION_3)
        opened->flags |= SNMP_FLAGS_DONT_PROBE;
}

// The discovery request: a get without bindings from the empty user (named on the request
// itself, as a session's empty name counts as none).
netsnmp_pdu* NewProbePdu() {
    netsnmp_pdu* pdu = snmp_pdu_create(SNMP_MSG_GET);
    if (pdu) {
        pdu->securityName = static_cast<char*>(calloc(1, 1));
        pdu->securityNameLen = 0;
    }
    return pdu;
}

// Asks the agent for its engine id on a single session of its own; empty when none came.
std::string ProbeEngineIdSync(const Target& t, int* status) {
    SessionSetup setup;
    PrepareSession(t, setup, true);
    void* handle = snmp_sess_open(&setup.session);
    if (!handle) {
        *status = StatusFromNetSnmpError(snmp_errno ? snmp_errno : SNMPERR_BAD_SESSION);
        return std::string();
    }
    KeepOwnDiscoveryOff(snmp_sess_session(handle));
    netsnmp_pdu* probe = NewProbePdu();
    if (!probe) {
        snmp_sess_close(handle);
        *status = kClassResourceUnavailable;
        return std::string();
    }
    probe->flags |= UCD_MSG_FLAG_FORCE_PDU_COPY;
    SyncWait wait;
    const AgentEndpoints agent = ResolveAgent(t);
    *status = SyncExchange(handle, probe, agent, wait);
    snmp_sess_close(handle);
    return wait.engineId;
}

// Blocking discovery for synchronous requests.
int DiscoverEngineIdSync(const Target& t) {
    int status = kOk;
    const std::string id = ProbeEngineIdSync(t, &status);
    if (!id.empty()) {
        S().engineIds[AgentKey(t)] = id;
        return kOk;
    }
    return status == kClassTimeout ? kClassTimeout : kMpInvalidEngineId;
}

// ---- synchronous sessions --------------------------------------------------------------------

void* SyncSessionFor(const Target& t, int* status) {
    std::string key = SessionKey(t);
    auto it = S().syncSessions.find(key);
    if (it != S().syncSessions.end()) {
        *status = kOk;
        return it->second;
    }
    SessionSetup setup;
    *status = PrepareSession(t, setup, false);
    if (*status != kOk)
        return nullptr;
    void* handle = snmp_sess_open(&setup.session);
    if (!handle) {
        *status = StatusFromNetSnmpError(snmp_errno ? snmp_errno : SNMPERR_BAD_SESSION);
        return nullptr;
    }
    S().syncSessions[key] = handle;
    return handle;
}

// ---- asynchronous sessions -------------------------------------------------------------------

int AsyncCallback(int operation, netsnmp_session* session, int reqid, netsnmp_pdu* pdu,
                  void* magic);

void MarkSocketsDirty() {
    S().socketsDirty = true;
}

netsnmp_session* AsyncSessionFor(const std::string& key, const Target& t, bool probe, int* status) {
    auto it = S().asyncSessions.find(key);
    if (it != S().asyncSessions.end() && !it->second.retire) {
        *status = kOk;
        return it->second.session;
    }
    SessionSetup setup;
    *status = PrepareSession(t, setup, probe);
    if (*status != kOk)
        return nullptr;
    netsnmp_session* opened = snmp_open(&setup.session);
    if (!opened) {
        *status = StatusFromNetSnmpError(snmp_errno ? snmp_errno : SNMPERR_BAD_SESSION);
        return nullptr;
    }
    if (probe)
        KeepOwnDiscoveryOff(opened);
    if (it != S().asyncSessions.end()) {
        // The retired session stays open under a private name until its requests are done.
        AsyncSession old = it->second;
        S().asyncSessions.erase(it);
        S().asyncSessions["retired|" + std::to_string(S().nextHandle++) + "|" + key] = old;
    }
    AsyncSession& entry = S().asyncSessions[key];
    entry.session = opened;
    MarkSocketsDirty();
    return opened;
}

// Closing a session makes net-snmp time out its requests at once, from inside the close; only
// sessions that no pending request uses are closed.
bool InUse(const netsnmp_session* session) {
    for (const auto& entry : S().pending)
        if (entry.second.session == session)
            return true;
    return false;
}

// net-snmp drops every request of a session it closes.
void CloseAsyncSession(netsnmp_session* session) {
    snmp_close(session);
    for (const auto& ticket : S().tickets)
        if (ticket->session == session)
            ticket->released = true;
}

// Frees the callback data net-snmp has let go of. Only outside net-snmp's own calls: a record is
// released from inside a callback, and net-snmp may still write to it after the callback returns.
void FreeReleasedTickets() {
    if (S().processingDepth > 0)
        return;
    auto& tickets = S().tickets;
    tickets.erase(std::remove_if(tickets.begin(), tickets.end(),
                                 [](const std::unique_ptr<AsyncTicket>& t) { return t->released; }),
                  tickets.end());
}

void CloseIdleRetiredSessions() {
    if (S().processingDepth > 0)
        return;
    for (auto it = S().asyncSessions.begin(); it != S().asyncSessions.end();) {
        if (it->second.retire && !InUse(it->second.session)) {
            CloseAsyncSession(it->second.session);
            it = S().asyncSessions.erase(it);
            MarkSocketsDirty();
        } else {
            ++it;
        }
    }
    FreeReleasedTickets();
}

// The sessions of that agent for that user (every user when the user is empty).
void RetireSessionsOfAgent(const std::string& agentKey, const std::string& user) {
    auto matches = [&](const std::string& key) {
        return key.find("|" + agentKey + "|") != std::string::npos &&
               (user.empty() || key.find("|" + user + "|") != std::string::npos);
    };
    for (auto it = S().syncSessions.begin(); it != S().syncSessions.end();) {
        if (matches(it->first)) {
            snmp_sess_close(it->second);
            it = S().syncSessions.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& entry : S().asyncSessions)
        if (matches(entry.first))
            entry.second.retire = true;
    CloseIdleRetiredSessions();
}

// The agent answers under another engine id than the one cached: the keys localised for the
// old one and the sessions that carry it go, and later requests use the new id.
void SwitchEngineId(const Target& t, const std::string& engineId) {
    const std::string agent = AgentKey(t);
    auto known = S().engineIds.find(agent);
    if (known != S().engineIds.end())
        for (const auto& user : S().credentials)
            if (user.first.compare(0, agent.size() + 1, agent + "|") == 0)
                PurgeUserKeys(known->second, user.first.substr(agent.size() + 1));
    S().engineIds[agent] = engineId;
    RetireSessionsOfAgent(agent, std::string());
    Log("(VrSNMP++) the agent answers under a new engine id");
}

// Sends the request, or first a probe for the agent's engine id when none is known (or when
// request.rechecking asks for one after a time-out).
int SendAsync(RequestHandle handle, PendingRequest& request) {
    const bool probe =
        request.target.version == 3 && (request.rechecking || !HasEngineId(request.target));
    request.probing = probe;
    std::string key = probe ? "probe|" + AgentKey(request.target) : SessionKey(request.target);
    const Target timing = request.rechecking ? RecheckTarget(request.target) : request.target;
    int status = kOk;
    netsnmp_session* session = AsyncSessionFor(key, request.target, probe, &status);
    if (!session)
        return status;
    session->timeout = static_cast<long>(std::max(1, timing.timeoutHundredths)) * 10000L;
    session->retries = std::max(0, timing.retries);
    netsnmp_pdu* pdu = nullptr;
    if (probe) {
        pdu = NewProbePdu();
        if (!pdu)
            return kClassResourceUnavailable;
    } else {
        pdu = BuildPdu(request.target, request.kind, *request.varbinds, &status);
        if (!pdu)
            return status;
    }
    S().tickets.push_back(std::make_unique<AsyncTicket>());
    AsyncTicket* ticket = S().tickets.back().get();
    ticket->handle = handle;
    ticket->session = session;
    ticket->agent = request.agent;
    request.session = session;
    request.ticket = ticket;
    request.sending = true;
    request.sendFailure = kOk;
    const int sent = snmp_async_send(session, pdu, AsyncCallback, ticket);
    request.sending = false;
    if (sent == 0) {
        // A request that could not be sent is not kept.
        ticket->released = true;
        int error = session->s_snmp_errno ? session->s_snmp_errno : snmp_errno;
        snmp_free_pdu(pdu);
        if (request.sendFailure != kOk)
            return request.sendFailure;
        return StatusFromNetSnmpError(error ? error : SNMPERR_BAD_SENDTO);
    }
    return kOk;
}

void RunCompletion(PendingRequest& request, Reply& reply) {
    if (!request.completion)
        return;
    // Nothing may unwind through net-snmp's C frames.
    try {
        request.completion(reply);
    } catch (const std::exception& e) {
        Log((std::string("(VrSNMP++) completion failed: ") + e.what()).c_str());
    } catch (...) {
        Log("(VrSNMP++) completion failed with an unknown exception");
    }
}

void Finish(RequestHandle handle, Reply& reply) {
    auto it = S().pending.find(handle);
    if (it == S().pending.end())
        return;
    PendingRequest request = std::move(it->second);
    S().pending.erase(it);
    RunCompletion(request, reply);
}

int AsyncCallback(int operation, netsnmp_session* session, int, netsnmp_pdu* pdu, void* magic) {
    auto* ticket = static_cast<AsyncTicket*>(magic);
    if (operation == NETSNMP_CALLBACK_OP_RESEND || !ticket)
        return 1;
    // A report may come as a received message or as a security error (net-snmp hands a report
    // over as both, or as a security error once it resends no more); either way it answers the
    // request.
    const bool report = pdu && pdu->command == SNMP_MSG_REPORT &&
                        (operation == NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE ||
                         operation == NETSNMP_CALLBACK_OP_SEC_ERROR);
    const bool answer = (operation == NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE && pdu) || report;
    if (answer && !FromAgent(pdu, ticket->agent)) {
        LogForeignReply();
        return 0; // the request stays outstanding
    }
    // Whether net-snmp lets go of the request once this read or time-out has been handled: it
    // keeps one only to resend it after a notInTimeWindow report.
    if (operation == NETSNMP_CALLBACK_OP_SEC_ERROR && report)
        ticket->retriesSpent = true;
    const bool timeWindow = report && StatusOfReport(pdu) == kUsmNotInTimeWindow;
    if (operation == NETSNMP_CALLBACK_OP_TIMED_OUT ||
        (answer && (!timeWindow || ticket->retriesSpent)))
        ticket->released = true;

    const RequestHandle handle = ticket->handle;
    auto it = S().pending.find(handle);
    // Completed or cancelled before: a second call for a report, a late time-out, or the
    // close of a retired session. A call about an earlier send (the engine-id probe) belongs to
    // a phase that is over as well.
    if (it == S().pending.end() || it->second.ticket != ticket)
        return 1;
    PendingRequest& request = it->second;
    Reply reply;
    if (request.sending) {
        request.sendFailure =
            operation == NETSNMP_CALLBACK_OP_TIMED_OUT ? kClassTimeout : kClassTransportFailed;
        return 1;
    }
    if (answer) {
        if (request.probing && request.rechecking) {
            request.rechecking = false;
            const std::string now =
                pdu->securityEngineIDLen
                    ? std::string(reinterpret_cast<const char*>(pdu->securityEngineID),
                                  pdu->securityEngineIDLen)
                    : std::string();
            if (now.empty() || now == request.previousEngineId) {
                reply.status = kClassTimeout;
                Finish(handle, reply);
                return 1;
            }
            SwitchEngineId(request.target, now);
            const int status = SendAsync(handle, request);
            if (status != kOk) {
                reply.status = status;
                Finish(handle, reply);
            }
            return 1;
        }
        if (request.probing) {
            if (pdu->securityEngineIDLen)
                RememberEngineId(request.target, pdu->securityEngineID, pdu->securityEngineIDLen);
            if (!HasEngineId(request.target)) {
                reply.status = kMpInvalidEngineId;
                Finish(handle, reply);
                return 1;
            }
            int status = SendAsync(handle, request);
            if (status != kOk) {
                reply.status = status;
                Finish(handle, reply);
            }
            return 1;
        }
        if (pdu->command == SNMP_MSG_REPORT) {
            int status = StatusOfReport(pdu);
            if (status == kUsmNotInTimeWindow && !ticket->retriesSpent) {
                // net-snmp resends this one with fresh time values while retries remain.
                request.awaitingResend = true;
                request.resendDeadline =
                    Now() +
                    std::chrono::milliseconds(10LL * std::max(1, request.target.timeoutHundredths) *
                                              (std::max(0, request.target.retries) + 2));
                return 1;
            }
            reply.status = status;
        } else {
            ReplyFromPdu(pdu, reply);
        }
        Finish(handle, reply);
        return 1;
    }
    if (operation == NETSNMP_CALLBACK_OP_TIMED_OUT && request.target.version == 3 &&
        !request.probing && !request.rechecked && HasEngineId(request.target)) {
        // Silent under the engine id we know: ask the agent for its id once more (briefly).
        request.rechecked = true;
        request.rechecking = true;
        request.previousEngineId = S().engineIds[AgentKey(request.target)];
        if (SendAsync(handle, request) == kOk)
            return 1;
        request.rechecking = false;
    }
    if (operation == NETSNMP_CALLBACK_OP_TIMED_OUT)
        reply.status = kClassTimeout;
    else if (operation == NETSNMP_CALLBACK_OP_SEND_FAILED ||
             operation == NETSNMP_CALLBACK_OP_DISCONNECT)
        reply.status = kClassTransportFailed;
    else if (operation == NETSNMP_CALLBACK_OP_SEC_ERROR)
        reply.status = session && session->s_snmp_errno
                           ? StatusFromNetSnmpError(session->s_snmp_errno)
                           : kUsmAuthenticationFailure;
    else
        return 1;
    Finish(handle, reply);
    return 1;
}

void ExpireStalledResends() {
    const auto now = Now();
    std::vector<RequestHandle> overdue;
    for (auto& entry : S().pending)
        if (entry.second.awaitingResend && entry.second.resendDeadline <= now)
            overdue.push_back(entry.first);
    for (RequestHandle handle : overdue) {
        auto it = S().pending.find(handle);
        if (it == S().pending.end())
            continue;
        Reply reply;
        reply.status = kUsmNotInTimeWindow;
        Finish(handle, reply);
    }
}

void NotifySocketsChanged() {
    if (!S().socketsDirty || S().processingDepth > 0)
        return;
    S().socketsDirty = false;
    if (S().socketsChanged) {
        auto hook = S().socketsChanged;
        hook();
    }
}

} // namespace

// ---- public: process-wide --------------------------------------------------------------------

int Initialise(const std::string& localEngineId, unsigned boots, const std::string& privateFolder) {
    if (S().initialised)
        return kOk;
    // net-snmp is started once per process: its initialisation cannot be repeated after
    // snmp_shutdown (the security modules would stay unregistered), so a stop of the layer
    // only closes what the layer opened and a later start reuses the library as it is.
    static bool libraryStarted = false;
    if (!libraryStarted) {
        if (!privateFolder.empty()) {
            netsnmp_ds_set_string(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_PERSISTENT_DIR,
                                  privateFolder.c_str());
            netsnmp_ds_set_string(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_CONFIGURATION_DIR,
                                  privateFolder.c_str());
        }
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_PERSIST_STATE, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_LOAD_HOST_FILES, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_NO_DISCOVERY, 1);
        netsnmp_ds_set_int(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_MIB_WARNINGS, 0);
        // No MIB directory and no MIB module: object identifiers stay numeric and no file is
        // read.
        netsnmp_set_mib_directory("");
        netsnmp_ds_set_string(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_MIBDIRS, "");
        snmp_disable_log();
        netsnmp_register_loghandler(NETSNMP_LOGHANDLER_CALLBACK, LOG_INFO);
        snmp_register_callback(SNMP_CALLBACK_LIBRARY, SNMP_CALLBACK_LOGGING, LogCallback, nullptr);
        init_snmp("kwr_snmp");
        libraryStarted = true;
    }
    setup_engineID(nullptr, localEngineId.c_str());
    S().initialised = true;
    SetLocalEngineBoots(boots);
    return kOk;
}

void Shutdown() {
    if (!S().initialised)
        return;
    if (S().processingDepth > 0) {
        // Sessions cannot close under net-snmp's own read loop; no completion runs from here on,
        // and the rest happens when the loop has returned.
        S().pending.clear();
        S().shutdownDeferred = true;
        return;
    }
    S().shutdownDeferred = false;
    // No completion runs after this: the requests are forgotten before their sessions close
    // (closing makes net-snmp time them out at once).
    S().pending.clear();
    for (auto& entry : S().asyncSessions)
        CloseAsyncSession(entry.second.session);
    S().asyncSessions.clear();
    FreeReleasedTickets();
    for (auto& entry : S().syncSessions)
        snmp_sess_close(entry.second);
    S().syncSessions.clear();
    for (auto& engine : S().engineIds)
        for (auto& user : S().credentials) {
            const std::string prefix = engine.first + "|";
            if (user.first.compare(0, prefix.size(), prefix) == 0)
                PurgeUserKeys(engine.second, user.first.substr(prefix.size()));
        }
    S().engineIds.clear();
    S().credentials.clear();
    S().initialised = false;
    S().socketsDirty = true;
    NotifySocketsChanged();
}

bool IsInitialised() {
    return S().initialised;
}

unsigned LocalEngineBoots() {
    return S().initialised ? static_cast<unsigned>(snmpv3_local_snmpEngineBoots()) : 0;
}

void SetLocalEngineBoots(unsigned boots) {
    if (!S().initialised || boots == 0)
        return;
    // The persistent-file handler is the one way in; it stores what it reads plus one, as the
    // file holds the boots of the previous run.
    char value[16];
    std::snprintf(value, sizeof(value), "%u", boots - 1);
    engineBoots_conf("engineBoots", value);
}

void SetLogSink(LogSink sink) {
    S().sink = sink;
}

// ---- public: requests ------------------------------------------------------------------------

int CheckTarget(const Target& target) {
    return CheckTargetImpl(target);
}

namespace {
int SyncRequestOnce(const Target& target, PduKind kind, const std::vector<VarBind>& varbinds,
                    const AgentEndpoints& agent, Reply& reply) {
    int status = kOk;
    if (target.version == 3 && !HasEngineId(target)) {
        status = DiscoverEngineIdSync(target);
        if (status != kOk)
            return reply.status = status;
    }
    void* handle = SyncSessionFor(target, &status);
    if (!handle)
        return reply.status = status;
    netsnmp_session* session = snmp_sess_session(handle);
    session->timeout = static_cast<long>(std::max(1, target.timeoutHundredths)) * 10000L;
    session->retries = std::max(0, target.retries);
    netsnmp_pdu* pdu = BuildPdu(target, kind, varbinds, &status);
    if (!pdu)
        return reply.status = status;
    SyncWait wait;
    SyncExchange(handle, pdu, agent, wait);
    reply = std::move(wait.reply);
    return reply.status;
}
} // namespace

int SyncRequest(const Target& target, PduKind kind, const std::vector<VarBind>& varbinds,
                Reply& reply) {
    reply = Reply();
    if (!S().initialised)
        return reply.status = kClassInvalid;
    int status = CheckTargetImpl(target);
    if (status != kOk)
        return reply.status = status;
    NoteCredentials(target);
    const AgentEndpoints agent = ResolveAgent(target);
    const bool knewEngine = target.version == 3 && HasEngineId(target);
    status = SyncRequestOnce(target, kind, varbinds, agent, reply);
    if (status != kClassTimeout || !knewEngine)
        return status;
    // Silent under the engine id we know: a new device (or a reset one) at that address answers
    // a probe under its own id, and then the request once more.
    const std::string previous = S().engineIds[AgentKey(target)];
    int probeStatus = kOk;
    const std::string now = ProbeEngineIdSync(RecheckTarget(target), &probeStatus);
    if (now.empty() || now == previous)
        return status;
    SwitchEngineId(target, now);
    return SyncRequestOnce(target, kind, varbinds, agent, reply);
}

int AsyncRequest(const Target& target, PduKind kind, const std::vector<VarBind>& varbinds,
                 Completion completion, RequestHandle* handle) {
    return AsyncRequest(target, kind, std::make_shared<const std::vector<VarBind>>(varbinds),
                        std::move(completion), handle);
}

int AsyncRequest(const Target& target, PduKind kind,
                 std::shared_ptr<const std::vector<VarBind>> varbinds, Completion completion,
                 RequestHandle* handle) {
    if (!varbinds)
        varbinds = std::make_shared<const std::vector<VarBind>>();
    if (!S().initialised)
        return kClassInvalid;
    int status = CheckTargetImpl(target);
    if (status != kOk)
        return status;
    NoteCredentials(target);
    RequestHandle id = S().nextHandle++;
    PendingRequest& request = S().pending[id];
    request.completion = std::move(completion);
    request.target = target;
    request.kind = kind;
    request.varbinds = std::move(varbinds);
    request.agent = ResolveAgent(target);
    status = SendAsync(id, request);
    if (status != kOk) {
        S().pending.erase(id);
        FreeReleasedTickets();
        return status;
    }
    if (handle)
        *handle = id;
    // The pump's timer sleeps while nothing is outstanding; the hook wakes it for this request.
    S().socketsDirty = true;
    NotifySocketsChanged();
    return kOk;
}

void CancelRequest(RequestHandle handle) {
    auto it = S().pending.find(handle);
    if (it == S().pending.end())
        return;
    // net-snmp still owns the request; its final callback finds no entry and does nothing.
    it->second.completion = nullptr;
    S().pending.erase(it);
}

std::size_t PendingRequestCount() {
    return S().pending.size();
}

namespace {
int SocketOf(const AsyncSession& session) {
    void* internal = snmp_sess_pointer(session.session);
    netsnmp_transport* transport = internal ? snmp_sess_transport(internal) : nullptr;
    return transport ? transport->sock : -1;
}

bool IsAsyncSocket(int fd) {
    for (auto& entry : S().asyncSessions)
        if (SocketOf(entry.second) == fd)
            return true;
    return false;
}
} // namespace

void ProcessPendingEvents(int readableSocket) {
    if (!S().initialised || S().processingDepth > 0)
        return;
    ++S().processingDepth;
    // A host process may hold more descriptors than a plain fd_set can name.
    netsnmp_large_fd_set readable;
    netsnmp_large_fd_set_init(&readable, FD_SETSIZE);
    if (readableSocket >= 0 && IsAsyncSocket(readableSocket)) {
        // The caller's wait has just seen a reply on it: read it without a second look.
        NETSNMP_LARGE_FD_SET(readableSocket, &readable);
        snmp_read2(&readable);
    } else {
        int maxfd = 0, block = 0;
        timeval wait{};
        snmp_select_info2(&maxfd, &readable, &wait, &block);
        timeval zero{};
        if (maxfd > 0 &&
            netsnmp_large_fd_set_select(maxfd, &readable, nullptr, nullptr, &zero) > 0)
            snmp_read2(&readable);
    }
    netsnmp_large_fd_set_cleanup(&readable);
    snmp_timeout();
    ExpireStalledResends();
    --S().processingDepth;
    if (S().shutdownDeferred) {
        Shutdown();
        return;
    }
    CloseIdleRetiredSessions();
    FreeReleasedTickets();
    NotifySocketsChanged();
}

bool IsProcessingEvents() {
    return S().processingDepth > 0;
}

std::vector<int> AsyncSockets() {
    std::vector<int> sockets;
    for (auto& entry : S().asyncSessions) {
        const int fd = SocketOf(entry.second);
        if (fd >= 0)
            sockets.push_back(fd);
    }
    return sockets;
}

void SetSocketsChangedHook(std::function<void()> hook) {
    S().socketsChanged = std::move(hook);
}

bool DecodeReplyMessage(const std::uint8_t* data, std::size_t length, Reply& reply) {
    reply = Reply();
    // net-snmp's parsers take writable buffers.
    std::vector<u_char> buffer(data, data + length);
    std::size_t rest = length;
    u_char community[COMMUNITY_MAX_LEN];
    std::size_t communityLength = sizeof(community);
    long version = 0;
    u_char* body = snmp_comstr_parse(buffer.data(), &rest, community, &communityLength, &version);
    if (!body || (version != SNMP_VERSION_1 && version != SNMP_VERSION_2c))
        return false;
    netsnmp_pdu* pdu = snmp_pdu_create(SNMP_MSG_RESPONSE);
    if (!pdu)
        return false;
    pdu->version = version;
    const bool read = snmp_pdu_parse(pdu, body, &rest) == 0 &&
                      (pdu->command == SNMP_MSG_RESPONSE || pdu->command == SNMP_MSG_REPORT);
    if (read)
        ReplyFromPdu(pdu, reply);
    snmp_free_pdu(pdu);
    return read;
}

void ForgetEngineIds() {
    for (auto& engine : S().engineIds)
        for (auto& user : S().credentials) {
            std::string prefix = engine.first + "|";
            if (user.first.compare(0, prefix.size(), prefix) == 0)
                PurgeUserKeys(engine.second, user.first.substr(prefix.size()));
        }
    S().engineIds.clear();
    S().credentials.clear();
    for (auto& entry : S().syncSessions)
        snmp_sess_close(entry.second);
    S().syncSessions.clear();
    for (auto& entry : S().asyncSessions)
        entry.second.retire = true;
    CloseIdleRetiredSessions();
}

std::size_t CachedEngineIdCount() {
    return S().engineIds.size();
}

// ---- public: conversions and tables ----------------------------------------------------------

bool ParseOid(const std::string& text, Oid& out) {
    out.clear();
    // One allocation for the whole name: this runs for every binding of every reply.
    out.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '.')) + 1);
    std::size_t i = 0;
    if (!text.empty() && text[0] == '.')
        i = 1;
    if (i >= text.size())
        return false;
    while (i < text.size()) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        std::uint64_t value = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
            if (value > 0xFFFFFFFFull)
                return false;
            ++i;
        }
        out.push_back(static_cast<std::uint32_t>(value));
        if (i < text.size()) {
            if (text[i] != '.' || i + 1 == text.size())
                return false;
            ++i;
        }
    }
    return !out.empty() && out.size() <= MAX_OID_LEN;
}

void FormatOid(const Oid& oid, std::string& out) {
    // Called for every binding of every reply: no formatted output, and the text's storage is
    // reused.
    char text[MAX_OID_LEN * 11];
    char* end = text;
    const std::size_t n = std::min<std::size_t>(oid.size(), MAX_OID_LEN);
    char digits[10];
    for (std::size_t i = 0; i < n; ++i) {
        if (i)
            *end++ = '.';
        std::uint32_t v = oid[i];
        // Most sub-identifiers have one or two digits.
        if (v < 10) {
            *end++ = static_cast<char>('0' + v);
            continue;
        }
        if (v < 100) {
            *end++ = static_cast<char>('0' + v / 10);
            *end++ = static_cast<char>('0' + v % 10);
            continue;
        }
        int k = 0;
        do {
            digits[k++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v);
        while (k)
            *end++ = digits[--k];
    }
    out.assign(text, static_cast<std::size_t>(end - text));
    // Names longer than any agent sends are still formatted in full.
    for (std::size_t i = n; i < oid.size(); ++i)
        out += "." + std::to_string(oid[i]);
}

std::string FormatOid(const Oid& oid) {
    std::string text;
    FormatOid(oid, text);
    return text;
}

bool OidIsUnder(const Oid& oid, const Oid& prefix) {
    return oid.size() > prefix.size() && std::equal(prefix.begin(), prefix.end(), oid.begin());
}

int CompareOids(const Oid& a, const Oid& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

const ErrorMapRow* ErrorMapRows(std::size_t* count) {
    *count = sizeof(kErrorRows) / sizeof(kErrorRows[0]);
    return kErrorRows;
}

int StatusFromNetSnmpError(int error) {
    for (const ErrorMapRow& row : kErrorRows)
        if (row.netsnmpError == error)
            return row.status;
    return kUnmapped;
}

const ReportMapRow* ReportMapRows(std::size_t* count) {
    *count = sizeof(kReportRows) / sizeof(kReportRows[0]);
    return kReportRows;
}

int StatusFromReportOid(const Oid& name) {
    for (const ReportMapRow& row : kReportRows) {
        Oid counter;
        if (!ParseOid(row.oid, counter))
            continue;
        if (name == counter || OidIsUnder(name, counter))
            return row.status;
    }
    return kUnmapped;
}

} // namespace snmpio
