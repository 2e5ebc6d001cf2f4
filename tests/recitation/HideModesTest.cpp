// The hide modes over a small fixture of verses 80:1-3 (two, three and one
// generated segments of two words each): which words are drawn whole, as a
// hint or as a bar at each step of a recitation on the fake clock, peeks, a
// revealed verse and the silence after a verse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VerseIndex.h"
#include "screens/TextHiding.h"
#include "tests/recitation/RecitationFixture.h"

namespace lumaqi::test {
namespace {

constexpr char16_t kPauseSign = 0xE21B;

// Verses 80:1-3 as a page holds them: 4, 6 and 2 words, each verse closed by
// its number mark, a pause sign after the second word of verse 2.
std::vector<std::u16string> FixtureWords() {
  std::vector<std::u16string> words = {u"a", u"b", u"c", u"d", VerseNumberMark(1)};
  for (const char16_t* word : {u"e", u"f", u"\uE21B", u"g", u"h", u"i", u"j"}) words.push_back(word);
  words.push_back(VerseNumberMark(2));
  for (const char16_t* word : {u"k", u"l"}) words.push_back(word);
  words.push_back(VerseNumberMark(3));
  return words;
}
const std::vector<std::int32_t> kVerseFirstWords = {0, 5, 13};

// One letter per word: '#' whole, 'h' its first cluster, '_' a bar.
std::string Drawn(const THideVeil& veil) {
  std::string drawn;
  for (std::size_t w = 0; w < FixtureWords().size(); ++w) {
    const TWordShow show = veil.ShowOf(static_cast<int>(w));
    drawn += show == TWordShow::Whole ? '#' : show == TWordShow::FirstCluster ? 'h' : '_';
  }
  return drawn;
}

class HideModesTest : public RecitationTest {
 protected:
  void SetUp() override {
    RecitationTest::SetUp();
    ASSERT_EQ(FixtureWords()[7], std::u16string(1, kPauseSign));
    veil_.Index(FixtureWords(), kVerseFirstWords, Verse(1));
    host_.moved = [this] { FollowRecitation(state_, *player_); };
    host_.stopped = [this] { state_.EndRecitation(); };
  }
  static int Verse(int number) { return SurahFirstVerse[80 - 1] + number - 1; }

  THideState state_;
  THideVeil veil_{state_};
};

TEST_F(HideModesTest, EachModeDrawsTheWordsAndKeepsSignsAndMarks) {
  const struct {
    THideMode mode;
    const char* drawn;
  } cases[] = {
      {THideMode::Off, "################"},
      {THideMode::Recited, "____#__#____#__#"},
      {THideMode::Hint, "hhhh#hh#hhhh#hh#"},
      {THideMode::Hidden, "____#__#____#__#"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(HideModeName(c.mode));
    state_.SetMode(c.mode);
    EXPECT_EQ(Drawn(veil_), c.drawn);
  }
}

TEST_F(HideModesTest, RecitedShowsTheWordsTheRecitationReachedUntilItStops) {
  state_.SetMode(THideMode::Recited);
  GoTo(80, 1);
  Play();
  EXPECT_EQ(Drawn(veil_), "##__#__#____#__#");
  TickUntil([&] { return CurrentSegment == 1; });
  EXPECT_EQ(Drawn(veil_), "#####__#____#__#");
  // The pause sign is not numbered: segment 1 of verse 2 is its words g and h.
  TickUntil([&] { return CurrentVerse == Verse(2) && CurrentSegment == 1; });
  EXPECT_EQ(Drawn(veil_), "##########__#__#");
  Stop();
  EXPECT_EQ(Drawn(veil_), "____#__#____#__#");
  // A new recitation starts hidden, wherever the last one got to.
  GoTo(80, 3);
  Play();
  EXPECT_EQ(Drawn(veil_), "____#__#____####");
}

TEST_F(HideModesTest, TheVerseJustRecitedIsHiddenDuringTheSilenceAfterIt) {
  UseSettings(RepeatAndPause(1, 1000));
  for (const THideMode mode : {THideMode::Recited, THideMode::Hint}) {
    SCOPED_TRACE(HideModeName(mode));
    state_.SetMode(mode);
    GoTo(80, 1);
    Play();
    TickUntil([&] { return player_->Resting(); });
    EXPECT_EQ(Drawn(veil_).substr(0, 8), mode == THideMode::Recited ? "____#__#" : "____#hh#");
    TickUntil([&] { return CurrentVerse == Verse(2); });
    EXPECT_EQ(Drawn(veil_).substr(0, 8), mode == THideMode::Recited ? "########" : "hhhh#hh#");
    Stop();
  }
}

TEST_F(HideModesTest, APeekOrARevealedVerseShowsUntilTheCurrentVerseChanges) {
  state_.SetMode(THideMode::Hidden);
  state_.FollowVerse(Verse(2));
  state_.Peek(Verse(2), 2);  // g
  EXPECT_EQ(Drawn(veil_), "____#__##___#__#");
  state_.RevealVerse(Verse(2));
  EXPECT_EQ(Drawn(veil_), "____#########__#");
  state_.FollowVerse(Verse(2));
  EXPECT_EQ(Drawn(veil_), "____#########__#");
  state_.FollowVerse(Verse(3));
  EXPECT_EQ(Drawn(veil_), "____#__#____#__#");
  // Another mode drops the peeks too.
  state_.Peek(Verse(3), 0);
  state_.SetMode(THideMode::Hint);
  EXPECT_EQ(Drawn(veil_), "hhhh#hh#hhhh#hh#");
}

}  // namespace
}  // namespace lumaqi::test
