/*
 * Implements the list kit on the platform list control. Header check states live in a vector on
 * CXHeaderCtrl indexed by column. Per-cell check boxes, colours, bold flags and drop-down texts,
 * and each row's enabled flag, live in the platform::ListModel row that RowOf finds through the
 * window handle. Mouse presses enter through DefWindowProc: presses on disabled rows are dropped,
 * row hits go to ClickCell and header-band hits to the column toggle, and only then does the
 * default list behaviour run.
 */
#include "platform/kits/xlistctrl.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CXHeaderCtrl, CHeaderCtrl)
IMPLEMENT_DYNAMIC(CXListCtrl, CListCtrl)
IMPLEMENT_DYNAMIC(CAdvComboBox, CComboBox)

using platform::ListModel;

// A column never set, or out of range, reads as XHEADERCTRL_NO_IMAGE, so a header without boxes
// needs no setup.
int CXHeaderCtrl::GetCheckedState(int col) const {
    return col >= 0 && col < static_cast<int>(m_checkStates.size())
               ? m_checkStates[static_cast<size_t>(col)]
               : XHEADERCTRL_NO_IMAGE;
}

void CXHeaderCtrl::SetCheckedState(int col, int state) {
    if (col < 0)
        return;
    // A column past the end grows the vector and fills the gap with XHEADERCTRL_NO_IMAGE: setting
    // column 3 on an empty vector leaves columns 0 to 2 without a box.
    if (static_cast<int>(m_checkStates.size()) <= col)
        m_checkStates.resize(static_cast<size_t>(col) + 1, XHEADERCTRL_NO_IMAGE);
    m_checkStates[static_cast<size_t>(col)] = state;
}

CXListCtrl::CXListCtrl() = default;
CXListCtrl::~CXListCtrl() = default;

namespace {
// Answers null when the window has no model or the index is out of range. The pointer points into
// the model's row vector, so it is used only within one call.
ListModel::Row* RowOf(const CWnd* list, int index) {
    ListModel* m = platform::GetListModel(list->m_hWnd);
    if (!m || !m->Valid(index))
        return nullptr;
    return &m->rows[static_cast<size_t>(index)];
}
} // namespace

int CXListCtrl::InsertItem(int index, LPCTSTR text) {
    return CListCtrl::InsertItem(index, text);
}

int CXListCtrl::InsertItem(int index, LPCTSTR text, COLORREF textColor, COLORREF backColor) {
    int row = CListCtrl::InsertItem(index, text);
    // Colours go to column 0, and only after a successful insert, so a failed insert leaves no
    // stray cell state.
    if (row >= 0)
        SetItemColors(row, 0, textColor, backColor);
    return row;
}

BOOL CXListCtrl::SetItemText(int index, int subItem, LPCTSTR text) {
    return CListCtrl::SetItemText(index, subItem, text);
}

BOOL CXListCtrl::SetItemText(int index, int subItem, LPCTSTR text, COLORREF textColor,
                             COLORREF backColor) {
    // The && short-circuits, so colours are stored only when the text was set.
    return CListCtrl::SetItemText(index, subItem, text) &&
           SetItemColors(index, subItem, textColor, backColor);
}

int CXListCtrl::GetColumns() const {
    ListModel* m = platform::GetListModel(m_hWnd);
    return m ? static_cast<int>(m->columns.size()) : 0;
}

BOOL CXListCtrl::SetCheckbox(int index, int subItem, int checkedState) {
    ListModel::Row* r = RowOf(this, index);
    if (!r || subItem < 0)
        return FALSE;
    // Any negative value removes the box (-1), zero unchecks and any other value checks, so 5 is
    // stored as 1.
    r->Extra(subItem).check = checkedState < 0 ? -1 : (checkedState ? 1 : 0);
    return TRUE;
}

