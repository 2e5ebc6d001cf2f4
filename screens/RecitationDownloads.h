#pragma once
// The recitation downloads the user started in the Recitations window, one
// per reciter. They belong to the main window, not to the Recitations window:
// closing that window leaves them running, and they stop with the main window
// when the program quits (what arrived is kept, and the next download of the
// same reciter goes on from there). A finished one stays until the reciter is
// downloaded again, so the window can tell how it ended.
#include <QObject>
#include <map>
#include <memory>

#include "download/RecitationDownload.h"

namespace lumaqi {

class TRecitationDownloads : public QObject {
  Q_OBJECT

 public:
  // Starts the reciter's download into the user's folders, installed under
  // DefaultRecitationName; one already running for it is left as it is.
  TRecitationDownload& Start(const TReciter& reciter);
  void Cancel(int reciterId);
  // The reciter's latest download, running or finished; nullptr when none.
  const TRecitationDownload* Find(int reciterId) const;
  bool Running(int reciterId) const;

 signals:
  // A download of the reciter moved on or ended.
  void Changed(int reciterId);

 private:
  std::map<int, std::unique_ptr<TRecitationDownload>> downloads_;
};

}  // namespace lumaqi
