// Menus from resources: lookups, edits as the frame makes them at start, update handlers.
#include "platform/frame.h"
#include "platform/menu.h"
#include "platform/resources.h"
#include "platform/test_driver.h"
#include "platform/text_dump.h"

#include <gtest/gtest.h>

namespace {

// Three popups under id 9200, with the Grouping item starting greyed; the tests load it from this
// resource text.
const char* kMenu = R"(MENU 9200
POPUP "&Home"
  ITEM 32792 "&Information"
  SEPARATOR
  ITEM 32789 "&Close"
END
POPUP "&Advanced"
  ITEM 32773 "&Performance"
  ITEM 32775 "&Grouping" GRAYED
  ITEM 32776 "&DHCP Server"
  ITEM 32778 "&Rogue AP"
  ITEM 32804 "&WLAN Partition"
  ITEM 32816 "A&RP Spoofing Prevention"
END
POPUP "&Tools"
  ITEM 32798 "&SNTP"
  ITEM 32806 "&Misc"
END
)";

// Position of the item whose whole text matches, as the frame looks items up.
int FindItem(CMenu* menu, const char* text) {
    // Compares the whole string, ampersands included, so "&Advanced" matches but "Advanced" does
    // not; with no match the result is -1.
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
        CString t;
        menu->GetMenuString(i, t, MF_BYPOSITION);
        if (t == text)
            return static_cast<int>(i);
    }
    return -1;
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform::RegisterResourceText(kMenu)); }
};

} // namespace

TEST_F(MenuTest, LookupsByPositionAndByCommand) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(9200u));
    EXPECT_EQ(menu.GetMenuItemCount(), 3u);
    CMenu* home = menu.GetSubMenu(0);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->GetMenuItemCount(), 3u);
    EXPECT_EQ(home->GetMenuItemID(0), 32792u);
    EXPECT_EQ(home->GetMenuItemID(1), 0u);                   // separator
    EXPECT_EQ(menu.GetMenuItemID(0), static_cast<UINT>(-1)); // popup
    EXPECT_EQ(home->GetMenuItemID(7), static_cast<UINT>(-1));
    CString text;
    menu.GetMenuString(32776, text, MF_BYCOMMAND); // found in a sub-menu
    EXPECT_STREQ(text, "&DHCP Server");
    // The return value is the text length: "&Advanced" is 9 characters, ampersand included.
    EXPECT_EQ(menu.GetMenuString(1, text, MF_BYPOSITION), 9);
    EXPECT_STREQ(text, "&Advanced");
    EXPECT_EQ(menu.GetMenuState(32775, MF_BYCOMMAND) & MF_GRAYED, UINT(MF_GRAYED));
    EXPECT_EQ(menu.GetSubMenu(9), nullptr);
    EXPECT_FALSE(CMenu().LoadMenu(4242u));
}

TEST_F(MenuTest, StartupEditsRemoveRenameAndKeepPopups) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(9200u));
    CMenu* advanced = menu.GetSubMenu(FindItem(&menu, "&Advanced"));
    ASSERT_NE(advanced, nullptr);
    // Each position is looked up again after a removal, because removing an item moves the later
    // items up.
    EXPECT_TRUE(advanced->RemoveMenu(FindItem(advanced, "&WLAN Partition"), MF_BYPOSITION));
    EXPECT_TRUE(advanced->RemoveMenu(FindItem(advanced, "&Grouping"), MF_BYPOSITION));
    int rogue = FindItem(advanced, "&Rogue AP");
    EXPECT_TRUE(advanced->ModifyMenu(rogue, MF_BYPOSITION | MF_STRING, 32778, "&Intrusion"));
    EXPECT_EQ(FindItem(advanced, "&Intrusion"), rogue);
    EXPECT_EQ(advanced->GetMenuItemID(rogue), 32778u);
    int tools = FindItem(&menu, "&Tools");
    CMenu* toolsMenu = menu.GetSubMenu(tools);
    // MF_POPUP with the existing sub-menu's handle keeps the same popup under the new label.
    EXPECT_TRUE(menu.ModifyMenu(tools, MF_BYPOSITION | MF_POPUP,
                                reinterpret_cast<UINT_PTR>(toolsMenu->m_hMenu), "&Maintenance"));
    EXPECT_EQ(menu.GetSubMenu(tools), toolsMenu); // same handle, new text
    EXPECT_EQ(FindItem(&menu, "&Maintenance"), tools);
    // Removing by command searches every popup; a second removal finds nothing.
    EXPECT_TRUE(menu.RemoveMenu(32776, MF_BYCOMMAND));
    EXPECT_FALSE(menu.RemoveMenu(32776, MF_BYCOMMAND));
    // Advanced began with six items; the two removals above and this one leave three.
    EXPECT_EQ(advanced->GetMenuItemCount(), 3u);
    // DeleteMenu on a popup destroys it; RemoveMenu leaves a popup's sub-menu alive.
    HMENU toolsHandle = toolsMenu->m_hMenu;
    EXPECT_TRUE(menu.DeleteMenu(tools, MF_BYPOSITION));
    EXPECT_EQ(CMenu::FromHandle(toolsHandle), nullptr);
    EXPECT_EQ(menu.GetMenuItemCount(), 2u);
    HMENU homeHandle = menu.GetSubMenu(0)->m_hMenu;
    // Removing Home by position detaches its popup without destroying it, so its handle still maps
    // to a menu of three items, which the test then destroys itself.
    EXPECT_TRUE(menu.RemoveMenu(0, MF_BYPOSITION));
    CMenu* home = CMenu::FromHandle(homeHandle);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->GetMenuItemCount(), 3u);
    home->DestroyMenu();
    // Append and insert.
    EXPECT_TRUE(advanced->AppendMenu(MF_STRING, 40000, "New"));
    // The separator inserted at 0 moves the three remaining items to positions 1 to 3, which puts
    // the appended item at position 4.
    EXPECT_TRUE(advanced->InsertMenu(0, MF_BYPOSITION | MF_SEPARATOR));
    EXPECT_EQ(advanced->GetMenuItemID(0), 0u);
    EXPECT_EQ(advanced->GetMenuItemID(4), 40000u);
}

