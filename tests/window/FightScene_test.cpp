// The game's own fight scene in a real window, played by the autoplayer from the opening to the
// results board, with screenshots kept at the moments a person watching would judge it by.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/AutoPlayer.h"
#include "app/DumpSetup.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "window/WindowTest.h"

namespace {

using windowtest::RanInChild;

class FightSceneWindow : public windowtest::WindowTest {};

// A log line that starts a moment, and how long after it the picture is taken.
struct Moment {
  const char* name;
  const char* line;
  double after;
};
constexpr Moment kMoments[] = {
    {"opening", "Opening:", 3.0},      {"bell", "Bell: round 1", 1.5},   {"midround", "Bell: round 1", 20.0},
    {"count", "Count 3", 0.2},          {"scorecard", "Scorecard:", 1.0}, {"board", "Ending: results board", 3.0},
};

TEST_F(FightSceneWindow, AWholeFightCanBeWatchedFromTheOpeningToTheBoard) {
  if (RanInChild()) return;
  app::WriteSetupChoice({"QuickFight", "Sam_Rookie", "Chidi_Okafor", std::nullopt, 6});
  eng::World world(6);
  eng::GameObject* holder = world.CreateObject("AutoPlayer");
  holder->AddComponent<app::AutoPlayer>()->Skill = 0.9f;
  world.DontDestroyOnLoad(holder);
  window_.UpdateScreen(world);
  ASSERT_TRUE(world.LoadSceneNow("MMA_GameScene"));

  std::map<std::string, double> due;  // moment name -> game time to take it
  const int listener = eng::Log::AddListener([&](const eng::LogLine& line) {
    for (const Moment& m : kMoments) {
      if (!due.contains(m.name) && line.text.starts_with(m.line)) due[m.name] = world.clock.unscaledTime + m.after;
    }
  });
  std::map<std::string, bool> taken;
  const long loads = world.sceneLoads();
  while (world.clock.unscaledTime < 1200 && taken.size() < std::size(kMoments) && world.sceneLoads() == loads) {
    window_.UpdateScreen(world);
    world.Step(1.0f / 60);
    for (const auto& [name, at] : due) {
      if (taken.contains(name) || world.clock.unscaledTime < at) continue;
      ASSERT_TRUE(window_.PumpEvents(world));
      eng::PngImage shot;
      window_.Render(world, &shot);
      Keep(shot, "fight_" + name + ".png");
      taken[name] = true;
    }
  }
  eng::Log::RemoveListener(listener);
  for (const Moment& m : kMoments) EXPECT_TRUE(taken.contains(m.name)) << m.name;
}

}  // namespace
