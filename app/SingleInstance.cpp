#include "app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/base/Folders.h"
#include "platform/base/SysUtils.h"

namespace lumaqi {

namespace {

constexpr const char* kLockName = "lumaqi.lock";
constexpr const char* kSocketName = "lumaqi.socket";

// The socket's address; nothing when the path is too long for one.
std::optional<sockaddr_un> SocketAddress(const std::string& path) {
  sockaddr_un address{};
  if (path.size() >= sizeof(address.sun_path)) return std::nullopt;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

bool IsUsableFolder(const char* path) {
  struct stat status {};
  return ::stat(path, &status) == 0 && S_ISDIR(status.st_mode) && ::access(path, W_OK | X_OK) == 0;
}

}  // namespace

TSingleInstance::TSingleInstance(std::string folder) : folder_(IncludeTrailingPathDelimiter(std::move(folder))) {}

TSingleInstance::~TSingleInstance() {
  notifier_.reset();
  if (socket_ >= 0) {
    ::close(socket_);
    ::unlink((folder_ + kSocketName).c_str());
  }
  // Closing lets go of the lock; the file stays, as removing it could part two
  // later starts that each lock a file of that name.
  if (lock_ >= 0) ::close(lock_);
}

std::string TSingleInstance::DefaultFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // A runtime folder that is missing or a file holds no lock, and then every start would run.
  if (runtime != nullptr && runtime[0] == '/' && IsUsableFolder(runtime)) return runtime;
  const std::string state = GetUserStateFolder();
  ForceDirectories(state);
  return state;
}

bool TSingleInstance::Claim() {
  lock_ = ::open((folder_ + kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock_ < 0) return true;
  if (::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
    const bool taken = errno == EWOULDBLOCK;
    ::close(lock_);
    lock_ = -1;
    return !taken;
  }
  Listen();
  return true;
}

// A socket left by a player that was killed is replaced: the lock says no one listens on it.
void TSingleInstance::Listen() {
  const std::string path = folder_ + kSocketName;
  const auto address = SocketAddress(path);
  if (!address) return;
  ::unlink(path.c_str());
  socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (socket_ < 0) return;
  if (::bind(socket_, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0 ||
      ::chmod(path.c_str(), 0600) != 0 || ::listen(socket_, 4) != 0) {
    ::close(socket_);
    socket_ = -1;
    return;
  }
  notifier_ = std::make_unique<QSocketNotifier>(socket_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { AnswerRaise(); });
}

// A connection is the whole request: nothing is read from it.
void TSingleInstance::AnswerRaise() {
  const int connection = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
  if (connection < 0) return;
  ::close(connection);
  if (OnRaise) OnRaise();
}

bool TSingleInstance::AskToRaise() const {
  const auto address = SocketAddress(folder_ + kSocketName);
  if (!address) return false;
  const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connection < 0) return false;
  const bool asked = ::connect(connection, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0;
  ::close(connection);
  return asked;
}

}  // namespace lumaqi
