/*
 * Decrypts stored passwords that are held as hex text enciphered with triple DES.
 * LoadPasswordKeySchedule reads the first key schedule from the settings, and DeriveKeySchedules
 * makes the other two from it. CByteBuffer turns the hex digits into cipher bytes, and DecryptData
 * deciphers them block by block. DecryptHexText then cuts the result at its first zero byte. Every
 * schedule and plain buffer along the way is guarded by a Cleanser, which wipes it on return or on
 * a throw.
 */
#include "common/password_crypt.h"

// The schedule-level DES calls are what the stored format needs: the second and third schedules
// are byte-wise derivations of the first, not schedules of any key, so the key-based EVP
// interface cannot express them.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/des.h>

#include <cstring>

#include "common/error_catalogue.h"
#include "platform/settings.h"

// ToSchedule copies raw bytes into the OpenSSL type, which is valid only while the two sizes
// agree.
static_assert(sizeof(DES_key_schedule) == kKeyScheduleSize, "DES key schedule layout");

namespace {

const char kSettingsSection[] = "Module";
const char kScheduleSetting[] = "PasswordKeySchedule";

// Returns -1 for a non-hex character, which CByteBuffer then counts as 0.
int HexDigitValue(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return -1;
}

void ToSchedule(const DesKeySchedule& in, DES_key_schedule& out) {
    std::memcpy(&out, in.bytes, kKeyScheduleSize);
}

// Wipes what it guards when the scope ends, exceptions included.
class Cleanser {
public:
    // The Cleanser must be declared after the object it guards, so that it runs before that
    // storage is released.
    Cleanser(void* p, size_t n) : m_p(p), m_n(n) {}
    ~Cleanser() { OPENSSL_cleanse(m_p, m_n); }
    Cleanser(const Cleanser&) = delete;
    Cleanser& operator=(const Cleanser&) = delete;

private:
    void* m_p;
    size_t m_n;
};

} // namespace

CByteBuffer::CByteBuffer(const CString& strHex) {
    // For example, "4A7" gives one byte, 0x4A, and the odd trailing digit is dropped. "G1" gives
    // 0x01.
    int nCount = strHex.GetLength() / 2;
    m_bytes.resize(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i) {
        int nHigh = HexDigitValue(strHex[2 * i]);
        int nLow = HexDigitValue(strHex[2 * i + 1]);
        m_bytes[i] = static_cast<BYTE>((nHigh < 0 ? 0 : nHigh) * 16 + (nLow < 0 ? 0 : nLow));
    }
}

void DeriveKeySchedules(const DesKeySchedule& ks1, DesKeySchedule& ks2, DesKeySchedule& ks3) {
    for (int i = 0; i < kKeyScheduleSize; ++i) {
        // The BYTE cast wraps the sum modulo 256. For example, 0xFF at position 1 becomes 0x00 in
        // ks2, while ks3 adds 0, 1, 2 and then repeats.
        ks2.bytes[i] = static_cast<BYTE>(ks1.bytes[i] + i % 2);
        ks3.bytes[i] = static_cast<BYTE>(ks1.bytes[i] + i % 3);
    }
}

