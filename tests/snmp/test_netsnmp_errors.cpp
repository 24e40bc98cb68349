// The failures net-snmp really reports (time-outs, USM reports of a real agent, error statuses)
// and the codes and texts the layer turns them into, for synchronous and asynchronous requests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "snmp/netsnmp_adapter.h"
#include "snmp_test_env.h"
#include "tests/support/hostile_responder.h"
#include "tests/support/peers.h"

using namespace snmptest;

namespace {

struct Provocation {
    const char* what;
    // Aims the session so that its get provokes the failure.
    std::function<void(CSnmpSession&)> aim;
    int code;
    const char* text;
};

class NetSnmpErrors : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        EnsureSnmpLayer();
        silent = std::make_unique<kwr::test::HostileResponder>(
            [](const kwr::test::WireRequest&) { return std::vector<kwr::test::WireReply>{}; });
        silent->Start();
    }
    static void TearDownTestSuite() { silent.reset(); }
    void SetUp() override { REQUIRE_SNMPD(); }

    static void Check(const Provocation& p) {
        CSnmpSession session;
        AimAtAgent(session, SnmpdAgent().port);
        session.m_nTimeout = 50;
        session.m_nRetries = 0;
        AddSysName(session.m_varList);
        p.aim(session);
        CString text;
        EXPECT_EQ(p.code, CodeOf([&] { session.Get(true); }, &text)) << p.what;
        EXPECT_EQ(CString(p.text), text) << p.what;
        AsyncOutcome call;
        session.GetAsync(RecordOutcome, true, &call);
        ASSERT_TRUE(PumpFor([&] { return call.calls > 0; })) << p.what;
        EXPECT_EQ(p.code, call.result.nCode) << p.what;
        EXPECT_EQ(CString(p.text), call.result.strMessage) << p.what;
        EXPECT_TRUE(call.result.bEnd) << p.what;
    }

    static std::unique_ptr<kwr::test::HostileResponder> silent;
};

std::unique_ptr<kwr::test::HostileResponder> NetSnmpErrors::silent;

TEST_F(NetSnmpErrors, RealFailuresTranslateToTheirCodes) {
    auto v3 = [](const V3User& user) { return [user](CSnmpSession& s) { UseV3User(s, user); }; };
    const V3User unknownUser = {"nobody", 1, 1, "", 1, ""};
    const V3User wrongDigest = {"shades", 3, 3, "not-the-pass", 2, "shadesprivacy"};
    const V3User privacyNotConfigured = {"md5only", 3, 2, "md5onlypass", 2, "someprivacy"};
    const Provocation cases[] = {
        {"time-out", [](CSnmpSession& s) { s.m_nAgentPort = silent->Port(); }, -405,
         "(SNMPClass) SNMP request timed out!"},
        {"unknown user", v3(unknownUser), -304, "(SNMPv3USM) Unknown SecurityName!"},
        {"wrong digest", v3(wrongDigest), -308, "(SNMPv3USM) Authentication failure!"},
        {"unsupported security level", v3(privacyNotConfigured), -303,
         "(SNMPv3USM) Unsupported SecurityLevel!"},
        {"noSuchName (SNMPv1)",
         [](CSnmpSession& s) {
             s.m_nVersion = 0;
             s.m_varList.AddItem("1.3.6.1.2.1.1.77", "missing", SNMP_SYNTAX_INTEGER,
                                 SNMP_ACCESS_READONLY, nullptr);
         },
         -102, "(SNMP) Variable does not exist!"},
    };
    for (const Provocation& p : cases)
        Check(p);
}

// What no agent at hand can be made to send on purpose comes from a responder that answers in
// the agent's place: a tooBig error status, and a report PDU naming usmStatsUnknownEngineIDs (the
// answer an agent gives a stale engine id). net-snmp reads them as it reads any reply.
TEST_F(NetSnmpErrors, ErrorStatusAndReportFromTheWire) {
    using kwr::test::WireReply;
    using kwr::test::WireRequest;
    using kwr::test::WireValue;
    struct Case {
        const char* what;
        WireReply reply;
        int code;
        const char* text;
    };
    WireReply tooBig;
    tooBig.errorStatus = 1;
    WireReply unknownEngine;
    unknownEngine.pduType = 0xA8;
    unknownEngine.varbinds = {
        {kwr::test::ParseWireOid("1.3.6.1.6.3.15.1.1.4.0"), WireValue::Unsigned(0x41, 1)}};
    const Case cases[] = {
        {"too big", tooBig, -101, "(SNMP) Response PDU Too Big!"},
        {"unknown engine id", unknownEngine, -310, "(SNMPv3USM) Unknown EngineID!"},
    };
    for (const Case& c : cases) {
        kwr::test::HostileResponder responder(
            [&](const WireRequest&) { return std::vector<WireReply>{c.reply}; });
        ASSERT_TRUE(responder.Start());
        Check(
            {c.what, [&](CSnmpSession& s) { s.m_nAgentPort = responder.Port(); }, c.code, c.text});
    }
}

} // namespace
