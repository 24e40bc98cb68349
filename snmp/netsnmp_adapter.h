// The one place where the SNMP layer meets net-snmp.
//
// Everything above this header speaks in the layer's own terms: dotted object identifiers,
// typed values, target parameters with the protocol numbering the layer's callers use, and
// status numbers that TranslateSnmpError understands (0 success, 1..18 a reply's error status,
// -1..-23 transport and request failures, -1402..-1418 message processing, 1401..1414 user-based
// security). net-snmp's headers are included only by netsnmp_adapter.cpp.
//
// Requests come in two forms. Synchronous requests run on net-snmp's single-session API, on
// sessions of their own, so no asynchronous completion can run while one waits. Asynchronous
// requests go on net-snmp's session list and complete only inside ProcessPendingEvents, which
// the event pump calls from its ticks. A completion runs at most once, never for a cancelled
// request, and never inside another completion.
//
// NOTE: single-threaded; every function must be called on the thread that called Initialise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace snmpio {

// Status numbers handed to TranslateSnmpError.
enum Status : int {
    kOk = 0,
    kNoSuchName = 2,
    kClassError = -1,
    kClassResourceUnavailable = -2,
    kClassInternalError = -3,
    kClassUnsupported = -4,
    kClassTimeout = -5,
    kClassSessionDestroyed = -8,
    kClassInvalid = -10,
    kClassInvalidPdu = -11,
    kClassInvalidTarget = -12,
    kClassInvalidOperation = -16,
    kClassInvalidOid = -17,
    kClassInvalidAddress = -18,
    kClassTransportUnsupported = -20,
    kClassTransportFailed = -22,
    kMpUnsupportedSecurityModel = -1402,
    kMpNotInTimeWindow = -1403,
    kMpInvalidMessage = -1405,
    kMpInvalidEngineId = -1406,
    kMpParseError = -1408,
    kMpCommunityError = -1411,
    kMpUnknownPduHandlers = -1415,
    kMpUnavailableContext = -1416,
    kMpUnknownContext = -1417,
    kUsmError = 1401,
    kUsmUnsupportedSecurityLevel = 1403,
    kUsmUnknownSecurityName = 1404,
    kUsmEncryptionError = 1405,
    kUsmDecryptionError = 1406,
    kUsmAuthenticationError = 1407,
    kUsmAuthenticationFailure = 1408,
    kUsmParseError = 1409,
    kUsmUnknownEngineId = 1410,
    kUsmNotInTimeWindow = 1411,
    kUsmUnsupportedAuthProtocol = 1412,
    kUsmUnsupportedPrivProtocol = 1413,
    // A failure that has no place in the families above; translates to "unknown error".
    kUnmapped = -1400,
};

// Value types are the ASN.1 tags of the SNMP types.
enum ValueType : std::uint8_t {
    kInteger = 0x02,
    kOctetString = 0x04,
    kNull = 0x05,
    kObjectId = 0x06,
    kIpAddress = 0x40,
    kCounter32 = 0x41,
    kGauge32 = 0x42,
    kTimeTicks = 0x43,
    kOpaque = 0x44,
    kCounter64 = 0x46,
    kUInteger32 = 0x47,
    kNoSuchObject = 0x80,
    kNoSuchInstance = 0x81,
    kEndOfMibView = 0x82,
};

using Oid = std::vector<std::uint32_t>;

struct Value {
    std::uint8_t type = kNull;
    std::int64_t integer = 0; // kInteger (signed), the unsigned 32-bit types, kCounter64 (bits)
    std::string octets;       // kOctetString, kOpaque, kIpAddress (4 octets, network order)
    Oid oid;                  // kObjectId

    bool IsException() const {
        return type == kNoSuchObject || type == kNoSuchInstance || type == kEndOfMibView;
    }
    bool HasValue() const { return type != kNull && !IsException(); }
};

struct VarBind {
    Oid oid;
    Value value;
};

enum class PduKind { Get, GetNext, Set };

// One agent and how to reach it. Protocol numbers: authentication 1 none, 2 MD5, 3 SHA;
// privacy 1 none, 2 DES, 3 triple DES, 9 IDEA, 19 AES-128, 20 AES-192, 21 AES-256.
struct Target {
    std::string address = "127.0.0.1";
    std::uint16_t port = 161;
    int version = 0;       // 0 SNMPv1, 1 SNMPv2c, 3 SNMPv3
    std::string community; // v1/v2c: the community of this request
    int securityModel = 3;
    int securityLevel = 1; // 1 noAuthNoPriv, 2 authNoPriv, 3 authPriv
    std::string securityName;
    std::string authPassPhrase;
    std::string privPassPhrase;
    int authProtocol = 1;
    int privProtocol = 1;
    std::string contextName;
    std::string contextEngineId; // hexadecimal digits, or raw octets when not all hex
    int timeoutHundredths = 100;
    int retries = 1;
};

