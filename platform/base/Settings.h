#pragma once
// Settings kept beside the program in Lumaqi.conf, one name=value line each.
#include <string>

namespace lumaqi {

// The value of the line "name=..." in appFolder + "Lumaqi.conf" (name compared
// without regard to case, value untrimmed); "" when the file or the line is absent.
// Throws lumaqi::Exception naming the file when it exists but cannot be read.
std::string ReadConfigValue(const std::string& appFolder, const std::string& name);

// The archive password: $LUMAQI_ARCHIVE_PASSWORD when set and not empty, else
// the setting ArchivePassword; "" when neither. It is a secret: never print or log it.
std::string ReadArchivePassword(const std::string& appFolder);

// What to tell a user for whom ReadArchivePassword found no password: the
// settings file is missing or has no ArchivePassword line, and how to set one.
std::string MissingPasswordMessage(const std::string& appFolder);

}  // namespace lumaqi
