/*
 * Runs the system checks start-up makes through an ISystemInfo: a kernel version check and a
 * display check, each with a pass function and a message. StartupCheckFailure asks them in turn
 * and returns the first failing message, version before display.
 */
#include "core/StartupChecks.h"

namespace lumaqi {

namespace {

constexpr int MinimumWidth = 1024;
constexpr int MinimumHeight = 600;
constexpr int MinimumBitsPerPixel = 16;

std::string VersionText(const TVersionInfo& version) {
  return std::to_string(version.major) + "." + std::to_string(version.minor);
}

}  // namespace

bool VersionCheckPasses(ISystemInfo& system) {
  TVersionInfo version;
  if (!system.QueryVersion(version)) return true;
  // The major number decides unless it equals the minimum's, so 4.0 passes and 3.1 fails against
  // 3.2.
  if (version.major != MinimumKernelVersion.major) return version.major > MinimumKernelVersion.major;
  return version.minor >= MinimumKernelVersion.minor;
}

std::string VersionCheckMessage(ISystemInfo& system) {
  TVersionInfo version;
  std::string message = "This program needs Linux " + VersionText(MinimumKernelVersion) + " or later";
  // The version is queried again here, so a failed query leaves the message naming only the need.
  if (system.QueryVersion(version)) message += "; this system runs Linux " + VersionText(version);
  return message + ".";
}

bool DisplayCheckPasses(ISystemInfo& system) {
  TDisplayInfo display;
  // Unlike the version check, a display that cannot be queried fails.
  if (!system.QueryDisplay(display)) return false;
  return display.bitsPerPixel >= MinimumBitsPerPixel && display.width >= MinimumWidth &&
         display.height >= MinimumHeight;
}

std::string StartupCheckFailure(ISystemInfo& system) {
  if (!VersionCheckPasses(system)) return VersionCheckMessage(system);
  if (!DisplayCheckPasses(system)) return DisplayCheckMessage;
  return "";
}

}  // namespace lumaqi
