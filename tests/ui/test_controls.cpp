// The notifying, filtering, MAC address, tab and button controls, driven as a person would.
#include <gtest/gtest.h>

#include <vector>

#include "platform/test_driver.h"
#include "ui/filter_edits.h"
#include "ui/mac_edit.h"
#include "ui/notify_controls.h"
#include "ui/owner_draw_button.h"
#include "ui/page_tab_ctrl.h"
#include "ui_test_env.h"

namespace {

// Resource ids of the two templates registered in SetUpTestSuite; each must equal the number after
// DIALOG in its template text, or the host and the tab pages cannot be built.
constexpr UINT kHostTemplate = 9001;
constexpr UINT kTabPageTemplate = 9002;

// Collects one "who:id" string per callback call, in call order, so a test can compare the whole
// sequence of calls at once.
struct Calls {
    std::vector<std::string> seen;
};

// The data pointer is whatever the test passed to SetCallback, and it must point to a Calls.
void Note(const char* who, UINT id, void* data) {
    static_cast<Calls*>(data)->seen.push_back(std::string(who) + ":" + std::to_string(id));
}
void Primary(UINT id, void* data) {
    Note("primary", id, data);
}
void Secondary(UINT id, void* data) {
    Note("secondary", id, data);
}
// List callbacks get a notification header, not a control id, so this records 0 in place of an id.
void ListPrimary(NMHDR*, LRESULT*, void* data) {
    Note("primary", 0, data);
}
// A null header marks the call made by SelectItem, and then the result holds the row picked, so
// SelectItem(0) is recorded as "secondary-select:0"; a real notification is recorded as
// "secondary:0".
void ListSecondary(NMHDR* header, LRESULT* result, void* data) {
    Note(header ? "secondary" : "secondary-select", header ? 0 : static_cast<UINT>(*result), data);
}

class ControlsTest : public ::testing::Test {
protected:
    // Registered once for the whole suite. The list view lacks LVS_SINGLESEL so that several rows
    // can be selected at once, 108 is a plain BS_CHECKBOX, and 110 is the last tab stop, used as a
    // focus target.
    static void SetUpTestSuite() {
        uitest::RegisterTemplate(R"(DIALOG 9001 0,0,300,200
STYLE WS_POPUP|WS_CAPTION|WS_VISIBLE
CAPTION "Host"
CONTROL 100 COMBOBOX "" 5,5,80,60 CBS_DROPDOWNLIST|WS_TABSTOP
ENTRY "zero"
ENTRY "one"
CONTROL 101 EDIT "" 5,25,80,12 WS_TABSTOP
CONTROL 102 LISTVIEW "" 5,45,150,60 LVS_REPORT|WS_TABSTOP
CONTROL 103 EDIT "" 5,110,80,12 WS_TABSTOP
CONTROL 104 EDIT "" 100,110,80,12 WS_TABSTOP
CONTROL 105 EDIT "" 100,5,80,12 WS_TABSTOP
CONTROL 106 BUTTON "OK" 200,5,40,14 BS_DEFPUSHBUTTON|WS_TABSTOP
CONTROL 107 BUTTON "Apply" 200,25,40,14 WS_TABSTOP
CONTROL 108 BUTTON "Check" 200,45,40,14 BS_CHECKBOX|WS_TABSTOP
CONTROL 109 TAB "" 5,130,200,60 WS_TABSTOP
CONTROL 110 EDIT "" 200,110,80,12 WS_TABSTOP
)");
        // DS_CONTROL and WS_CHILD let this template be created as a page inside the tab control.
        uitest::RegisterTemplate(R"(DIALOG 9002 0,0,100,40
STYLE DS_CONTROL|WS_CHILD
CONTROL -1 STATIC "tab page" 2,2,60,8
)");
    }
    // A fresh host for each test, so a control subclassed by one test cannot reach the next one.
    void SetUp() override { m_host = std::make_unique<uitest::HostDialog>(kHostTemplate); }
    // The host is destroyed before the driver is checked, and a failed check prints the driver's
    // Report().
    void TearDown() override {
        m_host.reset();
        EXPECT_TRUE(m_driver.Ok()) << m_driver.Report();
    }
    // An ASSERT inside a helper returns only from the helper, so the calling test goes on after a
    // failed attach.
    template <class T> void Attach(T& ctrl, int id) {
        ASSERT_TRUE(ctrl.SubclassDlgItem(id, m_host.get()));
    }
    CString Text(CWnd& ctrl) {
        CString s;
        ctrl.GetWindowText(s);
        return s;
    }

