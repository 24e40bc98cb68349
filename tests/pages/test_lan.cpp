// The LAN page: how the device gets its address, shown for static and DHCP devices, saved as
// four objects (Static) or one (Dynamic) after the input checks, with the reconnect warning and
// the skip-refresh flag.
#include "tests/pages/page_test.h"

#include "plugin/plugin_app.h"
#include "tests/pages/lan_objects.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"

namespace {

using namespace pagetest;

// Control identifiers of the LAN page, used with Text, Type, Pick, Click and IsShown; the combo,
// the three address fields and Save are the only ones the tests edit.
constexpr int kGetIpFromCombo = 2039;
constexpr int kIpField = 2042;
constexpr int kMaskField = 2045;
constexpr int kGatewayField = 2048;
constexpr int kSave = 1190;
// The warning each save that passes the input checks shows. ExpectBox arms it before the click,
// even for a save of an unchanged address and for a save of Dynamic.
constexpr char kReconnect[] = "After the set take effect Please connect with new IP address!";

// Builds a device holding the address source and the three addresses. A from of "1" shows as
// Static (Manual) and "2" as Dynamic (DHCP); any other value, such as "3", leaves the combo with
// no selection.
DeviceSetup LanDevice(const std::string& from, const std::string& ip, const std::string& mask,
                      const std::string& gateway) {
    return {{{kGetIpFrom, "2", from},
             {kLanIp, "64", ip},
             {kLanMask, "64", mask},
             {kLanGateway, "64", gateway}}};
}
const DeviceSetup kStaticDevice = LanDevice("1", "192.168.0.50", "255.255.255.0", "192.168.0.1");
// The DHCP device still holds an address, mask and gateway; only their fields are hidden on the
// page.
const DeviceSetup kDhcpDevice = LanDevice("2", "10.1.2.3", "255.0.0.0", "10.0.0.1");

// The single PDU a Static save sends: source "1" first, then address, mask and gateway. The tests
// compare whole vectors, so any change in this order fails them.
SetPdu StaticSet(const std::string& ip, const std::string& mask, const std::string& gateway) {
    return {{kGetIpFrom, "2", "1"},
            {kLanIp, "64", ip},
            {kLanMask, "64", mask},
            {kLanGateway, "64", gateway}};
}

class LanPage : public pagetest::PageTest {
protected:
    // Tests that only read pass shared = true and reuse a device through UseSharedDevice; every
    // test that saves starts its own with StartDevice. The device must exist before OpenWindow,
    // and GoTo then shows the LAN page.
    void OpenOn(const DeviceSetup& device, bool shared = false) {
        if (shared)
            UseSharedDevice(device);
        else
            StartDevice(device);
        OpenWindow();
        GoTo("LAN");
    }
    // The six identifiers in the first loop are shown or hidden together, following the address
    // source; the four in the second loop stay hidden for Static and Dynamic alike.
    void ExpectAddressFieldsShown(bool shown) {
        for (int id : {kIpField, kMaskField, kGatewayField, 2178, 2179, 2180})
            EXPECT_EQ(IsShown(id), shown) << id;
        for (int id : {1010, 1058, 2187, 2188})
            EXPECT_FALSE(IsShown(id)) << "DNS " << id << " never shows";
    }
};

TEST_F(LanPage, ShowsAStaticDevice) {
    OpenOn(kStaticDevice, true);
    EXPECT_EQ(Caption(), "LAN");
    EXPECT_EQ(Text(kGetIpFromCombo), "Static (Manual)");
    EXPECT_EQ(Text(kIpField), "192.168.0.50");
    EXPECT_EQ(Text(kMaskField), "255.255.255.0");
    EXPECT_EQ(Text(kGatewayField), "192.168.0.1");
    ExpectAddressFieldsShown(true);
    EXPECT_FALSE(IsShown(1386));
    // The mask that was read is also kept in the application object, not only in the field.
    EXPECT_EQ(theApp.m_strLanMask.str(), "255.255.255.0");
    EXPECT_EQ(Status(), "(VrSNMP++) Ok!");
}

TEST_F(LanPage, ShowsADhcpDeviceWithoutItsAddressFields) {
    OpenOn(kDhcpDevice, true);
    EXPECT_EQ(Text(kGetIpFromCombo), "Dynamic (DHCP)");
    ExpectAddressFieldsShown(false);
    // A person switching to Static sees them again.
    ASSERT_TRUE(Pick(kGetIpFromCombo, "Static (Manual)"));
    ExpectAddressFieldsShown(true);
}

TEST_F(LanPage, AMaskOrGatewayOfZerosShowsBlank) {
    OpenOn(LanDevice("1", "192.168.0.50", "0.0.0.0", "0.0.0.0"), true);
    EXPECT_EQ(Text(kIpField), "192.168.0.50");
    EXPECT_EQ(Text(kMaskField), "");
    EXPECT_EQ(Text(kGatewayField), "");
}

// Clicks the bar item through the driver rather than GoTo, so the status can be read before Settle
// lets the device's answer in.
TEST_F(LanPage, RefreshSaysSoInTheStatusLineUntilTheDeviceAnswers) {
    UseSharedDevice(kStaticDevice);
    OpenWindow();
    host::WindowAccess window = Window();
    int folder = 0;
    int item = 0;
    ASSERT_TRUE(window.FindBarItem("LAN", &folder, &item));
    ASSERT_TRUE(m_driver.ClickBarItem(window.Bar(), folder, item));
    EXPECT_EQ(Status(), "Refresh...");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Status(), "(VrSNMP++) Ok!");
}

