#include <gtest/gtest.h>
#include <sndfile.h>

#include <QElapsedTimer>

#include <cstdlib>

#include "platform/audio/MediaPlayer.h"
#include "tests/media/MediaFixture.h"
#include "tests/support/ScopedEnvironment.h"

namespace lumaqi::test {
namespace {

using SilentOutputTest = MediaTest;

// Without an audio output the device plays on a clock, so the recitation and
// its highlight go on in silence.
TEST_F(SilentOutputTest, PlaysOnAClockWhenThereIsNoAudioOutput) {
  const TScopedEnvironment noOutput("SDL_AUDIODRIVER", "no-such-driver");
  const std::string path = (Folder() / "tone.wav").string();
  WriteSoundFile(path, SF_FORMAT_WAV, 22050, 1, ToneSamples(1, 22050));
  TMediaPlayer player;
  CountNotifies(player);
  player.SetFileName(path);
  player.Open();
  EXPECT_TRUE(player.SilentOutput());
  EXPECT_STREQ(kSilentOutputMessage, "No audio output was found; the recitation runs silently.");

  QElapsedTimer clock;
  clock.start();
  player.SetStartPos(200);
  player.SetEndPos(700);  // for the first play only
  player.Play();
  Settle(150);
  const std::int32_t position = player.Position();
  EXPECT_GE(position, 200 + 100);
  EXPECT_LE(position, 200 + clock.elapsed());
  EXPECT_EQ(player.Mode(), TMPModes::mpPlaying);

  player.Pause();
  const std::int32_t paused = player.Position();
  Settle(100);
  EXPECT_EQ(player.Position(), paused);
  player.Play();  // resumes with no end position: on to the end of the file
  WaitForNotifies(2);
  EXPECT_EQ(player.Mode(), TMPModes::mpStopped);
  EXPECT_EQ(player.Position(), 1000);
  EXPECT_GE(clock.elapsed(), 800 + 100);  // the pause did not count
}

// The clock runs at the play's speed, in the file's milliseconds.
TEST_F(SilentOutputTest, TheClockRunsAtTheSpeed) {
  const TScopedEnvironment noOutput("SDL_AUDIODRIVER", "no-such-driver");
  const std::string path = (Folder() / "tone.wav").string();
  WriteSoundFile(path, SF_FORMAT_WAV, 22050, 1, ToneSamples(1, 22050));
  TMediaPlayer player;
  CountNotifies(player);
  player.SetFileName(path);
  player.Open();
  for (const double speed : {1.5, 0.5}) {
    SCOPED_TRACE(testing::Message() << "speed " << speed);
    notifies_ = 0;
    player.SetSpeed(speed);
    player.SetStartPos(0);
    player.SetEndPos(300);
    QElapsedTimer clock;
    clock.start();
    player.Play();
    Settle(100);
    const std::int32_t position = player.Position();
    EXPECT_GE(position, speed * 100 - 1);
    EXPECT_LE(position, speed * static_cast<double>(clock.elapsed() + 1));
    WaitForNotifies(1);
    EXPECT_EQ(player.Position(), 300);
    EXPECT_GE(clock.elapsed(), 300 / speed);
  }
}

}  // namespace
}  // namespace lumaqi::test
