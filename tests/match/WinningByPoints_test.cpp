/*
 * Checks how a fight is decided on points. WinPoints freezes the fight and passes the scores to
 * the results board at once, and about three seconds later the ending starts with the fighter
 * ahead as winner. DecisionScene builds the fighters, the controller object and everything the
 * decision switches, then runs one frame so that the components have started. Tests set scores or
 * a ground phase, call WinPoints and read the outcome from the flags of the other components.
 */
#include "match/WinningByPoints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/FightFixture.h"
#include "fighters/Tackle.h"
#include "match/Ending.h"
#include "match/RoundTimer.h"
#include "match/Sounds.h"
#include "match/StartScript.h"
#include "match/WinBoard.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"

namespace {

using mma::WinningByPoints;

// Two fighters with the real controls and the match components of the "Controller" object that the
// decision reaches: clock, director, ending and the results board.
class DecisionScene {
 public:
  DecisionScene() : world(21) {
    // Preferences, save files and the static BetweenTheRoundBool are shared by all scenes in the
    // process. Without this reset, values from an earlier case or test would carry over into the
    // new scene.
    eng::Prefs::DeleteAll();
    eng::SaveFiles::DeleteAll();
    eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", "QuickFight");
    mma::StartScript::BetweenTheRoundBool = false;
    listener = eng::Log::AddListener([this](const eng::LogLine& l) { lines.push_back(l.text); });
    s = fightfix::MakeScene(world, 1.2f);
    ai = s.p2.root->AddComponent<mma::AICombat>();
    feet = s.p2.root->AddComponent<mma::AIMovement>();
    // Player 2 must not act on its own while the verdict is pending. The disabled components can
    // still be written and read, which the ground phase test relies on.
    ai->SetEnabled(false);
    feet->SetEnabled(false);
    tackle1 = s.p1.root->AddComponent<mma::Tackle>();
    tackle2 = s.p2.root->AddComponent<mma::Tackle>();
    tackle2->AiBool = true;

    eng::GameObject* ring = world.CreateObject("Sounds");
    ring->AddComponent<eng::AudioSource>()->playOnAwake = false;
    sounds = ring->AddComponent<mma::Sounds>();
    sounds->BoxingBellSound = eng::AudioClips::Add("DecisionTest/Bell", 2.0f);
    sounds->BoxLogoSound = eng::AudioClips::Add("DecisionTest/Logo", 1.0f);
    sounds->WinSound = eng::AudioClips::Add("DecisionTest/Win", 3.0f);
    miniGame = world.CreateObject("MiniGameBarBorder");
    stick = world.CreateObject("JoyStick");
    boardGO = world.CreateObject("WinBoard");
    board = boardGO->AddComponent<mma::WinBoard>();
    // The board starts hidden; tests read the scores and flags straight from its component.
    boardGO->SetActive(false);

    clock = s.controllerGO->AddComponent<mma::RoundTimer>();
    director = s.controllerGO->AddComponent<mma::StartScript>();
    director->Player1 = s.p1.root;
    director->Player2 = s.p2.root;
    director->Player1_Animator = s.p1.anim;
    director->Player2_Animator = s.p2.anim;
    director->SoundsGO = ring;
    director->TutorialBool = true;  // no opening: the decision is all this scene runs
    ending = s.controllerGO->AddComponent<mma::Ending>();
    ending->Player1GO = s.p1.root;
    ending->Player2GO = s.p2.root;
    decision = s.controllerGO->AddComponent<WinningByPoints>();
    decision->Player1 = s.p1.root;
    decision->Player2 = s.p2.root;
    decision->SoundsGO = ring;
    decision->MiniGameGO = miniGame;
    decision->WinBoardGO = boardGO;
    decision->JoyStickGO = stick;
    world.Step(1.0f / 60.0f);
  }
  ~DecisionScene() { eng::Log::RemoveListener(listener); }
  // The log callback holds this, and the destructor removes it by id. A copy would share that id
  // and unregister the original's listener when it died.
  DecisionScene(const DecisionScene&) = delete;
  DecisionScene& operator=(const DecisionScene&) = delete;