    platform::TestDriver m_driver;
    std::unique_ptr<uitest::HostDialog> m_host;
};

// The third SetCallback argument chooses the slot, TRUE for primary and FALSE for secondary. With
// only the secondary set, a pick reaches it; once a primary is set too, a pick reaches only the
// primary.
TEST_F(ControlsTest, ComboCallsOnlyThePrimaryCallbackWhenBothAreSet) {
    CNotifyComboBox combo;
    Attach(combo, 100);
    Calls calls;
    combo.SetCallback(&Secondary, &calls, FALSE);
    ASSERT_TRUE(m_driver.PickCombo(&combo, 1));
    combo.SetCallback(&Primary, &calls, TRUE);
    ASSERT_TRUE(m_driver.PickCombo(&combo, 0));
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"secondary:100", "primary:100"}));
    combo.UnsubclassWindow();
}

// Typing may send more than one change notice, so only the last recorded call is checked.
TEST_F(ControlsTest, EditChangeReachesTheRegisteredCallback) {
    CNotifyEdit edit;
    Attach(edit, 101);
    Calls calls;
    edit.SetCallback(&Secondary, &calls, FALSE);
    // Typing "a" must reach the secondary callback, since it is the only one set.
    ASSERT_TRUE(m_driver.Type(&edit, "a"));
    ASSERT_FALSE(calls.seen.empty());
    EXPECT_EQ(calls.seen.back(), "secondary:101");
    edit.UnsubclassWindow();
}

// Unlike the combo box, a row click calls both callbacks, the primary first.
TEST_F(ControlsTest, ListClickCallsBothCallbacksPrimaryFirst) {
    CNotifyListCtrl list;
    Attach(list, 102);
    list.InsertColumn(0, "c", LVCFMT_LEFT, 60);
    list.InsertItem(0, "row");
    Calls calls;
    list.SetCallback(&ListSecondary, &calls, FALSE);
    list.SetCallback(&ListPrimary, &calls, TRUE);
    ASSERT_TRUE(m_driver.ClickListRow(&list, 0));
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"primary:0", "secondary:0"}));
    list.UnsubclassWindow();
}

// The first SelectItem runs before any callback is set, so it only selects. The second must reach
// only the secondary, with a null header and the row in the result.
TEST_F(ControlsTest, SelectItemSelectsAndTellsOnlyTheSecondaryCallback) {
    CNotifyListCtrl list;
    Attach(list, 102);
    list.InsertColumn(0, "c", LVCFMT_LEFT, 60);
    list.InsertItem(0, "a");
    list.InsertItem(1, "b");
    list.SelectItem(1);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    Calls calls;
    list.SetCallback(&ListPrimary, &calls, TRUE);
    list.SetCallback(&ListSecondary, &calls, FALSE);
    list.SelectItem(0);
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"secondary-select:0"}));
    list.UnsubclassWindow();
}

TEST_F(ControlsTest, SelectItemLeavesOnlyThatRowSelected) {
    CNotifyListCtrl list;
    Attach(list, 102);
    // The list must allow multiple selection, or a single selected row would prove nothing.
    ASSERT_FALSE(list.GetStyle() & LVS_SINGLESEL);
    list.InsertColumn(0, "c", LVCFMT_LEFT, 60);
    for (int i = 0; i < 4; ++i)
        list.InsertItem(i, "row");
    // A person's extended selection, then picks from code.
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    // Starting from rows 0 and 2 both selected, each pick must leave exactly one row selected.
    // Picking 3 twice checks that reselecting the selected row keeps the count at one.
    for (int pick : {1, 3, 3, 0}) {
        SCOPED_TRACE(pick);
        list.SelectItem(pick);
        EXPECT_EQ(list.GetSelectedCount(), 1u);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), pick);
    }
    list.UnsubclassWindow();
}

// One character, followed by the expected answer of each filter: range with a minus allowed, range
// limited to positives, hex, alnum and ascii.
struct CharCase {
    const char* cls;
    UINT ch;
    bool range, rangePositive, hex, alnum, ascii;
};

