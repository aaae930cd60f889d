/*
 * Drives the eng::Input functions by hand and checks what a frame shows of them. Injected touches,
 * key presses and mouse states wait until the world is stepped, so the tests inject, step one
 * frame and then read. Events for one finger or key that would hide each other are spread over
 * several frames, and much of what is checked here is that spreading. The Screen and key name
 * tests need no frame.
 */
#include "platform/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"

namespace {

using eng::KeyCode;
using eng::TouchPhase;
using eng::Input::InjectTouch;

// GoogleTest builds a new fixture for each test, so each one starts with its own world. The Input
// and Screen calls take no world argument.
class InputTest : public ::testing::Test {
 protected:
  // Time matters only to the tap tests: thirty calls make half a second.
  void Frame() { world.Step(1.0f / 60.0f); }
  eng::World world{3};
};

TEST_F(InputTest, TouchGoesThroughItsPhasesOnePerFrame) {
  // One row is one frame. The delta is measured from the position the previous frame showed, not
  // from the previous injection.
  struct Step {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; InjectTouch and
    // TouchPhase are names at namespace scope.
    void (*inject)();
    TouchPhase phase;
    eng::Vec2 position, delta;
  };
  const std::vector<Step> steps = {
      {"lands",
       [] {
         InjectTouch(4, TouchPhase::Began, {100, 200});
       },
       TouchPhase::Began,
       {100, 200},
       {0, 0}},
      {"rests", [] {}, TouchPhase::Stationary, {100, 200}, {0, 0}},
      {"moves",
       [] {
         InjectTouch(4, TouchPhase::Moved, {130, 190});
       },
       TouchPhase::Moved,
       {130, 190},
       {30, -10}},
      {"moves twice between frames",
       [] {
         // Both moves fall into one frame and merge: the last position wins, and the delta runs
         // from (130, 190) to (150, 195), which is (20, 5).
         InjectTouch(4, TouchPhase::Moved, {140, 190});
         InjectTouch(4, TouchPhase::Moved, {150, 195});
       },
       TouchPhase::Moved,
       {150, 195},
       {20, 5}},
      {"rests again", [] {}, TouchPhase::Stationary, {150, 195}, {0, 0}},
      {"lifts elsewhere",
       [] {
         // The lift carries a new position, so the Ended frame still reports the last 10 pixels of
         // movement.
         InjectTouch(4, TouchPhase::Ended, {160, 195});
       },
       TouchPhase::Ended,
       {160, 195},
       {10, 0}},
  };
  for (const Step& s : steps) {
    s.inject();
    Frame();
    // Asserted rather than expected, because GetTouch(0) gives a fingerless touch when there is
    // none and the checks below would then mislead.
    ASSERT_EQ(eng::Input::touchCount(), 1) << s.what;
    const eng::Touch& t = eng::Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 4) << s.what;
    EXPECT_EQ(t.phase, s.phase) << s.what << ": " << eng::TouchPhaseName(t.phase);
    EXPECT_EQ(t.position, s.position) << s.what;
    EXPECT_EQ(t.deltaPosition, s.delta) << s.what;
  }
  Frame();
  EXPECT_EQ(eng::Input::touchCount(), 0) << "gone the frame after it ended";
}

TEST_F(InputTest, TapShorterThanAFrameIsSeenInTwoFrames) {
  // Three events wait for one finger and each frame takes one of them, so none of the phases is
  // lost. Merging them as moves are merged would hide the first tap.
  InjectTouch(0, TouchPhase::Began, {10, 10});
  InjectTouch(0, TouchPhase::Ended, {12, 10});
  InjectTouch(0, TouchPhase::Began, {12, 10});  // a second tap, still before the frame
  const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began};
  for (TouchPhase phase : expected) {
    Frame();
    ASSERT_EQ(eng::Input::touchCount(), 1);
    EXPECT_EQ(eng::Input::GetTouch(0).phase, phase) << eng::TouchPhaseName(eng::Input::GetTouch(0).phase);
  }
  // Read in the third frame, when the second tap has landed but not lifted. It landed at (12, 10),
  // where the first one ended.
  EXPECT_EQ(eng::Input::GetTouch(0).tapCount, 2) << "a quick second tap at the same place";
}

