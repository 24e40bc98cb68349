// The Schedule page: the switch and the rules as the device holds them, the rule form's checks,
// a rule added, changed and deleted, "Save" writing the switch and every rule again, and a device
// that keeps its rules when a write fails half-way.
#include "tests/pages/page_test.h"

#include "pages/network/schedule_dlg.h"
#include "platform/kits/xlistctrl.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"

namespace {

using namespace pagetest;

// Drives the Schedule page against the test device and checks what it shows and the set PDUs it
// sends. The form objects under kRule end in ".0", so one set describes one rule, and its action
// object picks add or delete; the rule table under kList is what the page reads back into its
// list. RuleValues and OtherRules fill that table for a test, and Delete, AddTimed and AddAllDay
// build the exact PDUs a write should carry. Each test opens the page, acts through the driver,
// then compares Sets(), Rows() and the status line.
const std::string kSchedule = "1.3.6.1.4.1.171.10.37.44.3.10";
const std::string kStatus = kSchedule + ".1.1.1.0";
const std::string kRule = kSchedule + ".1.2.";
const std::string kName = kRule + "1.0";
const std::string kDays = kRule + "2.0";
const std::string kAllDay = kRule + "3.0";
const std::string kStart = kRule + "4.0";
const std::string kEnd = kRule + "5.0";
// The action object comes last in every PDU the helpers below build. 1 adds the rule the PDU
// describes, and 0 deletes the rule on the SSID index it names.
const std::string kAction = kRule + "7.0";
const std::string kSsidIndex = kRule + "8.0";
const std::string kNode = kRule + "9.0";
const std::string kOverNight = kRule + "10.0";
// A table cell is kList plus the column number, a dot and the row. For example, column 2 of row 3
// is kList + "2.3", which holds that rule's name.
const std::string kList = kSchedule + ".2.1.1.";
// Set to 4, it makes the page disable the rule form and the switch. Save stays usable.
const std::string kApMode = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1";

// IDs of the page's controls. Ctrl, Text, Tick and the other helpers find the controls by these
// numbers.
constexpr int kStatusCombo = 2930;
constexpr int kNameEdit = 2931;
constexpr int kIndexCombo = 2932;
constexpr int kSsidEdit = 2933;
constexpr int kAllWeek = 2934;
constexpr int kSelectDays = 2935;
constexpr int kSun = 2936;
constexpr int kMon = 2937;
constexpr int kWed = 2939;
constexpr int kFri = 2941;
constexpr int kAllDayBox = 2943;
constexpr int kStartHour = 2944;
constexpr int kEndHour = 2945;
constexpr int kStartMinute = 2946;
constexpr int kEndMinute = 2947;
constexpr int kOvernight = 1591;
constexpr int kAdd = 2879;
constexpr int kClear = 2884;
constexpr int kDel = 2888;
constexpr int kEdit = 2892;
constexpr int kRuleList = 2948;
constexpr int kSave = 2876;
// The controls that the schedule switch and client mode enable or disable together. kDel and kEdit
// are left out because they follow the row selection. kStatusCombo and kSave are left out because
// they stay usable while the switch is off.
const std::initializer_list<int> kForm = {
    kNameEdit,  kIndexCombo, kAllWeek, kSelectDays, kAllDayBox, kStartHour, kEndHour, kStartMinute,
    kEndMinute, kOvernight,  kAdd,     kClear,      kRuleList,  kSun,       kMon};

// Kept exactly as the page words it, because the expected box is matched on its text.
constexpr char kSsidTaken[] = "The SSID have been exists already!";

// One rule of the device's list, row n.
struct Rule {
    // The table index. It is appended to every column object and is also written as the value of
    // column 1.
    int row;
    const char* name;
    const char* days;
    // The time frame as the table holds it, for example "22:00-06:00" or "All Day(s)", without the
    // "+" the list adds for overnight rules.
    const char* frame;
    // The SSID index in column 6. An index the page has no name for (9 in OtherRules) leaves the
    // row's SSID columns empty.
    int ssid;
    const char* ssidName;
    // The node status in column 8. It drives the row's check box: 1 shows "[x]" and 0 shows "[ ]".
    int node;
    int overnight;
};

// Builds the nine column values of one table row. The type field uses 2 for integers and 4 for
// strings. Column 5 is always "1". For Rule{2, "lab", ...}, the name lands in kList + "2.2".
std::vector<DeviceValue> RuleValues(const Rule& r) {
    const std::string row = "." + std::to_string(r.row);
    return {{kList + "1" + row, "2", std::to_string(r.row)},
            {kList + "2" + row, "4", r.name},
            {kList + "3" + row, "4", r.days},
            {kList + "4" + row, "4", r.frame},
            {kList + "5" + row, "2", "1"},
            {kList + "6" + row, "2", std::to_string(r.ssid)},
            {kList + "7" + row, "4", r.ssidName},
            {kList + "8" + row, "2", std::to_string(r.node)},
            {kList + "9" + row, "2", std::to_string(r.overnight)}};
}

// A device whose rules differ from the default's two in the ways the page parses: an overnight
// all-week rule, three named days, an SSID index the page has no name for.
std::vector<DeviceValue> OtherRules() {
    std::vector<DeviceValue> values;
    // The "lab" rule is overnight with node 0, so its row is unticked and its frame gets a "+".
    // The "late" rule is all day on Sunday only.
    for (const Rule& r : {Rule{1, "night", "All Week", "22:00-06:00", 0, "kwr5170-test", 1, 1},
                          Rule{2, "lab", "Mon Wed Fri", "23:59-00:00", 1, "kwr5170-guest", 0, 1},
                          Rule{3, "late", "Sun", "All Day(s)", 9, "", 1, 0}}) {
        const std::vector<DeviceValue> rule = RuleValues(r);
        values.insert(values.end(), rule.begin(), rule.end());
    }
    return values;
}

// A delete names the rule only by its SSID index. For example, Delete("1") removes the rule on
// SSID index 1, the default "weekend" rule.
SetPdu Delete(const char* ssid) {
    return {{kSsidIndex, "2", ssid}, {kAction, "2", "0"}};
}
// The varbinds must stay in this order, because SetPdu values are compared element by element. The
// mask is a day bit set: Sun 1, Mon 2, Tue 4, Wed 8, Thu 16, Fri 32, Sat 64. So Mon Wed Fri is
// 2+8+32 = 42, and Mon to Fri is 62.
SetPdu AddTimed(const char* name, const char* mask, const char* start, const char* end,
                const char* ssid, const char* node, const char* overnight) {
    return {{kName, "4", name},           {kDays, "2", mask},
            {kStart, "4", start},         {kEnd, "4", end},
            {kSsidIndex, "2", ssid},      {kNode, "2", node},
            {kOverNight, "2", overnight}, {kAction, "2", "1"}};
}
// An all-day rule sends no start or end time. It sets kAllDay to 1 and always sends overnight 0.
// For example, Sat Sun gives mask 64+1 = 65.
SetPdu AddAllDay(const char* name, const char* mask, const char* ssid, const char* node) {
    return {{kName, "4", name},      {kDays, "2", mask}, {kAllDay, "2", "1"},
            {kSsidIndex, "2", ssid}, {kNode, "2", node}, {kOverNight, "2", "0"},
            {kAction, "2", "1"}};
}

// The default data's rules as list 2948 shows them.
const std::vector<std::string> kDefaultRows = {
    "[x]|office|Primary SSID|kwr5170-test|Mon Tue Wed Thu Fri|08:00-18:00|on",
    "[x]|weekend|SSID 1|kwr5170-guest|Sat Sun|All Day(s)|on",
};

// Fixture helpers that read the page's list and form back as plain strings and flags.
class SchedulePage : public PageTest {
protected:
    CXListCtrl* List() { return Ctrl<CXListCtrl>(kRuleList); }
    CScheduleDlg& Page() { return View()->m_dlgSchedule; }
    // Flattens each list row into "[x]" or "[ ]" from column 0's check box, followed by the texts
    // of columns 1 to 6 joined by "|". An absent list gives no rows.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        CXListCtrl* list = List();
        for (int r = 0; list && r < list->GetItemCount(); ++r) {
            std::string row = list->GetCheckbox(r, 0) == 1 ? "[x]" : "[ ]";
            for (int c = 1; c < 7; ++c)
                row += "|" + list->GetItemText(r, c).str();
            rows.push_back(row);
        }
        return rows;
    }
    // A click on the row's name (a click on column 0 would toggle its check box).
    bool ClickRow(int row) { return m_driver.ClickListRow(List(), row, 1); }
    void ExpectEnabled(std::initializer_list<int> ids, bool enabled) {
        for (int id : ids)
            EXPECT_EQ(IsEnabled(id), enabled) << id;
    }
    // Only BST_CHECKED counts, so an indeterminate box reads as unticked.
    bool IsTicked(int id) { return Ctrl<CButton>(id)->GetCheck() == BST_CHECKED; }
    // Fills the fields in the order start hour, start minute, end hour, end minute. A failed
    // ASSERT here leaves only this helper, so callers carry on after it.
    void Times(const char* startHour, const char* startMinute, const char* endHour,
               const char* endMinute) {
        ASSERT_TRUE(Type(kStartHour, startHour));
        ASSERT_TRUE(Type(kStartMinute, startMinute));
        ASSERT_TRUE(Type(kEndHour, endHour));
        ASSERT_TRUE(Type(kEndMinute, endMinute));
    }
};

