#include "platform/base/SystemInfo.h"

#include <sys/utsname.h>

#include <cstdio>

namespace lumaqi {

bool QueryKernelVersion(TVersionInfo& info) {
  utsname name{};
  if (uname(&name) != 0) return false;
  // The release reads "6.1.0-18-amd64" and the like.
  int major = 0;
  int minor = 0;
  if (std::sscanf(name.release, "%d.%d", &major, &minor) != 2) return false;
  info = {major, minor};
  return true;
}

}  // namespace lumaqi
