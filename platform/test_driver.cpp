/*
 * Drives a user interface from tests by sending the mouse, keyboard and command messages a user's
 * actions would cause, after checking that the target window could take input at all. Each action
 * returns false with a readable reason in m_refusal when it cannot be done, and clears that reason
 * on success. Dialogs that would block are answered from queues the test fills beforehand: file
 * dialogs and modal dialogs through handlers the constructor installs, message boxes through a
 * scripted object. Ok and Report then tell whether every queued answer was used and nothing
 * unexpected appeared. Many actions re-check ::IsWindow between messages because a handler may
 * destroy the window they act on.
 */
#include "platform/test_driver.h"

#include "platform/datetime.h"
#include "platform/kits/outbar.h"
#include "platform/kits/xlistctrl.h"
#include "platform/menu.h"

#include <sstream>

namespace platform {

// With manualClock the driver holds a manual clock for its whole lifetime, which AdvanceClock
// moves; without it AdvanceClock does nothing.
TestDriver::TestDriver(bool manualClock) {
    if (manualClock)
        m_clock = std::make_unique<ScopedManualClock>();
    m_boxes = std::make_unique<ScriptedMessageBoxes>();
    // Every file dialog request is recorded, then answered from m_fileAnswers in the order queued.
    // With nothing queued it is counted as unexpected and gets a default answer, the same value
    // CancelNextFileDialog queues. The previous handler is kept for the destructor.
    m_previousFileHandler = SetFileDialogHandler([this](const FileDialogRequest& request) {
        m_fileDialogs.push_back(request);
        if (m_fileAnswers.empty()) {
            ++m_unexpectedFileDialogs;
            return FileDialogAnswer{};
        }
        FileDialogAnswer answer = m_fileAnswers.front();
        m_fileAnswers.pop_front();
        return answer;
    });
    // Each queued handler answers exactly one modal dialog, first queued first; with none queued
    // the dialog is counted as unexpected and false is returned.
    m_previousModalHandler = SetModalDialogHandler([this](CDialog& dialog) {
        if (m_modalHandlers.empty()) {
            ++m_unexpectedModals;
            return false;
        }
        ModalDialogHandler handler = m_modalHandlers.front();
        m_modalHandlers.pop_front();
        return handler(dialog);
    });
}

// Both handlers capture this, so they are put back to the previous ones here, in the reverse order
// of installation.
TestDriver::~TestDriver() {
    SetModalDialogHandler(m_previousModalHandler);
    SetFileDialogHandler(m_previousFileHandler);
}

// Checks run in order: the window exists, is visible, it and each child-style ancestor are
// enabled, and its top-level window is enabled. The first failure becomes m_refusal; success
// clears it so no stale reason survives.
bool TestDriver::CanTakeInput(CWnd* wnd, const char* what) {
    if (!wnd || !wnd->IsWindow()) {
        m_refusal = std::string(what) + ": no such window";
        return false;
    }
    if (!wnd->IsWindowVisible()) {
        m_refusal = std::string(what) + ": not visible";
        return false;
    }
    // The walk climbs parents only while the current window has WS_CHILD, so it stops at the first
    // popup or top-level window; the separate top-level check follows for that reason.
    for (CWnd* w = wnd; w; w = (w->GetStyle() & WS_CHILD) ? w->GetParent() : nullptr) {
        if (!w->IsWindowEnabled()) {
            m_refusal =
                std::string(what) + (w == wnd ? ": disabled" : ": a window above is disabled");
            return false;
        }
    }
    CWnd* top = wnd->GetTopLevelParent();
    if (top && !top->IsWindowEnabled()) {
        m_refusal = std::string(what) + ": its top-level window is disabled";
        return false;
    }
    m_refusal.clear();
    return true;
}

// wParam is MK_LBUTTON for button-down and double-click messages and 0 for button-up, since the
// button is then released. The message is first offered to AfxPreTranslateMessage as a message
// loop would, and is sent directly only if nothing consumed it and the window still exists.
void TestDriver::SendMouse(CWnd* wnd, UINT message, CPoint point) {
    MSG m{wnd->m_hWnd,
          message,
          message == WM_LBUTTONUP ? 0u : static_cast<WPARAM>(MK_LBUTTON),
          MAKELPARAM(point.x, point.y),
          0,
          {point.x, point.y}};
    if (!AfxPreTranslateMessage(&m) && ::IsWindow(m.hwnd))
        ::SendMessage(m.hwnd, m.message, m.wParam, m.lParam);
}

void TestDriver::SendKeyMessage(CWnd* wnd, UINT message, WPARAM wParam) {
    // lParam 1 is a repeat count of one.
    MSG m{wnd->m_hWnd, message, wParam, 1, 0, {0, 0}};
    if (!AfxPreTranslateMessage(&m) && ::IsWindow(m.hwnd))
        ::SendMessage(m.hwnd, m.message, m.wParam, m.lParam);
}

// The click lands in the centre of the client area: an 80x24 client is clicked at (40,12).
bool TestDriver::Click(CWnd* control) {
    if (!CanTakeInput(control, "click"))
        return false;
    HWND h = control->m_hWnd;
    CRect rc;
    control->GetClientRect(&rc);
    CPoint center(rc.Width() / 2, rc.Height() / 2);
    if (control->GetClassName().CompareNoCase(WC_STATIC) == 0) {
        // Statics take no focus; only a notifying one tells its parent.
        if (control->GetStyle() & SS_NOTIFY)
            NotifyParentCommand(h, STN_CLICKED);
        return true;
    }
    // Setting the focus runs focus handlers that may destroy the control, hence the check before
    // any mouse message.
    control->SetFocus();
    if (!::IsWindow(h))
        return true;
    SendMouse(control, WM_LBUTTONDOWN, center);
    // The button-up goes only to a window that survived the button-down, and the CWnd is looked up
    // again from the handle.
    if (::IsWindow(h))
        SendMouse(CWnd::FromHandle(h), WM_LBUTTONUP, center);
    return true;
}

// CB_SETCURSEL alone does not notify the parent, so CBN_SELCHANGE is sent afterwards as a user's
// pick would cause.
bool TestDriver::PickCombo(CComboBox* combo, int index) {
    if (!CanTakeInput(combo, "pick"))
        return false;
    if (index < 0 || index >= combo->GetCount()) {
        m_refusal = "pick: no entry " + std::to_string(index);
        return false;
    }
    combo->SetFocus();
    combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    NotifyParentCommand(combo->m_hWnd, CBN_SELCHANGE);
    return true;
}

// Picking by text: the entry's index, or a refusal.
template <class Box> bool TestDriver::PickByText(Box* box, const char* text) {
    if (!box) {
        m_refusal = "pick: no such window";
        return false;
    }
    // The -1 start makes FindStringExact search the whole list from its first entry; the refusal
    // quotes the text looked for.
    int index = box->FindStringExact(-1, text);
    if (index < 0) {
        m_refusal = std::string("pick: no entry \"") + text + "\"";
        return false;
    }
    return Pick(box, index);
}

bool TestDriver::PickCombo(CComboBox* combo, const char* text) {
    return PickByText(combo, text);
}

namespace {

// Where a click in the first column lands right of the list's own check box.
constexpr int kRightOfCheckBox = 18;

// The first visible column of the row whose cell holds no cell check box: where a click on the
// row's text lands, selecting the row without toggling a box. -1 when there is none.
int TextColumn(CListCtrl* list, ListModel* m, int row) {
    // A CXListCtrl may keep a check box in any cell; a plain list has only its own box at the left
    // of the first column.
    auto* xlist = dynamic_cast<CXListCtrl*>(list);
    const bool listBoxes = (list->GetExtendedStyle() & LVS_EX_CHECKBOXES) != 0;
    const int cols = static_cast<int>(m->columns.size());
    for (int c = 0; c < cols; ++c) {
        const int width = list->GetColumnWidth(c);
        // The list's own box fills the left of the first column: too narrow, it holds no text.
        const bool boxOnly = c == 0 && listBoxes && width <= kRightOfCheckBox;
        // Columns narrower than 2 pixels count as hidden. Example: with LVS_EX_CHECKBOXES and
        // column 0 of width 18, column 0 is box only and column 1 is tried; at width 100, column 0
        // is taken.
        if (width >= 2 && !boxOnly && !(xlist && xlist->GetCheckbox(row, c) >= 0))
            return c;
    }
    return -1;
}

// A point inside the cell; without a column (or for a zero-width one, which is not clickable)
// the row's first text cell is taken.
bool CellPoint(CListCtrl* list, int row, int column, CPoint& point) {
    ListModel* m = GetListModel(list->m_hWnd);
    // Rows the list's model does not hold have no point, so the caller can refuse them.
    if (!m || !m->Valid(row))
        return false;
    const int cols = static_cast<int>(m->columns.size());
    // An out-of-range or hidden column falls back to the row's first text cell.
    if (column < 0 || column >= cols || list->GetColumnWidth(column) < 2)
        column = TextColumn(list, m, row);
    CRect rc;
    if (column < 0 || !list->GetSubItemRect(row, column, 0, rc))
        return false;
    // Right of a row's check box, when the point is in the first column.
    int x = rc.left + rc.Width() / 2;
    // Example: a first-column cell from x=0 with width 30 has its centre at 15, inside the box
    // area, so x moves to 18; a cell no wider than 18 keeps its centre.
    if (column == 0 && x < kRightOfCheckBox && rc.Width() > kRightOfCheckBox)
        x = kRightOfCheckBox;
    point = CPoint(x, rc.top + rc.Height() / 2);
    return true;
}

} // namespace

bool TestDriver::ClickListRow(CListCtrl* list, int row, int column) {
    if (!CanTakeInput(list, "click row"))
        return false;
    CPoint pt;
    if (!CellPoint(list, row, column, pt)) {
        ListModel* m = GetListModel(list->m_hWnd);
        // The refusal tells a missing row apart from a row that has no text cell to click.
        m_refusal = m && m->Valid(row)
                        ? "click row: row " + std::to_string(row) + " shows no text to click"
                        : "click row: no row " + std::to_string(row);
        return false;
    }
    HWND h = list->m_hWnd;
    SendMouse(list, WM_LBUTTONDOWN, pt);
    if (::IsWindow(h))
        SendMouse(CWnd::FromHandle(h), WM_LBUTTONUP, pt);
    return true;
}

bool TestDriver::DoubleClickListRow(CListCtrl* list, int row, int column) {
    if (!ClickListRow(list, row, column))
        return false;
    CPoint pt;
    // The point is computed again because the first click may have changed the list; when the row
    // or window is gone the single click still counts as done. The down, up, double-click, up
    // sequence is what a real double click produces.
    if (!CellPoint(list, row, column, pt) || !list->IsWindow())
        return true;
    HWND h = list->m_hWnd;
    SendMouse(list, WM_LBUTTONDBLCLK, pt);
    if (::IsWindow(h))
        SendMouse(CWnd::FromHandle(h), WM_LBUTTONUP, pt);
    return true;
}

bool TestDriver::ClickListHeader(CListCtrl* list, int column) {
    if (!CanTakeInput(list, "click header"))
        return false;
    ListModel* m = GetListModel(list->m_hWnd);
    if (!m || column < 0 || column >= static_cast<int>(m->columns.size()) ||
        (list->GetStyle() & LVS_NOCOLUMNHEADER)) {
        m_refusal = "click header: no column " + std::to_string(column);
        return false;
    }
    // The header point is the middle of the column, found by summing the widths of the columns
    // before it, at y 10 near the top of the list.
    int left = 0;
    for (int c = 0; c < column; ++c)
        left += list->GetColumnWidth(c);
    CPoint pt(left + list->GetColumnWidth(column) / 2, 10);
    SendMouse(list, WM_LBUTTONDOWN, pt);
    if (list->IsWindow())
        SendMouse(list, WM_LBUTTONUP, pt);
    return true;
}

bool TestDriver::ClickListCheckbox(CListCtrl* list, int row, int column) {
    if (!CanTakeInput(list, "click check box"))
        return false;
    CRect rc;
    auto* xlist = dynamic_cast<CXListCtrl*>(list);
    // Without a column the first column holding a box for this row is used.
    if (xlist && column < 0) {
        // The column that holds the row's box, wherever the list keeps it.
        for (int c = 0; c < xlist->GetColumns() && column < 0; ++c) {
            if (xlist->GetCheckbox(row, c) >= 0)
                column = c;
        }
    }
    CPoint pt;
    if (xlist && column >= 0 && xlist->GetCheckbox(row, column) >= 0 &&
        list->GetSubItemRect(row, column, 0, rc)) {
        pt = CPoint(rc.left + rc.Width() / 2, rc.top + rc.Height() / 2);
    } else if ((list->GetExtendedStyle() & LVS_EX_CHECKBOXES) && list->GetItemRect(row, &rc, 0)) {
        // A list's own check box sits at the left of the row, so x 4 hits it.
        pt = CPoint(4, rc.top + rc.Height() / 2);
    } else {
        m_refusal = "click check box: row " + std::to_string(row) + " has none";
        return false;
    }
    list->SetFocus();
    SendMouse(list, WM_LBUTTONDOWN, pt);
    if (list->IsWindow())
        SendMouse(list, WM_LBUTTONUP, pt);
    return true;
}

bool TestDriver::ClickCloseButton(CWnd* window) {
    if (!CanTakeInput(window, "close"))
        return false;
    const DWORD style = window->GetStyle();
    // WS_CAPTION is two style bits, so both must be present; child windows and windows without a
    // system menu have no close button.
    if ((style & WS_CHILD) || (style & WS_CAPTION) != WS_CAPTION || !(style & WS_SYSMENU)) {
        m_refusal = "close: the window has no close button";
        return false;
    }
    // WM_SYSCOMMAND with SC_CLOSE is what the caption's close button sends.
    window->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
}

bool TestDriver::ClickListBlank(CListCtrl* list) {
    if (!CanTakeInput(list, "click list"))
        return false;
    // Below the last row; a list too short to have such a place has no blank to click.
    CRect rcClient;
    list->GetClientRect(&rcClient);
    CRect rcRow;
    // Example: a last row ending at y=100 gives y=102; with a client bottom of 200 the click lands
    // at (width/2, 102). An empty list uses y=24, and x never goes below 2.
    int y = 24;
    const int count = list->GetItemCount();
    if (count > 0 && list->GetItemRect(count - 1, &rcRow, 0))
        y = rcRow.bottom + 2;
    if (y >= rcClient.bottom) {
        m_refusal = "click list: no blank below the rows";
        return false;
    }
    CPoint pt(std::max(2L, static_cast<long>(rcClient.Width() / 2)), y);
    HWND h = list->m_hWnd;
    SendMouse(list, WM_LBUTTONDOWN, pt);
    if (::IsWindow(h))
        SendMouse(CWnd::FromHandle(h), WM_LBUTTONUP, pt);
    return true;
}

bool TestDriver::PickList(CListBox* list, int index) {
    if (!CanTakeInput(list, "pick"))
        return false;
    if (index < 0 || index >= list->GetCount()) {
        m_refusal = "pick: no entry " + std::to_string(index);
        return false;
    }
    // The point is left in the middle of the entry's line: index 3 with a line height of 16 gives
    // y=56.
    CPoint pt(4, index * kLineHeight + kLineHeight / 2);
    HWND h = list->m_hWnd;
    SendMouse(list, WM_LBUTTONDOWN, pt);
    if (::IsWindow(h))
        SendMouse(CWnd::FromHandle(h), WM_LBUTTONUP, pt);
    return true;
}

bool TestDriver::PickList(CListBox* list, const char* text) {
    return PickByText(list, text);
}

bool TestDriver::Spin(CSpinButtonCtrl* spin, int steps) {
    if (!CanTakeInput(spin, "spin"))
        return false;
    CRect rc;
    spin->GetClientRect(&rc);
    const bool horizontal = (spin->GetStyle() & UDS_HORZ) != 0;
    // The middle of the up arrow (upper or right half) or of the down arrow.
    const bool up = steps > 0;
    // Example: a vertical 16x24 spin is clicked at (8,6) for up and at (8,18) for down.
    CPoint pt = horizontal ? CPoint(up ? rc.Width() * 3 / 4 : rc.Width() / 4, rc.Height() / 2)
                           : CPoint(rc.Width() / 2, up ? rc.Height() / 4 : rc.Height() * 3 / 4);
    HWND h = spin->m_hWnd;
    // Each step is one click, so steps -3 gives three clicks on the down arrow; 0 clicks nothing
    // and still returns true. Clicking stops early if the spin is destroyed.
    for (int i = 0; i < (up ? steps : -steps) && ::IsWindow(h); ++i) {
        SendMouse(CWnd::FromHandle(h), WM_LBUTTONDOWN, pt);
        if (::IsWindow(h))
            SendMouse(CWnd::FromHandle(h), WM_LBUTTONUP, pt);
    }
    return true;
}

bool TestDriver::Scroll(CWnd* window, int bar, UINT code, int pos) {
    if (!CanTakeInput(window, "scroll"))
        return false;
    if (bar != SB_HORZ && bar != SB_VERT) {
        m_refusal = "scroll: no such bar";
        return false;
    }
    const UINT message = bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
    HWND h = window->m_hWnd;
    // The position travels in the high word of wParam, truncated to 16 bits: a pos of 70000
    // arrives as 4464.
    auto send = [&](UINT c, int p) {
        if (::IsWindow(h))
            ::SendMessage(h, message, MAKEWPARAM(c, static_cast<WORD>(p)), 0);
    };
    if (code == SB_THUMBPOSITION || code == SB_THUMBTRACK) {
        // The track position is stored for the bar before the thumb messages, then track and final
        // position are both sent.
        SetScrollTrackPos(h, bar, pos);
        send(SB_THUMBTRACK, pos);
        send(SB_THUMBPOSITION, pos);
    } else {
        send(code, 0);
    }
    // SB_ENDSCROLL always closes the sequence, as at the end of a real scroll.
    send(SB_ENDSCROLL, 0);
    return true;
}

bool TestDriver::SetDateTime(CDateTimeCtrl* picker, const COleDateTime& value) {
    if (!CanTakeInput(picker, "set date"))
        return false;
    picker->SetFocus();
    // SetTime fails for a value the picker will not take, and then no notification is sent.
    if (!picker->SetTime(value)) {
        m_refusal = "set date: outside the picker's range";
        return false;
    }
    // The change notification is sent here as a user's edit would cause, with GDT_VALID and the
    // value as a system time.
    NMDATETIMECHANGE nm{};
    nm.dwFlags = GDT_VALID;
    value.GetAsSystemTime(nm.st);
    NotifyParent(picker->m_hWnd, nm.nmhdr, DTN_DATETIMECHANGE);
    return true;
}

bool TestDriver::ClickTab(CTabCtrl* tab, int index) {
    if (!CanTakeInput(tab, "click tab"))
        return false;
    CRect rc;
    if (!tab->GetItemRect(index, &rc)) {
        m_refusal = "click tab: no tab " + std::to_string(index);
        return false;
    }
    CPoint pt(rc.left + rc.Width() / 2, rc.top + rc.Height() / 2);
    SendMouse(tab, WM_LBUTTONDOWN, pt);
    if (tab->IsWindow())
        SendMouse(tab, WM_LBUTTONUP, pt);
    return true;
}

bool TestDriver::ClickBarItem(CXTOutBarCtrl* bar, int folder, int item) {
    if (!CanTakeInput(bar, "click bar item"))
        return false;
    // The item's existence is checked first so a missing item and a disabled one get different
    // refusals.
    if (!bar->GetBarFolderListItem(folder, item)) {
        m_refusal = "click bar item: no item";
        return false;
    }
    if (!bar->ClickItem(folder, item)) {
        m_refusal = "click bar item: the item is disabled";
        return false;
    }
    return true;
}

bool TestDriver::ClickBarFolder(CXTOutBarCtrl* bar, int folder) {
    if (!CanTakeInput(bar, "click bar folder"))
        return false;
    if (!bar->ClickFolder(folder)) {
        m_refusal = "click bar folder: refused";
        return false;
    }
    return true;
}

bool TestDriver::Type(CWnd* control, const char* text) {
    if (!CanTakeInput(control, "type"))
        return false;
    // Clicking into an edit that does not have the focus puts the caret after its text; an edit
    // that has the focus keeps its caret (so a test can place it with SetSel first).
    bool hadFocus = CWnd::GetFocus() == control;
    control->SetFocus();
    HWND h = control->m_hWnd;
    if (!hadFocus && control->GetClassName().CompareNoCase(WC_EDIT) == 0) {
        int len = control->GetWindowTextLength();
        control->SendMessage(EM_SETSEL, static_cast<WPARAM>(len), len);
    }
    // Each character goes out as WM_CHAR only; a backspace also gets the WM_KEYDOWN VK_BACK that
    // edits act on first. A null text types nothing.
    for (const char* p = text; p && *p && ::IsWindow(h); ++p) {
        CWnd* w = CWnd::FromHandle(h);
        if (*p == '\b')
            SendKeyMessage(w, WM_KEYDOWN, VK_BACK);
        if (::IsWindow(h))
            SendKeyMessage(CWnd::FromHandle(h), WM_CHAR, static_cast<unsigned char>(*p));
    }
    return true;
}

bool TestDriver::ReplaceText(CWnd* control, const char* text) {
    if (!CanTakeInput(control, "type"))
        return false;
    HWND h = control->m_hWnd;
    // Sixteen backspaces cover the twelve digits and three field boundaries of the four fields,
    // with one to spare.
    if (control->GetClassName().CompareNoCase(WC_IPADDRESS) == 0) {
        // Into the last field, then back over every digit and field boundary, then into the
        // first field.
        CRect rc;
        control->GetClientRect(&rc);
        SendMouse(control, WM_LBUTTONDOWN, CPoint(std::max(0, rc.Width() - 1), rc.Height() / 2));
        if (::IsWindow(h))
            SendMouse(CWnd::FromHandle(h), WM_LBUTTONUP, CPoint(rc.Width() - 1, rc.Height() / 2));
        if (!::IsWindow(h) || !Type(CWnd::FromHandle(h), std::string(16, '\b').c_str()))
            return ::IsWindow(h) ? false : true;
        SendMouse(CWnd::FromHandle(h), WM_LBUTTONDOWN, CPoint(0, rc.Height() / 2));
        if (::IsWindow(h))
            SendMouse(CWnd::FromHandle(h), WM_LBUTTONUP, CPoint(0, rc.Height() / 2));
        return !::IsWindow(h) || Type(CWnd::FromHandle(h), text);
    }
    // An edit, or the edit field of a drop-down combo box: everything selected, then typed over.
    control->SetFocus();
    if (!::IsWindow(h))
        return true;
    // A combo box selects its edit field's text with CB_SETEDITSEL, where -1 as the end means all
    // of it.
    if (control->GetClassName().CompareNoCase(WC_COMBOBOX) == 0)
        control->SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    else
        control->SendMessage(EM_SETSEL, 0, -1);
    // Typing an empty text sends nothing, so one backspace is needed to delete the selected text.
    if (!*text)
        return Type(control, "\b");
    return Type(control, text);
}

bool TestDriver::PressKey(CWnd* control, UINT virtualKey) {
    if (!CanTakeInput(control, "key"))
        return false;
    control->SetFocus();
    HWND h = control->m_hWnd;
    SendKeyMessage(control, WM_KEYDOWN, virtualKey);
    if (::IsWindow(h))
        SendKeyMessage(CWnd::FromHandle(h), WM_KEYUP, virtualKey);
    return true;
}

CMenu* TestDriver::OpenMenu(CWnd* frame, int popupIndex) {
    if (!CanTakeInput(frame, "open menu"))
        return nullptr;
    CMenu* bar = frame->GetMenu();
    CMenu* popup = bar ? bar->GetSubMenu(popupIndex) : nullptr;
    if (!popup) {
        m_refusal = "open menu: no popup " + std::to_string(popupIndex);
        return nullptr;
    }
    // WM_INITMENUPOPUP lets the frame's update handlers set the popup's enabled and checked
    // states; no menu is shown, and the popup is returned for the test to inspect.
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup),
                       MAKELPARAM(popupIndex, FALSE));
    return popup;
}

