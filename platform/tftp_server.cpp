/*
 * Receives one file over TFTP (RFC 1350), serving write requests only, with every step driven by
 * the message loop. Run binds the listening UDP socket and hands it to WatchSocket. OnRequest
 * checks each request against the one accepted peer address and file name, and Begin answers from
 * a new socket on a system-chosen port. Each DATA block is appended (netascii translated) and
 * acknowledged. A block shorter than 512 bytes ends the transfer: the file is written into the
 * folder, and the socket lingers one timeout to acknowledge repeats. A thread timer resends the
 * last acknowledgement; the callback hears each outcome and can refuse a start.
 */
#include "platform/tftp_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>

#include "platform/file.h"
#include "platform/msg_loop.h"

namespace {

// Packet kinds and error codes of RFC 1350.
enum Opcode : uint16_t { kRrq = 1, kWrq = 2, kData = 3, kAck = 4, kError = 5 };
// Only the error codes this server sends are listed.
enum ErrorCode : uint16_t {
    kNotDefined = 0,
    kAccessViolation = 2,
    kDiskFull = 3,
    kIllegalOperation = 4,
    kUnknownTransferId = 5,
};
constexpr size_t kBlockSize = 512;
// 516 bytes: a 2-byte opcode, a 2-byte block number and up to 512 bytes of data.
constexpr size_t kMaxPacket = 4 + kBlockSize;

uint16_t Read16(const unsigned char* p) {
    // Network byte order: the bytes 00 02 read as 2.
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

void Put16(std::string& out, uint16_t value) {
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value & 0xFF));
}

// Laid out as opcode 5, the error code, the text and a closing zero byte.
std::string ErrorPacket(uint16_t code, const char* text) {
    std::string packet;
    Put16(packet, kError);
    Put16(packet, code);
    packet += text;
    packet.push_back('\0');
    return packet;
}

// Four bytes: opcode 4 and the block number.
std::string AckPacket(uint16_t block) {
    std::string packet;
    Put16(packet, kAck);
    Put16(packet, block);
    return packet;
}

// What an ERROR packet says, for a person: its code and its text, the text cut to its printable
// characters (it comes from the peer) and to a length that fits a message line.
CString ErrorPacketText(const unsigned char* p, size_t n) {
    constexpr size_t kMaxText = 100;
    std::string message;
    // The text starts after the 4-byte header and stops at its zero byte, at the end of the packet
    // or at 100 kept characters. Unprintable bytes are dropped, not escaped, so code 1 with "File
    // not found" reads "error 1: File not found".
    for (size_t i = 4; i < n && p[i] != 0 && message.size() < kMaxText; ++i) {
        if (p[i] >= 0x20 && p[i] < 0x7F)
            message.push_back(static_cast<char>(p[i]));
    }
    CString text;
    text.Format("error %u", static_cast<unsigned>(Read16(p + 2)));
    if (!message.empty())
        text += CString(": ") + message.c_str();
    return text;
}

CString PeerText(const sockaddr_in& peer) {
    char address[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &peer.sin_addr, address, sizeof address);
    CString text;
    text.Format("%s:%u", address, static_cast<unsigned>(ntohs(peer.sin_port)));
    return text;
}

bool SamePeer(const sockaddr_in& a, const sockaddr_in& b) {
    // Address and port together identify a peer; the port is the peer's transfer ID.
    return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

// A name the server may store: no separator, no drive colon, not a dot name, nothing
// unprintable.
bool IsPlainFileName(const CString& strName) {
    // Bytes from 0x80 up are allowed. Control bytes, DEL, both slashes and the colon are not.
    if (strName.IsEmpty() || strName == "." || strName == "..")
        return false;
    for (int i = 0; i < strName.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(strName[i]);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    }
    return true;
}

int OpenUdpSocket(const sockaddr_in& local, CString* pError) {
    // The socket is non-blocking, so recvfrom returns -1 once the queue is empty, and the read
    // loops end there.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        pError->Format("socket: %s", std::strerror(errno));
        return -1;
    }
    // On a bind failure the socket is closed, and the error names the address and port.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        pError->Format("bind to %s: %s", static_cast<LPCTSTR>(PeerText(local)),
                       std::strerror(errno));
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

