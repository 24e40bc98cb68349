/*
 * Checks the collection classes. CStringList is tested for positions walked both ways,
 * null-position inserts, Find's start point, removal during iteration and appending whole lists.
 * The pointer and object lists and the typed wrapper are tested too. CMapStringToString is tested
 * for overwrite, case-sensitive lookup, iteration and operator[] inserting missing keys.
 * CStringArray is tested for growth, and both CStringArray and CStringList for out-of-range calls
 * throwing std::out_of_range. CDWordArray is tested for zero fill. Join renders a list as
 * comma-separated text, which most checks compare against.
 */
#include "platform/collections.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Walks from head to tail while GetNext advances pos, with a comma between items. An empty list
// gives "".
std::string Join(const CStringList& list) {
    std::string out;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        if (!out.empty())
            out += ",";
        out += list.GetNext(pos).GetString();
    }
    return out;
}

TEST(CStringList, AddRemoveAndIterateBothWays) {
    CStringList list;
    EXPECT_TRUE(list.IsEmpty());
    list.AddTail("b");
    list.AddTail(CString("c"));
    list.AddHead("a");
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(Join(list), "a,b,c");
    EXPECT_STREQ(list.GetHead(), "a");
    EXPECT_STREQ(list.GetTail(), "c");

    std::string backwards;
    for (POSITION pos = list.GetTailPosition(); pos;)
        backwards += list.GetPrev(pos).GetString();
    EXPECT_EQ(backwards, "cba");

    EXPECT_STREQ(list.RemoveHead(), "a");
    EXPECT_STREQ(list.RemoveTail(), "c");
    EXPECT_EQ(Join(list), "b");
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    // After RemoveAll, the head position is null, and GetHead and RemoveTail on the empty list
    // throw std::out_of_range.
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_THROW(list.GetHead(), std::out_of_range);
    EXPECT_THROW(list.RemoveTail(), std::out_of_range);
}

TEST(CStringList, InsertFindAndRemoveWhileIterating) {
    CStringList list;
    POSITION b = list.AddTail("b");
    list.InsertBefore(b, "a");
    list.InsertAfter(b, "c");
    // A null position inserts at the head with InsertBefore and at the tail with InsertAfter.
    list.InsertBefore(nullptr, "first");
    list.InsertAfter(nullptr, "last");
    EXPECT_EQ(Join(list), "first,a,b,c,last");

    // In "first,a,b,c,last", "c" sits at index 3.
    EXPECT_EQ(list.Find("c"), list.FindIndex(3));
    EXPECT_EQ(list.Find("missing"), nullptr);
    // The search starts after the given position, and "a" occurs once, so the result is null.
    EXPECT_EQ(list.Find("a", list.Find("a")), nullptr);
    // -1 and 5 both fall outside the five elements, so each gives null.
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    EXPECT_EQ(list.FindIndex(5), nullptr);

    list.SetAt(list.FindIndex(1), "A");
    EXPECT_STREQ(list.GetAt(list.FindIndex(1)), "A");

    // Removing the element just returned keeps the saved next position valid.
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        // The position is saved before GetNext moves pos on, so RemoveAt(current) leaves pos
        // valid. "A", "b" and "c" have length 1 and go, which leaves "first,last".
        POSITION current = pos;
        const CString& value = list.GetNext(pos);
        if (value.GetLength() == 1)
            list.RemoveAt(current);
    }
    EXPECT_EQ(Join(list), "first,last");
}

TEST(CStringList, AppendsAnotherList) {
    CStringList a, b;
    a.AddTail("1");
    b.AddTail("2");
    b.AddTail("3");
    // AddTail appends b's items and AddHead prepends them in b's order: "1" becomes "1,2,3", which
    // then becomes "2,3,1,2,3".
    a.AddTail(&b);
    a.AddHead(&b);
    EXPECT_EQ(Join(a), "2,3,1,2,3");
}

TEST(CPtrListAndCObList, HoldPointers) {
    int x = 1, y = 2;
    CPtrList ptrs;
    ptrs.AddTail(&x);
    ptrs.AddTail(&y);
    EXPECT_EQ(ptrs.GetHead(), &x);
    EXPECT_NE(ptrs.Find(&y), nullptr);

    CStringList inner;
    CObList objects;
    // A CStringList is a CObject, so it fits in a CObList and keeps its runtime class there.
    objects.AddTail(static_cast<CObject*>(&inner));
    EXPECT_EQ(objects.GetCount(), 1);
    EXPECT_TRUE(objects.GetHead()->IsKindOf(RUNTIME_CLASS(CStringList)));

    // The typed wrapper hands back a CStringList* without a cast.
    CTypedPtrList<CObList, CStringList*> typed;
    typed.AddTail(&inner);
    CStringList* back = typed.GetHead();
    EXPECT_EQ(back, &inner);
}

TEST(CMapStringToString, SetLookupRemoveAndIterate) {
    CMapStringToString map;
    map.SetAt("ip", "10.0.0.1");
    map["port"] = "161";
    // Setting an existing key replaces its value, so the count stays 2.
    map.SetAt("ip", "10.0.0.2");
    EXPECT_EQ(map.GetCount(), 2);

    CString value;
    EXPECT_TRUE(map.Lookup("ip", value));
    EXPECT_STREQ(value, "10.0.0.2");
    EXPECT_FALSE(map.Lookup("IP", value)) << "keys are case sensitive";
    EXPECT_FALSE(map.Lookup("missing", value));

    std::string seen;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        CString key, val;
        map.GetNextAssoc(pos, key, val);
        seen += std::string(key) + "=" + std::string(val) + ";";
    }
    // The test expects "ip" to be visited before "port".
    EXPECT_EQ(seen, "ip=10.0.0.2;port=161;");

    EXPECT_TRUE(map.RemoveKey("ip"));
    EXPECT_FALSE(map.RemoveKey("ip"));
    EXPECT_EQ(map.GetCount(), 1);
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    // Indexing a missing key inserts it with an empty value, so the count goes from 0 to 1.
    EXPECT_STREQ(map["new"], "");
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(CArray, GrowInsertRemove) {
    CStringArray a;
    EXPECT_EQ(a.Add("x"), 0);
    EXPECT_EQ(a.Add("z"), 1);
    a.InsertAt(1, "y");
    // Grows from x, y, z to five elements, leaving index 3 empty.
    a.SetAtGrow(4, "far");
    EXPECT_EQ(a.GetSize(), 5);
    EXPECT_EQ(a.GetUpperBound(), 4);
    EXPECT_STREQ(a[1], "y");
    EXPECT_TRUE(a[3].IsEmpty());
    // Removing two items from index 0 leaves z, "", far. Removing five items from index 2 then
    // runs past the end and throws.
    a.RemoveAt(0, 2);
    EXPECT_STREQ(a.GetAt(0), "z");
    EXPECT_THROW(a.RemoveAt(2, 5), std::out_of_range);
    EXPECT_THROW(a.GetAt(10), std::out_of_range);

    CDWordArray d;
    // SetSize fills the new elements with zero, which GetAt(0) confirms.
    d.SetSize(3);
    d[2] = 7;
    EXPECT_EQ(d.GetAt(2), 7u);
    EXPECT_EQ(d.GetAt(0), 0u);
}

} // namespace
