/*
 * Builds the indented text picture of a window tree. DumpWindow starts DumpOne at depth 0 on the
 * window asked for; DumpOne names the window's kind with KindOf, writes its id, quoted text and
 * bracketed states, adds what that kind holds (entries through DumpEntries, rows through DumpList,
 * folders of a shortcut bar, a frame's menu through DumpMenuBar) and then recurses into the
 * children one level deeper. Texts go out through Quote or EscapeControlBytes. Secret windows are
 * those carrying the property MarkSecret sets, plus password edits, and they show the mask. A
 * top-level window is followed by the visible pop-ups it owns.
 */
#include "platform/text_dump.h"

#include "platform/controls.h"
#include "platform/datetime.h"
#include "platform/frame.h"
#include "platform/kits/outbar.h"
#include "platform/kits/xlistctrl.h"
#include "platform/menu.h"
#include "platform/system.h"
#include "platform/winapp.h"

#include <sstream>
#include <strings.h>

namespace platform {

namespace {

// The window property MarkSecret sets and IsSecret reads. The mark lives on the handle, so it
// holds whichever object wraps the window.
const char kSecretProp[] = "platform.secret";
// Shown in place of a secret text. TextOf gives "" for an empty secret, so emptiness still shows,
// while DumpEntries masks every entry, empty ones too.
const char kMask[] = "********";

// The length of the UTF-8 sequence at text[i] and the character it encodes; 0 when the bytes
// there are no valid sequence (a stray continuation byte, an overlong form, a surrogate, a
// value beyond U+10FFFF, a sequence cut short).
size_t Utf8Sequence(const std::string& text, size_t i, unsigned* pCode) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    unsigned code = 0;
    unsigned smallest = 0;
    // Lead bytes 0xC0 and 0xC1 (which could only start overlong two-byte forms) and 0xF5 and above
    // fall to the final branch and are rejected. Example: "é" as C3 A9 gives length 2, code 0x03,
    // then (0x03 << 6) | 0x29 = 0xE9, which is at least 0x80 and so accepted.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
        smallest = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the string is rejected before any following byte is read,
    // so text[i + k] stays inside the string.
    if (i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        // Each following byte must look like 10xxxxxx and adds its low six bits.
        if ((next & 0xC0u) != 0x80u)
            return 0;
        code = (code << 6) | (next & 0x3Fu);
    }
    // For example, E0 80 80 decodes to 0 (below 0x800, overlong), ED A0 80 to 0xD800 (a
    // surrogate), and F4 90 80 80 to 0x110000 (too large). All three give 0.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    *pCode = code;
    return length;
}

// Quotes and backslashes are escaped before control bytes are, so a quoted text cannot end early:
// a"b becomes "a\"b". The backslashes EscapeControlBytes adds afterwards are not doubled.
std::string Quote(const std::string& text) {
    std::string plain;
    for (char c : text) {
        if (c == '"' || c == '\\')
            plain += '\\';
        plain += c;
    }
    return "\"" + EscapeControlBytes(plain) + "\"";
}

// The window as a control class: the bound object when it is of that class, else an unbound
// object on the same handle (the control's state lives with the window, not the object).
template <class T> class As {
public:
    // wnd must not be null. The cast keeps the real object when it has that class, so the calls
    // reach it; otherwise m_view borrows the handle.
    explicit As(CWnd* wnd) : m_bound(dynamic_cast<T*>(wnd)) {
        if (!m_bound)
            m_view.m_hWnd = wnd->m_hWnd;
    }
    // The borrowed handle is dropped before m_view's own destructor runs, so the view object ends
    // with no window attached.
    ~As() { m_view.m_hWnd = nullptr; }
    As(const As&) = delete;
    As& operator=(const As&) = delete;
    T* operator->() { return m_bound ? m_bound : &m_view; }

private:
    T* m_bound;
    T m_view;
};

// A file as a person reads it in a dump: relative to the folder of the running application's
// module, or its name alone, never a path of this machine.
std::string DisplayPath(const CString& path) {
    // An empty path gives "", not a name.
    if (path.IsEmpty())
        return std::string();
    CWinApp* app = AfxGetApp();
    const CString folder = app ? ModuleFolder(app) : CString();
    // The match is a plain case-sensitive prefix comparison. With a folder of "/opt/app", the path
    // "/opt/app/a.avi" gives "/a.avi".
    if (!folder.IsEmpty() && path.Left(folder.GetLength()) == folder)
        return path.Mid(folder.GetLength()).str();
    // Otherwise only what follows the later of the last '/' and the last '\' is kept:
    // "C:\clips\a.avi" gives "a.avi". A path with neither separator stays whole.
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return slash < 0 ? path.str() : path.Mid(slash + 1).str();
}

std::string DateText(const COleDateTime& t) {
    return t.Format("%Y-%m-%d %H:%M:%S").str();
}

// The window whose top-level window (up the parents) is root's, for an owned pop-up.
bool OwnedBy(HWND popup, CWnd* root) {
    CWnd* wnd = CWnd::FromHandle(popup);
    CWnd* owner = wnd ? wnd->GetOwner() : nullptr;
    // This walks owners, not parents, starting at the pop-up's owner. An owner that is a child of
    // root counts through its top-level parent. The limit of 32 steps keeps an owner cycle from
    // looping forever.
    for (int depth = 0; owner && depth < 32; ++depth) {
        if (owner == root || owner->GetTopLevelParent() == root)
            return true;
        owner = owner->GetOwner();
    }
    return false;
}

bool IsClass(CWnd* wnd, const char* cls) {
    // Window class names are compared without regard to case.
    return wnd->GetClassName().CompareNoCase(cls) == 0;
}

std::string TextOf(CWnd* wnd, bool secret) {
    CString text;
    wnd->GetWindowText(text);
    if (secret)
        return text.IsEmpty() ? "" : kMask;
    return text.str();
}

// The entries of a combo or list box, the selected one marked "*".
template <class GetText>
void DumpEntries(std::ostringstream& out, int count, int sel, bool secret, GetText getText) {
    out << " items=[";
    for (int i = 0; i < count; ++i) {
        CString t;
        getText(i, t);
        // For example, a count of 3 and sel 1 give items=["a", *"b", "c"]. With sel -1 (no
        // selection) nothing is marked.
        out << (i ? ", " : "") << (i == sel ? "*" : "") << Quote(secret ? kMask : t.str());
    }
    out << "]";
}

std::string ButtonKind(DWORD style) {
    // Only the type bits decide. Push buttons, including BS_DEFPUSHBUTTON, fall to "Button", and
    // DumpOne marks the default one afterwards.
    switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return "CheckBox";
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return "Radio";
    case BS_GROUPBOX:
        return "GroupBox";
    default:
        return "Button";
    }
}

