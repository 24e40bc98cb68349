// The rules of the standard controls, checked on their models.
#include "platform/control_models.h"
#include "platform/ctrl_types.h"

#include <gtest/gtest.h>

using platform::ComboModel;
using platform::EditModel;
using platform::IpModel;
using platform::ListModel;

namespace {

// The unsorted model keeps the order given: 0 "Apple", 1 "banana", 2 "Apricot", 3 "Cherry", 4
// "apple pie". The tables below rely on these indexes.
ComboModel Fruits() {
    ComboModel m;
    for (const char* t : {"Apple", "banana", "Apricot", "Cherry", "apple pie"})
        m.AddString(t);
    return m;
}

} // namespace

TEST(ComboModel, FindStringMatchesPrefixIgnoringCaseAfterStartWithWrap) {
    ComboModel m = Fruits();
    struct Case {
        int start;
        const char* text;
        int expected;
    } cases[] = {
        {-1, "ap", 0},       // from the top
        {0, "ap", 2},        // strictly after the start
        {2, "AP", 4},        // case ignored
        {4, "ap", 0},        // wraps round
        {-1, "", 0},         // the empty prefix matches the first entry
        {-1, "cherry", 3},   // whole text is a prefix too
        {-1, "cherryx", -1}, // longer than any entry
        {-1, "x", -1},       // nothing
        {99, "b", 1},        // a start past the end searches from the top
    };
    // Trace of {4, "ap"}: nothing comes after index 4, so the search wraps to the top and finds
    // "Apple" at 0.
    for (const Case& c : cases)
        EXPECT_EQ(m.FindString(c.start, c.text), c.expected) << c.start << " " << c.text;
}

