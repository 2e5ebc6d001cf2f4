// The main window over the default data: the keyboard map, the wheel rule, the
// line buttons, the hints and the skin cases, each as a table of steps whose
// state the driver reports after every step.
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QClipboard>

#include "core/LibStr.h"
#include "core/UGlobal.h"
#include "platform/base/Folders.h"
#include "platform/base/Settings.h"
#include "platform/qt/QtText.h"
#include "screens/Accessibility.h"
#include "screens/AppWindows.h"
#include "screens/FCompare.h"
#include "screens/FMemorize.h"
#include "screens/FQuran.h"
#include "screens/FSurah.h"
#include "screens/MessageBox.h"
#include "tests/support/ScopedEnvironment.h"
#include "text/UnizeText.h"
#include "tools/lumaqi-shot/ShotDriver.h"

namespace lumaqi {
namespace {

std::string BinFolder() {
  const char* folder = std::getenv("LUMAQI_BIN_DIR");
  return IncludeTrailingPathDelimiter(folder != nullptr ? folder : ".");
}

// What a step must leave; -1 (or "") is not checked.
struct TExpect {
  const char* step;
  int surah = -1;
  int verse = -1;
  int start = -1;
  const char* modal = "";
  int playing = -1;
  int paused = -1;
};

class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(userData_.isValid());
    LoadStore();
    SetMessageSink([this](const std::string& text) { messages_.push_back(text); });
  }
  void TearDown() override {
    windows_.reset();
    SetMessageSink({});
    FinalizeDataStore();
  }

  // The font file goes with each main window; loading the store extracts it again.
  void LoadStore() {
    FinalizeDataStore();
    InitializeDataStore(BinFolder(), IncludeTrailingPathDelimiter(userData_.path().toStdString()),
                        ReadArchivePassword(BinFolder()));
  }

  // Replaces a skin key's value, or drops the key with nullopt, before the windows exist.
  void SetSkinKey(const std::string& key, std::optional<std::string> value) {
    std::string text;
    for (const std::string& line : SkinSettings)
      if (line.rfind(key + "=", 0) != 0) text += line + "\r\n";
    if (value) text = key + "=" + *value + "\r\n" + text;
    SkinSettings.LoadFromBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  }

  TFormAppMain& Open() {
    windows_ = std::make_unique<TAppWindows>();
    windows_->FormAppMain().show();
    return windows_->FormAppMain();
  }
  TFormAppMain& Main() { return windows_->FormAppMain(); }

  std::vector<std::string> Run(const std::vector<std::string>& steps) {
    std::ostringstream out;
    TShotDriver driver(Main(), out);
    driver.Run(ParseShotSteps(steps));
    return driver.StateLines();
  }

  // Runs the steps as one sequence and checks each step's state.
  void RunTable(const std::vector<TExpect>& table) {
    std::vector<std::string> steps;
    for (const TExpect& row : table) steps.push_back(row.step);
    const std::vector<std::string> lines = Run(steps);
    ASSERT_EQ(lines.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
      SCOPED_TRACE(lines[i]);
      auto fields = StateFields(lines[i]);
      const TExpect& row = table[i];
      // A negative number or an empty text leaves the field unchecked.
      const auto expectNumber = [&fields](const char* name, int expected) {
        if (expected >= 0) {
          EXPECT_EQ(std::stoi(fields[name]), expected) << name;
        }
      };
      expectNumber("surah", row.surah);
      expectNumber("verse", row.verse);
      expectNumber("start", row.start);
      if (*row.modal != '\0') {
        EXPECT_EQ(fields["modal"], row.modal);
      }
      expectNumber("playing", row.playing);
      expectNumber("paused", row.paused);
    }
  }

  // A mouse step at the point (5, 5) of a control, in the main window's coordinates.
  std::string At(const std::string& step, const QWidget& control) {
    const QPoint at = control.mapTo(&Main(), QPoint(5, 5));
    return step + ":" + std::to_string(at.x()) + "," + std::to_string(at.y());
  }

  QTemporaryDir userData_;
  std::vector<std::string> messages_;
  std::unique_ptr<TAppWindows> windows_;
};

// Verse indices of the first verses: Al-Faatihah 0, surah 78 at 7, 79 at 47, 114 at 565.
TEST_F(MainWindowTest, ArrowsWalkTheSurahCycleBothWays) {
  Open();
  RunTable({
      {"Left", 114, 565, 0},   // next of 1 is 114
      {"Right", 1, 0, 0},      // previous of 114 is 1
      {"Right", 78, 7, 0},     // previous of 1 is 78
      {"Right", 79, 47, 0},    // previous of 78 is 79
      {"Left", 78, 7, 0},      // next of 79 is 78
      {"Left", 1, 0, 0},       // next of 78 is 1
  });
  EXPECT_TRUE(messages_.empty());
}

TEST_F(MainWindowTest, PagingAndJumpsStayWithinTheSurah) {
  Open();
  // Surah 78 has 40 verses (7..46) on more rows than a page holds.
  RunTable({{"Right", 78, 7, 0}, {"PageUp", 78, 7, 0}, {"PageDown", 78, 7, 4}});
  const int rows = Main().FormQuran()->PanelAyat.RowCount;
  const int lastPage = rows - Main().FormQuran()->PanelAyat.MaxRow();
  ASSERT_GT(lastPage, 4);
  RunTable({
      {"End", 78, 46, lastPage},   // the last verse stays current
      {"PageDown", 78, 46, lastPage},
      {"Home", 78, 7, 0},
      {"Up", 78, 7, 0},
      {"Down", 78, -1, 1},
      {"PageUp", 78, -1, 0},
  });
}

