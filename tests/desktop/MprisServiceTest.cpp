// The media interface's answers inside the player, off any bus: the verse
// before and after in reading order across the ends of surahs, with nothing
// started while stopped, the track's details, and Raise bringing back a
// minimized window.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/MprisService.h"
#include "core/UGlobal.h"
#include "core/VerseIndex.h"
#include "platform/base/Settings.h"
#include "platform/base/Folders.h"
#include "screens/AppWindows.h"
#include "screens/MessageBox.h"
#include "screens/Recitation.h"
#include "screens/RecitationChoice.h"
#include "tests/support/AppEnvironment.h"

namespace lumaqi {
namespace {

const testing::Environment* const kApp =
    testing::AddGlobalTestEnvironment(new test::TApplicationEnvironment<QApplication>);

class MprisServiceTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    // A bus that is not there: the service stays off the desktop's.
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray("unix:path=") + home_.filePath("no-bus").toLocal8Bit());
    const char* bin = std::getenv("LUMAQI_BIN_DIR");
    const std::string folder = IncludeTrailingPathDelimiter(bin != nullptr ? bin : ".");
    InitializeDataStore(folder, IncludeTrailingPathDelimiter(home_.path().toStdString()), ReadArchivePassword(folder));
    SetMessageSink([](const std::string& text) { ADD_FAILURE() << text; });
    windows_ = std::make_unique<TAppWindows>();
    windows_->FormAppMain().show();
    service_ = std::make_unique<TMprisService>(windows_->FormAppMain());
  }

  void TearDown() override {
    service_.reset();
    windows_.reset();
    SetMessageSink({});
    FinalizeDataStore();
  }

  static QString Title(const QVariantMap& metadata) { return metadata.value("xesam:title").toString(); }

  QTemporaryDir home_;
  std::unique_ptr<TAppWindows> windows_;
  std::unique_ptr<TMprisService> service_;
};

TEST_F(MprisServiceTest, NextAndPreviousFollowTheReadingOrderAcrossSurahs) {
  EXPECT_FALSE(service_->Published());
  struct Case {
    const char* action;
    const char* verse;
  };
  // Al-Faatihah comes after An-Naba (78) and before An-Nas (114).
  for (const Case& c : {Case{"Previous", " 78:40"}, Case{"Next", " 1:1"}, Case{"Next", " 1:2"},
                        Case{"Previous", " 1:1"}}) {
    SCOPED_TRACE(c.action);
    c.action == std::string("Next") ? service_->Next() : service_->Previous();
    EXPECT_TRUE(Title(service_->Metadata()).endsWith(c.verse)) << Title(service_->Metadata()).toStdString();
    EXPECT_EQ(service_->PlaybackStatus(), "Stopped") << "a stopped recitation stays stopped";
  }
  // From the last verse of Al-Faatihah on to An-Nas.
  windows_->FormAppMain().PageOnShow()->GoToVerse(SurahFirstVerse[0] + SurahVerseCount[0] - 1, false);
  service_->Next();
  EXPECT_TRUE(Title(service_->Metadata()).endsWith(" 114:1")) << Title(service_->Metadata()).toStdString();
}

TEST_F(MprisServiceTest, TheTrackIsTheCurrentVerseWithItsLength) {
  RecitationName = "Reciter";  // as when the user has chosen an installed recitation
  const QVariantMap metadata = service_->Metadata();
  RecitationName.clear();
  EXPECT_EQ(metadata.value("xesam:album").toString(), "Juz 'Amma");
  EXPECT_EQ(metadata.value("xesam:artist").toStringList(), QStringList{"Reciter"});
  const auto span = VerseSpanOf(CurrentVerse);
  ASSERT_TRUE(span.has_value());
  EXPECT_EQ(metadata.value("mpris:length").toLongLong(), qlonglong{span->second - span->first} * 1000);
  EXPECT_EQ(service_->PlaybackStatus(), "Stopped");
  EXPECT_EQ(service_->Position(), 0);
}

TEST_F(MprisServiceTest, RaiseBringsBackAMinimizedWindow) {
  TFormAppMain& window = windows_->FormAppMain();
  window.setWindowState(Qt::WindowMinimized);
  ASSERT_TRUE(window.isMinimized());
  service_->Raise();
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(window.isVisible());
}

}  // namespace
}  // namespace lumaqi
