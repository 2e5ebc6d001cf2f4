#include "platform/audio/BackgroundDecode.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <exception>
#include <optional>
#include <thread>

namespace lumaqi {

TDecodedAudio DecodeInBackground(const std::string& fileName, const TAudioDecoder& decode) {
  if (QCoreApplication::instance() == nullptr) return decode(fileName, {});
  QEventLoop wait;
  std::optional<TDecodedAudio> audio;
  std::exception_ptr failure;
  {
    std::jthread worker([&](std::stop_token stop) {
      try {
        audio = decode(fileName, stop);
      } catch (...) {
        failure = std::current_exception();
      }
      QMetaObject::invokeMethod(&wait, [&wait] { wait.quit(); }, Qt::QueuedConnection);
    });
    // Ends when the decode is done, or early when the program quits (every
    // running loop is left then, and a loop started after it ends at once).
    wait.exec();
    // Leaving the block stops the decode if it still runs and waits for it.
  }
  if (failure) std::rethrow_exception(failure);
  return std::move(*audio);
}

}  // namespace lumaqi
