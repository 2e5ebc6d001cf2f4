// The gallery program: draws every control into one picture, and says so
// when it cannot write the picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

namespace {

QString GalleryProgram() { return qEnvironmentVariable("LUMAQI_BIN_DIR") + "/lumaqi-gallery"; }

struct TRun {
  int exitCode;
  QString errors;
};

TRun RunGallery(const QStringList& arguments) {
  QProcess gallery;
  gallery.start(GalleryProgram(), arguments);
  if (!gallery.waitForFinished(60000)) return {-1, "did not finish"};
  return {gallery.exitCode(), QString::fromLocal8Bit(gallery.readAllStandardError())};
}

TEST(Gallery, DrawsALabelledSheetOfControlsWithoutBuiltContent) {
  QTemporaryDir folder;
  const QString out = folder.filePath("gallery.png");
  const TRun run = RunGallery({out, folder.filePath("no-content")});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  const QImage picture(out);
  ASSERT_FALSE(picture.isNull());
  EXPECT_GE(picture.width(), 1000);
  EXPECT_GE(picture.height(), 800);
  // Background, controls, text and labels make many colours; a blank or
  // single-colour sheet has few.
  QSet<QRgb> colours;
  for (int y = 0; y < picture.height(); y += 3)
    for (int x = 0; x < picture.width(); x += 3) colours.insert(picture.pixel(x, y));
  EXPECT_GT(colours.size(), 500);
}

TEST(Gallery, ReportsAnUnwritablePictureAndMisuse) {
  QTemporaryDir folder;
  const TRun unwritable = RunGallery({folder.filePath("missing/folder/gallery.png")});
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_TRUE(unwritable.errors.contains("cannot write")) << unwritable.errors.toStdString();
  const TRun misuse = RunGallery({});
  EXPECT_EQ(misuse.exitCode, 2);
  EXPECT_TRUE(misuse.errors.contains("usage")) << misuse.errors.toStdString();
}

}  // namespace
