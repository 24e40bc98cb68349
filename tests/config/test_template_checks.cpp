// The template checks: what each drops, changes or says.
#include <gtest/gtest.h>

#include "config/template_engine.h"
#include "config_test_util.h"

using namespace cfgtest;

namespace {

// Sets the device address so every check message starts with "Device(...)". It then reads the
// template text under the optional band filter; the empty default reads all pairs. Returns the
// same engine so a call can be chained.
CMultiConfig& Loaded(CMultiConfig& engine, const std::string& text, const char* band = "") {
    engine.m_strDeviceIp = "10.0.0.9";
    engine.ReadTemplateText(text, band);
    return engine;
}

// Wraps the given wlan content in a fixed model root and loads it from text. A load failure is
// recorded with EXPECT rather than aborting the test, and the same document is returned.
CXmlConfigDoc& Device(CXmlConfigDoc& doc, const std::string& wlanInner = "") {
    EXPECT_TRUE(doc.LoadFromText("<KWR-5170><wlan>" + wlanInner + "</wlan></KWR-5170>"));
    return doc;
}

} // namespace

// CheckChannel(2, ...) checks 2.4 GHz channel pairs against the first list by whole numbers. A
// channel found in the list is kept, a missing one is dropped with one line, and "Auto" is kept
// whatever the list. Each message shown begins its range at 1: the list "11 12 13" prints "1~13"
// and rejects 1, although "11" contains that digit. The comma-separated list rejects 6, so only
// spaces separate numbers.
TEST(CheckChannel, TwoPointFourGigahertz) {
    struct Case {
        const char* pairs;
        const char* list;
        bool kept;
        const char* text; // expected host log line, empty for none
    };
    const Case cases[] = {
        {"AWS_80211g_Channel=13\n", "1 2 3 4 5 6 7 8 9 10 11", false,
         "Device(10.0.0.9), Device's channel range is 1~11, but current value of template is 13 "
         "in 2.4G, so program will skip this parameter."},
        {"AWS_80211g_Channel=1\n", "1 2 3 4 5 6 7 8 9 10 11", true, ""},
        {"AWS_80211g_Channel=13\n", "1 2 3 4 5 6 7 8 9 10 11 12 13", true, ""},
        // Whole channel numbers only: 1 is not in a list that holds 11 but not 1.
        {"AWS_80211g_Channel=1\n", "11 12 13", false,
         "Device(10.0.0.9), Device's channel range is 1~13, but current value of template is 1 "
         "in 2.4G, so program will skip this parameter."},
        {"AWS_80211g_Channel=Auto\n", "1 2", true, ""},
        // The device's form: numbers separated by spaces, as the task reads them.
        {"AWS_80211g_Channel=6\n", " 1 2 3 4 5 6 7 8 9 10 11 ", true, ""},
        {"AWS_80211g_Channel=6\n", "1,2,3,4,5,6,7,8,9,10,11", false,
         "Device(10.0.0.9), Device's channel range is 1~11, but current value of template is 6 "
         "in 2.4G, so program will skip this parameter."},
    };
    for (const Case& c : cases) {
        CMultiConfig engine;
        Loaded(engine, c.pairs);
        CXmlConfigDoc doc;
        HostLogCapture log;
        // Only the 2.4 GHz list is filled in; the 5 GHz lists are empty.
        engine.CheckChannel(2, Device(doc), ChannelLists{c.list, "", ""});
        EXPECT_EQ(!engine.m_awsList.empty(), c.kept) << c.pairs << c.list;
        // An expected message is compared with its trailing newline; an empty one means nothing
        // may be logged.
        EXPECT_EQ(log.All(), *c.text ? std::string(c.text) + "\n" : "") << c.pairs << c.list;
    }
    // "Auto" is passed over and the next channel pair decides; later pairs are not looked at.
    CMultiConfig engine;
    // Pairs are read in order. "Auto" is passed over and 14 is the pair that decides: it is
    // dropped with one line. The pair 15 is never checked and stays, so two pairs remain, the
    // first still "Auto".
    Loaded(engine, "AWS_80211g_Channel=Auto\nAWS_80211g_Channel=14\nAWS_80211g_Channel=15\n");
    CXmlConfigDoc doc;
    HostLogCapture log;
    engine.CheckChannel(2, Device(doc), ChannelLists{"1 2 3", "", ""});
    EXPECT_EQ(Keys(engine.m_awsList).size(), 2u);
    EXPECT_EQ(ValueOf(engine.m_awsList, "AWS_80211g_Channel"), "Auto");
    EXPECT_EQ(log.Seen().size(), 1u);
}

