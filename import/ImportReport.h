#pragma once
// What the import found in its input: the errors that stop it, one line each,
// and the counts of what it used, left out or mended, for a short summary.
#include <string>
#include <vector>

namespace lumaqi {

// Something named (a file, a verse) and why it is listed.
struct TNoted {
  std::string name;
  std::string reason;
};

struct TImportReport {
  std::vector<std::string> errors;          // any error stops the import before anything is written
  std::vector<TNoted> ignoredFiles;         // files of AUDIO_DIR not used
  std::vector<TNoted> ignoredTimings;       // timings of verses not carried, or timed twice
  std::vector<TNoted> oneSegmentVerses;     // verses given one segment over their words
  std::vector<TNoted> clampedEnds;          // verse ends moved back onto the end of their file
  std::vector<TNoted> movedStarts;          // first words moved forward onto the start of their verse
  // Carried surahs without audio, in order: a recitation installed for the user
  // may lack some, which the player recites with the archive's own.
  std::vector<int> missingSurahs;
  int filesUsed = 0;
  bool perSurahFiles = false;
  int versesTimed = 0;

  void Error(std::string text) { errors.push_back(std::move(text)); }
  bool Failed() const { return !errors.empty(); }
  // The carried verses outside the missing surahs.
  int VersesPresent() const;

  // A few lines whatever the size of the input: each list as its count and
  // first three names. With `verbose` every ignored file, ignored timing and
  // verse given one segment follows on a line of its own with the reason.
  std::vector<std::string> SummaryLines(bool verbose) const;
};

// "78:1": surah and verse number of a verse index 0..570.
std::string VerseLabel(int verseIndex);

}  // namespace lumaqi
