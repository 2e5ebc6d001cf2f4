#pragma once
// Downloads one reciter's surahs that the player carries, with their word
// timings, and installs them through the per-user import. The pieces are kept
// under the user's cache folder in downloads/<reciter id>/ as they arrive, so a
// cancel, a quit, a crash or a lost network loses nothing and the next attempt
// resumes; the recitation becomes visible to the player only once the import
// has validated it and moved it into place, and the pieces are removed then.
//
// The fetching, the writing and the import run on a thread of their own, so
// the caller's event loop (a window's) never waits on the network or the disk;
// Progressed and Finished come on the caller's thread.
#include <QObject>
#include <QThread>

#include "download/DownloadWork.h"

namespace lumaqi {

// A request for the user's own folders and the configured server, with the
// default name ("Name (Style)") when `name` is empty.
TDownloadRequest UserDownloadRequest(const TReciter& reciter, const std::string& name,
                                     const std::filesystem::path& archive, const std::string& password);

class TRecitationDownload : public QObject {
  Q_OBJECT

 public:
  using TOutcome = TDownloadOutcome;

  explicit TRecitationDownload(TDownloadRequest request, QObject* parent = nullptr);
  // Stops as Cancel does; waits for an install under way.
  ~TRecitationDownload() override;

  void Start();
  // Stops fetching and keeps what arrived for the next attempt; Finished
  // follows. Once the install has begun it runs to its end.
  void Cancel();

  const TDownloadRequest& Request() const { return request_; }
  const TDownloadProgress& Progress() const { return end_.progress; }
  TOutcome Outcome() const { return end_.outcome; }
  // After a failure: one line saying what failed and what to try.
  const std::string& Error() const { return end_.error; }
  // Surahs the server does not have for this reciter (HTTP 404).
  const std::vector<int>& MissingSurahs() const { return end_.missing; }
  // After the install: the import's report, for its summary.
  const TImportResult& Installed() const { return end_.installed; }
  std::filesystem::path PartsFolder() const { return DownloadPartsFolder(request_); }

 signals:
  void Progressed();
  void Finished();

 private:
  void TakeEnd(const TDownloadEnd& end);

  TDownloadRequest request_;
  TDownloadEnd end_;
  QThread thread_;
  TDownloadWork* work_ = nullptr;  // lives on thread_, deleted when it ends
};

}  // namespace lumaqi
