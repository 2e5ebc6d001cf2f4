// The Recitations window over the default data, against the Quran API's
// stand-in on 127.0.0.1: the list with and without a network, a download that
// outlives the window and is then used, a quit that stops a download and the
// next one that goes on from it, Remove with its confirmation, and the
// recitation button and F9 that open the window.
#include <QAccessible>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/UGlobal.h"
#include "core/UserRecitations.h"
#include "core/VerseIndex.h"
#include "platform/base/Folders.h"
#include "platform/base/Settings.h"
#include "platform/base/UserSettings.h"
#include "screens/Accessibility.h"
#include "screens/AppWindows.h"
#include "screens/FRecitations.h"
#include "screens/MessageBox.h"
#include "screens/RecitationChoice.h"
#include "tests/download/StandIn.h"
#include "tests/support/ScopedEnvironment.h"
#include "tools/lumaqi-shot/ShotDriver.h"

namespace lumaqi {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDownloadedName = "Stand-in Reciter (Murattal)";

std::string BinFolder() {
  const char* folder = std::getenv("LUMAQI_BIN_DIR");
  return IncludeTrailingPathDelimiter(folder != nullptr ? folder : ".");
}

std::string Text(const char* name) { return LanguageText("Recitations", name); }

// Runs the event loop until `done` holds; false when a minute passes first.
bool WaitUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > 60000) return false;
    QEventLoop loop;
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

// What a screen reader reads a control by.
std::string AccessibleName(QWidget& control) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&control);
  return face != nullptr ? face->text(QAccessible::Name).toStdString() : "";
}

class RecitationsWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    InstallAccessibility();  // before any window, whose controls keep the interface they were first given
    standIn_.Serve();
    api_.emplace("LUMAQI_QURAN_API", standIn_.Base());
    FinalizeDataStore();
    InitializeDataStore(BinFolder(), Home("fonts/"), ReadArchivePassword(BinFolder()));
    SetMessageSink([this](const std::string& text) { messages_.push_back(text); });
  }
  void TearDown() override {
    windows_.reset();
    SetMessageSink({});
    FinalizeDataStore();
  }

  std::string Home(const std::string& name) const { return home_.path().toStdString() + "/" + name; }
  fs::path Installed(const std::string& name) const {
    return fs::path(InstalledRecitationsFolder(GetUserDataFolder())) / RecitationFolderName(name);
  }
  fs::path Parts() const { return fs::path(GetUserCacheFolder()) / "downloads" / "7"; }

  // A recitation folder as the importer leaves it: every verse a line of one audio file.
  void Install(const std::string& name) {
    fs::create_directories(Installed(name));
    std::ofstream(Installed(name) / kRecitationDescriptionFile) << "name=" << name << "\nverses=571\n";
    std::ofstream table(Installed(name) / kRecitationSegmentFile, std::ios::binary);
    for (int verse = 0; verse < CarriedVerseCount; ++verse) table << "tone.wav;0;20;1;1;0;20\r\n";
  }

  TFormAppMain& Open() {
    windows_ = std::make_unique<TAppWindows>();
    windows_->FormAppMain().show();
    return windows_->FormAppMain();
  }

  // Opens the window with F9, runs `body` in it and closes it.
  void InWindow(const std::function<void(TFormRecitations&)>& body) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
      auto* window = dynamic_cast<TFormRecitations*>(TModalForm::ActiveModalForm());
      if (window == nullptr) return;
      ran = true;
      body(*window);
      window->close();
    });
    windows_->FormAppMain().FormKeyDown(Qt::Key_F9, {});
    EXPECT_TRUE(ran) << "F9 opened no Recitations window";
  }

  static bool ListLoaded(const TFormRecitations& window) { return window.IndexOfReciter(7) >= 0; }

  // Starts reciter 7's download.
  static void StartDownload(TFormRecitations& window) {
    ASSERT_TRUE(WaitUntil([&] { return ListLoaded(window); })) << window.lblStatus.Caption();
    window.Select(window.IndexOfReciter(7));
    window.btnDownload.PerformClick();
    EXPECT_FALSE(window.btnDownload.Enabled());
    EXPECT_TRUE(window.btnCancel.Enabled());
  }

  // Waits until the chosen row's bar has moved, while a fault of the server holds up one file.
  static void WaitForProgress(TFormRecitations& window) {
    const std::size_t row = window.Selected() % window.Rows().size();
    const TSDProgressBar& bar = window.Rows()[row]->barProgress;
    ASSERT_TRUE(WaitUntil([&] { return bar.isVisible() && bar.Position() > 0; }));
    EXPECT_TRUE(bar.Caption().find(" MB") != std::string::npos) << bar.Caption();
    EXPECT_EQ(window.Rows()[row]->lblDetail.Caption(), bar.Caption());
    QWidget& shown = window.Rows()[row]->barProgress;
    EXPECT_EQ(AccessibleName(shown), bar.Caption());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&shown)->role(), QAccessible::ProgressBar);
  }

  std::vector<std::string> Run(const std::vector<std::string>& steps) {
    std::ostringstream out;
    TShotDriver driver(windows_->FormAppMain(), out);
    driver.Run(ParseShotSteps(steps));
    return driver.StateLines();
  }

  QTemporaryDir home_;
  test::TScopedEnvironment environment_{
      {{"XDG_DATA_HOME", Home("data")}, {"XDG_CONFIG_HOME", Home("config")}, {"XDG_CACHE_HOME", Home("cache")}}};
  test::TStandIn standIn_{fs::path(Home("site"))};
  std::optional<test::TScopedEnvironment> api_;
  std::vector<std::string> messages_;
  std::unique_ptr<TAppWindows> windows_;
};

