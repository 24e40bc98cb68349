// CSnmpSession against a live agent on loopback (net-snmp's snmpd with a private subtree).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/collections.h"
#include "platform/settings.h"
#include "snmp/netsnmp_adapter.h"
#include "snmp/snmp_event_pump.h"
#include "snmp_test_env.h"
#include "tests/support/hostile_responder.h"
#include "tests/support/peers.h"

using namespace snmptest;

namespace {

const std::string P = kPrivate;

std::string Oid(const std::string& tail) {
    return P + tail;
}

class SessionLive : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureSnmpLayer();
        REQUIRE_SNMPD();
        port = SnmpdAgent().port;
    }
    unsigned short port = 0;
};

// The system group of the agent: scalars at OID plus ".0"; the write-only item is not asked.
TEST_F(SessionLive, ScalarGetMatchesReadableItemsInOrder) {
    const SnmpVarItem rows[] = {
        {"1.3.6.1.2.1.1.5", "sysName", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READONLY},
        {"1.3.6.1.2.1.1.4", "sysContact", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_WRITEONLY},
        {"1.3.6.1.2.1.1.6", "sysLocation", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READWRITE},
        {"1.3.6.1.2.1.1.2", "sysObjectID", SNMP_SYNTAX_OBJECTID, SNMP_ACCESS_READONLY},
        {"1.3.6.1.2.1.1.7", "sysServices", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_INVALID},
        {"1.3.6.1.2.1.1.3", "sysUpTime", SNMP_SYNTAX_TIMETICKS, SNMP_ACCESS_READONLY},
        {nullptr},
    };
    for (int version : {0, 1}) {
        CSnmpSession session;
        AimAtAgent(session, port);
        session.m_nVersion = version;
        session.m_varList = CSnmpVarList(rows, SVT_SV, 0);
        EXPECT_FALSE(session.Get(true));
        CSnmpVarList& list = session.m_varList;
        EXPECT_EQ(CString("snmpd-peer"), list.GetItem(0)->strValue);
        EXPECT_TRUE(list.GetItem(1)->strValue.IsEmpty());
        EXPECT_EQ(CString("test"), list.GetItem(2)->strValue);
        EXPECT_EQ(0, CString(list.GetItem(3)->strValue).Find("1.3.6.1.4.1.8072"));
        EXPECT_TRUE(list.GetItem(4)->strValue.IsEmpty());
        EXPECT_NE(-1, list.GetItem(5)->strValue.Find(':'));
        EXPECT_EQ(CString("1.3.6.1.2.1.1.5.0"), list.GetItem(0)->strWalkOid);
    }
}

TEST_F(SessionLive, MissingScalarThrowsNoSuchNameInEveryVersion) {
    for (int version : {0, 1}) {
        CSnmpSession session;
        AimAtAgent(session, port);
        session.m_nVersion = version;
        session.m_varList.AddItem(Oid(".7.7").c_str(), "missing", SNMP_SYNTAX_INTEGER,
                                  SNMP_ACCESS_READONLY, nullptr);
        CString text;
        EXPECT_EQ(-102, CodeOf([&] { session.Get(true); }, &text)) << version;
        EXPECT_EQ(CString("(SNMP) Variable does not exist!"), text);
    }
}

