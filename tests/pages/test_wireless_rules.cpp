// The rules every Wireless save keeps, each as one table over the device states and groups it
// meets:
// - a save with nothing changed leaves every device value as it was, on both devsim devices and
//   in each AP mode, except what the page writes on every save by design (listed per case);
// - a failed write of any group ends in "Setting Error!" with the device's error, nothing is
//   written after it, the window comes back and the page shows what the device holds;
// - nothing is written from a field the page did not read;
// - the device's security is written only as the person chose it.
#include "tests/pages/page_test.h"
#include "tests/pages/wireless_objects.h"

#include <fstream>
#include <functional>
#include <map>

#include "pages/admin/system_info_dlg.h"
#include "pages/page_support.h"
#include "pages/wireless/wireless_dlg.h"
#include "pages/wireless/wireless_settings_dlg.h"
#include "platform/msg_loop.h"
#include "plugin/plugin_app.h"
#include "plugin/plugin_exports.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"

namespace {

using namespace pagetest;

// The security objects of the first radio.
const std::vector<std::string> kSecurityObjects = {
    kAuth,        kEncryption,   kKeyIndex,     kPassPhrase,   kCipher,
    kGroupKey,    kRadiusServer, kRadiusPort,   kRadiusSecret, kAccountingStatus,
    kWepKeyType1, kWepKey1,      kRekeyControl, kRekeyInterval};

// Whether the sets wrote any object under the prefix.
bool WroteUnder(const std::vector<SetPdu>& pdus, const std::string& prefix) {
    for (const SetPdu& pdu : pdus)
        for (const Varbind& v : pdu)
            if (v.oid.compare(0, prefix.size(), prefix) == 0)
                return true;
    return false;
}

class WirelessRules : public PageTest {
protected:
    CWirelessSettingsDlg& Settings() { return g_dlgWirelessSettings; }

    // Opens a window of its own on a device of its own, on the Wireless page, its set log empty.
    void OpenOn(DeviceSetup setup) {
        CloseWindow();
        setup.options.push_back("--frozen-clock");
        StartDevice(setup);
        OpenWindow();
        GoTo("Wireless");
        ClearSets();
    }
    void CloseWindow() {
        if (!theApp.m_pMainWnd)
            return;
        EXPECT_TRUE(Settle());
        EXPECT_EQ(PlugExit(), 1);
    }
    // Clicks "Save"; the one-second wait after a good save runs in virtual time.
    void Save() {
        platform::CurrentManualClock()->SetAutoAdvance(true, 20);
        ASSERT_TRUE(Click(CWirelessDlg::kSaveId));
        ASSERT_TRUE(WaitIdle());
        platform::CurrentManualClock()->SetAutoAdvance(false);
    }
    void ExpectWindowBack() {
        EXPECT_EQ(View()->m_dlgSystemInfo.m_pWaitDlg, nullptr);
        EXPECT_TRUE(Frame()->IsWindowEnabled());
    }

    // Every object of the device's data file (and the test's own) as the device holds it.
    std::map<std::string, std::string> Snapshot(const DeviceSetup& setup) {
        std::ifstream in(setup.altDevice ? kwr::test::DevsimPeer::AltDataFile()
                                         : kwr::test::DevsimPeer::DefaultDataFile());
        std::map<std::string, std::string> objects;
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line[0] != '#')
                objects[line.substr(0, line.find('|'))];
        }
        for (const DeviceValue& value : setup.values)
            objects[value.oid];
        for (auto& object : objects)
            object.second = DeviceHolds(object.first);
        return objects;
    }
};

// ---- a save with nothing changed ----------------------------------------------------------------

