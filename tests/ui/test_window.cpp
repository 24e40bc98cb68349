// The configuration window opened and closed through its exports: frame, status line,
// navigation by bar and by menu, the adjusted menu, the busy check and closing.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "common/exception.h"
#include "common/status_text.h"
#include "platform/kits/outbar.h"
#include "platform/menu.h"
#include "platform/settings.h"
#include "platform/test_driver.h"
#include "platform/text_dump.h"
#include "plugin/plugin_app.h"
#include "plugin/plugin_exports.h"
#include "tests/support/peers.h"
#include "ui/about_dlg.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"
#include "ui/notify_controls.h"
#include "ui/wait_dlg.h"

namespace {

// Each test opens the window through the module's exports and records every page refresh by class
// name. TearDown waits for outstanding reads, closes through PlugExit, and then expects the frame
// global to be cleared and the driver to report nothing amiss.
class WindowTest : public ::testing::Test {
protected:
    // The pages read the device when they are shown: one simulated device answers them for the
    // whole suite (these tests write nothing to it).
    static void SetUpTestSuite() {
        // The Log page fetches the device's log over TFTP when it is shown. The tests run side
        // by side in programs of their own: each takes a folder and a port of its own, so no
        // program receives, or removes, another's log.
        s_logDir = new kwr::test::TempDir("kwr-window-log");
        // FreeUdpPort gives a UDP port that was free when asked, so TFTP transfers of parallel
        // programs do not meet.
        kwr::test::DevsimOptions options;
        options.tftpPort = kwr::test::FreeUdpPort();
        // Both settings are written before the device starts and before any test opens the window.
        platform::SetSetting("Module", "LogFolder", s_logDir->Path().c_str());
        platform::SetSetting("Module", "LogTftpPort", std::to_string(options.tftpPort).c_str());
        s_device = new kwr::test::DevsimPeer(options);
        std::string error;
        // A failed start is recorded with its error text. The device object stays allocated, so
        // TearDownTestSuite still deletes it.
        if (!s_device->Start(&error))
            ADD_FAILURE() << error;
    }
    static void TearDownTestSuite() {
        delete s_device;
        s_device = nullptr;
        delete s_logDir;
        s_logDir = nullptr;
    }
    void SetUp() override {
        // The SNMP parameters point the module at the loopback device's port before PlugInit opens
        // the window, whose start pages read the device at once.
        PlugSetSnmpParameter(inet_addr("127.0.0.1"), "tolvex", "gurnash", s_device->Port(), 100);
        PlugInit(nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(theApp.g_pMainFrame, nullptr);
        ASSERT_NE(g_pMainView, nullptr);
        m_frame = static_cast<CMainFrame*>(theApp.g_pMainFrame);
        // Tests clear m_refreshed right before an action, so it holds only the refreshes that
        // action caused.
        g_pMainView->m_onPageRefresh = [this](CWnd* page) { m_refreshed.push_back(ClassOf(page)); };
    }
    void TearDown() override {
        // A test that already closed the window leaves m_pMainWnd null and skips both the wait and
        // the exit.
        if (theApp.m_pMainWnd) {
            // The reads a page started must end before the window may close.
            EXPECT_TRUE(
                platform::PumpUntil([] { return !IsAnyPageBusy(); }, std::chrono::seconds(10)));
            // 1 means the window closed; tests elsewhere show 0 when a busy page refuses.
            EXPECT_EQ(PlugExit(), 1);
        }
        // Holds after every test, including those that closed the window themselves.
        EXPECT_EQ(theApp.g_pMainFrame, nullptr);
        EXPECT_TRUE(m_driver.Ok()) << m_driver.Report();
    }
    CString StatusText() { return m_frame->m_wndStatusBar.GetPaneText(0); }
    CString Caption() { return g_pMainView->m_wndCaption.GetCaption(); }
    // The page windows that a person can see.
    std::vector<CWnd*> VisiblePages() {
        std::vector<CWnd*> out;
        for (CDialog* page : g_pMainView->PagesInCreationOrder()) {
            if (page->GetSafeHwnd() && page->IsWindowVisible())
                out.push_back(page);
        }
        return out;
    }
    // Exact, case-sensitive match on the item text; -1 when no item in the folder bears it.
    int FindBarItem(int folder, const char* text) {
        for (int i = 0; i < m_frame->m_wndOutBar.GetItemCount(folder); ++i) {
            if (m_frame->m_wndOutBar.GetItemText(folder, i) == text)
                return i;
        }
        return -1;
    }
    // The menu bar as text: one line per popup, "&Text(id)" items, "-" for separators.
    static std::string MenuText(CMenu* menu) {
        std::string out;
        for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
            CString text;
            menu->GetMenuString(i, text, MF_BYPOSITION);
            out += std::string(text) + ":";
            CMenu* sub = menu->GetSubMenu(static_cast<int>(i));
            for (UINT j = 0; sub && j < sub->GetMenuItemCount(); ++j) {
                CString item;
                sub->GetMenuString(j, item, MF_BYPOSITION);
                const UINT id = sub->GetMenuItemID(static_cast<int>(j));
                out += id == 0 ? std::string(" -")
                               : " " + std::string(item) + "(" + std::to_string(id) + ")";
            }
            out += "\n";
        }
        return out;
    }
    // The command ids of the menu's items, leaving out those given.
    static std::set<UINT> MenuCommands(CMenu* menu, const std::set<UINT>& leaveOut) {
        std::set<UINT> out;
        for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
            CMenu* sub = menu->GetSubMenu(static_cast<int>(i));
            for (UINT j = 0; sub && j < sub->GetMenuItemCount(); ++j) {
                const UINT id = sub->GetMenuItemID(static_cast<int>(j));
                if (id != 0 && !leaveOut.count(id))
                    out.insert(id);
            }
        }
        return out;
    }
    // The frame shows what arrives in WM_COPYDATA with dwData 0; cbData, not the string's
    // terminator, bounds how many bytes it receives.
    void SendStatus(const char* data, DWORD size) {
        COPYDATASTRUCT cds{};
        cds.dwData = 0;
        cds.cbData = size;
        // lpData is a non-const pointer in the structure, so the literal is passed through a cast.
        cds.lpData = const_cast<char*>(data);
        m_frame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
    }

