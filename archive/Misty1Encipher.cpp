/*
 * Enciphers with TSimpleMisty1's key schedule. EncryptBlock loads the block's two little-endian
 * halves, runs eight FO rounds with FL layers before each even round and two closing FL layers,
 * and stores the result. EncryptBuffer does this for each full block, with no chaining, then XORs
 * the tail.
 */
#include "archive/Misty1Encipher.h"

#include <cstring>

#include "archive/LittleEndian.h"

namespace lumaqi {

// On entry left and right are the plain block's halves, on return the cipher block's.
void TMisty1Encipher::EncryptWords(std::uint32_t& left, std::uint32_t& right) const {
  std::uint32_t d0 = left;
  std::uint32_t d1 = right;
  for (int n = 0; n < 8; ++n) {
    if (n % 2 == 0) {
      d0 = FL(d0, n);
      d1 = FL(d1, n + 1);
      d1 ^= FO(d0, n);
    } else {
      d0 ^= FO(d1, n);
    }
  }
  left = FL(d1, 9);
  right = FL(d0, 8);
}

void TMisty1Encipher::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
  CheckKeyed();
  std::uint32_t left = LoadLE32(in);
  std::uint32_t right = LoadLE32(in + 4);
  EncryptWords(left, right);
  StoreLE32(out, left);
  StoreLE32(out + 4, right);
}

void TMisty1Encipher::EncryptBuffer(const std::uint8_t* source, std::uint8_t* dest, std::size_t length) const {
  CheckKeyed();
  TBlock plainLast{};
  const std::size_t blocks = length / BlockBytes;
  for (std::size_t b = 0; b < blocks; ++b) {
    // The plain block is copied before enciphering, so the tail XOR still has it when source and
    // dest are the same memory.
    std::memcpy(plainLast.data(), source + b * BlockBytes, BlockBytes);
    EncryptBlock(plainLast.data(), dest + b * BlockBytes);
  }
  XorTail(source, dest, length, plainLast);
}

}  // namespace lumaqi
