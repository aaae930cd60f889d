/*
 * Checks how the player picks a fighter for a mode and what pressing start stores. The working
 * order is to store the mode, hand over the owned fighters, call StartChallange to fill the
 * available list and show one, browse with the swipes, then save. For a tournament the save also
 * shuffles that class's candidates and writes the bracket's opponents. The fixture builds the
 * screen by hand, and a last test loads the bracket scene to see the component work without a
 * display.
 */
#include "modes/ChallengeSelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "modes/GameMode.h"
#include "platform/Button.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "support/WarningLog.h"

namespace {

using Strings = std::vector<std::string>;

// The screen with three owned fighters (as the owned-fighter loader hands them over), its texts,
// its start button and the no-fighter notice.
class ChallengeSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::SaveFiles::DeleteAll();
    eng::Prefs::DeleteAll();
    screen = world.CreateObject("Fighters");
    choice = screen->AddComponent<ChallengeSelection>();
    // Each pair holds the address of a text field of the component, so one loop can create and
    // wire all four.
    for (auto [field, name] : {std::pair{&choice->Player1Name, "Name"}, {&choice->Player1Power, "Power"},
                               {&choice->Player1Health, "Health"}, {&choice->Player1TotalStrength, "Total"}}) {
      *field = world.CreateObject(name)->AddComponent<eng::Text>();
    }
    choice->StartButton = world.CreateObject("StartBtn")->AddComponent<eng::Button>();
    choice->NoFighterGO = world.CreateObject("NoFighter");
    // Hidden from the start, so a visible notice can only result from StartChallange.
    choice->NoFighterGO->SetActive(false);
    // The order counts: the screen opens on the last entry, My_LW_Fighter, and the swipes walk
    // this list as a ring.
    for (const char* name : {"Bastien_Dufresne", "Oleg_Sorokin", "My_LW_Fighter"}) {
      eng::GameObject* o = world.CreateObject(name);
      o->AddComponent<FighterStats>()->Name = name;
      auto* f = o->GetComponent<FighterStats>();
      f->ShownName = std::string("Shown ") + name;
      // Only two stats are set. The other three keep their default of 100, giving a total of 950
      // before any boost.
      f->Health = 400;
      f->Power = 250;
      choice->YourFighters.push_back(o);
    }
  }

  std::string Shown() const { return choice->Script_Prefab_Player1 ? choice->Script_Prefab_Player1->Name : "(none)"; }

  static std::vector<const eng::Template*> Candidates(const Strings& names) {
    std::vector<const eng::Template*> out;
    for (const std::string& n : names) out.push_back(fighter_templates::LoadNamed("Fighters", n));
    return out;
  }

  // Reads ten tags although a draw writes seven, so leftovers of an older draw show up; a missing
  // tag becomes "-".
  static Strings Opponents(const char* mode) {
    Strings out;
    for (int k = 1; k <= 10; ++k) {
      const std::string e = game_mode::TournamentOpponentEntry(mode, k);
      out.push_back(eng::SaveFiles::Exists(e) ? eng::SaveFiles::LoadString(e) : "-");
    }
    return out;
  }

  eng::World world{1};
  eng::GameObject* screen = nullptr;
  ChallengeSelection* choice = nullptr;
};

TEST_F(ChallengeSelectionTest, OpensOnTheLastFighterAndBrowsingWrapsBothWays) {
  eng::Prefs::SetInt("PermanentBoostOleg_Sorokin", 10);
  game_mode::Write(game_mode::kMwChallenge);
  choice->StartChallange();
  EXPECT_EQ(Shown(), "My_LW_Fighter");
  EXPECT_EQ(eng::Prefs::GetString("Player1"), "My_LW_Fighter");

  // Starting from the third of three, right wraps to the first, left wraps back to the third, and
  // left again reaches the second.
  const struct {
    bool right;
    const char* shown;
  } steps[] = {{true, "Bastien_Dufresne"}, {false, "My_LW_Fighter"}, {false, "Oleg_Sorokin"}};
  for (const auto& s : steps) {
    if (s.right) {
      choice->Player1SwipeR();
    } else {
      choice->Player1SwipeL();
    }
    EXPECT_EQ(Shown(), s.shown);
    EXPECT_EQ(eng::Prefs::GetString("Player1"), s.shown);
  }
  // The texts carry the permanent boost: 400 + 10 %, total (400 + 250 + 3 x 100) + 10 %.
  EXPECT_EQ(choice->Player1Name->text, "Shown Oleg_Sorokin");
  EXPECT_EQ(choice->Player1Health->text, "440");
  EXPECT_EQ(choice->Player1Power->text, "275");
  EXPECT_EQ(choice->Player1TotalStrength->text, "1045");
}

