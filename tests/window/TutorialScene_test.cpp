// The tutorial in the window, played by the autoplayer: the welcome panel, the first check list
// with a ticked row, a hint that freezes the fight and the reward panel, kept as screenshots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "platform/Image.h"
#include "platform/PrefStore.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "window/WindowTest.h"

namespace {

using windowtest::RanInChild;

// Helpers that take a screenshot and check its pixels at places worked out from the layout
// rectangles, so they measure what was drawn and not only what the objects say.
class TutorialWindow : public windowtest::WindowTest {
 protected:
  // A panel's backdrop is drawn: the middle of its top edge strip is dark, as the panel colour is.
  void KeepPanel(eng::World& world, const char* path, const char* file) {
    ASSERT_TRUE(window_.PumpEvents(world));
    eng::PngImage shot;
    window_.Render(world, &shot);
    Keep(shot, file);
    const eng::Rect r = world.Find(path)->GetComponent<eng::RectTransform>()->ScreenRect();
    // The probe is 5% of the width in from the left edge, at half height: on a panel from x = 100
    // to 500 it reads at 300 - 180 = 120, at the side of the panel, away from centred text.
    const std::uint8_t* p = Pixel(shot, r.center().x - r.width * 0.45f, r.center().y);
    // The three channels together reach 765 at white, so a sum below 180 means under 60 on
    // average.
    EXPECT_LT(p[0] + p[1] + p[2], 180) << path << ": no panel backdrop under its left edge";
  }

  // A tick is an almost pure green image on an object without text, so green lettering isn't taken
  // for one.
  static bool Ticked(const eng::GameObject& mark) {
    const auto* image = mark.GetComponent<eng::Image>();
    return image && !mark.GetComponent<eng::Text>() && image->color.g > 0.9f && image->color.r < 0.1f;
  }
  static bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    // The comparisons are strict: rectangles that only share an edge don't overlap, so a row may
    // touch the title.
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
  }

  // A check list with a ticked row: its title clears every row, and every row's words are light on
  // the dark panel, ticked or not.
  void KeepCheckList(eng::World& world, const eng::GameObject& list, const char* file) {
    ASSERT_TRUE(window_.PumpEvents(world));
    eng::PngImage shot;
    window_.Render(world, &shot);
    Keep(shot, file);
    const eng::GameObject* title = nullptr;
    for (const eng::Transform* t : list.transform().children()) {
      if (t->gameObject()->name == "Title") title = t->gameObject();
    }
    // The title must be found before the loop, which compares each of the other rows with its
    // rectangle.
    ASSERT_NE(title, nullptr);
    const eng::Rect titleRect = title->GetComponent<eng::RectTransform>()->ScreenRect();
    for (const eng::Transform* t : list.transform().children()) {
      const eng::GameObject& row = *t->gameObject();
      if (&row == title) continue;
      const eng::Rect r = row.GetComponent<eng::RectTransform>()->ScreenRect();
      EXPECT_FALSE(Overlap(r, titleRect)) << row.name << " lies under the list's title";
      // A row may carry its text itself or on direct children; both are gathered, and deeper
      // levels aren't searched.
      std::vector<const eng::GameObject*> words;
      if (row.GetComponent<eng::Text>()) words.push_back(&row);
      for (const eng::Transform* c : row.transform().children()) {
        if (c->gameObject()->GetComponent<eng::Text>()) words.push_back(c->gameObject());
      }
      for (const eng::GameObject* w : words) {
        const eng::Rect wr = w->GetComponent<eng::RectTransform>()->ScreenRect();
        int light = 0;
        // Samples a grid over the middle half of the height and 5% to 95% of the width. Letters
        // cover little of that, so a few hits are enough.
        for (float fy = 0.25f; fy <= 0.75f; fy += 0.05f) {
          for (float fx = 0.05f; fx <= 0.95f; fx += 0.01f) {
            const std::uint8_t* p = Pixel(shot, wr.x + wr.width * fx, wr.y + wr.height * fy);
            // Above 600 of 765 the pixel is nearly white, far from the dark backdrop.
            light += p[0] + p[1] + p[2] > 600;
          }
        }
        EXPECT_GT(light, 5) << row.name << ": its words cannot be read on the panel" << (Ticked(row) ? " (ticked)" : "");
      }
    }
  }
};

TEST_F(TutorialWindow, TheWelcomeAHintFreezeAndTheRewardAreShown) {
  if (RanInChild()) return;
  // Cleared first, so the 1 expected at the end must come from this run.
  eng::Prefs::SetInt("CompletedTutorial", 0);
  eng::World world(3);
  eng::GameObject* holder = world.CreateObject("AutoPlayer");
  holder->AddComponent<app::AutoPlayer>();
  // The autoplayer is made before the scene loads and has to be kept through the load, or nobody
  // would play the tutorial.
  world.DontDestroyOnLoad(holder);
  window_.UpdateScreen(world);
  ASSERT_TRUE(world.LoadSceneNow("Tutorial"));
  const char* kHud = "Fight/Tutorial/TutorialHUD/";
  const std::string welcome = std::string(kHud) + "Welcome", hint = std::string(kHud) + "ClinchHint",
                    reward = std::string(kHud) + "Reward";
  bool welcomeShot = false, hintShot = false, rewardShot = false, checksShot = false;
  // The limit uses unscaled time because the hint sets the time scale to zero, which would hold a
  // scaled clock still. The loop also ends if the tutorial is left early, and the flags then tell
  // what was missed.
  while (world.clock.unscaledTime < 400 && !rewardShot && world.ActiveSceneName() == "Tutorial") {
    window_.UpdateScreen(world);
    world.Step(1.0f / 60);
    // The welcome panel is given half a second before its picture is taken.
    if (!welcomeShot && world.clock.unscaledTime > 0.5 && world.Find(welcome)) {
      welcomeShot = true;
      KeepPanel(world, welcome.c_str(), "tutorial_welcome.png");
    }
    // The list is looked up only until its picture is taken. It is watched on each frame because a
    // tick appears only after the player has done a step.
    if (eng::GameObject* list = checksShot ? nullptr : world.Find(std::string(kHud) + "SmallSteps")) {
      for (const eng::Transform* t : list->transform().children()) checksShot = checksShot || Ticked(*t->gameObject());
      if (checksShot) KeepCheckList(world, *list, "tutorial_checks.png");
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
  // Checked after the loop, so one message shows which of the four pictures are missing.
  EXPECT_TRUE(welcomeShot && hintShot && rewardShot && checksShot)
      << "welcome " << welcomeShot << ", hint " << hintShot << ", reward " << rewardShot << ", checks " << checksShot;
  EXPECT_EQ(eng::Prefs::GetInt("CompletedTutorial"), 1);
}

}  // namespace
