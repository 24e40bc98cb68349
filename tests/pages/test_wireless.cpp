// The Wireless page: its set-up (the page rectangle, the one-band selector, the sub-pages), the
// AP-mode services other pages use, the radio settings form, security, refresh and save.
#include "tests/pages/page_test.h"
#include "tests/pages/wireless_objects.h"

#include "pages/wireless/wireless_dlg.h"
#include "pages/wireless/wireless_settings2_dlg.h"
#include "pages/wireless/wireless_settings_dlg.h"
#include "platform/msg_loop.h"
#include "platform/text_dump.h"
#include "plugin/plugin_app.h"
#include "tests/support/peers.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"
#include <cstdlib>
#include <functional>

namespace {

using namespace pagetest;

std::vector<std::string> Entries(CComboBox& combo) {
    std::vector<std::string> entries;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        entries.push_back(text.str());
    }
    return entries;
}

std::string TextOf(CWnd& wnd) {
    CString text;
    wnd.GetWindowText(text);
    return text.str();
}

// The OIDs of a list of set PDUs, one vector per PDU.
std::vector<std::vector<std::string>> OidsOf(const std::vector<SetPdu>& pdus) {
    std::vector<std::vector<std::string>> out;
    for (const SetPdu& pdu : pdus) {
        out.emplace_back();
        for (const Varbind& v : pdu)
            out.back().push_back(v.oid);
    }
    return out;
}

class WirelessPage : public pagetest::PageTest {
protected:
    CWirelessSettingsDlg& Settings() { return g_dlgWirelessSettings; }
    CComboBox& ApModeCombo() { return Settings().m_cbApMode; }
    // Opens the window on the Wireless page of a device of its own, its set log empty.
    void OpenOn(const std::vector<DeviceValue>& values,
                const std::vector<std::string>& faults = {}) {
        StartDevice({values, faults});
        OpenWindow();
        GoTo("Wireless");
        ClearSets();
    }
    // Clicks "Save"; the one-second wait after a good save runs in virtual time.
    void Save() {
        platform::CurrentManualClock()->SetAutoAdvance(true, 20);
        Click(CWirelessDlg::kSaveId);
        WaitIdle();
        platform::CurrentManualClock()->SetAutoAdvance(false);
    }
    int FocusId() {
        CWnd* pFocus = CWnd::GetFocus();
        return pFocus ? pFocus->GetDlgCtrlID() : 0;
    }
};

// ---- set-up
// --------------------------------------------------------------------------------------

TEST_F(WirelessPage, SetsThePageRectangleAndOffersOneBand) {
    UseSharedDevice();
    OpenWindow();
    // The template's 400 x 280 dialog units.
    const CRect& rcPage = View()->m_rcPage;
    EXPECT_EQ(rcPage.Width(), 600);
    EXPECT_EQ(rcPage.Height(), 455);
    CComboBox& selector = g_dlgWireless.m_cbBandSelector;
    EXPECT_EQ(Entries(selector), std::vector<std::string>{"IEEE 802.11g"});
    EXPECT_EQ(selector.GetCurSel(), 0);
    EXPECT_FALSE(selector.IsWindowEnabled());
    EXPECT_FALSE(selector.GetStyle() & WS_VISIBLE);
    // The first radio's sub-page shows inside the page; the second radio's stays a hidden holder.
    EXPECT_TRUE(Settings().GetStyle() & WS_VISIBLE);
}

// ---- AP-mode services --------------------------------------------------------------------------

TEST_F(WirelessPage, ResetAndFillTheApModeComboByCapability) {
    UseSharedDevice();
    OpenWindow();
    CComboBox& combo = ApModeCombo();
    g_dlgWireless.ResetApModeCombo(&combo);
    EXPECT_EQ(Entries(combo), (std::vector<std::string>{"Access Point", "WDS with AP", "WDS",
                                                        "AP Repeater", "Wireless Client"}));

    struct Case {
        const char* shown;
        const char* capability;
        std::vector<std::string> entries;
        const char* selected;
    };
    const std::vector<std::string> k125 = {"Access Point", "WDS with AP", "WDS", "Wireless Client"};
    const Case cases[] = {
        {"AP Repeater", "125", k125, "Access Point"},
        {"WDS", "125", k125, "WDS"},
        {"Wireless Client", "125", k125, "Wireless Client"},
        {"WDS", "17", {"Access Point", "Wireless Client"}, "Access Point"},
        {"WDS", "2", {"AP Repeater"}, "AP Repeater"},
        {"Access Point", "0", {}, ""},
        {"Access Point", "12x", {}, ""},
        {"Access Point", "", {}, ""},
    };
    for (const Case& c : cases) {
        g_dlgWireless.ResetApModeCombo(&combo);
        combo.SetCurSel(combo.FindStringExact(-1, c.shown));
        g_dlgWireless.FillApModeCombo(&combo, c.capability);
        EXPECT_EQ(Entries(combo), c.entries) << c.capability;
        EXPECT_EQ(TextOf(combo), c.selected) << c.shown << " with " << c.capability;
    }
}

