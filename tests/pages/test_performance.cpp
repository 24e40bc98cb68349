// The Performance page: the radio settings form, its range checks, the band-dependent texts and
// ranges, the client mode, and what a save writes.
#include "tests/pages/page_test.h"

#include <algorithm>
#include <map>

#include "pages/page_support.h"
#include "pages/wireless/performance_dlg.h"
#include "tests/pages/wireless_objects.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"

namespace {

using namespace pagetest;

// Drives the Performance page through the page-test fixture. Each test opens the page against a
// simulated device seeded with given values and faults, then types and picks into the radio
// settings form and clicks the save control. It then compares the SET requests captured and the
// values the device holds afterwards. The object identifiers below are the device values the tests
// seed and check; most share one prefix and end in the same index. Tests that loop over cases call
// TearDown at the end of each iteration, before the next case opens the page again.
#define RADIO "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1."
const std::string kBeacon = RADIO "17.1";
const std::string kDtim = RADIO "18.1";
const std::string kAckTimeout = RADIO "31.1";
const std::string kMulticastG = RADIO "45.1";
const std::string kMulticastA = RADIO "44.1";
const std::string kTransmitPower = RADIO "21.1";
const std::string kWmm = RADIO "25.1";
const std::string kIgmp = RADIO "33.1";
// The bare prefix, kept so kPageObjects can build by suffix the objects that have no name of their
// own here.
const std::string kRadio = RADIO;
const std::string kUserLimit = "1.3.6.1.4.1.171.10.37.44.3.2.1.1.2.1";
const std::string kLinkIntegrity = "1.3.6.1.4.1.171.10.37.44.3.2.1.1.3.1";

#undef RADIO

// Control id passed to Click to start a save; every save in these tests goes through it.
constexpr int kSave = 1190;

// Reads a combo's list in display order, one string per entry, so a test can compare the whole
// offer at once; an empty combo yields an empty vector.
std::vector<std::string> Entries(CComboBox& combo) {
    std::vector<std::string> entries;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        entries.push_back(text.str());
    }
    return entries;
}

class PerformancePage : public pagetest::PageTest {
protected:
    // Page reaches the dialog through the main view; Form is the settings form it holds as
    // m_dlgForm, whose control ids and members the tests use.
    CPerformanceDlg& Page() { return View()->GetPerformanceDlg(); }
    CRadioSettingsDlg& Form() { return Page().m_dlgForm; }
    // The default device adds no values. Shared is forwarded to OpenPage unchanged; the two tests
    // that pass true never click save.
    void Open(const DeviceSetup& device = {}, bool shared = false) {
        OpenPage(device, "Performance", shared);
    }
    // Counts the varbinds in one request whose oid matches exactly. A request naming kWifiMode
    // twice gives 2, which is how the 5 GHz test proves the mode is sent once.
    static int Count(const SetPdu& pdu, const std::string& oid) {
        return static_cast<int>(
            std::count_if(pdu.begin(), pdu.end(), [&](const Varbind& v) { return v.oid == oid; }));
    }
    // True as soon as any request of a save has at least one varbind for oid; an empty list of
    // requests gives false.
    static bool Carries(const std::vector<SetPdu>& sets, const std::string& oid) {
        for (const SetPdu& pdu : sets) {
            if (Count(pdu, oid) > 0)
                return true;
        }
        return false;
    }
};