TEST_F(RecitationsWindowTest, OfflineItSaysWhyAndStillListsWhatIsInstalled) {
  Install("Qari Dua");
  standIn_.Stop();
  Open();
  InWindow([&](TFormRecitations& window) {
    ASSERT_TRUE(WaitUntil([&] { return window.lblStatus.Caption().starts_with(Text("List Not Fetched")); }));
    EXPECT_TRUE(window.lblStatus.Caption().find("Connection refused") != std::string::npos) << window.lblStatus.Caption();
    ASSERT_EQ(window.Entries().size(), 2u);
    EXPECT_EQ(window.Entries()[0].kind, TRecitationEntry::TKind::BuiltIn);
    EXPECT_EQ(window.IndexOfInstalled("Qari Dua"), 1);
    EXPECT_EQ(window.Rows()[0]->lblDetail.Caption(),
              Text("In Program") + ", " + Text("Word Timing") + ", " + Text("In Use"));
    EXPECT_EQ(window.Rows()[1]->lblDetail.Caption(), Text("Installed") + ", " + Text("No Word Timing"));
    for (QWidget* control : window.bg.findChildren<QWidget*>()) {
      if (control->isVisibleTo(&window))
        EXPECT_FALSE(AccessibleName(*control).empty()) << "the control at " << control->x() << "," << control->y();
    }
  });
}

// Closing the window leaves the download running; the installed recitation is
// then listed, and Use makes it the one recited and remembered.
TEST_F(RecitationsWindowTest, ADownloadOutlivesTheWindowAndIsThenUsed) {
  standIn_.SetFaults(R"({"/audio/7/001.wav": {"kind": "status", "status": 503, "retry_after": 3, "times": 1}})");
  Open();
  InWindow([&](TFormRecitations& window) {
    StartDownload(window);
    WaitForProgress(window);
  });
  // Installed, and the pieces cleared away after it.
  ASSERT_TRUE(WaitUntil(
      [&] { return fs::exists(Installed(kDownloadedName) / kRecitationSegmentFile) && !fs::exists(Parts()); }));

  InWindow([&](TFormRecitations& window) {
    const int index = window.IndexOfInstalled(kDownloadedName);
    ASSERT_GT(index, 0);
    EXPECT_EQ(window.Rows()[index]->lblDetail.Caption(), Text("Installed") + ", " + Text("Word Timing"));
    window.Select(index);
    window.btnUse.PerformClick();
    EXPECT_EQ(window.Rows()[index]->lblDetail.Caption(),
              Text("Installed") + ", " + Text("Word Timing") + ", " + Text("In Use"));
  });
  EXPECT_EQ(RecitationName, kDownloadedName);
  EXPECT_EQ(TUserSettings::Load().Value(kRecitationSetting), kDownloadedName);
  EXPECT_EQ(RecitationDisplayName(), kDownloadedName);
  EXPECT_TRUE(messages_.empty()) << messages_.front();
}

// Quitting stops the download and installs nothing; what arrived is kept, and
// the next download fetches only the rest.
TEST_F(RecitationsWindowTest, QuittingStopsADownloadWhichTheNextOneResumes) {
  standIn_.SetFaults(R"({"/audio/7/001.wav": {"kind": "status", "status": 503, "retry_after": 30, "times": 1}})");
  Open();
  InWindow([&](TFormRecitations& window) {
    StartDownload(window);
    WaitForProgress(window);
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(Parts() / "audio" / "114.wav"); }));
  });
  windows_.reset();
  EXPECT_FALSE(fs::exists(Installed(kDownloadedName)));
  EXPECT_TRUE(fs::exists(Parts() / "audio" / "114.wav"));

  Open();
  InWindow([&](TFormRecitations& window) {
    StartDownload(window);
    ASSERT_TRUE(WaitUntil([&] { return window.IndexOfInstalled(kDownloadedName) > 0; }));
  });
  EXPECT_EQ(standIn_.Requests(test::TStandIn::AudioPath(114)).size(), 1u);
  EXPECT_EQ(standIn_.Requests(test::TStandIn::AudioPath(1)).size(), 2u);
}