TEST_F(WirelessRules, ASaveWithNothingChangedLeavesTheDeviceAsItWas) {
    // What the page writes on every save by design, as the device then holds it:
    // - outside the Access Point mode, load balance is switched off (the last write);
    // - the WDS modes choose their channel by hand: automatic channel selection off;
    // - the client mode writes its fixed data rate, QoS off and the short guard interval on, and
    //   its channel width follows the root AP (20/40 MHz);
    // - a repeater always announces its SSID;
    // - an access point whose radio runs 802.11n only offers the AES cipher alone.
    // A repeater's mode, which the AP-mode combo does not offer, is kept as the device has it.
    const std::map<std::string, std::string> kRepeater = {{kLoadBalance, "2|0"},
                                                          {kSsidBroadcast, "2|1"}};
    const std::map<std::string, std::string> kWds = {{kLoadBalance, "2|0"}, {kAutoChannel, "2|0"}};
    const std::map<std::string, std::string> kClient = {{kLoadBalance, "2|0"},
                                                        {kDataRate, "4|Auto"},
                                                        {kQos, "2|0"},
                                                        {kShortGi, "2|1"},
                                                        {kWidth, "2|2"}};
    struct Case {
        bool alt;
        const char* apMode;
        std::map<std::string, std::string> byDesign;
        // The refresh after the save reports the key of a periodical key change.
        bool keyReport;
    };
    const Case cases[] = {
        {false, "1", {}, false},        {false, "2", kWds, false},
        {false, "3", kWds, false},      {false, "4", kClient, false},
        {false, "5", kRepeater, false}, {true, "1", {{kCipher, "2|2"}}, true},
        {true, "2", kWds, false},       {true, "3", kWds, false},
        {true, "4", kClient, false},    {true, "5", kRepeater, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.alt ? "second device" : "default device") + ", AP mode " +
                     c.apMode);
        DeviceSetup setup;
        setup.altDevice = c.alt;
        // Each value a save writes by design in some mode starts elsewhere, so its write shows.
        setup.values = {{kApMode, "2", c.apMode}, {kLoadBalance, "2", "1"},
                        {kAutoChannel, "2", "1"}, {kDataRate, "4", "54"},
                        {kQos, "2", "1"},         {kShortGi, "2", "0"},
                        {kWidth, "2", "1"},       {kSsidBroadcast, "2", "0"}};
        OpenOn(setup);
        const std::map<std::string, std::string> before = Snapshot(setup);
        if (c.keyReport)
            ExpectBox("Please check the Log or E-mail for the new security key.");
        Save();
        EXPECT_EQ(Status(), "Setting Success!");

        std::map<std::string, std::string> changed;
        for (const auto& [oid, value] : Snapshot(setup)) {
            if (value != before.at(oid))
                changed[oid] = value;
        }
        EXPECT_EQ(changed, c.byDesign);
        // Access Point: no load-balance reset; any other mode: the reset is the last write.
        const std::vector<SetPdu> sets = Sets();
        ASSERT_FALSE(sets.empty());
        if (std::string(c.apMode) == "1") {
            EXPECT_FALSE(WroteUnder(sets, kLoadBalance));
        } else {
            EXPECT_EQ(sets.back(), (SetPdu{{kLoadBalance, "2", "0"}}));
        }
    }
}

