// COptionList: a value-to-text map between what the device stores and what the user sees.
//
// An instance copies a static table of {value, text} rows ended by a row whose text is null. The
// kind says how values are held and matched: integers (the usual case: every MIB enumeration),
// texts, or text prefixes. Texts and string values match case-insensitively unless the case flag
// is set. Conversions that find no entry pass the given text through unchanged, so a value the
// table does not know is still shown as it came from the device.
//
// NOTE: entry order is table order; FillComboBox adds the texts in that order and
// SelectComboItem addresses items by that index, so the combo box must be filled by the same
// instance and must not sort. The bindings rely on entry 0 and 1 of two-entry maps.
#pragma once

#include <bitset>
#include <vector>

#include "platform/cstring.h"
#include "platform/win_types.h"

// One row of a static table. Integer maps write {5, "Text"}; string and prefix maps write
// {"AB", "Text"}. The terminating row is {0, nullptr}.
struct OptionRow {
    constexpr OptionRow(int value, LPCTSTR text)
        : nValue(value), pszValue(nullptr), pszText(text) {}
    constexpr OptionRow(LPCTSTR value, LPCTSTR text) : nValue(0), pszValue(value), pszText(text) {}

    int nValue;
    LPCTSTR pszValue;
    LPCTSTR pszText;
};

// Number of rows before the terminating row; 0 for a null table.
int CountOptionEntries(const OptionRow* pTable);

struct OptionEntry {
    int nValue = 0;   // kind OPTION_INT
    CString strValue; // kinds OPTION_STRING and OPTION_PREFIX
    CString strText;
};

class COptionList {
public:
    enum Kind { OPTION_INT = 1, OPTION_STRING = 2, OPTION_PREFIX = 3 };

    // bCaseSensitive 0: texts and string values match ignoring case.
    COptionList(const OptionRow* pTable, int nKind = OPTION_INT, BYTE bCaseSensitive = 0);
    COptionList(const COptionList&) = delete;
    COptionList& operator=(const COptionList&) = delete;

    // Appends copies of the table's rows after the present entries.
    void AddEntries(const OptionRow* pTable);

    int GetKind() const { return m_nKind; }
    BYTE GetCaseFlag() const { return m_bCaseSensitive; }
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // The entry at nIndex, or nullptr outside 0..count-1.
    const OptionEntry* GetEntry(int nIndex) const;

    // Index of the first entry whose display text matches (prefix kind: whose text begins the
    // given text), or -1.
    int FindText(const CString& strText) const;
    // Index of the first entry whose value matches, or -1. For integer maps the text is read the
    // way atoi reads it, and "(NULL)" never matches.
    int FindValue(const CString& strValue) const;

    CString ValueToText(const CString& strValue) const;
    CString TextToValue(const CString& strText) const;
    // The text a value is held as between reading and writing: its display text when
    // TextToValue carries that text back to the same value, otherwise the value itself (which
    // TextToValue passes through unchanged). A value sharing its text with an earlier entry
    // thus keeps its own number on the way back to the device.
    CString ValueToHeldText(const CString& strValue) const;

    // Empties the combo box and adds every entry's text in entry order. Works with any combo box
    // class offering ResetContent and AddString.
    template <class ComboT> void FillComboBox(ComboT* pCombo) const {
        pCombo->ResetContent();
        for (const OptionEntry& entry : m_entries)
            pCombo->AddString(entry.strText);
    }

    // Selects the item showing strText; if that leaves no selection, the item of the value
    // strText. Works with any combo box class offering SetCurSel and GetCurSel.
    template <class ComboT> void SelectComboItem(ComboT* pCombo, const CString& strText) const {
        pCombo->SetCurSel(FindText(strText));
        if (pCombo->GetCurSel() < 0)
            pCombo->SetCurSel(FindValue(strText));
    }

private:
    bool TextsMatch(LPCTSTR pszA, LPCTSTR pszB) const;
    bool IsPrefixOf(const CString& strPrefix, const CString& strText) const;

    // The first character of a text, as texts are compared.
    unsigned char MatchKey(char ch) const;

    int m_nKind;
    BYTE m_bCaseSensitive;
    std::vector<OptionEntry> m_entries;
    // Kept with the entries, for the reads of every numeric field: for each entry the first
    // entry whose text matches its own, and the first characters the texts begin with.
    std::vector<int> m_firstSameText;
    std::bitset<256> m_firstChars;
    bool m_bEmptyText = false;
};
