#pragma once
// The surface the layout engine measures and draws on. The engine never talks to
// a window system itself: the Qt layer implements this over a painter and its
// font metrics, tests over a fixed-width measure.
#include <string>

#include "platform/base/Types.h"

namespace lumaqi {

class TUnizeCanvas {
 public:
  virtual ~TUnizeCanvas() = default;
  // Width and height of the string in the current font. The height is the font's
  // line height whatever the string holds.
  virtual TSize TextExtent(const std::u16string& s) = 0;
  // That line height. By default the height of a sample string; a surface that
  // knows its font's metrics answers without measuring any text.
  virtual int LineHeight();
  // Draws the string as a single line with its top-left corner at (x, y),
  // unclipped and without filling a background.
  virtual void TextOut(int x, int y, const std::u16string& s) = 0;
  virtual void SetFontColor(TColor c) = 0;
  // Fills the rectangle as a bar with rounded ends, in place of a hidden word.
  virtual void FillBar(const TRect& r, TColor c) = 0;
};

}  // namespace lumaqi
