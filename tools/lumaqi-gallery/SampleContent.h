#pragma once
// Sample content for the gallery and the viewer benchmark: the program's own
// Arabic font and verse text when the data build has made them, else the
// system's Amiri Quran with plain Arabic letters.
#include <QString>
#include <string>
#include <vector>

namespace lumaqi {

struct TSampleArabic {
  // Typeface to set on a font.
  std::string FontName;
  // True for the program's font, whose words are private-use code points drawn
  // as they are; false for plain Arabic, which Qt shapes itself.
  bool PrivateUse = false;
  // Verses of Al-Faatihah, one string per verse.
  std::vector<std::u16string> Verses;
};

// The data build's content folder beside the programs' folder, unless
// LUMAQI_CONTENT_DIR names another.
QString DefaultContentFolder();
// Registers Quran.frs of the folder with Qt and reads its verses from
// Quran.qtx; falls back to Amiri Quran when either file is missing or unreadable.
TSampleArabic LoadSampleArabic(const QString& contentFolder);
// The Indonesian translation of Al-Faatihah, one string per verse, from
// Translation.qtx of the folder or else built in.
std::vector<std::u16string> LoadSampleTranslation(const QString& contentFolder);

}  // namespace lumaqi
