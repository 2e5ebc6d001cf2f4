#pragma once
// Reading drawn buttons back: the box around the pixels of one colour, and a
// picture as rows of letters for the shades a test names.
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/qt/Bitmap.h"

namespace lumaqi::test {

// The smallest rectangle holding every pixel of the colour; empty when there is none.
inline TRect BoxOf(const TBitmap& bitmap, TColor color) {
  TRect box{bitmap.Width(), bitmap.Height(), 0, 0};
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (bitmap.Pixel(x, y) != color) continue;
      box = Rect(std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1));
    }
  }
  return box.right == 0 ? TRect{} : box;
}

// One letter per pixel from the legend, '?' for a colour it does not name.
inline std::vector<std::string> Letters(const TBitmap& bitmap, const std::map<char, TColor>& legend) {
  std::vector<std::string> rows;
  for (int y = 0; y < bitmap.Height(); ++y) {
    std::string row;
    for (int x = 0; x < bitmap.Width(); ++x) {
      char letter = '?';
      for (const auto& [name, color] : legend) {
        if (bitmap.Pixel(x, y) == ColorToRGB(color)) letter = name;
      }
      row += letter;
    }
    rows.push_back(row);
  }
  return rows;
}

// What a widget paints, as a bitmap.
inline void Grab(QWidget& widget, TBitmap& shot) { shot.SetImage(widget.grab().toImage()); }

}  // namespace lumaqi::test
