/*
 * Base of the application-modal windows: ShowModal runs FormShow, then a nested exec loop that
 * SetModalResult ends, and a bare Esc cancels.
 */
#include "screens/ModalForm.h"

#include <QApplication>
#include <QKeyEvent>

namespace lumaqi {

TModalForm::TModalForm(QWidget* owner) : QDialog(owner) {
  setModal(true);
  setWindowModality(Qt::ApplicationModal);
}

int TModalForm::ShowModal() {
  FormShow();
  const int result = exec();
  // A window-system close ends exec with 0, which is mrNone, so it is answered as mrCancel.
  return result == mrNone ? mrCancel : result;
}

void TModalForm::SetModalResult(int result) {
  if (result != mrNone) done(result);
}

TModalForm* TModalForm::ActiveModalForm() {
  return dynamic_cast<TModalForm*>(QApplication::activeModalWidget());
}

void TModalForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    SetModalResult(mrCancel);
    return;
  }
  // Calls QWidget rather than QDialog, so QDialog's own Esc and Enter handling never closes the
  // window.
  QWidget::keyPressEvent(event);
}

}  // namespace lumaqi
