/*
 * Follows a knockout through to its end: the fight's components and interface go off, replay and
 * celebration cameras take turns, and then come either the winner cameras or the next fight. The
 * fixture wires every object by hand while the controller and the fighters are inactive, so each
 * test calls Open first and the components start with their references set. Tests then call Win
 * and the replay steps directly and let Step move the clock between checks. What happened is read
 * from object activity, animator states and captured log lines.
 */
#include "match/WinScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/Controller.h"
#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "fighters/TouchScript.h"
#include "match/ReplayCams.h"
#include "match/ReplayScript.h"
#include "match/RoundTimer.h"
#include "match/Sounds.h"
#include "match/StartScript.h"
#include "platform/Animator.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace {

using namespace mma;
constexpr float kFrame = 1.0f / 60.0f;

// The fight scene's controller with the scene-bound win sequence, two fighters, the cameras and
// the interface parts the sequence switches.
class WinSequence : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registered before the world gets its first object, so lines logged while the scene is built
    // are captured too. The callback holds this, which is why TearDown has to remove it before the
    // fixture is gone.
    listener = eng::Log::AddListener([this](const eng::LogLine& l) { lines.push_back(l); });
    for (int i = 1; i <= 2; ++i) {
      eng::GameObject* f = world.CreateObject("Player" + std::to_string(i));
      f->tag = f->name;
      f->SetActive(false);
      f->AddComponent<eng::Animator>()->controller = "NewBoxerAC 1";
      f->AddComponent<InputScript>();
      f->AddComponent<HealthScript>();
      // Only the second fighter carries the AI components, so tests read them from index 1, while
      // its name and tag are Player2.
      if (i == 2) {
        f->AddComponent<AICombat>();
        f->AddComponent<AIMovement>();
      }
      fighters.push_back(f);
    }
    for (const char* name :
         {"MainCamera", "ReplayCam1", "ReplayCam2", "ReplayCam3", "CelebrationWin", "CelebrationLoose", "WinCamera1",
          "WinCamera2", "Logo",       "Confetti",   "Border",     "BigBorder",      "Buttons",          "Buttons1",
          "Buttons2",   "Buttons3",   "KOBar1",     "KOBar2",     "SuperPunch",     "SoundsGO",         "Whoosh"}) {
      // The map key is also the object's name. Below, operator[] would insert a null pointer for a
      // misspelled key, while Shown uses at and throws, so a wrong name cannot pass as a hidden
      // object.
      objects[name] = world.CreateObject(name);
    }
    for (const char* cam : {"ReplayCam1", "ReplayCam2", "ReplayCam3"}) objects[cam]->AddComponent<ReplayCams>();
    objects["Logo"]->AddComponent<eng::Animator>()->controller = "Referee";
    for (const char* s : {"SoundsGO", "Whoosh"}) {
      objects[s]->AddComponent<eng::AudioSource>()->playOnAwake = false;
      auto* sounds = objects[s]->AddComponent<Sounds>();
      sounds->BoxLogoSound = eng::AudioClips::Add("WinTest Whoosh", 0.8f);
      sounds->WinSound = eng::AudioClips::Add("WinTest Jingle", 2.0f);
    }
    // MainCamera and ReplayCam1 stay on. Later checks that they were hidden mean something only
    // because they start visible.
    objects["ReplayCam2"]->SetActive(false);
    objects["ReplayCam3"]->SetActive(false);
    objects["CelebrationWin"]->SetActive(false);
    objects["CelebrationLoose"]->SetActive(false);
    objects["WinCamera1"]->SetActive(false);
    objects["WinCamera2"]->SetActive(false);
    objects["Confetti"]->SetActive(false);

    controller = world.CreateObject("Controller");
    controller->SetActive(false);
    start = controller->AddComponent<StartScript>();
    control = controller->AddComponent<Controller>();
    timer = controller->AddComponent<RoundTimer>();
    touch = controller->AddComponent<TouchScript>();
    win = controller->AddComponent<WinScript>();
    replay = controller->AddComponent<ReplayScript>();
    // Both scripts get the same objects. WinCamera1 is shared on purpose: it comes on at the end
    // of the celebration and goes off again when WinCamera2 takes over.
    win->Player1 = replay->Player1 = fighters[0];
    win->Player2 = replay->Player2 = fighters[1];
    win->OldCarema = replay->MainCamera = objects["MainCamera"];
    win->WinCamera1 = replay->WinCamera1 = objects["WinCamera1"];
    win->WinCamera2 = objects["WinCamera2"];
    win->HidePlayerBorder = objects["Border"];
    win->BigBorderGO = objects["BigBorder"];
    win->ButtonsGO = objects["Buttons"];
    win->ButtonsGO1 = objects["Buttons1"];
    win->ButtonsGO2 = objects["Buttons2"];
    win->ButtonsGO3 = objects["Buttons3"];
    win->KOBarBorder1 = objects["KOBar1"];
    win->KOBarBorder2 = objects["KOBar2"];
    win->SuperPunchBorder = objects["SuperPunch"];
    replay->ReplayCam1 = objects["ReplayCam1"];
    replay->ReplayCam2 = objects["ReplayCam2"];
    replay->ReplayCam3 = objects["ReplayCam3"];
    replay->CelebrationCamPlayerWin = objects["CelebrationWin"];
    replay->CelebrationCamPlayer1Loose = objects["CelebrationLoose"];
    replay->BoxingLogo = objects["Logo"];
    replay->SoundsGO = objects["SoundsGO"];
    replay->WhooshSoundsGO = objects["Whoosh"];
    replay->ParticlePapersGO = objects["Confetti"];
  }
  void TearDown() override { eng::Log::RemoveListener(listener); }

  // Switches the scene on with the fight's own components off, as a fight that is already over.
  void Open() {
    // The fighters go on before the controller, so they are already active when its components
    // begin. The step after that gives everything one frame before a test acts.
    for (eng::GameObject* f : fighters) f->SetActive(true);
    controller->SetActive(true);
    world.Step(kFrame);
  }
  void Step(float seconds) {
    // Time advances in whole frames, and a remainder runs as a full one. The 1e-4 slack keeps
    // rounding in the summed time from adding a frame: 0.2 s is 12 frames, not 13.
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) world.Step(kFrame);
  }
  bool Shown(const char* name) const { return objects.at(name)->activeSelf(); }
  bool Logged(const std::string& text) const {
    // The whole line has to match; a message that merely contains the text does not count.
    for (const eng::LogLine& l : lines) {
      if (l.text == text) return true;
    }
    return false;
  }
  eng::Animator& Anim(int i) { return *fighters[static_cast<size_t>(i)]->GetComponent<eng::Animator>(); }
  // Whether a layer of the fighter's animator plays (or blends into) the state.
  bool Plays(int i, const char* state) {
    eng::Animator& a = Anim(i);
    for (int l = 0; l < a.layerCount(); ++l) {
      if (a.GetCurrentStateInfo(l).IsName(state) || a.GetNextStateInfo(l).IsName(state)) return true;
    }
    return false;
  }

  // The world owns the game objects and their components. The pointers below are plain references
  // into it and must not be deleted.
  eng::World world{6};
  std::vector<eng::GameObject*> fighters;
  std::map<std::string, eng::GameObject*> objects;
  eng::GameObject* controller = nullptr;
  StartScript* start = nullptr;
  Controller* control = nullptr;
  RoundTimer* timer = nullptr;
  TouchScript* touch = nullptr;
  WinScript* win = nullptr;
  ReplayScript* replay = nullptr;
  int listener = 0;
  std::vector<eng::LogLine> lines;
};

