// The firmware upgrade over the host's device list: the batch queue's status cells, the
// response watchdog, abort, and the host log lines.

#include <algorithm>
#include <chrono>
#include <thread>

#include "tests/plugin/plugin_fixture.h"

namespace plugtest {
namespace {

const char kFtp[] = "1.3.6.1.4.1.171.10.37.44.4.3.3";

struct UpgradeTimes {
    int settingsTimeout = 100; // 1 s SNMP time-out
    int updateTimeout = 100;
    int extraWait = 50; // watchdog of the settings step: 1.5 s
    int rebootWait = 20;
};

class FirmwareUpgrade : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        kwr::test::DevsimOptions options;
        options.devices = 3;
        options.restartSilenceMs = 50;
        StartDevice(options);
        SetParameters("127.0.0.1", 100);
        m_ftp.AddUser("ftpuser", "ftp-secret", "/srv/old");
        m_ftp.SetIpAddress("127.0.0.1");
    }

    // One row per simulated device, all of this model and selected.
    void AddAllDevices() {
        for (int i = 1; i <= 3; ++i)
            m_windows.AddDevice("127.0.0." + std::to_string(i), "KWR-5170",
                                "02004B51700" + std::to_string(i), "255.0.0.0");
    }

    // A selected row that an earlier upgrade finished: its stage note keeps it out of this one,
    // and its "OK" must stay.
    int AddFinishedRow() {
        const int row = m_windows.AddDevice("127.0.0.3", "KWR-5170", "02004B517009", "255.0.0.0");
        m_windows.DeviceList().SetItemText(row, host::kColStage, "Update F/W");
        m_windows.DeviceList().SetItemText(row, host::kColStatus, "OK");
        return row;
    }

    int Upgrade(CFTPServer* ftp, const char* firmware = "/srv/firmware/fw.bin",
                UpgradeTimes times = {}) {
        return Api().UpgradeFirmware(ftp, &m_windows.DeviceList(), nullptr, firmware,
                                     times.settingsTimeout, times.updateTimeout, times.extraWait,
                                     times.rebootWait);
    }

    std::string Status(int row) { return m_windows.Cell(row, host::kColStatus); }

    std::vector<std::string> SetsOf(const std::string& address) {
        std::vector<std::string> lines;
        for (const std::string& line : Sets())
            if (line.rfind(address + "\t", 0) == 0)
                lines.push_back(line);
        return lines;
    }

    CFTPServer m_ftp;
};

TEST_F(FirmwareUpgrade, OnlySelectedRowsOfTheModelWithoutNoteAreUpgraded) {
    m_windows.AddDevice("127.0.0.1", "KWR-5170", "02004B517000", "255.0.0.0");
    m_windows.AddDevice("127.0.0.2", "OTHER-1", "02004B517002", "255.0.0.0");
    const int noted = m_windows.AddDevice("127.0.0.3", "KWR-5170", "02004B517003", "255.0.0.0");
    m_windows.DeviceList().SetItemText(noted, host::kColStage, "busy");
    m_windows.AddDevice("127.0.0.3", "KWR-5170", "02004B517004", "255.0.0.0", false);

    EXPECT_EQ(Upgrade(&m_ftp), 0);
    EXPECT_EQ(Status(0), "OK");
    EXPECT_EQ(m_windows.Cell(0, host::kColStage), "Update F/W");
    EXPECT_EQ(m_windows.Cell(0, host::kColFirmware), "UpdatedFW");
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(Status(row), "") << row;
    EXPECT_EQ(m_windows.LogLines(), std::vector<std::string>{"02004B517000 Update F/W OK."});

    // The settings, the update command and the reboot, in that order, to the upgraded device.
    const auto sets = SetsOf("127.0.0.1");
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_NE(sets[0].find(std::string(kFtp) + ".1.0|64|127.0.0.1"), std::string::npos);
    EXPECT_NE(sets[0].find(std::string(kFtp) + ".3.0|4|ftpuser"), std::string::npos);
    EXPECT_NE(sets[0].find(std::string(kFtp) + ".5.0|4|fw.bin"), std::string::npos);
    EXPECT_NE(sets[0].find(std::string(kFtp) + ".7.0|2|2"), std::string::npos);
    EXPECT_NE(sets[1].find(std::string(kFtp) + ".8.0|2|1"), std::string::npos);
    EXPECT_NE(sets[2].find(std::string(kFtp) + ".8.0|2|4"), std::string::npos);
    EXPECT_TRUE(SetsOf("127.0.0.2").empty());
    EXPECT_TRUE(SetsOf("127.0.0.3").empty());

    CString home;
    m_ftp.GetHomeDir("ftpuser", home);
    EXPECT_STREQ(home, "/srv/firmware");
}

