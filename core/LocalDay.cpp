/*
 * Converts between moments, civil dates, day numbers and "YYYY-MM-DD" text, with std::chrono days
 * since 1970-01-01 as the count. LocalDayOf splits the moment into local calendar fields and
 * counts from that date, so the number follows the local calendar rather than UTC. DayText and
 * ParseDay convert in both directions, and ParseDay checks the date.
 */
#include "core/LocalDay.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace lumaqi {

namespace {

std::optional<int> ParseNumber(std::string_view text) {
  int value = 0;
  // from_chars accepts a leading minus, so "-1" parses. The callers reject such values with their
  // range checks.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::time_t SystemTime() { return std::time(nullptr); }

int DayOf(int year, unsigned month, unsigned day) {
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
  // Example: 1970-01-01 gives 0, 1970-01-02 gives 1 and 1969-12-31 gives -1.
  return static_cast<int>(std::chrono::sys_days(date).time_since_epoch().count());
}

int LocalDayOf(std::time_t moment) {
  std::tm local{};
  ::localtime_r(&moment, &local);
  return DayOf(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday));
}

std::string DayText(int day) {
  const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(day))};
  char text[16];
  // %04d pads the year to at least four digits. The 16-character buffer holds the 10 characters
  // and the terminator.
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::optional<int> ParseDay(std::string_view text) {
  // The layout must be exact: 10 characters with dashes at positions 4 and 7, so "2026-1-17" is
  // refused.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = ParseNumber(text.substr(0, 4));
  const auto month = ParseNumber(text.substr(5, 2));
  const auto day = ParseNumber(text.substr(8, 2));
  // Month and day are checked against 1 before the casts to unsigned, so negative numbers cannot
  // wrap into large values.
  if (!year || !month || !day || *month < 1 || *day < 1) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                         std::chrono::day(static_cast<unsigned>(*day))};
  // ok() refuses months above 12 and days past the month's end, such as 2025-02-29.
  if (!date.ok()) return std::nullopt;
  return DayOf(*year, static_cast<unsigned>(*month), static_cast<unsigned>(*day));
}

}  // namespace lumaqi
