// The Wireless page's SNMP groups: one descriptor table and one group spec per group, as data.
//
// Rows marked invalid are switched to read-write or read-only by the page just before each
// request (refresh, save, the AP-mode read), so a request carries exactly what its step needs.
// Columns: OID as stored (table objects with their instance), name, syntax, access, value map.
#pragma once

#include "pages/wireless/wireless_dlg.h"
#include "snmp/mib_value_maps.h"
#include "snmp/snmp_ctrl_binding.h"

namespace wireless_groups {

// Describes the Wireless page's SNMP groups as static data. Each SnmpVarItem table lists its
// objects by OID, name, syntax, access and an optional value map, and ends with a row whose OID is
// null. Most tables are paired with one SnmpGroupSpec that names the table, its list kind, its key
// count and its binding mode. The OID prefix macros are joined to column and instance suffixes by
// string-literal concatenation, and they are undefined at the end of the file. The enums give the
// row positions the page uses when it changes one row's access, so their values must keep matching
// the row order of their tables.
#define WLAN_RADIO "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1."
#define WLAN_SECURITY "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1."
#define WLAN_REMOTE_MAC "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.2.1.1.2.1."
#define WLAN_MSSID "1.3.6.1.4.1.171.10.37.44.3.3.3.1."

// Short aliases for the binding's access codes, so the tables stay one row per line. kKey marks
// index columns, which are addressed but not accessible as values.
constexpr int kInvalid = SNMP_ACCESS_INVALID;
constexpr int kRW = SNMP_ACCESS_READWRITE;
constexpr int kRO = SNMP_ACCESS_READONLY;
constexpr int kKey = SNMP_ACCESS_NOTACCESS;

// ---- the radio table: the main radio group and the AP-mode group ------------------------------
// Items 0 to 8 are the first radio's objects, 9 to 16 the second radio's.
enum RadioItem {
    // These values are row positions in kRadioTable, not OID columns. For example,
    // kRadioIndoorList is 4 while its OID column is 37, and kRadioApMode is 6 while its column is
    // 28.
    kRadioSsid = 0,
    kRadioSsidBroadcast = 1,
    kRadioChannel = 2,
    kRadioChannelList = 3,
    kRadioIndoorList = 4,
    kRadioFrequency = 5,
    kRadioApMode = 6,
    kRadioAutoChannel = 7,
    kRadioWdsList = 8,
};
// Every row starts invalid. Through the RadioItem positions, the refresh opens rows 0, 1, 2, 6 and
// 7 read-write and rows 3, 4 and 8 read-only. kRadioFrequency and rows 9 to 16 are not opened
// there. Each suffix is column then instance: "37.1" is column 37 of instance 1.
inline const SnmpVarItem kRadioTable[] = {
    {WLAN_RADIO "1.1", "dot11Ssid", SNMP_SYNTAX_DISPLAYSTR, kInvalid},
    {WLAN_RADIO "2.1", "dot11SsidBroadcast", SNMP_SYNTAX_INTEGER, kInvalid, &Dot11SsidBroadcastMap},
    {WLAN_RADIO "3.1", "dot11Channel", SNMP_SYNTAX_INTEGER, kInvalid},
    {WLAN_RADIO "4.1", "dot11Band2dot4GHzChannelList", SNMP_SYNTAX_DISPLAYSTR, kInvalid},
    {WLAN_RADIO "37.1", "dot11Band5GHzIndoorChannelList", SNMP_SYNTAX_DISPLAYSTR, kInvalid},
    {WLAN_RADIO "10.1", "dot11Frequency", SNMP_SYNTAX_DISPLAYSTR, kInvalid},
    {WLAN_RADIO "28.1", "dot11ApMode", SNMP_SYNTAX_INTEGER, kInvalid, &Dot11ApModeMap},
    {WLAN_RADIO "24.1", "dot11AutoChannelScan", SNMP_SYNTAX_INTEGER, kInvalid,
     &Dot11AutoChannelScanMap},
    {WLAN_RADIO "36.1", "dot11Band5GHzWdsChannelList", SNMP_SYNTAX_DISPLAYSTR, kInvalid},
    {WLAN_RADIO "2.2", "dot11Ssid", SNMP_SYNTAX_DISPLAYSTR, kInvalid},
    {WLAN_RADIO "3.2", "dot11SsidBroadcast", SNMP_SYNTAX_INTEGER, kInvalid, &Dot11SsidBroadcastMap},
    {WLAN_RADIO "4.2", "dot11Channel", SNMP_SYNTAX_INTEGER, kInvalid},
    {WLAN_RADIO "5.2", "dot11ChannelList", SNMP_SYNTAX_DISPLAYSTR, kInvalid},
    {WLAN_RADIO "8.2", "dot11WdsChannelList", SNMP_SYNTAX_DISPLAYSTR, kInvalid},
    {WLAN_RADIO "11.2", "dot11Frequency", SNMP_SYNTAX_DISPLAYSTR, kInvalid},
    {WLAN_RADIO "29.2", "dot11ApMode", SNMP_SYNTAX_INTEGER, kInvalid, &Dot11ApModeMap},
    {WLAN_RADIO "25.2", "dot11AutoChannelScan", SNMP_SYNTAX_INTEGER, kInvalid,
     &Dot11AutoChannelScanMap},
    {nullptr},
};
// The main radio group starts without a list (SetRadioMibTable gives it one).
const SnmpGroupSpec kMainRadioGroup = {nullptr, MVT_SV, 0, CSnmpBinding::MODE_SYNC, 1000};
// Uses kRadioTable directly, while kMainRadioGroup starts with a null list. The RadioItem
// positions index into this table.
const SnmpGroupSpec kApModeGroup = {kRadioTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC, 1000};

// ---- band and Network Access Protection --------------------------------------------------------
inline const SnmpVarItem kBandTable[] = {
    {WLAN_RADIO "34.1", "dot11Band", SNMP_SYNTAX_INTEGER, kRW, &Dot11BandMap},
    {WLAN_SECURITY "22.1", "dot11NetworkAccessProtection", SNMP_SYNTAX_INTEGER, kRW,
     &Dot11NetworkAccessProtectionMap},
    {nullptr},
};
// Both rows start read-write. The save still sets row 0 before each write: invalid when the band
// combo's text equals the text kept at refresh, read-write otherwise. Row 1 is never changed by
// the page.
const SnmpGroupSpec kBandGroup = {kBandTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC, 1000};

// ---- security ----------------------------------------------------------------------------------
enum SecurityItem {
    // kSecKeyEntryMethod's row carries its own full OID outside the WLAN_SECURITY prefix. The
    // refresh keeps it invalid while it opens the other nine rows read-write.
    kSecAuthentication = 0,
    kSecEncryption = 1,
    kSecKeyIndex = 2,
    kSecPassPhrase = 3,
    kSecCipher = 4,
    kSecGroupKeyInterval = 5,
    kSecKeyEntryMethod = 6,
    kSecRadiusServer = 7,
    kSecRadiusPort = 8,
    kSecRadiusSecret = 9,
};
// All rows start invalid and are opened by the refresh. At save, kSecRadiusSecret is made invalid
// again when the secret's text still equals the one read, so an unchanged secret is not written.
inline const SnmpVarItem kSecurityTable[] = {
    {WLAN_SECURITY "1.1", "dot11Authentication", SNMP_SYNTAX_INTEGER, kInvalid,
     &Dot11AuthenticationMap},
    {WLAN_SECURITY "2.1", "dot11Encryption", SNMP_SYNTAX_INTEGER, kInvalid, &Dot11EncryptionMap},
    {WLAN_SECURITY "3.1", "dot11KeyIndex", SNMP_SYNTAX_INTEGER, kInvalid, &Dot11KeyIndexMap},
    {WLAN_SECURITY "4.1", "dot11PassPhrase", SNMP_SYNTAX_DISPLAYSTR, kInvalid},
    {WLAN_SECURITY "5.1", "dot11CipherType", SNMP_SYNTAX_INTEGER, kInvalid, &Dot11CipherTypeMap},
    {WLAN_SECURITY "6.1", "dot11GroupKeyUpdateInterval", SNMP_SYNTAX_INTEGER, kInvalid},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.2.1.2.1", "dot11KeyEntryMethod", SNMP_SYNTAX_INTEGER,
     kInvalid, &Dot11KeyEntryMethodMap},
    {WLAN_SECURITY "8.1", "dot11PrimaryRadiusServer", SNMP_SYNTAX_IPADDRESS, kInvalid},
    {WLAN_SECURITY "9.1", "dot11PrimaryRadiusPort", SNMP_SYNTAX_INTEGER, kInvalid},
    {WLAN_SECURITY "10.1", "dot11PrimaryRadiusSecret", SNMP_SYNTAX_DISPLAYSTR, kInvalid},
    {nullptr},
};
// The security group, with 2000 as its last value where most groups in this file have 1000.
const SnmpGroupSpec kSecurityGroup = {kSecurityTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC, 2000};

