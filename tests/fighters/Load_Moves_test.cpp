/*
 * Checks how Load_Moves spreads a fighter's moves over the components the fight reads: damages by
 * attack id and shuffled lists on the input, takedowns on the controller, submissions and ground
 * damages on the tackle, submission damages on the contest and images on the opponent. Most tests
 * set up a style or move slots, run one load and read those components back. Expected damages are
 * rebuilt from the multiplier, a level or stat factor and the base damage. They are negative in
 * the attack list and positive on the tackle and the contest.
 */
#include "fighters/Load_Moves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "fighters/Controller.h"
#include "fighters/CornerMiniGame.h"
#include "fighters/FighterStats.h"
#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "fighters/Moves.h"
#include "fighters/SpawnScript.h"
#include "fighters/Tackle.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/Sprite.h"
#include "platform/World.h"

namespace {

using namespace mma;

// Base damages of the content's move templates, by attack id.
float BaseOf(int id) {
  for (const eng::Template* t : eng::Resources::LoadAll("MovesPrefab")) {
    // The move's fields are taken from the template's first component. A template without
    // Attack_Int reads as -1 and is passed over, and the first match wins.
    const auto& f = t->data()["components"][0]["fields"];
    if (f.value("Attack_Int", -1) == id) return f.value("BaseDamage", 0.0f);
  }
  // ADD_FAILURE marks the test as failed but does not leave the function, so a value still has to
  // be returned.
  ADD_FAILURE() << "no move with id " << id;
  return 0;
}

TEST(Load_MovesFormulas, MultiplierLevelFactorAndBaseList) {
  // The last argument picks the online formula: the same stats of 1000 give about 1.02 without it
  // and about 6.44 with it, the value the online test finds after a load.
  EXPECT_NEAR(PlayerDamageMultiplier(1000, 1000, false), 1.02225f, 1e-5f);
  EXPECT_NEAR(PlayerDamageMultiplier(1000, 1000, true), 6.439f, 1e-4f);
  EXPECT_FLOAT_EQ(MoveLevelFactor(0), 1);
  // Level 20 gives about 4.0, so a move at that level hits four times as hard as at level 0.
  EXPECT_NEAR(MoveLevelFactor(20), 20 / 6.666f + 1, 1e-6f);
  FighterStats f;  // 100 each
  // The stats add up to 500, which makes the factor about 1.071.
  EXPECT_NEAR(StatLevelFactor(f), 1 + 500 / 7000.0f, 1e-6f);

  std::vector<float> list{7};  // builders append, never clear
  AppendBaseDamageList(list, 2);
  // One old entry plus 300 new ones. Ids 0 to 12 get -50 times the multiplier 2, and ids from 13
  // on start at a plain -50 until a move fills them in.
  ASSERT_EQ(list.size(), 301u);
  EXPECT_FLOAT_EQ(list[0], 7);
  EXPECT_FLOAT_EQ(list[1], -100);
  EXPECT_FLOAT_EQ(list[13], -100);  // id 12, shifted by the entry already there
  EXPECT_FLOAT_EQ(list[14], -50);
  EXPECT_FLOAT_EQ(list[300], -50);
}

class Load_MovesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved levels and preferences are static and would carry over from one test to the next.
    eng::SaveFiles::DeleteAll();
    eng::Prefs::DeleteAll();
    p1 = world.CreateObject("Player1");
    p1->AddComponent<mma::HealthScript>();
    input = p1->AddComponent<mma::InputScript>();
    tackle = p1->AddComponent<mma::Tackle>();
    p2 = world.CreateObject("Player2");
    opponent = p2->AddComponent<mma::HealthScript>();
    controllerGO = world.CreateObject("Controller");
    spawn = controllerGO->AddComponent<mma::SpawnScript>();
    moves = controllerGO->AddComponent<mma::Load_Moves>();
    controller = controllerGO->AddComponent<mma::Controller>();
    eng::GameObject* contestGO = world.CreateObject("MiniGame");
    contest = contestGO->AddComponent<mma::CornerMiniGame>();
    moves->CornerMiniGame_GO = contestGO;
    // The name is part of the save keys that the level tests write, such as
    // "ALL_MY_MOVESTester.txt?tag=Armbar"; change one and the other must follow.
    fighter.Name = "Tester";
    fighter.Power = 1000;
    fighter.Speed = 1000;
  }

  // A style template of the test's own, so the lists are known exactly.
  void AddStyle(const std::string& name, std::vector<std::string> standup, std::vector<std::string> ground) {
    // Same layout as the content's templates, with the fields under the first component. The
    // fighter is pointed at the new style as well, so the latest call decides which style a load
    // uses. Resources are static, so each test passes a style name of its own.
    nlohmann::json fields{{"idleStyle", 1}, {"Standup_List", standup}, {"Ground_List", ground}};
    eng::Resources::Add("Styles/" + name,
                        {{"name", name}, {"components", {{{"type", "Fighting_Styles"}, {"fields", fields}}}}});
    fighter.FightinStyle_String = name;
  }

  // Tells how often each id occurs and ignores the order, which the shuffle makes unsuitable for a
  // direct comparison.
  std::map<int, int> Counts(const std::vector<int>& ids) {
    std::map<int, int> m;
    for (int id : ids) ++m[id];
    return m;
  }

  eng::World world{3};
  eng::GameObject *p1 = nullptr, *p2 = nullptr, *controllerGO = nullptr;
  mma::InputScript* input = nullptr;
  mma::Tackle* tackle = nullptr;
  mma::HealthScript* opponent = nullptr;
  mma::SpawnScript* spawn = nullptr;
  mma::Load_Moves* moves = nullptr;
  mma::Controller* controller = nullptr;
  mma::CornerMiniGame* contest = nullptr;
  FighterStats fighter;
};