// Reading down a column gives each filter's set. Backspace passes every filter, tab is refused by
// both range forms, the minus sign is refused only by the positive range, and the eighth-bit
// character is refused by all.
TEST(FilterEdits, CharacterClasses) {
    const CharCase cases[] = {
        {"digit", '7', true, true, true, true, true},
        {"minus", '-', true, false, false, true, true},
        {"backspace", VK_BACK, true, true, true, true, true},
        {"tab", VK_TAB, false, false, true, true, true},
        {"hex upper", 'F', false, false, true, true, true},
        {"hex lower", 'a', false, false, true, true, true},
        {"past hex", 'g', false, false, false, true, true},
        {"full stop", '.', false, false, false, true, true},
        {"at sign", '@', false, false, false, true, true},
        {"underscore", '_', false, false, false, true, true},
        {"blank", ' ', false, false, false, false, true},
        {"ctrl-v", 0x16, false, false, false, false, true},
        {"eighth bit", 0xE9, false, false, false, false, false},
    };
    for (const CharCase& c : cases) {
        SCOPED_TRACE(c.cls);
        EXPECT_EQ(RangeEditAccepts(c.ch, false), c.range);
        // The second argument true limits the range to positives, which is why the minus sign is
        // refused there.
        EXPECT_EQ(RangeEditAccepts(c.ch, true), c.rangePositive);
        EXPECT_EQ(HexEditAccepts(c.ch), c.hex);
        EXPECT_EQ(AlnumEditAccepts(c.ch), c.alnum);
        EXPECT_EQ(AsciiEditAccepts(c.ch), c.ascii);
    }
}

