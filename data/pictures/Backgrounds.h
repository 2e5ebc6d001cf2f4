#pragma once
// The background pictures of the windows, pages, chooser and credits window.
#include <QImage>
#include <QPoint>

#include "data/pictures/PictureFonts.h"

namespace lumaqi {

class TBackgrounds {
 public:
  explicit TBackgrounds(const TPictureFonts& fonts) : fonts_(fonts) {}

  QImage MainWindow() const;       // 800 x 572, the frame around the board and the buttons
  QImage QuranPage() const;        // 772 x 431, the Arabic page
  QImage TranslationPage() const;  // 772 x 430, the translation page
  QImage AboutWindow() const;      // 360 x 360
  QImage Chooser() const;          // 784 x 354, behind the surah grid
  QImage Credits(bool english) const;  // 210 x 280, in Indonesian or English

  // A close button as a strip of two 17 x 17 frames (normal, pressed), drawn over
  // the part of `background` it covers at `at`, so it needs no see-through colour.
  static QImage CloseStrip(const QImage& background, QPoint at);

 private:
  const TPictureFonts& fonts_;
};

}  // namespace lumaqi
