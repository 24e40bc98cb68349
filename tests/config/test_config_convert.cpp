// Template to sectioned text, and the .dcf parse that chains the conversions.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "config/config_convert.h"
#include "config_test_util.h"
#include "platform/msgbox.h"

using namespace cfgtest;

namespace {

// Replaces the line list and runs Convert(2), the mode that fills the sections; FilesAndErrors
// shows that Convert(1) leaves System empty. Returns the same converter so calls can be chained.
CConfigConverter& Converted(CConfigConverter& converter, const std::vector<std::string>& lines) {
    converter.Lines() = lines;
    converter.Convert(2);
    return converter;
}

using Lines = std::vector<std::string>;

} // namespace

// Even with no lines, all nine headers come out, each ended by CR LF, in this fixed order starting
// with System.
TEST(ConfigConverter, EmptyTemplateGivesNineHeaders) {
    CConfigConverter converter;
    Converted(converter, {});
    EXPECT_EQ(converter.IniText(),
              "[System]\r\n[5GHz_WirelessSettings]\r\n[2.4GHz_WirelessSettings]\r\n"
              "[5GHz_SecuritySettings]\r\n[2.4GHz_SecuritySettings]\r\n[5GHz_Filter]\r\n"
              "[2.4GHz_Filter]\r\n[5GHz_MultiSSIDSettings]\r\n[2.4GHz_MultiSSIDSettings]\r\n");
}

// Calls only SortTemplateLines, with no dependency rules. A line goes to a section by its prefix
// (AWS, SCR, Flt, MUL, SYS) and by its band tag (80211a or 80211g), and that prefix is removed
// from the stored line.
TEST(ConfigConverter, SortsByBandAndFamily) {
    struct Case {
        Lines lines;
        int section;
        Lines expected;
    };
    // Traced from the cases: with 80211a WirelessMode 7, the 2.4 GHz section drops "SSID=two",
    // while mode 5 keeps it. A line with no known prefix, such as "Other=1", reaches no section.
    const Case cases[] = {
        // No 5 GHz wireless-mode line: 2.4 GHz.
        {{"AWS_80211g_SSID=net", "AWS_80211a_SSID=five"},
         CConfigConverter::kWireless24,
         {"SSID=net"}},
        {{"AWS_80211g_SSID=net", "AWS_80211a_SSID=five"}, CConfigConverter::kWireless5, {}},
        // Both wireless modes 8: the 5 GHz lines, no wireless-mode line, no 2.4 GHz line.
        {{"AWS_80211a_WirelessMode=8", "AWS_80211g_WirelessMode=8", "AWS_80211a_SSID=five",
          "AWS_80211g_SSID=two"},
         CConfigConverter::kWireless5,
         {"SSID=five"}},
        {{"AWS_80211a_WirelessMode=7", "AWS_80211g_SSID=two"}, CConfigConverter::kWireless24, {}},
        {{"AWS_80211a_WirelessMode=5", "AWS_80211g_SSID=two"},
         CConfigConverter::kWireless24,
         {"SSID=two"}},
        // A security value holding "SYS_" also lands in System, with those characters taken out.
        {{"SCR_80211g_passphrase=aSYS_b"}, CConfigConverter::kSecurity24, {"passphrase=aSYS_b"}},
        {{"SCR_80211g_passphrase=aSYS_b"}, CConfigConverter::kSystem, {"passphrase=ab"}},
        {{"Other=1", "MUL_80211g_Multi_Status=Enable"},
         CConfigConverter::kMultiSsid24,
         {"Multi_Status=Enable"}},
    };
    // Each case gets a fresh converter so that no lines carry over, and the first template line
    // names the case that failed.
    for (const Case& c : cases) {
        CConfigConverter converter;
        converter.Lines() = c.lines;
        converter.SortTemplateLines();
        EXPECT_EQ(converter.SectionLines(c.section), c.expected) << c.lines[0];
    }
}

