/*
 * These tests check the platform CString and its string table. Start, count and index arguments
 * are clamped into range instead of failing, except GetAt and SetAt, which throw
 * std::out_of_range. They also check searching, replacing, trimming, spans, comparisons,
 * concatenation, and formatting with CString arguments or resource ids. Direct buffer access
 * through GetBuffer and ReleaseBuffer is covered, including embedded NUL characters. The string
 * table is global state, so each test that registers an id unregisters it before it ends.
 */
#include "platform/cstring.h"

#include "platform/string_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// One row of the Mid table. A count of -99 selects the one-argument form.
struct ExtractCase {
    const char* text;
    int first;
    int count; // -99: use the one-argument form
    const char* expected;
};

TEST(CString, MidClampsStartAndCount) {
    const ExtractCase cases[] = {
        {"abcdef", 0, 3, "abc"},   {"abcdef", 2, 2, "cd"},        {"abcdef", 4, 10, "ef"},
        {"abcdef", 6, 1, ""},      {"abcdef", 10, 2, ""},         {"abcdef", -3, 2, "ab"},
        {"abcdef", 2, -1, ""},     {"abcdef", 2, 0, ""},          {"", 0, 5, ""},
        {"abcdef", 3, -99, "def"}, {"abcdef", -2, -99, "abcdef"}, {"abcdef", 9, -99, ""},
    };
    for (const ExtractCase& c : cases) {
        CString s(c.text);
        // Example clamps: Mid(-3, 2) starts at 0 and gives "ab". Mid(4, 10) takes only the 2
        // characters left. A negative count, or a start at or past the end, gives empty text.
        CString got = c.count == -99 ? s.Mid(c.first) : s.Mid(c.first, c.count);
        EXPECT_STREQ(got, c.expected) << c.text << " Mid(" << c.first << ", " << c.count << ")";
    }
}

TEST(CString, LeftAndRightClampCounts) {
    const struct {
        const char* text;
        int count;
        const char* left;
        const char* right;
    } cases[] = {
        {"abcdef", 2, "ab", "ef"},
        {"abcdef", 0, "", ""},
        {"abcdef", -1, "", ""},
        {"abcdef", 6, "abcdef", "abcdef"},
        {"abcdef", 100, "abcdef", "abcdef"},
        {"", 3, "", ""},
    };
    for (const auto& c : cases) {
        // A negative or zero count gives empty text, and a count past the length gives the whole
        // string.
        EXPECT_STREQ(CString(c.text).Left(c.count), c.left) << c.text << " Left " << c.count;
        EXPECT_STREQ(CString(c.text).Right(c.count), c.right) << c.text << " Right " << c.count;
    }
}

TEST(CString, FindReportsMinusOneWhenAbsentOrStartPastEnd) {
    const CString s("a,b,,c");
    const struct {
        char ch;
        int start;
        int expected;
    } chars[] = {{',', 0, 1},  {',', 1, 1},   {',', 2, 3},  {',', 4, 4}, {',', 5, -1},
                 {',', 6, -1}, {',', 60, -1}, {'x', 0, -1}, {'a', -5, 0}};
    // In "a,b,,c" the commas sit at 1, 3 and 4, and 'c' is at 5. The start index itself is
    // searched, a negative start counts as 0, and a start of 5 or more finds no comma.
    for (const auto& c : chars)
        EXPECT_EQ(s.Find(c.ch, c.start), c.expected) << "'" << c.ch << "' from " << c.start;

    const struct {
        const char* sub;
        int start;
        int expected;
    } subs[] = {{",,", 0, 3}, {",,", 4, -1}, {"c", 0, 5}, {"abc", 0, -1},
                {"", 0, 0},   {"", 6, 6},    {"", 7, -1}, {"a,b,,c,", 0, -1}};
    // An empty substring is found at its start while the start is within the length (6 gives 6)
    // and not past it (7 gives -1).
    for (const auto& c : subs)
        EXPECT_EQ(s.Find(c.sub, c.start), c.expected) << "\"" << c.sub << "\" from " << c.start;

    EXPECT_EQ(CString().Find('a'), -1);
    EXPECT_EQ(CString().Find("a"), -1);
    EXPECT_EQ(s.Find(','), 1);
    EXPECT_EQ(s.Find("b,"), 2);
}

