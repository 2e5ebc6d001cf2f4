#pragma once
// The legend of the tajweed colours: every rule of recitation named in the interface
// language and written in its colour, on the dialogs' frame, with a close button
// and an OK button.
#include <memory>
#include <vector>

#include "controls/Label.h"
#include "controls/SDBackground.h"
#include "controls/SDButton.h"
#include "controls/SDImageButton.h"
#include "controls/SDPanel.h"
#include "screens/ModalForm.h"

namespace lumaqi {

class TFormTajweedLegend : public TModalForm {
 public:
  // Centred on the main window when one is given. Reads the window picture and
  // the close button's strip.
  explicit TFormTajweedLegend(QWidget* mainWindow = nullptr);

  TSDBackground bg;
  TSDPanelCaption pnlCaption;
  TSDImageButton btnClose;
  // One per rule, in the order of TTajweedRule.
  std::vector<std::unique_ptr<TLabel>> RuleLabels;
  TSDButton btnOK;

 protected:
  // Names and colours are read anew at every show: the language or the skin may have changed.
  void FormShow() override;

 private:
  QWidget* mainWindow_;
};

}  // namespace lumaqi
