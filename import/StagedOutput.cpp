/*
 * Builds an output folder, and for a program folder an archive too, inside a hidden staging folder
 * beside the folder's final place, then moves them in by renaming. The constructor checks the
 * place and creates the stage with an empty "new" folder, and the Add methods fill that folder.
 * Commit moves any old folder aside into the stage's "replaced", moves "new" into place and then
 * the archive, and undoes the earlier moves when a later one fails. The destructor deletes the
 * stage, which by then holds either the uncommitted work or the replaced folder. RemoveFolder
 * hides a folder the same way before deleting it.
 */
#include "import/StagedOutput.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/base/FileDescriptor.h"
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
  // symlink_status does not follow links, so a dangling link counts as present; a status that
  // cannot be read also counts as present, because only not_found is false.
  return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

// A hidden, owner-only folder in `parent`, so that moves out of it are renames.
fs::path MakeStage(const fs::path& parent) {
  std::string pattern = (parent / ".lumaqi-import-XXXXXX").string();
  // mkdtemp fills in the six X's in place, so on success pattern holds the path of the folder it
  // created.
  if (!::mkdtemp(pattern.data()))
    throw Exception("cannot create a staging folder in " + parent.string() + ": " + std::strerror(errno));
  return pattern;
}

}  // namespace

TStagedOutput::TStagedOutput(fs::path parent, std::string folderName) {
  std::error_code error;
  if (!fs::is_directory(parent, error)) throw Exception("the folder " + parent.string() + " does not exist");
  folder_ = parent / folderName;
  // A link to a folder is refused as well, because its own status is checked, not its target's.
  if (Exists(folder_) && !fs::is_directory(fs::symlink_status(folder_, error)))
    throw Exception(folder_.string() + " is in the way: it is not a folder; move it away");
  // The stage is made only after both checks, so a refusal leaves nothing behind in parent.
  stage_ = MakeStage(parent);
  // Created with the usual permissions, unlike the owner-only staging folder around it.
  if (!fs::create_directory(Staged(), error)) throw Exception("cannot create " + Staged().string() + ": " + error.message());
}

TStagedOutput::~TStagedOutput() {
  std::error_code ignored;
  // Errors are ignored because a destructor must not throw.
  fs::remove_all(stage_, ignored);
}

fs::path TStagedOutput::StagedPath(const std::string& relativeName) const {
  const fs::path path = Staged() / relativeName;
  std::error_code error;
  // Lets relativeName hold subfolders; parents that already exist are no error.
  fs::create_directories(path.parent_path(), error);
  if (error) throw Exception("cannot create " + path.parent_path().string() + ": " + error.message());
  return path;
}

void TStagedOutput::AddAudio(const fs::path& source, const std::string& relativeName) {
  CopyFileBytes(source, StagedPath(relativeName));
}

void TStagedOutput::CopyFileBytes(const fs::path& source, const fs::path& target) {
  const auto fail = [&](int error) {
    throw Exception("cannot copy " + source.string() + " to " + target.string() + ": " + std::strerror(error));
  };
  const TFileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.Get() < 0) fail(errno);
  TFileDescriptor out(::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (out.Get() < 0) fail(errno);
  std::vector<char> block(1 << 16);
  for (;;) {
    const ssize_t got = ::read(in.Get(), block.data(), block.size());
    // A read interrupted by a signal is retried rather than failed.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) fail(errno);
    if (got == 0) break;
    // A write may take fewer bytes than offered, so the rest of the block is written until all
    // `got` bytes are out.
    for (ssize_t written = 0; written < got;) {
      const ssize_t put = ::write(out.Get(), block.data() + written, static_cast<std::size_t>(got - written));
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) fail(errno);
      written += put;
    }
  }
  // A network or quota file system may only report a full disk when the file is closed.
  if (out.Close() != 0) fail(errno);
}

void TStagedOutput::AddFile(const std::string& relativeName, std::string_view bytes) {
  const fs::path path = StagedPath(relativeName);
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  // Checking after close also catches a failed flush of buffered bytes.
  if (!file) throw Exception("cannot write " + path.string() + ": " + std::strerror(errno));
}

void TStagedOutput::AddArchive(const TUxivWriter& writer, fs::path outArchive) {
  writer.SaveToFile(StagedArchive().string());
  outArchive_ = std::move(outArchive);
}

void TStagedOutput::Commit() {
  const bool replacing = Exists(folder_);
  // The old folder goes into the stage, so after a commit the destructor deletes it.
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
    // Sends the new folder back to the stage for the destructor to discard; the archive's rename
    // failed, so whatever was at outArchive is untouched.
    Rename(folder_, Staged());
    if (replacing) Rename(Replaced(), folder_);
    throw;
  }
}

void TStagedOutput::RemoveFolder(const fs::path& parent, const std::string& folderName) {
  const fs::path stage = MakeStage(parent);
  try {
    // Fails when the folder does not exist; the empty stage is then removed and the error passed
    // on.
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