// Four read-write rows and a read-only pass phrase (row 4). A manual-key save opens only row 0. A
// periodical save opens all rows but row 4. After either save, the write restores this same
// pattern.
inline const SnmpVarItem kAutoRekeyTable[] = {
    {WLAN_SECURITY "29.1", "dot11AutoRekeyControl", SNMP_SYNTAX_INTEGER, kRW,
     &Dot11AutoRekeyControlMap},
    {WLAN_SECURITY "30.1", "dot11AutoRekeyStartWeek", SNMP_SYNTAX_INTEGER, kRW,
     &Dot11AutoRekeyStartWeekMap},
    {WLAN_SECURITY "31.1", "dot11AutoRekeyStartTime", SNMP_SYNTAX_DISPLAYSTR, kRW},
    {WLAN_SECURITY "32.1", "dot11AutoRekeyTimeInterval", SNMP_SYNTAX_INTEGER, kRW},
    {WLAN_SECURITY "33.1", "dot11AutoRekeyPassPhrase", SNMP_SYNTAX_DISPLAYSTR, kRO},
    {nullptr},
};
// No fifth value is given, so that member keeps the struct's default; the same holds for the root
// AP, AP-mode status and VLAN specs.
const SnmpGroupSpec kAutoRekeyGroup = {kAutoRekeyTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC};

