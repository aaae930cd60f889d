/*
 * Feeds simulated finger touches to player 1 of a small fight world and checks what the touch
 * handling leaves behind: the animator's attack number and step or guard flags, the dodge chance,
 * stamina and life. A test first builds the scene, then injects touch events with frames stepped
 * between them, because the handling is observed only after a frame has run. Tables of cases cover
 * swipes, flicks, joystick steps and camera angles, and single tests cover tutorial flags, guard
 * and dodge. The last test plays a written touch script through a whole exchange and counts the
 * log lines it produced.
 */
#include "fighters/TouchScript.h"

#include <gtest/gtest.h>

#include "FightFixture.h"
#include "platform/Camera.h"

namespace {

using eng::TouchPhase;
using eng::Vec2;

// `scene` is empty until Build fills it, so a test calls Build before it reads the animator,
// health or touch objects or sets a flag on them.
class TouchScriptTest : public ::testing::Test {
 protected:
  // The resolution is set through a static call and not through this test's world, so each Build
  // states it anew and a 1280x720 case does not decide the size for the next test. It comes before
  // the scene is made, and the short run lets the new objects get some frames before the first
  // touch.
  void Build(int width = 1920, int height = 1080) {
    eng::Screen::SetResolution(width, height);
    scene = fightfix::MakeScene(world, 3.0f);
    fightfix::Run(world, 0.05f);
  }
  int Attack() const { return scene.p1.anim->GetInteger("Attack"); }
  bool Bool(const char* name) const { return scene.p1.anim->GetBool(name); }