TEST_F(Load_MovesTest, PlayerMadeFighterWithoutLevels) {
  std::vector<std::string> standup{"MovesPrefab/Special Left Jab", "MovesPrefab/Special Right Uppercut",
                                   "MovesPrefab/Clinch"};
  for (const char* c : {"01", "02", "03", "04", "05", "06", "07"})
    standup.push_back(std::string("MovesPrefab/Combo ") + c);
  AddStyle("TestSeven", standup, {"GroundPrefabs/Slam Takedown", "GroundPrefabs/Trip Takedown"});
  fighter.FightingStyle_Order_List = {"P", "CD", "K", "CK"};
  moves->Load_MY_Fighter(&fighter, p1, p2, false);

  const float mult = 1.02225f;
  EXPECT_NEAR(moves->DamageMultiplicator, mult, 1e-5f);
  const std::vector<float>& dmg = input->AttackListDmg2;
  ASSERT_EQ(dmg.size(), 300u);
  // Ids 0 to 12 are scaled without any move behind them: -50 × 1.02225 is about -51.1.
  for (int id = 0; id <= 12; ++id) EXPECT_NEAR(dmg[id], -50 * mult, 1e-3f) << id;
  // Combos 01 to 07 carry ids 13 to 19. No levels are saved, so the level factor is 1 and drops
  // out.
  for (int id = 13; id <= 19; ++id) EXPECT_NEAR(dmg[id], -(mult * BaseOf(id)), 1e-3f) << id;
  EXPECT_FLOAT_EQ(dmg[20], -50);  // a combo the fighter lacks
  EXPECT_FLOAT_EQ(dmg[299], -50);
  EXPECT_NEAR(dmg[100], -(mult * BaseOf(100)), 1e-3f);
  EXPECT_NEAR(dmg[106], -(mult * BaseOf(106)), 1e-3f);
  EXPECT_FLOAT_EQ(dmg[250], -50);  // the clinch move (id 250) is no special

  // Seven combos, each twice, in two independent orders; the opponent keeps an image per entry.
  ASSERT_EQ(input->SuperKicksF.size(), 14u);
  for (const auto& [id, n] : Counts(input->SuperKicksF)) EXPECT_EQ(n, 2) << id;
  EXPECT_EQ(opponent->KickImage.size(), 14u);
  EXPECT_EQ(Counts(input->SuperPunchesF), (std::map<int, int>{{100, 2}, {106, 2}}));
  EXPECT_EQ(opponent->PunchImage.size(), 4u);
  // The slam counts as 1 and the trip as 3; the throw's 2 appears in the submissions test.
  EXPECT_EQ(controller->TakeDownList, (std::vector<int>{1, 3}));
  EXPECT_EQ(opponent->GroundImage.size(), 2u);
  // One clinch move for each "CD" or "CK" of the special order.
  ASSERT_EQ(moves->My_Clinch.size(), 2u);
  EXPECT_EQ(moves->My_Clinch[0]->name, "Clinch");
  // Copies carry the template names without "(Clone)".
  ASSERT_EQ(moves->All_Moves.size(), eng::Resources::LoadAll("MovesPrefab").size());
  for (const eng::GameObject* m : moves->All_Moves) EXPECT_EQ(m->name.find("(Clone)"), std::string::npos) << m->name;
  // The style names two ground moves, yet more are copied: like All_Moves, this list is not
  // limited to the fighter's own moves.
  EXPECT_EQ(moves->All_Moves_Ground.size(), 10u);
}

