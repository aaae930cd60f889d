/*
 * Drives the fighter selection screen as a player would: each test prepares save files and
 * preferences, loads a real scene, steps the world, presses buttons by their path and reads back
 * texts, preferences and files. The base fixture owns the world and the helpers, and derived
 * fixtures add stronger fighters for the fixed modes and generated records for online play. Order
 * matters throughout, because the screen takes its mode and stored names while it opens, so they
 * must be in place before the scene loads. Preferences and files outlive a scene load, which lets
 * one test visit the screen repeatedly and observe what an earlier visit left behind.
 */
#include "modes/SelectionScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "fighters/NumberFormat.h"
#include "modes/GameMode.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace {

using Strings = std::vector<std::string>;

// Collects log text for as long as the object lives, so it has to be created before the action
// whose messages are wanted. The listener holds a pointer to this object, so an instance must not
// be copied or moved; the destructor unregisters it before the lines go away. The lines are
// declared first so that they exist when the listener is added.
struct LogLines {
  Strings lines;
  int id = eng::Log::AddListener([this](const eng::LogLine& l) { lines.push_back(l.text); });
  ~LogLines() { eng::Log::RemoveListener(id); }
  bool Has(const std::string& part) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& s) { return s.find(part) != std::string::npos; });
  }
};

// The player's list with the created lightweight and the owned quick-fight fighter Sam_Rookie:
//   0 My_LW_Fighter, 1 Sam_Rookie (saved copy), 2 Artem_Volkov, 3 Caleb_Fairbank, 4 Chidi_Okafor,
//   5 Dario_Vallor, 6 Jack_Tennant, 7 Liam_Doyle, 8 Noah_Harlan, 9 Tiago_Amaral, 10 Viktor_Krantz
// and the opponent list, every quick-fight template in load order, Sam_Rookie the eighth.
const Strings kPlayers = {"My_LW_Fighter", "Sam_Rookie",  "Artem_Volkov", "Caleb_Fairbank",
                          "Chidi_Okafor",  "Dario_Vallor", "Jack_Tennant", "Liam_Doyle",
                          "Noah_Harlan",   "Tiago_Amaral", "Viktor_Krantz"};
const Strings kOpponents = {"Artem_Volkov", "Caleb_Fairbank", "Chidi_Okafor", "Dario_Vallor", "Jack_Tennant",
                            "Liam_Doyle",   "Noah_Harlan",    "Sam_Rookie",   "Tiago_Amaral", "Viktor_Krantz"};

class SelectionSceneTest : public ::testing::Test {
 protected:
  // Saves and preferences outlive a single test, so both are wiped before the two owned fighters
  // are written.
  void SetUp() override {
    eng::SaveFiles::DeleteAll();
    eng::Prefs::DeleteAll();
    for (const char* name : {"My_LW_Fighter", "Sam_Rookie"}) Own(name);
  }

  // Gives the player a fighter by writing a template's values as a saved record and listing its
  // name as owned. A stat above zero replaces all five values; the default of zero keeps the
  // template's. A failed assertion only leaves this helper, not the calling test.
  static void Own(const char* name, float stat = 0) {
    auto f = fighter_templates::ReadFighter(name);
    ASSERT_TRUE(f) << name;
    if (stat > 0) f->Health = f->Stamina = f->Power = f->Defense = f->Speed = stat;
    fighter_record::Write(*f, name, true, true);
    owned_fighters::Add(name);
  }

  // Loads the scene; `beforeStart` runs between the loader's wake-up and the screen's opening step.
  SelectionScene* Open(const char* scene, const std::string& mode, void (*beforeStart)(SelectionScene&) = nullptr) {
    // The mode has to be stored before the load, since the opening screen reads it.
    game_mode::Write(mode);
    EXPECT_TRUE(world.LoadSceneNow(scene));
    auto* s = world.FindObjectOfType<SelectionScene>(true);
    EXPECT_NE(s, nullptr);
    // A plain function pointer is used here, so callers can pass only lambdas without captures.
    // The change is made before the first step, while the screen's opening step is still to come.
    if (s && beforeStart) beforeStart(*s);
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    return s;
  }

  // An empty or unknown name is a valid argument and makes the screen fall back to its default for
  // that side.
  SelectionScene* OpenQuick(const std::string& p1, const std::string& p2) {
    eng::Prefs::SetString("Player1", p1);
    eng::Prefs::SetString("Player2", p2);
    return Open("CharacterScene", game_mode::kQuickFight);
  }

