// Static, button, edit, combo box and list box.
#include "platform/controls.h"

#include "platform/resources.h"
#include "platform/winapp.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <strings.h>

namespace platform {

// Defined out of line so that ControlData has a virtual destructor. That makes it polymorphic,
// which GetControlData needs: typeid(*data) then yields the dynamic kind, and dynamic_cast can
// step down to a derived kind.
ControlData::~ControlData() = default;

// The parent gets WM_COMMAND with the control id in the low word of wParam and the notification
// code in the high word. The id is cut to 16 bits. The control's handle goes in lParam. A control
// without a parent sends nothing and answers 0.
LRESULT NotifyParentCommand(HWND control, UINT code) {
    HWND parent = ::GetParent(control);
    if (!parent)
        return 0;
    return ::SendMessage(parent, WM_COMMAND,
                         MAKEWPARAM(static_cast<WORD>(::GetDlgCtrlID(control)), code),
                         reinterpret_cast<LPARAM>(control));
}

// hdr is filled in even when there is no parent, so the caller always finds hwndFrom, idFrom and
// code set. idFrom is also passed as wParam, as WM_NOTIFY expects.
LRESULT NotifyParent(HWND control, NMHDR& hdr, UINT code) {
    HWND parent = ::GetParent(control);
    hdr.hwndFrom = control;
    hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(control));
    hdr.code = code;
    if (!parent)
        return 0;
    return ::SendMessage(parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

namespace {

// Icons are the registered icon resources; a handle is the address of its record, and icons
// made at run time (ExtractIcon) get records of their own.
std::map<UINT, std::unique_ptr<IconResource>>& IconTable() {
    // The table is allocated once and never destroyed. Each entry is owned by a unique_ptr inside
    // a map node, so a record's address never moves as other ids are added. That address is the
    // HICON handle, so handles stay valid for the life of the process, even during static
    // destruction.
    static auto* table = new std::map<UINT, std::unique_ptr<IconResource>>;
    return *table;
}

CString& Clipboard() {
    // One text for the whole process. Cut, copy and paste in every edit share it, and each write
    // replaces the previous text.
    static CString* text = new CString;
    return *text;
}

} // namespace

// Copies the registered resource into the table once per id, so loading id 5 twice returns the
// same handle both times. An unknown id answers nullptr and adds no entry.
HICON LoadIconResource(UINT id) {
    const IconResource* res = FindIconResource(id);
    if (!res)
        return nullptr;
    auto& slot = IconTable()[id];
    if (!slot)
        slot = std::make_unique<IconResource>(*res);
    return reinterpret_cast<HICON>(slot.get());
}

// Searches the table linearly for the record whose address is the handle. Table records are never
// null, so nullptr, or a handle that did not come from LoadIconResource, gives an empty name.
CString IconName(HICON icon) {
    for (const auto& e : IconTable())
        if (reinterpret_cast<HICON>(e.second.get()) == icon)
            return CString(e.second->name.c_str());
    return CString();
}

void SetClipboardText(const CString& text) {
    Clipboard() = text;
}
CString GetClipboardText() {
    return Clipboard();
}

// The text the window record holds (what the window core stores for WM_SETTEXT).
CString RecordText(CWnd* wnd) {
    // Calls CWnd::DefWindowProc by qualified name, which skips the control's own override; that
    // override would answer from the control's model rather than from the record. The buffer has
    // room for len characters plus the terminator.
    int len = static_cast<int>(wnd->CWnd::DefWindowProc(WM_GETTEXTLENGTH, 0, 0));
    std::string buf(static_cast<size_t>(len) + 1, '\0');
    wnd->CWnd::DefWindowProc(WM_GETTEXT, static_cast<WPARAM>(len + 1),
                             reinterpret_cast<LPARAM>(&buf[0]));
    return CString(buf.c_str());
}

void SyncRecordText(CWnd* wnd, const std::string& text) {
    // Also bypasses the control's override, which would otherwise run its WM_SETTEXT handling (for
    // an edit, EditChanged) all over again. Only the stored record is written.
    wnd->CWnd::DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// Answers WM_GETTEXT / WM_GETTEXTLENGTH from a text the control computes.
LRESULT AnswerGetText(UINT message, WPARAM wParam, LPARAM lParam, const std::string& text) {
    // The length excludes the terminator. For WM_GETTEXT the copy is cut to wParam - 1 characters
    // and always terminated. Example: text "hello" with wParam 3 copies "he" and answers 2. A zero
    // size or a null buffer answers 0 and writes nothing.
    if (message == WM_GETTEXTLENGTH)
        return static_cast<LRESULT>(text.size());
    if (wParam == 0 || lParam == 0)
        return 0;
    size_t n = std::min(text.size(), static_cast<size_t>(wParam) - 1);
    std::memcpy(reinterpret_cast<char*>(lParam), text.data(), n);
    reinterpret_cast<char*>(lParam)[n] = '\0';
    return static_cast<LRESULT>(n);
}

} // namespace platform

using platform::GetControlData;
using platform::NotifyParentCommand;

// Only integer resource ids (IS_INTRESOURCE) are looked up; a named resource answers nullptr. The
// instance handle is ignored.
HICON LoadIcon(HINSTANCE, LPCTSTR name) {
    if (!IS_INTRESOURCE(name))
        return nullptr;
    return platform::LoadIconResource(static_cast<UINT>(reinterpret_cast<UINT_PTR>(name)));
}

// Nothing is freed, and the record stays in the icon table. The answer only says whether the
// handle was non-null.
BOOL DestroyIcon(HICON icon) {
    return icon != nullptr;
}

namespace {

// icon is one slot shared by STM_SETICON and STM_SETIMAGE. bitmap is changed only through
// SetBitmap.
struct StaticData : platform::ControlData {
    HICON icon = nullptr;
    HBITMAP bitmap = nullptr;
};

// check holds BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE. pushed is true between a press
// (WM_LBUTTONDOWN or BM_SETSTATE TRUE) and its release.
struct ButtonData : platform::ControlData {
    int check = BST_UNCHECKED;
    bool pushed = false;
    HICON icon = nullptr;
    HBITMAP bitmap = nullptr;
};

// loaded records that the model text has already been taken from the window record once (see
// Edit). passwordChar is reported only while the style has ES_PASSWORD.
struct EditData : platform::ControlData {
    platform::EditModel model;
    bool loaded = false;
    char passwordChar = '*';
};

// editLimit 0 means no limit, because WM_CHAR checks it only when it is positive. dropped is just
// a flag that CB_SHOWDROPDOWN sets.
struct ComboData : platform::ControlData {
    platform::ComboModel model;
    bool loaded = false;
    bool dropped = false;
    int editLimit = 0;
};

// A list box reuses the combo box model; ListBox() always sets hasEdit to false.
struct ListBoxData : platform::ControlData {
    platform::ComboModel model;
};

UINT ButtonType(DWORD style) {
    return style & BS_TYPEMASK;
}

bool IsCheckType(UINT type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
           type == BS_AUTO3STATE;
}

bool IsRadioType(UINT type) {
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// The radio buttons of button's group: from the nearest sibling at or before it that has
// WS_GROUP up to the next sibling with WS_GROUP.
std::vector<CWnd*> RadioGroup(CWnd* button) {
    // Example: a parent's children are A (WS_GROUP), B, C, D (WS_GROUP), E. For C the walk back
    // stops at A, and the walk forward stops before D, so the group is A, B, C. The group may
    // include siblings that are not radio buttons, which callers filter out. With no parent, or
    // when the button is not among the parent's children, the group is the button alone.
    std::vector<CWnd*> group;
    CWnd* parent = button->GetParent();
    if (!parent)
        return {button};
    std::vector<CWnd*> sibs = parent->GetChildren();
    auto self = std::find(sibs.begin(), sibs.end(), button);
    if (self == sibs.end())
        return {button};
    auto first = self;
    // If no earlier sibling has WS_GROUP, the walk stops at the parent's first child.
    while (first != sibs.begin() && !((*first)->GetStyle() & WS_GROUP))
        --first;
    for (auto it = first; it != sibs.end(); ++it) {
        if (it != first && ((*it)->GetStyle() & WS_GROUP))
            break;
        group.push_back(*it);
    }
    return group;
}

// Both the class name and the style are checked, so a sibling of another class whose style bits
// happen to match a radio type is not counted.
bool IsRadioButton(CWnd* wnd) {
    return wnd->GetClassName().CompareNoCase(WC_BUTTON) == 0 &&
           IsRadioType(ButtonType(wnd->GetStyle()));
}

// Only BS_OWNERDRAW buttons are drawn. A permanent CButton object is required so that a derived
// class's DrawItem override is reached. The record describes the button's current push, enable,
// focus and check state.
void RedrawButton(CWnd* wnd) {
    if (ButtonType(wnd->GetStyle()) != BS_OWNERDRAW)
        return;
    auto* button = dynamic_cast<CButton*>(CWnd::FromHandlePermanent(wnd->m_hWnd));
    ButtonData* d = GetControlData<ButtonData>(wnd->m_hWnd);
    if (!button || !d)
        return;
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(wnd->GetDlgCtrlID());
    dis.itemAction = ODA_DRAWENTIRE;
    if (d->pushed)
        dis.itemState |= ODS_SELECTED;
    if (!wnd->IsWindowEnabled())
        dis.itemState |= ODS_DISABLED;
    if (CWnd::GetFocus() == wnd)
        dis.itemState |= ODS_FOCUS;
    // Any non-zero check value, checked or indeterminate, sets ODS_CHECKED.
    if (d->check)
        dis.itemState |= ODS_CHECKED;
    dis.hwndItem = wnd->m_hWnd;
    CDC dc;
    // The device context is a local CDC, so its handle is valid only during the DrawItem call.
    dis.hDC = reinterpret_cast<HDC>(&dc);
    CRect rc;
    wnd->GetClientRect(&rc);
    dis.rcItem = rc;
    button->DrawItem(&dis);
}

// What a click does to a button before BN_CLICKED goes out.
void ClickEffect(CWnd* wnd) {
    // Only the auto types change their own state; for plain check boxes and radio buttons the
    // parent decides. BS_AUTO3STATE cycles 0 → 1 → 2 → 0 (unchecked, checked, indeterminate). An
    // auto radio button clears the others in its group by sending BM_SETCHECK, so their own
    // handlers and redraws run, and then checks itself.
    ButtonData* d = GetControlData<ButtonData>(wnd->m_hWnd);
    UINT type = ButtonType(wnd->GetStyle());
    if (type == BS_AUTOCHECKBOX) {
        d->check = d->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    } else if (type == BS_AUTO3STATE) {
        d->check = (d->check + 1) % 3;
    } else if (type == BS_AUTORADIOBUTTON) {
        for (CWnd* w : RadioGroup(wnd))
            if (w != wnd && IsRadioButton(w))
                w->SendMessage(BM_SETCHECK, BST_UNCHECKED, 0);
        d->check = BST_CHECKED;
    }
}

} // namespace

// ---- CStatic ---------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CStatic, CWnd)

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // The window is made under the "Static" class name, which is how the window core connects it
    // to this behaviour.
    return CWnd::Create(WC_STATIC, text, style, rect, parent, id);
}

HICON CStatic::SetIcon(HICON icon) {
    // Sent as a message so that a derived class handling STM_SETICON sees it; the answer is the
    // previous icon.
    return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon), 0));
}

