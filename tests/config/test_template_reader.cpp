// Reading templates into area lists and the small steps on those areas.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "config/config_export.h"
#include "config/template_engine.h"
#include "config/template_import.h"
#include "config_test_util.h"

using namespace cfgtest;

// Tests how templates are read into CMultiConfig areas and the helpers used around an import.
// ReadTemplateText and ReadTemplate split each line at its first equals sign and place the pair in
// one area chosen by key prefix and band string, dropping what fits nowhere. Further cases cover
// WEP key reordering, key index conversion into key slots, the XML edits that turn off multi-SSID
// and clear the access list, secret-key and channel checks, work path building and token
// splitting. Each case builds a fresh engine, so no area content carries over between cases.
TEST(TemplateLine, KeyAndValueParts) {
    // The split is at the first equals sign, so the value keeps any later ones; a line without one
    // gives an empty key and value.
    EXPECT_EQ(GetKeyPart("A=B=C"), "A");
    EXPECT_EQ(GetValuePart("A=B=C"), "B=C");
    EXPECT_EQ(GetKeyPart("no equals"), "");
    EXPECT_EQ(GetValuePart("no equals"), "");
    EXPECT_EQ(GetKeyPart("=v"), "");
    EXPECT_EQ(GetValuePart("k="), "");
}

TEST(TemplateReader, PlacesPairsByFamilyAndBand) {
    struct Case {
        const char* line;
        const char* band;
        int area; // -1: dropped
    };
    // With band _80211g_ only that band's keys and band-free SYS keys are kept and unknown keys
    // are dropped; with an empty band keys of any band and unknown keys are kept. An empty SYS
    // value is dropped except for the password, access-list slots stop at 256, and section
    // headers, blank lines and lines without a value are dropped.
    const Case cases[] = {
        {"SYS_Mask=255.0.0.0", "_80211g_", kAreaSys},
        {"SYS_Password=", "_80211g_", kAreaSys}, // empty password kept
        {"SYS_Username=", "_80211g_", -1},
        {"AWS_80211a_SSID=x", "_80211g_", -1},
        {"AWS_80211g_SSID=x", "_80211g_", kAreaAws},
        {"MUL_80211g_Multi_Status=Enable", "_80211g_", kAreaOther},
        {"Foo=1", "_80211g_", -1},
        {"Foo=1", "", kAreaOther},
        {"AWS_80211a_SSID=x", "", kAreaAws},
        {"SCR_80211g_auth_type=Open System", "_80211g_", kAreaScr},
        {"Flt_80211g_filter_mac_add256=00:00:00:00:00:01", "_80211g_", kAreaFlt},
        {"Flt_80211g_filter_mac_add257=00:00:00:00:00:01", "_80211g_", -1},
        {"Flt_80211g_filter_mac_acl=Reject", "_80211g_", kAreaFlt},
        {"Flt_80211g_filter_mac_Items=3", "_80211g_", kAreaFlt},
        {"MUL_80211g_SSID3_Ssid=g3", "_80211g_", kAreaSsid1 + 2},
        {"MUL_80211a_SSID7_Ssid=a7", "_80211g_", -1},
        {"[Section]=x", "", -1},
        {"", "", -1},
        {"novalue", "", -1},
        {"SYS_Mask=", "_80211g_", -1},
    };
    // One line fills at most one area, so the last non-empty area is where it went, or -1 if it
    // was dropped.
    for (const Case& c : cases) {
        CMultiConfig engine;
        engine.ReadTemplateText(std::string(c.line) + "\r\n", c.band);
        int found = -1;
        for (int a = 0; a < kAreaCount; ++a) {
            if (!engine.Area(a).empty())
                found = a;
        }
        EXPECT_EQ(found, c.area) << c.line << " band " << c.band;
    }
}

