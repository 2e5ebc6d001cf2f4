#include "platform/audio/AudioPath.h"

#include <filesystem>
#include <system_error>

#include "platform/base/Folders.h"
#include "platform/base/Types.h"

namespace lumaqi {

namespace {

namespace fs = std::filesystem;

// True when path is folder itself or lies below it; both are normalised.
bool LiesWithin(const fs::path& path, const fs::path& folder) {
  auto inner = path.begin();
  for (auto part = folder.begin(); part != folder.end(); ++part, ++inner) {
    if (part->empty()) continue;  // the trailing "/" of a folder
    if (inner == path.end() || *inner != *part) return false;
  }
  return true;
}

// The path with symbolic links of its existing part resolved and "." and ".." removed.
fs::path RealPath(const fs::path& path) {
  std::error_code error;
  fs::path real = fs::weakly_canonical(path, error);
  return error ? path.lexically_normal() : real;
}

[[noreturn]] void RefuseName(const std::string& relativeName) {
  throw Exception("The audio file name \"" + relativeName + "\" leads outside the program folder");
}

}  // namespace

std::string ResolveAudioPath(const std::string& appFolder, const std::string& relativeName) {
  const std::string folderName = IncludeTrailingPathDelimiter(appFolder);
  const std::string fullName = folderName + relativeName;
  if (fs::path(relativeName).is_absolute()) RefuseName(relativeName);
  const fs::path folder = fs::path(folderName).lexically_normal();
  if (!LiesWithin(fs::path(fullName).lexically_normal(), folder)) RefuseName(relativeName);
  if (!LiesWithin(RealPath(fullName), RealPath(folder))) RefuseName(relativeName);
  return fullName;
}

}  // namespace lumaqi
