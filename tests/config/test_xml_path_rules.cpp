// XML path rules: option lookup, translation lists, path walks, reads, sets and the line writer.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include "config/xml_path_rules.h"
#include "config_test_util.h"

using namespace cfgtest;

namespace {

const char* const kSmallXml =
    "<?xml version=\"1.0\"?>\r\n"
    "<KWR-5170>\r\n"
    "    <wlan>\r\n"
    "        <inf id=\"2\"><wlmode>6</wlmode></inf>\r\n"
    "        <inf id=\"1\">\r\n"
    "            <wlmode>2</wlmode>\r\n"
    "            <ssid>  spaced  </ssid>\r\n"
    "            <blank>   </blank>\r\n"
    "            <empty></empty>\r\n"
    "            <Case>upper</Case>\r\n"
    "            <wepkey id=\"1\">KEY1<keyformat>2</keyformat></wepkey>\r\n"
    "            <onlychildren><child>c</child></onlychildren>\r\n"
    "            <attr mode=\"fast\" />\r\n"
    "            <acl><mac id=\"1\">a</mac><other /><mac id=\"2\">b</mac></acl>\r\n"
    "        </inf>\r\n"
    "    </wlan>\r\n"
    "</KWR-5170>\r\n";

CXmlRuleValue Read(CXmlConfigDoc& doc, const std::string& rule, bool* found = nullptr) {
    CXmlRuleValue value;
    bool ok = doc.GetByRule(rule.c_str(), value);
    if (found)
        *found = ok;
    return value;
}

} // namespace

TEST(XmlPathRuleTable, HasItsBlocksInPlace) {
    EXPECT_STREQ(XmlPathRuleTable[0],
                 "e:[FFN=SYS_DHCPclient]:[RRL=|1=Disable|2=Enable|]:<wan><rg><inf[id=1]><mode>");
    EXPECT_STREQ(XmlPathRuleTable[49], "e:[FFN=MUL_80211g_Multi_Status]:[RRL=|0=Disable|1=Enable|]:"
                                       "<wlan><inf[id=1]><multi><state>");
    EXPECT_STREQ(XmlPathRuleTable[96], "m:[VAL=%s]:[FFN=SYS_Console_Protocol]:[RRL=|0=Disable|1="
                                       "Telnet|2=SSH|]:<sys><consoleprotocol><protocol>");
    EXPECT_STREQ(XmlPathRuleTable[98], XmlPathRuleTable[62]);
    EXPECT_STREQ(XmlPathRuleTable[132], "SYS_Telnet_option");
    EXPECT_STREQ(XmlPathRuleTable[155], "e:<wlan><application>");
    EXPECT_STREQ(XmlPathRuleTable[175], "MUL_80211g_SSID7_Key");
}

TEST(XmlPathRule, KindAndOptions) {
    struct Case {
        const char* rule;
        const char* tag;
        bool found;
        const char* text;
    };
    const Case cases[] = {
        {"e:[FFN=SYS_Mask]:<wan><mask>", ":[FFN=", true, "SYS_Mask"},
        {"e:[FFN=]:<wan>", ":[FFN=", true, ""},
        {"m:[VAL=Disable]:[FFN=K]:<a>", ":[VAL=", true, "Disable"},
        {"m:[FFN=K]:[VAL=x]:<a>", ":[VAL=", true, "x"}, // any order
        {"e:[RRL=|0=Off|1=On|]:<a>", ":[RRL=", true, "|0=Off|1=On|"},
        {"a:[ARR=mode]:<a>", ":[ARR=", true, "mode"},
        {"e:[PRE=SYS_]:<a>", ":[PRE=", true, "SYS_"},
        {"e:[MUL_80211a_Multi_Status]:<a>", ":[FFN=", false, ""}, // bracketed, no tag
        {"e:<a>:[FFN=late]", ":[FFN=", false, ""},                // "]" behind the first "<"
        {"e:[FFN=open:<a>", ":[FFN=", false, ""},                 // no "]" at all
        {"e:[FFN=x]", ":[FFN=", false, ""},                       // no path
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_EQ(GetRuleOption(c.rule, text, c.tag), c.found) << c.rule;
        if (c.found) {
            EXPECT_EQ(text, c.text) << c.rule;
        }
    }
    EXPECT_EQ(GetRuleKind("e:<a>"), 'e');
    EXPECT_EQ(GetRuleKind("m:[VAL=1]:<a>"), 'm');
    EXPECT_EQ(GetRuleKind("SYS_IsSSH"), '\0');
    EXPECT_EQ(GetRuleKeyName(XmlPathRuleTable[50]), "");
    EXPECT_EQ(GetRuleKeyName(XmlPathRuleTable[51]), "MUL_80211a_SSID%i_Status");
}

