// What every save of the network pages owes the device, held as tables over pages, groups, data
// files and AP modes:
//   - a save with nothing changed leaves every device value as it was, except what the page
//     writes on every save by design (listed in each case);
//   - a failed write of any group ends in that error, never in a success text; the wait ends, the
//     window comes back, and the page then shows what the device holds;
//   - a device that answers late, or never, ends the wait within the time-outs.
// Every editor also opens each row of both data files and saves it as it stands, without a
// refusal.
#include "tests/pages/page_test.h"

#include <chrono>
#include <functional>

#include "pages/admin/system_info_dlg.h"
#include "pages/network/arp_spoofing_dlg.h"
#include "pages/network/dhcp_server_dlg.h"
#include "pages/network/filters_dlg.h"
#include "pages/network/lan_dlg.h"
#include "pages/network/qos_dlg.h"
#include "pages/network/schedule_dlg.h"
#include "pages/network/vlan_dlg.h"
#include "platform/kits/xlistctrl.h"
#include "snmp/catalogue_loader.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"

namespace {

using namespace pagetest;

const std::string kApMode = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1";
const std::string kDhcpFunction = "1.3.6.1.4.1.171.10.37.44.3.1.1.0";
const std::string kVlanStatus = "1.3.6.1.4.1.171.10.37.44.3.6.1.1.0";
const std::string kAdminLimit = "1.3.6.1.4.1.171.10.37.44.4.10.1.1.0";
const std::string kQosStatus = "1.3.6.1.4.1.171.10.37.44.3.7.1.0";
const std::string kAclMode = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.2.1.1.1";

constexpr char kReconnect[] = "After the set take effect Please connect with new IP address!";
constexpr char kLimitWarning[] =
    "If VLAN Status enable, Limit Administrator Status will be disable!";
constexpr char kZoneWarning[] = "Zone defence would be disable.";

// Radio 1 a wireless client.
const DeviceValue kClient = {kApMode, "2", "4"};

class NetworkSaves : public PageTest {
public:
    // The steps of the tables act through these.
    using PageTest::Click;
    using PageTest::Ctrl;
    using PageTest::ExpectBox;
    using PageTest::Pick;
    using PageTest::Refusal;
    using PageTest::Text;
    using PageTest::Tick;
    using PageTest::Type;
    using PageTest::View;
    CListCtrl* List(int id) { return Ctrl<CListCtrl>(id); }
    void ClickRow(int listId, int row, int column = -1) {
        ASSERT_TRUE(m_driver.ClickListRow(List(listId), row, column)) << Refusal();
    }
    void ClickCheckbox(int listId, int row, int column = 0) {
        ASSERT_TRUE(m_driver.ClickListCheckbox(List(listId), row, column)) << Refusal();
    }
    void ChooseTab(int tabId, int index) {
        ASSERT_TRUE(m_driver.ClickTab(Ctrl<CTabCtrl>(tabId), index)) << Refusal();
        ASSERT_TRUE(WaitIdle());
    }
    void ClickAndWait(int id) {
        ASSERT_TRUE(Click(id)) << Refusal();
        ASSERT_TRUE(WaitIdle()) << Dump();
    }
    void ExpectWindowBack() {
        EXPECT_EQ(View()->m_dlgSystemInfo.m_pWaitDlg, nullptr);
        EXPECT_TRUE(Frame()->IsWindowEnabled());
    }
};

// ---- a save with nothing changed ------------------------------------------------------------

struct UnchangedSave {
    const char* what;
    const char* barItem;
    bool altDevice;
    std::vector<DeviceValue> values; // what the device holds besides its data file
    // The steps from the page on show to the save, for each row of the list (0: one save of the
    // page itself).
    int listId;
    std::function<void(NetworkSaves&, int row)> save;
    // What the save writes whatever the page read, as the device then holds it.
    std::vector<DeviceValue> byDesign;
    std::vector<std::string> boxesOnShow = {};
    // The sub-page that holds the list, chosen by its radio button (0: the page itself).
    int subPageRadio = 0;
};

// Objects that carry a command to the device rather than a setting: the address pair and action
// of an ARP list write, the rule and action of a schedule write. They keep the last command
// written, whatever the page does.
const char* const kCommandObjects[] = {
    "1.3.6.1.4.1.171.10.37.44.3.15.2.1.0",
    "1.3.6.1.4.1.171.10.37.44.3.15.2.2.0",
    "1.3.6.1.4.1.171.10.37.44.3.15.2.3.0",
    "1.3.6.1.4.1.171.10.37.44.3.10.1.2.",
};

bool IsCommandObject(const std::string& oid) {
    for (const char* prefix : kCommandObjects) {
        if (oid.rfind(prefix, 0) == 0)
            return true;
    }
    return false;
}

void PrintTo(const UnchangedSave& c, std::ostream* out) {
    *out << c.what;
}

class UnchangedSaves : public NetworkSaves, public ::testing::WithParamInterface<UnchangedSave> {};

// The objects whose values differ from what was expected, as "OID: was -> is".
std::vector<std::string> Differences(const std::map<std::string, std::string>& expected,
                                     const std::map<std::string, std::string>& actual) {
    std::vector<std::string> differences;
    for (const auto& [oid, value] : expected) {
        if (IsCommandObject(oid))
            continue;
        auto it = actual.find(oid);
        if (it == actual.end())
            differences.push_back(oid + ": " + value + " -> (none)");
        else if (it->second != value)
            differences.push_back(oid + ": " + value + " -> " + it->second);
    }
    for (const auto& [oid, value] : actual) {
        if (!expected.count(oid) && !IsCommandObject(oid))
            differences.push_back(oid + ": (none) -> " + value);
    }
    return differences;
}

TEST_P(UnchangedSaves, LeaveTheDeviceAsItWas) {
    const UnchangedSave& c = GetParam();
    DeviceSetup setup;
    setup.values = c.values;
    setup.altDevice = c.altDevice;
    StartDevice(setup);
    OpenWindow();
    for (const std::string& box : c.boxesOnShow)
        ExpectBox(box);
    GoTo(c.barItem);
    if (c.subPageRadio)
        ClickAndWait(c.subPageRadio);
    const int rows = c.listId ? List(c.listId)->GetItemCount() : 1;
    ASSERT_GT(rows, 0);
    for (int row = 0; row < rows; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        std::map<std::string, std::string> expected = DeviceObjects();
        for (const DeviceValue& value : c.byDesign)
            expected[value.oid] = value.type + "|" + value.value;
        ClearSets();
        c.save(*this, row);
        ASSERT_TRUE(WaitIdle()) << Dump();
        EXPECT_FALSE(Sets().empty()) << "the save wrote nothing";
        EXPECT_EQ(Differences(expected, DeviceObjects()), std::vector<std::string>());
        ExpectWindowBack();
    }
}

// The page's own "Save" (or "Apply") button.
std::function<void(NetworkSaves&, int)> Press(int buttonId) {
    return [buttonId](NetworkSaves& t, int) { t.ClickAndWait(buttonId); };
}

// A sub-page chosen by its radio button, then its "Save".
std::function<void(NetworkSaves&, int)> PressOn(int radioId, int buttonId) {
    return [radioId, buttonId](NetworkSaves& t, int) {
        t.ClickAndWait(radioId);
        t.ClickAndWait(buttonId);
    };
}

// The LAN page answers every successful save with its reconnect warning.
void SaveLan(NetworkSaves& t, int) {
    t.ExpectBox(kReconnect);
    t.ClickAndWait(1190);
}

// The static pool editor opened for the row and saved.
void EditStaticEntry(NetworkSaves& t, int row) {
    t.ClickRow(2103, row, 1);
    ASSERT_TRUE(t.Click(2474));
    ASSERT_TRUE(t.Click(1190));
}

// "Edit" of the VLAN list, then "Add" of the form, which saves the edited VLAN.
void EditVlan(NetworkSaves& t, int row) {
    t.ClickRow(2837, row);
    t.ClickAndWait(2870);
    t.ClickAndWait(2864);
}

void SavePvids(NetworkSaves& t, int) {
    t.ChooseTab(2831, 3);
    t.ClickAndWait(2843);
}

// A gateway changed to what it is: "Edit", then "Add".
void ChangeArpEntry(NetworkSaves& t, int row) {
    t.ClickRow(2998, row);
    ASSERT_TRUE(t.Click(2894));
    t.ClickAndWait(2882);
}

// A rule edited as it is: a click on its text, "Edit", then "Add".
void EditScheduleRule(NetworkSaves& t, int row) {
    t.ClickRow(2948, row, 1);
    ASSERT_TRUE(t.Click(2892));
    t.ClickAndWait(2879);
}

// A rule clicked (its text, not its check box), then "Apply", which writes it back.
void ApplyQosRule(NetworkSaves& t, int row) {
    t.ClickRow(1183, row, 1);
    t.ClickAndWait(2117);
}

const UnchangedSave kUnchangedSaves[] = {
    {"LanStatic", "LAN", false, {}, 0, &SaveLan, {}},
    {"LanDynamic", "LAN", true, {}, 0, &SaveLan, {}},
    {"DhcpPoolOn", "DHCP Server", false, {}, 0, Press(1190), {}},
    {"DhcpPoolOff", "DHCP Server", true, {}, 0, Press(1190), {}},
    // A client's DHCP server is off: the page shows it so and writes it so.
    {"DhcpPoolClient",
     "DHCP Server",
     false,
     {kClient},
     0,
     Press(1190),
     {{kDhcpFunction, "2", "0"}}},
    {"DhcpStaticPoolOn", "DHCP Server", false, {}, 0, PressOn(1286, 1190), {}},
    {"DhcpStaticPoolOff", "DHCP Server", true, {}, 0, PressOn(1286, 1190), {}},
    {"DhcpStaticEntries", "DHCP Server", false, {}, 2103, &EditStaticEntry, {}, {}, 1286},
    {"DhcpStaticEntriesAlt",
     "DHCP Server",
     true,
     {{kDhcpFunction, "2", "1"}},
     2103,
     &EditStaticEntry,
     {},
     {},
     1286},
    {"VlanOff", "VLAN", false, {}, 0, Press(2961), {}},
    {"VlanOn", "VLAN", true, {}, 0, Press(2961), {}, {kLimitWarning}},
    // "Edit" ticks "Enable": the edited VLAN is saved with VLANs on and the administrator limit
    // off.
    {"VlanEntries",
     "VLAN",
     false,
     {},
     2837,
     &EditVlan,
     {{kVlanStatus, "2", "1"}, {kAdminLimit, "2", "0"}}},
    {"VlanEntriesAlt",
     "VLAN",
     true,
     {},
     2837,
     &EditVlan,
     {{kAdminLimit, "2", "0"}},
     {kLimitWarning}},
    {"PvidsVlanOff", "VLAN", false, {}, 0, &SavePvids, {}},
    {"PvidsVlanOn", "VLAN", true, {}, 0, &SavePvids, {{kAdminLimit, "2", "0"}}, {kLimitWarning}},
    {"ArpSwitch", "ARP Spoofing Prevention", false, {}, 0, Press(2996), {}},
    {"ArpSwitchAlt", "ARP Spoofing Prevention", true, {}, 0, Press(2996), {}},
    {"ArpEntries", "ARP Spoofing Prevention", false, {}, 2998, &ChangeArpEntry, {}},
    {"ArpEntriesAlt", "ARP Spoofing Prevention", true, {}, 2998, &ChangeArpEntry, {}},
    {"Schedule", "Schedule", false, {}, 0, Press(2876), {}},
    {"ScheduleAlt", "Schedule", true, {}, 0, Press(2876), {}},
    {"ScheduleClient", "Schedule", false, {kClient}, 0, Press(2876), {}},
    {"ScheduleRules", "Schedule", false, {}, 2948, &EditScheduleRule, {}},
    {"ScheduleRulesAlt", "Schedule", true, {}, 2948, &EditScheduleRule, {}},
    {"Qos", "QoS", false, {}, 0, Press(2117), {}},
    {"QosAlt", "QoS", true, {}, 0, Press(2117), {}},
    // A client's QoS is off: the page shows it so and writes it so.
    {"QosClient", "QoS", false, {kClient}, 0, Press(2117), {{kQosStatus, "2", "0"}}},
    {"QosRules", "QoS", false, {}, 1183, &ApplyQosRule, {}},
    {"QosRulesAlt", "QoS", true, {}, 1183, &ApplyQosRule, {}},
    {"MacAcl", "Filters", false, {}, 0, Press(1190), {}},
    {"MacAclAlt", "Filters", true, {}, 0, Press(1190), {}},
    // A client's access list is off: the page shows it so and writes it so.
    {"MacAclClient",
     "Filters",
     true,
     {kClient},
     0,
     Press(1190),
     {{kAclMode, "2", "3"}},
     {kZoneWarning}},
    {"Partition", "Filters", false, {}, 0, PressOn(2554, 1190), {}},
    {"PartitionAlt", "Filters", true, {}, 0, PressOn(2554, 1190), {}},
    {"PartitionClient", "Filters", false, {kClient}, 0, PressOn(2554, 1190), {}},
};

INSTANTIATE_TEST_SUITE_P(Pages, UnchangedSaves, ::testing::ValuesIn(kUnchangedSaves),
                         [](const ::testing::TestParamInfo<UnchangedSave>& info) {
                             return std::string(info.param.what);
                         });

// ---- a failed write
// ------------------------------------------------------------------------------

struct FailedWrite {
    const char* what;
    const char* barItem;
    bool altDevice;
    std::vector<DeviceValue> values;
    // The objects whose set the device refuses (with a general error).
    std::string refused;
    // From the page on show: a change and its save.
    std::function<void(NetworkSaves&)> save;
    // The status line afterwards: the write's error (or the page's own failure text).
    const char* status;
    // What the page then shows: what the device still holds.
    std::function<void(NetworkSaves&)> shows;
};

void PrintTo(const FailedWrite& c, std::ostream* out) {
    *out << c.what;
}

class FailedWrites : public NetworkSaves, public ::testing::WithParamInterface<FailedWrite> {};

TEST_P(FailedWrites, EndInTheirErrorAndShowWhatTheDeviceHolds) {
    const FailedWrite& c = GetParam();
    DeviceSetup setup;
    setup.values = c.values;
    setup.altDevice = c.altDevice;
    setup.faults = {"set-error " + c.refused + " 5"};
    StartDevice(setup);
    OpenWindow();
    GoTo(c.barItem);
    c.save(*this);
    ASSERT_TRUE(WaitIdle()) << Dump();
    EXPECT_EQ(Status(), c.status);
    ExpectWindowBack();
    c.shows(*this);
}

const std::string kEnterprise = "1.3.6.1.4.1.171.10.37.44.";

// The control shows the text.
std::function<void(NetworkSaves&)> Shows(int id, const char* text) {
    return [id, text](NetworkSaves& t) { EXPECT_EQ(t.Text(id), text) << id; };
}
// The list shows so many rows, and the row's cell the text.
std::function<void(NetworkSaves&)> ListShows(int id, int rows, int row = 0, int column = 0,
                                             const char* text = nullptr) {
    return [=](NetworkSaves& t) {
        ASSERT_EQ(t.List(id)->GetItemCount(), rows) << id;
        if (text) {
            EXPECT_EQ(t.List(id)->GetItemText(row, column).str(), text);
        }
    };
}

// The survey read ("Detect"), its first row checked, then "Set as Valid".
void ClassifyFirstRogue(NetworkSaves& t) {
    t.ClickAndWait(1201);
    t.ClickCheckbox(1182, 0, 1);
    ASSERT_TRUE(t.Click(2798));
}

void TypeAndPress(NetworkSaves& t, int id, const char* text, int buttonId) {
    ASSERT_TRUE(t.Type(id, text));
    ASSERT_TRUE(t.Click(buttonId));
}

void PickAndPress(NetworkSaves& t, int id, const char* entry, int buttonId) {
    ASSERT_TRUE(t.Pick(id, entry)) << t.Refusal();
    ASSERT_TRUE(t.Click(buttonId));
}

const FailedWrite kFailedWrites[] = {
    {"Lan",
     "LAN",
     false,
     {},
     kEnterprise + "2.1.1.1.1",
     [](NetworkSaves& t) { TypeAndPress(t, 2042, "10.0.0.60", 1190); },
     kGenErrText,
     Shows(2042, "10.0.0.50")},
    {"DhcpPool",
     "DHCP Server",
     false,
     {},
     kEnterprise + "3.1.2.2",
     [](NetworkSaves& t) { TypeAndPress(t, 2089, "50", 1190); },
     kGenErrText,
     Shows(2089, "100")},
    {"DhcpFunction",
     "DHCP Server",
     false,
     {},
     kDhcpFunction,
     [](NetworkSaves& t) { PickAndPress(t, 2085, "Disable", 1190); },
     kGenErrText,
     Shows(2085, "Enable")},
    {"DhcpStaticEntry",
     "DHCP Server",
     false,
     {},
     kEnterprise + "3.1.3.2",
     [](NetworkSaves& t) {
         t.ClickAndWait(1286);
         t.ClickRow(2103, 1, 1);
         ASSERT_TRUE(t.Click(2474));
         TypeAndPress(t, 1039, "cam2", 1190);
     },
     kGenErrText,
     ListShows(2103, 3, 1, 1, "camera")},
    {"DhcpStaticDelete",
     "DHCP Server",
     false,
     {},
     kEnterprise + "3.1.3.3",
     [](NetworkSaves& t) {
         t.ClickAndWait(1286);
         t.ClickRow(2103, 1, 1);
         t.ExpectBox("Are you sure that you want to delete the selected entry ?", IDYES);
         ASSERT_TRUE(t.Click(2145));
     },
     kGenErrText,
     ListShows(2103, 3, 1, 1, "camera")},
    {"VlanStatus",
     "VLAN",
     false,
     {},
     kVlanStatus,
     [](NetworkSaves& t) {
         ASSERT_TRUE(t.Tick(1624));
         ASSERT_TRUE(t.Click(2961));
     },
     "Set Error!",
     [](NetworkSaves& t) { EXPECT_EQ(t.Ctrl<CButton>(1624)->GetCheck(), BST_UNCHECKED); }},
    {"VlanEntry",
     "VLAN",
     false,
     {{kVlanStatus, "2", "1"}},
     kEnterprise + "3.6.1.3",
     [](NetworkSaves& t) {
         t.ClickRow(2837, 1);
         t.ClickAndWait(2870);
         TypeAndPress(t, 1069, "staff2", 2864);
     },
     kGenErrText,
     ListShows(2837, 3, 1, 1, "staff")},
    {"VlanDelete",
     "VLAN",
     false,
     {},
     kEnterprise + "3.6.1.3.1.22",
     [](NetworkSaves& t) {
         t.ClickRow(2837, 1);
         t.ExpectBox("Are you sure that you want to delete staff ?", IDYES);
         ASSERT_TRUE(t.Click(2145));
     },
     kGenErrText,
     ListShows(2837, 3, 1, 1, "staff")},
    {"Pvids",
     "VLAN",
     false,
     {{kVlanStatus, "2", "1"}},
     kEnterprise + "3.6.2.2",
     [](NetworkSaves& t) {
         t.ChooseTab(2831, 3);
         TypeAndPress(t, 1247, "300", 2843);
     },
     kGenErrText,
     [](NetworkSaves& t) {
         t.ChooseTab(2831, 3);
         EXPECT_EQ(t.Text(1247), "1");
     }},
    {"ArpSwitch",
     "ARP Spoofing Prevention",
     false,
     {},
     kEnterprise + "3.15.1.1",
     [](NetworkSaves& t) { PickAndPress(t, 1364, "Disable", 2996); },
     kGenErrText,
     Shows(1364, "Enable")},
    {"ArpEntry",
     "ARP Spoofing Prevention",
     false,
     {},
     kEnterprise + "3.15.2",
     [](NetworkSaves& t) {
         ASSERT_TRUE(t.Type(1007, "10.0.0.99"));
         TypeAndPress(t, 2995, "02004B520D09", 2882);
     },
     kGenErrText,
     ListShows(2998, 3)},
    {"ScheduleSwitch",
     "Schedule",
     false,
     {},
     kEnterprise + "3.10.1.1.1",
     [](NetworkSaves& t) { PickAndPress(t, 2930, "Disable", 2876); },
     kGenErrText,
     Shows(2930, "Enable")},
    {"ScheduleRule",
     "Schedule",
     false,
     {},
     kEnterprise + "3.10.1.2",
     [](NetworkSaves& t) {
         ASSERT_TRUE(t.Type(2931, "all"));
         ASSERT_TRUE(t.Pick(2932, "Multi-SSID 2"));
         ASSERT_TRUE(t.Tick(2934));
         ASSERT_TRUE(t.Tick(2943));
         ASSERT_TRUE(t.Click(2879));
     },
     kGenErrText,
     ListShows(2948, 2)},
    {"QosStatus",
     "QoS",
     false,
     {},
     kQosStatus,
     [](NetworkSaves& t) { PickAndPress(t, 1469, "Disable", 2117); },
     kGenErrText,
     Shows(1469, "Enable")},
    // The classifiers go out beside the status and the rule states: their failure is the
    // apply's result all the same.
    {"QosClassifiers",
     "QoS",
     false,
     {},
     kEnterprise + "3.7.2.1",
     [](NetworkSaves& t) {
         ASSERT_TRUE(t.Tick(1697));
         ASSERT_TRUE(t.Click(2117));
     },
     kGenErrText,
     [](NetworkSaves& t) { EXPECT_EQ(t.Ctrl<CButton>(1697)->GetCheck(), BST_CHECKED); }},
    {"QosRule",
     "QoS",
     false,
     {},
     kEnterprise + "3.7.2.5",
     [](NetworkSaves& t) {
         ASSERT_TRUE(t.Type(1042, "web"));
         TypeAndPress(t, 1021, "10.0.0.30", 2800);
     },
     kGenErrText,
     ListShows(1183, 2)},
    {"QosRuleStates",
     "QoS",
     false,
     {},
     kEnterprise + "3.7.2.5.1.2",
     [](NetworkSaves& t) {
         t.ClickCheckbox(1183, 1);
         ASSERT_TRUE(t.Click(2117));
     },
     kGenErrText,
     [](NetworkSaves& t) {
         ASSERT_EQ(t.List(1183)->GetItemCount(), 2);
         EXPECT_EQ(t.Ctrl<CXListCtrl>(1183)->GetCheckbox(1, 0), 0) << "video stays off";
     }},
    {"QosDelete",
     "QoS",
     false,
     {},
     kEnterprise + "3.7.2.4",
     [](NetworkSaves& t) {
         t.ClickRow(1183, 1, 1);
         ASSERT_TRUE(t.Click(1209));
     },
     kGenErrText,
     ListShows(1183, 2, 1, 1, "video")},
    {"MacAclMode",
     "Filters",
     false,
     {},
     kAclMode,
     [](NetworkSaves& t) { PickAndPress(t, 2340, "Accept", 1190); },
     kGenErrText,
     Shows(2340, "Disable")},
    {"MacAclAdd",
     "Filters",
     false,
     {{kAclMode, "2", "2"}},
     kEnterprise + "2.1.3.3.2.3.2.1.2",
     [](NetworkSaves& t) { TypeAndPress(t, 2341, "02004B52AA01", 1205); },
     kGenErrText,
     ListShows(2104, 3)},
    {"MacAclDelete",
     "Filters",
     false,
     {},
     kEnterprise + "2.1.3.3.2.3.2.1.3",
     [](NetworkSaves& t) {
         t.ClickRow(2104, 0);
         ASSERT_TRUE(t.Click(2145));
     },
     kGenErrText,
     ListShows(2104, 3)},
    // Each classification runs on a session of its own.
    {"IntrusionClassify",
     "Intrusion",
     false,
     {},
     kEnterprise + "3.4.4.5",
     &ClassifyFirstRogue,
     kGenErrText,
     [](NetworkSaves& t) { EXPECT_EQ(t.List(1182)->GetItemText(0, 2).str(), "New"); }},
    {"Partition",
     "Filters",
     false,
     {},
     kEnterprise + "3.2.1.1.3.1",
     [](NetworkSaves& t) {
         t.ClickAndWait(2554);
         PickAndPress(t, 1338, "Disable", 1190);
     },
     kGenErrText,
     Shows(1338, "Enable")},
};

INSTANTIATE_TEST_SUITE_P(Pages, FailedWrites, ::testing::ValuesIn(kFailedWrites),
                         [](const ::testing::TestParamInfo<FailedWrite>& info) {
                             return std::string(info.param.what);
                         });

// ---- a device that answers late, or never
// ---------------------------------------------------------

struct SlowDevice {
    const char* what;
    const char* barItem;
    std::vector<DeviceValue> values;
    // The objects whose writes the device answers late or never (it reads as usual).
    std::string prefix;
    // A late answer: after this long, longer than a session of its own outlives its handler
    // (6 s), within the save's time-outs.
    int lateMs;
    std::function<void(NetworkSaves&)> save;
    // The page's report when the late answers have come, and the boxes it shows then.
    const char* lateStatus;
    std::vector<std::string> lateBoxes;
    // The page's report when no answer comes; null where a session of its own waits longer
    // for it than a test should.
    const char* neverStatus;
    // For no answer: the time-outs of the page's own groups shortened (a real one lasts up to a
    // minute and a half); the sessions a handler makes for itself keep theirs. Empty: as they are.
    std::function<void(NetworkSaves&)> shorten;
};

void PrintTo(const SlowDevice& c, std::ostream* out) {
    *out << c.what;
}

class SlowDevices : public NetworkSaves, public ::testing::WithParamInterface<SlowDevice> {
protected:
    // Real time passes while the device keeps its answers: wait up to two minutes.
    bool WaitPatiently() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (std::chrono::steady_clock::now() < deadline) {
            if (WaitIdle())
                return true;
        }
        return false;
    }
    // The page on show, its time-outs shortened when asked, the fault, the save, and the wait
    // until the window is idle again.
    void Run(const std::string& fault, const std::vector<std::string>& boxes, bool bShorten) {
        const SlowDevice& c = GetParam();
        DeviceSetup setup;
        setup.values = c.values;
        StartDevice(setup);
        OpenWindow();
        GoTo(c.barItem);
        if (bShorten && c.shorten)
            c.shorten(*this);
        ASSERT_TRUE(AddFault(fault));
        for (const std::string& box : boxes)
            ExpectBox(box);
        c.save(*this);
        ASSERT_TRUE(WaitPatiently()) << Dump();
        ExpectWindowBack();
    }
};

