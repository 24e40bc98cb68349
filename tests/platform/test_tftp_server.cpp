// The TFTP server: the tftp client (tftp-hpa) as its peer, or a bare UDP socket where the test
// must play a peer that stops half-way. Only the name and the sender the owner accepts are
// stored; everything else is answered with an error and writes nothing.
#include "platform/tftp_server.h"

#include <dirent.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/msg_loop.h"
#include "tests/support/peers.h"
#include "tests/support/tftp_peer.h"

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

using kwr::test::BareTftpPeer;
using kwr::test::TftpAck;
using kwr::test::TftpData;

const std::string kWriteRequest = kwr::test::TftpWriteRequest("LogFile.RD");

// The next packet from the server, the loop running meanwhile.
std::string Receive(BareTftpPeer& peer) {
    std::string packet;
    EXPECT_TRUE(
        platform::PumpUntil([&] { return peer.TryReceive(&packet); }, std::chrono::seconds(5)));
    return packet;
}

// A peer that sends its request and the first block, then falls silent: the server repeats its
// last acknowledgement on each time-out, then gives up, and nothing is stored.
TEST_F(TftpServer, ASilentPeerIsGivenUpAfterTheRepeatsAndLeavesNoFile) {
    platform::ScopedManualClock clock;
    m_server.SetTimeout(500, 3);
    BareTftpPeer peer(static_cast<unsigned short>(m_server.GetPort()));
    peer.SendToServer(kWriteRequest);
    EXPECT_EQ(Receive(peer), TftpAck(0));
    peer.SendToTransfer(TftpData(1, std::string(512, 'b')));
    EXPECT_EQ(Receive(peer), TftpAck(1));
    EXPECT_TRUE(m_server.IsReceiving());
    for (int repeat = 0; repeat < 3; ++repeat) {
        clock.clock().Advance(500);
        EXPECT_EQ(Receive(peer), TftpAck(1)) << repeat;
    }
    clock.clock().Advance(500);
    EXPECT_EQ(Receive(peer).substr(0, 2), std::string("\0\5", 2));
    EXPECT_FALSE(m_server.IsReceiving());
    ASSERT_FALSE(g_messages.empty());
    EXPECT_EQ(g_messages.back().nKind, VrTFTPMsg::kFailed);
    EXPECT_EQ(g_messages.back().strText, "timed out waiting for data");
    EXPECT_TRUE(FilesIn(m_folder.Path()).empty());
}

// The sender repeats what it did not see acknowledged: the request, a block, the last block.
// Each repeat gets the same acknowledgement again, and the file holds every block once.
TEST_F(TftpServer, ARepeatedPacketIsAcknowledgedAgainAndStoredOnce) {
    BareTftpPeer peer(static_cast<unsigned short>(m_server.GetPort()));
    const std::string first(512, 'a');
    const std::string last(100, 'z');
    peer.SendToServer(kWriteRequest);
    EXPECT_EQ(Receive(peer), TftpAck(0));
    peer.SendToServer(kWriteRequest);
    EXPECT_EQ(Receive(peer), TftpAck(0));
    peer.SendToTransfer(TftpData(1, first));
    EXPECT_EQ(Receive(peer), TftpAck(1));
    peer.SendToTransfer(TftpData(1, first));
    EXPECT_EQ(Receive(peer), TftpAck(1));
    peer.SendToTransfer(TftpData(2, last));
    EXPECT_EQ(Receive(peer), TftpAck(2));
    peer.SendToTransfer(TftpData(2, last));
    EXPECT_EQ(Receive(peer), TftpAck(2));
    EXPECT_EQ(ReadFile(m_folder.File("LogFile.RD")), first + last);
    ASSERT_FALSE(g_messages.empty());
    EXPECT_EQ(g_messages.back().nKind, VrTFTPMsg::kReceived);
    EXPECT_EQ(g_messages.back().dwBytes, 612u);
}

// An ERROR packet from the sender ends the transfer; the owner hears its code and its text,
// cut to what can be printed.
TEST_F(TftpServer, AnErrorFromTheSenderEndsTheTransferWithItsText) {
    BareTftpPeer peer(static_cast<unsigned short>(m_server.GetPort()));
    peer.SendToServer(kWriteRequest);
    EXPECT_EQ(Receive(peer), TftpAck(0));
    peer.SendToTransfer(kwr::test::TftpError(3, "Flash\x1b[2J full"));
    ASSERT_TRUE(
        platform::PumpUntil([&] { return !m_server.IsReceiving(); }, std::chrono::seconds(5)));
    ASSERT_FALSE(g_messages.empty());
    EXPECT_EQ(g_messages.back().nKind, VrTFTPMsg::kFailed);
    EXPECT_EQ(g_messages.back().strText, "the sender ended the transfer (error 3: Flash[2J full)");
    EXPECT_TRUE(FilesIn(m_folder.Path()).empty());
}

// A flood of requests is read a few packets per turn of the loop: a message posted while the
// first packets are handled is handled before the flood has been read, and every packet is
// still answered in the end.
TEST_F(TftpServer, AFloodOfPacketsTakesTurnsWithTheMessageLoop) {
    constexpr int kFlood = 100;
    constexpr UINT kPosted = WM_APP + 7;
    BareTftpPeer peer(static_cast<unsigned short>(m_server.GetPort()));
    for (int i = 0; i < kFlood; ++i)
        peer.SendToServer(kwr::test::TftpReadRequest("LogFile.RD"));
    size_t handledWhenPosted = 0;
    size_t handledWhenTaken = 0;
    bool posted = false;
    bool taken = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (g_messages.size() < static_cast<size_t>(kFlood) &&
           std::chrono::steady_clock::now() < deadline) {
        MSG msg;
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            continue;
        if (msg.message == kPosted) {
            taken = true;
            handledWhenTaken = g_messages.size();
        }
        ::DispatchMessage(&msg);
        if (!posted && !g_messages.empty()) {
            posted = true;
            handledWhenPosted = g_messages.size();
            ::PostThreadMessage(::GetCurrentThreadId(), kPosted, 0, 0);
        }
    }
    ASSERT_TRUE(taken);
    EXPECT_EQ(handledWhenPosted, static_cast<size_t>(VrTFTPServer::kPacketsPerTurn));
    EXPECT_EQ(handledWhenTaken, handledWhenPosted);
    ASSERT_EQ(g_messages.size(), static_cast<size_t>(kFlood));
    for (const VrTFTPMsg& msg : g_messages)
        EXPECT_EQ(msg.nKind, VrTFTPMsg::kRefused);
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
