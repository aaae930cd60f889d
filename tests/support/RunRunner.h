#pragma once
// Runs the game's runner binary with a command line and collects what it printed (both streams).
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testsupport {

struct RunResult {
  int code = -1;  // the exit code; -1 when the runner did not exit normally
  std::string output;
};

// Runs a shell command and collects what it printed (both streams).
inline RunResult RunCommand(const std::string& command) {
  RunResult r;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

inline RunResult RunRunner(const std::string& args) { return RunCommand(std::string(MMA_TEST_BINARY) + " " + args); }

}  // namespace testsupport
