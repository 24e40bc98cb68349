/*
 * Converts calendar fields, automation DATE values, time_t and SYSTEMTIME records into one another
 * and formats them as text. A DATE counts days from 1899-12-30 with the time as a fraction, but
 * below zero the fraction runs forward from the whole day. OleDateToLinear and LinearToOleDate
 * therefore move values onto a plain number line before any arithmetic or breakdown, and
 * DaysFromCivil and CivilFromDays map that line to year, month and day. CTime keeps a time_t and
 * leans on the C library's local and UTC conversions. COleDateTime and COleDateTimeSpan carry a
 * status next to their value, and arithmetic passes invalid ahead of null.
 */
#include "platform/datetime.h"

#include "platform/msg_loop.h"
#include "platform/string_table.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <string>
#include <sys/time.h>
#include <vector>

namespace {

// The range of automation dates the original platform accepts: 100-01-01 to 9999-12-31 23:59:59.
constexpr double kMinDate = -657434.0;
// NaN fails both comparisons in Breakdown and is rejected along with out-of-range values.
constexpr double kMaxDate = 2958465.99999;

// Rounds toward negative infinity, unlike the built-in division. For example, FloorDiv(-1, 86400)
// is -1, not 0, so a time just before day 0 falls on the previous day with a positive second of
// day.
long long FloorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

struct Parts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int dayOfWeek = 0; // 0 = Sunday
    int dayOfYear = 0; // 0 = 1 January
};

