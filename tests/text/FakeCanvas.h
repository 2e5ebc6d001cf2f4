#pragma once
// A canvas with a fixed-width measure that records what is drawn: every code
// unit is 10 px wide unless given its own width, every extent is 20 px high.
#include <map>
#include <string>
#include <vector>

#include "text/UnizeCanvas.h"

namespace lumaqi {

class TFakeCanvas : public TUnizeCanvas {
 public:
  struct TDrawn {
    int x;
    int y;
    std::u16string text;
    TColor color;
    friend bool operator==(const TDrawn&, const TDrawn&) = default;
  };

  TSize TextExtent(const std::u16string& s) override {
    int width = 0;
    for (char16_t c : s) {
      const auto own = widths.find(c);
      width += own == widths.end() ? 10 : own->second;
    }
    return {width, 20};
  }
  void TextOut(int x, int y, const std::u16string& s) override { drawn.push_back({x, y, s, color_}); }
  void SetFontColor(TColor c) override { color_ = c; }
  void FillBar(const TRect& r, TColor c) override { bars.push_back({r, c}); }

  std::map<char16_t, int> widths;
  std::vector<TDrawn> drawn;
  struct TBar {
    TRect rect;
    TColor color;
  };
  std::vector<TBar> bars;

 private:
  TColor color_ = -1;
};

}  // namespace lumaqi
