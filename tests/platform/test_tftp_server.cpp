// The TFTP server: the tftp client (tftp-hpa) as its peer, or a bare UDP socket where the test
// must play a peer that stops half-way. Only the name and the sender the owner accepts are
// stored; everything else is answered with an error and writes nothing.
#include "platform/tftp_server.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/msg_loop.h"
#include "tests/support/peers.h"

namespace {

using kwr::test::ReadFile;
using kwr::test::TempDir;
using kwr::test::WriteFile;

std::vector<VrTFTPMsg> g_messages;
void Record(VrTFTPMsg* pMsg, bool&) {
    g_messages.push_back(*pMsg);
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
    }
    return names;
}

class TftpServer : public ::testing::Test {
protected:
    void SetUp() override {
        g_messages.clear();
        m_server.SetTransferringMsgCallback(&Record);
        m_server.Accept("LogFile.RD", "127.0.0.1");
        ASSERT_TRUE(m_server.Run(m_folder.Path().c_str(), 0, "127.0.0.1"))
            << m_server.GetLastErrorText().str();
        ASSERT_NE(m_server.GetPort(), 0);
    }

    // The tftp client run to its end while the server is served by the message loop; true when
    // the client said nothing went wrong.
    bool Client(const std::string& mode, const std::string& command) {
        kwr::test::ChildProcess child;
        std::string error;
        const std::vector<std::string> argv = {
            "tftp", "-m", mode, "127.0.0.1", std::to_string(m_server.GetPort()), "-c"};
        std::vector<std::string> full = argv;
        size_t start = 0;
        while (start <= command.size()) {
            const size_t space = command.find(' ', start);
            full.push_back(command.substr(start, space - start));
            if (space == std::string::npos)
                break;
            start = space + 1;
        }
        if (!child.Spawn(full, m_client.File("out"), m_client.File("err"), &error)) {
            ADD_FAILURE() << error;
            return false;
        }
        // The loop wakes for the server's sockets and timers only: look at the client often.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (child.Running() && std::chrono::steady_clock::now() < deadline)
            platform::PumpUntil([] { return false; }, std::chrono::milliseconds(5));
        EXPECT_FALSE(child.Running()) << "the tftp client did not end";
        child.Stop();
        m_clientOutput = ReadFile(m_client.File("out")) + ReadFile(m_client.File("err"));
        // tftp-hpa says "Error code N: TEXT" (or "Transfer timed out.") when a transfer fails.
        return m_clientOutput.find("Error") == std::string::npos &&
               m_clientOutput.find("timed out") == std::string::npos;
    }

    TempDir m_folder{"kwr-tftp-folder"};
    TempDir m_client{"kwr-tftp-client"};
    std::string m_clientOutput;
    VrTFTPServer m_server;
};

TEST_F(TftpServer, StoresTheAcceptedFileByteForByteInOctetMode) {
    std::string content;
    for (int i = 0; i < 1500; ++i)
        content.push_back(static_cast<char>(i % 251));
    // A whole number of blocks ends with an empty one.
    for (size_t size : {content.size(), size_t(1024), size_t(0)}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(WriteFile(m_client.File("log"), content.substr(0, size)));
        ASSERT_TRUE(Client("octet", "put " + m_client.File("log") + " LogFile.RD"))
            << m_clientOutput;
        ASSERT_TRUE(platform::PumpUntil(
            [&] { return !g_messages.empty() && g_messages.back().nKind == VrTFTPMsg::kReceived; },
            std::chrono::seconds(5)));
        EXPECT_EQ(ReadFile(m_folder.File("LogFile.RD")), content.substr(0, size));
        EXPECT_EQ(g_messages.back().dwBytes, size);
    }
}

TEST_F(TftpServer, NetasciiLinesArriveWithTheLocalLineEnd) {
    ASSERT_TRUE(WriteFile(m_client.File("log"), "first | a [INFO]one\nsecond | b [WARN]two\n"));
    ASSERT_TRUE(Client("netascii", "put " + m_client.File("log") + " LogFile.RD"))
        << m_clientOutput;
    ASSERT_TRUE(
        platform::PumpUntil([&] { return !m_server.IsReceiving(); }, std::chrono::seconds(5)));
    EXPECT_EQ(ReadFile(m_folder.File("LogFile.RD")), "first | a [INFO]one\nsecond | b [WARN]two\n");
}

