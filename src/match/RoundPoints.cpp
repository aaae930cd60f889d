/*
 * Turns a finished round into two scores, shows them in the next slot of the scorecard and adds
 * them to the totals that decide a fight on points. Start runs once to choose the board image for
 * the saved game mode and to hide the slots an online fight leaves over. After that CalcRoundText3
 * does the work, once per round, from the knock-down counts gathered in the meantime, so those
 * counts must be complete before the call.
 */
#include "match/RoundPoints.h"

#include <algorithm>
#include <cstdio>

#include "fighters/GameKeys.h"
#include "match/StartScript.h"
#include "match/WinningByPoints.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"

namespace save = mma::keys::save;

namespace mma {

namespace {

constexpr int kSlots = 12;
constexpr size_t kOnlineSlots = 6;
constexpr const char* kGameMode = save::GameModeName;

// A missing or null slot is skipped, so a board with fewer texts still works and the totals still
// grow.
void ShowSlot(const std::vector<eng::Text*>& slots, size_t index, int score) {
  if (index >= slots.size() || !slots[index]) return;
  slots[index]->text = std::to_string(score);
  slots[index]->gameObject()->SetActive(true);
}

}  // namespace

// A round won by player 1 after one knock-down, with two suffered by player 2, gives 10 - 1 = 9
// against 9 - 2 = 7.
RoundScore ScoreRound(bool player1Won, int knockDownsPlayer1, int knockDownsPlayer2) {
  return {(player1Won ? 10 : 9) - knockDownsPlayer1, (player1Won ? 9 : 10) - knockDownsPlayer2};
}

MMA_REGISTER_COMPONENT(RoundPoints) {
  b.Field("regularScoreBoard", &RoundPoints::regularScoreBoard)
      .Field("mpScoreBoard", &RoundPoints::mpScoreBoard)
      .Field("RoundsTextPlayer1", &RoundPoints::RoundsTextPlayer1)
      .Field("RoundsTextPlayer2", &RoundPoints::RoundsTextPlayer2)
      .Field("RoundCounter", &RoundPoints::RoundCounter)
      .Field("ScoreBoardGO", &RoundPoints::ScoreBoardGO)
      .Field("ExtraMinuesPlayer1", &RoundPoints::ExtraMinuesPlayer1)
      .Field("ExtraMinuesPlayer2", &RoundPoints::ExtraMinuesPlayer2);
  b.Method("CalcRoundText3", &RoundPoints::CalcRoundText3);
}

void RoundPoints::Start() {
  if (!eng::SaveFiles::Exists(kGameMode)) return;
  const StartScript* director = GetComponent<StartScript>();
  if (director && director->TutorialBool) return;
  eng::Image* board = ScoreBoardGO ? ScoreBoardGO->GetComponent<eng::Image>() : nullptr;
  if (eng::SaveFiles::LoadString(kGameMode) != "Multiplayer") {
    if (board) board->sprite = regularScoreBoard;
    return;
  }
  if (board) board->sprite = mpScoreBoard;
  // An online fight has six rounds.
  for (const auto* slots : {&RoundsTextPlayer1, &RoundsTextPlayer2}) {
    for (size_t i = kOnlineSlots; i < slots->size(); ++i) {
      if ((*slots)[i]) (*slots)[i]->gameObject()->SetActive(false);
    }
  }
}

void RoundPoints::CalcRoundText3(bool Player1WonBool) {
  if (ScoreBoardGO) ScoreBoardGO->SetActive(true);
  // Counted up before use and held at 12, so the slot index stays between 0 and 11.
  RoundCounter = std::min(RoundCounter + 1, kSlots);
  const RoundScore score = ScoreRound(Player1WonBool, ExtraMinuesPlayer1, ExtraMinuesPlayer2);
  const size_t slot = static_cast<size_t>(RoundCounter - 1);
  ShowSlot(RoundsTextPlayer1, slot, score.player1);
  ShowSlot(RoundsTextPlayer2, slot, score.player2);
  WinningByPoints* totals = GetComponent<WinningByPoints>();
  if (totals) {
    totals->Player1Points2 += score.player1;
    totals->Player2Points2 += score.player2;
  }
  char line[160];
  std::snprintf(line, sizeof line, "Scorecard: round %d %d-%d (knock-downs %d-%d), totals %d-%d", RoundCounter,
                score.player1, score.player2, ExtraMinuesPlayer1, ExtraMinuesPlayer2,
                totals ? totals->Player1Points2 : 0, totals ? totals->Player2Points2 : 0);
  eng::Log::Info(line);
  // Cleared after the log line has printed them; left standing, they would be deducted again next
  // round.
  ExtraMinuesPlayer1 = 0;
  ExtraMinuesPlayer2 = 0;
}

}  // namespace mma
