#include "screens/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <iostream>
#include <utility>

#include "screens/FNotice.h"

namespace lumaqi {

namespace {

TMessageSink& Sink() {
  static TMessageSink sink;
  return sink;
}

}  // namespace

void ShowMessageBox(const std::string& text) {
  if (Sink()) return Sink()(text);
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    std::cerr << text << '\n';
    return;
  }
  QMessageBox::critical(QApplication::activeWindow(), ApplicationTitle, QString::fromUtf8(text));
}

void ShowNotice(const std::string& text) {
  if (Sink() || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return ShowMessageBox(text);
  TFormNotice notice(text, QApplication::activeWindow());
  notice.ShowModal();
}

TMessageSink SetMessageSink(TMessageSink sink) { return std::exchange(Sink(), std::move(sink)); }

bool RunAction(const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const std::exception& error) {
    ShowMessageBox(MessageOf(error));
    return false;
  }
}

}  // namespace lumaqi
