// The System page: restart (2 s, then the reboot write, the wait ending 50 s after it), factory
// reset (the reset write, the reboot write 10 s later), clearing the language pack, the menu's
// "Discard Changes"; the confirmations and the failures. Also the hidden console page.
#include "tests/pages/transfer_test.h"

#include "pages/admin/console_dlg.h"
#include "pages/admin/system_settings_dlg.h"

namespace {

using namespace pagetest;

constexpr int kRestart = 2467;
constexpr int kRestore = 2352;
constexpr int kClear = 2354;
constexpr char kPage[] = "System";
const std::string kLanguagePackClear = "1.3.6.1.4.1.171.10.37.44.4.2.5.0";
const SetPdu kRebootSet = {{kDeviceRestart, "2", "1"}};
const SetPdu kResetSet = {{kDeviceFactoryDefault, "2", "1"}};

class SystemPage : public TransferPageTest {
protected:
    // A device that answers at once after a restart (the clock of these tests is manual).
    void Start(const std::vector<std::string>& faults = {}) {
        StartDevice({{}, faults, {"--restart-silence", "0"}});
        OpenWindow();
        GoTo(kPage);
    }
    CSystemSettingsDlg& Page() { return View()->m_dlgSystemSettings; }
};

TEST_F(SystemPage, ShowsTheRestoreRowInThePlaceOfTheHiddenDiscardRowAndReadsNothing) {
    UseSharedDevice();
    OpenWindow();
    ClearSets();
    GoTo(kPage);
    for (int id : {2815, 2466})
        EXPECT_FALSE(IsShown(id)) << id;
    for (int id : {kRestart, kRestore, kClear, 2647, 2649})
        EXPECT_TRUE(IsShown(id)) << id;
    CRect rcDiscard, rcRestore, rcDiscardLabel, rcRestoreLabel;
    Page().GetDlgItem(2466)->GetWindowRect(&rcDiscard);
    Page().GetDlgItem(kRestore)->GetWindowRect(&rcRestore);
    Page().GetDlgItem(2815)->GetWindowRect(&rcDiscardLabel);
    Page().GetDlgItem(2647)->GetWindowRect(&rcRestoreLabel);
    EXPECT_EQ(rcRestore.top, rcDiscard.top);
    EXPECT_EQ(rcRestoreLabel.top, rcDiscardLabel.top);
    EXPECT_TRUE(Sets().empty());
    EXPECT_FALSE(Page().IsBusy());
}

TEST_F(SystemPage, RestartWritesTheRebootAloneAfter2sAndWaits50sMore) {
    Start();
    ExpectBox("Device will reboot, continue?", IDOK);
    ASSERT_TRUE(Click(kRestart));
    EXPECT_TRUE(Waiting());
    EXPECT_EQ(WaitLabel(), "Device is rebooting, please wait...");
    Advance(1999);
    EXPECT_TRUE(Sets().empty());
    Advance(1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{kRebootSet}));
    // The wait ends 50 s after the write, about 52 s after the press.
    Advance(49999);
    EXPECT_TRUE(Waiting());
    Advance(1);
    EXPECT_TRUE(Idle());
    EXPECT_EQ(Sets().size(), 1u);
}

TEST_F(SystemPage, DeclinedConfirmationsWriteNothing) {
    const struct {
        int button;
        const char* text;
    } cases[] = {
        {kRestart, "Device will reboot, continue?"},
        {kRestore, "Device will reboot and module will be disconnected, continue?"},
        {kClear, "Clear the language pack?"},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectBox(c.text, IDCANCEL);
        ASSERT_TRUE(Click(c.button));
        EXPECT_EQ(LastBoxText(), c.text);
        EXPECT_EQ(LastBoxCaption(), "Warning");
        ASSERT_TRUE(WaitIdle());
        EXPECT_TRUE(Idle());
    }
    EXPECT_TRUE(Sets().empty());
}

