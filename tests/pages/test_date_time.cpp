// The Date and Time page: the device's time, zone and daylight saving shown with the PC's time in
// the pickers, the zones' daylight-saving flags from the file beside the module, the NTP and
// manual saves in their order, the refusal of a bad server and the failures of each write.
#include "tests/pages/page_test.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "pages/admin/date_time_dlg.h"
#include "pages/admin/system_info_dlg.h"
#include "platform/datetime.h"
#include "plugin/plugin_app.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"

namespace {

using namespace pagetest;

// Each OID below is this prefix plus a column number and the scalar instance ".0". The
// daylight-saving dates take columns 8 to 15 of the same prefix (see DstSet).
const std::string kSntp = "1.3.6.1.4.1.171.10.37.44.4.8.";
const std::string kServer = kSntp + "1.0";
const std::string kZone = kSntp + "2.0";
const std::string kDaylightSaving = kSntp + "3.0";
const std::string kStatus = kSntp + "5.0";
const std::string kInterval = kSntp + "6.0";
const std::string kClock = kSntp + "7.0";

constexpr int kDeviceTime = 2289;
constexpr int kZoneCombo = 1403;
constexpr int kDstCheck = 1612;
constexpr int kNtpCheck = 1688;
constexpr int kServerField = 1016;
constexpr int kPickServer = 2661;
constexpr int kServerList = 1711;
constexpr int kDatePicker = 2665;
constexpr int kTimePicker = 2666;
constexpr int kCopyTime = 2667;
constexpr int kSave = 2118;
// The eight daylight-saving combos, in the same order as DstSet's values: month, week, weekday and
// hour for the start, then the same four for the end.
const int kDstCombos[] = {1358, 1455, 1468, 1479, 1489, 1498, 1506, 1512};

constexpr char kAmsterdam[] = "(GMT+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna";
constexpr char kArizona[] = "(GMT-07:00) Arizona";
constexpr char kNukualofa[] = "(GMT+13:00) Nuku'alofa";

// The daylight-saving dates as the default data holds them, in the page's order.
SetPdu DstSet() {
    // Value i goes to column 8 + i. For example, the first "3" is written to column 8, and the
    // page shows it as "Mar" in the first combo.
    const char* const values[] = {"3", "2", "0", "2", "11", "1", "0", "2"};
    SetPdu pdu;
    for (int i = 0; i < 8; ++i)
        pdu.push_back({kSntp + std::to_string(8 + i) + ".0", "2", values[i]});
    return pdu;
}

// NTP on, zone 28 (with daylight saving) and daylight saving on; the device's clock stands still
// at the time it names unless NTP drives it (server 0.0.0.0 keeps it standing).
DeviceSetup Device(const std::string& status, const std::string& zone, const std::string& dst,
                   const std::string& server = "10.0.0.123") {
    // The three brace lists are the device's starting values, its faults (none here) and its
    // options. Type "2" is an integer, "64" an IP address and "4" an octet string, following
    // SNMP's BER tags.
    return {{{kStatus, "2", status},
             {kZone, "2", zone},
             {kDaylightSaving, "2", dst},
             {kServer, "64", server},
             {kClock, "4", "01-15-2026 10:20:30"}},
            {},
            {"--frozen-clock"}};
}
// NTP is on with a real-looking server, so the page opens in NTP mode.
const DeviceSetup kNtpDevice = Device("1", "28", "1");
const DeviceSetup kManualDevice = Device("0", "28", "1", "0.0.0.0");

// Ctrl hands back a plain CWnd*, so the picker is cast before GetTime fills the COleDateTime.
COleDateTime PickerValue(CWnd* pPicker) {
    COleDateTime value;
    static_cast<CDateTimeCtrl*>(pPicker)->GetTime(value);
    return value;
}

class DateTimePage : public PageTest {
protected:
    // Read-only tests pass shared as true. Every test here that clicks Save leaves it false.
    void OpenOn(const DeviceSetup& device, bool shared = false) {
        OpenPage(device, "Date and Time", shared);
    }
    CDateTimeDlg& Page() { return View()->m_dlgDateTime; }
    // Only BST_CHECKED counts, so an indeterminate box reads as unchecked.
    bool Checked(int id) { return Ctrl<CButton>(id)->GetCheck() == BST_CHECKED; }
    // The id is streamed with each expectation, so a failure names the control that broke.
    void ExpectEnabled(std::initializer_list<int> ids, bool enabled) {
        for (int id : ids)
            EXPECT_EQ(IsEnabled(id), enabled) << id;
    }
    void ExpectDstCombosEnabled(bool enabled) {
        for (int id : kDstCombos)
            EXPECT_EQ(IsEnabled(id), enabled) << id;
    }
    // After the save's traffic ends, the System Information page's wait dialog must be gone and
    // the frame enabled again. Otherwise the save left the window locked.
    void SaveAndWait() {
        ASSERT_TRUE(Click(kSave));
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(View()->m_dlgSystemInfo.m_pWaitDlg, nullptr);
        EXPECT_TRUE(Frame()->IsWindowEnabled());
    }
};

TEST_F(DateTimePage, ShowsTheDeviceTimeAndZoneWithThePcTimeInThePickers) {
    OpenOn(kManualDevice, true);
    EXPECT_EQ(Caption(), "Date and Time");
    EXPECT_EQ(Text(kDeviceTime), "01-15-2026 10:20:30");
    // The list holds the zones in value order: index = value - 1.
    EXPECT_EQ(Text(kZoneCombo), kAmsterdam);
    // Zone value 28 lands on index 27, because the list holds zones in value order.
    EXPECT_EQ(Ctrl<CComboBox>(kZoneCombo)->GetCurSel(), 27);
    // There is one entry for each of the 75 zones the flag file describes.
    EXPECT_EQ(Ctrl<CComboBox>(kZoneCombo)->GetCount(), 75);
    EXPECT_TRUE(Checked(kDstCheck));
    EXPECT_FALSE(Checked(kNtpCheck));
    EXPECT_EQ(Text(kServerField), "") << "0.0.0.0 shows blank";
    // These texts are DstSet's values as the combos show them, e.g. month 3 as "Mar" and week 2 as
    // "2nd".
    const char* const dates[] = {"Mar", "2nd", "Sun", "2 am", "Nov", "1st", "Sun", "2 am"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Text(kDstCombos[i]), dates[i]) << kDstCombos[i];
    EXPECT_FALSE(IsShown(1346)) << "the offset stays hidden";

    // Both pickers show the PC's time: the manual clock's "now".
    const COleDateTime now = COleDateTime::GetCurrentTime();
    ASSERT_EQ(now.GetYear(), 2026);
    for (int id : {kDatePicker, kTimePicker})
        EXPECT_EQ(PickerValue(Ctrl(id)), now) << id;
    // 1711 is the server list; its prompt entry shows while no server is chosen.
    EXPECT_EQ(Text(1711), "Select NTP Server");
    EXPECT_EQ(Status(), "Get OK.");
}

TEST_F(DateTimePage, TheNtpCheckDecidesWhichControlsTakeInput) {
    OpenOn(kManualDevice, true);
    // By hand: the pickers; the server, interval, zone and daylight saving are disabled.
    ExpectEnabled({kDatePicker, kTimePicker, kCopyTime}, true);
    ExpectEnabled({kServerField, kPickServer, kServerList, kZoneCombo, kDstCheck}, false);
    // Daylight saving is on, so its dates stay open: they are written in either mode.
    ExpectDstCombosEnabled(true);

    // Ticking NTP on flips both sets of controls. The date combos stay enabled because they follow
    // the daylight-saving box, not the mode.
    ASSERT_TRUE(Tick(kNtpCheck));
    ExpectEnabled({kDatePicker, kTimePicker, kCopyTime}, false);
    ExpectEnabled({kServerField, kPickServer, kServerList, kZoneCombo, kDstCheck}, true);
    ExpectDstCombosEnabled(true);

    // Unticking daylight saving closes its dates and the hidden offset control together.
    ASSERT_TRUE(Tick(kDstCheck));
    EXPECT_FALSE(Checked(kDstCheck));
    ExpectDstCombosEnabled(false);
    EXPECT_FALSE(IsEnabled(1346));
}

TEST_F(DateTimePage, DaylightSavingFollowsTheZonesFlagsFromTheFile) {
    struct Case {
        const char* zone;
        bool hasDst; // the zone's flag in the file beside the module
    };
    const Case cases[] = {
        {kArizona, false},
        {kAmsterdam, true},
        {"(GMT-05:00) Eastern Time (US & Canada)", true},
        {"(GMT+08:00) Taipei", false},
        {kNukualofa, false},
    };
    OpenOn(kNtpDevice, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        // Picking a zone re-reads its flag. A zero flag both disables the daylight-saving box and
        // clears its check.
        ASSERT_TRUE(Pick(kZoneCombo, c.zone));
        EXPECT_EQ(IsEnabled(kDstCheck), c.hasDst);
        if (!c.hasDst) {
            EXPECT_FALSE(Checked(kDstCheck)) << "a zone without daylight saving unchecks it";
            ExpectDstCombosEnabled(false);
        }
    }
    // A zone with daylight saving enables the check box, which keeps its state.
    ASSERT_TRUE(Pick(kZoneCombo, kAmsterdam));
    ASSERT_TRUE(Tick(kDstCheck));
    ExpectDstCombosEnabled(true);
}

// The device may hold daylight saving on in a zone the file lists without it: the read shows the
// device's value (disabled, no dates to edit) and a save writes it back; choosing a zone clears it.
TEST_F(DateTimePage, AReadZoneWithoutDaylightSavingKeepsTheDevicesValue) {
    // The leading "::" picks the file's Device helper over the fixture's own Device() member. Zone
    // 6 is Arizona, so the read value 1 arrives in a zone flagged without daylight saving.
    OpenOn(::Device("1", "6", "1"));
    EXPECT_EQ(Text(kZoneCombo), kArizona);
    EXPECT_TRUE(Checked(kDstCheck));
    EXPECT_FALSE(IsEnabled(kDstCheck));
    ExpectDstCombosEnabled(false);
    SaveAndWait();
    ASSERT_FALSE(Sets().empty());
    // The first write carries the device's 1 back unchanged, even though the zone's flag is zero.
    EXPECT_EQ(
        Sets()[0],
        (SetPdu{{kServer, "64", "10.0.0.123"}, {kZone, "2", "6"}, {kDaylightSaving, "2", "1"}}));
    // DeviceHolds reports "type|value", so "2|1" is the integer 1.
    EXPECT_EQ(DeviceHolds(kDaylightSaving), "2|1");
    ASSERT_TRUE(Pick(kZoneCombo, kArizona));
    EXPECT_FALSE(Checked(kDstCheck));
}

TEST_F(DateTimePage, EveryZoneOfTheListReadsItsFlagFromTheFileTheLastOneToo) {
    // A file of its own beside the module: every zone observes daylight saving.
    const std::string name = "SNTPTest-" + std::to_string(getpid()) + ".RD";
    const std::string path = (GetModuleFolder() + "/" + g_strModelName + "/").str() + name;
    {
        std::ofstream file(path, std::ios::binary);
        // There are 75 CRLF-ended lines, one per zone in value order. The leading number of line i
        // becomes the flag of zone i + 1.
        for (int i = 0; i < 75; ++i) {
            // A line that does not start with a digit counts as 0.
            const char* const lead = i == 1 ? "x" : i == 2 ? "" : i == 3 ? "7" : "1";
            file << lead << " zone " << i + 1 << "\r\n";
        }
    }
    OpenOn(kNtpDevice, true);
    const bool loaded = Page().LoadSntpFile(name.c_str());
    // The file is removed before the assertion, so a failed load still leaves nothing behind.
    std::remove(path.c_str());
    ASSERT_TRUE(loaded);
    for (int zone = 0; zone < 75; ++zone)
        EXPECT_EQ(Page().m_nDstFlags[zone], zone == 1 || zone == 2 ? 0
                                            : zone == 3            ? 7
                                                                   : 1)
            << "zone " << zone + 1;
    // Nuku'alofa is the last zone. Its flag is 0 in the default file but 1 here, so the box
    // enabling proves the final line was read.
    ASSERT_TRUE(Pick(kZoneCombo, kNukualofa));
    EXPECT_TRUE(IsEnabled(kDstCheck));
}

TEST_F(DateTimePage, AMissingZoneFileShowsTheFileErrorAndKeepsTheFlags) {
    OpenOn(kNtpDevice, true);
    // Index 27 is zone 28's flag. A failed load must leave it as the earlier read set it.
    const int before = Page().m_nDstFlags[27];
    // The error names the full path the page tried: the module folder, the model folder, then the
    // name.
    ExpectBox(("'" + GetModuleFolder() + "/KWR-5170/NoSuchZones.RD' was not found.").str());
    EXPECT_FALSE(Page().LoadSntpFile("NoSuchZones.RD"));
    EXPECT_EQ(Page().m_nDstFlags[27], before);
}

TEST_F(DateTimePage, TheDatePickerTakesTodayAndTheRangeStartsIn2002) {
    OpenOn(kManualDevice, true);
    auto* picker = Ctrl<CDateTimeCtrl>(kDatePicker);
    const COleDateTime today = COleDateTime::GetCurrentTime();
    EXPECT_EQ(PickerValue(picker), today);
    EXPECT_TRUE(m_driver.SetDateTime(picker, today));
    // The first moment of the range is accepted and one second earlier is refused; SetDateTime
    // returns false for the refused value.
    EXPECT_TRUE(m_driver.SetDateTime(picker, COleDateTime(2002, 1, 1, 0, 0, 0)));
    EXPECT_FALSE(m_driver.SetDateTime(picker, COleDateTime(2001, 12, 31, 23, 59, 59)));
}

TEST_F(DateTimePage, AnNtpSaveWritesTheServerZoneDaylightSavingThenTheModeThenTheDates) {
    OpenOn(kNtpDevice);
    ASSERT_TRUE(Type(kServerField, "10.0.0.7"));
    ASSERT_TRUE(Pick(kZoneCombo, kArizona));
    SaveAndWait();
    // The first write holds the server, the zone and daylight saving, which is 0 because Arizona
    // unchecked it. The second holds the interval, then the mode, and the dates come last.
    EXPECT_EQ(Sets(),
              (std::vector<SetPdu>{
                  {{kServer, "64", "10.0.0.7"}, {kZone, "2", "6"}, {kDaylightSaving, "2", "0"}},
                  {{kInterval, "2", "1"}, {kStatus, "2", "1"}},
                  DstSet()}));
    EXPECT_EQ(Status(), "Get OK.") << "the page reads the device again";
    EXPECT_EQ(Text(kZoneCombo), kArizona);
}

TEST_F(DateTimePage, AnNtpSaveReportsSuccessBeforeTheReadEnds) {
    OpenOn(kNtpDevice);
    ASSERT_TRUE(Click(kSave));
    // The status moves from "Saving" to "Setting Success" when the writes finish, and to "Get OK."
    // only after the re-read.
    EXPECT_EQ(Status(), "Saving, Please wait...");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Status(), "Setting Success");
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Status(), "Get OK.");
}

