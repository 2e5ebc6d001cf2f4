// The Recitations window downloading reciter 7 from the stand-in at
// $LUMAQI_QURAN_API while the main window recites behind it, into fresh
// per-user folders under OUT. Prints one line:
//   download_ms=... longest_pause_ms=... idle_pause_ms=... playing=...
// longest_pause_ms is the longest the event loop went without turning from the
// press of Download to the recitation listed as installed, the window's
// repaints and the recitation's ticks included; idle_pause_ms the same over a
// second with both windows open before it; playing=1 when the recitation still
// played at the end.
// Usage: bench_recitations_window BIN_DIR OUT
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/support/LoopWatch.h"
#include "core/UGlobal.h"
#include "platform/base/Settings.h"
#include "screens/AppWindows.h"
#include "screens/FRecitations.h"
#include "screens/MessageBox.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kInstalledName = "Stand-in Reciter (Murattal)";

// Steps through the run from a timer inside the window's own loop.
class TRun {
 public:
  TRun() {
    QObject::connect(&step_, &QTimer::timeout, [this] { Step(); });
    step_.start(5);
  }

  double idleMs = 0;
  double pauseMs = 0;
  double downloadMs = 0;
  bool done = false;

 private:
  void Step() {
    auto* window = dynamic_cast<lumaqi::TFormRecitations*>(lumaqi::TModalForm::ActiveModalForm());
    if (window == nullptr) return;
    if (!listed_) {
      if (window->IndexOfReciter(7) < 0) return;
      listed_ = true;
      watch_.Reset();
      clock_.start();
      return;
    }
    if (!started_) {
      if (clock_.elapsed() < 1000) return;
      idleMs = watch_.LongestMs();
      window->Select(window->IndexOfReciter(7));
      watch_.Reset();
      clock_.start();
      window->btnDownload.PerformClick();
      started_ = true;
      return;
    }
    if (window->IndexOfInstalled(kInstalledName) < 0) return;
    pauseMs = watch_.LongestMs();
    downloadMs = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
    done = true;
    step_.stop();
    window->close();
  }

  lumaqi::bench::TLoopWatch watch_;
  QElapsedTimer clock_;
  QTimer step_;
  bool listed_ = false;
  bool started_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_recitations_window BIN_DIR OUT\n");
    return 2;
  }
  const std::string bin = std::string(argv[1]) + "/";
  const fs::path out = argv[2];
  fs::remove_all(out);
  for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
    fs::create_directories(out / name);
    qputenv(name, QByteArray::fromStdString((out / name).string()));
  }
  QApplication app(argc, argv);
  lumaqi::SetMessageSink([](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
  lumaqi::InitializeDataStore(bin, (out / "fonts").string() + "/", lumaqi::ReadArchivePassword(bin));
  int status = 1;
  {
    lumaqi::TAppWindows windows;
    lumaqi::TFormAppMain& main = windows.FormAppMain();
    main.show();
    main.btnPlayClick();
    TRun run;
    QTimer::singleShot(300000, [] {
      if (auto* modal = lumaqi::TModalForm::ActiveModalForm()) modal->close();
    });
    main.FormKeyDown(Qt::Key_F9, {});
    if (run.done) {
      std::printf("download_ms=%.1f longest_pause_ms=%.2f idle_pause_ms=%.2f playing=%d\n", run.downloadMs,
                  run.pauseMs, run.idleMs, main.IsPlaying() ? 1 : 0);
      status = 0;
    } else {
      std::fprintf(stderr, "the recitation was not installed within five minutes\n");
    }
  }
  lumaqi::FinalizeDataStore();
  fs::remove_all(out);
  return status;
}
