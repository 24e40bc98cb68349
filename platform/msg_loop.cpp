/*
 * Runs the process's single message loop: a mutex-guarded queue of MSG records that any thread may
 * post to, plus timers and watched sockets that only the user-interface thread touches. Readers go
 * through TakeMessage, which scans the queue for a match to the filter. When there is none, it
 * turns due timers and then readable descriptors into queued WM_TIMER and socket-ready messages
 * before giving up. WaitForWork then blocks in the wait backend until the nearest timer, a post's
 * Wake or a readable descriptor. DispatchMessage runs timer and socket callbacks itself and hands
 * window messages to the window procedure. Time comes from an installable Clock, so a ManualClock
 * can drive timers in tests.
 */
#include "platform/msg_loop.h"

#include "platform/cobject.h"
#include "platform/loop_internal.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

// A thread message whose dispatch runs a watched socket's callback (wParam: the descriptor).
// Values above 0xFFFF belong to the system, so no caller's message can collide with it.
constexpr UINT kSocketReadyMessage = 0x00010001;
// How long a wait under a manual clock, with nothing that could end it but another thread, runs
// before it reports that the loop is stuck.
constexpr int kManualStallReportMs = 30000;

// A timer of a window (hwnd set) or of the thread (hwnd null, proc required); due is its next tick
// in the installed clock's milliseconds and period the interval between ticks.
struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT period = 0;
    uint64_t due = 0;
    TIMERPROC proc = nullptr;
    bool queued = false; // a WM_TIMER of this timer waits in the queue
};

// queued keeps the descriptor out of the wait set while its ready message waits or its callback
// runs; generation, stamped by each WatchSocket, lets dispatch drop a ready message meant for an
// earlier watch of the same descriptor.
struct SocketWatch {
    std::function<void(int)> callback;
    bool queued = false;
    uint64_t generation = 0;
};

struct Loop {
    // Shared with posting threads.
    std::mutex mutex;
    std::deque<MSG> queue;
    uint64_t postCount = 0;
    // True only while the user-interface thread sits in the backend's Wait, so a post calls Wake
    // only when there is a sleeper.
    bool waiting = false;
    // The quit request is a flag, not a queued message: TakeMessage hands it out as WM_QUIT only
    // once the queue is empty, so everything posted before it is still dispatched.
    bool quit = false;
    int quitCode = 0;

    // The user-interface thread's alone.
    std::vector<Timer> timers;
    // SetTimer increments this before use, so thread timer ids start at 0x7FF1 and go up.
    UINT_PTR nextThreadTimerId = 0x7FF0;
    std::map<int, SocketWatch> sockets;
    uint64_t watchGeneration = 0;
    std::unique_ptr<WaitBackend> backend = MakePollWaitBackend();
    // What one wait hands the backend; kept between waits so that a busy loop does not allocate.
    // Waits never nest (the backend calls nothing back).
    std::vector<int> waitFds;
    std::unique_ptr<bool[]> waitReady;
    size_t waitReadyCapacity = 0;
    SteadyClock steady;
    Clock* clock = &steady;
    ExceptionReportHook hook;
    std::thread::id uiThread = std::this_thread::get_id();
};

// Never destroyed: windows and timers of static objects may go away after this library's other
// statics.
Loop& L() {
    static Loop* loop = new Loop;
    return *loop;
}

bool Matches(const MSG& m, HWND hWnd, UINT minMsg, UINT maxMsg) {
    // A filter hWnd of -1 matches only thread messages (null hwnd), null matches any window, and a
    // 0..0 range matches any message; e.g. (-1, WM_TIMER, WM_TIMER) matches only thread timer
    // ticks.
    if (hWnd == reinterpret_cast<HWND>(static_cast<intptr_t>(-1))) {
        if (m.hwnd)
            return false;
    } else if (hWnd && m.hwnd != hWnd) {
        return false;
    }
    if (minMsg == 0 && maxMsg == 0)
        return true;
    return m.message >= minMsg && m.message <= maxMsg;
}

