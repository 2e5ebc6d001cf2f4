/*
 * Counts verse repetitions and range passes for the recitation player. Begin sets both counters to
 * one less than the set counts, because the first recitation is already under way. AfterVerse
 * spends the verse repeats first, then resets them and decides whether the range goes on, starts
 * again or is done. PauseMs and PlaysOnAsRecorded read only the settings.
 */
#include "core/Memorization.h"

#include <cmath>

#include "core/VerseIndex.h"

namespace lumaqi {

bool IsVerseRange(int first, int last) {
  if (first < 0 || last >= CarriedVerseCount || first > last) return false;
  return SurahOfVerse(first) == SurahOfVerse(last);
}

void TMemorization::Begin() {
  // Example: VerseRepeat 3 leaves 2 more recitations of each verse.
  repeatsLeft_ = settings_.VerseRepeat - 1;
  // For an endless range this is -1, which is never used, because AfterVerse checks for endless
  // before passesLeft_.
  passesLeft_ = settings_.RangeRepeat - 1;
}

TAfterVerse TMemorization::AfterVerse(int verse) {
  if (repeatsLeft_ > 0) {
    --repeatsLeft_;
    return TAfterVerse::Repeat;
  }
  // The next verse starts its own count of repeats.
  repeatsLeft_ = settings_.VerseRepeat - 1;
  const std::optional<TVerseRange> range = RangeOf(verse);
  if (!range) return TAfterVerse::Finish;
  if (verse < range->Last) return TAfterVerse::NextInRange;
  if (settings_.RangeRepeat == kEndlessRangeRepeat) return TAfterVerse::RangeAgain;
  // Example: with RangeRepeat 2, Begin leaves 1. The first end of the range uses it up and gives
  // RangeAgain; the second end gives Finish.
  if (passesLeft_ <= 0) return TAfterVerse::Finish;
  --passesLeft_;
  return TAfterVerse::RangeAgain;
}

std::int64_t TMemorization::PauseMs(std::int64_t verseMs) const {
  if (!settings_.PauseAsVerse) return settings_.VersePauseMs;
  // A verse of zero or negative length is followed by no silence.
  if (verseMs <= 0) return 0;
  // Recording time is divided by the speed. Example: 3000 ms at 1.5 gives 2000 ms of the clock.
  return std::llround(static_cast<double>(verseMs) / settings_.Speed);
}

bool TMemorization::PlaysOnAsRecorded(int verse) const {
  // A repeat, a fixed or verse-long pause, or a range holding this verse each interrupt the plain
  // read-on.
  return settings_.VerseRepeat == 1 && settings_.VersePauseMs == 0 && !settings_.PauseAsVerse && !RangeOf(verse);
}

std::optional<TVerseRange> TMemorization::RangeOf(int verse) const {
  if (settings_.Range && settings_.Range->Contains(verse)) return settings_.Range;
  return std::nullopt;
}

}  // namespace lumaqi
