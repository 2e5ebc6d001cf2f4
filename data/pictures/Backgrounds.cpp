#include "data/pictures/Backgrounds.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "data/pictures/Ornament.h"
#include "data/pictures/Palette.h"

namespace lumaqi {

namespace {

using namespace palette;

constexpr int kCloseSize = 17;

QImage NewPicture(int width, int height, const QColor& fill) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(fill);
  return picture;
}

// The teal frame with its faint lattice, shared by the main window and the credits window.
void PaintTealFrame(QPainter& p, const QRect& r) {
  QLinearGradient shade(r.topLeft(), r.bottomLeft());
  shade.setColorAt(0, kTeal);
  shade.setColorAt(1, kTealDeep);
  p.fillRect(r, shade);
  TOrnament::StarLattice(p, r, 48, QColor(255, 255, 255, 26));
}

// A gold hairline across `width` at `y` with a small star in its middle.
void PaintStarRule(QPainter& p, int left, int right, int y) {
  p.setPen(QPen(kGold, 1));
  p.drawLine(left, y, right, y);
  p.setRenderHint(QPainter::Antialiasing, true);
  TOrnament::Star(p, QPointF((left + right) / 2.0 + 0.5, y + 0.5), 6, kGold, kParchmentLight);
  p.setRenderHint(QPainter::Antialiasing, false);
}

// The speed buttons of the main window as the default skin places them (Main.Btn*), with their corner sizes.
struct TButtonPlace {
  QRect bounds;
  int corner;
};
constexpr TButtonPlace kMainButtons[] = {
    {{584, 488, 85, 49}, 80}, {{676, 488, 85, 49}, 80},  // About, Exit
    {{393, 482, 14, 14}, 20}, {{393, 521, 14, 14}, 20},  // previous and next line
    {{412, 501, 14, 14}, 20}, {{374, 501, 14, 14}, 20},  // previous and next surah
    {{390, 498, 20, 20}, 60}, {{337, 527, 26, 26}, 80},  // mode, play
    {{438, 527, 26, 26}, 80}, {{389, 549, 23, 14}, 16},  // stop, play mode
    {{200, 503, 126, 22}, 40},                           // recitation
    {{492, 488, 85, 49}, 80},                            // memorization
};

// A button's body shows at half strength over the picture, so on the dark frame a sand button
// would turn grey-green and its disabled caption (drawn in the window colour) would stand out
// lighter than the face. A parchment plate under each body keeps the faces sand, black glyphs
// sharp and disabled captions faint. The plate stays two pixels inside the button's outline.
void PaintButtonPlates(QPainter& p) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(kParchment);
  for (const TButtonPlace& button : kMainButtons)
    p.drawRoundedRect(QRectF(button.bounds).adjusted(2, 2, -2, -2), button.corner / 2.0, button.corner / 2.0);
  p.restore();
}

void DrawText(QPainter& p, const QRect& box, const QFont& font, const QColor& colour, int flags, const QString& text) {
  p.setFont(font);
  p.setPen(colour);
  p.drawText(box, flags, text);
}

}  // namespace

QImage TBackgrounds::MainWindow() const {
  QImage picture = NewPicture(800, 572, kTealDeep);
  QPainter p(&picture);
  PaintTealFrame(p, picture.rect());

  // Caption band: the caption bar (110..690) and the close button (778, 3) lie on it.
  p.fillRect(0, 0, 800, 26, kTealBand);
  p.fillRect(0, 26, 800, 1, kGold);
  p.setRenderHint(QPainter::Antialiasing, true);
  TOrnament::Star(p, QPointF(18, 13), 7, kGold, kTeal);
  p.setRenderHint(QPainter::Antialiasing, false);

  // Board (14, 32, 772 x 430): the pages cover it; a gilded frame sets it off.
  p.fillRect(14, 32, 772, 430, kParchment);
  TOrnament::DoubleFrame(p, QRect(10, 28, 780, 438), 2, kGold, kTealBand);

  // Footer behind the buttons, with a star medallion around the four arrow buttons and the mode button.
  TOrnament::Cartouche(p, QRect(10, 472, 780, 94), 8, QColor(0x24, 0x56, 0x60, 200), kGold);
  p.setRenderHint(QPainter::Antialiasing, true);
  TOrnament::Star(p, QPointF(400, 509), 38, kGold, kTealBand);
  p.setRenderHint(QPainter::Antialiasing, false);
  PaintButtonPlates(p);

  DrawText(p, QRect(30, 484, 250, 26), fonts_.LatinBold(20), kCream, Qt::AlignLeft | Qt::AlignVCenter,
           "Lumaqi Player");
  DrawText(p, QRect(31, 512, 250, 18), fonts_.Latin(11), kGoldPale, Qt::AlignLeft | Qt::AlignVCenter,
           QString::fromUtf8("Al-Faatihah \u00B7 Juz 'Amma"));
  return picture;
}

