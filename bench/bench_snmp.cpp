// The SNMP layer against net-snmp used directly, side by side in one run, both talking to the
// simulated device on loopback:
//   - a synchronous get of a group of 10 scalars (CSnmpSession::Get vs snmp_sess_synch_response);
//   - an asynchronous walk of a 256-row table (an asynchronous CSnmpBinding refresh driven by the
//     message loop vs a get-next loop on net-snmp's session list driven by select()).
// The counters "ratio_to_direct" of the layer's benchmarks compare the two. The Paired forms time
// both sides alternately in one loop, so both see the same machine; their "ratio" is the figure:
// targets at most 1.05 for the scalar group and 1.10 for the walk.
#include <benchmark/benchmark.h>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <sys/select.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <ratio>
#include <sstream>
#include <string>
#include <vector>

#include "common/exception.h"
#include "platform/msg_loop.h"
#include "snmp/snmp_binding.h"
#include "snmp/snmp_event_pump.h"

#ifdef KWR_HAVE_TEST_SUPPORT
#include "tests/support/peers.h"
#endif

namespace {

// Ten scalars, numbered 1 to 10 under the `.1` branch of `kBase`; odd ones are served and declared
// as display strings and even ones as integers.
constexpr int kScalars = 10;
// Rows per column of the walked table. Both walk forms succeed only when exactly this many rows
// come back.
constexpr int kRows = 256;
const char* const kBase = "1.3.6.1.4.1.99999";

// Returns the base OID of scalar `i`, without the `.0` instance suffix; `ScalarOid(3)` gives
// "1.3.6.1.4.1.99999.1.3".
std::string ScalarOid(int i) {
    return std::string(kBase) + ".1." + std::to_string(i);
}
// Returns the base OID of table column `c` under the `.2.1` branch. Rows are appended as a single
// trailing index.
std::string ColumnOid(int c) {
    return std::string(kBase) + ".2.1." + std::to_string(c);
}

// Builds the device's data file, one "oid|type|value" line per object. For example, scalar 3 gives
// "…1.3.0|4|value-3" and scalar 4 gives "…1.4.0|2|28". Table row 5 gives 5 in column 1, "row-5" in
// column 2 and 15 in column 3.
std::string BenchData() {
    std::ostringstream d;
    d << "1.3.6.1.2.1.1.5.0|4|bench\n";
    for (int i = 1; i <= kScalars; ++i)
        d << ScalarOid(i) << ".0|"
          << (i % 2 ? "4|value-" + std::to_string(i) : "2|" + std::to_string(i * 7)) << "\n";
    // Columns are written in full one after another, so the lines run in the lexicographic OID
    // order a get-next walk follows.
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= kRows; ++r) {
            d << ColumnOid(c) << "." << r << "|";
            if (c == 2)
                d << "4|row-" << r << "\n";
            else
                d << "2|" << (c == 1 ? r : r * 3) << "\n";
        }
    return d.str();
}

// Process-wide state built once by `E()`: whether the simulated device is up, why not if it
// failed, its UDP port, and the per-iteration times that later benchmarks compare against.
struct Env {
    bool ok = false;
    std::string why;
    unsigned short port = 0;
#ifdef KWR_HAVE_TEST_SUPPORT
    std::unique_ptr<kwr::test::TempDir> dir;
    std::unique_ptr<kwr::test::DevsimPeer> devsim;
#endif
    std::map<std::string, double> perIteration; // mean seconds per iteration by benchmark
};

// Lazily starts the SNMP layer and the simulated device on first use. `started` is set before any
// work, so a failed start is not retried; every later call returns the same `Env` with `ok` false
// and `why` set.
Env& E() {
    static Env env;
    static bool started = false;
    if (started)
        return env;
    started = true;
#ifdef KWR_HAVE_TEST_SUPPORT
    env.dir = std::make_unique<kwr::test::TempDir>("kwrbenchsnmp");
    try {
        // The layer's global session must be up before any `CSnmpSession` or binding is used. If
        // it fails, `ok` stays false and every benchmark skips with the exception's message.
        InitGlobalSnmpSession(env.dir->Path().c_str());
    } catch (CVRException* e) {
        env.why = e->GetMessageText().GetString();
        e->Delete();
        return env;
    }
    const std::string data = env.dir->File("bench.snmprec");
    kwr::test::WriteFile(data, BenchData());
    kwr::test::DevsimOptions options;
    options.dataFile = data;
    options.mibFile = "none";
    env.devsim = std::make_unique<kwr::test::DevsimPeer>(options);
    // `Start` fills `why` on failure, and the early return leaves `port` at 0 and `ok` false.
    if (!env.devsim->Start(&env.why))
        return env;
    env.port = env.devsim->Port();
    env.ok = true;
#else
    env.why = "built without the test peers";
#endif
    return env;
}

