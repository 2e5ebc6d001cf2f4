/*
 * Clears every side of a border, so the control draws no outline.
 */
#include "screens/FormParts.h"

#include "controls/SDBackground.h"

namespace lumaqi {

void HideBorderSides(TSDBorder& border) {
  border.SetLeft(false);
  border.SetRight(false);
  border.SetTop(false);
  border.SetBottom(false);
}

}  // namespace lumaqi
