#include "platform/audio/DecodedAudio.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <utility>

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

// An Ogg file cut short no longer gives its length: that is said, not shown as
// the largest number of frames there is.
TEST_F(DecodedAudioTest, ACutOggFileSaysItsLengthIsUnknown) {
  const std::string ogg = (Folder() / "cut.ogg").string();
  SF_INFO info{};
  info.samplerate = 22050;
  info.channels = 1;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* out = sf_open(ogg.c_str(), SFM_WRITE, &info);
  ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
  const std::vector<std::int16_t> samples = ToneSamples(1, 22050 * 3);
  sf_write_short(out, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(out);
  std::filesystem::resize_file(ogg, std::filesystem::file_size(ogg) / 2);
  try {
    DecodedLengthMs(ogg);
    ADD_FAILURE() << "measured";
  } catch (const Exception& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find(" frames, but does not give its length, so it may be cut short"), std::string::npos)
        << message;
    EXPECT_EQ(message.find("9223372036854775807"), std::string::npos) << message;
  }
}

// A WAV header for 8-bit mono at 1000 Hz, where a frame lasts a millisecond,
// over a sparse file: hours of audio that take no disk.
void WriteSparseWave(const std::filesystem::path& path, std::uint32_t frames) {
  std::string header;
  const auto put = [&header](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) header += char((value >> (8 * i)) & 0xFF);
  };
  header += "RIFF";
  put(36 + frames, 4);
  header += "WAVEfmt ";
  put(16, 4);
  put(1, 2);     // PCM
  put(1, 2);     // mono
  put(1000, 4);  // frames per second
  put(1000, 4);  // bytes per second
  put(1, 2);     // block align
  put(8, 2);     // bits per sample
  header += "data";
  put(frames, 4);
  std::ofstream(path, std::ios::binary) << header;
  std::filesystem::resize_file(path, header.size() + frames);
}

// Refused before any decoding: opening a FIFO would wait for a writer for
// ever, decoding hours on end would freeze the window and take gigabytes, and
// a file without frames gives the output nothing to copy.
TEST_F(DecodedAudioTest, FilesBeyondThePlayersLimitsAreRefusedWithTheReason) {
  const std::string fifo = (Folder() / "fifo.wav").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string noFrames = (Folder() / "noframes.wav").string();
  WriteSoundFile(noFrames, SF_FORMAT_WAV, 8000, 1, {});
  const std::string tooLong = (Folder() / "toolong.wav").string();
  WriteSparseWave(tooLong, MaxAudioMs + 1);
  const std::pair<std::string, std::string> cases[] = {
      {fifo, "not a regular file"},
      {noFrames, "holds no audio"},
      {tooLong, "longer than 3 hours, the longest audio the player takes"},
  };
  for (const auto& [path, reason] : cases) {
    SCOPED_TRACE(path);
    try {
      TDecodedAudio::Load(path);
      ADD_FAILURE() << "decoded";
    } catch (const Exception& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot open the audio file " + path + ": " + reason);
    }
    try {
      DecodedLengthMs(path);
      ADD_FAILURE() << "measured";
    } catch (const Exception& error) {
      EXPECT_EQ(std::string(error.what()), reason);
    }
  }
  const std::string longest = (Folder() / "longest.wav").string();
  WriteSparseWave(longest, MaxAudioMs);
  EXPECT_EQ(DecodedLengthMs(longest), MaxAudioMs);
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