// The first form state shows the first SSID index with Select Days chosen. The record keeps the
// raw SSID index "0" while the list shows its name "Primary SSID".
TEST_F(SchedulePage, ShowsTheSwitchAndTheRules) {
    OpenPage("Schedule", {}, true);
    EXPECT_EQ(Text(kStatusCombo), "Enable");
    EXPECT_EQ(Rows(), kDefaultRows);
    EXPECT_EQ(Status(), "Refresh OK!");
    EXPECT_EQ(Text(kIndexCombo), "Primary SSID");
    EXPECT_EQ(Text(kSsidEdit), "kwr5170-test");
    EXPECT_TRUE(IsTicked(kSelectDays));
    EXPECT_FALSE(IsTicked(kAllWeek));
    ExpectEnabled(kForm, true);
    ExpectEnabled({kDel, kEdit}, false);
    EXPECT_FALSE(IsEnabled(kSsidEdit));
    EXPECT_TRUE(Frame()->IsWindowEnabled());
    ASSERT_EQ(Page().m_rules.GetCount(), 2);
    const CSchedule* first = Page().m_rules.Records().front();
    EXPECT_EQ(first->GetName().str(), "office");
    EXPECT_EQ(first->GetSsidIndex().str(), "0");
    EXPECT_EQ(first->GetTimeFrame().str(), "08:00-18:00");
    // The name of the SSID follows the index picked.
    ASSERT_TRUE(Pick(kIndexCombo, "Multi-SSID 1"));
    EXPECT_EQ(Text(kSsidEdit), "kwr5170-guest");
}