TEST_F(FirmwareUpgrade, UnansweringDeviceIsMarkedAndSkipsItsRemainingSteps) {
    AddAllDevices();
    ASSERT_TRUE(Device().ControlOk(std::string("@127.0.0.2 fault add noreply ") + kFtp));
    EXPECT_EQ(Upgrade(&m_ftp), 0);
    EXPECT_EQ(Status(0), "OK");
    EXPECT_EQ(Status(1), "No Response!");
    EXPECT_EQ(Status(2), "OK");
    // The silent device was sent its settings only: no update command, no reboot.
    for (const std::string& line : SetsOf("127.0.0.2"))
        EXPECT_EQ(line.find(std::string(kFtp) + ".8.0"), std::string::npos) << line;
    EXPECT_EQ(SetsOf("127.0.0.3").size(), 3u);
    // Two devices done: two lines; the late time-out of the silent one adds its own line.
    int done = 0;
    for (const std::string& line : m_windows.LogLines())
        done += line.find("Update F/W OK.") != std::string::npos;
    EXPECT_EQ(done, 2);
}

TEST_F(FirmwareUpgrade, UnacknowledgedUpdateCommandTimesOutInTheCommonWait) {
    AddAllDevices();
    // The settings are acknowledged, the update command is not: the wait for all
    // acknowledgements ends with its watchdog and marks the row.
    ASSERT_TRUE(Device().ControlOk(std::string("@127.0.0.3 fault add noreply ") + kFtp + ".8"));
    EXPECT_EQ(Upgrade(&m_ftp), 0);
    EXPECT_EQ(Status(0), "OK");
    EXPECT_EQ(Status(1), "OK");
    EXPECT_EQ(Status(2), "No Response!");
    EXPECT_EQ(m_windows.Cell(2, host::kColStage), "Update F/W:2");
    for (const std::string& line : SetsOf("127.0.0.3"))
        EXPECT_EQ(line.find(std::string(kFtp) + ".8.0|2|4"), std::string::npos) << line;
}

// A failed acknowledgement shows its text in the row's status and the host log, without the
// "(SNMPClass) " that the time-out text begins with; a text that begins otherwise stays whole.
TEST_F(FirmwareUpgrade, FailedSettingsShowTheReplyTextWithoutItsClassPrefix) {
    struct Case {
        const char* name;
        std::string fault;
        UpgradeTimes times;
        const char* status;
    };
    UpgradeTimes timeOut;
    timeOut.settingsTimeout = 30; // the SNMP layer gives up after two tries, 0.6 s ...
    timeOut.extraWait = 200;      // ... long before the step's watchdog (2.3 s)
    const Case kCases[] = {
        {"time-out", std::string("fault add noreply ") + kFtp, timeOut, "SNMP request timed out!"},
        {"refused", std::string("fault add set-error ") + kFtp + " 5", UpgradeTimes{},
         "(SNMP) Cannot perform operation, General Error!"},
    };
    AddAllDevices();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Device().ControlOk("fault clear"));
        ASSERT_TRUE(Device().ControlOk("@127.0.0.2 " + c.fault));
        for (int row = 0; row < 3; ++row)
            m_windows.DeviceList().SetItemText(row, host::kColStage, "");
        const size_t logLines = m_windows.LogLines().size();
        EXPECT_EQ(Upgrade(&m_ftp, "/srv/firmware/fw.bin", c.times), 0);
        EXPECT_EQ(Status(1), c.status);
        EXPECT_EQ(m_windows.Cell(1, host::kColStage), "Write Config:1");
        const std::vector<std::string> lines(m_windows.LogLines().begin() + logLines,
                                             m_windows.LogLines().end());
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            std::string(" Snmp Ack: Firmware update ") + c.status),
                  lines.end())
            << ::testing::PrintToString(lines);
        EXPECT_EQ(Status(0), "OK");
        EXPECT_EQ(Status(2), "OK");
    }
}

