#include "window/WindowInput.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/Input.h"

namespace {

using eng::KeyCode;
using eng::TouchPhase;
using eng::Vec2;

class WindowInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A 1280x720 window showing a 1920x1080 screen.
    map.SetView(1280.0f / 1920.0f, 1280, 720);
  }
  SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
  SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
  }
  SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  void Feed(const SDL_Event& e) { map.Handle(e, input(), nullptr); }
  eng::InputSystem& input() { return world.GetSystem<eng::InputSystem>(); }
  // The touches of the next frame as "id:phase" words.
  std::string Frame() {
    world.Step(1.0f / 60);
    std::string out;
    for (int i = 0; i < eng::Input::touchCount(); ++i) {
      const eng::Touch& t = eng::Input::GetTouch(i);
      out += (out.empty() ? "" : " ") + std::to_string(t.fingerId) + ":" + eng::TouchPhaseName(t.phase);
    }
    return out;
  }

  eng::World world{1};
  eng::WindowInput map;
};

TEST_F(WindowInputTest, LeftButtonIsTheFirstFingerInScreenUnits) {
  Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 640, 180));
  EXPECT_EQ(Frame(), "0:Began");
  const Vec2 at = eng::Input::GetTouch(0).position;
  EXPECT_FLOAT_EQ(at.x, 960);
  EXPECT_FLOAT_EQ(at.y, 810);  // y counts up from the bottom
  Feed(Motion(700, 180));
  EXPECT_EQ(Frame(), "0:Moved");
  EXPECT_EQ(Frame(), "0:Stationary");
  Feed(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 700, 180));
  EXPECT_EQ(Frame(), "0:Ended");
  EXPECT_EQ(Frame(), "");
  // Moving without a button pressed only moves the pointer.
  Feed(Motion(0, 720));
  EXPECT_EQ(Frame(), "");
  EXPECT_FLOAT_EQ(eng::Input::mousePosition().y, 0);
}

// The guard is two fingers, one of them on the joystick: the right button or Left Shift alone gives
// both, so neither throws a jab when let go.
TEST_F(WindowInputTest, RightButtonOrGuardKeyHoldTheGuardsTwoFingers) {
  const eng::Rect stick{60, 60, 320, 320};
  const Vec2 spot{860, 60};
  map.SetGuardPlaces(stick, spot);
  // The mouse on the joystick already: one more finger.
  Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 600));
  EXPECT_EQ(Frame(), "0:Began");
  Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 600));
  EXPECT_EQ(Frame(), "0:Stationary 1:Began");
  EXPECT_FLOAT_EQ(input().FindTouch(1)->position.x, spot.x);
  // The key held as well keeps the one second finger; it lifts when both are let go.
  Feed(Key(SDL_KEYDOWN, SDLK_LSHIFT));
  Feed(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 100, 600));
  EXPECT_EQ(Frame(), "0:Stationary 1:Stationary");
  EXPECT_TRUE(eng::Input::GetKey(KeyCode::LeftShift));
  Feed(Key(SDL_KEYUP, SDLK_LSHIFT));
  EXPECT_EQ(Frame(), "0:Stationary 1:Ended");
  Feed(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 600));
  EXPECT_EQ(Frame(), "0:Ended");

  // Alone: a finger holds the joystick still at its centre as well.
  for (const auto& [down, up] : {std::pair{Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 900, 300),
                                           Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 900, 300)},
                                 std::pair{Key(SDL_KEYDOWN, SDLK_LSHIFT), Key(SDL_KEYUP, SDLK_LSHIFT)}}) {
    Feed(down);
    EXPECT_EQ(Frame(), "10:Began 1:Began");
    const eng::Touch* hold = input().FindTouch(10);
    ASSERT_NE(hold, nullptr);
    EXPECT_FLOAT_EQ(hold->position.x, stick.center().x);
    EXPECT_FLOAT_EQ(hold->position.y, stick.center().y);
    Feed(up);
    EXPECT_EQ(Frame(), "10:Ended 1:Ended");
    EXPECT_EQ(Frame(), "");
  }
}

TEST_F(WindowInputTest, TouchscreenFingersAfterTheMouseFingers) {
  Feed(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
  Feed(Finger(SDL_FINGERDOWN, 12, 0.1f, 0.9f));
  EXPECT_EQ(Frame(), "2:Began 3:Began");
  const eng::Touch* first = input().FindTouch(2);
  EXPECT_FLOAT_EQ(first->position.x, 960);
  EXPECT_FLOAT_EQ(first->position.y, 810);
  Feed(Finger(SDL_FINGERMOTION, 12, 0.2f, 0.9f));
  Feed(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
  EXPECT_EQ(Frame(), "2:Ended 3:Moved");
  // The freed slot takes the next finger.
  Feed(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  EXPECT_EQ(Frame(), "3:Stationary 2:Began");
  // Mouse events that SDL makes from touches are not a second copy of them.
  SDL_Event made = Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
  made.button.which = SDL_TOUCH_MOUSEID;
  Feed(made);
  EXPECT_EQ(Frame(), "3:Stationary 2:Stationary");
}

TEST_F(WindowInputTest, KeysMapToTheGamesKeyCodes) {
  const std::vector<std::pair<SDL_Keycode, KeyCode>> table = {{SDLK_a, KeyCode::A},
                                                              {SDLK_z, KeyCode::Z},
                                                              {SDLK_0, KeyCode::Alpha0},
                                                              {SDLK_9, KeyCode::Alpha9},
                                                              {SDLK_F12, KeyCode::F12},
                                                              {SDLK_ESCAPE, KeyCode::Escape},
                                                              {SDLK_AC_BACK, KeyCode::Escape},
                                                              {SDLK_KP_ENTER, KeyCode::Return},
                                                              {SDLK_LEFT, KeyCode::LeftArrow},
                                                              {SDLK_SPACE, KeyCode::Space},
                                                              {SDLK_F13, KeyCode::None},
                                                              {SDLK_BACKQUOTE, KeyCode::None}};
  for (const auto& [sdl, key] : table) EXPECT_EQ(eng::WindowInput::MapKey(sdl), key) << SDL_GetKeyName(sdl);

  Feed(Key(SDL_KEYDOWN, SDLK_AC_BACK));
  Frame();
  EXPECT_TRUE(eng::Input::GetKeyDown(KeyCode::Escape));
  Feed(Key(SDL_KEYDOWN, SDLK_AC_BACK));  // a repeat is no new press
  Frame();
  EXPECT_FALSE(eng::Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(eng::Input::GetKey(KeyCode::Escape));
}

TEST_F(WindowInputTest, LosingTheFocusLiftsEverything) {
  Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100));
  Feed(Key(SDL_KEYDOWN, SDLK_LSHIFT));
  Feed(Key(SDL_KEYDOWN, SDLK_d));
  Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  Frame();
  map.ReleaseAll(input());
  EXPECT_EQ(Frame(), "0:Ended 1:Canceled 2:Canceled");
  EXPECT_TRUE(eng::Input::GetKeyUp(KeyCode::D));
  EXPECT_EQ(Frame(), "");
  EXPECT_FALSE(eng::Input::anyKey());
}

}  // namespace