// Rounds to the nearest whole second before splitting, so 0.5 gives 43200 seconds, which is
// 12:00:00. A value a hair under a second boundary does not drop a second.
bool Breakdown(DATE dt, Parts& p) {
    if (!(dt >= kMinDate && dt <= kMaxDate))
        return false;
    const long long secs = std::llround(platform::OleDateToLinear(dt) * 86400.0);
    const long long days = FloorDiv(secs, 86400);
    const long long sod = secs - days * 86400;
    platform::CivilFromDays(static_cast<long>(days), p.year, p.month, p.day);
    p.hour = static_cast<int>(sod / 3600);
    p.minute = static_cast<int>(sod / 60 % 60);
    p.second = static_cast<int>(sod % 60);
    // Day 0 (1899-12-30) was a Saturday.
    p.dayOfWeek = static_cast<int>(((days + 6) % 7 + 7) % 7);
    // Counted from 1 January of the same year, so that day is 0.
    p.dayOfYear = static_cast<int>(days - platform::DaysFromCivil(p.year, 1, 1));
    return true;
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// The C locale, whatever the process set: names of days and months and "AM"/"PM" stay the same
// for every user.
locale_t CLocale() {
    // Built once and kept for the process; static initialisation runs once even across threads.
    static locale_t locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

// strftime into a string of any length; "%#x" (no leading zeros) becomes glibc's "%-x".
CString FormatTm(LPCTSTR format, const struct tm& tm) {
    if (!format || !*format)
        return CString();
    std::string fmt(format);
    // "%#d" becomes "%-d". After each '%' the next character is skipped, so in "%%#x" the second
    // '%' is consumed and the '#' is left literal.
    for (size_t i = 0; i + 1 < fmt.size(); ++i) {
        if (fmt[i] != '%')
            continue;
        if (fmt[i + 1] == '#')
            fmt[i + 1] = '-';
        ++i; // skip the code (or the flag) so that "%%#" stays literal
    }
    // A marker character keeps an empty result apart from a failure for want of room.
    fmt += '\x01';
    // strftime_l returns 0 both for an empty result and for a buffer that is too small. The marker
    // added above makes every success non-zero, and n - 1 drops it again.
    std::vector<char> buffer(256);
    for (;;) {
        size_t n = ::strftime_l(buffer.data(), buffer.size(), fmt.c_str(), &tm, CLocale());
        if (n > 0)
            return CString(buffer.data(), static_cast<int>(n - 1));
        // Sizes run 256, 1024 and so on by fours. After the 4194304-byte attempt fails the size
        // exceeds 1 MiB and an empty string is returned.
        if (buffer.size() > (1u << 20))
            return CString();
        buffer.resize(buffer.size() * 4);
    }
}

// Fills tm_wday and tm_yday from the parts because nothing normalises this record and strftime
// reads them for weekday and day-of-year codes. tm_isdst of -1 marks daylight saving as unknown.
struct tm TmFromParts(const Parts& p) {
    struct tm tm;
    std::memset(&tm, 0, sizeof(tm));
    tm.tm_year = p.year - 1900;
    tm.tm_mon = p.month - 1;
    tm.tm_mday = p.day;
    tm.tm_hour = p.hour;
    tm.tm_min = p.minute;
    tm.tm_sec = p.second;
    tm.tm_wday = p.dayOfWeek;
    tm.tm_yday = p.dayOfYear;
    tm.tm_isdst = -1;
    return tm;
}

// %D gives the signed day count, %H, %M and %S give two-digit fields, and %% gives '%'. An unknown
// code is kept with its '%', a trailing lone '%' is copied, and a null format yields an empty
// text.
CString FormatSpan(LPCTSTR format, long long days, int hours, int minutes, int seconds) {
    CString out;
    for (const char* p = format ? format : ""; *p; ++p) {
        if (*p != '%' || !p[1]) {
            out += *p;
            continue;
        }
        CString part;
        switch (*++p) {
        case 'D':
            part.Format("%lld", days);
            break;
        case 'H':
            part.Format("%02d", hours);
            break;
        case 'M':
            part.Format("%02d", minutes);
            break;
        case 'S':
            part.Format("%02d", seconds);
            break;
        case '%':
            part = "%";
            break;
        default:
            part = CString('%') + *p;
            break;
        }
        out += part;
    }
    return out;
}

void SystemTimeFromTm(const struct tm& tm, int ms, SYSTEMTIME* st) {
    st->wYear = static_cast<WORD>(tm.tm_year + 1900);
    st->wMonth = static_cast<WORD>(tm.tm_mon + 1);
    st->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    st->wDay = static_cast<WORD>(tm.tm_mday);
    st->wHour = static_cast<WORD>(tm.tm_hour);
    st->wMinute = static_cast<WORD>(tm.tm_min);
    st->wSecond = static_cast<WORD>(tm.tm_sec);
    st->wMilliseconds = static_cast<WORD>(ms);
}

} // namespace

namespace platform {

// A negative DATE keeps its fraction counting forward from the day. For example, -1.25 is day -1
// at 06:00, and ceil gives -1, so the result is -1 + 0.25 = -0.75 on the plain line.
double OleDateToLinear(DATE dt) {
    if (dt >= 0)
        return dt;
    const double day = std::ceil(dt);
    return day + (day - dt);
}

// The inverse of OleDateToLinear: -0.75 has floor -1 and fraction 0.25 and gives back -1.25. A
// whole negative day has no fraction and is returned unchanged.
DATE LinearToOleDate(double linear) {
    if (linear >= 0)
        return linear;
    const double day = std::floor(linear);
    const double fraction = linear - day;
    return fraction == 0 ? day : day - fraction;
}

// The year is taken to start in March so the leap day falls last. With that rule 1970-01-01 gives
// 25569 and 1899-12-30 gives 0.
long DaysFromCivil(int year, int month, int day) {
    // Days from 1970-01-01 in the proleptic Gregorian calendar, then moved to 1899-12-30.
    const long y = month <= 2 ? year - 1 : year;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + 25569;
}

// The exact inverse of DaysFromCivil, so day 0 gives 1899, 12, 30.
void CivilFromDays(long days, int& year, int& month, int& day) {
    const long z = days - 25569 + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

} // namespace platform

void GetLocalTime(LPSYSTEMTIME lpSystemTime) {
    struct timeval tv;
    ::gettimeofday(&tv, nullptr);
    struct tm tm;
    time_t secs = tv.tv_sec;
    ::localtime_r(&secs, &tm);
    // Milliseconds come from the microsecond part, giving 0 to 999. The seconds go through the
    // local time zone here and through UTC in GetSystemTime.
    SystemTimeFromTm(tm, static_cast<int>(tv.tv_usec / 1000), lpSystemTime);
}

void GetSystemTime(LPSYSTEMTIME lpSystemTime) {
    struct timeval tv;
    ::gettimeofday(&tv, nullptr);
    struct tm tm;
    time_t secs = tv.tv_sec;
    ::gmtime_r(&secs, &tm);
    SystemTimeFromTm(tm, static_cast<int>(tv.tv_usec / 1000), lpSystemTime);
}

// --- CTimeSpan / CTime ------------------------------------------------------------------------

CTimeSpan::CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
    : m_span(static_cast<time_t>(lDays) * 86400 + nHours * 3600 + nMins * 60 + nSecs) {}

// Forwards the day count and the hour, minute and second parts of the span to the shared span
// formatter.
CString CTimeSpan::Format(LPCTSTR pFormat) const {
    return FormatSpan(pFormat, GetDays(), GetHours(), GetMinutes(), GetSeconds());
}

CTime CTime::GetCurrentTime() {
    // Whole seconds only; the milliseconds are truncated away.
    return CTime(static_cast<time_t>(platform::WallTimeMs() / 1000));
}

// mktime normalises out-of-range fields, so month 13 rolls into the next year. nDST of -1 lets the
// library decide on daylight saving, and a failed conversion stores mktime's -1.
CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
    struct tm tm;
    std::memset(&tm, 0, sizeof(tm));
    tm.tm_year = nYear - 1900;
    tm.tm_mon = nMonth - 1;
    tm.tm_mday = nDay;
    tm.tm_hour = nHour;
    tm.tm_min = nMin;
    tm.tm_sec = nSec;
    tm.tm_isdst = nDST;
    m_time = ::mktime(&tm);
}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST) {}

