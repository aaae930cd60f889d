// The authored fight scene as a player meets it, in a fresh data folder: how long the scene takes
// to load, what a frame of a fight in progress costs and allocates, how long a whole decision fight
// of twelve rounds takes headless, and the peak memory of the process after it.
//
//   build/release/bench/fightscene_bench [--frames N] [--loads N] [--whole-fight-only]
//       [--frames-only on|off] [--loads-only] [--from-menu] [--show-log]
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "fighters/FightLog.h"
#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "match/RoundTimer.h"
#include "match/WinBoard.h"
#include "platform/Button.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Memory.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"

namespace {

using WallClock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kScene = "MMA_GameScene";
constexpr const char* kVersusScene = "CharacterScene";  // the quick fight's versus screen
bool gShowLog = false;  // --show-log: the lines on the console, to see what a fight writes

double MicrosSince(WallClock::time_point t0) {
  return std::chrono::duration<double, std::micro>(WallClock::now() - t0).count();
}

void Frames(eng::World& world, double seconds) {
  for (long f = 0, n = static_cast<long>(seconds * 60 + 0.5); f < n; ++f) world.Step(kFrame);
}

// The stores of a quick fight between the two benchmark fighters, written afresh before every
// scene so that what one fight stores does not change the next.
void ReadyStores() {
  eng::Prefs::DeleteAll();
  eng::SaveFiles::DeleteAll();
  eng::Prefs::SetString("Player1", "Sam_Rookie");
  eng::Prefs::SetString("Player2", "Chidi_Okafor");
  eng::Prefs::SetInt("OptionsFirstTime", 1);
  eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", "QuickFight");
}

// The log as the runner has it (a file in the data folder and a listener for the JSON writer),
// or with the fight's progress lines off and nothing but the lines themselves kept.
class LogSetup {
 public:
  explicit LogSetup(bool fightLog) {
    eng::Log::SetConsole(gShowLog);
    mma::FightLog::SetEnabled(fightLog);
    if (!fightLog) return;
    eng::Log::SetFile((eng::DataFolder::Path() / "game.log").string());
    listener_ = eng::Log::AddListener([this](const eng::LogLine&) { ++lines; });
  }
  ~LogSetup() {
    if (listener_) eng::Log::RemoveListener(listener_);
    eng::Log::SetFile("");
    mma::FightLog::SetEnabled(true);
  }
  LogSetup(const LogSetup&) = delete;
  LogSetup& operator=(const LogSetup&) = delete;

  long lines = 0;

 private:
  int listener_ = 0;
};

// The player's thumb: a jab tap, then swipes right, up and down in the right half of the screen,
// one gesture every 24 frames.
class Thumb {
 public:
  void Feed(long frame) {
    const int phase = static_cast<int>(frame % 24);
    const int gesture = static_cast<int>(frame / 24 % 4);
    const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
    const eng::Vec2 start{0.7f * w, 0.55f * h};
    const eng::Vec2 swipe = gesture == 1   ? eng::Vec2{0.2f * w, 0}
                            : gesture == 2 ? eng::Vec2{0, 0.25f * h}
                                           : eng::Vec2{0, -0.2f * h};
    const eng::Vec2 end = gesture == 0 ? start : eng::Vec2{start.x + swipe.x, start.y + swipe.y};
    if (phase == 0) eng::Input::InjectTouch(kFinger, eng::TouchPhase::Began, start);
    if (phase == 1 && gesture != 0) eng::Input::InjectTouch(kFinger, eng::TouchPhase::Moved, end);
    if (phase == 2) eng::Input::InjectTouch(kFinger, eng::TouchPhase::Ended, end);
  }

 private:
  static constexpr int kFinger = 3;
};

}  // namespace

namespace bench {
// Set while a timed frame runs, for a debugger's condition on operator new
// (break 'operator new(unsigned long)' if bench::gTimedFrame).
volatile bool gTimedFrame = false;
}  // namespace bench

namespace {

// The timed frames go through here alone, so a profiler can be pointed at them
// (valgrind --tool=callgrind --toggle-collect='*TimedStep*').
__attribute__((noinline)) void TimedStep(eng::World& world) {
  bench::gTimedFrame = true;
  world.Step(kFrame);
  bench::gTimedFrame = false;
}

double ProcessCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(i), v.end());
  return v[i];
}

// The way a player reaches the fight: the versus screen, its FIGHT button, and its loading panel,
// which reads the fight scene ahead while it shows. Returns the frame that loads the scene plus
// the fight's first frame, in milliseconds; negative when the fight scene never came.
double LoadFromVersusScreen(eng::World& world, double& cpuMs) {
  world.LoadSceneNow(kVersusScene);
  Frames(world, 0.5);
  eng::GameObject* fight = world.Find("FightBtn");
  auto* button = fight ? fight->GetComponent<eng::Button>() : nullptr;
  if (!button) return -1;
  button->onClick.Invoke();
  for (int f = 0; f < 600; ++f) {
    const auto t0 = WallClock::now();
    const double c0 = ProcessCpuMs();
    world.Step(kFrame);
    if (world.ActiveSceneName() != kScene) continue;
    world.Step(kFrame);
    cpuMs = ProcessCpuMs() - c0;
    return MicrosSince(t0) / 1000.0;
  }
  return -1;
}

