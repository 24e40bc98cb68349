/*
 * Evaluates the header's condition language by rewriting the text recursively. EvaluateLogic
 * replaces the group that starts at the first '(' with the word true or false and evaluates the
 * result again. Without such a group it splits at the first '|', then at the first '&', then at a
 * leading '!', and passes each remaining piece to EvaluateComparison. A comparison whose sides
 * mention NOW is computed by EvaluateArithmetic, which follows the same pattern with '+', '-', '*'
 * and '/'. Each step adds one to a depth that kMaxDepth caps.
 */
#include "common/condition.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "common/date_and_time.h"

// Each index equals the matching ComparisonOperator value, which is how Verdict reads the index
// that SplitComparison returns.
const LPCTSTR g_pszComparisonOperators[kComparisonOperatorCount] = {
    "<>", ">=", "<=", ">", "<", "="};

namespace {

// Descriptor tables are short texts; the bound only keeps a malformed one from exhausting the
// stack, since every recursion step consumes at most one operator or one pair of parentheses.
constexpr int kMaxDepth = 256;

// The first double quote and the next one after it, or -1/-1.
struct QuotedSpan {
    explicit QuotedSpan(const CString& strText) {
        nOpen = strText.Find('"');
        nClose = nOpen >= 0 ? strText.Find('"', nOpen + 1) : -1;
        // An unclosed quote leaves no span, so in a text such as a="x every operator counts as
        // unquoted.
        if (nClose < 0)
            nOpen = -1;
    }
    // Only positions strictly between the quotes count, and only the first quoted pair of the text
    // is recorded.
    bool Contains(int nPos) const { return nOpen >= 0 && nPos > nOpen && nPos < nClose; }

