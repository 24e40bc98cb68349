// plughost window --script: the configuration window used step by step from a script, against
// the simulated device, as a person on Linux uses it.

#include <algorithm>
#include <string>
#include <vector>

#include "tests/host/window_script_test.h"

namespace {

using kwr::test::RunResult;

// Each seeded entry is written as "oid|type|value", and the device reports its sets in the same
// form.
const std::string kGetIpFrom = "1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.1.1";
const std::string kLanIp = "1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.2.1";
const std::string kLanMask = "1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.3.1";
const std::string kLanGateway = "1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.4.1";

class WindowScript : public kwr::test::WindowScriptTest {
protected:
    void SetUp() override {
        // These four LAN values are what the LAN page loads. The save in the first test writes all
        // four back, with only the address changed.
        StartDevice({kGetIpFrom + "|2|1", kLanIp + "|64|192.168.0.50",
                     kLanMask + "|64|255.255.255.0", kLanGateway + "|64|192.168.0.1"});
    }
};

TEST_F(WindowScript, ChangesTheLanAddressAsAPersonWould) {
    // The answer is queued before the click that raises the box. It applies only to a box whose
    // text holds "After the set take effect".
    const RunResult r = RunScript("# a new address for the device\n"
                                  "page LAN\n"
                                  "wait\n"
                                  "type 2042 192.168.0.60\n"
                                  "answer ok After the set take effect\n"
                                  "click 1190\n"
                                  "wait\n"
                                  "dump\n");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r, "message box: After the set take effect Please connect with new IP "
                       "address! -> ok"))
        << r.out;
    EXPECT_TRUE(Has(r, "status: Saving, Please wait...")) << r.out;
    EXPECT_TRUE(Has(r, "  IPAddress #2042 \"192.168.0.60\"")) << r.out;
    // "exit: 1" is the transcript's line for the window closing; it is checked apart from the
    // process exit code, which is 0.
    EXPECT_TRUE(Has(r, "exit: 1")) << r.out;
    const auto sets = m_device->Sets();
    ASSERT_EQ(sets.size(), 1u);
    // One set carries the whole LAN group, including the unchanged address source, mask and
    // gateway.
    EXPECT_EQ(sets[0].varbinds,
              (std::vector<std::string>{kGetIpFrom + "|2|1", kLanIp + "|64|192.168.0.60",
                                        kLanMask + "|64|255.255.255.0",
                                        kLanGateway + "|64|192.168.0.1"}));
}

TEST_F(WindowScript, SetsTheLogSettingsAndTheDeviceClockAsAPersonWould) {
    const std::string log = "1.3.6.1.4.1.171.10.37.44.5.4.";
    const std::string sntp = "1.3.6.1.4.1.171.10.37.44.4.8.";
    const RunResult r = RunScript("page Log\n"
                                  "wait\n"
                                  "tick 2345\n"
                                  "wait\n"
                                  "tick 1593\n"
                                  "type 1006 10.0.0.9\n"
                                  "click 2961\n"
                                  "wait\n"
                                  "dump\n"
                                  "page Date and Time\n"
                                  "wait\n"
                                  "date 2665 2010-03-05\n"
                                  "date 2666 2010-03-05 14:07:09\n"
                                  "click 2118\n"
                                  "wait\n"
                                  "dump\n");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    // The Log page opens on the log, uploaded by the device over TFTP.
    EXPECT_TRUE(Has(r, "status: Get OK.")) << r.out;
    EXPECT_TRUE(Has(r, "status: Save OK!")) << r.out;
    EXPECT_TRUE(Has(r, "  IPAddress #1006 \"10.0.0.9\"")) << r.out;
    EXPECT_TRUE(Has(r, "status: Setting Success")) << r.out;
    // Only the minute is checked: the date is shown month-day-year, and the seconds move on once
    // the clock is set.
    EXPECT_NE(r.out.find("#2289 \"03-05-2010 14:07:"), std::string::npos) << r.out;
    const auto sets = m_device->Sets();
    // Seven sets are expected. Only the first, third and sixth are compared: the log-file request
    // made when the page opens, the saved log settings, and the clock.
    ASSERT_EQ(sets.size(), 7u) << r.out;
    EXPECT_EQ(sets[0].varbinds,
              (std::vector<std::string>{log + "4.0|64|127.0.0.1", log + "5.0|4|LogFile.RD",
                                        log + "6.0|2|1"}));
    EXPECT_EQ(sets[2].varbinds,
              (std::vector<std::string>{log + "1.0|2|0", log + "2.0|2|1", log + "3.0|2|1",
                                        log + "9.0|64|10.0.0.9", log + "8.0|2|1"}));
    EXPECT_EQ(sets[5].varbinds,
              (std::vector<std::string>{sntp + "7.0|4|03-05-2010 14:07:09", sntp + "5.0|2|0"}));
}