// The same page reached through the Advanced menu instead of the bar.
TEST_F(SchedulePage, TheMenuCommandShowsThePage) {
    UseSharedDevice();
    OpenWindow();
    ChooseMenu("Advanced/Schedule");
    EXPECT_EQ(Caption(), "Schedule");
    EXPECT_EQ(Rows(), kDefaultRows);
}

// The list appends "+" to an overnight frame. A clicked row fills the form read-only: only Delete
// and Edit respond until Edit is pressed.
TEST_F(SchedulePage, ShowsOvernightRulesAndFillsTheFormFromAClickedRow) {
    OpenPage("Schedule", {OtherRules()}, true);
    EXPECT_EQ(Rows(), (std::vector<std::string>{
                          "[x]|night|Primary SSID|kwr5170-test|All Week|22:00-06:00+|on",
                          "[ ]|lab|SSID 1|kwr5170-guest|Mon Wed Fri|23:59-00:00+|on",
                          "[x]|late|||Sun|All Day(s)|on",
                      }));
    // The record keeps the time frame without the "+".
    EXPECT_EQ(Page().m_rules.Records().front()->GetTimeFrame().str(), "22:00-06:00");

    ASSERT_TRUE(ClickRow(0));
    EXPECT_EQ(Text(kNameEdit), "night");
    EXPECT_TRUE(IsTicked(kAllWeek));
    // "All Week" also ticks every single day box.
    EXPECT_TRUE(IsTicked(kSun) && IsTicked(kMon));
    EXPECT_FALSE(IsTicked(kAllDayBox));
    EXPECT_TRUE(IsTicked(kOvernight));
    EXPECT_EQ(Text(kStartHour) + ":" + Text(kStartMinute) + "-" + Text(kEndHour) + ":" +
                  Text(kEndMinute),
              "22:00-06:00");
    ExpectEnabled({kDel, kEdit}, true);
    ExpectEnabled({kAdd, kClear, kNameEdit, kIndexCombo, kAllWeek, kSun, kStartHour, kOvernight},
                  false);

    ASSERT_TRUE(ClickRow(1));
    EXPECT_TRUE(IsTicked(kSelectDays));
    // "Mon Wed Fri" is parsed back into exactly those three boxes.
    EXPECT_EQ(std::vector<bool>({IsTicked(kSun), IsTicked(kMon), IsTicked(kWed), IsTicked(kFri)}),
              std::vector<bool>({false, true, true, true}));
    EXPECT_EQ(Text(kIndexCombo), "Multi-SSID 1");

    ASSERT_TRUE(ClickRow(2));
    EXPECT_TRUE(IsTicked(kAllDayBox));
    // An all-day rule leaves the time fields empty.
    EXPECT_EQ(Text(kStartHour), "");
    EXPECT_FALSE(IsTicked(kOvernight));

    // A click beside the rows gives the empty form back.
    ASSERT_TRUE(m_driver.ClickListBlank(List()));
    EXPECT_EQ(Text(kNameEdit), "");
    ExpectEnabled({kAdd, kClear, kNameEdit, kIndexCombo}, true);
    ExpectEnabled({kDel, kEdit}, false);
}

