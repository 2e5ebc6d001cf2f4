/*
 * Runs a shell command through popen, appends its output in chunks, and maps pclose's wait status
 * to an exit code.
 */
#include "tests/support/CommandRun.h"

#include <sys/wait.h>

#include <cstdio>

namespace lumaqi::test {

TCommandRun RunCommand(const std::string& command) {
  TCommandRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace lumaqi::test
