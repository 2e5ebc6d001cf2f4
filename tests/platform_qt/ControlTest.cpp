// The control base classes: painting, see-through windowless controls, mouse
// events and their order, properties.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/qt/CustomControl.h"
#include "platform/qt/GraphicControl.h"

namespace lumaqi {
namespace {

// Paints its left half in its colour and counts paints.
class HalfPainter : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  // Counts Paint calls; a test reads it to see that the control painted at least once.
  int paints = 0;

 protected:
  // Only the left half is filled in Color(); the right half keeps what the canvas held, which is
  // white in these tests.
  void Paint() override {
    ++paints;
    Canvas().Brush = TBrush{Color(), bsSolid};
    Canvas().FillRect(Rect(0, 0, Width() / 2, Height()));
  }
};

// A windowless control that paints its left half blue; the rest of its area shows what its parent
// painted.
class HalfGraphic : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

 protected:
  void Paint() override {
    Canvas().Brush = TBrush{clBlue, bsSolid};
    Canvas().FillRect(Rect(0, 0, Width() / 2, Height()));
  }
};

// Masks off the alpha byte so pixels compare against 0xRRGGBB constants.
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// grab() renders through Paint into the image. The control paints opaquely itself rather than
// having Qt fill its background.
TEST(ControlTest, CustomControlPaintsThroughItsBitmapAndRepaintsOnColourChange) {
  HalfPainter control;
  control.SetBounds(0, 0, 10, 4);
  control.SetColor(clRed);
  const QImage shot = control.grab().toImage();
  EXPECT_EQ(At(shot, 1, 1), 0xFF0000u);
  EXPECT_GE(control.paints, 1);
  EXPECT_TRUE(control.testAttribute(Qt::WA_OpaquePaintEvent));
  EXPECT_FALSE(control.autoFillBackground());
}

// The child covers the parent and paints x = 0 to 9 blue; at x = 12 neither paints. After the
// child moves to x = 10, the parent's green shows at x = 2, the child's blue at x = 12, and x = 17
// is past the child's left half, which ends at 15.
TEST(ControlTest, GraphicControlLeavesUnpaintedPixelsToItsParent) {
  HalfPainter parent;
  parent.SetBounds(0, 0, 20, 10);
  parent.SetColor(clRed);
  HalfGraphic child(&parent);
  child.SetBounds(0, 0, 20, 10);
  const QImage shot = parent.grab().toImage();
  EXPECT_EQ(At(shot, 2, 2), 0x0000FFu);   // painted by the child
  EXPECT_EQ(At(shot, 12, 2), 0xFFFFFFu);  // neither: the parent's bitmap starts white
  parent.SetColor(clGreen);
  parent.Font().SetSize(20);
  child.SetBounds(10, 0, 10, 10);
  const QImage moved = parent.grab().toImage();
  EXPECT_EQ(At(moved, 2, 2), 0x008000u);
  EXPECT_EQ(At(moved, 12, 2), 0x0000FFu);
  EXPECT_EQ(At(moved, 17, 2), 0xFFFFFFu);
}

// Records events as text: a press gives button, shift flags and position, a release gives button
// and position only, and a click is just "click".
struct Recorder {
  std::vector<std::string> events;
  void Attach(TControl& control) {
    control.OnMouseDown = [this](TMouseButton b, TShiftState s, int x, int y) {
      events.push_back("down " + std::to_string(b) + " " + std::to_string(s.flags) + " " + std::to_string(x) + "," +
                       std::to_string(y));
    };
    control.OnMouseUp = [this](TMouseButton b, TShiftState, int x, int y) {
      events.push_back("up " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    control.OnClick = [this] { events.push_back("click"); };
  }
};

// The click is recorded between the press and the release. The press state holds both ssShift and
// ssLeft, and the left button is reported as 0.
TEST(ControlTest, LeftPressAndReleaseInsideClickBeforeTheReleaseIsReported) {
  HalfPainter control;
  control.SetBounds(0, 0, 30, 20);
  control.show();
  Recorder recorder;
  recorder.Attach(control);
  QTest::mousePress(&control, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 6));
  QTest::mouseRelease(&control, Qt::LeftButton, Qt::ShiftModifier, QPoint(7, 8));
  const std::string shiftAndLeft = std::to_string(ssShift | ssLeft);
  EXPECT_EQ(recorder.events, std::vector<std::string>({"down 0 " + shiftAndLeft + " 5,6", "click", "up 0 7,8"}));
}

// A release at (40, 6) is outside the 30-pixel width, so no click follows. The right button,
// reported as 1, gives a press and a release but no click.
TEST(ControlTest, ReleaseOutsideOrOtherButtonsMakeNoClick) {
  HalfPainter control;
  control.SetBounds(0, 0, 30, 20);
  control.show();
  Recorder recorder;
  recorder.Attach(control);
  QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(5, 6));
  QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(40, 6));
  QTest::mouseClick(&control, Qt::RightButton, {}, QPoint(5, 6));
  EXPECT_EQ(recorder.events, std::vector<std::string>({"down 0 " + std::to_string(ssLeft) + " 5,6", "up 0 40,6",
                                                       "down 1 " + std::to_string(ssRight) + " 5,6", "up 1 5,6"}));
}

// The control is disabled before the recorder attaches, and a full click then records nothing.
TEST(ControlTest, DisabledControlReceivesNoMouse) {
  HalfPainter control;
  control.SetBounds(0, 0, 30, 20);
  control.show();
  control.SetEnabled(false);
  Recorder recorder;
  recorder.Attach(control);
  QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(5, 6));
  EXPECT_TRUE(recorder.events.empty());
}

// ClientRect always starts at (0, 0) with the control's size, while Left and Top keep its position
// in the parent.
TEST(ControlTest, PropertiesMapToTheWidget) {
  HalfPainter control;
  control.SetBounds(3, 4, 50, 60);
  EXPECT_EQ(control.ClientRect(), Rect(0, 0, 50, 60));
  EXPECT_EQ(control.Left(), 3);
  EXPECT_EQ(control.Top(), 4);
  control.SetCursor(crHandPoint);
  EXPECT_EQ(control.cursor().shape(), Qt::PointingHandCursor);
  control.SetHint("Surat Berikutnya");
  EXPECT_EQ(control.toolTip(), QString("Surat Berikutnya"));
  control.SetVisible(false);
  EXPECT_FALSE(control.Visible());
}

// An alClient child takes the parent's whole area at once, and it follows the parent's new size,
// checked after the parent is shown.
TEST(ControlTest, ClientAlignedControlFollowsItsParentsSize) {
  HalfPainter parent;
  parent.SetBounds(0, 0, 80, 40);
  HalfPainter child(&parent);
  child.SetAlign(alClient);
  EXPECT_EQ(child.geometry(), QRect(0, 0, 80, 40));
  parent.resize(120, 70);
  parent.show();
  EXPECT_EQ(child.geometry(), QRect(0, 0, 120, 70));
}

// ShiftStateOf merges keyboard modifiers and the mouse button into one set, holding only what was
// passed.
TEST(ControlTest, ShiftStateMapsModifiersAndButtons) {
  const TShiftState shift = ShiftStateOf(Qt::ControlModifier | Qt::AltModifier, Qt::MiddleButton);
  EXPECT_TRUE(shift.Contains(ssCtrl));
  EXPECT_TRUE(shift.Contains(ssAlt));
  EXPECT_TRUE(shift.Contains(ssMiddle));
  EXPECT_FALSE(shift.Contains(ssShift));
  EXPECT_FALSE(shift.Contains(ssLeft));
}

}  // namespace
}  // namespace lumaqi
