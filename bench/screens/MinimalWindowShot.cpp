// The baseline of the cold-start comparison: the least a Qt Widgets program
// does to show an 800 x 572 window and save its picture.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  QWidget window;
  window.resize(800, 572);
  window.show();
  return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
