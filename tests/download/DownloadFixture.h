#pragma once
// A download test's world: the importer's small archive, the stand-in serving
// reciter 7 in its own folder, and the user's data and cache folders.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <memory>

#include "core/UserRecitations.h"
#include "download/RecitationDownload.h"
#include "tests/download/StandIn.h"
#include "tests/import/ImportFixture.h"

namespace lumaqi::test {

// Short enough for a test, long enough for a loaded machine.
inline TFetchLimits QuickLimits() { return {4, 5000, 600, 50, 300}; }

// Runs the event loop until `object` sends `finished`, or a minute passes.
template <class TObject>
void WaitFor(TObject& object, void (TObject::*finished)()) {
  QEventLoop loop;
  QObject::connect(&object, finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);
  loop.exec();
}

class Download : public Import {
 public:
  void SetUp() override {
    Import::SetUp();
    standIn.Serve();
  }

  std::string DataFolder() const { return (root.Path() / "data").string() + "/"; }
  std::string CacheFolder() const { return (root.Path() / "cache").string() + "/"; }
  fs::path Installed() const { return InstalledRecitationsFolder(DataFolder()); }
  bool NothingInstalled() const { return !fs::exists(Installed()) || Names(Installed()).empty(); }

  TDownloadRequest Request(int reciter = 7) const {
    return {{reciter, "Stand-in Reciter", "Murattal", "Hafs", {}},
            "Stand-in",
            Source(),
            kPassword,
            DataFolder(),
            CacheFolder(),
            QUrl(QString::fromStdString(standIn.Base())),
            QuickLimits()};
  }

  // Runs a download to its end; `during` is called on each progress report.
  std::unique_ptr<TRecitationDownload> Run(TDownloadRequest request,
                                           const std::function<void(TRecitationDownload&)>& during = {}) {
    auto download = std::make_unique<TRecitationDownload>(std::move(request));
    if (during) QObject::connect(download.get(), &TRecitationDownload::Progressed, [&] { during(*download); });
    download->Start();
    WaitFor(*download, &TRecitationDownload::Finished);
    return download;
  }
  std::unique_ptr<TRecitationDownload> Run() { return Run(Request()); }

  static std::string ReadFileText(const fs::path& path) {
    const Bytes bytes = ReadFile(path.string());
    return std::string(bytes.begin(), bytes.end());
  }

  // The answer with another audio address.
  static std::string WithAudioUrl(const std::string& answer, const std::string& url) {
    const std::size_t key = answer.find("\"audio_url\": \"") + 14;
    return answer.substr(0, key) + url + answer.substr(answer.find('"', key));
  }

  std::string CheckInstalled() const {
    return Joined(TContentCheck(root.Path() / "source", kPassword).RunRecitation(Installed() / "stand-in"));
  }

  // Each case of a table starts afresh: nothing installed, kept or logged.
  void Afresh() {
    fs::remove_all(Installed());
    fs::remove_all(root.Path() / "cache");
    fs::remove(standIn.Root() / "requests.log");
    fs::remove(standIn.Root() / "faults.state");
  }

  TStandIn standIn{root.Path() / "site"};
};

}  // namespace lumaqi::test
