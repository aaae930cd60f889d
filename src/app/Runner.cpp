/*
 * Turns a command line into one run of the game and its exit code. ParseRunnerOptions fills the
 * options, then RunGame claims the data folder, watches for lost store changes and hands over to
 * RunGameLocked, which takes one path: a data dump, a journey, a window, a headless fight or a
 * headless scene. The input layer and the window front end are reached through three stored
 * functions, which must be set before RunGame when the options need them; an empty one ends such a
 * run with code 2. The folder stays locked until the World of the run is gone.
 */
#include "app/Runner.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <thread>
#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "app/DumpFighter.h"
#include "app/DumpSetup.h"
#include "app/FightRun.h"
#include "app/Journey.h"
#include "fighters/OpponentScaling.h"
#include "platform/Memory.h"
#include "platform/DataFolder.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/SqliteDb.h"
#include "platform/World.h"
#include "shell/ScreenShotScript.h"

namespace app {
namespace {
// A function-local static is built on first use, so a setter called while other files are still
// initializing their globals finds it ready. Until it is set the function is empty and tests
// false, which RunGameLocked relies on.
InputScriptLoader& Loader() {
  static InputScriptLoader loader;
  return loader;
}

WindowLoop& Window() {
  static WindowLoop loop;
  return loop;
}

WindowWalk& Walk() {
  static WindowWalk walk;
  return walk;
}

// Succeeds only when the whole text is a number: "12x" reads 12 but stops at the x, so p is not
// end and it is refused, as are an empty text and a value too large for T. Floating-point types
// still let "nan" and "inf" through, so callers check the range themselves.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// A run longer than this is a typing slip; it also keeps the frame count far inside a long.
constexpr double kMaxSeconds = 1e7;

// Options checked against each other once all are read.
bool CheckCombination(const RunnerOptions& o, std::string& error) {
  if (!o.mode.empty() && !opponent_scaling::IsGameMode(o.mode)) {
    error = "unknown --mode '" + o.mode + "'";
    return false;
  }
  // This tests whether a stage was given, not its value, so stage 0 still goes through the range
  // check.
  if (!o.stage) return true;
  // Without --mode the stored mode decides; its stage is clamped when it is read.
  if (o.mode.empty()) return true;
  const std::optional<opponent_scaling::StageRange> range = opponent_scaling::StagesOfMode(o.mode);
  if (!range) {
    error = "--mode " + o.mode + " has no stages";
    return false;
  }
  // Both ends belong to the range: if a mode had stages 0 to 4, 4 would pass and 5 would be
  // refused.
  if (*o.stage < range->first || *o.stage > range->last) {
    error = "--stage for " + o.mode + " is " + std::to_string(range->first) + " to " + std::to_string(range->last) +
            ", not " + std::to_string(*o.stage);
    return false;
  }
  return true;
}

// Store warnings reach the console even while the fight report has it, so a run that cannot keep
// progress never looks like a clean one.
bool IsStoreWarning(const eng::LogLine& line) {
  // Lines are picked by how their text begins, so rewording such a log message can silence it
  // here. The blank in "Store " keeps words such as "Stored" from matching.
  return line.level != eng::LogLevel::Info &&
         (line.text.starts_with("Store ") || line.text.starts_with("Settings") || line.text.starts_with("DataFiles"));
}
}  // namespace

namespace {
// In a window the game starts from its start-up, unless the command line picks a fight (or
// measures the frame rate, which is taken on the fight).
bool FightChosen(const RunnerOptions& o) {
  // Seed, skill and seconds do not count as a choice: --window --seed 7 still starts from the
  // start-up, while --window --stage 0 goes to the fight.
  return !o.mode.empty() || !o.player1.empty() || !o.player2.empty() || o.stage || !o.inputFile.empty() || o.fps;
}

// Expects the data folder to be set and locked already; RunGame does both and unlocks after it
// returns.
int RunGameLocked(const RunnerOptions& options);
}  // namespace

void SetInputScriptLoader(InputScriptLoader loader) { Loader() = std::move(loader); }
void SetWindowLoop(WindowLoop loop) { Window() = std::move(loop); }
void SetWindowWalk(WindowWalk walk) { Walk() = std::move(walk); }

// An empty text means the option was not given, so the default already in FightChoice stays.
FightChoice FightChoiceOf(const RunnerOptions& o) {
  FightChoice c;
  if (!o.mode.empty()) c.setup.mode = o.mode;
  if (!o.player1.empty()) c.setup.player1 = o.player1;
  if (!o.player2.empty()) c.setup.player2 = o.player2;
  c.setup.stage = o.stage;
  c.setup.seed = o.seed;
  c.autoplayer = o.inputFile.empty();
  c.skill = o.skill;
  // The limit is passed on only when asked for. Otherwise the 10 seconds meant for scenes would
  // cut a whole fight short.
  if (o.secondsGiven) c.maxSeconds = o.seconds;
  return c;
}

std::string RunnerUsage() {
  return "usage: mma_runner [options]\n"
         "With no --scene, plays one whole fight headless and prints its report.\n"
         "  --mode MODE       the game mode (default QuickFight; \"Career\", \"LW_Challenge\", ...)\n"
         "  --p1 NAME         the player's fighter (default Dummy_LW)\n"
         "  --p2 NAME         the opponent (default Tutorial_Player)\n"
         "  --stage N         the mode's stage as stored, counted from 0 (career, challenge, tournament or\n"
         "                    play-off stage, online tier): --mode Career --stage 0 is the first career fight\n"
         "  --seed N          seed of every random draw (default 1)\n"
         "  --skill X         the autoplayer's skill, 0 to 1 (default 0.5)\n"
         "  --input FILE      touch script: timed touch events in place of the autoplayer\n"
         "  --journey FILE    walk a menu journey (tests/journeys/*.txt) from --scene (default MainMenu);\n"
         "                    with --window it is drawn, and its shots go to --shots-dir DIR (default .)\n"
         "  --digest          print a state digest every second of game time\n"
         "  --seconds N       seconds of game time to run (a fight: at most; default 10 for a scene)\n"
         "  --data-dir DIR    folder for stores, log and downloads\n"
         "  --log-json FILE   also write the log as JSON lines (time, level, text)\n"
         "  --scene NAME      open this scene instead and run it for --seconds (Demo, TestArena, PointsFight, ...);\n"
         "                    Tutorial is played by the autoplayer unless --input is given\n"
         "  --dump-fighter NAME  print a fighter template's and record's data as JSON, then exit\n"
         "  --dump-setup      open MMA_GameScene, print both fighters' fight numbers as JSON, then exit\n"
         "  --window          draw the game in a window (needs a display)\n"
         "  --fps             with --window: draw unthrottled and print frames per second\n"
         "  --render-icons    in a window: write a transparent 512x512 PNG icon of every fighter template\n"
         "                    into Icons/ of the assets folder (or --icons-dir DIR); --gloves for the gloves\n"
         "  --help            this text\n"
         "Exit codes: 0 done, 1 the fight did not end, 2 refused (bad option, folder in use),\n"
         "3 progress could not be kept in the data folder.\n";
}

// Reads left to right, so a repeated option keeps its last value. When it returns false, `out` may
// already hold the options before the bad one and must not be run.
bool ParseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument and moves i onto it, so the loop's own step then goes past it. The
    // argument is taken whatever it looks like, even if it begins with dashes. `a` still refers to
    // the option, so the message names the right one.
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
      // The finite check is needed for "nan", which is neither below 0 nor above the limit and
      // would pass both comparisons.
      if (!ParseNumber(v, out.seconds) || !std::isfinite(out.seconds) || out.seconds < 0 ||
          out.seconds > kMaxSeconds) {
        error = "--seconds needs a number from 0 to 10000000, not '" + v + "'";
        return false;
      }
      out.secondsGiven = true;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      // The seed is unsigned, so a minus sign is refused instead of wrapping round to a huge
      // number.
      if (!ParseNumber(v, out.seed)) {
        error = "--seed needs a whole number, not '" + v + "'";
        return false;
      }
    } else if (a == "--data-dir") {
      if (!value(out.dataDir)) return false;
      // RunGame reads an empty folder as "not given", so an explicit empty one has to be caught
      // here.
      if (out.dataDir.empty()) {
        error = "--data-dir needs a folder, not an empty text";
        return false;
      }
    } else if (a == "--input") {
      if (!value(out.inputFile)) return false;
    } else if (a == "--journey") {
      if (!value(out.journeyFile)) return false;
    } else if (a == "--log-json") {
      if (!value(out.logJsonFile)) return false;
    } else if (a == "--dump-fighter") {
      if (!value(out.dumpFighter)) return false;
    } else if (a == "--dump-setup") {
      out.dumpSetup = true;
    } else if (a == "--mode") {
      if (!value(out.mode)) return false;
      // CheckCombination takes an empty mode as no mode at all, so it could not catch this case.
      if (out.mode.empty()) {
        error = "unknown --mode ''";
        return false;
      }
    } else if (a == "--p1") {
      if (!value(out.player1)) return false;
    } else if (a == "--p2") {
      if (!value(out.player2)) return false;
    } else if (a == "--stage") {
      if (!value(v)) return false;
      int stage = 0;
      // Only the lower bound can be checked here, because --mode may still follow; the mode's own
      // range waits for CheckCombination.
      if (!ParseNumber(v, stage) || stage < 0) {
        error = "--stage needs a whole number of 0 or more, not '" + v + "'";
        return false;
      }
      out.stage = stage;
    } else if (a == "--skill") {
      if (!value(v)) return false;
      // Written as "not inside the range" so that NaN, for which both comparisons are false, is
      // refused too.
      if (!ParseNumber(v, out.skill) || !(out.skill >= 0 && out.skill <= 1)) {
        error = "--skill needs a number from 0 to 1, not '" + v + "'";
        return false;
      }
    } else if (a == "--digest") {
      out.digest = true;
    } else if (a == "--window") {
      out.window = true;
    } else if (a == "--fps") {
      out.fps = true;
    } else if (a == "--render-icons") {
      out.renderIcons = true;
      // Icons are drawn only on the window path, so this option switches the window on by itself.
      out.window = true;
    } else if (a == "--gloves") {
      out.iconGloves = true;
    } else if (a == "--icons-dir") {
      if (!value(out.iconsDir)) return false;
    } else if (a == "--shots-dir") {
      if (!value(out.shotsDir)) return false;
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  return CheckCombination(out, error);
}

