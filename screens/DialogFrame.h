#pragma once
// The frame the About and memorization windows share: a square window on the
// skin's window picture, a caption bar with cream text on the teal frame (as
// the main window's caption bar has it) and a close button at the top right
// that closes the window without a choice.
#include "controls/SDBackground.h"
#include "controls/SDImageButton.h"
#include "controls/SDPanel.h"
#include "screens/ModalForm.h"

namespace lumaqi {

inline constexpr int kDialogClientSize = 360;

// The caption bar spans captionWidth pixels from captionLeft. Reads the window
// picture and the close button's strip from the archive and gives the skin's
// colours to every control already on the background, so the window's own
// controls are put on it first.
void DesignDialogFrame(TModalForm& form, TSDBackground& bg, TSDPanelCaption& caption, TSDImageButton& close,
                       int captionLeft, int captionWidth);
// Puts the dialog in the middle of the main window; nowhere in particular without one.
void CentreOnMainWindow(QWidget& dialog, const QWidget* mainWindow);

}  // namespace lumaqi
