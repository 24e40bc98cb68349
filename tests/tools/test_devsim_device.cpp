// The simulated access point that the pages talk to: its default and second data files, the
// behaviours behind its command and action objects, and the sets it refuses, seen through
// net-snmp's command-line tools (and real FTP and TFTP servers for the file transfers).

#include "tests/tools/devsim_test_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

using namespace kwr::test;
using namespace kwr::test::devsim_tests;

namespace {

const std::string P = "1.3.6.1.4.1.171.10.37.44";
const std::string W = P + ".2.1.3.3";

// Objects the tests read and write.
const std::string kLanIp = P + ".2.1.1.1.1.2.1";
const std::string kChannelList = W + ".1.1.1.4.1";
const std::string kApMode = W + ".1.1.1.28.1";
const std::string kVlanVid = P + ".3.6.1.3.1.2";
const std::string kVlanName = P + ".3.6.1.3.1.3";
const std::string kVlanDelete = P + ".3.6.1.3.1.22";
const std::string kStaticIp = P + ".3.1.3.2.1.4";
const std::string kStaticMac = P + ".3.1.3.2.1.5";
const std::string kStaticDelete = P + ".3.1.3.3.0";
const std::string kRangeStart = P + ".4.10.1.4.1.3";
const std::string kRangeDelete = P + ".4.10.1.3.0";
const std::string kQosName = P + ".3.7.2.5.1.3";
const std::string kQosDelete = P + ".3.7.2.4.0";
const std::string kAclList = W + ".2.3.3.1.2";
const std::string kAclAdd = W + ".2.3.2.1.2.1";
const std::string kAclDelete = W + ".2.3.2.1.3.1";
const std::string kRemoteMacs = W + ".1.2.1.1.2";
const std::string kRemoteDeleteAll = W + ".1.2.2.1.3.1";
const std::string kRogueRefresh = P + ".3.4.4.1.0";
const std::string kRogueType = P + ".3.4.4.4.1.11";
const std::string kRogueToRogue = P + ".3.4.4.7.0";
const std::string kArpIp = P + ".3.15.2.1.0";
const std::string kArpMac = P + ".3.15.2.2.0";
const std::string kArpAction = P + ".3.15.2.3.0";
const std::string kArpListIp = P + ".3.15.2.4.1.2";
const std::string kSchedule = P + ".3.10.1.2";       // the rule scalars .1 to .10
const std::string kScheduleList = P + ".3.10.2.1.1"; // the rule list columns .1 to .9
const std::string kWlanCounter = P + ".5.2.2.1.1.1.19.1";
const std::string kWlanClear = P + ".5.2.2.1.1.1.30.1";
const std::string kEthCounter = P + ".5.2.1.1.1.1.1.1";
const std::string kEthClear = P + ".5.2.1.1.1.1.16.1";
const std::string kApply = P + ".4.2.3.0";
const std::string kDiscard = P + ".4.3.4.0";
const std::string kLanguageClear = P + ".4.2.5.0";
const std::string kClock = P + ".4.8.7.0";
const std::string kNtpServer = P + ".4.8.1.0";
const std::string kZone = P + ".4.8.2.0";
const std::string kNtpStatus = P + ".4.8.5.0";
const std::string kFirmwareVersion = P + ".5.1.1.0";
const std::string kFtpUpgrade = P + ".4.3.3.8.0";
const std::string kSysName = "1.3.6.1.2.1.1.5.0";

// The default device (data file and catalogue of the source tree).
DevsimOptions DefaultDevice() {
    DevsimOptions o;
    o.v3Users = {kAlice};
    o.restartSilenceMs = 300;
    return o;
}

// The text of a walk's value ("STRING: "x"" gives x, "INTEGER: 5" gives 5) per line.
std::vector<std::string> Values(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
        size_t eq = l.find(" = ");
        if (eq == std::string::npos)
            continue;
        std::string v = l.substr(eq + 3);
        if (v.rfind("No Such ", 0) == 0 || v.rfind("No more variables", 0) == 0)
            continue; // what snmpwalk prints for an empty subtree
        size_t colon = v.find(": ");
        if (colon != std::string::npos && v[0] != '"')
            v = v.substr(colon + 2);
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
            v = v.substr(1, v.size() - 2);
        while (!v.empty() && v.back() == ' ')
            v.pop_back();
        out.push_back(v);
    }
    return out;
}