  int Count(const std::string& part) const {
    int n = 0;
    // Adds one for each line that contains the text, however often it occurs within that line.
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }

  eng::World world;
  fightfix::Scene s;
  mma::AICombat* ai = nullptr;
  mma::AIMovement* feet = nullptr;
  mma::Tackle* tackle1 = nullptr;
  mma::Tackle* tackle2 = nullptr;
  mma::Sounds* sounds = nullptr;
  eng::GameObject *miniGame = nullptr, *stick = nullptr, *boardGO = nullptr;
  mma::WinBoard* board = nullptr;
  mma::RoundTimer* clock = nullptr;
  mma::StartScript* director = nullptr;
  mma::Ending* ending = nullptr;
  WinningByPoints* decision = nullptr;
  std::vector<std::string> lines;
  int listener = 0;
};

TEST(WinningByPoints, TheFighterAheadOnTheScorecardsWinsAndATieGoesToPlayerOne) {
  struct Case {
    int points1, points2;
    bool player1Wins;
  } cases[] = {{108, 101, true}, {101, 108, false}, {104, 104, true}};
  for (const Case& c : cases) {
    // Each case needs a new scene, since the components switched off by the freeze and the started
    // ending would otherwise still be there for the next scores.
    DecisionScene d;
    d.decision->Player1Points2 = c.points1;
    d.decision->Player2Points2 = c.points2;
    d.decision->WinPoints();

    // The fight freezes at once; the verdict follows after the bell and the logo.
    EXPECT_FALSE(d.clock->enabled());
    EXPECT_FALSE(d.director->enabled());
    EXPECT_FALSE(d.s.controller->enabled());
    EXPECT_FALSE(d.s.touch->enabled());
    EXPECT_FALSE(d.s.p1.input->enabled());
    EXPECT_FALSE(d.s.p2.input->enabled());
    EXPECT_TRUE(d.s.p1.anim->GetBool("StopFightBool"));
    EXPECT_TRUE(d.s.p2.anim->GetBool("StopFightBool"));
    EXPECT_FALSE(d.miniGame->activeSelf());
    EXPECT_FALSE(d.stick->activeSelf());
    EXPECT_EQ(c.points1, d.board->Player1_WinningByPoints);
    EXPECT_EQ(c.points2, d.board->Player2_WinningByPoints);
    EXPECT_FALSE(d.ending->endStarted());
    // 2.9 s and then 3.1 s bracket the moment of the verdict, so both an early and a late ending
    // fail.
    fightfix::Run(d.world, 2.9f);
    EXPECT_FALSE(d.ending->endStarted());
    fightfix::Run(d.world, 0.2f);
    // An assertion rather than an expectation, because the winner flags below say nothing until
    // the ending has started.
    ASSERT_TRUE(d.ending->endStarted()) << c.points1 << "-" << c.points2;
    EXPECT_EQ(c.player1Wins, d.ending->Player1WinsBool);
    EXPECT_TRUE(d.ending->WinnerByDecissionBool);
    EXPECT_TRUE(d.board->WinningByPointsBool);
    // Exactly one line: the verdict must neither be missing nor be announced twice.
    EXPECT_EQ(1, d.Count(c.player1Wins ? "player 1 wins on points" : "player 2 wins on points"));
  }
}

TEST(WinningByPoints, ADecisionDuringAGroundPhaseEndsThePhaseFirst) {
  DecisionScene d;
  // Sets up by hand the state of a fight on the ground. GroundInt only has to differ from 0, so
  // that its reset can be seen.
  d.ai->GroundBool2 = true;
  d.ai->NoAttacksAIBool2 = true;
  d.s.p1.anim->SetInteger("GroundInt", 202);
  d.decision->WinPoints();
  // No frame runs between WinPoints and these checks, so the ground phase has to be cleared inside
  // the call and not after the wait for the verdict.
  EXPECT_FALSE(d.ai->GroundBool2);
  EXPECT_FALSE(d.ai->NoAttacksAIBool2);
  EXPECT_EQ(0, d.s.p1.anim->GetInteger("GroundInt"));
  EXPECT_TRUE(d.s.p1.anim->GetBool("RejectTacle"));
}

}  // namespace
