#pragma once
// A hostile SNMP agent for tests: a UDP responder on a free loopback port that answers each
// SNMPv1/v2c request, and each SNMPv3 request without privacy, with whatever the test's handler
// says: bindings reordered or of the wrong type, any names, error statuses, reports, several
// answers, answers from another port or another loopback address, or raw bytes. It never answers
// on its own. SNMPv3 answers go out without authentication, under WireEngineId().
//
// The handler runs on the responder's thread, one request at a time; keep what it shares with
// the test behind a lock or in atomics. Stop() (or the destructor) ends the thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace kwr::test {

using WireOid = std::vector<std::uint32_t>;

// "1.3.6.1" -> sub-ids (a leading dot allowed; nothing for a malformed text).
WireOid ParseWireOid(const std::string& dotted);
std::string FormatWireOid(const WireOid& oid);

// A value as BER content octets under its tag.
struct WireValue {
    std::uint8_t tag = 0x05;
    std::string content;

    static WireValue Integer(long long value);
    // Counter32 (0x41), Gauge32 (0x42), TimeTicks (0x43), Counter64 (0x46), ...
    static WireValue Unsigned(std::uint8_t tag, std::uint64_t value);
    static WireValue OctetString(const std::string& octets);
    static WireValue Null();
    static WireValue ObjectId(const WireOid& oid);
    static WireValue IpAddress(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d);
    // noSuchObject (0x80), noSuchInstance (0x81), endOfMibView (0x82)
    static WireValue Exception(std::uint8_t tag);
};

struct WireVarBind {
    WireOid oid;
    WireValue value;
};

// The responder's SNMPv3 engine id (what an engine-id probe learns).
std::string WireEngineId();

// One request as it arrived.
struct WireRequest {
    int version = 0; // 0 SNMPv1, 1 SNMPv2c, 3 SNMPv3
    std::string community;
    // SNMPv3: the message id, the engine id the request names (empty for a probe) and its user.
    std::int32_t messageId = 0;
    std::string engineId;
    std::string userName;
    std::uint8_t pduType = 0; // 0xA0 get, 0xA1 get-next, 0xA3 set
    std::int32_t requestId = 0;
    std::vector<WireVarBind> varbinds;
};

// One answer to send.
struct WireReply {
    enum class Source {
        Agent,        // the responder's own address and port
        OtherPort,    // the same address, another port
        OtherAddress, // another loopback address (127.0.0.2), the responder's port number
    };
    std::uint8_t pduType = 0xA2; // response; 0xA8 report
    std::vector<WireVarBind> varbinds;
    int errorStatus = 0;
    int errorIndex = 0;
    Source source = Source::Agent;
    std::string raw; // when not empty: sent as it stands instead of an encoded response
};

using WireHandler = std::function<std::vector<WireReply>(const WireRequest&)>;

// The answer an honest agent without any object gives: every binding back with NULL.
WireReply EchoNulls(const WireRequest& request);

// A table without end, for get-next: the column's first row (a walk's first request names the
// column itself, which ends in a column number below 100), then always the next row number.
WireOid NextEndlessRow(const WireOid& asked);

// BER of a response to the request carrying the reply's bindings and error fields (for SNMPv3,
// an unauthenticated message of WireEngineId()).
std::string EncodeWireResponse(const WireRequest& request, const WireReply& reply);
// Reads an SNMPv1/v2c message or an SNMPv3 message without privacy; false for anything else.
bool DecodeWireMessage(const std::string& bytes, WireRequest& request);

class HostileResponder {
public:
    explicit HostileResponder(WireHandler handler);
    ~HostileResponder();
    HostileResponder(const HostileResponder&) = delete;
    HostileResponder& operator=(const HostileResponder&) = delete;

    // Binds 127.0.0.1 on a free port and starts answering.
    bool Start(std::string* error = nullptr);
    void Stop();
    unsigned short Port() const { return m_port; }
    // Requests received so far.
    std::size_t RequestCount() const { return m_requests.load(); }
    // False when another loopback address cannot be bound here (answers from it are dropped).
    bool CanAnswerFromOtherAddress() const { return m_otherAddress >= 0; }

private:
    void Run();
    void Send(const WireReply& reply, const std::string& bytes, const void* to, unsigned toLength);

    WireHandler m_handler;
    int m_socket = -1;
    int m_otherPort = -1;
    int m_otherAddress = -1;
    unsigned short m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<std::size_t> m_requests{0};
    std::thread m_thread;
};

} // namespace kwr::test