const SnmpVarItem kTable1[] = {
    {"1.3.6.1.4.1.99999.1.1.1", "index", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_NOTACCESS},
    {"1.3.6.1.4.1.99999.1.1.2", "name", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.99999.1.1.3", "number", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE},
    {nullptr},
};

TEST_F(SessionLive, ThreeRowWalkRowByRow) {
    for (int version : {0, 1}) {
        CSnmpSession session;
        AimAtAgent(session, port);
        session.m_nVersion = version;
        session.m_varList = CSnmpVarList(kTable1, MVT_FMV, 1);
        CSnmpVarList& list = session.m_varList;
        for (int row = 1; row <= 3; ++row) {
            ASSERT_TRUE(session.Get(row == 1)) << "row " << row;
            EXPECT_EQ(CString(std::to_string(row).c_str()), list.GetItem(0)->strValue);
            EXPECT_EQ(CString(("row-" + std::to_string(row)).c_str()), list.GetItem(1)->strValue);
            EXPECT_EQ(CString(std::to_string(row * 10).c_str()), list.GetItem(2)->strValue);
        }
        EXPECT_FALSE(session.Get(false));
    }
}

TEST_F(SessionLive, SparseColumnReadsNotDoneForTheMissingRow) {
    const SnmpVarItem rows[] = {
        {"1.3.6.1.4.1.99999.2.1.1", "index", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_NOTACCESS},
        {"1.3.6.1.4.1.99999.2.1.2", "text", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READONLY},
        {"1.3.6.1.4.1.99999.2.1.3", "value", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY},
        {nullptr},
    };
    CSnmpSession session;
    AimAtAgent(session, port);
    session.m_nVersion = 1;
    session.m_varList = CSnmpVarList(rows, MVT_FMV, 1);
    CSnmpVarList& list = session.m_varList;
    const char* expected[3][3] = {
        {"1", "s-1", "100"}, {"2", "s-2", "(NOTDONE)"}, {"3", "s-3", "300"}};
    for (int row = 0; row < 3; ++row) {
        ASSERT_TRUE(session.Get(row == 0)) << row;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(CString(expected[row][i]), list.GetItem(i)->strValue) << row << "," << i;
    }
    EXPECT_FALSE(session.Get(false));
}

// An SNMPv1 agent whose view ends with the table answers noSuchName with the OIDs asked.
TEST_F(SessionLive, Version1EndOfViewEndsTheWalkQuietly) {
    CSnmpSession session;
    AimAtAgent(session, port);
    session.m_nVersion = 0;
    session.m_strReadCommunity = "tailview";
    session.m_varList = CSnmpVarList(kTable1, MVT_FMV, 1);
    int rows = 0;
    bool more = session.Get(true);
    while (more && rows < 10) {
        ++rows;
        more = session.Get(false);
    }
    EXPECT_EQ(3, rows);
    // The same end in SNMPv2c comes as endOfMibView.
    session.m_nVersion = 1;
    rows = 0;
    more = session.Get(true);
    while (more && rows < 10) {
        ++rows;
        more = session.Get(false);
    }
    EXPECT_EQ(3, rows);
}

TEST_F(SessionLive, SetWithAnIndexListSendsOnlyThoseItems) {
    const SnmpVarItem rows[] = {
        {"1.3.6.1.4.1.99999.3.1", "s1", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READWRITE},
        {"1.3.6.1.4.1.99999.3.2", "s2", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READWRITE},
        {"1.3.6.1.4.1.99999.3.3", "s3", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READWRITE},
        {"1.3.6.1.4.1.99999.3.4", "s4", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READWRITE},
        {"1.3.6.1.4.1.99999.3.5", "s5", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READONLY},
        {nullptr},
    };
    CSnmpSession session;
    AimAtAgent(session, port);
    session.m_nVersion = 1;
    session.m_varList = CSnmpVarList(rows, SVT_SV, 0);
    for (int i = 0; i < 5; ++i)
        session.m_varList.GetItem(i)->strValue = "keep";
    ClearSetLog();
    CStringList values;
    values.AddTail("first");
    values.AddTail("second");
    EXPECT_FALSE(session.Set(false, "1,3", &values));
    const std::vector<std::string> log = SetLog();
    ASSERT_EQ(2u, log.size());
    EXPECT_NE(std::string::npos, log[0].find("first"));
    EXPECT_EQ(0u, log[0].find(P + ".3.2.0"));
    EXPECT_NE(std::string::npos, log[1].find("second"));
    EXPECT_EQ(0u, log[1].find(P + ".3.4.0"));
    // The list keeps its old values and access words.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(CString("keep"), session.m_varList.GetItem(i)->strValue);
    EXPECT_EQ(SNMP_ACCESS_READWRITE, session.m_varList.GetItem(0)->nAccess);
    EXPECT_EQ(SNMP_ACCESS_READONLY, session.m_varList.GetItem(4)->nAccess);

    // An empty index list sends every sent item with its current value.
    ClearSetLog();
    session.Set(false, "", nullptr);
    EXPECT_EQ(4u, SetLog().size());
}

// Asynchronous requests: completions come only from pump ticks.
struct Completion {
    int calls = 0;
    SnmpResult result;
    int rows = 0;
    CString firstValue;
    std::uint64_t tick = 0;
};

void Record(const SnmpResult* result, CSnmpVarList* list, void* data) {
    auto* c = static_cast<Completion*>(data);
    ++c->calls;
    c->result = *result;
    c->tick = GetSnmpPumpTickCount();
    EXPECT_TRUE(IsInsideSnmpPumpTick());
    if (list->GetItemCount() > 0)
        c->firstValue = list->GetItem(0)->strValue;
}

TEST_F(SessionLive, AsyncGetCompletesInALaterTick) {
    CSnmpSession session;
    AimAtAgent(session, port);
    session.m_nVersion = 1;
    AddSysName(session.m_varList);
    Completion done;
    session.GetAsync(Record, true, &done);
    EXPECT_EQ(1, session.GetPendingCount());
    EXPECT_EQ(0, done.calls);
    ASSERT_TRUE(PumpFor([&] { return done.calls > 0; }));
    EXPECT_EQ(1, done.calls);
    EXPECT_EQ(0, done.result.nCode);
    EXPECT_EQ(CString("(VrSNMP++) Ok!"), done.result.strMessage);
    EXPECT_TRUE(done.result.bEnd);
    EXPECT_EQ(CString("snmpd-peer"), done.firstValue);
    EXPECT_EQ(CString("127.0.0.1"), done.result.strPeerAddress);
    EXPECT_EQ(port, done.result.nPeerPort);
    // The session's own list is untouched by the reply.
    EXPECT_TRUE(session.m_varList.GetItem(0)->strValue.IsEmpty());
    EXPECT_EQ(0, session.GetPendingCount());
}

TEST_F(SessionLive, AsyncTimeOutReportsTheTimeOutCode) {
    const kwr::test::SilentUdpPort silent;
    CSnmpSession session;
    AimAtAgent(session, silent.Port());
    session.m_nTimeout = 20;
    session.m_nRetries = 1;
    AddSysName(session.m_varList);
    Completion done;
    session.GetAsync(Record, true, &done);
    ASSERT_TRUE(PumpFor([&] { return done.calls > 0; }, 5000));
    EXPECT_EQ(1, done.calls);
    EXPECT_EQ(-405, done.result.nCode);
    EXPECT_EQ(CString("(SNMPClass) SNMP request timed out!"), done.result.strMessage);
    EXPECT_TRUE(done.result.bEnd);
    EXPECT_EQ(0, session.GetPendingCount());
    // A synchronous request to the same silent port throws the same code.
    EXPECT_EQ(-405, CodeOf([&] { session.Get(true); }));
}

TEST_F(SessionLive, DestroyingASessionWaitsForItsOutstandingReply) {
    auto* session = new CSnmpSession;
    AimAtAgent(*session, port);
    session->m_nVersion = 1;
    AddSysName(session->m_varList);
    Completion done;
    session->GetAsync(Record, true, &done);
    const auto start = std::chrono::steady_clock::now();
    delete session;
    EXPECT_EQ(1, done.calls);
    EXPECT_EQ(0, done.result.nCode);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
}

// A session destroyed inside a completion cannot wait (no tick runs inside a tick): its request
// is cancelled, and its completion never runs afterwards.
struct Destroyer {
    CSnmpSession* victim = nullptr;
    int calls = 0;
};

void DestroyVictim(const SnmpResult*, CSnmpVarList*, void* data) {
    auto* d = static_cast<Destroyer*>(data);
    ++d->calls;
    delete d->victim;
    d->victim = nullptr;
}

TEST_F(SessionLive, NoCompletionRunsForADestroyedSession) {
    CSnmpSession trigger;
    AimAtAgent(trigger, port);
    trigger.m_nVersion = 1;
    AddSysName(trigger.m_varList);
    // The victim's agent answers only once the victim is gone, however slowly the trigger's
    // answer comes.
    std::atomic<bool> destroyed{false};
    kwr::test::HostileResponder victimsAgent([&](const kwr::test::WireRequest& request) {
        kwr::test::WaitFor([&] { return destroyed.load(); }, std::chrono::seconds(20));
        return std::vector<kwr::test::WireReply>{kwr::test::EchoNulls(request)};
    });
    ASSERT_TRUE(victimsAgent.Start());
    auto* victim = new CSnmpSession;
    AimAtAgent(*victim, victimsAgent.Port());
    victim->m_nVersion = 1;
    victim->m_nTimeout = 3000;
    victim->m_nRetries = 0;
    victim->m_varList = trigger.m_varList;
    Completion late;
    victim->GetAsync(Record, true, &late);
    Destroyer destroyer{victim};
    trigger.GetAsync(DestroyVictim, true, &destroyer);
    ASSERT_TRUE(PumpFor([&] { return destroyer.calls > 0; }));
    destroyed = true;
    // The victim's answer comes in and is read, and nothing runs for it.
    PumpFor([] { return false; }, 300);
    EXPECT_EQ(0, late.calls);
    EXPECT_EQ(0u, snmpio::PendingRequestCount());
}

// An exception escaping a completion neither stops the pump nor reaches net-snmp.
void Throwing(const SnmpResult*, CSnmpVarList*, void* data) {
    ++*static_cast<int*>(data);
    throw std::runtime_error("page failed");
}

TEST_F(SessionLive, ExceptionInACompletionLeavesThePumpRunning) {
    CSnmpSession session;
    AimAtAgent(session, port);
    session.m_nVersion = 1;
    AddSysName(session.m_varList);
    int thrown = 0;
    session.GetAsync(Throwing, true, &thrown);
    ASSERT_TRUE(PumpFor([&] { return thrown > 0; }));
    EXPECT_TRUE(GetSnmpEventProcessor().IsRunning());
    EXPECT_FALSE(IsInsideSnmpPumpTick());
    Completion next;
    session.GetAsync(Record, true, &next);
    ASSERT_TRUE(PumpFor([&] { return next.calls > 0; }));
    EXPECT_EQ(0, next.result.nCode);
}

// The pump's timer runs only while a request is outstanding: an idle module takes no wake-ups,
// and the next request sets the timer again.
TEST_F(SessionLive, PumpTimerRunsOnlyWhileRequestsAreOutstanding) {
    CSnmpSession session;
    AimAtAgent(session, port);
    AddSysName(session.m_varList);
    for (int round = 0; round < 2; ++round) {
        Completion done;
        session.GetAsync(Record, true, &done);
        EXPECT_NE(0u, GetSnmpEventProcessor().m_nTimerId) << "round " << round;
        ASSERT_TRUE(PumpFor([&] { return done.calls > 0; }));
        EXPECT_EQ(0, done.result.nCode);
        EXPECT_EQ(0u, GetSnmpEventProcessor().m_nTimerId) << "round " << round;
        EXPECT_TRUE(GetSnmpEventProcessor().IsRunning());
    }
}

struct WalkStep {
    int calls = 0;
    SnmpResult result;
    CSnmpVarList received;
};

void KeepList(const SnmpResult* result, CSnmpVarList* list, void* data) {
    auto* step = static_cast<WalkStep*>(data);
    ++step->calls;
    step->result = *result;
    step->received = *list;
}

// The caller carries a walk on from the list it received, as the bindings do.
TEST_F(SessionLive, AsyncTableWalkEndsWithTheEndFlag) {
    CSnmpSession session;
    AimAtAgent(session, port);
    session.m_nVersion = 1;
    session.m_varList = CSnmpVarList(kTable1, MVT_FMV, 1);
    std::vector<CString> names;
    bool first = true;
    for (int request = 0; request < 6; ++request) {
        WalkStep step;
        session.GetAsync(KeepList, first, &step);
        first = false;
        ASSERT_TRUE(PumpFor([&] { return step.calls > 0; }));
        ASSERT_EQ(0, step.result.nCode);
        if (step.result.bEnd)
            break;
        names.push_back(step.received.GetItem(1)->strValue);
        session.m_varList = step.received;
    }
    ASSERT_EQ(3u, names.size());
    EXPECT_EQ(CString("row-3"), names[2]);
}

TEST_F(SessionLive, Version3WithEachSecurityLevelAndProtocol) {
    const V3User cases[] = {
        kMd5DesUser,
        kShaDesUser,
        {"shaaes", 3, 3, "shaaespass", 19, "shaaesprivacy"},
        {"md5only", 2, 2, "md5onlypass", 1, ""},
        {"plain", 1, 1, "", 1, ""},
    };
    for (const V3User& c : cases) {
        for (bool async : {false, true}) {
            CSnmpSession session;
            AimAtAgent(session, port);
            UseV3User(session, c);
            AddSysName(session.m_varList);
            if (!async) {
                CString text;
                EXPECT_EQ(0, CodeOf([&] { session.Get(true); }, &text))
                    << c.user << " " << text.GetString();
                EXPECT_EQ(CString("snmpd-peer"), session.m_varList.GetItem(0)->strValue) << c.user;
                continue;
            }
            Completion done;
            session.GetAsync(Record, true, &done);
            ASSERT_TRUE(PumpFor([&] { return done.calls > 0; })) << c.user;
            EXPECT_EQ(1, done.calls);
            EXPECT_EQ(0, done.result.nCode) << c.user << " " << done.result.strMessage.GetString();
            EXPECT_EQ(CString("snmpd-peer"), done.firstValue) << c.user;
        }
    }
}

TEST_F(SessionLive, Version3WrongPassPhraseGivesTheUsmError) {
    CSnmpSession session;
    AimAtAgent(session, port);
    UseV3User(session, kShaDesUser);
    AddSysName(session.m_varList);
    // First with the right pass phrase, so the keys the library derived for this user are
    // cached; a changed pass phrase must not reuse them.
    ASSERT_EQ(0, CodeOf([&] { session.Get(true); }));
    session.m_strAuthPassPhrase = "not-the-pass";
    CString text;
    EXPECT_EQ(-308, CodeOf([&] { session.Get(true); }, &text));
    EXPECT_EQ(CString("(SNMPv3USM) Authentication failure!"), text);
    Completion done;
    session.GetAsync(Record, true, &done);
    ASSERT_TRUE(PumpFor([&] { return done.calls > 0; }));
    PumpFor([] { return false; }, 300);
    EXPECT_EQ(1, done.calls); // once, although the library reports such replies twice
    EXPECT_EQ(-308, done.result.nCode);
    EXPECT_TRUE(done.result.bEnd);
    // And back: the right pass phrase works again.
    session.m_strAuthPassPhrase = "shadespass";
    EXPECT_EQ(0, CodeOf([&] { session.Get(true); }));
}

TEST_F(SessionLive, Version3UnknownUserAndUnsupportedPrivacy) {
    CSnmpSession session;
    AimAtAgent(session, port);
    session.m_nVersion = 3;
    session.m_nSecurityModel = 3;
    session.m_nSecurityLevel = 1;
    session.m_strSecurityName = "nobody";
    AddSysName(session.m_varList);
    EXPECT_EQ(-304, CodeOf([&] { session.Get(true); }));
    // IDEA (and triple DES) have no engine here: refused before anything is sent.
    UseV3User(session, kShaDesUser);
    session.m_nPrivProtocol = 9;
    CString text;
    EXPECT_EQ(-313, CodeOf([&] { session.Get(true); }, &text));
    EXPECT_EQ(CString("(SNMPv3USM) Unsupported PrivProtocol!"), text);
    EXPECT_EQ(-313, CodeOf([&] { session.GetAsync(Record, true, nullptr); }));
    EXPECT_EQ(0, session.GetPendingCount());
}

TEST_F(SessionLive, RequestBuildingFailures) {
    CSnmpSession session;
    AimAtAgent(session, port);
    AddSysName(session.m_varList);
    EXPECT_EQ(-510, CodeOf([&] { session.Get(false); }));
    session.m_varList.SetItemType(4);
    EXPECT_EQ(-515, CodeOf([&] { session.Get(true); }));
    session.m_varList.SetItemType(SVT_SV);
    session.m_strAgentAddress = "no such host.invalid";
    EXPECT_EQ(-509, CodeOf([&] { session.Get(true); }));
    EXPECT_EQ(-509, CodeOf([&] { session.GetAsync(Record, true, nullptr); }));
    session.m_bEnabled = false;
    EXPECT_FALSE(session.Get(true));
}

} // namespace