TEST_F(DateTimePage, AnEmptyNtpServerIsWrittenAsZeros) {
    OpenOn(kNtpDevice);
    ASSERT_TRUE(Type(kServerField, ""));
    SaveAndWait();
    ASSERT_FALSE(Sets().empty());
    EXPECT_EQ(Sets()[0][0], (Varbind{kServer, "64", "0.0.0.0"}));
}

TEST_F(DateTimePage, TheBuiltInServerFillsTheAddress) {
    OpenOn(kNtpDevice, true);
    // With only the prompt selected, clicking pick leaves the typed address alone.
    ASSERT_TRUE(Click(kPickServer));
    EXPECT_EQ(Text(kServerField), "10.0.0.123") << "the prompt stands for no server";
    ASSERT_TRUE(Pick(kServerList, "time-a-g.nist.gov"));
    ASSERT_TRUE(Click(kPickServer));
    EXPECT_EQ(Text(kServerField), "129.6.15.28");
}

TEST_F(DateTimePage, AManualSaveWritesTheZoneThenTheTimeTypedAndNtpOff) {
    OpenOn(kManualDevice);
    // The clock text takes the day from the date picker and the time from the time picker. The
    // date picker's 9:00 and the time picker's day are both dropped.
    ASSERT_TRUE(
        m_driver.SetDateTime(Ctrl<CDateTimeCtrl>(kDatePicker), COleDateTime(2010, 3, 5, 9, 0, 0)));
    ASSERT_TRUE(m_driver.SetDateTime(Ctrl<CDateTimeCtrl>(kTimePicker),
                                     COleDateTime(2026, 1, 15, 14, 7, 9)));
    SaveAndWait();
    // A manual save writes no server. The clock goes in the same request as the mode set to 0, and
    // the dates follow as in NTP mode.
    EXPECT_EQ(Sets(),
              (std::vector<SetPdu>{{{kZone, "2", "28"}, {kDaylightSaving, "2", "1"}},
                                   {{kClock, "4", "03-05-2010 14:07:09"}, {kStatus, "2", "0"}},
                                   DstSet()}));
    EXPECT_EQ(DeviceHolds(kClock), "4|03-05-2010 14:07:09");
    EXPECT_EQ(Text(kDeviceTime), "03-05-2010 14:07:09");
    // After the save, both pickers are set back to the PC's current time.
    EXPECT_EQ(PickerValue(Ctrl(kDatePicker)), COleDateTime::GetCurrentTime())
        << "the pickers go back to the PC's time";
}

