/*
 * Keeps the state and rules of edit, combo box, list view and IP address controls as plain fields
 * that the member functions update and then report on through their return values. EditModel sends
 * typed characters through TypeChar into ReplaceSel, which applies the case style and, for user
 * input, the length limit. ComboModel and ListModel shift their current selection or selection
 * mark so that it stays on the same entry when entries are inserted or removed before it. IpModel
 * stores four fields, with -1 meaning blank, and converts them to and from a packed DWORD and
 * dotted text. The case-insensitive helpers at the top serve combo sorting and searching.
 */
#include "platform/control_models.h"

#include "platform/ctrl_types.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace platform {

// Compares byte by byte after tolower, so when one string is a prefix of the other the shorter
// sorts first: "ab" against "ABC" returns -1. The cast to unsigned char keeps bytes above 0x7F
// from reaching tolower as negative values.
int CompareNoCase(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    // A prefix longer than the text cannot match, and an empty prefix matches any text.
    if (prefix.size() > text.size())
        return false;
    return CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

// ---------------------------------------------------------------------------------------------
std::string EditModel::Transform(const std::string& in) const {
    std::string out = in;
    // ES_UPPERCASE wins when both case bits are set, and with neither bit set the input comes back
    // unchanged.
    if (style & ES_UPPERCASE)
        for (char& c : out)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    else if (style & ES_LOWERCASE)
        for (char& c : out)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool EditModel::SetText(const std::string& value) {
    bool changed = value != text;
    text = value;
    // The caret moves to the start and modified is cleared even when the new text equals the old.
    selStart = selEnd = 0;
    modified = false;
    return changed;
}

void EditModel::SetSel(int start, int end) {
    int len = static_cast<int>(text.size());
    // (0, -1) selects everything; (-1, ...) removes the selection, as the edit control does.
    if (start == -1) {
        // Start -1 collapses the selection onto its current end, clamped to the length, and
        // ignores the end argument: with "hello" selected 1..4 the selection becomes 4..4.
        selStart = selEnd = std::min(selEnd, len);
        return;
    }
    // Any negative end, or one past the text, means the end of the text, so (0, -1) becomes (0,
    // len).
    if (end < 0 || end > len)
        end = len;
    start = std::clamp(start, 0, len);
    // A reversed range is put in order, so SetSel(4, 1) gives 1..4.
    if (start > end)
        std::swap(start, end);
    selStart = start;
    selEnd = end;
}

bool EditModel::ReplaceSel(const std::string& insert, bool byUser) {
    std::string add = Transform(insert);
    int len = static_cast<int>(text.size());
    // The selection may be reversed or may reach past text that shrank, so both ends are ordered
    // and clamped before slicing.
    int s = std::clamp(std::min(selStart, selEnd), 0, len);
    int e = std::clamp(std::max(selStart, selEnd), 0, len);
    if (byUser) {
        // Room is the limit minus the text that survives the replacement. With limit 10, length 8
        // and 2 characters selected, room is 4, so a 6-character paste is cut to 4. Room floors at
        // 0 because SetText can leave the text longer than the limit.
        int room = limit - (len - (e - s));
        if (room < 0)
            room = 0;
        if (static_cast<int>(add.size()) > room)
            add.resize(static_cast<size_t>(room));
        // Returning here leaves the caret where it was; a code call with empty input still goes on
        // and collapses the selection.
        if (add.empty() && s == e)
            return false;
    }
    std::string next =
        text.substr(0, static_cast<size_t>(s)) + add + text.substr(static_cast<size_t>(e));
    bool changed = next != text;
    text = next;
    // The caret lands just after the inserted text.
    selStart = selEnd = s + static_cast<int>(add.size());
    // Replacements from code never set modified.
    if (changed && byUser)
        modified = true;
    return changed;
}

bool EditModel::TypeChar(char ch) {
    if (style & ES_READONLY)
        return false;
    // With no selection, backspace widens the selection one character to the left and deletes it
    // through ReplaceSel; at position 0 nothing happens.
    if (ch == '\b') {
        if (selStart == selEnd) {
            if (selStart == 0)
                return false;
            selStart -= 1;
        }
        bool changed = ReplaceSel("", true);
        return changed;
    }
    // Bytes of 0x80 and above pass this check because of the unsigned cast.
    if (static_cast<unsigned char>(ch) < 0x20)
        return false;
    // ES_NUMBER admits only the ASCII digits 0 to 9.
    if ((style & ES_NUMBER) && !std::isdigit(static_cast<unsigned char>(ch)))
        return false;
    return ReplaceSel(std::string(1, ch), true);
}

// ---------------------------------------------------------------------------------------------
int ComboModel::AddString(const std::string& text) {
    if (!sorted) {
        items.push_back({text, 0});
        return Count() - 1;
    }
    int pos = 0;
    // The linear scan stops at the first item that compares greater, so a string goes after items
    // equal to it: adding "banana" to "apple", "Banana" gives position 2.
    while (pos < Count() && CompareNoCase(items[static_cast<size_t>(pos)].text, text) <= 0)
        ++pos;
    items.insert(items.begin() + pos, {text, 0});
    // A selection at or after the new item moves with it; -1 never matches because pos is at least
    // 0.
    if (curSel >= pos)
        ++curSel;
    return pos;
}

int ComboModel::InsertString(int index, const std::string& text) {
    // Index -1 or exactly Count appends, and anything beyond Count is an error. The sorted flag is
    // not consulted here.
    if (index < 0 || index >= Count()) {
        if (index > Count())
            return CB_ERR;
        items.push_back({text, 0});
        return Count() - 1;
    }
    items.insert(items.begin() + index, {text, 0});
    if (curSel >= index)
        ++curSel;
    return index;
}

int ComboModel::DeleteString(int index) {
    if (index < 0 || index >= Count())
        return CB_ERR;
    items.erase(items.begin() + index);
    // Deleting the selected item clears curSel but leaves editText as it was; the remaining count
    // is returned.
    if (curSel == index)
        curSel = -1;
    else if (curSel > index)
        --curSel;
    return Count();
}

void ComboModel::ResetContent() {
    items.clear();
    curSel = -1;
    editText.clear();
}

int ComboModel::Find(int startAfter, const std::string& text, bool exact) const {
    int n = Count();
    if (n == 0)
        return CB_ERR;
    // An out-of-range startAfter starts at item 0, otherwise at the item after it. The modulo
    // wraps round, so startAfter itself is tried last: with n = 3 and startAfter = 1 the order is
    // 2, 0, 1.
    int first = (startAfter < 0 || startAfter >= n) ? 0 : startAfter + 1;
    for (int k = 0; k < n; ++k) {
        int i = (first + k) % n;
        const std::string& t = items[static_cast<size_t>(i)].text;
        if (exact ? CompareNoCase(t, text) == 0 : StartsWithNoCase(t, text))
            return i;
    }
    return CB_ERR;
}

int ComboModel::FindString(int startAfter, const std::string& prefix) const {
    return Find(startAfter, prefix, false);
}

int ComboModel::FindStringExact(int startAfter, const std::string& text) const {
    return Find(startAfter, text, true);
}

int ComboModel::SetCurSel(int index) {
    if (index < 0 || index >= Count()) {
        curSel = -1;
        // A drop-down list leaves editText alone, since WindowText does not read it for that
        // style.
        if (hasEdit)
            editText.clear();
        return CB_ERR;
    }
    curSel = index;
    // The edit field takes the chosen item's text; without an edit field it is stored but not
    // shown.
    editText = items[static_cast<size_t>(index)].text;
    return index;
}

std::string ComboModel::WindowText() const {
    if (hasEdit)
        return editText;
    return curSel >= 0 && curSel < Count() ? items[static_cast<size_t>(curSel)].text
                                           : std::string();
}

void ComboModel::SetWindowText(const std::string& text) {
    // A drop-down list has no text of its own; setting it selects a matching entry, if any.
    if (hasEdit) {
        editText = text;
        return;
    }
    // When nothing matches, the current selection stays as it is.
    int i = FindStringExact(-1, text);
    if (i >= 0)
        SetCurSel(i);
}

// ---------------------------------------------------------------------------------------------
int ListModel::InsertColumn(int index, const std::string& text, int format, int width) {
    int n = static_cast<int>(columns.size());
    // A negative index is rejected, and one past the end is treated as an append.
    if (index < 0)
        return -1;
    if (index > n)
        index = n;
    columns.insert(columns.begin() + index, {text, width, format});
    // Cells belong to sub-items; a new column shifts the sub-items at and after it, except
    // column 0 which always stays the item text.
    for (Row& r : rows) {
        // Rows whose cells stop at or before index need no change, because missing cells already
        // read as empty through GetText.
        if (static_cast<int>(r.cells.size()) > index && index > 0)
            r.cells.insert(r.cells.begin() + index, std::string());
        if (static_cast<int>(r.extras.size()) > index && index > 0)
            r.extras.insert(r.extras.begin() + index, CellExtra());
    }
    return index;
}

bool ListModel::DeleteColumn(int index) {
    if (index < 0 || index >= static_cast<int>(columns.size()))
        return false;
    // Each row loses the cell and extra at that index only if it has them.
    columns.erase(columns.begin() + index);
    for (Row& r : rows) {
        if (index < static_cast<int>(r.cells.size()))
            r.cells.erase(r.cells.begin() + index);
        if (index < static_cast<int>(r.extras.size()))
            r.extras.erase(r.extras.begin() + index);
    }
    return true;
}

int ListModel::InsertItem(int index, const std::string& text) {
    // An out-of-range index appends. The new row holds just the item text, with state 0.
    if (index < 0 || index > Count())
        index = Count();
    Row r;
    r.cells.push_back(text);
    rows.insert(rows.begin() + index, r);
    // The mark shifts with its row; -1 is unaffected because index is at least 0.
    if (selectionMark >= index)
        ++selectionMark;
    return index;
}

bool ListModel::DeleteItem(int index) {
    if (!Valid(index))
        return false;
    rows.erase(rows.begin() + index);
    if (selectionMark == index)
        selectionMark = -1;
    else if (selectionMark > index)
        --selectionMark;
    return true;
}

void ListModel::DeleteAll() {
    rows.clear();
    selectionMark = -1;
}

bool ListModel::SetText(int row, int sub, const std::string& text) {
    if (!Valid(row) || sub < 0)
        return false;
    // A sub-item past the last column is refused only when columns exist; with no columns, any
    // sub-item is accepted. Cells grow with empty strings up to sub.
    if (sub > 0 && sub >= static_cast<int>(columns.size()) && !columns.empty())
        return false;
    Row& r = rows[static_cast<size_t>(row)];
    if (static_cast<int>(r.cells.size()) <= sub)
        r.cells.resize(static_cast<size_t>(sub) + 1);
    r.cells[static_cast<size_t>(sub)] = text;
    return true;
}

std::string ListModel::GetText(int row, int sub) const {
    if (!Valid(row) || sub < 0)
        return std::string();
    const Row& r = rows[static_cast<size_t>(row)];
    return sub < static_cast<int>(r.cells.size()) ? r.cells[static_cast<size_t>(sub)]
                                                  : std::string();
}

bool ListModel::SetState(int row, UINT state, UINT mask) {
    // Every row is updated through the same path, and the result is true even for an empty list.
    if (row == -1) {
        for (int i = 0; i < Count(); ++i)
            SetState(i, state, mask);
        return true;
    }
    if (!Valid(row))
        return false;
    Row& r = rows[static_cast<size_t>(row)];
    // Only the masked bits change: state 0b101 with mask 0b011 and argument 0b010 becomes 0b110.
    r.state = (r.state & ~mask) | (state & mask);
    // Only setting the selected bit clears it from other rows; clearing it touches no other row.
    if (singleSelection && (mask & LVIS_SELECTED) && (state & LVIS_SELECTED)) {
        for (int i = 0; i < Count(); ++i)
            if (i != row)
                rows[static_cast<size_t>(i)].state &= ~static_cast<UINT>(LVIS_SELECTED);
    }
    // Focus is kept on one row whatever singleSelection says.
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED)) {
        for (int i = 0; i < Count(); ++i)
            if (i != row)
                rows[static_cast<size_t>(i)].state &= ~static_cast<UINT>(LVIS_FOCUSED);
    }
    return true;
}

