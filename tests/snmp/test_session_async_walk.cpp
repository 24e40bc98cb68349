// The asynchronous table walk against a live agent (snmpd with a private subtree), walked the way
// the exports walk: one request per row, each started from the list the last reply handed over.
#include <gtest/gtest.h>

#include "snmp_test_env.h"

using namespace snmptest;

namespace {

// One walk: the rows it delivered and the reply that ended it.
struct Walk {
    CSnmpSession* session = nullptr;
    int rows = 0;
    bool ended = false;
    SnmpResult last;
};

void OnRow(const SnmpResult* pResult, CSnmpVarList* pList, void* pUser) {
    auto* walk = static_cast<Walk*>(pUser);
    if (pResult->bEnd || pResult->nCode != 0) {
        walk->ended = true;
        walk->last = *pResult;
        return;
    }
    ++walk->rows;
    walk->session->m_varList = *pList;
    walk->session->GetAsync(&OnRow, false, walk);
}

// The agent's view for the community "tailview" ends with the table, so the walk runs into the
// end of the agent's data: SNMPv1 answers noSuchName with the OIDs asked, SNMPv2c endOfMibView.
// Either way the walk ends as a synchronous walk does: code 0 and the success text.
TEST(SessionAsyncWalk, EndOfTheAgentsDataEndsTheWalkWithSuccess) {
    EnsureSnmpLayer();
    REQUIRE_SNMPD();
    const SnmpVarItem table[] = {
        {"1.3.6.1.4.1.99999.1.1.1", "index", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_NOTACCESS},
        {"1.3.6.1.4.1.99999.1.1.2", "name", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READONLY},
        {"1.3.6.1.4.1.99999.1.1.3", "number", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE},
        {nullptr},
    };
    for (int version : {0, 1}) {
        SCOPED_TRACE(version);
        CSnmpSession session;
        AimAtAgent(session, SnmpdAgent().port);
        session.m_nVersion = version;
        session.m_strReadCommunity = "tailview";
        session.m_varList = CSnmpVarList(table, MVT_FMV, 1);
        Walk walk;
        walk.session = &session;
        session.GetAsync(&OnRow, true, &walk);
        ASSERT_TRUE(PumpFor([&] { return walk.ended; }));
        EXPECT_EQ(walk.rows, 3);
        EXPECT_EQ(walk.last.nCode, 0);
        EXPECT_EQ(walk.last.strMessage, CString("(VrSNMP++) Ok!"));
        EXPECT_TRUE(walk.last.bEnd);
    }
}

} // namespace
