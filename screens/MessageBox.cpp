#include "screens/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <iostream>
#include <new>
#include <utility>

#include "platform/base/Types.h"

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

std::string MessageOf(const std::exception& error) {
  if (dynamic_cast<const Exception*>(&error) != nullptr) return error.what();
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
    return "There is not enough memory to finish this action.";
  }
  std::cerr << ApplicationTitle << ": internal error: " << error.what() << '\n';
  return "This action stopped on an error inside the program. What was done before it stays.";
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
