/*
 * Registers font files with Qt's font database and turns their family names into pixel-sized
 * fonts. Load needs the QGuiApplication that main creates first; each accessor builds a fresh
 * QFont with full hinting.
 */
#include "data/pictures/PictureFonts.h"

#include <QFontDatabase>
#include <QStringList>

#include "platform/base/Types.h"

namespace lumaqi {

namespace {

QString RegisterFontFile(const QString& file) {
  const int id = QFontDatabase::addApplicationFont(file);
  // A negative id means the file was not loaded; that and an empty family list both throw.
  const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
  if (families.isEmpty()) throw Exception("Cannot load the font file " + file.toStdString());
  // Only the first family is kept when a file holds several.
  return families.first();
}

QFont MakeFont(const QString& family, int pixelSize, bool bold) {
  QFont font(family);
  // A pixel size keeps the drawn size independent of the screen's resolution.
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

}  // namespace

TPictureFonts TPictureFonts::Load(const QString& arabicFile, const QString& latinFile, const QString& latinBoldFile) {
  return {RegisterFontFile(arabicFile), RegisterFontFile(latinFile), RegisterFontFile(latinBoldFile)};
}

QFont TPictureFonts::Latin(int pixelSize) const { return MakeFont(latin, pixelSize, false); }
QFont TPictureFonts::LatinBold(int pixelSize) const { return MakeFont(latinBold, pixelSize, true); }
QFont TPictureFonts::Arabic(int pixelSize) const { return MakeFont(arabic, pixelSize, false); }

}  // namespace lumaqi
