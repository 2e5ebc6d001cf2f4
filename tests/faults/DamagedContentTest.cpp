// The windows, built in this process, over a copy of the default program folder
// damaged in one place: what still works, what the user is told, and that a
// surah that cannot be shown leaves the page, the current verse and what Enter
// recites together.
#include <QFontDatabase>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/UGlobal.h"
#include "core/USkin.h"
#include "screens/AppWindows.h"
#include "screens/MessageBox.h"
#include "tests/faults/ProgramFolder.h"
#include "tools/lumaqi-shot/ShotDriver.h"

namespace lumaqi::test {
namespace {

namespace fs = std::filesystem;

// The entry cut to a third of its length.
TBytes CutShort(TBytes entry) {
  entry.resize(entry.size() / 3);
  return entry;
}

class DamagedContentTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(BinFolder()) / "Lumaqi.uxiv")) GTEST_SKIP() << "no default content: build the data";
    SetMessageSink([this](const std::string& text) { messages_.push_back(text); });
  }
  void TearDown() override {
    Close();
    SetMessageSink({});
  }

  // Loads the data store from the folder, then builds and shows the windows.
  TFormAppMain& Open(const TProgramFolder& folder) {
    InitializeDataStore(folder.Program().string() + "/", folder.Path("data").string() + "/", folder.Password());
    windows_ = std::make_unique<TAppWindows>();
    windows_->FormAppMain().show();
    return windows_->FormAppMain();
  }
  void Close() {
    windows_.reset();
    FinalizeDataStore();
    messages_.clear();
  }

  // The state after each step.
  std::vector<std::map<std::string, std::string>> Run(const std::vector<std::string>& steps) {
    return RunShotSteps(windows_->FormAppMain(), steps);
  }

  // Every message says what failed in the program's words, never in a library's.
  void ExpectOnlyOwnWords() const {
    for (const std::string& message : messages_) {
      for (const char* library : {"vector::", "_M_range_check", "basic_string", "std::"}) {
        EXPECT_EQ(message.find(library), std::string::npos) << message;
      }
    }
  }

  std::vector<std::string> messages_;
  std::unique_ptr<TAppWindows> windows_;
};

TEST_F(DamagedContentTest, ABadSkinPictureLeavesItsControlPlainAndTheRestOfTheWindowAsUsual) {
  for (const char* entry : {"Background.jpg", "MainClose.bmp", "Stop.bmp", "Play.bmp", "Pause.bmp"}) {
    SCOPED_TRACE(entry);
    TProgramFolder folder;
    folder.ChangeEntries({{entry, CutShort(folder.Entry(entry))}});
    folder.WriteFile("Lumaqi.conf", "ArchivePassword=" + folder.Password() + "\nVerseRepeat=3\nVersePauseMs=250\n");
    TFormAppMain& main = Open(folder);

    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find(entry), std::string::npos) << messages_[0];
    // The font, the memorization aids and the skin after the pictures are all in place.
    EXPECT_TRUE(QFontDatabase::families().contains("Velmoran Quran"));
    EXPECT_EQ(main.Recitation().Settings().VerseRepeat, 3);
    EXPECT_EQ(main.Recitation().Settings().VersePauseMs, 250);
    // The last thing the skin does: the last button's disabled caption takes the window colour.
    EXPECT_EQ(main.btnPlayMode.Fonts().Disabled().Color(), MainColor);
    EXPECT_EQ(Run({"Enter"}).at(0).at("playing"), "1");
    ExpectOnlyOwnWords();
    Close();
  }
}

// A surah whose text or pictures fail: the page, the state and the recitation stay with what is shown.
TEST_F(DamagedContentTest, ASurahThatCannotBeShownChangesNothing) {
  struct Case {
    const char* name;
    const char* damagedEntry;  // cut short in the archive, or nullptr
    bool shortArabicText;      // the Arabic text cut to Al-Faatihah after loading
    std::vector<std::string> steps;
    const char* says;
  };
  const Case cases[] = {
      {"title picture", "078.jpg", false, {"Right"},
       "Surah 78 cannot be shown: The picture 078.jpg could not be decoded"},
      {"verse count picture", "No040.bmp", false, {"Right"},
       "Surah 78 cannot be shown: No040.bmp is not a supported BMP picture"},
      {"Arabic text too short", nullptr, true, {"Right"},
       "Surah 78 cannot be shown: Quran.qtx has no line 8 (it has 7 lines)"},
      {"Arabic text too short, translation page", nullptr, true, {"Space", "Right"},
       "Verse 1 of surah 78 cannot be shown: Quran.qtx has no line 8 (it has 7 lines)"},
      // The translation page shows surah 78; the Arabic page cannot, and the state comes back to what it shows.
      {"Arabic page after the translation page", "078.jpg", false, {"Space", "Right", "Space"},
       "Surah 78 cannot be shown: The picture 078.jpg could not be decoded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TProgramFolder folder;
    if (c.damagedEntry != nullptr) folder.ChangeEntries({{c.damagedEntry, CutShort(folder.Entry(c.damagedEntry))}});
    TFormAppMain& main = Open(folder);
    if (c.shortArabicText) {
      const std::vector<std::u16string> faatihah(QuranLines.begin(), QuranLines.begin() + 7);
      QuranLines.Clear();
      for (const std::u16string& line : faatihah) QuranLines.Add(line);
    }
    const std::u16string shown = main.FormQuran()->PanelAyat.Caption();

    std::vector<std::string> steps = c.steps;
    steps.push_back("Enter");
    const auto states = Run(steps);

    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].rfind(c.says, 0), 0u) << messages_[0];
    const auto& afterFailure = states.at(c.steps.size() - 1);
    EXPECT_EQ(afterFailure.at("surah"), "1");
    EXPECT_EQ(afterFailure.at("verse"), "0");
    EXPECT_EQ(main.FormQuran()->PanelAyat.Caption(), shown);
    // Enter recites the verse on show.
    EXPECT_EQ(states.back().at("playing"), "1");
    EXPECT_EQ(states.back().at("verse"), "0");
    ExpectOnlyOwnWords();
    Close();
  }
}

// A chooser that cannot open is reported the same way from Ctrl+F1 and from a
// click on the translation page's surah title.
TEST_F(DamagedContentTest, AChooserThatFailsFromTheTranslationPagesTitleIsReportedLikeCtrlF1) {
  TProgramFolder folder;
  folder.ChangeEntries({{"Board.jpg", CutShort(folder.Entry("Board.jpg"))}});
  Open(folder);
  const auto states = Run({"Space", "Ctrl+F1"});
  EXPECT_EQ(states.back().at("page"), "compare");
  EXPECT_EQ(states.back().at("modal"), "none");
  ASSERT_EQ(messages_.size(), 1u);

  TFormCompare& compare = *windows_->FormCompare();
  for (TLabel* title : {compare.lblSurat, compare.lblArtiSurat}) {
    QTest::mouseClick(title, Qt::LeftButton, {}, QPoint(5, 5));
  }
  EXPECT_EQ(messages_, std::vector<std::string>(3, messages_[0]));
  EXPECT_NE(messages_[0].find("Board.jpg"), std::string::npos) << messages_[0];
  EXPECT_EQ(CurrentSurah, 1);
}

}  // namespace
}  // namespace lumaqi::test
