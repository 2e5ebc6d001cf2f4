#pragma once
// When to ask how a test went. A user tests themselves by having a range, or a
// whole surah, recited with part of the Arabic text hidden; once every verse of
// it has been recited to its end in one recitation with a hide mode on, and the
// recitation stops, the review panel asks Good, Hard or Forgot for that range.
// A recitation stopped before the range's last verse asks nothing.
#include <bitset>
#include <optional>

#include "core/HideSetting.h"
#include "core/Memorization.h"
#include "core/VerseIndex.h"

namespace lumaqi {

struct TTestedRange {
  TVerseRange Range;
  THideMode Mode = THideMode::Off;
  bool operator==(const TTestedRange&) const = default;
};

class TReviewPrompt {
 public:
  // The verse was recited to its end, with the mode in force then; `range` is
  // what it is tested as part of (the memorization range, else its surah).
  void VerseRecited(int verse, const TVerseRange& range, THideMode mode);
  // The recitation stopped: the range to ask about, if one was recited whole,
  // the last one when there were several. Begins the next recitation afresh.
  std::optional<TTestedRange> RecitationStopped();

 private:
  // The verses recited with a hide mode on since the recitation began.
  std::bitset<CarriedVerseCount> recited_;
  std::optional<TTestedRange> tested_;
};

}  // namespace lumaqi
