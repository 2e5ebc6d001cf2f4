// Symbol captions: which captions are symbols, the arrow shapes and where
// each symbol sits on the button.
#include "controls/Symbols.h"

#include <gtest/gtest.h>

#include "tests/controls_buttons/ButtonPixels.h"
#include "tests/platform_qt/TestPictures.h"

namespace lumaqi {
namespace {

using test::BoxOf;
using test::ReadRows;
using Rows = std::vector<std::string>;

// Draws the caption in black on a white w x h bitmap; returns whether it was a symbol.
bool DrawOn(TBitmap& bitmap, int w, int h, const std::string& caption, int shift = 0) {
  bitmap.SetSize(w, h);
  bitmap.Canvas().Brush = {clWhite, bsSolid};
  bitmap.Canvas().FillRect(bitmap.BoundsRect());
  bitmap.Canvas().Brush.Style = bsClear;
  bitmap.Canvas().Pen.Color = clBlack;
  return DrawSymbol(bitmap.Canvas(), bitmap.BoundsRect(), 3, shift, shift, caption);
}

TEST(PaintArrowTriangleTest, FillsTheTriangleInThePenColourAndKeepsPenAndBrush) {
  struct Case {
    TArrowDirection direction;
    Rows expected;
  };
  const Case cases[] = {
      {adRight, {"k...", "kk..", "kkk.", "kkkk", "kkk.", "kk..", "k..."}},
      {adLeft, {"...k", "..kk", ".kkk", "kkkk", ".kkk", "..kk", "...k"}},
      {adUp, {"...k...", "..kkk..", ".kkkkk.", "kkkkkkk"}},
      {adDown, {"kkkkkkk", ".kkkkk.", "..kkk..", "...k..."}},
  };
  for (const Case& c : cases) {
    TBitmap bitmap(int(c.expected[0].size()), int(c.expected.size()));
    bitmap.Canvas().Pen = {clBlack, 2};
    bitmap.Canvas().Brush = {clRed, bsClear};
    PaintArrowTriangle(bitmap.Canvas(), c.direction, {0, 0}, 3);
    EXPECT_EQ(ReadRows(bitmap), c.expected) << "direction " << c.direction;
    EXPECT_EQ(bitmap.Canvas().Pen.Width, 2);
    EXPECT_EQ(bitmap.Canvas().Brush.Color, clRed);
    EXPECT_EQ(bitmap.Canvas().Brush.Style, bsClear);
  }
}

// The main window's 14 x 14 arrow buttons: a horizontal arrow (4 x 7) at
// (5, 3), a vertical one (7 x 4) at (3, 5), one pixel further while held.
TEST(DrawSymbolTest, ArrowsAreAnchoredInTheMiddleAndMoveWithThePressedShift) {
  struct Case {
    const char* caption;
    int shift;
    TRect box;
  };
  const Case cases[] = {
      {"<-", 0, Bounds(5, 3, 4, 7)},  {"->", 0, Bounds(5, 3, 4, 7)},  {"<~", 0, Bounds(5, 3, 4, 7)},
      {"~>", 0, Bounds(5, 3, 4, 7)},  {"/\\", 0, Bounds(3, 5, 7, 4)}, {"\\/", 0, Bounds(3, 5, 7, 4)},
      {"<-", 1, Bounds(6, 4, 4, 7)},  {"/\\", 1, Bounds(4, 6, 7, 4)}, {">>", 0, Bounds(3, 3, 8, 7)},
      {"\\\\//", 0, Bounds(3, 3, 7, 8)},
  };
  for (const Case& c : cases) {
    TBitmap bitmap;
    ASSERT_TRUE(DrawOn(bitmap, 14, 14, c.caption, c.shift)) << c.caption;
    EXPECT_EQ(BoxOf(bitmap, clBlack), c.box) << c.caption << " shift " << c.shift;
  }
}

TEST(DrawSymbolTest, FilledShapesCoverTheirRectanglesAroundTheCentre) {
  // On 20 x 20 the centre is (10, 10).
  struct Case {
    const char* caption;
    TRect box;
  };
  const Case cases[] = {
      {"[]", Rect(8, 6, 12, 13)},
      {"<->", Rect(7, 9, 15, 11)},  // the minus reaches from -3 to +5
      {"<+>", Rect(6, 6, 14, 14)},
      {"...", Rect(4, 8, 15, 11)},  // three dots of 3 with a pixel between
  };
  for (const Case& c : cases) {
    TBitmap bitmap;
    ASSERT_TRUE(DrawOn(bitmap, 20, 20, c.caption)) << c.caption;
    EXPECT_EQ(BoxOf(bitmap, clBlack), c.box) << c.caption;
  }
}

TEST(DrawSymbolTest, AnyOtherCaptionIsNotASymbolAndDrawsNothing) {
  for (const char* caption : {"", "....", "-> ", " ->", "Exit", "<", "|||"}) {
    TBitmap bitmap;
    EXPECT_FALSE(DrawOn(bitmap, 14, 14, caption)) << caption;
    EXPECT_EQ(BoxOf(bitmap, clBlack), TRect{}) << caption;
  }
}

TEST(DrawSymbolTest, EveryCodeDrawsInsideTheButton) {
  for (const char* caption : {"~>", "->", "<~", "<-", "\\/", "/\\", ">>", "<<", "\\\\//", "//\\\\", "[]", "...",
                              "><", "\\/~", "@>", "<+>", "<->", ">|", "|<", "||"}) {
    TBitmap bitmap;
    ASSERT_TRUE(DrawOn(bitmap, 22, 23, caption)) << caption;
    const TRect box = BoxOf(bitmap, clBlack);
    EXPECT_GT(box.Width(), 0) << caption;
    EXPECT_TRUE(box.left >= 2 && box.top >= 2 && box.right <= 20 && box.bottom <= 21) << caption;
  }
}

}  // namespace
}  // namespace lumaqi
