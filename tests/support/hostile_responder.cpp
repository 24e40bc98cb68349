/*
 * Runs a loopback SNMP agent whose answers a test scripts at the byte level, together with the
 * minimal BER encoder and decoder it needs. Run receives datagrams on the main socket, decodes
 * each one into a WireRequest, and passes it to the test's handler. Each WireReply the handler
 * returns is either encoded by EncodeWireResponse around the request's ids, community or user, or
 * sent as its raw bytes. The reply goes out from the socket its source selects. Start must come
 * before any traffic, and Stop joins the thread before closing the sockets, so the thread never
 * reads a closed descriptor.
 */
#include "tests/support/hostile_responder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <sstream>

namespace kwr::test {
namespace {

// ---- BER ------------------------------------------------------------------------------------

std::string Length(std::size_t n) {
    // Short form for lengths below 128; otherwise a count octet with the high bit set, then the
    // big-endian length, e.g. 300 gives 0x82 0x01 0x2C.
    if (n < 0x80)
        return std::string(1, static_cast<char>(n));
    std::string digits;
    for (; n; n >>= 8)
        digits.insert(digits.begin(), static_cast<char>(n & 0xFF));
    return std::string(1, static_cast<char>(0x80 | digits.size())) + digits;
}

std::string Tlv(std::uint8_t tag, const std::string& content) {
    return std::string(1, static_cast<char>(tag)) + Length(content.size()) + content;
}

// Writes all eight big-endian octets first, then trims them, e.g. 128 leaves 00 80, -1 leaves FF,
// and -129 leaves FF 7F.
std::string SignedContent(long long value) {
    std::string out;
    for (int i = 7; i >= 0; --i)
        out.push_back(
            static_cast<char>((static_cast<unsigned long long>(value) >> (8 * i)) & 0xFF));
    // Minimal two's complement: drop leading octets that only repeat the sign.
    while (out.size() > 1 && ((out[0] == 0 && !(out[1] & 0x80)) ||
                              (static_cast<unsigned char>(out[0]) == 0xFF && (out[1] & 0x80))))
        out.erase(out.begin());
    return out;
}

// Leading zeros are stripped, and a zero is put back when the top bit would read as negative, so
// 2^64-1 takes nine octets (00 then eight FF).
std::string UnsignedContent(std::uint64_t value) {
    std::string out;
    for (int i = 7; i >= 0; --i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    while (out.size() > 1 && out[0] == 0 && !(out[1] & 0x80))
        out.erase(out.begin());
    if (out[0] & 0x80)
        out.insert(out.begin(), '\0');
    return out;
}

std::string OidContent(const WireOid& oid) {
    std::string out;
    // Big-endian base-128 with the continuation bit on all but the last octet, e.g. 200 gives 0x81
    // 0x48.
    auto base128 = [&](std::uint32_t v) {
        std::string digits(1, static_cast<char>(v & 0x7F));
        for (v >>= 7; v; v >>= 7)
            digits.insert(digits.begin(), static_cast<char>(0x80 | (v & 0x7F)));
        out += digits;
    };
    // With fewer than two arcs the first is still packed as arc*40, and an empty OID yields a
    // single zero octet.
    if (oid.size() < 2) {
        base128(oid.empty() ? 0 : oid[0] * 40);
        return out;
    }
    // The first two arcs share one sub-identifier, e.g. 1.3 gives 43.
    base128(oid[0] * 40 + oid[1]);
    for (std::size_t i = 2; i < oid.size(); ++i)
        base128(oid[i]);
    return out;
}

// Walks consecutive TLVs in a string it only borrows, so the string must outlive the Reader; Next
// fails without consuming a partial TLV's content when it would run past the end.
class Reader {
public:
    explicit Reader(const std::string& bytes) : m_bytes(bytes) {}
    bool Next(std::uint8_t& tag, std::string& content) {
        if (m_at + 2 > m_bytes.size())
            return false;
        tag = static_cast<std::uint8_t>(m_bytes[m_at++]);
        std::size_t length = static_cast<std::uint8_t>(m_bytes[m_at++]);
        if (length & 0x80) {
            const std::size_t octets = length & 0x7F;
            // Long-form lengths of more than four octets are refused, as are zero-octet ones.
            if (octets == 0 || octets > 4 || m_at + octets > m_bytes.size())
                return false;
            length = 0;
            for (std::size_t i = 0; i < octets; ++i)
                length = (length << 8) | static_cast<std::uint8_t>(m_bytes[m_at++]);
        }
        if (m_at + length > m_bytes.size())
            return false;
        content = m_bytes.substr(m_at, length);
        m_at += length;
        return true;
    }
    bool AtEnd() const { return m_at == m_bytes.size(); }

private:
    const std::string& m_bytes;
    std::size_t m_at = 0;
};

long long ReadSigned(const std::string& content) {
    // Starts from all ones for a negative first octet so the result is sign-extended, e.g. FF 7F
    // reads back as -129.
    long long v = content.empty() || !(content[0] & 0x80) ? 0 : -1;
    for (unsigned char c : content)
        v = static_cast<long long>((static_cast<unsigned long long>(v) << 8) | c);
    return v;
}

WireOid ReadOid(const std::string& content) {
    WireOid oid;
    std::uint32_t v = 0;
    bool first = true;
    for (unsigned char c : content) {
        v = (v << 7) | (c & 0x7F);
        if (c & 0x80)
            continue;
        if (first) {
            // Reverses the first-pair packing: 43 gives 1.3, and values of 80 and up mean arc 2.
            oid.push_back(v < 80 ? v / 40 : 2);
            oid.push_back(v < 80 ? v % 40 : v - 80);
            first = false;
        } else {
            oid.push_back(v);
        }
        v = 0;
    }
    return oid;
}

} // namespace

WireOid ParseWireOid(const std::string& dotted) {
    WireOid oid;
    // One leading dot is ignored, an empty part such as in "1..3" yields an empty OID, and a
    // non-numeric part makes std::stoul throw.
    std::istringstream in(dotted.size() && dotted[0] == '.' ? dotted.substr(1) : dotted);
    std::string part;
    while (std::getline(in, part, '.')) {
        if (part.empty())
            return {};
        oid.push_back(static_cast<std::uint32_t>(std::stoul(part)));
    }
    return oid;
}

std::string FormatWireOid(const WireOid& oid) {
    std::string text;
    for (std::size_t i = 0; i < oid.size(); ++i)
        text += (i ? "." : "") + std::to_string(oid[i]);
    return text;
}

WireValue WireValue::Integer(long long value) {
    return {0x02, SignedContent(value)};
}
WireValue WireValue::Unsigned(std::uint8_t tag, std::uint64_t value) {
    return {tag, UnsignedContent(value)};
}
WireValue WireValue::OctetString(const std::string& octets) {
    return {0x04, octets};
}
WireValue WireValue::Null() {
    return {0x05, std::string()};
}
WireValue WireValue::ObjectId(const WireOid& oid) {
    return {0x06, OidContent(oid)};
}
WireValue WireValue::IpAddress(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    return {0x40, std::string{static_cast<char>(a), static_cast<char>(b), static_cast<char>(c),
                              static_cast<char>(d)}};
}
WireValue WireValue::Exception(std::uint8_t tag) {
    return {tag, std::string()};
}

// A handler that answers every asked name with a Null value.
WireReply EchoNulls(const WireRequest& request) {
    WireReply reply;
    for (const WireVarBind& vb : request.varbinds)
        reply.varbinds.push_back({vb.oid, WireValue::Null()});
    return reply;
}

// Always returns a name after the one asked, so a walk never ends, e.g. x.5 gives x.5.100, then
// x.5.101, then x.5.102.
WireOid NextEndlessRow(const WireOid& asked) {
    WireOid next = asked;
    if (next.empty() || next.back() < 100)
        next.push_back(100);
    else
        ++next.back();
    return next;
}

std::string WireEngineId() {
    // RFC 3411 form: enterprise 8072, format 4 (text).
    static const char kOctets[] = "\x80\x00\x1f\x88\x04"
                                  "kwr-hostile";
    return std::string(kOctets, sizeof(kOctets) - 1);
}

// The request id is echoed from the request; error status, error index and varbinds come from the
// reply.
std::string EncodeWireResponse(const WireRequest& request, const WireReply& reply) {
    std::string bindings;
    for (const WireVarBind& vb : reply.varbinds)
        bindings += Tlv(0x30, Tlv(0x06, OidContent(vb.oid)) + Tlv(vb.value.tag, vb.value.content));
    const std::string pdu =
        Tlv(reply.pduType, Tlv(0x02, SignedContent(request.requestId)) +
                               Tlv(0x02, SignedContent(reply.errorStatus)) +
                               Tlv(0x02, SignedContent(reply.errorIndex)) + Tlv(0x30, bindings));
    // SNMPv1 and v2c replies carry the request's version and community back unchanged.
    if (request.version != 3)
        return Tlv(0x30,
                   Tlv(0x02, SignedContent(request.version)) + Tlv(0x04, request.community) + pdu);
    // msgFlags 0: neither authenticated nor encrypted, and no report wanted back.
    const std::string header =
        Tlv(0x30, Tlv(0x02, SignedContent(request.messageId)) + Tlv(0x02, SignedContent(65507)) +
                      Tlv(0x04, std::string(1, '\0')) + Tlv(0x02, SignedContent(3)));
    const std::string engine = WireEngineId();
    // The security parameters are a sequence wrapped in an octet string, holding this responder's
    // engine id, fixed boots and time, the request's user name, and empty authentication and
    // privacy parameters.
    const std::string security =
        Tlv(0x30, Tlv(0x04, engine) + Tlv(0x02, SignedContent(1)) + Tlv(0x02, SignedContent(100)) +
                      Tlv(0x04, request.userName) + Tlv(0x04, "") + Tlv(0x04, ""));
    // The context engine is the same engine id, and the context name is empty.
    const std::string scoped = Tlv(0x30, Tlv(0x04, engine) + Tlv(0x04, "") + pdu);
    return Tlv(0x30, Tlv(0x02, SignedContent(3)) + header + Tlv(0x04, security) + scoped);
}

namespace {
// The header and security parameters of an SNMPv3 message; the scoped PDU's own PDU into pdu.
bool DecodeVersion3(Reader& fields, WireRequest& request, std::uint8_t& pduTag, std::string& pdu) {
    // Only the message id, the engine id and the user name are kept; the tags inside the header,
    // security parameters and scoped PDU are not checked.
    std::uint8_t tag = 0;
    std::string header, security, scoped;
    if (!fields.Next(tag, header) || tag != 0x30 || !fields.Next(tag, security) || tag != 0x04 ||
        !fields.Next(tag, scoped) || tag != 0x30)
        return false; // an encrypted scoped PDU comes as an octet string
    Reader head(header);
    std::string id, size, flags, model;
    if (!head.Next(tag, id) || !head.Next(tag, size) || !head.Next(tag, flags) ||
        !head.Next(tag, model))
        return false;
    request.messageId = static_cast<std::int32_t>(ReadSigned(id));
    Reader outerSecurity(security);
    std::string parameters;
    if (!outerSecurity.Next(tag, parameters) || tag != 0x30)
        return false;
    Reader usm(parameters);
    std::string boots, time;
    if (!usm.Next(tag, request.engineId) || !usm.Next(tag, boots) || !usm.Next(tag, time) ||
        !usm.Next(tag, request.userName))
        return false;
    Reader context(scoped);
    std::string contextEngine, contextName;
    return context.Next(tag, contextEngine) && context.Next(tag, contextName) &&
           context.Next(pduTag, pdu);
}
} // namespace

bool DecodeWireMessage(const std::string& bytes, WireRequest& request) {
    Reader outer(bytes);
    std::uint8_t tag = 0;
    std::string message;
    if (!outer.Next(tag, message) || tag != 0x30)
        return false;
    Reader fields(message);
    std::string version, community, pdu;
    std::uint8_t pduTag = 0;
    if (!fields.Next(tag, version) || tag != 0x02)
        return false;
    // The request is cleared only once a version is found, so a later failure can leave it partly
    // filled.
    request = WireRequest();
    request.version = static_cast<int>(ReadSigned(version));
    if (request.version == 3) {
        if (!DecodeVersion3(fields, request, pduTag, pdu))
            return false;
    } else if (!fields.Next(tag, community) || tag != 0x04 || !fields.Next(pduTag, pdu)) {
        return false;
    }
    // Stays empty for SNMPv3, which carries no community.
    request.community = community;
    request.pduType = pduTag;
    Reader body(pdu);
    std::string id, status, index, list;
    if (!body.Next(tag, id) || !body.Next(tag, status) || !body.Next(tag, index) ||
        !body.Next(tag, list))
        return false;
    request.requestId = static_cast<std::int32_t>(ReadSigned(id));
    Reader bindings(list);
    std::string binding;
    while (!bindings.AtEnd()) {
        if (!bindings.Next(tag, binding))
            return false;
        Reader parts(binding);
        std::string name, value;
        std::uint8_t valueTag = 0;
        // Each binding needs an OID name followed by a value of any tag; an empty binding list is
        // accepted.
        if (!parts.Next(tag, name) || tag != 0x06 || !parts.Next(valueTag, value))
            return false;
        request.varbinds.push_back({ReadOid(name), {valueTag, value}});
    }
    return true;
}

// ---- the responder --------------------------------------------------------------------------

namespace {
int BoundSocket(const char* address, unsigned short port, unsigned short* bound) {
    // Port 0 lets the system choose a port, which getsockname then reports through bound.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    ::inet_pton(AF_INET, address, &local.sin_addr);
    socklen_t length = sizeof(local);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        ::close(fd);
        return -1;
    }
    if (bound)
        *bound = ntohs(local.sin_port);
    return fd;
}
} // namespace

HostileResponder::HostileResponder(WireHandler handler) : m_handler(std::move(handler)) {}

HostileResponder::~HostileResponder() {
    Stop();
}

bool HostileResponder::Start(std::string* error) {
    // The main socket gets an ephemeral port, and a second socket gets another one for replies
    // that should come from a different port.
    m_socket = BoundSocket("127.0.0.1", 0, &m_port);
    m_otherPort = BoundSocket("127.0.0.1", 0, nullptr);
    // Stop closes whichever sockets did open, so a failed Start leaves nothing behind.
    if (m_socket < 0 || m_otherPort < 0) {
        if (error)
            *error = "cannot bind a UDP socket on 127.0.0.1";
        Stop();
        return false;
    }
    // Same port on a different loopback address; if this bind fails, Start still succeeds and Send
    // drops replies meant for this socket.
    m_otherAddress = BoundSocket("127.0.0.2", m_port, nullptr);
    m_stop = false;
    m_thread = std::thread([this] { Run(); });
    return true;
}

void HostileResponder::Stop() {
    // The 50 ms poll timeout in Run bounds how long the join below waits.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    // Resetting each descriptor to -1 makes a second Stop, such as the destructor's after an
    // explicit Stop, close nothing.
    for (int* fd : {&m_socket, &m_otherPort, &m_otherAddress}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

void HostileResponder::Run() {
    // 64 KiB holds any UDP datagram whole.
    std::string buffer(65536, '\0');
    while (!m_stop) {
        pollfd watched{m_socket, POLLIN, 0};
        if (::poll(&watched, 1, 50) <= 0)
            continue;
        sockaddr_in from{};
        socklen_t fromLength = sizeof(from);
        const ssize_t n = ::recvfrom(m_socket, &buffer[0], buffer.size(), 0,
                                     reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (n <= 0)
            continue;
        WireRequest request;
        // Datagrams that do not decode are dropped unanswered and are not counted.
        if (!DecodeWireMessage(buffer.substr(0, static_cast<std::size_t>(n)), request))
            continue;
        ++m_requests;
        // Zero replies leave the request unanswered, and several replies send several datagrams,
        // each to the sender's address.
        for (const WireReply& reply : m_handler(request)) {
            const std::string bytes =
                reply.raw.empty() ? EncodeWireResponse(request, reply) : reply.raw;
            Send(reply, bytes, &from, fromLength);
        }
    }
}

void HostileResponder::Send(const WireReply& reply, const std::string& bytes, const void* to,
                            unsigned toLength) {
    int fd = m_socket;
    if (reply.source == WireReply::Source::OtherPort)
        fd = m_otherPort;
    else if (reply.source == WireReply::Source::OtherAddress)
        fd = m_otherAddress;
    // A socket that failed to bind silently drops the reply.
    if (fd < 0)
        return;
    ::sendto(fd, bytes.data(), bytes.size(), 0, static_cast<const sockaddr*>(to), toLength);
}

} // namespace kwr::test