TEST_F(InputTest, FingersKeepTheOrderTheyLandedInAndLeaveIndependently) {
  // Finger 7 lands before finger 2 and so gets index 0: the index follows the order of landing,
  // not the finger id.
  InjectTouch(7, TouchPhase::Began, {1, 1});
  Frame();
  InjectTouch(2, TouchPhase::Began, {5, 5});
  Frame();
  ASSERT_EQ(eng::Input::touchCount(), 2);
  EXPECT_EQ(eng::Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(eng::Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(eng::Input::GetTouch(1).fingerId, 2);
  EXPECT_EQ(eng::Input::GetTouch(1).phase, TouchPhase::Began);

  // A canceled touch stays listed for one frame, as an ended one does. Only the frame after that
  // moves finger 2 from index 1 to index 0.
  InjectTouch(7, TouchPhase::Canceled, {1, 1});
  Frame();
  EXPECT_EQ(eng::Input::GetTouch(0).phase, TouchPhase::Canceled);
  Frame();
  ASSERT_EQ(eng::Input::touchCount(), 1);
  EXPECT_EQ(eng::Input::GetTouch(0).fingerId, 2);

  // Moves and lifts of a finger that is not down are ignored.
  InjectTouch(9, TouchPhase::Moved, {3, 3});
  InjectTouch(9, TouchPhase::Ended, {3, 3});
  Frame();
  EXPECT_EQ(eng::Input::touchCount(), 1);
}

TEST_F(InputTest, OutOfRangeTouchIsAFingerlessCanceledTouch) {
  int warnings = 0;
  // The comparison adds 1 for a warning and 0 for other levels. The listener refers to a local
  // variable, so it is removed before the test ends.
  const int id = eng::Log::AddListener([&](const eng::LogLine& l) { warnings += l.level == eng::LogLevel::Warning; });
  // No finger has landed, so index 0 is already out of range.
  const eng::Touch& t = eng::Input::GetTouch(0);
  eng::Log::RemoveListener(id);
  EXPECT_EQ(t.fingerId, -1);
  EXPECT_EQ(t.phase, TouchPhase::Canceled);
  EXPECT_EQ(warnings, 1);
}

TEST_F(InputTest, TouchesBeyondTenAreIgnored) {
  // Fingers 0 to 10 are eleven landings in one frame, one more than the limit.
  for (int f = 0; f < 11; ++f) InjectTouch(f, TouchPhase::Began, {static_cast<float>(f), 0});
  Frame();
  EXPECT_EQ(eng::Input::touchCount(), eng::Input::kMaxTouches);
}

TEST_F(InputTest, KeysGoDownAreHeldAndComeUpInSeparateFrames) {
  // The release waits for a frame of its own: frame one shows down and held, frame two shows up
  // and no longer held, frame three shows nothing.
  eng::Input::PressKey(KeyCode::Escape);
  eng::Input::ReleaseKey(KeyCode::Escape);  // released before the frame: seen on the next one
  Frame();
  EXPECT_TRUE(eng::Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(eng::Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(eng::Input::GetKeyUp(KeyCode::Escape));
  EXPECT_TRUE(eng::Input::anyKeyDown());
  Frame();
  EXPECT_FALSE(eng::Input::GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(eng::Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(eng::Input::GetKeyUp(KeyCode::Escape));
  Frame();
  EXPECT_FALSE(eng::Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(eng::Input::anyKey());

  eng::Input::PressKey(KeyCode::A);
  // The second frame ends the "down" state while the key stays held, since nothing released it.
  Frame();
  Frame();
  EXPECT_TRUE(eng::Input::GetKey(KeyCode::A));
  EXPECT_FALSE(eng::Input::GetKeyDown(KeyCode::A)) << "down only in its first frame";
  EXPECT_FALSE(eng::Input::GetKey(KeyCode::D));
}

TEST(KeyCodeTest, NamesReadAsTheDevelopmentKeysAndScriptsWriteThem) {
  // Letter case does not matter ("a", "capslock"), a bare digit means the Alpha key, and "back" is
  // a second name for Escape.
  const std::vector<std::pair<std::string, KeyCode>> cases = {{"Escape", KeyCode::Escape},
                                                              {"back", KeyCode::Escape},
                                                              {"a", KeyCode::A},
                                                              {"W", KeyCode::W},
                                                              {"0", KeyCode::Alpha0},
                                                              {"7", KeyCode::Alpha7},
                                                              {"Space", KeyCode::Space},
                                                              {"capslock", KeyCode::CapsLock},
                                                              {"Backspace", KeyCode::Backspace},
                                                              {"Alpha3", KeyCode::Alpha3},
                                                              {"F12", KeyCode::F12}};
  for (const auto& [name, key] : cases) {
    // Reset for each name, so a result left from the previous one cannot pass for this one.
    KeyCode k = KeyCode::None;
    EXPECT_TRUE(eng::ParseKeyCode(name, k)) << name;
    EXPECT_EQ(k, key) << name;
  }
  KeyCode k = KeyCode::None;
  EXPECT_FALSE(eng::ParseKeyCode("Escap", k));
  EXPECT_FALSE(eng::ParseKeyCode("", k));
  // None is an enumerator, yet its name is refused like an unknown one.
  EXPECT_FALSE(eng::ParseKeyCode("None", k));
  EXPECT_STREQ(eng::KeyName(KeyCode::Alpha1), "Alpha1");
}

TEST_F(InputTest, ScreenIsFullHdUntilSetAndRefusesEmptySizes) {
  EXPECT_EQ(eng::Screen::width(), 1920);
  EXPECT_EQ(eng::Screen::height(), 1080);
  eng::Screen::SetResolution(1280, 720);
  // A size with a zero side is refused as a whole, so 1280 x 720 stays.
  eng::Screen::SetResolution(0, 720);
  EXPECT_EQ(eng::Screen::width(), 1280);
  EXPECT_EQ(eng::Screen::height(), 720);
  // Making a second world is enough for the Screen calls to read that one, so the 1280 set before
  // no longer shows.
  eng::World other;
  EXPECT_EQ(eng::Screen::width(), 1920) << "each world has its own screen";
}

TEST_F(InputTest, TapCountGrowsOnlyForQuickTapsAtOnePlace) {
  // Makes one whole tap and returns the count read in its landing frame, before the hold. The
  // second frame after the lift clears the ended touch, so the next tap is again alone at index 0.
  auto tap = [&](eng::Vec2 at, int holdFrames) {
    InjectTouch(1, TouchPhase::Began, at);
    Frame();
    const int count = eng::Input::GetTouch(0).tapCount;
    for (int i = 0; i < holdFrames; ++i) Frame();
    InjectTouch(1, TouchPhase::Ended, at);
    Frame();
    Frame();
    return count;
  };
  EXPECT_EQ(tap({500, 500}, 1), 1);
  EXPECT_EQ(tap({505, 500}, 1), 2);
  // Held for about half a second. The landing still counts as the third tap, because the length of
  // the hold is not known yet; the hold shows only in the next tap, which starts again at 1.
  EXPECT_EQ(tap({505, 500}, 30), 3) << "counted when it lands";
  EXPECT_EQ(tap({505, 500}, 1), 1) << "the long press before did not count as a tap";
  EXPECT_EQ(tap({900, 500}, 1), 1) << "too far from the last tap";
}

TEST_F(InputTest, MouseIsTheFirstFinger) {
  eng::Input::InjectMouse({300, 400}, true);
  Frame();
  EXPECT_TRUE(eng::Input::GetMouseButtonDown(0));
  EXPECT_TRUE(eng::Input::GetMouseButton(0));
  EXPECT_EQ(eng::Input::GetTouch(0).fingerId, 0);
  // The button is still pressed at a new place, so this is a move of finger 0 and not a second
  // landing.
  eng::Input::InjectMouse({320, 400}, true);
  Frame();
  EXPECT_EQ(eng::Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(eng::Input::mousePosition(), (eng::Vec2{320, 400}));
  eng::Input::InjectMouse({320, 400}, false);
  Frame();
  EXPECT_TRUE(eng::Input::GetMouseButtonUp(0));
  EXPECT_FALSE(eng::Input::GetMouseButton(1));
}

}  // namespace
