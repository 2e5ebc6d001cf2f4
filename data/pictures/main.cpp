// lumaqi-pictures: draws the default pictures of the player into one folder.
//   lumaqi-pictures OUTDIR --arabic-font FILE --latin-font FILE --latin-bold-font FILE
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>
#include <map>

#include "data/pictures/Backgrounds.h"
#include "data/pictures/BmpWriter.h"
#include "data/pictures/Captions.h"
#include "data/pictures/Glyphs.h"
#include "data/pictures/PictureFonts.h"
#include "platform/base/Types.h"

namespace lumaqi {

namespace {

// Quality on Qt's 0 to 100 scale.
constexpr int kJpegQuality = 92;

struct TOptions {
  QString folder;
  std::map<QString, QString> fonts;  // option name without dashes -> file
};

// Skips args[0], the program name; each argument starting with "--" takes the next one as its
// file, and any other argument becomes the folder, a later one replacing an earlier one. A
// repeated option keeps its last file, and unknown option names are stored but never read.
TOptions ParseOptions(const QStringList& args) {
  TOptions options;
  for (int i = 1; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (arg.startsWith("--")) {
      if (i + 1 >= args.size()) throw Exception("The option " + arg.toStdString() + " needs a file name");
      options.fonts[arg.mid(2)] = args[++i];
    } else {
      options.folder = arg;
    }
  }
  // All three font options are required before any drawing starts.
  for (const char* name : {"arabic-font", "latin-font", "latin-bold-font"})
    if (!options.fonts.count(name)) throw Exception(std::string("Missing option --") + name);
  if (options.folder.isEmpty()) throw Exception("Missing the output folder");
  return options;
}

// Resolves each picture name inside the output folder; every failed write throws, which stops the
// run.
class TPictureWriter {
 public:
  explicit TPictureWriter(const QString& folder) : folder_(folder) {}

  void Jpeg(const QString& name, const QImage& picture) const {
    if (!picture.save(folder_.filePath(name), "JPG", kJpegQuality))
      throw Exception("Cannot write the picture " + folder_.filePath(name).toStdString());
  }
  void Png(const QString& name, const QImage& picture) const {
    if (!picture.save(folder_.filePath(name), "PNG"))
      throw Exception("Cannot write the picture " + folder_.filePath(name).toStdString());
  }
  // Bitmaps go through TBmpWriter instead of QImage::save so the player gets its fixed layout.
  void Bmp(const QString& name, const QImage& picture) const { TBmpWriter::Write(picture, folder_.filePath(name)); }

 private:
  QDir folder_;
};

// Zero-padded to three digits: 7 gives "007" and 114 stays "114".
QString ThreeDigits(int n) { return QString("%1").arg(n, 3, 10, QChar('0')); }

void WriteAll(const TOptions& options) {
  // mkpath also creates missing parents and succeeds when the folder already exists.
  if (!QDir().mkpath(options.folder)) throw Exception("Cannot create the folder " + options.folder.toStdString());
  const TPictureFonts fonts = TPictureFonts::Load(options.fonts.at("arabic-font"), options.fonts.at("latin-font"),
                                                  options.fonts.at("latin-bold-font"));
  const TPictureWriter out(options.folder);

  const TBackgrounds backgrounds(fonts);
  // These two backgrounds are kept because the close strips are cut from them below.
  const QImage main = backgrounds.MainWindow();
  const QImage about = backgrounds.AboutWindow();
  out.Jpeg("Background.jpg", main);
  out.Jpeg("BgQuran.jpg", backgrounds.QuranPage());
  out.Jpeg("BgTranslate.jpg", backgrounds.TranslationPage());
  out.Jpeg("Window.jpg", about);
  out.Jpeg("Board.jpg", backgrounds.Chooser());
  out.Png("Credits.png", backgrounds.Credits(false));
  out.Png("Credits-en.png", backgrounds.Credits(true));
  // Each 17-pixel button ends inside its window: 778 + 17 = 795 of 800, and 338 + 17 = 355 of 360.
  out.Bmp("MainClose.bmp", TBackgrounds::CloseStrip(main, QPoint(778, 3)));
  out.Bmp("Close.bmp", TBackgrounds::CloseStrip(about, QPoint(338, 3)));

  const TCaptions captions(fonts);
  // Every surah gets a number bitmap such as No007.bmp, but only 1 and 78..114 get a title such as
  // 078.jpg.
  for (int surah = 1; surah <= 114; ++surah) {
    if (TCaptions::HasTitle(surah)) out.Jpeg(ThreeDigits(surah) + ".jpg", captions.SurahTitle(surah));
    out.Bmp("No" + ThreeDigits(surah) + ".bmp", captions.Number(surah));
  }
  // Indonesian captions take the plain names; the English ones add "-en".
  out.Bmp("JumlahAyat.bmp", captions.TwoLineCaption("Jumlah", "Ayat"));
  out.Bmp("SuratKe.bmp", captions.TwoLineCaption("Surat", "ke"));
  out.Bmp("JumlahAyat-en.bmp", captions.TwoLineCaption("No. of", "verses"));
  out.Bmp("SuratKe-en.bmp", captions.TwoLineCaption("Surah", "no."));

  // Glyphs use no fonts, so they are drawn through static calls.
  out.Bmp("Play.bmp", TGlyphs::Play());
  out.Bmp("Pause.bmp", TGlyphs::Pause());
  out.Bmp("Stop.bmp", TGlyphs::Stop());
  out.Bmp("Quran.bmp", TGlyphs::Quran());
  out.Bmp("Translate.bmp", TGlyphs::Translate());
  out.Bmp("PlayMultiple.bmp", TGlyphs::PlayMultiple());
  out.Bmp("PlaySingle.bmp", TGlyphs::PlaySingle());
}

}  // namespace

}  // namespace lumaqi

int main(int argc, char** argv) {
  // The application object must exist before fonts are registered or text is drawn.
  QGuiApplication app(argc, argv);
  try {
    lumaqi::WriteAll(lumaqi::ParseOptions(app.arguments()));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "lumaqi-pictures: %s\n", error.what());
    return 1;
  }
  return 0;
}
