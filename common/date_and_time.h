// Date-and-time values: the RFC 2579 DateAndTime record and OLE-style date arithmetic.
//
// CDateAndTime is the 11-octet DateAndTime of the device's MIB, held in memory with the year in
// host byte order; ToOctets and FromOctets give and read the wire form, whose year is in network
// byte order. Fields are stored without range checks: a number wider than its
// field keeps its low bits.
//
// OLE dates (DATE) count days since 30 December 1899 with the time of day as the fraction; the
// routines below compute them without the platform's date classes, so their results do not depend
// on the platform's calendar range or locale.
#pragma once

#include <cstddef>

#include "platform/cstring.h"
#include "platform/datetime.h"
#include "platform/win_types.h"

#pragma pack(push, 1)
class CDateAndTime {
public:
    // Current local date and time; deci-seconds 0, direction '+', offset 0:0.
    void SetToNow();
    // Reads "y-m-d,h:m:s.d[,+h:m|,-h:m]"; numbers no format reads are 0, direction '+' unless
    // the text carries ",-h:m".
    void Parse(const CString& strText);
    // "y-m-d,h:m:s.d" without padding; the direction and offset are not written.
    CString Format() const;
    // Like Format, followed by ",+h:m" or ",-h:m" (Parse reads it back).
    CString FormatWithOffset() const;

    // The wire form: 11 octets in field order with the year in network byte order.
    static constexpr std::size_t kWireSize = 11;
    // RFC 2579 also allows 8 octets, without the direction and offset from UTC.
    static constexpr std::size_t kShortWireSize = 8;
    void ToOctets(BYTE* pOctets) const;
    // Reads the first 11 octets, or the 8-octet form (direction '+', offset 0:0); FALSE and
    // nothing changed for fewer than 8 octets.
    BOOL FromOctets(const BYTE* pOctets, std::size_t nLength);

    WORD year = 0;
    BYTE month = 0;
    BYTE day = 0;
    BYTE hour = 0;
    BYTE minutes = 0;
    BYTE seconds = 0;
    BYTE deciSeconds = 0;
    BYTE directionFromUTC = '+';
    BYTE hoursFromUTC = 0;
    BYTE minutesFromUTC = 0;
};
#pragma pack(pop)
static_assert(sizeof(CDateAndTime) == 11, "DateAndTime is 11 octets");

// Reads a text against a pattern of literal characters and "%d" the way sscanf does (blanks before
// a number skipped, optional sign); stores the numbers (modulo 2^32) and returns how many it read.
int ScanNumbers(LPCTSTR pszText, LPCTSTR pszPattern, int* pnValues);

// Exchanges the two bytes of a 16-bit field in place.
void SwapBytes16(WORD& wValue);

// nBase multiplied by itself nExponent times; 1 for exponent 0 (negative exponents count as 0).
int IntPower(int nBase, int nExponent);

// Reads "year/month/day hour:minutes:seconds" (each part 0 when it holds no number) into a
// COleDateTime; an impossible date gives a value whose status is invalid.
COleDateTime ParseDateTimeText(const CString& strText);

// --- OLE date arithmetic ---------------------------------------------------------------------

struct OleDateParts {
    int nYear = 0;
    int nMonth = 0;
    int nDay = 0;
    int nHour = 0;
    int nMinute = 0;
    int nSecond = 0;
    int nDayOfWeek = 0; // 1 = Sunday .. 7 = Saturday, as COleDateTime counts
    int nDayOfYear = 0; // 1 = 1 January
};

// Builds the DATE of a calendar date and time (years 100 to 9999, months 1-12, days within the
// month, hour 0-23, minute 0-59, second 0-59). Returns FALSE for anything else.
BOOL OleDateFromParts(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond,
                      DATE& dtResult);
// Splits a DATE into its parts, rounded to the nearest second. FALSE outside years 100-9999.
BOOL OleDateToParts(DATE dtValue, OleDateParts& parts);
// strftime-style formatting in the C locale: %a %A %b %B %c %d %H %I %j %m %M %p %S %U %w %W %x
// %X %y %Y %% (and %#d style flags that drop leading zeros). Empty text for an invalid date.
CString FormatOleDate(DATE dtValue, LPCTSTR pszFormat);
// The current local time as a DATE.
DATE GetOleDateNow();

// --- local clock -----------------------------------------------------------------------------

// Where the common library reads the local time; tests install a fixed clock. nullptr restores
// the system clock.
typedef void (*LocalTimeSource)(SYSTEMTIME* pTime);
void SetLocalTimeSource(LocalTimeSource pfnSource);
void ReadLocalTime(SYSTEMTIME* pTime);
