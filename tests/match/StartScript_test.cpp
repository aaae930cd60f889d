/*
 * Runs the match director through a whole fight in simulated time: the opening of each mode, the
 * release to the first bell, the end of a round, the corner break, the decision and a quit that
 * counts as a loss. Tests use a hand-built opening scene, the authored fight scene, an opening
 * scene extended with what rounds need, or a bare controller object. Much of the evidence is the
 * director's log, where steps are found by the start of their line and timed, followed by checks
 * on the objects. Preferences, save files and the director's BetweenTheRoundBool outlive a single
 * scene, so fixtures that depend on stored values write them before building.
 */
#include "match/StartScript.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "fighters/AICombat.h"
#include "match/RoundTimer.h"
#include "fighters/CornerMiniGame.h"
#include "fighters/Controller.h"
#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "fighters/Tackle.h"
#include "match/Ending.h"
#include "match/OpeningScene.h"
#include "match/RoundPoints.h"
#include "match/WinBoard.h"
#include "match/WinningByPoints.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/CapsuleCollider.h"
#include "platform/Http.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/Widgets.h"
#include "support/LoopbackServer.h"

namespace {

using opening_test::OpeningOptions;
using opening_test::OpeningScene;

// One frame of tolerance: a wait resumes on the first frame at or after its time, and the bell
// counts frame times until their sum exceeds 2.75 s.
constexpr double kFrameTolerance = 1.0 / 60.0 + 0.006;  // the log rounds to hundredths

struct TimedStep {
  const char* line;  // the start of the director's log line
  double at;         // seconds after the director started
};

// Steps stand in time order and the list may not be empty: its last entry, the bell, decides how
// long the scene runs.
struct ModeCase {
  const char* name;
  OpeningOptions options;
  std::vector<TimedStep> steps;
};

// In the normal arena each corner camera comes 0.25 s before its presentation, a corner lasts 4 s
// and the greeting 7 s. The walk-outs of the big arena push the red corner from 5 to 20 s, so
// everything after it comes 15 s later as well. Online has no corner presentations and greets at 5
// s. Training goes straight to the first start at 9 s.
std::vector<ModeCase> ModeCases() {
  OpeningOptions normal;
  OpeningOptions big;
  big.mode = "Career";
  big.bigArena = true;
  OpeningOptions online;
  online.mode = "Multiplayer";
  online.online = true;
  OpeningOptions training;
  training.mode = "Training";
  return {
      {"offline, normal arena",
       normal,
       {{"Opening: red-corner camera", 4.75},
        {"Opening: red-corner presentation", 5},
        {"Opening: blue-corner camera", 8.75},
        {"Opening: blue-corner presentation", 9},
        {"Opening: greeting", 13},
        {"First start", 20},
        {"Bell: round 1", 22.75}}},
      {"big arena",
       big,
       {{"Opening: red walk-out", 9},
        {"Opening: blue walk-out", 14},
        {"Opening: red-corner camera", 19.75},
        {"Opening: red-corner presentation", 20},
        {"Opening: blue-corner camera", 23.75},
        {"Opening: blue-corner presentation", 24},
        {"Opening: greeting", 28},
        {"First start", 35},
        {"Bell: round 1", 37.75}}},
      {"online", online, {{"Opening: greeting", 5}, {"First start", 12}, {"Bell: round 1", 14.75}}},
      {"training", training, {{"First start", 9}, {"Bell: round 1", 11.75}}},
  };
}

// Checks three things per mode: listed steps come at their times, steps of other modes never run,
// and after the bell the player has control with the fight's interface up.
TEST(StartScript, TheOpeningOfEveryModeRunsItsStepsOnceAtTheirTimes) {
  const char* kAllSteps[] = {"Opening: red walk-out",
                             "Opening: blue walk-out",
                             "Opening: red-corner camera",
                             "Opening: red-corner presentation",
                             "Opening: blue-corner camera",
                             "Opening: blue-corner presentation",
                             "Opening: greeting",
                             "First start",
                             "Bell: round 1"};
  for (const ModeCase& c : ModeCases()) {
    OpeningScene scene(c.options);
    scene.RunUntil(c.steps.back().at + 10);  // well past the bell: nothing more may happen
    for (const TimedStep& s : c.steps) {
      EXPECT_NEAR(scene.At(s.line), s.at, kFrameTolerance) << c.name << ": " << s.line;
    }
    for (const char* step : kAllSteps) {
      bool expected = false;
      // The case's list decides whether a step is due; the comparison goes through std::string
      // because both sides are plain character pointers.
      for (const TimedStep& s : c.steps) expected |= std::string(step) == s.line;
      EXPECT_EQ(scene.Count(step), expected ? 1 : 0) << c.name << ": " << step;
    }
    // Every bell comes 2.75 s after the fighters leave their marks.
    EXPECT_NEAR(scene.At("Bell") - scene.At("First start"), 2.75, kFrameTolerance) << c.name;
    // Control is handed over.
    EXPECT_FALSE(scene.director->StartGameBool) << c.name;
    // The start delay is armed at the first start and must be used up by the bell, or it could
    // ring a second one.
    EXPECT_FALSE(scene.director->startDelayArmed()) << c.name;
    // A static member of the director, so it holds one value for whichever scene is running.
    EXPECT_FALSE(mma::StartScript::BetweenTheRoundBool) << c.name;
    EXPECT_TRUE(scene.joyShow->Playing_Bool) << c.name;
    EXPECT_TRUE(scene.options->Playing_Bool) << c.name;
    EXPECT_TRUE(scene.joystick->activeSelf()) << c.name;
    EXPECT_TRUE(scene.attackButtons->activeSelf()) << c.name;
    EXPECT_TRUE(scene.border->activeSelf()) << c.name;
    EXPECT_TRUE(scene.comboBar->activeSelf()) << c.name;
    EXPECT_TRUE(scene.clock->enabled()) << c.name;
    EXPECT_TRUE(scene.mainCamera->activeSelf()) << c.name;
    EXPECT_TRUE(scene.mainCamera->GetComponent<mma::CameraScript>()->enabled()) << c.name;
    EXPECT_TRUE(scene.player1->activeSelf() && scene.player2->activeSelf()) << c.name;
    EXPECT_FALSE(scene.model1->activeSelf() || scene.model2->activeSelf()) << c.name;
    EXPECT_FALSE(scene.director->blockRef) << c.name;
  }
}

// Looks at the stretch between the first start and the bell, when the fighters are already
// released but control is not yet handed over.
TEST(StartScript, TheBellRingsOnTheBellSourceAndTheFightersLeaveTheirMarks) {
  OpeningScene scene;
  scene.Run(1.0);
  // Fighters moved about during the opening go back to the marks at the first start.
  scene.player1->transform().SetPosition({4, 0, 4});
  scene.RunUntil(20.0);
  const eng::Vec3 p1 = scene.player1->transform().position();
  EXPECT_NEAR(p1.x, 0, 0.1f);
  // Wider than the tolerance for x, because the release walk goes along z and may already have
  // moved the fighter off the mark at -3.
  EXPECT_NEAR(p1.z, -3, 0.2f);
  EXPECT_TRUE(scene.director->startDelayArmed());
  EXPECT_TRUE(scene.director->StartGameBool);
  scene.RunUntil(23.0);
  int bells = 0;
  // Counts plays of the bell clip in the audio history, so a bell rung twice is noticed even if
  // the log has a single line.
  for (const eng::AudioPlay& p : eng::Audio::History()) bells += p.clip == "OpeningTest/Bell";
  EXPECT_EQ(bells, 1);
}

// Pins the distance from both sides: at 3.2 the walk stops, at 3.26 it goes on. The gap is set by
// hand during the walk and a single frame must be enough for the decision.
TEST(StartScript, TheReleaseWalkStopsCloserThanThreeAndAQuarter) {
  struct Case {
    float gapAfterRelease;
    bool stops;
  };
  const Case cases[] = {{3.2f, true}, {3.26f, false}, {1.0f, true}, {12.0f, false}};
  for (const Case& c : cases) {
    OpeningOptions o;
    o.mode = "Training";
    o.startGap = 30;  // the walk alone never brings them close
    OpeningScene scene(o);
    // Training has its first start at 9 s and its bell at 11.75, so 9.2 s is inside the walk.
    scene.RunUntil(9.2);
    ASSERT_TRUE(scene.director->StartGameBool);
    EXPECT_TRUE(scene.director->Player1_Animator->GetBool("StartFight"));
    scene.player1->transform().SetPosition({0, 0, 0});
    scene.player2->transform().SetPosition({0, 0, c.gapAfterRelease});
    scene.world.Step(1.0f / 60.0f);
    EXPECT_EQ(scene.director->StopBool, c.stops) << c.gapAfterRelease;
    EXPECT_EQ(scene.director->Player1_Animator->GetBool("StartFight"), !c.stops) << c.gapAfterRelease;
    EXPECT_EQ(scene.director->Player2_Animator->GetBool("StartFight"), !c.stops) << c.gapAfterRelease;
    EXPECT_EQ(scene.Count("Release walk stopped"), c.stops ? 1 : 0);
    // Never close: the bell clears the walk.
    scene.RunUntil(12.0);
    EXPECT_FALSE(scene.director->Player1_Animator->GetBool("StartFight"));
    EXPECT_FALSE(scene.director->Player2_Animator->GetBool("StartFight"));
  }
}

// Even runs leave fighter 2 without a warm-up of its own and expect the number of fighter 1 on
// both. Odd runs name one and expect fighter 2 to play that instead.
TEST(StartScript, BothFightersTauntWithOneNumberAndAnOwnWarmUpWins) {
  for (int run = 0; run < 6; ++run) {
    OpeningScene scene;
    // Takes a different count of values from the generator per run, so the director does not meet
    // the same random number each time.
    for (int i = 0; i < run; ++i) eng::Random::Value();  // vary the draw
    scene.director->Player2AnimationWarmUpString = run % 2 ? "WarmingUpP2" : "";
    scene.Run(0.1);
    // 99 lies outside the valid 0 to 6, so it shows afterwards whether the director wrote a number
    // to this fighter.
    scene.player2->GetComponent<eng::Animator>()->SetInteger("TauntInt", 99);
    // Just after the red-corner presentation at 5 s, while the overlay layer still plays the
    // taunt.
    scene.RunUntil(5.05);
    eng::Animator* a1 = scene.director->Player1_Animator;
    eng::Animator* a2 = scene.director->Player2_Animator;
    const int n = a1->GetInteger("TauntInt");
    ASSERT_GE(n, 0);
    ASSERT_LE(n, 6);
    const int overlay = a1->GetLayerIndex("Overlay");
    EXPECT_TRUE(a1->GetCurrentStateInfo(overlay).IsName("Taunt" + std::to_string(n)));
    if (run % 2) {
      EXPECT_TRUE(a2->GetCurrentStateInfo(overlay).IsName("WarmingUpP2"));
      EXPECT_EQ(a2->GetInteger("TauntInt"), 99);  // no numbered taunt for a fighter with its own
    } else {
      EXPECT_TRUE(a2->GetCurrentStateInfo(overlay).IsName("Taunt" + std::to_string(n)));
      EXPECT_EQ(a2->GetInteger("TauntInt"), n);
    }
    EXPECT_TRUE(a1->GetBool("ExitBool"));
    EXPECT_FALSE(a1->applyRootMotion);
  }
}

// Online and offline openings differ in their steps, so both are run with the setting that turns
// the referee off.
TEST(StartScript, WithTheRefereeOffTheRingRefereeIsNeverShown) {
  for (const char* mode : {"QuickFight", "Multiplayer"}) {
    OpeningOptions o;
    o.mode = mode;
    o.online = std::string(mode) == "Multiplayer";
    o.refSetting = 1;
    OpeningScene scene(o);
    bool everShown = false;
    // 25 s covers the first start in both modes, at 20 s offline and 12 s online. Looking after
    // each frame also catches a referee who appears for a moment and is hidden again.
    for (int f = 0; f < 60 * 25; ++f) {
      scene.world.Step(1.0f / 60.0f);
      everShown |= scene.refAI->activeSelf();
    }
    EXPECT_FALSE(everShown) << mode;
    // Without this, a scene that never got as far as the first start would pass for one that keeps
    // the referee hidden.
    ASSERT_EQ(scene.Count("First start"), 1) << mode;
  }
  // On: shown at the first start at the referee's greeting place.
  OpeningScene scene;
  // The counter-check with the default setting; three frames after the first start he must be
  // there.
  scene.RunUntil(20.05);
  EXPECT_TRUE(scene.refAI->activeSelf());
  EXPECT_NEAR(scene.refAI->transform().position().x, 1, 1e-5f);
}

// The panel opens 1.5 s after the first start, so the state is read 0.1 s before and after that
// moment. Opening it also stores that it has been seen; the online row neither opens it nor stores
// anything.
TEST(StartScript, TheOptionsPanelOpensByItselfOnlyOnTheFirstOfflineFight) {
  struct Case {
    const char* mode;
    bool online, seen, opens;
  };
  const Case cases[] = {
      {"QuickFight", false, false, true}, {"QuickFight", false, true, false}, {"Multiplayer", true, false, false}};
  for (const Case& c : cases) {
    OpeningOptions o;
    o.mode = c.mode;
    o.online = c.online;
    o.optionsSeen = c.seen;
    OpeningScene scene(o);
    const double start = c.online ? 12 : 20;
    scene.RunUntil(start + 1.4);
    EXPECT_FALSE(scene.optionsPanel->activeSelf()) << c.mode;
    scene.RunUntil(start + 1.6);
    EXPECT_EQ(scene.optionsPanel->activeSelf(), c.opens) << c.mode;
    // The open panel stops game time, and the director's waits with it.
    EXPECT_EQ(eng::Time::timeScale(), c.opens ? 0.0f : 1.0f) << c.mode;
    EXPECT_EQ(eng::Prefs::GetInt("OptionsFirstTime"), c.seen || c.opens ? 1 : 0) << c.mode;
    if (!c.opens) continue;
    // Time stands still until the panel is closed; then the bell follows.
    scene.Run(5.0);
    EXPECT_EQ(scene.Count("Bell"), 0);
    scene.options->CloseUI();
    // The panel opened 1.5 s into the 2.75 s before the bell, so 1.25 s remain once time runs
    // again, and 1.5 s is enough.
    scene.Run(1.5);
    EXPECT_EQ(scene.Count("Bell"), 1);
    // Still 2.75 s after the first start, however long the panel was open, because the log counts
    // game time.
    EXPECT_NEAR(scene.At("Bell"), start + 2.75, kFrameTolerance);
  }
}

// Starts the fighters with ordinary life and damage and checks that the training opening
// overwrites both, and that it hides the clock, its texts, the cheering and the button object.
TEST(StartScript, TrainingFightersCannotBeHurtAndTheClockIsHidden) {
  OpeningOptions o;
  o.mode = "Training";
  OpeningScene scene(o);
  // The fighters' health and attack data, as the set-up leaves them.
  for (eng::GameObject* f : {scene.player1, scene.player2}) {
    // 800 and -7.5 differ from the values expected later, so leaving them untouched cannot pass.
    // Both components are added before the first frame, since the director adjusts them at its
    // start.
    f->AddComponent<mma::HealthScript>()->StartLife = 800;
    f->AddComponent<mma::InputScript>()->AttackListDmg2.assign(300, -7.5f);
  }
  eng::GameObject* roundsText = scene.world.CreateObject("RoundsText");
  scene.clock->RoundsText = roundsText->AddComponent<eng::Text>();
  eng::GameObject* clockText = scene.world.CreateObject("ClockText");
  scene.clock->RoundTimerText = clockText->AddComponent<eng::Text>();
  eng::GameObject* cheer = scene.world.CreateObject("Cheering");
  scene.director->cheeringAudioP1 = cheer;
  scene.Run(0.1);
  EXPECT_EQ(scene.Count("Opening: training"), 1);
  EXPECT_FALSE(scene.btnGO->activeSelf());
  EXPECT_FALSE(scene.clock->enabled());
  EXPECT_FALSE(roundsText->activeSelf());
  EXPECT_FALSE(clockText->activeSelf());
  EXPECT_FALSE(cheer->activeSelf());
  for (eng::GameObject* f : {scene.player1, scene.player2}) {
    const auto* health = f->GetComponent<mma::HealthScript>();
    EXPECT_FLOAT_EQ(health->life, 100000);
    EXPECT_FLOAT_EQ(health->StartLife, 100000);
    EXPECT_EQ(health->MaxStepsCounter, 500);
    // Goes through the whole table, because one attack left at its old damage would still hurt.
    for (float d : f->GetComponent<mma::InputScript>()->AttackListDmg2) ASSERT_FLOAT_EQ(d, -1);
  }
}

// The label starts hidden, so the director has to show it as well as fill it in.
TEST(StartScript, TheOnlineOpeningNamesTheOpponent) {
  OpeningOptions o;
  o.mode = "Multiplayer";
  o.online = true;
  OpeningScene scene(o);
  eng::GameObject* label = scene.world.CreateObject("ConnText");
  auto* text = label->AddComponent<eng::Text>();
  label->SetActive(false);
  scene.director->playerConnText = text;
  scene.Run(0.1);
  EXPECT_TRUE(label->activeSelf());
  EXPECT_EQ(text->text, "Rivera connected...");
}

// The same call is made twice on a running fight. With the tutorial flag set the player keeps
// control; without it control, stick and clock go off together.
TEST(StartScript, FreezingControlClearsTheRoundFlagsButNotInTheTutorial) {
  OpeningScene scene;
  // Past the bell at 22.75 s, so there is control to take away.
  scene.RunUntil(23);
  ASSERT_TRUE(scene.joyShow->Playing_Bool);
  scene.director->TutorialBool = true;
  scene.director->DisableInputScript();
  EXPECT_TRUE(scene.joyShow->Playing_Bool);
  scene.director->TutorialBool = false;
  scene.director->DisableInputScript();
  EXPECT_FALSE(scene.joyShow->Playing_Bool);
  EXPECT_FALSE(scene.options->Playing_Bool);
  EXPECT_FALSE(scene.joystick->activeSelf());
  EXPECT_FALSE(scene.clock->enabled());
}

// PlayersOnStartPos places the fighters 1.5 units in front of their marks, towards each other: -3
// becomes -1.5 and 3 becomes 1.5. It also resets the animators and the time scale.
TEST(StartScript, BackOnTheMarksMeansOneAndAHalfUnitsForward) {
  OpeningScene scene;
  scene.RunUntil(21);
  scene.player1->transform().SetPosition({2, 0, 2});
  // A stray value, different from the 1 expected after the reset.
  scene.director->Player1_Animator->SetFloat("IdleFloat", 4);
  scene.director->PlayersOnStartPos();
  const eng::Vec3 p1 = scene.player1->transform().position();
  const eng::Vec3 p2 = scene.player2->transform().position();
  EXPECT_NEAR(p1.z, -3 + 1.5f, 1e-4f);
  EXPECT_NEAR(p2.z, 3 - 1.5f, 1e-4f);
  EXPECT_NEAR(p1.x, 0, 1e-4f);
  // The animators are reset with the values the set-up handed over.
  EXPECT_FLOAT_EQ(scene.director->Player1_Animator->GetFloat("IdleFloat"), 1);
  EXPECT_FLOAT_EQ(scene.director->Player2_Animator->GetFloat("IdleFloat"), 2);
  EXPECT_FLOAT_EQ(scene.director->Player1_Animator->GetFloat("MovementSpeed"), 1.2f);
  EXPECT_FLOAT_EQ(scene.director->Player2_Animator->GetFloat("Speed"), 1.1f);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

// The planted 2 must not survive the next recount. Nothing fills the count again here, so it ends
// at 0, and the object that counts has to be left switched on.
TEST(StartScript, TheRingCentreRecountsEverySecond) {
  OpeningScene scene;
  scene.Run(0.1);
  scene.middle->PlayersInTheRing = 2;
  scene.Run(1.0);
  EXPECT_EQ(scene.middle->PlayersInTheRing, 0);
  EXPECT_TRUE(scene.middle->gameObject()->activeSelf());
}

TEST(StartScript, InTheTutorialTheDirectorStagesNothing) {
  OpeningScene scene;
  // Set before the first frame, because the director decides at its start whether it stages an
  // opening. In the tutorial it switches itself off.
  scene.director->TutorialBool = true;
  // Longer than the 22.75 s of the normal opening, so any step of it would have shown up.
  scene.Run(30);
  EXPECT_FALSE(scene.director->enabled());
  EXPECT_EQ(scene.Count("Opening"), 0);
  EXPECT_EQ(scene.Count("First start"), 0);
  EXPECT_TRUE(scene.model1->activeSelf());  // the tutorial keeps its models
}

// Ends a running fight directly, without a knock-out or a decision, and expects control to be
// frozen along with the celebration.
TEST(StartScript, EndFightLetsTheFighterWithMoreLifeCelebrate) {
  OpeningScene scene;
  scene.RunUntil(23);
  scene.director->EndFight();
  // Without health components both have 0: a tie goes to player 2.
  EXPECT_TRUE(scene.director->Player2_Animator->GetBool("StopFightBool"));
  EXPECT_FALSE(scene.director->Player1_Animator->GetBool("StopFightBool"));
  EXPECT_FALSE(scene.joyShow->Playing_Bool);
}

}  // namespace

namespace {

// The fight scene as authored: the opening runs on its data, and its skip buttons reach the director.
class FightSceneOpening : public ::testing::Test {
 protected:
  // The choice of mode, fighters and arena has to be stored before the scene is loaded. Marking
  // the options panel as seen keeps it from opening after the first start and stopping time short
  // of the bell.
  FightSceneOpening() {
    eng::Prefs::DeleteAll();
    eng::SaveFiles::DeleteAll();
    eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", "QuickFight");
    eng::Prefs::SetString("Player1", "Alvaro_Cisneros");
    eng::Prefs::SetString("Player2", "Anders_Sjoberg");
    eng::Prefs::SetString("Map", "MediumArena");
    eng::Prefs::SetInt("OptionsFirstTime", 1);
    listener = eng::Log::AddListener([this](const eng::LogLine& l) { lines.push_back(l.text); });
  }
  // The listener writes into this object's list, so it must be gone before the list is.
  ~FightSceneOpening() override { eng::Log::RemoveListener(listener); }
  // rfind with position 0 tests only the beginning of the line. The count covers everything logged
  // since the fixture was built, whichever world logged it.
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& l : lines) n += l.rfind(prefix, 0) == 0;
    return n;
  }
  void Run(double seconds) {
    for (long f = 0, n = static_cast<long>(seconds * 60 + 0.5); f < n; ++f) world.Step(1.0f / 60.0f);
  }

