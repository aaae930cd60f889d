/*
 * Checks how a fight is set up from stored choices. The first part calls the plain formulas with
 * literal numbers. The second loads the fight scene and reads what SpawnScript has written into
 * the fighters' health, input, tackle, AI and HUD components. Control runs one way: SetUp clears
 * the static stores and registers templates, a test then stores its mode, fighters and stats, and
 * Load comes last, because the scene takes these values while loading. Later changes to the stores
 * would not reach the fighters already built.
 */
#include "fighters/SpawnScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/Controller.h"
#include "fighters/CornerMiniGame.h"
#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "fighters/Load_Moves.h"
#include "fighters/LookAtScript.h"
#include "fighters/SpecialAbillities.h"
#include "fighters/Tackle.h"
#include "match/Ending.h"
#include "match/StartScript.h"
#include "platform/Animator.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace {

// ---------------------------------------------------------------- formulas

TEST(SpawnScriptFormulas, PlayerNumbersWithBoostsAndPermanentBoosts) {
  FighterStats f;
  f.Health = f.Power = f.Speed = f.Stamina = f.Defense = 200;
  struct Case {
    const char* name;
    int boost, permanent;
    float statFactor;  // every stat × this for the fight
    float total;
  };
  // Boost level and permanent percentage add up to one stat factor, 5 and 10 giving 1.15. The
  // total leaves the boosts out and instead loses the permanent percentage: 1000 − 10 % = 900.
  for (const Case c : {Case{"plain", 0, 0, 1, 1000}, Case{"permanent 10 %", 0, 10, 1.1f, 900},
                       Case{"boost level 3", 3, 0, 1.03f, 1000}, Case{"both", 5, 10, 1.15f, 900}}) {
    SCOPED_TRACE(c.name);
    const mma::PlayerNumbers n = mma::ComputePlayerNumbers(f, c.boost, c.permanent);
    const float s = 200 * c.statFactor;
    const float p = s / 2000;
    EXPECT_NEAR(n.life, s * 10, 1e-2f);
    EXPECT_NEAR(n.energy, s * 100 / 2000 + 100, 1e-4f);
    EXPECT_FLOAT_EQ(n.defence, 200);  // raw
    EXPECT_FLOAT_EQ(n.regularPunches, 50);
    // Plain case: p is 0.1, so (0.1 + 0.1 + 0.005) × 0.75 × −3 = −0.46125, the value checked again
    // below. The sign is negative because damage is added to life.
    EXPECT_NEAR(n.multiplyDmgValue, (p + 0.1f + s * p * 0.5f / 2000) * 0.75f * -3, 1e-5f);
    EXPECT_NEAR(n.defenceValue, 1 - s / 4750, 1e-5f);
    EXPECT_NEAR(n.totalStrength, c.total, 1e-2f);
  }
  const mma::PlayerNumbers plain = mma::ComputePlayerNumbers(f, 0, 0);
  EXPECT_FLOAT_EQ(plain.life, 2000);
  EXPECT_FLOAT_EQ(plain.energy, 110);
  EXPECT_NEAR(plain.defenceValue, 0.9579f, 1e-4f);
  EXPECT_NEAR(plain.multiplyDmgValue, -0.46125f, 1e-6f);
  EXPECT_EQ(mma::MaxStepsFor(plain.totalStrength), 33);
}

// The defence factor multiplies incoming damage, so it must stay positive. 6000 is held at 0.5,
// while 2000 gives about 0.58 and passes through unchanged.
TEST(SpawnScriptFormulas, PlayerDefenceFactorIsFlooredLikeTheOpponents) {
  FighterStats f;
  f.Defense = 6000;  // 1 − 6000/4750 would be negative: blows would heal
  EXPECT_FLOAT_EQ(mma::ComputePlayerNumbers(f, 0, 0).defenceValue, 0.5f);
  f.Defense = 2000;
  EXPECT_NEAR(mma::ComputePlayerNumbers(f, 0, 0).defenceValue, 1 - 2000 / 4750.0f, 1e-6f);
}

TEST(SpawnScriptFormulas, BodyFactors) {
  struct Case {
    int height;
    float muscle, fat, speed, damage, regen;
  };
  // The parts add up. Up to 180 cm gives speed 1.05 and damage 0.95, 181 to 190 swaps them, and
  // 191 gives speed 0.9 and damage 1.05. Muscle 51 or 60 takes 0.1 speed and 0.05 regeneration and
  // adds 0.05 damage. Fat 67 or 70 takes 0.2 speed and 0.1 regeneration and adds 0.05 damage; fat
  // 20 gives 0.2 speed and 0.1 regeneration. So the first row's speed is 0.95 − 0.1 − 0.2 = 0.65.
  for (const Case c : {Case{185, 60, 70, 0.65f, 1.15f, 0.85f}, Case{175, 40, 20, 1.25f, 0.95f, 1.1f},
                       Case{180, 0, 50, 1.05f, 0.95f, 1}, Case{181, 0, 50, 0.95f, 1.05f, 1},
                       Case{190, 51, 40, 0.85f, 1.1f, 0.95f}, Case{191, 0, 67, 0.7f, 1.1f, 0.9f}}) {
    SCOPED_TRACE(c.height);
    const mma::BodyFactors b = mma::BodyFactorsOf(c.height, c.muscle, c.fat);
    EXPECT_NEAR(b.speed, c.speed, 1e-5f);
    EXPECT_NEAR(b.damage, c.damage, 1e-5f);
    EXPECT_NEAR(b.regeneration, c.regen, 1e-5f);
  }
}

