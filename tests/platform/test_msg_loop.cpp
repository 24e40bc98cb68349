#include "platform/msg_loop.h"

#include "platform/cobject.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr UINT WM_TEST_POST = WM_USER + 1;
constexpr UINT WM_TEST_SEND = WM_USER + 2;
constexpr UINT WM_TEST_NEST = WM_USER + 3;
constexpr UINT WM_TEST_THROW_STD = WM_USER + 4;
constexpr UINT WM_TEST_THROW_FRAMEWORK = WM_USER + 5;
constexpr UINT WM_TEST_THROW_USER = WM_USER + 6;

// A window that logs what reaches it.
class CLogWnd : public CWnd {
public:
    std::vector<std::string> log;
    std::vector<UINT_PTR> ticks;
    // Depth of nested loops run by OnNest, shared by every window.
    static int s_nestDepth;
    std::vector<int> tickDepths;
    platform::ManualClock* clockForNesting = nullptr;

    BOOL CreateTop(LPCTSTR title = "log") {
        return CreateEx(0, "LogWnd", title, WS_POPUP, 0, 0, 100, 100, nullptr, nullptr);
    }

protected:
    afx_msg void OnTimer(UINT_PTR id) {
        ticks.push_back(id);
        tickDepths.push_back(s_nestDepth);
    }
    afx_msg LRESULT OnPost(WPARAM w, LPARAM) {
        log.push_back("post " + std::to_string(w));
        return 0;
    }
    afx_msg LRESULT OnSend(WPARAM w, LPARAM) {
        log.push_back("send " + std::to_string(w) + " begin");
        // A post made inside a handler runs after it; a send runs within it.
        PostMessage(WM_TEST_POST, w * 10);
        SendMessage(WM_TEST_POST, w * 100);
        log.push_back("send " + std::to_string(w) + " end");
        return 7;
    }
    afx_msg LRESULT OnNest(WPARAM w, LPARAM) {
        ++s_nestDepth;
        clockForNesting->Advance(w);
        --s_nestDepth;
        return 0;
    }
    afx_msg LRESULT OnThrowStd(WPARAM, LPARAM) { throw std::runtime_error("handler broke"); }
    afx_msg LRESULT OnThrowFramework(WPARAM, LPARAM) { throw new CNotSupportedException; }
    afx_msg LRESULT OnThrowUser(WPARAM, LPARAM) { throw new CUserException; }

    DECLARE_MESSAGE_MAP()
};

int CLogWnd::s_nestDepth = 0;

BEGIN_MESSAGE_MAP(CLogWnd, CWnd)
ON_WM_TIMER()
ON_MESSAGE(WM_TEST_POST, OnPost)
ON_MESSAGE(WM_TEST_SEND, OnSend)
ON_MESSAGE(WM_TEST_NEST, OnNest)
ON_MESSAGE(WM_TEST_THROW_STD, OnThrowStd)
ON_MESSAGE(WM_TEST_THROW_FRAMEWORK, OnThrowFramework)
ON_MESSAGE(WM_TEST_THROW_USER, OnThrowUser)
END_MESSAGE_MAP()

class MessageLoop : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetMessageLoop();
        m_previousHook = platform::SetExceptionReportHook(
            [this](const platform::DispatchFailure& f) { failures.push_back(f); });
    }
    void TearDown() override {
        platform::SetExceptionReportHook(m_previousHook);
        platform::ResetMessageLoop();
    }

    std::vector<platform::DispatchFailure> failures;
    platform::ExceptionReportHook m_previousHook;
};

std::vector<int> g_threadTicks;
void CALLBACK RecordThreadTick(HWND hwnd, UINT msg, UINT_PTR id, DWORD) {
    EXPECT_EQ(hwnd, nullptr);
    EXPECT_EQ(msg, static_cast<UINT>(WM_TIMER));
    g_threadTicks.push_back(static_cast<int>(id));
}

void CALLBACK ThrowingTimerProc(HWND, UINT, UINT_PTR, DWORD) {
    throw std::runtime_error("tick broke");
}

TEST_F(MessageLoop, LongTimerFiresOnAdvanceNotInRealTime) {
    platform::ScopedManualClock clock;
    CLogWnd wnd;
    ASSERT_TRUE(wnd.CreateTop());
    EXPECT_EQ(wnd.SetTimer(2, 45000), 2u);

    EXPECT_FALSE(platform::PumpUntil([&] { return !wnd.ticks.empty(); }, 50ms));
    clock.Advance(44999);
    EXPECT_TRUE(wnd.ticks.empty());
    clock.Advance(1);
    EXPECT_EQ(wnd.ticks, std::vector<UINT_PTR>({2}));
    // Periodic: the next tick comes one period later, not before.
    clock.Advance(44999);
    EXPECT_EQ(wnd.ticks.size(), 1u);
    clock.Advance(1);
    EXPECT_EQ(wnd.ticks.size(), 2u);
}