TEST(CString, ReverseFindAndFindOneOf) {
    // The last backslash in "C:\\dir\\file.txt" is at index 6.
    EXPECT_EQ(CString("C:\\dir\\file.txt").ReverseFind('\\'), 6);
    EXPECT_EQ(CString("abc").ReverseFind('x'), -1);
    EXPECT_EQ(CString("").ReverseFind('a'), -1);
    // FindOneOf returns the first position holding any character of the set: the 'o' at 4. An
    // empty set finds nothing.
    EXPECT_EQ(CString("hello world").FindOneOf("ow"), 4);
    EXPECT_EQ(CString("hello").FindOneOf("xyz"), -1);
    EXPECT_EQ(CString("hello").FindOneOf(""), -1);
}

TEST(CString, ReplaceAndRemoveReturnCounts) {
    const struct {
        const char* text;
        const char* from;
        const char* to;
        int count;
        const char* result;
    } cases[] = {
        {"aaa", "a", "bb", 3, "bbbbbb"},
        {"aaaa", "aa", "a", 2, "aa"},
        {"abcabc", "bc", "", 2, "aa"},
        {"abc", "x", "y", 0, "abc"},
        {"abc", "", "y", 0, "abc"},
        {"", "a", "b", 0, ""},
        {"a.b.c", ".", "\\.", 2, "a\\.b\\.c"},
    };
    // Replace scans left to right without overlap and does not rescan its output, so "aaaa" with
    // "aa" becomes "a" twice, giving "aa". An empty search text replaces nothing.
    for (const auto& c : cases) {
        CString s(c.text);
        EXPECT_EQ(s.Replace(c.from, c.to), c.count) << c.text;
        EXPECT_STREQ(s, c.result) << c.text;
    }
    CString s("a-b-c");
    EXPECT_EQ(s.Replace('-', '+'), 2);
    EXPECT_STREQ(s, "a+b+c");
    EXPECT_EQ(s.Remove('+'), 2);
    EXPECT_STREQ(s, "abc");
    EXPECT_EQ(s.Remove('x'), 0);
}

TEST(CString, InsertAndDeleteClampPositions) {
    const struct {
        const char* text;
        int index;
        int count;
        const char* result;
    } deletes[] = {
        {"abcdef", 1, 2, "adef"},    {"abcdef", 4, 10, "abcd"},
        {"abcdef", 6, 1, "abcdef"},  {"abcdef", 9, 1, "abcdef"},
        {"abcdef", -2, 1, "bcdef"},  {"abcdef", 2, 0, "abcdef"},
        {"abcdef", 2, -3, "abcdef"}, {"", 0, 1, ""},
    };
    for (const auto& c : deletes) {
        CString s(c.text);
        // Delete returns the new length. A negative index counts from 0, and an index at or past
        // the end, or a count of zero or less, deletes nothing.
        EXPECT_EQ(s.Delete(c.index, c.count), static_cast<int>(std::strlen(c.result)));
        EXPECT_STREQ(s, c.result) << c.text << " Delete(" << c.index << ", " << c.count << ")";
    }
    CString s("ac");
    // Insert returns the new length. An index of -4 clamps to the front and 99 clamps to the end,
    // giving "<abc>".
    EXPECT_EQ(s.Insert(1, 'b'), 3);
    EXPECT_EQ(s.Insert(-4, "<"), 4);
    EXPECT_EQ(s.Insert(99, ">"), 5);
    EXPECT_STREQ(s, "<abc>");
}

TEST(CString, TrimWhitespaceCharAndSet) {
    CString s(" \t\r\n text \n");
    // With no argument, trimming removes spaces, tabs, carriage returns and newlines.
    s.TrimLeft();
    EXPECT_STREQ(s, "text \n");
    s.TrimRight();
    EXPECT_STREQ(s, "text");

    CString zeros("000120");
    zeros.TrimLeft('0');
    EXPECT_STREQ(zeros, "120");
    zeros.TrimRight('0');
    EXPECT_STREQ(zeros, "12");

    CString quoted("\"'value'\"");
    // Trim with a set removes any of its characters from both ends, in any mix.
    quoted.Trim("\"'");
    EXPECT_STREQ(quoted, "value");

    CString all("xxxx");
    all.TrimLeft("x");
    EXPECT_TRUE(all.IsEmpty());
    CString none("abc");
    // An empty set trims nothing.
    none.TrimRight("");
    EXPECT_STREQ(none, "abc");
}

