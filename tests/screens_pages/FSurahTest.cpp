// The surah chooser: cells and their surahs, which cells react, the hover
// colour, the click that chooses, the keyboard, the ways out without a
// choice, placement and the names it needs.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "core/LocalDay.h"
#include "core/UGlobal.h"
#include "core/VerseIndex.h"
#include "core/USkin.h"
#include "platform/base/SysUtils.h"
#include "screens/DialogFont.h"
#include "screens/FSurah.h"
#include "screens/ScreenCursor.h"
#include "screens/UserProgress.h"
#include "tests/controls_misc/MouseDriver.h"
#include "tests/screens_pages/PageFixture.h"

namespace lumaqi {
namespace {

// Every helper is static and reads the chooser's drawn picture, so one fixture serves choosers
// built inside each test case.
class SurahChooserTest : public test::ContentTest {
 protected:
  // A point inside the cell of the surah, on its number.
  static QPoint InCell(const TFormSurah& chooser, int surah) {
    // For any surah the point is its cell origin moved 4 right and 5 down, which lands it inside
    // that cell.
    const TPoint at = chooser.CellOrigin(surah);
    return {at.x + 4, at.y + 5};
  }

  // Pixels of the cell's text in the hover colour, and in the normal colour.
  static int HoverPixels(const TFormSurah& chooser, int surah) { return PixelsIn(chooser, surah, "Main.SelectedFontColor"); }
  static int NormalPixels(const TFormSurah& chooser, int surah) { return PixelsIn(chooser, surah, "Main.FontColor"); }

