// lumaqi-gallery OUT.png [CONTENT_FOLDER]
// Draws every skinned control in each of its looks into one labelled PNG,
// offscreen. The content folder (default: the data build's, beside the
// programs) lends the Arabic font, verse texts and background picture when
// they have been built.
#include <QApplication>
#include <cstdio>

#include "tools/lumaqi-gallery/Gallery.h"
#include "tools/lumaqi-gallery/SampleContent.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: lumaqi-gallery OUT.png [CONTENT_FOLDER]\n");
    return 2;
  }
  const QString contentFolder = argc == 3 ? QString::fromLocal8Bit(argv[2]) : lumaqi::DefaultContentFolder();
  lumaqi::TGallery gallery(contentFolder);
  const QString out = QString::fromLocal8Bit(argv[1]);
  if (!gallery.Render().save(out, "PNG")) {
    std::fprintf(stderr, "lumaqi-gallery: cannot write %s; check that its folder exists and is writable\n", argv[1]);
    return 1;
  }
  return 0;
}
