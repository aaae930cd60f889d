// StartScript: registration, helpers, the per-frame step, freeze and restore, scene-bound calls.
#include "match/StartScript.h"

#include <cstdio>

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
#include "platform/NullSafe.h"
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

// Static, so it is shared by all directors and outlives a scene. EnableALL clears it at the bell,
// and the scene-load hook below covers fights that never reach another bell.
bool StartScript::BetweenTheRoundBool = false;
// A fight that ended between rounds leaves no bell pending for the next scene.
[[maybe_unused]] static const bool kBetweenRoundsReset =
    (eng::World::ResetOnSceneLoad([] { StartScript::BetweenTheRoundBool = false; }), true);

namespace {

// The animator controller that DisableAnimations and the two DisableAnimationPlayer methods put on
// the fighters.
constexpr const char* kFighterController = "NewBoxerAC 1";
constexpr float kBellDelay = 2.75f;
// The log text in Update spells this number out, so a change here needs the same change there.
constexpr float kWalkStopDistance = 3.25f;

// The position in this table is also the value written to TauntInt, so the order matters: entry 3
// must remain the state that goes with TauntInt 3.
constexpr const char* kTauntStates[] = {"Taunt0", "Taunt1", "Taunt2", "Taunt3", "Taunt4", "Taunt5", "Taunt6"};

}  // namespace

// ----------------------------------------------------------------------------------------------
// Registration.

MMA_REGISTER_COMPONENT(StartScript) {
  // The between-rounds steps, registered by name. Callers that use the string depend on its exact
  // spelling, including the odd ones.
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
// Small helpers.

std::string StartScript::GameMode() const { return eng::SaveFiles::LoadString("Current_GameMode.txt?tag=Name"); }

// Reads SoundsGO, whereas the bell in Update comes from SoundGo. They are separate fields, and a
// scene has to fill both. The result can be null, and callers check it.
Sounds* StartScript::RingSounds() const { return On<Sounds>(SoundsGO); }

// The secondary models belong to the spawn script. Without that script both getters give null,
// which their users accept.
eng::GameObject* StartScript::PlayerModel() const { return spawn_ ? spawn_->secondaryModel : nullptr; }

eng::GameObject* StartScript::OpponentModel() const { return spawn_ ? spawn_->secondaryModelAI : nullptr; }

// Read from the preferences at each call, so a changed setting counts from the next step that
// asks. The value 1 means off; any other value leaves the referee on.
bool StartScript::RefereeOff() const { return eng::Prefs::GetInt("Options_RefSettings") == 1; }

void StartScript::ShowSkipButton(int index, bool on) const {
  if (skip_) skip_->ShowButton(index, on);
}

// Walks the skip script's own list instead of fixed indices, so it covers however many buttons the
// scene supplies.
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

// Sets the rotation along with the position; PlayersOnStartPos depends on this, since it then
// steps each fighter along the new forward direction.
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

// Writes the stored idle and speed values back into both animators. It has to follow a rebind or a
// controller change, so that the fighters do not carry on with whatever values those left behind.
// One stored speed feeds both Speed and MovementSpeed.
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

// Copies the marker's position and rotation once. The object is not attached, so it does not
// follow a marker that moves later.
void StartScript::PlaceAt(eng::GameObject* object, const eng::GameObject* marker) const {
  if (!object || !marker) return;
  object->transform().SetPosition(marker->transform().position());
  object->transform().SetRotation(marker->transform().rotation());
}

void StartScript::GiveController(eng::GameObject* model, const std::string& controller) const {
  if (!model) return;
  auto* animator = model->GetComponentInChildren<eng::Animator>(true);
  if (!animator) return;
  // An empty name keeps the controller the model already has; root motion is switched on either
  // way.
  if (!controller.empty()) animator->SetController(controller);
  animator->applyRootMotion = true;
}

void StartScript::PlayLogoTransition() const {
  if (!LogoTransitionGO) return;
  LogoTransitionGO->SetActive(true);
  if (auto* animator = LogoTransitionGO->GetComponent<eng::Animator>()) animator->Play("BoxingLogoAnim");
}

// Plays the given warm-up state, or taunt number n if that name is empty. n indexes the table
// unchecked and must be 0 to 6; with a warm-up state it is not used and TauntInt keeps its value.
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
  // snprintf cuts a longer text off at the buffer's end, so a long step name loses its time stamp
  // but does not overrun.
  char line[160];
  std::snprintf(line, sizeof line, "%s (%.2f s)", text, eng::Time::time() - openedAt_);
  eng::Log::Info(line);
}

// ----------------------------------------------------------------------------------------------
// Per frame: the release walk and the bell.