TEST(TemplateReader, WepKeysGoToTheFrontOfTheirArea) {
    CMultiConfig engine;
    engine.ReadTemplateText("SCR_80211g_auth_type=Shared Key\n"
                            "SCR_80211g_key1=11111\n"
                            "SCR_80211g_key2=22222\n"
                            "MUL_80211g_SSID2_Ssid=s\n"
                            "MUL_80211g_SSID2_Key=k2\n"
                            "MUL_80211g_SSID2_KeyType=HEX\n",
                            "_80211g_");
    // Each WEP key line is put at the front as it is read, so the later key2 ends up ahead of key1
    // and other keys follow in reading order; an SSID's Key line moves ahead of its Ssid line the
    // same way while KeyType stays after.
    EXPECT_EQ(
        Keys(engine.m_scrList),
        (std::vector<std::string>{"SCR_80211g_key2", "SCR_80211g_key1", "SCR_80211g_auth_type"}));
    EXPECT_EQ(Keys(engine.SsidList(2)),
              (std::vector<std::string>{"MUL_80211g_SSID2_Key", "MUL_80211g_SSID2_Ssid",
                                        "MUL_80211g_SSID2_KeyType"}));
}

TEST(TemplateReader, ReadsCrLfAndLfFilesAlike) {
    TempDir dir;
    // Section headers and blank lines are skipped in both files, and the LF file's last line
    // counts even without a line end.
    WriteAll(dir.Path("crlf.tpl"), "SYS_Mask=255.0.0.0\r\n[x]\r\n\r\nSYS_Gateway=1.2.3.4\r\n");
    WriteAll(dir.Path("lf.tpl"), "SYS_Mask=255.0.0.0\n[x]\n\nSYS_Gateway=1.2.3.4");
    for (const char* name : {"crlf.tpl", "lf.tpl"}) {
        CMultiConfig engine;
        engine.ReadTemplate(dir.Path(name).c_str(), "_80211g_");
        EXPECT_EQ(ToVector(engine.m_sysList).size(), 2u) << name;
        EXPECT_EQ(ValueOf(engine.m_sysList, "SYS_Mask"), "255.0.0.0") << name;
        EXPECT_EQ(ValueOf(engine.m_sysList, "SYS_Gateway"), "1.2.3.4") << name;
    }
    CMultiConfig engine;
    // A missing file leaves every area empty.
    engine.ReadTemplate(dir.Path("missing.tpl").c_str(), "");
    for (int a = 0; a < kAreaCount; ++a)
        EXPECT_TRUE(engine.Area(a).empty());
}

TEST(TemplateReader, FullTemplateFillsEveryArea) {
    CMultiConfig engine;
    // The full fixture template fills every area and holds both multi-SSID and filter keys.
    engine.ReadTemplate(Fixture("kwr5170-config.tpl").c_str(), "_80211g_");
    for (int a = 0; a < kAreaCount; ++a)
        EXPECT_FALSE(engine.Area(a).empty()) << "area " << a;
    EXPECT_TRUE(engine.HasMultiSsidKeys());
    EXPECT_TRUE(engine.HasFilterKeys());
    CMultiConfig none;
    // The acl mode line alone does not make HasFilterKeys true, and no MUL line means no
    // multi-SSID keys.
    none.ReadTemplateText("Flt_80211g_filter_mac_acl=Reject\nSYS_Mask=1\n", "_80211g_");
    EXPECT_FALSE(none.HasMultiSsidKeys());
    EXPECT_FALSE(none.HasFilterKeys());
}

TEST(KeySlots, ConvertKeyIndexes) {
    struct Case {
        const char* text;
        std::vector<std::pair<int, int>> slots;
    };
    // A KeyIndex line gives a slot of SSID and key number, Second as 2 and Fourth as 4. A word not
    // matched exactly, even a lowercase one, pushes the pending slot: {0,0} when it comes first,
    // and a copy of SSID 1's {1,4} after the first line. Lines without KeyIndex give no slot.
    const Case cases[] = {
        {"MUL_80211g_SSID3_KeyIndex=Second\n", {{3, 2}}},
        {"MUL_80211g_SSID3_KeyIndex=second\n", {{0, 0}}}, // another word: the pending record
        {"MUL_80211g_SSID1_KeyIndex=Fourth\nMUL_80211g_SSID2_KeyIndex=Bad\n", {{1, 4}, {1, 4}}},
        {"MUL_80211g_SSID2_Ssid=x\n", {}},
    };
    for (const Case& c : cases) {
        CMultiConfig engine;
        engine.ReadTemplateText(c.text, "_80211g_");
        engine.ConvertKeyIndexes();
        std::vector<std::pair<int, int>> slots;
        for (const KeySlot& s : engine.m_keySlots)
            slots.emplace_back(s.ssid, s.key);
        EXPECT_EQ(slots, c.slots) << c.text;
    }
}

