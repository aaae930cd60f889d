/*
 * Lets the player jump ahead in the fight's opening. Each skip swaps the skip buttons, and most
 * then start a later step of the StartScript on the same object. The two skips that go furthest,
 * SkipIntro and SkipToFight, also switch off the opening cameras themselves, because the steps
 * that would have done so are being passed over. Without a director the buttons and cameras still
 * change, but no step starts.
 */
#include "match/SkipScript.h"

#include "match/StartScript.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NullSafe.h"

namespace mma {

StartScript* SkipScript::Director() const { return GetComponent<StartScript>(); }

void SkipScript::ShowButton(int index, bool on) const {
  // Callers pass fixed indices up to 4, so a scene with a shorter button list or an empty entry is
  // tolerated here.
  if (index < 0 || index >= static_cast<int>(skipBtns.size()) || !skipBtns[index]) return;
  skipBtns[index]->SetActive(on);
}

void SkipScript::PlayLogoTransition() const {
  if (!LogoTransitionGO) return;
  // Switched on first, so that the object is active when its animator is told to play.
  LogoTransitionGO->SetActive(true);
  if (auto* animator = LogoTransitionGO->GetComponent<eng::Animator>()) animator->Play("BoxingLogoAnim");
}

void SkipScript::SkipIntro() {
  eng::Log::Info("Skip: to the red corner");
  ShowButton(3, false);
  Show(BtnGO, false);
  Show(CornerRedStartCam, false);
  Show(CornerBlueStartCam, false);
  Show(CornerBlueCam, false);
  Show(StartCam, false);
  // The red corner camera takes over after the others are off.
  if (CornerRedCam) CornerRedCam->SetActive(true);
  if (StartScript* director = Director()) director->StartRoutine("StartRedCornerOn", director->StartRedCornerOn(0));
  PlayLogoTransition();
}

void SkipScript::SkipToFight() {
  eng::Log::Info("Skip: to the fight");
  ShowButton(4, false);
  Show(BtnGOTraining, false);
  Show(CornerRedStartCam, false);
  Show(CornerBlueStartCam, false);
  Show(CornerRedCam, false);
  Show(CornerBlueCam, false);
  Show(StartCam, false);
  if (StartScript* director = Director()) {
    // Set before the call, so the flag already reads true while FirstStartFight runs.
    director->SkipStartBool = true;
    director->FirstStartFight();
  }
  PlayLogoTransition();
}

void SkipScript::SkipToRedIntro() {
  eng::Log::Info("Skip: to the red walk-out");
  ShowButton(0, false);
  ShowButton(1, true);
  if (StartScript* director = Director()) director->StartRoutine("RedCornerIntro", director->RedCornerIntro(0));
}

void SkipScript::SkipToBlueIntro() {
  eng::Log::Info("Skip: to the blue walk-out");
  ShowButton(1, false);
  ShowButton(2, true);
  if (StartScript* director = Director()) director->StartRoutine("BlueCornerIntro", director->BlueCornerIntro(0));
  PlayLogoTransition();
}

// Moves the buttons on from 2 to 3 without starting or stopping any routine.
void SkipScript::SkipToNajava() {
  ShowButton(2, false);
  ShowButton(3, true);
}

void SkipScript::SkipToRC() {
  eng::Log::Info("Skip: to the red-corner presentation");
  ShowButton(2, false);
  ShowButton(3, true);
  if (StartScript* director = Director()) {
    // A second press ends the instance started by the first, so two skip-started copies do not run
    // side by side.
    director->StopRoutine("StartRedCornerOn");
    director->StartRoutine("StartRedCornerOn", director->StartRedCornerOn(0));
  }
}

void SkipScript::SkipToBC() {
  eng::Log::Info("Skip: to the blue-corner presentation");
  ShowButton(3, false);
  if (StartScript* director = Director()) {
    director->StopRoutine("StartBlueCornerOn");
    director->StartRoutine("StartBlueCornerOn", director->StartBlueCornerOn(0));
  }
}

MMA_REGISTER_COMPONENT(SkipScript) {
  b.Field("StartCam", &SkipScript::StartCam)
      .Field("CornerRedStartCam", &SkipScript::CornerRedStartCam)
      .Field("CornerBlueStartCam", &SkipScript::CornerBlueStartCam)
      .Field("CornerRedCam", &SkipScript::CornerRedCam)
      .Field("CornerBlueCam", &SkipScript::CornerBlueCam)
      .Field("BtnGOTraining", &SkipScript::BtnGOTraining)
      .Field("BtnGO", &SkipScript::BtnGO)
      .Field("LogoTransitionGO", &SkipScript::LogoTransitionGO)
      .Field("skipBtns", &SkipScript::skipBtns);
  b.Method("SkipIntro", &SkipScript::SkipIntro)
      .Method("SkipToFight", &SkipScript::SkipToFight)
      .Method("SkipToRedIntro", &SkipScript::SkipToRedIntro)
      .Method("SkipToBlueIntro", &SkipScript::SkipToBlueIntro)
      .Method("SkipToNajava", &SkipScript::SkipToNajava)
      .Method("SkipToRC", &SkipScript::SkipToRC)
      .Method("SkipToBC", &SkipScript::SkipToBC);
}

}  // namespace mma