void StartScript::Update() {
  // Stands before the StartGameBool test because the corner views must run during the break, when
  // that flag may be off. SkipCornerBool turns them off.
  if (!SkipCornerBool) CornerBreakViews(eng::Time::deltaTime());
  // Gate for both the bell countdown and the release walk. The bell closes it again, so from the
  // next frame on neither is looked at until another round opens it.
  if (!StartGameBool) return;
  if (StartDelaybool) {
    StartDelayTimer += eng::Time::deltaTime();
    // Fires on the first frame past the delay, not exactly on it: with frames of 0.5 s the timer
    // reads 2.5 and waits, then 3.0 and rings.
    if (StartDelayTimer > kBellDelay) {
      EnableALL();
      // Flag and timer are cleared together, so the bell rings once and the next countdown starts
      // from zero.
      StartDelaybool = false;
      StartDelayTimer = 0;
      if (Sounds* bell = On<Sounds>(SoundGo)) bell->BoxingBell2();
      Show(AttackBtnsGO, true);
      StartGameBool = false;
      // The clock is needed here just for the round number in the log; without one the line says
      // round 1.
      const auto* clock = GetComponent<RoundTimer>();
      char line[96];
      std::snprintf(line, sizeof line, "Bell: round %d, control to the player and the opponent",
                    clock ? clock->RoundsInt1 : 1);
      LogStep(line);
    }
  }
  // StopBool makes this a single event until it is cleared for another walk. A gap of 3.2 stops
  // the walk, one of exactly 3.25 does not. If the bell comes first, EnableALL clears StartFight
  // as well, so the walk animation ends either way.
  if (!StopBool && Player1 && Player2 &&
      eng::Distance(Player1->transform().position(), Player2->transform().position()) < kWalkStopDistance) {
    StopBool = true;
    SetBothBool("StartFight", false);
    LogStep("Release walk stopped: the fighters are closer than 3.25");
  }
}

// Hands the fight over to both sides: the counterpart of DisableInputScript, but wider, since it
// also starts the opponent's scripts, the health and tackle scripts and the fight's buttons.
// Update calls it at the bell. Missing parts are skipped, so it also serves scenes without some of
// them.
void StartScript::EnableALL() {
  BetweenTheRoundBool = false;
  Show(LaserLightsGO, false);
  // The blocking flags are lifted before the scripts are enabled further down, so their first
  // active frame does not still see the fight as held.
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
  // EndFight sets the same layer to full weight, so the two should be changed together.
  SetBothLayerWeight(3, 1);
  SetBothBool("StartFight", false);
  // After a break the clock stands at 3 minutes and 0 seconds. Its first frame drops below the
  // wrap limit and turns that into 2 minutes and 60 seconds, which still reads as 3:00.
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
  // Both flags mirror those cleared in DisableInputScript; they tell the options and joystick
  // scripts that play is running.
  if (OptionsS) OptionsS->Playing_Bool = true;
  if (JoystickShowS) JoystickShowS->Playing_Bool = true;
  // Placed after the joystick's object has been shown, so the lookup and the placement work on the
  // visible stick.
  if (eng::Joystick* stick = eng::Joystick::Find(gameObject()->world(), "Movement")) stick->UpdatePlacement();
  if (auto* combo = GetComponent<ComboBarsScript>()) combo->ShowComboBtns();
  Show(BigPlayerBorderGO, true);
}

// ----------------------------------------------------------------------------------------------
// Freeze and restore.

void StartScript::DisableAnimations() {
  // Each fighter is rebound once on its current controller here and again in the loop after the
  // controller has been replaced, so the second rebind applies to the new one.
  DisableAnimatorValues(Player1);
  DisableAnimatorValues(Player2);
  for (eng::Animator* a : {Player1_Animator, Player2_Animator}) {
    if (!a) continue;
    a->SetController(kFighterController);
    a->Rebind();
  }
  // Comes after the last rebind, so the stored values are what the animators end up with.
  RestoreAnimatorFloats();
  // Ends any slow motion or stop still in force, so a caller that wants a different time scale
  // must set it after this call.
  eng::Time::SetTimeScale(1);
}

// Matches the fighter to its animator by comparing objects. Any other object, or null with both
// fighters set, rebinds nothing, yet the stored floats are still written to both animators.
void StartScript::DisableAnimatorValues(eng::GameObject* fighter) {
  eng::Animator* animator = fighter == Player1 ? Player1_Animator : fighter == Player2 ? Player2_Animator : nullptr;
  if (animator) animator->Rebind();
  RestoreAnimatorFloats();
}

