#pragma once
// A picture control: shows its bitmap at its top-left corner, unscaled. With
// AutoSize it takes the picture's size whenever the picture changes.
#include "platform/qt/Bitmap.h"
#include "platform/qt/GraphicControl.h"

namespace lumaqi {

class TImage : public TGraphicControl {
 public:
  explicit TImage(QWidget* parent = nullptr) : TGraphicControl(parent) {}

  const TBitmap& Picture() const { return picture_; }
  // Copies the picture and repaints.
  void SetPicture(const TBitmap& picture);

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on);

 protected:
  void Paint() override;

 private:
  void FitPicture();

  TBitmap picture_;
  bool autoSize_ = false;
};

}  // namespace lumaqi
