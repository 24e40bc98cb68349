// The QoS page: the rule list's texts, the protocol rules of the form, its refusals, Add into the
// first free slot, Del and Apply; every row change lands on the rule's own slot (its Index)
// although the device's table has a free slot before used ones (slot 2 of the default device).
#include "tests/pages/page_test.h"

#include "pages/network/page_requests.h"
#include "pages/network/qos_dlg.h"
#include "platform/kits/xlistctrl.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"

namespace {

using namespace pagetest;

const std::string kQosStatus = "1.3.6.1.4.1.171.10.37.44.3.7.1.0";
// Written together with kAutomatic by ClassifierSet as the second PDU of an enabled Apply or Add.
// The default device gives http "1" and automatic "0".
const std::string kHttp = "1.3.6.1.4.1.171.10.37.44.3.7.2.1.0";
const std::string kAutomatic = "1.3.6.1.4.1.171.10.37.44.3.7.2.2.0";
// Del writes the clicked rule's slot here, not its list row: clicking row 1 (video) sends "3".
// Afterwards that slot's name cell reads back as "4|".
const std::string kRulesDelete = "1.3.6.1.4.1.171.10.37.44.3.7.2.4.0";
const std::string kApMode = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1";

// A cell of the rule table: column, slot.
std::string Rule(int column, int slot) {
    return "1.3.6.1.4.1.171.10.37.44.3.7.2.5.1." + std::to_string(column) + "." +
           std::to_string(slot);
}

// Dialog control ids that the tests pass to Text, Pick, Type, IsEnabled and Ctrl.
constexpr int kQosCombo = 1469;
constexpr int kName = 1042;
constexpr int kPriority = 1431;
constexpr int kProtocol = 1451;
constexpr int kProtocolNumber = 1153;
constexpr int kHost1First = 1021;
constexpr int kHost1Last = 1015;
constexpr int kHost1FirstPort = 1339;
constexpr int kHost1LastPort = 1741;
constexpr int kHost2First = 1084;
constexpr int kHost2FirstPort = 1355;
constexpr int kHost2LastPort = 1753;
constexpr int kRuleList = 1183;
constexpr int kDel = 1209;
constexpr int kAdd = 2800;
constexpr int kApply = 2117;
constexpr int kDeleteIndex = 1480;

// Two more rules after the default device's voip (slot 1, UDP) and video (slot 3, TCP): every
// priority and a rule without addresses or ports.
const DeviceSetup kFourRules = {{
    {Rule(10, 3), "2", "80"},
    {Rule(11, 3), "2", "80"},
    {Rule(3, 4), "4", "web"},
    {Rule(4, 4), "2", "2"},
    {Rule(6, 4), "2", "0"},
    {Rule(3, 5), "4", "bulk"},
    {Rule(2, 5), "2", "1"},
    {Rule(4, 5), "2", "3"},
    {Rule(6, 5), "2", "4"},
    {Rule(7, 5), "64", "10.0.0.40"},
    {Rule(8, 5), "64", "10.0.0.40"},
    {Rule(13, 5), "64", "10.0.0.50"},
    {Rule(14, 5), "64", "10.0.0.59"},
}};

// Fixture adding QoS helpers on top of PageTest: opening the page, reading rule rows and clicking
// them.
class QosPage : public pagetest::PageTest {
protected:
    // Tests that only read, or whose every action is refused, pass true. Tests that write to the
    // device or change its values keep the default false.
    void OpenOn(const DeviceSetup& device, bool shared = false) {
        PageTest::OpenPage(device, "QoS", shared);
    }
    CXListCtrl* Rules() { return Ctrl<CXListCtrl>(kRuleList); }
    // Reads columns 1 to 5: name, priority code, first host range, second host range, and the
    // "protocol / ports / ports" text. Column 0 holds the checkbox, which GetCheckbox reads
    // instead.
    std::vector<std::string> Row(int row) {
        std::vector<std::string> cells;
        for (int c = 1; c < 6; ++c)
            cells.push_back(Rules()->GetItemText(row, c).str());
        return cells;
    }
    // Clicks column 1 of the row. An ASSERT in a void helper returns only from the helper, so the
    // calling test goes on after a refusal.
    void ClickRule(int row) { ASSERT_TRUE(m_driver.ClickListRow(Rules(), row, 1)) << Refusal(); }
    static SetPdu ClassifierSet(const char* http, const char* automatic) {
        return {{kHttp, "2", http}, {kAutomatic, "2", automatic}};
    }
};

TEST_F(QosPage, ShowsTheNamedRulesWithTheirTexts) {
    OpenOn(kFourRules, true);
    EXPECT_EQ(Caption(), "QoS");
    EXPECT_EQ(Text(kQosCombo), "Enable");
    EXPECT_TRUE(Ctrl<CButton>(1697)->GetCheck());
    EXPECT_FALSE(Ctrl<CButton>(1712)->GetCheck());
    // Four rows come from slots 1, 3, 4 and 5. Row index and slot differ from row 1 on, because
    // slot 2 is free.
    ASSERT_EQ(Rules()->GetItemCount(), 4);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"voip", "VO", "10.0.0.10 - 10.0.0.19", "Any",
                                                "UDP / 5060-5061 / Any"}));
    EXPECT_EQ(Row(1), (std::vector<std::string>{"video", "VI", "10.0.0.20 - 10.0.0.29", "Any",
                                                "TCP / 80-80 / Any"}));
    // A rule with no addresses and column 6 set to "0" shows "Any" in every field.
    EXPECT_EQ(Row(2), (std::vector<std::string>{"web", "BE", "Any", "Any", "Any / Any / Any"}));
    // Equal first and last addresses still show as a range. Priority "3" shows as BK.
    EXPECT_EQ(Row(3), (std::vector<std::string>{"bulk", "BK", "10.0.0.40 - 10.0.0.40",
                                                "10.0.0.50 - 10.0.0.59", "ICMP / Any / Any"}));
    // The boxes follow each slot's column 2. Slot 5 is set to "1" by kFourRules; slot 4 is never
    // set and reads 0.
    const int checks[] = {1, 0, 0, 1};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(Rules()->GetCheckbox(row, 0), checks[row]) << row;
    // The form waits for a new rule: empty, "Any", and Add open while slots are free.
    EXPECT_EQ(Text(kName), "");
    EXPECT_EQ(Text(kProtocol), "Any");
    EXPECT_EQ(Text(kProtocolNumber), "256");
    EXPECT_TRUE(IsEnabled(kAdd));
    EXPECT_EQ(Status(), "(VrSNMP++) Ok!");
}

