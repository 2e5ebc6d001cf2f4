#pragma once
// Writes the recitation folder and the archive of a program folder into a hidden
// staging folder beside them and moves both into place at the end, so a failure
// at any step leaves the program folder as it was.
#include <filesystem>
#include <string>

#include "archive/UxivWriter.h"

namespace lumaqi {

class TStagedOutput {
 public:
  // The audio goes to <folder of outArchive>/<audioFolderName>, which must be a
  // folder or not exist yet; the folder of outArchive must exist.
  TStagedOutput(std::filesystem::path outArchive, std::string audioFolderName);
  // Removes the staging folder: what was staged and not committed, or the
  // replaced recitation folder after a commit.
  ~TStagedOutput();
  TStagedOutput(const TStagedOutput&) = delete;
  TStagedOutput& operator=(const TStagedOutput&) = delete;

  // Where the audio folder will be once committed.
  const std::filesystem::path& AudioFolder() const { return audioFolder_; }

  void AddAudio(const std::filesystem::path& source, const std::string& fileName);
  void SaveArchive(const TUxivWriter& writer);
  // Replaces the audio folder, then the archive; puts the old audio folder back
  // when the archive cannot be moved in.
  void Commit();

 private:
  std::filesystem::path StagedAudio() const { return stage_ / "audio"; }
  std::filesystem::path StagedArchive() const { return stage_ / "archive.uxiv"; }
  std::filesystem::path Replaced() const { return stage_ / "replaced"; }

  std::filesystem::path outArchive_;
  std::filesystem::path audioFolder_;
  std::filesystem::path stage_;
};

}  // namespace lumaqi
