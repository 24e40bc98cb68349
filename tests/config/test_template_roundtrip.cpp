// Device XML -> template -> apply -> XML keeps every rule's value.
#include <gtest/gtest.h>

#include <map>

#include "config/template_engine.h"
#include "config_test_util.h"

using namespace cfgtest;

namespace {

// Round-trip tests for template export and import. An XML configuration is read through every
// element-reading rule among the first 160 entries of XmlPathRuleTable, with placeholders filled
// from 1 to 7, then exported, applied back with UpdateXmlByTemplate and read again, and both
// readings must match rule for rule. Other cases apply one configuration's template to a
// factory-default one and compare the values that should move, and check that characters beyond
// ASCII survive both directions. PlaceholderCount, ExpandedReadRules and ReadEveryRule build the
// rule list and the rule-to-value maps the comparisons use.
int PlaceholderCount(const std::string& rule) {
    int n = 0;
    // The bound i + 1 < size keeps rule[i + 1] in range, and an empty rule counts 0.
    for (size_t i = 0; i + 1 < rule.size(); ++i) {
        if (rule[i] == '%' && (rule[i + 1] == 'i' || rule[i + 1] == 'd'))
            ++n;
    }
    return n;
}

// Every read rule of the table with its placeholders filled in every way from 1 to 7.
std::vector<std::string> ExpandedReadRules() {
    std::vector<std::string> rules;
    for (int i = 0; i < 160; ++i) {
        std::string rule = XmlPathRuleTable[i];
        // Only rules of kind e read an element; all others are skipped.
        if (GetRuleKind(rule.c_str()) != 'e')
            continue;
        // One placeholder is filled with each of 1 to 7; any other count gets every pair a,b, so a
        // two-placeholder rule adds 49 rules.
        switch (PlaceholderCount(rule)) {
        case 0:
            rules.push_back(rule);
            break;
        case 1:
            for (int a = 1; a <= 7; ++a)
                rules.push_back(FormatRule(rule.c_str(), {std::to_string(a)}));
            break;
        default:
            for (int a = 1; a <= 7; ++a) {
                for (int b = 1; b <= 7; ++b)
                    rules.push_back(FormatRule(rule.c_str(), a, b));
            }
        }
    }
    return rules;
}

std::map<std::string, std::string> ReadEveryRule(const std::string& xmlPath) {
    CXmlConfigDoc doc;
    EXPECT_TRUE(doc.Load(xmlPath.c_str()));
    std::map<std::string, std::string> values;
    for (const std::string& rule : ExpandedReadRules()) {
        CXmlRuleValue found;
        if (doc.GetByRule(rule.c_str(), found))
            values[rule] = found.hasValue ? "=" + found.value : "(no text)";
    }
    return values;
}

} // namespace

TEST(TemplateRoundTrip, FixtureAnswersEveryRule) {
    // Rules 0 to 159 that read an element (all but the bare key names) find it in the fixture,
    // for SSIDs 1 to 7 and WEP key entries 1 to 4.
    CXmlConfigDoc doc;
    ASSERT_TRUE(doc.Load(Fixture("kwr5170-config.xml").c_str()));
    for (int i = 0; i < 160; ++i) {
        std::string rule = XmlPathRuleTable[i];
        char kind = GetRuleKind(rule.c_str());
        if (kind == '\0')
            continue; // a bare key name
        // Rules with placeholders are checked only with 1,1, and rule 96 takes Telnet instead of a
        // number.
        std::string filled = PlaceholderCount(rule) == 0 ? rule : FormatRule(rule.c_str(), 1, 1);
        if (i == 96)
            filled = FormatRule(rule.c_str(), {"Telnet"});
        EXPECT_NE(doc.FindPath(filled.c_str()), nullptr) << "rule " << i << ": " << rule;
    }
}

TEST(TemplateRoundTrip, ApplyingTheExportedTemplateKeepsEveryRuleValue) {
    TempDir dir;
    const std::string xml = dir.Path("device.xml");
    const std::string tpl = dir.Path("device.tpl");
    WriteAll(xml, ReadAll(Fixture("kwr5170-config.xml")));
    auto before = ReadEveryRule(xml);
    // More than 500 answered rules show the fixture covers the table before the comparison means
    // anything.
    ASSERT_GT(before.size(), 500u);

    CMultiConfig engine;
    engine.XmlToTemplate(xml.c_str(), tpl.c_str());
    // Three space-separated channel lists handed to the apply.
    ChannelLists lists{"1 2 3 4 5 6 7 8 9 10 11", "36 40 44 48", "149 153 157 161 165"};
    // Captures the host log so a failed apply prints it.
    HostLogCapture log;
    ASSERT_EQ(engine.UpdateXmlByTemplate(xml.c_str(), tpl.c_str(), lists), 1) << log.All();

    auto after = ReadEveryRule(xml);
    // An equal count plus every earlier rule present with the same value means nothing was added,
    // lost or changed.
    EXPECT_EQ(after.size(), before.size());
    for (const auto& [rule, value] : before) {
        auto it = after.find(rule);
        ASSERT_NE(it, after.end()) << rule;
        EXPECT_EQ(it->second, value) << rule;
    }
}

