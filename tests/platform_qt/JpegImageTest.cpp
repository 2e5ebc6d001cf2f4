/*
 * Checks LoadJpeg on pictures encoded in memory. A plain single-colour picture decodes to its size
 * and colour. Each damaged variant of a good picture raises an Exception whose message starts with
 * a fixed prefix naming the file, and the bitmap keeps its earlier pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/qt/JpegImage.h"
#include "tests/platform_qt/TestPictures.h"

namespace lumaqi {
namespace {

TEST(JpegImageTest, DecodesSizeAndColours) {
  TBitmap bitmap;
  LoadJpeg(bitmap, test::EncodeJpeg(17, 9, RGB(200, 40, 90)), "Board.jpg");
  ASSERT_EQ(bitmap.Width(), 17);
  ASSERT_EQ(bitmap.Height(), 9);
  const TColor pixel = bitmap.Pixel(16, 8);
  // JPEG is lossy, so each channel may differ by up to 4.
  EXPECT_NEAR(GetRValue(pixel), 200, 4);
  EXPECT_NEAR(GetGValue(pixel), 40, 4);
  EXPECT_NEAR(GetBValue(pixel), 90, 4);
}

struct BadJpeg {
  const char* name;
  std::vector<std::uint8_t> data;
};

// Builds the damaged variants from one good picture: its first half, its first 20 bytes, and a
// copy with every seventh byte set to 0xFF from a third of the way in, stopping two bytes before
// the end.
std::vector<BadJpeg> BadJpegs() {
  std::vector<std::uint8_t> good = test::EncodeJpeg(32, 32, RGB(10, 200, 30));
  std::vector<std::uint8_t> cut(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2));
  std::vector<std::uint8_t> headerOnly(good.begin(), good.begin() + 20);
  std::vector<std::uint8_t> scrambled = good;
  for (std::size_t i = scrambled.size() / 3; i < scrambled.size() - 2; i += 7) scrambled[i] = 0xFF;
  return {{"Empty", {}},
          {"NotAJpeg", {'B', 'M', 0, 1, 2, 3, 4, 5}},
          {"CutInHalf", cut},
          {"HeaderOnly", headerOnly},
          {"Scrambled", scrambled}};
}

void PrintTo(const BadJpeg& c, std::ostream* os) { *os << c.name; }

class JpegImageBadDataTest : public testing::TestWithParam<BadJpeg> {};

TEST_P(JpegImageBadDataTest, RaisesAClearErrorAndKeepsTheBitmap) {
  TBitmap bitmap;
  test::PaintRows(bitmap, {"rg"});
  try {
    LoadJpeg(bitmap, GetParam().data, "Board.jpg");
    FAIL() << "bad data was accepted";
  } catch (const Exception& error) {
    // rfind starting at position 0 only matches at the start, so this checks the message's prefix.
    EXPECT_EQ(std::string(error.what()).rfind("The picture Board.jpg could not be decoded: ", 0), 0u) << error.what();
  }
  // After the failed load the bitmap must still read "rg".
  EXPECT_EQ(test::ReadRows(bitmap), std::vector<std::string>({"rg"}));
}

INSTANTIATE_TEST_SUITE_P(Pictures, JpegImageBadDataTest, testing::ValuesIn(BadJpegs()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace lumaqi
