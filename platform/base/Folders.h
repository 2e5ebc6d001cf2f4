#pragma once
// The program's folders and small file-system queries.
#include <string>

namespace lumaqi {

// Folder of the running program file, with a trailing "/".
std::string GetAppFolder();

// The per-user data folder of the program: $XDG_DATA_HOME when it is set to an
// absolute path, else $HOME/.local/share, followed by "/Velmoran/Lumaqi/".
std::string GetUserDataFolder();

// The per-user settings and state folders, by the same rules: $XDG_CONFIG_HOME
// (else $HOME/.config) and $XDG_STATE_HOME (else $HOME/.local/state), followed
// by "/Velmoran/Lumaqi/".
std::string GetUserConfigFolder();
std::string GetUserStateFolder();
// The per-user cache folder ($XDG_CACHE_HOME, else $HOME/.cache), for what can
// be fetched again: partial downloads, the list of reciters.
std::string GetUserCacheFolder();

// The path with exactly one "/" at its end.
std::string IncludeTrailingPathDelimiter(const std::string& path);

// Creates the folder and every missing parent; true when the folder exists afterwards.
bool ForceDirectories(const std::string& path);

// True for an existing regular file (not a folder).
bool FileExists(const std::string& path);

// Why the file cannot be read, for a message ("the file is missing", "it is a
// folder, not a file", "Permission denied"); "" when it can be opened for reading.
std::string FileReadProblem(const std::string& path);

}  // namespace lumaqi
