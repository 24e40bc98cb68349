// The save-and-wait protocol of the Information page: a page's save behind a wait box, and
// "Save and Activate", which makes the device apply its settings and returns the window to the
// Information page 45 s later.
#include "tests/pages/page_test.h"

#include "platform/kits/outbar.h"
#include "tests/pages/lan_objects.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"
#include "ui/wait_dlg.h"

namespace {

using namespace pagetest;

const std::string kApply = "1.3.6.1.4.1.171.10.37.44.4.2.3";
const std::string kSysName = "1.3.6.1.2.1.1.5.0";

const DeviceSetup kDevice = {{{kLanIp, "64", "192.168.0.50"},
                              {kLanMask, "64", "255.255.255.0"},
                              {kLanGateway, "64", "192.168.0.1"},
                              {kSysName, "4", "before-apply"}}};

class SaveAndWait : public pagetest::PageTest {
protected:
    CSystemInfoDlg& Info() { return View()->m_dlgSystemInfo; }
    std::string WaitLabel() {
        CString label;
        if (Info().m_pWaitDlg)
            Info().m_pWaitDlg->m_wndLabel.GetWindowText(label);
        return label.str();
    }
    // A LAN save of a new address (the device will move), answered by the device.
    void SaveNewLanAddress() {
        GoTo("LAN");
        ASSERT_TRUE(Type(2042, "192.168.0.60"));
        ExpectBox("After the set take effect Please connect with new IP address!");
        ASSERT_TRUE(Click(1190));
        ASSERT_TRUE(WaitIdle());
        ASSERT_EQ(Frame()->m_bAddressChanged, 1);
        ClearSets();
    }
};

TEST_F(SaveAndWait, APageSaveWaitsBehindTheBoxUntil100msAfterItsEnd) {
    StartDevice(kDevice);
    OpenWindow();
    GoTo("LAN");
    ExpectBox("After the set take effect Please connect with new IP address!");
    ASSERT_TRUE(Click(1190));
    EXPECT_EQ(Status(), "Saving, Please wait...");
    EXPECT_EQ(WaitLabel(), "Saving, please wait...");
    EXPECT_FALSE(Frame()->IsWindowEnabled());
    // The box plays the animation of the module's folder, and a person sees it up.
    const std::string dump = Dump();
    EXPECT_NE(dump.find("popup:\nDialog \"Please wait...\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("clip=\"KWR-5170/res/DOWNLOAD.AVI\" [playing]"), std::string::npos) << dump;
    ASSERT_TRUE(Settle());
    // The page has ended its save; the wait goes 100 ms later.
    EXPECT_EQ(Status(), "(VrSNMP++) Ok!");
    EXPECT_NE(Info().m_pWaitDlg, nullptr);
    Advance(99);
    EXPECT_FALSE(Frame()->IsWindowEnabled());
    Advance(1);
    EXPECT_TRUE(Frame()->IsWindowEnabled());
    EXPECT_EQ(Info().m_pWaitDlg, nullptr);
    EXPECT_TRUE(Window().Idle());
}

// The wait of a page that reads for long: its texts, one box however often it is shown, and
// "Refresh OK!" when it ends.
TEST_F(SaveAndWait, TheRefreshWaitShowsItsTextsAndEndsWithRefreshOk) {
    UseSharedDevice(kDevice);
    OpenWindow();
    auto boxes = [&] {
        int count = 0;
        for (CWnd* pPopup : Window().Popups())
            count += dynamic_cast<CWaitDlg*>(pPopup) ? 1 : 0;
        return count;
    };
    for (int shown = 1; shown <= 2; ++shown) {
        SCOPED_TRACE(shown);
        Info().ShowRefreshWait();
        EXPECT_EQ(Status(), "Refresh gettings, Please wait...");
        EXPECT_EQ(WaitLabel(), "Refresh gettings, please wait...");
        ASSERT_NE(Info().m_pWaitDlg, nullptr);
        CString caption;
        Info().m_pWaitDlg->GetWindowText(caption);
        EXPECT_EQ(caption.str(), "Please wait...");
        EXPECT_EQ(boxes(), 1);
        EXPECT_FALSE(Frame()->IsWindowEnabled());
    }
    Info().EndRefreshWait();
    EXPECT_EQ(Status(), "Refresh OK!");
    EXPECT_EQ(Info().m_pWaitDlg, nullptr);
    EXPECT_EQ(boxes(), 0);
    EXPECT_TRUE(Frame()->IsWindowEnabled());
    EXPECT_TRUE(Window().Idle());
}

TEST_F(SaveAndWait, SaveAndActivateAppliesAndReturnsToInformation45sLater) {
    StartDevice(kDevice);
    OpenWindow();
    GoTo("LAN");
    ASSERT_TRUE(m_driver.ChooseMenuCommand(Frame(), ID_MENU_SAVE_AND_ACTIVATE));
    EXPECT_EQ(Status(), "Apply Settings, Please wait...");
    EXPECT_EQ(WaitLabel(), "Apply Settings, please wait...");
    EXPECT_FALSE(Frame()->IsWindowEnabled());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kApply + ".0", "2", "1"}}}));
    EXPECT_EQ(Status(), "(VrSNMP++) Ok!");
    // The device changes while it applies; the return to the Information page reads it again.
    ASSERT_TRUE(SetDeviceValue({kSysName, "4", "after-apply"}));
    Advance(44999);
    EXPECT_FALSE(Frame()->IsWindowEnabled());
    EXPECT_TRUE(View()->m_dlgLan.IsWindowVisible());
    Advance(1);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Frame()->IsWindowEnabled());
    EXPECT_EQ(Info().m_pWaitDlg, nullptr);
    EXPECT_EQ(Window().PageOnShow(), &Info());
    EXPECT_EQ(Frame()->m_pCurrentPage, &Info());
    EXPECT_EQ(Frame()->m_wndOutBar.GetSelFolder(), 0);
    EXPECT_EQ(Caption(), "Information");
    EXPECT_EQ(Text(2625), "after-apply");
    EXPECT_EQ(Status(), "Save OK!");
    EXPECT_TRUE(Window().Idle());
}