std::string KindOf(CWnd* wnd) {
    // Object types are tested before window classes, so a frame, view, splitter or shortcut bar is
    // named by what it is, whatever class its window was registered with.
    if (dynamic_cast<CXTOutBarCtrl*>(wnd))
        return "OutBar";
    if (dynamic_cast<CFrameWnd*>(wnd))
        return "Frame";
    if (dynamic_cast<CView*>(wnd))
        return "View";
    if (dynamic_cast<CSplitterWnd*>(wnd))
        return "Splitter";
    struct Kind {
        const char* cls;
        const char* name;
    };
    static const Kind kKinds[] = {
        {"#32770", "Dialog"},        {WC_STATIC, "Static"},         {WC_EDIT, "Edit"},
        {WC_COMBOBOX, "ComboBox"},   {WC_LISTBOX, "ListBox"},       {WC_LISTVIEW, "List"},
        {WC_IPADDRESS, "IPAddress"}, {WC_DATETIMEPICK, "DateTime"}, {WC_TABCONTROL, "Tab"},
        {WC_ANIMATE, "Animation"},   {WC_PROGRESS, "Progress"},     {WC_SCROLLBAR, "ScrollBar"},
        {WC_UPDOWN, "Spin"},         {WC_STATUSBAR, "StatusBar"},
    };
    // The first matching class in the table wins.
    for (const Kind& k : kKinds)
        if (IsClass(wnd, k.cls))
            return k.name;
    if (IsClass(wnd, WC_BUTTON))
        return ButtonKind(wnd->GetStyle());
    // Unknown classes keep their class name. DumpOne writes the text of any kind that begins with
    // "Window".
    return "Window(" + wnd->GetClassName().str() + ")";
}

