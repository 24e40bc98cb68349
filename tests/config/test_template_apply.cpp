// Applying template pairs and the application driver.
#include <gtest/gtest.h>

#include "config/template_engine.h"
#include "config_test_util.h"

using namespace cfgtest;

namespace {

// Result of one ApplyTemplatePair call: whether a set rule was made, the rule itself, and the
// pair's value after the call. Tests can then check all three from one helper call.
struct Applied {
    bool made = false;
    CXmlSetRule rule;
    std::string value; // the pair's value afterwards
};

// Builds a KeyInfo from key and value and derives the SSID index with SsidIndexOfKey, as the
// driver's callers do. It then applies the pair on the given engine, so state the engine keeps
// between calls (key slots, active key index) carries over when one engine is reused. The pair is
// a local copy, so a.value shows only what the engine wrote back into that copy.
Applied Apply(CMultiConfig& engine, const std::string& key, const std::string& value) {
    KeyInfo pair{key, value};
    Applied a;
    // A key whose character after "SSID" is not a digit passes index 0 here, which is what makes
    // "MUL_80211g_SSIDx_Ssid" find no rule below.
    a.made = engine.ApplyTemplatePair(pair, a.rule, CMultiConfig::SsidIndexOfKey(key));
    a.value = pair.value;
    return a;
}

// Channel lists in the space-separated form CheckChannel reads. The first is used for 2.4 GHz; the
// second and third are the 5 GHz lists, picked by the device's application element (indoor and
// outdoor in the checks tests).
const ChannelLists kLists{"1 2 3 4 5 6 7 8 9 10 11", "36 40 44 48", "149 153 157 161 165"};

} // namespace

// Only the single character right after "SSID" counts. "SSID3" gives 3, while a non-digit there,
// no "SSID" at all, or "SSID" ending the key each give 0.
TEST(SsidIndex, FromTheCharacterAfterSsid) {
    EXPECT_EQ(CMultiConfig::SsidIndexOfKey("MUL_80211g_SSID3_Ssid"), 3);
    EXPECT_EQ(CMultiConfig::SsidIndexOfKey("MUL_80211g_Multi_Status"), 0);
    EXPECT_EQ(CMultiConfig::SsidIndexOfKey("MUL_80211g_SSIDx_Ssid"), 0);
    EXPECT_EQ(CMultiConfig::SsidIndexOfKey("AWS_80211g_SSID"), 0);
    EXPECT_EQ(CMultiConfig::SsidIndexOfKey("MUL_80211g_SSID"), 0);
}

// Lookup ignores case: "sys_mask" still yields the table's spelling "SYS_Mask" inside FFN. It
// needs the whole key, so "SYS_Mask_extra" fails. Word values get an RRL section mapping numbers
// to words, and a MUL key's SSID digit becomes index[id=N]. Keys the table lacks (SSID5
// Wep_Status, the Items count, unknown keys) give no rule.
TEST(ApplyTemplatePair, RuleTableLookups) {
    struct Case {
        const char* key;
        const char* value;
        bool made;
        const char* rule; // expected set rule
    };
    const Case cases[] = {
        {"SYS_Mask", "255.0.0.0", true, "m:[FFN=SYS_Mask]:<wan><rg><inf[id=1]><static><netmask>"},
        {"sys_mask", "255.0.0.0", true, "m:[FFN=SYS_Mask]:<wan><rg><inf[id=1]><static><netmask>"},
        {"SYS_Mask_extra", "1", false, ""}, // containing a key name is not enough
        {"MUL_80211g_Multi_Status", "Enable", true,
         "m:[FFN=MUL_80211g_Multi_Status]:[RRL=|0=Disable|1=Enable|]:<wlan><inf[id=1]><multi><"
         "state>"},
        {"MUL_80211g_SSID2_KeyIndex", "Second", true,
         "m:[FFN=MUL_80211g_SSID2_KeyIndex]:[RRL=|1=First|2=Second|3=Third|4=Fourth|]:<wlan><inf["
         "id=1]><multi><index[id=2]><wep_key_index>"},
        {"MUL_80211g_SSID5_Ssid", "five", true,
         "m:[FFN=MUL_80211g_SSID5_Ssid]:<wlan><inf[id=1]><multi><index[id=5]><ssid>"},
        {"MUL_80211g_SSID5_Wep_Status", "Enable", false, ""},
        {"MUL_80211g_SSIDx_Ssid", "x", false, ""},
        {"Unknown_Key", "1", false, ""},
        {"Flt_80211g_filter_mac_Items", "3", false, ""},
    };
    for (const Case& c : cases) {
        // A fresh engine per case keeps key-slot or active-key state from one key from changing
        // the next key's rule.
        CMultiConfig engine;
        Applied a = Apply(engine, c.key, c.value);
        EXPECT_EQ(a.made, c.made) << c.key;
        // Rule text and value are compared only when a rule was expected; nothing is required of
        // the rule when none is made.
        if (c.made) {
            EXPECT_EQ(a.rule.rule, c.rule) << c.key;
            EXPECT_EQ(a.rule.value, c.value) << c.key;
        }
    }
}

