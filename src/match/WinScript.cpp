/*
 * Moves the scene from a stopped fight to the winner cameras. Win switches off the fight
 * components, hides the interface and passes the knock-out value to ReplayScript; Update then
 * idles until StartWinBoardBool is true, counts down, swaps the cameras and leaves the last swap
 * to the StartWinCam2 routine. ActivaceWinAgain brings back the interface and StartScript but
 * keeps the fighters' input and the AI off.
 */
#include "match/WinScript.h"

#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/Controller.h"
#include "fighters/InputScript.h"
#include "match/ReplayScript.h"
#include "match/RoundTimer.h"
#include "match/StartScript.h"
#include "platform/Log.h"
#include "platform/NullSafe.h"
#include "platform/Time.h"

namespace mma {

namespace {
template <class T>
void Enable(eng::GameObject* o, bool on) {
  // A missing object, or one without a T, is skipped, so callers can pass scene fields that were
  // left unbound.
  if (!o) return;
  if (T* c = o->GetComponent<T>()) c->SetEnabled(on);
}
}  // namespace

void WinScript::Start() { FindNeighbours(); }

void WinScript::FindNeighbours() {
  // Looks up only what is still null, so Win and ActivaceWinAgain can call it again, even before
  // Start has run.
  if (!startScript_) startScript_ = GetComponent<StartScript>();
  if (!controller_) controller_ = GetComponent<Controller>();
  if (!roundTimer_) roundTimer_ = GetComponent<RoundTimer>();
  if (!replayScript_) replayScript_ = GetComponent<ReplayScript>();
}

void WinScript::Update() {
  if (!StartWinBoardBool) return;
  // Time adds up only while the flag is set, so the 2.5 s count from the arming and not from the
  // start of the scene.
  timer += eng::Time::deltaTime();
  if (timer <= 2.5f) return;
  eng::Log::Info("LastCAM!!!!");
  Show(OldCarema, false);
  Show(WinCamera1, true);
  StartRoutine("StartWinCam2", StartWinCam2(2.5f));
  Show(HidePlayerBorder, false);
  // Both resets make this block run once per arming; with the flag left set, the cameras would
  // swap again every 2.5 s.
  timer = 0;
  StartWinBoardBool = false;
}

eng::Routine WinScript::StartWinCam2(float waitTime) {
  co_await eng::Wait::Seconds(waitTime);
  // The second camera goes on before the first goes off, so there is no moment with neither shown.
  Show(WinCamera2, true);
  Show(WinCamera1, false);
}

void WinScript::Win(int Player1KO) {
  FindNeighbours();
  if (startScript_) startScript_->DisableInputScript();
  if (controller_) controller_->SetEnabled(false);
  if (roundTimer_) roundTimer_->SetEnabled(false);
  if (startScript_) startScript_->SetEnabled(false);
  Player1KOs = Player1KO;
  if (replayScript_) replayScript_->FirsCamStart(Player1KO);
  ShowFightInterface(false);
}

void WinScript::ActivaceWinAgain() {
  FindNeighbours();
  if (startScript_) startScript_->SetEnabled(true);
  ShowFightInterface(true);
  Enable<AIMovement>(Player2, false);
  Enable<AICombat>(Player2, false);
  Enable<InputScript>(Player2, false);
  Enable<InputScript>(Player1, false);
}

void WinScript::WinAnimation(int DoItOnce) {}

void WinScript::ShowFightInterface(bool show) {
  // One list serves both directions: whatever Win hides here, ActivaceWinAgain shows again.
  for (eng::GameObject* o :
       {BigBorderGO, ButtonsGO, ButtonsGO1, ButtonsGO2, ButtonsGO3, KOBarBorder1, KOBarBorder2, SuperPunchBorder}) {
    Show(o, show);
  }
}

MMA_REGISTER_COMPONENT(WinScript) {
  b.Field("HidePlayerBorder", &WinScript::HidePlayerBorder)
      .Field("Player1", &WinScript::Player1)
      .Field("Player2", &WinScript::Player2)
      .Field("OldCarema", &WinScript::OldCarema)
      .Field("WinCamera1", &WinScript::WinCamera1)
      .Field("WinCamera2", &WinScript::WinCamera2)
      .Field("BigBorderGO", &WinScript::BigBorderGO)
      .Field("ButtonsGO", &WinScript::ButtonsGO)
      .Field("ButtonsGO1", &WinScript::ButtonsGO1)
      .Field("ButtonsGO2", &WinScript::ButtonsGO2)
      .Field("ButtonsGO3", &WinScript::ButtonsGO3)
      .Field("KOBarBorder1", &WinScript::KOBarBorder1)
      .Field("KOBarBorder2", &WinScript::KOBarBorder2)
      .Field("SuperPunchBorder", &WinScript::SuperPunchBorder)
      .Field("StartWinBoardBool", &WinScript::StartWinBoardBool)
      .Field("timer", &WinScript::timer)
      .Field("Player1KOs", &WinScript::Player1KOs);
  b.Method("Win", &WinScript::Win)
      .Method("ActivaceWinAgain", &WinScript::ActivaceWinAgain)
      .Method("WinAnimation", &WinScript::WinAnimation);
}

}  // namespace mma
