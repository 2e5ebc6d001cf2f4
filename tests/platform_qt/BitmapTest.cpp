/*
 * Checks TBitmap's pixel layout, resizing and copying, with the TestPictures helpers that paint
 * and read pixels as one letter per colour.
 */
#include <gtest/gtest.h>

#include "platform/qt/Bitmap.h"
#include "tests/platform_qt/TestPictures.h"

namespace lumaqi {
namespace {

TEST(BitmapTest, PixelsAreStoredBlueGreenRedWithRowsPaddedToFourBytes) {
  TBitmap bitmap(3, 2);
  // 3 pixels at 3 bytes are 9 bytes, rounded up to a multiple of 4: 12.
  EXPECT_EQ(bitmap.BytesPerLine(), 12);  // 9 bytes of pixels, padded
  bitmap.SetPixel(2, 1, RGB(10, 20, 30));
  // Pixel 2 of row 1 starts at byte 2 × 3 = 6 of that row, and its bytes run blue, green, red.
  const std::uint8_t* p = bitmap.ScanLine(1) + 2 * 3;
  EXPECT_EQ(p[0], 30);
  EXPECT_EQ(p[1], 20);
  EXPECT_EQ(p[2], 10);
  EXPECT_EQ(bitmap.Pixel(2, 1), RGB(10, 20, 30));
}

TEST(BitmapTest, ResizingKeepsThePixelsThatStayAndWhitensNewArea) {
  TBitmap bitmap;
  test::PaintRows(bitmap, {"rg", "by"});
  bitmap.SetSize(3, 1);
  EXPECT_EQ(test::ReadRows(bitmap), std::vector<std::string>({"rg."}));
  bitmap.SetSize(-4, 2);
  EXPECT_TRUE(bitmap.Empty());
  EXPECT_EQ(bitmap.Width(), 0);
}

TEST(BitmapTest, AssignCopiesSoLaterChangesStaySeparate) {
  TBitmap original, copy;
  test::PaintRows(original, {"rg"});
  copy.Assign(original);
  original.SetPixel(0, 0, clBlue);
  EXPECT_EQ(test::ReadRows(copy), std::vector<std::string>({"rg"}));
}

}  // namespace
}  // namespace lumaqi
