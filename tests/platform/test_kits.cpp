// The shortcut bar's notification round trip and the list-control kit.
#include "platform/kits/outbar.h"
#include "platform/kits/xlistctrl.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

namespace {

// One recorded WM_OUTBAR_NOTIFY: the notification code from wParam and the index, text and folder
// flag from the XT_OUTBAR_INFO that lParam points to.
struct BarEvent {
    int code;
    int index;
    std::string text;
    BOOL folder;
};

// Owner of the bar: records every notification and answers from `answer`.
class BarOwner : public CWnd {
public:
    BarOwner() {
        CreateEx(0, "BarOwner", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr);
    }
    std::vector<BarEvent> events;
    // The bar reads a nonzero answer as consent to a folder change or deletion and zero as a
    // refusal; tests flip it between 1 and 0.
    LRESULT answer = 1;
    afx_msg LRESULT OnOutBarNotify(WPARAM code, LPARAM record) {
        auto* info = reinterpret_cast<XT_OUTBAR_INFO*>(record);
        // The text is copied into a std::string so the event keeps it after the call returns.
        events.push_back({static_cast<int>(code), info->nIndex, info->lpszText, info->bFolder});
        return answer;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(BarOwner, CWnd)
ON_MESSAGE(WM_OUTBAR_NOTIFY, OnOutBarNotify)
END_MESSAGE_MAP()

class OutBarTest : public ::testing::Test {
protected:
    platform::TestDriver driver;
    BarOwner owner;
    CXTOutBarCtrl bar;
    void SetUp() override {
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 300), &owner, 0xE900, 0xFC));
        EXPECT_EQ(bar.AddFolder("Home", 0), 0);
        EXPECT_EQ(bar.AddFolder("Advanced", 0), 1);
        bar.InsertItem(0, 0, "Information", 0, 0);
        // Index 99 is past the end of the folder, so each call appends; the item data 7 is read
        // back later through GetItemData.
        for (const char* t : {"Performance", "Filters", "DHCP Server"})
            bar.InsertItem(1, 99, t, 0, 7); // past the end appends
        // SetOwner names the window that receives the notifications recorded above.
        bar.SetOwner(&owner);
    }
};

} // namespace

TEST_F(OutBarTest, FolderChangeAsksTheOwnerFirst) {
    // Selecting a folder first sends OBN_XT_FOLDERCHANGE with the folder's index and name; the
    // owner's answer decides whether the selection changes.
    bar.SetSelFolder(0);
    ASSERT_EQ(owner.events.size(), 1u);
    EXPECT_EQ(owner.events[0].code, OBN_XT_FOLDERCHANGE);
    EXPECT_EQ(owner.events[0].index, 0);
    EXPECT_EQ(owner.events[0].text, "Home");
    EXPECT_TRUE(owner.events[0].folder);
    EXPECT_EQ(bar.GetSelFolder(), 0);
    owner.answer = 0;
    bar.SetSelFolder(1);
    EXPECT_EQ(bar.GetSelFolder(), 0); // refused
    owner.answer = 1;
    // A simulated click follows the same path as SetSelFolder: with the answer back at 1 the
    // change goes through.
    EXPECT_TRUE(driver.ClickBarFolder(&bar, 1));
    EXPECT_EQ(bar.GetSelFolder(), 1);
}

TEST_F(OutBarTest, ItemClickCarriesIndexAndTextAndOpensItsFolder) {
    bar.SetSelFolder(0);
    owner.events.clear();
    // Clicking item 2 of folder 1 while folder 0 is open first sends a folder change to open
    // folder 1 and then the item click, hence two events.
    ASSERT_TRUE(driver.ClickBarItem(&bar, 1, 2));
    ASSERT_EQ(owner.events.size(), 2u);
    EXPECT_EQ(owner.events[0].code, OBN_XT_FOLDERCHANGE);
    EXPECT_EQ(owner.events[1].code, OBN_XT_ITEMCLICK);
    EXPECT_EQ(owner.events[1].index, 2);
    EXPECT_EQ(owner.events[1].text, "DHCP Server");
    EXPECT_FALSE(owner.events[1].folder);
    EXPECT_EQ(bar.GetItemData(1, 2), DWORD_PTR(7));
    // A disabled item refuses the click.
    bar.GetBarFolderListItem(1, 1)->SetEnabled(false);
    owner.events.clear();
    EXPECT_FALSE(driver.ClickBarItem(&bar, 1, 1));
    EXPECT_TRUE(owner.events.empty());
}