TEST_F(QosPage, TheProtocolDecidesTheNumberAndThePorts) {
    struct Case {
        const char* protocol;
        const char* number; // nullptr: left as it was
        bool numberEnabled;
        bool portsEnabled;
    };
    const Case cases[] = {
        {"TCP", "6", false, true},   {"UDP", "17", false, true},   {"Both", "257", false, true},
        {"ICMP", "1", false, false}, {"Any", "256", false, false}, {"Other", nullptr, true, false},
    };
    // The cases run in order on one form, so "Other" keeps the "256" that "Any" left just before
    // it.
    OpenOn({}, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.protocol);
        // Read before the pick, so the nullptr case can compare against the value the previous
        // case produced.
        const std::string before = Text(kProtocolNumber);
        ASSERT_TRUE(Pick(kProtocol, c.protocol));
        EXPECT_EQ(Text(kProtocolNumber), c.number ? c.number : before);
        EXPECT_EQ(IsEnabled(kProtocolNumber), c.numberEnabled);
        for (int id : {kHost1FirstPort, kHost1LastPort, kHost2FirstPort, kHost2LastPort})
            EXPECT_EQ(IsEnabled(id), c.portsEnabled) << id;
    }
}

TEST_F(QosPage, AClickFillsTheFormFromTheRulesOwnSlot) {
    OpenOn(kFourRules, true);
    ClickRule(1);
    // The second row is slot 3: slot 2 is free.
    EXPECT_EQ(Text(kDeleteIndex), "3");
    EXPECT_EQ(Text(kName), "video");
    EXPECT_EQ(Text(kPriority), "Video(VI)");
    EXPECT_EQ(Text(kProtocol), "TCP");
    EXPECT_EQ(Text(kProtocolNumber), "6");
    EXPECT_EQ(Text(kHost1First), "10.0.0.20");
    EXPECT_EQ(Text(kHost1Last), "10.0.0.29");
    EXPECT_EQ(Text(kHost1FirstPort), "80");
    EXPECT_EQ(Text(kHost2First), "") << "0.0.0.0 shows blank";
    EXPECT_EQ(Text(kHost2FirstPort), "") << "a port of 0 shows empty";
    EXPECT_TRUE(IsEnabled(kHost1FirstPort));
}

