// The push button: its look derived from Color and Font, the focus and
// default looks, the keyboard, and the modal result.
#include "controls/SDButton.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/LibGraph.h"
#include "tests/controls_buttons/ButtonPixels.h"
#include "tests/controls_misc/MouseDriver.h"

namespace lumaqi {
namespace {

using test::Grab;

// Same source colour as the look-set tests, so the derived values below match those.
constexpr TColor kOkColor = 15457231;

// Samples one pixel inside the body of a freshly grabbed button, compared against the face colour
// of the current look.
TColor FacePixel(TSDButton& button) {
  TBitmap shot;
  Grab(button, shot);
  return shot.Pixel(37, 12);
}

// Samples the top row, which is the outline.
TColor OutlinePixel(TSDButton& button) {
  TBitmap shot;
  Grab(button, shot);
  return shot.Pixel(37, 0);
}

// SetColor derives the colour set and the font colours, overwriting the Normal stored just before.
// NonClientArea comes from the parent's colour, RGB(1, 2, 3), not from the derived value.
TEST(SDButtonTest, ColourChangeDerivesTheColourSetFontColoursAndTakesTheParentsColour) {
  TSDBackground parent;
  parent.SetColor(RGB(1, 2, 3));
  TSDButton button(&parent);
  button.Colors().SetNormal(clRed);  // what a form stored is overwritten
  button.SetColor(kOkColor);
  EXPECT_EQ(button.Colors().Normal(), 15457231);
  EXPECT_EQ(button.Colors().Down(), 15127236);
  EXPECT_EQ(button.Colors().MouseOver(), 15786970);
  EXPECT_EQ(button.Colors().Focus(), 15127236);
  EXPECT_EQ(button.Colors().BorderLine(), 11235911);
  EXPECT_EQ(button.Colors().BorderLineDefault(), 8935992);
  EXPECT_EQ(button.Colors().NonClientArea(), RGB(1, 2, 3));
  EXPECT_EQ(button.Fonts().Normal().Color(), 5650724);
  EXPECT_EQ(button.Fonts().MouseOver().Color(), 3810840);
  EXPECT_EQ(button.Fonts().Disabled().Color(), 14863032);
}

// Font edits made after SetColor reach all five look fonts, colour included, so the derived font
// colours are replaced too.
TEST(SDButtonTest, FontChangeMakesAllFiveFontsCopiesOfIt) {
  TSDButton button;
  button.SetColor(kOkColor);
  button.Font().SetName("DejaVu Serif");
  button.Font().SetColor(clNavy);
  for (TSDButtonLook look : {blNormal, blDown, blMouseOver, blDisabled, blFocus})
    EXPECT_TRUE(button.Fonts().Font(look).SameAs(button.Font())) << look;
}

// With brightness off, the face and outline show the stored Normal and BorderLine colours that
// SetColor derived.
TEST(SDButtonTest, WithoutBrightnessTheOutlineIsTheFixedBorderLine) {
  TSDButton button;
  button.SetColor(kOkColor);
  button.Brightness().SetEnabled(false);
  EXPECT_EQ(FacePixel(button), 15457231);
  EXPECT_EQ(OutlinePixel(button), 11235911);
}

// Any mouse button shows the down shift (-8) while held, and release restores the zero shift. Only
// a left press and release inside fires OnClick; the left release at (200, 5) lies outside, so it
// does not.
TEST(SDButtonTest, AnyMouseButtonShowsTheDownColourUntilReleasedButOnlyTheLeftClicks) {
  TSDButton button;
  button.SetColor(kOkColor);
  int clicks = 0;
  button.OnClick = [&] { ++clicks; };
  test::Press(button, {5, 5}, Qt::RightButton);
  EXPECT_EQ(FacePixel(button), ShiftBrightness(kOkColor, -8));
  test::Release(button, {5, 5}, Qt::RightButton);
  EXPECT_EQ(FacePixel(button), ShiftBrightness(kOkColor, 0));
  EXPECT_EQ(clicks, 0);
  test::Press(button, {5, 5});
  test::Release(button, {200, 5});
  EXPECT_EQ(clicks, 0) << "released outside";
  test::Click(button, {5, 5});
  EXPECT_EQ(clicks, 1);
}

// The dialog is the button's parent, so a click raises OnClick and then closes the dialog with the
// modal result as its result code.
TEST(SDButtonTest, ClickClosesTheModalDialogWithTheModalResult) {
  QDialog dialog;
  TSDButton ok(&dialog);
  ok.SetModalResult(QDialog::Accepted);
  int clicks = 0;
  ok.OnClick = [&] { ++clicks; };
  dialog.open();
  ASSERT_TRUE(dialog.isVisible());
  test::Click(ok, {5, 5});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Three push buttons (OK is the default, Cancel the cancel button) and an edit box.
class SDButtonKeysTest : public testing::Test {
 protected:
  // Three buttons in a row 80 px apart, with the edit box below them; all share the OK colour.
  void SetUp() override {
    // Away from the window's corner, where the pointer may rest.
    window_.resize(300, 120);
    ok_.move(10, 30);
    other_.move(90, 30);
    cancel_.move(170, 30);
    edit_.move(10, 70);
    for (TSDButton* button : {&ok_, &other_, &cancel_}) {
      button->SetColor(kOkColor);
      // Each click appends its button's name and a space, so one string records both the order and
      // the count of clicks.
      button->OnClick = [this, button] { clicked_ += button == &ok_ ? "ok " : button == &other_ ? "other " : "cancel "; };
    }
    ok_.SetDefault(true);
    cancel_.SetCancel(true);
    window_.show();
    window_.activateWindow();
    // Focus and key delivery need an active window; without one the focus and keyboard tests are
    // skipped.
    if (!QTest::qWaitForWindowActive(&window_)) GTEST_SKIP() << "no active window on this platform";
  }

  // processEvents delivers the focus change before the test reads ActiveDefault or paints.
  void FocusOn(QWidget& widget) {
    widget.setFocus();
    QApplication::processEvents();
  }

  QWidget window_;
  TSDButton ok_{&window_};
  TSDButton other_{&window_};
  TSDButton cancel_{&window_};
  QLineEdit edit_{&window_};
  std::string clicked_;
};

// A focused push button becomes the active default itself. When focus moves to a control that is
// not a push button, the Default button takes the role back.
TEST_F(SDButtonKeysTest, ActiveDefaultFollowsTheFocusAmongPushButtons) {
  FocusOn(edit_);
  EXPECT_TRUE(ok_.ActiveDefault());
  EXPECT_FALSE(other_.ActiveDefault());
  FocusOn(other_);
  EXPECT_FALSE(ok_.ActiveDefault());
  EXPECT_TRUE(other_.ActiveDefault());
  FocusOn(edit_);
  EXPECT_TRUE(ok_.ActiveDefault());
  EXPECT_FALSE(other_.ActiveDefault());
}

// The active default's outline is the face shifted by -125; other buttons use -100.
TEST_F(SDButtonKeysTest, ActiveDefaultIsOutlinedInTheDefaultLine) {
  FocusOn(edit_);
  const TColor face = ShiftBrightness(kOkColor, 0);
  EXPECT_EQ(OutlinePixel(ok_), ShiftBrightness(face, -125));
  EXPECT_EQ(OutlinePixel(other_), ShiftBrightness(face, -100));
}

// A focused idle button shows the focus shift (-8). Hover (+16) takes priority while the pointer
// is inside, and leaving returns to the focus colour.
TEST_F(SDButtonKeysTest, FocusedIdleButtonShowsTheFocusColourAndHoverWins) {
  FocusOn(other_);
  EXPECT_EQ(FacePixel(other_), ShiftBrightness(kOkColor, -8));
  test::Enter(other_);
  EXPECT_EQ(FacePixel(other_), ShiftBrightness(kOkColor, 16));
  test::Leave(other_);
  EXPECT_EQ(FacePixel(other_), ShiftBrightness(kOkColor, -8));
}

TEST_F(SDButtonKeysTest, KeysPressTheRightButton) {
  struct Case {
    const char* name;
    QWidget* focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* clicked;
  };
  // Return goes to a focused push button, or to the default when focus is elsewhere. Escape always
  // reaches the cancel button, and Shift+Return clicks nothing.
  const Case cases[] = {
      {"SpaceOnFocusedButton", &other_, Qt::Key_Space, Qt::NoModifier, "other "},
      {"EnterElsewherePressesTheDefault", &edit_, Qt::Key_Return, Qt::NoModifier, "ok "},
      {"KeypadEnterToo", &edit_, Qt::Key_Enter, Qt::KeypadModifier, "ok "},
      {"EnterOnAnotherPushButtonPressesThatOne", &other_, Qt::Key_Return, Qt::NoModifier, "other "},
      {"EscPressesTheCancelButton", &edit_, Qt::Key_Escape, Qt::NoModifier, "cancel "},
      {"EscFromAFocusedButton", &other_, Qt::Key_Escape, Qt::NoModifier, "cancel "},
      {"ShiftEnterIsNotTheDialogKey", &edit_, Qt::Key_Return, Qt::ShiftModifier, ""},
  };
  for (const Case& c : cases) {
    // The cases share one window, so the record is cleared and focus is set afresh each time.
    clicked_.clear();
    FocusOn(*c.focus);
    QTest::keyClick(c.focus, c.key, c.modifiers);
    EXPECT_EQ(clicked_, c.clicked) << c.name;
  }
}

// A disabled default button ignores Enter.
TEST_F(SDButtonKeysTest, EnterDoesNothingWhileTheDefaultButtonIsDisabled) {
  ok_.SetEnabled(false);
  FocusOn(edit_);
  QTest::keyClick(&edit_, Qt::Key_Return);
  EXPECT_EQ(clicked_, "");
}

// After the focused button is deleted, moving focus to the edit box must still hand the active
// default back to ok_.
TEST_F(SDButtonKeysTest, FocusedButtonCanBeDestroyed) {
  auto* doomed = new TSDButton(&window_);
  doomed->show();
  FocusOn(*doomed);
  EXPECT_FALSE(ok_.ActiveDefault());
  delete doomed;
  FocusOn(edit_);
  EXPECT_TRUE(ok_.ActiveDefault());
}

// The ampersand makes R the accelerator, and Alt+R sent to the window clicks other_.
TEST_F(SDButtonKeysTest, AltWithTheAcceleratorClicks) {
  other_.SetCaption("&Retry");
  QTest::keyClick(&window_, Qt::Key_R, Qt::AltModifier);
  EXPECT_EQ(clicked_, "other ");
}

}  // namespace
}  // namespace lumaqi
