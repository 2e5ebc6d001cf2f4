#include "screens/ReciteHighlight.h"

#include <algorithm>

namespace lumaqi {

namespace {

// The last word of row StartIndex + MaxRow - 1, or of the text when the page
// reaches its end, so no row past the last is read.
int LastVisibleWord(const TUnizeTextViewer& viewer) {
  const std::vector<int>& rowFirstWord = viewer.TextLayout.RowFirstWord;
  const std::size_t nextPageRow = static_cast<std::size_t>(viewer.StartIndex() + viewer.MaxRow());
  if (nextPageRow < rowFirstWord.size()) return rowFirstWord[nextPageRow] - 1;
  return static_cast<int>(viewer.TextLayout.Words.size()) - 1;
}

}  // namespace

int RecitedWordIndex(const TUnizeTextViewer& viewer, int verseFirstWord, int number) {
  return NthWord(viewer.TextLayout.Words, UnnumberedSignFirst, number, verseFirstWord);
}

bool EnsureRecitedWordsVisible(TUnizeTextViewer& viewer, int verseFirstWord, int first, int last) {
  const std::vector<int>& rowFirstWord = viewer.TextLayout.RowFirstWord;
  const int c = RecitedWordIndex(viewer, verseFirstWord, first);
  if (c < 0 || static_cast<std::size_t>(viewer.StartIndex()) >= rowFirstWord.size()) return false;
  int d = RecitedWordIndex(viewer, verseFirstWord, last);
  if (d < 0) d = static_cast<int>(viewer.TextLayout.Words.size()) - 1;

  const int topWord = rowFirstWord[viewer.StartIndex()];
  const int lastVisible = LastVisibleWord(viewer);
  if (c >= topWord && c <= lastVisible && d <= lastVisible) return false;
  const int before = viewer.StartIndex();
  viewer.ScrollToWord(c, 0);
  return viewer.StartIndex() != before;
}

void MarkRecitedSegment(TUnizeTextViewer& viewer, int verseFirstWord, const TAyatReciteSegment& segments, int k) {
  viewer.ClearSelection(false);
  if (const ReciteSegment* segment = SegmentAt(segments, k)) {
    std::vector<bool>& marks = viewer.TextLayout.WordSelected;
    // Numbers below 0 name no word; once the verse's words run out, so do all later numbers.
    for (int w = std::max(segment->FirstWord, 0); w <= segment->LastWord; ++w) {
      const int word = RecitedWordIndex(viewer, verseFirstWord, w);
      if (word < 0) break;
      marks[word] = true;
    }
  }
  viewer.Invalidate();
}

const ReciteSegment* SegmentAt(const TAyatReciteSegment& segments, int k) {
  if (k < 0 || static_cast<std::size_t>(k) >= segments.size()) return nullptr;
  return &segments[k];
}

}  // namespace lumaqi