TEST(SpawnScriptFormulas, HeightsSpeedsAndNames) {
  // The player scales by height / 182.5. The opponent is first moved towards the player by the
  // difference / 1.75: 190 − 20 / 1.75 = 178.57, which gives 0.97847. This keeps the pair closer
  // in size than their real heights.
  mma::HeightScales s = mma::HeightScalesOf(170, 190);
  EXPECT_NEAR(s.player, 0.93151f, 1e-5f);
  EXPECT_NEAR(s.opponent, 0.97847f, 1e-5f);
  s = mma::HeightScalesOf(190, 170);
  EXPECT_NEAR(s.opponent, (170 + 20 / 1.75f) / 182.5f, 1e-5f);
  s = mma::HeightScalesOf(182, 182);
  EXPECT_NEAR(s.player, 182 / 182.5f, 1e-5f);
  EXPECT_NEAR(s.opponent, 182 / 182.5f, 1e-5f);

  // (0.015 + 0.711) × 2 = 1.452, so even a weak fighter keeps most of the speed and the stat adds
  // a little.
  EXPECT_NEAR(mma::SpeedFactor(100), (100 * 0.3f / 2000 + 0.711f) * 2, 1e-6f);
  // 32 plus one for each full 1000 of total strength: 999 adds nothing and 14000 adds 14.
  EXPECT_EQ(mma::MaxStepsFor(999), 32);
  EXPECT_EQ(mma::MaxStepsFor(14000), 46);
  EXPECT_EQ(mma::WithoutDigits("Rookie22"), "Rookie");
  // Digits go wherever they stand, but the space stays.
  EXPECT_EQ(mma::WithoutDigits("K1d 9"), "Kd ");
}

TEST(SpawnScriptFormulas, HeavyweightWarmUpRemovalStopsAtTheListEnd) {
  struct Case {
    std::vector<int> list, left;
  };
  // The second and the fourth entry go, as far as the list has them. The short lists check that
  // nothing past the end is erased.
  for (const Case& c : {Case{{10, 11, 12, 13, 14}, {10, 12, 14}}, Case{{10, 11, 12}, {10, 12}}, Case{{10, 11}, {10}},
                        Case{{10}, {10}}, Case{{}, {}}}) {
    std::vector<int> l = c.list;
    mma::RemoveHeavyweightWarmUps(l);
    EXPECT_EQ(l, c.left);
  }
}

// ---------------------------------------------------------------- the fight scene

nlohmann::json FighterTemplate(const std::string& name, nlohmann::json fields) {
  // A complete template as the resource loader expects it, so that a test names just the fields it
  // cares about. The surname ends in digits on purpose: the name plates must show it without them.
  nlohmann::json base{{"Name", name},        {"Surname", name + "42"},
                      {"CountryName", "US"}, {"Prefab_MeshName", "Base"},
                      {"Health", 300},       {"Power", 300},
                      {"Speed", 300},        {"Stamina", 300},
                      {"Defense", 300},      {"Height", 180},
                      {"weightclass", 0},    {"WeightClassString", "Lightweight"},
                      {"fightingStyle", 0},  {"FightinStyle_String", "CLASSIC"},
                      {"superpunches1", 1},  {"superkicks1", 2}};
  // update replaces a key that is already there, so the given fields win over the defaults.
  base.update(fields);
  return {{"name", name}, {"components", {{{"type", "FighterStats"}, {"fields", base}}}}};
}

// Holds the world and shortcuts to the components of both fighters. Load fills the shortcuts, so
// they are null before it and have to be renewed after another scene load. Some tests call SetUp
// again to run a second setup in the same world.
class SpawnScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saves and preferences are static, so leftovers of an earlier test would otherwise choose the
    // mode, boosts or ownership.
    eng::SaveFiles::DeleteAll();
    eng::Prefs::DeleteAll();
    eng::Resources::Add(
        "Fighters/TestPlayer",
        FighterTemplate("TestPlayer", {{"Height", 170}, {"Muscle", 60}, {"Fat", 10}, {"IdleFloat", 0}}));
    eng::Resources::Add("Fighters/TestRival", FighterTemplate("TestRival", {{"Health", 400},
                                                                            {"Power", 400},
                                                                            {"Speed", 400},
                                                                            {"Stamina", 400},
                                                                            {"Defense", 400},
                                                                            {"Height", 190},
                                                                            {"IdleFloat", 3},
                                                                            {"fightingStyle", 4},
                                                                            {"FightinStyle_String", "BRUISER"}}));
    eng::Resources::Add("Fighters/TestHeavy",
                        FighterTemplate("TestHeavy", {{"weightclass", 2}, {"WeightClassString", "Heavyweight"}}));
    eng::Prefs::SetString("Player1", "TestPlayer");
    eng::Prefs::SetString("Player2", "TestRival");
  }
  void Mode(const std::string& mode) { eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", mode); }

  mma::SpawnScript* Load(const char* scene = "MMA_GameScene") {
    // Uses EXPECT because gtest's ASSERT macros need a void function. A missing SpawnScript
    // returns null instead, and the caller's ASSERT_TRUE stops the test there.
    EXPECT_TRUE(world.LoadSceneNow(scene));
    eng::GameObject* c = world.Find("Controller");
    spawn = c ? c->GetComponent<mma::SpawnScript>() : nullptr;
    EXPECT_NE(spawn, nullptr);
    if (!spawn) return nullptr;
    p1 = spawn->Player1;
    p2 = spawn->Player2;
    h1 = p1->GetComponent<mma::HealthScript>();
    h2 = p2->GetComponent<mma::HealthScript>();
    in1 = p1->GetComponent<mma::InputScript>();
    in2 = p2->GetComponent<mma::InputScript>();
    ai = p2->GetComponent<mma::AICombat>();
    return spawn;
  }
  template <class T>
  T* OnController() const {
    return world.Find("Controller")->GetComponent<T>();
  }

  eng::World world{7};
  mma::SpawnScript* spawn = nullptr;
  eng::GameObject *p1 = nullptr, *p2 = nullptr;
  mma::HealthScript *h1 = nullptr, *h2 = nullptr;
  mma::InputScript *in1 = nullptr, *in2 = nullptr;
  mma::AICombat* ai = nullptr;
};

