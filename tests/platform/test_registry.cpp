/*
 * Tests a registry API emulated over an INI-style settings file, plus a typed settings API over
 * the same file. Each test gets its own scratch folder and points the settings variable at
 * conf/settings.ini inside it; the file only exists once WriteFile or a create call makes it.
 * Section headers name keys under HKEY_CURRENT_USER, and each line holds name=TYPE:value. The
 * tests drive the API through RegOpenKeyEx or RegCreateKeyEx, then RegQueryValueEx or
 * RegSetValueEx, then RegCloseKey. They read the file back to check how rewrites keep foreign
 * lines and set permissions.
 */
#include "platform/registry.h"

#include "platform/settings.h"
#include "tests/platform/scratch_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Spelt with the same case as the first section header of kHostFile, so OpenHostKey reaches the
// values listed under that header.
const char kKey[] = "SoftWare\\Varnoq\\Tarsella\\AdvanceSystem";

// Gives each test its own settings file through KWR5170_SETTINGS.
class SettingsFileTest : public ::testing::Test {
protected:
    // The conf folder is not made here, so a test that never calls WriteFile starts with neither
    // folder nor file. The missing-file and create-key tests rely on that.
    void SetUp() override {
        m_dir = platformtest::MakeScratchDir("platform-reg");
        ASSERT_FALSE(m_dir.empty());
        m_file = m_dir + "/conf/settings.ini";
        ::setenv("KWR5170_SETTINGS", m_file.c_str(), 1);
    }
    // Removes the whole scratch folder, including any conf folder or file the code under test
    // created.
    void TearDown() override { platformtest::RemoveScratchDir(m_dir); }

    // mkdir failing because conf already exists is ignored. Binary mode keeps the host text's \r\n
    // endings byte for byte, so the parser sees CRLF lines.
    void WriteFile(const std::string& text) {
        ::mkdir((m_dir + "/conf").c_str(), 0700);
        std::ofstream(m_file, std::ios::binary) << text;
    }
    // Reads the whole file as raw bytes, so line endings written by a rewrite can be matched
    // exactly.
    std::string ReadFile() const {
        std::ifstream in(m_file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only compile in functions
    // returning void. On failure it returns nullptr, which callers either ASSERT against or let
    // the following calls report.
    HKEY OpenHostKey() {
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key), ERROR_SUCCESS);
        return key;
    }

    // Built with the fixture, so it is constructed before SetUp overwrites the variable.
    platformtest::SavedEnv m_savedSettings{"KWR5170_SETTINGS"};
    std::string m_dir;
    std::string m_file;
};

// Worked cases: 0x15 is hex, 21. The leading zero in 010 still reads as decimal 10, not octal 8.
// The trailing blank of "admin user " is kept, while blanks around "Plain = hand written " are
// trimmed. A hex-looking password stays text because its type is REG_SZ. Broken carries trailing
// junk after its digits. The [Module] section is read by the typed settings API.
const char kHostFile[] = "; written by the host\r\n"
                         "[HKEY_CURRENT_USER\\SoftWare\\Varnoq\\Tarsella\\AdvanceSystem]\r\n"
                         "FtpMethod=REG_DWORD:1\r\n"
                         "FtpPort=REG_DWORD:0x15\r\n"
                         "Timeout=REG_DWORD:010\r\n"
                         "FtpUserName=REG_SZ:admin user \r\n"
                         "FtpPassword=REG_SZ:0A1B2C\r\n"
                         "Blob=REG_BINARY:de ad be ef\r\n"
                         "Empty=REG_SZ:\r\n"
                         "Plain = hand written \r\n"
                         "Broken=REG_DWORD:12x\r\n"
                         "[Module]\r\n"
                         "FactoryReadCommunity = secret-r \r\n";