// In 5 GHz the device's application element picks the list: 1 selects the third (outdoor) list,
// which holds 149. Both 0 and a missing element select the second (indoor) list, where 149 is
// absent, so the pair is dropped with one line.
TEST(CheckChannel, FiveGigahertzPicksIndoorOrOutdoor) {
    struct Case {
        const char* application;
        bool kept;
    };
    const Case cases[] = {{"<application>1</application>", true},  // outdoor list has 149
                          {"<application>0</application>", false}, // indoor list has not
                          {"", false}};
    for (const Case& c : cases) {
        CMultiConfig engine;
        Loaded(engine, "AWS_80211a_Channel=149\n");
        CXmlConfigDoc doc;
        HostLogCapture log;
        engine.CheckChannel(6, Device(doc, c.application), ChannelLists{"", "36 40", "149 153"});
        EXPECT_EQ(!engine.m_awsList.empty(), c.kept) << c.application;
        if (!c.kept) {
            ASSERT_EQ(log.Seen().size(), 1u);
            EXPECT_EQ(log.Seen()[0], "Device(10.0.0.9), Current channel value of 5.0G template is "
                                     "149, device don't support it, so program will skip this "
                                     "parameter.");
        }
    }
}

// CheckChannelWidth(wepMode, wirelessMode) forces a width of 20 MHz for wepMode 2 (TKIP message)
// and 1 (WEP message), but not for 3. The band word in the message comes from wirelessMode (6
// prints 5G, 2 prints 2.4G), even though both pairs carry a 5 GHz key. Only the first width pair
// is changed.
TEST(CheckChannelWidth, ByWepMode) {
    struct Case {
        int wepMode;
        int wirelessMode;
        const char* value;
        const char* text;
    };
    const Case cases[] = {
        {2, 6, "20 MHz",
         "Device(10.0.0.9), 5G mode, when authentication is TKIP, channel width can't be set to "
         "'Auto 20/40MHz',it will be set to 20MHz automaticlly. "},
        {1, 2, "20 MHz",
         "Device(10.0.0.9), 2.4G mode, when authentication is WEP, channel width can't be set to "
         "'Auto 20/40MHz',it will be set to 20MHz automaticlly. "},
        {3, 2, "Auto 20/40 MHz", ""},
    };
    for (const Case& c : cases) {
        CMultiConfig engine;
        Loaded(engine, "AWS_80211a_11nChannel_Width=Auto 20/40 MHz\n"
                       "AWS_80211a_11nChannel_Width=Auto 20/40 MHz\n");
        HostLogCapture log;
        engine.CheckChannelWidth(c.wepMode, c.wirelessMode);
        EXPECT_EQ(engine.m_awsList.front().value, c.value);
        EXPECT_EQ(engine.m_awsList.back().value, "Auto 20/40 MHz"); // only the first changes
        EXPECT_EQ(log.All(), *c.text ? std::string(c.text) + "\n" : "");
    }
}