// Takes control away from the player and stops the clock. It leaves the opponent's AI running, so
// a caller that wants a full freeze has to disable that too, as EndFight does. In the tutorial it
// does nothing at all, and input and clock stay as they are.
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
  // Reset after both scripts are disabled, so that no later frame of theirs fills in again what
  // the reset has cleared.
  if (player1Inputscript) player1Inputscript->ResetInputScript();
  if (player2Inputscript) player2Inputscript->ResetInputScript();
}

void StartScript::PlayersOnStartPos() {
  DisableAnimations();
  PutOnStartMarks();
  for (eng::GameObject* fighter : {Player1, Player2}) {
    if (!fighter) continue;
    eng::Transform& t = fighter->transform();
    // Moves each fighter 1.5 units ahead of its mark. Two fighters who face each other from 8
    // units apart end up 5 apart. The order counts: the marks must be set first, because they
    // supply both the position and the direction.
    t.SetPosition(t.position() + t.forward() * 1.5f);
  }
}

// Repeats ResetIt once a second and has no end of its own; it runs until the routine is stopped
// from outside.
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
  // Zeroed while the trigger is off, so the fresh count starts from nothing instead of adding to
  // the old one.
  PlayerMId_Script->PlayersInTheRing = 0;
  PlayerMId_Script->gameObject()->SetActive(true);
}

eng::Routine StartScript::SkipDelay(float seconds) {
  co_await eng::Wait::Seconds(seconds);
  // Tested after the wait, because the opening can end during it, and the button would then appear
  // in the middle of the fight.
  if (OpeningOver()) co_return;
  ShowSkipButton(0, true);
}

// The same delay as SkipDelay, but for button 2.
eng::Routine StartScript::SkipDelayOther(float seconds) {
  co_await eng::Wait::Seconds(seconds);
  if (OpeningOver()) co_return;
  ShowSkipButton(2, true);
}

eng::Routine StartScript::FirstTimeOptions(float seconds) {
  co_await eng::Wait::Seconds(seconds);
  // Read after the wait. Any value other than 0 means the panel has been shown before, and the
  // routine ends without touching the time scale.
  if (eng::Prefs::GetInt("OptionsFirstTime") != 0) co_return;
  Show(optionsPanel, true);
  Show(optionsPanelFirstTime, true);
  // The wait above has to be finished before time stops. ReturnTime sets the scale back to 1.
  eng::Time::SetTimeScale(0);
  // Stored as soon as the panel opens, so it does not come up again even if the player leaves
  // without closing it.
  eng::Prefs::SetInt("OptionsFirstTime", 1);
  LogStep("First fight: options panel opened, time stopped until it is closed");
}

// ----------------------------------------------------------------------------------------------
// Bound in the scene.

void StartScript::NextFight() {
  // The flat crowd is hidden just when there is a 3D crowd to take its place, so the stands do not
  // end up empty.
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
  // Started without a name, unlike the skip buttons' instances, so stopping "StartRedCornerOn" by
  // name does not reach this one. The 4 is its wait, where a skip passes 0.
  StartRoutine(StartRedCornerOn(4));
}

// Closes the fight with the bell, a victory pose for the side with more life left, and both sides'
// control switched off.
void StartScript::EndFight() {
  if (Sounds* s = RingSounds()) s->BoxingBell2();
  EnableLookAt(false);
  Enable(Controller_Script, false);
  // A missing health script counts as no life left, so the other side wins if it has any.
  const float life1 = Player1_HealthScript ? Player1_HealthScript->life : 0;
  const float life2 = Player2_HealthScript ? Player2_HealthScript->life : 0;
  // Player 1 needs strictly more life: 40 to 39 gives player 1 the pose, 40 to 40 gives it to
  // player 2.
  eng::Animator* winner = life1 > life2 ? Player1_Animator : Player2_Animator;
  if (winner) {
    winner->SetBool("StopFightBool", true);
    winner->Play("VictoryJump");
  }
  SetBothLayerWeight(3, 1);
  DisableInputScript();
  // Switched off here because DisableInputScript does not touch the opponent's scripts.
  Enable(On<AIMovement>(Player2), false);
  Enable(On<AICombat>(Player2), false);
}

// Registered by name so the scene can restart time, for instance after the first-fight options
// panel has stopped it.
void StartScript::ReturnTime() { eng::Time::SetTimeScale(1); }

// Swaps the controller alone: no rebind, no stored floats and no change to the time scale, unlike
// DisableAnimations.
void StartScript::DisableAnimationPlayer1() {
  if (Player1_Animator) Player1_Animator->SetController(kFighterController);
}

void StartScript::DisableAnimationPlayer2() {
  if (Player2_Animator) Player2_Animator->SetController(kFighterController);
}

}  // namespace mma
