// CCmdTarget and CWnd: windows without a screen.
//
// A window is a record in the platform's window table, named by a handle (HWND) that is never
// reused, and bound to the CWnd object that handles its messages. The record holds what a person
// would see: class name, text, style and extended style (WS_VISIBLE and WS_DISABLED included),
// control id, parent (or owner, for a top-level window), rectangle, scroll bars, children in
// z-order and the window's timers. Painting is a no-op.
//
// Coordinates: a child window's rectangle is kept in its parent's client coordinates, a top-level
// window's in screen coordinates; GetWindowRect always answers screen coordinates. The client
// area is the window rectangle less a fixed frame for the border styles (see GetSystemMetrics
// below) and less the scroll bars that are shown, so layout arithmetic is repeatable.
//
// Messages: SendMessage calls the window's WindowProc at once (nested sends are fine);
// PostMessage queues (platform/msg_loop.h). WindowProc hands the message to OnWndMsg, which routes
// WM_COMMAND and WM_NOTIFY through OnCommand/OnNotify (reflecting a control's notification to the
// control first) and looks every other message up in the message map; what no entry handles goes
// to DefWindowProc. The switch on message ids in OnWndMsg and DefWindowProc is the only one of
// the window layer. An exception that escapes a handler is caught where the message is delivered
// and reported through the platform's report hook (platform/msg_loop.h), as the framework does;
// the caller of SendMessage then sees 0 (-1 for WM_CREATE, so creation fails).
//
// Destruction: DestroyWindow sends WM_DESTROY to the window and then to each descendant, kills
// their timers, then sends WM_NCDESTROY (children first); after it the CWnd is detached (m_hWnd
// NULL) and PostNcDestroy runs, where self-deleting classes delete themselves. Messages still
// queued for a destroyed window are dropped.
//
// Lifetime: a CWnd destroyed while its window exists destroys the window first.
#pragma once

#include "platform/cobject.h"
#include "platform/cstring.h"
#include "platform/ctrl_types.h"
#include "platform/geometry.h"
#include "platform/msg_map.h"
#include "platform/win_types.h"
#include "platform/wnd_types.h"

#include <memory>
#include <vector>

class CWnd;
class CDC;
class CFont;
class CMenu;
class CRgn;
class CScrollBar;
class CCmdUI;
class CFrameWnd;
class CDataExchange;
struct CCreateContext;

// The extra data of a WM_CTLCOLOR message: which control, its kind and the device context.
struct AFX_CTLCOLOR {
    HWND hWnd;
    CDC* pDC;
    UINT nCtlType;
};

// ---- CCmdTarget ------------------------------------------------------------------------------

// Base of every object that has a message map: windows, documents, the application.
class PLATFORM_API CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override;

    // Routes a command or notification to this object's message map. nCode carries the control
    // code in its low word and, for notifications, the message (WM_NOTIFY, or a reflected
    // message) in its high word; 0 there means WM_COMMAND. With pHandlerInfo set, only reports
    // whether a handler exists (filling pHandlerInfo) without calling it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    void BeginWaitCursor() {}
    void EndWaitCursor() {}
    void RestoreWaitCursor() {}

    // The first entry of this object's map chain for the message, code and id, or NULL.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// ---- CWnd ------------------------------------------------------------------------------------