namespace {

// The first asynchronous request to an SNMPv3 agent learns its engine id without blocking the
// thread; later requests reuse it. net-snmp would run a discovery of its own inside the send and
// wait for it, for the whole time-out when the agent is silent.
TEST_F(SessionLive, Version3FirstAsyncRequestDiscoversTheEngineWithoutBlocking) {
    snmpio::ForgetEngineIds();
    kwr::test::HostileResponder silent(
        [](const kwr::test::WireRequest&) { return std::vector<kwr::test::WireReply>{}; });
    ASSERT_TRUE(silent.Start());
    CSnmpSession session;
    AimAtAgent(session, silent.Port());
    UseV3User(session, kMd5DesUser);
    AddSysName(session.m_varList);
    Completion done;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(0, CodeOf([&] { session.GetAsync(Record, true, &done); }));
    // Waiting would take the three seconds of each of the two tries.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
    EXPECT_EQ(0, done.calls);
    ASSERT_TRUE(PumpFor([&] { return done.calls > 0; }, 10000));
    EXPECT_EQ(-405, done.result.nCode);
    // The probe and its one resend, nothing else.
    EXPECT_EQ(2u, silent.RequestCount());
    EXPECT_EQ(0u, snmpio::CachedEngineIdCount());

    AimAtAgent(session, port);
    done = Completion();
    session.GetAsync(Record, true, &done);
    EXPECT_EQ(0, done.calls);
    ASSERT_TRUE(PumpFor([&] { return done.calls > 0; }));
    EXPECT_EQ(0, done.result.nCode) << done.result.strMessage.GetString();
    EXPECT_EQ(CString("snmpd-peer"), done.firstValue);
    EXPECT_EQ(1u, snmpio::CachedEngineIdCount());
}

TEST(SnmpLayer, StartWritesTheBootsFileAndHandsTheValueOn) {
    EnsureSnmpLayer();
    unsigned boots = 0;
    ASSERT_EQ(0,
              GetBootCounter(JoinBootCounterPath(BootFolder().c_str()), kSnmpLocalEngineId, boots));
    EXPECT_EQ(boots, GetCurrentEngineBoots());
    EXPECT_EQ(boots, snmpio::LocalEngineBoots());
    EXPECT_TRUE(GetSnmpEventProcessor().IsRunning());
    EXPECT_NE(nullptr, GetSnmpEventProcessor().GetSafeHwnd());
    const SnmpSessionDefaults& d = GetSnmpSessionDefaults();
    EXPECT_EQ(CString("127.0.0.1"), d.strAgentAddress);
    EXPECT_EQ(161, d.nAgentPort);
    EXPECT_EQ(0, d.nVersion);
    EXPECT_EQ(100, d.nTimeout);
    CSnmpSession session;
    EXPECT_EQ(1, session.m_nRetries);
    EXPECT_EQ(d.strReadCommunity, session.m_strReadCommunity);
}

// Stopping and starting again (an unload and a new load of the module) raises the boots value
// and leaves a working layer; a second stop does nothing.
TEST(SnmpLayer, RestartRaisesTheBootsValue) {
    EnsureSnmpLayer();
    const unsigned before = GetCurrentEngineBoots();
    ExitGlobalSnmpSession();
    ExitGlobalSnmpSession();
    EXPECT_FALSE(IsGlobalSnmpSessionStarted());
    EXPECT_FALSE(GetSnmpEventProcessor().IsRunning());
    ASSERT_TRUE(InitGlobalSnmpSession(BootFolder().c_str()));
    EXPECT_EQ(before + 1, GetCurrentEngineBoots());
    EXPECT_EQ(before + 1, snmpio::LocalEngineBoots());
    if (!SnmpdAgent().port)
        return;
    CSnmpSession session;
    AimAtAgent(session, SnmpdAgent().port);
    AddSysName(session.m_varList);
    session.Get(true);
    EXPECT_EQ(CString("snmpd-peer"), session.m_varList.GetItem(0)->strValue);
}

} // namespace

