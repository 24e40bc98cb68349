// CScrollDlg: the base of the pages that may be larger than the view gives them.
//
// A page tells the base its content size once (SetScrollSize); from then on CPageScroller keeps
// the page's scroll bars in step with the page's size and scrolls the content by moving the
// child windows (ScrollWindow). The mouse wheel is swallowed: it never scrolls a page.
#pragma once

#include <memory>

#include "platform/dialog.h"

class CPageScroller {
public:
    static constexpr int kLineStep = 60;

    void AttachWnd(CWnd* pWnd) { m_pWnd = pWnd; }
    void DetachWnd() { m_pWnd = nullptr; }
    // Stores the content size and updates the bars when a window is attached.
    void SetDisplaySize(int nTotalWidth, int nTotalHeight);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnSize(UINT nType, int cx, int cy) { UpdateScrollInfo(); }
    void UpdateScrollInfo();

    CWnd* m_pWnd = nullptr;
    int m_nPageWidth = 0;
    int m_nPageHeight = 0;
    int m_nTotalWidth = 0;
    int m_nTotalHeight = 0;
    int m_nScrollX = 0;
    int m_nScrollY = 0;

private:
    // One bar: available extent, content total, page and position of that axis. Returns how far
    // the content has to move.
    int UpdateScrollBar(int nBar, int nExtent, int nTotal, int& nPage, int& nPos);
    // One scroll request on one axis; returns the step taken.
    int Scroll(int nBar, UINT nSBCode, int nPage, int nTotal, int& nPos);

    bool m_bUpdating = false;
};

class CScrollDlg : public CDialog {
public:
    static constexpr UINT kPlaceholderTemplate = 102;

    explicit CScrollDlg(CWnd* pParent = nullptr);
    ~CScrollDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override {}
    void PostNcDestroy() override;

    void SetScrollSize(int nTotalWidth, int nTotalHeight);
    CPageScroller* GetScroller() const { return m_pScroller; }

protected:
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()

    CPageScroller* m_pScroller = nullptr;
};
