// The Log page's Log View: the device uploads its log over TFTP to the module's server (on a
// free loopback port), the page lists the parsed entries with their count; Clear; the failures,
// and an upload that never comes, which must not show the log of an earlier fetch.
#include "tests/pages/page_test.h"

#include "pages/admin/log_dlg.h"
#include "platform/msg_loop.h"
#include "platform/tftp_server.h"
#include "tests/support/tftp_peer.h"
#include "ui/main_view.h"

namespace {

using namespace pagetest;

const std::string kLogObjects = "1.3.6.1.4.1.171.10.37.44.5.4.";
const std::string kServerIp = kLogObjects + "4.0";
const std::string kFileName = kLogObjects + "5.0";
const std::string kGetLog = kLogObjects + "6.0";
const std::string kClearLog = kLogObjects + "10.0";
constexpr int kLogViewRadio = 1279;
constexpr int kCount = 2531;
constexpr int kClear = 1188;
const SetPdu kRequestSet = {
    {kServerIp, "64", "127.0.0.1"}, {kFileName, "4", "LogFile.RD"}, {kGetLog, "2", "1"}};

// The device's log and the rows it makes: a line without its separator keeps an empty time, a
// "[" without "]" an empty priority; lines without "[" and blank lines are no entries.
const char kDeviceLog[] = "2026-12-14 10:00:01 | sys [INFO]Link up\n"
                          "  Dec 14 10:00:02   | wlan [WARN] Client joined\n"
                          "no separator [NOTICE]Radio on\n"
                          "2026-12-14 10:00:04 | x [ERR no close\n"
                          "2026-12-14 10:00:05 | no bracket here\n"
                          "\n"
                          "2026-12-14 10:00:06 | y ]odd[DEBUG]tail\n";
const std::vector<std::vector<std::string>> kRows = {
    {"2026-12-14 10:00:01", "INFO", "Link up"},
    {"Dec 14 10:00:02", "WARN", " Client joined"},
    {"", "NOTICE", "Radio on"},
    {"2026-12-14 10:00:04", "", "ERR no close"},
    {"2026-12-14 10:00:06", "DEBUG", "tail"},
};

class LogPage : public PageTest {
protected:
    void Open(std::vector<std::string> faults = {}, const std::string& address = {}) {
        ASSERT_TRUE(kwr::test::WriteFile(m_files.File("device.log"), kDeviceLog));
        StartDevice({{}, faults, {"--log-file", m_files.File("device.log")}, false, address});
        OpenWindow();
        GoTo("Log");
    }
    CLogViewDlg& View_() { return View()->m_dlgLog.m_dlgLogView; }
    std::vector<std::vector<std::string>> Rows() {
        std::vector<std::vector<std::string>> rows;
        CListCtrl& list = View_().m_listLog;
        for (int row = 0; row < list.GetItemCount(); ++row) {
            rows.push_back({list.GetItemText(row, 0).str(), list.GetItemText(row, 1).str(),
                            list.GetItemText(row, 2).str()});
        }
        return rows;
    }
    // Clicks the Log View radio (a new fetch) and lets the request's answer in, but not the
    // page's wait for the upload.
    void FetchUntilWaiting() {
        ASSERT_TRUE(Click(kLogViewRadio));
        ASSERT_TRUE(
            platform::PumpUntil([&] { return !View_().IsBusy(); }, std::chrono::seconds(10)));
    }

    // The next packet the page's TFTP server sends the test's peer.
    static std::string Receive(kwr::test::BareTftpPeer& peer) {
        std::string packet;
        EXPECT_TRUE(
            platform::PumpUntil([&] { return peer.TryReceive(&packet); }, std::chrono::seconds(5)));
        return packet;
    }

    kwr::test::TempDir m_files{"kwr-log-page"};
};

TEST_F(LogPage, ListsTheUploadedLogWithItsCountAndGetOk) {
    Open();
    EXPECT_TRUE(IsShown(1176));
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{kRequestSet}));
    EXPECT_EQ(Rows(), kRows);
    EXPECT_EQ(Text(kCount), "5");
    EXPECT_EQ(Status(), "Get OK.");
    CListCtrl& list = View_().m_listLog;
    EXPECT_EQ(list.GetExtendedStyle() & (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES),
              static_cast<DWORD>(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES));

    // Showing it again fetches again and builds the list from scratch.
    ClearSets();
    ASSERT_TRUE(Click(kLogViewRadio));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{kRequestSet}));
    EXPECT_EQ(Rows(), kRows);
    EXPECT_EQ(Text(kCount), "5");
}

// The page's server takes the log only from the device's address; a device on another loopback
// address sends it from there.
TEST_F(LogPage, ADeviceOnAnotherAddressDeliversItsLogFromThatAddress) {
    Open({}, "127.0.0.5");
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{kRequestSet}));
    EXPECT_EQ(Rows(), kRows);
    EXPECT_EQ(Text(kCount), "5");
    EXPECT_EQ(Status(), "Get OK.");
}

