#include "download/RecitationDownload.h"

#include <QSaveFile>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/UserRecitations.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Types.h"

namespace lumaqi {
namespace {

namespace fs = std::filesystem;

QByteArray ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
}

// The first few of the import's errors, on one line.
std::string FirstErrors(const std::vector<std::string>& errors) {
  std::string text;
  for (std::size_t i = 0; i < errors.size() && i < 3; ++i) text += (i ? "; " : "") + errors[i];
  if (errors.size() > 3) text += "; and " + std::to_string(errors.size() - 3) + " more";
  return text;
}

}  // namespace

TRecitationDownload::TRecitationDownload(TDownloadRequest request, QObject* parent)
    : QObject(parent), request_(std::move(request)) {}

TRecitationDownload::~TRecitationDownload() {
  StopFetches();
  if (install_.joinable()) install_.join();
}

fs::path TRecitationDownload::PartsFolder() const {
  return fs::path(request_.cacheFolder) / "downloads" / std::to_string(request_.reciter.id);
}

fs::path TRecitationDownload::ChapterFile(int surah) const {
  return PartsFolder() / "json" / (ZeroPadded(surah, 3) + ".json");
}

// Named after the surah alone: nothing of the server's address reaches the file system.
fs::path TRecitationDownload::AudioFile(const TSurah& surah) const {
  return PartsFolder() / "audio" / (ZeroPadded(surah.number, 3) + "." + surah.audio.extension);
}

void TRecitationDownload::Start() {
  // Begun from the event loop, so that a caller who connects after Start still hears Finished.
  QTimer::singleShot(0, this, [this] {
    if (outcome_ != TOutcome::Running) return;
    if (RecitationFolderName(request_.recitationName).empty())
      return Fail("the name \"" + request_.recitationName + "\" gives no folder name: use some ASCII letters or "
                  "digits in it");
    for (int number : CarriedSurahNumbers()) {
      surahs_.emplace_back();
      surahs_.back().number = number;
    }
    if (!TakeLock()) return;
    std::error_code error;
    for (const char* folder : {"json", "audio"}) fs::create_directories(PartsFolder() / folder, error);
    if (error) return Fail("cannot make the folder " + PartsFolder().string() + ": " + error.message());
    Launch();
  });
}

// Two downloads of one reciter (the window and the tool) would write the same parts.
bool TRecitationDownload::TakeLock() {
  std::error_code error;
  fs::create_directories(PartsFolder(), error);
  lock_ = std::make_unique<QLockFile>(QString::fromStdString((PartsFolder() / ".lock").string()));
  // Only a lock whose program has ended is stale, however long a download takes.
  lock_->setStaleLockTime(0);
  if (lock_->tryLock(0)) return true;
  lock_.reset();
  Fail("another download of this reciter is under way (" + PartsFolder().string() + " is locked)");
  return false;
}

void TRecitationDownload::Cancel() {
  if (outcome_ != TOutcome::Running || progress_.stage == TDownloadProgress::TStage::Installing) return;
  StopFetches();
  Finish(TOutcome::Cancelled);
}

// Starts what may start: first every surah's answer (its timings and where its
// audio is), then the audio files, a few at a time; then the install.
void TRecitationDownload::Launch() {
  using TStage = TDownloadProgress::TStage;
  if (outcome_ != TOutcome::Running) return;
  const auto room = [this] { return static_cast<int>(fetches_.size()) < std::max(1, request_.filesAtOnce); };
  if (progress_.stage == TStage::Asking) {
    for (TSurah& surah : surahs_) {
      if (!room()) break;
      if (surah.listed || surah.missing || fetches_.contains(surah.number) || ListFromCache(surah)) continue;
      StartFetch(surah);
    }
    if (!fetches_.empty() || outcome_ != TOutcome::Running) return;
    if (std::all_of(surahs_.begin(), surahs_.end(), [](const TSurah& surah) { return surah.missing; }))
      return Fail("the server has no surah of reciter " + std::to_string(request_.reciter.id)
                  + " (HTTP 404); lumaqi-import --available lists the reciters it has");
    progress_.stage = TStage::Fetching;
  }
  for (TSurah& surah : surahs_) {
    if (!room()) break;
    if (surah.missing || surah.fetched || fetches_.contains(surah.number)) continue;
    std::error_code error;
    const auto size = fs::file_size(AudioFile(surah), error);
    if (!error) {
      surah.fetched = true;
      surah.bytes = static_cast<std::int64_t>(size);
      continue;
    }
    StartFetch(surah);
  }
  UpdateProgress();
  if (fetches_.empty() && outcome_ == TOutcome::Running) Install();
}

// A surah's answer kept by an earlier attempt.
bool TRecitationDownload::ListFromCache(TSurah& surah) {
  const fs::path file = ChapterFile(surah.number);
  if (!fs::exists(file)) return false;
  try {
    surah.audio = ParseChapter(ReadWhole(file), request_.apiBase, surah.number);
  } catch (const Exception&) {
    fs::remove(file);
    return false;
  }
  surah.listed = true;
  return true;
}

