// SNMPv3 against an agent that comes back at the same address with another engine id (a device
// replaced or reset): net-snmp's snmpd restarted on the same port with another engineID.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "snmp/netsnmp_adapter.h"
#include "snmp_test_env.h"
#include "tests/support/peers.h"

using namespace snmptest;

namespace {

struct AsyncCall {
    int calls = 0;
    SnmpResult result;
    std::string value;
};

void Record(const SnmpResult* pResult, CSnmpVarList* pList, void* pUserData) {
    auto* call = static_cast<AsyncCall*>(pUserData);
    ++call->calls;
    call->result = *pResult;
    call->value = pList->GetItem(0)->strValue.GetString();
}

class EngineChange : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureSnmpLayer();
        snmpio::ForgetEngineIds();
    }
    void TearDown() override { snmpio::ForgetEngineIds(); }

    // Starts (or restarts, on the port of the first start) an agent with that engine id.
    void StartAgent(const std::string& engineId) {
        m_agent.reset();
        kwr::test::SnmpdOptions options;
        options.v3Users = {"shades:SHA:shadespass:DES:shadesprivacy"};
        options.extraConfLines = {"engineID " + engineId};
        options.port = m_port;
        m_agent = std::make_unique<kwr::test::SnmpdPeer>(options);
        std::string error;
        ASSERT_TRUE(m_agent->Start(&error)) << error;
        m_port = m_agent->Port();
    }
    void Aim(CSnmpSession& session) {
        AimAtAgent(session, m_port);
        UseV3User(session, kShaDesUser);
        session.m_nTimeout = 100;
        session.m_nRetries = 0;
        AddSysName(session.m_varList);
    }
    AsyncCall GetAsync(CSnmpSession& session) {
        AsyncCall call;
        session.GetAsync(Record, true, &call);
        EXPECT_TRUE(PumpFor([&] { return call.calls > 0; }, 10000));
        return call;
    }

    std::unique_ptr<kwr::test::SnmpdPeer> m_agent;
    unsigned short m_port = 0;
};

// After the restart the cached engine id is stale: the first request times out under it, the
// agent is asked for its id once more, and the request goes again under the new one.
TEST_F(EngineChange, RequestsFollowTheAgentToItsNewEngineId) {
    StartAgent("kwrEngineA");
    CSnmpSession session;
    Aim(session);
    ASSERT_EQ(0, CodeOf([&] { session.Get(true); }));
    EXPECT_EQ(0, GetAsync(session).result.nCode);

    StartAgent("kwrEngineB");
    CString text;
    EXPECT_EQ(0, CodeOf([&] { session.Get(true); }, &text)) << text.GetString();
    EXPECT_EQ(CString("snmpd-peer"), session.m_varList.GetItem(0)->strValue);

    StartAgent("kwrEngineC");
    const AsyncCall call = GetAsync(session);
    EXPECT_EQ(0, call.result.nCode) << call.result.strMessage.GetString();
    EXPECT_EQ("snmpd-peer", call.value);
    EXPECT_EQ(1u, snmpio::CachedEngineIdCount());
}

// A wrong pass phrase stays a wrong pass phrase under the new engine id; an agent that is gone
// still times out, at most about a second later than the request's own time-out.
TEST_F(EngineChange, WrongPassPhraseAndSilenceStillReportAsBefore) {
    StartAgent("kwrEngineA");
    CSnmpSession session;
    Aim(session);
    ASSERT_EQ(0, CodeOf([&] { session.Get(true); }));

    StartAgent("kwrEngineB");
    session.m_strAuthPassPhrase = "not-the-pass";
    CString text;
    EXPECT_EQ(-308, CodeOf([&] { session.Get(true); }, &text));
    EXPECT_EQ(CString("(SNMPv3USM) Authentication failure!"), text);
    session.m_strAuthPassPhrase = kShaDesUser.authPass;
    EXPECT_EQ(0, CodeOf([&] { session.Get(true); }));

    m_agent->Stop();
    for (bool async : {false, true}) {
        const auto start = std::chrono::steady_clock::now();
        const int code =
            async ? GetAsync(session).result.nCode : CodeOf([&] { session.Get(true); });
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(-405, code) << (async ? "async" : "sync");
        // One second of the request, at most one of the probe, and a margin for a loaded machine.
        EXPECT_LT(elapsed, std::chrono::milliseconds(2800)) << (async ? "async" : "sync");
    }
}

} // namespace