int CXListCtrl::GetCheckbox(int index, int subItem) const {
    ListModel::Row* r = RowOf(this, index);
    // Reads extras with a bound check instead of Extra, so a cell that never had state answers -1,
    // the same as a cell without a box.
    if (!r || subItem < 0 || subItem >= static_cast<int>(r->extras.size()))
        return -1;
    return r->extras[static_cast<size_t>(subItem)].check;
}

BOOL CXListCtrl::SetHeaderCheckedState(int col, int state) {
    // Only existing columns and the three defined states are accepted; anything else leaves the
    // header untouched.
    if (col < 0 || col >= GetColumns() || state < XHEADERCTRL_NO_IMAGE ||
        state > XHEADERCTRL_CHECKED_IMAGE)
        return FALSE;
    m_HeaderCtrl.SetCheckedState(col, state);
    return TRUE;
}

int CXListCtrl::GetHeaderCheckedState(int col) const {
    return m_HeaderCtrl.GetCheckedState(col);
}

BOOL CXListCtrl::SetItemColors(int index, int subItem, COLORREF textColor, COLORREF backColor) {
    ListModel::Row* r = RowOf(this, index);
    if (!r || subItem < 0)
        return FALSE;
    r->Extra(subItem).text = textColor;
    r->Extra(subItem).back = backColor;
    return TRUE;
}

void CXListCtrl::GetItemColors(int index, int subItem, COLORREF& textColor,
                               COLORREF& backColor) const {
    // Starts from the control's colours and overrides each only where the cell stores something
    // other than kDefaultColor, so a cell can set just its text colour and keep the list
    // background.
    textColor = GetTextColor();
    backColor = GetTextBkColor();
    ListModel::Row* r = RowOf(this, index);
    if (!r || subItem < 0 || subItem >= static_cast<int>(r->extras.size()))
        return;
    const auto& e = r->extras[static_cast<size_t>(subItem)];
    if (e.text != ListModel::kDefaultColor)
        textColor = e.text;
    if (e.back != ListModel::kDefaultColor)
        backColor = e.back;
}

BOOL CXListCtrl::SetBold(int index, int subItem, BOOL bold) {
    ListModel::Row* r = RowOf(this, index);
    if (!r || subItem < 0)
        return FALSE;
    r->Extra(subItem).bold = bold != FALSE;
    return TRUE;
}

BOOL CXListCtrl::GetBold(int index, int subItem) const {
    ListModel::Row* r = RowOf(this, index);
    return r && subItem >= 0 && subItem < static_cast<int>(r->extras.size()) &&
           r->extras[static_cast<size_t>(subItem)].bold;
}

BOOL CXListCtrl::SetEnabled(int index, BOOL enabled) {
    ListModel::Row* r = RowOf(this, index);
    if (!r)
        return FALSE;
    r->enabled = enabled != FALSE;
    return TRUE;
}

BOOL CXListCtrl::GetEnabled(int index) const {
    ListModel::Row* r = RowOf(this, index);
    return r && r->enabled;
}

BOOL CXListCtrl::SetComboBox(int index, int subItem, BOOL enable, CStringArray* items, int,
                             int initialSel, BOOL sort) {
    ListModel::Row* r = RowOf(this, index);
    if (!r || subItem < 0)
        return FALSE;
    auto& extra = r->Extra(subItem);
    // Clearing first means enable FALSE or a null array removes the drop-down and still succeeds.
    extra.comboItems.clear();
    if (!enable || !items)
        return TRUE;
    for (INT_PTR i = 0; i < items->GetSize(); ++i)
        extra.comboItems.push_back(items->GetAt(i).str());
    // Sorting happens before initialSel is applied, so initialSel indexes the sorted list; an
    // out-of-range initialSel leaves the cell text unchanged.
    if (sort)
        std::sort(extra.comboItems.begin(), extra.comboItems.end(),
                  [](const std::string& a, const std::string& b) {
                      return platform::CompareNoCase(a, b) < 0;
                  });
    if (initialSel >= 0 && initialSel < static_cast<int>(extra.comboItems.size()))
        CListCtrl::SetItemText(index, subItem,
                               extra.comboItems[static_cast<size_t>(initialSel)].c_str());
    return TRUE;
}