TEST_F(WindowScript, ClearsTheLanguagePackAsAPersonWould) {
    // "menu" reaches the page through the menu bar, not the shortcut bar that "page" uses.
    const RunResult r = RunScript("menu System/System\n"
                                  "wait\n"
                                  "answer ok Clear the language pack?\n"
                                  "click 2354\n"
                                  "wait\n"
                                  "dump\n");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r, "status: OK")) << r.out;
    const auto sets = m_device->Sets();
    ASSERT_EQ(sets.size(), 1u) << r.out;
    EXPECT_EQ(sets[0].varbinds, (std::vector<std::string>{"1.3.6.1.4.1.171.10.37.44.4.2.5.0|2|1"}));
}

TEST_F(WindowScript, ABoxNobodyAnsweredTakesItsDefaultAndSaysSo) {
    // The typed address is refused with a message box. No answer was queued for it, so it takes
    // its default button.
    const RunResult r = RunScript("page LAN\nwait\ntype 2042 127.0.0.1\nclick 1190\n");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r, "message box: Please input valid IP Address. -> ok (default, not scripted)"))
        << r.out;
    // The refused address means nothing is sent to the device.
    EXPECT_TRUE(m_device->Sets().empty());
}

TEST_F(WindowScript, StepsThatCannotBeDoneEndTheScriptNamingTheLine) {
    struct Case {
        std::string script;
        const char* error;
        // "also" is checked only when it is not null.
        const char* also; // another line the transcript holds, or null
    };
    const Case cases[] = {
        {"page LAN\nwait\nclick 4711\ndump\n", "error: line 3: no control 4711 on the page on show",
         nullptr},
        {"page LAN\n\n# hidden for DHCP\npick 2039 Dynamic (DHCP)\ntype 2042 192.168.0.9\n",
         "error: line 5: control 2042: type: not visible", nullptr},
        {"page LAN\nsing 2042\n", "error: line 2: unknown step \"sing\"", nullptr},
        {"page Nowhere\n", "error: line 1: no shortcut-bar item \"Nowhere\"", nullptr},
        {"page LAN\nanswer yes\nwait\n", "error: line 2: no message box took this answer", nullptr},
        // A box whose text does not hold the answer's text is not the one meant: it takes its
        // default, and the answer is left over.
        {"page LAN\nwait\ntype 2042 127.0.0.1\nanswer ok After the set\nclick 1190\nwait\n",
         "error: line 4: no message box took this answer",
         "message box: Please input valid IP Address. -> ok (default, not scripted)"},
        {"page LAN\nwait\nclose\n", "error: line 3: no pop-up is up", nullptr},
        // Everything after the NUL would never reach the field: nothing of the script runs.
        {std::string("page LAN\nwait\ntype 2042 192.168.0.6") + '\0' + "0\nclick 1190\n",
         "error: line 3: the line holds a NUL byte", nullptr},
    };
    // Each bad script must exit with 1, name its line, and still close the window.
    for (const Case& c : cases) {
        const RunResult r = RunScript(c.script);
        EXPECT_EQ(r.exitCode, 1) << c.script << r.out;
        EXPECT_TRUE(Has(r, c.error)) << c.script << r.out;
        if (c.also) {
            EXPECT_TRUE(Has(r, c.also)) << c.script << r.out;
        }
        EXPECT_TRUE(Has(r, "exit: 1")) << "the window still closes\n" << r.out;
    }
    // None of the failing scripts writes anything, including those that ran some steps before
    // their error.
    EXPECT_TRUE(m_device->Sets().empty());
    // Case 7 is run again on its own: a NUL byte rejects the whole script before any step runs, so
    // no status line appears.
    const RunResult refused = RunScript(cases[7].script);
    EXPECT_EQ(refused.out.find("status: "), std::string::npos)
        << "no step of a refused script runs\n"
        << refused.out;
}