TEST_F(PerformancePage, ShowsTheRadioSettingsOfA24GHzAccessPoint) {
    Open({}, true);
    EXPECT_EQ(Caption(), "Performance");
    EXPECT_EQ(Text(CPerformanceDlg::kTitleId), "Performance Settings");
    EXPECT_EQ(Text(CRadioSettingsDlg::kRadioId), "On");
    EXPECT_EQ(Text(CRadioSettingsDlg::kBeaconId), "100");
    EXPECT_EQ(Text(CRadioSettingsDlg::kDtimId), "1");
    EXPECT_EQ(Text(CRadioSettingsDlg::kAckTimeoutId), "64");
    EXPECT_EQ(Text(CRadioSettingsDlg::kWifiMode24Id), "Mixed 802.11n,802.11g and 802.11b");
    EXPECT_TRUE(IsShown(CRadioSettingsDlg::kWifiMode24Id));
    EXPECT_FALSE(IsShown(CRadioSettingsDlg::kWifiMode5Id));
    EXPECT_EQ(Text(CRadioSettingsDlg::kAckLabelId), "Ack Time Out (2.4GHz, 64~200)");
    EXPECT_EQ(Text(CRadioSettingsDlg::kMulticastLabelId), "Multicast Rate for 2.4G Band ");
    EXPECT_EQ(Entries(Form().m_cbMulticast),
              (std::vector<std::string>{"1", "2", "5.5", "11", "6", "9", "12", "18", "24", "36",
                                        "48", "54"}));
    EXPECT_EQ(Text(CRadioSettingsDlg::kMulticastId), "1");
    // The streamed id names the control in a failure message.
    for (int hidden : {1083, 1092, 2503, 2064, 2054, 2058, 1447})
        EXPECT_FALSE(IsShown(hidden)) << hidden;
    EXPECT_TRUE(IsEnabled(CRadioSettingsDlg::kRadioId));
    EXPECT_TRUE(IsEnabled(CRadioSettingsDlg::kBeaconId));
    EXPECT_TRUE(Sets().empty());
}

TEST_F(PerformancePage, SavesTheCurrentBandsModeOnceAndItsMulticastRate) {
    Open();
    ASSERT_TRUE(Type(CRadioSettingsDlg::kBeaconId, "200"));
    // The multicast rate is offered with the connection limit on.
    EXPECT_FALSE(IsEnabled(CRadioSettingsDlg::kMulticastId));
    ASSERT_TRUE(Pick(CRadioSettingsDlg::kLoadBalanceId, "Enable"));
    EXPECT_TRUE(IsEnabled(CRadioSettingsDlg::kUserLimitId));
    ASSERT_TRUE(Pick(CRadioSettingsDlg::kMulticastId, "11"));
    // Drops whatever was captured while opening and editing, so Sets then holds only this save's
    // requests.
    ClearSets();
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    // The radio settings in item order, the 2.4 GHz wireless mode once (the two mode items
    // address one object), fragmentation, RTS and the rate list never; then the multicast rate
    // of the current band alone.
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kRadioWave, "2", "1"},
                                            {kWifiMode, "2", "6"},
                                            {kDataRate, "4", "Best(Up to 54)"},
                                            {kBeacon, "2", "200"},
                                            {kDtim, "2", "1"},
                                            {kTransmitPower, "2", "1"},
                                            {kWmm, "2", "1"},
                                            {kShortGi, "2", "1"},
                                            {kLoadBalance, "2", "1"},
                                            {kUserLimit, "2", "32"},
                                            {kIgmp, "2", "0"},
                                            {kAckTimeout, "2", "64"},
                                            {kLinkIntegrity, "2", "1"}},
                                           {{kMulticastG, "4", "11"}}}))
        << Dump();
    // The device reports type and value joined by a bar; the beacon now holds the 200 typed.
    EXPECT_EQ(DeviceHolds(kBeacon), "2|200");
    EXPECT_EQ(Status(), "Set OK.");
}

TEST_F(PerformancePage, RefusesOutOfRangeFieldsInOrderAndSendsNothing) {
    Open();
    // One field and the text put into it, with the message box that must refuse it.
    struct Case {
        int field;
        const char* text;
        const char* refusal;
    };
    const Case cases[] = {
        {CRadioSettingsDlg::kBeaconId, "24", "Please input a number between 25 and 500."},
        {CRadioSettingsDlg::kBeaconId, "501", "Please input a number between 25 and 500."},
        {CRadioSettingsDlg::kDtimId, "0", "Please input a number between 1 and 15."},
        {CRadioSettingsDlg::kDtimId, "", "Please input a number between 1 and 15."},
        {CRadioSettingsDlg::kDtimId, "16", "Please input a number between 1 and 15."},
        {CRadioSettingsDlg::kUserLimitId, "-1", "The range of 'User Limit' is from 0 to 64."},
        {CRadioSettingsDlg::kUserLimitId, "65", "The range of 'User Limit' is from 0 to 64."},
        {CRadioSettingsDlg::kAckTimeoutId, "63", "The Ack TimeOut value range is 64~200."},
        {CRadioSettingsDlg::kAckTimeoutId, "201", "The Ack TimeOut value range is 64~200."},
    };
    ClearSets();
    for (const Case& c : cases) {
        // A refresh restores the read values before each case, so only the one bad field differs
        // from a valid form.
        Page().Refresh();
        Form().GetDlgItem(c.field)->SetWindowText(c.text);
        ExpectBox(c.refusal);
        ASSERT_TRUE(Click(kSave));
        // After the refusal, focus goes back to the offending field.
        EXPECT_EQ(CWnd::GetFocus(), Form().GetDlgItem(c.field)) << c.refusal;
    }
    // The first failing check wins.
    Page().Refresh();
    // DTIM and ACK time-out are both out of range here. The DTIM message is the one expected, so
    // DTIM is checked before the ACK time-out.
    Form().m_edDtim.SetWindowText("99");
    Form().m_edAckTimeout.SetWindowText("1");
    ExpectBox("Please input a number between 1 and 15.");
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(Settle());
    // Neither the refusals in the loop nor this last one sent anything.
    EXPECT_TRUE(Sets().empty());
}