// Cancel keeps what arrived; a reciter the server has no surahs of fails. Both
// say so on the row, install nothing and leave Download to try again.
TEST_F(RecitationsWindowTest, ACancelledOrFailedDownloadSaysSoAndInstallsNothing) {
  standIn_.SetFaults(R"({"/audio/7/001.wav": {"kind": "status", "status": 503, "retry_after": 30}})");
  Open();
  InWindow([&](TFormRecitations& window) {
    StartDownload(window);
    WaitForProgress(window);
    window.btnCancel.PerformClick();
    const TFormRecitations::TRow& row = *window.Rows()[window.Selected()];
    ASSERT_TRUE(WaitUntil([&] { return row.lblDetail.Caption() == Text("Download Cancelled"); }));
    EXPECT_FALSE(row.barProgress.isVisible());
    EXPECT_TRUE(window.btnDownload.Enabled());
    EXPECT_FALSE(window.btnCancel.Enabled());
    EXPECT_TRUE(fs::exists(Parts()));

    const int second = window.IndexOfReciter(12);
    ASSERT_GT(second, 0);
    window.Select(second);
    window.btnDownload.PerformClick();
    const TFormRecitations::TRow& secondRow = *window.Rows()[second];
    ASSERT_TRUE(WaitUntil([&] { return secondRow.lblDetail.Caption() == Text("Download Failed"); }));
    EXPECT_TRUE(window.lblStatus.Caption().find("12") != std::string::npos) << window.lblStatus.Caption();
    EXPECT_TRUE(window.btnDownload.Enabled());
  });
  EXPECT_FALSE(fs::exists(InstalledRecitationsFolder(GetUserDataFolder())) &&
               !fs::is_empty(InstalledRecitationsFolder(GetUserDataFolder())));
}

TEST_F(RecitationsWindowTest, RemoveAsksFirstAndTheRecitationInUseGivesWay) {
  Install("Qari Dua");
  Install("Qari Satu");
  Open();
  InWindow([&](TFormRecitations& window) {
    window.Select(window.IndexOfInstalled("Qari Dua"));
    window.btnUse.PerformClick();
    ASSERT_EQ(RecitationName, "Qari Dua");

    window.btnRemove.PerformClick();
    EXPECT_TRUE(fs::exists(Installed("Qari Dua")));
    EXPECT_EQ(window.btnRemove.Caption(), Text("Confirm Remove"));
    EXPECT_TRUE(window.lblStatus.Caption().find("\"Qari Dua\"") != std::string::npos) << window.lblStatus.Caption();
    // Choosing another row forgets the question: the next press asks again.
    window.Select(window.IndexOfInstalled("Qari Satu"));
    window.Select(window.IndexOfInstalled("Qari Dua"));
    EXPECT_EQ(window.btnRemove.Caption(), Text("Remove"));
    window.btnRemove.PerformClick();
    EXPECT_TRUE(fs::exists(Installed("Qari Dua")));

    window.btnRemove.PerformClick();
    EXPECT_FALSE(fs::exists(Installed("Qari Dua")));
    EXPECT_TRUE(fs::exists(Installed("Qari Satu")));
    EXPECT_EQ(window.IndexOfInstalled("Qari Dua"), -1);
    EXPECT_EQ(window.btnRemove.Caption(), Text("Remove"));
  });
  EXPECT_EQ(RecitationName, "");
  EXPECT_EQ(TUserSettings::Load().Value(kRecitationSetting), "");
}

// A click on the recitation button cycles the recitations once one is
// installed; with none it opens the window, as a right click and F9 always do.
// In the window the keys choose and use.
TEST_F(RecitationsWindowTest, TheRecitationButtonAndF9OpenTheWindow) {
  TFormAppMain& main = Open();
  const QPoint at = main.btnRecitation.mapTo(&main, QPoint(5, 5));
  const std::string click = std::to_string(at.x()) + "," + std::to_string(at.y());
  const auto fields = [this](const std::string& step) { return StateFields(Run({step}).at(0)); };
  EXPECT_EQ(fields("click:" + click)["modal"], "recitations");
  EXPECT_EQ(fields("F9")["modal"], "recitations");

  Install("Qari Dua");
  std::map<std::string, std::string> state = fields("click:" + click);
  EXPECT_EQ(state["modal"], "none");
  EXPECT_EQ(state["recitation"], "Qari_Dua");
  EXPECT_EQ(fields("rclick:" + click)["modal"], "recitations");
  EXPECT_EQ(RecitationName, "Qari Dua");

  // The window opens on the recitation in use; the arrows choose and Enter uses.
  EXPECT_EQ(StateFields(Run({"F9", "Up", "Enter"}).back())["recitation"], kBuiltInRecitationWord);
  EXPECT_EQ(StateFields(Run({"F9", "Down", "Enter"}).back())["recitation"], "Qari_Dua");
}

}  // namespace
}  // namespace lumaqi
