#pragma once
// The facts about the system that the start-up checks look at, behind an
// interface so tests can supply their own.

namespace lumaqi {

struct TVersionInfo {
  int major = 0;
  int minor = 0;
};

struct TDisplayInfo {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
};

class ISystemInfo {
 public:
  virtual ~ISystemInfo() = default;
  // Each returns false when the system cannot answer; the record is then left as it was.
  virtual bool QueryVersion(TVersionInfo& info) = 0;
  virtual bool QueryDisplay(TDisplayInfo& info) = 0;
};

// The running kernel's version (uname), for implementations of QueryVersion.
bool QueryKernelVersion(TVersionInfo& info);

}  // namespace lumaqi
