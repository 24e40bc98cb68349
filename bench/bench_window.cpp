// Opening the configuration window with every page created, against the simulated device.
//
// BM_OpenWindow: PlugInit until the Information page is shown, then PlugExit (the time per
// iteration is the open plus the close). Counters of the last iteration with the window open:
// `rss_kb`, the host's resident memory (target below 30 MB), and `idle_cpu_pct`, the processor
// time the process spends while the open window sits idle for a second (target: nothing
// measurable beyond the SNMP layer's 20 ms pump tick).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/process_usage.h"
#include "host/host_env.h"
#include "platform/msg_loop.h"
#include "platform/msgbox.h"

#ifdef KWR_HAVE_TEST_SUPPORT
#include "tests/support/peers.h"

namespace {

using bench::CpuSeconds;
using bench::ResidentKb;

// The module's frame and its Information page (the first visible dialog below the view).
CWnd* FindFrame() {
    for (HWND hWnd : platform::TopLevelWindows()) {
        CWnd* pWnd = CWnd::FromHandle(hWnd);
        CString title;
        if (pWnd && pWnd->IsFrameWnd()) {
            pWnd->GetWindowText(title);
            if (title == "KWR-5170")
                return pWnd;
        }
    }
    return nullptr;
}

bool InformationShown(CWnd* pWnd) {
    for (CWnd* pChild : pWnd->GetChildren()) {
        CString text;
        pChild->GetWindowText(text);
        if (text == "Information" && pChild->IsWindowVisible() && pChild->GetDlgCtrlID() == 0)
            return true;
        if (InformationShown(pChild))
            return true;
    }
    return false;
}

struct Environment {
    kwr::test::TempDir home{"kwrbench"};
    std::unique_ptr<kwr::test::DevsimPeer> device;
    host::HostWindows windows;
    host::ModuleHandle module;
    std::string error;

    bool Start() {
        setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
        setenv("KWR5170_TEMP_DIR", (home.Path() + "/tmp").c_str(), 1);
        platform::SetMessageBoxHandler([](const platform::MessageBoxRequest&) { return IDOK; });
        device = std::make_unique<kwr::test::DevsimPeer>(kwr::test::DevsimOptions());
        if (!device->Start(&error))
            return false;
        if (!windows.Create()) {
            error = "host windows";
            return false;
        }
        if (!module.Load(KWR_MODULE_PATH, &error))
            return false;
        module.Api().SetSnmpParameter(host::AddressToNetworkOrder("127.0.0.1"), "tolvex", "gurnash",
                                      device->Port(), 100);
        return true;
    }
};

void BM_OpenWindow(benchmark::State& state) {
    Environment env;
    if (!env.Start()) {
        state.SkipWithError(env.error.c_str());
        return;
    }
    const host::PlugApi& api = env.module.Api();
    long rssKb = 0;
    double idleCpuPct = 0;
    for (auto _ : state) {
        api.Init(nullptr, nullptr, nullptr, nullptr);
        CWnd* pFrame = FindFrame();
        if (!pFrame || !InformationShown(pFrame)) {
            state.SkipWithError("the Information page was not shown");
            break;
        }
        state.PauseTiming();
        rssKb = ResidentKb();
        const double cpu0 = CpuSeconds();
        const auto wall0 = std::chrono::steady_clock::now();
        platform::PumpUntil([] { return false; }, std::chrono::milliseconds(1000));
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        idleCpuPct = 100.0 * (CpuSeconds() - cpu0) / wall;
        state.ResumeTiming();
        api.Exit();
    }
    state.counters["rss_kb"] = static_cast<double>(rssKb);
    state.counters["idle_cpu_pct"] = idleCpuPct;
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

#endif // KWR_HAVE_TEST_SUPPORT

BENCHMARK_MAIN();
