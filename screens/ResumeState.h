#pragma once
// Where the user stopped: the surah and verse, the page on show, continuous
// recitation and the main window's place. The player writes it when it ends
// and restores it at the next start, from name=value lines in State.conf under
// the user's state folder ($XDG_STATE_HOME/Velmoran/Lumaqi/). A file that
// cannot be used is set aside with one line on stderr: the program then starts
// as it does without one, at Al-Faatihah on the Arabic page.
#include <optional>
#include <ostream>
#include <string>

#include "screens/AppWindows.h"

namespace lumaqi {

struct TResumePlace {
  int Surah = 1;
  int Verse = 1;  // in the surah, from 1
  bool Translation = false;
  bool Continuous = true;
  int Left = 0;
  int Top = 0;
};

class TResumeState {
 public:
  // GetUserStateFolder() + "State.conf".
  static std::string DefaultFileName();

  // The place saved in the file. No file gives none, silently. A file that
  // cannot be read, a damaged line, a missing value, or a surah or verse the
  // content does not carry gives none and one line on err.
  static TResumeState Load(const std::string& fileName, std::ostream& err);

  // Writes the place the windows show, atomically; a failure is one line on err.
  static void Remember(TAppWindows& windows, const std::string& fileName, std::ostream& err);

  const std::optional<TResumePlace>& Place() const { return place_; }

  // Puts the windows at the saved place and shows the main window; without a
  // place it only shows it. A window position off every screen comes back
  // onto the nearest one.
  void ShowWindows(TAppWindows& windows) const;

 private:
  std::optional<TResumePlace> place_;
};

}  // namespace lumaqi
