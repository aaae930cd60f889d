/*
 * Drives the win board through finished fights and checks what it pays, stores, shows and posts.
 * The fixture builds a small world around the board's UI template. A test seeds preferences and
 * save entries with the state before the fight, Open switches the board on with a chosen winner,
 * and Run steps frames so the timed reveal proceeds. Results are read back from the same stores,
 * from labels and buttons under the template, from captured log lines or from a loopback server.
 * The stores outlive a world, so Reset has to come before any seeding, and again for each table
 * row.
 */
#include "match/WinBoard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "fighters/FighterStats.h"
#include "fighters/InputScript.h"
#include "fighters/SpawnScript.h"
#include "match/Ending.h"
#include "match/StartScript.h"
#include "modes/LoadLevel.h"
#include "online/UploadDB.h"
#include "platform/Http.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/Settings.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "match/MissionPrefab.h"
#include "support/LoopbackServer.h"

namespace {

using eng::Prefs;
using eng::SaveFiles;
using Fields = std::vector<std::pair<std::string, std::string>>;

// One step of world time. Run and RunUntilRequests count in these steps and not in wall-clock
// time, so changing it shifts the frames on which the time marks of the reveal test fall.
constexpr float kFrame = 1.0f / 60;
// World seconds that carry the board past its last reveal step. The reveal test finds the final
// button between 6.1 and 6.9 seconds after the opening, so 7 seconds on top of Open's 0.1 leaves a
// small margin.
constexpr float kWholeReveal = 7.0f;

// Attack counters for one fighter, written as an aggregate in this order: {20, 4, 30, 6} means 20
// punches and 4 kicks out of 30 and 6 started. Fields left out stay 0.
struct Hits {
  int punches = 0, kicks = 0, punchesStarted = 0, kicksStarted = 0;
};

// The board template in a small fight scene: the "Controller" with the end sequence and the fight
// set-up, and the two fighters with their attack counters. Those objects stay inactive: the board
// only reads them.
class WinBoardTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    // The listener captures this fixture and appends to logs. Members are destroyed in reverse
    // order, so logs goes before world, and a line logged while the world is torn down would hit a
    // dead vector if the listener were still registered.
    eng::Log::RemoveListener(logId);
    eng::Settings::ClearOverrides();
    // TearDown runs before the fixture's members are destroyed, so in the online tests the
    // transfers are stopped while the loopback server still exists.
    eng::Http::Shutdown();
  }

  // Puts stores, settings, log and scene back to a known start, so one test body can run several
  // fights. Each call replaces the world: object pointers taken earlier are dangling afterwards,
  // and Mode, SetHits and other seeding done before it is lost.
  void Reset() {
    // On the first call logId is still 0 and there is nothing to remove. On later calls the old
    // listener goes first, so lines logged while the old world is destroyed don't reach the new
    // row's log and no line is recorded twice.
    if (logId) eng::Log::RemoveListener(logId);
    world.reset();
    world = std::make_unique<eng::World>(7);
    Prefs::DeleteAll();
    SaveFiles::DeleteAll();
    eng::Settings::Set("ConnectivityPingAddress", "");  // no probe answers
    eng::Settings::Set("GameServerUrl", "");            // posts go nowhere
    logs.clear();
    logId = eng::Log::AddListener([this](const eng::LogLine& l) { logs.push_back(l.text); });

    controller = world->CreateObject("Controller");
    controller->SetActive(false);
    ending = controller->AddComponent<mma::Ending>();
    spawn = controller->AddComponent<mma::SpawnScript>();
    // Equal strengths are the default. Tests that depend on strength overwrite them after Reset,
    // for example 3000 for the gold sums or 1500 against 1300 for the mission conditions.
    spawn->TotalStrengthP1 = 1000;
    spawn->TotalStrengthP2 = 1000;
    // The third argument ends up in FighterStats::Name and is also the name of the save file that
    // takes the fighter's results. That is why the tests look in "My_LW_Fighter.txt" for wins and
    // losses.
    p1 = Fighter("Fighter1", "Player1", "My_LW_Fighter");
    p2 = Fighter("Fighter2", "Player2", "Sam_Rookie");
    spawn->Script_Prefab_Player1 = p1->GetComponent<FighterStats>();
    spawn->Script_Prefab_Player2 = p2->GetComponent<FighterStats>();

    const eng::Template* tpl = eng::Resources::Load("UI/WinBoard");
    // An ASSERT macro returns from the function it stands in, which is why Reset has to return
    // void. When it fails during SetUp, GoogleTest skips the test body.
    ASSERT_NE(tpl, nullptr);
    ui = world->Instantiate(*tpl);
    boardGO = eng::FindDeepChild(*ui, "WinBoard");
    ASSERT_NE(boardGO, nullptr);
    board = boardGO->GetComponent<mma::WinBoard>();
    ASSERT_NE(board, nullptr);
    // The references are wired by hand while the board has not been opened yet, because the
    // opening reads the fighters and the controller on its first frame.
    board->GameLogicGO = controller;
    board->Player1 = p1;
    board->Player2 = p2;
  }

  // Builds a fighter that only carries data: a name record and attack counters, on an object
  // switched off before the components are added. The world owns the result, so the pointer lasts
  // until the next Reset.
  eng::GameObject* Fighter(const char* name, const char* tag, const char* record) {
    eng::GameObject* o = world->CreateObject(name);
    o->tag = tag;
    o->SetActive(false);
    o->AddComponent<FighterStats>()->Name = record;
    o->AddComponent<mma::InputScript>();
    return o;
  }
  // Fills the counters from which the board derives its statistics and part of the silver. It must
  // run before Open, with a fighter of the current world.
  void SetHits(eng::GameObject* fighter, Hits h) {
    auto* in = fighter->GetComponent<mma::InputScript>();
    in->TotalPunches = h.punches;
    in->TotalKicks = h.kicks;
    in->TotalPunchesStarted = h.punchesStarted;
    in->TotalKicksStarted = h.kicksStarted;
  }
  // Chooses the game mode through the save entry that the board looks up. The part after "?tag="
  // names one entry inside the file, so Exists can be asked about a single entry or, without the
  // tag, about the whole file.
  static void Mode(const char* mode) { SaveFiles::Save("Current_GameMode.txt?tag=Name", mode); }

  // The end sequence shows the board; its opening runs with the next frame.
  void Open(bool player1Won) {
    // The winner has to be set before the board is switched on, because the opening takes the
    // result from the end sequence and not from the score cards.
    ending->Player1WinsBool = player1Won;
    boardGO->SetActive(true);
    // About six frames: enough for the opening and its bookings, far from the silver payout, which
    // comes more than 1.9 seconds in. Assertions placed right after Open therefore see the state
    // before the reveal.
    Run(0.1f);
  }
  // Advances world time by at least the given seconds. With realTime each frame also sleeps a
  // millisecond, since sockets and their threads need wall-clock time that stepping alone doesn't
  // give them; one world second then costs 60 ms or more.
  void Run(float seconds, bool realTime = false) {
    for (float t = 0; t < seconds; t += kFrame) {
      world->Step(kFrame);
      if (realTime) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Steps frames (with real time for the transfers) until the server has `count` requests.
  bool RunUntilRequests(const testsupport::LoopbackServer& server, size_t count, float maxSeconds = 5) {
    // The limit is in world seconds: 5 seconds are about 300 frames, each with at least 1 ms of
    // sleep. The loop stops at the first frame with enough requests, so a caller that wants to
    // rule out further posts has to keep running afterwards.
    for (float t = 0; t < maxSeconds && server.RequestCount() < count; t += kFrame) {
      world->Step(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Counts again after the loop, so a request that arrives during the last sleep is still
    // accepted. Callers wrap the result in ASSERT_TRUE because they index into the request list
    // next.
    return server.RequestCount() >= count;
  }

  // Searches the whole template instance by object name. TextOf and Shown use the result without a
  // null check, so the name must exist in the template.
  eng::GameObject* Child(const char* name) const { return eng::FindDeepChild(*ui, name); }
  std::string TextOf(const char* name) const { return Child(name)->GetComponent<eng::Text>()->text; }
  // Asks for activity in the hierarchy: a label that is itself switched on still counts as hidden
  // while a parent is off.
  bool Shown(const char* name) const { return Child(name)->activeInHierarchy(); }
  // Compares whole lines. "No Ping!" therefore does not count as "Ping!", which the probe test
  // relies on when it expects exactly one of the two.
  bool Logged(const std::string& line) const {
    for (const auto& l : logs) {
      if (l == line) return true;
    }
    return false;
  }

  // Owns every object the raw pointers below refer to; they are only borrowed and are set anew by
  // each Reset.
  std::unique_ptr<eng::World> world;
  std::vector<std::string> logs;
  // 0 stands for "no listener registered yet".
  int logId = 0;
  eng::GameObject* controller = nullptr;
  mma::Ending* ending = nullptr;
  mma::SpawnScript* spawn = nullptr;
  eng::GameObject* p1 = nullptr;
  eng::GameObject* p2 = nullptr;
  // Root of the instantiated template, and the starting point for Child. The board sits below it
  // on boardGO, which is the object that Open switches on.
  eng::GameObject* ui = nullptr;
  eng::GameObject* boardGO = nullptr;
  mma::WinBoard* board = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Career

TEST_F(WinBoardTest, CareerFightsBookExactlyOneResult) {
  // Each row is one way a career fight can end. The row with 30 to 30 cards shows that equal cards
  // don't turn the win into a draw or a loss: Ending's flag decides, and the cards only matter for
  // how the win is labelled.
  const struct {
    const char* name;
    bool ended;  // Ending.Player1WinsBool
    bool decision;
    int points1, points2;
    bool won;
    const char* button;
  } cases[] = {
      {"knock-out win", true, false, 0, 0, true, "QuitBTN"},
      {"decision with equal cards", true, true, 30, 30, true, "QuitBTN"},
      {"knock-out loss", false, false, 0, 0, false, "RematchBTN"},
      {"decision loss", false, true, 28, 30, false, "RematchBTN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Mode("Career");
    Prefs::SetString("Current_Career_Fighter", "My_LW_Fighter");
    SaveFiles::Save("My_LW_FighterCareer.txt?tag=CareerStage", 4);
    // The selected opponent's stage equals the stored one, so this fight counts as progress: a win
    // moves 4 to 5. The next test uses a lower selected stage to show the opposite.
    Prefs::SetInt("My_Selected_Opponent_Career_Stage", 4);
    SetHits(p1, {20, 4, 30, 6});
    board->WinningByPointsBool = c.decision;
    board->Player1_WinningByPoints = c.points1;
    board->Player2_WinningByPoints = c.points2;
    Open(c.ended);

    EXPECT_EQ(SaveFiles::LoadInt("My_LW_FighterCareer.txt?tag=CareerStage"), c.won ? 5 : 4);
    EXPECT_EQ(Prefs::GetInt("AbillityPoints"), c.won ? 20 : 0);
    // A missing entry reads as 0 here, so these three lines together show that one fight adds one
    // result: a win or a loss, and one fight in total.
    EXPECT_EQ(SaveFiles::LoadInt("My_LW_Fighter.txt?tag=Career_Wins"), c.won ? 1 : 0);
    EXPECT_EQ(SaveFiles::LoadInt("My_LW_Fighter.txt?tag=Career_Loses"), c.won ? 0 : 1);
    EXPECT_EQ(SaveFiles::LoadInt("My_LW_Fighter.txt?tag=Career_TotalFights"), 1);
    EXPECT_EQ(Prefs::GetInt("CareerMatchWon"), c.won ? 1 : 0);
    EXPECT_EQ(Prefs::GetInt("ShowAbillity"), c.won ? 1 : 0);
    EXPECT_EQ(TextOf("VictoryLooseText"), c.won ? "WINNER" : "LOSER");
    // Set only when both hold: a knock-out win leaves it false, and so does a loss on points.
    EXPECT_EQ(board->YouWonByPointsBool, c.won && c.decision);
    EXPECT_EQ(Shown("SuperiorBoost"), !c.won);
    EXPECT_FALSE(Shown(c.button));  // revealed at the end

    Run(kWholeReveal);
    EXPECT_TRUE(Shown(c.button));
    // (550 + 12 + 200) / 2 = 381 for the win, a fifth of it for the loss.
    EXPECT_EQ(Prefs::GetInt("Silver"), c.won ? 381 : 76);
    // The paid silver, the amount kept for later display and the label must agree. A fifth of 381
    // is 76.2, which is cut to 76.
    EXPECT_EQ(Prefs::GetInt("ShowCoins"), c.won ? 381 : 76);
    EXPECT_EQ(TextOf("TotalPointsText"), c.won ? "381" : "76");
    EXPECT_TRUE(Logged("No Ping!"));
  }
}

// Stage 9 is already reached and the opponent belongs to stage 3, so the win must not raise the
// stage, pay ability points or add a fight to the record. HasKey and Exists are stricter than
// comparing with 0: they show that nothing was written.
TEST_F(WinBoardTest, AReplayedCareerStageChangesNothing) {
  Mode("Career");
  Prefs::SetString("Current_Career_Fighter", "My_LW_Fighter");
  SaveFiles::Save("My_LW_FighterCareer.txt?tag=CareerStage", 9);
  Prefs::SetInt("My_Selected_Opponent_Career_Stage", 3);
  Open(true);
  EXPECT_EQ(SaveFiles::LoadInt("My_LW_FighterCareer.txt?tag=CareerStage"), 9);
  EXPECT_FALSE(Prefs::HasKey("AbillityPoints"));
  EXPECT_FALSE(SaveFiles::Exists("My_LW_Fighter.txt?tag=Career_TotalFights"));
  // The fight has its result: the board's way out must not book a quit loss either.
  EXPECT_EQ(Prefs::GetInt("AlreadyLost"), 1);
}

// Neither the stored stage nor the selected one exists after Reset. A win then creates the stage
// entry with 1, while a loss has to leave it absent instead of writing a 0.
TEST_F(WinBoardTest, AMissingStageEntryStartsAtOneOnlyAfterAWin) {
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    Reset();
    Mode("Career");
    Prefs::SetString("Current_Career_Fighter", "My_LW_Fighter");
    Open(won);
    EXPECT_EQ(SaveFiles::Exists("My_LW_FighterCareer.txt?tag=CareerStage"), won);
    EXPECT_FALSE(Prefs::HasKey("AbillityPoints"));  // no reward either way

    Reset();
    Mode("HW_Challenge");
    Open(won);
    // The default of -1 separates "no entry" from a stored 0, which a plain LoadInt would report
    // alike.
    EXPECT_EQ(SaveFiles::LoadInt("Challenge_Stage_HW.txt?tag=Stage", -1), won ? 1 : -1);
    EXPECT_EQ(board->YourStageInt, won ? 1 : 0);
  }
}

// With FinalStageMatch already set, the reveal ends on the celebration button and the quit button
// must stay hidden, since the two are alternative ways out.
TEST_F(WinBoardTest, CareerCelebrationStageOffersTheCelebrationButton) {
  Mode("Career");
  Prefs::SetInt("FinalStageMatch", 1);  // set by the ring-side step
  Open(true);
  Run(kWholeReveal);
  EXPECT_TRUE(Shown("CelebrateBTN"));
  EXPECT_FALSE(Shown("QuitBTN"));
}

// ---------------------------------------------------------------------------------------------
// Challenges, tournaments, play-offs

TEST_F(WinBoardTest, StagedModesAdvanceOnWinsAndEndAtTheirFinals) {
  // One row per fight in a staged mode. stage is what the save file holds, selectedStage is the
  // opponent's stage, and only a win with both equal moves the run on. In these rows a challenge
  // has its final at stage 6 and a tournament at stage 2. Losing a challenge stage keeps the run,
  // but losing the tournament final deletes it.
  const struct {
    const char* name;
    const char* mode;
    const char* stageEntry;
    const char* fighterEntry;
    const char* selected;
    int stage;
    int selectedStage;
    bool won;
    int storedAfter;  // -1: the run was deleted
    int gold;
    const char* completion;
    const char* quitAtOnce;    // shown by the progression before the reveal ("" none)
    const char* revealButton;  // shown at the end of the reveal
  } cases[] = {
      {"challenge stage 5 won", "LW_Challenge", "Challenge_Stage_LW.txt?tag=Stage",
       "MY_Challange_Lightweight.txt?tag=Name", "My_Slected_Opponent_Stage", 5, 5, true, 6, 0, "", "", "QuitBTN"},
      {"challenge final won", "LW_Challenge", "Challenge_Stage_LW.txt?tag=Stage",
       "MY_Challange_Lightweight.txt?tag=Name", "My_Slected_Opponent_Stage", 6, 6, true, -1, 206,
       "Complete_LW_Challenge", "", "CelebrateBTN"},
      {"challenge stage 3 lost keeps its stage", "HW_Challenge", "Challenge_Stage_HW.txt?tag=Stage",
       "MY_Challange_Heavyweight.txt?tag=Name", "My_Slected_Opponent_Stage", 3, 3, false, 3, 0, "", "", "QuitBTN"},
      {"middleweight challenge final won", "MW_Challenge", "Challenge_Stage_MW.txt?tag=Stage",
       "MY_Challange_Middleweight.txt?tag=Name", "My_Slected_Opponent_Stage", 6, 6, true, -1, 275,
       "Complete_MW_Challenge", "QuitBTN", "FinalCelebration130BTN"},
      {"open-class challenge final won", "Rumble_Challenge", "Challenge_Stage_Rumble.txt?tag=Stage",
       "MY_Challange_Rumble.txt?tag=Name", "My_Slected_Opponent_Stage", 6, 6, true, -1, 343,
       "Complete_Rumble_Challenge", "QuitBTN", "CelebrateBTN"},
      {"tournament final lost still ends the run", "HW_Tournament", "Tournament_Stage_HW.txt?tag=Stage",
       "MY_Tournament_Heavyweight.txt?tag=Name", "My_Slected_Opponent_Stage_Tournament", 2, 2, false, -1, 0, "", "",
       "QuitBTN"},
      {"tournament final won", "LW_Tournament", "Tournament_Stage_LW.txt?tag=Stage",
       "MY_Tournament_Lightweight.txt?tag=Name", "My_Slected_Opponent_Stage_Tournament", 2, 2, true, -1, 102,
       "Complete_Tournamnet_LW", "", "CelebrateBTN"},
      {"middleweight tournament final won", "MW_Tournament", "Tournament_Stage_MW.txt?tag=Stage",
       "MY_Tournament_Middleweight.txt?tag=Name", "My_Slected_Opponent_Stage_Tournament", 2, 2, true, -1, 137,
       "Complete_Tournamnet_MW", "QuitBTN", "FinalCelebration130BTN"},
      {"a replayed stage", "LW_Tournament", "Tournament_Stage_LW.txt?tag=Stage",
       "MY_Tournament_Lightweight.txt?tag=Name", "My_Slected_Opponent_Stage_Tournament", 1, 0, true, 1, 0, "", "",
       "QuitBTN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Mode(c.mode);
    // The gold sums follow from 275 by weight class and mode. The middleweight challenge pays all
    // of it, the lightweight one three quarters (206.25, cut to 206) and the open class five
    // quarters (343.75, cut to 343). A tournament pays half: 137.5 becomes 137, and three quarters
    // of that is 102.75, so 102.
    spawn->TotalStrengthP1 = 3000;  // gold table entry 275
    SaveFiles::Save(c.stageEntry, c.stage);
    SaveFiles::Save(c.fighterEntry, "My_LW_Fighter");
    // These two entries are seeded for every row so that the clean-up after a final can be checked
    // both ways: what it deletes and what it must leave alone.
    SaveFiles::Save("Challenge_Brawling_Rings.txt?tag=Ring0", "Cage");
    SaveFiles::Save("MY_Challenge_Rumble_Opponents.txt?tag=Opponent0", "Sam_Rookie");
    Prefs::SetInt(c.selected, c.selectedStage);
    Open(c.won);

    // A finished run loses its stage and its chosen fighter together; a continuing one must keep
    // both.
    if (c.storedAfter < 0) {
      EXPECT_FALSE(SaveFiles::Exists(c.stageEntry));
      EXPECT_FALSE(SaveFiles::Exists(c.fighterEntry));
    } else {
      EXPECT_EQ(SaveFiles::LoadInt(c.stageEntry), c.storedAfter);
      EXPECT_TRUE(SaveFiles::Exists(c.fighterEntry));
    }
    EXPECT_EQ(Prefs::GetInt("Gold"), c.gold);
    // Looks at the first character only: an empty completion name marks a row in which no final
    // was won. The same flag then predicts the belt and final-match preferences.
    const bool completed = *c.completion != 0;
    if (completed) {
      EXPECT_EQ(Prefs::GetInt(c.completion), 1);
    }
    EXPECT_EQ(Prefs::GetInt("FinalStageMatch"), completed ? 1 : 0);
    EXPECT_EQ(Prefs::GetInt("Career_IsBelt"), completed ? 1 : 0);
    EXPECT_EQ(board->You_Won_Gold, c.gold > 0);
    // The middleweight final clears the ring list but not the open-class opponents.
    if (std::string(c.mode) == "MW_Challenge") {
      EXPECT_FALSE(SaveFiles::Exists("Challenge_Brawling_Rings.txt"));
      EXPECT_TRUE(SaveFiles::Exists("MY_Challenge_Rumble_Opponents.txt"));
    }
    // The open-class final clears its own opponents, and the whole stage file goes, not just the
    // one entry.
    if (std::string(c.mode) == "Rumble_Challenge") {
      EXPECT_FALSE(SaveFiles::Exists("MY_Challenge_Rumble_Opponents.txt"));
      EXPECT_FALSE(SaveFiles::Exists("Challenge_Stage_Rumble.txt"));
    }
    if (*c.quitAtOnce) {
      EXPECT_TRUE(Shown(c.quitAtOnce));
    }
    // Still hidden after the opening. In the rows whose quit button shows at once, the button of
    // the reveal is a different one, so both checks can hold together.
    EXPECT_FALSE(Shown(c.revealButton));

    Run(kWholeReveal);
    EXPECT_TRUE(Shown(c.revealButton));
    // Gold and silver share the board's total area. When gold was won its texts and border are on
    // display and the silver total stays hidden.
    if (c.gold > 0) {
      EXPECT_EQ(TextOf("TotalGoldText"), std::to_string(c.gold));
      EXPECT_EQ(TextOf("GoldText"), std::to_string(c.gold));
      EXPECT_TRUE(Shown("TotalGoldText"));
      EXPECT_TRUE(Shown("ChallengeBorder"));
      EXPECT_FALSE(Shown("TotalPointsText"));
      EXPECT_EQ(TextOf("TotalPointsText"), "0");  // the silver is paid but not written over the gold
    }
  }
}

// Shows that the deletion belongs to the button and not to the opening or the reveal. A lost run
// is still complete until QuitBTN is pressed; the same press after a win must leave stage, fighter
// and opponents in place.
TEST_F(WinBoardTest, TheLossButtonResetsOnlyALostRun) {
  for (const bool won : {false, true}) {
    SCOPED_TRACE(won ? "won" : "lost");
    Reset();
    Mode("MW_Challenge");
    SaveFiles::Save("Challenge_Stage_MW.txt?tag=Stage", 3);
    Prefs::SetInt("My_Slected_Opponent_Stage", 3);
    SaveFiles::Save("MY_Challange_Middleweight.txt?tag=Name", "My_MW_Fighter");
    SaveFiles::Save("MY_Challenge_MW_Opponents.txt?tag=Opponent0", "Sam_Rookie");
    Open(won);
    Run(kWholeReveal);
    ASSERT_TRUE(Shown("QuitBTN"));
    // Quitting the app now keeps the lost fight's stage: a run only moves on with a win.
    EXPECT_EQ(SaveFiles::LoadInt("Challenge_Stage_MW.txt?tag=Stage"), won ? 4 : 3);

    // Press has to come after the reveal, because the button only becomes visible at its end.
    EXPECT_TRUE(eng::Widgets::Press(*world, "QuitBTN"));
    EXPECT_EQ(SaveFiles::Exists("Challenge_Stage_MW.txt?tag=Stage"), won);
    EXPECT_EQ(SaveFiles::Exists("MY_Challange_Middleweight.txt?tag=Name"), won);
    EXPECT_EQ(SaveFiles::Exists("MY_Challenge_MW_Opponents.txt"), won);
    // The log line is the trace of the reset itself, so it must be absent after a win.
    EXPECT_EQ(Logged("RESET CHALLENGE!"), !won);
  }
}

TEST_F(WinBoardTest, PlayOffsPayByStageAndEndAtTheFinal) {
  // Seeds a league that has reached the play-offs at the given round: 0 is the quarter-final, 1
  // the semi-final, 2 the final. It calls Reset first, so each block below starts from an
  // untouched league. "My_" and "MY_" are different names here and have to be spelled exactly as
  // shown.
  const auto start = [&](int stage) {
    Reset();
    Mode("CyberLeague_PlayOffs");
    Prefs::SetInt("LeaguePlayerStrength", 2099);  // 10 shares
    Prefs::SetInt("My_Slected_Opponent_Stage_League", stage);
    SaveFiles::Save("My_Cyber_League.txt?tag=PlayOffStage", stage);
    SaveFiles::Save("MY_Cyber_League.txt?tag=Name", "My_LW_Fighter");
    SaveFiles::Save("My_Cyber_League_Opponents.txt?tag=Opponent15", "My_LW_Fighter");
    SaveFiles::Save("My_CyberLeague_PlayOffs_Finals.txt?tag=Opponent0", "Sam_Rookie");
    SaveFiles::Save("My_Cyber_League_Current_Opponent.txt?tag=Power", 60.0f);
    // Values other than 0, so that the zeros expected after the league ends must have been written
    // by the board.
    Prefs::SetInt("LeagueStage", 15);
    Prefs::SetInt("GotLeagueReward", 1);
  };

  {
    SCOPED_TRACE("quarter-final won, its entry not written yet");
    start(0);
    // start has written the stage, so it is taken away again. The missing entry must act like
    // round 0: the win pays and the stored stage becomes 1.
    SaveFiles::Delete("My_Cyber_League.txt?tag=PlayOffStage");
    Open(true);
    // The 10 shares give 30, 40 and 60 gold for the three rounds, that is 3, 4 and 6 per share.
    EXPECT_EQ(Prefs::GetInt("Gold"), 30);
    EXPECT_EQ(TextOf("TotalGoldText"), "30");
    EXPECT_FALSE(Shown("SilverIcon"));
    EXPECT_EQ(SaveFiles::LoadInt("My_Cyber_League.txt?tag=PlayOffStage"), 1);
    EXPECT_TRUE(SaveFiles::Exists("My_CyberLeague_PlayOffs_Finals.txt"));
  }
  // Losing either early round ends the league as a lost final does: the league's files are gone
  // and its counters are back at 0.
  for (const int stage : {0, 1}) {
    SCOPED_TRACE("round lost: the league ends, no gold");
    start(stage);
    Open(false);
    EXPECT_EQ(Prefs::GetInt("Gold"), 0);
    for (const char* file : {"My_Cyber_League_Opponents.txt", "My_CyberLeague_PlayOffs_Finals.txt",
                             "My_Cyber_League.txt", "MY_Cyber_League.txt", "My_Cyber_League_Current_Opponent.txt"}) {
      EXPECT_FALSE(SaveFiles::Exists(file)) << file;
    }
    // Read with a default of -1, so a deleted preference would fail here; the value has to be
    // present and 0.
    EXPECT_EQ(Prefs::GetInt("LeagueStage", -1), 0);
    EXPECT_EQ(Prefs::GetInt("GotLeagueReward", -1), 0);
    EXPECT_TRUE(Shown("QuitBTN"));
  }
  {
    SCOPED_TRACE("semi-final won");
    start(1);
    Open(true);
    EXPECT_EQ(Prefs::GetInt("Gold"), 40);
    EXPECT_EQ(SaveFiles::LoadInt("My_Cyber_League.txt?tag=PlayOffStage"), 2);
  }
  // The league's files are deleted whether the final is won or lost; the gold, the belt, the
  // completion mark and the event panel depend on the win.
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "final won" : "final lost");
    start(2);
    Open(won);
    EXPECT_EQ(Prefs::GetInt("Gold"), won ? 60 : 0);
    EXPECT_EQ(Prefs::GetInt("CyberLeague_Completed"), won ? 1 : 0);
    EXPECT_EQ(Prefs::GetInt("Career_IsBelt"), won ? 1 : 0);
    EXPECT_EQ(Shown("LeagueEventWonPanel"), won);
    if (won) {
      EXPECT_EQ(TextOf("LeaguePOGoldText"), "60");
    }
    for (const char* file : {"My_Cyber_League_Opponents.txt", "My_CyberLeague_PlayOffs_Finals.txt",
                             "My_Cyber_League.txt", "MY_Cyber_League.txt", "My_Cyber_League_Current_Opponent.txt"}) {
      EXPECT_FALSE(SaveFiles::Exists(file)) << file;
    }
    EXPECT_EQ(Prefs::GetInt("LeagueStage", -1), 0);
    EXPECT_EQ(Prefs::GetInt("GotLeagueReward", -1), 0);
    // start never sets this one, so 0 instead of -1 shows that ending the league writes it.
    EXPECT_EQ(Prefs::GetInt("League_NextMatch", -1), 0);
    EXPECT_TRUE(Shown("QuitBTN"));
    EXPECT_EQ(Shown("FinalCelebration130BTN"), won);
    // Hidden right after the opening even though the reveal brings it back, so the two checks on
    // this button are only meaningful in this order.
    EXPECT_FALSE(Shown("ContinueLeaguePlayOffBTN"));
    Run(kWholeReveal);
    EXPECT_TRUE(Shown("ContinueLeaguePlayOffBTN"));  // the opening's button comes back with the reveal
  }
}

// A lost round left through the board and kept by quitting the app before its button: opening
// the board again for a replay pays nothing, and the next entry into the league is a new season.
TEST_F(WinBoardTest, ALostPlayOffRoundEndsTheLeagueAndPaysNoRoundGold) {
  Mode("CyberLeague_PlayOffs");
  Prefs::SetInt("LeaguePlayerStrength", 2099);
  Prefs::SetInt("My_Slected_Opponent_Stage_League", 1);
  SaveFiles::Save("My_Cyber_League.txt?tag=PlayOffStage", 1);
  SaveFiles::Save("MY_Cyber_League.txt?tag=Name", "My_LW_Fighter");
  SaveFiles::Save("MY_Cyber_League.txt?tag=Stage", 15);
  // A full table of sixteen with the player in slot 15. The 10 points per slot make a table that
  // was carried over distinguishable from a fresh one, which has 0 everywhere.
  for (int i = 0; i < 16; ++i) {
    SaveFiles::Save("My_Cyber_League_Opponents.txt?tag=Opponent" + std::to_string(i), i == 15 ? "My_LW_Fighter" : "Sam_Rookie");
    SaveFiles::Save("My_Cyber_League_Opponents.txt?tag=Points" + std::to_string(i), 10);
  }
  for (int i = 0; i < 8; ++i) SaveFiles::Save("My_CyberLeague_PlayOffs_Finals.txt?tag=Opponent" + std::to_string(i), "Sam_Rookie");
  Prefs::SetInt("LeagueStage", 15);
  Prefs::SetInt("League_NextMatch", 1);
  Prefs::SetInt("GotLeagueReward", 1);
  Open(false);
  EXPECT_EQ(Prefs::GetInt("Gold"), 0);
  Run(kWholeReveal);
  ASSERT_TRUE(Shown("ContinueLeaguePlayOffBTN"));
  EXPECT_TRUE(eng::Widgets::Press(*world, "ContinueLeaguePlayOffBTN"));
  Run(0.1f);
  EXPECT_EQ(world->ActiveSceneName(), "MainMenu");
  // Taken after the main menu has loaded, so that gold granted there is not mistaken for a reward;
  // the last line compares against it.
  const int gold = Prefs::GetInt("Gold");  // the first launch's starting gold

  // Back into the league: the fighter choice, then a fresh table at its first matchday.
  LoadLevel* router = world->CreateObject("Router")->AddComponent<LoadLevel>();
  // Leads to the fighter choice and not straight to the table, which shows that the lost round
  // left no league to continue.
  router->LoadLevel_League("CyberLeague");
  Run(0.1f);
  EXPECT_EQ(world->ActiveSceneName(), "League_Fighter");
  SaveFiles::Save("MY_Cyber_League.txt?tag=Name", "My_LW_Fighter");
  ASSERT_TRUE(world->LoadSceneNow("League"));
  Run(0.5f);
  EXPECT_FALSE(SaveFiles::Exists("MY_Cyber_League.txt?tag=Stage"));  // a new table counts as stage 0
  EXPECT_EQ(Prefs::GetInt("League_OpponnentID"), 14);
  // The default of -1 makes a missing slot fail, so each of the sixteen entries must exist and be
  // 0.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(SaveFiles::LoadInt("My_Cyber_League_Opponents.txt?tag=Points" + std::to_string(i), -1), 0);
  EXPECT_EQ(Prefs::GetInt("Gold"), gold);
}

// The league result is booked by Ending::CheckGameMode, and the board must not book it again.
// Stage 5 becomes 6, slot 15 (the player) gets 2 points and opponent 2 gets one lost fight; a
// second booking would show in all three numbers.
TEST_F(WinBoardTest, ALeagueFightLeavesTheTableToTheRingSideStep) {
  Mode("CyberLeague");
  Prefs::SetInt("League_OpponnentID", 2);
  SaveFiles::Save("MY_Cyber_League.txt?tag=Stage", 5);
  ending->Player1WinsBool = true;
  ending->CheckGameMode();  // the final ring scene runs it before the board shows
  Open(true);
  EXPECT_EQ(SaveFiles::LoadInt("MY_Cyber_League.txt?tag=Stage"), 6);
  EXPECT_EQ(SaveFiles::LoadInt("My_Cyber_League_Opponents.txt?tag=Points15"), 2);
  EXPECT_EQ(SaveFiles::LoadInt("My_Cyber_League_Opponents.txt?tag=LostFights2"), 1);
  Run(kWholeReveal);
  EXPECT_TRUE(Shown("ContinueLeagueBTN"));
  // No attacks were set, so only the fixed part of the silver remains: 550 / 2 = 275.
  EXPECT_EQ(Prefs::GetInt("Silver"), 275);
}

// ---------------------------------------------------------------------------------------------
// Online fights and the result posts

class WinBoardOnline : public WinBoardTest {
 protected:
  // The base set-up has to run first, because its Reset clears the stores and overwrites the
  // server address that is set here.
  void SetUp() override {
    WinBoardTest::SetUp();
    ASSERT_TRUE(server.ok());
    for (const char* path : {"/boxing/mp_fight.php", "/boxing/mp_belt_fight.php", "/boxing/cwl_fight.php"}) {
      server.Reply(path, 200, "");
    }
    eng::Settings::Set("GameServerUrl", server.url());
    // Pins the device id, so the posted form can be compared field by field with a constant.
    eng::Settings::Set("DeviceIdOverride", kDevice);
    Mode("Multiplayer");
    Prefs::SetInt("!MP_USERID", 42);
    Prefs::SetInt("MultiplayerEvent", 2);
    SaveFiles::Save("My_Multiplayer_Fighter.txt?tag=CountryName", "Germany");
    SaveFiles::Save("MultiplayerOpponent.txt?tag=CountryName", "Brazil");
    // The flags are looked up by country name, so both sprites are registered before the board
    // opens. They must match the CountryName entries above.
    eng::Sprites::Add("Flags/Germany");
    eng::Sprites::Add("Flags/Brazil");
  }
  // The decoded form in the order it was sent. Comparing it with a Fields list therefore checks
  // names, values and order.
  static Fields FieldsOf(const testsupport::RecordedRequest& r) { return r.fields; }
  static constexpr const char* kDevice = "feedc0de12345678";
  testsupport::LoopbackServer server;
};

// Starts at a streak of 9, the last value before a belt fight. The win makes it 10 and must not
// award a belt: that needs a fight that begins at 10, as the next test has it.
TEST_F(WinBoardOnline, AWinPaysTheEventAndPostsTheResult) {
  Prefs::SetInt("MultiplayerWinStreak", 9);
  Open(true);
  EXPECT_EQ(Prefs::GetInt("Gold"), 200);
  EXPECT_EQ(Prefs::GetInt("Experience"), 100);
  EXPECT_EQ(Prefs::GetInt("MultiplayerAbillityPoints"), 3);
  EXPECT_EQ(Prefs::GetInt("ShowMpAbilityAmount"), 3);
  EXPECT_EQ(Prefs::GetInt("ShowMPAbillity"), 1);
  EXPECT_EQ(Prefs::GetInt("MultiplayerWinStreak"), 10);
  EXPECT_EQ(Prefs::GetInt("MultiplayerWins"), 1);
  EXPECT_EQ(Prefs::GetInt("StageCounterMultiplayer"), 1);
  EXPECT_FALSE(Prefs::HasKey("Multiplayer_WonBelts"));
  // The fighter's own run starts from its missing entry and becomes 1, independent of the streak
  // preference, which goes from 9 to 10.
  EXPECT_EQ(SaveFiles::LoadInt("My_LW_Fighter.txt?tag=Multiplayer_WinStreak"), 1);
  EXPECT_EQ(SaveFiles::LoadInt("My_LW_Fighter.txt?tag=Multiplayer_Wins"), 1);
  EXPECT_EQ(SaveFiles::LoadInt("My_LW_Fighter.txt?tag=Multiplayer_TotalFights"), 1);
  // 0 and not the default of -1: the win also writes the loss entry.
  EXPECT_EQ(SaveFiles::LoadInt("My_LW_Fighter.txt?tag=Multiplayer_Loses", -1), 0);
  EXPECT_EQ(TextOf("TotalGoldMP"), "200");
  EXPECT_EQ(TextOf("TotalXP"), "100");
  EXPECT_TRUE(Shown("TotalGoldMP"));
  EXPECT_FALSE(Shown("TotalPointsText"));
  EXPECT_FALSE(Shown("RematchBTN"));
  EXPECT_EQ(Child("Player1Flag")->GetComponent<eng::Image>()->sprite, eng::Sprites::Find("Flags/Germany"));
  EXPECT_EQ(Child("Player2Flag")->GetComponent<eng::Image>()->sprite, eng::Sprites::Find("Flags/Brazil"));
  EXPECT_TRUE(Shown("Player1Flag"));
  EXPECT_FALSE(Shown("OldImage1"));
  // Leaving through the board's quit button books no quit loss.
  EXPECT_TRUE(Child("QuitBTN")->GetComponent<LoadLevel>()->DoNotCalcLooseBool);

  ASSERT_TRUE(RunUntilRequests(server, 1));
  // Keeps stepping after the first request, so that a second, unwanted post would have time to
  // arrive before the count is checked.
  Run(1.0f, true);
  const auto posts = server.Requests();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].method, "POST");
  EXPECT_EQ(posts[0].path, "/boxing/mp_fight.php");
  EXPECT_EQ(FieldsOf(posts[0]), (Fields{{"mpb_user_id", "42"}, {"fight_status", "1"}, {"mxp", "100"}, {"boxing_device_id", kDevice}}));
  // The raw body is checked once as well, because the decoded fields would hide a difference in
  // separators or escaping.
  EXPECT_EQ(posts[0].body, "mpb_user_id=42&fight_status=1&mxp=100&boxing_device_id=feedc0de12345678");
  EXPECT_TRUE(posts[0].Header("Content-Type").starts_with("application/x-www-form-urlencoded"));

  Run(kWholeReveal);
  EXPECT_TRUE(Shown("QuitBTN"));
  EXPECT_FALSE(Shown("CelebrateMPBTN"));
  EXPECT_FALSE(Shown("SilverIcon"));
}

// With a streak of 10 the fight is for the belt. Winning it adds the belt, starts the streak again
// at 0 and replaces the quit button by the celebration button.
TEST_F(WinBoardOnline, TheBeltFightWonAddsABeltAndPostsBoth) {
  Prefs::SetInt("MultiplayerWinStreak", 10);
  Open(true);
  EXPECT_EQ(Prefs::GetInt("Multiplayer_WonBelts"), 1);
  EXPECT_EQ(Prefs::GetInt("MultiplayerWinStreak"), 0);
  EXPECT_EQ(Prefs::GetInt("Career_IsBelt"), 1);
  EXPECT_EQ(Prefs::GetInt("FinalStageMatch"), 1);
  EXPECT_FALSE(Shown("QuitBTN"));

  ASSERT_TRUE(RunUntilRequests(server, 2));
  Run(0.5f, true);
  ASSERT_EQ(server.RequestCount(), 2u);
  // Looked up by path, so the test does not depend on which of the two posts arrives first.
  const auto fight = server.RequestsTo("/boxing/mp_fight.php");
  const auto belt = server.RequestsTo("/boxing/mp_belt_fight.php");
  ASSERT_EQ(fight.size(), 1u);
  ASSERT_EQ(belt.size(), 1u);
  EXPECT_EQ(FieldsOf(belt[0]), (Fields{{"mpb_user_id", "42"}, {"belt_fight", "1"}, {"boxing_device_id", kDevice}}));

  Run(kWholeReveal);
  EXPECT_TRUE(Shown("CelebrateMPBTN"));
  EXPECT_FALSE(Shown("QuitBTN"));
}

// Starts at a belt fight on purpose: the loss must clear the streak without adding a belt, and the
// stage counter drops from 4 to 3. The absent Gold key shows that nothing was paid, not even 0.
TEST_F(WinBoardOnline, ALossResetsTheStreakAndPostsNoExperience) {
  Prefs::SetInt("MultiplayerWinStreak", 10);
  Prefs::SetInt("StageCounterMultiplayer", 4);
  Open(false);
  EXPECT_EQ(Prefs::GetInt("MultiplayerWinStreak"), 0);
  EXPECT_EQ(Prefs::GetInt("MultiplayerLooses"), 1);
  EXPECT_EQ(Prefs::GetInt("StageCounterMultiplayer"), 3);
  EXPECT_FALSE(Prefs::HasKey("Multiplayer_WonBelts"));
  EXPECT_FALSE(Prefs::HasKey("Gold"));
  EXPECT_EQ(SaveFiles::LoadInt("My_LW_Fighter.txt?tag=Multiplayer_Loses"), 1);
  EXPECT_EQ(SaveFiles::LoadInt("My_LW_Fighter.txt?tag=Multiplayer_Wins", -1), 0);
  for (const char* t : {"GoldText", "TotalGoldText", "TotalGoldMP", "TotalXP"}) EXPECT_EQ(TextOf(t), "0") << t;
  EXPECT_FALSE(Shown("SuperiorBoost"));
  EXPECT_EQ(TextOf("VictoryLooseText"), "LOSER");

  ASSERT_TRUE(RunUntilRequests(server, 1));
  Run(0.5f, true);
  ASSERT_EQ(server.RequestCount(), 1u);
  EXPECT_EQ(FieldsOf(server.Requests()[0]), (Fields{{"mpb_user_id", "42"}, {"fight_status", "0"}, {"mxp", "0"}, {"boxing_device_id", kDevice}}));
  Run(kWholeReveal);
  EXPECT_TRUE(Shown("QuitBTN"));
  EXPECT_FALSE(Shown("CelebrateMPBTN"));
}

// Every way an online fight can end, from the same counters: the preferences and the online
// fighter's record afterwards. The quit control counts the loss the server is sent.
TEST_F(WinBoardTest, TheOnlineOutcomesChangeTheCounters) {
  // Won and Lost go through the board. AppQuit and QuitControl end the fight without it, through
  // StartScript and LoadLevel, and have to book the same loss.
  enum class End { Won, Lost, AppQuit, QuitControl };
  struct Case {
    const char* what;
    End end;
    int streakBefore;
    int streak, belts, wins, looses, stage;    // preferences after
    int recWins, recLoses, recTotal, recRun;  // the record after
  };
  // Before: streak as given, 1 belt, 3 wins, 2 losses, stage 5; the record 3-2 of 5, a run tag of 3.
  const Case cases[] = {
      {"win", End::Won, 4, 5, 1, 4, 2, 6, 4, 2, 6, 4},
      {"tenth win", End::Won, 9, 10, 1, 4, 2, 6, 4, 2, 6, 4},
      {"belt fight won", End::Won, 10, 0, 2, 4, 2, 6, 4, 2, 6, 4},
      {"belt fight lost", End::Lost, 10, 0, 1, 3, 3, 4, 3, 3, 6, 3},
      {"loss", End::Lost, 4, 0, 1, 3, 3, 4, 3, 3, 6, 3},
      {"app quit", End::AppQuit, 4, 0, 1, 3, 3, 4, 3, 3, 6, 3},
      {"quit control", End::QuitControl, 4, 0, 1, 3, 3, 4, 3, 3, 6, 3},
  };
  const std::string record = "My_Multiplayer_Fighter.txt?tag=";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    Mode("Multiplayer");
    // Redirects the bookings to the online fighter's file. The career fighter is set as well, so
    // that a loss written to the wrong record would be caught by the last check.
    p1->GetComponent<FighterStats>()->Name = "My_Multiplayer_Fighter";
    Prefs::SetString("Current_Career_Fighter", "My_LW_Fighter");
    Prefs::SetInt("MultiplayerWinStreak", c.streakBefore);
    Prefs::SetInt("Multiplayer_WonBelts", 1);
    Prefs::SetInt("MultiplayerWins", 3);
    Prefs::SetInt("MultiplayerLooses", 2);
    Prefs::SetInt("StageCounterMultiplayer", 5);
    SaveFiles::Save(record + "Multiplayer_Wins", 3);
    SaveFiles::Save(record + "Multiplayer_Loses", 2);
    SaveFiles::Save(record + "Multiplayer_TotalFights", 5);
    SaveFiles::Save(record + "Multiplayer_WinStreak", 3);
    switch (c.end) {
      case End::Won:
      case End::Lost:
        Open(c.end == End::Won);
        break;
      case End::AppQuit: {
        auto* director = world->CreateObject("Director")->AddComponent<mma::StartScript>();
        // Set before the component's first frame, as the opening would otherwise start then.
        director->TutorialBool = true;  // no opening
        world->Step(kFrame);
        director->SetEnabled(true);
        world->SendApplicationQuit();
        break;
      }
      case End::QuitControl: {
        // Registers a two-object scene under the fight scene's name, just enough for the quit
        // control to run in. It is unregistered right after loading, because the scene test at the
        // end loads the same name and expects the full scene.
        eng::World::RegisterScene("MMA_GameScene", [](eng::World& w) {
          w.CreateObject("Controller")->AddComponent<mma::StartScript>()->SetEnabled(false);
          w.CreateObject("PauseQuit")->AddComponent<LoadLevel>();
        });
        ASSERT_TRUE(world->LoadSceneNow("MMA_GameScene"));
        eng::World::UnregisterScene("MMA_GameScene");
        auto* quit = world->Find("PauseQuit")->GetComponent<LoadLevel>();
        // The control takes two calls in this order, QuitExit and then Exit_InGame; the frames
        // that follow let the exit finish before the counters are read.
        quit->QuitExit();
        quit->Exit_InGame();
        Run(0.1f);
        break;
      }
    }
    EXPECT_EQ(Prefs::GetInt("MultiplayerWinStreak"), c.streak);
    EXPECT_EQ(Prefs::GetInt("Multiplayer_WonBelts"), c.belts);
    EXPECT_EQ(Prefs::GetInt("MultiplayerWins"), c.wins);
    EXPECT_EQ(Prefs::GetInt("MultiplayerLooses"), c.looses);
    EXPECT_EQ(Prefs::GetInt("StageCounterMultiplayer"), c.stage);
    EXPECT_EQ(SaveFiles::LoadInt(record + "Multiplayer_Wins"), c.recWins);
    EXPECT_EQ(SaveFiles::LoadInt(record + "Multiplayer_Loses"), c.recLoses);
    EXPECT_EQ(SaveFiles::LoadInt(record + "Multiplayer_TotalFights"), c.recTotal);
    EXPECT_EQ(SaveFiles::LoadInt(record + "Multiplayer_WinStreak"), c.recRun);
    EXPECT_FALSE(SaveFiles::Exists("My_LW_Fighter.txt?tag=Multiplayer_Loses")) << "never the career fighter's";
  }
}