#define WLAN_WEP_KEY "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.2.1.3.1."
// One row per key, with instances 1 to 4 in order, matching the four WEP key edits indexed 0 to 3.
// The refresh opens all four and then keeps their texts for later comparison.
inline const SnmpVarItem kWepKeyTable[] = {
    {WLAN_WEP_KEY "1", "dot11WepKey", SNMP_SYNTAX_DISPLAYSTR, kInvalid},
    {WLAN_WEP_KEY "2", "dot11WepKey", SNMP_SYNTAX_DISPLAYSTR, kInvalid},
    {WLAN_WEP_KEY "3", "dot11WepKey", SNMP_SYNTAX_DISPLAYSTR, kInvalid},
    {WLAN_WEP_KEY "4", "dot11WepKey", SNMP_SYNTAX_DISPLAYSTR, kInvalid},
    {nullptr},
};
const SnmpGroupSpec kWepKeyGroup = {kWepKeyTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC, 1000};

#define WLAN_WEP_KEY_TYPE "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.2.1.2.1."
// One entry-method row per WEP key, in the same order as kWepKeyTable. The refresh opens all four.
// SyncWepKeyType reopens the row of the selected key index after copying the shown key type into
// it.
inline const SnmpVarItem kWepKeyTypeTable[] = {
    {WLAN_WEP_KEY_TYPE "1", "dot11WepKeyEntryMethod", SNMP_SYNTAX_INTEGER, kInvalid,
     &Dot11WepKeyEntryMethodMap},
    {WLAN_WEP_KEY_TYPE "2", "dot11WepKeyEntryMethod", SNMP_SYNTAX_INTEGER, kInvalid,
     &Dot11WepKeyEntryMethodMap},
    {WLAN_WEP_KEY_TYPE "3", "dot11WepKeyEntryMethod", SNMP_SYNTAX_INTEGER, kInvalid,
     &Dot11WepKeyEntryMethodMap},
    {WLAN_WEP_KEY_TYPE "4", "dot11WepKeyEntryMethod", SNMP_SYNTAX_INTEGER, kInvalid,
     &Dot11WepKeyEntryMethodMap},
    {nullptr},
};
// The WEP key type group, with 2000 as its last value.
const SnmpGroupSpec kWepKeyTypeGroup = {kWepKeyTypeTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC, 2000};