// With AP mode 0, beacon interval must lie in 25..500 and DTIM in 1..15, both ends inclusive. A
// non-numeric beacon value "abc" reads as 0 and is dropped. The 5 GHz rate pair is dropped only
// for wireless mode 6; modes 2 and 7 keep it.
TEST(CheckWirelessSettings, RangesAndRates) {
    struct Case {
        const char* pair;
        int wirelessMode;
        bool kept;
        const char* textStart;
    };
    const Case cases[] = {
        {"AWS_80211g_Beacon_Interval=24", 2, false,
         "Device(10.0.0.9), Device's beacon interval range is 25~500, but current value of "
         "template is 24 in 2.4G"},
        {"AWS_80211g_Beacon_Interval=25", 2, true, ""},
        {"AWS_80211g_Beacon_Interval=500", 2, true, ""},
        {"AWS_80211g_Beacon_Interval=501", 2, false, "Device(10.0.0.9), Device's beacon"},
        {"AWS_80211g_Beacon_Interval=abc", 2, false,
         "Device(10.0.0.9), Device's beacon interval "
         "range is 25~500, but current value of "
         "template is 0"},
        {"AWS_80211g_DTIM=0", 2, false, "Device(10.0.0.9), Device's DTIM Interval range is 1~15"},
        {"AWS_80211g_DTIM=1", 2, true, ""},
        {"AWS_80211g_DTIM=15", 2, true, ""},
        {"AWS_80211g_DTIM=16", 2, false, "Device(10.0.0.9), Device's DTIM"},
        {"AWS_80211a_Rate=Auto", 2, true, ""},
        {"AWS_80211a_Rate=Auto", 7, true, ""},
        {"AWS_80211a_Rate=Auto", 6, false,
         "Device(10.0.0.9), When current wireless mode include 11n in 5G, can't set value for "
         "data rate, so program will skip this parameter."},
    };
    for (const Case& c : cases) {
        CMultiConfig engine;
        Loaded(engine, std::string(c.pair) + "\n");
        HostLogCapture log;
        engine.CheckWirelessSettings(0, c.wirelessMode);
        EXPECT_EQ(!engine.m_awsList.empty(), c.kept) << c.pair;
        if (*c.textStart) {
            ASSERT_EQ(log.Seen().size(), 1u) << c.pair;
            // rfind with position 0 succeeds only at index 0, so this checks that the line starts
            // with the expected text.
            EXPECT_EQ(log.Seen()[0].rfind(c.textStart, 0), 0u) << log.Seen()[0];
        } else {
            EXPECT_TRUE(log.Seen().empty()) << c.pair << log.All();
        }
    }
}

// AP mode 3 makes the engine give up Multi-Config for the band with one line. It empties the AWS,
// SCR and Flt lists and the SSID 1 list. It keeps the SYS pair and leaves "MUL_80211g_Other" as
// the only entry in m_otherList.
TEST(CheckWirelessSettings, ApModeOtherThanAccessPoint) {
    CMultiConfig engine;
    Loaded(engine,
           "SYS_Mask=255.0.0.0\nAWS_80211g_SSID=a\nSCR_80211g_auth_type=Open System\n"
           "Flt_80211g_filter_mac_acl=Reject\nMUL_80211g_SSID1_Ssid=s\n"
           "MUL_80211g_Multi_Status=Enable\nMUL_80211g_Other=Keep\n",
           "_80211g_");
    HostLogCapture log;
    engine.CheckWirelessSettings(3, 2);
    ASSERT_EQ(log.Seen().size(), 1u);
    EXPECT_EQ(log.Seen()[0], "Device(10.0.0.9), The device does not support Multi-Config in the "
                             "current ap mode of 2.4G, the program will skip the device "
                             "Multi-config setting.");
    EXPECT_EQ(engine.m_sysList.size(), 1u);
    EXPECT_TRUE(engine.m_awsList.empty() && engine.m_scrList.empty() && engine.m_fltList.empty());
    EXPECT_TRUE(engine.SsidList(1).empty());
    EXPECT_EQ(Keys(engine.m_otherList), std::vector<std::string>{"MUL_80211g_Other"});
}