class DevicePagesTest : public DevsimTest {
protected:
    void SetUp() override { StartDevice(DefaultDevice()); }
    std::vector<std::string> Column(const std::string& column) { return Values(Walk(column)); }
    std::string Text(const std::string& oid) {
        std::vector<std::string> v = Values(Lines(Get({oid}).out));
        return v.empty() ? std::string("<none>") : v[0];
    }
    void SetOk(const std::vector<std::string>& args) {
        RunResult r = Set(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
};

// ---------------------------------------------------------------------------------------------
// Data

// One device for the read-only checks of the default data.
class DefaultDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_device = new DevsimPeer(DefaultDevice());
        std::string error;
        if (!s_device->Start(&error)) {
            s_error = error;
            delete s_device;
            s_device = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete s_device;
        s_device = nullptr;
    }
    void SetUp() override {
        if (!s_device)
            FAIL() << "devsim: " << s_error;
    }
    static std::vector<std::string> Read(const std::string& tool, const std::string& oid) {
        return Values(Lines(Tool(tool, Security("v2c", "tolvex"), s_device->Target(), {oid}).out));
    }
    static DevsimPeer* s_device;
    static std::string s_error;
};
DevsimPeer* DefaultDataTest::s_device = nullptr;
std::string DefaultDataTest::s_error;

TEST_F(DefaultDataTest, HoldsWhatThePagesReadInTheFormTheyReadIt) {
    struct Case {
        std::string oid;
        std::string expected;
    } cases[] = {
        {kLanIp, "10.0.0.50"}, // private, while devsim listens on loopback
        {kChannelList, "1 2 3 4 5 6 7 8 9 10 11"},
        {W + ".1.1.1.7.1", "1 2 3 4 5 6 7 8 9 10 11"},
        {W + ".1.1.1.37.1", "36 40 44 48"},
        {W + ".1.1.1.38.1", "unchanged"}, // what the survey's Scan button waits for
        {W + ".1.1.1.10.1", "2.437"},     // the frequency in GHz
        {W + ".1.1.1.31.1", "64"},        // dot11AckTimeout, an integer
        {P + ".3.1.1.0", "1"},            // the DHCP server is on
        {P + ".3.11.1.2.1.2.0", "1"},     // the AP array scan may run
        {kClock, "01-15-2026 10:20:"},    // the clock, advancing from the data's time
    };
    for (const auto& c : cases) {
        std::vector<std::string> v = Read("snmpget", c.oid);
        ASSERT_EQ(v.size(), 1u) << c.oid;
        EXPECT_EQ(v[0].substr(0, c.expected.size()), c.expected) << c.oid;
    }
}

TEST_F(DefaultDataTest, FixedSlotTablesHaveAFreeSlotBeforeUsedOnes) {
    struct Case {
        const char* table;
        std::string column;
        std::vector<std::string> first; // the first slots' values
    } cases[] = {
        {"VLAN VIDs", kVlanVid, {"1", "0", "10", "20", "0"}},
        {"QoS rule names", kQosName, {"voip", "", "video", ""}},
        {"administrator IP ranges", kRangeStart, {"10.0.0.1", "0.0.0.0", "10.0.0.100", "0.0.0.0"}},
        {"MAC access list", kAclList, {"00 00 00 00 00 00", "02 00 4B 52 02 01"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> v = Read("snmpwalk", c.column);
        ASSERT_GE(v.size(), c.first.size()) << c.table;
        EXPECT_EQ(std::vector<std::string>(v.begin(), v.begin() + c.first.size()), c.first)
            << c.table;
    }
    EXPECT_EQ(Read("snmpwalk", kVlanVid).size(), 18u) << "18 VLAN slots";
}

TEST_F(DefaultDataTest, TablesTheDeviceBuildsOnDemandWaitForTheirTriggers) {
    // The current DHCP lists, MAC-clone survey, AP array scan and VLAN port list are empty
    // until their refresh objects are set (and so are the client, survey and WDS tables).
    for (const std::string& column :
         {P + ".3.1.4.2.1.1", P + ".3.1.4.4.1.1", W + ".6.2.1.2", P + ".3.11.1.2.1.3.1.1.2",
          P + ".3.6.3.2.1.4", W + ".4.2.1.2", W + ".1.3.2.1.7", W + ".5.2.1.9"}) {
        std::vector<std::string> lines =
            Lines(Tool("snmpgetnext", Security("v2c", "tolvex"), s_device->Target(), {column}).out);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].find("." + column + "."), std::string::npos) << lines[0];
    }
}

TEST(DevsimAltData, SecondDeviceDiffersWhereAPageReacts) {
    DevsimOptions second = DefaultDevice();
    second.dataFile = DevsimPeer::AltDataFile();
    second.mibFile = DevsimPeer::DefaultMibFile();
    DevsimPeer a(DefaultDevice()), b(second);
    std::string error;
    ASSERT_TRUE(a.Start(&error)) << error;
    ASSERT_TRUE(b.Start(&error)) << error;
    // What a case compares: the object's value, a column's values joined by blanks, its row
    // count, or its count of free slots (empty or 0).
    enum class Read { Value, Joined, Rows, Free };
    struct Case {
        const char* what;
        std::string oid;
        Read read;
        std::string first;
        std::string second;
    } cases[] = {
        {"AP mode", kApMode, Read::Value, "1", "2"},
        {"authentication", W + ".2.1.1.1.1", Read::Value, "1", "8"},
        {"encryption", W + ".2.1.1.2.1", Read::Value, "0", "1"},
        {"Multi-SSID", P + ".3.3.1.1.1.1", Read::Value, "0", "1"},
        {"VLAN status", P + ".3.6.1.1.0", Read::Value, "0", "1"},
        {"DHCP server", P + ".3.1.1.0", Read::Value, "1", "0"},
        {"LAN address source", P + ".2.1.1.1.1.1.1", Read::Value, "1", "2"},
        {"NTP", kNtpStatus, Read::Value, "0", "1"},
        {"schedule overnight", kScheduleList + ".9", Read::Joined, "0 0", "1 1 0"},
        {"ARP entries (8 is full)", kArpListIp, Read::Rows, "3", "8"},
        {"QoS free slots", kQosName, Read::Free, "6", "0"},
        {"VLAN free slots", kVlanVid, Read::Free, "15", "0"},
        {"DHCP static slot 1", kStaticIp + ".1", Read::Value, "10.0.0.21", "0.0.0.0"},
    };
    for (const auto& c : cases) {
        std::string results[2];
        DevsimPeer* peers[2] = {&a, &b};
        for (int i = 0; i < 2; ++i) {
            std::vector<std::string> v =
                Values(Lines(Tool(c.read == Read::Value ? "snmpget" : "snmpwalk",
                                  Security("v2c", "tolvex"), peers[i]->Target(), {c.oid})
                                 .out));
            switch (c.read) {
            case Read::Value:
                results[i] = v.size() == 1 ? v[0] : "<" + std::to_string(v.size()) + " values>";
                break;
            case Read::Joined:
                for (const auto& x : v)
                    results[i] += (results[i].empty() ? "" : " ") + x;
                break;
            case Read::Rows:
                results[i] = std::to_string(v.size());
                break;
            case Read::Free:
                results[i] =
                    std::to_string(std::count_if(v.begin(), v.end(), [](const std::string& x) {
                        return x.empty() || x == "0";
                    }));
                break;
            }
        }
        EXPECT_EQ(results[0], c.first) << c.what;
        EXPECT_EQ(results[1], c.second) << c.what;
    }
}

// ---------------------------------------------------------------------------------------------
// Row actions

TEST_F(DevicePagesTest, ScheduleActionAddsReplacesAndDeletesTheRuleOfAnSsid) {
    const std::string s = kSchedule;
    // An overnight rule for Multi-SSID 3 (mask Mon, Wed, Fri), the action last as the page sends
    // it.
    SetOk({s + ".1.0",  "s", "night", s + ".2.0", "i", "42", s + ".4.0", "s", "22:00",
           s + ".5.0",  "s", "06:00", s + ".8.0", "i", "3",  s + ".9.0", "i", "1",
           s + ".10.0", "i", "1",     s + ".7.0", "i", "1"});
    std::vector<std::string> rule;
    for (int column = 2; column <= 9; ++column)
        rule.push_back(Text(kScheduleList + "." + std::to_string(column) + ".3"));
    EXPECT_EQ(rule, (std::vector<std::string>{"night", "Mon Wed Fri", "22:00-06:00", "1", "3",
                                              "kwr5170-ssid3", "1", "1"}));
    // Adding for the same SSID replaces its rule; an all-day rule has no overnight.
    SetOk({s + ".1.0", "s", "allday", s + ".2.0", "i", "127", s + ".3.0", "i", "1", s + ".8.0", "i",
           "3", s + ".10.0", "i", "1", s + ".7.0", "i", "1"});
    EXPECT_EQ(Column(kScheduleList + ".2"),
              (std::vector<std::string>{"office", "weekend", "allday"}));
    EXPECT_EQ(Text(kScheduleList + ".3.3"), "All Week");
    EXPECT_EQ(Text(kScheduleList + ".4.3"), "All Day(s)");
    EXPECT_EQ(Text(kScheduleList + ".9.3"), "0");
    EXPECT_EQ(Text(s + ".3.0"), "0") << "the all-day flag is at rest after the action";
    // Deleting by SSID index removes that rule's row only.
    SetOk({s + ".8.0", "i", "0", s + ".7.0", "i", "0"});
    EXPECT_EQ(Column(kScheduleList + ".2"), (std::vector<std::string>{"weekend", "allday"}));
}

TEST_F(DevicePagesTest, ArpActionAddsAndDeletesAnAddressPair) {
    SetOk({kArpIp, "a", "10.0.0.77", kArpMac, "x", "02004b52ee01", kArpAction, "i", "1"});
    EXPECT_EQ(Column(kArpListIp),
              (std::vector<std::string>{"10.0.0.254", "10.0.0.53", "10.0.0.60", "10.0.0.77"}));
    // "del" removes the entry holding the pair; a pair that is not listed changes nothing.
    SetOk({kArpIp, "a", "10.0.0.53", kArpMac, "x", "02004b520d02", kArpAction, "i", "0"});
    SetOk({kArpIp, "a", "10.0.0.60", kArpMac, "x", "02004b52ffff", kArpAction, "i", "0"});
    EXPECT_EQ(Column(kArpListIp),
              (std::vector<std::string>{"10.0.0.254", "10.0.0.60", "10.0.0.77"}));
    // At most 8 entries: the ninth add is dropped.
    for (int i = 0; i < 6; ++i)
        SetOk({kArpIp, "a", "10.0.1." + std::to_string(i + 1), kArpMac, "x",
               "02004b52ee1" + std::to_string(i), kArpAction, "i", "1"});
    EXPECT_EQ(Column(kArpListIp).size(), 8u);
}

// The delete objects name the row by its own index, also with a free slot before it.
TEST_F(DevicePagesTest, RowDeletesFreeTheRowOfTheirIndex) {
    struct Case {
        const char* what;
        std::vector<std::string> set;
        std::string column;
        std::vector<std::string> after;
    } cases[] = {
        {"DHCP static pool",
         {kStaticDelete, "i", "2"},
         kStaticIp,
         {"10.0.0.21", "0.0.0.0", "10.0.0.23"}},
        {"administrator IP range",
         {kRangeDelete, "i", "3"},
         kRangeStart,
         {"10.0.0.1", "0.0.0.0", "0.0.0.0", "0.0.0.0"}},
        {"QoS rule", {kQosDelete, "i", "3"}, kQosName, {"voip", "", "", "", "", "", "", ""}},
        {"VLAN (column 22)",
         {kVlanDelete + ".3", "i", "1"},
         kVlanName,
         {"default", "", "", "guest"}},
    };
    for (const auto& c : cases) {
        SetOk(c.set);
        std::vector<std::string> v = Column(c.column);
        v.resize(std::min(v.size(), c.after.size()));
        EXPECT_EQ(v, c.after) << c.what;
    }
    EXPECT_EQ(Column(kStaticMac)[1], "00 00 00 00 00 00") << "the MAC of a free slot";
    EXPECT_EQ(Text(kVlanVid + ".3"), "0");
    EXPECT_EQ(Text(kVlanDelete + ".3"), "0") << "the delete column is at rest";
    EXPECT_EQ(Text(kStaticDelete), "0");
}

TEST_F(DevicePagesTest, MacListAddFillsTheFirstFreeSlotAndDeleteFreesIt) {
    SetOk({kAclAdd, "x", "0a0b0c0d0e0f"});
    SetOk({kAclDelete, "x", "02004b520202"});
    std::vector<std::string> list = Column(kAclList);
    ASSERT_GE(list.size(), 5u);
    EXPECT_EQ(list[0], "0A 0B 0C 0D 0E 0F") << "slot 1 was free";
    EXPECT_EQ(list[1], "02 00 4B 52 02 01");
    EXPECT_EQ(list[2], "00 00 00 00 00 00") << "deleted";
    SetOk({kAclAdd, "x", "0a0b0c0d0e0f"});
    EXPECT_EQ(Column(kAclList), list) << "a listed address is added once";
}

TEST_F(DevicePagesTest, RemoteApDeleteAllEmptiesTheList) {
    SetOk({kRemoteDeleteAll, "i", "1"});
    for (const auto& mac : Column(kRemoteMacs))
        EXPECT_EQ(mac, "00 00 00 00 00 00");
    EXPECT_EQ(Text(kRemoteDeleteAll), "0");
}

TEST_F(DevicePagesTest, RogueClassificationTakesEveryRowOfOnePdu) {
    SetOk({kRogueRefresh, "i", "1"});
    EXPECT_EQ(Column(kRogueType), (std::vector<std::string>{"1", "4", "3"}));
    // One set carrying the action object once per checked row (indexes 1 and 4).
    SetOk({kRogueToRogue, "i", "1", kRogueToRogue, "i", "4"});
    EXPECT_EQ(Column(kRogueType), (std::vector<std::string>{"4", "4", "4"}));
    SetOk({P + ".3.4.4.5.0", "i", "3"});
    EXPECT_EQ(Column(kRogueType), (std::vector<std::string>{"4", "2", "4"}));
}

// ---------------------------------------------------------------------------------------------
// Triggers, counters, device commands

TEST_F(DevicePagesTest, RefreshTriggersShowTheirTablesAfterTheDelay) {
    DevsimOptions o = DefaultDevice();
    o.extraArgs = {"--trigger-delay", "400"};
    StartDevice(o);
    struct Case {
        std::string trigger;
        std::string column;
        size_t rows;
    } cases[] = {
        {P + ".3.1.4.1.0", P + ".3.1.4.2.1.4", 3},             // current dynamic leases
        {P + ".3.1.4.3.0", P + ".3.1.4.4.1.4", 3},             // current static leases
        {W + ".6.1.1.4.1", W + ".6.2.1.2", 3},                 // MAC-clone survey
        {P + ".3.11.1.2.1.1.0", P + ".3.11.1.2.1.3.1.1.2", 3}, // AP array scan
        {P + ".3.6.3.1.0", P + ".3.6.3.2.1.4", 18},            // VLAN port list
        {W + ".4.1.1.1.1", W + ".4.2.1.2", 3},                 // stations
        {W + ".5.1.1.1.1", W + ".5.2.1.9", 3},                 // WDS peers
        {W + ".1.3.1.1.1.1", W + ".1.3.2.1.7", 3},             // site survey
        {W + ".1.4.1.1.1.1", W + ".1.4.2.1.6", 2},             // WDS site survey
    };
    for (const auto& c : cases) {
        SetOk({c.trigger, "i", "0"});
        EXPECT_TRUE(Column(c.column).empty()) << c.trigger << ": 0 keeps the table hidden";
        auto set = std::chrono::steady_clock::now();
        SetOk({c.trigger, "i", "1"});
        std::vector<std::string> rows = Column(c.column);
        if (&c == &cases[0] && std::chrono::steady_clock::now() - set < 350ms) {
            EXPECT_TRUE(rows.empty()) << c.trigger << ": not before the delay";
        }
        EXPECT_TRUE(WaitFor([&] { return Column(c.column).size() == c.rows; }, 5s)) << c.trigger;
        EXPECT_EQ(Text(c.trigger), "0") << c.trigger << ": the trigger is at rest again";
        ASSERT_TRUE(m_device->ControlOk("trigger-delay 0")); // the delay is shown once
    }
    // A free WDS peer row reads "empty".
    EXPECT_EQ(Column(W + ".5.2.1.9"),
              (std::vector<std::string>{"Connected", "empty", "Disconnected"}));
    // The static leases have no host-name column: the host name lives in the static pool.
    std::vector<std::string> next = Lines(
        Tool("snmpgetnext", Security("v2c", "tolvex"), m_device->Target(), {P + ".3.1.4.4.1.1.3"})
            .out);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].rfind("." + P + ".3.1.4.4.1.3.1 ", 0), 0u) << next[0];
    // A factory reset hides them all again.
    ASSERT_TRUE(m_device->ControlOk("factory-reset"));
    ASSERT_TRUE(WaitFor([&] { return Get({kSysName}).exitCode == 0; }, 5s));
    for (const auto& c : cases)
        EXPECT_TRUE(Column(c.column).empty()) << c.column;
}

