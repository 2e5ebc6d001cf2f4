/*
 * Builds the main window's title from CurrentSurah and CurrentVerse. A timer polls those values
 * every 250 ms, and Refresh writes the title only when its text changed. Text and VerseName are
 * static and can be called without a window.
 */
#include "screens/WindowTitle.h"

#include "core/UGlobal.h"
#include "core/VerseIndex.h"
#include "screens/MessageBox.h"

namespace lumaqi {

namespace {

constexpr int kRefreshMs = 250;

bool VerseOfSurah(int surah, int verseIndex) {
  if (!IsCarriedSurah(surah)) return false;
  // Both tables count from 0 for surah 1, and the verse range is half-open: [first, first +
  // count).
  const int first = SurahFirstVerse[surah - 1];
  return verseIndex >= first && verseIndex < first + SurahVerseCount[surah - 1];
}

}  // namespace

TWindowTitle::TWindowTitle(QWidget& window) : window_(window) {
  timer_.setInterval(kRefreshMs);
  // The window is the connection's context, so Qt drops the connection when the window is
  // destroyed.
  QObject::connect(&timer_, &QTimer::timeout, &window_, [this] { Refresh(); });
  timer_.start();
}

std::string TWindowTitle::Text(int surah, int verseIndex) {
  const std::string verse = VerseName(surah, verseIndex);
  return verse.empty() ? ApplicationTitle : verse + " \u2014 " + ApplicationTitle;
}

std::string TWindowTitle::VerseName(int surah, int verseIndex) {
  // This also returns "" when SurahNames has no entry for that surah.
  if (!VerseOfSurah(surah, verseIndex) || surah > SurahNames.Count()) return "";
  return SurahNames[surah - 1] + " " + std::to_string(surah) + ":" + std::to_string(VerseInSurah(verseIndex));
}

void TWindowTitle::Refresh() {
  const QString title = QString::fromStdString(Text(CurrentSurah, CurrentVerse));
  // Comparing first avoids setting the same title every tick.
  if (window_.windowTitle() != title) window_.setWindowTitle(title);
}

}  // namespace lumaqi
