/*
 * Keeps a MAC address edit in a fixed form of hex pairs with colons at offsets 2, 5, 8, 11 and 14.
 * OnChar turns each typed hex digit into an overwrite of the character at the caret, stepping over
 * colons; OnKeyDown turns Delete and Backspace into writing '0' over digits. SetMacText adds the
 * colons and GetMacText strips them.
 */
#include "ui/mac_edit.h"

#include <cctype>

IMPLEMENT_DYNCREATE(CMacEdit, CEdit)

BEGIN_MESSAGE_MAP(CMacEdit, CEdit)
ON_WM_CREATE()
ON_WM_CHAR()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {
bool IsHexDigit(UINT c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
} // namespace

bool CMacEdit::IsColonPosition(int nPos) {
    return nPos == 2 || nPos == 5 || nPos == 8 || nPos == 11 || nPos == 14;
}

BOOL CMacEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CEdit::Create(dwStyle | ES_UPPERCASE, rect, pParentWnd, nID);
}

BOOL CMacEdit::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= ES_UPPERCASE;
    return CEdit::PreCreateWindow(cs);
}

int CMacEdit::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (static_cast<int>(Default()) == -1)
        return -1;
    SetLimitText(kMacTextLength);
    SetWindowText("00:00:00:00:00:00");
    SetWindowPos(nullptr, 0, 0, 110, 20, SWP_NOMOVE | SWP_NOZORDER);
    return 0;
}

void CMacEdit::SetMacText(const CString& strDigits) {
    CString strText = strDigits;
    // Ascending order works because each insertion shifts the later offsets onto their colon
    // positions: 12 digits become 17 characters.
    for (int nPos : {2, 5, 8, 11, 14})
        strText.Insert(nPos, ':');
    SetWindowText(strText);
    SetLimitText(kMacTextLength);
    ModifyStyle(0, ES_UPPERCASE);
}

CString CMacEdit::GetMacText() const {
    CString strText;
    GetWindowText(strText);
    strText.Remove(':');
    return strText;
}

void CMacEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (!IsHexDigit(nChar))
        return;
    // Typed letters are stored in capitals (the control has the upper-case style).
    const WPARAM wChar = static_cast<WPARAM>(std::toupper(static_cast<int>(nChar)));
    const LPARAM lParam = MAKELPARAM(nRepCnt, nFlags);

    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    int nPos = nStart;
    // A caret on a colon first moves past it, so the digit lands after the colon.
    if (IsColonPosition(nPos))
        ++nPos;
    SetSel(nPos, nPos);
    CString strText;
    GetWindowText(strText);
    // The character at nPos is removed and the default WM_CHAR inserts the new one at the same
    // offset, which together act as an overwrite.
    strText.Delete(nPos, 1);
    SetWindowText(strText);
    SetSel(nPos, nPos);
    DefWindowProc(WM_CHAR, wChar, lParam);
    // After a digit typed past a colon the caret stays put; otherwise a caret now on a colon hops
    // over it, e.g. typing at 1 leaves it at 2, then it moves to 3.
    if (IsColonPosition(nStart))
        return;
    GetSel(nStart, nEnd);
    if (nStart == nEnd && IsColonPosition(nStart))
        SetSel(nStart + 1, nStart + 1);
}

void CMacEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar != VK_DELETE && nChar != VK_BACK) {
        Default();
        return;
    }
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    CString strText;
    GetWindowText(strText);
    const int nLength = strText.GetLength();
    int nCaret = nStart;
    if (nStart == nEnd) {
        if (nChar == VK_DELETE) {
            // Delete at the end does nothing; otherwise the digit becomes '0' and the caret moves
            // one right, also over a colon.
            if (nStart >= nLength)
                return;
            if (!IsColonPosition(nStart))
                strText.SetAt(nStart, '0');
            nCaret = nStart + 1;
        } else {
            if (nStart == 0)
                return;
            nCaret = nStart - 1;
            if (!IsColonPosition(nCaret) && nCaret < nLength)
                strText.SetAt(nCaret, '0');
        }
    } else {
        // A selection zeroes each digit in it, keeps the colons and leaves the caret at its start.
        for (int i = nStart; i < nEnd && i < nLength; ++i) {
            if (!IsColonPosition(i))
                strText.SetAt(i, '0');
        }
    }
    SetWindowText(strText);
    SetSel(nCaret, nCaret);
    SendMessage(EM_SCROLLCARET, 0, 0);
}