class PLATFORM_API CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    HWND m_hWnd = nullptr;

    // Insert-after markers of SetWindowPos.
    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;

    CWnd();
    explicit CWnd(HWND hWndMarker); // for the insert-after markers only
    ~CWnd() override;

    operator HWND() const { return m_hWnd; }
    // m_hWnd, or NULL when called through a null pointer (code relies on pWnd->GetSafeHwnd()).
    HWND GetSafeHwnd() const;
    BOOL operator==(const CWnd& wnd) const { return wnd.m_hWnd == m_hWnd; }
    BOOL operator!=(const CWnd& wnd) const { return wnd.m_hWnd != m_hWnd; }

    // The object bound to a window; NULL for NULL or a handle that is not a window.
    static CWnd* PASCAL FromHandle(HWND hWnd);
    static CWnd* PASCAL FromHandlePermanent(HWND hWnd);
    // Binds this object to an existing window (the window's messages come here from now on).
    BOOL Attach(HWND hWndNew);
    // Unbinds; the window lives on with a plain CWnd of the platform handling its messages.
    HWND Detach();
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // ---- Creation and destruction ----
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID,
                        CCreateContext* pContext = nullptr);
    // Top-level windows: hWndParent is the owner unless WS_CHILD is set. nIDorHMenu is the
    // control id of a child window, the menu of a top-level one.
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                          DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                          HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                          DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                          LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PreSubclassWindow();
    virtual void PostNcDestroy();
    enum AdjustType { adjustBorder = 0, adjustOutside = 1 };
    virtual void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder);

    // ---- Messages ----
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                  BOOL bDeep = TRUE, BOOL bOnlyPerm = FALSE);
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The message being handled (innermost send or dispatch) on this thread.
    static const MSG* PASCAL GetCurrentMessage();
    // The default processing of the current message.
    LRESULT Default();
    // Gives the current message to the control hWndChild first (reflection).
    static BOOL PASCAL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);
    BOOL SendChildNotifyLastMsg(LRESULT* pResult = nullptr);
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // ---- Text, font, icon ----
    void SetWindowText(LPCTSTR lpszString);
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    // Fonts are only remembered.
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;
    void DragAcceptFiles(BOOL bAccept = TRUE) {}

    // ---- Style and identity ----
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    static BOOL PASCAL ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);
    static BOOL PASCAL ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    CString GetClassName() const;
    // Menus are held by handle; CMenu wrapping is the menu layer's (defined in its source).
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    virtual BOOL IsFrameWnd() const;

    // ---- Size and position ----
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    void BringWindowToTop();
    BOOL IsIconic() const;
    BOOL IsZoomed() const;

    // ---- State ----
    // Returns the previous visibility of this window itself.
    BOOL ShowWindow(int nCmdShow);
    // Visible only when this window and all its ancestors have WS_VISIBLE.
    BOOL IsWindowVisible() const;
    // Returns TRUE when the window was disabled before.
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    // Moves the focus here: WM_KILLFOCUS to the old focus, then WM_SETFOCUS here. Returns the old.
    CWnd* SetFocus();
    static CWnd* PASCAL GetFocus();
    CWnd* SetActiveWindow();
    static CWnd* PASCAL GetActiveWindow();
    BOOL SetForegroundWindow();
    static CWnd* PASCAL GetForegroundWindow();
    CWnd* SetCapture();
    static CWnd* PASCAL GetCapture();
    static CWnd* PASCAL GetDesktopWindow();
    BOOL IsWindow() const; // this object is bound to a live window

    // ---- Painting (no-ops) ----
    void Invalidate(BOOL bErase = TRUE) {}
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE) {}
    void ValidateRect(LPCRECT lpRect) {}
    void UpdateWindow() {}
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) {
        return TRUE;
    }
    void SetRedraw(BOOL bRedraw = TRUE) {}
    // A device context of the window (platform/gdi.h); ReleaseDC frees it.
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* pDC);

    // ---- Scrolling ----
    // A scroll bar is shown while its range holds more than one page (SetScrollInfo with
    // max - min >= page > 0, or a range of more than one position when page is 0), and hidden
    // otherwise; showing or hiding one changes the client area and sends WM_SIZE.
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    int GetScrollPos(int nBar) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
    int GetScrollLimit(int nBar);
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    BOOL EnableScrollBar(int nSBFlags, UINT nArrowFlags = ESB_ENABLE_BOTH);
    virtual CScrollBar* GetScrollBarCtrl(int nBar) const;
    // Moves every child window by (xAmount, yAmount); nothing is painted.
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr,
                      LPCRECT lpClipRect = nullptr);

    // ---- Relations ----
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* pWndNewParent);
    CWnd* GetOwner() const;
    void SetOwner(CWnd* pOwnerWnd);
    CWnd* GetTopLevelParent() const;
    CWnd* GetTopLevelOwner() const;
    // The nearest ancestor that is a frame window (IsFrameWnd), or NULL.
    CFrameWnd* GetParentFrame() const;
    CFrameWnd* GetTopLevelFrame() const;
    BOOL IsChild(const CWnd* pWnd) const;
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetTopWindow() const;
    CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const;
    // The direct children, in z-order (the order of creation unless SetWindowPos changed it).
    std::vector<CWnd*> GetChildren() const;
    // Top-level windows only; either name may be NULL to match any.
    static CWnd* PASCAL FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName);

    // ---- Dialog items ----
    CWnd* GetDlgItem(int nID) const;
    void GetDlgItem(int nID, HWND* phWnd) const;
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const;
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton);
    // Next (or previous) visible, enabled child with WS_TABSTOP after pWndCtl, wrapping around.
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    // Dialog data exchange; CDataExchange and UpdateData belong to the dialog layer.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // ---- Timers ----
    // WM_TIMER is queued when the timer is due and the queue holds nothing else; a window has at
    // most one tick of a timer pending. With lpfnTimer the tick calls it instead of OnTimer.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse,
                      void(CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD) = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // ---- Message box (platform/msgbox.h); the caption defaults to the application name ----
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

    // ---- Modal loop: pumps messages until EndModalLoop ----
    int RunModalLoop(DWORD dwFlags = 0);
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int nResult);

    // ---- Window procedure ----
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Called on a control for a notification it sent to its parent, before the parent handles
    // it; TRUE means handled (the parent does not see it).
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // ---- Default handlers (each runs the default processing of its message) ----
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg void OnClose();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSysColorChange();
    afx_msg void OnCancelMode();
    afx_msg LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg LRESULT OnNcHitTest(CPoint point);

