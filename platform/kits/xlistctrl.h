// The list-control kit: a report list whose cells can hold check boxes, colours and drop-down
// lists, with check boxes in column headers; and an advanced combo box.
//
// Cell state lives with the list's rows (platform::ListModel), so it moves with its row when rows
// are inserted or deleted through any list operation. A click on a cell with a check box toggles
// it and tells the parent with WM_XLISTCTRL_CHECKBOX_CLICKED (wParam the row, lParam the column)
// before the usual NM_CLICK. A header check box (state 1 unchecked, 2 checked, 0 none) is set and
// read by code; a click on a column header reaches the parent as LVN_COLUMNCLICK, and the header
// check box toggles together with that column's cells only when EnableHeaderCheckToggle is on
// (pages that flip the header themselves in their column-click handler leave it off).
#pragma once

#include "platform/collections.h"
#include "platform/controls.h"

#include <vector>

#define WM_XLISTCTRL_COMBO_SELECTION (WM_USER + 0x7F01)
#define WM_XLISTCTRL_EDIT_END (WM_USER + 0x7F02)
#define WM_XLISTCTRL_CHECKBOX_CLICKED (WM_USER + 0x7F03)

#define XHEADERCTRL_NO_IMAGE 0
#define XHEADERCTRL_UNCHECKED_IMAGE 1
#define XHEADERCTRL_CHECKED_IMAGE 2

class PLATFORM_API CXHeaderCtrl : public CHeaderCtrl {
    DECLARE_DYNAMIC(CXHeaderCtrl)
public:
    // Header check states of the list's columns.
    int GetCheckedState(int col) const;
    void SetCheckedState(int col, int state);
    std::vector<int> m_checkStates;
};

class PLATFORM_API CXListCtrl : public CListCtrl {
    DECLARE_DYNAMIC(CXListCtrl)
public:
    CXListCtrl();
    ~CXListCtrl() override;

    int InsertItem(int index, LPCTSTR text);
    int InsertItem(int index, LPCTSTR text, COLORREF textColor, COLORREF backColor);
    int InsertItem(const LVITEM* item) { return CListCtrl::InsertItem(item); }
    BOOL SetItemText(int index, int subItem, LPCTSTR text);
    BOOL SetItemText(int index, int subItem, LPCTSTR text, COLORREF textColor, COLORREF backColor);
    CString GetItemText(int index, int subItem) const {
        return CListCtrl::GetItemText(index, subItem);
    }
    BOOL DeleteItem(int index) { return CListCtrl::DeleteItem(index); }
    BOOL DeleteAllItems() { return CListCtrl::DeleteAllItems(); }
    int GetColumns() const;

    // Cell check boxes: 0 unchecked, 1 checked; -1 removes the box. GetCheckbox answers -1 for a
    // cell without one.
    BOOL SetCheckbox(int index, int subItem, int checkedState);
    int GetCheckbox(int index, int subItem) const;
    // Header check boxes: XHEADERCTRL_NO_IMAGE, _UNCHECKED_IMAGE or _CHECKED_IMAGE.
    BOOL SetHeaderCheckedState(int col, int state);
    int GetHeaderCheckedState(int col) const;
    void EnableHeaderCheckToggle(BOOL enable) { m_bHeaderToggle = enable; }

    // Colours are stored and read back; nothing is painted.
    BOOL SetItemColors(int index, int subItem, COLORREF textColor, COLORREF backColor);
    void GetItemColors(int index, int subItem, COLORREF& textColor, COLORREF& backColor) const;
    BOOL SetBold(int index, int subItem, BOOL bold);
    BOOL GetBold(int index, int subItem) const;
    BOOL SetEnabled(int index, BOOL enabled);
    BOOL GetEnabled(int index) const;

    // A cell edited through a drop-down list of these texts; the cell shows the selected text.
    BOOL SetComboBox(int index, int subItem, BOOL enable, CStringArray* items, int listHeight,
                     int initialSel, BOOL sort = FALSE);
    CString GetComboText(int index, int subItem) const { return GetItemText(index, subItem); }
    // What a person does when picking entry `choice` of a cell's drop-down list.
    BOOL PickComboEntry(int index, int subItem, int choice);

    int GetCurSel() const;
    BOOL SetCurSel(int index, BOOL ensureVisible = FALSE);

    CXHeaderCtrl m_HeaderCtrl;

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void ClickCell(CPoint point);
    BOOL m_bHeaderToggle = FALSE;
};

// A combo box with a richer drop-down; here it behaves as a combo box.
class PLATFORM_API CAdvComboBox : public CComboBox {
    DECLARE_DYNAMIC(CAdvComboBox)
public:
    CAdvComboBox() = default;
    explicit CAdvComboBox(BOOL) {}
    void SetMinVisibleItems(int) {}
    int GetDefaultVisibleItems() const { return 8; }
};