TEST_F(WirelessPage, RefreshApModeReadsTheModeAutoChannelBandAndProtectionAlone) {
    StartDevice(
        {{{kApMode, "2", "4"}, {kAutoChannel, "2", "1"}, {kBand, "2", "0"}, {kNap, "2", "1"}}});
    OpenWindow();
    // Every other object of the radio table goes unanswered: a get that carried one would time
    // out and leave the controls as they were.
    for (const char* column : {"1.1", "2.1", "3.1", "4.1", "37.1", "10.1", "36.1", "2.2", "3.2",
                               "4.2", "5.2", "8.2", "11.2", "29.2", "25.2"})
        ASSERT_TRUE(
            AddFault("noreply 1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1." + std::string(column)));
    Settings().m_chkAutoChannel.SetCheck(BST_UNCHECKED);
    Settings().m_cbNap.SetCurSel(0);
    g_dlgWireless.m_strBandText = "";

    g_dlgWireless.RefreshApMode();

    EXPECT_EQ(TextOf(ApModeCombo()), "Wireless Client");
    EXPECT_EQ(Settings().m_chkAutoChannel.GetCheck(), BST_CHECKED);
    EXPECT_EQ(TextOf(g_dlgWireless.m_cbBand), "2.4GHz");
    EXPECT_EQ(Settings().m_cbNap.GetCurSel(), 1);
    EXPECT_EQ(g_dlgWireless.m_strBandText.str(), "2.4GHz");

    // The WDS modes choose their channel by hand: a read of the device's flag does not tick the
    // box, as picking the mode does not.
    ASSERT_TRUE(SetDeviceValue({kApMode, "2", "3"}));
    g_dlgWireless.RefreshApMode();
    EXPECT_EQ(TextOf(ApModeCombo()), "WDS");
    EXPECT_EQ(Settings().m_chkAutoChannel.GetCheck(), BST_UNCHECKED);
    EXPECT_FALSE(Settings().m_chkAutoChannel.IsWindowEnabled());
    EXPECT_TRUE(Sets().empty());
}

TEST_F(WirelessPage, RefreshApModeSelectsTheDevicesModeByItsTextInATrimmedCombo) {
    StartDevice({{{kApMode, "2", "4"}}});
    OpenWindow();
    CComboBox& combo = ApModeCombo();
    g_dlgWireless.FillApModeCombo(&combo, "125");
    ASSERT_EQ(combo.GetCount(), 4);
    const std::string frameBefore = ApModeText();

    g_dlgWireless.RefreshApMode();
    // "Wireless Client" is the fourth entry of the trimmed combo and the fifth of the map.
    EXPECT_EQ(TextOf(combo), "Wireless Client");
    EXPECT_EQ(Settings().GetApModeText().str(), "Wireless Client");
    EXPECT_EQ(ApModeText(), frameBefore) << "the frame keeps its text when the combo shows it";

    // A repeater is not offered by "125": no entry is selected, and the frame learns the mode.
    ASSERT_TRUE(SetDeviceValue({kApMode, "2", "5"}));
    g_dlgWireless.RefreshApMode();
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(ApModeText(), "Universal Repeater");
}

TEST_F(WirelessPage, RefreshApModeReportsAFailureInTheStatusLine) {
    StartDevice({{}, {}, {}});
    OpenWindow();
    ASSERT_TRUE(AddFault(std::string("get-error ") + kApMode + " 5"));
    const int nBefore = ApModeCombo().GetCurSel();
    g_dlgWireless.RefreshApMode();
    EXPECT_NE(Status().find("(SNMP)"), std::string::npos) << Status();
    EXPECT_EQ(ApModeCombo().GetCurSel(), nBefore);
}

} // namespace

