/*
 * Lets the loading arrows run for about two seconds and records after each change which are lit.
 */
#include "shell/LoadingScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/World.h"

namespace {

// Gives one digit for each arrow, in list order: "110" means the first two of three are lit.
std::string Lit(const std::vector<eng::Image*>& arrows) {
  std::string s;
  for (eng::Image* a : arrows) s += a->gameObject()->activeSelf() ? '1' : '0';
  return s;
}

TEST(LoadingScreen, OneMoreArrowEveryHalfSecondRoundAndRound) {
  for (int count : {3, 1}) {
    eng::World world;
    std::vector<eng::Image*> arrows;
    for (int i = 0; i < count; ++i) {
      eng::GameObject* a = world.CreateObject("Arrow" + std::to_string(i));
      arrows.push_back(a->AddComponent<eng::Image>());
      a->SetActive(false);
    }
    world.CreateObject("Loading")->AddComponent<LoadingScreen>()->LoadingArrows = arrows;
    std::vector<std::string> seen;
    for (int step = 0; step < 4; ++step) {
      // 31 frames are about 0.52 s, just over the half second, so each pass sees one change. The
      // fourth change wraps from "111" to "100".
      for (int i = 0; i < 31; ++i) world.Step(1 / 60.0f);
      seen.push_back(Lit(arrows));
    }
    if (count == 3) {
      EXPECT_EQ(seen, (std::vector<std::string>{"100", "110", "111", "100"}));
    } else {
      EXPECT_EQ(seen, (std::vector<std::string>{"1", "1", "1", "1"})) << "one arrow shows steadily";
    }
  }
}

}  // namespace
