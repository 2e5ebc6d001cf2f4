// Progress on the real windows: M marks the mouse selection or the current
// verse and undoes itself, the pages show what is memorized, and the review
// panel answers with its keys and starts a due review.
#include <QAccessible>
#include <QElapsedTimer>
#include <QTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/HideSetting.h"
#include "core/LocalDay.h"
#include "core/MemorizationSettings.h"
#include "core/UGlobal.h"
#include "platform/base/Folders.h"
#include "platform/base/Settings.h"
#include "screens/Accessibility.h"
#include "screens/AppWindows.h"
#include "screens/FAppMain.h"
#include "screens/FCompare.h"
#include "screens/FQuran.h"
#include "screens/FReview.h"
#include "screens/MessageBox.h"
#include "screens/UserProgress.h"
#include "tests/support/ScopedEnvironment.h"
#include "tools/lumaqi-shot/ShotDriver.h"

namespace lumaqi {
namespace {

std::string BinFolder() {
  const char* folder = std::getenv("LUMAQI_BIN_DIR");
  return IncludeTrailingPathDelimiter(folder != nullptr ? folder : ".");
}

class ProgressKeysTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(userData_.isValid());
    InitializeDataStore(BinFolder(), IncludeTrailingPathDelimiter(userData_.path().toStdString()),
                        ReadArchivePassword(BinFolder()));
    SetMessageSink([this](const std::string& text) { messages_.push_back(text); });
    OpenUserProgress("", [this] { return now_; });
    windows_ = std::make_unique<TAppWindows>();
    windows_->FormAppMain().show();
  }
  void TearDown() override {
    windows_.reset();
    OpenUserProgress("");
    SetMessageSink({});
    FinalizeDataStore();
  }

  // The state fields of each step.
  std::vector<std::map<std::string, std::string>> Run(const std::vector<std::string>& steps) {
    return RunShotSteps(windows_->FormAppMain(), steps);
  }