TEST_F(DateTimePage, ABadNtpServerIsRefusedAndNothingIsSent) {
    OpenOn(kNtpDevice);
    // Loopback, an address ending in 255 and a multicast address are each refused before any
    // request is sent.
    for (const char* address : {"127.0.0.1", "10.0.0.255", "224.0.0.1"}) {
        SCOPED_TRACE(address);
        ASSERT_TRUE(Type(kServerField, address));
        ExpectBox("Please input valid IP address");
        ASSERT_TRUE(Click(kSave));
        ASSERT_TRUE(WaitIdle());
        // The field is cleared and focused again, and no wait dialog is left open.
        EXPECT_EQ(Text(kServerField), "");
        EXPECT_EQ(CWnd::GetFocus(), Ctrl(kServerField));
        EXPECT_EQ(View()->m_dlgSystemInfo.m_pWaitDlg, nullptr);
    }
    EXPECT_TRUE(Sets().empty());
}

TEST_F(DateTimePage, ARefusedTimeWriteSaysSettingErrorAndEndsTheWait) {
    OpenOn(kNtpDevice);
    // With the zone column refused, the save stops after its first request and shows the page's
    // own error text.
    ASSERT_TRUE(AddFault("set-error " + kZone + " 5"));
    SaveAndWait();
    EXPECT_EQ(Sets().size(), 1u) << "the mode and the dates are not written";
    EXPECT_EQ(Status(), "Setting Error");
}

