/*
 * Chooses the dialogs' Latin face once, on the first call, and keeps it.
 */
#include "screens/DialogFont.h"

#include <QFontDatabase>

namespace lumaqi {

std::string DialogFontName() {
  static const std::string name = QFontDatabase::hasFamily("Tahoma") ? "Tahoma" : "DejaVu Sans";
  return name;
}

}  // namespace lumaqi
