/*
 * Tests the tables that place the 571 carried verses, surah 1 and surahs 78 to 114, in one index
 * space. The checks cover conversion between an index and a surah and verse, the bounds of that
 * index space, and the verse number mark. Expected values come from a hand-written table, not from
 * the code under test.
 */
#include "core/VerseIndex.h"

#include <gtest/gtest.h>

#include <numeric>

#include "platform/base/Types.h"

namespace lumaqi {
namespace {

// One row per carried surah: its number, the index of its first verse and its verse count.
struct SurahCase {
  int surah;
  int firstVerse;
  int verseCount;
};

// The carried surahs in their order: first verse index and verse count (Hafs numbering).
const SurahCase carried[] = {
    {1, 0, 7},      {78, 7, 40},    {79, 47, 46},   {80, 93, 42},   {81, 135, 29},  {82, 164, 19},
    {83, 183, 36},  {84, 219, 25},  {85, 244, 22},  {86, 266, 17},  {87, 283, 19},  {88, 302, 26},
    {89, 328, 30},  {90, 358, 20},  {91, 378, 15},  {92, 393, 21},  {93, 414, 11},  {94, 425, 8},
    {95, 433, 8},   {96, 441, 19},  {97, 460, 5},   {98, 465, 8},   {99, 473, 8},   {100, 481, 11},
    {101, 492, 11}, {102, 503, 8},  {103, 511, 3},  {104, 514, 9},  {105, 523, 5},  {106, 528, 4},
    {107, 532, 7},  {108, 539, 3},  {109, 542, 6},  {110, 548, 3},  {111, 551, 5},  {112, 556, 4},
    {113, 560, 5},  {114, 565, 6},
};

TEST(VerseIndex, TablesPlaceEveryCarriedSurah) {
  for (const auto& c : carried) {
    EXPECT_EQ(SurahFirstVerse[c.surah - 1], c.firstVerse) << c.surah;
    EXPECT_EQ(SurahVerseCount[c.surah - 1], c.verseCount) << c.surah;
  }
  // Surahs 2 to 77 are not carried, and their first index is -1.
  for (int surah = 2; surah <= 77; ++surah) EXPECT_EQ(SurahFirstVerse[surah - 1], -1) << surah;
  // The counts cover all 114 surahs, including those not carried, and add up to 6236.
  EXPECT_EQ(std::accumulate(SurahVerseCount.begin(), SurahVerseCount.end(), 0), 6236);
  EXPECT_EQ(SurahVerseCount[1], 286);  // Al-Baqarah
  EXPECT_EQ(SurahVerseCount[25], 227);  // Ash-Shu'ara
}

struct VerseCase {
  int verseIndex;
  int surah;
  int verseNumber;
};

TEST(VerseIndex, ConvertsAVerseIndexToSurahAndVerse) {
  // Boundaries: 6 is the last verse of surah 1 and 7 the first of surah 78; 570 is the last
  // carried verse.
  const VerseCase cases[] = {
      {0, 1, 1},     {6, 1, 7},     {7, 78, 1},    {46, 78, 40},  {47, 79, 1},
      {564, 113, 5}, {565, 114, 1}, {570, 114, 6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SurahOfVerse(c.verseIndex), c.surah) << c.verseIndex;
    EXPECT_EQ(VerseInSurah(c.verseIndex), c.verseNumber) << c.verseIndex;
  }
}

// Walks the verses surah by surah with the counts above, so every index is
// checked against a number that does not come from the tables under test.
TEST(VerseIndex, EveryVerseIndexNamesItsSurahAndVerse) {
  int v = 0;
  for (const auto& c : carried) {
    for (int verse = 1; verse <= c.verseCount; ++verse, ++v) {
      EXPECT_EQ(SurahOfVerse(v), c.surah) << v;
      EXPECT_EQ(VerseInSurah(v), verse) << v;
    }
  }
  EXPECT_EQ(v, CarriedVerseCount);
}

TEST(VerseIndex, IndicesOutsideTheCarriedVersesThrow) {
  // Just outside the valid range of 0 to 570.
  for (int v : {-1, 571}) {
    EXPECT_THROW(SurahOfVerse(v), Exception) << v;
    EXPECT_THROW(VerseInSurah(v), Exception) << v;
  }
}

TEST(VerseNumberMark, WritesDigitsLastToFirstBetweenOrnaments) {
  // The 7 and 12 marks share their first and last unit. A one-digit number gives three units, 12
  // gives four and 286 gives five.
  EXPECT_EQ(VerseNumberMark(7), u"\uE17D\uE185\uE17C");
  EXPECT_EQ(VerseNumberMark(12), u"\uE17D\uE180\uE17F\uE17C");
  EXPECT_EQ(VerseNumberMark(286), u"\uE17D\uE184\uE186\uE180\uE17C");
  EXPECT_EQ(VerseNumberMark(10), u"\uE17D\uE17E\uE17F\uE17C");
  // Zero has no mark and throws.
  EXPECT_THROW(VerseNumberMark(0), Exception);
}

}  // namespace
}  // namespace lumaqi
