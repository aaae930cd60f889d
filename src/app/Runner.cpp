#include "app/Runner.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/DumpFighter.h"
#include "app/DumpSetup.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace app {
namespace {
InputScriptLoader& Loader() {
  static InputScriptLoader loader;
  return loader;
}

WindowLoop& Window() {
  static WindowLoop loop;
  return loop;
}

template <class T> bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}
}  // namespace

void SetInputScriptLoader(InputScriptLoader loader) { Loader() = std::move(loader); }
void SetWindowLoop(WindowLoop loop) { Window() = std::move(loop); }

std::string RunnerUsage() {
  return "usage: mma_runner [options]\n"
         "  --scene NAME      scene to open (default Demo)\n"
         "  --seconds N       seconds of game time to run (default 10)\n"
         "  --seed N          seed of every random draw (default 1)\n"
         "  --data-dir DIR    folder for stores, log and downloads\n"
         "  --input FILE      touch script: timed touch events for the input layer\n"
         "  --log-json FILE   also write the log as JSON lines (time, level, text)\n"
         "  --dump-fighter NAME  print a fighter template's and record's data as JSON, then exit\n"
         "  --window          draw the game in a window (needs a display)\n"
         "  --fps             with --window: draw unthrottled and print frames per second\n"
         "  --dump-setup      open MMA_GameScene, print both fighters' fight numbers as JSON, then exit\n"
         "  --mode MODE       with --dump-setup: the game mode (\"Career\", \"QuickFight\", ...)\n"
         "  --p1 NAME, --p2 NAME  with --dump-setup: the player's fighter and the opponent\n"
         "  --stage N         with --dump-setup: the mode's stage (career, challenge, tournament, online tier)\n"
         "  --help            this text\n";
}

bool ParseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--scene") {
      if (!value(out.scene)) return false;
    } else if (a == "--seconds") {
      if (!value(v)) return false;
      if (!ParseNumber(v, out.seconds) || out.seconds < 0) {
        error = "--seconds needs a non-negative number, not '" + v + "'";
        return false;
      }
      out.secondsGiven = true;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      if (!ParseNumber(v, out.seed)) {
        error = "--seed needs a whole number, not '" + v + "'";
        return false;
      }
    } else if (a == "--data-dir") {
      if (!value(out.dataDir)) return false;
    } else if (a == "--input") {
      if (!value(out.inputFile)) return false;
    } else if (a == "--log-json") {
      if (!value(out.logJsonFile)) return false;
    } else if (a == "--dump-fighter") {
      if (!value(out.dumpFighter)) return false;
    } else if (a == "--dump-setup") {
      out.dumpSetup = true;
    } else if (a == "--mode") {
      if (!value(out.mode)) return false;
    } else if (a == "--p1") {
      if (!value(out.player1)) return false;
    } else if (a == "--p2") {
      if (!value(out.player2)) return false;
    } else if (a == "--stage") {
      if (!value(v)) return false;
      int stage = 0;
      if (!ParseNumber(v, stage) || stage < 0) {
        error = "--stage needs a whole number of 0 or more, not '" + v + "'";
        return false;
      }
      out.stage = stage;
    } else if (a == "--window") {
      out.window = true;
    } else if (a == "--fps") {
      out.fps = true;
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  return true;
}

int RunGame(const RunnerOptions& options) {
  if (!options.dataDir.empty()) eng::DataFolder::Set(options.dataDir);
  if (!options.dumpFighter.empty()) return DumpFighter(options.dumpFighter, std::cout, std::cerr);
  if (options.dumpSetup) {
    const SetupChoice choice{options.mode, options.player1, options.player2, options.stage, options.seed};
    return DumpSetup(choice, std::cout, std::cerr);
  }
  eng::Log::SetConsole(true);
  eng::Log::SetFile((eng::DataFolder::Path() / "game.log").string());

  std::ofstream json;
  int listener = 0;
  if (!options.logJsonFile.empty()) {
    json.open(options.logJsonFile);
    if (!json) {
      std::fprintf(stderr, "error: can't write %s\n", options.logJsonFile.c_str());
      return 2;
    }
    listener = eng::Log::AddListener([&json](const eng::LogLine& line) {
      json << nlohmann::json{{"time", line.time}, {"level", eng::LogLevelName(line.level)}, {"text", line.text}}.dump()
           << '\n';
    });
  }

  int rc = 0;
  {
    eng::World world(options.seed);
    if (!eng::World::SceneExists(options.scene)) {
      std::fprintf(stderr, "error: unknown scene '%s'\n", options.scene.c_str());
      rc = 2;
    } else {
      if (!options.inputFile.empty()) {
        std::string error;
        if (!Loader()) {
          error = "this build has no input layer";
        } else if (Loader()(world, options.inputFile, error)) {
          error.clear();
        }
        if (!error.empty()) {
          std::fprintf(stderr, "error: input script %s: %s\n", options.inputFile.c_str(), error.c_str());
          rc = 2;
        }
      }
      if (rc == 0 && options.window && !Window()) {
        std::fprintf(stderr, "error: this build has no window front end\n");
        rc = 2;
      }
      if (rc == 0 && options.window) {
        rc = Window()(world, options);
      } else if (rc == 0) {
        world.LoadSceneNow(options.scene);
        const long frames = static_cast<long>(options.seconds * 60.0 + 0.5);
        for (long f = 0; f < frames && !world.quitRequested; ++f) world.Step(1.0f / 60.0f);
      }
      if (rc == 0) {
        world.SendApplicationQuit();
        eng::Log::Info("Runner stopped after " + std::to_string(world.clock.frameCount) + " frames");
      }
    }
  }
  if (listener) eng::Log::RemoveListener(listener);
  eng::Log::SetFile("");
  return rc;
}

}  // namespace app
