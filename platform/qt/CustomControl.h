#pragma once
// A windowed control that paints itself completely. Paint() draws on Canvas(),
// which is an off-screen bitmap of the control's size kept between paints and
// copied to the screen in one step; nothing is erased first, so the control
// never flickers through a plain fill.
#include "platform/qt/Bitmap.h"
#include "platform/qt/Control.h"

namespace lumaqi {

class TCustomControl : public TControl {
 public:
  explicit TCustomControl(QWidget* parent = nullptr);

  TCanvas& Canvas() { return buffer_.Canvas(); }

 protected:
  virtual void Paint() {}

  void paintEvent(QPaintEvent* event) override;

 private:
  TBitmap buffer_;
};

}  // namespace lumaqi
