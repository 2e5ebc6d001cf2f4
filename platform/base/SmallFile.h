#pragma once
// Reads a small file that anyone may have put something else in place of: a
// pipe, a device, a link to /dev/zero, a file of gigabytes. The file is opened
// without waiting for a writer, checked after opening (so nothing can be
// swapped in between) and read no further than the size given.
#include <cstddef>
#include <string>

namespace lumaqi {

// Saved state and recitation descriptions are a few lines each.
inline constexpr std::size_t kSmallFileLimit = 64 * 1024;
// Settings files are edited by hand too; a value gone wrong there (100 kB of
// it) is reported, cut short, rather than losing every other setting with it.
inline constexpr std::size_t kSettingsFileLimit = 1 << 20;

// The whole file. Throws lumaqi::Exception with the reason alone, for the
// caller to name the file: "the file is missing", "it is a folder, not a file",
// "it is not a regular file", "it is larger than 64 KiB", or the system's word.
std::string ReadSmallFile(const std::string& path, std::size_t largest);

}  // namespace lumaqi
