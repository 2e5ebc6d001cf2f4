// The row map of a laid-out surah and the verse a view makes current, on rows
// written out by hand: "V<n>" stands for the mark of verse n, other words for
// the words of the verses.
#include <gtest/gtest.h>

#include <sstream>

#include "core/VerseIndex.h"
#include "screens/RowVerseMap.h"

namespace lumaqi {
namespace {

std::u16string RowText(const std::string& spec) {
  std::u16string row;
  std::istringstream words(spec);
  std::string word;
  while (words >> word) {
    if (!row.empty()) row += u' ';
    if (word == "CR") {
      row.back() = u'\r';
      continue;
    }
    if (word[0] == 'V') {
      row += VerseNumberMark(std::stoi(word.substr(1)));
    } else {
      row += std::u16string(word.begin(), word.end());
    }
  }
  return row;
}

TRowVerseMap MapOf(const std::vector<std::string>& rows) {
  std::vector<std::u16string> texts;
  for (const std::string& row : rows) texts.push_back(RowText(row));
  TRowVerseMap map;
  map.Build(texts);
  return map;
}

using Pairs = std::vector<TRowVerseMap::TPair>;

TEST(RowVerseMap, PairsForEachVerseEndingOnARowAndTheOneGoingOn) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    Pairs pairs;
  };
  const Case cases[] = {
      {"heading row, then a verse ending at a row's end",
       {"b1 b2 b3 b4 CR", "a a V1", "c c V2"},
       {{0, 0}, {1, 0}, {2, 1}}},
      {"two verses end on one row and a third goes on",
       {"a V1 b V2 c", "c c V3"},
       {{0, 0}, {0, 1}, {0, 2}, {1, 2}}},
      {"a verse spans three rows", {"a V1 b", "b b", "b V2"}, {{0, 0}, {0, 1}, {1, 1}, {2, 1}}},
      {"a line break after a mark is no verse going on", {"a V1 CR", "b V2"}, {{0, 0}, {1, 1}}},
      {"the last row carries a pair for a verse after the last", {"a V1 b", "b V2 c V3 d"},
       {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {1, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MapOf(c.rows).Pairs(), c.pairs);
  }
}

// Verses (from 0) of an eight-verse text over nine rows:
//   row 0: heading             row 3: v3 ends, v4 begins   row 6: v5 begins
//   row 1: v0 ends, v1 begins  row 4: inside v4            row 7: v5 ends, v6 ends, v7 begins
//   row 2: v1 ends, v2 ends    row 5: v4 ends at row's end row 8: v7 ends
const std::vector<std::string> kRows = {"h h h h CR", "a V1 b", "b V2 c V3", "d V4 e",  "e e",
                                        "e V5",      "f f",    "f V6 g V7 k", "k V8"};

TEST(RowVerseMap, TopVerseOfAView) {
  const TRowVerseMap map = MapOf(kRows);
  struct Case {
    const char* name;
    int startIndex;
    int maxRow;
    int verse;
  };
  const Case cases[] = {
      {"the heading row belongs to the first verse", 0, 4, 0},
      {"the first verse's row once the heading is scrolled away", 1, 4, 0},
      {"a top row inside verse 1 on which verse 2 starts", 2, 4, 2},
      {"a row that ends with a mark, the next verse starting below", 3, 2, 3},
      {"inside verse 4, verse 5 begins on a visible row", 4, 3, 5},
      {"inside verse 4, verse 5 begins below the visible rows", 4, 2, 4},
      {"the row after a row that ends with a mark", 6, 2, 5},
      {"inside verse 5, verse 6 begins on the top row", 7, 2, 6},
      {"inside the last verse on the last page", 8, 1, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(map.TopVerse(c.startIndex, c.maxRow, 8), c.verse);
  }
}

TEST(RowVerseMap, TopVerseOfSmallTexts) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int startIndex, maxRow, verseCount, verse;
  };
  const Case cases[] = {
      {"a first verse over several rows is no heading", {"h h CR", "a a", "a V1 b", "b V2"}, 1, 1, 2, 0},
      {"verse 1 begins on a row inside verse 0", {"h h CR", "a a", "a V1 b", "b V2"}, 2, 1, 2, 1},
      // The top row carries a pair for the verse after the last.
      {"never a verse after the last", {"a V1 b", "b b", "b V2 x"}, 2, 4, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MapOf(c.rows).TopVerse(c.startIndex, c.maxRow, c.verseCount), c.verse);
  }
}

}  // namespace
}  // namespace lumaqi
