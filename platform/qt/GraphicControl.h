#pragma once
// A windowless control: Paint() draws straight onto the screen over what its
// parent painted there. Pixels it leaves alone keep the parent's pixels, which
// is how a see-through control shows its parent. Canvas() draws only during Paint().
#include "platform/qt/Canvas.h"
#include "platform/qt/Control.h"

namespace lumaqi {

class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(QWidget* parent = nullptr) : TControl(parent) {}

  TCanvas& Canvas() { return canvas_; }

 protected:
  virtual void Paint() {}

  void paintEvent(QPaintEvent* event) override;

 private:
  TCanvas canvas_;
};

}  // namespace lumaqi
