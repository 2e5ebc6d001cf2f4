// Glyph captions: placing glyph and text, which strip image each state shows,
// the disabled looks, and the image lists shared per size.
#include "controls/ButtonGlyph.h"

#include <gtest/gtest.h>

#include "controls/LibGraph.h"
#include "tests/controls_buttons/ButtonPixels.h"
#include "tests/platform_qt/TestPictures.h"

namespace lumaqi {
namespace {

using test::PaintRows;
using test::ReadRows;
using Rows = std::vector<std::string>;

// A middle grey face colour whose light and dark shades the disabled-look tests expect.
constexpr TColor kGrey = RGB(128, 128, 128);

TEST(CaptionTextTest, LeavesOutTheAcceleratorMarks) {
  // A single '&' is dropped, a doubled one stands for one '&', and a trailing one is dropped as
  // well.
  EXPECT_EQ(CaptionText("&OK"), "OK");
  EXPECT_EQ(CaptionText("Save && Exit"), "Save & Exit");
  EXPECT_EQ(CaptionText("Ex&it"), "Exit");
  EXPECT_EQ(CaptionText("End&"), "End");
}

struct LayoutCase {
  const char* name;
  TSDButtonLayout layout;
  int margin, spacing;
  bool rightToLeft;
  // Margin or spacing of -1 leaves that distance free; glyph is the expected top-left corner of
  // the glyph.
  TPoint glyph;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class GlyphOnlyLayoutTest : public testing::TestWithParam<LayoutCase> {};

// An 85 x 49 client with a 16 x 16 glyph and no text: spacing plays no part.
TEST_P(GlyphOnlyLayoutTest, PlacesTheGlyph) {
  const LayoutCase& c = GetParam();
  TBitmap bitmap(1, 1);
  const TGlyphLayout placed = LayoutGlyphAndText(bitmap.Canvas(), Rect(0, 0, 85, 49), {0, 0}, "", c.layout, c.margin,
                                                 c.spacing, {16, 16}, c.rightToLeft);
  EXPECT_EQ(placed.glyph, c.glyph);
  EXPECT_EQ(placed.text.Width(), 0);
}

// Centring rounds up: (85 - 16 + 1) / 2 = 35 across and (49 - 16 + 1) / 2 = 17 down. At a right
// margin of 5 the glyph starts at 85 - 5 - 16 = 64, and at a bottom margin of 2 it starts at 49 -
// 2 - 16 = 31. Right-to-left swaps the left and right layouts.
INSTANTIATE_TEST_SUITE_P(
    Layouts, GlyphOnlyLayoutTest,
    testing::Values(LayoutCase{"LeftCentred", lyGlyphLeft, -1, 4, false, {35, 17}},
                    LayoutCase{"LeftAtMargin", lyGlyphLeft, 5, 4, false, {5, 17}},
                    LayoutCase{"RightAtMargin", lyGlyphRight, 5, -1, false, {64, 17}},
                    LayoutCase{"TopCentredBothFree", lyGlyphTop, -1, -1, false, {35, 17}},
                    LayoutCase{"TopAtMargin", lyGlyphTop, 2, 4, false, {35, 2}},
                    LayoutCase{"BottomAtMargin", lyGlyphBottom, 2, 4, false, {35, 31}},
                    LayoutCase{"LeftReadsAsRightInRightToLeft", lyGlyphLeft, 5, 4, true, {64, 17}},
                    LayoutCase{"RightReadsAsLeftInRightToLeft", lyGlyphRight, 5, 4, true, {5, 17}}),
    [](const auto& info) { return info.param.name; });

TEST(LayoutGlyphAndTextTest, FreeMarginAndSpacingShareTheRoomEqually) {
  TBitmap bitmap(1, 1);
  const TSize text = MeasureCaption(bitmap.Canvas(), "Exit");
  const TGlyphLayout placed =
      LayoutGlyphAndText(bitmap.Canvas(), Rect(0, 0, 85, 49), {0, 0}, "Exit", lyGlyphLeft, -1, -1, {16, 16}, false);
  // The glyph's left edge is the margin that was worked out, and the gap to the text must equal
  // it.
  const int margin = placed.glyph.x;
  EXPECT_EQ(placed.text.left - (placed.glyph.x + 16), margin);  // spacing = margin
  EXPECT_GE(85 - placed.text.right, margin);                    // what the thirds leave over goes right
  EXPECT_LE(85 - placed.text.right, margin + 2);
  EXPECT_EQ(placed.text.Width(), text.cx);
  EXPECT_EQ(placed.text.top, (49 - text.cy + 1) / 2);
}

TEST(LayoutGlyphAndTextTest, TextFollowsTheGlyphAfterSpacingAndEverythingMovesWithClientAndOffset) {
  TBitmap bitmap(1, 1);
  const TSize text = MeasureCaption(bitmap.Canvas(), "Play");
  const TGlyphLayout placed = LayoutGlyphAndText(bitmap.Canvas(), Rect(10, 20, 95, 69), {1, 1}, "Play", lyGlyphTop, 3,
                                                 4, {16, 16}, false);
  // Both the client's top-left (10, 20) and the offset (1, 1) are added, and the text starts below
  // the top margin 3, the glyph 16 and the spacing 4.
  EXPECT_EQ(placed.glyph, (TPoint{10 + 35 + 1, 20 + 3 + 1}));
  EXPECT_EQ(placed.text, Bounds(10 + (85 - text.cx + 1) / 2 + 1, 20 + 3 + 16 + 4 + 1, text.cx, text.cy));
}

// A strip of 2 x 2 images, image i filled with the i-th of "rgby", its
// bottom-left pixel magenta: the see-through colour.
void PaintStrip(TBitmap& strip, int images) {
  Rows rows(2);
  for (int i = 0; i < images; ++i) {
    rows[0] += std::string(2, "rgby"[i]);
    rows[1] += std::string("m") + "rgby"[i];
  }
  strip.SetSize(2 * images, 2);
  PaintRows(strip, rows);
}

// The state's image drawn see-through over white.
Rows StateImage(TButtonGlyph& glyph, TSDButtonState state) {
  TBitmap shot(2, 2);
  const int index = glyph.MakeStateImage(state);
  glyph.List()->Draw(shot.Canvas(), index, 0, 0, true, clNone);
  return ReadRows(shot);
}

// A drawn image's bottom-left pixel is see-through, so it reads as the white behind it.
Rows Filled(char letter) { return {std::string(2, letter), std::string(".") + letter}; }

TEST(ButtonGlyphTest, EachStateShowsItsStripImageOrFallsBackToTheFirst) {
  struct Case {
    int images;
    TSDButtonState state;
    char letter;
  };
  // With four images up, down and hover take images 0, 1 and 2 while exclusive shows the first;
  // with three, down still gets its own image but hover falls back to the first; with one or two
  // every case shown falls back to the first.
  const Case cases[] = {
      {4, bsUp, 'r'},        {4, bsDown, 'g'},       {4, bsMouseOver, 'b'}, {4, bsExclusive, 'r'},
      {3, bsDown, 'g'},      {3, bsMouseOver, 'r'},  {2, bsDown, 'r'},      {2, bsMouseOver, 'r'},
      {1, bsDown, 'r'},      {1, bsMouseOver, 'r'},  {1, bsExclusive, 'r'},
  };
  for (const Case& c : cases) {
    TButtonGlyph glyph;
    TBitmap strip;
    PaintStrip(strip, c.images);
    glyph.SetGlyph(strip);
    ASSERT_EQ(glyph.NumGlyphs(), c.images);
    EXPECT_EQ(StateImage(glyph, c.state), Filled(c.letter)) << c.images << " images, state " << int(c.state);
  }
}

TEST(ButtonGlyphTest, DownAndHoverWithoutTheirOwnImageShareTheUpImage) {
  TButtonGlyph glyph;
  TBitmap strip;
  PaintStrip(strip, 1);
  glyph.SetGlyph(strip);
  const int up = glyph.MakeStateImage(bsUp);
  EXPECT_EQ(glyph.MakeStateImage(bsDown), up);
  EXPECT_EQ(glyph.MakeStateImage(bsMouseOver), up);
  // All three states map to one list entry rather than three copies.
  EXPECT_EQ(glyph.List()->Count(), 1);
}

TEST(ButtonGlyphTest, EmptyPictureGivesNoImage) {
  TButtonGlyph glyph;
  // With no picture there is nothing to draw, and every state asked gives -1.
  EXPECT_EQ(glyph.MakeStateImage(bsUp), -1);
  EXPECT_EQ(glyph.MakeStateImage(bsDisabled), -1);
}

// One image: the black pixels become an embossed silhouette, light one pixel
// down and right, dark in place; the face around it is see-through.
TEST(ButtonGlyphTest, DisabledSingleImageIsAnEmbossedSilhouetteOfItsBlackPixels) {
  TButtonGlyph glyph;
  TBitmap picture(4, 3);
  PaintRows(picture, {"mmmm", "mkkm", "mmmm"});
  glyph.SetGlyph(picture);
  glyph.SetFaceColor(kGrey);
  TBitmap shot(4, 3);
  const int index = glyph.MakeStateImage(bsDisabled);
  glyph.List()->Draw(shot.Canvas(), index, 0, 0, true, clNone);
  const std::map<char, TColor> legend = {
      {'.', clWhite}, {'L', ShiftBrightness(kGrey, 19)}, {'D', ShiftBrightness(kGrey, -50)}};
  // The dark copy sits on the black pixels in row 1, and the light copy is moved one pixel down
  // and right into row 2.
  EXPECT_EQ(test::Letters(shot, legend), (Rows{"....", ".DD.", "..LL"}));
}

// A strip: white turns light, grey dark, the see-through colour takes the
// face (and stays see-through); other colours keep theirs.
TEST(ButtonGlyphTest, DisabledStripImageRecoloursWhiteGreyAndTheSeeThroughColour) {
  TButtonGlyph glyph;
  TBitmap picture(6, 2);
  PaintRows(picture, {"..rrrr", "mmmmmm"});
  picture.SetPixel(1, 0, kGrey);
  glyph.SetGlyph(picture);
  ASSERT_EQ(glyph.NumGlyphs(), 3);
  glyph.SetFaceColor(clBlue);
  TBitmap shot(2, 2);
  shot.Canvas().Brush = {clBlack, bsSolid};
  shot.Canvas().FillRect(shot.BoundsRect());
  const int index = glyph.MakeStateImage(bsDisabled);
  glyph.List()->Draw(shot.Canvas(), index, 0, 0, true, clNone);
  const std::map<char, TColor> legend = {
      {'k', clBlack}, {'L', ShiftBrightness(clBlue, 19)}, {'D', ShiftBrightness(clBlue, -50)}};
  // The first 2 x 2 image has white at (0, 0) and grey at (1, 0), which become light and dark; its
  // magenta bottom row stays see-through, so the black behind shows.
  EXPECT_EQ(test::Letters(shot, legend), (Rows{"LD", "kk"}));
}

TEST(ButtonGlyphTest, NewFaceColourRemakesTheDisabledImage) {
  TButtonGlyph glyph;
  TBitmap picture(2, 2);
  PaintRows(picture, {"kk", "m."});
  glyph.SetGlyph(picture);
  glyph.SetFaceColor(clBlue);
  TBitmap shot(2, 2);
  glyph.MakeStateImage(bsDisabled);
  glyph.SetFaceColor(clRed);
  const int index = glyph.MakeStateImage(bsDisabled);
  // The image is drawn opaque here, and its black pixel must show the dark shade of the new face
  // colour, not of blue.
  glyph.List()->Draw(shot.Canvas(), index, 0, 0, false, clRed);
  EXPECT_EQ(shot.Pixel(0, 0), ShiftBrightness(clRed, -50));
}

TEST(ButtonGlyphTest, WholeNewPictureSetsNumGlyphsFromAStripAndOneLoadedInPlaceKeepsIt) {
  struct Case {
    int width, height;
    bool inPlace;
    int numGlyphs;
  };
  const Case cases[] = {
      {64, 16, false, 4}, {48, 16, false, 3}, {16, 16, false, 1}, {80, 16, false, 1},  // five would be too many
      {20, 16, false, 2},                                                                 // not a strip: kept
      {64, 16, true, 2},
  };
  for (const Case& c : cases) {
    TButtonGlyph glyph;
    glyph.SetNumGlyphs(2);
    TBitmap picture(c.width, c.height);
    int changes = 0;
    glyph.OnChange = [&] { ++changes; };
    if (c.inPlace)
      glyph.LoadGlyph(picture);
    else
      glyph.SetGlyph(picture);
    EXPECT_EQ(glyph.NumGlyphs(), c.numGlyphs) << c.width << " x " << c.height;
    EXPECT_EQ(changes, 1);
  }
}

TEST(ButtonGlyphTest, NumGlyphsIsHeldToOneToFour) {
  TButtonGlyph glyph;
  // Values above 4 are held to 4 and values below 1 to 1.
  glyph.SetNumGlyphs(7);
  EXPECT_EQ(glyph.NumGlyphs(), 4);
  glyph.SetNumGlyphs(0);
  EXPECT_EQ(glyph.NumGlyphs(), 1);
}

TEST(GlyphCacheTest, GlyphsOfOneSizeShareAListThatGoesWithTheLastGlyph) {
  // The cache exists only while a glyph holds a list, so no glyph may be left alive before this
  // test.
  ASSERT_EQ(GlyphCache(), nullptr);
  {
    TButtonGlyph a, b, c;
    TBitmap big(16, 16), small(8, 8);
    a.SetGlyph(big);
    b.SetGlyph(big);
    c.SetGlyph(small);
    a.MakeStateImage(bsUp);
    b.MakeStateImage(bsUp);
    b.MakeStateImage(bsDisabled);
    c.MakeStateImage(bsUp);
    EXPECT_EQ(a.List(), b.List());
    EXPECT_NE(a.List(), c.List());
    // a and b share the 16 x 16 list, which holds a's up image and b's up and disabled images,
    // three in all.
    EXPECT_EQ(a.List()->Count(), 3);
    EXPECT_EQ(GlyphCache()->ListCount(), 2);

    c.SetGlyph(big);  // lets go of the small list, which holds nothing any more
    EXPECT_EQ(GlyphCache()->ListCount(), 1);
    b.SetNumGlyphs(2);  // releases b's two images; a still holds one
    EXPECT_EQ(a.List()->Count(), 1);
  }
  EXPECT_EQ(GlyphCache(), nullptr);
}

TEST(GlyphListTest, AddTakesTheFirstFreeSlot) {
  // The list is built for 2 x 2 images; Delete frees a slot without moving later ones, and Count
  // counts only filled slots.
  TGlyphList list(2, 2);
  TBitmap image(2, 2);
  EXPECT_EQ(list.Add(image, clWhite), 0);
  EXPECT_EQ(list.Add(image, clWhite), 1);
  EXPECT_EQ(list.Add(image, clWhite), 2);
  list.Delete(1);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Add(image, clWhite), 1);
  EXPECT_EQ(list.Count(), 3);
}

// Disabled text is embossed in two shades of the face whatever colour the
// font has; other states draw in the font colour.
TEST(ButtonGlyphTest, DisabledTextIgnoresTheFontColour) {
  for (const TSDButtonState state : {bsUp, bsDisabled}) {
    TButtonGlyph glyph;
    glyph.SetFaceColor(kGrey);
    TBitmap shot(60, 20);
    shot.Canvas().Brush = {kGrey, bsSolid};
    shot.Canvas().FillRect(shot.BoundsRect());
    shot.Canvas().Font.SetColor(clRed);
    glyph.Draw(shot.Canvas(), shot.BoundsRect(), {0, 0}, "Exit", lyGlyphLeft, -1, 4, state, true, false);
    bool reddish = false;
    for (int y = 0; y < shot.Height(); ++y) {
      for (int x = 0; x < shot.Width(); ++x) {
        const TColor c = shot.Pixel(x, y);
        // A pixel counts as reddish when its red channel exceeds green by more than 40, which the
        // grey face and its shades never do.
        reddish = reddish || GetRValue(c) > GetGValue(c) + 40;
      }
    }
    EXPECT_EQ(reddish, state == bsUp) << "state " << int(state);
  }
}

}  // namespace
}  // namespace lumaqi
