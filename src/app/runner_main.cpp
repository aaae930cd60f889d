#include <cstdio>
#include <string>
#include <vector>

#include "app/Runner.h"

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
  return app::RunGame(options);
}
