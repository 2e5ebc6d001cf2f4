/*
 * Checks how TFont turns sizes into pixel heights and when it fires OnChange. Setting a value it
 * already has stays silent, an Assign of several changes notifies once, and copying keeps the
 * target's own listener.
 */
#include <gtest/gtest.h>

#include "platform/qt/Font.h"

namespace lumaqi {
namespace {

// Points at 96 pixels per inch; a negative size is a height in pixels and 0
// the default 8 points.
TEST(FontTest, SizesBecomePixels) {
  // Positive sizes are rounded from points: 8 gives 8 * 96 / 72 = 10.67, so 11, and 11 gives
  // 14.67, so 15. Size 0 yields 11 pixels, yet Size() still reports 0.
  const std::pair<int, int> cases[] = {{8, 11}, {9, 12}, {10, 13}, {11, 15}, {12, 16}, {14, 19},
                                       {24, 32}, {-1, 1}, {-12, 12}, {-20, 20}, {0, 11}};
  for (const auto& [size, pixels] : cases) {
    TFont font;
    font.SetSize(size);
    EXPECT_EQ(font.Size(), size);
    EXPECT_EQ(font.PixelSize(), pixels) << "size " << size;
    EXPECT_EQ(font.ToQFont().pixelSize(), pixels) << "size " << size;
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

// Assignment fires the target's listener once and keeps it attached to the target, so later
// changes to other never reach font.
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
