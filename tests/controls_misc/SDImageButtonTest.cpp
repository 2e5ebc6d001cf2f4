// The image button: the frame each state shows, hovering, pressing, groups,
// the mouse mask, see-through pixels, cursors, the disabled look and sounds.
#include "controls/SDImageButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/SDBackground.h"
#include "platform/qt/SoundPlayer.h"
#include "tests/controls_misc/MouseDriver.h"
#include "tests/controls_misc/WaveFile.h"
#include "tests/platform_qt/TestPictures.h"

namespace lumaqi {
namespace {

using S = TSDImageButton;
using test::Click;
using test::Enter;
using test::LetterColor;
using test::Move;
using test::Press;
using test::Release;

// PaintStrip and ShownFrame share this table: index f is frame f, so a letter read back off the
// screen names the frame shown, for example 'r' is frame 0 and 'c' is frame 4.
constexpr char kFrameLetters[] = "rgbycmop";

// A strip of frames 4 x 3 pixels, frame f filled with the f-th letter of
// "rgbycmop" except its bottom-left pixel, which is white: the strip's
// transparent colour.
void PaintStrip(TBitmap& strip, int frames) {
  // One string per pixel row; each frame appends four characters to every row, so two frames give
  // "rrrrgggg", "rrrrgggg" and ".rrr.ggg".
  std::vector<std::string> rows(3);
  for (int f = 0; f < frames; ++f) {
    const char c = kFrameLetters[f];
    rows[0] += std::string(4, c);
    rows[1] += std::string(4, c);
    // The leading '.' puts the white pixel at column 0 of the bottom row of every frame, so (0, 2)
    // is the transparent pixel that the mask and transparency tests aim at.
    rows[2] += std::string(".") + std::string(3, c);
  }
  // The bitmap gets its final size, 4 pixels per frame by 3, before the rows are painted into it.
  strip.SetSize(4 * frames, 3);
  test::PaintRows(strip, rows);
}

// The letter of the frame the button shows, read from the screen at (1, 1).
char ShownFrame(TSDImageButton& button) {
  // Reads the parent's shot at the button's offset, so the check covers what the board really
  // composes; (1, 1) is painted in every frame because only (0, 2) is white.
  const TColor shown = test::PixelAt(test::Shot(*button.parentWidget()), button.x() + 1, button.y() + 1);
  for (int f = 0; f < 8; ++f)
    if (LetterColor(kFrameLetters[f]) == shown) return kFrameLetters[f];
  // Any colour outside the table, such as the board's grey or white, gives '?' and fails the
  // comparison.
  return '?';
}

// A grey board to put buttons on; shown, so that hit tests find the buttons.
class ImageButtonTest : public testing::Test {
 protected:
  // A 60 x 20 board fits buttons at left 0 and left 10 side by side; it is shown because the hit
  // tests need visible widgets.
  ImageButtonTest() {
    host.SetBounds(0, 0, 60, 20);
    host.SetColor(clGray);
    host.show();
  }

  // The button is created with the board as its parent, so the returned reference stays valid for
  // the whole test.
  TSDImageButton& AddButton(int frames, int left = 0) {
    auto* button = new TSDImageButton(&host);
    TBitmap strip;
    PaintStrip(strip, frames);
    button->SetGlyphNumber(frames);
    button->SetGlyph(strip);
    button->move(left, 0);
    button->show();
    // Stores the sender rather than a count, so the group tests can check both which buttons
    // clicked and in what order.
    button->OnClick = [this, button] { clicks.push_back(button); };
    return *button;
  }

