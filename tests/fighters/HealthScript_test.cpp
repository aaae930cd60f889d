/*
 * Checks how a fighter loses and regains life and stamina, charges special buttons, enters the
 * critical state, and is knocked down or out. The damage, meter and count rules are first tested
 * as plain functions with worked numbers, then again through fighters in a simulated world. A blow
 * is delivered by writing its amount and attack number into the struck fighter's fields and then
 * calling GetLife2 for a standing blow or Get_LifeGround for a ground one, so the fields must be
 * set before the call. Timed effects are reached by stepping the world's clock, and expectations
 * usually sit just before and just after a deadline. The later fixtures build on the earlier ones,
 * adding bars and buttons, then a meter that can fill.
 */
#include "fighters/HealthScript.h"

#include <gtest/gtest.h>

#include <cmath>

#include "FightFixture.h"
#include "KnockDownScene.h"
#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/CornerMiniGame.h"
#include "fighters/CountDown.h"
#include "fighters/LookAtScript.h"
#include "fighters/Tackle.h"
#include "match/CameraScript.h"
#include "match/Ending.h"
#include "match/GettingUpCam.h"
#include "match/RoundPoints.h"
#include "match/RoundTimer.h"
#include "match/StartScript.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Sprite.h"
#include "platform/Widgets.h"

