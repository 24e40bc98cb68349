// The message loop's two performance promises:
//  - idle with the SNMP pump's 20 ms timer running, the loop sleeps between ticks: the process
//    uses no measurable processor time (reported as cpu_ms_per_s: processor milliseconds per
//    second of real time, and ticks_per_s);
//  - a reply on a watched socket is handled as soon as it arrives, not at the next tick: the
//    time from the write to the callback (reported in microseconds, median and 99th percentile).
#include "platform/msg_loop.h"
#include "platform/wnd.h"

#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ProcessCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

class CTickWnd : public CWnd {
public:
    int ticks = 0;

protected:
    afx_msg void OnTimer(UINT_PTR) { ++ticks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTickWnd, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

void BM_IdleLoopWith20msTimer(benchmark::State& state) {
    CTickWnd wnd;
    wnd.CreateEx(0, "Pump", "Snmp EventProcessor", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr);
    wnd.SetTimer(0, 20);
    const auto span = std::chrono::milliseconds(state.range(0));
    double cpuMs = 0;
    double realMs = 0;
    for (auto _ : state) {
        int ticksBefore = wnd.ticks;
        double cpuBefore = ProcessCpuMs();
        auto start = Clock::now();
        platform::PumpUntil([] { return false; }, span);
        realMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        cpuMs += ProcessCpuMs() - cpuBefore;
        benchmark::DoNotOptimize(wnd.ticks - ticksBefore);
    }
    state.counters["cpu_ms_per_s"] = cpuMs / (realMs / 1000.0);
    state.counters["ticks_per_s"] = wnd.ticks / (realMs / 1000.0);
    wnd.DestroyWindow();
}
BENCHMARK(BM_IdleLoopWith20msTimer)
    ->Arg(1500)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_WatchedSocketWakeLatency(benchmark::State& state) {
    int sv[2];
    if (socketpair(AF_UNIX, SOCK_DGRAM, 0, sv) != 0) {
        state.SkipWithError("socketpair failed");
        return;
    }
    // The pump's timer runs as in the module, so a late wake-up would show as ~20 ms.
    CTickWnd wnd;
    wnd.CreateEx(0, "Pump", "Snmp EventProcessor", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr);
    wnd.SetTimer(0, 20);

    std::atomic<int64_t> sentAt{0};
    std::vector<double> latenciesUs;
    bool got = false;
    platform::WatchSocket(sv[0], [&](int fd) {
        char buf[16];
        if (read(fd, buf, sizeof buf) > 0) {
            auto now = Clock::now().time_since_epoch().count();
            latenciesUs.push_back(static_cast<double>(now - sentAt.load()) / 1000.0);
            got = true;
        }
    });
    for (auto _ : state) {
        got = false;
        std::thread writer([&] {
            // Let the loop fall asleep first.
            std::this_thread::sleep_for(std::chrono::microseconds(2000));
            sentAt = Clock::now().time_since_epoch().count();
            (void)write(sv[1], "r", 1);
        });
        platform::PumpUntil([&] { return got; }, std::chrono::seconds(2));
        writer.join();
    }
    platform::UnwatchSocket(sv[0]);
    wnd.DestroyWindow();
    close(sv[0]);
    close(sv[1]);
    if (latenciesUs.empty())
        return;
    std::sort(latenciesUs.begin(), latenciesUs.end());
    state.counters["median_us"] = latenciesUs[latenciesUs.size() / 2];
    state.counters["p99_us"] =
        latenciesUs[std::min(latenciesUs.size() - 1, latenciesUs.size() * 99 / 100)];
    state.counters["max_us"] = latenciesUs.back();
}
BENCHMARK(BM_WatchedSocketWakeLatency)->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
