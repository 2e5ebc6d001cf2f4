#include "core/UserRecitations.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "platform/base/Folders.h"

namespace lumaqi {

namespace {

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The value of name= in the description, or nothing when the file cannot be read
// or has no such line.
std::optional<std::string> DescriptionName(const std::string& folder) {
  std::ifstream file(folder + kRecitationDescriptionFile, std::ios::binary);
  if (!file) return std::nullopt;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("name=", 0) == 0 && line.size() > 5) return line.substr(5);
  }
  return std::nullopt;
}

}  // namespace

std::string InstalledRecitationsFolder(const std::string& userDataFolder) {
  return IncludeTrailingPathDelimiter(userDataFolder) + "recitations/";
}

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
  std::filesystem::directory_iterator entries(InstalledRecitationsFolder(userDataFolder), error);
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    if (!entries->is_directory(error) || entries->is_symlink(error)) continue;
    const std::string folder = IncludeTrailingPathDelimiter(entries->path().string());
    if (auto name = DescriptionName(folder)) recitations.push_back({std::move(*name), folder});
  }
  std::sort(recitations.begin(), recitations.end(),
            [](const TInstalledRecitation& a, const TInstalledRecitation& b) { return a.Name < b.Name; });
  return recitations;
}

std::optional<TInstalledRecitation> FindInstalledRecitation(const std::string& userDataFolder,
                                                            const std::string& name) {
  for (TInstalledRecitation& recitation : ListInstalledRecitations(userDataFolder)) {
    if (SameNameIgnoringCase(recitation.Name, name)) return std::move(recitation);
  }
  return std::nullopt;
}

}  // namespace lumaqi
