/*
 * Checks decryption of stored passwords. The stored form is hex text of triple-DES EDE blocks
 * followed by an 8-hex-digit plain length. Decryption uses one key schedule plus two derived from
 * it. Ciphertext is built by the `kwr::test` helpers or by OpenSSL, then decrypted with
 * `DecryptHexText` or `DecryptData`. Bad input surfaces as `CVRException*` with code -14, and a
 * short output buffer as -13. The last tests store a schedule in a settings file chosen through
 * the `KWR5170_SETTINGS` environment variable. They check that `DecryptStoredPassword` uses the
 * schedule when it loads and throws when it is missing or malformed.
 */
#include <gtest/gtest.h>

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>
#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/exception.h"
#include "common/password_crypt.h"
#include "platform/settings.h"
#include "tests/support/stored_password.h"

namespace {

// A schedule made for these tests only, from a fixed DES key.
DesKeySchedule TestSchedule(const char key[8]) {
    // The helper expands the 8-character key into a full schedule. Its bytes are copied into the
    // product's schedule type.
    const kwr::test::StoredPasswordKey made = kwr::test::MakeStoredPasswordKey(key);
    DesKeySchedule result;
    std::memcpy(result.bytes, made.schedule, sizeof result.bytes);
    return result;
}

// Converts back so the test-support encipher and text helpers can take a product schedule.
kwr::test::StoredPasswordKey AsKey(const DesKeySchedule& ks) {
    kwr::test::StoredPasswordKey key;
    std::memcpy(key.schedule, ks.bytes, sizeof key.schedule);
    return key;
}

void AppendLength(std::vector<unsigned char>& bytes, uint32_t length) {
    kwr::test::AppendPlainLength(bytes, length);
}

// Enciphers the way the host stores a password: triple-DES EDE blocks under the first schedule
// and the two derived from it, then the plain length.
std::string Encipher(const std::string& plain, const DesKeySchedule& ks1) {
    return kwr::test::EncipherStoredPassword(plain, AsKey(ks1));
}

// Returns the thrown code, or 0 when nothing is thrown. It is only used for cases expected to
// throw.
int ThrownCode(const CString& hex, const DesKeySchedule& ks1) {
    try {
        DecryptHexText(hex, ks1);
    } catch (CVRException* e) {
        int code = e->GetCode();
        e->Delete();
        return code;
    }
    return 0;
}

// Built once at static initialisation, before any test runs.
const DesKeySchedule kSchedule = TestSchedule("k3y!Te5t");

} // namespace

TEST(PasswordCrypt, DerivedSchedulesAddPositionModulo) {
    DesKeySchedule ks1;
    for (int i = 0; i < kKeyScheduleSize; ++i)
        ks1.bytes[i] = static_cast<BYTE>(254 + i);
    DesKeySchedule ks2, ks3;
    DeriveKeySchedules(ks1, ks2, ks3);
    EXPECT_EQ(254, ks2.bytes[0]);
    // Worked case: ks1[1] is 255, and adding 1 wraps to 0 in a byte.
    EXPECT_EQ(0, ks2.bytes[1]); // 255 + 1 wraps
    EXPECT_EQ(254, ks3.bytes[0]);
    EXPECT_EQ(0, ks3.bytes[1]);
    EXPECT_EQ(2, ks3.bytes[2]); // 0 + 2
    // ks1[127] is (254 + 127) mod 256 = 125, and both derived schedules hold 126 there.
    EXPECT_EQ(static_cast<BYTE>(254 + 127 + 1), ks2.bytes[127]);
    EXPECT_EQ(static_cast<BYTE>(254 + 127 + 1), ks3.bytes[127]);
}

