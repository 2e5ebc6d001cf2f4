#pragma once
// A notice for the user that is no error (a setting that applies at the next
// start, the built-in recitation used in place of a missing one): its text on
// the skinned window background under a caption that says it is information,
// with an OK button. Enter, Esc, OK and the close button close it.
#include <string>

#include "controls/Label.h"
#include "controls/SDBackground.h"
#include "controls/SDButton.h"
#include "controls/SDImageButton.h"
#include "controls/SDPanel.h"
#include "screens/ModalForm.h"

namespace lumaqi {

class TFormNotice : public TModalForm {
 public:
  // text is UTF-8. Centred on the owner when one is given.
  explicit TFormNotice(const std::string& text, QWidget* owner = nullptr);

  TSDBackground bg;
  TSDPanelCaption pnlCaption;
  TSDImageButton btnClose;
  TLabel lblText;
  TSDButton btnOK;

 protected:
  void FormShow() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* owner_;
};

}  // namespace lumaqi