// The value travels only in rule.value. A 5000-character value that itself contains rule syntax
// "]:<wlan>" is kept whole and leaves rule.rule equal to the plain table path, so value text never
// reaches the path.
TEST(ApplyTemplatePair, ValueIsCarriedWholeAndApart) {
    CMultiConfig engine;
    std::string longValue(5000, 'v');
    Applied a = Apply(engine, "SYS_Password", longValue + "]:<wlan>");
    ASSERT_TRUE(a.made);
    EXPECT_EQ(a.rule.value, longValue + "]:<wlan>");
    EXPECT_EQ(a.rule.rule, "m:[FFN=SYS_Password]:<sys><user[id=1]><password>");
    CXmlSetRule out;
    // MakeSetRule is given the path text "e" and must refuse it, returning false.
    EXPECT_FALSE(CMultiConfig::MakeSetRule(KeyInfo{"k", "v"}, "e", out));
}

// m_keySlots pairs an SSID index with a WEP key entry. SSID 2 has two records, {2,3} and {2,1},
// and every key-related rule below uses wepkey[id=3], so the first record decides. The 5 GHz key
// size follows the same slot under inf[id=1].
TEST(ApplyTemplatePair, MultiSsidWepKeysFollowTheKeySlot) {
    CMultiConfig engine;
    engine.m_keySlots = {{2, 3}, {2, 1}};
    Applied key = Apply(engine, "MUL_80211g_SSID2_Key", "secret");
    ASSERT_TRUE(key.made);
    EXPECT_EQ(key.rule.rule, "m:[FFN=MUL_80211g_SSID2_Key]:<wlan><inf[id=1]><wepkey[id=3]>");
    Applied type = Apply(engine, "MUL_80211g_SSID2_KeyType", "HEX");
    ASSERT_TRUE(type.made);
    EXPECT_EQ(type.rule.rule, "m:[FFN=MUL_80211g_SSID2_KeyType]:[RRL=|1=ASCII|2=HEX|]:<wlan><inf["
                              "id=1]><wepkey[id=3]><keyformat>");
    Applied size = Apply(engine, "MUL_80211a_SSID2_KeySize", "64 Bits");
    ASSERT_TRUE(size.made);
    EXPECT_NE(size.rule.rule.find("<wepkey[id=3]><keylength>"), std::string::npos);
    // No record for SSID 4: skipped.
    EXPECT_FALSE(Apply(engine, "MUL_80211g_SSID4_Key", "k").made);
}

