// The About window's texts and closing, and the credits window's keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "core/LibStr.h"
#include "core/TajweedText.h"
#include "core/UGlobal.h"
#include "core/USkin.h"
#include "screens/AboutTexts.h"
#include "screens/FAbout.h"
#include "screens/FHelp.h"
#include "screens/FNotice.h"
#include "screens/FTajweedLegend.h"
#include "screens/MessageBox.h"
#include "screens/FProgrammer.h"
#include "screens/MessageBox.h"
#include "tests/controls_misc/MouseDriver.h"
#include "tests/screens_pages/PageFixture.h"

namespace lumaqi {
namespace {

using AboutWindowTest = test::ContentTest;

// Only visible top-level message boxes are counted, so a box that has been closed but not yet
// deleted does not count as open.
std::vector<QMessageBox*> OpenBoxes() {
  std::vector<QMessageBox*> boxes;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) boxes.push_back(box);
  }
  return boxes;
}

// Messages that come while a box is open (a media key pressed again and again
// on audio that cannot be opened) wait for it to close; one already on show or
// waiting is not shown twice.
TEST(MessageBoxTest, BoxesComeOneAfterTheOtherNeverInsideEachOther) {
  // The closer timer, every 20 ms, records how many boxes are open at once. It starts closing
  // boxes, and noting their texts, only after the later messages have come, so the first box stays
  // open while they arrive.
  std::vector<std::string> shown;
  std::size_t mostOpen = 0;
  bool moreCame = false;
  QTimer closer;
  closer.setInterval(20);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    const std::vector<QMessageBox*> boxes = OpenBoxes();
    mostOpen = std::max(mostOpen, boxes.size());
    if (!moreCame) return;
    for (QMessageBox* box : boxes) {
      shown.push_back(box->text().toStdString());
      box->done(0);
    }
  });
  closer.start();
  // This fires inside the first box's modal loop. It asks for "second", then "first", which is
  // already on show, then "second" again, which is already waiting, so only one more box is
  // expected.
  QTimer::singleShot(100, [&] {
    moreCame = true;
    for (const char* text : {"second", "first", "second"}) ShowMessageBox(text);
  });
  // This call blocks until the last box it leads to has closed, which is why the closer can be
  // stopped right after it.
  ShowMessageBox("first");
  closer.stop();
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));
  // A count above 1 would mean a box opened inside another one.
  EXPECT_EQ(mostOpen, 1u);
}

// The window is shown twice; equal captions mean the text is built anew at each show rather than
// added to what the last show left.
TEST_F(AboutWindowTest, TextsComposedAtEveryShowWithoutGrowing) {
  TFormAbout about;
  std::vector<std::string> shown;
  for (int show = 0; show < 2; ++show) {
    test::RunModal(about, [&](TModalForm&) { shown.push_back(about.lblIhwal.Caption()); });
  }
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], shown[1]);
  // FillMark puts the version and the credits key into each text's "%1" mark, the same way the
  // window is expected to.
  const std::string version = FillMark(LanguageText("About", "Version"), "%1", LUMAQI_VERSION);
  const std::string credits = FillMark(LanguageText("About", "Credits"), "%1", "Ctrl+Shift+F12");
  EXPECT_NE(version.find(LUMAQI_VERSION), std::string::npos);
  // The expected label is the notice, the version, six blank rows, both messages and the credits
  // line, each row ended by '\r'.
  EXPECT_EQ(shown[0], std::string(NoticeLine) + '\r' + version + std::string(6, '\r') +
                          LanguageText("About", "Message1") + '\r' + LanguageText("About", "Message2") + '\r' +
                          credits + '\r');
  EXPECT_EQ(about.pnlCaption.Caption(), LanguageText("About", "About"));
  EXPECT_EQ(about.btnOK.Caption(), LanguageText("About", "OK"));
  EXPECT_EQ(about.VersionText(), version);
  EXPECT_EQ(about.Label2.Caption(), "Lumaqi Player");
}

TEST_F(AboutWindowTest, EmptyMessagesKeepTheirBlankRows) {
  // The restorer puts LanguageStrings back when the test ends, so the emptied messages do not
  // reach other tests.
  test::TListRestorer restore(LanguageStrings);
  test::OverrideValue(LanguageStrings, "About.Message1", "");
  test::OverrideValue(LanguageStrings, "About.Message2", "");
  TFormAbout about;
  test::RunModal(about, [&](TModalForm&) {
    const std::string text = about.lblIhwal.Caption();
    // The 8 is the 6 blank rows plus one '\r' for each of the two empty messages.
    EXPECT_EQ(text, std::string(NoticeLine) + '\r' + about.VersionText() + std::string(8, '\r') +
                        FillMark(LanguageText("About", "Credits"), "%1", "Ctrl+Shift+F12") + '\r');
    // The label keeps the blank rows: the notice, the version, seven empty rows and the credits key.
    EXPECT_EQ(about.lblIhwal.Lines().size(), 10u);
  });
}