    int nOpen;
    int nClose;
};

// Index of the ')' that closes the '(' at nOpen, or -1.
int FindMatchingParen(const CString& strText, int nOpen) {
    // Counts nesting without looking at quotes. For "(a(b))" with nOpen 0 the depth runs 1, 2, 1,
    // 0 and 5 is returned.
    int nDepth = 1;
    for (int i = nOpen + 1; i < strText.GetLength(); ++i) {
        if (strText[i] == '(') {
            ++nDepth;
        } else if (strText[i] == ')' && --nDepth == 0) {
            return i;
        }
    }
    return -1;
}

bool IsBlankText(const CString& strText) {
    for (int i = 0; i < strText.GetLength(); ++i) {
        if (strText[i] != ' ' && strText[i] != '\t')
            return false;
    }
    return true;
}

// A side is date arithmetic when it is not quoted and holds the word NOW (any case) on its own,
// not as part of a longer word such as "Unknown".
bool IsDateArithmetic(const CString& strSide) {
    CString strUpper = strSide;
    strUpper.Trim(' ');
    if (!strUpper.IsEmpty() && strUpper[0] == '"')
        return false;
    strUpper.MakeUpper();
    // Every occurrence is checked. In "KNOWN NOW" the first NOW sits inside a word and the second
    // stands alone, which makes the result true; only letters and digits count as word characters.
    for (int nPos = strUpper.Find("NOW"); nPos >= 0; nPos = strUpper.Find("NOW", nPos + 1)) {
        bool bWordBefore = nPos > 0 && std::isalnum(static_cast<unsigned char>(strUpper[nPos - 1]));
        bool bWordAfter = nPos + 3 < strUpper.GetLength() &&
                          std::isalnum(static_cast<unsigned char>(strUpper[nPos + 3]));
        if (!bWordBefore && !bWordAfter)
            return true;
    }
    return false;
}

// nOrder is the sign of the comparison; for "<>" any nonzero order is true.
bool Verdict(int nOperator, int nOrder) {
    switch (static_cast<ComparisonOperator>(nOperator)) {
    case CMP_NE:
        return nOrder != 0;
    case CMP_GE:
        return nOrder >= 0;
    case CMP_LE:
        return nOrder <= 0;
    case CMP_GT:
        return nOrder > 0;
    case CMP_LT:
        return nOrder < 0;
    case CMP_EQ:
        return nOrder == 0;
    }
    return false;
}

BOOL EvaluateLogic(const CString& strExpr, int nDepth) {
    if (nDepth > kMaxDepth)
        return FALSE;
    QuotedSpan quoted(strExpr);

    // Only the first '(' is examined, and the rewritten text is evaluated again, so later groups
    // are handled on later passes. "(a=a)&!(b=c)" becomes "true&!(b=c)", then "true&!false", which
    // is true.
    int nOpen = strExpr.Find('(');
    if (nOpen >= 0) {
        int nClose = FindMatchingParen(strExpr, nOpen);
        // An unbalanced group, or one whose parenthesis lies in the quoted span, is not
        // substituted, and the text goes on to the operator splits.
        if (nClose >= 0 && !quoted.Contains(nOpen) && !quoted.Contains(nClose)) {
            BOOL bInner = EvaluateLogic(strExpr.Mid(nOpen + 1, nClose - nOpen - 1), nDepth + 1);
            CString strRest =
                strExpr.Left(nOpen) + (bInner ? "true" : "false") + strExpr.Mid(nClose + 1);
            return EvaluateLogic(strRest, nDepth + 1);
        }
    }
    // Testing '|' before '&' makes '&' bind tighter, and || skips the right part once the left
    // part is true.
    int nOr = strExpr.Find('|');
    if (nOr >= 0 && !quoted.Contains(nOr)) {
        return EvaluateLogic(strExpr.Left(nOr), nDepth + 1) ||
               EvaluateLogic(strExpr.Mid(nOr + 1), nDepth + 1);
    }
    int nAnd = strExpr.Find('&');
    if (nAnd >= 0 && !quoted.Contains(nAnd)) {
        return EvaluateLogic(strExpr.Left(nAnd), nDepth + 1) &&
               EvaluateLogic(strExpr.Mid(nAnd + 1), nDepth + 1);
    }
    int nNot = strExpr.Find('!');
    // "!" is a prefix operator; blanks before it come from splitting at "&" or "|".
    if (nNot >= 0 && !quoted.Contains(nNot) && IsBlankText(strExpr.Left(nNot)))
        return !EvaluateLogic(strExpr.Mid(nNot + 1), nDepth + 1);
    return EvaluateComparison(strExpr);
}

// Position of the first binary use of the operator: a '+' or '-' that begins the text or follows
// another operator is the sign of a number (as in "2*-2.000000" after a parenthesis was replaced).
int FindBinaryOperator(const CString& strText, char chOperator) {
    for (int nPos = strText.Find(chOperator); nPos >= 0;
         nPos = strText.Find(chOperator, nPos + 1)) {
        if (chOperator != '+' && chOperator != '-')
            return nPos;
        CString strBefore = strText.Left(nPos);
        strBefore.TrimRight();
        // A sign at the very start: for "-2.000000" no binary '-' is found and the text is read as
        // one number.
        if (strBefore.IsEmpty())
            continue;
        char chLast = strBefore[strBefore.GetLength() - 1];
        if (std::strchr("+-*/", chLast) == nullptr)
            return nPos;
    }
    return -1;
}

// With bAnyCaseNow, NOW is accepted in any case; otherwise only the exact upper-case word reads
// the clock. Any other text goes to atof, which yields 0 for text that does not start with a
// number.
double ReadOperand(const CString& strText, bool bAnyCaseNow) {
    CString strTrimmed = strText;
    strTrimmed.Trim();
    if (bAnyCaseNow ? strTrimmed.CompareNoCase("NOW") == 0 : strTrimmed == "NOW")
        return GetOleDateNow();
    return std::atof(strTrimmed);
}

double EvaluateArithmetic(const CString& strExpr, int nDepth) {
    if (nDepth > kMaxDepth)
        return 0.0;
    int nOpen = strExpr.Find('(');
    if (nOpen >= 0) {
        int nClose = FindMatchingParen(strExpr, nOpen);
        if (nClose >= 0) {
            double dInner =
                EvaluateArithmetic(strExpr.Mid(nOpen + 1, nClose - nOpen - 1), nDepth + 1);
            CString strValue;
            // The inner value is written with six decimals and may carry a sign. "NOW-(1-2)"
            // becomes "NOW--1.000000", where the second '-' is a sign, so the result is NOW plus
            // one day.
            strValue.Format("%f", dInner);
            return EvaluateArithmetic(strExpr.Left(nOpen) + strValue + strExpr.Mid(nClose + 1),
                                      nDepth + 1);
        }
    }
    // '+' is split before '-', so "5-2+1" is (5-2)+1 = 4.
    int nPos = FindBinaryOperator(strExpr, '+');
    if (nPos >= 0)
        return EvaluateArithmetic(strExpr.Left(nPos), nDepth + 1) +
               EvaluateArithmetic(strExpr.Mid(nPos + 1), nDepth + 1);
    nPos = FindBinaryOperator(strExpr, '-');
    if (nPos >= 0)
        return EvaluateArithmetic(strExpr.Left(nPos), nDepth + 1) -
               EvaluateArithmetic(strExpr.Mid(nPos + 1), nDepth + 1);
    nPos = FindBinaryOperator(strExpr, '*');
    // The left side of '*' is read as one operand because any '+' or '-' has already been split
    // off. "2*-2.000000" gives 2 times -2 = -4.
    if (nPos >= 0)
        return ReadOperand(strExpr.Left(nPos), true) *
               EvaluateArithmetic(strExpr.Mid(nPos + 1), nDepth + 1);
    nPos = FindBinaryOperator(strExpr, '/');
    if (nPos >= 0)
        return ReadOperand(strExpr.Left(nPos), true) /
               EvaluateArithmetic(strExpr.Mid(nPos + 1), nDepth + 1);
    return ReadOperand(strExpr, false);
}

} // namespace

