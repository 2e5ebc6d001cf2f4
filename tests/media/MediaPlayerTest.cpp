#include "platform/audio/MediaPlayer.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Types.h"
#include "tests/media/AllocationCount.h"
#include "tests/media/MediaFixture.h"
#include "tests/support/ScopedEnvironment.h"

namespace lumaqi::test {
namespace {

constexpr int kRate = 22050;

// The real device on SDL's disk driver, which writes every frame it is handed
// to a file, faster than real time.
class MediaPlayerTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    diskFile_ = (Folder() / "output.raw").string();
    // One buffer per millisecond: fast, yet a paused device writes little silence.
    diskDriver_.emplace(std::vector<TScopedEnvironment::TSetting>{
        {"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", diskFile_}, {"SDL_DISKAUDIODELAY", "1"}});
    CountNotifies(player_);
  }

  // A mono tone file, two seconds unless told; returns its decoded samples.
  std::vector<std::int16_t> OpenTone(int format, const char* name, int seconds = 2) {
    const std::string path = (Folder() / name).string();
    WriteSoundFile(path, format, kRate, 1, ToneSamples(1, seconds * kRate));
    player_.SetTimeFormatMilliseconds();
    player_.SetFileName(path);
    player_.Open();
    EXPECT_FALSE(player_.SilentOutput());
    const TDecodedAudio audio = TDecodedAudio::Load(path);
    return {audio.Samples(), audio.Samples() + audio.Frames()};
  }

  // Closing the device closes the disk driver's file.
  std::vector<std::int16_t> CloseAndReadOutput() {
    player_.Close();
    return ReadRawSamples(diskFile_);
  }

  std::optional<TScopedEnvironment> diskDriver_;  // outlives the player, which closes the driver's file
  TMediaPlayer player_;
  std::string diskFile_;
};

TEST_F(MediaPlayerTest, PlaysExactlyTheFramesBetweenStartAndEnd) {
  struct Case {
    int format;
    const char* name;
    std::int32_t startMs, endMs;
  };
  for (const Case& c : {Case{SF_FORMAT_WAV, "tone.wav", 500, 1250}, Case{SF_FORMAT_MPEG, "tone.mp3", 123, 1877}}) {
    SCOPED_TRACE(c.name);
    notifies_ = 0;
    const std::vector<std::int16_t> samples = OpenTone(c.format, c.name);
    EXPECT_EQ(player_.Mode(), TMPModes::mpStopped);
    player_.SetStartPos(c.startMs);
    player_.SetEndPos(c.endMs);
    player_.Play();
    EXPECT_EQ(player_.Mode(), TMPModes::mpPlaying);
    WaitForNotifies(1);
    Settle();
    EXPECT_EQ(notifies_, 1);
    EXPECT_EQ(player_.Mode(), TMPModes::mpStopped);
    EXPECT_EQ(player_.Position(), c.endMs);
    // First frame at or after the start, up to the first frame at or after the end.
    const auto first = (std::int64_t{c.startMs} * kRate + 999) / 1000;
    const auto end = (std::int64_t{c.endMs} * kRate + 999) / 1000;
    EXPECT_TRUE(ConsistsOf(CloseAndReadOutput(), {Frames(samples, 1, first, end)}));
  }
}

// The sleep timer's fade: a volume set before or during a play scales what is
// written from then on, and full volume writes the file's own samples again.
TEST_F(MediaPlayerTest, TheVolumeScalesTheSamplesWritten) {
  const std::vector<std::int16_t> samples = OpenTone(SF_FORMAT_WAV, "tone.wav");
  player_.SetVolume(0.5);
  player_.SetStartPos(0);
  player_.SetEndPos(500);
  player_.Play();
  WaitForNotifies(1);
  player_.SetVolume(1);
  player_.SetStartPos(500);
  player_.SetEndPos(1000);
  player_.Play();
  WaitForNotifies(2);
  std::vector<std::int16_t> halved = Frames(samples, 1, 0, kRate / 2);
  for (std::int16_t& sample : halved) sample = static_cast<std::int16_t>(static_cast<float>(sample) * 0.5f);
  EXPECT_TRUE(ConsistsOf(CloseAndReadOutput(), {halved, Frames(samples, 1, kRate / 2, kRate)}));
}

