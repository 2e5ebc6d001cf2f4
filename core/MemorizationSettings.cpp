/*
 * Reads the memorization settings in two layers and writes them back. The application's
 * Lumaqi.conf gives VerseRepeat and VersePauseMs, and a bad value there throws. The user's
 * settings then override the keys they carry, with bad values reported and ignored, and RangeFrom
 * and RangeTo give the verse range as surah:verse references. Storing writes every key and removes
 * both range keys when there is no range. Speeds match their texts by index in kSpeeds and
 * kSpeedTexts.
 */
#include "core/MemorizationSettings.h"

#include <charconv>
#include <iostream>
#include <optional>

#include "core/LibStr.h"
#include "core/VerseIndex.h"
#include "platform/base/Settings.h"
#include "platform/base/ShownText.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Types.h"

namespace lumaqi {

namespace {

constexpr const char* kSpeedTexts[] = {"0.5", "0.75", "1", "1.25", "1.5", "1.75", "2"};
// Only the counts are checked; the two arrays must also keep the same order.
static_assert(std::size(kSpeedTexts) == std::size(kSpeeds));

int ReadStrictSetting(const std::string& appFolder, const std::string& key, int fallback, int low, int high) {
  const std::string text = ReadConfigValue(appFolder, key);
  // A missing or blank value keeps the fallback.
  if (text.find_first_not_of(" \t") == std::string::npos) return fallback;
  // The start value lies below the range, so text that fails to convert also fails the range check
  // and throws.
  int value = low - 1;
  try {
    value = StrToInt(text);
  } catch (const EConvertError&) {
  }
  if (value < low || value > high) {
    throw Exception(appFolder + "Lumaqi.conf: " + key + " must be a whole number from " + std::to_string(low) + " to " +
                    std::to_string(high) + ", not \"" + text + "\". Correct the line or remove it.");
  }
  return value;
}

std::optional<int> ParseWhole(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// "S:V" of a carried surah and one of its verses.
std::optional<int> ParseVerseReference(const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const auto surah = ParseWhole(std::string_view(text).substr(0, colon));
  const auto number = ParseWhole(std::string_view(text).substr(colon + 1));
  // The surah is checked against 1..SurahCount before it indexes the per-surah arrays.
  if (!surah || !number || *surah < 1 || *surah > SurahCount || !IsCarriedSurah(*surah)) return std::nullopt;
  if (*number < 1 || *number > SurahVerseCount[*surah - 1]) return std::nullopt;
  // Example: "78:3" gives SurahFirstVerse[77] + 2.
  return SurahFirstVerse[*surah - 1] + *number - 1;
}

// Both ends or none; each end is checked alone first, then the two together.
std::optional<TVerseRange> ReadRange(const TUserSettings& user) {
  const std::optional<std::string> fromText = user.Value("RangeFrom");
  const std::optional<std::string> toText = user.Value("RangeTo");
  const bool fromSet = fromText && !fromText->empty();
  const bool toSet = toText && !toText->empty();
  if (!fromSet && !toSet) return std::nullopt;
  constexpr const char* kVerse = "a surah and verse the player carries, as 78:3";
  const std::optional<int> from = fromSet ? ParseVerseReference(*fromText) : std::nullopt;
  const std::optional<int> to = toSet ? ParseVerseReference(*toText) : std::nullopt;
  if (fromSet && !from) user.ReportBadValue("RangeFrom", *fromText, kVerse);
  if (toSet && !to) user.ReportBadValue("RangeTo", *toText, kVerse);
  // When one end is set and valid and the other is unset, the other end is reported with an empty
  // value. Example: RangeFrom=78:3 with no RangeTo reports RangeTo.
  if (!from || !to) {
    if (from || to) user.ReportBadValue(from ? "RangeTo" : "RangeFrom", "", kVerse);
    return std::nullopt;
  }
  // A reversed range or one that crosses surahs is reported against RangeTo.
  if (!IsVerseRange(*from, *to)) {
    user.ReportBadValue("RangeTo", *toText,
                        "a verse of the same surah as RangeFrom=" + ShownText(*fromText) + ", not before it");
    return std::nullopt;
  }
  return TVerseRange{*from, *to};
}

}  // namespace

TMemorizationSettings ReadRecitationSettings(const std::string& appFolder) {
  TMemorizationSettings settings;
  settings.VerseRepeat = ReadStrictSetting(appFolder, "VerseRepeat", settings.VerseRepeat, 1, kMaxVerseRepeat);
  settings.VersePauseMs = ReadStrictSetting(appFolder, "VersePauseMs", settings.VersePauseMs, 0, kMaxVersePauseMs);
  return settings;
}

TMemorizationSettings ApplyUserMemorization(TMemorizationSettings defaults, const TUserSettings& user) {
  TMemorizationSettings settings = defaults;
  // An absent or bad user value keeps the value from the application's file.
  settings.VerseRepeat = user.IntValue("VerseRepeat", 1, kMaxVerseRepeat).value_or(settings.VerseRepeat);
  settings.VersePauseMs = user.IntValue("VersePauseMs", 0, kMaxVersePauseMs).value_or(settings.VersePauseMs);
  // The bool default is compared as 0 or 1, so only 1 turns the pause-as-verse setting on.
  settings.PauseAsVerse = user.IntValue("PauseAsVerse", 0, 1).value_or(settings.PauseAsVerse) == 1;
  // The choice list repeats kSpeedTexts, and a speed that is not in it keeps the default.
  if (const auto speed = user.ChoiceValue("Speed", {"0.5", "0.75", "1", "1.25", "1.5", "1.75", "2"})) {
    for (std::size_t i = 0; i < std::size(kSpeeds); ++i)
      if (*speed == kSpeedTexts[i]) settings.Speed = kSpeeds[i];
  }
  settings.Range = ReadRange(user);
  // RangeRepeat is read even when no range is set.
  settings.RangeRepeat = user.IntValue("RangeRepeat", 0, kMaxRangeRepeat).value_or(settings.RangeRepeat);
  return settings;
}

TMemorizationSettings ReadMemorizationSettings(const std::string& appFolder) {
  // This is outside the try, so an error in the application's file reaches the caller. Only a
  // failure with the user's settings falls back to the defaults.
  const TMemorizationSettings defaults = ReadRecitationSettings(appFolder);
  try {
    return ApplyUserMemorization(defaults, TUserSettings::Load());
  } catch (const Exception& error) {
    std::cerr << error.what() << "; the memorization settings of " << appFolder << "Lumaqi.conf are used.\n";
    return defaults;
  }
}

void StoreMemorization(const TMemorizationSettings& settings, TUserSettings& user) {
  user.Set("VerseRepeat", std::to_string(settings.VerseRepeat));
  user.Set("VersePauseMs", std::to_string(settings.VersePauseMs));
  user.Set("PauseAsVerse", settings.PauseAsVerse ? "1" : "0");
  user.Set("Speed", SpeedText(settings.Speed));
  // Without a range, both keys are removed so the next read finds none.
  if (settings.Range) {
    user.Set("RangeFrom", VerseReference(settings.Range->First));
    user.Set("RangeTo", VerseReference(settings.Range->Last));
  } else {
    user.Remove("RangeFrom");
    user.Remove("RangeTo");
  }
  user.Set("RangeRepeat", std::to_string(settings.RangeRepeat));
}

void SaveMemorizationSettings(const TMemorizationSettings& settings) {
  TUserSettings user = TUserSettings::Load();
  StoreMemorization(settings, user);
  user.Save();
}

std::string VerseReference(int verse) {
  return std::to_string(SurahOfVerse(verse)) + ":" + std::to_string(VerseInSurah(verse));
}

std::string SpeedText(double speed) {
  for (std::size_t i = 0; i < std::size(kSpeeds); ++i)
    if (speed == kSpeeds[i]) return kSpeedTexts[i];
  return "1";
}

}  // namespace lumaqi