BOOL EvaluateLogicExpression(const CString& strExpr) {
    return EvaluateLogic(strExpr, 0);
}

int SplitComparison(const LPCTSTR* pszOperators, int nCount, const CString& strText,
                    CString& strLeft, CString& strRight) {
    strLeft.Empty();
    strRight.Empty();
    // Operators are tried in table order, not by position, and quotes are not considered. In "a<b"
    // the first four entries are absent, so "<" at index 4 splits it.
    for (int i = 0; i < nCount; ++i) {
        int nPos = strText.Find(pszOperators[i]);
        if (nPos >= 0) {
            strLeft = strText.Left(nPos);
            strRight = strText.Mid(nPos + static_cast<int>(std::strlen(pszOperators[i])));
            return i;
        }
    }
    return -1;
}

CString UnquoteText(const CString& strText) {
    CString strResult = strText;
    strResult.Trim(' ');
    int nLength = strResult.GetLength();
    // A lone double quote is both the first and the last character, so it yields empty text.
    if (nLength >= 1 && strResult[0] == '"' && strResult[nLength - 1] == '"')
        return nLength == 1 ? CString() : strResult.Mid(1, nLength - 2);
    return strResult;
}

BOOL EvaluateComparison(const CString& strExpr) {
    CString strLeft;
    CString strRight;
    int nOperator = SplitComparison(g_pszComparisonOperators, kComparisonOperatorCount, strExpr,
                                    strLeft, strRight);
    // Without an operator, the text is true only when it reads true after unquoting, in any case.
    if (nOperator < 0)
        return UnquoteText(strExpr).CompareNoCase("true") == 0;
    // A side that computes with NOW is compared by value, not as text.
    if (IsDateArithmetic(strLeft) || IsDateArithmetic(strRight)) {
        // Both sides are computed as arithmetic even when only one mentions NOW; a plain number
        // such as 2 on the other side is read by atof.
        double dLeft = EvaluateDateTimeExpression(strLeft);
        double dRight = EvaluateDateTimeExpression(strRight);
        return Verdict(nOperator, dLeft < dRight ? -1 : (dLeft > dRight ? 1 : 0));
    }
    strLeft = UnquoteText(strLeft);
    strRight = UnquoteText(strRight);
    // strcmp compares bytes and is case-sensitive, so "10"<"9" is true because '1' comes before
    // '9'.
    int nOrder = std::strcmp(strLeft, strRight);
    return Verdict(nOperator, nOrder);
}

double EvaluateDateTimeExpression(const CString& strExpr) {
    return EvaluateArithmetic(strExpr, 0);
}