// A channel pair is split in two steps. "Auto" sets autochannel to 1. A number sets autochannel to
// 0 and queues a follow-up pair "NoAuto=<number>" on m_pairList. Applying that queued pair writes
// the channel element with the bare number and queues nothing more.
TEST(ApplySpecialPair, Channels) {
    CMultiConfig engine;
    KeyInfo autoPair{"AWS_80211g_Channel", "Auto"};
    CXmlSetRule rule;
    ASSERT_TRUE(engine.ApplySpecialPair(autoPair, rule));
    EXPECT_EQ(rule.rule, "m:[FFN=AWS_80211g_Channel]:<wlan><inf[id=1]><autochannel>");
    EXPECT_EQ(rule.value, "1");

    KeyInfo fixed{"AWS_80211g_Channel", "6"};
    ASSERT_TRUE(engine.ApplySpecialPair(fixed, rule));
    EXPECT_EQ(rule.value, "0");
    EXPECT_NE(rule.rule.find("<autochannel>"), std::string::npos);
    ASSERT_EQ(engine.m_pairList.size(), 1u);
    EXPECT_EQ(engine.m_pairList.back().value, "NoAuto=6");

    // Feeding the queued pair back is how the second set is produced. The list staying at size 1
    // shows a "NoAuto=" value does not queue yet another pair.
    ASSERT_TRUE(engine.ApplySpecialPair(engine.m_pairList.back(), rule));
    EXPECT_EQ(rule.rule, "m:[FFN=AWS_80211g_Channel]:<wlan><inf[id=1]><channel>");
    EXPECT_EQ(rule.value, "6");
    EXPECT_EQ(engine.m_pairList.size(), 1u);

    // The 5 GHz channel key also writes under inf[id=1].
    KeyInfo five{"AWS_80211a_Channel", "Auto"};
    ASSERT_TRUE(engine.ApplySpecialPair(five, rule));
    EXPECT_EQ(rule.rule, "m:[FFN=AWS_80211a_Channel]:<wlan><inf[id=1]><autochannel>");
}

// "Second" maps to 2 and is stored in m_nActiveKey24; the index rule has no FFN section.
// Afterwards key1 and key3 both land in wepkey[id=2], each with "SCR_80211g_key1" in FFN. The 5
// GHz key size, with no active index set on this engine, lands in wepkey[id=1].
TEST(ApplySpecialPair, ActiveKeyAndPrimaryWepKeys) {
    CMultiConfig engine;
    Applied index = Apply(engine, "SCR_80211g_active_key_index", "Second");
    ASSERT_TRUE(index.made);
    EXPECT_EQ(index.rule.rule,
              "m:[RRL=|1=First|2=Second|3=Third|4=Fourth|]:<wlan><inf[id=1]><defkey>");
    EXPECT_EQ(engine.m_nActiveKey24, 2);
    // Every primary key of the band goes into the active entry, whatever its digit.
    for (const char* key : {"SCR_80211g_key1", "SCR_80211g_key3"}) {
        Applied a = Apply(engine, key, "k");
        ASSERT_TRUE(a.made) << key;
        // The FFN name is "SCR_80211g_key1" for both keys, so the rule never carries key3's own
        // name.
        EXPECT_EQ(a.rule.rule, "m:[FFN=SCR_80211g_key1]:<wlan><inf[id=1]><wepkey[id=2]>") << key;
    }
    Applied type = Apply(engine, "SCR_80211g_keytype", "HEX");
    ASSERT_TRUE(type.made);
    EXPECT_NE(type.rule.rule.find("<wepkey[id=2]><keyformat>"), std::string::npos);
    Applied size5 = Apply(engine, "SCR_80211a_keysize", "128 Bits");
    ASSERT_TRUE(size5.made);
    EXPECT_NE(size5.rule.rule.find("<wepkey[id=1]><keylength>"), std::string::npos);
    // An index word the engine does not know leaves the index as it was.
    Apply(engine, "SCR_80211g_active_key_index", "Fifth");
    EXPECT_EQ(engine.m_nActiveKey24, 2);
    // A key with no band text still makes a rule, but its path uses inf[id=0].
    Applied neither = Apply(engine, "active_key_index", "First");
    ASSERT_TRUE(neither.made);
    EXPECT_NE(neither.rule.rule.find("<inf[id=0]>"), std::string::npos);
}