struct tm* CTime::GetLocalTm(struct tm* ptm) const {
    // A null ptm gives null, and so does a failed conversion, which every getter below turns into
    // 0.
    return ptm ? ::localtime_r(&m_time, ptm) : nullptr;
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const {
    return ptm ? ::gmtime_r(&m_time, ptm) : nullptr;
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const {
    struct tm tm;
    if (!GetLocalTm(&tm))
        return FALSE;
    SystemTimeFromTm(tm, 0, &st);
    return TRUE;
}

int CTime::GetYear() const {
    struct tm tm;
    return GetLocalTm(&tm) ? tm.tm_year + 1900 : 0;
}

int CTime::GetMonth() const {
    struct tm tm;
    return GetLocalTm(&tm) ? tm.tm_mon + 1 : 0;
}

int CTime::GetDay() const {
    struct tm tm;
    return GetLocalTm(&tm) ? tm.tm_mday : 0;
}

int CTime::GetHour() const {
    struct tm tm;
    return GetLocalTm(&tm) ? tm.tm_hour : 0;
}

int CTime::GetMinute() const {
    struct tm tm;
    return GetLocalTm(&tm) ? tm.tm_min : 0;
}

int CTime::GetSecond() const {
    struct tm tm;
    return GetLocalTm(&tm) ? tm.tm_sec : 0;
}

int CTime::GetDayOfWeek() const {
    struct tm tm;
    // 1 means Sunday, because tm_wday counts from 0.
    return GetLocalTm(&tm) ? tm.tm_wday + 1 : 0;
}

CString CTime::Format(LPCTSTR pFormat) const {
    struct tm tm;
    return GetLocalTm(&tm) ? FormatTm(pFormat, tm) : CString();
}

CString CTime::FormatGmt(LPCTSTR pFormat) const {
    struct tm tm;
    return GetGmtTm(&tm) ? FormatTm(pFormat, tm) : CString();
}

// --- COleDateTimeSpan -------------------------------------------------------------------------

COleDateTimeSpan::COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) {
    SetDateTimeSpan(lDays, nHours, nMins, nSecs);
}

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) {
    // Negative parts are allowed and simply subtract: (1, -12, 0, 0) gives 0.5.
    m_span = lDays + (nHours * 3600.0 + nMins * 60.0 + nSecs) / 86400.0;
    m_status = valid;
}

