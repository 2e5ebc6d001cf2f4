#pragma once
// Button glyphs: pure black shapes on the see-through colour (their bottom-left pixel).
// Each is one image, never a whole multiple of its height wide except when square,
// so a button takes it as a single image.
#include <QImage>

namespace lumaqi {

class TGlyphs {
 public:
  static QImage Play();          // 14 x 14, recitation buttons (26 x 26)
  static QImage Pause();
  static QImage Stop();
  static QImage Quran();         // 12 x 12, mode button (20 x 20): an open book, the Arabic page
  static QImage Translate();     // two columns of lines, the translation page
  static QImage PlayMultiple();  // 15 x 9, play-mode button (23 x 14): continuous
  static QImage PlaySingle();    // one verse, then stop
};

}  // namespace lumaqi
