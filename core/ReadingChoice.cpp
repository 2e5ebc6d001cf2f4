/*
 * Reads and writes the user's interface language, translation and transliteration choices. The
 * reading functions take settings already loaded and fall back to the locale or to defaults,
 * reporting bad values on stderr. The Remember functions each load the user's file afresh, set one
 * key and save it, reporting a failure on stderr rather than throwing.
 */
#include "core/ReadingChoice.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "platform/base/ShownText.h"
#include "platform/base/SysUtils.h"
#include "platform/base/UserSettings.h"

namespace lumaqi {

namespace {

constexpr const char* TranslationKey = "Translation";
constexpr const char* TransliterationKey = "Transliteration";

// Saves one line of the user's settings; a failure is reported with what it costs.
void RememberSetting(const char* key, const std::string& value, const char* lost) {
  try {
    TUserSettings settings = TUserSettings::Load();
    settings.Set(key, value);
    settings.Save();
  } catch (const Exception& error) {
    std::cerr << error.what() << "; " << lost << "\n";
  }
}

}  // namespace

std::string LocaleLanguage() {
  // The first variable that is set and not empty decides: with LC_ALL unset, LC_MESSAGES
  // "en_US.UTF-8" and LANG "id_ID", the result is "en".
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    return std::string_view(value).starts_with("id") ? LanguageIndonesian : LanguageEnglish;
  }
  return LanguageEnglish;
}

std::string ChosenLanguage(const TUserSettings& settings) {
  // Language= applies only when ChoiceValue gives one of the two codes; otherwise the locale
  // decides.
  if (auto chosen = settings.ChoiceValue("Language", {LanguageIndonesian, LanguageEnglish})) return *chosen;
  return LocaleLanguage();
}

std::string ChosenTranslation(const TUserSettings& settings, const std::vector<std::string>& carried,
                              const std::string& interfaceLanguage) {
  const auto carriedAs = [&](const std::string& code) {
    // Codes are matched with SameText, and the carried spelling is returned, so a setting of "ID"
    // yields the carried "id".
    const auto found = std::find_if(carried.begin(), carried.end(), [&](const std::string& c) { return SameText(c, code); });
    return found != carried.end() ? std::optional<std::string>(*found) : std::nullopt;
  };
  // Until the user picks one, a new user reads the translation in the language of the interface.
  const std::string fallback = carriedAs(interfaceLanguage).value_or(DefaultTranslation);
  const std::optional<std::string> code = settings.Value(TranslationKey);
  // An absent or empty value falls back without a report; only a code the archive does not carry
  // is reported.
  if (!code || code->empty()) return fallback;
  if (auto found = carriedAs(*code)) return *found;
  std::cerr << ShownLine(settings.FileName()) << ": " << TranslationKey << "=" << ShownText(*code)
            << " is not a translation this program carries; showing the default one (" << fallback << ")\n";
  return fallback;
}

TUserSettings LoadUserSettingsOrNone() {
  try {
    // A load that throws lumaqi::Exception gives empty settings, so every reader then takes its
    // default.
    return TUserSettings::Load();
  } catch (const Exception& error) {
    std::cerr << error.what() << "; the defaults are used\n";
    return TUserSettings{};
  }
}

void RememberTranslation(const std::string& code) {
  RememberSetting(TranslationKey, code, "the translation is not remembered");
}

bool ChosenTransliteration(const TUserSettings& settings) {
  // Any value other than 1, and any value IntValue does not return, means off.
  return settings.IntValue(TransliterationKey, 0, 1).value_or(0) == 1;
}

void RememberTransliteration(bool shown) {
  RememberSetting(TransliterationKey, shown ? "1" : "0", "the transliteration choice is not remembered");
}

}  // namespace lumaqi