// Follows one fight through the components. The player has 300 in each stat and the opponent 400,
// so a value taken from the wrong side shows in the numbers.
TEST_F(SpawnScriptTest, TemplateFightersInAQuickFight) {
  Mode("QuickFight");
  ASSERT_TRUE(Load());
  ASSERT_EQ(spawn->Script_Prefab_Player1->Name, "TestPlayer");
  ASSERT_EQ(spawn->Script_Prefab_Player2->Name, "TestRival");

  // The player's numbers from the template's stats.
  EXPECT_FLOAT_EQ(h1->life, 3000);
  // Life is 300 × 10 and energy 300 × 100 / 2000 + 100 = 115.
  EXPECT_FLOAT_EQ(h1->StartLife, 3000);
  EXPECT_FLOAT_EQ(h1->StartEnergy, 115);
  EXPECT_FLOAT_EQ(h1->Defence, 300);
  EXPECT_NEAR(h1->DefenceValue, 1 - 300 / 4750.0f, 1e-6f);
  EXPECT_FLOAT_EQ(spawn->TotalStrengthP1, 1500);
  EXPECT_EQ(h1->MaxStepsCounter, 33);
  auto* t1 = p1->GetComponent<mma::Tackle>();
  EXPECT_TRUE(t1->enabled());
  EXPECT_FLOAT_EQ(t1->Damage_RegularPunches, 50);
  EXPECT_NEAR(t1->MultiplyDmgValue, (0.15f + 0.1f + 300 * 0.075f / 2000) * 0.75f * -3, 1e-6f);
  // A template fighter gets its body factors: 170 cm, muscle 60, fat 10.
  EXPECT_NEAR(h1->SpeedBoostF, 1.05f - 0.1f + 0.2f, 1e-5f);
  EXPECT_NEAR(h1->StaminaBoost, 1.05f, 1e-5f);
  // The player's damage factor is stored on the opponent's health component, where the player's
  // blows arrive: 0.95 for 170 cm plus 0.05 for the muscle.
  EXPECT_NEAR(h2->DamageBoostF, 0.95f + 0.05f, 1e-5f);
  // Speeds and dodges.
  const float g1 = mma::SpeedFactor(300), g2 = mma::SpeedFactor(400);
  // 300 × 20 / 2000 + 5 = 8. The opponent's formula further down uses 30 in place of 20, giving 11
  // for its 400.
  EXPECT_FLOAT_EQ(in1->DodgeChance, 300 * 20 / 2000.0f + 5);
  EXPECT_FLOAT_EQ(t1->Player1SpeedF, g1);
  EXPECT_FLOAT_EQ(t1->Player2SpeedF, g2);
  EXPECT_FLOAT_EQ(h1->PlayerSpeed, g1);
  EXPECT_FLOAT_EQ(h2->PlayerSpeed, g1);  // crossed: the opponent's health reads the player's speed
  auto* start = OnController<mma::StartScript>();
  EXPECT_FLOAT_EQ(start->Player1SpeedF, g1);
  EXPECT_FLOAT_EQ(start->Player2SpeedF, g2);
  EXPECT_EQ(h1->GroundPunchIntervall2, 8 - 3);  // the opponent's BRUISER ground steps
  EXPECT_EQ(h2->GroundPunchIntervall2, 8 - 1);

  // The opponent: quick-fight scaling is none, its numbers come from its stats.
  EXPECT_FLOAT_EQ(spawn->HealthP2, 400);
  EXPECT_FLOAT_EQ(h2->StartLife, 4000);
  EXPECT_FLOAT_EQ(h2->StartEnergy, 120);
  EXPECT_FLOAT_EQ(spawn->TotalStrengthP2, 2000);
  EXPECT_EQ(h2->MaxStepsCounter, 34);
  // A total of 2000 lies in the −2 band, and the same number must reach both the health component
  // and the movement.
  EXPECT_EQ(h2->MinusBlockToWeak, -2);
  EXPECT_EQ(p2->GetComponent<mma::AIMovement>()->ToWeakToBlockMoreInt, -2);
  EXPECT_FLOAT_EQ(ai->Blockchance, 400 * 55 / 2000.0f);
  // 0.7 × 2000 / 3000 is about 0.47. At this total the opponent also makes no counter attacks and
  // plays less cleverly.
  EXPECT_NEAR(ai->MoreAgressivF, 0.7f * 2000 / 3000, 1e-6f);
  EXPECT_TRUE(ai->noCounterAttacks);
  EXPECT_TRUE(ai->notSoSmart);
  EXPECT_FLOAT_EQ(in2->DodgeChance, 400 * 30 / 2000.0f + 5);
  EXPECT_FLOAT_EQ(ai->RandomGroundF, 50);
  EXPECT_EQ(ai->neededSpecialPunches, 5);
  EXPECT_EQ(ai->GroundFighterInt, 2);
  // A generic opponent's specials come from its style; takedown 3 becomes 1.
  EXPECT_EQ(ai->SuperPunchesF, (std::vector<int>{110, 111, 106}));
  EXPECT_EQ(ai->SuperKicksF, (std::vector<int>{22, 23}));
  EXPECT_EQ(ai->TakeDownList, (std::vector<int>{2, 1, 1}));  // throw, slam, trip

  // Damage lists: the opponent's special slots (100 and 14) carry the strength factor in quick fights.
  const float q = 400 / 2000.0f;
  // q is 0.2, so p = (0.2 + 0.1 + 0.02) × 0.85 × 1.45 = 0.3944. An ordinary entry is then −19.72,
  // and slot 100 is −(0.3944 × 195 × 1.2857), about −98.9. Entry 110 keeps a flat −50.
  const float p = (q + 0.1f + 400 * q * 0.5f / 2000) * 0.85f * 1.45f;
  ASSERT_EQ(in2->AttackListDmg2.size(), 300u);
  EXPECT_NEAR(in2->AttackListDmg2[5], -50 * p, 1e-4f);
  EXPECT_NEAR(in2->AttackListDmg2[100], -(p * 195 * (2000 / 7000.0f + 1)), 1e-3f);
  EXPECT_NEAR(in2->AttackListDmg2[14], -(p * 105 * (2000 / 7000.0f + 1)), 1e-3f);
  EXPECT_FLOAT_EQ(in2->AttackListDmg2[110], -50);
  ASSERT_EQ(in1->AttackListDmg2.size(), 300u);
  EXPECT_NEAR(OnController<mma::Load_Moves>()->DamageMultiplicator, mma::PlayerDamageMultiplier(300, 300, false),
              1e-6f);

  // Looks, names, idle stances, abilities, heights, the big celebration.
  EXPECT_EQ(world.Find("Fight/HUD/Player1/NamePlate")->GetComponent<eng::Text>()->text, "TestPlayer");
  EXPECT_EQ(world.Find("Fight/HUD/Player2/NamePlate")->GetComponent<eng::Text>()->text, "TestRival");
  EXPECT_FLOAT_EQ(p1->GetComponent<eng::Animator>()->GetFloat("IdleFloat"), 1);  // CLASSIC's idle
  EXPECT_FLOAT_EQ(p2->GetComponent<eng::Animator>()->GetFloat("IdleFloat"), 3);  // its own
  EXPECT_FLOAT_EQ(start->Player1_IdleFloat, 1);
  EXPECT_FLOAT_EQ(start->Player2_IdleFloat, 3);
  EXPECT_TRUE(p1->GetComponent<mma::SpecialAbillities>()->enabled());
  EXPECT_TRUE(p2->GetComponent<mma::SpecialAbillities>()->enabled());
  EXPECT_NEAR(p1->transform().localScale.x, 170 / 182.5f, 1e-5f);
  // The opponent's 190 cm are drawn towards the player's 170 first, so it stands taller, but by
  // less than the full 20 cm.
  EXPECT_NEAR(p2->transform().localScale.x, (190 - 20 / 1.75f) / 182.5f, 1e-5f);
  EXPECT_TRUE(OnController<mma::Ending>()->BigCelebrationBool);
  EXPECT_EQ(h1->SpecialGenerationList.size(), 10u);
  EXPECT_EQ(h2->SpecialGenerationList.size(), 10u);
}