// The firmware path's last separator splits it into the FTP user's folder and the file name the
// device asks for; without a separator after the first character the path goes whole and the
// FTP server is not touched.
TEST_F(FirmwareUpgrade, FirmwarePathGivesTheFileNameAndTheFtpUsersFolder) {
    struct Case {
        const char* path;
        const char* file;
        const char* home;
    };
    const Case kCases[] = {
        {"/srv/firmware/fw.bin", "fw.bin", "/srv/firmware"},
        {"D:\\fw\\new.bin", "new.bin", "D:\\fw"},
        {"fw.bin", "fw.bin", "/srv/old"},
        {"/fw.bin", "/fw.bin", "/srv/old"},
        {"\\fw.bin", "\\fw.bin", "/srv/old"},
    };
    m_windows.AddDevice("127.0.0.1", "KWR-5170", "02004B517000", "255.0.0.0");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        m_ftp.UpdateHomeDir("ftpuser", "/srv/old");
        m_windows.DeviceList().SetItemText(0, host::kColStage, "");
        const size_t before = Sets().size();
        EXPECT_EQ(Upgrade(&m_ftp, c.path), 0);
        ASSERT_GT(Sets().size(), before);
        EXPECT_NE(Sets()[before].find(std::string(kFtp) + ".5.0|4|" + c.file + "\t"),
                  std::string::npos)
            << Sets()[before];
        CString home;
        m_ftp.GetHomeDir("ftpuser", home);
        EXPECT_STREQ(home, c.home);
    }
}

// The wait for every acknowledgement of the update command lasts the update time-out and the
// extra wait: an acknowledgement that comes after the first (1.5 s) still counts.
TEST_F(FirmwareUpgrade, AcknowledgementInTheExtraWaitStillCounts) {
    m_windows.AddDevice("127.0.0.1", "KWR-5170", "02004B517000", "255.0.0.0");
    ASSERT_TRUE(Device().ControlOk(std::string("fault add delay ") + kFtp + ".8 1500"));
    UpgradeTimes times;
    times.updateTimeout = 100; // 1 s
    times.extraWait = 100;     // and 1 s more
    EXPECT_EQ(Upgrade(&m_ftp, "/srv/firmware/fw.bin", times), 0);
    EXPECT_EQ(Status(0), "OK");
    EXPECT_EQ(m_windows.Cell(0, host::kColStage), "Update F/W");
}

TEST_F(FirmwareUpgrade, NoServerAddressMarksTheRowInvalidAndSendsNothing) {
    // Without an FTP-server object and without the host's registry key there is no server.
    m_windows.AddDevice("127.0.0.1", "KWR-5170", "02004B517000", "255.0.0.0");
    EXPECT_EQ(Upgrade(nullptr), 0);
    EXPECT_EQ(Status(0), "Invalid IP!");
    EXPECT_TRUE(Sets().empty());
    EXPECT_TRUE(m_windows.LogLines().empty());
}

TEST_F(FirmwareUpgrade, NoQualifyingRowChangesNothing) {
    m_windows.AddDevice("127.0.0.1", "KWR-5170", "02004B517000", "255.0.0.0", false);
    EXPECT_EQ(Upgrade(&m_ftp), -1);
    EXPECT_EQ(Status(0), "");
    EXPECT_EQ(Api().UpFirCallBack(), 0);
    EXPECT_TRUE(Sets().empty());
}

// The host acts from its own message handling while the upgrade pumps messages.
struct HostAction {
    static inline std::function<void()> action;
    static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        if (action)
            action();
    }
};