namespace {

// The row limit is read when the layer starts, as a bounded number: a value beyond the range is
// refused rather than cut into another limit, or into none.
TEST(SnmpLayer, TheWalkRowLimitSettingIsReadAsABoundedNumber) {
    EnsureSnmpLayer();
    kwr::test::TempDir dir("kwrsnmpsettings");
    const char* previous = std::getenv("KWR5170_SETTINGS");
    const std::string saved = previous ? previous : "";
    ::setenv("KWR5170_SETTINGS", dir.File("settings.ini").c_str(), 1);
    struct Case {
        const char* value;
        int limit;
    };
    const Case cases[] = {
        {"25", 25},
        {"65536", 65536},
        {"65537", kDefaultSnmpWalkRowLimit},
        {"0", kDefaultSnmpWalkRowLimit},
        {"-3", kDefaultSnmpWalkRowLimit},
        // 2^32 + 25 and 3 * 2^31 - 1: cut to an int they read 25 and 2^31 - 1 (no bound).
        {"4294967321", kDefaultSnmpWalkRowLimit},
        {"6442450943", kDefaultSnmpWalkRowLimit},
        {"many", kDefaultSnmpWalkRowLimit},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::SetSetting("Module", "SnmpWalkRowLimit", c.value));
        ExitGlobalSnmpSession();
        ASSERT_TRUE(InitGlobalSnmpSession(BootFolder().c_str()));
        EXPECT_EQ(GetSnmpWalkRowLimit(), c.limit) << c.value;
    }
    if (previous)
        ::setenv("KWR5170_SETTINGS", saved.c_str(), 1);
    else
        ::unsetenv("KWR5170_SETTINGS");
    SetSnmpWalkRowLimit(0);
}

