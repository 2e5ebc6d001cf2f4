#pragma once
// The user's choice of interface language and of translation, kept in the
// user's own Lumaqi.conf as Language=id|en and Translation=<code> (the code of
// a translation the archive carries: id, en, ur, ...). Without a choice the
// interface follows the locale and the translation is the Indonesian one.
#include <string>
#include <vector>

namespace lumaqi {

class TUserSettings;

constexpr const char* LanguageIndonesian = "id";
constexpr const char* LanguageEnglish = "en";
constexpr const char* DefaultTranslation = "id";

// "id" when the first of LC_ALL, LC_MESSAGES and LANG that is set and not
// empty starts with "id", else "en".
std::string LocaleLanguage();
// Language= of the settings; else the locale's.
std::string ChosenLanguage(const TUserSettings& settings);
// Translation= of the settings when the archive carries it (one of `carried`);
// an unknown code is reported on stderr with the file. Else the translation in
// the interface language when the archive carries one, else the default one.
std::string ChosenTranslation(const TUserSettings& settings, const std::vector<std::string>& carried,
                              const std::string& interfaceLanguage);
// The user's settings; an unreadable file is reported on stderr and gives none.
TUserSettings LoadUserSettingsOrNone();
// Writes Translation=code into the user's Lumaqi.conf; a failure is reported on
// stderr (the choice still holds for this run).
void RememberTranslation(const std::string& code);
// Transliteration=0|1: the transliteration on the translation page; off when
// absent, and off with a report on stderr for a bad value.
bool ChosenTransliteration(const TUserSettings& settings);
// Writes Transliteration= into the user's Lumaqi.conf; a failure is reported
// on stderr (the choice still holds for this run).
void RememberTransliteration(bool shown);

}  // namespace lumaqi