TEST(XmlPathRule, TranslationKnowsWhichSideIsTheDevice) {
    struct Case {
        int rule;
        const char* value;
        RrlDirection dir;
        bool found;
        const char* out;
    };
    const Case cases[] = {
        {0, "1", RrlDirection::ToTemplate, true, "Disable"},
        {0, "Disable", RrlDirection::ToDevice, true, "1"},
        {0, "disable", RrlDirection::ToDevice, true, "1"}, // letter case ignored
        // A template that already holds the device code keeps it: the code is not taken for a
        // display text of the other side.
        {0, "1", RrlDirection::ToDevice, false, ""},
        {143, "128", RrlDirection::ToDevice, false, ""},
        {143, "128 Bits", RrlDirection::ToDevice, true, "128"},
        {143, "64", RrlDirection::ToTemplate, true, "64 Bits"},
        // The rate lists have the codes on the right.
        {33, "5.5 Mbps", RrlDirection::ToDevice, true, "2"},
        {33, "11", RrlDirection::ToTemplate, true, "54 Mbps"},
        {33, "11 Mbps", RrlDirection::ToTemplate, false, ""},
        {97, "Disable", RrlDirection::ToDevice, true, "4"}, // first entry of that text
        {97, "0", RrlDirection::ToTemplate, true, "Disable"},
        {8, "x", RrlDirection::ToDevice, false, ""}, // no list
        {5, "Never", RrlDirection::ToDevice, true, "0"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(TranslateRrl(XmlPathRuleTable[c.rule], c.value, out, c.dir), c.found)
            << c.rule << " " << c.value;
        if (c.found) {
            EXPECT_EQ(out, c.out) << c.rule << " " << c.value;
        }
    }
    std::string out;
    EXPECT_FALSE(TranslateRrl("e:[RRL=|0=a|broken|]:<x>", "a", out, RrlDirection::ToTemplate));
    // A list without a side of codes is read both ways.
    EXPECT_TRUE(TranslateRrl("e:[RRL=|a=b|]:<x>", "b", out, RrlDirection::ToDevice));
    EXPECT_EQ(out, "a");
}

TEST(XmlPathRule, FormatAndWepKeyNames) {
    EXPECT_EQ(FormatRule(XmlPathRuleTable[101], 2, 3),
              "e:[FFN=MUL_80211a_SSID2_Key]:<wlan><inf[id=1]><wepkey[id=3]>");
    EXPECT_EQ(FormatRule(XmlPathRuleTable[96], {"SSH"}).substr(0, 12), "m:[VAL=SSH]:");
    EXPECT_EQ(FormatRule("100%x %i", {"7"}), "100%x 7");
    EXPECT_TRUE(IsWepKeyName("SCR_80211a_key1"));
    EXPECT_TRUE(IsWepKeyName("MUL_80211g_SSID7_Key"));
    EXPECT_FALSE(IsWepKeyName("SCR_80211a_key2"));
    EXPECT_FALSE(IsWepKeyName("scr_80211a_key1"));
}

TEST(XmlConfigDoc, PathWalks) {
    CXmlConfigDoc doc;
    ASSERT_TRUE(doc.LoadFromText(kSmallXml));
    EXPECT_STREQ(doc.GetRootText(), "KWR-5170");
    struct Case {
        const char* rule;
        bool found;
        const char* value;
    };
    const Case cases[] = {
        {"e:<wlan><inf><wlmode>", true, "6"}, // the first inf, whatever its id
        {"e:<wlan><inf[id=1]><wlmode>", true, "2"},
        {"e:<wlan><inf[ID=1]><wlmode>", false, ""}, // attribute names count case
        {"e:<wlan><inf[id=3]><wlmode>", false, ""},
        {"e:<wlan><inf[id=1]><case>", false, ""}, // element names count case
        {"e:<wlan><inf[id=1]><Case>", true, "upper"},
        {"e:<wlan><inf[id=1]><attr[mode=FAST]>", true, ""}, // attribute values ignore case
        {"e:<wlan><nothing[x=1]>", false, ""},
        {"e:", true, ""},                         // no step: the root
        {"e:<>", true, ""},                       // an empty name ends the path
        {"e:<wlan><inf[id=1]><wlmode", true, ""}, // no ">": the walk stops at inf
    };
    for (const Case& c : cases) {
        bool found = false;
        CXmlRuleValue v = Read(doc, c.rule, &found);
        EXPECT_EQ(found, c.found) << c.rule;
        if (c.found && *c.value) {
            EXPECT_EQ(v.value, c.value) << c.rule;
        }
    }
}

TEST(XmlConfigDoc, ReadsByKind) {
    CXmlConfigDoc doc;
    ASSERT_TRUE(doc.LoadFromText(kSmallXml));
    bool found = false;
    CXmlRuleValue v = Read(doc, "e:<wlan><inf[id=1]><ssid>", &found);
    EXPECT_TRUE(found);
    EXPECT_EQ(v.name, "ssid");
    EXPECT_EQ(v.value, "  spaced  "); // white space is kept
    v = Read(doc, "e:<wlan><inf[id=1]><blank>", &found);
    EXPECT_TRUE(found);
    EXPECT_FALSE(v.hasValue);
    v = Read(doc, "e:<wlan><inf[id=1]><onlychildren>", &found);
    EXPECT_TRUE(found);
    EXPECT_FALSE(v.hasValue); // the first child is an element
    v = Read(doc, "a:[ARR=mode]:<wlan><inf[id=1]><attr>", &found);
    EXPECT_TRUE(found);
    EXPECT_EQ(v.name, "mode");
    EXPECT_EQ(v.value, "fast");
    v = Read(doc, "a:[ARR=none]:<wlan><inf[id=1]><attr>", &found);
    EXPECT_TRUE(found);
    EXPECT_FALSE(v.hasValue);
    v = Read(doc, "a:<wlan><inf[id=1]><attr>", &found);
    EXPECT_TRUE(found); // without ARR: true, nothing read
    EXPECT_TRUE(v.name.empty());
    Read(doc, "m:[VAL=1]:<wlan><inf[id=1]><ssid>", &found);
    EXPECT_FALSE(found); // a set rule does not read
}

TEST(XmlConfigDoc, SetsByKind) {
    CXmlConfigDoc doc;
    ASSERT_TRUE(doc.LoadFromText(kSmallXml));
    // Rule 80 stores the code "0" of "Disable" and creates the missing path.
    EXPECT_TRUE(doc.SetByRule(XmlPathRuleTable[80], true));
    EXPECT_EQ(Read(doc, "e:<wlan><inf[id=1]><multi><state>").value, "0");
    // Rule 84 stores "0" for External; a value the list does not know is stored as it is.
    EXPECT_TRUE(doc.SetByRule(XmlPathRuleTable[84], true));
    EXPECT_EQ(Read(doc, "e:<wlan><inf[id=1]><wpa><embradius><state>").value, "0");
    EXPECT_TRUE(doc.SetByRule(CXmlSetRule{"m:[RRL=|0=External|]:<wlan><x>", "Other"}, true));
    EXPECT_EQ(Read(doc, "e:<wlan><x>").value, "Other");
    // Without create a missing element is not made.
    EXPECT_FALSE(doc.SetByRule("m:[VAL=1]:<wlan><missing>", false));
    EXPECT_FALSE(doc.FindPath("e:<wlan><missing>"));
    // A created step carries its attribute.
    EXPECT_TRUE(doc.SetByRule("m:[VAL=v]:<wlan><inf[id=7]><y>", true));
    EXPECT_EQ(Read(doc, "e:<wlan><inf[id=7]><y>").value, "v");
    // "m" without VAL changes nothing; "n" sets an attribute untranslated.
    EXPECT_TRUE(doc.SetByRule("m:<wlan><inf[id=1]><ssid>", false));
    EXPECT_EQ(Read(doc, "e:<wlan><inf[id=1]><ssid>").value, "  spaced  ");
    EXPECT_TRUE(
        doc.SetByRule("n:[ARR=mode]:[VAL=0]:[RRL=|0=slow|]:<wlan><inf[id=1]><attr>", false));
    EXPECT_EQ(Read(doc, "a:[ARR=mode]:<wlan><inf[id=1]><attr>").value, "0");
    EXPECT_FALSE(doc.SetByRule("e:[VAL=1]:<wlan>", true)); // not a set kind
}

TEST(XmlConfigDoc, SettingTextKeepsChildElements) {
    CXmlConfigDoc doc;
    ASSERT_TRUE(doc.LoadFromText(kSmallXml));
    // The WEP key is the element's text; its format is a child element that must survive.
    ASSERT_TRUE(doc.SetByRule(CXmlSetRule{"m:<wlan><inf[id=1]><wepkey[id=1]>", "NEWKEY"}, false));
    EXPECT_EQ(Read(doc, "e:<wlan><inf[id=1]><wepkey[id=1]>").value, "NEWKEY");
    EXPECT_EQ(Read(doc, "e:<wlan><inf[id=1]><wepkey[id=1]><keyformat>").value, "2");
    // An element holding only elements receives the text in front of them.
    ASSERT_TRUE(doc.SetByRule(CXmlSetRule{"m:<wlan><inf[id=1]><onlychildren>", "T"}, false));
    EXPECT_EQ(Read(doc, "e:<wlan><inf[id=1]><onlychildren>").value, "T");
    EXPECT_EQ(Read(doc, "e:<wlan><inf[id=1]><onlychildren><child>").value, "c");
    // And the saved text reads back the same.
    CXmlConfigDoc again;
    ASSERT_TRUE(again.LoadFromText(doc.ToText()));
    EXPECT_EQ(Read(again, "e:<wlan><inf[id=1]><wepkey[id=1]>").value, "NEWKEY");
    EXPECT_EQ(Read(again, "e:<wlan><inf[id=1]><ssid>").value, "  spaced  ");
    EXPECT_EQ(Read(again, "e:<wlan><inf[id=1]><onlychildren><child>").value, "c");
}

TEST(XmlConfigDoc, ValuesNeverChangeThePathWalked) {
    // A value holding "]" and "<" travels beside the rule, so it lands in the rule's element
    // and nowhere else, and is stored as text.
    CXmlConfigDoc doc;
    ASSERT_TRUE(doc.LoadFromText(kSmallXml));
    const std::string hostile = "x]:<wlan><inf[id=2]><wlmode>";
    ASSERT_TRUE(doc.SetByRule(CXmlSetRule{"m:[FFN=K]:<wlan><inf[id=1]><ssid>", hostile}, true));
    EXPECT_EQ(Read(doc, "e:<wlan><inf[id=1]><ssid>").value, hostile);
    EXPECT_EQ(Read(doc, "e:<wlan><inf[id=2]><wlmode>").value, "6");
    CXmlConfigDoc again;
    ASSERT_TRUE(again.LoadFromText(doc.ToText()));
    EXPECT_EQ(Read(again, "e:<wlan><inf[id=1]><ssid>").value, hostile);
}

TEST(XmlConfigDoc, RemoveMacChildrenKeepsOtherChildren) {
    CXmlConfigDoc doc;
    ASSERT_TRUE(doc.LoadFromText(kSmallXml));
    doc.RemoveMacChildren("e:<wlan><inf[id=1]><acl>");
    EXPECT_FALSE(doc.FindPath("e:<wlan><inf[id=1]><acl><mac>"));
    EXPECT_TRUE(doc.FindPath("e:<wlan><inf[id=1]><acl><other>"));
    doc.RemoveMacChildren("e:<wlan><none>"); // nothing to do
}

TEST(XmlConfigDoc, LoadRefusesWhatItCannotHold) {
    CXmlConfigDoc doc;
    EXPECT_FALSE(doc.LoadFromText("<a><b></a>"));
    EXPECT_EQ(doc.GetRootText(), nullptr); // a failed load leaves no root
    EXPECT_FALSE(doc.FindPath("e:<b>"));
    EXPECT_FALSE(doc.LoadFromText(""));
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<a>";
    EXPECT_FALSE(doc.LoadFromText(deep));
    std::string fine;
    for (int i = 0; i < 100; ++i)
        fine += "<a>";
    for (int i = 0; i < 100; ++i)
        fine += "</a>";
    EXPECT_TRUE(doc.LoadFromText(fine));
    EXPECT_FALSE(doc.Load("/nonexistent/file.xml"));
    EXPECT_FALSE(doc.Save());
    // Line ends of either kind load alike.
    CXmlConfigDoc lf;
    std::string text = kSmallXml;
    std::string plain;
    for (char c : text) {
        if (c != '\r')
            plain += c;
    }
    ASSERT_TRUE(lf.LoadFromText(plain));
    EXPECT_EQ(Read(lf, "e:<wlan><inf[id=1]><ssid>").value, "  spaced  ");
}

TEST(XmlConfigDoc, ValuesKeepTheirCharactersThroughLoadAndSave) {
    const std::string utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";
    struct Case {
        const char* name;
        std::string head;  // declaration, if any
        std::string ssid;  // the element's text as the file holds it
        std::string value; // what a rule reads
        std::string saved; // how the saved file holds it
    };
    const Case cases[] = {
        {"raw UTF-8", utf8, "\xE4\xB8\xAD\xE6\x96\x87", "\xE4\xB8\xAD\xE6\x96\x87",
         "\xE4\xB8\xAD\xE6\x96\x87"},
        {"references in a UTF-8 document", utf8, "&#x4E2D;&#x6587;caf&#xE9;",
         "\xE4\xB8\xAD\xE6\x96\x87"
         "caf\xC3\xA9",
         "\xE4\xB8\xAD\xE6\x96\x87"
         "caf\xC3\xA9"},
        {"decimal and supplementary references", utf8, "&#20013;&#x1F600;",
         "\xE4\xB8\xAD\xF0\x9F\x98\x80", "\xE4\xB8\xAD\xF0\x9F\x98\x80"},
        {"no declaration is UTF-8", "", "&#xE9;", "\xC3\xA9", "\xC3\xA9"},
        {"a byte-order mark is UTF-8", "\xEF\xBB\xBF", "&#xE9;", "\xC3\xA9", "\xC3\xA9"},
        {"ASCII references stay markup", utf8, "a&#x3C;b&#60;c&amp;d", "a<b<c&d",
         "a&lt;b&lt;c&amp;d"},
        // Latin-1: one byte per character; a character beyond it stays a reference.
        {"raw Latin-1", latin1, "caf\xE9", "caf\xE9", "caf\xE9"},
        {"references in a Latin-1 document", latin1, "caf&#xE9;&#233;", "caf\xE9\xE9",
         "caf\xE9\xE9"},
        {"beyond Latin-1", latin1, "&#x4E2D;&#20013;", "&#x4E2D;&#x4E2D;", "&#x4E2D;&#x4E2D;"},
        {"unknown character set", "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n",
         "\xD6\xD0&#x4E2D;", "\xD6\xD0&#x4E2D;", "\xD6\xD0&#x4E2D;"},
        // The parser runs byte-wise: a text that ends inside a multibyte sequence keeps its bytes
        // and cannot swallow the markup behind it.
        {"a text ending inside a multibyte sequence", utf8, "ab\xE4", "ab\xE4", "ab\xE4"},
        {"a lone continuation byte", utf8, "\xA9x", "\xA9x", "\xA9x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string xml = c.head + "<KWR-5170><wlan><inf id=\"1\"><ssid>" + c.ssid +
                                "</ssid><channel>6</channel></inf></wlan></KWR-5170>\r\n";
        CXmlConfigDoc doc;
        ASSERT_TRUE(doc.LoadFromText(xml)) << doc.LastError();
        EXPECT_EQ(Read(doc, "e:<wlan><inf[id=1]><ssid>").value, c.value);
        EXPECT_EQ(Read(doc, "e:<wlan><inf[id=1]><channel>").value, "6");
        // A change elsewhere leaves the value as it was, and the declaration with it.
        ASSERT_TRUE(doc.SetByRule(CXmlSetRule{"m:<wlan><inf[id=1]><channel>", "11"}, false));
        const std::string saved = doc.ToText();
        EXPECT_NE(saved.find("<ssid>" + c.saved + "</ssid>"), std::string::npos) << saved;
        if (c.head.rfind("<?xml", 0) == 0) {
            const std::string head = c.head.substr(0, c.head.find("\r\n"));
            EXPECT_EQ(saved.compare(0, head.size(), head), 0) << saved;
        }
        CXmlConfigDoc again;
        ASSERT_TRUE(again.LoadFromText(saved));
        EXPECT_EQ(Read(again, "e:<wlan><inf[id=1]><ssid>").value, c.value);
        EXPECT_EQ(Read(again, "e:<wlan><inf[id=1]><channel>").value, "11");
    }

    // Attribute values alike; comments and CDATA sections keep references as they are. In a
    // UTF-8 document a value's "&" is text, whatever follows it.
    CXmlConfigDoc doc;
    ASSERT_TRUE(doc.LoadFromText(utf8 + "<R><a n=\"&#xE9;\"><!-- &#xE9; --></a>"
                                        "<c><![CDATA[&#xE9;]]></c><d>&amp;#x41;</d></R>"));
    EXPECT_EQ(Read(doc, "a:[ARR=n]:<a>").value, "\xC3\xA9");
    EXPECT_EQ(Read(doc, "e:<c>").value, "&#xE9;");
    EXPECT_EQ(Read(doc, "e:<d>").value, "&#x41;");
    const std::string saved = doc.ToText();
    EXPECT_NE(saved.find("<!-- &#xE9; -->"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<d>&amp;#x41;</d>"), std::string::npos) << saved;
}

TEST(XmlConfigDoc, TemplateLinesFollowTheCurrentRule) {
    TempDir dir;
    CXmlConfigDoc doc;
    ASSERT_TRUE(doc.LoadFromText(kSmallXml));
    ASSERT_TRUE(doc.TemplateFile().Open(dir.Path("t.tpl").c_str(), 1));
    Read(doc, XmlPathRuleTable[0]); // FFN and RRL of rule 0
    doc.WriteTemplateLine("ignored", "2");
    Read(doc, XmlPathRuleTable[50]); // no FFN: the caller's name
    doc.WriteTemplateLine("state", "1");
    Read(doc, "e:[PRE=X_]:<wlan><inf[id=1]><ssid>"); // PRE + name
    doc.WriteTemplateLine("ssid", nullptr);
    Read(doc, "e:[PRE=]:<wlan>"); // empty PRE: the name
    doc.WriteTemplateLine("wlan", "v=w");
    doc.TemplateFile().Close();
    EXPECT_EQ(ReadAll(dir.Path("t.tpl")),
              "SYS_DHCPclient=Enable\r\nstate=Enable\r\nX_ssid=\r\nwlan=v=w\r\n");
    CTemplateFile file;
    EXPECT_FALSE(file.Open(dir.Path("t.tpl").c_str(), 2));
    EXPECT_FALSE(file.AppendLine("a", "b"));
    EXPECT_TRUE(file.Open(dir.Path("t.tpl").c_str(), 0));
    EXPECT_TRUE(file.AppendLine("a", "b"));
    file.Close();
    EXPECT_NE(ReadAll(dir.Path("t.tpl")).find("wlan=v=w\r\na=b\r\n"), std::string::npos);
}

TEST(XmlConfigDoc, ExportTemplateWritesBaseLines) {
    TempDir dir;
    const std::string xml = dir.Path("d.xml");
    WriteAll(xml, "<KWR-5170><sys><user id=\"1\"><name>   </name><password> p w </password>"
                  "</user></sys><wan><rg><inf id=\"1\"><mode>2</mode></inf></rg></wan></KWR-5170>");
    CXmlConfigDoc doc;
    ASSERT_TRUE(doc.ExportTemplate(xml.c_str(), dir.Path("d.tpl").c_str(), XmlPathRuleTable, 50));
    doc.TemplateFile().Close();
    // A blank user name gives no line; a password with blanks around it keeps them.
    EXPECT_EQ(ReadAll(dir.Path("d.tpl")), "SYS_DHCPclient=Enable\r\nSYS_Password= p w \r\n");
    CXmlConfigDoc other;
    EXPECT_FALSE(other.ExportTemplate(xml.c_str(), (dir.Root() + "/no/such/d.tpl").c_str(),
                                      XmlPathRuleTable, 50));
}
