/*
 * Times each running span and, on a stop, adds the whole seconds to the user's progress.
 */
#include "screens/ListeningTime.h"

#include "screens/MessageBox.h"
#include "screens/UserProgress.h"

namespace lumaqi {

void TListeningTime::SetRunning(bool running) {
  if (running) {
    if (!running_.isValid()) running_.start();
    return;
  }
  if (!running_.isValid()) return;
  const qint64 ms = running_.elapsed() + leftoverMs_;
  running_.invalidate();
  // The leftover milliseconds carry into the next span: spans of 1.6 s and 0.7 s add 1 second
  // each.
  leftoverMs_ = ms % 1000;
  RunAction([&] { UserProgress().AddListening(static_cast<int>(ms / 1000)); });
}

}  // namespace lumaqi