// An Enterprise or 802.1x access point saved as it was read: the whole write list, each value as
// the device then holds it, and nothing changed on the device but what the page writes by design.
// The RADIUS secret nobody typed stays out; the accounting status goes back as read, and with it
// on its server, port and secret. 802.1x runs on WEP, also on a radio in 802.11n only, whose
// cipher list has no "Auto" or "TKIP".
TEST_F(WirelessRules, AnEnterpriseSaveWithNothingChangedWritesTheSecurityAsRead) {
    // By design: 802.1x writes the WEP cipher and, where the class list offers 802.1x, narrows
    // the channel to 20 MHz; a radio in 802.11n only offers WPA the AES cipher alone.
    const std::map<std::string, std::string> k8021x = {{kCipher, "2|4"}, {kWidth, "2|1"}};
    const std::map<std::string, std::string> kWep = {{kCipher, "2|4"}};
    const std::map<std::string, std::string> kAes = {{kCipher, "2|2"}};
    struct Case {
        bool alt;
        const char* auth;
        const char* accounting;
        const char* wifiMode; // nullptr: the data file's (the second device runs 802.11n only)
        std::map<std::string, std::string> byDesign;
        // The second device's Multi-SSID table has an open SSID on the same WEP key.
        bool keyInUse = false;
    };
    const Case cases[] = {
        {false, "5", "1", nullptr, {}},         {false, "7", "1", nullptr, {}},
        {false, "9", "1", nullptr, {}},         {false, "10", "1", nullptr, k8021x},
        {false, "7", "0", nullptr, {}},         {false, "10", "1", "2", kWep},
        {true, "7", "1", nullptr, kAes},        {true, "9", "0", nullptr, kAes},
        {true, "10", "1", nullptr, kWep, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.alt ? "second device" : "default device") + ", authentication " +
                     c.auth + ", accounting " + c.accounting +
                     (c.wifiMode ? std::string(", wireless mode ") + c.wifiMode : ""));
        DeviceSetup setup;
        setup.altDevice = c.alt;
        setup.values = {{kApMode, "2", "1"},
                        {kAuth, "2", c.auth},
                        {kEncryption, "2", "1"},
                        {kAccountingStatus, "2", c.accounting}};
        if (c.wifiMode)
            setup.values.push_back({kWifiMode, "2", c.wifiMode});
        OpenOn(setup);
        const std::map<std::string, std::string> before = Snapshot(setup);
        if (c.keyInUse)
            ExpectBox(
                "Key value is used by SSID! \nTo change Key value affects other SSID settings.");
        Save();
        EXPECT_EQ(Status(), "Setting Success!");

        const std::map<std::string, std::string> after = Snapshot(setup);
        std::map<std::string, std::string> changed;
        for (const auto& [oid, value] : after) {
            if (value != before.at(oid))
                changed[oid] = value;
        }
        EXPECT_EQ(changed, c.byDesign);

        auto pdu = [&](const std::vector<std::string>& oids) {
            SetPdu out;
            for (const std::string& oid : oids) {
                const std::string& held = after.at(oid);
                const size_t bar = held.find('|');
                out.push_back({oid, held.substr(0, bar), held.substr(bar + 1)});
            }
            return out;
        };
        std::vector<std::string> accounting = {kAccountingStatus};
        if (std::string(c.accounting) == "1")
            accounting.insert(accounting.end(),
                              {kAccountingServer, kAccountingPort, kAccountingSecret});
        // The second device clones a MAC by hand: source and address go with the switch.
        const std::vector<std::string> clone =
            c.alt ? std::vector<std::string>{kCloneStatus, kCloneSource, kCloneMac}
                  : std::vector<std::string>{kCloneStatus};
        EXPECT_EQ(Sets(),
                  (std::vector<SetPdu>{
                      pdu({kApplication}),
                      pdu({kManagement}),
                      pdu({kWifiMode}),
                      pdu({kNap}),
                      pdu({kSsid, kSsidBroadcast, kChannel, kApMode, kAutoChannel}),
                      pdu({kAuth, kEncryption, kCipher, kGroupKey, kRadiusServer, kRadiusPort}),
                      pdu(accounting),
                      pdu({kKeyUpdate}),
                      pdu(clone),
                      pdu({kWidth}),
                  }));
    }
}

// ---- a failed write -----------------------------------------------------------------------------

