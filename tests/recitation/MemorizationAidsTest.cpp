// The memorization aids: each verse recited several times, a range of verses
// recited as a whole several times, a silence after each recitation, and a
// slower or faster recitation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/MemorizationSettings.h"
#include "core/VerseIndex.h"
#include "platform/base/Types.h"
#include "tests/recitation/RecitationFixture.h"

namespace lumaqi::test {
namespace {

namespace fs = std::filesystem;

std::vector<int> HighlightedSegments(const TFakePage& page) {
  std::vector<int> ks;
  for (const HighlightCall& call : page.highlights) ks.push_back(call.k);
  return ks;
}

TEST(RecitationSettingsTest, ReadsTheSettingsAndRefusesBadValuesNamingFileAndKey) {
  struct Case {
    const char* conf;  // nullptr: no Lumaqi.conf at all
    int repeat, pauseMs;
    const char* badKey;  // nullptr when the settings are good
  };
  const Case cases[] = {
      {nullptr, 1, 0, nullptr},
      {"ArchivePassword=x\n", 1, 0, nullptr},
      {"VerseRepeat=\nVersePauseMs=  \n", 1, 0, nullptr},
      {"versepausems=1500\nVerseRepeat=3\n", 3, 1500, nullptr},
      {"VerseRepeat=99\nVersePauseMs=60000\n", 99, 60000, nullptr},
      {"VerseRepeat=0\n", 0, 0, "VerseRepeat"},
      {"VerseRepeat=two\n", 0, 0, "VerseRepeat"},
      {"VerseRepeat=100\n", 0, 0, "VerseRepeat"},
      {"VersePauseMs=-1\n", 0, 0, "VersePauseMs"},
      {"VersePauseMs=1e9\n", 0, 0, "VersePauseMs"},
      {"VersePauseMs=99999999999\n", 0, 0, "VersePauseMs"},
  };
  const fs::path folder = fs::path(testing::TempDir()) / "lumaqi-recitation-settings";
  const std::string appFolder = folder.string() + "/";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.conf ? c.conf : "(no file)");
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (c.conf) std::ofstream(folder / "Lumaqi.conf") << c.conf;
    if (!c.badKey) {
      const TMemorizationSettings settings = ReadRecitationSettings(appFolder);
      EXPECT_EQ(settings.VerseRepeat, c.repeat);
      EXPECT_EQ(settings.VersePauseMs, c.pauseMs);
      continue;
    }
    try {
      ReadRecitationSettings(appFolder);
      ADD_FAILURE() << "accepted";
    } catch (const Exception& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(appFolder + "Lumaqi.conf"), std::string::npos) << message;
      EXPECT_NE(message.find(c.badKey), std::string::npos) << message;
    }
  }
  fs::remove_all(folder);
}

TEST_F(RecitationTest, EachVerseIsRecitedVerseRepeatTimesWithTheHighlightRestarting) {
  UseSettings(RepeatAndPause(3, 0));
  player_->SetContinuousPlay(false);
  GoTo(80, 2);
  const int verse = CurrentVerse;
  Play();
  TickUntil([&] { return !player_->IsPlaying(); });
  EXPECT_EQ(PlayedStarts(),
            (std::vector<std::string>{"audio/080.mp3@1800", "audio/080.mp3@1800", "audio/080.mp3@1800"}));
  EXPECT_EQ(HighlightedSegments(page_), (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1, 2, -1}));
  EXPECT_EQ(CurrentVerse, verse);
  EXPECT_EQ(device_.Opens(), 1);
}

TEST_F(RecitationTest, TheFormulaIsNotRepeated) {
  UseSettings(RepeatAndPause(2, 0));
  GoTo(113, 5);
  Play();
  TickUntil([&] { return device_.Plays().size() == 6; });
  EXPECT_EQ(PlayedStarts(), (std::vector<std::string>{"audio/113.mp3@6300", "audio/113.mp3@6300", "audio/001.mp3@300",
                                                      "audio/112.mp3@300", "audio/112.mp3@300", "audio/112.mp3@1800"}));
}

// The silence is not a whole number of steps: it ends at the first step after it.
TEST_F(RecitationTest, ASilenceFollowsEachVerseWithoutHighlight) {
  constexpr int kPauseMs = 10 * kReciteStepMs + kReciteStepMs / 2;
  UseSettings(RepeatAndPause(1, kPauseMs));
  GoTo(80, 2);
  Play();
  Tick(1200);  // 1800..3000: the end is seen at once
  EXPECT_EQ(device_.Plays().size(), 1u);
  EXPECT_EQ(LastHighlight(), -1);
  EXPECT_TRUE(player_->IsPlaying());
  EXPECT_FALSE(player_->IsPaused());
  for (int i = 0; i < 10; ++i) Tick();
  EXPECT_EQ(device_.Plays().size(), 1u);
  Tick();
  EXPECT_EQ(PlayedStarts(), (std::vector<std::string>{"audio/080.mp3@1800", "audio/080.mp3@3300"}));
  EXPECT_EQ(LastHighlight(), 0);
}