  TSDBoard host;
  std::vector<TSDImageButton*> clicks;
};

// The digits are frame numbers in state order; with 5 frames "01234143" means Latched takes frame
// 4, LatchedPressed falls back to 1, LatchedHot to 4 and LatchedDisabled to 3.
TEST(ImageButtonFrames, EachStateShowsItsFrameOrTheFallbackForShortStrips) {
  struct Row {
    int frames;
    const char* expected;  // frame of Up, Pressed, Hot, Disabled, Latched, LatchedPressed, LatchedHot, LatchedDisabled
  };
  const Row rows[] = {{2, "01001110"}, {3, "01201110"}, {4, "01231113"}, {5, "01234143"},
                      {6, "01234543"}, {7, "01234563"}, {8, "01234567"}};
  for (const Row& row : rows) {
    // A bare button with no parent or picture is enough, because FrameOf is read straight from the
    // glyph count.
    TSDImageButton button;
    button.SetGlyphNumber(row.frames);
    std::string shown;
    for (int state = S::Up; state <= S::LatchedDisabled; ++state)
      shown += char('0' + button.FrameOf(S::TState(state)));
    EXPECT_EQ(shown, row.expected) << row.frames << " frames";
  }
}

// With two frames Hot falls back to frame 0, so hovering changes the state but not the picture.
TEST_F(ImageButtonTest, TwoFrameStripHoversOnFrameZeroAndPressesOnFrameOne) {
  TSDImageButton& button = AddButton(2);
  int enters = 0;
  button.OnMouseEnter = [&] { ++enters; };
  EXPECT_EQ(ShownFrame(button), 'r');
  Enter(button);
  EXPECT_EQ(button.State(), S::Hot);
  EXPECT_EQ(ShownFrame(button), 'r');
  Press(button, {1, 1});
  EXPECT_EQ(button.State(), S::Pressed);
  EXPECT_EQ(ShownFrame(button), 'g');
  Release(button, {1, 1});
  EXPECT_EQ(button.State(), S::Hot);
  // A release over the button raises one click and returns it to Hot, not Up, because the pointer
  // is still on it.
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_EQ(enters, 1);
}

// The release at x 30 lies outside the 4-pixel-wide button: OnMouseUp still fires, but no click
// does.
TEST_F(ImageButtonTest, PressReleasedOutsideRaisesNoClick) {
  TSDImageButton& button = AddButton(8);
  int ups = 0;
  button.OnMouseUp = [&](TMouseButton, TShiftState, int, int) { ++ups; };
  Enter(button);
  Press(button, {1, 1});
  Release(button, {30, 1});
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(ups, 1);
  test::Leave(button);
  EXPECT_EQ(button.State(), S::Up);
}

// Both presses go straight to the button, so the missing click at (3, 1) comes from the button
// itself testing what lies there; the cover starts at x 2, leaving (1, 1) uncovered.
TEST_F(ImageButtonTest, ButtonCoveredByAnotherControlIsNotHit) {
  TSDImageButton& button = AddButton(8);
  TSDBoard cover(&host);
  cover.SetBounds(2, 0, 10, 10);
  cover.show();
  Enter(button);
  Click(button, {3, 1});
  EXPECT_TRUE(clicks.empty());
  Click(button, {1, 1});
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ImageButtonTest, MouseMaskCountsOnlyPixelsThatDifferFromTheTransparentColour) {
  TSDImageButton& button = AddButton(8);
  button.SetMouseMask(true);
  int enters = 0, leaves = 0;
  button.OnMouseEnter = [&] { ++enters; };
  button.OnMouseLeave = [&] { ++leaves; };
  // With the mask on, neither the platform's enter nor a move onto the white pixel counts, so
  // enters stays 0 and the click is ignored.
  Enter(button, {0, 2});  // the platform's notice is not the mask's
  Move(button, {0, 2});   // the white pixel
  Click(button, {0, 2});
  EXPECT_EQ(enters, 0);
  EXPECT_EQ(button.State(), S::Up);
  EXPECT_TRUE(clicks.empty());

  // The first move onto a painted pixel is what counts as entering.
  Move(button, {1, 1});
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(button.State(), S::Hot);
  Click(button, {1, 1});
  EXPECT_EQ(clicks.size(), 1u);
  // Moving back onto the white pixel counts as leaving while the pointer is still inside the
  // rectangle.
  Move(button, {0, 2});
  EXPECT_EQ(leaves, 1);
  EXPECT_EQ(button.State(), S::Up);

  // Leaving the rectangle straight from a painted pixel brings no further
  // move; the platform's leave must not leave the button hot.
  Move(button, {3, 0});
  // The platform's leave must add the second leave, because the move to (3, 0) was still on a
  // painted pixel.
  test::Leave(button);
  EXPECT_EQ(button.State(), S::Up);
  EXPECT_EQ(leaves, 2);
}

TEST_F(ImageButtonTest, GroupWithoutAllowAllUpKeepsExactlyOneButtonDown) {
  TSDImageButton& first = AddButton(8, 0);
  TSDImageButton& second = AddButton(8, 10);
  first.SetGroupIndex(1);
  second.SetGroupIndex(1);
  Enter(first);
  Click(first, {1, 1});
  EXPECT_TRUE(first.Down());
  EXPECT_EQ(first.State(), S::Latched);

  test::Leave(first);
  Enter(second);
  Click(second, {1, 1});
  EXPECT_TRUE(second.Down());
  EXPECT_FALSE(first.Down());
  EXPECT_EQ(first.State(), S::Up);
  EXPECT_EQ(ShownFrame(first), 'r');
  EXPECT_EQ(ShownFrame(second), 'c');  // Latched

  // Clicking the button that is already down keeps it down and raises no click, so only two clicks
  // are recorded for three presses.
  Click(second, {1, 1});
  EXPECT_TRUE(second.Down());
  EXPECT_EQ(second.State(), S::Latched);
  EXPECT_EQ(clicks, (std::vector<TSDImageButton*>{&first, &second}));
}

// The pointer still rests on the first button when the program latches the
// second: the first is released to Up, not to Hot.
TEST_F(ImageButtonTest, ButtonReleasedByItsGroupGoesUpUnderThePointer) {
  TSDImageButton& first = AddButton(8, 0);
  TSDImageButton& second = AddButton(8, 10);
  first.SetGroupIndex(1);
  second.SetGroupIndex(1);
  Enter(first);
  Click(first, {1, 1});
  // A program latch, not a click, is what releases the first button here.
  second.SetDown(true);
  EXPECT_FALSE(first.Down());
  EXPECT_EQ(first.State(), S::Up);
  EXPECT_EQ(ShownFrame(first), 'r');
  EXPECT_EQ(first.Cursor(), crDefault);
}

// AllowAllUp set on one button reaches its group partner, which had joined the group first.
TEST_F(ImageButtonTest, AllowAllUpLetsTheLatchedButtonGoUpAndTheGroupShareIt) {
  TSDImageButton& first = AddButton(8, 0);
  TSDImageButton& second = AddButton(8, 10);
  second.SetGroupIndex(1);
  first.SetGroupIndex(1);
  first.SetAllowAllUp(true);
  EXPECT_TRUE(second.AllowAllUp());

  Enter(first);
  Click(first, {1, 1});
  EXPECT_TRUE(first.Down());
  // Latched but still under the pointer gives LatchedHot rather than Latched.
  EXPECT_EQ(first.State(), S::LatchedHot);
  Press(first, {1, 1});
  EXPECT_EQ(first.State(), S::LatchedPressed);
  // Releasing the latched button with AllowAllUp unlatches it and raises a second click.
  Release(first, {1, 1});
  EXPECT_FALSE(first.Down());
  EXPECT_FALSE(second.Down());
  EXPECT_EQ(first.State(), S::Hot);
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ImageButtonTest, DownNeedsAGroupAndLeavingTheGroupReleasesIt) {
  TSDImageButton& button = AddButton(8);
  button.SetDown(true);
  // Without a group index SetDown(true) has no effect.
  EXPECT_FALSE(button.Down());
  button.SetGroupIndex(2);
  button.SetDown(true);
  EXPECT_TRUE(button.Down());
  button.SetDown(false);  // a group without AllowAllUp does not release it
  EXPECT_TRUE(button.Down());
  // Leaving the group, with index 0, releases the button and drops it back to Up.
  button.SetGroupIndex(0);
  EXPECT_FALSE(button.Down());
  EXPECT_EQ(button.State(), S::Up);
}

TEST_F(ImageButtonTest, GlyphSetsSizeAndTransparentColourAndFrameCountBelowTwoMeansEight) {
  TSDImageButton& button = AddButton(2);
  // Two 4-pixel frames in an 8-pixel strip give a 4 x 3 button, and the strip's bottom-left white
  // becomes the transparent colour.
  EXPECT_EQ(button.Width(), 4);
  EXPECT_EQ(button.Height(), 3);
  EXPECT_EQ(button.TransparentColor(), clWhite);
  for (int frames : {1, 0, -3}) {
    // Switching to 3 first makes each tested value a real change from another count.
    button.SetGlyphNumber(3);
    button.SetGlyphNumber(frames);
    EXPECT_EQ(button.GlyphNumber(), 8) << frames;
    EXPECT_EQ(button.Width(), 1) << frames;  // 8 pixels of strip in 8 frames
  }
  // Loading pixels in place keeps the size and the colour.
  button.Glyph().SetSize(40, 10);
  // Resizing the bitmap through Glyph() does not resize the button, which stays 1 x 3.
  EXPECT_EQ(button.Width(), 1);
  EXPECT_EQ(button.Height(), 3);
  // A button with no picture defaults to 80 x 30 and 8 frames.
  TSDImageButton fresh;
  EXPECT_EQ(fresh.Width(), 80);
  EXPECT_EQ(fresh.Height(), 30);
  EXPECT_EQ(fresh.GlyphNumber(), 8);
}

TEST_F(ImageButtonTest, PaintsWhiteWithoutPictureAndShowsTheParentThroughTransparentPixels) {
  auto* empty = new TSDImageButton(&host);
  empty->SetBounds(20, 0, 10, 10);
  empty->show();
  TSDImageButton& button = AddButton(2);
  const auto pixel = [&](int x, int y) { return test::PixelAt(test::Shot(host), x, y); };
  // The empty button at x 20 to 29 paints plain white.
  EXPECT_EQ(pixel(25, 5), clWhite);
  EXPECT_EQ(pixel(0, 2), clWhite);
  button.SetTransparent(true);
  EXPECT_EQ(pixel(0, 2), clGray);
  EXPECT_EQ(pixel(1, 2), LetterColor('r'));
  // Making frame 0's fill the transparent colour lets the grey show through at (1, 2), while the
  // white pixel is now painted.
  button.SetTransparentColor(LetterColor('r'));
  EXPECT_EQ(pixel(1, 2), clGray);
  EXPECT_EQ(pixel(0, 2), clWhite);
}

TEST_F(ImageButtonTest, HandCursorWhileHotOrPressedUnlessChangeCursorIsOff) {
  TSDImageButton& button = AddButton(8);
  Enter(button);
  EXPECT_EQ(button.Cursor(), crHandPoint);
  Press(button, {1, 1});
  EXPECT_EQ(button.Cursor(), crHandPoint);
  Release(button, {1, 1});
  test::Leave(button);
  EXPECT_EQ(button.Cursor(), crDefault);
  button.SetChangeCursor(false);
  Enter(button);
  EXPECT_EQ(button.Cursor(), crDefault);
}

TEST_F(ImageButtonTest, DisabledButtonShowsItsDisabledFrameAndIgnoresTheMouse) {
  TSDImageButton& plain = AddButton(8, 0);
  TSDImageButton& latched = AddButton(8, 10);
  latched.SetGroupIndex(3);
  latched.SetDown(true);
  plain.SetEnabled(false);
  latched.SetEnabled(false);
  // 'y' is frame 3 (Disabled) and 'p' is frame 7 (LatchedDisabled).
  EXPECT_EQ(ShownFrame(plain), 'y');
  EXPECT_EQ(ShownFrame(latched), 'p');
  Enter(plain);
  Click(plain, {1, 1});
  EXPECT_EQ(plain.State(), S::Disabled);
  EXPECT_TRUE(clicks.empty());

  // Latching or releasing a disabled button keeps the disabled look.
  latched.SetAllowAllUp(true);
  latched.SetDown(false);
  EXPECT_EQ(latched.State(), S::Disabled);
  latched.SetDown(true);
  EXPECT_EQ(latched.State(), S::LatchedDisabled);

  // Moving the pointer off both buttons makes re-enabling give Up and Latched instead of the hot
  // states.
  QCursor::setPos(host.mapToGlobal(QPoint(50, 15)));  // the pointer is elsewhere
  plain.SetEnabled(true);
  latched.SetEnabled(true);
  EXPECT_EQ(plain.State(), S::Up);
  EXPECT_EQ(latched.State(), S::Latched);
}

TEST_F(ImageButtonTest, EnterAndPressPlayTheirSounds) {
  test::TempFolder folder;
  const test::TDiskAudio output(folder.Path());
  TSDImageButton& button = AddButton(8);
  // Tones of 10 and 7 are distinct, so each check can tell whether the enter sound or the click
  // sound was heard.
  button.SetSoundOnEnter(test::WriteWave(folder.Path() / "enter.wav", 10).string());
  button.SetSoundOnClick(test::WriteWave(folder.Path() / "click.wav", 7).string());
  TSoundPlayer& player = TSoundPlayer::Shared();
  Enter(button);
  // Waits for the shared player to finish before listening to the output.
  player.WaitUntilIdle();
  EXPECT_TRUE(output.Heard(test::SquareTone(10)));
  Press(button, {1, 1});
  player.WaitUntilIdle();
  EXPECT_TRUE(output.Heard(test::SquareTone(7)));
  Release(button, {1, 1});
}

}  // namespace
}  // namespace lumaqi
