#pragma once
// The layout engine's drawing surface over a canvas: measures with the
// canvas' font and draws words without filling behind them.
#include "platform/qt/Canvas.h"
#include "text/UnizeCanvas.h"

namespace lumaqi {

class TQtUnizeCanvas : public TUnizeCanvas {
 public:
  explicit TQtUnizeCanvas(TCanvas& canvas) : canvas_(canvas) {}

  TSize TextExtent(const std::u16string& s) override { return canvas_.TextExtent(s); }
  int LineHeight() override { return canvas_.LineHeight(); }
  void TextOut(int x, int y, const std::u16string& s) override;
  void SetFontColor(TColor c) override { canvas_.Font.SetColor(c); }
  void FillBar(const TRect& r, TColor c) override;

 private:
  TCanvas& canvas_;
};

}  // namespace lumaqi