TEST_F(FirmwareUpgrade, AbortMarksEveryUnfinishedRowAndEndsTheRun) {
    AddAllDevices();
    const int finished = AddFinishedRow();
    int aborted = -1;
    HostAction::action = [&] { aborted = Api().UpFirCallBack(); };
    SetTimer(nullptr, 0, 300, &HostAction::Fire);
    UpgradeTimes times;
    times.rebootWait = 3000; // 30 s: the abort must end the run long before
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Upgrade(&m_ftp, "/srv/firmware/fw.bin", times), 0);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    HostAction::action = nullptr;
    EXPECT_EQ(aborted, 1);
    EXPECT_LT(elapsed, std::chrono::seconds(15));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(Status(row), "Aborted!") << row;
    EXPECT_EQ(Status(finished), "OK");
    EXPECT_TRUE(m_windows.LogLines().empty());
    EXPECT_EQ(Api().UpFirCallBack(), 0);
}

TEST_F(FirmwareUpgrade, AbortDuringTheRebootWaitEndsTheRunSoon) {
    m_windows.AddDevice("127.0.0.1", "KWR-5170", "02004B517001", "255.0.0.0");
    int aborted = -1;
    HostAction::action = [&] { aborted = Api().UpFirCallBack(); };
    // By 1.5 s the device has its settings, its update command and its reboot: the script sits
    // in the 30 s reboot wait.
    SetTimer(nullptr, 0, 1500, &HostAction::Fire);
    UpgradeTimes times;
    times.rebootWait = 3000;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Upgrade(&m_ftp, "/srv/firmware/fw.bin", times), 0);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    HostAction::action = nullptr;
    EXPECT_EQ(aborted, 1);
    EXPECT_LT(elapsed, std::chrono::seconds(5));
    EXPECT_EQ(Status(0), "Aborted!");
    EXPECT_EQ(SetsOf("127.0.0.1").size(), 3u);
}

TEST_F(FirmwareUpgrade, SecondUpgradeStartedWhileOneRunsIsRefused) {
    AddAllDevices();
    int nested = 99;
    HostAction::action = [&] { nested = Upgrade(&m_ftp); };
    SetTimer(nullptr, 0, 100, &HostAction::Fire);
    EXPECT_EQ(Upgrade(&m_ftp), 0);
    HostAction::action = nullptr;
    EXPECT_EQ(nested, -1);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(Status(row), "OK") << row;
    EXPECT_EQ(SetsOf("127.0.0.1").size(), 3u);
}

TEST_F(FirmwareUpgrade, LateAcknowledgementDoesNotEndTheNextDevicesWait) {
    m_windows.AddDevice("127.0.0.1", "KWR-5170", "02004B517001", "255.0.0.0");
    m_windows.AddDevice("127.0.0.2", "KWR-5170", "02004B517002", "255.0.0.0");
    // The first device answers after its watchdog (1.5 s) but within the SNMP time-out (3 s);
    // the second never answers.
    ASSERT_TRUE(Device().ControlOk(std::string("@127.0.0.1 fault add delay ") + kFtp + " 1700"));
    ASSERT_TRUE(Device().ControlOk(std::string("@127.0.0.2 fault add noreply ") + kFtp));
    std::string secondAt4500;
    HostAction::action = [&] { secondAt4500 = Status(1); };
    SetTimer(nullptr, 0, 4500, &HostAction::Fire);
    UpgradeTimes times;
    times.settingsTimeout = 300;
    times.extraWait = -150;     // watchdog of the settings step: 1.5 s
    times.updateTimeout = 1000; // the common wait: 8.5 s
    EXPECT_EQ(Upgrade(&m_ftp, "/srv/firmware/fw.bin", times), 0);
    HostAction::action = nullptr;
    EXPECT_EQ(Status(0), "No Response!");
    EXPECT_EQ(Status(1), "No Response!");
    // The second device's own watchdog marked it; the first one's late reply did not cut that
    // wait short (it would have stayed on ".." until the common wait ended).
    EXPECT_EQ(secondAt4500, "No Response!");
}