// A start that fails on the boots file leaves net-snmp started; the stop that follows ends it,
// and the layer can be started again in a good folder.
TEST(SnmpLayer, FailedStartIsUndoneByTheStop) {
    EnsureSnmpLayer();
    ExitGlobalSnmpSession();
    const std::string bad = BootFolder() + "/unreadable";
    ::mkdir(bad.c_str(), 0700);
    ::mkdir((bad + "/VrSNMP_PP_BootCounter").c_str(), 0700);
    CString text;
    EXPECT_EQ(-507, CodeOf([&] { InitGlobalSnmpSession(bad.c_str()); }, &text));
    EXPECT_EQ(CString("(VrSNMP++) Error when loading SNMP engine boots counter!"), text);
    ExitGlobalSnmpSession();
    ExitGlobalSnmpSession();
    EXPECT_FALSE(IsGlobalSnmpSessionStarted());
    const std::string readOnly = BootFolder() + "/readonly";
    ::mkdir(readOnly.c_str(), 0500);
    if (::access((readOnly + "/.").c_str(), W_OK) != 0) {
        EXPECT_EQ(-508, CodeOf([&] { InitGlobalSnmpSession(readOnly.c_str()); }, &text));
        EXPECT_EQ(CString("(VrSNMP++) Error when saving SNMP engine boots counter!"), text);
        ExitGlobalSnmpSession();
    }
    ASSERT_TRUE(InitGlobalSnmpSession(BootFolder().c_str()));
    EXPECT_TRUE(GetSnmpEventProcessor().IsRunning());
}

