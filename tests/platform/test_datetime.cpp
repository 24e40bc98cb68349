/*
 * Checks COleDateTime, which holds a moment as a double day count where 0.0 is 1899-12-30 00:00
 * and the time of day is a fraction of a day. The tests cover conversion both ways, negative
 * values, status after bad input, strftime-style formatting, day of week and day of year, rounding
 * to the second, span arithmetic and parsing. The last test checks CTime, CTimeSpan and the
 * SYSTEMTIME round trip. The tests share no state, so they can run in any order.
 */
#include "platform/datetime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each case is checked both ways: from fields to the day count, then from the day count back to
// the same fields. For example, 1900-03-01 is 2 + 31 + 28 = 61, so no 29 February 1900 is counted.
// For the negative rows, the whole part picks the day and the fraction counts forward into that
// day: -2.75 is day -2 (1899-12-28) plus 0.75 of a day, which is 18:00.
TEST(COleDateTime, DayCountsMatchAutomationDates) {
    const struct {
        int y, mo, d, h, mi, s;
        double expected;
    } cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},      {1899, 12, 31, 0, 0, 0, 1.0},
        {1900, 1, 1, 0, 0, 0, 2.0},        {1900, 3, 1, 0, 0, 0, 61.0},
        {2000, 1, 1, 0, 0, 0, 36526.0},    {2024, 2, 29, 0, 0, 0, 45351.0},
        {2026, 12, 14, 12, 0, 0, 46370.5}, {1899, 12, 30, 6, 0, 0, 0.25},
        {1899, 12, 29, 0, 0, 0, -1.0},     {1899, 12, 29, 6, 0, 0, -1.25},
        {1899, 12, 28, 18, 0, 0, -2.75},   {1800, 1, 1, 0, 0, 0, -36522.0},
    };
    for (const auto& c : cases) {
        COleDateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        ASSERT_EQ(t.GetStatus(), COleDateTime::valid);
        // The conversion to double gives the raw day count. The streamed fields show which case
        // failed.
        EXPECT_NEAR(static_cast<double>(t), c.expected, 1e-9)
            << c.y << "-" << c.mo << "-" << c.d << " " << c.h;
        // And back.
        COleDateTime back(c.expected);
        EXPECT_EQ(back.GetYear(), c.y);
        EXPECT_EQ(back.GetMonth(), c.mo);
        EXPECT_EQ(back.GetDay(), c.d);
        EXPECT_EQ(back.GetHour(), c.h);
        EXPECT_EQ(back.GetMinute(), c.mi);
        EXPECT_EQ(back.GetSecond(), c.s);
    }
}

// For a negative value, the sign applies only to the day part. The fraction is always the time
// after midnight of that day, so -0.5 and +0.5 are both 1899-12-30 12:00.
TEST(COleDateTime, NegativeDatesKeepTheTimeFractionForward) {
    // -0.5 is noon of day 0, the same moment as +0.5.
    COleDateTime noon(-0.5);
    EXPECT_EQ(noon.GetDay(), 30);
    EXPECT_EQ(noon.GetHour(), 12);

    // Adding six hours to 1899-12-29 00:00 (-1.0) gives -1.25, not -0.75.
    COleDateTime t(-1.0);
    // Span arithmetic works on the real moment. 1899-12-29 00:00 plus 6 hours is 1899-12-29 06:00,
    // which encodes as -1.25. A plain sum of the doubles would give -0.75.
    t += COleDateTimeSpan(0, 6, 0, 0);
    EXPECT_NEAR(t.m_dt, -1.25, 1e-9);
    // A further 18 hours reaches 1899-12-30 00:00, which is 0.0, so the sum crosses from negative
    // to non-negative correctly.
    t += COleDateTimeSpan(0, 18, 0, 0);
    EXPECT_NEAR(t.m_dt, 0.0, 1e-9);

    // Comparison orders moments, not raw doubles. -1.25 is 06:00 and -1.5 is 12:00 on the same
    // day, even though -1.25 is the larger double.
    EXPECT_TRUE(COleDateTime(-1.25) < COleDateTime(-1.5)) << "-1.25 is earlier than -1.5";
    // 0.25 is 1899-12-30 06:00 and -1.25 is 1899-12-29 06:00, so the two are exactly one day
    // apart.
    EXPECT_NEAR((COleDateTime(0.25) - COleDateTime(-1.25)).GetTotalHours(), 24.0, 1e-9);
}

