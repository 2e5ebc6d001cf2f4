#include "platform/base/SmallFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/FileDescriptor.h"
#include "platform/base/Types.h"

namespace lumaqi {

namespace {

std::string SizeText(std::size_t bytes) {
  if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0) {
    return std::to_string(bytes >> 20) + " MiB";
  }
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

[[noreturn]] void ThrowSystemError(int error) {
  if (error == ENOENT) throw Exception("the file is missing");
  throw Exception(std::strerror(error));
}

// A pipe or a terminal opened this way returns at once instead of waiting for a
// writer; the check of its kind below then refuses it.
int OpenWithoutWaiting(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) ThrowSystemError(errno);
  return fd;
}

void CheckKind(int fd, std::size_t largest) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) ThrowSystemError(errno);
  if (S_ISDIR(status.st_mode)) throw Exception("it is a folder, not a file");
  if (!S_ISREG(status.st_mode)) throw Exception("it is not a regular file");
  if (static_cast<std::uintmax_t>(status.st_size) > largest) throw Exception("it is larger than " + SizeText(largest));
}

}  // namespace

std::string ReadSmallFile(const std::string& path, std::size_t largest) {
  const TFileDescriptor file(OpenWithoutWaiting(path));
  CheckKind(file.Get(), largest);
  std::string text;
  char block[16384];
  // Reading on past the limit tells a file that grew since the check.
  while (text.size() <= largest) {
    const ssize_t got = ::read(file.Get(), block, sizeof block);
    if (got == 0) return text;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowSystemError(errno);
    text.append(block, static_cast<std::size_t>(got));
  }
  throw Exception("it is larger than " + SizeText(largest));
}

}  // namespace lumaqi
