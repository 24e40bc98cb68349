/*
 * Defines the descriptor tables that the configuration export and template import hand to
 * CSnmpVarList, and the value maps their enumerated integer rows point to. Each row gives an OID
 * with its instance, a name, a syntax, an access and, where needed, a map; every table ends with a
 * row whose OID is null. Row order is part of the contract: callers read items by index, through
 * the header's enums or through offsets such as the second radio starting at row 7. Option rows
 * pair a device integer with its display text and end with a {0, nullptr} row.
 */
#include "config/config_mib_tables.h"

// clang-format off
namespace {

// Values start at 1, so there is no text row for a device value of 0.
const OptionRow kAddressFromRows[] = {{1, "Static (Manual)"}, {2, "Dynamic (DHCP)"}, {0, nullptr}};
// Shared by ConfigEnableMap and ConfigAutoChannelScanMap: 0 is Disable, 1 is Enable.
const OptionRow kEnableRows[] = {{0, "Disable"}, {1, "Enable"}, {0, nullptr}};
// Values are positions 0 to 5, not minutes: value 3 is shown as "5 Mins".
const OptionRow kTimeoutRows[] = {{0, "Never"}, {1, "1 Min"}, {2, "3 Mins"}, {3, "5 Mins"},
                                  {4, "10 Mins"}, {5, "15 Mins"}, {0, nullptr}};
const OptionRow kRadioWaveRows[] = {{0, "Off"}, {1, "On"}, {0, nullptr}};
// Values run from 1 to 10 with no row for 0.
const OptionRow kAuthenticationRows[] = {
    {1, "Open System"}, {2, "Shared Key"}, {3, "Open System / Shared Key"}, {4, "WPA-Personal"},
    {5, "WPA-Enterprise"}, {6, "WPA2-Personal"}, {7, "WPA2-Enterprise"}, {8, "WPA-Auto-Personal"},
    {9, "WPA-Auto-Enterprise"}, {10, "dot1X"}, {0, nullptr}};
// Key indexes count from 1, so value 1 is the first key and 4 the fourth.
const OptionRow kKeyIndexRows[] = {{1, "First"}, {2, "Second"}, {3, "Third"}, {4, "Fourth"},
                                   {0, nullptr}};
const OptionRow kCipherTypeRows[] = {{1, "Auto"}, {2, "AES"}, {3, "TKIP"}, {4, "WEP"}, {0, nullptr}};
const OptionRow kKeyEntryMethodRows[] = {{1, "ASCII"}, {2, "HEX"}, {0, nullptr}};
// Unlike most maps here the band values start at 0.
const OptionRow kBandRows[] = {{0, "2.4GHz"}, {1, "5GHz"}, {0, nullptr}};
const OptionRow kApModeRows[] = {{1, "Access Point"}, {2, "WDS With Ap"}, {3, "WDS"},
                                 {4, "Wireless Client"}, {0, nullptr}};
const OptionRow kChannelWidthRows[] = {{1, "20 MHz"}, {2, "Auto 20/40 MHz"}, {0, nullptr}};
const OptionRow kMacAccessControlRows[] = {{1, "Accept"}, {2, "Reject"}, {3, "Disable"},
                                           {0, nullptr}};
const OptionRow kApplyRows[] = {{0, "nothing"}, {1, "apply"}, {0, nullptr}};

}  // namespace

// Each map is built from one static row array above, which lives for the whole program.
COptionList ConfigAddressFromMap(kAddressFromRows);
COptionList ConfigEnableMap(kEnableRows);
COptionList ConfigTimeoutMap(kTimeoutRows);
COptionList ConfigRadioWaveMap(kRadioWaveRows);
COptionList ConfigAuthenticationMap(kAuthenticationRows);
COptionList ConfigKeyIndexMap(kKeyIndexRows);
COptionList ConfigCipherTypeMap(kCipherTypeRows);
COptionList ConfigKeyEntryMethodMap(kKeyEntryMethodRows);
COptionList ConfigBandMap(kBandRows);
COptionList ConfigApModeMap(kApModeRows);
// Same rows as ConfigEnableMap, but a separate object that the auto-channel-scan rows name.
COptionList ConfigAutoChannelScanMap(kEnableRows);
COptionList ConfigChannelWidthMap(kChannelWidthRows);
COptionList ConfigMacAccessControlMap(kMacAccessControlRows);
COptionList ConfigApplyMap(kApplyRows);