    static kwr::test::DevsimPeer* s_device;
    static kwr::test::TempDir* s_logDir;
    // The class of a page object, as its declaration names it.
    static std::string ClassOf(const CWnd* wnd) {
        if (!wnd)
            return "(none)";
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(*wnd).name(), nullptr, nullptr, &status);
        std::string out = status == 0 && name ? name : typeid(*wnd).name();
        std::free(name);
        return out;
    }

    platform::TestDriver m_driver;
    // Set in SetUp and set again by tests that close and reopen the window, since the reopened
    // frame is a new object.
    CMainFrame* m_frame = nullptr;
    // The classes of the pages refreshed, in order.
    std::vector<std::string> m_refreshed;
};

kwr::test::DevsimPeer* WindowTest::s_device = nullptr;
kwr::test::TempDir* WindowTest::s_logDir = nullptr;

TEST_F(WindowTest, OpensWithTheInformationPageAndTheModelTitle) {
    CString title;
    m_frame->GetWindowText(title);
    EXPECT_EQ(title, "KWR-5170");
    EXPECT_EQ(theApp.m_pMainWnd, m_frame);
    EXPECT_TRUE(m_frame->IsWindowVisible());
    // Every bit of this mask must be set in the frame's style; other bits are not checked.
    EXPECT_EQ(m_frame->GetStyle() & 0x00CA8000u, 0x00CA8000u);
    CRect rc;
    m_frame->GetWindowRect(&rc);
    // An 824 by 568 frame on a 1024 by 768 screen is centred at (1024 - 824) / 2 = 100 and (768 -
    // 568) / 2 = 100.
    EXPECT_EQ(rc.Width(), 824);
    EXPECT_EQ(rc.Height(), 568);
    // Centred on the 1024 x 768 screen.
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.top, 100);
    EXPECT_EQ(platform::IconName(m_frame->GetIcon(TRUE)),
              platform::IconName(platform::LoadIconResource(229)));

    // At start the Information page shows under its caption, yet the frame's current page is still
    // null, since no navigation has happened.
    EXPECT_EQ(VisiblePages(), std::vector<CWnd*>{&g_pMainView->m_dlgSystemInfo});
    EXPECT_EQ(Caption(), "Information");
    EXPECT_EQ(m_frame->m_pCurrentPage, nullptr);
    EXPECT_EQ(m_frame->GetApModeText(), "");
    // Pages never created as windows, and every page fills the area below the strip.
    EXPECT_EQ(g_pMainView->m_dlgRogueAp.GetSafeHwnd(), nullptr);
    EXPECT_EQ(g_pMainView->m_dlgWlanRateStats.GetSafeHwnd(), nullptr);
    EXPECT_EQ(g_pMainView->m_dlgTemperatureRssi.GetSafeHwnd(), nullptr);
    CRect rcView;
    g_pMainView->GetClientRect(&rcView);
    for (CDialog* page : g_pMainView->PagesInCreationOrder()) {
        ASSERT_NE(page->GetSafeHwnd(), nullptr);
        CRect rcPage;
        page->GetWindowRect(&rcPage);
        g_pMainView->ScreenToClient(&rcPage);
        // Each page fills the view below the 20-pixel caption strip.
        EXPECT_EQ(rcPage, CRect(0, 20, rcView.right, rcView.bottom));
    }
    // The bar takes about a seventh of the width.
    CRect rcBar, rcClient;
    m_frame->m_wndOutBar.GetWindowRect(&rcBar);
    m_frame->GetClientRect(&rcClient);
    // Integer division: the bar's width is the client width divided by 7, rounded down.
    EXPECT_EQ(rcBar.Width(), rcClient.Width() / 7);
}

