// CCaptionLabel: the 20-pixel band above the pages that names the page on show.
//
// White bold text on a blue band with a small white triangle after the text. Painting is a
// no-op on this platform, so the geometry the paint would use is computed by PaintLayout and the
// caption is also made the window's text, which is what a person reading the window sees.
#pragma once

#include "platform/controls.h"
#include "platform/gdi.h"

class CCaptionLabel : public CStatic {
public:
    static constexpr COLORREF kBandColour = 0xA56E3A; // RGB(58, 110, 165)
    static constexpr COLORREF kTextColour = 0xFFFFFF;

    // Where the paint puts the text and the triangle for a client rectangle.
    struct Layout {
        CRect rcText;      // the text rectangle after clipping to the client
        CRect rcTextArea;  // where the caption is drawn
        POINT triangle[3]; // the white triangle after the text
    };

    CCaptionLabel() = default;
    ~CCaptionLabel() override = default;

    void PreSubclassWindow() override;
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent,
                UINT id = 0xFFFF) override;

    void SetCaption(LPCTSTR pszText);
    const CString& GetCaption() const { return m_strCaption; }
    Layout PaintLayout() const;

    CFont m_font;
    CString m_strCaption;
    CRect m_rcText;
    int m_bPressed = 0;
    int m_bHover = 0;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void CreateCaptionFont();
};