TEST_F(QosPage, ApplyWritesEachRulesStateAtItsIndex) {
    OpenOn({});
    // Ticks video's box in row 1. It starts unchecked on the default device.
    ASSERT_TRUE(m_driver.ClickListCheckbox(Rules(), 1, 0)) << Refusal();
    // The click on the box is a click on the rule as well: its form is written back too.
    ASSERT_TRUE(Click(kApply));
    ASSERT_TRUE(WaitIdle());
    const SetPdu videoRow = {
        {Rule(2, 3), "2", "0"},          {Rule(3, 3), "4", "video"},
        {Rule(4, 3), "2", "1"},          {Rule(5, 3), "2", "6"},
        {Rule(6, 3), "2", "1"},          {Rule(7, 3), "64", "10.0.0.20"},
        {Rule(8, 3), "64", "10.0.0.29"}, {Rule(9, 3), "2", "0"},
        {Rule(10, 3), "2", "554"},       {Rule(11, 3), "2", "554"},
        {Rule(12, 3), "2", "0"},
    };
    // Order: status, classifiers, the clicked rule's whole row at slot 3, then one state PDU with
    // each listed rule's box by slot. The row still carries the old state "0", and the later state
    // PDU sets it to "1". The default device's video ports are 554, unlike the 80 in kFourRules.
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kQosStatus, "2", "1"}},
                                           ClassifierSet("1", "0"),
                                           videoRow,
                                           {{Rule(2, 1), "2", "1"}, {Rule(2, 3), "2", "1"}}}));
    // The state PDU comes after the row, so its "1" is what the device keeps.
    EXPECT_EQ(DeviceHolds(Rule(2, 3)), "2|1");
    EXPECT_EQ(DeviceHolds(Rule(2, 2)), "2|0") << "the free slot is left alone";
    EXPECT_EQ(Rules()->GetCheckbox(1, 0), 1) << "the list was read again";
    EXPECT_EQ(Status(), "(VrSNMP++) Ok!");
    EXPECT_TRUE(Frame()->IsWindowEnabled());
}

TEST_F(QosPage, ApplyWithoutAClickWritesOnlyStatusClassifiersAndStates) {
    OpenOn({});
    ASSERT_TRUE(Click(kApply));
    ASSERT_TRUE(WaitIdle());
    // With no click there is no row PDU, but each listed rule's state is still written at its slot
    // (1 and 3).
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kQosStatus, "2", "1"}},
                                           ClassifierSet("1", "0"),
                                           {{Rule(2, 1), "2", "1"}, {Rule(2, 3), "2", "0"}}}));
}