TEST(CString, SpanIncludingAndExcluding) {
    // SpanIncluding keeps the leading run of characters in the set. SpanExcluding keeps the
    // leading run up to the first character of the set, or the whole text if none appears.
    EXPECT_STREQ(CString("123abc").SpanIncluding("0123456789"), "123");
    EXPECT_STREQ(CString("abc").SpanIncluding("0123456789"), "");
    EXPECT_STREQ(CString("key=value").SpanExcluding("="), "key");
    EXPECT_STREQ(CString("novalue").SpanExcluding("="), "novalue");
    EXPECT_STREQ(CString("").SpanExcluding("="), "");
}

TEST(CString, CaseAndReverse) {
    CString s("MiXeD 1");
    EXPECT_STREQ(CString(s).MakeUpper(), "MIXED 1");
    EXPECT_STREQ(CString(s).MakeLower(), "mixed 1");
    EXPECT_STREQ(CString(s).MakeReverse(), "1 DeXiM");
}

TEST(CString, ComparisonsAndOperators) {
    const CString a("apple");
    EXPECT_EQ(a.Compare("apple"), 0);
    EXPECT_LT(a.Compare("banana"), 0);
    // Compare is case-sensitive and "a" sorts after "A", so the result is positive.
    EXPECT_GT(a.Compare("Apple"), 0);
    EXPECT_EQ(a.CompareNoCase("APPLE"), 0);
    // When one text is a prefix of the other, the shorter one compares smaller, even with case
    // ignored.
    EXPECT_LT(a.CompareNoCase("APPLES"), 0);
    EXPECT_EQ(a.Collate("apple"), 0);
    EXPECT_TRUE(a == "apple");
    EXPECT_TRUE("apple" == a);
    EXPECT_TRUE(a != CString("pear"));
    EXPECT_TRUE(a < "b");
    EXPECT_TRUE("b" > a);
    EXPECT_TRUE(a <= a);

    // Char, CString and C-string operands mix in either order and join left to right.
    CString joined = 'x' + a + '-' + "y" + CString("z");
    EXPECT_STREQ(joined, "xapple-yz");
    joined = "[" + a + "]";
    EXPECT_STREQ(joined, "[apple]");
    CString built;
    built += "a";
    built += 'b';
    built += CString("c");
    EXPECT_STREQ(built, "abc");
    EXPECT_EQ(built.GetLength(), 3);
}

TEST(CString, ElementAccess) {
    CString s("abc");
    EXPECT_EQ(s.GetAt(1), 'b');
    EXPECT_EQ(s[2], 'c');
    s.SetAt(0, 'X');
    EXPECT_STREQ(s, "Xbc");
    // Index 3 is one past the end of "abc", and -1 is before the start. Both throw rather than
    // being clamped.
    EXPECT_THROW(s.SetAt(3, 'y'), std::out_of_range);
    EXPECT_THROW(s.GetAt(-1), std::out_of_range);
}

TEST(CString, FormatHandlesLongTextAndCStringArguments) {
    const std::string big(5000, 'x');
    CString s;
    // The output is not cut at a fixed buffer: 5000 characters plus the 7 of "|42|end".
    s.Format("%s|%d|%s", big.c_str(), 42, "end");
    EXPECT_EQ(s.GetLength(), 5000 + 7);
    EXPECT_STREQ(s.Right(7), "|42|end");

    const CString name("device");
    CString t;
    // CString objects go straight to %s in the argument list.
    t.Format("%s at %s:%u", name, CString("10.0.0.1"), 161u);
    EXPECT_STREQ(t, "device at 10.0.0.1:161");
    // %5.1f pads 12.3 to width 5 with a leading space, and %% writes one percent sign.
    t.Format("%5.1f%%", 12.345);
    EXPECT_STREQ(t, " 12.3%");
    t.Format("");
    EXPECT_TRUE(t.IsEmpty());
}

TEST(CString, FormatFromStringTable) {
    // Id 64001 is registered only for this test and removed at its end.
    platform::RegisterString(64001, "Value %d of %s");
    CString s;
    // Passing an unsigned id makes Format take its format string from the table.
    s.Format(64001u, 3, CString("x"));
    EXPECT_STREQ(s, "Value 3 of x");
    platform::UnregisterString(64001);
}

