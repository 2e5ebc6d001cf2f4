#pragma once
// The base of the program's modal windows (surah chooser, About, credits).
//
// ShowModal runs FormShow, shows the window application-modal and runs a nested
// event loop until the window closes, then answers the result it closed with.
// Timers and queued calls keep running inside that loop, so a test or a
// headless driver that sends its input from timers or queued calls reaches the
// open window through ActiveModalForm() and closes it like a user would.
#include <QDialog>

namespace lumaqi {

enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

class TModalForm : public QDialog {
 public:
  // The owner only places the window in front of it; the caller frees the form.
  explicit TModalForm(QWidget* owner = nullptr);

  // mrCancel when the window was closed by the window system's close command.
  int ShowModal();
  // Ends the modal loop with the result; mrNone changes nothing.
  void SetModalResult(int result);

  // The modal window in front, or nullptr when none is open.
  static TModalForm* ActiveModalForm();

 protected:
  // Runs every time before the window shows; what it raises leaves the window closed.
  virtual void FormShow() {}

  // Esc closes the window with mrCancel. Enter does not close it by itself:
  // each window says what Enter does.
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace lumaqi
