#pragma once
// A small but complete program folder made in the test: every archive entry the
// player reads, with the default skin and language texts, and one short audio file.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace lumaqi::test {

class TContentSet {
 public:
  TContentSet();

  std::map<std::string, std::vector<std::uint8_t>> entries;
  // Segment.qtx lines, one per verse; written as the entry by Write.
  std::vector<std::string> segments;
  int audioLengthMs = 2000;

  // Replaces the line of a name=value entry whose name is `name` (adds it when absent);
  // an empty `value` removes the line.
  void SetValue(const std::string& entry, const std::string& name, const std::string& value);

  // Writes Lumaqi.uxiv, Lumaqi.conf and audio/verse.wav into the folder.
  void Write(const std::filesystem::path& folder, const std::string& password) const;

  static std::vector<std::uint8_t> Jpeg(int width, int height);
  static std::vector<std::uint8_t> Bmp(int width, int height);
};

}  // namespace lumaqi::test
