#pragma once
// The data every screen shares, loaded once from the archive at start-up, and the
// small lookups the screens make in it later.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/StringList.h"
#include "platform/base/Types.h"

namespace lumaqi {

// What a side of the translation page holds.
constexpr std::uint8_t TextKindQuran = 0;        // the Arabic text: the side's list stays empty
constexpr std::uint8_t TextKindTranslation = 1;  // Translation.qtx
constexpr std::uint8_t TextKindTafseer = 2;      // Tafseer.qtx

constexpr const char* ArchiveName = "Lumaqi.uxiv";
constexpr const char* FontFileName = "Quran.frs";

// One timed part of a recited verse: the recited word numbers and the audio span in ms.
struct ReciteSegment {
  std::int32_t FirstWord = 0;
  std::int32_t LastWord = 0;
  std::int32_t StartPos = 0;
  std::int32_t EndPos = 0;
};
using TAyatReciteSegment = std::vector<ReciteSegment>;

// Folders carry a trailing "/".
extern std::string AppFolder;
extern std::string UserDataFolder;
extern std::string ArchivePassword;

// Per-verse lists, indexed by the verse index 0..570.
extern TWideStringList QuranLines;
// The same verses in Unicode (Uthmani script), one word per word the recitation
// timing counts, for copying and screen readers. Empty for an archive made
// before the entry existed.
extern TWideStringList UthmaniLines;
// The verses' English transliteration, for the translation page. Empty for an
// archive made before the entry existed.
extern TWideStringList TransliterationLines;
extern TWideStringList LeftTextLines;
extern TWideStringList RightTextLines;
extern TStringList SegmentLines;
extern bool SegmentsLoaded;
// The recitation SegmentLines belong to: its name as the user installed it, ""
// for the archive's own, and the folder its audio names are relative to
// (AppFolder for the archive's own).
extern std::string RecitationName;
extern std::string RecitationFolder;
// The verses the recitation in use lacks, by verse index (true): an installed
// recitation may lack whole surahs, which the archive's own recites. Their
// lines in SegmentLines are the archive's, with audio names relative to
// AppFolder. Empty when the recitation lacks none.
extern std::vector<bool> ArchiveRecitedVerses;

// The interface language ("id" or "en") and the code of the translation on show
// ("id" for Translation.qtx, else the code of its Translation-<code>.qtx).
extern std::string InterfaceLanguage;
extern std::string TranslationCode;
// Whether the translation page shows the verse's transliteration above its translation.
extern bool ShowTransliteration;

extern std::uint8_t LeftTextKind;
extern std::uint8_t RightTextKind;
extern std::string LeftTextTitle;
extern std::string RightTextTitle;

// Item s-1 belongs to surah s.
extern TStringList SurahNames;
extern TStringList SurahMeanings;

// name=value lists.
extern TStringList LanguageStrings;
extern TStringList SkinSettings;

extern TColor MainColor;
extern TColor MainFontColor;
extern TColor MainBorderColor;
extern std::int32_t MainBorderLine;

extern int CurrentSurah;
extern int CurrentVerse;

// Playback state of the recitation player.
extern TAyatReciteSegment ReciteSegments;
extern int CurrentSegment;
extern std::int32_t VerseEndPosition;

// AppFolder + "Lumaqi.uxiv".
std::string ArchiveFileName();

// Loads the archive's own Segment.qtx into SegmentLines and makes it the
// recitation in use.
void UseArchiveRecitation();
// The archive's own Segment.qtx, read without changing the recitation in use.
TStringList ArchiveSegmentLines();
bool IsArchiveRecited(int verse);
// The folder the audio name of a verse's line in SegmentLines is relative to.
const std::string& VerseAudioFolder(int verse);

// The lines a list entry of the archive must have: one per carried verse
// (Quran.qtx, Uthmani.qtx, Translation.qtx, Tafseer.qtx, Segment.qtx) or one per surah
// (Surat.qtx, SuratTrans.qtx); 0 for lists of any length.
int ExpectedLineCount(const std::string& entryName);

// Loads the data store in the start-up order: password, user data folder (created),
// program folder, the font file (extracted anew), the Arabic text, the
// names and language texts (in the user's language), both translation sides
// (the user's translation), the segment table and the skin. The steps share one reader of the archive (see ReadArchiveEntry). A missing
// or unreadable archive, no password, a password that does not open it, a missing
// entry, a list of the wrong length, a folder that cannot be created or a font file
// that cannot be written throw lumaqi::Exception naming the file, entry or folder; a
// malformed Main skin number throws EConvertError. Each list is named after its entry.
void InitializeDataStore(const std::string& appFolder, const std::string& userDataFolder,
                         const std::string& password);
// The same with the program's folder, the user's data folder and the configured password.
void InitializeDataStore();
// Empties every list, clears the strings, the password among them, and closes the
// shared archive reader.
void FinalizeDataStore();
// Deletes the font file start-up extracted into UserDataFolder; nothing before
// start-up has set that folder.
void DeleteFontFile();

// One deciphered entry of the archive. Every read of the process goes through one
// shared reader, opened again only when the file, its path or the password changed.
std::vector<std::uint8_t> ReadArchiveEntry(const std::string& archivePath, const std::string& entryName);

// The language text of section.name; "" when absent.
std::string LanguageText(const std::string& section, const std::string& name);

// The value of the key in the description of the translation on show
// (Description.qtx for the default one), in the interface language where it has
// one (key.en); "" when absent.
std::string DescriptionText(const std::string& archivePath, const std::string& key);

// The codes of the translations the archive carries: "id" first, then each
// Translation-<code>.qtx in the archive's order.
std::vector<std::string> TranslationCodes();
// The list and description entries of a translation.
std::string TranslationEntry(const std::string& code);
std::string DescriptionEntry(const std::string& code);
// The English form of a picture with words in it (JumlahAyat.bmp gives
// JumlahAyat-en.bmp) when the interface is English and the archive carries it;
// else the picture as named.
std::string InterfacePictureEntry(const std::string& entryName);
// Shows the translation of that code on every side that holds a translation.
// Throws lumaqi::Exception when the archive lacks it or it has the wrong length,
// leaving the sides as they were.
void ChooseTranslation(const std::string& code);

// Side 0 is the left text, 1 the right. Kinds 1 and 2 load Translation.qtx or
// Tafseer.qtx into the side's list under the given title; kind 0 empties it and
// titles it "<QURAN>".
void LoadCompareText(int side, std::uint8_t kind, const std::string& title);

}  // namespace lumaqi