TEST_F(LogPage, ClearEmptiesTheListOnlyOnceTheDeviceConfirmed) {
    Open();
    ClearSets();
    ASSERT_TRUE(AddFault("set-error " + kClearLog + " 5"));
    ASSERT_TRUE(Click(kClear));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Status().rfind("(SNMP)", 0), 0u) << Status();
    EXPECT_EQ(Rows(), kRows);
    EXPECT_EQ(Text(kCount), "5");

    ASSERT_TRUE(Device().ControlOk("fault clear"));
    ClearSets();
    ASSERT_TRUE(Click(kClear));
    EXPECT_EQ(Status(), "Clear...");
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kClearLog, "2", "1"}}}));
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Text(kCount), "0");
    EXPECT_EQ(Status().rfind("(SNMP)", 0), std::string::npos) << Status();
    // The device's log is empty now: the next fetch lists nothing.
    ASSERT_TRUE(Click(kLogViewRadio));
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Text(kCount), "0");
    EXPECT_EQ(Status(), "Get OK.");
}

TEST_F(LogPage, AFailedLogRequestKeepsTheListAndWaitsForNothing) {
    Open();
    ASSERT_TRUE(AddFault("set-error " + kGetLog + " 5"));
    FetchUntilWaiting();
    EXPECT_FALSE(View_().IsFetching());
    EXPECT_TRUE(Window().Idle());
    EXPECT_EQ(Status().rfind("(SNMP)", 0), 0u) << Status();
    EXPECT_EQ(Rows(), kRows);
    EXPECT_EQ(Text(kCount), "5");
}

// The device acknowledged the request, but its upload never arrives (its TFTP server setting
// points at a port nobody serves): after the page's wait the list shows the file error, not the
// log an earlier fetch left, and the count says 0.
TEST_F(LogPage, AnUploadThatNeverComesShowsTheFileErrorNotAnEarlierLog) {
    Open();
    ASSERT_EQ(Rows().size(), 5u);
    ASSERT_TRUE(Device().ControlOk("tftp-port " + std::to_string(kwr::test::FreeUdpPort())));
    FetchUntilWaiting();
    EXPECT_TRUE(View_().IsFetching());
    Advance(1000);
    EXPECT_EQ(Rows().size(), 5u) << "the list is read once the wait is over";
    ExpectBox(("'" + CLogViewDlg::LogPath() + "' was not found.").str());
    Advance(CLogViewDlg::kLogWaitMs);
    EXPECT_FALSE(View_().IsFetching());
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Text(kCount), "0");
    EXPECT_NE(Status(), "Get OK.");
}

// An upload that comes and fails shows its own reason, not the file it left missing: the
// device's error packet, an upload that stops half-way, a log beyond the size the page takes.
// (The test plays the device's side of the upload; the device's own goes nowhere.)
TEST_F(LogPage, AFailedUploadShowsItsOwnReason) {
    Open();
    ASSERT_TRUE(Device().ControlOk("tftp-port " + std::to_string(kwr::test::FreeUdpPort())));
    struct Case {
        const char* reason;
        std::function<void(kwr::test::BareTftpPeer&)> act;
    };
    const Case cases[] = {
        {"the sender ended the transfer (error 3: Flash full)",
         [](kwr::test::BareTftpPeer& peer) {
             peer.SendToTransfer(kwr::test::TftpError(3, "Flash full"));
         }},
        {"timed out waiting for data",
         [this](kwr::test::BareTftpPeer&) {
             for (int wait = 0; wait < 4; ++wait)
                 Advance(500);
         }},
        {"the file is too large",
         [this](kwr::test::BareTftpPeer& peer) {
             View_().m_pTftpServer->SetMaxFileSize(1000);
             peer.SendToTransfer(kwr::test::TftpData(1, std::string(512, 'x')));
             EXPECT_EQ(Receive(peer), kwr::test::TftpAck(1));
             peer.SendToTransfer(kwr::test::TftpData(2, std::string(512, 'x')));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        FetchUntilWaiting();
        ASSERT_TRUE(View_().IsFetching());
        kwr::test::BareTftpPeer peer(static_cast<unsigned short>(View_().m_pTftpServer->GetPort()));
        peer.SendToServer(kwr::test::TftpWriteRequest("LogFile.RD"));
        ASSERT_EQ(Receive(peer), kwr::test::TftpAck(0));
        const std::string text = std::string("The device's log did not arrive: ") + c.reason + ".";
        ExpectBox(text);
        c.act(peer);
        ASSERT_TRUE(
            platform::PumpUntil([&] { return !View_().IsFetching(); }, std::chrono::seconds(5)));
        EXPECT_TRUE(Rows().empty());
        EXPECT_EQ(Text(kCount), "0");
        EXPECT_EQ(Status(), text);
    }
}

TEST_F(LogPage, TheLogSettingsRadioHidesTheLogViewAndFetchesNothing) {
    Open();
    ClearSets();
    ASSERT_TRUE(Click(2345));
    ASSERT_TRUE(WaitIdle());
    EXPECT_FALSE(View_().IsWindowVisible());
    for (const SetPdu& pdu : Sets()) {
        for (const Varbind& vb : pdu)
            EXPECT_NE(vb.oid, kGetLog);
    }
}

} // namespace