// The digits after "add" become the mac entry id: "add12" gives mac[id=12] and bare "add" gives
// mac[id=0]. These rules carry no FFN section.
TEST(ApplySpecialPair, MacFilterEntries) {
    CMultiConfig engine;
    Applied a = Apply(engine, "Flt_80211g_filter_mac_add12", "00:11:22:33:44:55");
    ASSERT_TRUE(a.made);
    EXPECT_EQ(a.rule.rule, "m:<wlan><inf[id=1]><acl><mac[id=12]>");
    Applied bare = Apply(engine, "Flt_80211a_filter_mac_add", "00:11:22:33:44:55");
    ASSERT_TRUE(bare.made);
    EXPECT_EQ(bare.rule.rule, "m:<wlan><inf[id=1]><acl><mac[id=0]>");
}

// With the model "KWR-5170", wlmode 2 keeps only the 2.4 GHz pair and wlmode 6 only the 5 GHz
// pair, so m_awsList has one entry and the SSID is that band's. Another model keeps both pairs
// (size 2). Both write the same element, so template order decides: "g-net" is on the later line
// and wins.
TEST(UpdateXmlByTemplate, BandFollowsModelAndWirelessMode) {
    struct Case {
        const char* model;
        int wlmode;
        const char* ssid24; // expected SSID after applying
    };
    // Both bands' SSID keys write the same element: the one that is read last wins.
    const Case cases[] = {
        {"KWR-5170", 2, "g-net"},
        {"KWR-5170", 6, "a-net"},
        {"KWR-9999", 2, "g-net"}, // no band: both read, the 2.4 GHz key comes later
    };
    for (const Case& c : cases) {
        // Each case gets its own temporary directory holding the device XML and a CRLF-ended
        // template.
        TempDir dir;
        WriteAll(dir.Path("d.xml"), std::string("<") + c.model + "><wlan><inf id=\"1\"><wlmode>" +
                                        std::to_string(c.wlmode) + "</wlmode><ssid>old</ssid>" +
                                        "<ap_mode>0</ap_mode></inf></wlan></" + c.model + ">");
        WriteAll(dir.Path("t.tpl"), "AWS_80211a_SSID=a-net\r\nAWS_80211g_SSID=g-net\r\n");
        CMultiConfig engine;
        HostLogCapture log;
        // A return of 1 means the settings were applied; the captured log is printed if it is not.
        ASSERT_EQ(engine.UpdateXmlByTemplate(dir.Path("d.xml").c_str(), dir.Path("t.tpl").c_str(),
                                             kLists),
                  1)
            << log.All();
        CXmlConfigDoc doc;
        ASSERT_TRUE(doc.Load(dir.Path("d.xml").c_str()));
        CXmlRuleValue v;
        ASSERT_TRUE(doc.GetByRule(XmlPathRuleTable[30], v));
        EXPECT_EQ(v.value, c.ssid24) << c.model << " " << c.wlmode;
        if (std::string(c.model) == "KWR-5170")
            EXPECT_EQ(engine.m_awsList.size(), 1u);
        else
            EXPECT_EQ(engine.m_awsList.size(), 2u);
    }
}

// A section header, a line without '=' and a line with an empty key yield no usable pair. The
// driver then returns 0, logs one line naming the device, and leaves the XML byte for byte as it
// was.
TEST(UpdateXmlByTemplate, NothingValidLeavesTheFileAlone) {
    TempDir dir;
    const std::string original = ReadAll(Fixture("kwr5170-config.xml"));
    WriteAll(dir.Path("d.xml"), original);
    WriteAll(dir.Path("t.tpl"), "[SYS]\r\nno equals here\r\n=novalue\r\n");
    CMultiConfig engine;
    // The device address is set so the skip message can be compared as a whole line.
    engine.m_strDeviceIp = "10.1.1.1";
    HostLogCapture log;
    EXPECT_EQ(
        engine.UpdateXmlByTemplate(dir.Path("d.xml").c_str(), dir.Path("t.tpl").c_str(), kLists),
        0);
    EXPECT_EQ(log.All(), "Device(10.1.1.1), No valid setting in template, the program will skip "
                         "Multi-config setting.\n");
    EXPECT_EQ(ReadAll(dir.Path("d.xml")), original);
    // An XML file that cannot be loaded: 0 and no text.
    HostLogCapture quiet;
    // An XML path that does not exist also gives 0, and this case logs nothing.
    EXPECT_EQ(
        engine.UpdateXmlByTemplate(dir.Path("none.xml").c_str(), dir.Path("t.tpl").c_str(), kLists),
        0);
    EXPECT_TRUE(quiet.Seen().empty());
}