// Stores the mean seconds per iteration under `name`. When the `direct` benchmark has already
// stored a positive time in this run, it also publishes this benchmark's time divided by that one.
void Record(benchmark::State& state, const std::string& name, const std::string& direct,
            std::chrono::steady_clock::duration total) {
    // The `max` with 1 keeps the division defined when a benchmark skipped before completing any
    // iteration.
    const double seconds =
        std::chrono::duration<double>(total).count() /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    E().perIteration[name] = seconds;
    // Depends on registration order: the direct form must run first in the same process, or no
    // ratio appears.
    if (!direct.empty() && E().perIteration.count(direct) && E().perIteration[direct] > 0)
        state.counters["ratio_to_direct"] = seconds / E().perIteration[direct];
}

// ---- set-up shared by the direct and the layered forms -------------------------------------

// The same agent, version, community and time-out for both forms, so only the layer differs.
// `peer` must outlive the open call (net-snmp copies it there).
netsnmp_session DirectSetup(const std::string& peer) {
    // Starts from the library defaults, then overrides only what both forms must share.
    netsnmp_session setup;
    snmp_sess_init(&setup);
    setup.peername = const_cast<char*>(peer.c_str());
    setup.version = SNMP_VERSION_2c;
    setup.community = reinterpret_cast<u_char*>(const_cast<char*>("tolvex"));
    // The community length must match the string given above; the two are set separately.
    setup.community_len = 6;
    // net-snmp counts this time-out in microseconds, so this is 3 seconds, with one retry.
    setup.timeout = 3000000;
    setup.retries = 1;
    return setup;
}

std::string DirectPeer() {
    return "udp:127.0.0.1:" + std::to_string(E().port);
}

// Turns dotted text into an OID array. `length` goes in as the buffer's capacity and comes back as
// the number of parsed sub-identifiers, which sets the vector's size.
std::vector<oid> ParseOid(const std::string& text) {
    oid name[MAX_OID_LEN];
    size_t length = MAX_OID_LEN;
    read_objid(text.c_str(), name, &length);
    return std::vector<oid>(name, name + length);
}

// Points a layered session at the same device and community as `DirectSetup`.
void ConfigureSession(CSnmpSession& session) {
    session.m_strAgentAddress = "127.0.0.1";
    session.m_nAgentPort = E().port;
    session.m_nVersion = 1;
    session.m_strReadCommunity = "tolvex";
    session.m_nTimeout = 300;
}

// Declares the same ten scalars the direct form requests, with the syntax each has in the data
// file.
void AddScalarItems(CSnmpVarList& list) {
    for (int i = 1; i <= kScalars; ++i)
        list.AddItem(ScalarOid(i).c_str(), "scalar",
                     i % 2 ? SNMP_SYNTAX_DISPLAYSTR : SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY,
                     nullptr);
}

// Declares the three table columns, with column 1 as the single key column. The layer walks the
// table from these declarations.
void AddWalkColumns(CSnmpVarList& list) {
    list.SetItemType(MVT_FMV);
    list.SetKeyCount(1);
    list.AddItem(ColumnOid(1).c_str(), "index", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_NOTACCESS,
                 nullptr);
    list.AddItem(ColumnOid(2).c_str(), "name", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READONLY,
                 nullptr);
    list.AddItem(ColumnOid(3).c_str(), "value", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY, nullptr);
}

// ---- synchronous scalar group ------------------------------------------------------------

std::vector<std::vector<oid>> ScalarNames() {
    // Appends the `.0` instance suffix so the names match the scalar entries in the data file.
    std::vector<std::vector<oid>> names;
    for (int i = 1; i <= kScalars; ++i)
        names.push_back(ParseOid(ScalarOid(i) + ".0"));
    return names;
}

// One synchronous get of the scalar group; the number of values received, or -1 on failure.
int DirectScalarGet(void* handle, const std::vector<std::vector<oid>>& names) {
    // Puts all ten names into one request, so a single round trip fetches the whole group.
    netsnmp_pdu* pdu = snmp_pdu_create(SNMP_MSG_GET);
    for (auto& name : names)
        snmp_add_null_var(pdu, name.data(), name.size());
    netsnmp_pdu* response = nullptr;
    const int status = snmp_sess_synch_response(handle, pdu, &response);
    int count = -1;
    // Counts the returned variables only when transport and agent both succeeded, so 10 is the
    // expected count. The response is freed on every path where one arrived.
    if (status == STAT_SUCCESS && response && response->errstat == SNMP_ERR_NOERROR) {
        count = 0;
        for (netsnmp_variable_list* v = response->variables; v; v = v->next_variable)
            ++count;
    }
    if (response)
        snmp_free_pdu(response);
    return count;
}

