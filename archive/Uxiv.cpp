/*
 * Reads an archive by deciphering its fixed-size header and its directory with a password-keyed
 * cipher, checking every offset against the file's size, and keeping the entries and their names.
 * LoadDirectory does that work both for Open and for the static CheckArchive, which uses its own
 * cipher and discards the result. No stream stays open between calls: each entry read reopens the
 * file by name, reads DataSize bytes at DataOffset, and deciphers them only when the header's
 * Encrypted field is 1. Open must succeed before entries can be read by name or index.
 */
#include "archive/Uxiv.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "archive/LittleEndian.h"

namespace lumaqi {

namespace {

// The unsigned little-endian value is reinterpreted as signed, so a stored value of 2^31 or more
// comes out negative, and FitsInFile refuses it.
std::int32_t LoadInt32(const std::uint8_t* p) { return std::int32_t(LoadLE32(p)); }

// A length byte, then the characters; bytes past the length are ignored.
std::string LoadShortString(const std::uint8_t* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

// Folds ASCII letters only; any other byte, including every byte of a multi-byte character, must
// match exactly.
char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

// A read-only archive file; every operation that reads opens one and closes it again.
class TArchiveFile {
 public:
  explicit TArchiveFile(const std::string& fileName) : stream_(fileName, std::ios::binary) {}

  bool IsOpen() const { return stream_.is_open(); }

  // tellg gives -1 when the seek failed. The read position is left at the end, which is harmless
  // because ReadAt always seeks first.
  std::int64_t Size() {
    stream_.seekg(0, std::ios::end);
    const std::int64_t size = stream_.tellg();
    return stream_ ? size : -1;
  }

  // True when all count bytes at offset were read.
  bool ReadAt(std::int64_t offset, std::uint8_t* dest, std::size_t count) {
    // A previous read that hit the end of the file leaves eofbit and failbit set, and seekg would
    // then fail, so the flags are cleared first.
    stream_.clear();
    stream_.seekg(offset);
    stream_.read(reinterpret_cast<char*>(dest), std::streamsize(count));
    return stream_ && std::size_t(stream_.gcount()) == count;
  }

 private:
  std::ifstream stream_;
};

// Both values come from int32 fields, so their int64 sum cannot overflow. For example, offset 100
// with size 50 in a 120-byte file gives 150 > 120, which is refused.
bool FitsInFile(std::int64_t offset, std::int64_t size, std::int64_t fileSize) {
  return offset >= 0 && size >= 0 && offset + size <= fileSize;
}

// Reads and deciphers the header and the directory of an archive, and checks
// that the directory and every entry lie inside the file. Nothing is sized from
// the header before the file is known to hold that many records, and a negative
// or overflowing size or offset is refused rather than trusted.
bool LoadDirectory(const std::string& fileName, const TSimpleMisty1& cipher, UxivHeader& header,
                   std::vector<UxivEntry>& directory) {
  TArchiveFile file(fileName);
  if (!file.IsOpen()) return false;
  const std::int64_t fileSize = file.Size();
  std::uint8_t headerBytes[UxivHeaderSize];
  if (fileSize < 0 || !file.ReadAt(0, headerBytes, UxivHeaderSize)) return false;
  cipher.DecryptBuffer(headerBytes, headerBytes, UxivHeaderSize);
  header = DecodeUxivHeader(headerBytes);
  directory.clear();
  // A count of zero succeeds without reading anything at DirectoryOffset, whatever that offset
  // holds.
  if (header.EntryCount < 0) return false;
  if (header.EntryCount == 0) return true;

  // For example, 600 entries give 600 * 268 = 160800 bytes.
  const std::int64_t directorySize = std::int64_t(header.EntryCount) * std::int64_t(UxivEntrySize);
  if (!FitsInFile(header.DirectoryOffset, directorySize, fileSize)) return false;
  // The buffer is sized only after the fit check, so a huge count from a wrong password cannot
  // allocate more than the file holds.
  std::vector<std::uint8_t> records(static_cast<std::size_t>(directorySize));
  if (!file.ReadAt(header.DirectoryOffset, records.data(), records.size())) return false;
  directory.reserve(std::size_t(header.EntryCount));
  // Each 268-byte record is deciphered on its own, at the same offset from which the writer
  // enciphered it.
  for (std::size_t at = 0; at < records.size(); at += UxivEntrySize) {
    cipher.DecryptBuffer(&records[at], &records[at], UxivEntrySize);
    UxivEntry entry = DecodeUxivEntry(&records[at]);
    // One misplaced entry fails the whole load. The entries decoded so far stay in the directory;
    // Open clears them through Close.
    if (!FitsInFile(entry.DataOffset, entry.DataSize, fileSize)) return false;
    directory.push_back(std::move(entry));
  }
  return true;
}

}  // namespace

// The title takes bytes 0 to 255 (a length byte and 255 characters), followed by four int32 fields
// at 256, 260, 264 and 268, for 272 bytes in all.
UxivHeader DecodeUxivHeader(const std::uint8_t* bytes) {
  UxivHeader header;
  header.Title = LoadShortString(bytes);
  header.Reserved = LoadInt32(bytes + 256);
  header.Encrypted = LoadInt32(bytes + 260);
  header.EntryCount = LoadInt32(bytes + 264);
  header.DirectoryOffset = LoadInt32(bytes + 268);
  return header;
}

// The layout is Reserved at 0, the name at 4 to 259, DataSize at 260 and DataOffset at 264, for
// 268 bytes in all.
UxivEntry DecodeUxivEntry(const std::uint8_t* bytes) {
  UxivEntry entry;
  entry.Reserved = LoadInt32(bytes);
  entry.EntryName = LoadShortString(bytes + 4);
  entry.DataSize = LoadInt32(bytes + 260);
  entry.DataOffset = LoadInt32(bytes + 264);
  return entry;
}

TUxiv::TUxiv() { ResetHeader(); }

void TUxiv::ResetHeader() { header_ = UxivHeader{}; }

void TUxiv::SetPassword(const std::string& password) { cipher_.SetKey(password); }

// A local cipher keeps cipher_ and every other member untouched.
bool TUxiv::CheckArchive(const std::string& fileName, const std::string& password) {
  TSimpleMisty1 cipher;
  cipher.SetKey(password);
  UxivHeader header;
  std::vector<UxivEntry> directory;
  return LoadDirectory(fileName, cipher, header, directory);
}

// Closing first means that a failed Open never leaves the previous archive's entries or key
// behind.
bool TUxiv::Open(const std::string& fileName, const std::string& password) {
  Close();
  if (fileName.empty()) return false;
  std::error_code error;
  // The error_code overload does not throw, so a missing path or a folder simply gives false.
  if (!std::filesystem::is_regular_file(fileName, error)) return false;
  SetPassword(password);
  fileName_ = fileName;
  // One pass checks the archive and keeps its directory, so nothing is deciphered twice.
  if (ReadDirectory()) return true;
  // Clears the partly filled directory and the header, and burns the key just set.
  Close();
  return false;
}

void TUxiv::Close() {
  entryNames_.clear();
  directory_.clear();
  fileName_.clear();
  cipher_.Burn();
  ResetHeader();
}

// entryNames_ is rebuilt in directory order, so an index from IndexOfEntry is also valid in
// directory_.
bool TUxiv::ReadDirectory() {
  if (!LoadDirectory(fileName_, cipher_, header_, directory_)) return false;
  entryNames_.clear();
  entryNames_.reserve(directory_.size());
  for (const UxivEntry& entry : directory_) entryNames_.push_back(entry.EntryName);
  return true;
}

// Linear scan, where the first match wins. A later entry whose name differs only in case is
// reachable only by its index.
int TUxiv::IndexOfEntry(const std::string& name) const {
  for (std::size_t i = 0; i < entryNames_.size(); ++i)
    if (SameTextIgnoringCase(entryNames_[i], name)) return int(i);
  return -1;
}

int TUxiv::RequireEntry(const std::string& name) const {
  const int index = IndexOfEntry(name);
  if (index >= 0) return index;
  // An empty fileName_ means that no archive is open, which gets its own message.
  if (fileName_.empty()) throw EUxivError("archive entry \"" + name + "\" cannot be read: no archive is open");
  throw EUxivError("archive entry \"" + name + "\" not found in " + fileName_);
}

const UxivEntry& TUxiv::EntryAt(int index) const {
  // A negative index, such as -1 from IndexOfEntry, falls through to the throw.
  if (index >= 0 && std::size_t(index) < directory_.size()) return directory_[std::size_t(index)];
  if (fileName_.empty())
    throw EUxivError("archive entry " + std::to_string(index) + " cannot be read: no archive is open");
  throw EUxivError("archive entry " + std::to_string(index) + " is out of range: " + fileName_ + " has " +
                   std::to_string(directory_.size()) + " entries");
}

void TUxiv::DecryptStream(std::vector<std::uint8_t>& stream) const {
  // Any value other than 1, for example the 0 the writer stores for plain data, leaves the bytes
  // as read.
  if (header_.Encrypted != 1) return;
  cipher_.DecryptBuffer(stream.data(), stream.data(), stream.size());
}

void TUxiv::ReadEntry(std::vector<std::uint8_t>& stream, const std::string& name) {
  ReadEntryAt(stream, RequireEntry(name));
}

void TUxiv::ReadEntryAt(std::vector<std::uint8_t>& stream, int index) {
  const UxivEntry& entry = EntryAt(index);
  // DataSize was checked against the file size at Open, but the file is reopened by name here, so
  // a file changed since then shows up as a short read and a throw.
  std::vector<std::uint8_t> data(static_cast<std::size_t>(entry.DataSize));
  TArchiveFile file(fileName_);
  if (!file.IsOpen() || !file.ReadAt(entry.DataOffset, data.data(), data.size()))
    throw EUxivError("cannot read entry \"" + entry.EntryName + "\" from the archive " + fileName_ +
                     ": the file is missing or shorter than its directory says");
  DecryptStream(data);
  // The caller's vector is replaced only after a full read, so on an exception the stream keeps
  // its old contents.
  stream.swap(data);
}

void TUxiv::ExtractEntry(const std::string& fileName, const std::string& entryName) {
  ExtractEntryAt(fileName, RequireEntry(entryName));
}

void TUxiv::ExtractEntryAt(const std::string& fileName, int index) {
  std::vector<std::uint8_t> data;
  // The entry is read before the output file is created, so a failed read leaves no empty file
  // behind.
  ReadEntryAt(data, index);
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  out.close();
  // close() flushes the data, so checking after it also catches write errors that happen during
  // the flush.
  if (!out) throw EUxivError("cannot write " + fileName + ": " + std::strerror(errno));
}

}  // namespace lumaqi