// The network pages: a script reaches each and changes what a person can change there.

TEST_F(WindowScript, SwitchesVlanOnAndShowsTheUsedSlots) {
    const RunResult r = RunScript("page VLAN\n"
                                  "wait\n"
                                  "tick 1624\n"
                                  "click 2961\n"
                                  "wait\n"
                                  "dump\n");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r, "status: Set OK!")) << r.out;
    // The dump shows a check box's state after its caption, here "[checked]" once Enable is
    // ticked.
    EXPECT_TRUE(Has(r, "  CheckBox #1624 \"Enable\" [checked]")) << r.out;
    EXPECT_TRUE(Has(r, "        row 1: 10 | staff |  | Mgmt, LAN, W-1")) << r.out;
    const auto sets = m_device->Sets();
    ASSERT_EQ(sets.size(), 1u);
    // Ticking Enable and saving makes one set of a single value.
    EXPECT_EQ(sets[0].varbinds,
              (std::vector<std::string>{"1.3.6.1.4.1.171.10.37.44.3.6.1.1.0|2|1"}));
}

TEST_F(WindowScript, AddsAGatewayDeletesAScheduleRuleAndClassifiesANewAccessPoint) {
    // Three pages in one script: an ARP gateway entry is added, the Schedule rule in row 1 is
    // deleted, and on the Intrusion page an access point is marked valid after clicking 1201 loads
    // the survey.
    const RunResult r = RunScript("page ARP Spoofing Prevention\n"
                                  "wait\n"
                                  "type 1007 10.0.0.70\n"
                                  "type 2995 02004B520D07\n"
                                  "click 2882\n"
                                  "wait\n"
                                  "page Schedule\n"
                                  "wait\n"
                                  "row 2948 1\n"
                                  "click 2888\n"
                                  "wait\n"
                                  "page Intrusion\n"
                                  "click 1201\n"
                                  "wait\n"
                                  "tick 2799\n"
                                  "click 1190\n"
                                  "wait\n"
                                  "dump\n");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r, "status: Delete OK!")) << r.out;
    EXPECT_TRUE(Has(r, "status: Set as Valid, please wait...")) << r.out;
    // After the survey loads, row 0 shows the access point as Valid.
    EXPECT_TRUE(Has(r, "    row 0: 1 | [ ]  | Valid | G | 1 | neighbour-a | 02004B520A01 | "
                       "2026/01/15 10:00:00 | Up"))
        << r.out;
    const std::string arp = "1.3.6.1.4.1.171.10.37.44.3.15.2.";
    const std::string schedule = "1.3.6.1.4.1.171.10.37.44.3.10.1.2.";
    const std::string survey = "1.3.6.1.4.1.171.10.37.44.3.4.4.";
    const auto sets = m_device->Sets();
    ASSERT_EQ(sets.size(), 4u);
    EXPECT_EQ(sets[0].varbinds,
              (std::vector<std::string>{arp + "1.0|64|10.0.0.70", arp + "2.0|4x|02004b520d07",
                                        arp + "3.0|2|1"}));
    // Deleting the schedule rule writes two values of the rule group: "8.0" is set to 1 and "7.0"
    // to 0.
    EXPECT_EQ(sets[1].varbinds,
              (std::vector<std::string>{schedule + "8.0|2|1", schedule + "7.0|2|0"}));
    EXPECT_EQ(sets[2].varbinds, (std::vector<std::string>{survey + "1.0|2|1"}));
    // The survey writes one value before the classification; the classification then writes 1,
    // which matches row 0's first column.
    EXPECT_EQ(sets[3].varbinds, (std::vector<std::string>{survey + "5.0|2|1"}));
}

