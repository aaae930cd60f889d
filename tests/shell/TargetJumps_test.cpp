/*
 * Steps a row of three targets through five changes and writes down after each which ones are
 * active, one digit per target, so "010" means only the second.
 */
#include "shell/TargetJumps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace {

TEST(TargetJumps, ShowsEachTargetInTurnEveryPointFourSeconds) {
  eng::World world;
  std::vector<eng::GameObject*> targets;
  for (int i = 0; i < 3; ++i) targets.push_back(world.CreateObject("Target" + std::to_string(i)));
  world.CreateObject("Jumps")->AddComponent<TargetJumps>()->Targets = targets;
  auto shown = [&] {
    std::string s;
    for (auto* t : targets) s += t->activeSelf() ? '1' : '0';
    return s;
  };
  std::vector<std::string> seen;
  // Lets the component start before the counting begins.
  world.Step(1 / 60.0f);
  for (int i = 0; i < 5; ++i) {
    // Half a frame past each 0.4 s step, plus the frame that starts the row again.
    for (int f = 0; f < 25; ++f) world.Step(1 / 60.0f);
    seen.push_back(shown());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"100", "010", "001", "100", "010"}));
}

}  // namespace