HICON CStatic::GetIcon() const {
    StaticData* d = GetControlData<StaticData>(m_hWnd);
    return d ? d->icon : nullptr;
}

// Sets the bitmap directly, without a message; the previous bitmap is returned.
HBITMAP CStatic::SetBitmap(HBITMAP bitmap) {
    StaticData* d = GetControlData<StaticData>(m_hWnd);
    if (!d)
        return nullptr;
    HBITMAP old = d->bitmap;
    d->bitmap = bitmap;
    return old;
}

HBITMAP CStatic::GetBitmap() const {
    StaticData* d = GetControlData<StaticData>(m_hWnd);
    return d ? d->bitmap : nullptr;
}

LRESULT CStatic::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    StaticData* d = GetControlData<StaticData>(m_hWnd);
    // STM_SETIMAGE passes the image in lParam and STM_SETICON in wParam. Both go into the same
    // icon slot whatever image kind is given, and both answer the slot's previous value.
    if (d && (message == STM_SETICON || message == STM_SETIMAGE)) {
        HICON old = d->icon;
        d->icon =
            reinterpret_cast<HICON>(message == STM_SETICON ? wParam : static_cast<WPARAM>(lParam));
        return reinterpret_cast<LRESULT>(old);
    }
    if (d && (message == STM_GETICON || message == STM_GETIMAGE))
        return reinterpret_cast<LRESULT>(d->icon);
    return CWnd::DefWindowProc(message, wParam, lParam);
}

