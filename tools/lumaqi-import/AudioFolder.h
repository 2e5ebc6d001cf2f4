#pragma once
// The folder of a published per-verse recitation: one audio file per verse, named
// SSSVVV.ext after its surah and verse (078001.mp3).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/lumaqi-import/ImportProblem.h"

namespace lumaqi {

struct TVerseAudio {
  std::filesystem::path source;
  std::string fileName;  // SSSVVV.ext as found; safe to use inside any folder
  std::int64_t lengthMs = 0;
};

// Surah and verse number of a name SSSVVV.ext (three digits each, an extension of
// letters and digits); nullopt for any other name.
struct TVerseName {
  int surah = 0;
  int verse = 0;
};
std::optional<TVerseName> ParseVerseFileName(const std::string& name);

class TAudioFolder {
 public:
  // Takes the file of each carried verse and decodes it to learn its length.
  // Reports, as fatal: a carried verse without a file, two files for one verse,
  // a file that does not decode; as warnings: names it does not know.
  void Scan(const std::filesystem::path& folder, TImportProblems& problems);

  // Indexed by verse index 0..570; empty where the verse has no usable file.
  const std::optional<TVerseAudio>& Verse(int verseIndex) const { return verses_.at(verseIndex); }
  int FileCount() const;

 private:
  void AddFile(const std::filesystem::directory_entry& entry, TImportProblems& problems);
  void Measure(TImportProblems& problems);

  std::vector<std::optional<TVerseAudio>> verses_;
};

}  // namespace lumaqi