TEST_F(WindowTest, StatusLineShowsCopyDataTexts) {
    struct Case {
        const char* data;
        DWORD size;
        const char* shown;
    };
    // cbData bounds the text: 4 bytes of "Refresh..." show as "Refr". The NUL inside "ab\0cd" ends
    // the text at "ab". A size of 0 empties the pane.
    const Case cases[] = {
        {"Get OK.", 7, "Get OK."},
        {"Refresh...", 4, "Refr"},
        {"ab\0cd", 5, "ab"},
        {"anything", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        SendStatus(c.data, c.size);
        EXPECT_EQ(StatusText(), c.shown);
    }
    // The module's status-line sender reaches the same pane.
    SendStatusText(WM_COPYDATA, "Refresh Cilent information...");
    EXPECT_EQ(StatusText(), "Refresh Cilent information...");
    // The window's text dump shows the status line as its one pane.
    EXPECT_NE(platform::DumpWindow(m_frame).find(
                  "\n  StatusBar #1 panes=[\"Refresh Cilent information...\"]\n"),
              std::string::npos)
        << platform::DumpWindow(m_frame);
}

// GetStatusTextTarget follows the frame: its window while open, null after PlugExit. The last send
// only has to return, and TearDown then skips PlugExit because the window is gone.
TEST_F(WindowTest, StatusTextsGoNowhereOnceTheWindowIsClosed) {
    EXPECT_EQ(GetStatusTextTarget(), m_frame->m_hWnd);
    ASSERT_EQ(PlugExit(), 1);
    EXPECT_EQ(GetStatusTextTarget(), nullptr);
    SendStatusText(WM_COPYDATA, "nobody reads this");
}

// PlugShow makes the window visible again and also restores the model title over the text set
// here.
TEST_F(WindowTest, ShowBringsTheWindowBackUnderTheModelTitle) {
    m_frame->ShowWindow(SW_HIDE);
    m_frame->SetWindowText("other");
    PlugShow();
    EXPECT_TRUE(m_frame->IsWindowVisible());
    CString title;
    m_frame->GetWindowText(title);
    EXPECT_EQ(title, "KWR-5170");
}

// Every shortcut-bar item: the page it shows and whether that page is refreshed; the caption is
// the item's text. Folder -1: a text that no item bears at start, reached through an item that
// bears it (the System item, renamed).
struct BarCase {
    // folder and item locate the bar entry, page is the expected class of the current page, and
    // refreshed says whether that class is the one refresh recorded.
    int folder;
    const char* item;
    const char* page;
    bool refreshed;
};

// The bar holds 1 + 2 + 10 + 4 + 5 + 1 = 23 items across its six folders.
TEST_F(WindowTest, EveryBarItemShowsItsPageUnderTheItemText) {
    const BarCase cases[] = {
        {1, "Wireless", "CWirelessDlg", true},
        {1, "LAN", "CLanDlg", true},
        {2, "Performance", "CPerformanceDlg", true},
        {2, "Filters", "CFiltersDlg", true},
        {2, "DHCP Server", "CDhcpServerDlg", true},
        {2, "Multi-SSID", "CMultiSsidDlg", true},
        {2, "Intrusion", "CIntrusionDlg", true},
        {2, "VLAN", "CVlanDlg", true},
        {2, "QoS", "CQosDlg", true},
        {2, "Schedule", "CScheduleDlg", true},
        {2, "Ap Array", "CApArrayDlg", true},
        {2, "ARP Spoofing Prevention", "CArpSpoofingDlg", true},
        {3, "Admin", "CAdminDlg", true},
        {3, "Firmware and SSL", "CFirmwareDlg", true},
        {3, "Configuration File", "CConfigFileDlg", false},
        {3, "Date and Time", "CDateTimeDlg", true},
        {4, "Device Information", "CDeviceInfoDlg", true},
        {4, "Stats", "CStatsDlg", true},
        {4, "Client Information", "CClientInfoDlg", true},
        {4, "WDS Information", "CWdsInfoDlg", true},
        {4, "Log", "CLogDlg", true},
        {5, "System", "CSystemSettingsDlg", false},
        {-1, "Grouping", "CGroupingDlg", true},
        {-1, "Traffic Control", "CTrafficControlDlg", true},
        {-1, "Misc", "CConsoleDlg", true},
        {0, "Information", "CSystemInfoDlg", true},
        // Again while on show: refreshed again.
        {0, "Information", "CSystemInfoDlg", true},
    };
    int items = 0;
    for (int f = 0; f < m_frame->m_wndOutBar.GetFolderCount(); ++f)
        items += m_frame->m_wndOutBar.GetItemCount(f);
    EXPECT_EQ(items, 23);
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.item);
        // For folder -1 the System item (folder 5, index 0) takes the case's text before the
        // click. The page then follows the item's text, not its position, and the text is restored
        // afterwards.
        int folder = c.folder;
        int index = FindBarItem(folder, c.item);
        if (folder < 0) {
            folder = 5;
            index = 0;
            m_frame->m_wndOutBar.SetItemText(folder, index, c.item);
        }
        ASSERT_GE(index, 0);
        m_refreshed.clear();
        // The driver can refuse a click, for example on a disabled item; LastRefusal says why.
        ASSERT_TRUE(m_driver.ClickBarItem(&m_frame->m_wndOutBar, folder, index))
            << m_driver.LastRefusal();
        EXPECT_EQ(Caption(), c.item);
        EXPECT_EQ(ClassOf(m_frame->m_pCurrentPage), c.page);
        EXPECT_EQ(VisiblePages(), std::vector<CWnd*>{m_frame->m_pCurrentPage});
        // Configuration File and System are shown without a refresh; every other page is refreshed
        // once, even when it is already on show.
        EXPECT_EQ(m_refreshed,
                  c.refreshed ? std::vector<std::string>{c.page} : std::vector<std::string>{});
        if (c.folder < 0)
            m_frame->m_wndOutBar.SetItemText(folder, index, "System");
    }
}

// Every page command of menu 109, also those whose items the start removes (their handlers
// stay): the page it shows, the caption, the folder it selects and whether the page is
// refreshed. The captions are the menu's own, so a few differ from the bar's texts.
struct MenuCase {
    UINT command;
    const char* page;
    const char* caption;
    int folder;
    bool refreshed;
    bool onMenu;
    // Set only for the two commands that land on the Filters page.
    int filtersSubPage; // the Filters page's radio index the command sets; -1: none
};

