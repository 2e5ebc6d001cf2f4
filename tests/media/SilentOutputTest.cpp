#include <gtest/gtest.h>
#include <sndfile.h>

#include <QElapsedTimer>

#include <cstdlib>

#include "platform/audio/MediaPlayer.h"
#include "tests/media/MediaFixture.h"
#include "tests/support/ScopedEnvironment.h"

namespace lumaqi::test {
namespace {

// The device with no audio output to play on.
class SilentOutputTest : public MediaTest {
 protected:
  // Opens a one-second mono tone and counts the player's notifications.
  void OpenTone() {
    const std::string path = (Folder() / "tone.wav").string();
    WriteSoundFile(path, SF_FORMAT_WAV, 22050, 1, ToneSamples(1, 22050));
    CountNotifies(player_);
    player_.SetFileName(path);
    player_.Open();
  }

  const TScopedEnvironment noOutput_{"SDL_AUDIODRIVER", "no-such-driver"};  // outlives the player
  TMediaPlayer player_;
};

// Without an audio output the device plays on a clock, so the recitation and
// its highlight go on in silence.
TEST_F(SilentOutputTest, PlaysOnAClockWhenThereIsNoAudioOutput) {
  OpenTone();
  EXPECT_TRUE(player_.SilentOutput());
  EXPECT_STREQ(kSilentOutputMessage, "No audio output was found; the recitation runs silently.");

  QElapsedTimer clock;
  clock.start();
  player_.SetStartPos(200);
  player_.SetEndPos(700);  // for the first play only
  player_.Play();
  Settle(150);
  const std::int32_t position = player_.Position();
  EXPECT_GE(position, 200 + 100);
  EXPECT_LE(position, 200 + clock.elapsed());
  EXPECT_EQ(player_.Mode(), TMPModes::mpPlaying);

  player_.Pause();
  const std::int32_t paused = player_.Position();
  Settle(100);
  EXPECT_EQ(player_.Position(), paused);
  player_.Play();  // resumes with no end position: on to the end of the file
  WaitForNotifies(2);
  EXPECT_EQ(player_.Mode(), TMPModes::mpStopped);
  EXPECT_EQ(player_.Position(), 1000);
  EXPECT_GE(clock.elapsed(), 800 + 100);  // the pause did not count
}

// The clock runs at the play's speed, in the file's milliseconds.
TEST_F(SilentOutputTest, TheClockRunsAtTheSpeed) {
  OpenTone();
  for (const double speed : {1.5, 0.5}) {
    SCOPED_TRACE(testing::Message() << "speed " << speed);
    notifies_ = 0;
    player_.SetSpeed(speed);
    player_.SetStartPos(0);
    player_.SetEndPos(300);
    QElapsedTimer clock;
    clock.start();
    player_.Play();
    Settle(100);
    const std::int32_t position = player_.Position();
    EXPECT_GE(position, speed * 100 - 1);
    EXPECT_LE(position, speed * static_cast<double>(clock.elapsed() + 1));
    WaitForNotifies(1);
    EXPECT_EQ(player_.Position(), 300);
    EXPECT_GE(clock.elapsed(), 300 / speed);
  }
}

}  // namespace
}  // namespace lumaqi::test
