// The template import: applies a configuration template straight to one device over SNMP, in a
// fixed order (system, wireless, MAC filter and security), refusing what the device's state does
// not allow through the job's callback and going on with the rest, and ends by telling the device
// to apply the new settings.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/cstring.h"
#include "platform/win_types.h"

struct PlugJobInfo;

// Group bits.
constexpr BYTE kImportGroupSystem = 1;
constexpr BYTE kImportGroupWireless = 2;
constexpr BYTE kImportGroupSecurity = 4;

// The import behind PlugSetConfigFile. Returns 0; failures leave as a thrown CVRException*
// (multi-SSID on, a template that cannot be read (-10001, after the file-error box), no data for
// the device's band, a failed request).
int ImportDeviceTemplate(const char* pszDevice, const char* pszPath, BYTE nGroups,
                         PlugJobInfo* pJob);

// Empties the list, drops leading spaces, then cuts the text at single spaces; a space after a
// space begins the next token.
void SplitStringList(const CString& text, std::vector<CString>& list);
// 0 when a key contains "SYS_" or the band's marker ("11a_" for band 0, "11g_" for band 1);
// 1 when none does or the band is neither.
int TemplateHasKeys(const std::map<std::string, std::string>& keys, int band);
// Deletes every entry of the device's wireless MAC access list; false when anything failed.
bool ClearMacAccessList(const char* pszDevice);
