/*
 * Drives the challenge ladder and the tournament bracket through a screen built by hand instead of
 * a loaded scene. A test stores the mode, the player's fighter and, where needed, a stage and
 * drawn opponents. It then calls CheckGameMode directly or steps the world and lets the component
 * pick the stored mode up itself. Results are read from the component's lists, the slot texts, the
 * buttons and the stored entries. Saves and preferences are shared by the whole process, so SetUp
 * empties both first. Two plain tests check the sort and the simulated match without a world.
 */
#include "modes/ChallengeScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighters/FighterRecord.h"
#include "fighters/FighterTemplates.h"
#include "modes/GameMode.h"
#include "modes/LoadLevel.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace {

using Strings = std::vector<std::string>;

// Listed by name, not by strength, so the order expected in the ladder tests has to come from the
// sort. Sam_Rookie, sixth here, comes out first.
const Strings kLwLadder = {"Dario_Vallor", "Kenji_Arakawa", "Liam_Doyle",   "Mateo_Serrat",
                           "Owen_Pryce",   "Sam_Rookie",    "Viktor_Krantz"};

const eng::Template* Tpl(const std::string& name) { return fighter_templates::LoadNamed("Fighters", name); }

// The screen as the scene lays it out: seven stage buttons (button, image, animator) with their
// stars, the round name slots, the four tab icons and a scene switcher.
class ChallengeScriptTest : public ::testing::Test {
 protected:
  // The stores are emptied before the component exists, so nothing left by an earlier test can
  // reach it. Challenge_Btns_List and Stars_List are filled in step: index i in both is the same
  // stage, which Button relies on.
  void SetUp() override {
    eng::SaveFiles::DeleteAll();
    eng::Prefs::DeleteAll();
    tree = world.CreateObject("Tree")->AddComponent<ChallengeScript>();
    for (int i = 0; i < 7; ++i) {
      eng::GameObject* b = world.CreateObject("Stage" + std::to_string(i));
      b->AddComponent<eng::Image>();
      b->AddComponent<eng::Button>();
      b->AddComponent<eng::Animator>();
      tree->Challenge_Btns_List.push_back(b);
      tree->Stars_List.push_back(world.CreateObject("Star" + std::to_string(i)));
    }
    // The slot counts halve from round to round: eight entrants including the player, four
    // winners, two finalists. All slots share one object name because they are reached through
    // these lists, not looked up.
    for (auto [list, n] : {std::pair{&tree->Tournament_Stage1_Names, 8}, {&tree->Tournament_Stage2_Names, 4},
                           {&tree->Tournament_Stage3_Names, 2}}) {
      for (int i = 0; i < n; ++i) list->push_back(world.CreateObject("Slot")->AddComponent<eng::Text>());
    }
    for (int i = 0; i < 4; ++i) tree->ChallengeImages.push_back(world.CreateObject("Icon")->AddComponent<eng::Image>());
    // Only the lightweight ladder is filled here. A test that switches to another class has to
    // fill that class's list itself.
    for (const std::string& n : kLwLadder) tree->Challange_Fighters_LW.push_back(Tpl(n));
    tree->DummyFighter_LW = Tpl("Dummy_LW");
    tree->DummyFighter_MW = Tpl("Dummy_MW");
    tree->DummyFighter_Rumble = Tpl("Dummy_Rumble");
    tree->LoadLevelGO = world.CreateObject("Loader");
    switcher = tree->LoadLevelGO->AddComponent<LoadLevel>();
    switcher->DelayBool = true;  // the load waits a second, so a test sees it asked for
  }

