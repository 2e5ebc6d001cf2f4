/*
 * Supplies sample Al-Faatihah text for the gallery. LoadSampleArabic reads the first seven lines
 * of Quran.qtx and registers Quran.frs, using the font's family name. If either step fails it
 * returns the built-in Amiri sample, which has PrivateUse false. LoadSampleTranslation reads
 * Translation.qtx in the same way through ReadVerses and falls back to the built-in Indonesian
 * verses. DefaultContentFolder chooses the folder that both functions are usually given.
 */
#include "tools/lumaqi-gallery/SampleContent.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <cstdint>
#include <span>

#include "platform/base/StringList.h"

namespace lumaqi {

namespace {

// Exactly this many lines are taken from a verse file. Extra lines are ignored, and fewer lines
// count as failure.
constexpr int kFaatihahVerses = 7;

TSampleArabic AmiriSample() {
  return {"Amiri Quran",
          false,
          {u"بِسْمِ ٱللَّهِ ٱلرَّحْمَٰنِ ٱلرَّحِيمِ", u"ٱلْحَمْدُ لِلَّهِ رَبِّ ٱلْعَٰلَمِينَ",
           u"ٱلرَّحْمَٰنِ ٱلرَّحِيمِ", u"مَٰلِكِ يَوْمِ ٱلدِّينِ", u"إِيَّاكَ نَعْبُدُ وَإِيَّاكَ نَسْتَعِينُ",
           u"ٱهْدِنَا ٱلصِّرَٰطَ ٱلْمُسْتَقِيمَ",
           u"صِرَٰطَ ٱلَّذِينَ أَنْعَمْتَ عَلَيْهِمْ غَيْرِ ٱلْمَغْضُوبِ عَلَيْهِمْ وَلَا ٱلضَّآلِّينَ"}};
}

std::vector<std::u16string> BuiltInTranslation() {
  return {u"Dengan nama Allah Yang Maha Pengasih, Maha Penyayang.",
          u"Segala puji bagi Allah, Tuhan seluruh alam,",
          u"Yang Maha Pengasih, Maha Penyayang,",
          u"Pemilik hari pembalasan.",
          u"Hanya kepada Engkaulah kami menyembah dan hanya kepada Engkaulah kami mohon pertolongan.",
          u"Tunjukilah kami jalan yang lurus,",
          u"(yaitu) jalan orang-orang yang telah Engkau beri nikmat kepadanya; bukan (jalan) mereka yang "
          u"dimurkai, dan bukan (pula jalan) mereka yang sesat."};
}

// Returns false, leaving `verses` untouched, when the file does not open or decodes to fewer than
// seven lines.
bool ReadVerses(const QString& path, std::vector<std::u16string>& verses) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  TWideStringList lines;
  lines.LoadFromBytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  if (lines.Count() < kFaatihahVerses) return false;
  verses.assign(lines.begin(), lines.begin() + kFaatihahVerses);
  return true;
}

}  // namespace

std::vector<std::u16string> LoadSampleTranslation(const QString& contentFolder) {
  std::vector<std::u16string> verses;
  if (!ReadVerses(QDir(contentFolder).filePath("Translation.qtx"), verses)) return BuiltInTranslation();
  return verses;
}

QString DefaultContentFolder() {
  const QString chosen = qEnvironmentVariable("LUMAQI_CONTENT_DIR");
  // Relative to the running program's folder, unless the variable is set to a non-empty value.
  return chosen.isEmpty() ? QCoreApplication::applicationDirPath() + "/../data/content" : chosen;
}

TSampleArabic LoadSampleArabic(const QString& contentFolder) {
  const QDir folder(contentFolder);
  // PrivateUse is true from the start, and FontName is filled in only once the font has been
  // registered.
  TSampleArabic sample{"", true, {}};
  if (!ReadVerses(folder.filePath("Quran.qtx"), sample.Verses)) return AmiriSample();
  const int id = QFontDatabase::addApplicationFont(folder.filePath("Quran.frs"));
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  // Qt's addApplicationFont returns -1 on failure, and that id yields an empty family list. The
  // verses already read are then dropped along with the font.
  if (families.isEmpty()) return AmiriSample();
  sample.FontName = families.first().toStdString();
  return sample;
}

}  // namespace lumaqi
