// A test acting as a person at the screen.
//
// Every action first checks that a person could do it: the window must be visible (with all its
// ancestors) and enabled (with all its ancestors, so nothing under a disabled top-level window
// takes input). A refused action changes nothing, answers false and says why in LastRefusal().
// Clicks move the focus first, as the mouse does, and then go to the control as mouse messages,
// so the control's own behaviour (and any derived class's handlers) decides what a click does.
// Typing goes character by character through WM_CHAR (after the window's PreTranslateMessage
// chain), so filtering edits can refuse characters.
//
// While it lives the driver answers message boxes, file dialogs and modal dialogs from scripts;
// a box or dialog that nobody scripted is answered with its default (cancel for dialogs) and
// recorded, and Ok() turns false. With a manual clock (the default) time moves only through
// AdvanceClock.
#pragma once

#include "platform/dialog.h"
#include "platform/file_dialog.h"
#include "platform/msg_loop.h"
#include "platform/msgbox.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CXTOutBarCtrl;
class CMenu;
class COleDateTime;

namespace platform {

class PLATFORM_API TestDriver {
public:
    explicit TestDriver(bool manualClock = true);
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    // ---- Mouse ----
    bool Click(CWnd* control);
    bool Click(CWnd* parent, int id) { return Click(parent ? parent->GetDlgItem(id) : nullptr); }
    bool Tick(CWnd* checkBox) { return Click(checkBox); }
    bool ClickRadio(CWnd* radio) { return Click(radio); }
    // Picks an entry of a combo box's list (CBN_SELCHANGE follows, even for the same entry).
    bool PickCombo(CComboBox* combo, int index);
    bool PickCombo(CComboBox* combo, const char* text);
    // Report lists: a row (in a column; by default on the row's text, the first visible cell
    // without a cell check box, so the click selects and toggles nothing), a double click, a
    // column header, a row's check box (the list's own, or the kit's cell check box in that
    // column; by default in whichever column holds the row's box).
    bool ClickListRow(CListCtrl* list, int row, int column = -1);
    bool DoubleClickListRow(CListCtrl* list, int row, int column = -1);
    bool ClickListHeader(CListCtrl* list, int column);
    bool ClickListCheckbox(CListCtrl* list, int row, int column = -1);
    // A click on the empty part of a report list below its rows (NM_CLICK with no row).
    bool ClickListBlank(CListCtrl* list);
    bool ClickTab(CTabCtrl* tab, int index);
    // List boxes: a click on an entry (its parent hears LBN_SELCHANGE when the selection changed
    // and the box has LBS_NOTIFY).
    bool PickList(CListBox* list, int index);
    bool PickList(CListBox* list, const char* text);
    // Clicks a spin control's up arrow (steps > 0) or down arrow (steps < 0), once per step.
    bool Spin(CSpinButtonCtrl* spin, int steps);
    // Uses a window's own scroll bar (SB_HORZ or SB_VERT): an arrow (SB_LINEUP, SB_LINEDOWN), the
    // bar beside the thumb (SB_PAGEUP, SB_PAGEDOWN) or a thumb dragged to pos (SB_THUMBPOSITION:
    // SB_THUMBTRACK, then SB_THUMBPOSITION); SB_ENDSCROLL ends each.
    bool Scroll(CWnd* window, int bar, UINT code, int pos = 0);
    // Picks a date and time in a picker; refused outside its range. DTN_DATETIMECHANGE follows.
    bool SetDateTime(CDateTimeCtrl* picker, const COleDateTime& value);
    bool ClickBarItem(CXTOutBarCtrl* bar, int folder, int item);
    // The close button of a top-level window's title bar (WM_SYSCOMMAND with SC_CLOSE): what
    // follows is the window's own (a dialog cancels). Refused for a window without that button.
    bool ClickCloseButton(CWnd* window);
    bool ClickBarFolder(CXTOutBarCtrl* bar, int folder);

    // ---- Keyboard ----
    // Focuses the window and types the text; '\b' is backspace. An edit that did not have the
    // focus gets the caret after its text first (a click into it); one that had it keeps its
    // caret and selection.
    bool Type(CWnd* control, const char* text);
    // Replaces what a control shows by typing, as a person does: an edit's (or a drop-down
    // combo's) text is selected and typed over; an IP address control is emptied from its last
    // field with backspace and typed from its first field, so "" leaves it blank.
    bool ReplaceText(CWnd* control, const char* text);
    bool PressKey(CWnd* control, UINT virtualKey);

    // ---- Menus of a frame ----
    // Opens the popup at that position (or with that text) of the window's menu bar: its update
    // handlers run. Answers the popup or nullptr.
    CMenu* OpenMenu(CWnd* frame, int popupIndex);
    CMenu* OpenMenu(CWnd* frame, const char* popupText);
    // Opens the popup holding the command and chooses it; refused when it is greyed or missing.
    bool ChooseMenuCommand(CWnd* frame, UINT commandId);

    // ---- Scripted answers ----
    void AnswerNextMessageBox(int answer, const char* textContains = nullptr);
    // The next box must show exactly this text.
    void AnswerNextMessageBoxText(int answer, const char* text);
    void AnswerNextFileDialog(const char* path);
    void CancelNextFileDialog();
    // The next modal dialog goes to this handler (see platform::ModalDialogHandler).
    void OnNextModalDialog(ModalDialogHandler handler);
    const ScriptedMessageBoxes& MessageBoxes() const { return *m_boxes; }
    const std::vector<FileDialogRequest>& FileDialogs() const { return m_fileDialogs; }
    // No unexpected box or dialog, and every scripted answer used.
    bool Ok() const;
    std::string Report() const;

    // ---- Time and messages ----
    void AdvanceClock(uint64_t ms);
    int Pump() { return PumpPending(); }
    ManualClock* Clock() { return m_clock ? &m_clock->clock() : nullptr; }

    const std::string& LastRefusal() const { return m_refusal; }

private:
    bool CanTakeInput(CWnd* wnd, const char* what);
    bool Pick(CComboBox* combo, int index) { return PickCombo(combo, index); }
    bool Pick(CListBox* list, int index) { return PickList(list, index); }
    template <class Box> bool PickByText(Box* box, const char* text);
    void SendMouse(CWnd* wnd, UINT message, CPoint point);
    void SendKeyMessage(CWnd* wnd, UINT message, WPARAM wParam);

    std::unique_ptr<ScopedManualClock> m_clock;
    std::unique_ptr<ScriptedMessageBoxes> m_boxes;
    std::deque<FileDialogAnswer> m_fileAnswers;
    std::vector<FileDialogRequest> m_fileDialogs;
    int m_unexpectedFileDialogs = 0;
    std::deque<ModalDialogHandler> m_modalHandlers;
    int m_unexpectedModals = 0;
    FileDialogHandler m_previousFileHandler;
    ModalDialogHandler m_previousModalHandler;
    std::string m_refusal;
};

} // namespace platform
