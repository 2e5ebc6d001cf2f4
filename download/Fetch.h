#pragma once
// One address fetched over HTTP(S) into memory or into a file, the way a
// flaky server and network need: a connect and a stall timeout, retries with
// growing pauses that honour Retry-After, redirects (up to 5, never from https
// to http), a size cap, and for a file a resume with a Range request from
// what an earlier attempt (or an earlier run) left in FILE.part.
//
// Runs on the caller's event loop and never blocks it.
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class QFile;

namespace lumaqi {

struct TFetchLimits {
  int tries = 4;
  int connectTimeoutMs = 20000;  // until the answer's headers arrive
  int stallTimeoutMs = 30000;    // between two pieces of the body
  int firstPauseMs = 1000;       // before the second try, doubled for each one after
  int longestPauseMs = 60000;    // a longer Retry-After is cut to this
};

struct TFetchTarget {
  QUrl url;
  std::string what;             // "surah 78's audio", for messages
  std::int64_t maxBytes = 0;
  std::filesystem::path file;   // empty: kept in memory
  std::int64_t expectedSize = 0;  // checked when the server sends no Content-Length; 0 unknown
};

class TFetch : public QObject {
  Q_OBJECT

 public:
  TFetch(QNetworkAccessManager& network, TFetchTarget target, const TFetchLimits& limits, QObject* parent = nullptr);
  ~TFetch() override;

  void Start();
  // Stops without a Finished signal; a file's part stays for the next run.
  void Abort();

  bool Succeeded() const { return done_ && error_.empty(); }
  // Why it failed: what was fetched, the HTTP status or network error, and after how many tries.
  const std::string& Error() const { return error_; }
  int HttpStatus() const { return status_; }
  const QByteArray& Body() const { return body_; }
  // Bytes held so far (what a resume started from included), and the whole
  // size once the server said it; 0 until then.
  std::int64_t Held() const { return held_; }
  std::int64_t Total() const { return total_; }

  // FILE.part: where a file grows until it is whole.
  static std::filesystem::path PartOf(const std::filesystem::path& file);

 signals:
  // Held() or Total() changed.
  void Progressed();
  void Finished();

 private:
  void Attempt();
  void OnData();
  bool TakeHeaders();
  void OnReplyFinished();
  void OnTimeout();
  void Keep(const QByteArray& data);
  void RetryOrFail(const std::string& reason, int retryAfterMs);
  void Fail(const std::string& reason);
  void Succeed();
  bool OpenPart(bool append);
  void DropReply();

  QNetworkAccessManager& network_;
  TFetchTarget target_;
  TFetchLimits limits_;
  QPointer<QNetworkReply> reply_;
  QTimer timer_;   // the connect or stall timeout
  QTimer pause_;   // before the next try
  std::unique_ptr<QFile> part_;
  QByteArray body_;
  int tries_ = 0;
  int status_ = 0;
  bool headersTaken_ = false;
  bool timedOut_ = false;
  bool done_ = false;
  std::int64_t from_ = 0;  // where this attempt's body starts
  std::int64_t held_ = 0;
  std::int64_t total_ = 0;
  std::string error_;
};

}  // namespace lumaqi