CMenu* TestDriver::OpenMenu(CWnd* frame, const char* popupText) {
    CMenu* bar = frame ? frame->GetMenu() : nullptr;
    if (!bar) {
        m_refusal = "open menu: no menu bar";
        return nullptr;
    }
    // The title must match the menu string exactly; the input checks are left to the index
    // overload.
    for (UINT i = 0; i < bar->GetMenuItemCount(); ++i) {
        CString text;
        bar->GetMenuString(i, text, MF_BYPOSITION);
        if (text == popupText)
            return OpenMenu(frame, static_cast<int>(i));
    }
    m_refusal = std::string("open menu: no popup \"") + popupText + "\"";
    return nullptr;
}

bool TestDriver::ChooseMenuCommand(CWnd* frame, UINT commandId) {
    if (!CanTakeInput(frame, "menu command"))
        return false;
    CMenu* bar = frame->GetMenu();
    CMenu* holder = nullptr;
    int pos = -1;
    if (!bar || !FindMenuCommand(bar, commandId, &holder, &pos)) {
        m_refusal = "menu command: no item " + std::to_string(commandId);
        return false;
    }
    // Open the top-level popup that leads to the item, so its update handlers run.
    for (UINT i = 0; i < bar->GetMenuItemCount(); ++i) {
        CMenu* popup = bar->GetSubMenu(static_cast<int>(i));
        CMenu* h = nullptr;
        if (popup && FindMenuCommand(popup, commandId, &h, nullptr)) {
            frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup),
                               MAKELPARAM(i, FALSE));
            if (h != popup)
                frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(h),
                                   MAKELPARAM(0, FALSE));
            break;
        }
    }
    // The update handlers may change or remove the menu, so the item is looked up again and holder
    // and pos are refreshed before its state is read.
    if (!frame->IsWindow() || !FindMenuCommand(frame->GetMenu(), commandId, &holder, &pos)) {
        m_refusal = "menu command: the item went away";
        return false;
    }
    if (holder->GetMenuState(static_cast<UINT>(pos), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) {
        m_refusal = "menu command: the item is greyed";
        return false;
    }
    // Notification code 0 in the high word marks WM_COMMAND as coming from a menu.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(commandId, 0), 0);
    return true;
}

