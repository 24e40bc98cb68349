#pragma once
// A TFTP peer the test plays packet by packet on a bare UDP socket of 127.0.0.1, for what real
// clients never do: repeat a packet, fall silent half-way, send an error, flood the server. It
// reads without blocking, so a test reads the server's answers while its message loop runs:
//
//     std::string packet;
//     platform::PumpUntil([&] { return peer.TryReceive(&packet); }, std::chrono::seconds(5));

#include <netinet/in.h>

#include <cstdint>
#include <string>

namespace kwr::test {

// Packets of RFC 1350.
std::string TftpWriteRequest(const std::string& fileName, const std::string& mode = "octet");
std::string TftpReadRequest(const std::string& fileName, const std::string& mode = "octet");
std::string TftpData(std::uint16_t block, const std::string& payload);
std::string TftpAck(std::uint16_t block);
std::string TftpError(std::uint16_t code, const std::string& text);

class BareTftpPeer {
public:
    // The server's UDP port on 127.0.0.1.
    explicit BareTftpPeer(unsigned short serverPort);
    ~BareTftpPeer();
    BareTftpPeer(const BareTftpPeer&) = delete;
    BareTftpPeer& operator=(const BareTftpPeer&) = delete;

    // To the server's port, or to the transfer's own port: the one the last packet came from.
    void SendToServer(const std::string& packet);
    void SendToTransfer(const std::string& packet);
    // The next packet that has arrived, if any.
    bool TryReceive(std::string* packet);

private:
    void SendTo(const sockaddr_in& to, const std::string& packet);

    int m_fd = -1;
    sockaddr_in m_server{};
    sockaddr_in m_transfer{};
};

} // namespace kwr::test
