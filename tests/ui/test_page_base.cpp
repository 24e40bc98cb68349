// The scrolling page base, the caption strip and the wait dialog.
#include <gtest/gtest.h>

#include "platform/msg_loop.h"
#include "platform/test_driver.h"
#include "ui/caption_label.h"
#include "ui/scroll_dlg.h"
#include "ui/wait_dlg.h"
#include "ui_test_env.h"

namespace {

// Ids under which SetUpTestSuite registers the two templates below; each must match the number on
// its template's DIALOG line, or Create finds no template.
constexpr UINT kFrameTemplate = 9101;
constexpr UINT kPageTemplate = 9102;

// Puts a child page with one static control (id 200) at its top left inside a 600 by 600 popup
// frame. Each test then sizes the page to 300 by 400 pixels, and every expected scroll number
// below derives from that 400-pixel height.
class ScrollTest : public ::testing::Test {
protected:
    // Runs once for the suite, so both templates exist before any SetUp creates a window from
    // them.
    static void SetUpTestSuite() {
        uitest::RegisterTemplate(R"(DIALOG 9101 0,0,600,600
STYLE WS_POPUP|WS_VISIBLE
CAPTION "Frame"
)");
        uitest::RegisterTemplate(R"(DIALOG 9102 0,0,100,100
STYLE DS_CONTROL|WS_CHILD|WS_VISIBLE
CONTROL 200 STATIC "top" 0,0,40,8
)");
    }
    void SetUp() override {
        m_frame = std::make_unique<uitest::HostDialog>(kFrameTemplate);
        // ASSERT stops SetUp here, so the style change and move never run on a page that has no
        // window.
        ASSERT_TRUE(m_page.Create(kPageTemplate, m_frame.get()));
        // No borders: the page's client area is its window rectangle less the bars shown.
        m_page.ModifyStyle(WS_BORDER | WS_CAPTION | WS_THICKFRAME | WS_DLGFRAME, 0);
        // With the borders gone, a 300 by 400 window gives a 300 by 400 client area as long as no
        // bar shows.
        m_page.MoveWindow(0, 0, 300, 400);
    }
    void TearDown() override {
        // A test may already have destroyed the page, as the wheel test does, so the page is only
        // destroyed while it still has a window.
        if (m_page.GetSafeHwnd())
            m_page.DestroyWindow();
        // The page goes first, while the frame it was created under still exists.
        m_frame.reset();
    }
    // SIF_ALL fetches range, page, position and track position together, and cbSize must be filled
    // before GetScrollInfo accepts the structure.
    SCROLLINFO Info(int bar) {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_ALL;
        m_page.GetScrollInfo(bar, &si);
        return si;
    }
    // Scrolling moves the page's children rather than the page, so this top edge in client
    // coordinates equals minus the scroll position.
    int ChildTop() {
        CRect rc;
        m_page.GetDlgItem(200)->GetWindowRect(&rc);
        m_page.ScreenToClient(&rc);
        return rc.top;
    }

    // Its simulated clock and message pump are what CaptionTest's timer check advances.
    platform::TestDriver m_driver;
    std::unique_ptr<uitest::HostDialog> m_frame;
    CScrollDlg m_page;
};

// Content of 200 by 300 fits inside 300 by 400, so both page sizes stay 0, the position stays 0
// and neither bar is shown.
TEST_F(ScrollTest, SmallContentShowsNoBars) {
    m_page.SetScrollSize(200, 300);
    CPageScroller* s = m_page.GetScroller();
    EXPECT_EQ(s->m_nPageWidth, 0);
    EXPECT_EQ(s->m_nPageHeight, 0);
    EXPECT_EQ(s->m_nScrollY, 0);
    EXPECT_FALSE(platform::IsScrollBarShown(m_page.m_hWnd, SB_VERT));
    EXPECT_FALSE(platform::IsScrollBarShown(m_page.m_hWnd, SB_HORZ));
}

// The range is 0 to 999 with a page of 400, so the farthest position is 1000 - 400 = 600.
TEST_F(ScrollTest, TallContentScrollsByLinesAndPagesUpToItsEnd) {
    m_page.SetScrollSize(200, 1000);
    CPageScroller* s = m_page.GetScroller();
    const SCROLLINFO si = Info(SB_VERT);
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, 999);
    EXPECT_EQ(si.nPage, 400u);
    EXPECT_EQ(s->m_nPageHeight, 400);