// The root AP MAC's instance 1 is the WDS survey trigger's column: a MAC written there is no
// survey, and the trigger one level down still runs one and leaves the MAC alone.
TEST_F(DevicePagesTest, TheRootApMacAndTheWdsSurveyTriggerShareAnOid) {
    const std::string rootMac = W + ".1.4.1.1.1";
    const std::string trigger = rootMac + ".1";
    const std::string ssids = W + ".1.4.2.1.6";
    SetOk({rootMac, "x", "02004b52ab01"});
    EXPECT_TRUE(Column(ssids).empty());
    SetOk({trigger, "i", "1"});
    EXPECT_TRUE(WaitFor([&] { return Column(ssids).size() == 2; }, 5s));
    EXPECT_EQ(Text(trigger), "0");
    EXPECT_EQ(Text(rootMac), "02 00 4B 52 AB 01");
}

TEST_F(DevicePagesTest, ATriggerFromTheCommandLineFillsItsTable) {
    DevsimOptions o = DefaultDevice();
    o.extraArgs = {"--trigger", P + ".3.2.1.1.1.1=" + P + ".3.15.2.4"}; // load balance, ARP list
    StartDevice(o);
    EXPECT_TRUE(Column(kArpListIp).empty());
    SetOk({P + ".3.2.1.1.1.1", "i", "1"});
    EXPECT_EQ(Column(kArpListIp).size(), 3u);
}