  // A mouse step at the middle of the first word of a verse of the Arabic page, in the main window.
  std::string AtVerse(const std::string& step, int verseInSurah) {
    TFormQuran& page = *windows_->FormQuran();
    page.grab();
    const TUnizeText& layout = page.PanelAyat.TextLayout;
    const int word = page.VerseWordOffsets()[verseInSurah - 1] - layout.RowFirstWord[page.PanelAyat.StartIndex()];
    const TRect r = layout.WordRects.at(word);
    const QPoint at = page.PanelAyat.mapTo(&windows_->FormAppMain(), QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    return step + ":" + std::to_string(at.x()) + "," + std::to_string(at.y());
  }

  QTemporaryDir userData_;
  QTemporaryDir config_;
  test::TScopedEnvironment environment_{"XDG_CONFIG_HOME", config_.path().toStdString()};
  std::vector<std::string> messages_;
  std::unique_ptr<TAppWindows> windows_;
  std::time_t now_ = static_cast<std::time_t>(DayOf(2026, 12, 17)) * 86400 + 12 * 3600;
};

TEST_F(ProgressKeysTest, MTogglesTheSelectedVersesOrTheCurrentOneAndThePagesShowThem) {
  Run({"Right"});  // An-Naba', verse 78:1 current
  const auto marked = Run({AtVerse("press", 2), AtVerse("hover", 4), AtVerse("release", 4), "M"});
  EXPECT_EQ(marked.back().at("memorized"), "3");
  for (int verse = 8; verse <= 10; ++verse) EXPECT_TRUE(UserProgress().Progress().IsMemorized(verse)) << verse;
  EXPECT_EQ(windows_->FormQuran()->PanelAyat.WordSigns().size(), 3u);

  EXPECT_EQ(Run({"M"}).back().at("memorized"), "0");  // the same key again undoes it
  EXPECT_TRUE(windows_->FormQuran()->PanelAyat.WordSigns().empty());

  // Nothing selected: the current verse, here on the translation page, whose header says so.
  const auto translation = Run({"Space", "Down", "M"});
  EXPECT_EQ(translation.back().at("memorized"), "1");
  EXPECT_TRUE(UserProgress().Progress().IsMemorized(8));
  const std::string header = windows_->FormCompare()->lblRightAuthor->Caption() + windows_->FormCompare()->lblLeftAuthor->Caption();
  EXPECT_NE(header.find(LanguageText("Progress", "Memorized")), std::string::npos) << header;
  Run({"Down"});
  const std::string next = windows_->FormCompare()->lblRightAuthor->Caption() + windows_->FormCompare()->lblLeftAuthor->Caption();
  EXPECT_EQ(next.find(LanguageText("Progress", "Memorized")), std::string::npos) << next;
}

// The panel works on the range of the memorization settings, else on the
// surah on show; a due review chosen in it becomes the range.
TEST_F(ProgressKeysTest, ThePanelAnswersWithItsKeysAndADueReviewChosenThereBecomesTheRange) {
  const auto answered = Run({"Right", "F6", "click:256,317", "2", "Esc"});  // the memorization panel's Review button
  EXPECT_EQ(answered[2].at("modal"), "review");
  EXPECT_EQ(answered.back().at("due"), "-");
  const TReviewItem* naba = UserProgress().Progress().ReviewOf(78);
  ASSERT_NE(naba, nullptr);
  EXPECT_EQ(naba->Range, SurahRange(78));

  now_ += 2 * 86400;
  const auto chosen = Run({"Left", "F10", "click:45,175"});  // on Al-Faatihah; the first due row
  EXPECT_EQ(chosen[1].at("due"), "78");
  EXPECT_EQ(chosen.back().at("modal"), "none");
  EXPECT_EQ(chosen.back().at("range"), "1-40");
  EXPECT_EQ(chosen.back().at("surah"), "78");
  EXPECT_EQ(chosen.back().at("verse"), "7");
  EXPECT_TRUE(messages_.empty());
}

// Al-Ikhlas 112:1 alone, recited once at double speed in single mode: the
// panel asks about it only when the text was hidden, and keeps the mode.
TEST_F(ProgressKeysTest, ARangeRecitedToItsEndWithAHideModeOnAsksHowItWent) {
  const TVerseRange verse{SurahFirstVerse[112 - 1], SurahFirstVerse[112 - 1]};
  TMemorizationSettings settings;
  settings.Range = verse;
  settings.Speed = 2.0;
  SaveMemorizationSettings(settings);
  windows_ = std::make_unique<TAppWindows>();  // which reads them
  windows_->FormAppMain().show();
  windows_->FormAppMain().SetContinuousPlay(false);
  Run({"Left", "Left", "Left"});
  const auto shown = Run({"Enter", "wait:5000"});
  EXPECT_EQ(shown.back().at("playing"), "0");
  EXPECT_EQ(shown.back().at("modal"), "none");

  const auto hinted = Run({"H", "H", "Enter", "wait:5000", "2", "Esc"});  // Hard
  EXPECT_EQ(hinted[1].at("hide"), "hint");
  EXPECT_EQ(hinted[3].at("playing"), "0");
  EXPECT_EQ(hinted[3].at("modal"), "review");
  const TReviewItem* review = UserProgress().Progress().ReviewOf(112);
  ASSERT_NE(review, nullptr);
  EXPECT_EQ(review->Range, verse);
  EXPECT_EQ(review->Mode, "hint");
  EXPECT_TRUE(messages_.empty());
}

// A due review starts with the hide mode it was tested with; one tested with
// the text in full leaves the mode as it is.
TEST_F(ProgressKeysTest, StartingADueReviewSetsItsRangeAndTheHideModeItWasTestedWith) {
  const TVerseRange naba{SurahFirstVerse[78 - 1] + 2, SurahFirstVerse[78 - 1] + 4};
  UserProgress().Answer(naba, "hidden", TAnswer::Good);
  now_ += 86400;
  const auto hidden = Run({"F10", "click:45,175"});
  EXPECT_EQ(hidden.back().at("range"), "3-5");
  EXPECT_EQ(hidden.back().at("hide"), "hidden");
  EXPECT_EQ(ReadUserHideMode(), THideMode::Hidden);

  UserProgress().Answer(naba, "hidden", TAnswer::Good);  // due again in three days
  UserProgress().Answer(SurahRange(79), "-", TAnswer::Good);
  EXPECT_EQ(Run({"H", "H", "H"}).back().at("hide"), "hint");  // from hidden round by off
  now_ += 86400;
  const auto shown = Run({"F10", "click:45,175"});
  EXPECT_EQ(shown.back().at("surah"), "79");
  EXPECT_EQ(shown.back().at("hide"), "hint");
}

TEST_F(ProgressKeysTest, ThePanelsControlsHaveNamesAndRolesForScreenReaders) {
  InstallAccessibility();
  UserProgress().Answer(SurahRange(78), "-", TAnswer::Good);
  now_ += 86400;
  TFormReview panel(SurahRange(79), THideMode::Off, &windows_->FormAppMain());
  QTimer::singleShot(0, &panel, [&panel] { panel.SetModalResult(mrCancel); });
  panel.ShowModal();  // FormShow fills in the texts
  const std::pair<QWidget*, QAccessible::Role> controls[] = {
      {&panel.btnMark, QAccessible::Button},   {&panel.btnGood, QAccessible::Button},
      {&panel.btnForgot, QAccessible::Button}, {panel.btnDue[0].get(), QAccessible::Button},
      {&panel.lblTotal, QAccessible::StaticText}, {&panel.week, QAccessible::Chart},
  };
  for (const auto& [control, role] : controls) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), role);
    EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << control->metaObject()->className();
  }
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(&panel.week)->text(QAccessible::Description).contains(" 40 "));
}

// The time a recitation runs, pauses left out, goes into the day's record when it pauses or stops.
TEST_F(ProgressKeysTest, TheMinutesListenedCountWhileTheRecitationRuns) {
  QElapsedTimer run;
  run.start();
  const auto played = Run({"Right", "Enter", "wait:1200", "Shift+Enter", "wait:1500", "Shift+Enter", "wait:900", "Enter"});
  const qint64 runMs = run.elapsed();
  EXPECT_EQ(played.back().at("playing"), "0");
  const int seconds = UserProgress().Progress().LastDays(1, UserProgress().Today()).back().SecondsListened;
  EXPECT_GE(seconds, 2);
  EXPECT_LE(seconds * 1000, runMs - 1500);  // the pause is left out
  EXPECT_EQ(UserProgress().Progress().Streak(UserProgress().Today()), 1);

  Run({"Enter", "wait:1200"});  // the window closes while it plays
  windows_.reset();
  EXPECT_GE(UserProgress().Progress().LastDays(1, UserProgress().Today()).back().SecondsListened, seconds + 1);
}

}  // namespace
}  // namespace lumaqi
