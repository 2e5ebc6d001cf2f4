// The zoom from outside: lumaqi-shot with Zoom= in the user's Lumaqi.conf, on
// its own screen and on small ones, and the zoom keys.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/screens_main/Headless.h"

namespace {

using lumaqi::test::Headless;

struct TShot {
  int status = -1;
  QString out;
  QString err;
  QImage picture;
};

class ZoomTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(home_.isValid()); }

  QString SettingsFile() const { return home_.filePath("XDG_CONFIG_HOME/Velmoran/Lumaqi/Lumaqi.conf"); }

  void WriteSettings(const QByteArray& text) {
    QDir().mkpath(QFileInfo(SettingsFile()).path());
    QFile file(SettingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  QString ReadSettings() const {
    QFile file(SettingsFile());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  // With no screen given, lumaqi-shot makes its own; else a screen of that size.
  TShot Shot(const QStringList& steps, QSize screen = {}) {
    QProcessEnvironment environment = Headless(home_);
    environment.remove("QT_QPA_PLATFORM");
    if (screen.isValid()) {
      QFile description(home_.filePath("small.json"));
      description.open(QIODevice::WriteOnly);
      description.write(QString(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": %1, "height": %2,
                                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                            .arg(screen.width())
                            .arg(screen.height())
                            .toUtf8());
      description.close();
      environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + description.fileName());
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    const QString picture = home_.filePath("shot.png");
    QFile::remove(picture);
    process.start(QString::fromLocal8Bit(std::getenv("LUMAQI_BIN_DIR")) + "/lumaqi-shot", QStringList{picture} + steps);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError()), QImage(picture)};
  }

  QTemporaryDir home_;
};

// Of the 2 x 2 cells of the picture's part that are not plain, the share whose four
// pixels are all alike: 1 for a picture blown up by repeating each pixel.
double ShareOfBlocks(const QImage& picture, const QRect& part) {
  int blocks = 0;
  int detailed = 0;
  for (int y = part.top(); y + 3 <= part.bottom(); y += 2) {
    for (int x = part.left(); x + 3 <= part.right(); x += 2) {
      const QRgb p = picture.pixel(x, y);
      if (p == picture.pixel(x + 2, y) && p == picture.pixel(x, y + 2)) continue;
      ++detailed;
      if (p == picture.pixel(x + 1, y) && p == picture.pixel(x, y + 1) && p == picture.pixel(x + 1, y + 1)) ++blocks;
    }
  }
  return detailed == 0 ? 1.0 : double(blocks) / detailed;
}

// The mean difference of the channels of two pictures of one size, 0 to 255.
double MeanDifference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  }
  return sum / (3.0 * a.width() * a.height());
}

// Scaled back down, the zoomed window is the unzoomed one: every control and
// every text in its place at its size. Its parts are drawn anew at the zoom,
// not blown up: none repeats its pixels in 2 x 2 blocks.
TEST_F(ZoomTest, TheWindowIsDrawnAtTheUsersZoomWithSharpTextAndSmoothPictures) {
  const TShot plain = Shot({"wait:0"});
  ASSERT_EQ(plain.status, 0) << plain.err.toStdString();
  ASSERT_EQ(plain.picture.size(), QSize(800, 572));
  struct Case {
    const char* zoom;
    QSize size;
  };
  for (const Case& c : {Case{"150", {1200, 858}}, Case{"200", {1600, 1144}}}) {
    SCOPED_TRACE(c.zoom);
    WriteSettings(QByteArray("Zoom=") + c.zoom + "\n");
    const TShot shot = Shot({"wait:0"});
    ASSERT_EQ(shot.status, 0) << shot.err.toStdString();
    EXPECT_TRUE(shot.out.contains(QString(" zoom=") + c.zoom + " ")) << shot.out.toStdString();
    ASSERT_EQ(shot.picture.size(), c.size);
    const QImage back = shot.picture.scaled(plain.picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(MeanDifference(back, plain.picture), 6.0);
    const double scale = c.size.width() / 800.0;
    const auto scaled = [&](QRect r) {
      return QRect(int(r.x() * scale), int(r.y() * scale), int(r.width() * scale), int(r.height() * scale));
    };
    // The surah's title is a picture, the caption and the verses are text: none repeats its pixels.
    EXPECT_LT(ShareOfBlocks(shot.picture, scaled({405, 50, 80, 55})), 0.5);
    EXPECT_LT(ShareOfBlocks(shot.picture, scaled({150, 0, 400, 22})), 0.5);
    EXPECT_LT(ShareOfBlocks(shot.picture, scaled({20, 140, 760, 300})), 0.5);
  }
}

TEST_F(ZoomTest, OnASmallScreenTheZoomIsLoweredUntilTheWindowFits) {
  struct Case {
    QSize screen;
    const char* zoom;
    QSize size;
  };
  for (const Case& c : {Case{{800, 600}, "100", {800, 572}}, Case{{1280, 1024}, "150", {1200, 858}}}) {
    SCOPED_TRACE(c.zoom);
    WriteSettings("Zoom=200\n");
    const TShot shot = Shot({"wait:0"}, c.screen);
    ASSERT_EQ(shot.status, 0) << shot.err.toStdString();
    EXPECT_TRUE(shot.out.contains(QString(" zoom=") + c.zoom + " ")) << shot.out.toStdString();
    EXPECT_TRUE(shot.err.contains(QString("it opens at ") + c.zoom + "%")) << shot.err.toStdString();
    EXPECT_EQ(shot.picture.size(), c.size);
  }
}

TEST_F(ZoomTest, ZoomKeysSaveTheZoomForTheNextStartAndSaySo) {
  struct Case {
    const char* key;
    const char* saved;
  };
  for (const Case& c : {Case{"Ctrl+Plus", "Zoom=175"}, Case{"Ctrl+Shift+Plus", "Zoom=175"}, Case{"Ctrl+=", "Zoom=175"},
                        Case{"Ctrl+Minus", "Zoom=125"}, Case{"Ctrl+0", "Zoom=100"}}) {
    SCOPED_TRACE(c.key);
    WriteSettings("VersePauseMs=0\nZoom=150\n");
    const TShot shot = Shot({c.key});
    ASSERT_EQ(shot.status, 0) << shot.err.toStdString();
    EXPECT_EQ(ReadSettings(), QString("VersePauseMs=0\n") + c.saved + "\n");
    // The message names the new zoom in the interface's language.
    EXPECT_TRUE(shot.err.contains("message: ")) << shot.err.toStdString();
    EXPECT_TRUE(shot.err.contains(QString(" ") + (c.saved + 5) + "% ")) << shot.err.toStdString();
    EXPECT_EQ(shot.picture.size(), QSize(1200, 858));  // the window keeps its zoom until the next start
  }
}

TEST_F(ZoomTest, ABadZoomIsReportedAndTheWindowIsNotZoomed) {
  WriteSettings("Zoom=400\n");
  const TShot shot = Shot({"wait:0"});
  ASSERT_EQ(shot.status, 0) << shot.err.toStdString();
  EXPECT_TRUE(shot.err.contains("Zoom=400 is not a whole number from 100 to 300")) << shot.err.toStdString();
  EXPECT_EQ(shot.picture.size(), QSize(800, 572));
}

}  // namespace