// The fighter's model is created at load, and the colliders and effects placed in the scene move
// onto its bones, so that they follow the animation. The names and parents checked here are what
// ties them to the right limb.
TEST_F(SpawnScriptTest, ModelsCollidersAndPlaceholders) {
  Mode("QuickFight");
  ASSERT_TRUE(Load());
  eng::GameObject* model = eng::FindDeepChild(*p1, "Base(Clone)");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetComponent<eng::Animator>()->enabled(), false);  // the fighter's animator drives it
  EXPECT_NE(h1->PlayerMeshM, nullptr);
  // Gives "none" for a missing object or parent, so a wrong path fails the comparison instead of
  // dereferencing null.
  const auto parentName = [](const char* path, eng::World& w) {
    eng::GameObject* o = w.Find(path);
    return o && o->transform().parent() ? o->transform().parent()->gameObject()->name : std::string("none");
  };
  EXPECT_EQ(parentName("Fight/Player1/Base(Clone)/mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/BodyColliderPlayer1",
                       world),
            "mixamorig:Spine1");
  EXPECT_NE(eng::FindDeepChild(*eng::FindDeepChild(*p1, "mixamorig:LeftHand"), "LeftArmPlayer1"), nullptr);
  EXPECT_NE(eng::FindDeepChild(*eng::FindDeepChild(*p2, "mixamorig:RightHand"), "RightArm_Player2"), nullptr);
  EXPECT_NE(eng::FindDeepChild(*eng::FindDeepChild(*p2, "mixamorig:Head"), "BloodDrops_Player2"), nullptr);
  eng::GameObject* glass = world.Find("Glass");
  ASSERT_NE(glass, nullptr);
  EXPECT_EQ(glass->transform().parent()->gameObject()->name, "Bip001 R Hand");
  // The dummies are looked up after one step, so a removal that takes effect during the first
  // frame counts too.
  world.Step(1.0f / 60);
  EXPECT_EQ(eng::FindDeepChild(*p1, "Player1_Dummy_Rig"), nullptr);
  EXPECT_EQ(eng::FindDeepChild(*p2, "Player2_Dummy_Mesh"), nullptr);
}

TEST_F(SpawnScriptTest, FacingAndDistanceAfterTheFirstPhysicsSteps) {
  Mode("QuickFight");
  ASSERT_TRUE(Load());
  auto* look1 = p1->GetComponent<mma::LookAtScript>();
  auto* look2 = p2->GetComponent<mma::LookAtScript>();
  // Distance is still 0 directly after loading. Code that needs it must wait for the physics steps
  // that the loop below runs.
  EXPECT_FLOAT_EQ(look1->Distance, 0);
  while (world.clock.fixedSteps < 3) world.Step(1.0f / 60);
  const eng::Vec3 a = p1->transform().position(), b = p2->transform().position();
  EXPECT_NEAR(look1->Distance, eng::Distance(a, b), 0.05f);
  EXPECT_NEAR(look1->Distance, 1.3f, 0.1f);
  EXPECT_NEAR(look2->Distance, look1->Distance, 0.05f);
  eng::Vec3 toward = b - a;
  // Height is dropped so that just the direction on the floor counts. A dot product above 0.98
  // means facing the other fighter within about 11 degrees, and the opponent looks the opposite
  // way.
  toward.y = 0;
  EXPECT_GT(eng::Dot(p1->transform().forward(), toward.Normalized()), 0.98f);
  EXPECT_LT(eng::Dot(p2->transform().forward(), toward.Normalized()), -0.98f);
}

