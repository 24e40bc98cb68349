// Writing a template from a device XML configuration.
#include <gtest/gtest.h>

#include "config/template_engine.h"
#include "config_test_util.h"

using namespace cfgtest;

namespace {

// Tests that XmlToTemplate turns a device XML configuration into template lines. Export writes an
// XML string into a fresh temporary folder, runs a new engine on it and reads the template back,
// so no case sees another's files. Wlan wraps a fragment in the first wireless interface, and Has
// looks for a CRLF-ended value. The cases fix which lines each XML element yields, the four lines
// written even for XML that does not load, and that an output path in a missing folder creates
// nothing.
std::string Export(const std::string& xml) {
    TempDir dir;
    WriteAll(dir.Path("d.xml"), xml);
    CMultiConfig engine;
    engine.XmlToTemplate(dir.Path("d.xml").c_str(), dir.Path("d.tpl").c_str());
    return ReadAll(dir.Path("d.tpl"));
}

// Every fragment lands in the interface with id 1 under wlan, under the model's root element.
std::string Wlan(const std::string& inner) {
    return "<KWR-5170><wlan><inf id=\"1\">" + inner + "</inf></wlan></KWR-5170>";
}

// The exact template for XML that does not load: two rekey lines and two zero access-list counts,
// each CRLF-terminated, in this order.
const char* const kFallback = "SCR_80211a_autorekey=Manual\r\nSCR_80211g_autorekey=Manual\r\n"
                              "Flt_80211g_filter_mac_Items=0\r\nFlt_80211a_filter_mac_Items=0\r\n";

// The appended CRLF makes the match end where the value ends, so "Items=2" does not also match
// "Items=21".
bool Has(const std::string& text, const std::string& line) {
    return text.find(line + "\r\n") != std::string::npos;
}

} // namespace

TEST(XmlToTemplate, MatchesTheFixtureTemplate) {
    TempDir dir;
    CMultiConfig engine;
    engine.XmlToTemplate(Fixture("kwr5170-config.xml").c_str(), dir.Path("o.tpl").c_str());
    EXPECT_EQ(ReadAll(dir.Path("o.tpl")), ReadAll(Fixture("kwr5170-config.tpl")));
}

TEST(XmlToTemplate, UnloadableXmlGivesOnlyTheFallbackLines) {
    // Text that is not XML still gives a template, holding exactly the fallback lines.
    EXPECT_EQ(Export("not xml"), kFallback);
    TempDir dir;
    CMultiConfig engine;
    // The output folder does not exist, so neither the folder nor any file may be created in the
    // temporary directory.
    engine.XmlToTemplate(Fixture("kwr5170-config.xml").c_str(),
                         (dir.Root() + "/missing/o.tpl").c_str());
    EXPECT_TRUE(dir.Files().empty());
}

TEST(XmlToTemplate, ConsoleProtocol) {
    struct Case {
        const char* protocol;
        const char* lines;
    };
    // Protocol 0 disables telnet with no SSH line, 1 and 2 enable telnet with SSH off or on, and
    // any other value, such as 7, enables telnet without an SSH line.
    const Case cases[] = {
        {"0", "SYS_Telnet_option=Disable\r\n"},
        {"1", "SYS_Telnet_option=Enable\r\nSYS_IsSSH=Disable\r\n"},
        {"2", "SYS_Telnet_option=Enable\r\nSYS_IsSSH=Enable\r\n"},
        {"7", "SYS_Telnet_option=Enable\r\n"},
    };
    for (const Case& c : cases) {
        std::string tpl = Export(std::string("<KWR-5170><sys><consoleprotocol><protocol>") +
                                 c.protocol + "</protocol></consoleprotocol></sys></KWR-5170>");
        EXPECT_NE(tpl.find(c.lines), std::string::npos) << c.protocol << tpl;
        // Only protocols 1 and 2 may write an SSH line.
        if (std::string(c.protocol) != "1" && std::string(c.protocol) != "2") {
            EXPECT_EQ(tpl.find("SYS_IsSSH"), std::string::npos) << c.protocol;
        }
    }
    // A console element with no protocol child writes no telnet line at all.
    EXPECT_EQ(Export("<KWR-5170><sys><consoleprotocol /></sys></KWR-5170>").find("Telnet"),
              std::string::npos);
}