struct Reply {
    int status = kOk;   // 0, a reply's error status (1..18) or a failure status
    int errorIndex = 0; // the reply's error index (1-based, 0 none)
    std::vector<VarBind> varbinds;
};

// ---- process-wide ----------------------------------------------------------------------------

// Starts net-snmp quietly: no MIB files, no configuration or persistent files, its log routed
// to the sink. The local engine id is the given text; boots is handed to net-snmp afterwards.
// What net-snmp still looks for on its own (its certificate folders) is looked for in
// privateFolder, never in the system's folders. Returns 0 or a status number.
int Initialise(const std::string& localEngineId, unsigned boots,
               const std::string& privateFolder = std::string());
// Cancels every outstanding request (no completion runs), closes all sessions, ends net-snmp.
void Shutdown();
bool IsInitialised();
// Hands net-snmp the local engine's boots value (after Initialise).
void SetLocalEngineBoots(unsigned boots);
unsigned LocalEngineBoots();

using LogSink = void (*)(const char* line);
void SetLogSink(LogSink sink);

// ---- requests --------------------------------------------------------------------------------

// Checks what a request to this target would need before anything is sent: the address, the
// version and the security protocols. Returns 0 or a status number.
int CheckTarget(const Target& target);

// Blocks until the reply, a report, the time-out after all retries, or a failure to send.
// Returns reply.status.
int SyncRequest(const Target& target, PduKind kind, const std::vector<VarBind>& varbinds,
                Reply& reply);

using Completion = std::function<void(Reply& reply)>;
using RequestHandle = std::uint64_t;

// Queues the request; the completion runs once, from a later ProcessPendingEvents, with the
// reply or the failure (kClassTimeout after all retries). Returns 0 and sets *handle, or a
// status number (and the completion never runs).
int AsyncRequest(const Target& target, PduKind kind, const std::vector<VarBind>& varbinds,
                 Completion completion, RequestHandle* handle);
// The same with bindings the caller shares with the request rather than have them copied.
int AsyncRequest(const Target& target, PduKind kind,
                 std::shared_ptr<const std::vector<VarBind>> varbinds, Completion completion,
                 RequestHandle* handle);
// The completion of this request will never run. Safe inside a completion and for handles that
// already completed.
void CancelRequest(RequestHandle handle);
std::size_t PendingRequestCount();

// Reads what has arrived, resends or fails what has timed out and runs the completions of
// everything that finished. Does nothing when called again from inside a completion.
// readableSocket: an asynchronous socket the caller's own wait has just found readable, with
// nothing read from it since; it is read without asking the system again. -1: look at every
// socket first.
void ProcessPendingEvents(int readableSocket = -1);
bool IsProcessingEvents();

// The sockets that asynchronous replies arrive on, for a loop that wants to wake when one is
// readable. The hook runs whenever that set changes and whenever a request is queued (never from
// inside net-snmp).
std::vector<int> AsyncSockets();
void SetSocketsChangedHook(std::function<void()> hook);

// Decodes the bytes of one SNMPv1/v2c reply datagram the way a request's reply is read, into
// what its completion would be handed. False when the bytes hold no such reply. Needs no other
// state (the fuzz target of the reply path calls it).
bool DecodeReplyMessage(const std::uint8_t* data, std::size_t length, Reply& reply);

// Forgets the engine ids learnt from agents and every user key derived from them.
void ForgetEngineIds();
std::size_t CachedEngineIdCount();

// ---- conversions and tables (no net-snmp state needed) ---------------------------------------

// "1.3.6.1" (a leading dot allowed) -> sub-ids; false for an empty or malformed text.
bool ParseOid(const std::string& text, Oid& oid);
std::string FormatOid(const Oid& oid);
// The same text into out, reusing its storage.
void FormatOid(const Oid& oid, std::string& out);
// True when oid lies strictly below prefix (compared by sub-ids, not by text).
bool OidIsUnder(const Oid& oid, const Oid& prefix);
// Lexicographic order of sub-ids: <0, 0, >0.
int CompareOids(const Oid& a, const Oid& b);

struct ErrorMapRow {
    int netsnmpError; // SNMPERR_* (or STAT_TIMEOUT as SNMPERR_TIMEOUT)
    const char* name;
    int status;
};
// The whole table, for tests and diagnostics.
const ErrorMapRow* ErrorMapRows(std::size_t* count);
int StatusFromNetSnmpError(int netsnmpError);

struct ReportMapRow {
    const char* oid; // the report's counter, without instance
    const char* name;
    int status;
};
const ReportMapRow* ReportMapRows(std::size_t* count);
// The status of a report PDU whose first binding names this counter (instance allowed).
int StatusFromReportOid(const Oid& oid);

} // namespace snmpio
