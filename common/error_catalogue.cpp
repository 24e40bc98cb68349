/*
 * Backs the message catalogues: an ErrorCatalogue looks an entry up first in its loaded table and
 * then in its built-in table. LoadFile swaps in the trimmed non-empty lines of a text file, read
 * by ReadTextFileLines. The common family's catalogue is a function-local static over
 * kCommonBuiltin, so it is built on first use. GetCommonErrorText maps a code to entry -code, and
 * ThrowCommonError throws that text together with the code.
 */
#include "common/error_catalogue.h"

#include <cstdio>
#include <cstring>

#include "common/exception.h"

namespace {

// Entry n holds the built-in text of code -n. The bracketed names stay in the text as written, and
// the array bound ties the table to kCommonErrorCount.
const char* const kCommonBuiltin[kCommonErrorCount] = {
    "(VrCommon) Ok!",
    "(VrCommon) Bad logic operand!",
    "(VrCommon) Bad format specifier of edit's constraint!",
    "(VrCommon) Empty value is not allowed!",
    "(VrCommon) Please enter a string whose length is less than [MAXLEN]!",
    "(VrCommon) Please enter a string whose length is [LEN]!",
    "(VrCommon) Please enter a hex string whose length is less than [MAXLEN]!",
    "(VrCommon) Please enter a hex string whose length is [LEN]!",
    " Please enter a number between [MIN] and [MAX]!",
    "(VrCommon) Please enter a delimited number string with delimiter '[DELIMITER]'.\n"
    "Here,the count of the number is less than [MAXCOUNT]!",
    "(VrCommon) Please enter a delimited number string with delimiter '[DELIMITER]'.\n"
    "Here,the count of the number is equal to [COUNT]!",
    "(VrCommon) Please enter a delimited number string with delimiter '[DELIMITER]'.\n"
    "Here,each number is between [MIN] and [MAX]!",
    "(VrCommon) Out of range at index of array or list!",
    "(VrCommon) Destination buffer is undersize!",
    "(VrCommon) The source to dncrypt is not encrypted!",
    "(VrCommon) Fail to read data from file([FILENAME])!",
    "(VrCommon) Fail to write data to file([FILENAME])!",
    "(VrCommon) Fail to write value in ini file([FILENAME])!",
    "(VrCommon) Fail to read option data from file([FILENAME])!",
};

bool IsTrimmedSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

// One pass over the file: calls onLine for every non-empty trimmed piece of at most 1023
// characters. Returns false when the file cannot be opened.
template <class Fn> bool ForEachLine(LPCTSTR pszPath, Fn onLine) {
    FILE* pFile = std::fopen(pszPath, "r");
    if (!pFile)
        return false;
    char buffer[1024];
    // fgets stops after 1023 characters, so a longer line reaches onLine in pieces. Each piece is
    // trimmed on both sides and dropped when nothing remains, as for a line of three blanks.
    while (std::fgets(buffer, sizeof buffer, pFile)) {
        const char* pBegin = buffer;
        const char* pEnd = buffer + std::strlen(buffer);
        while (pBegin < pEnd && IsTrimmedSpace(*pBegin))
            ++pBegin;
        while (pEnd > pBegin && IsTrimmedSpace(pEnd[-1]))
            --pEnd;
        if (pEnd > pBegin)
            onLine(pBegin, static_cast<int>(pEnd - pBegin));
    }
    std::fclose(pFile);
    return true;
}

} // namespace

// A null table gives a built-in count of 0, so GetText never reads through it.
ErrorCatalogue::ErrorCatalogue(const char* const* pszBuiltin, int nCount)
    : m_pszBuiltin(pszBuiltin), m_nBuiltinCount(pszBuiltin ? nCount : 0) {}

CString ErrorCatalogue::GetText(int nEntry) const {
    if (nEntry < 0)
        return CString();
    // The loaded table wins. With 5 loaded lines, entry 7 falls through to the built-in text, and
    // common entry 20 gives an empty text.
    if (nEntry < GetLoadedCount())
        return m_loaded[nEntry];
    if (nEntry < m_nBuiltinCount)
        return CString(m_pszBuiltin[nEntry]);
    return CString();
}

BOOL ErrorCatalogue::LoadFile(LPCTSTR pszPath) {
    std::vector<CString> lines;
    // m_loaded is replaced only after a complete successful read, so a failed load keeps the
    // current table.
    if (!ReadTextFileLines(pszPath, lines))
        return FALSE;
    m_loaded = std::move(lines);
    return TRUE;
}

void ErrorCatalogue::ReplaceTable(std::vector<CString> lines) {
    m_loaded = std::move(lines);
}

BOOL ReadTextFileLines(LPCTSTR pszPath, std::vector<CString>& table) {
    if (!pszPath)
        return FALSE;
    // Count first, then collect; if the file shrank in between, give up, so that a half-read
    // file never replaces a table.
    int nCount = 0;
    if (!ForEachLine(pszPath, [&](const char*, int) { ++nCount; }) || nCount == 0)
        return FALSE;
    std::vector<CString> lines;
    lines.reserve(nCount);
    if (!ForEachLine(pszPath, [&](const char* p, int n) { lines.emplace_back(p, n); }))
        return FALSE;
    if (static_cast<int>(lines.size()) < nCount)
        return FALSE;
    // A file that grew between the two passes is cut back to the count from the first pass.
    lines.resize(nCount);
    table = std::move(lines);
    return TRUE;
}

ErrorCatalogue& CommonErrorCatalogue() {
    static ErrorCatalogue catalogue(kCommonBuiltin, kCommonErrorCount);
    return catalogue;
}

CString GetCommonErrorText(int nCode) {
    // Only 0 down to -18 pass; -4, for instance, reads entry 4.
    if (nCode > 0 || nCode <= -kCommonErrorCount)
        return CString();
    return CommonErrorCatalogue().GetText(-nCode);
}

void ThrowCommonError(int nCode) {
    ThrowVRException(GetCommonErrorText(nCode), nCode);
}