  static Strings Names(const std::vector<eng::GameObject*>& list) {
    Strings out;
    for (eng::GameObject* o : list) out.push_back(o->GetComponent<FighterStats>()->Name);
    return out;
  }
  // An empty side reads as an empty name, so a test can compare it without dereferencing null.
  static std::string P1(const SelectionScene& s) { return s.Script_Prefab_Player1 ? s.Script_Prefab_Player1->Name : ""; }
  static std::string P2(const SelectionScene& s) { return s.Script_Prefab_Player2 ? s.Script_Prefab_Player2->Name : ""; }
  // Paths below the scene's root object.
  eng::GameObject* At(const std::string& path) { return world.Find(world.ActiveSceneName() + "/" + path); }
  // The marker tells a missing object or text component apart from a text that is present but
  // empty.
  std::string TextAt(const std::string& path) {
    eng::GameObject* o = At(path);
    auto* t = o ? o->GetComponent<eng::Text>() : nullptr;
    return t ? t->text : "(none)";
  }
  // The extra step lets the press take effect before the test looks at the screen. A wrong path
  // fails the test but only returns from this helper.
  void Press(const std::string& path) {
    ASSERT_TRUE(eng::Widgets::Press(world, world.ActiveSceneName() + "/" + path)) << path;
    world.Step(1.0f / 60);
  }

  eng::World world{1};
};

TEST_F(SelectionSceneTest, OwnedFighterIsListedOnceAsItsCopyWhileTheOpponentListKeepsItsTemplate) {
  SelectionScene* s = OpenQuick("", "");
  ASSERT_TRUE(s);
  EXPECT_EQ(Names(s->Light_Weight_list), kPlayers);
  EXPECT_EQ(Names(s->Light_Weight_list_Player2), kOpponents);
  // The same fighter sits at index 1 as the player's copy and at index 7 as the opponent's
  // template, and only the copy may carry the ownership flag.
  EXPECT_TRUE(s->Light_Weight_list[1]->GetComponent<FighterStats>()->YourFighter);
  EXPECT_FALSE(s->Light_Weight_list_Player2[7]->GetComponent<FighterStats>()->YourFighter);
}

TEST_F(SelectionSceneTest, StoredPairAgainstTheEntriesShown) {
  struct Case {
    const char* what;
    std::string p1, p2;
    int shownP1;  // index in kPlayers
    int shownP2;  // index in kOpponents
  };
  // The index columns refer to two different lists, so Viktor_Krantz is 10 on the player's side
  // and 9 on the opponent's.
  const Case cases[] = {
      {"first", "My_LW_Fighter", "Artem_Volkov", 0, 0},
      {"middle", "Dario_Vallor", "Liam_Doyle", 5, 5},
      {"last", "Viktor_Krantz", "Viktor_Krantz", 10, 9},
      // The defaults: the player's last entry, and the eighth opponent even when the stored one exists.
      {"missing player", "Nobody", "Liam_Doyle", 10, 7},
      {"missing opponent", "Dario_Vallor", "Nobody", 5, 7},
      {"empty opponent", "Dario_Vallor", "", 5, 7},
      {"both empty", "", "", 10, 7},
  };
  // The cases share one world, and each visit overwrites both preferences first, so the pair
  // written back by the previous case does not leak into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SelectionScene* s = OpenQuick(c.p1, c.p2);
    ASSERT_TRUE(s);
    EXPECT_EQ(P1(*s), kPlayers[c.shownP1]);
    EXPECT_EQ(s->Player1Counter, c.shownP1);
    EXPECT_EQ(P2(*s), kOpponents[c.shownP2]);
    EXPECT_EQ(s->Player2Counter, c.shownP2);
    // What is shown is what the fight scene gets.
    EXPECT_EQ(eng::Prefs::GetString("Player1"), kPlayers[c.shownP1]);
    EXPECT_EQ(eng::Prefs::GetString("Player2"), kOpponents[c.shownP2]);
    EXPECT_EQ(TextAt("Canvas/Player2Panel/Player2Name"), s->Script_Prefab_Player2->ShownName);
    ASSERT_TRUE(s->PreviousPlayer1GO && s->PreviousPlayer2GO);
    // The preview model must hang below the scene's holder object, not merely exist somewhere in
    // the world.
    EXPECT_EQ(s->PreviousPlayer2GO->transform().parent(), &At("Player2GO")->transform());
  }
}

