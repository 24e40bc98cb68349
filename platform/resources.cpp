/*
 * Parses a line-based resource text of DIALOG, CONTROL, MENU, POPUP, ITEM, STRING and ICON
 * statements into a ResourceSet, and keeps a process-wide registry of parsed sets. Each
 * registration parses into a new Source, publishes its strings to both the registry and the string
 * table, appends the Source, and rebuilds the id maps so that a later source overrides an earlier
 * one with the same id. Sources are held by unique_ptr and not edited after parsing, so the
 * template pointers the Find functions return stay valid until the owning source is unregistered.
 * One mutex guards all registry state.
 */
#include "platform/resources.h"

#include "platform/ctrl_types.h"
#include "platform/string_table.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <unordered_map>

namespace platform {
namespace {

// Pairs a style name as written in resource text with its bit value.
struct StyleName {
    const char* name;
    DWORD value;
};

// Every style name a resource file may use. Kept in one table so the format needs no code to
// learn a new style.
const StyleName kStyleNames[] = {
    {"WS_OVERLAPPED", WS_OVERLAPPED},
    {"WS_POPUP", WS_POPUP},
    {"WS_CHILD", WS_CHILD},
    {"WS_VISIBLE", WS_VISIBLE},
    {"WS_DISABLED", WS_DISABLED},
    {"WS_CLIPSIBLINGS", WS_CLIPSIBLINGS},
    {"WS_CLIPCHILDREN", WS_CLIPCHILDREN},
    {"WS_CAPTION", WS_CAPTION},
    {"WS_BORDER", WS_BORDER},
    {"WS_DLGFRAME", WS_DLGFRAME},
    {"WS_VSCROLL", WS_VSCROLL},
    {"WS_HSCROLL", WS_HSCROLL},
    {"WS_SYSMENU", WS_SYSMENU},
    {"WS_THICKFRAME", WS_THICKFRAME},
    {"WS_GROUP", WS_GROUP},
    {"WS_TABSTOP", WS_TABSTOP},
    {"WS_MINIMIZEBOX", WS_MINIMIZEBOX},
    {"WS_MAXIMIZEBOX", WS_MAXIMIZEBOX},
    {"WS_EX_CLIENTEDGE", WS_EX_CLIENTEDGE},
    {"WS_EX_STATICEDGE", WS_EX_STATICEDGE},
    {"WS_EX_TRANSPARENT", WS_EX_TRANSPARENT},
    {"WS_EX_DLGMODALFRAME", WS_EX_DLGMODALFRAME},
    {"WS_EX_CONTROLPARENT", WS_EX_CONTROLPARENT},
    {"WS_EX_WINDOWEDGE", WS_EX_WINDOWEDGE},
    {"WS_EX_TOOLWINDOW", WS_EX_TOOLWINDOW},
    {"WS_EX_NOPARENTNOTIFY", WS_EX_NOPARENTNOTIFY},
    {"DS_SETFONT", DS_SETFONT},
    {"DS_MODALFRAME", DS_MODALFRAME},
    {"DS_3DLOOK", DS_3DLOOK},
    {"DS_FIXEDSYS", DS_FIXEDSYS},
    {"DS_CONTROL", DS_CONTROL},
    {"DS_CENTER", DS_CENTER},
    {"SS_LEFT", SS_LEFT},
    {"SS_CENTER", SS_CENTER},
    {"SS_RIGHT", SS_RIGHT},
    {"SS_ICON", SS_ICON},
    {"SS_BLACKRECT", SS_BLACKRECT},
    {"SS_GRAYRECT", SS_GRAYRECT},
    {"SS_WHITERECT", SS_WHITERECT},
    {"SS_BLACKFRAME", SS_BLACKFRAME},
    {"SS_GRAYFRAME", SS_GRAYFRAME},
    {"SS_ETCHEDHORZ", SS_ETCHEDHORZ},
    {"SS_ETCHEDVERT", SS_ETCHEDVERT},
    {"SS_ETCHEDFRAME", SS_ETCHEDFRAME},
    {"SS_SIMPLE", SS_SIMPLE},
    {"SS_BITMAP", SS_BITMAP},
    {"SS_OWNERDRAW", SS_OWNERDRAW},
    {"SS_NOPREFIX", SS_NOPREFIX},
    {"SS_NOTIFY", SS_NOTIFY},
    {"SS_CENTERIMAGE", SS_CENTERIMAGE},
    {"SS_SUNKEN", SS_SUNKEN},
    {"BS_PUSHBUTTON", BS_PUSHBUTTON},
    {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
    {"BS_CHECKBOX", BS_CHECKBOX},
    {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX},
    {"BS_RADIOBUTTON", BS_RADIOBUTTON},
    {"BS_3STATE", BS_3STATE},
    {"BS_AUTO3STATE", BS_AUTO3STATE},
    {"BS_GROUPBOX", BS_GROUPBOX},
    {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON},
    {"BS_OWNERDRAW", BS_OWNERDRAW},
    {"BS_LEFTTEXT", BS_LEFTTEXT},
    {"BS_ICON", BS_ICON},
    {"BS_BITMAP", BS_BITMAP},
    {"BS_LEFT", BS_LEFT},
    {"BS_RIGHT", BS_RIGHT},
    {"BS_CENTER", BS_CENTER},
    {"BS_TOP", BS_TOP},
    {"BS_BOTTOM", BS_BOTTOM},
    {"BS_VCENTER", BS_VCENTER},
    {"BS_PUSHLIKE", BS_PUSHLIKE},
    {"BS_MULTILINE", BS_MULTILINE},
    {"BS_NOTIFY", BS_NOTIFY},
    {"BS_FLAT", BS_FLAT},
    {"ES_LEFT", ES_LEFT},
    {"ES_CENTER", ES_CENTER},
    {"ES_RIGHT", ES_RIGHT},
    {"ES_MULTILINE", ES_MULTILINE},
    {"ES_UPPERCASE", ES_UPPERCASE},
    {"ES_LOWERCASE", ES_LOWERCASE},
    {"ES_PASSWORD", ES_PASSWORD},
    {"ES_AUTOVSCROLL", ES_AUTOVSCROLL},
    {"ES_AUTOHSCROLL", ES_AUTOHSCROLL},
    {"ES_NOHIDESEL", ES_NOHIDESEL},
    {"ES_READONLY", ES_READONLY},
    {"ES_WANTRETURN", ES_WANTRETURN},
    {"ES_NUMBER", ES_NUMBER},
    {"CBS_SIMPLE", CBS_SIMPLE},
    {"CBS_DROPDOWN", CBS_DROPDOWN},
    {"CBS_DROPDOWNLIST", CBS_DROPDOWNLIST},
    {"CBS_AUTOHSCROLL", CBS_AUTOHSCROLL},
    {"CBS_SORT", CBS_SORT},
    {"CBS_HASSTRINGS", CBS_HASSTRINGS},
    {"CBS_NOINTEGRALHEIGHT", CBS_NOINTEGRALHEIGHT},
    {"CBS_DISABLENOSCROLL", CBS_DISABLENOSCROLL},
    {"CBS_UPPERCASE", CBS_UPPERCASE},
    {"CBS_LOWERCASE", CBS_LOWERCASE},
    {"CBS_OWNERDRAWFIXED", CBS_OWNERDRAWFIXED},
    {"LBS_NOTIFY", LBS_NOTIFY},
    {"LBS_SORT", LBS_SORT},
    {"LVS_ICON", LVS_ICON},
    {"LVS_REPORT", LVS_REPORT},
    {"LVS_SMALLICON", LVS_SMALLICON},
    {"LVS_LIST", LVS_LIST},
    {"LVS_SINGLESEL", LVS_SINGLESEL},
    {"LVS_SHOWSELALWAYS", LVS_SHOWSELALWAYS},
    {"LVS_SORTASCENDING", LVS_SORTASCENDING},
    {"LVS_SORTDESCENDING", LVS_SORTDESCENDING},
    {"LVS_NOLABELWRAP", LVS_NOLABELWRAP},
    {"LVS_AUTOARRANGE", LVS_AUTOARRANGE},
    {"LVS_EDITLABELS", LVS_EDITLABELS},
    {"LVS_NOCOLUMNHEADER", LVS_NOCOLUMNHEADER},
    {"LVS_NOSORTHEADER", LVS_NOSORTHEADER},
    {"TCS_BOTTOM", TCS_BOTTOM},
    {"TCS_MULTILINE", TCS_MULTILINE},
    {"TCS_FOCUSONBUTTONDOWN", TCS_FOCUSONBUTTONDOWN},
    {"DTS_UPDOWN", DTS_UPDOWN},
    {"DTS_SHOWNONE", DTS_SHOWNONE},
    {"DTS_SHORTDATEFORMAT", DTS_SHORTDATEFORMAT},
    {"DTS_LONGDATEFORMAT", DTS_LONGDATEFORMAT},
    {"DTS_TIMEFORMAT", DTS_TIMEFORMAT},
    {"DTS_RIGHTALIGN", DTS_RIGHTALIGN},
    {"ACS_CENTER", ACS_CENTER},
    {"ACS_TRANSPARENT", ACS_TRANSPARENT},
    {"ACS_AUTOPLAY", ACS_AUTOPLAY},
    {"PBS_SMOOTH", PBS_SMOOTH},
    {"PBS_VERTICAL", PBS_VERTICAL},
    {"SBS_HORZ", SBS_HORZ},
    {"SBS_VERT", SBS_VERT},
    {"UDS_WRAP", UDS_WRAP},
    {"UDS_SETBUDDYINT", UDS_SETBUDDYINT},
    {"UDS_ALIGNRIGHT", UDS_ALIGNRIGHT},
    {"UDS_AUTOBUDDY", UDS_AUTOBUDDY},
    {"UDS_ARROWKEYS", UDS_ARROWKEYS},
    {"UDS_NOTHOUSANDS", UDS_NOTHOUSANDS},
};

// Table names match exactly and case-sensitively; any other word is taken as a number by strtoul
// with base 0, so "0x800" is hex and "010" is octal 8. The empty check is needed because strtoul
// would consume nothing, leave end at the terminator, and accept 0.
bool LookupStyle(const std::string& name, DWORD& value) {
    for (const auto& s : kStyleNames) {
        if (name == s.name) {
            value = s.value;
            return true;
        }
    }
    if (name.empty())
        return false;
    char* end = nullptr;
    unsigned long v = std::strtoul(name.c_str(), &end, 0);
    if (end == nullptr || *end != '\0')
        return false;
    value = static_cast<DWORD>(v);
    return true;
}

// Splits one line into words; a quoted text is one word (kept with a leading '"' marker so that
// the statement parser can tell a text from a bare word).
bool Tokenize(const std::string& line, std::vector<std::string>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '"') {
            std::string text = "\"";
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                // A backslash keeps the next character, turning n, t and r into control characters
                // and any other, such as a quote or a backslash, into itself; a backslash at the
                // very end of the line is kept literally and the text then stays unterminated.
                if (d == '\\' && i < line.size()) {
                    char e = line[i++];
                    switch (e) {
                    case 'n':
                        text += '\n';
                        break;
                    case 't':
                        text += '\t';
                        break;
                    case 'r':
                        text += '\r';
                        break;
                    default:
                        text += e;
                        break;
                    }
                    continue;
                }
                text += d;
            }
            if (!closed) {
                error = "unterminated text";
                return false;
            }
            words.push_back(text);
            continue;
        }
        // A bare word ends at whitespace or a quote, so abc"x" gives two words, the second one a
        // text.
        std::string word;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) &&
               line[i] != '"')
            word += line[i++];
        words.push_back(word);
    }
    return true;
}

