#pragma once
// Word timings published with a recitation, as JSON, in either of two forms.
//
// Per verse file: a list of {"surah": S, "ayah": V, "segments": [[first_word,
// end_word, start_ms, end_ms], ...]} with words counted from 0 over the verse's
// words without pause signs, end_word exclusive, times from the start of the
// verse's file.
//
// Per surah file (the web platforms' chapter form): {"audio_file": {"chapter_id":
// S, "timestamps": [{"verse_key": "S:V", "timestamp_from": ms, "timestamp_to": ms,
// "segments": [[word_position, start_ms, end_ms], ...]}, ...]}}, a list of such
// objects, or {"audio_files": [...]} (whose items may also be the inner objects
// alone); word positions counted from 1, times from the start of the surah's
// file. Other fields are ignored.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QJsonObject>

#include "core/VerseIndex.h"
#include "import/ImportReport.h"

namespace lumaqi {

struct TTimingSegment {
  std::int32_t firstWord = 0;  // counted from 0
  std::int32_t endWord = 0;    // exclusive
  std::int32_t startMs = 0;
  std::int32_t endMs = 0;
};

struct TVerseTimings {
  std::string origin;         // the file it came from, for messages
  bool perSurahFile = false;  // the chapter form: its own place in the surah's file
  std::int64_t fromMs = 0;    // chapter form only
  std::int64_t toMs = 0;
  std::vector<TTimingSegment> segments;
  std::string unfit;          // why the segments cannot be used as published, or ""
};

class TTimingsFile {
 public:
  // Reads a JSON file, or every *.json file of a folder; may be called for
  // several. Throws lumaqi::Exception naming the file for one that cannot be
  // read, is not JSON (with the line and column of the fault) or is not shaped
  // as above (with where). Timings of verses the player does not carry, and of a
  // verse timed before, are listed as ignored.
  void Load(const std::filesystem::path& path, TImportReport& report);

  // Indexed by verse index 0..570; empty where no file times the verse.
  const std::optional<TVerseTimings>& Verse(int verseIndex) const { return verses_.at(verseIndex); }
  bool Empty() const;

 private:
  void LoadFile(const std::filesystem::path& fileName, TImportReport& report);
  // The entry at index (from 0) of a file's list of entries.
  void LoadEntry(const QJsonValue& entry, const std::string& name, std::size_t index, TImportReport& report);
  // One surah's {"chapter_id": S, "timestamps": [...]}.
  void LoadChapter(const QJsonObject& chapter, const std::string& name, const std::string& where,
                   TImportReport& report);
  void Keep(int surah, int verse, TVerseTimings timings, TImportReport& report);

  std::vector<std::optional<TVerseTimings>> verses_ = std::vector<std::optional<TVerseTimings>>(CarriedVerseCount);
};

}  // namespace lumaqi
