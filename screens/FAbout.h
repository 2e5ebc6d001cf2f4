#pragma once
// The About window: the product name, the notice line, two messages from the
// language texts and the web address on the skinned window background, with a
// caption bar that drags the window, a close button and an OK button.
#include <string>

#include "controls/Label.h"
#include "controls/SDBackground.h"
#include "controls/SDButton.h"
#include "controls/SDImageButton.h"
#include "controls/SDPanel.h"
#include "screens/ModalForm.h"

namespace lumaqi {

class TFormAbout : public TModalForm {
 public:
  // Centred on the main window when one is given. Reads the window picture and
  // the close button's strip.
  explicit TFormAbout(QWidget* mainWindow = nullptr);

  TSDBackground bg;
  TSDPanelCaption pnlCaption;
  TSDImageButton btnClose;
  TLabel Label2;
  TLabel lblIhwal;
  TLabel Label1;
  TSDButton btnOK;

  // "Version 0.1.0": the language text with the build's version.
  const std::string& VersionText() const { return version_; }

 protected:
  void FormShow() override;

 private:
  void SetUpLabel(TLabel& label, int left, int top, int width, int height);

  QWidget* mainWindow_;
  std::string version_;
  std::string message1_;
  std::string message2_;
};

}  // namespace lumaqi