  // One finger: down at `from`, a straight move to `to` over `seconds`, up a frame later.
  void Gesture(int finger, Vec2 from, Vec2 to, float seconds) {
    // The frame after the press lets the touch be seen as begun before it moves. The flick tests
    // below cover the case where move and lift share a frame.
    eng::Input::InjectTouch(finger, TouchPhase::Began, from);
    world.Step(1.0f / 60);
    // At least one step, so a duration under one frame still sends a move and the division below
    // never has a zero divisor. A swipe of 0.2 s gives 12 steps.
    const int steps = std::max(1, static_cast<int>(seconds * 60));
    for (int i = 1; i <= steps; ++i) {
      // The fraction ends at exactly 1, so the last move lies on `to` and the lift adds no
      // distance. From y 400 to 800 in 12 steps the finger climbs about 33 pixels a frame.
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      eng::Input::InjectTouch(finger, TouchPhase::Moved,
                              Vec2{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      world.Step(1.0f / 60);
    }
    eng::Input::InjectTouch(finger, TouchPhase::Ended, to);
    world.Step(1.0f / 60);
  }
  // Sends no move event at all, only a press and a lift at the same point. It returns one frame
  // after the lift, when the attack number can be read.
  void Tap(Vec2 at, float hold = 0.05f) {
    eng::Input::InjectTouch(0, TouchPhase::Began, at);
    world.Step(1.0f / 60);
    fightfix::Run(world, hold);
    eng::Input::InjectTouch(0, TouchPhase::Ended, at);
    world.Step(1.0f / 60);
  }

  // Declared before `scene`, so the world is constructed first and destroyed last.
  eng::World world{7};
  fightfix::Scene scene;
};

// Positions are in pixels with y growing upwards, so an up swipe has the larger y in `to`. Equal
// `from` and `to` make the case a tap, and `seconds` is then the time the finger is held.
struct GestureCase {
  const char* what;
  int width, height;
  Vec2 from, to;
  float seconds;
  int attack;  // the "Attack" value the gesture leaves, 0 for none
};

class TouchScriptGestures : public TouchScriptTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(TouchScriptGestures, ClassifiesTheFinishedTouch) {
  const GestureCase& c = GetParam();
  Build(c.width, c.height);
  // Taps go through finger 0 and swipes through finger 1, so the table also shows that
  // classification does not depend on one finger number.
  if (c.from.x == c.to.x && c.from.y == c.to.y) {
    Tap(c.from, c.seconds);
  } else {
    Gesture(1, c.from, c.to, c.seconds);
  }
  EXPECT_EQ(Attack(), c.attack) << c.what;
}

// The edges follow from the screen size. At 1920x1080 the zone starts at x 960 and at y 297, which
// is 27.5 % of 1080; at height 720 that edge is 198, hence the taps at 197 and 199. A swipe must
// exceed a twentieth of the height: 54 pixels at 1080, so 50 is a tap and 56 a swipe, but 36 at
// 720, so 40 is enough. A move of 100 across and 400 up is about 76 degrees steep and counts as
// up, while 45 degrees gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, TouchScriptGestures,
    ::testing::Values(GestureCase{"tap in the fight zone", 1920, 1080, {1500, 600}, {1500, 600}, 0.05f, 1},
                      GestureCase{"long still hold is a tap", 1920, 1080, {1500, 600}, {1500, 600}, 1.0f, 1},
                      GestureCase{"tap at the zone's left edge", 1920, 1080, {960, 600}, {960, 600}, 0.05f, 1},
                      GestureCase{"tap at the zone's lower edge", 1920, 1080, {1500, 297}, {1500, 297}, 0.05f, 1},
                      GestureCase{"tap below 27.5 %", 1920, 1080, {1500, 290}, {1500, 290}, 0.05f, 0},
                      GestureCase{"tap in the left half", 1920, 1080, {900, 700}, {900, 700}, 0.05f, 0},
                      GestureCase{"right swipe", 1920, 1080, {1200, 600}, {1500, 600}, 0.2f, 2},
                      GestureCase{"up swipe", 1920, 1080, {1500, 400}, {1500, 800}, 0.2f, 3},
                      GestureCase{"down swipe", 1920, 1080, {1500, 800}, {1500, 400}, 0.2f, 9},
                      GestureCase{"left swipe", 1920, 1080, {1600, 600}, {1200, 600}, 0.2f, 0},
                      GestureCase{"45 degree swipe", 1920, 1080, {1200, 400}, {1500, 700}, 0.2f, 0},
                      GestureCase{"steep but not vertical", 1920, 1080, {1500, 400}, {1600, 800}, 0.2f, 3},
                      GestureCase{"swipe shorter than H/20 is a tap", 1920, 1080, {1400, 600}, {1450, 600}, 0.1f, 1},
                      GestureCase{"swipe just over H/20", 1920, 1080, {1400, 600}, {1456, 600}, 0.1f, 2},
                      GestureCase{"small screen: 40 px is a swipe", 1280, 720, {900, 400}, {940, 400}, 0.1f, 2},
                      GestureCase{"small screen: tap below 27.5 %", 1280, 720, {900, 197}, {900, 197}, 0.05f, 0},
                      GestureCase{"small screen: tap above 27.5 %", 1280, 720, {900, 199}, {900, 199}, 0.05f, 1}));

TEST_F(TouchScriptTest, TwoQuickTapsGiveTheLeftThenTheRightJab) {
  Build();
  Tap({1500, 600});
  EXPECT_EQ(Attack(), 1);
  Tap({1500, 600});
  EXPECT_EQ(Attack(), 4);
  // Gives the animator time to pass from the parameter to the state itself. The third tap is
  // expected to go back to 1 from within that state, so the check below is an assertion that ends
  // the test if the state was not reached.
  fightfix::Run(world, 0.1f);
  ASSERT_TRUE(scene.p1.anim->GetCurrentStateInfo(0).IsName("RightJab"));
  Tap({1500, 600});
  EXPECT_EQ(Attack(), 1);
}

// A flick quicker than a frame: the finger moves and lifts between two frames, so its only move
// arrives with the lift. It is a swipe all the same (it read as a tap, a jab for every flick).
struct FlickCase {
  const char* what;
  Vec2 from, to;
  int attack;
};

class TouchScriptFlicks : public TouchScriptTest, public ::testing::WithParamInterface<FlickCase> {};

TEST_P(TouchScriptFlicks, FlickBetweenTwoFramesIsASwipe) {
  const FlickCase& c = GetParam();
  Build();
  eng::Input::InjectTouch(1, TouchPhase::Began, c.from);
  world.Step(1.0f / 60);
  // No frame is stepped between the move and the lift, so both wait for the same frame. A step
  // here would turn the case into an ordinary short swipe.
  eng::Input::InjectTouch(1, TouchPhase::Moved, c.to);
  eng::Input::InjectTouch(1, TouchPhase::Ended, c.to);
  world.Step(1.0f / 60);
  // The attack is read only after a second frame, so the test does not demand that it is set in
  // the very frame of the lift.
  world.Step(1.0f / 60);
  EXPECT_EQ(Attack(), c.attack) << c.what;
}

// The moves are 300 pixels long, far over the 54 needed at this height. The still case sends a
// move event that covers no distance and must remain a tap.
INSTANTIATE_TEST_SUITE_P(Table, TouchScriptFlicks,
                         ::testing::Values(FlickCase{"up", {1500, 450}, {1500, 750}, 3},
                                           FlickCase{"right", {1200, 600}, {1500, 600}, 2},
                                           FlickCase{"down", {1500, 750}, {1500, 450}, 9},
                                           FlickCase{"still", {1500, 600}, {1500, 600}, 1}));

TEST_F(TouchScriptTest, NoPunchWithoutStamina) {
  Build();
  scene.p1.health->StartEnergy = 0;  // regeneration clamps stamina to the empty pool
  fightfix::Run(world, 0.05f);
  // The same tap gives attack 1 in the gesture table, so with stamina confirmed as 0 the missing
  // punch can only be put down to stamina.
  ASSERT_EQ(scene.p1.health->energy, 0);
  Tap({1500, 600});
  EXPECT_EQ(Attack(), 0);
}

// One tap ends at 4 because the first handling starts 1 and the second, right after it, goes on to
// 4, just as two quick taps do.
TEST_F(TouchScriptTest, TutorialTapInTheFightZoneRunsTwiceAndEndsRight) {
  Build();
  scene.touch->TutorialBool = true;
  Tap({1500, 600});
  EXPECT_EQ(Attack(), 4);
}

TEST_F(TouchScriptTest, TutorialZoneReachesLower) {
  Build();
  scene.touch->TutorialBool = true;
  // The limits are 221.4 and 297 pixels. The result is 1 and not 4: below the normal zone the tap
  // is handled once, not twice.
  Tap({1500, 250});  // between 20.5 % and 27.5 % of 1080
  EXPECT_EQ(Attack(), 1);
  Build();
}

TEST_F(TouchScriptTest, IgnoresGesturesWhileTutorialForbidsPunches) {
  Build();
  scene.touch->No_Tutorial_Punches = true;
  Tap({1500, 600});
  EXPECT_EQ(Attack(), 0);
}

// ------------------------------------------------------------------------------- joystick

class TouchScriptJoystick : public TouchScriptTest {
 protected:
  // The joystick's area is the lower-left quarter; its base is the area's centre, radius 270.
  static constexpr Vec2 kBase{480, 270};
  // Presses at the base and then pushes by `offset` in pixels, so 270 on one axis is a full push.
  // Finger 0 is still down on return, which lets a test add more fingers or call Release. A zero
  // offset sends no move, keeping the touch a still one.
  void Hold(Vec2 offset, float seconds) {
    eng::Input::InjectTouch(0, TouchPhase::Began, kBase);
    world.Step(1.0f / 60);
    if (offset.x != 0 || offset.y != 0) {
      eng::Input::InjectTouch(0, TouchPhase::Moved, Vec2{kBase.x + offset.x, kBase.y + offset.y});
    }
    fightfix::Run(world, seconds);
  }
  void Release() {
    eng::Input::InjectTouch(0, TouchPhase::Ended, kBase);
    world.Step(1.0f / 60);
  }
};

// Holding for 0.3 s is long enough to open the window, while the 0.1 s of the next test is not.
// Once open, it has closed again by 0.65 s after the release.
TEST_F(TouchScriptJoystick, StillHoldAndReleaseOpensTheDodgeWindow) {
  Build();
  Hold({0, 0}, 0.3f);
  Release();
  EXPECT_EQ(scene.p1.input->DodgeChance, 100);
  fightfix::Run(world, 0.65f);
  EXPECT_EQ(scene.p1.input->DodgeChance, 0);
}

TEST_F(TouchScriptJoystick, QuickReleaseOpensNothing) {
  Build();
  Hold({0, 0}, 0.1f);
  Release();
  EXPECT_EQ(scene.p1.input->DodgeChance, 0);
}

struct StepCase {
  const char* what;
  Vec2 offset;
  float pool;  // stamina pool: 500 (stamina above 30) or 20
  bool knocked, skilled;
  const char* expected;  // the one step bool set, nullptr for none
};

class TouchScriptSteps : public TouchScriptJoystick, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TouchScriptSteps, PushGivesTheStep) {
  const StepCase& c = GetParam();
  Build();
  // Build makes a new scene, so these fields are set after it, and before Hold so that they
  // already apply when the stick moves.
  scene.p1.health->StartEnergy = c.pool;
  scene.controller->NoPunchesKnockedOn = c.knocked;
  scene.touch->BigStepBackward_Bool = c.skilled;
  Hold(c.offset, 0.3f);
  static const char* kAll[] = {"StepForward",  "StepBackward",   "StepRight",
                               "StepLeft",     "BigStepForward", "BigStepBackward",
                               "BigStepRight", "BigStepLeft",    "BigStepBackwardSkilled"};
  // Goes through all nine flags, so a second step set beside the right one fails too. The null
  // test comes first because a string must not be compared with a null pointer; with no expected
  // step, every flag has to be false.
  for (const char* b : kAll) {
    const bool want = c.expected && std::string(b) == c.expected;
    EXPECT_EQ(Bool(b), want) << c.what << ": " << b;
  }
  if (c.knocked) {
    EXPECT_TRUE(Bool("Injured")) << c.what;
  }
}

// Offsets are measured against the radius of 270: 100 is a small step and 270 a big one. Pushes
// here are in the fighter's frame, right being forward and up being left. The steep push {60, 80}
// has length 100 at about 53 degrees, and only its larger, upward part counts.
INSTANTIATE_TEST_SUITE_P(
    Table, TouchScriptSteps,
    ::testing::Values(StepCase{"small forward", {100, 0}, 500, false, false, "StepForward"},
                      StepCase{"small left (up)", {0, 100}, 500, false, false, "StepLeft"},
                      StepCase{"small right (down)", {0, -100}, 500, false, false, "StepRight"},
                      StepCase{"big forward", {270, 0}, 500, false, false, "BigStepForward"},
                      StepCase{"big backward", {-270, 0}, 500, false, false, "BigStepBackward"},
                      StepCase{"big backward, skilled", {-270, 0}, 500, false, true, "BigStepBackwardSkilled"},
                      StepCase{"big push, tired: small step", {270, 0}, 20, false, false, "StepForward"},
                      StepCase{"big forward while dazed: none", {270, 0}, 500, true, false, nullptr},
                      StepCase{"big backward while dazed: hurt walk", {-270, 0}, 500, true, false, nullptr},
                      StepCase{"big right while dazed: small", {0, -270}, 500, true, false, "StepRight"},
                      StepCase{"steep push: left only", {60, 80}, 500, false, false, "StepLeft"}));

// The stick is pushed the way the screen shows: up walks away from the camera, right to the
// screen's right, whichever side of the fighter (facing +Z) the camera stands, by the nearest
// quarter turn. A camera on the fighter's right side keeps the pushes as they are. The push the
// autoplayer makes for a step (ScreenPush) gives that step.
struct ViewCase {
  const char* what;
  float cameraYaw;  // the camera looks along this yaw; the fighter faces 0
  Vec2 push;        // on the screen, x right, y up
  const char* expected;
  Vec2 fighterWay;  // the same step as a push in the fighter's frame (x forward, y left)
  float reach = 100;  // of the joystick's 270
};

class TouchScriptView : public TouchScriptJoystick, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(TouchScriptView, PushWalksTheWayTheScreenShows) {
  const ViewCase& c = GetParam();
  static const char* kSteps[] = {"StepForward",    "StepBackward",    "StepRight",    "StepLeft",
                                 "BigStepForward", "BigStepBackward", "BigStepRight", "BigStepLeft"};
  Build();
  eng::GameObject* cam = world.CreateObject("View");
  // Puts the camera 3 units back from the origin against its own view direction, at height 1.8.
  // Yaw 0 gives z -3, behind the fighter; yaw 180 gives z 3, in front; yaw -90 gives x 3, on the
  // right side.
  cam->transform().SetPosition(eng::Vec3{0, 1.8f, 0} - eng::Quat::Euler(0, c.cameraYaw, 0) * eng::Vec3{0, 0, 3});
  cam->transform().SetRotation(eng::Quat::Euler(20, c.cameraYaw, 0));
  cam->AddComponent<eng::Camera>();
  world.Step(1.0f / 60);
  // The first pass pushes as written in the table; the second lets ScreenPush turn the fighter's
  // own direction into a screen push. Both must end in the same step, which holds only if
  // ScreenPush undoes the turn that the joystick applies.
  for (const bool byScreenPush : {false, true}) {
    const Vec2 way = byScreenPush ? scene.touch->ScreenPush(c.fighterWay) : c.push;
    Hold({way.x * c.reach, way.y * c.reach}, 0.3f);
    for (const char* b : kSteps) {
      EXPECT_EQ(Bool(b), std::string(b) == c.expected)
          << c.what << (byScreenPush ? " (pushed by ScreenPush)" : "") << ": " << b;
    }
    // Lifts the finger and lets the step flags fall, so the second pass starts from a neutral
    // stick and cannot succeed on flags left by the first.
    Release();
    fightfix::Run(world, 0.1f);
  }
}

// The yaw is rounded to the nearest quarter turn: 35 goes to 0 and changes nothing, 60 goes to 90,
// so a push away from the camera becomes a step to the fighter's right. The default reach of 100
// gives small steps, and 260 gives a big one.
INSTANTIATE_TEST_SUITE_P(
    Table, TouchScriptView,
    ::testing::Values(ViewCase{"behind: up", 0, {0, 1}, "StepForward", {1, 0}},
                      ViewCase{"behind: right", 0, {1, 0}, "StepRight", {0, -1}},
                      ViewCase{"behind: down", 0, {0, -1}, "StepBackward", {-1, 0}},
                      ViewCase{"behind: left", 0, {-1, 0}, "StepLeft", {0, 1}},
                      ViewCase{"behind, 35 degrees aside: up", 35, {0, 1}, "StepForward", {1, 0}},
                      ViewCase{"behind, 35 degrees aside: right", 35, {1, 0}, "StepRight", {0, -1}},
                      ViewCase{"behind, 35 degrees aside: down", 35, {0, -1}, "StepBackward", {-1, 0}},
                      ViewCase{"behind, 35 degrees aside: a full push down", 35, {0, -1}, "BigStepBackward", {-1, 0}, 260},
                      ViewCase{"60 degrees aside is the left side: up", 60, {0, 1}, "StepRight", {0, -1}},
                      ViewCase{"in front: up walks back", 180, {0, 1}, "StepBackward", {-1, 0}},
                      ViewCase{"on the right side: up is left", -90, {0, 1}, "StepLeft", {0, 1}},
                      ViewCase{"on the right side: right is forward", -90, {1, 0}, "StepForward", {1, 0}}));

TEST_F(TouchScriptJoystick, SecondFingerRaisesTheGuardAThirdPreventsIt) {
  Build();
  Hold({0, 0}, 0.1f);
  eng::Input::InjectTouch(1, TouchPhase::Began, {1500, 600});
  world.Step(1.0f / 60);
  EXPECT_TRUE(Bool("BlockUp"));
  // Takes down the guard that two fingers raised, so that the final check shows whether three
  // fingers raise it again.
  scene.controller->ResetBlock();
  eng::Input::InjectTouch(2, TouchPhase::Began, {1600, 700});
  fightfix::Run(world, 0.05f);
  EXPECT_FALSE(Bool("BlockUp"));
}

TEST_F(TouchScriptJoystick, HeldFingersDoNotKeepTheGuardUpForever) {
  Build();
  Hold({0, 0}, 0.05f);
  eng::Input::InjectTouch(1, TouchPhase::Began, {1500, 600});
  world.Step(1.0f / 60);
  ASSERT_TRUE(Bool("BlockUp"));
  // Two blows on the guard break it although both fingers stay down.
  for (int i = 0; i < 2; ++i) {
    // The damage is written anew for each blow before GetLife2 applies it. Both blows fall between
    // two frames, and the broken guard is checked after the next one.
    scene.p1.health->LifeFloat2 = -50;
    scene.p1.health->GetLife2();
  }
  world.Step(1.0f / 60);
  EXPECT_FALSE(Bool("BlockUp"));
  EXPECT_TRUE(Bool("BlockBreaker"));
  // Both fingers are still down here, so this shows that the held touch does not raise the guard
  // again after the break.
  fightfix::Run(world, 0.2f);
  EXPECT_FALSE(Bool("BlockUp"));
}

TEST_F(TouchScriptJoystick, HeldGuardTimesOut) {
  Build();
  Hold({0, 0}, 0.05f);
  eng::Input::InjectTouch(1, TouchPhase::Began, {1500, 600});
  // Neither finger is lifted in these 2.2 s, so it is time alone that ends the guard.
  fightfix::Run(world, 2.2f);
  EXPECT_FALSE(Bool("BlockUp"));
}

TEST_F(TouchScriptJoystick, NoGuardWhileAttacking) {
  Build();
  // Set before the fingers go down. The same two touches raise the guard in the tests above, so
  // the running attack is what holds it back.
  scene.p1.anim->SetInteger("Attack", 2);
  Hold({0, 0}, 0.05f);
  eng::Input::InjectTouch(1, TouchPhase::Began, {1500, 600});
  world.Step(1.0f / 60);
  EXPECT_FALSE(Bool("BlockUp"));
}

}  // namespace

