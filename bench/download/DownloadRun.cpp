// One download of reciter 7 from the stand-in at $LUMAQI_QURAN_API into fresh
// folders under OUT, installed with the program's archive. Prints one line:
//   fetch_ms=... install_ms=... bytes=... longest_pause_ms=... idle_pause_ms=...
// longest_pause_ms is the longest the event loop went without turning (the
// gaps of a 1 ms timer) from start to installed; idle_pause_ms the same over
// the second before the download, the machine's own share on a loaded machine.
// Usage: bench_download_run BIN_DIR OUT
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "bench/support/LoopWatch.h"
#include "download/RecitationDownload.h"
#include "platform/base/Settings.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_download_run BIN_DIR OUT\n");
    return 2;
  }
  QCoreApplication app(argc, argv);
  const std::string bin = std::string(argv[1]) + "/";
  const std::filesystem::path out = argv[2];
  std::filesystem::remove_all(out);
  lumaqi::TDownloadRequest request;
  request.reciter = {7, "Stand-in Reciter", "", "", {}};
  request.recitationName = "Bench";
  request.archive = bin + "Lumaqi.uxiv";
  request.password = lumaqi::ReadArchivePassword(bin);
  request.userDataFolder = (out / "data").string() + "/";
  request.cacheFolder = (out / "cache").string() + "/";
  request.apiBase = lumaqi::QuranApiBase();
  lumaqi::TRecitationDownload download(request);

  lumaqi::bench::TLoopWatch watch;
  QTimer::singleShot(1000, &app, &QCoreApplication::quit);
  app.exec();
  const double idle = watch.LongestMs();

  QElapsedTimer clock;
  qint64 fetched = 0;
  QObject::connect(&download, &lumaqi::TRecitationDownload::Progressed, [&] {
    if (!fetched && download.Progress().stage == lumaqi::TDownloadProgress::TStage::Installing)
      fetched = clock.nsecsElapsed();
  });
  QObject::connect(&download, &lumaqi::TRecitationDownload::Finished, &app, &QCoreApplication::quit);
  watch.Reset();
  clock.start();
  download.Start();
  app.exec();
  const qint64 total = clock.nsecsElapsed();
  if (download.Outcome() != lumaqi::TRecitationDownload::TOutcome::Installed) {
    std::fprintf(stderr, "%s\n", download.Error().c_str());
    return 1;
  }
  std::printf("fetch_ms=%.1f install_ms=%.1f bytes=%lld longest_pause_ms=%.2f idle_pause_ms=%.2f\n", fetched / 1e6,
              (total - fetched) / 1e6, static_cast<long long>(download.Progress().bytesTotal), watch.LongestMs(), idle);
  std::filesystem::remove_all(out);
  return 0;
}
