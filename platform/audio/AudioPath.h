#pragma once
// Audio file names come from the archive's segment table and are relative to
// the program folder. A crafted archive must not make the player open files
// elsewhere, so every name is checked before it is opened.
#include <string>

namespace lumaqi {

// appFolder + relativeName, as it stands. Throws an Exception when the name is
// absolute or leads outside appFolder, by ".." or through a symbolic link.
std::string ResolveAudioPath(const std::string& appFolder, const std::string& relativeName);

}  // namespace lumaqi
