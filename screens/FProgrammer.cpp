/*
 * Shows the credits picture in a fixed-size dialog. The constructor registers the compiled
 * resource when the build asks for it and loads the English or the default picture, chosen by the
 * interface language. The picture stays empty when the resource is not there. A click on the
 * picture, Return or Enter closes the dialog with mrCancel, and FormShow centres it on the primary
 * screen.
 */
#include "screens/FProgrammer.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QScreen>

#include "core/ReadingChoice.h"
#include "core/UGlobal.h"

// A resource compiled into a static library is registered by hand.
static void InitCreditsResource() {
#ifdef LUMAQI_CREDITS_RESOURCE
  // This runs only when the build defines LUMAQI_CREDITS_RESOURCE; otherwise the resource paths
  // below load nothing.
  Q_INIT_RESOURCE(Credits);
#endif
}

namespace lumaqi {

namespace {

constexpr int kClientWidth = 210;
constexpr int kClientHeight = 280;
// Compiled in from the data build's pictures; absent in builds without the data.
constexpr const char* kCreditsResource = ":/screens/Credits.png";
constexpr const char* kEnglishCreditsResource = ":/screens/Credits-en.png";

}  // namespace

TFormProgrammer::TFormProgrammer(QWidget* owner) : TModalForm(owner), Image1(this) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle("Velmoran");
  setFixedSize(kClientWidth, kClientHeight);
  Image1.SetAutoSize(true);
  Image1.SetBounds(0, 0, kClientWidth, kClientHeight);
  InitCreditsResource();
  const QImage credits(InterfaceLanguage == LanguageEnglish ? kEnglishCreditsResource : kCreditsResource);
  // A resource that cannot be found gives a null image, and the dialog then shows no picture
  // instead of failing.
  if (!credits.isNull()) {
    TBitmap picture;
    picture.SetImage(credits);
    Image1.SetPicture(picture);
  }
  Image1.OnClick = [this] { SetModalResult(mrCancel); };
}

void TFormProgrammer::FormShow() {
  // Centres the dialog on the primary screen's available area, not on the owner; with no screen
  // the position is left as it is.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
}

void TFormProgrammer::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: SetModalResult(mrCancel); return;
    default: TModalForm::keyPressEvent(event);
  }
}

}  // namespace lumaqi