TEST_F(MainWindowTest, CtrlClickOnTheLineButtonsJumpsThenTheClickSteps) {
  TFormAppMain& main = Open();
  Run({"Right"});
  TUnizeTextViewer& viewer = main.FormQuran()->PanelAyat;
  const int lastPage = viewer.RowCount - viewer.MaxRow();

  Run({"Ctrl+" + At("click", main.btnNextLine)});
  // The click after the release makes the verse at the top of the last page current, unlike End.
  EXPECT_EQ(viewer.StartIndex(), lastPage);
  EXPECT_LT(CurrentVerse, 46);
  EXPECT_GT(CurrentVerse, 7);
  EXPECT_FALSE(main.ShowTimer.isActive());

  Run({"Ctrl+" + At("click", main.btnPrevLine)});
  EXPECT_EQ(viewer.StartIndex(), 0);
  EXPECT_EQ(CurrentVerse, 7);
}

// The hold is driven by the press and release steps; the test fires the
// repeat timer itself instead of waiting for it.
TEST_F(MainWindowTest, HoldingALineButtonRepeatsAfter500AndThenEvery100Milliseconds) {
  TFormAppMain& main = Open();
  Run({"Right"});
  TUnizeTextViewer& viewer = main.FormQuran()->PanelAyat;
  std::ostringstream out;
  TShotDriver driver(main, out);
  driver.Run({ParseShotStep(At("press", main.btnNextLine))});
  EXPECT_TRUE(main.ShowTimer.isActive());
  EXPECT_EQ(main.ShowTimer.interval(), 500);
  EXPECT_EQ(viewer.StartIndex(), 0);
  for (int step = 1; step <= 2; ++step) {
    ASSERT_TRUE(QMetaObject::invokeMethod(&main.ShowTimer, "timeout"));
    EXPECT_EQ(viewer.StartIndex(), step);
    EXPECT_EQ(main.ShowTimer.interval(), 100);
  }
  driver.Run({ParseShotStep(At("release", main.btnNextLine))});
  EXPECT_FALSE(main.ShowTimer.isActive());
  EXPECT_EQ(viewer.StartIndex(), 3);  // the click that follows the release steps once more
}

TEST_F(MainWindowTest, HoverComesOntoAControlAndOffItAgain) {
  TFormAppMain& main = Open();
  ASSERT_TRUE(main.btnClose.isVisible());
  std::ostringstream out;
  TShotDriver driver(main, out);
  driver.Run({ParseShotStep(At("hover", main.btnClose))});
  EXPECT_EQ(main.btnClose.State(), TSDImageButton::Hot);
  driver.Run({ParseShotStep(At("hover", main.btnAbout))});
  EXPECT_EQ(main.btnClose.State(), TSDImageButton::Up);
}

// A press held on the close button and released away from it closes nothing.
TEST_F(MainWindowTest, AReleaseAwayFromThePressedControlIsNoClick) {
  TFormAppMain& main = Open();
  Run({At("press", main.btnClose), At("release", main.btnAbout)});
  EXPECT_TRUE(main.isVisible());
  EXPECT_EQ(main.btnClose.State(), TSDImageButton::Up);
}

// Right after the surah changes, a right click finds the words where the new
// page shows them, as it does once the page has been on screen for a while.
TEST_F(MainWindowTest, ARightClickRightAfterASurahChangeUsesTheNewPage) {
  TFormAppMain& main = Open();
  const TUnizeTextViewer& viewer = main.FormQuran()->PanelAyat;
  const QPoint word = viewer.mapTo(&main, QPoint(viewer.width() / 2, viewer.height() * 7 / 8));
  const std::string click = "rclick:" + std::to_string(word.x()) + "," + std::to_string(word.y());
  const auto settled = StateFields(Run({"Right", "wait:100", click}).at(2));
  Run({"Enter", "Left", "wait:100"});  // Al-Faatihah on the screen again
  const auto atOnce = StateFields(Run({"Right", click}).at(1));
  EXPECT_EQ(settled.at("surah"), "78");
  EXPECT_EQ(settled.at("playing"), "1");
  EXPECT_GT(std::stoi(settled.at("verse")), 7);
  EXPECT_EQ(atOnce.at("verse"), settled.at("verse"));
  EXPECT_EQ(atOnce.at("playing"), "1");
}

TEST_F(MainWindowTest, MouseStepsOutOfOrderAreRefused) {
  for (const std::vector<std::string>& steps :
       {std::vector<std::string>{"release:1,1"}, {"press:1,1", "press:2,2"}, {"press:1,1", "click:2,2"},
        {"press:1,1", "release:1,1", "release:1,1"}}) {
    EXPECT_THROW(ParseShotSteps(steps), Exception) << steps.back();
  }
  EXPECT_NO_THROW(ParseShotSteps({"press:1,1", "hover:5,5", "wait:10", "Ctrl+release:5,5", "Shift+rclick:3,4"}));
}