TEST_F(SystemPage, DiscardChangesFromTheMenuRestartsWithoutAsking) {
    Start();
    ChooseMenu("Configuration/Discard Changes");
    EXPECT_TRUE(Idle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{kRebootSet}));
}

TEST_F(SystemPage, AFailedRebootWriteIsReportedAndTheWaitStillEnds) {
    Start({"set-error " + kDeviceRestart + " 5"});
    ExpectBox("Device will reboot, continue?", IDOK);
    ASSERT_TRUE(Click(kRestart));
    Advance(2000);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Status().rfind("(SNMP)", 0), 0u) << Status();
    // The first end timer, 50 s after the press, still runs.
    Advance(47999);
    EXPECT_TRUE(Waiting());
    Advance(1);
    EXPECT_TRUE(Idle());
}

TEST_F(SystemPage, FactoryResetWritesTheResetThenTheRebootAlone10sLater) {
    Start();
    ExpectBox("Device will reboot and module will be disconnected, continue?", IDOK);
    ASSERT_TRUE(Click(kRestore));
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{kResetSet}));
    EXPECT_TRUE(Waiting());
    EXPECT_EQ(WaitLabel(), "Device is rebooting, please wait...");
    Advance(9999);
    EXPECT_EQ(Sets().size(), 1u);
    Advance(1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{kResetSet, kRebootSet}));
    Advance(49999);
    EXPECT_TRUE(Waiting());
    Advance(1);
    EXPECT_TRUE(Idle());
}

TEST_F(SystemPage, AFailedResetWriteOpensNoWait) {
    Start({"set-error " + kDeviceFactoryDefault + " 5"});
    ExpectBox("Device will reboot and module will be disconnected, continue?", IDOK);
    ASSERT_TRUE(Click(kRestore));
    EXPECT_EQ(Status().rfind("(SNMP)", 0), 0u) << Status();
    EXPECT_TRUE(Idle());
    ASSERT_TRUE(WaitIdle());
    // The refused reset is all that was sent: no reboot follows.
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{kResetSet}));
}

// After a reset the first end timer is not there to fall back on: a failed reboot write must
// not leave the wait up with the main window disabled.
TEST_F(SystemPage, AFailedRebootWriteAfterAResetStillEndsTheWait) {
    Start({"set-error " + kDeviceRestart + " 5"});
    ExpectBox("Device will reboot and module will be disconnected, continue?", IDOK);
    ASSERT_TRUE(Click(kRestore));
    Advance(10000);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Status().rfind("(SNMP)", 0), 0u) << Status();
    EXPECT_TRUE(Waiting());
    Advance(50000);
    EXPECT_TRUE(Idle());
}

TEST_F(SystemPage, ClearLanguagePackWritesTheClearAndSaysOk) {
    Start();
    ExpectBox("Clear the language pack?", IDOK);
    ASSERT_TRUE(Click(kClear));
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kLanguagePackClear, "2", "1"}}}));
    EXPECT_EQ(Status(), "OK");
    EXPECT_TRUE(Idle());
}

TEST_F(SystemPage, AFailedClearIsReportedInsteadOfOk) {
    Start({"set-error " + kLanguagePackClear + " 5"});
    ExpectBox("Clear the language pack?", IDOK);
    ASSERT_TRUE(Click(kClear));
    EXPECT_EQ(Status().rfind("(SNMP)", 0), 0u) << Status();
}

TEST_F(SystemPage, TheConsolePageIsCreatedHiddenWithItsGroupAndSendsNothing) {
    UseSharedDevice();
    OpenWindow();
    CConsoleDlg& console = View()->m_dlgConsole;
    ASSERT_TRUE(console.GetSafeHwnd());
    EXPECT_FALSE(console.IsWindowVisible());
    ASSERT_NE(console.m_pConsoleGroup, nullptr);
    EXPECT_EQ(console.m_pConsoleGroup->m_session.m_varList.GetItemCount(), 3);
    EXPECT_FALSE(console.IsBusy());
    EXPECT_TRUE(Sets().empty());
}

} // namespace