// ---- refresh ------------------------------------------------------------------------------------

TEST_F(WirelessPage, RefreshShowsAClientDeviceAndNarrowsChannelThirteen) {
    OpenOn({{kApMode, "2", "4"},
            {kChannel, "2", "13"},
            {k24GHzList, "4", "1 2 3 4 5 6 7 8 9 10 11 12 13"}});
    // The trimmed combo has "Wireless Client" fourth while the map has it fifth.
    EXPECT_EQ(Entries(ApModeCombo()),
              (std::vector<std::string>{"Access Point", "WDS with AP", "WDS", "Wireless Client"}));
    EXPECT_EQ(TextOf(ApModeCombo()), "Wireless Client");
    EXPECT_EQ(ApModeText(), "Wireless Client");
    EXPECT_EQ(Status(), "Refresh OK!");
    // A client on channel 13 follows its root AP: "Auto 20/40 MHz", disabled, and written.
    EXPECT_EQ(TextOf(Settings().m_cbChannelWidth), "Auto 20/40 MHz");
    EXPECT_FALSE(Settings().m_cbChannelWidth.IsWindowEnabled());
    EXPECT_EQ(DeviceHolds(kWidth), "2|2");
}

TEST_F(WirelessPage, RefreshKeepsTheDevicesChannelWidthWhereTheUserMayChooseIt) {
    // Before the 802.11n flag is known the arrangement falls back to 20 MHz; the device's
    // "Auto 20/40 MHz" must survive the refresh and a save.
    OpenOn({{kWidth, "2", "2"}, {kWifiMode, "2", "6"}});
    EXPECT_TRUE(Settings().m_cbChannelWidth.IsWindowEnabled());
    EXPECT_EQ(TextOf(Settings().m_cbChannelWidth), "Auto 20/40 MHz");
    Save();
    EXPECT_EQ(DeviceHolds(kWidth), "2|2");
}

TEST_F(WirelessPage, AFailedReadKeepsItsErrorInTheStatusLine) {
    OpenOn({}, {"get-error " + kAuth + " 5"});
    EXPECT_NE(Status(), "Refresh OK!");
    EXPECT_NE(Status().find("(SNMP)"), std::string::npos) << Status();
    // The page still arranges itself for what it read.
    EXPECT_EQ(TextOf(ApModeCombo()), "Access Point");
}

TEST_F(WirelessPage, UpdateHtFlagKeepsOneDataRateGroup) {
    OpenOn({});
    g_dlgWireless.UpdateHtFlag();
    const int nGroups = g_dlgWireless.m_bindings.GetCount();
    for (int i = 0; i < 3; ++i)
        g_dlgWireless.UpdateHtFlag();
    EXPECT_EQ(g_dlgWireless.m_bindings.GetCount(), nGroups);
}

// ---- save ---------------------------------------------------------------------------------------

TEST_F(WirelessPage, SaveWritesTheGroupsInTheirOrderAndReportsAfterTheRefresh) {
    OpenOn({});
    ASSERT_TRUE(Type(CWirelessSettingsDlg::kSsidId, "lab-ap"));
    Save();
    const std::vector<SetPdu> sets = Sets();
    // Application, management, wireless mode, band (the band itself unchanged: protection
    // alone), main radio, security, RADIUS key update, clone, channel width. Nothing is sent for
    // the WEP groups, which have nothing to write, nor for the AP array, which the page never
    // reads.
    const std::vector<std::vector<std::string>> expected = {
        {kApplication},
        {kManagement},
        {kWifiMode},
        {kNap},
        {kSsid, kSsidBroadcast, kChannel, kApMode, kAutoChannel},
        {kAuth, kEncryption, kKeyIndex},
        {kKeyUpdate},
        {kCloneStatus},
        {kWidth},
    };
    EXPECT_EQ(OidsOf(sets), expected);
    EXPECT_EQ(Written(sets, kSsid), "lab-ap");
    EXPECT_FALSE(WroteAny(sets, kBand));
    EXPECT_FALSE(WroteAny(sets, kApArray));
    EXPECT_FALSE(WroteAny(sets, kRadiusSecret));
    EXPECT_EQ(Status(), "Setting Success!");
    EXPECT_EQ(DeviceHolds(kSsid), "4|lab-ap");
}

