/*
 * Defines the value-to-text maps for enumerated device settings. Each map is a COptionList built
 * over a row array of value and display text. Many maps are built from the same row array, so
 * editing an array changes every map built from it. The same word can carry different numbers in
 * different arrays, so text shown by one map cannot be looked up in another. GetMibValueMaps
 * exposes all the maps by name through a static table, which lets a caller find a map from a name
 * string.
 */
#include "snmp/mib_value_maps.h"

namespace {

// Rows in table order, each table ended by {0, nullptr}.

// Dot11ApModeMap
const OptionRow kTable1[] = {
    {1, "Access Point"},       {2, "WDS with AP"},     {3, "WDS"},
    {5, "Universal Repeater"}, {4, "Wireless Client"}, {0, nullptr},
};

// Dot11MssidStateMap, Dot11MssIndividualStateMap2, Dot11MacCloneStatusMap,
// EmailNtfAuthenticationMap and others
const OptionRow kTable2[] = {
    {0, "disabled"},
    {1, "enabled"},
    {0, nullptr},
};

// Dot11MssidStateMap2, Dot11SsidBroadcastMap, Dot11AutoChannelScanMap, Dot11EncryptionMap and
// others
const OptionRow kTable3[] = {
    {0, "Disable"},
    {1, "Enable"},
    {0, nullptr},
};

// Dot11ApModeMap2
const OptionRow kTable4[] = {
    {1, "Access Point"},       {2, "WDS with AP"},     {3, "WDS"},
    {4, "Universal Repeater"}, {5, "Wireless Client"}, {0, nullptr},
};

// Dot11AuthenticationMap, Dot11MssidAuthenticationMap, Dot11MssidAuthenticationMap2
const OptionRow kTable5[] = {
    {1, "Open System"},
    {2, "Shared Key"},
    {3, "Open System / Shared Key"},
    {4, "WPA-Personal"},
    {5, "WPA-Enterprise"},
    {6, "WPA2-Personal"},
    {7, "WPA2-Enterprise"},
    {8, "WPA-Auto-Personal"},
    {9, "WPA-Auto-Enterprise"},
    {10, "802.1x"},
    {0, nullptr},
};

// Dot11KeyIndexMap, Dot11MssidWepKeyIndexMap, Dot11KeyIndexMap2, Dot11MssidWepKeyIndexMap2
const OptionRow kTable6[] = {
    {1, "First"}, {2, "Second"}, {3, "Third"}, {4, "Fourth"}, {0, nullptr},
};

// Dot11CipherTypeMap, Dot11MssidCipherTypeMap, Dot11CipherTypeMap2, Dot11MssidCipherTypeMap2
const OptionRow kTable7[] = {
    {1, "Auto"}, {2, "AES"}, {3, "TKIP"}, {4, "WEP"}, {0, nullptr},
};

// Dot11KeyEntryMethodMap, Dot11WepKeyEntryMethodMap, Dot11KeyEntryMethodMap2
const OptionRow kTable8[] = {
    {1, "ASCII"},
    {2, "HEX"},
    {0, nullptr},
};

// Dot11SiteSurveyRefreshgMap
const OptionRow kTable9[] = {
    {0, "Nothing"},
    {1, "Refresh"},
    {0, nullptr},
};

// Dot11SiteSurveyWirelessModeMap
const OptionRow kTable10[] = {
    {0, "a"},
    {2, "b"},
    {3, "g"},
    {0, nullptr},
};

// Dot11MultioverwdsconsistentMap
const OptionRow kTable11[] = {
    {0, "nothing"},
    {1, "Consistent"},
    {0, nullptr},
};

// Dot11WifiModeMap
const OptionRow kTable12[] = {
    {2, "802.11b Only"},
    {4, "802.11g Only"},
    {6, "Mixed 802.11g and 802.11b"},
    {8, "802.11n Only"},
    {12, "Mixed 802.11n and 802.11g"},
    {14, "Mixed 802.11n, 802.11g and 802.11b"},
    {0, nullptr},
};

// Dot11ChannelWidthMap
const OptionRow kTable13[] = {
    {1, "20 MHz"},
    {2, "Auto 20/40 MHz"},
    {0, nullptr},
};

// LanIfGetIpAddressFromMap
const OptionRow kTable14[] = {
    {1, "Static (Manual)"},
    {2, "Dynamic (DHCP)"},
    {0, nullptr},
};

// LanIfEthPortTypeMap
const OptionRow kTable15[] = {
    {0, "Auto"},           {1, "100M FullDuplex"}, {2, "100M HalfDuplex"},
    {3, "10M FullDuplex"}, {4, "10M HalfDuplex"},  {0, nullptr},
};

// Dot11TransmitPowerMap
const OptionRow kTable16[] = {
    {1, "100%"}, {2, "50%"}, {3, "25%"}, {4, "12.5%"}, {0, nullptr},
};

// Dot11RadioWaveMap, Dot11ClientPsmMap, SchedulingWirelessMap, Dot11RadioWaveMap2
const OptionRow kTable17[] = {
    {0, "Off"},
    {1, "On"},
    {0, nullptr},
};

// Dot11WifiMode24GMap
const OptionRow kTable18[] = {
    {6, "Mixed 802.11n,802.11g and 802.11b"},
    {3, "Mixed 802.11g and 802.11b"},
    {2, "802.11n Only"},
    {0, nullptr},
};

// Dot11WifiMode5GMap
const OptionRow kTable19[] = {
    {9, "Mixed 802.11n, 802.11a"},
    {8, "802.11n Only"},
    {7, "802.11a only"},
    {0, nullptr},
};

// Dot11WifiModeMap2
const OptionRow kTable20[] = {
    {9, "Mixed 802.11n, 802.11a"},
    {8, "802.11n Only"},
    {7, "802.11a only"},
    {6, "Mixed 802.11n,802.11g and 802.11b"},
    {3, "Mixed 802.11g and 802.11b"},
    {2, "802.11n Only"},
    {0, nullptr},
};

// Dot11TransmitPowerMap2
const OptionRow kTable21[] = {
    {1, "100 %"}, {2, "50 %"}, {3, "25 %"}, {4, "12.5 %"}, {0, nullptr},
};

// Dot11LinkIntegrateMap2
const OptionRow kTable22[] = {
    {0, "Link-Down"},
    {1, "Link-Up"},
    {0, nullptr},
};

// Dot11MacAccessControlMap, Dot11MacAccessControlMap2, Dot11IpAccessControlMap
const OptionRow kTable23[] = {
    {1, "Accept"},
    {2, "Reject"},
    {3, "Disable"},
    {0, nullptr},
};

// Dot11BandMap
const OptionRow kTable24[] = {
    {0, "2.4GHz"},
    {1, "5GHz"},
    {0, nullptr},
};

// DhcpServerStaticStatusMap
const OptionRow kTable25[] = {
    {0, "OFF"},
    {1, "ON"},
    {0, nullptr},
};

// RefreshCurrentDynamicListMap, Dot11RogueApSurveyRefreshMap, Dot11RogueApSurveyRefreshMap2,
// Dot11PortListRefreshMap and others
const OptionRow kTable26[] = {
    {0, "nothing"},
    {1, "refresh"},
    {0, nullptr},
};

// Dot11MssidKeyTypeMap, Dot11MssidKeyTypeMap2
const OptionRow kTable27[] = {
    {2, "HEX"},
    {1, "ASCII"},
    {0, nullptr},
};

// Dot11MssidPriorityMap
const OptionRow kTable28[] = {
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {0, nullptr},
};

// RogueApListSecurityMap, RogueApRecordSecurityMap
const OptionRow kTable29[] = {
    {0, "OFF"},
    {1, "WEP"},
    {2, "WPA-Enterprise"},
    {3, "WPA-Personal"},
    {4, "WPA2-Enterprise"},
    {5, "WPA2-Personal"},
    {6, "WPA-Auto-Enterprise"},
    {7, "WPA-Auto-Personal"},
    {0, nullptr},
};

// RogueApListModeMap, Dot11RogueApSurveyModeMap
const OptionRow kTable30[] = {
    {2, "N"},
    {1, "G"},
    {4, "B"},
    {0, nullptr},
};

// RogueApRecordModeMap
const OptionRow kTable31[] = {
    {0, "802.11a"}, {2, "802.11b"}, {3, "802.11g"}, {4, "802.11n"}, {0, nullptr},
};

// Dot11RogueApSurveyTypeMap
const OptionRow kTable32[] = {
    {1, "New"}, {2, "Valid"}, {3, "Neighborhood"}, {4, "Rogue"}, {0, nullptr},
};

// Dot11RogueApSurveyStatusMap
const OptionRow kTable33[] = {
    {2, "Up"},
    {1, "Down"},
    {0, nullptr},
};

// ManagerIpAddressStatusMap
const OptionRow kTable34[] = {
    {0, "Disable"}, {1, "VLANID"}, {2, "IP"}, {3, "Both"}, {0, nullptr},
};

// AdminAPwithWlanMap, ManagermentSsidStatusMap, Dot11APArrayStatusMap, Dot11dot11QosStateMap and
// others
const OptionRow kTable35[] = {
    {0, "disable"},
    {1, "enable"},
    {0, nullptr},
};

// ManagermentSsidNumMap
const OptionRow kTable36[] = {
    {0, "Primary SSID"}, {1, "multi-ssid1"}, {2, "multi-ssid2"},
    {3, "multi-ssid3"},  {4, "multi-ssid4"}, {5, "multi-ssid5"},
    {6, "multi-ssid6"},  {7, "multi-ssid7"}, {0, nullptr},
};

// TimeoutMap, TimeoutMap2
const OptionRow kTable37[] = {
    {0, "Never"},   {1, "1 Min"},   {2, "3 Mins"}, {3, "5 Mins"},
    {4, "10 Mins"}, {5, "15 Mins"}, {0, nullptr},
};

// FtpCommandMap2
const OptionRow kTable38[] = {
    {1, "Connect"}, {2, "Get"}, {3, "Put"}, {4, "Nothing"}, {5, "putacl"}, {0, nullptr},
};

// FtpUpgradeSettingCommandMap2
const OptionRow kTable39[] = {
    {1, "firmwareUpdate"},
    {2, "configSetting"},
    {3, "configSave"},
    {4, "reboot"},
    {5, "factoryReset"},
    {6, "nothing"},
    {7, "certificateFileUpdate"},
    {8, "keyFileUpdate"},
    {9, "getacl"},
    {0, nullptr},
};

// SntpTimeZoneIndexMap
const OptionRow kTable40[] = {
    {1, "(GMT-12:00) International Date Line West"},
    {2, "(GMT-11:00) Midway Island, Samoa"},
    {3, "(GMT-10:00) Hawaii"},
    {4, "(GMT-09:00) Alaska"},
    {5, "(GMT-08:00) Pacific Time (US & Canada); Tijuana"},
    {6, "(GMT-07:00) Arizona"},
    {7, "(GMT-07:00) Chihuahua, La Paz, Mazatlan"},
    {8, "(GMT-07:00) Mountain Time (US & Canada)"},
    {9, "(GMT-06:00) Central America"},
    {10, "(GMT-06:00) Central Time (US & Canada)"},
    {11, "(GMT-06:00) Guadalajara, Mexico City, Monterrey"},
    {12, "(GMT-06:00) Saskatchewan"},
    {13, "(GMT-05:00) Bogota, Lima, Quito"},
    {14, "(GMT-05:00) Eastern Time (US & Canada)"},
    {15, "(GMT-05:00) Indiana (East)"},
    {16, "(GMT-04:00) Atlantic Time (Canada)"},
    {17, "(GMT-04:00) Caracas, La Paz"},
    {18, "(GMT-04:00) Santiago"},
    {19, "(GMT-03:30) Newfoundland"},
    {20, "(GMT-03:00) Brasilia"},
    {21, "(GMT-03:00) Buenos Aires, Georgetown"},
    {22, "(GMT-03:00) Greenland"},
    {23, "(GMT-02:00) Mid-Atlantic"},
    {24, "(GMT-01:00) Azores"},
    {25, "(GMT-01:00) Cape Verde Is."},
    {26, "(GMT) Casablanca, Monrovia"},
    {27, "(GMT) Greenwich Mean Time : Dublin, Edinburgh, Lisbon, London"},
    {28, "(GMT+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna"},
    {29, "(GMT+01:00) Belgrade, Bratislava, Budapest, Ljubljana, Prague"},
    {30, "(GMT+01:00) Brussels, Copenhagen, Madrid, Paris"},
    {31, "(GMT+01:00) Sarajevo, Skopje, Warsaw, Zagreb"},
    {32, "(GMT+01:00) West Central Africa"},
    {33, "(GMT+02:00) Athens, Istanbul, Minsk"},
    {34, "(GMT+02:00) Bucharest"},
    {35, "(GMT+02:00) Cairo"},
    {36, "(GMT+02:00) Harare, Pretoria"},
    {37, "(GMT+02:00) Helsinki, Kyiv, Riga, Sofia, Tallinn, Vilnius"},
    {38, "(GMT+02:00) Jerusalem"},
    {39, "(GMT+03:00) Baghdad"},
    {40, "(GMT+03:00) Kuwait, Riyadh"},
    {41, "(GMT+03:00) Moscow, St. Petersburg, Volgograd"},
    {42, "(GMT+03:00) Nairobi"},
    {43, "(GMT+03:30) Tehran"},
    {44, "(GMT+04:00) Abu Dhabi, Muscat"},
    {45, "(GMT+04:00) Baku, Tbilisi, Yerevan"},
    {46, "(GMT+04:30) Kabul"},
    {47, "(GMT+05:00) Ekaterinburg"},
    {48, "(GMT+05:00) Islamabad, Karachi, Tashkent"},
    {49, "(GMT+05:30) Chennai, Kolkata, Mumbai, New Delhi"},
    {50, "(GMT+05:45) Kathmandu"},
    {51, "(GMT+06:00) Almaty, Novosibirsk"},
    {52, "(GMT+06:00) Astana, Dhaka"},
    {53, "(GMT+06:00) Sri Jayawardenepura"},
    {54, "(GMT+06:30) Rangoon"},
    {55, "(GMT+07:00) Bangkok, Hanoi, Jakarta"},
    {56, "(GMT+07:00) Krasnoyarsk"},
    {57, "(GMT+08:00) Beijing, Chongqing, Hong Kong, Urumqi"},
    {58, "(GMT+08:00) Irkutsk, Ulaan Bataar"},
    {59, "(GMT+08:00) Kuala Lumpur, Singapore"},
    {60, "(GMT+08:00) Perth"},
    {61, "(GMT+08:00) Taipei"},
    {62, "(GMT+09:00) Osaka, Sapporo, Tokyo"},
    {63, "(GMT+09:00) Seoul"},
    {64, "(GMT+09:00) Yakutsk"},
    {65, "(GMT+09:30) Adelaide"},
    {66, "(GMT+09:30) Darwin"},
    {67, "(GMT+10:00) Brisbane"},
    {68, "(GMT+10:00) Canberra, Melbourne, Sydney"},
    {69, "(GMT+10:00) Guam, Port Moresby"},
    {70, "(GMT+10:00) Hobart"},
    {71, "(GMT+10:00) Vladivostok"},
    {72, "(GMT+11:00) Magadan, Solomon Is., New Caledonia"},
    {73, "(GMT+12:00) Auckland, Wellington"},
    {74, "(GMT+12:00) Fiji, Kamchatka, Marshall Is."},
    {75, "(GMT+13:00) Nuku'alofa"},
    {0, nullptr},
};

// SntpIntervalMap
const OptionRow kTable41[] = {
    {1, "1 Day"},
    {2, "3 Days"},
    {3, "7 Days"},
    {0, nullptr},
};

// SntpDstStartMonthMap
const OptionRow kTable42[] = {
    {1, "Jan"}, {2, "Feb"}, {3, "Mar"},  {4, "Apr"},  {5, "May"},  {6, "Jun"},   {7, "Jul"},
    {8, "Aug"}, {9, "Sep"}, {10, "Oct"}, {11, "Nov"}, {12, "Dec"}, {0, nullptr},
};

// SntpDstStartWeekMap
const OptionRow kTable43[] = {
    {1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {5, "5th"}, {0, nullptr},
};

// SntpDstStartDayOfWeekMap, Dot11MssidAutoRekeyStartWeekMap, Dot11AutoRekeyStartWeekMap
const OptionRow kTable44[] = {
    {0, "Sun"}, {1, "Mon"}, {2, "Tue"}, {3, "Wed"},
    {4, "Thu"}, {5, "Fri"}, {6, "Sat"}, {0, nullptr},
};

// SntpDstStartTimeMap
const OptionRow kTable45[] = {
    {0, "12 am"},  {1, "1 am"},   {2, "2 am"},   {3, "3 am"},   {4, "4 am"},
    {5, "5 am"},   {6, "6 am"},   {7, "7 am"},   {8, "8 am"},   {9, "9 am"},
    {10, "10 am"}, {11, "11 am"}, {12, "12 pm"}, {13, "1 pm"},  {14, "2 pm"},
    {15, "3 pm"},  {16, "4 pm"},  {17, "5 pm"},  {18, "6 pm"},  {19, "7 pm"},
    {20, "8 pm"},  {21, "9 pm"},  {22, "10 pm"}, {23, "11 pm"}, {0, nullptr},
};

// SntpDayLightSavingOffsetMap
const OptionRow kTable46[] = {
    {0, "-2:00"}, {1, "-1:30"}, {2, "-1:00"}, {3, "-0:30"}, {4, "+0:30"},
    {5, "+1:00"}, {6, "+1:30"}, {7, "+2:00"}, {0, nullptr},
};

// IfGetIpAddressFromMap
const OptionRow kTable47[] = {
    {1, "Manual"},
    {2, "Dynamic"},
    {0, nullptr},
};

// Dot11EncryptionMap2
const OptionRow kTable48[] = {
    {0, "Disabled"},
    {1, "Enabled"},
    {0, nullptr},
};

// Dot11WdsRefreshMap, Dot11ClientInformationRefreshMap, SystemLogGetLogMap
const OptionRow kTable49[] = {
    {0, "nothing"},
    {1, "get"},
    {0, nullptr},
};

// Dot11WdsAuthenticationMap
const OptionRow kTable50[] = {
    {1, "Open System"},
    {2, "Shared Key"},
    {3, "WPA-Enterprise"},
    {4, "WPA-Personal"},
    {6, "WPA2-Enterprise"},
    {7, "WPA2-Personal"},
    {8, "WPA2-Auto-Enterprise"},
    {9, "WPA2-Auto-Personal"},
    {10, "802.1x"},
    {11, "WEP"},
    {0, nullptr},
};

// Dot11ClientBandMap
const OptionRow kTable51[] = {
    {0, "A"}, {1, "B"}, {2, "G"}, {3, "N"}, {0, nullptr},
};

// Dot11ClientAuthenticationMap
const OptionRow kTable52[] = {
    {1, "OPEN"},
    {2, "Shared Key"},
    {4, "WPA-Personal"},
    {5, "WPA-Enterprise"},
    {6, "WPA2-Personal"},
    {7, "WPA2-Enterprise"},
    {8, "WPA-Auto-Personal"},
    {9, "WPA-Auto-Enterprise"},
    {10, "802.1X/WEP"},
    {11, "WEP"},
    {0, nullptr},
};

// Dot3ClearMap, Dot11ClearMap, SystemLogClearLocalLogMap, LanguagePackClearMap
const OptionRow kTable53[] = {
    {0, "nothing"},
    {1, "clear"},
    {0, nullptr},
};

// DeviceRestartMap
const OptionRow kTable54[] = {
    {0, "nothing"},
    {1, "reboot"},
    {0, nullptr},
};

// DeviceFactoryDefaultMap
const OptionRow kTable55[] = {
    {0, "nothing"},
    {1, "reset"},
    {0, nullptr},
};

// DiscardChangesMap
const OptionRow kTable56[] = {
    {0, "nothing"},
    {1, "discard"},
    {0, nullptr},
};

// Dot11VlanModeMap
const OptionRow kTable57[] = {
    {0, "Static"},
    {1, "Dynamic"},
    {0, nullptr},
};

// Dot11GroupVlanListMap
const OptionRow kTable58[] = {
    {0, "none"},
    {1, "tag"},
    {2, "untag"},
    {0, nullptr},
};

// Dot11QosRulesPriorityMap
const OptionRow kTable59[] = {
    {3, "Background(BK)"}, {2, "Best Effort(BE)"}, {1, "Video(VI)"}, {0, "Voice(VO)"}, {0, nullptr},
};

// Dot11QosRulesProtocolTypeMap
const OptionRow kTable60[] = {
    {0, "Any"}, {1, "TCP"}, {2, "UDP"}, {3, "Both"}, {4, "ICMP"}, {5, "Other"}, {0, nullptr},
};

// DeviceSettingApplyMap
const OptionRow kTable61[] = {
    {0, "nothing"},
    {1, "apply"},
    {0, nullptr},
};

// Dot11AuthenticationMap2
const OptionRow kTable62[] = {
    {1, "Open System"},
    {2, "Shared Key"},
    {3, "Open System / Shared Key"},
    {4, "WPA-Personal"},
    {5, "WPA-Enterprise"},
    {6, "WPA2-Personal"},
    {7, "WPA2-Enterprise"},
    {8, "WPA-Auto-Personal"},
    {9, "WPA-Auto-Enterprise"},
    {10, "dot1X"},
    {0, nullptr},
};

// RogueApListTypeMap
const OptionRow kTable63[] = {
    {1, "new"}, {2, "valid"}, {3, "neighborhood"}, {4, "rogue"}, {0, nullptr},
};

// Dot11APArrayModeSelectMap, Dot11APArrayMeberListRoleMap, Dot11APArrayMeberListRoleMap2
const OptionRow kTable64[] = {
    {1, "Master"},
    {2, "Backup Master"},
    {3, "Slave"},
    {0, nullptr},
};

// Dot11RadiusSourceMap
const OptionRow kTable65[] = {
    {1, "remote"},
    {2, "local"},
    {0, nullptr},
};

// Dot11LocalRadiusActionMap, Dot11ScheduleActionMap, Dot11WebRedirectionAccountActionMap,
// Dot11ARPSpoofingPreventionActionMap
const OptionRow kTable66[] = {
    {0, "del"},
    {1, "add"},
    {0, nullptr},
};

// Dot11TrafficcontrolInterfaceModeMap
const OptionRow kTable67[] = {
    {0, "disable"},
    {1, "downlink"},
    {2, "uplink"},
    {0, nullptr},
};

// Dot11ApModeMap3
const OptionRow kTable68[] = {
    {1, "Access Point"}, {2, "WDS With Ap"}, {3, "WDS"}, {4, "Wireless Client"}, {0, nullptr},
};

// Dot11QosAdvancedPriorityMap
const OptionRow kTable69[] = {
    {1, "Highest Priority"}, {2, "Second Priority"}, {3, "Third Priority"},
    {4, "Low Priority"},     {0, nullptr},
};

// Dot11TrafficManagerUlistClientMap
const OptionRow kTable70[] = {
    {0, "deny"},
    {1, "forward"},
    {0, nullptr},
};

// Dot11InternalStationConnectionPrimarySSIDMap, Dot11InternalStationConnectionMultiSSID1Map,
// Dot11InternalStationConnectionMultiSSID2Map, Dot11InternalStationConnectionMultiSSID3Map and
// others
const OptionRow kTable71[] = {
    {0, "enabled"},
    {1, "disabled"},
    {2, "guestmode"},
    {0, nullptr},
};

// Dot11ScheduleListWirelessStatusMap
const OptionRow kTable72[] = {
    {0, "off"},
    {1, "on"},
    {0, nullptr},
};

// Dot11RuleActionMap
const OptionRow kTable73[] = {
    {0, "delete"},
    {1, "add"},
    {0, nullptr},
};

// Dot11MacCloneSourceMap
const OptionRow kTable74[] = {
    {1, "Auto"},
    {2, "Manual"},
    {0, nullptr},
};

// EmailNtfMailServerIndexMap
const OptionRow kTable75[] = {
    {1, "Internal"},
    {2, "Gmail"},
    {3, "Hotmail"},
    {0, nullptr},
};

// Dot11RemoteApMacAddressDeleteAllMap
const OptionRow kTable76[] = {
    {0, "nothing"},
    {1, "deleteall"},
    {0, nullptr},
};

// DhcpServerDomainNameStatusMap
const OptionRow kTable77[] = {
    {0, "both"},
    {1, "dynamic"},
    {2, "static"},
    {0, nullptr},
};

// Dot11CipherTypeMap3
const OptionRow kTable78[] = {
    {1, "auto"}, {2, "aes"}, {3, "tkip"}, {4, "wep"}, {0, nullptr},
};

// Dot11ApplicationMap
const OptionRow kTable79[] = {
    {0, "disable"},
    {1, "indoor"},
    {2, "outdoor"},
    {0, nullptr},
};

// Dot11MacAccessControlMap3
const OptionRow kTable80[] = {
    {1, "accept"},
    {2, "reject"},
    {3, "disabled"},
    {0, nullptr},
};

// Dot11KeyIndexMap3
const OptionRow kTable81[] = {
    {1, "first"}, {2, "second"}, {3, "third"}, {4, "fourth"}, {0, nullptr},
};

// Dot11WepKeyEntryMethodMap2
const OptionRow kTable82[] = {
    {1, "ascii"},
    {2, "hex"},
    {0, nullptr},
};

} // namespace

// The values run 1, 2, 3, 5, 4 in row order, so "Universal Repeater" (5) comes before "Wireless
// Client" (4); Dot11ApModeMap2 gives these two words the opposite values. The maps are defined
// after the row arrays in this file, so initialisation in definition order has the rows ready
// first.
COptionList Dot11ApModeMap(kTable1);
// This is the first of six maps over the lowercase pair 0 "disabled" and 1 "enabled". They differ
// from the kTable3 maps that follow only in the words shown, not in the values.
COptionList Dot11MssidStateMap(kTable2);
COptionList Dot11MssIndividualStateMap2(kTable2);
COptionList Dot11MacCloneStatusMap(kTable2);
COptionList EmailNtfAuthenticationMap(kTable2);
// This is the last map over the lowercase disabled/enabled pair.
COptionList EmailNtfSSLMap(kTable2);
// Starts the largest group: each of the 103 maps from here to Dot11ApArrayScanStatusMap reads 0 as
// "Disable" and 1 as "Enable", and any other value has no row.
COptionList Dot11MssidStateMap2(kTable3);
COptionList Dot11SsidBroadcastMap(kTable3);
COptionList Dot11AutoChannelScanMap(kTable3);
COptionList Dot11EncryptionMap(kTable3);
COptionList Dot11PrimaryAccountingStatusMap(kTable3);
COptionList Dot11SecRADIUSStatusMap(kTable3);
COptionList Dot11WmmMap(kTable3);
COptionList Dot11WmmMap2(kTable3);
COptionList Dot11ShortGIMap(kTable3);
COptionList Dot11LoadBalanceMap(kTable3);
COptionList Dot11IgmpsnoopingMap(kTable3);
COptionList Dot11LinkIntegrateMap(kTable3);
// TrapStatusMap sits among the wireless maps but is the same 0/1 switch.
COptionList TrapStatusMap(kTable3);
COptionList Dot11LoadBalanceMap2(kTable3);
COptionList Dot11InternalStationConnectionMap(kTable3);
COptionList Dot11EthernetToWlanAccessMap(kTable3);
COptionList Dot11InternalStationConnectionBetweenIfMap(kTable3);
COptionList Dot11NetworkAccessProtectionMap(kTable3);
COptionList DynamicIpFunctionMap(kTable3);
COptionList Dot11MssidPriorityStateMap(kTable3);
COptionList Dot11VlanStateMap(kTable3);
COptionList Dot11MssIndividualStateMap(kTable3);
COptionList Dot11MssidSuppressMap(kTable3);
COptionList Dot11MssidEncryptionMap(kTable3);
COptionList Dot11MssidWMMMap(kTable3);
COptionList Dot11MssidAccountingStatusMap(kTable3);
COptionList Dot11RogueApProtectionMap(kTable3);
// TelnetMap, SshMap and the numbered maps TelnetMap2, SshMap2 and SshMap3 are all built on the
// same two rows.
COptionList TelnetMap(kTable3);
COptionList SshMap(kTable3);
COptionList PingcontrolMap(kTable3);
COptionList AdmLedStatusMap(kTable3);
// These maps hold only the on/off switch for daylight saving; the offset and start fields use
// their own maps further down.
COptionList SntpDayLightSavingMap(kTable3);
COptionList SntpStatusMap(kTable3);
// These three level maps hold only Disable and Enable, not a scale of levels, so a value of 2 has
// no row.
COptionList SystemLogSystemLevelMap(kTable3);
COptionList SystemLogWirelessLevelMap(kTable3);
COptionList SystemLogNoticeLevelMap(kTable3);
COptionList SystemLogRemoteLogStateMap(kTable3);
COptionList SmtpStatusMap(kTable3);
COptionList SchedulingStatusMap(kTable3);
COptionList SchedulingAllDayMap(kTable3);
COptionList SchedulingNodeStatusMap(kTable3);
COptionList Dot11VlanStatusMap(kTable3);
COptionList Dot11PvidAutoAssignStatusMap(kTable3);
COptionList Dot11QosStatusMap(kTable3);
COptionList Dot11QosRulesStateMap(kTable3);
COptionList TelnetMap2(kTable3);
COptionList SshMap2(kTable3);
COptionList Dot11EncryptionMap3(kTable3);
COptionList Dot11SsidBroadcastMap2(kTable3);
COptionList SshMap3(kTable3);
COptionList Dot11LocalRadiusNodeStatusMap(kTable3);
COptionList Dot11TrafficManagerStautsMap(kTable3);
COptionList Dot11ScheduleStatusMap(kTable3);
COptionList Dot11MssIndividualStateMap3(kTable3);
COptionList Dot11MssidSuppressMap2(kTable3);
COptionList Dot11MssidEncryptionMap2(kTable3);
COptionList Dot11MssidWmmMap(kTable3);
COptionList Dot11MssidAutoRekeyControlMap(kTable3);
COptionList Dot11MssidAccountingStatusMap2(kTable3);
COptionList SystemLogRemoteLogStateMap2(kTable3);
COptionList EmailNtfStatusMap(kTable3);
COptionList Dot11EncryptionMap4(kTable3);
COptionList Dot11AutoRekeyControlMap(kTable3);
// The 33 maps from here to Dot11APArraySyncBandStatusMap are all 0/1 switches over the same rows.
COptionList Dot11APArraySyncSSIDStatusMap(kTable3);
COptionList Dot11APArraySyncSsidHiddenStatusMap(kTable3);
COptionList Dot11APArraySyncAutoChannelStatusMap(kTable3);
COptionList Dot11APArraySyncChannelWidthStatusMap(kTable3);
COptionList Dot11APArraySyncSecurityStatusMap(kTable3);
COptionList Dot11APArraySyncFixedRateStatusMap(kTable3);
COptionList Dot11APArraySyncBeaconIntervalStatusMap(kTable3);
COptionList Dot11APArraySyncDtimStatusMap(kTable3);
COptionList Dot11APArraySyncTxPowerStatusMap(kTable3);
COptionList Dot11APArraySyncWMMStatusMap(kTable3);
COptionList Dot11APArraySyncAckTimeoutStatusMap(kTable3);
COptionList Dot11APArraySyncShortGIStatusMap(kTable3);
COptionList Dot11APArraySyncIgmpSnoopStatusMap(kTable3);
COptionList Dot11APArraySyncConnectionLimitStatusMap(kTable3);
COptionList Dot11APArraySyncLinkIntegrityStatusMap(kTable3);
COptionList Dot11APArraySyncMultiSsidStatusMap(kTable3);
COptionList Dot11APArraySyncMultiSsidHiddenStatusMap(kTable3);
COptionList Dot11APArraySyncMultiSsidSecurityStatusMap(kTable3);
COptionList Dot11APArraySyncMultiSsidWMMStatusMap(kTable3);
COptionList Dot11APArraySyncQOSStatusMap(kTable3);
COptionList Dot11APArraySyncVlanStatusMap(kTable3);
COptionList Dot11APArraySyncScheduleStatusMap(kTable3);
COptionList Dot11APArraySyncTimeStatusMap(kTable3);
COptionList Dot11APArraySyncLogStatusMap(kTable3);
COptionList Dot11APArraySyncAdminLimitStatusMap(kTable3);
COptionList Dot11APArraySyncSystemStatusMap(kTable3);
COptionList Dot11APArraySyncConsoleProtocolStatusMap(kTable3);
COptionList Dot11APArraySyncSnmpStatusMap(kTable3);
COptionList Dot11APArraySyncPingCtlStatusMap(kTable3);
COptionList Dot11APArraySyncDhcpStatusMap(kTable3);
COptionList Dot11APArraySyncLoginStatusMap(kTable3);
COptionList Dot11APArraySyncAclStatusMap(kTable3);
COptionList Dot11APArraySyncBandStatusMap(kTable3);
// The web redirection, ARP spoofing, zone defence and access protection maps that close the group
// are 0/1 switches as well.
COptionList Dot11WebRedirectionStatusMap(kTable3);
COptionList Dot11WebRedirectionAccountStatusMap(kTable3);
COptionList Dot11WebRedirectionListAccountStatusMap(kTable3);
COptionList Dot11ARPSpoofingPreventionStatusMap(kTable3);
COptionList Dot11ZoneDefenceControlMap(kTable3);
COptionList Dot11NetworkAccessProtectionMap2(kTable3);
COptionList Dot11ApArrayScanStatusMap(kTable3);
// Same words as Dot11ApModeMap, but numbered 1 to 5 in row order: here "Universal Repeater" is 4
// and "Wireless Client" is 5.
COptionList Dot11ApModeMap2(kTable4);
// Values 1 to 10 in row order, where 3 is the combined open/shared-key mode.
// Dot11AuthenticationMap2 has the same values and differs only in the text for 10.
COptionList Dot11AuthenticationMap(kTable5);
COptionList Dot11MssidAuthenticationMap(kTable5);
COptionList Dot11MssidAuthenticationMap2(kTable5);
// The words First to Fourth are values 1 to 4, and 0 has no row. Dot11KeyIndexMap3 has the same
// values in lowercase.
COptionList Dot11KeyIndexMap(kTable6);
COptionList Dot11MssidWepKeyIndexMap(kTable6);
COptionList Dot11KeyIndexMap2(kTable6);
COptionList Dot11MssidWepKeyIndexMap2(kTable6);
// Auto is 1, AES 2, TKIP 3 and WEP 4. Dot11CipherTypeMap3 holds the same values with lowercase
// words.
COptionList Dot11CipherTypeMap(kTable7);
COptionList Dot11MssidCipherTypeMap(kTable7);
COptionList Dot11CipherTypeMap2(kTable7);
COptionList Dot11MssidCipherTypeMap2(kTable7);
// ASCII is 1 and HEX is 2. The MSSID key type maps list HEX first but keep the same numbers.
COptionList Dot11KeyEntryMethodMap(kTable8);
COptionList Dot11WepKeyEntryMethodMap(kTable8);
COptionList Dot11KeyEntryMethodMap2(kTable8);
// 0 reads "Nothing" and 1 reads "Refresh", capitalised, unlike the lowercase refresh pair of the
// list maps further down.
COptionList Dot11SiteSurveyRefreshgMap(kTable9);
// Holds only the values 0, 2 and 3, so a value of 1 finds no text in this map.
COptionList Dot11SiteSurveyWirelessModeMap(kTable10);
// 0 reads "nothing" and 1 reads "Consistent".
COptionList Dot11MultioverwdsconsistentMap(kTable11);
// Six values from 2 to 14 with gaps; 12 and 14 are the mixed modes that include 802.11n. A value
// such as 10 has no row.
COptionList Dot11WifiModeMap(kTable12);
// 1 is fixed 20 MHz and 2 is automatic 20/40 MHz; 0 has no row.
COptionList Dot11ChannelWidthMap(kTable13);
// 1 is static and 2 is DHCP. IfGetIpAddressFromMap uses the same values with the words Manual and
// Dynamic.
COptionList LanIfGetIpAddressFromMap(kTable14);
// 0 is Auto; 1 to 4 combine speed and duplex, with full duplex before half duplex at each speed.
COptionList LanIfEthPortTypeMap(kTable15);
// The value rises as the power falls: 1 reads 100% and 4 reads 12.5%. Dot11TransmitPowerMap2 has
// the same values with a space before the percent sign.
COptionList Dot11TransmitPowerMap(kTable16);
// 0 reads Off and 1 reads On. DhcpServerStaticStatusMap writes these as OFF/ON and
// Dot11ScheduleListWirelessStatusMap as off/on.
COptionList Dot11RadioWaveMap(kTable17);
COptionList Dot11ClientPsmMap(kTable17);
COptionList SchedulingWirelessMap(kTable17);
COptionList Dot11RadioWaveMap2(kTable17);
// The rows are in falling value order 6, 3, 2, so the mixed mode comes first when the rows are
// shown in order.
COptionList Dot11WifiMode24GMap(kTable18);
// The values 9, 8 and 7 do not overlap with the 6, 3 and 2 of Dot11WifiMode24GMap.
COptionList Dot11WifiMode5GMap(kTable19);
// Combines the 5 GHz and 2.4 GHz rows. Both 8 and 2 read "802.11n Only", so the text alone does
// not tell which value was meant.
COptionList Dot11WifiModeMap2(kTable20);
// Same values as Dot11TransmitPowerMap, 1 for full power up to 4 for 12.5 %.
COptionList Dot11TransmitPowerMap2(kTable21);
// 0 reads Link-Down and 1 reads Link-Up, where Dot11LinkIntegrateMap reads 0 and 1 as Disable and
// Enable.
COptionList Dot11LinkIntegrateMap2(kTable22);
// 1 is Accept, 2 Reject and 3 Disable, so the off state is the highest value and not 0.
// Dot11MacAccessControlMap3 uses the same values with lowercase words.
COptionList Dot11MacAccessControlMap(kTable23);
COptionList Dot11MacAccessControlMap2(kTable23);
COptionList Dot11IpAccessControlMap(kTable23);
// 0 is 2.4GHz and 1 is 5GHz; any other value has no row.
COptionList Dot11BandMap(kTable24);
// Uppercase OFF for 0 and ON for 1.
COptionList DhcpServerStaticStatusMap(kTable25);
// This is the first of six maps over the lowercase pair 0 "nothing" and 1 "refresh".
COptionList RefreshCurrentDynamicListMap(kTable26);
COptionList Dot11RogueApSurveyRefreshMap(kTable26);
COptionList Dot11RogueApSurveyRefreshMap2(kTable26);
COptionList Dot11PortListRefreshMap(kTable26);
COptionList Dot11ApArrayScanMap(kTable26);
COptionList Dot11MacCloneAddressRefreshMap(kTable26);
// Same numbers as the key entry method maps, ASCII 1 and HEX 2, but HEX is listed first.
COptionList Dot11MssidKeyTypeMap(kTable27);
COptionList Dot11MssidKeyTypeMap2(kTable27);
// Each value from 0 to 7 reads as its own digit.
COptionList Dot11MssidPriorityMap(kTable28);
// These security words do not share numbers with the authentication maps: WPA-Personal is 3 here
// but 4 in Dot11AuthenticationMap, and 0 reads OFF.
COptionList RogueApListSecurityMap(kTable29);
COptionList RogueApRecordSecurityMap(kTable29);
// N is 2, G is 1 and B is 4, listed in that order. The same letters carry other numbers in
// Dot11ClientBandMap and RogueApRecordModeMap.
COptionList RogueApListModeMap(kTable30);
COptionList Dot11RogueApSurveyModeMap(kTable30);
// 0 is 802.11a and 2, 3 and 4 are b, g and n, so 1 has no row.
COptionList RogueApRecordModeMap(kTable31);
// Values 1 (New) to 4 (Rogue). RogueApListTypeMap has the same values in lowercase.
COptionList Dot11RogueApSurveyTypeMap(kTable32);
// Up is 2 and Down is 1, with Up listed first.
COptionList Dot11RogueApSurveyStatusMap(kTable33);
// 0 is Disable, 1 VLANID, 2 IP and 3 Both.
COptionList ManagerIpAddressStatusMap(kTable34);
// The five maps from here use the all-lowercase disable/enable pair for 0 and 1.
COptionList AdminAPwithWlanMap(kTable35);
COptionList ManagermentSsidStatusMap(kTable35);
COptionList Dot11APArrayStatusMap(kTable35);
COptionList Dot11dot11QosStateMap(kTable35);
COptionList Dot11ScheduleAllDaySelectMap(kTable35);
// 0 is the primary SSID, and each value n from 1 to 7 reads multi-ssidn.
COptionList ManagermentSsidNumMap(kTable36);
// The values are positions, not minutes: 2 reads "3 Mins", 5 reads "15 Mins" and 0 reads Never.
COptionList TimeoutMap(kTable37);
COptionList TimeoutMap2(kTable37);
// Values 1 to 5, with "Nothing" at 4, below "putacl" at 5.
COptionList FtpCommandMap2(kTable38);
// Values 1 to 9; "nothing" is 6, between the factory reset and certificate commands.
COptionList FtpUpgradeSettingCommandMap2(kTable39);
// 75 rows with values 1 to 75 in row order, from GMT-12:00 to GMT+13:00; 0 has no row.
COptionList SntpTimeZoneIndexMap(kTable40);
// 1, 2 and 3 read 1, 3 and 7 days, so the value is not a day count.
COptionList SntpIntervalMap(kTable41);
// 1 is Jan through 12 Dec.
COptionList SntpDstStartMonthMap(kTable42);
// The weeks 1st to 5th are values 1 to 5.
COptionList SntpDstStartWeekMap(kTable43);
// 0 is Sun and 6 is Sat; the two auto-rekey start maps use the same rows.
COptionList SntpDstStartDayOfWeekMap(kTable44);
COptionList Dot11MssidAutoRekeyStartWeekMap(kTable44);
COptionList Dot11AutoRekeyStartWeekMap(kTable44);
// The hours 0 to 23 are written in 12-hour text: 0 reads "12 am" and 12 reads "12 pm".
COptionList SntpDstStartTimeMap(kTable45);
// 0 to 7 step by half an hour from -2:00 to +2:00 with no zero offset, so 3 is -0:30 and 4 is
// +0:30.
COptionList SntpDayLightSavingOffsetMap(kTable46);
// 1 is Manual and 2 is Dynamic, the same values as LanIfGetIpAddressFromMap.
COptionList IfGetIpAddressFromMap(kTable47);
// Capitalised Disabled and Enabled for 0 and 1.
COptionList Dot11EncryptionMap2(kTable48);
// 0 reads nothing and 1 reads get; the next two maps use the same rows.
COptionList Dot11WdsRefreshMap(kTable49);
COptionList Dot11ClientInformationRefreshMap(kTable49);
COptionList SystemLogGetLogMap(kTable49);
// Values 1 to 11 with 5 missing. WPA-Enterprise is 3 here but 5 in Dot11AuthenticationMap, and 11
// is WEP.
COptionList Dot11WdsAuthenticationMap(kTable50);
// 0 is A, 1 B, 2 G and 3 N, so G is 2 here but 1 in RogueApListModeMap.
COptionList Dot11ClientBandMap(kTable51);
// Values 1 to 11 with 3 missing; 10 combines 802.1X with WEP and 11 is WEP alone.
COptionList Dot11ClientAuthenticationMap(kTable52);
// 0 reads nothing and 1 reads clear. The maps up to DiscardChangesMap follow the same pattern,
// with reboot, reset or discard as the word for 1.
COptionList Dot3ClearMap(kTable53);
COptionList Dot11ClearMap(kTable53);
COptionList SystemLogClearLocalLogMap(kTable53);
COptionList LanguagePackClearMap(kTable53);
COptionList DeviceRestartMap(kTable54);
COptionList DeviceFactoryDefaultMap(kTable55);
COptionList DiscardChangesMap(kTable56);
// 0 is Static and 1 is Dynamic, whereas in the address source maps static is 1 and dynamic is 2.
COptionList Dot11VlanModeMap(kTable57);
// 0 is none, 1 tag and 2 untag.
COptionList Dot11GroupVlanListMap(kTable58);
// The rows run from 3 down to 0, Background to Voice, so the last real row has value 0, the same
// value as the end row.
COptionList Dot11QosRulesPriorityMap(kTable59);
// 0 is Any up to 5 Other; 3 reads Both.
COptionList Dot11QosRulesProtocolTypeMap(kTable60);
// 0 reads nothing and 1 reads apply.
COptionList DeviceSettingApplyMap(kTable61);
// The values match Dot11AuthenticationMap; only the text for 10, dot1X, differs.
COptionList Dot11AuthenticationMap2(kTable62);
COptionList RogueApListTypeMap(kTable63);
// 1 is Master, 2 Backup Master and 3 Slave; the two member role maps use the same rows.
COptionList Dot11APArrayModeSelectMap(kTable64);
COptionList Dot11APArrayMeberListRoleMap(kTable64);
COptionList Dot11APArrayMeberListRoleMap2(kTable64);
// 1 is remote and 2 is local.
COptionList Dot11RadiusSourceMap(kTable65);
// 0 reads del and 1 reads add. Dot11RuleActionMap uses the same values with the word delete.
COptionList Dot11LocalRadiusActionMap(kTable66);
COptionList Dot11ScheduleActionMap(kTable66);
COptionList Dot11WebRedirectionAccountActionMap(kTable66);
COptionList Dot11ARPSpoofingPreventionActionMap(kTable66);
// 0 is disable, 1 downlink and 2 uplink.
COptionList Dot11TrafficcontrolInterfaceModeMap(kTable67);
// Four modes without Universal Repeater; Wireless Client is 4, as in Dot11ApModeMap, not 5 as in
// Dot11ApModeMap2.
COptionList Dot11ApModeMap3(kTable68);
// 1 is the highest priority and 4 the lowest.
COptionList Dot11QosAdvancedPriorityMap(kTable69);
// 0 is deny and 1 is forward.
COptionList Dot11TrafficManagerUlistClientMap(kTable70);
// The meaning is reversed: 0 reads enabled, 1 reads disabled, and 2 adds guestmode. The eight maps
// for the primary SSID and multi-SSIDs 1 to 7 all use these rows.
COptionList Dot11InternalStationConnectionPrimarySSIDMap(kTable71);
COptionList Dot11InternalStationConnectionMultiSSID1Map(kTable71);
COptionList Dot11InternalStationConnectionMultiSSID2Map(kTable71);
COptionList Dot11InternalStationConnectionMultiSSID3Map(kTable71);
COptionList Dot11InternalStationConnectionMultiSSID4Map(kTable71);
COptionList Dot11InternalStationConnectionMultiSSID5Map(kTable71);
COptionList Dot11InternalStationConnectionMultiSSID6Map(kTable71);
COptionList Dot11InternalStationConnectionMultiSSID7Map(kTable71);
// Lowercase off and on for 0 and 1.
COptionList Dot11ScheduleListWirelessStatusMap(kTable72);
// 0 reads delete and 1 reads add.
COptionList Dot11RuleActionMap(kTable73);
// 1 is Auto and 2 is Manual, so here 1 is the automatic choice, unlike the address source maps
// where 1 is static.
COptionList Dot11MacCloneSourceMap(kTable74);
// Server choices 1 to 3, with 1 the internal server.
COptionList EmailNtfMailServerIndexMap(kTable75);
// 0 reads nothing and 1 reads deleteall.
COptionList Dot11RemoteApMacAddressDeleteAllMap(kTable76);
// 0 is both, 1 dynamic and 2 static.
COptionList DhcpServerDomainNameStatusMap(kTable77);
// Lowercase forms of the cipher words, with values 1 to 4 as in Dot11CipherTypeMap.
COptionList Dot11CipherTypeMap3(kTable78);
// 0 is disable, 1 indoor and 2 outdoor.
COptionList Dot11ApplicationMap(kTable79);
// Same as Dot11MacAccessControlMap, except that 3 reads disabled.
COptionList Dot11MacAccessControlMap3(kTable80);
// Lowercase first to fourth for 1 to 4.
COptionList Dot11KeyIndexMap3(kTable81);
// Lowercase ascii for 1 and hex for 2.
COptionList Dot11WepKeyEntryMethodMap2(kTable82);

namespace {
// Pairs the name of each map with its address, 235 entries in the order the maps are defined
// above. Each name string matches its object's name, which lets a caller find a map from a name
// read at run time.
const MibValueMapEntry kAllMaps[] = {
    {"Dot11ApModeMap", &Dot11ApModeMap},
    {"Dot11MssidStateMap", &Dot11MssidStateMap},
    {"Dot11MssIndividualStateMap2", &Dot11MssIndividualStateMap2},
    {"Dot11MacCloneStatusMap", &Dot11MacCloneStatusMap},
    {"EmailNtfAuthenticationMap", &EmailNtfAuthenticationMap},
    {"EmailNtfSSLMap", &EmailNtfSSLMap},
    {"Dot11MssidStateMap2", &Dot11MssidStateMap2},
    {"Dot11SsidBroadcastMap", &Dot11SsidBroadcastMap},
    {"Dot11AutoChannelScanMap", &Dot11AutoChannelScanMap},
    {"Dot11EncryptionMap", &Dot11EncryptionMap},
    {"Dot11PrimaryAccountingStatusMap", &Dot11PrimaryAccountingStatusMap},
    {"Dot11SecRADIUSStatusMap", &Dot11SecRADIUSStatusMap},
    {"Dot11WmmMap", &Dot11WmmMap},
    {"Dot11WmmMap2", &Dot11WmmMap2},
    {"Dot11ShortGIMap", &Dot11ShortGIMap},
    {"Dot11LoadBalanceMap", &Dot11LoadBalanceMap},
    {"Dot11IgmpsnoopingMap", &Dot11IgmpsnoopingMap},
    {"Dot11LinkIntegrateMap", &Dot11LinkIntegrateMap},
    {"TrapStatusMap", &TrapStatusMap},
    {"Dot11LoadBalanceMap2", &Dot11LoadBalanceMap2},
    {"Dot11InternalStationConnectionMap", &Dot11InternalStationConnectionMap},
    {"Dot11EthernetToWlanAccessMap", &Dot11EthernetToWlanAccessMap},
    {"Dot11InternalStationConnectionBetweenIfMap", &Dot11InternalStationConnectionBetweenIfMap},
    {"Dot11NetworkAccessProtectionMap", &Dot11NetworkAccessProtectionMap},
    {"DynamicIpFunctionMap", &DynamicIpFunctionMap},
    {"Dot11MssidPriorityStateMap", &Dot11MssidPriorityStateMap},
    {"Dot11VlanStateMap", &Dot11VlanStateMap},
    {"Dot11MssIndividualStateMap", &Dot11MssIndividualStateMap},
    {"Dot11MssidSuppressMap", &Dot11MssidSuppressMap},
    {"Dot11MssidEncryptionMap", &Dot11MssidEncryptionMap},
    {"Dot11MssidWMMMap", &Dot11MssidWMMMap},
    {"Dot11MssidAccountingStatusMap", &Dot11MssidAccountingStatusMap},
    {"Dot11RogueApProtectionMap", &Dot11RogueApProtectionMap},
    {"TelnetMap", &TelnetMap},
    {"SshMap", &SshMap},
    {"PingcontrolMap", &PingcontrolMap},
    {"AdmLedStatusMap", &AdmLedStatusMap},
    {"SntpDayLightSavingMap", &SntpDayLightSavingMap},
    {"SntpStatusMap", &SntpStatusMap},
    {"SystemLogSystemLevelMap", &SystemLogSystemLevelMap},
    {"SystemLogWirelessLevelMap", &SystemLogWirelessLevelMap},
    {"SystemLogNoticeLevelMap", &SystemLogNoticeLevelMap},
    {"SystemLogRemoteLogStateMap", &SystemLogRemoteLogStateMap},
    {"SmtpStatusMap", &SmtpStatusMap},
    {"SchedulingStatusMap", &SchedulingStatusMap},
    {"SchedulingAllDayMap", &SchedulingAllDayMap},
    {"SchedulingNodeStatusMap", &SchedulingNodeStatusMap},
    {"Dot11VlanStatusMap", &Dot11VlanStatusMap},
    {"Dot11PvidAutoAssignStatusMap", &Dot11PvidAutoAssignStatusMap},
    {"Dot11QosStatusMap", &Dot11QosStatusMap},
    {"Dot11QosRulesStateMap", &Dot11QosRulesStateMap},
    {"TelnetMap2", &TelnetMap2},
    {"SshMap2", &SshMap2},
    {"Dot11EncryptionMap3", &Dot11EncryptionMap3},
    {"Dot11SsidBroadcastMap2", &Dot11SsidBroadcastMap2},
    {"SshMap3", &SshMap3},
    {"Dot11LocalRadiusNodeStatusMap", &Dot11LocalRadiusNodeStatusMap},
    {"Dot11TrafficManagerStautsMap", &Dot11TrafficManagerStautsMap},
    {"Dot11ScheduleStatusMap", &Dot11ScheduleStatusMap},
    {"Dot11MssIndividualStateMap3", &Dot11MssIndividualStateMap3},
    {"Dot11MssidSuppressMap2", &Dot11MssidSuppressMap2},
    {"Dot11MssidEncryptionMap2", &Dot11MssidEncryptionMap2},
    {"Dot11MssidWmmMap", &Dot11MssidWmmMap},
    {"Dot11MssidAutoRekeyControlMap", &Dot11MssidAutoRekeyControlMap},
    {"Dot11MssidAccountingStatusMap2", &Dot11MssidAccountingStatusMap2},
    {"SystemLogRemoteLogStateMap2", &SystemLogRemoteLogStateMap2},
    {"EmailNtfStatusMap", &EmailNtfStatusMap},
    {"Dot11EncryptionMap4", &Dot11EncryptionMap4},
    {"Dot11AutoRekeyControlMap", &Dot11AutoRekeyControlMap},
    {"Dot11APArraySyncSSIDStatusMap", &Dot11APArraySyncSSIDStatusMap},
    {"Dot11APArraySyncSsidHiddenStatusMap", &Dot11APArraySyncSsidHiddenStatusMap},
    {"Dot11APArraySyncAutoChannelStatusMap", &Dot11APArraySyncAutoChannelStatusMap},
    {"Dot11APArraySyncChannelWidthStatusMap", &Dot11APArraySyncChannelWidthStatusMap},
    {"Dot11APArraySyncSecurityStatusMap", &Dot11APArraySyncSecurityStatusMap},
    {"Dot11APArraySyncFixedRateStatusMap", &Dot11APArraySyncFixedRateStatusMap},
    {"Dot11APArraySyncBeaconIntervalStatusMap", &Dot11APArraySyncBeaconIntervalStatusMap},
    {"Dot11APArraySyncDtimStatusMap", &Dot11APArraySyncDtimStatusMap},
    {"Dot11APArraySyncTxPowerStatusMap", &Dot11APArraySyncTxPowerStatusMap},
    {"Dot11APArraySyncWMMStatusMap", &Dot11APArraySyncWMMStatusMap},
    {"Dot11APArraySyncAckTimeoutStatusMap", &Dot11APArraySyncAckTimeoutStatusMap},
    {"Dot11APArraySyncShortGIStatusMap", &Dot11APArraySyncShortGIStatusMap},
    {"Dot11APArraySyncIgmpSnoopStatusMap", &Dot11APArraySyncIgmpSnoopStatusMap},
    {"Dot11APArraySyncConnectionLimitStatusMap", &Dot11APArraySyncConnectionLimitStatusMap},
    {"Dot11APArraySyncLinkIntegrityStatusMap", &Dot11APArraySyncLinkIntegrityStatusMap},
    {"Dot11APArraySyncMultiSsidStatusMap", &Dot11APArraySyncMultiSsidStatusMap},
    {"Dot11APArraySyncMultiSsidHiddenStatusMap", &Dot11APArraySyncMultiSsidHiddenStatusMap},
    {"Dot11APArraySyncMultiSsidSecurityStatusMap", &Dot11APArraySyncMultiSsidSecurityStatusMap},
    {"Dot11APArraySyncMultiSsidWMMStatusMap", &Dot11APArraySyncMultiSsidWMMStatusMap},
    {"Dot11APArraySyncQOSStatusMap", &Dot11APArraySyncQOSStatusMap},
    {"Dot11APArraySyncVlanStatusMap", &Dot11APArraySyncVlanStatusMap},
    {"Dot11APArraySyncScheduleStatusMap", &Dot11APArraySyncScheduleStatusMap},
    {"Dot11APArraySyncTimeStatusMap", &Dot11APArraySyncTimeStatusMap},
    {"Dot11APArraySyncLogStatusMap", &Dot11APArraySyncLogStatusMap},
    {"Dot11APArraySyncAdminLimitStatusMap", &Dot11APArraySyncAdminLimitStatusMap},
    {"Dot11APArraySyncSystemStatusMap", &Dot11APArraySyncSystemStatusMap},
    {"Dot11APArraySyncConsoleProtocolStatusMap", &Dot11APArraySyncConsoleProtocolStatusMap},
    {"Dot11APArraySyncSnmpStatusMap", &Dot11APArraySyncSnmpStatusMap},
    {"Dot11APArraySyncPingCtlStatusMap", &Dot11APArraySyncPingCtlStatusMap},
    {"Dot11APArraySyncDhcpStatusMap", &Dot11APArraySyncDhcpStatusMap},
    {"Dot11APArraySyncLoginStatusMap", &Dot11APArraySyncLoginStatusMap},
    {"Dot11APArraySyncAclStatusMap", &Dot11APArraySyncAclStatusMap},
    {"Dot11APArraySyncBandStatusMap", &Dot11APArraySyncBandStatusMap},
    {"Dot11WebRedirectionStatusMap", &Dot11WebRedirectionStatusMap},
    {"Dot11WebRedirectionAccountStatusMap", &Dot11WebRedirectionAccountStatusMap},
    {"Dot11WebRedirectionListAccountStatusMap", &Dot11WebRedirectionListAccountStatusMap},
    {"Dot11ARPSpoofingPreventionStatusMap", &Dot11ARPSpoofingPreventionStatusMap},
    {"Dot11ZoneDefenceControlMap", &Dot11ZoneDefenceControlMap},
    {"Dot11NetworkAccessProtectionMap2", &Dot11NetworkAccessProtectionMap2},
    {"Dot11ApArrayScanStatusMap", &Dot11ApArrayScanStatusMap},
    {"Dot11ApModeMap2", &Dot11ApModeMap2},
    {"Dot11AuthenticationMap", &Dot11AuthenticationMap},
    {"Dot11MssidAuthenticationMap", &Dot11MssidAuthenticationMap},
    {"Dot11MssidAuthenticationMap2", &Dot11MssidAuthenticationMap2},
    {"Dot11KeyIndexMap", &Dot11KeyIndexMap},
    {"Dot11MssidWepKeyIndexMap", &Dot11MssidWepKeyIndexMap},
    {"Dot11KeyIndexMap2", &Dot11KeyIndexMap2},
    {"Dot11MssidWepKeyIndexMap2", &Dot11MssidWepKeyIndexMap2},
    {"Dot11CipherTypeMap", &Dot11CipherTypeMap},
    {"Dot11MssidCipherTypeMap", &Dot11MssidCipherTypeMap},
    {"Dot11CipherTypeMap2", &Dot11CipherTypeMap2},
    {"Dot11MssidCipherTypeMap2", &Dot11MssidCipherTypeMap2},
    {"Dot11KeyEntryMethodMap", &Dot11KeyEntryMethodMap},
    {"Dot11WepKeyEntryMethodMap", &Dot11WepKeyEntryMethodMap},
    {"Dot11KeyEntryMethodMap2", &Dot11KeyEntryMethodMap2},
    {"Dot11SiteSurveyRefreshgMap", &Dot11SiteSurveyRefreshgMap},
    {"Dot11SiteSurveyWirelessModeMap", &Dot11SiteSurveyWirelessModeMap},
    {"Dot11MultioverwdsconsistentMap", &Dot11MultioverwdsconsistentMap},
    {"Dot11WifiModeMap", &Dot11WifiModeMap},
    {"Dot11ChannelWidthMap", &Dot11ChannelWidthMap},
    {"LanIfGetIpAddressFromMap", &LanIfGetIpAddressFromMap},
    {"LanIfEthPortTypeMap", &LanIfEthPortTypeMap},
    {"Dot11TransmitPowerMap", &Dot11TransmitPowerMap},
    {"Dot11RadioWaveMap", &Dot11RadioWaveMap},
    {"Dot11ClientPsmMap", &Dot11ClientPsmMap},
    {"SchedulingWirelessMap", &SchedulingWirelessMap},
    {"Dot11RadioWaveMap2", &Dot11RadioWaveMap2},
    {"Dot11WifiMode24GMap", &Dot11WifiMode24GMap},
    {"Dot11WifiMode5GMap", &Dot11WifiMode5GMap},
    {"Dot11WifiModeMap2", &Dot11WifiModeMap2},
    {"Dot11TransmitPowerMap2", &Dot11TransmitPowerMap2},
    {"Dot11LinkIntegrateMap2", &Dot11LinkIntegrateMap2},
    {"Dot11MacAccessControlMap", &Dot11MacAccessControlMap},
    {"Dot11MacAccessControlMap2", &Dot11MacAccessControlMap2},
    {"Dot11IpAccessControlMap", &Dot11IpAccessControlMap},
    {"Dot11BandMap", &Dot11BandMap},
    {"DhcpServerStaticStatusMap", &DhcpServerStaticStatusMap},
    {"RefreshCurrentDynamicListMap", &RefreshCurrentDynamicListMap},
    {"Dot11RogueApSurveyRefreshMap", &Dot11RogueApSurveyRefreshMap},
    {"Dot11RogueApSurveyRefreshMap2", &Dot11RogueApSurveyRefreshMap2},
    {"Dot11PortListRefreshMap", &Dot11PortListRefreshMap},
    {"Dot11ApArrayScanMap", &Dot11ApArrayScanMap},
    {"Dot11MacCloneAddressRefreshMap", &Dot11MacCloneAddressRefreshMap},
    {"Dot11MssidKeyTypeMap", &Dot11MssidKeyTypeMap},
    {"Dot11MssidKeyTypeMap2", &Dot11MssidKeyTypeMap2},
    {"Dot11MssidPriorityMap", &Dot11MssidPriorityMap},
    {"RogueApListSecurityMap", &RogueApListSecurityMap},
    {"RogueApRecordSecurityMap", &RogueApRecordSecurityMap},
    {"RogueApListModeMap", &RogueApListModeMap},
    {"Dot11RogueApSurveyModeMap", &Dot11RogueApSurveyModeMap},
    {"RogueApRecordModeMap", &RogueApRecordModeMap},
    {"Dot11RogueApSurveyTypeMap", &Dot11RogueApSurveyTypeMap},
    {"Dot11RogueApSurveyStatusMap", &Dot11RogueApSurveyStatusMap},
    {"ManagerIpAddressStatusMap", &ManagerIpAddressStatusMap},
    {"AdminAPwithWlanMap", &AdminAPwithWlanMap},
    {"ManagermentSsidStatusMap", &ManagermentSsidStatusMap},
    {"Dot11APArrayStatusMap", &Dot11APArrayStatusMap},
    {"Dot11dot11QosStateMap", &Dot11dot11QosStateMap},
    {"Dot11ScheduleAllDaySelectMap", &Dot11ScheduleAllDaySelectMap},
    {"ManagermentSsidNumMap", &ManagermentSsidNumMap},
    {"TimeoutMap", &TimeoutMap},
    {"TimeoutMap2", &TimeoutMap2},
    {"FtpCommandMap2", &FtpCommandMap2},
    {"FtpUpgradeSettingCommandMap2", &FtpUpgradeSettingCommandMap2},
    {"SntpTimeZoneIndexMap", &SntpTimeZoneIndexMap},
    {"SntpIntervalMap", &SntpIntervalMap},
    {"SntpDstStartMonthMap", &SntpDstStartMonthMap},
    {"SntpDstStartWeekMap", &SntpDstStartWeekMap},
    {"SntpDstStartDayOfWeekMap", &SntpDstStartDayOfWeekMap},
    {"Dot11MssidAutoRekeyStartWeekMap", &Dot11MssidAutoRekeyStartWeekMap},
    {"Dot11AutoRekeyStartWeekMap", &Dot11AutoRekeyStartWeekMap},
    {"SntpDstStartTimeMap", &SntpDstStartTimeMap},
    {"SntpDayLightSavingOffsetMap", &SntpDayLightSavingOffsetMap},
    {"IfGetIpAddressFromMap", &IfGetIpAddressFromMap},
    {"Dot11EncryptionMap2", &Dot11EncryptionMap2},
    {"Dot11WdsRefreshMap", &Dot11WdsRefreshMap},
    {"Dot11ClientInformationRefreshMap", &Dot11ClientInformationRefreshMap},
    {"SystemLogGetLogMap", &SystemLogGetLogMap},
    {"Dot11WdsAuthenticationMap", &Dot11WdsAuthenticationMap},
    {"Dot11ClientBandMap", &Dot11ClientBandMap},
    {"Dot11ClientAuthenticationMap", &Dot11ClientAuthenticationMap},
    {"Dot3ClearMap", &Dot3ClearMap},
    {"Dot11ClearMap", &Dot11ClearMap},
    {"SystemLogClearLocalLogMap", &SystemLogClearLocalLogMap},
    {"LanguagePackClearMap", &LanguagePackClearMap},
    {"DeviceRestartMap", &DeviceRestartMap},
    {"DeviceFactoryDefaultMap", &DeviceFactoryDefaultMap},
    {"DiscardChangesMap", &DiscardChangesMap},
    {"Dot11VlanModeMap", &Dot11VlanModeMap},
    {"Dot11GroupVlanListMap", &Dot11GroupVlanListMap},
    {"Dot11QosRulesPriorityMap", &Dot11QosRulesPriorityMap},
    {"Dot11QosRulesProtocolTypeMap", &Dot11QosRulesProtocolTypeMap},
    {"DeviceSettingApplyMap", &DeviceSettingApplyMap},
    {"Dot11AuthenticationMap2", &Dot11AuthenticationMap2},
    {"RogueApListTypeMap", &RogueApListTypeMap},
    {"Dot11APArrayModeSelectMap", &Dot11APArrayModeSelectMap},
    {"Dot11APArrayMeberListRoleMap", &Dot11APArrayMeberListRoleMap},
    {"Dot11APArrayMeberListRoleMap2", &Dot11APArrayMeberListRoleMap2},
    {"Dot11RadiusSourceMap", &Dot11RadiusSourceMap},
    {"Dot11LocalRadiusActionMap", &Dot11LocalRadiusActionMap},
    {"Dot11ScheduleActionMap", &Dot11ScheduleActionMap},
    {"Dot11WebRedirectionAccountActionMap", &Dot11WebRedirectionAccountActionMap},
    {"Dot11ARPSpoofingPreventionActionMap", &Dot11ARPSpoofingPreventionActionMap},
    {"Dot11TrafficcontrolInterfaceModeMap", &Dot11TrafficcontrolInterfaceModeMap},
    {"Dot11ApModeMap3", &Dot11ApModeMap3},
    {"Dot11QosAdvancedPriorityMap", &Dot11QosAdvancedPriorityMap},
    {"Dot11TrafficManagerUlistClientMap", &Dot11TrafficManagerUlistClientMap},
    {"Dot11InternalStationConnectionPrimarySSIDMap", &Dot11InternalStationConnectionPrimarySSIDMap},
    {"Dot11InternalStationConnectionMultiSSID1Map", &Dot11InternalStationConnectionMultiSSID1Map},
    {"Dot11InternalStationConnectionMultiSSID2Map", &Dot11InternalStationConnectionMultiSSID2Map},
    {"Dot11InternalStationConnectionMultiSSID3Map", &Dot11InternalStationConnectionMultiSSID3Map},
    {"Dot11InternalStationConnectionMultiSSID4Map", &Dot11InternalStationConnectionMultiSSID4Map},
    {"Dot11InternalStationConnectionMultiSSID5Map", &Dot11InternalStationConnectionMultiSSID5Map},
    {"Dot11InternalStationConnectionMultiSSID6Map", &Dot11InternalStationConnectionMultiSSID6Map},
    {"Dot11InternalStationConnectionMultiSSID7Map", &Dot11InternalStationConnectionMultiSSID7Map},
    {"Dot11ScheduleListWirelessStatusMap", &Dot11ScheduleListWirelessStatusMap},
    {"Dot11RuleActionMap", &Dot11RuleActionMap},
    {"Dot11MacCloneSourceMap", &Dot11MacCloneSourceMap},
    {"EmailNtfMailServerIndexMap", &EmailNtfMailServerIndexMap},
    {"Dot11RemoteApMacAddressDeleteAllMap", &Dot11RemoteApMacAddressDeleteAllMap},
    {"DhcpServerDomainNameStatusMap", &DhcpServerDomainNameStatusMap},
    {"Dot11CipherTypeMap3", &Dot11CipherTypeMap3},
    {"Dot11ApplicationMap", &Dot11ApplicationMap},
    {"Dot11MacAccessControlMap3", &Dot11MacAccessControlMap3},
    {"Dot11KeyIndexMap3", &Dot11KeyIndexMap3},
    {"Dot11WepKeyEntryMethodMap2", &Dot11WepKeyEntryMethodMap2},
};
} // namespace

// Writes the entry count, 235, to *pnCount, which is dereferenced without a check and so must not
// be null.
const MibValueMapEntry* GetMibValueMaps(int* pnCount) {
    *pnCount = static_cast<int>(sizeof(kAllMaps) / sizeof(kAllMaps[0]));
    // The array and its name strings are static, so the returned pointer stays valid for the life
    // of the program.
    return kAllMaps;
}