// Each bad case has one part out of range: 29 February in a non-leap year, month 13 or 0, day 0,
// hour 24, minute 60, second 60, or year 99 or 10000. Set functions return 1 for these and 0 on
// success.
TEST(COleDateTime, SetFunctionsReturnZeroOnSuccessAndMarkInvalidParts) {
    COleDateTime t;
    EXPECT_EQ(t.SetDate(2026, 2, 28), 0);
    EXPECT_EQ(t.GetStatus(), COleDateTime::valid);
    const struct {
        int y, mo, d, h, mi, s;
    } bad[] = {{2026, 2, 29, 0, 0, 0}, {2026, 13, 1, 0, 0, 0}, {2026, 0, 1, 0, 0, 0},
               {2026, 1, 0, 0, 0, 0},  {2026, 1, 1, 24, 0, 0}, {2026, 1, 1, 0, 60, 0},
               {2026, 1, 1, 0, 0, 60}, {99, 1, 1, 0, 0, 0},    {10000, 1, 1, 0, 0, 0}};
    for (const auto& c : bad) {
        EXPECT_EQ(t.SetDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s), 1);
        EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
        // An invalid value reports AFX_OLE_DATETIME_ERROR from its getters, and Format gives a
        // fixed text whatever codes are asked for.
        EXPECT_EQ(t.GetYear(), AFX_OLE_DATETIME_ERROR);
        EXPECT_STREQ(t.Format("%Y"), "Invalid DateTime");
    }
    // SetTime works on an invalid object and leaves a time-only value on day 0: 13:30 is 13.5 / 24
    // = 0.5625.
    EXPECT_EQ(t.SetTime(13, 30, 0), 0);
    EXPECT_NEAR(t.m_dt, 13.5 / 24, 1e-9);
    // The null status formats as an empty string, unlike the invalid status.
    t.SetStatus(COleDateTime::null);
    EXPECT_STREQ(t.Format("%Y"), "");
}

// 2026-03-07 is a Saturday and day 31 + 28 + 7 = 66 of the year. %#d and %#m drop the leading
// zero, and plain text such as "am/pm" passes through unchanged.
TEST(COleDateTime, FormatUsesStrftimeCodesWithAmPm) {
    COleDateTime t(2026, 3, 7, 15, 4, 5);
    EXPECT_STREQ(t.Format("%Y/%m/%d %H:%M:%S %p"), "2026/03/07 15:04:05 PM");
    EXPECT_STREQ(t.Format("%I %p %A %b %j"), "03 PM Saturday Mar 066");
    EXPECT_STREQ(t.Format("%#d/%#m"), "7/3");
    EXPECT_STREQ(t.Format("%Y/%m/%d %H:%M:%S am/pm"), "2026/03/07 15:04:05 am/pm");
    // With %I, hour 0 shows as 12 and takes the AM marker.
    EXPECT_STREQ(COleDateTime(2026, 3, 7, 0, 5, 0).Format("%I:%M %p"), "12:05 AM");
    EXPECT_STREQ(t.Format(""), "");
    // With no argument, Format gives month/day/year with the time. The time is left out when it is
    // exactly midnight.
    EXPECT_STREQ(t.Format(), "03/07/2026 15:04:05");
    EXPECT_STREQ(COleDateTime(2026, 3, 7, 0, 0, 0).Format(), "03/07/2026");
    EXPECT_STREQ(t.Format(VAR_TIMEVALUEONLY), "15:04:05");
}

TEST(COleDateTime, DayOfWeekAndYear) {
    // Sunday is 1 and Saturday is 7. Day 0 is a Saturday.
    EXPECT_EQ(COleDateTime(1899, 12, 30, 0, 0, 0).GetDayOfWeek(), 7); // Saturday
    EXPECT_EQ(COleDateTime(2026, 12, 14, 0, 0, 0).GetDayOfWeek(), 2); // Monday
    // 1899-12-24 is six days before day 0, so the weekday count must also work for negative day
    // numbers.
    EXPECT_EQ(COleDateTime(1899, 12, 24, 0, 0, 0).GetDayOfWeek(), 1); // Sunday, before day 0
    EXPECT_EQ(COleDateTime(2024, 12, 31, 0, 0, 0).GetDayOfYear(), 366);
}