// The second device: "WDS with AP" with three remote APs, WPA-Auto-Personal with a periodical key
// change, the radio at "802.11n Only" (dot11WifiMode 2, a value whose text the map also gives
// to 8), MAC cloning on. Only the SSID is typed.
TEST_F(WirelessPage, SaveOnTheSecondDeviceWritesItsOwnValuesBack) {
    DeviceSetup alt;
    alt.altDevice = true;
    StartDevice(alt);
    OpenWindow();
    GoTo("Wireless");
    ClearSets();
    ASSERT_TRUE(Type(CWirelessSettingsDlg::kSsidId, "lab-ap"));
    Save();
    EXPECT_EQ(Status(), "Setting Success!");
    const std::vector<SetPdu> expected = {
        {{kDeleteAll, "2", "1"}},
        {{kRemoteMac1, "4x", "02004b520111"},
         {kRemoteMac2, "4x", "02004b520112"},
         {kRemoteMac3, "4x", "02004b520113"}},
        {{kApplication, "2", "1"}},
        {{kManagement, "2", "3"}},
        {{kWifiMode, "2", "2"}},
        {{kNap, "2", "1"}},
        // A WDS radio picks its channel by hand: the device's automatic selection goes off.
        {{kSsid, "4", "lab-ap"},
         {kSsidBroadcast, "2", "0"},
         {kChannel, "2", "11"},
         {kApMode, "2", "2"},
         {kAutoChannel, "2", "0"}},
        // No pass phrase: nobody typed one.
        {{kAuth, "2", "8"}, {kEncryption, "2", "1"}, {kCipher, "2", "1"}, {kGroupKey, "2", "3600"}},
        {{kKeyUpdate, "2", "3600"}},
        {{kClone + "1.1", "2", "1"},
         {kClone + "2.1", "2", "2"},
         {kClone + "3.1", "4x", "02004b5207ff"}},
        {{kWidth, "2", "1"}},
        // Outside the Access Point mode load balance goes off, last.
        {{kLoadBalance, "2", "0"}},
    };
    EXPECT_EQ(Sets(), expected);
}

TEST_F(WirelessPage, WdsSaveDeletesTheListBeforeWritingIt) {
    OpenOn({{kApMode, "2", "3"}});
    Save();
    const std::vector<SetPdu> sets = Sets();
    ASSERT_GE(sets.size(), 2u);
    EXPECT_EQ(OidsOf(sets)[0], std::vector<std::string>{kDeleteAll});
    EXPECT_EQ(sets[0][0].value, "1");
    // The two remote APs the device listed, empty entries left out.
    EXPECT_EQ(OidsOf(sets)[1], (std::vector<std::string>{kRemoteMac1, kRemoteMac2}));
    EXPECT_EQ(Status(), "Setting Success!");
}

struct RefusalCase {
    const char* name;
    std::function<void()> change;
    // The refusal's message; nullptr for input the save takes.
    const char* message;
    int focus;
};

// Each case starts from a fresh read of the page, changes one thing and saves: a refused change
// sends nothing; a change that is taken is written.
class WirelessRefusals : public WirelessPage {
public:
    void Run(const std::vector<RefusalCase>& cases) {
        for (const RefusalCase& c : cases) {
            SCOPED_TRACE(c.name);
            g_dlgWireless.Refresh();
            ASSERT_TRUE(Settle());
            ClearSets();
            c.change();
            if (!c.message) {
                Save();
                EXPECT_EQ(Status(), "Setting Success!");
                EXPECT_FALSE(Sets().empty());
                continue;
            }
            ExpectBox(c.message);
            Save();
            EXPECT_TRUE(Sets().empty());
            if (c.focus) {
                EXPECT_EQ(FocusId(), c.focus);
            }
        }
    }
};

TEST_F(WirelessRefusals, AccessPointSsidChecks) {
    using S = CWirelessSettingsDlg;
    const std::string k32 = "abcdefghijabcdefghijabcdefghij12";
    OpenOn({});
    Run({
        // Typing stops at 32 characters; a longer text can still arrive in the field.
        {"33-character SSID",
         [&] { Settings().m_edSsid.SetWindowText("abcdefghijabcdefghijabcdefghijabc"); },
         "The Max Length of SSID is 32!", S::kSsidId},
        {"32-character SSID", [&] { ASSERT_TRUE(Type(S::kSsidId, k32)); }, nullptr, 0},
        {"blank at the end", [&] { ASSERT_TRUE(Type(S::kSsidId, "lab ")); },
         "The first character and last character can't be blank.", S::kSsidId},
        {"empty SSID", [&] { ASSERT_TRUE(Type(S::kSsidId, "")); }, "Please Input SSID.",
         S::kSsidId},
    });
    EXPECT_EQ(DeviceHolds(kSsid), "4|" + k32);
}

