/*
 * Checks round scoring in two parts: the ScoreRound function against a table, and the RoundPoints
 * component in a small scene. Build stores the game mode, creates the board with two columns of
 * twelve texts, wires the component and steps one frame so that its start-up can choose the sprite
 * and the slots. From then on each CalcRoundText3 call writes a round, adds it to the totals in
 * WinningByPoints and clears the knock-down counts.
 */
#include "match/RoundPoints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/StartScript.h"
#include "match/WinningByPoints.h"
#include "platform/Image.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace {

using mma::RoundPoints;

// Each fighter's own knock-downs come off his own score. For {false, 3, 1} player 1 lost, so he
// gets 9 - 3 = 6 and player 2 gets 10 - 1 = 9.
TEST(RoundPoints, ARoundGoesTenToNineWithAPointOffPerKnockDown) {
  struct Case {
    bool player1Won;
    int knockDowns1, knockDowns2;
    int score1, score2;
  } cases[] = {
      {true, 0, 0, 10, 9},                          // also a round of equal hits: it goes to player 1
      {false, 0, 0, 9, 10}, {true, 1, 0, 9, 9},     // the winner knocked down once
      {true, 0, 2, 10, 7},                          // the loser knocked down twice
      {false, 3, 1, 6, 9},  {true, 0, 12, 10, -3},  // no lower bound
  };
  for (const Case& c : cases) {
    const mma::RoundScore s = mma::ScoreRound(c.player1Won, c.knockDowns1, c.knockDowns2);
    EXPECT_EQ(c.score1, s.player1) << c.player1Won << c.knockDowns1 << c.knockDowns2;
    EXPECT_EQ(c.score2, s.player2) << c.player1Won << c.knockDowns1 << c.knockDowns2;
  }
}

class RoundPointsTest : public ::testing::Test {
 protected:
  // A null mode leaves the save entry missing. Tests that expect slots to be hidden, or left
  // alone, pass slotsShown as true so that the difference can be seen.
  void Build(const char* mode, bool tutorial = false, bool slotsShown = false) {
    eng::Prefs::DeleteAll();
    eng::SaveFiles::DeleteAll();
    if (mode) eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", mode);
    board = world.CreateObject("ScoreBoard");
    board->AddComponent<eng::Image>();
    board->SetActive(false);
    for (int i = 0; i < 12; ++i) {
      for (auto* slots : {&slots1, &slots2}) {
        eng::GameObject* o = world.CreateObject("Slot" + std::to_string(i));
        o->SetActive(slotsShown);
        slots->push_back(o->AddComponent<eng::Text>());
      }
    }
    controller = world.CreateObject("Controller");
    director = controller->AddComponent<mma::StartScript>();
    director->TutorialBool = tutorial;
    // The director is here for its tutorial flag; disabled, it does not run its opening.
    director->SetEnabled(false);
    totals = controller->AddComponent<mma::WinningByPoints>();
    points = controller->AddComponent<RoundPoints>();
    points->regularScoreBoard = &regular;
    points->mpScoreBoard = &online;
    points->RoundsTextPlayer1 = slots1;
    points->RoundsTextPlayer2 = slots2;
    points->ScoreBoardGO = board;
    world.Step(1.0f / 60.0f);
  }
  int Shown(const std::vector<eng::Text*>& slots) const {
    int n = 0;
    // Adds 1 for each slot whose own active flag is set.
    for (const eng::Text* t : slots) n += t->gameObject()->activeSelf();
    return n;
  }

  eng::World world{5};
  eng::Sprite regular{"Score/Regular", 800, 500};
  eng::Sprite online{"Score/Online", 800, 500};
  eng::GameObject* controller = nullptr;
  eng::GameObject* board = nullptr;
  std::vector<eng::Text*> slots1, slots2;
  mma::StartScript* director = nullptr;
  mma::WinningByPoints* totals = nullptr;
  RoundPoints* points = nullptr;
};

TEST_F(RoundPointsTest, EachRoundFillsItsSlotAddsToTheTotalsAndClearsTheKnockDowns) {
  Build("QuickFight");
  EXPECT_EQ(&regular, board->GetComponent<eng::Image>()->sprite);
  // Player 2 loses the first round with two knock-downs, 9 - 2 = 7. In the second, player 1 loses
  // with one, 9 - 1 = 8. The totals are therefore 10 + 8 = 18 and 7 + 10 = 17.
  points->ExtraMinuesPlayer2 = 2;
  points->CalcRoundText3(true);
  EXPECT_TRUE(board->activeSelf());
  EXPECT_EQ("10", slots1[0]->text);
  EXPECT_EQ("7", slots2[0]->text);
  EXPECT_EQ(0, points->ExtraMinuesPlayer1);
  EXPECT_EQ(0, points->ExtraMinuesPlayer2);
  points->ExtraMinuesPlayer1 = 1;
  points->CalcRoundText3(false);
  EXPECT_EQ("8", slots1[1]->text);
  EXPECT_EQ("10", slots2[1]->text);
  EXPECT_EQ(18, totals->Player1Points2);
  EXPECT_EQ(17, totals->Player2Points2);
  EXPECT_EQ(2, points->RoundCounter);
  EXPECT_EQ(2, Shown(slots1));
  EXPECT_EQ(2, Shown(slots2));

  // The counter stops at the twelfth slot.
  for (int i = 0; i < 12; ++i) points->CalcRoundText3(true);
  EXPECT_EQ(12, points->RoundCounter);
  EXPECT_EQ(12, Shown(slots1));
  // All twelve calls of the loop add 10 points, even the last two, for which no slot is left.
  EXPECT_EQ(18 + 120, totals->Player1Points2);
}

TEST_F(RoundPointsTest, AnOnlineFightShowsItsOwnBoardWithSixSlots) {
  Build("Multiplayer", false, true);
  EXPECT_EQ(&online, board->GetComponent<eng::Image>()->sprite);
  EXPECT_EQ(6, Shown(slots1));
  EXPECT_EQ(6, Shown(slots2));
  // Slots 0 to 5 stay and 6 to 11 are hidden, so the check looks at both sides of the limit.
  EXPECT_TRUE(slots1[5]->gameObject()->activeSelf());
  EXPECT_FALSE(slots2[6]->gameObject()->activeSelf());
}

TEST_F(RoundPointsTest, WithoutAGameModeTheBoardIsLeftAlone) {
  Build(nullptr, false, true);
  EXPECT_EQ(nullptr, board->GetComponent<eng::Image>()->sprite);
  EXPECT_EQ(12, Shown(slots1));
}

TEST_F(RoundPointsTest, TheTutorialLeavesTheBoardAlone) {
  // The online mode would normally change the sprite and hide six slots, so an untouched board
  // shows that the tutorial flag takes precedence.
  Build("Multiplayer", true, true);
  EXPECT_EQ(nullptr, board->GetComponent<eng::Image>()->sprite);
  EXPECT_EQ(12, Shown(slots2));
}

}  // namespace
