#pragma once
// The headless runner: opens a scene and runs the frame loop at 60 frames per second of game time.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/FightRun.h"
#include "app/Journey.h"

namespace eng {
class World;
}

namespace app {

struct RunnerOptions {
  std::string scene;  // empty: play one whole fight
  double seconds = 10.0;
  std::uint64_t seed = 1;
  std::string dataDir;
  std::string inputFile;
  std::string journeyFile;  // walk this journey (from --scene, default MainMenu) instead
  std::string logJsonFile;
  std::string dumpFighter;  // print this fighter's data and exit instead of running
  bool dumpSetup = false;   // print the fight set-up's numbers and exit instead of running
  std::string mode;         // the fight's (and --dump-setup's) game mode, two fighters and the mode's stage
  std::string player1;
  std::string player2;
  std::optional<int> stage;
  bool window = false;        // draw the game in a desktop window (builds with the window front end)
  bool fps = false;           // with window: draw as fast as possible and print the frame rate
  bool secondsGiven = false;  // with window: stop after `seconds` instead of when the window closes
  float skill = 0.5f;         // the autoplayer's
  bool digest = false;        // print a state digest every second of game time
  bool renderIcons = false;   // with a window: render the fighter icons (gloves with iconGloves)
  bool iconGloves = false;
  std::string iconsDir;       // where the icon folders go (default: the assets folder)
  std::string shotsDir = ".";  // where a window journey's shots go
  bool help = false;
};

// Parses the command line; on a bad option returns false with the message in `error`.
bool ParseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& out, std::string& error);
std::string RunnerUsage();
// The whole fight the options choose (defaults: a quick fight, Sam_Rookie against Chidi_Okafor).
FightChoice FightChoiceOf(const RunnerOptions& options);
// Runs the game; returns the process exit code: 0, 1 for a fight that did not end, 2 for bad options.
int RunGame(const RunnerOptions& options);

// Set by the input layer: loads a touch script for the runner's --input option.
using InputScriptLoader = std::function<bool(eng::World&, const std::string& path, std::string& error)>;
void SetInputScriptLoader(InputScriptLoader loader);

// Set by the window front end: opens the window, loads the options' scene and runs the frames.
using WindowLoop = std::function<int(eng::World&, const RunnerOptions&)>;
void SetWindowLoop(WindowLoop loop);

// Set by the window front end: opens the window and runs `walk` with frames it draws (a journey).
using WindowWalk = std::function<int(eng::World&, const RunnerOptions&,
                                     const std::function<int(const JourneyFrames&)>& walk)>;
void SetWindowWalk(WindowWalk walk);

}  // namespace app
