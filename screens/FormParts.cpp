#include "screens/FormParts.h"

#include "controls/SDBackground.h"

namespace lumaqi {

std::string ThreeDigits(int n) {
  const std::string digits = std::to_string(n);
  return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

void HideBorderSides(TSDBorder& border) {
  border.SetLeft(false);
  border.SetRight(false);
  border.SetTop(false);
  border.SetBottom(false);
}

}  // namespace lumaqi
