/*
 * Checks the colour and drawing helpers in LibGraph against worked pixel values. The brightness
 * cases run ShiftBrightness through an RGB to HLS to RGB round trip on a hue scale of 240, and the
 * HLS tests bound how far that round trip may drift. The DrawBitmapRect cases paint letter
 * pictures with PaintRows, draw into a target with a one-pixel white rim, and read the result back
 * with ReadRows, so any overdraw shows in the rim. The bitmap tests then require that shading a
 * whole picture matches shading each colour alone, and that blending weighs the two bitmaps by
 * percent over their shared area.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "controls/LibGraph.h"
#include "tests/platform_qt/TestPictures.h"

namespace lumaqi {
namespace {

using test::PaintRows;
using test::ReadRows;
using Rows = std::vector<std::string>;

struct ShiftCase {
  TColor color;
  int delta;
  TColor expected;
};

// Worked examples: grey 128 shifted by 20 becomes 148 on each channel, and white shifted by -100
// becomes 155; black and white shifted further outward stay where they are.
TEST(LibGraphTest, ShiftBrightnessGivesTheSkinsShades) {
  const ShiftCase cases[] = {
      {RGB(128, 128, 128), 20, RGB(148, 148, 148)},
      {RGB(255, 255, 255), -100, RGB(155, 155, 155)},
      {RGB(255, 0, 0), 40, RGB(255, 81, 81)},
      {16114652, -32, 15186859},
      {16114652, -48, 14722962},
      {15457231, -8, 15127236},
      {15457231, 8, 15786970},
      {15457231, -100, 11235911},
      {15457231, -125, 8935992},
      {15457231, -160, 5650724},
      {15457231, -180, 3810840},
      {15457231, -16, 14863032},
      {16114652, 0, 16114653},  // the model's round trip is not exact
      {clBlack, -50, clBlack},
      {clWhite, 50, clWhite},
      {clBtnFace, -8, RGB(232, 232, 232)},  // a system colour is its grey 240 first
  };
  for (const ShiftCase& c : cases)
    EXPECT_EQ(ShiftBrightness(c.color, c.delta), c.expected) << c.color << " by " << c.delta;
}

TEST(LibGraphTest, RGBToHLSOfRedAndGrey) {
  std::uint8_t h, l, s;
  RGBToHLS(255, 0, 0, h, l, s);
  // On this hue scale red sits at 0, green at 80 and blue at 160, so a full turn is 240; a grey
  // has no saturation and reports hue 240.
  EXPECT_EQ(std::vector<int>({h, l, s}), std::vector<int>({0, 128, 255}));  // 127.5 rounds to even 128
  RGBToHLS(128, 128, 128, h, l, s);
  EXPECT_EQ(std::vector<int>({h, l, s}), std::vector<int>({240, 128, 0}));
  RGBToHLS(0, 0, 255, h, l, s);
  EXPECT_EQ(h, 160);
  RGBToHLS(0, 255, 0, h, l, s);
  EXPECT_EQ(h, 80);
}

TEST(LibGraphTest, HLSRoundTripStaysWithinTheHueStep) {
  // Samples every 17th value per channel, 16 steps each way, and records the largest channel error
  // of the round trip; greys must come back exactly.
  int worst = 0;
  for (int r = 0; r < 256; r += 17)
    for (int g = 0; g < 256; g += 17)
      for (int b = 0; b < 256; b += 17) {
        std::uint8_t h, l, s, r2, g2, b2;
        RGBToHLS(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), h, l, s);
        HLSToRGB(h, l, s, r2, g2, b2);
        worst = std::max({worst, std::abs(r - r2), std::abs(g - g2), std::abs(b - b2)});
        if (r == g && g == b) {
          EXPECT_EQ(r2, r);
        }
      }
  EXPECT_LE(worst, 4);
}

TEST(LibGraphTest, HueToValueWrapsOnceAndFollowsTheFourRanges) {
  // With a hue scale of 240 the expected values trace the ranges: 10 is a quarter of the way up
  // the first 40-wide rise, 250 wraps to 10, -10 wraps to 230 and holds the low value, 100 is on
  // the flat top, and 140 is halfway down the fall from 120 to 160.
  const std::pair<double, double> cases[] = {{10, 0.25}, {250, 0.25}, {-10, 0.0}, {100, 1.0}, {140, 0.5}, {200, 0.0}};
  for (const auto& [hue, value] : cases) EXPECT_DOUBLE_EQ(HueToValue(0, 1, hue), value) << hue;
}

TEST(LibGraphTest, ClampByteAndRectangleTests) {
  EXPECT_EQ(ClampByte(-1), 0);
  EXPECT_EQ(ClampByte(256), 255);
  EXPECT_EQ(ClampByte(77), 77);
  // RectFits compares sizes only, so a 10 x 10 rectangle far from the origin still fits in 20 x
  // 20, while a width of 21 does not.
  EXPECT_TRUE(RectFits(Rect(100, 100, 110, 110), Rect(0, 0, 20, 20)));
  EXPECT_FALSE(RectFits(Rect(0, 0, 21, 5), Rect(0, 0, 20, 20)));
  EXPECT_TRUE(RectInside(Rect(0, 0, 20, 20), Rect(0, 0, 20, 20)));
  EXPECT_FALSE(RectInside(Rect(100, 100, 110, 110), Rect(0, 0, 20, 20)));
  // RectInside also checks position, so a left edge of -1 falls outside.
  EXPECT_FALSE(RectInside(Rect(-1, 0, 5, 5), Rect(0, 0, 20, 20)));
}

struct DrawCase {
  const char* name;
  Rows picture;
  TRect source;
  int destWidth, destHeight;
  bool tile;
  Rows expected;
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class DrawBitmapRectTest : public testing::TestWithParam<DrawCase> {};

TEST_P(DrawBitmapRectTest, DrawsTheSourceIntoTheDestination) {
  TBitmap picture, target;
  PaintRows(picture, GetParam().picture);
  // The destination starts at (1, 1), so a one-pixel white rim surrounds it.
  target.SetSize(GetParam().destWidth + 2, GetParam().destHeight + 2);  // a white rim shows overdrawing
  DrawBitmapRect(target.Canvas(), Bounds(1, 1, GetParam().destWidth, GetParam().destHeight), picture,
                 GetParam().source, GetParam().tile);
  EXPECT_EQ(ReadRows(target), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawBitmapRectTest,
    testing::Values(
        DrawCase{"StretchesWithoutTile", {"rg", "by"}, Rect(0, 0, 2, 2), 4, 2, false,
                 {"......", ".rrgg.", ".bbyy.", "......"}},
        DrawCase{"ShrinksWhenDestFits", {"rrgg"}, Rect(0, 0, 4, 1), 2, 1, true, {"....", ".rg.", "...."}},
        DrawCase{"RepeatsAcrossAndCutsAtTheRight", {"rgk", "byk"}, Rect(0, 0, 2, 1), 5, 1, true,
                 {".......", ".rgrgr.", "......."}},
        DrawCase{"RepeatsBothWays", {"rg", "by"}, Rect(0, 0, 2, 2), 3, 3, true,
                 {".....", ".rgr.", ".byb.", ".rgr.", "....."}},
        DrawCase{"SourceOutsideTheBitmapIsTiledFirst", {"rg"}, Rect(1, 0, 4, 1), 3, 1, false,
                 {".....", ".grg.", "....."}},
        DrawCase{"ZeroWidthSourceDrawsNothing", {"rg"}, Rect(1, 0, 1, 1), 3, 1, true, {".....", ".....", "....."}},
        DrawCase{"NegativeSourceDrawsNothing", {"rg"}, Rect(2, 0, 1, 1), 3, 1, true, {".....", ".....", "....."}},
        DrawCase{"ZeroSizeDestDrawsNothing", {"rg"}, Rect(0, 0, 2, 1), 0, 1, true, {"..", "..", ".."}}),
    [](const auto& info) { return info.param.name; });

TEST(LibGraphTest, TileBitmapCoversSourcesLeftOfTheOrigin) {
  TBitmap picture, target;
  PaintRows(picture, {"rg"});
  target.SetSize(4, 1);
  // Column -1 of the source wraps to the picture's last column, giving g r g, and the fourth
  // target column is left white.
  TileBitmap(target.Canvas(), Rect(-1, 0, 2, 1), picture);
  EXPECT_EQ(ReadRows(target), Rows({"grg."}));
}

TEST(LibGraphTest, ShiftBitmapBrightnessStopsAtLightness240) {
  TBitmap bitmap;
  PaintRows(bitmap, {".rk"});
  // Unlike ShiftBrightness, which keeps white at white above, a bitmap's pixels all end at
  // lightness 240, so white becomes grey 240.
  ShiftBitmapBrightness(bitmap, 1000);
  for (int x = 0; x < 3; ++x) {
    std::uint8_t h, l, s;
    ColorToHLS(bitmap.Pixel(x, 0), h, l, s);
    EXPECT_EQ(l, 240) << x;
  }
  EXPECT_EQ(bitmap.Pixel(0, 0), RGB(240, 240, 240));
}

// Below the 240 cap a picture's pixels shade as the colours do.
TEST(LibGraphTest, ShiftBitmapBrightnessGivesTheSkinsShadesToEveryPixel) {
  const ShiftCase cases[] = {
      {16114652, -32, 15186859},
      {16114652, -48, 14722962},
      {15457231, -16, 14863032},
      {15457231, -100, 11235911},
  };
  for (const ShiftCase& c : cases) {
    TBitmap bitmap(2, 1);
    bitmap.SetPixel(0, 0, c.color);
    bitmap.SetPixel(1, 0, c.color);
    ShiftBitmapBrightness(bitmap, c.delta);
    EXPECT_EQ(bitmap.Pixel(0, 0), c.expected) << c.color << " by " << c.delta;
    EXPECT_EQ(bitmap.Pixel(1, 0), c.expected) << c.color << " by " << c.delta;
  }
}

// A picture of many colours, some repeated, shades each pixel as that colour alone shades.
TEST(LibGraphTest, ShiftBitmapBrightnessShadesAWholePictureAsEachPixelAlone) {
  // The mod-256 red and green and the (x * y) % 7 * 40 blue make many colours that repeat across
  // the picture, and each pixel is compared with a 1 x 1 bitmap shaded on its own.
  TBitmap picture(97, 61);
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) picture.SetPixel(x, y, RGB(x * 37 % 256, y * 53 % 256, (x * y) % 7 * 40));
  TBitmap shaded;
  shaded.Assign(picture);
  ShiftBitmapBrightness(shaded, -40);
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      TBitmap alone(1, 1);
      alone.SetPixel(0, 0, picture.Pixel(x, y));
      ShiftBitmapBrightness(alone, -40);
      ASSERT_EQ(shaded.Pixel(x, y), alone.Pixel(0, 0)) << x << "," << y;
    }
  }
}

TEST(LibGraphTest, BlendBitmapsWeighsTheBitmapByPercent) {
  // Own is grey 200 and other grey 100: at 100 percent own is kept, at 0 the other wins, and at 80
  // the result is 200 * 0.8 + 100 * 0.2 = 180.
  const std::pair<int, int> cases[] = {{100, 200}, {0, 100}, {80, 180}, {50, 150}};
  for (const auto& [percent, expected] : cases) {
    TBitmap own(2, 2), other(2, 2);
    own.Canvas().Brush.Color = RGB(200, 200, 200);
    own.Canvas().FillRect(own.BoundsRect());
    other.Canvas().Brush.Color = RGB(100, 100, 100);
    other.Canvas().FillRect(other.BoundsRect());
    BlendBitmaps(own, other, percent);
    EXPECT_EQ(own.Pixel(1, 1), RGB(expected, expected, expected)) << percent;
  }
}

TEST(LibGraphTest, BlendBitmapsWithASmallerOtherBlendsOnlyTheSharedArea) {
  TBitmap own, other;
  PaintRows(own, {"..", ".."});
  PaintRows(other, {"k"});
  // Only the 1 x 1 area the two share is blended; at 0 percent it takes the other's black, and the
  // rest of own stays white.
  BlendBitmaps(own, other, 0);
  EXPECT_EQ(ReadRows(own), Rows({"k.", ".."}));
}

}  // namespace
}  // namespace lumaqi
