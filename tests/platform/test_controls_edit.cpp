// Edits and buttons as windows: typing through WM_CHAR, change notices, reflection, check boxes.
#include "ui_test_support.h"

#include <gtest/gtest.h>

namespace {

// A filtering edit as the pages build them: digits only, refused in OnChar.
class DigitsEdit : public CEdit {
public:
    // Only digits and backspace reach CEdit::OnChar. Any other character is dropped before the
    // base class sees it, so it inserts nothing and sends no EN_CHANGE.
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags) {
        if ((ch >= '0' && ch <= '9') || ch == '\b')
            CEdit::OnChar(ch, repeat, flags);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(DigitsEdit, CEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

// Consumes its change notice: the parent never sees EN_CHANGE.
class SwallowingEdit : public CEdit {
public:
    // This counts the reflected EN_CHANGE. An ON_CONTROL_REFLECT handler ends the notice at the
    // control.
    int changes = 0;
    afx_msg void OnChange() { ++changes; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(SwallowingEdit, CEdit)
ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
END_MESSAGE_MAP()

// Sees its change notice and passes it on.
class PassingEdit : public CEdit {
public:
    int changes = 0;
    // Returning FALSE from an ON_CONTROL_REFLECT_EX handler lets the parent handle the same notice
    // after the control.
    afx_msg BOOL OnChange() {
        ++changes;
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(PassingEdit, CEdit)
ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChange)
END_MESSAGE_MAP()

CString Text(CWnd& w) {
    // Text copies the window's text into a new CString, so an EXPECT_STREQ can read it in one
    // expression.
    CString t;
    w.GetWindowText(t);
    return t;
}

} // namespace

TEST(Edit, TypingGoesThroughOnCharSoAFilterCanRefuse) {
    platform::TestDriver driver;
    RecordingParent parent;
    DigitsEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL, Rect(0, 0, 80, 20), &parent, 300));
    // With a limit of 4, a fifth character typed by a person does not fit.
    edit.SetLimitText(4);
    parent.Clear();
    // Trace of "1a2b345": 1 and 2 are kept, a and b are refused in OnChar, 3 and 4 fill the limit,
    // and 5 is refused by the limit. That gives four EN_CHANGE notices and one EN_MAXTEXT.
    ASSERT_TRUE(driver.Type(&edit, "1a2b345"));
    EXPECT_STREQ(Text(edit), "1234"); // letters refused, the fifth digit over the limit
    EXPECT_EQ(parent.Count(300, EN_CHANGE), 4);
    EXPECT_EQ(parent.Count(300, EN_MAXTEXT), 1);
    // The caret sits after the last digit, so backspace removes the 4.
    ASSERT_TRUE(driver.Type(&edit, "\b"));
    EXPECT_STREQ(Text(edit), "123");
}

TEST(Edit, TextFromCodeNotifiesAndIgnoresTheLimit) {
    RecordingParent parent;
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, Rect(0, 0, 80, 20), &parent, 301));
    edit.SetLimitText(3);
    parent.Clear();
    // Text set from code goes past the limit of 3 and still sends exactly one EN_CHANGE.
    edit.SetWindowText("123456");
    EXPECT_STREQ(Text(edit), "123456");
    EXPECT_EQ(parent.Count(301, EN_CHANGE), 1);
    // The selection runs from index 1 up to, but not including, index 3, so "23" is replaced and
    // "1xy456" results.
    edit.SetSel(1, 3);
    int s = 0, e = 0;
    edit.GetSel(s, e);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(e, 3);
    edit.ReplaceSel("xy");
    EXPECT_STREQ(Text(edit), "1xy456");
    EXPECT_EQ(parent.Count(301, EN_CHANGE), 2);
}

TEST(Edit, UpperCaseStyleAndPasteWithTheLimit) {
    platform::TestDriver driver;
    RecordingParent parent;
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_UPPERCASE, Rect(0, 0, 80, 20), &parent, 302));
    edit.SetLimitText(5);
    // ES_UPPERCASE turns the typed "ab" into "AB".
    driver.Type(&edit, "ab");
    platform::SetClipboardText("cdefgh");
    // The pasted text is uppercased and cut to the room left under the limit: 5 - 2 = 3
    // characters, "CDE".
    edit.Paste();
    EXPECT_STREQ(Text(edit), "ABCDE");
}

namespace {
// A page with handlers for both edits' change notices.
class PageWithHandlers : public RecordingParent {
public:
    // Each counter belongs to one child id in the message map below, so the test can tell which
    // edit's notice reached the page.
    int seen310 = 0;
    int seen311 = 0;
    afx_msg void On310() { ++seen310; }
    afx_msg void On311() { ++seen311; }
    DECLARE_MESSAGE_MAP()
};
// These entries send EN_CHANGE from child 310 to On310 and from child 311 to On311.
BEGIN_MESSAGE_MAP(PageWithHandlers, RecordingParent)
ON_EN_CHANGE(310, On310)
ON_EN_CHANGE(311, On311)
END_MESSAGE_MAP()
} // namespace

TEST(Edit, ReflectedChangeIsConsumedOrPassedOn) {
    platform::TestDriver driver;
    PageWithHandlers page;
    SwallowingEdit swallow;
    PassingEdit pass;
    ASSERT_TRUE(swallow.Create(WS_VISIBLE, Rect(0, 0, 80, 20), &page, 310));
    ASSERT_TRUE(pass.Create(WS_VISIBLE, Rect(0, 30, 80, 20), &page, 311));
    // Each edit gets one character, so each makes one change notice.
    driver.Type(&swallow, "a");
    driver.Type(&pass, "b");
    EXPECT_EQ(swallow.changes, 1);
    EXPECT_EQ(pass.changes, 1);
    EXPECT_EQ(page.seen310, 0); // consumed by the control
    EXPECT_EQ(page.seen311, 1); // passed on to the page
}

