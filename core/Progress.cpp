/*
 * Keeps the user's memorized verses, each surah's review state and each day's activity in memory,
 * and turns them into a line-based text and back. Answer and AddListening write day records
 * through RecordOf, which also stamps the day; Due, IsDue, LastDays and Streak read them back and
 * treat a record dated after today as today's. ToText writes a header with the format number, then
 * memorized runs, reviews and days. FromText requires that header, accepts any format up to its
 * own, and throws EProgressFormat with the number of the first line it cannot read.
 */
#include "core/Progress.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "core/LocalDay.h"

namespace lumaqi {

namespace {

// The header is matched as a prefix, and the format number follows straight after its trailing
// space, as in "Lumaqi progress 1".
constexpr std::string_view kHeader = "Lumaqi progress ";
constexpr int kFormat = 1;

// Only a non-empty run of digits that fills the whole text and fits in int is accepted: "12" gives
// 12, while "", "12x" and "-3" give nullopt.
std::optional<int> ParseWhole(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// Only ' ' separates words, and empty words are skipped, so several spaces in a row act as one.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start < line.size()) {
    // find gives npos after the last space; the min turns that into the end of the line, so the
    // last word is still taken.
    const std::size_t end = std::min(line.find(' ', start), line.size());
    if (end > start) words.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// "name=value" -> value, when the word has that name.
std::optional<std::string_view> Field(std::string_view word, std::string_view name) {
  // Requiring the word to be longer than the name keeps word[name.size()] in range; "step=" passes
  // with an empty value, which the callers' parsers then reject.
  if (word.size() <= name.size() || word.substr(0, name.size()) != name || word[name.size()] != '=') return std::nullopt;
  return word.substr(name.size() + 1);
}

// "S:A-B" or "S:A": verses A..B of surah S, as verse indices.
std::optional<TVerseRange> ParseRange(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  // The dash is searched only after the colon; without one, the range is the single verse before
  // it.
  const std::size_t dash = text.find('-', colon);
  const auto surah = ParseWhole(text.substr(0, colon));
  // With "78:1-5" the colon is at 2 and the dash at 4, so the first verse is substr(3, 1) = "1"
  // and the last is substr(5) = "5".
  const auto first = ParseWhole(text.substr(colon + 1, dash == std::string_view::npos ? text.npos : dash - colon - 1));
  const auto last = dash == std::string_view::npos ? first : ParseWhole(text.substr(dash + 1));
  // The surah is checked before it indexes the tables below, so an uncarried surah never reaches
  // them.
  if (!surah || !first || !last || !IsCarriedSurah(*surah)) return std::nullopt;
  const int count = SurahVerseCount[static_cast<std::size_t>(*surah - 1)];
  if (*first < 1 || *first > *last || *last > count) return std::nullopt;
  // If verse 1 of the surah has index F, verses A..B become indices F+A-1..F+B-1.
  const int base = SurahFirstVerse[static_cast<std::size_t>(*surah - 1)] - 1;
  return TVerseRange{base + *first, base + *last};
}


[[noreturn]] void ThrowBadLine(int number, std::string_view why) {
  throw EProgressFormat("line " + std::to_string(number) + " " + std::string(why));
}

}  // namespace

// The surah is taken from First only, so the range must lie inside one surah; a single verse is
// written without a dash.
std::string RangeReference(const TVerseRange& range) {
  std::string text = std::to_string(SurahOfVerse(range.First)) + ":" + std::to_string(VerseInSurah(range.First));
  if (range.Last != range.First) text += "-" + std::to_string(VerseInSurah(range.Last));
  return text;
}

// There is no bounds check, so the surah must be carried; MemorizedInSurah checks that before
// calling.
TVerseRange SurahRange(int surah) {
  const int first = SurahFirstVerse[static_cast<std::size_t>(surah - 1)];
  return TVerseRange{first, first + SurahVerseCount[static_cast<std::size_t>(surah - 1)] - 1};
}

bool TProgress::IsMemorized(int verse) const {
  // A verse outside the carried range reads as not memorized instead of reaching the bitset.
  return verse >= 0 && verse < CarriedVerseCount && memorized_.test(static_cast<std::size_t>(verse));
}

// After clamping, an empty range leaves allMarked true, so nothing changes and false is returned.
// If 3 and 4 are marked and 5 is not, 3..5 are all marked and true is returned; the same call
// again clears all three and returns false.
bool TProgress::ToggleMemorized(int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, CarriedVerseCount - 1);
  bool allMarked = true;
  for (int verse = first; verse <= last; ++verse) allMarked = allMarked && IsMemorized(verse);
  for (int verse = first; verse <= last; ++verse) memorized_.set(static_cast<std::size_t>(verse), !allMarked);
  return !allMarked;
}

int TProgress::MemorizedCount() const { return static_cast<int>(memorized_.count()); }

int TProgress::MemorizedInSurah(int surah) const {
  if (!IsCarriedSurah(surah)) return 0;
  const TVerseRange verses = SurahRange(surah);
  int count = 0;
  for (int verse = verses.First; verse <= verses.Last; ++verse) count += IsMemorized(verse) ? 1 : 0;
  return count;
}

void TProgress::Answer(const TVerseRange& range, const std::string& mode, TAnswer answer, int today) {
  const int surah = SurahOfVerse(range.First);
  // The item is keyed by the surah of range.First, so it replaces that surah's earlier review; a
  // new item starts on step -1.
  TReviewItem& item = reviews_[surah];
  item.Surah = surah;
  item.Step = NextReviewStep(item.Step, answer);
  item.LastDay = today;
  item.Range = range;
  // An empty mode is kept as "-", the marker the header gives for no hide mode.
  item.Mode = mode.empty() ? "-" : mode;
  // Reviewed verses count the whole range, so 78:1-5 adds 5.
  RecordOf(today).VersesReviewed += range.Last - range.First + 1;
}

const TReviewItem* TProgress::ReviewOf(int surah) const {
  const auto found = reviews_.find(surah);
  return found == reviews_.end() ? nullptr : &found->second;
}

int TProgress::DueDay(const TReviewItem& item, int today) const {
  // With LastDay 100 on step 2 the interval is 7, so the surah is due on 107; if the clock is set
  // back to today 95, the review counts as today's and it is due on 102.
  return std::min(item.LastDay, today) + ReviewInterval(item.Step);
}

bool TProgress::IsDue(int surah, int today) const {
  const TReviewItem* item = ReviewOf(surah);
  return item != nullptr && DueDay(*item, today) <= today;
}

std::vector<TReviewItem> TProgress::Due(int today) const {
  std::vector<TReviewItem> due;
  for (const auto& [surah, item] : reviews_) {
    if (DueDay(item, today) <= today) due.push_back(item);
  }
  // stable_sort puts the earliest due day first; reviews due on the same day keep the map's surah
  // order.
  std::stable_sort(due.begin(), due.end(), [&](const TReviewItem& a, const TReviewItem& b) {
    return DueDay(a, today) < DueDay(b, today);
  });
  return due;
}

TDayRecord& TProgress::RecordOf(int day) {
  // operator[] creates a zero record on first use; setting Day keeps it equal to its key.
  TDayRecord& record = days_[day];
  record.Day = day;
  return record;
}

void TProgress::AddListening(int seconds, int today) {
  if (seconds > 0) RecordOf(today).SecondsListened += seconds;
}

// With count 7 and today 100, slots are days 94..100; a record of day 102 is clamped into slot 6
// (day 100), and one of day 93 is skipped.
std::vector<TDayRecord> TProgress::LastDays(int count, int today) const {
  std::vector<TDayRecord> last;
  for (int day = today - count + 1; day <= today; ++day) last.push_back(TDayRecord{day, 0, 0});
  for (const auto& [day, record] : days_) {
    const int shown = std::min(day, today);
    if (shown <= today - count) continue;
    TDayRecord& into = last[static_cast<std::size_t>(shown - (today - count + 1))];
    into.SecondsListened += record.SecondsListened;
    into.VersesReviewed += record.VersesReviewed;
  }
  return last;
}

bool TProgress::IsActive(int day, int today) const {
  const auto active = [](const TDayRecord& record) { return record.SecondsListened > 0 || record.VersesReviewed > 0; };
  // A past day needs its own record; for today, any active record on or after today counts, so
  // days after today count as today.
  if (day < today) {
    const auto found = days_.find(day);
    return found != days_.end() && active(found->second);
  }
  return std::any_of(days_.lower_bound(today), days_.end(), [&](const auto& entry) { return active(entry.second); });
}

int TProgress::Streak(int today) const {
  // With activity on days 98 and 99 and none on 100, counting starts at 99 and the streak is 2.
  int day = IsActive(today, today) ? today : today - 1;
  int streak = 0;
  while (IsActive(day, today)) {
    ++streak;
    --day;
  }
  return streak;
}

std::string TProgress::ToText() const {
  std::ostringstream text;
  text << kHeader << kFormat << '\n';
  for (int verse = 0; verse < CarriedVerseCount; ++verse) {
    if (!IsMemorized(verse)) continue;
    TVerseRange run{verse, verse};
    // A run stops at the surah boundary, because RangeReference writes only the first verse's
    // surah.
    while (run.Last + 1 < CarriedVerseCount && IsMemorized(run.Last + 1) &&
           SurahOfVerse(run.Last + 1) == SurahOfVerse(verse)) {
      ++run.Last;
    }
    text << "memorized " << RangeReference(run) << '\n';
    // Jumping to the run's last verse lets the loop's increment step past the whole run.
    verse = run.Last;
  }
  for (const auto& [surah, item] : reviews_) {
    // Each review line has exactly six space-separated words, the count FromText requires.
    text << "review " << surah << " step=" << item.Step << " last=" << DayText(item.LastDay)
         << " range=" << RangeReference(item.Range) << " mode=" << item.Mode << '\n';
  }
  for (const auto& [day, record] : days_) {
    text << "day " << DayText(day) << " listened=" << record.SecondsListened << " reviewed=" << record.VersesReviewed
         << '\n';
  }
  return text.str();
}

TProgress TProgress::FromText(std::string_view text) {
  TProgress progress;
  std::istringstream lines{std::string(text)};
  std::string line;
  // An empty text fails getline, and a short first line fails the prefix compare; both throw the
  // same message.
  if (!std::getline(lines, line) || line.substr(0, kHeader.size()) != kHeader) {
    throw EProgressFormat("it is not a progress file");
  }
  const auto format = ParseWhole(std::string_view(line).substr(kHeader.size()));
  if (!format) throw EProgressFormat("it is not a progress file");
  // Older formats are read with the same rules; only a newer number is refused.
  if (*format > kFormat) throw EProgressFormat("it was written by a newer version of the program");
  for (int number = 2; std::getline(lines, line); ++number) {
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) continue;
    if (words[0] == "memorized" && words.size() == 2) {
      const auto range = ParseRange(words[1]);
      if (!range) ThrowBadLine(number, "names verses the program does not carry");
      // Memorized lines are OR-ed into the bitset, so overlapping or repeated lines do no harm.
      for (int verse = range->First; verse <= range->Last; ++verse) progress.memorized_.set(static_cast<std::size_t>(verse));
    } else if (words[0] == "review" && words.size() == 6) {
      const auto surah = ParseWhole(words[1]);
      const auto step = ParseWhole(Field(words[2], "step").value_or(""));
      const auto last = ParseDay(Field(words[3], "last").value_or(""));
      const auto range = ParseRange(Field(words[4], "range").value_or(""));
      const auto mode = Field(words[5], "mode");
      // The range must lie in the surah the line names, and the step must be a valid index into
      // kReviewIntervals.
      if (!surah || !step || !last || !range || !mode || SurahOfVerse(range->First) != *surah ||
          *step >= static_cast<int>(kReviewIntervals.size())) {
        ThrowBadLine(number, "is not a review the program can read");
      }
      // A later review or day line for the same key replaces the earlier one.
      progress.reviews_[*surah] = TReviewItem{*surah, *step, *last, *range, std::string(*mode)};
    } else if (words[0] == "day" && words.size() == 4) {
      const auto day = ParseDay(words[1]);
      const auto listened = ParseWhole(Field(words[2], "listened").value_or(""));
      const auto reviewed = ParseWhole(Field(words[3], "reviewed").value_or(""));
      if (!day || !listened || !reviewed) ThrowBadLine(number, "is not a day the program can read");
      progress.days_[*day] = TDayRecord{*day, *listened, *reviewed};
    } else {
      ThrowBadLine(number, "is not one the program knows");
    }
  }
  return progress;
}

}  // namespace lumaqi
