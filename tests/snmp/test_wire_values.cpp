// Values whose octets the layer builds itself, checked on the wire: what a real agent serves is
// read as the agent meant it, and what the layer sends is what the agent logs.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "common/date_and_time.h"
#include "snmp/snmp_event_pump.h"
#include "snmp_test_env.h"
#include "tests/support/peers.h"

using namespace snmptest;

namespace {

const std::string kBase = "1.3.6.1.4.1.99999.9";
const std::string kDateScalar = kBase + ".1";
const std::string kDateTable = kBase + ".2.1";
const std::string kCounter64Scalar = kBase + ".3";
// 2011-12-21,10:20:30.5,+0:0 as RFC 2579 puts it on the wire (year 0x07DB first).
const std::string kDateHex = "07db0c150a141e052b0000";
const std::string kDateIndex = "7.219.12.21.10.20.30.5.43.0.0";

class WireValues : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        EnsureSnmpLayer();
        data = std::make_unique<kwr::test::TempDir>("kwrwire");
        const std::string file = data->File("wire.snmprec");
        kwr::test::WriteFile(file, kDateScalar + ".0|4x|" + kDateHex + "\n" +
                                       // The 8-octet form: no offset from UTC.
                                       kDateScalar + ".1|4x|07DC02030905070C\n" + kDateTable +
                                       ".2." + kDateIndex + "|2|7\n" + kCounter64Scalar +
                                       ".0|70|1\n");
        kwr::test::DevsimOptions options;
        options.dataFile = file;
        options.mibFile = "none";
        peer = std::make_unique<kwr::test::DevsimPeer>(options);
        if (!peer->Start(&error))
            peer.reset();
    }
    static void TearDownTestSuite() {
        peer.reset();
        data.reset();
    }
    void SetUp() override {
        if (!peer)
            GTEST_SKIP() << "devsim: " << error;
        peer->ControlOk("sets clear");
    }
    // SNMPv2c: Counter64 has no place in SNMPv1.
    void Aim(CSnmpSession& session) {
        AimAtAgent(session, peer->Port());
        session.m_nVersion = 1;
    }
    // One readable and writable scalar instance (the object's ".0").
    void AimAtScalar(CSnmpSession& session, const std::string& object, int syntax) {
        Aim(session);
        session.m_varList.SetItemType(MVT_SV);
        session.m_varList.AddItem((object + ".0").c_str(), "value", syntax, SNMP_ACCESS_READWRITE,
                                  nullptr);
    }
    // The varbinds of the sets the device received since the last "sets clear", one text per
    // set ("OID|TYPE|VALUE" joined by tabs).
    std::vector<std::string> ReceivedSets() {
        std::vector<std::string> sets;
        for (const std::string& line : peer->Control("sets")) {
            const std::size_t version = line.find('\t');
            const std::size_t first =
                version == std::string::npos ? version : line.find('\t', version + 1);
            sets.push_back(first == std::string::npos ? line : line.substr(first + 1));
        }
        return sets;
    }

    static std::unique_ptr<kwr::test::TempDir> data;
    static std::unique_ptr<kwr::test::DevsimPeer> peer;
    static std::string error;
};

std::unique_ptr<kwr::test::TempDir> WireValues::data;
std::unique_ptr<kwr::test::DevsimPeer> WireValues::peer;
std::string WireValues::error;

TEST_F(WireValues, DateAndTimeIsReadWithTheYearInNetworkOrder) {
    CSnmpSession session;
    AimAtScalar(session, kDateScalar, SNMP_SYNTAX_DATETIME);
    session.m_varList.AddItem((kDateScalar + ".1").c_str(), "short", SNMP_SYNTAX_DATETIME,
                              SNMP_ACCESS_READONLY, nullptr);
    ASSERT_EQ(0, CodeOf([&] { session.Get(true); }));
    EXPECT_EQ(CString("2011-12-21,10:20:30.5"), session.m_varList.GetItem(0)->strValue);
    EXPECT_EQ(CString("2012-2-3,9:5:7.12"), session.m_varList.GetItem(1)->strValue);
}