// One fixed channel value produces two writes, 0 at table entry 135 and 9 at entry 137, matching
// the two-step channel split in ApplySpecialPair. The mask pair in the same template is written
// too.
TEST(UpdateXmlByTemplate, FixedChannelCostsTwoSets) {
    TempDir dir;
    WriteAll(dir.Path("d.xml"), ReadAll(Fixture("kwr5170-factory.xml")));
    WriteAll(dir.Path("t.tpl"), "AWS_80211g_Channel=9\r\nSYS_Mask=255.255.0.0\r\n");
    CMultiConfig engine;
    ASSERT_EQ(
        engine.UpdateXmlByTemplate(dir.Path("d.xml").c_str(), dir.Path("t.tpl").c_str(), kLists),
        1);
    CXmlConfigDoc doc;
    ASSERT_TRUE(doc.Load(dir.Path("d.xml").c_str()));
    CXmlRuleValue v;
    ASSERT_TRUE(doc.GetByRule(XmlPathRuleTable[135], v));
    EXPECT_EQ(v.value, "0");
    ASSERT_TRUE(doc.GetByRule(XmlPathRuleTable[137], v));
    EXPECT_EQ(v.value, "9");
    ASSERT_TRUE(doc.GetByRule(XmlPathRuleTable[1], v));
    EXPECT_EQ(v.value, "255.255.0.0");
}

// An Accept acl plus add1 and add2 leaves entry 2 holding the second address and no entry 3. Table
// entry 48 reads 1 for Accept.
TEST(UpdateXmlByTemplate, FilterEntriesReplaceTheDevicesList) {
    TempDir dir;
    WriteAll(dir.Path("d.xml"), ReadAll(Fixture("kwr5170-factory.xml")));
    WriteAll(dir.Path("t.tpl"), "Flt_80211g_filter_mac_acl=Accept\r\n"
                                "Flt_80211g_filter_mac_add1=00:00:00:00:00:01\r\n"
                                "Flt_80211g_filter_mac_add2=00:00:00:00:00:02\r\n");
    CMultiConfig engine;
    ASSERT_EQ(
        engine.UpdateXmlByTemplate(dir.Path("d.xml").c_str(), dir.Path("t.tpl").c_str(), kLists),
        1);
    CXmlConfigDoc doc;
    ASSERT_TRUE(doc.Load(dir.Path("d.xml").c_str()));
    CXmlRuleValue v;
    // FormatRule fills the entry-145 path with 1 and 2 to reach the second list entry.
    ASSERT_TRUE(doc.GetByRule(FormatRule(XmlPathRuleTable[145], 1, 2).c_str(), v));
    EXPECT_EQ(v.value, "00:00:00:00:00:02");
    EXPECT_FALSE(doc.FindPath(FormatRule(XmlPathRuleTable[145], 1, 3).c_str()));
    ASSERT_TRUE(doc.GetByRule(XmlPathRuleTable[48], v));
    EXPECT_EQ(v.value, "1");
}

