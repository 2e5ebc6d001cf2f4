#pragma once
// Downloads one reciter's surahs that the player carries, with their word
// timings, and installs them through the per-user import. The pieces are kept
// under the user's cache folder in downloads/<reciter id>/ as they arrive, so a
// cancel, a quit, a crash or a lost network loses nothing and the next attempt
// resumes; the recitation becomes visible to the player only once the import
// has validated it and moved it into place, and the pieces are removed then.
//
// Everything runs on the caller's event loop (the import on a thread of its
// own), so a window stays responsive; Progressed and Finished say how it goes.
#include <QLockFile>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "download/Fetch.h"
#include "download/QuranApi.h"
#include "import/RecitationImport.h"

namespace lumaqi {

inline constexpr const char* kKeptAdvice =
    "nothing was installed; what was fetched is kept, and trying again goes on from there";

struct TDownloadRequest {
  TReciter reciter;            // its id; its name for messages
  std::string recitationName;  // the name it is installed under
  // What the import needs: the archive whose text numbers the words, and the user's folders.
  std::filesystem::path archive;
  std::string password;
  std::string userDataFolder;
  std::string cacheFolder;
  QUrl apiBase;
  TFetchLimits limits;
  int filesAtOnce = 3;
};

struct TDownloadProgress {
  enum class TStage { Asking, Fetching, Installing, Done };
  TStage stage = TStage::Asking;
  int filesDone = 0;
  int filesTotal = 0;
  std::int64_t bytesDone = 0;
  std::int64_t bytesTotal = 0;  // grows while the servers tell the sizes
};

class TRecitationDownload : public QObject {
  Q_OBJECT

 public:
  enum class TOutcome { Running, Installed, Failed, Cancelled };

  explicit TRecitationDownload(TDownloadRequest request, QObject* parent = nullptr);
  // Stops as Cancel does; waits for an install under way.
  ~TRecitationDownload() override;

  void Start();
  // Stops fetching and keeps what arrived for the next attempt. Once the
  // install has begun it runs to its end.
  void Cancel();

  const TDownloadRequest& Request() const { return request_; }
  const TDownloadProgress& Progress() const { return progress_; }
  TOutcome Outcome() const { return outcome_; }
  // After a failure: one line saying what failed and what to try.
  const std::string& Error() const { return error_; }
  // Surahs the server does not have for this reciter (HTTP 404).
  const std::vector<int>& MissingSurahs() const { return missing_; }
  // After the install: the import's report, for its summary.
  const TImportResult& Installed() const { return installed_; }
  // Where the pieces are kept: downloads/<reciter id>/ in the cache folder.
  std::filesystem::path PartsFolder() const;

 signals:
  void Progressed();
  void Finished();

 private:
  struct TSurah {
    int number = 0;
    bool missing = false;
    TChapterAudio audio;
    bool listed = false;
    bool fetched = false;
    std::int64_t bytes = 0;  // once fetched
  };

  std::filesystem::path ChapterFile(int surah) const;
  std::filesystem::path AudioFile(const TSurah& surah) const;
  bool TakeLock();
  void Launch();
  bool ListFromCache(TSurah& surah);
  void StartFetch(TSurah& surah);
  void OnFetched(TSurah& surah, TFetch& fetch);
  void TakeChapter(TSurah& surah, const TFetch& fetch);
  void TakeAudio(TSurah& surah, const TFetch& fetch);
  void UpdateProgress();
  void Install();
  void OnInstalled(TImportResult result, std::string error);
  void Fail(const std::string& reason, const std::string& advice = kKeptAdvice);
  void Finish(TOutcome outcome);
  void StopFetches();

  TDownloadRequest request_;
  TDownloadProgress progress_;
  TOutcome outcome_ = TOutcome::Running;
  std::string error_;
  std::vector<int> missing_;
  TImportResult installed_;
  std::vector<TSurah> surahs_;
  QNetworkAccessManager network_;
  std::map<int, std::unique_ptr<TFetch>> fetches_;  // by surah, those under way
  std::unique_ptr<QLockFile> lock_;
  std::thread install_;
};

}  // namespace lumaqi
