// Edits that refuse keystrokes outside a character class.
//
// A character that passes goes on to the edit's own processing; any other is dropped, control
// characters included, so cut, copy and paste shortcuts do nothing in these edits. The four
// classes chain their message maps to CWnd's rather than CNotifyEdit's: their EN_CHANGE reaches
// the page as an ordinary notification and their change callbacks are never called.
#pragma once

#include "ui/notify_controls.h"

typedef void (*KillFocusCallback)(void* pData);

// Digits within a range; leaving the field rewrites a value outside the range as the nearer
// bound. Until SetRange the edit never clamps.
class CRangeEdit : public CNotifyEdit {
public:
    CRangeEdit() = default;

    // max < min shows a message and keeps the previous range.
    void SetRange(int nMin, int nMax, BYTE bPositiveOnly);
    void SetKillFocusCallback(KillFocusCallback pfn, void* pData);
    // Rewrites an out-of-range value as the nearer bound; with bRefocus the text is selected and
    // the edit takes the focus back.
    void ClampValue(BOOL bRefocus);

    int m_nTextLimit = 0;
    BOOL m_bRangeSet = FALSE;
    int m_nMin = 0;
    int m_nMax = 0;
    BYTE m_bPositiveOnly = 0;
    void* m_pKillFocusData = nullptr;
    KillFocusCallback m_pfnKillFocus = nullptr;

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocusReflect();
    afx_msg LRESULT OnRefocus(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// Hexadecimal digits, backspace and tab.
class CHexEdit : public CNotifyEdit {
protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

// Letters, digits, backspace, tab and the marks - . @ _.
class CAlnumEdit : public CNotifyEdit {
protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

// Every 7-bit character.
class CAsciiEdit : public CNotifyEdit {
protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

// The character classes, exposed for the pages' own checks and for tests.
bool RangeEditAccepts(UINT nChar, bool bPositiveOnly);
bool HexEditAccepts(UINT nChar);
bool AlnumEditAccepts(UINT nChar);
bool AsciiEditAccepts(UINT nChar);
