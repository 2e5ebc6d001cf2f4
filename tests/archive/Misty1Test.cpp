#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "archive/Misty1Encipher.h"
#include "archive/UxivError.h"
#include "tests/archive/ArchiveFixture.h"

namespace lumaqi {
namespace {

using test::Bytes;
using test::Pattern;

// The key of RFC 2994's test vectors, as a password.
const std::string RfcKey("\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc\xdd\xee\xff", 16);

Bytes DecryptOneBlock(const std::string& password, const Bytes& block) {
  TSimpleMisty1 cipher;
  cipher.SetKey(password);
  Bytes plain(8);
  cipher.DecryptBlock(block.data(), plain.data());
  return plain;
}

// RFC 2994's two examples, each 4-byte half byte-reversed as the archive stores blocks.
struct BlockVector {
  Bytes stored;
  Bytes plain;
};
const BlockVector RfcVectors[] = {
    {{0xf5, 0xa5, 0x1d, 0x8b, 0x7c, 0xd0, 0xb3, 0x6a}, {0x67, 0x45, 0x23, 0x01, 0xef, 0xcd, 0xab, 0x89}},
    {{0x40, 0x82, 0xb6, 0x04, 0x5d, 0xe9, 0x3b, 0xb1}, {0x98, 0xba, 0xdc, 0xfe, 0x10, 0x32, 0x54, 0x76}},
};

TEST(Misty1, RfcVectorsInArchiveByteOrder) {
  TMisty1Encipher cipher;
  cipher.SetKey(RfcKey);
  for (const BlockVector& v : RfcVectors) {
    Bytes out(8);
    cipher.DecryptBlock(v.stored.data(), out.data());
    EXPECT_EQ(out, v.plain);
    cipher.EncryptBlock(v.plain.data(), out.data());
    EXPECT_EQ(out, v.stored);
    out = v.stored;
    cipher.DecryptBlock(out.data(), out.data());
    EXPECT_EQ(out, v.plain) << "in place";
  }
}

TEST(Misty1, PasswordBecomesFirstSixteenBytesZeroPadded) {
  struct Case {
    std::string a, b;
    bool sameKey;
  };
  const Case cases[] = {
      {"ABCDEFGHIJKLM", std::string("ABCDEFGHIJKLM\0\0\0", 16), true},
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP", true},
      {"", std::string(16, '\0'), true},
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOQ", false},
      {"ABCDEFGHIJKLM", "ABCDEFGHIJKLMN", false},
  };
  const Bytes block = Pattern(8, 3);
  for (const Case& c : cases)
    EXPECT_EQ(DecryptOneBlock(c.a, block) == DecryptOneBlock(c.b, block), c.sameKey) << c.a << " / " << c.b.size();
}

TEST(Misty1, SetKeyReplacesTheWholeSchedule) {
  TSimpleMisty1 rekeyed;
  rekeyed.SetKey("first password");
  rekeyed.SetKey(RfcKey);
  Bytes out(8);
  rekeyed.DecryptBlock(RfcVectors[0].stored.data(), out.data());
  EXPECT_EQ(out, RfcVectors[0].plain);
}

Bytes FromHex(const std::string& hex) {
  Bytes bytes;
  for (std::size_t at = 0; at + 1 < hex.size(); at += 2)
    bytes.push_back(std::uint8_t(std::stoi(hex.substr(at, 2), nullptr, 16)));
  return bytes;
}

// Pattern(length, 11) enciphered with the password "tail rule" by the
// independent Python writer (tests/archive/make_archive.py). The blocks are
// enciphered one by one, so the buffers share their first blocks; the tail
// past the last full block is XORed with that block's plain text. 69 bytes end
// after a run of eight blocks deciphered side by side, 77 after one more block
// on its own; a buffer shorter than a block passes through unchanged.
TEST(Misty1, BuffersMatchTheIndependentWriter) {
  const std::pair<std::size_t, std::string> vectors[] = {
      {0, ""},
      {5, "0b30557a9f"},
      {13, "ceb7a11b010592cf386828d858"},
      {69,
       "ceb7a11b010592cff6a9c7b34a30b221555cc28eb3c332fe694892d0c4bcc005"
       "8b47ad9c8d3e0d813a6799eba44083f1e45e3d7855103666e5aedc0cab377dde"
       "6838f82868"},
      {77,
       "ceb7a11b010592cff6a9c7b34a30b221555cc28eb3c332fe694892d0c4bcc005"
       "8b47ad9c8d3e0d813a6799eba44083f1e45e3d7855103666e5aedc0cab377dde"
       "b25ae73f95299d5338e82858d8"},
  };
  TMisty1Encipher cipher;
  cipher.SetKey("tail rule");
  for (const auto& [length, hex] : vectors) {
    const Bytes plain = Pattern(length, 11);
    const Bytes stored = FromHex(hex);
    ASSERT_EQ(stored.size(), length);
    Bytes out(length);
    cipher.DecryptBuffer(stored.data(), out.data(), length);
    EXPECT_EQ(out, plain) << "length " << length;
    Bytes inPlace = stored;
    cipher.DecryptBuffer(inPlace.data(), inPlace.data(), length);
    EXPECT_EQ(inPlace, plain) << "in place, length " << length;
    cipher.EncryptBuffer(plain.data(), out.data(), length);
    EXPECT_EQ(out, stored) << "enciphering, length " << length;
  }
}

TEST(Misty1, RefusesToDecipherWithoutKey) {
  TMisty1Encipher fresh;
  TMisty1Encipher burnt;
  burnt.SetKey(RfcKey);
  burnt.Burn();
  for (TMisty1Encipher* cipher : {&fresh, &burnt}) {
    EXPECT_FALSE(cipher->Keyed());
    const Bytes source = Pattern(12, 1);
    Bytes dest(12, 0xAA);
    try {
      cipher->DecryptBuffer(source.data(), dest.data(), dest.size());
      ADD_FAILURE() << "no error";
    } catch (const EUxivError& e) {
      EXPECT_STREQ(e.what(), "Misty1: Not initialized");
    }
    EXPECT_EQ(dest, Bytes(12, 0xAA)) << "nothing written";
    EXPECT_THROW(cipher->DecryptBlock(source.data(), dest.data()), EUxivError);
    EXPECT_THROW(cipher->EncryptBuffer(source.data(), dest.data(), dest.size()), EUxivError);
  }
}

}  // namespace
}  // namespace lumaqi