TEST_F(DevicePagesTest, CounterClearsZeroTheirSheetOnly) {
    SetOk({kWlanClear, "i", "1"});
    EXPECT_EQ(Text(kWlanCounter), "0");
    EXPECT_EQ(Text(P + ".5.2.2.1.1.1.29.1"), "0");
    EXPECT_EQ(Text(kEthCounter), "120345") << "the Ethernet sheet keeps its counters";
    EXPECT_EQ(Text(kWlanClear), "0");
    SetOk({kEthClear, "i", "1"});
    EXPECT_EQ(Text(kEthCounter), "0");
    EXPECT_EQ(Text(P + ".5.2.1.1.1.1.6.1"), "0");
}

TEST_F(DevicePagesTest, CountersAdvanceOnlyWhenAsked) {
    DevsimOptions o = DefaultDevice();
    o.extraArgs = {"--advance-counters"};
    DevsimPeer advancing(o);
    std::string error;
    ASSERT_TRUE(advancing.Start(&error)) << error;
    auto counter = [](const DevsimPeer& peer) {
        std::vector<std::string> v = Values(
            Lines(Tool("snmpget", Security("v2c", "tolvex"), peer.Target(), {kWlanCounter}).out));
        return v.empty() ? -1 : std::stol(v[0]);
    };
    EXPECT_EQ(counter(advancing), 54321);
    EXPECT_TRUE(WaitFor([&] { return counter(advancing) > 54321; }, 3s, 200ms));
    EXPECT_EQ(counter(*m_device), 54321) << "the default device's counters stand still";
}

