#include "data/recitation/RecitationPlan.h"

#include <cstdio>
#include <sstream>

#include "platform/base/Types.h"

namespace lumaqi {

namespace {

constexpr int kLeadInMs = 300;      // silence at the start of each file
constexpr int kBaseToneMs = 180;    // a tone lasts this long plus kPerWordMs per word of its group
constexpr int kPerWordMs = 100;
constexpr int kGroupGapMs = 60;     // silence between two tones of a verse
constexpr int kVerseTailMs = 120;   // the verse ends this long after its last tone
constexpr int kVersePauseMs = 400;  // silence between two verses, part of neither
constexpr int kTailOutMs = 300;     // silence at the end of each file

// Group sizes repeat in this pattern, so groups of one, two and three words all occur.
constexpr int kGroupPattern[] = {2, 3, 1, 2, 2, 3, 1, 3};

std::string ThreeDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", n);
  return text;
}

// Groups cover the recited words 0 .. words-2; the verse-number mark (the last counted
// word) is not recited and so belongs to no group.
std::vector<TToneGroup> PlanGroups(int words, int startMs, int& patternPos) {
  std::vector<TToneGroup> groups;
  const int recited = words - 1;
  int t = startMs;
  for (int first = 0; first < recited;) {
    const int size = std::min(kGroupPattern[patternPos % std::size(kGroupPattern)], recited - first);
    TToneGroup group;
    group.firstWord = first;
    group.lastWord = first + size - 1;
    group.startMs = t;
    group.endMs = t + kBaseToneMs + kPerWordMs * size;
    group.pitch = patternPos % 5;
    groups.push_back(group);
    t = group.endMs + kGroupGapMs;
    first += size;
    ++patternPos;
  }
  return groups;
}

}  // namespace

std::vector<TVerseWords> TRecitationPlan::ReadWordCounts(std::istream& in) {
  std::vector<TVerseWords> verses;
  std::string line;
  std::getline(in, line);  // header
  for (int lineNumber = 2; std::getline(in, line); ++lineNumber) {
    if (line.empty()) continue;
    std::istringstream fields(line);
    TVerseWords verse;
    if (!(fields >> verse.index >> verse.surah >> verse.verse >> verse.words) || verse.words < 1
        || verse.index != static_cast<int>(verses.size()))
      throw Exception("Word counts, line " + std::to_string(lineNumber) + ": expected index, surah, verse and a word "
                      "count of at least 1, verses in index order");
    verses.push_back(verse);
  }
  if (verses.empty()) throw Exception("The word counts list no verse");
  return verses;
}

std::vector<TPlannedFile> TRecitationPlan::Plan(const std::vector<TVerseWords>& verses, const std::string& extension) {
  std::vector<TPlannedFile> files;
  int patternPos = 0;
  int t = 0;
  for (const TVerseWords& words : verses) {
    if (files.empty() || files.back().verses.empty() || words.surah != verses[files.back().verses.back().index].surah) {
      if (!files.empty()) files.back().lengthMs = t - kVersePauseMs + kTailOutMs;
      files.push_back({"audio/" + ThreeDigits(words.surah) + "." + extension, 0, {}});
      t = kLeadInMs;
    }
    TPlannedVerse verse;
    verse.index = words.index;
    verse.startMs = t;
    verse.groups = PlanGroups(words.words, t, patternPos);
    verse.endMs = (verse.groups.empty() ? t : verse.groups.back().endMs) + kVerseTailMs;
    t = verse.endMs + kVersePauseMs;
    files.back().verses.push_back(std::move(verse));
  }
  if (!files.empty()) files.back().lengthMs = t - kVersePauseMs + kTailOutMs;
  return files;
}

std::string TRecitationPlan::SegmentLine(const TPlannedFile& file, const TPlannedVerse& verse) {
  std::string line = file.name + ";" + std::to_string(verse.startMs) + ";" + std::to_string(verse.endMs);
  for (const TToneGroup& group : verse.groups)
    line += ";" + std::to_string(group.firstWord) + ";" + std::to_string(group.lastWord) + ";"
            + std::to_string(group.startMs) + ";" + std::to_string(group.endMs);
  return line;
}

}  // namespace lumaqi
