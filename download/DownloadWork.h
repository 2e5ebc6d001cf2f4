#pragma once
// The work of one download, on a thread of its own (TRecitationDownload runs
// it): every surah's answer and audio file fetched a few at a time into the
// cache, then the per-user import. Tells its progress and its end through the
// two functions it is given, from its own thread.
#include <QElapsedTimer>
#include <QLockFile>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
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
  enum class TStage { Fetching, Installing, Done };
  TStage stage = TStage::Fetching;
  int filesDone = 0;
  int filesTotal = 0;  // less the surahs the server lacks
  std::int64_t bytesDone = 0;
  std::int64_t bytesTotal = 0;  // grows while the answers and the servers tell the sizes
};

enum class TDownloadOutcome { Running, Installed, Failed, Cancelled };

struct TDownloadEnd {
  TDownloadOutcome outcome = TDownloadOutcome::Running;
  std::string error;
  std::vector<int> missing;
  TImportResult installed;
  TDownloadProgress progress;
};

// Where a download keeps its pieces: downloads/<reciter id>/ in the cache folder.
std::filesystem::path DownloadPartsFolder(const TDownloadRequest& request);

class TDownloadWork : public QObject {
 public:
  using TProgressSink = std::function<void(const TDownloadProgress&)>;
  using TEndSink = std::function<void(const TDownloadEnd&)>;

  TDownloadWork(TDownloadRequest request, TProgressSink progress, TEndSink end);
  ~TDownloadWork() override;

  void Start();
  // Stops fetching and keeps what arrived; too late once the install has begun.
  void Cancel();

 private:
  struct TSurah {
    int number = 0;
    bool missing = false;
    TChapterAudio audio;
    bool listed = false;
    bool fetched = false;
    std::int64_t bytes = 0;  // once fetched
  };

  std::filesystem::path PartsFolder() const;
  std::filesystem::path ChapterFile(int surah) const;
  std::filesystem::path AudioFile(const TSurah& surah) const;
  bool TakeLock();
  void Launch();
  bool ListFromCache(TSurah& surah);
  bool TakeKeptAudio(TSurah& surah);
  void StartFetch(TSurah& surah);
  void OnFetched(TSurah& surah, TFetch& fetch);
  void TakeChapter(TSurah& surah, const TFetch& fetch);
  void UpdateProgress();
  void Install();
  void Fail(const std::string& reason, const std::string& advice = kKeptAdvice);
  void Finish(TDownloadOutcome outcome);
  void StopFetches();

  TDownloadRequest request_;
  TDownloadProgress progress_;
  TDownloadOutcome outcome_ = TDownloadOutcome::Running;
  std::string error_;
  std::vector<int> missing_;
  TImportResult installed_;
  std::vector<TSurah> surahs_;
  TProgressSink progressSink_;
  TEndSink endSink_;
  TDownloadProgress posted_;
  QElapsedTimer sincePosted_;
  QNetworkAccessManager* network_;  // a child, so that it moves to the download's thread with it
  std::map<int, std::unique_ptr<TFetch>> fetches_;  // by surah, those under way
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace lumaqi
