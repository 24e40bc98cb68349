// IP address, date and time, tab, animation, progress and status-bar controls.
#include "platform/datetime.h"
#include "ui_test_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

TEST(IPAddress, BlankReadsZerosAndTypingFillsFields) {
    platform::TestDriver driver;
    RecordingParent parent;
    CIPAddressCtrl ip;
    ASSERT_TRUE(ip.Create(WS_VISIBLE, Rect(0, 0, 120, 20), &parent, 700));
    CString text;
    ip.GetWindowText(text);
    // An empty address control reads as four zero fields.
    EXPECT_STREQ(text, "0.0.0.0");
    EXPECT_TRUE(ip.IsBlank());
    // Starting a at 5 shows that GetAddress reports the number of filled fields, here 0, as its
    // return value.
    DWORD a = 5;
    EXPECT_EQ(ip.GetAddress(a), 0);
    parent.Clear();
    // Typing "192.168.1" fills three fields, with each dot moving to the next field. The fourth
    // field stays empty and reads 0. Notice counts are checked with at-least limits because each
    // keystroke may send its own notice.
    ASSERT_TRUE(driver.Type(&ip, "192.168.1"));
    ip.GetWindowText(text);
    EXPECT_STREQ(text, "192.168.1.0");
    EXPECT_FALSE(ip.IsBlank());
    EXPECT_EQ(ip.GetAddress(a), 3);
    EXPECT_GE(parent.Count(700, EN_CHANGE), 1);
    EXPECT_GE(parent.Count(700, IPN_FIELDCHANGED), 2);
    // The four arguments fill the fields left to right, so b3 is the last field, 254.
    ip.SetAddress(10, 0, 0, 254);
    BYTE b0, b1, b2, b3;
    EXPECT_EQ(ip.GetAddress(b0, b1, b2, b3), 4);
    EXPECT_EQ(b3, 254);
    ip.ClearAddress();
    EXPECT_TRUE(ip.IsBlank());
    // SetWindowText parses dotted text into the fields, and GetAddress packs them as MAKEIPADDRESS
    // does.
    ip.SetWindowText("172.16.0.9");
    ip.GetAddress(a);
    EXPECT_EQ(a, MAKEIPADDRESS(172, 16, 0, 9));
}

TEST(DateTime, TimesOutsideTheRangeAreRefused) {
    RecordingParent parent;
    CDateTimeCtrl dt;
    ASSERT_TRUE(dt.Create(WS_VISIBLE, Rect(0, 0, 120, 20), &parent, 710));
    COleDateTime lo(2000, 1, 1, 0, 0, 0), hi(2037, 12, 31, 23, 59, 59);
    ASSERT_TRUE(dt.SetRange(&lo, &hi));
    COleDateTime minOut, maxOut;
    // Both bounds were set, so GetRange reports both flags.
    EXPECT_EQ(dt.GetRange(&minOut, &maxOut), DWORD(GDTR_MIN | GDTR_MAX));
    EXPECT_TRUE(minOut == lo);
    EXPECT_TRUE(dt.SetTime(COleDateTime(2011, 12, 21, 10, 0, 0)));
    // A time before the lower bound is refused and the earlier time stays, which the year 2011
    // below confirms.
    EXPECT_FALSE(dt.SetTime(COleDateTime(1999, 12, 31, 23, 0, 0)));
    COleDateTime got;
    dt.GetTime(got);
    EXPECT_EQ(got.GetYear(), 2011);
    SYSTEMTIME st{};
    // GDT_VALID means the control holds a time, not "no date".
    EXPECT_EQ(dt.GetTime(&st), DWORD(GDT_VALID));
    EXPECT_EQ(st.wDay, 21);
}

