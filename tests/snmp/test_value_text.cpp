// Value text conversion between item texts, octets and value parts.
#include <gtest/gtest.h>

#include <functional>

#include "common/exception.h"
#include "snmp/snmp_binding.h"
#include "tests/snmp/snmp_test_env.h"

namespace {

using snmptest::CodeOf;

// Octet strings are written as integer lists so that zero bytes and bytes above 0x7F can appear;
// each value is cast to char, keeping its low eight bits.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

// The text a syntax reads back may differ from the text it was written from, as timeticks 100
// reading "0:00:01.00" or "0a0B" reading "0A0B".
struct RoundTrip {
    int syntax;
    const char* text;
    std::string octets;
    const char* back; // what the octets read back as
};

// The expected octets show the byte orders: INTEGER -2 is FE FF FF FF, low byte first, while
// UINT16 65534 is FF FE, high byte first; COUNTER64 4294967296 is 2^32, so its first four bytes
// are 0 and the next four hold 1, and each OBJECTID sub-identifier takes four bytes.
TEST(ValueText, TextToOctetsAndBack) {
    const RoundTrip cases[] = {
        {SNMP_SYNTAX_INTEGER, "1", Bytes({1, 0, 0, 0}), "1"},
        {SNMP_SYNTAX_INTEGER, "-2", Bytes({0xFE, 0xFF, 0xFF, 0xFF}), "-2"},
        {SNMP_SYNTAX_BOOLEAN, "true", Bytes({1, 0, 0, 0}), "true"},
        {SNMP_SYNTAX_UINTEGER, "4294967295", Bytes({0xFF, 0xFF, 0xFF, 0xFF}), "4294967295"},
        {SNMP_SYNTAX_IPADDRESS, "192.168.0.1", Bytes({0xC0, 0xA8, 0, 1}), "192.168.0.1"},
        {SNMP_SYNTAX_OBJECTID, "1.3", Bytes({1, 0, 0, 0, 3, 0, 0, 0}), "1.3"},
        {SNMP_SYNTAX_TIMETICKS, "100", Bytes({100, 0, 0, 0}), "0:00:01.00"},
        {SNMP_SYNTAX_COUNTER64, "4294967296", Bytes({0, 0, 0, 0, 1, 0, 0, 0}), "4294967296"},
        {SNMP_SYNTAX_MACADDRESS, "001122334455", Bytes({0, 0x11, 0x22, 0x33, 0x44, 0x55}),
         "001122334455"},
        {SNMP_SYNTAX_OCTETSTR, "0a0B", Bytes({0x0A, 0x0B}), "0A0B"},
        {SNMP_SYNTAX_DISPLAYSTR, "ab", "ab", "ab"},
        {SNMP_SYNTAX_BOOL8, "true", Bytes({1}), "true"},
        {SNMP_SYNTAX_INT8, "-1", Bytes({0xFF}), "-1"},
        {SNMP_SYNTAX_UINT8, "255", Bytes({0xFF}), "255"},
        {SNMP_SYNTAX_BOOL16, "true", Bytes({0, 1}), "true"},
        {SNMP_SYNTAX_INT16, "-2", Bytes({0xFF, 0xFE}), "-2"},
        {SNMP_SYNTAX_UINT16, "65534", Bytes({0xFF, 0xFE}), "65534"},
        {SNMP_SYNTAX_UINT16, "1", Bytes({0, 1}), "1"},
        {SNMP_SYNTAX_DOUBLE, "1.5", Bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F}), "1.500000"},
    };
    for (const RoundTrip& c : cases) {
        EXPECT_EQ(c.octets, CSnmpBinding::TextToOctets(c.text, c.syntax)) << c.text;
        EXPECT_EQ(CString(c.back), CSnmpBinding::OctetsToText(c.octets, c.syntax)) << c.text;
    }
}

