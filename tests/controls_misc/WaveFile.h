#pragma once
// Short wave files written by the tests, and SDL's disk driver as the sound
// output, so a test can hear what reached it.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ScopedEnvironment.h"

namespace lumaqi::test {

// 20 ms of a square tone at 8000 samples per second, 8-bit unsigned, that
// changes sign every halfWave samples.
inline std::vector<char> SquareTone(int halfWave) {
  std::vector<char> samples;
  for (int i = 0; i < 160; ++i) samples.push_back(char((i / halfWave) % 2 ? 0xC0 : 0x40));
  return samples;
}

// The tone as a mono PCM wave file.
inline std::filesystem::path WriteWave(const std::filesystem::path& path, int halfWave = 10) {
  const std::vector<char> samples = SquareTone(halfWave);
  const std::uint32_t rate = 8000, length = std::uint32_t(samples.size());
  std::vector<char> data;
  const auto put = [&data](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) data.push_back(char((value >> (8 * i)) & 0xFF));
  };
  const auto tag = [&data](const char* text) { data.insert(data.end(), text, text + 4); };
  tag("RIFF");
  put(36 + length, 4);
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
  put(length, 4);
  data.insert(data.end(), samples.begin(), samples.end());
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

// While it lives, sound output opened from now on is SDL's disk driver, which
// writes every frame it plays, silence included, to a file in the folder.
class TDiskAudio {
 public:
  explicit TDiskAudio(const std::filesystem::path& folder)
      : file_(folder / "output.raw"),
        environment_({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", file_.string()}, {"SDL_DISKAUDIODELAY", "5"}}) {}

  // True once the samples appear in the output, as they were played; false
  // when they have not after a few seconds.
  bool Heard(const std::vector<char>& samples) const {
    for (int tries = 0; tries < 500; ++tries) {
      std::ifstream file(file_, std::ios::binary);
      const std::vector<char> output((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      if (std::search(output.begin(), output.end(), samples.begin(), samples.end()) != output.end()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

 private:
  std::filesystem::path file_;
  TScopedEnvironment environment_;
};

}  // namespace lumaqi::test
