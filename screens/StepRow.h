#pragma once
// One setting of a panel as a row of skinned controls: its name, a minus
// button, the value and a plus button. The buttons ask the owner to step the
// value; the owner says what the value shows.
#include <functional>
#include <string>

#include "controls/Label.h"
#include "controls/SDSpeedButton.h"

namespace lumaqi {

struct TStepRowPlace {
  int Left = 0;
  int Top = 0;
  int Height = 0;
  int NameWidth = 0;
  int ValueWidth = 0;
};

class TStepRow {
 public:
  explicit TStepRow(QWidget* parent);

  void Place(const TStepRowPlace& place);
  void SetName(const std::string& name) { lblName.SetCaption(name); }
  void SetValue(const std::string& value) { lblValue.SetCaption(value); }
  void SetVisible(bool visible);
  // The right edge of the plus button.
  int Right() const { return btnPlus.x() + btnPlus.width(); }

  // delta is -1 (minus) or +1 (plus).
  std::function<void(int delta)> OnStep;

  TLabel lblName;
  TSDSpeedButton btnMinus;
  TLabel lblValue;
  TSDSpeedButton btnPlus;
};

}  // namespace lumaqi
