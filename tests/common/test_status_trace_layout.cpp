/*
 * Tests three groups of helpers: status text that is sent to one registered frame window, trace
 * lines that are sent to a trace viewer window found by its class name, and layout functions that
 * move and size child controls. Both senders deliver through WM_COPYDATA, so CopyDataSink stands
 * in for the receiving window and records each message. ClockGuard installs a fixed local time so
 * that the trace timestamps can be predicted. Dialog builds one parent window with known child
 * rectangles, and a second window whose child serves as a reference that lives under another
 * parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ctrl_layout.h"
#include "common/date_and_time.h"
#include "common/status_text.h"
#include "common/trace.h"
#include "platform/controls.h"
#include "platform/wnd.h"

namespace {

// A top-level window that records the WM_COPYDATA messages it receives.
class CopyDataSink : public CWnd {
public:
    // Each entry keeps the sender's dwData, cbData and wParam, and a copy of exactly cbData
    // payload bytes, so no terminator is assumed.
    struct Received {
        ULONG_PTR id;
        DWORD size;
        std::string data;
        WPARAM wParam;
    };

    BOOL CreateTopLevel(LPCTSTR className) {
        return CreateEx(0, className, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COPYDATA) {
            // WM_COPYDATA data is only valid while the message is being handled, so the bytes are
            // copied before returning.
            auto* data = reinterpret_cast<COPYDATASTRUCT*>(lParam);
            received.push_back({data->dwData, data->cbData,
                                std::string(static_cast<const char*>(data->lpData), data->cbData),
                                wParam});
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    std::vector<Received> received;
};

// Fixes the time at hour 9, minute 5, second 7, which the trace prefix renders without padding as
// "9:5:7 ".
void MorningClock(SYSTEMTIME* pTime) {
    *pTime = SYSTEMTIME{2012, 2, 5, 3, 9, 5, 7, 0};
}

// Clears the override on scope exit so that the fixed clock does not carry over into other tests.
struct ClockGuard {
    ClockGuard() { SetLocalTimeSource(MorningClock); }
    ~ClockGuard() { SetLocalTimeSource(nullptr); }
};

// A parent window with children placed in its client area.
struct Dialog {
    // ref and ctrl are children of parent, while foreign belongs to other, which sits elsewhere on
    // screen, so that conversion between parents can be tested.
    Dialog() {
        parent.CreateEx(0, "#32770", "dialog", WS_POPUP | WS_VISIBLE, 100, 200, 400, 300, nullptr,
                        nullptr);
        other.CreateEx(0, "#32770", "other", WS_POPUP | WS_VISIBLE, 500, 50, 200, 200, nullptr,
                       nullptr);
        ref.Create("STATIC", "ref", WS_CHILD | WS_VISIBLE, CRect(10, 20, 110, 40), &parent, 1);
        ctrl.Create("EDIT", "ctrl", WS_CHILD | WS_VISIBLE, CRect(50, 100, 130, 124), &parent, 2);
        foreign.Create("STATIC", "foreign", WS_CHILD | WS_VISIBLE, CRect(5, 7, 65, 27), &other, 3);
    }

    // Converts the screen rectangle into the parent's client coordinates, the same space the
    // layout expectations are written in.
    CRect ClientRect(CWnd& wnd) {
        CRect rect;
        wnd.GetWindowRect(&rect);
        wnd.GetParent()->ScreenToClient(&rect);
        return rect;
    }

    CWnd parent, other, ref, ctrl, foreign;
};

} // namespace

TEST(StatusText, SendsToTheRegisteredFrameOnly) {
    CopyDataSink frame;
    ASSERT_TRUE(frame.CreateTopLevel("FrameClass"));

    // With no target registered, sending must drop the text and must not fail.
    SetStatusTextTarget(nullptr);
    SendStatusText(WM_COPYDATA, "before the frame exists");
    EXPECT_TRUE(frame.received.empty());

    SetStatusTextTarget(frame.m_hWnd);
    EXPECT_EQ(frame.m_hWnd, GetStatusTextTarget());
    SendStatusText(WM_COPYDATA, "Reading settings...");
    SendStatusText(WM_COPYDATA, "");
    ASSERT_EQ(2u, frame.received.size());
    EXPECT_EQ(0u, frame.received[0].id);
    // 19 is the length of "Reading settings...", so the terminator is not sent, and an empty text
    // gives a size of 0.
    EXPECT_EQ(19u, frame.received[0].size);
    EXPECT_EQ("Reading settings...", frame.received[0].data);
    EXPECT_EQ(0u, frame.received[0].wParam);
    EXPECT_EQ(0u, frame.received[1].size);

    // A frame destroyed without clearing its registration receives nothing and nothing fails.
    frame.DestroyWindow();
    SendStatusText(WM_COPYDATA, "after close");
    EXPECT_EQ(2u, frame.received.size());
    // Clears the registration so that later tests start without a target.
    SetStatusTextTarget(nullptr);
}

TEST(Trace, NoViewerReturnsZero) {
    // Returns 0 when no viewer window exists, and 1 when a viewer exists and the line was sent.
    EXPECT_EQ(0, TracePrintf("no viewer"));
}

TEST(Trace, DeliversTimeAndTextToEitherViewerClass) {
    ClockGuard clock;
    for (const char* className : {"MfxTraceWindow", "TraceWin TRACE Window"}) {
        CopyDataSink viewer;
        ASSERT_TRUE(viewer.CreateTopLevel(className));
        EXPECT_EQ(1, TracePrintf("plain text"));
        // %5.2f pads 2.5 to " 2.50", which gives the double blank after -3, and %% gives a single
        // percent sign.
        EXPECT_EQ(1, TracePrintf("%s=%d %5.2f %c %%", "value", -3, 2.5, 'x'));
        ASSERT_EQ(2u, viewer.received.size()) << className;
        EXPECT_EQ(0x6E697774u, viewer.received[0].id);
        EXPECT_EQ("9:5:7 plain text", viewer.received[0].data);
        // cbData equals the text length, so no terminator is sent.
        EXPECT_EQ(viewer.received[0].data.size(), viewer.received[0].size);
        EXPECT_EQ("9:5:7 value=-3  2.50 x %", viewer.received[1].data);
        viewer.DestroyWindow();
    }
}

TEST(Trace, NewerViewerClassIsPreferred) {
    ClockGuard clock;
    CopyDataSink older, newer;
    ASSERT_TRUE(older.CreateTopLevel("MfxTraceWindow"));
    ASSERT_TRUE(newer.CreateTopLevel("TraceWin TRACE Window"));
    // Only the newer class receives the line, even though both viewers exist.
    TracePrintf("%s", CString("from a CString"));
    EXPECT_TRUE(older.received.empty());
    ASSERT_EQ(1u, newer.received.size());
    EXPECT_EQ("9:5:7 from a CString", newer.received[0].data);
}

TEST(Trace, LineLimitsAndLeadingLineFeeds) {
    SYSTEMTIME time{2012, 2, 5, 3, 23, 59, 0, 0};
    // Leading line feeds are moved in front of the timestamp, and seconds of 0 print as "0".
    EXPECT_STREQ("\n\n23:59:0 text", BuildTraceLine(time, "\n\ntext"));
    EXPECT_STREQ("23:59:0 ", BuildTraceLine(time, ""));
    CString text(std::string(700, 'y'));
    // The 700-character text is cut to 500 characters after the 8-character prefix "23:59:0 ".
    EXPECT_EQ(8 + 500, BuildTraceLine(time, text).GetLength());

    ClockGuard clock;
    CopyDataSink viewer;
    ASSERT_TRUE(viewer.CreateTopLevel("MfxTraceWindow"));
    TracePrintf("%s", std::string(2000, 'z').c_str());
    ASSERT_EQ(1u, viewer.received.size());
    // The same 500-character limit applies through TracePrintf: the 6-character prefix "9:5:7 "
    // plus 500 characters, even from 2000 characters of input.
    EXPECT_EQ(6u + 500u, viewer.received[0].data.size());
}

TEST(CtrlLayout, MovesInParentClientCoordinates) {
    Dialog d;
    // Each move returns the old coordinate minus the new one: ctrl's top goes from 100 to ref's
    // top 20, giving 80, and the height of 24 is kept.
    EXPECT_EQ(100 - 20, AlignCtrlTop(&d.ref, &d.ctrl));
    EXPECT_EQ(CRect(50, 20, 130, 44), d.ClientRect(d.ctrl));

    EXPECT_EQ(50 - 10, AlignCtrlLeft(&d.ref, &d.ctrl));
    EXPECT_EQ(CRect(10, 20, 90, 44), d.ClientRect(d.ctrl));

    // Below ref means ref's bottom 40 plus the gap of 8, giving 48, so the result is 20 - 48 =
    // -28.
    EXPECT_EQ(20 - (40 + 8), PlaceCtrlBelow(&d.ref, &d.ctrl, 8));
    EXPECT_EQ(CRect(10, 48, 90, 72), d.ClientRect(d.ctrl));

    EXPECT_EQ(5, MoveCtrlUp(&d.ctrl, 5));
    // A negative amount moves the control down, and the result is that amount as given.
    EXPECT_EQ(-3, MoveCtrlUp(&d.ctrl, -3));
    EXPECT_EQ(CRect(10, 46, 90, 70), d.ClientRect(d.ctrl));
    EXPECT_EQ(4, MoveCtrlLeft(&d.ctrl, 4));
    EXPECT_EQ(CRect(6, 46, 86, 70), d.ClientRect(d.ctrl));

    EXPECT_EQ(46 - 60, SetCtrlTop(60, &d.ctrl));
    EXPECT_EQ(6 - 30, SetCtrlLeft(30, &d.ctrl));
    // Only the second rectangle argument is used as the top; in the call on the next line only the
    // first is used as the left.
    EXPECT_EQ(60 - 70, SetCtrlTopFromRect(0, 70, 0, 0, &d.ctrl));
    EXPECT_EQ(30 - 40, SetCtrlLeftFromRect(40, 0, 0, 0, &d.ctrl));
    EXPECT_EQ(CRect(40, 70, 120, 94), d.ClientRect(d.ctrl));
}

TEST(CtrlLayout, ReferenceOfAnotherParentIsConverted) {
    Dialog d;
    // foreign's bottom in screen coordinates is other's client origin + 27; ctrl's parent sees it
    // relative to its own client origin.
    CRect foreignScreen;
    d.foreign.GetWindowRect(&foreignScreen);
    CRect parentClient(0, 0, 0, 0);
    d.parent.ClientToScreen(&parentClient);
    PlaceCtrlBelow(&d.foreign, &d.ctrl, 8);
    EXPECT_EQ(foreignScreen.bottom - parentClient.top + 8, d.ClientRect(d.ctrl).top);

    CRect ctrlScreen;
    d.ctrl.GetWindowRect(&ctrlScreen);
    // In screen space the gap to foreign is exactly the requested 8.
    EXPECT_EQ(foreignScreen.bottom + 8, ctrlScreen.top);
}

TEST(CtrlLayout, SizesAndOffsets) {
    Dialog d;
    // The top and left stay fixed; the height and width change at the bottom and right edges.
    GrowCtrlHeight(&d.ctrl, 6);
    EXPECT_EQ(CRect(50, 100, 130, 130), d.ClientRect(d.ctrl));
    SetCtrlHeight(&d.ctrl, 10);
    EXPECT_EQ(CRect(50, 100, 130, 110), d.ClientRect(d.ctrl));
    GrowCtrlWidth(&d.ctrl, -30);
    EXPECT_EQ(CRect(50, 100, 100, 110), d.ClientRect(d.ctrl));
    // Takes ref's width of 100 and keeps ctrl's left edge, so the right edge becomes 150.
    MatchCtrlWidth(&d.ref, &d.ctrl);
    EXPECT_EQ(CRect(50, 100, 150, 110), d.ClientRect(d.ctrl));

    // TRUE measures from ref's top (100 - 20 = 80), and FALSE measures from ref's bottom (100 - 40
    // = 60).
    EXPECT_EQ(100 - 20, GetCtrlVertOffset(&d.ref, &d.ctrl, TRUE));
    EXPECT_EQ(100 - 40, GetCtrlVertOffset(&d.ref, &d.ctrl, FALSE));
    EXPECT_EQ(0, GetCtrlVertOffset(&d.ref, &d.ref, TRUE));
}

TEST(CtrlLayout, PlacesAgainstAReferenceByMode) {
    // ref is (10, 20)-(110, 40); ctrl is 80 x 24.
    struct Case {
        bool vertical;
        int distance;
        BOOL absolute;
        int mode;
        CRect expected;
    };
    // In mode -1 the control goes past ref by its own size plus the distance, in mode 1 it goes
    // before ref, in mode 0 it aligns with ref, and "absolute" uses the distance as the coordinate
    // itself. The cross axis always takes ref's edge. Mode 2 for vertical placement and mode -2
    // for horizontal placement leave the control where it was.
    const Case cases[] = {
        {true, 5, FALSE, -1, CRect(10, 20 + 24 + 5, 90, 73)},
        {true, 5, TRUE, -1, CRect(10, 5, 90, 29)},
        {true, 5, FALSE, 1, CRect(10, 20 - 5 - 24, 90, 15)},
        {true, 7, TRUE, 1, CRect(10, 7, 90, 31)},
        {true, 5, FALSE, 0, CRect(10, 20, 90, 44)},
        {true, 5, FALSE, 2, CRect(50, 100, 130, 124)},
        {false, 5, FALSE, -1, CRect(10 + 80 + 5, 20, 175, 44)},
        {false, 5, TRUE, -1, CRect(5, 20, 85, 44)},
        {false, 5, FALSE, 1, CRect(10 - 5 - 80, 20, 5, 44)},
        {false, 5, FALSE, 0, CRect(10, 20, 90, 44)},
        {false, 5, FALSE, -2, CRect(50, 100, 130, 124)},
    };
    for (const Case& c : cases) {
        // A fresh Dialog for each case keeps one case's move from feeding into the next.
        Dialog d;
        if (c.vertical)
            PlaceCtrlVertically(&d.parent, &d.ctrl, &d.ref, c.distance, c.absolute, c.mode);
        else
            PlaceCtrlHorizontally(&d.parent, &d.ctrl, &d.ref, c.distance, c.absolute, c.mode);
        EXPECT_EQ(c.expected, d.ClientRect(d.ctrl))
            << (c.vertical ? "vertical" : "horizontal") << " mode " << c.mode << " distance "
            << c.distance << (c.absolute ? " absolute" : "");
    }
}

TEST(CtrlLayout, AClosedComboShowsOnlyItsSelectionField) {
    Dialog d;
    CComboBox dropped, shallow;
    ASSERT_TRUE(
        dropped.Create(CBS_DROPDOWNLIST | WS_VISIBLE, CRect(10, 50, 100, 210), &d.parent, 4));
    ASSERT_TRUE(
        shallow.Create(CBS_DROPDOWNLIST | WS_VISIBLE, CRect(10, 50, 100, 60), &d.parent, 5));
    // The combo is 160 tall with its list, but only the selection field, its item height plus 6,
    // is counted.
    EXPECT_EQ(dropped.GetItemHeight(-1) + 6, GetShownCtrlHeight(&dropped));
    // A combo created only 10 tall reports those 10, and a plain edit control reports its full
    // height of 24.
    EXPECT_EQ(10, GetShownCtrlHeight(&shallow));
    EXPECT_EQ(24, GetShownCtrlHeight(&d.ctrl));
    EXPECT_EQ(0, GetShownCtrlHeight(nullptr));
}
