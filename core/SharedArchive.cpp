/*
 * Keeps one open TUxiv reader and hands it out again while the path, the password and the file's
 * stat stamp (device, inode, size, modification and change times) stay the same. Any difference,
 * or a failed stat, closes it; a different stamp then opens it again. Close clears the reader, the
 * password and the stamp together.
 */
#include "core/SharedArchive.h"

#include <sys/stat.h>

namespace lumaqi {

namespace {

// Seconds and nanoseconds are folded into one count, so a change within the same second still
// differs.
long long Nanoseconds(const timespec& time) { return time.tv_sec * 1000000000LL + time.tv_nsec; }

}  // namespace

bool TSharedArchive::ReadStamp(const std::string& fileName, TFileStamp& stamp) {
  struct stat status {};
  if (::stat(fileName.c_str(), &status) != 0) return false;
  stamp = {status.st_dev, status.st_ino, status.st_size, Nanoseconds(status.st_mtim), Nanoseconds(status.st_ctim)};
  return true;
}

bool TSharedArchive::Matches(const std::string& archivePath, const std::string& password,
                             const TFileStamp& stamp) const {
  return reader_ && reader_->FileName() == archivePath && password_ == password && stamp_ == stamp;
}

TUxiv* TSharedArchive::Reader(const std::string& archivePath, const std::string& password) {
  TFileStamp stamp;
  // If stat fails, the cached reader is closed and nullptr is returned.
  if (!ReadStamp(archivePath, stamp)) {
    Close();
    return nullptr;
  }
  if (Matches(archivePath, password, stamp)) return reader_.get();
  Close();
  auto reader = std::make_unique<TUxiv>();
  // A failed Open leaves nothing cached, so the next call tries again.
  if (!reader->Open(archivePath, password)) return nullptr;
  // Stamped before the directory is read: a change in between makes the next
  // stamp differ, and the archive is opened again then.
  reader_ = std::move(reader);
  password_ = password;
  stamp_ = stamp;
  return reader_.get();
}

void TSharedArchive::Close() {
  reader_.reset();
  password_.clear();
  stamp_ = {};
}

}  // namespace lumaqi
