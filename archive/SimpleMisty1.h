#pragma once
// MISTY1 (RFC 2994) as the archive uses it: a password becomes the 128-bit key,
// and each 4-byte half of a block is read and written little-endian.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace lumaqi {

class TSimpleMisty1 {
 public:
  static constexpr std::size_t BlockBytes = 8;
  static constexpr std::size_t KeyBytes = 16;

  TSimpleMisty1();
  ~TSimpleMisty1();
  TSimpleMisty1(const TSimpleMisty1&) = delete;
  TSimpleMisty1& operator=(const TSimpleMisty1&) = delete;

  int BlockSize() const { return 64; }
  int KeySize() const { return 128; }
  bool Keyed() const { return keyed_; }

  // The first 16 bytes of the password, zero-padded, are the key.
  void SetKey(const std::string& password);
  // Wipes the schedule; deciphering then fails until the next SetKey.
  void Burn();

  // in and out may be the same memory.
  void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
  // Deciphers length bytes block by block (no chaining); the tail past the
  // last full block is XORed with that block's plain text. A buffer shorter
  // than one block has no plain block to XOR with and passes through
  // unchanged. source and dest may be the same memory.
  void DecryptBuffer(const std::uint8_t* source, std::uint8_t* dest, std::size_t length) const;

 protected:
  using TBlock = std::array<std::uint8_t, BlockBytes>;

  void CheckKeyed() const;
  // n is the round (0..7) of FO, the layer (0..9) of FL.
  std::uint32_t FO(std::uint32_t x, int n) const;
  std::uint32_t FL(std::uint32_t x, int n) const;
  std::uint32_t FLInv(std::uint32_t x, int n) const;
  static void XorTail(const std::uint8_t* source, std::uint8_t* dest, std::size_t length, const TBlock& plainLast);

 private:
  // Deciphers Lanes blocks side by side: their rounds are independent, so the
  // processor overlaps the table look-ups of one block with those of the others.
  template <std::size_t Lanes>
  void DecryptBlocks(const std::uint8_t* source, std::uint8_t* dest) const;
  void DeriveRoundKeys();

  // EK[0..7] key words, EK[8..15] derived words, EK[16..23] their low 9 bits,
  // EK[24..31] their high 7 bits.
  std::array<std::uint32_t, 32> EK_{};
  // The same words in the order the rounds use them.
  struct TRoundKeys {
    std::uint32_t fo[8][4];  // the four words XORed in by FO in round n
    std::uint32_t fi[8][3];  // the keys of FO's three FI calls in round n
    std::uint32_t fl[10][2]; // FL layer n: the AND word, then the OR word
  } round_{};
  bool keyed_ = false;
};

}  // namespace lumaqi