// ---- CButton ---------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CButton::Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_BUTTON, caption, style, rect, parent, id);
}

// Asks through BM_GETCHECK so a derived handler can answer. The const_cast is needed because
// SendMessage is not const.
int CButton::GetCheck() const {
    return static_cast<int>(const_cast<CButton*>(this)->SendMessage(BM_GETCHECK, 0, 0));
}

void CButton::SetCheck(int check) {
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(check), 0);
}

UINT CButton::GetState() const {
    return static_cast<UINT>(const_cast<CButton*>(this)->SendMessage(BM_GETSTATE, 0, 0));
}

void CButton::SetState(BOOL highlight) {
    SendMessage(BM_SETSTATE, highlight, 0);
}

// The button style is the low 16 bits of the window style, matching what BM_SETSTYLE replaces.
UINT CButton::GetButtonStyle() const {
    return GetStyle() & 0xFFFF;
}

// The redraw flag goes in lParam, but DefWindowProc ignores it: RedrawButton always runs, and it
// only draws owner-drawn buttons.
void CButton::SetButtonStyle(UINT style, BOOL redraw) {
    SendMessage(BM_SETSTYLE, style, redraw);
}

// Stored directly, without a message; the previous icon is returned.
HICON CButton::SetIcon(HICON icon) {
    ButtonData* d = GetControlData<ButtonData>(m_hWnd);
    if (!d)
        return nullptr;
    HICON old = d->icon;
    d->icon = icon;
    return old;
}

HICON CButton::GetIcon() const {
    ButtonData* d = GetControlData<ButtonData>(m_hWnd);
    return d ? d->icon : nullptr;
}

HBITMAP CButton::SetBitmap(HBITMAP bitmap) {
    ButtonData* d = GetControlData<ButtonData>(m_hWnd);
    if (!d)
        return nullptr;
    HBITMAP old = d->bitmap;
    d->bitmap = bitmap;
    return old;
}

// Does nothing by default; an owner-drawn button's derived class overrides it to do the drawing.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

