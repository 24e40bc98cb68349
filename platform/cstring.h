// CString: the counted character string of the framework.
//
// The text is length based (it may hold embedded NULs where code puts them there, e.g. through
// GetBufferSetLength) and always keeps a terminating NUL after its last character, so the implicit
// conversion to LPCTSTR is cheap and safe. Index and count arguments are clamped the way the
// framework clamps them: Left(-1) is empty, Mid(100) of a short text is empty, Delete past the end
// deletes nothing. Nothing here throws on a bad index except GetAt/SetAt/operator[] out of range,
// which the framework treats as a programming error (we throw std::out_of_range).
//
// Format takes CString arguments directly (they are turned into LPCTSTR before the variadic call),
// because code written for the framework passes CString to "%s" and relies on the layout trick that
// made that work there.
#pragma once

#include "platform/win_types.h"

#include <cstdarg>
#include <string>
#include <type_traits>
#include <utility>

class CString;

namespace platform {

// Turns one argument of a printf-style call into what the C variadic call can take: CString
// becomes LPCTSTR, everything else passes unchanged. Use it in any variadic wrapper that may be
// handed a CString (trace functions, message formatting).
template <typename T> inline const T& VarArg(const T& value) {
    static_assert(std::is_trivially_copyable<T>::value || std::is_array<T>::value,
                  "only trivially copyable values (or CString) can go through a printf-style call");
    return value;
}
inline LPCTSTR VarArg(const CString& value);

// vsnprintf into a std::string of any length.
PLATFORM_API std::string FormatV(LPCTSTR format, va_list args);
PLATFORM_API std::string FormatRaw(LPCTSTR format, ...) __attribute__((format(printf, 1, 2)));

} // namespace platform

class PLATFORM_API CString {
public:
    CString() = default;
    CString(const CString& other) = default;
    CString(CString&& other) noexcept = default;
    // A null pointer gives an empty text; a MAKEINTRESOURCE value loads that string-table entry,
    // as the framework's constructor does.
    CString(LPCTSTR text);
    CString(LPCTSTR text, int length);
    CString(const unsigned char* text);
    explicit CString(TCHAR ch, int repeat = 1);
    CString(const std::string& text) : m_str(text) {}
    CString(std::string&& text) noexcept : m_str(std::move(text)) {}
    ~CString() = default;

    CString& operator=(const CString& other) = default;
    CString& operator=(CString&& other) noexcept = default;
    CString& operator=(LPCTSTR text);
    CString& operator=(const unsigned char* text);
    CString& operator=(TCHAR ch);
    CString& operator=(const std::string& text);

    // --- Attributes -------------------------------------------------------------------------
    int GetLength() const { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    TCHAR GetAt(int index) const;
    void SetAt(int index, TCHAR ch);
    TCHAR operator[](int index) const { return GetAt(index); }
    operator LPCTSTR() const { return m_str.c_str(); }
    LPCTSTR GetString() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }

    // --- Concatenation ----------------------------------------------------------------------
    CString& operator+=(const CString& other);
    CString& operator+=(LPCTSTR text);
    CString& operator+=(TCHAR ch);
    CString& operator+=(const std::string& text);
    CString& Append(LPCTSTR text);
    CString& Append(LPCTSTR text, int length);
    CString& AppendChar(TCHAR ch);

    // --- Comparison ------------------------------------------------------------------------
    // Return <0, 0 or >0 like strcmp (over the whole counted text).
    int Compare(LPCTSTR text) const;
    int Compare(const CString& other) const;
    int CompareNoCase(LPCTSTR text) const;
    int Collate(LPCTSTR text) const;
    int CollateNoCase(LPCTSTR text) const;

    // --- Extraction (clamped) ---------------------------------------------------------------
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(LPCTSTR charSet) const;
    CString SpanExcluding(LPCTSTR charSet) const;

    // --- Changes ---------------------------------------------------------------------------
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    int Replace(TCHAR oldCh, TCHAR newCh);
    int Replace(LPCTSTR oldText, LPCTSTR newText);
    int Remove(TCHAR ch);
    int Insert(int index, TCHAR ch);
    int Insert(int index, LPCTSTR text);
    int Delete(int index, int count = 1);
    CString& Trim();
    CString& Trim(TCHAR target);
    CString& Trim(LPCTSTR targets);
    CString& TrimLeft();
    CString& TrimLeft(TCHAR target);
    CString& TrimLeft(LPCTSTR targets);
    CString& TrimRight();
    CString& TrimRight(TCHAR target);
    CString& TrimRight(LPCTSTR targets);
    CString Tokenize(LPCTSTR tokens, int& start) const;

