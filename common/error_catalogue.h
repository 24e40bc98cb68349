// Message catalogues: tables of error texts indexed by entry number.
//
// Each code family of the module owns one ErrorCatalogue built over a static table of built-in
// texts. When the configuration window opens, the catalogue loader replaces the current table of a
// family by the lines of its catalogue file (LoadFile). Lookups read the current table; an entry
// the loaded table does not reach falls back to the built-in text, so a short file replaces only
// its first entries. The built-in table is never changed or freed.
//
// How a code maps to an entry is the family's own business (the common family: entry = -code).
// A layer registers its family simply by defining its own catalogue object over its own table.
#pragma once

#include <vector>

#include "platform/cstring.h"
#include "platform/win_types.h"

class ErrorCatalogue {
public:
    // pszBuiltin must outlive the catalogue (a static table); nCount is its number of texts.
    ErrorCatalogue(const char* const* pszBuiltin, int nCount);

    // The current text of entry nEntry; the built-in text when the loaded table is shorter; an
    // empty text when the entry is outside both tables.
    CString GetText(int nEntry) const;

    int GetBuiltinCount() const { return m_nBuiltinCount; }
    // Number of entries of the loaded table, 0 while the built-in table is current.
    int GetLoadedCount() const { return static_cast<int>(m_loaded.size()); }

    // Makes the non-empty trimmed lines of the file the current table. A missing file, or one
    // without a non-empty line, leaves the current table as it was and returns FALSE.
    BOOL LoadFile(LPCTSTR pszPath);
    // Makes the given lines the current table (an empty list restores the built-in table).
    void ReplaceTable(std::vector<CString> lines);
    void RestoreBuiltin() { m_loaded.clear(); }

private:
    const char* const* m_pszBuiltin;
    int m_nBuiltinCount;
    std::vector<CString> m_loaded;
};

// Reads a text file into a table of its non-empty lines, each trimmed of white space on both
// sides. Lines are read at most 1023 characters at a time, so a longer line continues as a
// further line. Returns FALSE and leaves `table` untouched when the file cannot be opened or holds
// no non-empty line.
BOOL ReadTextFileLines(LPCTSTR pszPath, std::vector<CString>& table);

// The common library's family, codes 0 to -18.
enum CommonErrorCode {
    VRC_OK = 0,
    VRC_BAD_LOGIC_OPERAND = -1,
    VRC_BAD_FORMAT_SPECIFIER = -2,
    VRC_EMPTY_VALUE = -3,
    VRC_STRING_TOO_LONG = -4,
    VRC_STRING_LENGTH = -5,
    VRC_HEX_TOO_LONG = -6,
    VRC_HEX_LENGTH = -7,
    VRC_NUMBER_RANGE = -8,
    VRC_DELIMITED_MAXCOUNT = -9,
    VRC_DELIMITED_COUNT = -10,
    VRC_DELIMITED_RANGE = -11,
    VRC_INDEX_OUT_OF_RANGE = -12,
    VRC_BUFFER_UNDERSIZE = -13,
    VRC_NOT_ENCRYPTED = -14,
    VRC_FILE_READ = -15,
    VRC_FILE_WRITE = -16,
    VRC_INI_WRITE = -17,
    VRC_OPTION_FILE_READ = -18,
};

constexpr int kCommonErrorCount = 19;

// The catalogue of the common family ("common.err" replaces it).
ErrorCatalogue& CommonErrorCatalogue();

// Current text of a common code (0 down to -18); empty for any other code.
CString GetCommonErrorText(int nCode);

// Throws a new CVRException with the current text of a common code.
[[noreturn]] void ThrowCommonError(int nCode);
