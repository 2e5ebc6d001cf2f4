/*
 * Loads the reciter list from a day-old-at-most cache file or, failing that, from the server with
 * a TFetch. Both paths end in Done, which records the error and emits Finished. Load resets the
 * state first. A cached answer is delivered through a zero-delay timer, so Finished never fires
 * inside Load.
 */
#include "download/ReciterList.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include "platform/base/Folders.h"
#include "platform/base/SmallFile.h"
#include "platform/base/Types.h"

namespace lumaqi {
namespace {

constexpr qint64 kCacheSeconds = 24 * 60 * 60;

}  // namespace

TReciterList::TReciterList(QUrl apiBase, std::string cacheFolder, TFetchLimits limits, QObject* parent)
    : QObject(parent), apiBase_(std::move(apiBase)), cacheFolder_(std::move(cacheFolder)), limits_(limits) {}

// The folder is concatenated as given, so it must end with a separator.
std::string TReciterList::CacheFile() const { return cacheFolder_ + "reciters.json"; }

// Linear search; with duplicate ids the first one wins.
const TReciter* TReciterList::Find(int id) const {
  for (const TReciter& reciter : reciters_)
    if (reciter.id == id) return &reciter;
  return nullptr;
}

void TReciterList::Load() {
  loaded_ = false;
  error_.clear();
  if (LoadCache()) {
    QTimer::singleShot(0, this, [this] { Done(""); });
    return;
  }
  // An empty path keeps the body in memory, capped at kMaxJsonBytes. Assigning a new fetch
  // destroys any earlier one.
  fetch_ = std::make_unique<TFetch>(network_, TFetchTarget{RecitersUrl(apiBase_), "the list of reciters", kMaxJsonBytes, {}, 0},
                                    limits_);
  connect(fetch_.get(), &TFetch::Finished, this, &TReciterList::OnFetched);
  fetch_->Start();
}

// The cache holds the server's answer with the address it came from, so that
// another server (a mirror, a test's) is asked again.
bool TReciterList::LoadCache() {
  const QDateTime written = QFileInfo(QString::fromStdString(CacheFile())).lastModified();
  // A missing file has an invalid time; anything older than 86400 seconds is fetched again.
  if (!written.isValid() || written.secsTo(QDateTime::currentDateTime()) > kCacheSeconds) return false;
  try {
    const std::string kept = ReadSmallFile(CacheFile(), kMaxJsonBytes);
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(kept)).object();
    if (root.value("source").toString() != apiBase_.toString()) return false;
    // Only "reciters" is read, so the added "source" key does no harm.
    reciters_ = ParseReciters(QJsonDocument(root).toJson());
  } catch (const Exception&) {
    // Any Exception from reading or parsing the cache falls back to a fetch instead of failing.
    return false;
  }
  return true;
}

void TReciterList::OnFetched() {
  if (!fetch_->Succeeded()) return Done(fetch_->Error());
  try {
    reciters_ = ParseReciters(fetch_->Body());
  } catch (const Exception& error) {
    return Done(error.what());
  }
  // A cache that cannot be written only costs a fetch next time.
  QJsonObject root = QJsonDocument::fromJson(fetch_->Body()).object();
  root.insert("source", apiBase_.toString());
  if (ForceDirectories(cacheFolder_)) {
    QFile file(QString::fromStdString(CacheFile()));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(QJsonDocument(root).toJson());
  }
  Done("");
}

void TReciterList::Done(std::string error) {
  error_ = std::move(error);
  // loaded_ is set on failure too; Loaded() also requires an empty error.
  loaded_ = true;
  emit Finished();
}

}  // namespace lumaqi