// Edit 104 is only a place to click, so that the range edit loses the focus.
TEST_F(ControlsTest, RangeEditLimitsAndClampsWhenLeft) {
    CRangeEdit edit;
    Attach(edit, 103);
    CEdit other;
    Attach(other, 104);
    edit.SetRange(1, 65535, 1);
    // The text limit is the digit count of the upper bound: 65535 has five digits.
    EXPECT_EQ(edit.GetLimitText(), 5u);

    struct Case {
        const char* typed;
        const char* after;
        bool refocused; // the value was rewritten and the edit took the focus back
    };
    // "0" is below 1, so it is rewritten to 1. "99999" is above 65535, so it becomes 65535.
    // "1234567" is cut by the limit to 12345, which is inside the range, so it is not rewritten
    // and the focus stays on the other edit.
    const Case cases[] = {
        {"0", "1", true},
        {"99999", "65535", true},
        {"1234567", "12345", false}, // cut to five characters, then inside the range
        {"-5", "5", false},          // no minus sign typed
        // A value inside the range keeps its text as typed, also at the bounds.
        {"0042", "0042", false},
        {"1", "1", false},
        {"65535", "65535", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared each round so that the typed text stands alone.
        edit.SetWindowText("");
        ASSERT_TRUE(m_driver.Type(&edit, c.typed));
        ASSERT_TRUE(m_driver.Click(&other));
        // Lets queued messages run before the text and the focus are read.
        m_driver.Pump();
        EXPECT_EQ(Text(edit), c.after);
        // The cast gives both branches the type CWnd*.
        EXPECT_EQ(CWnd::GetFocus(), c.refocused ? static_cast<CWnd*>(&edit) : &other);
    }
    // A rewritten value takes the focus back with the text selected.
    edit.SetWindowText("");
    ASSERT_TRUE(m_driver.Type(&edit, "0"));
    ASSERT_TRUE(m_driver.Click(&other));
    m_driver.Pump();
    EXPECT_EQ(CWnd::GetFocus(), &edit);
    int start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    // Selection 0 to 1 covers the whole rewritten text "1".
    EXPECT_EQ(end, 1);
    edit.UnsubclassWindow();
    other.UnsubclassWindow();
}

TEST_F(ControlsTest, RangeEditLeavesAnEmptyFieldEmptyOnlyWhenZeroIsAllowed) {
    CRangeEdit edit;
    Attach(edit, 103);
    CEdit other;
    Attach(other, 104);
    // With 0 allowed, leaving the field empty keeps it empty. With the minimum raised to 1, the
    // same empty field is rewritten to "1".
    edit.SetRange(0, 10, 1);
    ASSERT_TRUE(m_driver.Click(&edit));
    ASSERT_TRUE(m_driver.Click(&other));
    EXPECT_EQ(Text(edit), "");
    edit.SetRange(1, 10, 1);
    ASSERT_TRUE(m_driver.Click(&edit));
    ASSERT_TRUE(m_driver.Click(&other));
    EXPECT_EQ(Text(edit), "1");
    edit.UnsubclassWindow();
    other.UnsubclassWindow();
}

TEST_F(ControlsTest, RangeEditRefusesAnInvertedRangeAndKeepsTheOldOne) {
    CRangeEdit edit;
    Attach(edit, 103);
    edit.SetRange(1, 100, 1);
    // The inverted range must show a message box with exactly this text; the driver answers it
    // with IDOK.
    m_driver.AnswerNextMessageBox(IDOK, "The Start number must less lan End number!");
    edit.SetRange(50, 10, 1);
    EXPECT_EQ(edit.m_nMin, 1);
    EXPECT_EQ(edit.m_nMax, 100);
    edit.UnsubclassWindow();
}

TEST_F(ControlsTest, FilterEditsDropRefusedCharactersAndNeverCallTheirCallbacks) {
    CHexEdit hex;
    Attach(hex, 103);
    Calls calls;
    hex.SetCallback(&Primary, &calls, TRUE);
    // Z, the minus sign and G are dropped, leaving "0a9f". The primary callback set here is never
    // called.
    ASSERT_TRUE(m_driver.Type(&hex, "0aZ9-fG"));
    EXPECT_EQ(Text(hex), "0a9f");
    EXPECT_TRUE(calls.seen.empty());
    hex.UnsubclassWindow();

    CAlnumEdit alnum;
    Attach(alnum, 104);
    // The blank and the exclamation mark are dropped, which matches the alnum column of the table.
    ASSERT_TRUE(m_driver.Type(&alnum, "a b.c@d_e-f!"));
    EXPECT_EQ(Text(alnum), "ab.c@d_e-f");
    alnum.UnsubclassWindow();
}

// ---- MAC address edit --------------------------------------------------------------------

class MacEditTest : public ControlsTest {
protected:
    // Each test starts from "00:11:22:AA:BB:CC".
    void SetUp() override {
        ControlsTest::SetUp();
        Attach(m_mac, 105);
        m_mac.SetMacText("001122AABBCC");
    }
    // The control is unsubclassed before the base TearDown destroys the host.
    void TearDown() override {
        m_mac.UnsubclassWindow();
        ControlsTest::TearDown();
    }
    // Equal start and end collapse the selection to a caret.
    void Caret(int pos) { m_mac.SetSel(pos, pos); }
    int CaretPos() {
        int s = 0, e = 0;
        m_mac.GetSel(s, e);
        return s;
    }
    CMacEdit m_mac;
};

TEST_F(MacEditTest, SetAndGetRoundTrip) {
    EXPECT_EQ(Text(m_mac), "00:11:22:AA:BB:CC");
    EXPECT_EQ(m_mac.GetMacText(), "001122AABBCC");
    // 17 characters are twelve hex digits plus five colons.
    EXPECT_EQ(m_mac.GetLimitText(), 17u);
    EXPECT_TRUE(m_mac.GetStyle() & ES_UPPERCASE);
}

TEST_F(MacEditTest, TypingOverwritesAndHopsOverColons) {
    struct Case {
        int caret;
        char ch;
        const char* text;
        int caretAfter;
    };
    // At caret 2, which is before the colon, the digit is written at index 3 and the caret goes to
    // 4. At caret 16 the last digit is overwritten and the caret goes to 17.
    const Case cases[] = {
        {2, '1', "00:11:22:AA:BB:CC", 4}, // before the first colon: lands at 3
        {1, 'a', "0A:11:22:AA:BB:CC", 3}, // stored as a capital, caret hops the colon
        {0, 'f', "F0:11:22:AA:BB:CC", 1},   {16, '9', "00:11:22:AA:BB:C9", 17},
        {17, '5', "00:11:22:AA:BB:CC", 17}, // at the end nothing is typed
        {4, 'x', "00:11:22:AA:BB:CC", 4},   // not a hex digit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.ch) + " at " + std::to_string(c.caret));
        m_mac.SetMacText("001122AABBCC");
        m_mac.SetFocus();
        Caret(c.caret);
        // The message goes straight to the control with a repeat count of 1, without the driver.
        m_mac.SendMessage(WM_CHAR, static_cast<WPARAM>(c.ch), 1);
        EXPECT_EQ(Text(m_mac), c.text);
        EXPECT_EQ(CaretPos(), c.caretAfter);
    }
}

TEST_F(MacEditTest, DeleteAndBackspaceWriteZerosAndKeepTheColons) {
    struct Case {
        int start, end;
        UINT key;
        const char* text;
        int caretAfter;
    };
    // For 9 to 12 with backspace, indices 9 and 10 become zeros, the colon at 11 is kept, and the
    // caret goes to the start of the range. Delete at 3 writes a zero at index 3 and moves on to
    // 4.
    const Case cases[] = {
        {3, 3, VK_BACK, "00:11:22:AA:BB:CC", 2}, // right after a colon: only the caret moves
        {4, 4, VK_BACK, "00:01:22:AA:BB:CC", 3},    {0, 0, VK_BACK, "00:11:22:AA:BB:CC", 0},
        {3, 3, VK_DELETE, "00:01:22:AA:BB:CC", 4},  {17, 17, VK_DELETE, "00:11:22:AA:BB:CC", 17},
        {0, 17, VK_DELETE, "00:00:00:00:00:00", 0}, {9, 12, VK_BACK, "00:11:22:00:BB:CC", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + "-" + std::to_string(c.end));
        m_mac.SetMacText("001122AABBCC");
        m_mac.SetSel(c.start, c.end);
        // An lParam of 0 is enough here; only the key code is tested.
        m_mac.SendMessage(WM_KEYDOWN, c.key, 0);
        EXPECT_EQ(Text(m_mac), c.text);
        EXPECT_EQ(CaretPos(), c.caretAfter);
    }
}

TEST_F(MacEditTest, PastedTextIsNotReshapedButColonsAreStillRemoved) {
    // Text set from code keeps its shape, and GetMacText still strips every colon: ":0011:22"
    // gives "001122".
    m_mac.SetWindowText(":0011:22");
    EXPECT_EQ(m_mac.GetMacText(), "001122");
}

TEST_F(ControlsTest, MacEditOfItsOwnStartsWithZeros) {
    CMacEdit mac;
    // The 10 by 10 rectangle is not kept: the control sizes itself to 110 by 20. As a child of the
    // host, it is destroyed along with it.
    ASSERT_TRUE(mac.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_host.get(), 500));
    EXPECT_EQ(Text(mac), "00:00:00:00:00:00");
    CRect rc;
    mac.GetWindowRect(&rc);
    EXPECT_EQ(rc.Width(), 110);
    EXPECT_EQ(rc.Height(), 20);
    EXPECT_TRUE(mac.GetStyle() & ES_UPPERCASE);
    EXPECT_EQ(mac.GetLimitText(), 17u);
}