// After a full conversion, lines whose conditions fail are dropped. DHCPclient=Enable, or no
// DHCPclient line at all, removes Mask and Gateway. An acl of Disable removes the addresses, while
// Reject keeps add1 but drops Items. WPA2-Personal keeps passphrase but drops key1 and
// radius_secret.
TEST(ConfigConverter, DependencyRules) {
    struct Case {
        Lines lines;
        int section;
        Lines expected;
    };
    const Case cases[] = {
        {{"SYS_DHCPclient=Enable", "SYS_Mask=m", "SYS_Gateway=g", "SYS_Username=u",
          "SYS_Password=p"},
         CConfigConverter::kSystem,
         {"DHCPclient=Enable", "Username=u", "Password=p"}},
        {{"SYS_DHCPclient=Disable", "SYS_Mask=m", "SYS_Gateway=g", "SYS_Username=u"},
         CConfigConverter::kSystem,
         {"DHCPclient=Disable", "Mask=m", "Gateway=g", "Username=u"}},
        {{"SYS_Mask=m", "SYS_Gateway=g", "SYS_Username=u"},
         CConfigConverter::kSystem,
         {"Username=u"}},
        {{"Flt_80211g_filter_mac_acl=Disable", "Flt_80211g_filter_mac_add1=a"},
         CConfigConverter::kFilter24,
         {"filter_mac_acl=Disable"}},
        {{"Flt_80211g_filter_mac_acl=Reject", "Flt_80211g_filter_mac_add1=a",
          "Flt_80211g_filter_mac_Items=1"},
         CConfigConverter::kFilter24,
         {"filter_mac_acl=Reject", "filter_mac_add1=a"}},
        // No rule holds: the section stays whole.
        {{"SCR_80211g_cipher_type=AES"}, CConfigConverter::kSecurity24, {"cipher_type=AES"}},
        {{"SCR_80211g_auth_type=WPA2-Personal", "SCR_80211g_autorekey=Manual",
          "SCR_80211g_passphrase=x", "SCR_80211g_key1=k", "SCR_80211g_radius_secret=s"},
         CConfigConverter::kSecurity24,
         {"auth_type=WPA2-Personal", "autorekey=Manual", "passphrase=x"}},
        {{"MUL_80211g_Multi_Status=Enable", "MUL_80211g_SSID1_Status=Enable",
          "MUL_80211g_SSID1_Security=Open System", "MUL_80211g_SSID1_Wep_Status=Enable",
          "MUL_80211g_SSID1_Key=k", "MUL_80211g_SSID1_Cipher=AES"},
         CConfigConverter::kMultiSsid24,
         {"Multi_Status=Enable", "SSID1_Status=Enable", "SSID1_Security=Open System",
          "SSID1_Wep_Status=Enable", "SSID1_Key=k"}},
    };
    for (const Case& c : cases) {
        CConfigConverter converter;
        Converted(converter, c.lines);
        EXPECT_EQ(converter.SectionLines(c.section), c.expected) << c.lines[0];
    }
    // Containment counts: SSID1_Key stays where SSID1_KeyIndex is allowed; a keyless line stays.
    Lines section = {"SSID1_Key=x", "no equals", "Other=1"};
    // Rule text holds its conditions and its allowed names between bars, split by ":". An allowed
    // name is matched by containment, so "SSID1_Key" survives through "SSID1_KeyIndex". A line
    // without "=" is kept, and only "Other=1" is removed.
    CConfigConverter::FilterSection(section, {"|*=*|:|SSID1_KeyIndex|"});
    EXPECT_EQ(section, (Lines{"SSID1_Key=x", "no equals"}));
    EXPECT_EQ(CConfigConverter::MultiSsidRules().size(), 2u + 7u * 19u);
    // rfind(text, 0) == 0 is a starts-with test: rule 2 must begin with the SSID1 Open System/WEP
    // condition and the allowed names shown.
    EXPECT_EQ(CConfigConverter::MultiSsidRules()[2].rfind(
                  "|SSID1_Status=Enable|SSID1_Security=Open System|SSID1_Wep_Status=Enable|:|"
                  "Multi_Status|SSID1_Status|SSID1_Ssid|SSID1_Visibility|SSID1_Wmm|SSID1_Security|"
                  "SSID1_Wep_Status|SSID1_KeyIndex|",
                  0),
              0u);
}