TEST_F(Load_MovesTest, StoredLevelsScaleOnlyTheFightCopies) {
  AddStyle("TestLevels", {"MovesPrefab/Special Left Jab", "MovesPrefab/Combo 01"}, {"GroundPrefabs/Armbar"});
  eng::SaveFiles::Save("ALL_MY_MOVESTester.txt?tag=Special Left Jab", 20);
  // A stored level 0 gives the factor 1, the same as no stored level.
  eng::SaveFiles::Save("ALL_MY_MOVESTester.txt?tag=Combo 01", 0);
  eng::SaveFiles::Save("ALL_MY_MOVESTester.txt?tag=Armbar", 10);
  moves->Load_MY_Fighter(&fighter, p1, p2, false);
  const float mult = moves->DamageMultiplicator;
  // About 1.02225 × 4.0 × 195, so close to -797.
  EXPECT_NEAR(input->AttackListDmg2[100], -(mult * (20 / 6.666f + 1) * 195), 1e-2f);
  EXPECT_NEAR(input->AttackListDmg2[13], -(mult * 102), 1e-3f);
  // Submission damage is divided by 6: 300 at level 10 becomes 750 with the level factor, 125
  // after the division and about 127.8 with the multiplier.
  EXPECT_NEAR(contest->ArmbarDmg_P1, mult * (10 / 6.666f + 1) * 300 / 6, 1e-2f);
  EXPECT_EQ(tackle->SubmissionList, std::vector<int>{1});
  // The shared template is left as authored.
  EXPECT_FLOAT_EQ(eng::Resources::Load("MovesPrefab/Special Left Jab")->data()["components"][0]["fields"]["BaseDamage"],
                  195);
}

TEST_F(Load_MovesTest, SubmissionsInKindOrderAndTheLastDamageOfEachKind) {
  AddStyle("TestGround", {"MovesPrefab/Combo 01"},
           {"GroundPrefabs/Guitine", "GroundPrefabs/Armbar", "GroundPrefabs/Kneebar", "GroundPrefabs/Armbar",
            "GroundPrefabs/Guitine", "GroundPrefabs/Left Hammer", "GroundPrefabs/Throw Takedown"});
  eng::SaveFiles::Save("ALL_MY_MOVESTester.txt?tag=Guitine", 5);
  moves->Load_MY_Fighter(&fighter, p1, p2, false);
  // The style lists them as guillotine, armbar, kneebar, armbar, guillotine. They come out sorted
  // by kind, 1 armbar, 2 kneebar, 3 guillotine, with duplicates kept, while the hammer and the
  // throw go elsewhere.
  EXPECT_EQ(tackle->SubmissionList, (std::vector<int>{1, 1, 2, 3, 3}));
  const float mult = moves->DamageMultiplicator;
  // Both guillotine entries share one save key and so one level, which makes the result the same
  // whichever is written last: 320 × 1.75 / 6 × 1.02225, about 95.4.
  EXPECT_NEAR(contest->GuitineDmg_P1, mult * (5 / 6.666f + 1) * 320 / 6, 1e-2f);
  EXPECT_NEAR(contest->KneeBarDmg_P1, mult * 280 / 6, 1e-2f);
  EXPECT_EQ(opponent->SubmissionImage.size(), 5u);
  EXPECT_EQ(controller->TakeDownList, std::vector<int>{2});
  // The damage of a takedown sits one place below its number: the throw is 2 in TakeDownList and
  // has index 1 here.
  EXPECT_NEAR(tackle->TakeDownDamageF[1], mult * 500, 1e-2f);
  EXPECT_NEAR(tackle->Damage_LeftGroundHammer, mult * 50, 1e-3f);
  EXPECT_EQ(moves->My_GroundPunches.size(), 1u);
}