  // The key is cut at fixed places: "Main.SelectedFontColor" gives section "Main" (characters 0 to
  // 3) and key "SelectedFontColor" (from character 5). This only works for four-letter sections.
  // Pixels are counted in a box of SWidth by SHeight at the cell origin, with a tolerance of 24.
  static int PixelsIn(const TFormSurah& chooser, int surah, const std::string& colourKey) {
    const TPoint at = chooser.CellOrigin(surah);
    const TRect cell = Bounds(at.x, at.y, SkinInteger("Surah", "SWidth"), SkinInteger("Surah", "SHeight"));
    const TColor colour = SkinInteger(colourKey.substr(0, 4), colourKey.substr(5));
    return test::CountPixelsNear(chooser.Picture().Image(), cell, colour, 24);
  }
};

// Numbering runs down each column, and every result here fits 19 rows a column: (4,2) gives
// 4*19+2+1 = 79, and (5,18) gives 5*19+18+1 = 114.
TEST_F(SurahChooserTest, CellsHoldTheirSurahsColumnByColumn) {
  EXPECT_EQ(TFormSurah::SurahOfCell(0, 0), 1);
  EXPECT_EQ(TFormSurah::SurahOfCell(0, 1), 2);
  EXPECT_EQ(TFormSurah::SurahOfCell(4, 2), 79);
  EXPECT_EQ(TFormSurah::SurahOfCell(5, 18), 114);
}

// The text is measured on a 1 by 1 bitmap only to get the dialog font at size 8. Each string must
// leave 6 pixels before the next column.
TEST_F(SurahChooserTest, EveryNameFitsItsCellWithAGapAndTheGridFitsTheWindow) {
  // Measured in the chooser's own font, as it draws: the number, a full stop,
  // two spaces and the name.
  TBitmap measure(1, 1);
  measure.Canvas().Font.SetName(DialogFontName());
  measure.Canvas().Font.SetSize(8);
  const int cellWidth = SkinInteger("Surah", "SWidth");
  constexpr int kGap = 6;
  int widest = 0;
  for (int surah = 1; surah <= SurahCount; ++surah) {
    // The number is padded to three digits, so surah 7 starts "007.  ".
    const std::string text = ZeroPadded(surah, 3) + ".  " + SurahNames[surah - 1];
    const int width = measure.Canvas().TextExtent(text).cx;
    widest = std::max(widest, width);
    EXPECT_LE(width + kGap, cellWidth) << text << " reaches the next column";
  }
  // The widest width goes into the test report, so any remaining space can be read without a
  // failure.
  RecordProperty("WidestName", widest);
  const int gridLeft = SkinInteger("Surah", "XOffset");
  // Six columns plus the left offset must leave a right margin at least as wide as that offset.
  EXPECT_LE(gridLeft + 6 * cellWidth, SkinInteger("Surah", "Width") - gridLeft) << "the grid runs off the window";
}

// Hovering sets HoverSurah on any cell, but ChosenSurah follows only carried surahs; a grey one
// keeps CurrentSurah. A click on a grey cell leaves the window visible, so chosen stays 0 and the
// run ends in mrCancel.
TEST_F(SurahChooserTest, AvailableSurahsReactToThePointerAndGreyOnesDoNot) {
  struct Case {
    const char* name;
    int surah;
    bool reacts;
  };
  for (const Case& c : {Case{"column 4, row 2", 79, true}, Case{"column 0, row 1", 2, false},
                        Case{"Al-Faatihah", 1, true}, Case{"the last before the carried ones", 77, false}}) {
    SCOPED_TRACE(c.name);
    TFormSurah chooser({0, 0});
    int chosen = 0;
    const int result = test::RunModal(chooser, [&](TModalForm&) {
      test::Move(chooser, InCell(chooser, c.surah));
      EXPECT_EQ(chooser.HoverSurah(), c.surah);
      EXPECT_EQ(chooser.ChosenSurah(), c.reacts ? c.surah : CurrentSurah) << "a grey surah moved the highlight";
      EXPECT_EQ(HoverPixels(chooser, c.surah) > 0, c.reacts);
      if (!c.reacts) {
        EXPECT_EQ(NormalPixels(chooser, c.surah), 0) << "an unavailable surah is grey";
      }
      // A grey surah says why it does not answer; a carried one has nothing to explain.
      EXPECT_EQ(chooser.toolTip().isEmpty(), c.reacts);
      if (!c.reacts) {
        EXPECT_EQ(chooser.toolTip().toStdString(), LanguageText("Surah", "Not Carried"));
      }
      test::Click(chooser, InCell(chooser, c.surah));
      // The choice counts only if the click has already hidden the chooser.
      chosen = chooser.isVisible() ? 0 : chooser.ChosenSurah();
    });
    EXPECT_EQ(result, c.reacts ? mrOk : mrCancel);
    EXPECT_EQ(chosen, c.reacts ? c.surah : 0);
    if (c.reacts) {
      EXPECT_EQ(chooser.ChosenVerse(), 1);
    }
    // Each case ends by setting the default cursor, so the next one does not begin with this
    // chooser's cursor.
    SetDefaultCursor();
  }
}

// Moving from 79 to 80 must redraw 79 in the normal colour. A grey cell or the point (2,2) off the
// grid leaves 80 drawn and the window open, though HoverSurah drops to 0.
TEST_F(SurahChooserTest, OnlyTheLastAvailableSurahUnderThePointerShowsTheHoverColour) {
  TFormSurah chooser({0, 0});
  test::RunModal(chooser, [&](TModalForm&) {
    test::Move(chooser, InCell(chooser, 79));
    test::Move(chooser, InCell(chooser, 80));
    EXPECT_EQ(HoverPixels(chooser, 79), 0);
    EXPECT_GT(NormalPixels(chooser, 79), 0);
    EXPECT_GT(HoverPixels(chooser, 80), 0);

    // A grey surah or a point off the grid leaves the last highlight drawn.
    test::Move(chooser, InCell(chooser, 3));
    EXPECT_GT(HoverPixels(chooser, 80), 0);
    test::Move(chooser, QPoint(2, 2));
    EXPECT_EQ(chooser.HoverSurah(), 0);
    EXPECT_GT(HoverPixels(chooser, 80), 0);
    test::Click(chooser, QPoint(2, 2));
    EXPECT_TRUE(chooser.isVisible()) << "a click off the grid chose something";
  });
}

// The arrows step only over carried surahs. Right from 80 moves one column of 19 to 99, and right
// from 100 would give 119, past 114, so it stays put. Left twice from 99 goes to 80 and then to 1,
// skipping the grey columns. Digits build a number: 9 then 9 makes 99, which is too big, so the
// following 1 starts a new number.
TEST_F(SurahChooserTest, KeysMoveTheHighlightOverCarriedSurahsFromTheCurrentOne) {
  struct Case {
    const char* name;
    int current;
    std::vector<Qt::Key> keys;
    int highlighted;
  };
  const Case cases[] = {
      {"opens on the current surah", 80, {}, 80},
      {"down from Al-Faatihah", 1, {Qt::Key_Down}, 78},
      {"up to Al-Faatihah", 78, {Qt::Key_Up}, 1},
      {"nothing above the first", 1, {Qt::Key_Up}, 1},
      {"nothing below the last", 114, {Qt::Key_Down}, 114},
      {"right by a column", 80, {Qt::Key_Right}, 99},
      {"right from Al-Faatihah", 1, {Qt::Key_Right}, 78},
      {"left over the grey columns", 99, {Qt::Key_Left, Qt::Key_Left}, 1},
      {"nothing right of the last column", 100, {Qt::Key_Right}, 100},
      {"a number typed", 1, {Qt::Key_9, Qt::Key_5}, 95},
      {"three digits", 80, {Qt::Key_1, Qt::Key_1, Qt::Key_4}, 114},
      {"a grey number stays", 80, {Qt::Key_4, Qt::Key_2}, 80},
      {"a new number after one too big", 80, {Qt::Key_9, Qt::Key_9, Qt::Key_1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This is set before construction, because the chooser opens on the current surah.
    CurrentSurah = c.current;
    TFormSurah chooser({0, 0});
    const int result = test::RunModal(chooser, [&](TModalForm&) {
      for (const Qt::Key key : c.keys) QTest::keyClick(&chooser, key);
      EXPECT_EQ(chooser.ChosenSurah(), c.highlighted);
      EXPECT_GT(HoverPixels(chooser, c.highlighted), 0);
      // Return accepts the highlighted surah, which gives mrOk with verse 1.
      QTest::keyClick(&chooser, Qt::Key_Return);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(chooser.ChosenSurah(), c.highlighted);
    EXPECT_EQ(chooser.ChosenVerse(), 1);
    SetDefaultCursor();
  }
}

// Each case presses Down first, so the highlight has moved. Every way out must still give mrCancel
// and a ChosenVerse of 0.
TEST_F(SurahChooserTest, EscAltF4AClickOutsideOrTheWindowSystemsCloseClosesWithoutAChoice) {
  // Another window of the program, away from the chooser.
  QWidget other;
  other.setGeometry(1180, 920, 60, 60);
  other.show();
  struct Case {
    const char* name;
    std::function<void(TFormSurah&)> act;
  };
  const Case cases[] = {
      {"Esc", [](TFormSurah& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
      {"Alt+F4", [](TFormSurah& f) { QTest::keyClick(&f, Qt::Key_F4, Qt::AltModifier); }},
      {"a click on another window",
       [&](TFormSurah&) { QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5)); }},
      {"a click beside the grid's window", [](TFormSurah& f) { QTest::mouseClick(&f, Qt::LeftButton, {}, QPoint(-3, 5)); }},
      {"the window system's close", [](TFormSurah& f) { f.close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFormSurah chooser({0, 0});
    bool closed = false;
    const int result = test::RunModal(chooser, [&](TModalForm&) {
      QTest::keyClick(&chooser, Qt::Key_Down);
      c.act(chooser);
      closed = !chooser.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(chooser.ChosenVerse(), 0);
  }
}

// The argument is the main window's client origin. The skin's Left and Top are added to it, so
// {4,10} puts the chooser at (4+Left, 10+Top).
TEST_F(SurahChooserTest, PlacedFromTheMainWindowsClientOrigin) {
  TFormSurah chooser({4, 10});
  test::RunModal(chooser, [&](TModalForm&) {
    EXPECT_EQ(chooser.pos(), QPoint(4 + SkinInteger("Surah", "Left"), 10 + SkinInteger("Surah", "Top")));
    EXPECT_EQ(chooser.size(), QSize(SkinInteger("Surah", "Width"), SkinInteger("Surah", "Height")));
  });
}

// Skin values that would make the chooser impossible to see or to close.
TEST_F(SurahChooserTest, StaysBigEnoughToUseAndOnTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> values;
    QSize size;  // empty: the skin's own
  };
  // Width 0 and Height -5 give a 200 by 150 window. The other two cases keep the skin's size, so
  // only the on-screen check applies to them.
  const Case cases[] = {{"no size", {{"Surah.Width", "0"}, {"Surah.Height", "-5"}}, QSize(200, 150)},
                        {"off every screen", {{"Surah.Left", "100000"}, {"Surah.Top", "100000"}}, QSize()},
                        {"above and left of the screen", {{"Surah.Left", "-100000"}, {"Surah.Top", "-9"}}, QSize()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The restorer lasts for one case, so each override is undone before the next chooser reads
    // the skin.
    test::TListRestorer restore(SkinSettings);
    for (const auto& [key, value] : c.values) test::OverrideValue(SkinSettings, key, value);
    TFormSurah chooser({0, 0});
    test::RunModal(chooser, [&](TModalForm&) {
      if (c.size.isValid()) {
        EXPECT_EQ(chooser.size(), c.size);
      }
      EXPECT_TRUE(screen.contains(chooser.frameGeometry())) << chooser.x() << "," << chooser.y();
    });
  }
}

// Two failures are checked: a name list one short makes ShowModal throw Exception before the
// window shows, and a non-numeric SWidth makes it throw EConvertError.
TEST_F(SurahChooserTest, RefusesToOpenWithoutAllNamesOrWithABadSkinValue) {
  {
    test::TListRestorer restore(SurahNames);
    std::vector<std::string> names(SurahNames.begin(), SurahNames.end());
    SurahNames.Clear();
    // Only the first 113 of the 114 names are put back.
    for (int i = 0; i < 113; ++i) SurahNames.Add(names[i]);
    TFormSurah chooser({0, 0});
    EXPECT_THROW(chooser.ShowModal(), Exception);
    EXPECT_FALSE(chooser.isVisible());
  }
  test::TListRestorer restore(SkinSettings);
  test::OverrideValue(SkinSettings, "Surah.SWidth", "wide");
  TFormSurah chooser({0, 0});
  EXPECT_THROW(chooser.ShowModal(), EConvertError);
}

// Under each carried surah a bar as long as the part of it memorized, and a
// dot at its end while the surah is due for review; screen readers get the same.
TEST_F(SurahChooserTest, EachCarriedSurahShowsHowMuchIsMemorizedAndWhetherItIsDue) {
  // The time is noon of a fixed day, counted in seconds. The clock handed to the progress reads
  // this variable, so changing it moves the progress clock.
  std::time_t now = static_cast<std::time_t>(DayOf(2026, 12, 17)) * 86400 + 12 * 3600;
  OpenUserProgress("", [&now] { return now; });
  UserProgress().ToggleMemorized(7, 26);  // 78:1-20, half of An-Naba'
  UserProgress().ToggleMemorized(SurahRange(114).First, SurahRange(114).Last);
  // A Good answer for 79, followed by one more day, makes 79 due when the chooser is drawn.
  UserProgress().Answer(SurahRange(79), "-", TAnswer::Good);
  now += 86400;
  TFormSurah chooser({0, 0});
  test::RunModal(chooser, [&](TModalForm&) {
    // The bar spans the cell width less 16. It starts 4 pixels above the cell's bottom and is 2
    // pixels high, so a full bar counts 2*width pixels. Surah 78 has 20 of 40 verses memorized, so
    // if width were 101 it would have 50 columns, or 100 pixels.
    const int width = chooser.CellWidth() - 16;
    const auto pixels = [&](int surah, int left, int top, int boxWidth, int boxHeight, const char* key) {
      const TPoint at = chooser.CellOrigin(surah);
      const TRect box = Bounds(at.x + left, at.y + chooser.CellHeight() + top, boxWidth, boxHeight);
      return test::CountPixelsNear(chooser.Picture().Image(), box, SkinInteger("Surah", key), 8);
    };
    const auto bar = [&](int surah) { return pixels(surah, 0, -4, width, 2, "ProgressColor"); };
    // The due dot is a 5 by 5 box, 3 pixels past the bar's end and 7 pixels above the cell's
    // bottom.
    const auto dot = [&](int surah) { return pixels(surah, width + 3, -7, 5, 5, "DueColor"); };
    EXPECT_EQ(bar(114), 2 * width);
    EXPECT_EQ(bar(78), 2 * (width / 2));
    EXPECT_EQ(bar(79), 0);
    EXPECT_GT(dot(79), 0);
    EXPECT_EQ(dot(78), 0);
  });
  // The text matches the bar: 78 reads as 20 of 40, 79 names its due state, and surah 2, which is
  // not carried, has no text.
  EXPECT_TRUE(TFormSurah::ProgressText(78).starts_with("20/40 "));
  EXPECT_NE(TFormSurah::ProgressText(79).find(LanguageText("Progress", "Due")), std::string::npos);
  EXPECT_EQ(TFormSurah::ProgressText(2), "");
  // This reopens progress without the test clock, so the lambda holding a reference to the local
  // now is not called after the test returns.
  OpenUserProgress("");
}

}  // namespace
}  // namespace lumaqi
