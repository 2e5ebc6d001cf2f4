/*
 * Reads a recitation folder and keeps one audio file per carried verse or per carried surah,
 * filling the report as it goes. Scan sorts the folder's entries and lets ChooseForm set perSurah_
 * from the names. AddFile then keys each usable file into files_ by verse index or by surah
 * number, and uses perSurah_ to say why a file was ignored. Once files_ is complete, ReportMissing
 * checks for gaps and Measure decodes each file to fill its lengthMs. Problems go into the report
 * as errors; a path that is not a readable folder throws instead.
 */
#include "import/AudioFolder.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "core/VerseIndex.h"
#include "platform/audio/DecodedAudio.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Types.h"

namespace lumaqi {

namespace fs = std::filesystem;

namespace {

// Empty text gives false, so a name such as ".mp3" is refused; the cast to unsigned char keeps
// isdigit defined for bytes above 127.
bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The forms published recitations come in and the decoder reads; anything else
// beside them (timings, pictures, notes) is no recitation.
bool IsAudioExtension(const std::string& extension) {
  static const std::set<std::string> known{"wav", "mp3", "ogg", "oga", "opus", "flac", "aif", "aiff"};
  // Compared in lower case, so "MP3" matches; the extension is everything after the first dot, so
  // "078001.mp3.bak" is refused.
  return known.contains(Lower(extension));
}

// The range test runs first, so SurahVerseCount is never indexed for a name such as "999001.mp3".
bool IsCarriedVerse(const TAudioName& name) {
  return name.surah >= 1 && name.surah <= SurahCount && IsCarriedSurah(name.surah) && name.verse >= 1
         && name.verse <= SurahVerseCount[name.surah - 1];
}

// 1 + 114 - 77 = 38, surah 1 and the 37 surahs 78..114, compared with the size of missingSurahs to
// tell when every carried surah lacks audio.
constexpr int kCarriedSurahCount = 1 + SurahCount - 77;  // Al-Faatihah and 78..114

// Only called after IsCarriedVerse, so surah - 1 is a valid index.
int VerseIndexOf(const TAudioName& name) { return SurahFirstVerse[name.surah - 1] + name.verse - 1; }

// Verse 0 marks a whole-surah file, so "78.mp3" is labelled "surah 78" and "078001.mp3" is
// labelled "78:1".
std::string Label(const TAudioName& name) {
  return name.verse ? std::to_string(name.surah) + ":" + std::to_string(name.verse) : "surah " + std::to_string(name.surah);
}

std::string VerseFilePattern(int verse) {
  return ZeroPadded(SurahOfVerse(verse), 3) + ZeroPadded(VerseInSurah(verse), 3) + ".*";
}

}  // namespace

// Six digits split three and three: "078001.mp3" gives {78, 1}. One to three digits give a whole
// surah: "78.mp3" gives {78, 0}. Four, five or more than six digits give nullopt; stoi cannot
// throw here, since at most six digits reach it.
std::optional<TAudioName> ParseAudioFileName(const std::string& name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos || !IsAudioExtension(name.substr(dot + 1))) return std::nullopt;
  const std::string digits = name.substr(0, dot);
  if (!AllDigits(digits)) return std::nullopt;
  if (digits.size() == 6) return TAudioName{std::stoi(digits.substr(0, 3)), std::stoi(digits.substr(3))};
  if (digits.size() <= 3) return TAudioName{std::stoi(digits), 0};
  return std::nullopt;
}

void TAudioFolder::Scan(const fs::path& folder, TImportReport& report, bool wholeSurahsMayLack) {
  files_.clear();
  std::error_code error;
  // This throws instead of reporting, because there is nothing to scan.
  if (!fs::is_directory(folder, error)) throw Exception(folder.string() + " is not a folder");
  std::vector<fs::directory_entry> entries;
  // The error_code overloads end the loop on a failed read instead of throwing filesystem_error,
  // so the failure is reported with its message on the next line.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    entries.push_back(*it);
  if (error) throw Exception("cannot read the folder " + folder.string() + ": " + error.message());
  // Path order decides which name ChooseForm quotes for each form and which file counts as the
  // earlier one when two share a key.
  std::sort(entries.begin(), entries.end());

  ChooseForm(entries, report);
  // A refused form leaves files_ empty and stops before any file is listed or decoded.
  if (report.Failed()) return;
  for (const fs::directory_entry& entry : entries) AddFile(entry, report);
  ReportMissing(folder, wholeSurahsMayLack, report);
  Measure(report);
  // This counts every file in files_, including one that Measure could not decode.
  report.filesUsed = FileCount();
  report.perSurahFiles = perSurah_;
}

