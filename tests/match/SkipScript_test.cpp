/*
 * Presses the skip buttons at chosen moments of the fight's opening and checks which steps the
 * director logs, and when. A table of cases drives the first test: it builds a fresh OpeningScene
 * per row, runs it in simulated time to each press, and compares the log with the row. The other
 * two tests check what is visible after a skip: which buttons are up and which cameras are off.
 * Steps are recognised by their log text, so rewording a line in the director breaks these tests.
 */
#include "match/SkipScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/OpeningScene.h"

namespace {

using opening_test::OpeningOptions;
using opening_test::OpeningScene;

// One frame (0.0167 s) covers a step that lands on the frame after its time. Rounding to
// hundredths can add up to 0.005 s, which the 0.006 covers.
constexpr double kFrameTolerance = 1.0 / 60.0 + 0.006;  // the log rounds to hundredths

// The checking loop walks this list, not the case's own: a step missing from here is never
// checked, even if a case names it. The two corner-camera lines are left out, so the cases say
// nothing about them.
const char* const kSteps[] = {"Opening: red walk-out",
                              "Opening: blue walk-out",
                              "Opening: red-corner presentation",
                              "Opening: blue-corner presentation",
                              "Opening: greeting",
                              "First start",
                              "Bell: round 1"};

// Presses of one case stand in time order, because the scene runs forward from one to the next.
struct Press {
  double at;  // seconds after the director started
  const char* operation;
};

struct SkipCase {
  const char* name;
  OpeningOptions options;
  std::vector<Press> presses;
  std::vector<std::pair<const char*, double>> expected;  // step -> when; a step not listed never runs
};

// Expected times come from the unskipped schedule: red corner at 5, blue at 9, greeting at 13,
// first start at 20, bell at 22.75. A skip moves its target and the later steps keep their
// distances. SkipToRC pressed at 2 starts the red corner at 2 + 0.0167 + 0.25 = 2.267 s, and the
// bell follows 17.75 s later. SkipToFight has no such wait: pressed at 3, it gives the first start
// at 3 and the bell at 5.75.
std::vector<SkipCase> SkipCases() {
  OpeningOptions normal;
  OpeningOptions big;
  big.mode = "QuickFight";
  big.bigArena = true;
  OpeningOptions training;
  training.mode = "Training";
  // A skip's own routine waits -0.25 s (the next frame), then 0.25 s.
  const double next = 1.0 / 60.0;
  // Some rows cover presses at awkward moments. At 4.9 s the red-corner camera has been up since
  // 4.75, so the press changes nothing. Pressed at 1 and again at 1.1, the wait counts from the
  // second press. Skips to a walk-out take one frame without the extra 0.25 s.
  return {
      {"to the red corner before it",
       normal,
       {{2, "SkipToRC"}},
       {{"Opening: red-corner presentation", 2 + next + 0.25},
        {"Opening: blue-corner presentation", 6 + next + 0.25},
        {"Opening: greeting", 10 + next + 0.25},
        {"First start", 17 + next + 0.25},
        {"Bell: round 1", 19.75 + next + 0.25}}},
      {"to the red corner while its camera is already up",
       normal,
       {{4.9, "SkipToRC"}},
       {{"Opening: red-corner presentation", 5},
        {"Opening: blue-corner presentation", 9},
        {"Opening: greeting", 13},
        {"First start", 20},
        {"Bell: round 1", 22.75}}},
      {"to the red corner twice",
       normal,
       {{1, "SkipToRC"}, {1.1, "SkipToRC"}},
       {{"Opening: red-corner presentation", 1.1 + next + 0.25},
        {"Opening: blue-corner presentation", 5.1 + next + 0.25},
        {"Opening: greeting", 9.1 + next + 0.25},
        {"First start", 16.1 + next + 0.25},
        {"Bell: round 1", 18.85 + next + 0.25}}},
      {"to the blue corner during the red one",
       normal,
       {{6, "SkipToBC"}},
       {{"Opening: red-corner presentation", 5},
        {"Opening: blue-corner presentation", 6 + next + 0.25},
        {"Opening: greeting", 10 + next + 0.25},
        {"First start", 17 + next + 0.25},
        {"Bell: round 1", 19.75 + next + 0.25}}},
      {"to the fight before the presentations",
       normal,
       {{3, "SkipToFight"}},
       {{"First start", 3}, {"Bell: round 1", 5.75}}},
      {"to the fight during the greeting",
       normal,
       {{15, "SkipToFight"}},
       {{"Opening: red-corner presentation", 5},
        {"Opening: blue-corner presentation", 9},
        {"Opening: greeting", 13},
        {"First start", 15},
        {"Bell: round 1", 17.75}}},
      {"to the fight after the release",
       normal,
       {{21, "SkipToFight"}},
       {{"Opening: red-corner presentation", 5},
        {"Opening: blue-corner presentation", 9},
        {"Opening: greeting", 13},
        {"First start", 20},
        {"Bell: round 1", 22.75}}},
      {"to the red walk-out early",
       big,
       {{4, "SkipToRedIntro"}},
       {{"Opening: red walk-out", 4 + next},
        {"Opening: blue walk-out", 9 + next},
        {"Opening: red-corner presentation", 15 + next},
        {"Opening: blue-corner presentation", 19 + next},
        {"Opening: greeting", 23 + next},
        {"First start", 30 + next},
        {"Bell: round 1", 32.75 + next}}},
      {"through the walk-outs",
       big,
       {{4, "SkipToRedIntro"}, {6, "SkipToBlueIntro"}, {8, "SkipToRC"}},
       {{"Opening: red walk-out", 4 + next},
        {"Opening: blue walk-out", 6 + next},
        {"Opening: red-corner presentation", 8 + next + 0.25},
        {"Opening: blue-corner presentation", 12 + next + 0.25},
        {"Opening: greeting", 16 + next + 0.25},
        {"First start", 23 + next + 0.25},
        {"Bell: round 1", 25.75 + next + 0.25}}},
      {"to the fight in the big arena", big, {{5, "SkipToFight"}}, {{"First start", 5}, {"Bell: round 1", 7.75}}},
      {"to the fight in training", training, {{2, "SkipToFight"}}, {{"First start", 2}, {"Bell: round 1", 4.75}}},
      {"intro skip",
       normal,
       {{1, "SkipIntro"}},
       {{"Opening: red-corner presentation", 1 + next + 0.25},
        {"Opening: blue-corner presentation", 5 + next + 0.25},
        {"Opening: greeting", 9 + next + 0.25},
        {"First start", 16 + next + 0.25},
        {"Bell: round 1", 18.75 + next + 0.25}}},
  };
}

TEST(SkipScript, SkipsJumpToTheSameStateAndNeverRunAStepTwice) {
  for (const SkipCase& c : SkipCases()) {
    OpeningScene scene(c.options);
    for (const Press& p : c.presses) {
      scene.RunUntil(p.at);
      // The operation is called by its name, and a refused call stops the whole test, since the
      // expected times would mean nothing without the press.
      ASSERT_TRUE(scene.skip->Call(p.operation)) << c.name;
    }
    // The latest bell in the table is at about 32.8 s, so by 45 s a leftover routine from the
    // unskipped opening would have logged its step a second time.
    scene.RunUntil(45);
    for (const char* step : kSteps) {
      // -1 marks a step the case does not list; listed times are positive, so the sign alone
      // decides between a count of 0 and of 1.
      double when = -1;
      for (const auto& [name, at] : c.expected) {
        // Compared as strings, because == on two const char* would compare addresses.
        if (std::string(name) == step) when = at;
      }
      EXPECT_EQ(scene.Count(step), when < 0 ? 0 : 1) << c.name << ": " << step;
      if (when >= 0) EXPECT_NEAR(scene.At(step), when, kFrameTolerance) << c.name << ": " << step;
    }
    // The state after the bell is the state of a fight that was not skipped.
    EXPECT_FALSE(scene.director->StartGameBool) << c.name;
    EXPECT_TRUE(scene.joyShow->Playing_Bool) << c.name;
    EXPECT_TRUE(scene.player1->activeSelf() && scene.player2->activeSelf()) << c.name;
    // The models of the opening must be gone once the real fighters stand in the ring, whichever
    // step the skip jumped over.
    EXPECT_FALSE(scene.model1->activeSelf() || scene.model2->activeSelf()) << c.name;
    EXPECT_TRUE(scene.mainCamera->activeSelf()) << c.name;
    EXPECT_FALSE(scene.Object("greetCam")->activeSelf()) << c.name;
  }
}

// Checks the buttons shortly after the big arena's steps: red walk-out at 9 s, blue walk-out at
// 14, red corner at 20. Button 4, the last digit, stays up beside the changing one until the
// red-corner presentation.
TEST(SkipScript, TheSkipButtonsFollowOneAnother) {
  OpeningOptions big;
  big.mode = "Career";
  big.bigArena = true;
  OpeningScene scene(big);
  // One digit per button in list order, '1' for shown, so a failure prints the state of the whole
  // row.
  auto shown = [&] {
    std::string s;
    for (eng::GameObject* b : scene.skipButtons) s += b->activeSelf() ? '1' : '0';
    return s;
  };
  scene.RunUntil(2.9);
  EXPECT_EQ(shown(), "00001");
  scene.RunUntil(3.1);
  EXPECT_EQ(shown(), "10001");  // button 0 while the red walk-out is awaited
  scene.RunUntil(9.1);
  EXPECT_EQ(shown(), "01001");  // 1 during the red walk-out
  scene.RunUntil(14.1);
  EXPECT_EQ(shown(), "00101");  // 2 during the blue walk-out
  scene.skip->SkipToNajava();
  EXPECT_EQ(shown(), "00011");  // only swaps 2 and 3
  scene.RunUntil(20.1);
  EXPECT_EQ(shown(), "00000");  // the red-corner presentation hides them all
  scene.skip->SkipToFight();
  // Counted without another frame: SkipToFight runs the first start inside the call.
  EXPECT_EQ(scene.Count("First start"), 1);
}

TEST(SkipScript, SkipToFightHidesTheCornerCamerasAndTheTrainingButton) {
  OpeningScene scene;
  eng::GameObject* training = scene.world.CreateObject("BtnGOTraining");
  scene.skip->BtnGOTraining = training;
  // Switched on by hand, since one second into the opening the corner camera is not up yet and the
  // check below would pass without the skip doing anything.
  scene.Object("CornerRedCam")->SetActive(true);
  scene.RunUntil(1);
  scene.skip->SkipToFight();
  EXPECT_TRUE(scene.director->SkipStartBool);
  EXPECT_FALSE(training->activeSelf());
  EXPECT_FALSE(scene.skipButtons[4]->activeSelf());
  EXPECT_FALSE(scene.Object("CornerRedCam")->activeSelf());
  EXPECT_FALSE(scene.Object("FirstStartCam")->activeSelf());
}

}  // namespace
