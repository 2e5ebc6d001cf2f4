#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/VerseIndex.h"
#include "tests/recitation/RecitationFixture.h"

namespace lumaqi::test {
namespace {

// In the generated table verse n of a surah starts at 300 + (n - 1) * 1500 in
// the surah's file; verse 2 has three segments of 400 ms (1800..3000).
constexpr int kVerse2Start = 1800;

std::vector<int> HighlightedSegments(const TFakePage& page) {
  std::vector<int> ks;
  for (const HighlightCall& call : page.highlights) ks.push_back(call.k);
  return ks;
}

TEST_F(RecitationTest, SingleModeFollowsTheSegmentsAndStopsOnTheSameVerse) {
  player_->SetContinuousPlay(false);
  GoTo(80, 2);
  const int verse = CurrentVerse;
  Play();
  EXPECT_TRUE(player_->IsPlaying());
  EXPECT_TRUE(player_->ReciterTimerEnabled());
  EXPECT_TRUE(host_.stopEnabled);
  EXPECT_FALSE(host_.lineButtonsEnabled);
  EXPECT_FALSE(host_.selectable);
  EXPECT_FALSE(host_.playGlyph);
  EXPECT_EQ(PlayedStarts(), (std::vector<std::string>{"audio/080.mp3@1800"}));
  EXPECT_EQ(device_.Plays().back().end, 3000);

  TickUntil([&] { return !player_->IsPlaying(); });
  EXPECT_EQ(HighlightedSegments(page_), (std::vector<int>{0, 1, 2, -1}));
  EXPECT_EQ(CurrentVerse, verse);
  EXPECT_EQ(CurrentSegment, -1);
  EXPECT_FALSE(player_->ReciterTimerEnabled());
  EXPECT_FALSE(host_.stopEnabled);
  EXPECT_TRUE(host_.lineButtonsEnabled);
  EXPECT_TRUE(host_.selectable);
  EXPECT_TRUE(host_.playGlyph);
  EXPECT_EQ(page_.advances, 0);

  // Play again recites the same verse from its start, in the file already open.
  Play();
  EXPECT_EQ(PlayedStarts(), (std::vector<std::string>{"audio/080.mp3@1800", "audio/080.mp3@1800"}));
  EXPECT_EQ(device_.Opens(), 1);
  EXPECT_EQ(CurrentVerse, verse);
}

TEST_F(RecitationTest, ContinuousModeCrossesSurahsWithTheFormulaBeforeEachNewSurahButAlFaatihah) {
  struct Case {
    int surah;
    bool formula;
    int nextSurah;
    // The last verse, then what follows it; verse 2 flows on from verse 1 in its file.
    std::vector<std::string> starts;
  };
  const Case cases[] = {
      {113, true, 112, {"audio/113.mp3@6300", "audio/001.mp3@300", "audio/112.mp3@300"}},
      {1, true, 114, {"audio/001.mp3@9300", "audio/001.mp3@300", "audio/114.mp3@300"}},
      // Al-Faatihah opens with the formula as its own first verse, highlighted.
      {78, false, 1, {"audio/078.mp3@58800", "audio/001.mp3@300"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.surah);
    Reset();
    GoTo(c.surah, SurahVerseCount[c.surah - 1]);
    Play();
    TickUntil([&] { return device_.Plays().size() == 2; });
    EXPECT_EQ(player_->BasmalaPlaying(), c.formula);
    EXPECT_EQ(CurrentSurah, c.nextSurah);
    EXPECT_EQ(VerseInSurah(CurrentVerse), 1);
    EXPECT_TRUE(player_->IsPlaying());
    const std::size_t shownBefore = page_.highlights.size();
    if (c.formula) {
      TickUntil([&] { return device_.Plays().size() == 3; });
      for (std::size_t i = shownBefore; i + 1 < page_.highlights.size(); ++i) EXPECT_EQ(page_.highlights[i].k, -1);
    }
    EXPECT_FALSE(player_->BasmalaPlaying());
    EXPECT_EQ(page_.highlights.back().verse, CurrentVerse);
    EXPECT_EQ(page_.highlights.back().k, 0);
    TickUntil([&] { return VerseInSurah(CurrentVerse) == 3; });
    EXPECT_EQ(PlayedStarts(), c.starts);
    EXPECT_EQ(CurrentSurah, c.nextSurah);
    EXPECT_TRUE(messages_.empty());
  }
}

TEST_F(RecitationTest, PauseResumesWhereItStoppedAndStopThenPlayRestartsTheVerse) {
  GoTo(80, 2);
  Play();
  Tick(500);
  Play();
  EXPECT_TRUE(player_->IsPaused());
  EXPECT_EQ(device_.Mode(), TMPModes::mpPaused);
  EXPECT_FALSE(player_->ReciterTimerEnabled());
  EXPECT_TRUE(host_.playGlyph);
  EXPECT_TRUE(host_.stopEnabled);
  EXPECT_FALSE(host_.lineButtonsEnabled);
  Tick();
  Tick();
  EXPECT_EQ(device_.Position(), 2300);

  Play();
  EXPECT_FALSE(player_->IsPaused());
  EXPECT_FALSE(host_.playGlyph);
  const TFakeMediaDevice::PlayCall& resumed = device_.Plays().back();
  EXPECT_EQ(resumed.start, std::nullopt);
  EXPECT_EQ(resumed.from, 2300);
  // The resumed play still ends with the verse, not at the end of the file.
  EXPECT_EQ(resumed.end, 3000);
  EXPECT_EQ(LastHighlight(), 1);

  Stop();
  EXPECT_FALSE(player_->IsPlaying());
  Play();
  EXPECT_EQ(device_.Plays().back().start, kVerse2Start);
  EXPECT_EQ(LastHighlight(), 0);
}

TEST_F(RecitationTest, StopDuringTheFormulaThenPlayRecitesTheNewSurahsFirstVerseOnce) {
  GoTo(113, 5);
  Play();
  TickUntil([&] { return player_->BasmalaPlaying(); });
  Stop();
  EXPECT_FALSE(player_->BasmalaPlaying());
  EXPECT_FALSE(player_->IsPlaying());
  EXPECT_EQ(CurrentSurah, 112);
  EXPECT_EQ(VerseInSurah(CurrentVerse), 1);

  Play();
  TickUntil([&] { return VerseInSurah(CurrentVerse) == 2; });
  EXPECT_EQ(PlayedStarts(),
            (std::vector<std::string>{"audio/113.mp3@6300", "audio/001.mp3@300", "audio/112.mp3@300"}));
  EXPECT_FALSE(player_->BasmalaPlaying());
}

// Pause for as long as audio plays or is about to go on: the formula, verse
// ends, the silence after a verse; Play only when stopped or paused.
TEST_F(RecitationTest, ThePlayButtonShowsPauseWhileTheRecitationRunsAndPlayWhenPausedOrStopped) {
  for (const TMemorizationSettings& settings : {TMemorizationSettings{}, RepeatAndPause(2, 300)}) {
    SCOPED_TRACE(settings.VerseRepeat);
    Reset();
    UseSettings(settings);
    GoTo(113, 4);
    Play();
    bool formula = false;
    for (int steps = 0; CurrentSurah != 112 || VerseInSurah(CurrentVerse) < 2; ++steps) {
      ASSERT_LT(steps, 20000);
      Tick();
      formula = formula || player_->BasmalaPlaying();
      ASSERT_FALSE(host_.playGlyph) << "step " << steps;
    }
    EXPECT_TRUE(formula);
    Play();
    EXPECT_TRUE(host_.playGlyph);
  }
}

TEST_F(RecitationTest, PausingTheFormulaShowsPlayAndResumingItShowsPause) {
  GoTo(113, 5);
  Play();
  TickUntil([&] { return player_->BasmalaPlaying(); });
  EXPECT_FALSE(host_.playGlyph);
  EXPECT_TRUE(host_.stopEnabled);
  EXPECT_FALSE(host_.selectable);

  Play();
  EXPECT_EQ(device_.Mode(), TMPModes::mpPaused);
  EXPECT_TRUE(host_.playGlyph);
  Play();
  EXPECT_EQ(device_.Mode(), TMPModes::mpPlaying);
  EXPECT_FALSE(host_.playGlyph);
  EXPECT_TRUE(player_->BasmalaPlaying());

  TickUntil([&] { return !player_->BasmalaPlaying(); });
  EXPECT_EQ(PlayedStarts().back(), "audio/112.mp3@300");
  Stop();
  EXPECT_TRUE(host_.playGlyph);
}

TEST_F(RecitationTest, AVerseWithoutSegmentsPlaysWithNoHighlight) {
  player_->SetContinuousPlay(false);
  GoTo(80, 2);
  SetSegmentLine(CurrentVerse, "audio/080.mp3;1800;3000");
  Play();
  EXPECT_EQ(CurrentSegment, -1);
  EXPECT_TRUE(ReciteSegments.empty());
  TickUntil([&] { return !player_->IsPlaying(); });
  for (const HighlightCall& call : page_.highlights) EXPECT_EQ(call.k, -1);
  EXPECT_EQ(device_.Plays().size(), 1u);
}

// Ten segments of 50 ms, 1800..2300, in a verse that ends at 2500 on a device
// that plays on past it: each step shows the segment the position lies in,
// however many ended since the step before.
TEST_F(RecitationTest, EachStepShowsTheSegmentThePositionLiesInAndEndsTheVerseAtItsEndPosition) {
  player_->SetContinuousPlay(false);
  device_.overrunsEnd = true;
  GoTo(80, 2);
  std::string line = "audio/080.mp3;1800;2500";
  for (int k = 0; k < 10; ++k) {
    line += ";" + std::to_string(k) + ";" + std::to_string(k) + ";" + std::to_string(1800 + 50 * k) + ";" +
            std::to_string(1850 + 50 * k);
  }
  SetSegmentLine(CurrentVerse, line);
  Play();
  struct Row {
    std::int32_t step;  // ms of audio before the step
    std::int32_t position;
    int segment;  // -1 once the verse has ended
  };
  const Row rows[] = {
      {10, 1810, 0},    // inside the first
      {40, 1850, 0},    // exactly on its end: still the first
      {1, 1851, 1},     // one past it
      {129, 1980, 3},   // two segments ended within one step
      {20, 2000, 3},    // exactly on the end of segment 3
      {399, 2399, 9},   // past the last: it stays to the verse end
      {100, 2499, 9},   // a millisecond before the verse end
      {1, 2500, -1},    // exactly at the verse end: over, though the device plays on
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.position);
    Tick(row.step);
    ASSERT_EQ(device_.Position(), row.position);
    EXPECT_EQ(CurrentSegment, row.segment);
    EXPECT_EQ(LastHighlight(), row.segment);
  }
  EXPECT_FALSE(player_->IsPlaying());
  EXPECT_EQ(device_.Mode(), TMPModes::mpStopped);
  EXPECT_EQ(CurrentVerse, SurahFirstVerse[79] + 1);
}

// A step that passes a verse's end acts on it in that step: the next play, or
// the next verse of the same play, with the segment its position lies in.
TEST_F(RecitationTest, AVerseEndInsideAStepIsActedOnInThatStep) {
  struct Case {
    const char* name;
    TMemorizationSettings settings;
    std::vector<std::string> starts;  // after the step
    int verseNumber;
    int segment;
  };
  const Case cases[] = {
      // 80:3 lies 300 ms on in the same file: the device plays on into it.
      {"flows on", {}, {"audio/080.mp3@1800"}, 3, 0},
      {"repeats", RepeatAndPause(2, 0), {"audio/080.mp3@1800", "audio/080.mp3@1800"}, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    UseSettings(c.settings);
    GoTo(80, 2);
    Play();
    Tick(1190);  // 2990: ten milliseconds before the end
    EXPECT_EQ(VerseInSurah(CurrentVerse), 2);
    Tick(320);  // 3310
    EXPECT_EQ(PlayedStarts(), c.starts);
    EXPECT_EQ(VerseInSurah(CurrentVerse), c.verseNumber);
    EXPECT_EQ(page_.highlights.back().verse, CurrentVerse);
    EXPECT_EQ(LastHighlight(), c.segment);
  }
}

// In the generated table verses of one surah share a file with 300 ms between
// them: the device plays on from verse to verse, never stopped, never moved.
TEST_F(RecitationTest, VersesOfOneFileAreRecitedInOnePlay) {
  GoTo(80, 2);
  const int first = CurrentVerse;
  Play();
  // In the recording's pause after 80:2 (3000..3300) its last words stay marked.
  Tick(1300);
  EXPECT_EQ(CurrentVerse, first);
  EXPECT_EQ(LastHighlight(), 2);
  Tick(199);
  EXPECT_EQ(CurrentVerse, first);
  Tick(1);  // 3300: 80:3 begins
  EXPECT_EQ(CurrentVerse, first + 1);
  EXPECT_EQ(LastHighlight(), 0);
  std::vector<int> verses{first, first + 1};
  TickUntil([&] {
    if (verses.back() != CurrentVerse) verses.push_back(CurrentVerse);
    return CurrentVerse == first + 3;
  });
  EXPECT_EQ(verses, (std::vector<int>{first, first + 1, first + 2, first + 3}));
  EXPECT_EQ(PlayedStarts(), (std::vector<std::string>{"audio/080.mp3@1800"}));
  EXPECT_EQ(device_.Stops(), 0);
  EXPECT_EQ(device_.Pauses(), 0);
  EXPECT_EQ(device_.Opens(), 1);
  EXPECT_EQ(device_.Mode(), TMPModes::mpPlaying);
  // 80:5 lies at 6300..7500, and the play already reaches on to the end of 80:6.
  EXPECT_EQ(VerseEndPosition, 7500);
  EXPECT_EQ(device_.PlayEnd(), 8200);
  // Stopped in single mode, the recitation ends with 80:5, the verse it is on.
  player_->SetContinuousPlay(false);
  EXPECT_EQ(device_.PlayEnd(), VerseEndPosition);
  TickUntil([&] { return !player_->IsPlaying(); });
  EXPECT_EQ(CurrentVerse, first + 3);
  EXPECT_EQ(device_.Plays().size(), 1u);
}

// 80:2 ends at 3000; a next verse that starts where it ends, or after a pause of
// exactly the longest one played as recorded, is reached in the same play.
TEST_F(RecitationTest, APauseUpToTwoSecondsIsPlayedAsRecorded) {
  for (const std::int32_t nextStart : {3000, 5000}) {
    SCOPED_TRACE(nextStart);
    Reset();
    GoTo(80, 2);
    const int verse = CurrentVerse;
    SetSegmentLine(verse + 1, VerseLine("audio/080.mp3", nextStart, 1));
    Play();
    TickUntil([&] { return CurrentVerse == verse + 1; });
    EXPECT_EQ(PlayedStarts(), (std::vector<std::string>{"audio/080.mp3@1800"}));
    EXPECT_EQ(device_.Stops(), 0);
    EXPECT_EQ(LastHighlight(), 0);
  }
}

// Where something comes between two verses of one file, the player stops and
// plays again as before.
TEST_F(RecitationTest, VersesOfOneFilePlaySeparatelyWhenSomethingComesBetweenThem) {
  struct Case {
    const char* name;
    TMemorizationSettings settings;
    bool continuous;
    std::string nextLine;  // "" keeps the generated line of 80:3
    std::vector<std::string> starts;
  };
  const Case cases[] = {
      {"another file", {}, true, "audio/other.mp3;3300;3700;0;1;3300;3700",
       {"audio/080.mp3@1800", "audio/other.mp3@3300"}},
      {"a pause longer than the recording's limit", {}, true, "audio/080.mp3;5001;5400;0;1;5001;5400",
       {"audio/080.mp3@1800", "audio/080.mp3@5001"}},
      {"the next verse lies before", {}, true, "audio/080.mp3;100;500;0;1;100;500",
       {"audio/080.mp3@1800", "audio/080.mp3@100"}},
      {"a repeat", RepeatAndPause(2, 0), true, "",
       {"audio/080.mp3@1800", "audio/080.mp3@1800", "audio/080.mp3@3300"}},
      {"a silence after the verse", RepeatAndPause(1, 100), true, "", {"audio/080.mp3@1800", "audio/080.mp3@3300"}},
      {"single mode", {}, false, "", {"audio/080.mp3@1800"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    UseSettings(c.settings);
    player_->SetContinuousPlay(c.continuous);
    GoTo(80, 2);
    const int verse = CurrentVerse;
    if (!c.nextLine.empty()) SetSegmentLine(verse + 1, c.nextLine);
    device_.AddFile(AppFolder + "audio/other.mp3", 4000);
    Play();
    EXPECT_EQ(device_.PlayEnd(), 3000);
    TickUntil([&] { return !player_->IsPlaying() || CurrentVerse == verse + 1; });
    TickUntil([&] { return !player_->IsPlaying() || device_.Plays().size() == c.starts.size(); });
    EXPECT_EQ(PlayedStarts(), c.starts);
  }
}

TEST_F(RecitationTest, ChangingTheModeDuringAVerseTakesEffectAtItsEnd) {
  for (const bool continuousAtStart : {true, false}) {
    SCOPED_TRACE(continuousAtStart);
    Reset();
    player_->SetContinuousPlay(continuousAtStart);
    GoTo(80, 2);
    const int verse = CurrentVerse;
    Play();
    Tick(500);
    player_->SetContinuousPlay(!continuousAtStart);
    EXPECT_EQ(CurrentVerse, verse);
    TickUntil([&] { return !player_->IsPlaying() || CurrentVerse != verse; });
    if (continuousAtStart) {
      EXPECT_FALSE(player_->IsPlaying());
      EXPECT_EQ(CurrentVerse, verse);
      EXPECT_EQ(device_.Position(), 3000);  // not a moment of the next verse
    } else {
      EXPECT_TRUE(player_->IsPlaying());
      EXPECT_EQ(CurrentVerse, verse + 1);
    }
  }
}

TEST_F(RecitationTest, NoPageOnShowStillPlaysTheVerse) {
  host_.page = nullptr;
  player_->SetContinuousPlay(false);
  GoTo(80, 2);
  Play();
  TickUntil([&] { return !player_->IsPlaying(); });
  EXPECT_EQ(device_.Plays().size(), 1u);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(RecitationTest, ADeviceWithoutAudioOutputIsReportedOnceAndRecitesSilently) {
  device_.silent = true;
  player_->SetContinuousPlay(false);
  GoTo(80, 2);
  Play();
  EXPECT_EQ(messages_, (std::vector<std::string>{kSilentOutputMessage}));
  TickUntil([&] { return !player_->IsPlaying(); });
  Play();
  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_EQ(device_.Plays().size(), 2u);
}

// An installed recitation without surah 112: continuous play recites it from the
// archive's own files (the same names in the program folder) and says so once.
TEST_F(RecitationTest, ASurahTheRecitationLacksComesFromTheArchivesOwnAndIsSaidOnce) {
  RecitationName = "Qari";
  RecitationFolder = "/home/user/recitations/qari/";
  ArchiveRecitedVerses.assign(CarriedVerseCount, false);
  for (int verse = 0; verse < SurahVerseCount[111]; ++verse) ArchiveRecitedVerses[SurahFirstVerse[111] + verse] = true;
  LanguageStrings.Add("Main.Surahs Recited Built In=%1 lacks surahs %2.");
  for (const auto& [name, length] : FileLengths())
    device_.AddFile(RecitationFolder + name.substr(AppFolder.size()), length);
  GoTo(113, SurahVerseCount[112]);
  Play();
  TickUntil([&] { return CurrentSurah == 111 && VerseInSurah(CurrentVerse) == 2; });

  std::vector<std::string> files;
  for (const TFakeMediaDevice::PlayCall& play : device_.Plays())
    if (files.empty() || files.back() != play.fileName) files.push_back(play.fileName);
  EXPECT_EQ(files, (std::vector<std::string>{RecitationFolder + "audio/113.mp3", RecitationFolder + "audio/001.mp3",
                                             AppFolder + "audio/112.mp3", RecitationFolder + "audio/001.mp3",
                                             RecitationFolder + "audio/111.mp3"}));
  EXPECT_EQ(messages_, (std::vector<std::string>{"Qari lacks surahs 112."}));
}

// --- Failures -------------------------------------------------------------------

TEST_F(RecitationTest, ALineThatCannotBePlayedShowsItsErrorAndLeavesThePlayerStopped) {
  struct Case {
    const char* name;
    std::string line;
    bool removeFile;
    const char* message;
  };
  const Case cases[] = {
      {"empty line", "", false, "List index out of bounds (0)"},
      {"missing file", "audio/080.mp3;1800;3000;0;1;1800;3000", true, "audio/080.mp3"},
      {"name outside the program folder", "../outside.mp3;0;1000", false, "leads outside the program folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    messages_.clear();
    GoTo(80, 2);
    SetSegmentLine(CurrentVerse, c.line);
    if (c.removeFile) device_.RemoveFile(AppFolder + "audio/080.mp3");
    Play();
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find(c.message), std::string::npos) << messages_[0];
    EXPECT_FALSE(player_->IsPlaying());
    EXPECT_FALSE(player_->ReciterTimerEnabled());
    EXPECT_FALSE(host_.stopEnabled);
    EXPECT_TRUE(host_.lineButtonsEnabled);
    EXPECT_TRUE(host_.selectable);
    EXPECT_TRUE(device_.Plays().empty());
  }
}

TEST_F(RecitationTest, AFileThatFailedToOpenIsOpenedAgainOnTheNextPlay) {
  GoTo(80, 2);
  device_.RemoveFile(AppFolder + "audio/080.mp3");
  Play();
  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_EQ(device_.Mode(), TMPModes::mpNotReady);
  AddTableFiles();
  Play();
  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_EQ(device_.Opens(), 2);
  EXPECT_EQ(device_.Mode(), TMPModes::mpPlaying);
  EXPECT_TRUE(player_->IsPlaying());
}

// A long file keeps the event loop running while it opens: the timer and a
// click that come then wait for the step that opens it.
TEST_F(RecitationTest, StepsThatComeWhileAFileOpensRunAfterIt) {
  device_.duringOpen = [this] {
    player_->ReciterTimerTimer();
    player_->btnStopClick();
  };
  Play();
  EXPECT_EQ(device_.Plays().size(), 1u);
  EXPECT_EQ(device_.Stops(), 1);
  EXPECT_FALSE(player_->IsPlaying());
}

TEST_F(RecitationTest, ABrokenFieldKeepsWhatWasSetBeforeIt) {
  struct Case {
    const char* line;
    std::optional<std::int32_t> start, end;
    std::int32_t verseEnd;  // kept from the verse before when the end is missing
    std::size_t segments;   // kept from the verse before unless all of them parse
  };
  const Case cases[] = {
      {"audio/080.mp3;x;4500;0;1;3300;3700", std::nullopt, std::nullopt, 3000, 3},
      {"audio/080.mp3;3300", 3300, std::nullopt, 3000, 3},
      {"audio/080.mp3;3300;4500;0;1;3300;$zz", 3300, 4500, 4500, 3},
      {"audio/080.mp3;3300;4500;0;1;3300;3700;9", 3300, 4500, 4500, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Reset();
    player_->SetContinuousPlay(false);
    GoTo(80, 2);
    Play();
    TickUntil([&] { return !player_->IsPlaying(); });
    GoTo(80, 3);
    SetSegmentLine(CurrentVerse, c.line);
    Play();
    EXPECT_TRUE(messages_.empty());
    EXPECT_TRUE(player_->IsPlaying());
    EXPECT_EQ(device_.Plays().back().start, c.start);
    EXPECT_EQ(device_.Plays().back().end, c.end);
    EXPECT_EQ(VerseEndPosition, c.verseEnd);
    EXPECT_EQ(ReciteSegments.size(), c.segments);
  }
}

TEST_F(RecitationTest, InContinuousModeAMissingFileStopsOnTheNextVerse) {
  GoTo(80, 2);
  SetSegmentLine(CurrentVerse + 1, "audio/gone.mp3;0;1000");
  Play();
  TickUntil([&] { return !player_->IsPlaying(); });
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("audio/gone.mp3"), std::string::npos);
  EXPECT_EQ(VerseInSurah(CurrentVerse), 3);
  EXPECT_FALSE(player_->ReciterTimerEnabled());
  EXPECT_TRUE(host_.lineButtonsEnabled);
}

TEST_F(RecitationTest, AFormulaThatCannotBePlayedStopsOnTheNewSurahInsteadOfTickingOnForEver) {
  struct Case {
    const char* line;
    const char* message;
  };
  for (const Case& c : {Case{"audio/gone.mp3;300;1240", "audio/gone.mp3"}, Case{"", "List index out of bounds (0)"}}) {
    SCOPED_TRACE(c.line);
    Reset();
    GoTo(113, 5);
    SetSegmentLine(0, c.line);
    Play();
    TickUntil([&] { return !player_->IsPlaying(); });
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find(c.message), std::string::npos) << messages_[0];
    EXPECT_EQ(CurrentSurah, 112);
    EXPECT_EQ(VerseInSurah(CurrentVerse), 1);
    EXPECT_FALSE(player_->BasmalaPlaying());
    EXPECT_FALSE(player_->ReciterTimerEnabled());
    EXPECT_FALSE(host_.stopEnabled);
    EXPECT_TRUE(host_.selectable);
  }
}

TEST_F(RecitationTest, AFileThatEndsBeforeTheVerseEndEndsTheVerse) {
  for (const bool continuous : {false, true}) {
    SCOPED_TRACE(continuous);
    Reset();
    player_->SetContinuousPlay(continuous);
    GoTo(80, 2);
    const int verse = CurrentVerse;
    device_.AddFile(AppFolder + "audio/080.mp3", 2500);
    Play();
    Tick(500);
    EXPECT_EQ(device_.Mode(), TMPModes::mpPlaying);
    Tick(500);
    if (continuous) {
      EXPECT_EQ(CurrentVerse, verse + 1);
      EXPECT_EQ(device_.Plays().size(), 2u);
    } else {
      EXPECT_FALSE(player_->IsPlaying());
      EXPECT_EQ(CurrentVerse, verse);
    }
  }
}

}  // namespace
}  // namespace lumaqi::test
