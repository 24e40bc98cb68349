/*
 * Tests text-only helpers: checks on IP addresses, subnet masks and address/mask pairs, network
 * address and number parsing, hex conversion, token walking, MAC and email checks, path joining,
 * and the rate and word lists that fill selection boxes. Every test is table-driven or a direct
 * call and compares the results with fixed expectations. CheckIpAndMask also shows message boxes,
 * so ScriptedMessageBoxes scripts the single box each refusal must show and records what was
 * actually shown.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/validators.h"
#include "platform/msgbox.h"

namespace {

struct TextCase {
    const char* text;
    BOOL expected;
};

// These are the exact texts shown when the host part of the address is all zero bits or all one
// bits.
const char kHostZero[] =
    "The combination of IP address and subnet mask is invalid.\n"
    "All of the bits in the host address portion of the IP address are set to be 0.\n"
    "Please enter a valid combination of IP address and subnet mask.";
const char kHostOnes[] =
    "The combination of IP address and subnet mask is invalid.\n"
    "All of the bits in the host address portion of the IP address are set to be 1.\n"
    "Please enter a valid combination of IP address and subnet mask.";

} // namespace

TEST(Validators, HostAddressRule) {
    // Loopback 127, a first octet of 0, multicast 224 and a fourth octet of 255 are refused. An
    // empty last field, trailing letters after the digits and blanks after a dot are still
    // accepted, while three or five fields, a negative value, 256 or an overlong field are
    // refused.
    const TextCase cases[] = {
        {"192.168.0.1", TRUE},     {"192.168.0.255", FALSE},
        {"127.0.0.1", FALSE},      {"0.1.2.3", FALSE},
        {"224.0.0.1", FALSE},      {"10.0.0.0", TRUE},
        {"126.255.255.254", TRUE}, {"128.0.0.1", TRUE},
        {"223.1.1.1", TRUE},       {"192.168.0.", TRUE},
        {"192.168.0.1a", TRUE},    {"192.168.0", FALSE},
        {"192.168.0.1.2", FALSE},  {"", FALSE},
        {".192.168.0", FALSE},     {"1.", FALSE},
        {"192.256.0.1", FALSE},    {"192.168.-1.1", FALSE},
        {" 192. 168.0.1", TRUE},   {"192.168.0.99999999999", FALSE},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(c.expected, IsValidIpAddressText(c.text)) << "'" << c.text << "'";
}

TEST(Validators, IpTextAcceptsBroadcastFourthOctet) {
    const TextCase cases[] = {
        {"192.168.0.255", TRUE},  {"192.168.0.1", TRUE}, {"127.0.0.1", FALSE},
        {"192.168.0.256", FALSE}, {"0.0.0.0", FALSE},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(c.expected, IsValidIpText(c.text)) << "'" << c.text << "'";
}

TEST(Validators, SubnetMaskRule) {
    const TextCase cases[] = {
        {"255.255.255.0", TRUE},
        {"192.0.0.0", TRUE},
        {"255.255.255.254", TRUE},
        {"255.255.0.0", TRUE},
        {"255.255.255.252", TRUE},
        {"128.0.0.0", FALSE},
        {"255.255.255.255", FALSE},
        {"255.0.255.0", FALSE},
        {"3.0.0.0", FALSE},
        {"255.1.0.0", FALSE},
        {"0.0.0.0", FALSE},
        {"255.255.255", FALSE},
        {"", FALSE},
        {"255.255.256.0", FALSE},
        {"255.255.255.", TRUE},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(c.expected, IsValidSubnetMaskText(c.text)) << "'" << c.text << "'";
}

TEST(Validators, CheckIpAndMaskShowsOneMessagePerRefusal) {
    struct Case {
        const char* ip;
        const char* mask;
        const char* message; // nullptr: accepted without a box
    };
    const Case cases[] = {
        {"192.168.1.10", "255.255.255.0", nullptr},
        {"192.168.1.0", "255.255.255.0", kHostZero},
        {"192.168.1.255", "255.255.255.0", kHostOnes},
        {"255.255.255.7", "255.255.255.0", "Subnet number for the whole one, not legal."},
        {"0.0.0.7", "255.255.255.0", "Subnet number is all zero, illegal."},
        {"192.168.1.300", "255.255.255.0", "This IP Address and mask do not match."},
        {"10.1.2.3", "255.0.0.0", nullptr},
    };
    for (const Case& c : cases) {
        // A fresh script for each case keeps each expectation separate.
        platform::ScriptedMessageBoxes boxes;
        if (c.message)
            boxes.Expect(IDOK, c.message);
        // FALSE is returned exactly when a box is expected.
        EXPECT_EQ(c.message ? FALSE : TRUE, CheckIpAndMask(c.ip, c.mask, "1.2.3.4")) << c.ip;
        EXPECT_TRUE(boxes.Ok()) << c.ip << ": " << boxes.Report().GetString();
        if (c.message) {
            ASSERT_EQ(1u, boxes.Seen().size());
            EXPECT_STREQ(c.message, boxes.Seen()[0].text);
            // MB_TYPEMASK keeps only the button bits, so icon or modality flags do not affect the
            // check.
            EXPECT_EQ(MB_OK, boxes.Seen()[0].type & MB_TYPEMASK);
        }
    }
}

TEST(Validators, NetworkAddress) {
    struct Case {
        const char* ip;
        const char* mask;
        const char* network;
    };
    const Case cases[] = {
        {"192.168.5.10", "255.255.0.0", "192.168.0.0"},
        {"192.168.0.50", "255.255.255.0", "192.168.0.0"},
        {"10.1.2.3", "", "0.0.0.0"},
        {"10", "255.255.255.255", "10.10.10.10"},
        {"0x0a.1.2.3", "255.255.255.0", "10.1.2.0"},
        {"300.1.2.3", "255.255.255.0", "44.1.2.0"},
        {"a.b.c.d", "255.255.255.0", "0.0.0.0"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.network, GetNetworkAddress(c.ip, c.mask)) << c.ip << "/" << c.mask;
}

TEST(Validators, DottedTextAsNumber) {
    // 192 << 24 | 168 << 16 | 0 << 8 | 1 equals 0xC0A80001.
    EXPECT_EQ(0xC0A80001u, IpTextToUInt("192.168.0.1"));
    EXPECT_EQ(0u, IpTextToUInt("0.0.0.0"));
    EXPECT_EQ(0u, IpTextToUInt(""));
    // A field above 255 spills into the next byte.
    EXPECT_EQ((1u << 16) + (256u << 8) + 1u, IpTextToUInt("0.1.256.1"));
}

TEST(Validators, NumberTextInFourBases) {
    struct Case {
        const char* text;
        int expected;
    };
    // The prefixes 0x, 0b, 0o and 0d select the base in either case, and leading zeros stay
    // decimal (007 is 7). A bare prefix, a digit outside the base, a sign, a blank or an empty
    // text gives the default. Decimal input wraps modulo 2^32, so 4294967297 gives 1.
    const Case cases[] = {
        {"0x1f", 31},
        {"0X1F", 31},
        {"0b101", 5},
        {"0B101", 5},
        {"0o17", 15},
        {"0d12", 12},
        {"12", 12},
        {"0", 0},
        {"007", 7},
        {"0x", -1},
        {"0b", -1},
        {"0b102", -1},
        {"", -1},
        {"12a", -1},
        {"-5", -1},
        {" 5", -1},
        {"0o8", -1},
        {"0xFFFFFFFF", -1},
        {"0x7fffffff", 2147483647},
        {"0x80000000", static_cast<int>(0x80000000u)},
        {"4294967296", 0},
        {"4294967297", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ParseNumberText(c.text, -1)) << "'" << c.text << "'";
    // 10^23 - 1 modulo 2^32, computed independently.
    unsigned long long mod = 0;
    for (int i = 0; i < 23; ++i)
        mod = (mod * 10 + 9) % 4294967296ull;
    EXPECT_EQ(static_cast<int>(static_cast<unsigned>(mod)),
              ParseNumberText("99999999999999999999999", -1));
}

TEST(Validators, HexTextToIntIsZeroOnBadInput) {
    // The digits are read in either case with no prefix, and any non-hex character, including the
    // x of 0x, makes the result 0.
    EXPECT_EQ(255, HexTextToInt("ff"));
    EXPECT_EQ(0x1A2B, HexTextToInt("1a2B"));
    EXPECT_EQ(0, HexTextToInt(""));
    EXPECT_EQ(0, HexTextToInt("0x1f"));
    EXPECT_EQ(0, HexTextToInt("fg"));
}

TEST(Validators, HexConversions) {
    CString text("\x0A\x41\xC8");
    // Each byte becomes two lowercase hex digits in place, and HexTextToBinary reverses the
    // conversion.
    CharsToHexText(text);
    EXPECT_STREQ("0a41c8", text);
    HexTextToBinary(text);
    ASSERT_EQ(3, text.GetLength());
    EXPECT_EQ('\x0A', text[0]);
    EXPECT_EQ('\x41', text[1]);
    EXPECT_EQ('\xC8', text[2]);

    CString odd("414");
    HexTextToBinary(odd);
    // An odd trailing digit is dropped, so "414" gives only the 0x41 byte.
    EXPECT_STREQ("A", odd);

    CString withZero("410042");
    HexTextToBinary(withZero);
    ASSERT_EQ(3, withZero.GetLength());
    // A 00 pair is kept as an embedded zero byte, so the length stays 3.
    EXPECT_EQ('\0', withZero[1]);

    CString digitsAndColon("0:9");
    CharsToHexText(digitsAndColon);
    EXPECT_STREQ("303a39", digitsAndColon);

    CString nonHex("zz41");
    HexTextToBinary(nonHex);
    ASSERT_EQ(2, nonHex.GetLength());
    // A pair that is not hex becomes a zero byte, not a skipped one.
    EXPECT_EQ('\0', nonHex[0]);

    // The result is lowercase and not padded to two digits.
    EXPECT_STREQ("a", HexCharToText(10));
    EXPECT_STREQ("ff", HexCharToText(255));
    EXPECT_STREQ("0", HexCharToText(0));
}

TEST(Validators, NextTokenWrapsToTheStart) {
    CString text("a|b|c");
    int pos = 0;
    // Each call returns the text up to the separator and moves pos past it: after "a", pos is 2.
    // After the last token pos wraps to 0.
    EXPECT_STREQ("a", GetNextToken(text, "|", pos));
    EXPECT_STREQ("b", GetNextToken(text, "|", pos));
    EXPECT_STREQ("c", GetNextToken(text, "|", pos));
    EXPECT_EQ(0, pos);
    EXPECT_STREQ("a", GetNextToken(text, "|", pos));
    EXPECT_EQ(2, pos);

    int negative = -1;
    EXPECT_STREQ("", GetNextToken(text, "|", negative));
    // A negative position returns an empty string and leaves pos as it is.
    EXPECT_EQ(-1, negative);

    CString multi("k=>v=>w");
    int p = 0;
    EXPECT_STREQ("k", GetNextToken(multi, "=>", p));
    // A two-character separator moves pos past both characters: 1 + 2 = 3.
    EXPECT_EQ(3, p);

    int q = 1;
    // An empty separator returns the rest from pos and resets pos to 0.
    EXPECT_STREQ("|b|c", GetNextToken(text, "", q));
    EXPECT_EQ(0, q);
}

TEST(Validators, MacAndEmailChecks) {
    // A MAC address must be 12 hex digits without separators, not all zero and without the low bit
    // of its first byte set: 01 is refused while 00 and 02 pass.
    const TextCase macs[] = {
        {"00112233AABB", TRUE},
        {"01112233AABB", FALSE},
        {"000000000000", FALSE},
        {"00:11:22:33:AA:BB", FALSE},
        {"00112233AAB", FALSE},
        {"02112233aabb", TRUE},
        {"", FALSE},
    };
    for (const TextCase& c : macs)
        EXPECT_EQ(c.expected, IsValidMacAddress(c.text)) << c.text;
    // Only the low bit of the first byte decides, so FF and 03 are multicast and 02 is not; text
    // that is not hex is not multicast.
    EXPECT_TRUE(IsMulticastMac("FF0000000000"));
    EXPECT_TRUE(IsMulticastMac("0300"));
    EXPECT_FALSE(IsMulticastMac("0200"));
    EXPECT_FALSE(IsMulticastMac("zz"));

    // An email address needs exactly one '@' with text on both sides.
    const TextCase mails[] = {
        {"a@b", TRUE},    {"user@example.org", TRUE},
        {"@b", FALSE},    {"a@", FALSE},
        {"a@b@c", FALSE}, {"", FALSE},
        {"ab", FALSE},    {"@", FALSE},
    };
    for (const TextCase& c : mails)
        EXPECT_EQ(c.expected, IsValidEmailAddress(c.text)) << c.text;
}

TEST(Validators, EqualNoCase) {
    EXPECT_TRUE(IsEqualNoCase("Auto", "AUTO"));
    EXPECT_TRUE(IsEqualNoCase("", ""));
    // The case is ignored but the length is not, so a trailing blank makes the texts differ.
    EXPECT_FALSE(IsEqualNoCase("Auto", "Auto "));
}

TEST(Validators, JoinPath) {
    // A '/' is added only when the directory does not already end in '/' or '\\', and an empty
    // directory gives the name alone.
    EXPECT_STREQ("name.txt", JoinPath("", "name.txt"));
    EXPECT_STREQ("dir/name.txt", JoinPath("dir", "name.txt"));
    EXPECT_STREQ("dir/name.txt", JoinPath("dir/", "name.txt"));
    EXPECT_STREQ("c:\\dir\\name.txt", JoinPath("c:\\dir\\", "name.txt"));
}

TEST(Validators, RateListSortsAndConverts) {
    struct Case {
        const char* list;
        std::vector<const char*> items;
    };
    // The numeric rates come back sorted by value, not as text, so 5.5 sits between 2 and 11. The
    // leading item comes from the non-numeric word and depends on where that word stands, as the
    // table fixes, and a double blank yields an empty leading item. A single rate gives an empty
    // list.
    const Case cases[] = {
        {"Best(up to 54) 54 48 36", {"Auto", "36", "48", "54"}},
        {"54 48 36 Best(up to 54)", {"Best(Up to 54)", "36", "48", "54"}},
        {"1 2 5.5 11 Auto", {"Best(Up to 54)", "1", "2", "5.5", "11"}},
        {"54", {}},
        {"", {}},
        {"11 Disable 2", {"Disable", "2", "11"}},
        {"6  9", {"", "6", "9"}},
    };
    for (const Case& c : cases) {
        std::vector<CString> items = BuildRateList(c.list);
        ASSERT_EQ(c.items.size(), items.size()) << c.list;
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_STREQ(c.items[i], items[i]) << c.list << " item " << i;
    }
}

TEST(Validators, RateListTakesAtMostThirty) {
    CString list;
    // Builds "40 39 ... 1" without a trailing blank.
    for (int i = 40; i >= 1; --i) {
        CString rate;
        rate.Format(i > 1 ? "%d " : "%d", i);
        list += rate;
    }
    std::vector<CString> items = BuildRateList(list);
    // Only the first thirty words, 40 down to 11, are kept, and they come back ascending.
    ASSERT_EQ(30u, items.size());
    EXPECT_STREQ("11", items[0]);
    EXPECT_STREQ("40", items[29]);
}

TEST(Validators, RateItemIsFoundByPrefixAfterTheFirstItem) {
    std::vector<CString> items = {"Best(Up to 54)", "1", "11", "12"};
    // "1" finds index 1 ahead of "11" and "12". "best" matches the first item without regard to
    // case. "54" is not found even though the first item contains it.
    EXPECT_EQ(2, FindRateItem(items, "11"));
    EXPECT_EQ(1, FindRateItem(items, "1"));
    EXPECT_EQ(0, FindRateItem(items, "best"));
    EXPECT_EQ(-1, FindRateItem(items, "54"));
    EXPECT_EQ(-1, FindRateItem({}, "1"));
}

TEST(Validators, WordListSplitsAtSingleBlanks) {
    // Splitting happens at single blanks, so a double blank leaves one blank on the following word
    // ("b" becomes " b"). Outer blanks are dropped, and a text of only blanks gives nothing.
    std::vector<CString> words = SplitWordList("  a  b c  ");
    ASSERT_EQ(3u, words.size());
    EXPECT_STREQ("a", words[0]);
    EXPECT_STREQ(" b", words[1]);
    EXPECT_STREQ("c", words[2]);
    EXPECT_TRUE(SplitWordList("   ").empty());

    std::vector<CString> repeated = {"x", "y", "x"};
    // With duplicates the last match wins, and the comparison is case-sensitive.
    EXPECT_EQ(2, FindWordItem(repeated, "x"));
    EXPECT_EQ(1, FindWordItem(repeated, "y"));
    EXPECT_EQ(-1, FindWordItem(repeated, "X"));
}

TEST(Validators, RateTextCopy) {
    struct Case {
        const char* in;
        const char* out;
    };
    // A trailing " Mb" is cut off, a bare "Mb" stays, and any "Best(Up to N)" becomes "Auto".
    const Case cases[] = {
        {"54 Mb", "54"},
        {"5.5 Mb", "5.5"},
        {"Mb", "Mb"},
        {"Best(Up to 54)", "Auto"},
        {"Best(Up to 300)", "Auto"},
        {"11", "11"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.out, ConvertRateText(c.in)) << c.in;
}
