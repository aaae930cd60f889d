// The bracket screen in the league play-offs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modes/ChallengeScript.h"
#include "modes/GameMode.h"
#include "modes/LoadLevel.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/World.h"

using eng::Prefs;
using eng::SaveFiles;

namespace {

using Strings = std::vector<std::string>;
// The league's first eight in table order, the player fifth.
const Strings kFinals = {"Sam_Rookie",   "Dario_Vallor", "Chidi_Okafor", "Caleb_Fairbank",
                         "My_LW_Fighter", "Jack_Tennant", "Mateo_Serrat", "Lukas_Brenner"};

// Save entry of finalist i, from 0 to 7. Setup writes through it and the first test reads the
// reordered list back through it.
std::string Finals(int i) { return "My_CyberLeague_PlayOffs_Finals.txt?tag=Opponent" + std::to_string(i); }

// Builds the bracket screen by hand with three round buttons and the name slots of each round.
// SetUp steps no frame: the first test lets the world run, the second calls CheckGameMode itself
// after saving a stage.
class PlayOffBracketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveFiles::DeleteAll();
    Prefs::DeleteAll();
    tree = world.CreateObject("Tree")->AddComponent<ChallengeScript>();
    for (int i = 0; i < 3; ++i) {
      eng::GameObject* b = world.CreateObject("Round" + std::to_string(i));
      b->AddComponent<eng::Image>();
      b->AddComponent<eng::Button>();
      b->AddComponent<eng::Animator>();
      tree->Challenge_Btns_List.push_back(b);
    }
    // Each round has half the names of the one before: 8, 4, 2. The first pair is written with its
    // type so that the other two can be plain braces.
    for (auto [list, n] : {std::pair{&tree->Tournament_Stage1_Names, 8}, {&tree->Tournament_Stage2_Names, 4},
                           {&tree->Tournament_Stage3_Names, 2}}) {
      for (int i = 0; i < n; ++i) list->push_back(world.CreateObject("Slot")->AddComponent<eng::Text>());
    }
    for (int i = 0; i < 4; ++i) tree->ChallengeImages.push_back(world.CreateObject("Icon")->AddComponent<eng::Image>());
    tree->starsButton = world.CreateObject("Stars");
    tree->legendsButton = world.CreateObject("Legends");
    tree->rumbleButton = world.CreateObject("Rumble");
    tree->tournamentBG = world.CreateObject("BG")->AddComponent<eng::Image>();
    tree->playOffBGSprite = eng::Sprites::Load("UI/LoadingBackground");
    tree->LoadLevelGO = world.CreateObject("Loader");
    switcher = tree->LoadLevelGO->AddComponent<LoadLevel>();
    switcher->DelayBool = true;

    game_mode::Write(game_mode::kCyberLeaguePlayOffs);
    SaveFiles::Save("MY_Cyber_League.txt?tag=Name", "My_LW_Fighter");
    SaveFiles::Save("My_Cyber_League_Opponents.txt?tag=Opponent15", "My_LW_Fighter");
    // The player starts at index 4, while Player1 names the fighter at index 0. A screen that went
    // by Player1 would leave this order as it is and fail the first test.
    for (int i = 0; i < 8; ++i) SaveFiles::Save(Finals(i), kFinals[static_cast<size_t>(i)]);
    Prefs::SetString("Player1", "Sam_Rookie");  // another screen's choice: not how the player is found
  }

  static Strings Names(const std::vector<const FighterStats*>& list) {
    Strings out;
    // A null fighter becomes a readable entry, so a gap in the bracket fails the comparison
    // instead of crashing the test.
    for (const FighterStats* f : list) out.push_back(f ? f->Name : "(none)");
    return out;
  }
  void Run(float seconds) {
    // The cast drops any part of a frame: 0.05 seconds make 3 steps.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.Step(1.0f / 60);
  }

  eng::World world{1};
  ChallengeScript* tree = nullptr;
  LoadLevel* switcher = nullptr;
};