// Status, server, port and pass phrase of the primary accounting server. All rows start invalid
// and are opened read-write by the refresh.
inline const SnmpVarItem kPrimaryAccountingTable[] = {
    {WLAN_SECURITY "14.1", "dot11PrimaryAccountingStatus", SNMP_SYNTAX_INTEGER, kInvalid,
     &Dot11PrimaryAccountingStatusMap},
    {WLAN_SECURITY "15.1", "dot11PrimaryAccountingServer", SNMP_SYNTAX_IPADDRESS, kInvalid},
    {WLAN_SECURITY "16.1", "dot11PrimaryAccountingServerPort", SNMP_SYNTAX_INTEGER, kInvalid},
    {WLAN_SECURITY "17.1", "dot11PrimaryAccountingPassPhrase", SNMP_SYNTAX_DISPLAYSTR, kInvalid},
    {nullptr},
};
// Read back in full on every refresh, so the save writes these items with the values the device
// returned.
const SnmpGroupSpec kPrimaryAccountingGroup = {kPrimaryAccountingTable, MVT_SV, 0,
                                               CSnmpBinding::MODE_SYNC, 1000};

// Server address, port and secret of the secondary RADIUS server. All rows are opened read-write
// by the refresh.
inline const SnmpVarItem kSecondaryRadiusTable[] = {
    {WLAN_SECURITY "11.1", "dot11SecondaryRadiusServer", SNMP_SYNTAX_IPADDRESS, kInvalid},
    {WLAN_SECURITY "12.1", "dot11SecondaryRadiusPort", SNMP_SYNTAX_INTEGER, kInvalid},
    {WLAN_SECURITY "13.1", "dot11SecondaryRadiusSecret", SNMP_SYNTAX_DISPLAYSTR, kInvalid},
    {nullptr},
};
// Saved after the security group, in the same write pass.
const SnmpGroupSpec kSecondaryRadiusGroup = {kSecondaryRadiusTable, MVT_SV, 0,
                                             CSnmpBinding::MODE_SYNC, 1000};

// Server address, port and pass phrase of the secondary accounting server. The refresh opens all
// rows read-write.
inline const SnmpVarItem kSecondaryAccountingTable[] = {
    {WLAN_SECURITY "19.1", "dot11SecondaryAccountingServer", SNMP_SYNTAX_IPADDRESS, kInvalid},
    {WLAN_SECURITY "20.1", "dot11SecondaryAccountingServerPort", SNMP_SYNTAX_INTEGER, kInvalid},
    {WLAN_SECURITY "21.1", "dot11SecondaryAccountingPassPhrase", SNMP_SYNTAX_DISPLAYSTR, kInvalid},
    {nullptr},
};
// Saved right after the secondary RADIUS group.
const SnmpGroupSpec kSecondaryAccountingGroup = {kSecondaryAccountingTable, MVT_SV, 0,
                                                 CSnmpBinding::MODE_SYNC, 1000};

