// The panel and the caption bar: the face over the skin background or in flat
// colours, the tab and its slanted edge, border lines, the caption, colour
// derivation, and dragging the window or the panel.
#include "controls/SDPanel.h"

#include <gtest/gtest.h>

#include <QRect>

#include "controls/LibGraph.h"
#include "tests/controls_misc/MouseDriver.h"

namespace lumaqi {
namespace {

using test::PixelAt;
using test::Shot;

constexpr TColor kFace = RGB(90, 140, 200);

// A background 80 x 40 whose picture changes from pixel to pixel, so that a
// part copied from the wrong place shows.
void PaintPattern(TCustomSDBackground& background) {
  background.SetBounds(0, 0, 80, 40);
  TBitmap& picture = background.BackgroundPicture();
  picture.SetSize(80, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 80; ++x) picture.SetPixel(x, y, RGB(60 + x, 80 + 3 * y, 100 + (x * y) % 50));
}

// The box around the pixels of the shot that differ from the reference.
QRect Differences(const QImage& shot, const QImage& reference) {
  QRect box;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (shot.pixel(x, y) != reference.pixel(x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

TEST(PanelTest, CaptionBarWithoutBordersAtOffsetZeroIsTheBackgroundWithItsCaptionCentred) {
  TSDBackground background;
  PaintPattern(background);
  TSDPanelCaption bar(&background);
  bar.SetBounds(10, 5, 60, 20);
  bar.Border().HideAllSides();
  bar.Brightness().SetNormal(0);
  const QImage under = background.BackgroundPicture().Image().copy(10, 5, 60, 20).convertToFormat(QImage::Format_RGB32);
  EXPECT_TRUE(Differences(Shot(bar).convertToFormat(QImage::Format_RGB32), under).isNull());

  bar.SetCaption("Lumaqi");
  bar.Font().SetColor(clBlack);
  const QRect text = Differences(Shot(bar).convertToFormat(QImage::Format_RGB32), under);
  ASSERT_FALSE(text.isNull());
  EXPECT_LE(std::abs((text.left() + text.right()) - 59), 3);  // centred across 0..59
  EXPECT_LE(std::abs((text.top() + text.bottom()) - 19), 5);  // and down 0..19, give or take the font's rim
}

// A flat panel in fixed colours, to read shapes off the screen.
struct FlatPanel : TSDPanel {
  FlatPanel() {
    SetBounds(0, 0, 60, 30);
    Brightness().SetEnabled(false);
    Colors().SetNormal(clGreen);
    Colors().SetNonClientArea(clBlue);
    Colors().SetBorderLine(clBlack);
    Colors().SetDisabled(clYellow);
  }
};

TEST(PanelTest, TabEdgeColumnsOverTheBackgroundDescendInEighthsRoundedToEven) {
  struct Row {
    int tabHeight;
    int depths[8];
  };
  const Row rows[] = {{20, {2, 5, 8, 10, 12, 15, 18, 20}}, {12, {2, 3, 4, 6, 8, 9, 10, 12}}};
  for (const Row& row : rows) {
    TSDBackground background;
    PaintPattern(background);
    TSDPanel panel(&background);
    panel.SetBounds(4, 2, 70, 34);
    panel.Border().HideAllSides();
    panel.Brightness().SetNormal(0);
    panel.Brightness().SetNonClientArea(-200);  // the strip beside the tab turns black
    panel.SetTabWidth(10);
    panel.SetTabHeight(row.tabHeight);
    const QImage shot = Shot(panel);
    for (int k = 0; k < 8; ++k) {
      int depth = 0;
      while (depth < 34 && PixelAt(shot, 10 + k, depth) == clBlack) ++depth;
      EXPECT_EQ(depth, row.depths[k]) << "tab height " << row.tabHeight << ", column " << k;
    }
    EXPECT_EQ(PixelAt(shot, 9, 0), background.BackgroundPicture().Pixel(13, 2));   // the tab
    EXPECT_EQ(PixelAt(shot, 40, 3), clBlack);                                        // beside it
    EXPECT_EQ(PixelAt(shot, 40, row.tabHeight), background.BackgroundPicture().Pixel(44, 2 + row.tabHeight));
  }
}

TEST(PanelTest, TabWidthFitsTheCaptionWhenNegativeAndZeroMeansNoTab) {
  FlatPanel panel;
  panel.Border().HideAllSides();
  panel.SetCaption("Tab");
  panel.SetTabWidth(-1);
  panel.SetTabHeight(10);
  const int w = panel.Canvas().TextWidth(std::string_view("Tab")) + 16;
  QImage shot = Shot(panel);
  EXPECT_EQ(PixelAt(shot, w - 1, 0), clGreen);       // last column of the tab's top
  EXPECT_EQ(PixelAt(shot, w + 9, 0), clBlue);        // past the slanted edge
  EXPECT_EQ(PixelAt(shot, w + 9, 12), clGreen);      // the body below
  panel.SetTabWidth(0);
  shot = Shot(panel);
  EXPECT_EQ(PixelAt(shot, w + 9, 0), clGreen);
  EXPECT_EQ(PixelAt(shot, 59, 0), clGreen);
}

TEST(PanelTest, BorderLinesFollowTheTabAndOnlyTheSidesSwitchedOn) {
  FlatPanel panel;
  panel.SetTabWidth(10);
  panel.SetTabHeight(8);
  QImage shot = Shot(panel);
  EXPECT_EQ(PixelAt(shot, 0, 0), clBlack);    // top along the tab
  EXPECT_EQ(PixelAt(shot, 9, 0), clBlack);
  EXPECT_EQ(PixelAt(shot, 30, 8), clBlack);   // top beside the tab, down at the tab's height
  EXPECT_EQ(PixelAt(shot, 30, 0), clBlue);
  EXPECT_EQ(PixelAt(shot, 59, 4), clBlue);    // the right side starts at the tab's height
  EXPECT_EQ(PixelAt(shot, 59, 9), clBlack);
  EXPECT_EQ(PixelAt(shot, 30, 29), clBlack);  // bottom
  EXPECT_EQ(PixelAt(shot, 0, 20), clBlack);   // left
  EXPECT_EQ(PixelAt(shot, 30, 20), clGreen);

  panel.Border().SetLeft(false);
  panel.Border().SetBottom(false);
  panel.SetTabWidth(0);
  shot = Shot(panel);
  EXPECT_EQ(PixelAt(shot, 30, 0), clBlack);
  EXPECT_EQ(PixelAt(shot, 59, 4), clBlack);
  EXPECT_EQ(PixelAt(shot, 30, 29), clGreen);
  EXPECT_EQ(PixelAt(shot, 0, 20), clGreen);
}

TEST(PanelTest, FlatFaceTakesTheShiftedColourAndTheDisabledOffsetWhenDisabled) {
  TSDPanel panel;
  panel.SetBounds(0, 0, 20, 10);
  panel.SetColor(kFace);
  EXPECT_EQ(PixelAt(Shot(panel), 5, 5), ShiftBrightness(kFace, -8));
  EXPECT_EQ(PixelAt(Shot(panel), 0, 5), ShiftBrightness(kFace, -100));
  panel.Brightness().SetDisabled(30);
  panel.SetEnabled(false);
  EXPECT_EQ(PixelAt(Shot(panel), 5, 5), ShiftBrightness(kFace, 30));
  FlatPanel fixed;
  fixed.SetEnabled(false);
  EXPECT_EQ(PixelAt(Shot(fixed), 5, 5), clYellow);
}

TEST(PanelTest, ColourChangeDerivesAllFourColoursAndBorderLineOffsetIsAPlainStore) {
  TSDPanel panel;
  int changes = 0;
  panel.OnChange = [&] { ++changes; };
  panel.Brightness().SetBorderLine(-50);
  EXPECT_EQ(changes, 0);
  panel.Brightness().SetNormal(-8);  // unchanged
  EXPECT_EQ(changes, 0);
  panel.Brightness().SetNonClientArea(12);
  EXPECT_EQ(changes, 1);
  panel.SetColor(kFace);
  EXPECT_EQ(panel.Colors().Normal(), ShiftBrightness(kFace, -8));
  EXPECT_EQ(panel.Colors().Disabled(), ShiftBrightness(kFace, 0));
  EXPECT_EQ(panel.Colors().NonClientArea(), ShiftBrightness(kFace, 12));
  EXPECT_EQ(panel.Colors().BorderLine(), ShiftBrightness(kFace, -50));
  EXPECT_EQ(changes, 5);
}

TEST(PanelTest, DraggingTheCaptionBarMovesTheWholeWindow) {
  QWidget window;
  window.setGeometry(100, 80, 200, 150);
  TSDPanelCaption bar(&window);
  bar.SetBounds(0, 0, 200, 24);
  int downs = 0;
  bar.OnMouseDown = [&](TMouseButton, TShiftState, int, int) { ++downs; };
  window.show();
  const QPoint start = window.pos();
  test::Press(bar, {10, 5});
  test::Move(bar, {30, 15}, Qt::LeftButton);
  EXPECT_EQ(window.pos(), start + QPoint(20, 10));
  EXPECT_EQ(bar.pos(), QPoint(0, 0));
  test::Release(bar, {10, 5});
  test::Move(bar, {50, 15});
  EXPECT_EQ(window.pos(), start + QPoint(20, 10));
  EXPECT_EQ(downs, 1);
}

TEST(PanelTest, MovablePanelMovesItselfWithinItsParent) {
  QWidget window;
  window.setGeometry(100, 80, 200, 150);
  TSDPanel panel(&window);
  panel.SetBounds(20, 30, 50, 40);
  int downs = 0;
  panel.OnMouseDown = [&](TMouseButton, TShiftState, int, int) { ++downs; };
  panel.SetMoveable(true);
  window.show();
  const QPoint start = window.pos();
  test::Press(panel, {5, 5});
  test::Move(panel, {12, 8}, Qt::LeftButton);
  test::Release(panel, {5, 5});
  EXPECT_EQ(panel.pos(), QPoint(27, 33));
  EXPECT_EQ(window.pos(), start);
  EXPECT_EQ(downs, 0);
}

}  // namespace
}  // namespace lumaqi