TEST_F(DevicePagesTest, DiscardUndoesTheSetsSinceTheLastApply) {
    SetOk({kSysName, "s", "applied"});
    SetOk({kApply, "i", "1"});
    EXPECT_EQ(Text(kApply), "0");
    SetOk({kSysName, "s", "not-applied", kApMode, "i", "3"});
    SetOk({kArpIp, "a", "10.0.0.77", kArpMac, "x", "02004b52ee01", kArpAction, "i", "1"});
    SetOk({kDiscard, "i", "1"});
    EXPECT_EQ(Text(kSysName), "applied");
    EXPECT_EQ(Text(kApMode), "1");
    EXPECT_EQ(Column(kArpListIp).size(), 3u) << "the entry added since the apply is gone";
    EXPECT_EQ(Text(kDiscard), "0");
    std::vector<std::string> log = m_device->Control("log");
    ASSERT_GE(log.size(), 2u);
    EXPECT_NE(log[log.size() - 2].find(" | applied [Notice] Settings applied"), std::string::npos)
        << log[log.size() - 2];
}

TEST_F(DevicePagesTest, ApplySilenceIsZeroUnlessAsked) {
    SetOk({kApply, "i", "1"});
    EXPECT_EQ(Get({kSysName}).exitCode, 0) << "no silence by default";
    DevsimOptions o = DefaultDevice();
    o.extraArgs = {"--apply-silence", "800"};
    StartDevice(o);
    SetOk({kApply, "i", "1"});
    EXPECT_NE(Tool("snmpget", Security("v2c", "tolvex"), m_device->Target(), {kSysName}, "0.2")
                  .err.find("Timeout"),
              std::string::npos);
    EXPECT_TRUE(WaitFor([&] { return Get({kSysName}).exitCode == 0; }, 5s));
}