// The only row is read-write from the start, so this group is read and written without any access
// setup by the page.
inline const SnmpVarItem kRadiusKeyUpdateTable[] = {
    {WLAN_SECURITY "24.1", "dot11RadiusKeyUpdateInterval", SNMP_SYNTAX_INTEGER, kRW},
    {nullptr},
};
// The RADIUS key update group, saved near the end of the write pass.
const SnmpGroupSpec kRadiusKeyUpdateGroup = {kRadiusKeyUpdateTable, MVT_SV, 0,
                                             CSnmpBinding::MODE_SYNC, 1000};

// ---- WDS remote APs, root AP, MAC clone ---------------------------------------------------------
inline const SnmpVarItem kRemoteMacTable[] = {
    {WLAN_REMOTE_MAC "1", "dot11RemoteApMacAddress", SNMP_SYNTAX_MACADDRESS, kInvalid},
    {WLAN_REMOTE_MAC "2", "dot11RemoteApMacAddress", SNMP_SYNTAX_MACADDRESS, kInvalid},
    {WLAN_REMOTE_MAC "3", "dot11RemoteApMacAddress", SNMP_SYNTAX_MACADDRESS, kInvalid},
    {WLAN_REMOTE_MAC "4", "dot11RemoteApMacAddress", SNMP_SYNTAX_MACADDRESS, kInvalid},
    {WLAN_REMOTE_MAC "5", "dot11RemoteApMacAddress", SNMP_SYNTAX_MACADDRESS, kInvalid},
    {WLAN_REMOTE_MAC "6", "dot11RemoteApMacAddress", SNMP_SYNTAX_MACADDRESS, kInvalid},
    {WLAN_REMOTE_MAC "7", "dot11RemoteApMacAddress", SNMP_SYNTAX_MACADDRESS, kInvalid},
    {WLAN_REMOTE_MAC "8", "dot11RemoteApMacAddress", SNMP_SYNTAX_MACADDRESS, kInvalid},
    {nullptr},
};
// Both remote AP MAC groups (the second is the one a save writes).
const SnmpGroupSpec kRemoteMacGroup = {kRemoteMacTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC, 10000};

// The delete-all object a save in the WDS modes sets before it writes the list.
constexpr char kRemoteMacDeleteAllOid[] = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.2.2.1.3.1";

// Two key columns, then a read-only MAC column. OnRemoteMacListDone takes column 2 of each row the
// list receives.
inline const SnmpVarItem kRemoteMacListTable[] = {
    {"", "ifIndex", SNMP_SYNTAX_INTEGER, kKey},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.2.1.1.1", "dot11RemoteApMacAddressIndex",
     SNMP_SYNTAX_INTEGER, kKey},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.2.1.1.2", "dot11RemoteApMacAddressList",
     SNMP_SYNTAX_MACADDRESS, kRO},
    {nullptr},
};
// The key count of 2 matches the two kKey rows above. The group is asynchronous: its result
// arrives later through OnRemoteMacListDone, which records whether the read failed.
const SnmpGroupSpec kRemoteMacListGroup = {
    kRemoteMacListTable,      MVT_UMV, 2,
    CSnmpBinding::MODE_ASYNC, 5000,    &CWirelessDlg::OnRemoteMacListDone};

// Two root AP MAC rows. The refresh opens only row 0 read-write, so row 1 stays invalid.
inline const SnmpVarItem kRootApMacTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.4.1.1.1", "dot11APRRootAPMACAddress",
     SNMP_SYNTAX_MACADDRESS, kInvalid},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.4.1.1.2", "dot11APRRootAPMACAddress",
     SNMP_SYNTAX_MACADDRESS, kInvalid},
    {nullptr},
};
// Asynchronous, with no fifth value.
const SnmpGroupSpec kRootApMacGroup = {kRootApMacTable, MVT_SV, 0, CSnmpBinding::MODE_ASYNC};