TEST_F(WindowTest, EveryMenuCommandShowsItsPageUnderItsCaption) {
    const MenuCase cases[] = {
        {ID_MENU_WIRELESS, "CWirelessDlg", "Wireless", 1, true, true, -1},
        {ID_MENU_LAN, "CLanDlg", "LAN", 1, true, true, -1},
        {ID_MENU_PERFORMANCE, "CPerformanceDlg", "Performance", 2, true, true, -1},
        {ID_MENU_DHCP_SERVER, "CDhcpServerDlg", "DHCP Server", 2, true, true, -1},
        {ID_MENU_FILTER, "CFiltersDlg", "Filters", 2, true, true, 1},
        {ID_MENU_GROUPING, "CGroupingDlg", "Grouping", 2, true, false, -1},
        {ID_MENU_MULTI_SSID, "CMultiSsidDlg", "Multi-SSID", 2, true, true, -1},
        {ID_MENU_INTRUSION, "CIntrusionDlg", "Intrusion", 2, true, true, -1},
        {ID_MENU_WLAN_PARTITION, "CFiltersDlg", "WLAN Partition", 2, true, false, 3},
        {ID_MENU_VLAN, "CVlanDlg", "VLAN", 2, true, true, -1},
        {ID_MENU_QOS, "CQosDlg", "QoS", 2, true, true, -1},
        {ID_MENU_SCHEDULE, "CScheduleDlg", "Schedule", 2, true, true, -1},
        {ID_MENU_AP_ARRAY, "CApArrayDlg", "Ap Array", 2, true, true, -1},
        {ID_MENU_ARP_SPOOFING, "CArpSpoofingDlg", "ARP Spoofing Prevention Settings", 2, true, true,
         -1},
        {ID_MENU_ADMIN, "CAdminDlg", "Admin", 3, true, true, -1},
        {ID_MENU_FIRMWARE, "CFirmwareDlg", "Firmware and SSL", 3, true, true, -1},
        {ID_MENU_CONFIG_FILE, "CConfigFileDlg", "Configuration File", 3, false, true, -1},
        {ID_MENU_DATE_TIME, "CDateTimeDlg", "SNTP", 3, true, true, -1},
        {ID_MENU_MISC, "CConsoleDlg", "Misc", 3, true, false, -1},
        {ID_MENU_DEVICE_INFO, "CDeviceInfoDlg", "Device Informatoin", 4, true, true, -1},
        {ID_MENU_CLIENT_INFO, "CClientInfoDlg", "Client Information", 4, true, true, -1},
        {ID_MENU_WDS_INFO, "CWdsInfoDlg", "WDS Information", 4, true, true, -1},
        {ID_MENU_STATS, "CStatsDlg", "Stats", 4, true, true, -1},
        {ID_MENU_LOG, "CLogDlg", "Log", 4, true, true, -1},
        {ID_MENU_SYSTEM, "CSystemSettingsDlg", "System", 5, false, true, -1},
        {ID_MENU_INFORMATION, "CSystemInfoDlg", "Information", 0, true, true, -1},
    };
    // The table holds every page command on the menu (the others are Close, the two
    // Configuration commands and About).
    std::set<UINT> onMenu;
    // Commands whose items the start removes are left out, so the set must equal exactly the page
    // commands still on the menu.
    for (const MenuCase& c : cases) {
        if (c.onMenu)
            onMenu.insert(c.command);
    }
    const std::set<UINT> others = {ID_MENU_CLOSE, ID_MENU_SAVE_AND_ACTIVATE,
                                   ID_MENU_DISCARD_CHANGES, ID_MENU_ABOUT};
    EXPECT_EQ(MenuCommands(m_frame->GetMenu(), others), onMenu);

    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.caption);
        // Resetting the sub page to 0 before each command lets the check below see what the
        // command itself set.
        g_pMainView->m_dlgFilters.m_nSubPage = 0;
        m_refreshed.clear();
        // ChooseMenuCommand acts through the menu, so commands no longer on it are sent straight
        // to the frame as WM_COMMAND.
        if (c.onMenu) {
            ASSERT_TRUE(m_driver.ChooseMenuCommand(m_frame, c.command)) << m_driver.LastRefusal();
        } else {
            m_frame->SendMessage(WM_COMMAND, c.command);
        }
        EXPECT_EQ(Caption(), c.caption);
        EXPECT_EQ(ClassOf(m_frame->m_pCurrentPage), c.page);
        EXPECT_EQ(VisiblePages(), std::vector<CWnd*>{m_frame->m_pCurrentPage});
        // Each command also selects the bar folder that holds its page: 0 for Information up to 5
        // for System.
        EXPECT_EQ(m_frame->m_wndOutBar.GetSelFolder(), c.folder);
        EXPECT_EQ(m_refreshed,
                  c.refreshed ? std::vector<std::string>{c.page} : std::vector<std::string>{});
        // ID_MENU_FILTER sets sub page 1, and ID_MENU_WLAN_PARTITION shows the same Filters page
        // with sub page 3.
        if (c.filtersSubPage >= 0) {
            EXPECT_EQ(g_pMainView->m_dlgFilters.m_nSubPage, c.filtersSubPage);
        }
    }
}

// Showing the window again refreshes the two start pages, Information first and then LAN.
TEST_F(WindowTest, ShowingTheWindowAgainRefreshesTheStartPages) {
    PlugShow();
    EXPECT_EQ(m_refreshed, (std::vector<std::string>{"CSystemInfoDlg", "CLanDlg"}));
}

// Starting from sub page 3, the command must move the Filters page to sub page 1, checking button
// 1290 and clearing button 2554.
TEST_F(WindowTest, FilterMenuCommandSelectsTheWirelessMacAclRadio) {
    g_pMainView->m_dlgFilters.m_nSubPage = 3;
    ASSERT_TRUE(m_driver.ChooseMenuCommand(m_frame, ID_MENU_FILTER));
    EXPECT_EQ(g_pMainView->m_dlgFilters.m_nSubPage, 1);
    EXPECT_EQ(g_pMainView->m_dlgFilters.IsDlgButtonChecked(1290), 1u);
    EXPECT_EQ(g_pMainView->m_dlgFilters.IsDlgButtonChecked(2554), 0u);
}

TEST_F(WindowTest, AdjustMenuLeavesTheMenuAsShown) {
    const std::string expected =
        "&Home: &Information(32792) - &Close(32789)\n"
        "&Basic: &Wireless(32771) &LAN(32772)\n"
        "&Advanced: &Performance(32773) &DHCP Server(32776) &Filter(32774) &Multi-SSID(32777) "
        "&Intrusion(32778) &VLAN(32807) &Qos(32808) &Schedule(32809) &Ap Array(32810) "
        "A&RP Spoofing Prevention(32816)\n"
        "&Maintenance: &Admin(32779) &Firmware and SSL(32794) &Configuration File(32796) "
        "&Date and Time(32798)\n"
        "&Status: &Device Information(32780) &Client Information(32783) &WDS Information(32800) "
        "&Stats(32781) &Log(32785)\n"
        "Configuration: Save and Activate(32814) Discard Changes(32815)\n"
        "&System: &System(32802)\n"
        "H&elp: &About(32787)\n";
    EXPECT_EQ(MenuText(m_frame->GetMenu()), expected);
    // FindMenuItem matches the top-level text exactly, ampersand and case included: only "&Status"
    // finds position 4.
    EXPECT_EQ(CMainFrame::FindMenuItem(m_frame->GetMenu(), "&status"), -1);
    EXPECT_EQ(CMainFrame::FindMenuItem(m_frame->GetMenu(), "&Status"), 4);
    EXPECT_EQ(CMainFrame::FindMenuItem(m_frame->GetMenu(), "Status"), -1);
}

TEST_F(WindowTest, BarHoldsTheFoldersAndItemsInOrder) {
    CXTOutBarCtrl& bar = m_frame->m_wndOutBar;
    const std::vector<std::vector<std::string>> expected = {
        {"Home", "Information"},
        {"Basic", "Wireless", "LAN"},
        {"Advanced", "Performance", "Filters", "DHCP Server", "Multi-SSID", "Intrusion", "VLAN",
         "QoS", "Schedule", "Ap Array", "ARP Spoofing Prevention"},
        {"Maintenance", "Admin", "Firmware and SSL", "Configuration File", "Date and Time"},
        {"Status", "Device Information", "Stats", "Client Information", "WDS Information", "Log"},
        {"System", "System"},
    };
    ASSERT_EQ(bar.GetFolderCount(), 6);
    for (int f = 0; f < 6; ++f) {
        std::vector<std::string> got = {std::string(bar.GetFolderText(f))};
        for (int i = 0; i < bar.GetItemCount(f); ++i)
            got.push_back(std::string(bar.GetItemText(f, i)));
        EXPECT_EQ(got, expected[f]);
        // Each folder's data is its own index, 0 to 5.
        EXPECT_EQ(bar.GetFolderData(f), static_cast<DWORD_PTR>(f));
    }
    EXPECT_EQ(bar.GetSelFolder(), 0);
    ASSERT_NE(bar.GetImageList(OBS_XT_LARGEICON), nullptr);
    EXPECT_EQ(bar.GetImageList(OBS_XT_LARGEICON)->GetImageCount(), 11);
    EXPECT_EQ(bar.GetImageList(OBS_XT_SMALLICON)->GetImageCount(), 11);
    EXPECT_EQ(bar.GetBackColor(), 0xA56E3Au);
}