int RunGame(const RunnerOptions& options) {
  if (!options.dataDir.empty()) {
    // The path is checked before Set, so a refused folder never becomes the data folder.
    if (const std::string why = eng::DataFolder::Refusal(options.dataDir); !why.empty()) {
      std::fprintf(stderr, "error: --data-dir %s %s\n", options.dataDir.c_str(), why.c_str());
      return 2;
    }
    eng::DataFolder::Set(options.dataDir);
  }
  std::string lockError;
  // Only Taken goes on. The other results return before the listener is added, so they leave
  // nothing to undo.
  switch (eng::DataFolder::Lock(lockError)) {
    case eng::DataFolder::LockResult::Taken:
      break;
    case eng::DataFolder::LockResult::Busy:
      std::fprintf(stderr, "error: the data folder %s is in use by another run of the game\n",
                   eng::DataFolder::Path().c_str());
      return 2;
    case eng::DataFolder::LockResult::Failed:
      std::fprintf(stderr, "error: cannot lock the data folder %s: %s\n", eng::DataFolder::Path().c_str(),
                   lockError.c_str());
      return 2;
  }
  // Starts the count afresh, so the check after the run sees only what this run lost.
  eng::SqliteDb::ResetLostChanges();
  eng::Memory::ReserveHeap(eng::Memory::kGameHeapBytes);
  // Added outside RunGameLocked so that it covers the whole run, including the parts that turn the
  // console log off.
  const int storeEcho = eng::Log::AddListener([](const eng::LogLine& line) {
    if (IsStoreWarning(line)) std::fprintf(stderr, "warning: %s\n", line.text.c_str());
  });
  const int rc = RunGameLocked(options);
  eng::Log::RemoveListener(storeEcho);
  eng::DataFolder::Unlock();
  // A refused run keeps its code 2. Codes 0 and 1 both give way to 3, so an unfinished fight that
  // also lost changes reports 3.
  if (rc != 2 && eng::SqliteDb::LostChanges() > 0) {
    std::fprintf(stderr, "error: progress of this run could not be kept in %s (see the warnings above)\n",
                 eng::DataFolder::Path().c_str());
    return 3;
  }
  return rc;
}

