/*
 * Builds a complete world in its constructor, steps it at 60 frames a second and records the log,
 * so that a test can ask what happened and when. The constructor resets the stored preferences and
 * saves, hooks up the log listener, creates the objects and wires the director last. A test then
 * calls Run or RunUntil and queries the result through Count, At and Object. Record feeds those
 * queries: it keeps every line, and a second list holds the ones that end in a time.
 */
#pragma once
// A small fight scene for the match director and its skip buttons: the "Controller" object with the
// set-up, arena, skip, clock and director components, two fighters on the fighter rig, their two
// presentation models, the opening's cameras, referees, skip buttons and the ring sounds. The
// fighters' own fight components are left out: the director treats each as optional.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fighters/ComboBarsScript.h"
#include "fighters/FighterStats.h"
#include "fighters/MidPosition.h"
#include "fighters/SpawnScript.h"
#include "match/Arena_Script.h"
#include "match/CameraScript.h"
#include "match/RoundTimer.h"
#include "match/SkipScript.h"
#include "match/Sounds.h"
#include "match/StartScript.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "shell/AI_Options.h"
#include "shell/JoyStickShow.h"

namespace opening_test {

// The text keeps the whole log line, time suffix included, so lookups match on a prefix and not on
// the full text.
struct Step {
  double sinceOpening = 0;  // what the line says
  std::string text;
};

// Read only while OpeningScene is being constructed; later changes have no effect. The online flag
// goes to the spawn script alone and the mode to the save entry alone, so a consistent online
// fight has to set both.
struct OpeningOptions {
  std::string mode = "QuickFight";
  bool bigArena = false;
  bool online = false;
  bool optionsSeen = true;  // "OptionsFirstTime" already 1
  int refSetting = 2;
  float startGap = 6.0f;  // distance between the start marks
};

class OpeningScene {
 public:
  explicit OpeningScene(const OpeningOptions& o = {}) : world(7) {
    eng::Prefs::DeleteAll();
    eng::SaveFiles::DeleteAll();
    // The mode and the options are stored before any object exists, so a component that reads them
    // at start-up finds this scene's values and nothing left over from an earlier test.
    eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", o.mode);
    eng::Prefs::SetInt("OptionsFirstTime", o.optionsSeen ? 1 : 0);
    eng::Prefs::SetInt("Options_RefSettings", o.refSetting);
    eng::Prefs::SetString("Player1", "Tester");
    // A static member, so it outlives the scene. Setting it here gives each test the same starting
    // value, whatever the test before it left behind.
    mma::StartScript::BetweenTheRoundBool = true;  // as a corner break would leave it
    // The callback captures this, so the scene must stay at one address for as long as the
    // listener is registered.
    listener = eng::Log::AddListener([this](const eng::LogLine& line) { Record(line); });

    // The start marks lie on the z axis, half the gap on each side of the centre: the default 6.0
    // gives z = -3 and z = 3. The second fighter is turned by 180 degrees to face the first.
    player1 = Fighter("Player1", {0, 0, -o.startGap / 2}, 0);
    player2 = Fighter("Player2", {0, 0, o.startGap / 2}, 180);
    model1 = Fighter("Model P1", {-3, 0, -5}, 0);
    model2 = Fighter("Model P2", {3, 0, -5}, 0);
    for (const char* n :
         {"FirstStartCam", "RedCornerStart", "BlueCornerStart", "greetCam", "introCameraRED", "introCameraBLUE",
          "CornerRedCam", "CornerBlueCam", "CornerRedStartCam", "CornerBlueStartCam"}) {
      eng::GameObject* c = world.CreateObject(n);
      c->AddComponent<eng::Camera>();
      cameras.push_back(c);
      // One camera starts active, FirstStartCam; the other nine are hidden until something
      // switches them on.
      if (std::string(n) != "FirstStartCam") c->SetActive(false);
    }
    mainCamera = world.CreateObject("Main Camera");
    auto* follow = mainCamera->AddComponent<mma::CameraScript>();
    follow->Player1 = player1;
    follow->Player2 = player2;
    // The follow component and its object are both off, so both have to be switched on before the
    // fight camera follows anyone.
    follow->SetEnabled(false);
    mainCamera->SetActive(false);

    ref = world.CreateObject("Ref");
    ref->SetActive(false);
    refAI = world.CreateObject("Ref_AI");
    for (int i = 0; i < 3; ++i) {
      greetPos.push_back(world.CreateObject("GreetPos" + std::to_string(i)));
      // Three marks in a row at x = -1, 0 and 1.
      greetPos.back()->transform().SetPosition({static_cast<float>(i) - 1, 0, 0});
    }
    for (int i = 0; i < 5; ++i) {
      skipButtons.push_back(world.CreateObject("SkipButton" + std::to_string(i)));
      // Of the five skip buttons the last one alone, index 4, starts out shown.
      skipButtons.back()->SetActive(i == 4);
    }
    btnGO = world.CreateObject("BtnGO");
    joystick = world.CreateObject("Joystick");
    joystick->SetActive(false);
    border = world.CreateObject("BigPlayerBorder");
    attackButtons = world.CreateObject("AttackBtns");
    attackButtons->SetActive(false);
    optionsPanel = world.CreateObject("OptionsPanel");
    optionsPanel->SetActive(false);
    comboBar = world.CreateObject("ComboBar");
    comboBar->SetActive(false);
    middle = world.CreateObject("RingCentre")->AddComponent<mma::MidPosition>();

    eng::GameObject* ring = world.CreateObject("Sounds");
    // Neither source plays by itself, so a sound that is heard was started by code.
    ring->AddComponent<eng::AudioSource>()->playOnAwake = false;
    sounds = ring->AddComponent<mma::Sounds>();
    sounds->BoxingBellSound = eng::AudioClips::Add("OpeningTest/Bell", 2.4f);
    sounds->StartingSound = eng::AudioClips::Add("OpeningTest/WalkIn", 20.0f);
    auto* com = world.CreateObject("Commentator", ring)->AddComponent<eng::AudioSource>();
    com->playOnAwake = false;
    sounds->comSource = com;
    sounds->comCornerSounds = {eng::AudioClips::Add("OpeningTest/Corner", 3.0f)};
    sounds->comIntroSounds = {eng::AudioClips::Add("OpeningTest/Intro", 3.0f)};

    eng::GameObject* panel = world.CreateObject("JoystickShow");
    joyShow = panel->AddComponent<JoyStickShow>();
    options = panel->AddComponent<AI_Options>();

    opponentStats = world.CreateObject("OpponentStats")->AddComponent<FighterStats>();
    opponentStats->Surname = "Rivera";

    controller = world.CreateObject("Controller");
    spawn = controller->AddComponent<mma::SpawnScript>();
    spawn->secondaryModel = model1;
    spawn->secondaryModelAI = model2;
    spawn->MultiplayerBool = o.online;
    spawn->Script_Prefab_Player2 = opponentStats;
    arena = controller->AddComponent<mma::Arena_Script>();
    arena->bigArena = o.bigArena;
    skip = controller->AddComponent<mma::SkipScript>();
    skip->skipBtns = skipButtons;
    skip->BtnGO = btnGO;
    // These cameras were made in the loop above without a named pointer, so they are looked up by
    // name. Object also finds hidden ones, but it returns null for a name that has not been
    // created yet, which is why the wiring comes after the loop.
    skip->StartCam = Object("FirstStartCam");
    skip->CornerRedCam = Object("CornerRedCam");
    skip->CornerBlueCam = Object("CornerBlueCam");
    skip->CornerRedStartCam = Object("CornerRedStartCam");
    skip->CornerBlueStartCam = Object("CornerBlueStartCam");
    clock = controller->AddComponent<mma::RoundTimer>();
    // Switched off at first so that round time does not run down during the opening; the component
    // has to be enabled before it counts.
    clock->SetEnabled(false);
    controller->AddComponent<mma::ComboBarsScript>()->ComboBarGO = comboBar;

    // The director starts on the first frame, not when it is added, so the references below are in
    // place by then. Stepping the world between here and the end of the constructor would start it
    // half wired.
    director = controller->AddComponent<mma::StartScript>();
    director->Player1 = player1;
    director->Player2 = player2;
    director->FirstStartCam = Object("FirstStartCam");
    director->RedCornerStart = Object("RedCornerStart");
    director->BlueCornerStart = Object("BlueCornerStart");
    director->greetCam = Object("greetCam");
    director->introCameraRED = Object("introCameraRED");
    director->introCameraBLUE = Object("introCameraBLUE");
    director->MainCamera = mainCamera;
    director->Ref = ref;
    director->Ref_AI = refAI;
    director->greetPos = greetPos;
    director->SoundsGO = ring;
    director->SoundGo = ring;
    director->JoyStickGO = joystick;
    director->JoystickShowS = joyShow;
    director->OptionsS = options;
    director->BigPlayerBorderGO = border;
    director->AttackBtns = attackButtons;
    director->AttackBtnsGO = attackButtons;
    director->optionsPanel = optionsPanel;
    director->PlayerMId_Script = middle;
    // The two fighters get different idle and speed values, so a mix-up between them can be
    // noticed.
    director->Player1_IdleFloat = 1;
    director->Player2_IdleFloat = 2;
    director->Player1SpeedF = 1.2f;
    director->Player2SpeedF = 1.1f;
  }

