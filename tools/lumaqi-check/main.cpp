// lumaqi-check [FOLDER]: checks the content the player reads from FOLDER (default: the
// folder of this program). Prints one line per problem and exits 1, or a one-line
// summary and exits 0.
#include <cstdio>
#include <exception>
#include <string>

#include "platform/base/Folders.h"
#include "platform/base/Settings.h"
#include "tools/lumaqi-check/ContentCheck.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: lumaqi-check [FOLDER]\n");
    return 2;
  }
  try {
    std::string folder = argc == 2 ? argv[1] : lumaqi::GetAppFolder();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    lumaqi::TContentCheck check(folder, lumaqi::ReadArchivePassword(folder));
    const auto problems = check.Run();
    for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
    if (!problems.empty()) return 1;
    std::printf("%s\n", check.Summary().c_str());
    return 0;
  } catch (const std::exception& error) {
    std::printf("lumaqi-check: %s\n", error.what());
    return 1;
  }
}
