/*
 * Builds the About dialog on the shared frame and fills its texts anew each time it shows. The
 * constructor places the labels and the OK button at fixed positions. FormShow joins the notice,
 * the version line, the two messages and the credits line into one centred, word-wrapped label. It
 * then centres the window on the main window.
 */
#include "screens/FAbout.h"

#include "core/LibStr.h"
#include "core/UGlobal.h"
#include "screens/AboutTexts.h"
#include "screens/DialogFont.h"
#include "screens/DialogFrame.h"
#include "screens/KeyHelp.h"

namespace lumaqi {

namespace {

constexpr int kClientSize = kDialogClientSize;
// Line breaks from the version line to the messages.
constexpr int kNoticeGap = 7;

}  // namespace

TFormAbout::TFormAbout(QWidget* mainWindow)
    : TModalForm(mainWindow),
      bg(this),
      pnlCaption(&bg),
      btnClose(&bg),
      Label2(&bg),
      lblIhwal(&bg),
      Label1(&bg),
      btnOK(&bg),
      mainWindow_(mainWindow) {
  // The caption bar spans x 110 to 250, so it is centred in the 360-pixel window.
  DesignDialogFrame(*this, bg, pnlCaption, btnClose, 110, 140);

  SetUpLabel(Label2, 20, 52, 320, 33);
  Label2.Font().SetSize(16);  // 21 pixels at 96 dpi
  Label2.Font().SetStyle(fsBold);
  Label2.SetCaption(ProductName);
  SetUpLabel(lblIhwal, 20, 84, 320, 149);
  SetUpLabel(Label1, 20, 252, 320, 29);
  Label1.Font().SetStyle(fsBold);
  Label1.SetCaption(WebAddress);

  btnOK.SetBounds(143, 312, 75, 25);
  btnOK.SetSDRoundRectSize(20);
  btnOK.SetModalResult(mrOk);
}

void TFormAbout::SetUpLabel(TLabel& label, int left, int top, int width, int height) {
  label.SetBounds(left, top, width, height);
  label.Font().SetName(DialogFontName());
  label.SetAlignment(taCenter);
  label.SetLayout(tlCenter);
  label.SetWordWrap(true);
}

// The texts are composed from scratch at every show.
void TFormAbout::FormShow() {
  pnlCaption.SetCaption(LanguageText("About", "About"));
  version_ = FillMark(LanguageText("About", "Version"), "%1", LUMAQI_VERSION);
  message1_ = LanguageText("About", "Message1");
  message2_ = LanguageText("About", "Message2");
  btnOK.SetCaption(LanguageText("About", "OK"));

  std::string text = NoticeLine;
  text += '\r' + version_;
  // With the break before the version this makes kNoticeGap breaks after the notice line: with 7,
  // one before the version and six after it.
  text.append(kNoticeGap - 1, '\r');
  text += message1_ + '\r';
  text += message2_ + '\r';
  text += FillMark(LanguageText("About", "Credits"), "%1", KeyOfCommand("credits")) + '\r';
  lblIhwal.SetCaption(text);

  // The window is centred again at every show, so it follows a main window that has moved since.
  if (mainWindow_ != nullptr) {
    const QRect owner = mainWindow_->frameGeometry();
    move(owner.center() - rect().center());
  }
}

}  // namespace lumaqi
