// The MD5 message digest of the module's export table, with the interface and context record of
// the RFC 1321 reference code, so hosts written against that interface call it unchanged.
//
// The host allocates the context (88 bytes) and may copy it between calls; everything the digest
// needs lives in it. MD5Final zeroes the context.
#pragma once

#include <cstdint>

extern "C" {

struct MD5_CTX {
    uint32_t state[4];        // the digest state A, B, C, D
    uint32_t count[2];        // the number of bits taken, modulo 2^64, low word first
    unsigned char buffer[64]; // the input of an unfinished block
};
static_assert(sizeof(MD5_CTX) == 88, "the RFC 1321 context record is 88 bytes");

__attribute__((visibility("default"))) void MD5Init(MD5_CTX* pContext);
__attribute__((visibility("default"))) void
MD5Update(MD5_CTX* pContext, const unsigned char* pInput, unsigned int nLength);
__attribute__((visibility("default"))) void MD5Final(unsigned char digest[16], MD5_CTX* pContext);

typedef void (*PFN_MD5Init)(MD5_CTX*);
typedef void (*PFN_MD5Update)(MD5_CTX*, const unsigned char*, unsigned int);
typedef void (*PFN_MD5Final)(unsigned char*, MD5_CTX*);
}