TEST_F(FirmwareUpgrade, QuitDuringTheRunEndsItAndReachesTheHostsLoop) {
    AddAllDevices();
    const int finished = AddFinishedRow();
    HostAction::action = [] { PostQuitMessage(7); };
    SetTimer(nullptr, 0, 200, &HostAction::Fire);
    UpgradeTimes times;
    times.rebootWait = 3000;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Upgrade(&m_ftp, "/srv/firmware/fw.bin", times), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    HostAction::action = nullptr;
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(Status(row), "Aborted!") << row;
    EXPECT_EQ(Status(finished), "OK");
    // The quit is posted again for the host's loop; messages queued before it (a late tick) are
    // the host's to dispatch first.
    MSG msg{};
    bool quit = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!quit && std::chrono::steady_clock::now() < deadline) {
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if (msg.message == WM_QUIT)
            quit = true;
        else
            DispatchMessage(&msg);
    }
    ASSERT_TRUE(quit);
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(FirmwareUpgrade, WithoutTheHostWindowTheJobRunsWithoutLogLines) {
    m_windows.Destroy();
    ASSERT_TRUE(m_windows.Create(false));
    m_windows.AddDevice("127.0.0.1", "KWR-5170", "02004B517000", "255.0.0.0");
    EXPECT_EQ(Upgrade(&m_ftp), 0);
    EXPECT_EQ(Status(0), "OK");
    EXPECT_TRUE(m_windows.LogLines().empty());
}

// ---- the registry road ----

TEST_F(FirmwareUpgrade, WithoutFtpServerTheRegistrySettingsServe) {
    // A user name longer than the read buffer is cut, never read past its end.
    WriteHostRegistry({{"FtpUserName", "regusr"},
                       {"FtpPassword", ""},
                       {"RemoteFtpIpAddress", "127.0.0.7"},
                       {"FtpPort", std::string(400, '9')}},
                      1);
    m_windows.AddDevice("127.0.0.1", "KWR-5170", "02004B517000", "255.0.0.0");
    EXPECT_EQ(Upgrade(nullptr, "fw.bin"), 0);
    EXPECT_EQ(Status(0), "OK");
    const auto sets = SetsOf("127.0.0.1");
    ASSERT_FALSE(sets.empty());
    EXPECT_NE(sets[0].find(std::string(kFtp) + ".1.0|64|127.0.0.7"), std::string::npos);
    EXPECT_NE(sets[0].find(std::string(kFtp) + ".3.0|4|regusr"), std::string::npos);
    EXPECT_NE(sets[0].find(std::string(kFtp) + ".5.0|4|fw.bin"), std::string::npos);
}

// A stored FTP password the module cannot decrypt (no key schedule is configured) is the one
// failure these exports let leave as the module's exception.
TEST_F(FirmwareUpgrade, UndecryptablePasswordLeavesAsTheModulesExceptionBeforeAnythingRuns) {
    WriteHostRegistry(
        {{"FtpUserName", "regusr"}, {"FtpPassword", "0011"}, {"RemoteFtpIpAddress", "127.0.0.7"}},
        1);
    m_windows.AddDevice("127.0.0.1", "KWR-5170", "02004B517000", "255.0.0.0");
    const ThrownFailure failure = CatchFailure([&] { Upgrade(nullptr, "fw.bin"); });
    EXPECT_TRUE(failure.thrown);
    EXPECT_EQ(failure.code, -14);
    EXPECT_FALSE(failure.text.empty());
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(Status(0), "");
    // The queue is gone: nothing to abort, and a new upgrade may start.
    EXPECT_EQ(Api().UpFirCallBack(), 0);
    WriteHostRegistry({{"FtpPassword", ""}}, 1);
    EXPECT_EQ(Upgrade(nullptr, "fw.bin"), 0);
    EXPECT_EQ(Status(0), "OK");
}

TEST_F(FirmwareUpgrade, InitWithUndecryptablePasswordThrowsAndOpensNoWindow) {
    WriteHostRegistry({{"FtpUserName", "regusr"}, {"FtpPassword", "0011"}}, 1);
    const ThrownFailure failure =
        CatchFailure([&] { Api().Init(nullptr, nullptr, nullptr, nullptr); });
    EXPECT_TRUE(failure.thrown);
    EXPECT_EQ(failure.code, -14);
    EXPECT_TRUE(m_boxes.empty());
    // No window: closing has nothing to do.
    EXPECT_EQ(Api().Exit(), 1);
}

} // namespace
} // namespace plugtest
