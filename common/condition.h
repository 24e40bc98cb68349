// The condition language that MIB descriptor rows may carry.
//
// Boolean conditions: comparisons of (optionally quoted) texts with "<>", ">=", "<=", ">", "<",
// "=", combined with "!" (prefix), "&", "|" and parentheses; parentheses bind first, then "!",
// then "&", then "|", and a chain of one operator is split at its first occurrence. A bare operand
// is true when it reads "true" in any case.
//
// Arithmetic: "+", "-", "*", "/" over numbers and NOW (the current local time as an OLE date: days
// since 30 December 1899, the time of day as the fraction). Chains group to the right, so 10-4-3
// is 9.
//
// The session hooks substitute item values into a text before it gets here; an empty condition is
// decided by the caller (true) and never reaches EvaluateLogicExpression.
#pragma once

#include "platform/cstring.h"
#include "platform/win_types.h"

// The comparison operators in search order; the order lets "<>" win over "<", ">=" over ">".
extern const LPCTSTR g_pszComparisonOperators[];
constexpr int kComparisonOperatorCount = 6;
enum ComparisonOperator { CMP_NE = 0, CMP_GE, CMP_LE, CMP_GT, CMP_LT, CMP_EQ };

BOOL EvaluateLogicExpression(const CString& strExpr);
BOOL EvaluateComparison(const CString& strExpr);

// Finds the first operator of the table (nCount entries, tried in order) that the text contains;
// strLeft and strRight receive the text before and after its first occurrence. Returns the
// operator's index, or -1 with both parts empty.
int SplitComparison(const LPCTSTR* pszOperators, int nCount, const CString& strText,
                    CString& strLeft, CString& strRight);

// The text trimmed of blanks, without one pair of surrounding double quotes.
CString UnquoteText(const CString& strText);

double EvaluateDateTimeExpression(const CString& strExpr);