// Per surah when the names say so; a folder with names of both forms is refused
// rather than guessed at.
void TAudioFolder::ChooseForm(const std::vector<fs::directory_entry>& entries, TImportReport& report) {
  std::string verseName;
  std::string surahName;
  for (const fs::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    const std::optional<TAudioName> parsed = ParseAudioFileName(name);
    if (!parsed) continue;
    // Only the first name of each form is kept, as the example quoted in the mixed-form error.
    std::string& first = parsed->verse ? verseName : surahName;
    if (first.empty()) first = name;
  }
  // A folder with no usable name at all leaves perSurah_ false, but the error below stops the
  // import anyway.
  perSurah_ = !surahName.empty() && verseName.empty();
  if (surahName.empty() && verseName.empty())
    report.Error("the audio folder holds no audio file named SSSVVV.ext after a verse or S.ext or SSS.ext after a "
                 "surah (078001.mp3, 078.mp3)");
  if (!surahName.empty() && !verseName.empty())
    report.Error("the audio folder mixes files per verse (" + verseName + ") and per surah (" + surahName
                 + "); keep one form");
}

void TAudioFolder::AddFile(const fs::directory_entry& entry, TImportReport& report) {
  const std::string name = entry.path().filename().string();
  const std::optional<TAudioName> parsed = ParseAudioFileName(name);
  if (!parsed)
    return report.ignoredFiles.push_back(
        {name, perSurah_ ? "not an audio file named S.ext or SSS.ext after a surah"
                         : "not an audio file named SSSVVV.ext after a verse"});
  const bool carried = parsed->verse ? IsCarriedVerse(*parsed) : IsCarriedSurah(parsed->surah);
  if (!carried) return report.ignoredFiles.push_back({name, Label(*parsed) + " is not carried by the player"});
  std::error_code error;
  // Checked after the name and carried tests, so a folder named like a verse file is listed as not
  // a regular file.
  if (!entry.is_regular_file(error)) return report.ignoredFiles.push_back({name, "not a regular file"});

  // Verse indexes and surah numbers overlap as keys; ChooseForm has already refused any folder
  // holding both forms.
  const int key = parsed->verse ? VerseIndexOf(*parsed) : parsed->surah;
  // "078.mp3" and "78.mp3" both give key 78; the first in path order stays, and the second is
  // reported.
  if (const TAudioFile* earlier = Find(key))
    return report.Error(Label(*parsed) + ": two audio files, " + earlier->fileName + " and " + name + "; keep one");
  // The length stays 0 until Measure decodes the file.
  files_[key] = TAudioFile{entry.path(), name, 0};
}

// A run of verses of one surah without files is one line, so a folder holding
// only some surahs is told in a few lines.
void TAudioFolder::ReportMissing(const fs::path& folder, bool wholeSurahsMayLack, TImportReport& report) const {
  const auto surahMissing = [&](int surah, std::string error) {
    if (wholeSurahsMayLack)
      report.missingSurahs.push_back(surah);
    else
      report.Error(std::move(error));
  };
  if (perSurah_) {
    for (int surah = 1; surah <= SurahCount; ++surah)
      if (IsCarriedSurah(surah) && !Find(surah))
        surahMissing(surah, "surah " + std::to_string(surah) + ": no audio file " + std::to_string(surah) + ".* or "
                                + ZeroPadded(surah, 3) + ".* in " + folder.string());
  } else {
    for (int verse = 0; verse < CarriedVerseCount;) {
      if (Find(verse)) {
        ++verse;
        continue;
      }
      int last = verse;
      while (last + 1 < CarriedVerseCount && SurahOfVerse(last + 1) == SurahOfVerse(verse) && !Find(last + 1)) ++last;
      const int surah = SurahOfVerse(verse);
      const std::string error =
          last == verse ? VerseLabel(verse) + ": no audio file " + VerseFilePattern(verse) + " in " + folder.string()
                        : VerseLabel(verse) + "-" + std::to_string(VerseInSurah(last)) + ": no audio files "
                              + VerseFilePattern(verse) + " to " + VerseFilePattern(last) + " in " + folder.string();
      // Only a run that covers a whole surah, from verse 1 to its last verse, may be listed as a
      // missing surah.
      if (VerseInSurah(verse) == 1 && VerseInSurah(last) == SurahVerseCount[surah - 1])
        surahMissing(surah, error);
      else
        report.Error(error);
      verse = last + 1;
    }
  }
  if (static_cast<int>(report.missingSurahs.size()) == kCarriedSurahCount)
    report.Error("the audio folder holds no file of a surah the player carries (1, 78..114)");
}

void TAudioFolder::Measure(TImportReport& report) {
  for (auto& [key, file] : files_) {
    try {
      // A file that fails to decode stays in files_; the loop continues, so every bad file is
      // reported in one run.
      file.lengthMs = DecodedLengthMs(file.source.string());
    } catch (const Exception& error) {
      report.Error(file.fileName + ": does not decode: " + error.what());
      continue;
    }
    if (file.lengthMs <= 0) report.Error(file.fileName + ": holds less than 1 ms of sound");
  }
}

// The pointer stays valid until the next Scan clears files_, because std::map does not move its
// nodes.
const TAudioFile* TAudioFolder::Find(int key) const {
  const auto found = files_.find(key);
  return found == files_.end() ? nullptr : &found->second;
}

// The map is ordered by key, so the files come in verse index or surah number order.
std::vector<const TAudioFile*> TAudioFolder::Files() const {
  std::vector<const TAudioFile*> files;
  for (const auto& [key, file] : files_) files.push_back(&file);
  return files;
}

}  // namespace lumaqi