    // --- Searching (-1 when not found or the start lies past the end) -----------------------
    int Find(TCHAR ch) const;
    int Find(TCHAR ch, int start) const;
    int Find(LPCTSTR sub) const;
    int Find(LPCTSTR sub, int start) const;
    int ReverseFind(TCHAR ch) const;
    int FindOneOf(LPCTSTR charSet) const;

    // --- Formatting ------------------------------------------------------------------------
    template <typename... Args> void Format(LPCTSTR format, const Args&... args) {
        FormatRawV(format, platform::VarArg(args)...);
    }
    // The format text comes from the string table.
    template <typename... Args> void Format(UINT formatId, const Args&... args) {
        CString format;
        format.LoadString(formatId);
        FormatRawV(format.GetString(), platform::VarArg(args)...);
    }
    void FormatV(LPCTSTR format, va_list args);
    // "%1".."%9" inserts (optionally "%1!d!" with a printf type); the arguments are texts.
    template <typename... Args> void FormatMessage(LPCTSTR format, const Args&... args) {
        LPCTSTR texts[] = {ToText(args)..., nullptr};
        FormatMessageTexts(format, texts, static_cast<int>(sizeof...(Args)));
    }

    // --- Buffer access ---------------------------------------------------------------------
    // The pointer stays valid until the next change of the string. minLength characters plus a
    // NUL may be written; ReleaseBuffer(-1) then takes the text up to the first NUL.
    LPTSTR GetBuffer(int minLength = 0);
    void ReleaseBuffer(int newLength = -1);
    LPTSTR GetBufferSetLength(int newLength);
    void FreeExtra() { m_str.shrink_to_fit(); }
    LPTSTR LockBuffer() { return GetBuffer(0); }
    void UnlockBuffer() {}

    // --- Resources -------------------------------------------------------------------------
    // FALSE (and an empty string) when the string table has no such entry.
    BOOL LoadString(UINT id);
    void AnsiToOem() {}
    void OemToAnsi() {}

private:
    void FormatRawV(LPCTSTR format, ...);
    void FormatMessageTexts(LPCTSTR format, const LPCTSTR* texts, int count);
    static LPCTSTR ToText(const CString& s) { return s.GetString(); }
    static LPCTSTR ToText(LPCTSTR s) { return s; }

    std::string m_str;
};

inline LPCTSTR platform::VarArg(const CString& value) {
    return value.GetString();
}

// --- Concatenation operators ------------------------------------------------------------------
PLATFORM_API CString operator+(const CString& a, const CString& b);
PLATFORM_API CString operator+(const CString& a, LPCTSTR b);
PLATFORM_API CString operator+(LPCTSTR a, const CString& b);
PLATFORM_API CString operator+(const CString& a, TCHAR b);
PLATFORM_API CString operator+(TCHAR a, const CString& b);

// --- Comparison operators (case sensitive, over the counted text) ----------------------------
inline bool operator==(const CString& a, const CString& b) {
    return a.Compare(b) == 0;
}
inline bool operator==(const CString& a, LPCTSTR b) {
    return a.Compare(b) == 0;
}
inline bool operator==(LPCTSTR a, const CString& b) {
    return b.Compare(a) == 0;
}
inline bool operator!=(const CString& a, const CString& b) {
    return a.Compare(b) != 0;
}
inline bool operator!=(const CString& a, LPCTSTR b) {
    return a.Compare(b) != 0;
}
inline bool operator!=(LPCTSTR a, const CString& b) {
    return b.Compare(a) != 0;
}
inline bool operator<(const CString& a, const CString& b) {
    return a.Compare(b) < 0;
}
inline bool operator<(const CString& a, LPCTSTR b) {
    return a.Compare(b) < 0;
}
inline bool operator<(LPCTSTR a, const CString& b) {
    return b.Compare(a) > 0;
}
inline bool operator>(const CString& a, const CString& b) {
    return a.Compare(b) > 0;
}
inline bool operator>(const CString& a, LPCTSTR b) {
    return a.Compare(b) > 0;
}
inline bool operator>(LPCTSTR a, const CString& b) {
    return b.Compare(a) < 0;
}
inline bool operator<=(const CString& a, const CString& b) {
    return a.Compare(b) <= 0;
}
inline bool operator<=(const CString& a, LPCTSTR b) {
    return a.Compare(b) <= 0;
}
inline bool operator<=(LPCTSTR a, const CString& b) {
    return b.Compare(a) >= 0;
}
inline bool operator>=(const CString& a, const CString& b) {
    return a.Compare(b) >= 0;
}
inline bool operator>=(const CString& a, LPCTSTR b) {
    return a.Compare(b) >= 0;
}
inline bool operator>=(LPCTSTR a, const CString& b) {
    return b.Compare(a) <= 0;
}

namespace std {
template <> struct hash<CString> {
    size_t operator()(const CString& s) const noexcept { return hash<string>()(s.str()); }
};
} // namespace std
