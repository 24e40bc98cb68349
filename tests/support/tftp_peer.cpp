/*
 * Builds RFC 1350 packets as byte strings and exchanges them over one non-blocking UDP socket on
 * 127.0.0.1. Requests go to the server's fixed port. Every packet received records its sender as
 * the transfer address, so SendToTransfer answers whichever port last spoke; until something
 * arrives, that is the server's own port.
 */
#include "tests/support/tftp_peer.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kwr::test {

namespace {

std::string Head(std::uint16_t opcode, std::uint16_t number) {
    // Opcode and number go big-endian, high byte first: TftpAck(258) is 00 04 01 02.
    const char bytes[] = {static_cast<char>(opcode >> 8), static_cast<char>(opcode & 0xFF),
                          static_cast<char>(number >> 8), static_cast<char>(number & 0xFF)};
    return std::string(bytes, sizeof bytes);
}

std::string Request(std::uint16_t opcode, const std::string& fileName, const std::string& mode) {
    // Requests keep only the two opcode bytes, then the NUL-terminated file name and mode.
    return Head(opcode, 0).substr(0, 2) + fileName + '\0' + mode + '\0';
}

} // namespace

std::string TftpWriteRequest(const std::string& fileName, const std::string& mode) {
    return Request(2, fileName, mode);
}

std::string TftpReadRequest(const std::string& fileName, const std::string& mode) {
    return Request(1, fileName, mode);
}

std::string TftpData(std::uint16_t block, const std::string& payload) {
    return Head(3, block) + payload;
}

std::string TftpAck(std::uint16_t block) {
    return Head(4, block);
}

std::string TftpError(std::uint16_t code, const std::string& text) {
    return Head(5, code) + text + '\0';
}

BareTftpPeer::BareTftpPeer(unsigned short serverPort) {
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    m_server.sin_family = AF_INET;
    m_server.sin_port = htons(serverPort);
    inet_pton(AF_INET, "127.0.0.1", &m_server.sin_addr);
    m_transfer = m_server;
}

BareTftpPeer::~BareTftpPeer() {
    if (m_fd >= 0)
        ::close(m_fd);
}

void BareTftpPeer::SendToServer(const std::string& packet) {
    SendTo(m_server, packet);
}

void BareTftpPeer::SendToTransfer(const std::string& packet) {
    SendTo(m_transfer, packet);
}

bool BareTftpPeer::TryReceive(std::string* packet) {
    char buffer[1024];
    sockaddr_in from{};
    socklen_t length = sizeof from;
    // MSG_DONTWAIT makes an empty queue return false at once instead of blocking; a datagram over
    // 1024 bytes arrives cut to that size.
    const ssize_t n = ::recvfrom(m_fd, buffer, sizeof buffer, MSG_DONTWAIT,
                                 reinterpret_cast<sockaddr*>(&from), &length);
    if (n < 0)
        return false;
    m_transfer = from;
    packet->assign(buffer, static_cast<size_t>(n));
    return true;
}

void BareTftpPeer::SendTo(const sockaddr_in& to, const std::string& packet) {
    ::sendto(m_fd, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&to),
             sizeof to);
}

} // namespace kwr::test