    struct Step {
        UINT code;
        int pos;
    };
    // Traced: a line is 60, so 0 + 60 = 60; a page adds 400, giving 460; 860 is clamped to 600; a
    // line down at 600 stays; 600 - 60 = 540; 540 - 400 = 140; 140 - 400 is clamped to 0;
    // SB_ENDSCROLL leaves the position alone.
    const Step steps[] = {{SB_LINEDOWN, 60},  {SB_PAGEDOWN, 460}, {SB_PAGEDOWN, 600},
                          {SB_LINEDOWN, 600}, {SB_LINEUP, 540},   {SB_PAGEUP, 140},
                          {SB_PAGEUP, 0},     {SB_ENDSCROLL, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.pos);
        m_page.SendMessage(WM_VSCROLL, MAKEWPARAM(step.code, 0), 0);
        EXPECT_EQ(s->m_nScrollY, step.pos);
        EXPECT_EQ(m_page.GetScrollPos(SB_VERT), step.pos);
        EXPECT_EQ(ChildTop(), -step.pos);
    }
    // SB_THUMBTRACK is answered from the bar's track position, so that position is set on the bar
    // before the message is sent.
    platform::SetScrollTrackPos(m_page.m_hWnd, SB_VERT, 250);
    m_page.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 250), 0);
    EXPECT_EQ(s->m_nScrollY, 250);
    EXPECT_EQ(ChildTop(), -250);
}

TEST_F(ScrollTest, GrowingAfterScrollingToTheEndRescalesThePosition) {
    m_page.SetScrollSize(200, 1000);
    CPageScroller* s = m_page.GetScroller();
    m_page.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    m_page.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    ASSERT_EQ(s->m_nScrollY, 600);
    // A taller window makes the page 500 and rescales the 600 reached at the old height.
    m_page.MoveWindow(0, 0, 300, 500);
    // 600 * 500 / 400 = 750, then at most 1000 - 500 - 1.
    EXPECT_EQ(s->m_nPageHeight, 500);
    EXPECT_EQ(s->m_nScrollY, 499);
    EXPECT_EQ(ChildTop(), -499);
    // At 1200 the whole 1000 of content fits, so the position returns to 0 and the vertical bar
    // goes away.
    m_page.MoveWindow(0, 0, 300, 1200);
    EXPECT_EQ(s->m_nScrollY, 0);
    EXPECT_EQ(ChildTop(), 0);
    EXPECT_FALSE(platform::IsScrollBarShown(m_page.m_hWnd, SB_VERT));
}

TEST_F(ScrollTest, WheelNeverScrollsAndADestroyedPageDetaches) {
    m_page.SetScrollSize(200, 1000);
    // -120 in the high word is one notch toward the user; the page reports it handled (1) yet its
    // position stays 0.
    EXPECT_EQ(m_page.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0), 1);
    EXPECT_EQ(m_page.GetScroller()->m_nScrollY, 0);
    m_page.DestroyWindow();
    // Destroying the window leaves the scroller without a window pointer.
    EXPECT_EQ(m_page.GetScroller()->m_pWnd, nullptr);
}

// ---- caption strip -----------------------------------------------------------------------

class CaptionTest : public ScrollTest {};