TEST_F(OutBarTest, RemovalsAskAndTheAnswerDecides) {
    owner.answer = 0;
    // With the answer 0 the removal is refused and the item stays, yet the owner has still been
    // asked with OBN_XT_DELETEITEM naming the item.
    EXPECT_FALSE(bar.RemoveItem(1, 2));
    EXPECT_EQ(bar.GetItemCount(1), 3);
    EXPECT_EQ(owner.events.back().code, OBN_XT_DELETEITEM);
    EXPECT_EQ(owner.events.back().text, "DHCP Server");
    owner.answer = 1;
    EXPECT_TRUE(bar.RemoveItem(1, 2));
    EXPECT_EQ(bar.GetItemCount(1), 2);
    EXPECT_STREQ(bar.GetItemText(1, 1), "Filters");
    EXPECT_FALSE(bar.RemoveItem(1, 2)); // gone: no second question
    EXPECT_TRUE(bar.RemoveFolder(0));
    EXPECT_EQ(owner.events.back().code, OBN_XT_DELETEFOLDER);
    EXPECT_EQ(bar.GetFolderCount(), 1);
    EXPECT_STREQ(bar.GetFolderText(0), "Advanced");
}

TEST_F(OutBarTest, DestroyingTheBarAsksOncePerItemAndPerFolder) {
    owner.events.clear();
    // One item in Home and three in Advanced give four item questions, and the two folders give
    // two more, as the bar is destroyed.
    bar.DestroyWindow();
    int items = 0, folders = 0;
    for (const BarEvent& e : owner.events) {
        items += e.code == OBN_XT_DELETEITEM;
        folders += e.code == OBN_XT_DELETEFOLDER;
    }
    EXPECT_EQ(items, 4);
    EXPECT_EQ(folders, 2);
}

TEST_F(OutBarTest, AHiddenBarRefusesClicks) {
    bar.ShowWindow(SW_HIDE);
    // The driver refuses clicks on a hidden bar and records why in LastRefusal.
    EXPECT_FALSE(driver.ClickBarItem(&bar, 0, 0));
    EXPECT_NE(driver.LastRefusal().find("not visible"), std::string::npos);
}

namespace {

class XListTest : public ::testing::Test {
protected:
    platform::TestDriver driver;
    RecordingParent parent;
    CXListCtrl list;
    void SetUp() override {
        // Column 0 is zero pixels wide, so its row numbers are not shown; the visible cells are
        // the check boxes in column 1 and the "New" or "Valid" text in column 2.
        ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, Rect(0, 0, 400, 200), &parent, 1182));
        list.InsertColumn(0, "Index", LVCFMT_LEFT, 0);
        list.InsertColumn(1, "", LVCFMT_LEFT, 25);
        list.InsertColumn(2, "Type", LVCFMT_LEFT, 50);
        for (int i = 0; i < 3; ++i) {
            list.InsertItem(i, std::to_string(i + 1).c_str());
            list.SetCheckbox(i, 1, 0);
            list.SetItemText(i, 2, i == 1 ? "New" : "Valid");
        }
        list.SetHeaderCheckedState(1, XHEADERCTRL_UNCHECKED_IMAGE);
        // Cleared so that each test counts only the notifications it causes itself.
        parent.Clear();
    }
};

} // namespace

TEST_F(XListTest, CellCheckBoxesToggleOnClickAndMoveWithTheirRow) {
    ASSERT_TRUE(driver.ClickListCheckbox(&list, 1, 1));
    EXPECT_EQ(list.GetCheckbox(1, 1), 1);
    EXPECT_EQ(list.GetCheckbox(0, 1), 0);
    // -1 marks a cell with no box, unlike 0 for an unchecked box.
    EXPECT_EQ(list.GetCheckbox(0, 2), -1); // no box in that cell
    EXPECT_EQ(parent.Count(1182, NM_CLICK), 1);
    list.InsertItem(0, "0");
    // Inserting at 0 moves every row down one, so the box checked in row 1 is now in row 2;
    // deleting row 2 then leaves row 1, the old row 0, unchecked.
    EXPECT_EQ(list.GetCheckbox(2, 1), 1); // the checked row moved down
    list.DeleteItem(2);
    EXPECT_EQ(list.GetCheckbox(1, 1), 0);
}

