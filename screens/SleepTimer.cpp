#include "screens/SleepTimer.h"

#include <algorithm>

#include "core/UGlobal.h"
#include "platform/audio/MediaDevice.h"

namespace lumaqi {

std::string SleepText(int choice) {
  if (choice == kSleepOff) return "off";
  if (choice == kSleepAtSurahEnd) return "surah";
  return std::to_string(choice);
}

TSleepTimer::TSleepTimer(TRecitationPlayer& player, IMediaDevice& device, TClock clock)
    : player_(player), device_(device), clock_(std::move(clock)) {}

void TSleepTimer::Set(int choice) {
  if (Fading()) device_.SetVolume(1.0);
  choice_ = choice;
  fadeStart_ = -1;
  deadline_ = clock_() + std::int64_t{std::max(choice, 0)} * 60000;
  surah_ = CurrentSurah;
}

void TSleepTimer::Step() {
  if (choice_ == kSleepOff) return;
  if (Fading()) return Fade();
  if (choice_ == kSleepAtSurahEnd) return FollowSurah();
  if (clock_() < deadline_) return;
  // Run out with nothing to fade: the timer has done its work.
  if (!player_.IsRunning()) return Finish();
  fadeStart_ = clock_();
}

// The surah's end is the recitation moving on into another surah: the surah
// is over, so the stop comes at once. While nothing plays, the surah the user
// goes to is the one whose end counts.
void TSleepTimer::FollowSurah() {
  if (CurrentSurah == surah_) return;
  if (!player_.IsPlaying()) {
    surah_ = CurrentSurah;
    return;
  }
  player_.btnStopClick();
  Finish();
}

void TSleepTimer::Fade() {
  const std::int64_t faded = clock_() - fadeStart_;
  if (!player_.IsPlaying() || faded >= kSleepFadeMs) {
    if (player_.IsPlaying()) player_.btnStopClick();
    return Finish();
  }
  device_.SetVolume(1.0 - static_cast<double>(faded) / kSleepFadeMs);
}

void TSleepTimer::Finish() {
  device_.SetVolume(1.0);
  choice_ = kSleepOff;
  fadeStart_ = -1;
}

}  // namespace lumaqi
