// CSnmpBinding's refresh and save roads against the live agent.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/exception.h"
#include "platform/msgbox.h"
#include "snmp/netsnmp_adapter.h"
#include "snmp/snmp_binding.h"
#include "snmp/snmp_event_pump.h"
#include "snmp_test_env.h"
#include "tests/support/peers.h"

using namespace snmptest;

namespace {

// Table 1 of the pass script. Column 1 is the key when the list is built as MVT_FMV with key count
// 1, and column 3 is the only writable column, which Save writes. The entry with a null OID ends
// the array.
const SnmpVarItem kTable1[] = {
    {"1.3.6.1.4.1.99999.1.1.1", "index", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_NOTACCESS},
    {"1.3.6.1.4.1.99999.1.1.2", "name", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.99999.1.1.3", "number", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE},
    {nullptr},
};

// Standard scalars that snmpd answers itself, outside the private subtree.
const SnmpVarItem kScalars[] = {
    {"1.3.6.1.2.1.1.5", "sysName", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READONLY},
    {"1.3.6.1.2.1.1.6", "sysLocation", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READONLY},
    {nullptr},
};

// Records what the roads do, and when.
class RecordingBinding : public CSnmpBinding {
public:
    // The parent is null. Both completions carry this object as their data pointer, so the static
    // callbacks can reach the counters.
    RecordingBinding() : CSnmpBinding(nullptr) {
        m_pfnGetDone = &RecordingBinding::GetDone;
        m_pfnSetDone = &RecordingBinding::SetDone;
        m_pGetDoneData = this;
        m_pSetDoneData = this;
    }
    // Records, for each row, the pump tick (to prove rows arrive on separate ticks), the second
    // item's value (the name column of kTable1), and whether m_bBusy stayed set. throwInRow makes
    // the hook fail with code -999.
    void OnRowReceived(CSnmpVarList* pList) override {
        rowTicks.push_back(GetSnmpPumpTickCount());
        rowNames.push_back(pList->GetItemCount() > 1 ? pList->GetItem(1)->strValue : CString());
        busyInRows = busyInRows && m_bBusy;
        if (throwInRow)
            ThrowVRException("(test) row hook failed", -999);
    }
    static void GetDone(CSnmpBinding* binding, const SnmpResult* result, void* data) {
        auto* self = static_cast<RecordingBinding*>(data);
        // The binding handed to the completion must be this same object.
        EXPECT_EQ(binding, self);
        ++self->getDone;
        self->lastGet = *result;
    }
    static void SetDone(CSnmpBinding*, const SnmpResult* result, void* data) {
        auto* self = static_cast<RecordingBinding*>(data);
        ++self->setDone;
        self->lastSet = *result;
    }

    std::vector<std::uint64_t> rowTicks;
    std::vector<CString> rowNames;
    // Starts true and is ANDed on each row, so a single row seen while the binding is not busy
    // leaves it false.
    bool busyInRows = true;
    bool throwInRow = false;
    int getDone = 0;
    int setDone = 0;
    SnmpResult lastGet, lastSet;
};

class BindingLive : public ::testing::Test {
protected:
    // Every test talks SNMPv1 to the shared snmpd, and message boxes are captured and answered
    // with IDOK instead of being shown; TearDown restores the previous handler.
    void SetUp() override {
        EnsureSnmpLayer();
        REQUIRE_SNMPD();
        binding.m_session.m_nVersion = 1;
        AimAtAgent(binding.m_session, SnmpdAgent().port);
        previous = platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            captions.push_back(r.caption);
            return IDOK;
        });
    }
    void TearDown() override { platform::SetMessageBoxHandler(previous); }

    RecordingBinding binding;
    platform::MessageBoxHandler previous;
    std::vector<CString> boxes, captions;
};

