// Value maps and descriptor rows that several exports and the batch jobs share.
//
// The maps are module-wide COptionList objects (integer values, texts matched without regard to
// case), built when the module loads and freed when it unloads.
#pragma once

class COptionList;
struct SnmpVarItem;

namespace plugmap {

extern COptionList FtpCommand;               // 1 Connect, 2 Get, 3 Put, 4 Nothing, 5 putacl
extern COptionList FtpUpgradeSettingCommand; // 1 firmwareUpdate ... 9 getacl
extern COptionList DeviceRestart;            // 0 nothing, 1 reboot
extern COptionList DeviceFactoryDefault;     // 0 nothing, 1 reset
extern COptionList Band;                     // 0 2.4GHz, 1 5GHz

} // namespace plugmap

// OIDs of the device objects that several lists use.
namespace plugoid {
constexpr const char* kFtpServerIpAddress = "1.3.6.1.4.1.171.10.37.44.4.3.3.1";
constexpr const char* kFtpUserName = "1.3.6.1.4.1.171.10.37.44.4.3.3.3";
constexpr const char* kFtpPassword = "1.3.6.1.4.1.171.10.37.44.4.3.3.4";
constexpr const char* kFtpRemoteFileName = "1.3.6.1.4.1.171.10.37.44.4.3.3.5";
constexpr const char* kFtpCommand = "1.3.6.1.4.1.171.10.37.44.4.3.3.7";
constexpr const char* kFtpUpgradeSettingCommand = "1.3.6.1.4.1.171.10.37.44.4.3.3.8";
constexpr const char* kDeviceRestart = "1.3.6.1.4.1.171.10.37.44.4.2.1";
constexpr const char* kDeviceFactoryDefault = "1.3.6.1.4.1.171.10.37.44.4.2.2";
constexpr const char* kDot11Band = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.34.1";
constexpr const char* kLanIfMacAddress = "1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.5.1";
constexpr const char* kLanIfIpAddress = "1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.2.1";
constexpr const char* kFirmwareVersion = "1.3.6.1.4.1.171.10.37.44.5.1.1.0";
} // namespace plugoid

// Descriptor lists that several exports and jobs send, each ended by an empty row.
namespace plugtab {
// The FTP server, login, file name and ftpCommand: what a transfer the device runs needs.
extern const SnmpVarItem kFtpTransferItems[];
// ftpUpgradeSettingCommand alone.
extern const SnmpVarItem kFtpUpgradeCommandItems[];
} // namespace plugtab