Timer* FindTimer(HWND hwnd, UINT_PTR id) {
    for (Timer& t : L().timers) {
        if (t.hwnd == hwnd && t.id == id)
            return &t;
    }
    return nullptr;
}

void Enqueue(const MSG& m) {
    Loop& loop = L();
    bool wake;
    {
        std::lock_guard<std::mutex> lock(loop.mutex);
        loop.queue.push_back(m);
        ++loop.postCount;
        // waiting is read under the lock and Wake is called after it is released; a reader that
        // sets waiting later first rechecks the queue under the same lock in WaitForWork, so no
        // post is slept through.
        wake = loop.waiting;
    }
    if (wake)
        loop.backend->Wake();
}

MSG MakeMsg(HWND h, UINT message, WPARAM w, LPARAM l) {
    MSG m{};
    m.hwnd = h;
    m.message = message;
    m.wParam = w;
    m.lParam = l;
    // Stamped from the installed clock, so under a manual clock the time is virtual.
    m.time = static_cast<DWORD>(NowMs());
    return m;
}

// The watched descriptors whose readiness is not already queued, in the loop's scratch list.
std::vector<int>& WatchedFds() {
    Loop& loop = L();
    loop.waitFds.clear();
    for (auto& entry : loop.sockets) {
        if (!entry.second.queued)
            loop.waitFds.push_back(entry.first);
    }
    return loop.waitFds;
}

// Cleared flags, one per descriptor and one spare, for the backend to fill.
bool* ReadyFlags(size_t count) {
    Loop& loop = L();
    if (loop.waitReadyCapacity < count + 1) {
        loop.waitReadyCapacity = count + 1;
        loop.waitReady.reset(new bool[loop.waitReadyCapacity]);
    }
    std::fill_n(loop.waitReady.get(), count + 1, false);
    return loop.waitReady.get();
}

// Queues one socket-ready message for every watched descriptor that is readable now.
bool PollSockets(int timeoutMs) {
    Loop& loop = L();
    std::vector<int>& fds = WatchedFds();
    if (fds.empty())
        return false;
    bool* ready = ReadyFlags(fds.size());
    // A zero timeout only asks which descriptors are readable now; a failed or empty wait queues
    // nothing.
    if (loop.backend->Wait(fds.data(), ready, fds.size(), timeoutMs) <= 0)
        return false;
    bool any = false;
    for (size_t i = 0; i < fds.size(); ++i) {
        if (!ready[i])
            continue;
        auto it = loop.sockets.find(fds[i]);
        if (it == loop.sockets.end())
            continue;
        // queued takes the descriptor out of WatchedFds until DispatchMessage has run its
        // callback, so a descriptor that stays readable yields one message at a time.
        it->second.queued = true;
        // lParam carries the watch generation, so a message that outlives an UnwatchSocket and
        // WatchSocket of the same descriptor is ignored at dispatch.
        Enqueue(MakeMsg(nullptr, kSocketReadyMessage, static_cast<WPARAM>(fds[i]),
                        static_cast<LPARAM>(it->second.generation)));
        any = true;
    }
    return any;
}

// Queues a WM_TIMER for every due timer that matches the filter, earliest first.
bool QueueDueTimers(HWND hWnd, UINT minMsg, UINT maxMsg) {
    Loop& loop = L();
    uint64_t now = loop.clock->NowMs();
    std::vector<Timer*> due;
    for (Timer& t : loop.timers) {
        // A timer whose tick still waits in the queue is skipped, so ticks never pile up.
        if (t.queued || t.due > now)
            continue;
        // The probe applies the reader's filter, so a PeekMessage for one window does not queue
        // other windows' ticks.
        MSG probe = MakeMsg(t.hwnd, WM_TIMER, t.id, 0);
        if (Matches(probe, hWnd, minMsg, maxMsg))
            due.push_back(&t);
    }
    if (due.empty())
        return false;
    // stable_sort keeps vector order among timers with equal due times.
    std::stable_sort(due.begin(), due.end(), [](Timer* a, Timer* b) { return a->due < b->due; });
    for (Timer* t : due) {
        t->queued = true;
        // The next tick counts from this one; ticks missed while the thread was busy are not
        // made up, as on the original platform.
        t->due += t->period;
        // Example: period 100, due 1000, now 1350: due becomes 1100, still not after now, so it is
        // reset to 1450 and the ticks at 1100 to 1300 are dropped.
        if (t->due <= now)
            t->due = now + t->period;
        // lParam carries the callback so DispatchMessage can compare it with the live timer's.
        Enqueue(MakeMsg(t->hwnd, WM_TIMER, t->id, reinterpret_cast<LPARAM>(t->proc)));
    }
    return true;
}