class LateAnswers : public SlowDevices {};
class NoAnswers : public SlowDevices {};

TEST_P(LateAnswers, EndTheSaveWithItsResult) {
    const SlowDevice& c = GetParam();
    Run("set-delay " + c.prefix + " " + std::to_string(c.lateMs), c.lateBoxes, false);
    EXPECT_EQ(Status(), c.lateStatus);
}

TEST_P(NoAnswers, EndTheWaitWithTheirError) {
    const SlowDevice& c = GetParam();
    // Deaf to reads of those objects as well: a page that read them again after the time-out
    // would wait a second time and show a failed read's box.
    Run("noreply " + c.prefix, {}, true);
    EXPECT_EQ(Status(), c.neverStatus);
}

const std::string kTimedOut = GetSnmpErrorText(kSnmpCodeTimeout).str();
constexpr int kShortTimeout = 100; // hundredths of a second

void Shorten(CSnmpBinding* pGroup) {
    ASSERT_NE(pGroup, nullptr);
    pGroup->m_session.m_nTimeout = kShortTimeout;
}

const SlowDevice kSlowDevices[] = {
    {"Lan",
     "LAN",
     {},
     kEnterprise + "2.1.1.1.1",
     7000,
     [](NetworkSaves& t) { TypeAndPress(t, 2042, "10.0.0.60", 1190); },
     "(VrSNMP++) Ok!",
     {kReconnect},
     kTimedOut.c_str(),
     [](NetworkSaves& t) { Shorten(t.View()->m_dlgLan.m_pLanGroup); }},
    {"DhcpPool",
     "DHCP Server",
     {},
     kEnterprise + "3.1",
     7000,
     [](NetworkSaves& t) { TypeAndPress(t, 2089, "50", 1190); },
     "(VrSNMP++) Ok!",
     {},
     kTimedOut.c_str(),
     [](NetworkSaves&) {
         Shorten(g_dlgDhcpServer.m_dlgDynamicPool.m_pPoolGroup);
         Shorten(g_dlgDhcpServer.m_pFunctionGroup);
     }},
    // The delete runs on a session of its own.
    {"DhcpStaticDelete",
     "DHCP Server",
     {},
     kEnterprise + "3.1.3.3",
     7000,
     [](NetworkSaves& t) {
         t.ClickAndWait(1286);
         t.ClickRow(2103, 1, 1);
         t.ExpectBox("Are you sure that you want to delete the selected entry ?", IDYES);
         ASSERT_TRUE(t.Click(2145));
     },
     "(VrSNMP++) Ok!",
     {},
     kTimedOut.c_str(),
     nullptr},
    {"VlanStatus",
     "VLAN",
     {},
     kVlanStatus,
     7000,
     [](NetworkSaves& t) {
         ASSERT_TRUE(t.Tick(1624));
         ASSERT_TRUE(t.Click(2961));
     },
     "Set OK!",
     {},
     "Set Error!",
     [](NetworkSaves& t) { Shorten(t.View()->m_dlgVlan.m_pStatusGroup); }},
    // The delete runs on a session of its own.
    {"VlanDelete",
     "VLAN",
     {},
     kEnterprise + "3.6.1.3.1.22",
     7000,
     [](NetworkSaves& t) {
         t.ClickRow(2837, 1);
         t.ExpectBox("Are you sure that you want to delete staff ?", IDYES);
         ASSERT_TRUE(t.Click(2145));
     },
     "(VrSNMP++) Ok!",
     {},
     kTimedOut.c_str(),
     nullptr},
    // The rule states go out on a session of their own, beside the status and classifiers.
    {"QosApply",
     "QoS",
     {},
     kEnterprise + "3.7",
     7000,
     [](NetworkSaves& t) { t.ClickAndWait(2117); },
     "(VrSNMP++) Ok!",
     {},
     kTimedOut.c_str(),
     [](NetworkSaves& t) {
         Shorten(t.View()->m_dlgQos.m_pStatusGroup);
         Shorten(t.View()->m_dlgQos.m_pClassifierGroup);
     }},
    {"MacAclAdd",
     "Filters",
     {{kAclMode, "2", "2"}},
     kEnterprise + "2.1.3.3.2.3.2.1.2",
     7000,
     [](NetworkSaves& t) { TypeAndPress(t, 2341, "02004B52AA01", 1205); },
     "Get OK.",
     {},
     kTimedOut.c_str(),
     [](NetworkSaves& t) { Shorten(t.View()->m_dlgFilters.m_dlgMacAcl.m_pEntryGroup); }},
    {"MacAclMode",
     "Filters",
     {},
     kAclMode,
     7000,
     [](NetworkSaves& t) { PickAndPress(t, 2340, "Accept", 1190); },
     "Set OK.",
     {},
     kTimedOut.c_str(),
     [](NetworkSaves& t) { Shorten(t.View()->m_dlgFilters.m_dlgMacAcl.m_pModeGroup); }},
    {"Partition",
     "Filters",
     {},
     kEnterprise + "3.2.1.1.3.1",
     7000,
     [](NetworkSaves& t) {
         t.ClickAndWait(2554);
         PickAndPress(t, 1338, "Disable", 1190);
     },
     "Setting OK!",
     {},
     kTimedOut.c_str(),
     [](NetworkSaves& t) { Shorten(t.View()->m_dlgFilters.m_dlgPartition.m_pPartitionGroup); }},
    // Each classification runs on a session of its own.
    {"IntrusionClassify",
     "Intrusion",
     {},
     kEnterprise + "3.4.4.5",
     7000,
     &ClassifyFirstRogue,
     "(VrSNMP++) Ok!",
     {},
     nullptr,
     nullptr},
    {"ArpSwitch",
     "ARP Spoofing Prevention",
     {},
     kEnterprise + "3.15.1.1",
     7000,
     [](NetworkSaves& t) { PickAndPress(t, 1364, "Disable", 2996); },
     "Save OK!",
     {},
     kTimedOut.c_str(),
     [](NetworkSaves& t) { Shorten(t.View()->m_dlgArpSpoofing.m_pStatusGroup); }},
    {"ScheduleSwitch",
     "Schedule",
     {},
     kEnterprise + "3.10.1.1.1",
     7000,
     [](NetworkSaves& t) { PickAndPress(t, 2930, "Disable", 2876); },
     "Save OK!",
     {},
     kTimedOut.c_str(),
     [](NetworkSaves& t) { Shorten(t.View()->m_dlgSchedule.m_pStatusGroup); }},
};

// The cases whose wait for no answer is short enough for a test (null neverStatus: a session of
// its own waits longer than a test should).
std::vector<SlowDevice> NoAnswerCases() {
    std::vector<SlowDevice> cases;
    for (const SlowDevice& c : kSlowDevices) {
        if (c.neverStatus)
            cases.push_back(c);
    }
    return cases;
}

std::string SlowDeviceName(const ::testing::TestParamInfo<SlowDevice>& info) {
    return info.param.what;
}

INSTANTIATE_TEST_SUITE_P(Pages, LateAnswers, ::testing::ValuesIn(kSlowDevices), SlowDeviceName);
INSTANTIATE_TEST_SUITE_P(Pages, NoAnswers, ::testing::ValuesIn(NoAnswerCases()), SlowDeviceName);

} // namespace