// Prefixes joined to each row's suffix by string-literal concatenation at compile time; KWR_RADIO
// and KWR_SECURITY both extend KWR_PRIVATE, so a row's full OID is its prefix followed by its
// suffix.
#define KWR_PRIVATE "1.3.6.1.4.1.171.10.37.44."
#define KWR_RADIO KWR_PRIVATE "2.1.3.3.1.1.1."
#define KWR_SECURITY KWR_PRIVATE "2.1.3.3.2."

// constexpr makes these const and so internal to this file; they only shorten the access column.
constexpr int RW = SNMP_ACCESS_READWRITE;
constexpr int RO = SNMP_ACCESS_READONLY;
constexpr int INVALID = SNMP_ACCESS_INVALID;

// Rows follow ConfigSystemItem rather than OID order: ssh at index 7 has a lower OID than timeout
// at index 6. Rows without a fifth field carry no map.
const SnmpVarItem kConfigSystemItems[] = {
    {KWR_PRIVATE "2.1.1.1.1.1.1", "lanIfGetIpAddressFrom", SNMP_SYNTAX_INTEGER, RW, &ConfigAddressFromMap},
    {KWR_PRIVATE "2.1.1.1.1.3.1", "lanIfSubnetMask", SNMP_SYNTAX_IPADDRESS, RW},
    {KWR_PRIVATE "2.1.1.1.1.4.1", "lanIfDefaultGateway", SNMP_SYNTAX_IPADDRESS, RW},
    {KWR_PRIVATE "4.1.1.1.2.1", "usersName", SNMP_SYNTAX_DISPLAYSTR, RW},
    {KWR_PRIVATE "4.1.1.1.3.1", "usersPassword", SNMP_SYNTAX_DISPLAYSTR, RW},
    {KWR_PRIVATE "4.4.1.0", "telnet", SNMP_SYNTAX_INTEGER, RW, &ConfigEnableMap},
    {KWR_PRIVATE "4.4.3.0", "timeout", SNMP_SYNTAX_INTEGER, RW, &ConfigTimeoutMap},
    {KWR_PRIVATE "4.4.2.0", "ssh", SNMP_SYNTAX_INTEGER, RW, &ConfigEnableMap},
    {nullptr},
};

// Index 0 is read on every model, index 1 only on a dual-band one; both are read-only.
const SnmpVarItem kConfigChannelListItems[] = {
    {KWR_RADIO "37.1", "dot11DynamicChannelList", SNMP_SYNTAX_DISPLAYSTR, RO},
    {KWR_RADIO "4.1", "dot11ChannelList", SNMP_SYNTAX_DISPLAYSTR, RO},
    {nullptr},
};

// Rows 0 to 6 follow ConfigRadioItem for the first radio, rows 7 to 13 repeat the same seven OIDs
// for the second, and rows 14 and 15 hold auto channel scan with invalid access, row 14 being
// kRadioAutoChannelScan. The export reads the second radio at 7 plus the item index, so inserting
// a row among the first seven shifts every second-radio read.
const SnmpVarItem kConfigRadioItems[] = {
    {KWR_RADIO "1.1", "dot11Ssid", SNMP_SYNTAX_DISPLAYSTR, RW},
    {KWR_RADIO "2.1", "dot11SsidBroadcast", SNMP_SYNTAX_INTEGER, RW, &ConfigEnableMap},
    {KWR_RADIO "3.1", "dot11Channel", SNMP_SYNTAX_INTEGER, RW},
    {KWR_RADIO "11.1", "dot11DataRate", SNMP_SYNTAX_DISPLAYSTR, RW},
    {KWR_RADIO "17.1", "dot11BeaconInterval", SNMP_SYNTAX_INTEGER, RW},
    {KWR_RADIO "18.1", "dot11Dtim", SNMP_SYNTAX_INTEGER, RW},
    {KWR_RADIO "23.1", "dot11RadioWave", SNMP_SYNTAX_INTEGER, RW, &ConfigRadioWaveMap},
    {KWR_RADIO "1.1", "dot11Ssid", SNMP_SYNTAX_DISPLAYSTR, RW},
    {KWR_RADIO "2.1", "dot11SsidBroadcast", SNMP_SYNTAX_INTEGER, RW, &ConfigEnableMap},
    {KWR_RADIO "3.1", "dot11Channel", SNMP_SYNTAX_INTEGER, RW},
    {KWR_RADIO "11.1", "dot11DataRate", SNMP_SYNTAX_DISPLAYSTR, RW},
    {KWR_RADIO "17.1", "dot11BeaconInterval", SNMP_SYNTAX_INTEGER, RW},
    {KWR_RADIO "18.1", "dot11Dtim", SNMP_SYNTAX_INTEGER, RW},
    {KWR_RADIO "23.1", "dot11RadioWave", SNMP_SYNTAX_INTEGER, RW, &ConfigRadioWaveMap},
    {KWR_RADIO "24.1", "dot11AutoChannelScan", SNMP_SYNTAX_INTEGER, INVALID, &ConfigAutoChannelScanMap},
    {KWR_RADIO "24.1", "dot11AutoChannelScan", SNMP_SYNTAX_INTEGER, INVALID, &ConfigAutoChannelScanMap},
    {nullptr},
};

