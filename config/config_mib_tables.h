// The device objects the configuration text export and the template import read and set: static
// descriptor tables (ended by a row with a null OID) and the value maps of their rows.
#pragma once

#include "common/option_list.h"
#include "snmp/snmp_var_list.h"

// System group: lanIfGetIpAddressFrom, lanIfSubnetMask, lanIfDefaultGateway, usersName,
// usersPassword, telnet, timeout, ssh (MVT_SV, every OID with its instance).
extern const SnmpVarItem kConfigSystemItems[];
enum ConfigSystemItem {
    kSysAddressFrom,
    kSysMask,
    kSysGateway,
    kSysUserName,
    kSysPassword,
    kSysTelnet,
    kSysTimeout,
    kSysSsh
};

// Channel lists: dot11DynamicChannelList, dot11ChannelList.
extern const SnmpVarItem kConfigChannelListItems[];

// Radio settings: seven objects of the first radio, the same seven of the second radio, and
// dot11AutoChannelScan twice with invalid access.
extern const SnmpVarItem kConfigRadioItems[];
enum ConfigRadioItem {
    kRadioSsid,
    kRadioSsidBroadcast,
    kRadioChannel,
    kRadioDataRate,
    kRadioBeaconInterval,
    kRadioDtim,
    kRadioWave,
    kRadioItemsPerRadio,
    kRadioAutoChannelScan = 2 * kRadioItemsPerRadio
};

// Security: fourteen objects of the first radio and fourteen of the second.
extern const SnmpVarItem kConfigSecurityItems[];
enum ConfigSecurityItem {
    kSecAuthentication,
    kSecEncryption,
    kSecKeyIndex,
    kSecPassPhrase,
    kSecCipherType,
    kSecGroupKeyInterval,
    kSecKeyEntryMethod,
    kSecRadiusServer,
    kSecRadiusPort,
    kSecRadiusSecret,
    kSecWepKey1,
    kSecWepKey2,
    kSecWepKey3,
    kSecWepKey4,
    kSecItemsPerRadio
};

// Single objects of the template import.
extern const SnmpVarItem kConfigMssidStateItems[];     // dot11MssidState
extern const SnmpVarItem kConfigApModeItems[];         // dot11ApMode
extern const SnmpVarItem kConfigBandItems[];           // dot11Band, dot11NetworkAccessProtection
extern const SnmpVarItem kConfigAutoChannelItems[];    // dot11AutoChannelScan
extern const SnmpVarItem kConfigChannelWidthItems[];   // dot11ChannelWidth
extern const SnmpVarItem kConfigAutoRekeyItems[];      // dot11AutoRekeyControl
extern const SnmpVarItem kConfigMacAccessItems[];      // dot11MacAccessControl twice
extern const SnmpVarItem kConfigKeyEntryMethodItems[]; // dot11WepKeyEntryMethod 1 to 4
extern const SnmpVarItem kConfigApplyItems[];          // deviceSettingApply (SVT_SV)

// OIDs of the access list's columns.
extern const char* const kMacAccessAddOid;    // dot11MacAccessControlMacAddressAdd
extern const char* const kMacAccessDeleteOid; // dot11MacAccessControlMacAddressDelete
extern const char* const kMacAccessListOid;   // dot11MacAccessControlListMacAddress, no entry

extern COptionList ConfigAddressFromMap;
extern COptionList ConfigEnableMap; // 0 "Disable", 1 "Enable"
extern COptionList ConfigTimeoutMap;
extern COptionList ConfigRadioWaveMap;
extern COptionList ConfigAuthenticationMap;
extern COptionList ConfigKeyIndexMap;
extern COptionList ConfigCipherTypeMap;
extern COptionList ConfigKeyEntryMethodMap;
extern COptionList ConfigBandMap;
extern COptionList ConfigApModeMap;
extern COptionList ConfigAutoChannelScanMap;
extern COptionList ConfigChannelWidthMap;
extern COptionList ConfigMacAccessControlMap;
extern COptionList ConfigApplyMap;
