/*
 * Implements a string class over a std::string member with MFC-style operations: building from
 * text, numeric resource ids, single or repeated characters, indexing, appending, comparing,
 * slicing, trimming, searching, tokenizing, formatting and raw buffer access. Most methods treat a
 * null text pointer as an empty string and clamp out-of-range positions, while GetAt and SetAt
 * throw std::out_of_range. The printf-style helpers in namespace platform do the formatting behind
 * CString::FormatV. GetBuffer or GetBufferSetLength hand out the member's own storage, and
 * ReleaseBuffer then fixes the length after the caller has written to it.
 */
#include "platform/cstring.h"

#include "platform/string_table.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <strings.h>

namespace platform {

// Formats into a 256-byte stack buffer first, and formats a second time into a string of exact
// size only when the output does not fit; a negative vsnprintf result or a null format yields an
// empty string.
std::string FormatV(LPCTSTR format, va_list args) {
    if (!format)
        return std::string();
    // The first vsnprintf consumes the list it is given, so it works on a copy and the second pass
    // can still read args from the start.
    va_list copy;
    va_copy(copy, args);
    char small[256];
    int needed = std::vsnprintf(small, sizeof(small), format, copy);
    va_end(copy);
    if (needed < 0)
        return std::string();
    // needed excludes the terminator: a 10-character result (needed 10) is returned from the stack
    // buffer, while a 300-character result (needed 300) takes the second pass.
    if (static_cast<size_t>(needed) < sizeof(small))
        return std::string(small, static_cast<size_t>(needed));
    std::string out(static_cast<size_t>(needed), '\0');
    // The size passed is out.size() + 1 so vsnprintf writes its terminator into the slot
    // std::string keeps after its characters; passing out.size() would drop the last character.
    std::vsnprintf(&out[0], out.size() + 1, format, args);
    return out;
}

std::string FormatRaw(LPCTSTR format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = FormatV(format, args);
    va_end(args);
    return out;
}

} // namespace platform

namespace {

bool IsResourceId(LPCTSTR text) {
    return text != nullptr && IS_INTRESOURCE(text);
}

// The characters of a set argument; a NULL set is empty.
const char* SetOf(LPCTSTR set) {
    return set ? set : "";
}

// The '\0' guard is needed because strchr also finds the set's own terminator, so without it an
// embedded NUL in m_str would match every set.
bool InSet(char ch, LPCTSTR set) {
    return ch != '\0' && std::strchr(SetOf(set), ch) != nullptr;
}

// Maps any comparison result to -1, 0 or 1, e.g. 7 gives 1 - 0 = 1.
int Sign(int value) {
    return (value > 0) - (value < 0);
}

} // namespace

// A non-null pointer that passes IS_INTRESOURCE is a numeric id rather than text; LoadString fills
// the string from it, or leaves it empty if the lookup fails.
CString::CString(LPCTSTR text) {
    if (IsResourceId(text)) {
        LoadString(static_cast<UINT>(reinterpret_cast<uintptr_t>(text)));
        return;
    }
    if (text)
        m_str = text;
}

// All length bytes are copied, embedded NULs included, unlike Append(text, length); a non-positive
// length gives an empty string.
CString::CString(LPCTSTR text, int length) {
    if (text && length > 0)
        m_str.assign(text, static_cast<size_t>(length));
}

CString::CString(const unsigned char* text) : CString(reinterpret_cast<LPCTSTR>(text)) {}

CString::CString(TCHAR ch, int repeat) {
    if (repeat > 0)
        m_str.assign(static_cast<size_t>(repeat), ch);
}

CString& CString::operator=(LPCTSTR text) {
    if (IsResourceId(text)) {
        LoadString(static_cast<UINT>(reinterpret_cast<uintptr_t>(text)));
        return *this;
    }
    // The text may point into this string (s = s.GetString() + 2).
    m_str = std::string(text ? text : "");
    return *this;
}

CString& CString::operator=(const unsigned char* text) {
    return *this = reinterpret_cast<LPCTSTR>(text);
}

CString& CString::operator=(TCHAR ch) {
    m_str.assign(1, ch);
    return *this;
}

CString& CString::operator=(const std::string& text) {
    m_str = text;
    return *this;
}

TCHAR CString::GetAt(int index) const {
    // Reading the terminator is harmless and some code does it; anything beyond is a fault.
    if (index < 0 || index > GetLength())
        throw std::out_of_range("CString index out of range");
    return index == GetLength() ? '\0' : m_str[static_cast<size_t>(index)];
}