TEST_F(QosPage, ApplyWithQosDisabledWritesTheStatusAloneAndReportsItsResult) {
    OpenOn({});
    ASSERT_TRUE(Pick(kQosCombo, "Disable"));
    // Disabling QoS closes the form and Add, while Apply stays usable so the new status can be
    // sent.
    EXPECT_FALSE(IsEnabled(kName));
    EXPECT_FALSE(IsEnabled(kAdd));
    EXPECT_TRUE(IsEnabled(kApply));
    ASSERT_TRUE(Click(kApply));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kQosStatus, "2", "0"}}}));
    // A status-only Apply reports "OK.", not the SNMP text shown after an enabled Apply.
    EXPECT_EQ(Status(), "OK.");

    ClearSets();
    // The fault makes the device answer the next set of kQosStatus with an error.
    ASSERT_TRUE(AddFault("set-error " + kQosStatus + " 5"));
    ASSERT_TRUE(Click(kApply));
    EXPECT_EQ(Status(), "Set settings...") << "the wait lasts until the device answers";
    ASSERT_TRUE(WaitIdle());
    // Only the failed status set was sent; nothing follows it.
    EXPECT_EQ(Sets().size(), 1u);
    EXPECT_NE(Status(), "OK.");
    EXPECT_NE(Status(), "Set settings...");
    EXPECT_EQ(View()->m_dlgSystemInfo.m_pWaitDlg, nullptr);
    EXPECT_TRUE(Frame()->IsWindowEnabled());
}

TEST_F(QosPage, DelDeletesTheRuleClickedSinceTheListWasBuilt) {
    OpenOn({});
    ASSERT_TRUE(Click(kDel));
    ASSERT_TRUE(WaitIdle());
    // Del needs a clicked rule; without one it sends nothing and shows no wait.
    EXPECT_TRUE(Sets().empty()) << "nothing clicked yet";

    ClickRule(1);
    ASSERT_TRUE(Click(kDel));
    ASSERT_TRUE(WaitIdle());
    // The slot number 3 is sent, even though video is in list row 1.
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kRulesDelete, "2", "3"}}}));
    EXPECT_EQ(DeviceHolds(Rule(3, 3)), "4|");
    // The list is rebuilt from the device after Del, leaving only voip.
    ASSERT_EQ(Rules()->GetItemCount(), 1);
    EXPECT_EQ(Row(0)[0], "voip");

    // The rule list was built again: the rule clicked before is gone, and so is the click.
    ClearSets();
    ASSERT_TRUE(Click(kDel));
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(Sets().empty());
    // The second Del did not reach voip, so its name is intact.
    EXPECT_EQ(DeviceHolds(Rule(3, 1)), "4|voip");
}

TEST_F(QosPage, AddWritesTheFormIntoTheFirstFreeSlot) {
    OpenOn({});
    ASSERT_TRUE(Type(kName, "web"));
    ASSERT_TRUE(Pick(kPriority, "Best Effort(BE)"));
    ASSERT_TRUE(Pick(kProtocol, "TCP"));
    ASSERT_TRUE(Type(kHost1First, "10.0.0.30"));
    ASSERT_TRUE(Type(kHost1Last, "10.0.0.40"));
    ASSERT_TRUE(Type(kHost1FirstPort, "80"));
    ASSERT_TRUE(Click(kAdd));
    ASSERT_TRUE(WaitIdle());
    // New rules start enabled ("1"). Best Effort maps to priority 2, and TCP to number 6 with
    // column 6 "1". The empty last port takes the first port's value, so columns 10 and 11 both
    // hold 80.
    const SetPdu webRow = {
        {Rule(2, 2), "2", "1"},          {Rule(3, 2), "4", "web"}, {Rule(4, 2), "2", "2"},
        {Rule(5, 2), "2", "6"},          {Rule(6, 2), "2", "1"},   {Rule(7, 2), "64", "10.0.0.30"},
        {Rule(8, 2), "64", "10.0.0.40"}, {Rule(9, 2), "2", "0"},   {Rule(10, 2), "2", "80"},
        {Rule(11, 2), "2", "80"},        {Rule(12, 2), "2", "0"},
    };
    // Add sends status and classifiers first, like Apply, but no state PDU.
    EXPECT_EQ(Sets(),
              (std::vector<SetPdu>{{{kQosStatus, "2", "1"}}, ClassifierSet("1", "0"), webRow}));
    ASSERT_EQ(Rules()->GetItemCount(), 3);
    // Rows follow slot order, so web in slot 2 lands between voip (slot 1) and video (slot 3).
    EXPECT_EQ(Row(1), (std::vector<std::string>{"web", "BE", "10.0.0.30 - 10.0.0.40", "Any",
                                                "TCP / 80-80 / Any"}));
    EXPECT_EQ(Text(kName), "") << "the form waits for the next rule";
    EXPECT_TRUE(Frame()->IsWindowEnabled());
}