TEST_F(MessageLoop, AdvanceRunsAPeriodicTimerOncePerPeriod) {
    platform::ScopedManualClock clock;
    CLogWnd wnd;
    ASSERT_TRUE(wnd.CreateTop());
    wnd.SetTimer(0, 20);
    clock.Advance(1000);
    EXPECT_EQ(wnd.ticks.size(), 50u);
    // Periods below the platform minimum run at the minimum.
    CLogWnd fast;
    ASSERT_TRUE(fast.CreateTop());
    fast.SetTimer(1, 0);
    clock.Advance(100);
    EXPECT_EQ(fast.ticks.size(), 10u);
}

TEST_F(MessageLoop, TimerFiresInsideANestedLoop) {
    platform::ScopedManualClock clock;
    CLogWnd outer, ticking;
    ASSERT_TRUE(outer.CreateTop());
    ASSERT_TRUE(ticking.CreateTop());
    outer.clockForNesting = &clock.clock();
    ticking.SetTimer(5, 100);
    // The handler of a posted message advances the clock itself, pumping a nested loop in
    // which the other window's ticks arrive.
    outer.PostMessage(WM_TEST_NEST, 250);
    platform::PumpPending();
    EXPECT_EQ(ticking.tickDepths, std::vector<int>({1, 1}));
    EXPECT_EQ(clock.NowMs(), 1000000u + 250u);
    EXPECT_EQ(CLogWnd::s_nestDepth, 0);
}

TEST_F(MessageLoop, NestedRealTimeWaitKeepsTimersRunning) {
    // A wait that pumps with the blocking pump until a time has passed, as the batch jobs do:
    // the window's 20 ms timer keeps messages coming, so the wait ends in time.
    CLogWnd wnd;
    ASSERT_TRUE(wnd.CreateTop());
    wnd.SetTimer(1, 20);
    uint64_t deadline = platform::NowMs() + 120;
    while (platform::NowMs() < deadline)
        ASSERT_TRUE(AfxPumpMessage());
    EXPECT_GE(wnd.ticks.size(), 3u);
    EXPECT_LE(wnd.ticks.size(), 7u);
}

TEST_F(MessageLoop, SendRunsAtOncePostRunsLaterInOrder) {
    CLogWnd wnd;
    ASSERT_TRUE(wnd.CreateTop());
    wnd.PostMessage(WM_TEST_POST, 1);
    EXPECT_EQ(wnd.SendMessage(WM_TEST_SEND, 2), 7);
    wnd.PostMessage(WM_TEST_POST, 3);
    EXPECT_EQ(wnd.log, std::vector<std::string>({"send 2 begin", "post 200", "send 2 end"}));
    EXPECT_EQ(platform::PumpPending(), 3);
    EXPECT_EQ(wnd.log, std::vector<std::string>({"send 2 begin", "post 200", "send 2 end", "post 1",
                                                 "post 20", "post 3"}));
}

TEST_F(MessageLoop, ExceptionInHandlerIsReportedAndTheLoopGoesOn) {
    CLogWnd wnd;
    ASSERT_TRUE(wnd.CreateTop());
    wnd.PostMessage(WM_TEST_THROW_STD);
    wnd.PostMessage(WM_TEST_THROW_FRAMEWORK);
    wnd.PostMessage(WM_TEST_POST, 9);
    EXPECT_EQ(platform::PumpPending(), 3);
    EXPECT_EQ(wnd.log, std::vector<std::string>({"post 9"}));
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].what, "handler broke");
    EXPECT_EQ(failures[0].hWnd, wnd.m_hWnd);
    EXPECT_EQ(failures[0].message, WM_TEST_THROW_STD);
    EXPECT_FALSE(failures[1].what.empty());
    // A send returns 0 when its handler throws.
    EXPECT_EQ(wnd.SendMessage(WM_TEST_THROW_STD), 0);
    EXPECT_EQ(failures.size(), 3u);

    // Timer callbacks are guarded the same way.
    platform::ScopedManualClock clock;
    UINT_PTR id = SetTimer(nullptr, 0, 10, ThrowingTimerProc);
    clock.Advance(10);
    ASSERT_EQ(failures.size(), 4u);
    EXPECT_EQ(failures[3].what, "tick broke");
    KillTimer(nullptr, id);
}