void BM_ScalarGroupGet_NetSnmpDirect(benchmark::State& state) {
    if (!E().ok) {
        state.SkipWithError(E().why.c_str());
        return;
    }
    // `peer` is kept in a local because the setup points into its buffer until `snmp_sess_open`
    // has copied it.
    const std::string peer = DirectPeer();
    netsnmp_session setup = DirectSetup(peer);
    void* handle = snmp_sess_open(&setup);
    if (!handle) {
        state.SkipWithError("snmp_sess_open failed");
        return;
    }
    const std::vector<std::vector<oid>> names = ScalarNames();
    // Timing covers the whole loop, and `Record` divides it by the iteration count.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const int count = DirectScalarGet(handle, names);
        if (count < 0) {
            state.SkipWithError("request failed");
            break;
        }
        benchmark::DoNotOptimize(count);
    }
    // Stored as "scalar-direct", which the layered scalar benchmark looks up for its ratio.
    Record(state, "scalar-direct", "", std::chrono::steady_clock::now() - start);
    snmp_sess_close(handle);
}

void BM_ScalarGroupGet_CSnmpSession(benchmark::State& state) {
    if (!E().ok) {
        state.SkipWithError(E().why.c_str());
        return;
    }
    CSnmpSession session;
    ConfigureSession(session);
    AddScalarItems(session.m_varList);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        try {
            // An exception from the layer ends the loop and marks the benchmark skipped. The
            // exception object is released with `Delete` after its text is taken.
            session.Get(true);
        } catch (CVRException* e) {
            state.SkipWithError(e->GetMessageText().GetString());
            e->Delete();
            break;
        }
        // Reads a field of the last received item so the fetch cannot be treated as unused.
        benchmark::DoNotOptimize(session.m_varList.GetItem(kScalars - 1)->strValue.GetLength());
    }
    Record(state, "scalar-session", "scalar-direct", std::chrono::steady_clock::now() - start);
}

// ---- asynchronous table walk ---------------------------------------------------------------

struct DirectWalk {
    // State shared between the receive callback and `RunDirectWalk` through the callback's `magic`
    // pointer. `done` ends the select loop, and `failed` marks a transport or send failure as
    // opposed to the normal end of the table.
    netsnmp_session* session = nullptr;
    std::vector<oid> column2, column3;
    int rows = 0;
    bool done = false;
    bool failed = false;
};

void SendNext(DirectWalk* walk, const oid* name2, size_t length2, const oid* name3, size_t length3);

// Handles each get-next response. A time-out or other non-receive operation sets `failed`; an
// error status or fewer than two variables only sets `done`, and the walk then fails on its row
// count.
int DirectCallback(int operation, netsnmp_session*, int, netsnmp_pdu* pdu, void* magic) {
    auto* walk = static_cast<DirectWalk*>(magic);
    if (operation != NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE || !pdu ||
        pdu->errstat != SNMP_ERR_NOERROR || !pdu->variables || !pdu->variables->next_variable) {
        walk->failed = operation != NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE;
        walk->done = true;
        return 1;
    }
    netsnmp_variable_list* first = pdu->variables;
    netsnmp_variable_list* second = first->next_variable;
    if (first->type == SNMP_ENDOFMIBVIEW ||
        snmp_oidtree_compare(walk->column2.data(), walk->column2.size(), first->name,
                             first->name_length) != 0) {
        walk->done = true;
        return 1;
    }
    ++walk->rows;
    // Chains the next request from the OIDs just returned, so only one request is outstanding at a
    // time.
    SendNext(walk, first->name, first->name_length, second->name, second->name_length);
    return 1;
}

void SendNext(DirectWalk* walk, const oid* name2, size_t length2, const oid* name3,
              size_t length3) {
    netsnmp_pdu* pdu = snmp_pdu_create(SNMP_MSG_GETNEXT);
    snmp_add_null_var(pdu, name2, length2);
    snmp_add_null_var(pdu, name3, length3);
    // `snmp_async_send` returns 0 on failure and leaves the PDU with the caller, hence the free.
    // Setting `done` as well stops the select loop.
    if (!snmp_async_send(walk->session, pdu, DirectCallback, walk)) {
        snmp_free_pdu(pdu);
        walk->failed = walk->done = true;
    }
}