TEST_F(Load_MovesTest, TemplateFighterTakesItsSlotsAndTheStatFactor) {
  // Back from the fixture's 1000 to 100, so that the stats add up to the 500 used in the factor
  // below.
  fighter.Power = 100;
  fighter.Speed = 100;
  fighter.superpunches1 = SuperPunches1::LeftJab_Special;
  fighter.superpunches2 = SuperPunches2::LeftJab_Special;  // the same punch twice
  fighter.superpunches3 = SuperPunches3::BlitzHook;
  fighter.superkicks1 = SuperCombo1::Combo2;
  fighter.fightingStyle = FightingStyle::BRAWLER;
  // Takes no arguments and so can work only from the fighter's fields; the slots have to be
  // assigned before it, and the load comes after.
  fighter.CalcAvaiblePunches();
  moves->Load_CustomFighter(&fighter, p1, p2, false);

  const float mult = PlayerDamageMultiplier(100, 100, false);
  const float stat = 1 + 500 / 7000.0f;
  const std::vector<float>& dmg = input->AttackListDmg2;
  // Scaled once even though two slots name it.
  EXPECT_NEAR(dmg[100], -(mult * stat * 195), 1e-3f);
  EXPECT_NEAR(dmg[114], -(mult * stat * 360), 1e-3f);
  EXPECT_NEAR(dmg[14], -(mult * stat * 105), 1e-3f);
  EXPECT_FLOAT_EQ(dmg[105], -50);  // in the style, but not in the slots
  // The left jab fills two slots and each slot is added in two passes, hence 4; the blitz hook has
  // one slot and gets 2.
  EXPECT_EQ(Counts(input->SuperPunchesF), (std::map<int, int>{{100, 4}, {114, 2}}));
  EXPECT_EQ(input->SuperKicksF, (std::vector<int>{14, 14}));
  // BRAWLER's ground list: the strikes, a slam and a guillotine, all with the stat factor.
  EXPECT_EQ(controller->TakeDownList, std::vector<int>{1});
  EXPECT_EQ(tackle->SubmissionList, std::vector<int>{3});
  // The stat factor stands where a player-made fighter has the level factor of the move.
  EXPECT_NEAR(contest->GuitineDmg_P1, mult * stat * 320 / 6, 1e-3f);
  EXPECT_NEAR(tackle->Damage_LeftElbow, mult * stat * 50, 1e-3f);
  // The special order "K P K K P K K P K CD" gives the clinch move once.
  EXPECT_EQ(moves->My_Clinch.size(), 1u);
}

TEST_F(Load_MovesTest, ComputerSideGetsOnePassAndNoImages) {
  fighter.superkicks1 = SuperCombo1::Combo1;
  fighter.superkicks2 = SuperCombo2::Combo2;
  fighter.CalcAvaiblePunches();
  // The last argument marks the computer side. The lists still go to the input of the first object
  // passed, but submission damage lands in the contest's _P2 fields.
  moves->Load_CustomFighter(&fighter, p1, p2, true);
  EXPECT_EQ(Counts(input->SuperKicksF), (std::map<int, int>{{13, 1}, {14, 1}}));
  EXPECT_TRUE(opponent->KickImage.empty());
  EXPECT_TRUE(opponent->GroundImage.empty());
  EXPECT_GT(contest->ArmbarDmg_P2, 0);  // CLASSIC carries an armbar
  EXPECT_FLOAT_EQ(contest->ArmbarDmg_P1, 0);
}