TEST_F(MainWindowTest, AStepNamingACommandPressesItsKey) {
  Open();
  RunTable({{"next-surah", 114}, {"prev-surah", 1}, {"surah-end", 1, 6}, {"surah-chooser", -1, -1, -1, "surah"}});
  EXPECT_THROW(ParseShotStep("Ctrl+next-surah"), Exception);
  EXPECT_THROW(ParseShotStep("no-such-command"), Exception);
}

TEST_F(MainWindowTest, ModifiersSelectTheSecondTableOnly) {
  Open();
  struct Case {
    const char* step;
    const char* modal;
    int surah;
  };
  for (const Case& c : {Case{"Alt+Left", "none", 1}, Case{"Shift+Left", "none", 1}, Case{"Ctrl+Left", "none", 1},
                        Case{"Ctrl+F12", "none", 1}, Case{"Shift+F12", "none", 1}, Case{"F12", "none", 1},
                        Case{"Ctrl+Shift+F12", "credits", 1}, Case{"Ctrl+Shift+Alt+F12", "credits", 1},
                        Case{"Ctrl+F1", "surah", 1}, Case{"Alt+F1", "none", 1}, Case{"F1", "help", 1},
                        Case{"F5", "about", 1}, Case{"Shift+F5", "none", 1}}) {
    SCOPED_TRACE(c.step);
    const auto fields = StateFields(Run({c.step}).at(0));
    EXPECT_EQ(fields.at("modal"), c.modal);
    EXPECT_EQ(std::stoi(fields.at("surah")), c.surah);
  }
}

TEST_F(MainWindowTest, TheChooserOpenedByCtrlF1TakesTheNextSteps) {
  Open();
  // Cell (column 4, row 1) of the grid is surah 78; the chooser closes on it.
  RunTable({{"Ctrl+F1", 1, 0, 0, "surah"}, {"click:540,40", 78, 7, 0, "none"}});
}

TEST_F(MainWindowTest, EscLeavesTheChooserWithoutAChoiceAndThenQuits) {
  TFormAppMain& main = Open();
  RunTable({{"Right", 78, 7, 0}, {"Ctrl+F1", 78, 7, 0, "surah"}, {"Esc", 78, 7, 0, "none"}});
  EXPECT_TRUE(main.isVisible());
  Run({"Esc"});
  EXPECT_FALSE(main.isVisible());
}

TEST_F(MainWindowTest, TheWindowSystemsTitleNamesTheSurahAndVerse) {
  TFormAppMain& main = Open();
  Run({"Right"});
  main.WindowTitle.Refresh();
  EXPECT_EQ(main.windowTitle().toStdString(), "An-Naba 78:1 \u2014 Lumaqi Player");
  // Verse index 18 is the twelfth verse of surah 78.
  EXPECT_EQ(TWindowTitle::Text(78, 18), "An-Naba 78:12 \u2014 Lumaqi Player");
  EXPECT_EQ(TWindowTitle::Text(1, 6), "Al-Faatihah 1:7 \u2014 Lumaqi Player");
  // A verse outside the surah, or no surah yet: the program's name alone.
  EXPECT_EQ(TWindowTitle::Text(78, 6), "Lumaqi Player");
  EXPECT_EQ(TWindowTitle::Text(0, 0), "Lumaqi Player");
}

TEST_F(MainWindowTest, EnterStartsAndStopsShiftEnterPausesAndResumes) {
  Open();
  RunTable({
      {"Shift+Enter", -1, -1, -1, "", 0, 0},  // nothing while stopped
      {"Enter", -1, -1, -1, "", 1, 0},
      {"Shift+Enter", -1, -1, -1, "", 1, 1},
      {"Shift+Enter", -1, -1, -1, "", 1, 0},
      {"Enter", -1, -1, -1, "", 0, 0},  // Enter never pauses
  });
}

TEST_F(MainWindowTest, LineStepsAndTheWheelWaitWhileReciting) {
  Open();
  RunTable({
      {"Right", 78, 7, 0},
      {"wheel:-1", 78, -1, 1},  // towards the user: the next row
      {"wheel:1", 78, -1, 0},
      {"Enter", 78, 7, 0, "", 1},
      {"Down", 78, 7, 0, "", 1},
      {"wheel:-1", 78, 7, 0, "", 1},
      {"Shift+Enter", 78, 7, 0, "", 1, 1},  // paused counts as reciting
      {"Down", 78, 7, 0, "", 1, 1},
      {"PageDown", 78, 7, 4, "", 0},  // stops first, then pages
      {"Enter", 78, -1, -1, "", 1},
      {"Left", 1, 0, 0, "", 0},  // a surah step stops too
  });
}

TEST_F(MainWindowTest, InsertTogglesContinuousPlay) {
  TFormAppMain& main = Open();
  EXPECT_TRUE(main.Recitation().ContinuousPlay());
  Run({"Insert"});
  EXPECT_FALSE(main.Recitation().ContinuousPlay());
  Run({"Insert"});
  EXPECT_TRUE(main.Recitation().ContinuousPlay());
}

TEST_F(MainWindowTest, EscClosesTheWindow) {
  TFormAppMain& main = Open();
  Run({"Esc"});
  EXPECT_FALSE(main.isVisible());
}