// Heavyweights are never owned: the choice stands empty, the start stays inert, the notice shows.
TEST_F(ChallengeSelectionTest, AClassNobodyCanEnterShowsAnEmptyChoiceAndEntersNothing) {
  for (const char* mode : {game_mode::kHwChallenge, game_mode::kHwTournament}) {
    SCOPED_TRACE(mode);
    game_mode::Write(mode);
    // StartChallange has already run once on this component in the second pass. Clearing the list,
    // hiding the notice and showing the button again keeps the first pass's outcome from
    // satisfying the checks.
    choice->All_Avaible_In_This_Category.clear();
    choice->NoFighterGO->SetActive(false);
    choice->StartButton->gameObject()->SetActive(true);
    choice->StartChallange();
    EXPECT_TRUE(choice->All_Avaible_In_This_Category.empty());
    EXPECT_EQ(Shown(), "(none)");
    EXPECT_FALSE(choice->StartButton->gameObject()->activeSelf());
    EXPECT_TRUE(choice->NoFighterGO->activeSelf());
    // With no candidates there is no index to wrap to, so both swipes must leave the choice empty.
    choice->Player1SwipeL();
    choice->Player1SwipeR();
    EXPECT_EQ(Shown(), "(none)");
    // Emptied just before the save, so a "Player1" key found afterwards could only come from that
    // call.
    eng::Prefs::DeleteAll();
    choice->Save_Player_When_Click_On_Start();
    EXPECT_FALSE(eng::SaveFiles::Exists(game_mode::ModeEntry(mode, "Name")));
    EXPECT_FALSE(eng::Prefs::HasKey("Player1"));
  }
}

TEST_F(ChallengeSelectionTest, TheStartWritesTheFighterEntryOfTheStoredMode) {
  const struct {
    const char* mode;
    const char* entry;
  } cases[] = {{game_mode::kLwChallenge, "MY_Challange_Lightweight.txt?tag=Name"},
               {game_mode::kRumbleChallenge, "MY_Challange_Rumble.txt?tag=Name"},
               {game_mode::kCyberLeague, "MY_Cyber_League.txt?tag=Name"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    game_mode::Write(c.mode);
    choice->All_Avaible_In_This_Category.clear();
    // Reset together with the list, so each pass opens like a new screen and lands on the same
    // last fighter.
    choice->Player1Counter = 0;
    choice->StartChallange();
    choice->Save_Player_When_Click_On_Start();
    EXPECT_EQ(eng::SaveFiles::LoadString(c.entry), "My_LW_Fighter");
  }
}

// Ten candidates: the old tags 1 to 10 go, the first seven of the shuffled list are written, and
// the same seed draws the same bracket.
TEST_F(ChallengeSelectionTest, ATournamentDrawsSevenOfItsCandidatesAndDeletesTheOldDraw) {
  const Strings names = {"Dario_Vallor", "Kenji_Arakawa", "Liam_Doyle",     "Mateo_Serrat", "Owen_Pryce",
                         "Sam_Rookie",   "Viktor_Krantz", "Piotr_Wolanski", "Jae_Hwang",    "Cooper_Barrow"};
  game_mode::Write(game_mode::kLwTournament);
  // Fills all ten tags, three more than a draw writes, so the deletion can be seen on tags 8 to
  // 10.
  for (int k = 1; k <= 10; ++k) eng::SaveFiles::Save(game_mode::TournamentOpponentEntry(game_mode::kLwTournament, k), "Old");
  Strings draws[2];
  for (Strings& draw : draws) {
    eng::Random::Seed(42);
    // The save shuffles this list in place, so it is put back into its original order as well. The
    // same seed applied to an already shuffled list could give a different bracket.
    choice->TournamentFighters_LW = Candidates(names);
    choice->All_Avaible_In_This_Category.clear();
    choice->Player1Counter = 0;
    choice->StartChallange();
    choice->Save_Player_When_Click_On_Start();
    draw = Opponents(game_mode::kLwTournament);
  }
  EXPECT_EQ(draws[0], draws[1]);
  EXPECT_EQ(eng::SaveFiles::LoadString("MY_Tournament_Lightweight.txt?tag=Name"), "My_LW_Fighter");
  EXPECT_EQ(Strings(draws[0].begin() + 7, draws[0].end()), Strings({"-", "-", "-"}));
  // Seven distinct names mean that nobody was drawn twice; the search below also rules out a
  // remaining "Old".
  const std::set<std::string> drawn(draws[0].begin(), draws[0].begin() + 7);
  EXPECT_EQ(drawn.size(), 7u);
  for (const std::string& n : drawn) EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
  // The list itself is left shuffled, its first seven the ones drawn.
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(fighter_templates::ReadRootComponent<FighterStats>(*choice->TournamentFighters_LW[i])->Name, draws[0][i]);
  }
}