TEST_F(Load_MovesTest, OnlineMultiplierAndBuildsAppend) {
  // Has to be set before the load, which works out the multiplier.
  spawn->MultiplayerBool = true;
  AddStyle("TestOnline", {"MovesPrefab/Combo 01"}, {});
  moves->Load_MY_Fighter(&fighter, p1, p2, false);
  EXPECT_NEAR(moves->DamageMultiplicator, 6.439f, 1e-4f);
  moves->Load_MY_Fighter(&fighter, p1, p2, false);
  // Two loads give 2 × 300 damages, so the second build's value for an id sits at id + 300 and a
  // lookup by id still reads the first build. The combo list holds 1 combo × 2 passes × 2 loads.
  EXPECT_EQ(input->AttackListDmg2.size(), 600u);
  EXPECT_EQ(input->SuperKicksF.size(), 4u);
  EXPECT_EQ(moves->My_Kicks.size(), 1u);  // its own lists start afresh
}

TEST_F(Load_MovesTest, MissingImagesKeepTheListsAligned) {
  // A combo whose image the sprite index does not list.
  nlohmann::json fields{{"Name", "Unlisted"}, {"BaseDamage", 40}, {"Attack_Int", 20}, {"ComboBool", true}};
  // Stored outside MovesPrefab, the folder BaseOf searches, so this stand-alone combo with id 20
  // cannot be mistaken for content there.
  eng::Resources::Add("TestMoves/Unlisted",
                      {{"name", "Unlisted"}, {"components", {{{"type", "Moves"}, {"fields", fields}}}}});
  AddStyle("TestImages", {"MovesPrefab/Combo 01", "TestMoves/Unlisted"}, {});
  moves->Load_MY_Fighter(&fighter, p1, p2, false);
  ASSERT_EQ(input->SuperKicksF.size(), 4u);
  // Entry i of KickImage belongs to entry i of SuperKicksF. A missing image must leave a null in
  // its place; skipping it would shift each later image onto the wrong combo.
  ASSERT_EQ(opponent->KickImage.size(), input->SuperKicksF.size());
  for (size_t i = 0; i < input->SuperKicksF.size(); ++i) {
    const eng::Sprite* s = opponent->KickImage[i];
    // The lists are shuffled, so the expected image is chosen by the id found at each position.
    if (input->SuperKicksF[i] == 13) {
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->name, "MoveSprites/Combo 01");
    } else {
      EXPECT_EQ(s, nullptr);
    }
  }
  // A combo without an image still gets its damage, 40 × 1.02225 or about 40.9.
  EXPECT_NEAR(input->AttackListDmg2[20], -(moves->DamageMultiplicator * 40), 1e-3f);
}

TEST_F(Load_MovesTest, ShuffleIsAPermutationDrawnFromTheWorldSeed) {
  std::vector<eng::GameObject*> list;
  for (int i = 0; i < 8; ++i) list.push_back(world.CreateObject("m" + std::to_string(i)));
  std::vector<eng::GameObject*> a = list;
  // The generator is set to the same seed before each shuffle; without the second call b would
  // continue the sequence and come out in an order of its own.
  eng::Random::Seed(42);
  moves->Fisher_Yates_CardDeck_Shuffle(a);
  std::vector<eng::GameObject*> b = list;
  eng::Random::Seed(42);
  moves->Fisher_Yates_CardDeck_Shuffle(b);
  EXPECT_EQ(a, b);
  // A shuffle may in principle return the original order, so this check leans on the fixed seed.
  EXPECT_NE(a, list);
  // Sorting by address destroys the order, so it comes after the order checks; equal sorted lists
  // then prove that nothing was lost or doubled.
  std::sort(a.begin(), a.end());
  std::sort(list.begin(), list.end());
  EXPECT_EQ(a, list);
  std::vector<eng::GameObject*> empty;
  EXPECT_TRUE(moves->Fisher_Yates_CardDeck_Shuffle(empty).empty());
}

}  // namespace