// "Open System / Shared Key" always becomes "Open System" with a message. Plain "Shared Key" is
// kept only when multi-SSID is off in both places. It becomes "Open System" when the template
// enables Multi_Status or when m_nDeviceMultiState is 1, and each case has its own message.
TEST(CheckWirelessSettings, SharedKeyOfThePrimarySsid) {
    struct Case {
        const char* auth;
        const char* other;
        int deviceMulti;
        const char* result;
        const char* textPart;
    };
    const Case cases[] = {
        {"Open System / Shared Key", "", 0, "Open System",
         "doesn't support 'Open System / Shared Key'"},
        {"Shared Key", "", 0, "Shared Key", ""},
        {"Shared Key", "MUL_80211g_Multi_Status=Enable\n", 0, "Open System",
         "If multi-ssid is enabled in the template"},
        {"Shared Key", "", 1, "Open System", "If multi-ssid is enabled in device"},
    };
    for (const Case& c : cases) {
        CMultiConfig engine;
        Loaded(engine, std::string("SCR_80211g_auth_type=") + c.auth + "\n" + c.other, "_80211g_");
        engine.m_nDeviceMultiState = c.deviceMulti;
        HostLogCapture log;
        engine.CheckWirelessSettings(0, 2);
        EXPECT_EQ(ValueOf(engine.m_scrList, "SCR_80211g_auth_type"), c.result) << c.auth;
        if (*c.textPart) {
            EXPECT_NE(log.All().find(c.textPart), std::string::npos) << log.All();
        } else {
            EXPECT_TRUE(log.Seen().empty());
        }
    }
}

// A primary key size of 152 bits drops every primary SCR pair, including the auth type. SSID 2's
// "Shared Key" becomes "Open System". SSID 3, whose key size is also 152 bits, keeps only its Ssid
// and Status pairs, and its security, WEP, key and cipher pairs are dropped. Each of the three
// changes logs its own message.
TEST(CheckWirelessSettings, KeySizesAndMultiSsidSecurity) {
    CMultiConfig engine;
    Loaded(engine,
           "SCR_80211g_keysize=152 Bits\nSCR_80211g_auth_type=Open System\n"
           "MUL_80211g_SSID2_Security=Shared Key\n"
           "MUL_80211g_SSID3_Ssid=s3\nMUL_80211g_SSID3_Status=Enable\n"
           "MUL_80211g_SSID3_Security=Open System\nMUL_80211g_SSID3_Wep_Status=Enable\n"
           "MUL_80211g_SSID3_KeyIndex=First\nMUL_80211g_SSID3_KeyType=HEX\n"
           "MUL_80211g_SSID3_KeySize=152 Bits\nMUL_80211g_SSID3_Key=abc\n"
           "MUL_80211g_SSID3_Cipher=AES\n",
           "_80211g_");
    HostLogCapture log;
    engine.CheckWirelessSettings(0, 2);
    EXPECT_TRUE(engine.m_scrList.empty());
    EXPECT_EQ(ValueOf(engine.SsidList(2), "MUL_80211g_SSID2_Security"), "Open System");
    EXPECT_EQ(Keys(engine.SsidList(3)),
              (std::vector<std::string>{"MUL_80211g_SSID3_Ssid", "MUL_80211g_SSID3_Status"}));
    EXPECT_NE(log.All().find("key size of 152 bits, some parameters of wireless security of 2.4G"),
              std::string::npos);
    EXPECT_NE(log.All().find("Shared Key security in the Multi-SSID 2 settings of 2.4G"),
              std::string::npos);
    EXPECT_NE(log.All().find("of Multi-SSID 3 security of 2.4G will not take effect."),
              std::string::npos);
}

// The 2.4 GHz width pair is forced to 20 MHz by channel 13, a TKIP cipher, or WEP enabled, each
// with its own message. Channel 6 and AES keep "Auto 20/40 MHz" and log nothing. A 5 GHz channel
// of 165 logs nothing here, and this template has only a 2.4 GHz width pair.
TEST(CheckWirelessSettings, ChannelWidthAtBandEdgesAndWithTkipOrWep) {
    struct Case {
        const char* pairs;
        const char* width;
        const char* textPart;
    };
    const Case cases[] = {
        {"AWS_80211g_Channel=13\n", "20 MHz", "2.4G mode, when channel is 13,"},
        {"AWS_80211g_Channel=6\n", "Auto 20/40 MHz", ""},
        {"AWS_80211a_Channel=165\n", "", ""}, // the 5 GHz width pair is missing: no change
        {"SCR_80211g_cipher_type=TKIP\n", "20 MHz", "2.4G mode, when authentication is TKIP"},
        {"SCR_80211g_wep_status=Enable\n", "20 MHz", "2.4G mode, when authentication is WEP"},
        {"SCR_80211g_cipher_type=AES\n", "Auto 20/40 MHz", ""},
    };
    for (const Case& c : cases) {
        CMultiConfig engine;
        Loaded(engine, std::string(c.pairs) + "AWS_80211g_11nChannel_Width=Auto 20/40 MHz\n");
        HostLogCapture log;
        engine.CheckWirelessSettings(0, 2);
        std::string width = ValueOf(engine.m_awsList, "AWS_80211g_11nChannel_Width");
        if (*c.width) {
            EXPECT_EQ(width, c.width) << c.pairs;
        }
        if (*c.textPart) {
            EXPECT_NE(log.All().find(c.textPart), std::string::npos) << c.pairs << log.All();
        } else {
            EXPECT_TRUE(log.Seen().empty()) << c.pairs << log.All();
        }
    }
}