TEST(CString, GetBufferAndReleaseBuffer) {
    CString s("old");
    // GetBuffer(32) gives room for at least 32 characters. ReleaseBuffer with no argument sets the
    // length up to the first NUL: 13.
    char* p = s.GetBuffer(32);
    std::strcpy(p, "replaced text");
    s.ReleaseBuffer();
    EXPECT_STREQ(s, "replaced text");
    EXPECT_EQ(s.GetLength(), 13);

    // GetBuffer(0) gives access to the current text. ReleaseBuffer(-1) also stops at the first
    // NUL, now at index 3.
    p = s.GetBuffer(0);
    p[3] = '\0';
    s.ReleaseBuffer(-1);
    EXPECT_STREQ(s, "rep");

    p = s.GetBuffer(10);
    std::memcpy(p, "0123456789", 10);
    // An explicit length keeps the first 4 characters, even though the buffer holds no terminator
    // after them.
    s.ReleaseBuffer(4);
    EXPECT_STREQ(s, "0123");

    // GetBufferSetLength sets the length at once, and writes through the pointer show without a
    // ReleaseBuffer.
    p = s.GetBufferSetLength(2);
    EXPECT_EQ(s.GetLength(), 2);
    p[1] = 'Z';
    EXPECT_STREQ(s, "0Z");

    // A full buffer without a terminator still ends at the requested length.
    CString full;
    p = full.GetBuffer(4);
    std::memcpy(p, "abcd", 4);
    full.ReleaseBuffer();
    EXPECT_STREQ(full, "abcd");
}

TEST(CString, EmbeddedNulsAreCountedNotSearched) {
    CString s("ab", 2);
    // The length of 5 counts the NUL at index 2, and Mid reads past it. ReleaseBuffer(-1) then
    // cuts the length back at that NUL, to 2.
    char* p = s.GetBufferSetLength(5);
    std::memcpy(p, "ab\0cd", 5);
    EXPECT_EQ(s.GetLength(), 5);
    EXPECT_EQ(s.Mid(3), CString("cd"));
    s.ReleaseBuffer(-1);
    EXPECT_EQ(s.GetLength(), 2);
}

TEST(CString, LoadStringAndResourceConstructor) {
    platform::RegisterString(64002, "Loaded text");
    CString s;
    EXPECT_TRUE(s.LoadString(64002));
    EXPECT_STREQ(s, "Loaded text");
    // A failed load leaves the string empty rather than keeping the old text.
    EXPECT_FALSE(s.LoadString(64003));
    EXPECT_TRUE(s.IsEmpty());
    // MAKEINTRESOURCE makes the pointer constructor load from the table. A null pointer gives an
    // empty string.
    CString r(MAKEINTRESOURCE(64002));
    EXPECT_STREQ(r, "Loaded text");
    CString n(static_cast<const char*>(nullptr));
    EXPECT_TRUE(n.IsEmpty());

    char buffer[7];
    // The buffer of 7 holds 6 characters plus the terminator, and the return value counts the
    // characters copied. A missing id returns 0.
    EXPECT_EQ(LoadString(nullptr, 64002, buffer, sizeof(buffer)), 6);
    EXPECT_STREQ(buffer, "Loaded");
    EXPECT_EQ(LoadString(nullptr, 64003, buffer, sizeof(buffer)), 0);
    platform::UnregisterString(64002);
}

TEST(CString, TokenizeSkipsEmptyTokens) {
    CString s("a,,b;c");
    // Each call starts at pos and moves it past the token it returns. Runs of delimiters yield no
    // empty tokens. After the last token, the call returns empty text and sets pos to -1.
    int pos = 0;
    EXPECT_STREQ(s.Tokenize(",;", pos), "a");
    EXPECT_STREQ(s.Tokenize(",;", pos), "b");
    EXPECT_STREQ(s.Tokenize(",;", pos), "c");
    EXPECT_STREQ(s.Tokenize(",;", pos), "");
    EXPECT_EQ(pos, -1);
}

TEST(CString, FormatMessageInsertsTexts) {
    CString s;
    // %1 and %2 insert arguments by position, so they may appear in any order, and %% writes one
    // percent sign.
    s.FormatMessage("%2 then %1 (100%%)", "first", CString("second"));
    EXPECT_STREQ(s, "second then first (100%)");
}

} // namespace