// Uses `snmp_open` rather than the single-session API because the session must be on net-snmp's
// global list that `snmp_select_info`, `snmp_read` and `snmp_timeout` serve.
bool OpenDirectWalk(DirectWalk& walk) {
    const std::string peer = DirectPeer();
    netsnmp_session setup = DirectSetup(peer);
    walk.session = snmp_open(&setup);
    if (!walk.session)
        return false;
    walk.column2 = ParseOid(ColumnOid(2));
    walk.column3 = ParseOid(ColumnOid(3));
    return true;
}

bool RunDirectWalk(DirectWalk& walk) {
    // Resets the shared state so the same open session can be walked once per iteration.
    walk.rows = 0;
    walk.done = walk.failed = false;
    // The first get-next from the bare column OIDs returns row 1 of columns 2 and 3.
    SendNext(&walk, walk.column2.data(), walk.column2.size(), walk.column3.data(),
             walk.column3.size());
    while (!walk.done) {
        fd_set readable;
        FD_ZERO(&readable);
        int maxfd = 0, block = 1;
        timeval timeout{};
        // Fills in the session sockets and the next retry time. `block` stays 1 when nothing is
        // pending, and `select` then waits without a time limit.
        snmp_select_info(&maxfd, &readable, &timeout, &block);
        // A zero or negative result lets `snmp_timeout` resend or expire requests. Expiry reaches
        // `DirectCallback` with a time-out operation, which ends the walk as failed.
        const int n = select(maxfd, &readable, nullptr, nullptr, block ? nullptr : &timeout);
        if (n > 0)
            snmp_read(&readable);
        else
            snmp_timeout();
    }
    return !walk.failed && walk.rows == kRows;
}

void BM_TableWalk256_NetSnmpDirect(benchmark::State& state) {
    if (!E().ok) {
        state.SkipWithError(E().why.c_str());
        return;
    }
    DirectWalk walk;
    if (!OpenDirectWalk(walk)) {
        state.SkipWithError("snmp_open failed");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!RunDirectWalk(walk)) {
            state.SkipWithError("walk failed");
            break;
        }
    }
    Record(state, "walk-direct", "", std::chrono::steady_clock::now() - start);
    // Reports the row count of the last completed walk.
    state.counters["rows"] = walk.rows;
    snmp_close(walk.session);
}

class WalkBinding : public CSnmpBinding {
public:
    // The done callback reaches this object through `m_pGetDoneData`, then records completion and
    // the layer's result code for `Walk` and the benchmarks to check.
    WalkBinding() : CSnmpBinding(nullptr) {
        m_pfnGetDone = [](CSnmpBinding*, const SnmpResult* r, void* data) {
            auto* self = static_cast<WalkBinding*>(data);
            self->done = true;
            self->code = r->nCode;
        };
        m_pGetDoneData = this;
    }
    // One asynchronous walk of the table, driven by the message loop until its end.
    void Walk() {
        rows = 0;
        done = false;
        Refresh();
        // Runs the message loop until the done callback fires or 30 seconds pass. On a time-out
        // `done` stays false, and the callers treat that as failure.
        platform::PumpUntil([&] { return done; }, std::chrono::seconds(30));
    }
    // Called by the layer once per table row, so `rows` ends at 256 for a complete walk.
    void OnRowReceived(CSnmpVarList*) override { ++rows; }
    int rows = 0;
    bool done = false;
    int code = 0;
};

void BM_TableWalk256_CSnmpBinding(benchmark::State& state) {
    if (!E().ok) {
        state.SkipWithError(E().why.c_str());
        return;
    }
    WalkBinding binding;
    ConfigureSession(binding.m_session);
    AddWalkColumns(binding.m_session.m_varList);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        binding.Walk();
        // A walk counts only if it finished, reported code 0 and delivered every row.
        if (!binding.done || binding.code != 0 || binding.rows != kRows) {
            state.SkipWithError("walk failed");
            break;
        }
    }
    Record(state, "walk-binding", "walk-direct", std::chrono::steady_clock::now() - start);
    state.counters["rows"] = binding.rows;
}

// ---- paired runs ---------------------------------------------------------------------------
// Both forms alternate inside one loop, so drift of the machine (other load, frequency) hits
// them alike; the counters give the mean time of each and their ratio.