// An owned fighter is read from its saved record, 100 per stat, and not from its template's 300.
// The second half loads the same name without ownership and gets the template's numbers.
TEST_F(SpawnScriptTest, OwnedFighterTakesItsRecordBoostsAndKeepsTheSceneBodyFactors) {
  Mode("QuickFight");
  eng::Resources::Add(
      "Fighters/TestOwned",
      FighterTemplate("TestOwned", {{"Your_Customize_Fighter_LW", true}, {"Height", 200}, {"Fat", 90}}));
  owned_fighters::Add("TestOwned");
  for (const char* stat : {"Health", "Power", "Speed", "Stamina", "Defense"}) {
    eng::SaveFiles::Save(fighter_record::Path("TestOwned", stat), 100.0f);
  }
  eng::SaveFiles::Save(fighter_record::Path("TestOwned", "Name"), "TestOwned");
  eng::SaveFiles::Save(fighter_record::Path("TestOwned", "Surname"), "Owner7");
  eng::SaveFiles::Save(fighter_record::Path("TestOwned", "fightingStyle"), "STANDARD");
  eng::SaveFiles::Save(fighter_record::Path("TestOwned", "fightingStyleInt"), 1);
  // Boost level 4 and the permanent 6 % below make a stat factor of 1.10, so life is 100 × 1.10 ×
  // 10 = 1100 and energy 105.5. The total takes off the permanent part alone: 500 − 30 = 470.
  eng::SaveFiles::Save(fighter_record::Path("TestOwned", "Boosts"), 4);
  eng::Prefs::SetInt("PermanentBoost" + std::string("TestOwned"), 6);
  eng::Prefs::SetString("Player1", "TestOwned");
  ASSERT_TRUE(Load());

  EXPECT_NE(spawn->Player1_Prefab_GO, nullptr);
  EXPECT_EQ(spawn->Load_All_Boosts, 4);
  // The boosts last for one fight: loading it takes them over and writes 0 back. The default of −1
  // shows that the entry is stored and not merely missing.
  EXPECT_EQ(eng::SaveFiles::LoadInt(fighter_record::Path("TestOwned", "Boosts"), -1), 0);  // spent
  EXPECT_NEAR(h1->StartLife, 100 * 1.10f * 10, 1e-2f);
  EXPECT_NEAR(h1->StartEnergy, 110 * 100 / 2000.0f + 100, 1e-4f);
  EXPECT_NEAR(spawn->TotalStrengthP1, 500 - 500 * 0.06f, 1e-3f);
  // No body factors for an owned fighter: both health components keep the scene's values.
  EXPECT_FLOAT_EQ(h1->SpeedBoostF, 1);
  EXPECT_FLOAT_EQ(h1->StaminaBoost, 1);
  EXPECT_FLOAT_EQ(h2->DamageBoostF, 1);
  EXPECT_EQ(world.Find("Fight/HUD/Player1/NamePlate")->GetComponent<eng::Text>()->text, "Owner");
  // A player-made fighter's specials come from its style (STANDARD: 100, 101, 106; three combos).
  EXPECT_EQ(in1->SuperPunchesF.size(), 6u);
  EXPECT_EQ(in1->SuperKicksF.size(), 6u);
  EXPECT_NEAR(OnController<mma::Load_Moves>()->DamageMultiplicator, mma::PlayerDamageMultiplier(100, 100, false),
              1e-6f);

  // The same fighter as a template (not owned) gets its body factors: 200 cm, fat 90.
  SetUp();
  eng::Prefs::SetString("Player1", "TestOwned");
  ASSERT_TRUE(Load());
  EXPECT_NEAR(h1->SpeedBoostF, 0.9f - 0.2f, 1e-5f);
  EXPECT_NEAR(h2->DamageBoostF, 1.05f + 0.05f, 1e-5f);
  // Five times the template's 300, which proves that the old record no longer counts.
  EXPECT_FLOAT_EQ(spawn->TotalStrengthP1, 1500);
}

TEST_F(SpawnScriptTest, CareerStageScalesTheOpponentAndSetsItsKnobs) {
  Mode("Career");
  eng::Prefs::SetString("Current_Career_Fighter", "My_LW_Fighter");
  // The file name is the stored career fighter's name followed by "Career.txt", so both entries
  // have to agree.
  eng::SaveFiles::Save("My_LW_FighterCareer.txt?tag=CareerStage", 9);
  ASSERT_TRUE(Load());
  EXPECT_FLOAT_EQ(spawn->OverallMultiplicator, 1.1f);
  EXPECT_NEAR(spawn->HealthP2, 272.16f, 0.01f);
  EXPECT_NEAR(spawn->TotalStrengthP2, 1496.88f, 0.01f);
  EXPECT_EQ(h2->MinusBlockToWeak, -3);
  EXPECT_FLOAT_EQ(ai->MoreAgressivF, -0.75f);
  // Life comes from the scaled stat without the overall factor: 272.16 × 10. The total above does
  // include it, 1360.8 × 1.1.
  EXPECT_NEAR(h2->StartLife, 2721.6f, 0.1f);
  EXPECT_EQ(spawn->CheckGameMode, "Career");
}