QImage TBackgrounds::QuranPage() const {
  QImage picture = NewPicture(772, 431, kParchment);
  QPainter p(&picture);
  TOrnament::ParchmentSheet(p, picture.rect());

  // Header: faint lattice, then light boxes under the pictures that are ANDed onto the page:
  // verse count (132..177), surah title (283..488) and surah number (594..639).
  TOrnament::StarLattice(p, QRect(12, 12, 748, 78), 26, QColor(0xC9, 0xA4, 0x5C, 70));
  TOrnament::Cartouche(p, QRect(124, 13, 61, 54), 6, kParchmentLight, kGold);
  TOrnament::Cartouche(p, QRect(271, 12, 229, 65), 12, kParchmentLight, kGold);
  TOrnament::Cartouche(p, QRect(586, 13, 61, 54), 6, kParchmentLight, kGold);

  PaintStarRule(p, 40, 732, 96);   // above the text (32, 112, 708 x 280)
  PaintStarRule(p, 40, 732, 404);  // below it
  return picture;
}

QImage TBackgrounds::TranslationPage() const {
  QImage picture = NewPicture(772, 430, kParchment);
  QPainter p(&picture);
  TOrnament::ParchmentSheet(p, picture.rect());

  // Stars beside the surah name (244..527), a rule under the header labels.
  p.setRenderHint(QPainter::Antialiasing, true);
  TOrnament::Star(p, QPointF(232, 40), 7, kGold, kParchmentLight);
  TOrnament::Star(p, QPointF(540, 40), 7, kGold, kParchmentLight);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(40, 90, 692, 1, kGold);

  // The two columns with their scroll bars: translation (23..384), Arabic (387..749).
  TOrnament::Cartouche(p, QRect(20, 96, 366, 313), 4, kParchmentLight, kGoldPale);
  TOrnament::Cartouche(p, QRect(386, 96, 366, 313), 4, kParchmentLight, kGoldPale);
  return picture;
}

QImage TBackgrounds::AboutWindow() const {
  QImage picture = NewPicture(360, 360, kParchment);
  QPainter p(&picture);
  TOrnament::ParchmentSheet(p, picture.rect());

  // Caption band under the caption bar (110, 2, 140 x 22) and the close button (338, 3).
  p.fillRect(0, 0, 360, 26, kTealBand);
  p.fillRect(0, 26, 360, 1, kGold);
  p.setPen(QPen(kTealBand, 2));
  p.drawRect(QRectF(1, 1, 358, 358));

  p.setRenderHint(QPainter::Antialiasing, true);
  TOrnament::Star(p, QPointF(18, 13), 7, kGold, kTeal);
  p.setRenderHint(QPainter::Antialiasing, false);
  PaintStarRule(p, 40, 320, 243);  // between the About text and the web address
  return picture;
}

QImage TBackgrounds::Chooser() const {
  QImage picture = NewPicture(784, 354, kParchment);
  QPainter p(&picture);
  TOrnament::ParchmentSheet(p, picture.rect());

  // Every other column of the 6 x 19 grid (Surah.XOffset, YOffset, SWidth, SHeight of the default skin) a
  // shade lighter. A cell's text starts at its left edge, so the stripes and rules begin a few pixels before it.
  const int left = 12;
  const int top = 16;
  const int cellWidth = 126;
  const int cellHeight = 17;
  const int before = 3;
  for (int column = 1; column < 6; column += 2)
    p.fillRect(left + column * cellWidth - before, top - 2, cellWidth, 19 * cellHeight + 4, kParchmentLight);
  for (int column = 1; column < 6; ++column)
    p.fillRect(left + column * cellWidth - before, top - 2, 1, 19 * cellHeight + 4, kGoldPale);
  return picture;
}

