/*
 * Reads and writes the tajweed on/off choice as one key of TUserSettings.
 */
#include "core/TajweedSetting.h"

#include <exception>
#include <iostream>

#include "platform/base/UserSettings.h"

namespace lumaqi {

namespace {

constexpr const char* kTajweedName = "Tajweed";

}  // namespace

// Only a stored 1 turns the colours on; an empty result from IntValue reads as off.
bool ReadTajweed(const TUserSettings& settings) { return settings.IntValue(kTajweedName, 0, 1).value_or(0) == 1; }

bool ReadUserTajweed() {
  try {
    return ReadTajweed(TUserSettings::Load());
  } catch (const std::exception& error) {
    std::cerr << error.what() << "; the text is shown without tajweed colours.\n";
    return false;
  }
}

void SaveUserTajweed(bool on) {
  // Load and Save errors are not caught here and reach the caller.
  TUserSettings settings = TUserSettings::Load();
  settings.Set(kTajweedName, on ? "1" : "0");
  settings.Save();
}

}  // namespace lumaqi