// 1. Loading the scene with both fighters: the load and its first frame, in a fresh world each
// time. With `fromMenu` the first load is the one from the versus screen.
void SceneLoad(int loads, bool fromMenu) {
  LogSetup log(false);
  std::vector<double> ms, cpu;
  for (int i = 0; i < loads; ++i) {
    ReadyStores();
    eng::World world(11);
    if (fromMenu && i == 0) {
      double c = 0;
      const double t = LoadFromVersusScreen(world, c);
      if (t < 0) {
        std::printf("scene load: the versus screen's FIGHT button did not lead to %s\n", kScene);
        return;
      }
      ms.push_back(t);
      cpu.push_back(c);
      continue;
    }
    const auto t0 = WallClock::now();
    const double c0 = ProcessCpuMs();
    const bool ok = world.LoadSceneNow(kScene);
    world.Step(kFrame);
    ms.push_back(MicrosSince(t0) / 1000.0);
    cpu.push_back(ProcessCpuMs() - c0);
    if (!ok || !world.Find("Player1") || !world.Find("Player2")) {
      std::printf("scene load: %s did not load with both fighters\n", kScene);
      return;
    }
  }
  // The first load also runs much code for the first time, reads the templates and opens the
  // stores; the later ones find them cached.
  std::printf("scene load (%d loads): median %.2f ms, min %.2f ms, first %.2f ms (%s)   [target < 20 ms]\n", loads,
              Percentile(ms, 0.5), *std::min_element(ms.begin(), ms.end()), ms.front(),
              fromMenu ? "from the versus screen" : "the process's first scene");
  // The processor time of all threads: what the load costs, apart from waiting for a core.
  std::printf("  processor time: median %.2f ms, first %.2f ms\n", Percentile(cpu, 0.5), cpu.front());
}

// 2. Frames of the fight after the bell, both fighters throwing.
void FightFrames(bool fightLog, int frames) {
  ReadyStores();
  LogSetup log(fightLog);
  eng::World world(7);
  world.LoadSceneNow(kScene);
  Frames(world, 23.0);  // the opening to the bell
  eng::GameObject* p1 = world.Find("Player1");
  eng::GameObject* p2 = world.Find("Player2");
  auto* input1 = p1 ? p1->GetComponent<mma::InputScript>() : nullptr;
  auto* input2 = p2 ? p2->GetComponent<mma::InputScript>() : nullptr;
  auto* life1 = p1 ? p1->GetComponent<mma::HealthScript>() : nullptr;
  auto* life2 = p2 ? p2->GetComponent<mma::HealthScript>() : nullptr;
  eng::GameObject* controller = world.Find("Controller");
  auto* clock = controller ? controller->GetComponent<mma::RoundTimer>() : nullptr;
  if (!input1 || !input2 || !life1 || !life2 || !clock) {
    std::printf("fight frames: the fighters are missing from %s\n", kScene);
    return;
  }
  Thumb thumb;
  long frame = 0;
  const long warmAllocs = bench::gAllocations.load();
  for (; frame < 300; ++frame) {  // the first exchanges: every move, clip and contact seen once
    thumb.Feed(frame);
    world.Step(kFrame);
  }
  const long warmUp = bench::gAllocations.load() - warmAllocs;

  std::vector<double> us;
  us.reserve(static_cast<size_t>(frames));
  long allocs = 0, allocFrames = 0, worstAllocs = 0, worstFrame = -1;
  const int started = input1->TotalPunchesStarted + input2->TotalPunchesStarted;
  const int landed = input1->TotalPunches + input2->TotalPunches;
  const long linesBefore = log.lines;
  for (int i = 0; i < frames; ++i, ++frame) {
    thumb.Feed(frame);
    const long a0 = bench::gAllocations.load(std::memory_order_relaxed);
    const auto t0 = WallClock::now();
    TimedStep(world);
    us.push_back(MicrosSince(t0));
    const long n = bench::gAllocations.load(std::memory_order_relaxed) - a0;
    allocs += n;
    allocFrames += n > 0;
    if (n > worstAllocs) worstAllocs = n, worstFrame = i;
  }
  std::printf("fight frames, fight log %s (%d frames after %ld of warm-up):\n", fightLog ? "on " : "off", frames,
              frame - frames);
  std::printf("  median %.1f us, p90 %.1f us, max %.1f us   [target median < 50 us]\n", Percentile(us, 0.5),
              Percentile(us, 0.9), *std::max_element(us.begin(), us.end()));
  std::printf(
      "  allocations: %.3f per frame, %ld frames with any (most %ld, timed frame %ld), %ld in the warm-up"
      "   [target 0]\n",
      static_cast<double>(allocs) / frames, allocFrames, worstAllocs, worstFrame, warmUp);
  std::printf("  blows started %d, landed %d, log lines %ld; life %.0f / %.0f; round %d, clock %s\n",
              input1->TotalPunchesStarted + input2->TotalPunchesStarted - started,
              input1->TotalPunches + input2->TotalPunches - landed, log.lines - linesBefore, life1->life, life2->life,
              clock->RoundsInt1, clock->enabled() ? "running" : "stopped");
}