// Mean time per iteration of each form of a paired run, in `Period` units named by `unit`.
template <class Period>
void SetPairCounters(benchmark::State& state, std::chrono::steady_clock::duration direct,
                     std::chrono::steady_clock::duration layer, const std::string& unit) {
    // Example: over 1000 iterations with 400 ms direct and 420 ms layer, the counters are 400 and
    // 420 microseconds with a ratio of 1.05. A zero direct time gives a ratio of 0.
    const double n =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    const double directMean = std::chrono::duration<double, Period>(direct).count() / n;
    const double layerMean = std::chrono::duration<double, Period>(layer).count() / n;
    state.counters["direct_" + unit] = directMean;
    state.counters["layer_" + unit] = layerMean;
    state.counters["ratio"] = directMean > 0 ? layerMean / directMean : 0;
}

// One direct handle and one layered session, opened once and reused by every iteration of the
// paired scalar run.
struct ScalarPair {
    void* handle = nullptr;
    std::vector<std::vector<oid>> names;
    std::unique_ptr<CSnmpSession> session;
};

bool MakeScalarPair(ScalarPair& pair) {
    const std::string peer = DirectPeer();
    netsnmp_session setup = DirectSetup(peer);
    // If the direct open fails, the layered session is never created.
    pair.handle = snmp_sess_open(&setup);
    if (!pair.handle)
        return false;
    pair.names = ScalarNames();
    pair.session = std::make_unique<CSnmpSession>();
    ConfigureSession(*pair.session);
    AddScalarItems(pair.session->m_varList);
    return true;
}

void BM_ScalarGroupGet_Paired(benchmark::State& state) {
    if (!E().ok) {
        state.SkipWithError(E().why.c_str());
        return;
    }
    ScalarPair pair;
    if (!MakeScalarPair(pair)) {
        state.SkipWithError("snmp_sess_open failed");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration direct{}, layer{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        // Each iteration times the direct get first and the layered get right after, with `t1`
        // separating the two spans.
        if (DirectScalarGet(pair.handle, pair.names) < 0) {
            state.SkipWithError("direct request failed");
            break;
        }
        auto t1 = Clock::now();
        pair.session->Get(true);
        auto t2 = Clock::now();
        // Totals grow only after both calls return, so an iteration that ends in a skip adds
        // nothing.
        direct += t1 - t0;
        layer += t2 - t1;
    }
    SetPairCounters<std::micro>(state, direct, layer, "us");
    snmp_sess_close(pair.handle);
}

void BM_TableWalk256_Paired(benchmark::State& state) {
    if (!E().ok) {
        state.SkipWithError(E().why.c_str());
        return;
    }
    DirectWalk walk;
    if (!OpenDirectWalk(walk)) {
        state.SkipWithError("snmp_open failed");
        return;
    }
    WalkBinding binding;
    ConfigureSession(binding.m_session);
    AddWalkColumns(binding.m_session.m_varList);
    using Clock = std::chrono::steady_clock;
    Clock::duration direct{}, layer{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        // Both walks run against the same device in turn, and each resets its own row count before
        // starting.
        if (!RunDirectWalk(walk)) {
            state.SkipWithError("direct walk failed");
            break;
        }
        auto t1 = Clock::now();
        binding.Walk();
        auto t2 = Clock::now();
        if (!binding.done || binding.rows != kRows) {
            state.SkipWithError("layer walk failed");
            break;
        }
        // Totals are added only once both walks have passed their checks.
        direct += t1 - t0;
        layer += t2 - t1;
    }
    SetPairCounters<std::milli>(state, direct, layer, "ms");
    snmp_close(walk.session);
}

} // namespace

// Direct first, so the layer's ratio can be computed against it in the same run.
BENCHMARK(BM_ScalarGroupGet_NetSnmpDirect)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
// Registered after the direct form so `Record` can find "scalar-direct" when it computes this
// form's ratio.
BENCHMARK(BM_ScalarGroupGet_CSnmpSession)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
// Walks are reported in milliseconds with a longer minimum time, since each one takes 256 or more
// round trips.
BENCHMARK(BM_TableWalk256_NetSnmpDirect)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TableWalk256_CSnmpBinding)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// Paired runs get longer minimum times because every iteration performs both forms.
BENCHMARK(BM_ScalarGroupGet_Paired)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_TableWalk256_Paired)->Unit(benchmark::kMillisecond)->MinTime(4.0);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Unrecognised command-line arguments end the run with exit status 1 before any benchmark
    // starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
#ifdef KWR_HAVE_TEST_SUPPORT
    // The simulated device is stopped before the global SNMP session is torn down.
    E().devsim.reset();
#endif
    ExitGlobalSnmpSession();
    return 0;
}
