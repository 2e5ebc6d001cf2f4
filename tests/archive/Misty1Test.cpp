#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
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

// The tail past the last full block is the stored tail XORed with that block's
// plain text; a buffer shorter than a block passes through unchanged.
TEST(Misty1, BufferTailRule) {
  TMisty1Encipher cipher;
  cipher.SetKey("tail rule");
  for (std::size_t length : {0u, 5u, 8u, 12u, 13u, 16u, 23u}) {
    const Bytes stored = Pattern(length, 11);
    Bytes expected = stored;
    const std::size_t full = length / 8 * 8;
    Bytes lastPlain(8, 0);
    for (std::size_t at = 0; at < full; at += 8) {
      cipher.DecryptBlock(&stored[at], &expected[at]);
      lastPlain.assign(expected.begin() + long(at), expected.begin() + long(at) + 8);
    }
    for (std::size_t i = full; i < length; ++i) expected[i] = stored[i] ^ lastPlain[i - full];

    Bytes out(length);
    cipher.DecryptBuffer(stored.data(), out.data(), length);
    EXPECT_EQ(out, expected) << "length " << length;
    Bytes inPlace = stored;
    cipher.DecryptBuffer(inPlace.data(), inPlace.data(), length);
    EXPECT_EQ(inPlace, expected) << "in place, length " << length;
    cipher.EncryptBuffer(inPlace.data(), inPlace.data(), length);
    EXPECT_EQ(inPlace, stored) << "enciphering back, length " << length;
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