QImage TBackgrounds::Credits(bool english) const {
  QImage picture = NewPicture(210, 280, kTealDeep);
  QPainter p(&picture);
  PaintTealFrame(p, picture.rect());
  TOrnament::ParchmentSheet(p, QRect(10, 10, 190, 260));

  p.setRenderHint(QPainter::Antialiasing, true);
  TOrnament::Star(p, QPointF(105, 36), 12, kGold, kParchmentLight);
  p.setRenderHint(QPainter::Antialiasing, false);

  DrawText(p, QRect(16, 54, 178, 22), fonts_.LatinBold(16), kTitleInk, Qt::AlignCenter, "Lumaqi Player");
  DrawText(p, QRect(20, 76, 170, 30), fonts_.Latin(10), kInk, Qt::AlignCenter | Qt::TextWordWrap,
           english ? "Recitation player of Al-Faatihah and Juz 'Amma" : "Pemutar murattal Al-Faatihah dan Juz 'Amma");
  p.fillRect(40, 112, 130, 1, kGold);

  const QFont label = fonts_.LatinBold(9);
  const QFont body = fonts_.Latin(9);
  struct TCredit {
    const char* title;
    const char* text;
  };
  const TCredit indonesian[] = {
      {"Teks, terjemahan, transliterasi", "quran-json, CC BY-SA 4.0; Tanzil.net"},
      {"Huruf Arab", "Amiri Quran, SIL OFL 1.1"},
      {"Huruf Latin", "DejaVu Sans"},
      {"Bacaan contoh", "nada sintetis, bukan rekaman qari"},
  };
  const TCredit inEnglish[] = {
      {"Text, translations, transliteration", "quran-json, CC BY-SA 4.0; Tanzil.net"},
      {"Arabic font", "Amiri Quran, SIL OFL 1.1"},
      {"Latin font", "DejaVu Sans"},
      {"Sample recitation", "synthesized tones, not a reciter"},
  };
  const auto& credits = english ? inEnglish : indonesian;
  // Each credit takes a title line and one line of text; the last line stays clear of the sheet's frame,
  // whose inner gold line lies at y 262.
  int top = 116;
  for (const auto& credit : credits) {
    DrawText(p, QRect(18, top, 174, 14), label, kTitleInk, Qt::AlignCenter, credit.title);
    DrawText(p, QRect(18, top + 14, 174, 15), body, kInk, Qt::AlignCenter, credit.text);
    top += 31;
  }
  DrawText(p, QRect(16, 242, 178, 16), fonts_.LatinBold(10), kTitleInk, Qt::AlignCenter, "Velmoran");
  return picture;
}

QImage TBackgrounds::CloseStrip(const QImage& background, QPoint at) {
  QImage strip(2 * kCloseSize, kCloseSize, QImage::Format_RGB32);
  QPainter p(&strip);
  for (int frame = 0; frame < 2; ++frame) {
    const int left = frame * kCloseSize;
    const bool pressed = frame == 1;
    p.drawImage(left, 0, background, at.x(), at.y(), kCloseSize, kCloseSize);
    p.setRenderHint(QPainter::Antialiasing, true);
    TOrnament::Cartouche(p, QRect(left + 1, 1, 15, 15), 3, pressed ? kTealDeep : kTealPanel, kGold);
    const double shift = pressed ? 1 : 0;
    p.setPen(QPen(kCream, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(left + 5.5 + shift, 5.5 + shift), QPointF(left + 11.5 + shift, 11.5 + shift));
    p.drawLine(QPointF(left + 11.5 + shift, 5.5 + shift), QPointF(left + 5.5 + shift, 11.5 + shift));
    p.setRenderHint(QPainter::Antialiasing, false);
  }
  return strip;
}

}  // namespace lumaqi