// Without control data (a null handle, or a window holding another control's state) the button
// behaves as a plain window.
LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    ButtonData* d = GetControlData<ButtonData>(m_hWnd);
    if (!d)
        return CWnd::DefWindowProc(message, wParam, lParam);
    UINT type = ButtonType(GetStyle());
    switch (message) {
    case BM_GETCHECK:
        // Buttons that are neither check boxes nor radio buttons always read as unchecked,
        // whatever the stored value is.
        return (IsCheckType(type) || IsRadioType(type)) ? d->check : BST_UNCHECKED;
    case BM_SETCHECK:
        if (IsCheckType(type) || IsRadioType(type)) {
            int check = static_cast<int>(wParam);
            // A two-state box cannot be indeterminate: BM_SETCHECK with 2 on a BS_AUTOCHECKBOX
            // stores 1.
            if (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE)
                check = BST_CHECKED;
            d->check = check;
            RedrawButton(this);
        }
        // Setting the check never notifies the parent, whichever branch ran.
        return 0;
    case BM_GETSTATE:
        // The answer combines the push bit, the check value in the low bits, and the focus bit.
        return (d->pushed ? BST_PUSHED : 0) | d->check | (CWnd::GetFocus() == this ? BST_FOCUS : 0);
    case BM_SETSTATE:
        d->pushed = wParam != 0;
        RedrawButton(this);
        return 0;
    case BM_SETSTYLE:
        // Replaces the low word of the style with the new one, for example turning BS_PUSHBUTTON
        // into BS_DEFPUSHBUTTON.
        ModifyStyle(0xFFFF, static_cast<DWORD>(wParam) & 0xFFFF);
        RedrawButton(this);
        return 0;
    // A disabled button ignores BM_CLICK. Otherwise it applies the same effect as a mouse release
    // and sends BN_CLICKED, without the pushed state.
    case BM_CLICK:
        if (!IsWindowEnabled())
            return 0;
        ClickEffect(this);
        RedrawButton(this);
        NotifyParentCommand(m_hWnd, BN_CLICKED);
        return 0;
    // A press only marks the button pushed and focuses it; the click happens on release. A double
    // click counts as another press.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus();
        d->pushed = true;
        RedrawButton(this);
        return 0;
    case WM_LBUTTONUP: {
        bool wasPushed = d->pushed;
        d->pushed = false;
        // A release without an earlier press does nothing, and a group box never clicks. pushed is
        // cleared in every case.
        if (!wasPushed || type == BS_GROUPBOX)
            return 0;
        ClickEffect(this);
        RedrawButton(this);
        NotifyParentCommand(m_hWnd, BN_CLICKED);
        return 0;
    }
    case WM_KEYDOWN:
        // The space bar behaves like a press and release. These go straight to DefWindowProc
        // rather than being sent as messages, so message-map handlers for mouse messages are not
        // called.
        if (wParam == VK_SPACE) {
            DefWindowProc(WM_LBUTTONDOWN, 0, 0);
            DefWindowProc(WM_LBUTTONUP, 0, 0);
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: {
        // The core updates focus or enabled state first, so the redraw shows the new state.
        LRESULT r = CWnd::DefWindowProc(message, wParam, lParam);
        RedrawButton(this);
        return r;
    }
    // The dialog codes let dialog navigation tell default push buttons, other push buttons and
    // radio buttons apart.
    case WM_GETDLGCODE:
        if (type == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (type == BS_PUSHBUTTON)
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        if (IsRadioType(type))
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        return DLGC_BUTTON;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

// ---- CEdit -----------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace {

// On first use the model text is seeded from the record text, so text given at creation (for
// example by a template) is picked up. The style is copied on every call so the model follows
// ModifyStyle changes.
EditData* Edit(const CWnd* wnd) {
    EditData* d = GetControlData<EditData>(wnd->m_hWnd);
    if (!d)
        return nullptr;
    if (!d->loaded) {
        d->loaded = true;
        d->model.text = platform::RecordText(const_cast<CWnd*>(wnd)).str();
    }
    d->model.style = wnd->GetStyle();
    return d;
}

// The record is updated before the parent hears EN_UPDATE and then EN_CHANGE, so record and model
// agree while the parent runs its handlers.
void EditChanged(CWnd* wnd, EditData* d) {
    platform::SyncRecordText(wnd, d->model.text);
    NotifyParentCommand(wnd->m_hWnd, EN_UPDATE);
    NotifyParentCommand(wnd->m_hWnd, EN_CHANGE);
}

} // namespace

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_EDIT, "", style, rect, parent, id);
}

void CEdit::SetLimitText(UINT max) {
    SendMessage(EM_LIMITTEXT, max, 0);
}

UINT CEdit::GetLimitText() const {
    return static_cast<UINT>(const_cast<CEdit*>(this)->SendMessage(EM_GETLIMITTEXT, 0, 0));
}

// The noScroll argument is ignored because nothing scrolls.
void CEdit::SetSel(int start, int end, BOOL) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}

void CEdit::SetSel(DWORD selection, BOOL noScroll) {
    // Each word is sign-extended through short, so a high word of 0xFFFF arrives as -1.
    SetSel(static_cast<short>(LOWORD(selection)), static_cast<short>(HIWORD(selection)), noScroll);
}

// Reads the model directly, without a message; with no control data both values are 0.
void CEdit::GetSel(int& start, int& end) const {
    EditData* d = Edit(this);
    start = d ? d->model.selStart : 0;
    end = d ? d->model.selEnd : 0;
}

DWORD CEdit::GetSel() const {
    int s = 0, e = 0;
    GetSel(s, e);
    // MAKELONG keeps only 16 bits of each end.
    return static_cast<DWORD>(MAKELONG(s, e));
}

void CEdit::ReplaceSel(LPCTSTR text, BOOL canUndo) {
    // A null text becomes empty. canUndo travels in wParam, but EM_REPLACESEL below always passes
    // false to the model.
    SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text ? text : ""));
}

BOOL CEdit::SetReadOnly(BOOL readOnly) {
    return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly, 0));
}

BOOL CEdit::GetModify() const {
    EditData* d = Edit(this);
    return d && d->model.modified;
}

void CEdit::SetModify(BOOL modified) {
    if (EditData* d = Edit(this))
        d->model.modified = modified != FALSE;
}

void CEdit::SetPasswordChar(TCHAR ch) {
    SendMessage(EM_SETPASSWORDCHAR, static_cast<WPARAM>(ch), 0);
}

// Answers '\0' while ES_PASSWORD is off, even if a character was set earlier.
TCHAR CEdit::GetPasswordChar() const {
    EditData* d = Edit(this);
    return d && (GetStyle() & ES_PASSWORD) ? d->passwordChar : '\0';
}

int CEdit::GetLineCount() const {
    EditData* d = Edit(this);
    if (!d)
        return 0;
    // The line count is the number of newlines plus one, so empty text has 1 line and "a\nb" has
    // 2.
    return 1 + static_cast<int>(std::count(d->model.text.begin(), d->model.text.end(), '\n'));
}

// Answers the length of the whole text, whichever line is asked for.
int CEdit::LineLength(int) const {
    EditData* d = Edit(this);
    return d ? static_cast<int>(d->model.text.size()) : 0;
}

// Clear, Copy, Cut and Paste go through messages so derived handlers see them.
void CEdit::Clear() {
    SendMessage(WM_CLEAR, 0, 0);
}
void CEdit::Copy() {
    SendMessage(WM_COPY, 0, 0);
}
void CEdit::Cut() {
    SendMessage(WM_CUT, 0, 0);
}
void CEdit::Paste() {
    SendMessage(WM_PASTE, 0, 0);
}