// "row" selects as a click on the row's text does: the lists whose rows carry a check box in
// their first column keep every box as it was, so a save writes each rule as the device has it.
TEST_F(WindowScript, RowSelectsARowWithoutTogglingItsCheckBox) {
    const RunResult r = RunScript("page Schedule\n"
                                  "wait\n"
                                  "row 2948 0\n"
                                  "dump\n"
                                  "click 2876\n"
                                  "wait\n"
                                  "page QoS\n"
                                  "wait\n"
                                  "row 1183 1\n"
                                  "dump\n"
                                  "click 2117\n"
                                  "wait\n");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    // After "row", the dump shows the row as selected with its first-column box still "[x]",
    // unchanged.
    EXPECT_TRUE(Has(r, "    row 0 [selected]: [x]  | office | Primary SSID | kwr5170-test | "
                       "Mon Tue Wed Thu Fri | 08:00-18:00 | on"))
        << r.out;
    EXPECT_TRUE(Has(r, "    row 1 [selected]: [ ]  | video | VI | 10.0.0.20 - 10.0.0.29 | Any | "
                       "TCP / 554-554 / Any"))
        << r.out;
    const std::string schedule = "1.3.6.1.4.1.171.10.37.44.3.10.1.";
    const std::string rule = schedule + "2.";
    const std::string qos = "1.3.6.1.4.1.171.10.37.44.3.7.";
    const std::string slot = qos + "2.5.1.";
    // All sets, in order, are collected so the whole sequence is compared at once.
    std::vector<std::vector<std::string>> written;
    for (const auto& set : m_device->Sets())
        written.push_back(set.varbinds);
    // The Schedule save writes both rules back as they are (the office rule's status 1 stays);
    // the QoS apply writes the edited video rule and then each rule's state: voip on, video off.
    const std::vector<std::vector<std::string>> expected = {
        {schedule + "1.1.0|2|1"},
        {rule + "8.0|2|0", rule + "7.0|2|0"},
        {rule + "8.0|2|1", rule + "7.0|2|0"},
        {rule + "1.0|4|office", rule + "2.0|2|62", rule + "4.0|4|08:00", rule + "5.0|4|18:00",
         rule + "8.0|2|0", rule + "9.0|2|1", rule + "10.0|2|0", rule + "7.0|2|1"},
        {rule + "1.0|4|weekend", rule + "2.0|2|65", rule + "3.0|2|1", rule + "8.0|2|1",
         rule + "9.0|2|1", rule + "10.0|2|0", rule + "7.0|2|1"},
        {qos + "1.0|2|1"},
        {qos + "2.1.0|2|1", qos + "2.2.0|2|0"},
        {slot + "2.3|2|0", slot + "3.3|4|video", slot + "4.3|2|1", slot + "5.3|2|6",
         slot + "6.3|2|1", slot + "7.3|64|10.0.0.20", slot + "8.3|64|10.0.0.29", slot + "9.3|2|0",
         slot + "10.3|2|554", slot + "11.3|2|554", slot + "12.3|2|0"},
        {slot + "2.1|2|1", slot + "2.3|2|0"},
    };
    // The whole sequence must match exactly: one extra, missing or reordered set fails the test.
    EXPECT_EQ(written, expected) << r.out;
}

// "check" finds the row's box where the list holds it: in the second column of the Intrusion
// list.
TEST_F(WindowScript, CheckClicksTheBoxInTheColumnThatHoldsIt) {
    const std::string survey = "1.3.6.1.4.1.171.10.37.44.3.4.4.";
    const RunResult r = RunScript("page Intrusion\n"
                                  "click 1201\n"
                                  "wait\n"
                                  "check 1182 1\n"
                                  "dump\n"
                                  "click 2798\n"
                                  "wait\n"
                                  "dump\n");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    // "check" ticks the box in the second column and also selects row 1.
    EXPECT_TRUE(Has(r, "    row 1 [selected]: 3 | [x]  | Rogue | N | 6 | rogue-ap | 02004B520A03 | "
                       "2026/01/15 10:05:00 | Up"))
        << r.out;
    // After 2798 is clicked, row 1 shows Valid and its box is clear again.
    EXPECT_TRUE(Has(r, "    row 1: 3 | [ ]  | Valid | N | 6 | rogue-ap | 02004B520A03 | "
                       "2026/01/15 10:05:00 | Up"))
        << r.out;
    const auto sets = m_device->Sets();
    ASSERT_EQ(sets.size(), 2u) << r.out;
    EXPECT_EQ(sets[0].varbinds, (std::vector<std::string>{survey + "1.0|2|1"}));
    // The value written, 3, matches row 1's first column, as 1 matched row 0's in the earlier
    // survey test.
    EXPECT_EQ(sets[1].varbinds, (std::vector<std::string>{survey + "5.0|2|3"}));
}

