#pragma once
// Calendar days as the user sees them: a day is a whole number counted from
// 1970-01-01 in the local calendar, so "tomorrow" is today + 1 whatever the time
// zone or daylight saving does to the hours in between.
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lumaqi {

// Seconds since the epoch; the real one reads the system time. Tests and
// lumaqi-shot put in a clock of their own.
using TClock = std::function<std::time_t()>;
std::time_t SystemTime();

// The local calendar day of a moment.
int LocalDayOf(std::time_t moment);
// 2026-12-17 <-> the day number; ParseDay refuses anything else.
std::string DayText(int day);
std::optional<int> ParseDay(std::string_view text);
// The day of a civil date.
int DayOf(int year, unsigned month, unsigned day);

}  // namespace lumaqi
