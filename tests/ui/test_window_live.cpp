// The window against the simulated device: the busy check with a real request outstanding and
// the save-and-activate road from the menu to the Information page.
#include <gtest/gtest.h>

#ifdef KWR_HAVE_TEST_SUPPORT

#include <arpa/inet.h>

#include <chrono>
#include <functional>

#include "platform/test_driver.h"
#include "plugin/plugin_app.h"
#include "plugin/plugin_exports.h"
#include "tests/support/peers.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"
#include "ui/wait_dlg.h"

namespace {

class LiveWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_device.Start(&error)) << error;
        PlugSetSnmpParameter(inet_addr("127.0.0.1"), "tolvex", "gurnash", m_device.Port(), 100);
        PlugInit(nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(theApp.g_pMainFrame, nullptr);
        m_frame = static_cast<CMainFrame*>(theApp.g_pMainFrame);
    }
    void TearDown() override {
        if (theApp.m_pMainWnd) {
            ASSERT_TRUE(RunUntil([] { return !IsAnyPageBusy(); }));
            EXPECT_EQ(PlugExit(), 1);
        }
        EXPECT_TRUE(m_driver.Ok()) << m_driver.Report();
    }
    // Runs the loop on the manual clock, 20 ms a step, until the condition holds (10 s at most
    // of real time, for the device's replies).
    bool RunUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            platform::PumpUntil([] { return false; }, std::chrono::milliseconds(2));
            m_driver.AdvanceClock(20);
            m_driver.Pump();
        }
        return true;
    }
    CString StatusText() { return m_frame->m_wndStatusBar.GetPaneText(0); }

    kwr::test::DevsimPeer m_device;
    platform::TestDriver m_driver;
    CMainFrame* m_frame = nullptr;
};

TEST_F(LiveWindowTest, CloseIsRefusedWhileARequestIsOutAndAllowedAfterItsReply) {
    CSnmpCtrlBinding* group = g_pMainView->m_dlgSystemInfo.m_pApplyGroup;
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->m_session.m_nAgentPort, m_device.Port());
    group->Refresh();
    ASSERT_TRUE(group->m_bBusy);
    m_driver.AnswerNextMessageBox(IDOK, "Packet transmiting, Please close window later.");
    EXPECT_EQ(PlugExit(), 0);
    ASSERT_NE(theApp.m_pMainWnd, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !group->m_bBusy; }));
    EXPECT_EQ(PlugExit(), 1);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
}

TEST_F(LiveWindowTest, SaveAndActivateAppliesAndReturnsToInformation) {
    CSystemInfoDlg& info = g_pMainView->m_dlgSystemInfo;
    ASSERT_TRUE(m_driver.ChooseMenuCommand(m_frame, ID_MENU_LAN));
    ASSERT_TRUE(m_driver.ChooseMenuCommand(m_frame, ID_MENU_SAVE_AND_ACTIVATE));
    EXPECT_FALSE(m_frame->IsWindowEnabled());
    EXPECT_EQ(StatusText(), "Apply Settings, Please wait...");
    ASSERT_TRUE(RunUntil([&] { return !info.IsBusy(); }));
    EXPECT_EQ(StatusText(), "(VrSNMP++) Ok!");
    // The device was told to apply.
    bool applied = false;
    for (const auto& record : m_device.Sets()) {
        for (const std::string& vb : record.varbinds)
            applied |= vb == "1.3.6.1.4.1.171.10.37.44.4.2.3.0|2|1";
    }
    EXPECT_TRUE(applied);
    // 45 seconds after the answer the window returns to the Information page.
    m_driver.AdvanceClock(44900);
    m_driver.Pump();
    EXPECT_FALSE(m_frame->IsWindowEnabled());
    m_driver.AdvanceClock(200);
    m_driver.Pump();
    EXPECT_TRUE(m_frame->IsWindowEnabled());
    EXPECT_EQ(info.m_pWaitDlg, nullptr);
    EXPECT_EQ(m_frame->m_pCurrentPage, &info);
    EXPECT_TRUE(info.IsWindowVisible());
    EXPECT_FALSE(g_pMainView->m_dlgLan.IsWindowVisible());
    EXPECT_EQ(m_frame->m_wndOutBar.GetSelFolder(), 0);
    EXPECT_EQ(g_pMainView->m_wndCaption.GetCaption(), "Information");
    EXPECT_EQ(StatusText(), "Save OK!");
}

TEST_F(LiveWindowTest, DiscardChangesRestartsTheDeviceBehindAWaitBox) {
    CSystemSettingsDlg& system = g_pMainView->m_dlgSystemSettings;
    ASSERT_TRUE(m_driver.ChooseMenuCommand(m_frame, ID_MENU_DISCARD_CHANGES));
    EXPECT_FALSE(m_frame->IsWindowEnabled());
    ASSERT_NE(system.m_wait.Dialog(), nullptr);
    CString label;
    system.m_wait.Dialog()->m_wndLabel.GetWindowText(label);
    EXPECT_EQ(label, "Device is rebooting, please wait...");
    m_driver.AdvanceClock(2000);
    m_driver.Pump();
    ASSERT_TRUE(RunUntil([&] { return !system.IsBusy(); }));
    bool restarted = false;
    for (const auto& record : m_device.Sets()) {
        for (const std::string& vb : record.varbinds)
            restarted |= vb == "1.3.6.1.4.1.171.10.37.44.4.2.1.0|2|1";
    }
    EXPECT_TRUE(restarted);
    m_driver.AdvanceClock(50000);
    m_driver.Pump();
    EXPECT_TRUE(m_frame->IsWindowEnabled());
    EXPECT_EQ(system.m_wait.Dialog(), nullptr);
}

} // namespace

#endif