// Client mode greys out the rules and the switch, but the list is still read and Save stays
// enabled.
TEST_F(SchedulePage, ClientModeOrAScheduleSwitchedOffDisablesTheForm) {
    OpenPage("Schedule", {{{kApMode, "2", "4"}}}, true);
    ExpectEnabled(kForm, false);
    EXPECT_FALSE(IsEnabled(kStatusCombo));
    EXPECT_TRUE(IsEnabled(kSave));
    EXPECT_EQ(Rows(), kDefaultRows);
}

// Picking "Enable" gives the form back without a row selected, so Delete and Edit stay off.
TEST_F(SchedulePage, TheSwitchTurnsTheFormOffAndOn) {
    OpenPage("Schedule", {{{kStatus, "2", "0"}}}, true);
    EXPECT_EQ(Text(kStatusCombo), "Disable");
    ExpectEnabled(kForm, false);
    ExpectEnabled({kStatusCombo, kSave}, true);
    ASSERT_TRUE(Pick(kStatusCombo, "Enable"));
    ExpectEnabled(kForm, true);
    ExpectEnabled({kDel, kEdit}, false);
}

// The page checks in this order: name, days, start hour, start minute, end hour, end minute, time
// order, then SSID use. Each case breaks the first check it should fail on and passes the ones
// before it. After each refusal, the focus goes to the field at fault.
TEST_F(SchedulePage, RefusesABadRuleInOrderAndSendsNothing) {
    struct Case {
        const char* name;
        bool day;
        const char* times[4];
        bool overnight;
        const char* box;
        int focused; // 0: the focus is not checked
    };
    // For example, 00:00 to 23:59 with Overnight is refused because an overnight rule needs its
    // start after its end. In the last case, 23:59 to 00:00 with Overnight passes that check.
    const Case cases[] = {
        {"", true, {"8", "0", "9", "0"}, false, "The Name field can not be blank.", kNameEdit},
        {" a",
         true,
         {"8", "0", "9", "0"},
         false,
         "The first character can not be blank.",
         kNameEdit},
        {"a", false, {"8", "0", "9", "0"}, false, "Please select Day(s).", 0},
        {"a", true, {"", "0", "9", "0"}, false, "Invalid Hour!", kStartHour},
        {"a", true, {"24", "0", "9", "0"}, false, "Invalid Hour!", kStartHour},
        {"a", true, {"8", "60", "9", "0"}, false, "Invalid Minute!", kStartMinute},
        {"a", true, {"8", "0", "x", "0"}, false, "Invalid Hour!", kEndHour},
        {"a", true, {"8", "0", "9", ""}, false, "Invalid Minute!", kEndMinute},
        {"a",
         true,
         {"9", "0", "8", "0"},
         false,
         "End Time must be larger than Start Time if you don't choose Overnight!",
         kEndHour},
        {"a",
         true,
         {"8", "0", "8", "0"},
         false,
         "End Time must be larger than Start Time if you don't choose Overnight!",
         kEndMinute},
        {"a",
         true,
         {"8", "0", "8", "0"},
         true,
         "Start Time must be larger than End Time if you choose Overnight!",
         kStartHour},
        {"a",
         true,
         {"0", "0", "23", "59"},
         true,
         "Start Time must be larger than End Time if you choose Overnight!",
         kStartHour},
        // The times pass; the primary SSID already has a rule.
        {"a", true, {"23", "59", "0", "0"}, true, kSsidTaken, 0},
    };
    OpenPage("Schedule", {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // Clear empties the form so no name, day or time from the previous case carries over.
        ASSERT_TRUE(Click(kClear));
        ASSERT_TRUE(Type(kNameEdit, c.name));
        if (c.day) {
            ASSERT_TRUE(Tick(kWed));
        }
        Times(c.times[0], c.times[1], c.times[2], c.times[3]);
        if (c.overnight) {
            ASSERT_TRUE(Tick(kOvernight));
        }
        // The expected box is named before the click that raises it.
        ExpectBox(c.box);
        ASSERT_TRUE(Click(kAdd));
        ASSERT_TRUE(WaitIdle());
        if (c.focused) {
            EXPECT_EQ(CWnd::GetFocus(), Ctrl(c.focused));
        }
    }
    // No refused rule reached the device, and the list is unchanged.
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(Rows(), kDefaultRows);
}

// Each Add sends one PDU and reads the list again. All Week gives mask 127, the sum of every day
// bit. "7" and "5" are padded to "07:05". A new rule is sent with node status 1.
TEST_F(SchedulePage, AddsARuleAsOneSetAndReadsTheListAgain) {
    OpenPage("Schedule", {});
    // All week, all day, for Multi-SSID 2: no times are written.
    ASSERT_TRUE(Type(kNameEdit, "all"));
    ASSERT_TRUE(Pick(kIndexCombo, "Multi-SSID 2"));
    ASSERT_TRUE(Tick(kAllWeek));
    ASSERT_TRUE(Tick(kAllDayBox));
    EXPECT_FALSE(IsEnabled(kStartHour));
    ASSERT_TRUE(Click(kAdd));
    ASSERT_TRUE(WaitIdle());
    // Times for Multi-SSID 3, one-digit hours and minutes written with two.
    ASSERT_TRUE(Type(kNameEdit, "morning"));
    ASSERT_TRUE(Pick(kIndexCombo, "Multi-SSID 3"));
    ASSERT_TRUE(Tick(kMon));
    ASSERT_TRUE(Tick(kWed));
    ASSERT_TRUE(Tick(kFri));
    Times("7", "5", "23", "59");
    ASSERT_TRUE(Click(kAdd));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(),
              (std::vector<SetPdu>{AddAllDay("all", "127", "2", "1"),
                                   AddTimed("morning", "42", "07:05", "23:59", "3", "1", "0")}));
    // The two new rules follow the two default rows in table order.
    ASSERT_EQ(Rows().size(), 4u);
    EXPECT_EQ(Rows()[2], "[x]|all|SSID 2|kwr5170-ssid2|All Week|All Day(s)|on");
    EXPECT_EQ(Rows()[3], "[x]|morning|SSID 3|kwr5170-ssid3|Mon Wed Fri|07:05-23:59|on");
    EXPECT_EQ(Status(), "Refresh OK!");
    EXPECT_EQ(Text(kNameEdit), "");
    ExpectEnabled({kDel, kEdit}, false);
    EXPECT_TRUE(Frame()->IsWindowEnabled());
}