// Each range takes its own ends: a save at every upper bound, and at every lower one, writes the
// values typed (one past an end is refused above).
TEST_F(PerformancePage, EveryRangeTakesItsEnds) {
    struct Case {
        const char* what;
        std::vector<DeviceValue> values;
        const char* beacon;
        const char* dtim;
        const char* userLimit;
        const char* ackTimeout;
    };
    // Seeds the 5 GHz band and a mode for it, which lowers the ACK time-out's floor from 64 to 50,
    // as the last case uses.
    const std::vector<DeviceValue> k5GHz = {{kBand, "2", "1"}, {kWifiMode, "2", "8"}};
    const Case cases[] = {
        {"upper bounds, 2.4 GHz", {}, "500", "15", "64", "200"},
        {"lower bounds, 2.4 GHz", {}, "25", "1", "0", "64"},
        {"upper bounds, 5 GHz", k5GHz, "500", "15", "64", "200"},
        {"lower bounds, 5 GHz", k5GHz, "25", "1", "0", "50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case opens a freshly seeded device; TearDown at the end of the iteration closes the
        // previous one.
        Open({c.values});
        // The user limit is typed with the connection limit on.
        ASSERT_TRUE(Pick(CRadioSettingsDlg::kLoadBalanceId, "Enable"));
        ASSERT_TRUE(Type(CRadioSettingsDlg::kBeaconId, c.beacon));
        ASSERT_TRUE(Type(CRadioSettingsDlg::kDtimId, c.dtim));
        ASSERT_TRUE(Type(CRadioSettingsDlg::kUserLimitId, c.userLimit));
        ASSERT_TRUE(Type(CRadioSettingsDlg::kAckTimeoutId, c.ackTimeout));
        ClearSets();
        ASSERT_TRUE(Click(kSave));
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(Status(), "Set OK.");
        const std::vector<SetPdu> sets = Sets();
        EXPECT_EQ(Written(sets, kBeacon), c.beacon);
        EXPECT_EQ(Written(sets, kDtim), c.dtim);
        EXPECT_EQ(Written(sets, kUserLimit), c.userLimit);
        EXPECT_EQ(Written(sets, kAckTimeout), c.ackTimeout);
        // The write reached the device, read back as type 2 with the typed text.
        EXPECT_EQ(DeviceHolds(kBeacon), std::string("2|") + c.beacon);
        EXPECT_EQ(DeviceHolds(kAckTimeout), std::string("2|") + c.ackTimeout);
        TearDown();
    }
}

// With the radio Off, the save sends a single request holding only the radio object at 0. The
// beacon of 1 raises no box.
TEST_F(PerformancePage, RadioOffSendsOnlyTheRadioAndSkipsTheChecks) {
    Open();
    ASSERT_TRUE(Pick(CRadioSettingsDlg::kRadioId, "Off"));
    Form().m_edBeacon.SetWindowText("1"); // out of range, but not checked with the radio off
    ClearSets();
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kRadioWave, "2", "0"}}}));
    EXPECT_EQ(Status(), "Set OK.");
}