protected:
    // Modal-loop state (RunModalLoop / EndModalLoop).
    int m_nModalResult = -1;
    BOOL m_bInModalLoop = FALSE;

    DECLARE_MESSAGE_MAP()

private:
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
};

// ---- Win32 functions on handles --------------------------------------------------------------

PLATFORM_API LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
PLATFORM_API LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
PLATFORM_API BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
PLATFORM_API BOOL PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
PLATFORM_API BOOL IsWindow(HWND hWnd);
PLATFORM_API BOOL IsWindowVisible(HWND hWnd);
PLATFORM_API BOOL IsWindowEnabled(HWND hWnd);
PLATFORM_API BOOL EnableWindow(HWND hWnd, BOOL bEnable);
PLATFORM_API BOOL ShowWindow(HWND hWnd, int nCmdShow);
PLATFORM_API BOOL DestroyWindow(HWND hWnd);
PLATFORM_API HWND GetParent(HWND hWnd);
PLATFORM_API HWND GetWindow(HWND hWnd, UINT uCmd);
PLATFORM_API HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
PLATFORM_API int GetDlgCtrlID(HWND hWnd);
PLATFORM_API HWND FindWindow(LPCTSTR lpClassName, LPCTSTR lpWindowName);
PLATFORM_API HWND FindWindowA(LPCSTR lpClassName, LPCSTR lpWindowName);
PLATFORM_API HWND SetFocus(HWND hWnd);
PLATFORM_API HWND GetFocus();
PLATFORM_API BOOL SetWindowText(HWND hWnd, LPCTSTR lpString);
PLATFORM_API int GetWindowText(HWND hWnd, LPTSTR lpString, int nMaxCount);
PLATFORM_API int GetWindowTextLength(HWND hWnd);
PLATFORM_API int GetClassName(HWND hWnd, LPTSTR lpClassName, int nMaxCount);
PLATFORM_API BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
PLATFORM_API BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
PLATFORM_API BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
PLATFORM_API BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy,
                               UINT uFlags);
PLATFORM_API BOOL IsChild(HWND hWndParent, HWND hWnd);
PLATFORM_API BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
PLATFORM_API BOOL UpdateWindow(HWND hWnd);
PLATFORM_API HMENU GetMenu(HWND hWnd);
PLATFORM_API BOOL SetMenu(HWND hWnd, HMENU hMenu);
PLATFORM_API LONG GetWindowLong(HWND hWnd, int nIndex);
PLATFORM_API LONG SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong);
#ifndef GWL_STYLE
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_ID (-12)
#endif
// Window properties: a named value stored with the window until RemoveProp or destruction.
PLATFORM_API BOOL SetProp(HWND hWnd, LPCTSTR lpString, HANDLE hData);
PLATFORM_API HANDLE GetProp(HWND hWnd, LPCTSTR lpString);
PLATFORM_API HANDLE RemoveProp(HWND hWnd, LPCTSTR lpString);

// System metrics of the screenless platform: screen 1024 x 768, scroll bars 16, caption 19,
// menu bar 19, thin border 1, dialog frame 3, sizing frame 4, client edge 2, icons 32 (16 small).
PLATFORM_API int GetSystemMetrics(int nIndex);

// A unique class name for the given class styles and resources (the resources are ignored).
PLATFORM_API LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                                         HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);

namespace platform {

// Text measurement: 6 pixels per character, 13 pixels per line (the metric of platform/gdi.h).
PLATFORM_API CSize TextExtent(LPCTSTR text, int length = -1);

// State of a window that belongs to no CWnd member: a control layer keeps its per-window data
// here so that it survives a change of the CWnd bound to the window (SubclassWindow). Destroyed
// with the window.
PLATFORM_API std::shared_ptr<void>& WindowExtra(HWND hWnd);
// The same slot, or nullptr when hWnd names no window.
PLATFORM_API std::shared_ptr<void>* FindWindowExtra(HWND hWnd);

// The track position that the next WM_HSCROLL/WM_VSCROLL with SB_THUMBTRACK/SB_THUMBPOSITION
// reports through GetScrollInfo(SIF_TRACKPOS), for drivers that drag a thumb.
PLATFORM_API void SetScrollTrackPos(HWND hWnd, int nBar, int nTrackPos);
// Whether the window's scroll bar is shown.
PLATFORM_API bool IsScrollBarShown(HWND hWnd, int nBar);

// The object that handles a window's messages while no CWnd of the program is bound to it. The
// control layer installs a factory that makes an object of the control class for the window's
// class name (so an unbound "Edit" still behaves as an edit); NULL from it means a plain CWnd.
// The object is owned by the window and deleted with it.
using FallbackWindowFactory = CWnd* (*)(const char* className);
PLATFORM_API void SetFallbackWindowFactory(FallbackWindowFactory factory);

// Every top-level window, in creation order (for text dumps and tests).
PLATFORM_API std::vector<HWND> TopLevelWindows();
// Number of live windows.
PLATFORM_API size_t WindowCount();

} // namespace platform
