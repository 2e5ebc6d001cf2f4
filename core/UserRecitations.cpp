/*
 * Finds the recitations a user has installed: each subfolder of userDataFolder/recitations/ that
 * holds a description file becomes one entry. DescribedRecitation reads the description and
 * returns the recitation's name, or the folder's name together with a Problem.
 * ListInstalledRecitations collects these entries and sorts them. FindInstalledRecitation filters
 * the list by name, ignoring case, and also matches entries that have a Problem by the folder name
 * RecitationFolderName derives from the name; when more than one entry matches, it throws instead
 * of choosing.
 */
#include "core/UserRecitations.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

#include "platform/base/Folders.h"
#include "platform/base/SmallFile.h"
#include "platform/base/Types.h"

namespace lumaqi {

namespace {

// The lengths are compared first; then the bytes are compared one by one after std::tolower, with
// each char cast to unsigned char because tolower requires a non-negative value.
bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The recitation a folder holds, or nothing when it has no description. One
// that cannot be read (a pipe, a device, a huge file) is listed with the reason.
std::optional<TInstalledRecitation> DescribedRecitation(const std::string& folder) {
  const std::string path = folder + kRecitationDescriptionFile;
  // folder ends with "/", so parent_path removes only that slash: "/u/recitations/abc/" gives
  // "/u/recitations/abc", and filename then gives "abc".
  const std::string folderName = std::filesystem::path(folder).parent_path().filename().string();
  std::error_code error;
  // symlink_status does not follow links, so a link named Recitation.conf counts as present even
  // when its target is missing; a path whose status cannot be read counts as absent.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return std::nullopt;
  std::string text;
  try {
    // A read that fails or goes over kSmallFileLimit still produces an entry, carrying the reason,
    // instead of dropping the folder.
    text = ReadSmallFile(path, kSmallFileLimit);
  } catch (const Exception& problem) {
    return TInstalledRecitation{folderName, folder, path + ": " + problem.what()};
  }
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // A trailing carriage return is removed so that descriptions with CRLF line endings read the
    // same as LF ones.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The first "name=" line that has text after the "=" wins; an empty "name=" line is passed
    // over.
    if (line.rfind("name=", 0) == 0 && line.size() > 5) return TInstalledRecitation{line.substr(5), folder, ""};
  }
  return TInstalledRecitation{folderName, folder, path + " has no name= line"};
}

// Entries with a Problem are named after their folder, so they are also matched by the folder that
// the name maps to, for example "Al Husary 2" matches the folder "al-husary-2".
bool IsFoundBy(const TInstalledRecitation& recitation, const std::string& name) {
  if (SameNameIgnoringCase(recitation.Name, name)) return true;
  return !recitation.Problem.empty() && recitation.Name == RecitationFolderName(name);
}

}  // namespace

std::string InstalledRecitationsFolder(const std::string& userDataFolder) {
  return IncludeTrailingPathDelimiter(userDataFolder) + "recitations/";
}

// "  Al-Husary (2)!" gives "al-husary-2": a pending dash is written only between two kept
// characters, so leading and trailing separators disappear. Bytes at 0x80 and above, which include
// every byte of a multi-byte UTF-8 character, count as separators.
std::string RecitationFolderName(const std::string& name) {
  std::string folder;
  bool pendingDash = false;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80 && std::isalnum(byte)) {
      if (pendingDash && !folder.empty()) folder += '-';
      pendingDash = false;
      folder += static_cast<char>(std::tolower(byte));
    } else {
      pendingDash = true;
    }
  }
  return folder;
}

std::vector<TInstalledRecitation> ListInstalledRecitations(const std::string& userDataFolder) {
  std::vector<TInstalledRecitation> recitations;
  std::error_code error;
  // If the recitations folder cannot be opened, error is set and the loop never runs, so the
  // result is an empty list.
  std::filesystem::directory_iterator entries(InstalledRecitationsFolder(userDataFolder), error);
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    // Symbolic links to folders are skipped even though is_directory follows them.
    if (!entries->is_directory(error) || entries->is_symlink(error)) continue;
    const std::string folder = IncludeTrailingPathDelimiter(entries->path().string());
    if (auto recitation = DescribedRecitation(folder)) recitations.push_back(std::move(*recitation));
  }
  // A backup copy has the same name as its original: the folder, compared as a
  // path ("name/" before "name-copy/"), keeps the order fixed.
  std::sort(recitations.begin(), recitations.end(), [](const TInstalledRecitation& a, const TInstalledRecitation& b) {
    // Names are compared byte by byte and case-sensitively, so "B" sorts before "a".
    if (a.Name != b.Name) return a.Name < b.Name;
    return std::filesystem::path(a.Folder) < std::filesystem::path(b.Folder);
  });
  return recitations;
}

// The folder is listed afresh on every call; nothing is cached between calls.
std::optional<TInstalledRecitation> FindInstalledRecitation(const std::string& userDataFolder,
                                                            const std::string& name) {
  std::vector<TInstalledRecitation> found;
  for (TInstalledRecitation& recitation : ListInstalledRecitations(userDataFolder)) {
    if (IsFoundBy(recitation, name)) found.push_back(std::move(recitation));
  }
  if (found.empty()) return std::nullopt;
  if (found.size() == 1) return std::move(found.front());
  std::string folders;
  for (std::size_t i = 0; i < found.size(); ++i) {
    // The folders are joined as "A and B" for two, or "A, B and C" for three.
    folders += (i == 0 ? "" : i + 1 == found.size() ? " and " : ", ") + found[i].Folder;
  }
  throw Exception("the name \"" + name + "\" is given to " + std::to_string(found.size())
                  + " recitations, in " + folders + "; delete or rename the folder you no longer need");
}

}  // namespace lumaqi