  // The body runs before the members are destroyed. The lists of steps and lines go before the
  // world does, so a line logged while the world is torn down must no longer reach Record.
  ~OpeningScene() { eng::Log::RemoveListener(listener); }

  // A copy would hold the same listener number and remove it a second time, while the callback
  // would still point at the first scene.
  OpeningScene(const OpeningScene&) = delete;
  OpeningScene& operator=(const OpeningScene&) = delete;

  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame. Run(2.4) gives 144 frames even if the product comes
    // out slightly below 144, where plain truncation would give 143.
    const long frames = static_cast<long>(seconds * 60 + 0.5);
    for (long f = 0; f < frames; ++f) world.Step(1.0f / 60.0f);
  }
  // Runs until this many seconds of game time have passed since the director started, or for as
  // many frames as that takes at full speed when the game is paused meanwhile.
  void RunUntil(double sinceOpening) {
    // The frame budget is the remaining time at 60 frames a second plus two spare: with 3 s to go
    // it is 182. It ends the loop when the game clock stands still. The 1e-6 in the loop condition
    // stops rounding error in the clock from costing an extra frame.
    long frames = static_cast<long>((sinceOpening - (world.clock.time - opened())) * 60 + 2);
    while (world.clock.time - opened() < sinceOpening - 1e-6 && frames-- > 0) world.Step(1.0f / 60.0f);
  }
  // Before the first step the clock reads zero and the time of the first frame is assumed;
  // afterwards openedAt counts, which is public, so a test can move the reference point.
  double opened() const { return world.clock.time <= 0 ? 1.0 / 60.0 : openedAt; }