TEST_F(WirelessRules, AFailedWriteOfAnyGroupEndsInSettingError) {
    using S = CWirelessSettingsDlg;
    struct Case {
        const char* group;
        std::vector<DeviceValue> values;
        std::function<void()> change; // besides the SSID
        std::string failing;          // the object whose write the device refuses
    };
    const std::vector<DeviceValue> kEnterprise = {{kAuth, "2", "7"}};
    const std::vector<DeviceValue> kWep = {{kEncryption, "2", "1"}};
    auto typeWepKey = [this] {
        ASSERT_TRUE(Type(S::kNetworkKeyId, "abcdef0123"));
        ASSERT_TRUE(Type(S::kConfirmKeyId, "abcdef0123"));
    };
    const Case cases[] = {
        {"auto rekey", {{kAuth, "2", "6"}, {kRekeyControl, "2", "0"}}, nullptr, kRekeyControl},
        {"remote AP delete-all", {{kApMode, "2", "3"}}, nullptr, kDeleteAll},
        {"remote AP list", {{kApMode, "2", "3"}}, nullptr, kRemoteMacs},
        {"application", {}, nullptr, kApplication},
        {"management", {}, nullptr, kManagement},
        {"client data rate", {{kApMode, "2", "4"}}, nullptr, kDataRate},
        {"client QoS", {{kApMode, "2", "4"}}, nullptr, kQos},
        {"client short guard interval", {{kApMode, "2", "4"}}, nullptr, kShortGi},
        {"wireless mode", {}, nullptr, kWifiMode},
        {"band", {}, nullptr, kNap},
        {"main radio", {}, nullptr, kSsid},
        {"security", {}, nullptr, kAuth},
        {"primary accounting", kEnterprise, nullptr, kAccountingStatus},
        {"WEP key type", kWep, typeWepKey, kWepKeyType1},
        {"WEP key", kWep, typeWepKey, kWepKey1},
        {"RADIUS key update", {}, nullptr, kKeyUpdate},
        {"MAC clone", {}, nullptr, kCloneStatus},
        {"channel width", {}, nullptr, kWidth},
        {"load-balance reset", {{kApMode, "2", "2"}}, nullptr, kLoadBalance},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        OpenOn({c.values, {"set-error " + c.failing + " 5"}});
        ASSERT_TRUE(Type(S::kSsidId, "lab-ap"));
        if (c.change)
            c.change();
        Save();
        EXPECT_EQ(Status(), std::string("Setting Error! ") + kGenErrText);
        const std::vector<SetPdu> sets = Sets();
        ASSERT_FALSE(sets.empty());
        EXPECT_TRUE(WroteUnder({sets.back()}, c.failing)) << "something was written after it";
        ExpectWindowBack();
        // The page was read again: the SSID is the device's, typed one or not.
        EXPECT_EQ("4|" + Text(S::kSsidId), DeviceHolds(kSsid));
    }
}

// ---- nothing written that was not read ----------------------------------------------------------

