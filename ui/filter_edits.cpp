/*
 * Implements the keystroke filters of the edit classes and the range edit's clamping. Each OnChar
 * passes a character on to Default only when its class function accepts it. CRangeEdit keeps its
 * bounds from SetRange; when the edit loses the focus, ClampValue rewrites an out-of-range value
 * as the nearer bound and posts a private message that takes the focus back, and then the
 * kill-focus callback runs.
 */
#include "ui/filter_edits.h"

#include <algorithm>
#include <cstdlib>

#include "platform/msgbox.h"

namespace {
// Takes the focus back once the focus change that made the edit lose it is over.
constexpr UINT WM_RANGEEDIT_REFOCUS = WM_APP + 0x1E1;

bool IsDigit(UINT c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(UINT c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
} // namespace

bool RangeEditAccepts(UINT nChar, bool bPositiveOnly) {
    // The minus sign is not limited to the first position; only bPositiveOnly shuts it out.
    return nChar == VK_BACK || IsDigit(nChar) || (nChar == '-' && !bPositiveOnly);
}

bool HexEditAccepts(UINT nChar) {
    return nChar == VK_BACK || nChar == VK_TAB || IsDigit(nChar) ||
           (nChar >= 'A' && nChar <= 'F') || (nChar >= 'a' && nChar <= 'f');
}

bool AlnumEditAccepts(UINT nChar) {
    return IsDigit(nChar) || IsLetter(nChar) || nChar == VK_BACK || nChar == VK_TAB ||
           nChar == '-' || nChar == '.' || nChar == '@' || nChar == '_';
}

bool AsciiEditAccepts(UINT nChar) {
    // Every value below 128 passes, control characters included.
    return nChar < 128;
}

// ---- CRangeEdit ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRangeEdit, CWnd)
ON_WM_CHAR()
ON_EN_KILLFOCUS_REFLECT(OnKillFocusReflect)
ON_MESSAGE(WM_RANGEEDIT_REFOCUS, OnRefocus)
END_MESSAGE_MAP()

void CRangeEdit::SetRange(int nMin, int nMax, BYTE bPositiveOnly) {
    if (nMax < nMin) {
        AfxMessageBox("The Start number must less lan End number!", MB_OK);
        return;
    }
    m_nMax = nMax;
    m_bRangeSet = TRUE;
    m_nMin = nMin;
    m_bPositiveOnly = bPositiveOnly;
    CString strMin, strMax;
    strMin.Format("%d", nMin);
    strMax.Format("%d", nMax);
    // The limit is the longer bound as decimal text, sign included: SetRange(-100, 5) gives 4,
    // SetRange(0, 255) gives 3.
    m_nTextLimit = std::max(strMin.GetLength(), strMax.GetLength());
    if (GetSafeHwnd())
        SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(m_nTextLimit), 0);
}

void CRangeEdit::SetKillFocusCallback(KillFocusCallback pfn, void* pData) {
    m_pfnKillFocus = pfn;
    m_pKillFocusData = pData;
}

void CRangeEdit::ClampValue(BOOL bRefocus) {
    if (!m_bRangeSet)
        return;
    CString strText;
    GetWindowText(strText);
    // atoi reads only the leading number and gives 0 for empty or non-numeric text, so an empty
    // field with range 1..10 becomes "1".
    const int nValue = std::atoi(strText);
    CString strBound;
    if (nValue < m_nMin)
        strBound.Format("%d", m_nMin);
    else if (nValue > m_nMax)
        strBound.Format("%d", m_nMax);
    else
        return;
    SetWindowText(strBound);
    if (!bRefocus)
        return;
    SetSel(0, -1);
    SendMessage(EM_SCROLLCARET, 0, 0);
    SetFocus();
    // Inside a kill-focus notification the focus is still on its way to the other window.
    PostMessage(WM_RANGEEDIT_REFOCUS, 0, 0);
}

LRESULT CRangeEdit::OnRefocus(WPARAM, LPARAM) {
    // The focus is taken only when another window got it in between.
    if (GetFocus() != this)
        SetFocus();
    SetSel(0, -1);
    return 0;
}

void CRangeEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (RangeEditAccepts(nChar, m_bPositiveOnly != 0))
        Default();
}

void CRangeEdit::OnKillFocusReflect() {
    ClampValue(TRUE);
    // The callback runs after the clamp, so it sees the final text, and only when both the
    // function and its data are set.
    if (m_pfnKillFocus && m_pKillFocusData)
        m_pfnKillFocus(m_pKillFocusData);
}

// ---- CHexEdit, CAlnumEdit, CAsciiEdit --------------------------------------------------------

BEGIN_MESSAGE_MAP(CHexEdit, CWnd)
ON_WM_CHAR()
END_MESSAGE_MAP()

void CHexEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (HexEditAccepts(nChar))
        Default();
}

BEGIN_MESSAGE_MAP(CAlnumEdit, CWnd)
ON_WM_CHAR()
END_MESSAGE_MAP()

void CAlnumEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (AlnumEditAccepts(nChar))
        Default();
}

BEGIN_MESSAGE_MAP(CAsciiEdit, CWnd)
ON_WM_CHAR()
END_MESSAGE_MAP()

void CAsciiEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (AsciiEditAccepts(nChar))
        Default();
}