TEST_F(MainWindowTest, CaptionsAndHintsComeFromTheLanguageTexts) {
  TFormAppMain& main = Open();
  const std::pair<std::string, std::string> expected[] = {
      {main.pnlCaption.Caption(), LanguageText("Main", "Title")},
      {main.btnAbout.Caption(), LanguageText("Main", "About")},
      {main.btnExit.Caption(), LanguageText("Main", "Exit")},
      {main.btnMode.Hint(), LanguageText("Main", "Show Translation")},
      {main.btnPrevLine.Hint(), LanguageText("Main", "Prev Line")},
      {main.btnNextLine.Hint(), LanguageText("Main", "Next Line")},
      {main.btnPrevSurah.Hint(), LanguageText("Main", "Prev Chapter")},
      {main.btnNextSurah.Hint(), LanguageText("Main", "Next Chapter")},
      {main.btnPlayMode.Hint(), LanguageText("Main", "Continuous On")},
      {main.btnplay.Hint(), LanguageText("Main", "Play")},
      {main.btnStop.Hint(), LanguageText("Main", "Stop")},
      {main.btnClose.Hint(), LanguageText("Main", "Close")},
  };
  for (const auto& [shown, text] : expected) {
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(shown, text);
  }
  EXPECT_EQ(main.btnNextSurah.Caption(), "<-");
  EXPECT_EQ(main.btnPrevSurah.Caption(), "->");
}

// The mode button names the page a click shows, the continuous button its state.
TEST_F(MainWindowTest, TheModeAndContinuousButtonsSayWhatTheyDoNow) {
  TFormAppMain& main = Open();
  Run({"Space", "Insert"});
  EXPECT_EQ(main.btnMode.Hint(), LanguageText("Main", "Show Arabic"));
  EXPECT_EQ(main.btnPlayMode.Hint(), LanguageText("Main", "Continuous Off"));
  EXPECT_EQ(main.btnPlayMode.accessibleName().toStdString(), main.btnPlayMode.Hint());
  Run({"Space", "Insert"});
  EXPECT_EQ(main.btnMode.Hint(), LanguageText("Main", "Show Translation"));
  EXPECT_EQ(main.btnPlayMode.Hint(), LanguageText("Main", "Continuous On"));
}

TEST_F(MainWindowTest, WindowTakesTheSkinsClientSizeAndRegistersTheFontForItsLife) {
  SetSkinKey("Main.ClientWidth", "790");
  TFormAppMain& main = Open();
  EXPECT_EQ(main.width(), 790);
  EXPECT_EQ(main.height(), 572);
  EXPECT_TRUE(main.btnClose.isVisible());
  EXPECT_TRUE(QFontDatabase::families().contains("Velmoran Quran"));
  const std::string fontFile = UserDataFolder + FontFileName;
  EXPECT_TRUE(FileExists(fontFile));
  windows_.reset();
  EXPECT_FALSE(QFontDatabase::families().contains("Velmoran Quran"));
  EXPECT_FALSE(FileExists(fontFile));
}

// A folder name is any bytes on Linux: a Latin-1 home folder ("caf\xE9") is no UTF-8.
TEST_F(MainWindowTest, TheFontRegistersFromAFolderWhoseNameIsNotUtf8) {
  const std::string folder = IncludeTrailingPathDelimiter(userData_.path().toStdString()) + "caf\xE9/";
  FinalizeDataStore();
  InitializeDataStore(BinFolder(), folder, ReadArchivePassword(BinFolder()));
  ASSERT_TRUE(FileExists(folder + FontFileName));
  Open();
  EXPECT_TRUE(QFontDatabase::families().contains("Velmoran Quran"));
  windows_.reset();
  EXPECT_FALSE(FileExists(folder + FontFileName));
  std::filesystem::remove_all(folder);
}

TEST_F(MainWindowTest, AClientSizeBelowTheMinimumGivesTheMinimumOnTheScreen) {
  SetSkinKey("Main.ClientWidth", "0");
  SetSkinKey("Main.ClientHeight", "-40");
  TFormAppMain& main = Open();
  EXPECT_EQ(main.size(), QSize(200, 150));
  EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(main.frameGeometry()));
}

TEST_F(MainWindowTest, OnlyShowCaptionZeroHidesTheTitle) {
  struct Case {
    std::optional<std::string> value;
    bool shown;
  };
  for (const Case& c : {Case{std::nullopt, true}, Case{"0", false}, Case{"1", true}, Case{"00", true}}) {
    SCOPED_TRACE(c.value.value_or("(absent)"));
    SetSkinKey("Main.ShowCaption", c.value);
    TFormAppMain& main = Open();
    EXPECT_EQ(main.pnlCaption.Caption(), c.shown ? LanguageText("Main", "Title") : "");
    windows_.reset();
    LoadStore();
  }
}

TEST_F(MainWindowTest, ShowBtnCloseZeroKeepsTheCloseButtonHidden) {
  SetSkinKey("Main.ShowBtnClose", "0");
  TFormAppMain& main = Open();
  EXPECT_FALSE(main.btnClose.isVisible());
  Run({"Esc"});
  EXPECT_FALSE(main.isVisible());
}