TEST_F(DevicePagesTest, ClockAdvancesAndIsSetByManualTimeOrNtp) {
    DevsimOptions o = DefaultDevice();
    o.extraArgs = {"--frozen-clock"};
    StartDevice(o);
    EXPECT_EQ(Text(kClock), "01-15-2026 10:20:30");
    SetOk({kClock, "s", "03-05-2010 14:07:09"});
    EXPECT_EQ(Text(kClock), "03-05-2010 14:07:09");
    // NTP on: the machine's time in the device's time zone (75: GMT+13:00).
    SetOk({kNtpServer, "a", "10.0.0.123", kZone, "i", "75", kNtpStatus, "i", "1"});
    std::time_t now = std::time(nullptr) + 13 * 3600;
    std::tm tm{};
    gmtime_r(&now, &tm);
    char expected[32];
    std::strftime(expected, sizeof expected, "%m-%d-%Y %H:", &tm);
    EXPECT_EQ(Text(kClock).substr(0, 14), expected);
    // Back to manual time.
    SetOk({kClock, "s", "2011/12/21 10:20:30", kNtpStatus, "i", "0"});
    EXPECT_EQ(Text(kClock), "12-21-2011 10:20:30");

    StartDevice(DefaultDevice());
    SetOk({kClock, "s", "03-05-2010 14:07:09"});
    EXPECT_TRUE(WaitFor([&] { return Text(kClock) != "03-05-2010 14:07:09"; }, 3s, 200ms))
        << "the clock advances";
}

// A set the device refuses gets the version's error status and changes nothing.
TEST_F(DevicePagesTest, RefusedSetsChangeNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* v2;
        const char* v1;
    } cases[] = {
        {"value outside the map", {kApMode, "i", "9"}, "wrongValue", "badValue"},
        {"wrong type", {kApMode, "s", "1"}, "wrongType", "badValue"},
        {"read-only object", {kFirmwareVersion, "s", "v9"}, "notWritable", "noSuchName"},
        {"MAC of five octets", {kAclAdd, "x", "0a0b0c0d0e"}, "wrongLength", "badValue"},
        {"row the table lacks", {kQosName + ".99", "s", "x"}, "noCreation", "noSuchName"},
        {"clock text", {kClock, "s", "yesterday"}, "wrongValue", "badValue"},
        {"IpAddress of three octets", {kLanIp, "x", "0a0000"}, "wrongType", "badValue"},
        {"one object twice, then a refusal",
         {kSysName, "s", "twice", kApMode, "i", "9"},
         "wrongValue",
         "badValue"},
    };
    for (const auto& c : cases) {
        for (const char* version : {"v1", "v2c", "v3-priv"}) {
            // A good varbind first: it must be undone with the refused one.
            std::vector<std::string> args = {kSysName, "s", "changed"};
            args.insert(args.end(), c.args.begin(), c.args.end());
            RunResult r = Set(args, version, version[1] == '3' ? "" : "gurnash");
            EXPECT_NE(r.exitCode, 0) << c.what << " " << version;
            const char* expected = std::string(version) == "v1" ? c.v1 : c.v2;
            EXPECT_NE(r.err.find(expected), std::string::npos)
                << c.what << " " << version << ": " << r.err;
        }
    }
    EXPECT_EQ(Text(kSysName), "KWR-5170");
    EXPECT_EQ(Text(kApMode), "1");
    EXPECT_EQ(Text(kClock).substr(0, 10), "01-15-2026");
    EXPECT_EQ(Column(kAclList)[0], "00 00 00 00 00 00");
    EXPECT_EQ(m_device->Control("sets").size(), 24u) << "every refused PDU reached the device";
}

// ---------------------------------------------------------------------------------------------
// Restart on the FTP upgrade command (4 reboot, 5 factory reset)

TEST_F(DevicePagesTest, FtpUpgradeRebootAndFactoryResetSilenceTheDevice) {
    DevsimOptions o = DefaultDevice();
    o.restartSilenceMs = 1000;
    StartDevice(o);
    struct Case {
        const char* value;
        const char* nameAfter; // what the renamed device answers once back
    } cases[] = {{"4", "renamed"}, {"5", "KWR-5170"}};
    for (const auto& c : cases) {
        SetOk({kSysName, "s", "renamed"});
        SetOk({kFtpUpgrade, "i", c.value});
        EXPECT_NE(Tool("snmpget", Security("v2c", "tolvex"), m_device->Target(), {kSysName}, "0.3")
                      .err.find("Timeout"),
                  std::string::npos)
            << c.value << ": silent while it restarts";
        ASSERT_TRUE(WaitFor([&] { return Get({kSysName}).exitCode == 0; }, 5s)) << c.value;
        EXPECT_EQ(Text(kSysName), c.nameAfter) << c.value;
        EXPECT_EQ(Text(kFtpUpgrade), "6") << c.value << ": the command is at rest";
    }
}

// ---------------------------------------------------------------------------------------------
// Communities from the environment or a file (options show in the process list)

