/*
 * Paints each frame into an off-screen buffer sized to the widget at its device pixel ratio, with
 * the clip cleared and the font copied first, then puts the buffer on screen in one drawImage.
 */
#include "platform/qt/CustomControl.h"

#include <QPainter>

namespace lumaqi {

TCustomControl::TCustomControl(QWidget* parent) : TControl(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
}

void TCustomControl::paintEvent(QPaintEvent*) {
  buffer_.SetScreenSize(width(), height(), devicePixelRatioF());
  Canvas().ClearClip();
  Canvas().Font.Assign(Font());
  Paint();
  QPainter painter(this);
  painter.drawImage(0, 0, buffer_.Image());
}

}  // namespace lumaqi
