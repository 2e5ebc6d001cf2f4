#pragma once
// Writes a folder (and for a program folder, the archive beside it) into a
// hidden staging folder next to its place and moves it into place at the end,
// so a failure at any step leaves what was there before as it was.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "archive/UxivWriter.h"

namespace lumaqi {

class TStagedOutput {
 public:
  // Stages <parent>/<folderName>, which must be a folder or not exist yet; the
  // parent must exist.
  TStagedOutput(std::filesystem::path parent, std::string folderName);
  // Removes the staging folder: what was staged and not committed, or the
  // replaced folder after a commit.
  ~TStagedOutput();
  TStagedOutput(const TStagedOutput&) = delete;
  TStagedOutput& operator=(const TStagedOutput&) = delete;

  // Where the folder will be once committed.
  const std::filesystem::path& Folder() const { return folder_; }

  // Copies a file, or writes one, to a path relative to the folder.
  void AddAudio(const std::filesystem::path& source, const std::string& relativeName);
  void AddFile(const std::string& relativeName, std::string_view bytes);
  // An archive to move to outArchive right after the folder.
  void AddArchive(const TUxivWriter& writer, std::filesystem::path outArchive);
  // Replaces the folder, then the archive; puts the old folder back when the
  // archive cannot be moved in.
  void Commit();

  // Removes <parent>/<folderName> by moving it into a hidden folder first, so
  // no part of it is left in view when the removal stops half-way.
  static void RemoveFolder(const std::filesystem::path& parent, const std::string& folderName);

  // Copies the bytes of a file into a new or emptied one. A failure names the
  // system's own reason: a full disk is "No space left on device", where the
  // standard library's copy says "Input/output error".
  static void CopyFileBytes(const std::filesystem::path& source, const std::filesystem::path& target);

 private:
  std::filesystem::path Staged() const { return stage_ / "new"; }
  std::filesystem::path StagedArchive() const { return stage_ / "archive.uxiv"; }
  std::filesystem::path Replaced() const { return stage_ / "replaced"; }
  std::filesystem::path StagedPath(const std::string& relativeName) const;

  std::filesystem::path folder_;
  std::filesystem::path stage_;
  std::optional<std::filesystem::path> outArchive_;
};

}  // namespace lumaqi