TEST(XmlToTemplate, Channels) {
    struct Case {
        const char* inner;
        const char* line; // empty: no channel line
    };
    // Both elements are needed: autochannel 0 writes the channel number, 1 writes Auto, and either
    // element alone writes no channel line.
    const Case cases[] = {
        {"<autochannel>0</autochannel><channel>11</channel>", "AWS_80211g_Channel=11"},
        {"<autochannel>1</autochannel><channel>11</channel>", "AWS_80211g_Channel=Auto"},
        {"<autochannel>0</autochannel>", ""},
        {"<channel>11</channel>", ""},
    };
    for (const Case& c : cases) {
        std::string tpl = Export(Wlan(c.inner));
        if (*c.line) {
            EXPECT_TRUE(Has(tpl, c.line)) << c.inner << tpl;
        } else {
            // Searching for "_Channel=" catches a channel line for any band.
            EXPECT_EQ(tpl.find("_Channel="), std::string::npos) << c.inner;
        }
    }
}

TEST(XmlToTemplate, OnlyTheActiveWepKeyIsExported) {
    std::string keys;
    for (int k = 1; k <= 4; ++k)
        keys += "<wepkey id=\"" + std::to_string(k) + "\">key" + std::to_string(k) +
                "<keyformat>1</keyformat><keylength>128</keylength></wepkey>";
    // defkey 3 picks the third of the four entries; keyformat 1 becomes ASCII and keylength 128
    // becomes "128 Bits".
    std::string tpl = Export(Wlan("<defkey>3</defkey>" + keys));
    for (const char* line :
         {"SCR_80211a_active_key_index=Third", "SCR_80211g_active_key_index=Third",
          "SCR_80211a_key3=key3", "SCR_80211a_keytype=ASCII", "SCR_80211a_keysize=128 Bits",
          "SCR_80211g_key3=key3"})
        EXPECT_TRUE(Has(tpl, line)) << line;
    // No other entry's key may appear as a value anywhere.
    for (const char* other : {"key1", "key2", "key4"})
        EXPECT_EQ(tpl.find(std::string("=") + other), std::string::npos) << other;
    // Without defkey no active key index line is written for either band.
    EXPECT_EQ(Export(Wlan(keys)).find("active_key_index"), std::string::npos);
}

TEST(XmlToTemplate, AccessListStopsAtTheFirstGap) {
    // The ids run 1, 2, 4, so reading stops at the missing 3: only m1 and m2 are written and both
    // bands count 2 items.
    std::string tpl = Export(Wlan("<acl><mac id=\"1\">m1</mac><mac id=\"2\">m2</mac>"
                                  "<mac id=\"4\">m4</mac></acl>"));
    EXPECT_TRUE(Has(tpl, "Flt_80211g_filter_mac_add1=m1"));
    EXPECT_TRUE(Has(tpl, "Flt_80211g_filter_mac_add2=m2"));
    EXPECT_TRUE(Has(tpl, "Flt_80211g_filter_mac_Items=2"));
    EXPECT_TRUE(Has(tpl, "Flt_80211a_filter_mac_Items=2"));
    EXPECT_EQ(tpl.find("m4"), std::string::npos);
}

TEST(XmlToTemplate, MultiSsidBlocks) {
    // No multi-SSID state: no state or per-SSID lines, but the WEP lines of step 10 still come.
    std::string tpl = Export(Wlan("<multi><index id=\"2\"><cipher>1</cipher>"
                                  "<wep_key_index>2</wep_key_index></index></multi>"
                                  "<wepkey id=\"2\">k2<keyformat>2</keyformat></wepkey>"));
    EXPECT_EQ(tpl.find("Multi_Status"), std::string::npos);
    // cipher 1 with wep_key_index 2 reads WEP entry 2: index 2 is written as Second and its
    // keyformat 2 as HEX.
    EXPECT_TRUE(Has(tpl, "MUL_80211g_SSID2_Wep_Status=Enable"));
    EXPECT_TRUE(Has(tpl, "MUL_80211g_SSID2_KeyIndex=Second"));
    EXPECT_TRUE(Has(tpl, "MUL_80211g_SSID2_KeyType=HEX"));
    EXPECT_TRUE(Has(tpl, "MUL_80211g_SSID2_Key=k2"));

    // A missing automatic rekeying element of SSID 5 gives "Manual".
    TempDir dir;
    CMultiConfig engine;
    engine.XmlToTemplate(Fixture("kwr5170-no-rekey5.xml").c_str(), dir.Path("o.tpl").c_str());
    std::string full = ReadAll(dir.Path("o.tpl"));
    EXPECT_TRUE(Has(full, "MUL_80211g_SSID5_AutoRekey=Manual"));
    // An SSID whose rekey element is present keeps its own value, here SSID 3.
    EXPECT_TRUE(Has(full, "MUL_80211g_SSID3_AutoRekey=Periodical_Key_Change"));
    // An empty state element counts as "0".
    EXPECT_TRUE(Has(Export(Wlan("<multi><state /></multi>")), "MUL_80211a_Multi_Status=Disable"));
}
