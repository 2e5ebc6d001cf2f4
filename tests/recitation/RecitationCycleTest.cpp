// One run through the whole continuous cycle: every carried verse in reading
// order, the formula before each new surah but Al-Faatihah, and at every tick
// the highlight on the words of the segment being recited.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/LibStr.h"
#include "core/VerseIndex.h"
#include "platform/base/Folders.h"
#include "platform/base/Settings.h"
#include "platform/base/SysUtils.h"
#include "screens/SurahCycle.h"
#include "tests/recitation/RecitationFixture.h"

namespace lumaqi::test {
namespace {

#ifdef LUMAQI_BUILT_DATA_DIR
constexpr bool kDataBuilt = true;
constexpr const char* kBuiltDataFolder = LUMAQI_BUILT_DATA_DIR;
#else
constexpr bool kDataBuilt = false;
constexpr const char* kBuiltDataFolder = nullptr;
#endif

// The segment table the data build packed beside the programs, when it was built.
bool LoadBuiltTable() {
  const char* bin = std::getenv("LUMAQI_BIN_DIR");
  if (bin == nullptr) bin = kBuiltDataFolder;
  if (bin == nullptr) return false;
  const std::string folder = IncludeTrailingPathDelimiter(bin);
  if (!FileExists(folder + ArchiveName)) return false;
  ArchivePassword = ReadArchivePassword(folder);
  SegmentLines.LoadFromBytes(ReadArchiveEntry(folder + ArchiveName, "Segment.qtx"));
  ArchivePassword.clear();
  AppFolder = folder;
  return true;
}

// The verses from Al-Faatihah round the cycle and back to its first verse.
std::vector<int> ReadingOrder() {
  std::vector<int> order;
  int surah = 1;
  do {
    for (int n = 0; n < SurahVerseCount[surah - 1]; ++n) order.push_back(SurahFirstVerse[surah - 1] + n);
    surah = NextSurahInCycle(surah);
  } while (surah != 1);
  order.push_back(0);
  return order;
}

// The verse's segments, read from its line without the player.
TAyatReciteSegment SegmentsOf(int verse) {
  TStringList fields;
  SplitString(SegmentLines[verse], ";", fields);
  TAyatReciteSegment segments;
  for (int f = 3; f + 3 < fields.Count(); f += 4) {
    segments.push_back({StrToInt(fields[f]), StrToInt(fields[f + 1]), StrToInt(fields[f + 2]), StrToInt(fields[f + 3])});
  }
  return segments;
}

// The segment being recited at a position: the first that has not ended.
int SegmentAtPosition(const TAyatReciteSegment& segments, std::int32_t position) {
  for (std::size_t k = 0; k < segments.size(); ++k) {
    if (position <= segments[k].EndPos) return static_cast<int>(k);
  }
  return static_cast<int>(segments.size()) - 1;
}

TEST_F(RecitationTest, TheContinuousCycleRecitesEveryVerseInReadingOrderWithItsHighlight) {
  const bool builtTable = LoadBuiltTable();
  RecordProperty("segment_table", builtTable ? "built" : "generated");
  // With the data built, the cycle runs on the real timings or not at all.
  ASSERT_TRUE(builtTable || !kDataBuilt) << "the data is built but its archive is not in LUMAQI_BIN_DIR";
  AddTableFiles();
  const std::vector<int> order = ReadingOrder();
  ASSERT_EQ(order.size(), CarriedVerseCount + 1u);

  std::vector<int> recited;
  int formulas = 0;
  bool formulaBefore = false;
  std::size_t seenPlays = 0;
  int shownSegment = -1;
  TAyatReciteSegment expected;

  // Notes the play a step started: the formula, or a verse of the cycle.
  auto notePlay = [&] {
    ASSERT_LE(device_.Plays().size(), seenPlays + 1) << "two plays in one step";
    if (device_.Plays().size() == seenPlays) return;
    ++seenPlays;
    if (player_->BasmalaPlaying()) {
      ++formulas;
      EXPECT_EQ(VerseInSurah(CurrentVerse), 1);
      EXPECT_NE(CurrentSurah, 1) << "no formula before Al-Faatihah";
      formulaBefore = true;
      return;
    }
    const bool newSurah = VerseInSurah(CurrentVerse) == 1 && CurrentSurah != 1;
    EXPECT_EQ(formulaBefore, newSurah) << "verse " << CurrentVerse;
    formulaBefore = false;
    recited.push_back(CurrentVerse);
    expected = SegmentsOf(CurrentVerse);
    shownSegment = -1;
  };
  // The page shows the words of the segment being recited, at most one segment late.
  auto checkHighlight = [&] {
    if (player_->BasmalaPlaying() || CurrentSegment < 0) return;
    const HighlightCall& shown = page_.highlights.back();
    ASSERT_EQ(shown.verse, CurrentVerse);
    ASSERT_EQ(shown.k, CurrentSegment);
    ASSERT_LT(static_cast<std::size_t>(shown.k), expected.size());
    EXPECT_EQ(shown.segments[shown.k].FirstWord, expected[shown.k].FirstWord);
    EXPECT_EQ(shown.segments[shown.k].LastWord, expected[shown.k].LastWord);
    EXPECT_LE(shown.k, SegmentAtPosition(expected, device_.Position())) << "verse " << CurrentVerse;
    EXPECT_TRUE(shown.k == shownSegment || shown.k == shownSegment + 1) << "verse " << CurrentVerse;
    shownSegment = shown.k;
  };

  GoTo(1, 1);
  Play();
  notePlay();
  checkHighlight();
  for (int ticks = 0; recited.size() < order.size() && ticks < 100000 && !HasFatalFailure(); ++ticks) {
    Tick();
    notePlay();
    checkHighlight();
  }
  EXPECT_EQ(recited, order);
  EXPECT_EQ(formulas, 37);
  EXPECT_TRUE(player_->IsPlaying());
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace lumaqi::test