// The ARP item's enabled state is settled when a folder is clicked, so each mode change is
// followed by a folder click before it is checked.
TEST_F(WindowTest, ClientModeGreysTheArpItemAndCommand) {
    m_frame->SetApModeText("Wireless Client");
    ASSERT_TRUE(m_driver.ClickBarFolder(&m_frame->m_wndOutBar, 2));
    const int arp = FindBarItem(2, "ARP Spoofing Prevention");
    EXPECT_FALSE(m_frame->m_wndOutBar.GetBarFolderListItem(2, arp)->IsEnabled());
    // A greyed command is refused by the driver, just as a greyed bar item would be.
    EXPECT_FALSE(m_driver.ChooseMenuCommand(m_frame, ID_MENU_ARP_SPOOFING));

    m_frame->SetApModeText("Access Point");
    ASSERT_TRUE(m_driver.ClickBarFolder(&m_frame->m_wndOutBar, 1));
    EXPECT_TRUE(m_frame->m_wndOutBar.GetBarFolderListItem(2, arp)->IsEnabled());
    EXPECT_TRUE(m_driver.ChooseMenuCommand(m_frame, ID_MENU_ARP_SPOOFING));
}

// Removing the DHCP item leaves 9 of the 10 Advanced items and drops the command from the menu.
// The ARP item moves up from index 9 to 8 and is still greyed in client mode because it is found
// by its text.
TEST_F(WindowTest, RemoveDhcpServerPageRemovesTheItemAndTheCommandOnce) {
    m_frame->RemoveDhcpServerPage();
    EXPECT_EQ(FindBarItem(2, "DHCP Server"), -1);
    EXPECT_EQ(m_frame->m_wndOutBar.GetItemCount(2), 9);
    EXPECT_GE(FindBarItem(2, "QoS"), 0);
    CMenu* holder = nullptr;
    int pos = -1;
    EXPECT_FALSE(platform::FindMenuCommand(m_frame->GetMenu(), ID_MENU_DHCP_SERVER, &holder, &pos));
    // The ARP item is still found by its text at its new place.
    m_frame->SetApModeText("Wireless Client");
    ASSERT_TRUE(m_driver.ClickBarFolder(&m_frame->m_wndOutBar, 2));
    EXPECT_FALSE(m_frame->m_wndOutBar.GetBarFolderListItem(2, 8)->IsEnabled());

    // A second removal finds nothing to remove, and the count stays 9.
    m_frame->RemoveDhcpServerPage();
    EXPECT_EQ(m_frame->m_wndOutBar.GetItemCount(2), 9);
}

TEST_F(WindowTest, UserRemovalOfABarItemAsksFirst) {
    // The first removal is answered No, so the item stays and Basic keeps its 2 items; the folder
    // removal is answered Yes.
    m_driver.AnswerNextMessageBox(IDNO, "Are you sure you want to remove this folder shortcut?");
    EXPECT_FALSE(m_frame->m_wndOutBar.RemoveItem(1, 0));
    EXPECT_EQ(m_frame->m_wndOutBar.GetItemCount(1), 2);
    m_driver.AnswerNextMessageBox(IDYES, "Are you sure you want to remove the specified folder?");
    EXPECT_TRUE(m_frame->m_wndOutBar.RemoveFolder(5));
}

TEST_F(WindowTest, BusyPageRefusesToCloseUntilItIsIdle) {
    // The WDS page was once left out of the check although it reads the device.
    CSnmpCtrlBinding* group =
        g_pMainView->m_dlgWdsInfo.m_bindings.Add(new CSnmpCtrlBinding(&g_pMainView->m_dlgWdsInfo));
    // One busy binding on any page makes IsAnyPageBusy true. Both PlugExit and WM_CLOSE then show
    // the box and leave the frame in place.
    group->m_bBusy = true;
    EXPECT_TRUE(IsAnyPageBusy());
    m_driver.AnswerNextMessageBox(IDOK, "Packet transmiting, Please close window later.");
    EXPECT_EQ(PlugExit(), 0);
    EXPECT_NE(theApp.m_pMainWnd, nullptr);
    m_driver.AnswerNextMessageBox(IDOK, "Packet transmiting, Please close window later.");
    m_frame->SendMessage(WM_CLOSE);
    EXPECT_NE(theApp.g_pMainFrame, nullptr);
    // Clearing the flag lets TearDown's wait end and the window close.
    group->m_bBusy = false;
    EXPECT_FALSE(IsAnyPageBusy());
}

// Every page that can have a request outstanding keeps the window open while it has: the pages
// of the close check, and those it once overlooked although they read the device (Misc, WDS
// Information, Stats, ARP Spoofing Prevention, web redirection). The Rogue AP and WLAN rate
// pages never get a window, but are asked all the same.
struct BusyCase {
    const char* page;
    // A captureless lambda converts to this function pointer, so each case names the page's
    // bindings without capturing anything.
    CPageBindings* (*bindings)();
};

