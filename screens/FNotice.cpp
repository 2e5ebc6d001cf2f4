/*
 * Shows a modal notice: the constructor lays out a centred, word-wrapped label, an OK button that
 * returns mrOk and the common dialog frame, and FormShow sets the captions and centres the dialog
 * on the owner each time it is shown.
 */
#include "screens/FNotice.h"

#include <QKeyEvent>

#include "core/UGlobal.h"
#include "platform/base/CodePage.h"
#include "screens/DialogFont.h"
#include "screens/DialogFrame.h"

namespace lumaqi {

TFormNotice::TFormNotice(const std::string& text, QWidget* owner)
    : TModalForm(owner), bg(this), pnlCaption(&bg), btnClose(&bg), lblText(&bg), btnOK(&bg), owner_(owner) {
  lblText.SetBounds(24, 40, kDialogClientSize - 48, 190);
  lblText.Font().SetName(DialogFontName());
  lblText.SetAlignment(taCenter);
  lblText.SetLayout(tlCenter);
  lblText.SetWordWrap(true);
  // The UTF-8 text is converted to the ANSI code page before it goes to the label.
  lblText.SetCaption(Utf8ToAnsi(text));
  btnOK.SetBounds(143, 312, 75, 25);
  btnOK.SetSDRoundRectSize(20);
  btnOK.SetModalResult(mrOk);
  DesignDialogFrame(*this, bg, pnlCaption, btnClose, 110, 140);
}

void TFormNotice::FormShow() {
  pnlCaption.SetCaption(LanguageText("Notice", "Title"));
  btnOK.SetCaption(LanguageText("About", "OK"));
  // Moves the dialog so that its centre falls on the centre of the owner's frame; without an owner
  // it stays where it is.
  if (owner_ != nullptr) move(owner_->frameGeometry().center() - rect().center());
}

void TFormNotice::keyPressEvent(QKeyEvent* event) {
  // Return and keypad Enter both accept, and every other key goes to the base form.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    SetModalResult(mrOk);
    return;
  }
  TModalForm::keyPressEvent(event);
}

}  // namespace lumaqi