namespace {
int RunGameLocked(const RunnerOptions& options) {
  // Both dumps return before the log file is opened, and --dump-fighter wins when both are given.
  if (!options.dumpFighter.empty()) return DumpFighter(options.dumpFighter, std::cout, std::cerr);
  if (options.dumpSetup) {
    // The same mode and fighters a fight run with these options would have.
    return DumpSetup(FightChoiceOf(options).setup, std::cout, std::cerr);
  }
  eng::Log::SetConsole(true);
  eng::Log::SetFile((eng::DataFolder::Path() / "game.log").string());

  // The listener below holds a reference to this stream, so it must be removed before the function
  // returns. Any return added after that point has to remove it first.
  std::ofstream json;
  int listener = 0;
  if (!options.logJsonFile.empty()) {
    json.open(options.logJsonFile);
    if (!json) {
      std::fprintf(stderr, "error: can't write %s\n", options.logJsonFile.c_str());
      return 2;
    }
    listener = eng::Log::AddListener([&json](const eng::LogLine& line) {
      // dump() escapes line breaks inside the text, so each log line stays one line of JSON.
      json << nlohmann::json{{"time", line.time}, {"level", eng::LogLevelName(line.level)}, {"text", line.text}}.dump()
           << '\n';
    });
  }

  // From here on a failure sets rc instead of returning, so the shutdown steps at the end still
  // run.
  int rc = 0;
  if (!options.journeyFile.empty()) {
    app::Journey journey;
    std::string error;
    if (!app::Journey::Read(options.journeyFile, journey, error)) {
      std::fprintf(stderr, "error: journey %s:\n%s", options.journeyFile.c_str(), error.c_str());
      rc = 2;
    } else if (options.window && !Walk()) {
      std::fprintf(stderr, "error: this build has no window front end\n");
      rc = 2;
    } else {
      // The journey's own lines go to the console; of the log only what went wrong.
      eng::Log::SetConsole(false);
      const int warnings = eng::Log::AddListener([](const eng::LogLine& line) {
        if (line.level != eng::LogLevel::Info) std::fprintf(stderr, "%s: %s\n", eng::LogLevelName(line.level), line.text.c_str());
      });
      // The World lives only in this block, so it is destroyed before Http::Shutdown below.
      eng::World world(options.seed);
      const std::string start = options.scene.empty() ? "MainMenu" : options.scene;
      if (options.window) {
        // The front end calls this back with its frames, and the result of the walk reaches rc
        // through it. The lambda refers to locals, so it must not be kept after the call.
        rc = Walk()(world, options, [&](const JourneyFrames& frames) {
          return app::RunJourney(world, journey, start, std::cout, &frames);
        });
      } else {
        rc = app::RunJourney(world, journey, start, std::cout);
      }
      // Quit comes before the flush, so a request sent while quitting can still go out in the time
      // allowed.
      world.SendApplicationQuit();
      eng::Http::FlushPending(0.5);
      eng::Log::RemoveListener(warnings);
    }
  } else {
    eng::World world(options.seed);
    const bool fight = options.scene.empty();
    if (!fight && !eng::World::SceneExists(options.scene)) {
      std::fprintf(stderr, "error: unknown scene '%s'\n", options.scene.c_str());
      rc = 2;
    } else {
      if (!options.inputFile.empty()) {
        std::string error;
        if (!Loader()) {
          error = "this build has no input layer";
        } else if (Loader()(world, options.inputFile, error)) {
          // Clearing on success means that text left behind by a successful load is not taken for
          // a failure.
          error.clear();
        }
        if (!error.empty()) {
          std::fprintf(stderr, "error: input script %s: %s\n", options.inputFile.c_str(), error.c_str());
          rc = 2;
        }
      }
      // Checked only while rc is 0, so a failed input script is not followed by a second error.
      if (rc == 0 && options.window && !Window()) {
        std::fprintf(stderr, "error: this build has no window front end\n");
        rc = 2;
      }
      if (rc == 0 && options.window) {
        // The options are const, so the scene is changed in a copy. A scene named on the command
        // line stays as it is unless icons are asked for.
        RunnerOptions shown = options;
        if (options.renderIcons) {
          ScreenShotScript::Configure(options.iconGloves, options.iconsDir);
          shown.scene = "IconStage";
        } else if (fight && !FightChosen(options)) {
          shown.scene = "MovieScene";  // the game from its start-up
        } else if (fight) {
          // The choice is written before the window loop loads the scene, so the scene can start
          // from the chosen fighters, mode and stage.
          WriteSetupChoice(FightChoiceOf(options).setup);
          shown.scene = "MMA_GameScene";
        }
        rc = Window()(world, shown);
      } else if (rc == 0 && fight) {
        eng::Log::SetConsole(false);  // the report tells the fight; game.log keeps every line
        const FightOutcome outcome =
            PlayFight(world, FightChoiceOf(options), std::cout, options.digest ? &std::cout : nullptr);
        if (!outcome.error.empty()) {
          std::fprintf(stderr, "error: %s\n", outcome.error.c_str());
          // A fight that could not be played counts as refused, while one that ran but did not
          // finish gives 1.
          rc = 2;
        } else if (!outcome.ended) {
          rc = 1;
        }
      } else if (rc == 0) {
        // The tutorial is played: the autoplayer takes the lessons unless a touch script does.
        if (options.scene == "Tutorial" && options.inputFile.empty()) {
          // The holder is made before the scene is loaded, so it must be marked to survive the
          // load or the autoplayer would be gone when the lessons start.
          eng::GameObject* holder = world.CreateObject("AutoPlayer");
          holder->AddComponent<AutoPlayer>()->Skill = options.skill;
          world.DontDestroyOnLoad(holder);
        }
        world.LoadSceneNow(options.scene);
        // Adding 0.5 rounds to the nearest frame: 10 seconds give 600 frames, 0.01 gives 1 and
        // 0.005 gives none. At the largest --seconds this is 600 million, which fits even a 32-bit
        // long.
        const long frames = static_cast<long>(options.seconds * 60.0 + 0.5);
        for (long f = 0; f < frames && !world.quitRequested; ++f) {
          // While a request is out, game time runs no faster than the clock, so a reply can arrive
          // within the game seconds a scene waits for it.
          const auto frameEnd = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
          world.Step(1.0f / 60.0f);
          // Asked after the step, so a request sent during this very frame already slows it down.
          // With none pending the loop runs as fast as it can.
          if (eng::Http::PendingCount() > 0) std::this_thread::sleep_until(frameEnd);
        }
      }
      // Code 2 means that the scene or fight was refused, so there is no run to wind up.
      if (rc != 2) {
        world.SendApplicationQuit();
        eng::Http::FlushPending(0.5);
        eng::Log::Info("Runner stopped after " + std::to_string(world.clock.frameCount) + " frames");
      }
    }
  }
  // The log file and the JSON listener stay on until the network is down, so messages from the
  // shutdown are still recorded.
  eng::Http::Shutdown();
  if (listener) eng::Log::RemoveListener(listener);
  eng::Log::SetFile("");
  return rc;
}

}  // namespace

}  // namespace app