TEST_F(PerformancePage, TheFiveGigahertzBandChangesLabelsRangesAndTheModeItem) {
    // Band 1 with mode 8 gives the 5 GHz texts; the ACK time-out is seeded at 50, the band's
    // floor.
    Open({{{kBand, "2", "1"}, {kWifiMode, "2", "8"}, {kAckTimeout, "2", "50"}}});
    EXPECT_EQ(Text(CRadioSettingsDlg::kAckLabelId), "Ack Time Out (5GHz, 50~200)");
    EXPECT_EQ(Text(CRadioSettingsDlg::kMulticastLabelId), "Multicast Rate for 5G Band ");
    EXPECT_TRUE(IsShown(CRadioSettingsDlg::kWifiMode5Id));
    EXPECT_FALSE(IsShown(CRadioSettingsDlg::kWifiMode24Id));
    EXPECT_EQ(Text(CRadioSettingsDlg::kWifiMode5Id), "802.11n Only");
    EXPECT_EQ(Text(CRadioSettingsDlg::kMulticastId), "6");

    // 50 passes on this band (it is refused on 2.4 GHz), 49 does not.
    Form().m_edAckTimeout.SetWindowText("49");
    ExpectBox("The Ack TimeOut value range is 50~200.");
    ASSERT_TRUE(Click(kSave));
    Form().m_edAckTimeout.SetWindowText("50");
    ClearSets();
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    const std::vector<SetPdu> sets = Sets();
    // Two requests: the radio settings, then the multicast rate.
    ASSERT_EQ(sets.size(), 2u);
    // The mode object appears once in the first request, carrying the seeded 8.
    EXPECT_EQ(Count(sets[0], kWifiMode), 1);
    EXPECT_NE(std::find(sets[0].begin(), sets[0].end(), Varbind{kWifiMode, "2", "8"}),
              sets[0].end());
    // The second request carries only the 5 GHz multicast object (kMulticastA), not the 2.4 GHz
    // one.
    EXPECT_EQ(sets[1], (SetPdu{{kMulticastA, "4", "6"}}));
}

TEST_F(PerformancePage, AClientShowsTheRadioOnWithoutBeaconAndDtimAndDoesNotSaveThem) {
    // AP mode 4 puts the page into client behaviour: the radio is shown On but locked, and beacon
    // and DTIM are blank and disabled.
    Open({{{kApMode, "2", "4"}}});
    EXPECT_EQ(Text(CRadioSettingsDlg::kRadioId), "On");
    EXPECT_FALSE(IsEnabled(CRadioSettingsDlg::kRadioId));
    EXPECT_EQ(Text(CRadioSettingsDlg::kBeaconId), "");
    EXPECT_EQ(Text(CRadioSettingsDlg::kDtimId), "");
    EXPECT_FALSE(IsEnabled(CRadioSettingsDlg::kBeaconId));
    EXPECT_FALSE(IsEnabled(CRadioSettingsDlg::kWifiMode24Id));
    // Neither an access point nor WDS with AP: no connection limit.
    EXPECT_FALSE(IsEnabled(CRadioSettingsDlg::kLoadBalanceId));
    EXPECT_EQ(Text(CRadioSettingsDlg::kLoadBalanceId), "Disable");

    ClearSets();
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    const std::vector<SetPdu> sets = Sets();
    // A client's save still sends the other settings; only beacon and DTIM are left out.
    ASSERT_FALSE(sets.empty());
    EXPECT_FALSE(Carries(sets, kBeacon));
    EXPECT_FALSE(Carries(sets, kDtim));
    // The device keeps its default beacon of 100.
    EXPECT_EQ(DeviceHolds(kBeacon), "2|100");
}

TEST_F(PerformancePage, WpaWithTkipOffersNo80211nOnly) {
    // With these auth and cipher values, the 2.4 GHz list shrinks to two entries. The seeded mode
    // is not among them, so the combo shows the first entry.
    Open({{{kAuth, "2", "4"}, {kCipher, "2", "3"}, {kWifiMode, "2", "2"}}}, true);
    const std::vector<std::string> modes = Entries(Form().m_cbWifiMode24);
    EXPECT_EQ(modes, (std::vector<std::string>{"Mixed 802.11n,802.11g and 802.11b",
                                               "Mixed 802.11g and 802.11b"}));
    EXPECT_EQ(Text(CRadioSettingsDlg::kWifiMode24Id), "Mixed 802.11n,802.11g and 802.11b");
}

// ---- the rules of every save: device states, failures, reads that failed -----------------------

// Every object the page reads or writes.
const std::vector<std::string> kPageObjects = {
    kRadioWave,      kWifiMode,       kDataRate,   kBeacon,        kDtim,        kRadio + "19.1",
    kRadio + "20.1", kTransmitPower,  kWmm,        kShortGi,       kLoadBalance, kUserLimit,
    kIgmp,           kRadio + "35.1", kAckTimeout, kLinkIntegrity, kBand,        kRadio + "42.1",
    kRadio + "43.1", kMulticastA,     kMulticastG};