struct VrTFTPServer::Impl {
    // The one transfer the server runs at a time.
    struct Transfer {
        // fd -1 means no transfer. IsReceiving also requires bDone to be false.
        int fd = -1;
        sockaddr_in peer{};
        CString strFileName;
        bool bNetascii = false;
        bool bPendingCr = false; // a netascii CR ended the last block
        std::string data;
        // The next block expected is this value plus one in 16 bits, so after 65535 block 0 is
        // expected.
        uint16_t nLastBlock = 0; // the last block acknowledged
        std::string lastAck;
        // Resends of the current acknowledgement. Acknowledge resets the count to 0.
        int nRetries = 0;
        bool bDone = false; // stored; the socket stays a moment to acknowledge a repeated block
        // 0 means no timer. Only ArmTimer sets it, and only EndTransfer clears it.
        UINT_PTR nTimer = 0;
    };

    CWnd* pOwner = nullptr;
    VrTFTPMsgCallback pfnCallback = nullptr;
    // The defaults are one second per wait and three resends.
    DWORD dwTimeoutMs = 1000;
    int nRetries = 3;
    DWORD dwMaxFileSize = kDefaultMaxFileSize;
    CString strAcceptedName;
    // Compared with the sender's address as text. An empty value refuses every sender, and the
    // sender's port is not checked.
    CString strAcceptedPeer;

    // -1 while the server is not running; IsRunning and GetPort read this.
    int listenFd = -1;
    CString strFolder;
    sockaddr_in local{};
    CString strLastError;
    Transfer transfer;

    // Thread timers call back without user data: their ids lead back to the server.
    static std::map<UINT_PTR, Impl*>& Timers() {
        // One map is shared by every server in the process. ArmTimer adds entries and EndTransfer
        // removes them.
        static std::map<UINT_PTR, Impl*> timers;
        return timers;
    }

    // Stopping here ends a transfer without telling the owner, since Stop passes false to Fail.
    ~Impl() { Stop(); }

    bool Notify(VrTFTPMsg::Kind kind, const CString& strName, const sockaddr_in& peer,
                DWORD dwBytes, const CString& strText) {
        bool bContinue = true;
        // With no callback everything goes on. Only Begin acts on a false answer; the answers to
        // other messages are ignored.
        if (!pfnCallback)
            return bContinue;
        VrTFTPMsg msg;
        msg.nKind = kind;
        msg.strFileName = strName;
        msg.strPeer = PeerText(peer);
        msg.dwBytes = dwBytes;
        msg.strText = strText;
        msg.pOwner = pOwner;
        pfnCallback(&msg, bContinue);
        return bContinue;
    }