TEST(Button, ClicksByKindAndCheckFromCodeIsSilent) {
    platform::TestDriver driver;
    RecordingParent parent;
    CButton push, check, tri;
    ASSERT_TRUE(push.Create("Go", WS_VISIBLE | BS_PUSHBUTTON, Rect(0, 0, 50, 20), &parent, 400));
    ASSERT_TRUE(
        check.Create("On", WS_VISIBLE | BS_AUTOCHECKBOX, Rect(0, 30, 50, 20), &parent, 401));
    ASSERT_TRUE(tri.Create("Tri", WS_VISIBLE | BS_AUTO3STATE, Rect(0, 60, 50, 20), &parent, 402));
    parent.Clear();
    // Setting the check from code sends no BN_CLICKED.
    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(parent.Count(401, BN_CLICKED), 0);
    // Tick acts as a person clicking, so an auto check box that is checked turns unchecked and
    // sends BN_CLICKED.
    EXPECT_TRUE(driver.Tick(&check));
    EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(parent.Count(401, BN_CLICKED), 1);
    // An auto three-state box starts unchecked and steps through checked, indeterminate and back
    // to unchecked.
    for (int expected : {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}) {
        driver.Tick(&tri);
        EXPECT_EQ(tri.GetCheck(), expected);
    }
    EXPECT_TRUE(driver.Click(&push));
    EXPECT_EQ(parent.Count(400, BN_CLICKED), 1);
    EXPECT_EQ(push.GetCheck(), BST_UNCHECKED); // a push button holds no check
}

TEST(Button, AutoRadiosClearTheirGroupOnly) {
    platform::TestDriver driver;
    RecordingParent parent;
    CButton a, b, c, d;
    ASSERT_TRUE(
        a.Create("A", WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, Rect(0, 0, 40, 20), &parent, 1));
    ASSERT_TRUE(b.Create("B", WS_VISIBLE | BS_AUTORADIOBUTTON, Rect(0, 20, 40, 20), &parent, 2));
    ASSERT_TRUE(
        c.Create("C", WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, Rect(0, 40, 40, 20), &parent, 3));
    ASSERT_TRUE(d.Create("D", WS_VISIBLE | BS_AUTORADIOBUTTON, Rect(0, 60, 40, 20), &parent, 4));
    driver.ClickRadio(&a);
    driver.ClickRadio(&c);
    EXPECT_EQ(a.GetCheck(), BST_CHECKED);
    EXPECT_EQ(c.GetCheck(), BST_CHECKED);
    driver.ClickRadio(&b);
    EXPECT_EQ(a.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(b.GetCheck(), BST_CHECKED);
    EXPECT_EQ(c.GetCheck(), BST_CHECKED); // another group
}

namespace {
class DrawnButton : public CButton {
public:
    std::vector<UINT> states;
    // Each draw request records its itemState, so the test can see the pressed, focused and
    // disabled flags in order.
    void DrawItem(LPDRAWITEMSTRUCT dis) override { states.push_back(dis->itemState); }
};
} // namespace

TEST(Button, OwnerDrawnButtonIsAskedToDrawWithItsState) {
    platform::TestDriver driver;
    RecordingParent parent;
    DrawnButton button;
    ASSERT_TRUE(button.Create("OK", WS_VISIBLE | BS_OWNERDRAW, Rect(0, 0, 50, 20), &parent, 500));
    // A click presses and then releases the button. At least one draw during it must carry
    // ODS_SELECTED, and the last draw shows the focus the click gave.
    driver.Click(&button);
    ASSERT_FALSE(button.states.empty());
    bool sawPressed = false;
    for (UINT s : button.states)
        sawPressed = sawPressed || (s & ODS_SELECTED);
    EXPECT_TRUE(sawPressed);
    EXPECT_TRUE(button.states.back() & ODS_FOCUS);
    // Disabling the button asks it to draw again with ODS_DISABLED.
    button.EnableWindow(FALSE);
    EXPECT_TRUE(button.states.back() & ODS_DISABLED);
}

namespace {
class SelfSettingButton : public CButton {
public:
    int setups = 0;
    // Counting before calling the base class shows how many times the framework calls this hook
    // per window.
    void PreSubclassWindow() override {
        ++setups;
        CButton::PreSubclassWindow();
    }
};
} // namespace

TEST(Button, PreSubclassWindowRunsForCreatedAndForSubclassedWindows) {
    RecordingParent parent;
    SelfSettingButton created;
    // Create calls PreSubclassWindow once for a window made by the object itself.
    ASSERT_TRUE(created.Create("A", WS_VISIBLE, Rect(0, 0, 40, 20), &parent, 801));
    EXPECT_EQ(created.setups, 1);
    CButton plain;
    ASSERT_TRUE(plain.Create("B", WS_VISIBLE, Rect(0, 30, 40, 20), &parent, 802));
    // Detach leaves the window alive with no object. SubclassWindow then attaches it to the new
    // object and runs that object's PreSubclassWindow.
    HWND h = plain.Detach();
    SelfSettingButton later;
    ASSERT_TRUE(later.SubclassWindow(h));
    EXPECT_EQ(later.setups, 1);
    // The window kept its state across the change of object.
    CString text;
    later.GetWindowText(text);
    EXPECT_STREQ(text, "B");
}
