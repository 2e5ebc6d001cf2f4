/*
 * Builds the short text summary of a TImportReport, and gives verse counts and labels in the
 * user's terms. Each list shows its count and first three names, and verbose adds one line per
 * entry with its reason. VersesPresent takes the verses of missing surahs away from the carried
 * total.
 */
#include "import/ImportReport.h"

#include "core/VerseIndex.h"

namespace lumaqi {

namespace {

// "3 (a, b, c)" or "5 (a, b, c and 2 more)"; "0" alone.
std::string CountAndFirstNames(const std::vector<TNoted>& list) {
  // Five names a..e give "5 (a, b, c and 2 more)"; an empty list gives "0".
  std::string text = std::to_string(list.size());
  if (list.empty()) return text;
  text += " (";
  for (std::size_t i = 0; i < list.size() && i < 3; ++i) text += (i ? ", " : "") + list[i].name;
  if (list.size() > 3) text += " and " + std::to_string(list.size() - 3) + " more";
  return text + ")";
}

// Every one: the user needs all of them to find the files.
std::string SurahNumbers(const std::vector<int>& surahs) {
  std::string text;
  for (int surah : surahs) text += (text.empty() ? "" : ", ") + std::to_string(surah);
  return text;
}

void AddList(std::vector<std::string>& lines, const std::string& title, const std::vector<TNoted>& list,
             bool verbose) {
  lines.push_back("  " + title + ": " + CountAndFirstNames(list));
  if (!verbose) return;
  for (const TNoted& noted : list) lines.push_back("    " + noted.name + ": " + noted.reason);
}

}  // namespace

std::vector<std::string> TImportReport::SummaryLines(bool verbose) const {
  std::vector<std::string> lines;
  // When no file was used, the form suffix is left out.
  const char* form = filesUsed == 0 ? "" : perSurahFiles ? ", one per surah" : ", one per verse";
  lines.push_back("  files used: " + std::to_string(filesUsed) + form);
  if (!missingSurahs.empty())
    lines.push_back("  surahs missing: " + std::to_string(missingSurahs.size()) + " (" + SurahNumbers(missingSurahs)
                    + ")");
  AddList(lines, "files ignored", ignoredFiles, verbose);
  lines.push_back("  verses timed: " + std::to_string(versesTimed) + " of " + std::to_string(VersesPresent()));
  AddList(lines, "verses given one segment", oneSegmentVerses, verbose);
  // Clamped ends are given as a count and names only, even when verbose is set.
  lines.push_back("  ends clamped: " + CountAndFirstNames(clampedEnds));
  // These two lists are shown only when they have entries, unlike the lists above them.
  if (!movedStarts.empty()) AddList(lines, "starts moved onto their verse", movedStarts, verbose);
  if (!ignoredTimings.empty()) AddList(lines, "timings ignored", ignoredTimings, verbose);
  return lines;
}

int TImportReport::VersesPresent() const {
  int verses = CarriedVerseCount;
  // missingSurahs must hold surah numbers 1..114 with no repeats; each one takes its surah's
  // verses off the total.
  for (int surah : missingSurahs) verses -= SurahVerseCount[surah - 1];
  return verses;
}

std::string VerseLabel(int verseIndex) {
  return std::to_string(SurahOfVerse(verseIndex)) + ":" + std::to_string(VerseInSurah(verseIndex));
}

}  // namespace lumaqi
