// The message queue and loop of the user-interface thread.
//
// How it works: one queue holds posted messages in order. When it holds nothing a reader wants,
// the loop looks at the watched sockets (a readable one yields one socket-ready message, whose
// dispatch calls the socket's callback) and then at the timers (a due timer yields one WM_TIMER;
// a timer never has two ticks waiting). GetMessage blocks in the wait backend until a message is
// posted, a watched socket becomes readable or the earliest timer is due; idle, it sleeps in
// poll(), so a waiting loop uses no processor time. Every getter may be called from inside a
// handler (nested loops: modal boxes, waits that pump), since a message is taken off the queue
// before it is dispatched.
//
// Time: timers run on the installed clock. The real clock is the monotonic one. Tests install a
// ManualClock; then time stands still until the test advances it (ManualClock::Advance runs every
// timer that falls due on the way, in order, at its due time), and a blocking wait never sleeps
// for a timer: it waits only for posted messages and watched sockets.
//
// Exceptions: an exception that escapes a window procedure, a timer callback or a socket callback
// is caught where the message is delivered and passed to the report hook (default: one line on
// stderr); the loop goes on.
//
// Threads: the loop, its timers, windows and watched sockets belong to the user-interface thread.
// PostMessage / PostThreadMessage may be called from any thread: they queue under a lock and wake
// the waiting loop.
#pragma once

#include "platform/win_types.h"
#include "platform/wnd_types.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// ---- Win32 message functions -----------------------------------------------------------------

// hWnd NULL: any message; (HWND)-1: thread messages only; else that window's messages. A filter
// range of 0, 0 takes every message.
PLATFORM_API BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax,
                              UINT wRemoveMsg);
// Blocks until a message comes; FALSE when it is WM_QUIT.
PLATFORM_API BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
PLATFORM_API BOOL TranslateMessage(const MSG* lpMsg);
PLATFORM_API LRESULT DispatchMessage(const MSG* lpMsg);
// WM_QUIT comes once the queue holds nothing else.
PLATFORM_API void PostQuitMessage(int nExitCode);
PLATFORM_API BOOL PostThreadMessage(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam);
// Blocks until there is something to read (a message, a readable socket, a due timer).
PLATFORM_API BOOL WaitMessage();
PLATFORM_API DWORD GetCurrentThreadId();

// Window timers (hWnd set) and thread timers (hWnd NULL, lpTimerFunc set). A window timer is
// named by (hWnd, nIDEvent), 0 being a valid id; it returns nIDEvent, or 1 for id 0, since 0 means
// failure (KillTimer with that 1 kills timer 0 unless the window has a timer 1). A thread timer
// with nIDEvent 0 gets a new id, which is returned; with the id of a running thread timer it
// replaces that timer. Periods below USER_TIMER_MINIMUM are raised to it. Fails (0) for a handle
// that is not a window.
PLATFORM_API UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
PLATFORM_API BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);

// The framework's message pump: waits for one message and dispatches it, after giving the
// window and its ancestors the chance to pre-translate it. FALSE when the message was WM_QUIT.
PLATFORM_API BOOL AfxPumpMessage();
// Walks from the message's window up its parents calling CWnd::PreTranslateMessage; TRUE when
// one of them consumed the message.
PLATFORM_API BOOL AfxPreTranslateMessage(MSG* pMsg);

namespace platform {

// ---- Clock -----------------------------------------------------------------------------------

class PLATFORM_API Clock {
public:
    virtual ~Clock();
    // Milliseconds since an arbitrary origin.
    virtual uint64_t NowMs() const = 0;
    // How long a wait may sleep for a timer due at dueMs: 0 when it is due, -1 when sleeping
    // does not bring it nearer (the time of a manual clock moves only when told).
    virtual int64_t SleepBudgetMs(uint64_t dueMs) const = 0;
    // The calendar time: milliseconds since 1970-01-01 00:00 UTC. The default reads the system
    // clock; a manual clock answers a fixed start that moves with its own time.
    virtual int64_t WallTimeMs() const;
};

class PLATFORM_API SteadyClock final : public Clock {
public:
    uint64_t NowMs() const override;
    int64_t SleepBudgetMs(uint64_t dueMs) const override;
};

// Time that moves only when told. Advance() on the installed clock runs the loop on the way:
// every timer due within the step fires at its own time, and the messages its handler posts are
// handled before the next timer's time comes, so a periodic timer fires once per period.
//
// Its calendar time starts at kDefaultWallStartMs (2026-01-15 10:00:00 UTC) unless SetWallTime
// says otherwise, and moves with the clock, so "now" (CTime::GetCurrentTime and the like) is the
// same in every run.
class PLATFORM_API ManualClock final : public Clock {
public:
    static constexpr int64_t kDefaultWallStartMs = 1768471200000LL;

    explicit ManualClock(uint64_t startMs = 1000000);
    uint64_t NowMs() const override;
    int64_t SleepBudgetMs(uint64_t dueMs) const override;
    int64_t WallTimeMs() const override;
    // The calendar time at this moment of the clock.
    void SetWallTime(int64_t unixMs);

    void Advance(uint64_t ms);
    void Advance(std::chrono::milliseconds ms) { Advance(static_cast<uint64_t>(ms.count())); }
    // Moves time without running anything (the next pump sees the due timers).
    void Set(uint64_t nowMs);