TEST_F(RecitationTest, NoSilenceBeforeStoppingInSingleMode) {
  UseSettings(RepeatAndPause(1, 5000));
  player_->SetContinuousPlay(false);
  GoTo(80, 2);
  Play();
  Tick(1200);
  EXPECT_FALSE(player_->IsPlaying());
}

TEST_F(RecitationTest, PauseAndStopWorkDuringTheSilenceAndDuringARepetition) {
  UseSettings(RepeatAndPause(2, 1000));
  player_->SetContinuousPlay(false);
  GoTo(80, 2);
  Play();
  Tick(1200);  // the first recitation ends; the silence begins
  Tick(400);

  Play();  // pause the silence
  EXPECT_TRUE(player_->IsPaused());
  EXPECT_TRUE(host_.playGlyph);
  for (int i = 0; i < 4; ++i) Tick(500);
  EXPECT_EQ(device_.Plays().size(), 1u);
  Play();  // resume it: 600 ms of silence remain
  EXPECT_FALSE(host_.playGlyph);
  EXPECT_EQ(device_.Plays().size(), 1u);
  Tick(590);
  EXPECT_EQ(device_.Plays().size(), 1u);
  Tick(10);
  ASSERT_EQ(device_.Plays().size(), 2u);  // the repetition

  Tick(500);
  Play();  // pause the repetition
  EXPECT_EQ(device_.Mode(), TMPModes::mpPaused);
  Play();
  EXPECT_EQ(device_.Plays().back().start, std::nullopt);
  EXPECT_EQ(device_.Plays().back().from, 2300);

  Stop();
  EXPECT_FALSE(player_->IsPlaying());
  // A new start recites the verse its full number of times again.
  Play();
  TickUntil([&] { return !player_->IsPlaying(); });
  EXPECT_EQ(device_.Plays().size(), 5u);
  EXPECT_EQ(PlayedStarts().back(), "audio/080.mp3@1800");
}

TEST_F(RecitationTest, StopDuringTheSilenceEndsTheRecitation) {
  UseSettings(RepeatAndPause(1, 2000));
  GoTo(80, 2);
  Play();
  Tick(1200);
  Stop();
  for (int i = 0; i < 6; ++i) Tick(500);
  EXPECT_FALSE(player_->IsPlaying());
  EXPECT_EQ(device_.Plays().size(), 1u);
  EXPECT_EQ(VerseInSurah(CurrentVerse), 2);
}

int Verse(int surah, int number) { return SurahFirstVerse[surah - 1] + number - 1; }

TMemorizationSettings RangeSettings(int surah, int first, int last, int passes) {
  TMemorizationSettings settings;
  settings.Range = TVerseRange{Verse(surah, first), Verse(surah, last)};
  settings.RangeRepeat = passes;
  return settings;
}

// Verses 3, 4 and 5 of An-Naba' start at 3300, 4800 and 6300 ms of its file.
TEST_F(RecitationTest, ARangeIsRecitedItsNumberOfTimesThenStopsOrReadsOn) {
  for (const bool continuous : {false, true}) {
    SCOPED_TRACE(continuous ? "continuous" : "single");
    Reset();
    UseSettings(RangeSettings(78, 3, 5, 2));
    player_->SetContinuousPlay(continuous);
    GoTo(78, 3);
    Play();
    TickUntil([&] { return !player_->IsPlaying() || device_.Plays().size() == 7; });
    std::vector<std::string> expected{"audio/078.mp3@3300", "audio/078.mp3@4800", "audio/078.mp3@6300",
                                      "audio/078.mp3@3300", "audio/078.mp3@4800", "audio/078.mp3@6300"};
    if (continuous) expected.push_back("audio/078.mp3@7800");
    EXPECT_EQ(PlayedStarts(), expected);
    EXPECT_EQ(CurrentVerse, Verse(78, continuous ? 6 : 5));
    EXPECT_EQ(player_->IsPlaying(), continuous);
  }
}

// What the main window's memorization line shows at each play: verse, repetition, pass.
TEST_F(RecitationTest, TheCountsFollowEachRepetitionAndPass) {
  TMemorizationSettings settings = RangeSettings(78, 3, 4, 2);
  settings.VerseRepeat = 2;
  UseSettings(settings);
  player_->SetContinuousPlay(false);
  GoTo(78, 3);
  Play();
  std::vector<std::string> counts;
  std::size_t plays = 0;
  TickUntil([&] {
    if (device_.Plays().size() != plays) {
      plays = device_.Plays().size();
      const TMemorization& memorization = player_->Memorization();
      counts.push_back(std::to_string(VerseInSurah(CurrentVerse)) + " " + std::to_string(memorization.Repetition()) +
                       "/" + std::to_string(memorization.Pass()));
    }
    return !player_->IsPlaying();
  });
  EXPECT_EQ(counts, (std::vector<std::string>{"3 1/1", "3 2/1", "4 1/1", "4 2/1", "3 1/2", "3 2/2", "4 1/2", "4 2/2"}));
}

