/*
 * Runs a tool's body between argument parsing and error reporting, and takes the archive password
 * from an option or from the configuration.
 */
#include "tools/common/ToolMain.h"

#include <exception>
#include <iostream>

#include "platform/base/Folders.h"
#include "platform/base/Settings.h"
#include "platform/base/ShownText.h"

namespace lumaqi {

int RunTool(int argc, char** argv, const TToolTexts& texts,
            const std::function<int(const std::vector<std::string>& args)>& run) {
  // Drops the program name. Help counts only as the sole argument, so "-h" given beside other
  // arguments reaches `run`.
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << texts.usage;
    return 0;
  }
  try {
    return run(args);
  } catch (const EUsage&) {
    std::cerr << texts.badUsage;
    return ExitUsage;
  } catch (const std::exception& error) {
    std::cerr << texts.errorPrefix << ShownLine(error.what()) << texts.errorSuffix;
    return ExitError;
  }
}

std::string ToolArchivePassword(const std::optional<std::string>& option) {
  // An empty option string is still used as given.
  return option ? *option : ReadArchivePassword(GetAppFolder());
}

}  // namespace lumaqi
