/*
 * Ends a fight on the scorecards in two steps. WinPoints stops input, AI, clock and ground
 * fighting at once and copies the totals to the WinBoard; the DelayLogo routine then plays the
 * sounds and, 3 s after the stop, hands the result to Ending and WinBoard. Both steps read the
 * same two totals, so these must be final before WinPoints is called.
 */
#include "match/WinningByPoints.h"

#include <cstdio>

#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/Controller.h"
#include "fighters/InputScript.h"
#include "fighters/Tackle.h"
#include "fighters/TouchScript.h"
#include "match/Ending.h"
#include "match/RoundTimer.h"
#include "match/Sounds.h"
#include "match/StartScript.h"
#include "match/WinBoard.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NullSafe.h"

namespace mma {

namespace {

eng::Animator* FighterAnimator(eng::GameObject* fighter) {
  if (!fighter) return nullptr;
  // An Animator on the fighter itself takes precedence; the children are searched only when it has
  // none.
  if (auto* a = fighter->GetComponent<eng::Animator>()) return a;
  return fighter->GetComponentInChildren<eng::Animator>(true);
}

}  // namespace

MMA_REGISTER_COMPONENT(WinningByPoints) {
  b.Field("Player1", &WinningByPoints::Player1)
      .Field("Player2", &WinningByPoints::Player2)
      .Field("SoundsGO", &WinningByPoints::SoundsGO)
      .Field("MiniGameGO", &WinningByPoints::MiniGameGO)
      .Field("Player1Points2", &WinningByPoints::Player1Points2)
      .Field("Player2Points2", &WinningByPoints::Player2Points2)
      .Field("WinBoardGO", &WinningByPoints::WinBoardGO)
      .Field("JoyStickGO", &WinningByPoints::JoyStickGO);
  b.Method("WinPoints", &WinningByPoints::WinPoints);
}

void WinningByPoints::WinPoints() {
  char line[128];
  std::snprintf(line, sizeof line, "Decision: the last round is over, scorecards %d-%d", Player1Points2,
                Player2Points2);
  eng::Log::Info(line);
  Show(MiniGameGO, false);
  InputScript* input1 = On<InputScript>(Player1);
  InputScript* input2 = On<InputScript>(Player2);
  // Inputs are reset here, while still enabled, and switched off further down.
  if (input1) input1->ResetInputScript();
  if (input2) input2->ResetInputScript();
  AICombat* ai = On<AICombat>(Player2);
  // The AI's flag tells whether the fight is on the ground, but the Tackle that ends it sits on
  // Player1.
  if (ai && ai->GroundBool2) {
    if (auto* tackle = On<Tackle>(Player1)) tackle->DeactivateGround();
  }
  if (auto* board = On<WinBoard>(WinBoardGO)) {
    // The totals reach the board now; the flag that marks a points win follows only in DelayLogo.
    board->Player1_WinningByPoints = Player1Points2;
    board->Player2_WinningByPoints = Player2Points2;
  }
  Show(JoyStickGO, false);
  Enable(GetComponent<Controller>(), false);
  Enable(GetComponent<RoundTimer>(), false);
  Enable(GetComponent<StartScript>(), false);
  for (eng::GameObject* fighter : {Player1, Player2}) {
    if (eng::Animator* a = FighterAnimator(fighter)) a->SetBool("StopFightBool", true);
  }
  Enable(GetComponent<TouchScript>(), false);
  Enable(input1, false);
  Enable(input2, false);
  Enable(ai, false);
  Enable(On<AIMovement>(Player2), false);
  StartRoutine("DelayLogo", DelayLogo());
  if (auto* sounds = On<Sounds>(SoundsGO)) sounds->BoxingBell2();
}

eng::Routine WinningByPoints::DelayLogo() {
  // Counted from the bell, the logo sound comes at 2.5 s and the result at 3.0 s.
  co_await eng::Wait::Seconds(2.5f);
  Sounds* sounds = On<Sounds>(SoundsGO);
  if (sounds) sounds->BoxLogoSoundPlay();
  co_await eng::Wait::Seconds(0.5f);
  // WinPoints disabled this component, but a direct call to its method still runs.
  if (auto* director = GetComponent<StartScript>()) director->DisableAnimations();
  if (sounds) sounds->WinSoundFunc();
  Ending* ending = GetComponent<Ending>();
  eng::Log::Info(Player1WinsOnPoints() ? "Decision: player 1 wins on points" : "Decision: player 2 wins on points");
  if (ending) ending->Player1WinsBool = Player1WinsOnPoints();
  if (auto* board = On<WinBoard>(WinBoardGO)) board->WinningByPointsBool = true;
  // Without an Ending the routine stops here, after the board has been flagged.
  if (!ending) co_return;
  // The winner and the kind of win are both set before StartEndScene, so the end sequence can read
  // them from its first step.
  ending->WinnerByDecissionBool = true;
  ending->StartEndScene(0);
}

}  // namespace mma
