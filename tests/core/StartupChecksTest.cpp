/*
 * Checks StartupCheckFailure against a fake ISystemInfo. An empty string lets the start go on; any
 * other string is the message shown. The cases set the limits: a display of at least 1024x600 at
 * 16 bits and Linux 3.2 or later. A failed display query refuses the start, while a failed version
 * query does not. The version message also wins over the display message.
 */
#include "core/StartupChecks.h"

#include <gtest/gtest.h>

#include <optional>

namespace lumaqi {
namespace {

// Answers the queries with fixed values; an empty value is a failed query.
class TFakeSystem : public ISystemInfo {
 public:
  // An empty optional stands for a failed query of that kind.
  TFakeSystem(std::optional<TVersionInfo> version, std::optional<TDisplayInfo> display)
      : FVersion(version), FDisplay(display) {}
  bool QueryVersion(TVersionInfo& info) override { return Answer(FVersion, info); }
  bool QueryDisplay(TDisplayInfo& info) override { return Answer(FDisplay, info); }

 private:
  // Copies the value only when one is present, so a failed query returns false and leaves info as
  // the caller had it.
  template <class T>
  static bool Answer(const std::optional<T>& value, T& info) {
    if (value) info = *value;
    return value.has_value();
  }
  std::optional<TVersionInfo> FVersion;
  std::optional<TDisplayInfo> FDisplay;
};

// Enough is exactly the smallest display that passes, so each display case below moves one value
// one step under it.
constexpr TVersionInfo Modern{6, 1};
constexpr TDisplayInfo Enough{1024, 600, 16};

struct CheckCase {
  const char* name;
  std::optional<TVersionInfo> version;
  std::optional<TDisplayInfo> display;
  std::string failure;
};

TEST(StartupChecks, LimitsOfVersionAndDisplay) {
  // The display failure is compared with the shared message, while the version messages are
  // spelled out with the numbers found.
  const std::string display = DisplayCheckMessage;
  const CheckCase cases[] = {
      {"smallest display that passes", Modern, Enough, ""},
      {"large display", Modern, TDisplayInfo{1920, 1080, 32}, ""},
      {"1023 wide", Modern, TDisplayInfo{1023, 600, 16}, display},
      {"599 high", Modern, TDisplayInfo{1024, 599, 16}, display},
      {"15 bits", Modern, TDisplayInfo{1024, 600, 15}, display},
      {"display query fails", Modern, std::nullopt, display},
      // Kernels older than 5 (RHEL 8, Ubuntu 18.04, Debian 10, WSL1) run the program.
      {"Linux 4.4", TVersionInfo{4, 4}, Enough, ""},
      {"Linux 3.2, the oldest the C library runs on", TVersionInfo{3, 2}, Enough, ""},
      {"Linux 3.1", TVersionInfo{3, 1}, Enough, "This program needs Linux 3.2 or later; this system runs Linux 3.1."},
      {"Linux 2.6", TVersionInfo{2, 6}, Enough, "This program needs Linux 3.2 or later; this system runs Linux 2.6."},
      {"an unreadable version refuses no one", std::nullopt, Enough, ""},
      {"version reported before display", TVersionInfo{2, 4}, TDisplayInfo{640, 480, 8},
       "This program needs Linux 3.2 or later; this system runs Linux 2.4."},
  };
  for (const auto& c : cases) {
    TFakeSystem system(c.version, c.display);
    EXPECT_EQ(StartupCheckFailure(system), c.failure) << c.name;
  }
}

}  // namespace
}  // namespace lumaqi
