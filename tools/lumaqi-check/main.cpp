// lumaqi-check [--recitation NAME] [FOLDER]: checks the content the player reads from
// FOLDER (default: the folder of this program), or with --recitation the recitation
// of that name installed for the user. Prints one line per problem and exits 1, or a
// one-line summary and exits 0. With --tajweed [S[:V]] it prints the spans of the rules
// of recitation tagged in the text instead, of every verse, a surah or one verse.
#include <cctype>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "core/UserRecitations.h"
#include "platform/base/Folders.h"
#include "platform/base/Settings.h"
#include "platform/base/ShownText.h"
#include "tools/lumaqi-check/ContentCheck.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: lumaqi-check [--recitation NAME] [FOLDER]\n"
                       "       lumaqi-check --tajweed [S[:V]] [FOLDER]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::optional<std::string> recitation;
  std::optional<std::string> tajweed;
  if (!args.empty() && args[0] == "--tajweed") {
    const bool selects = args.size() >= 2 && !args[1].empty() && std::isdigit(static_cast<unsigned char>(args[1][0]));
    tajweed = selects ? args[1] : "";
    args.erase(args.begin(), args.begin() + (selects ? 2 : 1));
  }
  if (args.size() >= 2 && args[0] == "--recitation") {
    recitation = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() > 1 || (!args.empty() && args[0].starts_with("--"))) return Usage();
  try {
    std::string folder = args.empty() ? lumaqi::GetAppFolder() : args[0];
    if (!folder.empty() && folder.back() != '/') folder += '/';
    lumaqi::TContentCheck check(folder, lumaqi::ReadArchivePassword(folder));
    if (tajweed) {
      for (const std::string& line : check.TajweedSpans(*tajweed)) std::printf("%s\n", line.c_str());
      return 0;
    }
    std::vector<std::string> problems;
    if (recitation) {
      const auto installed = lumaqi::FindInstalledRecitation(lumaqi::GetUserDataFolder(), *recitation);
      if (!installed) {
        std::printf("lumaqi-check: no recitation named \"%s\" is installed in %s\n",
                    lumaqi::ShownText(*recitation).c_str(),
                    lumaqi::ShownLine(lumaqi::InstalledRecitationsFolder(lumaqi::GetUserDataFolder())).c_str());
        return 1;
      }
      problems = check.RunRecitation(installed->Folder);
    } else {
      problems = check.Run();
    }
    for (const std::string& problem : problems) std::printf("%s\n", lumaqi::ShownLine(problem).c_str());
    if (!problems.empty()) return 1;
    std::printf("%s\n", check.Summary().c_str());
    return 0;
  } catch (const std::exception& error) {
    std::printf("lumaqi-check: %s\n", lumaqi::ShownLine(error.what()).c_str());
    return 1;
  }
}
