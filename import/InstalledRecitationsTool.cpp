/*
 * Answers lumaqi-import's --list and --remove. For each installed recitation, listing reads the
 * key=value lines of its description file into one line of text. Removing looks the name up and
 * deletes the folder one level above the recitation's Folder through TStagedOutput::RemoveFolder.
 */
#include "import/InstalledRecitationsTool.h"

#include <filesystem>
#include <sstream>
#include <map>

#include "core/UserRecitations.h"
#include "platform/base/SmallFile.h"
#include "platform/base/Types.h"
#include "import/StagedOutput.h"

namespace lumaqi {

namespace fs = std::filesystem;

namespace {

// Each line is split at its first '='. A trailing CR is dropped so CRLF files read the same, lines
// without '=' are skipped, and emplace keeps the first value of a repeated key.
std::map<std::string, std::string> DescriptionValues(const std::string& folder) {
  std::map<std::string, std::string> values;
  // Listed without a Problem, the description was read a moment ago.
  std::istringstream file(ReadSmallFile(folder + kRecitationDescriptionFile, kSmallFileLimit));
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (const std::size_t equals = line.find('='); equals != std::string::npos)
      values.emplace(line.substr(0, equals), line.substr(equals + 1));
  }
  return values;
}

}  // namespace

std::vector<std::string> InstalledRecitationLines(const std::string& userDataFolder) {
  const std::vector<TInstalledRecitation> installed = ListInstalledRecitations(userDataFolder);
  if (installed.empty())
    return {"no recitation is installed in " + InstalledRecitationsFolder(userDataFolder)
            + "; lumaqi-import --name NAME AUDIO_DIR installs one"};
  std::vector<std::string> lines;
  for (const TInstalledRecitation& recitation : installed) {
    if (!recitation.Problem.empty()) {
      lines.push_back(recitation.Name + ": cannot be used: " + recitation.Problem);
      continue;
    }
    // operator[] on the map below inserts an empty string for an absent key, so a missing value
    // shows as empty text instead of failing.
    auto values = DescriptionValues(recitation.Folder);
    const std::string missing = values["missing"].empty() ? "" : ", without surahs " + values["missing"];
    lines.push_back(recitation.Name + ": " + values["files"] + " files" + missing + ", imported " + values["date"]
                    + " from " + values["source"] + " (" + recitation.Folder + ")");
  }
  return lines;
}

std::string RemoveInstalledRecitation(const std::string& userDataFolder, const std::string& name) {
  const std::optional<TInstalledRecitation> recitation = FindInstalledRecitation(userDataFolder, name);
  if (!recitation)
    throw Exception("no recitation named \"" + name + "\" is installed; lumaqi-import --list shows those that are");
  // The folder removed is the parent of the recitation's Folder, passed to RemoveFolder as its own
  // parent plus its name.
  const fs::path folder = fs::path(recitation->Folder).parent_path();
  TStagedOutput::RemoveFolder(folder.parent_path(), folder.filename().string());
  // This answers the recitation's Folder as listed, not the parent folder that was removed.
  return recitation->Folder;
}

}  // namespace lumaqi
