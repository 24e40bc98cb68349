// Values a page shows through a value map but did not have changed: a save with nothing changed
// writes each one back as the device holds it, also a value no entry of the map holds (shown as
// no selection) and a value that shares its text with another entry.
#include "tests/pages/page_test.h"

#include "platform/msg_loop.h"
#include "tests/pages/wireless_objects.h"

namespace {

using namespace pagetest;

const std::string kDhcpFunction = "1.3.6.1.4.1.171.10.37.44.3.1.1.0";

constexpr int kSave = 1190;

struct KeptValue {
    const char* what;
    const char* barItem;
    bool altDevice;
    std::vector<DeviceValue> values; // what the device holds besides its data file
    int comboId;                     // the combo box showing the first of them (0: none shown)
    const char* shown;               // what that combo box shows
    const char* status;              // the page's report of the save
};

void PrintTo(const KeptValue& c, std::ostream* out) {
    *out << c.what;
}

class ValuesKept : public PageTest, public ::testing::WithParamInterface<KeptValue> {};

TEST_P(ValuesKept, ASaveWithNothingChangedWritesTheValueRead) {
    const KeptValue& c = GetParam();
    DeviceSetup setup;
    setup.values = c.values;
    setup.altDevice = c.altDevice;
    OpenPage(setup, c.barItem);
    if (c.comboId) {
        EXPECT_EQ(Text(c.comboId), c.shown);
    }
    ClearSets();
    // The one-second pause of the Wireless page's save runs in virtual time.
    platform::CurrentManualClock()->SetAutoAdvance(true, 20);
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    platform::CurrentManualClock()->SetAutoAdvance(false);
    const std::vector<SetPdu> sets = Sets();
    for (const DeviceValue& value : c.values) {
        EXPECT_EQ(Written(sets, value.oid), value.value) << value.oid;
        EXPECT_EQ(DeviceHolds(value.oid), value.type + "|" + value.value) << value.oid;
    }
    EXPECT_EQ(Status(), c.status);
}

// The second data file's device runs "802.11n Only" as 2, whose text the wireless-mode map also
// gives to 8.
INSTANTIATE_TEST_SUITE_P(
    Pages, ValuesKept,
    ::testing::Values(KeptValue{"RadioWaveNoEntryHolds",
                                "Performance",
                                false,
                                {{kRadioWave, "2", "2"}},
                                2481,
                                "",
                                "Set OK."},
                      KeptValue{"DhcpFunctionNoEntryHolds",
                                "DHCP Server",
                                false,
                                {{kDhcpFunction, "2", "7"}},
                                2085,
                                "",
                                "(VrSNMP++) Ok!"},
                      KeptValue{"WirelessApplicationAndManagement",
                                "Wireless",
                                false,
                                {{kApplication, "2", "9"}, {kManagement, "2", "9"}},
                                1308,
                                "",
                                "Setting Success!"},
                      KeptValue{"WirelessModeSharingItsText",
                                "Wireless",
                                true,
                                {{kWifiMode, "2", "2"}},
                                0,
                                "",
                                "Setting Success!"}),
    [](const ::testing::TestParamInfo<KeptValue>& info) { return std::string(info.param.what); });

} // namespace
