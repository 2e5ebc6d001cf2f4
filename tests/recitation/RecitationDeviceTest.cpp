// The player on the real media device with its own timer, over generated tone
// files: on SDL's dummy driver (or the silent clock) for the highlight, and on
// its disk driver for what is heard between two verses.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/VerseIndex.h"
#include "platform/audio/MediaPlayer.h"
#include "screens/SpanRepeat.h"
#include "tests/media/MediaFixture.h"
#include "tests/recitation/RecitationFixture.h"
#include "tests/support/ScopedEnvironment.h"

namespace lumaqi::test {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 22050;

std::int64_t FramesOf(int ms) { return std::int64_t{ms} * kRate / 1000; }

// Surah 80's first two verses on the real device, in tone.wav of the test's folder.
class RecitationDeviceTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    fs::create_directories(Folder() / "audio");
    AppFolder = RecitationFolder = Folder().string() + "/";
    InstallGeneratedTable();
    GoTo(80, 1);
    first_ = CurrentVerse;
    host_.page = &page_;
  }
  void TearDown() override {
    SegmentLines.Clear();
    AppFolder.clear();
    RecitationFolder.clear();
    MediaTest::TearDown();
  }

  void WriteTone(const std::vector<std::int16_t>& samples) {
    WriteSoundFile((Folder() / "audio" / "tone.wav").string(), SF_FORMAT_WAV, kRate, 1, samples);
  }

  // Recites from the first verse in continuous mode until the second begins,
  // then to the end of the second in single mode; returns the milliseconds it took.
  qint64 ReciteTwoVerses(TMediaPlayer& device) {
    TRecitationPlayer player(device, host_, [&](const std::string& text) { messages_.push_back(text); });
    device.OnNotify = [&] { player.ReciterNotify(); };
    device.SetNotify(true);
    QElapsedTimer clock;
    clock.start();
    player.btnPlayClick();
    EXPECT_TRUE(QTest::qWaitFor([&] { return CurrentVerse == first_ + 1; }, 5000));
    player.SetContinuousPlay(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player.IsPlaying(); }, 5000));
    const qint64 elapsed = clock.elapsed();
    device.OnNotify = nullptr;
    return elapsed;
  }

  int first_ = 0;
  TFakePage page_;
  TFakeRecitationHost host_;
  std::vector<std::string> messages_;
};

TEST_F(RecitationDeviceTest, RecitesTwoVersesOfOneFileInStepWithTheAudio) {
  WriteTone(ToneSamples(1, 4 * kRate));
  SetSegmentLine(first_, "audio/tone.wav;0;1500;0;1;0;200;2;3;200;1500");
  SetSegmentLine(first_ + 1, "audio/tone.wav;1500;3000;0;1;1500;1700;2;3;1700;3000");

  TMediaPlayer device;
  const qint64 elapsed = ReciteTwoVerses(device);

  std::vector<std::pair<int, int>> shown;
  for (const HighlightCall& call : page_.highlights) shown.emplace_back(call.verse - first_, call.k);
  // The second verse follows the first in the same play: no pause in the highlight.
  EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, -1}}));
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(device.FileName(), AppFolder + "audio/tone.wav");
  EXPECT_TRUE(host_.playGlyph);
  EXPECT_TRUE(host_.lineButtonsEnabled);
  // The ends follow the audio's own clock: three seconds of it were played, less
  // the one buffer (1024 frames, 46 ms at 22050 Hz) SDL takes before playing it.
  EXPECT_GE(elapsed, 3000 - 50);
  device.Close();
}

// A page that notes where the device was when each segment was first shown.
class TTimedPage : public TFakePage {
 public:
  explicit TTimedPage(const IMediaDevice& device) : device_(device) {}
  void ShowReciteHighlight(int verse, const TAyatReciteSegment& segments, int k) override {
    TFakePage::ShowReciteHighlight(verse, segments, k);
    if (k >= 0 && !firstShownAt.contains(k)) firstShownAt[k] = device_.Position();
  }

  std::map<int, std::int32_t> firstShownAt;

 private:
  const IMediaDevice& device_;
};