// The boots counter never passes 2^31 - 1: a file at the maximum loads, and the value stays there
// (and is handed on) at every later start.
TEST(SnmpLayer, BootsCounterStaysAtItsMaximum) {
    EnsureSnmpLayer();
    ExitGlobalSnmpSession();
    kwr::test::TempDir folder("kwrboots");
    const std::string file = folder.File("VrSNMP_PP_BootCounter");
    const std::string line = "5672534E4D505F50505F4170706C69636174696F6E ";
    for (unsigned start : {2147483646u, 2147483647u, 2147483647u}) {
        ASSERT_TRUE(kwr::test::WriteFile(file, line + std::to_string(start) + "\n"));
        ASSERT_EQ(0, CodeOf([&] { InitGlobalSnmpSession(folder.Path().c_str()); })) << start;
        EXPECT_EQ(2147483647u, GetCurrentEngineBoots());
        EXPECT_EQ(2147483647u, snmpio::LocalEngineBoots());
        EXPECT_EQ(line + "2147483647\n", kwr::test::ReadFile(file));
        ExitGlobalSnmpSession();
    }
    ASSERT_TRUE(InitGlobalSnmpSession(BootFolder().c_str()));
}

// A folder that is not private to this user keeps no boots file: the start fails with the save
// error, and nothing is written into the current folder or through a planted link.
TEST(SnmpLayer, RefusedBootsFolderFailsTheStart) {
    EnsureSnmpLayer();
    ExitGlobalSnmpSession();
    kwr::test::TempDir scratch("kwrbootsref");
    const std::string real = scratch.File("real");
    ASSERT_EQ(0, ::mkdir(real.c_str(), 0700));
    const std::string link = scratch.File("link");
    ASSERT_EQ(0, ::symlink(real.c_str(), link.c_str()));
    const std::string open = scratch.File("open");
    ASSERT_EQ(0, ::mkdir(open.c_str(), 0700));
    ASSERT_EQ(0, ::chmod(open.c_str(), 0777));
    std::vector<std::string> refused = {"", "relative/folder", link, link + "/", open};
    const std::string foreign = scratch.File("foreign");
    ASSERT_EQ(0, ::mkdir(foreign.c_str(), 0700));
    if (::geteuid() == 0 && ::chown(foreign.c_str(), 65534, 65534) == 0)
        refused.push_back(foreign);
    char cwd[4096];
    ASSERT_NE(nullptr, ::getcwd(cwd, sizeof(cwd)));
    ASSERT_EQ(0, ::chdir(scratch.Path().c_str()));
    for (const std::string& folder : refused) {
        CString text;
        EXPECT_EQ(-508, CodeOf([&] { InitGlobalSnmpSession(folder.c_str()); }, &text)) << folder;
        EXPECT_EQ(CString("(VrSNMP++) Error when saving SNMP engine boots counter!"), text);
        ExitGlobalSnmpSession();
    }
    EXPECT_NE(0, ::access(scratch.File("VrSNMP_PP_BootCounter").c_str(), F_OK));
    EXPECT_NE(0, ::access((real + "/VrSNMP_PP_BootCounter").c_str(), F_OK));
    ASSERT_EQ(0, ::chdir(cwd));
    ASSERT_TRUE(InitGlobalSnmpSession(BootFolder().c_str()));
}