TEST_F(MediaPlayerTest, PlayWithoutPositionsGoesOnToTheEndOfTheFile) {
  const std::vector<std::int16_t> samples = OpenTone(SF_FORMAT_WAV, "tone.wav");
  player_.SetEndPos(600);
  player_.Play();
  WaitForNotifies(1);
  player_.Play();  // neither position set since the last play
  WaitForNotifies(2);
  EXPECT_EQ(player_.Position(), 2000);
  const auto split = (600 * kRate + 999) / 1000;
  EXPECT_TRUE(ConsistsOf(CloseAndReadOutput(), {Frames(samples, 1, 0, split), Frames(samples, 1, split, 2 * kRate)}));
}

// Pausing or stopping keeps the position, and a play without positions goes on from it.
TEST_F(MediaPlayerTest, HaltingKeepsThePositionAndAnswersThePlayOnce) {
  struct Case {
    void (TMediaPlayer::*halt)();
    TMPModes mode;
  };
  for (const Case& c : {Case{&TMediaPlayer::Pause, TMPModes::mpPaused}, Case{&TMediaPlayer::Stop, TMPModes::mpStopped}}) {
    notifies_ = 0;
    const std::vector<std::int16_t> samples = OpenTone(SF_FORMAT_WAV, "tone.wav");
    player_.Play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player_.Position() >= 300; }, 5000));
    (player_.*c.halt)();
    EXPECT_EQ(player_.Mode(), c.mode);
    const std::int32_t halted = player_.Position();
    EXPECT_LT(halted, 2000);
    Settle();
    EXPECT_EQ(notifies_, 1);
    EXPECT_EQ(player_.Position(), halted);
    player_.Play();
    WaitForNotifies(2);
    // The halted frame is not known to the millisecond; find the two runs.
    const std::vector<std::int16_t> output = CloseAndReadOutput();
    bool found = false;
    for (std::int64_t split = 1; split < 2 * kRate && !found; ++split)
      found = ConsistsOf(output, {Frames(samples, 1, 0, split), Frames(samples, 1, split, 2 * kRate)});
    EXPECT_TRUE(found);
  }
}

TEST_F(MediaPlayerTest, MovingTheEndOfARunningPlayPlaysOnWithoutAGap) {
  const std::vector<std::int16_t> samples = OpenTone(SF_FORMAT_WAV, "tone.wav");
  player_.SetStartPos(0);
  player_.SetEndPos(500);
  player_.Play();
  player_.MovePlayEnd(1500);
  WaitForNotifies(1);
  Settle();
  EXPECT_EQ(notifies_, 1);
  EXPECT_EQ(player_.Position(), 1500);
  player_.MovePlayEnd(1800);  // not playing: nothing moves
  EXPECT_EQ(player_.Mode(), TMPModes::mpStopped);
  EXPECT_TRUE(ConsistsOf(CloseAndReadOutput(), {Frames(samples, 1, 0, (1500 * kRate + 999) / 1000)}));
}

// The disk driver starts its file afresh whenever a device opens, so output of
// both files shows that the second played on the device of the first.
TEST_F(MediaPlayerTest, AnotherFileOfTheSameFormatPlaysOnTheSameDevice) {
  const std::vector<std::int16_t> first = OpenTone(SF_FORMAT_WAV, "first.wav");
  player_.SetEndPos(500);
  player_.Play();
  WaitForNotifies(1);
  std::vector<std::int16_t> reversed(first.rbegin(), first.rend());
  WriteSoundFile((Folder() / "second.wav").string(), SF_FORMAT_WAV, kRate, 1, reversed);
  player_.SetFileName((Folder() / "second.wav").string());
  player_.Open();
  EXPECT_EQ(player_.Position(), 0);
  player_.SetEndPos(500);
  player_.Play();
  WaitForNotifies(2);
  const auto end = (500 * kRate + 999) / 1000;
  EXPECT_TRUE(ConsistsOf(CloseAndReadOutput(), {Frames(first, 1, 0, end), Frames(reversed, 1, 0, end)}));
}

