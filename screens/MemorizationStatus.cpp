/*
 * Builds the status line from parts joined by a middle dot. A part is added only when its aid is
 * in force: verse repeats above one, a range, a pause, or a speed other than normal. With progress
 * the counts read done/of, and without it they read as times-of. The range names the surah only
 * with its first verse.
 */
#include "screens/MemorizationStatus.h"

#include "core/LibStr.h"
#include "core/MemorizationSettings.h"
#include "core/UGlobal.h"
#include "core/VerseIndex.h"

namespace lumaqi {

namespace {

// Windows-1252: the middle dot, the en dash and the multiplication sign.
constexpr const char* kSeparator = " \xB7 ";
constexpr const char* kDash = "\x96";
constexpr const char* kTimes = "\xD7";

std::string Text(const char* name) { return LanguageText("Status", name); }

// For example, Count(2, 3, true) gives "2/3", and Count(0, 3, false) gives the times sign followed
// by "3".
std::string Count(int done, int of, bool running) {
  return running ? std::to_string(done) + "/" + std::to_string(of) : kTimes + std::to_string(of);
}

std::string RangeText(const TMemorizationSettings& settings, const std::optional<TMemorizationProgress>& progress) {
  const TVerseRange& range = *settings.Range;
  // A range from 78:3 to 78:5 fills the mark with "78:3", the dash and "5".
  std::string text = FillMark(Text("Range"), "%1",
                              std::to_string(SurahOfVerse(range.First)) + ":" +
                                  std::to_string(VerseInSurah(range.First)) + kDash +
                                  std::to_string(VerseInSurah(range.Last)));
  // An endless range says so instead of giving a count, and a single pass adds nothing.
  if (settings.RangeRepeat == kEndlessRangeRepeat) return text + ", " + Text("Endless");
  if (settings.RangeRepeat == 1) return text;
  // When stopped, the count follows after a blank; when running, a comma and the pass text come
  // first.
  if (!progress) return text + " " + Count(0, settings.RangeRepeat, false);
  return text + ", " + FillMark(Text("Pass"), "%1", Count(progress->Pass, settings.RangeRepeat, true));
}

}  // namespace

std::string PauseText(const TMemorizationSettings& settings) {
  if (settings.PauseAsVerse) return "= " + LanguageText("Memorize", "Verse");
  const int ms = settings.VersePauseMs;
  std::string seconds = std::to_string(ms / 1000);
  // Only tenths are kept: 1500 ms gives "1.5", 1250 ms gives "1.2" and 2000 ms gives "2".
  if (ms % 1000 != 0) seconds += "." + std::to_string(ms % 1000 / 100);
  return seconds + " " + LanguageText("Memorize", "Seconds");
}

std::string MemorizationStatus(const TMemorizationSettings& settings, std::optional<TMemorizationProgress> progress) {
  std::string status;
  // The first part gets no separator before it.
  const auto add = [&status](const std::string& part) { status += (status.empty() ? "" : kSeparator) + part; };
  if (settings.VerseRepeat > 1) {
    // When stopped, done is 0, and Count ignores it anyway.
    const int repetition = progress ? progress->Repetition : 0;
    add(FillMark(Text("Repeat"), "%1", Count(repetition, settings.VerseRepeat, progress.has_value())));
  }
  if (settings.Range) add(RangeText(settings, progress));
  if (settings.PauseAsVerse || settings.VersePauseMs > 0) add(FillMark(Text("Pause"), "%1", PauseText(settings)));
  if (settings.Speed != 1.0) add(SpeedText(settings.Speed) + kTimes);
  return status;
}

}  // namespace lumaqi
