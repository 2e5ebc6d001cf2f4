#pragma once
// What lumaqi-import --list and --remove do with the recitations installed for the user.
#include <string>
#include <vector>

namespace lumaqi {

// One line per installed recitation: its name, the counts and origin of its
// description, and its folder, or for one that cannot be used the reason; one
// line saying so when there is none.
std::vector<std::string> InstalledRecitationLines(const std::string& userDataFolder);

// Removes the recitation of that name (case ignored) and answers its folder.
// Throws lumaqi::Exception when no such recitation is installed or it cannot
// be removed.
std::string RemoveInstalledRecitation(const std::string& userDataFolder, const std::string& name);

}  // namespace lumaqi
