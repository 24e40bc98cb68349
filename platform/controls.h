// The standard controls without a screen.
//
// A control's state (items, selection, check state, text, columns and rows) is kept with its
// window, not in the C++ object (platform::WindowExtra), so a template control keeps its state
// when a page subclasses it with its own C++ class, and code that casts GetDlgItem() to a control
// class works as it did on the original platform. The default behaviour of a control lives in its
// class's DefWindowProc: it answers the control's messages (BM_SETCHECK, EM_SETSEL, CB_*,
// ACM_OPEN, ...), the text messages, typing (WM_CHAR) and mouse clicks, so that a derived class
// that handles WM_CHAR or BM_SETCHECK in its message map sees exactly what it would have seen, and
// its default processing (Default()) does what the control does.
//
// Notifications go to the parent as WM_COMMAND or WM_NOTIFY, where the window core reflects them
// to the control first (ON_*_REFLECT). The rule of the original platform is kept for what code
// does versus what a person does: SetCurSel, SetCheck on a button, SetCurSel on a tab send
// nothing; the user's counterparts (platform/test_driver.h) send the notification. Text changes
// of an edit send EN_CHANGE whoever makes them, as Win32 does.
#pragma once

#include <typeinfo>

#include "platform/collections.h"
#include "platform/control_models.h"
#include "platform/ctrl_types.h"
#include "platform/gdi.h"
#include "platform/wnd.h"

class COleDateTime;
class CTime;

// Window class names of the standard controls.
#define WC_STATIC "Static"
#define WC_BUTTON "Button"
#define WC_EDIT "Edit"
#define WC_COMBOBOX "ComboBox"
#define WC_LISTBOX "ListBox"
#define WC_LISTVIEW "SysListView32"
#define WC_HEADER "SysHeader32"
#define WC_IPADDRESS "SysIPAddress32"
#define WC_DATETIMEPICK "SysDateTimePick32"
#define WC_TABCONTROL "SysTabControl32"
#define WC_ANIMATE "SysAnimate32"
#define WC_PROGRESS "msctls_progress32"
#define WC_SCROLLBAR "ScrollBar"
#define WC_UPDOWN "msctls_updown32"
#define WC_STATUSBAR "msctls_statusbar32"
#define WC_TOOLTIPS "tooltips_class32"

typedef int(CALLBACK* PFNLVCOMPARE)(LPARAM, LPARAM, LPARAM);

PLATFORM_API HICON LoadIcon(HINSTANCE instance, LPCTSTR name);
PLATFORM_API BOOL DestroyIcon(HICON icon);

namespace platform {

// Per-window state of a control; every control kind derives its own.
struct PLATFORM_API ControlData {
    virtual ~ControlData();
};

// The state of type T kept with the window, made on first use. nullptr for a null handle or when
// the window already holds state of another kind.
template <class T> T* GetControlData(HWND hWnd) {
    std::shared_ptr<void>* slot = hWnd ? FindWindowExtra(hWnd) : nullptr;
    if (!slot)
        return nullptr;
    if (!*slot) {
        std::shared_ptr<ControlData> made = std::make_shared<T>();
        *slot = made;
    }
    // Every message to a control comes here: the exact kind is the usual answer, and comparing
    // kinds costs far less than a cast through the hierarchy.
    auto* data = static_cast<ControlData*>(slot->get());
    if (typeid(*data) == typeid(T))
        return static_cast<T*>(data);
    return dynamic_cast<T*>(data);
}

// Sends a control notification to the parent: WM_COMMAND with (id, code) and the control.
PLATFORM_API LRESULT NotifyParentCommand(HWND control, UINT code);
// Sends WM_NOTIFY to the parent; fills hwndFrom, idFrom and code of hdr.
PLATFORM_API LRESULT NotifyParent(HWND control, NMHDR& hdr, UINT code);

// What the icon of a handle is named (for dumps), or "".
PLATFORM_API CString IconName(HICON icon);
// The icon handle of an icon resource (nullptr when the id is unknown).
PLATFORM_API HICON LoadIconResource(UINT id);

// For control implementations: the text the window record holds, keeping it in step with a
// control's own text, and answering WM_GETTEXT / WM_GETTEXTLENGTH from a computed text.
PLATFORM_API CString RecordText(CWnd* wnd);
PLATFORM_API void SyncRecordText(CWnd* wnd, const std::string& text);
PLATFORM_API LRESULT AnswerGetText(UINT message, WPARAM wParam, LPARAM lParam,
                                   const std::string& text);

// The rows and columns of a report list window (nullptr when the window is no list).
PLATFORM_API ListModel* GetListModel(HWND list);

// A text clipboard for cut, copy and paste.
PLATFORM_API void SetClipboardText(const CString& text);
PLATFORM_API CString GetClipboardText();

} // namespace platform

