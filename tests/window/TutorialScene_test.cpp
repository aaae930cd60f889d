// The tutorial in the window, played by the autoplayer: the welcome panel, a hint that freezes the
// fight and the reward panel, kept as screenshots.
#include <gtest/gtest.h>

#include <string>

#include "app/AutoPlayer.h"
#include "platform/PrefStore.h"
#include "platform/Time.h"
#include "window/WindowTest.h"

namespace {

using windowtest::RanInChild;

class TutorialWindow : public windowtest::WindowTest {
 protected:
  // A panel's backdrop is drawn: the middle of its top edge strip is dark, as the panel colour is.
  void KeepPanel(eng::World& world, const char* path, const char* file) {
    ASSERT_TRUE(window_.PumpEvents(world));
    eng::PngImage shot;
    window_.Render(world, &shot);
    Keep(shot, file);
    const eng::Rect r = world.Find(path)->GetComponent<eng::RectTransform>()->ScreenRect();
    const std::uint8_t* p = Pixel(shot, r.center().x - r.width * 0.45f, r.center().y);
    EXPECT_LT(p[0] + p[1] + p[2], 180) << path << ": no panel backdrop under its left edge";
  }
};

TEST_F(TutorialWindow, TheWelcomeAHintFreezeAndTheRewardAreShown) {
  if (RanInChild()) return;
  eng::Prefs::SetInt("CompletedTutorial", 0);
  eng::World world(3);
  eng::GameObject* holder = world.CreateObject("AutoPlayer");
  holder->AddComponent<app::AutoPlayer>();
  world.DontDestroyOnLoad(holder);
  window_.UpdateScreen(world);
  ASSERT_TRUE(world.LoadSceneNow("Tutorial"));
  const char* kHud = "Fight/Tutorial/TutorialHUD/";
  const std::string welcome = std::string(kHud) + "Welcome", hint = std::string(kHud) + "ClinchHint",
                    reward = std::string(kHud) + "Reward";
  bool welcomeShot = false, hintShot = false, rewardShot = false;
  while (world.clock.unscaledTime < 400 && !rewardShot && world.ActiveSceneName() == "Tutorial") {
    window_.UpdateScreen(world);
    world.Step(1.0f / 60);
    if (!welcomeShot && world.clock.unscaledTime > 0.5 && world.Find(welcome)) {
      welcomeShot = true;
      KeepPanel(world, welcome.c_str(), "tutorial_welcome.png");
    }
    if (!hintShot && world.Find(hint)) {
      hintShot = true;
      EXPECT_EQ(eng::Time::timeScale(), 0) << "the fight goes on under the hint";
      KeepPanel(world, hint.c_str(), "tutorial_hint.png");
    }
    if (!rewardShot && world.Find(reward)) {
      rewardShot = true;
      KeepPanel(world, reward.c_str(), "tutorial_reward.png");
    }
  }
  EXPECT_TRUE(welcomeShot && hintShot && rewardShot) << "welcome " << welcomeShot << ", hint " << hintShot
                                                     << ", reward " << rewardShot;
  EXPECT_EQ(eng::Prefs::GetInt("CompletedTutorial"), 1);
}

}  // namespace