TEST_F(WirelessRefusals, WdsRemoteApChecks) {
    OpenOn({{kApMode, "2", "3"}});
    Run({
        // Typed letters turn into capitals, as the device's MAC shows.
        {"same MAC as read",
         [&] {
             ASSERT_EQ(Text(1739), "02004B520101");
             ASSERT_TRUE(Type(1748, "02004b520101"));
         },
         "Exist same MAC address.", 1748},
        // Only typed letters turn into capitals: a MAC in small letters can still arrive in a
        // field, and is the same MAC as the one typed.
        {"same MAC in another letter case",
         [&] {
             Settings().m_edRemoteMac[0].SetWindowText("02004b520101");
             ASSERT_TRUE(Type(1748, "02004B520101"));
         },
         "Exist same MAC address.", 1748},
        {"invalid MAC", [&] { ASSERT_TRUE(Type(1748, "12345")); }, "Invalid MAC Address!", 1748},
        {"no MAC",
         [&] {
             for (UINT nId : CWirelessSettingsDlg::kRemoteMacIds)
                 ASSERT_TRUE(Type(static_cast<int>(nId), ""));
         },
         "Please input MAC Address.", 1739},
    });
}

// ---- security -----------------------------------------------------------------------------------

TEST_F(WirelessPage, SecurityChoicesFollowTheApModeAndTheRadioMode) {
    struct Case {
        const char* apMode;
        const char* wifiMode;
        std::vector<std::string> classes;
        std::vector<std::string> wpaModes;
        bool wpaEnabled;
        std::vector<std::string> ciphers;
    };
    const std::vector<std::string> kAllWpa = {"Auto (WPA or WPA2)", "WPA2 Only", "WPA Only"};
    const Case cases[] = {
        {"1",
         "6",
         {"Open System", "Shared Key", "WPA-Personal", "WPA-Enterprise", "802.1x"},
         kAllWpa,
         true,
         {"Auto", "AES", "TKIP"}},
        // An 802.11n-only access point: no "Shared Key", no "802.1x", AES alone.
        {"1", "8", {"Open System", "WPA-Personal", "WPA-Enterprise"}, kAllWpa, true, {"AES"}},
        {"2",
         "6",
         {"Open System", "WPA-Personal"},
         {"Auto (WPA or WPA2)", "WPA2 Only"},
         true,
         {"Auto", "AES"}},
        {"3", "6", {"Open System", "WPA-Personal"}, {"WPA2 Only"}, false, {"AES"}},
        {"4", "6", {"Open System", "WPA-Personal"}, kAllWpa, true, {"Auto", "AES", "TKIP"}},
    };
    UseSharedDevice();
    OpenWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("mode ") + c.apMode + ", radio " + c.wifiMode);
        ASSERT_TRUE(SetDeviceValue({kApMode, "2", c.apMode}));
        ASSERT_TRUE(SetDeviceValue({kWifiMode, "2", c.wifiMode}));
        g_dlgWireless.Refresh();
        CWirelessSettingsDlg& s = Settings();
        EXPECT_EQ(Entries(s.m_cbSecurityClass), c.classes);
        EXPECT_EQ(Entries(s.m_cbWpaMode), c.wpaModes);
        EXPECT_EQ(static_cast<bool>(s.m_cbWpaMode.IsWindowEnabled()), c.wpaEnabled);
        EXPECT_EQ(Entries(s.m_cbCipher), c.ciphers);
    }
    ASSERT_TRUE(SetDeviceValue({kApMode, "2", "1"}));
    ASSERT_TRUE(SetDeviceValue({kWifiMode, "2", "6"}));
}

