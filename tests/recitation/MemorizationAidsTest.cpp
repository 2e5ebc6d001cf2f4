// VerseRepeat and VersePauseMs: each verse recited several times, with a
// silence after each recitation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
      const TRecitationSettings settings = ReadRecitationSettings(appFolder);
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
  UseSettings({3, 0});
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
  UseSettings({2, 0});
  GoTo(113, 5);
  Play();
  TickUntil([&] { return device_.Plays().size() == 6; });
  EXPECT_EQ(PlayedStarts(), (std::vector<std::string>{"audio/113.mp3@6300", "audio/113.mp3@6300", "audio/001.mp3@300",
                                                      "audio/112.mp3@300", "audio/112.mp3@300", "audio/112.mp3@1800"}));
}

// The silence is not a whole number of steps: it ends at the first step after it.
TEST_F(RecitationTest, ASilenceFollowsEachVerseWithoutHighlight) {
  constexpr int kPauseMs = 10 * kReciteStepMs + kReciteStepMs / 2;
  UseSettings({1, kPauseMs});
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
  UseSettings({1, 5000});
  player_->SetContinuousPlay(false);
  GoTo(80, 2);
  Play();
  Tick(1200);
  EXPECT_FALSE(player_->IsPlaying());
}

TEST_F(RecitationTest, PauseAndStopWorkDuringTheSilenceAndDuringARepetition) {
  UseSettings({2, 1000});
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
  UseSettings({1, 2000});
  GoTo(80, 2);
  Play();
  Tick(1200);
  Stop();
  for (int i = 0; i < 6; ++i) Tick(500);
  EXPECT_FALSE(player_->IsPlaying());
  EXPECT_EQ(device_.Plays().size(), 1u);
  EXPECT_EQ(VerseInSurah(CurrentVerse), 2);
}

}  // namespace
}  // namespace lumaqi::test