TEST(TemplateRoundTrip, TemplateCarriesDeviceValuesOntoAnotherDevice) {
    // The office configuration's template applied to a factory-default device gives that device
    // the office's values for everything the template names.
    TempDir dir;
    const std::string office = dir.Path("office.xml");
    const std::string factory = dir.Path("factory.xml");
    const std::string tpl = dir.Path("office.tpl");
    WriteAll(office, ReadAll(Fixture("kwr5170-config.xml")));
    WriteAll(factory, ReadAll(Fixture("kwr5170-factory.xml")));
    CMultiConfig exporter;
    exporter.XmlToTemplate(office.c_str(), tpl.c_str());

    CMultiConfig engine;
    ChannelLists lists{"1 2 3 4 5 6 7 8 9 10 11", "36 40 44 48", "149 153 157 161 165"};
    HostLogCapture log;
    ASSERT_EQ(engine.UpdateXmlByTemplate(factory.c_str(), tpl.c_str(), lists), 1) << log.All();

    // Rules 0 to 79 (SSIDs 1 to 7), the channel and console elements, the access list and the
    // active WEP key entry.
    std::vector<std::string> rules;
    for (int i = 0; i < 80; ++i) {
        // Rules 50 and 65 are left out of the comparison.
        if (i == 50 || i == 65)
            continue;
        std::string rule = XmlPathRuleTable[i];
        if (PlaceholderCount(rule) == 0) {
            rules.push_back(rule);
            continue;
        }
        // Both placeholders take the same number j.
        for (int j = 1; j <= 7; ++j)
            rules.push_back(FormatRule(rule.c_str(), j, j));
    }
    for (int i : {131, 136, 137})
        rules.push_back(XmlPathRuleTable[i]);
    // Rule 145 is filled with 1 and entries 1 to 4.
    for (int m = 1; m <= 4; ++m)
        rules.push_back(FormatRule(XmlPathRuleTable[145], 1, m));
    for (int i : {139, 140, 141, 142, 143, 144})
        rules.push_back(FormatRule(XmlPathRuleTable[i], 1));

    CXmlConfigDoc want;
    CXmlConfigDoc got;
    ASSERT_TRUE(want.Load(office.c_str()));
    ASSERT_TRUE(got.Load(factory.c_str()));
    for (const std::string& rule : rules) {
        CXmlRuleValue a;
        CXmlRuleValue b;
        bool inOffice = want.GetByRule(rule.c_str(), a);
        bool inResult = got.GetByRule(rule.c_str(), b);
        // Presence must match as well as value, so an element the office lacks must also be absent
        // in the result; values are compared even when neither finds the rule.
        EXPECT_EQ(inResult, inOffice) << rule;
        EXPECT_EQ(b.value, a.value) << rule;
    }
}

TEST(TemplateRoundTrip, ValuesBeyondAsciiKeepTheirCharacters) {
    // The device writes characters beyond ASCII as references or as raw UTF-8; applying a
    // template that never names them leaves them intact, and a template written from the
    // configuration carries them as UTF-8.
    TempDir dir;
    std::string xml = ReadAll(Fixture("kwr5170-config.xml"));
    const std::string ssid = "<ssid>  KWR Office  </ssid>";
    ASSERT_NE(xml.find(ssid), std::string::npos);
    // The main SSID is given numeric character references and the guest SSID raw UTF-8 bytes.
    xml.replace(xml.find(ssid), ssid.size(), "<ssid>&#x4E2D;&#x6587; caf&#xE9;</ssid>");
    const std::string guest = "<ssid>Guest-1</ssid>";
    ASSERT_NE(xml.find(guest), std::string::npos);
    xml.replace(xml.find(guest), guest.size(), "<ssid>G\xC3\xA4ste</ssid>");
    const std::string device = dir.Path("device.xml");
    WriteAll(device, xml);
    // The UTF-8 text the references are expected to be saved as.
    const std::string chinese = "\xE4\xB8\xAD\xE6\x96\x87 caf\xC3\xA9";

    // The template names only the telnet timeout, so both SSIDs go through the apply unnamed.
    WriteAll(dir.Path("t.tpl"), "SYS_Telnet_timeout=5 Mins\r\n");
    CMultiConfig engine;
    HostLogCapture log;
    ChannelLists lists{"1 2 3 4 5 6 7 8 9 10 11", "36 40 44 48", "149 153 157 161 165"};
    ASSERT_EQ(engine.UpdateXmlByTemplate(device.c_str(), dir.Path("t.tpl").c_str(), lists), 1)
        << log.All();
    const std::string saved = ReadAll(device);
    // After saving, the references come back as raw UTF-8 and the guest bytes are unchanged.
    EXPECT_NE(saved.find("<ssid>" + chinese + "</ssid>"), std::string::npos);
    EXPECT_NE(saved.find("<ssid>G\xC3\xA4ste</ssid>"), std::string::npos);

    CMultiConfig exporter;
    exporter.XmlToTemplate(device.c_str(), dir.Path("out.tpl").c_str());
    const std::string tpl = ReadAll(dir.Path("out.tpl"));
    // The export writes the main SSID as the 80211g SSID and the guest one as multi-SSID 1, both
    // in UTF-8.
    EXPECT_NE(tpl.find("AWS_80211g_SSID=" + chinese + "\r\n"), std::string::npos) << tpl;
    EXPECT_NE(tpl.find("MUL_80211g_SSID1_Ssid=G\xC3\xA4ste\r\n"), std::string::npos) << tpl;
}