BOOL CXListCtrl::PickComboEntry(int index, int subItem, int choice) {
    ListModel::Row* r = RowOf(this, index);
    // Refused when the row or the whole control is disabled, the cell has no stored state or the
    // choice is out of range.
    if (!r || !r->enabled || !IsWindowEnabled() || subItem < 0 ||
        subItem >= static_cast<int>(r->extras.size()))
        return FALSE;
    const auto& items = r->extras[static_cast<size_t>(subItem)].comboItems;
    if (choice < 0 || choice >= static_cast<int>(items.size()))
        return FALSE;
    // The text changes before the parent is told, so its handler already reads the new text.
    CListCtrl::SetItemText(index, subItem, items[static_cast<size_t>(choice)].c_str());
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_XLISTCTRL_COMBO_SELECTION, static_cast<WPARAM>(index),
                            static_cast<LPARAM>(subItem));
    return TRUE;
}

int CXListCtrl::GetCurSel() const {
    return GetNextItem(-1, LVNI_SELECTED);
}

BOOL CXListCtrl::SetCurSel(int index, BOOL ensureVisible) {
    // Index -1 clears selection and focus from every item, so at most one row stays selected, and
    // a negative index leaves none.
    SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (index < 0)
        return TRUE;
    if (ensureVisible)
        EnsureVisible(index, FALSE);
    return SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CXListCtrl::ClickCell(CPoint point) {
    int row = HitTest(point);
    if (row < 0)
        return;
    // Columns are found by summing widths from x 0: with widths 100 and 80, x 130 passes column 0
    // (0 to 99) and lands in column 1 (100 to 179).
    int left = 0;
    int sub = -1;
    for (int c = 0; c < GetColumns(); ++c) {
        int w = GetColumnWidth(c);
        if (point.x >= left && point.x < left + w) {
            sub = c;
            break;
        }
        left += w;
    }
    // Only cells with a box toggle, between 0 and 1, and the parent hears of it after the new
    // state is stored.
    if (sub < 0 || GetCheckbox(row, sub) < 0)
        return;
    SetCheckbox(row, sub, GetCheckbox(row, sub) ? 0 : 1);
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_XLISTCTRL_CHECKBOX_CLICKED, static_cast<WPARAM>(row),
                            static_cast<LPARAM>(sub));
}

LRESULT CXListCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) {
        CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        int row = HitTest(pt);
        // Returning without default processing means the row is neither selected nor reported as
        // clicked.
        if (row >= 0 && !GetEnabled(row))
            return 0; // a disabled row takes no clicks
        if (row >= 0) {
            ClickCell(pt);
        } else if (m_bHeaderToggle && pt.y >= 0 && pt.y < 20) {
            int left = 0;
            for (int c = 0; c < GetColumns(); ++c) {
                int w = GetColumnWidth(c);
                if (pt.x >= left && pt.x < left + w) {
                    int state = GetHeaderCheckedState(c);
                    if (state != XHEADERCTRL_NO_IMAGE) {
                        // Unchecked becomes checked and any other state unchecked; each row's cell
                        // in that column that has a box follows, while cells without a box stay as
                        // they are.
                        bool check = state == XHEADERCTRL_UNCHECKED_IMAGE;
                        SetHeaderCheckedState(c, check ? XHEADERCTRL_CHECKED_IMAGE
                                                       : XHEADERCTRL_UNCHECKED_IMAGE);
                        for (int r = 0; r < GetItemCount(); ++r)
                            if (GetCheckbox(r, c) >= 0)
                                SetCheckbox(r, c, check ? 1 : 0);
                    }
                    break;
                }
                left += w;
            }
        }
    }
    // Every message still reaches the default procedure, so the toggles above happen before the
    // list's own click handling.
    return CListCtrl::DefWindowProc(message, wParam, lParam);
}