// A clicked rule fills the form; Add then writes the form as a new rule into the first free
// slot (slot 2), never over the clicked rule, which keeps its state.
TEST_F(QosPage, AddAfterAClickWritesTheFirstFreeSlot) {
    OpenOn({});
    ClickRule(1);
    ASSERT_EQ(Text(kName), "video");
    ASSERT_TRUE(Type(kName, "video2"));
    ASSERT_TRUE(Click(kAdd));
    ASSERT_TRUE(WaitIdle());
    // The clicked video rule's fields are copied (priority 1, ports 554), but the new rule gets
    // state "1" while video keeps its "0".
    const SetPdu newRow = {
        {Rule(2, 2), "2", "1"},          {Rule(3, 2), "4", "video2"},
        {Rule(4, 2), "2", "1"},          {Rule(5, 2), "2", "6"},
        {Rule(6, 2), "2", "1"},          {Rule(7, 2), "64", "10.0.0.20"},
        {Rule(8, 2), "64", "10.0.0.29"}, {Rule(9, 2), "2", "0"},
        {Rule(10, 2), "2", "554"},       {Rule(11, 2), "2", "554"},
        {Rule(12, 2), "2", "0"},
    };
    EXPECT_EQ(Sets(),
              (std::vector<SetPdu>{{{kQosStatus, "2", "1"}}, ClassifierSet("1", "0"), newRow}));
    EXPECT_EQ(DeviceHolds(Rule(3, 3)), "4|video");
    EXPECT_EQ(DeviceHolds(Rule(2, 3)), "2|0") << "the clicked rule stays disabled";
    ASSERT_EQ(Rules()->GetItemCount(), 3);
    EXPECT_EQ(Row(1)[0], "video2");
    EXPECT_EQ(Row(2)[0], "video");
}

// A refused Apply runs nothing: Add stays open for the next rule, also after Clear.
TEST_F(QosPage, ARefusedApplyLeavesAddOpen) {
    OpenOn({}, true);
    ClickRule(0);
    ASSERT_TRUE(Type(kName, ""));
    // The box must appear when Apply runs its checks on the blanked name.
    ExpectBox("The Name field can not be blank.");
    ASSERT_TRUE(Click(kApply));
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(IsEnabled(kAdd));
    ASSERT_TRUE(Click(1202));
    EXPECT_TRUE(IsEnabled(kAdd));
    // Neither the refused Apply nor the click on control 1202 sent anything.
    EXPECT_TRUE(Sets().empty());
}

