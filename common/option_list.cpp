/*
 * Converts between device values and display texts through a table of entries copied from static
 * rows, and finds entries by text or by value. Each entry is matched according to the list's kind
 * (integer, string or prefix) and its case flag. AddEntries builds the entries together with two
 * lookup aids, the index of the first entry sharing each text and a bitset of first characters, so
 * that FindText can reject most texts without scanning. ValueToText, TextToValue and
 * ValueToHeldText are built on FindText and FindValue, and pass the input through unchanged when
 * no entry matches.
 */
#include "common/option_list.h"

#include <charconv>
#include <cstring>

#include "common/validators.h"

namespace {

// Folds only ASCII a to z; any other byte, including bytes above 127, compares as it is.
int FoldCase(unsigned char ch) {
    return (ch >= 'a' && ch <= 'z') ? ch - 'a' + 'A' : ch;
}

// Compares the first nLength characters of two texts.
bool EqualPrefix(LPCTSTR pszA, LPCTSTR pszB, int nLength, bool bCaseSensitive) {
    // Both texts must hold at least nLength characters, since neither is checked for its end.
    for (int i = 0; i < nLength; ++i) {
        unsigned char a = static_cast<unsigned char>(pszA[i]);
        unsigned char b = static_cast<unsigned char>(pszB[i]);
        if (bCaseSensitive ? a != b : FoldCase(a) != FoldCase(b))
            return false;
    }
    return true;
}

} // namespace

// Counting stops at the first row whose text is null, so any rows after it are never copied.
int CountOptionEntries(const OptionRow* pTable) {
    if (!pTable)
        return 0;
    int nCount = 0;
    while (pTable[nCount].pszText)
        ++nCount;
    return nCount;
}

COptionList::COptionList(const OptionRow* pTable, int nKind, BYTE bCaseSensitive)
    : m_nKind(nKind), m_bCaseSensitive(bCaseSensitive) {
    AddEntries(pTable);
}

void COptionList::AddEntries(const OptionRow* pTable) {
    int nCount = CountOptionEntries(pTable);
    // Reserving before the loop keeps m_entries from reallocating while the loop below reads it by
    // reference.
    m_entries.reserve(m_entries.size() + nCount);
    for (int i = 0; i < nCount; ++i) {
        OptionEntry entry;
        entry.nValue = pTable[i].nValue;
        if (m_nKind == OPTION_STRING || m_nKind == OPTION_PREFIX)
            entry.strValue = pTable[i].pszValue;
        entry.strText = pTable[i].pszText;
        m_entries.push_back(std::move(entry));
        const int nAdded = GetCount() - 1;
        const CString& strText = m_entries[nAdded].strText;
        // This scan always stops, at the latest on the entry just added, because it matches
        // itself. For example, case-insensitive texts "On", "Off", "on" give m_firstSameText {0,
        // 1, 0}. Entries added by a later AddEntries call also find matches among earlier ones.
        int nFirst = 0;
        while (!TextsMatch(m_entries[nFirst].strText, strText))
            ++nFirst;
        m_firstSameText.push_back(nFirst);
        // An empty text has no first character to record, so a flag stands in for it.
        if (strText.IsEmpty())
            m_bEmptyText = true;
        else
            m_firstChars.set(MatchKey(strText.GetAt(0)));
    }
}

// The bitset has 256 positions, so the character is widened to unsigned before folding.
unsigned char COptionList::MatchKey(char ch) const {
    const auto key = static_cast<unsigned char>(ch);
    return m_bCaseSensitive ? key : static_cast<unsigned char>(FoldCase(key));
}

const OptionEntry* COptionList::GetEntry(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    return &m_entries[nIndex];
}

bool COptionList::TextsMatch(LPCTSTR pszA, LPCTSTR pszB) const {
    size_t nA = std::strlen(pszA);
    return nA == std::strlen(pszB) &&
           EqualPrefix(pszA, pszB, static_cast<int>(nA), m_bCaseSensitive);
}

// The length test comes first so that EqualPrefix never reads past the end of strText.
bool COptionList::IsPrefixOf(const CString& strPrefix, const CString& strText) const {
    return strPrefix.GetLength() <= strText.GetLength() &&
           EqualPrefix(strPrefix, strText, strPrefix.GetLength(), m_bCaseSensitive);
}