// Another rate needs another device; the old one is closed in the background.
TEST_F(MediaPlayerTest, AFileOfAnotherFormatPlaysOnANewDevice) {
  OpenTone(SF_FORMAT_WAV, "first.wav");
  player_.SetEndPos(300);
  player_.Play();
  WaitForNotifies(1);
  const std::string second = (Folder() / "second.wav").string();
  WriteSoundFile(second, SF_FORMAT_WAV, 2 * kRate, 2, ToneSamples(2, 2 * kRate));
  player_.SetFileName(second);
  player_.Open();
  EXPECT_FALSE(player_.SilentOutput());
  player_.SetStartPos(200);
  player_.SetEndPos(700);
  player_.Play();
  WaitForNotifies(2);
  EXPECT_EQ(player_.Mode(), TMPModes::mpStopped);
  EXPECT_EQ(player_.Position(), 700);
  player_.Close();
}

TEST_F(MediaPlayerTest, NotifyRequestAnswersTheNextCommandOnce) {
  OpenTone(SF_FORMAT_WAV, "tone.wav");
  player_.Stop();  // nothing asked
  Settle();
  EXPECT_EQ(notifies_, 0);
  player_.SetNotify(true);
  player_.Stop();
  player_.Stop();  // the request was used up
  Settle();
  EXPECT_EQ(notifies_, 1);
  EXPECT_FALSE(player_.Notify());
  // Stopping a play answers the play and the request together.
  player_.Play();
  player_.SetNotify(true);
  player_.Stop();
  Settle();
  EXPECT_EQ(notifies_, 2);
}

TEST_F(MediaPlayerTest, NotificationsArriveFromTheEventLoop) {
  OpenTone(SF_FORMAT_WAV, "tone.wav");
  player_.Play();
  player_.Stop();
  EXPECT_EQ(notifies_, 0);
  Settle();
  EXPECT_EQ(notifies_, 1);
}