// An Edit first deletes the old rule by its SSID index, then adds the edited one. Ticking Sun on
// "Sat Sun" clears it, leaving mask 64.
TEST_F(SchedulePage, AnEditDeletesTheOldRuleThenAddsTheNewOne) {
    OpenPage("Schedule", {});
    // Kept on its own SSID: accepted.
    ASSERT_TRUE(ClickRow(1));
    ASSERT_TRUE(Click(kEdit));
    ExpectEnabled({kDel, kEdit}, false);
    ExpectEnabled({kAdd, kClear, kNameEdit, kIndexCombo}, true);
    ASSERT_TRUE(Type(kNameEdit, "saturday"));
    ASSERT_TRUE(Tick(kSun));
    ASSERT_TRUE(Click(kAdd));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{Delete("1"), AddAllDay("saturday", "64", "1", "1")}));
    EXPECT_EQ(Rows()[1], "[x]|saturday|SSID 1|kwr5170-guest|Sat|All Day(s)|on");
    ExpectEnabled({kDel, kEdit}, false);
}

// The SSID check runs before anything is deleted. A refused edit therefore sends nothing, and the
// page keeps its record of the rule being edited.
TEST_F(SchedulePage, AnEditOntoAnotherRulesSsidIsRefusedAndKeepsTheEditedRule) {
    OpenPage("Schedule", {});
    ASSERT_TRUE(ClickRow(1));
    ASSERT_TRUE(Click(kEdit));
    ASSERT_TRUE(Pick(kIndexCombo, "Primary SSID"));
    ExpectBox(kSsidTaken);
    ASSERT_TRUE(Click(kAdd));
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(Text(kIndexCombo), "Primary SSID") << "the form keeps what was typed";
    // The edited rule is still the page's: its row can be deleted.
    ASSERT_EQ(Page().m_rules.GetCount(), 2);
    ASSERT_TRUE(ClickRow(1));
    ASSERT_TRUE(Click(kDel));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), std::vector<SetPdu>{Delete("1")});
    EXPECT_EQ(Rows(), std::vector<std::string>{kDefaultRows[0]});
}

