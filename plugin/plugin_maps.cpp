/*
 * Builds the module-wide value maps and the shared descriptor lists from static tables. Each
 * OptionRow table ends with a row whose text is null. In the restart, factory-default and band
 * tables the value 0 is also a real choice with its own text. The COptionList objects are
 * constructed from those arrays at namespace scope, and the arrays are static, so they exist for
 * as long as the maps do. The plugtab lists link each command map to the integer item it belongs
 * to.
 */
#include "plugin/plugin_maps.h"

#include "common/option_list.h"
#include "snmp/snmp_var_list.h"

namespace plugmap {
namespace {

const OptionRow kFtpCommandRows[] = {{1, "Connect"}, {2, "Get"},    {3, "Put"},
                                     {4, "Nothing"}, {5, "putacl"}, {0, nullptr}};
// Values run 1 to 9 with no gaps; ftpUpgradeSettingCommand items carry this map.
const OptionRow kFtpUpgradeSettingCommandRows[] = {{1, "firmwareUpdate"},
                                                   {2, "configSetting"},
                                                   {3, "configSave"},
                                                   {4, "reboot"},
                                                   {5, "factoryReset"},
                                                   {6, "nothing"},
                                                   {7, "certificateFileUpdate"},
                                                   {8, "keyFileUpdate"},
                                                   {9, "getacl"},
                                                   {0, nullptr}};
// The leading 0 row is a real value; only the null text of the last row ends the table.
const OptionRow kDeviceRestartRows[] = {{0, "nothing"}, {1, "reboot"}, {0, nullptr}};
const OptionRow kDeviceFactoryDefaultRows[] = {{0, "nothing"}, {1, "reset"}, {0, nullptr}};
const OptionRow kBandRows[] = {{0, "2.4GHz"}, {1, "5GHz"}, {0, nullptr}};

} // namespace

COptionList FtpCommand(kFtpCommandRows);
COptionList FtpUpgradeSettingCommand(kFtpUpgradeSettingCommandRows);
COptionList DeviceRestart(kDeviceRestartRows);
COptionList DeviceFactoryDefault(kDeviceFactoryDefaultRows);
COptionList Band(kBandRows);

} // namespace plugmap

namespace plugtab {

// Ordered server, user name, password, remote file, then the command, which is the only item with
// a map; the empty row ends the list.
const SnmpVarItem kFtpTransferItems[] = {
    {plugoid::kFtpServerIpAddress, "ftpServerIPAddress", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {plugoid::kFtpUserName, "ftpUserName", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READWRITE},
    {plugoid::kFtpPassword, "ftpPassword", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READWRITE},
    {plugoid::kFtpRemoteFileName, "ftpRemoteFileName", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {plugoid::kFtpCommand, "ftpCommand", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE,
     &plugmap::FtpCommand},
    {},
};

const SnmpVarItem kFtpUpgradeCommandItems[] = {
    {plugoid::kFtpUpgradeSettingCommand, "ftpUpgradeSettingCommand", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &plugmap::FtpUpgradeSettingCommand},
    {},
};

} // namespace plugtab