UINT ListModel::GetState(int row, UINT mask) const {
    if (!Valid(row))
        return 0;
    return rows[static_cast<size_t>(row)].state & mask;
}

int ListModel::GetNext(int start, UINT lvniFlags) const {
    // Flags are translated into LVIS bits. With neither flag, want is 0 and every row matches, so
    // the next row is returned.
    UINT want = 0;
    if (lvniFlags & LVNI_SELECTED)
        want |= LVIS_SELECTED;
    if (lvniFlags & LVNI_FOCUSED)
        want |= LVIS_FOCUSED;
    // Any negative start begins at row 0, and unlike the combo search this does not wrap.
    for (int i = start < 0 ? 0 : start + 1; i < Count(); ++i)
        if ((rows[static_cast<size_t>(i)].state & want) == want)
            return i;
    return -1;
}

// ---------------------------------------------------------------------------------------------
bool IpModel::IsBlank() const {
    for (int f : fields)
        if (f >= 0)
            return false;
    return true;
}

void IpModel::Clear() {
    for (int& f : fields)
        f = -1;
}

void IpModel::Set(BYTE a, BYTE b, BYTE c, BYTE d) {
    fields[0] = a;
    fields[1] = b;
    fields[2] = c;
    fields[3] = d;
}

void IpModel::Set(DWORD address) {
    // The first field is the most significant byte, the same order Get packs.
    Set(FIRST_IPADDRESS(address), SECOND_IPADDRESS(address), THIRD_IPADDRESS(address),
        FOURTH_IPADDRESS(address));
}