LRESULT CEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    EditData* d = Edit(this);
    if (!d)
        return CWnd::DefWindowProc(message, wParam, lParam);
    platform::EditModel& m = d->model;
    switch (message) {
    case WM_SETTEXT: {
        // A null pointer sets empty text. Text set from code also sends EN_UPDATE and EN_CHANGE,
        // as the header describes.
        m.SetText(lParam ? reinterpret_cast<LPCTSTR>(lParam) : "");
        EditChanged(this, d);
        return TRUE;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        // The text comes from the model, not from the window record.
        return platform::AnswerGetText(message, wParam, lParam, m.text);
    case EM_LIMITTEXT:
        m.SetLimit(static_cast<int>(wParam));
        return 0;
    case EM_GETLIMITTEXT:
        return m.limit;
    case EM_SETSEL:
        m.SetSel(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    case EM_GETSEL:
        // Start and end are written through whichever DWORD pointers are given. The return value
        // packs both into 16-bit words.
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(m.selStart);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(m.selEnd);
        return MAKELONG(m.selStart, m.selEnd);
    case EM_REPLACESEL:
        // The parent is notified only when the model reports that the text changed.
        if (m.ReplaceSel(lParam ? reinterpret_cast<LPCTSTR>(lParam) : "", false))
            EditChanged(this, d);
        return 0;
    case EM_SETREADONLY:
        // A non-zero wParam adds ES_READONLY and zero removes it; the answer is always TRUE.
        ModifyStyle(wParam ? 0 : ES_READONLY, wParam ? ES_READONLY : 0);
        return TRUE;
    case EM_SETPASSWORDCHAR:
        d->passwordChar = static_cast<char>(wParam);
        // The character is stored even when it is 0, but zero turns ES_PASSWORD off.
        ModifyStyle(wParam ? 0 : ES_PASSWORD, wParam ? ES_PASSWORD : 0);
        return 0;
    case EM_GETMODIFY:
        return m.modified;
    case EM_SETMODIFY:
        m.modified = wParam != 0;
        return 0;
    case EM_SCROLLCARET:
        return TRUE;
    case WM_CHAR: {
        // A read-only edit ignores every typed character, control characters included.
        if (GetStyle() & ES_READONLY)
            return 0;
        int before = static_cast<int>(m.text.size());
        // Worked out before TypeChar, because typing changes the size. It holds only for a
        // printable character typed at a caret (no selection) when the text is already at or over
        // the limit. If the model then refuses the character, the parent gets EN_MAXTEXT.
        bool atLimit = static_cast<unsigned char>(wParam) >= 0x20 && m.selStart == m.selEnd &&
                       before >= m.limit;
        if (m.TypeChar(static_cast<char>(wParam)))
            EditChanged(this, d);
        else if (atLimit)
            NotifyParentCommand(m_hWnd, EN_MAXTEXT);
        return 0;
    }
    case WM_KEYDOWN: {
        int len = static_cast<int>(m.text.size());
        switch (wParam) {
        case VK_DELETE:
            if (GetStyle() & ES_READONLY)
                return 0;
            // Delete with an empty selection widens it to the next character. Example: "abc" with
            // the caret at 1 becomes selection 1..2, and 'b' is removed. At the end of the text
            // nothing is removed.
            if (m.selStart == m.selEnd && m.selEnd < len)
                m.selEnd += 1;
            if (m.ReplaceSel("", true))
                EditChanged(this, d);
            return 0;
        case VK_LEFT:
            // Left collapses the selection to one before its left edge, never below 0: selection
            // 3..5 becomes caret 2. Right goes one past the right edge, never past the length.
            m.selStart = m.selEnd = std::max(0, std::min(m.selStart, m.selEnd) - 1);
            return 0;
        case VK_RIGHT:
            m.selStart = m.selEnd = std::min(len, std::max(m.selStart, m.selEnd) + 1);
            return 0;
        // Home and End move over the whole text, not a single line.
        case VK_HOME:
            m.selStart = m.selEnd = 0;
            return 0;
        case VK_END:
            m.selStart = m.selEnd = len;
            return 0;
        // Other keys do nothing here; Backspace arrives as WM_CHAR.
        default:
            return 0;
        }
    }
    case WM_CLEAR:
    case WM_CUT:
        // Cut copies the selection to the clipboard even when read-only; the removal happens only
        // when the edit is writable.
        if (message == WM_CUT)
            platform::SetClipboardText(CString(m.text.substr(
                static_cast<size_t>(m.selStart), static_cast<size_t>(m.selEnd - m.selStart))));
        if (!(GetStyle() & ES_READONLY) && m.ReplaceSel("", true))
            EditChanged(this, d);
        return 0;
    case WM_COPY:
        // A password edit never gives its text away.
        if (!(GetStyle() & ES_PASSWORD))
            platform::SetClipboardText(CString(m.text.substr(
                static_cast<size_t>(m.selStart), static_cast<size_t>(m.selEnd - m.selStart))));
        return 0;
    case WM_PASTE:
        // The clipboard text replaces the selection; a read-only edit ignores the paste.
        if (!(GetStyle() & ES_READONLY) && m.ReplaceSel(platform::GetClipboardText().str(), true))
            EditChanged(this, d);
        return 0;
    case WM_SETFOCUS: {
        // The core moves the focus first, so the parent handles EN_SETFOCUS with focus already on
        // the edit. The same order holds for EN_KILLFOCUS.
        LRESULT r = CWnd::DefWindowProc(message, wParam, lParam);
        NotifyParentCommand(m_hWnd, EN_SETFOCUS);
        return r;
    }
    case WM_KILLFOCUS: {
        LRESULT r = CWnd::DefWindowProc(message, wParam, lParam);
        NotifyParentCommand(m_hWnd, EN_KILLFOCUS);
        return r;
    }
    case WM_LBUTTONDOWN:
        // A click only takes focus; the caret does not move.
        SetFocus();
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

// ---- CComboBox -------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {

// sorted and hasEdit are taken from the style on every call. The low two style bits name the kind,
// and both CBS_SIMPLE and CBS_DROPDOWN have an edit field. Only a combo with an edit field seeds
// its edit text from the record, once.
ComboData* Combo(const CWnd* wnd) {
    ComboData* d = GetControlData<ComboData>(wnd->m_hWnd);
    if (!d)
        return nullptr;
    DWORD style = wnd->GetStyle();
    d->model.sorted = (style & CBS_SORT) != 0;
    d->model.hasEdit = (style & 0x3) != CBS_DROPDOWNLIST;
    if (!d->loaded) {
        d->loaded = true;
        if (d->model.hasEdit)
            d->model.editText = platform::RecordText(const_cast<CWnd*>(wnd)).str();
    }
    return d;
}

void ComboTextChanged(CWnd* wnd, ComboData* d) {
    // The record receives the model's window text, so WM_GETTEXT and the record agree.
    platform::SyncRecordText(wnd, d->model.WindowText());
}

// With CBS_UPPERCASE, "abc" becomes "ABC"; otherwise the text is unchanged. Each char is cast to
// unsigned char before toupper, as the C library requires.
std::string Upper(const std::string& s, DWORD style) {
    std::string out = s;
    if (style & CBS_UPPERCASE)
        for (char& c : out)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_COMBOBOX, "", style, rect, parent, id);
}

// These methods send CB_ messages so a derived class's handlers see what code does.
int CComboBox::GetCount() const {
    return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_GETCOUNT, 0, 0));
}

