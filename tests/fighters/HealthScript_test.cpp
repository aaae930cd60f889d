#include "fighters/HealthScript.h"

#include <gtest/gtest.h>

#include <cmath>

#include "FightFixture.h"
#include "fighters/AICombat.h"
#include "fighters/Tackle.h"

namespace {

using mma::ComputeStrikeDamage;
using mma::StrikeDamage;

// ----------------------------------------------------------------------------- the formula

struct DamageCase {
  const char* what;
  StrikeDamage in;
  float expected;  // life change of the computer opponent
};

class HealthScriptDamage : public ::testing::TestWithParam<DamageCase> {};

StrikeDamage Strike(float energy, float pool = 500, bool combo = false, int step = 0, float extra = 1,
                    float boost = 1) {
  StrikeDamage s;
  s.lifeFloat2 = -50;
  s.defenceValue = 0.8f;
  s.energy = energy;
  s.startEnergy = pool;
  s.comboRunning = combo;
  s.comboCounter = step;
  s.extraDamage = extra;
  s.damageBoost = boost;
  return s;
}

TEST_P(HealthScriptDamage, Formula) {
  const DamageCase& c = GetParam();
  EXPECT_NEAR(ComputeStrikeDamage(c.in).damage, c.expected, 0.002f) << c.what;
}

// X = -41; d = S x E x B x (X + c X) x 0.7 x 0.666.
INSTANTIATE_TEST_SUITE_P(
    Table, HealthScriptDamage,
    ::testing::Values(DamageCase{"full pool", Strike(500), -38.216f}, DamageCase{"empty pool", Strike(0), -50.958f},
                      DamageCase{"half pool", Strike(250), -44.587f},
                      DamageCase{"combo step 1", Strike(500, 500, true, 1), -40.127f},
                      DamageCase{"combo step 3", Strike(500, 500, true, 3), -43.950f},
                      DamageCase{"combo step 4 counts as none", Strike(500, 500, true, 4), -38.216f},
                      DamageCase{"counter outside a combo", Strike(500, 500, false, 2), -38.216f},
                      DamageCase{"extra-damage window", Strike(500, 500, false, 0, 1.5f), -57.324f},
                      DamageCase{"extra factor below 1 is raised", Strike(500, 500, false, 0, 0.5f), -38.216f},
                      DamageCase{"body-build factor", Strike(500, 500, false, 0, 1, 1.2f), -45.859f}));

TEST(HealthScriptDamageParts, DefendedValueIsOnePointMore) {
  const mma::StrikeResult r = ComputeStrikeDamage(Strike(500));
  EXPECT_FLOAT_EQ(r.defended, -41);
  EXPECT_NEAR(r.staminaFactor, 0.99967f, 1e-5f);
  EXPECT_FLOAT_EQ(r.comboFactor, 1);
}

// ------------------------------------------------------------------------- knock-down roll

TEST(HealthScriptKnockDownRoll, ChanceOfTheKnockOut) {
  struct Case {
    float lifeShare, chance;
  } cases[] = {{0.9f, 0}, {0.8f, 0.001f}, {0.5f, 0.076f}, {0.2f, 0.151f}, {0.0001f, 0.2f}};
  for (const Case& c : cases) {
    int out = 0;
    for (int b = 0; b < 1000; ++b) out += mma::KnockDownRollGoesDown(c.lifeShare * 1000, 1000, b) ? 0 : 1;
    EXPECT_NEAR(out / 1000.0f, c.chance, 1e-6f) << c.lifeShare;
  }
  EXPECT_EQ(mma::KnockDownRollGoesDown(1, 1000, 199), false);
  EXPECT_EQ(mma::KnockDownRollGoesDown(1, 1000, 200), true);
}

// --------------------------------------------------------------------------- in the scene

class HealthScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = fightfix::MakeScene(world, 3.0f);
    fightfix::Run(world, 0.05f);
  }
  mma::HealthScript& ai() { return *scene.p2.health; }
  mma::HealthScript& player() { return *scene.p1.health; }
  // The player's blow on the computer opponent, without the animation.
  void StrikeAI(float amount = -50, int id = 1) {
    ai().LifeFloat2 = amount;
    ai().KOInt = ai().KOInteger = id;
    ai().GetLife2();
  }
  eng::World world{5};
  fightfix::Scene scene;
};