    // Virtual time for code under test that waits by pumping (GetMessage, AfxPumpMessage): when
    // such a blocking wait finds nothing to do, and nothing arrives on the watched sockets or
    // from other threads within realGraceMs of real time, the clock jumps to the next timer's due
    // time instead of the wait sleeping. PumpUntil never jumps. Off by default.
    void SetAutoAdvance(bool on, int realGraceMs = 0);
    bool AutoAdvance() const { return m_autoAdvance; }
    int AutoAdvanceGraceMs() const { return m_graceMs; }

private:
    uint64_t m_now;
    int64_t m_wallAtZero; // the calendar time when m_now was 0
    bool m_autoAdvance = false;
    int m_graceMs = 0;
};

// Installs the clock the loop uses (NULL: the steady clock) and returns the previous one. Running
// timers keep the time they have left.
PLATFORM_API Clock* InstallClock(Clock* clock);
PLATFORM_API Clock& CurrentClock();
// The installed clock's time; what GetTickCount should follow so that waits measured with it
// follow a manual clock.
PLATFORM_API uint64_t NowMs();
// The installed clock's calendar time (milliseconds since 1970-01-01 00:00 UTC); what
// CTime::GetCurrentTime and COleDateTime::GetCurrentTime follow.
PLATFORM_API int64_t WallTimeMs();
// The installed clock when it is a manual one, else NULL.
PLATFORM_API ManualClock* CurrentManualClock();

// Installs a manual clock for the scope of the object.
class PLATFORM_API ScopedManualClock {
public:
    explicit ScopedManualClock(uint64_t startMs = 1000000);
    ~ScopedManualClock();
    ScopedManualClock(const ScopedManualClock&) = delete;
    ScopedManualClock& operator=(const ScopedManualClock&) = delete;

    void Advance(uint64_t ms) { m_clock.Advance(ms); }
    void Advance(std::chrono::milliseconds ms) { m_clock.Advance(ms); }
    uint64_t NowMs() const { return m_clock.NowMs(); }
    ManualClock& clock() { return m_clock; }

private:
    ManualClock m_clock;
    Clock* m_previous;
};

// ---- Pumping for tests and waits -------------------------------------------------------------

// Pumps (pre-translating and dispatching every message) until cond() holds or the real-time
// deadline passes; returns whether cond() held. cond is checked before the first message and
// after each one. The deadline is real time whatever clock is installed, so a test's wait is
// bounded; with a manual clock no timer fires meanwhile unless the clock is advanced.
PLATFORM_API bool PumpUntil(const std::function<bool()>& cond,
                            std::chrono::steady_clock::time_point deadline);
PLATFORM_API bool PumpUntil(const std::function<bool()>& cond, std::chrono::milliseconds timeout);
// Dispatches every message that is ready now (due timers and readable sockets included) without
// waiting; returns how many. A WM_QUIT met on the way is left for GetMessage.
PLATFORM_API int PumpPending();

// ---- Watched sockets -------------------------------------------------------------------------

// The loop wakes when fd becomes readable and calls callback(fd) from a dispatch; while the fd
// stays readable, it is called again each time the loop looks. Replaces an earlier watch of fd.
PLATFORM_API void WatchSocket(int fd, std::function<void(int fd)> callback);
PLATFORM_API void UnwatchSocket(int fd);

// ---- Exceptions escaping handlers ------------------------------------------------------------

struct DispatchFailure {
    HWND hWnd = nullptr;        // the window whose procedure threw; NULL for callbacks
    UINT message = 0;           // the message being handled
    std::string what;           // the exception's message text
    UINT boxType = MB_ICONSTOP; // how the default report shows it
    bool userAlerted = false;   // a CUserException: its box has been shown already
};
using ExceptionReportHook = std::function<void(const DispatchFailure&)>;
// Installs the hook and returns the previous one; an empty hook restores the default, which
// reports as the framework does: a message box with the text (through the message-box handler,
// so tests and the host see it), except for a user exception, whose box was shown already, and
// for WM_CREATE and WM_PAINT, whose failure only fails the creation or the paint (one line to
// stderr).
PLATFORM_API ExceptionReportHook SetExceptionReportHook(ExceptionReportHook hook);
// Reports the exception being handled (call from a catch block): frees a caught framework
// exception (CException*) after taking its message.
PLATFORM_API void ReportCurrentException(HWND hWnd, UINT message);

// ---- State for tests -------------------------------------------------------------------------

// Number of running timers (window and thread timers).
PLATFORM_API size_t TimerCount();
// One running timer as the loop holds it.
struct TimerState {
    HWND hWnd = nullptr; // NULL for a thread timer
    UINT_PTR id = 0;
    UINT periodMs = 0;
    uint64_t dueMs = 0; // on the installed clock
};
PLATFORM_API std::vector<TimerState> RunningTimers();
PLATFORM_API bool HasTimer(HWND hWnd, UINT_PTR nIDEvent);
// Messages waiting in the queue (not counting timers that are due but not yet queued).
PLATFORM_API size_t QueuedMessageCount();
// Drops queued messages, the quit request, thread timers and socket watches: a clean loop for the
// next test. Window timers go with their windows.
PLATFORM_API void ResetMessageLoop();

// ---- Wait backend ----------------------------------------------------------------------------

// How the loop sleeps: the seam between the loop and the operating system.
class PLATFORM_API WaitBackend {
public:
    virtual ~WaitBackend();
    // Sleeps until a descriptor of fds is readable (marking ready[i]), Wake() is called, or
    // timeoutMs passes (-1: no limit). Returns the number of readable descriptors.
    virtual int Wait(const int* fds, bool* ready, size_t count, int timeoutMs) = 0;
    // Ends a Wait from any thread (or makes the next one return at once).
    virtual void Wake() = 0;
};
// The poll() backend with an eventfd for wake-ups.
PLATFORM_API std::unique_ptr<WaitBackend> MakePollWaitBackend();
// Replaces the backend (NULL: a new poll backend); for tests of the loop itself.
PLATFORM_API void InstallWaitBackend(std::unique_ptr<WaitBackend> backend);

} // namespace platform
