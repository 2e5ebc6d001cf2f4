#pragma once
// One player per user: the first start holds a lock for as long as it runs and
// listens on a local socket beside it; a later start finds the lock taken, asks
// the running player to raise its window and ends. The lock, not the socket,
// decides, so two starts at once cannot both run (and share one font file).
//
// The folder is $XDG_RUNTIME_DIR when it is a folder the user can write in, else
// the user's state folder. A folder where no lock can be made leaves the player
// running as if it were alone.
#include <QSocketNotifier>
#include <functional>
#include <memory>
#include <string>

namespace lumaqi {

class TSingleInstance {
 public:
  // The lock "lumaqi.lock" and the socket "lumaqi.socket" in folder.
  explicit TSingleInstance(std::string folder = DefaultFolder());
  // Gives up the lock and removes the socket.
  ~TSingleInstance();
  TSingleInstance(const TSingleInstance&) = delete;
  TSingleInstance& operator=(const TSingleInstance&) = delete;

  static std::string DefaultFolder();

  // True when this process may run: it holds the lock now, or no lock could be
  // made. False when another player holds it.
  bool Claim();
  // Asks the player holding the lock to raise its window through its socket;
  // false when it does not listen (yet).
  bool AskToRaise() const;

  // Called when a later start asks; needs the event loop.
  std::function<void()> OnRaise;

 private:
  void Listen();
  void AnswerRaise();

  std::string folder_;
  int lock_ = -1;
  int socket_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace lumaqi