// The steps that bring up the static pool editor, a pop-up without a Cancel button, on the first
// entry of the static pool.
const std::string kOpenStaticPoolEditor = "page DHCP Server\n"
                                          "wait\n"
                                          "tick 1286\n"
                                          "wait\n"
                                          "row 2103 0\n"
                                          "click 2474\n";

// The static pool editor has no Cancel button: "close" ends it as its title bar's close button
// does, and the waits that follow find the window idle.
TEST_F(WindowScript, CloseEndsAPopUpThatHasNoCancelButton) {
    // The editor steps are followed by a dump, a close, a wait of up to 5 and a second dump.
    const RunResult r = RunScript(kOpenStaticPoolEditor + "dump\nclose\nwait 5\ndump\n");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    const size_t first = r.out.find("popup:\n");
    ASSERT_NE(first, std::string::npos) << "the editor was up\n" << r.out;
    // A second "popup:" would mean the editor was still up in the later dump.
    EXPECT_EQ(r.out.find("popup:\n", first + 1), std::string::npos) << r.out;
    // "wait: still busy" would mean the close left the window waiting on the dismissed editor.
    EXPECT_EQ(r.out.find("wait: still busy"), std::string::npos) << r.out;
    EXPECT_TRUE(m_device->Sets().empty());
}

// With the static pool editor up, the About box opens over it: "close" closes the About box, the
// newest, and a second "close" the editor.
TEST_F(WindowScript, CloseClosesTheNewestOfTwoPopUps) {
    const RunResult r = RunScript(kOpenStaticPoolEditor +
                                  "menu Help/About\ndump\nclose\ndump\nclose\nwait 5\ndump\n");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    // The pop-ups of each dump, by their captions.
    std::vector<std::vector<std::string>> dumps;
    // Each dump runs from "\ncaption: " to the next "\nstatus: ". The line after each "popup:"
    // inside it is that pop-up's caption. If no status line follows, end is npos and substr takes
    // the rest of the output. The search from npos then fails, which ends the loop.
    size_t at = 0;
    while ((at = r.out.find("\ncaption: ", at)) != std::string::npos) {
        const size_t end = r.out.find("\nstatus: ", at);
        const std::string dump = r.out.substr(at, end - at);
        std::vector<std::string> popups;
        for (size_t p = dump.find("\npopup:\n"); p != std::string::npos;
             p = dump.find("\npopup:\n", p + 1)) {
            const size_t start = p + std::string("\npopup:\n").size();
            popups.push_back(dump.substr(start, dump.find('\n', start) - start));
        }
        dumps.push_back(popups);
        at = end;
    }
    const std::string editor = "Dialog \"Static IP Pool Setting\"";
    const std::string about = "Dialog \"About KWR-5170\"";
    // The pop-ups are listed oldest first. The first dump holds the editor and the About box, the
    // second (after one close) only the editor, and the third none.
    const std::vector<std::vector<std::string>> expected = {{editor, about}, {editor}, {}};
    EXPECT_EQ(dumps, expected) << r.out;
    EXPECT_EQ(r.out.find("wait: still busy"), std::string::npos) << r.out;
    EXPECT_TRUE(m_device->Sets().empty());
}

// A rule table whose get-next answers do not go forward: the page says so, and does not show
// an empty list as read.
TEST_F(WindowScript, APageWhoseTableDoesNotGoForwardShowsTheError) {
    // A fault is set on the device so get-next replies for this table fail to move forward.
    ASSERT_TRUE(m_device->ControlOk("fault add nonincreasing 1.3.6.1.4.1.171.10.37.44.3.10.2.1"));
    const RunResult r = RunScript("page Schedule\n"
                                  "answer ok OID not increasing\n"
                                  "wait\n"
                                  "dump\n");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r, "message box: (VrSNMP++) OID not increasing in the agent's get-next "
                       "reply! -> ok"))
        << r.out;
    EXPECT_TRUE(Has(r, "status: Refresh Error!")) << r.out;
    // No row 0 shows that the page did not present an empty list as if it had been read.
    EXPECT_EQ(r.out.find("    row 0:"), std::string::npos) << r.out;
    EXPECT_TRUE(m_device->Sets().empty());
}