TEST_F(QosPage, TheFormIsCheckedInOrderAndNothingIsSent) {
    struct Case {
        const char* protocol;
        const char* number;
        const char* name;
        const char* host1First;
        const char* host1Last;
        const char* firstPort;
        const char* lastPort;
        const char* host2First;
        const char* box;
        int focused;
    };
    // Each case breaks exactly one check and keeps the fields before it valid, so the box and
    // focus show which check ran first.
    const Case cases[] = {
        {"Other", "", "r", "10.0.0.1", "", "", "", "", "Invalid Port.", kProtocolNumber},
        {"TCP", nullptr, "", "10.0.0.1", "", "", "", "", "The Name field can not be blank.", kName},
        {"TCP", nullptr, " r", "10.0.0.1", "", "", "", "", "The first character can not be blank.",
         kName},
        {"TCP", nullptr, "r", "", "", "", "", "", "Invalid IP address.", kHost1First},
        {"TCP", nullptr, "r", "192.168.0.10", "192.168.1.5", "", "", "", "Invalid IP range.",
         kHost1Last},
        {"TCP", nullptr, "r", "192.168.0.20", "192.168.0.10", "", "", "", "Invalid IP range.",
         kHost1Last},
        {"TCP", nullptr, "r", "10.0.0.1", "", "70000", "", "", "Invalid Port.", kHost1FirstPort},
        {"TCP", nullptr, "r", "10.0.0.1", "", "90", "80", "", "Invalid Port range", kHost1LastPort},
        {"TCP", nullptr, "r", "10.0.0.1", "", "", "", "224.0.0.1", "Invalid IP address.",
         kHost2First},
    };
    OpenOn({}, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box + std::string(" / ") + c.name);
        ASSERT_TRUE(Pick(kProtocol, c.protocol));
        if (c.number) {
            ASSERT_TRUE(Type(kProtocolNumber, c.number));
        }
        ASSERT_TRUE(Type(kName, c.name));
        ASSERT_TRUE(Type(kHost1First, c.host1First));
        ASSERT_TRUE(Type(kHost1Last, c.host1Last));
        if (IsEnabled(kHost1FirstPort)) {
            ASSERT_TRUE(Type(kHost1FirstPort, c.firstPort));
            ASSERT_TRUE(Type(kHost1LastPort, c.lastPort));
        }
        ASSERT_TRUE(Type(kHost2First, c.host2First));
        ExpectBox(c.box);
        ASSERT_TRUE(Click(kAdd));
        ASSERT_TRUE(WaitIdle());
        // Each refusal moves focus to the field at fault.
        EXPECT_EQ(CWnd::GetFocus(), Ctrl(c.focused));
        EXPECT_TRUE(Sets().empty());
        EXPECT_EQ(View()->m_dlgSystemInfo.m_pWaitDlg, nullptr);
    }
}

TEST_F(QosPage, AFullTableKeepsAddClosed) {
    DeviceSetup alt;
    alt.altDevice = true;
    OpenOn(alt, true);
    // Eight rules are listed; Add closes, while Apply stays open for the rules already there.
    EXPECT_EQ(Rules()->GetItemCount(), 8);
    EXPECT_FALSE(IsEnabled(kAdd));
    EXPECT_TRUE(IsEnabled(kApply));
}

TEST_F(QosPage, AClientForcesQosOffAfterEveryRefresh) {
    // The page reads radio 1's AP mode itself, on its first visit too.
    OpenOn({{{kApMode, "2", "4"}}});
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        // The device holds Enable; the page overrides it after reading AP mode "4".
        EXPECT_EQ(Text(kQosCombo), "Disable") << "the device says Enable";
        EXPECT_FALSE(IsEnabled(kQosCombo));
        EXPECT_FALSE(IsEnabled(kName));
        EXPECT_FALSE(IsEnabled(kAdd));
        EXPECT_FALSE(IsEnabled(kRuleList));
        // Leaving and coming back runs the page's refresh again. The two loop passes cover the
        // first visit and a later one.
        GoTo("LAN");
        GoTo("QoS");
    }
    // Back to an access point: the next visit opens the page again.
    ASSERT_TRUE(SetDeviceValue({kApMode, "2", "1"}));
    GoTo("LAN");
    GoTo("QoS");
    EXPECT_TRUE(IsEnabled(kQosCombo));
    EXPECT_TRUE(IsEnabled(kName));
}

} // namespace