TEST_F(CaptionTest, TextAreaAndTriangleFollowTheCaption) {
    CCaptionLabel label;
    // 203 pixels wide: a caption of 30 characters (6 pixels each, plus 23) ends exactly at the
    // right edge.
    ASSERT_TRUE(label.Create("my", WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(0, 0, 203, 20),
                             m_frame.get(), 0xFFFF));
    struct Case {
        const char* text;
        int textRight;    // the text rectangle's right edge as painted
        int areaRight;    // right edge of the text area
        int triangleLeft; // first point of the triangle
    };
    const Case cases[] = {
        {"", 23, 6, 10}, // empty: band and triangle at the left
        {"Information", 66 + 23, 66 + 6, 66 + 10},
        {"twenty-nine characters long..", 197, 197 - 17, 197 - 17 + 4},
        // Reaching the edge counts as passing it: pulled in by one pixel.
        {"exactly thirty characters long", 202, 202 - 17, 202 - 17 + 4},
        {"A very long caption that does not fit at all", 202, 202 - 17, 202 - 17 + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        label.SetCaption(c.text);
        EXPECT_EQ(label.GetCaption(), c.text);
        // m_rcText keeps the unclamped width, len * 6 + 23: 287 for the 44-character caption, far
        // past the 203-pixel label. Only the painted layout is pulled in to 202.
        EXPECT_EQ(label.m_rcText, CRect(1, 1, std::string(c.text).size() * 6 + 23, 19));
        const CCaptionLabel::Layout layout = label.PaintLayout();
        EXPECT_EQ(layout.rcText.right, c.textRight);
        EXPECT_EQ(layout.rcTextArea.right, c.areaRight);
        EXPECT_EQ(layout.triangle[0].x, c.triangleLeft);
        // Whatever the caption, the triangle's second point never passes the label's right edge,
        // and its third point lies 4 pixels below its first.
        EXPECT_LE(layout.triangle[1].x, 203);
        EXPECT_EQ(layout.triangle[2].y, layout.triangle[0].y + 4);
        CString shown;
        label.GetWindowText(shown);
        EXPECT_EQ(shown, c.text);
    }
    // The caption font is bold Arial whatever the text.
    EXPECT_STREQ(label.m_font.m_logFont.lfFaceName, "Arial");
    EXPECT_EQ(label.m_font.m_logFont.lfWeight, FW_BOLD);
}

// "LAN" ends at 3 * 6 + 23 = 41, so x = 10 lies on the text and x = 100 lies off it.
TEST_F(CaptionTest, HoverAndPressStateFollowThePointerOverTheText) {
    CCaptionLabel label;
    ASSERT_TRUE(label.Create("my", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 0, 200, 20),
                             m_frame.get(), 0xFFFF));
    label.SetCaption("LAN"); // text rectangle 1..41
    label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(label.m_bHover, 1);
    label.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_EQ(label.m_bPressed, 1);
    label.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    // Releasing the button clears only the pressed state; the pointer is still over the text, so
    // hover stays set.
    EXPECT_EQ(label.m_bPressed, 0);
    EXPECT_EQ(label.m_bHover, 1);
    label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(100, 10));
    EXPECT_EQ(label.m_bHover, 0);
    // Once the pointer has gone the hover timer clears both states and stops itself.
    label.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 5));
    // A move with MK_LBUTTON held sets the pressed state with no button-down message.
    EXPECT_EQ(label.m_bPressed, 1);
    // Ten milliseconds of simulated time, then a pump, are enough for the hover timer to have run.
    m_driver.AdvanceClock(10);
    m_driver.Pump();
    EXPECT_EQ(label.m_bHover, 0);
    EXPECT_EQ(label.m_bPressed, 0);
    EXPECT_FALSE(platform::HasTimer(label.m_hWnd, 1));
}

// ---- wait dialog -------------------------------------------------------------------------

TEST(WaitDialog, ClockCountsSecondsFromCreation) {
    // The driver is created before any window, so the wait dialog's clock runs on its simulated
    // time.
    platform::TestDriver driver;
    uitest::HostDialog frame(kFrameTemplate);
    CWaitDlg wait(&frame);
    ASSERT_TRUE(wait.Create(CWaitDlg::kTemplateId, &frame));
    ASSERT_NE(wait.m_wndStatus.GetSafeHwnd(), nullptr);
    // The status line is the child with id 8000, and it starts empty rather than at zero.
    EXPECT_EQ(wait.m_wndStatus.GetDlgCtrlID(), 8000);
    EXPECT_EQ(wait.m_wndStatus.GetText(0), "");
    // At 999 ms no whole second has passed, so the text stays empty; one more millisecond shows
    // the first second.
    driver.AdvanceClock(999);
    driver.Pump();
    EXPECT_EQ(wait.m_wndStatus.GetText(0), "");
    driver.AdvanceClock(1);
    driver.Pump();
    EXPECT_EQ(wait.m_wndStatus.GetText(0), "Elapsed Time\t\t00:00:01");
    // Adds 3660 s to the second already shown, making 3661 s = 1 h 1 min 1 s.
    driver.AdvanceClock(3661 * 1000 - 1000);
    driver.Pump();
    EXPECT_EQ(wait.m_wndStatus.GetText(0), "Elapsed Time\t\t01:01:01");
    wait.DestroyWindow();
    EXPECT_EQ(wait.GetSafeHwnd(), nullptr);
}

// FormatElapsed counts modulo a day: 86400 s shows as 00:00:00, and 3600 * 25 + 61 = 90061 less
// 86400 leaves 3661, shown as 01:01:01.
TEST(WaitDialog, ElapsedTextWrapsAfterADay) {
    struct Case {
        long long seconds;
        const char* text;
    };
    const Case cases[] = {{0, "Elapsed Time\t\t00:00:00"},
                          {59, "Elapsed Time\t\t00:00:59"},
                          {3600 * 23 + 60 * 59 + 59, "Elapsed Time\t\t23:59:59"},
                          {3600 * 24, "Elapsed Time\t\t00:00:00"},
                          {3600 * 25 + 61, "Elapsed Time\t\t01:01:01"}};
    for (const Case& c : cases)
        EXPECT_EQ(CWaitDlg::FormatElapsed(c.seconds), c.text);
}

} // namespace