TEST_F(WindowTest, EveryPageWithARequestOutstandingKeepsTheWindowOpen) {
    const BusyCase cases[] = {
        {"Information", [] { return &g_pMainView->m_dlgSystemInfo.m_bindings; }},
        {"Wireless", [] { return &g_dlgWireless.m_bindings; }},
        {"LAN", [] { return &g_pMainView->m_dlgLan.m_bindings; }},
        {"Performance", [] { return &g_pMainView->m_dlgPerformance.m_bindings; }},
        {"Filters (WLAN partition)",
         [] { return &g_pMainView->m_dlgFilters.m_dlgPartition.m_bindings; }},
        {"Grouping", [] { return &g_pMainView->m_dlgGrouping.m_bindings; }},
        {"DHCP Server", [] { return &g_dlgDhcpServer.m_bindings; }},
        {"Multi-SSID", [] { return &g_dlgMultiSsid.m_bindings; }},
        {"Rogue AP", [] { return &g_pMainView->m_dlgRogueAp.m_bindings; }},
        {"Admin", [] { return &g_pMainView->m_dlgAdmin.m_bindings; }},
        {"Firmware and SSL", [] { return &g_pMainView->m_dlgFirmware.m_bindings; }},
        {"Configuration File", [] { return &g_pMainView->m_dlgConfigFile.m_bindings; }},
        {"Date and Time", [] { return &g_pMainView->m_dlgDateTime.m_bindings; }},
        {"Device Information", [] { return &g_pMainView->m_dlgDeviceInfo.m_bindings; }},
        {"WLAN rate statistics", [] { return &g_pMainView->m_dlgWlanRateStats.m_bindings; }},
        {"Client Information", [] { return &g_pMainView->m_dlgClientInfo.m_bindings; }},
        {"Log", [] { return &g_pMainView->m_dlgLog.m_dlgLogView.m_bindings; }},
        {"System", [] { return &g_pMainView->m_dlgSystemSettings.m_bindings; }},
        {"Intrusion", [] { return &g_pMainView->m_dlgIntrusion.m_bindings; }},
        {"Schedule", [] { return &g_pMainView->m_dlgSchedule.m_bindings; }},
        {"QoS", [] { return &g_pMainView->m_dlgQos.m_bindings; }},
        {"VLAN", [] { return &g_pMainView->m_dlgVlan.m_bindings; }},
        {"Traffic Control", [] { return &g_pMainView->m_dlgTrafficControl.m_bindings; }},
        {"Ap Array", [] { return &g_pMainView->m_dlgApArray.m_bindings; }},
        {"Misc", [] { return &g_pMainView->m_dlgConsole.m_bindings; }},
        {"WDS Information", [] { return &g_pMainView->m_dlgWdsInfo.m_bindings; }},
        {"Stats", [] { return &g_pMainView->m_dlgStats.m_dlgWlan.m_bindings; }},
        {"Stats (Ethernet)", [] { return &g_pMainView->m_dlgStats.m_dlgEthernet.m_bindings; }},
        {"ARP Spoofing Prevention", [] { return &g_pMainView->m_dlgArpSpoofing.m_bindings; }},
        {"web redirection", [] { return &g_pMainView->m_dlgWebRedirection.m_bindings; }},
    };
    for (const BusyCase& c : cases) {
        SCOPED_TRACE(c.page);
        // Bindings added in earlier cases stay on their pages. Each is made idle again before the
        // next case, so every case's busy state comes from its own binding alone.
        CSnmpCtrlBinding* binding = c.bindings()->Add(new CSnmpCtrlBinding(nullptr));
        binding->m_bBusy = true;
        EXPECT_TRUE(IsAnyPageBusy());
        m_driver.AnswerNextMessageBox(IDOK, "Packet transmiting, Please close window later.");
        // The refusal leaves the same frame as the main window, or the later cases would run
        // against a closed window.
        EXPECT_EQ(PlugExit(), 0);
        ASSERT_EQ(theApp.m_pMainWnd, m_frame);
        binding->m_bBusy = false;
        EXPECT_FALSE(IsAnyPageBusy());
    }
}

// The wireless MAC access list counts its mode, list, entry and band groups only: its FTP and
// read-only groups never keep the window open.
TEST_F(WindowTest, TheMacAccessListKeepsTheWindowOpenWhileItsListIsRead) {
    CWirelessMacAclDlg& acl = g_pMainView->m_dlgFilters.m_dlgMacAcl;
    ASSERT_NE(acl.m_pAclListGroup, nullptr);
    // A busy zone-defence group leaves IsAnyPageBusy false; only the list group counts here.
    acl.m_pZoneDefenceGroup->m_bBusy = true;
    EXPECT_FALSE(IsAnyPageBusy());
    acl.m_pZoneDefenceGroup->m_bBusy = false;
    acl.m_pAclListGroup->m_bBusy = true;
    EXPECT_TRUE(IsAnyPageBusy());
    m_driver.AnswerNextMessageBox(IDOK, "Packet transmiting, Please close window later.");
    EXPECT_EQ(PlugExit(), 0);
    ASSERT_EQ(theApp.m_pMainWnd, m_frame);
    acl.m_pAclListGroup->m_bBusy = false;
    EXPECT_FALSE(IsAnyPageBusy());
}

TEST_F(WindowTest, AnExceptionOutOfAPageRefreshShowsAsAMessageBox) {
    // A refresh that throws, reached by the menu, by the bar and by the host's show; each time the
    // text shows in a box and the window goes on.
    g_pMainView->m_onPageRefresh = [](CWnd*) { ThrowVRException("(VrSNMP++) refresh broke", -1); };
    m_driver.AnswerNextMessageBox(IDOK, "(VrSNMP++) refresh broke");
    ASSERT_TRUE(m_driver.ChooseMenuCommand(m_frame, ID_MENU_LAN));
    // The navigation still completes: the current page changes even though its refresh threw.
    EXPECT_EQ(m_frame->m_pCurrentPage, &g_pMainView->m_dlgLan);
    m_driver.AnswerNextMessageBox(IDOK, "(VrSNMP++) refresh broke");
    ASSERT_TRUE(m_driver.ClickBarItem(&m_frame->m_wndOutBar, 3, FindBarItem(3, "Admin")));
    EXPECT_EQ(m_frame->m_pCurrentPage, &g_pMainView->m_dlgAdmin);
    m_driver.AnswerNextMessageBox(IDOK, "(VrSNMP++) refresh broke");
    PlugShow();
    // Ok confirms that each box answered above actually appeared.
    EXPECT_TRUE(m_driver.Ok()) << m_driver.Report();

    // With the hook gone, the window navigates normally after the three failures.
    g_pMainView->m_onPageRefresh = nullptr;
    ASSERT_TRUE(m_driver.ChooseMenuCommand(m_frame, ID_MENU_LOG));
    EXPECT_EQ(Caption(), "Log");
}

