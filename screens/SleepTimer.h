#pragma once
// The sleep timer of the memorization panel: after 15, 30, 45 or 60 minutes a
// running recitation fades out over kSleepFadeMs and stops; set to the end of
// the surah, it stops as the recitation moves on into the next surah. It is for tonight only: nothing of it
// is remembered across starts. A timer that runs out while nothing plays just
// goes off; a stop by the user during the fade ends the fade.
#include <cstdint>
#include <functional>
#include <string>

#include "screens/Recitation.h"

namespace lumaqi {

class IMediaDevice;

inline constexpr int kSleepFadeMs = 5000;
// How often the owner steps the timer: the fade's steps and the lateness of a stop.
inline constexpr int kSleepStepMs = 50;
// What the panel offers, in its order: off, minutes, the end of the surah.
inline constexpr int kSleepOff = 0;
inline constexpr int kSleepAtSurahEnd = -1;
inline constexpr int kSleepChoices[] = {kSleepOff, 15, 30, 45, 60, kSleepAtSurahEnd};

// "off", the minutes ("15"), or "surah".
std::string SleepText(int choice);

class TSleepTimer {
 public:
  using TClock = std::function<std::int64_t()>;

  // The player and its device must outlive the timer.
  TSleepTimer(TRecitationPlayer& player, IMediaDevice& device, TClock clock = TRecitationPlayer::SteadyClockMs);

  // One of kSleepChoices; counting starts now, in the surah now current.
  void Set(int choice);
  int Choice() const { return choice_; }
  bool Fading() const { return fadeStart_ >= 0; }
  // Counts down, fades and stops; the owner calls it every few tens of ms.
  void Step();

 private:
  void FollowSurah();
  void Fade();
  void Finish();

  TRecitationPlayer& player_;
  IMediaDevice& device_;
  TClock clock_;
  int choice_ = kSleepOff;
  std::int64_t deadline_ = 0;
  int surah_ = 0;
  std::int64_t fadeStart_ = -1;
};

}  // namespace lumaqi
