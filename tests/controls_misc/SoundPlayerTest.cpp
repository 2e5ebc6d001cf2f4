// The background player of short sounds: a wave file reaches the output, bad
// files and a missing output are skipped without an error.
#include "platform/qt/SoundPlayer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/SdlAudio.h"
#include "tests/controls_misc/WaveFile.h"

namespace lumaqi {
namespace {

using test::TempFolder;
using test::WriteWave;

// Each sound is played in full to the output, one after the other.
TEST(SoundPlayerTest, WaveFilesReachTheOutput) {
  TempFolder folder;
  const test::TDiskAudio output(folder.Path());
  const auto first = WriteWave(folder.Path() / "first.wav", 10);
  const auto second = WriteWave(folder.Path() / "second.wav", 7);
  TSoundPlayer player;
  player.Play(first.string());
  player.WaitUntilIdle();
  EXPECT_TRUE(output.Heard(test::SquareTone(10)));
  player.Play(second.string());
  player.WaitUntilIdle();
  EXPECT_TRUE(output.Heard(test::SquareTone(7)));
  EXPECT_EQ(player.StartedCount(), 2);
}

// SDL's dummy output, like many sound cards, takes one output device at a
// time: a button sound must not keep the recitation from its output.
TEST(SoundPlayerTest, TheOutputIsFreeAgainOnceTheSoundHasPlayed) {
  const test::TScopedEnvironment dummy("SDL_AUDIODRIVER", "dummy");
  TempFolder folder;
  const auto wave = WriteWave(folder.Path() / "click.wav");
  TSoundPlayer player;
  player.Play(wave.string());
  player.WaitUntilIdle();
  ASSERT_EQ(player.StartedCount(), 1);

  ASSERT_TRUE(StartSdlAudio());
  SDL_AudioSpec wanted{};
  wanted.freq = 22050;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  const SDL_AudioDeviceID recitation = OpenSdlAudioDevice(wanted);
  EXPECT_NE(recitation, 0U) << SDL_GetError();
  if (recitation != 0) CloseSdlAudioDevice(recitation);
  StopSdlAudio();
}

TEST(SoundPlayerTest, MissingOrBrokenFilesPlayNothingAndRaiseNothing) {
  TempFolder folder;
  std::ofstream(folder.Path() / "broken.wav") << "RIFF but not a wave";
  TSoundPlayer player;
  for (const auto& name : {folder.Path() / "absent.wav", folder.Path() / "broken.wav", std::filesystem::path()}) {
    EXPECT_NO_THROW(player.Play(name.string())) << name;
    player.WaitUntilIdle();
  }
  EXPECT_EQ(player.StartedCount(), 0);
}

}  // namespace
}  // namespace lumaqi