// The text "(NULL)" encodes to no octets for each syntax listed; empty octets read back as
// "(NULL)" except under DISPLAYSTR, where they read as an empty text.
TEST(ValueText, NullAndEmpty) {
    const int syntaxes[] = {SNMP_SYNTAX_INTEGER, SNMP_SYNTAX_IPADDRESS, SNMP_SYNTAX_DISPLAYSTR,
                            SNMP_SYNTAX_UINT16, SNMP_SYNTAX_MACADDRESS};
    for (int syntax : syntaxes) {
        EXPECT_EQ(std::string(), CSnmpBinding::TextToOctets("(NULL)", syntax)) << syntax;
        const char* expected = syntax == SNMP_SYNTAX_DISPLAYSTR ? "" : "(NULL)";
        EXPECT_EQ(CString(expected), CSnmpBinding::OctetsToText("", syntax)) << syntax;
    }
}

// CodeOf runs the call and gives the code it fails with; every call here is expected to fail.
TEST(ValueText, Failures) {
    // Too few octets for the syntax.
    EXPECT_EQ(-518, CodeOf([] {
        CSnmpBinding::OctetsToText(Bytes({1, 2, 3}), SNMP_SYNTAX_IPADDRESS);
    }));
    EXPECT_EQ(-518, CodeOf([] { CSnmpBinding::OctetsToText(Bytes({1}), SNMP_SYNTAX_UINT16); }));
    // Unknown syntax.
    EXPECT_EQ(-511, CodeOf([] { CSnmpBinding::TextToOctets("1", 0x99); }));
    EXPECT_EQ(-511, CodeOf([] { CSnmpBinding::OctetsToText(Bytes({1}), 0x99); }));
    EXPECT_EQ(-511, CodeOf([] { CSnmpBinding::CutPartialData(Bytes({1}), 0, 0x99); }));
    // A text that is no number is refused instead of becoming 0.
    EXPECT_EQ(-518, CodeOf([] { CSnmpBinding::TextToOctets("abc", SNMP_SYNTAX_INTEGER); }));
    EXPECT_EQ(-518, CodeOf([] { CSnmpBinding::TextToOctets("10.x.0.1", SNMP_SYNTAX_IPADDRESS); }));
    // An empty text is not refused the way "abc" is: it encodes as four zero octets.
    EXPECT_EQ(Bytes({0, 0, 0, 0}), CSnmpBinding::TextToOctets("", SNMP_SYNTAX_INTEGER));
}

// CutPartialData drops the first given number of octets: from six, offset 2 leaves four, enough
// for an INTEGER, while offset 4 leaves two, which INTEGER refuses and UINT16 takes; empty input,
// the NULL syntax and an offset at the end give no octets.
TEST(ValueText, CutPartialData) {
    const std::string six = Bytes({0, 1, 2, 3, 4, 5});
    EXPECT_EQ(Bytes({2, 3, 4, 5}), CSnmpBinding::CutPartialData(six, 2, SNMP_SYNTAX_INTEGER));
    EXPECT_EQ(-519, CodeOf([&] { CSnmpBinding::CutPartialData(six, 4, SNMP_SYNTAX_INTEGER); }));
    EXPECT_EQ(Bytes({4, 5}), CSnmpBinding::CutPartialData(six, 4, SNMP_SYNTAX_UINT16));
    EXPECT_EQ(std::string(), CSnmpBinding::CutPartialData("", 9, SNMP_SYNTAX_INTEGER));
    EXPECT_EQ(std::string(), CSnmpBinding::CutPartialData(six, 0, SNMP_SYNTAX_NULL));
    EXPECT_EQ(std::string(), CSnmpBinding::CutPartialData(six, 6, SNMP_SYNTAX_DISPLAYSTR));
    // Cutting 4 octets from the display string "name-of-ap" drops "name" and leaves "-of-ap".
    const std::string text = CSnmpBinding::TextToOctets("name-of-ap", SNMP_SYNTAX_DISPLAYSTR);
    const std::string part = CSnmpBinding::CutPartialData(text, 4, SNMP_SYNTAX_DISPLAYSTR);
    EXPECT_EQ(CString("-of-ap"), CSnmpBinding::OctetsToText(part, SNMP_SYNTAX_DISPLAYSTR));
}

} // namespace
