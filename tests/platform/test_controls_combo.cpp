// Combo boxes as windows: search messages, selection from code versus by a person, edit text.
#include "ui_test_support.h"

#include <gtest/gtest.h>

namespace {

class ComboTest : public ::testing::Test {
protected:
    platform::TestDriver driver;
    RecordingParent parent;
    CComboBox list; // drop-down list
    CComboBox edit; // drop-down with an edit field
    void SetUp() override {
        // The drop-down list gets id 200 and the drop-down with an edit field gets id 201, so each
        // test can count one box's notices apart from the other's.
        ASSERT_TRUE(list.Create(CBS_DROPDOWNLIST | WS_VISIBLE | WS_TABSTOP, Rect(10, 10, 100, 80),
                                &parent, 200));
        ASSERT_TRUE(
            edit.Create(CBS_DROPDOWN | CBS_SORT | WS_VISIBLE, Rect(10, 40, 100, 80), &parent, 201));
        // Both boxes get the same four texts, but only the CBS_SORT box may reorder them, so its
        // indexes can differ from the drop-down list's.
        for (const char* t : {"Access Point", "WDS with AP", "WDS", "Wireless Client"}) {
            list.AddString(t);
            edit.AddString(t);
        }
        // Clearing after creation and AddString means each test counts only the notices its own
        // steps cause.
        parent.Clear();
    }
};

} // namespace

TEST_F(ComboTest, SetCurSelFromCodeSendsNoSelChangeButAPersonsPickDoes) {
    EXPECT_EQ(list.SetCurSel(2), 2);
    // A start of -1 searches from the top, ignoring case; "wire" is a prefix of "Wireless Client"
    // at index 3. Neither SetCurSel nor SelectString adds a CBN_SELCHANGE.
    EXPECT_EQ(list.SelectString(-1, "wire"), 3);
    EXPECT_EQ(parent.Count(200, CBN_SELCHANGE), 0);
    // PickCombo acts as a person choosing an entry, by text or by index, so it is expected to send
    // CBN_SELCHANGE to the parent.
    EXPECT_TRUE(driver.PickCombo(&list, "WDS with AP"));
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(parent.Count(200, CBN_SELCHANGE), 1);
    // The same entry picked again still counts as a pick.
    EXPECT_TRUE(driver.PickCombo(&list, 1));
    EXPECT_EQ(parent.Count(200, CBN_SELCHANGE), 2);
    // An index past the four entries and a text that is not an entry both fail and send nothing,
    // so the count stays at 2.
    EXPECT_FALSE(driver.PickCombo(&list, 9));
    EXPECT_FALSE(driver.PickCombo(&list, "Bridge"));
    EXPECT_EQ(parent.Count(200, CBN_SELCHANGE), 2);
}

TEST_F(ComboTest, FindMessagesAnswerThroughTheWindow) {
    struct Case {
        int start;
        const char* text;
        int prefix;
        int exact;
    } cases[] = {
        {-1, "wds", 1, 2}, // "WDS with AP" comes first as a prefix; "WDS" matches exactly
        {1, "wds", 2, 2},  // after the start
        {2, "WDS", 1, 2},  // wraps round
        {-1, "Access", 0, -1}, {-1, "", 0, -1}, {-1, "Bridge", CB_ERR, CB_ERR},
    };
    // Tracing start 2 with "WDS": the search goes strictly after the start, so index 3 "Wireless
    // Client" fails, then it wraps to 0 "Access Point", then 1 "WDS with AP" matches as a prefix;
    // the exact search goes on to 2. An empty text is a prefix of entry 0, but no entry equals it
    // exactly.
    for (const Case& c : cases) {
        EXPECT_EQ(list.FindString(c.start, c.text), c.prefix) << c.start << " " << c.text;
        EXPECT_EQ(list.FindStringExact(c.start, c.text), c.exact) << c.start << " " << c.text;
    }
}

TEST_F(ComboTest, WindowTextFollowsTheKindOfCombo) {
    CString text;
    // A drop-down list has no edit field, so its window text is the selected entry's text, and
    // empty once the selection is cleared with -1.
    list.SetCurSel(3);
    list.GetWindowText(text);
    EXPECT_STREQ(text, "Wireless Client");
    list.SetCurSel(-1);
    list.GetWindowText(text);
    EXPECT_STREQ(text, "");
    // A sorted drop-down: entries in order, edit text free.
    CString first;
    // Sorting orders the entries "Access Point", "WDS", "WDS with AP", "Wireless Client", so they
    // keep their first and last places.
    edit.GetLBText(0, first);
    EXPECT_STREQ(first, "Access Point");
    edit.GetLBText(3, first);
    EXPECT_STREQ(first, "Wireless Client");
    edit.SetWindowText("custom");
    edit.GetWindowText(text);
    EXPECT_STREQ(text, "custom");
    // Text set from code does not select an entry, so the selection stays at -1.
    EXPECT_EQ(edit.GetCurSel(), -1);
    // The typed character lands after the text set from code. The single CBN_EDITCHANGE counted
    // covers both steps.
    EXPECT_TRUE(driver.Type(&edit, "!"));
    edit.GetWindowText(text);
    EXPECT_STREQ(text, "custom!");
    EXPECT_EQ(parent.Count(201, CBN_EDITCHANGE), 1);
    // Index 9 is past the four entries.
    EXPECT_EQ(edit.GetLBTextLen(9), CB_ERR);
}

TEST_F(ComboTest, ItemDataAndDeletionKeepTheirRows) {
    // The data values 100 to 103 are set here, so the test can later check which row a value ended
    // up on.
    for (int i = 0; i < list.GetCount(); ++i)
        list.SetItemData(i, static_cast<DWORD_PTR>(100 + i));
    list.SetCurSel(2);
    // DeleteString returns the number of entries left: 4 - 1 = 3. The selected entry moves up from
    // 2 to 1, and its data value 102 moves with it.
    EXPECT_EQ(list.DeleteString(0), 3);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(list.GetItemData(1), DWORD_PTR(102));
    // Item data for a missing row reads back as CB_ERR cast to DWORD_PTR.
    EXPECT_EQ(list.GetItemData(7), static_cast<DWORD_PTR>(CB_ERR));
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
    // Emptying the box also drops the selection, which reads back as CB_ERR.
    EXPECT_EQ(list.GetCurSel(), CB_ERR);
}

TEST_F(ComboTest, TypingInADropDownListJumpsToTheNextMatchingEntry) {
    list.SetCurSel(0);
    // In a drop-down list, a typed letter moves to the next entry after the current one that
    // starts with that letter: from 0 to "WDS with AP" at 1, then to "WDS" at 2. Each move
    // notifies the parent, unlike SetCurSel.
    EXPECT_TRUE(driver.Type(&list, "w"));
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_TRUE(driver.Type(&list, "w"));
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(parent.Count(200, CBN_SELCHANGE), 2);
}
