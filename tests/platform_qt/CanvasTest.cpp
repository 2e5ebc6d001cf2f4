// Pixel rules of the canvas on a 24-bit bitmap.
#include <gtest/gtest.h>

#include "platform/qt/Bitmap.h"
#include "tests/platform_qt/TestPictures.h"

namespace lumaqi {
namespace {

using test::PaintRows;
using test::ReadRows;
using Rows = std::vector<std::string>;

// Resizes the bitmap and paints every pixel white, so each test starts from rows of '.'. The
// canvas keeps this white solid brush afterwards, so a later fill that sets no brush of its own
// also paints white.
TBitmap& White(TBitmap& bitmap, int width, int height) {
  bitmap.SetSize(width, height);
  bitmap.Canvas().Brush = TBrush{clWhite, bsSolid};
  bitmap.Canvas().FillRect(bitmap.BoundsRect());
  return bitmap;
}

// One line case: the pen is moved to from, LineTo draws to to, and expected holds the rows that
// ReadRows must give back; name labels the instantiated test.
struct LineCase {
  const char* name;
  TPoint from, to;
  Rows expected;
};

// Lets gtest print only the case's name in its messages instead of the bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class CanvasLineTest : public testing::TestWithParam<LineCase> {};

// LineTo colours the start pixel but never the end pixel. For example, Rightwards from (0, 1) to
// (4, 1) colours x = 0 to 3 of row 1 and leaves x = 4 white.
TEST_P(CanvasLineTest, LeavesOutTheEndPoint) {
  TBitmap bitmap;
  White(bitmap, 5, 4);
  bitmap.Canvas().Pen = TPen{clBlack, 1, psSolid};
  bitmap.Canvas().MoveTo(GetParam().from.x, GetParam().from.y);
  bitmap.Canvas().LineTo(GetParam().to.x, GetParam().to.y);
  EXPECT_EQ(ReadRows(bitmap), GetParam().expected);
  // The pen still ends exactly on the target, although that pixel was not drawn.
  EXPECT_EQ(bitmap.Canvas().PenPos(), GetParam().to);
}

// The lambda turns each case's name into the test's name. ZeroLength draws nothing, because its
// start is also its excluded end, and Diagonal (0, 0) to (3, 3) colours three pixels.
INSTANTIATE_TEST_SUITE_P(
    Lines, CanvasLineTest,
    testing::Values(LineCase{"Rightwards", {0, 1}, {4, 1}, {".....", "kkkk.", ".....", "....."}},
                    LineCase{"Leftwards", {4, 1}, {0, 1}, {".....", ".kkkk", ".....", "....."}},
                    LineCase{"Downwards", {2, 0}, {2, 3}, {"..k..", "..k..", "..k..", "....."}},
                    LineCase{"Upwards", {2, 3}, {2, 0}, {".....", "..k..", "..k..", "..k.."}},
                    LineCase{"Diagonal", {0, 0}, {3, 3}, {"k....", ".k...", "..k..", "....."}},
                    LineCase{"ZeroLength", {2, 2}, {2, 2}, {".....", ".....", ".....", "....."}}),
    [](const auto& info) { return info.param.name; });

// With psClear, LineTo paints nothing, yet PenPos still moves to the target (3, 0), one column
// past the bitmap's last.
TEST(CanvasTest, ClearPenDrawsNoLineButMovesThePen) {
  TBitmap bitmap;
  White(bitmap, 3, 1);
  bitmap.Canvas().Pen.Style = psClear;
  bitmap.Canvas().LineTo(3, 0);
  EXPECT_EQ(ReadRows(bitmap), Rows({"..."}));
  EXPECT_EQ(bitmap.Canvas().PenPos(), TPoint({3, 0}));
}

// Rect(1, 1, 6, 5) is outlined over columns 1 to 5 and rows 1 to 4, because right and bottom are
// exclusive. The brush fills the 3 x 2 pixels inside the outline.
TEST(CanvasTest, RectangleExcludesRightAndBottomEdges) {
  TBitmap bitmap;
  White(bitmap, 7, 6);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen = TPen{clBlack, 1, psSolid};
  canvas.Brush = TBrush{clRed, bsSolid};
  canvas.Rectangle(Rect(1, 1, 6, 5));
  EXPECT_EQ(ReadRows(bitmap), Rows({".......", ".kkkkk.", ".krrrk.", ".krrrk.", ".kkkkk.", "......."}));
}

// With no pen, Rect(1, 1, 5, 4) is filled over columns 1 to 3 and rows 1 to 2, one pixel short of
// the right and bottom limits on each side.
TEST(CanvasTest, RectangleWithoutPenFillsOnePixelLess) {
  TBitmap bitmap;
  White(bitmap, 5, 4);
  bitmap.Canvas().Pen.Style = psClear;
  bitmap.Canvas().Brush = TBrush{clBlue, bsSolid};
  bitmap.Canvas().Rectangle(Rect(1, 1, 5, 4));
  EXPECT_EQ(ReadRows(bitmap), Rows({".....", ".bbb.", ".bbb.", "....."}));
}

// FillRect(1, 0, 3, 2) covers x = 1 to 2 and y = 0 to 1. The second fill uses bsClear over the
// whole bitmap and must change nothing, so green stays inside and white stays outside.
TEST(CanvasTest, FillRectCoversLeftToRightMinusOneAndClearBrushFillsNothing) {
  TBitmap bitmap;
  White(bitmap, 4, 3);
  bitmap.Canvas().Brush = TBrush{clGreen, bsSolid};
  bitmap.Canvas().FillRect(Rect(1, 0, 3, 2));
  bitmap.Canvas().Brush = TBrush{clRed, bsClear};
  bitmap.Canvas().FillRect(bitmap.BoundsRect());
  const TColor g = clGreen;
  EXPECT_EQ(bitmap.Pixel(1, 0), g);
  EXPECT_EQ(bitmap.Pixel(2, 1), g);
  EXPECT_EQ(bitmap.Pixel(3, 0), clWhite);
  EXPECT_EQ(bitmap.Pixel(1, 2), clWhite);
}

// clBtnFace is a system colour, and the pixel must hold the RGB that ColorToRGB resolves it to.
TEST(CanvasTest, SystemColoursAreResolvedWhenDrawing) {
  TBitmap bitmap;
  White(bitmap, 1, 1);
  bitmap.Canvas().Brush = TBrush{clBtnFace, bsSolid};
  bitmap.Canvas().FillRect(bitmap.BoundsRect());
  EXPECT_EQ(bitmap.Pixel(0, 0), ColorToRGB(clBtnFace));
}

// A black outline around a fill of the brush's colour: every pixel the
// outline encloses is filled, none is left white along slanted edges.
TEST(CanvasTest, PolygonIsFilledAndOutlinedWithinItsPoints) {
  // The expected rows also set each case's bitmap size: the width comes from the first row and the
  // height from the row count.
  struct Case {
    const char* name;
    TColor brush;
    std::vector<TPoint> points;
    Rows rows;
  };
  const Case cases[] = {
      {"the buttons' right arrow for s = 3, 4 x 7 pixels",
       clBlack,
       {{1, 1}, {4, 4}, {1, 7}},
       {"......", ".k....", ".kk...", ".kkk..", ".kkkk.", ".kkk..", ".kk...", ".k....", "......"}},
      {"a slanted outline in another colour than the fill",
       clRed,
       {{1, 1}, {7, 4}, {1, 7}},
       {".........", ".k.......", ".kkk.....", ".krrkk...", ".krrrrkk.", ".krrrkk..", ".krkk....", ".kk......",
        "........."}},
  };
  for (const Case& c : cases) {
    TBitmap bitmap;
    White(bitmap, int(c.rows.front().size()), int(c.rows.size()));
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen = TPen{clBlack, 1, psSolid};
    canvas.Brush = TBrush{c.brush, bsSolid};
    // Unlike LineTo, the vertex pixels are painted. In the first case, row 4 runs to x = 4, which
    // is the point (4, 4), and the left edge closes the shape from (1, 7) back to (1, 1).
    canvas.Polygon(c.points);
    EXPECT_EQ(ReadRows(bitmap), c.rows) << c.name;
  }
}

// The clip Rect(1, 0, 3, 1) lets a fill of the whole bitmap reach only x = 1 to 2 of row 0. After
// ClearClip, the red pixel at (0, 1), outside the old clip, shows that drawing reaches everywhere
// again.
TEST(CanvasTest, ClipRectKeepsDrawingInsideUntilCleared) {
  TBitmap bitmap;
  White(bitmap, 4, 2);
  TCanvas& canvas = bitmap.Canvas();
  canvas.SetClipRect(Rect(1, 0, 3, 1));
  canvas.Brush = TBrush{clBlack, bsSolid};
  canvas.FillRect(bitmap.BoundsRect());
  EXPECT_EQ(ReadRows(bitmap), Rows({".kk.", "...."}));
  canvas.ClearClip();
  // Only the colour changes here; the style stays bsSolid from the brush assigned above.
  canvas.Brush.Color = clRed;
  canvas.FillRect(Rect(0, 1, 1, 2));
  EXPECT_EQ(ReadRows(bitmap), Rows({".kk.", "r..."}));
}

// (6, 6) and (7, 7) lie past the slanted edge x + y = 8, so they stay white, while (2, 2) is
// inside the triangle.
TEST(CanvasTest, ClipPolygonLimitsDrawingToTheTriangle) {
  TBitmap bitmap;
  White(bitmap, 8, 8);
  TCanvas& canvas = bitmap.Canvas();
  canvas.SetClipPolygon({{0, 0}, {8, 0}, {0, 8}});
  canvas.Brush = TBrush{clBlack, bsSolid};
  canvas.FillRect(bitmap.BoundsRect());
  EXPECT_EQ(bitmap.Pixel(0, 0), clBlack);
  EXPECT_EQ(bitmap.Pixel(2, 2), clBlack);
  EXPECT_EQ(bitmap.Pixel(7, 7), clWhite);
  EXPECT_EQ(bitmap.Pixel(6, 6), clWhite);
}

// cmSrcAnd ANDs each channel. At x = 1 this gives 0xF0 & 0x3C = 0x30, 0x0F & 0x3C = 0x0C and 0xFF
// & 0x00 = 0x00. At x = 2 the all-ones source leaves the target as it was, and x = 0 lies outside
// the copied area.
TEST(CanvasTest, AndCopyKeepsOnlyBitsSetInBoth) {
  TBitmap target, source;
  target.SetSize(3, 1);
  for (int x = 0; x < 3; ++x) target.SetPixel(x, 0, RGB(0xF0, 0x0F, 0xFF));
  source.SetSize(2, 1);
  source.SetPixel(0, 0, RGB(0x3C, 0x3C, 0x00));
  source.SetPixel(1, 0, RGB(0xFF, 0xFF, 0xFF));
  target.Canvas().BitBlt(1, 0, 2, 1, source, 0, 0, cmSrcAnd);
  EXPECT_EQ(target.Pixel(0, 0), RGB(0xF0, 0x0F, 0xFF));
  EXPECT_EQ(target.Pixel(1, 0), RGB(0x30, 0x0C, 0x00));
  EXPECT_EQ(target.Pixel(2, 0), RGB(0xF0, 0x0F, 0xFF));
}

// The 2 x 1 source "kr" is stretched over the 4 x 2 target, so each source pixel spans two
// columns. ANDing with white yields the source colour, and the clip ends at x = 3, which leaves
// column 3 white.
TEST(CanvasTest, AndCopyRespectsTheClipAndStretches) {
  TBitmap target, source;
  White(target, 4, 2);
  PaintRows(source, {"kr"});
  target.Canvas().SetClipRect(Rect(0, 0, 3, 2));
  target.Canvas().CopyMode = cmSrcAnd;
  target.Canvas().CopyRect(target.BoundsRect(), source, source.BoundsRect());
  EXPECT_EQ(ReadRows(target), Rows({"kkr.", "kkr."}));
}

// Going from 2 x 2 to 4 x 4 doubles every pixel. With no mode given, BitBlt copies source row 1
// ("by") unchanged to (1, 1).
TEST(CanvasTest, StretchCopyIsNearestNeighbourAndOneToOneIsExact) {
  TBitmap target, source;
  PaintRows(source, {"rg", "by"});
  target.SetSize(4, 4);
  target.Canvas().StretchBlt(target.BoundsRect(), source, source.BoundsRect());
  EXPECT_EQ(ReadRows(target), Rows({"rrgg", "rrgg", "bbyy", "bbyy"}));
  target.Canvas().BitBlt(1, 1, 2, 1, source, 0, 1);
  EXPECT_EQ(ReadRows(target), Rows({"rrgg", "rbyg", "bbyy", "bbyy"}));
}

// The source and target overlap, shifted right by one. The result "rrgb" rather than "rrrr" shows
// the source is read as it was before any write.
TEST(CanvasTest, CopyWithinOneBitmapReadsThePixelsAsTheyWere) {
  TBitmap bitmap;
  PaintRows(bitmap, {"rgb."});
  bitmap.Canvas().BitBlt(1, 0, 3, 1, bitmap, 0, 0);
  EXPECT_EQ(ReadRows(bitmap), Rows({"rrgb"}));
}

TEST(CanvasTest, DrawTransparentLeavesKeyColouredPixelsAlone) {
  TBitmap target, source;
  PaintRows(target, {"kkk"});
  PaintRows(source, {"rmb"});
  target.Canvas().DrawTransparent(0, 0, source, clFuchsia);
  EXPECT_EQ(ReadRows(target), Rows({"rkb"}));
}

// The bitmap was never sized, so the fill, the draw and the line must all leave it empty without
// failing.
TEST(CanvasTest, DrawingOnAnEmptyBitmapDoesNothing) {
  TBitmap empty, source;
  PaintRows(source, {"r"});
  empty.Canvas().FillRect(Rect(0, 0, 10, 10));
  empty.Canvas().Draw(0, 0, source);
  empty.Canvas().LineTo(5, 5);
  EXPECT_TRUE(empty.Empty());
}

// The height of TextExtent is the same for any text, even empty text, and it equals LineHeight.
// Only the width depends on the text, and it is 0 for an empty string.
TEST(CanvasTest, TextHeightIsAscentPlusDescentWhateverTheText) {
  TCanvas canvas;
  canvas.Font.SetSize(12);
  const TSize tall = canvas.TextExtent(u"Ägyptj");
  const TSize flat = canvas.TextExtent(u"ace");
  const TSize none = canvas.TextExtent(u"");
  EXPECT_EQ(tall.cy, flat.cy);
  EXPECT_EQ(none.cy, flat.cy);
  EXPECT_EQ(canvas.LineHeight(), flat.cy);
  EXPECT_EQ(none.cx, 0);
  EXPECT_GT(tall.cx, flat.cx);
  EXPECT_GE(flat.cy, canvas.Font.PixelSize());
  EXPECT_EQ(canvas.TextWidth("ace"), flat.cx);
}

TEST(CanvasTest, TextOutDrawsInTheFontColourInsideItsExtent) {
  TBitmap bitmap;
  White(bitmap, 60, 30);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Font.SetSize(14);
  canvas.Font.SetColor(clBlack);
  // With bsClear the text background is not filled, so only glyph pixels can differ from white.
  canvas.Brush.Style = bsClear;
  canvas.TextOut(5, 5, std::string_view("HH"));
  const TSize extent = canvas.TextExtent(std::string_view("HH"));
  // Every non-white pixel is counted as inside or outside the extent placed at (5, 5). More than
  // 10 inside shows that glyphs were drawn, and none outside shows they stay within the extent.
  int inside = 0, outside = 0;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (bitmap.Pixel(x, y) == clWhite) continue;
      const bool within = x >= 5 && x < 5 + extent.cx && y >= 5 && y < 5 + extent.cy;
      (within ? inside : outside)++;
    }
  EXPECT_GT(inside, 10);
  EXPECT_EQ(outside, 0);
}

// The solid brush fills the extent first, so the text origin (2, 2) turns yellow even where no
// glyph lies. The far corner is beyond the extent of "i" and stays white.
TEST(CanvasTest, TextOutWithSolidBrushFillsTheExtentFirst) {
  TBitmap bitmap;
  White(bitmap, 40, 30);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Brush = TBrush{clYellow, bsSolid};
  canvas.TextOut(2, 2, u"i");
  EXPECT_EQ(bitmap.Pixel(2, 2), clYellow);
  EXPECT_EQ(bitmap.Pixel(39, 29), clWhite);
}

}  // namespace
}  // namespace lumaqi