TEST(DevsimCommunities, ComeFromTheEnvironmentOrAFileAsWellAsFromOptions) {
    TempDir dir;
    const std::string file = dir.File("communities");
    ASSERT_TRUE(WriteFile(file, "# devsim's communities\nread=fileread\nwrite=filewrite\n"));
    struct Case {
        const char* how;
        std::vector<std::string> env;
        std::vector<std::string> args;
        std::string option; // --community-read, when given
        std::string read;
        std::string write;
    } cases[] = {
        {"environment",
         {"KWR_READ_COMMUNITY=envread", "KWR_WRITE_COMMUNITY=envwrite"},
         {},
         "",
         "envread",
         "envwrite"},
        {"file over environment",
         {"KWR_READ_COMMUNITY=envread"},
         {"--community-file", file},
         "",
         "fileread",
         "filewrite"},
        {"option over file", {}, {"--community-file", file}, "optread", "optread", "filewrite"},
        {"defaults", {}, {}, "", "tolvex", "gurnash"},
    };
    for (const auto& c : cases) {
        DevsimOptions o = SmallDevice();
        o.communityRead = c.option;
        o.communityWrite.clear();
        o.env = c.env;
        o.extraArgs = c.args;
        DevsimPeer peer(o);
        std::string error;
        ASSERT_TRUE(peer.Start(&error)) << c.how << ": " << error;
        EXPECT_EQ(Tool("snmpget", Security("v2c", c.read), peer.Target(), {kSysName}).exitCode, 0)
            << c.how;
        EXPECT_EQ(
            Tool("snmpset", Security("v2c", c.write), peer.Target(), {kSysName, "s", "x"}).exitCode,
            0)
            << c.how;
        const std::string other = c.read == "tolvex" ? "fileread" : "tolvex";
        EXPECT_NE(Tool("snmpget", Security("v2c", other), peer.Target(), {kSysName}, "0.3")
                      .err.find("Timeout"),
                  std::string::npos)
            << c.how;
        std::string cmdline = ReadFile("/proc/" + std::to_string(peer.Pid()) + "/cmdline");
        if (c.option.empty()) {
            EXPECT_EQ(cmdline.find(c.read), std::string::npos) << c.how << ": not in ps";
        }
    }
    RunResult bad = RunProgram({DevsimPeer::Binary(), "--data", Fixture("device.snmprec"),
                                "--community-file", dir.File("missing")},
                               10s);
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("cannot open"), std::string::npos) << bad.err;
}

// ---------------------------------------------------------------------------------------------
// Files: certificate, key, language pack, access list, log

class DevicePagesTransferTest : public DevsimTransferTest {
protected:
    DevsimOptions DeviceOptions() override { return DefaultDevice(); }
    // Makes the device fetch `file` from the FTP server and then run the upgrade command.
    void FetchAndUpgrade(const std::string& file, const char* command, size_t transfers) {
        std::vector<std::string> args = FtpSettings("127.0.0.1", file);
        args.insert(args.end(), {std::string(kFtp) + ".7.0", "i", "2"});
        ASSERT_EQ(Set(args).exitCode, 0);
        ASSERT_EQ(Set({kFtpUpgrade, "i", command}).exitCode, 0);
        std::vector<std::string> t = Transfers(transfers);
        ASSERT_EQ(t.size(), transfers);
        EXPECT_NE(t.back().find("state=done"), std::string::npos) << t.back();
    }
};

TEST_F(DevicePagesTransferTest, CertificateKeyAndLanguagePackAreInstalledAndCleared) {
    ASSERT_TRUE(WriteFile(m_ftp.RootDir() + "/cert.pem", "certificate"));
    ASSERT_TRUE(WriteFile(m_ftp.RootDir() + "/key.pem", "key"));
    ASSERT_TRUE(WriteFile(m_ftp.RootDir() + "/lang_de.bin", "sprache"));
    EXPECT_EQ(m_device->Control("ssl"), (std::vector<std::string>{"certificate none", "key none"}));
    FetchAndUpgrade("cert.pem", "7", 2);
    FetchAndUpgrade("key.pem", "8", 4);
    std::vector<std::string> ssl = m_device->Control("ssl");
    ASSERT_EQ(ssl.size(), 2u);
    EXPECT_EQ(ssl[0].rfind("certificate size=11 ", 0), 0u) << ssl[0];
    EXPECT_NE(ssl[0].find("file=cert.pem"), std::string::npos) << ssl[0];
    EXPECT_EQ(ssl[1].rfind("key size=3 ", 0), 0u) << ssl[1];
    // An image named as a language pack is one; the firmware stays as it was.
    FetchAndUpgrade("lang_de.bin", "1", 6);
    std::vector<std::string> pack = m_device->Control("language-pack");
    ASSERT_EQ(pack.size(), 1u);
    EXPECT_NE(pack[0].find("size=7 "), std::string::npos) << pack[0];
    EXPECT_EQ(m_device->Control("firmware")[0].rfind("upgrades=0", 0), 0u);
    ASSERT_EQ(Set({kLanguageClear, "i", "1"}).exitCode, 0);
    EXPECT_EQ(m_device->Control("language-pack"), (std::vector<std::string>{"language-pack none"}));
    EXPECT_EQ(Value(kLanguageClear), "0");
}

