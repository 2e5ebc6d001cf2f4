/*
 * Routes user messages to a replaceable sink, to standard error when there is no widget
 * application, or else to critical boxes shown one at a time. A message that arrives while a box
 * is open is queued, unless it is already there, and the first call's loop shows it afterwards.
 * RunAction turns a std::exception thrown by an action into such a message.
 */
#include "screens/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <algorithm>
#include <deque>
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

// The box on show and the messages that came while it was: one box at a time,
// never one box inside another's loop.
struct TBoxQueue {
  bool showing = false;
  std::string current;
  std::deque<std::string> waiting;

  bool Holds(const std::string& text) const {
    return text == current || std::find(waiting.begin(), waiting.end(), text) != waiting.end();
  }
};

TBoxQueue& Queue() {
  static TBoxQueue queue;
  return queue;
}

void ShowBoxesInTurn(const std::string& text) {
  TBoxQueue& queue = Queue();
  // A call made while a box is open returns at once and leaves its text to the loop already
  // running.
  if (queue.showing) {
    // The same message twice at once says nothing new.
    if (!queue.Holds(text)) queue.waiting.push_back(text);
    return;
  }
  queue.showing = true;
  queue.current = text;
  for (;;) {
    // Each box blocks until it is dismissed; messages queued in the meantime are taken in arrival
    // order.
    QMessageBox::critical(QApplication::activeWindow(), ApplicationTitle, QString::fromUtf8(queue.current));
    if (queue.waiting.empty()) break;
    queue.current = std::move(queue.waiting.front());
    queue.waiting.pop_front();
  }
  // Resetting the queue lets the next message start a fresh loop.
  queue.current.clear();
  queue.showing = false;
}

}  // namespace

void ShowMessageBox(const std::string& text) {
  if (Sink()) return Sink()(text);
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    std::cerr << text << '\n';
    return;
  }
  ShowBoxesInTurn(text);
}

void ShowNotice(const std::string& text) {
  // With a sink set or no widget application, a notice takes the message path, so the sink or
  // standard error still gets the text.
  if (Sink() || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return ShowMessageBox(text);
  TFormNotice notice(text, QApplication::activeWindow());
  notice.ShowModal();
}

// Returns the previous sink, so a caller can put it back.
TMessageSink SetMessageSink(TMessageSink sink) { return std::exchange(Sink(), std::move(sink)); }

bool RunAction(const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const std::exception& error) {
    // Only std::exception is caught; anything else propagates, and false tells the caller the
    // action failed.
    ShowMessageBox(MessageOf(error));
    return false;
  }
}

}  // namespace lumaqi