// Nothing calls Win here. Six seconds is longer than the 2.5 s camera waits, so a sequence that
// started by itself would show up in these checks.
TEST_F(WinSequence, UnboundItChangesNothing) {
  Open();
  Step(6);
  EXPECT_TRUE(start->enabled());
  EXPECT_TRUE(control->enabled());
  EXPECT_TRUE(Shown("MainCamera"));
  EXPECT_TRUE(Shown("BigBorder"));
  EXPECT_FALSE(Shown("WinCamera1"));
  EXPECT_FALSE(win->StartWinBoardBool);
  EXPECT_FLOAT_EQ(win->timer, 0);
}

TEST_F(WinSequence, AKnockOutOfPlayerOneTurnsTheReplayCamerasToPlayerOne) {
  Open();
  win->Win(1);
  EXPECT_EQ(win->Player1KOs, 1);
  EXPECT_FALSE(start->enabled());
  EXPECT_FALSE(control->enabled());
  EXPECT_FALSE(timer->enabled());
  EXPECT_FALSE(touch->enabled());
  EXPECT_TRUE(replay->Playerbool);
  for (const char* cam : {"ReplayCam1", "ReplayCam2", "ReplayCam3"}) {
    // True means that the replay looks at player 1, not that player 1 won: the same run ends with
    // that fighter in DefeatCelebration.
    EXPECT_TRUE(objects[cam]->GetComponent<ReplayCams>()->Player1WinsBool) << cam;
  }
  for (const char* ui :
       {"BigBorder", "Buttons", "Buttons1", "Buttons2", "Buttons3", "KOBar1", "KOBar2", "SuperPunch"}) {
    EXPECT_FALSE(Shown(ui)) << ui;
  }
  // Player 1's input is still enabled at this point, although the opponent's AI is already off.
  // Both inputs are off only once the next fight has been set up.
  EXPECT_TRUE(fighters[0]->GetComponent<InputScript>()->enabled());
  EXPECT_FALSE(fighters[1]->GetComponent<AICombat>()->enabled());
  EXPECT_FALSE(fighters[1]->GetComponent<AIMovement>()->enabled());
  Step(2.6f);
  EXPECT_TRUE(Logged("FirstCam"));

  // The scene's camera steps.
  replay->SecondCam();
  EXPECT_FALSE(Shown("ReplayCam1"));
  EXPECT_TRUE(Shown("ReplayCam2"));
  replay->ThirdCam();
  EXPECT_TRUE(Shown("ReplayCam3"));

  // A celebration: player 1 was knocked out, so player 1 is the one in defeat.
  replay->StartCelebration();
  Step(3.6f);
  EXPECT_TRUE(Shown("Confetti"));
  EXPECT_TRUE(Plays(0, "DefeatCelebration"));
  EXPECT_TRUE(Plays(1, "VictoryJump"));
  EXPECT_TRUE(Shown("CelebrationLoose"));
  EXPECT_FALSE(Shown("CelebrationWin"));
  EXPECT_FALSE(Shown("MainCamera"));
  // This brings the time since StartCelebration to 6.7 s, past the second wait. The celebration
  // camera then gives way to WinCamera1, and StartWinBoardBool hands the sequence back to the win
  // script.
  Step(3.1f);
  EXPECT_TRUE(replay->CelebrateOnce);
  EXPECT_TRUE(Shown("WinCamera1"));
  EXPECT_FALSE(Shown("CelebrationLoose"));
  EXPECT_TRUE(win->StartWinBoardBool);

  // 2.5 s later the winner cameras take over, the second 2.5 s after the first.
  Step(2.6f);
  EXPECT_TRUE(Logged("LastCAM!!!!"));
  EXPECT_FALSE(win->StartWinBoardBool);
  EXPECT_FALSE(Shown("Border"));
  EXPECT_FALSE(Shown("WinCamera2"));
  // Each wait of 2.6 s runs 0.1 s past a 2.5 s delay, so the check before this step sees the first
  // change alone and the checks after it see the second.
  Step(2.6f);
  EXPECT_TRUE(Shown("WinCamera2"));
  EXPECT_FALSE(Shown("WinCamera1"));
}