TEST(KeyLists, DisableMultiSsidAndResetAcl) {
    CXmlConfigDoc doc;
    ASSERT_TRUE(doc.Load(Fixture("kwr5170-config.xml").c_str()));
    CMultiConfig engine;
    // With false both calls leave the document as loaded: the multi state stays 1 and the first
    // access-list address remains.
    engine.DisableMultiSsid(false, doc);
    engine.ResetAcl(false, doc);
    CXmlRuleValue v;
    ASSERT_TRUE(doc.GetByRule("e:<wlan><inf[id=1]><multi><state>", v));
    EXPECT_EQ(v.value, "1");
    EXPECT_TRUE(doc.FindPath("e:<wlan><inf[id=1]><acl><mac[id=1]>"));

    // With true the multi state becomes 0, each of rule 66's seven fillings reads 0, and every mac
    // entry is removed while the mode element stays.
    engine.DisableMultiSsid(true, doc);
    engine.ResetAcl(true, doc);
    ASSERT_TRUE(doc.GetByRule("e:<wlan><inf[id=1]><multi><state>", v));
    EXPECT_EQ(v.value, "0");
    for (int i = 1; i <= 7; ++i) {
        ASSERT_TRUE(doc.GetByRule(FormatRule(XmlPathRuleTable[66], i, i).c_str(), v));
        EXPECT_EQ(v.value, "0") << i;
    }
    EXPECT_FALSE(doc.FindPath("e:<wlan><inf[id=1]><acl><mac>"));
    EXPECT_TRUE(doc.FindPath("e:<wlan><inf[id=1]><acl><mode>"));
}

TEST(KeyLists, SecretKeysAndChannelTokens) {
    // Passwords, passphrases, RADIUS secrets, numbered WEP keys and SSID Key lines count as
    // secret; names merely containing Key, such as Group_Key, KeyIndex, keytype or Update_Key, do
    // not.
    for (const char* key : {"SYS_Password", "SCR_80211g_passphrase", "SCR_80211a_radius_secret",
                            "SCR_80211g_key1", "SCR_80211a_key4", "MUL_80211g_SSID3_Key",
                            "MUL_80211a_SSID2_PassPhrase", "MUL_80211g_SSID1_Radius_Secret"})
        EXPECT_TRUE(IsSecretTemplateKey(key)) << key;
    for (const char* key :
         {"SYS_Username", "MUL_80211g_SSID1_Group_Key", "MUL_80211g_SSID1_KeyIndex",
          "SCR_80211g_keytype", "SCR_80211g_active_key_index", "MUL_80211a_SSID1_8021x_Update_Key",
          "AWS_80211g_SSID"})
        EXPECT_FALSE(IsSecretTemplateKey(key)) << key;

    // Whole space-separated tokens are matched, so 1 is not found in "11 12 13", and an empty list
    // or channel never matches.
    EXPECT_TRUE(ChannelListHas("1 2 3 11", "11"));
    EXPECT_FALSE(ChannelListHas("11 12 13", "1"));
    EXPECT_TRUE(ChannelListHas("36 40 44", "40"));
    EXPECT_FALSE(ChannelListHas("36,40,44", "40")); // not the device's form: one word
    EXPECT_FALSE(ChannelListHas("", "1"));
    EXPECT_FALSE(ChannelListHas("1 2", ""));
}

TEST(WorkPaths, BuiltOnlyFromADottedAddress) {
    MultiConfigWorkPaths paths;
    // The work folder is a Temp folder beside the folder holding the template, and each file is
    // named by the address plus an underscore, the upload file with a u in front.
    ASSERT_TRUE(BuildMultiConfigWorkPaths("/data/templates/office.tpl", "192.168.0.50", paths));
    EXPECT_EQ(paths.folder, "/data/Temp/");
    EXPECT_EQ(paths.downloadFile, "/data/Temp/192.168.0.50_.dcf");
    EXPECT_EQ(paths.xmlFile, "/data/Temp/192.168.0.50_.xml");
    EXPECT_EQ(paths.uploadFile, "/data/Temp/u192.168.0.50_.dcf");
    // Backslashes become slashes, so a Windows path gives C:/Temp/.
    ASSERT_TRUE(BuildMultiConfigWorkPaths("C:\\t\\a.tpl", "10.0.0.1", paths));
    EXPECT_EQ(paths.folder, "C:/Temp/");
    // Anything but four dot-separated numbers of at most 255 with nothing around them is refused,
    // so no path text can reach the file names.
    for (const char* bad : {"../../etc/passwd", "1.2.3", "1.2.3.4/../x", "256.1.1.1", "",
                            "1.2.3.4 ", "a.b.c.d", "1..2.3"})
        EXPECT_FALSE(BuildMultiConfigWorkPaths("/t/x/a.tpl", bad, paths)) << bad;
}