// A window whose creation handler throws.
class CFailingCreateWnd : public CWnd {
protected:
    afx_msg int OnCreate(LPCREATESTRUCT) { throw std::runtime_error("creation broke"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CFailingCreateWnd, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

// Without a hook, what escapes a handler shows as a message box with a stop icon, the way the
// framework reports it; a user exception (its box was shown already) and a failed creation (the
// creator sees the failure) show none.
TEST(DispatchFailureBox, EscapedExceptionsShowThroughTheMessageBoxHandler) {
    platform::ResetMessageLoop();
    const platform::ExceptionReportHook previous = platform::SetExceptionReportHook(nullptr);
    {
        platform::ScriptedMessageBoxes boxes;
        CLogWnd wnd;
        ASSERT_TRUE(wnd.CreateTop());
        struct Case {
            UINT message;
            const char* box; // null: no box
        };
        const Case cases[] = {
            {WM_TEST_THROW_STD, "handler broke"},
            {WM_TEST_THROW_FRAMEWORK, "The operation is not supported."},
            {WM_TEST_THROW_USER, nullptr},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.message);
            // Sent and posted alike.
            for (int road = 0; road < 2; ++road) {
                const size_t before = boxes.Seen().size();
                if (c.box)
                    boxes.Expect(IDOK, c.box);
                if (road == 0)
                    EXPECT_EQ(wnd.SendMessage(c.message), 0);
                else
                    wnd.PostMessage(c.message);
                platform::PumpPending();
                ASSERT_EQ(boxes.Seen().size(), before + (c.box ? 1 : 0));
                if (c.box) {
                    EXPECT_EQ(boxes.Seen().back().text, c.box);
                    EXPECT_EQ(boxes.Seen().back().type & MB_ICONMASK,
                              static_cast<UINT>(MB_ICONSTOP));
                }
            }
        }
        platform::ScopedManualClock clock;
        boxes.Expect(IDOK, "tick broke");
        const UINT_PTR id = SetTimer(nullptr, 0, 10, ThrowingTimerProc);
        clock.Advance(10);
        KillTimer(nullptr, id);

        CFailingCreateWnd failing;
        EXPECT_FALSE(
            failing.CreateEx(0, "Failing", "failing", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        EXPECT_TRUE(boxes.Ok()) << boxes.Report();
    }
    platform::SetExceptionReportHook(previous);
    platform::ResetMessageLoop();
}

TEST_F(MessageLoop, ThreadTimerCallsItsCallbackUntilKilled) {
    platform::ScopedManualClock clock;
    g_threadTicks.clear();
    UINT_PTR id = SetTimer(nullptr, 0, 100, RecordThreadTick);
    ASSERT_NE(id, 0u);
    UINT_PTR other = SetTimer(nullptr, 0, 100, RecordThreadTick);
    EXPECT_NE(other, id);
    EXPECT_TRUE(KillTimer(nullptr, other));
    clock.Advance(250);
    EXPECT_EQ(g_threadTicks, std::vector<int>({static_cast<int>(id), static_cast<int>(id)}));
    EXPECT_TRUE(KillTimer(nullptr, id));
    EXPECT_FALSE(KillTimer(nullptr, id));
    clock.Advance(1000);
    EXPECT_EQ(g_threadTicks.size(), 2u);
    // A thread timer needs a callback.
    EXPECT_EQ(SetTimer(nullptr, 0, 100, nullptr), 0u);
}

TEST_F(MessageLoop, DestroyedWindowAndKilledTimerGetNoTick) {
    platform::ScopedManualClock clock;
    struct Case {
        const char* name;
        bool destroy; // else kill the timer
    };
    for (Case c : {Case{"destroy", true}, Case{"kill", false}}) {
        SCOPED_TRACE(c.name);
        CLogWnd wnd;
        ASSERT_TRUE(wnd.CreateTop());
        HWND h = wnd.m_hWnd;
        wnd.SetTimer(3, 50);
        // Make the tick due and queue it without dispatching it.
        clock.clock().Set(clock.NowMs() + 50);
        MSG m;
        ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
        EXPECT_EQ(m.message, static_cast<UINT>(WM_TIMER));
        if (c.destroy)
            wnd.DestroyWindow();
        else
            wnd.KillTimer(3);
        EXPECT_FALSE(platform::HasTimer(h, 3));
        platform::PumpPending();
        clock.Advance(500);
        EXPECT_TRUE(wnd.ticks.empty());
    }
    // A window that is gone cannot get a timer either.
    CLogWnd gone;
    ASSERT_TRUE(gone.CreateTop());
    HWND h = gone.m_hWnd;
    gone.DestroyWindow();
    EXPECT_EQ(SetTimer(h, 1, 10, nullptr), 0u);
}

TEST_F(MessageLoop, WindowTimerWithIdZeroWorks) {
    platform::ScopedManualClock clock;
    CLogWnd wnd;
    ASSERT_TRUE(wnd.CreateTop());
    // Id 0 is a valid timer id; the result is nonzero so that callers can test for success,
    // and killing the timer by that result stops it (the pump keeps the result to stop itself).
    UINT_PTR kept = wnd.SetTimer(0, 20);
    EXPECT_NE(kept, 0u);
    clock.Advance(20);
    EXPECT_EQ(wnd.ticks, std::vector<UINT_PTR>({0}));
    EXPECT_TRUE(wnd.KillTimer(kept));
    clock.Advance(100);
    EXPECT_EQ(wnd.ticks.size(), 1u);
    // With a real timer 1 beside it, 1 names that one.
    wnd.SetTimer(0, 20);
    wnd.SetTimer(1, 20);
    EXPECT_TRUE(wnd.KillTimer(1));
    EXPECT_TRUE(platform::HasTimer(wnd.m_hWnd, 0));
    EXPECT_TRUE(wnd.KillTimer(0));
}

TEST_F(MessageLoop, WatchedSocketWakesTheLoop) {
    int sv[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
    std::string received;
    platform::WatchSocket(sv[0], [&](int fd) {
        char buf[64];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0)
            received.append(buf, static_cast<size_t>(n));
    });
    std::thread writer([&] {
        std::this_thread::sleep_for(30ms);
        ASSERT_EQ(write(sv[1], "ping", 4), 4);
    });
    // The blocking pump returns for the socket, with no timer running to wake it.
    while (received.empty())
        ASSERT_TRUE(AfxPumpMessage());
    writer.join();
    EXPECT_EQ(received, "ping");

    // Also under a manual clock, which never sleeps for timers.
    platform::ScopedManualClock clock;
    std::thread writer2([&] {
        std::this_thread::sleep_for(30ms);
        ASSERT_EQ(write(sv[1], "pong", 4), 4);
    });
    EXPECT_TRUE(platform::PumpUntil([&] { return received == "pingpong"; }, 5s));
    writer2.join();

    // Unwatched, the socket no longer calls back.
    platform::UnwatchSocket(sv[0]);
    ASSERT_EQ(write(sv[1], "x", 1), 1);
    EXPECT_FALSE(platform::PumpUntil([&] { return received.size() > 8; }, 50ms));
    close(sv[0]);
    close(sv[1]);
}

// A reader that takes what a socket holds and watches it again (the SNMP pump does both in each
// tick) must not be called for a readiness the loop saw before that: the data is gone, and a
// blocking read would wait for the next datagram.
TEST_F(MessageLoop, AReadinessSeenBeforeTheSocketWasWatchedAgainIsDropped) {
    int sv[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_DGRAM, 0, sv), 0);
    int calls = 0;
    auto count = [&](int fd) {
        ++calls;
        char c;
        (void)recv(fd, &c, 1, MSG_DONTWAIT);
    };
    platform::WatchSocket(sv[0], count);
    ASSERT_EQ(write(sv[1], "a", 1), 1);
    // The loop looks at the socket and queues its readiness.
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
    // Someone else reads the datagram and renews the watch before the readiness is dispatched.
    char c;
    ASSERT_EQ(read(sv[0], &c, 1), 1);
    ASSERT_EQ(c, 'a');
    platform::UnwatchSocket(sv[0]);
    platform::WatchSocket(sv[0], count);
    platform::PumpPending();
    EXPECT_EQ(calls, 0);
    // A new datagram still calls the new watch.
    ASSERT_EQ(write(sv[1], "b", 1), 1);
    platform::PumpPending();
    EXPECT_EQ(calls, 1);
    platform::UnwatchSocket(sv[0]);
    close(sv[0]);
    close(sv[1]);
}

TEST_F(MessageLoop, ExceptionInSocketCallbackIsReported) {
    int sv[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
    platform::WatchSocket(sv[0], [](int fd) {
        char c;
        (void)read(fd, &c, 1);
        throw std::runtime_error("reply broke");
    });
    ASSERT_EQ(write(sv[1], "a", 1), 1);
    EXPECT_TRUE(platform::PumpUntil([&] { return !failures.empty(); }, 5s));
    EXPECT_EQ(failures[0].what, "reply broke");
    platform::UnwatchSocket(sv[0]);
    close(sv[0]);
    close(sv[1]);
}

TEST_F(MessageLoop, PostFromAnotherThreadWakesABlockingWait) {
    CLogWnd wnd;
    ASSERT_TRUE(wnd.CreateTop());
    HWND h = wnd.m_hWnd;
    std::thread poster([h] {
        std::this_thread::sleep_for(30ms);
        PostMessage(h, WM_TEST_POST, 4, 0);
    });
    ASSERT_TRUE(AfxPumpMessage());
    poster.join();
    EXPECT_EQ(wnd.log, std::vector<std::string>({"post 4"}));
}

TEST_F(MessageLoop, QuitComesAfterThePostedMessages) {
    CLogWnd wnd;
    ASSERT_TRUE(wnd.CreateTop());
    PostQuitMessage(3);
    wnd.PostMessage(WM_TEST_POST, 1);
    // Pumping for a test condition leaves the quit request alone.
    platform::PumpPending();
    EXPECT_EQ(wnd.log.size(), 1u);
    MSG m;
    EXPECT_FALSE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(m.wParam, 3u);
    EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageLoop, PeekFiltersByWindowAndRange) {
    CLogWnd a, b;
    ASSERT_TRUE(a.CreateTop());
    ASSERT_TRUE(b.CreateTop());
    a.PostMessage(WM_TEST_POST, 1);
    b.PostMessage(WM_TEST_SEND, 2);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, b.m_hWnd, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_TEST_SEND);
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_TEST_SEND, WM_TEST_SEND, PM_REMOVE));
    EXPECT_EQ(m.hwnd, b.m_hWnd);
    EXPECT_FALSE(PeekMessage(&m, b.m_hWnd, 0, 0, PM_REMOVE));
    EXPECT_EQ(platform::QueuedMessageCount(), 1u);
    // Posting to a window that does not exist fails.
    HWND gone = b.m_hWnd;
    b.DestroyWindow();
    EXPECT_FALSE(PostMessage(gone, WM_TEST_POST, 0, 0));
}

TEST_F(MessageLoop, ClockSwitchKeepsTheTimeLeft) {
    CLogWnd wnd;
    ASSERT_TRUE(wnd.CreateTop());
    wnd.SetTimer(1, 60000);
    platform::ScopedManualClock clock(5000);
    clock.Advance(59000);
    EXPECT_TRUE(wnd.ticks.empty());
    clock.Advance(1000);
    EXPECT_EQ(wnd.ticks.size(), 1u);
}

TEST_F(MessageLoop, AutoAdvanceLetsAPumpingWaitRunInVirtualTime) {
    platform::ScopedManualClock clock;
    clock.clock().SetAutoAdvance(true);
    CLogWnd wnd;
    ASSERT_TRUE(wnd.CreateTop());
    wnd.SetTimer(1, 20);
    // A 45 s wait that pumps with the blocking pump, as the module's waits do, ends at once in
    // real time and sees every tick of the 20 ms timer on the way.
    auto realStart = std::chrono::steady_clock::now();
    uint64_t deadline = platform::NowMs() + 45000;
    while (platform::NowMs() < deadline)
        ASSERT_TRUE(AfxPumpMessage());
    EXPECT_LT(std::chrono::steady_clock::now() - realStart, 5s);
    EXPECT_EQ(wnd.ticks.size(), 45000u / 20u);
    // A pending post is handled before time jumps.
    wnd.PostMessage(WM_TEST_POST, 1);
    uint64_t before = platform::NowMs();
    ASSERT_TRUE(AfxPumpMessage());
    EXPECT_EQ(platform::NowMs(), before);
    EXPECT_EQ(wnd.log, std::vector<std::string>({"post 1"}));
}

TEST_F(MessageLoop, PostedTimerMessageReachesTheWindowButCallsNoForeignCallback) {
    g_threadTicks.clear();
    CLogWnd wnd;
    ASSERT_TRUE(wnd.CreateTop());
    // Code may post WM_TIMER itself to run its timer handler; it arrives like a tick.
    wnd.PostMessage(WM_TIMER, 6);
    // A WM_TIMER carrying a callback that belongs to no running timer calls nothing.
    wnd.PostMessage(WM_TIMER, 7, reinterpret_cast<LPARAM>(&RecordThreadTick));
    platform::PumpPending();
    EXPECT_EQ(wnd.ticks, std::vector<UINT_PTR>({6}));
    EXPECT_TRUE(g_threadTicks.empty());
}

} // namespace