TEST_F(TftpServer, RefusesEveryOtherRequestAndWritesNothing) {
    const struct {
        const char* what;
        const char* accepted;
        const char* command;
    } cases[] = {
        {"another name", "127.0.0.1", "put %s other.txt"},
        {"the name with a path", "127.0.0.1", "put %s ../LogFile.RD"},
        {"the name in a folder", "127.0.0.1", "put %s sub/LogFile.RD"},
        {"the name with a backslash path", "127.0.0.1", "put %s ..\\LogFile.RD"},
        {"the name in other case", "127.0.0.1", "put %s logfile.rd"},
        {"another sender", "127.0.0.2", "put %s LogFile.RD"},
        {"a read request", "127.0.0.1", "get LogFile.RD %s"},
    };
    ASSERT_TRUE(WriteFile(m_client.File("log"), "x | y [INFO]z\n"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_messages.clear();
        m_server.Accept("LogFile.RD", c.accepted);
        std::string command = c.command;
        command.replace(command.find("%s"), 2, m_client.File(std::string("log")));
        EXPECT_FALSE(Client("octet", command)) << m_clientOutput;
        ASSERT_FALSE(g_messages.empty());
        EXPECT_EQ(g_messages.back().nKind, VrTFTPMsg::kRefused);
        EXPECT_TRUE(FilesIn(m_folder.Path()).empty());
    }
    // Nothing landed beside the folder either.
    const std::string parent = m_folder.Path().substr(0, m_folder.Path().rfind('/'));
    EXPECT_EQ(ReadFile(parent + "/LogFile.RD"), "");
}

TEST_F(TftpServer, AFileBeyondTheSizeLimitIsRefusedAndNotStored) {
    m_server.SetMaxFileSize(1000);
    ASSERT_TRUE(WriteFile(m_client.File("log"), std::string(1600, 'a')));
    EXPECT_FALSE(Client("octet", "put " + m_client.File("log") + " LogFile.RD"));
    ASSERT_FALSE(g_messages.empty());
    EXPECT_EQ(g_messages.back().nKind, VrTFTPMsg::kFailed);
    EXPECT_TRUE(FilesIn(m_folder.Path()).empty());
}

// A peer that sends its request and the first block, then falls silent: the server repeats its
// last acknowledgement on each time-out, then gives up, and nothing is stored.
TEST_F(TftpServer, ASilentPeerIsGivenUpAfterTheRepeatsAndLeavesNoFile) {
    platform::ScopedManualClock clock;
    m_server.SetTimeout(500, 3);
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    timeval wait{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<uint16_t>(m_server.GetPort()));
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    const std::string request = std::string("\0\2LogFile.RD\0octet\0", 19);
    ::sendto(fd, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&server),
             sizeof server);

    // Each packet from the server, with the port it came from.
    auto receive = [&](sockaddr_in* pFrom) {
        std::string packet;
        EXPECT_TRUE(platform::PumpUntil(
            [&] {
                char buffer[600];
                socklen_t length = sizeof *pFrom;
                const ssize_t n = ::recvfrom(fd, buffer, sizeof buffer, MSG_DONTWAIT,
                                             reinterpret_cast<sockaddr*>(pFrom), &length);
                if (n > 0)
                    packet.assign(buffer, static_cast<size_t>(n));
                return n > 0;
            },
            std::chrono::seconds(5)));
        return packet;
    };
    sockaddr_in transfer{};
    EXPECT_EQ(receive(&transfer), std::string("\0\4\0\0", 4));
    const std::string block = std::string("\0\3\0\1", 4) + std::string(512, 'b');
    ::sendto(fd, block.data(), block.size(), 0, reinterpret_cast<sockaddr*>(&transfer),
             sizeof transfer);
    sockaddr_in from{};
    EXPECT_EQ(receive(&from), std::string("\0\4\0\1", 4));
    EXPECT_TRUE(m_server.IsReceiving());
    for (int repeat = 0; repeat < 3; ++repeat) {
        clock.clock().Advance(500);
        EXPECT_EQ(receive(&from), std::string("\0\4\0\1", 4)) << repeat;
    }
    clock.clock().Advance(500);
    EXPECT_EQ(receive(&from).substr(0, 2), std::string("\0\5", 2));
    EXPECT_FALSE(m_server.IsReceiving());
    ::close(fd);
    ASSERT_FALSE(g_messages.empty());
    EXPECT_EQ(g_messages.back().nKind, VrTFTPMsg::kFailed);
    EXPECT_TRUE(FilesIn(m_folder.Path()).empty());
}

TEST_F(TftpServer, ANameWithPathPartsIsNeverAccepted) {
    for (const char* name : {"../LogFile.RD", "a/b", "a\\b", "C:LogFile.RD", "..", ""}) {
        SCOPED_TRACE(name);
        g_messages.clear();
        m_server.Accept(name, "127.0.0.1");
        ASSERT_TRUE(WriteFile(m_client.File("log"), "x"));
        EXPECT_FALSE(Client("octet", "put " + m_client.File("log") + " " +
                                         (*name ? std::string(name) : std::string("x"))));
        EXPECT_TRUE(FilesIn(m_folder.Path()).empty());
    }
}

TEST_F(TftpServer, StopClosesThePortAndRunBindsAgain) {
    m_server.Stop();
    EXPECT_FALSE(m_server.IsRunning());
    EXPECT_EQ(m_server.GetPort(), 0);
    ASSERT_TRUE(m_server.Run(m_folder.Path().c_str(), 0, "127.0.0.1"));
    const int port = m_server.GetPort();
    // Run again on the same address and port keeps the socket.
    ASSERT_TRUE(m_server.Run(m_folder.Path().c_str(), port, "127.0.0.1"));
    EXPECT_EQ(m_server.GetPort(), port);
    EXPECT_FALSE(m_server.Run(m_folder.Path().c_str(), 0, "not-an-address"));
    EXPECT_FALSE(m_server.GetLastErrorText().IsEmpty());
}

} // namespace
