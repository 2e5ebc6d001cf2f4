#pragma once
// A short wave file written by the tests, and the silent audio output every
// test of this program plays into.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace lumaqi::test {

// Sounds go to SDL's silent output whatever the environment holds.
inline const bool kSilentAudio = ::setenv("SDL_AUDIODRIVER", "dummy", 1) == 0;

// A 20 ms 8-bit mono PCM wave file of a square tone.
inline std::filesystem::path WriteWave(const std::filesystem::path& path) {
  const std::uint32_t rate = 8000, samples = rate / 50;
  std::vector<char> data;
  const auto put = [&data](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) data.push_back(char((value >> (8 * i)) & 0xFF));
  };
  const auto tag = [&data](const char* text) { data.insert(data.end(), text, text + 4); };
  tag("RIFF");
  put(36 + samples, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);     // PCM
  put(1, 2);     // mono
  put(rate, 4);  // samples per second
  put(rate, 4);  // bytes per second
  put(1, 2);     // block align
  put(8, 2);     // bits per sample
  tag("data");
  put(samples, 4);
  for (std::uint32_t i = 0; i < samples; ++i) data.push_back(char((i / 10) % 2 ? 0xC0 : 0x40));
  std::ofstream(path, std::ios::binary).write(data.data(), std::streamsize(data.size()));
  return path;
}

// A folder of its own for one test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumaqi-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace lumaqi::test