TEST_F(MainWindowTest, ABadSkinNumberIsShownAndTheKeysBeforeItStayApplied) {
  SetSkinKey("Main.BtnAbout.Left", "500");
  SetSkinKey("Main.BtnExit.Left", "600");
  SetSkinKey("Main.BtnExit.Top", "4 8");
  SetSkinKey("Main.BtnPrevLine.Left", "1");
  TFormAppMain& main = Open();
  ASSERT_FALSE(messages_.empty());
  EXPECT_EQ(messages_.front(), "'4 8' is not a valid integer value");
  EXPECT_EQ(main.btnAbout.x(), 500);
  EXPECT_EQ(main.btnExit.x(), 600);
  EXPECT_EQ(main.btnExit.y(), 488);       // its design value
  EXPECT_EQ(main.btnPrevLine.x(), 393);   // never reached
  EXPECT_TRUE(main.isVisible());          // the window opens all the same
  EXPECT_EQ(CurrentSurah, 1);
}

TEST_F(MainWindowTest, ABadPageSkinNumberIsShownAndBothPagesOpenWithTheirDesignValues) {
  SetSkinKey("Quran.ImgSurat.Left", "300");
  SetSkinKey("Quran.ImgSuratKe.Left", "x");
  SetSkinKey("Quran.LblSuratKe.Left", "1");
  SetSkinKey("Compare.LblSurat.Left", "250");
  SetSkinKey("Compare.LblArtiSurat.Left", "y");
  SetSkinKey("Compare.LblTitleSuratKe.Left", "1");
  TFormAppMain& main = Open();
  EXPECT_EQ(messages_, (std::vector<std::string>{"'x' is not a valid integer value",
                                                 "'y' is not a valid integer value"}));
  ASSERT_NE(windows_->FormQuran(), nullptr);
  ASSERT_NE(windows_->FormCompare(), nullptr);
  const TFormQuran& quran = *windows_->FormQuran();
  EXPECT_EQ(quran.ImgSurat.x(), 300);
  EXPECT_EQ(quran.ImgSuratKe.x(), 594);  // its design value
  EXPECT_EQ(quran.NoSuratKe.x(), 601);   // never reached
  const TFormCompare& compare = *windows_->FormCompare();
  EXPECT_EQ(compare.lblSurat->x(), 250);
  EXPECT_EQ(compare.lblArtiSurat->x(), 244);
  EXPECT_EQ(compare.lblTitleSuratKe->x(), 582);
  // Both pages take their turn on the board and show the text.
  RunTable({{"Left", 114, 565}, {"Space", 114, 565}, {"Right", 1, 0}, {"Space", 1, 0}});
  EXPECT_TRUE(quran.isVisible());
  EXPECT_FALSE(quran.PanelAyat.Caption().empty());
  EXPECT_TRUE(main.btnMode.isEnabled());
  EXPECT_EQ(messages_.size(), 2U);
}

// --- Real Arabic text, screen readers and keyboard navigation ---------------------

QString ClipboardText() { return QGuiApplication::clipboard()->text(); }

QString VerseWithReference(int verse, const char* reference) {
  return WideToQString(UthmaniLines[verse]) + " " + reference;
}

// Unicode words first..last of a verse, joined by spaces.
QString UnicodeWords(int verse, int first, int last) {
  std::vector<std::u16string> words;
  SplitWords(words, UthmaniLines[verse]);
  return WideToQString(JoinWords(words, first, last - first + 1));
}

// Drags the left button from one word of the page to another (numbers of the words on show).
void DragOverWords(TUnizeTextViewer& viewer, int from, int to) {
  viewer.grab();  // lays out the words where they are drawn
  const auto centre = [&](int word) {
    const TRect& r = viewer.TextLayout.WordRects.at(word);
    return QPointF((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, at, viewer.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&viewer, &event);
  };
  send(QEvent::MouseButtonPress, centre(from), Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, centre(to), Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, centre(to), Qt::LeftButton, Qt::NoButton);
}

TEST_F(MainWindowTest, CtrlCCopiesTheArabicInUnicodeWithItsReferenceOnBothPages) {
  TFormAppMain& main = Open();
  ASSERT_EQ(UthmaniLines.Count(), 571);
  Run({"copy"});
  EXPECT_EQ(ClipboardText(), VerseWithReference(0, "(QS 1:1)"));
  EXPECT_EQ(ClipboardText().front(), QChar(0x0628));  // real Arabic letters, not the font's private ones

  // Selected words: two of verse 1; then the last of verse 1 over its number mark into verse 2.
  TUnizeTextViewer& viewer = windows_->FormQuran()->PanelAyat;
  DragOverWords(viewer, 1, 2);
  Run({"copy"});
  EXPECT_EQ(ClipboardText(), UnicodeWords(0, 1, 2) + " (QS 1:1)");
  DragOverWords(viewer, 3, 5);
  Run({"copy"});
  EXPECT_EQ(ClipboardText(), UnicodeWords(0, 3, 3) + " " + UnicodeWords(1, 0, 0) + " (QS 1:1-2)");
  // The caption bar confirms the copy by its reference for a while, then the title is back.
  EXPECT_EQ(main.pnlCaption.Caption(), FillMark(LanguageText("Main", "Copied"), "%1", "QS 1:1-2"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return main.pnlCaption.Caption() == LanguageText("Main", "Title"); }, 5000));

  // The translation page adds the translation, each with its reference.
  Run({"Left", "Space", "Down", "copy"});
  EXPECT_TRUE(main.CompareShowing());
  EXPECT_EQ(ClipboardText(), VerseWithReference(566, "(QS 114:2)") + "\n" + WideToQString(LeftTextLines[566]) +
                                 " (QS 114:2)");
}