TEST_F(SpawnScriptTest, ChallengeTournamentAndLeagueModes) {
  Mode("LW_Challenge");
  eng::Prefs::SetInt("My_Slected_Opponent_Stage", 5);
  ASSERT_TRUE(Load());
  EXPECT_TRUE(spawn->ChallangeBool);
  // The five stats are equal, so one times five is the sum. The player's total is 1500, so the
  // target is 1.45 × 1500 = 2175, or 435 per stat.
  EXPECT_NEAR(spawn->HealthP2 * 5, (5 * 0.088f + 1.01f) * 1500, 0.05f);
  // Outside quick fights, career and online, specials carry no strength factor.
  const float q = spawn->PowerP2 / 2000;
  const float p = (q + 0.1f + spawn->SpeedP2 * q * 0.5f / 2000) * 0.85f * 1.45f;
  EXPECT_NEAR(in2->AttackListDmg2[100], -(p * 195), 1e-3f);

  SetUp();
  Mode("HW_Tournament");
  eng::Prefs::SetInt("My_Slected_Opponent_Stage_Tournament", 1);
  // The strength is divided as an integer, so 199 counts as 1 and the target is (1.2 × 1 + 1.1) ×
  // 1500 = 3450.
  eng::Prefs::SetInt("Player2_Tournament_Strength", 199);  // 199 / 100 = 1
  ASSERT_TRUE(Load());
  EXPECT_TRUE(spawn->TournamentBool);
  EXPECT_NEAR(spawn->HealthP2 * 5, ((1 + 0.2f) * 1 + 1.1f) * 1500, 0.05f);

  SetUp();
  Mode("CyberLeague");
  // Five different values, so two stats swapped on the way from the save to the fighter would be
  // noticed.
  for (const auto& [tag, v] : {std::pair{"Health", 900.0f}, std::pair{"Stamina", 800.0f}, std::pair{"Defense", 700.0f},
                               std::pair{"Power", 600.0f}, std::pair{"Speed", 500.0f}}) {
    eng::SaveFiles::Save(std::string("My_Cyber_League_Current_Opponent.txt?tag=") + tag, v);
  }
  ASSERT_TRUE(Load());
  EXPECT_TRUE(spawn->LeagueBool);
  EXPECT_FLOAT_EQ(spawn->Script_Prefab_Player2->Health, 900);  // written into the fighter data
  EXPECT_FLOAT_EQ(spawn->Script_Prefab_Player2->Speed, 500);
  EXPECT_FLOAT_EQ(spawn->DefenceP2, 700);
  EXPECT_FLOAT_EQ(in2->DodgeChance, 500 * 30 / 2000.0f + 5);
}

// SetUp has cleared the saves and Mode is not called, so the mode name is empty. The opponent then
// fights with the template's stats, and slot 100 stays at the flat −50.
TEST_F(SpawnScriptTest, NoModeEntryLeavesTheOpponentsSpecialsUnscaled) {
  ASSERT_TRUE(Load());
  EXPECT_TRUE(spawn->CheckGameMode.empty());
  EXPECT_FALSE(spawn->MultiplayerBool);
  EXPECT_FLOAT_EQ(in2->AttackListDmg2[100], -50);
  EXPECT_FLOAT_EQ(spawn->HealthP2, 400);
}

TEST_F(SpawnScriptTest, LegendsEventIsConsumedAndScalesByTier) {
  Mode("Career");
  eng::SaveFiles::Save("My_LW_FighterCareer.txt?tag=CareerStage", 30);
  eng::Prefs::SetString("Current_Career_Fighter", "My_LW_Fighter");
  // The event is a one-time flag. Loading the fight sets it to 0, so a later career fight uses its
  // stage again.
  eng::Prefs::SetInt("!CWL_EVENT", 1);
  eng::Prefs::SetString("!CWL_MATCH", "GOLD");
  ASSERT_TRUE(Load());
  EXPECT_TRUE(spawn->clashBool);
  EXPECT_TRUE(spawn->clashGold);
  EXPECT_EQ(eng::Prefs::GetInt("!CWL_EVENT", -1), 0);
  EXPECT_FLOAT_EQ(spawn->HealthP2, 600);  // 1.5 × the template, whatever the career stage
}

