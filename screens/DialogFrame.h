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

// The caption bar spans captionWidth pixels from captionLeft.
void DesignDialogFrame(TModalForm& form, TSDBackground& bg, TSDPanelCaption& caption, TSDImageButton& close,
                       int captionLeft, int captionWidth);

}  // namespace lumaqi
