// Stored-password decryption.
//
// The host keeps its FTP password enciphered as a text of hex digits: three-key triple-DES (EDE)
// blocks of 8 bytes, the last one possibly short, followed by the plain length as a 32-bit
// little-endian number. Only the first of the three DES key schedules is configured; the second
// and third are derived from it on every call and never kept.
//
// The first schedule is the module setting [Module] PasswordKeySchedule: the 128 bytes of the
// schedule as 256 hex digits in memory order (blanks, commas or colons may separate them). It must
// equal the schedule the host enciphers with; the module has no built-in value (see
// LoadPasswordKeySchedule).
//
// NOTE: plain texts and derived schedules are wiped from memory when no longer needed; never pass
// a decrypted password to the trace channel, the status line or an error text.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/cstring.h"
#include "platform/win_types.h"

constexpr int kKeyScheduleSize = 128;

// One DES key schedule: 16 round keys of 8 bytes, the layout OpenSSL's DES_key_schedule has.
struct DesKeySchedule {
    BYTE bytes[kKeyScheduleSize];
};

// The cipher bytes of an enciphered hex text (a trailing odd digit is ignored; a character that
// is not a hex digit counts as 0).
class CByteBuffer {
public:
    explicit CByteBuffer(const CString& strHex);
    const BYTE* GetData() const { return m_bytes.data(); }
    int GetSize() const { return static_cast<int>(m_bytes.size()); }

private:
    std::vector<BYTE> m_bytes;
};

// Decrypts pCipher (nCipherSize bytes, length field included) into pOut, which holds nCapacity
// bytes on entry; on return nLength is the plain length. Throws CVRException* -14 when the data
// is shorter than the length field or the length field exceeds the cipher bytes, -13 when the
// plain text does not fit. Only pOut is written, and only its first nLength bytes.
void DecryptData(BYTE* pOut, int nCapacity, int& nLength, const BYTE* pCipher, int nCipherSize,
                 const DesKeySchedule& ks1, const DesKeySchedule& ks2, const DesKeySchedule& ks3);

// Decrypts an enciphered hex text with the given first schedule; the plain text ends at its
// first zero byte. Throws as DecryptData.
CString DecryptHexText(const CString& strHex, const DesKeySchedule& ks1);

// The derived schedules: every byte plus its position modulo 2 (second) or modulo 3 (third).
void DeriveKeySchedules(const DesKeySchedule& ks1, DesKeySchedule& ks2, DesKeySchedule& ks3);

// Reads the configured first schedule. FALSE when the setting is missing or is not 128 bytes.
BOOL LoadPasswordKeySchedule(DesKeySchedule& ks1);

// Decrypts a stored password with the configured schedule. Throws CVRException* -14 when no
// schedule is configured (the text cannot be read back), else as DecryptHexText.
CString DecryptStoredPassword(const CString& strHex);

// Wipes a text's characters before it is released.
void WipeText(CString& strText);