  // Steps whose line starts with the prefix.
  std::vector<Step> StepsStartingWith(const std::string& prefix) const {
    std::vector<Step> out;
    for (const Step& s : steps) {
      // Searching backwards from position 0 can only match at the very start, so this is a
      // starts-with test. An empty prefix matches every step.
      if (s.text.rfind(prefix, 0) == 0) out.push_back(s);
    }
    return out;
  }
  // An object of the scene by name, shown or hidden.
  eng::GameObject* Object(const std::string& name) const {
    // Goes through the world's whole list, so hidden objects are found as well. If two objects
    // share a name, the first in the list is returned; destroyed ones are passed over.
    for (const auto& o : world.AllObjects()) {
      if (o->name == name && !o->destroyed()) return o.get();
    }
    return nullptr;
  }
  int Count(const std::string& prefix) const { return static_cast<int>(StepsStartingWith(prefix).size()); }
  // When the first such step happened, since the director started; -1 when never.
  double At(const std::string& prefix) const {
    const auto found = StepsStartingWith(prefix);
    // Steps are kept in the order they were logged, so the front one is the first to have
    // happened.
    return found.empty() ? -1 : found.front().sinceOpening;
  }

  // Owns all the objects; the pointers below are plain references into it and must not be deleted.
  eng::World world;
  eng::GameObject *player1 = nullptr, *player2 = nullptr, *model1 = nullptr, *model2 = nullptr;
  eng::GameObject *mainCamera = nullptr, *ref = nullptr, *refAI = nullptr, *btnGO = nullptr;
  eng::GameObject *joystick = nullptr, *border = nullptr, *attackButtons = nullptr, *optionsPanel = nullptr;
  eng::GameObject *comboBar = nullptr, *controller = nullptr;
  std::vector<eng::GameObject*> greetPos, skipButtons, cameras;
  mma::MidPosition* middle = nullptr;
  mma::Sounds* sounds = nullptr;
  JoyStickShow* joyShow = nullptr;
  AI_Options* options = nullptr;
  FighterStats* opponentStats = nullptr;
  mma::SpawnScript* spawn = nullptr;
  mma::Arena_Script* arena = nullptr;
  mma::SkipScript* skip = nullptr;
  mma::RoundTimer* clock = nullptr;
  mma::StartScript* director = nullptr;
  std::vector<Step> steps;  // the director's timed lines, "... (12.34 s)"
  std::vector<std::string> lines;
  double openedAt = 1.0 / 60.0;  // the director starts on the first frame

 private:
  eng::GameObject* Fighter(const std::string& name, eng::Vec3 at, float yaw) {
    const eng::Template* rig = eng::Resources::Load("Rigs/Fighter");
    // Without the rig resource the fighter is a bare object, so the scene can still be built, but
    // without the rig's parts.
    eng::GameObject* f = rig ? world.Instantiate(*rig) : world.CreateObject(name);
    f->name = name;
    // The tag follows the name for the two fighters, so "Player1" is tagged "Player1", while
    // "Model P1" stays "Untagged" and is not found by a search for a player's tag.
    f->tag = name.rfind("Player", 0) == 0 ? name : "Untagged";
    f->transform().SetPosition(at);
    f->transform().SetEulerAngles({0, yaw, 0});
    return f;
  }
  void Record(const eng::LogLine& line) {
    lines.push_back(line.text);
    const auto open = line.text.rfind(" (");
    // A timed line needs a " (" and must end in " s)". The length check comes before the
    // comparison because size() - 3 is unsigned and would wrap round on a shorter text.
    if (open == std::string::npos || line.text.size() < 4 || line.text.compare(line.text.size() - 3, 3, " s)") != 0) {
      return;
    }
    // For "Bell (12.34 s)" the last " (" is at index 4, so the number starts at index 6; atof
    // reads 12.34 and stops at the space.
    steps.push_back({std::atof(line.text.c_str() + open + 2), line.text});
  }
  int listener = 0;
};

}  // namespace opening_test
