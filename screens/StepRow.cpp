/*
 * Builds one row of a label, a minus button, a value label and a plus button, all on the given
 * parent. The controls share the dialog font, and the buttons get rounded corners. Place lines
 * them up from left to right, and the buttons report -1 or +1 through OnStep.
 */
#include "screens/StepRow.h"

#include "screens/DialogFont.h"

namespace lumaqi {

namespace {

constexpr int kButtonRounding = 20;

void DesignStepButton(TSDSpeedButton& button, const char* caption) {
  button.SetCaption(caption);
  button.SetRoundRectSize(kButtonRounding);
  button.Font().SetName(DialogFontName());
}

void DesignLabel(TLabel& label, TAlignment alignment) {
  label.Font().SetName(DialogFontName());
  label.SetAlignment(alignment);
  label.SetLayout(tlCenter);
}

}  // namespace

TStepRow::TStepRow(QWidget* parent) : lblName(parent), btnMinus(parent), lblValue(parent), btnPlus(parent) {
  DesignLabel(lblName, taLeftJustify);
  DesignLabel(lblValue, taCenter);
  lblValue.Font().SetStyle(fsBold);
  DesignStepButton(btnMinus, "-");
  DesignStepButton(btnPlus, "+");
  // OnStep is read at click time, so the owner may set it after construction; while it is unset, a
  // click does nothing.
  btnMinus.OnClick = [this] {
    if (OnStep) OnStep(-1);
  };
  btnPlus.OnClick = [this] {
    if (OnStep) OnStep(+1);
  };
}

// The buttons are squares of the row's height.
void TStepRow::Place(const TStepRowPlace& place) {
  // With Left 10, NameWidth 100, Height 24 and ValueWidth 40, minus sits at 110, the value at 134
  // and plus at 174, so Right() gives 198.
  const int side = place.Height;
  lblName.SetBounds(place.Left, place.Top, place.NameWidth, side);
  const int minusLeft = place.Left + place.NameWidth;
  btnMinus.SetBounds(minusLeft, place.Top, side, side);
  lblValue.SetBounds(minusLeft + side, place.Top, place.ValueWidth, side);
  btnPlus.SetBounds(minusLeft + side + place.ValueWidth, place.Top, side, side);
}

void TStepRow::SetVisible(bool visible) {
  for (QWidget* control : {static_cast<QWidget*>(&lblName), static_cast<QWidget*>(&btnMinus),
                           static_cast<QWidget*>(&lblValue), static_cast<QWidget*>(&btnPlus)}) {
    control->setVisible(visible);
  }
}

}  // namespace lumaqi
