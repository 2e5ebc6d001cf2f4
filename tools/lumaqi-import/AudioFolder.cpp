/*
 * Scans a folder of per-verse audio files named SSSVVV.ext and fills verses_, which holds one
 * optional slot per carried verse. Each problem is added to `problems` instead of stopping the
 * scan. Entries are tested for name, carried verse and regular file. Missing slots are reported
 * only after every entry has been seen, and Measure then decodes each file for its length. The
 * flag is true for missing, duplicate, undecodable and empty audio, and false for files passed
 * over. FileCount is meaningful only after Scan.
 */
#include "tools/lumaqi-import/AudioFolder.h"

#include <algorithm>
#include <cctype>

#include "core/VerseIndex.h"
#include "platform/audio/DecodedAudio.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Types.h"

namespace lumaqi {

namespace fs = std::filesystem;

namespace {

bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool AllLettersOrDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c); });
}

// The surah range is checked before SurahVerseCount is indexed, and && short-circuits, so surah 0
// or an out-of-range surah never reaches the array.
bool IsCarriedVerse(const TVerseName& name) {
  return name.surah >= 1 && name.surah <= SurahCount && IsCarriedSurah(name.surah) && name.verse >= 1
         && name.verse <= SurahVerseCount[name.surah - 1];
}

// Precondition: the name has passed IsCarriedVerse. Surah 1, verse 1 maps to SurahFirstVerse[0] +
// 0.
int VerseIndexOf(const TVerseName& name) { return SurahFirstVerse[name.surah - 1] + name.verse - 1; }

}  // namespace

// "001002.mp3" gives surah 1, verse 2. "001002." is rejected for being shorter than 8 characters.
// "001002.tar.gz" is rejected because '.' is not a letter or digit. Each stoi sees exactly three
// digits, so it cannot throw.
std::optional<TVerseName> ParseVerseFileName(const std::string& name) {
  if (name.size() < 8 || name[6] != '.') return std::nullopt;
  const std::string digits = name.substr(0, 6);
  if (!AllDigits(digits) || !AllLettersOrDigits(name.substr(7))) return std::nullopt;
  return TVerseName{std::stoi(digits.substr(0, 3)), std::stoi(digits.substr(3))};
}

void TAudioFolder::Scan(const fs::path& folder, TImportProblems& problems) {
  // Every slot is cleared, so a repeated Scan starts fresh.
  verses_.assign(CarriedVerseCount, std::nullopt);
  std::error_code error;
  if (!fs::is_directory(folder, error)) throw Exception(folder.string() + " is not a folder");
  std::vector<fs::directory_entry> entries;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    entries.push_back(*it);
  if (error) throw Exception("cannot read the folder " + folder.string() + ": " + error.message());
  // directory_entry compares by path, so files are handled in path order whatever order the
  // filesystem lists them in. This fixes which of two duplicates is kept and the order of the
  // problems.
  std::sort(entries.begin(), entries.end());

  for (const fs::directory_entry& entry : entries) AddFile(entry, problems);
  for (int verse = 0; verse < CarriedVerseCount; ++verse)
    if (!verses_[verse])
      problems.push_back({true, VerseLabel(verse) + ": no audio file " + ZeroPadded(SurahOfVerse(verse), 3)
                                    + ZeroPadded(VerseInSurah(verse), 3) + ".* in " + folder.string()});
  Measure(problems);
}

void TAudioFolder::AddFile(const fs::directory_entry& entry, TImportProblems& problems) {
  const std::string name = entry.path().filename().string();
  const std::optional<TVerseName> parsed = ParseVerseFileName(name);
  if (!parsed) return problems.push_back({false, name + ": not named SSSVVV.ext after a verse; not copied"});
  if (!IsCarriedVerse(*parsed))
    return problems.push_back({false, name + ": " + std::to_string(parsed->surah) + ":" + std::to_string(parsed->verse)
                                          + " is not a verse the player carries; not copied"});
  std::error_code error;
  // Tested only after the name checks. If the status query fails, is_regular_file returns false
  // and the entry is passed over like any other non-regular file.
  if (!entry.is_regular_file(error)) return problems.push_back({false, name + ": not a regular file; not copied"});

  std::optional<TVerseAudio>& verse = verses_[VerseIndexOf(*parsed)];
  // The first file in sorted order keeps the slot, and the later one is only reported.
  if (verse)
    return problems.push_back(
        {true, VerseLabel(VerseIndexOf(*parsed)) + ": two audio files, " + verse->fileName + " and " + name + "; keep one"});
  // The length stays 0 until Measure runs.
  verse = TVerseAudio{entry.path(), name, 0};
}

void TAudioFolder::Measure(TImportProblems& problems) {
  for (std::optional<TVerseAudio>& verse : verses_) {
    if (!verse) continue;
    try {
      // When decoding throws, lengthMs stays 0 and `continue` skips the length test, so each file
      // gives at most one problem.
      verse->lengthMs = DecodedLengthMs(verse->source.string());
    } catch (const Exception& error) {
      problems.push_back({true, verse->fileName + ": does not decode: " + error.what()});
      continue;
    }
    if (verse->lengthMs <= 0) problems.push_back({true, verse->fileName + ": holds less than 1 ms of sound"});
  }
}

int TAudioFolder::FileCount() const {
  // Counts filled slots, including files that failed to decode or held no sound.
  return static_cast<int>(std::count_if(verses_.begin(), verses_.end(), [](const auto& verse) { return verse.has_value(); }));
}

}  // namespace lumaqi
