#pragma once
// The credits window: one stored picture in a small fixed dialog. Enter, Esc,
// a click on the picture or the window's close command close it.
#include "screens/Image.h"
#include "screens/ModalForm.h"

namespace lumaqi {

class TFormProgrammer : public TModalForm {
 public:
  explicit TFormProgrammer(QWidget* owner = nullptr);

  TImage Image1;

 protected:
  void FormShow() override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace lumaqi
