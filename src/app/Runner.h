#pragma once
// The headless runner: opens a scene and runs the frame loop at 60 frames per second of game time.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace app {

struct RunnerOptions {
  std::string scene = "Demo";
  double seconds = 10.0;
  std::uint64_t seed = 1;
  std::string dataDir;
  std::string inputFile;
  std::string logJsonFile;
  std::string dumpFighter;  // print this fighter's data and exit instead of running
  bool help = false;
};

// Parses the command line; on a bad option returns false with the message in `error`.
bool ParseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& out, std::string& error);
std::string RunnerUsage();
// Runs the game; returns the process exit code.
int RunGame(const RunnerOptions& options);

// Set by the input layer: loads a touch script for the runner's --input option.
using InputScriptLoader = std::function<bool(eng::World&, const std::string& path, std::string& error)>;
void SetInputScriptLoader(InputScriptLoader loader);

}  // namespace app
