// CMacEdit: one MAC address as six colon-separated pairs of hexadecimal digits.
//
// The text always keeps its 17-character shape: typing overwrites the digit under the caret and
// hops over the fixed colons, deleting writes a zero instead of removing a character. The binding
// layer writes a value as 12 digits (SetMacText) and reads it back without colons (GetMacText).
#pragma once

#include "platform/controls.h"

class CMacEdit : public CEdit {
    DECLARE_DYNCREATE(CMacEdit)
public:
    static constexpr int kMacTextLength = 17;

    CMacEdit() = default;
    ~CMacEdit() override = default;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Shows 12 digits with colons; a control made from a template gets its shape only here.
    void SetMacText(const CString& strDigits);
    // The text with every colon removed.
    CString GetMacText() const;

    static bool IsColonPosition(int nPos);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};