TEST_F(WireValues, DateAndTimeIsSentWithTheYearInNetworkOrder) {
    CSnmpSession session;
    AimAtScalar(session, kDateScalar, SNMP_SYNTAX_DATETIME);
    session.m_varList.GetItem(0)->strValue = "2011-12-21,10:20:30.5,+0:0";
    ASSERT_EQ(0, CodeOf([&] { session.Set(false, CString(), nullptr); }));
    EXPECT_EQ(std::vector<std::string>{kDateScalar + ".0|4x|" + kDateHex}, ReceivedSets());
}

// A DateAndTime index: the row's instance decodes to the date, and a set to that row names the
// same instance.
TEST_F(WireValues, DateAndTimeIndexKeysCrossTheWireInNetworkOrder) {
    CSnmpSession session;
    Aim(session);
    CSnmpVarList& list = session.m_varList;
    list.SetItemType(MVT_FMV);
    list.SetKeyCount(1);
    list.AddItem((kDateTable + ".1").c_str(), "when", SNMP_SYNTAX_DATETIME, SNMP_ACCESS_NOTACCESS,
                 nullptr);
    list.AddItem((kDateTable + ".2").c_str(), "value", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE,
                 nullptr);
    ASSERT_TRUE(session.Get(true));
    EXPECT_EQ(CString("2011-12-21,10:20:30.5"), list.GetItem(0)->strValue);
    EXPECT_EQ(CString("7"), list.GetItem(1)->strValue);
    list.GetItem(1)->strValue = "8";
    ASSERT_EQ(0, CodeOf([&] { session.Set(false, CString(), nullptr); }));
    EXPECT_EQ(std::vector<std::string>{kDateTable + ".2." + kDateIndex + "|2|8"}, ReceivedSets());
}

// net-snmp's own agent serves the host's clock as a DateAndTime.
TEST(WireValuesSnmpd, HostSystemDateShowsTheCurrentYear) {
    EnsureSnmpLayer();
    REQUIRE_SNMPD();
    CSnmpSession session;
    AimAtAgent(session, SnmpdAgent().port);
    session.m_nVersion = 1;
    session.m_varList.SetItemType(MVT_SV);
    session.m_varList.AddItem("1.3.6.1.2.1.25.1.2.0", "hrSystemDate", SNMP_SYNTAX_DATETIME,
                              SNMP_ACCESS_READONLY, nullptr);
    const std::time_t before = std::time(nullptr);
    ASSERT_EQ(0, CodeOf([&] { session.Get(true); }));
    const std::time_t after = std::time(nullptr);
    std::tm a{}, b{};
    localtime_r(&before, &a);
    localtime_r(&after, &b);
    const int year = std::atoi(session.m_varList.GetItem(0)->strValue.GetString());
    EXPECT_TRUE(year == a.tm_year + 1900 || year == b.tm_year + 1900)
        << session.m_varList.GetItem(0)->strValue.GetString();
}

// Counter64 values typed as text go out with all 64 bits; text beyond them is refused.
TEST_F(WireValues, Counter64FromTextKeepsAll64Bits) {
    struct Case {
        const char* text;
        int code;
        const char* logged; // the value the device received, or nullptr when nothing was sent
    };
    const Case cases[] = {
        {"5000000000", 0, "5000000000"},
        {"18446744073709551615", 0, "18446744073709551615"},
        {"0", 0, "0"},
        {"18446744073709551616", -511, nullptr},
        {"-1", -511, nullptr},
        {"12abc", -511, nullptr},
    };
    for (const Case& c : cases) {
        peer->ControlOk("sets clear");
        CSnmpSession session;
        Aim(session);
        session.m_varList.SetItemType(MVT_SV);
        session.m_varList.AddItem((kCounter64Scalar + ".0").c_str(), "count", SNMP_SYNTAX_COUNTER64,
                                  SNMP_ACCESS_READWRITE, nullptr);
        session.m_varList.GetItem(0)->strValue = c.text;
        EXPECT_EQ(c.code, CodeOf([&] { session.Set(false, CString(), nullptr); })) << c.text;
        if (c.logged)
            EXPECT_EQ(std::vector<std::string>{kCounter64Scalar + ".0|70|" + c.logged},
                      ReceivedSets())
                << c.text;
        else
            EXPECT_TRUE(ReceivedSets().empty()) << c.text;
    }
}

} // namespace