// Takes (or, without remove, looks at) the next message for the filter. allowQuit: whether the
// quit request may be returned.
bool TakeMessage(MSG* out, HWND hWnd, UINT minMsg, UINT maxMsg, bool remove, bool allowQuit) {
    Loop& loop = L();
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(loop.mutex);
            for (auto it = loop.queue.begin(); it != loop.queue.end(); ++it) {
                if (!Matches(*it, hWnd, minMsg, maxMsg))
                    continue;
                *out = *it;
                if (remove)
                    loop.queue.erase(it);
                // Only a removal clears the flag: a peek leaves it set so no second tick is queued
                // behind the one seen, while a taken tick lets the next one be generated even
                // before this one is dispatched.
                if (remove && out->message == WM_TIMER) {
                    if (Timer* t = FindTimer(out->hwnd, out->wParam))
                        t->queued = false;
                }
                return true;
            }
        }
        // Nothing queued for the reader: due timers, then readable sockets. Timers come first so
        // that a socket that stays readable cannot starve them.
        if (QueueDueTimers(hWnd, minMsg, maxMsg))
            continue;
        if (PollSockets(0))
            continue;
        break;
    }
    std::lock_guard<std::mutex> lock(loop.mutex);
    // Handed out only when the whole queue, not just the filtered part, is empty; without remove
    // the request stays pending.
    if (allowQuit && loop.quit && loop.queue.empty()) {
        *out = MakeMsg(nullptr, WM_QUIT, static_cast<WPARAM>(loop.quitCode), 0);
        if (remove)
            loop.quit = false;
        return true;
    }
    return false;
}

// Sleeps until something may be ready, at most maxMs of real time (-1: no limit).
void WaitForWork(int maxMs) {
    Loop& loop = L();
    // Starts unlimited (-1) and shrinks to the nearest timer's budget; a manual clock answers -1
    // for a future timer, so such timers set no limit.
    int64_t timeout = -1;
    for (const Timer& t : loop.timers) {
        if (t.queued)
            continue;
        int64_t budget = loop.clock->SleepBudgetMs(t.due);
        if (budget >= 0 && (timeout < 0 || budget < timeout))
            timeout = budget;
    }
    // Example: nearest timer in 250 ms with maxMs 100 waits 100 ms; no timers with maxMs -1 stays
    // unlimited.
    if (maxMs >= 0 && (timeout < 0 || timeout > maxMs))
        timeout = maxMs;
    bool stallWatch = false;
    ManualClock* manual = nullptr;
    // An unlimited wait under a non-steady clock is capped at the stall-report delay. With
    // auto-advance on, no limit from the caller and a pending timer, it is instead shortened to
    // the grace period, after which virtual time jumps.
    if (timeout < 0 && loop.clock != &loop.steady) {
        timeout = kManualStallReportMs;
        stallWatch = true;
        manual = dynamic_cast<ManualClock*>(loop.clock);
        bool anyTimer = std::any_of(loop.timers.begin(), loop.timers.end(),
                                    [](const Timer& t) { return !t.queued; });
        if (manual && manual->AutoAdvance() && maxMs < 0 && anyTimer) {
            timeout = manual->AutoAdvanceGraceMs();
            stallWatch = false;
        } else {
            manual = nullptr;
        }
    }
    {
        std::lock_guard<std::mutex> lock(loop.mutex);
        // Checked under the lock before waiting is set, so a post that landed after TakeMessage
        // returns at once.
        if (!loop.queue.empty() || loop.quit)
            return;
        loop.waiting = true;
    }
    // Descriptors whose ready message is still queued are left out, so they cannot end every wait
    // at once.
    std::vector<int>& fds = WatchedFds();
    // The ready flags are not read here: a readable descriptor only ends the wait, and the next
    // TakeMessage's PollSockets queues its message.
    int n = loop.backend->Wait(fds.data(), ReadyFlags(fds.size()), fds.size(),
                               static_cast<int>(std::min<int64_t>(timeout, INT32_MAX)));
    bool posted;
    {
        std::lock_guard<std::mutex> lock(loop.mutex);
        loop.waiting = false;
        posted = !loop.queue.empty();
    }
    if (manual && n == 0 && !posted) {
        // Nothing came in the grace period: let virtual time run to the next timer.
        uint64_t next = UINT64_MAX;
        for (const Timer& t : loop.timers) {
            if (!t.queued)
                next = std::min(next, t.due);
        }
        // Moves the clock only forward; if the nearest timer is already due, time is left as it
        // is.
        if (next != UINT64_MAX && next > manual->NowMs())
            manual->Set(next);
    }
    // Goes to the exception report hook when one is set, otherwise to stderr.
    if (stallWatch && n == 0 && !posted) {
        DispatchFailure f;
        f.what =
            "message loop idle under a manual clock with nothing to wake it (advance the clock)";
        ExceptionReportHook hook = loop.hook;
        if (hook)
            hook(f);
        else
            std::fprintf(stderr, "[platform] %s\n", f.what.c_str());
    }
}

