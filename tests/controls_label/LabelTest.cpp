// The see-through label: rows of a wrapped caption, and a caption drawn
// aligned and placed over whatever lies behind the label, and nothing else.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <algorithm>

#include "controls/Label.h"

namespace lumaqi {
namespace {

// The label is owned by the parent and has fixed bounds at (10, 10), 120 x 60, with a fixed font,
// so wrap widths stay the same from run to run.
TLabel& MakeLabel(QWidget& parent, const std::string& caption) {
  auto* label = new TLabel(&parent);
  label->SetBounds(10, 10, 120, 60);
  label->Font().SetName("DejaVu Sans");
  label->Font().SetSize(10);
  label->SetCaption(caption);
  return *label;
}

// Unwrapped, the caption is one row. Wrapped, it has at least three rows, and every row with a
// space fits the width. The rows joined with single spaces give back the caption, and the overlong
// word keeps a row of its own even though it is wider than the label.
TEST(Label, WrapsAtSpacesIntoRowsThatFitAndKeepsAnOverlongWordWhole) {
  QWidget parent;
  TLabel& label = MakeLabel(parent, "aaaa bbbb cccc dddd eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee ff");
  EXPECT_EQ(label.Lines().size(), 1u);

  label.SetWordWrap(true);
  const std::vector<std::string> lines = label.Lines();
  // A separate canvas with the label's font measures text as the label does.
  TCanvas measure;
  measure.Font.Assign(label.Font());
  ASSERT_GE(lines.size(), 3u);
  std::string joined;
  for (const std::string& line : lines) {
    joined += (joined.empty() ? "" : " ") + line;
    if (line.find(' ') != std::string::npos) {
      EXPECT_LE(measure.TextWidth(line), label.Width()) << line;
    }
  }
  EXPECT_EQ(joined, label.Caption());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee"), lines.end());
}

// The box of the pixels that differ from the parent's colour, in label coordinates.
QRect InkBox(QWidget& parent, const TLabel& label) {
  // Pixel (0, 0) of the parent lies outside the label at (10, 10), so it serves as the background
  // colour.
  const QImage image = parent.grab().toImage();
  const QRgb background = image.pixel(0, 0);
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != background) box |= QRect(x - label.Left(), y - label.Top(), 1, 1);
  return box;
}

// Slack is the label size minus the ink size. Left ink must start within 2 px, centred ink within
// 3 of half the slack, and right ink within 3 of the far side. The vertical tolerances are 5, 4
// and 6.
TEST(Label, DrawsOnlyItsCaptionAlignedAndPlacedInsideItsBounds) {
  struct Case {
    TAlignment alignment;
    TTextLayout layout;
  };
  const Case cases[] = {{taLeftJustify, tlTop}, {taCenter, tlCenter}, {taRightJustify, tlBottom}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.alignment));
    QWidget parent;
    parent.resize(140, 80);
    parent.setAutoFillBackground(true);
    // On a solid parent any other colour is label ink, so ink outside the label's bounds would
    // fail the contains check.
    parent.setPalette(QPalette(QColor(200, 40, 40)));
    TLabel& label = MakeLabel(parent, "Surat ke");
    label.SetAlignment(c.alignment);
    label.SetLayout(c.layout);
    const QRect ink = InkBox(parent, label);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(QRect(0, 0, label.Width(), label.Height()).contains(ink));
    const int slackX = label.Width() - ink.width();
    const int slackY = label.Height() - ink.height();
    const int left = ink.left();
    const int top = ink.top();
    switch (c.alignment) {
      case taLeftJustify: EXPECT_LE(left, 2); break;
      case taCenter: EXPECT_NEAR(left, slackX / 2, 3); break;
      case taRightJustify: EXPECT_GE(left, slackX - 3); break;
    }
    switch (c.layout) {
      case tlTop: EXPECT_LE(top, 5); break;
      case tlCenter: EXPECT_NEAR(top, slackY / 2, 4); break;
      case tlBottom: EXPECT_GE(top, slackY - 6); break;
    }
  }
}

}  // namespace
}  // namespace lumaqi
