/*
 * Moves a surah along the kReviewIntervals ladder after each answer, and gives the days between
 * reviews for a step.
 */
#include "core/ReviewSchedule.h"

#include <algorithm>

namespace lumaqi {

int NextReviewStep(int step, TAnswer answer) {
  const int last = static_cast<int>(kReviewIntervals.size()) - 1;
  switch (answer) {
    case TAnswer::Good:
      // From step -1, Good gives 0; on the last step, 6, Good stays on 6.
      return std::min(step + 1, last);
    case TAnswer::Hard:
      // Clamping puts a never-reviewed surah (step -1) on step 0.
      return std::clamp(step, 0, last);
    case TAnswer::Forgot:
      return 0;
  }
  return 0;
}

int ReviewInterval(int step) {
  const int last = static_cast<int>(kReviewIntervals.size()) - 1;
  // Clamping turns step -1 into 1 day and any step past the end into 180.
  return kReviewIntervals[static_cast<std::size_t>(std::clamp(step, 0, last))];
}

}  // namespace lumaqi
