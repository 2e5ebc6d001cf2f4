#pragma once
// The timing of the synthesized demo recitation: which audio file each verse lies in,
// where it starts and ends, and one timed group of 1 to 3 words per tone.
#include <istream>
#include <string>
#include <vector>

namespace lumaqi {

struct TVerseWords {
  int index = 0;  // verse index 0..570
  int surah = 0;
  int verse = 0;  // number within the surah, from 1
  int words = 0;  // words the timing counts, the verse-number mark included
};

struct TToneGroup {
  int firstWord = 0;
  int lastWord = 0;
  int startMs = 0;
  int endMs = 0;
  int pitch = 0;  // step of the tone scale, 0..4
};

struct TPlannedVerse {
  int index = 0;
  int startMs = 0;
  int endMs = 0;
  std::vector<TToneGroup> groups;
};

struct TPlannedFile {
  std::string name;  // relative to the program folder, "audio/078.mp3"
  int lengthMs = 0;
  std::vector<TPlannedVerse> verses;
};

class TRecitationPlan {
 public:
  // Every position is a multiple of this step, so that it falls on a whole sample
  // at the rates we write (22050 Hz: 441 samples).
  static constexpr int kStepMs = 20;

  // Reads the per-verse word counts: a header line, then index, surah, verse, words
  // separated by tabs, one line per verse in index order.
  static std::vector<TVerseWords> ReadWordCounts(std::istream& in);

  // One file per surah, named audio/<surah, three digits>.<extension>, in verse index order.
  static std::vector<TPlannedFile> Plan(const std::vector<TVerseWords>& verses, const std::string& extension);

  // The segment table line of one verse: file;start;end;first;last;start;end;...
  static std::string SegmentLine(const TPlannedFile& file, const TPlannedVerse& verse);
};

}  // namespace lumaqi