void DumpList(std::ostringstream& out, CWnd* wnd, const std::string& indent) {
    // Columns, rows, cell texts and selection come from the ListModel kept for the handle, not
    // from the control. Without a model nothing is added.
    ListModel* m = GetListModel(wnd->m_hWnd);
    if (!m)
        return;
    auto* xlist = dynamic_cast<CXListCtrl*>(wnd);
    As<CListCtrl> list(wnd);
    // The row check box column ([x] / [ ]) appears only when the list has LVS_EX_CHECKBOXES.
    bool checks = (list->GetExtendedStyle() & LVS_EX_CHECKBOXES) != 0;
    out << " columns=[";
    for (size_t c = 0; c < m->columns.size(); ++c) {
        if (c)
            out << ", ";
        out << Quote(m->columns[c].text) << "(" << m->columns[c].width << ")";
        if (xlist) {
            // Header check images exist only on the kit's list. A column without one shows no
            // mark.
            int h = xlist->GetHeaderCheckedState(static_cast<int>(c));
            if (h != XHEADERCTRL_NO_IMAGE)
                out << (h == XHEADERCTRL_CHECKED_IMAGE ? "[x]" : "[ ]");
        }
    }
    out << "]\n";
    for (int r = 0; r < m->Count(); ++r) {
        const ListModel::Row& row = m->rows[static_cast<size_t>(r)];
        out << indent << "  row " << r;
        if (row.state & LVIS_SELECTED)
            out << " [selected]";
        if (!row.enabled)
            out << " [disabled]";
        if (checks)
            out << (list->GetCheck(r) ? " [x]" : " [ ]");
        out << ":";
        // The larger of the column count and the cell count is used, so extra cells still show and
        // missing cells print empty. For example, 2 columns and a row of 3 cells print three
        // fields.
        size_t cols = std::max(m->columns.size(), row.cells.size());
        for (size_t c = 0; c < cols; ++c) {
            out << (c ? " | " : " ");
            // A negative check in a cell's extras means the cell has no check box, so no mark is
            // printed.
            if (c < row.extras.size() && row.extras[c].check >= 0)
                out << (row.extras[c].check ? "[x] " : "[ ] ");
            out << EscapeControlBytes(c < row.cells.size() ? row.cells[c] : std::string());
        }
        out << "\n";
    }
}

// One line per popup of a menu bar: its text and its items ("-" for a separator), greyed and
// checked items marked.
void DumpMenuBar(std::ostringstream& out, CMenu* bar, const std::string& indent) {
    for (UINT p = 0; p < bar->GetMenuItemCount(); ++p) {
        CString title;
        bar->GetMenuString(p, title, MF_BYPOSITION);
        out << indent << "  Menu " << Quote(title.str()) << ":";
        // A bar entry with no popup prints only its title and the colon.
        CMenu* popup = bar->GetSubMenu(static_cast<int>(p));
        for (UINT i = 0; popup && i < popup->GetMenuItemCount(); ++i) {
            UINT state = popup->GetMenuState(i, MF_BYPOSITION);
            out << (i ? ", " : " ");
            // A separator prints "-" and skips the text, greyed and checked marks.
            if (state & MF_SEPARATOR) {
                out << "-";
                continue;
            }
            CString text;
            popup->GetMenuString(i, text, MF_BYPOSITION);
            out << Quote(text.str());
            if (state & (MF_GRAYED | MF_DISABLED))
                out << " [greyed]";
            if (state & MF_CHECKED)
                out << " [checked]";
        }
        out << "\n";
    }
}

