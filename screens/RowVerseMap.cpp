#include "screens/RowVerseMap.h"

#include <algorithm>

#include "core/LibStr.h"
#include "core/VerseIndex.h"

namespace lumaqi {

namespace {

// Whether the row ends with the mark of verse `verse`, a line break after it
// not counting: the next verse then starts on the next row.
bool EndsWithMark(std::u16string_view row, int verse) {
  if (verse < 1) return false;
  while (!row.empty() && row.back() <= u' ') row.remove_suffix(1);
  return row.ends_with(VerseNumberMark(verse));
}

// The heading is the text before the first verse, ended by a line break.
bool IsHeadingEnd(const std::u16string& row) {
  return !row.empty() && row.back() == u'\r' && WidePos(VerseNumberMark(1), row) == 0;
}

}  // namespace

void TRowVerseMap::Build(const std::vector<std::u16string>& rows) {
  pairs_.clear();
  headingRows_ = 0;
  int passed = 0;  // verse-number marks passed so far
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    if (passed == 0 && IsHeadingEnd(rows[row])) headingRows_ = row + 1;
    while (WidePos(VerseNumberMark(passed + 1), rows[row]) > 0) {
      pairs_.push_back({row, passed});
      ++passed;
    }
    if (!EndsWithMark(rows[row], passed)) pairs_.push_back({row, passed});
  }
}

int TRowVerseMap::FirstPairOfRow(int row) const {
  const auto it = std::find_if(pairs_.begin(), pairs_.end(), [row](const TPair& p) { return p.Row == row; });
  return it == pairs_.end() ? -1 : static_cast<int>(it - pairs_.begin());
}

int TRowVerseMap::FirstPairOfVerse(int verse) const {
  const auto it = std::find_if(pairs_.begin(), pairs_.end(), [verse](const TPair& p) { return p.Verse == verse; });
  return it == pairs_.end() ? -1 : static_cast<int>(it - pairs_.begin());
}

int TRowVerseMap::TopVerse(int startIndex, int maxRow, int verseCount) const {
  const int i = FirstPairOfRow(startIndex);
  if (i < 0) return 0;
  const int top = pairs_[i].Verse;
  int verse = top;
  // A heading row's pair says verse 0 only because no verse came before it: the
  // first verse begins on the row after the heading.
  const bool continued = i > 0 && pairs_[i - 1].Verse == top && pairs_[i - 1].Row >= headingRows_;
  if (continued) {
    // The top row begins inside verse `top`.
    if (i + 1 < static_cast<int>(pairs_.size()) && pairs_[i + 1].Row == startIndex) {
      verse = pairs_[i + 1].Verse;
    } else {
      const int next = FirstPairOfVerse(top + 1);
      const bool nextVisible = next >= 0 && pairs_[next].Row >= startIndex && pairs_[next].Row < startIndex + maxRow;
      if (nextVisible) verse = top + 1;
    }
  }
  // The last row can carry a pair for a verse after the last.
  return verse >= verseCount ? verse - 1 : verse;
}

}  // namespace lumaqi