// A selection is drawn in a colour of its own; recited words keep the recitation's.
TEST_F(MainWindowTest, TheSelectionHasItsOwnColourApartFromTheRecitedWords) {
  TFormAppMain& main = Open();
  TUnizeTextViewer& viewer = windows_->FormQuran()->PanelAyat;
  ASSERT_NE(viewer.TextLayout.SelectionFontColor, viewer.TextLayout.SelectedFontColor);
  DragOverWords(viewer, 1, 2);
  EXPECT_EQ(viewer.TextLayout.WordColor(1), viewer.TextLayout.SelectionFontColor);
  Run({"Enter", "wait:100"});
  ASSERT_TRUE(main.IsPlaying());
  const int marked = static_cast<int>(std::find(viewer.TextLayout.WordSelected.begin(),
                                                viewer.TextLayout.WordSelected.end(), true) -
                                      viewer.TextLayout.WordSelected.begin());
  ASSERT_LT(marked, static_cast<int>(viewer.TextLayout.WordSelected.size()));
  EXPECT_EQ(viewer.TextLayout.WordColor(marked), viewer.TextLayout.SelectedFontColor);
}

// A page scrolled down shows words further into the surah than the current
// verse: the selection is copied from where it lies, whatever verse is current.
TEST_F(MainWindowTest, CtrlCCopiesTheSelectedWordsOfAScrolledPage) {
  Open();
  TUnizeTextViewer& viewer = windows_->FormQuran()->PanelAyat;
  // Surah 78's verses 1..40 are verse indices 7..46.
  for (const char* scroll : {"PageDown", "End"}) {
    SCOPED_TRACE(scroll);
    Run({"Right", "Home", scroll});
    ASSERT_GT(viewer.StartIndex(), 0);
    // The first verse that begins on the page's top row or below it.
    const std::vector<std::int32_t>& offsets = windows_->FormQuran()->VerseWordOffsets();
    const int top = viewer.TextLayout.RowFirstWord.at(static_cast<std::size_t>(viewer.StartIndex()));
    const auto shown = std::find_if(offsets.begin(), offsets.end(), [&](std::int32_t word) { return word >= top; });
    ASSERT_NE(shown, offsets.end());
    const int number = static_cast<int>(shown - offsets.begin()) + 1;
    ASSERT_GT(number, 1);
    DragOverWords(viewer, *shown - top, *shown - top + 1);
    Run({"copy"});
    const QString reference = QString("(QS 78:%1)").arg(number);
    EXPECT_EQ(ClipboardText(), UnicodeWords(6 + number, 0, 1) + " " + reference);
    Run({"Left"});  // back to Al-Faatihah, and the selection is gone
  }
}

TEST_F(MainWindowTest, EveryKindOfControlHasAnAccessibleNameAndRole) {
  InstallAccessibility();
  TFormAppMain& main = Open();
  Run({"Space"});  // the translation page names its columns when it is first shown
  TFormQuran& quran = *windows_->FormQuran();
  TFormCompare& compare = *windows_->FormCompare();
  struct Case {
    QWidget* control;
    QAccessible::Role role;
    std::string name;
  };
  const Case cases[] = {
      {&main.btnAbout, QAccessible::Button, LanguageText("Main", "About")},             // by its caption
      {&main.btnNextSurah, QAccessible::Button, LanguageText("Main", "Next Chapter")},  // a symbol: by its hint
      {&main.btnplay, QAccessible::Button, LanguageText("Main", "Play")},               // a picture only
      {&main.btnClose, QAccessible::Button, LanguageText("Main", "Close")},             // the image button
      {&main.pnlCaption, QAccessible::TitleBar, LanguageText("Main", "Title")},
      {&quran, QAccessible::Pane, LanguageText("Quran", "Page")},
      {&quran.PanelAyat, QAccessible::StaticText, LanguageText("Quran", "Text")},
      {&quran.ImgSurat, QAccessible::Graphic, SurahNames[0]},
      {&compare, QAccessible::Pane, LanguageText("Compare", "Page")},
      {compare.lblSurat, QAccessible::StaticText, SurahNames[0]},
      {compare.pnlRight, QAccessible::StaticText, compare.lblRightCaption->Caption()},
      {compare.SBLeft, QAccessible::ScrollBar, compare.lblLeftCaption->Caption()},
      {&compare.SBLeft->FirstButton(), QAccessible::Button, LanguageText("Compare", "Scroll Up")},
  };
  for (const Case& c : cases) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(c.control);
    ASSERT_NE(accessible, nullptr);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(accessible->role(), c.role);
    EXPECT_FALSE(c.name.empty());
    EXPECT_EQ(accessible->text(QAccessible::Name), AnsiToQString(c.name));
    if (c.role == QAccessible::Button) {
      ASSERT_NE(accessible->actionInterface(), nullptr);
      EXPECT_EQ(accessible->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
    }
  }
  QAccessibleValueInterface* bar = QAccessible::queryAccessibleInterface(compare.SBLeft)->valueInterface();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->currentValue().toInt(), compare.SBLeft->Position());

  // The press action is the button's click: the mode button goes back to the Arabic page.
  QAccessible::queryAccessibleInterface(&main.btnMode)->actionInterface()->doAction(
      QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(main.QuranShowing());

  // The chooser's painted cells: one list item per surah, the carried ones pressable.
  TFormSurah chooser({0, 0}, &main);
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(&chooser);
  ASSERT_EQ(grid->childCount(), 114);
  QAccessibleInterface* naba = grid->child(77);
  EXPECT_EQ(naba->role(), QAccessible::ListItem);
  EXPECT_EQ(naba->text(QAccessible::Name), AnsiToQString("078.  " + SurahNames[77] + ", " + TFormSurah::ProgressText(78)));
  EXPECT_TRUE(TFormSurah::ProgressText(78).starts_with("0/40 "));
  EXPECT_EQ(grid->indexOfChild(naba), 77);
  EXPECT_TRUE(grid->child(1)->state().disabled);  // surah 2 is not carried
  naba->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(chooser.ChosenSurah(), 78);
}

