#pragma once
// The memorization aids: what the recitation player does after a verse. A verse
// may be recited several times, a range of verses of one surah may be recited
// as a whole several times (or without end), a silence may follow each verse
// (fixed, or as long as the verse took), and the recitation may run slower or
// faster. With nothing set every verse is recited once with no silence, and the
// player reads on or stops as its continuous mode says.
#include <cstdint>
#include <optional>

namespace lumaqi {

inline constexpr int kMaxVerseRepeat = 99;
inline constexpr int kMaxVersePauseMs = 60000;
inline constexpr int kMaxRangeRepeat = 99;
// RangeRepeat = 0: the range is recited until the user stops.
inline constexpr int kEndlessRangeRepeat = 0;
// The playback speeds offered, slowest first.
inline constexpr double kSpeeds[] = {0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0};

// Verse indices (0..570) of one surah, First <= Last.
struct TVerseRange {
  int First = 0;
  int Last = 0;
  bool Contains(int verse) const { return verse >= First && verse <= Last; }
  bool operator==(const TVerseRange&) const = default;
};

struct TMemorizationSettings {
  int VerseRepeat = 1;         // times each verse is recited before the player moves on or stops
  int VersePauseMs = 0;        // silence after each verse before the next play
  bool PauseAsVerse = false;   // the silence lasts as long as the verse did instead
  double Speed = 1.0;          // one of kSpeeds
  std::optional<TVerseRange> Range;
  int RangeRepeat = 1;         // passes over the range; kEndlessRangeRepeat for no end
  bool operator==(const TMemorizationSettings&) const = default;
};

// A range given by two verse indices: both carried, in one surah, first <= last.
bool IsVerseRange(int first, int last);

// What follows the verse just recited.
enum class TAfterVerse {
  Repeat,       // the same verse again
  NextInRange,  // the next verse of the range
  RangeAgain,   // the range's first verse: another pass
  Finish,       // the aids are done: stop or read on as the continuous mode says
};

class TMemorization {
 public:
  explicit TMemorization(TMemorizationSettings settings = {}) : settings_(settings) {}

  const TMemorizationSettings& Settings() const { return settings_; }
  // New settings take effect at the next start of a recitation.
  void SetSettings(const TMemorizationSettings& settings) { settings_ = settings; }

  // A recitation starts: every count begins anew. A recitation that starts
  // before the range and reads into it makes its passes there too.
  void Begin();
  // Counts the verse just recited and says what comes next.
  TAfterVerse AfterVerse(int verse);
  // The silence before the next play, in ms of the clock: a verse that took
  // verseMs of the recording at the set speed is followed by as long.
  std::int64_t PauseMs(std::int64_t verseMs) const;
  // Nothing comes between this verse and the next one of the recording: no
  // repetition, no silence, and no range that ends or turns here.
  bool PlaysOnAsRecorded(int verse) const;
  // The range the recitation of the verse goes round in, if any.
  std::optional<TVerseRange> RangeOf(int verse) const;
  // Since Begin: the recitation of the verse coming up or under way (1 for
  // the first) and the pass over the range (1 for the first; an endless range
  // stays at 1).
  int Repetition() const { return settings_.VerseRepeat - repeatsLeft_; }
  int Pass() const { return settings_.RangeRepeat == kEndlessRangeRepeat ? 1 : settings_.RangeRepeat - passesLeft_; }

 private:
  TMemorizationSettings settings_;
  int repeatsLeft_ = 0;
  int passesLeft_ = 0;
};

}  // namespace lumaqi
