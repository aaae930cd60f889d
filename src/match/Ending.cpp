/*
 * Plays out the end of a fight as a chain of timed routines that begins with StartEndScene. A
 * knock-out runs through slow motion (Ending1), the ring scene (Ending2) and the replay
 * (EndingPlayBack); SkipRecording then leads to the arena view (Ending6) and the final scene
 * (Ending7). A decision jumps straight to the arena view, and a finish on the ground leaves out
 * the replay. The result flags must be set before the first call, as all stages read them.
 * SkipBool cuts the timed chain, while started-flags keep stages from running twice.
 */
#include "match/Ending.h"

#include <cstdarg>

#include <cstdio>
#include <string_view>

#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/Controller.h"
#include "fighters/CountDown.h"
#include "fighters/FighterStats.h"
#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "fighters/LookAtScript.h"
#include "fighters/SpawnScript.h"
#include "fighters/Tackle.h"
#include "fighters/TouchScript.h"
#include "match/Announcer.h"
#include "match/CameraScript.h"
#include "match/ModeProgress.h"
#include "match/ReplayCams.h"
#include "match/Sounds.h"
#include "match/StartScript.h"
#include "match/WinBoard.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/CapsuleCollider.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/Ragdoll.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/SaveStore.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "shell/AI_Options.h"
#include "shell/PlaySingleAudio.h"

using eng::Prefs;
using eng::SaveFiles;

