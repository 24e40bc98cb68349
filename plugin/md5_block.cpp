// OpenSSL keeps its MD5 context in a layout of its own, so the state of the host's RFC 1321
// context is carried into OpenSSL's record for the blocks and back; the buffering, the bit count
// and the padding stay with the host's context (md5_exports.cpp).
#define OPENSSL_SUPPRESS_DEPRECATED
#include "plugin/md5_block.h"

#include <openssl/crypto.h>
#include <openssl/md5.h>

#include <cstring>

void Md5CompressBlocks(uint32_t state[4], const unsigned char* pBlocks, size_t nBlocks) {
    if (nBlocks == 0)
        return;
    MD5_CTX context;
    std::memset(&context, 0, sizeof(context));
    context.A = state[0];
    context.B = state[1];
    context.C = state[2];
    context.D = state[3];
    for (size_t i = 0; i < nBlocks; ++i)
        MD5_Transform(&context, pBlocks + 64 * i);
    state[0] = context.A;
    state[1] = context.B;
    state[2] = context.C;
    state[3] = context.D;
    OPENSSL_cleanse(&context, sizeof(context));
}