  // A null entry turns into "(none)" instead of being dereferenced, so a hole in a list fails as a
  // readable mismatch.
  static Strings Names(const std::vector<const FighterStats*>& list) {
    Strings out;
    for (const FighterStats* f : list) out.push_back(f ? f->Name : "(none)");
    return out;
  }
  Strings Slots(const std::vector<eng::Text*>& slots) const {
    Strings out;
    for (const eng::Text* t : slots) out.push_back(t->text);
    return out;
  }
  // One letter per stage: button on, animator on, star shown, and the tint's alpha x 10.
  std::string Button(int i) const {
    eng::GameObject* b = tree->Challenge_Btns_List[static_cast<size_t>(i)];
    std::string s;
    // A hidden button gets a prefix and still reports its other letters. The expected strings
    // carry no prefix, so they also assert that the button is visible. "BAs white10" is a visible,
    // open, animated button without its star, untinted and opaque.
    s += b->activeSelf() ? "" : "hidden ";
    s += b->GetComponent<eng::Button>()->enabled() ? "B" : "b";
    s += b->GetComponent<eng::Animator>()->enabled() ? "A" : "a";
    s += tree->Stars_List[static_cast<size_t>(i)]->activeSelf() ? "S" : "s";
    const eng::Color c = b->GetComponent<eng::Image>()->color;
    // Only the red channel is looked at, and any value other than exactly 1 counts as grey.
    s += c.r == 1 ? " white" : " grey";
    // Adding a half before the cast rounds the value, so an alpha of 0.7 reads as 7 even if the
    // float product falls slightly short.
    s += std::to_string(static_cast<int>(c.a * 10 + 0.5f));
    return s;
  }
  // The last call decides the current mode, while entries stored for an earlier mode stay; the tab
  // and reset tests build on that. With stage -1 the stage entry is left untouched, not deleted,
  // so an older one would still count.
  void Enter(const char* mode, const std::string& fighter, int stage = -1) {
    game_mode::Write(mode);
    eng::SaveFiles::Save(game_mode::ModeEntry(mode, "Name"), fighter);
    if (stage >= 0) eng::SaveFiles::Save(game_mode::StageEntry(mode), stage);
  }
  void Draw(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(1.0f / 60);
  }
  // Converts seconds to whole frames of a sixtieth each, so Run(2.0f) is 120 steps and no real
  // time passes.
  void Run(float seconds) { Draw(static_cast<int>(seconds * 60)); }

  eng::World world{1};
  ChallengeScript* tree = nullptr;
  LoadLevel* switcher = nullptr;
};