TEST_F(LanPage, SavesANewStaticAddressAsFourObjectsInOrder) {
    OpenOn(kStaticDevice);
    ASSERT_TRUE(Type(kIpField, "192.168.0.60"));
    ExpectBox(kReconnect);
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(),
              std::vector<SetPdu>{StaticSet("192.168.0.60", "255.255.255.0", "192.168.0.1")});
    // The last box seen, the reconnect warning, carries this caption.
    EXPECT_EQ(m_driver.MessageBoxes().Seen().back().caption.str(), "KWR-5170");
    // The flag is set because the saved address differs from the one read. The unchanged save
    // below leaves it at 0.
    EXPECT_EQ(Frame()->m_bAddressChanged, 1) << "the device moves";
    EXPECT_EQ(Status(), "(VrSNMP++) Ok!");
    EXPECT_TRUE(Frame()->IsWindowEnabled());
    // DeviceHolds answers with type and value joined by "|"; the device took the new address.
    EXPECT_EQ(DeviceHolds(kLanIp), "64|192.168.0.60");
}

TEST_F(LanPage, SavingTheSameStaticAddressWarnsButLeavesTheFlag) {
    OpenOn(kStaticDevice);
    ExpectBox(kReconnect);
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(),
              std::vector<SetPdu>{StaticSet("192.168.0.50", "255.255.255.0", "192.168.0.1")});
    EXPECT_EQ(Frame()->m_bAddressChanged, 0);
}

// Dynamic writes only the source object, "2", in one PDU; the hidden address fields are not sent.
TEST_F(LanPage, SavesDynamicAsTheAddressSourceAlone) {
    OpenOn(kStaticDevice);
    ASSERT_TRUE(Pick(kGetIpFromCombo, "Dynamic (DHCP)"));
    ExpectAddressFieldsShown(false);
    ExpectBox(kReconnect);
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kGetIpFrom, "2", "2"}}}));
    EXPECT_EQ(Frame()->m_bAddressChanged, 1)
        << "a DHCP device moves even with its address unchanged";
    // The next refresh reads all four objects again.
    GoTo("LAN");
    EXPECT_EQ(Text(kGetIpFromCombo), "Dynamic (DHCP)");
    // The device still reports the address it held before, since the Dynamic save did not write
    // it.
    EXPECT_EQ(Text(kIpField), "192.168.0.50");
}

TEST_F(LanPage, ABlankGatewayIsAccepted) {
    OpenOn(kStaticDevice);
    ASSERT_TRUE(Type(kGatewayField, ""));
    EXPECT_EQ(Text(kGatewayField), "");
    ExpectBox(kReconnect);
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), std::vector<SetPdu>{StaticSet("192.168.0.50", "255.255.255.0", "0.0.0.0")});
}