TEST_F(RecitationTest, EachVerseOfARangeIsRepeatedBeforeTheNext) {
  TMemorizationSettings settings = RangeSettings(78, 3, 4, 1);
  settings.VerseRepeat = 2;
  UseSettings(settings);
  player_->SetContinuousPlay(false);
  GoTo(78, 3);
  Play();
  TickUntil([&] { return !player_->IsPlaying(); });
  EXPECT_EQ(PlayedStarts(), (std::vector<std::string>{"audio/078.mp3@3300", "audio/078.mp3@3300",
                                                      "audio/078.mp3@4800", "audio/078.mp3@4800"}));
}

// A start inside the range goes on to its end, then round from its start.
TEST_F(RecitationTest, AStartInsideARangeGoesRoundFromItsFirstVerse) {
  UseSettings(RangeSettings(78, 3, 5, 2));
  player_->SetContinuousPlay(false);
  GoTo(78, 4);
  Play();
  TickUntil([&] { return !player_->IsPlaying(); });
  EXPECT_EQ(PlayedStarts(), (std::vector<std::string>{"audio/078.mp3@4800", "audio/078.mp3@6300", "audio/078.mp3@3300",
                                                      "audio/078.mp3@4800", "audio/078.mp3@6300"}));
}

// The last verses of Al-Falaq: the passes end with the surah; the formula and
// Al-Ikhlaas come only after them.
TEST_F(RecitationTest, ARangeNeverCrossesItsSurah) {
  UseSettings(RangeSettings(113, 4, 5, 2));
  GoTo(113, 4);
  Play();
  TickUntil([&] { return device_.Plays().size() == 6; });
  EXPECT_EQ(PlayedStarts(), (std::vector<std::string>{"audio/113.mp3@4800", "audio/113.mp3@6300", "audio/113.mp3@4800",
                                                      "audio/113.mp3@6300", "audio/001.mp3@300", "audio/112.mp3@300"}));
}

TEST_F(RecitationTest, AnEndlessRangeGoesRoundUntilStopped) {
  UseSettings(RangeSettings(78, 3, 4, kEndlessRangeRepeat));
  GoTo(78, 3);
  Play();
  TickUntil([&] { return device_.Plays().size() == 9; });
  EXPECT_EQ(PlayedStarts()[8], "audio/078.mp3@3300");
  EXPECT_EQ(CurrentVerse, Verse(78, 3));
}

// Verse 2 of 'Abasa lasts 1200 ms of its file; at 0.75 it takes 1600 ms, and so does its silence.
TEST_F(RecitationTest, ASilenceAsLongAsTheVerseLastsAsLongAsItsRecitation) {
  for (const auto& [speed, secondPlayAt] : {std::pair{1.0, 2400}, std::pair{0.75, 3200}}) {
    SCOPED_TRACE(speed);
    Reset();
    TMemorizationSettings settings;
    settings.VerseRepeat = 2;
    settings.VersePauseMs = 5000;  // the verse's own length takes its place
    settings.PauseAsVerse = true;
    settings.Speed = speed;
    UseSettings(settings);
    GoTo(80, 2);
    Play();
    TickUntil([&] { return device_.Plays().size() == 2; });
    EXPECT_EQ(clockMs_, secondPlayAt);
  }
}

// At 0.75 the file's 1200 ms of 'Abasa 2 take 1600 ms, at 2x 600 ms, and each
// segment is marked at the first step after the position passes its end in
// the file (2200 and 2600 ms): the highlight keeps in step at every speed.
TEST_F(RecitationTest, ASpeedChangesTheTimeTakenAndMarksTheSegmentsAtTheFilesPositions) {
  using TChanges = std::vector<std::pair<std::int64_t, int>>;  // clock, segment
  for (const auto& [speed, expected] : {std::pair{0.75, TChanges{{540, 1}, {1080, 2}, {1600, -1}}},
                                        std::pair{2.0, TChanges{{220, 1}, {420, 2}, {600, -1}}}}) {
    SCOPED_TRACE(speed);
    Reset();
    TMemorizationSettings settings;
    settings.Speed = speed;
    UseSettings(settings);
    EXPECT_EQ(device_.Speed(), speed);
    player_->SetContinuousPlay(false);
    GoTo(80, 2);
    Play();
    TChanges changes;
    TickUntil([&] {
      if (LastHighlight() != (changes.empty() ? 0 : changes.back().second)) changes.emplace_back(clockMs_, LastHighlight());
      return !player_->IsPlaying();
    });
    EXPECT_EQ(changes, expected);
  }
}

}  // namespace
}  // namespace lumaqi::test
