// The player on the real media device (SDL's dummy driver, or the silent clock)
// with its own 500 ms timer, over a generated tone file.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <QElapsedTimer>
#include <QTest>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/VerseIndex.h"
#include "platform/audio/MediaPlayer.h"
#include "tests/media/MediaFixture.h"
#include "tests/recitation/RecitationFixture.h"

namespace lumaqi::test {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 22050;

using RecitationDeviceTest = MediaTest;

TEST_F(RecitationDeviceTest, RecitesTwoVersesOfOneFileInStepWithTheAudio) {
  fs::create_directories(Folder() / "audio");
  WriteSoundFile((Folder() / "audio" / "tone.wav").string(), SF_FORMAT_WAV, kRate, 1, ToneSamples(1, 4 * kRate));
  AppFolder = Folder().string() + "/";
  InstallGeneratedTable();
  GoTo(80, 1);
  const int first = CurrentVerse;
  SetSegmentLine(first, "audio/tone.wav;0;1500;0;1;0;200;2;3;200;1500");
  SetSegmentLine(first + 1, "audio/tone.wav;1500;3000;0;1;1500;1700;2;3;1700;3000");

  TMediaPlayer device;
  TFakePage page;
  TFakeRecitationHost host;
  host.page = &page;
  std::vector<std::string> messages;
  TRecitationPlayer player(device, host, [&](const std::string& text) { messages.push_back(text); });
  device.OnNotify = [&] { player.ReciterNotify(); };
  device.SetNotify(true);

  QElapsedTimer clock;
  clock.start();
  player.btnPlayClick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return CurrentVerse == first + 1; }, 5000));
  player.SetContinuousPlay(false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !player.IsPlaying(); }, 5000));
  const qint64 elapsed = clock.elapsed();

  std::vector<std::pair<int, int>> shown;
  for (const HighlightCall& call : page.highlights) shown.emplace_back(call.verse - first, call.k);
  EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, -1}, {1, 0}, {1, 1}, {1, -1}}));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(device.FileName(), AppFolder + "audio/tone.wav");
  EXPECT_TRUE(host.playGlyph);
  EXPECT_TRUE(host.lineButtonsEnabled);
  // The ends follow the audio's own clock: three seconds of it were played.
  EXPECT_GE(elapsed, 3000);

  SegmentLines.Clear();
  AppFolder.clear();
  device.Close();
}

}  // namespace
}  // namespace lumaqi::test