namespace {

// A scripted exchange in the small scene: taps and swipes from a touch script, the opponent
// passive; the log tells what happened.
TEST(TouchScriptFight, ScriptedTouchesLandMissBreakTheGuardAndTire) {
  eng::World world(21);
  fightfix::Scene scene = fightfix::MakeScene(world, 1.2f);
  std::vector<std::string> lines;
  // The listener stores into `lines` by reference, so it is removed further down before `lines`
  // goes out of scope.
  const int listener = eng::Log::AddListener([&](const eng::LogLine& l) { lines.push_back(l.text); });
  eng::TouchScriptFile file;
  std::string error;
  ASSERT_TRUE(eng::TouchScriptFile::Parse(R"(screen 1920 1080
0.5 tap 1 1500 600
1.3 tap 1 1500 600
2.1 swipe 1 1500 800 1500 400 0.1
3.0 tap 1 1500 600
3.8 tap 1 1500 600
4.6 tap 1 1500 600
5.4 tap 1 1500 600
7.0 tap 1 1500 600
)",
                                          file, error))
      << error;
  world.GetSystem<eng::InputSystem>().AddFeeder(std::make_unique<eng::TouchScriptPlayer>(world, file.events));
  // The steps below follow the script's clock. Up to 2.9 s the touches at 0.5, 1.3 and 2.1 meet an
  // open opponent; the guard then faces those at 3.0 and 3.8; the dodge, set at 4.5 s, meets the
  // one at 4.6; and from 5.3 s the opponent stands too far away for those at 5.4 and 7.0. Moving a
  // script time or a run length means checking the others.
  fightfix::Run(world, 2.9f);
  const float lifeAfterBlows = scene.p2.health->life;
  scene.p2.anim->SetBool("BlockUp", true);  // the opponent covers up for two jabs
  fightfix::Run(world, 1.6f);
  scene.p2.input->DodgeChance = 100;  // and slips the next one
  fightfix::Run(world, 0.8f);
  scene.p2.input->DodgeChance = 0;
  scene.p2.root->transform().SetPosition(eng::Vec3{0, 0, 1.7f});  // out of reach
  fightfix::Run(world, 3.0f);
  eng::Log::RemoveListener(listener);

