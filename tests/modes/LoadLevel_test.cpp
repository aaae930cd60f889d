/*
 * Checks where the scene switcher leads from menus, mode buttons and fights, and which results it
 * books on the way. A test puts the mode, flags and progress entries into the preference and save
 * stores, opens a scene with a new switcher, makes a request and steps the world until the load is
 * due. The outcome is then read from the active scene's name and from the same stores. Stored
 * state has to be in place before the request, because the route and the booking are worked out
 * from it. One test also runs a local server to read the result that an online quit posts.
 */
#include "modes/LoadLevel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "fighters/SpawnScript.h"
#include "match/StartScript.h"
#include "modes/GameMode.h"
#include "platform/Http.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "support/LoopbackServer.h"

namespace {

using eng::Prefs;
using eng::SaveFiles;

// Every scene a route can reach, each an empty scene.
const char* const kScenes[] = {
    "MainMenu",           "Career",          "Ch_Tree",   "Ch_Fighter_Selection", "TournamentSelection",
    "Tournament_Fighter", "Tournament_Tree", "League",    "League_Fighter",       "CharacterScene",
    "Multiplayer",        "MMA_GameScene",   "OtherScene"};

// Both stores are emptied before each test because routes depend on what they hold, and an entry
// left by an earlier test would change the scene reached.
class LoadLevelTest : public ::testing::Test {
 protected:
  // Registration belongs to the whole process, not to one world, so it is done once for the suite
  // and undone at its end.
  static void SetUpTestSuite() {
    for (const char* s : kScenes) eng::World::RegisterScene(s, [](eng::World&) {});
  }
  // The other suites of this executable open the real scenes.
  static void TearDownTestSuite() {
    for (const char* s : kScenes) eng::World::UnregisterScene(s);
  }
  void SetUp() override {
    SaveFiles::DeleteAll();
    Prefs::DeleteAll();
    eng::Settings::Set("GameServerUrl", "");  // posts fail at once, nothing leaves the machine
  }
  void TearDown() override { eng::Settings::Clear("GameServerUrl"); }

  // A switcher in a freshly opened scene.
  LoadLevel* Open(const char* scene) {
    // The scene is loaded first so that the switcher and its loading screen are created inside it.
    // The member loading then points to the newest loading screen, and a pointer from an earlier
    // Open should not be used after this.
    world.LoadSceneNow(scene);
    eng::GameObject* o = world.CreateObject("Switcher");
    loading = world.CreateObject("Loading");
    loading->SetActive(false);
    auto* l = o->AddComponent<LoadLevel>();
    l->LoadingScreen = loading;
    return l;
  }
  // Steps at 60 frames a second. Adding 0.5 before the cast rounds to the nearest frame, so a
  // product just under a whole number does not lose one: 0.05 s gives 3 steps and 1.7 s gives 102.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Step(1.0f / 60);
  }
  std::string Scene() const { return world.ActiveSceneName(); }

  eng::World world{1};
  eng::GameObject* loading = nullptr;
};

