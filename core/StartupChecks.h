#pragma once
// The checks start-up makes of the system before any window is created.
#include <string>

#include "platform/base/SystemInfo.h"

namespace lumaqi {

constexpr const char* VersionCheckMessage = "This Program Requires MS Windows 2000 or Later !";
constexpr const char* DisplayCheckMessage = "This Program Requires 1024x768 High Colors Display !";

// Passes for a major version above 4; a failed query fails.
bool VersionCheckPasses(ISystemInfo& system);

// Passes for at least 16 bits per pixel on at least 1024 x 600 pixels (600 although
// the message names 768); a failed query fails.
bool DisplayCheckPasses(ISystemInfo& system);

// The message of the first check that fails, version first; "" when both pass.
std::string StartupCheckFailure(ISystemInfo& system);

}  // namespace lumaqi