TEST_F(PerformancePage, ASaveWithNothingChangedLeavesTheDeviceAsItWas) {
    // Written on every save by design, with the values read: the radio settings (radio, the
    // band's wireless mode, data rate, beacon and DTIM intervals, transmit power, WMM, short GI,
    // connection limit, user limit, IGMP snooping, ACK time-out, link integrity) and the band's
    // multicast rate. Not written: what the page's rules show in place of the device's value.
    struct Case {
        const char* what;
        // Selects the second data file through device.altDevice.
        bool alt;
        std::vector<DeviceValue> values;
    };
    // Covers each AP mode, the radio off, a trimmed mode list, values absent from the page's
    // lists, the 5 GHz band and the second data file.
    const Case cases[] = {
        {"an access point", false, {}},
        {"WDS with AP", false, {{kApMode, "2", "2"}, {kLoadBalance, "2", "1"}}},
        {"WDS with the connection limit on",
         false,
         {{kApMode, "2", "3"}, {kLoadBalance, "2", "1"}}},
        {"a repeater", false, {{kApMode, "2", "5"}, {kLoadBalance, "2", "1"}}},
        {"a client with the radio off",
         false,
         {{kApMode, "2", "4"}, {kRadioWave, "2", "0"}, {kWifiMode, "2", "3"}}},
        {"the radio off", false, {{kRadioWave, "2", "0"}}},
        {"802.11n only with WPA and TKIP",
         false,
         {{kAuth, "2", "4"}, {kCipher, "2", "3"}, {kWifiMode, "2", "2"}}},
        {"a mode the map lacks", false, {{kWifiMode, "2", "9"}}},
        {"a multicast rate the list lacks", false, {{kMulticastG, "4", "7"}}},
        {"the 5 GHz band",
         false,
         {{kBand, "2", "1"}, {kWifiMode, "2", "8"}, {kAckTimeout, "2", "50"}}},
        {"the second data file", true, {}},
        {"the second data file as an access point", true, {{kApMode, "2", "1"}}},
        {"the second data file as a client", true, {{kApMode, "2", "4"}}},
    };
    for (const Case& c : cases) {
        DeviceSetup device;
        device.values = c.values;
        device.altDevice = c.alt;
        Open(device);
        // Snapshot of every page object before the save; the save must leave all of them as they
        // were.
        const std::map<std::string, std::string> before = DeviceHoldsAll(kPageObjects);
        ClearSets();
        ASSERT_TRUE(Click(kSave)) << c.what;
        ASSERT_TRUE(WaitIdle()) << c.what;
        EXPECT_FALSE(Sets().empty()) << c.what;
        EXPECT_EQ(DeviceHoldsAll(kPageObjects), before) << c.what;
        // Every object written must be one of kPageObjects, so a save touches nothing outside the
        // page.
        for (const SetPdu& pdu : Sets()) {
            for (const Varbind& varbind : pdu)
                EXPECT_EQ(before.count(varbind.oid), 1u) << c.what << ": " << varbind;
        }
        EXPECT_EQ(Status(), "Set OK.") << c.what;
        TearDown();
    }
}

// Where the page showed a substitute for the device's value (a trimmed mode, an unknown mode or
// rate), picking an entry writes that entry's value.
TEST_F(PerformancePage, AnEntryThePersonPicksIsWrittenWhereTheShownOneWasNotTheDevices) {
    struct Case {
        const char* what;
        std::vector<DeviceValue> values;
        int combo;
        const char* entry;
        std::string oid;
        const char* written;
    };
    const Case cases[] = {
        {"a trimmed mode",
         {{kAuth, "2", "4"}, {kCipher, "2", "3"}, {kWifiMode, "2", "2"}},
         CRadioSettingsDlg::kWifiMode24Id,
         "Mixed 802.11n,802.11g and 802.11b",
         kWifiMode,
         "2|6"},
        {"an unknown mode",
         {{kWifiMode, "2", "9"}},
         CRadioSettingsDlg::kWifiMode24Id,
         "Mixed 802.11g and 802.11b",
         kWifiMode,
         "2|3"},
        {"an unknown multicast rate",
         {{kMulticastG, "4", "7"}, {kLoadBalance, "2", "1"}},
         CRadioSettingsDlg::kMulticastId,
         "1",
         kMulticastG,
         "4|1"},
    };
    for (const Case& c : cases) {
        Open({c.values});
        ASSERT_TRUE(Pick(c.combo, c.entry)) << c.what;
        ASSERT_TRUE(Click(kSave)) << c.what;
        ASSERT_TRUE(WaitIdle()) << c.what;
        // For the unknown mode 9, picking the 802.11g and 802.11b mix leaves the device holding
        // 2|3.
        EXPECT_EQ(DeviceHolds(c.oid), c.written) << c.what;
        TearDown();
    }
}

