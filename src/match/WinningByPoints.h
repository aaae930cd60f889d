#pragma once
// The decision on points, on the fight scene's "Controller" object. When the last round ends the
// round clock calls WinPoints: the fight freezes, the bell rings, and after the logo the end-of-fight
// sequence starts with the fighter ahead on the scorecards (a tie goes to player 1). The last round
// itself is never scored, so the totals hold the rounds before it.
#include "platform/Component.h"

namespace mma {

class WinningByPoints : public eng::Component {
  MMA_COMPONENT(WinningByPoints)

  eng::GameObject* Player1 = nullptr;
  eng::GameObject* Player2 = nullptr;
  eng::GameObject* SoundsGO = nullptr;    // carries Sounds
  eng::GameObject* MiniGameGO = nullptr;  // the tap-bar contest
  int Player1Points2 = 0;                 // scorecard totals
  int Player2Points2 = 0;
  eng::GameObject* WinBoardGO = nullptr;
  eng::GameObject* JoyStickGO = nullptr;

  void WinPoints();
  eng::Routine DelayLogo();

  bool Player1WinsOnPoints() const { return Player1Points2 >= Player2Points2; }
};

}  // namespace mma