// All three rows start read-write. PrepareMacCloneItems narrows the source and the MAC (rows 1 and
// 2) to read-only before each save, unless cloning is checked. The MAC row also needs the "Manual"
// source to stay writable.
inline const SnmpVarItem kMacCloneTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.6.1.1.1.1", "dot11MacCloneStatus", SNMP_SYNTAX_INTEGER, kRW,
     &Dot11MacCloneStatusMap},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.6.1.1.2.1", "dot11MacCloneSource", SNMP_SYNTAX_INTEGER, kRW,
     &Dot11MacCloneSourceMap},
    {"1.3.6.1.4.1.171.10.37.44.2.1.3.3.6.1.1.3.1", "dot11MacCloneMacAddress",
     SNMP_SYNTAX_MACADDRESS, kRW},
    {nullptr},
};
// The MAC clone group, saved near the end of the write pass.
const SnmpGroupSpec kMacCloneGroup = {kMacCloneTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC, 5000};

// ---- radio modes, rates and channel lists -------------------------------------------------------
// The channel-width group carries its own copies of the wireless mode (...9.1) and data rate
// (...8.1), and reads the data-rate list at ...30.1 (...31.1 is dot11AckTimeout).
enum ChannelWidthItem {
    // Positions in kChannelWidthTable. kWidthItem is the only row the refresh opens, so the group
    // reads and writes only the channel width.
    kWidthWifiMode = 0,
    kWidthItem = 1,
    kWidthDataRate = 2,
    kWidthRateList = 3
};
// All rows start invalid. On channels 12 to 14, 140 and 165, the refresh forces the width and
// saves this group at once.
inline const SnmpVarItem kChannelWidthTable[] = {
    {WLAN_RADIO "9.1", "dot11WifiMode", SNMP_SYNTAX_INTEGER, kInvalid, &Dot11WifiModeMap},
    {WLAN_RADIO "29.1", "dot11ChannelWidth", SNMP_SYNTAX_INTEGER, kInvalid, &Dot11ChannelWidthMap},
    {WLAN_RADIO "8.1", "dot11DataRate", SNMP_SYNTAX_DISPLAYSTR, kInvalid},
    {WLAN_RADIO "30.1", "dot11DataRateList", SNMP_SYNTAX_DISPLAYSTR, kInvalid},
    {nullptr},
};
// The channel width group, which is also the last group the save writes.
const SnmpGroupSpec kChannelWidthGroup = {kChannelWidthTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC,
                                          2000};

// The radio's 802.11 mode: the wireless mode group, and the settings sub-page's own check group,
// both addressed as one row of the radio table (the OID carries its instance).
inline const SnmpVarItem kWirelessModeTable[] = {
    {WLAN_RADIO "16.1", "dot11WifiMode", SNMP_SYNTAX_INTEGER, kRW, &Dot11WifiModeMap2},
    {nullptr},
};
// The single row is read-write from the start. It uses Dot11WifiModeMap2, not the Dot11WifiModeMap
// of the channel-width table's dot11WifiMode row, and its OID column is 16 where that row's is 9.
const SnmpGroupSpec kWirelessModeGroup = {kWirelessModeTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC,
                                          10000};

// Invalid until a Wireless Client save opens it, sets the data-rate edit to "Auto" and writes it.
inline const SnmpVarItem kDataRateTable[] = {
    {WLAN_RADIO "11.1", "dot11DataRate", SNMP_SYNTAX_DISPLAYSTR, kInvalid},
    {nullptr},
};
// The data rate group, written only by a Wireless Client save.
const SnmpGroupSpec kDataRateGroup = {kDataRateTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC, 10000};

// Read-only lists. Columns 37 and 4 of instance 1 also appear as rows 4 and 3 of kRadioTable.
inline const SnmpVarItem kChannelListsTable[] = {
    {WLAN_RADIO "37.1", "dot11Band5GHzIndoorChannelList", SNMP_SYNTAX_DISPLAYSTR, kRO},
    {WLAN_RADIO "41.1", "dot11Band5GHzOutdoorChannelList", SNMP_SYNTAX_DISPLAYSTR, kRO},
    {WLAN_RADIO "4.1", "dot11Band2dot4GHzChannelList", SNMP_SYNTAX_DISPLAYSTR, kRO},
    {nullptr},
};
// Read near the end of the refresh, after the RADIUS key update, country and application groups.
const SnmpGroupSpec kChannelListsGroup = {kChannelListsTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC,
                                          10000};

