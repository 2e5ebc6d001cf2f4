#pragma once
// Short wave sounds (a button's click or hover sound) played in the
// background. The caller never waits: loading the file and opening the audio
// output happen on a worker thread, and a newer sound cuts off the one that is
// still playing. A missing or broken file, or a machine without sound output,
// plays nothing and reports nothing, as a button sound is decoration.
//
// The output device is held only while a sound plays: on a system that allows
// one output at a time, the recitation must find it free. Its buffer is small,
// since closing the device waits for the buffer in play.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace lumaqi {

class TSoundPlayer {
 public:
  TSoundPlayer();
  ~TSoundPlayer();
  TSoundPlayer(const TSoundPlayer&) = delete;
  TSoundPlayer& operator=(const TSoundPlayer&) = delete;

  // The player the controls share; it lives until the program ends.
  static TSoundPlayer& Shared();

  // Returns at once. Requests that pile up before the worker gets to them
  // collapse into the newest one.
  void Play(const std::string& fileName);
  // Blocks until every request made so far has been dropped or played to its
  // end, and the output device is closed again.
  void WaitUntilIdle();
  // How many sounds reached the audio output.
  int StartedCount() const;

 private:
  void Run();
  void Start(const std::string& fileName);
  bool OpenOutput();
  bool CloseOutputWhenDrained();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<std::string> pending_;
  bool busy_ = false;
  bool sounding_ = false;  // the device is open with a sound queued or playing
  bool stopping_ = false;
  int started_ = 0;

  // Touched by the worker thread only.
  bool audioTried_ = false;
  bool audioReady_ = false;
  std::uint32_t device_ = 0;
  int deviceFrequency_ = 0;
  std::uint16_t deviceFormat_ = 0;
  std::uint8_t deviceChannels_ = 0;
  std::chrono::milliseconds bufferTime_{0};

  std::thread worker_;
};

// Plays through the shared player.
void PlaySoundAsync(const std::string& fileName);

}  // namespace lumaqi
