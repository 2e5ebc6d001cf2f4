#pragma once
// Word timings published with a per-verse recitation, as JSON: a list of objects
// {"surah": S, "ayah": V, "segments": [[first_word, end_word, start_ms, end_ms], ...]}
// with words counted from 0 over the verse's words without pause signs and
// end_word exclusive.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/VerseIndex.h"
#include "tools/lumaqi-import/ImportProblem.h"

namespace lumaqi {

struct TTimingSegment {
  std::int32_t firstWord = 0;
  std::int32_t endWord = 0;  // exclusive
  std::int32_t startMs = 0;
  std::int32_t endMs = 0;
};

using TVerseTimings = std::vector<TTimingSegment>;

class TTimingsFile {
 public:
  // Reads the file. Throws lumaqi::Exception naming the file for one that cannot
  // be read, is not JSON (with the line and column of the fault) or is not shaped
  // as above (with the number of the entry). Warns of timings for verses the
  // player does not carry and of a verse timed twice; those entries are ignored.
  void Load(const std::filesystem::path& fileName, TImportProblems& problems);

  // Indexed by verse index 0..570; empty where the file has no timings.
  const std::optional<TVerseTimings>& Verse(int verseIndex) const { return verses_.at(verseIndex); }
  int TimedVerseCount() const;

 private:
  std::vector<std::optional<TVerseTimings>> verses_ = std::vector<std::optional<TVerseTimings>>(CarriedVerseCount);
};

}  // namespace lumaqi
