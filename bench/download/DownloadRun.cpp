// One download of reciter 7 from the stand-in at $LUMAQI_QURAN_API into fresh
// folders under OUT, installed with the program's archive. Prints one line:
// "fetch_ms=... install_ms=... bytes=... longest_pause_ms=...", the last being
// the longest the event loop went without turning (a 1 ms timer's gaps) from
// start to installed.
// Usage: bench_download_run BIN_DIR OUT
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <filesystem>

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

  QElapsedTimer clock;
  qint64 last = 0;
  qint64 longest = 0;
  QTimer beat;
  QObject::connect(&beat, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    longest = std::max(longest, now - last);
    last = now;
  });
  qint64 fetched = 0;
  QObject::connect(&download, &lumaqi::TRecitationDownload::Progressed, [&] {
    if (!fetched && download.Progress().stage == lumaqi::TDownloadProgress::TStage::Installing)
      fetched = clock.nsecsElapsed();
  });
  QObject::connect(&download, &lumaqi::TRecitationDownload::Finished, &app, &QCoreApplication::quit);
  clock.start();
  beat.start(1);
  download.Start();
  app.exec();
  const qint64 total = clock.nsecsElapsed();
  if (download.Outcome() != lumaqi::TRecitationDownload::TOutcome::Installed) {
    std::fprintf(stderr, "%s\n", download.Error().c_str());
    return 1;
  }
  std::printf("fetch_ms=%.1f install_ms=%.1f bytes=%lld longest_pause_ms=%.2f\n", fetched / 1e6,
              (total - fetched) / 1e6, static_cast<long long>(download.Progress().bytesTotal), longest / 1e6);
  std::filesystem::remove_all(out);
  return 0;
}