TEST_F(WindowTest, UserCloseReenablesTheHostWindowsParent) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "HostParent", "host", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                nullptr, nullptr));
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, "HostWindow", "Tarsella2", WS_POPUP, 0, 0, 100, 100, parent.m_hWnd,
                              nullptr));
    // The parent is disabled before the close; choosing Close destroys the frame and the parent is
    // found enabled again.
    parent.EnableWindow(FALSE);
    ASSERT_TRUE(m_driver.ChooseMenuCommand(m_frame, ID_MENU_CLOSE));
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_TRUE(parent.IsWindowEnabled());
    host.DestroyWindow();
    parent.DestroyWindow();
}

// A second PlugInit while the window is open only shows the "already run" box; frame and main
// window stay the same objects.
TEST_F(WindowTest, SecondInitAnswersAlreadyRun) {
    m_driver.AnswerNextMessageBox(IDOK, "already run");
    PlugInit(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(theApp.g_pMainFrame, m_frame);
    EXPECT_EQ(theApp.m_pMainWnd, m_frame);
}

// After PlugExit the module-wide page objects lose their windows, and a second PlugExit with no
// window still answers 1. PlugInit then recreates their windows on the same objects and points
// them at the new view.
TEST_F(WindowTest, ReopeningCreatesNewPagesOnTheModuleWideObjects) {
    ASSERT_EQ(PlugExit(), 1);
    EXPECT_EQ(g_dlgWireless.GetSafeHwnd(), nullptr);
    EXPECT_EQ(PlugExit(), 1);
    PlugInit(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(theApp.g_pMainFrame, nullptr);
    m_frame = static_cast<CMainFrame*>(theApp.g_pMainFrame);
    EXPECT_NE(g_dlgWireless.GetSafeHwnd(), nullptr);
    EXPECT_NE(g_dlgDhcpServer.GetSafeHwnd(), nullptr);
    EXPECT_NE(g_dlgMultiSsid.GetSafeHwnd(), nullptr);
    EXPECT_EQ(g_dlgWireless.m_pMainView, g_pMainView);
}

TEST_F(WindowTest, ModuleWidePageControlsOutliveTheirBindingsAcrossOpenings) {
    // A control of a module-wide page keeps its object from one opening of the window to the
    // next; the page's bindings die with its window and are made anew. Text that the page writes
    // before its new bindings exist must not reach the old ones.
    static const SnmpVarItem kNameTable[] = {
        {"1.3.6.1.4.1.9.2", "name", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READWRITE},
        {nullptr},
    };
    CNotifyEdit edit;
    int pageCalls = 0;
    // The edit object lives across all three openings, while its window, a child of the page, goes
    // with each closing and is created again.
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        if (opening > 1) {
            ASSERT_EQ(PlugExit(), 1);
            // Closing the window left the control with no primary callback.
            EXPECT_EQ(edit.m_pfnPrimary, nullptr);
            PlugInit(nullptr, nullptr, nullptr, nullptr);
            ASSERT_NE(theApp.g_pMainFrame, nullptr);
            m_frame = static_cast<CMainFrame*>(theApp.g_pMainFrame);
        }
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 12), &g_dlgWireless, 4242));
        // The page's own callback counts text changes: "default" and "typed" add two per opening,
        // so the totals are 2, 4 and 6.
        edit.SetCallback([](UINT, void* data) { ++*static_cast<int*>(data); }, &pageCalls, FALSE);
        edit.SetWindowText("default");
        CSnmpCtrlBinding* binding =
            g_dlgWireless.m_bindings.Add(new CSnmpCtrlBinding(&g_dlgWireless));
        binding->m_session.m_varList = CSnmpVarList(kNameTable, SVT_SV, 0);
        // Ties the edit to variable 0 of the one-entry table, so the typed text marks that binding
        // modified.
        binding->AssociateCtrl(0, &edit);
        edit.SetWindowText("typed");
        EXPECT_TRUE(binding->IsModified());
        EXPECT_EQ(pageCalls, 2 * opening);
    }
    // The last bindings go with the window, before the control does.
    EXPECT_EQ(PlugExit(), 1);
}

TEST_F(WindowTest, WheelOverAPageWithoutAWheelHandlerEnds) {
    // Before any navigation the wheel does nothing.
    EXPECT_EQ(g_pMainView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0), 0);
    // The System page is a plain dialog: unhandled, the wheel travels back up to the view.
    ASSERT_TRUE(m_driver.ChooseMenuCommand(m_frame, ID_MENU_SYSTEM));
    EXPECT_EQ(g_pMainView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0), 0);
    // A scrolling page swallows it.
    ASSERT_TRUE(m_driver.ChooseMenuCommand(m_frame, ID_MENU_LAN));
    // The LAN page handles the wheel itself, so the view returns 1.
    EXPECT_EQ(g_pMainView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0), 1);
}

TEST_F(WindowTest, ApplyThatCannotStartEndsItsWait) {
    CSystemInfoDlg& info = g_pMainView->m_dlgSystemInfo;
    ASSERT_NE(info.m_pApplyGroup, nullptr);
    // An address the session refuses makes the request fail before it is sent.
    info.m_pApplyGroup->m_session.m_strAgentAddress = "no such host name.invalid";
    ASSERT_TRUE(m_driver.ChooseMenuCommand(m_frame, ID_MENU_SAVE_AND_ACTIVATE));
    // The apply disables the frame and opens the wait dialog, but the page is not busy because
    // nothing was sent.
    EXPECT_FALSE(m_frame->IsWindowEnabled());
    ASSERT_NE(info.m_pWaitDlg, nullptr);
    CString label;
    info.m_pWaitDlg->m_wndLabel.GetWindowText(label);
    EXPECT_EQ(label, "Apply Settings, please wait...");
    EXPECT_FALSE(info.IsBusy());
    // After 100 ms of simulated time and a pump, the wait ends: the frame is enabled again, the
    // dialog is gone and the session's error shows on the status line.
    m_driver.AdvanceClock(100);
    m_driver.Pump();
    EXPECT_TRUE(m_frame->IsWindowEnabled());
    EXPECT_EQ(info.m_pWaitDlg, nullptr);
    EXPECT_EQ(StatusText(), "(VrSNMP++) Invalid IP Address or DNS name!");
}

