/*
 * Drives an eng::Joystick with injected touches and checks whether it is held, its position and
 * its distance. Position is the finger's offset from the base divided by the travel, so both
 * values stay within 1. The stick belongs to the finger that landed in its area until that finger
 * lifts or the stick is reset, hidden or switched off. Each touch gets a frame of its own before
 * anything is read.
 */
#include "platform/Joystick.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"

namespace {

using eng::TouchPhase;

// A joystick "Movement" over the screen rectangle (100, 100)-(500, 500): base at (300, 300),
// 200 pixels of travel.
class JoystickTest : public ::testing::Test {
 protected:
  JoystickTest() {
    eng::GameObject* o = world.CreateObject("Movement");
    // The rectangle is x, y, width, height, so it ends at (500, 500).
    o->AddComponent<eng::RectTransform>()->SetScreenRect({100, 100, 400, 400});
    stick = o->AddComponent<eng::Joystick>();
  }
  void Frame() { world.Step(1.0f / 60.0f); }
  void Touch(int finger, TouchPhase phase, eng::Vec2 at) {
    eng::Input::InjectTouch(finger, phase, at);
    Frame();
  }
  eng::World world{5};
  eng::Joystick* stick = nullptr;
};

TEST_F(JoystickTest, DirectionAndDistanceFollowTheFingerWithinTheRim) {
  // Offsets are divided by the 200 pixels of travel: (400, 300) is 100 to the right and gives 0.5.
  // The last case is (-120, 160) from the base, exactly 200 long, so it gives (-0.6, 0.8) and a
  // distance of 1.
  struct Case {
    eng::Vec2 at, position;
    float distance;
  };
  const Case cases[] = {
      {{300, 300}, {0, 0}, 0.0f},  // on the base: touched, not displaced
      {{400, 300}, {0.5f, 0}, 0.5f},
      {{300, 100}, {0, -1}, 1.0f},       // the rim
      {{300 + 600, 300}, {1, 0}, 1.0f},  // beyond the rim and the area: clamped, still held
      {{300 - 120, 300 + 160}, {-0.6f, 0.8f}, 1.0f},
  };
  Touch(3, TouchPhase::Began, cases[0].at);
  for (const Case& c : cases) {
    Touch(3, TouchPhase::Moved, c.at);
    EXPECT_TRUE(stick->isTouched());
    EXPECT_NEAR(stick->position().x, c.position.x, 1e-5f) << c.at.x << "," << c.at.y;
    EXPECT_NEAR(stick->position().y, c.position.y, 1e-5f) << c.at.x << "," << c.at.y;
    EXPECT_NEAR(stick->distance(), c.distance, 1e-5f) << c.at.x << "," << c.at.y;
  }
  // Lifting away from the base returns the stick to zero; the 0.5 of that place is not kept.
  Touch(3, TouchPhase::Ended, {400, 300});
  EXPECT_FALSE(stick->isTouched());
  EXPECT_EQ(stick->position(), (eng::Vec2{0, 0}));
  EXPECT_EQ(stick->distance(), 0.0f);
}

TEST_F(JoystickTest, OnlyAFingerLandingInTheAreaTakesIt) {
  Touch(1, TouchPhase::Began, {1000, 300});  // a punch finger elsewhere
  Touch(1, TouchPhase::Moved, {300, 300});   // sliding in does not take it
  EXPECT_FALSE(stick->isTouched());
  Touch(2, TouchPhase::Began, {350, 300});
  EXPECT_TRUE(stick->isTouched());
  Touch(1, TouchPhase::Ended, {300, 300});  // the other finger lifting changes nothing
  EXPECT_TRUE(stick->isTouched());
  // Finger 2 is 50 pixels from the base, and 50 / 200 is 0.25. Finger 1 would have given 0.
  EXPECT_NEAR(stick->distance(), 0.25f, 1e-5f);
}

TEST_F(JoystickTest, ResetAndHideLetGoUntilAFingerLandsAgain) {
  // One pixel inside the right edge of the area.
  Touch(0, TouchPhase::Began, {500 - 1, 300});
  // Reset lets go at once, without a frame.
  stick->Reset();
  EXPECT_FALSE(stick->isTouched());
  Touch(0, TouchPhase::Moved, {450, 300});
  EXPECT_FALSE(stick->isTouched()) << "the finger still down must land again";
  Touch(0, TouchPhase::Ended, {450, 300});

  stick->Hide();
  Touch(0, TouchPhase::Began, {300, 300});
  EXPECT_FALSE(stick->isTouched()) << "hidden";
  // The finger lifts before Show, so the next touch is a new landing.
  Touch(0, TouchPhase::Ended, {300, 300});
  stick->Show();
  Touch(0, TouchPhase::Began, {300, 400});
  EXPECT_TRUE(stick->isTouched());
  EXPECT_NEAR(stick->position().y, 0.5f, 1e-5f);

  // Switching the object off also lets go without a frame.
  stick->gameObject()->SetActive(false);
  EXPECT_FALSE(stick->isTouched());
  EXPECT_EQ(eng::Joystick::Find(world, "Movement"), stick) << "found while its object is off";
  EXPECT_EQ(eng::Joystick::Find(world, "Other"), nullptr);
}

TEST_F(JoystickTest, FloatingBaseStartsWhereTheFingerLands) {
  stick->floating = true;
  stick->radius = 100;
  // The base moves to (150, 150), so landing there is no displacement. With the radius of 100,
  // moving 50 up gives 0.5.
  Touch(0, TouchPhase::Began, {150, 150});
  EXPECT_EQ(stick->distance(), 0.0f);
  Touch(0, TouchPhase::Moved, {150, 200});
  EXPECT_NEAR(stick->position().y, 0.5f, 1e-5f);
}

TEST_F(JoystickTest, AreaFollowsTheLayoutWhenTheScreenChanges) {
  eng::GameObject* o = world.CreateObject("Anchored");
  auto* r = o->AddComponent<eng::RectTransform>();
  r->anchorMin = r->anchorMax = {0.25f, 0.25f};
  r->sizeDelta = {200, 200};
  auto* anchored = o->AddComponent<eng::Joystick>();
  // The anchor is a quarter of 1920 x 1080, at (480, 270), and the 200 pixel square is centred on
  // it. At 1000 x 1000 the anchor is (250, 250) and the corner (150, 150).
  EXPECT_EQ(anchored->area(), (eng::Rect{380, 170, 200, 200}));
  eng::Screen::SetResolution(1000, 1000);
  Frame();
  EXPECT_EQ(anchored->area(), (eng::Rect{150, 150, 200, 200}));
}

}  // namespace
