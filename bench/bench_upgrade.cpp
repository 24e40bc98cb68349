// Firmware upgrade of a device list of 100 simulated devices.
//
// The script's own delays dominate a run: the queue looks every 100 ms while a device's settings
// are awaited, and the waits for acknowledgements and reboots are the host's. What the module
// itself costs is the processor time this process spends (module, platform loop and host
// together, so an upper bound), reported as a share of the run's wall time: `overhead_pct`,
// which must stay below 5. `rss_growth_kb` is the resident memory gained between the first
// and the last run: flat means it stays near 0 however many runs there are.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/process_usage.h"
#include "host/host_env.h"
#include "platform/msgbox.h"

#ifdef KWR_HAVE_TEST_SUPPORT
#include "tests/support/peers.h"

namespace {

constexpr int kDevices = 100;

using bench::CpuSeconds;
using bench::ResidentKb;

struct Environment {
    kwr::test::TempDir home{"kwrbench"};
    std::unique_ptr<kwr::test::DevsimPeer> device;
    host::HostWindows windows;
    CFTPServer ftp;
    host::ModuleHandle module; // unloaded first
    std::string error;

    bool Start() {
        setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
        setenv("KWR5170_TEMP_DIR", (home.Path() + "/tmp").c_str(), 1);
        platform::SetMessageBoxHandler([](const platform::MessageBoxRequest& box) { return IDOK; });
        kwr::test::DevsimOptions options;
        options.devices = kDevices;
        options.restartSilenceMs = 0;
        device = std::make_unique<kwr::test::DevsimPeer>(options);
        if (!device->Start(&error))
            return false;
        if (!windows.Create()) {
            error = "host windows";
            return false;
        }
        if (!module.Load(KWR_MODULE_PATH, &error))
            return false;
        ftp.AddUser("ftpuser", "ftp-secret", "/srv");
        ftp.SetIpAddress("127.0.0.1");
        module.Api().SetSnmpParameter(host::AddressToNetworkOrder("127.0.0.1"), "tolvex", "gurnash",
                                      device->Port(), 100);
        return true;
    }

    void FillList() {
        CListCtrl& list = windows.DeviceList();
        list.DeleteAllItems();
        for (int i = 1; i <= kDevices; ++i)
            windows.AddDevice("127.0.0." + std::to_string(i), "KWR-5170",
                              "02004B5170" + std::to_string(10 + i % 90), "255.0.0.0");
    }
};

// Built on first use and torn down by main() after the runs, so the simulated devices stop and
// the module unloads before the program ends.
std::unique_ptr<Environment> g_env;

void BM_UpgradeHundredDevices(benchmark::State& state) {
    if (!g_env) {
        g_env = std::make_unique<Environment>();
        Environment* env = g_env.get();
        if (!env->Start()) {
            state.SkipWithError(("cannot start: " + env->error).c_str());
            return;
        }
    }
    Environment* env = g_env.get();
    double wallTotal = 0, cpuTotal = 0;
    long firstRss = -1, lastRss = 0;
    int okRows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        env->FillList();
        state.ResumeTiming();
        const double cpu0 = CpuSeconds();
        const auto wall0 = std::chrono::steady_clock::now();
        const int result = env->module.Api().UpgradeFirmware(
            &env->ftp, &env->windows.DeviceList(), nullptr, "/srv/fw/fw.bin", 100, 100, 50, 10);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        const double cpu = CpuSeconds() - cpu0;
        benchmark::DoNotOptimize(result);
        wallTotal += wall;
        cpuTotal += cpu;
        okRows = 0;
        for (int row = 0; row < kDevices; ++row)
            okRows += env->windows.Cell(row, host::kColStatus) == "OK";
        lastRss = ResidentKb();
        if (firstRss < 0)
            firstRss = lastRss;
    }
    state.counters["wall_s"] = wallTotal / static_cast<double>(state.iterations());
    state.counters["cpu_s"] = cpuTotal / static_cast<double>(state.iterations());
    state.counters["overhead_pct"] = wallTotal > 0 ? 100.0 * cpuTotal / wallTotal : 0;
    state.counters["ok_rows"] = okRows;
    state.counters["rss_kb"] = static_cast<double>(lastRss);
    state.counters["rss_growth_kb"] = static_cast<double>(lastRss - firstRss);
}
BENCHMARK(BM_UpgradeHundredDevices)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
#endif

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
#ifdef KWR_HAVE_TEST_SUPPORT
    g_env.reset();
#endif
    return 0;
}