void DecryptData(BYTE* pOut, int nCapacity, int& nLength, const BYTE* pCipher, int nCipherSize,
                 const DesKeySchedule& ks1, const DesKeySchedule& ks2, const DesKeySchedule& ks3) {
    if (nCipherSize < 4)
        ThrowCommonError(VRC_NOT_ENCRYPTED);
    // The length is little-endian: for example, the trailing bytes 05 00 00 00 give a plain length
    // of 5.
    const BYTE* pLength = pCipher + nCipherSize - 4;
    uint32_t nPlain = uint32_t(pLength[0]) | (uint32_t(pLength[1]) << 8) |
                      (uint32_t(pLength[2]) << 16) | (uint32_t(pLength[3]) << 24);
    int nCipherPart = nCipherSize - 4;
    if (nPlain > static_cast<uint32_t>(nCipherPart))
        ThrowCommonError(VRC_NOT_ENCRYPTED);
    if (nCapacity < 0 || static_cast<uint32_t>(nCapacity) < nPlain)
        ThrowCommonError(VRC_BUFFER_UNDERSIZE);

    DES_key_schedule s1, s2, s3;
    Cleanser wipe1(&s1, sizeof s1), wipe2(&s2, sizeof s2), wipe3(&s3, sizeof s3);
    ToSchedule(ks1, s1);
    ToSchedule(ks2, s2);
    ToSchedule(ks3, s3);

    nLength = static_cast<int>(nPlain);
    DES_cblock block;
    DES_cblock plain;
    Cleanser wipeBlock(&plain, sizeof plain);
    // Decryption stops once the plain length is covered. For example, 12 bytes with a length of 5
    // decrypt one block and copy 5 bytes. A length of 0 decrypts nothing.
    for (int nOffset = 0; nOffset < nCipherPart && nOffset < nLength; nOffset += 8) {
        // A short last block is padded with zeros before it is deciphered.
        int nBlock = nCipherPart - nOffset < 8 ? nCipherPart - nOffset : 8;
        std::memset(block, 0, sizeof block);
        std::memcpy(block, pCipher + nOffset, static_cast<size_t>(nBlock));
        DES_ecb3_encrypt(&block, &plain, &s1, &s2, &s3, DES_DECRYPT);
        int nCopy = nLength - nOffset < 8 ? nLength - nOffset : 8;
        std::memcpy(pOut + nOffset, plain, static_cast<size_t>(nCopy));
    }
}

CString DecryptHexText(const CString& strHex, const DesKeySchedule& ks1) {
    DesKeySchedule ks2, ks3;
    Cleanser wipe2(&ks2, sizeof ks2), wipe3(&ks3, sizeof ks3);
    DeriveKeySchedules(ks1, ks2, ks3);

    CByteBuffer cipher(strHex);
    // The buffer is zero-filled so that bytes beyond nLength read as zero.
    std::vector<BYTE> out(static_cast<size_t>(cipher.GetSize()) + 1, 0);
    Cleanser wipeOut(out.data(), out.size());
    int nLength = 0;
    // The capacity is the cipher size, which the check on the length field already bounds the
    // plain length by.
    DecryptData(out.data(), cipher.GetSize(), nLength, cipher.GetData(), cipher.GetSize(), ks1, ks2,
                ks3);
    // The plain text ends at its first zero byte.
    int nText = static_cast<int>(
        strnlen(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(nLength)));
    return CString(reinterpret_cast<const char*>(out.data()), nText);
}

BOOL LoadPasswordKeySchedule(DesKeySchedule& ks1) {
    // A missing setting yields the empty default, which then fails the size test.
    std::vector<BYTE> bytes = platform::GetSettingBytes(kSettingsSection, kScheduleSetting, {});
    // The wipe is set up before the size test, so a read of the wrong size is wiped too.
    Cleanser wipe(bytes.data(), bytes.size());
    if (bytes.size() != static_cast<size_t>(kKeyScheduleSize))
        return FALSE;
    std::memcpy(ks1.bytes, bytes.data(), kKeyScheduleSize);
    return TRUE;
}

CString DecryptStoredPassword(const CString& strHex) {
    DesKeySchedule ks1;
    // ks1 is wiped when DecryptHexText throws, as well as on a normal return.
    Cleanser wipe(&ks1, sizeof ks1);
    if (!LoadPasswordKeySchedule(ks1))
        ThrowCommonError(VRC_NOT_ENCRYPTED);
    return DecryptHexText(strHex, ks1);
}

void WipeText(CString& strText) {
    int nLength = strText.GetLength();
    if (nLength > 0)
        OPENSSL_cleanse(strText.GetBuffer(nLength), static_cast<size_t>(nLength));
    // ReleaseBuffer(0) leaves the text empty whether or not it held characters.
    strText.ReleaseBuffer(0);
}
