/*
 * Converts between calendar parts and OLE dates with day-count arithmetic on a proleptic Gregorian
 * calendar, and formats OLE dates through strftime-like specifiers. CDateAndTime moves between its
 * fields, a comma-separated text read by ScanNumbers, and an octet form with a big-endian year and
 * an optional UTC offset. The current time comes from ReadLocalTime, which uses the source
 * installed by SetLocalTimeSource or else the system clock. GetOleDateNow and
 * CDateAndTime::SetToNow both read through it.
 */
#include "common/date_and_time.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "common/validators.h"

namespace {

// Null selects the system clock.
LocalTimeSource g_pfnLocalTime = nullptr;

// Days since 1970-01-01 of a proleptic Gregorian date (valid for any year).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Counting years from March puts the leap day at the end of a year; the date then falls in a
    // 400-year era of 146097 days.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from the start of era 0 to the Unix epoch, so the Unix epoch maps to
    // 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Inverse of DaysFromCivil: it finds the era, the year of the era and the March-based day of the
// year, then maps the month to 1..12.
void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // In the March-based count January and February belong to the following calendar year, hence
    // the +1.
    y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
}

bool IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1..12. OleDateFromParts checks the month before it calls here, because || stops at the
// first failing test.
int DaysInMonth(int y, int m) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// The OLE epoch counted in Unix-epoch days, a negative value that is subtracted to rebase day
// counts.
const long long kOleEpochDays = DaysFromCivil(1899, 12, 30);

const char* const kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[12] = {"January",   "February", "March",    "April",
                                     "May",       "June",     "July",     "August",
                                     "September", "October",  "November", "December"};

// Seconds and milliseconds come from one clock reading, and localtime_r applies the process's time
// zone.
void SystemLocalTime(SYSTEMTIME* pTime) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    pTime->wYear = static_cast<WORD>(local.tm_year + 1900);
    pTime->wMonth = static_cast<WORD>(local.tm_mon + 1);
    pTime->wDayOfWeek = static_cast<WORD>(local.tm_wday);
    pTime->wDay = static_cast<WORD>(local.tm_mday);
    pTime->wHour = static_cast<WORD>(local.tm_hour);
    pTime->wMinute = static_cast<WORD>(local.tm_min);
    pTime->wSecond = static_cast<WORD>(local.tm_sec);
    pTime->wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
}

// Week of the year with weeks starting on nFirstDay (0 Sunday, 1 Monday), as %U and %W count.
int WeekOfYear(const OleDateParts& parts, int nFirstDay) {
    // Days before the first nFirstDay weekday form week 0. In a year that starts on a Wednesday
    // with nFirstDay 0, day one gives (0+7-3)/7 = 0 and the first Sunday (nYday 4) gives (4+7-0)/7
    // = 1.
    int nWeekday = parts.nDayOfWeek - 1; // 0 = Sunday
    int nYday = parts.nDayOfYear - 1;
    return (nYday + 7 - ((nWeekday - nFirstDay + 7) % 7)) / 7;
}

} // namespace

// Reads the pattern from left to right. %d skips whitespace and takes an optional sign and digits,
// a space skips any whitespace, and every other character must match exactly. Returns how many
// numbers were stored before the first mismatch: "12-7" against "%d-%d-%d" gives 2 and leaves the
// third value untouched.
int ScanNumbers(LPCTSTR pszText, LPCTSTR pszPattern, int* pnValues) {
    int nRead = 0;
    const char* pt = pszText ? pszText : "";
    for (const char* pf = pszPattern; *pf; ++pf) {
        if (pf[0] == '%' && pf[1] == 'd') {
            ++pf;
            while (*pt == ' ' || (*pt >= '\t' && *pt <= '\r'))
                ++pt;
            bool bNegative = false;
            if (*pt == '+' || *pt == '-')
                bNegative = *pt++ == '-';
            if (*pt < '0' || *pt > '9')
                return nRead;
            // Modulo 2^32: a number wider than its field keeps its low bits.
            uint32_t value = 0;
            for (; *pt >= '0' && *pt <= '9'; ++pt)
                value = value * 10u + uint32_t(*pt - '0');
            // Negation happens in unsigned arithmetic, and the conversion back through int32_t
            // turns "-5" into -5.
            if (bNegative)
                value = 0u - value;
            pnValues[nRead++] = static_cast<int>(static_cast<int32_t>(value));
            continue;
        }
        if (*pf == ' ') {
            while (*pt == ' ' || (*pt >= '\t' && *pt <= '\r'))
                ++pt;
            continue;
        }
        if (*pt != *pf)
            return nRead;
        ++pt;
    }
    return nRead;
}

