#include "core/StartupChecks.h"

namespace lumaqi {

namespace {

constexpr int MinimumMajorVersion = 5;
constexpr int MinimumWidth = 1024;
constexpr int MinimumHeight = 600;
constexpr int MinimumBitsPerPixel = 16;

}  // namespace

bool VersionCheckPasses(ISystemInfo& system) {
  TVersionInfo version;
  if (!system.QueryVersion(version)) return false;
  return version.major >= MinimumMajorVersion;
}

bool DisplayCheckPasses(ISystemInfo& system) {
  TDisplayInfo display;
  if (!system.QueryDisplay(display)) return false;
  return display.bitsPerPixel >= MinimumBitsPerPixel && display.width >= MinimumWidth &&
         display.height >= MinimumHeight;
}

std::string StartupCheckFailure(ISystemInfo& system) {
  if (!VersionCheckPasses(system)) return VersionCheckMessage;
  if (!DisplayCheckPasses(system)) return DisplayCheckMessage;
  return "";
}

}  // namespace lumaqi