// The end of a play is noticed within a step of the position reaching it. On
// the silent clock the position runs with the wall clock; plays of 330 to 490
// ms end at ever different moments of a step, so a longer step is late for most.
TEST_F(MediaPlayerTest, TheEndOfAPlayIsNotifiedWithinAStep) {
  diskDriver_.emplace(std::vector<TScopedEnvironment::TSetting>{{"SDL_AUDIODRIVER", "no-such-driver"}});
  const std::string path = (Folder() / "tone.wav").string();
  WriteSoundFile(path, SF_FORMAT_WAV, kRate, 1, ToneSamples(1, kRate));
  player_.SetTimeFormatMilliseconds();
  player_.SetFileName(path);
  player_.Open();
  ASSERT_TRUE(player_.SilentOutput());
  std::vector<qint64> late;
  for (const int length : {330, 370, 410, 450, 490}) {
    notifies_ = 0;
    player_.SetStartPos(0);
    player_.SetEndPos(length);
    QElapsedTimer clock;
    clock.start();
    player_.Play();
    // Woken by every event, not polled: the lateness is the device's own.
    while (notifies_ == 0 && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    late.push_back(clock.elapsed() - length);
  }
  std::string listed;
  for (const qint64 ms : late) listed += " " + std::to_string(ms);
  std::sort(late.begin(), late.end());
  EXPECT_GE(late.front(), 0) << listed;
  // A step of 20 ms is about 10 ms late here; one of 100 ms about 50.
  EXPECT_LE(late[late.size() / 2], 30) << "ms late:" << listed;
}

TEST_F(MediaPlayerTest, OpenAndCloseSetTheMode) {
  EXPECT_EQ(player_.Mode(), TMPModes::mpNotReady);
  EXPECT_EQ(player_.Position(), 0);
  OpenTone(SF_FORMAT_WAV, "tone.wav");
  EXPECT_EQ(player_.Mode(), TMPModes::mpStopped);
  player_.Play();
  player_.Close();  // interrupts the play
  EXPECT_EQ(player_.Mode(), TMPModes::mpNotReady);
  player_.Stop();  // harmless on a closed device
  Settle();
  EXPECT_EQ(notifies_, 1);
  try {
    player_.Play();
    ADD_FAILURE() << "played a closed device";
  } catch (const Exception& error) {
    EXPECT_NE(std::string(error.what()).find(player_.FileName()), std::string::npos) << error.what();
  }
}

TEST_F(MediaPlayerTest, AFailedOpenLeavesTheDeviceClosed) {
  OpenTone(SF_FORMAT_WAV, "tone.wav");
  player_.SetFileName((Folder() / "missing.mp3").string());
  EXPECT_THROW(player_.Open(), Exception);
  EXPECT_EQ(player_.Mode(), TMPModes::mpNotReady);
  EXPECT_EQ(player_.DecodedBytes(), 0u);
}

TEST_F(MediaPlayerTest, PositionsOutsideTheFileAreClamped) {
  OpenTone(SF_FORMAT_WAV, "tone.wav");
  player_.SetStartPos(-50);
  player_.SetEndPos(90000);
  player_.Play();
  WaitForNotifies(1);
  EXPECT_EQ(player_.Position(), 2000);
  player_.SetStartPos(1500);
  player_.SetEndPos(1000);
  player_.Play();
  WaitForNotifies(2);
  EXPECT_EQ(player_.Mode(), TMPModes::mpStopped);
  EXPECT_EQ(player_.Position(), 1000);
}

// At another speed the device hands out the same stretch of the file in
// 1/speed of its frames, and reports the file's positions; back at 1x, on the
// same device, it hands out the file's own samples again.
TEST_F(MediaPlayerTest, PlaysAtTheSpeedInTheFilesPositions) {
  for (const double speed : {2.0, 1.5, 0.75}) {
    SCOPED_TRACE(testing::Message() << "speed " << speed);
    notifies_ = 0;
    const std::vector<std::int16_t> samples = OpenTone(SF_FORMAT_WAV, "tone.wav");
    player_.SetSpeed(speed);
    player_.SetStartPos(0);
    player_.SetEndPos(2000);
    player_.Play();
    WaitForNotifies(1);
    Settle();
    EXPECT_EQ(notifies_, 1);
    EXPECT_EQ(player_.Position(), 2000);

    player_.SetSpeed(1);
    player_.SetStartPos(500);
    player_.SetEndPos(1250);
    player_.Play();
    WaitForNotifies(2);
    const std::vector<std::int16_t> output = CloseAndReadOutput();
    const std::vector<std::int16_t> exact = Frames(samples, 1, (500 * kRate + 999) / 1000, (1250 * kRate + 999) / 1000);
    const auto found = std::find_end(output.begin(), output.end(), exact.begin(), exact.end());
    ASSERT_NE(found, output.end()) << "the play at 1x is not the file's own samples";
    EXPECT_TRUE(std::all_of(found + static_cast<std::ptrdiff_t>(exact.size()), output.end(), [](std::int16_t s) { return s == 0; }));
    const auto stretched = std::count_if(output.begin(), found, [](std::int16_t s) { return s != 0; });
    EXPECT_NEAR(static_cast<double>(stretched), 2 * kRate / speed, 0.02 * 2 * kRate / speed);
  }
}

// The audio thread must never wait on the memory allocator: while a stretched
// play runs and this thread sleeps, nothing in the program allocates.
TEST_F(MediaPlayerTest, AStretchedPlayAllocatesNothingWhileItRuns) {
  OpenTone(SF_FORMAT_WAV, "tone.wav", 20);
  player_.SetSpeed(0.75);
  player_.Play();
  const std::size_t before = AllocationsSoFar();
  const std::int32_t started = player_.Position();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(AllocationsSoFar(), before);
  EXPECT_GT(player_.Position(), started + 1000) << "the play did not run meanwhile";
  player_.Close();
}

}  // namespace
}  // namespace lumaqi::test