TEST_F(WinSequence, ASecondCelebrationEndsAfterItsFirstWait) {
  Open();
  win->Win(0);
  EXPECT_FALSE(replay->Playerbool);
  replay->StartCelebration();
  Step(3.6f);
  EXPECT_TRUE(Plays(0, "VictoryJump"));
  EXPECT_TRUE(Plays(1, "DefeatCelebration"));
  EXPECT_TRUE(Shown("CelebrationWin"));
  Step(3.4f);
  EXPECT_TRUE(replay->CelebrateOnce);
  // Switched off by hand, because the first run turns it on. If it is still off at the end, the
  // second run stopped before its confetti.
  objects["Confetti"]->SetActive(false);
  replay->StartCelebration();
  // Four seconds is more than the 3.6 s after which a first celebration already shows its camera
  // and confetti, so a full second run would be visible by now.
  Step(4);
  EXPECT_FALSE(Shown("Confetti"));
  EXPECT_FALSE(Shown("CelebrationWin"));
}

TEST_F(WinSequence, TheFightGoesOnWithPlayerTwoGettingUp) {
  Open();
  win->Win(0);
  replay->StartNextFight();
  Step(3.05f);
  EXPECT_TRUE(Shown("MainCamera"));
  EXPECT_FALSE(Shown("ReplayCam1"));
  EXPECT_EQ(replay->CamCounter, 0);
  EXPECT_TRUE(start->enabled());
  EXPECT_TRUE(Shown("BigBorder"));
  EXPECT_FALSE(fighters[0]->GetComponent<InputScript>()->enabled());
  EXPECT_FALSE(fighters[1]->GetComponent<InputScript>()->enabled());
  // After Win(0) player 2 is the one who went down, so the flag is expected on index 1. It is a
  // short pulse: set at 3.05 s and cleared again within the next 0.2 s.
  EXPECT_TRUE(Anim(1).GetBool("StayUpKO"));
  Step(0.2f);
  EXPECT_FALSE(Anim(1).GetBool("StayUpKO"));
}

}  // namespace