// On its own timer the player moves the highlight on within a step of the
// position reaching the next segment. The silent clock's position runs
// smoothly with the wall clock; segments of 130 ms meet a step of any length
// at ever different moments, so a longer step shows most of them late.
TEST_F(RecitationDeviceTest, TheHighlightFollowsThePositionWithinAStep) {
  constexpr int kSegments = 12;
  constexpr int kSegmentMs = 130;
  WriteTone(ToneSamples(1, FramesOf(kSegments * kSegmentMs + 500)));
  std::string line = "audio/tone.wav;0;" + std::to_string(kSegments * kSegmentMs);
  for (int k = 0; k < kSegments; ++k) {
    line += ";" + std::to_string(k) + ";" + std::to_string(k) + ";" + std::to_string(k * kSegmentMs) + ";" +
            std::to_string((k + 1) * kSegmentMs);
  }
  SetSegmentLine(first_, line);

  const TScopedEnvironment noOutput("SDL_AUDIODRIVER", "no-such-driver");
  TMediaPlayer device;
  TTimedPage page(device);
  host_.page = &page;
  TRecitationPlayer player(device, host_, [&](const std::string& text) { messages_.push_back(text); });
  player.SetContinuousPlay(false);
  device.OnNotify = [&] { player.ReciterNotify(); };
  device.SetNotify(true);
  QElapsedTimer clock;
  clock.start();
  player.btnPlayClick();
  // Woken by every event, not polled: the lateness is the player's own.
  while (player.IsPlaying() && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  EXPECT_FALSE(player.IsPlaying());
  device.OnNotify = nullptr;
  ASSERT_TRUE(device.SilentOutput());

  // How late each segment after the first was shown; one never shown counts as a whole segment late.
  std::vector<std::int32_t> lags;
  for (int k = 1; k < kSegments; ++k) {
    const auto shown = page.firstShownAt.find(k);
    lags.push_back(shown != page.firstShownAt.end() ? shown->second - k * kSegmentMs : kSegmentMs);
  }
  std::string listed;
  for (const std::int32_t lag : lags) listed += " " + std::to_string(lag);
  std::sort(lags.begin(), lags.end());
  EXPECT_GE(lags.front(), 0) << listed;
  // A step of 20 ms is about 10 ms late in the middle; one of 100 ms about 50.
  EXPECT_LE(lags[lags.size() / 2], 30) << "ms late:" << listed;
  device.Close();
}

// Two verses with the recording's own 280 ms between them: what SDL writes,
// in real time, has that silence between them and no more.
TEST_F(RecitationDeviceTest, TheSilenceBetweenTwoVersesOfOneFileIsTheRecordingsOwn) {
  constexpr int kToneMs = 1000;
  constexpr int kPauseMs = 280;
  std::vector<std::int16_t> samples = ToneSamples(1, FramesOf(kToneMs));
  samples.resize(static_cast<std::size_t>(FramesOf(kToneMs + kPauseMs)), 0);
  const std::vector<std::int16_t> second = ToneSamples(1, FramesOf(kToneMs));
  samples.insert(samples.end(), second.begin(), second.end());
  samples.resize(samples.size() + static_cast<std::size_t>(FramesOf(500)), 0);
  WriteTone(samples);
  SetSegmentLine(first_, "audio/tone.wav;0;1000;0;1;0;1000");
  SetSegmentLine(first_ + 1, "audio/tone.wav;1280;2280;0;1;1280;2280");

  const std::string diskFile = (Folder() / "output.raw").string();
  const TScopedEnvironment driver({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", diskFile}});
  TMediaPlayer device;
  ReciteTwoVerses(device);
  ASSERT_FALSE(device.SilentOutput());
  device.Close();  // closes the disk driver's file

  const std::vector<std::int16_t> output = ReadRawSamples(diskFile);
  const auto sounding = [](std::int16_t sample) { return sample != 0; };
  const auto firstTone = std::find_if(output.begin(), output.end(), sounding);
  const auto gap = std::find(firstTone, output.end(), 0);
  const auto secondTone = std::find_if(gap, output.end(), sounding);
  const auto tail = std::find(secondTone, output.end(), 0);
  ASSERT_NE(tail, output.end());
  EXPECT_EQ(gap - firstTone, FramesOf(kToneMs));
  EXPECT_EQ(tail - secondTone, FramesOf(kToneMs));
  EXPECT_NEAR(static_cast<double>(secondTone - gap) * 1000 / kRate, kPauseMs, 20);
  EXPECT_TRUE(std::none_of(tail, output.end(), sounding));
  EXPECT_TRUE(messages_.empty());
}

// A selection of two words of one segment, repeated three times with 300 ms
// between: SDL writes exactly that segment's samples three times. Each
// segment of the file is a constant value, so a sample shows where it came from.
TEST_F(RecitationDeviceTest, ARepeatedSelectionWritesExactlyItsSegmentSpanEachTime) {
  std::vector<std::int16_t> samples;
  for (const auto& [ms, value] : {std::pair{400, 1000}, std::pair{500, 2000}, std::pair{600, 3000}})
    samples.insert(samples.end(), static_cast<std::size_t>(FramesOf(ms)), static_cast<std::int16_t>(value));
  WriteTone(samples);
  SetSegmentLine(first_, "audio/tone.wav;0;1500;0;1;0;400;2;3;400;900;4;5;900;1500");

  const std::string diskFile = (Folder() / "output.raw").string();
  const TScopedEnvironment driver({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", diskFile}});
  TMediaPlayer device;
  TRecitationPlayer player(device, host_, [&](const std::string& text) { messages_.push_back(text); },
                           RepeatAndPause(1, 300));
  device.OnNotify = [&] { player.ReciterNotify(); };
  device.SetNotify(true);
  player.PlaySpan(SpanPieces({first_, 2}, {first_, 3}), 3);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !player.IsPlaying(); }, 10000));
  device.OnNotify = nullptr;
  ASSERT_FALSE(device.SilentOutput());
  device.Close();

  const std::vector<std::int16_t> output = ReadRawSamples(diskFile);
  std::vector<std::ptrdiff_t> runs;
  const auto sounding = [](std::int16_t sample) { return sample != 0; };
  for (auto at = std::find_if(output.begin(), output.end(), sounding); at != output.end();) {
    const auto end = std::find(at, output.end(), 0);
    EXPECT_TRUE(std::all_of(at, end, [](std::int16_t sample) { return sample == 2000; }));
    runs.push_back(end - at);
    at = std::find_if(end, output.end(), sounding);
  }
  EXPECT_EQ(runs, std::vector<std::ptrdiff_t>(3, FramesOf(500)));
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace lumaqi::test
