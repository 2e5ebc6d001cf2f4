/*
 * Maps the four hide modes to and from their names by their position in kModeNames, steps through
 * them in a cycle, and reads or writes the Hide key of the user settings. Reading falls back to
 * Off when the key is missing, its value is unknown, or the settings cannot be loaded. Saving
 * loads the settings, changes Hide and saves.
 */
#include "core/HideSetting.h"

#include <array>
#include <exception>
#include <iostream>

#include "platform/base/UserSettings.h"

namespace lumaqi {

namespace {

constexpr const char* kHideName = "Hide";
// In the order of THideMode and of the key's steps.
constexpr std::array<std::string_view, 4> kModeNames = {"off", "recited", "hint", "hidden"};

}  // namespace

// The enum value is used as the index, so kModeNames must keep THideMode's order.
std::string HideModeName(THideMode mode) { return std::string(kModeNames[static_cast<std::size_t>(mode)]); }

std::optional<THideMode> HideModeNamed(std::string_view name) {
  for (std::size_t i = 0; i < kModeNames.size(); ++i)
    if (kModeNames[i] == name) return static_cast<THideMode>(i);
  return std::nullopt;
}

THideMode NextHideMode(THideMode mode) {
  // Example: Hidden (3) gives (3 + 1) % 4 = 0, which is Off.
  return static_cast<THideMode>((static_cast<std::size_t>(mode) + 1) % kModeNames.size());
}

THideMode ReadHideMode(const TUserSettings& settings) {
  const auto name = settings.ChoiceValue(kHideName, {"off", "recited", "hint", "hidden"});
  // A name that HideModeNamed does not know also gives Off.
  return name ? HideModeNamed(*name).value_or(THideMode::Off) : THideMode::Off;
}

THideMode ReadUserHideMode() {
  // Any std::exception from loading is reported on stderr and Off is used, so a broken file never
  // stops the reading.
  try {
    return ReadHideMode(TUserSettings::Load());
  } catch (const std::exception& error) {
    std::cerr << error.what() << "; the text is not hidden.\n";
    return THideMode::Off;
  }
}

void SaveUserHideMode(THideMode mode) {
  // Nothing is caught here, so a failure to load or save reaches the caller.
  TUserSettings settings = TUserSettings::Load();
  settings.Set(kHideName, HideModeName(mode));
  settings.Save();
}

}  // namespace lumaqi