// Tier 12 has no reward entry. The win still counts and is still posted as won, but with 0
// experience and no gold.
TEST_F(WinBoardOnline, AnEventTierWithoutRewardsPaysNothing) {
  Prefs::SetInt("MultiplayerEvent", 12);
  Open(true);
  EXPECT_EQ(Prefs::GetInt("Gold"), 0);
  EXPECT_EQ(Prefs::GetInt("MultiplayerWins"), 1);
  ASSERT_TRUE(RunUntilRequests(server, 1));
  EXPECT_EQ(FieldsOf(server.Requests()[0]), (Fields{{"mpb_user_id", "42"}, {"fight_status", "1"}, {"mxp", "0"}, {"boxing_device_id", kDevice}}));
}

TEST_F(WinBoardOnline, ALegendsQuickFightPostsItsResultWithTheTier) {
  // Replaces the Multiplayer mode from SetUp. It is the clash flag on the spawn script that makes
  // this quick fight one whose result is posted.
  Mode("QuickFight");
  spawn->clashBool = true;
  Prefs::SetString("!CWL_MATCH", "GOLD & SILVER=1");  // the form encoding keeps it one value
  SetHits(p1, {20, 4, 30, 6});
  Open(true);
  // This post belongs to the reveal and not to the opening, so the test first moves past the
  // 2-second area in which the silver is paid.
  Run(2.5f, true);
  ASSERT_TRUE(RunUntilRequests(server, 1));
  Run(0.3f, true);
  const auto posts = server.RequestsTo("/boxing/cwl_fight.php");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(FieldsOf(posts[0]),
            (Fields{{"mpb_user_id", "42"}, {"fight_status", "1"}, {"category", "GOLD & SILVER=1"}, {"boxing_device_id", kDevice}}));
  EXPECT_TRUE(Logged("[Won] Sending progress..."));
  EXPECT_TRUE(Logged("[Won] Sent progress to server!"));
  // The same hits pay 381 in the career test; half of that is 190.5, cut to 190.
  EXPECT_EQ(Prefs::GetInt("Silver"), 190);  // a quick fight pays half

  Run(kWholeReveal);
  // An ordinary quick fight ends on RematchBTN, as the reveal test shows. This one offers the way
  // out instead.
  EXPECT_TRUE(Shown("QuitBTN"));
  EXPECT_FALSE(Shown("RematchBTN"));
}

