// The test driver: what a person can and cannot do, focus order, scripted answers.
#include "platform/file_dialog.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

// Input is refused when the target or any window above it is hidden or disabled, and LastRefusal
// says why. Each pass first shows and enables all four windows, so that one case cannot leak into
// the next. In the accepted case, find("") matches at position 0.
TEST(Driver, InputNeedsVisibilityAndEnablingAllTheWayUp) {
    platform::TestDriver driver;
    RecordingParent top;
    CWnd page;
    ASSERT_TRUE(
        page.Create(nullptr, "page", WS_CHILD | WS_VISIBLE, Rect(0, 0, 300, 200), &top, 50));
    CButton button;
    ASSERT_TRUE(
        button.Create("Enable", WS_VISIBLE | BS_AUTOCHECKBOX, Rect(10, 10, 60, 20), &page, 51));
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool accepted;
        const char* why;
    } cases[] = {
        {"everything shown and enabled", [] {}, true, ""},
        {"page hidden", [&] { page.ShowWindow(SW_HIDE); }, false, "not visible"},
        {"button disabled", [&] { button.EnableWindow(FALSE); }, false, "disabled"},
        {"page disabled", [&] { page.EnableWindow(FALSE); }, false, "above is disabled"},
        {"top-level disabled", [&] { top.EnableWindow(FALSE); }, false, "disabled"},
    };
    for (const Case& c : cases) {
        page.ShowWindow(SW_SHOW);
        page.EnableWindow(TRUE);
        button.EnableWindow(TRUE);
        top.EnableWindow(TRUE);
        c.arrange();
        // A click that is taken toggles the check box; a refused one changes nothing.
        int before = button.GetCheck();
        EXPECT_EQ(driver.Click(&button), c.accepted) << c.name;
        EXPECT_NE(driver.LastRefusal().find(c.why), std::string::npos)
            << c.name << ": " << driver.LastRefusal();
        EXPECT_EQ(button.GetCheck() != before, c.accepted) << c.name;
    }
    // A null target is refused.
    EXPECT_FALSE(driver.Click(nullptr));
}

// A click first moves the focus, so the edit's EN_KILLFOCUS reaches the parent before the button's
// BN_CLICKED.
TEST(Driver, ClickMovesTheFocusBeforeTheButtonActs) {
    platform::TestDriver driver;
    RecordingParent parent;
    CEdit edit;
    CButton button;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_TABSTOP, Rect(0, 0, 80, 20), &parent, 60));
    ASSERT_TRUE(button.Create("Save", WS_VISIBLE | WS_TABSTOP, Rect(0, 30, 60, 20), &parent, 61));
    ASSERT_TRUE(driver.Type(&edit, "42"));
    EXPECT_EQ(CWnd::GetFocus(), &edit);
    // This drops the notices from typing, so front() is the first notice caused by the click.
    parent.Clear();
    ASSERT_TRUE(driver.Click(&button));
    EXPECT_EQ(CWnd::GetFocus(), &button);
    ASSERT_GE(parent.notices.size(), 2u);
    EXPECT_EQ(parent.notices.front(), (Notice{60, EN_KILLFOCUS}));
    EXPECT_EQ(parent.notices.back(), (Notice{61, BN_CLICKED}));
}

TEST(Driver, ScriptedFileDialogsAndUnexpectedBoxes) {
    platform::TestDriver driver;
    // Scripted answers are used in order: the open dialog gets the path, and the save dialog gets
    // the cancel.
    driver.AnswerNextFileDialog("/data/fw/image");
    driver.CancelNextFileDialog();
    CFileDialog open(TRUE, "bin", nullptr, OFN_FILEMUSTEXIST, "Firmware (*.bin)|*.bin||");
    ASSERT_EQ(open.DoModal(), IDOK);
    // The default extension "bin" is added because the answer has none.
    EXPECT_STREQ(open.GetPathName(), "/data/fw/image.bin"); // default extension added
    EXPECT_STREQ(open.GetFileName(), "image.bin");
    EXPECT_STREQ(open.GetFileTitle(), "image");
    EXPECT_STREQ(open.GetFolderPath(), "/data/fw");
    CFileDialog save(FALSE, "dcf");
    EXPECT_EQ(save.DoModal(), IDCANCEL);
    ASSERT_EQ(driver.FileDialogs().size(), 2u);
    EXPECT_TRUE(driver.FileDialogs()[0].open);
    EXPECT_FALSE(driver.FileDialogs()[1].open);
    EXPECT_TRUE(driver.Ok()) << driver.Report();
    // A box that nobody scripted makes Ok report a failure.
    AfxMessageBox("Surprise");
    EXPECT_FALSE(driver.Ok());
}

TEST(Driver, KeysReachTheFocusedControlThroughPreTranslate) {
    platform::TestDriver driver;
    RecordingParent parent;
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, Rect(0, 0, 80, 20), &parent, 70));
    driver.Type(&edit, "abc");
    // An empty selection at 1 puts the caret after "a", so Delete removes "b".
    edit.SetSel(1, 1);
    ASSERT_TRUE(driver.PressKey(&edit, VK_DELETE));
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ(text, "ac");
}

TEST(Driver, AdvanceClockFiresTimersInOrder) {
    platform::TestDriver driver;
    RecordingParent parent;
    // The vector is static because lambdas without captures turn into plain callback pointers and
    // cannot reach locals.
    static std::vector<UINT_PTR> fired;
    fired.clear();
    parent.SetTimer(1, 100, [](HWND, UINT, UINT_PTR id, DWORD) { fired.push_back(id); });
    parent.SetTimer(2, 250, [](HWND, UINT, UINT_PTR id, DWORD) { fired.push_back(id); });
    // Over 300, timer 1 fires at 100, 200 and 300, and timer 2 fires at 250. So the order is 1, 1,
    // 2, 1.
    driver.AdvanceClock(300);
    EXPECT_EQ(fired, (std::vector<UINT_PTR>{1, 1, 2, 1}));
    parent.KillTimer(1);
    parent.KillTimer(2);
}
