// The look sets (defaults, notifications, derivation from one colour) and the
// two body painters.
#include "controls/ButtonLooks.h"

#include <gtest/gtest.h>

#include "controls/LibGraph.h"
#include "tests/controls_buttons/ButtonPixels.h"

namespace lumaqi {
namespace {

using Rows = std::vector<std::string>;

// The About window's OK button colour and what it derives.
constexpr TColor kOkColor = 15457231;

// DeriveFromColor must set all eight colours yet raise OnChange once, so a listener repaints one
// time per derivation. Disabled and NonClientArea keep the source colour itself, and Focus equals
// Down.
TEST(SDButtonColorTest, DerivesEveryColourFromOneWithOneNotification) {
  TSDButtonColor colors;
  int changes = 0;
  colors.OnChange = [&] { ++changes; };
  colors.DeriveFromColor(kOkColor);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(colors.Normal(), 15457231);
  EXPECT_EQ(colors.Down(), 15127236);
  EXPECT_EQ(colors.MouseOver(), 15786970);
  EXPECT_EQ(colors.Disabled(), 15457231);
  EXPECT_EQ(colors.Focus(), 15127236);
  EXPECT_EQ(colors.NonClientArea(), 15457231);
  EXPECT_EQ(colors.BorderLine(), 11235911);
  EXPECT_EQ(colors.BorderLineDefault(), 8935992);
}

// The font colours come from the same source colour. Down shares Normal's colour and Focus shares
// MouseOver's, and the whole derivation again counts as a single change.
TEST(SDButtonFontTest, DerivesTheFontColoursWithOneNotification) {
  TSDButtonFont fonts;
  int changes = 0;
  fonts.OnChange = [&] { ++changes; };
  fonts.DeriveFontColors(kOkColor);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(fonts.Normal().Color(), 5650724);
  EXPECT_EQ(fonts.Down().Color(), 5650724);
  EXPECT_EQ(fonts.MouseOver().Color(), 3810840);
  EXPECT_EQ(fonts.Disabled().Color(), 14863032);
  EXPECT_EQ(fonts.Focus().Color(), 3810840);
}

// Three kinds of change count once each: SetFont on one look, editing a stored font in place
// through its accessor (MouseOver().SetSize), and AssignAll, which writes all five looks but
// notifies only once.
TEST(SDButtonFontTest, AssigningOrChangingAFontNotifiesAndAssignAllCopiesOnce) {
  TSDButtonFont fonts;
  int changes = 0;
  fonts.OnChange = [&] { ++changes; };
  TFont bold;
  bold.SetStyle(fsBold);
  fonts.SetFont(blDown, bold);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(fonts.Down().SameAs(bold));
  fonts.MouseOver().SetSize(12);
  EXPECT_EQ(changes, 2);
  // Red is set first, so the comparison below would fail for any look AssignAll did not overwrite,
  // including Down, which already held the bold font.
  bold.SetColor(clRed);
  fonts.AssignAll(bold);
  EXPECT_EQ(changes, 3);
  for (TSDButtonLook look : {blNormal, blDown, blMouseOver, blDisabled, blFocus})
    EXPECT_TRUE(fonts.Font(look).SameAs(bold)) << look;
}

// These defaults are the offsets the button tests rely on: -8 for down and focus, +16 for hover,
// -100 and -125 for the two outlines. Only the look offsets and Enabled notify. Setting Down to
// its current -8 and changing either border-line offset leave the count at 0. A new Down,
// NonClientArea and Enabled each add one, for 3.
TEST(SDButtonBrightnessTest, DefaultsAndOnlyTheLookOffsetsNotify) {
  TSDButtonBrightness brightness;
  EXPECT_EQ(brightness.Normal(), 0);
  EXPECT_EQ(brightness.Down(), -8);
  EXPECT_EQ(brightness.MouseOver(), 16);
  EXPECT_EQ(brightness.Disabled(), 0);
  EXPECT_EQ(brightness.Focus(), -8);
  EXPECT_EQ(brightness.NonClientArea(), 0);
  EXPECT_EQ(brightness.BorderLine(), -100);
  EXPECT_EQ(brightness.BorderLineDefault(), -125);
  EXPECT_TRUE(brightness.Enabled());
  int changes = 0;
  brightness.OnChange = [&] { ++changes; };
  brightness.SetDown(-8);
  brightness.SetBorderLine(-32);
  brightness.SetBorderLineDefault(-40);
  EXPECT_EQ(changes, 0);
  brightness.SetDown(-10);
  brightness.SetNonClientArea(4);
  brightness.SetEnabled(false);
  EXPECT_EQ(changes, 3);
}

// Setting Focus to its current 64 is silent; only the change to 60 counts.
TEST(SDButtonOptBrightnessTest, DefaultsAndNotification) {
  TSDButtonOptBrightness brightness;
  EXPECT_EQ(brightness.Background(), 0);
  EXPECT_EQ(brightness.Normal(), 32);
  EXPECT_EQ(brightness.Disabled(), 0);
  EXPECT_EQ(brightness.Focus(), 64);
  int changes = 0;
  brightness.OnChange = [&] { ++changes; };
  brightness.SetFocus(64);
  brightness.SetFocus(60);
  EXPECT_EQ(changes, 1);
}

// Face and outline colours for the painter tests. The legend names the face shifted by +16, +12,
// -12 and -16 as the bevel shades.
constexpr TColor kFace = RGB(160, 170, 200);
constexpr TColor kLine = RGB(20, 30, 90);

// F face, L line, 1 and 2 the lit rings, 3 and 4 the shaded rings.
const std::map<char, TColor>& FrameLegend() {
  // Built once, on the first call. Letters maps any colour missing here to '?', so an unexpected
  // shade shows up as '?' in a failing row.
  static const std::map<char, TColor> legend = {
      {'F', kFace},
      {'L', kLine},
      {'1', ShiftBrightness(kFace, 16)},
      {'2', ShiftBrightness(kFace, 12)},
      {'3', ShiftBrightness(kFace, -12)},
      {'4', ShiftBrightness(kFace, -16)},
      {'.', clWhite},
  };
  return legend;
}

// One case: pressed and disabled choose the bevel, and the four flags switch the border sides on
// or off.
struct FlatFrameCase {
  const char* name;
  bool pressed, disabled;
  bool left, top, right, bottom;
  Rows expected;
};

// gtest calls PrintTo to describe a failing parameter, so the report shows the case name instead
// of raw bytes.
void PrintTo(const FlatFrameCase& c, std::ostream* os) { *os << c.name; }

class DrawFlatFrameTest : public testing::TestWithParam<FlatFrameCase> {};

// On 8 x 6 the outline takes the edge and two bevel rings fill the inside. The outer ring is +16
// on top and left and -12 on the other sides; the inner ring is +12 and -16. Pressing swaps the
// lit and shaded sides, and disabling leaves the face colour inside the outline.
TEST_P(DrawFlatFrameTest, DrawsFaceOutlineAndBevelRings) {
  const FlatFrameCase& c = GetParam();
  TBitmap bitmap(8, 6);
  TSDBorder border;
  border.SetLeft(c.left);
  border.SetTop(c.top);
  border.SetRight(c.right);
  border.SetBottom(c.bottom);
  DrawFlatFrame(bitmap.Canvas(), bitmap.BoundsRect(), ColorToRGB(kFace), kLine, c.pressed, c.disabled, border);
  EXPECT_EQ(test::Letters(bitmap, FrameLegend()), c.expected);
}

// In the last case only left and top are on. The outline and rings appear on just those sides, the
// rings end in a diagonal, and the right and bottom edges, outline pixels included, stay face
// colour.
INSTANTIATE_TEST_SUITE_P(
    Frames, DrawFlatFrameTest,
    testing::Values(
        FlatFrameCase{"LitFromTopLeft", false, false, true, true, true, true,
                      {"LLLLLLLL", "L111113L", "L122243L", "L124443L", "L133333L", "LLLLLLLL"}},
        FlatFrameCase{"PressedLitFromBottomRight", true, false, true, true, true, true,
                      {"LLLLLLLL", "L333331L", "L344421L", "L342221L", "L311111L", "LLLLLLLL"}},
        FlatFrameCase{"DisabledHasNoRings", false, true, true, true, true, true,
                      {"LLLLLLLL", "LFFFFFFL", "LFFFFFFL", "LFFFFFFL", "LFFFFFFL", "LLLLLLLL"}},
        FlatFrameCase{"RingsOnlyWhereTheBorderHasSides", false, false, true, true, false, false,
                      {"LLLLLLLF", "L11111FF", "L1222FFF", "L12FFFFF", "L1FFFFFF", "LFFFFFFF"}}),
    [](const auto& info) { return info.param.name; });

// A pixel just inside the outline: on the upper-left half (x, 1) and the
// lower-right half (x, height - 2) of a 40 x 20 body.
TEST(DrawRoundFrameTest, BevelFollowsTheOutlineLitUpperLeftAndShadedLowerRight) {
  // upper is expected at (20, 1) and lower at (20, 18).
  struct Case {
    bool pressed, disabled;
    TColor upper, lower;
  };
  // Pressing swaps the lit (+16) and shaded (-12) halves; a disabled body shows the plain face at
  // both points.
  const Case cases[] = {
      {false, false, ShiftBrightness(kFace, 16), ShiftBrightness(kFace, -12)},
      {true, false, ShiftBrightness(kFace, -12), ShiftBrightness(kFace, 16)},
      {false, true, ColorToRGB(kFace), ColorToRGB(kFace)},
  };
  for (const Case& c : cases) {
    TBitmap bitmap(40, 20);
    // Both flags after pressed are false here, so the outline keeps kLine; the next test sets them
    // and the red default line appears.
    DrawRoundFrame(bitmap.Canvas(), bitmap.BoundsRect(), kFace, kLine, clRed, c.pressed, false, false, c.disabled, 10);
    EXPECT_EQ(bitmap.Pixel(20, 1), c.upper) << "pressed " << c.pressed << " disabled " << c.disabled;
    EXPECT_EQ(bitmap.Pixel(20, 18), c.lower) << "pressed " << c.pressed << " disabled " << c.disabled;
    EXPECT_EQ(bitmap.Pixel(20, 0), kLine);
    EXPECT_EQ(bitmap.Pixel(0, 0), clWhite) << "the corner lies outside the rounded body";
    // The canvas must come back with no clip region, so later drawing on it is not confined to the
    // rounded body.
    EXPECT_FALSE(bitmap.Canvas().HasClip());
  }
}

// With both default flags set, the top and bottom centre of the outline take the default line
// colour, red, instead of kLine.
TEST(DrawRoundFrameTest, DefaultButtonIsOutlinedInTheDefaultLine) {
  TBitmap bitmap(40, 20);
  DrawRoundFrame(bitmap.Canvas(), bitmap.BoundsRect(), kFace, kLine, clRed, false, true, true, false, 10);
  EXPECT_EQ(bitmap.Pixel(20, 0), ColorToRGB(clRed));
  EXPECT_EQ(bitmap.Pixel(20, 19), ColorToRGB(clRed));
}

}  // namespace
}  // namespace lumaqi
