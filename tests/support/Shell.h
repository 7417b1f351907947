// Runs a shell command line for a test and collects what it printed on standard output and how
// it ended.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testing_support {

struct ShellRun {
  int status = -1;  // the exit status; -1 when the command could not start or was killed
  std::string output;
};

inline ShellRun RunShell(const std::string& command) {
  ShellRun result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 256> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

}  // namespace testing_support