// Enterprise security makes the engine switch the embedded RADIUS state to 0, creating the element
// when needed. SSID 4 (802.1x) gets a multi/index[id=4] entry with state 0, although the device
// XML had none. The primary's wpa gets embradius/state 0. The SSID 2 line is logged first, then
// the primary one, and both name 2.4G. The 5 GHz personal SSID gets no index element, and the
// template pairs are left in m_scrList.
TEST(CheckEnterpriseRadius, SetsTheExternalSource) {
    CMultiConfig engine;
    Loaded(engine, "SCR_80211g_auth_type=WPA2-Enterprise\nSCR_80211a_auth_type=WPA-Enterprise\n"
                   "MUL_80211g_SSID4_Security=802.1x\nMUL_80211a_SSID2_Security=WPA-Personal\n");
    CXmlConfigDoc doc;
    Device(doc, "<inf id=\"1\"><wpa /></inf>");
    HostLogCapture log;
    engine.CheckEnterpriseRadius(doc);
    ASSERT_EQ(log.Seen().size(), 2u) << log.All();
    EXPECT_EQ(log.Seen()[0], "Device(10.0.0.9), In Multi-SSID 4 of 2.4G mode, when authentication "
                             "is set to WPA-Enterprise in application template, the Radius Server "
                             "mode of External will arise automatically.");
    EXPECT_EQ(log.Seen()[1], "Device(10.0.0.9), In wireless of 2.4G mode, when authentication is "
                             "set to WPA-Enterprise in application template, the Radius Server "
                             "mode of External will arise automatically.");
    CXmlRuleValue v;
    ASSERT_TRUE(doc.GetByRule("e:<wlan><inf[id=1]><multi><index[id=4]><embradius_state>", v));
    EXPECT_EQ(v.value, "0");
    ASSERT_TRUE(doc.GetByRule("e:<wlan><inf[id=1]><wpa><embradius><state>", v));
    EXPECT_EQ(v.value, "0");
    EXPECT_FALSE(doc.FindPath("e:<wlan><inf[id=1]><multi><index[id=2]>"));
    EXPECT_EQ(engine.m_scrList.size(), 2u); // the pairs stay
}

// Personal security sets autorekey enable to 0 only where the device XML already has that switch:
// the primary SSID and SSID 1. SSID 2 lacks the element and gets none created. Nothing is logged.
TEST(CheckPersonalAutoRekey, OnlyWhereTheSwitchExists) {
    CMultiConfig engine;
    Loaded(engine, "SCR_80211g_auth_type=WPA2-Personal\nMUL_80211g_SSID1_Security=WPA-Personal\n"
                   "MUL_80211g_SSID2_Security=WPA-Personal\n");
    CXmlConfigDoc doc;
    Device(doc, "<inf id=\"1\"><autorekey><ssid><enable>1</enable></ssid></autorekey><multi>"
                "<index id=\"1\"><autorekey><enable>1</enable></autorekey></index>"
                "<index id=\"2\" /></multi></inf>");
    HostLogCapture log;
    engine.CheckPersonalAutoRekey(doc);
    EXPECT_TRUE(log.Seen().empty());
    CXmlRuleValue v;
    ASSERT_TRUE(doc.GetByRule("e:<wlan><inf[id=1]><autorekey><ssid><enable>", v));
    EXPECT_EQ(v.value, "0");
    ASSERT_TRUE(doc.GetByRule("e:<wlan><inf[id=1]><multi><index[id=1]><autorekey><enable>", v));
    EXPECT_EQ(v.value, "0");
    EXPECT_FALSE(doc.FindPath("e:<wlan><inf[id=1]><multi><index[id=2]><autorekey>"));
}