// An exception marked userAlerted produces nothing; failures in WM_CREATE or WM_PAINT go to stderr
// instead of a message box.
void DefaultReport(const DispatchFailure& f) {
    if (f.userAlerted)
        return;
    if (f.message == WM_CREATE || f.message == WM_PAINT) {
        std::fprintf(stderr,
                     "[platform] exception escaped the handler of message 0x%04X (window %p): %s\n",
                     f.message, static_cast<void*>(f.hWnd), f.what.c_str());
        return;
    }
    AfxMessageBox(f.what.c_str(), f.boxType);
}

// Only pre-translation is guarded here, since DispatchMessage guards timer and socket callbacks
// itself; the answer is always TRUE.
BOOL DispatchAndReport(MSG& m) {
    try {
        if (AfxPreTranslateMessage(&m))
            return TRUE;
    } catch (...) {
        ReportCurrentException(m.hwnd, m.message);
        return TRUE;
    }
    TranslateMessage(&m);
    DispatchMessage(&m);
    return TRUE;
}

} // namespace

// ---- Clocks ----------------------------------------------------------------------------------

Clock::~Clock() = default;

int64_t Clock::WallTimeMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

uint64_t SteadyClock::NowMs() const {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

// 0 for a due or past time, else the real milliseconds until it.
int64_t SteadyClock::SleepBudgetMs(uint64_t dueMs) const {
    uint64_t now = NowMs();
    return dueMs <= now ? 0 : static_cast<int64_t>(dueMs - now);
}

// The wall offset makes WallTimeMs start at kDefaultWallStartMs: startMs 500 gives m_wallAtZero =
// kDefaultWallStartMs - 500, and 500 added back gives the start value.
ManualClock::ManualClock(uint64_t startMs)
    : m_now(startMs), m_wallAtZero(kDefaultWallStartMs - static_cast<int64_t>(startMs)) {}

int64_t ManualClock::WallTimeMs() const {
    return m_wallAtZero + static_cast<int64_t>(m_now);
}

// Moves only the wall offset; the virtual time timers run on stays put.
void ManualClock::SetWallTime(int64_t unixMs) {
    m_wallAtZero = unixMs - static_cast<int64_t>(m_now);
}

uint64_t ManualClock::NowMs() const {
    return m_now;
}

// -1 for a future time: sleeping in real time never brings a manual clock's tick closer.
int64_t ManualClock::SleepBudgetMs(uint64_t dueMs) const {
    return dueMs <= m_now ? 0 : -1;
}

void ManualClock::Set(uint64_t nowMs) {
    m_now = nowMs;
}

void ManualClock::SetAutoAdvance(bool on, int realGraceMs) {
    m_autoAdvance = on;
    // A negative grace is clamped to 0.
    m_graceMs = std::max(realGraceMs, 0);
}

// Steps virtual time from timer to timer up to the target, pumping at each step, so each tick is
// dispatched at its own time and a timer set by a handler within the span still fires. Example:
// now 0, period 30, Advance(100): time stops at 30, 60 and 90, then 100, and the timer fires three
// times.
void ManualClock::Advance(uint64_t ms) {
    Loop& loop = L();
    uint64_t target = m_now + ms;
    // A clock that is not installed drives no timers, so only its time moves.
    if (loop.clock != this) {
        m_now = target;
        return;
    }
    for (;;) {
        PumpPending();
        uint64_t next = UINT64_MAX;
        for (const Timer& t : loop.timers) {
            if (!t.queued)
                next = std::min(next, t.due);
        }
        if (next > target)
            break;
        // max keeps time from going back when the nearest timer is already overdue.
        m_now = std::max(m_now, next);
    }
    m_now = std::max(m_now, target);
    PumpPending();
}

// Carries each timer's remaining time over to the new clock: a timer 40 ms from due stays 40 ms
// from due, and an overdue one becomes due at once. A null clock restores the steady clock.
Clock* InstallClock(Clock* clock) {
    Loop& loop = L();
    Clock* previous = loop.clock;
    Clock* next = clock ? clock : &loop.steady;
    uint64_t oldNow = previous->NowMs();
    uint64_t newNow = next->NowMs();
    for (Timer& t : loop.timers) {
        uint64_t left = t.due > oldNow ? t.due - oldNow : 0;
        t.due = newNow + left;
    }
    loop.clock = next;
    return previous;
}

Clock& CurrentClock() {
    return *L().clock;
}

uint64_t NowMs() {
    return L().clock->NowMs();
}

int64_t WallTimeMs() {
    return L().clock->WallTimeMs();
}

ManualClock* CurrentManualClock() {
    return dynamic_cast<ManualClock*>(L().clock);
}

ScopedManualClock::ScopedManualClock(uint64_t startMs)
    : m_clock(startMs), m_previous(InstallClock(&m_clock)) {}

// Reinstalls whichever clock came before, carrying the timers back through InstallClock.
ScopedManualClock::~ScopedManualClock() {
    InstallClock(m_previous);
}

// ---- Pumping ---------------------------------------------------------------------------------

bool PumpUntil(const std::function<bool()>& cond, std::chrono::steady_clock::time_point deadline) {
    // cond is checked before each message and once more at the deadline. The quit request is never
    // taken here, so WM_QUIT stays for the outer loop.
    for (;;) {
        if (cond())
            return true;
        MSG m;
        if (TakeMessage(&m, nullptr, 0, 0, true, false)) {
            DispatchAndReport(m);
            continue;
        }
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return cond();
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        // The extra millisecond covers the truncation of duration_cast: with 0.5 ms left the wait
        // is 1 ms, not a zero-length spin.
        WaitForWork(static_cast<int>(std::min<int64_t>(left + 1, INT32_MAX)));
    }
}

bool PumpUntil(const std::function<bool()>& cond, std::chrono::milliseconds timeout) {
    return PumpUntil(cond, std::chrono::steady_clock::now() + timeout);
}

// Dispatches until TakeMessage finds nothing, including due timers and readable sockets, without
// sleeping and leaving the quit request pending; answers how many messages ran.
int PumpPending() {
    int count = 0;
    MSG m;
    while (TakeMessage(&m, nullptr, 0, 0, true, false)) {
        DispatchAndReport(m);
        ++count;
    }
    return count;
}

// ---- Sockets ---------------------------------------------------------------------------------

void WatchSocket(int fd, std::function<void(int fd)> callback) {
    Loop& loop = L();
    SocketWatch& w = loop.sockets[fd];
    w.callback = std::move(callback);
    w.queued = false;
    w.generation = ++loop.watchGeneration;
}

// A ready message still queued for fd finds no entry and is dropped at dispatch.
void UnwatchSocket(int fd) {
    L().sockets.erase(fd);
}

// ---- Exceptions ------------------------------------------------------------------------------

ExceptionReportHook SetExceptionReportHook(ExceptionReportHook hook) {
    // Answers the previous hook so the caller can put it back.
    ExceptionReportHook previous = std::move(L().hook);
    L().hook = std::move(hook);
    return previous;
}

// Must be called inside a catch block: the bare throw rethrows the exception being handled so it
// can be sorted by type. A CUserException is marked userAlerted, a CMemoryException gets a
// system-modal exclamation box, and framework exceptions are deleted here.
void ReportCurrentException(HWND hWnd, UINT message) {
    DispatchFailure f;
    f.hWnd = hWnd;
    f.message = message;
    try {
        throw;
    } catch (CException* e) {
        char text[1024] = "";
        if (!e || !e->GetErrorMessage(text, sizeof text))
            std::snprintf(text, sizeof text, "%s", "Internal application error.");
        f.what = text;
        if (e && e->IsKindOf(RUNTIME_CLASS(CUserException)))
            f.userAlerted = true;
        if (e && e->IsKindOf(RUNTIME_CLASS(CMemoryException)))
            f.boxType = MB_ICONEXCLAMATION | MB_SYSTEMMODAL;
        if (e)
            e->Delete();
    } catch (const std::exception& e) {
        f.what = e.what();
    } catch (...) {
        f.what = "unknown exception";
    }
    // Copied before the call, so a hook that replaces itself keeps running; if the hook throws,
    // the default report runs instead.
    ExceptionReportHook hook = L().hook;
    try {
        if (hook)
            hook(f);
        else
            DefaultReport(f);
    } catch (...) {
        DefaultReport(f);
    }
}

// ---- State for tests -------------------------------------------------------------------------

size_t TimerCount() {
    return L().timers.size();
}

std::vector<TimerState> RunningTimers() {
    std::vector<TimerState> out;
    for (const Timer& t : L().timers)
        out.push_back(TimerState{t.hwnd, t.id, t.period, t.due});
    return out;
}

bool HasTimer(HWND hWnd, UINT_PTR nIDEvent) {
    return FindTimer(hWnd, nIDEvent) != nullptr;
}

size_t QueuedMessageCount() {
    std::lock_guard<std::mutex> lock(L().mutex);
    return L().queue.size();
}

// Drops queued messages, the quit request, thread timers and socket watches; window timers survive
// with queued cleared, since their queued ticks were just discarded.
void ResetMessageLoop() {
    Loop& loop = L();
    {
        std::lock_guard<std::mutex> lock(loop.mutex);
        loop.queue.clear();
        loop.quit = false;
        loop.quitCode = 0;
    }
    loop.timers.erase(std::remove_if(loop.timers.begin(), loop.timers.end(),
                                     [](const Timer& t) { return t.hwnd == nullptr; }),
                      loop.timers.end());
    for (Timer& t : loop.timers)
        t.queued = false;
    loop.sockets.clear();
}

void InstallWaitBackend(std::unique_ptr<WaitBackend> backend) {
    L().backend = backend ? std::move(backend) : MakePollWaitBackend();
}

WaitBackend::~WaitBackend() = default;

namespace detail {

// Removes the window's timers together with their ticks still in the queue.
void KillWindowTimers(HWND hWnd) {
    if (!hWnd)
        return;
    Loop& loop = L();
    loop.timers.erase(std::remove_if(loop.timers.begin(), loop.timers.end(),
                                     [hWnd](const Timer& t) { return t.hwnd == hWnd; }),
                      loop.timers.end());
    std::lock_guard<std::mutex> lock(loop.mutex);
    loop.queue.erase(
        std::remove_if(loop.queue.begin(), loop.queue.end(),
                       [hWnd](const MSG& m) { return m.hwnd == hWnd && m.message == WM_TIMER; }),
        loop.queue.end());
}

// The user-interface thread is the one whose call first built the loop in L().
bool IsUiThread() {
    return std::this_thread::get_id() == L().uiThread;
}

} // namespace detail
} // namespace platform