  eng::World world{11};
  std::vector<std::string> lines;
  int listener = 0;
};

// Compares longer texts including the printed time, so here a step must be logged at exactly the
// expected hundredth of a second.
TEST_F(FightSceneOpening, TheAuthoredSceneOpensAndRingsTheBell) {
  ASSERT_TRUE(world.LoadSceneNow("MMA_GameScene"));
  Run(23);
  for (const char* step : {"Opening: red-corner presentation (5.00 s)", "Opening: blue-corner presentation (9.00 s)",
                           "Opening: greeting in the ring centre (13.00 s)",
                           "First start: fighters on their marks, release walk (20.00 s)",
                           "Bell: round 1, control to the player and the opponent (22.75 s)"}) {
    EXPECT_EQ(Count(step), 1) << step;
  }
  auto* director = world.FindObjectOfType<mma::StartScript>();
  ASSERT_NE(director, nullptr);
  // The pointer is tested first, so a reference missing from the authored scene is reported as a
  // failure instead of crashing.
  EXPECT_TRUE(director->JoystickShowS && director->JoystickShowS->Playing_Bool);
  EXPECT_TRUE(director->OptionsS && director->OptionsS->Playing_Bool);
  EXPECT_TRUE(director->MainCamera->GetComponent<mma::CameraScript>()->enabled());
  // The options panel picked the arena's crowd before the director started, which hid its HD part.
  const AI_Options* panel = director->OptionsS;
  ASSERT_NE(panel->currentCrowd, nullptr);
  // Searched at any depth below the crowd, as the part need not be a direct child.
  const eng::GameObject* hd = eng::FindDeepChild(*panel->currentCrowd, "HDCrowd");
  ASSERT_NE(hd, nullptr);
  EXPECT_FALSE(hd->activeSelf());
}

