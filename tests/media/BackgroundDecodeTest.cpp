#include "platform/audio/BackgroundDecode.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/base/Types.h"
#include "tests/media/MediaFixture.h"

namespace lumaqi::test {
namespace {

using namespace std::chrono_literals;

// The decoders below wait for the UI thread; a frozen one lets them run out of time.
constexpr auto kPatience = 5s;

class BackgroundDecodeTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    tone_ = (Folder() / "tone.wav").string();
    WriteSoundFile(tone_, SF_FORMAT_WAV, 8000, 1, ToneSamples(1, 800));
  }

  std::string tone_;
};

template <class Ready>
bool WaitUntil(const Ready& ready) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

TEST_F(BackgroundDecodeTest, TheEventLoopRunsWhileAFileDecodes) {
  std::atomic<int> ticks = 0;
  QTimer timer;
  timer.setInterval(1);
  QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
  timer.start();
  bool sawTicks = false;
  const TDecodedAudio audio = DecodeInBackground(tone_, [&](const std::string& fileName, std::stop_token stop) {
    sawTicks = WaitUntil([&ticks] { return ticks >= 3; });
    return TDecodedAudio::Load(fileName, stop);
  });
  EXPECT_TRUE(sawTicks);
  EXPECT_EQ(audio.Frames(), 800);
}

// Quitting ends the wait at once: the decode is stopped, not waited out, and
// the open fails with the file's name.
TEST_F(BackgroundDecodeTest, QuittingDuringTheDecodeStopsIt) {
  QTimer::singleShot(10, [] { QCoreApplication::exit(0); });
  bool stopped = false;
  try {
    DecodeInBackground(tone_, [&](const std::string& fileName, std::stop_token stop) {
      stopped = WaitUntil([&stop] { return stop.stop_requested(); });
      return TDecodedAudio::Load(fileName, stop);
    });
    ADD_FAILURE() << "the decode went on to its end";
  } catch (const Exception& error) {
    EXPECT_STREQ(error.what(), ("Cannot open the audio file " + tone_ + ": its decoding was stopped").c_str());
  }
  EXPECT_TRUE(stopped);
  // The next loop of this process runs again as a new main loop would.
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

}  // namespace
}  // namespace lumaqi::test