void DumpOne(std::ostringstream& out, CWnd* wnd, int depth, const DumpOptions& options) {
    DWORD style = wnd->GetStyle();
    // The window asked for always shows; below it, hidden windows are left out unless asked for.
    if (depth > 0 && !options.includeHidden && !(style & WS_VISIBLE))
        return;
    // A list's header belongs to the list's own line.
    if (IsClass(wnd, WC_HEADER))
        return;
    // Two spaces per level. Rows, folders and menu lines add two or four more spaces under their
    // window.
    std::string indent(static_cast<size_t>(depth) * 2, ' ');
    std::string kind = KindOf(wnd);
    // A window marked secret is masked whatever its kind. A password edit is masked without a
    // mark.
    bool secret = IsSecret(wnd->m_hWnd) || (kind == "Edit" && (style & ES_PASSWORD));
    out << indent << kind;
    // Only child windows print an id. Top-level windows have none.
    if (style & WS_CHILD)
        out << " #" << wnd->GetDlgCtrlID();
    bool listLike = kind == "List";
    // Only these kinds print their window text. Lists, tabs, spins, progress bars and the rest
    // show their content in their own fields instead.
    if (kind == "ComboBox" || kind == "IPAddress" || kind == "DateTime" || kind == "Edit" ||
        kind == "Static" || kind == "Button" || kind == "CheckBox" || kind == "Radio" ||
        kind == "GroupBox" || kind == "Dialog" || kind == "Frame" || kind.rfind("Window", 0) == 0)
        // A blank address control reads "0.0.0.0" in code but shows nothing.
        out << " "
            << Quote(kind == "IPAddress" && wnd->SendMessage(IPM_ISBLANK, 0, 0)
                         ? std::string()
                         : TextOf(wnd, secret));
    // Below depth 0 this mark appears only with includeHidden, since hidden children are skipped
    // otherwise.
    if (!(style & WS_VISIBLE))
        out << " [hidden]";
    if (!wnd->IsWindowEnabled())
        out << " [disabled]";
    if (CWnd::GetFocus() == wnd)
        out << " [focused]";
    if (kind == "Edit" && (style & ES_READONLY))
        out << " [readonly]";
    if (kind == "CheckBox" || kind == "Radio") {
        // BST_UNCHECKED prints nothing, so an unmarked box is unchecked.
        LRESULT check = wnd->SendMessage(BM_GETCHECK, 0, 0);
        if (check == BST_CHECKED)
            out << " [checked]";
        else if (check == BST_INDETERMINATE)
            out << " [indeterminate]";
    }
    if (kind == "Button" && (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        out << " [default]";
    if (kind == "ComboBox") {
        As<CComboBox> combo(wnd);
        DumpEntries(out, combo->GetCount(), combo->GetCurSel(), secret,
                    [&](int i, CString& t) { combo->GetLBText(i, t); });
    }
    if (kind == "ListBox") {
        As<CListBox> box(wnd);
        DumpEntries(out, box->GetCount(), box->GetCurSel(), secret,
                    [&](int i, CString& t) { box->GetText(i, t); });
    }
    if (kind == "Tab") {
        As<CTabCtrl> tab(wnd);
        out << " tabs=[";
        for (int i = 0; i < tab->GetItemCount(); ++i) {
            // Each tab's text is read into a 256-byte buffer, so a longer text comes back
            // shortened.
            char buf[256] = {};
            TCITEM item;
            item.mask = TCIF_TEXT;
            item.pszText = buf;
            item.cchTextMax = sizeof(buf);
            tab->GetItem(i, &item);
            out << (i ? ", " : "") << (i == tab->GetCurSel() ? "*" : "") << Quote(buf);
        }
        out << "]";
    }
    if (kind == "StatusBar") {
        As<CStatusBarCtrl> bar(wnd);
        // A null array only asks for the number of panes.
        int parts = bar->GetParts(0, nullptr);
        out << " panes=[";
        for (int i = 0; i < parts; ++i)
            out << (i ? ", " : "") << Quote(bar->GetText(i).str());
        out << "]";
    }
    if (kind == "Spin") {
        As<CSpinButtonCtrl> spin(wnd);
        int lo = 0, hi = 0;
        spin->GetRange(lo, hi);
        out << " pos=" << spin->GetPos() << " range=" << lo << ".." << hi;
    }
    if (kind == "DateTime") {
        As<CDateTimeCtrl> picker(wnd);
        COleDateTime lo, hi;
        // Each end prints only when its bit is set. An open end is left blank around "..", and a
        // picker with no bounds prints no range.
        DWORD bounds = picker->GetRange(&lo, &hi);
        if (bounds)
            out << " range=" << ((bounds & GDTR_MIN) ? DateText(lo) : std::string()) << ".."
                << ((bounds & GDTR_MAX) ? DateText(hi) : std::string());
    }
    if (kind == "Animation") {
        As<CAnimateCtrl> anim(wnd);
        CString file = anim->GetOpenFile();
        // The clip is shown through DisplayPath, so no full path of the machine appears.
        out << " clip=" << Quote(DisplayPath(file)) << (anim->IsPlaying() ? " [playing]" : "");
    }
    if (kind == "Progress") {
        As<CProgressCtrl> p(wnd);
        int lo = 0, hi = 0;
        p->GetRange(lo, hi);
        out << " pos=" << p->GetPos() << " range=" << lo << ".." << hi;
    }
    // DumpList and the shortcut bar end their own lines. Every other kind ends here, before its
    // menu and children.
    if (listLike) {
        DumpList(out, wnd, indent);
    } else if (auto* bar = dynamic_cast<CXTOutBarCtrl*>(wnd)) {
        out << "\n";
        for (int f = 0; f < bar->GetFolderCount(); ++f) {
            out << indent << "  folder " << f << " " << Quote(bar->GetFolderText(f).str())
                << (f == bar->GetSelFolder() ? " [open]" : "") << "\n";
            for (int i = 0; i < bar->GetItemCount(f); ++i) {
                CXTBarItem* item = bar->GetBarFolderListItem(f, i);
                out << indent << "    item " << i << " " << Quote(item->GetName().str())
                    << (item->IsEnabled() ? "" : " [disabled]") << "\n";
            }
        }
    } else {
        out << "\n";
    }
    if (kind == "Frame" && wnd->GetMenu())
        DumpMenuBar(out, wnd->GetMenu(), indent);
    // Each child decides in its own call whether it is hidden and skipped, and its whole subtree
    // goes with it.
    for (CWnd* child : wnd->GetChildren())
        DumpOne(out, child, depth + 1, options);
}

} // namespace

std::string EscapeControlBytes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // i advances by one byte per turn, except for a valid multi-byte character, which is copied
    // whole.
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        unsigned code = 0;
        size_t length = 0;
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else if (c >= 0x80 && (length = Utf8Sequence(text, i, &code)) != 0 && code >= 0xA0) {
            out.append(text, i, length);
            i += length;
            continue;
        } else {
            // A C1 control's lead byte goes here, and its second byte, a stray continuation
            // byte, on the next turn.
            static const char kDigits[] = "0123456789ABCDEF";
            out += "\\x";
            // The high nibble comes first: 0x1B becomes "\x1B".
            out += kDigits[c >> 4];
            out += kDigits[c & 0x0F];
        }
        ++i;
    }
    return out;
}