// The console protocol is written only when both Telnet and SSH pairs are present. Telnet Disable
// with SSH Enable gives 0, Enable with Disable gives 1, and both Enable gives 2. A lone Telnet
// pair, or no such pair, leaves the preset 9.
TEST(ApplyConsoleOption, FirstDecidingPair) {
    struct Case {
        const char* pairs;
        const char* protocol; // empty: unchanged
    };
    const Case cases[] = {
        {"SYS_Telnet_option=Disable\nSYS_IsSSH=Enable\n", "0"},
        {"SYS_Telnet_option=Enable\nSYS_IsSSH=Disable\n", "1"},
        {"SYS_Telnet_option=Enable\nSYS_IsSSH=Enable\n", "2"},
        {"SYS_Telnet_option=Enable\n", ""},
        {"SYS_Mask=1\n", ""},
    };
    for (const Case& c : cases) {
        CMultiConfig engine;
        Loaded(engine, c.pairs);
        CXmlConfigDoc doc;
        ASSERT_TRUE(doc.LoadFromText("<M><sys><consoleprotocol><protocol>9</protocol>"
                                     "</consoleprotocol></sys></M>"));
        engine.ApplyConsoleOption(doc);
        CXmlRuleValue v;
        ASSERT_TRUE(doc.GetByRule(XmlPathRuleTable[131], v));
        EXPECT_EQ(v.value, *c.protocol ? c.protocol : "9") << c.pairs;
    }
}

// ValidateTemplate rebuilds m_pairList in this order: the active key index, SYS, SCR, Flt, the
// Multi_Status pair, then SSIDs by number. Telnet and SSH pairs do not appear in it. The empty
// password is kept. Values holding any of > < [ ] : " | are refused with one line each, logged in
// template order.
TEST(ValidateTemplate, MergesRefusesAndOrders) {
    CMultiConfig engine;
    Loaded(engine, "SYS_Telnet_option=Enable\nSYS_IsSSH=Disable\nSYS_Password=\nSYS_Username=a|b\n"
                   "SCR_80211g_wep_status=Enable\nSCR_80211g_cipher_type=AES\n"
                   "SCR_80211g_key1=ab<cd\nSCR_80211g_active_key_index=Second\n"
                   "SCR_80211a_active_key_index=Third\nAWS_80211g_SSID=my:net\n"
                   "Flt_80211g_filter_mac_add1=00:11:22:33:44:55\n"
                   "MUL_80211g_SSID2_Cipher=AES\nMUL_80211g_SSID2_Wep_Status=Enable\n"
                   "MUL_80211g_SSID1_Ssid=one\nMUL_80211g_Multi_Status=Enable\n");
    HostLogCapture log;
    engine.ValidateTemplate();
    std::vector<std::string> keys = Keys(engine.m_pairList);
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "SCR_80211g_active_key_index", "SYS_Password", "SCR_80211g_cipher_type",
                        "Flt_80211g_filter_mac_add1", "MUL_80211g_Multi_Status",
                        "MUL_80211g_SSID1_Ssid", "MUL_80211g_SSID2_Cipher"}));
    ASSERT_EQ(log.Seen().size(), 3u) << log.All();
    EXPECT_EQ(log.Seen()[0], "Device(10.0.0.9), There are some invalid characters('>' '<' '[' ']' "
                             "':' '\"' '|') in the parameters of the template configuration, and "
                             "the procedure will skip the parameter(a|b) setting.");
    // A refused secret is not written into the log: only its length shows.
    EXPECT_NE(log.Seen()[1].find("skip the parameter(*****) setting."), std::string::npos);
    EXPECT_EQ(log.All().find("ab<cd"), std::string::npos);
    EXPECT_NE(log.Seen()[2].find("skip the parameter(my:net) setting."), std::string::npos);
}