TEST_F(MainWindowTest, TheArabicViewersReadTheVerseInUnicode) {
  InstallAccessibility();
  Open();
  const auto readText = [](QWidget* viewer) {
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(viewer)->textInterface();
    return text != nullptr ? text->text(0, text->characterCount()) : QString("(no text interface)");
  };
  QWidget* arabic = &windows_->FormQuran()->PanelAyat;
  EXPECT_EQ(readText(arabic), VerseWithReference(0, "(QS 1:1)"));
  Run({"Left"});
  EXPECT_EQ(readText(arabic), VerseWithReference(565, "(QS 114:1)"));
  Run({"Space"});
  const TFormCompare& compare = *windows_->FormCompare();
  EXPECT_EQ(readText(compare.pnlRight), VerseWithReference(565, "(QS 114:1)"));
  EXPECT_EQ(readText(compare.pnlLeft), WideToQString(compare.pnlLeft->Caption()));  // the translation as shown
}

TEST_F(MainWindowTest, TabReachesTheButtonsWhereSpaceAndEnterPressThem) {
  TFormAppMain& main = Open();
  main.activateWindow();
  if (!QTest::qWaitForWindowActive(&main)) GTEST_SKIP() << "no active window on this platform";
  const QImage unfocused = main.btnAbout.grab().toImage();
  const auto state = [&](const std::vector<std::string>& steps) { return StateFields(Run(steps).back()); };
  // The first stop is the play button: Space plays, a second Tab reaches stop and Enter stops.
  EXPECT_EQ(state({"Tab", "Space"}).at("playing"), "1");
  EXPECT_EQ(main.focusWidget(), &main.btnplay);
  EXPECT_EQ(state({"Tab", "Enter"}).at("playing"), "0");
  // Other keys still reach the window.
  EXPECT_EQ(state({"Left"}).at("surah"), "114");
  // A click gives the keys back to the window: Space switches the page again.
  EXPECT_EQ(state({At("click", main.Board), "Space"}).at("page"), "compare");
  EXPECT_EQ(main.focusWidget(), &main);
  // The focused button shows it.
  main.btnAbout.setFocus(Qt::TabFocusReason);
  EXPECT_NE(main.btnAbout.grab().toImage(), unfocused);
}

TEST_F(MainWindowTest, TabVisitsEveryButtonOnceInTheOrderOfTheirGroups) {
  TFormAppMain& main = Open();
  main.activateWindow();
  if (!QTest::qWaitForWindowActive(&main)) GTEST_SKIP() << "no active window on this platform";
  // Stop is passed over: it is disabled while nothing plays.
  const std::vector<QWidget*> expected = {&main.btnplay,      &main.btnPlayMode,  &main.btnRecitation, &main.btnPrevLine,
                                          &main.btnNextLine,  &main.btnNextSurah, &main.btnMode,       &main.btnPrevSurah,
                                          &main.btnMemorize,  &main.btnAbout,     &main.btnExit,       &main.btnClose,
                                          &main};
  std::vector<QWidget*> visited;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    Run({"Tab"});
    visited.push_back(main.focusWidget());
  }
  EXPECT_EQ(visited, expected);
}