TEST_F(HealthScriptTest, StartValues) {
  EXPECT_FLOAT_EQ(ai().life, 1000);
  EXPECT_FLOAT_EQ(ai().MaxEnergyPool, 500);
  EXPECT_FLOAT_EQ(ai().RecovyryRegenHealth, 0.8f);
  EXPECT_FLOAT_EQ(ai().energyRegen2, 500.0f / 750 + 1);
}

TEST_F(HealthScriptTest, EveryFighterStartsWith250Stamina) {
  eng::World w(1);
  fightfix::Scene s = fightfix::MakeScene(w, 3);
  s.p1.health->StartEnergy = 900;
  s.p2.health->StartEnergy = 100;
  fightfix::Run(w, 0.05f);
  EXPECT_NEAR(s.p1.health->energy, 250, 10);
  EXPECT_FLOAT_EQ(s.p2.health->energy, 100);  // clamped to its pool at the first step
}

TEST_F(HealthScriptTest, StrikeOnEachSide) {
  ai().energy = 500;
  StrikeAI();
  EXPECT_NEAR(ai().life, 1000 - 38.216f, 0.01f);
  player().energy = 500;
  player().LifeFloat2 = -50;
  player().KOInt = 1;
  player().GetLife2();
  EXPECT_NEAR(player().life, 1000 - 40.127f, 0.01f);
  EXPECT_EQ(scene.p1.input->TotalPunches, 1);
  EXPECT_EQ(scene.p1.input->RoundHits, 1);
}

TEST_F(HealthScriptTest, RecoverableBandGrowsAndIsCapped) {
  StrikeAI();
  EXPECT_NEAR(ai().RecorveryDamage, 41 * 0.4f, 1e-3f);
  for (int i = 0; i < 20; ++i) StrikeAI();
  EXPECT_FLOAT_EQ(ai().RecorveryDamage, 150);
}

TEST_F(HealthScriptTest, LifeReturnsAfterTwoQuietSecondsAtMostTheBand) {
  StrikeAI();
  const float hit = ai().life;
  const float band = ai().RecorveryDamage;
  fightfix::Run(world, 1.9f);
  EXPECT_FLOAT_EQ(ai().life, hit);
  fightfix::Run(world, 0.3f);
  EXPECT_GT(ai().life, hit);
  EXPECT_NEAR(ai().life - hit + ai().RecorveryDamage, band, 1e-3f);
  fightfix::Run(world, 20);
  EXPECT_NEAR(ai().life, hit + band, 1e-3f);
  EXPECT_FLOAT_EQ(ai().RecorveryDamage, 0);
}

TEST_F(HealthScriptTest, NoRecoveryWhenTired) {
  StrikeAI();
  ai().StartEnergy = 15;  // stamina clamps below 20
  const float hit = ai().life;
  fightfix::Run(world, 3);
  EXPECT_FLOAT_EQ(ai().life, hit);
}

TEST_F(HealthScriptTest, RecoveryStepNeverTakesLifeBack) {
  ai().life = 500;
  ai().RecorveryDamage = 0.1f;
  ai().RecoveryDamageF(0.8f);
  EXPECT_FLOAT_EQ(ai().life, 500.1f);
  EXPECT_FLOAT_EQ(ai().RecorveryDamage, 0);
}

TEST_F(HealthScriptTest, BlockedStrikesTakeNothingAndTheSecondBreaksTheGuard) {
  scene.p2.anim->SetBool("BlockUp", true);
  const float life = ai().life, energy = ai().energy;
  StrikeAI();
  EXPECT_FLOAT_EQ(ai().life, life);
  EXPECT_FLOAT_EQ(ai().energy, energy);
  EXPECT_EQ(ai().BlockCounter2, 1);
  EXPECT_TRUE(scene.p2.anim->GetBool("BlockUp"));
  StrikeAI();
  EXPECT_EQ(ai().BlockCounter2, 0);
  EXPECT_FALSE(scene.p2.anim->GetBool("BlockUp"));
  EXPECT_TRUE(scene.p2.anim->GetBool("BlockBreaker"));
  EXPECT_EQ(scene.p2.input->TotalBlocks, 2);
  EXPECT_FLOAT_EQ(ai().life, life);
}

TEST_F(HealthScriptTest, ExtraBlockAbilityHoldsTwoStrikes) {
  ai().ExtraBlockInt = 1;
  scene.p2.anim->SetBool("BlockUp", true);
  StrikeAI();
  StrikeAI();
  EXPECT_TRUE(scene.p2.anim->GetBool("BlockUp"));
  StrikeAI();
  EXPECT_FALSE(scene.p2.anim->GetBool("BlockUp"));
}