TEST_F(WindowTest, SaveWaitEndsAfterItsTimer) {
    CSystemInfoDlg& info = g_pMainView->m_dlgSystemInfo;
    info.ShowSaveWait(0);
    EXPECT_EQ(StatusText(), "Saving, Please wait...");
    EXPECT_FALSE(m_frame->IsWindowEnabled());
    ASSERT_NE(info.m_pWaitDlg, nullptr);
    CString title;
    info.m_pWaitDlg->GetWindowText(title);
    EXPECT_EQ(title, "Please wait...");
    // The wait set off by FinishSave ends at exactly 100 ms: at 99 ms the frame is still disabled,
    // and at 100 ms it is enabled and the dialog freed.
    info.FinishSave(0);
    m_driver.AdvanceClock(99);
    m_driver.Pump();
    EXPECT_FALSE(m_frame->IsWindowEnabled());
    m_driver.AdvanceClock(1);
    m_driver.Pump();
    EXPECT_TRUE(m_frame->IsWindowEnabled());
    EXPECT_EQ(info.m_pWaitDlg, nullptr);
}

TEST_F(WindowTest, AboutBoxShowsTheModuleAndClosesWithOk) {
    bool seen = false;
    // The callback inspects the modal About box while it runs. g_pAboutDlg is set only during that
    // time, and the click on button 2114 ends the box.
    m_driver.OnNextModalDialog([&](CDialog& dlg) {
        seen = true;
        CString text;
        dlg.GetWindowText(text);
        EXPECT_EQ(text, "About KWR-5170");
        dlg.GetDlgItemText(2565, text);
        EXPECT_EQ(text, "KWR-5170 Management Module");
        dlg.GetDlgItemText(2568, text);
        EXPECT_EQ(text, "1.00");
        dlg.GetDlgItemText(2571, text);
        EXPECT_EQ(text, "r03");
        dlg.GetDlgItemText(2573, text);
        EXPECT_EQ(text, "(2011/12/21)");
        EXPECT_NE(g_pAboutDlg, nullptr);
        EXPECT_TRUE(m_driver.Click(&dlg, 2114));
        return false;
    });
    ASSERT_TRUE(m_driver.ChooseMenuCommand(m_frame, ID_MENU_ABOUT));
    EXPECT_TRUE(seen);
    EXPECT_EQ(g_pAboutDlg, nullptr);
}

TEST_F(WindowTest, UnknownBarTextHidesThePageAndOnlySetsTheCaption) {
    ASSERT_TRUE(m_driver.ChooseMenuCommand(m_frame, ID_MENU_LAN));
    // A text that matches no page only changes the caption. The LAN page is hidden but stays the
    // frame's current page.
    m_frame->m_wndOutBar.SetItemText(1, 1, "Renamed");
    ASSERT_TRUE(m_driver.ClickBarItem(&m_frame->m_wndOutBar, 1, 1));
    EXPECT_EQ(Caption(), "Renamed");
    EXPECT_TRUE(VisiblePages().empty());
    EXPECT_EQ(m_frame->m_pCurrentPage, &g_pMainView->m_dlgLan);
}

TEST_F(WindowTest, ResizingTheViewResizesTheStripAndEveryPage) {
    // After the resize, the strip still spans the view's width at 20 pixels high, and every page
    // fills the rest below it.
    g_pMainView->MoveWindow(0, 0, 500, 300);
    CRect rcCaption;
    g_pMainView->m_wndCaption.GetWindowRect(&rcCaption);
    g_pMainView->ScreenToClient(&rcCaption);
    CRect rcView;
    g_pMainView->GetClientRect(&rcView);
    EXPECT_EQ(rcCaption, CRect(0, 0, rcView.right, 20));
    for (CDialog* page : g_pMainView->PagesInCreationOrder()) {
        CRect rcPage;
        page->GetWindowRect(&rcPage);
        g_pMainView->ScreenToClient(&rcPage);
        EXPECT_EQ(rcPage, CRect(0, 20, rcView.right, rcView.bottom));
    }
}

TEST_F(WindowTest, ExitWhileTheAboutBoxIsOpenEndsTheBoxFirst) {
    int exitResult = -1;
    m_driver.OnNextModalDialog([&](CDialog&) {
        // PlugExit from inside the modal loop ends the About box first and then closes the window,
        // answering 1.
        exitResult = PlugExit();
        return true;
    });
    ASSERT_TRUE(m_driver.ChooseMenuCommand(m_frame, ID_MENU_ABOUT));
    EXPECT_EQ(exitResult, 1);
    EXPECT_EQ(g_pAboutDlg, nullptr);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
}

TEST(PathFolder, PartBeforeTheLastSeparator) {
    struct Case {
        const char* path;
        const char* folder;
    };
    // The part before the last backslash, slash or colon is the folder: "D:b" gives "D". A path
    // without any of them comes back whole, and "" comes back empty.
    const Case cases[] = {{"D:\\a\\b.dll", "D:\\a"},
                          {"D:b", "D"},
                          {"b", "b"},
                          {"/opt/kwr/libkwr5170.so", "/opt/kwr"},
                          {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(GetPathFolder(c.path), c.folder) << c.path;
}

TEST(WindowUnload, UnloadingWithTheWindowOpenClosesItFirst) {
    PlugInit(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(theApp.m_pMainWnd, nullptr);
    const HWND hFrame = theApp.m_pMainWnd->m_hWnd;
    // ExitInstance destroys the open frame and clears the view and page windows. InitInstance then
    // runs again so later tests start from an initialised application.
    theApp.ExitInstance();
    EXPECT_FALSE(::IsWindow(hFrame));
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_EQ(g_pMainView, nullptr);
    EXPECT_EQ(g_dlgWireless.GetSafeHwnd(), nullptr);
    ASSERT_TRUE(theApp.InitInstance());
}

// Outside the fixture no window is open. PlugExit still answers 1, and PlugShow opens nothing.
TEST(WindowClosed, ExitWithoutAWindowAnswersOne) {
    ASSERT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_EQ(PlugExit(), 1);
    PlugShow();
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
}

} // namespace