void MarkSecret(CWnd* wnd, bool secret) {
    // A null window, or a window object with no handle, is ignored.
    if (!wnd || !wnd->m_hWnd)
        return;
    if (secret)
        ::SetProp(wnd->m_hWnd, kSecretProp, reinterpret_cast<HANDLE>(1));
    else
        ::RemoveProp(wnd->m_hWnd, kSecretProp);
}

bool IsSecret(HWND hWnd) {
    return hWnd && ::GetProp(hWnd, kSecretProp) != nullptr;
}

std::string DumpWindow(CWnd* wnd, const DumpOptions& options) {
    // A null pointer or a dead window gives "".
    if (!wnd || !wnd->IsWindow())
        return std::string();
    std::ostringstream out;
    DumpOne(out, wnd, 0, options);
    // A top-level window also shows the pop-ups it owns that are up (a wait box, a modal
    // dialog), each as a tree of its own below it.
    if (!(wnd->GetStyle() & WS_CHILD)) {
        // Pop-ups are tested regardless of includeHidden: invisible ones are skipped here. Each
        // one prints at depth 1, under its own "Popup:" line.
        for (HWND h : TopLevelWindows()) {
            CWnd* popup = CWnd::FromHandle(h);
            if (!popup || popup == wnd || !popup->IsWindowVisible() || !OwnedBy(h, wnd))
                continue;
            out << "Popup:\n";
            DumpOne(out, popup, 1, options);
        }
    }
    return out.str();
}

} // namespace platform
