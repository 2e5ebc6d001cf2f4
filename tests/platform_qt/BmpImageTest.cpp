/*
 * Tests LoadBmp against BMP files that MakeBmp builds in memory. The first suite covers each
 * supported pixel depth and row order; the second damages one header field at a time. Each damaged
 * file must throw an Exception whose text names the file and the exact reason, and must leave the
 * bitmap passed in unchanged. PrintTo and the name lambdas label each parameter by its name.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/qt/BmpImage.h"
#include "tests/platform_qt/TestPictures.h"

namespace lumaqi {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Rows = std::vector<std::string>;

void PutU32(Bytes& data, std::size_t at, std::uint32_t value) {
  // Least significant byte first, as BMP stores its fields.
  for (int i = 0; i < 4; ++i) data[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}
void PutU16(Bytes& data, std::size_t at, std::uint16_t value) {
  data[at] = std::uint8_t(value);
  data[at + 1] = std::uint8_t(value >> 8);
}

// A BMP file of palette indices (bits <= 8) or of the letters' colours (24 and
// 32 bits). Rows are given top first; a negative height stores them top first too.
Bytes MakeBmp(int bits, int height, const Rows& rows, const std::vector<TColor>& palette = {}) {
  const int width = int(rows[0].size());
  // Rows are padded to whole 32-bit words: 5 pixels at 4 bits are 20 bits, (20 + 31) / 32 = 1
  // word, so 4 bytes.
  const std::size_t stride = std::size_t((width * bits + 31) / 32 * 4);
  // A 14-byte file header and a 40-byte information header, then 4 bytes per palette entry.
  const std::size_t pixelOffset = 14 + 40 + palette.size() * 4;
  Bytes data(pixelOffset + stride * rows.size(), 0);
  data[0] = 'B';
  data[1] = 'M';
  // Offset 2 holds the file size and 10 the pixel offset. Then come the header size at 14, width
  // and height at 18 and 22, planes at 26, bits at 28 and the palette count at 46. Compression at
  // 30 stays 0.
  PutU32(data, 2, std::uint32_t(data.size()));
  PutU32(data, 10, std::uint32_t(pixelOffset));
  PutU32(data, 14, 40);
  PutU32(data, 18, std::uint32_t(width));
  PutU32(data, 22, std::uint32_t(height));
  PutU16(data, 26, 1);
  PutU16(data, 28, std::uint16_t(bits));
  PutU32(data, 46, std::uint32_t(palette.size()));
  for (std::size_t i = 0; i < palette.size(); ++i) {
    // Palette entries are stored blue, green, red, with the fourth byte left 0.
    data[54 + i * 4] = std::uint8_t(GetBValue(palette[i]));
    data[54 + i * 4 + 1] = std::uint8_t(GetGValue(palette[i]));
    data[54 + i * 4 + 2] = std::uint8_t(GetRValue(palette[i]));
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // A positive height stores the bottom row first, so the first given row goes last.
    const std::size_t stored = height > 0 ? rows.size() - 1 - r : r;
    std::uint8_t* row = &data[pixelOffset + stride * stored];
    for (int x = 0; x < width; ++x) {
      const char letter = rows[r][std::size_t(x)];
      if (bits >= 24) {
        const TColor c = test::LetterColor(letter);
        // x * bits / 8 steps 3 bytes per pixel at 24 bits and 4 at 32, whose fourth byte stays 0.
        row[x * bits / 8] = std::uint8_t(GetBValue(c));
        row[x * bits / 8 + 1] = std::uint8_t(GetGValue(c));
        row[x * bits / 8 + 2] = std::uint8_t(GetRValue(c));
      } else {
        const int index = letter - '0';
        const int bit = x * bits;
        // Pixels fill a byte from its high bits. At 4 bits, pixel 0 shifts by 4 and pixel 1 by 0;
        // at 1 bit, pixel x shifts by 7 - x % 8.
        row[bit / 8] |= std::uint8_t(index << (8 - bits - bit % 8));
      }
    }
  }
  return data;
}

// Index 3 is white, which reads back as '.'.
const std::vector<TColor> kPalette = {clRed, clLime, clBlue, clWhite};

struct GoodBmp {
  const char* name;
  Bytes data;
  Rows expected;
};

void PrintTo(const GoodBmp& c, std::ostream* os) { *os << c.name; }

class BmpImageTest : public testing::TestWithParam<GoodBmp> {};

TEST_P(BmpImageTest, ReadsThePixelsTopRowFirst) {
  TBitmap bitmap;
  LoadBmp(bitmap, GetParam().data, "Play.bmp");
  EXPECT_EQ(test::ReadRows(bitmap), GetParam().expected);
}

// Palette cases read each digit through its palette, so "0123" with kPalette becomes "rgb.", and
// in the one-bit case 0 is black 'k' and 1 white '.'.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BmpImageTest,
    testing::Values(GoodBmp{"TrueColourBottomUp", MakeBmp(24, 2, {"rgb", "y.k"}), {"rgb", "y.k"}},
                    GoodBmp{"TrueColourTopDown", MakeBmp(24, -2, {"rgb", "y.k"}), {"rgb", "y.k"}},
                    GoodBmp{"ThirtyTwoBits", MakeBmp(32, 1, {"cmy"}), {"cmy"}},
                    GoodBmp{"EightBitPalette", MakeBmp(8, 2, {"0123", "3210"}, kPalette), {"rgb.", ".bgr"}},
                    GoodBmp{"FourBitPalette", MakeBmp(4, 1, {"21030"}, kPalette), {"bgr.r"}},
                    GoodBmp{"OneBitPalette", MakeBmp(1, -2, {"0101010101", "1000000000"}, {clBlack, clWhite}),
                            {"k.k.k.k.k.", ".kkkkkkkkk"}}),
    [](const auto& info) { return info.param.name; });

struct BadBmp {
  const char* name;
  std::function<void(Bytes&)> damage;
  const char* reason;
};

void PrintTo(const BadBmp& c, std::ostream* os) { *os << c.name; }

class BmpImageBadHeaderTest : public testing::TestWithParam<BadBmp> {};

TEST_P(BmpImageBadHeaderTest, IsRefusedWithAClearErrorAndKeepsTheBitmap) {
  // Each case damages this valid 4 by 2, 8-bit picture with 4 palette entries. Its pixels start at
  // byte 70 with 4-byte rows, and its last byte is the top row's last pixel.
  Bytes data = MakeBmp(8, 2, {"0123", "3210"}, kPalette);
  GetParam().damage(data);
  TBitmap bitmap;
  // A one-red-pixel bitmap; the check after the catch proves a refused file leaves it as it was.
  test::PaintRows(bitmap, {"r"});
  try {
    LoadBmp(bitmap, data, "Play.bmp");
    FAIL() << "a damaged picture was accepted";
  } catch (const Exception& error) {
    EXPECT_EQ(std::string(error.what()), std::string("Play.bmp is not a supported BMP picture: ") + GetParam().reason + ".");
  }
  EXPECT_EQ(test::ReadRows(bitmap), Rows({"r"}));
}

// Height 0xFFFF8001 reads as -32767, a top-down picture 32767 rows high. Both sides then pass the
// side limit that 100000 fails, but 32767 × 32767 is over 2^26 pixels. 8192 × 8193 is one row past
// 2^26. 8192 × 8192 is exactly 2^26, so it passes and fails only on missing data. Offset 20 lies
// inside the 54 header bytes. 40 palette entries run from 54 past the pixels at 70. 300 entries
// exceed the 256 an 8-bit index can select.
INSTANTIATE_TEST_SUITE_P(
    Damage, BmpImageBadHeaderTest,
    testing::Values(
        BadBmp{"Truncated", [](Bytes& d) { d.resize(30); }, "the data is too short for its headers"},
        BadBmp{"WrongMagic", [](Bytes& d) { d[0] = 'X'; }, "it does not start with \"BM\""},
        BadBmp{"PixelsCutShort", [](Bytes& d) { d.resize(d.size() - 1); }, "the pixel data is shorter than the header says"},
        BadBmp{"HeightLies", [](Bytes& d) { PutU32(d, 22, 1000); }, "the pixel data is shorter than the header says"},
        BadBmp{"OffsetPastEnd", [](Bytes& d) { PutU32(d, 10, 0x7FFFFFF0); }, "the pixel data is shorter than the header says"},
        BadBmp{"OffsetIntoHeader", [](Bytes& d) { PutU32(d, 10, 20); }, "the pixel data overlaps the headers"},
        BadBmp{"OldHeader", [](Bytes& d) { PutU32(d, 14, 12); }, "the information header is of an old or unknown kind"},
        BadBmp{"HugeHeader", [](Bytes& d) { PutU32(d, 14, 0xFFFFFFF0u); }, "the information header runs past the end of the data"},
        BadBmp{"SixteenBits", [](Bytes& d) { PutU16(d, 28, 16); }, "16 bits per pixel are not supported"},
        BadBmp{"Compressed", [](Bytes& d) { PutU32(d, 30, 1); }, "the pixels are compressed"},
        BadBmp{"TwoPlanes", [](Bytes& d) { PutU16(d, 26, 2); }, "the plane count is not 1"},
        BadBmp{"NoWidth", [](Bytes& d) { PutU32(d, 18, 0); }, "the picture has no pixels"},
        BadBmp{"NegativeWidth", [](Bytes& d) { PutU32(d, 18, 0xFFFFFFFEu); }, "the picture has no pixels"},
        BadBmp{"Enormous", [](Bytes& d) { PutU32(d, 18, 100000); }, "the picture is too large (100000 x 2 pixels)"},
        // At most 2^26 pixels, refused before the data is looked at or memory taken.
        BadBmp{"MorePixelsThanAllowed", [](Bytes& d) { PutU32(d, 18, 8192); PutU32(d, 22, 8193); },
               "the picture is too large (8192 x 8193 pixels)"},
        BadBmp{"SidesWithinLimitsButTooManyPixels", [](Bytes& d) { PutU32(d, 18, 32767); PutU32(d, 22, 0xFFFF8001u); },
               "the picture is too large (32767 x 32767 pixels)"},
        BadBmp{"MostPixelsAllowed", [](Bytes& d) { PutU32(d, 18, 8192); PutU32(d, 22, 8192); },
               "the pixel data is shorter than the header says"},
        BadBmp{"PaletteTooLong", [](Bytes& d) { PutU32(d, 46, 300); }, "the palette has more colours than the pixels can select"},
        BadBmp{"PaletteOverPixels", [](Bytes& d) { PutU32(d, 46, 40); }, "the palette runs into the pixel data"},
        BadBmp{"IndexPastPalette", [](Bytes& d) { d.back() = 9; }, "a pixel selects a colour past the end of the palette"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace lumaqi