// Read-only. At save, a trimmed value of "JP" decides whether the application holder is shifted by
// one entry.
inline const SnmpVarItem kCountryTable[] = {
    {WLAN_RADIO "39.1", "dot11Countrycode", SNMP_SYNTAX_DISPLAYSTR, kRO},
    {nullptr},
};
// The country group, read in each refresh.
const SnmpGroupSpec kCountryGroup = {kCountryTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC, 1000};

// Read-write from the start. It is saved early in the write pass, before the management group.
inline const SnmpVarItem kApplicationTable[] = {
    {WLAN_RADIO "40.1", "dot11Application", SNMP_SYNTAX_INTEGER, kRW, &Dot11ApplicationMap},
    {nullptr},
};
// The application group.
const SnmpGroupSpec kApplicationGroup = {kApplicationTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC,
                                         1000};

// Read-write. A Wireless Client save sets the combo to "Enable" and writes it.
inline const SnmpVarItem kShortGiTable[] = {
    {WLAN_RADIO "32.1", "dot11ShortGI", SNMP_SYNTAX_INTEGER, kRW, &Dot11ShortGIMap},
    {nullptr},
};
// The short guard interval group.
const SnmpGroupSpec kShortGiGroup = {kShortGiTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC, 1000};

// Same OID as kRadioTable's kRadioApMode row but read-only, so reading it through this group never
// writes the mode.
inline const SnmpVarItem kApModeCheckTable[] = {
    {WLAN_RADIO "28.1", "dot11ApMode", SNMP_SYNTAX_INTEGER, kRO, &Dot11ApModeMap},
    {nullptr},
};
// Read by the refresh in the same batch as the management and VLAN groups.
const SnmpGroupSpec kApModeCheckGroup = {kApModeCheckTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC,
                                         1000};

// A read-only display string.
inline const SnmpVarItem kApModeStatusTable[] = {
    {WLAN_RADIO "38.1", "dot11ApModeStatus", SNMP_SYNTAX_DISPLAYSTR, kRO},
    {nullptr},
};
// No fifth value is given.
const SnmpGroupSpec kApModeStatusGroup = {kApModeStatusTable, MVT_SV, 0, CSnmpBinding::MODE_SYNC};

// ---- device-wide switches (scalars) -------------------------------------------------------------
inline const SnmpVarItem kManagementTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.10.1.1", "managerIpAddressStatus", SNMP_SYNTAX_INTEGER, kRW,
     &ManagerIpAddressStatusMap},
    {nullptr},
};
// The four device-wide groups use SVT_SV, where every other group in this file uses MVT_SV or
// MVT_UMV.
const SnmpGroupSpec kManagementGroup = {kManagementTable, SVT_SV, 0, CSnmpBinding::MODE_SYNC,
                                        10000};

inline const SnmpVarItem kVlanTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.6.1.1", "dot11VlanStatus", SNMP_SYNTAX_INTEGER, kRW,
     &Dot11VlanStatusMap},
    {nullptr},
};
// No fifth value is given.
const SnmpGroupSpec kVlanGroup = {kVlanTable, SVT_SV, 0, CSnmpBinding::MODE_SYNC};

inline const SnmpVarItem kQosTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.7.1", "dot11QosStatus", SNMP_SYNTAX_INTEGER, kRW,
     &Dot11QosStatusMap},
    {nullptr},
};
// A Wireless Client save selects "Disable" in the QoS combo and writes this group.
const SnmpGroupSpec kQosGroup = {kQosTable, SVT_SV, 0, CSnmpBinding::MODE_SYNC, 1000};

inline const SnmpVarItem kApArrayTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.11.1.1.1", "dot11APArrayStatus", SNMP_SYNTAX_INTEGER, kRW,
     &Dot11APArrayStatusMap},
    {nullptr},
};
// Bound but neither read by the refresh nor written by the save.
const SnmpGroupSpec kApArrayGroup = {kApArrayTable, SVT_SV, 0, CSnmpBinding::MODE_SYNC, 1000};

