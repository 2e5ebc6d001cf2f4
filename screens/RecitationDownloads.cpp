/*
 * Keeps at most one download per reciter id, each owned by the map. Start replaces a finished one
 * and relays its Progressed and Finished signals as Changed with the id. Cancel and Running go
 * through Find, so an unknown id does nothing.
 */
#include "screens/RecitationDownloads.h"

#include "core/UGlobal.h"

namespace lumaqi {

TRecitationDownload& TRecitationDownloads::Start(const TReciter& reciter) {
  std::unique_ptr<TRecitationDownload>& slot = downloads_[reciter.id];
  // A download still running is returned untouched, so a second start never restarts it.
  if (slot && slot->Outcome() == TRecitationDownload::TOutcome::Running) return *slot;
  // Assigning the slot destroys the previous, finished download.
  slot = std::make_unique<TRecitationDownload>(UserDownloadRequest(reciter, "", ArchiveFileName(), ArchivePassword));
  // The id is copied so the lambdas do not refer to the reciter argument.
  const int id = reciter.id;
  connect(slot.get(), &TRecitationDownload::Progressed, this, [this, id] { emit Changed(id); });
  connect(slot.get(), &TRecitationDownload::Finished, this, [this, id] { emit Changed(id); });
  slot->Start();
  return *slot;
}

void TRecitationDownloads::Cancel(int reciterId) {
  // Running confirms the entry exists, so at() cannot throw here.
  if (Running(reciterId)) downloads_.at(reciterId)->Cancel();
}

const TRecitationDownload* TRecitationDownloads::Find(int reciterId) const {
  const auto found = downloads_.find(reciterId);
  return found == downloads_.end() ? nullptr : found->second.get();
}

bool TRecitationDownloads::Running(int reciterId) const {
  const TRecitationDownload* download = Find(reciterId);
  return download != nullptr && download->Outcome() == TRecitationDownload::TOutcome::Running;
}

}  // namespace lumaqi
