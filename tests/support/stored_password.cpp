/*
 * Builds the host's stored-password text for tests: an 8-byte DES key becomes an OpenSSL key
 * schedule held as raw bytes. Those bytes are printed as hex for the settings, and with two
 * schedules derived from them they encipher the password in zero-padded 8-byte triple-DES ECB
 * blocks. The little-endian plain length follows, and the whole is written as upper-case hex.
 */
#include "tests/support/stored_password.h"

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace kwr::test {

StoredPasswordKey MakeStoredPasswordKey(const char key[8]) {
    DES_cblock block;
    std::memcpy(block, key, 8);
    DES_key_schedule schedule;
    DES_set_key_unchecked(&block, &schedule);
    StoredPasswordKey result;
    static_assert(sizeof(schedule) == sizeof(result.schedule));
    std::memcpy(result.schedule, &schedule, sizeof(result.schedule));
    return result;
}

std::string StoredPasswordKeyText(const StoredPasswordKey& key, const char* separator) {
    std::string text;
    for (size_t i = 0; i < sizeof(key.schedule); ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", key.schedule[i]);
        if (i > 0)
            text += separator;
        text += pair;
    }
    return text;
}

void AppendPlainLength(std::vector<unsigned char>& bytes, uint32_t length) {
    // Lowest byte first: a length of 300 appends 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<unsigned char>(length >> (8 * i)));
}

std::string EncipherStoredPassword(const std::string& plain, const StoredPasswordKey& key) {
    DES_key_schedule schedules[3];
    for (int k = 0; k < 3; ++k) {
        unsigned char bytes[sizeof(key.schedule)];
        // Schedule k adds i modulo k+1 to byte i, wrapping in unsigned char: byte 5 gains 0, 1 and
        // 2 in schedules 0, 1 and 2.
        for (size_t i = 0; i < sizeof(bytes); ++i)
            bytes[i] = static_cast<unsigned char>(key.schedule[i] + (k == 0 ? 0 : i % (k + 1)));
        std::memcpy(&schedules[k], bytes, sizeof(bytes));
    }
    std::vector<unsigned char> out;
    for (size_t offset = 0; offset < plain.size(); offset += 8) {
        DES_cblock in = {0};
        DES_cblock enc;
        // The last block is padded with zeros; an empty password gives no block at all, only the
        // length, "00000000".
        std::memcpy(in, plain.data() + offset, std::min<size_t>(8, plain.size() - offset));
        DES_ecb3_encrypt(&in, &enc, &schedules[0], &schedules[1], &schedules[2], DES_ENCRYPT);
        out.insert(out.end(), enc, enc + 8);
    }
    AppendPlainLength(out, static_cast<uint32_t>(plain.size()));
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char b : out) {
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

} // namespace kwr::test
