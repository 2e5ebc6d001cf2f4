#pragma once
// Writes archives in the format TUxiv reads, for the tools and tests; the
// player never writes one.
#include <cstdint>
#include <string>
#include <vector>

#include "archive/Misty1Encipher.h"
#include "archive/Uxiv.h"

namespace lumaqi {

// The header and a directory record, laid out and enciphered as they are stored.
std::vector<std::uint8_t> EncipherUxivHeader(const UxivHeader& header, const TMisty1Encipher& cipher);
std::vector<std::uint8_t> EncipherUxivEntry(const UxivEntry& entry, const TMisty1Encipher& cipher);

class TUxivWriter {
 public:
  explicit TUxivWriter(const std::string& password);

  void SetTitle(const std::string& title);
  // false stores the entries' data plain; header and directory stay enciphered.
  void SetEncrypted(bool encrypted) { encrypted_ = encrypted; }
  void AddEntry(const std::string& name, std::vector<std::uint8_t> data);

  // The whole archive: the header, the directory right after it, then the data
  // of each entry in order.
  std::vector<std::uint8_t> Build() const;
  // Writes a temporary file beside fileName and renames it, so a failed write
  // leaves no half-written archive.
  void SaveToFile(const std::string& fileName) const;

 private:
  struct TPendingEntry {
    std::string name;
    std::vector<std::uint8_t> data;
  };

  TMisty1Encipher cipher_;
  std::string title_;
  bool encrypted_ = true;
  std::vector<TPendingEntry> entries_;
};

}  // namespace lumaqi