// CheckSharedWepKeys(2) warns when two SSIDs use the same key entry, naming the SSID whose key the
// application keeps. The key is shown only as one asterisk per character: "abcde" gives five,
// "0123456789" ten. A primary SSID alone gives no line. When SSID2 and SSID5 share "Second",
// SSID5's key is the one chosen.
TEST(CheckSharedWepKeys, WarnsWhenSsidsShareAnEntry) {
    struct Case {
        const char* pairs;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"SCR_80211g_active_key_index=First\nMUL_80211g_SSID3_KeyIndex=First\n"
         "MUL_80211g_SSID3_Key=abcde\n",
         {"In 2.4G template, Primary-SSID MULTI-SSID3 share the first key, the application "
          "selects MULTI-SSID3's WEP key(*****) for AP,such case will cause template inconsistent "
          "with AP's configuration."}},
        {"SCR_80211g_active_key_index=First\n", {}},
        {"SCR_80211g_active_key_index=First\nMUL_80211g_SSID2_KeyIndex=Second\n"
         "MUL_80211g_SSID5_KeyIndex=Second\nMUL_80211g_SSID5_Key=0123456789\n",
         {"In 2.4G template, MULTI-SSID2 MULTI-SSID5 share the second key, the application "
          "selects MULTI-SSID5's WEP key(**********) for AP,such case will cause template "
          "inconsistent with AP's configuration."}},
    };
    for (const Case& c : cases) {
        CMultiConfig engine;
        // Pairs are read with the "_80211g_" band filter before the check; the check runs on a
        // fresh engine per case.
        engine.ReadTemplateText(c.pairs, "_80211g_");
        HostLogCapture log;
        engine.CheckSharedWepKeys(2);
        EXPECT_EQ(log.Seen(), c.lines) << c.pairs;
    }
}

// Through the full driver, SSID2 and SSID5 both choose entry 2. The log holds SSID5's masked key
// and never its text, and wepkey 2 ends up with SSID5's key. Its keyformat child still reads 1
// afterwards.
TEST(UpdateXmlByTemplate, HighestSsidWinsASharedEntry) {
    TempDir dir;
    WriteAll(dir.Path("d.xml"), ReadAll(Fixture("kwr5170-factory.xml")));
    WriteAll(dir.Path("t.tpl"),
             "MUL_80211g_SSID2_KeyIndex=Second\r\nMUL_80211g_SSID2_Key=2222a\r\n"
             "MUL_80211g_SSID5_KeyIndex=Second\r\nMUL_80211g_SSID5_Key=5555a\r\n");
    CMultiConfig engine;
    HostLogCapture log;
    ASSERT_EQ(
        engine.UpdateXmlByTemplate(dir.Path("d.xml").c_str(), dir.Path("t.tpl").c_str(), kLists),
        1);
    EXPECT_NE(log.All().find("MULTI-SSID5's WEP key(*****)"), std::string::npos) << log.All();
    EXPECT_EQ(log.All().find("5555a"), std::string::npos);
    CXmlConfigDoc doc;
    ASSERT_TRUE(doc.Load(dir.Path("d.xml").c_str()));
    CXmlRuleValue v;
    ASSERT_TRUE(doc.GetByRule("e:<wlan><inf[id=1]><wepkey[id=2]>", v));
    EXPECT_EQ(v.value, "5555a");
    ASSERT_TRUE(doc.GetByRule("e:<wlan><inf[id=1]><wepkey[id=2]><keyformat>", v));
    EXPECT_EQ(v.value, "1"); // the key's format survives the key's change
}

// TemplateToXml takes the template path first and the XML path second, the reverse of
// UpdateXmlByTemplate, and no channel lists. Channel 14 is written without any range check, and
// the call returns 1.
TEST(TemplateToXml, AppliesWithoutDeviceChecks) {
    TempDir dir;
    WriteAll(dir.Path("d.xml"), ReadAll(Fixture("kwr5170-factory.xml")));
    WriteAll(dir.Path("t.tpl"), "AWS_80211g_Channel=14\r\nAWS_80211g_Beacon_Interval=1000\r\n");
    CMultiConfig engine;
    ASSERT_EQ(engine.TemplateToXml(dir.Path("t.tpl").c_str(), dir.Path("d.xml").c_str()), 1);
    CXmlConfigDoc doc;
    ASSERT_TRUE(doc.Load(dir.Path("d.xml").c_str()));
    CXmlRuleValue v;
    ASSERT_TRUE(doc.GetByRule(XmlPathRuleTable[137], v));
    EXPECT_EQ(v.value, "14");
}
