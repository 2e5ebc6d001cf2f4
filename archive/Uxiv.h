#pragma once
// The content archive: a header, a directory of named entries and their data,
// all enciphered with MISTY1 under a key made from the archive password.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "archive/SimpleMisty1.h"
#include "archive/UxivError.h"

namespace lumaqi {

constexpr std::size_t UxivHeaderSize = 272;
constexpr std::size_t UxivEntrySize = 268;
// Title and entry names are a length byte and up to 255 characters.
constexpr std::size_t UxivMaxNameLength = 255;

struct UxivHeader {
  std::string Title;
  std::int32_t Reserved = 1;
  std::int32_t Encrypted = 1;  // 1: entry data is enciphered; any other value: stored plain
  std::int32_t EntryCount = 0;
  std::int32_t DirectoryOffset = 0;
};

struct UxivEntry {
  std::int32_t Reserved = 0;
  std::string EntryName;
  std::int32_t DataSize = 0;
  std::int32_t DataOffset = 0;
};

// Field layout of the deciphered header (UxivHeaderSize bytes) and record (UxivEntrySize bytes).
UxivHeader DecodeUxivHeader(const std::uint8_t* bytes);
UxivEntry DecodeUxivEntry(const std::uint8_t* bytes);

class TUxiv {
 public:
  TUxiv();

  // True when the archive is ready to read. Every problem of the file (missing,
  // too short, a directory or entry outside the file, a wrong password) gives
  // false and leaves the reader without entries.
  bool Open(const std::string& fileName, const std::string& password);

  // The first entry of that name in directory order, letter case ignored.
  // Errors raise EUxivError naming the entry and the archive. Entries shorter
  // than one cipher block are read as stored: they have no full block to
  // supply their tail's XOR bytes, so writers store them plain.
  void ReadEntry(std::vector<std::uint8_t>& stream, const std::string& name);
  void ReadEntryAt(std::vector<std::uint8_t>& stream, int index);
  void ExtractEntry(const std::string& fileName, const std::string& entryName);
  void ExtractEntryAt(const std::string& fileName, int index);

  const std::vector<std::string>& EntryNames() const { return entryNames_; }
  // -1 when no entry has that name.
  int IndexOfEntry(const std::string& name) const;
  const std::string& FileName() const { return fileName_; }
  const UxivHeader& Header() const { return header_; }
  const std::vector<UxivEntry>& Directory() const { return directory_; }

  // Whether the password fits the archive: its header and directory deciphered
  // with it are consistent with the file. Leaves every reader unchanged.
  static bool CheckArchive(const std::string& fileName, const std::string& password);

 private:
  void ResetHeader();
  void SetPassword(const std::string& password);
  bool ReadDirectory();
  void Close();
  int RequireEntry(const std::string& name) const;
  const UxivEntry& EntryAt(int index) const;
  void DecryptStream(std::vector<std::uint8_t>& stream) const;

  std::vector<std::string> entryNames_;
  std::string fileName_;
  TSimpleMisty1 cipher_;
  UxivHeader header_;
  std::vector<UxivEntry> directory_;
};

}  // namespace lumaqi
