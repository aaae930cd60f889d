/*
 * Feeds the frame rate label with frames of a fixed length and reads back its text and colour.
 * HUDFPS sits on the same object as the Text it writes to. The second test changes the global time
 * scale and has to set it back to 1, or later tests would run on a stopped clock.
 */
#include "shell/HUDFPS.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {

struct Case {
  float fps;
  const char* text;
  eng::Color color;
};

TEST(HUDFPS, ShowsTheWindowsMeanOnceASecondInItsColourBand) {
  const Case cases[] = {{25, "25.00 FPS", eng::Color(1, 235.0f / 255.0f, 4.0f / 255.0f, 1)},
                        {8, "8.00 FPS", eng::Color(1, 0, 0, 1)},
                        {60, "60.00 FPS", eng::Color(0, 1, 0, 1)}};
  for (const Case& c : cases) {
    eng::World world;
    eng::GameObject* o = world.CreateObject("FPS_Text");
    auto* label = o->AddComponent<eng::Text>();
    o->AddComponent<HUDFPS>();
    const float frame = 1.0f / c.fps;
    // Under a second nothing is written yet.
    for (int i = 0; i < static_cast<int>(c.fps * 0.9f); ++i) world.Step(frame);
    EXPECT_EQ(label->text, "") << c.fps;
    // At 25 FPS, 22 frames (0.88 s) ran before and 30 more make 2.08 s, so the first window has
    // closed.
    for (int i = 0; i < static_cast<int>(c.fps * 1.2f); ++i) world.Step(frame);
    EXPECT_EQ(label->text, c.text);
    EXPECT_EQ(label->color, c.color) << c.fps;
  }
}

TEST(HUDFPS, AStoppedClockHoldsTheWindow) {
  eng::World world;
  eng::GameObject* o = world.CreateObject("FPS_Text");
  auto* label = o->AddComponent<eng::Text>();
  auto* hud = o->AddComponent<HUDFPS>();
  // 1.5 s closes the first window and leaves the second part way, so timeleft is caught in
  // mid-count.
  for (int i = 0; i < 90; ++i) world.Step(1 / 60.0f);
  const std::string shown = label->text;
  EXPECT_EQ(shown, "60.00 FPS");
  eng::Time::SetTimeScale(0);
  const float left = hud->timeleft;
  for (int i = 0; i < 200; ++i) world.Step(1 / 60.0f);
  EXPECT_EQ(hud->timeleft, left);
  EXPECT_EQ(label->text, shown) << "no 0 / 0 reaches the label";
  eng::Time::SetTimeScale(1);
}

}  // namespace