TEST_F(DevicePagesTransferTest, AccessListTravelsAsAFileOfAddresses) {
    // Upload to the device (Connect, then getacl) replaces its list; download (putacl) puts it.
    ASSERT_TRUE(WriteFile(m_ftp.RootDir() + "/in.acl", "02:00:4b:52:aa:01\r\nnot an address\r\n"
                                                       "02004B52AA02\r\n"));
    std::vector<std::string> args = FtpSettings("127.0.0.1", "in.acl");
    args.insert(args.end(), {std::string(kFtp) + ".7.0", "i", "1"});
    ASSERT_EQ(Set(args).exitCode, 0);
    ASSERT_EQ(Set({kFtpUpgrade, "i", "9"}).exitCode, 0);
    Transfers(2);
    std::vector<std::string> list = Values(Walk(kAclList));
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list[0], "02 00 4B 52 AA 01");
    EXPECT_EQ(list[1], "02 00 4B 52 AA 02");
    EXPECT_EQ(list[2], "00 00 00 00 00 00");
    std::vector<std::string> put = FtpSettings("127.0.0.1", "out.acl");
    put.insert(put.end(), {std::string(kFtp) + ".7.0", "i", "5"});
    ASSERT_EQ(Set(put).exitCode, 0);
    Transfers(3);
    EXPECT_EQ(ReadFile(m_ftp.RootDir() + "/out.acl"), "02004B52AA01\r\n02004B52AA02\r\n");
}

TEST_F(DevicePagesTransferTest, LogArrivesOverTftpInTheDevicesFormat) {
    ASSERT_EQ(Set({kApply, "i", "1"}).exitCode, 0);
    const std::string log = P + ".5.4";
    ASSERT_EQ(Set({log + ".4.0", "a", "127.0.0.1", log + ".5.0", "s", "LogFile.RD", log + ".6.0",
                   "i", "1"})
                  .exitCode,
              0);
    Transfers(1);
    std::vector<std::string> lines = Lines(ReadFile(m_tftp.RootDir() + "/LogFile.RD"));
    ASSERT_EQ(lines.size(), 4u);
    // "time | host [priority] message", as the Log page splits it.
    for (const auto& line : lines) {
        size_t bar = line.find(" | ");
        size_t open = line.find('[', bar);
        size_t close = line.find(']', open);
        ASSERT_TRUE(bar != std::string::npos && open != std::string::npos &&
                    close != std::string::npos)
            << line;
        EXPECT_EQ(bar, 15u) << line; // "Jan 15 10:20:30"
    }
    EXPECT_EQ(lines.back().substr(15), " | KWR-5170 [Notice] Settings applied\r");
}

// ---------------------------------------------------------------------------------------------
// The checks of the data files, run as the build runs them

RunResult Python(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"python3"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv, 60s);
}

std::string DataDir() {
    return DevsimPeer::DefaultMibFile().substr(0, DevsimPeer::DefaultMibFile().rfind('/'));
}

TEST(DevsimCoverage, ReportsTheFileLineAndOidOfADescriptorRowDevsimLacks) {
    TempDir tree;
    std::filesystem::create_directories(tree.File("pages/admin"));
    ASSERT_TRUE(
        WriteFile(tree.File("pages/admin/page.cpp"),
                  "#define PRIVATE \"1.3.6.1.4.1.171.10.37.44.\"\n"
                  "const char* const kTail = \"99.1\";\n"
                  "const SnmpVarItem kRows[] = {\n"
                  "    {PRIVATE \"4.2.1\", \"deviceRestart\", SNMP_SYNTAX_INTEGER, RW},\n"
                  "    // {\"1.3.6.1.9\", \"commented out\", SNMP_SYNTAX_INTEGER, RW},\n"
                  "    {PRIVATE \"2.1.3.3.1.1.1.1.1\", \"dot11Ssid\", SNMP_SYNTAX_DISPLAYSTR},\n"
                  "    {nullptr},\n"
                  "};\n"
                  "void F(CSnmpVarList& list) {\n"
                  "    list.AddItem(PRIVATE \"3.6.1.3.1.22.\", \"DelVLan\", SNMP_SYNTAX_INTEGER,\n"
                  "                 RW, nullptr);\n"
                  "    list.AddItem((std::string(PRIVATE) + kTail).c_str(), \"x\",\n"
                  "                 SNMP_SYNTAX_INTEGER, RW, nullptr);\n"
                  "    SnmpVarItem item = {PRIVATE \"77.1\", \"missing\", SNMP_SYNTAX_INTEGER};\n"
                  "}\n"));
    const std::string script = DataDir() + "/check_coverage.py";
    RunResult bad = Python({script, "--root", tree.Path(), "--dir", "pages"});
    EXPECT_EQ(bad.exitCode, 1) << bad.out << bad.err;
    EXPECT_EQ(bad.out,
              "pages/admin/page.cpp:14: 1.3.6.1.4.1.171.10.37.44.77.1: not in the catalogue "
              "kwr5170.mib.tsv; no value in kwr5170.snmprec\n"
              "1 object(s) of the module's descriptor tables missing from devsim\n");

    ASSERT_TRUE(WriteFile(tree.File("pages/admin/page.cpp"),
                          "const SnmpVarItem kRows[] = {\n"
                          "    {\"1.3.6.1.4.1.171.10.37.44.4.2.1\", \"deviceRestart\",\n"
                          "     SNMP_SYNTAX_INTEGER, RW},\n"
                          "    {nullptr},\n"
                          "};\n"));
    RunResult good = Python({script, "--root", tree.Path(), "--dir", "pages"});
    EXPECT_EQ(good.exitCode, 0) << good.out << good.err;
}

} // namespace
