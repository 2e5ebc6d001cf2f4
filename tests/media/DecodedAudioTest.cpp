#include "platform/audio/DecodedAudio.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <fstream>

#include "platform/base/Types.h"
#include "tests/media/MediaFixture.h"

namespace lumaqi::test {
namespace {

using DecodedAudioTest = MediaTest;

TEST_F(DecodedAudioTest, LosslessFilesDecodeToTheirExactSamples) {
  for (const int format : {SF_FORMAT_WAV, SF_FORMAT_FLAC}) {
    const std::string path = (Folder() / ("tone" + std::to_string(format))).string();
    const std::vector<std::int16_t> samples = ToneSamples(2, 30000);
    WriteSoundFile(path, format, 44100, 2, samples);
    const TDecodedAudio audio = TDecodedAudio::Load(path);
    EXPECT_EQ(audio.SampleRate(), 44100);
    EXPECT_EQ(audio.Channels(), 2);
    EXPECT_EQ(audio.Frames(), 30000);
    EXPECT_EQ(std::vector<std::int16_t>(audio.Samples(), audio.Samples() + samples.size()), samples);
  }
}

TEST_F(DecodedAudioTest, Mp3DecodesToItsFullLength) {
  const std::string path = (Folder() / "tone.mp3").string();
  WriteSoundFile(path, SF_FORMAT_MPEG, 22050, 1, ToneSamples(1, 22050));
  const TDecodedAudio audio = TDecodedAudio::Load(path);
  EXPECT_EQ(audio.SampleRate(), 22050);
  EXPECT_NEAR(audio.Frames(), 22050, 1152);
  EXPECT_EQ(audio.Bytes(), static_cast<std::size_t>(audio.Frames()) * 2);
}

TEST_F(DecodedAudioTest, UnreadableFilesNameTheFileAndTheReason) {
  const std::string corrupt = (Folder() / "corrupt.wav").string();
  std::ofstream(corrupt) << "RIFF\x10\0\0\0WAVEfmt garbage that is no audio at all";
  const std::string empty = (Folder() / "empty.mp3").string();
  std::ofstream{empty};
  for (const std::string& path : {(Folder() / "missing.mp3").string(), corrupt, empty, Folder().string()}) {
    SCOPED_TRACE(path);
    try {
      TDecodedAudio::Load(path);
      ADD_FAILURE() << "decoded";
    } catch (const Exception& error) {
      const std::string prefix = "Cannot open the audio file " + path + ": ";
      const std::string message = error.what();
      EXPECT_EQ(message.substr(0, prefix.size()), prefix);
      EXPECT_GT(message.size(), prefix.size() + 3) << "no reason given";
    }
  }
}

TEST_F(DecodedAudioTest, LengthCountsEveryDecodedFrameAndRefusesWhatDoesNotDecode) {
  const std::string wav = (Folder() / "length.wav").string();
  WriteSoundFile(wav, SF_FORMAT_WAV, 8000, 2, ToneSamples(2, 8004));
  EXPECT_EQ(DecodedLengthMs(wav), 1000);  // 8004 frames: whole milliseconds only
  const std::string garbage = (Folder() / "garbage.wav").string();
  std::ofstream(garbage) << "RIFF\x10\0\0\0WAVEfmt garbage that is no audio at all";
  for (const std::string& path : {garbage, (Folder() / "missing.wav").string()}) {
    SCOPED_TRACE(path);
    try {
      DecodedLengthMs(path);
      ADD_FAILURE() << "measured";
    } catch (const Exception& error) {
      EXPECT_GT(std::string(error.what()).size(), 3U) << "no reason given";
    }
  }
}

// A play that reached the frame of a position must report at least that
// position, or the player waiting for a verse end would wait for ever.
TEST_F(DecodedAudioTest, PositionsRoundTripThroughFrames) {
  for (const int rate : {8000, 11025, 22050, 44100, 48000}) {
    const std::string path = (Folder() / ("rate" + std::to_string(rate) + ".wav")).string();
    WriteSoundFile(path, SF_FORMAT_WAV, rate, 1, ToneSamples(1, 10));
    const TDecodedAudio audio = TDecodedAudio::Load(path);
    for (std::int64_t ms = 1; ms < 3000; ++ms) {
      ASSERT_EQ(audio.MsOf(audio.FrameOf(ms)), ms) << rate << " Hz";
      ASSERT_LT(audio.MsOf(audio.FrameOf(ms) - 1), ms) << rate << " Hz";  // the first frame at or after it
    }
  }
}

}  // namespace
}  // namespace lumaqi::test