TEST_F(WirelessRules, AfterAFailedReadNothingIsSavedUntilThePageIsReadAgain) {
    struct Case {
        const char* read;
        std::vector<DeviceValue> values;
        std::string fault;
        // The walk of a list reports its failure in a box of its own.
        bool walkBox;
    };
    const Case cases[] = {
        {"channel list (main radio group)", {}, "get-error " + k24GHzList + " 5", false},
        {"security", {}, "get-error " + kAuth + " 5", false},
        {"wireless mode", {}, "get-error " + kWifiMode + " 5", false},
        {"remote AP list", {{kApMode, "2", "3"}}, "get-error " + kRemoteMacs + " 5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read);
        if (c.walkBox)
            ExpectBox(kGenErrText);
        OpenOn({c.values, {c.fault}});
        ExpectBox(kUnreadSaveRefusal);
        Save();
        EXPECT_TRUE(Sets().empty());

        // Read again without the fault, the page saves.
        ASSERT_TRUE(Device().ControlOk("fault clear"));
        GoTo("Wireless");
        Save();
        EXPECT_EQ(Status(), "Setting Success!");
        EXPECT_FALSE(Sets().empty());
    }
}

// ---- the device's security ----------------------------------------------------------------------

// An authentication the AP mode does not offer is kept as the device has it, and the page says
// so; a generated pass phrase on show is never written back as the device's own.
TEST_F(WirelessRules, TheDevicesSecurityIsWrittenOnlyAsThePersonChoseIt) {
    struct Case {
        const char* apMode;
        std::vector<DeviceValue> values;
        // The kept authentication and mode the note names; nullptr: the mode offers it.
        const char* keptAuth;
        const char* modeText;
    };
    const DeviceValue kOn = {kEncryption, "2", "1"};
    const DeviceValue kTkip = {kCipher, "2", "3"};
    const DeviceValue kAes = {kCipher, "2", "2"};
    const DeviceValue kPeriodical = {kRekeyControl, "2", "1"};
    const Case cases[] = {
        {"2", {{kAuth, "2", "4"}, kOn, kTkip}, "WPA-Personal", "WDS with AP"},
        {"2", {{kAuth, "2", "10"}, kOn}, "802.1x", "WDS with AP"},
        {"3", {{kAuth, "2", "4"}, kOn, kTkip}, "WPA-Personal", "WDS"},
        {"3", {{kAuth, "2", "10"}, kOn}, "802.1x", "WDS"},
        {"4", {{kAuth, "2", "2"}, kOn}, "Shared Key", "Wireless Client"},
        {"4", {{kAuth, "2", "10"}, kOn}, "802.1x", "Wireless Client"},
        // Offered, with the device's periodical key change: the pass phrase on show in the Access
        // Point mode is the one the device generated.
        {"3", {kPeriodical}, nullptr, nullptr},
        {"3", {{kAuth, "2", "6"}, kOn, kAes, kPeriodical}, nullptr, nullptr},
        {"2", {{kAuth, "2", "8"}, kOn, kPeriodical}, nullptr, nullptr},
        {"4", {{kAuth, "2", "6"}, kOn, kAes, kPeriodical}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("AP mode ") + c.apMode + ", " +
                     (c.keptAuth ? c.keptAuth : "offered"));
        DeviceSetup setup;
        setup.values = c.values;
        setup.values.push_back({kApMode, "2", c.apMode});
        OpenOn(setup);
        EXPECT_EQ(IsShown(CWirelessSettingsDlg::kSecurityKeptId), c.keptAuth != nullptr);
        if (c.keptAuth) {
            EXPECT_EQ(Text(CWirelessSettingsDlg::kSecurityKeptId),
                      std::string("The device's authentication \"") + c.keptAuth +
                          "\" is not offered in the \"" + c.modeText +
                          "\" mode: it is kept as it is until you choose an authentication here.");
        }
        std::map<std::string, std::string> before;
        for (const std::string& oid : kSecurityObjects)
            before[oid] = DeviceHolds(oid);
        Save();
        EXPECT_EQ(Status(), "Setting Success!");
        for (const std::string& oid : kSecurityObjects)
            EXPECT_EQ(DeviceHolds(oid), before[oid]) << oid;
        if (c.keptAuth) {
            EXPECT_FALSE(WroteUnder(Sets(), kAuth));
        }
    }
}

TEST_F(WirelessRules, ChoosingAnAuthenticationEndsTheKeptSecurity) {
    using S = CWirelessSettingsDlg;
    OpenOn({{{kApMode, "2", "2"}, {kAuth, "2", "4"}, {kCipher, "2", "3"}}});
    ASSERT_TRUE(IsShown(S::kSecurityKeptId));
    ASSERT_TRUE(Pick(S::kWpaModeId, "WPA2 Only"));
    EXPECT_FALSE(IsShown(S::kSecurityKeptId));
    Save();
    EXPECT_EQ(Status(), "Setting Success!");
    // WPA2-Personal with the device's own pass phrase, which nobody typed.
    EXPECT_EQ(DeviceHolds(kAuth), "2|6");
    EXPECT_FALSE(WroteUnder(Sets(), kPassPhrase));
}

// ---- the client display ------------------------------------------------------------------------

// The Performance page shows a client's radio "On" and its wireless mode at the first entry,
// whatever the device holds; its save leaves both to the device.
TEST_F(WirelessRules, AClientsPerformanceSaveLeavesWhatTheDisplayForces) {
    OpenOn({{{kApMode, "2", "4"}, {kRadioWave, "2", "0"}, {kWifiMode, "2", "3"}}});
    GoTo("Performance");
    ClearSets();
    ASSERT_TRUE(Click(1190));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Status(), "Set OK.");
    EXPECT_FALSE(WroteUnder(Sets(), kRadioWave));
    EXPECT_FALSE(WroteUnder(Sets(), kWifiMode));
    EXPECT_EQ(DeviceHolds(kRadioWave), "2|0");
    EXPECT_EQ(DeviceHolds(kWifiMode), "2|3");
}

} // namespace
