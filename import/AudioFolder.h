#pragma once
// The folder of a published recitation: one audio file per verse, named
// SSSVVV.ext after its surah and verse (078001.mp3), or one per surah, named
// S.ext or SSS.ext after the surah (78.mp3, 078.mp3). The form is told from
// the names.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "import/ImportReport.h"

namespace lumaqi {

struct TAudioFile {
  std::filesystem::path source;
  std::string fileName;  // as found: digits, a dot and letters or digits, so safe inside any folder
  std::int64_t lengthMs = 0;
};

// What an audio file's name says it holds: a verse (surah and verse number) or
// a whole surah (verse 0).
struct TAudioName {
  int surah = 0;
  int verse = 0;
};
// nullopt for a name of neither form or with an extension that is not audio.
std::optional<TAudioName> ParseAudioFileName(const std::string& name);

class TAudioFolder {
 public:
  // Takes the file of each carried verse, or of each carried surah, and decodes
  // it to learn its length. Reports as errors: both forms in one folder, a
  // carried verse or surah without a file, two files for one, a file that does
  // not decode; every other file is listed as ignored. With wholeSurahsMayLack a
  // surah none of whose files is there is listed in report.missingSurahs
  // instead, and only a folder without any carried surah is an error.
  void Scan(const std::filesystem::path& folder, TImportReport& report, bool wholeSurahsMayLack = false);

  bool PerSurah() const { return perSurah_; }
  // The file of a verse index 0..570 (per verse) or of a surah 1..114 (per surah);
  // nullptr where there is no usable one.
  const TAudioFile* VerseFile(int verseIndex) const { return Find(verseIndex); }
  const TAudioFile* SurahFile(int surah) const { return Find(surah); }
  int FileCount() const { return static_cast<int>(files_.size()); }
  // Every file used, in name order.
  std::vector<const TAudioFile*> Files() const;

 private:
  const TAudioFile* Find(int key) const;
  void ChooseForm(const std::vector<std::filesystem::directory_entry>& entries, TImportReport& report);
  void AddFile(const std::filesystem::directory_entry& entry, TImportReport& report);
  void ReportMissing(const std::filesystem::path& folder, bool wholeSurahsMayLack, TImportReport& report) const;
  void Measure(TImportReport& report);

  bool perSurah_ = false;
  // Keyed by verse index, or by surah number for files per surah.
  std::map<int, TAudioFile> files_;
};

}  // namespace lumaqi
