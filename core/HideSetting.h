#pragma once
// How much of the Arabic text is on view while the user tests themselves:
// "Hide=off|recited|hint|hidden" in the per-user Lumaqi.conf. The key steps
// through the modes in that order, round to off.
#include <optional>
#include <string>
#include <string_view>

namespace lumaqi {

class TUserSettings;

enum class THideMode { Off, Recited, Hint, Hidden };

// "off", "recited", "hint", "hidden".
std::string HideModeName(THideMode mode);
std::optional<THideMode> HideModeNamed(std::string_view name);
THideMode NextHideMode(THideMode mode);

// The Hide= value; off when the file has none or a bad one (reported on stderr).
THideMode ReadHideMode(const TUserSettings& settings);
// The same from the user's settings folder; off when the file cannot be read.
THideMode ReadUserHideMode();
// Writes Hide= into the user's Lumaqi.conf; throws lumaqi::Exception naming the file.
void SaveUserHideMode(THideMode mode);

}  // namespace lumaqi
