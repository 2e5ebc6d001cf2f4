#include <gtest/gtest.h>

#include "platform/qt/Font.h"

namespace lumaqi {
namespace {

TEST(FontTest, PointsBecomePixelsAtNinetySixPerInch) {
  const std::pair<int, int> cases[] = {{8, 11}, {9, 12}, {10, 13}, {11, 15}, {12, 16}, {14, 19}, {24, 32}};
  for (const auto& [points, pixels] : cases) {
    TFont font;
    font.SetSize(points);
    EXPECT_EQ(font.PixelSize(), pixels) << points << " points";
    EXPECT_EQ(font.ToQFont().pixelSize(), pixels);
  }
}

TEST(FontTest, NotifiesOnlyRealChangesAndAssignNotifiesOnce) {
  TFont font, other;
  int changes = 0;
  font.OnChange = [&] { ++changes; };
  font.SetSize(font.Size());
  font.SetColor(font.Color());
  EXPECT_EQ(changes, 0);
  other.SetName("Amiri");
  other.SetSize(20);
  other.SetStyle(fsBold | fsItalic);
  font.Assign(other);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(font.SameAs(other));
  EXPECT_TRUE(font.ToQFont().bold());
  EXPECT_TRUE(font.ToQFont().italic());
}

TEST(FontTest, CopyingKeepsTheTargetsListener) {
  TFont font, other;
  int changes = 0;
  font.OnChange = [&] { ++changes; };
  other.SetSize(30);
  font = other;
  other.SetSize(31);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(font.Size(), 30);
}

}  // namespace
}  // namespace lumaqi