const SnmpVarItem kConfigSecurityItems[] = {
    {KWR_SECURITY "1.1.1.1", "dot11Authentication", SNMP_SYNTAX_INTEGER, RW, &ConfigAuthenticationMap},
    {KWR_SECURITY "1.1.2.1", "dot11Encryption", SNMP_SYNTAX_INTEGER, RW, &ConfigEnableMap},
    {KWR_SECURITY "1.1.3.1", "dot11KeyIndex", SNMP_SYNTAX_INTEGER, RW, &ConfigKeyIndexMap},
    {KWR_SECURITY "1.1.4.1", "dot11PassPhrase", SNMP_SYNTAX_DISPLAYSTR, RW},
    {KWR_SECURITY "1.1.5.1", "dot11CipherType", SNMP_SYNTAX_INTEGER, RW, &ConfigCipherTypeMap},
    {KWR_SECURITY "1.1.6.1", "dot11GroupKeyUpdateInterval", SNMP_SYNTAX_INTEGER, RW},
    {KWR_SECURITY "2.1.2.1", "dot11KeyEntryMethod", SNMP_SYNTAX_INTEGER, INVALID, &ConfigKeyEntryMethodMap},
    {KWR_SECURITY "1.1.8.1", "dot11RadiusServer", SNMP_SYNTAX_IPADDRESS, RW},
    {KWR_SECURITY "1.1.9.1", "dot11RadiusPort", SNMP_SYNTAX_INTEGER, RW},
    {KWR_SECURITY "1.1.10.1", "dot11RadiusSecret", SNMP_SYNTAX_DISPLAYSTR, RW},
    {KWR_SECURITY "2.1.3.1.1", "dot11WepKey", SNMP_SYNTAX_DISPLAYSTR, RW},
    {KWR_SECURITY "2.1.3.1.2", "dot11WepKey", SNMP_SYNTAX_DISPLAYSTR, RW},
    {KWR_SECURITY "2.1.3.1.3", "dot11WepKey", SNMP_SYNTAX_DISPLAYSTR, RW},
    {KWR_SECURITY "2.1.3.1.4", "dot11WepKey", SNMP_SYNTAX_DISPLAYSTR, RW},
    {KWR_SECURITY "1.1.1.1", "dot11Authentication", SNMP_SYNTAX_INTEGER, RW, &ConfigAuthenticationMap},
    {KWR_SECURITY "1.1.2.1", "dot11Encryption", SNMP_SYNTAX_INTEGER, RW, &ConfigEnableMap},
    {KWR_SECURITY "1.1.3.1", "dot11KeyIndex", SNMP_SYNTAX_INTEGER, RW, &ConfigKeyIndexMap},
    {KWR_SECURITY "1.1.4.1", "dot11PassPhrase", SNMP_SYNTAX_DISPLAYSTR, RW},
    {KWR_SECURITY "1.1.5.1", "dot11CipherType", SNMP_SYNTAX_INTEGER, RW, &ConfigCipherTypeMap},
    {KWR_SECURITY "1.1.6.1", "dot11GroupKeyUpdateInterval", SNMP_SYNTAX_INTEGER, RW},
    {KWR_SECURITY "2.1.2.1", "dot11KeyEntryMethod", SNMP_SYNTAX_INTEGER, INVALID, &ConfigKeyEntryMethodMap},
    {KWR_SECURITY "1.1.8.1", "dot11RadiusServer", SNMP_SYNTAX_IPADDRESS, RW},
    {KWR_SECURITY "1.1.9.1", "dot11RadiusPort", SNMP_SYNTAX_INTEGER, RW},
    {KWR_SECURITY "1.1.10.1", "dot11RadiusSecret", SNMP_SYNTAX_DISPLAYSTR, RW},
    {KWR_SECURITY "2.1.3.1", "dot11WepKey", SNMP_SYNTAX_DISPLAYSTR, RW},
    {KWR_SECURITY "2.1.3.2", "dot11WepKey", SNMP_SYNTAX_DISPLAYSTR, RW},
    {KWR_SECURITY "2.1.3.3", "dot11WepKey", SNMP_SYNTAX_DISPLAYSTR, RW},
    {KWR_SECURITY "2.1.3.4", "dot11WepKey", SNMP_SYNTAX_DISPLAYSTR, RW},
    {nullptr},
};

