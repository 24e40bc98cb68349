/*
 * Exercises the condition evaluator: removing quotes, splitting a comparison at its operator,
 * comparing texts, the logic operators with parentheses and negation, the arithmetic evaluator,
 * and the word NOW read through a replaceable local time source. Each table-driven test streams
 * the failing input, so a mismatch names its own case. The one test that reads the clock installs
 * a fixed time first and clears it when it ends, so the order in which tests run does not change
 * any result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/condition.h"
#include "common/date_and_time.h"

namespace {

// 3 February 2012, 09:05:07.
void FixedClock(SYSTEMTIME* pTime) {
    *pTime = SYSTEMTIME{2012, 2, 5, 3, 9, 5, 7, 0};
}

// Installs FixedClock for the guard's lifetime and clears the source again on destruction, so the
// fixed time never reaches later tests.
struct ClockGuard {
    ClockGuard() { SetLocalTimeSource(FixedClock); }
    ~ClockGuard() { SetLocalTimeSource(nullptr); }
};

} // namespace

TEST(Condition, UnquoteText) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Outside blanks are trimmed and one pair of surrounding quotes is removed; a lone quote
    // vanishes, but a quote with no partner at the other end stays as written.
    const Case cases[] = {
        {"\" a b \"", " a b "}, {"  \"x\"  ", "x"},    {"\"", ""}, {"\"abc", "\"abc"},
        {"abc\"", "abc\""},     {"  plain ", "plain"}, {"", ""},   {"\"\"", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.out, UnquoteText(c.in)) << "[" << c.in << "]";
}

TEST(Condition, SplitComparisonPrefersLongerOperators) {
    struct Case {
        const char* text;
        int op;
        const char* left;
        const char* right;
    };
    // The "a=b<c" case shows '<' is taken before '=' although '=' comes first in the text, and a
    // bare "=" splits into two empty sides.
    const Case cases[] = {
        {"a<>b", CMP_NE, "a", "b"},    {"a>=b", CMP_GE, "a", "b"}, {"a<=b", CMP_LE, "a", "b"},
        {"a>b", CMP_GT, "a", "b"},     {"a<b", CMP_LT, "a", "b"},  {"a=b", CMP_EQ, "a", "b"},
        {"a=b<c", CMP_LT, "a=b", "c"}, {"abc", -1, "", ""},        {"=", CMP_EQ, "", ""},
    };
    for (const Case& c : cases) {
        // Seeded with "stale" so the test shows both sides are overwritten, and emptied when no
        // operator is found.
        CString left("stale"), right("stale");
        EXPECT_EQ(c.op, SplitComparison(g_pszComparisonOperators, kComparisonOperatorCount, c.text,
                                        left, right))
            << c.text;
        EXPECT_STREQ(c.left, left) << c.text;
        EXPECT_STREQ(c.right, right) << c.text;
    }
}

TEST(Condition, ComparisonsOfTexts) {
    struct Case {
        const char* expr;
        BOOL expected;
    };
    // Texts compare as text and case-sensitively, so "10<9" holds because "1" sorts before "9"; a
    // text with no operator is true only when it reads true in any case, quoted or not.
    const Case cases[] = {
        {"a=a", TRUE},
        {"a=A", FALSE},
        {"a<>b", TRUE},
        {"a<>a", FALSE},
        {"a<b", TRUE},
        {"b<a", FALSE},
        {"b>a", TRUE},
        {"a>=a", TRUE},
        {"a<=b", TRUE},
        {"b<=a", FALSE},
        {" \"x y\" = \"x y\" ", TRUE},
        {"10<9", TRUE},
        {"true", TRUE},
        {" TRUE ", TRUE},
        {"false", FALSE},
        {"anything", FALSE},
        {"", FALSE},
        {"\"true\"", TRUE},
        {"Unknown=Unknown", TRUE},
        {"Unknown<>Known", TRUE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, EvaluateComparison(c.expr)) << "[" << c.expr << "]";
}

TEST(Condition, LogicOperatorsAndPrecedence) {
    struct Case {
        const char* expr;
        BOOL expected;
    };
    // '&' binds tighter than '|', '!' negates the operand after it, and text inside quotes is
    // neither split nor unwrapped.
    const Case cases[] = {
        {"true|false&false", TRUE},    // a OR (b AND c)
        {"(true|false)&false", FALSE}, // parentheses first
        {"false|true", TRUE},
        {"false|false", FALSE},
        {"true&true", TRUE},
        {"true&false", FALSE},
        {"!false", TRUE},
        {"!true", FALSE},
        {"a=a & !a=b", TRUE},
        {"a=b | !(a=b)", TRUE},
        {"((a=a))", TRUE},
        {"(a=b)|(b=b)&(c=c)", TRUE},
        {"\"a|b\"=\"a|b\"", TRUE}, // the '|' inside quotes does not split
        {"\"a&b\"=\"a&c\"", FALSE},
        {"x=\"(y)\"", FALSE},
        {"(y)=(y)", TRUE},
        {"(true", FALSE}, // unmatched '(' stays text
        {"!(a=b)&!(b=c)", TRUE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, EvaluateLogicExpression(c.expr)) << "[" << c.expr << "]";
}

TEST(Condition, DeepNestingIsRefusedNotFatal) {
    CString deep;
    for (int i = 0; i < 5000; ++i)
        deep += "(";
    deep += "true";
    for (int i = 0; i < 5000; ++i)
        deep += ")";
    // Every level is unwrapped one at a time; the bound makes a malformed text false, not a crash.
    EXPECT_FALSE(EvaluateLogicExpression(deep));
    // The arithmetic evaluator gives 0 for the same text instead of failing.
    EXPECT_DOUBLE_EQ(0.0, EvaluateDateTimeExpression(deep));
}

TEST(Condition, Arithmetic) {
    struct Case {
        const char* expr;
        double expected;
    };
    // Equal-precedence operators group to the right: "10-4-3" is 10-(4-3) = 9 and "8/2/2" is
    // 8/(2/2) = 8; empty or non-numeric text gives 0.
    const Case cases[] = {
        {"2*(3+4)", 14}, {"10-4-3", 9}, {"1+2", 3},      {"7", 7},        {"2*3", 6},
        {"8/2", 4},      {"8/2/2", 8},  {"(1-3)*2", -4}, {"2*(1-3)", -4}, {"(2)-(5)", -3},
        {"1.5*2", 3},    {"", 0},       {"abc", 0},      {"2*3+1", 7},    {"-2+5", 3},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.expected, EvaluateDateTimeExpression(c.expr)) << "[" << c.expr << "]";
    // Division by zero yields infinity rather than an error.
    EXPECT_TRUE(std::isinf(EvaluateDateTimeExpression("1/0")));
}

TEST(Condition, NowIsTheLocalTimeAsOleDate) {
    ClockGuard clock;
    DATE now = 0;
    // The expected value is built from FixedClock's year, month, day and time; its day-of-week and
    // millisecond fields take no part.
    ASSERT_TRUE(OleDateFromParts(2012, 2, 3, 9, 5, 7, now));
    EXPECT_NEAR(now, EvaluateDateTimeExpression("NOW"), 1e-9);
    EXPECT_NEAR(now - 1, EvaluateDateTimeExpression("NOW-1"), 1e-9);
    // Inside a larger expression the lower-case word is accepted as well.
    EXPECT_NEAR(now * 2, EvaluateDateTimeExpression("now*2"), 1e-9);
    // As a whole text only the upper-case word means the current time.
    EXPECT_DOUBLE_EQ(0.0, EvaluateDateTimeExpression("now"));
    // NOW also works as a number inside comparisons and logic expressions.
    EXPECT_TRUE(EvaluateComparison("NOW-1<NOW"));
    EXPECT_TRUE(EvaluateComparison("NOW=NOW"));
    EXPECT_FALSE(EvaluateComparison("NOW<>NOW"));
    EXPECT_TRUE(EvaluateLogicExpression("NOW>NOW-0.5 & a=a"));
}
