/*
 * Checks how the Hide key of Lumaqi.conf becomes a THideMode and how the mode key cycles. Each
 * case writes a one-line file, loads it through TUserSettings, and compares both the mode read and
 * whether anything reached stderr.
 */
#include "core/HideSetting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/UserSettings.h"

namespace lumaqi {
namespace {

namespace fs = std::filesystem;

// A bad value is reported with the file, the key and the value, and the text stays in view.
TEST(HideSettingTest, ReadsTheModeAndFallsBackToOffOnABadValue) {
  struct Case {
    const char* line;
    THideMode mode;
    bool reported;
  };
  const Case cases[] = {
      {"", THideMode::Off, false},          {"Hide=recited", THideMode::Recited, false},
      {"Hide=HINT", THideMode::Hint, false}, {"Hide=hidden", THideMode::Hidden, false},
      {"Hide=", THideMode::Off, false},      {"Hide=all", THideMode::Off, true},
      {"Hide=1", THideMode::Off, true},
  };
  const fs::path folder = fs::path(testing::TempDir()) / "lumaqi-hide-setting";
  fs::create_directories(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Each case overwrites the same file, so no earlier line carries into the next read.
    std::ofstream(folder / "Lumaqi.conf") << c.line << "\n";
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadHideMode(TUserSettings::Load(folder.string() + "/")), c.mode);
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(!report.empty(), c.reported) << report;
    if (c.reported) {
      EXPECT_NE(report.find((folder / "Lumaqi.conf").string()), std::string::npos) << report;
      // substr(5) drops the five characters of "Hide=", so for "Hide=all" the report must contain
      // "all".
      EXPECT_NE(report.find(std::string(c.line).substr(5)), std::string::npos) << report;
    }
  }
  fs::remove_all(folder);
}

TEST(HideSettingTest, TheKeyStepsThroughTheModesRoundToOff) {
  THideMode mode = THideMode::Off;
  std::string names;
  // The mode advances only after its name is added, so five steps from Off show four modes and
  // then the wrap back to Off.
  for (int i = 0; i < 5; ++i, mode = NextHideMode(mode)) names += HideModeName(mode) + " ";
  EXPECT_EQ(names, "off recited hint hidden off ");
}

}  // namespace
}  // namespace lumaqi
