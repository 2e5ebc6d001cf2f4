// Repeating part of a recitation: which audio a selection of words stands for
// and the player reciting it on the fake device (RecitationDeviceTest hears it
// on SDL's disk driver); and the sleep timer on the fake clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/VerseIndex.h"
#include "screens/SleepTimer.h"
#include "screens/SpanRepeat.h"
#include "tests/recitation/RecitationFixture.h"

namespace lumaqi::test {
namespace {

int Verse(int number) { return SurahFirstVerse[80 - 1] + number - 1; }

// 80:1 in three segments of two words, 80:2 in one segment over its four words,
// 80:3 without segments.
void InstallSpanTable() {
  SetSegmentLine(Verse(1), "audio/tone.wav;0;1500;0;1;0;400;2;3;400;900;4;5;900;1500");
  SetSegmentLine(Verse(2), "audio/tone.wav;1600;2400;0;3;1600;2400");
  SetSegmentLine(Verse(3), "audio/tone.wav;2500;3000");
}

TEST(SpanPiecesTest, ASelectionStandsForTheSegmentsOfItsFirstAndLastWord) {
  InstallGeneratedTable();
  InstallSpanTable();
  const struct {
    TRecitedWord first, last;
    std::vector<TSpanPiece> pieces;
  } cases[] = {
      {{Verse(1), 2}, {Verse(1), 3}, {{Verse(1), 400, 900}}},                            // one segment
      {{Verse(1), 3}, {Verse(1), 4}, {{Verse(1), 400, 1500}}},                           // two, each cut in its middle
      {{Verse(1), 5}, {Verse(2), 3}, {{Verse(1), 900, 1500}, {Verse(2), 1600, 2400}}},  // over two verses
      {{Verse(2), 0}, {Verse(2), 3}, {{Verse(2), 1600, 2400}}},                          // a whole verse of one segment
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first.Number << " to " << c.last.Number);
    EXPECT_EQ(SpanPieces(c.first, c.last), c.pieces);
  }
  // Part of a verse timed as a whole, or a verse without timing: the message names the verse.
  for (const auto& [first, last] : {std::pair{TRecitedWord{Verse(2), 1}, TRecitedWord{Verse(2), 2}},
                                    std::pair{TRecitedWord{Verse(2), 0}, TRecitedWord{Verse(3), 0}}}) {
    try {
      SpanPieces(first, last);
      ADD_FAILURE() << "no message";
    } catch (const Exception& error) {
      EXPECT_NE(std::string(error.what()).find("word timing for verse 80:"), std::string::npos) << error.what();
    }
  }
  SegmentLines.Clear();
}

TEST_F(RecitationTest, ASpanIsRecitedVerseRepeatTimesWithTheSilenceBetweenThenStops) {
  InstallSpanTable();
  AddTableFiles();
  UseSettings(RepeatAndPause(1, 500));
  GoTo(80, 5);
  player_->PlaySpan(SpanPieces({Verse(1), 2}, {Verse(1), 4}), 2);
  device_.DeliverNotifies();
  EXPECT_EQ(CurrentVerse, Verse(1));
  EXPECT_EQ(LastHighlight(), 1);
  TickUntil([&] { return !player_->IsPlaying(); });
  EXPECT_EQ(PlayedStarts(), (std::vector<std::string>{"audio/tone.wav@400", "audio/tone.wav@400"}));
  // 1100 ms of audio twice and the silence between: no more.
  EXPECT_NEAR(static_cast<double>(clockMs_), 2 * 1100 + 500, 2 * kReciteStepMs);
  EXPECT_TRUE(host_.selectable);
  EXPECT_TRUE(host_.versesRecited.empty()) << "a span of words is no verse recited";
}

// The fade takes the volume down in kSleepFadeMs and then stops; a timer that
// runs out while nothing plays only goes off; the end of the surah stops at once.
TEST_F(RecitationTest, TheSleepTimerFadesOutAndStops) {
  TSleepTimer timer(*player_, device_, [this] { return clockMs_; });
  GoTo(80, 1);
  Play();
  timer.Set(15);
  const auto stepFor = [&](std::int64_t ms) {
    for (const std::int64_t end = clockMs_ + ms; clockMs_ < end;) {
      Tick();
      if (!player_->IsPlaying()) Play();  // keeps reciting, as a range without end would
      timer.Step();
    }
  };
  stepFor(15 * 60000 - 100);
  EXPECT_FALSE(timer.Fading());
  EXPECT_EQ(device_.Volume(), 1.0);
  stepFor(100 + kSleepFadeMs / 2);
  EXPECT_TRUE(timer.Fading());
  EXPECT_NEAR(device_.Volume(), 0.5, 0.02);
  for (int i = 0; i < kSleepFadeMs / kReciteStepMs && player_->IsPlaying(); ++i) {
    Tick();
    timer.Step();
  }
  EXPECT_FALSE(player_->IsPlaying());
  EXPECT_EQ(timer.Choice(), kSleepOff);
  EXPECT_EQ(device_.Volume(), 1.0);

  timer.Set(15);
  clockMs_ += 15 * 60000;
  timer.Step();
  EXPECT_EQ(timer.Choice(), kSleepOff);

  GoTo(80, SurahVerseCount[80 - 1]);
  Play();
  timer.Set(kSleepAtSurahEnd);
  TickUntil([&] {
    timer.Step();
    return !player_->IsPlaying();
  });
  EXPECT_EQ(CurrentSurah, 79);
  EXPECT_EQ(SleepText(timer.Choice()), "off");
}

}  // namespace
}  // namespace lumaqi::test
