/*
 * Each paint points the canvas at this widget, unclipped and in the control's font, and detaches
 * it after Paint.
 */
#include "platform/qt/GraphicControl.h"

namespace lumaqi {

void TGraphicControl::paintEvent(QPaintEvent*) {
  canvas_.SetDevice(this);
  canvas_.ClearClip();
  canvas_.Font.Assign(Font());
  Paint();
  canvas_.SetDevice(nullptr);
}

}  // namespace lumaqi
