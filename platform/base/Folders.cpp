/*
 * Finds the program's folder and the per-user XDG folders, and answers small file-system
 * questions. Each user folder is its XDG variable when that is absolute. Otherwise it is a fixed
 * path under the home folder, taken from $HOME or else from the password database. Every folder is
 * returned with one trailing slash.
 */
#include "platform/base/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/base/Types.h"

namespace lumaqi {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string HomeFolder() {
  std::string home = Environment("HOME");
  if (!home.empty()) return home;
  // Services and some sandboxes run without $HOME; the password database still knows it.
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) home = entry->pw_dir;
  // Neither source gave a home folder. A user folder whose XDG variable is unset or relative
  // therefore throws here, instead of building a path from the root.
  if (home.empty()) throw Exception("Cannot find the home folder: set $HOME");
  return home;
}

// $variable when it is an absolute path, else $HOME/fallback, then the program's own sub-folder.
std::string BaseFolder(const char* variable, const char* fallback) {
  std::string base = Environment(variable);
  // XDG's base directory rules say relative values are to be ignored.
  if (base.empty() || base.front() != '/') base = IncludeTrailingPathDelimiter(HomeFolder()) + fallback;
  return IncludeTrailingPathDelimiter(base) + "Velmoran/Lumaqi/";
}

}  // namespace

std::string IncludeTrailingPathDelimiter(const std::string& path) {
  const auto last = path.find_last_not_of('/');
  // A path of only slashes, or an empty one, becomes the root "/". Otherwise trailing slashes are
  // cut and one is added: "a//" and "a" both give "a/".
  if (last == std::string::npos) return "/";
  return path.substr(0, last + 1) + "/";
}

std::string GetAppFolder() {
  std::error_code error;
  // Linux's link to the running executable; this fails where /proc is not mounted.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) throw Exception("Cannot find the program's own folder: " + error.message());
  return IncludeTrailingPathDelimiter(program.parent_path().string());
}

std::string GetUserDataFolder() { return BaseFolder("XDG_DATA_HOME", ".local/share"); }

std::string GetUserConfigFolder() { return BaseFolder("XDG_CONFIG_HOME", ".config"); }

std::string GetUserStateFolder() { return BaseFolder("XDG_STATE_HOME", ".local/state"); }

std::string GetUserCacheFolder() { return BaseFolder("XDG_CACHE_HOME", ".cache"); }

bool ForceDirectories(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  // Errors from creation are ignored. The result rests only on whether a folder stands at the path
  // afterwards, so one that already existed counts as success.
  return std::filesystem::is_directory(path, error);
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::string FileReadProblem(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) return "the file is missing";
  if (fs::is_directory(status)) return "it is a folder, not a file";
  // Opening anything else (a pipe, a device) could wait for ever.
  if (!fs::is_regular_file(status)) return "it is not a regular file";
  std::FILE* file = std::fopen(path.c_str(), "rb");
  // The file exists but cannot be opened, for example for lack of permission; the system's own
  // reason is returned.
  if (file == nullptr) return std::strerror(errno);
  std::fclose(file);
  return "";
}

}  // namespace lumaqi