// Runs the same fight against a port that answers and one that refuses. Reset also drops the
// fixture's server address and mode, so in this test the loopback server is only the target of the
// probe.
TEST_F(WinBoardOnline, TheProgressUploadWaitsForTheProbe) {
  const struct {
    const char* name;
    std::string address;
    bool answers;
  } cases[] = {
      {"reachable", "127.0.0.1:" + std::to_string(server.port()), true},
      {"refused", "127.0.0.1:" + std::to_string(testsupport::ClosedPort()), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Mode("QuickFight");
    eng::Settings::Set("ConnectivityPingAddress", c.address);
    auto* upload = Child("UpdateToDB")->GetComponent<UploadDB>();
    // A marker that the upload component clears once it is reached, which makes the call visible
    // without a real upload.
    upload->PlayerProgress = "progress";
    Open(true);
    // Real time is needed here too, since the probe opens a connection. Together with Open this
    // passes the point where its outcome is logged.
    Run(2.2f, true);
    EXPECT_EQ(Logged("Ping!"), c.answers);
    EXPECT_EQ(Logged("No Ping!"), !c.answers);
    EXPECT_EQ(upload->PlayerProgress.empty(), c.answers);  // the forwarder reached the sync component
    EXPECT_EQ(Prefs::GetInt("_ChangedData"), 1);           // either way the fight waits for an upload
  }
}

// ---------------------------------------------------------------------------------------------
// The reveal and the statistics

TEST_F(WinBoardTest, TheRevealShowsOneLineAtATime) {
  Mode("QuickFight");
  SetHits(p1, {6, 4, 8, 4});
  // Player 2 has no hits. A marker text in two of the labels shows whether the board overwrites
  // them with a zero.
  for (const char* t : {"TotalPunchesPlayer2", "TotalPunchesStartedPlayer2"}) {
    Child(t)->GetComponent<eng::Text>()->text = "layout";
  }
  Open(true);
  // Marks in seconds from the opening, each between two steps of the reveal.
  Run(1.8f);  // 1.9
  EXPECT_FALSE(Prefs::HasKey("Silver"));
  EXPECT_FALSE(Shown("RematchBTN"));
  Run(0.4f);                                // 2.3: silver paid, no line yet
  EXPECT_EQ(Prefs::GetInt("Silver"), 155);  // (550 + 12 + 60) / 2, halved for a quick fight
  EXPECT_EQ(TextOf("TotalPunchesPlayer1"), "0");
  // The punch line adds the kicks to the punches: 6 + 4 = 10 landed and 8 + 4 = 12 started. 10 /
  // 12 is 83.3 and is shown as 83%.
  Run(0.65f);  // 2.95: punch line
  EXPECT_EQ(TextOf("TotalPunchesPlayer1"), "10");
  EXPECT_EQ(TextOf("TotalPunchesStartedPlayer1"), "12");
  EXPECT_EQ(TextOf("PunchPercentagePlayer1"), "83%");
  EXPECT_EQ(TextOf("TotalPunchesPlayer2"), "layout");  // a 0 keeps the layout's text
  EXPECT_EQ(TextOf("TotalPunchesStartedPlayer2"), "layout");
  // With nothing started there is no ratio to form, so a dash is shown.
  EXPECT_EQ(TextOf("PunchPercentagePlayer2"), "-");
  EXPECT_EQ(board->Player1TotalPunches, 10);
  EXPECT_EQ(TextOf("TotalKicksPlayer1"), "0");
  // The kick line counts kicks alone, 4 of 4.
  Run(0.65f);  // 3.6: kick line
  EXPECT_EQ(TextOf("TotalKicksPlayer1"), "4");
  EXPECT_EQ(TextOf("TotalKicksStartedPlayer1"), "4");
  EXPECT_EQ(TextOf("KicksPercentagePlayer1"), "100%");
  EXPECT_EQ(TextOf("KicksPercentagePlayer2"), "-");
  EXPECT_FALSE(Shown("VictoryLooseText"));
  // Sums the two lines above, so kicks enter twice: 10 + 4 = 14 landed and 12 + 4 = 16 started. 14
  // / 16 is 87.5 and is shown rounded up as 88%.
  Run(0.65f);                                      // 4.25: strike line and the verdict
  EXPECT_EQ(TextOf("TotalStrikesPlayer1"), "14");  // the punch line and the kick line
  EXPECT_EQ(TextOf("TotalStrikesStartedPlayer1"), "16");
  EXPECT_EQ(TextOf("TotalStrikesPercentagePlayer1"), "88%");
  EXPECT_EQ(TextOf("TotalStrikesPercentagePlayer2"), "-");
  EXPECT_TRUE(Shown("VictoryLooseText"));
  EXPECT_EQ(TextOf("TotalPointsText"), "0");
  Run(0.65f);                                   // 4.9: the points text
  EXPECT_EQ(TextOf("TotalPointsText"), "156");  // 155.5 shown rounded, 155 paid
  Run(1.2f);                                    // 6.1
  EXPECT_FALSE(Shown("RematchBTN"));
  Run(0.8f);  // 6.9
  EXPECT_TRUE(Shown("RematchBTN"));
}

// ---------------------------------------------------------------------------------------------
// Missions

class WinBoardMissions : public WinBoardTest {
 protected:
  // Adds an inactive mission object to the current board's list, with the category most tests
  // need; the caller changes the rest. It must follow Reset, which replaces the board and its
  // list.
  MissionPrefab* AddMission(const char* name) {
    eng::GameObject* o = world->CreateObject(name);
    o->SetActive(false);
    auto* m = o->AddComponent<MissionPrefab>();
    m->category = Catetegory::QuickFight;
    board->MissionList.push_back(o);
    return m;
  }
  // A mission's progress is stored under the name of its object, so the name given to AddMission
  // is also its save key.
  std::string Record(const char* name) const { return std::string("MissionName.txt?tag=") + name; }
};

TEST_F(WinBoardMissions, APlainMissionPaysOnceFromTheReveal) {
  Mode("QuickFight");
  MissionPrefab* m = AddMission("Mission_KO_Quick");
  m->WinningBy_KO_Bool = true;
  m->gamemode = MissionGameMode::QuickFight;
  m->RewardGold = 50;
  m->RewardBoost = 2;
  m->RewardAbiilityPoints = 7;
  // Set by hand because only Ending's winner flag is used here and its sequence does not run.
  // Without it the knock-out condition would not hold.
  board->YouWonByKOBool = true;  // set by the end sequence
  Open(true);
  // With Open's share this is 3.7 seconds in: past the check, and early enough to find the mission
  // border still on screen. The later mark at 5.3 seconds finds it gone.
  Run(3.6f);  // the board's reveal animation runs the check after the punch line
  EXPECT_EQ(SaveFiles::LoadInt(Record("Mission_KO_Quick")), 1);
  EXPECT_EQ(Prefs::GetInt("Gold"), 50);
  EXPECT_EQ(Prefs::GetInt("Boosts"), 2);
  EXPECT_EQ(Prefs::GetInt("AbillityPoints"), 7);
  EXPECT_TRUE(Shown("MissionBorder"));
  EXPECT_EQ(TextOf("GoldMissionText"), "50");
  EXPECT_TRUE(Logged("MISSION COMPLETE Mission_KO_Quick"));
  Run(1.6f);
  EXPECT_FALSE(Shown("MissionBorder"));

  // Calls the check directly instead of playing a second fight. The stored 1 marks the mission as
  // done, so the gold stays at 50.
  board->MissionSystem_Varo();  // the next fight: done for good
  EXPECT_EQ(Prefs::GetInt("Gold"), 50);
}

TEST_F(WinBoardMissions, AWinsInARowMissionPaysOnItsLastCountedWin) {
  Mode("HW_Tournament");
  MissionPrefab* m = AddMission("Mission_Three");
  m->category = Catetegory::Tournament;
  m->In_A_Row = true;
  m->Wins_In_A_Row = 3;
  m->gamemode = MissionGameMode::HW_Tournament;
  m->RewardGold = 100;
  // The entry counts wins up to the one before the last. The third win stores 999 in place of 3
  // and pays; the fourth finds 999 and changes nothing, so the reward is paid once.
  const int expected[] = {1, 2, 999, 999};
  for (int fight = 0; fight < 4; ++fight) {
    SCOPED_TRACE(fight);
    board->MissionSystem_Varo();
    EXPECT_EQ(SaveFiles::LoadInt(Record("Mission_Three")), expected[fight]);
    EXPECT_EQ(Prefs::GetInt("Gold"), fight >= 2 ? 100 : 0);
  }
  EXPECT_TRUE(Logged("MISSION COMPLETED Step Mission_Three"));
}

// Each row sets its conditions on a fresh mission; a condition left at its default does not
// restrict it, as the first row shows. One that fails is enough to stop the mission, even when
// another holds.
TEST_F(WinBoardMissions, ConditionsMustAllHold) {
  const struct {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the rows capture nothing.
    void (*set)(MissionPrefab&);
    bool completes;
  } cases[] = {
      {"no condition", [](MissionPrefab&) {}, true},
      {"knock-out required, won on points", [](MissionPrefab& m) { m.WinningBy_KO_Bool = true; }, false},
      {"points win", [](MissionPrefab& m) { m.WinningBy_Points_Bool = true; }, true},
      {"another mode", [](MissionPrefab& m) { m.gamemode = MissionGameMode::Career; }, false},
      {"this fighter", [](MissionPrefab& m) { m.YourFighterName = "My_LW_Fighter"; }, true},
      {"another opponent", [](MissionPrefab& m) { m.OpponentName = "Igor_Belov"; }, false},
      {"this opponent", [](MissionPrefab& m) { m.OpponentName = "Sam_Rookie"; }, true},
      // 1500 against 1300: an advantage of 400 holds, one of 100 does not.
      {"strength advantage held", [](MissionPrefab& m) { m.Your_TotalStrength_Advantage = 400; }, true},
      {"strength advantage missed", [](MissionPrefab& m) { m.Your_TotalStrength_Advantage = 100; }, false},
      // 10 hits against 14: 40 % more is enough, 30 % is not.
      {"hits held", [](MissionPrefab& m) { m.PercentageMoreHits = 40; }, true},
      {"hits missed", [](MissionPrefab& m) { m.PercentageMoreHits = 30; }, false},
      {"two conditions, one missed",
       [](MissionPrefab& m) {
         m.WinningBy_Points_Bool = true;
         m.OpponentName = "Igor_Belov";
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Mode("QuickFight");
    // Player 1 leads by 200. In these rows the advantage value acts as an upper limit on that
    // lead: 200 is within 400 but exceeds 100.
    spawn->TotalStrengthP1 = 1500;
    spawn->TotalStrengthP2 = 1300;
    MissionPrefab* m = AddMission("Mission");
    c.set(*m);
    // The win is on points in every row, which is why the row that asks for a knock-out fails.
    board->YouWonByPointsBool = true;
    // The opponent has 14 hits to the player's 10, 40 % more. The percentage in a mission is the
    // most the opponent may be ahead, so 40 just holds and 30 does not.
    board->Player1TotalPunches = 10;
    board->Player2TotalPunches = 14;
    board->MissionSystem_Varo();
    EXPECT_EQ(SaveFiles::Exists(Record("Mission")), c.completes);
  }
}

TEST_F(WinBoardMissions, ACategoryIsCheckedOnlyWhileItHasMissionsLeftOver) {
  Mode("QuickFight");
  AddMission("Mission_A");
  // The counter of finished missions is compared with the missions listed for the category. One
  // done and one listed leaves nothing to check, so not even the file is created; setting it back
  // to 0 makes the same call complete the mission.
  Prefs::SetInt("QuickFightsDone", 1);  // one list entry, so a limit of 2 checks nothing
  board->MissionSystem_Varo();
  EXPECT_FALSE(SaveFiles::Exists("MissionName.txt"));
  Prefs::SetInt("QuickFightsDone", 0);
  board->MissionSystem_Varo();
  EXPECT_TRUE(SaveFiles::Exists(Record("Mission_A")));
}

}  // namespace

namespace {

// The fight scene carries the board on its interface, hidden, where the end sequence shows it.
TEST(WinBoardScene, TheFightSceneHoldsTheBoardHiddenForTheEndSequence) {
  // This test has no fixture, so it clears the stores itself; entries left by an earlier test
  // could otherwise influence how the scene starts.
  Prefs::DeleteAll();
  SaveFiles::DeleteAll();
  eng::World world(5);
  ASSERT_TRUE(world.LoadSceneNow("MMA_GameScene"));
  eng::GameObject* controller = world.Find("Controller");
  ASSERT_NE(controller, nullptr);
  auto* ending = controller->GetComponent<mma::Ending>();
  ASSERT_NE(ending, nullptr);
  ASSERT_NE(ending->WinboardGO, nullptr);
  EXPECT_NE(ending->WinboardGO->GetComponent<mma::WinBoard>(), nullptr);
  // Asks for the object's own flag and not the hierarchy, so the board must itself be switched
  // off, not merely sit under a hidden parent. Otherwise the end sequence could not show it by
  // activating this object.
  EXPECT_FALSE(ending->WinboardGO->activeSelf());
}

}  // namespace
