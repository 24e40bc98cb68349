// The value maps of the device MIB's enumerations: one global map per enumeration as the
// descriptor tables name them. Each map turns the integer the device reports into the text a
// page shows and back; the row order is part of the data (combo boxes list the texts in this
// order, and a check box bound to a two-row map shows the first row as clear).
#pragma once

#include "common/option_list.h"

// The extern declarations only declare these maps, so each name must be defined exactly once in
// the program. Using a declared name that has no definition fails at link time. Because they are
// namespace-scope globals, the initializer of a global in another translation unit should not read
// them: the language fixes no order of dynamic initialization across translation units.
extern COptionList Dot11ApModeMap;                  // `dot11ApMode`
// Dot11MssidStateMap2 (declared lower down) also covers `dot11MssidState`, so two distinct maps
// serve this object. A page's rows and their order depend on which of the two it names.
extern COptionList Dot11MssidStateMap;              // `dot11MssidState`
// Numeric suffixes do not follow declaration order. This Map2 comes before
// Dot11MssIndividualStateMap and Dot11MssIndividualStateMap3, which appear further down. Pick a
// variant by its name, never by its position in this list.
extern COptionList Dot11MssIndividualStateMap2;     // `dot11MssIndividualState`
extern COptionList Dot11MacCloneStatusMap;          // `dot11MacCloneStatus`
extern COptionList EmailNtfAuthenticationMap;       // `emailNtfAuthentication`
extern COptionList EmailNtfSSLMap;                  // `emailNtfSSL`
// This one map serves both `dot11MssidState` and `dot11MssidPriorityState`, so editing its rows
// changes what pages for both objects show. Each object also has a map of its own
// (Dot11MssidStateMap and Dot11MssidPriorityStateMap), and those are separate objects.
extern COptionList Dot11MssidStateMap2;             // `dot11MssidState`, `dot11MssidPriorityState`
// Shared by `dot11SsidBroadcast` and `dot11PrimarySuppress`. If a check box is bound to it and it
// has two rows, the first row is the cleared state for both objects, so swapping its rows flips
// both check boxes. Dot11SsidBroadcastMap2 is a separate map for `dot11SsidBroadcast` alone.
extern COptionList Dot11SsidBroadcastMap;           // `dot11SsidBroadcast`, `dot11PrimarySuppress`
extern COptionList Dot11AutoChannelScanMap;         // `dot11AutoChannelScan`
// Serves `dot11Encryption` and `dot11PrimaryEncryption` together. Dot11EncryptionMap2, Map3 and
// Map4 are three further, independent maps for `dot11Encryption`. Changing one variant leaves the
// others and their pages untouched.
extern COptionList Dot11EncryptionMap;              // `dot11Encryption`, `dot11PrimaryEncryption`
extern COptionList Dot11PrimaryAccountingStatusMap; // `dot11PrimaryAccountingStatus`
// One map for both `dot11SecRADIUSStatus` and `dot11SecActStatus`, so the two objects always show
// the same texts in the same order.
extern COptionList Dot11SecRADIUSStatusMap;         // `dot11SecRADIUSStatus`, `dot11SecActStatus`
extern COptionList Dot11WmmMap;                     // `dot11Wmm`
// A second, independent map for `dot11Wmm`. A page bound to Dot11WmmMap is unaffected by edits
// here, and the reverse holds too.
extern COptionList Dot11WmmMap2;                    // `dot11Wmm`
extern COptionList Dot11ShortGIMap;                 // `dot11ShortGI`
extern COptionList Dot11LoadBalanceMap;             // `dot11LoadBalance`
extern COptionList Dot11IgmpsnoopingMap;            // `dot11Igmpsnooping`
extern COptionList Dot11LinkIntegrateMap;           // `dot11LinkIntegrate`
extern COptionList TrapStatusMap;                   // `trapStatus`
// Dot11LoadBalanceMap2 is a separate object from Dot11LoadBalanceMap, which is declared above for
// the same `dot11LoadBalance`.
extern COptionList Dot11LoadBalanceMap2;            // `dot11LoadBalance`
extern COptionList Dot11InternalStationConnectionMap; // `dot11InternalStationConnection`
extern COptionList Dot11EthernetToWlanAccessMap;      // `dot11EthernetToWlanAccess`
// `dot11InternalStationConnectionBetweenIf`
extern COptionList Dot11InternalStationConnectionBetweenIfMap;
// Dot11NetworkAccessProtectionMap2, declared further down, is a second, independent map for the
// same `dot11NetworkAccessProtection`.
extern COptionList Dot11NetworkAccessProtectionMap; // `dot11NetworkAccessProtection`
// column "Dynamic IP Function" (1.3.6.1.4.1.171.10.37.44.3.1.1)
extern COptionList DynamicIpFunctionMap;
// A map of its own for `dot11MssidPriorityState`, apart from Dot11MssidStateMap2, which also lists
// that object.
extern COptionList Dot11MssidPriorityStateMap;    // `dot11MssidPriorityState`
extern COptionList Dot11VlanStateMap;             // `dot11VlanState`
extern COptionList Dot11MssIndividualStateMap;    // `dot11MssIndividualState`
extern COptionList Dot11MssidSuppressMap;         // `dot11MssidSuppress`
extern COptionList Dot11MssidEncryptionMap;       // `dot11MssidEncryption`
extern COptionList Dot11MssidWMMMap;              // `dot11MssidWMM`
extern COptionList Dot11MssidAccountingStatusMap; // `dot11MssidAccountingStatus`
extern COptionList Dot11RogueApProtectionMap;     // `dot11RogueApProtection`
// TelnetMap2 is a separate object for the same `telnet`. `ssh` likewise has three independent
// maps: SshMap, SshMap2 and SshMap3.
extern COptionList TelnetMap;                     // `telnet`
extern COptionList SshMap;                        // `ssh`
extern COptionList PingcontrolMap;                // `pingcontrol`
extern COptionList AdmLedStatusMap;               // `admLedStatus`
extern COptionList SntpDayLightSavingMap;         // `sntpDayLightSaving`
extern COptionList SntpStatusMap;                 // `sntpStatus`
extern COptionList SystemLogSystemLevelMap;       // `systemLogSystemLevel`
extern COptionList SystemLogWirelessLevelMap;     // `systemLogWirelessLevel`
extern COptionList SystemLogNoticeLevelMap;       // `systemLogNoticeLevel`
extern COptionList SystemLogRemoteLogStateMap;    // `systemLogRemoteLogState`
extern COptionList SmtpStatusMap;                 // `smtpStatus`
extern COptionList SchedulingStatusMap;           // `schedulingStatus`
extern COptionList SchedulingAllDayMap;           // `schedulingAllDay`
extern COptionList SchedulingNodeStatusMap;       // `schedulingNodeStatus`
extern COptionList Dot11VlanStatusMap;            // `dot11VlanStatus`
extern COptionList Dot11PvidAutoAssignStatusMap;  // `dot11PvidAutoAssignStatus`
// A single map for three objects: `dot11QosStatus`, `dot11QosHttp` and `dot11QosAutomatic`. A
// change to its rows or their order reaches every page that binds any of the three.
extern COptionList Dot11QosStatusMap;      // `dot11QosStatus`, `dot11QosHttp`, `dot11QosAutomatic`
extern COptionList Dot11QosRulesStateMap;  // `dot11QosRulesState`
// Independent of TelnetMap above. Both name `telnet`, but they are distinct globals, and their row
// lists can differ in content and order.
extern COptionList TelnetMap2;             // `telnet`
extern COptionList SshMap2;                // `ssh`
extern COptionList Dot11EncryptionMap3;    // `dot11Encryption`
extern COptionList Dot11SsidBroadcastMap2; // `dot11SsidBroadcast`
// The third distinct map for `ssh`, after SshMap and SshMap2.
extern COptionList SshMap3;                // `ssh`
// `dot11LocalRadiusNodeStatus`, `dot11LocalRadiusInfoNodeStatus`
extern COptionList Dot11LocalRadiusNodeStatusMap;
extern COptionList Dot11TrafficManagerStautsMap;          // `dot11TrafficManagerStauts`
extern COptionList Dot11ScheduleStatusMap;                // `dot11ScheduleStatus`
// The third of three separate maps for `dot11MssIndividualState`.
extern COptionList Dot11MssIndividualStateMap3;           // `dot11MssIndividualState`
extern COptionList Dot11MssidSuppressMap2;                // `dot11MssidSuppress`
extern COptionList Dot11MssidEncryptionMap2;              // `dot11MssidEncryption`
extern COptionList Dot11MssidWmmMap;                      // `dot11MssidWmm`
extern COptionList Dot11MssidAutoRekeyControlMap;         // `dot11MssidAutoRekeyControl`
extern COptionList Dot11MssidAccountingStatusMap2;        // `dot11MssidAccountingStatus`
extern COptionList SystemLogRemoteLogStateMap2;           // `systemLogRemoteLogState`
extern COptionList EmailNtfStatusMap;                     // `emailNtfStatus`
extern COptionList Dot11EncryptionMap4;                   // `dot11Encryption`
extern COptionList Dot11AutoRekeyControlMap;              // `dot11AutoRekeyControl`
extern COptionList Dot11APArraySyncSSIDStatusMap;         // `dot11APArraySyncSSIDStatus`
extern COptionList Dot11APArraySyncSsidHiddenStatusMap;   // `dot11APArraySyncSsidHiddenStatus`
extern COptionList Dot11APArraySyncAutoChannelStatusMap;  // `dot11APArraySyncAutoChannelStatus`
extern COptionList Dot11APArraySyncChannelWidthStatusMap; // `dot11APArraySyncChannelWidthStatus`
extern COptionList Dot11APArraySyncSecurityStatusMap;     // `dot11APArraySyncSecurityStatus`
extern COptionList Dot11APArraySyncFixedRateStatusMap;    // `dot11APArraySyncFixedRateStatus`
// `dot11APArraySyncBeaconIntervalStatus`
extern COptionList Dot11APArraySyncBeaconIntervalStatusMap;
extern COptionList Dot11APArraySyncDtimStatusMap;       // `dot11APArraySyncDtimStatus`
extern COptionList Dot11APArraySyncTxPowerStatusMap;    // `dot11APArraySyncTxPowerStatus`
extern COptionList Dot11APArraySyncWMMStatusMap;        // `dot11APArraySyncWMMStatus`
extern COptionList Dot11APArraySyncAckTimeoutStatusMap; // `dot11APArraySyncAckTimeoutStatus`
extern COptionList Dot11APArraySyncShortGIStatusMap;    // `dot11APArraySyncShortGIStatus`
extern COptionList Dot11APArraySyncIgmpSnoopStatusMap;  // `dot11APArraySyncIgmpSnoopStatus`
// `dot11APArraySyncConnectionLimitStatus`
extern COptionList Dot11APArraySyncConnectionLimitStatusMap;
extern COptionList Dot11APArraySyncLinkIntegrityStatusMap; // `dot11APArraySyncLinkIntegrityStatus`
extern COptionList Dot11APArraySyncMultiSsidStatusMap;     // `dot11APArraySyncMultiSsidStatus`
// `dot11APArraySyncMultiSsidHiddenStatus`
extern COptionList Dot11APArraySyncMultiSsidHiddenStatusMap;
// `dot11APArraySyncMultiSsidSecurityStatus`
extern COptionList Dot11APArraySyncMultiSsidSecurityStatusMap;
extern COptionList Dot11APArraySyncMultiSsidWMMStatusMap; // `dot11APArraySyncMultiSsidWMMStatus`
extern COptionList Dot11APArraySyncQOSStatusMap;          // `dot11APArraySyncQOSStatus`
extern COptionList Dot11APArraySyncVlanStatusMap;         // `dot11APArraySyncVlanStatus`
extern COptionList Dot11APArraySyncScheduleStatusMap;     // `dot11APArraySyncScheduleStatus`
extern COptionList Dot11APArraySyncTimeStatusMap;         // `dot11APArraySyncTimeStatus`
extern COptionList Dot11APArraySyncLogStatusMap;          // `dot11APArraySyncLogStatus`
extern COptionList Dot11APArraySyncAdminLimitStatusMap;   // `dot11APArraySyncAdminLimitStatus`
extern COptionList Dot11APArraySyncSystemStatusMap;       // `dot11APArraySyncSystemStatus`
// `dot11APArraySyncConsoleProtocolStatus`
extern COptionList Dot11APArraySyncConsoleProtocolStatusMap;
extern COptionList Dot11APArraySyncSnmpStatusMap;       // `dot11APArraySyncSnmpStatus`
extern COptionList Dot11APArraySyncPingCtlStatusMap;    // `dot11APArraySyncPingCtlStatus`
extern COptionList Dot11APArraySyncDhcpStatusMap;       // `dot11APArraySyncDhcpStatus`
extern COptionList Dot11APArraySyncLoginStatusMap;      // `dot11APArraySyncLoginStatus`
extern COptionList Dot11APArraySyncAclStatusMap;        // `dot11APArraySyncAclStatus`
extern COptionList Dot11APArraySyncBandStatusMap;       // `dot11APArraySyncBandStatus`
extern COptionList Dot11WebRedirectionStatusMap;        // `dot11WebRedirectionStatus`
extern COptionList Dot11WebRedirectionAccountStatusMap; // `dot11WebRedirectionAccountStatus`
// `dot11WebRedirectionListAccountStatus`
extern COptionList Dot11WebRedirectionListAccountStatusMap;
extern COptionList Dot11ARPSpoofingPreventionStatusMap; // `dot11ARPSpoofingPreventionStatus`
extern COptionList Dot11ZoneDefenceControlMap;          // `dot11ZoneDefenceControl`
// Second map for `dot11NetworkAccessProtection`, separate from Dot11NetworkAccessProtectionMap.
extern COptionList Dot11NetworkAccessProtectionMap2;    // `dot11NetworkAccessProtection`
extern COptionList Dot11ApArrayScanStatusMap;           // `dot11ApArrayScanStatus`
// Second of three distinct maps for `dot11ApMode`. The others are Dot11ApModeMap above and
// Dot11ApModeMap3 below.
extern COptionList Dot11ApModeMap2;                     // `dot11ApMode`
// Shared by `dot11Authentication` and `dot11PrimaryAuthentication`. Dot11AuthenticationMap2 is a
// separate map for `dot11Authentication` only.
extern COptionList Dot11AuthenticationMap; // `dot11Authentication`, `dot11PrimaryAuthentication`
extern COptionList Dot11MssidAuthenticationMap;  // `dot11MssidAuthentication`
extern COptionList Dot11MssidAuthenticationMap2; // `dot11MssidAuthentication`
// Shared by `dot11KeyIndex` and `dot11PrimaryWepKeyIndex`, so both index selectors list the same
// texts in the same order. Dot11KeyIndexMap2 and Dot11KeyIndexMap3 are further independent maps
// for `dot11KeyIndex`.
extern COptionList Dot11KeyIndexMap;             // `dot11KeyIndex`, `dot11PrimaryWepKeyIndex`
extern COptionList Dot11MssidWepKeyIndexMap;     // `dot11MssidWepKeyIndex`
extern COptionList Dot11KeyIndexMap2;            // `dot11KeyIndex`
extern COptionList Dot11MssidWepKeyIndexMap2;    // `dot11MssidWepKeyIndex`
extern COptionList Dot11CipherTypeMap;           // `dot11CipherType`, `dot11PrimaryCipherType`
// Also listed for `dot11CipherType`, which additionally has Dot11CipherTypeMap, Map2 and Map3. A
// `dot11CipherType` page therefore takes its rows from whichever of these four it names.
extern COptionList Dot11MssidCipherTypeMap;      // `dot11MssidCipherType`, `dot11CipherType`
extern COptionList Dot11CipherTypeMap2;          // `dot11CipherType`
extern COptionList Dot11MssidCipherTypeMap2;     // `dot11MssidCipherType`
extern COptionList Dot11KeyEntryMethodMap;       // `dot11KeyEntryMethod`
extern COptionList Dot11WepKeyEntryMethodMap;    // `dot11WepKeyEntryMethod`
extern COptionList Dot11KeyEntryMethodMap2;      // `dot11KeyEntryMethod`
// `dot11SiteSurveyRefreshg`, `dot11SiteSurveyRefresha`, `dot11WdsSiteSurveyRefresh`
extern COptionList Dot11SiteSurveyRefreshgMap;
// The refresh map declared just above serves `dot11SiteSurveyRefreshg`, `dot11SiteSurveyRefresha`
// and `dot11WdsSiteSurveyRefresh` alike, so one edit there affects all three.
extern COptionList Dot11SiteSurveyWirelessModeMap; // `dot11SiteSurveyWirelessMode`
extern COptionList Dot11MultioverwdsconsistentMap; // `dot11Multioverwdsconsistent`
extern COptionList Dot11WifiModeMap;               // `dot11WifiMode`
extern COptionList Dot11ChannelWidthMap;           // `dot11ChannelWidth`
extern COptionList LanIfGetIpAddressFromMap;       // `lanIfGetIpAddressFrom`
extern COptionList LanIfEthPortTypeMap;            // `lanIfEthPortType`
extern COptionList Dot11TransmitPowerMap;          // `dot11TransmitPower`
extern COptionList Dot11RadioWaveMap;              // `dot11RadioWave`
extern COptionList Dot11ClientPsmMap;              // `dot11ClientPsm`
extern COptionList SchedulingWirelessMap;          // `schedulingWireless`
// Second, independent map for `dot11RadioWave`.
extern COptionList Dot11RadioWaveMap2;             // `dot11RadioWave`
extern COptionList Dot11WifiMode24GMap;            // `dot11WifiMode24G`
extern COptionList Dot11WifiMode5GMap;             // `dot11WifiMode5G`
// Second map for `dot11WifiMode`, apart from Dot11WifiModeMap. The band-specific
// `dot11WifiMode24G` and `dot11WifiMode5G` have maps of their own.
extern COptionList Dot11WifiModeMap2;              // `dot11WifiMode`
extern COptionList Dot11TransmitPowerMap2;         // `dot11TransmitPower`
extern COptionList Dot11LinkIntegrateMap2;         // `dot11LinkIntegrate`
extern COptionList Dot11MacAccessControlMap;       // `dot11MacAccessControl`
extern COptionList Dot11MacAccessControlMap2;      // `dot11MacAccessControl`
extern COptionList Dot11IpAccessControlMap;        // `dot11IpAccessControl`
extern COptionList Dot11BandMap;                   // `dot11Band`
// column "Status" (1.3.6.1.4.1.171.10.37.44.3.1.3.2.1.2)
extern COptionList DhcpServerStaticStatusMap;
// `refreshCurrentDynamicList`, `refreshCurrentStaticList`
extern COptionList RefreshCurrentDynamicListMap;
extern COptionList Dot11RogueApSurveyRefreshMap;   // `dot11RogueApSurveyRefresh`
// Separate from Dot11RogueApSurveyRefreshMap, though both name `dot11RogueApSurveyRefresh`.
extern COptionList Dot11RogueApSurveyRefreshMap2;  // `dot11RogueApSurveyRefresh`
extern COptionList Dot11PortListRefreshMap;        // `dot11PortListRefresh`
extern COptionList Dot11ApArrayScanMap;            // `dot11ApArrayScan`
extern COptionList Dot11MacCloneAddressRefreshMap; // `dot11MacCloneAddressRefresh`
extern COptionList Dot11MssidKeyTypeMap;           // `dot11MssidKeyType`
// Second, independent map for `dot11MssidKeyType`.
extern COptionList Dot11MssidKeyTypeMap2;          // `dot11MssidKeyType`
extern COptionList Dot11MssidPriorityMap;          // `dot11MssidPriority`
// column "Security" (1.3.6.1.4.1.171.10.37.44.3.4.4.4.1.6)
extern COptionList RogueApListSecurityMap;
// column "Security" (1.3.6.1.4.1.171.10.37.44.3.4.5.2.1.6)
extern COptionList RogueApRecordSecurityMap;
// Columns are told apart by their OIDs rather than their titles. RogueApListModeMap and
// RogueApRecordModeMap are both titled "Mode", and the two Security maps above are both titled
// "Security", yet each pair is two separate maps.
extern COptionList RogueApListModeMap; // column "Mode" (1.3.6.1.4.1.171.10.37.44.3.4.4.4.1.8)
extern COptionList Dot11RogueApSurveyModeMap; // `dot11RogueApSurveyMode`
// Separate from RogueApListModeMap even though the column title is the same. It sits under a
// different OID subtree.
extern COptionList RogueApRecordModeMap; // column "Mode" (1.3.6.1.4.1.171.10.37.44.3.4.5.2.1.8)
extern COptionList Dot11RogueApSurveyTypeMap;    // `dot11RogueApSurveyType`
extern COptionList Dot11RogueApSurveyStatusMap;  // `dot11RogueApSurveyStatus`
extern COptionList ManagerIpAddressStatusMap;    // `managerIpAddressStatus`
extern COptionList AdminAPwithWlanMap;           // `adminAPwithWlan`
extern COptionList ManagermentSsidStatusMap;     // `managermentSsidStatus`
extern COptionList Dot11APArrayStatusMap;        // `dot11APArrayStatus`
extern COptionList Dot11dot11QosStateMap;        // `dot11dot11QosState`
extern COptionList Dot11ScheduleAllDaySelectMap; // `dot11ScheduleAllDaySelect`
extern COptionList ManagermentSsidNumMap;        // `managermentSsidNum`
extern COptionList TimeoutMap;                   // `timeout`
// Second, independent map for `timeout`.
extern COptionList TimeoutMap2;                  // `timeout`
extern COptionList FtpCommandMap2;               // `ftpCommand`
extern COptionList FtpUpgradeSettingCommandMap2; // `ftpUpgradeSettingCommand`
extern COptionList SntpTimeZoneIndexMap;         // `sntpTimeZoneIndex`
extern COptionList SntpIntervalMap;              // `sntpInterval`
// One map for both the start and end month objects, so the two selectors always offer identical
// rows in identical order. The week and day-of-week maps that follow are shared the same way.
extern COptionList SntpDstStartMonthMap;         // `sntpDstStartMonth`, `sntpDstEndMonth`
extern COptionList SntpDstStartWeekMap;          // `sntpDstStartWeek`, `sntpDstEndWeek`
extern COptionList SntpDstStartDayOfWeekMap;     // `sntpDstStartDayOfWeek`, `sntpDstEndDayOfWeek`
extern COptionList Dot11MssidAutoRekeyStartWeekMap;  // `dot11MssidAutoRekeyStartWeek`
extern COptionList Dot11AutoRekeyStartWeekMap;       // `dot11AutoRekeyStartWeek`
// Shared by `sntpDstStartTime` and `sntpDstEndCurrentTime`. Editing its rows changes both
// selectors.
extern COptionList SntpDstStartTimeMap;              // `sntpDstStartTime`, `sntpDstEndCurrentTime`
extern COptionList SntpDayLightSavingOffsetMap;      // `sntpDayLightSavingOffset`
extern COptionList IfGetIpAddressFromMap;            // `ifGetIpAddressFrom`
// Yet another independent map for `dot11Encryption`, declared here, out of numeric order.
// Dot11EncryptionMap3 and Dot11EncryptionMap4 appear earlier.
extern COptionList Dot11EncryptionMap2;              // `dot11Encryption`
extern COptionList Dot11WdsRefreshMap;               // `dot11WdsRefresh`
extern COptionList Dot11ClientInformationRefreshMap; // `dot11ClientInformationRefresh`
extern COptionList SystemLogGetLogMap;               // `systemLogGetLog`
extern COptionList Dot11WdsAuthenticationMap;        // `dot11WdsAuthentication`
extern COptionList Dot11ClientBandMap;               // `dot11ClientBand`
extern COptionList Dot11ClientAuthenticationMap;     // `dot11ClientAuthentication`
extern COptionList Dot3ClearMap;                     // `dot3Clear`
extern COptionList Dot11ClearMap;                    // `dot11Clear`
extern COptionList SystemLogClearLocalLogMap;        // `systemLogClearLocalLog`
extern COptionList LanguagePackClearMap;             // `languagePackClear`
extern COptionList DeviceRestartMap;                 // `deviceRestart`
extern COptionList DeviceFactoryDefaultMap;          // `deviceFactoryDefault`
extern COptionList DiscardChangesMap;                // `discardChanges`
extern COptionList Dot11VlanModeMap;                 // `dot11VlanMode`
// `dot11GroupVlanListMgmt`, `dot11GroupVlanListLan`, `dot11GroupVlanListPrimary`, `dot11GroupVla...
extern COptionList Dot11GroupVlanListMap;
extern COptionList Dot11QosRulesPriorityMap;     // `dot11QosRulesPriority`
extern COptionList Dot11QosRulesProtocolTypeMap; // `dot11QosRulesProtocolType`
extern COptionList DeviceSettingApplyMap;        // `deviceSettingApply`
// Separate from Dot11AuthenticationMap, which serves `dot11Authentication` together with
// `dot11PrimaryAuthentication`.
extern COptionList Dot11AuthenticationMap2;      // `dot11Authentication`
extern COptionList RogueApListTypeMap; // column "Type" (1.3.6.1.4.1.171.10.37.44.3.4.4.4.1.11)
extern COptionList Dot11APArrayModeSelectMap;           // `dot11APArrayModeSelect`
extern COptionList Dot11APArrayMeberListRoleMap;        // `dot11APArrayMeberListRole`
// Second, independent map for `dot11APArrayMeberListRole`.
extern COptionList Dot11APArrayMeberListRoleMap2;       // `dot11APArrayMeberListRole`
extern COptionList Dot11RadiusSourceMap;                // `dot11RadiusSource`
extern COptionList Dot11LocalRadiusActionMap;           // `dot11LocalRadiusAction`
extern COptionList Dot11ScheduleActionMap;              // `dot11ScheduleAction`
extern COptionList Dot11WebRedirectionAccountActionMap; // `dot11WebRedirectionAccountAction`
extern COptionList Dot11ARPSpoofingPreventionActionMap; // `dot11ARPSpoofingPreventionAction`
// `dot11TrafficcontrolInterfaceMode_Ethernet`, `dot11TrafficcontrolInterfaceMode_Primary-ssid`, ...
extern COptionList Dot11TrafficcontrolInterfaceModeMap;
// Third distinct map for `dot11ApMode`.
extern COptionList Dot11ApModeMap3;                   // `dot11ApMode`
extern COptionList Dot11QosAdvancedPriorityMap;       // `dot11QosAdvancedPriority`
extern COptionList Dot11TrafficManagerUlistClientMap; // `dot11TrafficManagerUlistClient`
// `dot11InternalStationConnectionPrimarySSID`
extern COptionList Dot11InternalStationConnectionPrimarySSIDMap;
// `dot11InternalStationConnectionMultiSSID1`
extern COptionList Dot11InternalStationConnectionMultiSSID1Map;
// `dot11InternalStationConnectionMultiSSID2`
extern COptionList Dot11InternalStationConnectionMultiSSID2Map;
// `dot11InternalStationConnectionMultiSSID3`
extern COptionList Dot11InternalStationConnectionMultiSSID3Map;
// `dot11InternalStationConnectionMultiSSID4`
extern COptionList Dot11InternalStationConnectionMultiSSID4Map;
// `dot11InternalStationConnectionMultiSSID5`
extern COptionList Dot11InternalStationConnectionMultiSSID5Map;
// `dot11InternalStationConnectionMultiSSID6`
extern COptionList Dot11InternalStationConnectionMultiSSID6Map;
// `dot11InternalStationConnectionMultiSSID7`
extern COptionList Dot11InternalStationConnectionMultiSSID7Map;
extern COptionList Dot11ScheduleListWirelessStatusMap;  // `dot11ScheduleListWirelessStatus`
extern COptionList Dot11RuleActionMap;                  // `dot11RuleAction`
extern COptionList Dot11MacCloneSourceMap;              // `dot11MacCloneSource`
extern COptionList EmailNtfMailServerIndexMap;          // `emailNtfMailServerIndex`
extern COptionList Dot11RemoteApMacAddressDeleteAllMap; // `dot11RemoteApMacAddressDeleteAll`
extern COptionList DhcpServerDomainNameStatusMap;       // `dhcpServerDomainNameStatus`
// Third independent map for `dot11CipherType`, beside Dot11CipherTypeMap and Dot11CipherTypeMap2,
// and beside Dot11MssidCipherTypeMap, which also lists that object.
extern COptionList Dot11CipherTypeMap3;                 // `dot11CipherType`
extern COptionList Dot11ApplicationMap;                 // `dot11Application`
extern COptionList Dot11MacAccessControlMap3;           // `dot11MacAccessControl`
extern COptionList Dot11KeyIndexMap3;                   // `dot11KeyIndex`
// Second map for `dot11WepKeyEntryMethod`, apart from Dot11WepKeyEntryMethodMap.
extern COptionList Dot11WepKeyEntryMethodMap2;          // `dot11WepKeyEntryMethod`

// Every map above with its name, in the order of the value tables (for tests and tools).
struct MibValueMapEntry {
    // The text under which the entry's map is listed. Nothing in the struct links it to the map
    // field, so the table alone keeps each name paired with its map.
    const char* name;
    // A pointer to const, so code walking the table can read a map's rows but cannot change them
    // through this pointer. It points at one of the globals declared above, which have static
    // storage duration, so it stays valid for the whole run.
    const COptionList* map;
};
// Returns the table's first entry and writes the number of entries through pnCount. Read entries 0
// to count-1 in order. Any map added to the declarations above must also get an entry here, or
// tests and tools walking this table will not see it.
const MibValueMapEntry* GetMibValueMaps(int* pnCount);
