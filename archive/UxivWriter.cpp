/*
 * Builds archives in memory from a title and named entries, then writes them in the layout TUxiv
 * reads. Build places the header, then the directory records, then each entry's data, enciphering
 * the header and every record with the password key, and the data only when encrypted_ is set.
 * SaveToFile writes Build's bytes to a new temporary file beside the target and renames it over
 * the target.
 */
#include "archive/UxivWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "archive/LittleEndian.h"

namespace lumaqi {

namespace {

void CheckNameLength(const std::string& text, const char* what) {
  // The length is stored in a single byte, so a 256-byte name would be stored with length 0.
  if (text.size() > UxivMaxNameLength)
    throw EUxivError(std::string(what) + " \"" + text + "\" is longer than 255 bytes");
}

// Callers have already passed CheckNameLength. Bytes after the text stay zero from the zero-filled
// buffer.
void StoreShortString(std::uint8_t* p, const std::string& text) {
  p[0] = std::uint8_t(text.size());
  std::memcpy(p + 1, text.data(), text.size());
}

void StoreInt32(std::uint8_t* p, std::int32_t value) { StoreLE32(p, std::uint32_t(value)); }

// Sizes and offsets are stored as int32, and the reader refuses negative values.
std::int32_t CheckedInt32(std::size_t value) {
  if (value > std::size_t(std::numeric_limits<std::int32_t>::max()))
    throw EUxivError("the archive would be larger than 2 GiB, which its format cannot address");
  return std::int32_t(value);
}

std::vector<std::uint8_t> Encipher(std::vector<std::uint8_t> bytes, const TMisty1Encipher& cipher) {
  cipher.EncryptBuffer(bytes.data(), bytes.data(), bytes.size());
  return bytes;
}

// Loops over partial writes and retries after EINTR. A write of 0 bytes is treated as a failure.
void WriteAll(int fd, const std::vector<std::uint8_t>& bytes, const std::string& fileName) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw EUxivError("cannot write " + fileName + ": " + std::strerror(errno));
    done += std::size_t(written);
  }
}

}  // namespace

std::vector<std::uint8_t> EncipherUxivHeader(const UxivHeader& header, const TMisty1Encipher& cipher) {
  CheckNameLength(header.Title, "archive title");
  std::vector<std::uint8_t> bytes(UxivHeaderSize, 0);
  StoreShortString(bytes.data(), header.Title);
  StoreInt32(&bytes[256], header.Reserved);
  StoreInt32(&bytes[260], header.Encrypted);
  StoreInt32(&bytes[264], header.EntryCount);
  StoreInt32(&bytes[268], header.DirectoryOffset);
  return Encipher(std::move(bytes), cipher);
}

std::vector<std::uint8_t> EncipherUxivEntry(const UxivEntry& entry, const TMisty1Encipher& cipher) {
  CheckNameLength(entry.EntryName, "entry name");
  std::vector<std::uint8_t> bytes(UxivEntrySize, 0);
  StoreInt32(&bytes[0], entry.Reserved);
  StoreShortString(&bytes[4], entry.EntryName);
  StoreInt32(&bytes[260], entry.DataSize);
  StoreInt32(&bytes[264], entry.DataOffset);
  return Encipher(std::move(bytes), cipher);
}

TUxivWriter::TUxivWriter(const std::string& password) { cipher_.SetKey(password); }

void TUxivWriter::SetTitle(const std::string& title) {
  CheckNameLength(title, "archive title");
  title_ = title;
}

void TUxivWriter::AddEntry(const std::string& name, std::vector<std::uint8_t> data) {
  CheckNameLength(name, "entry name");
  entries_.push_back({name, std::move(data)});
}

// Example with two entries of 10 and 20 bytes: the header takes 0 to 271, the directory 272 to 807
// (2 * 268 bytes), and the data starts at 808 and 818, for a total of 838 bytes.
std::vector<std::uint8_t> TUxivWriter::Build() const {
  UxivHeader header;
  header.Title = title_;
  header.Encrypted = encrypted_ ? 1 : 0;
  header.EntryCount = CheckedInt32(entries_.size());
  header.DirectoryOffset = CheckedInt32(UxivHeaderSize);
  std::vector<std::uint8_t> file = EncipherUxivHeader(header, cipher_);

  // Records are written in the same order as the data, so each offset is the previous one plus the
  // previous entry's size.
  std::size_t dataOffset = UxivHeaderSize + entries_.size() * UxivEntrySize;
  for (const TPendingEntry& pending : entries_) {
    UxivEntry entry;
    entry.EntryName = pending.name;
    entry.DataSize = CheckedInt32(pending.data.size());
    entry.DataOffset = CheckedInt32(dataOffset);
    const std::vector<std::uint8_t> record = EncipherUxivEntry(entry, cipher_);
    file.insert(file.end(), record.begin(), record.end());
    dataOffset += pending.data.size();
  }
  // The final offset is the total file size. Checking it ensures that the last entry's end fits in
  // int32 as well.
  CheckedInt32(dataOffset);

  for (const TPendingEntry& pending : entries_) {
    const std::size_t at = file.size();
    file.insert(file.end(), pending.data.begin(), pending.data.end());
    // Each entry is enciphered separately from its own start, matching the reader's one
    // DecryptBuffer call per entry.
    if (encrypted_) cipher_.EncryptBuffer(file.data() + at, file.data() + at, pending.data.size());
  }
  return file;
}

void TUxivWriter::SaveToFile(const std::string& fileName) const {
  const std::vector<std::uint8_t> bytes = Build();
  std::string tempName = fileName + ".XXXXXX";
  // mkstemp replaces the XXXXXX in place. Creating the file in the target's folder keeps rename
  // within one file system, where it replaces the target in a single step.
  const int fd = ::mkstemp(tempName.data());
  if (fd < 0) throw EUxivError("cannot create a temporary file beside " + fileName + ": " + std::strerror(errno));
  try {
    WriteAll(fd, bytes, tempName);
  } catch (...) {
    ::close(fd);
    ::unlink(tempName.c_str());
    // The temporary file is removed before the exception continues, so a failed write leaves
    // nothing behind.
    throw;
  }
  // mkstemp creates the file readable by its owner only; an archive is shared content.
  const bool written = ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
  // errno is saved now because close or rename may overwrite it.
  const int writeError = errno;
  if (::close(fd) != 0 || !written || ::rename(tempName.c_str(), fileName.c_str()) != 0) {
    // If fchmod or fsync failed, the error reported is their saved errno. Otherwise it is the
    // errno of the close or rename that failed.
    const std::string reason = std::strerror(written ? errno : writeError);
    ::unlink(tempName.c_str());
    throw EUxivError("cannot write " + fileName + ": " + reason);
  }
}

}  // namespace lumaqi
