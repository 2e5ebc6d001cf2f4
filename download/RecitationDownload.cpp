/*
 * Builds download requests and runs a TDownloadWork on a thread owned by this object. The work's
 * progress and end callbacks run on that thread and only post lambdas back to this object's
 * thread, so end_ is touched only here. TakeEnd stores the final end and quits the thread. The
 * thread's finished signal then deletes the work.
 */
#include "download/RecitationDownload.h"

#include "platform/base/Folders.h"

namespace lumaqi {

TDownloadRequest UserDownloadRequest(const TReciter& reciter, const std::string& name,
                                     const std::filesystem::path& archive, const std::string& password) {
  TDownloadRequest request;
  request.reciter = reciter;
  request.recitationName = name.empty() ? DefaultRecitationName(reciter) : name;
  request.archive = archive;
  request.password = password;
  request.userDataFolder = GetUserDataFolder();
  request.cacheFolder = GetUserCacheFolder();
  request.apiBase = QuranApiBase();
  return request;
}

TRecitationDownload::TRecitationDownload(TDownloadRequest request, QObject* parent)
    : QObject(parent), request_(std::move(request)) {}

TRecitationDownload::~TRecitationDownload() {
  if (!work_) return;
  // Cancel is invoked blocking, so it has run on the work thread before quit. The isRunning check
  // avoids waiting on a thread that could never answer.
  if (thread_.isRunning() && end_.outcome == TOutcome::Running)
    QMetaObject::invokeMethod(work_, &TDownloadWork::Cancel, Qt::BlockingQueuedConnection);
  thread_.quit();
  thread_.wait();
}

void TRecitationDownload::Start() {
  // A second Start is ignored.
  if (work_) return;
  // What the work tells from its thread is posted to this object's.
  const auto progress = [this](const TDownloadProgress& progress) {
    QMetaObject::invokeMethod(this, [this, progress] {
      // Progress posted after the end has been taken would overwrite the final counts, so it is
      // dropped.
      if (end_.outcome != TOutcome::Running) return;
      end_.progress = progress;
      emit Progressed();
    }, Qt::QueuedConnection);
  };
  const auto end = [this](const TDownloadEnd& end) {
    QMetaObject::invokeMethod(this, [this, end] { TakeEnd(end); }, Qt::QueuedConnection);
  };
  work_ = new TDownloadWork(request_, progress, end);
  work_->moveToThread(&thread_);
  connect(&thread_, &QThread::finished, work_, &QObject::deleteLater);
  thread_.start();
  // Queued, so Start runs on the work thread once its event loop is up.
  QMetaObject::invokeMethod(work_, &TDownloadWork::Start, Qt::QueuedConnection);
}

void TRecitationDownload::Cancel() {
  if (work_ && end_.outcome == TOutcome::Running)
    QMetaObject::invokeMethod(work_, &TDownloadWork::Cancel, Qt::QueuedConnection);
}

void TRecitationDownload::TakeEnd(const TDownloadEnd& end) {
  end_ = end;
  thread_.quit();
  // Progressed is emitted as well, so watchers of Progress see the final counts.
  emit Progressed();
  emit Finished();
}

}  // namespace lumaqi
