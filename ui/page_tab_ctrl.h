// CPageTabCtrl: a tab control that owns up to sixteen child dialogs and shows the one whose tab
// was clicked. Pages are added before CreatePages; their windows live until the tab control's.
#pragma once

#include "platform/controls.h"

class CDialog;

class CPageTabCtrl : public CTabCtrl {
public:
    static constexpr int kMaxPages = 16;

    CPageTabCtrl() = default;

    // FALSE when sixteen pages are held already.
    BOOL AddPage(LPCTSTR pszTitle, CDialog* pDialog, UINT nTemplateId);
    // Creates every page as a child of the tab control, one tab each; shows the first.
    void CreatePages();
    void LayoutPages();

    LPCTSTR m_pszTitles[kMaxPages] = {};
    UINT m_nTemplateIds[kMaxPages] = {};
    CDialog* m_pDialogs[kMaxPages] = {};
    int m_nPageCount = 0;
    int m_nCurrent = 0;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