using platform::L;

// ---- Win32 message functions -----------------------------------------------------------------

BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
    // Never waits; only PM_REMOVE takes the message out.
    if (!lpMsg)
        return FALSE;
    return platform::TakeMessage(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax,
                                 (wRemoveMsg & PM_REMOVE) != 0, true);
}

BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
    if (!lpMsg)
        return FALSE;
    // Loops because a wake (a post for another filter, a readable socket) need not yield a
    // matching message; answers FALSE for WM_QUIT, which ends a GetMessage loop.
    while (!platform::TakeMessage(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, true, true))
        platform::WaitForWork(-1);
    return lpMsg->message != WM_QUIT;
}

// Always answers FALSE and changes nothing.
BOOL TranslateMessage(const MSG*) {
    return FALSE;
}

LRESULT DispatchMessage(const MSG* lpMsg) {
    if (!lpMsg)
        return 0;
    const MSG& m = *lpMsg;
    if (!m.hwnd && m.message == platform::kSocketReadyMessage) {
        int fd = static_cast<int>(m.wParam);
        auto& sockets = L().sockets;
        auto it = sockets.find(fd);
        // A generation mismatch means the descriptor was watched again since this message was
        // queued; the message is dropped and the new watch's flag is left alone.
        if (it == sockets.end() || it->second.generation != static_cast<uint64_t>(m.lParam))
            return 0;
        // Copied so a callback that unwatches or rewatches its own descriptor does not destroy the
        // function while it runs.
        std::function<void(int)> callback = it->second.callback;
        uint64_t generation = it->second.generation;
        try {
            callback(fd);
        } catch (...) {
            platform::ReportCurrentException(nullptr, m.message);
        }
        // The descriptor is looked at again only after its callback has run, so a callback that
        // pumps messages is not re-entered for the same data.
        it = sockets.find(fd);
        if (it != sockets.end() && it->second.generation == generation)
            it->second.queued = false;
        return 0;
    }
    if (m.message == WM_TIMER && m.lParam) {
        // The callback is called only for a live timer that has it: a tick whose timer was
        // killed after it was taken from the queue is dropped, and a WM_TIMER that someone
        // posted with an arbitrary lParam calls nothing.
        platform::Timer* t = platform::FindTimer(m.hwnd, m.wParam);
        if (!t || reinterpret_cast<LPARAM>(t->proc) != m.lParam)
            return 0;
        try {
            t->proc(m.hwnd, WM_TIMER, m.wParam, static_cast<DWORD>(platform::NowMs()));
        } catch (...) {
            platform::ReportCurrentException(m.hwnd, m.message);
        }
        return 0;
    }
    // Other thread messages stop here; window messages go to the window procedure.
    if (!m.hwnd)
        return 0;
    return platform::detail::CallWindowProcedure(m.hwnd, m.message, m.wParam, m.lParam);
}

