#pragma once
// The host's stored FTP password, made the way the host makes it, for tests that put one into
// the host's registry settings: a text of hex digits holding three-key triple-DES (EDE) blocks
// under the first key schedule and the two derived from it (every byte plus its position modulo
// 2, and modulo 3), then the plain length as a 32-bit little-endian number.

#include <cstdint>
#include <string>
#include <vector>

namespace kwr::test {

// One DES key schedule in OpenSSL's layout (16 round keys of 8 bytes).
struct StoredPasswordKey {
    unsigned char schedule[128];
};

// The schedule of an 8-byte DES key.
StoredPasswordKey MakeStoredPasswordKey(const char key[8]);

// The key as the module's PasswordKeySchedule setting holds it: two hex digits a byte.
std::string StoredPasswordKeyText(const StoredPasswordKey& key, const char* separator = "");

// The plain length appended to cipher bytes as the stored form ends.
void AppendPlainLength(std::vector<unsigned char>& bytes, uint32_t length);

// The password as the host stores it, enciphered under key.
std::string EncipherStoredPassword(const std::string& plain, const StoredPasswordKey& key);

} // namespace kwr::test