int CComboBox::GetCurSel() const {
    return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_GETCURSEL, 0, 0));
}

// Sends no CBN_SELCHANGE: the CB_SETCURSEL case below notifies no one.
int CComboBox::SetCurSel(int select) {
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(select), 0));
}

int CComboBox::AddString(LPCTSTR text) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

int CComboBox::InsertString(int index, LPCTSTR text) {
    return static_cast<int>(
        SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}

int CComboBox::DeleteString(UINT index) {
    return static_cast<int>(SendMessage(CB_DELETESTRING, index, 0));
}

void CComboBox::ResetContent() {
    SendMessage(CB_RESETCONTENT, 0, 0);
}

int CComboBox::FindString(int startAfter, LPCTSTR prefix) const {
    return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(
        CB_FINDSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(prefix)));
}

int CComboBox::FindStringExact(int startAfter, LPCTSTR text) const {
    return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(
        CB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
}

int CComboBox::SelectString(int startAfter, LPCTSTR prefix) {
    return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(startAfter),
                                        reinterpret_cast<LPARAM>(prefix)));
}

int CComboBox::GetLBText(int index, LPTSTR text) const {
    return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(
        CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}

// Reads the model directly; an index out of range leaves the text empty.
void CComboBox::GetLBText(int index, CString& text) const {
    ComboData* d = Combo(this);
    text.Empty();
    if (d && index >= 0 && index < d->model.Count())
        text = d->model.items[static_cast<size_t>(index)].text.c_str();
}

int CComboBox::GetLBTextLen(int index) const {
    return static_cast<int>(
        const_cast<CComboBox*>(this)->SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0));
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
    return static_cast<int>(
        SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}

DWORD_PTR CComboBox::GetItemData(int index) const {
    return static_cast<DWORD_PTR>(
        const_cast<CComboBox*>(this)->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

BOOL CComboBox::LimitText(int max) {
    return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(max), 0));
}

DWORD CComboBox::GetEditSel() const {
    ComboData* d = Combo(this);
    int len = d ? static_cast<int>(d->model.editText.size()) : 0;
    // Always reports the caret at the end of the edit text: "abc" gives MAKELONG(3, 3).
    return static_cast<DWORD>(MAKELONG(len, len));
}

// The positions are ignored; the answer is TRUE only when the combo has an edit field.
BOOL CComboBox::SetEditSel(int, int) {
    ComboData* d = Combo(this);
    return d && d->model.hasEdit;
}

void CComboBox::ShowDropDown(BOOL show) {
    SendMessage(CB_SHOWDROPDOWN, show, 0);
}

BOOL CComboBox::GetDroppedState() const {
    ComboData* d = Combo(this);
    return d && d->dropped;
}

LRESULT CComboBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    ComboData* d = Combo(this);
    if (!d)
        return CWnd::DefWindowProc(message, wParam, lParam);
    platform::ComboModel& m = d->model;
    auto text = [&]() { return std::string(lParam ? reinterpret_cast<LPCTSTR>(lParam) : ""); };
    // wParam is read as a signed value through INT_PTR, so a start of -1 (search from the top)
    // stays -1.
    int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case CB_GETCOUNT:
        return m.Count();
    case CB_GETCURSEL:
        return m.curSel;
    case CB_SETCURSEL: {
        LRESULT r = m.SetCurSel(index);
        // The record text is synced again because the window text can follow the selection.
        ComboTextChanged(this, d);
        return r;
    }
    case CB_ADDSTRING: {
        // Added text is uppercased first when the style asks for it.
        int r = m.AddString(Upper(text(), GetStyle()));
        ComboTextChanged(this, d);
        return r;
    }
    case CB_INSERTSTRING:
        return m.InsertString(index, Upper(text(), GetStyle()));
    case CB_DELETESTRING: {
        LRESULT r = m.DeleteString(index);
        ComboTextChanged(this, d);
        return r;
    }
    case CB_RESETCONTENT:
        m.ResetContent();
        ComboTextChanged(this, d);
        return CB_OKAY;
    case CB_FINDSTRING:
        return m.FindString(index, text());
    case CB_FINDSTRINGEXACT:
        return m.FindStringExact(index, text());
    case CB_SELECTSTRING: {
        // A prefix search starting after index. If nothing matches, the answer is CB_ERR and the
        // selection is kept. A match is selected without CBN_SELCHANGE.
        int found = m.FindString(index, text());
        if (found < 0)
            return CB_ERR;
        m.SetCurSel(found);
        ComboTextChanged(this, d);
        return found;
    }
    case CB_GETLBTEXT:
        if (index < 0 || index >= m.Count() || !lParam)
            return CB_ERR;
        // Copies the whole item and its terminator, so the buffer must hold GetLBTextLen + 1
        // chars. The answer excludes the terminator.
        std::strcpy(reinterpret_cast<char*>(lParam),
                    m.items[static_cast<size_t>(index)].text.c_str());
        return static_cast<LRESULT>(m.items[static_cast<size_t>(index)].text.size());
    case CB_GETLBTEXTLEN:
        if (index < 0 || index >= m.Count())
            return CB_ERR;
        return static_cast<LRESULT>(m.items[static_cast<size_t>(index)].text.size());
    case CB_SETITEMDATA:
        if (index < 0 || index >= m.Count())
            return CB_ERR;
        m.items[static_cast<size_t>(index)].data = static_cast<DWORD_PTR>(lParam);
        return CB_OKAY;
    case CB_GETITEMDATA:
        if (index < 0 || index >= m.Count())
            return CB_ERR;
        return static_cast<LRESULT>(m.items[static_cast<size_t>(index)].data);
    case CB_LIMITTEXT:
        // A limit of zero or less means no limit.
        d->editLimit = index;
        return TRUE;
    case CB_SHOWDROPDOWN:
        // Only the flag changes: no list is shown and no notification is sent.
        d->dropped = wParam != 0;
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return d->dropped;
    case WM_SETTEXT:
        // A drop-down list without an edit field refuses WM_SETTEXT with CB_ERR.
        if (!m.hasEdit)
            return CB_ERR;
        m.SetWindowText(text());
        ComboTextChanged(this, d);
        return TRUE;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return platform::AnswerGetText(message, wParam, lParam, m.WindowText());
    case WM_CHAR: {
        char ch = static_cast<char>(wParam);
        if (m.hasEdit) {
            // Typing goes into the edit field.
            if (ch == '\b') {
                if (m.editText.empty())
                    return 0;
                m.editText.pop_back();
            } else if (static_cast<unsigned char>(ch) >= 0x20) {
                // At the limit a character is dropped with no notification: limit 3 and "abc"
                // ignore a typed 'd'.
                if (d->editLimit > 0 && static_cast<int>(m.editText.size()) >= d->editLimit)
                    return 0;
                m.editText += Upper(std::string(1, ch), GetStyle());
            } else {
                return 0;
            }
            // Order: record sync, then CBN_EDITUPDATE, then CBN_EDITCHANGE.
            ComboTextChanged(this, d);
            NotifyParentCommand(m_hWnd, CBN_EDITUPDATE);
            NotifyParentCommand(m_hWnd, CBN_EDITCHANGE);
            return 0;
        }
        // A drop-down list jumps to the next entry starting with the typed character.
        if (static_cast<unsigned char>(ch) < 0x20)
            return 0;
        // Uses the model's prefix search, starting after the current selection. Landing on the
        // same entry changes nothing. Because a person typed it, a change sends CBN_SELCHANGE,
        // which CB_SETCURSEL does not.
        int found = m.FindString(m.curSel, std::string(1, ch));
        if (found >= 0 && found != m.curSel) {
            m.SetCurSel(found);
            ComboTextChanged(this, d);
            NotifyParentCommand(m_hWnd, CBN_SELCHANGE);
        }
        return 0;
    }
    case WM_SETFOCUS: {
        // Focus notifications follow the core's focus change, as for the edit.
        LRESULT r = CWnd::DefWindowProc(message, wParam, lParam);
        NotifyParentCommand(m_hWnd, CBN_SETFOCUS);
        return r;
    }
    case WM_KILLFOCUS: {
        LRESULT r = CWnd::DefWindowProc(message, wParam, lParam);
        NotifyParentCommand(m_hWnd, CBN_KILLFOCUS);
        return r;
    }
    case WM_LBUTTONDOWN:
        // A click only takes focus; it does not open the list.
        SetFocus();
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_WANTARROWS;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

// ---- CListBox --------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace {
// sorted is taken from LBS_SORT on every call, and hasEdit is always false.
platform::ComboModel* ListBox(const CWnd* wnd) {
    ListBoxData* d = GetControlData<ListBoxData>(wnd->m_hWnd);
    if (!d)
        return nullptr;
    d->model.sorted = (wnd->GetStyle() & LBS_SORT) != 0;
    d->model.hasEdit = false;
    return &d->model;
}
} // namespace

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_LISTBOX, "", style, rect, parent, id);
}