// A row is clicked on its text, never on a cell that holds a box; a box is found in whichever
// column the row holds it.
TEST_F(XListTest, RowClicksLandOnTextAndBoxClicksFindTheBoxColumn) {
    ASSERT_TRUE(driver.ClickListRow(&list, 1)) << driver.LastRefusal();
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list.GetCheckbox(1, 1), 0);
    EXPECT_EQ(parent.Count(1182, NM_CLICK), 1);
    // With no column given, the driver finds the column where row 2 holds its box, which is column
    // 1.
    ASSERT_TRUE(driver.ClickListCheckbox(&list, 2)) << driver.LastRefusal();
    EXPECT_EQ(list.GetCheckbox(2, 1), 1);
    // A row whose every visible cell holds a box shows no text to click.
    list.SetCheckbox(0, 2, 0);
    EXPECT_FALSE(driver.ClickListRow(&list, 0));
    EXPECT_NE(driver.LastRefusal().find("row 0 shows no text to click"), std::string::npos)
        << driver.LastRefusal();
    EXPECT_EQ(list.GetCheckbox(0, 1), 0);
    EXPECT_EQ(list.GetCheckbox(0, 2), 0);
}

TEST_F(XListTest, HeaderCheckStateIsKeptAndTogglesOnlyWhenAsked) {
    EXPECT_EQ(list.GetHeaderCheckedState(1), XHEADERCTRL_UNCHECKED_IMAGE);
    EXPECT_EQ(list.GetHeaderCheckedState(2), XHEADERCTRL_NO_IMAGE);
    // Column 7 does not exist, so setting its header state fails.
    EXPECT_FALSE(list.SetHeaderCheckedState(7, XHEADERCTRL_CHECKED_IMAGE));
    // Pages flip the header in their own column-click handler; by default the kit only reports.
    ASSERT_TRUE(driver.ClickListHeader(&list, 1));
    EXPECT_EQ(parent.Count(1182, LVN_COLUMNCLICK), 1);
    EXPECT_EQ(list.GetHeaderCheckedState(1), XHEADERCTRL_UNCHECKED_IMAGE);
    // Once enabled, each header click flips the header state and sets every row's box in that
    // column to match, checked and then unchecked.
    list.EnableHeaderCheckToggle(TRUE);
    ASSERT_TRUE(driver.ClickListHeader(&list, 1));
    EXPECT_EQ(list.GetHeaderCheckedState(1), XHEADERCTRL_CHECKED_IMAGE);
    for (int r = 0; r < list.GetItemCount(); ++r)
        EXPECT_EQ(list.GetCheckbox(r, 1), 1);
    ASSERT_TRUE(driver.ClickListHeader(&list, 1));
    for (int r = 0; r < list.GetItemCount(); ++r)
        EXPECT_EQ(list.GetCheckbox(r, 1), 0);
}

TEST_F(XListTest, ColoursAreStoredAndDisabledRowsRefuseClicks) {
    list.SetBkColor(0xF0F0F0);
    EXPECT_EQ(list.GetBkColor(), COLORREF(0xF0F0F0));
    list.SetItemText(0, 2, "Rogue", RGB(255, 0, 0), RGB(0, 0, 0));
    COLORREF text = 0, back = 0;
    list.GetItemColors(0, 2, text, back);
    EXPECT_EQ(text, RGB(255, 0, 0));
    list.SetEnabled(2, FALSE);
    // Row 2 is disabled, so the click leaves its box unchecked and no NM_CLICK reaches the parent.
    driver.ClickListCheckbox(&list, 2, 1);
    EXPECT_EQ(list.GetCheckbox(2, 1), 0);
    EXPECT_EQ(parent.Count(1182, NM_CLICK), 0);
}

TEST_F(XListTest, ComboCellsShowThePickedEntry) {
    CStringArray choices;
    choices.Add("Disable");
    choices.Add("Enable");
    // The last argument selects entry 1, "Enable", as the shown text; later picking entry 5 of
    // only two entries fails.
    ASSERT_TRUE(list.SetComboBox(0, 2, TRUE, &choices, 50, 1));
    EXPECT_STREQ(list.GetComboText(0, 2), "Enable");
    EXPECT_TRUE(list.PickComboEntry(0, 2, 0));
    EXPECT_STREQ(list.GetItemText(0, 2), "Disable");
    EXPECT_FALSE(list.PickComboEntry(0, 2, 5));
}

TEST(AdvComboBox, BehavesAsAComboBox) {
    platform::TestDriver driver;
    RecordingParent parent;
    CAdvComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, Rect(0, 0, 80, 100), &parent, 33));
    combo.AddString("Any");
    combo.AddString("TCP");
    // "tcp" picks "TCP" at index 1, so the driver matches the entry text without regard to case,
    // and the pick sends CBN_SELCHANGE as a user's choice would.
    EXPECT_TRUE(driver.PickCombo(&combo, "tcp"));
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(parent.Count(33, CBN_SELCHANGE), 1);
}