int COptionList::FindText(const CString& strText) const {
    // Entry texts come from C strings: their lengths are those TextsMatch would measure.
    const size_t nLength = std::strlen(strText);
    // The first-character filter applies only to the integer and string kinds. For example, with
    // the texts "On" and "Off", FindText("Auto") returns -1 here without a scan.
    if ((m_nKind == OPTION_INT || m_nKind == OPTION_STRING) &&
        (nLength == 0 ? !m_bEmptyText : !m_firstChars.test(MatchKey(strText.GetAt(0)))))
        return -1;
    for (int i = 0; i < GetCount(); ++i) {
        const CString& strEntry = m_entries[i].strText;
        switch (m_nKind) {
        case OPTION_INT:
        case OPTION_STRING:
            if (static_cast<size_t>(strEntry.GetLength()) == nLength &&
                EqualPrefix(strText, strEntry, static_cast<int>(nLength), m_bCaseSensitive))
                return i;
            break;
        case OPTION_PREFIX:
            if (IsPrefixOf(strEntry, strText))
                return i;
            break;
        // An unknown kind returns -1 on its first entry; an empty list reaches the -1 below.
        default:
            return -1;
        }
    }
    return -1;
}

int COptionList::FindValue(const CString& strValue) const {
    if (m_nKind == OPTION_INT && strValue == "(NULL)")
        return -1;
    // Only integer maps read a number. The other kinds compare the text itself.
    int nValue = m_nKind == OPTION_INT ? ReadLeadingInt(strValue) : 0;
    for (int i = 0; i < GetCount(); ++i) {
        const OptionEntry& entry = m_entries[i];
        switch (m_nKind) {
        case OPTION_INT:
            if (entry.nValue == nValue)
                return i;
            break;
        case OPTION_STRING:
            if (TextsMatch(strValue, entry.strValue))
                return i;
            break;
        case OPTION_PREFIX:
            if (IsPrefixOf(entry.strValue, strValue))
                return i;
            break;
        default:
            return -1;
        }
    }
    return -1;
}

CString COptionList::ValueToText(const CString& strValue) const {
    int nIndex = FindValue(strValue);
    if (nIndex < 0)
        return strValue;
    const OptionEntry& entry = m_entries[nIndex];
    // Prefix maps keep the tail after the matched value. For example, entry {"AB", "Radio"} turns
    // "AB12" into "Radio12", and TextToValue turns that back into "AB12".
    if (m_nKind == OPTION_PREFIX)
        return entry.strText + strValue.Mid(entry.strValue.GetLength());
    return entry.strText;
}

CString COptionList::ValueToHeldText(const CString& strValue) const {
    const int nValueIndex = FindValue(strValue);
    // A value no entry names shows as itself, and its text goes back to it.
    if (nValueIndex < 0)
        return strValue;
    if (m_nKind == OPTION_INT) {
        // Every read of a numeric field passes here: the same test as below without building
        // the texts. The entry's text is held when the value is itself a text of the list or
        // when the first entry with that text gives back the value as it was written.
        const CString& strText = m_entries[nValueIndex].strText;
        if (FindText(strValue) >= 0)
            return strText;
        // For example, with the entries {1, "Auto"} and {5, "Auto"}, the value "5" has its text's
        // first entry at 0, which prints as "1" and not "5", so "5" is held. The value "1" is held
        // as "Auto". The value "01" finds entry 0 but prints differently, so it stays "01".
        const int nTextIndex = m_firstSameText[static_cast<size_t>(nValueIndex)];
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, m_entries[nTextIndex].nValue);
        const size_t nLength = static_cast<size_t>(end.ptr - digits);
        const bool bSame = static_cast<size_t>(strValue.GetLength()) == nLength &&
                           std::memcmp(strValue.GetString(), digits, nLength) == 0;
        return bSame ? strText : strValue;
    }
    const CString strText = ValueToText(strValue);
    const CString strBack = TextToValue(strValue);
    // The text is held only if converting it back gives the same value that strValue itself would
    // give.
    if (TextToValue(strText) == strBack || FindText(strValue) >= 0)
        return strText;
    return strValue;
}

CString COptionList::TextToValue(const CString& strText) const {
    int nIndex = FindText(strText);
    if (nIndex < 0)
        return strText;
    const OptionEntry& entry = m_entries[nIndex];
    if (m_nKind == OPTION_INT) {
        CString strResult;
        strResult.Format("%d", entry.nValue);
        return strResult;
    }
    if (m_nKind == OPTION_PREFIX)
        return entry.strValue + strText.Mid(entry.strText.GetLength());
    return entry.strValue;
}