// Reading the fields rounds to the nearest second, so 09:59:59.999 reads as 10:00:00.
TEST(COleDateTime, SecondsRoundToNearest) {
    // One millisecond short of 10:00:00.
    COleDateTime t(45000.0 + (10 * 3600 - 0.001) / 86400.0);
    EXPECT_EQ(t.GetHour(), 10);
    EXPECT_EQ(t.GetMinute(), 0);
    EXPECT_EQ(t.GetSecond(), 0);
    // Rounding may carry into the next day.
    COleDateTime late(45000.0 + (86400 - 0.2) / 86400.0);
    EXPECT_EQ(late.GetDay(), COleDateTime(45001.0).GetDay());
    EXPECT_EQ(late.GetHour(), 0);
}

TEST(COleDateTime, ArithmeticAndComparisons) {
    COleDateTime a(2026, 1, 31, 23, 0, 0);
    // 23:00 on 31 January plus two hours crosses into February: 1 February at 01:00.
    COleDateTime b = a + COleDateTimeSpan(0, 2, 0, 0);
    EXPECT_EQ(b.GetMonth(), 2);
    EXPECT_EQ(b.GetDay(), 1);
    EXPECT_EQ(b.GetHour(), 1);
    COleDateTimeSpan d = b - a;
    EXPECT_NEAR(d.GetTotalHours(), 2.0, 1e-9);
    EXPECT_EQ(d.GetHours(), 2);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(b - COleDateTimeSpan(0, 2, 0, 0) == a);
    // The arguments are days, hours, minutes and seconds. Format pads %H, %M and %S to two digits
    // but not %D.
    COleDateTimeSpan span(1, 2, 3, 4);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetMinutes(), 3);
    EXPECT_EQ(span.GetSeconds(), 4);
    EXPECT_STREQ(span.Format("%D:%H:%M:%S"), "1:02:03:04");
}

TEST(COleDateTime, ParseDateTime) {
    COleDateTime t;
    // Three forms are accepted: ISO date and time, US date with a 12-hour clock, and a time alone.
    // The time alone gives a time-only value on day 0.
    EXPECT_TRUE(t.ParseDateTime("2026-12-14 13:45:10"));
    EXPECT_STREQ(t.Format("%Y%m%d%H%M%S"), "20261214134510");
    EXPECT_TRUE(t.ParseDateTime("12/14/2026 1:45 PM"));
    EXPECT_STREQ(t.Format("%Y%m%d%H%M%S"), "20261214134500");
    EXPECT_TRUE(t.ParseDateTime("06:30"));
    EXPECT_NEAR(t.m_dt, 6.5 / 24, 1e-9);
    EXPECT_FALSE(t.ParseDateTime("not a date"));
    EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
    // A well-formed but nonexistent date, 30 February, is refused as well.
    EXPECT_FALSE(t.ParseDateTime("2026-02-30"));
}

TEST(CTime, BreaksDownLocalTimeAndFormats) {
    // The fields are read back in local time. 2026-07-04 is a Saturday, so GetDayOfWeek gives 7.
    CTime t(2026, 7, 4, 9, 8, 7);
    EXPECT_EQ(t.GetYear(), 2026);
    EXPECT_EQ(t.GetMonth(), 7);
    EXPECT_EQ(t.GetDay(), 4);
    EXPECT_EQ(t.GetHour(), 9);
    EXPECT_EQ(t.GetMinute(), 8);
    EXPECT_EQ(t.GetSecond(), 7);
    EXPECT_EQ(t.GetDayOfWeek(), 7);
    EXPECT_STREQ(t.Format("%Y-%m-%d %H:%M:%S"), "2026-07-04 09:08:07");
    CTime later = t + CTimeSpan(1, 1, 1, 1);
    // 1 day, 1 hour, 1 minute and 1 second is 86400 + 3600 + 60 + 1 = 90061 seconds.
    EXPECT_EQ((later - t).GetTotalSeconds(), 86400 + 3600 + 61);
    EXPECT_STREQ((later - t).Format("%D %H:%M:%S"), "1 01:01:01");
    EXPECT_GT(CTime::GetCurrentTime().GetYear(), 2000);

    SYSTEMTIME st;
    // The SYSTEMTIME keeps the local fields, and a COleDateTime built from it reads the same hour.
    ASSERT_TRUE(t.GetAsSystemTime(st));
    EXPECT_EQ(st.wDay, 4);
    EXPECT_EQ(COleDateTime(st).GetHour(), 9);
}

} // namespace
