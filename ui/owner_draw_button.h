// COwnerDrawButton: the pages' push button, drawn by the button itself in a raised 3-D look.
//
// Painting is a no-op on this platform, so DrawItem records the look it would draw (pressed,
// black default/focus frame, focus rectangle, etched text) in m_look; the look is what tests and
// dumps read. Only the constructor defaults are used by the module: flat look, icons, bitmaps,
// menus, sounds, cursors and links stay off.
#pragma once

#include "platform/controls.h"

class COwnerDrawButton : public CButton {
public:
    // What the last DrawItem drew.
    struct Look {
        bool bPressed = false;
        bool bBlackFrame = false;
        bool bFocusRect = false;
        bool bEtchedText = false;
        int nTextOffsetX = 0;
        int nTextOffsetY = 0;
    };

    COwnerDrawButton() = default;
    ~COwnerDrawButton() override = default;

    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT pDrawItem) override;

    virtual void DrawBackground(const DRAWITEMSTRUCT& item, bool bPressed, bool bFocused);
    virtual void DrawBorder(const DRAWITEMSTRUCT& item, bool bPressed);
    virtual void DrawIcon(const DRAWITEMSTRUCT&) {}
    virtual void DrawBitmap(const DRAWITEMSTRUCT&) {}
    virtual void DrawButtonText(const DRAWITEMSTRUCT& item, bool bPressed, bool bDisabled);

    BOOL m_bFlat = FALSE;
    BOOL m_bDrawBorder = TRUE;
    BOOL m_bCheckBoxMode = FALSE;
    BOOL m_bTicked = FALSE;
    BOOL m_bDefaultButton = FALSE;
    UINT m_nButtonType = 0;
    CPoint m_ptPressedOffset{1, 1};
    Look m_look;

protected:
    afx_msg UINT OnGetDlgCode();
    afx_msg LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnClicked();
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnSysColorChange();
    DECLARE_MESSAGE_MAP()

private:
    void Repaint();
    CToolTipCtrl m_toolTip;
};