TEST_F(WirelessPage, EnterpriseBecomesPersonalInWdsWithAp) {
    UseSharedDevice({{{kApMode, "2", "2"}, {kAuth, "2", "7"}}});
    OpenWindow();
    GoTo("Wireless");
    EXPECT_EQ(TextOf(Settings().m_cbSecurityClass), "WPA-Personal");
    EXPECT_EQ(TextOf(Settings().m_cbAuthentication), "WPA2-Personal");
    EXPECT_EQ(TextOf(Settings().m_cbWpaMode), "WPA2 Only");
    EXPECT_TRUE(IsShown(CWirelessSettingsDlg::kPassPhraseId));
    EXPECT_FALSE(IsShown(CWirelessSettingsDlg::kRadiusSecretId));
}

TEST_F(WirelessPage, ClassAndWpaModeSetTheAuthenticationAndRadiusReachesTheSecondRadio) {
    OpenOn({{kRadiusServer, "64", "192.168.0.10"},
            {kRadiusPort, "2", "1812"},
            {kRadiusSecret, "4", "test-secret"}});
    ASSERT_TRUE(Pick(CWirelessSettingsDlg::kSecurityClassId, "WPA-Enterprise"));
    ASSERT_TRUE(Pick(CWirelessSettingsDlg::kWpaModeId, "WPA2 Only"));
    EXPECT_EQ(TextOf(Settings().m_cbAuthentication), "WPA2-Enterprise");
    ASSERT_TRUE(Type(CWirelessSettingsDlg::kRadiusPortId, "1645"));
    Save();
    const std::vector<SetPdu> sets = Sets();
    EXPECT_EQ(Written(sets, kAuth), "7");
    EXPECT_EQ(Written(sets, kRadiusPort), "1645");
    EXPECT_EQ(Written(sets, kRadiusServer), "192.168.0.10");
    // The secret was not touched: it is not sent. The accounting status always is.
    EXPECT_FALSE(WroteAny(sets, kRadiusSecret));
    EXPECT_TRUE(WroteAny(sets, kAccountingStatus));
    EXPECT_EQ(Status(), "Setting Success!");
    CWirelessSettings2Dlg& second = g_dlgWirelessSettings2;
    EXPECT_EQ(TextOf(second.m_ipRadiusServer), "192.168.0.10");
    EXPECT_EQ(TextOf(second.m_edRadiusPort), "1645");
    EXPECT_EQ(TextOf(second.m_edRadiusSecret), "test-secret");
}

TEST_F(WirelessRefusals, EnterpriseChecks) {
    using S = CWirelessSettingsDlg;
    OpenOn({{kAuth, "2", "7"},
            {kRadiusServer, "64", "192.168.0.10"},
            {kRadiusPort, "2", "1812"},
            {kRadiusSecret, "4", "test-secret"}});
    // Typed as a person types, so each field's focus handlers run: the secret empties when it
    // takes the focus, the port's range is applied when it loses it (an emptied port stays
    // empty rather than becoming a port nobody typed).
    Run({
        {"blank secret", [&] { ASSERT_TRUE(Type(S::kRadiusSecretId, "  ")); },
         "The Shared Secret of Radius Server can not be empty.", S::kRadiusSecretId},
        {"invalid server", [&] { ASSERT_TRUE(Type(S::kRadiusServerId, "")); },
         "The Radius server's IP is illegal.", 0},
        {"empty port", [&] { ASSERT_TRUE(Type(S::kRadiusPortId, "")); },
         "Please input a number between 1 and 65535.", S::kRadiusPortId},
    });
}

TEST_F(WirelessRefusals, PersonalPassPhraseChecks) {
    using S = CWirelessSettingsDlg;
    OpenOn({{kAuth, "2", "6"}, {kRekeyControl, "2", "0"}});
    auto typePassPhrase = [this](const char* text, const char* confirmation) {
        ASSERT_TRUE(Type(S::kPassPhraseId, text));
        ASSERT_TRUE(Type(S::kConfirmPassPhraseId, confirmation));
    };
    Run({
        {"seven characters", [&] { typePassPhrase("1234567", "1234567"); },
         "The length of PassPhrase is between 8 and 63.", S::kPassPhraseId},
        {"confirmation differs", [&] { typePassPhrase("12345678", "12345679"); },
         "The Passphrase and Confirmed Passphrase are not matched.", S::kConfirmPassPhraseId},
        // Neither key-change radio checked: the pass phrase is still written, so it is checked.
        {"neither radio checked",
         [&] {
             Settings().m_rbManual.SetCheck(BST_UNCHECKED);
             Settings().m_rbPeriodical.SetCheck(BST_UNCHECKED);
             typePassPhrase("short", "short");
         },
         "The length of PassPhrase is between 8 and 63.", S::kPassPhraseId},
    });
}