// ---- page tab control --------------------------------------------------------------------

TEST_F(ControlsTest, PageTabControlHoldsSixteenPagesAndSwitchesOnClick) {
    CPageTabCtrl tab;
    Attach(tab, 109);
    std::vector<std::unique_ptr<CDialog>> pages;
    const char* titles[17] = {"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8",
                              "p9", "pa", "pb", "pc", "pd", "pe", "pf", "pg"};
    // The first sixteen AddPage calls succeed and the seventeenth is refused, so the count stays
    // at 16.
    for (int i = 0; i < 17; ++i) {
        pages.push_back(std::make_unique<CDialog>());
        EXPECT_EQ(tab.AddPage(titles[i], pages.back().get(), kTabPageTemplate),
                  i < 16 ? TRUE : FALSE);
    }
    EXPECT_EQ(tab.m_nPageCount, 16);
    // Pages exist as windows only after CreatePages, and only page 0 is shown at first.
    tab.CreatePages();
    EXPECT_EQ(tab.GetItemCount(), 16);
    EXPECT_TRUE(pages[0]->IsWindowVisible());
    EXPECT_FALSE(pages[1]->IsWindowVisible());

    CRect rcTab, rcPage, rcClient;
    tab.GetItemRect(0, &rcTab);
    tab.GetClientRect(&rcClient);
    pages[0]->GetWindowRect(&rcPage);
    tab.ScreenToClient(&rcPage);
    // The page sits one pixel below the tab row and fills the client area less a margin. For
    // example, a tab at left 2 and bottom 20 in a 300 by 100 client area gives a page 296 wide and
    // 77 high.
    EXPECT_EQ(rcPage.left, rcTab.left);
    EXPECT_EQ(rcPage.top, rcTab.bottom + 1);
    EXPECT_EQ(rcPage.Width(), rcClient.right - rcTab.left - 2);
    EXPECT_EQ(rcPage.Height(), rcClient.bottom - rcTab.bottom - 3);

    ASSERT_TRUE(m_driver.ClickTab(&tab, 2));
    EXPECT_EQ(tab.m_nCurrent, 2);
    EXPECT_FALSE(pages[0]->IsWindowVisible());
    EXPECT_TRUE(pages[2]->IsWindowVisible());
    // Clicking the current tab again keeps its page shown.
    ASSERT_TRUE(m_driver.ClickTab(&tab, 2));
    EXPECT_TRUE(pages[2]->IsWindowVisible());
    // The arrow keys move the tab selection but do not switch the pages.
    ASSERT_TRUE(m_driver.PressKey(&tab, VK_RIGHT));
    EXPECT_EQ(tab.m_nCurrent, 2);
    EXPECT_TRUE(pages[2]->IsWindowVisible());
    EXPECT_FALSE(pages[3]->IsWindowVisible());
    // The tab control is destroyed rather than unsubclassed. The pages are CDialog objects owned
    // by the vector.
    tab.DestroyWindow();
}