void PostQuitMessage(int nExitCode) {
    auto& loop = L();
    bool wake;
    {
        std::lock_guard<std::mutex> lock(loop.mutex);
        // A second call before WM_QUIT is taken only overwrites the exit code.
        loop.quit = true;
        loop.quitCode = nExitCode;
        ++loop.postCount;
        wake = loop.waiting;
    }
    if (wake)
        loop.backend->Wake();
}

BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    // Only the user-interface thread may look at the window table; a post from another thread
    // to a window that is gone is dropped at dispatch instead.
    if (hWnd && platform::detail::IsUiThread() && !IsWindow(hWnd))
        return FALSE;
    platform::Enqueue(platform::MakeMsg(hWnd, Msg, wParam, lParam));
    return TRUE;
}

// The thread id is ignored: every thread message joins this one queue with a null hwnd.
BOOL PostThreadMessage(DWORD, UINT Msg, WPARAM wParam, LPARAM lParam) {
    platform::Enqueue(platform::MakeMsg(nullptr, Msg, wParam, lParam));
    return TRUE;
}

BOOL WaitMessage() {
    MSG m;
    // Sleeps only when nothing at all is pending, and returns after one wake whether or not a
    // message came.
    if (!platform::TakeMessage(&m, nullptr, 0, 0, false, true))
        platform::WaitForWork(-1);
    return TRUE;
}