// The deleted rule's record leaves the page, and the form returns to its empty, enabled state.
TEST_F(SchedulePage, DeletesTheClickedRule) {
    OpenPage("Schedule", {});
    ASSERT_TRUE(ClickRow(0));
    ASSERT_TRUE(Click(kDel));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), std::vector<SetPdu>{Delete("0")});
    EXPECT_EQ(Rows(), std::vector<std::string>{kDefaultRows[1]});
    EXPECT_EQ(Page().m_rules.GetCount(), 1);
    ExpectEnabled({kDel, kEdit}, false);
    ExpectEnabled({kAdd, kClear, kNameEdit}, true);
    EXPECT_TRUE(Frame()->IsWindowEnabled());
}

// Save sends the switch first, then one delete per record by SSID index, then one add per record
// in list order. The toggled box sends node 0 for "night". "late" keeps its unnamed index 9 and
// gets mask 1 (Sun).
TEST_F(SchedulePage, SaveWithEnableWritesTheSwitchThenDeletesThenAddsEveryRule) {
    OpenPage("Schedule", {OtherRules()});
    // The check box taken over by a row click reaches the device.
    ASSERT_TRUE(m_driver.ClickListCheckbox(List(), 0));
    ASSERT_TRUE(ClickRow(0));
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{
                          {{kStatus, "2", "1"}},
                          Delete("0"),
                          Delete("1"),
                          Delete("9"),
                          AddTimed("night", "127", "22:00", "06:00", "0", "0", "1"),
                          AddTimed("lab", "42", "23:59", "00:00", "1", "0", "1"),
                          AddAllDay("late", "1", "9", "1"),
                      }));
    EXPECT_EQ(Status(), "Refresh OK!");
    EXPECT_EQ(Rows()[0], "[ ]|night|Primary SSID|kwr5170-test|All Week|22:00-06:00+|on");
    EXPECT_TRUE(Frame()->IsWindowEnabled());
}

TEST_F(SchedulePage, SaveWithDisableWritesTheSwitchAlone) {
    OpenPage("Schedule", {});
    ASSERT_TRUE(Pick(kStatusCombo, "Disable"));
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kStatus, "2", "0"}}}));
    EXPECT_EQ(Status(), "Save OK!");
    EXPECT_EQ(DeviceHolds(kList + "2.1"), "4|office");
    ExpectEnabled(kForm, false);
}

// The six PDUs are: switch, two deletes, the refused "office" add, "office" again with the
// device's own node status, then "weekend". Afterwards the list is read again.
TEST_F(SchedulePage, AFailedAddDuringSaveAddsTheDeletedRulesBackAsTheDeviceHadThem) {
    OpenPage("Schedule", {});
    // The save writes "office" with node status 0, which the device refuses; the rule goes back
    // as the device had it (node status 1).
    ASSERT_TRUE(AddFault("set-error " + kNode + " 5 0"));
    ASSERT_TRUE(m_driver.ClickListCheckbox(List(), 0));
    ASSERT_TRUE(ClickRow(0));
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    const std::vector<SetPdu> sets = Sets();
    ASSERT_EQ(sets.size(), 6u);
    EXPECT_EQ(sets[3], AddTimed("office", "62", "08:00", "18:00", "0", "0", "0"));
    EXPECT_EQ(sets[4], AddTimed("office", "62", "08:00", "18:00", "0", "1", "0"));
    EXPECT_EQ(sets[5], AddAllDay("weekend", "65", "1", "1"));
    EXPECT_EQ(Rows(), kDefaultRows) << "the device keeps its rules, read again";
    EXPECT_NE(Status().find("(SNMP)"), std::string::npos) << Status();
    EXPECT_TRUE(Frame()->IsWindowEnabled());
}

