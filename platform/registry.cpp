/*
 * Emulates the Windows registry calls over the settings file: a key is a section named by its
 * backslash path from a root name, and a value is text such as "REG_DWORD:16" under that section.
 * Predefined roots are fixed handles, while each opened or created key is a heap OpenKey whose
 * address is the handle, tracked in a mutex-guarded set until RegCloseKey. Every call loads the
 * file afresh, and writes go through settings_file::Update with an editing lambda. EncodeValue and
 * DecodeValue convert typed bytes to and from that text; strings are cut at their first NUL and
 * read back with one terminating NUL.
 */
#include "platform/registry.h"

#include "platform/cstring.h"
#include "platform/settings_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::settings_file::Document;

// Record behind an opened key; its address, cast to HKEY, is the handle that RegCloseKey later
// deletes.
struct OpenKey {
    CString path; // e.g. "HKEY_CURRENT_USER\SoftWare\Maker"
};

struct KeyTable {
    std::mutex lock;
    // Addresses of live OpenKey records; a handle counts as valid only while it is listed here.
    std::set<OpenKey*> open;
};

KeyTable& Keys() {
    static KeyTable* table = new KeyTable; // never destroyed: keys may close late
    return *table;
}

// Non-null only for the four predefined roots; any other handle is then treated as an OpenKey
// address. Roots never enter the table, so they need no opening and closing one frees nothing.
const char* RootName(HKEY key) {
    if (key == HKEY_CURRENT_USER)
        return "HKEY_CURRENT_USER";
    if (key == HKEY_LOCAL_MACHINE)
        return "HKEY_LOCAL_MACHINE";
    if (key == HKEY_CLASSES_ROOT)
        return "HKEY_CLASSES_ROOT";
    if (key == HKEY_USERS)
        return "HKEY_USERS";
    return nullptr;
}

// The path of a predefined or open key; false for an unknown handle.
bool KeyPath(HKEY key, CString& path) {
    if (const char* root = RootName(key)) {
        path = root;
        return true;
    }
    KeyTable& table = Keys();
    std::lock_guard<std::mutex> guard(table.lock);
    // The handle is dereferenced only after the set confirms it, so a closed or unknown handle
    // yields false.
    OpenKey* open = reinterpret_cast<OpenKey*>(key);
    if (table.open.count(open) == 0)
        return false;
    path = open->path;
    return true;
}

// Joins a sub-key onto a key path: empty parts and surplus backslashes are dropped.
// false when the sub-key holds characters a section header cannot carry.
bool JoinPath(const CString& base, LPCTSTR subKey, CString& path) {
    path = base;
    CString rest(subKey);
    // Brackets or line breaks would break the section header line, so such a sub-key is refused.
    if (rest.FindOneOf("[]\r\n") >= 0)
        return false;
    int start = 0;
    for (;;) {
        // The call that sets start negative yields no part. Example: base "HKEY_CURRENT_USER" and
        // sub-key "\Soft\\Maker\" give "HKEY_CURRENT_USER\Soft\Maker"; an empty sub-key leaves the
        // base unchanged.
        CString part = rest.Tokenize("\\", start);
        if (start < 0)
            break;
        path += "\\" + part;
    }
    return true;
}

HKEY NewKey(const CString& path) {
    OpenKey* key = new OpenKey{path};
    KeyTable& table = Keys();
    std::lock_guard<std::mutex> guard(table.lock);
    table.open.insert(key);
    return reinterpret_cast<HKEY>(key);
}

// A key with only deeper sections also exists: "HKEY_CURRENT_USER\Soft" exists once
// "HKEY_CURRENT_USER\Soft\Maker" has been created.
bool KeyExists(const Document& doc, const CString& path) {
    if (path.Find('\\') < 0)
        return true; // a root
    return doc.HasSection(path) || doc.HasSubSection(path);
}

// A null or empty name means the key's default value, stored under "@".
CString ValueName(LPCTSTR name) {
    return (name && *name) ? CString(name) : CString("@");
}

// Rejects names the file could not read back unchanged, such as " size" with surrounding
// whitespace or "#x" with a leading comment mark.
bool ValidValueName(const CString& name) {
    return name.FindOneOf("=\r\n") < 0 && name.Left(1).FindOneOf("[;#") < 0 &&
           CString(name).Trim() == name;
}

bool ParseHex(const std::string& text, std::vector<BYTE>& bytes) {
    return platform::settings_file::ParseHexBytes(text, " ,:\t\r", bytes);
}

// Two lowercase digits per byte with no separators: bytes 0x0A 0xFF give "0aff".
std::string ToHex(const BYTE* data, size_t size) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        out += kDigits[data[i] >> 4];
        out += kDigits[data[i] & 15];
    }
    return out;
}

bool StartsWith(const std::string& text, const char* prefix, std::string& rest) {
    const size_t n = std::strlen(prefix);
    if (text.size() < n || strncasecmp(text.c_str(), prefix, n) != 0)
        return false;
    rest = text.substr(n);
    return true;
}