// The fight's interface (bars, stick, guard and dodge) stays away through the walk-outs, the corner
// presentations and the greeting of a plain and of the big arena, and is up from the bell on.
TEST_F(FightSceneOpening, TheFightInterfaceStaysAwayUntilTheBell) {
  const char* kInterface[] = {"Fight/HUD/Player1/LifeBar", "Fight/HUD/Player2/LifeBar", "Fight/HUD/Movement",
                              "Fight/HUD/Dodge/GuardBtn", "Fight/HUD/Dodge/DodgeBtn"};
  for (const char* map : {"MediumArena", "BigArena"}) {
    SCOPED_TRACE(map);
    eng::Prefs::SetString("Map", map);
    // A separate world per arena; the fixture's own world stays without a scene in this test.
    eng::World w{11};
    ASSERT_TRUE(w.LoadSceneNow("MMA_GameScene"));
    std::vector<eng::GameObject*> parts;
    for (const char* path : kInterface) {
      // Looked up right after loading, while the parts are expected to be hidden, and kept for the
      // checks on each frame.
      parts.push_back(w.Find(path));
      ASSERT_NE(parts.back(), nullptr) << path;
    }
    // The log list is shared by both arenas, so the second one must wait for a bell beyond those
    // already counted.
    const int bells = Count("Bell: round 1");
    std::string shownEarly;
    for (int f = 0; f < 60 * 60; ++f) {
      w.Step(1.0f / 60.0f);
      if (Count("Bell: round 1") > bells) break;  // the frame of the bell shows it
      for (const eng::GameObject* o : parts) {
        // activeInHierarchy also sees a part that is hidden through its parent. Only the first
        // early part is noted, with its time, to keep the message short.
        if (shownEarly.empty() && o->activeInHierarchy()) {
          shownEarly = o->name + " at " + std::to_string(w.clock.time);
        }
      }
    }
    // Tells a bell from a loop that merely ran out after 3600 frames, where the check for early
    // parts would prove nothing.
    ASSERT_EQ(Count("Bell: round 1"), bells + 1) << "no bell within a minute";
    EXPECT_EQ(shownEarly, "") << "shown before the bell";
    EXPECT_GT(Count("Opening: red-corner presentation"), 0);
    for (const eng::GameObject* o : parts) EXPECT_TRUE(o->activeInHierarchy()) << o->name << " not up after the bell";
  }
}