  // Counts lines that contain the text, so a line holding it twice still counts once.
  auto count = [&](const std::string& needle) {
    int n = 0;
    for (const std::string& l : lines) n += l.find(needle) != std::string::npos ? 1 : 0;
    return n;
  };
  // The script has seven taps and one down swipe. Lower bounds are used where the exact number may
  // vary, as a tap can also give attack 4, while the guard break and the dodge must each happen
  // exactly once.
  EXPECT_GE(count("Player1 attack 1 started"), 5);
  EXPECT_GE(count("Player1 attack 9 started"), 1);
  EXPECT_GE(count("landed"), 3);
  EXPECT_EQ(count("Player2 guard broken"), 1);
  EXPECT_EQ(count("Player2 dodged attack"), 1);
  EXPECT_GE(count("missed"), 1);
  EXPECT_GE(count("Stamina Damage Multiplier to AI is "), 3);
  EXPECT_GE(count("Player1 stamina regenerating"), 1);
  EXPECT_LT(lifeAfterBlows, 1000);
  // Blocked, dodged and missed blows took nothing; the quiet seconds gave some life back.
  EXPECT_EQ(count("Player2 life"), 3);
  EXPECT_GT(scene.p2.health->life, lifeAfterBlows);
  EXPECT_LT(scene.p1.health->StartEnergy, 500);  // blows thrown while tired shrink the pool
}

}  // namespace