// ---- owner-drawn button ------------------------------------------------------------------

TEST_F(ControlsTest, OwnerDrawButtonTakesOverTheDefaultAndCheckStyles) {
    // Subclassing turns every button into BS_OWNERDRAW. The default flag comes from
    // BS_DEFPUSHBUTTON and check box mode from BS_CHECKBOX.
    COwnerDrawButton ok, apply, check;
    Attach(ok, 106);
    Attach(apply, 107);
    Attach(check, 108);
    EXPECT_EQ(ok.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_TRUE(ok.m_bDefaultButton);
    EXPECT_FALSE(apply.m_bDefaultButton);
    EXPECT_TRUE(check.m_bCheckBoxMode);

    // The dialog manager moves the default, and with it the black frame, from one owner-drawn
    // button to the other and back; the buttons stay owner-drawn.
    EXPECT_EQ(LOWORD(m_host->GetDefID()), 106u);
    // The default moves to 107 and then back to 106, so both directions are checked.
    for (UINT nDefault : {107u, 106u}) {
        SCOPED_TRACE(nDefault);
        m_host->SetDefID(nDefault);
        EXPECT_EQ(LOWORD(m_host->GetDefID()), nDefault);
        for (COwnerDrawButton* button : {&ok, &apply}) {
            const bool bDefault = static_cast<UINT>(button->GetDlgCtrlID()) == nDefault;
            EXPECT_EQ(button->m_bDefaultButton, bDefault) << button->GetDlgCtrlID();
            EXPECT_EQ(button->m_look.bBlackFrame, bDefault) << button->GetDlgCtrlID();
            EXPECT_EQ(button->GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
        }
    }

    // Each click toggles the check state, and a checked box is drawn pressed.
    ASSERT_TRUE(m_driver.Click(&check));
    EXPECT_EQ(check.SendMessage(BM_GETCHECK), 1);
    EXPECT_TRUE(check.m_look.bPressed);
    ASSERT_TRUE(m_driver.Click(&check));
    EXPECT_EQ(check.SendMessage(BM_GETCHECK), 0);

    // Disabling a button moves the focus on, even when the focus was elsewhere.
    CWnd* pLast = m_host->GetDlgItem(110);
    // The focus starts on the last edit, not on the button that gets disabled.
    pLast->SetFocus();
    apply.EnableWindow(FALSE);
    // The expected focus is the next tab stop after the disabled button, not the edit that held
    // the focus.
    EXPECT_EQ(CWnd::GetFocus(), m_host->GetNextDlgTabItem(&apply));
    ok.UnsubclassWindow();
    apply.UnsubclassWindow();
    check.UnsubclassWindow();
}

} // namespace
