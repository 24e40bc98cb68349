// The module's export table: what its dynamic symbol table holds, and the MD5 functions in it.

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tests/plugin/plugin_fixture.h"

namespace plugtest {
namespace {

// The defined dynamic symbols of the module, demangled, as nm lists them.
std::vector<std::string> DynamicSymbols(const std::string& path) {
    // Runs nm through a shell pipe with the path in single quotes, so blanks in it survive; nm's
    // errors are dropped, and a missing tool or unreadable file just yields an empty list, which
    // the caller asserts against.
    std::vector<std::string> names;
    const std::string command = "nm -D --defined-only -C '" + path + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return names;
    char line[4096];
    while (std::fgets(line, sizeof(line), pipe) != nullptr) {
        std::string text(line);
        // Trailing LF and CR are stripped so names compare exactly against the expected strings.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        // "ADDRESS TYPE NAME"; the name may hold blanks.
        const size_t type = text.find(' ');
        // The name is everything after the second blank: "0000000000001234 T PlugInit" gives
        // "PlugInit", while demangled names such as "CSnmpVarList::GetItem(int) const" keep their
        // inner blanks. Lines with fewer than two blanks are skipped.
        const size_t name = type == std::string::npos ? type : text.find(' ', type + 1);
        if (name != std::string::npos)
            names.push_back(text.substr(name + 1));
    }
    pclose(pipe);
    return names;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    // If text is shorter than prefix, compare looks at all of text, finds it unequal and returns
    // false.
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The check runs both ways: every exported symbol must be a table function or belong to one of the
// listed classes, and every table function must be exported.
TEST(ExportTable, DynamicSymbolsAreExactlyTheTable) {
    const std::vector<std::string> symbols = DynamicSymbols(KWR_MODULE_PATH);
    ASSERT_FALSE(symbols.empty()) << "nm listed nothing for " << KWR_MODULE_PATH;
    const std::set<std::string> functions = {
        "PlugInit",
        "PlugExit",
        "PlugShow",
        "PlugGetModuleCaps",
        "PlugSetFtpServer",
        "PlugSetSnmpParameter",
        "PlugSetSnmpString",
        "PlugSystemCmd",
        "PlugGetWepErr",
        "PlugSetAsIndividual",
        "PlugSetAsMultiple",
        "PlugGetClinetInfor",
        "PlugGetTrafficInfor",
        "PlugGetBasicConfigInfor",
        "PlugGetSystemInfo",
        "PlugCmdAPI",
        "PlugUpgradeFirmware",
        "PlugUpFirCallBack",
        "PlugGetConfigFile",
        "PlugSetConfigFile",
        "PlugParseFile",
        "MD5Init",
        "MD5Update",
        "MD5Final",
    };
    // The classes a host meets through the exports: their members, vtables and type information.
    const char* const kClasses[] = {"CVRException", "CSnmpSession", "CSnmpVarList"};
    // Class symbols are matched in nm -C form: members by the "Class::" prefix, plus the exact
    // vtable, typeinfo and typeinfo-name strings.
    auto isClassSymbol = [&](const std::string& name) {
        for (const char* cls : kClasses) {
            const std::string c(cls);
            if (StartsWith(name, c + "::") || name == "vtable for " + c ||
                name == "typeinfo for " + c || name == "typeinfo name for " + c)
                return true;
        }
        return false;
    };
    std::set<std::string> found;
    for (const std::string& name : symbols) {
        if (functions.count(name)) {
            found.insert(name);
            continue;
        }
        EXPECT_TRUE(isClassSymbol(name)) << "exported but not in the table: " << name;
    }
    for (const std::string& name : functions)
        EXPECT_TRUE(found.count(name)) << "missing from the table: " << name;
    // What hosts rely on among the class members.
    const std::set<std::string> all(symbols.begin(), symbols.end());
    // These members are matched by full demangled signature, so a changed parameter list fails the
    // test even if the name is still exported.
    for (const char* name : {"CSnmpVarList::GetItem(int) const",
                             "CSnmpSession::GetAsync(void (*)(SnmpResult const*, "
                             "CSnmpVarList*, void*), bool, void*)",
                             "typeinfo for CVRException", "vtable for CSnmpSession",
                             "CVRException::GetErrorMessage(char*, unsigned int, unsigned int*)"})
        EXPECT_TRUE(all.count(name)) << "missing from the table: " << name;
}

// ---- MD5 ----

class Md5Exports : public ModuleTest {
protected:
    // Feeds the pieces in order through one context; it must give the same digest as the whole
    // string fed at once.
    std::string Digest(const std::vector<std::string>& pieces) {
        MD5_CTX context;
        Api().MD5Init(&context);
        for (const std::string& piece : pieces)
            Api().MD5Update(&context, reinterpret_cast<const unsigned char*>(piece.data()),
                            static_cast<unsigned int>(piece.size()));
        return Finish(context);
    }
    // Lower-case hex, high nibble first: the byte 0xd4 gives "d4", so 16 bytes become 32
    // characters.
    std::string Finish(MD5_CTX& context) {
        unsigned char digest[16];
        Api().MD5Final(digest, &context);
        static const char kDigits[] = "0123456789abcdef";
        std::string hex;
        for (unsigned char b : digest) {
            hex += kDigits[b >> 4];
            hex += kDigits[b & 15];
        }
        return hex;
    }
};

TEST_F(Md5Exports, ComputesTheReferenceDigests) {
    struct Case {
        std::string input;
        const char* digest;
    };
    const std::string digits = "1234567890";
    std::string eighty;
    // Ten digits eight times make the 80-character input.
    for (int i = 0; i < 8; ++i)
        eighty += digits;
    const Case kCases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {eighty, "57edf4a22be3c955ac49da2e2107b67a"},
        // Lengths around the padding's edges: the length fits the last block, or needs one more.
        {std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
        {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
        {std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
        {std::string(119, 'x'), "ab347a5f68c8a443cfcddc633f12c24f"},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(Digest({c.input}), c.digest) << '"' << c.input << '"';
        // The same input in pieces that cut blocks anywhere.
        for (size_t cut : {size_t{1}, size_t{7}, size_t{63}, size_t{64}, size_t{65}}) {
            std::vector<std::string> pieces;
            // An empty input gives no pieces, so Digest runs only Init and Final, and that must
            // still give the empty string's digest.
            for (size_t at = 0; at < c.input.size(); at += cut)
                pieces.push_back(c.input.substr(at, cut));
            EXPECT_EQ(Digest(pieces), c.digest) << '"' << c.input << "\" in pieces of " << cut;
        }
    }
}

TEST_F(Md5Exports, TheHostsContextHasTheReferenceLayout) {
    MD5_CTX context;
    // Filling with 0xAB means a field Init fails to set cannot pass by chance of being zero.
    std::memset(&context, 0xAB, sizeof(context));
    Api().MD5Init(&context);
    // MD5's four standard initial words.
    EXPECT_EQ(context.state[0], 0x67452301u);
    EXPECT_EQ(context.state[1], 0xefcdab89u);
    EXPECT_EQ(context.state[2], 0x98badcfeu);
    EXPECT_EQ(context.state[3], 0x10325476u);
    EXPECT_EQ(context.count[0], 0u);
    EXPECT_EQ(context.count[1], 0u);
    // An unfinished block waits in the buffer; the count is in bits.
    Api().MD5Update(&context, reinterpret_cast<const unsigned char*>("abc"), 3);
    // Three bytes count as 24 bits; no 64-byte block is full yet, so the state words are still the
    // initial ones.
    EXPECT_EQ(context.count[0], 24u);
    EXPECT_EQ(std::memcmp(context.buffer, "abc", 3), 0);
    EXPECT_EQ(context.state[0], 0x67452301u);
    // The host may copy a context between calls: both copies go on alike.
    MD5_CTX copy = context;
    const unsigned char more[] = "defghijklmnopqrstuvwxyz";
    Api().MD5Update(&context, more, 23);
    Api().MD5Update(&copy, more, 23);
    EXPECT_EQ(Finish(context), "c3fcd3d76192e4007dfb496cca67e13b");
    EXPECT_EQ(Finish(copy), "c3fcd3d76192e4007dfb496cca67e13b");
    // MD5Final leaves nothing of the input behind.
    const MD5_CTX zero{};
    // Final clears the whole context, leaving it equal to an all-zero one.
    EXPECT_EQ(std::memcmp(&context, &zero, sizeof(zero)), 0);
    // The bit count carries into its high word.
    Api().MD5Init(&context);
    // 0xFFFFFFF8 plus 8 bits reaches 2^32: the low word wraps to 0 and 1 carries into count[1].
    context.count[0] = 0xFFFFFFF8u;
    Api().MD5Update(&context, more, 1);
    EXPECT_EQ(context.count[0], 0u);
    EXPECT_EQ(context.count[1], 1u);
}

} // namespace
} // namespace plugtest