void TRecitationDownload::StartFetch(TSurah& surah) {
  const std::string label = SurahLabel(surah.number);
  TFetchTarget target = surah.listed
      ? TFetchTarget{surah.audio.audioUrl, label + "'s audio", kMaxAudioBytes, AudioFile(surah), surah.audio.fileSize}
      : TFetchTarget{ChapterUrl(request_.apiBase, request_.reciter.id, surah.number), label + "'s timings",
                     kMaxJsonBytes, {}, 0};
  auto fetch = std::make_unique<TFetch>(network_, std::move(target), request_.limits, this);
  TFetch* raw = fetch.get();
  connect(raw, &TFetch::Progressed, this, &TRecitationDownload::UpdateProgress);
  connect(raw, &TFetch::Finished, this, [this, &surah, raw] { OnFetched(surah, *raw); });
  fetches_[surah.number] = std::move(fetch);
  raw->Start();
}

void TRecitationDownload::OnFetched(TSurah& surah, TFetch& fetch) {
  // Deleted once its signal has returned.
  fetches_.at(surah.number).release()->deleteLater();
  fetches_.erase(surah.number);
  if (fetch.HttpStatus() == 404) {
    // A surah withdrawn from this reciter; its timings must not reach the import without it.
    surah.missing = true;
    missing_.push_back(surah.number);
    std::sort(missing_.begin(), missing_.end());
    fs::remove(ChapterFile(surah.number));
  } else if (!fetch.Succeeded()) {
    return Fail(fetch.Error());
  } else if (!surah.listed) {
    TakeChapter(surah, fetch);
  } else {
    surah.fetched = true;
    surah.bytes = fetch.Held();
  }
  Launch();
}

void TRecitationDownload::TakeChapter(TSurah& surah, const TFetch& fetch) {
  try {
    surah.audio = ParseChapter(fetch.Body(), request_.apiBase, surah.number);
  } catch (const Exception& error) {
    return Fail(error.what());
  }
  QSaveFile file(QString::fromStdString(ChapterFile(surah.number).string()));
  if (!file.open(QIODevice::WriteOnly) || file.write(fetch.Body()) != fetch.Body().size() || !file.commit())
    return Fail("cannot write " + ChapterFile(surah.number).string() + ": " + file.errorString().toStdString());
  surah.listed = true;
}

void TRecitationDownload::UpdateProgress() {
  TDownloadProgress& progress = progress_;
  progress.filesTotal = progress.filesDone = 0;
  progress.bytesTotal = progress.bytesDone = 0;
  for (const TSurah& surah : surahs_) {
    if (surah.missing) continue;
    ++progress.filesTotal;
    const auto fetch = fetches_.find(surah.number);
    const TFetch* audio = surah.listed && fetch != fetches_.end() ? fetch->second.get() : nullptr;
    if (surah.fetched) {
      ++progress.filesDone;
      progress.bytesDone += surah.bytes;
      progress.bytesTotal += surah.bytes;
    } else if (audio) {
      progress.bytesDone += audio->Held();
      progress.bytesTotal += audio->Total() > 0 ? audio->Total() : surah.audio.fileSize;
    } else {
      progress.bytesTotal += surah.audio.fileSize;
    }
  }
  emit Progressed();
}

void TRecitationDownload::Install() {
  progress_.stage = TDownloadProgress::TStage::Installing;
  emit Progressed();
  TImportSettings settings;
  settings.audioFolder = PartsFolder() / "audio";
  settings.timings = {PartsFolder() / "json"};
  settings.archive = request_.archive;
  settings.password = request_.password;
  settings.recitationName = request_.recitationName;
  settings.userDataFolder = request_.userDataFolder;
  // Decoding every file to learn its length takes a while: off the event loop.
  install_ = std::thread([this, settings] {
    TImportResult result;
    std::string error;
    try {
      result = TRecitationImport(settings).Run();
    } catch (const std::exception& exception) {
      error = exception.what();
    }
    QMetaObject::invokeMethod(this, [this, result, error] { OnInstalled(result, error); }, Qt::QueuedConnection);
  });
}

void TRecitationDownload::OnInstalled(TImportResult result, std::string error) {
  install_.join();
  const std::string kept = "nothing was installed; the downloaded files are kept in " + PartsFolder().string()
                           + " (remove that folder to download afresh)";
  if (!error.empty()) return Fail("cannot install: " + error, kept);
  if (!result.written)
    return Fail("the downloaded files do not make a usable recitation: " + FirstErrors(result.report.errors), kept);
  installed_ = std::move(result);
  lock_.reset();
  std::error_code ignored;
  fs::remove_all(PartsFolder(), ignored);
  Finish(TOutcome::Installed);
}

void TRecitationDownload::Fail(const std::string& reason, const std::string& advice) {
  if (outcome_ != TOutcome::Running) return;
  error_ = request_.reciter.name + ": " + reason + "; " + advice;
  StopFetches();
  Finish(TOutcome::Failed);
}

void TRecitationDownload::Finish(TOutcome outcome) {
  outcome_ = outcome;
  progress_.stage = TDownloadProgress::TStage::Done;
  lock_.reset();
  emit Finished();
}

void TRecitationDownload::StopFetches() {
  for (auto& [number, fetch] : fetches_) {
    fetch->Abort();
    fetch.release()->deleteLater();
  }
  fetches_.clear();
}

}  // namespace lumaqi
