/*
 * Draws the pictures the Arabic page lays over its background: surah titles, two-line Latin
 * captions and numbers, each on a white RGB32 canvas of fixed size. A title is shaped once as a
 * vector path at 40 pixels and then scaled to fit its box. Captions and numbers go through
 * DrawCentredLine with the bold Latin font. All fonts come from the TPictureFonts reference the
 * class holds.
 */
#include "data/pictures/Captions.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "data/pictures/Palette.h"
#include "platform/base/Types.h"

namespace lumaqi {

namespace {

using namespace palette;

// Arabic names of the carried surahs: Al-Faatihah, then 78..114.
constexpr const char* kFatihahName = "الفاتحة";
constexpr const char* kJuzAmmaNames[] = {
    "النبأ",    "النازعات", "عبس",     "التكوير", "الانفطار", "المطففين", "الانشقاق", "البروج",
    "الطارق",   "الأعلى",   "الغاشية", "الفجر",   "البلد",    "الشمس",    "الليل",    "الضحى",
    "الشرح",    "التين",    "العلق",   "القدر",   "البينة",   "الزلزلة",  "العاديات", "القارعة",
    "التكاثر",  "العصر",    "الهمزة",  "الفيل",   "قريش",     "الماعون",  "الكوثر",   "الكافرون",
    "النصر",    "المسد",    "الإخلاص", "الفلق",   "الناس"};
constexpr int kFirstJuzAmmaSurah = 78;
// The table must hold 37 names (78..114), so `surah - 78` stays in range for every surah HasTitle
// accepts.
static_assert(std::size(kJuzAmmaNames) == 114 - kFirstJuzAmmaSurah + 1);

QImage WhitePicture(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(Qt::white);
  return picture;
}

// Draws a line of Latin text centred in `box`, digits and capitals centred vertically.
void DrawCentredLine(QPainter& p, const QRectF& box, const QFont& font, const QString& text) {
  const QFontMetricsF metrics(font);
  const double x = box.left() + (box.width() - metrics.horizontalAdvance(text)) / 2;
  // The cap height is centred in the box: a 16-pixel box with a cap height of 9 puts the baseline
  // at top + 12.5, rounded to 13.
  const double baseline = box.top() + (box.height() + metrics.capHeight()) / 2;
  p.setFont(font);
  p.drawText(QPointF(std::round(x), std::round(baseline)), text);
}

}  // namespace

bool TCaptions::HasTitle(int surah) { return surah == 1 || (surah >= kFirstJuzAmmaSurah && surah <= 114); }

QImage TCaptions::SurahTitle(int surah) const {
  // Surahs other than 1 and 78..114 throw here instead of reading past the name table.
  if (!HasTitle(surah)) throw Exception("There is no title picture for surah " + std::to_string(surah));
  const char* name = surah == 1 ? kFatihahName : kJuzAmmaNames[surah - kFirstJuzAmmaSurah];
  const QString text = QString::fromUtf8("سورة ") + QString::fromUtf8(name);

  // Shape the text once at a generous size, then fit its ink into the picture with a margin.
  QPainterPath path;
  path.addText(0, 0, fonts_.Arabic(40), text);
  const QRectF ink = path.boundingRect();
  const QRectF room(6, 4, 193, 47);
  // The scale only ever shrinks: ink 250 x 40 gives min(1, 193/250, 47/40) = 0.772.
  const double scale = std::min({1.0, room.width() / ink.width(), room.height() / ink.height()});

  QImage picture = WhitePicture(205, 55);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing, true);
  // The transforms act in reverse order on the path: the ink centre goes to the origin, is scaled,
  // and then lands on the room's centre (102.5, 27.5).
  p.translate(room.center());
  p.scale(scale, scale);
  p.translate(-ink.center());
  p.fillPath(path, kTitleInk);
  return picture;
}

QImage TCaptions::TwoLineCaption(const QString& first, const QString& second) const {
  QImage picture = WhitePicture(45, 28);
  QPainter p(&picture);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setPen(kInk);
  const QFont font = fonts_.LatinBold(10);
  // Two 13-pixel rows at y 1 and y 14 leave one blank pixel row above and below the text.
  DrawCentredLine(p, QRectF(0, 1, 45, 13), font, first);
  DrawCentredLine(p, QRectF(0, 14, 45, 13), font, second);
  return picture;
}

QImage TCaptions::Number(int value) const {
  QImage picture = WhitePicture(31, 16);
  QPainter p(&picture);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setPen(kInk);
  DrawCentredLine(p, QRectF(0, 0, 31, 16), fonts_.LatinBold(13), QString::number(value));
  return picture;
}

}  // namespace lumaqi
