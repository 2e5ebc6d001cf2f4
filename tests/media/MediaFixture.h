#pragma once
// Shared pieces of the media tests: a scratch folder, generated tone files,
// the audio driver to use, and waiting for notifications.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/MediaPlayer.h"

namespace lumaqi::test {

// Interleaved 16-bit samples of a tone that never touches zero, so silence
// around it is told apart from it.
std::vector<std::int16_t> ToneSamples(int channels, std::int64_t frames);

// Writes the samples with libsndfile; format is SF_FORMAT_* of the major type.
void WriteSoundFile(const std::string& path, int format, int sampleRate, int channels, const std::vector<std::int16_t>& samples);

// The samples SDL's disk driver wrote.
std::vector<std::int16_t> ReadRawSamples(const std::string& path);

// True when output is silence (zeros) with exactly the pieces in it, in order,
// separated by silence only.
bool ConsistsOf(const std::vector<std::int16_t>& output, const std::vector<std::vector<std::int16_t>>& pieces);

// A slice of interleaved samples, frames [from, to).
std::vector<std::int16_t> Frames(const std::vector<std::int16_t>& samples, int channels, std::int64_t from, std::int64_t to);

class MediaTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh folder of the test's own.
  const std::filesystem::path& Folder() const { return folder_; }
  // Counts the player's notifications.
  void CountNotifies(TMediaPlayer& player);
  // Runs the event loop until the count reaches `count`, or fails after a while.
  void WaitForNotifies(int count);
  // Runs the event loop for a moment, letting late notifications arrive.
  static void Settle(int ms = 100);

  int notifies_ = 0;

 private:
  std::filesystem::path folder_;
};

}  // namespace lumaqi::test
