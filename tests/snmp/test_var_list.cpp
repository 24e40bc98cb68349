// Variable lists: building from descriptor tables, the access predicates and copies.
#include <gtest/gtest.h>

#include "snmp/snmp_var_list.h"

namespace {

const SnmpVarItem kFiveScalars[] = {
    {"1.3.6.1.2.1.1.1", "sysDescr", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READONLY},
    {"1.3.6.1.2.1.1.4", "sysContact", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READWRITE, nullptr, "",
     "", ""},
    {"1.3.6.1.2.1.1.5", "sysName", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_INVALID},
    {"1.3.6.1.2.1.1.6", "sysLocation", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_WRITEONLY},
    {"1.3.6.1.2.1.1.7", "sysServices", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_NOTACCESS},
    {nullptr},
};

TEST(SnmpVarList, BuildsFromATableUpToTheRowWithoutOid) {
    EXPECT_EQ(5, CountSnmpVarItems(kFiveScalars));
    EXPECT_EQ(0, CountSnmpVarItems(nullptr));
    CSnmpVarList list(kFiveScalars, SVT_SV, 0);
    ASSERT_EQ(5, list.GetItemCount());
    EXPECT_STREQ("sysContact", list.GetItem(1)->pszName);
    // Empty expressions are stored as absent; values start empty.
    EXPECT_EQ(nullptr, list.GetItem(1)->pszGetExpr);
    EXPECT_TRUE(list.GetItem(1)->strValue.IsEmpty());
    EXPECT_EQ(nullptr, list.GetItem(5));
    EXPECT_EQ(nullptr, list.GetItem(-1));

    const SnmpVarItem empty[] = {{nullptr}};
    list.AddItems(empty);
    EXPECT_EQ(5, list.GetItemCount());
    CSnmpVarList none(empty, MVT_FMV, 2);
    EXPECT_EQ(0, none.GetItemCount());
}

TEST(SnmpVarList, AccessPredicates) {
    struct Case {
        int access;
        bool readable, sentScalar, visible, hidden;
    };
    const Case cases[] = {
        {SNMP_ACCESS_INVALID, false, false, false, true},
        {SNMP_ACCESS_WRITEONLY, false, true, false, true},
        {SNMP_ACCESS_READWRITE, true, true, true, false},
        {SNMP_ACCESS_READONLY, true, false, true, false},
        {SNMP_ACCESS_NOTACCESS, false, false, true, false},
        {SNMP_ACCESS_DERIVED, false, false, true, false},
        {SNMP_ACCESS_HIDDEN | SNMP_ACCESS_READONLY, true, false, false, true},
        {SNMP_ACCESS_READWRITE | SNMP_ACCESS_INVALID, false, false, false, true},
    };
    for (const Case& c : cases) {
        CSnmpVarList list;
        list.AddItem("1.3.6.1.4.1.1", "x", SNMP_SYNTAX_INTEGER, c.access, nullptr);
        EXPECT_EQ(c.readable, list.IsReadable(0)) << c.access;
        EXPECT_EQ(c.sentScalar, list.IsSent(0)) << c.access;
        EXPECT_EQ(c.visible, list.IsVisibleColumn(0)) << c.access;
        EXPECT_EQ(c.hidden, list.IsHiddenColumn(0)) << c.access;
    }
}

TEST(SnmpVarList, KeyItemsOfTablesAreSentWhateverTheirAccess) {
    const SnmpVarItem rows[] = {
        {"1.3.6.1.4.1.9.1.1", "k1", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_NOTACCESS},
        {"1.3.6.1.4.1.9.1.2", "k2", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY},
        {"1.3.6.1.4.1.9.1.3", "v", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY},
        {nullptr},
    };
    CSnmpVarList table(rows, MVT_FMV, 2);
    EXPECT_TRUE(table.IsSent(0));
    EXPECT_TRUE(table.IsSent(1));
    EXPECT_FALSE(table.IsSent(2));
    CSnmpVarList scalars(rows, SVT_SV, 0);
    EXPECT_FALSE(scalars.IsSent(0));
    EXPECT_FALSE(scalars.IsSent(1));
    EXPECT_EQ(3, table.GetVisibleColumnCount());
    EXPECT_EQ(0, table.GetHiddenColumnCount());
}

TEST(SnmpVarList, CopiesOwnTheirTexts) {
    auto* source = new CSnmpVarList(kFiveScalars, MVT_FMV, 1);
    source->GetItem(0)->strValue = "old";
    CSnmpVarList copy(*source);
    copy.GetItem(0)->strValue = "new";
    EXPECT_EQ(CString("old"), source->GetItem(0)->strValue);
    CSnmpVarList assigned;
    assigned.AddItem("1.2.3", "gone", SNMP_SYNTAX_INTEGER, 2, nullptr);
    assigned = *source;
    delete source;
    EXPECT_EQ(MVT_FMV, copy.GetItemType());
    EXPECT_EQ(1, copy.GetKeyCount());
    EXPECT_STREQ("1.3.6.1.2.1.1.1", copy.GetItem(0)->pszOid);
    EXPECT_STREQ("sysDescr", assigned.GetItem(0)->pszName);
    EXPECT_EQ(5, assigned.GetItemCount());
    assigned.RemoveAll();
    EXPECT_EQ(0, assigned.GetItemCount());
    EXPECT_EQ(MVT_FMV, assigned.GetItemType());
}

using SubIds = std::vector<std::uint32_t>;

// The parsed OIDs a session requests with always follow the texts, whoever changed them.
TEST(SnmpVarList, ParsedOidsFollowTheirTexts) {
    CSnmpVarList list(kFiveScalars, MVT_FMV, 1);
    ASSERT_NE(nullptr, list.GetOidSubIds(0));
    EXPECT_EQ(SubIds({1, 3, 6, 1, 2, 1, 1, 1}), *list.GetOidSubIds(0));

    // A page that aims an item at another OID is followed, and an invalid one has no form.
    list.GetItem(0)->pszOid = "1.3.6.1.4.1.9";
    EXPECT_EQ(SubIds({1, 3, 6, 1, 4, 1, 9}), *list.GetOidSubIds(0));
    list.GetItem(0)->pszOid = "1.3.x";
    EXPECT_EQ(nullptr, list.GetOidSubIds(0));

    list.SetWalkOid(1, {1, 3, 6, 1, 2, 1, 1, 4, 7});
    EXPECT_EQ(CString("1.3.6.1.2.1.1.4.7"), list.GetItem(1)->strWalkOid);
    EXPECT_EQ(SubIds({1, 3, 6, 1, 2, 1, 1, 4, 7}), *list.GetWalkOidSubIds(1));
    // A copy starts from the same position and moves on by itself.
    CSnmpVarList copy(list);
    EXPECT_STREQ("1.3.6.1.2.1.1.1", copy.GetItem(0)->pszOid);
    copy.SetWalkOid(1, {1, 3, 6, 1, 2, 1, 1, 4, 9});
    EXPECT_EQ(SubIds({1, 3, 6, 1, 2, 1, 1, 4, 7}), *list.GetWalkOidSubIds(1));
    EXPECT_EQ(SubIds({1, 3, 6, 1, 2, 1, 1, 4, 9}), *copy.GetWalkOidSubIds(1));
    // A copy for a request takes the parsed positions over; the source parses its text again.
    CSnmpVarList request;
    request.CopyTakingWalkState(copy);
    EXPECT_EQ(SubIds({1, 3, 6, 1, 2, 1, 1, 4, 9}), *request.GetWalkOidSubIds(1));
    EXPECT_EQ(SubIds({1, 3, 6, 1, 2, 1, 1, 4, 9}), *copy.GetWalkOidSubIds(1));
    request.SetWalkOid(1, {1, 3, 6, 1, 2, 1, 1, 4, 10});
    EXPECT_EQ(CString("1.3.6.1.2.1.1.4.9"), copy.GetItem(1)->strWalkOid);
    EXPECT_EQ(SubIds({1, 3, 6, 1, 2, 1, 1, 4, 9}), *copy.GetWalkOidSubIds(1));
    // A position written as text is read from the text.
    list.GetItem(1)->strWalkOid = "1.3.6.1.2.1.1.4.8";
    EXPECT_EQ(SubIds({1, 3, 6, 1, 2, 1, 1, 4, 8}), *list.GetWalkOidSubIds(1));
    list.GetItem(1)->strWalkOid.Empty();
    EXPECT_EQ(nullptr, list.GetWalkOidSubIds(1));

    // Swapping exchanges everything, and item pointers move with their items.
    SnmpVarItem* item = copy.GetItem(1);
    CSnmpVarList other;
    other.Swap(copy);
    EXPECT_EQ(0, copy.GetItemCount());
    EXPECT_EQ(item, other.GetItem(1));
    EXPECT_EQ(MVT_FMV, other.GetItemType());
    EXPECT_EQ(1, other.GetKeyCount());
}

// Each new walk position is written out in full, whatever the position before it was and however
// that one came to be.
TEST(SnmpVarList, WalkPositionTextsFollowEveryMove) {
    struct Step {
        const char* text; // written as text first (nullptr: the step before stands)
        SubIds next;
        const char* expected;
    };
    const Step steps[] = {
        {nullptr, {1, 3, 6, 1, 2, 1, 1, 4, 7}, "1.3.6.1.2.1.1.4.7"},
        {nullptr, {1, 3, 6, 1, 2, 1, 1, 4, 8}, "1.3.6.1.2.1.1.4.8"},
        {nullptr, {1, 3, 6, 1, 2, 1, 1, 4, 10, 4294967295u}, "1.3.6.1.2.1.1.4.10.4294967295"},
        {nullptr, {1, 3, 6, 1, 2, 1, 1, 4, 10}, "1.3.6.1.2.1.1.4.10"},
        {nullptr, {1, 3, 6, 1, 2, 1, 1, 4, 10}, "1.3.6.1.2.1.1.4.10"},
        {nullptr, {1, 3, 6, 1, 2, 1, 1, 5, 1}, "1.3.6.1.2.1.1.5.1"},
        {nullptr, {1, 3}, "1.3"},
        {nullptr, {2, 3, 6}, "2.3.6"},
        {nullptr, {}, ""},
        {nullptr, {1, 3, 6, 1}, "1.3.6.1"},
        // A text a page wrote in another form: the next position is not built on it.
        {".1.3.6.1.2", {1, 3, 6, 1, 2, 1}, "1.3.6.1.2.1"},
        {"1.3.06.1", {1, 3, 6, 1, 5}, "1.3.6.1.5"},
    };
    CSnmpVarList list(kFiveScalars, MVT_FMV, 1);
    for (const Step& step : steps) {
        if (step.text) {
            list.GetItem(1)->strWalkOid = step.text;
            list.GetWalkOidSubIds(1);
        }
        list.SetWalkOid(1, step.next);
        EXPECT_EQ(CString(step.expected), list.GetItem(1)->strWalkOid) << step.expected;
        if (!step.next.empty()) {
            EXPECT_EQ(step.next, *list.GetWalkOidSubIds(1)) << step.expected;
        }
    }
    // A request's copy goes on from the position it took over, and so does the list after it.
    CSnmpVarList request;
    request.CopyTakingWalkState(list);
    request.SetWalkOid(1, {1, 3, 6, 1, 7});
    EXPECT_EQ(CString("1.3.6.1.7"), request.GetItem(1)->strWalkOid);
    list.SetWalkOid(1, {1, 3, 6, 2});
    EXPECT_EQ(CString("1.3.6.2"), list.GetItem(1)->strWalkOid);
}

// A request's copy is written over in place when it was made from the same descriptors, and
// still ends up equal to its source whatever it held before.
TEST(SnmpVarList, CopyingForARequestEndsEqualToTheSource) {
    CSnmpVarList source(kFiveScalars, MVT_FMV, 1);
    CSnmpVarList request(source);
    SnmpVarItem* kept = request.GetItem(0);
    source.GetItem(0)->strValue = "x";
    source.GetItem(2)->strWalkOid = "1.3.6.1.2.1.1.5.3";
    source.SetAccess(1, SNMP_ACCESS_INVALID);
    source.SetWalkRowCount(7);
    request.GetItem(0)->pszOid = "1.3.6.1.4.1.9"; // aimed elsewhere by the last user
    source.GetItem(3)->pszOid = "1.3.6.1.4.1.9";  // copies aim at their own texts
    request.CopyTakingWalkState(source);
    EXPECT_EQ(kept, request.GetItem(0));

    CSnmpVarList other;
    other.AddItem("1.2.3", "unrelated", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY, nullptr);
    other.CopyTakingWalkState(source);

    for (CSnmpVarList* copy : {&request, &other}) {
        ASSERT_EQ(5, copy->GetItemCount());
        EXPECT_EQ(7, copy->GetWalkRowCount());
        EXPECT_EQ(1, copy->GetKeyCount());
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_STREQ(kFiveScalars[i].pszOid, copy->GetItem(i)->pszOid);
            EXPECT_EQ(source.GetItem(i)->strValue, copy->GetItem(i)->strValue);
            EXPECT_EQ(source.GetItem(i)->strWalkOid, copy->GetItem(i)->strWalkOid);
            EXPECT_EQ(source.GetItem(i)->nAccess, copy->GetItem(i)->nAccess);
        }
        EXPECT_EQ(SubIds({1, 3, 6, 1, 2, 1, 1, 5, 3}), *copy->GetWalkOidSubIds(2));
    }
}

TEST(HexText, WritesUpperCaseAndReadsLeniently) {
    EXPECT_EQ(CString("001122AABBCC"), OctetsToHexText(std::string("\x00\x11\x22\xAA\xBB\xCC", 6)));
    EXPECT_EQ(CString(""), OctetsToHexText(""));
    struct Case {
        const char* text;
        std::string octets;
    };
    const Case cases[] = {
        {"001122aabbcc", std::string("\x00\x11\x22\xAA\xBB\xCC", 6)},
        {"00 11 22", std::string("\x00\x11\x22", 3)},
        {"ABC", std::string("\x0A\xBC", 2)}, // odd count: the first digit alone
        {"zz", std::string("\x00", 1)},      // other characters count as 0
        {"", std::string()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.octets, HexTextToOctets(c.text)) << c.text;
}

} // namespace
