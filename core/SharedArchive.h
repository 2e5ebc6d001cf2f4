#pragma once
// The one archive reader a process keeps. Opening an archive checks it and
// deciphers its whole directory, so the reads after the first reuse that work.
// A file that changed on disk since (rewritten, replaced, removed) or another
// password opens anew, so a read never goes by an out-of-date directory.
#include <memory>
#include <string>
#include <sys/types.h>

#include "archive/Uxiv.h"

namespace lumaqi {

class TSharedArchive {
 public:
  // The reader of archivePath opened with password; nullptr when the archive
  // does not open (missing, not an archive, wrong password).
  TUxiv* Reader(const std::string& archivePath, const std::string& password);
  // Forgets the reader, its key and the password.
  void Close();

 private:
  // What tells one version of a file from another without reading it.
  struct TFileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modified = 0;  // ns
    long long changed = 0;   // ns
    bool operator==(const TFileStamp&) const = default;
  };

  static bool ReadStamp(const std::string& fileName, TFileStamp& stamp);
  bool Matches(const std::string& archivePath, const std::string& password, const TFileStamp& stamp) const;

  std::unique_ptr<TUxiv> reader_;
  std::string password_;
  TFileStamp stamp_;
};

}  // namespace lumaqi
