/*
 * Runs what follows a decided fight: replay cameras, celebration, and the handover to the results
 * camera or back to the next fight. FirsCamStart stores the result in Playerbool, which the replay
 * cameras and later the celebration use, so it has to come before StartCelebration. The public
 * Start methods launch timed routines, while the camera methods switch at once. Missing objects
 * and components are mostly skipped, so a scene may leave some unassigned.
 */
#include "match/ReplayScript.h"

#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/Controller.h"
#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "fighters/TouchScript.h"
#include "match/ReplayCams.h"
#include "match/Sounds.h"
#include "match/StartScript.h"
#include "match/WinScript.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/NullSafe.h"

namespace mma {

namespace {
// Does nothing when the object is null or lacks the component, so callers need no checks of their
// own.
template <class T>
void Enable(eng::GameObject* o, bool on) {
  if (!o) return;
  if (T* c = o->GetComponent<T>()) c->SetEnabled(on);
}
eng::Animator* AnimatorOf(eng::GameObject* o) { return o ? o->GetComponentInChildren<eng::Animator>(true) : nullptr; }
void Play(eng::GameObject* o, const char* state) {
  if (eng::Animator* a = AnimatorOf(o)) a->Play(state);
}
void SetStayUp(eng::GameObject* o, bool on) {
  if (eng::Animator* a = AnimatorOf(o)) a->SetBool("StayUpKO", on);
}
}  // namespace

void ReplayScript::Start() { FindNeighbours(); }

// Looks up only what is still null. The entry points call it again, so they also work before Start
// has run.
void ReplayScript::FindNeighbours() {
  if (!startScript_) startScript_ = GetComponent<StartScript>();
  if (!touchScript_) touchScript_ = GetComponent<TouchScript>();
  if (!winScript_) winScript_ = GetComponent<WinScript>();
}

// Player control off, both fighters' strike logic on for the animation events, the opponent's
// fighting logic and footwork off.
void ReplayScript::FreezeFighters() {
  if (touchScript_) touchScript_->SetEnabled(false);
  Enable<InputScript>(Player1, true);
  Enable<InputScript>(Player2, true);
  Enable<AICombat>(Player2, false);
  Enable<AIMovement>(Player2, false);
}

void ReplayScript::PlayLogo() {
  if (Sounds* s = WhooshSoundsGO ? WhooshSoundsGO->GetComponent<Sounds>() : nullptr) s->BoxLogoSoundPlay();
  Play(BoxingLogo, "BoxingLogoAnim");
}

// Any non-zero argument counts as true. Playerbool is set before the camera loop because the loop
// copies it into each ReplayCams.
void ReplayScript::FirsCamStart(int Player1Wins) {
  FindNeighbours();
  if (touchScript_) touchScript_->SetEnabled(false);
  if (startScript_) startScript_->DisableAnimations();
  Enable<InputScript>(Player1, true);
  Enable<InputScript>(Player2, true);
  Enable<AICombat>(Player2, false);
  Enable<AIMovement>(Player2, false);
  for (eng::GameObject* p : {Player1, Player2}) {
    if (HealthScript* h = p ? p->GetComponent<HealthScript>() : nullptr) h->GetEnergy(100);
  }
  Playerbool = Player1Wins != 0;
  StartFirstCam();
  for (eng::GameObject* cam : {ReplayCam1, ReplayCam2, ReplayCam3}) {
    if (ReplayCams* rc = cam ? cam->GetComponent<ReplayCams>() : nullptr) rc->Player1WinsBool = Playerbool;
  }
}

// The cameras are stepped in order: this one hides only the first and ThirdCam only the second, so
// a skipped step would leave an earlier camera on.
void ReplayScript::SecondCam() {
  Show(ReplayCam1, false);
  Show(ReplayCam2, true);
}

void ReplayScript::ThirdCam() {
  Show(ReplayCam2, false);
  Show(ReplayCam3, true);
}

// Hides every other camera whatever step the replay had reached, then shows the results camera and
// raises the flag on WinScript. CelebrationSteps ends with it, but it can also be called by name.
void ReplayScript::LastCam() {
  FindNeighbours();
  for (eng::GameObject* o :
       {CelebrationCamPlayerWin, CelebrationCamPlayer1Loose, MainCamera, ReplayCam3, ReplayCam2, ReplayCam1}) {
    Show(o, false);
  }
  Show(WinCamera1, true);
  if (winScript_) winScript_->StartWinBoardBool = true;
}

void ReplayScript::StartFirstCam() { StartRoutine("StartFirstCam", FirstCamSteps()); }
void ReplayScript::StartNextFight() { StartRoutine("StartNextFight", NextFightSteps()); }
void ReplayScript::StartCelebration() { StartRoutine("StartCelebration", CelebrationSteps()); }
void ReplayScript::ReSetStayUp() { StartRoutine("ReSetStayUp", StayUpSteps()); }

// Only waits and logs; it switches no camera.
eng::Routine ReplayScript::FirstCamSteps() {
  co_await eng::Wait::Seconds(2.5f);
  eng::Log::Info("FirstCam");
}

eng::Routine ReplayScript::CelebrationSteps() {
  co_await eng::Wait::Seconds(3.0f);
  // CelebrateOnce is set at the very end of the routine, so a call made after a finished
  // celebration stops here, after its first wait. A full run takes 3 + 0.5 + 3 = 6.5 seconds.
  if (CelebrateOnce) co_return;
  FindNeighbours();
  if (startScript_) startScript_->DisableAnimations();
  FreezeFighters();
  Show(ParticlePapersGO, true);
  PlayLogo();
  co_await eng::Wait::Seconds(0.5f);
  if (Sounds* s = SoundsGO ? SoundsGO->GetComponent<Sounds>() : nullptr) s->WinSoundFunc();
  // Playerbool picks both the animation states and the camera below. When set, Player1 plays
  // DefeatCelebration, Player2 plays VictoryJump and CelebrationCamPlayer1Loose is shown, so these
  // lines have to change together.
  Play(Player1, Playerbool ? "DefeatCelebration" : "VictoryJump");
  Play(Player2, Playerbool ? "VictoryJump" : "DefeatCelebration");
  Show(ReplayCam3, false);
  Show(MainCamera, false);
  Show(Playerbool ? CelebrationCamPlayer1Loose : CelebrationCamPlayerWin, true);
  co_await eng::Wait::Seconds(3.0f);
  LastCam();
  CelebrateOnce = true;
}

eng::Routine ReplayScript::NextFightSteps() {
  FindNeighbours();
  Enable<AIMovement>(Player2, false);
  Enable<AICombat>(Player2, false);
  if (Controller* c = GetComponent<Controller>()) c->SetEnabled(false);
  if (touchScript_) touchScript_->SetEnabled(false);
  co_await eng::Wait::Seconds(3.0f);
  // Switched off a second time because other code may have turned them on during the three
  // seconds.
  Enable<AIMovement>(Player2, false);
  Enable<AICombat>(Player2, false);
  if (touchScript_) touchScript_->SetEnabled(false);
  Show(ReplayCam3, false);
  Show(ReplayCam2, false);
  Show(ReplayCam1, false);
  // The main camera returns only after all three replay cameras are hidden, whichever of them was
  // showing.
  Show(MainCamera, true);
  CamCounter = 0;
  if (winScript_) winScript_->ActivaceWinAgain();
  // StayUpKO is raised only briefly: ReSetStayUp starts a routine of its own that clears it 0.15
  // seconds later and then plays the logo.
  SetStayUp(Player2, true);
  ReSetStayUp();
}

eng::Routine ReplayScript::StayUpSteps() {
  co_await eng::Wait::Seconds(0.15f);
  SetStayUp(Player2, false);
  PlayLogo();
}

MMA_REGISTER_COMPONENT(ReplayScript) {
  b.Field("Player1", &ReplayScript::Player1)
      .Field("Player2", &ReplayScript::Player2)
      .Field("MainCamera", &ReplayScript::MainCamera)
      .Field("ReplayCam1", &ReplayScript::ReplayCam1)
      .Field("ReplayCam2", &ReplayScript::ReplayCam2)
      .Field("ReplayCam3", &ReplayScript::ReplayCam3)
      .Field("CelebrationCamPlayerWin", &ReplayScript::CelebrationCamPlayerWin)
      .Field("CelebrationCamPlayer1Loose", &ReplayScript::CelebrationCamPlayer1Loose)
      .Field("Playerbool", &ReplayScript::Playerbool)
      .Field("BoxingLogo", &ReplayScript::BoxingLogo)
      .Field("SoundsGO", &ReplayScript::SoundsGO)
      .Field("WhooshSoundsGO", &ReplayScript::WhooshSoundsGO)
      .Field("ParticlePapersGO", &ReplayScript::ParticlePapersGO)
      .Field("WinCamera1", &ReplayScript::WinCamera1)
      .Field("CamCounter", &ReplayScript::CamCounter)
      .Field("CelebrateOnce", &ReplayScript::CelebrateOnce);
  // These strings are the names the methods are called by from outside the C++ code, so renaming a
  // method here does not rename it for those callers.
  b.Method("FirsCamStart", &ReplayScript::FirsCamStart)
      .Method("SecondCam", &ReplayScript::SecondCam)
      .Method("ThirdCam", &ReplayScript::ThirdCam)
      .Method("LastCam", &ReplayScript::LastCam)
      .Method("StartFirstCam", &ReplayScript::StartFirstCam)
      .Method("StartNextFight", &ReplayScript::StartNextFight)
      .Method("StartCelebration", &ReplayScript::StartCelebration)
      .Method("ReSetStayUp", &ReplayScript::ReSetStayUp);
}

}  // namespace mma
