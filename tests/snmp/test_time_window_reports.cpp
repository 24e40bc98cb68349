// SNMPv3 requests that an agent answers only with notInTimeWindow reports: net-snmp resends each
// with fresh time values until its retries are spent and then gives the request up. What it does
// with the request's callback data at that moment differs between its releases; the layer must
// survive all of them.
#include <gtest/gtest.h>

// net-snmp's configuration header must come before its other headers.
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <dlfcn.h>

#include <atomic>
#include <string>
#include <vector>

#include "snmp/catalogue_loader.h"
#include "snmp/netsnmp_adapter.h"
#include "snmp/snmp_session.h"
#include "snmp_test_env.h"
#include "tests/support/hostile_responder.h"

using namespace snmptest;
using namespace kwr::test;

// ---- a stand-in for the net-snmp releases that write to the callback data ---------------------
//
// Those releases end a request whose retries ran out after notInTimeWindow reports with
// ((struct synch_state *)magic)->waiting = 0 on the request's callback data, as if every request
// were one of their own synchronous calls. The release this is built against calls back with a
// security error at that moment instead. While g_writeLikeOlderReleases is set, every request the
// layer sends passes through a hop that does both.

namespace {

bool g_writeLikeOlderReleases = false;

struct Hop {
    snmp_callback callback;
    void* magic;
};

int HopCallback(int operation, netsnmp_session* session, int reqid, netsnmp_pdu* pdu, void* data) {
    auto* hop = static_cast<Hop*>(data);
    const int result = hop->callback(operation, session, reqid, pdu, hop->magic);
    if (operation == NETSNMP_CALLBACK_OP_SEC_ERROR && pdu && pdu->command == SNMP_MSG_REPORT &&
        snmpv3_get_report_type(pdu) == SNMPERR_NOT_IN_TIME_WINDOW && hop->magic)
        static_cast<synch_state*>(hop->magic)->waiting = 0;
    // This release lets go of the request after these.
    if (operation == NETSNMP_CALLBACK_OP_TIMED_OUT ||
        (operation == NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE && result == 1))
        delete hop;
    return result;
}

// snmp_async_send passes its request on to snmp_sess_async_send: one hop per request.
bool g_sending = false;

template <class Send, class Target>
int SendThroughHop(Send send, Target target, netsnmp_pdu* pdu, snmp_callback callback,
                   void* magic) {
    if (!g_writeLikeOlderReleases || !callback || g_sending)
        return send(target, pdu, callback, magic);
    auto* hop = new Hop{callback, magic};
    g_sending = true;
    const int sent = send(target, pdu, HopCallback, hop);
    g_sending = false;
    if (sent == 0)
        delete hop; // a request that could not be sent is not kept
    return sent;
}

template <class Function> Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

// The layer's calls reach these first (the test program's own definitions come before the
// library's); the library's are called from here.
extern "C" int snmp_async_send(netsnmp_session* session, netsnmp_pdu* pdu, snmp_callback callback,
                               void* magic) {
    static const auto next =
        Next<int (*)(netsnmp_session*, netsnmp_pdu*, snmp_callback, void*)>("snmp_async_send");
    return SendThroughHop(next, session, pdu, callback, magic);
}

extern "C" int snmp_sess_async_send(void* session, netsnmp_pdu* pdu, snmp_callback callback,
                                    void* magic) {
    static const auto next =
        Next<int (*)(void*, netsnmp_pdu*, snmp_callback, void*)>("snmp_sess_async_send");
    return SendThroughHop(next, session, pdu, callback, magic);
}

namespace {

const char* const kUnknownEngineIds = "1.3.6.1.6.3.15.1.1.4.0";
const char* const kNotInTimeWindows = "1.3.6.1.6.3.15.1.1.2.0";

// An agent that gives its engine id to a probe and answers everything else with a
// notInTimeWindow report.
class TimeWindowReports : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureSnmpLayer();
        std::string error;
        ASSERT_TRUE(m_agent.Start(&error)) << error;
    }
    void TearDown() override {
        g_writeLikeOlderReleases = false;
        snmpio::ForgetEngineIds();
    }

    // A get of the agent, synchronous or not, ends once with the report's code, as soon as
    // net-snmp gives the request up: a completion that waited for a resend that never comes would
    // run past the bound, the request's time-out being ten seconds.
    void ExpectTheReportsCode(bool async) {
        SCOPED_TRACE(async ? "async" : "sync");
        snmpio::ForgetEngineIds();
        m_probes = 0;
        m_requests = 0;
        CSnmpSession session;
        AimAtAgent(session, m_agent.Port());
        UseV3User(session, {"plain", 1, 1, "", 1, ""});
        session.m_nTimeout = 1000;
        session.m_nRetries = 2;
        AddSysName(session.m_varList);
        const CString text = GetSnmpErrorText(-311);
        if (async) {
            AsyncOutcome call;
            session.GetAsync(RecordOutcome, true, &call);
            ASSERT_TRUE(PumpFor([&] { return call.calls > 0; }, 5000));
            PumpFor([] { return false; }, 100);
            EXPECT_EQ(1, call.calls);
            EXPECT_EQ(-311, call.result.nCode);
            EXPECT_EQ(text, call.result.strMessage);
            EXPECT_TRUE(call.result.bEnd);
        } else {
            CString thrown;
            EXPECT_EQ(-311, CodeOf([&] { session.Get(true); }, &thrown));
            EXPECT_EQ(text, thrown);
        }
        EXPECT_EQ(1, m_probes.load());
        // net-snmp resends while the resends so far do not exceed the retries: the request and
        // three resends.
        EXPECT_EQ(4, m_requests.load());
        EXPECT_EQ(0, session.GetPendingCount());
    }

    std::atomic<int> m_probes{0}, m_requests{0};
    HostileResponder m_agent{[this](const WireRequest& request) {
        const bool probe = request.engineId.empty();
        ++(probe ? m_probes : m_requests);
        WireReply report;
        report.pduType = 0xA8;
        report.varbinds = {{ParseWireOid(probe ? kUnknownEngineIds : kNotInTimeWindows),
                            WireValue::Unsigned(0x41, 1)}};
        return std::vector<WireReply>{report};
    }};
};

TEST_F(TimeWindowReports, RequestsEndWithTheReportOnceTheRetriesAreSpent) {
    for (bool async : {false, true})
        ExpectTheReportsCode(async);
}

// Under a release that writes to the callback data when it gives a request up, nothing but a
// record that is still allocated, and laid out as it expects, may be there.
TEST_F(TimeWindowReports, CallbackDataTakesTheWriteOfOlderReleases) {
    g_writeLikeOlderReleases = true;
    for (bool async : {true, false})
        ExpectTheReportsCode(async);
}

} // namespace
