#pragma once
// Font families the picture generator draws with, loaded from font files.
#include <QFont>
#include <QString>

namespace lumaqi {

struct TPictureFonts {
  QString arabic;     // Amiri, for the surah titles
  QString latin;      // DejaVu Sans
  QString latinBold;  // DejaVu Sans Bold

  // Registers the three font files with the application and keeps their family names.
  static TPictureFonts Load(const QString& arabicFile, const QString& latinFile, const QString& latinBoldFile);

  QFont Latin(int pixelSize) const;
  QFont LatinBold(int pixelSize) const;
  QFont Arabic(int pixelSize) const;
};

}  // namespace lumaqi