TEST_F(PlayOffBracketTest, ThePlayerMovesToNumberZeroAndMeetsTheSeededField) {
  Run(0.05f);
  Strings stored;
  for (int i = 0; i < 8; ++i) stored.push_back(SaveFiles::LoadString(Finals(i)));
  // The player trades places with entry 0, so Sam_Rookie moves to index 4 and the other six stay
  // where they were.
  EXPECT_EQ(stored, Strings({"My_LW_Fighter", "Dario_Vallor", "Chidi_Okafor", "Caleb_Fairbank", "Sam_Rookie",
                             "Jack_Tennant", "Mateo_Serrat", "Lukas_Brenner"}));
  // p0..p6 are entries 1 to 7; the seeding is p6, p2, p3, p1, p4, p0, p5.
  EXPECT_EQ(Names(tree->sortedPlayOffFighters), Strings({"Lukas_Brenner", "Caleb_Fairbank", "Sam_Rookie", "Chidi_Okafor",
                                                         "Jack_Tennant", "Dario_Vallor", "Mateo_Serrat"}));
  EXPECT_EQ(Names(tree->Tournament_Stage1_List).front(), "My_LW_Fighter");
  // The seeded field follows the player, so its first entry is the opponent in the opening round.
  EXPECT_EQ(tree->Tournament_Stage1_List[1]->Name, "Lukas_Brenner");
  EXPECT_FALSE(tree->starsButton->activeSelf());
  EXPECT_FALSE(tree->legendsButton->activeSelf());
  EXPECT_FALSE(tree->rumbleButton->activeSelf());
  EXPECT_EQ(tree->tournamentBG->sprite, tree->playOffBGSprite);
  EXPECT_EQ(tree->ChallengeImages[3]->color.r, 1);
}

TEST_F(PlayOffBracketTest, PassedRoundsAreGreyedAndTheStartHandsTheOpponentOver) {
  // Just the button whose index equals the stage is enabled. Rounds before it are off and grey,
  // rounds after it are off but keep their full tint, so the tint tells a passed round from one
  // not reached yet.
  struct Case {
    int stage;
    std::vector<bool> buttonOn;
    std::vector<float> red;  // the tint: 0.5 grey for passed rounds
  };
  for (const Case& c : {Case{0, {true, false, false}, {1, 1, 1}}, Case{1, {false, true, false}, {0.5f, 1, 1}},
                        Case{2, {false, false, true}, {0.5f, 0.5f, 1}}}) {
    SCOPED_TRACE(c.stage);
    SaveFiles::Save("My_Cyber_League.txt?tag=PlayOffStage", c.stage);
    // The same tree is checked for each stage in turn, so a call has to set every button anew and
    // not rely on the state the last one left.
    tree->CheckGameMode(game_mode::kCyberLeaguePlayOffs);
    for (size_t i = 0; i < 3; ++i) {
      eng::GameObject* b = tree->Challenge_Btns_List[i];
      EXPECT_EQ(b->GetComponent<eng::Button>()->enabled(), c.buttonOn[i]) << i;
      EXPECT_FLOAT_EQ(b->GetComponent<eng::Image>()->color.r, c.red[i]) << i;
    }
  }
  // The final: the player against the winner of the other half.
  tree->StartChallenge(2);
  // Starting the round hands over after a delay, so the frames must run before the stored opponent
  // and the loader are looked at.
  Run(2.6f);
  // Slot 0 of the final is the player, so slot 1 holds the opponent who must turn up in both
  // stores.
  const std::string opponent = tree->Tournament_Stage3_List[1]->Name;
  EXPECT_EQ(SaveFiles::LoadString("MY_Cyber_League.txt?tag=MyOpponent"), opponent);
  EXPECT_EQ(Prefs::GetString("Player2"), opponent);
  // The default of -1 keeps a missing entry from passing for a stored stage.
  EXPECT_EQ(Prefs::GetInt("My_Slected_Opponent_Stage_League", -1), 2);
  EXPECT_TRUE(switcher->loadStarted());
}

}  // namespace
