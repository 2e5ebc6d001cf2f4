#pragma once
// The main window's title as the window system shows it (task bar, window
// switcher): the surah on show and the current verse, then the program's name,
// as in "An-Naba 78:12 — Lumaqi Player". The verse changes from many places
// (keys, scroll bar, recitation, the chooser), so the title looks at the
// current verse a few times a second and is set again only when it changed.
#include <QTimer>
#include <QWidget>
#include <string>

namespace lumaqi {

class TWindowTitle {
 public:
  explicit TWindowTitle(QWidget& window);

  // The program's name alone when the verse is not one of a carried surah.
  static std::string Text(int surah, int verseIndex);
  // The surah's name and "surah:verse", as in "An-Naba 78:12"; "" when the
  // verse is not one of a carried surah.
  static std::string VerseName(int surah, int verseIndex);
  // Sets the title from the current surah and verse when it differs.
  void Refresh();

 private:
  QWidget& window_;
  QTimer timer_;
};

}  // namespace lumaqi
