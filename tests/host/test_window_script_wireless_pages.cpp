// plughost window --script on the Performance, Multi-SSID and Wireless pages: a person reaches
// them through the shortcut bar, changes the beacon interval, switches Multi-SSID on, adds an SSID
// and saves a WEP key another SSID shares.

#include <algorithm>
#include <string>
#include <vector>

#include "tests/host/window_script_test.h"

namespace {

using kwr::test::RunResult;

#define RADIO "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1."
#define MSSID "1.3.6.1.4.1.171.10.37.44.3.3.3.1."
const std::string kBeacon = RADIO "17.1";
const std::string kMssidState = "1.3.6.1.4.1.171.10.37.44.3.3.1.1.1.1";
const std::string kSsid2 = MSSID "3.1.2";
const std::string kState2 = MSSID "2.1.2";
const std::string kState3 = MSSID "2.1.3";
const std::string kAuthentication3 = MSSID "5.1.3";
const std::string kEncryption3 = MSSID "6.1.3";
const std::string kKeyIndex3 = MSSID "7.1.3";
const std::string kWirelessEncryption = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.2.1";
#undef RADIO
#undef MSSID

class WirelessPagesScript : public kwr::test::WindowScriptTest {
protected:
    void SetUp() override { StartDevice({kMssidState + "|2|0", kState2 + "|2|0"}); }

    bool Wrote(const std::string& varbind) {
        for (const auto& set : m_device->Sets())
            if (std::find(set.varbinds.begin(), set.varbinds.end(), varbind) != set.varbinds.end())
                return true;
        return false;
    }
};

TEST_F(WirelessPagesScript, ChangesThePerformanceAndMultiSsidPagesAsAPersonWould) {
    const RunResult r = RunScript("page Performance\n"
                                  "wait\n"
                                  "type 1040 200\n"
                                  "click 1190\n"
                                  "wait\n"
                                  "page Multi-SSID\n"
                                  "wait\n"
                                  "tick 1599\n"
                                  "click 1190\n"
                                  "wait\n"
                                  "pick 1307 Multi-SSID 1\n"
                                  "type 2132 script-guest\n"
                                  "pick 1702 None\n"
                                  "click 2163\n"
                                  "wait\n"
                                  "dump\n");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r, "status: Set OK.")) << r.out;
    EXPECT_TRUE(Has(r, "status: Save OK!")) << r.out;
    EXPECT_TRUE(Has(r, "status: Multi-SSID set success!")) << r.out;
    // The dump shows the new SSID in the list and the switch on.
    EXPECT_NE(r.out.find("row 1: Multi-SSID1 | script-guest | 2.4GHz | None\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("  CheckBox #1599 \"Enable Multi-SSID\" [checked]\n"), std::string::npos)
        << r.out;
    EXPECT_TRUE(Wrote(kBeacon + "|2|200"));
    EXPECT_TRUE(Wrote(kMssidState + "|2|1"));
    EXPECT_TRUE(Wrote(kSsid2 + "|4|script-guest"));
    EXPECT_TRUE(Wrote(kState2 + "|2|1"));
}

// Multi-SSID on, and Multi-SSID 2 (index 3) enabled with open authentication and a WEP key on
// the first key index, the one the Wireless page (WEP on) uses too.
class WirelessKeyInUseScript : public kwr::test::WindowScriptTest {
protected:
    void SetUp() override {
        StartDevice({kMssidState + "|2|1", kState2 + "|2|0", kState3 + "|2|1",
                     kAuthentication3 + "|2|1", kEncryption3 + "|2|1", kKeyIndex3 + "|2|1",
                     kWirelessEncryption + "|2|1"});
    }
};

// The Wireless page's save warns in a box whose text holds a line break: the transcript keeps the
// box on one line, the break escaped.
TEST_F(WirelessKeyInUseScript, ABoxTextWithALineBreakPrintsAsOneEscapedLine) {
    const RunResult r = RunScript("page Wireless\n"
                                  "wait\n"
                                  "answer ok Key value is used by SSID!\n"
                                  "click 1190\n"
                                  "wait\n");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r, "message box: Key value is used by SSID! \\nTo change Key value affects "
                       "other SSID settings. -> ok"))
        << r.out;
    EXPECT_EQ(r.out.find("\nTo change Key value"), std::string::npos) << r.out;
    EXPECT_TRUE(Has(r, "status: Setting Success!")) << r.out;
}

} // namespace
