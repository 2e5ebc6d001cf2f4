#pragma once
// Which verses of a surah stand on which rows of its laid-out text: an ordered
// list of (row, verse) pairs, ascending by row and, within a row, by verse,
// with at least one pair per row. A row has a pair for each verse that ends on
// it and one more for the verse that goes on past its end; a heading row
// before the first verse-number mark has a pair with verse 0. Verses count
// from 0 within the surah.
#include <string>
#include <vector>

namespace lumaqi {

class TRowVerseMap {
 public:
  struct TPair {
    int Row = 0;
    int Verse = 0;
    friend bool operator==(const TPair&, const TPair&) = default;
  };

  // Rebuilds the map from the row texts, finding the verse-number marks in them.
  void Build(const std::vector<std::u16string>& rows);

  // The verse that a view of maxRow rows from row startIndex makes current, for
  // a surah of verseCount verses: the verse the top row begins with, else one
  // that begins on the top row, else the next verse when it begins on a
  // visible row. Never a verse past the last. Rows of a heading count as no
  // verse, so the row after them begins the first verse.
  int TopVerse(int startIndex, int maxRow, int verseCount) const;

  const std::vector<TPair>& Pairs() const { return pairs_; }

 private:
  // Index of the first pair with the row, or with the verse; -1 when none.
  int FirstPairOfRow(int row) const;
  int FirstPairOfVerse(int verse) const;

  std::vector<TPair> pairs_;
  // Rows of the heading: up to the line break that ends the text before the first verse.
  int headingRows_ = 0;
};

}  // namespace lumaqi
