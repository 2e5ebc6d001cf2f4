// The scroll bar: thumb length and place, Position writes, page clicks, the
// press-and-hold repeat, dragging the thumb, the arrow buttons, orientation,
// shading and the disabled bar.
#include "controls/SDScrollBar.h"

#include <gtest/gtest.h>

#include <vector>

#include "controls/LibGraph.h"
#include "tests/controls_misc/MouseDriver.h"

namespace lumaqi {
namespace {

using test::Click;
using test::Move;
using test::PixelAt;
using test::Press;
using test::Release;
using test::Shot;

// A bar whose repeat steps the test takes itself instead of waiting for them.
struct TestBar : TSDScrollBar {
  using TSDScrollBar::RepeatTimerTimer;
};

class ScrollBarTest : public testing::Test {
 protected:
  ScrollBarTest() {
    bar.show();  // size changes lay the bar out as they come
    bar.SetBounds(0, 0, 18, 306);
    bar.SetFixBar(false);
    bar.SetMaxValue(100);
    bar.SetRange(20);
    bar.OnChange = [this](TCustomSDScrollBar* sender, int distance) {
      EXPECT_EQ(sender, &bar);
      changes.push_back(distance);
    };
  }

  int ThumbTop() const { return bar.Thumb().top; }
  int ThumbMiddle() const { return (bar.Thumb().top + bar.Thumb().bottom) / 2; }

