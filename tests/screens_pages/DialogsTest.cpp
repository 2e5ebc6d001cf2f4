// The About window's texts and closing, and the credits window's keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QTest>
#include <algorithm>

#include "core/UGlobal.h"
#include "screens/AboutTexts.h"
#include "screens/FAbout.h"
#include "screens/FProgrammer.h"
#include "screens/MessageBox.h"
#include "tests/controls_misc/MouseDriver.h"
#include "tests/screens_pages/PageFixture.h"

namespace lumaqi {
namespace {

using AboutWindowTest = test::ContentTest;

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
  QTimer::singleShot(100, [&] {
    moreCame = true;
    for (const char* text : {"second", "first", "second"}) ShowMessageBox(text);
  });
  ShowMessageBox("first");
  closer.stop();
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(mostOpen, 1u);
}

TEST_F(AboutWindowTest, TextsComposedAtEveryShowWithoutGrowing) {
  TFormAbout about;
  std::vector<std::string> shown;
  for (int show = 0; show < 2; ++show) {
    test::RunModal(about, [&](TModalForm&) { shown.push_back(about.lblIhwal.Caption()); });
  }
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], shown[1]);
  EXPECT_EQ(shown[0], std::string(NoticeLine) + std::string(7, '\r') + LanguageText("About", "Message1") + '\r' +
                          LanguageText("About", "Message2") + '\r');
  EXPECT_EQ(about.pnlCaption.Caption(), LanguageText("About", "About"));
  EXPECT_EQ(about.btnOK.Caption(), LanguageText("About", "OK"));
  EXPECT_EQ(about.VersionText(), LanguageText("About", "Version"));
  EXPECT_EQ(about.Label2.Caption(), "Lumaqi Player");
}

TEST_F(AboutWindowTest, EmptyMessagesLeaveTheNoticeAndNineLineBreaks) {
  test::TListRestorer restore(LanguageStrings);
  test::OverrideValue(LanguageStrings, "About.Message1", "");
  test::OverrideValue(LanguageStrings, "About.Message2", "");
  TFormAbout about;
  test::RunModal(about, [&](TModalForm&) {
    const std::string text = about.lblIhwal.Caption();
    EXPECT_EQ(text, std::string(NoticeLine) + std::string(9, '\r'));
    // The label keeps the blank rows: the notice and eight empty rows after it.
    EXPECT_EQ(about.lblIhwal.Lines().size(), 9u);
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
      closed = !about.isVisible();
    });
    EXPECT_EQ(closed, c.closes);
  }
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
      EXPECT_EQ(credits.Image1.Picture().Width(), 210);
      EXPECT_EQ(credits.Image1.Picture().Height(), 280);
      EXPECT_EQ(credits.size(), QSize(210, 280));
      c.act(credits);
      closed = !credits.isVisible();
    });
    EXPECT_EQ(closed, c.closes);
  }
}

}  // namespace
}  // namespace lumaqi
