#include "match/StartScript.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/ComboBarsScript.h"
#include "fighters/Controller.h"
#include "fighters/CornerMiniGame.h"
#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "fighters/LookAtScript.h"
#include "fighters/MidPosition.h"
#include "fighters/SpawnScript.h"
#include "fighters/Tackle.h"
#include "fighters/TouchScript.h"
#include "match/Arena_Script.h"
#include "match/CameraScript.h"
#include "match/Ending.h"
#include "match/PlayMeshSequence.h"
#include "match/RoundPoints.h"
#include "match/RoundTimer.h"
#include "match/SkipScript.h"
#include "match/Sounds.h"
#include "match/WinBoard.h"
#include "online/GameServer.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/CapsuleCollider.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Joystick.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "shell/AI_Options.h"
#include "shell/HintsScript.h"
#include "shell/JoyStickShow.h"

namespace mma {

bool StartScript::BetweenTheRoundBool = false;
// A fight that ended between rounds leaves no bell pending for the next scene.
[[maybe_unused]] static const bool kBetweenRoundsReset =
    (eng::World::ResetOnSceneLoad([] { StartScript::BetweenTheRoundBool = false; }), true);

namespace {

constexpr const char* kFighterController = "NewBoxerAC 1";
constexpr float kBellDelay = 2.75f;
constexpr float kWalkStopDistance = 3.25f;
constexpr float kOpeningShininess = 0.164f;
constexpr float kFightShininess = 0.03900001f;

// The modes that stage the walk-outs in the big arena.
constexpr std::string_view kStagedBigArenaModes[] = {
    "Career",       "QuickFight",   "LW_Tournament", "MW_Tournament",    "HW_Tournament", "Rumble_Tournament",
    "LW_Challenge", "MW_Challenge", "HW_Challenge",  "Rumble_Challenge", "CyberLeague",   "CyberLeague_PlayOffs"};

// The arena objects whose out-of-fight crowd the first start hides.
constexpr const char* kArenaObjects[] = {"Arena MMA Baked",     "Arena Medium 2020", "Arena Small 2020",
                                         "Arena Las Vegas HOF", "ToroArena",         "RipperArena",
                                         "ViperArena",          "Arena Medium Mid"};

constexpr const char* kTauntStates[] = {"Taunt0", "Taunt1", "Taunt2", "Taunt3", "Taunt4", "Taunt5", "Taunt6"};

void Show(eng::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

void ShowAll(const std::vector<eng::GameObject*>& list, bool on) {
  for (eng::GameObject* o : list) Show(o, on);
}

template <class C>
void Enable(C* component, bool on) {
  if (component) component->SetEnabled(on);
}

template <class C>
C* On(eng::GameObject* o) {
  return o ? o->GetComponent<C>() : nullptr;
}

bool IsStagedBigArenaMode(std::string_view mode) {
  for (std::string_view m : kStagedBigArenaModes) {
    if (m == mode) return true;
  }
  return false;
}

}  // namespace

// ----------------------------------------------------------------------------------------------
// Small helpers.

std::string StartScript::GameMode() const { return eng::SaveFiles::LoadString("Current_GameMode.txt?tag=Name"); }

Sounds* StartScript::RingSounds() const { return On<Sounds>(SoundsGO); }

eng::GameObject* StartScript::PlayerModel() const { return spawn_ ? spawn_->secondaryModel : nullptr; }

eng::GameObject* StartScript::OpponentModel() const { return spawn_ ? spawn_->secondaryModelAI : nullptr; }

bool StartScript::RefereeOff() const { return eng::Prefs::GetInt("Options_RefSettings") == 1; }

void StartScript::ShowSkipButton(int index, bool on) const {
  if (skip_) skip_->ShowButton(index, on);
}

void StartScript::HideAllSkipButtons() const {
  if (!skip_) return;
  for (eng::GameObject* b : skip_->skipBtns) Show(b, false);
}

void StartScript::SetRingShininess(float value) const {
  if (!Ring_Mesh) return;
  if (eng::Material* m = Ring_Mesh->material()) m->SetFloat("_Shininess", value);
}

void StartScript::ShowModels(bool on) const {
  Show(PlayerModel(), on);
  Show(OpponentModel(), on);
}

void StartScript::ShowFighters(bool on) const {
  Show(Player1, on);
  Show(Player2, on);
}

void StartScript::PutOnStartMarks() const {
  if (Player1) {
    Player1->transform().SetPosition(StartPosPlayer1);
    Player1->transform().SetEulerAngles(StartRotationPlayer1);
  }
  if (Player2) {
    Player2->transform().SetPosition(StartPosPlayer2);
    Player2->transform().SetEulerAngles(StartRotationPlayer2);
  }
}

void StartScript::RestoreAnimatorFloats() const {
  if (Player1_Animator) {
    Player1_Animator->SetFloat("IdleFloat", Player1_IdleFloat);
    Player1_Animator->SetFloat("Speed", Player1SpeedF);
    Player1_Animator->SetFloat("MovementSpeed", Player1SpeedF);
  }
  if (Player2_Animator) {
    Player2_Animator->SetFloat("IdleFloat", Player2_IdleFloat);
    Player2_Animator->SetFloat("Speed", Player2SpeedF);
    Player2_Animator->SetFloat("MovementSpeed", Player2SpeedF);
  }
}

void StartScript::SetBothBool(const char* name, bool value) const {
  if (Player1_Animator) Player1_Animator->SetBool(name, value);
  if (Player2_Animator) Player2_Animator->SetBool(name, value);
}

void StartScript::SetBothLayerWeight(int layer, float weight) const {
  if (Player1_Animator) Player1_Animator->SetLayerWeight(layer, weight);
  if (Player2_Animator) Player2_Animator->SetLayerWeight(layer, weight);
}

void StartScript::EnableLookAt(bool on) const {
  Enable(On<LookAtScript>(Player1), on);
  Enable(On<LookAtScript>(Player2), on);
}

void StartScript::EnableCamera(eng::GameObject* cameraObject, bool on) const {
  Enable(On<eng::Camera>(cameraObject), on);
}

void StartScript::PlaceAt(eng::GameObject* object, const eng::GameObject* marker) const {
  if (!object || !marker) return;
  object->transform().SetPosition(marker->transform().position());
  object->transform().SetRotation(marker->transform().rotation());
}

void StartScript::GiveController(eng::GameObject* model, const std::string& controller) const {
  if (!model) return;
  auto* animator = model->GetComponentInChildren<eng::Animator>(true);
  if (!animator) return;
  if (!controller.empty()) animator->SetController(controller);
  animator->applyRootMotion = true;
}

void StartScript::PlayLogoTransition() const {
  if (!LogoTransitionGO) return;
  LogoTransitionGO->SetActive(true);
  if (auto* animator = LogoTransitionGO->GetComponent<eng::Animator>()) animator->Play("BoxingLogoAnim");
}

void StartScript::Taunt(eng::Animator* animator, const std::string& warmUpState, int n) const {
  if (!animator) return;
  if (warmUpState.empty()) {
    animator->Play(kTauntStates[n]);
    animator->SetInteger("TauntInt", n);
  } else {
    animator->Play(warmUpState);
  }
}

// "Opening: greeting (13.00 s)": the step and the seconds since the director started.
void StartScript::LogStep(const char* text) const {
  char line[160];
  std::snprintf(line, sizeof line, "%s (%.2f s)", text, eng::Time::time() - openedAt_);
  eng::Log::Info(line);
}

// ----------------------------------------------------------------------------------------------
// Scene opening.

void StartScript::Start() {
  openedAt_ = eng::Time::time();
  spawn_ = GetComponent<SpawnScript>();
  skip_ = GetComponent<SkipScript>();
  // The referee changes controllers between the rounds: bound ahead, so the round end allocates nothing.
  if (auto* refAnimator = Ref ? Ref->GetComponentInChildren<eng::Animator>(true) : nullptr) {
    if (!refDefaultAnimator.empty()) refAnimator->Prepare(refDefaultAnimator);
  }

  if (!TutorialBool) ShowModels(false);
  if (Controller_Script) Controller_Script->GetAllCams(0.05f);
  if (!TutorialBool) {
    if (RefereeOff()) Show(Ref_AI, false);
    blockRef = true;
  }
  eng::Prefs::SetInt("AlreadyLost", 0);
  if (!TutorialBool) {
    const Ending* ending = GetComponent<Ending>();
    if (ending && ending->optionsScript && ending->optionsScript->currentCrowd) {
      Show(eng::FindDeepChild(*ending->optionsScript->currentCrowd, "HDCrowd"), false);
    }
  }

  Player1_HealthScript = On<HealthScript>(Player1);
  Player2_HealthScript = On<HealthScript>(Player2);
  if (!Player1_Animator && Player1) Player1_Animator = Player1->GetComponentInChildren<eng::Animator>(true);
  if (!Player2_Animator && Player2) Player2_Animator = Player2->GetComponentInChildren<eng::Animator>(true);
  Player1_rigidbody = On<eng::Rigidbody>(Player1);
  Player2_rigidbody = On<eng::Rigidbody>(Player2);
  player1Inputscript = On<InputScript>(Player1);
  player2Inputscript = On<InputScript>(Player2);

  if (TutorialBool) SetEnabled(false);  // no per-frame step in the tutorial
  if (FogEffectGO) {
    if (auto* fog = FogEffectGO->GetComponentInChildren<eng::Renderer>(true)) {
      if (eng::Material* m = fog->material()) m->SetColor({1, 1, 1, 25.0f / 255.0f});
    }
    FogEffectGO->SetActive(false);
    FogEffectGO->SetActive(true);
  }
  if (TutorialBool) return;

  SetRingShininess(kOpeningShininess);
  eng::Prefs::SetInt("PowerUps", 1);
  if (Player1_Animator) Player1_Animator->Play("StartAnimation");
  if (Player2_Animator) Player2_Animator->Play("WarmingUp2");
  if (Sounds* s = RingSounds()) s->StartingSoundFunc();

  if (Player1) {
    StartPosPlayer1 = Player1->transform().position();
    StartRotationPlayer1 = Player1->transform().eulerAngles();
  }
  if (Player2) {
    StartPosPlayer2 = Player2->transform().position();
    StartRotationPlayer2 = Player2->transform().eulerAngles();
  }

  Show(BigPlayerBorderGO, false);
  StartRoutine("ResetMiddle", ResetMiddle());
  Show(FirstStartCam, true);

  const std::string player1Name = eng::Prefs::GetString("Player1");
  const std::string mode = GameMode();
  const Arena_Script* arena = GetComponent<Arena_Script>();
  const bool bigArena = arena && arena->bigArena;
  const bool online = spawn_ && spawn_->MultiplayerBool;
  eng::Log::Info("Opening: game mode \"" + mode + "\", " + (bigArena ? "big arena" : "normal arena") + ", " +
                 (online ? "online" : "offline"));

  if (bigArena && online) {
    StartRoutine(GreetScene(5));
  } else if (bigArena && IsStagedBigArenaMode(mode)) {
    StartRoutine(SkipDelay(3));
    ShowAll(BLUEStaff, false);
    ShowAll(REDStaff, false);
    ShowAll(Staff, false);
    ShowFighters(false);
    if (mode != "QuickFight") eng::SaveFiles::Save(fighter_record::Path(player1Name, "isFinalStageMatch"), 0);
    if (!SkipToRedIntro) StartRoutine(RedCornerIntro(9));
  } else if (bigArena) {
    // Nothing is staged; the opening goes on through the skip buttons only.
    StartRoutine(SkipDelay(3));
    ShowAll(BLUEStaff, false);
    ShowAll(REDStaff, false);
  } else if (online) {
    StartRoutine(GreetScene(5));
  } else if (mode == "Training") {
    TrainingSetUp();
    StartRoutine(StartFight(9));
  } else {
    StartRoutine(SkipDelayOther(3));
    StartRoutine(StartRedCornerOn(5));
  }

  if (mode == "Multiplayer" && playerConnText) {
    const FighterStats* opponent = spawn_ ? spawn_->Script_Prefab_Player2 : nullptr;
    playerConnText->gameObject()->SetActive(true);
    playerConnText->text = (opponent ? opponent->Surname : std::string()) + " connected...";
  }
  if (Crowd3D) {
    Crowd3D->SetActive(true);
    Show(Crowd2D, false);
  }
}

void StartScript::TrainingSetUp() {
  LogStep("Opening: training, no walk-outs, presentations or greeting");
  if (skip_) Show(skip_->BtnGO, false);
  for (HealthScript* h : {Player1_HealthScript, Player2_HealthScript}) {
    if (!h) continue;
    h->StartLife = 100000;
    h->life = 100000;
    h->MaxStepsCounter = 500;
  }
  Show(cheeringAudioP1, false);
  Show(cheeringAudioP2, false);
  for (InputScript* in : {player1Inputscript, player2Inputscript}) {
    if (!in) continue;
    for (float& d : in->AttackListDmg2) d = -1;
  }
  if (auto* clock = GetComponent<RoundTimer>()) {
    if (clock->RoundsText) clock->RoundsText->gameObject()->SetActive(false);
    if (clock->RoundTimerText) clock->RoundTimerText->gameObject()->SetActive(false);
    clock->SetEnabled(false);
  }
  ShowAll(Staff, false);
  ShowAll(BLUEStaff, false);
  ShowAll(REDStaff, false);
}

// ----------------------------------------------------------------------------------------------
// Walk-outs (big arena).

eng::Routine StartScript::RedCornerIntro(int seconds) {
  co_await eng::Wait::Seconds(static_cast<float>(seconds));
  if (SkipToRedIntro || OpeningOver()) co_return;
  ShowAll(REDStaff, true);
  eng::GameObject* model = OpponentModel();
  Show(model, true);
  Show(FirstStartCam, false);
  PlaceAt(model, introPosPlayer);
  GiveController(model, walkingAnim);
  ShowSkipButton(0, false);
  ShowSkipButton(1, true);
  eng::Log::Info("RedIntro");
  LogStep("Opening: red walk-out, the opponent");
  Show(introCameraRED, true);
  Show(introCameraBLUE, false);
  SkipToRedIntro = true;
  StartRoutine(BlueCornerIntro(5));
}

eng::Routine StartScript::BlueCornerIntro(int seconds) {
  co_await eng::Wait::Seconds(static_cast<float>(seconds));
  if (SkipToBlueIntro || OpeningOver()) co_return;
  ShowAll(Staff, true);
  ShowAll(REDStaff, false);
  ShowAll(BLUEStaff, true);
  SkipToBlueIntro = true;
  ShowSkipButton(1, false);
  ShowSkipButton(2, true);
  eng::GameObject* model = PlayerModel();
  Show(model, true);
  Show(OpponentModel(), false);
  Show(FirstStartCam, false);
  PlaceAt(model, introPosPlayer);
  GiveController(model, walkingAnim);
  eng::Log::Info("BlueIntro");
  LogStep("Opening: blue walk-out, the player");
  Show(introCameraRED, false);
  Show(introCameraBLUE, true);
  const bool button1 = skip_ && skip_->skipBtns.size() > 1 && skip_->skipBtns[1];
  if (button1 && !SkipToNajava) StartRoutine(StartRedCornerOn(6));
}

// ----------------------------------------------------------------------------------------------
// Corner presentations.

eng::Routine StartScript::StartRedCornerOn(float seconds) {
  if (OpeningOver()) co_return;
  co_await eng::Wait::Seconds(seconds - 0.25f);
  if (OpeningOver() || SkipToRedCorner) co_return;
  Show(RedCornerStart, true);
  LogStep("Opening: red-corner camera");
  co_await eng::Wait::Seconds(0.25f);
  if (OpeningOver() || SkipToRedCorner) co_return;
  RedCornerOn();
}

eng::Routine StartScript::StartBlueCornerOn(float seconds) {
  if (OpeningOver()) co_return;
  co_await eng::Wait::Seconds(seconds - 0.25f);
  if (OpeningOver() || SkipToBlueCorner) co_return;
  Show(BlueCornerStart, true);
  LogStep("Opening: blue-corner camera");
  co_await eng::Wait::Seconds(0.25f);
  if (OpeningOver() || SkipToBlueCorner) co_return;
  BlueCornerOn();
}

void StartScript::RedCornerOn() {
  if (spawn_ && spawn_->MultiplayerBool && skip_) skip_->SkipIntro();
  if (OpeningOver()) return;
  ShowAll(Staff, true);
  Show(introCameraRED, false);
  Show(introCameraBLUE, false);
  SkipToRedCorner = true;
  ShowModels(false);
  ShowFighters(true);
  SetRingShininess(kFightShininess);
  HideAllSkipButtons();
  ShowAll(BLUEStaff, false);
  ShowAll(spotlightBlicevi, false);
  Show(GroundLightsGO, false);
  EnableCamera(RedCornerStart, true);
  Show(FirstStartCam, false);
  if (!announcerSound || !announcerSound->isPlaying()) {
    if (Sounds* s = RingSounds()) s->CornerComFunc();
  }
  const int n = eng::Random::Range(0, 7);
  if (Player1_Animator) Player1_Animator->applyRootMotion = false;
  if (Player2_Animator) Player2_Animator->applyRootMotion = false;
  if (Player1_Animator) Player1_Animator->SetBool("ExitBool", true);
  Taunt(Player1_Animator, Player1AnimationWarmUpString, n);
  Taunt(Player2_Animator, Player2AnimationWarmUpString, n);
  LogStep("Opening: red-corner presentation");
  StartRoutine(StartBlueCornerOn(4));
}

void StartScript::BlueCornerOn() {
  if (OpeningOver()) return;
  Show(introCameraRED, false);
  Show(introCameraBLUE, false);
  SkipToBlueCorner = true;
  Show(SkipBtn, false);
  ShowModels(false);
  ShowFighters(true);
  EnableCamera(BlueCornerStart, true);
  Show(RedCornerStart, false);
  LogStep("Opening: blue-corner presentation");
  StartRoutine(GreetScene(4));
  if (Player2_Animator) Player2_Animator->SetBool("ExitBool", true);
  const int n = eng::Random::Range(0, 7);
  Taunt(Player2_Animator, Player2AnimationWarmUpString, n);
  Taunt(Player1_Animator, Player1AnimationWarmUpString, n);
}

// ----------------------------------------------------------------------------------------------
// Greeting and first start.

eng::Routine StartScript::GreetScene(int seconds) {
  co_await eng::Wait::Seconds(static_cast<float>(seconds));
  if (OpeningOver()) co_return;
  EnableCamera(BlueCornerStart, false);
  EnableCamera(RedCornerStart, false);
  Show(BlueCornerStart, false);
  Show(RedCornerStart, false);
  if (Player1_Animator) Player1_Animator->applyRootMotion = true;
  if (Player2_Animator) Player2_Animator->applyRootMotion = true;
  if (RefereeOff()) Show(Ref_AI, false);
  Show(greetScene, true);
  Show(startStaff, false);
  ShowFighters(false);
  Show(refGreetSound, true);
  ShowModels(true);
  Show(FirstStartCam, false);
  StopRoutine("StartBlueCornerOn");
  StopRoutine("BlueCornerOn");
  StopRoutine("StartRedCornerOn");
  StopRoutine("RedCornerOn");
  Show(Ref, true);
  PlaceAt(PlayerModel(), greetPos.size() > 0 ? greetPos[0] : nullptr);
  PlaceAt(OpponentModel(), greetPos.size() > 1 ? greetPos[1] : nullptr);
  PlaceAt(Ref, greetPos.size() > 2 ? greetPos[2] : nullptr);
  GiveController(PlayerModel(), greetAnimator);
  GiveController(OpponentModel(), greetAnimator);
  GiveController(Ref, refGreetAnimator);
  Show(greetCam, true);
  LogStep("Opening: greeting in the ring centre");
  co_await eng::Wait::Seconds(7);
  if (OpeningOver()) co_return;
  FirstStartFight();
}

eng::Routine StartScript::StartFight(float seconds) {
  if (SkipStartBool) co_return;
  co_await eng::Wait::Seconds(seconds);
  if (OpeningOver()) co_return;
  FirstStartFight();
}

void StartScript::FirstStartFight() {
  // The automatic chain and a skip may both arrive here; the fighters are released once.
  if (firstStartDone_) return;
  firstStartDone_ = true;

  ShowFighters(true);
  ShowModels(false);
  Show(startStaff, false);
  Show(Ref, false);
  blockRef = false;
  if (RefereeOff()) {
    Show(Ref_AI, false);
  } else if (Ref_AI) {
    Ref_AI->SetActive(true);
    if (greetPos.size() > 2 && greetPos[2]) Ref_AI->transform().SetPosition(greetPos[2]->transform().position());
  }
  const auto* clock = GetComponent<RoundTimer>();
  if (clock && clock->RoundsInt1 == 1) {
    if (Sounds* s = RingSounds()) s->IntroComFunc();
  }
  Show(greetCam, false);
  if (FogEffectGO) {
    FogEffectGO->SetActive(false);
    Show(Normal_Fog, true);
  }
  Show(greetScene, false);
  for (eng::GameObject* fighter : {Player1, Player2}) {
    if (!fighter) continue;
    if (eng::GameObject* shirt = eng::FindDeepChild(*fighter, "RippedShirt")) fighter->world().Destroy(shirt);
  }
  PlayLogoTransition();
  for (const char* arenaName : kArenaObjects) {
    eng::GameObject* arenaObject = gameObject()->world().Find(arenaName);
    if (const auto* crowd = On<PlayMeshSequence>(arenaObject)) Show(crowd->Not_IngameCrowed_GO, false);
  }
  if (Crowd3D) {
    Show(Crowd2D, true);
    Crowd3D->SetActive(false);
  }
  StartDelaybool = true;
  StartGameBool = true;
  SetRingShininess(kFightShininess);
  DisableAnimations();
  SetBothBool("StartFight", false);
  SetBothBool("PlayerAhead", false);
  DisableAnimations();
  if (MainCamera) {
    MainCamera->SetActive(true);
    Enable(MainCamera->GetComponent<CameraScript>(), true);
  }
  Show(BlueCornerStart, false);
  PutOnStartMarks();
  if (Player1_rigidbody) Player1_rigidbody->isKinematic = false;
  if (Player2_rigidbody) Player2_rigidbody->isKinematic = false;
  SetBothBool("StartFight", true);
  SetBothLayerWeight(5, 0);
  Show(SkipBtn, false);
  Show(ScoreGO, false);
  EnableLookAt(true);
  LogStep("First start: fighters on their marks, release walk");
  if (GameMode() != "Multiplayer") StartRoutine(FirstTimeOptions(1.5f));
}

// ----------------------------------------------------------------------------------------------
// Per frame: the release walk and the bell.

void StartScript::Update() {
  if (!SkipCornerBool) CornerBreakViews(eng::Time::deltaTime());
  if (!StartGameBool) return;
  if (StartDelaybool) {
    StartDelayTimer += eng::Time::deltaTime();
    if (StartDelayTimer > kBellDelay) {
      EnableALL();
      StartDelaybool = false;
      StartDelayTimer = 0;
      if (Sounds* bell = On<Sounds>(SoundGo)) bell->BoxingBell2();
      Show(AttackBtnsGO, true);
      StartGameBool = false;
      const auto* clock = GetComponent<RoundTimer>();
      char line[96];
      std::snprintf(line, sizeof line, "Bell: round %d, control to the player and the opponent",
                    clock ? clock->RoundsInt1 : 1);
      LogStep(line);
    }
  }
  if (!StopBool && Player1 && Player2 &&
      eng::Distance(Player1->transform().position(), Player2->transform().position()) < kWalkStopDistance) {
    StopBool = true;
    SetBothBool("StartFight", false);
    LogStep("Release walk stopped: the fighters are closer than 3.25");
  }
}

void StartScript::EnableALL() {
  BetweenTheRoundBool = false;
  Show(LaserLightsGO, false);
  if (auto* ai = On<AICombat>(Player2)) ai->NoEventBool = false;
  if (player1Inputscript) player1Inputscript->NoEventBool = false;
  if (player1Inputscript) player1Inputscript->NotBetweenTheRounds = false;
  if (player2Inputscript) player2Inputscript->NotBetweenTheRounds = false;
  Enable(Player1_HealthScript, true);
  Enable(Player2_HealthScript, true);
  Enable(On<Tackle>(Player1), true);
  Enable(On<Tackle>(Player2), true);
  Show(GroundBtns1, false);
  Show(GroundBtns2, false);
  Show(AllGround_PassivGO, false);
  Show(AttackBtns, true);
  SetBothLayerWeight(3, 1);
  SetBothBool("StartFight", false);
  Enable(GetComponent<RoundTimer>(), true);
  Enable(Controller_Script, true);
  Enable(On<AICombat>(Player2), true);
  Enable(On<AIMovement>(Player2), true);
  Enable(player1Inputscript, true);
  Enable(player2Inputscript, true);
  Show(SkipBtn, false);
  Show(ScoreGO, false);
  Enable(GetComponent<TouchScript>(), true);
  Show(JoyStickGO, true);
  if (OptionsS) OptionsS->Playing_Bool = true;
  if (JoystickShowS) JoystickShowS->Playing_Bool = true;
  if (eng::Joystick* stick = eng::Joystick::Find(gameObject()->world(), "Movement")) stick->UpdatePlacement();
  if (auto* combo = GetComponent<ComboBarsScript>()) combo->ShowComboBtns();
  Show(BigPlayerBorderGO, true);
}

// ----------------------------------------------------------------------------------------------
// Freeze and restore.

void StartScript::DisableAnimations() {
  DisableAnimatorValues(Player1);
  DisableAnimatorValues(Player2);
  for (eng::Animator* a : {Player1_Animator, Player2_Animator}) {
    if (!a) continue;
    a->SetController(kFighterController);
    a->Rebind();
  }
  RestoreAnimatorFloats();
  eng::Time::SetTimeScale(1);
}

void StartScript::DisableAnimatorValues(eng::GameObject* fighter) {
  eng::Animator* animator = fighter == Player1 ? Player1_Animator : fighter == Player2 ? Player2_Animator : nullptr;
  if (animator) animator->Rebind();
  RestoreAnimatorFloats();
}

void StartScript::DisableInputScript() {
  if (TutorialBool) return;
  Enable(GetComponent<TouchScript>(), false);
  Show(JoyStickGO, false);
  if (OptionsS) OptionsS->Playing_Bool = false;
  if (JoystickShowS) JoystickShowS->Playing_Bool = false;
  Enable(GetComponent<RoundTimer>(), false);
  EnableLookAt(false);
  Enable(player1Inputscript, false);
  Enable(player2Inputscript, false);
  if (player1Inputscript) player1Inputscript->ResetInputScript();
  if (player2Inputscript) player2Inputscript->ResetInputScript();
}

void StartScript::PlayersOnStartPos() {
  DisableAnimations();
  PutOnStartMarks();
  for (eng::GameObject* fighter : {Player1, Player2}) {
    if (!fighter) continue;
    eng::Transform& t = fighter->transform();
    t.SetPosition(t.position() + t.forward() * 1.5f);
  }
}

eng::Routine StartScript::ResetMiddle() {
  while (true) {
    co_await eng::Wait::Seconds(1);
    ResetIt();
  }
}

void StartScript::ResetIt() {
  if (!PlayerMId_Script) return;
  // Switching the ring-centre trigger off and on makes it count the fighters inside afresh.
  PlayerMId_Script->gameObject()->SetActive(false);
  PlayerMId_Script->PlayersInTheRing = 0;
  PlayerMId_Script->gameObject()->SetActive(true);
}

eng::Routine StartScript::SkipDelay(float seconds) {
  co_await eng::Wait::Seconds(seconds);
  if (OpeningOver()) co_return;
  ShowSkipButton(0, true);
}

eng::Routine StartScript::SkipDelayOther(float seconds) {
  co_await eng::Wait::Seconds(seconds);
  if (OpeningOver()) co_return;
  ShowSkipButton(2, true);
}

eng::Routine StartScript::FirstTimeOptions(float seconds) {
  co_await eng::Wait::Seconds(seconds);
  if (eng::Prefs::GetInt("OptionsFirstTime") != 0) co_return;
  Show(optionsPanel, true);
  Show(optionsPanelFirstTime, true);
  eng::Time::SetTimeScale(0);
  eng::Prefs::SetInt("OptionsFirstTime", 1);
  LogStep("First fight: options panel opened, time stopped until it is closed");
}

// ----------------------------------------------------------------------------------------------
// Bound in the scene.

void StartScript::NextFight() {
  if (Crowd3D) {
    Crowd3D->SetActive(true);
    Show(Crowd2D, false);
  }
  eng::Prefs::SetInt("PowerUps", 1);
  if (Player1_Animator) Player1_Animator->Play("WarmingUpP1");
  if (Player2_Animator) Player2_Animator->Play("WarmingUpP2");
  if (Sounds* s = RingSounds()) s->StartingSoundFunc();
  Show(BigPlayerBorderGO, false);
  Show(FirstStartCam, true);
  StartRoutine(StartRedCornerOn(4));
}

void StartScript::EndFight() {
  if (Sounds* s = RingSounds()) s->BoxingBell2();
  EnableLookAt(false);
  Enable(Controller_Script, false);
  const float life1 = Player1_HealthScript ? Player1_HealthScript->life : 0;
  const float life2 = Player2_HealthScript ? Player2_HealthScript->life : 0;
  eng::Animator* winner = life1 > life2 ? Player1_Animator : Player2_Animator;
  if (winner) {
    winner->SetBool("StopFightBool", true);
    winner->Play("VictoryJump");
  }
  SetBothLayerWeight(3, 1);
  DisableInputScript();
  Enable(On<AIMovement>(Player2), false);
  Enable(On<AICombat>(Player2), false);
}

void StartScript::ReturnTime() { eng::Time::SetTimeScale(1); }

void StartScript::DisableAnimationPlayer1() {
  if (Player1_Animator) Player1_Animator->SetController(kFighterController);
}

void StartScript::DisableAnimationPlayer2() {
  if (Player2_Animator) Player2_Animator->SetController(kFighterController);
}

MMA_REGISTER_COMPONENT(StartScript) {
  b.Method("NextRound", &StartScript::NextRound)
      .Method("ResetBetweenRound", &StartScript::ResetBetweenRound)
      .Method("NextRound1", &StartScript::NextRound1)
      .Method("ShowNextRoundQuipment", &StartScript::ShowNextRoundQuipment)
      .Method("CoachBetweenRound", &StartScript::CoachBetweenRound)
      .Method("CoachBetweenRoundReset", &StartScript::CoachBetweenRoundReset)
      .Method("OutsideViewNextRound", &StartScript::OutsideViewNextRound)
      .Method("RedConerView", &StartScript::RedConerView)
      .Method("BackToOldCam", &StartScript::BackToOldCam);
  b.Field("refEnding", &StartScript::refEnding);
  b.Field("AIRefStartPos", &StartScript::AIRefStartPos).Field("refCounting", &StartScript::refCounting);
  b.Field("playerConnText", &StartScript::playerConnText)
      .Field("startStaff", &StartScript::startStaff)
      .Field("endStaff", &StartScript::endStaff)
      .Field("BlueCrew", &StartScript::BlueCrew)
      .Field("RedCrew", &StartScript::RedCrew)
      .Field("blueCrewAnim", &StartScript::blueCrewAnim)
      .Field("redCrewAnim", &StartScript::redCrewAnim)
      .Field("introCameraRED", &StartScript::introCameraRED)
      .Field("introCameraBLUE", &StartScript::introCameraBLUE)
      .Field("introPosPlayer", &StartScript::introPosPlayer)
      .Field("walkingAnim", &StartScript::walkingAnim)
      .Field("spotlightBlicevi", &StartScript::spotlightBlicevi)
      .Field("BLUEStaff", &StartScript::BLUEStaff)
      .Field("REDStaff", &StartScript::REDStaff)
      .Field("Staff", &StartScript::Staff)
      .Field("SkipToBlueIntro", &StartScript::SkipToBlueIntro)
      .Field("SkipToRedIntro", &StartScript::SkipToRedIntro)
      .Field("SkipToNajava", &StartScript::SkipToNajava)
      .Field("SkipToRedCorner", &StartScript::SkipToRedCorner)
      .Field("SkipToBlueCorner", &StartScript::SkipToBlueCorner)
      .Field("announcerSound", &StartScript::announcerSound)
      .Field("cheeringAudioP1", &StartScript::cheeringAudioP1)
      .Field("cheeringAudioP2", &StartScript::cheeringAudioP2)
      .Field("OptionsS", &StartScript::OptionsS)
      .Field("JoystickShowS", &StartScript::JoystickShowS)
      .Field("JoyStickGO", &StartScript::JoyStickGO)
      .Field("SoundsGO", &StartScript::SoundsGO)
      .Field("SoundGo", &StartScript::SoundGo)
      .Field("Player1", &StartScript::Player1)
      .Field("Player2", &StartScript::Player2)
      .Field("StopBool", &StartScript::StopBool)
      .Field("StartPosPlayer1", &StartScript::StartPosPlayer1)
      .Field("StartPosPlayer2", &StartScript::StartPosPlayer2)
      .Field("StartRotationPlayer1", &StartScript::StartRotationPlayer1)
      .Field("StartRotationPlayer2", &StartScript::StartRotationPlayer2)
      .Field("RedCornerCam", &StartScript::RedCornerCam)
      .Field("BlueCornerCam", &StartScript::BlueCornerCam)
      .Field("NextRoundCamGO", &StartScript::NextRoundCamGO)
      .Field("MainCamera", &StartScript::MainCamera)
      .Field("FirstStartCam", &StartScript::FirstStartCam)
      .Field("RedCornerStart", &StartScript::RedCornerStart)
      .Field("BlueCornerStart", &StartScript::BlueCornerStart)
      .Field("GroundLightsGO", &StartScript::GroundLightsGO)
      .Field("SkipStartBool", &StartScript::SkipStartBool)
      .Field("SkipCornerBool", &StartScript::SkipCornerBool)
      .Field("BigPlayerBorderGO", &StartScript::BigPlayerBorderGO)
      .Field("Crowd3D", &StartScript::Crowd3D)
      .Field("Crowd2D", &StartScript::Crowd2D)
      .Field("FogEffectGO", &StartScript::FogEffectGO)
      .Field("Normal_Fog", &StartScript::Normal_Fog)
      .Field("WarmingUpList", &StartScript::WarmingUpList)
      .Field("Ring_Mesh", &StartScript::Ring_Mesh)
      .Field("Controller_Script", &StartScript::Controller_Script)
      .Field("Player1_Animator", &StartScript::Player1_Animator)
      .Field("Player2_Animator", &StartScript::Player2_Animator);
  b.Field("PlayerMId_Script", &StartScript::PlayerMId_Script)
      .Field("Player1AnimationWarmUpString", &StartScript::Player1AnimationWarmUpString)
      .Field("Player2AnimationWarmUpString", &StartScript::Player2AnimationWarmUpString)
      .Field("refGreetSound", &StartScript::refGreetSound)
      .Field("greetPos", &StartScript::greetPos)
      .Field("greetAnimator", &StartScript::greetAnimator)
      .Field("refGreetAnimator", &StartScript::refGreetAnimator)
      .Field("refDefaultAnimator", &StartScript::refDefaultAnimator)
      .Field("Ref", &StartScript::Ref)
      .Field("Ref_AI", &StartScript::Ref_AI)
      .Field("greetCam", &StartScript::greetCam)
      .Field("greetScene", &StartScript::greetScene)
      .Field("betweenTheRoundsRefPos", &StartScript::betweenTheRoundsRefPos)
      .Field("blockRef", &StartScript::blockRef)
      .Field("LogoTransitionGO", &StartScript::LogoTransitionGO)
      .Field("optionsPanel", &StartScript::optionsPanel)
      .Field("optionsPanelFirstTime", &StartScript::optionsPanelFirstTime)
      .Field("Player1SpeedF", &StartScript::Player1SpeedF)
      .Field("Player2SpeedF", &StartScript::Player2SpeedF)
      .Field("Player1_IdleFloat", &StartScript::Player1_IdleFloat)
      .Field("Player2_IdleFloat", &StartScript::Player2_IdleFloat)
      .Field("TutorialBool", &StartScript::TutorialBool)
      .Field("AttackBtnsGO", &StartScript::AttackBtnsGO);
  b.Field("BetweenRoundAllGO", &StartScript::BetweenRoundAllGO)
      .Field("Player1SittingPos", &StartScript::Player1SittingPos)
      .Field("Player2SittingPos", &StartScript::Player2SittingPos)
      .Field("GlasGO", &StartScript::GlasGO)
      .Field("AttackBtns", &StartScript::AttackBtns)
      .Field("GroundBtns1", &StartScript::GroundBtns1)
      .Field("GroundBtns2", &StartScript::GroundBtns2)
      .Field("AllGround_PassivGO", &StartScript::AllGround_PassivGO)
      .Field("ScoreGO", &StartScript::ScoreGO)
      .Field("SkipBtn", &StartScript::SkipBtn)
      .Field("LaserLightsGO", &StartScript::LaserLightsGO)
      .Field("StartGameBool", &StartScript::StartGameBool)
      .Field("MP_MatchOver", &StartScript::MP_MatchOver);
  b.Method("RedCornerOn", &StartScript::RedCornerOn)
      .Method("BlueCornerOn", &StartScript::BlueCornerOn)
      .Method("FirstStartFight", &StartScript::FirstStartFight)
      .Method("EnableALL", &StartScript::EnableALL)
      .Method("DisableAnimations", &StartScript::DisableAnimations)
      .Method("DisableInputScript", &StartScript::DisableInputScript)
      .Method("PlayersOnStartPos", &StartScript::PlayersOnStartPos)
      .Method("ResetIt", &StartScript::ResetIt)
      .Method("NextFight", &StartScript::NextFight)
      .Method("EndFight", &StartScript::EndFight)
      .Method("ReturnTime", &StartScript::ReturnTime)
      .Method("DisableAnimationPlayer1", &StartScript::DisableAnimationPlayer1)
      .Method("DisableAnimationPlayer2", &StartScript::DisableAnimationPlayer2);
}

// ----------------------------------------------------------------------------------------------
// The round side: the end of a round, the corner break and the quit that counts as a loss.

namespace {

constexpr float kStopFightSeconds = 2.5f;
constexpr float kOutsideViewAfter = 6.0f;
constexpr float kRedCornerViewAfter = 8.0f;
constexpr float kBackToRingAfter = 3.0f;
constexpr float kCornerStaminaFloor = 75.0f;
constexpr float kCornerStamina = 250.0f;

// Stored fight counters start at 1 and otherwise grow by 1.
void CountUp(const std::string& path) {
  eng::SaveFiles::Save(path, eng::SaveFiles::Exists(path) ? eng::SaveFiles::LoadInt(path) + 1 : 1);
}

eng::CapsuleCollider* BodyCapsule(eng::GameObject* fighter) {
  return fighter ? fighter->GetComponent<eng::CapsuleCollider>() : nullptr;
}

void StandingPhysics(eng::Rigidbody* body) {
  if (!body) return;
  body->isKinematic = false;
  body->useGravity = true;
  body->constraints = eng::RigidbodyConstraints::None;
  body->constraints = eng::RigidbodyConstraints::FreezeRotation;
}

}  // namespace

CornerRegen CornerRegeneration(float life, float startLife, float startEnergy, float maxEnergyPool) {
  CornerRegen r;
  r.amount = 0.25f * life / 1.5f + 0.25f * startLife / 3.0f;
  r.startEnergy = std::max(std::min(2.0f * startEnergy, maxEnergyPool), kCornerStaminaFloor);
  r.lifeFloat2 = r.amount * r.startEnergy / maxEnergyPool;
  return r;
}

void StartScript::LogCorner(const char* text) const {
  char line[160];
  std::snprintf(line, sizeof line, "%s (%.2f s after the round-end bell)", text, eng::Time::time() - roundEndedAt_);
  eng::Log::Info(line);
}

void StartScript::SetBothInt(const char* name, int value) const {
  if (Player1_Animator) Player1_Animator->SetInteger(name, value);
  if (Player2_Animator) Player2_Animator->SetInteger(name, value);
}

void StartScript::ResetGuardAndDodge() const {
  if (!Controller_Script) return;
  Controller_Script->ResetBlock();
  Controller_Script->ResetDodge();
  Controller_Script->YouCanBlockAgain = true;
  Controller_Script->YouCanDodgeAgain = true;
  if (Controller_Script->Filling_CD_Dodge) Show(Controller_Script->Filling_CD_Dodge->gameObject(), false);
  if (Controller_Script->Filling_CD_Block) Show(Controller_Script->Filling_CD_Block->gameObject(), false);
}

void StartScript::NextRound() {
  roundEndedAt_ = eng::Time::time();
  for (HealthScript* h : {Player1_HealthScript, Player2_HealthScript}) {
    if (h) h->CriticalDamageBool2 = false;
  }
  if (auto* hints = GetComponent<::HintsScript>()) hints->ShowNewHints();
  ResetGuardAndDodge();
  // A clinch does not go on into the corner break.
  if (Controller_Script && Controller_Script->MiniGameBorderScript) {
    Controller_Script->MiniGameBorderScript->EndClinchAtTheBell();
  }
  BetweenTheRoundBool = true;
  ResetBetweenRound();
  AICombat* ai = On<AICombat>(Player2);
  if (ai && ai->GroundBool2) {
    if (auto* tackle = On<Tackle>(Player1)) tackle->DeactivateGround();
    for (eng::Rigidbody* body : {Player1_rigidbody, Player2_rigidbody}) {
      if (body) body->isKinematic = true;
    }
  }
  for (InputScript* in : {player1Inputscript, player2Inputscript}) {
    if (in) in->NotBetweenTheRounds = true;
  }
  if (Controller_Script) Controller_Script->ColliderOff();
  if (ai) {
    ai->NoTMoreThenOneClinchEvent2 = 0;
    ai->NO_Clinch_Counter2 = 0;
    ai->NotMoreThenTwoGround = 0;
    ai->notmorenow = 0;
  }
  Enable(GetComponent<TouchScript>(), false);
  Show(JoyStickGO, false);
  if (OptionsS) OptionsS->Playing_Bool = false;
  if (JoystickShowS) JoystickShowS->Playing_Bool = false;
  Show(AttackBtnsGO, false);
  if (Sounds* s = RingSounds()) s->BoxingBell2();
  Enable(Controller_Script, false);
  Enable(ai, false);
  Enable(On<AIMovement>(Player2), false);
  Enable(player1Inputscript, false);
  Enable(player2Inputscript, false);
  SetBothBool("StopFightBool", true);
  for (HealthScript* h : {Player1_HealthScript, Player2_HealthScript}) {
    if (h) h->InCriticalCounter = 0;
  }

  // A round in which both landed as many strikes goes to player 1.
  const int hits1 = player1Inputscript ? player1Inputscript->RoundHits : 0;
  const int hits2 = player2Inputscript ? player2Inputscript->RoundHits : 0;
  char line[128];
  std::snprintf(line, sizeof line, "Round end: bell, strikes landed %d-%d", hits1, hits2);
  LogCorner(line);
  if (auto* points = GetComponent<RoundPoints>()) points->CalcRoundText3(hits1 >= hits2);
  if (player1Inputscript) player1Inputscript->RoundHits = 0;
  if (player2Inputscript) player2Inputscript->RoundHits = 0;

  DisableInputScript();
  SetBothInt("Attack", 0);
  StartRoutine("StopFight", StopFight(kStopFightSeconds));
  for (HealthScript* h : {Player1_HealthScript, Player2_HealthScript}) {
    if (h) h->BetweenTheRoundsRegen = true;
  }
  Show(AttackBtnsGO, false);
}

void StartScript::ResetBetweenRound() {
  if (Controller_Script) Controller_Script->ColliderOff();
  SetBothInt("Attack", 0);
  SetBothBool("BlockUp", false);
  SetBothBool("Injured", false);
}

eng::Routine StartScript::StopFight(float seconds) {
  co_await eng::Wait::Seconds(1.0f);
  if (Sounds* s = RingSounds()) s->MusicBetweenRounds2();
  co_await eng::Wait::Seconds(seconds - 0.5f);
  NextRound1();
}

void StartScript::NextRound1() {
  CameraScript* cam = On<CameraScript>(MainCamera);
  if (cam) cam->GroundBool = false;
  for (HealthScript* h : {Player1_HealthScript, Player2_HealthScript}) {
    if (h) h->CriticalDamageBool2 = false;
  }
  eng::Animator* shake = On<eng::Animator>(MainCamera);
  if (!shake && cam) shake = cam->CamShakeAnimator;
  if (shake) shake->SetBool("CamShakeLoop", false);

  AICombat* ai = On<AICombat>(Player2);
  if (ai) ai->NoEventBool = false;
  if (player1Inputscript) player1Inputscript->NoEventBool = false;
  Enable(On<AIMovement>(Player2), false);
  Enable(ai, false);

  // The next bell is armed; its timer runs once the fighters are back in the ring.
  StartDelaybool = true;
  StartGameBool = false;
  ShowNextRoundQuipment();
  DisableAnimations();
  SetBothBool("BlockUp", false);
  SetBothBool("StopFightBool", false);
  SetBothBool("PlayerAhead", false);
  PutOnStartMarks();
  Show(NextRoundCamGO, true);
  Show(MainCamera, false);
  CoachBetweenRound();
  ResetGuardAndDodge();
  RegenerateInCorner();
  if (auto* clock = GetComponent<RoundTimer>()) clock->ResetTimer();
  StopBool = false;
  LogCorner("Corner break: fighters on their stools, regeneration, clock reset");
}

void StartScript::ShowNextRoundQuipment() {
  if (SkipCornerBool) return;
  StartOutViewTimerBool = true;
  RedViewTimerBool = true;
}

void StartScript::CoachBetweenRound() {
  blockRef = true;
  Show(Ref_AI, false);
  if (Ref) {
    Ref->SetActive(true);
    auto* animator = Ref->GetComponentInChildren<eng::Animator>(true);
    if (animator && !refDefaultAnimator.empty()) animator->SetController(refDefaultAnimator);
    PlaceAt(Ref, betweenTheRoundsRefPos);
  }
  Show(AttackBtns, false);
  Show(BetweenRoundAllGO, true);
  if (Sounds* s = RingSounds()) s->BetweenTheRoundsComFunc();
  PlayLogoTransition();
  if (Player1_Animator) Player1_Animator->Play("PlayerSitting");
  if (Player2_Animator) Player2_Animator->Play("PlayerSitting");
  for (eng::Rigidbody* body : {Player1_rigidbody, Player2_rigidbody}) {
    if (!body) continue;
    body->isKinematic = true;
    body->constraints = eng::RigidbodyConstraints::FreezeAll;
  }
  PlaceAt(Player1, Player1SittingPos);
  PlaceAt(Player2, Player2SittingPos);
  for (eng::GameObject* cornerCam : {BlueCornerCam, RedCornerCam}) {
    EnableCamera(cornerCam, true);
    Enable(On<eng::Animator>(cornerCam), true);
  }
  Show(GlasGO, true);
}

void StartScript::CoachBetweenRoundReset() {
  EnableLookAt(true);
  Show(BetweenRoundAllGO, false);
  Show(GlasGO, false);
  for (HealthScript* h : {Player1_HealthScript, Player2_HealthScript}) {
    if (h) h->BetweenTheRoundsRegen = false;
  }
}

void StartScript::RegenerateInCorner() {
  HealthScript* const fighters[] = {Player1_HealthScript, Player2_HealthScript};
  CornerRegen regen[2];
  for (int i = 0; i < 2; ++i) {
    HealthScript* h = fighters[i];
    if (!h) continue;
    regen[i] = CornerRegeneration(h->life, h->StartLife, h->StartEnergy, h->MaxEnergyPool);
    h->StartEnergy = regen[i].startEnergy;
    h->LifeFloat2 = regen[i].lifeFloat2;
  }
  addlife1 = regen[0].amount;
  addlife2 = regen[1].amount;
  for (HealthScript* h : fighters) {
    if (!h) continue;
    h->UpdateLife();
    h->GetEnergy(kCornerStamina);
  }
  char line[160];
  std::snprintf(line, sizeof line, "Corner break: life %.0f and %.0f, stamina %.0f and %.0f after regeneration",
                fighters[0] ? fighters[0]->life : 0.0f, fighters[1] ? fighters[1]->life : 0.0f,
                fighters[0] ? fighters[0]->energy : 0.0f, fighters[1] ? fighters[1]->energy : 0.0f);
  eng::Log::Info(line);
}

void StartScript::CornerBreakViews(float dt) {
  if (StartOutViewTimerBool) {
    OutViewTimer += dt;
    if (OutViewTimer > kOutsideViewAfter) {
      OutViewTimer = 0;
      StartOutViewTimerBool = false;
      OutsideViewNextRound();
    }
  }
  if (RedViewTimerBool) {
    RedViewTimer += dt;
    if (RedViewTimer > kRedCornerViewAfter) {
      RedViewTimer = 0;
      RedViewTimerBool = false;
      RedConerView();
    }
  }
  if (StartNewRoundTimerBool) {
    StartNewRoundTimer += dt;
    if (StartNewRoundTimer > kBackToRingAfter) {
      StartNewRoundTimer = 0;
      StartNewRoundTimerBool = false;
      BackToOldCam();
    }
  }
}

void StartScript::OutsideViewNextRound() {
  Show(BlueCornerCam, true);
  if (Player1_Animator) Player1_Animator->Play("Drinking");
  Show(NextRoundCamGO, false);
  LogCorner("Corner break: blue-corner view, player 1 drinks");
}

void StartScript::RedConerView() {
  Show(RedCornerCam, true);
  Show(BlueCornerCam, false);
  if (Player2_Animator) Player2_Animator->Play("Sitting2");
  StartNewRoundTimerBool = true;
  LogCorner("Corner break: red-corner view, player 2 sits");
}

void StartScript::BackToOldCam() {
  for (eng::GameObject* fighter : {Player1, Player2}) {
    if (auto* capsule = BodyCapsule(fighter)) capsule->isTrigger = false;
  }
  StandingPhysics(Player1_rigidbody);
  StandingPhysics(Player2_rigidbody);
  CoachBetweenRoundReset();
  Show(MainCamera, true);
  Show(RedCornerCam, false);
  if (Player1) Player1->transform().SetPosition(StartPosPlayer1);
  if (Player2) Player2->transform().SetPosition(StartPosPlayer2);
  DisableAnimatorValues(Player1);
  DisableAnimatorValues(Player2);
  if (Player1_rigidbody) Player1_rigidbody->isKinematic = false;
  if (Player2_rigidbody) Player2_rigidbody->isKinematic = false;
  SetBothBool("StartFight", true);
  SetBothLayerWeight(5, 0);
  StartGameBool = true;
  Show(SkipBtn, false);
  blockRef = false;
  Show(Ref, false);
  if (!RefereeOff()) Show(Ref_AI, true);
  const auto* clock = GetComponent<RoundTimer>();
  if (Sounds* s = RingSounds(); s && clock) {
    if (clock->RoundsInt1 == 1) {
      s->IntroComFunc();
    } else if (clock->RoundsInt1 > 1) {
      s->NextRoundComFunc();
    }
  }
  LogCorner("Corner break: back to the ring, release walk");
}

bool StartScript::ResultBooked() const {
  const Ending* ending = GetComponent<Ending>();
  const WinBoard* board = ending && ending->WinboardGO ? ending->WinboardGO->GetComponent<WinBoard>() : nullptr;
  return board && board->resultBooked();
}

void StartScript::BookOnlineLoss() {
  // Online losses belong to the online fighter, whoever the career fighter is.
  const std::string online = fighter_record::kMyMultiplayer;
  eng::Prefs::SetInt("MultiplayerLooses", eng::Prefs::GetInt("MultiplayerLooses") + 1);
  eng::Prefs::SetInt("MultiplayerWinStreak", 0);
  eng::Prefs::SetInt("StageCounterMultiplayer", eng::Prefs::GetInt("StageCounterMultiplayer") - 1);
  CountUp(online + ".txt?tag=Multiplayer_Loses");
  CountUp(online + ".txt?tag=Multiplayer_TotalFights");
  const std::string wins = online + ".txt?tag=Multiplayer_Wins";
  if (!eng::SaveFiles::Exists(wins)) eng::SaveFiles::Save(wins, 0);
  eng::Log::Info("Quit: an online loss for " + online);
}

void StartScript::OnApplicationQuit() {
  // Leaving during the ending is a quit unless player 1 won or the board has booked the result.
  if (const Ending* ending = GetComponent<Ending>(); ending && ending->endStarted()) {
    if (ending->Player1WinsBool) return;
    if (ResultBooked()) return;
  }
  const std::string fighter = eng::Prefs::GetString("Current_Career_Fighter");
  const std::string mode = GameMode();
  if (mode == "Career") {
    // Only a career fight needs the stage: it is written back unchanged.
    const std::string stageKey = fighter + "Career.txt?tag=CareerStage";
    if (!eng::SaveFiles::Exists(stageKey)) return;
    const int stage = eng::SaveFiles::LoadInt(stageKey);
    CountUp(fighter + ".txt?tag=Career_Loses");
    CountUp(fighter + ".txt?tag=Career_TotalFights");
    eng::SaveFiles::Save(stageKey, stage);
    eng::Log::Info("Quit: a career loss for " + fighter);
  } else if (mode == "Multiplayer") {
    StartRoutine("MultiplayerServer_Lose", MultiplayerServer_Lose(0, 0));
    BookOnlineLoss();
  }
}

eng::Routine StartScript::MultiplayerServer_Lose(float seconds, int experience) {
  // A quit has no later frame: without a wait the post goes out at once.
  if (seconds > 0) co_await eng::Wait::Seconds(seconds);
  if (alreadyLost) co_return;
  alreadyLost = true;
  online::PostFight(0, experience);
  co_await eng::Wait::Seconds(1.5f);
}

}  // namespace mma
