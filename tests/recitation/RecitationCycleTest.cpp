// One run through the whole continuous cycle: every carried verse in reading
// order, the formula before each new surah but Al-Faatihah, at every step the
// highlight on the words of the segment being recited, and one play per file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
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
  AppFolder = RecitationFolder = folder;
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
  bool inFormula = false;
  TAyatReciteSegment expected;

  // Notes what a step began: the formula, or a verse of the cycle.
  auto noteVerse = [&] {
    if (player_->BasmalaPlaying()) {
      if (std::exchange(inFormula, true)) return;
      ++formulas;
      EXPECT_EQ(VerseInSurah(CurrentVerse), 1);
      EXPECT_NE(CurrentSurah, 1) << "no formula before Al-Faatihah";
      formulaBefore = true;
      return;
    }
    inFormula = false;
    if (!recited.empty() && recited.back() == CurrentVerse && !formulaBefore) return;
    const bool newSurah = VerseInSurah(CurrentVerse) == 1 && CurrentSurah != 1;
    EXPECT_EQ(formulaBefore, newSurah) << "verse " << CurrentVerse;
    formulaBefore = false;
    recited.push_back(CurrentVerse);
    expected = SegmentsOf(CurrentVerse);
  };
  // The page shows the words of the segment the position lies in.
  auto checkHighlight = [&] {
    if (player_->BasmalaPlaying() || CurrentSegment < 0) return;
    const HighlightCall& shown = page_.highlights.back();
    ASSERT_EQ(shown.verse, CurrentVerse);
    ASSERT_EQ(shown.k, CurrentSegment);
    ASSERT_LT(static_cast<std::size_t>(shown.k), expected.size());
    EXPECT_EQ(shown.segments[shown.k].FirstWord, expected[shown.k].FirstWord);
    EXPECT_EQ(shown.segments[shown.k].LastWord, expected[shown.k].LastWord);
    EXPECT_EQ(shown.k, SegmentAtPosition(expected, device_.Position())) << "verse " << CurrentVerse;
  };

  GoTo(1, 1);
  Play();
  noteVerse();
  checkHighlight();
  for (int steps = 0; recited.size() < order.size() && steps < 1000000 && !HasFatalFailure(); ++steps) {
    Tick();
    noteVerse();
    checkHighlight();
  }
  EXPECT_EQ(recited, order);
  // Each new verse is reported once, for screen readers.
  EXPECT_EQ(host_.versesReported, recited);
  // Each is recited to its end once before the cycle begins again; the formula never counts.
  EXPECT_EQ(host_.versesRecited, std::vector<int>(order.begin(), order.end() - 1));
  EXPECT_EQ(formulas, 37);
  // Each surah's verses lie in one file, one after the other: the first play
  // and then per new surah its formula and one play of its verses (none for
  // the formula of Al-Faatihah, which is its first verse).
  EXPECT_EQ(device_.Plays().size(), 1u + 2 * 37 + 1);
  EXPECT_TRUE(player_->IsPlaying());
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace lumaqi::test
