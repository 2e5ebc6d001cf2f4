/*
 * Defines the data every screen shares and loads it from the program's archive. Each read goes
 * through OpenArchive, which checks the file and password and returns the one reader SharedArchive
 * keeps; ReadEntry or ReadArchiveEntry then deciphers an entry and TakeList loads it and checks
 * its line count. InitializeDataStore empties everything through FinalizeDataStore, sets the
 * password and folders, and loads in a fixed order, because later steps read globals that earlier
 * ones set. The lookups made after start-up read the same globals and reuse the same reader.
 */
#include "core/UGlobal.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "archive/Uxiv.h"
#include "core/VerseIndex.h"
#include "core/ReadingChoice.h"
#include "core/SharedArchive.h"
#include "platform/base/Folders.h"
#include "platform/base/Settings.h"
#include "platform/base/SysUtils.h"
#include "platform/base/UserSettings.h"

namespace lumaqi {

std::string AppFolder;
std::string UserDataFolder;
std::string ArchivePassword;
TWideStringList QuranLines;
TWideStringList UthmaniLines;
TWideStringList TransliterationLines;
TWideStringList LeftTextLines;
TWideStringList RightTextLines;
TStringList SegmentLines;
bool SegmentsLoaded = false;
std::string RecitationName;
std::string RecitationFolder;
std::vector<bool> ArchiveRecitedVerses;
// The same defaults FinalizeDataStore restores.
std::string InterfaceLanguage = LanguageIndonesian;
std::string TranslationCode = DefaultTranslation;
bool ShowTransliteration = false;
std::uint8_t LeftTextKind = TextKindQuran;
std::uint8_t RightTextKind = TextKindQuran;
std::string LeftTextTitle;
std::string RightTextTitle;
TStringList SurahNames;
TStringList SurahMeanings;
TStringList LanguageStrings;
TStringList SkinSettings;
TColor MainColor = 0;
TColor MainFontColor = 0;
TColor MainBorderColor = 0;
std::int32_t MainBorderLine = 0;
int CurrentSurah = 1;
int CurrentVerse = 0;
TAyatReciteSegment ReciteSegments;
int CurrentSegment = -1;
std::int32_t VerseEndPosition = 0;

namespace {

// The title LoadCompareText gives a side that shows the Arabic text.
constexpr const char* QuranTitle = "<QURAN>";

// The one reader every read in this file shares; FinalizeDataStore closes it.
TSharedArchive SharedArchive;

// A file that is not there or cannot be read, and a missing password, each say
// so; only a readable file that the password does not open is left to the reader.
TUxiv& OpenArchive(const std::string& archivePath) {
  const std::string failure = "Cannot open the archive " + archivePath + ": ";
  // FileReadProblem returns "" for a readable file; any other text becomes the reason thrown.
  if (const std::string problem = FileReadProblem(archivePath); !problem.empty()) throw Exception(failure + problem);
  // The password is checked after the file, so a missing archive is reported as missing even
  // without a password.
  if (ArchivePassword.empty()) throw Exception(failure + MissingPasswordMessage(AppFolder));
  TUxiv* archive = SharedArchive.Reader(archivePath, ArchivePassword);
  if (archive == nullptr) throw Exception(failure + "not a valid archive or wrong password");
  return *archive;
}

void ReadEntry(TUxiv& archive, std::vector<std::uint8_t>& stream, const std::string& entryName) {
  // Checking the index first turns an absent entry into an exception naming both the entry and the
  // archive.
  if (archive.IndexOfEntry(entryName) < 0) {
    throw Exception("The archive " + archive.FileName() + " has no entry \"" + entryName + "\"");
  }
  archive.ReadEntry(stream, entryName);
}

// A list with a line missing would fail later at every use of that line, so a
// list of the wrong length is refused as it is read.
template <class List>
void TakeList(List& list, const std::string& entryName, const std::vector<std::uint8_t>& bytes) {
  // The count is checked after loading, so a refused list is left filled and named.
  list.LoadFromBytes(bytes);
  list.SetName(entryName);
  const int expected = ExpectedLineCount(entryName);
  // An expected count of 0 accepts any length, as for Language.qtx and Skin.qtx.
  if (expected == 0 || list.Count() == expected) return;
  throw Exception(entryName + " in the archive " + ArchiveFileName() + " has " + std::to_string(list.Count()) +
                  " lines; it must have " + std::to_string(expected) +
                  ". The archive is damaged or not made for this program.");
}

template <class List>
void LoadList(List& list, const std::string& entryName) {
  TakeList(list, entryName, ReadArchiveEntry(ArchiveFileName(), entryName));
}

// An entry that older archives lack: without it the list stays empty.
template <class List>
void LoadOptionalList(List& list, const std::string& entryName) {
  TUxiv& archive = OpenArchive(ArchiveFileName());
  // An absent entry leaves the list as it was, which InitializeDataStore has just emptied.
  if (archive.IndexOfEntry(entryName) < 0) return;
  std::vector<std::uint8_t> stream;
  ReadEntry(archive, stream, entryName);
  TakeList(list, entryName, stream);
}

void CreateUserDataFolder() {
  if (!ForceDirectories(UserDataFolder)) {
    throw Exception("Cannot create the folder " + UserDataFolder + " for the program's files");
  }
}

// Extracted at every start, whatever lies there: a font left by an earlier run
// may come from another archive, and a link of that name must not lead the
// write out of the folder. The new file is made exclusively beside it and
// renamed over it, which replaces a link instead of following it. The file
// lives only as long as the run (it is deleted at exit and made again at the
// next start), so the write does not wait for the disk.
void ExtractFontFile() {
  const std::vector<std::uint8_t> font = ReadArchiveEntry(ArchiveFileName(), FontFileName);
  // ArchiveFileName builds on AppFolder, so AppFolder must be set before this runs, and
  // UserDataFolder must already exist.
  WriteFileAtomically(UserDataFolder + FontFileName,
                      std::string_view(reinterpret_cast<const char*>(font.data()), font.size()),
                      TDurability::Unflushed);
}

void LoadNamesAndLanguage() {
  // One reader serves the three entries, and stream is reused for each.
  TUxiv& archive = OpenArchive(ArchiveFileName());
  std::vector<std::uint8_t> stream;
  ReadEntry(archive, stream, "Language.qtx");
  TakeList(LanguageStrings, "Language.qtx", stream);
  ReadEntry(archive, stream, "SuratTrans.qtx");
  TakeList(SurahNames, "SuratTrans.qtx", stream);
  ReadEntry(archive, stream, "Surat.qtx");
  TakeList(SurahMeanings, "Surat.qtx", stream);
}

// An English interface puts the English texts before the Indonesian ones, so a
// key without an English text still shows its Indonesian one, and takes the
// English meanings of the surah names. An archive without them stays Indonesian.
void LoadInterfaceLanguage() {
  if (InterfaceLanguage != LanguageEnglish) return;
  TUxiv& archive = OpenArchive(ArchiveFileName());
  std::vector<std::uint8_t> stream;
  if (archive.IndexOfEntry("Language-en.qtx") >= 0) {
    // The merged list is built aside and moved in only at the end, so a failed read leaves
    // LanguageStrings as it was; Language-en.qtx gets no length check and keeps the Indonesian
    // list's name.
    TStringList english;
    ReadEntry(archive, stream, "Language-en.qtx");
    english.LoadFromBytes(stream);
    for (const std::string& line : LanguageStrings) english.Add(line);
    english.SetName(LanguageStrings.Name());
    LanguageStrings = std::move(english);
  }
  if (archive.IndexOfEntry("Surat-en.qtx") >= 0) {
    ReadEntry(archive, stream, "Surat-en.qtx");
    // Checked like Surat.qtx, so an English meanings list must have one line per surah.
    TakeList(SurahMeanings, "Surat-en.qtx", stream);
  }
}

// Each Main value goes through StrToInt as read, with no default.
std::int32_t SkinInteger(const char* key) { return StrToInt(SkinSettings.Values(key)); }

void LoadSkin() {
  LoadList(SkinSettings, "Skin.qtx");
  MainColor = SkinInteger("Main.Color");
  MainFontColor = SkinInteger("Main.FontColor");
  MainBorderColor = SkinInteger("Main.BorderColor");
  MainBorderLine = SkinInteger("Main.BorderLine");
}

std::string CompareTextEntry(std::uint8_t kind) {
  // Every kind but the translation reads Tafseer.qtx; LoadCompareText never asks this for kind 0.
  return kind == TextKindTranslation ? TranslationEntry(TranslationCode) : "Tafseer.qtx";
}

constexpr const char* TranslationPrefix = "Translation-";
constexpr const char* ListSuffix = ".qtx";

bool IsTranslationEntry(const std::string& name) {
  // The length check refuses the bare "Translation-.qtx", which would give an empty code.
  return name.starts_with(TranslationPrefix) && name.ends_with(ListSuffix) &&
         name.size() > std::string_view(TranslationPrefix).size() + std::string_view(ListSuffix).size();
}

}  // namespace

std::string ArchiveFileName() { return AppFolder + ArchiveName; }

void UseArchiveRecitation() {
  LoadList(SegmentLines, "Segment.qtx");
  RecitationName.clear();
  RecitationFolder = AppFolder;
  ArchiveRecitedVerses.clear();
}

TStringList ArchiveSegmentLines() {
  TStringList lines;
  LoadList(lines, "Segment.qtx");
  return lines;
}

bool IsArchiveRecited(int verse) {
  // Negative verses and verses past the vector count as not archive-recited, so an empty vector
  // sends every verse to RecitationFolder.
  return verse >= 0 && static_cast<std::size_t>(verse) < ArchiveRecitedVerses.size()
         && ArchiveRecitedVerses[static_cast<std::size_t>(verse)];
}

// The reference points at a global, so it follows later changes to AppFolder or RecitationFolder.
const std::string& VerseAudioFolder(int verse) { return IsArchiveRecited(verse) ? AppFolder : RecitationFolder; }

int ExpectedLineCount(const std::string& entryName) {
  for (const char* perVerse :
       {"Quran.qtx", "Uthmani.qtx", "Transliteration.qtx", "Translation.qtx", "Tafseer.qtx", "Segment.qtx"})
    if (entryName == perVerse) return CarriedVerseCount;
  // Every Translation-<code>.qtx needs the same line count as Translation.qtx.
  if (IsTranslationEntry(entryName)) return CarriedVerseCount;
  for (const char* perSurah : {"Surat.qtx", "SuratTrans.qtx", "Surat-en.qtx"})
    if (entryName == perSurah) return SurahCount;
  return 0;
}

void InitializeDataStore(const std::string& appFolder, const std::string& userDataFolder,
                         const std::string& password) {
  // Finalizing first makes a repeated call start from an empty store and a closed reader.
  FinalizeDataStore();
  ArchivePassword = password;
  // The user folder is set and created before AppFolder is set, so the font has a place to go
  // before the first archive read.
  UserDataFolder = IncludeTrailingPathDelimiter(userDataFolder);
  CreateUserDataFolder();
  AppFolder = IncludeTrailingPathDelimiter(appFolder);
  ExtractFontFile();
  LoadList(QuranLines, "Quran.qtx");
  // A missing entry keeps these lists empty, but a present entry of the wrong length still throws.
  LoadOptionalList(UthmaniLines, "Uthmani.qtx");
  LoadOptionalList(TransliterationLines, "Transliteration.qtx");
  // Settings are read once the archive is known good and before the language texts, since
  // ChosenLanguage decides what LoadInterfaceLanguage adds.
  const TUserSettings settings = LoadUserSettingsOrNone();
  InterfaceLanguage = ChosenLanguage(settings);
  LoadNamesAndLanguage();
  LoadInterfaceLanguage();
  // Needs the code list from the open archive and the language chosen just above.
  TranslationCode = ChosenTranslation(settings, TranslationCodes(), InterfaceLanguage);
  ShowTransliteration = ChosenTransliteration(settings);
  // The left side starts with the translation TranslationCode names, under this fixed title; the
  // right side starts with the Arabic text.
  LoadCompareText(0, TextKindTranslation, "Indonesia - Depag");
  LoadCompareText(1, TextKindQuran, "");
  UseArchiveRecitation();
  // True only once the segment table has loaded; FinalizeDataStore turns it false again.
  SegmentsLoaded = true;
  LoadSkin();
  CurrentSurah = 1;
  CurrentVerse = 0;
}

void InitializeDataStore() {
  const std::string appFolder = GetAppFolder();
  InitializeDataStore(appFolder, GetUserDataFolder(), ReadArchivePassword(appFolder));
}

void FinalizeDataStore() {
  // The side kinds, skin colours, ShowTransliteration and CurrentSurah and CurrentVerse keep their
  // values here until InitializeDataStore sets them again.
  for (TWideStringList* list : {&QuranLines, &UthmaniLines, &TransliterationLines, &LeftTextLines, &RightTextLines})
    list->Clear();
  for (TStringList* list : {&SurahNames, &SurahMeanings, &SegmentLines, &LanguageStrings, &SkinSettings}) {
    list->Clear();
  }
  for (std::string* text : {&LeftTextTitle, &RightTextTitle, &AppFolder, &UserDataFolder, &ArchivePassword,
                            &RecitationName, &RecitationFolder}) {
    text->clear();
  }
  ArchiveRecitedVerses.clear();
  InterfaceLanguage = LanguageIndonesian;
  TranslationCode = DefaultTranslation;
  ReciteSegments.clear();
  SegmentsLoaded = false;
  SharedArchive.Close();
}

void DeleteFontFile() {
  // Before start-up or after FinalizeDataStore the folder is empty, so a bare relative "Quran.frs"
  // is never removed.
  if (UserDataFolder.empty()) return;
  std::error_code ignored;  // already gone is as good as deleted
  std::filesystem::remove(UserDataFolder + FontFileName, ignored);
}

std::vector<std::uint8_t> ReadArchiveEntry(const std::string& archivePath, const std::string& entryName) {
  TUxiv& archive = OpenArchive(archivePath);
  std::vector<std::uint8_t> stream;
  ReadEntry(archive, stream, entryName);
  return stream;
}

std::string LanguageText(const std::string& section, const std::string& name) {
  return LanguageStrings.Values(section + "." + name);
}

std::string DescriptionText(const std::string& archivePath, const std::string& key) {
  TStringList description;
  // The entry follows TranslationCode; archivePath chooses only the file it is read from.
  description.LoadFromBytes(ReadArchiveEntry(archivePath, DescriptionEntry(TranslationCode)));
  // key.en is tried first for an English interface; an empty value there falls back to the plain
  // key.
  if (InterfaceLanguage != LanguageIndonesian) {
    const std::string translated = description.Values(key + "." + InterfaceLanguage);
    if (!translated.empty()) return translated;
  }
  return description.Values(key);
}

std::vector<std::string> TranslationCodes() {
  // "id" comes first whether or not the archive holds Translation.qtx.
  std::vector<std::string> codes{DefaultTranslation};
  const std::string_view prefix = TranslationPrefix;
  const std::string_view suffix = ListSuffix;
  for (const std::string& name : OpenArchive(ArchiveFileName()).EntryNames()) {
    // The prefix and suffix are cut off: Translation-en.qtx gives "en".
    if (IsTranslationEntry(name)) codes.push_back(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
  }
  return codes;
}

std::string TranslationEntry(const std::string& code) {
  return code == DefaultTranslation ? "Translation.qtx" : TranslationPrefix + code + ListSuffix;
}

std::string DescriptionEntry(const std::string& code) {
  return code == DefaultTranslation ? "Description.qtx" : "Description-" + code + ListSuffix;
}

std::string InterfacePictureEntry(const std::string& entryName) {
  if (InterfaceLanguage != LanguageEnglish) return entryName;
  // rfind gives npos for a name without a dot; min clamps it to the end, so "JumlahAyat" gives
  // "JumlahAyat-en".
  const std::size_t dot = std::min(entryName.rfind('.'), entryName.size());
  const std::string english = entryName.substr(0, dot) + "-" + LanguageEnglish + entryName.substr(dot);
  // Looked up in the archive at each call; a missing English picture falls back to the named one.
  return OpenArchive(ArchiveFileName()).IndexOfEntry(english) >= 0 ? english : entryName;
}

void ChooseTranslation(const std::string& code) {
  TWideStringList lines;
  // Loaded into a local list, so a missing or wrong-length entry throws before TranslationCode or
  // either side changes.
  LoadList(lines, TranslationEntry(code));
  TranslationCode = code;
  // A side holding the Arabic text or the tafseer keeps it.
  if (LeftTextKind == TextKindTranslation) LeftTextLines = lines;
  if (RightTextKind == TextKindTranslation) RightTextLines = lines;
}

void LoadCompareText(int side, std::uint8_t kind, const std::string& title) {
  // Both arguments are checked before anything is changed.
  if (side != 0 && side != 1) throw Exception("Text side " + std::to_string(side) + " is neither 0 nor 1");
  if (kind > TextKindTafseer) throw Exception("Text kind " + std::to_string(kind) + " is not 0, 1 or 2");
  TWideStringList& lines = side == 0 ? LeftTextLines : RightTextLines;
  std::string& sideTitle = side == 0 ? LeftTextTitle : RightTextTitle;
  if (kind == TextKindQuran) {
    lines.Clear();
    sideTitle = QuranTitle;
  } else {
    // The side's list is loaded in place, so a wrong-length entry leaves it filled while its title
    // and kind stay as they were.
    LoadList(lines, CompareTextEntry(kind));
    sideTitle = title;
  }
  (side == 0 ? LeftTextKind : RightTextKind) = kind;
}

}  // namespace lumaqi
