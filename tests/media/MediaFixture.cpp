/*
 * Helpers for the media tests: they generate interleaved tone samples, write them to sound files
 * with libsndfile, read back the raw samples the disk driver wrote, and check that output is
 * silence holding given pieces in order. MediaTest creates a scratch folder for each test in SetUp
 * and removes it in TearDown. CountNotifies installs the counting callback that WaitForNotifies
 * then waits on by running the event loop.
 */
#include "tests/media/MediaFixture.h"

#include <sndfile.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>

#include "tests/support/AppEnvironment.h"

namespace lumaqi::test {

namespace {

// Queued events need an application object; the media tests want no widgets.
const testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new TApplicationEnvironment<QCoreApplication>);

bool AllSilent(std::vector<std::int16_t>::const_iterator from, std::vector<std::int16_t>::const_iterator to) {
  return std::all_of(from, to, [](std::int16_t sample) { return sample == 0; });
}

}  // namespace

std::vector<std::int16_t> ToneSamples(int channels, std::int64_t frames) {
  std::vector<std::int16_t> samples;
  for (std::int64_t frame = 0; frame < frames; ++frame)
    for (int channel = 0; channel < channels; ++channel)
      samples.push_back(static_cast<std::int16_t>(4000 + 3000 * std::sin(0.05 * frame * (channel + 1))));
  return samples;
}

void WriteSoundFile(const std::string& path, int format, int sampleRate, int channels, const std::vector<std::int16_t>& samples) {
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = channels;
  // MPEG is written as Layer III; every other major format is written as 16-bit PCM.
  info.format = format | (format == SF_FORMAT_MPEG ? SF_FORMAT_MPEG_LAYER_III : SF_FORMAT_PCM_16);
  std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file(sf_open(path.c_str(), SFM_WRITE, &info), sf_close);
  ASSERT_TRUE(file) << sf_strerror(nullptr);
  // Frames are whole interleaved groups: 60000 samples over 2 channels make 30000 frames.
  const auto frames = static_cast<sf_count_t>(samples.size() / channels);
  ASSERT_EQ(sf_writef_short(file.get(), samples.data(), frames), frames);
}

std::vector<std::int16_t> ReadRawSamples(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // An odd trailing byte is dropped, so 7 bytes give 3 samples.
  std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
  std::copy_n(bytes.data(), samples.size() * sizeof(std::int16_t), reinterpret_cast<char*>(samples.data()));
  return samples;
}

bool ConsistsOf(const std::vector<std::int16_t>& output, const std::vector<std::vector<std::int16_t>>& pieces) {
  auto at = output.begin();
  for (const std::vector<std::int16_t>& piece : pieces) {
    const auto found = std::search(at, output.end(), piece.begin(), piece.end());
    // Each piece must appear after the previous one with only zeros between; for example, output
    // {0,5,6,0,7} with pieces {5,6} and {7} passes.
    if (found == output.end() || !AllSilent(at, found)) return false;
    at = found + static_cast<std::ptrdiff_t>(piece.size());
  }
  // Whatever follows the last piece must be silent too.
  return AllSilent(at, output.end());
}

std::vector<std::int16_t> Frames(const std::vector<std::int16_t>& samples, int channels, std::int64_t from, std::int64_t to) {
  // Frame bounds are scaled by channels, so stereo frames [2, 4) are samples [4, 8).
  return {samples.begin() + from * channels, samples.begin() + to * channels};
}

void MediaTest::SetUp() {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  std::replace(name.begin(), name.end(), '/', '_');
  // The process id keeps apart the same test run from two build trees at once.
  folder_ = std::filesystem::path(testing::TempDir()) / ("lumaqi-media-" + name + "-" + std::to_string(getpid()));
  // Clears a folder left behind by an earlier run with the same name and process id.
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
}

void MediaTest::TearDown() { std::filesystem::remove_all(folder_); }

void MediaTest::CountNotifies(TMediaPlayer& player) {
  player.OnNotify = [this] { ++notifies_; };
}

void MediaTest::WaitForNotifies(int count) {
  EXPECT_TRUE(QTest::qWaitFor([&] { return notifies_ >= count; }, 10000)) << "only " << notifies_ << " of " << count << " notifications";
}

void MediaTest::Settle(int ms) { QTest::qWait(ms); }

}  // namespace lumaqi::test
