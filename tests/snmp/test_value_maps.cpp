// The value maps of the MIB enumerations and the layer's keyword tables.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "snmp/mib_tables.h"
#include "snmp/mib_value_maps.h"

namespace {

// Walks the whole registry that GetMibValueMaps returns with its count: set insert reports false
// on a second use of a name, so a duplicate fails with that name, and each map must hold more than
// one entry, be of integer kind and have a zero case flag.
TEST(MibValueMaps, AllMapsExistOnceAndAreNotEmpty) {
    int count = 0;
    const MibValueMapEntry* maps = GetMibValueMaps(&count);
    EXPECT_EQ(235, count);
    std::set<std::string> names;
    for (int i = 0; i < count; ++i) {
        EXPECT_TRUE(names.insert(maps[i].name).second) << maps[i].name;
        EXPECT_GT(maps[i].map->GetCount(), 1) << maps[i].name;
        EXPECT_EQ(COptionList::OPTION_INT, maps[i].map->GetKind());
        EXPECT_EQ(0, maps[i].map->GetCaseFlag());
    }
}

// Entries keep the order the tables list them in, not the order of their values: entry 3 of
// Dot11ApModeMap holds 5 while entry 4 holds 4, and the priority map runs down from 3 at entry 0
// to 0 at entry 3.
TEST(MibValueMaps, RowOrderIsTheTablesOrder) {
    ASSERT_EQ(5, Dot11ApModeMap.GetCount());
    EXPECT_EQ(CString("Universal Repeater"), Dot11ApModeMap.GetEntry(3)->strText);
    EXPECT_EQ(5, Dot11ApModeMap.GetEntry(3)->nValue);
    // The fifth entry of the combo box sets 4.
    EXPECT_EQ(4, Dot11ApModeMap.GetEntry(4)->nValue);
    EXPECT_EQ(3, Dot11QosRulesPriorityMap.GetEntry(0)->nValue);
    EXPECT_EQ(0, Dot11QosRulesPriorityMap.GetEntry(3)->nValue);
    EXPECT_EQ(CString("Up"), Dot11RogueApSurveyStatusMap.GetEntry(0)->strText);
    // ValueToText takes the value as text, so the time zones are looked up by "75" and "14" rather
    // than by position.
    EXPECT_EQ(75, SntpTimeZoneIndexMap.GetCount());
    EXPECT_EQ(CString("(GMT+13:00) Nuku'alofa"), SntpTimeZoneIndexMap.ValueToText("75"));
    EXPECT_EQ(CString("(GMT-05:00) Eastern Time (US & Canada)"),
              SntpTimeZoneIndexMap.ValueToText("14"));
}

// Each row is a map, a value text and the item text it pairs with; the Dot11WifiModeMap row for
// "7" expects the value text itself back.
TEST(MibValueMaps, Conversions) {
    struct Case {
        const COptionList* map;
        const char* value;
        const char* text;
    };
    const Case toText[] = {
        {&Dot11WifiModeMap, "12", "Mixed 802.11n and 802.11g"},
        {&Dot11WifiModeMap, "14", "Mixed 802.11n, 802.11g and 802.11b"},
        {&Dot11WifiModeMap, "7", "7"},
        {&Dot11TransmitPowerMap2, "2", "50 %"},
        {&FtpUpgradeSettingCommandMap2, "3", "configSave"},
        {&FtpCommandMap2, "3", "Put"},
    };
    for (const Case& c : toText)
        EXPECT_EQ(CString(c.text), c.map->ValueToText(c.value)) << c.value;
    // TextToValue with the same maps: all three access-control maps turn "Accept" into "1", while
    // "Disable" gives "3" from the first map and comes back unchanged from the third.
    const Case toValue[] = {
        {&Dot11MacAccessControlMap, "1", "Accept"},
        {&Dot11MacAccessControlMap2, "1", "Accept"},
        {&Dot11MacAccessControlMap3, "1", "Accept"},
        {&Dot11MacAccessControlMap3, "Disable", "Disable"},
        {&Dot11MacAccessControlMap, "3", "Disable"},
    };
    for (const Case& c : toValue)
        EXPECT_EQ(CString(c.value), c.map->TextToValue(c.text)) << c.text;
}

// The keyword tables convert both ways like the value maps, and the texts are compared exactly as
// the tables spell them.
TEST(MibKeywordTables, NameTheCodes) {
    EXPECT_EQ(CString("MVT_FMV"), SnmpItemTypeKeywords.ValueToText("2"));
    EXPECT_EQ(CString("guage"), SnmpSyntaxKeywords.ValueToText("66"));
    EXPECT_EQ(CString("76"), SnmpSyntaxKeywords.TextToValue("displaystr"));
    EXPECT_EQ(CString("readwrite"), SnmpAccessKeywords.ValueToText("6"));
}

} // namespace