// --- CDateAndTime ------------------------------------------------------------------------------

void CDateAndTime::SetToNow() {
    // The fields come from ReadLocalTime. The offset is set to +0:0 whatever the local zone is,
    // and fractions of a second are dropped.
    SYSTEMTIME now{};
    ReadLocalTime(&now);
    year = now.wYear;
    month = static_cast<BYTE>(now.wMonth);
    day = static_cast<BYTE>(now.wDay);
    hour = static_cast<BYTE>(now.wHour);
    minutes = static_cast<BYTE>(now.wMinute);
    seconds = static_cast<BYTE>(now.wSecond);
    deciSeconds = 0;
    directionFromUTC = '+';
    hoursFromUTC = 0;
    minutesFromUTC = 0;
}

void CDateAndTime::Parse(const CString& strText) {
    int n[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    char chDirection = '+';
    // Tries a positive offset, then a negative one, then no offset. All three patterns share the
    // first seven numbers, so only the offset decides which pattern matches.
    if (ScanNumbers(strText, "%d-%d-%d,%d:%d:%d.%d,+%d:%d", n) != 9) {
        int m[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
        if (ScanNumbers(strText, "%d-%d-%d,%d:%d:%d.%d,-%d:%d", m) == 9) {
            std::copy(m, m + 9, n);
            chDirection = '-';
        } else {
            // Clears what a partial first scan stored. For text ending in ",+3" the first scan
            // reads offset hour 3 and then fails at the missing minutes; after this reset the
            // offset stays zero.
            std::fill(n, n + 9, 0);
            ScanNumbers(strText, "%d-%d-%d,%d:%d:%d.%d", n);
        }
    }
    // Values are narrowed to the field types, so 300 read into a byte field keeps its low eight
    // bits, 44.
    year = static_cast<WORD>(n[0]);
    month = static_cast<BYTE>(n[1]);
    day = static_cast<BYTE>(n[2]);
    hour = static_cast<BYTE>(n[3]);
    minutes = static_cast<BYTE>(n[4]);
    seconds = static_cast<BYTE>(n[5]);
    deciSeconds = static_cast<BYTE>(n[6]);
    directionFromUTC = static_cast<BYTE>(chDirection);
    hoursFromUTC = static_cast<BYTE>(n[7]);
    minutesFromUTC = static_cast<BYTE>(n[8]);
}

CString CDateAndTime::Format() const {
    CString strText;
    strText.Format("%d-%d-%d,%d:%d:%d.%d", year, month, day, hour, minutes, seconds, deciSeconds);
    return strText;
}

CString CDateAndTime::FormatWithOffset() const {
    CString strOffset;
    // Any direction other than '-' is written as '+'.
    strOffset.Format(",%c%d:%d", directionFromUTC == '-' ? '-' : '+', hoursFromUTC, minutesFromUTC);
    return Format() + strOffset;
}

void CDateAndTime::ToOctets(BYTE* pOctets) const {
    // The year is big-endian in the first two octets. Eleven octets are written, so pOctets must
    // have room for them.
    pOctets[0] = static_cast<BYTE>(year >> 8);
    pOctets[1] = static_cast<BYTE>(year & 0xFF);
    pOctets[2] = month;
    pOctets[3] = day;
    pOctets[4] = hour;
    pOctets[5] = minutes;
    pOctets[6] = seconds;
    pOctets[7] = deciSeconds;
    pOctets[8] = directionFromUTC;
    pOctets[9] = hoursFromUTC;
    pOctets[10] = minutesFromUTC;
}

BOOL CDateAndTime::FromOctets(const BYTE* pOctets, std::size_t nLength) {
    if (!pOctets || nLength < kShortWireSize)
        return FALSE;
    year = static_cast<WORD>((pOctets[0] << 8) | pOctets[1]);
    month = pOctets[2];
    day = pOctets[3];
    hour = pOctets[4];
    minutes = pOctets[5];
    seconds = pOctets[6];
    deciSeconds = pOctets[7];
    // The shorter form carries no offset, which then reads as +0:0.
    const bool withOffset = nLength >= kWireSize;
    directionFromUTC = withOffset ? pOctets[8] : static_cast<BYTE>('+');
    hoursFromUTC = withOffset ? pOctets[9] : 0;
    minutesFromUTC = withOffset ? pOctets[10] : 0;
    return TRUE;
}

void SwapBytes16(WORD& wValue) {
    wValue = static_cast<WORD>((wValue >> 8) | (wValue << 8));
}

int IntPower(int nBase, int nExponent) {
    // Unsigned arithmetic: an oversized power wraps instead of overflowing.
    unsigned result = 1;
    // A zero or negative exponent gives 1; IntPower(10, 3) multiplies three times to get 1000.
    for (int i = 0; i < nExponent; ++i)
        result *= static_cast<unsigned>(nBase);
    return static_cast<int>(result);
}

COleDateTime ParseDateTimeText(const CString& strText) {
    // Each part runs up to its separator (or the end of the text); the seconds are two characters.
    int nPos = 0;
    auto take = [&](char chSeparator) {
        int nEnd = strText.Find(chSeparator, nPos);
        CString strPart = nEnd < 0 ? strText.Mid(nPos) : strText.Mid(nPos, nEnd - nPos);
        nPos = nEnd < 0 ? strText.GetLength() : nEnd + 1;
        return ReadLeadingInt(strPart);
    };
    // When a separator is missing, that part runs to the end of the text and the later parts read
    // from empty text.
    int nYear = take('/');
    int nMonth = take('/');
    int nDay = take(' ');
    int nHour = take(':');
    int nMinute = take(':');
    int nSecond = ReadLeadingInt(strText.Mid(nPos, 2));

    COleDateTime result;
    result.SetDateTime(nYear, nMonth, nDay, nHour, nMinute, nSecond);
    return result;
}

// --- OLE dates -------------------------------------------------------------------------------

BOOL OleDateFromParts(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond,
                      DATE& dtResult) {
    // Accepts only years 100 to 9999, the year range OleDateToParts also accepts. nDay is checked
    // against the month's real length, leap years included.
    if (nYear < 100 || nYear > 9999 || nMonth < 1 || nMonth > 12 || nDay < 1 ||
        nDay > DaysInMonth(nYear, nMonth) || nHour < 0 || nHour > 23 || nMinute < 0 ||
        nMinute > 59 || nSecond < 0 || nSecond > 59)
        return FALSE;
    // Before the epoch, 06:00 on the previous day has llDays -1 and dTime 0.25, giving -1.25.
    long long llDays =
        DaysFromCivil(nYear, static_cast<unsigned>(nMonth), static_cast<unsigned>(nDay)) -
        kOleEpochDays;
    // 18:00:00 gives 64800 / 86400 = 0.75.
    double dTime = (nHour * 3600 + nMinute * 60 + nSecond) / 86400.0;
    // Before the epoch the day counts down while the time of day still counts up.
    dtResult =
        llDays >= 0 ? static_cast<double>(llDays) + dTime : static_cast<double>(llDays) - dTime;
    return TRUE;
}

BOOL OleDateToParts(DATE dtValue, OleDateParts& parts) {
    if (!std::isfinite(dtValue) || dtValue < -657435.0 || dtValue >= 2958466.0)
        return FALSE;
    // Truncation and the absolute fraction undo the sign rule: -1.25 gives day -1 and fraction
    // 0.25, which is 06:00.
    long long llDays = static_cast<long long>(dtValue); // toward zero
    double dFraction = std::fabs(dtValue - static_cast<double>(llDays));
    long long llSeconds = std::llround(dFraction * 86400.0);
    // Rounding to whole seconds can reach 86400, as for 23:59:59.6; that becomes midnight of the
    // next day.
    if (llSeconds >= 86400) {
        llSeconds -= 86400;
        ++llDays;
    }
    int y, m, d;
    CivilFromDays(llDays + kOleEpochDays, y, m, d);
    if (y < 100 || y > 9999)
        return FALSE;
    parts.nYear = y;
    parts.nMonth = m;
    parts.nDay = d;
    parts.nHour = static_cast<int>(llSeconds / 3600);
    parts.nMinute = static_cast<int>(llSeconds / 60 % 60);
    parts.nSecond = static_cast<int>(llSeconds % 60);
    // 30 December 1899 was a Saturday.
    parts.nDayOfWeek = static_cast<int>(((llDays % 7) + 7 + 6) % 7) + 1;
    // Counted from 1, so the first day of a year gives 1.
    parts.nDayOfYear =
        static_cast<int>(DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) -
                         DaysFromCivil(y, 1, 1)) +
        1;
    return TRUE;
}

CString FormatOleDate(DATE dtValue, LPCTSTR pszFormat) {
    OleDateParts p;
    // A null format, or a value that does not convert, gives empty text.
    if (!pszFormat || !OleDateToParts(dtValue, p))
        return CString();
    CString strResult;
    for (const char* pc = pszFormat; *pc; ++pc) {
        if (*pc != '%') {
            strResult += *pc;
            continue;
        }
        // The character after '%' is read even when it is the terminator. The '\0' case then ends
        // the output and drops the lone '%'.
        ++pc;
        bool bNoPadding = false;
        // '#' removes zero padding from this specifier's number and from the %c, %x and %X
        // expansions.
        if (*pc == '#') {
            bNoPadding = true;
            ++pc;
        }
        auto number = [&](int nValue, int nWidth) {
            CString strNumber;
            if (bNoPadding)
                strNumber.Format("%d", nValue);
            else
                strNumber.Format("%0*d", nWidth, nValue);
            strResult += strNumber;
        };
        // Hours 0 and 12 show as 12, and 13 shows as 1.
        int nHour12 = p.nHour % 12 == 0 ? 12 : p.nHour % 12;
        switch (*pc) {
        case 'a':
            strResult += CString(kDayNames[p.nDayOfWeek - 1]).Left(3);
            break;
        case 'A':
            strResult += kDayNames[p.nDayOfWeek - 1];
            break;
        case 'b':
            strResult += CString(kMonthNames[p.nMonth - 1]).Left(3);
            break;
        case 'B':
            strResult += kMonthNames[p.nMonth - 1];
            break;
        case 'c':
            strResult += FormatOleDate(dtValue, bNoPadding ? "%#m/%#d/%#y %#H:%#M:%#S"
                                                           : "%m/%d/%y %H:%M:%S");
            break;
        case 'd':
            number(p.nDay, 2);
            break;
        case 'H':
            number(p.nHour, 2);
            break;
        case 'I':
            number(nHour12, 2);
            break;
        case 'j':
            number(p.nDayOfYear, 3);
            break;
        case 'm':
            number(p.nMonth, 2);
            break;
        case 'M':
            number(p.nMinute, 2);
            break;
        case 'p':
            strResult += p.nHour < 12 ? "AM" : "PM";
            break;
        case 'S':
            number(p.nSecond, 2);
            break;
        case 'U':
            number(WeekOfYear(p, 0), 2);
            break;
        case 'w':
            number(p.nDayOfWeek - 1, 1);
            break;
        case 'W':
            number(WeekOfYear(p, 1), 2);
            break;
        case 'x':
            strResult += FormatOleDate(dtValue, bNoPadding ? "%#m/%#d/%#y" : "%m/%d/%y");
            break;
        case 'X':
            strResult += FormatOleDate(dtValue, bNoPadding ? "%#H:%#M:%#S" : "%H:%M:%S");
            break;
        case 'y':
            number(p.nYear % 100, 2);
            break;
        case 'Y':
            number(p.nYear, 4);
            break;
        case '%':
            strResult += '%';
            break;
        case '\0':
            return strResult;
        // The '#' is not repeated in the output: "%#q" yields "%q".
        default:
            // An unknown specifier is shown as written.
            strResult += '%';
            strResult += *pc;
            break;
        }
    }
    return strResult;
}

DATE GetOleDateNow() {
    SYSTEMTIME now{};
    ReadLocalTime(&now);
    DATE dtNow = 0;
    // Milliseconds are dropped. When the source reports parts outside the accepted ranges, the
    // call fails and 0 is returned.
    OleDateFromParts(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, dtNow);
    return dtNow;
}

// --- local clock -------------------------------------------------------------------------------

void SetLocalTimeSource(LocalTimeSource pfnSource) {
    // Passing null restores the system clock.
    g_pfnLocalTime = pfnSource;
}

void ReadLocalTime(SYSTEMTIME* pTime) {
    if (g_pfnLocalTime)
        g_pfnLocalTime(pTime);
    else
        SystemLocalTime(pTime);
}