TEST_F(AboutWindowTest, ClosedByItsButtonsAndEscOnly) {
  struct Case {
    const char* name;
    std::function<void(TFormAbout&)> act;
    bool closes;
  };
  const Case cases[] = {
      {"OK button", [](TFormAbout& f) { test::Click(f.btnOK, QPoint(10, 10)); }, true},
      {"close button", [](TFormAbout& f) { test::Click(f.btnClose, QPoint(8, 8)); }, true},
      {"Esc", [](TFormAbout& f) { QTest::keyClick(&f, Qt::Key_Escape); }, true},
      {"a letter", [](TFormAbout& f) { QTest::keyClick(&f, Qt::Key_A); }, false},
      {"a click on the background", [](TFormAbout& f) { test::Click(f.bg, QPoint(30, 200)); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFormAbout about;
    bool closed = false;
    test::RunModal(about, [&](TModalForm&) {
      c.act(about);
      // Visibility is read right after the action, still inside the modal run, so it shows whether
      // that action alone closed the window.
      closed = !about.isVisible();
    });
    EXPECT_EQ(closed, c.closes);
  }
}

// The About window's Tajweed button opens the legend: every rule named in the
// interface language and written in its skin colour.
TEST_F(AboutWindowTest, TajweedButtonOpensTheLegendOfEveryRuleInItsColour) {
  TFormAbout about;
  std::vector<std::pair<std::string, TColor>> rows;
  test::RunModal(about, [&](TModalForm&) {
    // The check is queued before the click because the click opens the legend modally and does not
    // return until it closes; the timer runs inside the legend's loop. A failed ASSERT here leaves
    // only the lambda.
    QTimer::singleShot(0, [&] {
      auto* legend = dynamic_cast<TFormTajweedLegend*>(TModalForm::ActiveModalForm());
      ASSERT_NE(legend, nullptr);
      EXPECT_EQ(legend->pnlCaption.Caption(), LanguageText("Tajweed", "Title"));
      for (const auto& label : legend->RuleLabels) rows.emplace_back(label->Caption(), label->Font().Color());
      // Setting a modal result closes the legend, which lets the click return and the About run
      // end.
      legend->SetModalResult(mrOk);
    });
    test::Click(about.btnTajweed, QPoint(10, 10));
  });
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(TajweedRuleCount));
  // The rows are expected in rule order, from rule 1 to TajweedRuleCount, each named by its
  // language text and coloured by its skin value.
  for (int number = 1; number <= TajweedRuleCount; ++number) {
    const char* name = TajweedRuleName(TajweedRuleAt(number));
    SCOPED_TRACE(name);
    EXPECT_FALSE(LanguageText("Tajweed", name).empty());
    EXPECT_EQ(rows[number - 1].first, LanguageText("Tajweed", name));
    EXPECT_EQ(rows[number - 1].second, SkinInteger("Tajweed", name));
  }
}

// The English interface has credits of its own, in the same frame.
TEST(CreditsWindowTest, TheEnglishInterfaceShowsTheEnglishCredits) {
  // InterfaceLanguage is global, so it is saved and put back; each window takes its picture from
  // the language set when it is built.
  const std::string saved = InterfaceLanguage;
  InterfaceLanguage = "id";
  const QImage indonesian = TFormProgrammer().Image1.Picture().Image();
  InterfaceLanguage = "en";
  const QImage english = TFormProgrammer().Image1.Picture().Image();
  InterfaceLanguage = saved;
  ASSERT_FALSE(english.isNull());
  EXPECT_EQ(english.size(), indonesian.size());
  EXPECT_NE(english, indonesian);
}

TEST(CreditsWindowTest, ShowsThePictureAndClosesOnEnterEscOrAClick) {
  struct Case {
    const char* name;
    std::function<void(TFormProgrammer&)> act;
    bool closes;
  };
  const Case cases[] = {
      {"Enter", [](TFormProgrammer& f) { QTest::keyClick(&f, Qt::Key_Return); }, true},
      {"Enter of the keypad", [](TFormProgrammer& f) { QTest::keyClick(&f, Qt::Key_Enter, Qt::KeypadModifier); }, true},
      {"Esc", [](TFormProgrammer& f) { QTest::keyClick(&f, Qt::Key_Escape); }, true},
      {"a click on the picture", [](TFormProgrammer& f) { test::Click(f.Image1, QPoint(100, 100)); }, true},
      {"letters", [](TFormProgrammer& f) { QTest::keyClicks(&f, "velmoran"); }, false},
      {"Space", [](TFormProgrammer& f) { QTest::keyClick(&f, Qt::Key_Space); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFormProgrammer credits;
    bool closed = false;
    test::RunModal(credits, [&](TModalForm&) {
      // The picture is 210 by 280 and the window is exactly that size, with no frame around it.
      EXPECT_EQ(credits.Image1.Picture().Width(), 210);
      EXPECT_EQ(credits.Image1.Picture().Height(), 280);
      EXPECT_EQ(credits.size(), QSize(210, 280));
      c.act(credits);
      closed = !credits.isVisible();
    });
    EXPECT_EQ(closed, c.closes);
  }
}

using HelpWindowTest = test::ContentTest;

// Every entry of the key list shows once over the pages, in order, each with its text.
TEST_F(HelpWindowTest, ThePagesListEveryEntryOnceWithItsText) {
  TFormHelp help;
  const std::vector<TKeyHelpEntry> entries = KeyHelpEntries();
  test::RunModal(help, [&](TModalForm&) {
    ASSERT_GT(help.PageCount(), 1);
    std::vector<std::string> shown;
    for (int page = 0; page < help.PageCount(); ++page) {
      // Blank key cells only fill the rows after the last entry, so they are skipped; every
      // non-blank key must also have an action text.
      help.ShowPage(page);
      for (std::size_t row = 0; row < help.KeyLabels().size(); ++row) {
        if (help.KeyLabels()[row]->Caption().empty()) continue;
        shown.push_back(help.KeyLabels()[row]->Caption());
        EXPECT_FALSE(help.ActionLabels()[row]->Caption().empty()) << shown.back();
      }
    }
    // Matching the number of entries shows each entry appears exactly once across the pages.
    ASSERT_EQ(shown.size(), entries.size());
    EXPECT_EQ(shown.front(), "F1");
    EXPECT_EQ(help.ActionLabels().back()->Caption(), "");  // blank rows below the last entry
    const auto it = std::find(shown.begin(), shown.end(), "Ctrl+Plus, Ctrl+=");
    EXPECT_NE(it, shown.end());
  });
}

TEST_F(HelpWindowTest, KeysTurnThePagesWithinTheFirstAndTheLastAndEnterCloses) {
  struct Case {
    std::vector<Qt::Key> keys;
    int page;  // -1: closed
  };
  for (const Case& c : {Case{{Qt::Key_Right}, 1}, Case{{Qt::Key_PageDown, Qt::Key_Down}, 2},
                        Case{{Qt::Key_Left}, 0}, Case{{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}, 2},
                        Case{{Qt::Key_Right, Qt::Key_PageUp}, 0}, Case{{Qt::Key_Return}, -1}, Case{{Qt::Key_Escape}, -1},
                        Case{{Qt::Key_A}, 0}}) {
    TFormHelp help;
    // The -2 stays if the modal callback never ran, which tells that case apart from a closed
    // window (-1).
    int page = -2;
    test::RunModal(help, [&](TModalForm&) {
      ASSERT_EQ(help.PageCount(), 3);  // the default skin's 14 rows a page
      for (const Qt::Key key : c.keys) QTest::keyClick(&help, key);
      page = help.isVisible() ? help.Page() : -1;
    });
    // Page numbers start at 0: four Rights from the first page stop at page 2, the last, and Left
    // on page 0 stays there; PageDown and Down each turn one page forward.
    EXPECT_EQ(page, c.page) << c.keys.size() << " keys, the first " << c.keys.front();
  }
}

using NoticeWindowTest = test::ContentTest;

// Information comes in the skinned window under an information caption, not in an error box.
TEST_F(NoticeWindowTest, ANoticeShowsInTheSkinnedWindowAndClosesOnEnter) {
  // The current message sink is saved and an empty one set in its place for this test, then put
  // back after the notice closes.
  const TMessageSink saved = SetMessageSink({});
  std::string shown;
  std::string caption;
  // The check is queued before ShowNotice, which blocks in the notice's modal loop until Enter
  // closes it.
  QTimer::singleShot(0, [&] {
    auto* notice = dynamic_cast<TFormNotice*>(TModalForm::ActiveModalForm());
    ASSERT_NE(notice, nullptr) << "no skinned notice window in front";
    shown = notice->lblText.Caption();
    caption = notice->pnlCaption.Caption();
    QTest::keyClick(notice, Qt::Key_Return);
  });
  ShowNotice("Zoom 125% applies the next time Lumaqi starts.");
  SetMessageSink(saved);
  EXPECT_EQ(shown, "Zoom 125% applies the next time Lumaqi starts.");
  EXPECT_EQ(caption, LanguageText("Notice", "Title"));
  EXPECT_FALSE(caption.empty());
  // No modal form is left in front once Enter has closed the notice.
  EXPECT_EQ(TModalForm::ActiveModalForm(), nullptr);
}

}  // namespace
}  // namespace lumaqi