// List box methods call the model directly rather than sending LB_ messages. Each answers LB_ERR
// when the window holds no list box data.
int CListBox::GetCount() const {
    auto* m = ListBox(this);
    return m ? m->Count() : LB_ERR;
}

int CListBox::GetCurSel() const {
    auto* m = ListBox(this);
    return m ? m->curSel : LB_ERR;
}

// Selecting from code sends no LBN_SELCHANGE.
int CListBox::SetCurSel(int select) {
    auto* m = ListBox(this);
    return m ? m->SetCurSel(select) : LB_ERR;
}

int CListBox::AddString(LPCTSTR text) {
    auto* m = ListBox(this);
    // A null text is stored as empty, and no uppercasing happens.
    return m ? m->AddString(text ? text : "") : LB_ERR;
}

int CListBox::InsertString(int index, LPCTSTR text) {
    auto* m = ListBox(this);
    return m ? m->InsertString(index, text ? text : "") : LB_ERR;
}

int CListBox::DeleteString(UINT index) {
    auto* m = ListBox(this);
    return m ? m->DeleteString(static_cast<int>(index)) : LB_ERR;
}

void CListBox::ResetContent() {
    if (auto* m = ListBox(this))
        m->ResetContent();
}

int CListBox::FindString(int startAfter, LPCTSTR prefix) const {
    auto* m = ListBox(this);
    return m ? m->FindString(startAfter, prefix ? prefix : "") : LB_ERR;
}

