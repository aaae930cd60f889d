#include "match/StartScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "match/OpeningScene.h"
#include "platform/Audio.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "platform/Widgets.h"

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

struct ModeCase {
  const char* name;
  OpeningOptions options;
  std::vector<TimedStep> steps;
};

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
      for (const TimedStep& s : c.steps) expected |= std::string(step) == s.line;
      EXPECT_EQ(scene.Count(step), expected ? 1 : 0) << c.name << ": " << step;
    }
    // Every bell comes 2.75 s after the fighters leave their marks.
    EXPECT_NEAR(scene.At("Bell") - scene.At("First start"), 2.75, kFrameTolerance) << c.name;
    // Control is handed over.
    EXPECT_FALSE(scene.director->StartGameBool) << c.name;
    EXPECT_FALSE(scene.director->startDelayArmed()) << c.name;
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

TEST(StartScript, TheBellRingsOnTheBellSourceAndTheFightersLeaveTheirMarks) {
  OpeningScene scene;
  scene.Run(1.0);
  // Fighters moved about during the opening go back to the marks at the first start.
  scene.player1->transform().SetPosition({4, 0, 4});
  scene.RunUntil(20.0);
  const eng::Vec3 p1 = scene.player1->transform().position();
  EXPECT_NEAR(p1.x, 0, 0.1f);
  EXPECT_NEAR(p1.z, -3, 0.2f);
  EXPECT_TRUE(scene.director->startDelayArmed());
  EXPECT_TRUE(scene.director->StartGameBool);
  scene.RunUntil(23.0);
  int bells = 0;
  for (const eng::AudioPlay& p : eng::Audio::History()) bells += p.clip == "OpeningTest/Bell";
  EXPECT_EQ(bells, 1);
}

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

TEST(StartScript, BothFightersTauntWithOneNumberAndAnOwnWarmUpWins) {
  for (int run = 0; run < 6; ++run) {
    OpeningScene scene;
    for (int i = 0; i < run; ++i) eng::Random::Value();  // vary the draw
    scene.director->Player2AnimationWarmUpString = run % 2 ? "WarmingUpP2" : "";
    scene.Run(0.1);
    scene.player2->GetComponent<eng::Animator>()->SetInteger("TauntInt", 99);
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

TEST(StartScript, WithTheRefereeOffTheRingRefereeIsNeverShown) {
  for (const char* mode : {"QuickFight", "Multiplayer"}) {
    OpeningOptions o;
    o.mode = mode;
    o.online = std::string(mode) == "Multiplayer";
    o.refSetting = 1;
    OpeningScene scene(o);
    bool everShown = false;
    for (int f = 0; f < 60 * 25; ++f) {
      scene.world.Step(1.0f / 60.0f);
      everShown |= scene.refAI->activeSelf();
    }
    EXPECT_FALSE(everShown) << mode;
    ASSERT_EQ(scene.Count("First start"), 1) << mode;
  }
  // On: shown at the first start at the referee's greeting place.
  OpeningScene scene;
  scene.RunUntil(20.05);
  EXPECT_TRUE(scene.refAI->activeSelf());
  EXPECT_NEAR(scene.refAI->transform().position().x, 1, 1e-5f);
}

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
    EXPECT_EQ(eng::Time::timeScale(), c.opens ? 0.0f : 1.0f) << c.mode;
    EXPECT_EQ(eng::Prefs::GetInt("OptionsFirstTime"), c.seen || c.opens ? 1 : 0) << c.mode;
    if (!c.opens) continue;
    // Time stands still until the panel is closed; then the bell follows.
    scene.Run(5.0);
    EXPECT_EQ(scene.Count("Bell"), 0);
    scene.options->CloseUI();
    scene.Run(1.5);
    EXPECT_EQ(scene.Count("Bell"), 1);
    EXPECT_NEAR(scene.At("Bell"), start + 2.75, kFrameTolerance);
  }
}

TEST(StartScript, TrainingFightersCannotBeHurtAndTheClockIsHidden) {
  OpeningOptions o;
  o.mode = "Training";
  OpeningScene scene(o);
  // The fighters' health and attack data, as the set-up leaves them.
  for (eng::GameObject* f : {scene.player1, scene.player2}) {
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
    for (float d : f->GetComponent<mma::InputScript>()->AttackListDmg2) ASSERT_FLOAT_EQ(d, -1);
  }
}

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

TEST(StartScript, FreezingControlClearsTheRoundFlagsButNotInTheTutorial) {
  OpeningScene scene;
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

TEST(StartScript, BackOnTheMarksMeansOneAndAHalfUnitsForward) {
  OpeningScene scene;
  scene.RunUntil(21);
  scene.player1->transform().SetPosition({2, 0, 2});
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
  scene.director->TutorialBool = true;
  scene.Run(30);
  EXPECT_FALSE(scene.director->enabled());
  EXPECT_EQ(scene.Count("Opening"), 0);
  EXPECT_EQ(scene.Count("First start"), 0);
  EXPECT_TRUE(scene.model1->activeSelf());  // the tutorial keeps its models
}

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
  ~FightSceneOpening() override { eng::Log::RemoveListener(listener); }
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
  EXPECT_TRUE(director->JoystickShowS && director->JoystickShowS->Playing_Bool);
  EXPECT_TRUE(director->OptionsS && director->OptionsS->Playing_Bool);
  EXPECT_TRUE(director->MainCamera->GetComponent<mma::CameraScript>()->enabled());
  // The options panel picked the arena's crowd before the director started, which hid its HD part.
  const AI_Options* panel = director->OptionsS;
  ASSERT_NE(panel->currentCrowd, nullptr);
  const eng::GameObject* hd = eng::FindDeepChild(*panel->currentCrowd, "HDCrowd");
  ASSERT_NE(hd, nullptr);
  EXPECT_FALSE(hd->activeSelf());
}

TEST_F(FightSceneOpening, ItsSkipButtonGoesStraightToTheFight) {
  ASSERT_TRUE(world.LoadSceneNow("MMA_GameScene"));
  Run(3);
  ASSERT_TRUE(eng::Widgets::Press(world, "Fight/MatchHUD/SkipButtons/SkipBtn4"));
  Run(6);
  EXPECT_EQ(Count("First start"), 1);
  EXPECT_EQ(Count("Bell: round 1"), 1);
  EXPECT_EQ(Count("Opening: red-corner presentation"), 0);
}

}  // namespace