// 3. The whole decision fight, from the load to the results board.
void WholeFight() {
  ReadyStores();
  LogSetup log(true);
  eng::World world(5);
  const auto t0 = WallClock::now();
  world.LoadSceneNow("PointsFight");
  mma::WinBoard* board = nullptr;
  long frame = 0;
  constexpr long kLimit = 60L * 60 * 60;  // an hour of game time
  constexpr long kOpening = 30L * 60;     // the load, the walk-outs and the first exchanges
  long allocs = 0, allocFrames = 0, worst = 0, worstFrame = -1;
  std::vector<std::pair<long, long>> firstAllocating;  // (frame, allocations), the first few
  for (; frame < kLimit; ++frame) {
    const long a0 = bench::gAllocations.load(std::memory_order_relaxed);
    world.Step(kFrame);
    const long n = bench::gAllocations.load(std::memory_order_relaxed) - a0;
    if (frame >= kOpening && n > 0) {
      allocs += n;
      ++allocFrames;
      if (n > worst) worst = n, worstFrame = frame;
      if (firstAllocating.size() < 12) firstAllocating.emplace_back(frame, n);
    }
    if (!board && world.ActiveSceneName() == kScene) board = world.FindObjectOfType<mma::WinBoard>(true);
    if (board && board->gameObject()->activeInHierarchy()) break;
  }
  const double seconds = MicrosSince(t0) / 1e6;
  if (frame == kLimit) {
    std::printf("whole fight: no results board after %ld frames (%.2f s)\n", frame, seconds);
    return;
  }
  std::printf(
      "whole fight (PointsFight to the results board): %.2f s for %ld frames (%.1f min of game time), "
      "%.1f us per frame, %ld log lines   [target < 3 s]\n",
      seconds, frame + 1, static_cast<double>(frame + 1) / 3600.0, seconds * 1e6 / static_cast<double>(frame + 1),
      log.lines);
  std::printf(
      "  allocations after the opening (%.0f s): %ld in %ld of %ld frames (most %ld, at frame %ld)   [target 0]\n",
      static_cast<double>(kOpening) / 60.0, allocs, allocFrames, frame + 1 - kOpening, worst, worstFrame);
  if (!firstAllocating.empty()) {
    std::printf("  first allocating frames (game second: allocations):");
    for (const auto& [f, n] : firstAllocating) std::printf(" %.1f: %ld", static_cast<double>(f) / 60.0, n);
    std::printf("\n");
  }
}

double PeakMegabytes() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return static_cast<double>(use.ru_maxrss) / 1024.0;
}

void PeakMemory(double atStart) {
  std::printf("peak memory (ru_maxrss): %.1f MB, of which %.1f MB before the first scene   [target < 64 MB]\n",
              PeakMegabytes(), atStart);
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 2700, loads = 7;  // 2700 frames end before the first round does
  bool wholeOnly = false, loadsOnly = false;  // --loads-only: the scene loads alone, for a profiler
  bool fromMenu = false;                      // --from-menu: the first load from the versus screen
  std::string framesOnly;  // "on" or "off": only the fight frames with the fight log so
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
      frames = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--loads") && i + 1 < argc)
      loads = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--whole-fight-only"))
      wholeOnly = true;
    else if (!std::strcmp(argv[i], "--loads-only"))
      loadsOnly = true;
    else if (!std::strcmp(argv[i], "--from-menu"))
      fromMenu = true;
    else if (!std::strcmp(argv[i], "--show-log"))
      gShowLog = true;
    else if (!std::strcmp(argv[i], "--frames-only") && i + 1 < argc)
      framesOnly = argv[++i];
  }
  eng::Memory::ReserveHeap(eng::Memory::kGameHeapBytes);  // as the runner does at start
  const double atStart = PeakMegabytes();
  char pattern[] = "/tmp/mma-fightscene-XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (!dir) return 2;
  eng::DataFolder::Set(dir);
  setenv("MMA_DATA_DIR", dir, 1);

  if (loadsOnly) {
    SceneLoad(loads, fromMenu);
  } else if (!framesOnly.empty()) {
    FightFrames(framesOnly == "on", frames);
  } else if (wholeOnly) {  // the fight alone, for the peak memory of a headless fight on its own
    WholeFight();
    PeakMemory(atStart);
  } else {
    SceneLoad(loads, fromMenu);
    FightFrames(true, frames);
    FightFrames(false, frames);
    WholeFight();
    PeakMemory(atStart);
  }
  eng::Stores::Close();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
