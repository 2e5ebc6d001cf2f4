#include "download/DownloadWork.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "core/UserRecitations.h"
#include "platform/base/SmallFile.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Types.h"

namespace lumaqi {
namespace {

namespace fs = std::filesystem;

// A kept answer is read as the network's are: no pipe, no device, nothing past the cap.
QByteArray ReadKeptAnswer(const fs::path& path) {
  return QByteArray::fromStdString(ReadSmallFile(path.string(), kMaxJsonBytes));
}

// The first few of the import's errors, on one line.
std::string FirstErrors(const std::vector<std::string>& errors) {
  std::string text;
  for (std::size_t i = 0; i < errors.size() && i < 3; ++i) text += (i ? "; " : "") + errors[i];
  if (errors.size() > 3) text += "; and " + std::to_string(errors.size() - 3) + " more";
  return text;
}

}  // namespace

TDownloadWork::TDownloadWork(TDownloadRequest request, TProgressSink progress, TEndSink end)
    : request_(std::move(request)),
      progressSink_(std::move(progress)),
      endSink_(std::move(end)),
      network_(new QNetworkAccessManager(this)) {}

TDownloadWork::~TDownloadWork() { StopFetches(); }

fs::path DownloadPartsFolder(const TDownloadRequest& request) {
  return fs::path(request.cacheFolder) / "downloads" / std::to_string(request.reciter.id);
}

fs::path TDownloadWork::PartsFolder() const { return DownloadPartsFolder(request_); }

fs::path TDownloadWork::ChapterFile(int surah) const {
  return PartsFolder() / "json" / (ZeroPadded(surah, 3) + ".json");
}

// Named after the surah alone: nothing of the server's address reaches the file system.
fs::path TDownloadWork::AudioFile(const TSurah& surah) const {
  return PartsFolder() / "audio" / (ZeroPadded(surah.number, 3) + "." + surah.audio.extension);
}

void TDownloadWork::Start() {
  if (RecitationFolderName(request_.recitationName).empty())
    return Fail("the name \"" + request_.recitationName + "\" gives no folder name: use some ASCII letters or "
                "digits in it",
                "nothing was fetched");
  for (int number : CarriedSurahNumbers()) {
    surahs_.emplace_back();
    surahs_.back().number = number;
  }
  if (!TakeLock()) return;
  for (const char* folder : {"json", "audio"}) {
    std::error_code error;
    fs::create_directories(PartsFolder() / folder, error);
    if (error)
      return Fail("cannot make the folder " + (PartsFolder() / folder).string() + ": " + error.message(),
                  "nothing was fetched");
  }
  Launch();
}

// Two downloads of one reciter (the window and the tool) would write the same parts.
bool TDownloadWork::TakeLock() {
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

void TDownloadWork::Cancel() {
  if (outcome_ != TDownloadOutcome::Running) return;
  StopFetches();
  Finish(TDownloadOutcome::Cancelled);
}

// Starts what may start, a few fetches at a time: for each surah in turn its
// answer (its timings and where its audio is), then its audio file, so the
// large files flow while the small answers are still coming; then the install.
void TDownloadWork::Launch() {
  if (outcome_ != TDownloadOutcome::Running) return;
  for (TSurah& surah : surahs_) {
    if (static_cast<int>(fetches_.size()) >= std::max(1, request_.filesAtOnce)) break;
    if (surah.missing || surah.fetched || fetches_.contains(surah.number)) continue;
    if ((surah.listed || ListFromCache(surah)) && TakeKeptAudio(surah)) continue;
    StartFetch(surah);
  }
  UpdateProgress();
  if (!fetches_.empty() || outcome_ != TDownloadOutcome::Running) return;
  if (std::all_of(surahs_.begin(), surahs_.end(), [](const TSurah& surah) { return surah.missing; })) {
    // Nothing to keep for a later attempt either.
    lock_.reset();
    std::error_code ignored;
    fs::remove_all(PartsFolder(), ignored);
    return Fail("the server has no surah of reciter " + std::to_string(request_.reciter.id)
                    + " (HTTP 404); lumaqi-import --available lists the reciters it has",
                "nothing was installed");
  }
  Install();
}

// A whole audio file kept by an earlier attempt.
bool TDownloadWork::TakeKeptAudio(TSurah& surah) {
  std::error_code error;
  const auto size = fs::file_size(AudioFile(surah), error);
  if (error) return false;
  surah.fetched = true;
  surah.bytes = static_cast<std::int64_t>(size);
  return true;
}

// A surah's answer kept by an earlier attempt.
bool TDownloadWork::ListFromCache(TSurah& surah) {
  const fs::path file = ChapterFile(surah.number);
  if (!fs::exists(file)) return false;
  try {
    surah.audio = ParseChapter(ReadKeptAnswer(file), request_.apiBase, surah.number);
  } catch (const Exception&) {
    fs::remove(file);
    return false;
  }
  surah.listed = true;
  return true;
}

void TDownloadWork::StartFetch(TSurah& surah) {
  const std::string label = SurahLabel(surah.number);
  TFetchTarget target = surah.listed
      ? TFetchTarget{surah.audio.audioUrl, label + "'s audio", kMaxAudioBytes, AudioFile(surah), surah.audio.fileSize}
      : TFetchTarget{ChapterUrl(request_.apiBase, request_.reciter.id, surah.number), label + "'s timings",
                     kMaxJsonBytes, {}, 0};
  auto fetch = std::make_unique<TFetch>(*network_, std::move(target), request_.limits, this);
  TFetch* raw = fetch.get();
  connect(raw, &TFetch::Progressed, this, &TDownloadWork::UpdateProgress);
  connect(raw, &TFetch::Finished, this, [this, &surah, raw] { OnFetched(surah, *raw); });
  fetches_[surah.number] = std::move(fetch);
  raw->Start();
}

void TDownloadWork::OnFetched(TSurah& surah, TFetch& fetch) {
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

void TDownloadWork::TakeChapter(TSurah& surah, const TFetch& fetch) {
  try {
    surah.audio = ParseChapter(fetch.Body(), request_.apiBase, surah.number);
  } catch (const Exception& error) {
    return Fail(error.what());
  }
  // Kept whole or not at all, without waiting for the disk: a lost answer is only asked for again.
  const fs::path file = ChapterFile(surah.number);
  const fs::path part = TFetch::PartOf(file);
  std::error_code error;
  if (!(std::ofstream(part, std::ios::binary) << fetch.Body().toStdString()))
    return Fail("cannot write " + part.string());
  fs::rename(part, file, error);
  if (error) return Fail("cannot write " + file.string() + ": " + error.message());
  surah.listed = true;
}

void TDownloadWork::UpdateProgress() {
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
  // Passed on at each file, and a few times a second in between.
  const bool newFile = progress.filesDone != posted_.filesDone || progress.filesTotal != posted_.filesTotal;
  if (!newFile && posted_.bytesTotal > 0 && sincePosted_.isValid() && sincePosted_.elapsed() < 40) return;
  sincePosted_.start();
  posted_ = progress;
  progressSink_(progress);
}

// The import decodes every file to learn its length; this runs on the
// download's own thread, so that takes no time from the caller's.
void TDownloadWork::Install() {
  progress_.stage = TDownloadProgress::TStage::Installing;
  progressSink_(progress_);
  TImportSettings settings;
  settings.audioFolder = PartsFolder() / "audio";
  settings.timings = {PartsFolder() / "json"};
  settings.archive = request_.archive;
  settings.password = request_.password;
  settings.recitationName = request_.recitationName;
  settings.userDataFolder = request_.userDataFolder;
  // The pieces' folder is removed after the install: the description names the reciter's address instead.
  const QUrl reciter = ChapterUrl(request_.apiBase, request_.reciter.id, 1);
  settings.source = reciter.adjusted(QUrl::RemoveQuery | QUrl::RemoveFilename).toString().toStdString();
  const std::string kept = "nothing was installed; the downloaded files are kept in " + PartsFolder().string()
                           + " (remove that folder to download afresh)";
  try {
    installed_ = TRecitationImport(settings).Run();
  } catch (const std::exception& error) {
    return Fail(std::string("cannot install: ") + error.what(), kept);
  }
  if (!installed_.written)
    return Fail("the downloaded files do not make a usable recitation: " + FirstErrors(installed_.report.errors),
                kept);
  // Installed: the pieces are not needed any more.
  lock_.reset();
  std::error_code ignored;
  fs::remove_all(PartsFolder(), ignored);
  Finish(TDownloadOutcome::Installed);
}

void TDownloadWork::Fail(const std::string& reason, const std::string& advice) {
  if (outcome_ != TDownloadOutcome::Running) return;
  error_ = request_.reciter.name + ": " + reason + "; " + advice;
  StopFetches();
  Finish(TDownloadOutcome::Failed);
}

void TDownloadWork::Finish(TDownloadOutcome outcome) {
  outcome_ = outcome;
  progress_.stage = TDownloadProgress::TStage::Done;
  lock_.reset();
  endSink_({outcome, error_, missing_, installed_, progress_});
}

void TDownloadWork::StopFetches() {
  for (auto& [number, fetch] : fetches_) {
    fetch->Abort();
    fetch.release()->deleteLater();
  }
  fetches_.clear();
}

}  // namespace lumaqi