namespace {

using mma::ComputeStrikeDamage;
using mma::StrikeDamage;

// ----------------------------------------------------------------------------- the formula

struct DamageCase {
  // Printed when the row fails, since the rows share one test body.
  const char* what;
  StrikeDamage in;
  // Negative, because a blow is expressed as a change of life and not as an amount lost.
  float expected;  // life change of the computer opponent
};

class HealthScriptDamage : public ::testing::TestWithParam<DamageCase> {};

// Builds one blow that differs from the plain one just in the arguments given. The defaults are
// neutral: a full-size pool, no combo, and factors of 1.
StrikeDamage Strike(float energy, float pool = 500, bool combo = false, int step = 0, float extra = 1,
                    float boost = 1) {
  StrikeDamage s;
  // A raw amount of -50 with defence 0.8 gives -40, and the formula's extra point makes it the -41
  // that the table below works from.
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

// Worked row, full pool: the stamina factor is 0.99967 and c is 1, so 2 x 0.99967 x (-41 - 41) x
// 0.7 x 0.666 = -76.432. At combo step 1, c is 1.1 and the bracket becomes -86.1, giving -80.254.
// The stamina factor rises as energy falls, about 1.166 at half and 1.333 at empty, so a tired
// fighter loses more life from the same blow.
TEST_P(HealthScriptDamage, Formula) {
  const DamageCase& c = GetParam();
  EXPECT_NEAR(ComputeStrikeDamage(c.in).damage, c.expected, 0.002f) << c.what;
}

// X = -41; d = 2 x S x E x B x (X + c X) x 0.7 x 0.666.
INSTANTIATE_TEST_SUITE_P(
    Table, HealthScriptDamage,
    ::testing::Values(DamageCase{"full pool", Strike(500), -76.432f}, DamageCase{"empty pool", Strike(0), -101.916f},
                      DamageCase{"half pool", Strike(250), -89.174f},
                      DamageCase{"combo step 1", Strike(500, 500, true, 1), -80.254f},
                      DamageCase{"combo step 3", Strike(500, 500, true, 3), -87.896f},
                      DamageCase{"combo step 4 counts as none", Strike(500, 500, true, 4), -76.432f},
                      DamageCase{"counter outside a combo", Strike(500, 500, false, 2), -76.432f},
                      DamageCase{"extra-damage window", Strike(500, 500, false, 0, 1.5f), -114.648f},
                      DamageCase{"extra factor below 1 is raised", Strike(500, 500, false, 0, 0.5f), -76.432f},
                      DamageCase{"body-build factor", Strike(500, 500, false, 0, 1, 1.2f), -91.718f}));

// Pins the intermediate results, so that two errors cancelling out in the final damage would still
// show. The defended value is -50 x 0.8 - 1 = -41.
TEST(HealthScriptDamageParts, DefendedValueIsOnePointMore) {
  const mma::StrikeResult r = ComputeStrikeDamage(Strike(500));
  EXPECT_FLOAT_EQ(r.defended, -41);
  EXPECT_NEAR(r.staminaFactor, 0.99967f, 1e-5f);
  EXPECT_FLOAT_EQ(r.comboFactor, 1);
}

// ------------------------------------------------------------------------- knock-down roll

TEST(HealthScriptKnockDownRoll, ChanceOfTheKnockOut) {
  // The chance is the share of rolls that end in a knock-out. The rows fit a rule where roll b is
  // a knock-out while b is at most (0.8 - life share) x 250: at 0.5 the limit is 75, so rolls 0 to
  // 75 count, which is 76 in 1000. Above 0.8 no roll can knock out.
  struct Case {
    float lifeShare, chance;
  } cases[] = {{0.9f, 0}, {0.8f, 0.001f}, {0.5f, 0.076f}, {0.2f, 0.151f}, {0.0001f, 0.2f}};
  for (const Case& c : cases) {
    int out = 0;
    // Goes through all 1000 roll values in place of random sampling, so the measured chance is
    // exact and the tolerance can be tiny. True means the fighter goes down, so false is what gets
    // counted.
    for (int b = 0; b < 1000; ++b) out += mma::KnockDownRollGoesDown(c.lifeShare * 1000, 1000, b) ? 0 : 1;
    EXPECT_NEAR(out / 1000.0f, c.chance, 1e-6f) << c.lifeShare;
  }
  // The edge with almost no life left: the limit is (0.8 - 0.001) x 250 = 199.75, so 199 is still
  // a knock-out and 200 is a knock-down.
  EXPECT_EQ(mma::KnockDownRollGoesDown(1, 1000, 199), false);
  EXPECT_EQ(mma::KnockDownRollGoesDown(1, 1000, 200), true);
}

// --------------------------------------------------------------------------- in the scene

class HealthScriptTest : public ::testing::Test {
 protected:
  // The short run lets the components start before a test touches them. Values such as energy are
  // set at the start, so a test that wrote them earlier would lose them.
  void SetUp() override {
    scene = fightfix::MakeScene(world, 3.0f);
    fightfix::Run(world, 0.05f);
  }
  // Shorthand used throughout: the second fighter is the computer opponent and the first is the
  // player. Both are the same component, with some rules differing by side.
  mma::HealthScript& ai() { return *scene.p2.health; }
  mma::HealthScript& player() { return *scene.p1.health; }
  // The player's blow on the computer opponent, without the animation.
  void StrikeAI(float amount = -50, int id = 1) {
    ai().LifeFloat2 = amount;
    // Both attack fields get the same number, since the code under test keeps the attack in two
    // places and a leftover value in one would mix two blows.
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
  // The regeneration rate follows the pool: 500 / 750 + 1 is about 1.667. The stamina regeneration
  // test relies on this value.
  EXPECT_FLOAT_EQ(ai().energyRegen2, 500.0f / 750 + 1);
}

// Pools are set before the first step on purpose, because the starting stamina is settled there.
// The start value is 250 whatever the pool, so a pool of 900 does not begin full, while a pool of
// 100 cuts it to 100.
TEST_F(HealthScriptTest, EveryFighterStartsWith250Stamina) {
  eng::World w(1);
  fightfix::Scene s = fightfix::MakeScene(w, 3);
  s.p1.health->StartEnergy = 900;
  s.p2.health->StartEnergy = 100;
  fightfix::Run(w, 0.05f);
  // The wide tolerance leaves room for stamina added during the first few steps.
  EXPECT_NEAR(s.p1.health->energy, 250, 10);
  EXPECT_FLOAT_EQ(s.p2.health->energy, 100);  // clamped to its pool at the first step
}

// The bars keep inside the frames they were laid out in, whatever the pool: a fighter walks in
// with 250 stamina over a smaller pool, and the corner can grow a pool past its first size.
struct BarCase {
  const char* what;
  float pool;                                // stamina pool at the start
  // A plain function pointer, which is why the lambdas in the table capture nothing.
  void (*then)(mma::HealthScript&);          // what happens after the start, before a redraw
  // Shares of the laid-out frame between 0 and 1. The band's share covers the life left plus the
  // life that can still come back, not the recoverable part alone.
  float energyShare, lifeShare, bandShare;   // expected widths as shares of the frames
};

class HealthScriptBars : public ::testing::TestWithParam<BarCase> {};

// Uses its own world, since the pool must be in place before the start and the frames must exist
// when the bars are first measured.
TEST_P(HealthScriptBars, StayInsideTheirFrames) {
  const BarCase& c = GetParam();
  eng::World w(1);
  fightfix::Scene s = fightfix::MakeScene(w, 3);
  mma::HealthScript& h = *s.p1.health;
  auto bar = [&](const char* name, float width) {
    auto* r = w.CreateObject(name)->AddComponent<eng::RectTransform>();
    // The first argument is the axis, 0 being horizontal, so the frame width is fixed before the
    // start reads it.
    r->SetSizeWithCurrentAnchors(0, width);
    return r;
  };
  h.EnergyBar_Transform = bar("EnergyBar", 360);
  h.My_LifeBar_Rect = bar("LifeBar", 348);
  h.HealthBGBorder = bar("Band", 348);
  h.StartEnergy = c.pool;
  fightfix::Run(w, 0.05f);
  // Runs after the last step and straight before the redraw. Another step in between could clamp
  // the stamina to the pool and hide the case being tested: 250 over a pool of 100 would otherwise
  // ask for 2.5 x 360 = 900.
  c.then(h);
  h.DrawEnergyBar();
  h.DrawLifeBar();
  h.DrawRecoveryBand();
  EXPECT_NEAR(h.EnergyBar_Transform->size().x, 360 * c.energyShare, 0.5f) << c.what;
  EXPECT_NEAR(h.My_LifeBar_Rect->size().x, 348 * c.lifeShare, 0.5f) << c.what;
  EXPECT_NEAR(h.HealthBGBorder->size().x, 348 * c.bandShare, 0.5f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HealthScriptBars,
    ::testing::Values(
        BarCase{"walks in with 250 over a pool of 100", 100, [](mma::HealthScript& h) { h.energy = 250; }, 1, 1, 1},
        BarCase{"the corner grew the pool past its first size", 100,
                [](mma::HealthScript& h) { h.StartEnergy = h.energy = 180; }, 1, 1, 1},
        BarCase{"half the stamina, a quarter of the life and a band to half", 400,
                [](mma::HealthScript& h) {
                  h.energy = 200;
                  h.life = h.StartLife / 4;
                  // A quarter of the life left plus a quarter recoverable makes a band of one
                  // half.
                  h.RecorveryDamage = h.StartLife / 4;
                },
                0.5f, 0.25f, 0.5f},
        BarCase{"a band above the whole life", 400,
                [](mma::HealthScript& h) {
                  h.energy = h.StartEnergy;
                  // Full life plus a fifth would be 1.2 of the frame, so the band has to stop at
                  // 1.
                  h.RecorveryDamage = h.StartLife / 5;
                },
                1, 1, 1}));

// The same raw blow costs the player 1.05 times what it costs the opponent, 80.254 against 76.432.
// Stamina is set to the full pool first, because the start value of 250 would raise both numbers.
TEST_F(HealthScriptTest, StrikeOnEachSide) {
  ai().energy = 500;
  StrikeAI();
  EXPECT_NEAR(ai().life, 1000 - 76.432f, 0.01f);
  player().energy = 500;
  player().LifeFloat2 = -50;
  player().KOInt = 1;
  player().GetLife2();
  EXPECT_NEAR(player().life, 1000 - 80.254f, 0.01f);
  // Two blows have landed by now, yet the player's input counts one, so just one side's blow is
  // credited to it.
  EXPECT_EQ(scene.p1.input->TotalPunches, 1);
  EXPECT_EQ(scene.p1.input->RoundHits, 1);
}

// A blow adds 0.4 of the defended value, 41 x 0.4 = 16.4, and not 0.4 of the life it took. Nine
// blows give 147.6, and the tenth would give 164, which is where the limit of 150 takes hold.
TEST_F(HealthScriptTest, RecoverableBandGrowsAndIsCapped) {
  StrikeAI();
  EXPECT_NEAR(ai().RecorveryDamage, 41 * 0.4f, 1e-3f);
  for (int i = 0; i < 20; ++i) StrikeAI();
  EXPECT_FLOAT_EQ(ai().RecorveryDamage, 150);
}

// Recovery moves points out of the band and into life, so their sum stays constant. That is why
// the middle check adds the life gained to what is left of the band, and why the end state is
// exactly the band returned and the band empty.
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

// Three seconds is well past the two-second delay, so the missing recovery must come from the low
// stamina. Lowering the pool keeps it low, where writing energy alone would let it regenerate
// during the run.
TEST_F(HealthScriptTest, NoRecoveryWhenTired) {
  StrikeAI();
  ai().StartEnergy = 15;  // stamina clamps below 20
  const float hit = ai().life;
  fightfix::Run(world, 3);
  EXPECT_FLOAT_EQ(ai().life, hit);
}

// The step of 0.8 is larger than the 0.1 left to recover. Life gains just the 0.1 and the band
// ends at zero instead of going negative, which would otherwise have to be paid back from life.
TEST_F(HealthScriptTest, RecoveryStepNeverTakesLifeBack) {
  ai().life = 500;
  ai().RecorveryDamage = 0.1f;
  ai().RecoveryDamageF(0.8f);
  EXPECT_FLOAT_EQ(ai().life, 500.1f);
  EXPECT_FLOAT_EQ(ai().RecorveryDamage, 0);
}

// The counter goes to 1 at the first blocked strike and returns to 0 when the second breaks the
// guard, so the next guard starts afresh. The broken guard's strike still takes no life, and both
// strikes count as blocks.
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

// The ability moves the breaking strike from the second to the third.
TEST_F(HealthScriptTest, ExtraBlockAbilityHoldsTwoStrikes) {
  ai().ExtraBlockInt = 1;
  scene.p2.anim->SetBool("BlockUp", true);
  StrikeAI();
  StrikeAI();
  EXPECT_TRUE(scene.p2.anim->GetBool("BlockUp"));
  StrikeAI();
  EXPECT_FALSE(scene.p2.anim->GetBool("BlockUp"));
}

// An injured fighter follows a different path: the guard simply falls once the count reaches the
// strength limit, without the guard-break animation and without resetting the count.
TEST_F(HealthScriptTest, InjuredOpponentDropsItsGuardByStrengthAndKeepsCounting) {
  ai().MinusBlockToWeak = -2;  // drops at the second blocked strike
  scene.p2.anim->SetBool("Injured", true);
  for (int i = 1; i <= 3; ++i) {
    // Raised again for each pass because the fall at strike 2 would leave the next strike
    // unblocked. As the count is not reset, the guard falls at once on strike 3 too.
    scene.p2.anim->SetBool("BlockUp", true);
    StrikeAI();
    EXPECT_EQ(ai().BlockCounter2, i);
    EXPECT_EQ(scene.p2.anim->GetBool("BlockUp"), i < 2) << i;
    EXPECT_FALSE(scene.p2.anim->GetBool("BlockBreaker"));
  }
}

// One heavy blow crosses several damage thresholds at once. All five stages must be marked in that
// single call, so the code may not stop at the first one it meets.
TEST_F(HealthScriptTest, FaceDamageStagesInOrderInOneCall) {
  ai().life = 950;
  ai().LifeFloat2 = -2000;
  ai().DefenceValue = 1;
  ai().KOInt = 1;
  ai().DoNot_KO_HIM_Now = false;
  // 950 -> about 450 takes 1070 of damage; scale the amount so the stand-up formula gives 500.
  ai().energy = 500;
  // Solves the damage formula backwards for a loss of 500. With defence at 1 the formula still
  // takes its extra point, so the amount is given one point less, which is the + 1. That comes to
  // about -267.2, which the formula turns into -268.2 and then 500 of damage.
  ai().LifeFloat2 = -(500.0f / (mma::kStandUpBlowWeight * 0.99967f * 2 * 0.7f * 0.666f)) + 1;
  ai().GetLife2();
  EXPECT_NEAR(ai().life, 450, 1);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(ai().OnceCutBool[static_cast<size_t>(i)]) << i;
}

// The outcome does not depend on the seed here: one blow leaves about 91 % of the life, and above
// 80 % the roll has no knock-out values. The fighter therefore goes down with life left.
TEST_F(HealthScriptTest, InjuredFighterAboveEightyPercentGoesDownNotOut) {
  scene.p2.anim->SetBool("Injured", true);
  ai().NextPunchKO_Value = 4;
  StrikeAI();
  EXPECT_TRUE(ai().StopKnockDownAgain);
  EXPECT_GT(ai().life, 0);
  EXPECT_EQ(ai().KO_Counter, 1);
  const float life = ai().life;
  // The knock-down is still pending, so this strike takes life without counting again. Otherwise a
  // flurry on a falling fighter would use up several knock-downs.
  StrikeAI();  // no second roll until the fighter has got up
  EXPECT_EQ(ai().KO_Counter, 1);
  EXPECT_LT(ai().life, life);
}

TEST_F(HealthScriptTest, KnockDownRollIsSeeded) {
  int outs = 0;
  // A fresh world per seed gives 200 independent rolls that repeat exactly from run to run.
  for (int seed = 1; seed <= 200; ++seed) {
    eng::World w(static_cast<std::uint64_t>(seed));
    fightfix::Scene s = fightfix::MakeScene(w, 3);
    w.Step(1.0f / 60);
    mma::HealthScript& h = *s.p2.health;
    h.life = 201;  // after the strike about 20 % is left: 15.1 % knock-outs
    h.energy = 500;
    s.p2.anim->SetBool("Injured", true);
    h.NextPunchKO_Value = 4;
    // A light blow: -2 x 0.8 - 1 = -2.6, about 4.8 of damage. It leaves roughly 196 of 1000, where
    // 151 of the 1000 roll values are knock-outs.
    h.LifeFloat2 = -2.0f;
    h.GetLife2();
    outs += h.life <= 0 ? 1 : 0;
  }
  // About 30 knock-outs are expected in 200 rolls at 15.1 %. The bounds are wide enough for chance
  // but would catch a roll that always or never knocks out.
  EXPECT_GT(outs, 15);
  EXPECT_LT(outs, 50);
}

TEST_F(HealthScriptTest, StaminaRegeneratesFromTheCurveAfterOneQuietSecond) {
  ai().energy = 100;
  // Starts the one-second pause, so the two runs after it end at 0.9 and 1.1 seconds, on either
  // side of its end.
  ai().StopRegenSomeTime2();
  fightfix::Run(world, 0.9f);
  EXPECT_FLOAT_EQ(ai().energy, 100);
  fightfix::Run(world, 0.2f);
  EXPECT_GT(ai().energy, 100);
  // Curve value 1: each physics step adds energyRegen2 x StaminaBoost x 1.45 on the opponent.
  const float e = ai().energy;
  // One step of exactly 0.02 s, so a single physics step is measured: 1.667 x 1.45 is about 2.417
  // stamina.
  world.Step(0.02f);
  EXPECT_NEAR(ai().energy - e, (500.0f / 750 + 1) * 1.45f, 1e-3f);
  fightfix::Run(world, 10);
  EXPECT_FLOAT_EQ(ai().energy, ai().StartEnergy);
}

// Between keys the value is a straight line, so 0.25 lies halfway between 2 and 1. Outside the
// keys the nearest end value holds, and no line is extended past the ends.
TEST_F(HealthScriptTest, CurveShapesRegeneration) {
  mma::RegenCurve c;
  c.keys = {{0, 2}, {0.5f, 1}, {1, 0}};
  EXPECT_FLOAT_EQ(c.Evaluate(-1), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 1.5f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.75f), 0.5f);
  EXPECT_FLOAT_EQ(c.Evaluate(2), 0);
  mma::RegenCurve read;
  // The keys are given in reverse order. The middle value of 1.0 comes out right just if reading
  // puts them in order or the evaluation does not depend on it.
  from_json(eng::Json::parse("[[1, 0.5], [0, 1.5]]"), read);
  EXPECT_FLOAT_EQ(read.Evaluate(0.5f), 1.0f);
}

// Passing 0 refreshes the animation speeds without waiting for a step, so stamina stays exactly as
// set.
TEST_F(HealthScriptTest, SpeedFloatsFollowStamina) {
  ai().PlayerSpeed = 1.5f;
  ai().energy = 30;
  ai().RegenEnergySmooth(0);
  EXPECT_FLOAT_EQ(scene.p2.anim->GetFloat("Speed"), 1.75f);
  ai().energy = 500;
  ai().RegenEnergySmooth(0);
  // With fresh stamina and a player speed of 1.5 this is 2 x (0.3 + 0.666) = 1.932. With 30
  // stamina the same fighter runs at 1.75.
  const float s = 2 * (1.5f / 5 + 0.666f);
  EXPECT_FLOAT_EQ(scene.p2.anim->GetFloat("Speed"), s);
  EXPECT_FLOAT_EQ(scene.p2.anim->GetFloat("MovementSpeed"), 0.5f * s);
  ai().SpeedReducedMultiplierF = 0.15f;
  ai().RegenEnergySmooth(0);
  EXPECT_FLOAT_EQ(scene.p2.anim->GetFloat("Speed"), s * 0.15f);
  // The slow-motion factor alone would give 0.5 x 1.932 x 0.15, about 0.145. Movement reads 0.7
  // instead, so it does not follow the slowed speed down.
  EXPECT_FLOAT_EQ(scene.p2.anim->GetFloat("MovementSpeed"), 0.7f);
}

// The argument is a change and not a new level: 250 + 1000 stops at the pool of 500, and -1000
// stops at 0. The call also pauses regeneration, even when it adds stamina.
TEST_F(HealthScriptTest, GetEnergyClampsAndPauses) {
  ai().GetEnergy(1000);
  EXPECT_FLOAT_EQ(ai().energy, 500);
  EXPECT_TRUE(ai().StaminaRegenSTOP);
  ai().GetEnergy(-1000);
  EXPECT_FLOAT_EQ(ai().energy, 0);
}

TEST_F(HealthScriptTest, OpponentCountersInTheStepAfterAStrike) {
  auto* combat = scene.p2.root->AddComponent<mma::AICombat>();
  // Kept from running its own attacks, so that the attack choice checked below can come just from
  // the reaction to the strike.
  combat->SetEnabled(false);
  world.Step(1.0f / 60);
  StrikeAI();
  // The strike merely raises the counter. The following physics step consumes it and picks attack
  // 19 or 20, so the reaction comes one step after the blow.
  EXPECT_EQ(ai().MultiHitCounter, 1);
  world.Step(0.02f);
  EXPECT_EQ(ai().MultiHitCounter, 0);
  EXPECT_TRUE(combat->RandomAttack == 19 || combat->RandomAttack == 20);
}

// ----------------------------------------------------------------------------- ground

class HealthScriptGround : public HealthScriptTest {
 protected:
  // The kind selects how the ground blow behaves: which animation plays, whether a life floor
  // applies and how a finish is recorded.
  void Ground(int kind, float amount) {
    ai().LifeFloat2 = amount;
    ai().Get_LifeGround(kind);
  }
};

// The ground rule differs from the standing one: -50 x 0.8 = -40, three points more, times 0.7,
// which is -30.1. Stamina and combo play no part. The recoverable share is 0.65 of the 43 and not
// the 0.4 used for standing blows.
TEST_F(HealthScriptGround, GroundDamageFormula) {
  Ground(1, -50);
  EXPECT_NEAR(ai().life, 1000 + (-40 - 3) * 0.7f, 1e-3f);
  EXPECT_EQ(scene.p2.anim->GetInteger("Passiv"), 130);
  EXPECT_EQ(ai().KOInteger, 200);
  EXPECT_NEAR(ai().RecorveryDamage, 43 * 0.65f, 1e-3f);
}

// The bar is drawn once first, so that the width compared is a real drawn width. A blocked ground
// blow lowers life and counts as blocked but skips the redraw, so bar and life differ until
// something draws again.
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

// A life of 20 is less than the 30.1 that the ground rule takes for -50. The guard must not leave
// the fighter standing at zero or below without the finish being run.
TEST_F(HealthScriptGround, GuardDoesNotSaveAFighterWhoseLifeIsGone) {
  scene.p2.anim->SetBool("BlockUp", true);
  ai().life = 20;
  Ground(2, -50);
  EXPECT_FLOAT_EQ(ai().life, 0);  // the ground finish ran
}

// By the ground rule a blow of -100 costs (-80 - 3) x 0.7 = -58.1, which would leave 1.9 of 60.
// The floor lifts that to 50, which is 5 % of the full 1000.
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

// Life is raised from 5 to 10 by the very blow that should have ended the fight. The flag is
// cleared in doing so, which means the next such blow is deadly again.
TEST_F(HealthScriptGround, DoNotKnockOutLeavesTenOnce) {
  ai().DoNot_KO_HIM_Now = true;
  ai().life = 5;
  Ground(1, -100);
  EXPECT_FLOAT_EQ(ai().life, 10);
  EXPECT_FALSE(ai().DoNot_KO_HIM_Now);
}

}  // namespace

// ======================================================================= the critical meter

namespace {

// The rows multiply four parts. Life gives 0.8 at full life up to 1 at none. The knock-out value
// times f, 1.25 and the combo factor is held to 7.5. The side gives 0.925 for the opponent or
// 0.825 for the player. The first row is 0.84 x (2 x 1.25) x 0.925 = 1.9425. The limit applies
// before the life and side parts, so the capped row is 0.8 x 7.5 x 0.925 = 5.55.
TEST(HealthScriptCriticalRules, GrowthOfTheMeter) {
  struct Case {
    const char* what;
    float ko, energy, pool, combo, lifeShare;
    bool ai;
    float expected;
  } cases[] = {
      {"the worked example", 2, 500, 500, 1, 0.8f, true, 1.9425f},
      {"the player's copy", 2, 500, 500, 1, 0.8f, false, 0.84f * 2.5f * 0.825f},
      {"25 stamina or less: f = 5", 1, 25, 500, 1, 1, true, 0.8f * 6.25f * 0.925f},
      {"half the pool: f = 1.5", 1, 250, 500, 1, 1, true, 0.8f * 1.875f * 0.925f},
      {"capped at 7.5", 6, 100, 500, 1.3f, 1, true, 0.8f * 7.5f * 0.925f},
      {"combo factor", 2, 500, 500, 1.2f, 0.5f, true, 0.9f * 3.0f * 0.925f},
      {"no life left", 2, 500, 500, 1, 0, true, 2.5f * 0.925f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(mma::CriticalGrowthAmount(c.ko, c.energy, c.pool, c.combo, c.lifeShare * 1000, 1000, c.ai), c.expected,
                1e-4f)
        << c.what;
  }
}

TEST(HealthScriptCriticalRules, DrainStep) {
  EXPECT_NEAR(mma::CriticalDrainAmount(500, 500), 1.89f, 1e-5f);
  EXPECT_NEAR(mma::CriticalDrainAmount(0, 500), 2.646f, 1e-5f);
  EXPECT_NEAR(mma::CriticalDrainAmount(250, 500), 2.268f, 1e-5f);
}

// Attack numbers map to fall animations in groups, and numbers without a group fall back to 1. The
// exception is 500, whose -1 means there is no fall to play, because submission damage sets a
// grapple pair instead.
TEST(HealthScriptKnockDownRules, FallAnimationByAttack) {
  const std::pair<int, int> cases[] = {{1, 2},    {4, 2},    {104, 2}, {2, 3},   {37, 3}, {214, 3}, {5, 4},  {42, 4},
                                       {113, 4},  {3, 5},    {70, 5},  {213, 5}, {21, 6}, {60, 6},  {71, 6}, {18, 21},
                                       {13, 999}, {36, 999}, {7, 1},   {120, 1}, {0, 1},  {500, -1}};
  for (const auto& [attack, fall] : cases) EXPECT_EQ(mma::FallAnimationFor(attack), fall) << attack;
}

// The first argument is the number of earlier knock-downs and the second tells whether the fight
// is online. A result of 11 lies past the end of the count, so the fighter is counted out; from
// the third knock-down on that holds in both modes.
TEST(HealthScriptKnockDownRules, CountAtWhichTheOpponentGetsUp) {
  EXPECT_EQ(mma::GetUpCountFor(0, false, 2), 4);
  EXPECT_EQ(mma::GetUpCountFor(1, false, 2), 8);
  EXPECT_EQ(mma::GetUpCountFor(2, false, 2), 11);
  EXPECT_EQ(mma::GetUpCountFor(5, false, 2), 11);
  EXPECT_EQ(mma::GetUpCountFor(0, true, 2), 2);
  EXPECT_EQ(mma::GetUpCountFor(1, true, 2), 4);
  EXPECT_EQ(mma::GetUpCountFor(2, true, 2), 11);
}

// The strike fixture with the special buttons, their charge bars (100 wide), the charge sound, the
// body icon and the fight camera.
class HealthScriptCharge : public HealthScriptTest {
 protected:
  void SetUp() override {
    // Must come first: it builds the fighters and lets them start, and the rest of the setup
    // writes into them.
    HealthScriptTest::SetUp();
    mma::HealthScript& h = ai();
    h.KickBarOtherPlayer = Bar("KickBar");
    h.ComboBarOtherPlayer = Bar("ComboBar");
    h.GroundBarImage = Bar("GroundBar");
    // This bar hangs on the player's component, since strikes taken by the player charge the
    // clinch. The others hang on the opponent, because strikes on the opponent charge the player's
    // specials.
    player().ClinchBarOtherPlayer = Bar("ClinchBar");
    h.SuperPunchBtn1 = Button("SuperPunchBtn1");
    h.SuperPunchBtn2 = Button("SuperPunchBtn2");
    // The input and the opponent share the same button objects, so lighting one from the struck
    // fighter makes it usable by the player.
    scene.p1.input->SuperPunchBtn1 = h.SuperPunchBtn1;
    scene.p1.input->SuperPunchBtn2 = h.SuperPunchBtn2;
    scene.p1.input->clinchButton = Button("ClinchBtn");
    h.SuperGroundBtn1 = Button("Elbow");
    h.SuperGroundBtn2 = Button("Hammer");
    h.SuperGroundBtn3 = Button("Submission");
    h.SuperGroundBtn1_Passiv = Button("Passiv1");
    h.SuperGroundBtn2_Passiv = Button("Passiv2");
    h.SuperGroundBtn3_Passiv = Button("Passiv3");
    eng::GameObject* soundGO = world.CreateObject("ChargeSound");
    chargeSource = soundGO->AddComponent<eng::AudioSource>();
    h.ParticleSoundGO = soundGO;
    h.ParticleSound = eng::AudioClips::Add("charge", 0.5f);
    for (mma::HealthScript* x : {&ai(), &player()}) {
      x->BodyImage = world.CreateObject("BodyIcon")->AddComponent<eng::Image>();
      x->criticalIcon = world.CreateObject("CriticalIcon");
      x->criticalIcon->SetActive(false);
    }
    eng::GameObject* cam = world.CreateObject("Main Camera");
    camera = cam->AddComponent<eng::Camera>();
    camScript = cam->AddComponent<mma::CameraScript>();
    // The camera script stays switched off because the tests read its flags and need no camera
    // movement.
    camScript->SetEnabled(false);
    for (mma::HealthScript* x : {&ai(), &player()}) {
      x->MainCamGO = cam;
      x->camScript = camScript;
    }
    // Two images are the fewest that can show both moving on to the next and wrapping round to the
    // first.
    sprites = {eng::Sprites::Add("test/a"), eng::Sprites::Add("test/b")};
    // Nothing charges or starts the critical state unless a test asks for it.
    ai().MaxStepsCounter = player().MaxStepsCounter = 10000;
    ai().SuperPunchIntervall = ai().ComboInterval = player().ClinchInterval = 1000;
  }
  eng::Image* Bar(const char* name) {
    eng::GameObject* o = world.CreateObject(name);
    // With a width of 100, a bar's width can be read as a percentage of its charge.
    o->AddComponent<eng::RectTransform>()->sizeDelta = {100, 10};
    return o->AddComponent<eng::Image>();
  }
  eng::GameObject* Button(const char* name) {
    eng::GameObject* o = world.CreateObject(name);
    o->AddComponent<eng::RectTransform>();
    o->AddComponent<eng::Image>();
    o->AddComponent<eng::Button>();
    // Buttons begin hidden, as being active is how a charged button is recognised.
    o->SetActive(false);
    return o;
  }
  static float Width(const eng::Image* bar) { return bar->GetComponent<eng::RectTransform>()->size().x; }
  static const eng::Sprite* SpriteOf(const eng::GameObject* o) { return o->GetComponent<eng::Image>()->sprite; }
  void StrikePlayer(int id = 1) {
    player().LifeFloat2 = -50;
    player().KOInt = player().KOInteger = id;
    player().GetLife2();
  }

  eng::AudioSource* chargeSource = nullptr;
  eng::Camera* camera = nullptr;
  mma::CameraScript* camScript = nullptr;
  std::vector<const eng::Sprite*> sprites;
};

// The second guard-breaking strike is not needed here; a single blocked one must leave the punch
// count, the combo count and the critical meter at zero.
TEST_F(HealthScriptCharge, BlockedStrikeChargesNothingAndLeavesTheMeter) {
  ai().SuperPunchIntervall = 4;
  ai().PrepareChargeBars();
  scene.p2.anim->SetBool("BlockUp", true);
  ai().NextPunchKO_Value = 2;
  StrikeAI();
  EXPECT_EQ(ai().SuperPunchHits, 0);
  EXPECT_EQ(ai().ComboPunchHits, 0);
  EXPECT_FLOAT_EQ(ai().CriticalCounter, 0);
}

TEST_F(HealthScriptCharge, SpecialPunchLightsAtItsIntervalAndItsBarEmptiesOnTheSameStrike) {
  ai().SuperPunchIntervall = 4;
  ai().PunchImage = sprites;
  // Has to follow the change of interval, because it works out the width per strike: 100 / 4 = 25.
  // It also empties the bar.
  ai().PrepareChargeBars();
  EXPECT_FLOAT_EQ(ai().SuperBarMultiplicator, 25);
  EXPECT_FLOAT_EQ(Width(ai().KickBarOtherPlayer), 0);
  for (int i = 0; i < 3; ++i) StrikeAI();
  EXPECT_FLOAT_EQ(Width(ai().KickBarOtherPlayer), 75);
  EXPECT_FALSE(ai().SuperPunchBtn1->activeSelf());
  // Pretends that slot 1 still holds a ground function. Charging the special punch must clear that
  // link in both the input and the controller, or the button would keep its old action beside the
  // new one.
  scene.p1.input->GroundBtnGO1 = ai().SuperPunchBtn1;  // slot 1 held another function
  scene.controller->GroundBtnGO1 = ai().SuperPunchBtn1;
  StrikeAI();
  EXPECT_TRUE(ai().SuperPunchBtn1->activeSelf());
  EXPECT_FLOAT_EQ(Width(ai().KickBarOtherPlayer), 0);
  EXPECT_EQ(ai().SuperPunchHits, 0);
  EXPECT_EQ(scene.p1.input->SuperBtn1Int, 1);
  // The image number is recorded with the button, so the input knows which of the special punches
  // is on show.
  EXPECT_EQ(scene.p1.input->Punch_ID1, 0);
  EXPECT_EQ(SpriteOf(ai().SuperPunchBtn1), sprites[0]);
  EXPECT_EQ(scene.p1.input->GroundBtnGO1, nullptr);
  EXPECT_EQ(scene.controller->GroundBtnGO1, nullptr);
  EXPECT_EQ(chargeSource->playingClip(), ai().ParticleSound);
  // The images cycle: the third charge shows the first image again.
  std::vector<const eng::Sprite*> shown;
  // Eight strikes at an interval of 4 make two more charges. A count back at zero marks the strike
  // on which a charge finished, and that is when the image is noted.
  for (int i = 0; i < 8; ++i) {
    StrikeAI();
    if (ai().SuperPunchHits == 0) shown.push_back(SpriteOf(ai().SuperPunchBtn1));
  }
  EXPECT_EQ(shown, (std::vector<const eng::Sprite*>{sprites[1], sprites[0]}));
  EXPECT_EQ(scene.p1.input->Punch_ID1, 0);
}

// The slot stores 2 as its function and image 0 as the one shown, while the image counter already
// points at 1 for the next charge.
TEST_F(HealthScriptCharge, SpecialComboLightsSlotTwo) {
  ai().ComboInterval = 3;
  ai().KickImage = sprites;
  ai().PrepareChargeBars();
  StrikeAI();
  StrikeAI();
  EXPECT_NEAR(Width(ai().ComboBarOtherPlayer), 200.0f / 3, 1e-3f);
  StrikeAI();
  EXPECT_TRUE(ai().SuperPunchBtn2->activeSelf());
  EXPECT_EQ(scene.p1.input->SuperBtn2Int, 2);
  EXPECT_EQ(scene.p1.input->Kick_ID2, 0);
  EXPECT_EQ(ai().KickImage_Counter, 1);
  EXPECT_FLOAT_EQ(Width(ai().ComboBarOtherPlayer), 0);
}

// With no images the cycling must not index or divide by an empty list. The button still lights,
// and its image stays null.
TEST_F(HealthScriptCharge, EmptyImageListsLightTheButtonWithoutAnImage) {
  ai().SuperPunchIntervall = 1;
  StrikeAI();
  EXPECT_TRUE(ai().SuperPunchBtn1->activeSelf());
  EXPECT_EQ(SpriteOf(ai().SuperPunchBtn1), nullptr);
}

// The charge rule is mirrored for the player, with the clinch button in place of the specials. The
// same strikes also raise the opponent's own two counters, which do not reset when the clinch is
// ready and therefore read 3.
TEST_F(HealthScriptCharge, StrikesTakenByThePlayerChargeItsClinchButton) {
  auto* combat = scene.p2.root->AddComponent<mma::AICombat>();
  combat->SetEnabled(false);
  player().ClinchInterval = 3;
  player().PrepareChargeBars();
  StrikePlayer();
  StrikePlayer();
  EXPECT_NEAR(Width(player().ClinchBarOtherPlayer), 200.0f / 3, 1e-3f);
  EXPECT_FALSE(scene.p1.input->clinchButton->activeSelf());
  StrikePlayer();
  EXPECT_TRUE(scene.p1.input->clinchButton->activeSelf());
  EXPECT_EQ(player().ClinchHits, 0);
  EXPECT_FLOAT_EQ(Width(player().ClinchBarOtherPlayer), 0);
  EXPECT_EQ(combat->superHitCounter, 3);
  EXPECT_EQ(combat->superComboCounter, 3);
}

// The two distances bracket the limit, so the test fixes it between 1.1 and 1.3. It needs the
// look-at component with its opponent set, as that supplies the partner to measure against.
TEST(HealthScriptClinchButton, PressableOnlyUpClose) {
  for (const float apart : {1.1f, 1.3f}) {
    eng::World w(4);
    fightfix::Scene s = fightfix::MakeScene(w, apart);
    s.p1.root->AddComponent<mma::LookAtScript>()->OtherOpponent = s.p2.root;
    eng::GameObject* clinch = w.CreateObject("ClinchBtn");
    auto* button = clinch->AddComponent<eng::Button>();
    s.p1.input->clinchButton = clinch;
    fightfix::Run(w, 0.2f);
    EXPECT_EQ(button->interactable, apart < 1.2f) << apart;
  }
}

TEST_F(HealthScriptCharge, TutorialOpponentChargesNothing) {
  ai().TutorialBool = true;
  ai().SuperPunchIntervall = 1;
  StrikeAI();
  EXPECT_EQ(ai().SuperPunchHits, 0);
  EXPECT_FALSE(ai().SuperPunchBtn1->activeSelf());
}

// Certain attack numbers lower the size of the pool itself and not just the stamina in it, so the
// loss stays. Attack 8 takes 0.45, attack 9 during a missed combo takes 0.9, and attack 107 takes
// 2.7 as well as 30 stamina.
TEST_F(HealthScriptCharge, BodyStrikesShrinkTheOpponentsPool) {
  StrikeAI(-50, 8);
  EXPECT_FLOAT_EQ(ai().StartEnergy, 500 - 0.45f);
  scene.p1.input->ComboMissedBool = true;
  StrikeAI(-50, 9);
  EXPECT_FLOAT_EQ(ai().StartEnergy, 500 - 0.45f - 0.9f);
  scene.p1.input->ComboMissedBool = false;
  ai().energy = 200;
  StrikeAI(-50, 107);
  EXPECT_FLOAT_EQ(ai().energy, 170);
  EXPECT_TRUE(ai().StaminaRegenSTOP);
  // The losses add up: 0.45 + 0.9 = 1.35 from the first two strikes, then 2.7 from the last.
  EXPECT_FLOAT_EQ(ai().StartEnergy, 500 - 1.35f - 2.7f);
}

// Blows of -5 are light enough, around 11 life apiece, that the opponent survives the series. The
// 25th adds 50 stamina to the player and restarts the count.
TEST_F(HealthScriptCharge, TwentyFiveHitsGiveThePlayerStamina) {
  ai().Hits_25_InRow_GivesStaminaBoost = true;
  player().energy = 100;
  for (int i = 0; i < 24; ++i) StrikeAI(-5);
  EXPECT_FLOAT_EQ(player().energy, 100);
  StrikeAI(-5);
  EXPECT_FLOAT_EQ(player().energy, 150);
  EXPECT_EQ(ai().Hits_25_InRow_GivesStaminaBoost_Counter, 0);
}

// The names speak of 30, but the buttons light at strike 26, so 25 strikes are the last point at
// which both must be dark.
TEST_F(HealthScriptCharge, StrikeCountAbilitiesLightThePlayersButtonsAtTheTwentySixthStrike) {
  ai().Hits_30_InRow_Gives_SpecialPunch = true;
  ai().Hits_30_Gives_extra_Combo = true;
  for (int i = 0; i < 25; ++i) StrikeAI(-5);
  EXPECT_FALSE(ai().SuperPunchBtn1->activeSelf());
  EXPECT_FALSE(ai().SuperPunchBtn2->activeSelf());
  StrikeAI(-5);
  EXPECT_TRUE(ai().SuperPunchBtn1->activeSelf());
  EXPECT_TRUE(ai().SuperPunchBtn2->activeSelf());
  EXPECT_EQ(scene.p1.input->SuperBtn1Int, 1);
  EXPECT_EQ(scene.p1.input->SuperBtn2Int, 2);
  // The regular interval is 1000 here, so its count simply runs on. A shared counter would have
  // been reset by the ability.
  EXPECT_EQ(ai().SuperPunchHits, 26);  // the regular charge is not touched
}

// The strike with the combo counter at 2 completes the combo: the player gains 55 stamina and the
// combo ends. The damage factor is stored on the fighter who is hit, so a bonus for the player
// shows up on the opponent.
TEST_F(HealthScriptCharge, CompletedComboRewardsTheAttacker) {
  ai().GetStaminaBoostOnCombo = true;
  ai().ComboBoost_Gives_More_Damage = true;
  player().energy = 100;
  scene.p1.input->ComboBool = true;
  scene.p1.input->ComboCounter = 2;
  StrikeAI();
  EXPECT_FLOAT_EQ(player().energy, 155);
  EXPECT_FALSE(scene.p1.input->ComboBool);
  EXPECT_FLOAT_EQ(ai().ExtraDamageForSomeTime, 1.5f);
  // Three seconds is the length of the window, and 3.1 lands just after its end.
  fightfix::Run(world, 3.1f);
  EXPECT_FLOAT_EQ(ai().ExtraDamageForSomeTime, 1);
}

// The knock-out value of 8 is cut to 6 before the meter grows, and the expected growth uses the
// life after the blow. At 20 stamina f is 5 against 1 when fresh, so the same blow fills the meter
// about five times as fast; 4.5 leaves some slack.
TEST_F(HealthScriptCharge, MeterGrowsByTheRuleAndFarFasterWhenTired) {
  ai().NextPunchKO_Value = 8;  // capped at 6
  ai().energy = 500;
  StrikeAI();
  EXPECT_FLOAT_EQ(ai().NextPunchKO_Value, 6);
  const float fresh = ai().CriticalCounter;
  EXPECT_NEAR(fresh, mma::CriticalGrowthAmount(6, 500, 500, 1, ai().life, 1000, true), 1e-4f);
  ai().CriticalCounter = 0;
  ai().NextPunchKO_Value = 1;
  StrikeAI();
  const float freshOne = ai().CriticalCounter;
  ai().CriticalCounter = 0;
  ai().energy = 20;
  StrikeAI();
  EXPECT_GT(ai().CriticalCounter, 4.5f * freshOne);
}

TEST_F(HealthScriptCharge, MeterDrainsEveryOnePointSixFiveSecondsAndSlowerAtTheCornerBreak) {
  // A full pool gives the smallest drain step, exactly 1.89, so the later value can be checked
  // closely.
  ai().energy = ai().StartEnergy;
  ai().CriticalCounter = 20;
  ai().RegenerationTimerF = 0;
  fightfix::Run(world, 1.6f);
  EXPECT_FLOAT_EQ(ai().CriticalCounter, 20);
  fightfix::Run(world, 0.1f);
  EXPECT_NEAR(ai().CriticalCounter, 20 - 1.89f, 1e-4f);
  // The body icon loses green in proportion to how full the meter is, and the fixture's meter size
  // is 10000.
  EXPECT_NEAR(ai().BodyImage->color.g, 1 - (20 - 1.89f) / 10000, 1e-5f);

  // During the break the step comes later, between 2.3 and 2.4 seconds. The step is larger than
  // the 1 point left, so it has to stop at zero.
  ai().BetweenTheRoundsRegen = true;
  ai().RegenerationTimerF = 0;
  ai().CriticalCounter = 1;
  fightfix::Run(world, 2.3f);
  EXPECT_FLOAT_EQ(ai().CriticalCounter, 1);
  fightfix::Run(world, 0.1f);
  EXPECT_FLOAT_EQ(ai().CriticalCounter, 0);  // never below 0
}

// ------------------------------------------------------------------ the critical state

class HealthScriptCritical : public HealthScriptCharge {
 protected:
  // Puts a reachable meter size of 33 in place of the fixture's 10000. The blink animators need
  // the body icons, which the base setup has just made.
  void SetUp() override {
    HealthScriptCharge::SetUp();
    ai().MaxStepsCounter = player().MaxStepsCounter = 33;
    BodyBlink(ai());
    BodyBlink(player());
  }
  static void BodyBlink(mma::HealthScript& h) {
    auto* blink = h.BodyImage->gameObject()->AddComponent<eng::Animator>();
    // Starts disabled so that a test can tell whether the critical state switched it on.
    blink->SetEnabled(false);
  }
  // A strike that fills the opponent's meter.
  void FillAI() {
    // Just 0.01 below full. Even the weakest growth for the opponent, 0.8 x 1.25 x 0.925 = 0.925,
    // is enough to fill it, so the strike always tips it over unless growth is blocked.
    ai().CriticalCounter = 32.99f;
    ai().NextPunchKO_Value = 1;
    StrikeAI();
  }
};

// Follows the state from start to end. The meter is held at its maximum on entry, the attacker
// gains stamina, and everything switched on at the start has to be switched off after five
// seconds.
TEST_F(HealthScriptCritical, FullMeterStartsTheCriticalStateAndRewardsTheAttacker) {
  ai().GetStaminaBoostOnCriticalEvent = true;
  player().energy = 100;
  player().CriticalCounter = 10;
  FillAI();
  EXPECT_TRUE(ai().CriticalDamageBool2);
  EXPECT_FLOAT_EQ(ai().CriticalCounter, 33);
  EXPECT_TRUE(scene.p2.anim->GetBool("Injured"));
  EXPECT_TRUE(scene.p2.input->NoPunchesKnockedOn);
  EXPECT_TRUE(ai().criticalIcon->activeSelf());
  EXPECT_TRUE(ai().BodyImage->GetComponent<eng::Animator>()->enabled());
  EXPECT_FLOAT_EQ(player().energy, 200);  // 50, and 50 more with the ability
  EXPECT_TRUE(camera->colorCorrection);
  EXPECT_TRUE(camScript->CamRotatePlayer2);

  fightfix::Run(world, 4.9f);
  EXPECT_TRUE(ai().CriticalDamageBool2);
  fightfix::Run(world, 0.2f);
  EXPECT_FALSE(ai().CriticalDamageBool2);
  EXPECT_FALSE(scene.p2.anim->GetBool("Injured"));
  EXPECT_FALSE(scene.p2.input->NoPunchesKnockedOn);
  // Ending the state takes 10 off the opponent's meter, 33 to 23. An ordinary drain step is at
  // least 1.89 and would break the 0.01 tolerance, so the meter is not drained while the state
  // lasts. The attacker's meter drops by about 4 or more.
  EXPECT_NEAR(ai().CriticalCounter, 23, 0.01f);
  EXPECT_LT(player().CriticalCounter, 6.01f);
  EXPECT_FALSE(ai().criticalIcon->activeSelf());
  EXPECT_FALSE(camera->colorCorrection);
  EXPECT_FALSE(camScript->CamRotatePlayer2);
}

// Two timers run side by side. The ability lengthens the critical state alone, so between 5 and 6
// seconds the fighter is critical without being injured.
TEST_F(HealthScriptCritical, ExtraTimeAbilityMakesItSixSeconds) {
  ai().ExtraTimeCriticalEventBool = true;
  FillAI();
  fightfix::Run(world, 5.5f);
  EXPECT_TRUE(ai().CriticalDamageBool2);
  EXPECT_FALSE(scene.p2.anim->GetBool("Injured"));  // the injured state keeps its 5 s
  fightfix::Run(world, 0.6f);
  EXPECT_FALSE(ai().CriticalDamageBool2);
}

// The player's attacks are blocked in the controller as well as in the input, and both must be
// released at the end, or the player would stay unable to strike.
TEST_F(HealthScriptCritical, PlayerInTheCriticalStateIsDazed) {
  player().CriticalCounter = 32.99f;
  player().NextPunchKO_Value = 1;
  StrikePlayer();
  EXPECT_TRUE(player().CriticalDamageBool2);
  EXPECT_TRUE(scene.controller->NoPunchesKnockedOn);
  EXPECT_TRUE(scene.p1.input->NoPunchesKnockedOn);
  EXPECT_TRUE(camScript->CamRotatePlayer1);
  fightfix::Run(world, 5.1f);
  EXPECT_FALSE(scene.controller->NoPunchesKnockedOn);
}

// The attacker's own critical state stops the meter before it grows, which is why the value stays
// at 32.99 and does not reach 33.
TEST_F(HealthScriptCritical, OnlyOneFighterAtATimeAndItsStrikesFillNothing) {
  player().CriticalDamageBool2 = true;
  FillAI();
  EXPECT_FALSE(ai().CriticalDamageBool2);
  EXPECT_FLOAT_EQ(ai().CriticalCounter, 32.99f);  // the attacker in the critical state fills nothing
}

// Covers both sides of the ability. In the first part the opponent is critical and gains 25
// stamina, and its blows hurt more because the player's factor is 1.5 for six seconds. In the
// second, the attacker who caused the state gains the usual 50 plus 25, and the struck fighter
// carries the factor.
TEST_F(HealthScriptCritical, RageAbilities) {
  ai().RageWhenYouAreInCritical = true;
  ai().energy = 100;
  FillAI();
  EXPECT_NEAR(ai().energy, 100 + 25, 1e-3f);
  EXPECT_FLOAT_EQ(player().ExtraDamageForSomeTime, 1.5f);
  fightfix::Run(world, 5.9f);
  EXPECT_FLOAT_EQ(player().ExtraDamageForSomeTime, 1.5f);
  fightfix::Run(world, 0.2f);
  EXPECT_FLOAT_EQ(player().ExtraDamageForSomeTime, 1);

  eng::World w(2);
  fightfix::Scene s = fightfix::MakeScene(w, 3);
  fightfix::Run(w, 0.05f);
  s.p2.health->MaxStepsCounter = 33;
  s.p2.health->Rage_When_You_Cause_Critcial_Bool = true;
  s.p1.health->energy = 100;
  // Already above the maximum of 33, so the next strike starts the state whatever it adds.
  s.p2.health->CriticalCounter = 40;
  s.p2.health->LifeFloat2 = -50;
  s.p2.health->KOInt = 1;
  s.p2.health->GetLife2();
  EXPECT_FLOAT_EQ(s.p1.health->energy, 100 + 25 + 50);
  EXPECT_FLOAT_EQ(s.p2.health->ExtraDamageForSomeTime, 1.5f);
}

// Windows do not stack: the first one to end puts the factor back, the later one is then spent, and
// a window opened after that still ends at its own time.
TEST_F(HealthScriptCritical, OverlappingExtraDamageWindowsEndWhenTheFirstEnds) {
  // Timeline in seconds: the first window runs from 0 to 3 and the second opens at 1 to end at 4.
  // The strike lands at 2.5 with a single factor of 1.5 and not 2.25. At 3.1 the factor is back at
  // 1 and a six-second window opens, but the end at 4 resets the factor, so it reads 1 at 4.6.
  ai().GetExtraDamageFunc(3);
  fightfix::Run(world, 1);
  ai().GetExtraDamageFunc(3);
  fightfix::Run(world, 1.5f);
  EXPECT_FLOAT_EQ(ai().ExtraDamageForSomeTime, 1.5f);
  ai().energy = 500;
  StrikeAI();
  EXPECT_NEAR(ai().life, 1000 - 1.5f * 76.432f, 0.05f);
  fightfix::Run(world, 0.6f);  // the first window has closed
  EXPECT_FLOAT_EQ(ai().ExtraDamageForSomeTime, 1);
  ai().GetExtraDamageFunc(6);  // opened while the second window's end is still to come
  fightfix::Run(world, 1.5f);  // that end resets the factor early
  EXPECT_FLOAT_EQ(ai().ExtraDamageForSomeTime, 1);
}

// The offer is a random roll, so one seed proves nothing. Thirty seeds are tried at each clock:
// with 30 seconds left some but not all must get the offer, and with 10 left none may.
TEST_F(HealthScriptCritical, ChanceOfAClinchIsNeverOfferedInTheLastTenSeconds) {
  int offered = 0, offeredLate = 0;
  for (int seed = 1; seed <= 30; ++seed) {
    for (float clock : {30.0f, 10.0f}) {
      eng::World w(static_cast<std::uint64_t>(seed));
      fightfix::Scene s = fightfix::MakeScene(w, 3);
      auto* timer = w.CreateObject("Clock")->AddComponent<mma::RoundTimer>();
      // The clock is stopped so that the remaining time is exactly what the test set.
      timer->SetEnabled(false);
      timer->timer = clock;
      eng::GameObject* btn = w.CreateObject("SuperPunchBtn2");
      btn->AddComponent<eng::Image>();
      btn->SetActive(false);
      fightfix::Run(w, 0.05f);
      mma::HealthScript& p = *s.p1.health;
      p.roundtimerS = timer;
      p.SuperPunchBtn2 = btn;
      p.ChanceOnClinch = true;
      p.ClinchImage = eng::Sprites::Add("test/clinch");
      p.CriticalCounter = 40;
      p.LifeFloat2 = -50;
      p.KOInt = 1;
      p.GetLife2();
      // Without this check a state that failed to start would look like an offer that was not
      // made, and the late case would pass for nothing.
      ASSERT_TRUE(p.CriticalDamageBool2);
      if (btn->activeSelf()) {
        (clock > 10 ? offered : offeredLate) += 1;
        // Slot 2 holds function 4 here, where a charged combo stores 2. The same button serves
        // both, so the stored number decides what a press does.
        EXPECT_EQ(s.p1.input->SuperBtn2Int, 4);
        EXPECT_EQ(s.controller->GroundBtnGO2, btn);
        EXPECT_EQ(btn->GetComponent<eng::Image>()->sprite, p.ClinchImage);
      }
    }
  }
  EXPECT_GT(offered, 3);
  EXPECT_LT(offered, 20);
  EXPECT_EQ(offeredLate, 0);
}

// --------------------------------------------------------------------------- ground buttons

TEST_F(HealthScriptCharge, GroundStrikesLightTheThreeGroundButtonsInTurn) {
  // Two ground strikes finish one charge, so pairs of strikes walk through the buttons: first,
  // second, third, then the first again.
  ai().GroundPunchIntervall2 = 2;
  ai().Elbow_Images = sprites;
  ai().Hammer_Images = sprites;
  ai().SubmissionImage = sprites;
  ai().PrepareChargeBars();
  auto ground = [&] {
    ai().LifeFloat2 = -10;
    ai().Get_LifeGround(1);
  };
  ground();
  EXPECT_FLOAT_EQ(Width(ai().GroundBarImage), 50);
  ground();
  EXPECT_TRUE(ai().SuperGroundBtn1->activeSelf());
  EXPECT_EQ(SpriteOf(ai().SuperGroundBtn1), sprites[0]);
  EXPECT_FLOAT_EQ(Width(ai().GroundBarImage), 0);
  ground();
  ground();
  EXPECT_TRUE(ai().SuperGroundBtn2->activeSelf());
  EXPECT_EQ(ai().Hammer_Images_Counter, 1);
  ground();
  ground();
  EXPECT_TRUE(ai().SuperGroundBtn3->activeSelf());
  EXPECT_EQ(ai().SuperGroundBtnCounter, 0);
  ground();
  ground();  // the elbow again, already shown: one more in store
  // The first button was never pressed and is still lit, so its new charge is stored as an extra
  // use. Its image does not move on either, since the stored charge is not shown as a new button.
  EXPECT_EQ(scene.p1.input->SuperPunchAvaibleCounter, 1);
  EXPECT_EQ(SpriteOf(ai().SuperGroundBtn1), sprites[0]);

  // Hides the buttons and clears the charge, so nothing earned on the ground carries over into the
  // next ground phase.
  ai().ResetGroundBtns();
  EXPECT_FALSE(ai().SuperGroundBtn1->activeSelf());
  EXPECT_FALSE(ai().SuperGroundBtn3->activeSelf());
  EXPECT_EQ(ai().SuperGroundAttacks, 0);
}

TEST_F(HealthScriptCharge, GroundButtonsOfThePlayerUnderneathAndNoneDuringASubmission) {
  auto* tackle = scene.p2.root->AddComponent<mma::Tackle>();
  // With the player underneath, the second set of buttons is used. The turn counter is the same
  // for both sets.
  tackle->Player1_LAY_On_Ground_Bool = true;
  ai().GroundPunchIntervall2 = 1;
  ai().LifeFloat2 = -10;
  ai().Get_LifeGround(1);
  EXPECT_TRUE(ai().SuperGroundBtn1_Passiv->activeSelf());
  EXPECT_FALSE(ai().SuperGroundBtn1->activeSelf());

  auto* contest = world.CreateObject("Bar")->AddComponent<mma::CornerMiniGame>();
  contest->Player1_DMG_MiniGame = true;
  ai().cornerMinigameS = contest;
  // During the contest no button may light. The turn stays at 1, so the second button has not been
  // skipped and is still next.
  ai().Get_LifeGround(1);
  EXPECT_FALSE(ai().SuperGroundBtn2_Passiv->activeSelf());
  EXPECT_EQ(ai().SuperGroundBtnCounter, 1);
}

}  // namespace

// ================================================================ knock-downs and knock-outs

namespace {

// Measures simulated time, so the waits below are exact to a frame and do not depend on how fast
// the test machine runs.
float Since(float t0) { return eng::Time::time() - t0; }

// The knock-down has two phases: at once the fight is frozen and the fall plays, and two seconds
// later the display changes to the count. The checks at 1.9 and 2.1 seconds sit on either side of
// that change.
TEST(HealthScriptKnockDownFlow, KnockDownFreezesTheFightAndShowsTheCount) {
  eng::World world(7);
  kdscene::Scene k = kdscene::Make(world);
  kdscene::KnockDown(k.ai());
  EXPECT_EQ(k.ai().KO_Counter, 1);
  // The fighter who fell loses the point, and the other side's deduction must stay at zero.
  EXPECT_EQ(k.points->ExtraMinuesPlayer2, 1);
  EXPECT_EQ(k.points->ExtraMinuesPlayer1, 0);
  EXPECT_FALSE(k.clock->enabled());
  EXPECT_FALSE(k.combat->enabled());
  EXPECT_FALSE(k.movement->enabled());
  EXPECT_TRUE(k.combat->NoAttacksAIBool2);
  EXPECT_FALSE(k.s.p1.input->enabled());
  EXPECT_FALSE(k.s.p2.input->enabled());
  EXPECT_FALSE(k.s.p1.root->GetComponent<mma::LookAtScript>()->enabled());
  EXPECT_FALSE(k.s.controller->enabled());
  EXPECT_EQ(k.s.p2.anim->GetInteger("KO"), 2);  // a left jab's fall
  EXPECT_FLOAT_EQ(k.s.p2.root->GetComponent<eng::CapsuleCollider>()->center.y, k.ai().ColldierKOCenter.y);
  EXPECT_EQ(k.s.p2.anim->GetLayerWeight(4), 0);
  EXPECT_TRUE(k.camScript->KnockDownBool);
  // This flag on the camera script stays false when the opponent falls. When the player is the one
  // who falls, it is set.
  EXPECT_FALSE(k.camScript->Player1WinsBool);

  fightfix::Run(world, 1.9f);
  EXPECT_FALSE(k.hudElement->activeSelf());
  EXPECT_FALSE(k.count->gameObject()->activeSelf());
  fightfix::Run(world, 0.2f);
  EXPECT_TRUE(k.count->gameObject()->activeSelf());
  EXPECT_EQ(k.count->GettingUPInt, 4);
  EXPECT_FALSE(k.count->PlayerLayDownBool);
  EXPECT_FALSE(k.s.p1.root->activeSelf());  // the standing fighter is hidden
  EXPECT_TRUE(k.getUpRig->activeSelf());
  EXPECT_FALSE(k.mainCam->activeSelf());
  // The fallen fighter is attached to the knock-out spot for the count and has to be detached
  // again when the fight resumes.
  EXPECT_EQ(k.s.p2.root->transform().parent(), &k.koPos->transform());
  EXPECT_TRUE(k.s.p2.anim->GetCurrentStateInfo(5).IsName("getting_up"));
}

// Offline the computer opponent gets up at 4, then at 8, and is counted out at its third
// knock-down; each get-up resumes the fight 7.5 s later.
TEST(HealthScriptKnockDownFlow, OpponentGetsUpAtFourThenEightAndIsCountedOutAtTheThird) {
  eng::World world(8);
  kdscene::Scene k = kdscene::Make(world);
  mma::HealthScript& ai = k.ai();
  // Time checks allow one frame, because a deadline is noticed on the first frame after it.
  const float frame = 1.0f / 60 + 1e-3f;
  for (int down = 0; down < 2; ++down) {
    ai.CriticalCounter = 20;
    k.player().CriticalCounter = 10;
    // Winds both drain timers far back. A knock-down takes well over ten seconds, and regular
    // drain steps would blur the amounts checked at the end.
    ai.RegenerationTimerF = k.player().RegenerationTimerF = -1000;  // no drain meanwhile
    const float t0 = eng::Time::time();
    kdscene::KnockDown(ai);
    // Read after the knock-down, because the blow itself can raise the meter.
    const float meter = ai.CriticalCounter;
    // The three-second guard keeps a flag left set by the previous knock-down from ending the wait
    // at once.
    kdscene::RunUntil(
        world, [&] { return Since(t0) > 3 && k.count->GettingUPStop; }, 15);
    // Two seconds of fall, 1.15 until the count shows 1, then one second a number. Getting up at 4
    // comes after 2 + 1.15 + 3 = 6.15 s, and at 8 after 10.15 s.
    EXPECT_NEAR(Since(t0), 2 + 1.15f + (down == 0 ? 3 : 7), frame) << down;
    EXPECT_EQ(k.count->count(), down == 0 ? 4 : 8);
    const float up = eng::Time::time();
    kdscene::RunUntil(
        world, [&] { return k.combat->enabled(); }, 10);
    EXPECT_NEAR(Since(up), 7.5f, 2 * frame) << down;
    // Resumed: controls back, meters lowered, the fight camera and the HUD back.
    EXPECT_TRUE(k.s.p1.root->activeSelf());
    EXPECT_TRUE(k.s.p1.input->enabled());
    EXPECT_TRUE(k.s.controller->enabled());
    EXPECT_TRUE(k.clock->enabled());
    EXPECT_FALSE(k.combat->NoAttacksAIBool2);
    EXPECT_TRUE(k.hudElement->activeSelf());
    EXPECT_TRUE(k.mainCam->activeSelf());
    EXPECT_FALSE(k.camScript->KnockDownBool);
    EXPECT_FALSE(k.count->gameObject()->activeSelf());
    // The stamina at that moment is not known, so the drain step is bounded by its smallest and
    // largest values, 1.89 and 2.646.
    EXPECT_LE(ai.CriticalCounter, meter - 8 - 1.89f + 1e-3f);  // 8 lower, then one drain step
    EXPECT_GE(ai.CriticalCounter, meter - 8 - 2.646f - 1e-3f);
    EXPECT_FLOAT_EQ(k.player().CriticalCounter, 6);
    EXPECT_FALSE(ai.StopKnockDownAgain);
    EXPECT_EQ(k.s.p2.root->transform().parent(), nullptr);
    // Keep the opponent passive between the knock-downs.
    k.combat->SetEnabled(false);
    k.movement->SetEnabled(false);
    fightfix::Run(world, 1);
  }
  const float t0 = eng::Time::time();
  kdscene::KnockDown(ai);
  fightfix::Run(world, 2.1f);
  EXPECT_EQ(k.count->GettingUPInt, 11);
  kdscene::RunUntil(
      world, [&] { return ai.DontCalcITonEndBool; }, 15);
  // The count-out falls 11.25 s after the count appears, 13.25 s after the blow. A get-up count of
  // 11 is not reached before then.
  EXPECT_NEAR(Since(t0), 2 + 11.25f, frame);
  EXPECT_EQ(k.countText->text, "OUT");
  EXPECT_TRUE(k.ending->TKO_Bool);
  EXPECT_TRUE(k.ending->EndingOnGroundBool);
  EXPECT_TRUE(k.ending->Player1WinsBool);
  EXPECT_TRUE(k.ending->endStarted());
  EXPECT_EQ(ai.KO_Counter, 3);
  EXPECT_EQ(k.points->ExtraMinuesPlayer2, 3);
}

TEST(HealthScriptKnockDownFlow, OnlineOpponentGetsUpAtTwo) {
  eng::World world(9);
  kdscene::Scene k = kdscene::Make(world);
  k.ai().Multiplayerbool = true;
  kdscene::KnockDown(k.ai());
  fightfix::Run(world, 2.1f);
  EXPECT_EQ(k.count->GettingUPInt, 2);
}

// Winning the contest does not raise the player at once; it is acted on at the next number. The
// pushes come at 4.5 s, just after the count of 2 at 4.15, so the player rises at the count of 3,
// at 5.15 s.
TEST(HealthScriptKnockDownFlow, PlayerWhoWinsTheContestGetsUpAtTheNextTick) {
  eng::World world(10);
  kdscene::Scene k = kdscene::Make(world);
  const float t0 = eng::Time::time();
  kdscene::KnockDown(k.player());
  EXPECT_TRUE(k.camScript->Player1WinsBool);
  fightfix::Run(world, 2.1f);
  EXPECT_TRUE(k.contest->gameObject()->activeSelf());
  EXPECT_TRUE(k.contest->GettingUpGroundBool);
  EXPECT_TRUE(k.count->PlayerLayDownBool);
  EXPECT_FALSE(k.s.p2.root->activeSelf());
  kdscene::RunUntil(
      world, [&] { return Since(t0) >= 4.5f; }, 5);
  for (int i = 0; i < 10; ++i) k.contest->ButtonPushEnergy();
  EXPECT_TRUE(k.count->GettingUPStop);
  kdscene::RunUntil(
      world, [&] { return k.count->endGettingUpP1; }, 5);
  EXPECT_NEAR(Since(t0), 2 + 1.15f + 2, 1.0f / 60 + 1e-3f);  // the tick of 3
  kdscene::RunUntil(
      world, [&] { return k.s.controller->enabled(); }, 10);
  EXPECT_FALSE(k.player().DontCalcITonEndBool);
  EXPECT_TRUE(k.s.p2.root->activeSelf());
}

// The contest is won at 11.6 s, after the count of nine at 11.15 and before the count-out at
// 13.25. The late win must still be honoured, and no ending may be started for the player.
TEST(HealthScriptKnockDownFlow, PlayerWhoWinsTheContestAfterTheTickOfNineStillGetsUp) {
  eng::World world(12);
  kdscene::Scene k = kdscene::Make(world);
  const float t0 = eng::Time::time();
  kdscene::KnockDown(k.player());
  kdscene::RunUntil(
      world, [&] { return Since(t0) >= 2 + 9.6f; }, 12);
  for (int i = 0; i < 10; ++i) k.contest->ButtonPushEnergy();
  kdscene::RunUntil(
      world, [&] { return k.count->endGettingUpP1; }, 3);
  EXPECT_TRUE(k.count->endGettingUpP1);
  kdscene::RunUntil(
      world, [&] { return k.s.controller->enabled(); }, 10);
  EXPECT_TRUE(k.s.controller->enabled());
  EXPECT_FALSE(k.player().DontCalcITonEndBool);
}

// With no button pushed, the contest closes by itself before the count ends, and the result goes
// against the player as a technical knock-out.
TEST(HealthScriptKnockDownFlow, PlayerWhoStaysDownIsCountedOut) {
  eng::World world(13);
  kdscene::Scene k = kdscene::Make(world);
  const float t0 = eng::Time::time();
  kdscene::KnockDown(k.player());
  kdscene::RunUntil(
      world, [&] { return k.player().DontCalcITonEndBool; }, 15);
  EXPECT_NEAR(Since(t0), 2 + 11.25f, 1.0f / 60 + 1e-3f);
  EXPECT_FALSE(k.contest->gameObject()->activeSelf());  // the contest ran out at 10 s
  EXPECT_TRUE(k.ending->endStarted());
  EXPECT_FALSE(k.ending->Player1WinsBool);
  EXPECT_TRUE(k.ending->TKO_Bool);
  EXPECT_EQ(k.points->ExtraMinuesPlayer1, 1);
}

// Two referee figures take turns. One is shown at the fallen fighter during the count, with the
// walking one hidden. Afterwards the first is hidden in both settings, and the walking one returns
// to its start position just with setting 2.
TEST(HealthScriptKnockDownFlow, RingRefereeComesBackOnlyWhenTheSettingShowsIt) {
  for (const int setting : {1, 2}) {
    eng::World world(14);
    kdscene::Scene k = kdscene::Make(world);
    auto* director = k.s.controllerGO->AddComponent<mma::StartScript>();
    director->SetEnabled(false);
    director->Ref = world.CreateObject("Ref");
    director->Ref->SetActive(false);
    director->Ref_AI = world.CreateObject("Ref_AI");
    director->AIRefStartPos = world.CreateObject("AIRefStartPos");
    director->AIRefStartPos->transform().SetPosition({1, 0, 1});
    k.ai().StartScriptS = director;
    eng::Prefs::SetInt("Options_RefSettings", setting);
    kdscene::KnockDown(k.ai());
    fightfix::Run(world, 2.1f);
    EXPECT_TRUE(director->Ref->activeSelf());
    EXPECT_FALSE(director->Ref_AI->activeSelf());
    kdscene::RunUntil(
        world, [&] { return k.combat->enabled(); }, 15);
    EXPECT_FALSE(director->Ref->activeSelf());
    EXPECT_EQ(director->Ref_AI->activeSelf(), setting == 2) << setting;
    if (setting == 2) {
      EXPECT_FLOAT_EQ(director->Ref_AI->transform().position().x, 1);
    }
  }
  // Settings outlive the test's worlds, so the key is removed to keep it from reaching other
  // tests.
  eng::Prefs::DeleteKey("Options_RefSettings");
}

// ----------------------------------------------------------------------------- knock-outs

TEST(HealthScriptKnockOut, StrikeKnockOutIsHandedOverWithKOUnlessThreeKnockDownsCame) {
  for (const int downs : {0, 2, 3}) {
    eng::World world(15);
    kdscene::Scene k = kdscene::Make(world);
    mma::HealthScript& ai = k.ai();
    ai.KO_Counter = downs;
    ai.life = 10;
    ai.LifeFloat2 = -50;
    ai.KOInt = ai.KOInteger = 6;
    ai.GetLife2();
    EXPECT_TRUE(ai.gameOver);
    EXPECT_TRUE(ai.DontCalcITonEndBool);
    // The blow would take life below zero, and it is stored as exactly 0.
    EXPECT_FLOAT_EQ(ai.life, 0);
    EXPECT_TRUE(k.ending->endStarted());
    EXPECT_EQ(k.ending->KO_Bool, downs < 3) << downs;
    EXPECT_TRUE(k.ending->Player1WinsBool);
    EXPECT_EQ(k.ending->LastPunchInt, 6);
    EXPECT_EQ(k.s.p2.anim->GetInteger("KO"), 5);
    EXPECT_TRUE(k.combat->NoAttacksAIBool2);
    EXPECT_FALSE(k.s.controller->enabled());
    // Later strikes only play the fall.
    ai.LifeFloat2 = -50;
    ai.KOInteger = 1;
    // The fight is already over, so this strike may change the fall animation, here to the one for
    // attack 1, without starting a second ending.
    ai.GetLife2();
    EXPECT_EQ(k.s.p2.anim->GetInteger("KO"), 2);
  }
}

// The attack number is handed to the ending together with the loser, so that the ending can show
// what finished the fight.
TEST(HealthScriptKnockOut, PlayerKnockedOutLosesTheFight) {
  eng::World world(16);
  kdscene::Scene k = kdscene::Make(world);
  k.player().life = 5;
  k.player().LifeFloat2 = -50;
  k.player().KOInt = k.player().KOInteger = 3;
  k.player().GetLife2();
  EXPECT_TRUE(k.ending->endStarted());
  EXPECT_FALSE(k.ending->Player1WinsBool);
  EXPECT_EQ(k.ending->LastPunchInt, 3);
}

// The kind decides the label: 1 and 2 are technical knock-outs, 3 and 500 submissions. For 500 it
// also matters whether the loser was defending in a clinch, which turns the submission into a
// knock-out.
TEST(HealthScriptKnockOut, GroundFinishByKind) {
  struct Case {
    int kind;
    bool clinchDefender, tko, submission, ko;
  } cases[] = {{1, false, true, false, false},
               {2, false, true, false, false},
               {3, false, false, true, false},
               {500, false, false, true, false},
               {500, true, false, false, true}};
  for (const Case& c : cases) {
    eng::World world(17);
    kdscene::Scene k = kdscene::Make(world);
    mma::HealthScript& ai = k.ai();
    // Puts the loser into the clinch state on layer 2 before the blow, since the finish is chosen
    // from the animation playing at that moment.
    if (c.clinchDefender) k.s.p2.anim->Play("ClinchIdleDefnder", 2);
    ai.life = 5;
    ai.LifeFloat2 = -100;
    ai.Get_LifeGround(c.kind);
    EXPECT_FLOAT_EQ(ai.life, 0) << c.kind;
    EXPECT_TRUE(k.ending->endStarted()) << c.kind;
    EXPECT_TRUE(k.ending->EndingOnGroundBool);
    EXPECT_EQ(k.ending->TKO_Bool, c.tko) << c.kind;
    EXPECT_EQ(k.ending->WinnerBySubmission, c.submission) << c.kind;
    EXPECT_EQ(k.ending->KO_Bool, c.ko) << c.kind;
    EXPECT_FALSE(k.combat->enabled());
  }
}

// Both fighters must get matching numbers, 500 and 501, so that their two halves of the hold play
// together. The fall number stays 0, as a fall would pull them apart.
TEST(HealthScriptKnockOut, SubmissionDamageSetsTheGrapplePairInsteadOfAFall) {
  eng::World world(18);
  kdscene::Scene k = kdscene::Make(world);
  k.ai().CheckAttackKoInt(500);
  EXPECT_EQ(k.s.p2.anim->GetInteger("SubmissionInt"), 500);
  EXPECT_EQ(k.s.p1.anim->GetInteger("SubmissionInt"), 501);
  EXPECT_EQ(k.s.p2.anim->GetInteger("KO"), 0);
}

// The blow of -5 could never empty a full life, so the zero comes from the rule: this is the third
// knock-down, and it ends the fight as a technical knock-out.
TEST(HealthScriptKnockOut, TutorialCriticalKnockDownOnlineIsATechnicalKnockOutAfterTwo) {
  eng::World world(19);
  kdscene::Scene k = kdscene::Make(world);
  mma::HealthScript& ai = k.ai();
  ai.TutorialBool = true;
  ai.multiplayer = true;
  ai.CriticalDamageBool2 = true;
  ai.KO_Counter = 2;
  k.s.p2.anim->SetBool("Injured", true);
  ai.NextPunchKO_Value = 2;
  ai.LifeFloat2 = -5;
  ai.KOInt = ai.KOInteger = 1;
  ai.GetLife2();
  EXPECT_FLOAT_EQ(ai.life, 0);
  EXPECT_TRUE(k.ending->TKO_Bool);
  EXPECT_FALSE(k.ending->KO_Bool);
  EXPECT_EQ(ai.KO_Counter, 3);
}

}  // namespace

namespace {

// The fight scene's data wires the knock-down: its count raises the opponent at 4 and the fight
// resumes. The knock-down comes in the first round, as in play: the opening is skipped to the bell
// first (the count lives in the fight's display, which the opening keeps hidden).
TEST(HealthScriptFightScene, KnockDownInTheFightSceneRunsTheCount) {
  eng::World world(23);
  // Fighters and game mode must be stored before the scene is loaded, because the scene reads them
  // while it starts.
  eng::Prefs::SetString("Player1", "Alvaro_Cisneros");
  eng::Prefs::SetString("Player2", "Anders_Sjoberg");
  eng::Prefs::SetInt("OptionsFirstTime", 1);
  eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", "QuickFight");
  ASSERT_TRUE(world.LoadSceneNow("MMA_GameScene"));
  fightfix::Run(world, 3.0f);
  ASSERT_TRUE(eng::Widgets::Press(world, "Fight/MatchHUD/SkipButtons/SkipBtn4"));
  fightfix::Run(world, 6.0f);
  // Stops here if the opening has not finished. The count sits in a display that is still hidden
  // then, and later failures would be misleading.
  ASSERT_TRUE(world.FindObjectOfType<mma::StartScript>()->firstStartDone());
  eng::GameObject* p2 = world.FindWithTag("Player2");
  ASSERT_NE(p2, nullptr);
  mma::HealthScript& ai = *p2->GetComponent<mma::HealthScript>();
  ASSERT_NE(ai.countDownS, nullptr);
  mma::HealthScript& player = *world.FindWithTag("Player1")->GetComponent<mma::HealthScript>();
  // The knock-down blow's slow motion, cut by the fall before its end event.
  ai.SpeedReducedMultiplierF = player.SpeedReducedMultiplierF = 0.15f;
  ai.KnockDownIcons();
  ai.KnockDown();
  const float t0 = eng::Time::time();
  fightfix::Run(world, 2.1f);
  EXPECT_TRUE(ai.countDownS->gameObject()->activeSelf());
  EXPECT_EQ(p2->transform().parent(), &ai.KO_POS->transform());
  kdscene::RunUntil(
      world, [&] { return ai.countDownS->GettingUPStop; }, 8);
  EXPECT_EQ(ai.countDownS->count(), 4);
  // The same timing as in the small scene, 2 + 1.15 + 3 = 6.15 s, which shows that the scene's
  // data leads to the same rule.
  EXPECT_NEAR(Since(t0), 6.15f, 1.0f / 60 + 1e-3f);
  // First waits for the routine to begin. Waiting straight away for it to be finished would
  // succeed at once, as it is not yet running.
  kdscene::RunUntil(
      world, [&] { return ai.IsRoutineRunning("StartFightAgain"); }, 3);
  ASSERT_TRUE(ai.IsRoutineRunning("StartFightAgain"));
  kdscene::RunUntil(
      world, [&] { return !ai.IsRoutineRunning("StartFightAgain"); }, 9);
  EXPECT_FALSE(ai.IsRoutineRunning("StartFightAgain"));
  EXPECT_FALSE(ai.countDownS->gameObject()->activeSelf());
  EXPECT_FALSE(ai.StopKnockDownAgain);
  EXPECT_FLOAT_EQ(ai.SpeedReducedMultiplierF, 1);
  EXPECT_FLOAT_EQ(player.SpeedReducedMultiplierF, 1);
  // Clears what the test stored, so later tests do not start with these fighters or this mode.
  eng::Prefs::DeleteKey("Player1");
  eng::Prefs::DeleteKey("Player2");
  eng::SaveFiles::Delete("Current_GameMode.txt");
}

}  // namespace