TEST_F(LanPage, RefusesBadInputInOrderAndSendsNothing) {
    struct Case {
        const char* ip;
        const char* mask;
        const char* gateway;
        const char* box; // the one box shown
        int focused;     // where the focus goes
        int cleared;     // the field emptied, 0 for none
    };
    const Case cases[] = {
        {"127.0.0.1", "255.255.255.0", "192.168.0.1", "Please input valid IP Address.", kIpField,
         kIpField},
        {"192.168.0.255", "255.255.255.0", "192.168.0.1", "Please input valid IP Address.",
         kIpField, kIpField},
        {"", "255.255.255.0", "192.168.0.1", "Please input valid IP Address.", kIpField, kIpField},
        // The address is checked first: one box, for the address.
        {"0.1.2.3", "255.0.255.0", "224.0.0.1", "Please input valid IP Address.", kIpField,
         kIpField},
        {"192.168.0.50", "255.0.255.0", "192.168.0.1", "Please input valid Subnet Mask.",
         kMaskField, kMaskField},
        {"192.168.0.50", "255.255.255.255", "192.168.0.1", "Please input valid Subnet Mask.",
         kMaskField, kMaskField},
        {"192.168.0.50", "255.255.255.0", "224.0.0.1", "Please input valid Gateway.", kGatewayField,
         kGatewayField},
        {"192.168.0.0", "255.255.255.0", "192.168.0.1", "The combination of IP address and subnet mask is invalid.\nAll of the bits in the "
         "host address portion of the IP address are set to be 0.\nPlease enter a valid "
         "combination of IP address and subnet mask.", kIpField, 0},
        {"10.255.255.255", "255.0.0.0", "", "Please input valid IP Address.", kIpField, kIpField},
        {"192.168.1.50", "255.255.255.0", "192.168.0.1", "", kIpField, 0},
    };
    OpenOn(kStaticDevice);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ip) + " / " + c.mask + " / " + c.gateway);
        ASSERT_TRUE(Type(kIpField, c.ip));
        ASSERT_TRUE(Type(kMaskField, c.mask));
        ASSERT_TRUE(Type(kGatewayField, c.gateway));
        // Counted before the click, so exactly one new box can be required for a refused case.
        const size_t boxesBefore = m_driver.MessageBoxes().Seen().size();
        // An empty box text marks the case that passes; that case still shows the reconnect
        // warning.
        if (*c.box)
            ExpectBox(c.box);
        else
            ExpectBox(kReconnect);
        ASSERT_TRUE(Click(kSave));
        ASSERT_TRUE(WaitIdle());
        if (!*c.box) {
            // A network of its own but a gateway outside it: the checks let it through.
            EXPECT_EQ(Sets().size(), 1u);
            // Drops the accepted PDU, so the empty-Sets check of any later case starts from none.
            ClearSets();
            continue;
        }
        EXPECT_EQ(m_driver.MessageBoxes().Seen().size(), boxesBefore + 1);
        // A refusal moves the focus to the field it names, even when that field is not emptied.
        EXPECT_EQ(CWnd::GetFocus(), Ctrl(c.focused));
        if (c.cleared) {
            EXPECT_EQ(Text(c.cleared), "");
        }
        EXPECT_TRUE(Sets().empty());
        EXPECT_EQ(View()->m_dlgSystemInfo.m_pWaitDlg, nullptr) << "no wait for a refused save";
        // The frame stays enabled, since no wait began.
        EXPECT_TRUE(Frame()->IsWindowEnabled());
    }
}

TEST_F(LanPage, WithoutASelectionSaveDoesNothing) {
    // An address source the page does not know leaves the combo without a selection.
    OpenOn(LanDevice("3", "192.168.0.50", "255.255.255.0", "192.168.0.1"));
    EXPECT_EQ(Text(kGetIpFromCombo), "");
    // With no selection the address fields are hidden, just as for Dynamic.
    ExpectAddressFieldsShown(false);
    // Save sends nothing and starts no wait.
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(View()->m_dlgSystemInfo.m_pWaitDlg, nullptr);
}

TEST_F(LanPage, ARefusedSaveEndsTheWaitWithTheErrorAndNoWarning) {
    OpenOn(kStaticDevice);
    // The fault refuses sets of the gateway object, the last object of the Static PDU.
    ASSERT_TRUE(AddFault("set-error " + kLanGateway + " 5"));
    ASSERT_TRUE(Type(kIpField, "192.168.0.60"));
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    // The one PDU was sent and refused; no reconnect box is armed, since a refused save shows
    // none.
    EXPECT_EQ(Sets().size(), 1u);
    EXPECT_NE(Status(), "(VrSNMP++) Ok!");
    EXPECT_NE(Status(), "Saving, Please wait...");
    EXPECT_TRUE(Frame()->IsWindowEnabled());
    EXPECT_EQ(View()->m_dlgSystemInfo.m_pWaitDlg, nullptr);
    // The flag stays at 0 although a new address was typed, because the save did not take effect.
    EXPECT_EQ(Frame()->m_bAddressChanged, 0);
    EXPECT_EQ(DeviceHolds(kLanIp), "64|192.168.0.50") << "the device undid the whole set";
}

} // namespace
