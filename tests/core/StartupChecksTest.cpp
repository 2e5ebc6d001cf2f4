#include "core/StartupChecks.h"

#include <gtest/gtest.h>

#include <optional>

namespace lumaqi {
namespace {

// Answers the queries with fixed values; an empty value is a failed query.
class TFakeSystem : public ISystemInfo {
 public:
  TFakeSystem(std::optional<TVersionInfo> version, std::optional<TDisplayInfo> display)
      : FVersion(version), FDisplay(display) {}
  bool QueryVersion(TVersionInfo& info) override { return Answer(FVersion, info); }
  bool QueryDisplay(TDisplayInfo& info) override { return Answer(FDisplay, info); }

 private:
  template <class T>
  static bool Answer(const std::optional<T>& value, T& info) {
    if (value) info = *value;
    return value.has_value();
  }
  std::optional<TVersionInfo> FVersion;
  std::optional<TDisplayInfo> FDisplay;
};

constexpr TVersionInfo Modern{6, 1};
constexpr TDisplayInfo Enough{1024, 600, 16};

struct CheckCase {
  const char* name;
  std::optional<TVersionInfo> version;
  std::optional<TDisplayInfo> display;
  std::string failure;
};

TEST(StartupChecks, LimitsOfVersionAndDisplay) {
  const std::string version = VersionCheckMessage;
  const std::string display = DisplayCheckMessage;
  const CheckCase cases[] = {
      {"smallest display that passes", Modern, Enough, ""},
      {"large display", Modern, TDisplayInfo{1920, 1080, 32}, ""},
      {"version 5 passes", TVersionInfo{5, 0}, Enough, ""},
      {"1023 wide", Modern, TDisplayInfo{1023, 600, 16}, display},
      {"599 high", Modern, TDisplayInfo{1024, 599, 16}, display},
      {"15 bits", Modern, TDisplayInfo{1024, 600, 15}, display},
      {"display query fails", Modern, std::nullopt, display},
      {"version 4", TVersionInfo{4, 90}, Enough, version},
      {"version query fails", std::nullopt, Enough, version},
      {"version reported before display", TVersionInfo{4, 0}, TDisplayInfo{640, 480, 8}, version},
  };
  for (const auto& c : cases) {
    TFakeSystem system(c.version, c.display);
    EXPECT_EQ(StartupCheckFailure(system), c.failure) << c.name;
  }
}

}  // namespace
}  // namespace lumaqi
