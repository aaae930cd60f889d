#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "app/Runner.h"

namespace {
#ifdef MMA_WINDOW_RUNNER
// The window front end is an executable of its own beside this one, so a headless run loads none
// of its libraries. It takes over this process with the same arguments: pid, streams and exit code
// stay the caller's.
int RunInWindow(char** argv) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::string path = (self.parent_path() / MMA_WINDOW_RUNNER).string();
    ::execv(path.c_str(), argv);
    if (errno != ENOENT) {
      std::fprintf(stderr, "error: can't start %s: %s\n", path.c_str(), std::strerror(errno));
      return 2;
    }
  }
  std::fprintf(stderr, "error: this build has no window front end\n");
  return 2;
}
#endif
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::RunnerOptions options;
  std::string error;
  if (!app::ParseRunnerOptions(args, options, error)) {
    std::fprintf(stderr, "error: %s\n%s", error.c_str(), app::RunnerUsage().c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", app::RunnerUsage().c_str());
    return 0;
  }
#ifdef MMA_WINDOW_RUNNER
  if (options.window) return RunInWindow(argv);
#endif
  return app::RunGame(options);
}
