#include "core/ZoomSetting.h"

#include <gtest/gtest.h>

namespace lumaqi {
namespace {

TEST(ZoomSettingTest, KeysStepThroughTheListAndStopAtItsEnds) {
  struct Case {
    int from, in, out;
  };
  for (const Case& c : {Case{100, 125, 100}, Case{150, 175, 125}, Case{200, 250, 175}, Case{300, 300, 250},
                        Case{160, 175, 150}}) {  // a value between steps, written by hand
    SCOPED_TRACE(c.from);
    EXPECT_EQ(NextZoomStep(c.from), c.in);
    EXPECT_EQ(PriorZoomStep(c.from), c.out);
  }
}

// The window 800 x 572 on work areas measured at the zoom in effect.
TEST(ZoomSettingTest, AWindowLargerThanTheScreenGetsTheLargestStepThatFits) {
  struct Case {
    int asked, inEffect, areaWidth, areaHeight, expected;
  };
  for (const Case& c : {Case{200, 200, 960, 540, 175},    // 1920 x 1080 measured at 200%: 1600 x 1144 is too high
                        Case{200, 100, 1920, 1080, 175},  // the same screen measured at 100%
                        Case{175, 100, 1920, 1080, 175},  // 1400 x 1001 fits as asked
                        Case{200, 200, 400, 300, 100},    // an 800 x 600 screen
                        Case{300, 100, 1280, 1024, 150},  // too wide down to 175%
                        Case{160, 100, 1200, 1000, 150},  // a value between steps falls to a step
                        Case{150, 100, 640, 480, 100}}) { // not even 100% fits: 100%
    SCOPED_TRACE(c.asked);
    EXPECT_EQ(FittingZoom(c.asked, c.inEffect, 800, 572, c.areaWidth, c.areaHeight), c.expected);
  }
}

}  // namespace
}  // namespace lumaqi