TEST_F(HealthScriptTest, InjuredOpponentDropsItsGuardByStrengthAndKeepsCounting) {
  ai().MinusBlockToWeak = -2;  // drops at the second blocked strike
  scene.p2.anim->SetBool("Injured", true);
  for (int i = 1; i <= 3; ++i) {
    scene.p2.anim->SetBool("BlockUp", true);
    StrikeAI();
    EXPECT_EQ(ai().BlockCounter2, i);
    EXPECT_EQ(scene.p2.anim->GetBool("BlockUp"), i < 2) << i;
    EXPECT_FALSE(scene.p2.anim->GetBool("BlockBreaker"));
  }
}

TEST_F(HealthScriptTest, FaceDamageStagesInOrderInOneCall) {
  ai().life = 950;
  ai().LifeFloat2 = -2000;
  ai().DefenceValue = 1;
  ai().KOInt = 1;
  ai().DoNot_KO_HIM_Now = false;
  // 950 -> about 450 takes 1070 of damage; scale the amount so the stand-up formula gives 500.
  ai().energy = 500;
  ai().LifeFloat2 = -(500.0f / (0.99967f * 2 * 0.7f * 0.666f)) + 1;
  ai().GetLife2();
  EXPECT_NEAR(ai().life, 450, 1);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(ai().OnceCutBool[static_cast<size_t>(i)]) << i;
}

TEST_F(HealthScriptTest, InjuredFighterAboveEightyPercentGoesDownNotOut) {
  scene.p2.anim->SetBool("Injured", true);
  ai().NextPunchKO_Value = 4;
  StrikeAI();
  EXPECT_TRUE(ai().StopKnockDownAgain);
  EXPECT_GT(ai().life, 0);
  EXPECT_EQ(ai().KO_Counter, 1);
  const float life = ai().life;
  StrikeAI();  // no second roll until the fighter has got up
  EXPECT_EQ(ai().KO_Counter, 1);
  EXPECT_LT(ai().life, life);
}

TEST_F(HealthScriptTest, KnockDownRollIsSeeded) {
  int outs = 0;
  for (int seed = 1; seed <= 200; ++seed) {
    eng::World w(static_cast<std::uint64_t>(seed));
    fightfix::Scene s = fightfix::MakeScene(w, 3);
    w.Step(1.0f / 60);
    mma::HealthScript& h = *s.p2.health;
    h.life = 201;  // after the strike about 20 % is left: 15.1 % knock-outs
    h.energy = 500;
    s.p2.anim->SetBool("Injured", true);
    h.NextPunchKO_Value = 4;
    h.LifeFloat2 = -2.0f;
    h.GetLife2();
    outs += h.life <= 0 ? 1 : 0;
  }
  EXPECT_GT(outs, 15);
  EXPECT_LT(outs, 50);
}

TEST_F(HealthScriptTest, StaminaRegeneratesFromTheCurveAfterOneQuietSecond) {
  ai().energy = 100;
  ai().StopRegenSomeTime2();
  fightfix::Run(world, 0.9f);
  EXPECT_FLOAT_EQ(ai().energy, 100);
  fightfix::Run(world, 0.2f);
  EXPECT_GT(ai().energy, 100);
  // Curve value 1: each physics step adds energyRegen2 x StaminaBoost x 1.45 on the opponent.
  const float e = ai().energy;
  world.Step(0.02f);
  EXPECT_NEAR(ai().energy - e, (500.0f / 750 + 1) * 1.45f, 1e-3f);
  fightfix::Run(world, 10);
  EXPECT_FLOAT_EQ(ai().energy, ai().StartEnergy);
}

TEST_F(HealthScriptTest, CurveShapesRegeneration) {
  mma::RegenCurve c;
  c.keys = {{0, 2}, {0.5f, 1}, {1, 0}};
  EXPECT_FLOAT_EQ(c.Evaluate(-1), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 1.5f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.75f), 0.5f);
  EXPECT_FLOAT_EQ(c.Evaluate(2), 0);
  mma::RegenCurve read;
  from_json(eng::Json::parse("[[1, 0.5], [0, 1.5]]"), read);
  EXPECT_FLOAT_EQ(read.Evaluate(0.5f), 1.0f);
}

