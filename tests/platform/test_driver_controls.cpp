// The test driver on the controls pages use beyond buttons and combo boxes: list boxes, spin
// controls, date and time pickers, scroll bars, blank parts of lists, typing over a field; and
// what the text dump shows of them and of the pop-ups a window owns.
#include "platform/datetime.h"
#include "platform/dialog.h"
#include "platform/text_dump.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

namespace {

// A top-level window that records vertical and horizontal scroll messages in one list. The
// position is read as a signed short. It refuses a spin step, by answering UDN_DELTAPOS with 1,
// when the step's delta equals refuseDelta.
class ScrollRecorder : public CWnd {
public:
    std::vector<std::pair<UINT, int>> vscrolls; // (code, position)
    int refuseDelta = 0;                        // UDN_DELTAPOS answers nonzero for this delta

    ScrollRecorder() {
        CreateEx(0, "ScrollParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                 nullptr);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_VSCROLL || message == WM_HSCROLL)
            vscrolls.emplace_back(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        if (message == WM_NOTIFY) {
            auto* hdr = reinterpret_cast<NMHDR*>(lParam);
            if (hdr->code == UDN_DELTAPOS)
                return reinterpret_cast<NMUPDOWN*>(lParam)->iDelta == refuseDelta ? 1 : 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(DriverControls, ListBoxPickSelectsAndNotifiesOnlyAChange) {
    RecordingParent parent;
    CListBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, Rect(10, 10, 100, 80), &parent, 41));
    for (const char* text : {"Monday", "Tuesday", "Wednesday"})
        box.AddString(text);
    platform::TestDriver driver;
    ASSERT_TRUE(driver.PickList(&box, "Wednesday"));
    EXPECT_EQ(box.GetCurSel(), 2);
    EXPECT_EQ(parent.Count(41, LBN_SELCHANGE), 1);
    ASSERT_TRUE(driver.PickList(&box, 2));
    // Picking the entry that is already selected sends no LBN_SELCHANGE.
    EXPECT_EQ(parent.Count(41, LBN_SELCHANGE), 1) << "the same entry again changes nothing";
    EXPECT_FALSE(driver.PickList(&box, "Sunday"));
    // An unknown text or index 3 (past the last entry) is refused, and the selection stays as it
    // was.
    EXPECT_FALSE(driver.PickList(&box, 3));
    EXPECT_EQ(box.GetCurSel(), 2);
    // The dump marks the selected entry with an asterisk.
    EXPECT_EQ(platform::DumpWindow(&box),
              "ListBox #41 [focused] items=[\"Monday\", \"Tuesday\", *\"Wednesday\"]\n");
}

TEST(DriverControls, SpinStepsWithinItsRangeTellsTheParentAndItsBuddy) {
    ScrollRecorder parent;
    CEdit buddy;
    ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE, Rect(10, 10, 40, 14), &parent, 50));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(
        spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT, Rect(50, 10, 12, 14), &parent, 51));
    spin.SetBuddy(&buddy);
    spin.SetRange32(1, 3);
    spin.SetPos(2);
    platform::TestDriver driver;
    // From 2 in the range 1..3, only one of the three steps up fits. The parent sees that step as
    // SB_THUMBPOSITION 3, then SB_ENDSCROLL. UDS_SETBUDDYINT writes the new position into the
    // buddy's text.
    ASSERT_TRUE(driver.Spin(&spin, 3));
    EXPECT_EQ(spin.GetPos(), 3) << "stops at the upper bound";
    CString text;
    buddy.GetWindowText(text);
    EXPECT_EQ(text, "3");
    ASSERT_EQ(parent.vscrolls.size(), 2u) << "one step taken, then no more";
    EXPECT_EQ(parent.vscrolls[0], std::make_pair(static_cast<UINT>(SB_THUMBPOSITION), 3));
    EXPECT_EQ(parent.vscrolls[1].first, static_cast<UINT>(SB_ENDSCROLL));
    parent.refuseDelta = -1;
    // The parent refuses this delta, so the driver reports success but the position stays at 3.
    ASSERT_TRUE(driver.Spin(&spin, -1));
    EXPECT_EQ(spin.GetPos(), 3) << "the parent refused the step";
    parent.refuseDelta = 0;
    // Two steps down go from 3 to 1, the lower bound.
    ASSERT_TRUE(driver.Spin(&spin, -2));
    EXPECT_EQ(spin.GetPos(), 1);
    EXPECT_EQ(platform::DumpWindow(&spin), "Spin #51 pos=1 range=1..3\n");
}

TEST(DriverControls, PickedDateReachesTheParentAndMustBeInRange) {
    RecordingParent parent;
    CDateTimeCtrl picker;
    ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE, Rect(10, 10, 120, 14), &parent, 60));
    const COleDateTime low(2020, 1, 1, 0, 0, 0);
    const COleDateTime high(2037, 12, 31, 23, 59, 59);
    ASSERT_TRUE(picker.SetRange(&low, &high));
    platform::TestDriver driver;
    // A date inside the range sends one DTN_DATETIMECHANGE to the parent.
    ASSERT_TRUE(driver.SetDateTime(&picker, COleDateTime(2026, 3, 4, 5, 6, 7)));
    EXPECT_EQ(parent.Count(60, DTN_DATETIMECHANGE), 1);
    COleDateTime value;
    picker.GetTime(value);
    EXPECT_EQ(value, COleDateTime(2026, 3, 4, 5, 6, 7));
    // 2040 is past the upper bound, so it is refused with no notice, and the count stays at 1.
    EXPECT_FALSE(driver.SetDateTime(&picker, COleDateTime(2040, 1, 1, 0, 0, 0)));
    EXPECT_EQ(parent.Count(60, DTN_DATETIMECHANGE), 1);
    const std::string dump = platform::DumpWindow(&picker);
    EXPECT_NE(dump.find(" range=2020-01-01 00:00:00..2037-12-31 23:59:59"), std::string::npos)
        << dump;
}

