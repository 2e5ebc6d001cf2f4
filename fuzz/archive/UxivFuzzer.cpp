// Arbitrary bytes as an archive file: open it with a fixed password and read
// every entry. Under a fixed key almost every random file fails the directory
// check at once, so when the first byte is odd the rest is taken as the plain
// header and directory records, enciphered here before the file is written.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "archive/Uxiv.h"
#include "archive/UxivWriter.h"

namespace {

const std::string Password = "fuzzing password";

const std::string& ScratchFile() {
  static const std::string name = [] {
    char pattern[] = "/tmp/lumaqi-fuzz-XXXXXX";
    const int fd = ::mkstemp(pattern);
    if (fd < 0) std::abort();
    ::close(fd);
    return std::string(pattern);
  }();
  static const bool removedAtExit = std::atexit([] { ::unlink(ScratchFile().c_str()); }) == 0;
  (void)removedAtExit;
  return name;
}

// Enciphers the header and the records that follow it directly, as a writer would.
void EncipherLeadingRecords(std::vector<std::uint8_t>& file) {
  static lumaqi::TMisty1Encipher cipher;
  if (!cipher.Keyed()) cipher.SetKey(Password);
  if (file.size() < lumaqi::UxivHeaderSize) return;
  cipher.EncryptBuffer(file.data(), file.data(), lumaqi::UxivHeaderSize);
  for (std::size_t at = lumaqi::UxivHeaderSize; at + lumaqi::UxivEntrySize <= file.size(); at += lumaqi::UxivEntrySize)
    cipher.EncryptBuffer(&file[at], &file[at], lumaqi::UxivEntrySize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<std::uint8_t> file(data + 1, data + size);
  if (data[0] & 1) EncipherLeadingRecords(file);
  std::FILE* out = std::fopen(ScratchFile().c_str(), "wb");
  if (!out) std::abort();
  std::fwrite(file.data(), 1, file.size(), out);
  std::fclose(out);

  lumaqi::TUxiv reader;
  const bool opened = reader.Open(ScratchFile(), Password);
  if (!opened && !reader.EntryNames().empty()) std::abort();
  std::vector<std::uint8_t> stream;
  for (std::size_t i = 0; i < reader.EntryNames().size(); ++i) {
    reader.ReadEntryAt(stream, int(i));
    if (stream.size() != std::size_t(reader.Directory()[i].DataSize)) std::abort();
    reader.ReadEntry(stream, reader.EntryNames()[i]);
  }
  try {
    reader.ReadEntry(stream, "no such entry");
    std::abort();
  } catch (const lumaqi::EUxivError&) {
  }
  return 0;
}
