#pragma once
// Archives made on the fly for the archive tests, in a fresh temporary folder.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <stdlib.h>

#include "archive/UxivWriter.h"

namespace lumaqi::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Pattern(std::size_t length, std::uint8_t seed) {
  Bytes bytes(length);
  for (std::size_t i = 0; i < length; ++i) bytes[i] = std::uint8_t(seed + i * 37);
  return bytes;
}

inline Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumaqi-archive-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : throw std::runtime_error("cannot create a temporary folder");
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::string& fileName, const Bytes& bytes) {
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline Bytes ReadFile(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An archive with the header and records exactly as given, followed by filler
// bytes, so a test can state fields no honest writer would produce.
inline Bytes RawArchive(const std::string& password, const UxivHeader& header, const std::vector<UxivEntry>& records,
                        std::size_t filler) {
  TMisty1Encipher cipher;
  cipher.SetKey(password);
  Bytes file = EncipherUxivHeader(header, cipher);
  for (const UxivEntry& record : records) {
    const Bytes bytes = EncipherUxivEntry(record, cipher);
    file.insert(file.end(), bytes.begin(), bytes.end());
  }
  file.resize(file.size() + filler, 0x5A);
  return file;
}

}  // namespace lumaqi::test
