#pragma once
// When a surah is reviewed next. After each review the user says how it went;
// the interval to the next review climbs a ladder of days (about 2.5 times the
// step before): Good climbs one step, Hard stays on the step, Forgot goes back
// to the first. The first review of a surah answered Good or Hard starts on the
// first step.
#include <array>

namespace lumaqi {

enum class TAnswer { Good, Hard, Forgot };

inline constexpr std::array<int, 7> kReviewIntervals = {1, 3, 7, 16, 35, 80, 180};

// The step after an answer; a surah never reviewed is on step -1.
int NextReviewStep(int step, TAnswer answer);
// The days from a review on that step to the next one.
int ReviewInterval(int step);

}  // namespace lumaqi