TEST_F(SaveAndWait, AfterALanSaveThatMovedTheDeviceTheReturnDoesNotRead) {
    StartDevice(kDevice);
    OpenWindow();
    SaveNewLanAddress();
    ASSERT_TRUE(SetDeviceValue({kSysName, "4", "after-apply"}));
    ASSERT_TRUE(m_driver.ChooseMenuCommand(Frame(), ID_MENU_SAVE_AND_ACTIVATE));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Window().PageOnShow(), &Info());
    EXPECT_EQ(Text(2625), "before-apply") << "the old address is not read";
    EXPECT_EQ(Frame()->m_bAddressChanged, 0) << "the flag is used once";
    EXPECT_EQ(Status(), "Save OK!");
}

TEST_F(SaveAndWait, AFailedApplyEndsTheWaitAtOnceAndKeepsItsError) {
    StartDevice(kDevice);
    OpenWindow();
    SaveNewLanAddress();
    ASSERT_TRUE(AddFault("set-error " + kApply + " 5"));
    ASSERT_TRUE(m_driver.ChooseMenuCommand(Frame(), ID_MENU_SAVE_AND_ACTIVATE));
    ASSERT_TRUE(Settle());
    const std::string error = Status();
    EXPECT_NE(error, "(VrSNMP++) Ok!");
    EXPECT_NE(error, "Apply Settings, Please wait...");
    // No 45 s wait: the window is usable now, and stays on its page.
    EXPECT_TRUE(Frame()->IsWindowEnabled());
    EXPECT_EQ(Info().m_pWaitDlg, nullptr);
    EXPECT_TRUE(Window().Idle());
    EXPECT_EQ(Frame()->m_bAddressChanged, 0);
    Advance(60000);
    EXPECT_EQ(Window().PageOnShow(), &View()->m_dlgLan);
    EXPECT_EQ(Status(), error);
}

} // namespace