// Unlike GetAt, the terminator position is rejected here.
void CString::SetAt(int index, TCHAR ch) {
    if (index < 0 || index >= GetLength())
        throw std::out_of_range("CString index out of range");
    m_str[static_cast<size_t>(index)] = ch;
}

CString& CString::operator+=(const CString& other) {
    m_str += other.m_str;
    return *this;
}

CString& CString::operator+=(LPCTSTR text) {
    if (text)
        m_str += std::string(text);
    return *this;
}

CString& CString::operator+=(TCHAR ch) {
    m_str += ch;
    return *this;
}

CString& CString::operator+=(const std::string& text) {
    m_str += text;
    return *this;
}

CString& CString::Append(LPCTSTR text) {
    return *this += text;
}

// strnlen stops the copy at the first NUL within length bytes, so "ab\0cd" with length 5 appends
// only "ab".
CString& CString::Append(LPCTSTR text, int length) {
    if (text && length > 0)
        m_str += std::string(text, strnlen(text, static_cast<size_t>(length)));
    return *this;
}

CString& CString::AppendChar(TCHAR ch) {
    return *this += ch;
}

int CString::Compare(LPCTSTR text) const {
    return Sign(m_str.compare(text ? text : ""));
}

int CString::Compare(const CString& other) const {
    return Sign(m_str.compare(other.m_str));
}

// strcasecmp reads m_str through c_str, so any characters after an embedded NUL are ignored here,
// whereas Compare includes them.
int CString::CompareNoCase(LPCTSTR text) const {
    return Sign(strcasecmp(m_str.c_str(), text ? text : ""));
}

int CString::Collate(LPCTSTR text) const {
    return Sign(std::strcoll(m_str.c_str(), text ? text : ""));
}

// Delegates to CompareNoCase, so no locale collation is applied, unlike Collate.
int CString::CollateNoCase(LPCTSTR text) const {
    return CompareNoCase(text);
}

// The count is whatever remains after first: on "hello", Mid(2) becomes Mid(2, 3) and gives "llo",
// and a negative first gives the whole string.
CString CString::Mid(int first) const {
    return Mid(first, GetLength() - (first < 0 ? 0 : first));
}

