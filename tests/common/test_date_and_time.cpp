/*
 * Exercises the date helpers: CDateAndTime, the eleven-octet DateAndTime value laid out in RFC
 * order, with its parsing and formatting; the integer power and number scanning helpers; and
 * conversion between calendar parts, OLE DATE numbers (days counted from 30 December 1899, the
 * time of day as the fraction) and formatted text. Tests of the current time replace the local
 * time source through ClockGuard, which copies the wanted time into g_clock and removes the source
 * when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/date_and_time.h"

namespace {

// Time handed out by TestClock; only ClockGuard writes it.
SYSTEMTIME g_clock{};

void TestClock(SYSTEMTIME* pTime) {
    *pTime = g_clock;
}

struct ClockGuard {
    explicit ClockGuard(const SYSTEMTIME& time) {
        g_clock = time;
        SetLocalTimeSource(TestClock);
    }
    ~ClockGuard() { SetLocalTimeSource(nullptr); }
};

} // namespace

// The year member holds 2011 as a plain number (0x07DB), and SwapBytes16 reverses its two bytes;
// the nine octets after it follow field order, with the direction stored as its sign character.
TEST(DateAndTime, IsElevenOctetsInRfcOrder) {
    CDateAndTime value;
    value.Parse("2011-12-21,10:20:30.5,-5:30");
    unsigned char raw[11];
    std::memcpy(raw, &value, sizeof raw);
    WORD year = value.year;
    SwapBytes16(year);
    EXPECT_EQ(0x07DB, value.year);
    EXPECT_EQ(0xDB07, year);
    const unsigned char tail[9] = {12, 21, 10, 20, 30, 5, '-', 5, 30};
    EXPECT_EQ(0, std::memcmp(raw + 2, tail, sizeof tail));
}

TEST(DateAndTime, ParseAndFormat) {
    struct Case {
        const char* text;
        int fields[9]; // year .. deci-seconds, hours and minutes from UTC
        char direction;
        const char* formatted;
        const char* withOffset;
    };
    const Case cases[] = {
        {"2011-12-21,10:20:30.5,+8:0",
         {2011, 12, 21, 10, 20, 30, 5, 8, 0},
         '+',
         "2011-12-21,10:20:30.5",
         "2011-12-21,10:20:30.5,+8:0"},
        {"2011-12-21,10:20:30.5,-5:30",
         {2011, 12, 21, 10, 20, 30, 5, 5, 30},
         '-',
         "2011-12-21,10:20:30.5",
         "2011-12-21,10:20:30.5,-5:30"},
        {"2011-12-21,10:20:30.5",
         {2011, 12, 21, 10, 20, 30, 5, 0, 0},
         '+',
         "2011-12-21,10:20:30.5",
         "2011-12-21,10:20:30.5,+0:0"},
        {"2011-12-21", {2011, 12, 21, 0, 0, 0, 0, 0, 0}, '+', "2011-12-21,0:0:0.0", nullptr},
        {"not a date", {0, 0, 0, 0, 0, 0, 0, 0, 0}, '+', "0-0-0,0:0:0.0", nullptr},
        {"", {0, 0, 0, 0, 0, 0, 0, 0, 0}, '+', "0-0-0,0:0:0.0", nullptr},
        {"2012-02-03,09:05:07.0", {2012, 2, 3, 9, 5, 7, 0, 0, 0}, '+', "2012-2-3,9:5:7.0", nullptr},
        {" 2011- 1- 2, 3: 4: 5. 6,+ 7: 8",
         {2011, 1, 2, 3, 4, 5, 6, 7, 8},
         '+',
         "2011-1-2,3:4:5.6",
         nullptr},
        // Fields keep their low bits; the numbers themselves never overflow.
        {"70000-300-1,0:0:0.0",
         {70000 & 0xFFFF, 300 & 0xFF, 1, 0, 0, 0, 0, 0, 0},
         '+',
         "4464-44-1,0:0:0.0",
         nullptr},
        {"99999999999999999999-1-1",
         {65535, 1, 1, 0, 0, 0, 0, 0, 0},
         '+',
         "65535-1-1,0:0:0.0",
         nullptr},
    };
    // Each value is first set to the current time, so the zero results of bad or empty text show
    // that Parse resets every field and does not keep earlier ones.
    for (const Case& c : cases) {
        CDateAndTime value;
        value.SetToNow();
        value.Parse(c.text);
        if (c.formatted) {
            const int got[9] = {value.year,        value.month,        value.day,
                                value.hour,        value.minutes,      value.seconds,
                                value.deciSeconds, value.hoursFromUTC, value.minutesFromUTC};
            for (int i = 0; i < 9; ++i)
                EXPECT_EQ(c.fields[i], got[i]) << c.text << " field " << i;
            EXPECT_EQ(c.direction, static_cast<char>(value.directionFromUTC)) << c.text;
            EXPECT_STREQ(c.formatted, value.Format()) << c.text;
        }
        // Parsing the text with its offset must give the same eleven octets again; only cases that
        // carry an offset text are checked this way.
        if (c.withOffset) {
            EXPECT_STREQ(c.withOffset, value.FormatWithOffset()) << c.text;
            CDateAndTime again;
            again.Parse(value.FormatWithOffset());
            EXPECT_EQ(0, std::memcmp(&again, &value, sizeof value)) << "round trip " << c.text;
        }
    }
}

TEST(DateAndTime, SetToNowUsesLocalTime) {
    // The clock's 450 milliseconds come out as 0 deci-seconds, and the offset of -1:1 from the
    // earlier Parse is replaced by +0:0.
    ClockGuard clock(SYSTEMTIME{2012, 2, 5, 3, 9, 5, 7, 450});
    CDateAndTime value;
    value.Parse("1-1-1,1:1:1.1,-1:1");
    value.SetToNow();
    EXPECT_STREQ("2012-2-3,9:5:7.0", value.Format());
    EXPECT_EQ('+', value.directionFromUTC);
    EXPECT_EQ(0, value.hoursFromUTC);
    EXPECT_EQ(0, value.minutesFromUTC);

    // Assignment copies all eleven octets.
    CDateAndTime copy;
    copy = value;
    EXPECT_EQ(0, std::memcmp(&copy, &value, sizeof value));
}

TEST(DateAndTime, IntPower) {
    EXPECT_EQ(1, IntPower(10, 0));
    EXPECT_EQ(1024, IntPower(2, 10));
    EXPECT_EQ(-8, IntPower(-2, 3));
    // A negative exponent gives 1, not a fraction.
    EXPECT_EQ(1, IntPower(7, -3));
    EXPECT_EQ(0, IntPower(2, 32)); // wraps, no overflow trap
}

TEST(DateAndTime, ScanNumbersLikeSscanf) {
    // The count of converted numbers is returned, as with sscanf: in "12:-3x" scanning stops at
    // 'x' where ':' is wanted, leaving values[2] unchanged at 2 conversions; leading blanks and a
    // '+' sign are accepted.
    int values[3] = {0, 0, 0};
    EXPECT_EQ(2, ScanNumbers("12:-3x", "%d:%d:%d", values));
    EXPECT_EQ(12, values[0]);
    EXPECT_EQ(-3, values[1]);
    EXPECT_EQ(0, ScanNumbers("x", "%d", values));
    EXPECT_EQ(1, ScanNumbers("  +7", "%d", values));
    EXPECT_EQ(7, values[0]);
}

TEST(OleDate, KnownDates) {
    struct Case {
        int y, mo, d, h, mi, s;
        double date;
    };
    // -1.25 shows the negative encoding: the integer part picks 29 December 1899 and the
    // fraction's size, 0.25, gives 06:00. Day 2958465 and day -657434 are the two ends of the
    // accepted range of years 100 through 9999.
    const Case cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},
        {1899, 12, 31, 0, 0, 0, 1.0},
        {1900, 1, 1, 0, 0, 0, 2.0},
        {1899, 12, 29, 6, 0, 0, -1.25},
        {2000, 1, 1, 12, 0, 0, 36526.5},
        {2011, 12, 21, 10, 20, 30, 40898 + (10 * 3600 + 20 * 60 + 30) / 86400.0},
        {9999, 12, 31, 0, 0, 0, 2958465.0},
        {100, 1, 1, 0, 0, 0, -657434.0},
    };
    for (const Case& c : cases) {
        DATE date = 0;
        ASSERT_TRUE(OleDateFromParts(c.y, c.mo, c.d, c.h, c.mi, c.s, date)) << c.y;
        EXPECT_NEAR(c.date, date, 1e-9) << c.y << "-" << c.mo << "-" << c.d;
        OleDateParts parts;
        ASSERT_TRUE(OleDateToParts(date, parts));
        EXPECT_EQ(c.y, parts.nYear);
        EXPECT_EQ(c.mo, parts.nMonth);
        EXPECT_EQ(c.d, parts.nDay);
        EXPECT_EQ(c.h, parts.nHour);
        EXPECT_EQ(c.mi, parts.nMinute);
        EXPECT_EQ(c.s, parts.nSecond);
    }
}

TEST(OleDate, RefusesImpossibleDates) {
    DATE date = 0;
    // The Gregorian leap rule applies: 1900 is not a leap year, 2000 is.
    EXPECT_FALSE(OleDateFromParts(2011, 2, 29, 0, 0, 0, date));
    EXPECT_TRUE(OleDateFromParts(2012, 2, 29, 0, 0, 0, date));
    EXPECT_FALSE(OleDateFromParts(1900, 2, 29, 0, 0, 0, date));
    EXPECT_TRUE(OleDateFromParts(2000, 2, 29, 0, 0, 0, date));
    EXPECT_FALSE(OleDateFromParts(2011, 13, 1, 0, 0, 0, date));
    EXPECT_FALSE(OleDateFromParts(2011, 4, 31, 0, 0, 0, date));
    EXPECT_FALSE(OleDateFromParts(2011, 1, 1, 24, 0, 0, date));
    EXPECT_FALSE(OleDateFromParts(99, 1, 1, 0, 0, 0, date));
    EXPECT_FALSE(OleDateFromParts(10000, 1, 1, 0, 0, 0, date));
    OleDateParts parts;
    // Numbers beyond 9999-12-31 or before the year 100 do not convert.
    EXPECT_FALSE(OleDateToParts(3e6, parts));
    EXPECT_FALSE(OleDateToParts(-7e5, parts));
}

TEST(OleDate, DayArithmeticCrossesMonthsAndYears) {
    DATE date = 0;
    ASSERT_TRUE(OleDateFromParts(2011, 12, 31, 23, 59, 59, date));
    OleDateParts parts;
    // One second after 2011-12-31 23:59:59 carries over into day, month and year at once.
    ASSERT_TRUE(OleDateToParts(date + 1.0 / 86400, parts));
    EXPECT_EQ(2012, parts.nYear);
    EXPECT_EQ(1, parts.nMonth);
    EXPECT_EQ(1, parts.nDay);
    EXPECT_EQ(0, parts.nHour);
    // 2011 has 365 days, so the result lands on the same day of the year before.
    ASSERT_TRUE(OleDateToParts(date - 365, parts));
    EXPECT_EQ(2010, parts.nYear);
    EXPECT_EQ(12, parts.nMonth);
    EXPECT_EQ(31, parts.nDay);
}

TEST(OleDate, FormatIncludingAmPm) {
    DATE morning = 0, evening = 0, noon = 0, midnight = 0;
    ASSERT_TRUE(OleDateFromParts(2012, 2, 3, 9, 5, 7, morning));
    ASSERT_TRUE(OleDateFromParts(2011, 12, 21, 22, 20, 30, evening));
    ASSERT_TRUE(OleDateFromParts(2011, 12, 21, 12, 0, 0, noon));
    ASSERT_TRUE(OleDateFromParts(2011, 12, 21, 0, 0, 0, midnight));
    struct Case {
        DATE date;
        const char* format;
        const char* text;
    };
    // "%#" drops leading zeros, noon and midnight both show hour 12, "%j" is the day of the year
    // (34 for 3 February), "%w" counts Sunday as 0, and an unknown code such as "%q" is copied as
    // written.
    const Case cases[] = {
        {morning, "%Y-%m-%d %H:%M:%S", "2012-02-03 09:05:07"},
        {morning, "%I:%M %p", "09:05 AM"},
        {evening, "%I:%M:%S %p", "10:20:30 PM"},
        {noon, "%I %p", "12 PM"},
        {midnight, "%I %p", "12 AM"},
        {morning, "%#m/%#d/%Y %#H:%M", "2/3/2012 9:05"},
        {morning, "%a %A %b %B", "Fri Friday Feb February"},
        {morning, "%j %w %y %%", "034 5 12 %"},
        {morning, "%x %X", "02/03/12 09:05:07"},
        {morning, "%c", "02/03/12 09:05:07"},
        {morning, "%U %W", "05 05"},
        {morning, "plain %q", "plain %q"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.text, FormatOleDate(c.date, c.format)) << c.format;
    // A date outside the convertible range formats as empty text.
    EXPECT_STREQ("", FormatOleDate(1e9, "%Y"));
}

TEST(OleDate, ParseDateTimeText) {
    COleDateTime valid = ParseDateTimeText("2011/12/21 10:20:30");
    EXPECT_EQ(COleDateTime::valid, valid.GetStatus());
    EXPECT_EQ(2011, valid.GetYear());
    EXPECT_EQ(12, valid.GetMonth());
    EXPECT_EQ(21, valid.GetDay());
    EXPECT_EQ(10, valid.GetHour());
    EXPECT_EQ(20, valid.GetMinute());
    EXPECT_EQ(30, valid.GetSecond());

    // 30 February and empty text both give an invalid status and no exception.
    EXPECT_EQ(COleDateTime::invalid, ParseDateTimeText("2011/2/30 10:20:30").GetStatus());
    EXPECT_EQ(COleDateTime::invalid, ParseDateTimeText("").GetStatus());

    // The seconds are the two characters after the second colon.
    COleDateTime trailing = ParseDateTimeText("2011/12/21 10:20:3099");
    EXPECT_EQ(30, trailing.GetSecond());
}
