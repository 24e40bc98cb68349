// The session against an agent that lies: answers from elsewhere, bindings of other objects or of
// the wrong type, and tables that never end.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "snmp/snmp_event_pump.h"
#include "snmp_test_env.h"
#include "tests/support/hostile_responder.h"

using namespace snmptest;
using kwr::test::HostileResponder;
using kwr::test::ParseWireOid;
using kwr::test::WireReply;
using kwr::test::WireRequest;
using kwr::test::WireValue;
using kwr::test::WireVarBind;

namespace {

const char* const kName = "1.3.6.1.4.1.99999.7.1";   // display string
const char* const kNumber = "1.3.6.1.4.1.99999.7.2"; // integer
const char* const kColumn = "1.3.6.1.4.1.99999.8.1.2";

struct AsyncCall {
    int calls = 0;
    SnmpResult result;
    std::vector<std::string> values;
};

void Record(const SnmpResult* pResult, CSnmpVarList* pList, void* pUserData) {
    auto* call = static_cast<AsyncCall*>(pUserData);
    ++call->calls;
    call->result = *pResult;
    call->values.clear();
    for (int i = 0; i < pList->GetItemCount(); ++i)
        call->values.push_back(pList->GetItem(i)->strValue.GetString());
}

// An asynchronous table walk the way the module's walkers run one: each row's list carries the
// walk on.
struct Walk {
    CSnmpSession* session = nullptr;
    AsyncCall call;
    int rows = 0;
};

void WalkStep(const SnmpResult* pResult, CSnmpVarList* pList, void* pUserData) {
    auto* walk = static_cast<Walk*>(pUserData);
    if (!pResult->bEnd && pResult->nCode == 0 && walk->rows < 1000) {
        ++walk->rows;
        walk->session->m_varList = *pList;
        walk->session->GetAsync(WalkStep, false, walk);
        return;
    }
    Record(pResult, pList, &walk->call);
}

class HostileReplies : public ::testing::Test {
protected:
    void SetUp() override { EnsureSnmpLayer(); }
    void Start(HostileResponder& responder) {
        std::string error;
        ASSERT_TRUE(responder.Start(&error)) << error;
    }
    // Two scalars: a display string and an integer, read with get.
    void AimAtScalars(CSnmpSession& session, const HostileResponder& responder) {
        AimAtAgent(session, responder.Port());
        session.m_nVersion = 1;
        session.m_nTimeout = 50;
        session.m_nRetries = 0;
        session.m_varList.AddItem(kName, "name", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READONLY,
                                  nullptr);
        session.m_varList.AddItem(kNumber, "number", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY,
                                  nullptr);
    }
    // The one column kColumn, read with get-next.
    void AimAtColumn(CSnmpSession& session, const HostileResponder& responder) {
        AimAtAgent(session, responder.Port());
        session.m_nVersion = 1;
        session.m_varList.SetItemType(MVT_FMV);
        session.m_varList.AddItem(kColumn, "value", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY,
                                  nullptr);
    }
    // How a walk ended: the code that ended it (0: the table ended), its text, and the rows
    // read before.
    struct WalkEnd {
        int code = 0;
        CString text;
        int rows = 0;
    };
    // Walks synchronously, at most maxRows rows.
    static WalkEnd WalkSync(CSnmpSession& session, int maxRows) {
        WalkEnd end;
        end.code = CodeOf(
            [&] {
                for (bool more = session.Get(true); more && end.rows < maxRows;
                     more = session.Get(false))
                    ++end.rows;
            },
            &end.text);
        return end;
    }
    // Walks asynchronously, as the module's walkers do, until the completion that ends it.
    static WalkEnd WalkAsync(CSnmpSession& session) {
        Walk walk;
        walk.session = &session;
        session.GetAsync(WalkStep, true, &walk);
        EXPECT_TRUE(PumpFor([&] { return walk.call.calls > 0; }, 10000));
        EXPECT_TRUE(walk.call.result.bEnd);
        return WalkEnd{walk.call.result.nCode, walk.call.result.strMessage, walk.rows};
    }
    // The honest answer to the two scalars.
    static WireReply Honest(const WireRequest& request) {
        WireReply reply;
        reply.varbinds = {{request.varbinds.at(0).oid, WireValue::OctetString("right")},
                          {request.varbinds.at(1).oid, WireValue::Integer(42)}};
        return reply;
    }
};

// A reply from another port or address carrying the right request id is not the agent's: the
// session waits for the agent's own reply, or times out when none comes.
TEST_F(HostileReplies, RepliesFromElsewhereAreIgnored) {
    struct Case {
        WireReply::Source source;
        bool agentAnswersToo;
        int code;
    };
    const Case cases[] = {
        {WireReply::Source::OtherPort, true, 0},
        {WireReply::Source::OtherAddress, true, 0},
        {WireReply::Source::OtherPort, false, -405},
        {WireReply::Source::OtherAddress, false, -405},
    };
    for (const Case& c : cases) {
        HostileResponder responder([&](const WireRequest& request) {
            WireReply forged = Honest(request);
            forged.varbinds[0].value = WireValue::OctetString("forged");
            forged.source = c.source;
            std::vector<WireReply> replies = {forged};
            if (c.agentAnswersToo)
                replies.push_back(Honest(request));
            return replies;
        });
        Start(responder);
        if (c.source == WireReply::Source::OtherAddress && !responder.CanAnswerFromOtherAddress())
            continue;
        const std::string label = std::to_string(static_cast<int>(c.source)) +
                                  (c.agentAnswersToo ? " with the agent's reply" : " alone");
        CSnmpSession session;
        AimAtScalars(session, responder);
        EXPECT_EQ(c.code, CodeOf([&] { session.Get(true); })) << label;
        if (c.code == 0) {
            EXPECT_EQ(CString("right"), session.m_varList.GetItem(0)->strValue) << label;
        }
        AsyncCall call;
        session.GetAsync(Record, true, &call);
        ASSERT_TRUE(PumpFor([&] { return call.calls > 0; })) << label;
        EXPECT_EQ(c.code, call.result.nCode) << label;
        if (c.code == 0) {
            EXPECT_EQ("right", call.values.at(0)) << label;
        }
    }
}

// A get is answered binding for binding: other names, other order or a type the item cannot have
// fail the reply with the short-reply code; NULL is no value and reads "(NULL)".
TEST_F(HostileReplies, GetRepliesMustAnswerTheItemsAsked) {
    using Mangle = void (*)(std::vector<WireVarBind>&);
    struct Case {
        const char* what;
        Mangle mangle;
        int code;
    };
    const Case cases[] = {
        {"honest", [](std::vector<WireVarBind>&) {}, 0},
        {"reordered", [](std::vector<WireVarBind>& v) { std::swap(v[0], v[1]); }, -411},
        {"types swapped", [](std::vector<WireVarBind>& v) { std::swap(v[0].value, v[1].value); },
         -411},
        {"other name", [](std::vector<WireVarBind>& v) { v[1].oid.back() = 1; }, -411},
        {"without instance", [](std::vector<WireVarBind>& v) { v[1].oid.pop_back(); }, -411},
        {"counter for integer",
         [](std::vector<WireVarBind>& v) { v[1].value = WireValue::Unsigned(0x41, 42); }, -411},
        {"null values",
         [](std::vector<WireVarBind>& v) {
             v[0].value = WireValue::Null();
             v[1].value = WireValue::Null();
         },
         0},
    };
    for (const Case& c : cases) {
        HostileResponder responder([&](const WireRequest& request) {
            WireReply reply = Honest(request);
            c.mangle(reply.varbinds);
            return std::vector<WireReply>{reply};
        });
        Start(responder);
        CSnmpSession session;
        AimAtScalars(session, responder);
        CString text;
        EXPECT_EQ(c.code, CodeOf([&] { session.Get(true); }, &text)) << c.what;
        if (c.code != 0) {
            EXPECT_EQ(CString("(SNMPClass) Invalid Pdu!"), text) << c.what;
        }
        AsyncCall call;
        session.GetAsync(Record, true, &call);
        ASSERT_TRUE(PumpFor([&] { return call.calls > 0; })) << c.what;
        EXPECT_EQ(c.code, call.result.nCode) << c.what;
        EXPECT_TRUE(call.result.bEnd) << c.what;
    }
    // NULL keeps its meaning for every syntax, the display string's empty text aside.
    HostileResponder nulls([](const WireRequest& request) {
        WireReply reply = Honest(request);
        reply.varbinds[0].value = WireValue::Null();
        reply.varbinds[1].value = WireValue::Null();
        return std::vector<WireReply>{reply};
    });
    Start(nulls);
    CSnmpSession session;
    AimAtScalars(session, nulls);
    ASSERT_EQ(0, CodeOf([&] { session.Get(true); }));
    EXPECT_EQ(CString(""), session.m_varList.GetItem(0)->strValue);
    EXPECT_EQ(CString("(NULL)"), session.m_varList.GetItem(1)->strValue);
}

// An agent that answers every get-next with a larger OID inside the column (row 1, 2, 3, ...
// without end): the walk ends after
// the row limit as a failed reply, synchronous and asynchronous alike.
TEST_F(HostileReplies, EndlessTableEndsAtTheRowLimit) {
    std::atomic<int> requests{0};
    HostileResponder responder([&](const WireRequest& request) {
        ++requests;
        WireReply reply;
        for (const WireVarBind& asked : request.varbinds)
            reply.varbinds.push_back({kwr::test::NextEndlessRow(asked.oid), WireValue::Integer(1)});
        return std::vector<WireReply>{reply};
    });
    Start(responder);
    SetSnmpWalkRowLimit(20);
    CSnmpSession session;
    AimAtColumn(session, responder);
    const WalkEnd sync = WalkSync(session, 1000);
    EXPECT_EQ(-411, sync.code);
    EXPECT_EQ(20, sync.rows);
    EXPECT_EQ(21, requests.load());

    requests = 0;
    const WalkEnd async = WalkAsync(session);
    EXPECT_EQ(-411, async.code);
    EXPECT_EQ(20, async.rows);
    EXPECT_EQ(21, requests.load());
    SetSnmpWalkRowLimit(0);
}

// An agent whose get-next does not go forward: the first row is read, then the answer repeats
// the OID asked, goes back inside the column, or goes back to an earlier column. The walk ends
// as a failed reply with its own error, synchronous and asynchronous alike, never as a table
// that simply ended.
TEST_F(HostileReplies, AGetNextThatDoesNotGoForwardFailsTheWalk) {
    const kwr::test::WireOid column = ParseWireOid(kColumn);
    struct Case {
        const char* what;
        kwr::test::WireOid (*answer)(const kwr::test::WireOid& column,
                                     const kwr::test::WireOid& asked);
    };
    const Case cases[] = {
        {"the OID asked",
         [](const kwr::test::WireOid&, const kwr::test::WireOid& asked) { return asked; }},
        {"an earlier row",
         [](const kwr::test::WireOid& column, const kwr::test::WireOid&) {
             kwr::test::WireOid back = column;
             back.push_back(0);
             return back;
         }},
        {"an earlier column",
         [](const kwr::test::WireOid& column, const kwr::test::WireOid&) {
             kwr::test::WireOid back = column;
             back.back() -= 1;
             back.push_back(9);
             return back;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostileResponder responder([&](const WireRequest& request) {
            WireReply reply;
            for (const WireVarBind& asked : request.varbinds) {
                // The first request asks for the column itself: its first row is honest.
                kwr::test::WireOid oid = asked.oid;
                if (asked.oid == column)
                    oid.push_back(1);
                else
                    oid = c.answer(column, asked.oid);
                reply.varbinds.push_back({oid, WireValue::Integer(7)});
            }
            return std::vector<WireReply>{reply};
        });
        Start(responder);
        CSnmpSession session;
        AimAtColumn(session, responder);
        for (const WalkEnd& end : {WalkSync(session, 10), WalkAsync(session)}) {
            EXPECT_EQ(-530, end.code);
            EXPECT_EQ(CString("(VrSNMP++) OID not increasing in the agent's get-next reply!"),
                      end.text);
            EXPECT_EQ(1, end.rows);
        }
    }
}

} // namespace

namespace {

// The reply path without a socket (what the fuzz target drives): a datagram decoded as a
// request's reply is, then read into the list as a completion reads it.
TEST(ReplyDecoding, DatagramReadsLikeAReceivedReply) {
    WireRequest request;
    request.version = 1;
    request.community = "tolvex";
    request.requestId = 77;
    WireReply reply;
    reply.varbinds = {{ParseWireOid(std::string(kName) + ".0"), WireValue::OctetString("right")},
                      {ParseWireOid(std::string(kNumber) + ".0"), WireValue::Integer(-42)}};
    const std::string bytes = kwr::test::EncodeWireResponse(request, reply);
    snmpio::Reply decoded;
    ASSERT_TRUE(snmpio::DecodeReplyMessage(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size(), decoded));
    CSnmpSession session;
    CSnmpVarList list;
    list.AddItem(kName, "name", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READONLY, nullptr);
    list.AddItem(kNumber, "number", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY, nullptr);
    const SnmpResult result = session.CompleteReply(decoded, list, true, true);
    EXPECT_EQ(0, result.nCode);
    EXPECT_TRUE(result.bEnd);
    EXPECT_EQ(CString("right"), list.GetItem(0)->strValue);
    EXPECT_EQ(CString("-42"), list.GetItem(1)->strValue);
    // Anything that is not a whole SNMPv1/v2c message is no reply.
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, bytes.size() / 2, bytes.size() - 1})
        EXPECT_FALSE(snmpio::DecodeReplyMessage(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                cut, decoded))
            << cut;
}

} // namespace