// ---- Multi-SSID ---------------------------------------------------------------------------------
inline const SnmpVarItem kMssidListTable[] = {
    {WLAN_MSSID "1", "dot11MssidIndex", SNMP_SYNTAX_INTEGER, kKey},
    {WLAN_MSSID "2", "dot11MssIndividualState", SNMP_SYNTAX_INTEGER, kRW,
     &Dot11MssIndividualStateMap2},
    {WLAN_MSSID "3", "dot11MssidSsid", SNMP_SYNTAX_DISPLAYSTR, kRW},
    {WLAN_MSSID "5", "dot11MssidAuthentication", SNMP_SYNTAX_INTEGER, kRW,
     &Dot11MssidAuthenticationMap},
    {WLAN_MSSID "6", "dot11MssidEncryption", SNMP_SYNTAX_INTEGER, kRW, &Dot11MssidEncryptionMap},
    {nullptr},
};
// The key count of 1 matches the one kKey row, dot11MssidIndex. The value columns are 2, 3, 5 and
// 6; column 4 is not listed.
const SnmpGroupSpec kMssidListGroup = {kMssidListTable, MVT_UMV, 1, CSnmpBinding::MODE_SYNC, 10000};

// Expands to seven invalid rows for instances .1.2 to .1.8 of one column. For example, with column
// "6" the first row's OID is the WLAN_MSSID prefix followed by "6.1.2". The last brace pair is
// split only by formatting. Callers add the null terminator themselves.
#define WLAN_MSSID_ROWS(column, name, syntax, map)                                                 \
    {WLAN_MSSID column ".1.2", name, syntax, kInvalid, map},                                       \
        {WLAN_MSSID column ".1.3", name, syntax, kInvalid, map},                                   \
        {WLAN_MSSID column ".1.4", name, syntax, kInvalid, map},                                   \
        {WLAN_MSSID column ".1.5", name, syntax, kInvalid, map},                                   \
        {WLAN_MSSID column ".1.6", name, syntax, kInvalid, map},                                   \
        {WLAN_MSSID column ".1.7", name, syntax, kInvalid, map}, {                                 \
        WLAN_MSSID column ".1.8", name, syntax, kInvalid, map                                      \
    }
// Rows 0 to 7 cover instances .1.2 to .1.8. The refresh opens rows 0, 1 and 2, so only instances
// .1.2 to .1.4 are read.
inline const SnmpVarItem kMssidEncryptionTable[] = {
    WLAN_MSSID_ROWS("6", "dot11MssidEncryption", SNMP_SYNTAX_INTEGER, &Dot11MssidEncryptionMap),
    {nullptr},
};
// Asynchronous, with 1000 as its last value.
const SnmpGroupSpec kMssidEncryptionGroup = {kMssidEncryptionTable, MVT_SV, 0,
                                             CSnmpBinding::MODE_ASYNC, 1000};
// Same instances as kMssidEncryptionTable, for the authentication column. The refresh opens rows 0
// to 2 in the same way.
inline const SnmpVarItem kMssidAuthTable[] = {
    WLAN_MSSID_ROWS("5", "dot11MssidAuthentication", SNMP_SYNTAX_INTEGER,
                    &Dot11MssidAuthenticationMap),
    {nullptr},
};
// Asynchronous. The refresh reads it just before the encryption group.
const SnmpGroupSpec kMssidAuthGroup = {kMssidAuthTable, MVT_SV, 0, CSnmpBinding::MODE_ASYNC, 1000};
#undef WLAN_MSSID_ROWS

} // namespace wireless_groups

#undef WLAN_RADIO
#undef WLAN_SECURITY
#undef WLAN_REMOTE_MAC
#undef WLAN_MSSID
#undef WLAN_WEP_KEY
#undef WLAN_WEP_KEY_TYPE