// A set-error fault on one object makes that write fail. The status must carry General Error, the
// frame must be enabled again and the wait dialog gone, and the page must show what the device
// holds.
TEST_F(PerformancePage, AFailedWriteOfAnyGroupEndsInItsErrorAndThePageShowsTheDevice) {
    struct Case {
        const char* what;
        std::string failing;
        bool radioOff;
        const char* beaconShown;    // after the failure
        const char* multicastShown; // after the failure
        const char* radioShown;
    };
    const Case cases[] = {
        // The radio settings fail: nothing is written, the beacon typed goes.
        {"the radio settings", kBeacon, false, "100", "1", "On"},
        // The multicast rate fails after the radio settings went through.
        {"the multicast rate", kMulticastG, false, "200", "1", "On"},
        {"the radio alone", kRadioWave, true, "100", "1", "On"},
    };
    for (const Case& c : cases) {
        // The first braced list seeds values; the second adds the fault for the case's object.
        Open({{{kLoadBalance, "2", "1"}}, {"set-error " + c.failing + " 5"}});
        if (c.radioOff) {
            ASSERT_TRUE(Pick(CRadioSettingsDlg::kRadioId, "Off")) << c.what;
        } else {
            ASSERT_TRUE(Type(CRadioSettingsDlg::kBeaconId, "200")) << c.what;
            ASSERT_TRUE(Pick(CRadioSettingsDlg::kMulticastId, "11")) << c.what;
        }
        ASSERT_TRUE(Click(kSave)) << c.what;
        ASSERT_TRUE(WaitIdle()) << c.what;
        EXPECT_NE(Status().find("General Error"), std::string::npos) << c.what << Status();
        EXPECT_TRUE(Frame()->IsWindowEnabled()) << c.what;
        EXPECT_EQ(View()->m_dlgSystemInfo.m_pWaitDlg, nullptr) << c.what;
        // A failed radio-settings group leaves the beacon at the device's 100. When only the
        // multicast write fails, the 200 already written stays on the device and on the page. The
        // multicast rate shows 1 in each case.
        EXPECT_EQ(Text(CRadioSettingsDlg::kBeaconId), c.beaconShown) << c.what;
        EXPECT_EQ(DeviceHolds(kBeacon), std::string("2|") + c.beaconShown) << c.what;
        EXPECT_EQ(Text(CRadioSettingsDlg::kMulticastId), c.multicastShown) << c.what;
        EXPECT_EQ(Text(CRadioSettingsDlg::kRadioId), c.radioShown) << c.what;
        TearDown();
    }
}

TEST_F(PerformancePage, NothingIsWrittenAfterAReadThatFailed) {
    // Each of three objects is made unreadable in turn; a refresh that fails to read it blocks the
    // save.
    for (const std::string& unread : {kBeacon, kMulticastG, kAuth}) {
        Open();
        ASSERT_TRUE(AddFault("get-error " + unread + " 5")) << unread;
        Page().Refresh();
        ASSERT_TRUE(WaitIdle()) << unread;
        EXPECT_NE(Status().find("General Error"), std::string::npos) << unread << Status();
        // The save is refused with kUnreadSaveRefusal instead of writing values it never read.
        EXPECT_TRUE(ClickRefused(kSave, kUnreadSaveRefusal)) << unread;
        // Read again, the page saves again.
        ASSERT_TRUE(Device().ControlOk("fault clear"));
        // After the faults are cleared, a good refresh lets the save go through again.
        Page().Refresh();
        ASSERT_TRUE(Click(kSave)) << unread;
        ASSERT_TRUE(WaitIdle()) << unread;
        EXPECT_EQ(Status(), "Set OK.") << unread;
        TearDown();
    }
}

} // namespace
