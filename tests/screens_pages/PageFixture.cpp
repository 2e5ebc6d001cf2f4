/*
 * Loads the packaged default content at most once per test program and shares the outcome with
 * every content test. The fixture skips its test when that load failed, and otherwise resets the
 * current surah, verse and segment so no test starts where another stopped. The string-list
 * helpers copy the items out, clear the list and add them back in a chosen order. The modal runner
 * queues a zero-delay timer so the test body runs inside ShowModal's loop.
 */
#include "tests/screens_pages/PageFixture.h"

#include <QFontDatabase>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "core/UGlobal.h"
#include "platform/base/Settings.h"

namespace lumaqi::test {

bool LoadDefaultContent(std::string& why) {
  // These statics make only the first call do the work; later calls report the same stored
  // failure, so a failed load is not retried.
  static bool tried = false;
  static std::string failure;
  // The temporary folder lives until the program ends, so the user data written into it stays for
  // every test.
  static QTemporaryDir userData;
  if (!tried) {
    tried = true;
    const char* bin = std::getenv("LUMAQI_BIN_DIR");
    const std::string appFolder = bin != nullptr ? std::string(bin) + "/" : "";
    if (bin == nullptr || !std::filesystem::exists(appFolder + ArchiveName)) {
      failure = "no default content: build the data and set LUMAQI_BIN_DIR";
    } else {
      try {
        // Both folders are passed with a trailing slash because the store joins them directly to
        // file names.
        InitializeDataStore(appFolder, userData.path().toStdString() + "/", ReadArchivePassword(appFolder));
        // Qt returns a negative id when the font cannot be registered.
        if (QFontDatabase::addApplicationFont(QString::fromStdString(UserDataFolder + FontFileName)) < 0) {
          failure = "the Arabic font does not load";
        }
      } catch (const std::exception& error) {
        failure = error.what();
      }
    }
  }
  why = failure;
  // An empty failure text is the only success signal.
  return failure.empty();
}

void ContentTest::SetUp() {
  std::string why;
  // Skipping from SetUp keeps the test body from running at all.
  if (!LoadDefaultContent(why)) GTEST_SKIP() << why;
  CurrentSurah = 1;
  CurrentVerse = 0;
  ReciteSegments.clear();
  CurrentSegment = -1;
}

TListRestorer::~TListRestorer() {
  // The list is rebuilt from the copy taken at construction, in its original order, so added,
  // removed or reordered items all vanish.
  list_.Clear();
  for (std::string& item : saved_) list_.Add(std::move(item));
}

void OverrideValue(TStringList& list, const std::string& name, const std::string& value) {
  // The new item goes first and the old items follow unchanged; an older entry with the same name
  // stays in the list, shadowed.
  std::vector<std::string> items(list.begin(), list.end());
  list.Clear();
  list.Add(name + "=" + value);
  for (std::string& item : items) list.Add(std::move(item));
}

void RemoveNamesStartingWith(TStringList& list, const std::string& prefix) {
  std::vector<std::string> items(list.begin(), list.end());
  list.Clear();
  for (std::string& item : items) {
    if (!item.starts_with(prefix)) list.Add(std::move(item));
  }
}

int RunModal(TModalForm& form, const std::function<void(TModalForm&)>& whileOpen) {
  // Owned by the form, so it never fires for a form that failed to show.
  auto* step = new QTimer(&form);
  // Single-shot, so whileOpen runs only once even if the loop keeps spinning.
  step->setSingleShot(true);
  QObject::connect(step, &QTimer::timeout, [&form, &whileOpen] {
    EXPECT_EQ(TModalForm::ActiveModalForm(), &form) << "the window is not the modal window in front";
    whileOpen(form);
    // Rejecting a window the callback left open ends ShowModal, so the test cannot hang.
    if (form.isVisible()) form.reject();
  });
  // A zero interval fires only when an event loop processes it, which here is the loop ShowModal
  // starts.
  step->start(0);
  return form.ShowModal();
}

int CountPixelsNear(const QImage& image, const TRect& area, TColor color, int tolerance) {
  int count = 0;
  // Both loops clamp the rectangle to the image and treat right and bottom as exclusive, so an
  // area partly outside counts only the pixels inside.
  for (int y = std::max(area.top, 0); y < std::min(area.bottom, image.height()); ++y) {
    for (int x = std::max(area.left, 0); x < std::min(area.right, image.width()); ++x) {
      const QRgb p = image.pixel(x, y);
      const bool near = std::abs(qRed(p) - GetRValue(color)) <= tolerance &&
                        std::abs(qGreen(p) - GetGValue(color)) <= tolerance &&
                        std::abs(qBlue(p) - GetBValue(color)) <= tolerance;
      if (near) ++count;
    }
  }
  return count;
}

}  // namespace lumaqi::test