void TestDriver::AnswerNextMessageBox(int answer, const char* textContains) {
    m_boxes->Expect(answer, textContains);
}

void TestDriver::AnswerNextMessageBoxText(int answer, const char* text) {
    m_boxes->ExpectText(answer, text);
}

void TestDriver::AnswerNextFileDialog(const char* path) {
    m_fileAnswers.push_back(FileDialogAnswer{true, CString(path)});
}

void TestDriver::CancelNextFileDialog() {
    m_fileAnswers.push_back(FileDialogAnswer{});
}

void TestDriver::OnNextModalDialog(ModalDialogHandler handler) {
    m_modalHandlers.push_back(std::move(handler));
}

bool TestDriver::Ok() const {
    // All queued answers must be used up and no dialog may have come unanswered; message boxes are
    // judged by their own object.
    return m_boxes->Ok() && m_fileAnswers.empty() && m_unexpectedFileDialogs == 0 &&
           m_modalHandlers.empty() && m_unexpectedModals == 0;
}

std::string TestDriver::Report() const {
    std::ostringstream out;
    // Each problem adds its own line after the message boxes' report.
    out << m_boxes->Report().GetString();
    if (m_unexpectedFileDialogs)
        out << "\nunexpected file dialogs: " << m_unexpectedFileDialogs;
    if (!m_fileAnswers.empty())
        out << "\nunused file dialog answers: " << m_fileAnswers.size();
    if (m_unexpectedModals)
        out << "\nunexpected modal dialogs: " << m_unexpectedModals;
    if (!m_modalHandlers.empty())
        out << "\nunused modal dialog handlers: " << m_modalHandlers.size();
    return out.str();
}

void TestDriver::AdvanceClock(uint64_t ms) {
    if (m_clock)
        m_clock->Advance(ms);
}

} // namespace platform