TEST_F(MainWindowTest, TheMemorizationPanelCountsInTheEnglishSingularAndPlural) {
  const QTemporaryDir config;
  const test::TScopedEnvironment environment("XDG_CONFIG_HOME", config.path().toStdString());
  ASSERT_TRUE(QDir().mkpath(config.filePath("Velmoran/Lumaqi")));
  QFile file(config.filePath("Velmoran/Lumaqi/Lumaqi.conf"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("Language=en\n");
  file.close();
  LoadStore();
  struct TShownPanel : TFormMemorize {
    using TFormMemorize::FormShow;
    using TFormMemorize::TFormMemorize;
  };
  TMemorizationSettings settings;
  settings.VerseRepeat = 1;
  settings.RangeRepeat = 2;
  TShownPanel panel(settings, 0);
  panel.FormShow();
  EXPECT_EQ(panel.rowRepeat.lblValue.Caption(), "1 time");
  EXPECT_EQ(panel.rowRangeRepeat.lblValue.Caption(), "2 times");
}

// A switch that is on looks pressed and carries a check mark; one that is off has neither.
TEST_F(MainWindowTest, TheMemorizationPanelsSwitchesShowOnWithACheckMark) {
  struct TShownPanel : TFormMemorize {
    using TFormMemorize::FormShow;
    using TFormMemorize::TFormMemorize;
  };
  TMemorizationSettings settings;
  settings.PauseAsVerse = true;
  TShownPanel panel(settings, 0);
  panel.FormShow();
  EXPECT_TRUE(panel.btnPauseAsVerse.Down());
  EXPECT_GT(panel.btnPauseAsVerse.Glyph().Width(), 0);
  EXPECT_FALSE(panel.btnRange.Down());
  EXPECT_EQ(panel.btnRange.Glyph().Width(), 0);
  QTest::mouseClick(&panel.btnRange, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(panel.btnRange.Down());
  EXPECT_GT(panel.btnRange.Glyph().Width(), 0);
  QTest::mouseClick(&panel.btnPauseAsVerse, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_FALSE(panel.btnPauseAsVerse.Down());
  EXPECT_EQ(panel.btnPauseAsVerse.Glyph().Width(), 0);
}

// The panel's controls by the default skin's places: minus buttons at x 124,
// plus buttons at x 208, rows from y 74 and 27 apart (verse repeat, from, to,
// range repeat, pause, speed); the range switch at x 238 on the second row.
TEST_F(MainWindowTest, TheMemorizationPanelSetsTheAidsMarksThePageAndTheNextStartFindsThem) {
  const QTemporaryDir config;
  const test::TScopedEnvironment environment("XDG_CONFIG_HOME", config.path().toStdString());
  Open();
  const std::vector<std::string> lines =
      Run({"Right", "F6", "click:243,106", "click:213,133", "click:213,133", "click:213,79", "click:213,79",
           "click:129,214", "click:213,187", "click:213,187", "Esc"});
  EXPECT_EQ(StateFields(lines[1])["modal"], "memorize");
  const std::map<std::string, std::string> expected = {{"modal", "none"}, {"surah", "78"},   {"verse", "7"},
                                                       {"repeat", "3"},   {"range", "1-3"},  {"speed", "0.75"},
                                                       {"pause", "2000"}};
  std::map<std::string, std::string> fields = StateFields(lines.back());
  for (const auto& [name, value] : expected) EXPECT_EQ(fields[name], value) << name;

  // The verse-number marks of 78:1 to 78:3, the current one in the highlight colour; none while reciting.
  const TUnizeText& layout = windows_->FormQuran()->PanelAyat.TextLayout;
  ASSERT_EQ(layout.WordColors.size(), 3U);
  EXPECT_EQ(layout.WordColors.begin()->second, layout.SelectedFontColor);
  EXPECT_NE(layout.WordColors.rbegin()->second, layout.SelectedFontColor);
  Run({"Enter"});
  EXPECT_TRUE(layout.WordColors.empty());
  Run({"Enter"});
  EXPECT_EQ(layout.WordColors.size(), 3U);

  windows_.reset();
  LoadStore();
  Open();
  fields = StateFields(Run({"wait:0"}).at(0));
  for (const auto& [name, value] : expected) {
    if (name != "surah" && name != "verse") {
      EXPECT_EQ(fields[name], value) << name;
    }
  }
}

// J switches the tajweed colours of the Arabic text on both pages, writes the choice
// into the user's Lumaqi.conf beside its other lines, and the next start comes up with it.
TEST_F(MainWindowTest, JSwitchesTheTajweedColoursAndTheNextStartKeepsThem) {
  const QTemporaryDir config;
  const test::TScopedEnvironment environment("XDG_CONFIG_HOME", config.path().toStdString());
  QDir().mkpath(config.filePath("Velmoran/Lumaqi"));
  QFile file(config.filePath("Velmoran/Lumaqi/Lumaqi.conf"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("Speed=0.75\n");
  file.close();
  const auto saved = [&] {
    QFile settings(file.fileName());
    return settings.open(QIODevice::ReadOnly) ? settings.readAll().toStdString() : std::string();
  };
  Open();
  const TUnizeText& layout = windows_->FormQuran()->PanelAyat.TextLayout;
  EXPECT_TRUE(layout.WordCharColors.empty());
  EXPECT_EQ(StateFields(Run({"J"}).at(0))["tajweed"], "1");
  EXPECT_FALSE(layout.WordCharColors.empty());
  EXPECT_EQ(saved(), "Speed=0.75\nTajweed=1\n");
  Run({"Space"});
  const TUnizeText& arabicColumn = windows_->FormCompare()->pnlRight->TextLayout;
  ASSERT_EQ(RightTextKind, TextKindQuran);
  EXPECT_EQ(arabicColumn.WordCharColors.size(), arabicColumn.Words.size() - 1);  // all but the verse's mark

  windows_.reset();
  LoadStore();
  Open();
  EXPECT_EQ(StateFields(Run({"wait:0"}).at(0))["tajweed"], "1");
  EXPECT_EQ(StateFields(Run({"J"}).at(0))["tajweed"], "0");
  EXPECT_TRUE(windows_->FormQuran()->PanelAyat.TextLayout.WordCharColors.empty());
  EXPECT_TRUE(windows_->FormCompare()->pnlRight->TextLayout.WordCharColors.empty());
  EXPECT_EQ(saved(), "Speed=0.75\nTajweed=0\n");
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace lumaqi