TEST(Tab, OnlyAPersonsClickNotifies) {
    platform::TestDriver driver;
    RecordingParent parent;
    CTabCtrl tab;
    ASSERT_TRUE(tab.Create(WS_VISIBLE, Rect(0, 0, 300, 200), &parent, 720));
    tab.InsertItem(0, "VLAN List");
    tab.InsertItem(1, "Port List");
    tab.InsertItem(2, "Add/Edit VLAN");
    EXPECT_EQ(tab.GetCurSel(), 0);
    parent.Clear();
    // Selecting a tab from code sends no notice of any kind.
    tab.SetCurSel(2);
    EXPECT_EQ(parent.notices.size(), 0u);
    // A person's click first sends TCN_SELCHANGING and then TCN_SELCHANGE.
    ASSERT_TRUE(driver.ClickTab(&tab, 1));
    EXPECT_EQ(tab.GetCurSel(), 1);
    EXPECT_EQ(parent.Count(720, TCN_SELCHANGING), 1);
    EXPECT_EQ(parent.Count(720, TCN_SELCHANGE), 1);
    // Clicking the current tab succeeds but sends no change, so the count stays at one.
    ASSERT_TRUE(driver.ClickTab(&tab, 1)); // the current tab: nothing
    EXPECT_EQ(parent.Count(720, TCN_SELCHANGE), 1);
    // Tab 5 does not exist, so the click fails.
    EXPECT_FALSE(driver.ClickTab(&tab, 5));
}

TEST(Animation, AMissingFileFailsAndPlayNeedsAClip) {
    RecordingParent parent;
    CAnimateCtrl anim;
    ASSERT_TRUE(anim.Create(WS_VISIBLE, Rect(0, 0, 30, 30), &parent, 730));
    // Opening a path that does not exist fails, and with no clip open, Play fails too.
    EXPECT_FALSE(anim.Open("/nonexistent/res/DOWNLOAD.AVI"));
    EXPECT_FALSE(anim.Play(0, 0xFFFF, 0xFFFFFFFF));
    // mkstemp needs a writable, NUL-terminated buffer ending in XXXXXX, so the path is copied out
    // of the std::string before the call.
    std::string pathText = (std::filesystem::temp_directory_path() / "anim-XXXXXX").string();
    std::vector<char> pathBuffer(pathText.begin(), pathText.end());
    pathBuffer.push_back('\0');
    char* path = pathBuffer.data();
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // Only the descriptor is closed. The empty file stays on disk for Open to find.
    close(fd);
    // Turning each '/' into '\\' checks that Open accepts backslash separators. GetOpenFile still
    // reports the path with forward slashes.
    std::string windowsStyle = path;
    for (char& c : windowsStyle)
        if (c == '/')
            c = '\\';
    EXPECT_TRUE(anim.Open(windowsStyle.c_str())); // either separator
    EXPECT_STREQ(anim.GetOpenFile(), path);
    EXPECT_TRUE(anim.Open(path));
    EXPECT_TRUE(anim.Play(0, 0xFFFF, 0xFFFFFFFF));
    EXPECT_TRUE(anim.IsPlaying());
    EXPECT_TRUE(anim.Stop());
    EXPECT_FALSE(anim.IsPlaying());
    anim.Close();
    EXPECT_STREQ(anim.GetOpenFile(), "");
    // The temporary file is deleted once the clip is closed.
    std::remove(path);
}

TEST(Progress, PositionStaysInRangeAndStepWraps) {
    RecordingParent parent;
    CProgressCtrl p;
    ASSERT_TRUE(p.Create(WS_VISIBLE, Rect(0, 0, 100, 10), &parent, 740));
    p.SetRange32(0, 50);
    // A position above the range is clamped to the top, 50.
    p.SetPos(70);
    EXPECT_EQ(p.GetPos(), 50);
    p.SetPos(45);
    p.SetStep(10);
    // 45 + 10 = 55 passes the top of 50, so the position wraps to 55 - 50 = 5.
    p.StepIt();
    EXPECT_EQ(p.GetPos(), 5);
}

TEST(StatusBarCtrl, PartsHoldTheirTexts) {
    RecordingParent parent;
    CStatusBarCtrl bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE, Rect(0, 180, 300, 20), &parent, 8000));
    // Part 0 ends at x = 200. The -1 stretches the last part to the bar's right edge.
    int edges[] = {200, -1};
    ASSERT_TRUE(bar.SetParts(2, edges));
    // The tabs are kept in the part's text exactly as given.
    bar.SetText("Elapsed Time\t\t00:00:01", 0, 0);
    EXPECT_STREQ(bar.GetText(0), "Elapsed Time\t\t00:00:01");
    EXPECT_STREQ(bar.GetText(1), "");
    // Only parts 0 and 1 exist.
    EXPECT_FALSE(bar.SetText("x", 5, 0));
    // With a count of 0 and no array, GetParts only returns the number of parts.
    EXPECT_EQ(bar.GetParts(0, nullptr), 2);
}
