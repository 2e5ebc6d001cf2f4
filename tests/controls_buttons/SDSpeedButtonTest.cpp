// The speed button: colours per state, the body over the background, groups,
// the latched look, clicks after the release, flat tracking and the caption while held.
#include "controls/SDSpeedButton.h"

#include <QTest>
#include <gtest/gtest.h>

#include "controls/AccessibleControl.h"
#include "controls/LibGraph.h"
#include "tests/controls_buttons/ButtonPixels.h"
#include "tests/controls_misc/MouseDriver.h"

namespace lumaqi {
namespace {

using test::BoxOf;
using test::Grab;

// The main window's Exit button.
constexpr TColor kExitColor = 16114652;

// Each button added is a child of one 300 x 200 window, placed in a row.
class SpeedButtonTest : public testing::Test {
 protected:
  SpeedButtonTest() { window_.resize(300, 200); }

  // A button on the window, 85 x 49 with the Exit button's colours and no caption.
  TSDSpeedButton& AddButton(int group = 0) {
    auto* button = new TSDSpeedButton(&window_);
    // The new button already counts among the children, so subtracting one gives its index: x is
    // 10 for the first, 100 for the second, 190 for the third.
    button->SetBounds(10 + 90 * int(window_.children().size() - 1), 10, 85, 49);
    button->SetColor(kExitColor);
    // A border-line offset of -32 instead of the default -100, so the outline in Line sits closer
    // to the face.
    button->Brightness().SetBorderLine(-32);
    button->SetGroupIndex(group);
    button->show();
    return *button;
  }

  // (42, 24) is the centre of the 85 x 49 body.
  static TColor Face(TSDSpeedButton& button) {
    TBitmap shot;
    Grab(button, shot);
    return shot.Pixel(42, 24);
  }
  // (0, 24) lies on the left outline, halfway down.
  static TColor Line(TSDSpeedButton& button) {
    TBitmap shot;
    Grab(button, shot);
    return shot.Pixel(0, 24);
  }

