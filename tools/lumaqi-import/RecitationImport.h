#pragma once
// Turns a published per-verse recitation into a program folder's recitation: the
// audio files copied into one folder beside the archive, and a new segment table
// in a copy of the archive.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "archive/Uxiv.h"
#include "tools/lumaqi-import/AudioFolder.h"
#include "tools/lumaqi-import/ImportProblem.h"
#include "tools/lumaqi-import/TimingsFile.h"

namespace lumaqi {

// The folder beside the output archive that receives the audio files. The
// import replaces it as a whole.
inline constexpr const char* RecitationFolderName = "recitation";

struct TImportSettings {
  std::filesystem::path audioFolder;
  std::filesystem::path archive;
  std::filesystem::path outArchive;
  std::optional<std::filesystem::path> timings;
  std::string password;
};

struct TImportResult {
  TImportProblems problems;
  bool written = false;
  int audioFiles = 0;
  int timedVerses = 0;  // verses whose segments come from the timings
};

class TRecitationImport {
 public:
  explicit TRecitationImport(TImportSettings settings);

  // Reads and checks all of the input, then writes the output only when no
  // problem is fatal. Throws lumaqi::Exception for input that cannot be read at
  // all (archive, timings file, audio folder) and for a failed write; nothing is
  // written then either.
  TImportResult Run();

 private:
  void CheckPassword() const;
  void CheckInputsOutsideOutput() const;
  void ReadWordCounts();
  std::string SegmentLine(int verse, TImportResult& result) const;
  bool TimingsFit(int verse, const TVerseTimings& timings, TImportProblems& problems) const;
  std::vector<std::uint8_t> SegmentTable(TImportResult& result) const;
  void Write(const std::vector<std::uint8_t>& segmentTable);

  TImportSettings settings_;
  TUxiv archive_;
  std::vector<int> recitedWords_;
  TAudioFolder audio_;
  TTimingsFile timings_;
};

}  // namespace lumaqi