namespace mma {

namespace {

// An animator layer index for SetLayerWeight, unlike the next constant, which is a game object
// layer.
constexpr int kOverlayLayer = 5;
constexpr int kRagdollLayer = 11;
// The bones whose capsule children become the fallen body's colliders.
constexpr const char* kRagdollBones[] = {
    "mixamorig:Hips",    "mixamorig:Spine",         "mixamorig:Spine1",   "mixamorig:Spine2", "mixamorig:LeftShoulder",
    "mixamorig:LeftArm", "mixamorig:RightShoulder", "mixamorig:RightArm", "mixamorig:Neck",
};

// Lets the scene code ask for a component without checking the object first: a null object and a
// missing component both give null.
template <class T>
T* Of(const eng::GameObject* object) {
  return object ? object->GetComponent<T>() : nullptr;
}

void MoveTo(eng::GameObject* object, const eng::GameObject* place) {
  // A place that is not set leaves the object where it stands.
  if (!object || !place) return;
  object->transform().SetPosition(place->transform().position());
  object->transform().SetRotation(place->transform().rotation());
}

// The animator that plays a fighter: the one its health names, else its own, else its model's.
eng::Animator* FighterAnimator(const eng::GameObject* fighter) {
  if (!fighter) return nullptr;
  if (const auto* health = fighter->GetComponent<HealthScript>(); health && health->PlayerAnimator) {
    return health->PlayerAnimator;
  }
  if (auto* own = fighter->GetComponent<eng::Animator>()) return own;
  return fighter->GetComponentInChildren<eng::Animator>(true);
}

void SetKO(const eng::GameObject* fighter, int value) {
  if (auto* a = FighterAnimator(fighter)) a->SetInteger("KO", value);
}

void PlayState(const eng::GameObject* fighter, std::string_view state) {
  if (auto* a = FighterAnimator(fighter)) a->Play(state);
}

void PlayOn(eng::GameObject* object, std::string_view state) {
  if (auto* a = Of<eng::Animator>(object)) a->Play(state);
}

void RebindAndPlay(eng::GameObject* object, std::string_view state) {
  if (auto* a = Of<eng::Animator>(object)) {
    // Rebinding comes first because it resets the animator and would throw away a state started
    // before it.
    a->Rebind();
    a->Play(state);
  }
}

void ColorCorrection(const eng::GameObject* cameraObject, bool on) {
  if (auto* cam = Of<eng::Camera>(cameraObject)) cam->colorCorrection = on;
}

void PlayClip(eng::AudioSource* source, const eng::AudioClip* clip) {
  if (!source) return;
  source->clip = clip;
  source->Play();
}

// The ragdoll sits on the model's "Base(Clone)" object somewhere below the fighter. A fighter
// without one gives null, and the fall is then left out.
eng::Ragdoll* RagdollOf(eng::GameObject* fighter) {
  eng::GameObject* base = fighter ? eng::FindDeepChild(*fighter, "Base(Clone)") : nullptr;
  return Of<eng::Ragdoll>(base);
}

// An index of -1, which FacialMorphSmooth passes when there is no beard, is turned away by the
// range test.
void SetBlendShape(eng::SkinnedMeshRenderer* mesh, int index, float weight) {
  // Meshes without the face shapes are left alone rather than warned about every tenth of a second.
  if (!mesh || index < 0 || index >= static_cast<int>(mesh->sharedMesh.blendShapeNames.size())) return;
  mesh->SetBlendShapeWeight(index, weight);
}

// A member of a corner crew: the crew object's children are its members.
eng::GameObject* CrewMember(eng::GameObject* crew, int i) {
  // Only the upper end is checked, so i must not be negative; callers pass 0 and 1.
  if (!crew || i >= crew->transform().childCount()) return nullptr;
  return crew->transform().GetChild(i)->gameObject();
}

void CrewBool(eng::GameObject* member, const char* name) {
  if (auto* a = Of<eng::Animator>(member)) a->SetBool(name, true);
}

void CrewController(eng::GameObject* member, const std::string& controller) {
  // An empty name means no ending controller is set, and the member keeps its present one.
  if (auto* a = Of<eng::Animator>(member); a && !controller.empty()) a->SetController(controller);
}

bool IsJoint(const eng::Component& c) {
  const std::string_view type = c.Type().name;
  // Goes by the end of the type name, so "HingeJoint" matches. The length test comes first because
  // size() - 5 would wrap round for a shorter name.
  return type.size() >= 5 && type.substr(type.size() - 5) == "Joint";
}

}  // namespace

const char* EndingKind(const Ending& e) {
  // The order of the tests ranks the flags: a decision outranks a submission, and a technical
  // knock-out outranks a knock-out when both are set.
  if (e.WinnerByDecissionBool) return "decision";
  if (e.WinnerBySubmission) return "submission";
  if (e.TKO_Bool && e.EndingOnGroundBool) {
    // A count-out leaves the fallen fighter its life; a finish on the ground takes the last of it.
    const eng::GameObject* loser = e.Player1WinsBool ? e.Player2GO : e.Player1GO;
    const HealthScript* h = loser ? loser->GetComponent<HealthScript>() : nullptr;
    return h && h->life > 0 ? "technical knock-out (count-out)" : "technical knock-out on the ground";
  }
  if (e.TKO_Bool) return "technical knock-out";
  if (e.KO_Bool) return e.EndingOnGroundBool ? "knock-out on the ground" : "knock-out";
  return e.EndingOnGroundBool ? "ground finish" : "stoppage";
}

// Lifts low draws to the lowest value allowed for the kind of celebration. A draw of 99 becomes
// 100 for a big one and 102 otherwise; 101 stays 101 for a big one but also becomes 102 otherwise;
// 103 passes unchanged in both.
int WinnerEndingInt(int drawn, bool bigCelebration) {
  if (bigCelebration) return drawn < 101 ? 100 : drawn;
  return drawn < 103 ? 102 : drawn;
}

void Ending::Start() {
  FindOwnComponents();
  // The final scene's controllers are read and bound ahead, so the ending does not parse them or
  // size animators for them mid-fight.
  if (start_) {
    // A referee without an animator, or an empty controller name, is passed over; Ending7 makes
    // the same tests before it switches.
    if (auto* ref = Of<eng::Animator>(start_->Ref); ref && !start_->refEnding.empty()) ref->Prepare(start_->refEnding);
    for (int i = 0; i < 2; ++i) {
      const auto crew = {std::pair{CrewMember(start_->BlueCrew, i), &start_->blueCrewAnim},
                         std::pair{CrewMember(start_->RedCrew, i), &start_->redCrewAnim}};
      for (const auto& [member, anim] : crew) {
        if (auto* a = Of<eng::Animator>(member); a && !anim->empty()) a->Prepare(*anim);
      }
    }
  }
}

// Fills only the pointers that are still null, so it can be called repeatedly. StartEndScene,
// ResetAgain and SkipEnding call it themselves and so do not depend on Start having run.
void Ending::FindOwnComponents() {
  if (!start_) start_ = GetComponent<StartScript>();
  if (!spawn_) spawn_ = GetComponent<SpawnScript>();
  if (!controller_) controller_ = GetComponent<Controller>();
  if (!touch_) touch_ = GetComponent<TouchScript>();
}

void Ending::LogStep(const char* format, ...) const {
  // Formatted on the stack: the ending's steps are logged from running frames.
  char line[256] = "Ending: ";
  // The length of "Ending: ", where the formatted text begins.
  constexpr size_t kPrefix = 8;
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(line + kPrefix, sizeof line - kPrefix, format, args);
  va_end(args);
  // vsnprintf returns the length it wanted, which can exceed the buffer, or a negative number on
  // error. The clamp keeps the offset at 255 or less; a text that fills the line leaves room for
  // the terminator only, and the time is dropped. An error leaves just the prefix before the time.
  const size_t used = n < 0 ? kPrefix : std::min(sizeof line - 1, kPrefix + static_cast<size_t>(n));
  std::snprintf(line + used, sizeof line - used, " at %.2f s",
                static_cast<double>(eng::Time::unscaledTime()) - startedAt_);
  eng::Log::Info(line);
}

void Ending::SetWinnerAndLoser() {
  // The timed stages work with these two pointers, so they are set before any stage reaches its
  // first use of them.
  WinnerPlayer = Winner();
  LooserPlayer = Loser();
}

// ---------------------------------------------------------------- the beginning of the end

void Ending::StartEndScene(int LastPunchInt2) {
  // A fight ends once: whichever finish arrives first decides the scene, and later ones are logged
  // and dropped before they touch anything.
  if (started_) {
    eng::Log::Warning("Ending: the fight has already ended; a second end is ignored");
    return;
  }
  started_ = true;
  // Unscaled time, so the logged step times stay real seconds through the slow motion. It is set
  // before the first LogStep, which subtracts it.
  startedAt_ = eng::Time::unscaledTime();
  FindOwnComponents();
  LogStep("start, %s, player %s wins, last attack %d", EndingKind(*this), Player1WinsBool ? "1" : "2",
          LastPunchInt2);

  // The overlay layer goes to full weight here, and ResetCompleteController restores it after
  // every rebind.
  for (eng::GameObject* fighter : {Player1GO, Player2GO}) {
    if (auto* a = FighterAnimator(fighter)) a->SetLayerWeight(kOverlayLayer, 1);
  }
  if (auto* sounds = start_ ? Of<Sounds>(start_->SoundsGO) : nullptr) sounds->KOComFunc();
  StartRoutine("TrippleBellEndSound", TrippleBellEndSound(2.0f));
  ResetAgain();
  for (eng::GameObject* fighter : {Player1GO, Player2GO}) {
    if (auto* tackle = Of<Tackle>(fighter)) {
      tackle->GameOverBool = true;
      tackle->SetEnabled(false);
    }
  }
  for (eng::GameObject* o : ResetGOs) Show(o, false);
  Show(UI_BtnsGO, false);
  if (auto* ai = Of<AICombat>(Player2GO)) ai->Blockchance = 0;
  // A raised block is an animator flag that outlasts the disabled AICombat, so it has to be
  // lowered separately.
  if (auto* a = FighterAnimator(Player2GO)) a->SetBool("BlockUp", false);
  for (eng::GameObject* fighter : {Player1GO, Player2GO}) {
    if (auto* input = Of<InputScript>(fighter)) input->DodgeChance = 0;
  }
  // Ending1 may start before the winner is known, because it first touches WinnerPlayer after its
  // opening wait of 0.5 s; SetWinnerAndLoser below has run by then.
  if (!Decision()) StartRoutine("Ending1", Ending1());
  LastPunchInt = LastPunchInt2;
  if (start_) start_->MP_MatchOver = Player1WinsBool;
  SetWinnerAndLoser();
  // The winner is passed by value, so the fall stays with the loser chosen now.
  if (!Decision()) StartRoutine("StartRagdoll", StartRagdoll(0.3f, Player1WinsBool));
  // A decision has neither knock-out nor fall to show and goes straight to the final part. This
  // comes last because SkipEnding moves and poses the fighters.
  if (Decision()) SkipEnding();
}

void Ending::ResetAgain() {
  // Takes control away from the player, the touch input and the opponent's AI. It runs again in
  // the ring scene, so each step only switches things off and can be repeated.
  FindOwnComponents();
  Enable(controller_, false);
  Enable(touch_, false);
  Show(JoyStickGO, false);
  if (start_) start_->DisableInputScript();
  // Just the loser stops facing its opponent here; Ending1 turns the winner's LookAtScript back on
  // after the reaction.
  Enable(Of<LookAtScript>(Loser()), false);
  Enable(Of<AIMovement>(Player2GO), false);
  Enable(Of<AICombat>(Player2GO), false);
}

void Ending::ResetCompleteController() {
  for (eng::GameObject* fighter : {Player1GO, Player2GO}) {
    if (auto* a = FighterAnimator(fighter)) {
      // A rebind drops parameters, states and layer weights, so callers set KO values and play
      // states after this method, not before it.
      a->Rebind();
      a->SetLayerWeight(kOverlayLayer, 1);  // the overlay stays on for the whole ending
    }
  }
}

void Ending::ResetBothPlayers() {
  SetKO(Player1GO, 0);
  SetKO(Player2GO, 0);
}

// ---------------------------------------------------------------- sounds

void Ending::PlayKO_Sound() { PlayClip(GetComponent<eng::AudioSource>(), KO_Sound); }
// This and the next two share one audio source, so starting one clip replaces whichever of them is
// still playing. PlayKO_Sound uses the component's own source and is not cut off by them.
void Ending::PlayKO_Sound2() { PlayClip(Of<eng::AudioSource>(KO_Sound_Source), KO_Sound2); }
void Ending::PlayLogoTransitionSound() { PlayClip(Of<eng::AudioSource>(KO_Sound_Source), LogoTransitionSound); }
void Ending::EndingThemeSoundF() { PlayClip(Of<eng::AudioSource>(KO_Sound_Source), EndingThemeSound); }

void Ending::CrowdSound() {
  if (auto* ambience = Of<PlaySingleAudio>(AmbientSoundGO)) ambience->SucessSound();
}

eng::Routine Ending::TrippleBellEndSound(float waitTime) {
  if (waitTime > 0) co_await eng::Wait::Seconds(waitTime);
  LogStep("triple bell");
  // The bell is brought in by showing its object; no Play call is made here.
  if (trippleBellEnd) Show(trippleBellEnd->gameObject(), true);
}

// ---------------------------------------------------------------- knock-out slow motion

eng::Routine Ending::Ending1() {
  // Slow motion from the finishing blow to the winner's reaction. A skip during the waits does not
  // stop this routine: it still restores the camera and the time scale, and SkipBool is looked at
  // only before the next stage.
  LogStep("slow motion, time scale 0.5");
  for (eng::GameObject* fighter : {Player1GO, Player2GO}) {
    if (auto* tackle = Of<Tackle>(fighter)) tackle->GameOverBool = true;
  }
  auto* cam = Of<CameraScript>(MainCamGO);
  // Makes CameraScript roll instead of follow. It does not clear the flag itself, so the flag is
  // reset below after the first wait.
  if (cam) cam->RotateCamBool = true;
  if (start_) start_->blockRef = true;
  PlayKO_Sound();
  if (auto* a = Of<eng::Animator>(MainCamGO)) {
    a->SetEnabled(true);
    a->Play("Colorize");
  }
  ColorCorrection(MainCamGO, true);
  eng::Time::SetTimeScale(0.5f);
  Show(EndingFlashingUI, true);
  PlayOn(EndingFlashingUI, "FlashingAnimation");
  co_await eng::Wait::Seconds(0.5f);

  LogStep("winner's knock-out reaction");
  if (cam) cam->RotateCamBool = false;
  for (eng::GameObject* fighter : {Player1GO, Player2GO}) {
    if (auto* tackle = Of<Tackle>(fighter)) tackle->GameOverBool = true;
  }
  // KO works as a pulse: 100 for 0.2 s sets off the reaction, then 0 so that it is not triggered
  // again.
  SetKO(WinnerPlayer, 100);
  co_await eng::Wait::Seconds(0.2f);

  SetKO(WinnerPlayer, 0);
  Enable(Of<LookAtScript>(WinnerPlayer), true);
  co_await eng::Wait::Seconds(0.75f);

  LogStep("slow motion over, time scale 1");
  // Done whether or not the ending was skipped, so the half speed does not outlast this routine.
  eng::Time::SetTimeScale(1.0f);
  ColorCorrection(MainCamGO, false);
  co_await eng::Wait::Seconds(1.25f);

  if (!SkipBool) StartRoutine("Ending2", Ending2());
}

// ---------------------------------------------------------------- post-knock-out ring scene

eng::Routine Ending::Ending2() {
  // The ring scene: the winner celebrates on the ropes while the loser sits dazed. The flag makes
  // a second start return before anything is changed.
  if (ending2Started_) co_return;
  ending2Started_ = true;
  LogStep("ring scene");
  // The loser's ragdoll is switched off before the body is posed and moved below. A wait of 0
  // passes over the await in DisableRagdoll.
  if (!Decision()) StartRoutine("DisableRagdoll", DisableRagdoll(0, Player1WinsBool));
  const std::string mode = progress::GameMode();
  for (eng::GameObject* fighter : {Player1GO, Player2GO}) {
    if (auto* health = Of<HealthScript>(fighter)) Show(health->GettingUpCamGO, false);
  }
  if (mode == "Multiplayer" && start_ && start_->playerConnText) {
    Show(start_->playerConnText->gameObject(), true);
    // The opponent's surname heads the message; without a spawn script or record the surname is
    // left empty.
    const FighterStats* opponent = spawn_ ? spawn_->Script_Prefab_Player2 : nullptr;
    start_->playerConnText->text = (opponent ? opponent->Surname : std::string()) + " disconnected...";
  }
  // Recording ends before the fighters are moved to their ring-scene places, so the replay holds
  // the fight and the fall and not this scene.
  if (eng::ReplayRecorder* recorder = Recorder()) recorder->StopRecording(recorder->recording());
  if (auto* tackle = Of<Tackle>(Player2GO)) tackle->EndGround();
  ResetAgain();
  CrowdSound();
  if (start_) {
    start_->blockRef = true;
    Show(start_->Ref_AI, false);
  }
  Show(LogoTransitionGO, true);
  PlayOn(LogoTransitionGO, "BoxingLogoAnim");
  Show(fenceSequence, true);
  if (auto* health = Of<HealthScript>(Player1GO); health && health->countDownS) {
    Show(health->countDownS->gameObject(), false);
  }
  if (start_) Show(start_->Ref, false);
  Show(MainCamGO, false);
  Show(EndingCam1GO, true);
  Show(Player1GO, true);
  Show(Player2GO, true);

  // Must come before the KO values and states below, which the rebind would wipe out.
  ResetCompleteController();
  SetKO(WinnerPlayer, 0);
  SetKO(LooserPlayer, 0);
  PlayState(LooserPlayer, "SittingDazedKO");
  Enable(Of<LookAtScript>(Player1GO), false);
  Enable(Of<LookAtScript>(Player2GO), false);
  StartRoutine("FacialMorphSmooth", FacialMorphSmooth(1.0f));
  // Without gravity and kinematic, the winner is not pulled off the ropes by physics.
  if (auto* body = Of<eng::Rigidbody>(WinnerPlayer)) {
    body->useGravity = false;
    body->isKinematic = true;
  }
  PlayState(WinnerPlayer, "Fence VICTORY");
  MoveTo(WinnerPlayer, victoryRopes);
  MoveTo(LooserPlayer, PosLooser);
  if (LooserPlayer) {
    // The child's name depends on who lost: "Capsule" for player 2 and "Capsule (2)" for player 1.
    eng::GameObject* capsule = eng::FindDeepChild(*LooserPlayer, Player1WinsBool ? "Capsule" : "Capsule (2)");
    if (auto* collider = Of<eng::CapsuleCollider>(capsule)) collider->height = 4.27f;
  }
  co_await eng::Wait::Seconds(2.5f);
  co_await eng::Wait::Seconds(2.0f);

  if (start_) {
    Show(start_->FogEffectGO, true);
    Show(start_->Normal_Fog, false);
  }
  // A finish on the ground has no replay. SkipEnding sets SkipBool, so the test on the next line
  // then fails and the replay is not started; the two lines must keep this order.
  if (EndingOnGroundBool) SkipEnding();
  if (!SkipBool) StartRoutine("EndingPlayBack", EndingPlayBack());
}

// ---------------------------------------------------------------- the jump to the final scene

void Ending::SkipEnding() {
  // Once the jump is made, the skip control of the arena view goes on to the final scene at once.
  if (skipEndingDone_) {
    if (!ending7Started_) StartRoutine("Ending7", Ending7());
    return;
  }
  // Marks the jump as made, so the next call takes the short way above and goes on to the final
  // scene.
  skipEndingDone_ = true;
  FindOwnComponents();
  LogStep("skip to the final scene");
  if (!Decision()) StartRoutine("DisableRagdoll", DisableRagdoll(0, Player1WinsBool));
  Enable(Of<LookAtScript>(Player1GO), false);
  Enable(Of<LookAtScript>(Player2GO), false);
  if (start_) {
    Show(start_->FogEffectGO, true);
    Show(start_->Normal_Fog, false);
  }
  // Routines already waiting are not stopped; they read this flag when they wake and then do not
  // start their next stage.
  SkipBool = true;
  Show(fenceSequence, false);
  Show(LaserLightsGO, true);
  // The other views are hidden before LastCamGO is shown, whichever stage the jump comes from.
  for (eng::GameObject* cam : {EndingCam1GO, MainCamGO, ReplayCamGO1, ReplayCamGO2, ReplayCamGO3, EndingCamArenaView}) {
    Show(cam, false);
  }
  Show(LastCamGO, true);
  // The rebind comes first, then the winner and loser, the KO values and the places, so that the
  // final states start from a clean animator.
  ResetCompleteController();
  SetWinnerAndLoser();
  ResetBothPlayers();
  PlaceFightersForFinal();
  // A decision has had no scene yet and gets the arena view first; after any other finish the jump
  // goes to the final scene directly.
  if (Decision()) {
    StartRoutine("Ending6", Ending6());
  } else {
    StartRoutine("Ending7", Ending7());
  }
}

// The two places of the final scene belong to the players, not to winner and loser.
void Ending::PlaceFightersForFinal() const {
  MoveTo(Player1GO, LooserPlaceEndGO);
  MoveTo(Player2GO, WinnerPlaceEndGO);
}

void Ending::ShowCrowd3D() const {
  // Without a 3D crowd the flat one stays visible, so the stands are not left empty.
  if (!Crowd3D) return;
  Show(Crowd3D, true);
  Show(Crowd2D, false);
}

void Ending::SetRingShininess(float value) const {
  auto* ring = start_ ? start_->Ring_Mesh : nullptr;
  // Changes the first material only. A missing ring mesh, an empty list or a null first entry
  // leaves the ring as it is.
  if (!ring || ring->materials().empty() || !ring->materials().front()) return;
  ring->materials().front()->SetFloat("_Shininess", value);
}

eng::GameObject* Ending::HDCrowd() const {
  eng::GameObject* crowd = optionsScript ? optionsScript->currentCrowd : nullptr;
  return crowd ? eng::FindDeepChild(*crowd, "HDCrowd") : nullptr;
}

// ---------------------------------------------------------------- arena view

eng::Routine Ending::Ending6() {
  // Both SkipRecording and SkipEnding can lead here, so only the first start counts.
  if (ending6Started_) co_return;
  ending6Started_ = true;
  LogStep("arena view");
  Show(SkipGO, true);
  SetRingShininess(0.164f);
  if (start_) Show(start_->Ref_AI, false);
  Show(LaserLightsGO, true);
  if (Decision()) eng::Time::SetTimeScale(1.0f);
  Show(EndingCamArenaView, true);
  Show(replayDisclaimerText, false);
  ShowCrowd3D();
  ResetCompleteController();
  Show(HDCrowd(), true);
  Enable(Of<LookAtScript>(Player1GO), false);
  Enable(Of<LookAtScript>(Player2GO), false);
  if (start_) {
    Show(start_->endStaff, true);
    Show(start_->Ref, true);
    MoveTo(start_->Ref, refEndPos);
    auto* ref = Of<eng::Animator>(start_->Ref);
    const auto* ringRef = Of<eng::Animator>(start_->Ref_AI);
    // For this view the corner referee borrows the controller of the in-ring referee; Ending7
    // replaces it with the ending controller.
    if (ref && ringRef && !ringRef->controller.empty()) ref->SetController(ringRef->controller);
  }
  ResetBothPlayers();
  PlaceFightersForFinal();
  // The states go by result and not by player number: "WarmingUpP2" is for the loser and
  // "WarmingUpP1" for the winner, even when player 2 has won.
  PlayState(LooserPlayer, "WarmingUpP2");
  PlayState(WinnerPlayer, "WarmingUpP1");
  co_await eng::Wait::Seconds(5.0f);

  // In a decision SkipBool is already true, because SkipEnding led here, so Decision() has to let
  // the chain go on. After a replay SkipBool is true only if someone skipped, and that jump has
  // already started Ending7.
  if (Decision() || !SkipBool) StartRoutine("Ending7", Ending7());
}

// ---------------------------------------------------------------- final scene

eng::Routine Ending::Ending7() {
  // Ending6's timer and the skip control can both start the final scene. This flag keeps the
  // crews, the verdict and the results board from running twice.
  if (ending7Started_) co_return;
  ending7Started_ = true;
  LogStep("final scene");
  if (!Decision()) StartRoutine("DisableRagdoll", DisableRagdoll(0, Player1WinsBool));
  if (start_) {
    start_->blockRef = true;
    Show(start_->Ref_AI, false);
  }
  ShowCrowd3D();
  EndingThemeSoundF();
  Show(LaserLightsGO, true);
  SetRingShininess(0.039f);
  Show(HDCrowd(), false);
  Show(EndingCamArenaView, false);
  Show(LastCamGO, true);
  Show(replayDisclaimerText, false);
  // Guards the progression step, which may book a league fight. It runs once the fighters have
  // their final places, because a celebration moves them again through PlaceWinners.
  if (!once) {
    once = true;
    CheckGameMode();
  }
  // Entries stay null without a StartScript or for a missing crew member, and the Crew helpers
  // skip null members.
  eng::GameObject* blue[2] = {};
  eng::GameObject* red[2] = {};
  if (start_) {
    for (int i = 0; i < 2; ++i) {
      blue[i] = CrewMember(start_->BlueCrew, i);
      red[i] = CrewMember(start_->RedCrew, i);
      CrewController(blue[i], start_->blueCrewAnim);
      CrewController(red[i], start_->redCrewAnim);
    }
    Show(start_->endStaff, true);
  }
  // The face routines share smoothValue. The earlier one is stopped so that two do not raise it
  // together, and the reset is needed because a finished run leaves 75, at which the loop would
  // not start.
  smoothValue = 0;
  StopRoutine("FacialMorphSmooth");
  StartRoutine("FacialMorphSmooth", FacialMorphSmooth(1.0f));
  if (start_) {
    Show(start_->Ref, true);
    MoveTo(start_->Ref, refEndPos);
    if (auto* ref = Of<eng::Animator>(start_->Ref); ref && !start_->refEnding.empty()) {
      ref->SetController(start_->refEnding);
    }
  }
  PlayState(LooserPlayer, "FinalIdleEnding_Looser");
  PlayState(WinnerPlayer, "FinalIdleEnding_Winner");
  // Exactly the tenth win in a row shows the belt; a streak of 9 or 11 does not.
  if (progress::GameMode() == "Multiplayer" && Prefs::GetInt("MultiplayerWinStreak") == 10 && WinnerPlayer) {
    Show(eng::FindDeepChild(*WinnerPlayer, "Belt"), true);
  }
  if (auto* ref = start_ ? Of<eng::Animator>(start_->Ref) : nullptr) {
    // Set after the controller switch above, so the flag reaches the controller that plays the
    // verdict.
    ref->SetBool(Player1WinsBool ? "Player1Wins" : "Player2Wins", true);
  }
  // The blue crew belongs to player 1 and the red crew to player 2.
  eng::GameObject** winnerCrew = Player1WinsBool ? blue : red;
  eng::GameObject** loserCrew = Player1WinsBool ? red : blue;
  // The first member of each crew reacts now and the second half a second later, so a corner does
  // not move as one.
  CrewBool(winnerCrew[0], "Victory");
  CrewBool(loserCrew[0], "Defeat");
  co_await eng::Wait::Seconds(0.5f);

  LogStep("verdict, %s, player %s wins", EndingKind(*this), Player1WinsBool ? "1" : "2");
  CrewBool(winnerCrew[1], "Victory");
  CrewBool(loserCrew[1], "Defeat");
  if (auto* announcer = Of<Announcer>(AnnouncerGO)) {
    // The flags are tested one by one, so an ending with two of them set triggers both
    // announcements.
    if (TKO_Bool) announcer->TKOSound();
    if (KO_Bool) announcer->KO_Sound();
    if (WinnerByDecissionBool) announcer->Winner_By_DecissionF();
    if (WinnerBySubmission) announcer->Winner_By_SubmissionF();
  }
  // The board's verdict flags follow the ending and the winner, announcer or not.
  if (auto* board = Of<WinBoard>(WinboardGO)) {
    if (Player1WinsBool && (KO_Bool || TKO_Bool)) board->YouWonByKOBool = true;
    if (Player1WinsBool && WinnerBySubmission) board->YouWonBySubmissionBool = true;
  }
  Show(SkipGO, false);
  // A skip during the slow motion can arrive here at half speed, so the scale is set again.
  eng::Time::SetTimeScale(1.0f);
  if (auto* a = FighterAnimator(WinnerPlayer)) {
    // The winner's pose is drawn at random within the kind of celebration, which CheckGameMode had
    // its chance to arrange earlier; the loser's value below is fixed.
    a->SetInteger("EndingInt", WinnerEndingInt(eng::Random::Range(99, 104), BigCelebrationBool));
  }
  if (auto* a = FighterAnimator(LooserPlayer)) a->SetInteger("EndingInt", 201);
  co_await eng::Wait::Seconds(4.0f);

  LogStep("results board shown");
  Show(LastCamGO, false);
  Enable(Of<eng::Animator>(VeryLastCamAngle), true);
  Show(VeryLastCamAngle, true);
  // The board appears 4 s after its verdict flags were set, so it can rely on them when it is
  // shown.
  Show(WinboardGO, true);
}

// ---------------------------------------------------------------- face morph

eng::Routine Ending::FacialMorphSmooth(float waitTime) {
  if (waitTime > 0) co_await eng::Wait::Seconds(waitTime);
  // Falls back to Winner() in case the cached pointer has not been set yet.
  eng::GameObject* winner = WinnerPlayer ? WinnerPlayer : Winner();
  if (!winner) co_return;
  eng::GameObject* meshObject = eng::FindDeepChild(*winner, "Mesh");
  const auto* health = winner->GetComponent<HealthScript>();
  eng::SkinnedMeshRenderer* body = health ? health->PlayerMeshM : nullptr;
  eng::SkinnedMeshRenderer* beard = nullptr;
  if (spawn_) {
    const FighterStats* stats = Player1WinsBool ? spawn_->Script_Prefab_Player1 : spawn_->Script_Prefab_Player2;
    if (stats && !stats->Beard_Name.empty())
      beard = Of<eng::SkinnedMeshRenderer>(eng::FindDeepChild(*winner, stats->Beard_Name));
  }
  // Looked up once by name; -1 without a beard makes SetBlendShape ignore the beard in every pass.
  const int mouthOpen = beard ? beard->GetBlendShapeIndex("MouthOpen") : -1;
  // Five passes of 0.1 s raise the weight through 15, 30, 45, 60 and 75. The counter is a member,
  // so a run picks up where the value stands.
  while (smoothValue < 75) {
    smoothValue += 15;
    // An animator on the mesh object could write over the weights, so it is kept off while they
    // are set.
    Enable(Of<eng::Animator>(meshObject), false);
    SetBlendShape(body, 8, smoothValue);
    SetBlendShape(body, 0, smoothValue);
    SetBlendShape(beard, mouthOpen, smoothValue);
    co_await eng::Wait::Seconds(0.1f);
  }
  auto* mesh = Of<eng::SkinnedMeshRenderer>(meshObject);
  // Ends on a half-open 50 for the renderer on "Mesh". If that is the same one as PlayerMeshM, its
  // face eases back from 75.
  SetBlendShape(mesh, 8, 50);
  SetBlendShape(mesh, 0, 50);
}

// ---------------------------------------------------------------- ragdoll fall

eng::Routine Ending::StartRagdoll(float waitTime, bool player1Wins) {
  if (waitTime > 0) co_await eng::Wait::Seconds(waitTime);
  eng::GameObject* loser = player1Wins ? Player2GO : Player1GO;
  LogStep("ragdoll fall of player %s", player1Wins ? "2" : "1");
  // The fighter's own body becomes kinematic so that it does not work against the ragdoll;
  // DisableRagdoll undoes this.
  if (auto* body = Of<eng::Rigidbody>(loser)) body->isKinematic = true;
  if (eng::Ragdoll* ragdoll = RagdollOf(loser)) {
    ragdoll->SetEnabled(true);
    ragdoll->isFreeFall = true;
    // The two sides fall with different settings: 0.5 for player 2 and 0.7 for player 1, which
    // holds player 1 closer to the animated pose.
    ragdoll->rotateToPoseForce = player1Wins ? 0.5f : 0.7f;
    ragdoll->SwitchToFreeRagdoll(1, player1Wins ? 0.5f : 1.0f);
  } else {
    eng::Log::Warning(std::string("Ending: player ") + (player1Wins ? "2" : "1") +
                      "'s model has no ragdoll on \"Base(Clone)\"; it does not fall");
  }
  // Only player 2's fall gets the extra steps: colliders after 0.1 s, and a looser body after 0.7
  // s.
  if (player1Wins) {
    StartRoutine("RagdollColliders", RagdollColliders(0.1f, true));
    StartRoutine("RelaxRagdoll", RelaxRagdoll(0.7f, true));
  }
}

eng::Routine Ending::RagdollColliders(float waitTime, bool playerWins) {
  if (waitTime > 0) co_await eng::Wait::Seconds(waitTime);
  if (!playerWins || !Player2GO) co_return;
  eng::GameObject* base = eng::FindDeepChild(*Player2GO, "Base(Clone)");
  if (!base) co_return;
  LogStep("ragdoll colliders of player 2 on");
  for (const char* name : kRagdollBones) {
    eng::GameObject* bone = eng::FindDeepChild(*base, name);
    // Models may lack some of the bones, so a missing one is passed over and the rest still get
    // their colliders.
    if (!bone) continue;
    for (eng::Transform* child : bone->transform().children()) {
      const auto capsules = child->gameObject()->GetComponents<eng::CapsuleCollider>();
      // The layer changes only for children that carry a capsule; other children of the bone keep
      // theirs.
      if (capsules.empty()) continue;
      for (eng::CapsuleCollider* capsule : capsules) capsule->SetEnabled(true);
      child->gameObject()->layer = kRagdollLayer;
    }
  }
}

eng::Routine Ending::RelaxRagdoll(float waitTime, bool playerWins) {
  if (waitTime > 0) co_await eng::Wait::Seconds(waitTime);
  if (!playerWins) co_return;
  if (eng::Ragdoll* ragdoll = RagdollOf(Player2GO)) {
    LogStep("ragdoll of player 2 relaxed");
    // Down from the 0.5 set in StartRagdoll, so the body nearly stops holding its pose and goes
    // limp.
    ragdoll->rotateToPoseForce = 0.05f;
  }
}

eng::Routine Ending::DisableRagdoll(float waitTime, bool player1Wins) {
  // Ending2, SkipEnding and Ending7 can each call this for the same fall, so every step tolerates
  // a second run.
  if (waitTime > 0) co_await eng::Wait::Seconds(waitTime);
  eng::GameObject* loser = player1Wins ? Player2GO : Player1GO;
  if (auto* body = Of<eng::Rigidbody>(loser)) body->isKinematic = false;
  if (eng::Ragdoll* ragdoll = RagdollOf(loser)) {
    // Asked before the switch-off, so the log names the change once and repeated calls stay quiet.
    if (ragdoll->enabled()) LogStep("ragdoll of player %s off", player1Wins ? "2" : "1");
    ragdoll->SetEnabled(false);
    ragdoll->isFreeFall = false;
    ragdoll->rotateToPoseForce = 0;
    ragdoll->SwitchToFreeRagdoll(0, 0);
  }
  // Player 1's ragdoll is only switched off; what follows takes player 2's apart.
  if (!player1Wins || !Player2GO) co_return;
  // The fallen opponent's physical bodies go for good.
  eng::GameObject* base = eng::FindDeepChild(*Player2GO, "Base(Clone)");
  if (!base) co_return;
  eng::World& world = gameObject()->world();
  for (eng::Transform* child : base->transform().children()) {
    // Joints go before the Rigidbody on the same object, since a joint needs its body. Joints
    // already destroyed by an earlier call are skipped.
    for (const auto& c : child->gameObject()->components()) {
      if (!c->destroyed() && IsJoint(*c)) world.Destroy(c.get());
    }
    if (auto* body = child->gameObject()->GetComponent<eng::Rigidbody>()) world.Destroy(body);
  }
}

// ---------------------------------------------------------------- knock-out replay

eng::ReplayRecorder* Ending::Recorder() const { return Of<eng::ReplayRecorder>(recordScript); }

eng::Routine Ending::EndingPlayBack() {
  // The replay of the knock-out. SkipRecording reads the same flag and does nothing until the
  // replay has begun.
  if (playbackStarted_) co_return;
  playbackStarted_ = true;
  LogStep("replay at playback speed 0.5");
  Show(EndingCam1GO, false);
  Show(recordingPanel, true);
  Show(fenceSequence, false);
  // Each fighter draws its own clip from the list, so the two may sound different; an empty list
  // leaves their sources alone.
  if (!pitchedReplayPunch.empty()) {
    const int n = static_cast<int>(pitchedReplayPunch.size());
    for (eng::GameObject* fighter : {Player1GO, Player2GO}) {
      if (auto* source = Of<eng::AudioSource>(fighter)) source->clip = pitchedReplayPunch[eng::Random::Range(0, n)];
    }
  }
  // The in-ring referee appears in the replay only when the stored option equals 2.
  if (start_) Show(start_->Ref_AI, Prefs::GetInt("Options_RefSettings") == 2);
  RebindAndPlay(EndingFlashingUI, "FlashingAnimation");
  if (auto* sounds = start_ ? Of<Sounds>(start_->SoundsGO) : nullptr; sounds && sounds->comSource) {
    Show(sounds->comSource->gameObject(), false);
  }
  if (eng::ReplayRecorder* recorder = Recorder()) {
    // The handle is kept so that SkipRecording can stop exactly this playback.
    playback_ = recorder->BeginPlayback(0.5f);
    recorder->SetPlaybackTimeScale(playback_, 0.5f);
  }
  ReplayCam1();
  // No next stage is started after this wait; the scene moves on through SkipRecording or
  // SkipEnding.
  co_await eng::Wait::Seconds(2.5f);
}

void Ending::SkipRecording() {
  // Ignored before the replay has started and on a second press, so the arena view is asked for
  // once.
  if (!playbackStarted_ || recordingSkipped_) return;
  recordingSkipped_ = true;
  LogStep("replay skipped");
  Show(recordingPanel, false);
  if (eng::ReplayRecorder* recorder = Recorder()) {
    if (recorder->IsRecording()) recorder->StopRecording();
    // The playback may have finished by itself, hence the question before stopping it.
    if (recorder->IsPlaying(playback_)) recorder->StopPlayback(playback_);
  }
  for (eng::GameObject* fighter : {Player1GO, Player2GO}) {
    // Gives both animators normal speed for the arena view, whatever the replay left there.
    if (auto* a = FighterAnimator(fighter)) a->speed = 1;
  }
  for (eng::GameObject* cam : replayCams) Show(cam, false);
  StartRoutine("Ending6", Ending6());
}

void Ending::ReplayCam1() {
  Show(MainCamGO, false);
  for (eng::GameObject* cam : replayCams) {
    Show(cam, false);
    // The ReplayCams component is enabled on every camera, hidden ones too, so switching later
    // only has to show the next one.
    Enable(Of<ReplayCams>(cam), true);
  }
  if (!replayCams.empty()) Show(replayCams.front(), true);
}

void Ending::SwitchReplayRight() {
  if (replayCams.empty()) return;
  for (eng::GameObject* cam : replayCams) Show(cam, false);
  const int next = replayCamCounter + 1;
  // Wraps past the end: with three cameras, 2 + 1 = 3 exceeds the last index 2 and gives 0.
  replayCamCounter = next > static_cast<int>(replayCams.size()) - 1 ? 0 : next;
  Show(replayCams[replayCamCounter], true);
}

void Ending::SwitchReplayLeft() {
  if (replayCams.empty()) return;
  for (eng::GameObject* cam : replayCams) Show(cam, false);
  const int next = replayCamCounter - 1;
  // Wraps the other way: from 0 the step to -1 gives the last index, 2 of three cameras.
  replayCamCounter = next < 0 ? static_cast<int>(replayCams.size()) - 1 : next;
  Show(replayCams[replayCamCounter], true);
}

void Ending::ReplayCamera(eng::GameObject* show) {
  Show(MainCamGO, false);
  // Shows the one that matches and hides the other two in a single pass.
  for (eng::GameObject* cam : {ReplayCamGO1, ReplayCamGO2, ReplayCamGO3}) Show(cam, cam == show);
}

void Ending::ReplayCam2() { ReplayCamera(ReplayCamGO2); }
void Ending::ReplayCam3() { ReplayCamera(ReplayCamGO3); }

void Ending::ReEnactedPlaces() const {
  eng::GameObject* winner = WinnerPlayer ? WinnerPlayer : Winner();
  eng::GameObject* loser = LooserPlayer ? LooserPlayer : Loser();
  MoveTo(loser, KO_Looser_Transform);
  MoveTo(winner, KO_Winner_Transform);
  if (auto* a = FighterAnimator(winner)) a->SetInteger("Attack", LastPunchInt);
}

eng::Routine Ending::Ending3() {
  FindOwnComponents();
  if (start_) {
    start_->blockRef = true;
    Show(start_->Ref_AI, true);
  }
  Show(SkipGO, true);
  eng::Time::SetTimeScale(0.65f);
  Show(fenceSequence, false);
  Show(replayDisclaimerText, true);
  RebindAndPlay(EndingFlashingUI, "FlashingAnimation");
  for (eng::GameObject* fighter : {Player1GO, Player2GO}) {
    if (auto* a = FighterAnimator(fighter)) a->Rebind();
  }
  Show(EndingCam1GO, false);
  // Shown first: an animator on a hidden camera has nothing bound to play.
  Show(ReplayCamGO1, true);
  if (auto* a = Of<eng::Animator>(ReplayCamGO1)) {
    a->SetEnabled(true);
    a->Play("Colorize");
  }
  PlayOn(ReplayCamGO1_SubCam, "Colorize");
  ColorCorrection(ReplayCamGO1, true);
  ColorCorrection(ReplayCamGO1_SubCam, true);
  if (auto* a = Of<eng::Animator>(ReplayCamGO1)) {
    a->Rebind();
    a->SetEnabled(true);
    a->Play("FirstReplayCamAnim");
  }
  ReEnactedPlaces();
  co_await eng::Wait::Seconds(2.5f);
  if (!SkipBool) StartRoutine("Ending4", Ending4());
}

eng::Routine Ending::Ending4() {
  ResetAgain();
  ResetCompleteController();
  Show(ReplayCamGO1, false);
  Show(ReplayCamGO2, true);
  if (auto* a = Of<eng::Animator>(ReplayCamGO2)) {
    a->Rebind();
    a->SetEnabled(true);
    a->Play("SecondReplayCamReplay");
  }
  ColorCorrection(ReplayCamGO2, true);
  PlayOn(ReplayCamGO2_SubCam, "Colorize");
  ColorCorrection(ReplayCamGO2_SubCam, true);
  RebindAndPlay(EndingFlashingUI, "FlashingAnimation");
  ReEnactedPlaces();
  co_await eng::Wait::Seconds(2.5f);
  if (!SkipBool) StartRoutine("Ending5", Ending5());
}

eng::Routine Ending::Ending5() {
  RebindAndPlay(EndingFlashingUI, "FlashingAnimation");
  ResetCompleteController();
  Show(ReplayCamGO2, false);
  Show(ReplayCamGO3, true);
  ColorCorrection(ReplayCamGO3_SubCam, true);
  if (auto* a = Of<eng::Animator>(ReplayCamGO3)) {
    a->Rebind();
    a->SetEnabled(true);
    a->Play("ThirdAnimationReplay");
  }
  ColorCorrection(ReplayCamGO3, true);
  ReEnactedPlaces();
  co_await eng::Wait::Seconds(2.5f);
  Show(ReplayCamGO3, false);
  if (!SkipBool) StartRoutine("Ending6", Ending6());
}

// ---------------------------------------------------------------- the ring-side step of the mode progression

void Ending::CheckGameMode() {
  const std::string mode = progress::GameMode();
  // The league books the result whether player 1 won or lost, so it is handled before the return
  // for a defeat; the other modes act on a win only.
  if (mode == "CyberLeague") {
    progress::league::BookFight(Player1WinsBool, Prefs::GetInt(progress::league::kOpponentRowPref));
    return;
  }
  if (!Player1WinsBool) return;

  if (mode == "Career") {
    const std::string entry = progress::CareerStageEntry(Prefs::GetString(progress::kCareerFighterPref));
    if (!SaveFiles::Exists(entry)) return;
    YourStageInt = SaveFiles::LoadInt(entry);
    // A replayed earlier stage advances nothing on the board, so it celebrates nothing either.
    if (YourStageInt != Prefs::GetInt(progress::kCareerSelectedStagePref)) return;
    // The test uses the stage reached after this win: a stored 50 counts as 51 and is checked,
    // while a stored 49 celebrates nothing.
    if (YourStageInt + 1 >= 51) CheckCelebration(YourStageInt + 1);
    return;
  }

  const progress::StagedMode* staged = progress::FindStagedMode(mode);
  if (!staged) return;
  // The stored play-off opponent is deleted after any play-off win, before the tests below can
  // return early.
  if (staged->kind == progress::StagedMode::Kind::PlayOffs) SaveFiles::Delete(progress::league::kCurrentOpponent);
  // The play-offs keep their stage in the same entry the board advances ("PlayOffStage").
  if (!SaveFiles::Exists(staged->stageEntry)) return;
  YourStageInt = SaveFiles::LoadInt(staged->stageEntry);
  // Winning a stage other than the one the stored progress stands at is a repeat and brings no
  // celebration.
  if (YourStageInt != Prefs::GetInt(staged->selectedStage)) return;
  if (YourStageInt + 1 >= staged->finalStage) FinalCelebration(staged->celebrationKey);
}

// The closing celebration of a staged mode. Objects are shown and hidden before PlaceWinners,
// which brings player 2 back if the hide list includes him.
void Ending::FinalCelebration(const std::string& onceKey) {
  PlayFinalCamera();
  Prefs::SetInt("Career_IsBelt", 1);
  StartBigCelebration();
  // Written only while it is still 0, so a key that already holds another value keeps it.
  if (!onceKey.empty() && Prefs::GetInt(onceKey) == 0) Prefs::SetInt(onceKey, 1);
  PlaceWinners();
}

void Ending::CheckCelebration(int Career_Stage_Counter) {
  // The argument is the stage after the win, not the one just fought. The last stage does all that
  // a belt stage does, then shows one more object and plays the final camera again.
  switch (progress::CareerCelebrationAt(Career_Stage_Counter)) {
    case progress::CareerCelebration::Belt:
      isBelt = true;
      Prefs::SetInt("Career_IsBelt", 1);
      StartBigCelebration_Career();
      break;
    case progress::CareerCelebration::Big:
      StartBigCelebration_Career();
      break;
    case progress::CareerCelebration::LastStage:
      isBelt = true;
      Prefs::SetInt("Career_IsBelt", 1);
      StartBigCelebration_Career();
      if (BigCelebration_130) BigCelebration_130->SetActive(true);
      PlayFinalCamera();
      break;
    case progress::CareerCelebration::None:
      break;
  }
}

void Ending::StartBigCelebration() {
  for (eng::GameObject* o : BigCelebrationShow) {
    if (o) o->SetActive(true);
  }
  // Hiding comes second, so an object in both lists ends up hidden.
  for (eng::GameObject* o : BigCelebrationHide) {
    if (o) o->SetActive(false);
  }
  Prefs::SetInt("FinalStageMatch", 1);
}

void Ending::StartBigCelebration_Career() {
  PlayFinalCamera();
  StartBigCelebration();
  PlaceWinners();
}

void Ending::PlayFinalCamera() {
  // Relies on LastCamGO being visible already, which Ending7 sees to before it calls
  // CheckGameMode, as a hidden animator has nothing bound to play.
  if (auto* animator = LastCamGO ? LastCamGO->GetComponent<eng::Animator>() : nullptr) animator->Play("FinalEndCam");
}

void Ending::PlaceWinners() {
  // Player 1 leaves the normal final place for the celebration spot; player 2 is made active again
  // and keeps his usual one.
  MoveTo(Player1GO, BigCelebrationPosition);
  if (Player2GO) Player2GO->SetActive(true);
  MoveTo(Player2GO, WinnerPlaceEndGO);
}

MMA_REGISTER_COMPONENT(Ending) {
  b.Field("Player1GO", &Ending::Player1GO)
      .Field("Player2GO", &Ending::Player2GO)
      .Field("EndingFlashingUI", &Ending::EndingFlashingUI)
      .Field("AnnouncerGO", &Ending::AnnouncerGO)
      .Field("LaserLightsGO", &Ending::LaserLightsGO)
      .Field("trippleBellEnd", &Ending::trippleBellEnd)
      .Field("optionsScript", &Ending::optionsScript)
      .Field("KO_Sound", &Ending::KO_Sound)
      .Field("EndingOnGroundBool", &Ending::EndingOnGroundBool)
      .Field("KO_Sound2", &Ending::KO_Sound2)
      .Field("AmbientSoundGO", &Ending::AmbientSoundGO)
      .Field("LogoTransitionSound", &Ending::LogoTransitionSound)
      .Field("SkipBool", &Ending::SkipBool)
      .Field("MainCamGO", &Ending::MainCamGO)
      .Field("KO_Sound_Source", &Ending::KO_Sound_Source)
      .Field("Player1WinsBool", &Ending::Player1WinsBool)
      .Field("WinnerPlayer", &Ending::WinnerPlayer)
      .Field("LooserPlayer", &Ending::LooserPlayer)
      .Field("LastPunchInt", &Ending::LastPunchInt)
      .Field("UI_BtnsGO", &Ending::UI_BtnsGO)
      .Field("ResetGOs", &Ending::ResetGOs)
      .Field("WinnerByDecissionBool", &Ending::WinnerByDecissionBool)
      .Field("victoryRopes", &Ending::victoryRopes)
      .Field("PosLooser", &Ending::PosLooser)
      .Field("EndingCam1GO", &Ending::EndingCam1GO)
      .Field("LogoTransitionGO", &Ending::LogoTransitionGO)
      .Field("JoyStickGO", &Ending::JoyStickGO)
      .Field("fenceSequence", &Ending::fenceSequence)
      .Field("smoothValue", &Ending::smoothValue)
      .Field("replayDisclaimerText", &Ending::replayDisclaimerText)
      .Field("EndingCamArenaView", &Ending::EndingCamArenaView)
      .Field("WinnerPlaceEndGO", &Ending::WinnerPlaceEndGO)
      .Field("LooserPlaceEndGO", &Ending::LooserPlaceEndGO)
      .Field("EndingThemeSound", &Ending::EndingThemeSound)
      .Field("Crowd3D", &Ending::Crowd3D)
      .Field("Crowd2D", &Ending::Crowd2D)
      .Field("LastCamGO", &Ending::LastCamGO)
      .Field("VeryLastCamAngle", &Ending::VeryLastCamAngle)
      .Field("WinboardGO", &Ending::WinboardGO)
      .Field("SkipGO", &Ending::SkipGO)
      .Field("KO_Bool", &Ending::KO_Bool)
      .Field("TKO_Bool", &Ending::TKO_Bool)
      .Field("BigCelebrationBool", &Ending::BigCelebrationBool)
      .Field("WinnerBySubmission", &Ending::WinnerBySubmission)
      .Field("refEndPos", &Ending::refEndPos)
      .Field("once", &Ending::once)
      .Field("recordScript", &Ending::recordScript)
      .Field("recordingPanel", &Ending::recordingPanel)
      .Field("pitchedReplayPunch", &Ending::pitchedReplayPunch)
      .Field("replayCamCounter", &Ending::replayCamCounter)
      .Field("replayCams", &Ending::replayCams)
      .Field("ReplayCamGO1", &Ending::ReplayCamGO1)
      .Field("ReplayCamGO1_SubCam", &Ending::ReplayCamGO1_SubCam)
      .Field("ReplayCamGO2_SubCam", &Ending::ReplayCamGO2_SubCam)
      .Field("ReplayCamGO3_SubCam", &Ending::ReplayCamGO3_SubCam)
      .Field("ReplayCamGO2", &Ending::ReplayCamGO2)
      .Field("ReplayCamGO3", &Ending::ReplayCamGO3)
      .Field("KO_Winner_Transform", &Ending::KO_Winner_Transform)
      .Field("KO_Looser_Transform", &Ending::KO_Looser_Transform)
      .Field("YourStageInt", &Ending::YourStageInt)
      .Field("isBelt", &Ending::isBelt)
      .Field("BigCelebrationShow", &Ending::BigCelebrationShow)
      .Field("BigCelebrationHide", &Ending::BigCelebrationHide)
      .Field("BigCelebrationPosition", &Ending::BigCelebrationPosition)
      .Field("BigCelebration_130", &Ending::BigCelebration_130);
  // The timed stages are not registered; StartEndScene, SkipEnding and SkipRecording are the
  // registered ways into them.
  b.Method("StartEndScene", &Ending::StartEndScene)
      .Method("SkipEnding", &Ending::SkipEnding)
      .Method("ResetAgain", &Ending::ResetAgain)
      .Method("ResetCompleteController", &Ending::ResetCompleteController)
      .Method("ResetBothPlayers", &Ending::ResetBothPlayers)
      .Method("CrowdSound", &Ending::CrowdSound)
      .Method("PlayKO_Sound", &Ending::PlayKO_Sound)
      .Method("PlayKO_Sound2", &Ending::PlayKO_Sound2)
      .Method("PlayLogoTransitionSound", &Ending::PlayLogoTransitionSound)
      .Method("EndingThemeSoundF", &Ending::EndingThemeSoundF)
      .Method("SkipRecording", &Ending::SkipRecording)
      .Method("SwitchReplayRight", &Ending::SwitchReplayRight)
      .Method("SwitchReplayLeft", &Ending::SwitchReplayLeft)
      .Method("ReplayCam1", &Ending::ReplayCam1)
      .Method("ReplayCam2", &Ending::ReplayCam2)
      .Method("ReplayCam3", &Ending::ReplayCam3)
      .Method("CheckGameMode", &Ending::CheckGameMode)
      .Method("CheckCelebration", &Ending::CheckCelebration)
      .Method("StartBigCelebration", &Ending::StartBigCelebration)
      .Method("StartBigCelebration_Career", &Ending::StartBigCelebration_Career);
}

}  // namespace mma