  TestBar bar;
  std::vector<int> changes;
};

TEST(ScrollBarThumb, LengthAndStartFollowRangePositionAndTrack) {
  struct Row {
    int width, height;
    TSDScrollBarStyle orientation;
    bool fixBar;
    int maxValue, range, position;
    int trackLength, start, length;
  };
  const Row rows[] = {
      {18, 306, osVertical, false, 2, 18, 0, 276, 15, 264},     // the long thumb, at the top
      {18, 306, osVertical, false, 2, 18, 2, 276, 27, 264},     // and at the bottom
      {18, 306, osVertical, false, 100, 1, 0, 276, 15, 10},     // a tiny range keeps 10 pixels
      {18, 100, osVertical, true, 100, 20, 100, 70, 67, 18},    // square thumb at the end
      {200, 18, osHorizontal, false, 100, 20, 50, 170, 83, 34}, // horizontal, halfway
      {18, 58, osVertical, true, 4, 20, 1, 28, 17, 18},         // 2.5 rounds to 2
      {18, 58, osVertical, true, 4, 20, 3, 28, 23, 18},         // 7.5 rounds to 8
  };
  for (const Row& row : rows) {
    TSDScrollBar bar;
    bar.show();
    bar.SetOrientation(row.orientation);
    bar.SetBounds(0, 0, row.width, row.height);
    bar.SetFixBar(row.fixBar);
    bar.SetMaxValue(row.maxValue);
    bar.SetRange(row.range);
    bar.SetPosition(row.position);
    const TRect thumb = bar.Thumb();
    const bool vertical = row.orientation == osVertical;
    EXPECT_EQ(bar.TrackLength(), row.trackLength) << row.height;
    EXPECT_EQ(vertical ? thumb.top : thumb.left, row.start) << row.height << " at " << row.position;
    EXPECT_EQ(vertical ? thumb.Height() : thumb.Width(), row.length) << row.height << " at " << row.position;
    EXPECT_EQ(vertical ? thumb.Width() : thumb.Height(), vertical ? row.width : row.height);
  }
}

TEST_F(ScrollBarTest, PositionWritesOutsideTheLimitsAreIgnoredAndNoneFiresOnChange) {
  bar.SetPosition(101);
  EXPECT_EQ(bar.Position(), 0);
  bar.SetPosition(50);
  EXPECT_EQ(bar.Position(), 50);
  EXPECT_EQ(ThumbTop(), 15 + 110);  // round(50 / 100 * (276 - 55))
  bar.SetMinValue(100);              // not below MaxValue
  bar.SetMaxValue(-1);               // not above MinValue
  EXPECT_EQ(bar.MinValue(), 0);
  EXPECT_EQ(bar.MaxValue(), 100);
  bar.SetMaxValue(40);  // limits do not move the position
  EXPECT_EQ(bar.Position(), 50);
  EXPECT_TRUE(changes.empty());
}

TEST_F(ScrollBarTest, ShortClickOnTheTrackMovesOnePageTowardsTheClick) {
  bar.SetPosition(40);
  Click(bar, {5, 280});
  EXPECT_EQ(bar.Position(), 45);
  Click(bar, {5, 20});
  EXPECT_EQ(bar.Position(), 40);
  bar.SetPosition(98);
  Click(bar, {5, 289});
  EXPECT_EQ(bar.Position(), 100);
  Click(bar, {5, 289});  // already at the end: no change, no report
  EXPECT_EQ(changes, (std::vector<int>{5, -5, 2}));
  EXPECT_FALSE(bar.RepeatTimer().isActive());
}

TEST_F(ScrollBarTest, HoldingThePressRepeatsAfter200MsEvery10MsUntilTheThumbReachesThePointer) {
  Press(bar, {5, 200});
  EXPECT_TRUE(bar.RepeatTimer().isActive());
  EXPECT_EQ(bar.RepeatTimer().interval(), 200);
  std::vector<int> tops;
  while (bar.RepeatTimer().isActive() && tops.size() < 50) {
    bar.RepeatTimerTimer();
    tops.push_back(ThumbTop());
    if (bar.RepeatTimer().isActive()) {
      EXPECT_EQ(bar.RepeatTimer().interval(), 10);
    }
  }
  // round(p / 100 * 221) + 16 + 55 passes 200 first at p = 60.
  EXPECT_EQ(bar.Position(), 60);
  EXPECT_EQ(changes, std::vector<int>(12, 5));
  EXPECT_LE(tops[10] + 1 + bar.Thumb().Height(), 200);
  EXPECT_GT(tops.back() + 1 + bar.Thumb().Height(), 200);
  EXPECT_EQ(bar.RepeatTimer().interval(), 200);
  Release(bar, {5, 200});
  EXPECT_EQ(bar.Position(), 60);  // the release adds no page
  EXPECT_EQ(changes.size(), 12u);

  // Backwards to the start, where it stops with a last report of 0.
  bar.SetPosition(3);
  changes.clear();
  Press(bar, {5, 17});
  bar.RepeatTimerTimer();
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_FALSE(bar.RepeatTimer().isActive());
  Release(bar, {5, 17});
  EXPECT_EQ(changes, (std::vector<int>{-3}));
}

TEST_F(ScrollBarTest, DraggingTheThumbToTheEndGivesMaxValueAndTheReleaseSnapsIt) {
  const int grab = ThumbMiddle();
  Press(bar, {5, grab});
  Move(bar, {5, grab + 100}, Qt::LeftButton);
  EXPECT_EQ(ThumbTop(), 115);  // pixel by pixel
  EXPECT_EQ(bar.Position(), 45);  // (115 - 16) * 100 / 221 = 44.8
  Move(bar, {5, grab + 400}, Qt::LeftButton);  // off the track: ignored
  EXPECT_EQ(ThumbTop(), 115);
  Move(bar, {5, grab + 222}, Qt::LeftButton);  // the last place on the track
  EXPECT_EQ(bar.Position(), 100);
  Release(bar, {5, grab + 222});
  EXPECT_EQ(ThumbTop(), 15 + 221);
  EXPECT_EQ(changes, (std::vector<int>{45, 55}));
  EXPECT_FALSE(bar.RepeatTimer().isActive());
}

TEST(ScrollBarDrag, PositionIsTheNearestStepAHalfToTheEvenOne) {
  struct Row {
    bool fixBar;
    int maxValue, moveBy, position;
  };
  // From Position 0 the thumb starts at 15, so a move by n puts it n - 1
  // pixels into the track; the track has 221 free pixels with the 55-pixel
  // thumb and 258 with the square one.
  const Row rows[] = {
      {false, 100, 2, 0},    // 1 * 100 / 221 = 0.45
      {false, 100, 3, 1},    // 2 * 100 / 221 = 0.90
      {false, 100, 111, 50}, // 110 * 100 / 221 = 49.77
      {false, 100, 222, 100},
      {true, 129, 2, 0},     // 1 * 129 / 258 = 0.5
      {true, 129, 4, 2},     // 3 * 129 / 258 = 1.5
      {true, 129, 6, 2},     // 5 * 129 / 258 = 2.5
  };
  for (const Row& row : rows) {
    TSDScrollBar bar;
    bar.show();
    bar.SetBounds(0, 0, 18, 306);
    bar.SetFixBar(row.fixBar);
    bar.SetMaxValue(row.maxValue);
    const int grab = (bar.Thumb().top + bar.Thumb().bottom) / 2;
    Press(bar, {5, grab});
    Move(bar, {5, grab + row.moveBy}, Qt::LeftButton);
    EXPECT_EQ(bar.Thumb().top, 15 + row.moveBy);
    EXPECT_EQ(bar.Position(), row.position) << "moved by " << row.moveBy << " of " << row.maxValue;
    Release(bar, {5, grab + row.moveBy});
  }
}

TEST_F(ScrollBarTest, PressOnTheThumbWithoutMovingChangesNothing) {
  bar.SetPosition(30);
  const TRect before = bar.Thumb();
  Click(bar, {5, ThumbMiddle()});
  EXPECT_EQ(bar.Thumb(), before);
  EXPECT_EQ(bar.Position(), 30);
  EXPECT_TRUE(changes.empty());
}

// Position 50 puts the 55-pixel thumb on rows 125 to 179.
TEST_F(ScrollBarTest, PressesAtTheThumbsEndsGrabItAndJustOutsidePageTowardsThemselves) {
  struct Row {
    int y;
    bool repeats;
    int position;  // after the click
  };
  const Row rows[] = {{124, true, 45}, {125, false, 50}, {179, false, 50}, {180, true, 55}};
  for (const Row& row : rows) {
    bar.SetPosition(50);
    Press(bar, {5, row.y});
    EXPECT_EQ(bar.RepeatTimer().isActive(), row.repeats) << row.y;
    Release(bar, {5, row.y});
    EXPECT_EQ(bar.Position(), row.position) << row.y;
  }
}

// The repeat stops once the thumb's far end passes the press (forward) or its
// start, plus one, passes it (backward); reaching the press exactly goes on.
TEST_F(ScrollBarTest, RepeatStopsOnlyOnceTheThumbPassesThePress) {
  struct Row {
    int from, pressAt, to;
  };
  // Placements round(p * 2.21): 10 -> 22, 15 -> 33, 85 -> 188, 90 -> 199;
  // forward compares placement + 16 + 55, backward placement + 16.
  const Row rows[] = {
      {0, 92, 10},    // at 10 the end is at 93, past 92
      {0, 93, 15},    // at 10 the end is exactly at 93: one more page
      {100, 216, 90}, // at 90 the start is at 215, before 216
      {100, 215, 85}, // at 90 the start is exactly at 215: one more page
  };
  for (const Row& row : rows) {
    bar.SetPosition(row.from);
    Press(bar, {5, row.pressAt});
    for (int steps = 0; bar.RepeatTimer().isActive() && steps < 50; ++steps) bar.RepeatTimerTimer();
    Release(bar, {5, row.pressAt});
    EXPECT_EQ(bar.Position(), row.to) << "from " << row.from << " pressed at " << row.pressAt;
  }
}

TEST_F(ScrollBarTest, DragNeverLeavesTheLimits) {
  bar.SetMinValue(10);
  bar.SetPosition(50);
  const int grab = ThumbMiddle();
  Press(bar, {5, grab});
  Move(bar, {5, grab - (ThumbTop() - 16)}, Qt::LeftButton);  // to the top of the track
  Release(bar, {5, 30});
  EXPECT_EQ(bar.Position(), 10);
}

TEST_F(ScrollBarTest, ArrowButtonsStepBySmallChangeAndRepeatUntilTheEnd) {
  bar.SetSmallChange(3);
  Click(bar.FirstButton(), {5, 5});  // already at MinValue
  EXPECT_TRUE(changes.empty());
  Click(bar.SecondButton(), {5, 5});
  EXPECT_EQ(bar.Position(), 3);
  Click(bar.FirstButton(), {5, 5});
  EXPECT_EQ(bar.Position(), 0);

  bar.SetPosition(95);
  Press(bar.SecondButton(), {5, 5});
  EXPECT_TRUE(bar.RepeatTimer().isActive());
  bar.RepeatTimerTimer();
  EXPECT_EQ(bar.RepeatTimer().interval(), 10);
  bar.RepeatTimerTimer();
  EXPECT_EQ(bar.Position(), 100);
  EXPECT_FALSE(bar.RepeatTimer().isActive());
  Release(bar.SecondButton(), {5, 5});
  EXPECT_EQ(changes, (std::vector<int>{3, -3, 3, 2}));  // the click at the end adds nothing

  bar.SetSmallChange(4);
  bar.SetPosition(2);
  changes.clear();
  Click(bar.FirstButton(), {5, 5});  // a step never passes MinValue
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_EQ(changes, (std::vector<int>{-2}));
}

TEST_F(ScrollBarTest, OrientationTurnsTheBarAndItsArrows) {
  bar.SetOrientation(osHorizontal);
  EXPECT_EQ(bar.Width(), 306);
  EXPECT_EQ(bar.Height(), 18);
  EXPECT_EQ(bar.FirstButton().Caption(), "<~");
  EXPECT_EQ(bar.SecondButton().Caption(), "~>");
  EXPECT_EQ(bar.SecondButton().geometry(), QRect(290, 0, 16, 18));
  EXPECT_EQ(bar.Thumb(), Bounds(15, 0, 55, 18));
  Click(bar, {200, 5});
  EXPECT_EQ(bar.Position(), 5);
  bar.SetOrientation(osVertical);
  EXPECT_EQ(bar.FirstButton().Caption(), "/\\");
  EXPECT_EQ(bar.SecondButton().geometry(), QRect(0, 290, 18, 16));
}

TEST_F(ScrollBarTest, BorderAndBrightnessPassToTheArrowsAndColourDerivesTheShades) {
  bar.Border().SetTop(false);
  bar.Border().SetLeft(false);
  EXPECT_FALSE(bar.FirstButton().Border().Top());
  EXPECT_FALSE(bar.FirstButton().Border().Left());
  EXPECT_TRUE(bar.SecondButton().Border().Bottom());
  EXPECT_FALSE(bar.SecondButton().Border().Left());
  bar.Brightness().SetBorderLine(-60);
  EXPECT_EQ(bar.SecondButton().Brightness().BorderLine(), -60);

  const TColor color = RGB(220, 227, 245);
  bar.SetColor(color);
  EXPECT_EQ(bar.Colors().Button(), ShiftBrightness(color, 0));
  EXPECT_EQ(bar.Colors().Bar(), ShiftBrightness(color, -16));
  EXPECT_EQ(bar.Colors().Background(), ShiftBrightness(color, 0));
  EXPECT_EQ(bar.Colors().BorderLine(), ShiftBrightness(color, -60));
  EXPECT_EQ(bar.FirstButton().Color(), ShiftBrightness(color, 0));
  EXPECT_EQ(bar.FirstButton().Fonts().Disabled().Color(), ShiftBrightness(color, -50));
}

TEST_F(ScrollBarTest, FlatBarDrawsTrackOutlineAndThumbAndTheDisabledBarNoThumb) {
  const TColor color = RGB(90, 140, 200);
  bar.SetColor(color);
  const TColor line = ShiftBrightness(color, -100);
  QImage shot = Shot(bar);
  EXPECT_EQ(PixelAt(shot, 0, 100), line);
  EXPECT_EQ(PixelAt(shot, 17, 100), line);
  EXPECT_EQ(PixelAt(shot, 8, 100), ShiftBrightness(color, 0));
  EXPECT_EQ(PixelAt(shot, 8, 15), line);  // the thumb's top edge
  EXPECT_EQ(PixelAt(shot, 8, 40), ShiftBrightness(color, -16));

  bar.SetEnabled(false);
  EXPECT_FALSE(bar.FirstButton().isEnabled());
  EXPECT_FALSE(bar.SecondButton().isEnabled());
  shot = Shot(bar);
  EXPECT_EQ(PixelAt(shot, 0, 100), line);
  EXPECT_EQ(PixelAt(shot, 8, 40), ShiftBrightness(color, 0));
  Click(bar, {5, 200});
  Click(bar.SecondButton(), {5, 5});
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_TRUE(changes.empty());
}

TEST_F(ScrollBarTest, DisablingDuringARepeatStopsIt) {
  Press(bar, {5, 200});
  bar.SetEnabled(false);
  EXPECT_FALSE(bar.RepeatTimer().isActive());
}

TEST(ScrollBarOverBackground, TrackShowsTheBackgroundAndTheThumbItDarkened) {
  TSDBackground background;
  background.SetBounds(0, 0, 60, 120);
  TBitmap& picture = background.BackgroundPicture();
  picture.SetSize(60, 120);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 60; ++x) picture.SetPixel(x, y, RGB(100 + x, 120 + y, 160));
  TSDScrollBar bar(&background);
  background.show();
  bar.SetBounds(20, 0, 18, 120);
  const TColor line = ShiftBrightness(bar.Color(), -100);
  const QImage shot = Shot(bar);
  EXPECT_EQ(PixelAt(shot, 8, 80), picture.Pixel(28, 80));
  EXPECT_EQ(PixelAt(shot, 0, 80), line);
  EXPECT_EQ(PixelAt(shot, 1, 15), line);  // thumb outline
  TBitmap inside(1, 1);
  inside.SetPixel(0, 0, picture.Pixel(28, 20));
  ShiftBitmapBrightness(inside, -16);
  EXPECT_EQ(PixelAt(shot, 8, 20), inside.Pixel(0, 0));
}

TEST(ScrollBarLimits, NonPositiveMaxValueOrNoRoomForTheThumbDoNotCrash) {
  TSDScrollBar bar;
  bar.show();
  bar.SetBounds(0, 0, 18, 50);  // the square thumb fills the track: no room to drag
  bar.SetMinValue(-10);
  bar.SetMaxValue(0);
  bar.SetPosition(-5);
  EXPECT_EQ(bar.Thumb().top, 15);
  Press(bar, {5, 20});
  Move(bar, {5, 17}, Qt::LeftButton);
  Release(bar, {5, 17});
  EXPECT_EQ(bar.Position(), -5);
}

}  // namespace
}  // namespace lumaqi
