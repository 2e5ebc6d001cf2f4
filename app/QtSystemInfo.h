#pragma once
// The system facts of the start-up checks: the kernel's version, and the
// primary screen's size in device pixels and its colour depth through Qt.
#include "platform/base/SystemInfo.h"

namespace lumaqi {

class TQtSystemInfo : public ISystemInfo {
 public:
  bool QueryVersion(TVersionInfo& info) override;
  bool QueryDisplay(TDisplayInfo& info) override;
};

}  // namespace lumaqi