TEST_F(ChallengeScriptTest, TheLadderOpensTheStageEntryAndLocksTheRest) {
  // Stages below the stored one are beaten: button off, star shown. The stored stage is the one
  // open and animated button, and those above it are off and grey. Stage 6 leaves nothing locked,
  // and a missing entry behaves like stage 0.
  const struct {
    int stage;  // -1: no stage entry
    Strings buttons;
  } cases[] = {
      {6, {"BaS white10", "BaS white10", "BaS white10", "BaS white10", "BaS white10", "BaS white10", "BAs white10"}},
      {3, {"BaS white10", "BaS white10", "BaS white10", "BAs white10", "bas grey7", "bas grey7", "bas grey7"}},
      {-1, {"BAs white10", "bas grey7", "bas grey7", "bas grey7", "bas grey7", "bas grey7", "bas grey7"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    // Enter writes no stage for -1, so without this the 3 saved by the case before would still be
    // found.
    eng::SaveFiles::DeleteAll();
    Enter(game_mode::kLwChallenge, "My_LW_Fighter", c.stage);
    // Clears what the previous case left in the component, so the expected 0 of the last case does
    // not depend on an older value.
    tree->YourStageInt = 0;
    tree->CheckGameMode(game_mode::kLwChallenge);
    Strings shown;
    for (int i = 0; i < 7; ++i) shown.push_back(Button(i));
    EXPECT_EQ(shown, c.buttons);
    EXPECT_EQ(tree->YourStageInt, std::max(c.stage, 0));
  }
  // Weakest first, from Sam_Rookie at 750 to Liam_Doyle at 7500. The ladder has been drawn three
  // times on one component by now, so seven names also show that the list is rebuilt rather than
  // appended to.
  EXPECT_EQ(Names(tree->ChallengeSorted_List),
            Strings({"Sam_Rookie", "Dario_Vallor", "Mateo_Serrat", "Kenji_Arakawa", "Owen_Pryce", "Viktor_Krantz",
                     "Liam_Doyle"}));
  EXPECT_EQ(tree->ChallengeImages[0]->color.r, 1);
}

// The player's own fighter in its class's ladder is replaced by the class's stand-in, which then
// takes its place by its own total (1500).
TEST_F(ChallengeScriptTest, ThePlayersOwnFighterIsReplacedByTheStandIn) {
  Enter(game_mode::kLwChallenge, "Mateo_Serrat");
  Draw();
  EXPECT_EQ(Names(tree->ChallengeSorted_List),
            Strings({"Sam_Rookie", "Dario_Vallor", "Dummy_LW", "Kenji_Arakawa", "Owen_Pryce", "Viktor_Krantz",
                     "Liam_Doyle"}));
}

TEST(ChallengeScriptOrder, EqualTotalsKeepOneEntryEachInListOrder) {
  const struct {
    std::vector<float> totals;
    std::vector<int> order;  // indices into totals
  } cases[] = {
      {{3000, 900, 2000.9f, 2000.1f, 1500}, {1, 4, 2, 3, 0}},  // equal truncated totals, list order
      {{700, 700, 700}, {0, 1, 2}},
      {{2400.99f, 2400, 100}, {2, 0, 1}},
  };
  for (const auto& c : cases) {
    // Sized once before any address is taken, because growing the vector afterwards would
    // invalidate the pointers in list.
    std::vector<FighterStats> stats(c.totals.size());
    std::vector<const FighterStats*> list;
    for (size_t i = 0; i < stats.size(); ++i) {
      stats[i].Health = c.totals[i];
      // With the other four stats at zero, Health alone is the fighter's total.
      stats[i].Power = stats[i].Speed = stats[i].Stamina = stats[i].Defense = 0;
      list.push_back(&stats[i]);
    }
    const auto sorted = ChallengeScript::SortFunction(list);
    // Stops the test on a wrong length, since the loop below uses each position of the result to
    // index c.order.
    ASSERT_EQ(sorted.size(), list.size());
    // Compares addresses, because fighters with equal totals could not be told apart by value. In
    // the first case 2000.9 and 2000.1 both count as 2000, so index 2 stays ahead of index 3
    // although its exact total is larger.
    for (size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(sorted[i], &stats[static_cast<size_t>(c.order[i])]) << i;
  }
}

TEST(ChallengeScriptOrder, ASimulatedMatchGoesToTheSecondUnlessTheFirstIsStrictlyStronger) {
  FighterStats a, b;
  const struct {
    float first, second;
    bool firstWins;
  } cases[] = {{2000, 2000, false}, {2000.5f, 2000, true}, {1999.9f, 2000, false}};
  // Unlike the sort, the match compares exact totals: 2000.5 beats 2000, which truncation would
  // make a tie. A real tie goes to the second argument, so the order of the arguments matters to
  // the bracket.
  for (const auto& c : cases) {
    a.Health = c.first;
    b.Health = c.second;
    EXPECT_EQ(ChallengeScript::ClacWhoWin(&a, &b), c.firstWins ? &a : &b) << c.first << " vs " << c.second;
  }
}

// Opponents o0..o6 drawn as Dario 1400, Kenji 2150, Liam 7500, Rafael 2500, Dummy_HW 2500, Mateo 1900,
// Viktor 3000: o3 and o4 are level, so the second advances.
TEST_F(ChallengeScriptTest, TheBracketFollowsTheDrawRoundByRound) {
  // Round one pairs the player with o0, o1 with o2, o3 with o4 and o5 with o6. Liam's 7500 beats
  // 2150, Dummy_HW takes the level pair and Viktor's 3000 beats 1900. In round two Viktor also
  // beats Dummy_HW's 2500, while the player keeps a place in every round.
  const Strings drawn = {"Dario_Vallor", "Kenji_Arakawa", "Liam_Doyle",  "Rafael_Quiroga",
                         "Dummy_HW",     "Mateo_Serrat",  "Viktor_Krantz"};
  // The player's slot takes its surname from the saved record, which this entry supplies.
  eng::SaveFiles::Save(fighter_record::Path("My_LW_Fighter", "Surname"), "Kovalenko");
  const struct {
    int stage;
    Strings round2, round3, buttons;
  } cases[] = {
      {0, {"-", "-", "-", "-"}, {"-", "-"}, {"BA white10", "ba white5", "ba white5"}},
      {1, {"Kovalenko", "Doyle", "Stand-In", "Krantz"}, {"-", "-"}, {"ba white5", "BA white10", "ba white5"}},
      {2, {"Kovalenko", "Doyle", "Stand-In", "Krantz"}, {"Kovalenko", "Krantz"}, {"ba white5", "ba white5", "BA white10"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    Enter(game_mode::kLwTournament, "My_LW_Fighter", c.stage);
    for (int k = 1; k <= 7; ++k) {
      // Opponent tags count from 1 and the array from 0, so tag k holds drawn[k - 1].
      eng::SaveFiles::Save(game_mode::TournamentOpponentEntry(game_mode::kLwTournament, k), drawn[static_cast<size_t>(k - 1)]);
    }
    tree->CheckGameMode(game_mode::kLwTournament);
    EXPECT_EQ(Slots(tree->Tournament_Stage1_Names),
              Strings({"Kovalenko", "Vallor", "Arakawa", "Doyle", "Quiroga", "Stand-In", "Serrat", "Krantz"}));
    // Both winner lists are worked out in full even at stage 0, so one expectation serves all
    // cases. Only the slot texts hold back, showing "-" until the round is reached.
    EXPECT_EQ(Names(tree->Tournament_Stage2_List),
              Strings({"My_LW_Fighter", "Liam_Doyle", "Dummy_HW", "Viktor_Krantz"}));
    EXPECT_EQ(Names(tree->Tournament_Stage3_List), Strings({"My_LW_Fighter", "Viktor_Krantz"}));
    EXPECT_EQ(Slots(tree->Tournament_Stage2_Names), c.round2);
    EXPECT_EQ(Slots(tree->Tournament_Stage3_Names), c.round3);
    Strings buttons;
    for (int i = 0; i < 3; ++i) {
      std::string b = Button(i);
      // Removes the star letter at index 2, turning "BAs white10" into "BA white10". A "hidden "
      // prefix would shift the positions, so this works for visible buttons.
      buttons.push_back(b.substr(0, 2) + b.substr(3));  // the stars belong to the ladder
    }
    EXPECT_EQ(buttons, c.buttons);
  }
}

// Among a middleweight tournament's drawn opponents the player's own fighter gives way to the
// lightweight stand-in, appended after the others.
TEST_F(ChallengeScriptTest, ThePlayerAmongTheDrawIsReplacedByTheLightweightStandIn) {
  const Strings drawn = {"Chidi_Okafor", "Oleg_Sorokin", "Erik_Lindqvist", "Jack_Tennant",
                         "Noah_Harlan",  "Remy_Castel",  "Yosvany_Marrero"};
  Enter(game_mode::kMwTournament, "Oleg_Sorokin");
  for (int k = 1; k <= 7; ++k) {
    eng::SaveFiles::Save(game_mode::TournamentOpponentEntry(game_mode::kMwTournament, k), drawn[static_cast<size_t>(k - 1)]);
  }
  Draw();
  EXPECT_EQ(Names(tree->Tournament_Stage1_List),
            Strings({"Oleg_Sorokin", "Chidi_Okafor", "Erik_Lindqvist", "Jack_Tennant", "Noah_Harlan", "Remy_Castel",
                     "Yosvany_Marrero", "Dummy_LW"}));
  EXPECT_EQ(tree->ChallengeImages[1]->color.r, 1);
}

TEST_F(ChallengeScriptTest, AStageButtonStoresTheOpponentAndStageAfterTheDelay) {
  Enter(game_mode::kLwChallenge, "My_LW_Fighter", 3);
  Draw();
  // The press only starts a wait. Nothing is stored after 2.0 seconds and everything is after 2.6,
  // as the two runs add up.
  tree->StartChallenge(2);
  Run(2.0f);
  EXPECT_FALSE(eng::SaveFiles::Exists("MY_Challange_Lightweight.txt?tag=MyOpponent"));
  EXPECT_FALSE(switcher->loadStarted());
  Run(0.6f);
  // The argument indexes the sorted ladder: place 2 is Mateo_Serrat, whereas index 2 of the
  // unsorted list is Liam_Doyle. The stage stored is the button pressed, 2, not the current stage,
  // 3.
  EXPECT_EQ(eng::SaveFiles::LoadString("MY_Challange_Lightweight.txt?tag=MyOpponent"), "Mateo_Serrat");
  EXPECT_EQ(eng::Prefs::GetInt("My_Slected_Opponent_Stage"), 2);
  EXPECT_TRUE(switcher->loadStarted());
}

TEST_F(ChallengeScriptTest, ABracketButtonStoresTheOpponentOfTheCurrentRound) {
  const Strings drawn = {"Dario_Vallor", "Kenji_Arakawa", "Liam_Doyle",   "Mateo_Serrat",
                         "Owen_Pryce",   "Sam_Rookie",    "Viktor_Krantz"};
  Enter(game_mode::kLwTournament, "My_LW_Fighter", 1);
  for (int k = 1; k <= 7; ++k) {
    eng::SaveFiles::Save(game_mode::TournamentOpponentEntry(game_mode::kLwTournament, k), drawn[static_cast<size_t>(k - 1)]);
  }
  Draw();
  tree->StartChallenge(1);
  Run(2.6f);
  // At stage 1 the player meets the winner of tags 2 and 3, where Liam_Doyle beats Kenji_Arakawa.
  // The tournament keeps its stage under a preference key of its own.
  EXPECT_EQ(eng::SaveFiles::LoadString("MY_Tournament_Lightweight.txt?tag=MyOpponent"), "Liam_Doyle");
  EXPECT_EQ(eng::Prefs::GetInt("My_Slected_Opponent_Stage_Tournament"), 1);
  EXPECT_TRUE(switcher->loadStarted());
}

TEST_F(ChallengeScriptTest, ATabSwitchesClassOrOpensTheChoiceOfTheRequestedClass) {
  // Stores a middleweight fighter but no middleweight stage, which is why the switch below has to
  // land on stage 0. The later Enter makes lightweight the current mode again.
  Enter(game_mode::kMwChallenge, "Oleg_Sorokin");
  for (const char* n : {"Chidi_Okafor", "Erik_Lindqvist", "Jack_Tennant", "Lukas_Brenner", "Noah_Harlan",
                        "Remy_Castel", "Yosvany_Marrero"}) {
    tree->Challange_Fighters_MW.push_back(Tpl(n));
  }
  Enter(game_mode::kLwChallenge, "My_LW_Fighter", 2);
  Draw();
  // Shows that stage 2 was really loaded, so the 0 after the tab is a change and not a starting
  // value.
  EXPECT_EQ(tree->YourStageInt, 2);

  // A class with its fighter: the mode changes and its ladder is drawn from stage 0.
  tree->ChangeGameMode(game_mode::kMwChallenge);
  EXPECT_EQ(game_mode::Read(), game_mode::kMwChallenge);
  EXPECT_EQ(tree->YourStageInt, 0);
  EXPECT_EQ(tree->YourFighter->Name, "Oleg_Sorokin");
  EXPECT_EQ(tree->ChallengeSorted_List.front()->Name, "Chidi_Okafor");
  EXPECT_EQ(tree->ChallengeImages[0]->color.r, 0.5f);
  EXPECT_EQ(tree->ChallengeImages[1]->color.r, 1);
  EXPECT_FALSE(switcher->loadStarted());

  // A class without one: its fighter choice opens, with the requested mode already stored so
  // the choice lists for, and enters, that class.
  tree->ChangeGameMode(game_mode::kRumbleChallenge);
  EXPECT_EQ(game_mode::Read(), game_mode::kRumbleChallenge);
  EXPECT_TRUE(switcher->loadStarted());
  // The switcher waits one second, so 1.1 seconds carries it past the load. After that only the
  // world is asked, since the scene has been replaced.
  Run(1.1f);
  EXPECT_EQ(world.ActiveSceneName(), "Ch_Selection");
}

TEST_F(ChallengeScriptTest, ResetDeletesTheRunningModesFighterAndStageOnly) {
  Enter(game_mode::kMwChallenge, "Oleg_Sorokin", 2);
  // Being the second call, this makes the lightweight tournament the running mode, while the
  // middleweight entries stay stored beside it.
  Enter(game_mode::kLwTournament, "My_LW_Fighter", 1);
  tree->Reset_Challenge();
  // The paths are spelled out instead of built by the helpers, so a change of the stored layout
  // shows up here.
  EXPECT_FALSE(eng::SaveFiles::Exists("MY_Tournament_Lightweight.txt?tag=Name"));
  EXPECT_FALSE(eng::SaveFiles::Exists("Tournament_Stage_LW.txt?tag=Stage"));
  EXPECT_TRUE(eng::SaveFiles::Exists("MY_Challange_Middleweight.txt?tag=Name"));
  EXPECT_EQ(eng::SaveFiles::LoadInt("Challenge_Stage_MW.txt?tag=Stage"), 2);
}

}  // namespace
