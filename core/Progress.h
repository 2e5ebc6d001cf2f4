#pragma once
// What the user has memorized and reviewed: the verses marked as memorized, the
// review of each surah (when it was last reviewed, on which step of the
// schedule, the range and hide mode it was tested with) and a record of each
// day the user listened or reviewed. Days are local calendar days
// (core/LocalDay.h). A record dated after today, left by a clock that was set
// back, is kept and counts as today.
#include <bitset>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Memorization.h"
#include "core/ReviewSchedule.h"
#include "core/VerseIndex.h"
#include "platform/base/Types.h"

namespace lumaqi {

struct TReviewItem {
  int Surah = 0;
  int Step = -1;
  int LastDay = 0;
  TVerseRange Range;
  std::string Mode = "-";  // the hide mode it was tested with, "-" for none
  bool operator==(const TReviewItem&) const = default;
};

struct TDayRecord {
  int Day = 0;
  int SecondsListened = 0;
  int VersesReviewed = 0;
  bool operator==(const TDayRecord&) const = default;
};

// A progress text that cannot be read: damaged, or written by a newer program.
class EProgressFormat : public Exception {
 public:
  using Exception::Exception;
};

// "78:1-5", "78:3": the verses of a range of one surah as the user reads them.
std::string RangeReference(const TVerseRange& range);
// Every verse of a carried surah.
TVerseRange SurahRange(int surah);

class TProgress {
 public:
  bool IsMemorized(int verse) const;
  // Marks the verses first..last, or unmarks them when every one is marked
  // already, so the same request again undoes it. True when they are marked now.
  bool ToggleMemorized(int first, int last);
  int MemorizedCount() const;
  int MemorizedInSurah(int surah) const;

  // Records a review of the range (inside one surah) on that day.
  void Answer(const TVerseRange& range, const std::string& mode, TAnswer answer, int today);
  // The review of the surah, or nullptr before the first.
  const TReviewItem* ReviewOf(int surah) const;
  // The day the surah is due again; a review dated after today counts as today's.
  int DueDay(const TReviewItem& item, int today) const;
  bool IsDue(int surah, int today) const;
  // The reviews due today or before, the longest overdue first.
  std::vector<TReviewItem> Due(int today) const;

  void AddListening(int seconds, int today);
  // The last `count` days up to today, oldest first, days without a record as zeros.
  std::vector<TDayRecord> LastDays(int count, int today) const;
  // Days in a row with listening or review, up to today, or up to yesterday
  // while nothing is recorded today yet.
  int Streak(int today) const;

  // The text form of the progress file, and back. FromText throws EProgressFormat.
  std::string ToText() const;
  static TProgress FromText(std::string_view text);

  bool operator==(const TProgress&) const = default;

 private:
  TDayRecord& RecordOf(int day);
  bool IsActive(int day, int today) const;

  std::bitset<CarriedVerseCount> memorized_;
  std::map<int, TReviewItem> reviews_;  // by surah
  std::map<int, TDayRecord> days_;      // by day
};

}  // namespace lumaqi
