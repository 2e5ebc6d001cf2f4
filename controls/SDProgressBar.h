#pragma once
// The skinned progress bar: a framed strip filled from the left in its Color
// as far as Position goes of Max, over BackColor, with a BorderColor frame.
// Its caption is not drawn: it is what screen readers read ("12 of 38 files").
#include <cstdint>

#include "platform/qt/GraphicControl.h"

namespace lumaqi {

class TSDProgressBar : public TGraphicControl {
 public:
  explicit TSDProgressBar(QWidget* parent = nullptr);

  std::int64_t Position() const { return position_; }
  std::int64_t Max() const { return max_; }
  // Position is kept within 0 and Max; a Max of 0 or less shows an empty strip.
  void SetProgress(std::int64_t position, std::int64_t max);
  // The filled part in pixels inside the frame.
  int FilledWidth() const;

  TColor BackColor() const { return backColor_; }
  void SetBackColor(TColor color);
  TColor BorderColor() const { return borderColor_; }
  void SetBorderColor(TColor color);

 protected:
  void Paint() override;

 private:
  std::int64_t position_ = 0;
  std::int64_t max_ = 0;
  TColor backColor_ = clWhite;
  TColor borderColor_ = clBlack;
};

}  // namespace lumaqi