// Each REG_SZ size counts its terminator: "admin user " is 11 characters, giving 12. "hand
// written" is 12 characters, giving 13. An empty string gives 1. DWORDs come back as 4
// little-endian bytes.
TEST_F(SettingsFileTest, QueryReportsTypesAndSizes) {
    WriteFile(kHostFile);
    HKEY key = OpenHostKey();
    ASSERT_NE(key, nullptr);

    const struct {
        const char* name;
        DWORD type;
        DWORD size;
        const char* bytes;
    } cases[] = {
        {"FtpMethod", REG_DWORD, 4, "\x01\x00\x00\x00"},
        {"FtpPort", REG_DWORD, 4, "\x15\x00\x00\x00"},
        {"Timeout", REG_DWORD, 4, "\x0a\x00\x00\x00"},
        {"ftpusername", REG_SZ, 12, "admin user \0"},
        {"FtpPassword", REG_SZ, 7, "0A1B2C\0"},
        {"Blob", REG_BINARY, 4, "\xde\xad\xbe\xef"},
        {"Empty", REG_SZ, 1, "\0"},
        {"Plain", REG_SZ, 13, "hand written\0"},
    };
    // The lowercase "ftpusername" case checks that value names match without regard to case.
    for (const auto& c : cases) {
        // Preset to a value no case expects, so an untouched type fails the check.
        DWORD type = 99;
        DWORD size = 0;
        // NULL data asks for the size.
        EXPECT_EQ(RegQueryValueEx(key, c.name, nullptr, &type, nullptr, &size), ERROR_SUCCESS)
            << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(size, c.size) << c.name;

        // The 0xCC fill lets the check after the copy see whether a byte beyond the value's size
        // was written.
        BYTE buffer[64];
        std::memset(buffer, 0xCC, sizeof(buffer));
        // size is in/out: the size query left it at the value's size, so it must be reset to the
        // buffer's capacity.
        size = sizeof(buffer);
        EXPECT_EQ(RegQueryValueEx(key, c.name, nullptr, nullptr, buffer, &size), ERROR_SUCCESS);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(std::memcmp(buffer, c.bytes, c.size), 0) << c.name;
        EXPECT_EQ(buffer[c.size], 0xCC) << c.name << ": wrote past the value";
    }
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

// A 4-byte buffer against the 12-byte FtpUserName gives ERROR_MORE_DATA, reports the needed 12 and
// the type, and leaves the buffer unchanged.
TEST_F(SettingsFileTest, SmallBufferGivesMoreDataAndTheSizeNeeded) {
    WriteFile(kHostFile);
    HKEY key = OpenHostKey();
    BYTE buffer[4] = {1, 2, 3, 4};
    DWORD size = sizeof(buffer);
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueEx(key, "FtpUserName", nullptr, &type, buffer, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 12u);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(buffer[0], 1) << "buffer left alone";

    // Exactly the size (terminator included) is enough.
    BYTE exact[12];
    // A capacity of exactly 12, terminator included, is enough.
    size = sizeof(exact);
    EXPECT_EQ(RegQueryValueEx(key, "FtpUserName", nullptr, nullptr, exact, &size), ERROR_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<char*>(exact), "admin user ");

    // A data buffer without a size pointer is refused as a bad parameter, not written blindly.
    EXPECT_EQ(RegQueryValueEx(key, "FtpUserName", nullptr, nullptr, exact, nullptr),
              ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

TEST_F(SettingsFileTest, MissingKeysValuesAndFile) {
    // Preset to a non-null value to prove a failed open writes nullptr back.
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND)
        << "no file at all";
    EXPECT_EQ(key, nullptr);

    WriteFile(kHostFile);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SoftWare\\Other", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
    // A parent of an existing key exists; so does the same key spelt in another case.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SoftWare\\Varnoq", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    HKEY child = nullptr;
    // Opens relative to the parent handle, with different case, and reaches the host section.
    EXPECT_EQ(RegOpenKeyEx(key, "tarsella\\ADVANCESYSTEM", 0, KEY_READ, &child), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(child, "FtpMethod", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueEx(child, "NoSuchValue", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    // FtpMethod lives only under the child key, so the parent reports it as missing.
    EXPECT_EQ(RegQueryValueEx(key, "FtpMethod", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND)
        << "values belong to their own key only";
    // The 12x after the digits makes the DWORD unreadable. Only "not success" is checked, not
    // which error.
    EXPECT_NE(RegQueryValueEx(child, "Broken", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    RegCloseKey(child);
    RegCloseKey(key);
    // After the first close the handle is gone, so a second close reports ERROR_INVALID_HANDLE.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

TEST_F(SettingsFileTest, HostWritesAreSeenAndFileStaysPrivate) {
    WriteFile(kHostFile);
    // Opened before any write, so the later reads prove a reader sees changes made through another
    // handle after it was opened.
    HKEY reader = OpenHostKey();

    HKEY writer = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_WRITE, nullptr, &writer, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    const char ip[] = "192.168.0.10";
    // sizeof(ip) includes the terminator, so the query later reports the same 13.
    EXPECT_EQ(RegSetValueEx(writer, "RemoteFtpIpAddress", 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(ip), sizeof(ip)),
              ERROR_SUCCESS);
    const DWORD port = 2121;
    EXPECT_EQ(RegSetValueEx(writer, "FtpPort", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&port),
                            sizeof(port)),
              ERROR_SUCCESS);
    // A value holding \r\n must still round-trip, although the file itself is split into lines.
    const char multiLine[] = "line1\r\nline2";
    EXPECT_EQ(RegSetValueEx(writer, "Note", 0, REG_SZ, reinterpret_cast<const BYTE*>(multiLine),
                            sizeof(multiLine)),
              ERROR_SUCCESS);
    // The file lines use '=' to separate name from value, and a name containing it is refused.
    EXPECT_EQ(
        RegSetValueEx(writer, "Bad=Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(ip), sizeof(ip)),
        ERROR_INVALID_PARAMETER);
    // A REG_DWORD with only 2 bytes of data is refused.
    EXPECT_EQ(RegSetValueEx(writer, "Short", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&port), 2),
              ERROR_INVALID_PARAMETER);

    char text[64];
    DWORD size = sizeof(text);
    EXPECT_EQ(RegQueryValueEx(reader, "RemoteFtpIpAddress", nullptr, nullptr,
                              reinterpret_cast<BYTE*>(text), &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(text, ip);
    EXPECT_EQ(size, sizeof(ip));
    DWORD value = 0;
    size = sizeof(value);
    EXPECT_EQ(RegQueryValueEx(reader, "FtpPort", nullptr, nullptr, reinterpret_cast<BYTE*>(&value),
                              &size),
              ERROR_SUCCESS);
    EXPECT_EQ(value, 2121u);
    size = sizeof(text);
    EXPECT_EQ(
        RegQueryValueEx(reader, "Note", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
        ERROR_SUCCESS);
    EXPECT_STREQ(text, multiLine);

    // Other lines, comments and sections survive the rewrite.
    const std::string file = ReadFile();
    // The rewrite keeps the host's comment, and keeps the [Module] line with its spaces. It
    // replaces the old FtpPort line with a decimal one rather than adding a second line.
    EXPECT_NE(file.find("; written by the host"), std::string::npos);
    EXPECT_NE(file.find("FactoryReadCommunity = secret-r"), std::string::npos);
    EXPECT_NE(file.find("FtpPort=REG_DWORD:2121"), std::string::npos);
    EXPECT_EQ(file.find("FtpPort=REG_DWORD:0x15"), std::string::npos);
    struct stat st;
    ASSERT_EQ(::stat(m_file.c_str(), &st), 0);
    // The host-written file was created by ofstream with default permissions; after the rewrite it
    // must be owner-only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    EXPECT_EQ(RegDeleteValue(writer, "Note"), ERROR_SUCCESS);
    // Deleting an already deleted value reports ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(RegDeleteValue(writer, "Note"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(writer);
    RegCloseKey(reader);
}

// No WriteFile here: RegCreateKeyEx must make the conf folder and the file itself.
TEST_F(SettingsFileTest, CreateKeyMakesFolderAndFile) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "SoftWare\\New\\Key", 0, nullptr, 0, KEY_WRITE,
                             nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    const BYTE bytes[] = {0, 1, 0xff};
    // A null value name sets the key's default value, written as '@'. The bytes 00 01 ff appear as
    // 0001ff, without separators, on a line ending in a bare \n.
    EXPECT_EQ(RegSetValueEx(key, nullptr, 0, REG_BINARY, bytes, sizeof(bytes)), ERROR_SUCCESS);
    RegCloseKey(key);

    struct stat st;
    ASSERT_EQ(::stat((m_dir + "/conf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_NE(ReadFile().find("[HKEY_CURRENT_USER\\SoftWare\\New\\Key]\n@=REG_BINARY:0001ff"),
              std::string::npos)
        << ReadFile();

    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SoftWare\\New\\Key", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    BYTE back[3];
    DWORD size = sizeof(back);
    DWORD type = 0;
    // An empty name reads the same default value that the null name wrote.
    EXPECT_EQ(RegQueryValueEx(key, "", nullptr, &type, back, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(std::memcmp(back, bytes, 3), 0);
    RegCloseKey(key);
}

TEST_F(SettingsFileTest, TypedSettingsWithDefaults) {
    WriteFile(kHostFile);
    // Section and name match without regard to case, and the blanks around "secret-r" are trimmed.
    EXPECT_STREQ(platform::GetSetting("Module", "FactoryReadCommunity", "public"), "secret-r");
    EXPECT_STREQ(platform::GetSetting("module", "factoryreadcommunity", "public"), "secret-r");
    EXPECT_STREQ(platform::GetSetting("Module", "FactoryWriteCommunity", "private"), "private");
    EXPECT_FALSE(platform::HasSetting("Module", "FactoryWriteCommunity"));

    ASSERT_TRUE(platform::SetSetting("Module", "Retries", "0x10"));
    ASSERT_TRUE(platform::SetSetting("Module", "Bad", "12abc"));
    ASSERT_TRUE(platform::SetSetting("Module", "Leading", "010"));
    ASSERT_TRUE(platform::SetSetting("Module", "Flag", "Yes"));
    ASSERT_TRUE(platform::SetSetting("Crypto", "KeySchedule1", "01:23:45:67 89ab"));
    // "0x10" is read as hex 16. "12abc" has trailing junk, so the default 7 is returned. "010" is
    // decimal 10.
    EXPECT_EQ(platform::GetSettingInt("Module", "Retries", 1), 16);
    EXPECT_EQ(platform::GetSettingInt("Module", "Bad", 7), 7);
    EXPECT_EQ(platform::GetSettingInt("Module", "Leading", 7), 10);
    EXPECT_EQ(platform::GetSettingInt("Module", "Missing", -3), -3);
    // A bounded number: the range's ends are taken, a value beyond them or none gives the
    // default.
    ASSERT_TRUE(platform::SetSetting("Module", "Huge", "4294967321"));
    // Both ends are inclusive: 16 passes for 1..16 and for 16..20, and falls back to 7 for 1..15.
    EXPECT_EQ(platform::GetSettingIntInRange("Module", "Retries", 7, 1, 16), 16);
    EXPECT_EQ(platform::GetSettingIntInRange("Module", "Retries", 7, 16, 20), 16);
    EXPECT_EQ(platform::GetSettingIntInRange("Module", "Retries", 7, 1, 15), 7);
    EXPECT_EQ(platform::GetSettingIntInRange("Module", "Huge", 7, 1, 65536), 7);
    EXPECT_EQ(platform::GetSettingIntInRange("Module", "Bad", 7, 1, 65536), 7);
    EXPECT_EQ(platform::GetSettingIntInRange("Module", "Missing", 7, 1, 65536), 7);
    EXPECT_TRUE(platform::GetSettingBool("Module", "Flag", false));
    EXPECT_FALSE(platform::GetSettingBool("Module", "Missing", false));
    // Both ':' and ' ' separate bytes, and "89ab" with no separator still splits into 0x89 and
    // 0xab.
    const std::vector<BYTE> expected = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab};
    EXPECT_EQ(platform::GetSettingBytes("Crypto", "KeySchedule1", {}), expected);
    // Three hex digits cannot form whole bytes, so the default {7} is returned.
    ASSERT_TRUE(platform::SetSetting("Crypto", "Odd", "abc"));
    EXPECT_EQ(platform::GetSettingBytes("Crypto", "Odd", {7}), std::vector<BYTE>{7});

    // A line break in a name or value, or a ']' in a section, could not be written as a single
    // file line, so SetSetting returns false.
    EXPECT_FALSE(platform::SetSetting("Module", "Two\nLines", "x"));
    EXPECT_FALSE(platform::SetSetting("Module", "Name", "line\nbreak"));
    EXPECT_FALSE(platform::SetSetting("Sec]tion", "Name", "x"));
    EXPECT_TRUE(platform::RemoveSetting("Module", "Flag"));
    // Removing a setting that is no longer there returns false.
    EXPECT_FALSE(platform::RemoveSetting("Module", "Flag"));
    // The path is the one given by the environment variable, not a built-in location.
    EXPECT_STREQ(platform::SettingsFilePath(), m_file.c_str());
}

} // namespace