// One-object tables for the template import, so each setting can be read or set in a list of its
// own.
const SnmpVarItem kConfigMssidStateItems[] = {
    {KWR_PRIVATE "3.3.1.1.1.1", "dot11MssidState", SNMP_SYNTAX_INTEGER, RW, &ConfigEnableMap},
    {nullptr},
};
const SnmpVarItem kConfigApModeItems[] = {
    {KWR_RADIO "28.1", "dot11ApMode", SNMP_SYNTAX_INTEGER, RW, &ConfigApModeMap},
    {nullptr},
};
// Two objects from different branches in one list: index 0 is the band, index 1 network access
// protection.
const SnmpVarItem kConfigBandItems[] = {
    {KWR_RADIO "34.1", "dot11Band", SNMP_SYNTAX_INTEGER, RW, &ConfigBandMap},
    {KWR_SECURITY "1.1.22.1", "dot11NetworkAccessProtection", SNMP_SYNTAX_INTEGER, RW, &ConfigEnableMap},
    {nullptr},
};
const SnmpVarItem kConfigAutoChannelItems[] = {
    {KWR_RADIO "24.1", "dot11AutoChannelScan", SNMP_SYNTAX_INTEGER, RW, &ConfigAutoChannelScanMap},
    {nullptr},
};
const SnmpVarItem kConfigChannelWidthItems[] = {
    {KWR_RADIO "29.1", "dot11ChannelWidth", SNMP_SYNTAX_INTEGER, RW, &ConfigChannelWidthMap},
    {nullptr},
};
const SnmpVarItem kConfigAutoRekeyItems[] = {
    {KWR_SECURITY "1.1.29.1", "dot11AutoRekeyControl", SNMP_SYNTAX_INTEGER, RW},
    {nullptr},
};
// Two rows with the same OID; the second is declared invalid.
const SnmpVarItem kConfigMacAccessItems[] = {
    {KWR_SECURITY "3.2.1.1.1", "dot11MacAccessControl", SNMP_SYNTAX_INTEGER, RW, &ConfigMacAccessControlMap},
    {KWR_SECURITY "3.2.1.1.1", "dot11MacAccessControl", SNMP_SYNTAX_INTEGER, INVALID, &ConfigMacAccessControlMap},
    {nullptr},
};
// One row per WEP key in key order, so index n - 1 holds key n's entry method.
const SnmpVarItem kConfigKeyEntryMethodItems[] = {
    {KWR_SECURITY "2.1.2.1.1", "dot11WepKeyEntryMethod", SNMP_SYNTAX_INTEGER, RW, &ConfigKeyEntryMethodMap},
    {KWR_SECURITY "2.1.2.1.2", "dot11WepKeyEntryMethod", SNMP_SYNTAX_INTEGER, RW, &ConfigKeyEntryMethodMap},
    {KWR_SECURITY "2.1.2.1.3", "dot11WepKeyEntryMethod", SNMP_SYNTAX_INTEGER, RW, &ConfigKeyEntryMethodMap},
    {KWR_SECURITY "2.1.2.1.4", "dot11WepKeyEntryMethod", SNMP_SYNTAX_INTEGER, RW, &ConfigKeyEntryMethodMap},
    {nullptr},
};
// The OID carries no instance suffix; values go through ConfigApplyMap, where 1 is apply and 0
// nothing.
const SnmpVarItem kConfigApplyItems[] = {
    {KWR_PRIVATE "4.2.3", "deviceSettingApply", SNMP_SYNTAX_INTEGER, RW, &ConfigApplyMap},
    {nullptr},
};

// Bare column OIDs rather than descriptor rows, so no syntax, access or value map comes with them.
const char* const kMacAccessAddOid = KWR_SECURITY "3.2.1.2.1";
const char* const kMacAccessDeleteOid = KWR_SECURITY "3.2.1.3.1";
const char* const kMacAccessListOid = KWR_SECURITY "3.3.1.2.1";
// clang-format on