// The fault refuses every add. Both restores fail as well, so the device ends with no rules. The
// status line keeps the first failure and says so.
TEST_F(SchedulePage, ARestoreThatFailsTooIsReportedWithTheFirstFailure) {
    OpenPage("Schedule", {});
    ASSERT_TRUE(AddFault("set-error " + kAction + " 5 1"));
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets().size(), 6u) << "switch, two deletes, the failed add, two re-adds";
    EXPECT_NE(Status().find("could not all be added again"), std::string::npos) << Status();
    EXPECT_TRUE(Rows().empty()) << "the list shows what the device holds";
    EXPECT_TRUE(Frame()->IsWindowEnabled());
}

// The three PDUs are: the delete, the refused add of "renamed", then the old "office" rule sent
// back unchanged.
TEST_F(SchedulePage, AnEditWhoseAddFailsPutsTheOldRuleBack) {
    OpenPage("Schedule", {});
    ASSERT_TRUE(AddFault("set-error " + kName + " 5 renamed"));
    ASSERT_TRUE(ClickRow(0));
    ASSERT_TRUE(Click(kEdit));
    ASSERT_TRUE(Type(kNameEdit, "renamed"));
    ASSERT_TRUE(Click(kAdd));
    ASSERT_TRUE(WaitIdle());
    const std::vector<SetPdu> sets = Sets();
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0], Delete("0"));
    EXPECT_EQ(sets[2], AddTimed("office", "62", "08:00", "18:00", "0", "1", "0"));
    EXPECT_EQ(Rows(), kDefaultRows);
    EXPECT_NE(Status(), "Refresh OK!");
    EXPECT_NE(Status(), "Save OK!");
    EXPECT_TRUE(Frame()->IsWindowEnabled());
}

// The switch is read synchronously, so its failure lands in the status line and the rows already
// shown stay.
TEST_F(SchedulePage, AFailedReadIsShownInTheStatusLine) {
    OpenPage("Schedule", {});
    // A synchronous read of the refresh: the page says so and the window goes on.
    ASSERT_TRUE(AddFault("get-error " + kStatus + " 5"));
    GoTo("Schedule");
    EXPECT_NE(Status().find("(SNMP)"), std::string::npos) << Status();
    EXPECT_EQ(Rows(), kDefaultRows);
    EXPECT_TRUE(Frame()->IsWindowEnabled());
}

// A failed read of the whole rule table raises the general error box. The list stays as it was.
TEST_F(SchedulePage, AFailedRuleListReadKeepsTheRows) {
    OpenPage("Schedule", {});
    ASSERT_TRUE(AddFault("get-error " + kSchedule + ".2 5"));
    ExpectBox(kGenErrBox);
    GoTo("Schedule");
    EXPECT_EQ(Status(), "Refresh Error!");
    EXPECT_EQ(Rows(), kDefaultRows);
    EXPECT_TRUE(Frame()->IsWindowEnabled());
}

// The table read is delayed, so the page reports busy until the driver lets the reply arrive.
TEST_F(SchedulePage, ARuleListReadOutstandingKeepsThePageBusy) {
    StartDevice();
    OpenWindow();
    ASSERT_TRUE(AddFault("delay " + kSchedule + ".2 700"));
    host::WindowAccess window = Window();
    int folder = 0;
    int item = 0;
    ASSERT_TRUE(window.FindBarItem("Schedule", &folder, &item));
    ASSERT_TRUE(m_driver.ClickBarItem(window.Bar(), folder, item));
    EXPECT_TRUE(Page().IsBusy());
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Page().IsBusy());
    EXPECT_EQ(Rows(), kDefaultRows);
}

} // namespace
