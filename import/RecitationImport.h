#pragma once
// Turns a published recitation (one audio file per verse or per surah, with or
// without word timings) into a recitation the player reads: either a program
// folder's own (the audio in one folder beside the archive and a new segment
// table in a copy of the archive), or one installed for the user (its own
// folder under the user's data folder, laid out as core/UserRecitations.h says).
// One installed for the user may lack whole surahs; the program folder's may not.
#include <filesystem>
#include <string>
#include <vector>

#include "archive/Uxiv.h"
#include "import/AudioFolder.h"
#include "import/ImportReport.h"
#include "import/TimingsFile.h"

namespace lumaqi {

// The folder beside the output archive that receives the audio files. The
// import replaces it as a whole.
inline constexpr const char* ProgramRecitationFolder = "recitation";
// The folder of an installed recitation that holds its audio files.
inline constexpr const char* InstalledAudioFolder = "audio";
// Published verse ends run a few milliseconds past the end of their file; up to
// this much over is taken as the end of the file.
inline constexpr std::int64_t kEndToleranceMs = 50;
// Published first words start a little before their verse now and then; up to
// this much early is taken as the verse's start.
inline constexpr std::int64_t kEarlyStartToleranceMs = 300;

struct TImportSettings {
  std::filesystem::path audioFolder;
  std::filesystem::path archive;  // whose Quran.qtx numbers the words
  std::string password;
  std::vector<std::filesystem::path> timings;  // JSON files or folders of them
  // For a program folder: the new archive; its recitation folder lies beside it.
  std::filesystem::path outArchive;
  // For the user instead, when set: the recitation's name and the user's data folder.
  std::string recitationName;
  std::string userDataFolder;
  // Where the recitation came from, for its description; the audio folder when empty.
  std::string source;
};

struct TImportResult {
  TImportReport report;
  bool written = false;
  std::filesystem::path writtenTo;  // the archive or the installed recitation's folder
};

class TRecitationImport {
 public:
  explicit TRecitationImport(TImportSettings settings);

  // Reads and checks all of the input, then writes the output only when there
  // is no error. Throws lumaqi::Exception for input that cannot be read at all
  // (archive, timings file, audio folder), for a bad name or output place, and
  // for a failed write; nothing is written then either.
  TImportResult Run();

 private:
  bool Installing() const { return !settings_.recitationName.empty(); }
  std::filesystem::path OutputParent() const;
  std::string OutputFolderName() const;
  void CheckPassword() const;
  void CheckTarget() const;
  void CheckInputsOutsideOutput() const;
  void ReadWordCounts();
  bool CheckTimingsForm(TImportReport& report) const;
  bool CheckSurahTimings(TImportReport& report) const;
  std::string SegmentTable(TImportReport& report) const;
  std::string SegmentLine(int verse, TImportReport& report) const;
  bool PlaceInSurahFile(int verse, const TAudioFile& file, std::int64_t& from, std::int64_t& to,
                        TImportReport& report) const;
  std::string OverlapWithVerseBefore(int verse, const TAudioFile& file) const;
  std::string MendEarlyStart(int verse, TVerseTimings& timings, std::int64_t from) const;
  std::int64_t PreviousVerseEnd(int verse) const;
  std::string SegmentsFault(int verse, const TVerseTimings& timings, std::int64_t from, std::int64_t to) const;
  std::string Description(const TImportReport& report) const;
  void WriteProgramFolder(const std::string& segmentTable);
  void WriteInstalled(const std::string& segmentTable, const TImportReport& report);

  TImportSettings settings_;
  TUxiv archive_;
  std::vector<int> recitedWords_;
  TAudioFolder audio_;
  TTimingsFile timings_;
};

}  // namespace lumaqi