// A text word always holds at least its marker, so an empty quoted text "" is still recognized as
// text.
bool IsText(const std::string& w) {
    return !w.empty() && w[0] == '"';
}
std::string TextOf(const std::string& w) {
    return w.substr(1);
}

// Uses strtol with base 0 like LookupStyle; the whole word must be consumed, so "12px" fails.
bool ParseInt(const std::string& w, long& out) {
    if (w.empty())
        return false;
    char* end = nullptr;
    long v = std::strtol(w.c_str(), &end, 0);
    if (*end != '\0')
        return false;
    out = v;
    return true;
}

// Needs exactly four comma-separated integers: "7,7,100,14" passes, "1,2,3" fails on the missing
// comma and "1,2,3,4,5" on the surplus one.
bool ParseRect(const std::string& w, int& x, int& y, int& cx, int& cy) {
    long v[4];
    size_t start = 0;
    for (int k = 0; k < 4; ++k) {
        size_t comma = w.find(',', start);
        std::string part =
            w.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!ParseInt(part, v[k]))
            return false;
        if (k < 3 && comma == std::string::npos)
            return false;
        if (k == 3 && comma != std::string::npos)
            return false;
        start = comma + 1;
    }
    x = static_cast<int>(v[0]);
    y = static_cast<int>(v[1]);
    cx = static_cast<int>(v[2]);
    cy = static_cast<int>(v[3]);
    return true;
}