TEST_F(WirelessPage, PassPhraseIsWrittenOnlyWhenTyped) {
    OpenOn({{kAuth, "2", "6"}, {kRekeyControl, "2", "0"}, {kPassPhrase, "4", "test-passphrase"}});
    Save();
    // The manual key change writes the switch alone, first of all.
    ASSERT_FALSE(Sets().empty());
    EXPECT_EQ(Sets()[0], (SetPdu{{kRekeyControl, "2", "0"}}));
    EXPECT_FALSE(WroteAny(Sets(), kPassPhrase));
    EXPECT_TRUE(WroteAny(Sets(), kCipher));
    ClearSets();
    ASSERT_TRUE(Type(CWirelessSettingsDlg::kPassPhraseId, "test-passphrase"));
    ASSERT_TRUE(Type(CWirelessSettingsDlg::kConfirmPassPhraseId, "test-passphrase"));
    Save();
    EXPECT_EQ(Written(Sets(), kPassPhrase), "test-passphrase");
}

TEST_F(WirelessPage, PeriodicalKeyChangeWritesNoPassPhrase) {
    OpenOn({{kAuth, "2", "6"}, {kRekeyControl, "2", "1"}});
    EXPECT_EQ(Settings().m_rbPeriodical.GetCheck(), BST_CHECKED);
    // The confirmation is hidden here; whatever it holds does not count.
    Settings().m_edConfirmPassPhrase.SetWindowText("other");
    // The refresh after the save reports the key the device generated.
    ExpectBox("Please check the Log or E-mail for the new security key.");
    Save();
    EXPECT_FALSE(WroteAny(Sets(), kPassPhrase));
    EXPECT_EQ(Status(), "Setting Success!");
}

TEST_F(WirelessPage, APeriodicalKeyChangeNeedsAnIntervalOfOneTo168Hours) {
    OpenOn({{kAuth, "2", "6"}, {kRekeyControl, "2", "1"}, {kRekeyInterval, "2", "169"}});
    ExpectBox("Invalid Time Interval value!");
    Save();
    EXPECT_TRUE(Sets().empty());
}

// The interval's ends are written, one past either end is refused with nothing written. The
// access point's WPA-Personal periodical key change is put on the device as it runs.
TEST_F(WirelessPage, APeriodicalKeyChangeTakesOneAnd168HoursAndNothingBeyond) {
    StartDevice();
    for (const DeviceValue& value :
         {DeviceValue{kApMode, "2", "1"}, DeviceValue{kAuth, "2", "4"},
          DeviceValue{kEncryption, "2", "1"}, DeviceValue{kRekeyControl, "2", "1"}})
        ASSERT_TRUE(SetDeviceValue(value));
    OpenWindow();
    GoTo("Wireless");
    ASSERT_EQ(Settings().m_rbPeriodical.GetCheck(), BST_CHECKED);
    struct Case {
        const char* hours;
        bool written;
    };
    for (const Case& c :
         {Case{"169", false}, Case{"0", false}, Case{"168", true}, Case{"1", true}}) {
        SCOPED_TRACE(c.hours);
        const std::string week = DeviceHolds(kRekeyWeek);
        const std::string start = DeviceHolds(kRekeyStart);
        ClearSets();
        ASSERT_TRUE(Type(CWirelessSettingsDlg::kRekeyIntervalId, c.hours));
        ExpectBox(c.written ? "Please check the Log or E-mail for the new security key."
                            : "Invalid Time Interval value!");
        Save();
        if (!c.written) {
            EXPECT_TRUE(Sets().empty());
            continue;
        }
        EXPECT_EQ(Status(), "Setting Success!");
        const std::vector<SetPdu> sets = Sets();
        ASSERT_FALSE(sets.empty());
        // The key change goes first, whole, with the week and start time the device holds.
        EXPECT_EQ(sets[0], (SetPdu{{kRekeyControl, "2", "1"},
                                   {kRekeyWeek, "2", week.substr(week.find('|') + 1)},
                                   {kRekeyStart, "4", start.substr(start.find('|') + 1)},
                                   {kRekeyInterval, "2", c.hours}}));
        EXPECT_EQ(DeviceHolds(kRekeyInterval), std::string("2|") + c.hours);
    }
}

