/*
 * Checks `COptionList`, which converts between stored values and display texts using `OptionRow`
 * tables. Each table ends at a row whose text is null. Entries are matched as integers parsed like
 * `atoi`, as whole strings, or as a leading prefix. A flag chooses exact or case-insensitive text
 * comparison. Lookups return an entry index or -1, and conversions pass input through unchanged
 * when nothing matches. `ValueToHeldText` gives a text that `TextToValue` turns back into the same
 * value. `FakeCombo` is the combo box that the fill and select routines drive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/option_list.h"

namespace {

// The terminating row is `{0, nullptr}`. Only its null text ends the table, so its value is
// ignored.
const OptionRow kDisableEnable[] = {{0, "Disable"}, {1, "Enable"}, {0, nullptr}};
const OptionRow kEmpty[] = {{0, nullptr}};
// Two rows share one text, to show that text lookups stop at the first.
const OptionRow kDuplicateText[] = {{3, "Same"}, {4, "Same"}, {5, "Other"}, {0, nullptr}};
// String values are used here for the prefix and string kinds.
const OptionRow kPrefix[] = {{"AB", "Alpha"}, {0, nullptr}};
const OptionRow kStrings[] = {{"wpa", "WPA"}, {"wep", "WEP"}, {0, nullptr}};
// The negative value checks that signs survive the `atoi`-style parse.
const OptionRow kUnits[] = {{0, "Off"}, {5, "Five"}, {-2, "Minus two"}, {0, nullptr}};

// Enough of a combo box for the fill and select routines: items by index, no sorting.
struct FakeCombo {
    // Clears items and selection, which lets a test see that filling the box drops items that were
    // there before.
    void ResetContent() {
        items.clear();
        selection = -1;
    }
    // Returns the new item's index. There is no sorting, so indexes follow insertion order.
    int AddString(LPCTSTR text) {
        items.emplace_back(text);
        return static_cast<int>(items.size()) - 1;
    }
    // Any index outside the item list, including -1, leaves nothing selected and returns -1.
    int SetCurSel(int index) {
        selection = (index >= 0 && index < static_cast<int>(items.size())) ? index : -1;
        return selection;
    }
    int GetCurSel() const { return selection; }

    std::vector<CString> items;
    int selection = -1;
};

} // namespace

TEST(OptionList, CountsRowsBeforeTheTerminator) {
    // A null table pointer counts as empty rather than being dereferenced.
    EXPECT_EQ(0, CountOptionEntries(nullptr));
    EXPECT_EQ(0, CountOptionEntries(kEmpty));
    EXPECT_EQ(2, CountOptionEntries(kDisableEnable));
}

// Default integer kind with case-insensitive text. Values are parsed like `atoi`: "", "abc",
// "(null)" and "-0" give 0, while " 1", "+1" and "1 dBm" give 1. "7" has no entry and passes
// through. Only the exact string "(NULL)" is passed through untouched.
TEST(OptionList, IntegerMapConvertsBothWays) {
    COptionList map(kDisableEnable);
    struct Case {
        const char* in;
        const char* valueToText;
    };
    const Case toText[] = {
        {"1", "Enable"},  {"0", "Disable"},      {"7", "7"},        {"(NULL)", "(NULL)"},
        {"", "Disable"},  {"abc", "Disable"},    {" 1", "Enable"},  {"1 dBm", "Enable"},
        {"+1", "Enable"}, {"(null)", "Disable"}, {"-0", "Disable"},
    };
    for (const Case& c : toText)
        EXPECT_STREQ(c.valueToText, map.ValueToText(c.in)) << "value '" << c.in << "'";

    // Text matching ignores case but not whitespace, so "Enable " has no entry and comes back
    // unchanged.
    const Case toValue[] = {
        {"Enable", "1"}, {"enable", "1"}, {"DISABLE", "0"},
        {"On", "On"},    {"", ""},        {"Enable ", "Enable "},
    };
    for (const Case& c : toValue)
        EXPECT_STREQ(c.valueToText, map.TextToValue(c.in)) << "text '" << c.in << "'";
}

// `FindValue` returns the entry index, not the value. "5 Mbps" parses to 5, which is index 1, and
// "  -2" is index 2. "dBm" parses to 0, which is index 0. "(NULL)" and the 20-digit number find
// nothing.
TEST(OptionList, IntegerValuesReadLikeAtoi) {
    COptionList map(kUnits);
    EXPECT_EQ(1, map.FindValue("5 Mbps"));
    EXPECT_EQ(2, map.FindValue("  -2"));
    EXPECT_EQ(0, map.FindValue("dBm"));
    EXPECT_EQ(-1, map.FindValue("(NULL)"));
    EXPECT_EQ(-1, map.FindValue("99999999999999999999"));
    EXPECT_STREQ("-2", map.TextToValue("minus TWO"));
}

// Flag 1 makes text comparison exact. For the string kind with flag 0, "wep" matches the value of
// "WEP", and "wpa" matches the text "WPA" and returns the value. With flag 1, "WEP" is no value,
// so it passes through as itself.
TEST(OptionList, CaseFlagMakesMatchingExact) {
    COptionList exact(kDisableEnable, COptionList::OPTION_INT, 1);
    EXPECT_EQ(-1, exact.FindText("enable"));
    EXPECT_EQ(1, exact.FindText("Enable"));
    EXPECT_STREQ("enable", exact.TextToValue("enable"));

    COptionList strings(kStrings, COptionList::OPTION_STRING, 0);
    EXPECT_STREQ("WEP", strings.ValueToText("WEP"));
    EXPECT_STREQ("wpa", strings.TextToValue("wpa"));
    EXPECT_STREQ("(NULL)", strings.ValueToText("(NULL)"));

    COptionList exactStrings(kStrings, COptionList::OPTION_STRING, 1);
    EXPECT_STREQ("WEP", exactStrings.ValueToText("WEP"));
    EXPECT_STREQ("WEP", exactStrings.ValueToText("wep"));
    EXPECT_EQ(-1, exactStrings.FindValue("Wep"));
}

// Texts are searched in table order, so "same" finds index 0 and maps to value 3. Value 4 still
// shows its own row's text, "Same".
TEST(OptionList, DuplicateTextsFindTheFirstEntry) {
    COptionList map(kDuplicateText);
    EXPECT_EQ(0, map.FindText("same"));
    EXPECT_STREQ("3", map.TextToValue("Same"));
    EXPECT_STREQ("Same", map.ValueToText("4"));
}

// The text a value is held as between a read and a write carries it back to itself.
TEST(OptionList, HeldTextsCarryEveryValueBackToItself) {
    // Text "2" of value 0 collides with the digits of value 2, and two values share text "X".
    const OptionRow numberTexts[] = {{0, "2"}, {1, "X"}, {2, "X"}, {0, nullptr}};
    COptionList duplicates(kDuplicateText);
    COptionList numbers(numberTexts);
    struct Case {
        const COptionList& map;
        const char* value;
        const char* held;
        const char* back; // what TextToValue makes of the held text
    } cases[] = {
        {duplicates, "3", "Same", "3"},
        {duplicates, "4", "4", "4"}, // shares its text with 3
        {duplicates, "5", "Other", "5"},
        {duplicates, "9", "9", "9"}, // no entry
        {duplicates, "03", "03", "03"}, // 3 written otherwise: its text would give back "3"
        {duplicates, "(NULL)", "(NULL)", "(NULL)"},
        // A value whose digits are an entry's text cannot be held as it is: the text stays.
        {numbers, "2", "X", "1"},
        {numbers, "0", "2", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.held, c.map.ValueToHeldText(c.value)) << c.value;
        EXPECT_STREQ(c.back, c.map.TextToValue(c.map.ValueToHeldText(c.value))) << c.value;
    }
}

// Texts are found as they are compared, with or without case, whatever they begin with, and in
// entries added later too; a held text depends on the first entry with the same text.
TEST(OptionList, TextsAreFoundWithAndWithoutCase) {
    // The empty text "" is a real entry at index 0; only a null text ends a table.
    const OptionRow texts[] = {{0, ""}, {1, "alpha"}, {2, "Beta"}, {3, "7"}, {4, "beta"},
                               {0, nullptr}};
    const OptionRow later[] = {{9, "Xray"}, {0, nullptr}};
    COptionList folded(texts, COptionList::OPTION_INT, 0);
    COptionList exact(texts, COptionList::OPTION_INT, 1);
    // `AddEntries` appends "Xray" as index 5 in both lists.
    folded.AddEntries(later);
    exact.AddEntries(later);
    struct Case {
        const char* text;
        int folded, exact;
    } cases[] = {
        {"", 0, 0},        {"ALPHA", 1, -1}, {"alpha", 1, 1}, {"beta", 2, 4},
        {"Beta", 2, 2},    {"7", 3, 3},      {"8", -1, -1},   {"x", -1, -1},
        {"XRAY", 5, -1},   {"Xray", 5, 5},   {"Xray ", -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.folded, folded.FindText(c.text)) << c.text;
        EXPECT_EQ(c.exact, exact.FindText(c.text)) << c.text;
    }
    struct Held {
        const char* value;
        const char* folded;
        const char* exact;
    } held[] = {
        {"4", "4", "beta"}, // without case, "beta" is the text of 2 first
        {"2", "Beta", "Beta"},
        {"3", "7", "7"},
        {"7", "7", "7"}, // no entry has the value
        {"9", "Xray", "Xray"},
    };
    for (const Held& h : held) {
        EXPECT_STREQ(h.folded, folded.ValueToHeldText(h.value)) << h.value;
        EXPECT_STREQ(h.exact, exact.ValueToHeldText(h.value)) << h.value;
    }
}

// With no entries, conversions return their input and `GetEntry` returns null for index 0.
// `FillComboBox` still resets the box, removing the stale item.
TEST(OptionList, EmptyTablePassesEverythingThrough) {
    COptionList map(kEmpty);
    EXPECT_EQ(0, map.GetCount());
    EXPECT_STREQ("1", map.ValueToText("1"));
    EXPECT_STREQ("Enable", map.TextToValue("Enable"));
    FakeCombo combo;
    combo.AddString("stale");
    map.FillComboBox(&combo);
    EXPECT_TRUE(combo.items.empty());
    EXPECT_EQ(nullptr, map.GetEntry(0));
}

// The prefix kind swaps a leading match of an entry's value for its text, and the reverse for
// texts. "ABC" becomes "AlphaC", and "abZ" matches without case. Input shorter than the prefix
// ("A", "Alp"), or holding it anywhere but the start ("XAB"), passes through.
TEST(OptionList, PrefixKindReplacesTheLeadingPart) {
    COptionList map(kPrefix, COptionList::OPTION_PREFIX, 0);
    struct Case {
        const char* in;
        const char* out;
    };
    const Case toText[] = {{"ABC", "AlphaC"}, {"AB", "Alpha"}, {"abZ", "AlphaZ"},
                           {"A", "A"},        {"", ""},        {"XAB", "XAB"}};
    for (const Case& c : toText)
        EXPECT_STREQ(c.out, map.ValueToText(c.in)) << c.in;
    const Case toValue[] = {{"alphaZ", "ABZ"}, {"Alpha", "AB"}, {"Alp", "Alp"}, {"Beta", "Beta"}};
    for (const Case& c : toValue)
        EXPECT_STREQ(c.out, map.TextToValue(c.in)) << c.in;

    // With flag 1 the prefix must match in case, so lower-case input passes through.
    COptionList exact(kPrefix, COptionList::OPTION_PREFIX, 1);
    EXPECT_STREQ("alphaZ", exact.TextToValue("alphaZ"));
    EXPECT_STREQ("abC", exact.ValueToText("abC"));
}

TEST(OptionList, UnknownKindMatchesNothing) {
    // Kind 7 is none of the named kinds, so no lookup matches and every conversion passes through.
    COptionList map(kDisableEnable, 7, 0);
    EXPECT_EQ(-1, map.FindText("Enable"));
    EXPECT_EQ(-1, map.FindValue("1"));
    EXPECT_STREQ("1", map.ValueToText("1"));
}

TEST(OptionList, AddEntriesAppendsInTableOrder) {
    COptionList map(kDisableEnable);
    // New rows follow the existing ones, so kUnits' rows take indexes 2, 3 and 4.
    map.AddEntries(kUnits);
    ASSERT_EQ(5, map.GetCount());
    EXPECT_STREQ("Off", map.GetEntry(2)->strText);
    EXPECT_EQ(5, map.GetEntry(3)->nValue);
    // Value 0 now has two entries; the first in order wins.
    EXPECT_STREQ("Disable", map.ValueToText("0"));
}

// Items are added in table order, so each index equals the entry index. `SelectComboItem` accepts
// either a value ("1") or a text ("Enable", any case). "9" and "(NULL)" clear the selection. ""
// parses as value 0 and selects "Disable".
TEST(OptionList, FillsAndSelectsComboItems) {
    COptionList map(kDisableEnable);
    FakeCombo combo;
    map.FillComboBox(&combo);
    ASSERT_EQ(2u, combo.items.size());
    EXPECT_STREQ("Disable", combo.items[0]);
    EXPECT_STREQ("Enable", combo.items[1]);

    struct Case {
        const char* text;
        int selection;
    };
    const Case cases[] = {{"1", 1},  {"Enable", 1},  {"enable", 1}, {"0", 0},
                          {"9", -1}, {"(NULL)", -1}, {"", 0}};
    for (const Case& c : cases) {
        // Starting each case at 0 shows that a -1 result came from the select call itself.
        combo.SetCurSel(0);
        map.SelectComboItem(&combo, c.text);
        EXPECT_EQ(c.selection, combo.GetCurSel()) << "'" << c.text << "'";
    }
}