// Pressed at 3 s, the button brings the bell at 5.75 s. The run goes on to 9 s, past the 5 s at
// which the red-corner presentation would have come without the skip.
TEST_F(FightSceneOpening, ItsSkipButtonGoesStraightToTheFight) {
  ASSERT_TRUE(world.LoadSceneNow("MMA_GameScene"));
  Run(3);
  ASSERT_TRUE(eng::Widgets::Press(world, "Fight/MatchHUD/SkipButtons/SkipBtn4"));
  Run(6);
  EXPECT_EQ(Count("First start"), 1);
  EXPECT_EQ(Count("Bell: round 1"), 1);
  EXPECT_EQ(Count("Opening: red-corner presentation"), 0);
}

// A clinch still running when the round-end bell rings ends with the bell: the corner break does not
// start with the fighters locked together and the contest bar up.
TEST_F(FightSceneOpening, TheRoundEndBellEndsARunningClinch) {
  ASSERT_TRUE(world.LoadSceneNow("MMA_GameScene"));
  // Uses the skip button to get to a running round: 9 s in total, with the bell at about 5.75.
  Run(3);
  ASSERT_TRUE(eng::Widgets::Press(world, "Fight/MatchHUD/SkipButtons/SkipBtn4"));
  Run(6);
  ASSERT_EQ(Count("Bell: round 1"), 1);
  eng::GameObject* controller = world.Find("Controller");
  auto* controls = controller->GetComponent<mma::Controller>();
  auto* clock = controller->GetComponent<mma::RoundTimer>();
  ASSERT_NE(controls->MiniGameBorderScript, nullptr);
  const mma::CornerMiniGame& contest = *controls->MiniGameBorderScript;
  controls->ClinchFunction();
  Run(0.1);
  // The clinch must really be running, otherwise the bell would have nothing to end.
  ASSERT_TRUE(contest.Clich_Stay_Event);
  // The last displayed second of the round, in real time.
  clock->TimeInt = 0;
  clock->timer = 1.0f;
  clock->SpeedTime = 1;
  // Stops on the frame that logs the bell, so the checks below see the state the bell itself
  // leaves.
  for (int i = 0; i < 60 * 3 && Count("Round end: bell") == 0; ++i) world.Step(1.0f / 60.0f);
  ASSERT_EQ(Count("Round end: bell"), 1);
  EXPECT_EQ(Count("Contest: the bell ends the clinch"), 1);
  EXPECT_FALSE(contest.Clich_Stay_Event);
  EXPECT_FALSE(contest.gameObject()->activeSelf());
  // Gives the clinch's own endings time to come up; neither may be logged after the bell has
  // already ended it.
  Run(5);
  EXPECT_EQ(Count("Contest: clinch time is up"), 0);
  EXPECT_EQ(Count("Contest: clinch ends with a full bar"), 0);
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// The round side: the end of a round, the corner break, the decision after the last round and the
// quit that counts as a loss.

namespace {

using opening_test::OpeningOptions;
using opening_test::OpeningScene;

// The tests with this tolerance subtract two times that can each be a frame late, hence two frames
// instead of one.
constexpr double kCornerTolerance = 2.0 / 60.0 + 0.006;

// The opening scene with what the rounds add: both fighters' health and attack components, bodies
// and capsules, the scorecards, the decision, the end of the fight and the corner-break set. Every
// round is ended early by the options panel's round-ending button, so a round lasts the 9.51 s of
// its last ten displayed seconds.
class RoundsScene {
 public:
  // Adds to both fighters what the opening alone does not need, then fills in the director's
  // references for the break. This happens before the first frame, so the director starts with
  // everything in place.
  explicit RoundsScene(const OpeningOptions& o = {}) : scene(o) {
    eng::World& w = scene.world;
    for (eng::GameObject* f : {scene.player1, scene.player2}) {
      const bool ai = f == scene.player2;
      auto* body = f->AddComponent<eng::Rigidbody>();
      body->constraints = eng::RigidbodyConstraints::FreezeRotation;
      body->useGravity = false;
      auto* capsule = f->AddComponent<eng::CapsuleCollider>();
      capsule->center = {0, 0.9f, 0};
      auto* health = f->AddComponent<mma::HealthScript>();
      health->AIBool = ai;
      health->StartLife = 1000;
      health->StartEnergy = 500;
      health->PlayerAnimator = f->GetComponent<eng::Animator>();
      auto* input = f->AddComponent<mma::InputScript>();
      input->AI_Bool = ai;
      input->PlayerAnimator = health->PlayerAnimator;
      input->HealthScript = health;
      (ai ? health2 : health1) = health;
      (ai ? input2 : input1) = input;
    }
    // Linked in a second pass, because the cross-references need the components of both fighters
    // to exist.
    health1->this_InpustScript = input1;
    health2->this_InpustScript = input2;
    input1->OtherPlayerAnimC = input2->PlayerAnimator;
    input2->OtherPlayerAnimC = input1->PlayerAnimator;

    sitting1 = Mark("Player1SittingPos", {-3, 0, -3}, 45);
    sitting2 = Mark("Player2SittingPos", {3, 0, 3}, 225);
    refPos = Mark("BetweenTheRoundsRefPos", {0, 0, 2.5f}, 180);
    cornerSet = w.CreateObject("BetweenRoundAll");
    cornerSet->SetActive(false);
    glass = w.CreateObject("Glass");
    glass->SetActive(false);
    for (const char* n : {"NextRoundCam", "RedCornerCam", "BlueCornerCam"}) {
      // Created switched off, so a camera found on later was turned on by the director.
      eng::GameObject* c = w.CreateObject(n);
      c->AddComponent<eng::Camera>();
      c->SetActive(false);
    }
    scene.sounds->NewRoundSound = eng::AudioClips::Add("RoundsTest/BetweenRounds", 10.0f);
    // Drops what was played so far, so a later search of the history finds plays from this scene
    // alone.
    eng::Audio::ClearHistory();

    mma::StartScript* d = scene.director;
    d->BetweenRoundAllGO = cornerSet;
    d->Player1SittingPos = sitting1;
    d->Player2SittingPos = sitting2;
    d->GlasGO = glass;
    d->betweenTheRoundsRefPos = refPos;
    d->NextRoundCamGO = scene.Object("NextRoundCam");
    d->RedCornerCam = scene.Object("RedCornerCam");
    d->BlueCornerCam = scene.Object("BlueCornerCam");

    scoreBoard = w.CreateObject("ScoreBoard");
    scoreBoard->AddComponent<eng::Image>();
    scoreBoard->SetActive(false);
    points = scene.controller->AddComponent<mma::RoundPoints>();
    points->ScoreBoardGO = scoreBoard;
    // One slot per fighter for each of up to twelve rounds. They start hidden, and a slot that is
    // shown counts as filled.
    for (int i = 0; i < 12; ++i) {
      for (auto* slots : {&slots1, &slots2}) {
        eng::GameObject* slot = w.CreateObject("Score" + std::to_string(i));
        slot->SetActive(false);
        slots->push_back(slot->AddComponent<eng::Text>());
      }
    }
    points->RoundsTextPlayer1 = slots1;
    points->RoundsTextPlayer2 = slots2;
    decision = scene.controller->AddComponent<mma::WinningByPoints>();
    decision->Player1 = scene.player1;
    decision->Player2 = scene.player2;
    decision->SoundsGO = scene.Object("Sounds");
    ending = scene.controller->AddComponent<mma::Ending>();
    ending->Player1GO = scene.player1;
    ending->Player2GO = scene.player2;
    scene.clock->GameLogicGO = scene.controller;
    scene.clock->SpeedTime = 300;
  }

  // Runs until the log has a line starting with `prefix` (or the limit); its game time, -1 if none.
  double RunUntilLine(const std::string& prefix, double limit = 120) {
    const double start = scene.world.clock.time;
    size_t seen = 0;
    while (scene.world.clock.time - start < limit) {
      for (; seen < scene.lines.size(); ++seen) {
        // times runs parallel to the log. Lines logged between two steps get their entry only
        // after the next step, and until then they report -1.
        if (scene.lines[seen].rfind(prefix, 0) == 0) return times.size() > seen ? times[seen] : -1;
      }
      // Setting 300 takes the value out of the window from 3 to 4, so the branch stays quiet until
      // a new round brings it back there.
      if (scene.clock->enabled() && scene.clock->SpeedTime > 3 && scene.clock->SpeedTime < 4) {
        scene.clock->SpeedTime = 300;  // the round-ending button, once per round
      }
      scene.world.Step(1.0f / 60.0f);
      while (times.size() < scene.lines.size()) times.push_back(scene.world.clock.time);
    }
    return -1;
  }
  int Filled(const std::vector<eng::Text*>& slots) const {
    int n = 0;
    for (const eng::Text* t : slots) n += t->gameObject()->activeSelf();
    return n;
  }

  // Holds the world in which the constructor creates everything else; the pointers below do not
  // own what they point to.
  OpeningScene scene;
  mma::HealthScript *health1 = nullptr, *health2 = nullptr;
  mma::InputScript *input1 = nullptr, *input2 = nullptr;
  eng::GameObject *sitting1 = nullptr, *sitting2 = nullptr, *refPos = nullptr;
  eng::GameObject *cornerSet = nullptr, *glass = nullptr, *scoreBoard = nullptr;
  std::vector<eng::Text*> slots1, slots2;
  mma::RoundPoints* points = nullptr;
  mma::WinningByPoints* decision = nullptr;
  mma::Ending* ending = nullptr;
  // Entry i belongs to line i of the scene's log, filled in after the step that logged it.
  std::vector<double> times;  // game time of each log line

 private:
  // The yaw is in degrees about the vertical axis. The director copies position and facing from
  // such marks, so an empty object is enough.
  eng::GameObject* Mark(const char* name, eng::Vec3 at, float yaw) {
    eng::GameObject* m = scene.world.CreateObject(name);
    m->transform().SetPosition(at);
    m->transform().SetEulerAngles({0, yaw, 0});
    return m;
  }
};

// Measures the steps from the bell that ends round 1. The break itself takes 14 s, and the usual
// 2.75 s from the marks to the bell make 16.75.
TEST(StartScriptRounds, TheCornerBreakRunsItsStepsFromTheBellToTheNextBellIn16_75Seconds) {
  RoundsScene r;
  ASSERT_GT(r.RunUntilLine("Bell: round 1"), 0);
  // Set after the first bell, so they are the strikes this round is scored by: 3 against 5 gives 9
  // to 10 points.
  r.input1->RoundHits = 3;
  r.input2->RoundHits = 5;
  const double bell = r.RunUntilLine("Round end: bell, strikes landed 3-5");
  ASSERT_GT(bell, 0);

  // The round's end freezes the fight and scores the round at once.
  EXPECT_TRUE(mma::StartScript::BetweenTheRoundBool);
  EXPECT_TRUE(r.input1->NotBetweenTheRounds);
  EXPECT_TRUE(r.input2->NotBetweenTheRounds);
  EXPECT_FALSE(r.scene.clock->enabled());
  EXPECT_FALSE(r.input1->enabled());
  EXPECT_TRUE(r.health1->BetweenTheRoundsRegen);
  // The counters start again from zero, but only after the bell line and the scorecards have used
  // them.
  EXPECT_EQ(0, r.input1->RoundHits);
  EXPECT_EQ("9", r.slots1[0]->text);
  EXPECT_EQ("10", r.slots2[0]->text);
  EXPECT_TRUE(r.scoreBoard->activeSelf());

  struct Step {
    const char* line;
    double after;  // seconds after the round-end bell
  } steps[] = {{"Corner break: fighters on their stools", 3.0},
               {"Corner break: blue-corner view", 9.0},
               {"Corner break: red-corner view", 11.0},
               {"Corner break: back to the ring", 14.0},
               {"Bell: round 2", 16.75}};
  for (const Step& s : steps) {
    const double at = r.RunUntilLine(s.line, 20);
    ASSERT_GT(at, 0) << s.line;
    // Each step is compared with the bell, not with the step before it, so small delays cannot add
    // up unnoticed.
    EXPECT_NEAR(s.after, at - bell, kCornerTolerance) << s.line;
    if (std::string(s.line).find("stools") != std::string::npos) {
      // On the stools: the corner set, the glass, the referee at his mark, the next-round camera.
      EXPECT_TRUE(r.cornerSet->activeSelf());
      EXPECT_TRUE(r.glass->activeSelf());
      EXPECT_TRUE(r.scene.ref->activeSelf());
      EXPECT_FALSE(r.scene.refAI->activeSelf());
      EXPECT_TRUE(r.scene.director->blockRef);
      EXPECT_NEAR(0, eng::Distance(r.refPos->transform().position(), r.scene.ref->transform().position()), 1e-4f);
      EXPECT_NEAR(0, eng::Distance(r.sitting1->transform().position(), r.scene.player1->transform().position()), 1e-4f);
      EXPECT_TRUE(r.scene.Object("NextRoundCam")->activeSelf());
      EXPECT_FALSE(r.scene.mainCamera->activeSelf());
      // Kinematic bodies are not moved by physics, which keeps the fighter on his stool; the end
      // of the break has to undo this.
      EXPECT_TRUE(r.scene.player1->GetComponent<eng::Rigidbody>()->isKinematic);
    }
    if (std::string(s.line).find("back to the ring") != std::string::npos) {
      // Looser than on the stools, because the walk towards the centre starts in the same step.
      EXPECT_LT(eng::Distance(r.scene.director->StartPosPlayer1, r.scene.player1->transform().position()), 0.05f);
      EXPECT_LT(eng::Distance(r.scene.director->StartPosPlayer2, r.scene.player2->transform().position()), 0.05f);
      EXPECT_TRUE(r.scene.player1->GetComponent<eng::Animator>()->GetBool("StartFight"));
    }
  }
  // Back in the ring for the next round.
  EXPECT_FALSE(mma::StartScript::BetweenTheRoundBool);
  EXPECT_TRUE(r.scene.clock->enabled());
  EXPECT_EQ(2, r.scene.clock->RoundsInt1);
  EXPECT_FALSE(r.cornerSet->activeSelf());
  EXPECT_FALSE(r.glass->activeSelf());
  EXPECT_FALSE(r.scene.ref->activeSelf());
  EXPECT_TRUE(r.scene.refAI->activeSelf());
  EXPECT_FALSE(r.scene.director->blockRef);
  EXPECT_FALSE(r.health1->BetweenTheRoundsRegen);
  EXPECT_FALSE(r.input1->NotBetweenTheRounds);
  EXPECT_TRUE(r.scene.mainCamera->activeSelf());
  EXPECT_FALSE(r.scene.player1->GetComponent<eng::Rigidbody>()->isKinematic);

  // The between-rounds music one second after the bell.
  double music = -1;
  for (const eng::AudioPlay& p : eng::Audio::History()) {
    // Keeps the time of the first play and ignores later ones.
    if (p.clip == "RoundsTest/BetweenRounds" && music < 0) music = p.time;
  }
  EXPECT_NEAR(1.0, music - bell, kCornerTolerance);
}

// First checks the calculation alone, then its use in the corner. Row 1: life 50 and pool 100 give
// 0.8 * (50 / 6 + 100 / 12) = 13.33. Its stamina of 60 doubles to 120 and is capped at 100.
// lifeFloat2 is the amount times the new stamina over the pool, so row 2 gives 13.33 * 75 / 100 =
// 10.
TEST(StartScriptRounds, TheCornerRegeneratesLifeAndStaminaByTheFightersState) {
  struct Case {
    float life, startEnergy;
    float amount, newStartEnergy, lifeFloat2;
  } cases[] = {
      // four fifths of life / 6 + pool / 12
      {50, 60, 13.3333f, 100, 13.3333f},  // doubled stamina pool, capped at the pool
      {50, 30, 13.3333f, 75, 10.0f},      // doubled, then raised to the floor of 75
      {100, 40, 20.0f, 80, 16.0f},
      {0, 100, 6.6667f, 100, 6.6667f},
  };
  for (const Case& c : cases) {
    const mma::CornerRegen g = mma::CornerRegeneration(c.life, 100, c.startEnergy, 100);
    EXPECT_NEAR(c.amount, g.amount, 1e-3f) << c.life << " " << c.startEnergy;
    EXPECT_NEAR(c.newStartEnergy, g.startEnergy, 1e-3f) << c.life << " " << c.startEnergy;
    EXPECT_NEAR(c.lifeFloat2, g.lifeFloat2, 1e-3f) << c.life << " " << c.startEnergy;
  }

  // In the corner: life grows by the amount times the defence factor, stamina by 250 up to the pool.
  RoundsScene r;
  // Lets the start of the components pass first, so it cannot overwrite the values set below.
  r.scene.Run(1);
  r.health1->StartLife = 100;
  r.health1->life = 50;
  r.health1->StartEnergy = 60;
  r.health1->MaxEnergyPool = 100;
  r.health1->energy = 20;
  r.health1->DefenceValue = 0.8f;
  r.health2->StartLife = 100;
  r.health2->life = 95;
  r.health2->StartEnergy = 30;
  r.health2->MaxEnergyPool = 100;
  r.health2->energy = 10;
  r.health2->DefenceValue = 1;
  r.health1->SpeedReducedMultiplierF = r.health2->SpeedReducedMultiplierF = 0.15f;  // a slow motion cut at the bell
  // Called directly, without playing a round; the results are there as soon as the call returns.
  r.scene.director->NextRound1();
  EXPECT_FLOAT_EQ(1, r.health1->SpeedReducedMultiplierF);
  EXPECT_FLOAT_EQ(1, r.health2->SpeedReducedMultiplierF);
  EXPECT_NEAR(13.3333f, r.scene.director->cornerLife1(), 1e-3f);
  // cornerLife1 is the amount before the defence factor, so life grows by 13.33 * 0.8 to about
  // 60.67.
  EXPECT_NEAR(50 + 13.3333f * 0.8f, r.health1->life, 1e-3f);
  EXPECT_FLOAT_EQ(100, r.health1->StartEnergy);
  EXPECT_FLOAT_EQ(100, r.health1->energy);
  // The same formula written as 0.25 / 1.5 = 1/6 and 0.25 / 3 = 1/12. Life 95 gives 19.33, which
  // would lead to 114.33 and is therefore capped at 100.
  EXPECT_NEAR(0.8f * (0.25f * 95 / 1.5f + 0.25f * 100 / 3), r.scene.director->cornerLife2(), 1e-3f);
  EXPECT_FLOAT_EQ(100, r.health2->life);  // capped at the maximum
  EXPECT_FLOAT_EQ(75, r.health2->StartEnergy);
  // 10 + 250 is cut at the fighter's new stamina of 75, not at the pool of 100.
  EXPECT_FLOAT_EQ(75, r.health2->energy);
}

// The last round goes into the decision unscored. Offline 11 of 12 rounds count, 5 even and 6 odd:
// player 1 gets 5 * 10 + 6 * 9 = 104, player 2 gets 5 * 8 + 6 * 10 = 100. Online 5 of 6 rounds
// count and give 47 to 46.
TEST(StartScriptRounds, AfterTheLastRoundTheDecisionCountsTheScorecardsOfTheRoundsBeforeIt) {
  struct Case {
    const char* name;
    OpeningOptions options;
    int rounds;
  } cases[] = {{"offline", {}, 12}, {"online", {}, 6}};
  cases[1].options.mode = "Multiplayer";
  cases[1].options.online = true;
  for (Case& c : cases) {
    RoundsScene r(c.options);
    ASSERT_GT(r.RunUntilLine("Bell: round 1"), 0) << c.name;
    // Player 2 wins the odd rounds, player 1 (with a knock-down of player 2) the even ones.
    for (int round = 1; round <= c.rounds; ++round) {
      // Set anew in each round, since the end of a round clears the hits. The knock-down costs
      // player 2 one more point, so an even round ends 10 to 8.
      r.input1->RoundHits = round % 2 == 0 ? 4 : 1;
      r.input2->RoundHits = 2;
      if (round % 2 == 0) r.points->ExtraMinuesPlayer2 = 1;
      // No bell follows the last round, so there the decision is awaited.
      const std::string next = round < c.rounds ? "Bell: round " + std::to_string(round + 1) : "Decision: player";
      ASSERT_GT(r.RunUntilLine(next, 40), 0) << c.name << " round " << round;
    }
    const int scored = c.rounds - 1;
    EXPECT_EQ(scored, r.Filled(r.slots1)) << c.name;
    EXPECT_EQ(scored, r.Filled(r.slots2)) << c.name;
    EXPECT_EQ(scored, r.points->RoundCounter) << c.name;
    const int evens = scored / 2, odds = scored - evens;
    EXPECT_EQ(evens * 10 + odds * 9, r.decision->Player1Points2) << c.name;
    EXPECT_EQ(evens * 8 + odds * 10, r.decision->Player2Points2) << c.name;
    EXPECT_TRUE(r.ending->endStarted()) << c.name;
    EXPECT_TRUE(r.ending->WinnerByDecissionBool) << c.name;
    // Equal points would go to player 1, whereas EndFight gives a tie in life to player 2.
    EXPECT_EQ(r.decision->Player1Points2 >= r.decision->Player2Points2, r.ending->Player1WinsBool) << c.name;
    EXPECT_FALSE(r.scene.clock->enabled());
    EXPECT_FALSE(r.scene.director->enabled());
  }
}

// Starts a ground phase in round 1 and lets the round run out. The bell has to end the phase for
// both fighters before the break moves them to their stools.
TEST(StartScriptRounds, ARoundEndingDuringAGroundPhaseEndsThePhaseAndItsPendingStepsStayIdle) {
  RoundsScene r;
  ASSERT_GT(r.RunUntilLine("Bell: round 1"), 0);
  auto* computer = r.scene.player2->AddComponent<mma::AICombat>();
  // Switched off so that the computer makes no moves of its own; the test needs only its ground
  // flag.
  computer->SetEnabled(false);
  eng::GameObject* groundBar = r.scene.world.CreateObject("GroundBar");
  auto* ground1 = r.scene.player1->AddComponent<mma::Tackle>();
  auto* ground2 = r.scene.player2->AddComponent<mma::Tackle>();
  ground2->AiBool = true;
  for (mma::Tackle* t : {ground1, ground2}) {
    t->Player1GO = r.scene.player1;
    t->Player2GO = r.scene.player2;
    t->GroundBarGO = groundBar;
  }
  ground1->ActivateGroundLogic();
  r.scene.world.Step(1.0f / 60.0f);
  // Confirms that the phase began, since the same flag is expected to be false after the bell.
  ASSERT_TRUE(computer->GroundBool2);
  ASSERT_GT(r.RunUntilLine("Round end: bell"), 0);
  // The director ended the phase at once and froze both fighters.
  EXPECT_FALSE(computer->GroundBool2);
  EXPECT_FALSE(groundBar->activeSelf());
  EXPECT_TRUE(r.scene.player1->GetComponent<eng::Animator>()->GetBool("RejectTacle"));
  EXPECT_TRUE(r.scene.player1->GetComponent<eng::Rigidbody>()->isKinematic);
  EXPECT_TRUE(r.scene.player2->GetComponent<eng::Rigidbody>()->isKinematic);
  // A fighter taken from the ground must be back at standing height, or he would enter the break
  // too low.
  EXPECT_FLOAT_EQ(mma::kStandingRootHeight, r.scene.player1->transform().position().y);
  // Steps still pending from the phase wake in the corner and do nothing.
  ground1->DelayShoBorder();
  ground1->EndGroundDelay(1.0f);
  ASSERT_GT(r.RunUntilLine("Corner break: fighters on their stools", 5), 0);
  EXPECT_FALSE(groundBar->activeSelf());
  EXPECT_FALSE(computer->enabled());
  ASSERT_GT(r.RunUntilLine("Bell: round 2", 20), 0);
  EXPECT_FALSE(computer->GroundBool2);
}

// The quit that counts as a loss: the "Controller" object with the director only.
class StartScriptQuit : public ::testing::Test {
 protected:
  // Writes the stored values first and creates the director afterwards. Tests that need their own
  // settings make them before calling this.
  void Build(const char* mode) {
    eng::Prefs::DeleteAll();
    eng::SaveFiles::DeleteAll();
    eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", mode);
    eng::Prefs::SetString("Current_Career_Fighter", "Sam_Rookie");
    // The counters start at values that show a change: one more loss makes 4, the streak of 4
    // falls to 0 and the stage of 7 drops to 6.
    eng::Prefs::SetInt("!MP_USERID", 4711);
    eng::Prefs::SetInt("MultiplayerLooses", 3);
    eng::Prefs::SetInt("MultiplayerWinStreak", 4);
    eng::Prefs::SetInt("StageCounterMultiplayer", 7);
    controller = world.CreateObject("Controller");
    director = controller->AddComponent<mma::StartScript>();
    director->TutorialBool = true;  // no opening
    ending = controller->AddComponent<mma::Ending>();
    world.Step(1.0f / 60.0f);
    // With the tutorial flag the director switched itself off in the frame before; it is turned on
    // again so that the quit reaches an enabled component.
    director->SetEnabled(true);
  }
  // Requests and setting overrides are global, so without this the next test would still point at
  // a server that no longer exists.
  void TearDown() override {
    eng::Http::Shutdown();
    eng::Settings::ClearOverrides();
  }
  // -100 cannot be a real count, so it stands for an entry that was never written.
  static int Load(const std::string& tag, int def = -100) {
    return eng::SaveFiles::LoadInt("Sam_Rookie.txt?tag=" + tag, def);
  }
  // Online counters go to the online fighter's record, whoever fights the career.
  static int LoadOnline(const std::string& tag, int def = -100) {
    return eng::SaveFiles::LoadInt("My_Multiplayer_Fighter.txt?tag=" + tag, def);
  }

  eng::World world{9};
  eng::GameObject* controller = nullptr;
  mma::StartScript* director = nullptr;
  mma::Ending* ending = nullptr;
};

// The stage must survive: a quit costs a loss and a fight, not progress in the career. The online
// counters stay as they were.
TEST_F(StartScriptQuit, ACareerQuitCountsALossAndAFightAndKeepsTheStage) {
  Build("Career");
  eng::SaveFiles::Save("Sam_RookieCareer.txt?tag=CareerStage", 5);
  eng::SaveFiles::Save("Sam_Rookie.txt?tag=Career_Loses", 2);
  world.SendApplicationQuit();
  EXPECT_EQ(3, Load("Career_Loses"));
  EXPECT_EQ(1, Load("Career_TotalFights"));  // created at 1
  EXPECT_EQ(5, eng::SaveFiles::LoadInt("Sam_RookieCareer.txt?tag=CareerStage"));
  EXPECT_EQ(-100, Load("Multiplayer_Loses"));
  EXPECT_EQ(3, eng::Prefs::GetInt("MultiplayerLooses"));

  // Without a career stage the career quit records nothing.
  eng::SaveFiles::Delete("Sam_RookieCareer.txt?tag=CareerStage");
  // Quits again with the stage entry gone. The count staying at 3 shows that the entry decides
  // whether a career loss is booked.
  world.SendApplicationQuit();
  EXPECT_EQ(3, Load("Career_Loses"));
}

TEST_F(StartScriptQuit, AnOnlineQuitBooksTheLossWithoutACareerStageAndPostsItOnce) {
  testsupport::LoopbackServer server;
  ASSERT_TRUE(server.ok());
  // The reply is set up before the quit, because the post goes out while the quit is handled.
  server.Reply("/boxing/mp_fight.php", 200, "ok");
  // Both overrides come before Build, so they are in place before the director exists.
  eng::Settings::Set("GameServerUrl", server.url());
  eng::Settings::Set("DeviceIdOverride", "feedc0de12345678");
  Build("Multiplayer");  // the online fighter has no career file
  world.SendApplicationQuit();
  EXPECT_EQ(4, eng::Prefs::GetInt("MultiplayerLooses"));
  EXPECT_EQ(0, eng::Prefs::GetInt("MultiplayerWinStreak"));
  EXPECT_EQ(6, eng::Prefs::GetInt("StageCounterMultiplayer"));
  EXPECT_EQ(1, LoadOnline("Multiplayer_Loses"));
  EXPECT_EQ(1, LoadOnline("Multiplayer_TotalFights"));
  // The missing wins entry is created at 0 beside the loss, whereas an existing one is kept, as
  // the second quit below shows.
  EXPECT_EQ(0, LoadOnline("Multiplayer_Wins"));
  EXPECT_EQ(-100, Load("Multiplayer_Loses"));
  EXPECT_EQ(-100, Load("Career_Loses"));
  EXPECT_TRUE(director->onlineLossSent());

  // The post is under way without another frame: a quit has none.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (server.RequestCount() == 0 && std::chrono::steady_clock::now() < deadline) eng::Http::Update();
  // The wait above runs on real time with a limit of 5 s, because the request crosses a real local
  // connection that simulated frames do not advance.
  const auto posts = server.RequestsTo("/boxing/mp_fight.php");
  ASSERT_EQ(1u, posts.size());
  EXPECT_EQ("POST", posts[0].method);
  const std::vector<std::pair<std::string, std::string>> fields = {
      {"mpb_user_id", "4711"}, {"fight_status", "0"}, {"mxp", "0"}, {"boxing_device_id", "feedc0de12345678"}};
  // Compares lists of pairs, so the order of the fields counts as well as their values.
  EXPECT_EQ(fields, posts[0].fields);

  // A second quit books another loss but sends no second post.
  eng::SaveFiles::Save("My_Multiplayer_Fighter.txt?tag=Multiplayer_Wins", 6);
  world.SendApplicationQuit();
  // Keeps both the network and the world going for a while, so a second post would have the chance
  // to arrive before the count.
  for (int i = 0; i < 200; ++i) {
    eng::Http::Update();
    world.Step(1.0f / 60.0f);
  }
  EXPECT_EQ(1u, server.RequestsTo("/boxing/mp_fight.php").size());
  EXPECT_EQ(2, LoadOnline("Multiplayer_Loses"));
  EXPECT_EQ(6, LoadOnline("Multiplayer_Wins"));
}

// The career stage is stored here, so the mode alone keeps the first quit from booking. The second
// quit comes after player 1 has won, when there is no loss left to record.
TEST_F(StartScriptQuit, OtherModesAndAFinishedFightBookNothing) {
  Build("QuickFight");
  eng::SaveFiles::Save("Sam_RookieCareer.txt?tag=CareerStage", 5);
  world.SendApplicationQuit();
  EXPECT_EQ(-100, Load("Career_Loses"));
  EXPECT_EQ(-100, Load("Multiplayer_Loses"));

  eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", "Career");
  ending->Player1WinsBool = true;
  ending->KO_Bool = true;
  ending->StartEndScene(6);
  world.SendApplicationQuit();
  EXPECT_EQ(-100, Load("Career_Loses"));
  EXPECT_EQ(-100, Load("Career_TotalFights"));
}

// A loss the player leaves during the ending is still a loss; once the board has booked the
// result, leaving books nothing more.
TEST_F(StartScriptQuit, ALossLeftDuringTheEndingIsBookedOnce) {
  Build("Career");
  eng::SaveFiles::Save("Sam_RookieCareer.txt?tag=CareerStage", 5);
  eng::Prefs::SetInt("My_Selected_Opponent_Career_Stage", 5);
  ending->Player1WinsBool = false;
  ending->KO_Bool = true;
  ending->StartEndScene(6);
  world.SendApplicationQuit();
  EXPECT_EQ(1, Load("Career_Loses"));
  EXPECT_EQ(1, Load("Career_TotalFights"));
  EXPECT_EQ(5, eng::SaveFiles::LoadInt("Sam_RookieCareer.txt?tag=CareerStage"));

  eng::GameObject* boardGO = world.CreateObject("WinBoardUI");
  // Kept off while its references are filled in, so that the board starts complete when it is
  // switched on below.
  boardGO->SetActive(false);
  auto* board = boardGO->AddComponent<mma::WinBoard>();
  board->GameLogicGO = controller;
  ending->WinboardGO = boardGO;
  boardGO->SetActive(true);
  world.Step(1.0f / 60.0f);
  // The flag tells the quit that the result is already recorded, which is why the last one leaves
  // the counters at 2.
  ASSERT_TRUE(board->resultBooked());
  EXPECT_EQ(2, Load("Career_Loses"));  // the board's own booking
  world.SendApplicationQuit();
  EXPECT_EQ(2, Load("Career_Loses"));
  EXPECT_EQ(2, Load("Career_TotalFights"));
}

}  // namespace
