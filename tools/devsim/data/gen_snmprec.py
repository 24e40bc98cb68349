#!/usr/bin/env python3
"""Regenerate the simulated device's data files from the object catalogue kwr5170.mib.tsv.

The catalogue says which objects exist (name, OID, scalar or column, syntax,
snmprec type, value map).  This script adds what the catalogue cannot carry:
which rows each table holds and the default value of every cell, for two
devices:

- kwr5170.snmprec: the default device (Access Point, open security, Multi-SSID,
  VLAN and the schedule's overnight rules off, DHCP server on, tables with free
  slots, some of them before used ones);
- kwr5170-alt.snmprec: a device that differs in every way a page reacts to
  ("WDS with AP", WPA and Enterprise security, Multi-SSID and VLAN on, DHCP
  server off, overnight schedule rules, full tables).

Run it after editing the catalogue or the tables below, then run check_data.py.

    python3 gen_snmprec.py [catalogue] [output-dir]
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
P = "1.3.6.1.4.1.171.10.37.44"
W = P + ".2.1.3.3"

LAN_MAC = "02004b517000"
WLAN_MAC = "02004b517001"
NO_MAC = "000000000000"
NO_IP = "0.0.0.0"


def mac(n):
    """A locally administered test MAC address, distinct for every n."""
    return "02004b52%04x" % n


def rows(n, first=1):
    return [str(i) for i in range(first, first + n)]


def keyed(n):
    """Rows of a two-key table under interface index 1."""
    return ["1.%d" % i for i in range(1, n + 1)]


# The 18 ports of a VLAN, in the order of the VLAN table's membership columns and of the PVID
# objects.
PORTS = ["Mgmt", "LAN", "Primary"] + ["S-%d" % i for i in range(1, 8)] + [
    "W-%d" % i for i in range(1, 9)]
MEMBER_COLUMNS = ["dot11GroupVlanListMgmt", "dot11GroupVlanListLan", "dot11GroupVlanListPrimary"] + [
    "dot11GroupVlanListMssid%d" % i for i in range(1, 8)] + [
    "dot11GroupVlanListWds%d" % i for i in range(1, 9)]
PVID_OBJECTS = ["dot11PvidSettingMgmt", "dot11PvidSettingLan", "dot11PvidSettingPrimary"] + [
    "dot11PvidSettingMssid%d" % i for i in range(1, 8)] + [
    "dot11PvidSettingWds%d" % i for i in range(1, 9)]
NONE, TAG, UNTAG = 0, 1, 2


def vlan_values(slots):
    """VALUES entries of a VLAN table from (vid, name, {port: membership}) per slot; None is a free
    slot (VID 0)."""
    values = {"dot11GroupVlanListIndex": [int(r) for r in rows(len(slots))],
              "dot11GroupVlanListVid": [], "dot11GroupVlanListName": []}
    for column in MEMBER_COLUMNS:
        values[column] = []
    for slot in slots:
        vid, name, members = slot if slot else (0, "", {})
        values["dot11GroupVlanListVid"].append(vid)
        values["dot11GroupVlanListName"].append(name)
        for port, column in zip(PORTS, MEMBER_COLUMNS):
            values[column].append(members.get(port, NONE))
    values["dot11GroupVlanListDelete"] = 0
    return values


def port_list(slots):
    """The port list the device builds from its VLANs: tagged and untagged VIDs per port."""
    tagged = {p: [] for p in PORTS}
    untagged = {p: [] for p in PORTS}
    for slot in slots:
        if not slot:
            continue
        vid, _, members = slot
        for port, how in members.items():
            (tagged if how == TAG else untagged)[port].append(str(vid))
    return {
        "dot11PortListIndex": [int(r) for r in rows(len(PORTS))],
        "dot11PortListTagVid": [",".join(tagged[p]) for p in PORTS],
        "dot11PortListUntagVid": [",".join(untagged[p]) for p in PORTS],
        "dot11PortListName": PORTS,
    }


def qos_values(rules, slots):
    """VALUES entries of the QoS rule table: `rules` maps a slot number to (state, name, priority,
    protocol number, protocol type, host 1 first/last address, host 1 first/last port); every
    other slot is free (no name)."""
    columns = ["dot11QosRulesState", "dot11QosRulesName", "dot11QosRulesPriority",
               "dot11QosRulesProtocol", "dot11QosRulesProtocolType",
               "dot11QosRulesHostOneIpStart", "dot11QosRulesHostOneIpEnd",
               "dot11QosRulesHostOnePortStart", "dot11QosRulesHostOnePortEnd"]
    free = (0, "", 0, 0, 0, NO_IP, NO_IP, 0, 0)
    values = {c: [] for c in columns}
    values["dot11QosRulesIndex"] = list(range(1, slots + 1))
    for slot in range(1, slots + 1):
        for column, value in zip(columns, rules.get(slot, free)):
            values[column].append(value)
    return values


def schedule_values(rules):
    """VALUES entries of the schedule list from (name, days, time frame, wireless, SSID index,
    SSID, node status, overnight) per rule."""
    columns = ["dot11ScheduleListName", "dot11ScheduleListDays", "dot11ScheduleListTimeFrame",
               "dot11ScheduleListWirelessStatus", "dot11ScheduleListSSIDIndex",
               "dot11ScheduleListSSID", "dot11ScheduleListNodeStatus",
               "dot11ScheduleListOverNight"]
    values = {c: [r[i] for r in rules] for i, c in enumerate(columns)}
    values["dot11ScheduleListIndex"] = list(range(1, len(rules) + 1))
    return values


# ---------------------------------------------------------------------------------------------
# The default device.

DEFAULT_VLANS = [
    (1, "default", {"Mgmt": UNTAG, "LAN": UNTAG, "Primary": UNTAG}),
    None,  # a free slot before used ones
    (10, "staff", {"Mgmt": TAG, "LAN": TAG, "W-1": TAG}),
    (20, "guest", {"S-1": UNTAG}),
] + [None] * 14

# Rows of every table, keyed by the table entry OID (column OID minus its last sub-identifier).
# Walked tables carry several rows; the single-row groups the pages read with fixed instances
# carry the row they read. Fixed-slot tables hold free slots where the pages must skip them, and
# a free slot before used ones: the VLAN list (slot 2), the QoS rules (slot 2), the MAC access
# list (slot 1.1) and the administrator IP ranges (slot 2). The rogue-AP survey keeps gaps
# between its keys (1, 3, 4) so that walks meet non-contiguous indexes.
TABLES = {
    # MIB-II interface table: ifPhysAddress.1 (LAN) and .2 (wireless)
    "1.3.6.1.2.1.2.2.1": ["1", "2"],
    # single-row groups; the radio table and the WLAN partition entry also carry row 2, which
    # the dual-band rows of the wireless pages' descriptor tables name
    P + ".2.1.1.1.1": ["1"],
    W + ".1.1.1": ["1", "2"],
    W + ".1.2.2.1": ["1"],
    W + ".1.3.1.1": ["1"],
    W + ".1.4.1": ["1", "2"],  # root AP MAC of the first and second radio
    W + ".1.4.1.1": ["1"],
    W + ".2.1.1": ["1"],
    W + ".2.3.1.1": ["1", "2"],
    W + ".2.3.2.1": ["1"],
    W + ".4.1.1": ["1"],
    W + ".5.1.1": ["1"],
    W + ".6.1.1": ["1"],
    W + ".7.1.1": ["1"],
    P + ".3.1.2.2.1": ["1"],
    P + ".3.2.1.1": ["1"],
    P + ".3.3.1.1": ["1"],
    P + ".3.6.2.2.1": ["1"],
    P + ".3.11.3.1.1": ["1"],
    P + ".4.1.1.1": ["1"],
    P + ".5.1.2.1.1": ["1"],
    P + ".5.2.1.1.1.1": ["1"],
    P + ".5.2.2.1.1.1": ["1"],
    P + ".5.4.11.1.1": ["1"],
    P + ".5.7.2.3.1": ["1"],
    P + ".6.1.1.1": ["1"],
    # walked tables (two-key tables: interface index 1 and the entry number)
    W + ".1.2.1.1": keyed(8),
    W + ".1.3.2.1": rows(3),
    W + ".1.4.2.1": rows(2),
    W + ".2.2.1": keyed(4),
    W + ".2.3.3.1": keyed(8),
    W + ".4.2.1": rows(3),
    W + ".5.2.1": rows(3),
    W + ".6.2.1": rows(3),
    P + ".3.1.3.2.1": rows(3),
    P + ".3.1.4.2.1": rows(3),
    P + ".3.1.4.4.1": rows(3),
    P + ".3.3.3.1": keyed(8),
    P + ".3.3.4.1": keyed(8),
    P + ".3.4.4.4.1": ["1", "3", "4"],
    P + ".3.4.5.2.1": rows(2),
    P + ".3.6.1.3.1": rows(18),
    P + ".3.6.3.2.1": rows(18),
    P + ".3.7.2.5.1": rows(8),
    P + ".3.10.2.1.1": rows(2),
    P + ".3.11.1.2.1.3.1.1": rows(3),
    P + ".3.11.2.1.1": rows(3),
    P + ".3.15.2.4.1": rows(3),
    P + ".4.10.1.4.1": rows(4),
}

# Instances some pages address besides the table's rows.
EXTRA_INSTANCES = {
    "apModesSupported": ["2"],  # the System Information page reads .1 and .2
    "turbomodes": ["2"],
}

# Cells left out on purpose (none: every row of every table is one the pages accept as it stands;
# tests that need a sparse column leave a cell out of their own copy of the data).
SKIP = set()

# Default values. A plain value applies to every instance of the object; a list gives one value
# per row of its table, in row order.
VALUES = {
    # MIB-II system group
    "sysDescr": "KWR-5170 802.11g Wireless Access Point",
    "sysObjectID": P,
    "sysUpTime": 360000,
    "sysContact": "admin@example.com",
    "sysName": "KWR-5170",
    "sysLocation": "Test Lab",
    "sysServices": 72,
    "ifIndex": [1, 2],
    "ifPhysAddress": [LAN_MAC, WLAN_MAC],
    # device summary
    "systemModelName": "KWR-5170",
    "deviceInformationFirmwareVersion": "v1.00r03",
    "updateFirmwareVersion": "v1.00r03",
    "deviceInformationCpuUtilization": 12,
    "deviceInformationMemUtilization": 34,
    "countryCode": "US",
    "apModesSupported": 1,
    "turbomodes": 0,
    "admodestringchangesupported": 1,
    "repeaterWpasupport": 1,
    "mssidandwdssupport": 1,
    "setTimeManually": "01-15-2026 10:20:30",
    # LAN and interface information: a private address (the pages refuse loopback addresses;
    # devsim itself listens on loopback)
    "lanIfGetIpAddressFrom": 1,
    "lanIfIpAddress": "10.0.0.50",
    "lanIfSubnetMask": "255.0.0.0",
    "lanIfDefaultGateway": "10.0.0.254",
    "lanIfMacAddress": LAN_MAC,
    "ifGetIpAddressFrom": 1,
    "ifIpAddress": "10.0.0.50",
    "ifSubnetMask": "255.0.0.0",
    "ifDefaultGateway": "10.0.0.254",
    "ifMacAddress": LAN_MAC,
    "ssidMacAddressStart": WLAN_MAC,
    "ssidMacAddressEnd": "02004b517008",
    # radio; the channel and rate lists are texts of words separated by single blanks
    "dot11Ssid": "kwr5170-test",
    "dot11SsidBroadcast": 1,
    "dot11Channel": 6,
    "dot11ChannelList": "1 2 3 4 5 6 7 8 9 10 11",
    "dot11SecondRadioChannelList": "1 2 3 4 5 6 7 8 9 10 11",
    "dot11WdsChannelList": "1 2 3 4 5 6 7 8 9 10 11",
    "dot11Band5GHzWdsChannelList": "36 40 44 48",
    "dot11Band5GHzIndoorChannelList": "36 40 44 48",
    "dot11Band5GHzOutdoorChannelList": "149 153 157 161 165",
    "dot11Frequency": "2.437",
    "dot11DataRate": "Best(Up to 54)",
    "dot11DataRateCw": "Best(Up to 54)",
    "dot11WifiMode": 6,
    "dot11WifiModeCw": 14,
    "dot11BeaconInterval": 100,
    "dot11Dtim": 1,
    "dot11FragmentLength": 2346,
    "dot11RtsLength": 2346,
    "dot11TransmitPower": 1,
    "dot11RadioWave": 1,
    "dot11AutoChannelScan": 0,
    "dot11Wmm": 1,
    "dot11ApMode": 1,
    "dot11ChannelWidth": 2,
    "dot11DataRateList": "54 48 36 24 18 12 9 6 11 5.5 2 1 Best(Up to 54)",
    "dot11AckTimeout": 64,
    "dot11ShortGI": 1,
    "dot11Igmpsnooping": 0,
    "dot11Band": 0,
    "dot11RateList": "54 48 36 24 18 12 9 6 11 5.5 2 1 Best(Up to 54)",
    "dot11ApModeStatus": "unchanged",
    "dot11Countrycode": "US",
    "dot11Application": 1,
    "dot11MulticastRateABandList": "6 9 12 18 24 36 48 54",
    "dot11MulticastRateGBandList": "1 2 5.5 11 6 9 12 18 24 36 48 54",
    "dot11MulticastRateABand": "6",
    "dot11MulticastRateGBand": "1",
    "dot11RemoteApMacAddressIndex": list(range(1, 9)),
    "dot11RemoteApMacAddressList": [mac(0x101), mac(0x102)] + [NO_MAC] * 6,
    "dot11RemoteApMacAddressDeleteAll": 0,
    "dot11APRRootAPMACAddress": [NO_MAC, NO_MAC],
    # security
    "dot11Authentication": 1,
    "dot11Encryption": 0,
    "dot11KeyIndex": 1,
    "dot11PassPhrase": "test-passphrase",
    "dot11CipherType": 1,
    "dot11GroupKeyUpdateInterval": 3600,
    "dot11PrimaryRadiusServer": "10.0.0.2",
    "dot11PrimaryRadiusPort": 1812,
    "dot11PrimaryRadiusSecret": "test-secret",
    "dot11SecondaryRadiusServer": NO_IP,
    "dot11SecondaryRadiusPort": 1812,
    "dot11SecondaryRadiusSecret": "",
    "dot11PrimaryAccountingServer": "10.0.0.2",
    "dot11PrimaryAccountingServerPort": 1813,
    "dot11PrimaryAccountingPassPhrase": "test-secret",
    "dot11SecondaryAccountingServer": NO_IP,
    "dot11SecondaryAccountingServerPort": 1813,
    "dot11SecondaryAccountingPassPhrase": "",
    "dot11RadiusSource": 1,
    "dot11RadiusKeyUpdateInterval": 3600,
    "dot11AutoRekeyStartWeek": 1,
    "dot11AutoRekeyStartTime": "02:30",
    "dot11AutoRekeyTimeInterval": 24,
    "dot11AutoRekeyPassPhrase": "generated-0001",
    "dot11wepKeyIndex": [1, 2, 3, 4],
    "dot11WepKeyEntryMethod": 2,
    "dot11KeyEntryMethod": 2,
    "dot11WepKey": ["0123456789", "1234567890", "2345678901", "3456789012"],
    # wireless partition and access control
    "dot11EthernetToWlanAccess": 1,
    "dot11InternalStationConnectionPrimarySSID": 0,
    "dot11MacAccessControl": 3,
    "dot11MacAccessControlMacAddressAdd": NO_MAC,
    "dot11MacAccessControlMacAddressDelete": NO_MAC,
    "dot11IpAccessControl": 3,
    "dot11MacAccessControlListIndex": list(range(1, 9)),
    "dot11MacAccessControlListMacAddress": [NO_MAC, mac(0x201), mac(0x202), NO_MAC, mac(0x203)]
    + [NO_MAC] * 3,
    # clients and WDS peers (a free WDS row reads "empty")
    "dot11ClinetIndex": [1, 2, 3],
    "dot11ClientMacAddress": [mac(0x301), mac(0x302), mac(0x303)],
    "dot11ClientBand": [2, 1, 2],
    "dot11ClientAuthentication": [1, 6, 4],
    "dot11ClientRssi": [62, 48, 71],
    "dot11ClientPsm": [0, 1, 0],
    "dot11SSIDIndex": ["Primary SSID", "Primary SSID", "Multi-SSID 1"],
    "dot11WdsIndex": [1, 2, 3],
    "dot11WdsMacAddress": [mac(0x401), NO_MAC, mac(0x403)],
    "dot11WdsAuthentication": [1, 0, 7],
    "dot11WdsRssi": [60, 0, 40],
    "dot11WdsSsidIndex": ["ap-east", "", "ap-west"],
    "dot11Status": ["Connected", "empty", "Disconnected"],
    # site surveys
    "dot11SiteSurveyIndex": [1, 2, 3],
    "dot11SiteSurveyBssType": [1, 1, 1],
    "dot11SiteSurveyChannel": [1, 6, 11],
    "dot11SiteSurveyRssi": [70, 45, 30],
    "dot11SiteSurveyBssid": [mac(0x501), mac(0x502), mac(0x503)],
    "dot11SiteSurveyEncryption": ["None", "WPA2-Personal", "WEP"],
    "dot11SiteSurveySsid": ["neighbour-a", "neighbour-b", "neighbour-c"],
    "dot11SiteSurveyWirelessMode": [3, 3, 2],
    "dot11SiteSurveySupportWds": [0, 1, 0],
    "dot11WdsSiteSurveyIndex": [1, 2],
    "dot11WdsSiteSurveyChannel": [6, 6],
    "dot11WdsSiteSurveyMode": [3, 3],
    "dot11WdsSiteSurveyBssid": [mac(0x601), mac(0x602)],
    "dot11WdsSiteSurveyEncryption": ["None", "WEP"],
    "dot11WdsSiteSurveySsid": ["wds-peer-a", "wds-peer-b"],
    "dot11MacCloneSource": 1,
    "dot11MacCloneMacAddress": NO_MAC,
    "dot11MacCloneSurveyIndex": [1, 2, 3],
    "dot11MacCloneSurveyMacAddress": [mac(0x701), NO_MAC, mac(0x703)],
    # DHCP server
    "dhcpServerDynamicIpFunction": 1,
    "dhcpServerDynamicIpStart": "10.0.0.100",
    "dhcpServerDynamicIpEnd": "10.0.0.199",
    "dhcpServerDynamicMask": "255.0.0.0",
    "dhcpServerDynamicGateway": "10.0.0.254",
    "dhcpServerDynamicWins": NO_IP,
    "dhcpServerDynamicDns": "10.0.0.53",
    "dhcpServerDynamicDomain": "example.test",
    "dhcpServerDynamicLease": 86400,
    "dhcpServerDomainNameStatus": 0,
    "dhcpServerStaticIndex": [1, 2, 3],
    "dhcpServerStaticStatus": [1, 1, 1],
    "dhcpServerStaticHostName": ["printer", "camera", "nas"],
    "dhcpServerStaticIp": ["10.0.0.21", "10.0.0.22", "10.0.0.23"],
    "dhcpServerStaticMac": [mac(0x801), mac(0x802), mac(0x803)],
    "dhcpServerStaticMask": "255.0.0.0",
    "dhcpServerStaticGateway": NO_IP,
    "dhcpServerStaticDns": NO_IP,
    "dhcpServerStaticWins": NO_IP,
    "dhcpServerStaticDomain": "example.test",
    "dhcpServerStaticDelete": 0,
    "dhcpCurrentDynamicIndex": [1, 2, 3],
    "dhcpCurrentDynamicHostName": ["laptop", "phone", "tablet"],
    "dhcpCurrentDynamicBindingMacAddress": [mac(0x901), mac(0x902), mac(0x903)],
    "dhcpCurrentDynamicAssignedIpAddress": ["10.0.0.100", "10.0.0.101", "10.0.0.102"],
    "dhcpCurrentDynamicLeaseTime": [372345, 8640000, 0],
    "dhcpCurrentStaticIndex": [1, 2, 3],
    "dhcpCurrentStaticBindingMacAddress": [mac(0x801), mac(0x803), mac(0x8ff)],
    "dhcpCurrentStaticAssignedIpAddress": ["10.0.0.21", "10.0.0.23", "10.0.0.30"],
    # grouping and multi-SSID
    "dot11UserLimit": 32,
    "dot11LinkIntegrate": 1,
    "dot11MssidIndex": list(range(1, 9)),
    "dot11MssIndividualState": [1, 1, 0, 0, 0, 0, 0, 0],
    "dot11MssidSsid": ["kwr5170-test", "kwr5170-guest"]
    + ["kwr5170-ssid%d" % i for i in range(2, 8)],
    "dot11MssidSuppress": 1,
    "dot11MssidAuthentication": 1,
    "dot11MssidWepKeyIndex": 1,
    "dot11MssidWepKey": "0123456789",
    "dot11MssidVlanTagID": 1,
    "dot11MssidCipherType": 1,
    "dot11MssidPassPhrase": "test-passphrase",
    "dot11MssidKeyType": 2,
    "dot11MssidWmm": 1,
    "dot11MssidGroupKeyUpdateInterval": 3600,
    "dot11MssidPriority": 0,
    "dot11MssidAutoRekeyStartTime": "00:00",
    "dot11MssidAutoRekeyTimeInterval": 24,
    "dot11MssidAutoRekeyPassPhrase": "generated-0002",
    "dot11MssidRADIUSIndex": list(range(1, 9)),
    "dot11MssidRADIUSServer": NO_IP,
    "dot11MssidRADIUSPort": 1812,
    "dot11MssidRADIUSSecret": "",
    "dot11MssidRadiusKeyUpdateInterval": 3600,
    # intrusion protection
    "dot11RogueApSurveyIndex": [1, 3, 4],
    "dot11RogueApSurveyChannel": [1, 6, 11],
    "dot11RogueApSurveyBssid": [mac(0xa01), mac(0xa03), mac(0xa04)],
    "dot11RogueApSurveySecurity": [0, 5, 1],
    "dot11RogueApSurveyMode": [1, 2, 4],
    "dot11RogueApSurveySsid": ["neighbour-a", "rogue-ap", "old-ap"],
    "dot11RogueApSurveyLastseem": ["2026/01/15 10:00:00", "2026/01/15 10:05:00",
                                   "2026/01/14 22:30:00"],
    "dot11RogueApSurveyType": [1, 4, 3],
    "dot11RogueApSurveyStatus": [2, 2, 1],
    "dot11RogueApRecordIndex": [1, 2],
    "dot11RogueApRecordSecurity": [0, 5],
    "dot11RogueApRecordMode": [3, 4],
    # VLAN
    "dot11VlanStatus": 0,
    "dot11VlanMode": 0,
    "dot11PvidAutoAssignStatus": 0,
    **vlan_values(DEFAULT_VLANS),
    **{name: 1 for name in PVID_OBJECTS},
    "dot11PvidSettingMssid1": 20,
    **port_list(DEFAULT_VLANS),
    # QoS rules: slot 2 free before the used slot 3
    "dot11QosStatus": 1,
    "dot11QosHttp": 1,
    "dot11QosAutomatic": 0,
    "dot11QosRulesDelete": 0,
    **qos_values({1: (1, "voip", 0, 17, 2, "10.0.0.10", "10.0.0.19", 5060, 5061),
                  3: (0, "video", 1, 6, 1, "10.0.0.20", "10.0.0.29", 554, 554)}, 8),
    # schedules
    "dot11ScheduleStatus": 1,
    "dot11ScheduleRuleName": "",
    "dot11ScheduleDaysSelect": 0,
    "dot11ScheduleRuleStartTime": "00:00",
    "dot11ScheduleRuleEndTime": "00:00",
    "dot11ScheduleNodeStatus": 1,
    **schedule_values([
        ("office", "Mon Tue Wed Thu Fri", "08:00-18:00", 1, 0, "kwr5170-test", 1, 0),
        ("weekend", "Sat Sun", "All Day(s)", 1, 1, "kwr5170-guest", 1, 0),
    ]),
    # AP array (the scan list has an array without a name, which the page leaves out)
    "dot11APArrayStatus": 1,
    "dot11APArrayModeSelect": 1,
    "dot11ApArrayName": "array-test",
    "dot11ApArrayPassword": "test-password",
    "dot11ApArrayScanStatus": 1,
    "dot11APArrayScanListIndex": [1, 2, 3],
    "dot11APArrayScanListName": ["array-test", "array-other", ""],
    "dot11APArrayScanListMasterIP": ["10.0.0.50", "10.0.0.31", "10.0.0.41"],
    "dot11APArrayScanListMac": [LAN_MAC, mac(0xb02), mac(0xb03)],
    "dot11APArrayScanListMasterNumber": [1, 1, 1],
    "dot11APArrayScanListBackupNumber": [1, 0, 0],
    "dot11APArrayScanListSlaverNumber": [1, 2, 0],
    "dot11APArrayScanListTotal": [3, 3, 1],
    "dot11APArrayMeberListIndex": [1, 2, 3],
    "dot11APArrayMeberListRole": [1, 2, 3],
    "dot11APArrayMeberListIP": ["10.0.0.50", "10.0.0.32", "10.0.0.33"],
    "dot11APArrayMeberListMac": [LAN_MAC, mac(0xc02), mac(0xc03)],
    "dot11APArrayMeberListLoacation": ["Test Lab", "Floor 1", "Floor 2"],
    "dot11APArraySyncSSIDStatus": 1,
    "dot11APArraySyncSecurityStatus": 1,
    "dot11APArraySyncBeaconIntervalStatus": 1,
    "dot11APArraySyncScheduleStatus": 1,
    # ARP spoofing prevention (rows are entries; a delete removes the row)
    "dot11ARPSpoofingPreventionStatus": 1,
    "dot11ARPSpoofingPreventionIpAddress": NO_IP,
    "dot11ARPSpoofingPreventionMacAddress": NO_MAC,
    "dot11ARPSpoofingPreventionAction": 0,
    "dot11ARPSpoofingPreventionIndex": [1, 2, 3],
    "dot11ARPSpoofingPreventionListIpAddress": ["10.0.0.254", "10.0.0.53", "10.0.0.60"],
    "dot11ARPSpoofingPreventionListMacAddress": [mac(0xd01), mac(0xd02), mac(0xd03)],
    # administration: slot 2 of the address ranges free before the used slot 3
    "usersName": "admin",
    "usersPassword": "test-password",
    "managerIpAddressStatus": 2,
    "IpRangeDelete": 0,
    "managerIpAddressIndex": [1, 2, 3, 4],
    "managerIpAddressPoolStart": ["10.0.0.1", NO_IP, "10.0.0.100", NO_IP],
    "managerIpAddressPoolEnd": ["10.0.0.50", NO_IP, "10.0.0.150", NO_IP],
    "manergeVLANTag": 1,
    "trapIP": "10.0.0.2",
    "timeout": 2,
    "telnet": 1,
    "adminAPwithWlan": 1,
    "pingcontrol": 1,
    # FTP transfer, restart and logs (the servers the device talks to are on this machine)
    "ftpServerIPAddress": "127.0.0.1",
    "ftpUserName": "test-user",
    "ftpPassword": "test-password",
    "ftpRemoteFileName": "",
    "ftpCommand": 4,
    "ftpUpgradeSettingCommand": 6,
    "systemLogSystemLevel": 1,
    "systemLogWirelessLevel": 1,
    "systemLogNoticeLevel": 1,
    "systemLogTFTPServerIPAddress": "127.0.0.1",
    "systemLogFileName": "LogFile.RD",
    "systemLogServerIPAddress": NO_IP,
    "emailNtfFromIPAddress": "ap@example.com",
    "emailNtfToIPAddress": "admin@example.com",
    "emailNtfServerIPAddress": "10.0.0.25",
    "emailNtfPassword": "test-password",
    "emailNtfOnSchedule": "0",
    "emailNtfPort": 25,
    "emailNtfMailServerIndex": 1,
    "smtpAccountingName": "test-user",
    # date and time
    "sntpServerIpAddress": "10.0.0.123",
    "sntpTimeZoneIndex": 5,
    "sntpInterval": 1,
    "sntpDstStartMonth": 3,
    "sntpDstStartWeek": 2,
    "sntpDstStartTime": 2,
    "sntpDstEndMonth": 11,
    "sntpDstEndWeek": 1,
    "sntpDstEndCurrentTime": 2,
    "sntpDayLightSavingOffset": 5,
    # traffic counters
    "dot3TransmittedPacketCount": 120345,
    "dot3TransmittedBytesCount": 98765432,
    "dot3TransmittedDroppedPacketCount": 12,
    "dot3ReceivedPacketCount": 110234,
    "dot3ReceivedBytesCount": 87654321,
    "dot3ReceivedDroppedPacketCount": 7,
    "dot11TransmitSuccessRate": 98,
    "stTrRetryRate": 2,
    "dot11TransmittedPacketCount": 54321,
    "dot11TransmittedBytesCount": 43210987,
    "dot11TransmittedDroppedPacketCount": 3,
    "dot11TransmittedRetryCount": 321,
    "dot11ReceivedPacketCount": 45678,
    "dot11ReceivedBytesCount": 32109876,
    "dot11ReceivedDroppedPacketCount": 4,
    "dot11ReceivedCRCCount": 21,
    "dot11ReceivedDecryptionErrorCount": 0,
    "dot11ReceivedMICErrorCount": 0,
    "dot11ReceivedPHYErrorCount": 5,
}

# ---------------------------------------------------------------------------------------------
# The second device: what differs from the default one.

ALT_VLANS = [(1, "default", {"Mgmt": UNTAG, "LAN": UNTAG, "Primary": UNTAG})] + [
    (100 + i, "vlan%d" % (100 + i), {"Mgmt": TAG, PORTS[10 + i % 8]: TAG}) for i in range(1, 18)]

ALT_TABLES = {
    W + ".1.2.1.1": keyed(8),
    W + ".2.3.3.1": keyed(12),
    P + ".3.1.3.2.1": rows(4),
    P + ".3.10.2.1.1": rows(3),
    P + ".3.15.2.4.1": rows(8),
}

ALT_SKIP = set()

ALT_VALUES = {
    "sysName": "KWR-5170-B",
    "sysLocation": "Roof",
    "setTimeManually": "12-31-2025 23:59:30",
    # LAN from a DHCP server
    "lanIfGetIpAddressFrom": 2,
    "lanIfIpAddress": "192.168.0.50",
    "lanIfSubnetMask": "255.255.255.0",
    "lanIfDefaultGateway": NO_IP,
    "ifGetIpAddressFrom": 2,
    "ifIpAddress": "192.168.0.50",
    "ifSubnetMask": "255.255.255.0",
    "ifDefaultGateway": NO_IP,
    # radio: WDS with AP, WPA auto personal with periodical key change
    "dot11Ssid": "kwr5170-alt",
    "dot11SsidBroadcast": 0,
    "dot11Channel": 11,
    "dot11AutoChannelScan": 1,
    "dot11ApMode": 2,
    "dot11ChannelWidth": 1,
    "dot11WifiMode": 2,
    "dot11WifiModeCw": 8,
    "dot11DataRate": "54",
    "dot11DataRateCw": "54",
    "dot11TransmitPower": 2,
    "dot11Wmm": 0,
    "dot11ShortGI": 0,
    "dot11Igmpsnooping": 1,
    "dot11AckTimeout": 100,
    "dot11MulticastRateGBand": "11",
    "dot11RemoteApMacAddressList": [mac(0x111), mac(0x112), mac(0x113)] + [NO_MAC] * 5,
    "dot11APRRootAPMACAddress": [mac(0x121), NO_MAC],
    "dot11Authentication": 8,
    "dot11Encryption": 1,
    "dot11KeyIndex": 2,
    "dot11CipherType": 1,
    "dot11AutoRekeyControl": 1,
    "dot11NetworkAccessProtection": 1,
    "dot11SecondaryRadiusServer": "10.0.0.3",
    "dot11SecondaryRadiusSecret": "test-secret-2",
    "dot11PrimaryAccountingStatus": 1,
    "dot11WepKey": ["0123456789abcdef0123456789", "1234567890abcdef1234567890",
                    "2345678901abcdef2345678901", "3456789012abcdef3456789012"],
    "dot11EthernetToWlanAccess": 0,
    "dot11InternalStationConnectionPrimarySSID": 2,
    "dot11InternalStationConnectionMultiSSID1": 1,
    "dot11MacAccessControl": 2,
    "dot11ZoneDefenceControl": 1,
    "dot11MacAccessControlListIndex": list(range(1, 13)),
    "dot11MacAccessControlListMacAddress": [mac(0x211 + i) for i in range(12)],
    "dot11MacCloneStatus": 1,
    "dot11MacCloneSource": 2,
    "dot11MacCloneMacAddress": mac(0x7ff),
    # DHCP server off, domain names for the static pool only; a free slot before used ones
    "dhcpServerDynamicIpFunction": 0,
    "dhcpServerDynamicIpStart": "192.168.0.200",
    "dhcpServerDynamicIpEnd": "192.168.0.254",
    "dhcpServerDynamicMask": "255.255.255.0",
    "dhcpServerDynamicGateway": "192.168.0.1",
    "dhcpServerDynamicDns": "192.168.0.1",
    "dhcpServerDynamicDomain": "",
    "dhcpServerDomainNameStatus": 2,
    "dhcpServerStaticIndex": [1, 2, 3, 4],
    "dhcpServerStaticStatus": [0, 1, 1, 1],
    "dhcpServerStaticHostName": ["", "printer", "camera", "nas"],
    "dhcpServerStaticIp": [NO_IP, "192.168.0.21", "192.168.0.22", "192.168.0.23"],
    "dhcpServerStaticMac": [NO_MAC, mac(0x811), mac(0x812), mac(0x813)],
    "dhcpServerStaticMask": [NO_IP, "255.255.255.0", "255.255.255.0", "255.255.255.0"],
    "dhcpServerStaticDomain": ["", "example.test", "example.test", "example.test"],
    "dhcpCurrentDynamicAssignedIpAddress": ["192.168.0.200", "192.168.0.201", "192.168.0.202"],
    "dhcpCurrentStaticBindingMacAddress": [mac(0x811), mac(0x813), mac(0x8ff)],
    "dhcpCurrentStaticAssignedIpAddress": ["192.168.0.21", "192.168.0.23", "192.168.0.30"],
    # Multi-SSID on, SSIDs with WEP, WPA2-Personal, WPA-Enterprise and 802.1x
    "dot11MssidState": 1,
    "dot11MssidPriorityState": 1,
    "dot11MssIndividualState": [1, 1, 1, 1, 1, 0, 0, 0],
    "dot11MssidSsid": ["kwr5170-alt", "alt-wep", "alt-wpa2", "alt-ent", "alt-dot1x"]
    + ["alt-ssid%d" % i for i in range(5, 8)],
    "dot11MssidAuthentication": [8, 1, 6, 5, 10, 1, 1, 1],
    "dot11MssidEncryption": [1, 1, 1, 1, 1, 0, 0, 0],
    "dot11MssidWepKeyIndex": [1, 2, 1, 1, 1, 1, 1, 1],
    "dot11MssidKeyType": [2, 1, 2, 2, 2, 2, 2, 2],
    "dot11MssidWepKey": ["0123456789", "abcde", "0123456789", "0123456789", "0123456789",
                         "0123456789", "0123456789", "0123456789"],
    "dot11MssidCipherType": [1, 4, 2, 3, 4, 1, 1, 1],
    "dot11MssidPriority": [0, 1, 2, 3, 4, 0, 0, 0],
    "dot11MssidAutoRekeyControl": [1, 0, 1, 0, 0, 0, 0, 0],
    "dot11MssidRADIUSServer": [NO_IP, NO_IP, NO_IP, "10.0.0.2", "10.0.0.2", NO_IP, NO_IP,
                               NO_IP],
    "dot11MssidRADIUSSecret": ["", "", "", "test-secret", "test-secret", "", "", ""],
    # VLAN on with all 18 slots used, automatic PVIDs, administrator limit by VLAN and IP
    "dot11VlanStatus": 1,
    "dot11PvidAutoAssignStatus": 1,
    **vlan_values(ALT_VLANS),
    **port_list(ALT_VLANS),
    "managerIpAddressStatus": 3,
    "managerIpAddressPoolStart": ["192.168.0.1", "192.168.0.60", "192.168.0.100",
                                  "192.168.0.200"],
    "managerIpAddressPoolEnd": ["192.168.0.9", "192.168.0.69", "192.168.0.109",
                                "192.168.0.209"],
    "telnet": 0,
    "ssh": 1,
    "timeout": 5,
    "trapStatus": 1,
    # QoS with a full rule table, schedules with overnight rules, an SSID index without a row
    "dot11QosHttp": 0,
    "dot11QosAutomatic": 1,
    **qos_values({n: (n % 2, "rule%d" % n, n % 4, 257, 3, "192.168.0.%d" % (10 * n),
                      "192.168.0.%d" % (10 * n + 5), 1000 + n, 2000 + n)
                  for n in range(1, 9)}, 8),
    **schedule_values([
        ("night", "All Week", "22:00-06:00", 1, 0, "kwr5170-alt", 1, 1),
        ("lab", "Mon Wed Fri", "23:59-00:00", 1, 2, "alt-wpa2", 0, 1),
        ("late", "Sun", "All Day(s)", 1, 9, "", 1, 0),
    ]),
    # AP array: a slave, not usable outside the Access Point mode
    "dot11APArrayModeSelect": 3,
    "dot11ApArrayScanStatus": 0,
    "dot11APArrayScanListMasterIP": ["192.168.0.50", "192.168.0.31", "192.168.0.41"],
    "dot11APArrayMeberListIP": ["192.168.0.50", "192.168.0.32", "192.168.0.33"],
    # ARP spoofing prevention with a full list of 8
    "dot11ARPSpoofingPreventionIndex": list(range(1, 9)),
    "dot11ARPSpoofingPreventionListIpAddress": ["192.168.0.%d" % (i + 1) for i in range(8)],
    "dot11ARPSpoofingPreventionListMacAddress": [mac(0xd11 + i) for i in range(8)],
    # log e-mail through a preset server, remote log server, NTP with daylight saving
    "systemLogWirelessLevel": 0,
    "systemLogRemoteLogState": 1,
    "systemLogServerIPAddress": "192.168.0.5",
    "emailNtfStatus": 1,
    "emailNtfServerIPAddress": "192.168.0.25",
    "emailNtfAuthentication": 1,
    "emailNtfSSL": 1,
    "emailNtfMailServerIndex": 2,
    "emailNtfPort": 465,
    "emailNtfOnSchedule": "2.5",
    "sntpStatus": 1,
    "sntpTimeZoneIndex": 61,
    "sntpDayLightSaving": 1,
    "sntpInterval": 3,
}


def oid_key(oid):
    return [int(x) for x in oid.split(".")]


def parse_map(text):
    """'1=a,2=b, c' -> [1, 2]; a comma only starts a row before 'number='."""
    import re

    if not text:
        return []
    return [int(m.group(1)) for m in re.finditer(r"(?:^|,)(-?\d+)=", text)]


def load_catalogue(path):
    objs = []
    with open(path, encoding="utf-8") as f:
        header = f.readline().rstrip("\n").split("\t")
        for line in f:
            if not line.strip():
                continue
            objs.append(dict(zip(header, line.rstrip("\n").split("\t"))))
    return objs


def default_value(obj, instance):
    syntax = obj["syntax"]
    keys = parse_map(obj["values"])
    if keys:
        return keys[0]
    if syntax == "IpAddress":
        return NO_IP
    if syntax in ("MacAddress", "DateAndTime"):
        return NO_MAC
    if syntax in ("DisplayString", "OCTET STRING"):
        return ""
    if syntax == "OBJECT IDENTIFIER":
        return "0.0"
    if obj["name"].endswith("Index") and obj["kind"] == "column":
        return int(instance.split(".")[-1])
    return 0


def encode(obj, value):
    if obj["type"] == "4x":
        return str(value).replace(":", "").lower()
    return str(value)


def generate(objs, tables, values, skip):
    names = {o["name"] for o in objs}
    unknown = sorted(set(values) | set(EXTRA_INSTANCES) | {n for n, _ in skip})
    unknown = [n for n in unknown if n not in names]
    if unknown:
        raise SystemExit("values for objects not in the catalogue: " + ", ".join(unknown))
    by_oid = {}
    for obj in objs:
        if obj["kind"] != "absent":
            by_oid.setdefault(obj["oid"], []).append(obj)
    records = {}
    for oid, group in by_oid.items():
        first = group[0]
        if any(o["type"] != first["type"] or o["kind"] != first["kind"] for o in group):
            raise SystemExit("aliases of %s disagree on type or kind" % oid)
        if first["kind"] == "scalar":
            instances = ["0"]
            table_rows = ["0"]
        else:
            entry = oid.rsplit(".", 1)[0]
            if entry not in tables:
                raise SystemExit("no rows for the table of %s (%s)" % (first["name"], entry))
            table_rows = tables[entry]
            instances = list(table_rows)
            for o in group:
                for extra in EXTRA_INSTANCES.get(o["name"], []):
                    if extra not in instances:
                        instances.append(extra)
        # the first alias with a value wins
        given = next((values[o["name"]] for o in group if o["name"] in values), None)
        if isinstance(given, list) and len(given) != len(table_rows):
            raise SystemExit("%s: %d values for %d rows" % (first["name"], len(given),
                                                             len(table_rows)))
        for inst in instances:
            if any((o["name"], inst) in skip for o in group):
                continue
            if isinstance(given, list):
                value = given[table_rows.index(inst)] if inst in table_rows else given[0]
            elif given is not None:
                value = given
            else:
                value = default_value(first, inst)
            if value is None:
                continue
            full = oid + "." + inst
            records[full] = "%s|%s|%s" % (full, first["type"], encode(first, value))
    return [records[k] for k in sorted(records, key=oid_key)]


def write(path, lines):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    print("%d records written to %s" % (len(lines), path))


def main():
    catalogue = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "kwr5170.mib.tsv")
    outdir = sys.argv[2] if len(sys.argv) > 2 else HERE
    objs = load_catalogue(catalogue)
    write(os.path.join(outdir, "kwr5170.snmprec"), generate(objs, TABLES, VALUES, SKIP))
    alt_values = dict(VALUES)
    alt_values.update(ALT_VALUES)
    alt_tables = dict(TABLES)
    alt_tables.update(ALT_TABLES)
    write(os.path.join(outdir, "kwr5170-alt.snmprec"),
          generate(objs, alt_tables, alt_values, ALT_SKIP))


if __name__ == "__main__":
    main()