TEST_F(DateTimePage, ARefusedModeWriteShowsItsTextAndEndsTheWait) {
    OpenOn(kNtpDevice);
    // With the interval refused, the second request fails, so only the third (the dates) is
    // skipped. The status carries the SNMP error text.
    ASSERT_TRUE(AddFault("set-error " + kInterval + " 5"));
    SaveAndWait();
    EXPECT_EQ(Sets().size(), 2u) << "the dates are not written";
    EXPECT_NE(Status().find("(SNMP)"), std::string::npos) << Status();
}

TEST_F(DateTimePage, AFailedTimeReadShowsItsTextAndReadsNoFile) {
    // The server read fails with an error box. The dates, read earlier in the same refresh, still
    // show.
    UseSharedDevice({kManualDevice.values, {"get-error " + kServer + " 5"}, {"--frozen-clock"}});
    OpenWindow();
    ExpectBox(kGenErrBox); // the binding's box for a failed read
    GoTo("Date and Time");
    EXPECT_NE(Status(), "Get OK.");
    EXPECT_NE(Status().find("(SNMP)"), std::string::npos) << Status();
    EXPECT_EQ(Text(kDstCombos[0]), "Mar") << "the dates were read before";
}

TEST_F(DateTimePage, AFailedModeReadShowsItsTextAndTheTimeIsStillRead) {
    UseSharedDevice({kManualDevice.values, {"get-error " + kInterval + " 5"}, {"--frozen-clock"}});
    OpenWindow();
    GoTo("Date and Time");
    // Refresh is called directly, so the error status can be checked at once, before the rest of
    // the read finishes.
    Page().Refresh();
    EXPECT_NE(Status().find("(SNMP)"), std::string::npos) << Status();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Text(kDeviceTime), "01-15-2026 10:20:30");
    EXPECT_EQ(Text(kZoneCombo), kAmsterdam);
    // The mode group's failure does not stop the time group or the zone file, and the status ends
    // at "Get OK.".
    EXPECT_EQ(Status(), "Get OK.") << "the time group's read and the file read went on";
}