int CListBox::FindStringExact(int startAfter, LPCTSTR text) const {
    auto* m = ListBox(this);
    return m ? m->FindStringExact(startAfter, text ? text : "") : LB_ERR;
}

// Built from FindString and SetCurSel: the found index, or the negative answer when nothing
// matches, with the selection unchanged.
int CListBox::SelectString(int startAfter, LPCTSTR prefix) {
    int found = FindString(startAfter, prefix);
    if (found >= 0)
        SetCurSel(found);
    return found;
}

void CListBox::GetText(int index, CString& text) const {
    auto* m = ListBox(this);
    text.Empty();
    if (m && index >= 0 && index < m->Count())
        text = m->items[static_cast<size_t>(index)].text.c_str();
}

// An index out of range gives 0, because GetText leaves the string empty.
int CListBox::GetTextLen(int index) const {
    CString t;
    GetText(index, t);
    return t.GetLength();
}

int CListBox::SetItemData(int index, DWORD_PTR data) {
    auto* m = ListBox(this);
    if (!m || index < 0 || index >= m->Count())
        return LB_ERR;
    m->items[static_cast<size_t>(index)].data = data;
    // Answers 0 on success.
    return 0;
}

DWORD_PTR CListBox::GetItemData(int index) const {
    auto* m = ListBox(this);
    if (!m || index < 0 || index >= m->Count())
        return static_cast<DWORD_PTR>(LB_ERR);
    return m->items[static_cast<size_t>(index)].data;
}

LRESULT CListBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A click selects the entry under the mouse (rows of kLineHeight pixels from the top); with
    // LBS_NOTIFY the parent hears of a changed selection and of a double click.
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        // Focus is taken even when the click falls below the last entry.
        SetFocus();
        auto* m = ListBox(this);
        // The row is the click's y divided by kLineHeight, so y = 2 * kLineHeight + 1 hits row 2.
        // y is sign-extended through short, so a click above the top gives a negative row and is
        // ignored.
        const int row = static_cast<short>(HIWORD(lParam)) / platform::kLineHeight;
        if (!m || row < 0 || row >= m->Count())
            return 0;
        const bool notify = (GetStyle() & LBS_NOTIFY) != 0;
        // A double click does not change the selection; it only sends LBN_DBLCLK when LBS_NOTIFY
        // is set.
        if (message == WM_LBUTTONDBLCLK) {
            if (notify)
                NotifyParentCommand(m_hWnd, LBN_DBLCLK);
            return 0;
        }
        // Compared before SetCurSel, so clicking the entry that is already selected sends nothing.
        const bool changed = m->curSel != row;
        m->SetCurSel(row);
        if (changed && notify)
            NotifyParentCommand(m_hWnd, LBN_SELCHANGE);
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

// ---- Objects for unbound control windows ------------------------------------------------------
namespace {

// Turns a window class name into a new C++ object of the matching control class, comparing names
// without regard to case. A null or unknown name, tooltips included, answers nullptr.
CWnd* MakeControlObject(const char* className) {
    struct Kind {
        const char* cls;
        CWnd* (*make)();
    };
    // A function-local static table, built once on first call.
    static const Kind kKinds[] = {
        {WC_STATIC, [] { return static_cast<CWnd*>(new CStatic); }},
        {WC_BUTTON, [] { return static_cast<CWnd*>(new CButton); }},
        {WC_EDIT, [] { return static_cast<CWnd*>(new CEdit); }},
        {WC_COMBOBOX, [] { return static_cast<CWnd*>(new CComboBox); }},
        {WC_LISTBOX, [] { return static_cast<CWnd*>(new CListBox); }},
        {WC_LISTVIEW, [] { return static_cast<CWnd*>(new CListCtrl); }},
        {WC_HEADER, [] { return static_cast<CWnd*>(new CHeaderCtrl); }},
        {WC_IPADDRESS, [] { return static_cast<CWnd*>(new CIPAddressCtrl); }},
        {WC_DATETIMEPICK, [] { return static_cast<CWnd*>(new CDateTimeCtrl); }},
        {WC_TABCONTROL, [] { return static_cast<CWnd*>(new CTabCtrl); }},
        {WC_ANIMATE, [] { return static_cast<CWnd*>(new CAnimateCtrl); }},
        {WC_PROGRESS, [] { return static_cast<CWnd*>(new CProgressCtrl); }},
        {WC_SCROLLBAR, [] { return static_cast<CWnd*>(new CScrollBar); }},
        {WC_UPDOWN, [] { return static_cast<CWnd*>(new CSpinButtonCtrl); }},
        {WC_STATUSBAR, [] { return static_cast<CWnd*>(new CStatusBarCtrl); }},
    };
    if (!className)
        return nullptr;
    for (const Kind& k : kKinds)
        if (strcasecmp(className, k.cls) == 0)
            return k.make();
    return nullptr;
}

// Installed as the library loads: it only stores a function pointer.
const bool kFactoryInstalled = (platform::SetFallbackWindowFactory(&MakeControlObject), true);

} // namespace