// Clamps both arguments: on "hello", Mid(-1, 10) becomes first 0 and count 5, and Mid(7, 2) gives
// an empty string.
CString CString::Mid(int first, int count) const {
    const int length = GetLength();
    if (first < 0)
        first = 0;
    if (count < 0)
        count = 0;
    if (first >= length)
        return CString();
    if (count > length - first)
        count = length - first;
    return CString(m_str.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const {
    count = std::clamp(count, 0, GetLength());
    return CString(m_str.substr(0, static_cast<size_t>(count)));
}

// On "hello", Right(3) takes substr(2), giving "llo"; Right(10) is clamped to 5 and gives the
// whole string.
CString CString::Right(int count) const {
    count = std::clamp(count, 0, GetLength());
    return CString(m_str.substr(static_cast<size_t>(GetLength() - count)));
}

CString CString::SpanIncluding(LPCTSTR charSet) const {
    size_t n = 0;
    while (n < m_str.size() && InSet(m_str[n], charSet))
        ++n;
    return CString(m_str.substr(0, n));
}

// Also stops at an embedded NUL, so with a null set it returns the text up to the first NUL.
CString CString::SpanExcluding(LPCTSTR charSet) const {
    size_t n = 0;
    while (n < m_str.size() && m_str[n] != '\0' && !InSet(m_str[n], charSet))
        ++n;
    return CString(m_str.substr(0, n));
}

CString& CString::MakeUpper() {
    for (char& c : m_str)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::MakeLower() {
    for (char& c : m_str)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::MakeReverse() {
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

int CString::Replace(TCHAR oldCh, TCHAR newCh) {
    int count = 0;
    for (char& c : m_str) {
        if (c == oldCh) {
            c = newCh;
            ++count;
        }
    }
    return count;
}

// Replaces non-overlapping matches left to right, building the result in a separate string: "aaa"
// with "aa" replaced by "b" gives "ba" with a count of 1.
int CString::Replace(LPCTSTR oldText, LPCTSTR newText) {
    const std::string from(oldText ? oldText : "");
    const std::string to(newText ? newText : "");
    // An empty pattern matches at pos every time without advancing it, so the loop would never
    // end.
    if (from.empty())
        return 0;
    std::string out;
    int count = 0;
    size_t pos = 0;
    for (;;) {
        size_t hit = m_str.find(from, pos);
        if (hit == std::string::npos)
            break;
        out.append(m_str, pos, hit - pos);
        out += to;
        pos = hit + from.size();
        ++count;
    }
    // With no match, m_str is left untouched.
    if (count == 0)
        return 0;
    out.append(m_str, pos, std::string::npos);
    m_str.swap(out);
    return count;
}

int CString::Remove(TCHAR ch) {
    const size_t before = m_str.size();
    m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
    return static_cast<int>(before - m_str.size());
}

// The index is clamped and the new length is returned: Insert(99, 'x') on "ab" appends, giving
// "abx" and 3.
int CString::Insert(int index, TCHAR ch) {
    index = std::clamp(index, 0, GetLength());
    m_str.insert(static_cast<size_t>(index), 1, ch);
    return GetLength();
}

int CString::Insert(int index, LPCTSTR text) {
    index = std::clamp(index, 0, GetLength());
    m_str.insert(static_cast<size_t>(index), std::string(text ? text : ""));
    return GetLength();
}

// count is cut to the characters that remain after index; an index at or past the end changes
// nothing, and the new length is returned.
int CString::Delete(int index, int count) {
    if (index < 0)
        index = 0;
    if (count > 0 && index < GetLength()) {
        count = std::min(count, GetLength() - index);
        m_str.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    }
    return GetLength();
}

CString& CString::Trim() {
    return TrimRight().TrimLeft();
}

CString& CString::Trim(TCHAR target) {
    return TrimRight(target).TrimLeft(target);
}

CString& CString::Trim(LPCTSTR targets) {
    return TrimRight(targets).TrimLeft(targets);
}

// isspace follows the current C locale.
CString& CString::TrimLeft() {
    size_t n = 0;
    while (n < m_str.size() && std::isspace(static_cast<unsigned char>(m_str[n])))
        ++n;
    m_str.erase(0, n);
    return *this;
}

CString& CString::TrimLeft(TCHAR target) {
    size_t n = 0;
    while (n < m_str.size() && m_str[n] == target)
        ++n;
    m_str.erase(0, n);
    return *this;
}

CString& CString::TrimLeft(LPCTSTR targets) {
    size_t n = 0;
    while (n < m_str.size() && InSet(m_str[n], targets))
        ++n;
    m_str.erase(0, n);
    return *this;
}

CString& CString::TrimRight() {
    size_t n = m_str.size();
    while (n > 0 && std::isspace(static_cast<unsigned char>(m_str[n - 1])))
        --n;
    m_str.resize(n);
    return *this;
}

CString& CString::TrimRight(TCHAR target) {
    size_t n = m_str.size();
    while (n > 0 && m_str[n - 1] == target)
        --n;
    m_str.resize(n);
    return *this;
}

CString& CString::TrimRight(LPCTSTR targets) {
    size_t n = m_str.size();
    while (n > 0 && InSet(m_str[n - 1], targets))
        --n;
    m_str.resize(n);
    return *this;
}

// Skips delimiters from start, returns the run of characters up to the next delimiter and moves
// start past that delimiter, or sets start to -1 when no token remains. For "a,,b" with "," and
// start 0 it returns "a" with start 2, then "b" with start 5, then an empty string with start -1.
CString CString::Tokenize(LPCTSTR tokens, int& start) const {
    if (start < 0 || start >= GetLength()) {
        start = -1;
        return CString();
    }
    size_t begin = static_cast<size_t>(start);
    while (begin < m_str.size() && InSet(m_str[begin], tokens))
        ++begin;
    if (begin >= m_str.size()) {
        start = -1;
        return CString();
    }
    size_t end = begin;
    while (end < m_str.size() && !InSet(m_str[end], tokens))
        ++end;
    // start can become length + 1 when the token ends the string; the range check on the next call
    // then reports -1.
    start = static_cast<int>(end) + 1;
    return CString(m_str.substr(begin, end - begin));
}

int CString::Find(TCHAR ch) const {
    return Find(ch, 0);
}

int CString::Find(TCHAR ch, int start) const {
    if (start < 0)
        start = 0;
    if (start >= GetLength())
        return -1;
    size_t hit = m_str.find(ch, static_cast<size_t>(start));
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::Find(LPCTSTR sub) const {
    return Find(sub, 0);
}

// start may equal the length so that an empty substring still matches there: "abc".Find("", 3)
// returns 3.
int CString::Find(LPCTSTR sub, int start) const {
    if (start < 0)
        start = 0;
    if (start > GetLength())
        return -1;
    size_t hit = m_str.find(sub ? sub : "", static_cast<size_t>(start));
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::ReverseFind(TCHAR ch) const {
    size_t hit = m_str.rfind(ch);
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::FindOneOf(LPCTSTR charSet) const {
    for (size_t i = 0; i < m_str.size(); ++i) {
        if (InSet(m_str[i], charSet))
            return static_cast<int>(i);
    }
    return -1;
}

void CString::FormatV(LPCTSTR format, va_list args) {
    m_str = platform::FormatV(format, args);
}

// Takes its arguments variadically and formats them the same way as FormatV.
void CString::FormatRawV(LPCTSTR format, ...) {
    va_list args;
    va_start(args, format);
    m_str = platform::FormatV(format, args);
    va_end(args);
}

// Expands %1 to %9 from texts, turns %% into % and %n into "\r\n", and keeps any other %
// literally. An index at or past count, or a null entry, inserts nothing. Only one digit is read,
// so %10 gives insert 1 followed by a literal '0'. Example: "%1 of %2!s!%n" with {"3", "5"} gives
// "3 of 5\r\n".
void CString::FormatMessageTexts(LPCTSTR format, const LPCTSTR* texts, int count) {
    std::string out;
    for (const char* p = format ? format : ""; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        const char next = p[1];
        if (next >= '1' && next <= '9') {
            const int index = next - '1';
            p += 1;
            // An optional printf type ("%1!s!") is accepted; the inserts are texts.
            if (p[1] == '!') {
                // Without a closing '!', p stays on the digit and the "!..." text is copied
                // literally.
                const char* close = std::strchr(p + 2, '!');
                if (close)
                    p = close;
            }
            if (index < count && texts[index])
                out += texts[index];
            continue;
        }
        if (next == '%') {
            out += '%';
            ++p;
            continue;
        }
        if (next == 'n') {
            out += "\r\n";
            ++p;
            continue;
        }
        // The character after this '%', including a final one, is handled normally on the next
        // pass.
        out += '%';
    }
    m_str.swap(out);
}

// Pads with NULs up to minLength but never shrinks. The pointer goes into the member's storage, so
// it is valid only until the string is next changed; call ReleaseBuffer after writing to set the
// real length.
LPTSTR CString::GetBuffer(int minLength) {
    if (minLength > GetLength())
        m_str.resize(static_cast<size_t>(minLength), '\0');
    return &m_str[0];
}

// A negative length cuts at the first NUL, so writing "hi" plus a NUL into GetBuffer(10) leaves
// length 2. A non-negative length only ever shrinks the string, and a larger value is ignored.
void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) {
        size_t nul = m_str.find('\0');
        if (nul != std::string::npos)
            m_str.resize(nul);
        return;
    }
    if (static_cast<size_t>(newLength) < m_str.size())
        m_str.resize(static_cast<size_t>(newLength));
}

// Sets the exact length, truncating or padding with NULs; a negative length gives an empty buffer.
LPTSTR CString::GetBufferSetLength(int newLength) {
    m_str.resize(newLength < 0 ? 0 : static_cast<size_t>(newLength), '\0');
    return &m_str[0];
}

// The lookup fills a temporary, so a failed lookup leaves this string cleared rather than partly
// written, and returns FALSE.
BOOL CString::LoadString(UINT id) {
    CString text;
    if (!platform::LookupString(id, text)) {
        m_str.clear();
        return FALSE;
    }
    m_str = text.m_str;
    return TRUE;
}

// Each operator+ overload copies its left operand and appends the right one with +=, so null text
// is treated as empty.
CString operator+(const CString& a, const CString& b) {
    CString out(a);
    out += b;
    return out;
}

CString operator+(const CString& a, LPCTSTR b) {
    CString out(a);
    out += b;
    return out;
}

CString operator+(LPCTSTR a, const CString& b) {
    CString out(a);
    out += b;
    return out;
}

CString operator+(const CString& a, TCHAR b) {
    CString out(a);
    out += b;
    return out;
}

// CString(a, 1) builds a one-character string that b is appended to.
CString operator+(TCHAR a, const CString& b) {
    CString out(a, 1);
    out += b;
    return out;
}
