#pragma once
// The round scorecards on the fight scene's "Controller" object. Each finished round goes 10 to 9
// to the fighter who landed more strikes in it (a tie to player 1), minus one point per knock-down
// that fighter suffered in the round; the scores fill one slot per round and add to the totals of
// the decision on points.
#include <vector>

#include "platform/Component.h"

namespace eng {
class Text;
struct Sprite;
}  // namespace eng

namespace mma {

// The two scores of one round: 10 for its winner and 9 for the loser, one point less per
// knock-down suffered; no lower bound.
struct RoundScore {
  int player1 = 0;
  int player2 = 0;
};
RoundScore ScoreRound(bool player1Won, int knockDownsPlayer1, int knockDownsPlayer2);

class RoundPoints : public eng::Component {
  MMA_COMPONENT(RoundPoints)

  const eng::Sprite* regularScoreBoard = nullptr;
  const eng::Sprite* mpScoreBoard = nullptr;
  std::vector<eng::Text*> RoundsTextPlayer1;  // one slot per round; 12 expected
  std::vector<eng::Text*> RoundsTextPlayer2;
  int RoundCounter = 0;                     // rounds scored so far
  eng::GameObject* ScoreBoardGO = nullptr;  // the scorecard display, with an image
  int ExtraMinuesPlayer1 = 0;               // knock-downs suffered in the current round
  int ExtraMinuesPlayer2 = 0;

  void Start() override;

  void CalcRoundText3(bool Player1WonBool);
};

}  // namespace mma