LONG COleDateTimeSpan::GetDays() const {
    // Rounds to whole seconds, then divides with truncation toward zero. A span of -1.5 days is
    // -129600 s, so GetDays gives -1 and GetHours gives -12.
    return static_cast<LONG>(std::llround(m_span * 86400.0) / 86400);
}

LONG COleDateTimeSpan::GetHours() const {
    return static_cast<LONG>(std::llround(m_span * 86400.0) / 3600 % 24);
}

LONG COleDateTimeSpan::GetMinutes() const {
    return static_cast<LONG>(std::llround(m_span * 86400.0) / 60 % 60);
}

LONG COleDateTimeSpan::GetSeconds() const {
    return static_cast<LONG>(std::llround(m_span * 86400.0) % 60);
}

CString COleDateTimeSpan::Format(LPCTSTR pFormat) const {
    if (m_status != valid)
        return CString();
    return FormatSpan(pFormat, GetDays(), GetHours(), GetMinutes(), GetSeconds());
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& o) const {
    COleDateTimeSpan out(m_span + o.m_span);
    if (m_status != valid || o.m_status != valid)
        out.m_status = (m_status == invalid || o.m_status == invalid) ? invalid : null;
    return out;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& o) const {
    return *this + (-o);
}

COleDateTimeSpan COleDateTimeSpan::operator-() const {
    COleDateTimeSpan out(-m_span);
    out.m_status = m_status;
    return out;
}

bool COleDateTimeSpan::operator==(const COleDateTimeSpan& o) const {
    // Exact comparison of status and raw value, with no tolerance for rounding.
    return m_status == o.m_status && m_span == o.m_span;
}

// --- COleDateTime -----------------------------------------------------------------------------

COleDateTime COleDateTime::GetCurrentTime() {
    return COleDateTime(static_cast<time_t>(platform::WallTimeMs() / 1000));
}

COleDateTime::COleDateTime(time_t timeSrc) {
    *this = timeSrc;
}

COleDateTime::COleDateTime(const SYSTEMTIME& systimeSrc) {
    *this = systimeSrc;
}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime& COleDateTime::operator=(DATE dtSrc) {
    m_dt = dtSrc;
    m_status = valid;
    return *this;
}

COleDateTime& COleDateTime::operator=(time_t timeSrc) {
    struct tm tm;
    // A time_t the C library cannot convert leaves 0 with status invalid. Years outside 100 to
    // 9999 are rejected later by SetDateTime.
    if (!::localtime_r(&timeSrc, &tm)) {
        m_dt = 0;
        m_status = invalid;
        return *this;
    }
    SetDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return *this;
}

COleDateTime& COleDateTime::operator=(const SYSTEMTIME& st) {
    SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    return *this;
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
    // Each field is checked against its real range, leap years included, so February 29 of year
    // 1900 fails. On any failure the method stores 0 with status invalid and returns 1; success
    // returns 0.
    const bool ok = nYear >= 100 && nYear <= 9999 && nMonth >= 1 && nMonth <= 12 && nDay >= 1 &&
                    nDay <= DaysInMonth(nYear, nMonth) && nHour >= 0 && nHour <= 23 && nMin >= 0 &&
                    nMin <= 59 && nSec >= 0 && nSec <= 59;
    if (!ok) {
        m_dt = 0;
        m_status = invalid;
        return 1;
    }
    const double linear = platform::DaysFromCivil(nYear, nMonth, nDay) +
                          (nHour * 3600.0 + nMin * 60.0 + nSec) / 86400.0;
    // Times before day 0 need this conversion: day -1 at 06:00 is linear -0.75 and is stored as
    // DATE -1.25.
    m_dt = platform::LinearToOleDate(linear);
    m_status = valid;
    return 0;
}

