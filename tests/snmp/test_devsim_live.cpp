// The session and binding against the simulated device, with its deliberate irregularities and
// injected faults.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/collections.h"
#include "snmp/mib_value_maps.h"
#include "snmp/snmp_binding.h"
#include "snmp/snmp_event_pump.h"
#include "snmp_test_env.h"
#include "tests/support/devsim_data.h"
#include "tests/support/peers.h"

using namespace snmptest;

namespace {

// The base OID whose columns .1 to .5 and .10 StaticPool lists.
const char* const kStaticPool = "1.3.6.1.4.1.171.10.37.44.3.1.3.2.1";

class DevsimLive : public ::testing::Test {
protected:
    // The simulator starts once for the suite and is shared by its tests. A failed start leaves
    // peer null with error filled in, and SetUp then skips every test.
    static void SetUpTestSuite() {
        EnsureSnmpLayer();
        kwr::test::DevsimOptions options;
        // The static pool's row 2 is switched off and has no domain: a sparse column.
        kwr::test::DevsimData data;
        // Changes column .2 of row 2 and removes column .10 of row 2, so row 2 reads "OFF" and has
        // no domain.
        data.values = {std::string(kStaticPool) + ".2.2|2|0"};
        data.removed = {std::string(kStaticPool) + ".10.2"};
        files = new kwr::test::TempDir("kwr-devsim-live");
        kwr::test::WriteDevsimData(*files, data, options);
        // The same users as kMd5DesUser and kShaDesUser.
        options.v3Users = {"md5des:MD5:md5despass:DES:md5desprivacy",
                           "shades:SHA:shadespass:DES:shadesprivacy"};
        peer = new kwr::test::DevsimPeer(options);
        if (!peer->Start(&error)) {
            delete peer;
            peer = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete peer;
        peer = nullptr;
        delete files;
        files = nullptr;
    }
    void SetUp() override {
        if (!peer)
            GTEST_SKIP() << "devsim: " << error;
        // Faults added by one test are cleared before the next, because every test shares the
        // simulator.
        peer->ControlOk("fault clear");
    }
    // Defaults to version 1; several tests loop over 0 and 1 to cover both.
    void Aim(CSnmpSession& session, int version = 1) {
        AimAtAgent(session, peer->Port());
        session.m_nVersion = version;
    }
    // MVT_FMV with key count 1 makes item 0, the index, the key. Status translates numbers through
    // DhcpServerStaticStatusMap, which is how row 2 reads "OFF".
    static CSnmpVarList StaticPool() {
        CSnmpVarList list;
        list.SetItemType(MVT_FMV);
        list.SetKeyCount(1);
        const std::string p = kStaticPool;
        list.AddItem((p + ".1").c_str(), "Index", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_NOTACCESS,
                     nullptr);
        list.AddItem((p + ".2").c_str(), "Status", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE,
                     &DhcpServerStaticStatusMap);
        list.AddItem((p + ".3").c_str(), "Host", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READWRITE,
                     nullptr);
        list.AddItem((p + ".4").c_str(), "IP", SNMP_SYNTAX_IPADDRESS, SNMP_ACCESS_READWRITE,
                     nullptr);
        list.AddItem((p + ".5").c_str(), "MAC", SNMP_SYNTAX_MACADDRESS, SNMP_ACCESS_READWRITE,
                     nullptr);
        list.AddItem((p + ".10").c_str(), "Domain", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READWRITE,
                     nullptr);
        return list;
    }

    static kwr::test::DevsimPeer* peer;
    static kwr::test::TempDir* files;
    static std::string error;
};

kwr::test::DevsimPeer* DevsimLive::peer = nullptr;
kwr::test::TempDir* DevsimLive::files = nullptr;
std::string DevsimLive::error;

TEST_F(DevsimLive, ScalarGet) {
    const SnmpVarItem rows[] = {
        {"1.3.6.1.2.1.1.1", "sysDescr", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READONLY},
        {"1.3.6.1.2.1.1.3", "sysUpTime", SNMP_SYNTAX_TIMETICKS, SNMP_ACCESS_READONLY},
        {"1.3.6.1.2.1.1.5", "sysName", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READWRITE},
        {nullptr},
    };
    for (int version : {0, 1}) {
        CSnmpSession session;
        Aim(session, version);
        session.m_varList = CSnmpVarList(rows, SVT_SV, 0);
        session.Get(true);
        EXPECT_EQ(CString("KWR-5170 802.11g Wireless Access Point"),
                  session.m_varList.GetItem(0)->strValue);
        // Only checks for a ':' in sysUpTime, since the tick count changes between runs.
        EXPECT_NE(-1, session.m_varList.GetItem(1)->strValue.Find(':'));
        EXPECT_EQ(CString("KWR-5170"), session.m_varList.GetItem(2)->strValue);
    }
}

// Three rows, row 2 without a domain: that cell reads "(NOTDONE)".
TEST_F(DevsimLive, StaticPoolWalkWithASparseColumn) {
    for (int version : {0, 1}) {
        CSnmpSession session;
        Aim(session, version);
        session.m_varList = StaticPool();
        CSnmpVarList& list = session.m_varList;
        const char* hosts[] = {"printer", "camera", "nas"};
        for (int row = 0; row < 3; ++row) {
            // Get(true) fetches the first row and Get(false) each following one.
            ASSERT_TRUE(session.Get(row == 0)) << row;
            EXPECT_EQ(CString(std::to_string(row + 1).c_str()), list.GetItem(0)->strValue);
            EXPECT_EQ(CString(row == 1 ? "OFF" : "ON"), list.GetItem(1)->strValue);
            EXPECT_EQ(CString(hosts[row]), list.GetItem(2)->strValue);
            EXPECT_EQ(CString(("10.0.0.2" + std::to_string(row + 1)).c_str()),
                      list.GetItem(3)->strValue);
            EXPECT_EQ(CString(("02004B52080" + std::to_string(row + 1)).c_str()),
                      list.GetItem(4)->strValue);
            // Row 2's missing Domain cell reads "(NOTDONE)" while its other cells are filled.
            if (row == 1)
                EXPECT_EQ(CString("(NOTDONE)"), list.GetItem(5)->strValue);
            else
                EXPECT_NE(CString("(NOTDONE)"), list.GetItem(5)->strValue);
        }
        // A fourth call runs past the table and returns false instead of throwing.
        EXPECT_FALSE(session.Get(false));
    }
}

// The last column of the device's data: SNMPv1 ends the walk with noSuchName.
TEST_F(DevsimLive, Version1EndOfTheViewEndsTheWalk) {
    for (int version : {0, 1}) {
        CSnmpSession session;
        Aim(session, version);
        session.m_varList.SetItemType(MVT_FMV);
        session.m_varList.AddItem("1.3.6.1.4.1.171.10.37.44.6.1.1.1.41", "last",
                                  SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY, nullptr);
        // The first call returns the last column; the second leaves the device's data, and both
        // versions end the walk with false.
        EXPECT_TRUE(session.Get(true));
        EXPECT_FALSE(session.Get(false)) << version;
    }
}

TEST_F(DevsimLive, SetWithAnIndexListReachesTheDevice) {
    const SnmpVarItem rows[] = {
        {"1.3.6.1.2.1.1.4", "sysContact", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READWRITE},
        {"1.3.6.1.2.1.1.5", "sysName", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READWRITE},
        {"1.3.6.1.2.1.1.6", "sysLocation", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READWRITE},
        {nullptr},
    };
    CSnmpSession session;
    Aim(session);
    session.m_varList = CSnmpVarList(rows, SVT_SV, 0);
    CStringList values;
    values.AddTail("Lab 2");
    const std::size_t before = peer->SetLog().size();
    // The log shows that only sysLocation was written, with "Lab 2", and sysName was not.
    session.Set(false, "2", &values);
    const std::vector<std::string> log = peer->SetLog();
    ASSERT_EQ(before + 1, log.size());
    EXPECT_NE(std::string::npos, log.back().find("1.3.6.1.2.1.1.6.0|4|Lab 2"));
    EXPECT_EQ(std::string::npos, log.back().find("1.3.6.1.2.1.1.5.0"));
    // Reading back through a fresh list shows that the device kept the value.
    session.m_varList = CSnmpVarList(rows, SVT_SV, 0);
    session.Get(true);
    EXPECT_EQ(CString("Lab 2"), session.m_varList.GetItem(2)->strValue);
}

// An agent that answers a get-next with the OID it was asked for would keep a walk going for
// ever; the walk fails instead, with its own error, and does not pass for a table that ended.
TEST_F(DevsimLive, NonIncreasingAnswersFailTheWalk) {
    CSnmpSession session;
    Aim(session);
    session.m_varList = StaticPool();
    // The first row is read before the fault is added, so rows starts at 1.
    ASSERT_TRUE(session.Get(true));
    // From the second row on, the device repeats the OIDs it is asked for.
    ASSERT_TRUE(peer->ControlOk(std::string("fault add nonincreasing ") + kStaticPool));
    int rows = 1;
    CString text;
    EXPECT_EQ(-530, CodeOf(
                        [&] {
                            // The bound of 10 stops the loop if repeats were ever accepted. The
                            // walk throws -530 on the first repeated OID, which leaves rows at 1.
                            while (session.Get(false) && rows < 10)
                                ++rows;
                        },
                        &text));
    EXPECT_EQ(CString("(VrSNMP++) OID not increasing in the agent's get-next reply!"), text);
    EXPECT_EQ(1, rows);
}

// A reply with fewer bindings than asked is a failure, not a read past its end.
TEST_F(DevsimLive, ShortReplyIsRefused) {
    // The device cuts replies under 1.3.6.1.2.1.1 down to one binding, while the request asks for
    // two.
    ASSERT_TRUE(peer->ControlOk("fault add truncate 1.3.6.1.2.1.1 1"));
    CSnmpSession session;
    Aim(session);
    AddSysName(session.m_varList);
    session.m_varList.AddItem("1.3.6.1.2.1.1.6", "sysLocation", SNMP_SYNTAX_DISPLAYSTR,
                              SNMP_ACCESS_READONLY, nullptr);
    CString text;
    EXPECT_EQ(-411, CodeOf([&] { session.Get(true); }, &text));
    EXPECT_EQ(CString("(SNMPClass) Invalid Pdu!"), text);
}

TEST_F(DevsimLive, Version3DesWithMd5AndShaAndAWrongPassPhrase) {
    // Each user first reads sysName. Then, on the same session with only the auth pass phrase
    // changed, the read fails with -308 and the USM text.
    for (const V3User& c : {kMd5DesUser, kShaDesUser}) {
        CSnmpSession session;
        Aim(session, 3);
        UseV3User(session, c);
        AddSysName(session.m_varList);
        CString text;
        ASSERT_EQ(0, CodeOf([&] { session.Get(true); }, &text)) << c.user << text.GetString();
        EXPECT_EQ(CString("KWR-5170"), session.m_varList.GetItem(0)->strValue);
        session.m_strAuthPassPhrase = "wrong-pass-phrase";
        EXPECT_EQ(-308, CodeOf([&] { session.Get(true); }, &text)) << c.user;
        EXPECT_EQ(CString("(SNMPv3USM) Authentication failure!"), text);
    }
}

// Domain is item 5 of StaticPool, so the hook records one domain per row. code starts at 1 so that
// a completion reporting 0 is visible.
class CountingBinding : public CSnmpBinding {
public:
    CountingBinding() : CSnmpBinding(nullptr) {
        m_pfnGetDone = [](CSnmpBinding*, const SnmpResult* r, void* data) {
            auto* self = static_cast<CountingBinding*>(data);
            ++self->done;
            self->code = r->nCode;
        };
        m_pGetDoneData = this;
    }
    void OnRowReceived(CSnmpVarList* list) override {
        ticks.push_back(GetSnmpPumpTickCount());
        domains.push_back(list->GetItem(5)->strValue);
    }
    std::vector<std::uint64_t> ticks;
    std::vector<CString> domains;
    int done = 0;
    int code = 1;
};

// Strictly increasing ticks show that each row arrived on a later tick. Row 2's domain reads
// "(NOTDONE)" just as in the synchronous walk, and the completion reports 0.
TEST_F(DevsimLive, AsyncBindingWalk) {
    CountingBinding binding;
    Aim(binding.m_session);
    binding.m_session.m_varList = StaticPool();
    binding.Refresh();
    ASSERT_TRUE(PumpFor([&] { return binding.done > 0; }));
    ASSERT_EQ(3u, binding.ticks.size());
    EXPECT_LT(binding.ticks[0], binding.ticks[1]);
    EXPECT_LT(binding.ticks[1], binding.ticks[2]);
    EXPECT_EQ(CString("(NOTDONE)"), binding.domains[1]);
    EXPECT_EQ(0, binding.code);
    EXPECT_FALSE(binding.m_bBusy);
}

} // namespace
