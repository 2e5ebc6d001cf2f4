/*
 * Collects the verses recited with a hide mode on, and when a range's last verse arrives with
 * every verse of it collected, keeps that range and mode to hand out once when the recitation
 * stops.
 */
#include "core/ReviewPrompt.h"

#include <utility>

namespace lumaqi {

void TReviewPrompt::VerseRecited(int verse, const TVerseRange& range, THideMode mode) {
  if (verse < 0 || verse >= CarriedVerseCount || mode == THideMode::Off) return;
  recited_.set(static_cast<std::size_t>(verse));
  // With range 10..12, reciting 10, 11 and 12 sets tested_; reciting only 11 and 12 leaves it
  // unset.
  if (verse != range.Last) return;
  for (int v = range.First; v <= range.Last; ++v) {
    if (!recited_.test(static_cast<std::size_t>(v))) return;
  }
  tested_ = TTestedRange{range, mode};
}

std::optional<TTestedRange> TReviewPrompt::RecitationStopped() {
  recited_.reset();
  // exchange hands out the range and clears it, so each test is asked about once.
  return std::exchange(tested_, std::nullopt);
}

}  // namespace lumaqi