int COleDateTime::SetDate(int nYear, int nMonth, int nDay) {
    return SetDateTime(nYear, nMonth, nDay, 0, 0, 0);
}

int COleDateTime::SetTime(int nHour, int nMin, int nSec) {
    // Day 0 leaves only the time fraction, so 12:00 gives 0.5.
    return SetDateTime(1899, 12, 30, nHour, nMin, nSec);
}

BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const {
    Parts p;
    if (m_status != valid || !Breakdown(m_dt, p))
        return FALSE;
    st.wYear = static_cast<WORD>(p.year);
    st.wMonth = static_cast<WORD>(p.month);
    st.wDayOfWeek = static_cast<WORD>(p.dayOfWeek);
    st.wDay = static_cast<WORD>(p.day);
    st.wHour = static_cast<WORD>(p.hour);
    st.wMinute = static_cast<WORD>(p.minute);
    st.wSecond = static_cast<WORD>(p.second);
    // Breakdown rounds to whole seconds, so no milliseconds remain.
    st.wMilliseconds = 0;
    return TRUE;
}

// Each generated getter returns AFX_OLE_DATETIME_ERROR when the status is not valid or the value
// is out of range. The day of the week and day of the year are shifted to start at 1.
#define PLATFORM_OLE_PART(method, expr)                                                            \
    int COleDateTime::method() const {                                                             \
        Parts p;                                                                                   \
        if (m_status != valid || !Breakdown(m_dt, p))                                              \
            return AFX_OLE_DATETIME_ERROR;                                                         \
        return expr;                                                                               \
    }

PLATFORM_OLE_PART(GetYear, p.year)
PLATFORM_OLE_PART(GetMonth, p.month)
PLATFORM_OLE_PART(GetDay, p.day)
PLATFORM_OLE_PART(GetHour, p.hour)
PLATFORM_OLE_PART(GetMinute, p.minute)
PLATFORM_OLE_PART(GetSecond, p.second)
PLATFORM_OLE_PART(GetDayOfWeek, p.dayOfWeek + 1)
PLATFORM_OLE_PART(GetDayOfYear, p.dayOfYear + 1)

#undef PLATFORM_OLE_PART

CString COleDateTime::Format(LPCTSTR pFormat) const {
    // A null status gives an empty text, while an invalid or out-of-range value gives a fixed
    // error text.
    if (m_status == null)
        return CString();
    Parts p;
    if (m_status != valid || !Breakdown(m_dt, p))
        return CString("Invalid DateTime");
    return FormatTm(pFormat, TmFromParts(p));
}

CString COleDateTime::Format(DWORD dwFlags, LCID) const {
    if (m_status == null)
        return CString();
    Parts p;
    if (m_status != valid || !Breakdown(m_dt, p))
        return CString("Invalid DateTime");
    // Day 0 counts as having no date. With no flags, 0.5 prints only "12:00:00", and 0 forces the
    // time form "00:00:00"; setting both flags also falls back to the time alone.
    const bool hasTime = p.hour != 0 || p.minute != 0 || p.second != 0;
    const bool hasDate = !(p.year == 1899 && p.month == 12 && p.day == 30);
    bool showDate = !(dwFlags & VAR_TIMEVALUEONLY) && (hasDate || (dwFlags & VAR_DATEVALUEONLY));
    bool showTime = !(dwFlags & VAR_DATEVALUEONLY) && (hasTime || (dwFlags & VAR_TIMEVALUEONLY));
    if (!showDate && !showTime)
        showTime = true;
    const char* format = showDate && showTime ? "%m/%d/%Y %H:%M:%S"
                         : showDate           ? "%m/%d/%Y"
                                              : "%H:%M:%S";
    return FormatTm(format, TmFromParts(p));
}