TEST_F(SpawnScriptTest, HeavyweightsShortenTheWarmUpsAndCancelTheBigCelebration) {
  eng::Prefs::SetString("Player1", "TestHeavy");
  ASSERT_TRUE(Load());
  // The player's weight decides the warm-ups: entries 2 and 4 of the five go. A heavyweight
  // opponent alone leaves the list whole, as the second half shows, but either one cancels the big
  // celebration.
  EXPECT_EQ(OnController<mma::StartScript>()->WarmingUpList, (std::vector<int>{1, 3, 5}));
  EXPECT_FALSE(OnController<mma::Ending>()->BigCelebrationBool);

  SetUp();
  eng::Prefs::SetString("Player2", "TestHeavy");
  ASSERT_TRUE(Load());
  EXPECT_EQ(OnController<mma::StartScript>()->WarmingUpList, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(OnController<mma::Ending>()->BigCelebrationBool);
}

class SpawnScriptOnlineTest : public SpawnScriptTest {
 protected:
  // Stores what an online fight needs before loading: the mode, the tier, the opponent's five
  // stats and its surname. The stats differ from each other and from both templates, so their
  // source is clear in the results.
  void Online(int tier) {
    Mode("Multiplayer");
    eng::Prefs::SetInt("MultiplayerEvent", tier);
    for (const auto& [key, v] :
         {std::pair{"Fake_Health", 500.0f}, std::pair{"Fake_Power", 600.0f}, std::pair{"Fake_Defence", 400.0f},
          std::pair{"Fake_Speed", 300.0f}, std::pair{"Fake_Stamina", 200.0f}}) {
      eng::Prefs::SetFloat(key, v);
    }
    eng::SaveFiles::Save(fighter_record::Path("MultiplayerOpponent", "Surname"), "Rival99");
  }
};

// Player2 still names TestRival in the preferences, but online the opponent is the generated one
// and its stats come from the Fake_ entries. Dodging is switched off on both sides.
TEST_F(SpawnScriptOnlineTest, OnlineFightUsesTheGeneratedOpponentAndTheTier) {
  Online(3);
  eng::Prefs::SetString("!MP_USERNAME", "Champ2000");
  ASSERT_TRUE(Load());
  EXPECT_TRUE(spawn->MultiplayerBool);
  EXPECT_EQ(spawn->Script_Prefab_Player2->Name, "MultiplayerOpponent");
  EXPECT_FLOAT_EQ(spawn->HealthP2, 500);
  EXPECT_FLOAT_EQ(spawn->SpeedP2, 300);
  EXPECT_EQ(world.Find("Fight/HUD/Player2/NamePlate")->GetComponent<eng::Text>()->text, "Rival");
  EXPECT_EQ(world.Find("Fight/HUD/Player1/NamePlate")->GetComponent<eng::Text>()->text, "TestPlayer");  // not owned
  EXPECT_FLOAT_EQ(in1->DodgeChance, 0);
  EXPECT_FLOAT_EQ(in2->DodgeChance, 0);
  EXPECT_TRUE(ai->MultiplayerBool);
  EXPECT_FLOAT_EQ(ai->RandomGroundF, 70);
  // Three per tier plus 1.7: 3 × 3 + 1.7.
  EXPECT_FLOAT_EQ(ai->MoreAgressivF, 10.7f);
  EXPECT_EQ(h2->counterat, 0);
  EXPECT_TRUE(h2->Multiplayerbool);
  EXPECT_TRUE(in1->Multiplayerbool);
  EXPECT_EQ(h1->MaxStepsCounter, 100);
  EXPECT_EQ(h2->MaxStepsCounter, 100);
  EXPECT_FLOAT_EQ(h2->critcialMultiplayerregen, 3 * 0.025f);
  auto* contest = spawn->AI_CornerMinigame;
  ASSERT_NE(contest, nullptr);
  EXPECT_TRUE(contest->Multiplayerbool);
  // Tier 3's row of the table replaces the contest's own numbers.
  EXPECT_EQ(contest->PlayerGetTackledContinue_Counter, 3);
  EXPECT_EQ(contest->AI_TackleStrength, 3);
  // Agressiv is drawn from 0 to 99, so the test checks the bands and not one value. At this tier
  // 50 to 75 is medium and 76 or more is defensive, and the two flags must match whatever was
  // drawn.
  EXPECT_GE(spawn->Agressiv, 0);
  EXPECT_LT(spawn->Agressiv, 100);
  auto* move = p2->GetComponent<mma::AIMovement>();
  EXPECT_EQ(move->MediumDefensiv, spawn->Agressiv >= 50 && spawn->Agressiv <= 75);
  EXPECT_EQ(move->DefensivBool, spawn->Agressiv >= 76);
  // The block chance gets at most 299 / 12.5 + 3 × 5 on top of the offline value.
  const float offline = 400 * 55 / 2000.0f;
  EXPECT_GE(ai->Blockchance, offline);
  // The base is 11, and the largest bonus is 23.92 + 15, so the chance stays below about 49.9.
  EXPECT_LE(ai->Blockchance, offline + 299 / 12.5f + 15 + 1e-3f);

  // The rebuilt damage list covers every id, and the specials replace their entries.
  const float q = 600 / 2000.0f;
  // q is 0.3, so f = (0.3 + 0.06 + 0.0225) × 0.75 × 9.4, about 2.697, and an ordinary entry is
  // about −134.8. A special must be lower still, because a more negative entry means more damage.
  const float f = (q + 0.06f + 300 * q * 0.5f / 2000) * 0.75f * 9.4f;
  ASSERT_EQ(in2->AttackListDmg2.size(), 300u);
  EXPECT_NEAR(in2->AttackListDmg2[1], f * -50, 1e-3f);
  EXPECT_NEAR(in2->AttackListDmg2[299], f * -50, 1e-3f);
  ASSERT_FALSE(ai->SuperPunchesF.empty());
  const int special = ai->SuperPunchesF.front();
  EXPECT_LT(in2->AttackListDmg2[special], f * -50);
}

// Without the versus screen's stats the opponent would start at life 0: the fight is refused, goes
// back to the online menu and books nothing, however long the scene runs.
TEST_F(SpawnScriptOnlineTest, AnOnlineFightWithoutOpponentStatsDoesNotStart) {
  struct Case {
    const char* name;
    const char* unset;  // the one key left out, or null for a life of 0
  };
  // A single missing key counts as much as a missing set, and a stored life of 0 is refused as
  // well, so the check cannot rest on the keys' presence alone.
  const Case cases[] = {{"no stats at all", "all"}, {"no speed", "Fake_Speed"}, {"life 0", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Prefs::DeleteAll();
    SetUp();
    Online(3);
    if (!c.unset) {
      eng::Prefs::SetFloat("Fake_Health", 0);
    } else if (std::string(c.unset) == "all") {
      for (const char* k : {"Fake_Health", "Fake_Power", "Fake_Defence", "Fake_Speed", "Fake_Stamina"}) {
        eng::Prefs::DeleteKey(k);
      }
    } else {
      eng::Prefs::DeleteKey(c.unset);
    }
    std::vector<std::string> errors;
    // The listener holds a reference to errors, so it has to be removed before this round of the
    // loop ends.
    const int listener = eng::Log::AddListener([&](const eng::LogLine& line) {
      if (line.level == eng::LogLevel::Error) errors.push_back(line.text);
    });
    // Loads the scene directly, because Load would go on to collect fighter components that a
    // refused fight is not about.
    ASSERT_TRUE(world.LoadSceneNow("MMA_GameScene"));
    spawn = world.Find("Controller")->GetComponent<mma::SpawnScript>();
    EXPECT_TRUE(spawn->fightRefused());
    EXPECT_EQ(spawn->Script_Prefab_Player2, nullptr);
    // Runs for at most 20 s of game time and stops as soon as another scene is active.
    for (int i = 0; i < 60 * 20 && world.ActiveSceneName() == "MMA_GameScene"; ++i) world.Step(1.0f / 60);
    eng::Log::RemoveListener(listener);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("Online fight refused"), std::string::npos) << errors.front();
    // The Controller goes away with the fight scene, so it is asked about the ending only if it is
    // still there.
    if (eng::GameObject* c2 = world.Find("Controller")) {
      EXPECT_FALSE(c2->GetComponent<mma::Ending>()->endStarted());
    }
    EXPECT_EQ(eng::Prefs::GetInt("MultiplayerWins"), 0);
    EXPECT_EQ(eng::Prefs::GetInt("MultiplayerLooses"), 0);
  }
}

TEST_F(SpawnScriptOnlineTest, FirstSixLowTierFightsAreSofter) {
  for (int fight = 0; fight < 7; ++fight) {
    SCOPED_TRACE(fight);
    // Read before the load, because loading the fight raises the counter.
    const int eventC = eng::Prefs::GetInt("EventC");
    Online(1);
    // Every round gets its own world with another seed, while the counter carries on through the
    // static preferences.
    eng::World w{static_cast<std::uint64_t>(fight + 1)};
    ASSERT_TRUE(w.LoadSceneNow("MMA_GameScene"));
    auto* s = w.Find("Controller")->GetComponent<mma::SpawnScript>();
    auto* health = s->Player2->GetComponent<mma::HealthScript>();
    auto* combat = s->Player2->GetComponent<mma::AICombat>();
    if (fight < 6) {
      EXPECT_EQ(health->counterat, 3);
      EXPECT_FLOAT_EQ(combat->MoreAgressivF, 3.7f);
      EXPECT_EQ(eng::Prefs::GetInt("EventC"), eventC + 1);
    } else {
      EXPECT_EQ(health->counterat, 1);
      EXPECT_FLOAT_EQ(combat->MoreAgressivF, 4.7f);
      EXPECT_EQ(eng::Prefs::GetInt("EventC"), 6);
    }
    EXPECT_EQ(s->AI_CornerMinigame->Player_On_Ground_Counter, 6);
    EXPECT_FALSE(s->Player2->GetComponent<mma::AIMovement>()->DefensivBool);  // never at tier 1
  }
}

TEST_F(SpawnScriptOnlineTest, TierZeroLogsNothingForTheTable) {
  // Puts the softer fights behind, so that the numbers below come from tier 0 alone.
  eng::Prefs::SetInt("EventC", 6);
  Online(0);
  ASSERT_TRUE(Load());
  EXPECT_EQ(h2->counterat, 1);
  EXPECT_FLOAT_EQ(ai->MoreAgressivF, 1.7f);
  // Tier 0 has no row in the table, so nothing is drawn and the contest keeps the values it came
  // with. The aggression is the bare base, 0 × 3 + 1.7.
  EXPECT_EQ(spawn->Agressiv, 0);
  EXPECT_EQ(spawn->AI_CornerMinigame->Player_On_Ground_Counter, 4);  // the contest's own value
}

TEST_F(SpawnScriptTest, TutorialBuildsItsOwnPairWithoutAbilities) {
  // Copies the real fight scene, turns on the one switch and registers the copy under its own
  // name, so the tutorial is tested with the same objects and the original scene stays as it is.
  std::ifstream in(eng::Resources::FullPath("Scenes/MMA_GameScene"));
  nlohmann::json scene = nlohmann::json::parse(in);
  for (auto& child : scene["objects"][0]["children"]) {
    if (child["name"] != "Controller") continue;
    for (auto& c : child["components"]) {
      if (c["type"] == "SpawnScript") c["fields"]["TutorialBool"] = true;
    }
  }
  eng::Resources::Add("Scenes/TestTutorialFight", scene);
  // A saved ability is present on purpose: the tutorial has to leave both ability components off
  // in spite of it. It also ignores the fighters stored in the preferences and brings its own
  // pair.
  eng::Prefs::SetInt("ExtraBlock_Bool", 1);
  ASSERT_TRUE(Load("TestTutorialFight"));
  EXPECT_EQ(spawn->Script_Prefab_Player1->Name, "Tutorial_Player");
  EXPECT_EQ(spawn->Script_Prefab_Player2->Name, "Tutorial_Opponent");
  EXPECT_FALSE(p1->GetComponent<mma::SpecialAbillities>()->enabled());
  EXPECT_FALSE(p2->GetComponent<mma::SpecialAbillities>()->enabled());
  EXPECT_FLOAT_EQ(ai->Blockchance, 0);
}

// The abilities of the created lightweight are stored as numbers in the preferences and become
// flags on its ability component during loading.
TEST_F(SpawnScriptTest, CreatedLightweightRaisesItsSavedAbilities) {
  eng::Prefs::SetString("Player1", "My_LW_Fighter");
  eng::Prefs::SetInt("ExtraTimeDodge_Bool", 1);
  eng::Prefs::SetInt("BigStepBackward_Bool", 2);  // only 1 means owned
  ASSERT_TRUE(Load());
  auto* abilities = p1->GetComponent<mma::SpecialAbillities>();
  EXPECT_TRUE(abilities->ExtraTimeDodge_Bool);
  EXPECT_FALSE(abilities->BigStepBackward_Bool);
  // The flag is there after loading, but its effect on the Controller, 0.5 of extra dodge time, is
  // checked after a first frame has run.
  world.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(OnController<mma::Controller>()->ExtraTimeDodgeF, 0.5f);
}

}  // namespace
