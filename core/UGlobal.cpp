#include "core/UGlobal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "archive/Uxiv.h"
#include "core/SharedArchive.h"
#include "platform/base/Folders.h"
#include "platform/base/Settings.h"
#include "platform/base/SysUtils.h"

namespace lumaqi {

std::string AppFolder;
std::string UserDataFolder;
std::string ArchivePassword;
TWideStringList QuranLines;
TWideStringList LeftTextLines;
TWideStringList RightTextLines;
TStringList SegmentLines;
bool SegmentsLoaded = false;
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

constexpr const char* QuranTitle = "<QURAN>";

TSharedArchive SharedArchive;

TUxiv& OpenArchive(const std::string& archivePath) {
  if (!FileExists(archivePath)) throw Exception("Cannot open the archive " + archivePath + ": the file is missing");
  TUxiv* archive = SharedArchive.Reader(archivePath, ArchivePassword);
  if (archive == nullptr) {
    throw Exception("Cannot open the archive " + archivePath + ": not a valid archive or wrong password");
  }
  return *archive;
}

void ReadEntry(TUxiv& archive, std::vector<std::uint8_t>& stream, const std::string& entryName) {
  if (archive.IndexOfEntry(entryName) < 0) {
    throw Exception("The archive " + archive.FileName() + " has no entry \"" + entryName + "\"");
  }
  archive.ReadEntry(stream, entryName);
}

template <class List>
void LoadList(List& list, const std::string& entryName) {
  list.LoadFromBytes(ReadArchiveEntry(ArchiveFileName(), entryName));
}

void WriteFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (file.fail()) {
    const std::string reason = std::strerror(errno);
    // A partial font would be taken as extracted at the next start.
    std::remove(fileName.c_str());
    throw Exception("Cannot write the file " + fileName + ": " + reason);
  }
}

void CreateUserDataFolder() {
  if (!ForceDirectories(UserDataFolder)) {
    throw Exception("Cannot create the folder " + UserDataFolder + " for the program's files");
  }
}

void ExtractFontFile() {
  const std::string fontFile = UserDataFolder + FontFileName;
  if (FileExists(fontFile)) return;
  WriteFile(fontFile, ReadArchiveEntry(ArchiveFileName(), FontFileName));
}

void LoadNamesAndLanguage() {
  TUxiv& archive = OpenArchive(ArchiveFileName());
  std::vector<std::uint8_t> stream;
  ReadEntry(archive, stream, "Language.qtx");
  LanguageStrings.LoadFromBytes(stream);
  ReadEntry(archive, stream, "SuratTrans.qtx");
  SurahNames.LoadFromBytes(stream);
  ReadEntry(archive, stream, "Surat.qtx");
  SurahMeanings.LoadFromBytes(stream);
}

std::int32_t SkinInteger(const char* key) { return StrToInt(SkinSettings.Values(key)); }

void LoadSkin() {
  LoadList(SkinSettings, "Skin.qtx");
  MainColor = SkinInteger("Main.Color");
  MainFontColor = SkinInteger("Main.FontColor");
  MainBorderColor = SkinInteger("Main.BorderColor");
  MainBorderLine = SkinInteger("Main.BorderLine");
}

const char* CompareTextEntry(std::uint8_t kind) {
  return kind == TextKindTranslation ? "Translation.qtx" : "Tafseer.qtx";
}

}  // namespace

std::string ArchiveFileName() { return AppFolder + ArchiveName; }

void InitializeDataStore(const std::string& appFolder, const std::string& userDataFolder,
                         const std::string& password) {
  FinalizeDataStore();
  ArchivePassword = password;
  UserDataFolder = IncludeTrailingPathDelimiter(userDataFolder);
  CreateUserDataFolder();
  AppFolder = IncludeTrailingPathDelimiter(appFolder);
  ExtractFontFile();
  LoadList(QuranLines, "Quran.qtx");
  LoadNamesAndLanguage();
  LoadCompareText(0, TextKindTranslation, "Indonesia - Depag");
  LoadCompareText(1, TextKindQuran, "");
  LoadList(SegmentLines, "Segment.qtx");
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
  for (TWideStringList* list : {&QuranLines, &LeftTextLines, &RightTextLines}) list->Clear();
  for (TStringList* list : {&SurahNames, &SurahMeanings, &SegmentLines, &LanguageStrings, &SkinSettings}) {
    list->Clear();
  }
  for (std::string* text : {&LeftTextTitle, &RightTextTitle, &AppFolder, &UserDataFolder, &ArchivePassword}) {
    text->clear();
  }
  ReciteSegments.clear();
  SegmentsLoaded = false;
  SharedArchive.Close();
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
  description.LoadFromBytes(ReadArchiveEntry(archivePath, "Description.qtx"));
  return description.Values(key);
}

void LoadCompareText(int side, std::uint8_t kind, const std::string& title) {
  if (side != 0 && side != 1) throw Exception("Text side " + std::to_string(side) + " is neither 0 nor 1");
  if (kind > TextKindTafseer) throw Exception("Text kind " + std::to_string(kind) + " is not 0, 1 or 2");
  TWideStringList& lines = side == 0 ? LeftTextLines : RightTextLines;
  std::string& sideTitle = side == 0 ? LeftTextTitle : RightTextTitle;
  if (kind == TextKindQuran) {
    lines.Clear();
    sideTitle = QuranTitle;
  } else {
    LoadList(lines, CompareTextEntry(kind));
    sideTitle = title;
  }
  (side == 0 ? LeftTextKind : RightTextKind) = kind;
}

}  // namespace lumaqi