// ---- CStatic ---------------------------------------------------------------------------------
class PLATFORM_API CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() = default;
    using CWnd::Create;
    virtual BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id = 0xFFFF);
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// ---- CButton ---------------------------------------------------------------------------------
class PLATFORM_API CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton() = default;
    using CWnd::Create;
    virtual BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE; sends no notification.
    int GetCheck() const;
    void SetCheck(int check);
    UINT GetState() const;
    void SetState(BOOL highlight);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;
    HBITMAP SetBitmap(HBITMAP bitmap);
    // Owner-drawn buttons: called with the drawing record whenever the button's look changes
    // (check, push, focus, enable, default state, text).
    virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// ---- CEdit -----------------------------------------------------------------------------------
class PLATFORM_API CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;
    using CWnd::Create;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetLimitText(UINT max);
    void LimitText(int max = 0) { SetLimitText(static_cast<UINT>(max)); }
    UINT GetLimitText() const;
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void SetSel(DWORD selection, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    DWORD GetSel() const;
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    BOOL GetModify() const;
    void SetModify(BOOL modified = TRUE);
    void SetPasswordChar(TCHAR ch);
    TCHAR GetPasswordChar() const;
    int GetLineCount() const;
    int LineLength(int line = -1) const;
    BOOL CanUndo() const { return FALSE; }
    BOOL Undo() { return FALSE; }
    void EmptyUndoBuffer() {}
    void Clear();
    void Copy();
    void Cut();
    void Paste();
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// ---- CComboBox -------------------------------------------------------------------------------
class PLATFORM_API CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox() = default;
    using CWnd::Create;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetCount() const;
    int GetCurSel() const;
    // Selects from code: no CBN_SELCHANGE. Out of range clears the selection and answers CB_ERR.
    int SetCurSel(int select);
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int FindString(int startAfter, LPCTSTR prefix) const;
    int FindStringExact(int startAfter, LPCTSTR text) const;
    int SelectString(int startAfter, LPCTSTR prefix);
    int GetLBText(int index, LPTSTR text) const;
    void GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    int SetItemDataPtr(int index, void* data) {
        return SetItemData(index, reinterpret_cast<DWORD_PTR>(data));
    }
    void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
    BOOL LimitText(int max);
    DWORD GetEditSel() const;
    BOOL SetEditSel(int start, int end);
    void ShowDropDown(BOOL show = TRUE);
    BOOL GetDroppedState() const;
    int SetDroppedWidth(UINT) { return 0; }
    int GetDroppedWidth() const { return 0; }
    int SetItemHeight(int, UINT) { return 0; }
    int GetItemHeight(int) const { return platform::kLineHeight; }
    int GetTopIndex() const { return 0; }
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// ---- CListBox (the few operations code needs) ------------------------------------------------
class PLATFORM_API CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    using CWnd::Create;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int select);
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int FindString(int startAfter, LPCTSTR prefix) const;
    int FindStringExact(int startAfter, LPCTSTR text) const;
    int SelectString(int startAfter, LPCTSTR prefix);
    void GetText(int index, CString& text) const;
    int GetTextLen(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// ---- CImageList ------------------------------------------------------------------------------
class PLATFORM_API CImageList {
public:
    CImageList() = default;
    virtual ~CImageList() = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
    BOOL DeleteImageList();
    int Add(HICON icon);
    int Add(CBitmap* bitmap, CBitmap* mask);
    int Add(CBitmap* bitmap, COLORREF mask);
    BOOL Remove(int index);
    int GetImageCount() const;
    COLORREF SetBkColor(COLORREF color);
    HICON ExtractIcon(int index);
    BOOL Draw(CDC*, int, POINT, UINT) { return TRUE; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }
    static CImageList* FromHandle(HIMAGELIST list);
    HIMAGELIST m_hImageList = nullptr;
    int m_cx = 0, m_cy = 0;
    UINT m_flags = 0;
    // The images, by icon name (or "bitmap").
    std::vector<CString> m_images;
};

// ---- CHeaderCtrl -----------------------------------------------------------------------------
// The header of a report list: reads and changes the list's columns.
class PLATFORM_API CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    int GetItemCount() const;
    BOOL GetItem(int pos, HDITEM* item) const;
    BOOL SetItem(int pos, HDITEM* item);
    BOOL GetItemRect(int index, LPRECT rect) const;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// ---- CListCtrl -------------------------------------------------------------------------------
class PLATFORM_API CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl() = default;
    using CWnd::Create;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int InsertColumn(int col, const LVCOLUMN* column);
    int InsertColumn(int col, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1,
                     int subItem = -1);
    BOOL DeleteColumn(int col);
    BOOL GetColumn(int col, LVCOLUMN* column) const;
    BOOL SetColumn(int col, const LVCOLUMN* column);
    int GetColumnWidth(int col) const;
    BOOL SetColumnWidth(int col, int cx);
    CHeaderCtrl* GetHeaderCtrl() const;

    int GetItemCount() const;
    int InsertItem(const LVITEM* item);
    int InsertItem(int index, LPCTSTR text);
    int InsertItem(int index, LPCTSTR text, int image);
    int InsertItem(UINT mask, int index, LPCTSTR text, UINT state, UINT stateMask, int image,
                   LPARAM data);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    BOOL GetItem(LVITEM* item) const;
    BOOL SetItem(const LVITEM* item);
    BOOL SetItem(int index, int subItem, UINT mask, LPCTSTR text, int image, UINT state,
                 UINT stateMask, LPARAM data);
    BOOL SetItemText(int index, int subItem, LPCTSTR text);
    CString GetItemText(int index, int subItem) const;
    int GetItemText(int index, int subItem, LPTSTR text, int len) const;
    BOOL SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    BOOL SetItemState(int index, UINT state, UINT mask);
    BOOL SetItemState(int index, LVITEM* item);
    UINT GetItemState(int index, UINT mask) const;
    int GetNextItem(int start, int flags) const;
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
    UINT GetSelectedCount() const;
    int GetSelectionMark() const;
    int SetSelectionMark(int index);
    DWORD SetExtendedStyle(DWORD exStyle);
    DWORD GetExtendedStyle() const;
    // Check boxes (LVS_EX_CHECKBOXES): the state image of the row.
    BOOL GetCheck(int index) const;
    BOOL SetCheck(int index, BOOL check = TRUE);
    int GetStringWidth(LPCTSTR text) const;
    BOOL EnsureVisible(int index, BOOL partialOk);
    int GetTopIndex() const;
    int GetCountPerPage() const;
    BOOL GetItemRect(int index, LPRECT rect, UINT code) const;
    BOOL GetSubItemRect(int index, int subItem, int area, CRect& rect) const;
    int HitTest(CPoint point, UINT* flags = nullptr) const;
    BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data);
    BOOL RedrawItems(int, int) { return TRUE; }
    BOOL Update(int) { return TRUE; }
    BOOL SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    BOOL SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    BOOL SetTextBkColor(COLORREF color);
    COLORREF GetTextBkColor() const;
    CImageList* SetImageList(CImageList* list, int kind);
    CImageList* GetImageList(int kind) const;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// ---- CIPAddressCtrl --------------------------------------------------------------------------
