#!/usr/bin/env python3
"""Regenerate kwr5170.snmprec from the object catalogue kwr5170.mib.tsv.

The catalogue says which objects exist (name, OID, scalar or column, syntax,
snmprec type, value map).  This script adds what the catalogue cannot carry:
which rows each table holds and the default value of every cell.  Run it after
editing the catalogue or the tables below, then run check_data.py.

    python3 gen_snmprec.py [catalogue] [output]
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
P = "1.3.6.1.4.1.171.10.37.44"
W = P + ".2.1.3.3"

LAN_MAC = "02004b517000"
WLAN_MAC = "02004b517001"


def mac(n):
    """A locally administered test MAC address, distinct for every n."""
    return "02004b52%04x" % n


# Rows of every table, keyed by the table entry OID (column OID minus its last
# sub-identifier).  Walked tables carry several rows; the single-row groups the
# pages read with fixed instances carry the row they read.  The VLAN list and
# the rogue-AP survey keep gaps between used rows (1, 2, 5 and 1, 3, 4) so that
# walks have to cope with non-contiguous indexes.
TABLES = {
    # MIB-II interface table: ifPhysAddress.1 (LAN) and .2 (wireless)
    "1.3.6.1.2.1.2.2.1": ["1", "2"],
    # single-row groups
    P + ".2.1.1.1.1": ["1"],
    W + ".1.1.1": ["1"],
    W + ".1.2.2.1": ["1"],
    W + ".1.3.1.1": ["1"],
    W + ".1.4.1": ["1", "2"],  # root AP MAC of the first and second radio
    W + ".1.4.1.1": ["1"],
    W + ".2.1.1": ["1"],
    W + ".2.3.1.1": ["1"],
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
    W + ".1.2.1.1": ["1.%d" % i for i in range(1, 9)],
    W + ".1.3.2.1": ["1", "2", "3"],
    W + ".1.4.2.1": ["1", "2"],
    W + ".2.2.1": ["1.1", "1.2", "1.3", "1.4"],
    W + ".2.3.3.1": ["1.1", "1.2", "1.3"],
    W + ".4.2.1": ["1", "2", "3"],
    W + ".5.2.1": ["1", "2"],
    W + ".6.2.1": ["1", "2", "3"],
    P + ".3.1.3.2.1": ["1", "2", "3"],
    P + ".3.1.4.2.1": ["1", "2", "3"],
    P + ".3.1.4.4.1": ["1", "2"],
    P + ".3.3.3.1": ["1.%d" % i for i in range(1, 9)],
    P + ".3.3.4.1": ["1.%d" % i for i in range(1, 9)],
    P + ".3.4.4.4.1": ["1", "3", "4"],
    P + ".3.4.5.2.1": ["1", "2"],
    P + ".3.6.1.3.1": ["1", "2", "5"],
    P + ".3.6.3.2.1": ["1", "2", "3"],
    P + ".3.7.2.5.1": ["1", "2", "3"],
    P + ".3.10.2.1.1": ["1", "2", "3"],
    P + ".3.11.1.2.1.3.1.1": ["1", "2"],
    P + ".3.11.2.1.1": ["1", "2", "3"],
    P + ".3.15.2.4.1": ["1", "2", "3"],
    P + ".4.10.1.4.1": ["1", "2", "3"],
}

# Instances some pages address besides the table's rows.
EXTRA_INSTANCES = {
    "dot11KeyEntryMethod": ["1"],  # read as .2.1 by the radio security group
    "dot11InternalStationConnectionBetweenIf": ["2"],
}

# Cells left out on purpose: a sparse column (row 2 of the static pool has no
# domain), so walks meet a row where one column skips ahead.
SKIP = {("dhcpServerStaticDomain", "2")}

# Default values.  A plain value applies to every instance of the object; a
# list gives one value per row of its table, in row order.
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
    "setTimeManually": "2026/01/15 10:20:30",
    # LAN and interface information
    "lanIfGetIpAddressFrom": 1,
    "lanIfIpAddress": "127.0.0.1",
    "lanIfSubnetMask": "255.0.0.0",
    "lanIfDefaultGateway": "127.0.0.254",
    "lanIfMacAddress": LAN_MAC,
    "ifGetIpAddressFrom": 1,
    "ifIpAddress": "127.0.0.1",
    "ifSubnetMask": "255.0.0.0",
    "ifDefaultGateway": "127.0.0.254",
    "ifMacAddress": LAN_MAC,
    "ssidMacAddressStart": WLAN_MAC,
    "ssidMacAddressEnd": "02004b517008",
    # radio
    "dot11Ssid": "kwr5170-test",
    "dot11SsidBroadcast": 1,
    "dot11Channel": 6,
    "dot11ChannelList": "1,2,3,4,5,6,7,8,9,10,11",
    "dot11WdsChannelList": "1,2,3,4,5,6,7,8,9,10,11",
    "dot11Band5GHzWdsChannelList": "36,40,44,48",
    "dot11Band5GHzIndoorChannelList": "36,40,44,48",
    "dot11Band5GHzOutdoorChannelList": "149,153,157,161,165",
    "dot11Frequency": "2.437 GHz",
    "dot11DataRate": "Best",
    "dot11DataRateCw": "Best",
    "dot11WifiMode": 6,
    "dot11WifiModeCw": 6,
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
    "dot11DataRateList": "Best,54,48,36,24,18,12,9,6,11,5.5,2,1",
    "dot11AckTimeout": 48,
    "dot11ShortGI": 1,
    "dot11Igmpsnooping": 0,
    "dot11Band": 0,
    "dot11RateList": "Best,54,48,36,24,18,12,9,6,11,5.5,2,1",
    "dot11ApModeStatus": "Access Point",
    "dot11Countrycode": "US",
    "dot11Application": 1,
    "dot11MulticastRateABandList": "6,9,12,18,24,36,48,54",
    "dot11MulticastRateGBandList": "1,2,5.5,11,6,9,12,18,24,36,48,54",
    "dot11MulticastRateABand": "6",
    "dot11MulticastRateGBand": "1",
    "dot11RemoteApMacAddressIndex": [1, 2, 3, 4, 5, 6, 7, 8],
    "dot11RemoteApMacAddressList": [mac(0x101), mac(0x102)] + ["000000000000"] * 6,
    "dot11APRRootAPMACAddress": ["000000000000", "000000000000"],
    # security
    "dot11Authentication": 1,
    "dot11Encryption": 0,
    "dot11KeyIndex": 1,
    "dot11PassPhrase": "test-passphrase",
    "dot11CipherType": 1,
    "dot11GroupKeyUpdateInterval": 3600,
    "dot11PrimaryRadiusServer": "127.0.0.2",
    "dot11PrimaryRadiusPort": 1812,
    "dot11PrimaryRadiusSecret": "test-secret",
    "dot11SecondaryRadiusServer": "0.0.0.0",
    "dot11SecondaryRadiusPort": 1812,
    "dot11SecondaryRadiusSecret": "",
    "dot11PrimaryAccountingServer": "127.0.0.2",
    "dot11PrimaryAccountingServerPort": 1813,
    "dot11PrimaryAccountingPassPhrase": "test-secret",
    "dot11SecondaryAccountingServer": "0.0.0.0",
    "dot11SecondaryAccountingServerPort": 1813,
    "dot11SecondaryAccountingPassPhrase": "",
    "dot11RadiusSource": 1,
    "dot11RadiusKeyUpdateInterval": 3600,
    "dot11AutoRekeyStartTime": "00:00",
    "dot11AutoRekeyTimeInterval": 24,
    "dot11AutoRekeyPassPhrase": "",
    "dot11wepKeyIndex": [1, 2, 3, 4],
    "dot11WepKeyEntryMethod": 2,
    "dot11KeyEntryMethod": 2,
    "dot11WepKey": ["0123456789", "1234567890", "2345678901", "3456789012"],
    # wireless partition and access control
    "dot11InternalStationConnectionPrimarySSID": 0,
    "dot11MacAccessControl": 3,
    "dot11MacAccessControlMacAddressAdd": "000000000000",
    "dot11MacAccessControlMacAddressDelete": "000000000000",
    "dot11IpAccessControl": 3,
    "dot11MacAccessControlListIndex": [1, 2, 3],
    "dot11MacAccessControlListMacAddress": [mac(0x201), mac(0x202), mac(0x203)],
    # clients and WDS peers
    "dot11ClinetIndex": [1, 2, 3],
    "dot11ClientMacAddress": [mac(0x301), mac(0x302), mac(0x303)],
    "dot11ClientBand": [2, 1, 2],
    "dot11ClientAuthentication": [1, 6, 4],
    "dot11ClientRssi": [62, 48, 71],
    "dot11ClientPsm": [0, 1, 0],
    "dot11SSIDIndex": ["Primary SSID", "Primary SSID", "Multi-SSID 1"],
    "dot11WdsIndex": [1, 2],
    "dot11WdsMacAddress": [mac(0x401), mac(0x402)],
    "dot11WdsAuthentication": [1, 7],
    "dot11WdsRssi": [55, 40],
    "dot11WdsSsidIndex": ["Primary SSID", "Primary SSID"],
    "dot11Status": ["Connected", "Disconnected"],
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
    "dot11MacCloneMacAddress": "000000000000",
    "dot11MacCloneSurveyIndex": [1, 2, 3],
    "dot11MacCloneSurveyMacAddress": [mac(0x701), "000000000000", mac(0x703)],
    # DHCP server
    "dhcpServerDynamicIpStart": "127.0.0.100",
    "dhcpServerDynamicIpEnd": "127.0.0.199",
    "dhcpServerDynamicMask": "255.0.0.0",
    "dhcpServerDynamicGateway": "127.0.0.254",
    "dhcpServerDynamicWins": "0.0.0.0",
    "dhcpServerDynamicDns": "127.0.0.53",
    "dhcpServerDynamicDomain": "example.test",
    "dhcpServerDynamicLease": 86400,
    "dhcpServerStaticIndex": [1, 2, 3],
    "dhcpServerStaticStatus": [1, 0, 1],
    "dhcpServerStaticHostName": ["printer", "camera", "nas"],
    "dhcpServerStaticIp": ["127.0.0.21", "127.0.0.22", "127.0.0.23"],
    "dhcpServerStaticMac": [mac(0x801), mac(0x802), mac(0x803)],
    "dhcpServerStaticMask": "255.0.0.0",
    "dhcpServerStaticGateway": "127.0.0.254",
    "dhcpServerStaticDns": "127.0.0.53",
    "dhcpServerStaticWins": "0.0.0.0",
    "dhcpServerStaticDomain": ["example.test", None, "example.test"],
    "dhcpCurrentDynamicIndex": [1, 2, 3],
    "dhcpCurrentDynamicHostName": ["laptop", "phone", "tablet"],
    "dhcpCurrentDynamicBindingMacAddress": [mac(0x901), mac(0x902), mac(0x903)],
    "dhcpCurrentDynamicAssignedIpAddress": ["127.0.0.100", "127.0.0.101", "127.0.0.102"],
    "dhcpCurrentDynamicLeaseTime": [8640000, 4320000, 360000],
    "dhcpCurrentStaticIndex": [1, 2],
    "dhcpCurrentStaticHostName": ["printer", "nas"],
    "dhcpCurrentStaticBindingMacAddress": [mac(0x801), mac(0x803)],
    "dhcpCurrentStaticAssignedIpAddress": ["127.0.0.21", "127.0.0.23"],
    # grouping and multi-SSID
    "dot11UserLimit": 32,
    "dot11LinkIntegrate": 0,
    "dot11MssidIndex": [1, 2, 3, 4, 5, 6, 7, 8],
    "dot11MssIndividualState": [1, 1, 0, 0, 0, 0, 0, 0],
    "dot11MssidSsid": ["kwr5170-test", "kwr5170-guest"]
    + ["kwr5170-ssid%d" % i for i in range(2, 8)],
    "dot11MssidSuppress": 1,
    "dot11MssidWepKey": "",
    "dot11MssidVlanTagID": 1,
    "dot11MssidPassPhrase": "test-passphrase",
    "dot11MssidGroupKeyUpdateInterval": 3600,
    "dot11MssidPriority": 0,
    "dot11MssidAutoRekeyStartTime": "00:00",
    "dot11MssidAutoRekeyTimeInterval": 24,
    "dot11MssidAutoRekeyPassPhrase": "",
    "dot11MssidRADIUSIndex": [1, 2, 3, 4, 5, 6, 7, 8],
    "dot11MssidRADIUSServer": "0.0.0.0",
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
    "dot11RogueApSurveyLastseem": [
        "2026/01/15 10:00:00",
        "2026/01/15 10:05:00",
        "2026/01/14 22:30:00",
    ],
    "dot11RogueApSurveyType": [1, 4, 3],
    "dot11RogueApSurveyStatus": [2, 2, 1],
    "dot11RogueApRecordIndex": [1, 2],
    "dot11RogueApRecordSecurity": [0, 5],
    "dot11RogueApRecordMode": [3, 4],
    # VLAN
    "dot11GroupVlanListIndex": [1, 2, 5],
    "dot11GroupVlanListVid": [1, 10, 20],
    "dot11GroupVlanListName": ["default", "staff", "guest"],
    "dot11GroupVlanListMgmt": [2, 1, 0],
    "dot11GroupVlanListLan": [2, 1, 0],
    "dot11GroupVlanListPrimary": [2, 0, 0],
    "dot11GroupVlanListMssid1": [0, 0, 2],
    "dot11GroupVlanListDelete": 0,
    "dot11PvidSettingMgmt": 1,
    "dot11PvidSettingLan": 1,
    "dot11PvidSettingPrimary": 1,
    "dot11PvidSettingMssid1": 20,
    "dot11PortListIndex": [1, 2, 3],
    "dot11PortListTagVid": ["10", "", ""],
    "dot11PortListUntagVid": ["1", "1", "20"],
    "dot11PortListName": ["Mgmt", "LAN", "Primary"],
    # QoS rules
    "dot11QosRulesIndex": [1, 2, 3],
    "dot11QosRulesState": [1, 0, 1],
    "dot11QosRulesName": ["voip", "video", "bulk"],
    "dot11QosRulesPriority": [0, 1, 3],
    "dot11QosRulesProtocol": [17, 6, 0],
    "dot11QosRulesProtocolType": [2, 1, 0],
    "dot11QosRulesHostOneIpStart": ["127.0.0.10", "127.0.0.20", "0.0.0.0"],
    "dot11QosRulesHostOneIpEnd": ["127.0.0.19", "127.0.0.29", "0.0.0.0"],
    "dot11QosRulesHostOnePortStart": [5060, 554, 0],
    "dot11QosRulesHostOnePortEnd": [5061, 554, 0],
    "dot11QosRulesHostTwoIpStart": "0.0.0.0",
    "dot11QosRulesHostTwoIpEnd": "0.0.0.0",
    # schedules
    "dot11ScheduleRuleName": "",
    "dot11ScheduleDaysSelect": 127,
    "dot11ScheduleRuleStartTime": "00:00",
    "dot11ScheduleRuleEndTime": "23:59",
    "dot11ScheduleListIndex": [1, 2, 3],
    "dot11ScheduleListName": ["office", "night", "weekend"],
    "dot11ScheduleListDays": ["Mon,Tue,Wed,Thu,Fri", "All Week", "Sun,Sat"],
    "dot11ScheduleListTimeFrame": ["08:00-18:00", "22:00-06:00", "All Day"],
    "dot11ScheduleListWirelessStatus": [1, 0, 1],
    "dot11ScheduleListSSIDIndex": [0, 0, 1],
    "dot11ScheduleListSSID": ["kwr5170-test", "kwr5170-test", "kwr5170-guest"],
    "dot11ScheduleListNodeStatus": [1, 1, 1],
    "dot11ScheduleListOverNight": [0, 1, 0],
    # AP array
    "dot11APArrayModeSelect": 1,
    "dot11ApArrayName": "array-test",
    "dot11ApArrayPassword": "test-password",
    "dot11APArrayScanListIndex": [1, 2],
    "dot11APArrayScanListName": ["array-test", "array-other"],
    "dot11APArrayScanListMasterIP": ["127.0.0.1", "127.0.0.31"],
    "dot11APArrayScanListMac": [LAN_MAC, mac(0xb02)],
    "dot11APArrayScanListMasterNumber": [1, 1],
    "dot11APArrayScanListBackupNumber": [1, 0],
    "dot11APArrayScanListSlaverNumber": [1, 2],
    "dot11APArrayScanListTotal": [3, 3],
    "dot11APArrayMeberListIndex": [1, 2, 3],
    "dot11APArrayMeberListRole": [1, 2, 3],
    "dot11APArrayMeberListIP": ["127.0.0.1", "127.0.0.32", "127.0.0.33"],
    "dot11APArrayMeberListMac": [LAN_MAC, mac(0xc02), mac(0xc03)],
    "dot11APArrayMeberListLoacation": ["Test Lab", "Floor 1", "Floor 2"],
    # ARP spoofing prevention
    "dot11ARPSpoofingPreventionIpAddress": "0.0.0.0",
    "dot11ARPSpoofingPreventionMacAddress": "000000000000",
    "dot11ARPSpoofingPreventionIndex": [1, 2, 3],
    "dot11ARPSpoofingPreventionListIpAddress": ["127.0.0.254", "127.0.0.53", "127.0.0.60"],
    "dot11ARPSpoofingPreventionListMacAddress": [mac(0xd01), mac(0xd02), mac(0xd03)],
    # administration
    "usersName": "admin",
    "usersPassword": "test-password",
    "managerIpAddressIndex": [1, 2, 3],
    "managerIpAddressPoolStart": ["127.0.0.1", "127.0.0.100", "0.0.0.0"],
    "managerIpAddressPoolEnd": ["127.0.0.50", "127.0.0.150", "0.0.0.0"],
    "manergeVLANTag": 1,
    "trapIP": "127.0.0.1",
    "timeout": 2,
    "telnet": 1,
    # FTP transfer, restart and logs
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
    "systemLogServerIPAddress": "0.0.0.0",
    "emailNtfFromIPAddress": "ap@example.com",
    "emailNtfToIPAddress": "admin@example.com",
    "emailNtfServerIPAddress": "127.0.0.25",
    "emailNtfPassword": "test-password",
    "emailNtfOnSchedule": "0",
    "emailNtfPort": 25,
    "smtpAccountingName": "test-user",
    # date and time
    "sntpServerIpAddress": "127.0.0.123",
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
        return "0.0.0.0"
    if syntax in ("MacAddress", "DateAndTime"):
        return "000000000000"
    if syntax in ("DisplayString", "OCTET STRING"):
        return ""
    if syntax == "OBJECT IDENTIFIER":
        return "0.0"
    if obj["name"].endswith("Index") and obj["kind"] == "column":
        return int(instance.split(".")[-1])
    return 0


def encode(obj, value):
    tag = obj["type"]
    if tag == "4x":
        text = str(value).replace(":", "").lower()
        return text
    return str(value)


def generate(catalogue):
    objs = load_catalogue(catalogue)
    names = {o["name"] for o in objs}
    unknown = sorted(set(VALUES) | set(EXTRA_INSTANCES) | {n for n, _ in SKIP})
    unknown = [n for n in unknown if n not in names]
    if unknown:
        raise SystemExit("values for objects not in the catalogue: " + ", ".join(unknown))
    by_oid = {}
    for obj in objs:
        by_oid.setdefault(obj["oid"], []).append(obj)
    records = {}
    for oid, group in by_oid.items():
        first = group[0]
        if any(o["type"] != first["type"] or o["kind"] != first["kind"] for o in group):
            raise SystemExit("aliases of %s disagree on type or kind" % oid)
        if first["kind"] == "scalar":
            instances = ["0"]
            rows = ["0"]
        else:
            entry = oid.rsplit(".", 1)[0]
            if entry not in TABLES:
                raise SystemExit("no rows for the table of %s (%s)" % (first["name"], entry))
            rows = TABLES[entry]
            instances = list(rows)
            for o in group:
                for extra in EXTRA_INSTANCES.get(o["name"], []):
                    if extra not in instances:
                        instances.append(extra)
        # the first alias with a value wins
        given = next((VALUES[o["name"]] for o in group if o["name"] in VALUES), None)
        for inst in instances:
            if any((o["name"], inst) in SKIP for o in group):
                continue
            if isinstance(given, list):
                value = given[rows.index(inst)] if inst in rows else given[0]
            elif given is not None:
                value = given
            else:
                value = default_value(first, inst)
            if value is None:
                continue
            full = oid + "." + inst
            records[full] = "%s|%s|%s" % (full, first["type"], encode(first, value))
    return [records[k] for k in sorted(records, key=oid_key)]


def main():
    catalogue = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "kwr5170.mib.tsv")
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "kwr5170.snmprec")
    lines = generate(catalogue)
    with open(output, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    print("%d records written to %s" % (len(lines), output))


if __name__ == "__main__":
    main()
