#pragma once
// The frame of a maintainers' command-line tool: "--help" or "-h" alone prints
// the usage text, a usage error and any other error are printed to stderr and
// answered with their exit codes, and the archive password comes from the
// command line or from the configuration.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Types.h"

namespace lumaqi {

inline constexpr int ExitError = 1;
inline constexpr int ExitUsage = 2;

// Raised for a command line the tool does not accept.
class EUsage : public Exception {
 public:
  EUsage() : Exception("bad usage") {}
};

// What a tool prints outside its own work.
struct TToolTexts {
  std::string usage;        // printed whole to stdout by --help
  std::string badUsage;     // printed to stderr on a usage error
  std::string errorPrefix;  // printed before an error's message
  std::string errorSuffix;  // printed after it, ending the line
};

// Runs the tool on its arguments and answers the exit code: what `run` answers,
// 0 for --help, ExitUsage for EUsage, ExitError for any other error.
int RunTool(int argc, char** argv, const TToolTexts& texts,
            const std::function<int(const std::vector<std::string>& args)>& run);

// The --password value when given, else the configured one ($LUMAQI_ARCHIVE_PASSWORD,
// else ArchivePassword of Lumaqi.conf beside the tool).
std::string ToolArchivePassword(const std::optional<std::string>& option);

}  // namespace lumaqi