class PLATFORM_API CIPAddressCtrl : public CWnd {
    DECLARE_DYNAMIC(CIPAddressCtrl)
public:
    CIPAddressCtrl() = default;
    using CWnd::Create;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetAddress(BYTE f0, BYTE f1, BYTE f2, BYTE f3);
    void SetAddress(DWORD address);
    // The number of non-blank fields; blank fields read as 0.
    int GetAddress(BYTE& f0, BYTE& f1, BYTE& f2, BYTE& f3) const;
    int GetAddress(DWORD& address) const;
    BOOL IsBlank() const;
    void ClearAddress();
    void SetFieldFocus(WORD field);
    void SetFieldRange(int field, BYTE lower, BYTE upper);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// ---- CDateTimeCtrl ---------------------------------------------------------------------------
class PLATFORM_API CDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    using CWnd::Create;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // A null bound leaves that side open. Answers FALSE for an invalid date.
    BOOL SetRange(const COleDateTime* minimum, const COleDateTime* maximum);
    BOOL SetRange(const CTime* minimum, const CTime* maximum);
    // GDTR_MIN | GDTR_MAX for the bounds that are set.
    DWORD GetRange(COleDateTime* minimum, COleDateTime* maximum) const;
    DWORD GetRange(CTime* minimum, CTime* maximum) const;
    // A time outside the range is refused (FALSE) and changes nothing.
    BOOL SetTime(const COleDateTime& time);
    BOOL SetTime(const CTime* time);
    BOOL SetTime(LPSYSTEMTIME time);
    BOOL GetTime(COleDateTime& time) const;
    DWORD GetTime(CTime& time) const;
    DWORD GetTime(LPSYSTEMTIME time) const;
    BOOL SetFormat(LPCTSTR format);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// ---- CTabCtrl --------------------------------------------------------------------------------
class PLATFORM_API CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    using CWnd::Create;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    LONG InsertItem(int index, LPCTSTR text);
    LONG InsertItem(int index, LPCTSTR text, int image);
    LONG InsertItem(int index, TCITEM* item);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL GetItem(int index, TCITEM* item) const;
    BOOL SetItem(int index, TCITEM* item);
    int GetCurSel() const;
    // From code: no TCN_SELCHANGING / TCN_SELCHANGE.
    int SetCurSel(int index);
    int GetCurFocus() const;
    void SetCurFocus(int index);
    // Tabs are laid out left to right from (2, 2), each its text width plus 12 wide, 20 high.
    BOOL GetItemRect(int index, LPRECT rect) const;
    void AdjustRect(BOOL larger, LPRECT rect);
    CImageList* SetImageList(CImageList* list);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// ---- CAnimateCtrl ----------------------------------------------------------------------------
class PLATFORM_API CAnimateCtrl : public CWnd {
    DECLARE_DYNAMIC(CAnimateCtrl)
public:
    using CWnd::Create;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Opens a clip file: FALSE when the file does not exist.
    BOOL Open(LPCTSTR fileName);
    BOOL Open(UINT resourceId);
    BOOL Play(UINT from, UINT to, UINT repeat);
    BOOL Stop();
    BOOL Close();
    BOOL Seek(UINT to);
    // State for tests and dumps.
    CString GetOpenFile() const;
    BOOL IsPlaying() const;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// ---- CProgressCtrl ---------------------------------------------------------------------------
class PLATFORM_API CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    using CWnd::Create;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    int GetPos() const;
    int SetPos(int pos);
    int OffsetPos(int delta);
    int SetStep(int step);
    int StepIt();
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// ---- CSpinButtonCtrl, CScrollBar ------------------------------------------------------------
class PLATFORM_API CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    using CWnd::Create;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    int SetPos(int pos);
    int GetPos() const;
    CWnd* SetBuddy(CWnd* buddy);
    CWnd* GetBuddy() const;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class PLATFORM_API CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    using CWnd::Create;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetScrollPos() const;
    int SetScrollPos(int pos, BOOL redraw = TRUE);
    void GetScrollRange(LPINT minPos, LPINT maxPos) const;
    void SetScrollRange(int minPos, int maxPos, BOOL redraw = TRUE);
    BOOL SetScrollInfo(LPSCROLLINFO info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO info, UINT mask = SIF_ALL);
    void ShowScrollBar(BOOL show = TRUE);
    BOOL EnableScrollBar(UINT) { return TRUE; }
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// ---- CStatusBarCtrl --------------------------------------------------------------------------
class PLATFORM_API CStatusBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CStatusBarCtrl)
public:
    using CWnd::Create;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Right edges of the parts; -1 reaches the right end.
    BOOL SetParts(int count, int* rightEdges);
    int GetParts(int count, int* rightEdges) const;
    BOOL SetText(LPCTSTR text, int part, int type);
    CString GetText(int part, int* type = nullptr) const;
    int GetTextLength(int part, int* type = nullptr) const;
    void SetMinHeight(int height);
    BOOL SetSimple(BOOL simple = TRUE);
    BOOL IsSimple() const;
    BOOL GetRect(int part, LPRECT rect) const;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// ---- CToolTipCtrl: accepted and never shown --------------------------------------------------
class PLATFORM_API CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    using CWnd::Create;
    virtual BOOL Create(CWnd* parent, DWORD style = 0);
    BOOL AddTool(CWnd*, LPCTSTR = nullptr, LPCRECT = nullptr, UINT_PTR = 0) { return TRUE; }
    BOOL AddTool(CWnd*, UINT, LPCRECT = nullptr, UINT_PTR = 0) { return TRUE; }
    void DelTool(CWnd*, UINT_PTR = 0) {}
    void UpdateTipText(LPCTSTR, CWnd*, UINT_PTR = 0) {}
    void Activate(BOOL) {}
    void RelayEvent(LPMSG) {}
    int SetMaxTipWidth(int) { return 0; }
    void SetDelayTime(UINT) {}
    int GetToolCount() const { return 0; }
};
