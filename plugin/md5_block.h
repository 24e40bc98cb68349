// The MD5 compression function over whole 64-byte blocks, computed by OpenSSL.
#pragma once

#include <cstddef>
#include <cstdint>

// Runs nBlocks blocks of 64 bytes from pBlocks through the compression function on state.
void Md5CompressBlocks(uint32_t state[4], const unsigned char* pBlocks, size_t nBlocks);
