// A surah switch: the Left key from surah 80 to surah 79, the longest surah the
// program carries, until the main window has painted the new page.
#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "core/UGlobal.h"
#include "core/VerseIndex.h"
#include "platform/base/Folders.h"
#include "platform/base/Settings.h"
#include "screens/AppWindows.h"

namespace {

void PressKey(QWidget& window, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(&window, &press);
}

void BM_SurahSwitchTo79(benchmark::State& state) {
  const char* bin = std::getenv("LUMAQI_BIN_DIR");
  // Without LUMAQI_BIN_DIR, the built data is looked for at "../bin" relative to the working
  // directory, not to the program.
  const std::string folder = lumaqi::IncludeTrailingPathDelimiter(bin != nullptr ? bin : "../bin");
  QTemporaryDir userData;
  lumaqi::InitializeDataStore(folder, lumaqi::IncludeTrailingPathDelimiter(userData.path().toStdString()),
                              lumaqi::ReadArchivePassword(folder));
  {
    lumaqi::TAppWindows windows;
    lumaqi::TFormAppMain& main = windows.FormAppMain();
    main.show();
    QApplication::processEvents();
    // SurahFirstVerse is indexed by surah minus one, so index 79 holds surah 80's first verse.
    lumaqi::CurrentVerse = lumaqi::SurahFirstVerse[79];  // surah 80
    windows.FormQuran()->GoToVerse(lumaqi::CurrentVerse, false);
    for (auto _ : state) {
      PressKey(main, Qt::Key_Left);  // 80 -> 79
      // repaint paints at once rather than queuing, so the timed span covers the key handling and
      // the painted page together.
      main.repaint();
      // The check and the switch back to surah 80 are left out of the timing, so every timed
      // iteration starts again from surah 80.
      state.PauseTiming();
      if (lumaqi::CurrentSurah != 79) state.SkipWithError("the Left key did not show surah 79");
      PressKey(main, Qt::Key_Right);  // back to 80
      main.repaint();
      state.ResumeTiming();
    }
  }
  // The windows are destroyed at the closing brace above, before the data store they read is
  // finalized.
  lumaqi::FinalizeDataStore();
}
// Five repetitions of the whole run, with only their aggregates (mean, median, deviation)
// reported.
BENCHMARK(BM_SurahSwitchTo79)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
