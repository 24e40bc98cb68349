/*
 * Implements the RFC 1321 Init/Update/Final interface on the host-held context. Update keeps
 * partial input in the context's buffer and passes whole 64-byte blocks to Md5CompressBlocks.
 * Final appends padding and the 64-bit length through Update, then writes the state as the digest.
 */
#include "plugin/md5_exports.h"

#include <cstring>

#include "plugin/md5_block.h"

namespace {

// Writes the 32-bit words as little-endian bytes.
void EncodeWords(unsigned char* pOut, const uint32_t* pWords, size_t nWords) {
    for (size_t i = 0; i < nWords; ++i)
        for (size_t b = 0; b < 4; ++b)
            pOut[4 * i + b] = static_cast<unsigned char>(pWords[i] >> (8 * b));
}

} // namespace

void MD5Init(MD5_CTX* pContext) {
    if (pContext == nullptr)
        return;
    std::memset(pContext, 0, sizeof(*pContext));
    pContext->state[0] = 0x67452301;
    pContext->state[1] = 0xefcdab89;
    pContext->state[2] = 0x98badcfe;
    pContext->state[3] = 0x10325476;
}

void MD5Update(MD5_CTX* pContext, const unsigned char* pInput, unsigned int nLength) {
    if (pContext == nullptr || (pInput == nullptr && nLength != 0))
        return;
    unsigned int nIndex = (pContext->count[0] >> 3) & 0x3F;
    // Keeps a 64-bit bit count: the shift drops nLength's top three bits, which the >>29 adds to
    // the high word, and a wrap of the low word carries. For example, nLength 0x20000000 gives
    // nBits 0 and raises count[1] by one.
    const uint32_t nBits = static_cast<uint32_t>(nLength) << 3;
    pContext->count[0] += nBits;
    if (pContext->count[0] < nBits)
        ++pContext->count[1];
    pContext->count[1] += static_cast<uint32_t>(nLength) >> 29;

    unsigned int nTaken = 0;
    const unsigned int nPart = 64 - nIndex;
    // With 60 bytes buffered and nLength 10, nPart is 4: those 4 bytes complete one block, no
    // whole block follows, and the last 6 bytes start a fresh buffer.
    if (nLength >= nPart) {
        std::memcpy(&pContext->buffer[nIndex], pInput, nPart);
        Md5CompressBlocks(pContext->state, pContext->buffer, 1);
        nTaken = nPart;
        const unsigned int nBlocks = (nLength - nTaken) / 64;
        Md5CompressBlocks(pContext->state, pInput + nTaken, nBlocks);
        nTaken += 64 * nBlocks;
        nIndex = 0;
    }
    if (nLength > nTaken)
        std::memcpy(&pContext->buffer[nIndex], pInput + nTaken, nLength - nTaken);
}

void MD5Final(unsigned char digest[16], MD5_CTX* pContext) {
    if (pContext == nullptr)
        return;
    static const unsigned char kPadding[64] = {0x80};
    unsigned char bits[8];
    // The length is encoded before padding, because the padding's own Update raises the count.
    EncodeWords(bits, pContext->count, 2);
    const unsigned int nIndex = (pContext->count[0] >> 3) & 0x3F;
    // Pads to 56 bytes mod 64, leaving room for the 8 length bytes; at index 60 this is 60 bytes,
    // ending at 56 in the next block.
    MD5Update(pContext, kPadding, nIndex < 56 ? 56 - nIndex : 120 - nIndex);
    MD5Update(pContext, bits, 8);
    if (digest != nullptr)
        EncodeWords(digest, pContext->state, 4);
    std::memset(pContext, 0, sizeof(*pContext));
}
