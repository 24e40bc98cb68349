// Typed module settings, kept in the per-user settings file beside the registry stand-in
// (format and location in platform/settings_file.h): plain "name=value" lines in sections
// such as [Module]. Built-in values of the original code (factory communities, key schedules)
// are read from here with the original value as the default, so a site can change them
// without rebuilding.
//
//     CString community = platform::GetSetting("Module", "FactoryReadCommunity", "public");
//
// Section and names compare without regard to case; values are trimmed. A value that cannot be
// read as the asked type gives the default.
#pragma once

#include "platform/cstring.h"
#include "platform/win_types.h"

#include <vector>

namespace platform {

// The settings file's path (for messages and for the host).
PLATFORM_API CString SettingsFilePath();

PLATFORM_API bool HasSetting(LPCTSTR section, LPCTSTR name);
PLATFORM_API CString GetSetting(LPCTSTR section, LPCTSTR name, LPCTSTR defaultValue);
// Decimal, or hexadecimal with "0x".
PLATFORM_API long GetSettingInt(LPCTSTR section, LPCTSTR name, long defaultValue);
// The same, for a setting that only makes sense from minValue to maxValue: a value outside that
// range is refused like one that is no number, and gives the default.
PLATFORM_API long GetSettingIntInRange(LPCTSTR section, LPCTSTR name, long defaultValue,
                                       long minValue, long maxValue);
// 1/0, true/false, yes/no, on/off.
PLATFORM_API bool GetSettingBool(LPCTSTR section, LPCTSTR name, bool defaultValue);
// Hexadecimal digits, optionally separated by blanks, commas or colons.
PLATFORM_API std::vector<BYTE> GetSettingBytes(LPCTSTR section, LPCTSTR name,
                                               const std::vector<BYTE>& defaultValue);

// Writers (the host, tests). FALSE when the name or value cannot be stored (a name with "=",
// a line break in either, a section name with "]") or the file cannot be written.
PLATFORM_API bool SetSetting(LPCTSTR section, LPCTSTR name, LPCTSTR value);
PLATFORM_API bool RemoveSetting(LPCTSTR section, LPCTSTR name);

} // namespace platform
