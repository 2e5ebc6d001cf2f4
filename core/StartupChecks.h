#pragma once
// The checks start-up makes of the system before any window is created.
#include <string>

#include "platform/base/SystemInfo.h"

namespace lumaqi {

// The oldest kernel the C library the program is built against runs on; an
// older one cannot even load the program, so this check only names the need.
constexpr TVersionInfo MinimumKernelVersion{3, 2};

constexpr const char* DisplayCheckMessage = "This Program Requires 1024x768 High Colors Display !";

// Passes for a kernel of MinimumKernelVersion or later, and when the kernel's
// version cannot be read: no user is refused on a guess.
bool VersionCheckPasses(ISystemInfo& system);
// "This program needs Linux 3.2 or later; this system runs Linux 2.6."
std::string VersionCheckMessage(ISystemInfo& system);

// Passes for at least 16 bits per pixel on at least 1024 x 600 pixels (600 although
// the message names 768); a failed query fails.
bool DisplayCheckPasses(ISystemInfo& system);

// The message of the first check that fails, version first; "" when both pass.
std::string StartupCheckFailure(ISystemInfo& system);

}  // namespace lumaqi
