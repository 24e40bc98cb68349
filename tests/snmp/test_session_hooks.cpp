// The session hooks that need no agent: instance keys, value conversion, column ends and
// expressions.
#include <gtest/gtest.h>

#include "common/exception.h"
#include "common/option_list.h"
#include "snmp/snmp_session.h"
#include "tests/snmp/snmp_test_env.h"

namespace {

using snmptest::CodeOf;

struct KeyCase {
    int syntax;
    int access;
    const char* value;
    const char* instance; // encoded form of the one key
};

// Each case round-trips one key. KeysToInstanceOid encodes the value, the value is cleared, and
// InstanceOidToKeys must rebuild it while returning empty text. For example, "ab" becomes its
// length 2 followed by the character codes 97.98. With SNMP_ACCESS_IMPLIED the length is left out.
// Integer -1 is sent as its unsigned 32-bit form, 4294967295. MAC text "001122334455" becomes six
// decimal sub-identifiers with no length, and "0:00:01.00" becomes 100 hundredths.
TEST(InstanceKeys, EncodeAndDecodeEachSyntax) {
    const KeyCase cases[] = {
        {SNMP_SYNTAX_INTEGER, SNMP_ACCESS_NOTACCESS, "3", "3"},
        {SNMP_SYNTAX_INTEGER, SNMP_ACCESS_NOTACCESS, "-1", "4294967295"},
        {SNMP_SYNTAX_UINTEGER, SNMP_ACCESS_NOTACCESS, "4000000000", "4000000000"},
        {SNMP_SYNTAX_BOOLEAN, SNMP_ACCESS_NOTACCESS, "true", "1"},
        {SNMP_SYNTAX_IPADDRESS, SNMP_ACCESS_NOTACCESS, "192.168.0.10", "192.168.0.10"},
        {SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_NOTACCESS, "ab", "2.97.98"},
        {SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_NOTACCESS | SNMP_ACCESS_IMPLIED, "ab", "97.98"},
        {SNMP_SYNTAX_OCTETSTR, SNMP_ACCESS_NOTACCESS, "0A0B", "2.10.11"},
        {SNMP_SYNTAX_MACADDRESS, SNMP_ACCESS_NOTACCESS, "001122334455", "0.17.34.51.68.85"},
        {SNMP_SYNTAX_OBJECTID, SNMP_ACCESS_NOTACCESS, "1.3.6", "3.1.3.6"},
        {SNMP_SYNTAX_OBJECTID, SNMP_ACCESS_NOTACCESS | SNMP_ACCESS_IMPLIED, "1.3.6", "1.3.6"},
        {SNMP_SYNTAX_COUNTER64, SNMP_ACCESS_NOTACCESS, "5", "0.5"},
        {SNMP_SYNTAX_TIMETICKS, SNMP_ACCESS_NOTACCESS, "0:00:01.00", "100"},
    };
    for (const KeyCase& c : cases) {
        CSnmpSession session;
        CSnmpVarList& list = session.m_varList;
        // A multi-valued table list with one key makes the single item a key column, so its value
        // forms the whole instance.
        list.SetItemType(MVT_FMV);
        list.SetKeyCount(1);
        list.AddItem("1.3.6.1.4.1.9.1.1", "key", c.syntax, c.access, nullptr);
        list.GetItem(0)->strValue = c.value;
        EXPECT_EQ(CString(c.instance), session.KeysToInstanceOid(0, &list)) << c.value;
        // Clearing first proves that the decode writes the value rather than leaving the old text
        // in place.
        list.GetItem(0)->strValue.Empty();
        EXPECT_EQ(CString(""), session.InstanceOidToKeys(0, c.instance, &list)) << c.instance;
        const CString expected = c.syntax == SNMP_SYNTAX_INTEGER && CString(c.value) == "-1"
                                     ? CString("-1")
                                     : CString(c.value);
        // This compares against the original text, so the -1 case requires 4294967295 to decode
        // back to a signed -1 and not to its unsigned spelling.
        EXPECT_EQ(expected, list.GetItem(0)->strValue) << c.instance;
    }
}

TEST(InstanceKeys, AddressAndIntegerKeysSplitAndJoin) {
    CSnmpSession session;
    CSnmpVarList& list = session.m_varList;
    list.SetItemType(MVT_FMV);
    list.SetKeyCount(2);
    list.AddItem("1.3.6.1.4.1.9.1.1", "addr", SNMP_SYNTAX_IPADDRESS, SNMP_ACCESS_NOTACCESS,
                 nullptr);
    list.AddItem("1.3.6.1.4.1.9.1.2", "port", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_NOTACCESS, nullptr);
    list.AddItem("1.3.6.1.4.1.9.1.3", "v", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY, nullptr);
    session.SplitInstance("192.168.0.10.3", &list);
    EXPECT_EQ(CString("192.168.0.10"), list.GetItem(0)->strValue);
    EXPECT_EQ(CString("3"), list.GetItem(1)->strValue);
    EXPECT_EQ(CString("192.168.0.10.3"), session.JoinKeyValues(&list));
    // Key items that are not read learn their walk position from the instance.
    EXPECT_EQ(CString("1.3.6.1.4.1.9.1.1.192.168.0.10.3"), list.GetItem(0)->strWalkOid);
}

// Every instance here holds fewer sub-identifiers than its syntax needs. The IP address needs
// four, the MAC six and Counter64 two. DATETIME announces length 7 but has two bytes after it, and
// the integer has none. Decoding must throw -514 instead of reading past the end.
TEST(InstanceKeys, AnInstanceThatRunsOutIsRefusedNotOverread) {
    struct Case {
        int syntax;
        const char* instance;
    };
    const Case cases[] = {
        {SNMP_SYNTAX_IPADDRESS, "192.168.1"},
        {SNMP_SYNTAX_MACADDRESS, "0.17.34.51.68"},
        {SNMP_SYNTAX_DISPLAYSTR, "5.97.98"}, // length says five, two follow
        {SNMP_SYNTAX_COUNTER64, "7"},
        {SNMP_SYNTAX_DATETIME, "7.1.1"},
        {SNMP_SYNTAX_INTEGER, ""},
    };
    for (const Case& c : cases) {
        CSnmpSession session;
        CSnmpVarList& list = session.m_varList;
        list.SetItemType(MVT_FMV);
        list.SetKeyCount(1);
        list.AddItem("1.3.6.1.4.1.9.1.1", "key", c.syntax, SNMP_SYNTAX_INTEGER, nullptr);
        EXPECT_EQ(-514, CodeOf([&] { session.InstanceOidToKeys(0, c.instance, &list); }))
            << c.instance;
    }
    // Two keys but an instance for one.
    CSnmpSession session;
    CSnmpVarList& list = session.m_varList;
    list.SetItemType(MVT_FMV);
    list.SetKeyCount(2);
    list.AddItem("1.3.6.1.4.1.9.1.1", "a", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_NOTACCESS, nullptr);
    list.AddItem("1.3.6.1.4.1.9.1.2", "b", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_NOTACCESS, nullptr);
    // Two integer keys need two sub-identifiers, and "7" supplies only one.
    EXPECT_EQ(-514, CodeOf([&] { session.SplitInstance("7", &list); }));
}

// Ten hex digits make only five bytes. The encoder produces an empty instance rather than a
// partial MAC.
TEST(InstanceKeys, ShortMacTextAddsNoSubIds) {
    CSnmpSession session;
    CSnmpVarList& list = session.m_varList;
    list.SetItemType(MVT_FMV);
    list.SetKeyCount(1);
    list.AddItem("1.3.6.1.4.1.9.1.1", "mac", SNMP_SYNTAX_MACADDRESS, SNMP_ACCESS_NOTACCESS,
                 nullptr);
    list.GetItem(0)->strValue = "0011223344";
    EXPECT_EQ(CString(""), session.KeysToInstanceOid(0, &list));
}

// IsOutOfTable compares dotted OIDs sub-identifier by sub-identifier. An OID is inside only if it
// extends the column by at least one sub-identifier and sorts after the walk OID. An empty walk
// OID (the first request) skips the ordering test. ".2.5.1" after ".2.5" is greater, so it stays
// inside.
TEST(ColumnEnd, ComparesSubIdentifiersAndRefusesNonIncreasingOids) {
    struct Case {
        const char* column;
        const char* walk;
        const char* received;
        bool out;
    };
    const Case cases[] = {
        {"1.3.6.1.4.1.9.3.1.2", "", "1.3.6.1.4.1.9.3.1.2.1", false},
        {"1.3.6.1.4.1.9.3.1.2", "1.3.6.1.4.1.9.3.1.2.1", "1.3.6.1.4.1.9.3.1.2.2", false},
        // A neighbouring column whose number begins with the same digits is outside.
        {"1.3.6.1.4.1.9.3.1.2", "", "1.3.6.1.4.1.9.3.1.20.1", true},
        {"1.3.6.1.4.1.9.3.1.2", "", "1.3.6.1.4.1.9.3.1.3.1", true},
        {"1.3.6.1.4.1.9.3.1.2", "", "1.3.6.1.4.1.9.3.1.2", true},
        // Repeated or going backwards: the column ends instead of looping.
        {"1.3.6.1.4.1.9.3.1.2", "1.3.6.1.4.1.9.3.1.2.5", "1.3.6.1.4.1.9.3.1.2.5", true},
        {"1.3.6.1.4.1.9.3.1.2", "1.3.6.1.4.1.9.3.1.2.5", "1.3.6.1.4.1.9.3.1.2.4", true},
        {"1.3.6.1.4.1.9.3.1.2", "1.3.6.1.4.1.9.3.1.2.5", "1.3.6.1.4.1.9.3.1.2.5.1", false},
    };
    CSnmpSession session;
    session.m_varList.SetItemType(MVT_FMV);
    for (const Case& c : cases)
        EXPECT_EQ(c.out, session.IsOutOfTable(c.column, c.walk, c.received, &session.m_varList))
            << c.received << " after " << c.walk;
    // For a scalar list the same neighbouring-column OID is not treated as an end, so this column
    // rule applies to the table list here.
    session.m_varList.SetItemType(SVT_SV);
    EXPECT_FALSE(session.IsOutOfTable("1.3.6.1.4.1.9.3.1.2", "", "1.3.6.1.4.1.9.3.1.20.1",
                                      &session.m_varList));

    // The reply reader ends a walk's column by the same rule.
    for (const Case& c : cases) {
        // Each case is run again through a one-binding reply to check that CompleteReply sets bEnd
        // exactly as the direct call decided.
        CSnmpVarList list;
        list.SetItemType(MVT_FMV);
        list.AddItem(c.column, "column", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY, nullptr);
        list.GetItem(0)->strWalkOid = c.walk;
        snmpio::Reply reply;
        snmpio::VarBind vb;
        snmpio::ParseOid(c.received, vb.oid);
        vb.value.type = snmpio::kInteger;
        reply.varbinds.push_back(vb);
        EXPECT_EQ(c.out, session.CompleteReply(reply, list, true, false).bEnd)
            << c.received << " after " << c.walk;
    }
}

// A session that brings its own column check is asked for every column the reader sees.
class CEndsEveryColumn : public CSnmpSession {
public:
    int asked = 0;
    // The override checks the three OIDs the reply reader passes on and always ends the column,
    // counting each call in asked.
    bool IsOutOfTable(const CString& strColumn, const CString& strWalkOid,
                      const CString& strReceived, CSnmpVarList*) override {
        ++asked;
        EXPECT_EQ(CString("1.3.6.1.4.1.9.3.1.2"), strColumn);
        EXPECT_EQ(CString("1.3.6.1.4.1.9.3.1.2.4"), strWalkOid);
        EXPECT_EQ(CString("1.3.6.1.4.1.9.3.1.2.5"), strReceived);
        return true;
    }
};

// By the base rule, ".2.5" after ".2.4" lies inside the column. So bEnd can only be true because
// the override is consulted, and asked shows it was consulted once for the one column.
TEST(ColumnEnd, ADerivedSessionsOwnCheckDecides) {
    CEndsEveryColumn session;
    CSnmpVarList list;
    list.SetItemType(MVT_FMV);
    list.AddItem("1.3.6.1.4.1.9.3.1.2", "column", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READONLY,
                 nullptr);
    list.GetItem(0)->strWalkOid = "1.3.6.1.4.1.9.3.1.2.4";
    snmpio::Reply reply;
    snmpio::VarBind vb;
    snmpio::ParseOid("1.3.6.1.4.1.9.3.1.2.5", vb.oid);
    vb.value.type = snmpio::kInteger;
    reply.varbinds.push_back(vb);
    EXPECT_TRUE(session.CompleteReply(reply, list, true, false).bEnd);
    EXPECT_EQ(1, session.asked);
}

// VbToItemText renders each received value by the item's declared syntax rather than by the wire
// type alone. For instance, an integer 1 under BOOLEAN reads "true" and an empty value reads
// "(NULL)".
TEST(ValueConversion, ReceivedBindingsBecomeTexts) {
    struct Case {
        int syntax;
        snmpio::Value value;
        const char* text;
    };
    // This helper builds a Value of the given wire type that carries a number.
    auto integer = [](std::uint8_t type, long long n) {
        snmpio::Value v;
        v.type = type;
        v.integer = n;
        return v;
    };
    // This helper builds a Value of the given wire type that carries raw bytes.
    auto octets = [](std::uint8_t type, std::string s) {
        snmpio::Value v;
        v.type = type;
        v.octets = std::move(s);
        return v;
    };
    snmpio::Value oid;
    oid.type = snmpio::kObjectId;
    oid.oid = {1, 3, 6, 1};
    // 8640000 hundredths make one day. Two days plus 360000 (one hour), 6000 (one minute), 100
    // (one second) and 5 give "2 days, 1:01:01.05". A single day is written without the plural or
    // the comma.
    const Case cases[] = {
        {SNMP_SYNTAX_INTEGER, integer(snmpio::kInteger, -5), "-5"},
        {SNMP_SYNTAX_BOOLEAN, integer(snmpio::kInteger, 1), "true"},
        {SNMP_SYNTAX_COUNTER, integer(snmpio::kCounter32, 4000000000ll), "4000000000"},
        {SNMP_SYNTAX_TIMETICKS, integer(snmpio::kTimeTicks, 8640000 * 2 + 360000 + 6000 + 100 + 5),
         "2 days, 1:01:01.05"},
        {SNMP_SYNTAX_TIMETICKS, integer(snmpio::kTimeTicks, 8640000), "1 day 0:00:00.00"},
        {SNMP_SYNTAX_IPADDRESS, octets(snmpio::kIpAddress, std::string("\xC0\xA8\x00\x01", 4)),
         "192.168.0.1"},
        {SNMP_SYNTAX_MACADDRESS,
         octets(snmpio::kOctetString, std::string("\x00\x11\x22\x33\x44\x55", 6)), "001122334455"},
        {SNMP_SYNTAX_DISPLAYSTR, octets(snmpio::kOctetString, "hello"), "hello"},
        {SNMP_SYNTAX_DISPLAYSTR, octets(snmpio::kOctetString, ""), ""},
        {SNMP_SYNTAX_OCTETSTR, octets(snmpio::kOctetString, ""), ""},
        {SNMP_SYNTAX_OBJECTID, oid, "1.3.6.1"},
        {SNMP_SYNTAX_INTEGER, snmpio::Value(), "(NULL)"},
        {SNMP_SYNTAX_COUNTER64, integer(snmpio::kCounter64, (1ll << 60) + 1),
         "1152921504606846976"},
    };
    for (const Case& c : cases) {
        CSnmpSession session;
        session.m_varList.AddItem("1.3.6.1.4.1.9.1", "x", c.syntax, SNMP_ACCESS_READONLY, nullptr);
        snmpio::VarBind vb;
        vb.value = c.value;
        session.VbToItemText(0, vb, &session.m_varList);
        EXPECT_EQ(CString(c.text), session.m_varList.GetItem(0)->strValue) << c.text;
    }
}

// The option map turns the received 1 into "Enable". Going the other way, the lower-case "disable"
// is still found and sent as integer 0, so the reverse lookup here ignores case.
TEST(ValueConversion, ValueMapsApplyBothWays) {
    static const OptionRow rows[] = {{0, "Disable"}, {1, "Enable"}, {0, nullptr}};
    COptionList map(rows);
    CSnmpSession session;
    session.m_varList.AddItem("1.3.6.1.4.1.9.1", "x", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE,
                              &map);
    snmpio::VarBind vb;
    vb.value.type = snmpio::kInteger;
    vb.value.integer = 1;
    session.VbToItemText(0, vb, &session.m_varList);
    EXPECT_EQ(CString("Enable"), session.m_varList.GetItem(0)->strValue);
    session.m_varList.GetItem(0)->strValue = "disable";
    snmpio::VarBind out;
    session.ItemTextToVb(0, out);
    EXPECT_EQ(snmpio::kInteger, out.value.type);
    EXPECT_EQ(0, out.value.integer);
}

// ItemTextToVb must throw -511 for text that does not parse under the item's syntax, instead of
// sending a zero. Surrounding blanks and empty text are accepted. Trailing letters, a value beyond
// 32 bits, a negative unsigned number, an IP octet of 300, a three-part address and an empty OID
// sub-identifier are refused. The Gauge maximum 4294967295 and formatted time-ticks text parse
// back to their numbers.
TEST(ValueConversion, TextThatIsNotOfTheItemsTypeIsRefusedNotSentAsZero) {
    struct Case {
        int syntax;
        const char* text;
        int code; // 0: accepted
        long long integer;
    };
    const Case cases[] = {
        {SNMP_SYNTAX_INTEGER, "42", 0, 42},
        {SNMP_SYNTAX_INTEGER, " -7 ", 0, -7},
        {SNMP_SYNTAX_INTEGER, "", 0, 0},
        {SNMP_SYNTAX_INTEGER, "abc", -511, 0},
        {SNMP_SYNTAX_INTEGER, "12abc", -511, 0},
        {SNMP_SYNTAX_INTEGER, "99999999999", -511, 0},
        {SNMP_SYNTAX_UINTEGER, "-1", -511, 0},
        {SNMP_SYNTAX_GAUGE, "4294967295", 0, 4294967295ll},
        {SNMP_SYNTAX_TIMETICKS, "1 day 0:00:00.00", 0, 8640000},
        {SNMP_SYNTAX_TIMETICKS, "soon", -511, 0},
        {SNMP_SYNTAX_IPADDRESS, "10.0.0.300", -511, 0},
        {SNMP_SYNTAX_IPADDRESS, "10.0.0", -511, 0},
        {SNMP_SYNTAX_OBJECTID, "1.3..6", -511, 0},
        {SNMP_SYNTAX_INTEGER, "(NULL)", 0, 0},
    };
    for (const Case& c : cases) {
        CSnmpSession session;
        session.m_varList.AddItem("1.3.6.1.4.1.9.1", "x", c.syntax, SNMP_ACCESS_READWRITE, nullptr);
        session.m_varList.GetItem(0)->strValue = c.text;
        snmpio::VarBind vb;
        EXPECT_EQ(c.code, CodeOf([&] { session.ItemTextToVb(0, vb); })) << c.text;
        // "(NULL)" is accepted, but the test sets no expected number for it, so only the other
        // accepted cases have their value compared.
        if (c.code == 0 && CString(c.text) != "(NULL)") {
            EXPECT_EQ(c.integer, vb.value.integer) << c.text;
        }
    }
}

// ExpandVariables replaces "$n" with item n's value, and a bare "$" refers to item 0. A mapped
// item gives its number, so "Enable" expands to 2. Passing true puts a text value in quotes.
// Passing false with a text value throws -513. A "(NULL)" value or an index with no item throws
// -512.
TEST(Expressions, ReferencesExpandFromTheList) {
    static const OptionRow rows[] = {{1, "Disable"}, {2, "Enable"}, {0, nullptr}};
    COptionList map(rows);
    CSnmpSession session;
    CSnmpVarList& list = session.m_varList;
    list.AddItem("1.3.6.1.4.1.9.1", "a", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READWRITE, nullptr);
    list.AddItem("1.3.6.1.4.1.9.2", "b", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE, &map);
    list.GetItem(0)->strValue = "ap one";
    list.GetItem(1)->strValue = "Enable";
    EXPECT_EQ(CString("2=2"), ExpandVariables(&session, "$1=2", false, '$'));
    EXPECT_EQ(CString("\"ap one\"=x"), ExpandVariables(&session, "$0=x", true, '$'));
    EXPECT_EQ(CString("\"ap one\"=x"), ExpandVariables(&session, "$=x", true, '$'));
    EXPECT_EQ(-513, CodeOf([&] { ExpandVariables(&session, "$0=x", false, '$'); }));
    list.GetItem(1)->strValue = "(NULL)";
    EXPECT_EQ(-512, CodeOf([&] { ExpandVariables(&session, "$1=2", false, '$'); }));
    EXPECT_EQ(-512, CodeOf([&] { ExpandVariables(&session, "$9=2", false, '$'); }));
    // An empty condition counts as true, and CheckRowFilter passes when no filter has been set on
    // the session.
    EXPECT_TRUE(session.EvaluateCondition(""));
    EXPECT_TRUE(session.CheckRowFilter());
}

} // namespace