BOOL COleDateTime::ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags, LCID) {
    CString text(lpszDate);
    text.Trim();
    int y = 1899, mo = 12, d = 30, h = 0, mi = 0, s = 0;
    bool haveDate = false;
    const char* rest = text.GetString();
    int used = 0;
    int a = 0, b = 0, c = 0;
    char sep1 = 0, sep2 = 0;
    // A date needs three numbers joined by the same '-', '/' or '.'. A first number of 100 or more
    // is read as the year (y-m-d), otherwise the order is m/d/y. A two-digit year is then taken
    // literally and rejected by SetDateTime.
    if (std::sscanf(rest, "%d%c%d%c%d%n", &a, &sep1, &b, &sep2, &c, &used) == 5 && sep1 == sep2 &&
        (sep1 == '-' || sep1 == '/' || sep1 == '.')) {
        if (a >= 100) {
            y = a, mo = b, d = c;
        } else {
            mo = a, d = b, y = c;
        }
        haveDate = true;
        rest += used;
    }
    // A 'T' or spaces may separate the date from the time.
    while (*rest == ' ' || *rest == 'T')
        ++rest;
    bool haveTime = false;
    if (*rest) {
        // The time needs at least hour and minute; the seconds are optional.
        int n = std::sscanf(rest, "%d:%d%n", &h, &mi, &used);
        if (n != 2) {
            m_dt = 0;
            m_status = invalid;
            return FALSE;
        }
        rest += used;
        if (*rest == ':') {
            if (std::sscanf(rest, ":%d%n", &s, &used) != 1) {
                m_status = invalid;
                return FALSE;
            }
            rest += used;
        }
        while (*rest == ' ')
            ++rest;
        CString suffix(rest);
        suffix.MakeUpper();
        if (suffix == "PM" || suffix == "AM") {
            if (h < 1 || h > 12) {
                m_status = invalid;
                return FALSE;
            }
            // 12 AM becomes hour 0 and 12 PM stays 12, so "12:30 AM" is 00:30. Hours outside 1 to
            // 12 are rejected with a suffix, and any other trailing text fails.
            h = (h % 12) + (suffix == "PM" ? 12 : 0);
        } else if (!suffix.IsEmpty()) {
            m_status = invalid;
            return FALSE;
        }
        haveTime = true;
    }
    if (!haveDate && !haveTime) {
        m_status = invalid;
        return FALSE;
    }
    if (dwFlags & VAR_DATEVALUEONLY)
        h = mi = s = 0;
    // The flags drop the unwanted half after parsing, so VAR_TIMEVALUEONLY puts any parsed time on
    // day 0.
    if (dwFlags & VAR_TIMEVALUEONLY)
        y = 1899, mo = 12, d = 30;
    return SetDateTime(y, mo, d, h, mi, s) == 0 ? TRUE : FALSE;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const {
    COleDateTime out;
    if (m_status != valid || span.m_status != COleDateTimeSpan::valid) {
        out.m_status =
            (m_status == invalid || span.m_status == COleDateTimeSpan::invalid) ? invalid : null;
        return out;
    }
    // The sum is taken on the plain line. DATE -1.25 plus 0.5 is linear -0.25, which is stored as
    // -1.75 (day -1 at 18:00). Adding the raw values would give -0.75, which names day 0 instead.
    out.m_dt = platform::LinearToOleDate(platform::OleDateToLinear(m_dt) + span.m_span);
    return out;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const {
    return *this + (-span);
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const {
    // The difference is taken on the plain line so spans that cross day 0 come out right. The
    // status follows the same invalid-over-null rule as the span sum.
    COleDateTimeSpan out(platform::OleDateToLinear(m_dt) - platform::OleDateToLinear(date.m_dt));
    if (m_status != valid || date.m_status != valid)
        out.m_status = (m_status == invalid || date.m_status == invalid) ? COleDateTimeSpan::invalid
                                                                         : COleDateTimeSpan::null;
    return out;
}

bool COleDateTime::operator==(const COleDateTime& o) const {
    return m_status == o.m_status &&
           platform::OleDateToLinear(m_dt) == platform::OleDateToLinear(o.m_dt);
}

bool COleDateTime::operator<(const COleDateTime& o) const {
    // Only the values on the plain line are compared; the status is ignored.
    return platform::OleDateToLinear(m_dt) < platform::OleDateToLinear(o.m_dt);
}