TEST_F(SelectionSceneTest, DuplicatedNameRestoresTheLaterEntry) {
  eng::Prefs::SetString("Player1", "My_LW_Fighter");
  SelectionScene* s = Open("CharacterScene", game_mode::kQuickFight, [](SelectionScene& screen) {
    // A second copy of the created fighter behind the first.
    eng::GameObject* twin = screen.gameObject()->world().Instantiate(*screen.Light_Weight_list[0]);
    // Name stays equal and only the surname differs, so the surname tells which of the two entries
    // was chosen.
    twin->GetComponent<FighterStats>()->Surname = "Twin";
    screen.Light_Weight_list.push_back(twin);
  });
  ASSERT_TRUE(s);
  // The twin was appended at index 2, so the list then held just the two owned fighters; the
  // templates are added behind them in the opening step. Of two equal names the later one wins,
  // which means the search must not stop at its first match.
  EXPECT_EQ(s->Player1Counter, 2);
  EXPECT_EQ(s->Script_Prefab_Player1->Surname, "Twin");
  EXPECT_EQ(s->FighterInt, 3);
}

TEST_F(SelectionSceneTest, SwipesAndTabPressesOnBothSides) {
  struct Case {
    const char* what;
    std::string p1, p2;
    Strings presses;  // buttons under Canvas/
    std::string shownP1, shownP2;
  };
  const std::string l1 = "Player1Panel/Player1SwipeLBtn", r1 = "Player1Panel/Player1SwipeRBtn";
  const std::string l2 = "Player2Panel/Player2SwipeLBtn", r2 = "Player2Panel/Player2SwipeRBtn";
  const std::string tl1 = "Player1Panel/Player1TabLBtn", tr1 = "Player1Panel/Player1TabRBtn";
  const std::string tl2 = "Player2Panel/Player2TabLBtn", tr2 = "Player2Panel/Player2TabRBtn";
  // A side's first tab press locks its swipes, and the second one unlocks them and moves by one.
  // On the player's side the second press decides the direction: left then right goes from
  // Dario_Vallor to Jack_Tennant, and the swipe that follows reaches Liam_Doyle. On the opponent's
  // side both tabs move forward, so two pairs of presses lead from Liam_Doyle over Noah_Harlan to
  // Sam_Rookie.
  const Case cases[] = {
      {"right from the second", "Sam_Rookie", "Liam_Doyle", {r1}, "Artem_Volkov", "Liam_Doyle"},
      {"right past the last wraps", "Viktor_Krantz", "Viktor_Krantz", {r1, r2}, "My_LW_Fighter", "Artem_Volkov"},
      {"left from the first wraps", "My_LW_Fighter", "Artem_Volkov", {l1, l2}, "Viktor_Krantz", "Viktor_Krantz"},
      {"one tab press locks the side", "Dario_Vallor", "Liam_Doyle", {tl1, r1, l1, tr2, r2, l2}, "Dario_Vallor",
       "Liam_Doyle"},
      {"second left tab moves back", "Dario_Vallor", "Liam_Doyle", {tl1, tl1}, "Chidi_Okafor", "Liam_Doyle"},
      {"second right tab moves on", "Dario_Vallor", "Liam_Doyle", {tr1, tr1}, "Jack_Tennant", "Liam_Doyle"},
      {"either opponent tab moves on", "Dario_Vallor", "Liam_Doyle", {tl2, tl2, tr2, tl2}, "Dario_Vallor",
       "Sam_Rookie"},
      {"mixed tabs toggle too", "Dario_Vallor", "Liam_Doyle", {tl1, tr1, r1}, "Liam_Doyle", "Liam_Doyle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SelectionScene* s = OpenQuick(c.p1, c.p2);
    ASSERT_TRUE(s);
    for (const std::string& b : c.presses) Press("Canvas/" + b);
    EXPECT_EQ(P1(*s), c.shownP1);
    EXPECT_EQ(P2(*s), c.shownP2);
    // The preferences must follow each move at once, because the fight scene takes its pair from
    // them.
    EXPECT_EQ(eng::Prefs::GetString("Player1"), c.shownP1);
    EXPECT_EQ(eng::Prefs::GetString("Player2"), c.shownP2);
  }
}

TEST_F(SelectionSceneTest, ShownNamesLoseTheirDigitsButThePreferenceKeepsTheName) {
  eng::SaveFiles::Save("My_LW_Fighter.txt?tag=ShownName", "Max99");
  eng::SaveFiles::Save("My_LW_Fighter.txt?tag=Surname", "The 2nd");
  SelectionScene* s = OpenQuick("My_LW_Fighter", "");
  ASSERT_TRUE(s);
  // Only the digits go: "The 2nd" keeps the letters after the number and becomes "The nd".
  EXPECT_EQ(TextAt("Canvas/Player1Panel/Player1Name"), "Max");
  EXPECT_EQ(TextAt("Canvas/Player1Panel/Player1SurName"), "The nd");
  EXPECT_EQ(eng::Prefs::GetString("Player1"), "My_LW_Fighter");
}

TEST_F(SelectionSceneTest, PlayerTotalCountsThePermanentBoost) {
  Own("My_LW_Fighter", 200);
  eng::Prefs::SetInt("PermanentBoostMy_LW_Fighter", 10);
  SelectionScene* s = OpenQuick("My_LW_Fighter", "");
  ASSERT_TRUE(s);
  // Five stats of 200 give 1000, and ten percent on top gives 1100. The single stats are shown
  // with the boost too, so 200 reads as 220.
  EXPECT_FLOAT_EQ(s->TotalStrengthPlayer1, 1100);
  EXPECT_EQ(TextAt("Canvas/Player1Panel/Player1TotalStrength"), "1100");
  EXPECT_EQ(TextAt("Canvas/Player1Panel/Player1Health"), "220");
}

TEST_F(SelectionSceneTest, ShortOpponentListWrapsTheDefaultOpponent) {
  SelectionScene* s = OpenQuick("Dario_Vallor", "");
  ASSERT_TRUE(s);
  // Shortening the list only drops pointers; the fighter objects stay in the world. The default
  // index 7 must then wrap to 7 % 3 = 1, the second entry.
  s->Light_Weight_list_Player2.resize(3);
  eng::Prefs::SetString("Player2", "");
  s->ShowFighters_QuickFight();
  EXPECT_EQ(s->Player2Counter, 1);
  EXPECT_EQ(P2(*s), "Caleb_Fairbank");
  // An empty list leaves no valid divisor for the wrap, so the method has to notice it before
  // working out an index.
  s->Light_Weight_list_Player2.clear();
  s->ShowFighters_QuickFight();  // nothing to show: no crash, the last opponent stays
  EXPECT_EQ(P2(*s), "Caleb_Fairbank");
}

TEST_F(SelectionSceneTest, FixedModeNamingNoTemplateLeavesThatSideEmptyAndTheFightButtonInert) {
  eng::SaveFiles::Save("MY_Challange_Lightweight.txt?tag=Name", "My_LW_Fighter");
  eng::SaveFiles::Save("MY_Challange_Lightweight.txt?tag=MyOpponent", "No_Such_Fighter");
  // A fixed mode takes its opponent from the challenge file. If the screen fell back to this valid
  // name, the side would be filled and the test would fail.
  eng::Prefs::SetString("Player2", "Liam_Doyle");  // from an earlier visit
  LogLines log;
  SelectionScene* s = Open("Ch_Show_Fighter", game_mode::kLwChallenge);
  ASSERT_TRUE(s);
  EXPECT_EQ(P1(*s), "My_LW_Fighter");
  EXPECT_EQ(s->Script_Prefab_Player2, nullptr);
  EXPECT_TRUE(log.Has("no fighter template \"No_Such_Fighter\" for the opponent"));
  Press("Canvas/FightBtn");
  // Three seconds is longer than the 150 frames in which a valid pair has to reach the fight, so a
  // delayed start would be caught.
  for (int i = 0; i < 180; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(world.ActiveSceneName(), "Ch_Show_Fighter");
}

TEST_F(SelectionSceneTest, NoModeEntryShowsNothing) {
  eng::Prefs::SetString("Player1", "Dario_Vallor");
  // Loaded directly, because the usual helper would write a mode. After the wipe in SetUp none is
  // stored, and even a valid stored player must then not be shown.
  ASSERT_TRUE(world.LoadSceneNow("CharacterScene"));
  world.Step(1.0f / 60);
  world.Step(1.0f / 60);
  auto* s = world.FindObjectOfType<SelectionScene>();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Script_Prefab_Player1, nullptr);
  EXPECT_EQ(s->Script_Prefab_Player2, nullptr);
}

TEST_F(SelectionSceneTest, FightButtonStartsTheFightWithThePairShown) {
  SelectionScene* s = OpenQuick("Dario_Vallor", "Liam_Doyle");
  ASSERT_TRUE(s);
  // One swipe moves the opponent from Liam_Doyle to Noah_Harlan, so the fight must receive the
  // pair on screen and not the one stored on entry.
  Press("Canvas/Player2Panel/Player2SwipeRBtn");
  Press("Canvas/ArenaPanel/ToroArenaBtn");
  Press("Canvas/FightBtn");
  // The previews take their pose, the blocker holds the screen, then the fight loads.
  EXPECT_TRUE(At("Canvas/UIBlocker")->activeSelf());
  // The loop ends as soon as the scene changes; 150 frames, or 2.5 seconds, is the limit for the
  // pose and the wait.
  for (int i = 0; i < 150 && world.ActiveSceneName() == "CharacterScene"; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(world.ActiveSceneName(), "MMA_GameScene");
  EXPECT_EQ(eng::Prefs::GetString("Player1"), "Dario_Vallor");
  EXPECT_EQ(eng::Prefs::GetString("Player2"), "Noah_Harlan");
  EXPECT_EQ(eng::Prefs::GetString("Map"), "ToroArena");
}

}  // namespace

namespace {

// The fixed modes: the player's created lightweight at 200 per stat (shown total 1000) against a
// template of another total.
class FixedPairTest : public SelectionSceneTest {
 protected:
  void SetUp() override {
    SelectionSceneTest::SetUp();
    // Writes the record again over the one from the base SetUp, this time with 200 in each stat.
    Own("My_LW_Fighter", 200);
  }
  static float Total(const FighterStats& f) { return f.TotalStrength(); }
};

// The expected totals are the stage factors times 1000: 1.01 for stage 0, 1.274 for stage 3 and
// 1.538 for stage 6. A missing stage must count as stage 0.
TEST_F(FixedPairTest, ChallengeOpponentTotalFollowsTheStageAndThePlayersShownTotal) {
  struct Case {
    const char* mode;
    const char* word;
    int stage;  // -1: no stage stored
    float total;
  };
  const Case cases[] = {{"LW_Challenge", "Lightweight", 3, 1274},
                        {"MW_Challenge", "Middleweight", 0, 1010},
                        {"HW_Challenge", "Heavyweight", -1, 1010},
                        {"Rumble_Challenge", "Rumble", 6, 1538}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // The mode selects the file through its weight word. The same lightweight serves in all four,
    // so the player's total stays 1000 throughout.
    const std::string file = std::string("MY_Challange_") + c.word + ".txt";
    eng::SaveFiles::Save(file + "?tag=Name", "My_LW_Fighter");
    eng::SaveFiles::Save(file + "?tag=MyOpponent", "Igor_Belov");
    // Preferences carry over between cases, so the row without a stage has to delete the key;
    // otherwise it would see the value of the row before.
    if (c.stage >= 0) eng::Prefs::SetInt("My_Slected_Opponent_Stage", c.stage);
    else eng::Prefs::DeleteKey("My_Slected_Opponent_Stage");
    SelectionScene* s = Open("Ch_Show_Fighter", c.mode);
    ASSERT_TRUE(s && s->Script_Prefab_Player2);
    EXPECT_TRUE(s->ChallangeBool);
    EXPECT_NEAR(Total(*s->Script_Prefab_Player2), c.total, 0.05f);
    EXPECT_EQ(TextAt("Canvas/Player2Panel/Player2TotalStrength"), FormatWhole(c.total));
    EXPECT_EQ(eng::Prefs::GetString("Player1"), "My_LW_Fighter");
    // Only the strength is scaled. The preference keeps the template's name, by which the opponent
    // can be found again.
    EXPECT_EQ(eng::Prefs::GetString("Player2"), "Igor_Belov");
  }
}

TEST_F(FixedPairTest, TournamentDrawIsStoredAndTheRoundSetsTheTotal) {
  for (const char* word : {"Lightweight", "Middleweight", "Heavyweight", "Rumble"}) {
    // The mode name is the word's first letter plus a suffix, as in "LW_Tournament". Rumble does
    // not follow that pattern and is spelled out.
    const std::string mode = std::string(word) == "Rumble" ? "Rumble_Tournament"
                                                           : std::string(word).substr(0, 1) + "W_Tournament";
    SCOPED_TRACE(mode);
    const std::string file = std::string("MY_Tournament_") + word + ".txt";
    eng::SaveFiles::Save(file + "?tag=Name", "My_LW_Fighter");
    eng::SaveFiles::Save(file + "?tag=MyOpponent", "Igor_Belov");
    eng::Prefs::SetInt("My_Slected_Opponent_Stage_Tournament", 1);
    // A value outside 0..9 is planted so that the range check below passes only if the visit
    // stored a new draw.
    eng::Prefs::SetInt("Player2_Tournament_Strength", -5);
    SelectionScene* s = Open("TournamentShow", mode);
    ASSERT_TRUE(s && s->Script_Prefab_Player2);
    EXPECT_TRUE(s->TournamentBool);
    // In round 1 the total is 1.3 x 1000 for whatever number was drawn, so the test needs no fixed
    // random.
    EXPECT_NEAR(Total(*s->Script_Prefab_Player2), 1300, 0.05f);
    const int r = eng::Prefs::GetInt("Player2_Tournament_Strength");
    EXPECT_GE(r, 0);
    EXPECT_LE(r, 9);
  }
}

TEST_F(FixedPairTest, PlayOffValuesAreCreatedKeptAndRecomputed) {
  constexpr const char* kFile = "My_Cyber_League_Current_Opponent.txt";
  const auto tag = [](const char* t) { return std::string("My_Cyber_League_Current_Opponent.txt?tag=") + t; };
  eng::SaveFiles::Save("MY_Cyber_League.txt?tag=Name", "My_LW_Fighter");
  // In this mode the player's fighter comes from the league file but the opponent from the
  // preference, so both have to be set.
  eng::Prefs::SetString("Player2", "Igor_Belov");
  const auto opponentTotal = fighter_templates::ReadFighter("Igor_Belov")->TotalStrength();

  // Created: the opponent in the player's proportions, D = E / 9200, R from 0.9 to 1.0.
  SelectionScene* s = Open("TournamentShow", game_mode::kCyberLeaguePlayOffs);
  ASSERT_TRUE(s && s->Script_Prefab_Player2);
  EXPECT_TRUE(s->PlayOffsBool);
  ASSERT_TRUE(eng::SaveFiles::Exists(kFile));
  // The draw is not known in advance, so the test reads it back from the file and derives the
  // expected stats from it.
  const float rng = eng::SaveFiles::LoadFloat(tag("RNG"));
  EXPECT_GE(rng, 0.9f);
  EXPECT_LE(rng, 1.0f);
  const float health = eng::SaveFiles::LoadFloat(tag("Health"));
  // No multiplier of 1.02 or 0.98 appears here; it enters only when the values are recomputed.
  EXPECT_NEAR(health, 200 * opponentTotal / 9200 * rng, 0.01f);
  EXPECT_FLOAT_EQ(eng::SaveFiles::LoadFloat(tag("OurTotal")), 1000);
  EXPECT_EQ(eng::SaveFiles::LoadString(tag("FighterID")), "Igor_Belov");
  EXPECT_NEAR(eng::SaveFiles::LoadFloat(tag("Total")), 5 * health, 0.05f);
  // The shown values are the rule's, not the template's; the fight's "Player2" stays the opponent.
  EXPECT_EQ(TextAt("Canvas/Player2Panel/Player2Health"), FormatWhole(health));
  EXPECT_EQ(eng::Prefs::GetString("Player2"), "Igor_Belov");

  // Kept: a second visit with the same total and opponent writes nothing.
  eng::SaveFiles::Save(tag("Total"), 1.0f);  // a marker a rewrite would replace
  // Nothing that enters the rule has changed, so the marker must survive and the shown health must
  // be the stored one.
  s = Open("TournamentShow", game_mode::kCyberLeaguePlayOffs);
  EXPECT_FLOAT_EQ(eng::SaveFiles::LoadFloat(tag("Total")), 1.0f);
  EXPECT_EQ(TextAt("Canvas/Player2Panel/Player2Health"), FormatWhole(health));

  // Recomputed: a permanent boost changes the player's total; the stored random is reused.
  eng::Prefs::SetInt("PermanentBoostMy_LW_Fighter", 10);
  s = Open("TournamentShow", game_mode::kCyberLeaguePlayOffs);
  EXPECT_FLOAT_EQ(eng::SaveFiles::LoadFloat(tag("OurTotal")), 1100);
  // The boost raises the player's total from 1000 to 1100, and that new total decides between 1.02
  // for a larger opponent total and 0.98. The boost itself then multiplies the stat by 1.1.
  EXPECT_NEAR(eng::SaveFiles::LoadFloat(tag("Health")), 200 * opponentTotal / 9200 * (opponentTotal > 1100 ? 1.02f : 0.98f) * rng * 1.1f, 0.01f);

  // The league's numeric id: read as text it matches no name, so the values are computed again.
  eng::SaveFiles::Save(tag("FighterID"), 12);
  eng::SaveFiles::Save(tag("Total"), 1.0f);
  s = Open("TournamentShow", game_mode::kCyberLeaguePlayOffs);
  EXPECT_EQ(eng::SaveFiles::LoadString(tag("FighterID")), "Igor_Belov");
  EXPECT_NE(eng::SaveFiles::LoadFloat(tag("Total")), 1.0f);
}

}  // namespace

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/DumpSetup.h"
#include "online/CooldownTimer.h"

namespace {

// The online versus screen without the online services: the test writes the generated
// opponent's record and switches the screen on in online mode, as the opponent generator will.
class OnlineVersusTest : public SelectionSceneTest {
 protected:
  // The player gets 600 per stat, which puts any drawn stat between 480 and 780. The opponent's
  // 160 lies outside that range, so a record the screen failed to rewrite would be noticed. The
  // old move entry is there to be deleted.
  void SetUp() override {
    SelectionSceneTest::SetUp();
    auto me = fighter_templates::ReadFighter("My_Multiplayer_Fighter");
    ASSERT_TRUE(me);
    me->Health = me->Stamina = me->Power = me->Defense = me->Speed = 600;
    me->CountryName = "DE";
    fighter_record::Write(*me, "My_Multiplayer_Fighter", true, true);
    auto opponent = fighter_templates::ReadFighter("MultiplayerOpponent");
    ASSERT_TRUE(opponent);
    opponent->Surname = "Drawn7";
    opponent->CountryName = "BR";
    opponent->Health = opponent->Stamina = opponent->Power = opponent->Defense = opponent->Speed = 160;
    fighter_record::Write(*opponent, "MultiplayerOpponent", true, true);
    eng::Prefs::SetString("!MP_USERNAME", "KeenFox");
    eng::Prefs::SetInt("MultiplayerEvent", 3);
    eng::SaveFiles::Save("ALL_MY_MOVESMultiplayerOpponent.txt?tag=Old Move", 9);
  }

  SelectionScene* OpenOnline() {
    // The flag has to be set between loading and the opening step, because that step chooses the
    // online path by it.
    return Open("CharacterScene", game_mode::kMultiplayer, [](SelectionScene& s) { s.MultiplayerBool = true; });
  }
  // Steps whole frames at 60 per second and drops a remaining fraction, so 1.2 seconds is 72
  // frames.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.Step(1.0f / 60);
  }
};

TEST_F(OnlineVersusTest, ShowsTheOnlineFighterWritesTheOpponentsStatsAndLaterItsMoveLevels) {
  const std::string opponentName = fighter_templates::ReadFighter("MultiplayerOpponent")->Name;
  // The player's levels of the first stand-up moves of the style; the rest count as 1.
  auto me = fighter_templates::ReadFighter("My_Multiplayer_Fighter");
  // This call fills in the style's name, which is read on the next line to find the moves.
  me->Fighting_Style();
  const auto style = fighter_templates::ReadStyle(me->FightinStyle_String);
  // Two moves are needed: the first gets a stored level of 9, and the second has none and must be
  // read as 1.
  ASSERT_TRUE(style && style->Standup_List.size() >= 2);
  const std::string firstMove = fighter_templates::ReadMove(style->Standup_List[0])->Name;
  eng::SaveFiles::Save("ALL_MY_MOVESMy_Multiplayer_Fighter.txt?tag=" + firstMove, 9);

  SelectionScene* s = OpenOnline();
  ASSERT_TRUE(s && s->Script_Prefab_Player1 && s->Script_Prefab_Player2);
  // The surname field shows the account's user name online, and the country codes are turned into
  // full names.
  EXPECT_EQ(TextAt("Canvas/Player1Panel/Player1SurName"), "KeenFox");
  EXPECT_EQ(TextAt("Canvas/Player1Panel/Player1Country"), "Germany");
  EXPECT_EQ(TextAt("Canvas/Player2Panel/Player2Country"), "Brazil");
  EXPECT_EQ(TextAt("Canvas/Player2Panel/Player2SurName"), "Drawn");
  EXPECT_EQ(eng::Prefs::GetString("Player1"), "My_Multiplayer_Fighter");
  EXPECT_EQ(eng::Prefs::GetString("Player2"), opponentName);

  // The record keeps the drawn stats before the clamp; the "Fake_" preferences and the screen
  // hold the clamped ones.
  const std::pair<const char*, const char*> stats[] = {{"Health", "Fake_Health"},   {"Stamina", "Fake_Stamina"},
                                                       {"Power", "Fake_Power"},     {"Defense", "Fake_Defence"},
                                                       {"Speed", "Fake_Speed"}};
  float shownTotal = 0;
  // The record's tag is spelled "Defense" but the preference "Fake_Defence", so the names are
  // paired by hand and cannot be derived from each other.
  for (const auto& [tag, fake] : stats) {
    SCOPED_TRACE(tag);
    const float record = eng::SaveFiles::LoadFloat(std::string("MultiplayerOpponent.txt?tag=") + tag);
    // The factors run from 0.8 to 1.3, so 600 becomes 480 to 780. That lies within the clamp of
    // 100 to 2000, and record and preference come out equal here.
    EXPECT_GE(record, 600 * 0.8f - 0.01f);
    EXPECT_LE(record, 600 * 1.3f + 0.01f);
    EXPECT_FLOAT_EQ(eng::Prefs::GetFloat(fake), std::clamp(record, 100.0f, 2000.0f));
    shownTotal += eng::Prefs::GetFloat(fake);
  }
  EXPECT_EQ(TextAt("Canvas/Player2Panel/Player2TotalStrength"), FormatWhole(shownTotal));

  // The moves: the player's levels read (a missing one is 1), the opponent's without "Clinch", its
  // old file gone at once and the new levels only after the wait.
  ASSERT_EQ(s->ourMoveLevels.size(), s->ourMoves.size());
  // Levels stand at the same index as their moves, so entry 0 is the move saved with 9.
  EXPECT_EQ(s->ourMoveLevels[0], 9);
  EXPECT_EQ(s->ourMoveLevels[1], 1);
  ASSERT_FALSE(s->opponentMoves.empty());
  for (const Moves& m : s->opponentMoves) EXPECT_NE(m.Name, "Clinch");
  const std::string moveFile = "ALL_MY_MOVES" + opponentName + ".txt";
  EXPECT_FALSE(eng::SaveFiles::Exists(moveFile));
  // The new levels are written after a delay, so the checks below hold only once this time has
  // passed.
  Run(1.2f);
  int sum = 0;
  for (int l : s->ourMoveLevels) sum += l;
  // Integer division drops the fraction: with twenty moves, one at 9 and the rest at 1, 28 / 20
  // gives 1.
  const int average = sum / static_cast<int>(s->ourMoveLevels.size());
  EXPECT_EQ(s->ourMoveLevelAverage, average);
  for (const Moves& m : s->opponentMoves) {
    // The fallback of -1 lies below any permitted level, so a move without a written level fails
    // the lower bound.
    const int level = eng::SaveFiles::LoadInt(fighter_record::Path("ALL_MY_MOVES" + opponentName, m.Name), -1);
    EXPECT_GE(level, std::max(average, 3)) << m.Name;  // event tier 3
    EXPECT_LE(level, 10) << m.Name;
  }
  EXPECT_FALSE(eng::SaveFiles::Exists(moveFile + "?tag=Old Move"));

  // The fight set-up takes the opponent's stats from what the screen wrote.
  std::ostringstream out, err;
  app::SetupChoice choice;
  choice.mode = "Multiplayer";
  // Builds the fight set-up from the same files and preferences, so this checks that the screen
  // and the fight agree on the keys. A failed set-up ends the test here, before its output is
  // parsed.
  ASSERT_EQ(app::DumpSetup(choice, out, err), 0) << err.str();
  const auto j = nlohmann::json::parse(out.str());
  EXPECT_EQ(j["player2"]["fighter"]["Name"], opponentName);
  EXPECT_FLOAT_EQ(j["setUp"]["HealthP2"].get<float>(), eng::Prefs::GetFloat("Fake_Health"));
  EXPECT_FLOAT_EQ(j["setUp"]["PowerP2"].get<float>(), eng::Prefs::GetFloat("Fake_Power"));
  EXPECT_FLOAT_EQ(j["setUp"]["SpeedP2"].get<float>(), eng::Prefs::GetFloat("Fake_Speed"));
}

TEST_F(OnlineVersusTest, StartsTheEnergyTimerOnlyWhenItIsThereAndIdle) {
  {
    LogLines log;  // no timer object: nothing happens
    ASSERT_TRUE(OpenOnline());
    EXPECT_FALSE(log.Has("Not active"));
  }
  eng::GameObject* o = world.CreateObject("EnergyCooldownTimer");
  // Each visit loads a scene, and the timer has to survive those loads for its running state to be
  // seen on the next one.
  world.DontDestroyOnLoad(o);
  auto* timer = o->AddComponent<CooldownTimer>();
  // A wait of 2 makes each point take 3 seconds, which keeps the simulated time short.
  timer->cooldownAmount = 2;
  timer->alreadyActive = true;  // past its first scene load, its loop ended at a full pool
  eng::Prefs::SetInt("Multiplayer_FightEnergy", 4);
  {
    // Each visit gets a fresh collector, so a message from an earlier one cannot satisfy the
    // check.
    LogLines log;
    ASSERT_TRUE(OpenOnline());
    EXPECT_TRUE(log.Has("Not active"));
    EXPECT_TRUE(timer->activated);
  }
  {
    LogLines log;  // a second visit while it runs does not start another loop
    ASSERT_TRUE(OpenOnline());
    EXPECT_TRUE(log.Has("Already activated E."));
  }
  // The loop lives on the timer's object: a point every cooldownAmount + 1 s, up to a full pool.
  Run(3.2f);
  EXPECT_EQ(eng::Prefs::GetInt("Multiplayer_FightEnergy"), 5);
  // The points fall due at about 3 and 6 seconds, taking the pool from 4 to 6. By now over 10
  // seconds have passed, so a loop that ignored the full pool would have added a third point at 9
  // and shown 7.
  Run(7);
  EXPECT_EQ(eng::Prefs::GetInt("Multiplayer_FightEnergy"), 6);
  EXPECT_FALSE(timer->activated);
}

}  // namespace