// Decodes a stored value into its type and the bytes a query returns.
bool DecodeValue(const std::string& stored, DWORD& type, std::vector<BYTE>& data) {
    // Only leading blanks go before matching; text after a type prefix keeps its spaces.
    std::string raw = stored;
    while (!raw.empty() && (raw.front() == ' ' || raw.front() == '\t'))
        raw.erase(0, 1);
    std::string rest;
    // Text results end with one NUL, so "REG_SZ:abc" reports a size of 4 bytes.
    auto text = [&](DWORD t, const std::string& s) {
        type = t;
        data.assign(s.begin(), s.end());
        data.push_back(0);
        return true;
    };
    if (StartsWith(raw, "REG_SZ_HEX:", rest) || StartsWith(raw, "REG_EXPAND_SZ_HEX:", rest)) {
        std::vector<BYTE> bytes;
        if (!ParseHex(rest, bytes))
            return false;
        // raw[4] is the letter after "REG_": 'S' selects REG_SZ and 'E' selects REG_EXPAND_SZ, in
        // either case.
        return text(raw[4] == 'S' || raw[4] == 's' ? REG_SZ : REG_EXPAND_SZ,
                    std::string(bytes.begin(), bytes.end()));
    }
    if (StartsWith(raw, "REG_SZ:", rest))
        return text(REG_SZ, rest);
    if (StartsWith(raw, "REG_EXPAND_SZ:", rest))
        return text(REG_EXPAND_SZ, rest);
    if (StartsWith(raw, "REG_DWORD:", rest)) {
        char* end = nullptr;
        errno = 0;
        // Base 16 only with "0x": a leading zero does not make a number octal here.
        const bool hex = rest.size() > 1 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X');
        const unsigned long long value = std::strtoull(rest.c_str(), &end, hex ? 16 : 10);
        while (end && (*end == ' ' || *end == '\t'))
            ++end;
        // Fails on a range error, no digits, text after trailing blanks, a value over 32 bits, or
        // any minus sign, which strtoull would wrap; "0x10" yields bytes 10 00 00 00.
        if (errno != 0 || end == rest.c_str() || *end != '\0' || value > 0xFFFFFFFFull ||
            rest.find('-') != std::string::npos)
            return false;
        type = REG_DWORD;
        const DWORD v = static_cast<DWORD>(value);
        data = {static_cast<BYTE>(v), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v >> 16),
                static_cast<BYTE>(v >> 24)};
        return true;
    }
    if (StartsWith(raw, "REG_BINARY:", rest)) {
        type = REG_BINARY;
        return ParseHex(rest, data);
    }
    if (StartsWith(raw, "REG_MULTI_SZ:", rest)) {
        type = REG_MULTI_SZ;
        return ParseHex(rest, data);
    }
    // A line without a type (written by hand) is text, without the spaces around it.
    while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t'))
        raw.pop_back();
    return text(REG_SZ, raw);
}

bool EncodeValue(DWORD type, const BYTE* data, DWORD size, std::string& stored) {
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
        // The value ends at its first NUL (or at cbData when the caller left the NUL out).
        const char* chars = reinterpret_cast<const char*>(data);
        // strnlen stops at cbData, so text lacking a NUL is not read past the buffer; null data
        // stores an empty string.
        const size_t n = data ? strnlen(chars, size) : 0;
        const std::string value(chars ? chars : "", n);
        // Control characters or DEL send the text out as hex, keeping the entry on one line:
        // "a\tb" becomes "REG_SZ_HEX:610962".
        bool plain = true;
        for (unsigned char c : value)
            plain = plain && c >= 0x20 && c != 0x7f;
        const char* tag = type == REG_SZ ? "REG_SZ" : "REG_EXPAND_SZ";
        stored = plain ? std::string(tag) + ":" + value
                       : std::string(tag) + "_HEX:" +
                             ToHex(reinterpret_cast<const BYTE*>(value.data()), value.size());
        return true;
    }
    case REG_DWORD: {
        if (size != 4 || !data)
            return false;
        // Assembled little-endian regardless of host byte order and stored in decimal: bytes 10 00
        // 00 00 become "REG_DWORD:16".
        const DWORD v = static_cast<DWORD>(data[0]) | static_cast<DWORD>(data[1]) << 8 |
                        static_cast<DWORD>(data[2]) << 16 | static_cast<DWORD>(data[3]) << 24;
        stored = "REG_DWORD:" + std::to_string(v);
        return true;
    }
    case REG_BINARY:
        if (size > 0 && !data)
            return false;
        stored = "REG_BINARY:" + ToHex(data, size);
        return true;
    case REG_MULTI_SZ:
        if (size > 0 && !data)
            return false;
        stored = "REG_MULTI_SZ:" + ToHex(data, size);
        return true;
    default:
        return false;
    }
}

// Maps errno from a failed load or update: permission errors become ERROR_ACCESS_DENIED, anything
// else ERROR_CANTREAD.
LONG ErrnoResult() {
    return errno == EACCES || errno == EPERM ? ERROR_ACCESS_DENIED : ERROR_CANTREAD;
}

} // namespace

