#pragma once
// The pictures the Arabic page ANDs onto its background: surah titles, the two
// header captions and the numbers. All are dark strokes on white, so white shows
// the page and the strokes darken it.
#include <QImage>
#include <QString>

#include "data/pictures/PictureFonts.h"

namespace lumaqi {

class TCaptions {
 public:
  explicit TCaptions(const TPictureFonts& fonts) : fonts_(fonts) {}

  // "سورة" and the surah's Arabic name, 205 x 55. Only the carried surahs (1, 78..114) have one.
  QImage SurahTitle(int surah) const;
  // Two short lines of Latin text, 45 x 28 ("Jumlah" / "Ayat", "Surat" / "ke").
  QImage TwoLineCaption(const QString& first, const QString& second) const;
  // A number in Latin digits, 31 x 16 (it fits both number places of the page).
  QImage Number(int value) const;

  static bool HasTitle(int surah);

 private:
  const TPictureFonts& fonts_;
};

}  // namespace lumaqi