namespace {

class MenuFrame : public CFrameWnd {
    DECLARE_DYNCREATE(MenuFrame)
public:
    // OnUpdateArp reads this flag: in client mode the ARP item is greyed and unchecked.
    bool clientMode = false;
    int performance = 0;
    int arp = 0;
    afx_msg void OnPerformance() { ++performance; }
    afx_msg void OnArp() { ++arp; }
    afx_msg void OnUpdateArp(CCmdUI* ui) {
        ui->Enable(!clientMode);
        ui->SetCheck(clientMode ? 0 : 1);
    }
    afx_msg void OnUpdatePerformance(CCmdUI* ui) { ui->SetText("&Performance settings"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(MenuFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(MenuFrame, CFrameWnd)
ON_COMMAND(32773, OnPerformance)
ON_COMMAND(32816, OnArp)
ON_UPDATE_COMMAND_UI(32816, OnUpdateArp)
ON_UPDATE_COMMAND_UI(32773, OnUpdatePerformance)
END_MESSAGE_MAP()

} // namespace

TEST_F(MenuTest, UpdateHandlersRunWhenAPopupOpensAndGreyedCommandsCannotBeChosen) {
    platform::TestDriver driver;
    auto* frame = new MenuFrame;
    ASSERT_TRUE(frame->LoadFrame(9200, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    frame->ShowWindow(SW_SHOW);
    // Opening the popup through the driver runs the update handlers, which is what renames the
    // Performance item and checks the ARP item.
    CMenu* advanced = driver.OpenMenu(frame, "&Advanced");
    ASSERT_NE(advanced, nullptr);
    CString text;
    advanced->GetMenuString(32773, text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&Performance settings");
    EXPECT_EQ(advanced->GetMenuState(32816, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED));
    // No handler anywhere for "&DHCP Server": greyed by the frame's automatic enabling.
    EXPECT_EQ(advanced->GetMenuState(32776, MF_BYCOMMAND) & MF_GRAYED, UINT(MF_GRAYED));
    EXPECT_TRUE(driver.ChooseMenuCommand(frame, 32816));
    EXPECT_EQ(frame->arp, 1);
    frame->clientMode = true;
    // With clientMode set, the next update greys 32816, so the driver refuses it and the counter
    // stays at 1.
    EXPECT_FALSE(driver.ChooseMenuCommand(frame, 32816));
    EXPECT_EQ(frame->arp, 1);
    EXPECT_NE(driver.LastRefusal().find("greyed"), std::string::npos);
    // 55555 is in no menu, so choosing it fails.
    EXPECT_FALSE(driver.ChooseMenuCommand(frame, 55555));
    EXPECT_TRUE(driver.ChooseMenuCommand(frame, 32773));
    EXPECT_EQ(frame->performance, 1);
    // The frame's dump shows its menu as last updated ("&Home" was never opened).
    std::string dump = platform::DumpWindow(frame);
    EXPECT_NE(dump.find("  Menu \"&Home\": \"&Information\", -, \"&Close\"\n"), std::string::npos)
        << dump;
    EXPECT_NE(dump.find("\"A&RP Spoofing Prevention\" [greyed]"), std::string::npos) << dump;
    frame->DestroyWindow();
}