TEST_F(WirelessPage, AnUnchangedWepKeyIsNotWrittenButTheKeyIndexIs) {
    OpenOn({{kEncryption, "2", "1"}});
    Save();
    EXPECT_FALSE(WroteAny(Sets(), kWepKey1));
    EXPECT_EQ(Written(Sets(), kKeyIndex), "1");
    ClearSets();
    ASSERT_TRUE(Type(CWirelessSettingsDlg::kNetworkKeyId, "abcdef0123"));
    ASSERT_TRUE(Type(CWirelessSettingsDlg::kConfirmKeyId, "abcdef0123"));
    Save();
    EXPECT_EQ(Written(Sets(), kWepKey1), "abcdef0123");
}

// ---- modes --------------------------------------------------------------------------------------

TEST_F(WirelessPage, BackFromClientTheSaveWritesChannelAndVisibilityAgain) {
    OpenOn({});
    ASSERT_TRUE(Pick(CWirelessSettingsDlg::kApModeId, "Wireless Client"));
    ASSERT_TRUE(Pick(CWirelessSettingsDlg::kApModeId, "Access Point"));
    Save();
    const std::vector<SetPdu> sets = Sets();
    EXPECT_TRUE(WroteAny(sets, kSsidBroadcast));
    EXPECT_TRUE(WroteAny(sets, kChannel));
    EXPECT_TRUE(WroteAny(sets, kAutoChannel));
    EXPECT_EQ(Written(sets, kApMode), "1");
}

TEST_F(WirelessPage, AClientSaveWritesTheSsidAndModeOfTheRadio) {
    OpenOn({});
    ASSERT_TRUE(Pick(CWirelessSettingsDlg::kApModeId, "Wireless Client"));
    Save();
    const std::vector<SetPdu> sets = Sets();
    EXPECT_EQ(Written(sets, kApMode), "4");
    EXPECT_FALSE(WroteAny(sets, kChannel));
    EXPECT_FALSE(WroteAny(sets, kAutoChannel));
}

// ---- secrets ------------------------------------------------------------------------------------

TEST_F(WirelessPage, NoSecretShowsInTheTextDump) {
    UseSharedDevice({{{kAuth, "2", "7"},
                      {kRadiusSecret, "4", "radius-secret-1"},
                      {kPassPhrase, "4", "pass-phrase-1"},
                      {kWepKey1, "4", "wep-key-0001"}}});
    OpenWindow();
    GoTo("Wireless");
    platform::DumpOptions everything;
    everything.includeHidden = true;
    const std::string dump = platform::DumpWindow(&g_dlgWireless, everything);
    ASSERT_NE(dump.find("Edit #1917"), std::string::npos);
    for (const char* secret :
         {"radius-secret-1", "pass-phrase-1", "wep-key-0001", "generated-0001"})
        EXPECT_EQ(dump.find(secret), std::string::npos) << secret;
    EXPECT_EQ(Status().find("secret"), std::string::npos);
}

// ---- plughost window --script -------------------------------------------------------------------

TEST(WirelessScript, ChangesTheSsidAsAPersonWould) {
    kwr::test::TempDir home{"kwrwireless"};
    setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
    setenv("KWR5170_TEMP_DIR", (home.Path() + "/tmp").c_str(), 1);
    kwr::test::DevsimPeer device;
    std::string error;
    ASSERT_TRUE(device.Start(&error)) << error;
    const std::string path = home.File("steps.txt");
    kwr::test::WriteFile(path, "page Wireless\n"
                               "wait\n"
                               "type 1925 script-ssid\n"
                               "click 1190\n"
                               "wait\n"
                               "dump\n");
    const kwr::test::RunResult r =
        kwr::test::RunProgram({KWR_PLUGHOST, "--port", std::to_string(device.Port()), "--wait",
                               "20", "window", "--script", path},
                              std::chrono::seconds(60));
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("  Edit #1925 \"script-ssid\"\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("status: Setting Success!\n"), std::string::npos) << r.out;
    bool bWritten = false;
    for (const auto& set : device.Sets())
        for (const std::string& varbind : set.varbinds)
            bWritten = bWritten || varbind == kSsid + "|4|script-ssid";
    EXPECT_TRUE(bWritten);
}
