/*
 * Lays out the frame the dialogs share and centres a dialog on the main window. The frame's
 * pictures are read from the archive before the skin's colours go to the background's children, so
 * a dialog's own controls must already be on it.
 */
#include "screens/DialogFrame.h"

#include "core/USkin.h"
#include "screens/ArchivePicture.h"
#include "screens/DialogFont.h"

namespace lumaqi {

namespace {

constexpr TColor kCaptionColor = RGB(0xF4, 0xEA, 0xD0);

}  // namespace

void DesignDialogFrame(TModalForm& form, TSDBackground& bg, TSDPanelCaption& caption, TSDImageButton& close,
                       int captionLeft, int captionWidth) {
  form.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  form.setFixedSize(kDialogClientSize, kDialogClientSize);
  bg.SetAlign(alClient);
  bg.Border().HideAllSides();
  caption.SetBounds(captionLeft, 2, captionWidth, 22);
  caption.Border().HideAllSides();
  caption.Font().SetName(DialogFontName());
  caption.Font().SetColor(kCaptionColor);
  close.SetBounds(338, 3, 17, 17);
  close.SetTransparent(false);
  // Close gives mrCancel, the result of a window closed without a choice.
  close.OnClick = [&form] { form.SetModalResult(mrCancel); };

  ReadArchiveBackground(bg, "Window.jpg");
  TBitmap strip;
  ReadArchivePicture(strip, "Close.bmp");
  close.SetGlyphNumber(2);
  close.SetGlyph(strip);
  SkinChildColors(bg);
}

void CentreOnMainWindow(QWidget& dialog, const QWidget* mainWindow) {
  if (mainWindow == nullptr) return;
  // The dialog's centre is put on the centre of the main window's frame.
  dialog.move(mainWindow->frameGeometry().center() - dialog.rect().center());
}

}  // namespace lumaqi