int IpModel::Get(DWORD& address) const {
    int count = 0;
    address = 0;
    for (int i = 0; i < 4; ++i) {
        // A blank field packs as 0 but is not counted: {192, -1, 1, 2} gives 0xC0000102 and a
        // count of 3.
        int v = fields[i] < 0 ? 0 : fields[i];
        if (fields[i] >= 0)
            ++count;
        address = (address << 8) | static_cast<DWORD>(v);
    }
    return count;
}

std::string IpModel::Text() const {
    // The fields are floored at 0 below, so each prints at most 10 digits, and 4 * 10 + 3 dots +
    // the terminator fits in 48.
    char buf[48];
    std::snprintf(buf, sizeof(buf), "%d.%d.%d.%d", std::max(fields[0], 0), std::max(fields[1], 0),
                  std::max(fields[2], 0), std::max(fields[3], 0));
    return buf;
}

void IpModel::SetText(const std::string& text) {
    int parsed[4] = {-1, -1, -1, -1};
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        size_t dot = text.find('.', start);
        // Exactly three dots are needed: parts 0 to 2 must find one and part 3 must not, so
        // "1.2.3" and "1.2.3.4.5" both blank the control.
        if ((i < 3) != (dot != std::string::npos)) {
            Clear();
            return;
        }
        std::string part =
            text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // An empty part stays -1 (blank), so "1..3.4" blanks the second field. Only the first
        // three digits are read, so "1234" reads as 123.
        if (!part.empty()) {
            for (char c : part)
                if (!std::isdigit(static_cast<unsigned char>(c))) {
                    Clear();
                    return;
                }
            // A field holds at most 255, as the control clamps what is typed into it.
            parsed[i] = std::min(std::atoi(part.substr(0, 3).c_str()), 255);
        }
        start = dot + 1;
    }
    // The fields are written only after all four parts have passed; an earlier failure has already
    // blanked them through Clear.
    for (int i = 0; i < 4; ++i)
        fields[i] = parsed[i];
}

} // namespace platform