TEST_F(HealthScriptTest, SpeedFloatsFollowStamina) {
  ai().PlayerSpeed = 1.5f;
  ai().energy = 30;
  ai().RegenEnergySmooth(0);
  EXPECT_FLOAT_EQ(scene.p2.anim->GetFloat("Speed"), 1.75f);
  ai().energy = 500;
  ai().RegenEnergySmooth(0);
  const float s = 2 * (1.5f / 5 + 0.666f);
  EXPECT_FLOAT_EQ(scene.p2.anim->GetFloat("Speed"), s);
  EXPECT_FLOAT_EQ(scene.p2.anim->GetFloat("MovementSpeed"), 0.5f * s);
  ai().SpeedReducedMultiplierF = 0.15f;
  ai().RegenEnergySmooth(0);
  EXPECT_FLOAT_EQ(scene.p2.anim->GetFloat("Speed"), s * 0.15f);
  EXPECT_FLOAT_EQ(scene.p2.anim->GetFloat("MovementSpeed"), 0.7f);
}

TEST_F(HealthScriptTest, GetEnergyClampsAndPauses) {
  ai().GetEnergy(1000);
  EXPECT_FLOAT_EQ(ai().energy, 500);
  EXPECT_TRUE(ai().StaminaRegenSTOP);
  ai().GetEnergy(-1000);
  EXPECT_FLOAT_EQ(ai().energy, 0);
}

TEST_F(HealthScriptTest, OpponentCountersInTheStepAfterAStrike) {
  auto* combat = scene.p2.root->AddComponent<mma::AICombat>();
  combat->SetEnabled(false);
  world.Step(1.0f / 60);
  StrikeAI();
  EXPECT_EQ(ai().MultiHitCounter, 1);
  world.Step(0.02f);
  EXPECT_EQ(ai().MultiHitCounter, 0);
  EXPECT_TRUE(combat->RandomAttack == 19 || combat->RandomAttack == 20);
}

// ----------------------------------------------------------------------------- ground

class HealthScriptGround : public HealthScriptTest {
 protected:
  void Ground(int kind, float amount) {
    ai().LifeFloat2 = amount;
    ai().Get_LifeGround(kind);
  }
};

TEST_F(HealthScriptGround, GroundDamageFormula) {
  Ground(1, -50);
  EXPECT_NEAR(ai().life, 1000 + (-40 - 3) * 0.7f, 1e-3f);
  EXPECT_EQ(scene.p2.anim->GetInteger("Passiv"), 130);
  EXPECT_EQ(ai().KOInteger, 200);
  EXPECT_NEAR(ai().RecorveryDamage, 43 * 0.65f, 1e-3f);
}

TEST_F(HealthScriptGround, StrikeOnABlockingFighterTakesLifeButLeavesTheBar) {
  auto* rect = world.CreateObject("LifeBar")->AddComponent<eng::RectTransform>();
  ai().My_LifeBar_Rect = rect;
  ai().LifePointMultiplicator = 0.5f;
  ai().DrawLifeBar();
  const float width = rect->size().x;
  scene.p2.anim->SetBool("BlockUp", true);
  Ground(2, -50);
  EXPECT_LT(ai().life, 1000);
  EXPECT_FLOAT_EQ(rect->size().x, width);
  EXPECT_EQ(ai().BlockCounter2, 1);
}

TEST_F(HealthScriptGround, GuardDoesNotSaveAFighterWhoseLifeIsGone) {
  scene.p2.anim->SetBool("BlockUp", true);
  ai().life = 20;
  Ground(2, -50);
  EXPECT_FLOAT_EQ(ai().life, 0);  // the ground finish ran
}

TEST_F(HealthScriptGround, FivePercentFloorForHoldsAndLocks) {
  auto* tackle = scene.p2.root->AddComponent<mma::Tackle>();
  tackle->Player1_LAY_On_Ground_Bool = true;
  ai().life = 60;
  Ground(3, -100);
  EXPECT_FLOAT_EQ(ai().life, 50);
  // Without the player underneath only the player's copy has the floor.
  tackle->Player1_LAY_On_Ground_Bool = false;
  ai().life = 60;
  Ground(4, -100);
  EXPECT_LT(ai().life, 50);
  player().life = 60;
  player().LifeFloat2 = -100;
  player().Get_LifeGround(4);
  EXPECT_FLOAT_EQ(player().life, 50);
}

TEST_F(HealthScriptGround, DoNotKnockOutLeavesTenOnce) {
  ai().DoNot_KO_HIM_Now = true;
  ai().life = 5;
  Ground(1, -100);
  EXPECT_FLOAT_EQ(ai().life, 10);
  EXPECT_FALSE(ai().DoNot_KO_HIM_Now);
}

}  // namespace
