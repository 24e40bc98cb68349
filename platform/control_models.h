// The state and rules of the standard controls, apart from any window.
//
// A control window keeps one of these models (see controls.h); every operation of the control,
// whether it comes from code, from a message or from the test driver acting as a person, ends in
// the model, so the rules (combo search, edit limits, list selection, blank IP fields) are written
// once. Models never notify anybody: they report whether something changed and the control decides
// which notification that is worth.
#pragma once

#include "platform/win_types.h"

#include <string>
#include <vector>

namespace platform {

// Case-insensitive comparison as the controls use it for search and sorting.
PLATFORM_API int CompareNoCase(const std::string& a, const std::string& b);
PLATFORM_API bool StartsWithNoCase(const std::string& text, const std::string& prefix);

// ---------------------------------------------------------------------------------------------
class PLATFORM_API EditModel {
public:
    // Win32's default limit for a single-line edit.
    static constexpr int kDefaultLimit = 30000;

    std::string text;
    int selStart = 0;
    int selEnd = 0;
    int limit = kDefaultLimit;
    DWORD style = 0; // ES_* bits that change what typing does
    bool modified = false;

    // Text from code: replaces everything, limit not applied (as WM_SETTEXT), caret to the start.
    // Returns whether the text changed.
    bool SetText(const std::string& value);
    void SetSel(int start, int end);
    // Replaces the selection. From the user (typing, paste) the case style and the limit apply
    // and an insertion that does not fit is cut; from code only the case style applies.
    bool ReplaceSel(const std::string& insert, bool byUser);
    // One character typed (WM_CHAR default processing): backspace removes the selection or the
    // character before the caret; other control characters do nothing. Returns whether the text
    // changed.
    bool TypeChar(char ch);
    void SetLimit(int newLimit) { limit = newLimit <= 0 ? kDefaultLimit : newLimit; }
    std::string Transform(const std::string& in) const;
};

// ---------------------------------------------------------------------------------------------
class PLATFORM_API ComboModel {
public:
    struct Item {
        std::string text;
        DWORD_PTR data = 0;
    };
    std::vector<Item> items;
    int curSel = -1;
    bool sorted = false;
    bool hasEdit = true;  // drop-down (edit field) rather than drop-down list
    std::string editText; // the edit field of a drop-down

    int Count() const { return static_cast<int>(items.size()); }
    int AddString(const std::string& text);
    int InsertString(int index, const std::string& text);
    int DeleteString(int index);
    void ResetContent();
    // Search after startAfter (-1: from the top), wrapping round; CB_ERR (-1) when none matches.
    int FindString(int startAfter, const std::string& prefix) const;
    int FindStringExact(int startAfter, const std::string& text) const;
    // Selects; out of range (including -1) clears the selection and answers -1.
    int SetCurSel(int index);
    // What the control's window text is.
    std::string WindowText() const;
    void SetWindowText(const std::string& text);

private:
    int Find(int startAfter, const std::string& text, bool exact) const;
};

// ---------------------------------------------------------------------------------------------
class PLATFORM_API ListModel {
public:
    struct Column {
        std::string text;
        int width = 0;
        int format = 0; // LVCFMT_*
    };
    // What the list-control kit adds to a cell: a check box (-1: none, 0/1 unchecked/checked)
    // and colours (kDefaultColor: the list's own).
    static constexpr COLORREF kDefaultColor = 0xFFFFFFFF;
    struct CellExtra {
        int check = -1;
        COLORREF text = kDefaultColor;
        COLORREF back = kDefaultColor;
        bool bold = false;
        std::vector<std::string> comboItems; // a cell edited by a drop-down list
    };
    struct Row {
        std::vector<std::string> cells; // index = sub-item
        LPARAM data = 0;
        UINT state = 0; // LVIS_* bits
        int image = -1;
        bool enabled = true;
        std::vector<CellExtra> extras; // index = sub-item; grown on demand
        CellExtra& Extra(int sub) {
            if (static_cast<int>(extras.size()) <= sub)
                extras.resize(static_cast<size_t>(sub) + 1);
            return extras[static_cast<size_t>(sub)];
        }
    };
    std::vector<Column> columns;
    std::vector<Row> rows;
    int selectionMark = -1;
    bool singleSelection = false;

    int Count() const { return static_cast<int>(rows.size()); }
    bool Valid(int row) const { return row >= 0 && row < Count(); }
    int InsertColumn(int index, const std::string& text, int format, int width);
    bool DeleteColumn(int index);
    // Past the end appends; answers the new row's index.
    int InsertItem(int index, const std::string& text);
    bool DeleteItem(int index);
    void DeleteAll();
    bool SetText(int row, int sub, const std::string& text);
    std::string GetText(int row, int sub) const;
    // Sets the bits of mask to those of state; row -1 means every row. Single selection drops
    // the selected bit from the other rows.
    bool SetState(int row, UINT state, UINT mask);
    UINT GetState(int row, UINT mask) const;
    // Next row after start (-1: from the top) that has all the LVNI_ bits asked for.
    int GetNext(int start, UINT lvniFlags) const;
};

// ---------------------------------------------------------------------------------------------
class PLATFORM_API IpModel {
public:
    int fields[4] = {-1, -1, -1, -1}; // -1: blank

    bool IsBlank() const;
    void Clear();
    void Set(BYTE a, BYTE b, BYTE c, BYTE d);
    void Set(DWORD address);
    // Answers the number of non-blank fields; blank fields read as 0.
    int Get(DWORD& address) const;
    // Dotted text; blank fields read as 0, so a blank control reads "0.0.0.0".
    std::string Text() const;
    // Accepts "a.b.c.d" (fields may be empty); anything else blanks the control.
    void SetText(const std::string& text);
};

} // namespace platform