DWORD GetCurrentThreadId() {
    // The kernel thread id from gettid, cast to DWORD.
    return static_cast<DWORD>(::syscall(SYS_gettid));
}

// Refuses a gone window and a thread timer without callback, and raises periods below
// USER_TIMER_MINIMUM to it. Setting an existing timer again replaces its period and callback and
// restarts its countdown from now.
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
    auto& loop = L();
    if (hWnd && !IsWindow(hWnd))
        return 0;
    if (!hWnd && !lpTimerFunc)
        return 0;
    UINT period = std::max<UINT>(uElapse, USER_TIMER_MINIMUM);
    UINT_PTR id = nIDEvent;
    // A thread timer keeps its id only when that id names an existing thread timer; otherwise it
    // gets a fresh one, e.g. SetTimer(nullptr, 5, ...) answers 0x7FF1 when no thread timer was set
    // before.
    if (!hWnd && (id == 0 || !platform::FindTimer(nullptr, id))) {
        // A new thread timer gets an id of its own.
        do {
            id = ++loop.nextThreadTimerId;
        } while (id == 0 || platform::FindTimer(nullptr, id));
    }
    platform::Timer* t = platform::FindTimer(hWnd, id);
    if (!t) {
        loop.timers.push_back(platform::Timer{});
        t = &loop.timers.back();
        t->hwnd = hWnd;
        t->id = id;
    }
    t->period = period;
    t->proc = lpTimerFunc;
    t->due = loop.clock->NowMs() + period;
    // A window timer with id 0 answers 1, so success is never 0.
    if (hWnd)
        return id ? id : 1;
    return id;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
    auto& loop = L();
    auto find = [&](UINT_PTR id) {
        return std::find_if(loop.timers.begin(), loop.timers.end(),
                            [&](const platform::Timer& t) { return t.hwnd == hWnd && t.id == id; });
    };
    auto it = find(uIDEvent);
    // SetTimer answered 1 for a window timer with id 0; that answer kills it too, so code that
    // keeps the returned id (the SNMP pump does) can stop its timer.
    if (it == loop.timers.end() && hWnd && uIDEvent == 1) {
        it = find(0);
        uIDEvent = 0;
    }
    if (it == loop.timers.end())
        return FALSE;
    // Ticks already queued for it go too, so none reaches dispatch after KillTimer returns.
    loop.timers.erase(it);
    std::lock_guard<std::mutex> lock(loop.mutex);
    loop.queue.erase(std::remove_if(loop.queue.begin(), loop.queue.end(),
                                    [&](const MSG& m) {
                                        return m.hwnd == hWnd && m.message == WM_TIMER &&
                                               m.wParam == uIDEvent;
                                    }),
                     loop.queue.end());
    return TRUE;
}

// Offers the message to each wrapped window from the target up through its parents; the first that
// handles it ends the walk and keeps the message from dispatch.
BOOL AfxPreTranslateMessage(MSG* pMsg) {
    for (HWND h = pMsg->hwnd; h; h = GetParent(h)) {
        CWnd* wnd = CWnd::FromHandlePermanent(h);
        if (wnd && wnd->PreTranslateMessage(pMsg))
            return TRUE;
    }
    return FALSE;
}

BOOL AfxPumpMessage() {
    MSG m;
    // WM_QUIT answers FALSE and is not dispatched.
    if (!GetMessage(&m, nullptr, 0, 0))
        return FALSE;
    platform::DispatchAndReport(m);
    return TRUE;
}
