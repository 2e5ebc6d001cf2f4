#pragma once
// The enciphering direction of the archive's MISTY1, for the tools and tests
// that write archives; the player itself only deciphers.
#include "archive/SimpleMisty1.h"

namespace lumaqi {

class TMisty1Encipher : public TSimpleMisty1 {
 public:
  // in and out may be the same memory.
  void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
  // The inverse of DecryptBuffer: full blocks are enciphered, the tail is the
  // plain tail XORed with the plain last full block.
  void EncryptBuffer(const std::uint8_t* source, std::uint8_t* dest, std::size_t length) const;

 private:
  void EncryptWords(std::uint32_t& left, std::uint32_t& right) const;
};

}  // namespace lumaqi