// An asynchronous refresh returns at once, busy and with no rows yet. The three rows arrive on
// three distinct pump ticks, the completion runs once, and busy clears. The extra 100 ms of
// pumping checks that no late row or second completion follows.
TEST_F(BindingLive, AsyncTableRefreshRowHookOncePerTickCallbackOnce) {
    binding.m_session.m_varList = CSnmpVarList(kTable1, MVT_FMV, 1);
    EXPECT_TRUE(binding.Refresh());
    EXPECT_TRUE(binding.m_bBusy);
    EXPECT_TRUE(binding.rowTicks.empty());
    ASSERT_TRUE(PumpFor([&] { return binding.getDone > 0; }));
    PumpFor([] { return false; }, 100);
    ASSERT_EQ(3u, binding.rowTicks.size());
    // Putting the ticks into a set drops duplicates, so a size of 3 shows that each row had its
    // own tick.
    EXPECT_EQ(3u, std::set<std::uint64_t>(binding.rowTicks.begin(), binding.rowTicks.end()).size());
    EXPECT_EQ(CString("row-1"), binding.rowNames[0]);
    EXPECT_EQ(CString("row-3"), binding.rowNames[2]);
    EXPECT_TRUE(binding.busyInRows);
    EXPECT_EQ(1, binding.getDone);
    EXPECT_EQ(0, binding.lastGet.nCode);
    EXPECT_FALSE(binding.m_bBusy);
    EXPECT_EQ(3, binding.m_nRowCount);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(BindingLive, AsyncScalarRefreshOneRowOneCallback) {
    binding.m_session.m_varList = CSnmpVarList(kScalars, SVT_SV, 0);
    binding.Refresh();
    ASSERT_TRUE(PumpFor([&] { return binding.getDone > 0; }));
    PumpFor([] { return false; }, 100);
    EXPECT_EQ(1u, binding.rowTicks.size());
    EXPECT_EQ(1, binding.getDone);
    EXPECT_FALSE(binding.m_bBusy);
}

// The silent port never answers, so the request times out after its short time-out and one retry.
// The time-out text appears in a box with an empty caption before the completion receives -405.
TEST_F(BindingLive, AsyncTimeOutShowsABoxThenCallsBack) {
    const kwr::test::SilentUdpPort silent;
    binding.m_session.m_nAgentPort = silent.Port();
    binding.m_session.m_nTimeout = 20;
    binding.m_session.m_varList = CSnmpVarList(kScalars, SVT_SV, 0);
    binding.Refresh();
    ASSERT_TRUE(PumpFor([&] { return binding.getDone > 0; }));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(CString("(SNMPClass) SNMP request timed out!"), boxes[0]);
    EXPECT_EQ(CString(""), captions[0]);
    EXPECT_EQ(-405, binding.lastGet.nCode);
    EXPECT_FALSE(binding.m_bBusy);
}

// A message box inside a completion runs a nested loop; no second tick runs inside it, even
// with replies waiting on the socket.
TEST_F(BindingLive, NoTickRunsInsideAModalBoxOfACompletion) {
    // A second, independent session whose request is started from inside the box, while the
    // binding's completion is still running.
    CSnmpSession other;
    AimAtAgent(other, SnmpdAgent().port);
    other.m_nVersion = 1;
    other.m_varList = CSnmpVarList(kScalars, SVT_SV, 0);
    int otherDone = 0;
    bool insideTick = false;
    std::uint64_t ticksInsideBox = 0;
    platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        // The box opens inside the failed request's completion, so this runs inside a pump tick.
        insideTick = IsInsideSnmpPumpTick();
        // Something else is in flight; its reply arrives while the box is open.
        other.GetAsync([](const SnmpResult*, CSnmpVarList*, void* d) { ++*static_cast<int*>(d); },
                       true, &otherDone);
        const std::uint64_t before = GetSnmpPumpTickCount();
        // The nested loop runs for 200 ms but must run no SNMP tick, so the other reply waits on
        // the socket until the box returns.
        PumpFor([] { return false; }, 200);
        ticksInsideBox = GetSnmpPumpTickCount() - before;
        return IDOK;
    });
    const kwr::test::SilentUdpPort silent;
    // A time-out of 10 with no retries makes the binding's request fail quickly, which opens the
    // box.
    binding.m_session.m_nAgentPort = silent.Port();
    binding.m_session.m_nTimeout = 10;
    binding.m_session.m_nRetries = 0;
    binding.m_session.m_varList = CSnmpVarList(kScalars, SVT_SV, 0);
    binding.Refresh();
    ASSERT_TRUE(PumpFor([&] { return binding.getDone > 0; }));
    EXPECT_TRUE(insideTick);
    EXPECT_EQ(0u, ticksInsideBox);
    EXPECT_EQ(0, otherDone);
    // Once the box is closed the next tick delivers the other reply.
    ASSERT_TRUE(PumpFor([&] { return otherDone > 0; }));
}

// The row hook throws on the first row. The walk still ends with exactly one completion, carrying
// the hook's -999 and bEnd, and the event processor keeps running.
TEST_F(BindingLive, FailureInsideTheWalkStillEndsTheRoadWithACallback) {
    binding.m_session.m_varList = CSnmpVarList(kTable1, MVT_FMV, 1);
    binding.throwInRow = true;
    binding.Refresh();
    ASSERT_TRUE(PumpFor([&] { return binding.getDone > 0; }));
    PumpFor([] { return false; }, 100);
    EXPECT_EQ(1, binding.getDone);
    EXPECT_EQ(-999, binding.lastGet.nCode);
    EXPECT_TRUE(binding.lastGet.bEnd);
    EXPECT_FALSE(binding.m_bBusy);
    EXPECT_TRUE(GetSnmpEventProcessor().IsRunning());
}

TEST_F(BindingLive, OverlappingRoadsKeepTheBindingBusyUntilTheLastEnds) {
    binding.m_session.m_varList = CSnmpVarList(kTable1, MVT_FMV, 1);
    // Item 0 is the key and item 2 the writable number column, so this Save writes .1.1.3.2 = 21.
    binding.m_session.m_varList.GetItem(0)->strValue = "2";
    binding.m_session.m_varList.GetItem(2)->strValue = "21";
    binding.Save(false, false); // a short road: one set
    binding.Refresh();          // a long road: four requests
    bool busyAfterSave = false;
    ASSERT_TRUE(PumpFor([&] {
        // Samples busy only in the window after Save's completion and before Refresh's, when one
        // road has ended and the other has not.
        if (binding.setDone > 0 && binding.getDone == 0)
            busyAfterSave = binding.m_bBusy;
        return binding.setDone > 0 && binding.getDone > 0;
    }));
    EXPECT_TRUE(busyAfterSave);
    EXPECT_FALSE(binding.m_bBusy);
}

