/*
 * Stages output in a hidden mkdtemp folder inside the program folder. The constructor creates it
 * with an "audio" subfolder, AddAudio and SaveArchive fill it, and Commit renames the new audio
 * folder and archive into place, undoing earlier renames when a later one fails. The destructor
 * always removes the staging folder, including any old recitation folder moved there by Commit.
 */
#include "tools/lumaqi-import/StagedOutput.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>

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
  // Uses symlink_status, so a dangling symlink also counts as existing.
  return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

}  // namespace

TStagedOutput::TStagedOutput(fs::path outArchive, std::string audioFolderName) : outArchive_(std::move(outArchive)) {
  const fs::path programFolder = outArchive_.has_parent_path() ? outArchive_.parent_path() : fs::path(".");
  std::error_code error;
  if (!fs::is_directory(programFolder, error))
    throw Exception("the folder of " + outArchive_.string() + " does not exist: " + programFolder.string());
  audioFolder_ = programFolder / audioFolderName;
  // symlink_status does not follow links, so even a symlink to a folder is in the way.
  if (Exists(audioFolder_) && !fs::is_directory(fs::symlink_status(audioFolder_, error)))
    throw Exception(audioFolder_.string() + " is in the way: it is not a folder; move it away");

  // The staging folder lies in the program folder so that the final moves are renames.
  std::string pattern = (programFolder / ".lumaqi-import-XXXXXX").string();
  if (!::mkdtemp(pattern.data()))
    throw Exception("cannot create a staging folder in " + programFolder.string() + ": " + std::strerror(errno));
  stage_ = pattern;
  // Created with the usual permissions, unlike the owner-only staging folder around it.
  if (!fs::create_directory(StagedAudio(), error))
    throw Exception("cannot create " + StagedAudio().string() + ": " + error.message());
}

TStagedOutput::~TStagedOutput() {
  std::error_code ignored;
  fs::remove_all(stage_, ignored);
}

void TStagedOutput::AddAudio(const fs::path& source, const std::string& fileName) {
  std::error_code error;
  // copy_file with default options fails if the target exists, so a second file with the same name
  // is an error.
  fs::copy_file(source, StagedAudio() / fileName, error);
  if (error) throw Exception("cannot copy " + source.string() + ": " + error.message());
}

void TStagedOutput::SaveArchive(const TUxivWriter& writer) { writer.SaveToFile(StagedArchive().string()); }

void TStagedOutput::Commit() {
  const bool replacing = Exists(audioFolder_);
  // The old folder is moved into the stage rather than deleted, so it can be renamed back if a
  // later step fails.
  if (replacing) Rename(audioFolder_, Replaced());
  try {
    Rename(StagedAudio(), audioFolder_);
  } catch (const Exception&) {
    if (replacing) Rename(Replaced(), audioFolder_);
    throw;
  }
  try {
    Rename(StagedArchive(), outArchive_);
  } catch (const Exception&) {
    // The new audio is moved back into the stage, where the destructor removes it, before the old
    // folder is restored.
    Rename(audioFolder_, StagedAudio());
    if (replacing) Rename(Replaced(), audioFolder_);
    throw;
  }
}

}  // namespace lumaqi