TEST(ComboModel, FindStringExactIgnoresCaseButNotLength) {
    ComboModel m = Fruits();
    struct Case {
        int start;
        const char* text;
        int expected;
    } cases[] = {
        {-1, "APPLE", 0}, {0, "apple", 0}, // wraps back to the only match
        {-1, "appl", -1}, {-1, "apple pie", 4}, {-1, "", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m.FindStringExact(c.start, c.text), c.expected) << c.start << " " << c.text;
    // An empty model has nothing to find.
    EXPECT_EQ(ComboModel().FindStringExact(-1, "a"), CB_ERR);
}

TEST(ComboModel, SortedInsertKeepsOrderAndSelectionFollowsItsEntry) {
    ComboModel m;
    // A sorted model places each new entry by comparing texts without case: "A" goes before "b" at
    // 0, and "c" goes between "b" and "d" at 2. The selected "d" moves from 1 to 2 to 3.
    m.sorted = true;
    m.AddString("b");
    m.AddString("d");
    m.SetCurSel(1); // "d"
    EXPECT_EQ(m.AddString("A"), 0);
    EXPECT_EQ(m.AddString("c"), 2);
    EXPECT_EQ(m.curSel, 3);
    EXPECT_EQ(m.items[3].text, "d");
    // InsertString never sorts.
    EXPECT_EQ(m.InsertString(0, "z"), 0);
    EXPECT_EQ(m.items[0].text, "z");
    EXPECT_EQ(m.curSel, 4);
}

TEST(ComboModel, SetCurSelOutOfRangeClearsAndAnswersError) {
    ComboModel m = Fruits();
    // With no edit field, the window text follows the selection.
    m.hasEdit = false;
    EXPECT_EQ(m.SetCurSel(3), 3);
    EXPECT_EQ(m.WindowText(), "Cherry");
    // Index 5 is one past the five entries, so the selection is cleared and CB_ERR is returned.
    // Clearing on purpose with -1 also returns CB_ERR.
    EXPECT_EQ(m.SetCurSel(5), CB_ERR);
    EXPECT_EQ(m.curSel, -1);
    EXPECT_EQ(m.WindowText(), "");
    m.SetCurSel(1);
    EXPECT_EQ(m.SetCurSel(-1), CB_ERR);
    EXPECT_EQ(m.curSel, -1);
}

TEST(ComboModel, DeleteStringMovesOrDropsTheSelection) {
    ComboModel m = Fruits();
    m.SetCurSel(3);
    // DeleteString returns the number of entries left. Deleting above the selection moves it from
    // 3 to 2, and deleting the selected entry itself drops it to -1.
    EXPECT_EQ(m.DeleteString(0), 4);
    EXPECT_EQ(m.curSel, 2);
    EXPECT_EQ(m.DeleteString(2), 3);
    EXPECT_EQ(m.curSel, -1);
    EXPECT_EQ(m.DeleteString(3), CB_ERR);
}

TEST(EditModel, TypingHonoursLimitCaseAndBackspace) {
    EditModel m;
    m.style = ES_UPPERCASE;
    // The limit and ES_UPPERCASE apply to typed characters.
    m.SetLimit(3);
    for (char c : std::string("abcd"))
        m.TypeChar(c);
    EXPECT_EQ(m.text, "ABC"); // the fourth character does not fit
    // Once the text is at the limit, another character is refused, but backspace is still
    // accepted.
    EXPECT_FALSE(m.TypeChar('e'));
    EXPECT_TRUE(m.TypeChar('\b'));
    EXPECT_EQ(m.text, "AB");
    // An end of -1 selects all of the text, so the next typed character replaces it.
    m.SetSel(0, -1);
    EXPECT_TRUE(m.TypeChar('x'));
    EXPECT_EQ(m.text, "X"); // typing replaces the selection
    m.SetSel(0, 0);
    EXPECT_FALSE(m.TypeChar('\b')); // nothing before the caret
    // The control character \x01 is refused.
    EXPECT_FALSE(m.TypeChar('\x01'));
}

TEST(EditModel, CodeIgnoresTheLimitButPasteIsCut) {
    EditModel m;
    m.SetLimit(4);
    // Text set from code ignores the limit of 4.
    EXPECT_TRUE(m.SetText("123456"));
    EXPECT_EQ(m.text, "123456");
    m.SetText("12");
    m.SetSel(2, 2);
    // With true, the inserted text is cut to the room under the limit: 4 - 2 = 2 characters, "ab".
    // With false, "1" is replaced by the whole "xyz".
    m.ReplaceSel("abcdef", true);
    EXPECT_EQ(m.text, "12ab");
    m.SetSel(0, 1);
    m.ReplaceSel("xyz", false);
    EXPECT_EQ(m.text, "xyz2ab");
}

TEST(ListModel, SelectionSearchAndSingleSelection) {
    ListModel m;
    m.InsertColumn(0, "A", LVCFMT_LEFT, 50);
    m.InsertColumn(1, "B", LVCFMT_LEFT, 50);
    for (int i = 0; i < 4; ++i)
        m.InsertItem(i, "r" + std::to_string(i));
    // Multiple selection is the default, so rows 1 and 3 stay selected together.
    m.SetState(1, LVIS_SELECTED, LVIS_SELECTED);
    m.SetState(3, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(m.GetNext(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(m.GetNext(1, LVNI_SELECTED), 3);
    EXPECT_EQ(m.GetNext(3, LVNI_SELECTED), -1);
    // In single selection, selecting row 2 clears rows 1 and 3.
    m.singleSelection = true;
    m.SetState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(m.GetNext(-1, LVNI_SELECTED), 2);
    EXPECT_EQ(m.GetNext(2, LVNI_SELECTED), -1);
    EXPECT_TRUE(m.SetText(2, 1, "cell"));
    // Only columns 0 and 1 exist.
    EXPECT_FALSE(m.SetText(2, 2, "no such column"));
    EXPECT_EQ(m.GetText(2, 1), "cell");
    EXPECT_EQ(m.GetText(9, 0), "");
    // Inserting before a row moves its cells and state with it.
    m.InsertItem(0, "new");
    EXPECT_EQ(m.GetText(3, 1), "cell");
    EXPECT_EQ(m.GetNext(-1, LVNI_SELECTED), 3);
}

TEST(IpModel, BlankReadsAsZerosAndCountsFilledFields) {
    IpModel m;
    // Starting a at 123 shows that Get overwrites it with 0 when the control is blank.
    DWORD a = 123;
    EXPECT_TRUE(m.IsBlank());
    EXPECT_EQ(m.Text(), "0.0.0.0");
    EXPECT_EQ(m.Get(a), 0);
    EXPECT_EQ(a, 0u);
    struct Case {
        const char* text;
        const char* shown;
        int filled;
        bool blank;
    } cases[] = {
        {"192.168.0.1", "192.168.0.1", 4, false}, {"10..0.1", "10.0.0.1", 3, false},
        {"300.1.1.1", "255.1.1.1", 4, false},     {"1.2.3", "0.0.0.0", 0, true},
        {"a.b.c.d", "0.0.0.0", 0, true},          {"", "0.0.0.0", 0, true},
    };
    // In the table, an empty field reads 0 but is not counted ("10..0.1" gives 3), a value over
    // 255 is clamped to 255, and text with three parts or non-numeric parts leaves the address
    // blank.
    for (const Case& c : cases) {
        m.SetText(c.text);
        EXPECT_EQ(m.Text(), c.shown) << c.text;
        EXPECT_EQ(m.Get(a), c.filled) << c.text;
        EXPECT_EQ(m.IsBlank(), c.blank) << c.text;
    }
    m.Set(MAKEIPADDRESS(192, 168, 1, 2));
    EXPECT_EQ(m.Text(), "192.168.1.2");
    m.Get(a);
    EXPECT_EQ(a, MAKEIPADDRESS(192, 168, 1, 2));
}
