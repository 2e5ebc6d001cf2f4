#include "platform/audio/Stretcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/media/MediaFixture.h"

namespace lumaqi::test {
namespace {

constexpr int kRate = 22050;
constexpr int kBuffer = 1024;

// A mono second of tone, above zero in its first half and below in its second,
// so the output shows where the file's middle came out.
std::vector<std::int16_t> TwoHalves() {
  std::vector<std::int16_t> samples = ToneSamples(1, kRate);
  std::transform(samples.begin() + kRate / 2, samples.end(), samples.begin() + kRate / 2, [](std::int16_t s) { return static_cast<std::int16_t>(-s); });
  return samples;
}

// Asks for buffers the way the audio thread does until the play hands out no more.
std::vector<std::int16_t> PlayOut(TStretcher& stretcher, const std::vector<std::int16_t>& samples, std::int64_t endFrame) {
  std::vector<std::int16_t> output;
  std::vector<std::int16_t> buffer(kBuffer);
  for (std::int64_t count = kBuffer; count == kBuffer;) {
    count = stretcher.Fill(samples.data(), endFrame, buffer.data(), kBuffer);
    output.insert(output.end(), buffer.begin(), buffer.begin() + count);
  }
  return output;
}

std::int64_t FirstBelowZero(const std::vector<std::int16_t>& output) {
  return std::find_if(output.begin(), output.end(), [](std::int16_t s) { return s < -500; }) - output.begin();
}

// Output frame n stands for file frame from + n * speed: the play lasts its
// length divided by the speed, the file's middle comes out where that says,
// and the position reported is the file's.
TEST(StretcherTest, OutputFramesStandForTheFileFramesAtTheSpeed) {
  const std::vector<std::int16_t> samples = TwoHalves();
  for (const double speed : {0.5, 0.75, 1.25, 1.5, 1.75, 2.0}) {
    for (const std::int64_t from : {0, kRate / 4}) {
      SCOPED_TRACE(testing::Message() << "speed " << speed << " from " << from);
      TStretcher stretcher(kRate, 1, kBuffer);
      stretcher.Start(from, speed);
      EXPECT_EQ(stretcher.Frame(kRate), from);
      std::vector<std::int16_t> buffer(kBuffer);
      ASSERT_EQ(stretcher.Fill(samples.data(), kRate, buffer.data(), kBuffer), kBuffer);
      EXPECT_EQ(stretcher.Frame(kRate), from + static_cast<std::int64_t>(kBuffer * speed));

      stretcher.Start(from, speed);
      const std::vector<std::int16_t> output = PlayOut(stretcher, samples, kRate);
      EXPECT_EQ(static_cast<std::int64_t>(output.size()), static_cast<std::int64_t>(std::ceil((kRate - from) / speed)));
      EXPECT_EQ(stretcher.Frame(kRate), kRate);
      // SoundTouch plays pieces of about 40 ms as recorded, so within one piece
      // the file runs at 1x: the output strays from its place by a part of
      // that, a larger part the further the speed is from 1x.
      const double middleHeard = static_cast<double>(from) + static_cast<double>(FirstBelowZero(output)) * speed;
      const double strayMs = std::max(25.0, 40.0 * std::abs(speed - 1));
      EXPECT_NEAR(middleHeard, kRate / 2, kRate * strayMs / 1000) << "within " << strayMs << " ms of the file";
    }
  }
}

// The end of a play moved on after the stretcher had pushed silence behind
// the old one: the play goes on from where its output is, without silence in
// between, and its positions stay the file's.
TEST(StretcherTest, AnEndMovedOnLatePlaysOnWithoutSilence) {
  const std::vector<std::int16_t> samples = ToneSamples(1, kRate);
  TStretcher stretcher(kRate, 1, kBuffer);
  stretcher.Start(0, 1.5);
  std::vector<std::int16_t> output = PlayOut(stretcher, samples, kRate / 4);
  EXPECT_EQ(stretcher.Frame(kRate / 4), kRate / 4);
  const std::vector<std::int16_t> rest = PlayOut(stretcher, samples, kRate);
  EXPECT_EQ(stretcher.Frame(kRate), kRate);
  output.insert(output.end(), rest.begin(), rest.end());
  EXPECT_NEAR(static_cast<double>(output.size()), kRate / 1.5, 2);
  // The tone lies well above zero; a gap would show as samples near it.
  EXPECT_GT(*std::min_element(output.begin() + 200, output.end() - 200), 300);
}

TEST(StretcherTest, SpeedsOutsideTheRangeAreBroughtWithinIt) {
  EXPECT_EQ(TStretcher::PlayableSpeed(0.1), 0.5);
  EXPECT_EQ(TStretcher::PlayableSpeed(3), 2.0);
  EXPECT_EQ(TStretcher::PlayableSpeed(-1), 0.5);
  EXPECT_EQ(TStretcher::PlayableSpeed(std::nan("")), 1.0);
  EXPECT_EQ(TStretcher::PlayableSpeed(0.75), 0.75);
}

}  // namespace
}  // namespace lumaqi::test
