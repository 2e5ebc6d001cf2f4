#pragma once
// The reciters the platform offers, fetched when asked for and kept a day in
// the user's cache folder, so that opening the Recitations window again or
// running lumaqi-import --available twice asks the server once.
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>
#include <memory>
#include <string>
#include <vector>

#include "download/Fetch.h"
#include "download/QuranApi.h"

namespace lumaqi {

class TReciterList : public QObject {
  Q_OBJECT

 public:
  // cacheFolder: the user's cache folder (GetUserCacheFolder()).
  TReciterList(QUrl apiBase, std::string cacheFolder, TFetchLimits limits = {}, QObject* parent = nullptr);

  // Answers from a cache younger than a day at once, else asks the server;
  // Finished comes in either case, never from inside Load.
  void Load();

  bool Loaded() const { return error_.empty() && loaded_; }
  const std::vector<TReciter>& Reciters() const { return reciters_; }
  // Why the list could not be had, for the user.
  const std::string& Error() const { return error_; }
  const TReciter* Find(int id) const;

  std::string CacheFile() const;

 signals:
  void Finished();

 private:
  bool LoadCache();
  void OnFetched();
  void Done(std::string error);

  QUrl apiBase_;
  std::string cacheFolder_;
  TFetchLimits limits_;
  QNetworkAccessManager network_;
  std::unique_ptr<TFetch> fetch_;
  std::vector<TReciter> reciters_;
  bool loaded_ = false;
  std::string error_;
};

}  // namespace lumaqi