TEST(PasswordCrypt, RoundTripsPasswordsOfManyLengths) {
    const char* passwords[] = {
        "a", "secret", "exactly8", "nine char", "a rather long ftp password!", ""};
    for (const char* password : passwords) {
        std::string hex = Encipher(password, kSchedule);
        EXPECT_STREQ(password, DecryptHexText(hex.c_str(), kSchedule)) << password;
        // Hex digits are accepted in either case, so the lower-cased copy must decrypt to the same
        // password.
        std::string lower = hex;
        for (char& ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_STREQ(password, DecryptHexText(lower.c_str(), kSchedule))
            << "lower case " << password;
    }
}

TEST(PasswordCrypt, BlockOrderMatchesStandardTripleDes) {
    // Three schedules of three keys: our decryption must invert OpenSSL's EDE3-ECB encryption
    // under the key K1|K2|K3.
    const unsigned char key[24] = {'k', 'e', 'y', 'o', 'n', 'e', '.', '1', 'k', 'e', 'y', 't',
                                   'w', 'o', '.', '2', 'k', 'e', 'y', '3', '.', '.', '.', '3'};
    DesKeySchedule ks[3];
    // Each 8-byte slice of the 24-byte OpenSSL key gives one schedule, in order K1, K2, K3.
    for (int i = 0; i < 3; ++i)
        ks[i] = TestSchedule(reinterpret_cast<const char*>(key + 8 * i));
    const unsigned char plain[16] = {'p', 'a', 's', 's', 'w', 'o', 'r', 'd',
                                     '-', 'v', 'e', 'c', 't', 'o', 'r', '!'};
    std::vector<unsigned char> cipher(16 + 8);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ASSERT_TRUE(EVP_EncryptInit_ex(ctx, EVP_des_ede3_ecb(), nullptr, key, nullptr));
    // Padding is off, so the 16-byte input encrypts to exactly 16 bytes with no extra padding
    // block.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    int outLen = 0;
    ASSERT_TRUE(EVP_EncryptUpdate(ctx, cipher.data(), &outLen, plain, 16));
    EVP_CIPHER_CTX_free(ctx);
    ASSERT_EQ(16, outLen);
    // The spare 8 bytes are dropped before the length field is added. A length of 13 marks the
    // last 3 decrypted bytes as not part of the plain text.
    cipher.resize(16);
    AppendLength(cipher, 13);

    BYTE out[16] = {0};
    // 0xEE is a marker for bytes the call must not overwrite.
    std::memset(out, 0xEE, sizeof out);
    int length = -1;
    // This overload takes all three schedules directly and does no derivation.
    DecryptData(out, 16, length, cipher.data(), static_cast<int>(cipher.size()), ks[0], ks[1],
                ks[2]);
    EXPECT_EQ(13, length);
    EXPECT_EQ(0, std::memcmp(out, plain, 13));
    // Nothing at or beyond the plain length is written.
    EXPECT_EQ(0xEE, out[13]);
    EXPECT_EQ(0xEE, out[15]);
}

TEST(PasswordCrypt, EdgeCases) {
    struct Case {
        const char* name;
        std::string hex;
        int code; // 0: decrypts
        const char* plain;
    };
    // The first 16 hex digits are the one cipher block, so the replacement at offset 16 rewrites
    // only the length field, here to 5.
    std::string fiveOfEight = Encipher("12345678", kSchedule);
    fiveOfEight.replace(16, 8, "05000000"); // same block, length field 5
    // The extra trailing digit forms no full byte and is ignored, so "odd" still decrypts.
    std::string odd = Encipher("odd", kSchedule) + "F";
    std::string pastData = Encipher("abcdefgh", kSchedule);
    pastData.replace(16, 8, "09000000");
    // One block with length field FFFFFFFF, far larger than the 8 bytes of data, must be rejected
    // with -14.
    std::string hugeLength = "0102030405060708FFFFFFFF";
    // The plain length is 5, but the text returned stops at the embedded zero byte, giving "ab".
    std::string withZero = Encipher(std::string("ab\0cd", 5), kSchedule);
    const Case cases[] = {
        {"empty", "", -14, nullptr},
        {"fewer than eight digits", "0000000", -14, nullptr},
        {"six digits", "000000", -14, nullptr},
        {"length zero", "00000000", 0, ""},
        {"length field past the data", pastData, -14, nullptr},
        {"length field far past the data", hugeLength, -14, nullptr},
        {"length field only, nonzero", "01000000", -14, nullptr},
        {"plain length 5 of one block", fiveOfEight, 0, "12345"},
        {"odd digit count", odd, 0, "odd"},
        {"zero byte ends the text", withZero, 0, "ab"},
    };
    for (const Case& c : cases) {
        if (c.code != 0) {
            EXPECT_EQ(c.code, ThrownCode(c.hex.c_str(), kSchedule)) << c.name;
            continue;
        }
        EXPECT_STREQ(c.plain, DecryptHexText(c.hex.c_str(), kSchedule)) << c.name;
    }
}

// The expected plain bytes come from OpenSSL decrypting the zero-padded block. The product's
// schedule bytes are copied straight into OpenSSL's `DES_key_schedule`, 128 bytes each.
TEST(PasswordCrypt, ShortBlockIsFilledWithZeros) {
    // A cipher part of 5 bytes: the block is completed with zero bytes before decryption.
    std::vector<unsigned char> block = {1, 2, 3, 4, 5, 0, 0, 0};
    DesKeySchedule ks2, ks3;
    DeriveKeySchedules(kSchedule, ks2, ks3);
    DES_key_schedule s1, s2, s3;
    std::memcpy(&s1, kSchedule.bytes, 128);
    std::memcpy(&s2, ks2.bytes, 128);
    std::memcpy(&s3, ks3.bytes, 128);
    DES_cblock in, expected;
    std::memcpy(in, block.data(), 8);
    DES_ecb3_encrypt(&in, &expected, &s1, &s2, &s3, DES_DECRYPT);

    // Only 5 cipher bytes are given, followed by a length of 5.
    std::vector<unsigned char> data(block.begin(), block.begin() + 5);
    AppendLength(data, 5);
    BYTE out[5];
    int length = 0;
    DecryptData(out, 5, length, data.data(), static_cast<int>(data.size()), kSchedule, ks2, ks3);
    ASSERT_EQ(5, length);
    EXPECT_EQ(0, std::memcmp(out, expected, 5));
}

// The plain length is 8 but the output holds 4, so the call throws -13 before writing either the
// output bytes or the length.
TEST(PasswordCrypt, UndersizedOutputThrows13AndLeavesItAlone) {
    std::string hex = Encipher("password", kSchedule);
    CByteBuffer cipher(hex.c_str());
    DesKeySchedule ks2, ks3;
    DeriveKeySchedules(kSchedule, ks2, ks3);
    BYTE out[4] = {9, 9, 9, 9};
    int length = 77;
    try {
        DecryptData(out, 4, length, cipher.GetData(), cipher.GetSize(), kSchedule, ks2, ks3);
        FAIL() << "no exception";
    } catch (CVRException* e) {
        EXPECT_EQ(-13, e->GetCode());
        EXPECT_STREQ("(VrCommon) Destination buffer is undersize!", e->GetMessageText());
        e->Delete();
    }
    EXPECT_EQ(77, length);
    EXPECT_EQ(9, out[0]);
    EXPECT_EQ(9, out[3]);
}

// Empty input throws -14 with the catalogue's built-in text for that code.
TEST(PasswordCrypt, NotEncryptedText) {
    try {
        DecryptHexText("", kSchedule);
        FAIL() << "no exception";
    } catch (CVRException* e) {
        EXPECT_EQ(-14, e->GetCode());
        EXPECT_STREQ("(VrCommon) The source to dncrypt is not encrypted!", e->GetMessageText());
        e->Delete();
    }
}

TEST(PasswordCrypt, ByteBufferFromHex) {
    // Bytes are read from successive digit pairs: "0a", "FF" and "z1".
    CByteBuffer buffer("0aFFz1b");
    ASSERT_EQ(3, buffer.GetSize());
    EXPECT_EQ(0x0A, buffer.GetData()[0]);
    EXPECT_EQ(0xFF, buffer.GetData()[1]);
    EXPECT_EQ(0x01, buffer.GetData()[2]); // a non-digit counts as 0; the odd 'b' is ignored
}

TEST(PasswordCrypt, WipeTextEmptiesTheString) {
    CString secret("hunter2");
    WipeText(secret);
    EXPECT_TRUE(secret.IsEmpty());
}

namespace {

// Points the settings file at a private temporary file for one test.
class SettingsFile {
public:
    SettingsFile() {
        m_path = ::testing::TempDir() + "common-settings-" + std::to_string(getpid()) + ".ini";
        const char* old = std::getenv("KWR5170_SETTINGS");
        m_hadOld = old != nullptr;
        if (old)
            m_old = old;
        setenv("KWR5170_SETTINGS", m_path.c_str(), 1);
        // Any file left from an earlier run is removed, so each test starts with no settings.
        std::remove(m_path.c_str());
    }
    ~SettingsFile() {
        std::remove(m_path.c_str());
        if (m_hadOld)
            setenv("KWR5170_SETTINGS", m_old.c_str(), 1);
        else
            unsetenv("KWR5170_SETTINGS");
    }

private:
    std::string m_path;
    std::string m_old;
    bool m_hadOld = false;
};

// Renders the schedule as hex text with the given separator. The tests use both "" and " " to show
// either form loads.
std::string ScheduleHex(const DesKeySchedule& ks, const char* separator) {
    return kwr::test::StoredPasswordKeyText(AsKey(ks), separator);
}

} // namespace

TEST(PasswordCrypt, ConfiguredScheduleDecryptsStoredPasswords) {
    SettingsFile settings;
    // The schedule is stored as hex under section "Module", key "PasswordKeySchedule". Loading
    // must give back the same bytes that `DecryptStoredPassword` then uses.
    ASSERT_TRUE(
        platform::SetSetting("Module", "PasswordKeySchedule", ScheduleHex(kSchedule, "").c_str()));
    DesKeySchedule loaded;
    ASSERT_TRUE(LoadPasswordKeySchedule(loaded));
    EXPECT_EQ(0, std::memcmp(loaded.bytes, kSchedule.bytes, kKeyScheduleSize));
    EXPECT_STREQ("ftp-pass", DecryptStoredPassword(Encipher("ftp-pass", kSchedule).c_str()));

    ASSERT_TRUE(
        platform::SetSetting("Module", "PasswordKeySchedule", ScheduleHex(kSchedule, " ").c_str()));
    EXPECT_STREQ("ftp-pass", DecryptStoredPassword(Encipher("ftp-pass", kSchedule).c_str()));
}

TEST(PasswordCrypt, MissingOrMalformedScheduleRefusesToDecrypt) {
    SettingsFile settings;
    const std::string hex = Encipher("ftp-pass", kSchedule);
    // `nullptr` means nothing is written, so the first pass sees a missing setting. Later values
    // overwrite it: empty, two bytes only, and non-hex.
    const char* values[] = {nullptr, "", "00ff", "zz"};
    for (const char* value : values) {
        if (value) {
            ASSERT_TRUE(platform::SetSetting("Module", "PasswordKeySchedule", value));
        }
        DesKeySchedule loaded;
        // Each malformed or missing value fails to load, and `DecryptStoredPassword` then throws
        // -14 instead of returning text.
        EXPECT_FALSE(LoadPasswordKeySchedule(loaded)) << (value ? value : "missing");
        try {
            DecryptStoredPassword(hex.c_str());
            ADD_FAILURE() << "no exception for " << (value ? value : "missing");
        } catch (CVRException* e) {
            EXPECT_EQ(-14, e->GetCode());
            e->Delete();
        }
    }
}