TEST(DriverControls, ScrollSendsTheCodesOfTheBarPart) {
    ScrollRecorder window;
    platform::TestDriver driver;
    // A line step sends its code and then SB_ENDSCROLL, both with position 0. A thumb move sends
    // SB_THUMBTRACK and SB_THUMBPOSITION at the target, then SB_ENDSCROLL.
    ASSERT_TRUE(driver.Scroll(&window, SB_VERT, SB_LINEDOWN));
    ASSERT_TRUE(driver.Scroll(&window, SB_VERT, SB_THUMBPOSITION, 120));
    const std::vector<std::pair<UINT, int>> expected = {{SB_LINEDOWN, 0},
                                                        {SB_ENDSCROLL, 0},
                                                        {SB_THUMBTRACK, 120},
                                                        {SB_THUMBPOSITION, 120},
                                                        {SB_ENDSCROLL, 0}};
    EXPECT_EQ(window.vscrolls, expected);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    // The thumb move also leaves 120 as the bar's track position.
    window.GetScrollInfo(SB_VERT, &info, SIF_TRACKPOS);
    EXPECT_EQ(info.nTrackPos, 120);
    // 7 is not a bar the driver accepts, so the scroll is refused.
    EXPECT_FALSE(driver.Scroll(&window, 7, SB_LINEDOWN));
}

TEST(DriverControls, AClickBelowTheRowsOfAListPicksNoRow) {
    RecordingParent parent;
    CListCtrl list;
    ASSERT_TRUE(
        list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, Rect(10, 10, 200, 150), &parent, 70));
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    list.InsertItem(0, "first");
    platform::TestDriver driver;
    ASSERT_TRUE(driver.ClickListRow(&list, 0));
    // A click below the last row reaches the parent with iItem -1, and the earlier selection is
    // cleared.
    ASSERT_TRUE(driver.ClickListBlank(&list));
    ASSERT_EQ(parent.clicks.size(), 2u);
    EXPECT_EQ(parent.clicks[0].iItem, 0);
    EXPECT_EQ(parent.clicks[1].iItem, -1);
    EXPECT_EQ(list.GetSelectedCount(), 0u);
}

TEST(DriverControls, ReplaceTextTypesOverEditsAndAddressFields) {
    RecordingParent parent;
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, Rect(10, 10, 100, 14), &parent, 80));
    edit.SetWindowText("old name");
    CIPAddressCtrl address;
    ASSERT_TRUE(address.Create(WS_CHILD | WS_VISIBLE, Rect(10, 30, 100, 14), &parent, 81));
    address.SetAddress(192, 168, 100, 254);
    platform::TestDriver driver;
    // ReplaceText replaces the whole text, and an empty string clears it.
    ASSERT_TRUE(driver.ReplaceText(&edit, "new"));
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "new");
    ASSERT_TRUE(driver.ReplaceText(&edit, ""));
    edit.GetWindowText(text);
    EXPECT_EQ(text, "");
    ASSERT_TRUE(driver.ReplaceText(&address, "10.1.2.3"));
    address.GetWindowText(text);
    EXPECT_EQ(text, "10.1.2.3");
    // Clearing an address field leaves it blank rather than holding a zero address, and the dump
    // shows an empty text.
    ASSERT_TRUE(driver.ReplaceText(&address, ""));
    EXPECT_TRUE(address.IsBlank());
    EXPECT_EQ(platform::DumpWindow(&address), "IPAddress #81 \"\" [focused]\n");
    address.EnableWindow(FALSE);
    // A disabled field refuses the replacement.
    EXPECT_FALSE(driver.ReplaceText(&address, "10.1.2.4"));
}

TEST(DriverControls, ATopLevelDumpShowsThePopupsItOwns) {
    RecordingParent frame;
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, frame.m_hWnd,
                               nullptr));
    CWnd popup;
    // The popup's owner is the frame's child, yet the frame's dump still lists the popup under
    // "Popup:".
    ASSERT_TRUE(popup.CreateEx(0, "#32770", "Please wait...", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                               child.m_hWnd, nullptr));
    const std::string dump = platform::DumpWindow(&frame);
    EXPECT_NE(dump.find("Popup:\n  Dialog \"Please wait...\""), std::string::npos) << dump;
    popup.ShowWindow(SW_HIDE);
    // A hidden popup is left out of the dump.
    EXPECT_EQ(platform::DumpWindow(&frame).find("Popup:"), std::string::npos);
    popup.DestroyWindow();
}

} // namespace