TEST_F(DateTimePage, TheRowsStandInTheirGroupsFromTopToBottom) {
    OpenOn(kManualDevice, true);
    CDateTimeDlg& page = Page();
    auto rect = [&](int id) {
        CRect rc;
        page.GetDlgItem(id)->GetWindowRect(&rc);
        page.ScreenToClient(&rc);
        return rc;
    };
    struct Group {
        int box;
        std::vector<int> rows; // one control per row, top to bottom
        std::vector<int> all;  // everything the group shows
    };
    const Group groups[] = {
        {2652,
         {2289, 1403, 1612, 2855, 2856, 1358, 1489},
         {2655, 2289, 2658, 1403, 2659, 1612, 2855, 2856, 2857, 2858, 2859,
          2860, 1358, 1455, 1468, 1479, 2861, 1489, 1498, 1506, 1512}},
        {2656, {kNtpCheck, kServerField}, {2660, kNtpCheck, 2657, kServerField, 2661, 1711}},
        {2663, {kDatePicker, kCopyTime}, {2664, kDatePicker, kTimePicker, kCopyTime}},
    };
    // Groups are checked top to bottom; each must start at or below the previous group's bottom.
    int previousBottom = 0;
    for (const Group& group : groups) {
        SCOPED_TRACE(group.box);
        const CRect box = rect(group.box);
        EXPECT_TRUE(IsShown(group.box));
        EXPECT_GE(box.top, previousBottom) << "groups do not overlap";
        previousBottom = box.bottom;
        for (int id : group.all) {
            EXPECT_TRUE(IsShown(id)) << id;
            // Containment is strict: every control lies fully inside its group box, touching
            // neither edge.
            EXPECT_TRUE(box.top < rect(id).top && rect(id).bottom < box.bottom) << id;
        }
        // Each listed row must start at or below the bottom of the row above it.
        for (size_t i = 1; i < group.rows.size(); ++i)
            EXPECT_GE(rect(group.rows[i]).top, rect(group.rows[i - 1]).bottom) << group.rows[i];
    }
    // These controls stay hidden in this layout.
    for (int id : {2653, 2285, 2654, 2287, 2854, 1346, 2662, 1320, 2117, 2708, 1280, 1291})
        EXPECT_FALSE(IsShown(id)) << id;
    EXPECT_EQ(Text(2652), "Time Configuration");
    EXPECT_EQ(Text(2655), "Time");
    EXPECT_EQ(Text(2658), "Time Zone");
    EXPECT_EQ(Text(2659), "Enable Daylight Saving");
    EXPECT_EQ(Text(kDstCheck), "");
    EXPECT_EQ(Text(2656), "Automatic Time Configuration");
    EXPECT_EQ(Text(2657), "NTP Server");
    EXPECT_EQ(Text(2664), "Date And Time ");
    const CRect save = rect(kSave);
    EXPECT_GT(save.top, previousBottom);
    // The page scrolls over its own height: down to "Save" and a margin.
    ASSERT_NE(page.GetScroller(), nullptr);
    // The scroll height ends 5 pixels below the Save button's bottom edge.
    EXPECT_EQ(page.GetScroller()->m_nTotalHeight, save.bottom + 5);
}

TEST_F(DateTimePage, TheMenuCommandShowsThePage) {
    UseSharedDevice(kManualDevice);
    OpenWindow();
    // The menu path reaches the same page and starts the same read as choosing it in the tree.
    ChooseMenu("Maintenance/Date and Time");
    EXPECT_EQ(Text(kDeviceTime), "01-15-2026 10:20:30");
    EXPECT_EQ(Status(), "Get OK.");
}

} // namespace