// Options and access mask are ignored. The key must already exist, a sub-key with brackets or line
// breaks reads as not found, and *phkResult is null on every failure.
LONG RegOpenKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD, REGSAM, PHKEY phkResult) {
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    CString base;
    if (!KeyPath(hKey, base))
        return ERROR_INVALID_HANDLE;
    CString path;
    if (!JoinPath(base, lpSubKey, path))
        return ERROR_FILE_NOT_FOUND;
    Document doc;
    if (!doc.Load(platform::settings_file::Path()))
        return ErrnoResult();
    if (!KeyExists(doc, path))
        return ERROR_FILE_NOT_FOUND;
    *phkResult = NewKey(path);
    return ERROR_SUCCESS;
}

LONG RegOpenKey(HKEY hKey, LPCTSTR lpSubKey, PHKEY phkResult) {
    return RegOpenKeyEx(hKey, lpSubKey, 0, KEY_ALL_ACCESS, phkResult);
}

// lpType is set before the size check, so it is filled even on ERROR_MORE_DATA; stored text that
// DecodeValue rejects gives ERROR_BADKEY.
LONG RegQueryValueEx(HKEY hKey, LPCTSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData,
                     LPDWORD lpcbData) {
    if (lpData && !lpcbData)
        return ERROR_INVALID_PARAMETER;
    CString path;
    if (!KeyPath(hKey, path))
        return ERROR_INVALID_HANDLE;
    Document doc;
    if (!doc.Load(platform::settings_file::Path()))
        return ErrnoResult();
    std::string stored;
    if (!doc.Get(path, ValueName(lpValueName), stored))
        return ERROR_FILE_NOT_FOUND;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    if (!DecodeValue(stored, type, data))
        return ERROR_BADKEY;
    if (lpType)
        *lpType = type;
    const DWORD needed = static_cast<DWORD>(data.size());
    if (!lpData) {
        if (lpcbData)
            *lpcbData = needed;
        return ERROR_SUCCESS;
    }
    if (*lpcbData < needed) {
        *lpcbData = needed;
        return ERROR_MORE_DATA;
    }
    if (needed > 0)
        std::memcpy(lpData, data.data(), needed);
    *lpcbData = needed;
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY hKey) {
    if (RootName(hKey))
        return ERROR_SUCCESS;
    KeyTable& table = Keys();
    std::lock_guard<std::mutex> guard(table.lock);
    OpenKey* key = reinterpret_cast<OpenKey*>(hKey);
    // Unlisted handles, including already closed ones, are refused before delete, so a second
    // close frees nothing.
    if (table.open.erase(key) == 0)
        return ERROR_INVALID_HANDLE;
    delete key;
    return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD, LPTSTR, DWORD, REGSAM,
                    LPSECURITY_ATTRIBUTES, PHKEY phkResult, LPDWORD lpdwDisposition) {
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    CString base;
    if (!KeyPath(hKey, base))
        return ERROR_INVALID_HANDLE;
    CString path;
    if (!JoinPath(base, lpSubKey, path))
        return ERROR_INVALID_PARAMETER;
    bool existed = false;
    // Checking existence inside the update ties the reported disposition to the same document the
    // section is added to.
    const bool ok = platform::settings_file::Update([&](Document& doc) {
        existed = KeyExists(doc, path);
        if (!existed)
            doc.AddSection(path);
        return true;
    });
    if (!ok)
        return ErrnoResult() == ERROR_ACCESS_DENIED ? ERROR_ACCESS_DENIED : ERROR_CANTWRITE;
    if (lpdwDisposition)
        *lpdwDisposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *phkResult = NewKey(path);
    return ERROR_SUCCESS;
}

// Validating and encoding before the update leaves the file untouched when ERROR_INVALID_PARAMETER
// is returned.
LONG RegSetValueEx(HKEY hKey, LPCTSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData,
                   DWORD cbData) {
    CString path;
    if (!KeyPath(hKey, path))
        return ERROR_INVALID_HANDLE;
    const CString name = ValueName(lpValueName);
    std::string stored;
    if (!ValidValueName(name) || !EncodeValue(dwType, lpData, cbData, stored))
        return ERROR_INVALID_PARAMETER;
    const bool ok = platform::settings_file::Update([&](Document& doc) {
        doc.Set(path, name, stored);
        return true;
    });
    if (!ok)
        return ErrnoResult() == ERROR_ACCESS_DENIED ? ERROR_ACCESS_DENIED : ERROR_CANTWRITE;
    return ERROR_SUCCESS;
}

LONG RegDeleteValue(HKEY hKey, LPCTSTR lpValueName) {
    CString path;
    if (!KeyPath(hKey, path))
        return ERROR_INVALID_HANDLE;
    bool found = false;
    const bool ok = platform::settings_file::Update([&](Document& doc) {
        // Remove reports whether the value existed; every update failure here gives
        // ERROR_CANTWRITE.
        found = doc.Remove(path, ValueName(lpValueName));
        return true;
    });
    if (!ok)
        return ERROR_CANTWRITE;
    return found ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}
