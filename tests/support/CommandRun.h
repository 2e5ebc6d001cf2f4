#pragma once
// Running a program from a test through the shell and reading what it printed.
#include <string>

namespace lumaqi::test {

struct TCommandRun {
  int exitCode = -1;  // -1 when the command did not start or did not exit normally
  std::string output;
};

// Runs the shell command line and collects its standard output; a command that
// ends in "2>&1" collects its error output as well.
TCommandRun RunCommand(const std::string& command);

}  // namespace lumaqi::test