TEST_F(ChallengeSelectionTest, AShortCandidateListIsRefusedWithoutAPartialDraw) {
  game_mode::Write(game_mode::kMwTournament);
  // An opponent from an earlier draw, stored to show that a refusal comes before any tag is
  // deleted.
  eng::SaveFiles::Save(game_mode::TournamentOpponentEntry(game_mode::kMwTournament, 1), "Jack_Tennant");
  choice->TournamentFighters_MW = Candidates({"Chidi_Okafor", "Erik_Lindqvist", "Noah_Harlan"});
  choice->StartChallange();
  // Created after StartChallange, so it collects only what the save reports.
  testsupport::WarningLog log;
  choice->Save_Player_When_Click_On_Start();
  EXPECT_NE(log.All().find("MW_Tournament candidate list holds 3 fighters, fewer than 7"), std::string::npos) << log.All();
  // The refusal covers the whole save: neither the fighter entry nor a single new opponent is
  // written, though three candidates were available.
  EXPECT_FALSE(eng::SaveFiles::Exists("MY_Tournament_Middleweight.txt?tag=Name"));
  EXPECT_EQ(Opponents(game_mode::kMwTournament)[0], "Jack_Tennant");
}

}  // namespace

namespace {

// The bracket scene carries the choice only for the owned fighters it loads: the list fills,
// nobody is shown and "Player1" stays as it was.
TEST(ChallengeSelectionScene, TheBracketSceneFillsTheListButShowsNobody) {
  eng::SaveFiles::DeleteAll();
  eng::Prefs::DeleteAll();
  // Writes a record for each fighter and registers it as owned before the world exists, because
  // the scene reads its owned fighters from these stores.
  for (const char* name : {"My_LW_Fighter", "Oleg_Sorokin"}) {
    auto f = fighter_templates::ReadFighter(name);
    ASSERT_TRUE(f);
    fighter_record::Write(*f, name, false, true);
    owned_fighters::Add(name);
  }
  game_mode::Write(game_mode::kLwTournament);
  // A marker that is no fighter's name, so any write to the key while the scene loads would be
  // noticed.
  eng::Prefs::SetString("Player1", "Before");
  eng::World world(1);
  ASSERT_TRUE(world.LoadSceneNow("Tournament_Tree"));
  world.Step(1.0f / 60);
  const auto* choice = world.FindObjectOfType<ChallengeSelection>();
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->All_Avaible_In_This_Category.size(), 2u);
  EXPECT_EQ(choice->Script_Prefab_Player1, nullptr);
  EXPECT_EQ(choice->PreviousPlayer1GO, nullptr);
  EXPECT_EQ(eng::Prefs::GetString("Player1"), "Before");
}

}  // namespace