// Names of the control kinds the format knows; anything else is a window class name.
const char* const kKinds[] = {"STATIC",   "BUTTON",    "EDIT",     "COMBOBOX", "LISTBOX",
                              "LISTVIEW", "IPADDRESS", "DATETIME", "TAB",      "ANIMATE",
                              "PROGRESS", "SCROLLBAR", "SPIN",     "HEADER"};

} // namespace

// Applies '|'-separated terms to base in order: a name or number sets its bits, a '~' prefix
// clears them. Example: base WS_CHILD|WS_VISIBLE with "WS_TABSTOP|~WS_VISIBLE" gives
// WS_CHILD|WS_TABSTOP. An empty term, as in an empty expression, "A||B" or a trailing '|', fails
// and leaves out unchanged.
bool ParseStyle(const std::string& expr, DWORD base, DWORD& out) {
    DWORD value = base;
    size_t start = 0;
    while (start <= expr.size()) {
        size_t bar = expr.find('|', start);
        std::string part =
            expr.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        bool remove = !part.empty() && part[0] == '~';
        if (remove)
            part.erase(0, 1);
        DWORD bits = 0;
        if (!LookupStyle(part, bits))
            return false;
        if (remove)
            value &= ~bits;
        else
            value |= bits;
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    out = value;
    return true;
}

// Reads one line at a time; dialog or menu points at the block being filled, and each DIALOG or
// MENU statement starts a new block and ends the other kind. STRING and ICON may appear anywhere
// and leave the current block open. On failure the error reads "line N: reason" and out keeps
// whatever was added before the bad line.
bool ParseResourceText(const std::string& text, ResourceSet& out, std::string* error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    DialogTemplate* dialog = nullptr;
    MenuTemplate* menu = nullptr;
    // Open popups of the current menu: the item list new items go into.
    std::vector<std::vector<MenuItemTemplate>*> menuStack;
    auto fail = [&](const std::string& why) {
        if (error)
            *error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // Carriage returns are stripped so text with CRLF line ends parses the same.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> w;
        std::string why;
        if (!Tokenize(line, w, why))
            return fail(why);
        // A line whose first word starts with '#' is a comment; a text word starts with its '"'
        // marker, so a quoted first word is never taken as one.
        if (w.empty() || w[0][0] == '#')
            continue;
        const std::string& kw = w[0];
        long id = 0;
        if (kw == "DIALOG") {
            if (w.size() != 3 || !ParseInt(w[1], id))
                return fail("DIALOG <id> <x>,<y>,<cx>,<cy> expected");
            out.dialogs.emplace_back();
            // The pointer into out.dialogs is replaced right after each emplace_back, which may
            // move earlier elements.
            dialog = &out.dialogs.back();
            menu = nullptr;
            menuStack.clear();
            dialog->id = static_cast<UINT>(id);
            // Default dialog style; a STYLE statement replaces it entirely because ParseStyle
            // starts from 0 there.
            dialog->style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
            if (!ParseRect(w[2], dialog->x, dialog->y, dialog->cx, dialog->cy))
                return fail("bad rectangle");
        } else if (kw == "STYLE" || kw == "EXSTYLE") {
            if (!dialog || w.size() != 2)
                return fail(kw + " belongs to a dialog and takes one style");
            DWORD& target = kw == "STYLE" ? dialog->style : dialog->exStyle;
            if (!ParseStyle(w[1], 0, target))
                return fail("unknown style in " + w[1]);
        } else if (kw == "CAPTION") {
            if (!dialog || w.size() != 2 || !IsText(w[1]))
                return fail("CAPTION \"<text>\" expected in a dialog");
            dialog->caption = TextOf(w[1]);
        } else if (kw == "FONT") {
            if (!dialog || w.size() != 3 || !ParseInt(w[1], id) || !IsText(w[2]))
                return fail("FONT <size> \"<face>\" expected in a dialog");
            dialog->fontSize = static_cast<int>(id);
            dialog->fontFace = TextOf(w[2]);
        } else if (kw == "CONTROL") {
            if (!dialog || w.size() < 5 || !ParseInt(w[1], id) || !IsText(w[3]))
                return fail("CONTROL <id> <kind> \"<text>\" <x>,<y>,<cx>,<cy> [style] expected");
            DialogControlTemplate c;
            c.id = static_cast<int>(id);
            c.kind = w[2];
            bool known = false;
            for (const char* k : kKinds)
                known = known || c.kind == k;
            (void)known; // an unknown word names a registered window class
            c.text = TextOf(w[3]);
            if (!ParseRect(w[4], c.x, c.y, c.cx, c.cy))
                return fail("bad rectangle");
            // Control styles start from WS_CHILD|WS_VISIBLE and the optional style word is applied
            // on top, so "~WS_VISIBLE" hides a control. Example: CONTROL 1 BUTTON "OK" 10,10,50,14
            // BS_DEFPUSHBUTTON EX WS_EX_CLIENTEDGE.
            c.style = WS_CHILD | WS_VISIBLE;
            size_t k = 5;
            // A sixth word of "EX" means the style was left out and the extended style follows
            // directly.
            if (k < w.size() && w[k] != "EX") {
                if (!ParseStyle(w[k], c.style, c.style))
                    return fail("unknown style in " + w[k]);
                ++k;
            }
            if (k < w.size()) {
                // EX must be the second-to-last word, with exactly one style expression after it.
                if (w[k] != "EX" || k + 2 != w.size() || !ParseStyle(w[k + 1], 0, c.exStyle))
                    return fail("EX <style> expected at the end");
            }
            dialog->controls.push_back(c);
        } else if (kw == "ENTRY") {
            // ENTRY adds to the entries of the most recent CONTROL in this dialog.
            if (!dialog || dialog->controls.empty() || w.size() != 2 || !IsText(w[1]))
                return fail("ENTRY \"<text>\" expected after a control");
            dialog->controls.back().entries.push_back(TextOf(w[1]));
        } else if (kw == "MENU") {
            if (w.size() != 2 || !ParseInt(w[1], id))
                return fail("MENU <id> expected");
            out.menus.emplace_back();
            menu = &out.menus.back();
            dialog = nullptr;
            menu->id = static_cast<UINT>(id);
            // The stack bottom is the menu's top-level list; POPUP pushes and END pops, so size 1
            // means no popup is open and ITEM, SEPARATOR or END there fails. Top-level lists
            // therefore hold only popups.
            menuStack.assign(1, &menu->items);
        } else if (kw == "POPUP") {
            if (!menu || w.size() < 2 || !IsText(w[1]))
                return fail("POPUP \"<text>\" expected in a menu");
            MenuItemTemplate item;
            item.text = TextOf(w[1]);
            item.flags = MF_POPUP;
            for (size_t k = 2; k < w.size(); ++k) {
                if (w[k] == "GRAYED")
                    item.flags |= MF_GRAYED;
                else if (w[k] == "DISABLED")
                    item.flags |= MF_DISABLED;
                else
                    return fail("unknown popup option " + w[k]);
            }
            // Items go only into the vector on top of the stack, and a parent gains nothing until
            // END pops its child, so the children pointer pushed next is not moved by a
            // reallocation of the parent.
            menuStack.back()->push_back(item);
            menuStack.push_back(&menuStack.back()->back().children);
        } else if (kw == "END") {
            if (!menu || menuStack.size() < 2)
                return fail("END without POPUP");
            menuStack.pop_back();
        } else if (kw == "ITEM") {
            if (!menu || menuStack.size() < 2 || w.size() < 3 || !ParseInt(w[1], id) ||
                !IsText(w[2]))
                return fail("ITEM <id> \"<text>\" expected in a popup");
            MenuItemTemplate item;
            item.id = static_cast<UINT>(id);
            item.text = TextOf(w[2]);
            for (size_t k = 3; k < w.size(); ++k) {
                if (w[k] == "GRAYED")
                    item.flags |= MF_GRAYED;
                else if (w[k] == "DISABLED")
                    item.flags |= MF_DISABLED;
                else if (w[k] == "CHECKED")
                    item.flags |= MF_CHECKED;
                else
                    return fail("unknown item option " + w[k]);
            }
            menuStack.back()->push_back(item);
        } else if (kw == "SEPARATOR") {
            if (!menu || menuStack.size() < 2)
                return fail("SEPARATOR outside a popup");
            MenuItemTemplate item;
            item.flags = MF_SEPARATOR;
            menuStack.back()->push_back(item);
        } else if (kw == "STRING") {
            if (w.size() != 3 || !ParseInt(w[1], id) || !IsText(w[2]))
                return fail("STRING <id> \"<text>\" expected");
            out.strings.emplace_back(static_cast<UINT>(id), TextOf(w[2]));
        } else if (kw == "ICON") {
            if (w.size() != 3 || !ParseInt(w[1], id) || !IsText(w[2]))
                return fail("ICON <id> \"<name>\" expected");
            out.icons.push_back({static_cast<UINT>(id), TextOf(w[2])});
        } else {
            return fail("unknown statement " + kw);
        }
    }
    // Only the menu still current at the end is checked; lineNo + 1 points the message one line
    // past the last line.
    if (menu && menuStack.size() > 1) {
        lineNo = lineNo + 1;
        return fail("POPUP without END");
    }
    return true;
}

namespace {

// What one registration brought; the maps below point into these sets.
struct Source {
    // Identifies the blob array this source came from; text sources keep null, so
    // UnregisterResourceBlobs(nullptr) would remove every one of them.
    const ResourceBlob* table = nullptr; // null for directly registered texts
    ResourceSet set;
};

struct Registry {
    std::mutex mutex;
    // Order matters: Reindex walks from first to last, so a later source's id replaces an earlier
    // one. unique_ptr keeps each set at a fixed address as the vector grows.
    std::vector<std::unique_ptr<Source>> sources;
    std::map<UINT, const DialogTemplate*> dialogs;
    std::map<UINT, const MenuTemplate*> menus;
    std::map<UINT, const IconResource*> icons;
    // Text by id, filled by PublishStrings; Reindex leaves it alone, so it keeps the last text
    // published for each id even after its source is removed.
    std::map<UINT, std::string> strings;

    // Rebuilds the lookup maps; later sources win.
    void Reindex() {
        dialogs.clear();
        menus.clear();
        icons.clear();
        for (const auto& s : sources) {
            for (const auto& d : s->set.dialogs)
                dialogs[d.id] = &d;
            for (const auto& m : s->set.menus)
                menus[m.id] = &m;
            for (const auto& i : s->set.icons)
                icons[i.id] = &i;
        }
    }
};

Registry& Reg() {
    static Registry* r = new Registry; // never destroyed: modules unregister during exit
    return *r;
}

// Called under the registry mutex; the same id from a later set overwrites the earlier text here
// and is passed again to RegisterString.
void PublishStrings(const ResourceSet& set) {
    for (const auto& s : set.strings) {
        Reg().strings[s.first] = s.second;
        platform::RegisterString(s.first, s.second.c_str());
    }
}

} // namespace

void RegisterResourceBlobs(const ResourceBlob* blobs, size_t count) {
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    // A blob array already registered is skipped as a whole, so registering the same array twice
    // adds nothing.
    for (const auto& s : r.sources)
        if (s->table == blobs)
            return;
    // Each blob becomes its own Source; one that fails to parse is reported on stderr and dropped
    // while the others are still registered.
    for (size_t i = 0; i < count; ++i) {
        auto src = std::make_unique<Source>();
        src->table = blobs;
        std::string error;
        if (!ParseResourceText(std::string(blobs[i].data, blobs[i].size), src->set, &error)) {
            std::fprintf(stderr, "resource %s: %s\n", blobs[i].name, error.c_str());
            continue;
        }
        PublishStrings(src->set);
        r.sources.push_back(std::move(src));
    }
    r.Reindex();
}

void UnregisterResourceBlobs(const ResourceBlob* blobs) {
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Walks backwards so erasing an entry does not shift the ones still to be visited. Removing a
    // Source frees its templates, and Reindex lets an earlier source's template for the same id
    // become visible again.
    for (size_t i = r.sources.size(); i-- > 0;)
        if (r.sources[i]->table == blobs)
            r.sources.erase(r.sources.begin() + static_cast<long>(i));
    r.Reindex();
}

bool RegisterResourceText(const std::string& text, const std::string& name) {
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Texts are not deduplicated: every successful call adds a new Source, which later
    // registrations can override.
    auto src = std::make_unique<Source>();
    std::string error;
    if (!ParseResourceText(text, src->set, &error)) {
        std::fprintf(stderr, "resource %s: %s\n", name.c_str(), error.c_str());
        return false;
    }
    PublishStrings(src->set);
    r.sources.push_back(std::move(src));
    r.Reindex();
    return true;
}

// The pointer is used after the lock is released; it stays valid while the source holding the
// template remains registered.
const DialogTemplate* FindDialogTemplate(UINT id) {
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.dialogs.find(id);
    return it == r.dialogs.end() ? nullptr : it->second;
}

const MenuTemplate* FindMenuTemplate(UINT id) {
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.menus.find(id);
    return it == r.menus.end() ? nullptr : it->second;
}

const IconResource* FindIconResource(UINT id) {
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.icons.find(id);
    return it == r.icons.end() ? nullptr : it->second;
}

// Points into the strings map, whose node persists; a later registration of the same id changes
// the text it points at.
const std::string* FindResourceString(UINT id) {
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.strings.find(id);
    return it == r.strings.end() ? nullptr : &it->second;
}

} // namespace platform