// The file is written through a new temporary file and renamed: a link planted at its name is
// replaced, never written through, and no temporary file stays behind.
TEST(SnmpLayer, BootsFileReplacesALinkAtItsName) {
    kwr::test::TempDir folder("kwrbootslink");
    const std::string victim = folder.File("victim");
    ASSERT_TRUE(kwr::test::WriteFile(victim, "keep me\n"));
    const std::string file = folder.File("VrSNMP_PP_BootCounter");
    ASSERT_EQ(0, ::symlink(victim.c_str(), file.c_str()));
    ASSERT_EQ(0, SaveBootCounter(file.c_str(), kSnmpLocalEngineId, 3));
    EXPECT_EQ("keep me\n", kwr::test::ReadFile(victim));
    struct stat st;
    ASSERT_EQ(0, ::lstat(file.c_str(), &st));
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(0600u, st.st_mode & 0777);
    unsigned boots = 0;
    EXPECT_EQ(0, GetBootCounter(file.c_str(), kSnmpLocalEngineId, boots));
    EXPECT_EQ(3u, boots);
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(2u, entries); // the victim and the boots file
}

} // namespace

namespace {

// A synchronous request blocks on its own session: an asynchronous reply that arrives meanwhile
// waits for the next tick.
TEST_F(SessionLive, NoCompletionRunsInsideASynchronousRequest) {
    CSnmpSession async;
    AimAtAgent(async, port);
    async.m_nVersion = 1;
    AddSysName(async.m_varList);
    CSnmpSession sync;
    AimAtAgent(sync, port);
    sync.m_nVersion = 1;
    sync.m_varList = CSnmpVarList(kTable1, MVT_FMV, 1);
    Completion done;
    async.GetAsync(Record, true, &done);
    for (bool more = sync.Get(true); more;)
        more = sync.Get(false);
    EXPECT_EQ(0, done.calls);
    ASSERT_TRUE(PumpFor([&] { return done.calls > 0; }));
    EXPECT_EQ(0, done.result.nCode);
}

} // namespace