  QWidget window_;
};

// Each case uses a fresh button, so a press or hover from one case cannot carry into the next.
// Held means pressed and not released; hovered means only entered.
TEST_F(SpeedButtonTest, ExitButtonFaceAndLineInEachState) {
  struct Case {
    const char* name;
    std::function<void(TSDSpeedButton&)> bring;
    TColor face, line;
  };
  const Case cases[] = {
      {"idle", [](TSDSpeedButton&) {}, 16114653, 15121068},
      {"held", [](TSDSpeedButton& b) { test::Press(b, {5, 5}); }, 15915472, 14987678},
      {"hovered", [](TSDSpeedButton& b) { test::Enter(b); }, 16578550, 15519174},
  };
  for (const Case& c : cases) {
    TSDSpeedButton& button = AddButton();
    c.bring(button);
    EXPECT_EQ(Face(button), c.face) << c.name;
    EXPECT_EQ(Line(button), c.line) << c.name;
  }
}

// Disabled, the pixels at (1, 1) and (83, 47), where bevel rings would be, show the plain face.
// The "[]" symbol is drawn centred in the disabled font's red, and the state is bsDisabled.
// Re-enabling restores bsUp and the lit +16 ring.
TEST_F(SpeedButtonTest, DisabledButtonHasNoBevelAndDrawsItsSymbolInTheDisabledFont) {
  TSDSpeedButton& button = AddButton();
  button.SetCaption("[]");
  button.Fonts().Disabled().SetColor(clRed);
  button.SetEnabled(false);
  TBitmap shot;
  Grab(button, shot);
  const TColor face = ShiftBrightness(kExitColor, 0);
  EXPECT_EQ(shot.Pixel(1, 1), face);
  EXPECT_EQ(shot.Pixel(83, 47), face);
  EXPECT_EQ(BoxOf(shot, clRed), Rect(40, 20, 44, 27));
  EXPECT_EQ(button.State(), bsDisabled);

  button.SetEnabled(true);
  Grab(button, shot);
  EXPECT_EQ(button.State(), bsUp);
  EXPECT_EQ(shot.Pixel(1, 1), ShiftBrightness(face, 16));
}

// With brightness off, the face is the stored Normal colour. The outline ignores the red
// BorderLine and the -32 offset AddButton set; it is still Normal shifted by -100.
TEST_F(SpeedButtonTest, WithoutBrightnessTheFixedColoursShowAndTheOutlineIsStillAnOffset) {
  TSDSpeedButton& button = AddButton();
  button.Colors().SetNormal(RGB(200, 100, 50));
  button.Colors().SetBorderLine(clRed);
  button.Brightness().SetEnabled(false);
  EXPECT_EQ(Face(button), RGB(200, 100, 50));
  EXPECT_EQ(Line(button), ShiftBrightness(RGB(200, 100, 50), -100));
}

// A latched button in group 1 shows the down shift (-8). Hover (+16) replaces it only while the
// pointer is inside, and the state stays bsExclusive throughout.
TEST_F(SpeedButtonTest, HoveringALatchedButtonShowsTheHoverColourUntilThePointerLeaves) {
  TSDSpeedButton& button = AddButton(1);
  button.SetDown(true);
  EXPECT_EQ(Face(button), ShiftBrightness(kExitColor, -8));
  test::Enter(button);
  EXPECT_EQ(Face(button), ShiftBrightness(kExitColor, 16));
  test::Leave(button);
  EXPECT_EQ(Face(button), ShiftBrightness(kExitColor, -8));
  EXPECT_EQ(button.State(), bsExclusive);
}

// A switch that is on must be told from one that is off at a glance, by eye and
// by a screen reader.
TEST_F(SpeedButtonTest, LatchedButtonLooksHeldKeepsItsBevelUnderThePointerAndReadsAsChecked) {
  // held has no group and latched has group 1 with AllowAllUp. The accessible reader reports only
  // the grouped one as checkable.
  TSDSpeedButton& held = AddButton();
  TSDSpeedButton& latched = AddButton(1);
  latched.SetAllowAllUp(true);
  TAccessibleButton reader(&latched);
  EXPECT_TRUE(reader.state().checkable);
  EXPECT_FALSE(reader.state().checked);
  EXPECT_FALSE(TAccessibleButton(&held).state().checkable) << "a button without a group is no switch";

  test::Press(held, {5, 5});
  latched.SetDown(true);
  TBitmap heldShot, latchedShot;
  Grab(held, heldShot);
  Grab(latched, latchedShot);
  // Image equality means the latched button is drawn exactly as a held one.
  EXPECT_TRUE(latchedShot.Image() == heldShot.Image()) << "the held face, outline and bevel";
  EXPECT_TRUE(reader.state().checked);

  test::Enter(latched);
  Grab(latched, latchedShot);
  // Under the pointer, the left ring keeps the pressed bevel's shaded -12 rather than switching to
  // the lit shade.
  EXPECT_EQ(latchedShot.Pixel(1, 24), ShiftBrightness(Face(latched), -12)) << "the shaded bevel ring on the left";
  latched.SetDown(false);
  EXPECT_FALSE(reader.state().checked);
}

// With a rounded body (size 80) over a solid picture, the corner shows the picture. The centre
// mixes face and picture half and half per channel, for example (red of face + 40) / 2, while the
// top outline stays at full strength. SetEnabledBg(false) makes the whole rectangle opaque face,
// the corner included.
TEST_F(SpeedButtonTest, BodyShowsAtHalfStrengthOverTheBackgroundAndTheOutlineAtFull) {
  TSDBackground background(&window_);
  background.SetBounds(0, 0, 300, 200);
  const TColor picture = RGB(40, 80, 120);
  background.BackgroundPicture().SetSize(300, 200);
  background.BackgroundPicture().Canvas().Brush = {picture, bsSolid};
  background.BackgroundPicture().Canvas().FillRect(Rect(0, 0, 300, 200));
  TSDSpeedButton button(&background);
  button.SetBounds(20, 20, 85, 49);
  button.SetColor(kExitColor);
  button.SetRoundRectSize(80);
  const TColor face = ShiftBrightness(kExitColor, 0);
  // This button is not made with AddButton, so its outline uses the default -100 offset.
  const TColor line = ShiftBrightness(face, -100);

  TBitmap shot;
  Grab(button, shot);
  EXPECT_EQ(shot.Pixel(0, 0), picture) << "outside the rounded body";
  EXPECT_EQ(shot.Pixel(42, 24), RGB((GetRValue(face) + 40) / 2, (GetGValue(face) + 80) / 2,
                                    (GetBValue(face) + 120) / 2));
  EXPECT_EQ(shot.Pixel(42, 0), line);

  button.SetEnabledBg(false);
  Grab(button, shot);
  EXPECT_EQ(shot.Pixel(0, 0), face) << "opaque without the background";
  EXPECT_EQ(shot.Pixel(42, 24), face);
}

// Pressing a button in group 1 releases the other one in that group, and group 2 keeps its down
// button. Without AllowAllUp, neither clicking the down button again nor SetDown(false) brings it
// up.
TEST_F(SpeedButtonTest, PressingOneButtonOfAGroupReleasesTheOther) {
  TSDSpeedButton& first = AddButton(1);
  TSDSpeedButton& second = AddButton(1);
  TSDSpeedButton& other = AddButton(2);
  other.SetDown(true);
  test::Click(first, {5, 5});
  EXPECT_TRUE(first.Down());
  test::Click(second, {5, 5});
  EXPECT_TRUE(second.Down());
  EXPECT_FALSE(first.Down());
  EXPECT_EQ(first.State(), bsUp);
  EXPECT_TRUE(other.Down()) << "another group is not touched";

  test::Click(second, {5, 5});
  EXPECT_TRUE(second.Down()) << "without AllowAllUp the last button stays down";
  second.SetDown(false);
  EXPECT_TRUE(second.Down());
}

// AllowAllUp set on one button shows on the other, so it is held per group. With it, a second
// click raises the down button and leaves the whole group up.
TEST_F(SpeedButtonTest, AllowAllUpIsSharedByTheGroupAndLetsTheDownButtonComeUp) {
  TSDSpeedButton& first = AddButton(1);
  TSDSpeedButton& second = AddButton(1);
  first.SetAllowAllUp(true);
  EXPECT_TRUE(second.AllowAllUp());
  test::Click(second, {5, 5});
  ASSERT_TRUE(second.Down());
  test::Click(second, {5, 5});
  EXPECT_FALSE(second.Down());
  EXPECT_FALSE(first.Down());
}

// A button in group 0 refuses to stay down, whether set directly or clicked.
TEST_F(SpeedButtonTest, OnlyAButtonWithAGroupCanBeDown) {
  TSDSpeedButton& button = AddButton(0);
  button.SetDown(true);
  EXPECT_FALSE(button.Down());
  test::Click(button, {5, 5});
  EXPECT_FALSE(button.Down());
}

// The click comes after OnMouseUp, and only for a release inside (the row
// just below the button still counts).
TEST_F(SpeedButtonTest, ClickFollowsTheReleaseInside) {
  struct Case {
    QPoint release;
    bool clicks;
  };
  // On the 85 x 49 button, (84, 48) is the last pixel inside, and (5, 49), the row just below,
  // still clicks. (5, 50), (85, 5) and (-1, 5) do not.
  const Case cases[] = {{{5, 5}, true}, {{84, 48}, true}, {{5, 49}, true}, {{5, 50}, false}, {{85, 5}, false},
                        {{-1, 5}, false}};
  for (const Case& c : cases) {
    TSDSpeedButton& button = AddButton();
    std::string events;
    button.OnMouseUp = [&](TMouseButton, TShiftState, int, int) { events += "up "; };
    button.OnClick = [&] { events += "click "; };
    // The move lets the button see the pointer at the release point before the release arrives.
    test::Press(button, {5, 5});
    test::Move(button, c.release, Qt::LeftButton);
    test::Release(button, c.release);
    EXPECT_EQ(events, c.clicks ? "up click " : "up ") << c.release.x() << ", " << c.release.y();
    // Whether or not it clicked, the button is back to bsUp.
    EXPECT_EQ(button.State(), bsUp);
  }
}

// A held button looks up while the pointer is outside and down again once the pointer returns,
// with the left button still pressed.
TEST_F(SpeedButtonTest, HeldButtonLooksUpWhileThePointerIsOutside) {
  TSDSpeedButton& button = AddButton();
  test::Press(button, {5, 5});
  EXPECT_EQ(button.State(), bsDown);
  test::Move(button, {100, 5}, Qt::LeftButton);
  EXPECT_EQ(button.State(), bsUp);
  test::Move(button, {6, 5}, Qt::LeftButton);
  EXPECT_EQ(button.State(), bsDown);
}

// A flat button finds the pointer itself: moving over it or releasing on it
// shows the hover look even when no crossing was reported.
TEST_F(SpeedButtonTest, FlatButtonTracksThePointer) {
  // The window is shown for pointer tracking. A flat button enters bsMouseOver on a plain move,
  // with no Enter event, and keeps it after a click inside. A release outside leaves every button
  // bsUp.
  window_.show();
  for (const bool flat : {true, false}) {
    TSDSpeedButton& button = AddButton();
    button.SetFlat(flat);
    test::Move(button, {5, 5});
    EXPECT_EQ(button.State(), flat ? bsMouseOver : bsUp) << "flat " << flat;
    test::Click(button, {5, 5});
    EXPECT_EQ(button.State(), flat ? bsMouseOver : bsUp) << "flat " << flat;
    test::Press(button, {5, 5});
    test::Release(button, {150, 150});
    EXPECT_EQ(button.State(), bsUp) << "flat " << flat;
  }
}

TEST_F(SpeedButtonTest, DoubleClickIsReportedOnlyForADownButton) {
  for (const bool down : {false, true}) {
    TSDSpeedButton& button = AddButton(1);
    int doubleClicks = 0;
    button.OnDblClick = [&] { ++doubleClicks; };
    button.SetDown(down);
    // A double-click event followed by a release; OnDblClick fires only for a button that is
    // already down.
    test::SendMouse(button, QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    test::Release(button, {5, 5});
    EXPECT_EQ(doubleClicks, down ? 1 : 0);
  }
}

// A 14 x 14 button with the "<-" symbol caption. Both Normal and Down fonts are red, so the
// arrow's box can be found in either state; held, it moves one pixel right and one down.
TEST_F(SpeedButtonTest, ArrowCaptionMovesByOnePixelWhileHeld) {
  TSDSpeedButton button(&window_);
  button.SetBounds(0, 0, 14, 14);
  button.SetCaption("<-");
  button.SetRoundRectSize(20);
  button.Fonts().Normal().SetColor(clRed);
  button.Fonts().Down().SetColor(clRed);
  TBitmap shot;
  Grab(button, shot);
  EXPECT_EQ(BoxOf(shot, clRed), Bounds(5, 3, 4, 7));
  test::Press(button, {5, 5});
  Grab(button, shot);
  EXPECT_EQ(BoxOf(shot, clRed), Bounds(6, 4, 4, 7));
}

// Alt+A clicks the button once; after it is disabled, the same keys do nothing.
TEST_F(SpeedButtonTest, AltWithTheAcceleratorClicks) {
  TSDSpeedButton& button = AddButton();
  button.SetCaption("&About");
  int clicks = 0;
  button.OnClick = [&] { ++clicks; };
  window_.show();
  window_.activateWindow();
  if (!QTest::qWaitForWindowActive(&window_)) GTEST_SKIP() << "no active window on this platform";
  QTest::keyClick(&window_, Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(clicks, 1);
  button.SetEnabled(false);
  QTest::keyClick(&window_, Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace lumaqi
