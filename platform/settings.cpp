/*
 * Typed settings on top of settings_file. Each reader loads the whole file afresh through Lookup,
 * takes the first matching entry's trimmed text and converts it, falling back to the caller's
 * default on any failure. Writers check the section and name, then hand the edit to
 * settings_file::Update.
 */
#include "platform/settings.h"

#include "platform/settings_file.h"

#include <cerrno>
#include <cstdlib>

namespace platform {
namespace {

// A null section or name, an unreadable file or a missing entry gives false. Nothing is cached, so
// changes made by another process show on the next call.
bool Lookup(LPCTSTR section, LPCTSTR name, CString& value) {
    settings_file::Document doc;
    std::string raw;
    if (!section || !name || !doc.Load(settings_file::Path()) || !doc.Get(section, name, raw))
        return false;
    value = raw;
    value.Trim();
    return true;
}

} // namespace

CString SettingsFilePath() {
    return settings_file::Path();
}

bool HasSetting(LPCTSTR section, LPCTSTR name) {
    CString value;
    return Lookup(section, name, value);
}

CString GetSetting(LPCTSTR section, LPCTSTR name, LPCTSTR defaultValue) {
    CString value;
    return Lookup(section, name, value) ? value : CString(defaultValue);
}

long GetSettingInt(LPCTSTR section, LPCTSTR name, long defaultValue) {
    CString value;
    if (!Lookup(section, name, value) || value.IsEmpty())
        return defaultValue;
    char* end = nullptr;
    errno = 0;
    // Base 16 only with "0x": a leading zero does not make a number octal here.
    const bool hex = value.Left(2).CompareNoCase("0x") == 0;
    // Overflow (ERANGE) and trailing text (end short of the terminator) both give the default:
    // "0x1F" gives 31, "010" gives 10, "12ms" gives the default.
    const long number = std::strtol(value, &end, hex ? 16 : 10);
    if (errno != 0 || *end != '\0')
        return defaultValue;
    return number;
}

long GetSettingIntInRange(LPCTSTR section, LPCTSTR name, long defaultValue, long minValue,
                          long maxValue) {
    const long number = GetSettingInt(section, name, defaultValue);
    // The default itself is returned unchecked, even when it lies outside the range.
    return number >= minValue && number <= maxValue ? number : defaultValue;
}

bool GetSettingBool(LPCTSTR section, LPCTSTR name, bool defaultValue) {
    CString value;
    if (!Lookup(section, name, value))
        return defaultValue;
    // Case is ignored, so "TRUE" and "Off" match; any other word, such as "2", gives the default.
    for (LPCTSTR yes : {"1", "true", "yes", "on"}) {
        if (value.CompareNoCase(yes) == 0)
            return true;
    }
    for (LPCTSTR no : {"0", "false", "no", "off"}) {
        if (value.CompareNoCase(no) == 0)
            return false;
    }
    return defaultValue;
}

std::vector<BYTE> GetSettingBytes(LPCTSTR section, LPCTSTR name,
                                  const std::vector<BYTE>& defaultValue) {
    CString value;
    if (!Lookup(section, name, value))
        return defaultValue;
    std::vector<BYTE> bytes;
    // "0a:1b, ff" gives 0A 1B FF; an odd digit count gives the default, while an empty value gives
    // an empty vector.
    if (!settings_file::ParseHexBytes(
            std::string(value.GetString(), static_cast<size_t>(value.GetLength())), " \t,:", bytes))
        return defaultValue;
    return bytes;
}

bool SetSetting(LPCTSTR section, LPCTSTR name, LPCTSTR value) {
    const CString s(section), n(name), v(value);
    // Names starting with ';', '#' or '[', or with outer blanks, are refused: Load would read them
    // back as comments, as headers, or under a trimmed name that no longer matches.
    if (s.IsEmpty() || n.IsEmpty() || s.FindOneOf("[]\r\n") >= 0 || n.FindOneOf("=\r\n") >= 0 ||
        v.FindOneOf("\r\n") >= 0 || n.Left(1).FindOneOf(";#[") >= 0 || CString(n).Trim() != n)
        return false;
    return settings_file::Update([&](settings_file::Document& doc) {
        doc.Set(s, n, v.str());
        return true;
    });
}

bool RemoveSetting(LPCTSTR section, LPCTSTR name) {
    if (!section || !name)
        return false;
    bool found = false;
    const bool ok = settings_file::Update([&](settings_file::Document& doc) {
        // Only the first matching entry goes, and the file is rewritten even when nothing matched.
        found = doc.Remove(section, name);
        return true;
    });
    return ok && found;
}

} // namespace platform