    // Send errors are not checked. Lost packets are recovered by the peer's repeats and the
    // timer's resends.
    void SendTo(int fd, const sockaddr_in& peer, const std::string& packet) {
        ::sendto(fd, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&peer),
                 sizeof peer);
    }

    // ---- the listening socket --------------------------------------------------------------

    // A socket is read a bounded number of packets at a time: the loop calls back again while
    // it stays readable, so a flood of packets takes its turns with the timers and the posted
    // messages instead of holding the thread until it ends.
    void OnListenReadable() {
        // One byte more than the largest valid packet, so an oversized datagram reads as longer
        // than kMaxPacket.
        unsigned char buffer[kMaxPacket + 1];
        for (int taken = 0; taken < kPacketsPerTurn; ++taken) {
            sockaddr_in peer{};
            socklen_t length = sizeof peer;
            const ssize_t n = ::recvfrom(listenFd, buffer, sizeof buffer, 0,
                                         reinterpret_cast<sockaddr*>(&peer), &length);
            if (n < 0)
                return;
            OnRequest(buffer, static_cast<size_t>(n), peer);
            // OnRequest ends in a callback, which may stop the server; reading on would use a
            // closed descriptor.
            if (listenFd < 0)
                return;
        }
    }

    void Refuse(const sockaddr_in& peer, uint16_t code, const char* pszPacketText,
                const CString& strName, const CString& strWhy) {
        // The refusal goes out from the listening socket, and the owner hears kRefused with the
        // reason.
        SendTo(listenFd, peer, ErrorPacket(code, pszPacketText));
        Notify(VrTFTPMsg::kRefused, strName, peer, 0, strWhy);
    }

    void OnRequest(const unsigned char* p, size_t n, const sockaddr_in& peer) {
        // Without a whole opcode there is nothing to answer, so the datagram is dropped.
        if (n < 2)
            return;
        const uint16_t opcode = Read16(p);
        // An error packet is never answered.
        if (opcode == kError)
            return;
        if (opcode != kWrq) {
            Refuse(peer, kIllegalOperation, "Only write requests are served", CString(),
                   "not a write request");
            return;
        }
        // Name and mode, each ended by a zero byte.
        const char* text = reinterpret_cast<const char*>(p + 2);
        const size_t size = n - 2;
        // For example, "a.cfg\0octet\0" gives nameEnd 5 and modeEnd 11, so the mode is the 5 bytes
        // "octet". Anything after the mode's zero byte is ignored.
        const size_t nameEnd = std::string(text, size).find('\0');
        const size_t modeEnd = nameEnd == std::string::npos
                                   ? nameEnd
                                   : std::string(text, size).find('\0', nameEnd + 1);
        if (modeEnd == std::string::npos) {
            Refuse(peer, kIllegalOperation, "Malformed request", CString(), "malformed request");
            return;
        }
        const CString strName(std::string(text, nameEnd).c_str());
        CString strMode(std::string(text + nameEnd + 1, modeEnd - nameEnd - 1).c_str());
        // Lower-cased, so "OCTET" is accepted.
        strMode.MakeLower();

        // A repeated request of the transfer under way lost its acknowledgement.
        if (transfer.fd >= 0 && SamePeer(peer, transfer.peer) && transfer.nLastBlock == 0 &&
            !transfer.bDone) {
            SendTo(transfer.fd, transfer.peer, transfer.lastAck);
            return;
        }
        char address[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &peer.sin_addr, address, sizeof address);
        if (strAcceptedPeer.IsEmpty() || strAcceptedPeer != address) {
            Refuse(peer, kAccessViolation, "Access violation", strName, "sender not accepted");
            return;
        }
        if (strMode != "octet" && strMode != "netascii") {
            Refuse(peer, kIllegalOperation, "Unsupported transfer mode", strName,
                   "unsupported mode " + strMode);
            return;
        }
        // The match is exact and case-sensitive. Accept stores an empty name for one that is not
        // plain, so then nothing matches.
        if (!IsPlainFileName(strName) || strName != strAcceptedName) {
            Refuse(peer, kAccessViolation, "Access violation", strName, "file name not accepted");
            return;
        }
        // A finished transfer that is only lingering does not count as busy; EndTransfer ends it
        // below.
        if (transfer.fd >= 0 && !transfer.bDone) {
            Refuse(peer, kNotDefined, "Busy", strName, "another transfer is under way");
            return;
        }
        EndTransfer();
        Begin(peer, strName, strMode == "netascii");
    }

    // ---- one transfer ----------------------------------------------------------------------

    void Begin(const sockaddr_in& peer, const CString& strName, bool bNetascii) {
        sockaddr_in transferLocal = local;
        // Port 0 lets the system choose, and the new port becomes the server's transfer ID for
        // this peer.
        transferLocal.sin_port = 0;
        CString strError;
        const int fd = OpenUdpSocket(transferLocal, &strError);
        if (fd < 0) {
            Refuse(peer, kNotDefined, "Server error", strName, strError);
            return;
        }
        // All state of any earlier transfer is cleared before the new one is filled in.
        transfer = Transfer{};
        transfer.fd = fd;
        transfer.peer = peer;
        transfer.strFileName = strName;
        transfer.bNetascii = bNetascii;
        platform::WatchSocket(fd, [this](int) { OnTransferReadable(); });
        // If the owner refuses, the peer gets an error from the new socket and never receives the
        // acknowledgement of block 0.
        if (!Notify(VrTFTPMsg::kStarted, strName, peer, 0, "transfer started")) {
            SendTo(fd, peer, ErrorPacket(kAccessViolation, "Access violation"));
            EndTransfer();
            return;
        }
        // The acknowledgement of block 0 invites the first DATA block.
        Acknowledge(0);
    }

    void Acknowledge(uint16_t block) {
        transfer.nLastBlock = block;
        transfer.lastAck = AckPacket(block);
        transfer.nRetries = 0;
        SendTo(transfer.fd, transfer.peer, transfer.lastAck);
        ArmTimer();
    }

    void ArmTimer() {
        // The earlier timer is killed and its map entry removed before the new id is stored. Only
        // the new id leads back to this server.
        if (transfer.nTimer)
            ::KillTimer(nullptr, transfer.nTimer);
        Timers().erase(transfer.nTimer);
        transfer.nTimer = ::SetTimer(nullptr, 0, dwTimeoutMs, &Impl::OnTimer);
        Timers()[transfer.nTimer] = this;
    }

    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
        auto it = Timers().find(id);
        // This is a timer whose transfer has ended but which still fires; it is killed.
        if (it == Timers().end()) {
            ::KillTimer(nullptr, id);
            return;
        }
        it->second->OnTransferTimeout();
    }

    // The timer repeats every dwTimeoutMs from the last acknowledgement. With 3 retries and 1000
    // ms, resends go out at 1, 2 and 3 seconds, and the fourth tick fails the transfer.
    void OnTransferTimeout() {
        // After Complete, the first timeout ends the lingering socket.
        if (transfer.bDone) {
            EndTransfer();
            return;
        }
        if (transfer.nRetries < nRetries) {
            ++transfer.nRetries;
            SendTo(transfer.fd, transfer.peer, transfer.lastAck);
            return;
        }
        Fail(kNotDefined, "Timed out", "timed out waiting for data");
    }

    // Ends the transfer without a file and tells the peer why (and the owner, unless it is the
    // owner who stops the server).
    void Fail(uint16_t code, const char* pszPacketText, const CString& strWhy,
              bool bNotify = true) {
        SendTo(transfer.fd, transfer.peer, ErrorPacket(code, pszPacketText));
        // Name, peer and byte count are copied because EndTransfer clears them before the owner is
        // told.
        const CString strName = transfer.strFileName;
        const sockaddr_in peer = transfer.peer;
        const DWORD dwBytes = static_cast<DWORD>(transfer.data.size());
        EndTransfer();
        if (bNotify)
            Notify(VrTFTPMsg::kFailed, strName, peer, dwBytes, strWhy);
    }

    // This does nothing harmful with no transfer running. Afterwards fd is -1 and nTimer is 0
    // again.
    void EndTransfer() {
        if (transfer.nTimer) {
            ::KillTimer(nullptr, transfer.nTimer);
            Timers().erase(transfer.nTimer);
        }
        if (transfer.fd >= 0) {
            platform::UnwatchSocket(transfer.fd);
            ::close(transfer.fd);
        }
        transfer = Transfer{};
    }

    void OnTransferReadable() {
        unsigned char buffer[kMaxPacket + 1];
        // The loop also stops when fd turns -1, because OnPacket can end the transfer during the
        // turn.
        for (int taken = 0; taken < kPacketsPerTurn && transfer.fd >= 0; ++taken) {
            sockaddr_in peer{};
            socklen_t length = sizeof peer;
            const ssize_t n = ::recvfrom(transfer.fd, buffer, sizeof buffer, 0,
                                         reinterpret_cast<sockaddr*>(&peer), &length);
            if (n < 0)
                return;
            // A datagram from any other address or port gets error 5, and the transfer goes on.
            if (!SamePeer(peer, transfer.peer)) {
                SendTo(transfer.fd, peer, ErrorPacket(kUnknownTransferId, "Unknown transfer ID"));
                continue;
            }
            OnPacket(buffer, static_cast<size_t>(n));
        }
    }

    void OnPacket(const unsigned char* p, size_t n) {
        // Anything shorter than a header, or longer than a full block (caught by the extra buffer
        // byte), fails a running transfer.
        if (n < 4 || n > kMaxPacket) {
            if (!transfer.bDone)
                Fail(kIllegalOperation, "Illegal TFTP operation", "malformed packet");
            return;
        }
        const uint16_t opcode = Read16(p);
        // The sender's error is not answered. The transfer ends, and the owner hears the peer's
        // text through ErrorPacketText.
        if (opcode == kError) {
            if (!transfer.bDone) {
                const CString strWhy =
                    "the sender ended the transfer (" + ErrorPacketText(p, n) + ")";
                const CString strName = transfer.strFileName;
                const sockaddr_in peer = transfer.peer;
                EndTransfer();
                Notify(VrTFTPMsg::kFailed, strName, peer, 0, strWhy);
            }
            return;
        }
        if (opcode != kData) {
            if (!transfer.bDone)
                Fail(kIllegalOperation, "Illegal TFTP operation", "unexpected packet");
            return;
        }
        const uint16_t block = Read16(p + 2);
        // A repeated block lost our acknowledgement: acknowledge it again.
        if (block == transfer.nLastBlock) {
            SendTo(transfer.fd, transfer.peer, transfer.lastAck);
            return;
        }
        // With nLastBlock 4, block 6 is dropped silently and block 4 is acknowledged again.
        if (transfer.bDone || block != static_cast<uint16_t>(transfer.nLastBlock + 1))
            return;
        const size_t payload = n - 4;
        // The limit is checked against the raw payload before netascii translation. With a limit
        // of 1000, a second 512-byte block reaches 1024 and fails.
        if (transfer.data.size() + payload > dwMaxFileSize) {
            Fail(kDiskFull, "Disk full or allocation exceeded", "the file is too large");
            return;
        }
        Append(p + 4, payload);
        // A short block is the last: the file is stored before it is acknowledged.
        if (payload < kBlockSize)
            Complete(block);
        else
            Acknowledge(block);
    }

    // Netascii turns CR LF into the local line end and CR NUL into CR.
    void Append(const unsigned char* p, size_t n) {
        if (!transfer.bNetascii) {
            // Octet mode stores the bytes as they come.
            transfer.data.append(reinterpret_cast<const char*>(p), n);
            return;
        }
        for (size_t i = 0; i < n; ++i) {
            const char c = static_cast<char>(p[i]);
            // A CR is held back until the next byte: CR LF becomes "\n", CR NUL becomes "\r", and
            // CR followed by anything else stores "\r" and then handles that byte normally.
            // bPendingCr carries a CR across blocks.
            if (transfer.bPendingCr) {
                transfer.bPendingCr = false;
                if (c == '\n') {
                    transfer.data.push_back('\n');
                    continue;
                }
                transfer.data.push_back('\r');
                if (c == '\0')
                    continue;
            }
            if (c == '\r')
                transfer.bPendingCr = true;
            else
                transfer.data.push_back(c);
        }
    }

    void Complete(uint16_t block) {
        // A CR at the very end of the file had no following byte and is stored as it is.
        if (transfer.bPendingCr)
            transfer.data.push_back('\r');
        // The name is plain, so the path stays directly inside the folder.
        const CString strPath = strFolder + "/" + transfer.strFileName;
        const DWORD dwBytes = static_cast<DWORD>(transfer.data.size());
        if (!platform::WriteOwnerOnlyFile(strPath, transfer.data.data(), transfer.data.size())) {
            CString strWhy;
            strWhy.Format("cannot store the file: %s", std::strerror(errno));
            Fail(kDiskFull, "Cannot store the file", strWhy);
            return;
        }
        // The socket stays one wait longer, to acknowledge the last block again if asked.
        transfer.bDone = true;
        transfer.data.clear();
        Acknowledge(block);
        // The byte count is the stored size, after netascii translation.
        Notify(VrTFTPMsg::kReceived, transfer.strFileName, transfer.peer, dwBytes,
               "transfer complete");
    }

    // ---- the server --------------------------------------------------------------------------

    bool Run(const CString& strNewFolder, int nPort, const CString& strLocalAddress) {
        sockaddr_in wanted{};
        wanted.sin_family = AF_INET;
        wanted.sin_port = htons(static_cast<uint16_t>(nPort));
        // With no local address given, the server listens on all interfaces.
        wanted.sin_addr.s_addr = htonl(INADDR_ANY);
        if (!strLocalAddress.IsEmpty() &&
            inet_pton(AF_INET, strLocalAddress, &wanted.sin_addr) != 1) {
            strLastError = "not an IPv4 address: " + strLocalAddress;
            return false;
        }
        // The folder is updated even when the running socket is kept.
        strFolder = platform::NativePath(strNewFolder);
        // The same address, with the same port or with port 0 (any port), keeps the socket and any
        // transfer under way.
        if (listenFd >= 0 && wanted.sin_addr.s_addr == local.sin_addr.s_addr &&
            (nPort == 0 || wanted.sin_port == local.sin_port))
            return true;
        // A different address or port ends the current transfer without telling the owner.
        Stop();
        const int fd = OpenUdpSocket(wanted, &strLastError);
        if (fd < 0)
            return false;
        socklen_t length = sizeof local;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
        listenFd = fd;
        platform::WatchSocket(fd, [this](int) { OnListenReadable(); });
        return true;
    }

    void Stop() {
        // An unfinished transfer sends the peer an error, but the owner hears nothing. A lingering
        // finished one is just closed.
        if (transfer.fd >= 0 && !transfer.bDone)
            Fail(kNotDefined, "Server stopped", "the server stopped", false);
        EndTransfer();
        if (listenFd >= 0) {
            platform::UnwatchSocket(listenFd);
            ::close(listenFd);
            listenFd = -1;
        }
        local = sockaddr_in{};
    }
};