TEST_F(WindowScript, SwitchesQosOff) {
    const RunResult r = RunScript("page QoS\n"
                                  "wait\n"
                                  "pick 1469 Disable\n"
                                  "click 2117\n"
                                  "wait\n"
                                  "dump\n");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r, "status: OK.")) << r.out;
    // In the combo box dump the asterisk marks the picked item.
    EXPECT_TRUE(Has(r, "  ComboBox #1469 \"Disable\" items=[*\"Disable\", \"Enable\"]")) << r.out;
    const auto sets = m_device->Sets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].varbinds, (std::vector<std::string>{"1.3.6.1.4.1.171.10.37.44.3.7.1.0|2|0"}));
}

TEST_F(WindowScript, ShrinksTheDhcpPoolAndShowsTheStaticPool) {
    const RunResult r = RunScript("page DHCP Server\n"
                                  "wait\n"
                                  "type 2089 50\n"
                                  "click 1190\n"
                                  "wait\n"
                                  "tick 1286\n"
                                  "wait\n"
                                  "dump\n");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r, "        row 2: 3 | nas | 10.0.0.23 | 02004B520803")) << r.out;
    const auto sets = m_device->Sets();
    ASSERT_EQ(sets.size(), 2u);
    // Only the second value of the first set is checked.
    EXPECT_EQ(sets[0].varbinds[1], "1.3.6.1.4.1.171.10.37.44.3.1.2.2.1.4.1|64|10.0.0.149");
    // Ticking 1286 afterwards writes a single value, after which the dump shows the static pool's
    // rows.
    EXPECT_EQ(sets[1].varbinds, (std::vector<std::string>{"1.3.6.1.4.1.171.10.37.44.3.1.1.0|2|1"}));
}

TEST_F(WindowScript, AddsToTheMacAccessListAndPartitionsTheStations) {
    const std::string acl = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.3.";
    const RunResult r = RunScript("page Client Information\n"
                                  "wait\n"
                                  "dump\n"
                                  "page Filters\n"
                                  "wait\n"
                                  "pick 2340 Accept\n"
                                  "type 2341 02004B5202AA\n"
                                  "click 1205\n"
                                  "wait\n"
                                  "dump\n"
                                  "tick 2554\n"
                                  "wait\n"
                                  "tick 1252\n"
                                  "click 1190\n"
                                  "wait\n"
                                  "dump\n");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    // The Client Information page is dumped first to show a connected station.
    EXPECT_NE(r.out.find("row 1: 02004B520302 | B | WPA2-Personal | 48 % | On | Primary SSID"),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(Has(r, "status: Set OK.")) << r.out;
    EXPECT_TRUE(Has(r, "status: Setting OK!")) << r.out;
    EXPECT_NE(r.out.find("row 0: 1 | 1 | 02004B5202AA"), std::string::npos) << r.out;
    const auto sets = m_device->Sets();
    std::vector<std::vector<std::string>> varbinds;
    for (const auto& set : sets)
        varbinds.push_back(set.varbinds);
    const std::vector<std::string> add = {acl + "2.1.2.1|4x|02004b5202aa"};
    const std::vector<std::string> mode = {acl + "2.1.1.1|2|1"};
    // The address add is searched for rather than indexed, and the accept mode must be the very
    // next set.
    auto at = std::find(varbinds.begin(), varbinds.end(), add);
    ASSERT_NE(at, varbinds.end()) << r.out;
    ASSERT_NE(at + 1, varbinds.end());
    EXPECT_EQ(*(at + 1), mode);
    ASSERT_GE(varbinds.size(), 2u);
    // Partitioning the stations is the last set, and the set before it begins with the value
    // written by the tick on 2554.
    EXPECT_EQ(varbinds.back(), (std::vector<std::string>{acl + "1.1.2.1|2|1"}));
    EXPECT_EQ(varbinds[varbinds.size() - 2].front(), acl + "1.1.4.1|2|1");
}

} // namespace