// In sync mode, Save(true, …) writes and then rereads the table, which gives three rows. The set
// log holds one line for .1.1.3.2, carrying 77.
TEST_F(BindingLive, SyncSaveOfATableRereadsOnlyWhenAsked) {
    binding.m_nMode = CSnmpBinding::MODE_SYNC;
    binding.m_session.m_varList = CSnmpVarList(kTable1, MVT_FMV, 1);
    binding.m_session.m_varList.GetItem(0)->strValue = "2";
    binding.m_session.m_varList.GetItem(2)->strValue = "77";
    ClearSetLog();
    CString text;
    EXPECT_EQ(0, CodeOf([&] { binding.Save(true, false); }, &text)) << text.GetString();
    EXPECT_EQ(3u, binding.rowTicks.size());
    const std::vector<std::string> log = SetLog();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ(0u, log[0].find(std::string(kPrivate) + ".1.1.3.2 "));
    EXPECT_NE(std::string::npos, log[0].find("77"));
    binding.rowTicks.clear();
    binding.m_session.m_varList.GetItem(0)->strValue = "2";
    // The walk's end left "(NOTDONE)" in the items; a value that is no number is refused.
    EXPECT_EQ(-511, CodeOf([&] { binding.Save(false, false); }));
    EXPECT_FALSE(binding.m_bBusy);
    binding.m_session.m_varList.GetItem(2)->strValue = "78";
    // With a numeric value back in place, Save(false, …) writes without rereading, so no row hook
    // runs.
    binding.Save(false, false);
    EXPECT_TRUE(binding.rowTicks.empty());
    EXPECT_FALSE(binding.m_bBusy);
}

// data.txt has no .7.7 entry. The sync refresh rethrows -102 with its text, shows no box, and
// clears busy.
TEST_F(BindingLive, SyncRefreshFailureRethrowsAndClearsBusy) {
    binding.m_nMode = CSnmpBinding::MODE_SYNC;
    binding.m_session.m_varList.AddItem("1.3.6.1.4.1.99999.7.7", "missing", SNMP_SYNTAX_INTEGER,
                                        SNMP_ACCESS_READONLY, nullptr);
    CString text;
    EXPECT_EQ(-102, CodeOf([&] { binding.Refresh(); }, &text));
    EXPECT_EQ(CString("(SNMP) Variable does not exist!"), text);
    EXPECT_FALSE(binding.m_bBusy);
    EXPECT_TRUE(boxes.empty());
}

// The only item is marked SNMP_ACCESS_INVALID, leaving nothing to request, yet the row hook still
// runs once.
TEST_F(BindingLive, SyncRefreshOfAnEmptyScalarListStillCallsTheRowHook) {
    binding.m_nMode = CSnmpBinding::MODE_SYNC;
    binding.m_session.m_varList.AddItem("1.3.6.1.2.1.1.5", "sysName", SNMP_SYNTAX_DISPLAYSTR,
                                        SNMP_ACCESS_INVALID, nullptr);
    binding.Refresh();
    EXPECT_EQ(1u, binding.rowTicks.size());
}

} // namespace

namespace {

// The counters live outside the binding so they can be read after it is deleted.
struct Outside {
    int getDone = 0;
    int rows = 0;
};

class OwnedBinding : public CSnmpBinding {
public:
    explicit OwnedBinding(Outside* outside) : CSnmpBinding(nullptr), m_outside(outside) {
        m_pfnGetDone = [](CSnmpBinding*, const SnmpResult*, void* d) {
            ++static_cast<Outside*>(d)->getDone;
        };
        m_pGetDoneData = outside;
    }
    // Counts rows through a pointer that stays valid after the binding is gone.
    void OnRowReceived(CSnmpVarList*) override { ++m_outside->rows; }

private:
    Outside* m_outside;
};

// Destroying a binding in the middle of an asynchronous walk: the destructor waits for the
// reply that is out, the walk stops there, and the page is not called back any more.
TEST_F(BindingLive, DestroyedInTheMiddleOfAWalk) {
    Outside outside;
    auto* owned = new OwnedBinding(&outside);
    owned->m_session.m_nVersion = 1;
    AimAtAgent(owned->m_session, SnmpdAgent().port);
    owned->m_session.m_varList = CSnmpVarList(kTable1, MVT_FMV, 1);
    owned->Refresh();
    // Waits for the first row so that the deletion lands in the middle of the walk.
    ASSERT_TRUE(PumpFor([&] { return outside.rows > 0; }));
    delete owned;
    PumpFor([] { return false; }, 300);
    // After delete, no completion runs, fewer than three rows arrive, and no request is left
    // pending in snmpio.
    EXPECT_EQ(0, outside.getDone);
    EXPECT_LT(outside.rows, 3);
    EXPECT_EQ(0u, snmpio::PendingRequestCount());
}

} // namespace
