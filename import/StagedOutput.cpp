#include "import/StagedOutput.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/base/Types.h"

namespace lumaqi {

namespace fs = std::filesystem;

namespace {

void Rename(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::rename(from, to, error);
  if (error) throw Exception("cannot move " + from.string() + " to " + to.string() + ": " + error.message());
}

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

// A hidden, owner-only folder in `parent`, so that moves out of it are renames.
fs::path MakeStage(const fs::path& parent) {
  std::string pattern = (parent / ".lumaqi-import-XXXXXX").string();
  if (!::mkdtemp(pattern.data()))
    throw Exception("cannot create a staging folder in " + parent.string() + ": " + std::strerror(errno));
  return pattern;
}

}  // namespace

TStagedOutput::TStagedOutput(fs::path parent, std::string folderName) {
  std::error_code error;
  if (!fs::is_directory(parent, error)) throw Exception("the folder " + parent.string() + " does not exist");
  folder_ = parent / folderName;
  if (Exists(folder_) && !fs::is_directory(fs::symlink_status(folder_, error)))
    throw Exception(folder_.string() + " is in the way: it is not a folder; move it away");
  stage_ = MakeStage(parent);
  // Created with the usual permissions, unlike the owner-only staging folder around it.
  if (!fs::create_directory(Staged(), error)) throw Exception("cannot create " + Staged().string() + ": " + error.message());
}

TStagedOutput::~TStagedOutput() {
  std::error_code ignored;
  fs::remove_all(stage_, ignored);
}

fs::path TStagedOutput::StagedPath(const std::string& relativeName) const {
  const fs::path path = Staged() / relativeName;
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  if (error) throw Exception("cannot create " + path.parent_path().string() + ": " + error.message());
  return path;
}

void TStagedOutput::AddAudio(const fs::path& source, const std::string& relativeName) {
  std::error_code error;
  fs::copy_file(source, StagedPath(relativeName), error);
  if (error) throw Exception("cannot copy " + source.string() + ": " + error.message());
}

void TStagedOutput::AddFile(const std::string& relativeName, std::string_view bytes) {
  const fs::path path = StagedPath(relativeName);
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) throw Exception("cannot write " + path.string() + ": " + std::strerror(errno));
}

void TStagedOutput::AddArchive(const TUxivWriter& writer, fs::path outArchive) {
  writer.SaveToFile(StagedArchive().string());
  outArchive_ = std::move(outArchive);
}

void TStagedOutput::Commit() {
  const bool replacing = Exists(folder_);
  if (replacing) Rename(folder_, Replaced());
  try {
    Rename(Staged(), folder_);
  } catch (const Exception&) {
    if (replacing) Rename(Replaced(), folder_);
    throw;
  }
  if (!outArchive_) return;
  try {
    Rename(StagedArchive(), *outArchive_);
  } catch (const Exception&) {
    Rename(folder_, Staged());
    if (replacing) Rename(Replaced(), folder_);
    throw;
  }
}

void TStagedOutput::RemoveFolder(const fs::path& parent, const std::string& folderName) {
  const fs::path stage = MakeStage(parent);
  try {
    Rename(parent / folderName, stage / "removed");
  } catch (const Exception&) {
    std::error_code ignored;
    fs::remove(stage, ignored);
    throw;
  }
  std::error_code error;
  fs::remove_all(stage, error);
  if (error) throw Exception("cannot remove " + stage.string() + ": " + error.message());
}

}  // namespace lumaqi
