// The per-user settings file shared by the registry stand-in (platform/registry.h) and the typed
// module settings (platform/settings.h). Internal to the platform library.
//
// Location: $KWR5170_SETTINGS when set; else $XDG_CONFIG_HOME/kwr5170/settings.ini; else
// $HOME/.config/kwr5170/settings.ini.
//
// Format (UTF-8 or plain ASCII text, LF or CR LF lines):
//
//     ; comment (also "#")
//     [HKEY_CURRENT_USER\SoftWare\Maker\App\Key]     registry key: the root's name, "\", the path
//     FtpUserName=REG_SZ:anonymous                   text (kept exactly, spaces included)
//     FtpPort=REG_DWORD:21                           32-bit number (decimal, or 0x hex)
//     Blob=REG_BINARY:0a1bff                         bytes as hex digits
//     Note=REG_SZ_HEX:6c696e65310d0a                 text with control characters, as hex
//     @=REG_SZ:default value                         "@" is the key's unnamed value
//     [Module]                                       any other section: typed module settings
//     FactoryReadCommunity=public                    name=value (value trimmed)
//
// Section and value names compare without regard to case. Writers rewrite the whole file
// atomically (temporary file, then rename) with mode 0600 in a 0700 folder, keeping every other
// line, comment and section as it was.
#pragma once

#include "platform/cstring.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace settings_file {

class Document {
public:
    // Reads the file; a missing file is an empty document. FALSE when it exists but cannot be
    // read (errno tells why).
    bool Load(const CString& path);

    bool HasSection(const CString& section) const;
    // A section whose name begins with prefix + "\" (a registry key's sub-key).
    bool HasSubSection(const CString& prefix) const;
    // The raw text after "=" (without the line end), FALSE when the entry is not there.
    bool Get(const CString& section, const CString& name, std::string& raw) const;
    // Adds or replaces an entry; the section is appended when missing.
    void Set(const CString& section, const CString& name, const std::string& raw);
    bool Remove(const CString& section, const CString& name);
    void AddSection(const CString& section);
    std::vector<CString> Names(const CString& section) const;

    std::string Text() const;

private:
    struct Line {
        std::string text;
        CString section; // the section the line belongs to (the header's own name for headers)
        CString name;    // for entries
        bool header = false;
        bool entry = false;
    };
    std::vector<Line> m_lines;
};

// Bytes written as pairs of hex digits; any character of `separators` between digits is
// skipped. FALSE (bytes then undefined) on any other character or an odd number of digits.
bool ParseHexBytes(const std::string& text, const char* separators, std::vector<BYTE>& bytes);

// The settings file's path.
CString Path();
// Re-reads the file under the writers' lock, lets change() edit it and writes it back atomically.
// FALSE when the file could not be read or written (errno tells why).
bool Update(const std::function<bool(Document&)>& change);

} // namespace settings_file
} // namespace platform