TEST_F(LoadLevelTest, LoadingRemembersOnlyTheMenusAndBackButtonsReturnThere) {
  // Stands for a paused game. The request has to set the scale back to 1, or the next scene would
  // open frozen.
  eng::Time::SetTimeScale(0);
  LoadLevel* l = Open("MainMenu");
  l->LoadLevelFunc("OtherScene");
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_TRUE(loading->activeSelf());
  Run(0.05f);
  EXPECT_EQ(Scene(), "OtherScene");
  EXPECT_EQ(Prefs::GetString("MenuScene"), "MainMenu");

  // OtherScene is not one of the remembered menus, so leaving it must keep the MainMenu stored by
  // the first request.
  Open("OtherScene")->LoadLevelFunc("Career");
  Run(0.05f);
  EXPECT_EQ(Scene(), "Career");
  EXPECT_EQ(Prefs::GetString("MenuScene"), "MainMenu");

  l = Open("OtherScene");
  // With BackBtn set, the scene name passed in is ignored and the remembered menu is loaded, so
  // League is not reached.
  l->BackBtn = true;
  l->LoadLevelFunc("League");
  Run(0.05f);
  EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(LoadLevelTest, DelayedLoadsWaitBehindTheBlocker) {
  LoadLevel* l = Open("OtherScene");
  eng::GameObject* blocker = world.CreateObject("Blocker");
  blocker->SetActive(false);
  l->UIBlockerGO = blocker;
  // With both flags set the load falls between 1.7 and 1.8 seconds, after 102 to 108 steps. Until
  // then the blocker is up and the loading screen stays hidden.
  l->DelayBool = true;
  l->SelectionSceneBool = true;
  l->LoadLevelFunc("League");
  EXPECT_TRUE(blocker->activeSelf());
  EXPECT_FALSE(loading->activeSelf());
  Run(1.7f);
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_EQ(Scene(), "OtherScene");
  Run(0.1f);
  EXPECT_EQ(Scene(), "League");
}

TEST_F(LoadLevelTest, ModeRoutersFollowTheModesEntries) {
  // One route: the entries saved beforehand, the router called and the scene it must reach. The
  // mode is passed to the router as an argument and is not stored by the test.
  struct Case {
    const char* mode;
    std::vector<std::pair<const char*, int>> entries;
    bool tournamentRouter;
    const char* scene;
    const char* deleted;  // entry the route deletes, if any
  };
  // Progress decides between three outcomes. Without a fighter entry the route leads to a
  // selection scene, with one it leads to the tree, and past the last stage it leads to the main
  // menu and drops the stage entry. Challenge stage 6 is still under way and 7 is past the end;
  // for tournaments 2 is under way and 3 is past the end. HW_Tournament appears twice because the
  // two routers send a player without a fighter to different scenes.
  const std::vector<Case> cases = {
      {"LW_Challenge", {}, false, "Ch_Fighter_Selection", nullptr},
      {"MW_Challenge",
       {{"MY_Challange_Middleweight.txt?tag=Name", 1}, {"Challenge_Stage_MW.txt?tag=Stage", 6}},
       false,
       "Ch_Tree",
       nullptr},
      {"Rumble_Challenge",
       {{"MY_Challange_Rumble.txt?tag=Name", 1}, {"Challenge_Stage_Rumble.txt?tag=Stage", 7}},
       false,
       "MainMenu",
       "Challenge_Stage_Rumble.txt?tag=Stage"},
      {"HW_Tournament", {}, false, "TournamentSelection", nullptr},
      {"HW_Tournament", {}, true, "Tournament_Fighter", nullptr},
      {"LW_Tournament",
       {{"MY_Tournament_Lightweight.txt?tag=Name", 1}, {"Tournament_Stage_LW.txt?tag=Stage", 2}},
       true,
       "Tournament_Tree",
       nullptr},
      {"LW_Tournament",
       {{"MY_Tournament_Lightweight.txt?tag=Name", 1}, {"Tournament_Stage_LW.txt?tag=Stage", 3}},
       false,
       "MainMenu",
       "Tournament_Stage_LW.txt?tag=Stage"},
      {"CyberLeague_PlayOffs", {}, true, "Tournament_Fighter", nullptr},
      {"CyberLeague_PlayOffs",
       {{"My_CyberLeague_PlayOffs_Finals.txt?tag=Opponent0", 1}, {"My_Cyber_League.txt?tag=PlayOffStage", 1}},
       true,
       "Tournament_Tree",
       nullptr},
      {"CyberLeague_PlayOffs",
       {{"My_CyberLeague_PlayOffs_Finals.txt?tag=Opponent0", 1}, {"My_Cyber_League.txt?tag=PlayOffStage", 3}},
       true,
       "MainMenu",
       "My_Cyber_League.txt?tag=PlayOffStage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + (c.tournamentRouter ? " (tournament router)" : ""));
    SaveFiles::DeleteAll();
    // The fighter entries get the number 1 in place of a name, which is enough here because the
    // routes checked do not depend on which fighter it is.
    for (const auto& [entry, value] : c.entries) SaveFiles::Save(entry, value);
    LoadLevel* l = Open("OtherScene");
    if (c.tournamentRouter) {
      l->LoadLevel_Tournament(c.mode);
    } else {
      l->LoadLevel_Challenge(c.mode);
    }
    EXPECT_TRUE(loading->activeSelf());
    Run(0.05f);
    EXPECT_EQ(Scene(), c.scene);
    if (c.deleted) {
      EXPECT_FALSE(SaveFiles::Exists(c.deleted));
    }
  }

  // No league entry has been saved, so the league route has to ask for a fighter first.
  LoadLevel* l = Open("OtherScene");
  l->LoadLevel_League("CyberLeague");
  Run(0.05f);
  EXPECT_EQ(Scene(), "League_Fighter");
}

TEST_F(LoadLevelTest, QuittingACareerFightCountsALossUnlessTheStageWasWon) {
  game_mode::Write("Career");
  // The loss is booked in the save file named after this fighter, so the key must be set before
  // quitting.
  Prefs::SetString("Current_Career_Fighter", "My_LW_Fighter");
  Open("MMA_GameScene")->Exit_InGame();
  Run(0.05f);
  EXPECT_EQ(Scene(), "Career");
  EXPECT_EQ(SaveFiles::LoadInt("My_LW_Fighter.txt?tag=Career_Loses"), 1);
  EXPECT_EQ(SaveFiles::LoadInt("My_LW_Fighter.txt?tag=Career_TotalFights"), 1);

  // A won stage books no loss, and the flag is cleared on leaving. Were it to stay, the next quit
  // would go uncounted too.
  Prefs::SetInt("CareerMatchWon", 1);
  Open("MMA_GameScene")->Exit_InGame();
  Run(0.05f);
  EXPECT_EQ(SaveFiles::LoadInt("My_LW_Fighter.txt?tag=Career_Loses"), 1);
  EXPECT_EQ(Prefs::GetInt("CareerMatchWon"), 0);

  // AlreadyLost covers one exit: the total stays at 1 and the flag drops to 0, so the quit after
  // it is counted and brings the total to 2.
  Prefs::SetInt("AlreadyLost", 1);
  Open("MMA_GameScene")->Exit_InGame();
  Run(0.05f);
  EXPECT_EQ(SaveFiles::LoadInt("My_LW_Fighter.txt?tag=Career_TotalFights"), 1);
  EXPECT_EQ(Prefs::GetInt("AlreadyLost"), 0);
  Open("MMA_GameScene")->Exit_InGame();
  Run(0.05f);
  EXPECT_EQ(SaveFiles::LoadInt("My_LW_Fighter.txt?tag=Career_TotalFights"), 2);
}

TEST_F(LoadLevelTest, QuittingAnOnlineFightCountsItAndReturnsToTheLobbyLater) {
  game_mode::Write("Multiplayer");
  // The loss belongs to the online fighter, not to whoever fights the career.
  Prefs::SetString("Current_Career_Fighter", "My_LW_Fighter");
  LoadLevel* l = Open("MMA_GameScene");
  // QuitExit goes first because it is the confirmation that makes the following Exit_InGame count
  // a loss. The loss is stored well before the scene changes, which happens between 1.4 and 1.6
  // seconds.
  l->QuitExit();
  l->Exit_InGame();
  Run(1.4f);
  EXPECT_EQ(Scene(), "MMA_GameScene");
  EXPECT_EQ(SaveFiles::LoadInt("My_Multiplayer_Fighter.txt?tag=Multiplayer_Loses"), 1);
  EXPECT_FALSE(SaveFiles::Exists("My_LW_Fighter.txt?tag=Multiplayer_Loses"));
  Run(0.2f);
  EXPECT_EQ(Scene(), "Multiplayer");

  // Without the quit confirmation nothing is counted; the lobby still follows.
  Open("MMA_GameScene")->Exit_InGame();
  Run(1.6f);
  EXPECT_EQ(Scene(), "Multiplayer");
  EXPECT_EQ(SaveFiles::LoadInt("My_Multiplayer_Fighter.txt?tag=Multiplayer_Loses"), 1);

  // The results board's quit button skips the quit-loss booking.
  Prefs::SetInt("AlreadyLost", 1);
  l = Open("MMA_GameScene");
  // AlreadyLost is still 1 afterwards, which shows that the step that would have used it up was
  // passed over.
  l->DoNotCalcLooseBool = true;
  l->Exit_InGame();
  EXPECT_EQ(Prefs::GetInt("AlreadyLost"), 1);
}

TEST_F(LoadLevelTest, QuickFightsReturnToTheirScreenAndTheOnlineGateNeedsASignIn) {
  game_mode::Write("QuickFight");
  Open("MMA_GameScene")->Exit_InGame();
  Run(0.05f);
  EXPECT_EQ(Scene(), "CharacterScene");

  // Connected_Bool is still false on a new switcher, so the request opens the panel and loads
  // nothing. The refusal must not leave a load pending, or the second request on the same switcher
  // would be ignored.
  LoadLevel* l = Open("MainMenu");
  eng::GameObject* panel = world.CreateObject("Connect");
  panel->SetActive(false);
  l->PleaseConnectToGoogleplayBorder = panel;
  l->LoadLevelFunc_Multiplayer("Multiplayer");
  Run(0.05f);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(Scene(), "MainMenu");
  l->Connected_Bool = true;
  l->LoadLevelFunc_Multiplayer("Multiplayer");
  Run(0.05f);
  EXPECT_EQ(Scene(), "Multiplayer");
}

TEST_F(LoadLevelTest, StoredValuesOfTheSwitcher) {
  LoadLevel* l = Open("MainMenu");
  // The mode goes to the save files, while the location and the panel go to the preferences.
  // OpenPanel uses the panel's name as the key and stores 1 under it.
  l->SaveGameMode("LW_Tournament");
  EXPECT_EQ(SaveFiles::LoadString("Current_GameMode.txt?tag=Name"), "LW_Tournament");
  l->SetLocation("ViperArena");
  EXPECT_EQ(Prefs::GetString("Map"), "ViperArena");
  l->OpenPanel("StorePanel");
  EXPECT_EQ(Prefs::GetInt("StorePanel"), 1);
}

// Where leaving a fight or a mode screen leads, and what a quit books, by game mode and stored state.
TEST_F(LoadLevelTest, LeavingByGameModeReachesItsSceneAndBooksOnlyUnfinishedCareerFights) {
  // The stores are emptied for each case, so prefs and entries describe its whole state apart from
  // the mode, the career fighter and the menu set for Training.
  struct Case {
    const char* why;
    const char* mode;
    const char* from;  // the scene left
    std::vector<std::pair<const char*, int>> prefs;
    std::vector<std::pair<const char*, int>> entries;
    bool legends;  // the fight set-up marks a legends fight
    const char* scene;
    int careerLosses;  // of the career fighter afterwards; 0: none booked
  };
  // Only a career fight left without a flag books a loss. The same flag can matter or not
  // depending on the scene left: the legends flag leads to Multiplayer from MMA_GameScene but is
  // ignored from OtherScene.
  const std::vector<Case> cases = {
      {"career fight quit before its result", "Career", "MMA_GameScene", {}, {}, false, "Career", 1},
      {"career stage won and booked", "Career", "MMA_GameScene", {{"CareerMatchWon", 1}, {"AlreadyLost", 1}}, {}, false,
       "Career", 0},
      // The board booked a replayed stage's result (or passed it over): leaving books nothing more.
      {"replayed career stage finished", "Career", "MMA_GameScene", {{"AlreadyLost", 1}}, {}, false, "Career", 0},
      {"career screen left", "Career", "OtherScene", {}, {}, false, "Career", 0},
      {"quick fight", "QuickFight", "MMA_GameScene", {}, {}, false, "CharacterScene", 0},
      {"legends fight", "QuickFight", "MMA_GameScene", {}, {}, true, "Multiplayer", 0},
      {"legends flag outside the fight", "QuickFight", "OtherScene", {}, {}, true, "CharacterScene", 0},
      {"quick brawl", "QuickBrawl", "MMA_GameScene", {}, {}, false, "CharacterScene", 0},
      {"practice fight from the main menu", "Training", "MMA_GameScene", {}, {}, false, "MainMenu", 0},
      {"league", "CyberLeague", "MMA_GameScene", {}, {}, false, "League", 0},
      {"challenge without its fighter", "LW_Challenge", "MMA_GameScene", {}, {}, false, "Ch_Fighter_Selection", 0},
      {"challenge under way", "HW_Challenge", "MMA_GameScene", {},
       {{"MY_Challange_Heavyweight.txt?tag=Name", 1}, {"Challenge_Stage_HW.txt?tag=Stage", 3}}, false, "Ch_Tree", 0},
      {"tournament without its fighter", "MW_Tournament", "MMA_GameScene", {}, {}, false, "TournamentSelection", 0},
      {"tournament won", "Rumble_Tournament", "MMA_GameScene", {},
       {{"MY_Tournament_Rumble.txt?tag=Name", 1}, {"Tournament_Stage_Rumble.txt?tag=Stage", 3}}, false, "MainMenu", 0},
      {"play-offs under way", "CyberLeague_PlayOffs", "MMA_GameScene", {},
       {{"My_CyberLeague_PlayOffs_Finals.txt?tag=Opponent0", 1}}, false, "Tournament_Tree", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SaveFiles::DeleteAll();
    Prefs::DeleteAll();
    game_mode::Write(c.mode);
    Prefs::SetString("Current_Career_Fighter", "My_LW_Fighter");
    for (const auto& [key, value] : c.prefs) Prefs::SetInt(key, value);
    for (const auto& [entry, value] : c.entries) SaveFiles::Save(entry, value);
    // Training returns to the remembered menu. Open loads scenes directly and does not go through
    // the switcher, so nothing would have stored one.
    if (std::string(c.mode) == "Training") Prefs::SetString("MenuScene", "MainMenu");
    LoadLevel* l = Open(c.from);
    // Created after Open so that it stands in the scene being left, and before Exit_InGame, which
    // looks for its flag.
    if (c.legends) world.CreateObject("Controller")->AddComponent<mma::SpawnScript>()->clashBool = true;
    l->Exit_InGame();
    Run(0.05f);
    EXPECT_EQ(Scene(), c.scene);
    // An entry that was not written reads as 0, so careerLosses of 0 also proves that nothing was
    // booked. One quit raises losses and total fights together, which is why both compare with the
    // same number.
    EXPECT_EQ(SaveFiles::LoadInt("My_LW_Fighter.txt?tag=Career_Loses"), c.careerLosses);
    EXPECT_EQ(SaveFiles::LoadInt("My_LW_Fighter.txt?tag=Career_TotalFights"), c.careerLosses);
    EXPECT_EQ(Prefs::GetInt("CareerMatchWon"), 0);
  }

  // Before any menu was remembered, a practice fight and a back button both lead to the main menu.
  Prefs::DeleteKey("MenuScene");
  game_mode::Write("Training");
  Open("MMA_GameScene")->Exit_InGame();
  Run(0.05f);
  EXPECT_EQ(Scene(), "MainMenu");
  LoadLevel* back = Open("OtherScene");
  back->BackBtn = true;
  back->LoadLevelFunc("Career");
  Run(0.05f);
  EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(LoadLevelTest, ASecondRequestWhileALoadIsPendingIsIgnored) {
  game_mode::Write("Career");
  Prefs::SetString("Current_Career_Fighter", "My_LW_Fighter");
  LoadLevel* first = Open("MMA_GameScene");
  first->DelayBool = true;
  // A separate switcher shows that a pending load blocks requests across the scene and not just on
  // the object that made the first one.
  LoadLevel* second = world.CreateObject("Switcher2")->AddComponent<LoadLevel>();
  // The first call books the loss and starts the delayed load. The repeat must do neither, so the
  // count stays at 1, and the later request must not replace Career with CharacterScene.
  first->Exit_InGame();
  first->Exit_InGame();                 // a double press of the quit button
  second->LoadLevelFunc("CharacterScene");  // another button in the same moment
  Run(1.1f);
  EXPECT_EQ(Scene(), "Career");
  EXPECT_EQ(SaveFiles::LoadInt("My_LW_Fighter.txt?tag=Career_Loses"), 1);

  // A switcher kept across scenes takes requests again once its load is done.
  eng::GameObject* kept = world.CreateObject("KeptSwitcher");
  // Surviving the scene change keeps this same switcher alive for a second request. If the pending
  // state were not released once League is open, MainMenu would not be reached.
  world.DontDestroyOnLoad(kept);
  auto* persistent = kept->AddComponent<LoadLevel>();
  persistent->LoadLevelFunc("League");
  Run(0.05f);
  EXPECT_EQ(Scene(), "League");
  persistent->LoadLevelFunc("MainMenu");
  Run(0.05f);
  EXPECT_EQ(Scene(), "MainMenu");
}

// An online fight left through the pause panel reports the fight's own outcome, as the match
// director recorded it, to the game server.
TEST_F(LoadLevelTest, AnOnlineQuitPostsTheRecordedOutcome) {
  testsupport::LoopbackServer server;
  ASSERT_TRUE(server.ok());
  server.Reply("/boxing/mp_fight.php", 200, "ok");
  // Replaces the empty address from SetUp, so posts go to the local server. It has to be set
  // before the quit sends anything.
  eng::Settings::Set("GameServerUrl", server.url());
  Prefs::SetInt("!MP_USERID", 4711);
  for (const bool won : {false, true}) {
    SCOPED_TRACE(won ? "after a win" : "before the end");
    game_mode::Write("Multiplayer");
    LoadLevel* l = Open("MMA_GameScene");
    auto* director = world.CreateObject("Controller")->AddComponent<mma::StartScript>();
    // Disabled so that the director does not run a match of its own and MP_MatchOver keeps the
    // value set here.
    director->SetEnabled(false);
    director->MP_MatchOver = won;
    l->QuitExit();
    l->Exit_InGame();
    Run(0.1f);
    // The server keeps its requests over both rounds, so the second round waits for two posts and
    // reads the last one.
    const size_t expected = won ? 2u : 1u;
    // The post travels in real time while the world moves by simulated steps, so the wait uses the
    // real clock. Http::Update has to be called for the request to make progress, and the 5 second
    // limit keeps a lost post from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server.RequestsTo("/boxing/mp_fight.php").size() < expected && std::chrono::steady_clock::now() < deadline) {
      eng::Http::Update();
    }
    const auto posts = server.RequestsTo("/boxing/mp_fight.php");
    ASSERT_EQ(posts.size(), expected);
    std::map<std::string, std::string> fields(posts.back().fields.begin(), posts.back().fields.end());
    EXPECT_EQ(fields["mpb_user_id"], "4711");
    EXPECT_EQ(fields["fight_status"], won ? "1" : "0");
    EXPECT_EQ(fields["mxp"], "0");
    // Together with the 0.1 seconds above this makes 1.6 seconds, enough for the delayed return to
    // the lobby.
    Run(1.5f);
    EXPECT_EQ(Scene(), "Multiplayer");
  }
  // Runs while the local server still exists, as the server is destroyed only when the test
  // returns.
  eng::Http::Shutdown();
}

}  // namespace