namespace {

void StopLayer(const SnmpResult*, CSnmpVarList*, void* data) {
    ++*static_cast<int*>(data);
    ExitGlobalSnmpSession();
}

// The layer stopped from inside a completion (the module unloading in a callback): the tick
// ends without setting the timer again and without touching what was closed.
TEST(SnmpLayer, StopFromInsideACompletion) {
    EnsureSnmpLayer();
    if (!SnmpdAgent().port)
        GTEST_SKIP() << "snmpd: " << SnmpdAgent().startError;
    {
        CSnmpSession session;
        AimAtAgent(session, SnmpdAgent().port);
        AddSysName(session.m_varList);
        CSnmpSession second;
        AimAtAgent(second, SnmpdAgent().port);
        second.m_varList = session.m_varList;
        int stopped = 0, late = 0;
        session.GetAsync(StopLayer, true, &stopped);
        second.GetAsync([](const SnmpResult*, CSnmpVarList*, void* d) { ++*static_cast<int*>(d); },
                        true, &late);
        ASSERT_TRUE(PumpFor([&] { return stopped > 0; }));
        PumpFor([] { return false; }, 200);
        EXPECT_FALSE(GetSnmpEventProcessor().IsRunning());
        EXPECT_FALSE(IsGlobalSnmpSessionStarted());
        EXPECT_LE(late, 1);
    }
    ASSERT_TRUE(InitGlobalSnmpSession(BootFolder().c_str()));
    EXPECT_TRUE(GetSnmpEventProcessor().IsRunning());
}

} // namespace

namespace {

// Without the pump window (its start failed, or it was stopped), a destroyed session still
// waits for its reply by reading the sockets itself.
TEST_F(SessionLive, DestroyWaitsEvenWithoutThePumpWindow) {
    GetSnmpEventProcessor().Stop();
    Completion done;
    {
        CSnmpSession session;
        AimAtAgent(session, port);
        AddSysName(session.m_varList);
        session.GetAsync(Record, true, &done);
    }
    EXPECT_EQ(1, done.calls);
    EXPECT_EQ(CString("snmpd-peer"), done.firstValue);
    ASSERT_TRUE(GetSnmpEventProcessor().Start());
}

} // namespace