TEST(WorkPaths, ARelativeTemplatePathStartsFromTheCurrentFolder) {
    // Cut alone, "office.tpl" would leave the root's Temp folder as the work folder.
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.Path("cur").c_str(), 0700), 0);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path("cur"));
    struct Case {
        const char* templ;
        std::string folder;
        std::string templatePath;
    };
    // canonical is used because the expected paths start from the current folder, which may be
    // written differently from the temporary root.
    const std::string root = std::filesystem::canonical(dir.Root()).string();
    // A bare file name resolves inside cur, so its Temp goes one level above cur; a path with a
    // folder part, ./ included, is joined to cur as written and puts Temp inside cur; an absolute
    // path is used as given.
    const Case cases[] = {
        {"office.tpl", root + "/Temp/", root + "/cur/office.tpl"},
        {"templates/office.tpl", root + "/cur/Temp/", root + "/cur/templates/office.tpl"},
        {"./office.tpl", root + "/cur/Temp/", root + "/cur/./office.tpl"},
        {"/abs/templates/office.tpl", "/abs/Temp/", "/abs/templates/office.tpl"},
    };
    MultiConfigWorkPaths paths;
    for (const Case& c : cases) {
        ASSERT_TRUE(BuildMultiConfigWorkPaths(c.templ, "10.0.0.1", paths)) << c.templ;
        EXPECT_EQ(paths.folder, c.folder) << c.templ;
        EXPECT_EQ(paths.templatePath, c.templatePath) << c.templ;
        EXPECT_EQ(paths.xmlFile, c.folder + "10.0.0.1_.xml") << c.templ;
    }
    // Restores the working folder so later tests run where they started.
    std::filesystem::current_path(previous);
}

TEST(ImportHelpers, SplitStringListAndTemplateKeys) {
    struct Case {
        const char* text;
        std::vector<std::string> tokens;
    };
    // Tokens end at a single space and leading spaces are skipped, but after a separator a second
    // space stays in the next token; blank input gives no tokens.
    const Case cases[] = {
        {"1 2 3", {"1", "2", "3"}},
        {"  1 6", {"1", "6"}},
        {"1  6", {"1", " 6"}}, // a second space begins the next token
        {"", {}},
        {"   ", {}},
    };
    for (const Case& c : cases) {
        std::vector<CString> list;
        SplitStringList(c.text, list);
        std::vector<std::string> tokens;
        for (const CString& t : list)
            tokens.push_back(t.GetString());
        EXPECT_EQ(tokens, c.tokens) << "[" << c.text << "]";
    }
    // The AWS key counts when the second argument is 0 or 2 but not 1, and a SYS key alone does
    // not count for 0.
    std::map<std::string, std::string> keys = {{"AWS_80211g_SSID", "x"}};
    EXPECT_EQ(TemplateHasKeys(keys, 1), 0);
    EXPECT_EQ(TemplateHasKeys(keys, 0), 1);
    EXPECT_EQ(TemplateHasKeys({{"SYS_Mask", "1"}}, 0), 0);
    EXPECT_EQ(TemplateHasKeys(keys, 2), 1);
    // Accepts KWR-5580 but not KWR-5170, the bare prefix or a null pointer.
    EXPECT_FALSE(IsDualBandModelName("KWR-5170"));
    EXPECT_TRUE(IsDualBandModelName("KWR-5580"));
    EXPECT_FALSE(IsDualBandModelName("KWR"));
    EXPECT_FALSE(IsDualBandModelName(nullptr));
}
