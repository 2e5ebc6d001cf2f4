#pragma once
// The user's progress file, Progress.txt in the user's data folder
// ($XDG_DATA_HOME/Velmoran/Lumaqi/): every change is written at once as a new
// file renamed into place, so a program killed at any moment leaves the file as
// it was before the change or after it. A file that cannot be read (damaged, or
// written by a newer program) is moved aside under a name with the date and
// time, reported once, and the progress starts empty; it is never overwritten.
// A store without a folder keeps the progress in memory only (lumaqi-shot
// without --progress).
#include <string>

#include "core/LocalDay.h"
#include "core/Progress.h"

namespace lumaqi {

class TProgressStore {
 public:
  // folder "" keeps everything in memory.
  explicit TProgressStore(std::string folder, TClock clock = SystemTime);

  // Reads the file. Returns what to tell the user once ("" when all is well):
  // the file could not be read and where it was put aside.
  std::string Load();

  const TProgress& Progress() const { return progress_; }
  int Today() const { return LocalDayOf(clock_()); }
  std::string FileName() const;

  // Each change is saved at once; a file that cannot be written throws
  // lumaqi::Exception naming it, and the change stays in memory.
  bool ToggleMemorized(int first, int last);
  void Answer(const TVerseRange& range, const std::string& mode, TAnswer answer);
  void AddListening(int seconds);

 private:
  void Save() const;
  void RemoveUnfinishedWrites() const;
  std::string AsideName() const;

  std::string folder_;
  TClock clock_;
  TProgress progress_;
};

}  // namespace lumaqi
