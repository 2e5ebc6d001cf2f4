#include "platform/qt/QuitOnSignal.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/base/Types.h"

namespace lumaqi {

namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT};

// The pipe's write end for the handler; -1 when no object listens.
volatile std::sig_atomic_t gSignalPipe = -1;

// Only async-signal-safe calls here: write, and errno kept for the code it interrupted.
void WriteSignal(int signal) {
  const int savedErrno = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  const int fd = gSignalPipe;
  if (fd >= 0) {
    // A full pipe already holds a signal, so a failed write loses nothing.
    const ssize_t written = ::write(fd, &number, 1);
    static_cast<void>(written);
  }
  errno = savedErrno;
}

void SetHandler(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
}

}  // namespace

TQuitOnSignal::TQuitOnSignal() {
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw Exception(std::string("Cannot watch for the signal to quit: ") + std::strerror(errno));
  }
  gSignalPipe = pipe_[1];
  notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { ReadSignal(); });
  // SA_RESETHAND: the handler serves once, so a second signal is not ignored
  // when the quit itself hangs.
  for (int signal : kQuitSignals) SetHandler(signal, WriteSignal, SA_RESTART | SA_RESETHAND);
}

TQuitOnSignal::~TQuitOnSignal() {
  for (int signal : kQuitSignals) SetHandler(signal, SIG_DFL, 0);
  gSignalPipe = -1;
  notifier_.reset();
  ::close(pipe_[0]);
  ::close(pipe_[1]);
}

void TQuitOnSignal::ReadSignal() {
  std::array<unsigned char, 8> numbers{};
  if (::read(pipe_[0], numbers.data(), numbers.size()) <= 0) return;
  if (received_ == 0) received_ = numbers[0];
  // Leaves every loop, a modal window's included, as the main window's Exit does.
  QCoreApplication::exit(0);
}

}  // namespace lumaqi