VrTFTPServer::VrTFTPServer(CWnd* pOwner) : m_pImpl(std::make_unique<Impl>()) {
    m_pImpl->pOwner = pOwner;
}

VrTFTPServer::~VrTFTPServer() = default;

void VrTFTPServer::SetTimeout(DWORD dwTimeoutMs, int nRetries) {
    m_pImpl->dwTimeoutMs = dwTimeoutMs;
    // A negative count becomes 0, so the first timeout after an acknowledgement fails the
    // transfer.
    m_pImpl->nRetries = nRetries < 0 ? 0 : nRetries;
}

void VrTFTPServer::SetTransferringMsgCallback(VrTFTPMsgCallback pfnCallback) {
    m_pImpl->pfnCallback = pfnCallback;
}

void VrTFTPServer::Accept(const CString& strFileName, const CString& strPeerAddress) {
    // A name that is not plain is stored as empty, and every request is then refused.
    m_pImpl->strAcceptedName = IsPlainFileName(strFileName) ? strFileName : CString();
    m_pImpl->strAcceptedPeer = strPeerAddress;
}

void VrTFTPServer::SetMaxFileSize(DWORD dwBytes) {
    m_pImpl->dwMaxFileSize = dwBytes;
}

BOOL VrTFTPServer::Run(CString strFolder, int nPort, CString strLocalAddress) {
    // Port 0 passes this check and lets the system choose.
    if (nPort < 0 || nPort > 65535) {
        m_pImpl->strLastError.Format("not a port: %d", nPort);
        return FALSE;
    }
    return m_pImpl->Run(strFolder, nPort, strLocalAddress) ? TRUE : FALSE;
}

void VrTFTPServer::Stop() {
    m_pImpl->Stop();
}

BOOL VrTFTPServer::IsRunning() const {
    return m_pImpl->listenFd >= 0;
}

int VrTFTPServer::GetPort() const {
    // The port is returned in host order, and 0 when the server is not running.
    return m_pImpl->listenFd >= 0 ? ntohs(m_pImpl->local.sin_port) : 0;
}

BOOL VrTFTPServer::IsReceiving() const {
    return m_pImpl->transfer.fd >= 0 && !m_pImpl->transfer.bDone;
}

CString VrTFTPServer::GetLastErrorText() const {
    return m_pImpl->strLastError;
}