TEST(ConfigConverter, FilesAndErrors) {
    TempDir dir;
    // One line ends in CR LF and the other in LF only; ReadFile must strip both kinds.
    WriteAll(dir.Path("t.tpl"), "SYS_Username=u\r\nSYS_Password=p\n");
    CConfigConverter converter;
    ASSERT_EQ(converter.ReadFile(dir.Path("t.tpl").c_str()), 1);
    EXPECT_EQ(converter.Lines(), (Lines{"SYS_Username=u", "SYS_Password=p"}));
    converter.Convert(1); // other modes do nothing
    EXPECT_TRUE(converter.SectionLines(CConfigConverter::kSystem).empty());
    converter.Convert(2);
    ASSERT_EQ(converter.WriteIniFile(dir.Path("o.ini").c_str()), 1);
    // The 43 bytes are "[System]\r\n" (10), "Username=u\r\n" (12), "Password=p\r\n" (12) and
    // "[5GHz_Wir" (9).
    EXPECT_EQ(ReadAll(dir.Path("o.ini")).substr(0, 43),
              "[System]\r\nUsername=u\r\nPassword=p\r\n[5GHz_Wir");
    // ReadFile returns 0 for a file that is missing and 1 on success.
    EXPECT_EQ(CConfigConverter().ReadFile(dir.Path("missing").c_str()), 0);

    // Writing into a folder that does not exist must return 0 and show exactly the one scripted
    // box, answered with IDOK.
    platform::ScriptedMessageBoxes boxes;
    boxes.Expect(IDOK);
    EXPECT_EQ(converter.WriteIniFile((dir.Root() + "/no/such/o.ini").c_str()), 0);
    EXPECT_TRUE(boxes.Ok()) << boxes.Report().GetString();
}

// On success the .dcf source is overwritten with the template text and the destination receives
// the sectioned text. No third file remains.
TEST(ParseDcfFile, ReplacesBothFilesOnSuccess) {
    TempDir dir;
    const std::string source = dir.Path("device.dcf");
    const std::string destination = dir.Path("device.txt");
    WriteAll(source, ReadAll(Fixture("kwr5170-config.dcf")));
    ASSERT_TRUE(ParseDcfFile(source.c_str(), destination.c_str()));
    EXPECT_EQ(ReadAll(source), ReadAll(Fixture("kwr5170-config.tpl")));
    std::string ini = ReadAll(destination);
    EXPECT_EQ(ini.rfind("[System]\r\nDHCPclient=Disable\r\nMask=255.255.255.0\r\n", 0), 0u) << ini;
    EXPECT_NE(ini.find("[2.4GHz_Filter]\r\nfilter_mac_acl=Reject\r\nfilter_mac_add1="),
              std::string::npos);
    EXPECT_NE(ini.find("[5GHz_WirelessSettings]\r\n[2.4GHz_WirelessSettings]\r\n"),
              std::string::npos)
        << "a 2.4 GHz template leaves the 5 GHz sections bare";
    EXPECT_EQ(dir.Files().size(), 2u) << "no work file stays behind";
    struct stat st;
    ASSERT_EQ(::stat(source.c_str(), &st), 0);
    // Masking with 077 keeps only the group and other permission bits, and all of them must be
    // clear.
    EXPECT_EQ(st.st_mode & 077, 0u) << "the template holds secrets";
    // The source is no .dcf file any more: a second call fails and changes nothing.
    std::string templ = ReadAll(source);
    EXPECT_FALSE(ParseDcfFile(source.c_str(), destination.c_str()));
    EXPECT_EQ(ReadAll(source), templ);
    EXPECT_EQ(ReadAll(destination), ini);
}

// Each malformed fixture must fail with both files unchanged and no work file left. A null source
// fails, and a missing source creates nothing, not even the destination.
TEST(ParseDcfFile, FailuresLeaveBothFilesAlone) {
    for (const char* fixture : {"dcf-plain-payload.dcf", "dcf-truncated.dcf", "dcf-short.dcf"}) {
        TempDir dir;
        const std::string source = dir.Path("s.dcf");
        const std::string destination = dir.Path("d.txt");
        WriteAll(source, ReadAll(Fixture(fixture)));
        WriteAll(destination, "keep");
        EXPECT_FALSE(ParseDcfFile(source.c_str(), destination.c_str())) << fixture;
        EXPECT_EQ(ReadAll(source), ReadAll(Fixture(fixture))) << fixture;
        EXPECT_EQ(ReadAll(destination), "keep") << fixture;
        EXPECT_EQ(dir.Files().size(), 2u) << fixture;
    }
    EXPECT_FALSE(ParseDcfFile(nullptr, "x"));
    TempDir dir;
    EXPECT_FALSE(ParseDcfFile(dir.Path("missing.dcf").c_str(), dir.Path("d.txt").c_str()));
    EXPECT_TRUE(dir.Files().empty());
}
