/*
 * Tests the skinning controls: TSDBorder's side flags, TSDImage's nine-slice drawing, and
 * TSDBackground and TSDBoard as shown on screen. Pictures are painted from letter rows and read
 * back the same way, and Grab reads back what a widget paints. TSDBorder and TSDImage raise
 * OnChange only when a value really changes. A background builds its picture either from a loaded
 * JPEG, kept at its own size, or from a TSDImage rebuilt at the control's size and then
 * brightened. Controls placed on a background find the nearest TSDBackground, map their rectangles
 * into its picture, and paint the pixels under them, optionally tinted.
 */
#include <gtest/gtest.h>

#include "controls/LibGraph.h"
#include "controls/SDBackground.h"
#include "tests/platform_qt/TestPictures.h"

namespace lumaqi {
namespace {

using test::PaintRows;
using test::ReadRows;
using Rows = std::vector<std::string>;

// What a control shows on the screen, read back as a bitmap.
void Grab(QWidget& widget, TBitmap& shot) { shot.SetImage(widget.grab().toImage()); }

// Top and left start set, so setting them again is silent; bottom also starts set, so only its
// first clear counts, and the two changes are the top clear and that bottom clear.
TEST(SDBorderTest, NotifiesOnlyWhenAFlagChanges) {
  TSDBorder border;
  int changes = 0;
  border.OnChange = [&] { ++changes; };
  border.SetTop(true);
  border.SetLeft(true);
  EXPECT_EQ(changes, 0);
  border.SetTop(false);
  border.SetBottom(false);
  border.SetBottom(false);
  EXPECT_EQ(changes, 2);
}

struct BorderCase {
  const char* name;
  bool left, top, right, bottom;
  Rows expected;
};

void PrintTo(const BorderCase& c, std::ostream* os) { *os << c.name; }

class DrawBorderTest : public testing::TestWithParam<BorderCase> {};

// Each side leaves out one end point, and the next side covers it, so all four together close the
// rectangle.
TEST_P(DrawBorderTest, DrawsTheChosenSidesWithoutEndPoints) {
  TBitmap bitmap(5, 4);
  TSDBorder border;
  border.SetLeft(GetParam().left);
  border.SetTop(GetParam().top);
  border.SetRight(GetParam().right);
  border.SetBottom(GetParam().bottom);
  border.DrawBorder(bitmap.Canvas(), bitmap.BoundsRect(), clBlack);
  EXPECT_EQ(ReadRows(bitmap), GetParam().expected);
}

// In the 5 x 4 bitmap, left runs upward over rows 3 to 1, top runs rightward over columns 0 to 3,
// right runs downward over rows 0 to 2, and bottom runs leftward over columns 4 to 1.
INSTANTIATE_TEST_SUITE_P(
    Sides, DrawBorderTest,
    testing::Values(BorderCase{"All", true, true, true, true, {"kkkkk", "k...k", "k...k", "kkkkk"}},
                    BorderCase{"LeftUpwards", true, false, false, false, {".....", "k....", "k....", "k...."}},
                    BorderCase{"TopRightwards", false, true, false, false, {"kkkk.", ".....", ".....", "....."}},
                    BorderCase{"RightDownwards", false, false, true, false, {"....k", "....k", "....k", "....."}},
                    BorderCase{"BottomLeftwards", false, false, false, true, {".....", ".....", ".....", ".kkkk"}},
                    BorderCase{"None", false, false, false, false, {".....", ".....", ".....", "....."}}),
    [](const auto& info) { return info.param.name; });

TEST(SDImageTest, AssigningAPictureSetsMarginsToAThird) {
  TSDImage image;
  int changes = 0;
  image.OnChange = [&] { ++changes; };
  TBitmap picture(30, 31);
  image.SetBitmap(picture);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(image.HasPicture());
  // Each margin is a third of the picture side by integer division: 30 / 3 and 31 / 3 both give
  // 10.
  EXPECT_EQ(std::vector<int>({image.WidthFromLeft(), image.WidthFromRight(), image.WidthFromTop(),
                              image.WidthFromBottom()}),
            std::vector<int>({10, 10, 10, 10}));
  // Setting a margin to the value it already holds raises no change.
  image.SetWidthFromLeft(10);
  EXPECT_EQ(changes, 1);
  image.SetWidthFromLeft(3);
  EXPECT_EQ(changes, 2);
}

TEST(SDImageTest, NineSliceCopiesCornersAndRepeatsEdgesAndCentre) {
  TSDImage image;
  TBitmap picture;
  PaintRows(picture, {"krg", "byc", "mop"});
  image.SetBitmap(picture);
  TBitmap target(5, 4);
  image.DrawNineSlice(target.Canvas(), target.BoundsRect());
  // A 3 x 3 picture gives margins of 1: corners are copied, the one-pixel edges repeat across the
  // 3 middle columns and 2 middle rows, and y fills the centre.
  EXPECT_EQ(ReadRows(target), Rows({"krrrg", "byyyc", "byyyc", "mooop"}));
}

TEST(SDImageTest, NineSliceRepeatsTheTopMiddleAtNaturalSizeAndSkipsEmptyMiddles) {
  // 30 x 30 picture: the top-middle piece (10 x 10) has a black first column.
  TSDImage image;
  TBitmap picture(30, 30);
  picture.Canvas().Brush.Color = clRed;
  picture.Canvas().FillRect(picture.BoundsRect());
  picture.Canvas().Brush.Color = clBlack;
  picture.Canvas().FillRect(Rect(10, 0, 11, 10));
  image.SetBitmap(picture);
  // Top and bottom margins of 10 each use up the height of 20, so nothing is drawn at rows 20 and
  // 21.
  TBitmap target(100, 22);  // two rows below stay white: the middles have no height
  image.DrawNineSlice(target.Canvas(), Rect(0, 0, 100, 20));
  for (int x = 0; x < 100; ++x) {
    // The top-middle piece is columns 10 to 19, so across the 80-wide middle from x = 10 to 89 it
    // repeats every 10 pixels, putting its black column at 10, 20 and so on up to 80; x = 90 is
    // already the right corner.
    const bool stripe = x >= 10 && x < 90 && x % 10 == 0;
    EXPECT_EQ(target.Pixel(x, 5), stripe ? clBlack : clRed) << x;
  }
  EXPECT_EQ(target.Pixel(50, 20), clWhite);
}

TEST(SDImageTest, MarginsCoveringThePictureLeaveTheMiddleUndrawn) {
  TSDImage image;
  TBitmap picture;
  PaintRows(picture, {"kr", "by"});
  image.SetBitmap(picture);
  image.SetWidthFromLeft(1);
  image.SetWidthFromRight(1);
  image.SetWidthFromTop(1);
  image.SetWidthFromBottom(1);
  TBitmap target(5, 3);
  image.DrawNineSlice(target.Canvas(), target.BoundsRect());
  // A 2 x 2 picture with margins of 1 has middle pieces of zero size, so only the four corners are
  // drawn, at the destination's corners.
  EXPECT_EQ(ReadRows(target), Rows({"k...r", ".....", "b...y"}));
}

class SDBackgroundTest : public testing::Test {
 protected:
  // The control is 40 x 30 and shown, so grabbing it gives its painted pixels.
  SDBackgroundTest() {
    background.SetBounds(0, 0, 40, 30);
    background.show();
  }
  TSDBackground background;
};

TEST_F(SDBackgroundTest, WithoutPictureShowsItsColourAndChosenBorderSides) {
  background.SetColor(clYellow);
  background.Border().SetTop(true);
  background.Border().SetRight(true);
  TBitmap shot;
  Grab(background, shot);
  EXPECT_EQ(shot.Pixel(5, 0), clBlack);
  EXPECT_EQ(shot.Pixel(39, 29), clBlack);
  // Only the two chosen sides are drawn in black; the left column and bottom row show the fill
  // colour.
  EXPECT_EQ(shot.Pixel(0, 10), clYellow);
  EXPECT_EQ(shot.Pixel(10, 29), clYellow);
}

TEST_F(SDBackgroundTest, BorderChangeRaisesOnChangeOnlyOnRealChanges) {
  int changes = 0;
  background.OnChange = [&] { ++changes; };
  // On a background the top side starts clear, so the first call changes nothing and only turning
  // it on counts.
  background.Border().SetTop(false);
  background.Border().SetTop(true);
  EXPECT_EQ(changes, 1);
}

TEST_F(SDBackgroundTest, JpegKeepsItsSizeAndSitsAtTheTopLeft) {
  background.SetColor(clBlue);
  LoadBackgroundJpeg(background, test::EncodeJpeg(20, 10, RGB(250, 10, 10)), "Bg.jpg");
  // After the resize to 60 x 40 the JPEG is still 20 x 10, and the rest of the control shows the
  // blue fill; the red is compared within 4 because JPEG is lossy.
  background.resize(60, 40);
  EXPECT_EQ(background.BackgroundPicture().BoundsRect(), Rect(0, 0, 20, 10));
  TBitmap shot;
  Grab(background, shot);
  EXPECT_NEAR(GetRValue(shot.Pixel(19, 9)), 250, 4);
  EXPECT_EQ(shot.Pixel(20, 9), clBlue);
  EXPECT_EQ(shot.Pixel(59, 39), clBlue);
}

TEST_F(SDBackgroundTest, BadJpegRaisesAndKeepsThePreviousPicture) {
  LoadBackgroundJpeg(background, test::EncodeJpeg(8, 6, clWhite), "Bg.jpg");
  std::vector<std::uint8_t> cut = test::EncodeJpeg(16, 16, clBlack);
  // Halving the encoded bytes leaves a JPEG that cannot be read, which must throw and leave the 8
  // x 6 picture in place.
  cut.resize(cut.size() / 2);
  EXPECT_THROW(LoadBackgroundJpeg(background, cut, "Bg.jpg"), Exception);
  EXPECT_EQ(background.BackgroundPicture().BoundsRect(), Rect(0, 0, 8, 6));
}

TEST_F(SDBackgroundTest, NineSliceImageIsBuiltAtTheControlsSizeAndBrightened) {
  TSDImage image;
  TBitmap picture(3, 3);
  picture.Canvas().Brush.Color = RGB(100, 150, 200);
  picture.Canvas().FillRect(picture.BoundsRect());
  image.SetBitmap(picture);
  background.SetImage(&image);
  // The image's picture is rebuilt whenever the control's size changes, and the brightness shift
  // is applied to the rebuilt pixels as ShiftBrightness would shift the colour.
  EXPECT_EQ(background.BackgroundPicture().BoundsRect(), Rect(0, 0, 40, 30));
  background.resize(50, 35);
  EXPECT_EQ(background.BackgroundPicture().BoundsRect(), Rect(0, 0, 50, 35));
  background.SetBrightness(-40);
  TBitmap shot;
  Grab(background, shot);
  EXPECT_EQ(shot.Pixel(25, 20), ShiftBrightness(RGB(100, 150, 200), -40));
}

TEST_F(SDBackgroundTest, JpegWinsOverTheImageWhoseBitmapIsEmptied) {
  TSDImage image;
  TBitmap picture(6, 6);
  image.SetBitmap(picture);
  background.SetImage(&image);
  LoadBackgroundJpeg(background, test::EncodeJpeg(8, 4, clBlack), "Bg.jpg");
  // Loading the JPEG empties the image's bitmap but keeps its margins, which stay at 6 / 3 = 2.
  EXPECT_FALSE(image.HasPicture());
  EXPECT_EQ(image.WidthFromLeft(), 2);
  EXPECT_EQ(background.BackgroundPicture().BoundsRect(), Rect(0, 0, 8, 4));
}

TEST_F(SDBackgroundTest, DestroyedImageClearsTheReference) {
  auto image = std::make_unique<TSDImage>();
  background.SetImage(image.get());
  image.reset();
  // The background must not keep pointing at a destroyed TSDImage; the grab afterwards paints with
  // no image at all.
  EXPECT_EQ(background.Image(), nullptr);
  TBitmap shot;
  Grab(background, shot);  // paints without the image
}

// A background with a picture of letters, a board on it and a control on the board.
class SkinBackgroundTest : public testing::Test {
 protected:
  // The board is placed at (1, 1) with size 5 x 3 on the 6 x 4 background, and the control at (1,
  // 0) with size 3 x 2 on the board, so the control covers background columns 2 to 4 of rows 1 and
  // 2.
  SkinBackgroundTest() : board(&background), control(&board) {
    background.SetBounds(0, 0, 6, 4);
    PaintRows(background.BackgroundPicture(), {"krgbyc", "mopkrg", "bycmop", "krgbyc"});
    board.SetBounds(1, 1, 5, 3);
    control.SetBounds(1, 0, 3, 2);
    background.show();
  }
  TSDBackground background;
  TSDBoard board;
  TCustomControl control;
};

TEST_F(SkinBackgroundTest, FindsTheNearestBackgroundWithAPicture) {
  EXPECT_EQ(FindSkinBackground(&control), &background);
  EXPECT_EQ(FindSkinBackground(&board), &background);
  // The search starts at the parent, so a background never finds itself.
  EXPECT_EQ(FindSkinBackground(&background), nullptr);
  TSDBackground inner(&board);
  TCustomControl onInner(&inner);
  // The search stops at the nearest TSDBackground and gives nullptr when that one has no picture,
  // rather than going on to the outer background.
  EXPECT_EQ(FindSkinBackground(&onInner), nullptr);  // the inner one has no picture
}

TEST_F(SkinBackgroundTest, MapsControlRectanglesIntoTheBackground) {
  EXPECT_EQ(MapRectFromControl(background, control, control.ClientRect()), Rect(2, 1, 5, 3));
}

TEST_F(SkinBackgroundTest, PaintsExactlyThePixelsUnderTheControl) {
  TBitmap bitmap(3, 2);
  PaintBackgroundUnder(background, control, bitmap.Canvas(), bitmap.BoundsRect(), 0);
  // Row 1 "mopkrg" gives "pkr" at columns 2 to 4, and row 2 "bycmop" gives "cmo".
  EXPECT_EQ(ReadRows(bitmap), Rows({"pkr", "cmo"}));
}

TEST_F(SkinBackgroundTest, TintKeepsEightyPercentOfThePictureAfterTheBrightnessShift) {
  PaintRows(background.BackgroundPicture(), {"......", "......", "......", "......"});
  TBitmap bitmap(3, 2);
  PaintBackgroundUnder(background, control, bitmap.Canvas(), bitmap.BoundsRect(), -55, clBlack);
  const int shifted = GetRValue(ShiftBrightness(clWhite, -55));
  // White is shifted by -55 first, then 80 percent of that is kept and 20 percent taken from the
  // black tint, which adds nothing.
  EXPECT_EQ(bitmap.Pixel(2, 1), RGB(shifted * 80 / 100, shifted * 80 / 100, shifted * 80 / 100));
}

TEST_F(SkinBackgroundTest, BoardShowsTheBackgroundUnderIt) {
  TBitmap shot;
  Grab(board, shot);
  // The board's first row maps to background row 1, whose column 1 is 'o'; the control covers
  // board columns 1 to 3 of the first two rows, so only row 2, which is background row 3 "krgbyc"
  // from column 1, is checked in full.
  EXPECT_EQ(ReadRows(shot)[0].substr(0, 1), "o");
  EXPECT_EQ(ReadRows(shot)[2], "rgbyc");
}

TEST(SDBoardTest, WithoutBackgroundFillsItsColour) {
  TSDBoard board;
  board.SetBounds(0, 0, 4, 3);
  board.SetColor(clLime);
  int paints = 0;
  // OnPaint must run during the grab, at least once.
  board.OnPaint = [&] { ++paints; };
  TBitmap shot;
  Grab(board, shot);
  EXPECT_EQ(shot.Pixel(3, 2), clLime);
  EXPECT_GE(paints, 1);
}

}  // namespace
}  // namespace lumaqi
