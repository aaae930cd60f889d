/*
 * Plays short simulated fights and checks when a blow counts. A test places the two fighters at a
 * chosen distance, then either starts an attack through the animator and steps the world, or arms
 * a hand itself and passes body colliders to its trigger handler. The outcome is read from life,
 * the armed flag and the counters of both sides.
 */
#include "fighters/HitScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FightFixture.h"

namespace {

// Blows thrown through the animator: the clip's events arm the hand and its trigger meets the
// opponent's body collider.
class HitScriptTest : public ::testing::Test {
 protected:
  // Has to come first in a test, since scene is only filled here. The short run gives the new
  // objects some frames before anything is measured.
  void Build(float distance) {
    scene = fightfix::MakeScene(world, distance);
    fightfix::Run(world, 0.1f);
  }
  eng::World world{9};
  fightfix::Scene scene;
};

TEST_F(HitScriptTest, JabInReachLandsOnceAndSetsTheReaction) {
  Build(1.2f);
  const float life = scene.p2.health->life;
  scene.p1.anim->SetInteger("Attack", 1);
  // Keeps the highest value seen, because the reaction may be cleared again before the 40 frames
  // (about 0.67 s) are over.
  int passiv = 0;
  for (int i = 0; i < 40; ++i) {
    world.Step(1.0f / 60);
    passiv = std::max(passiv, scene.p2.anim->GetInteger("Passiv"));
  }
  EXPECT_LT(scene.p2.health->life, life);
  EXPECT_EQ(scene.p1.input->TotalPunches, 1);
  EXPECT_EQ(passiv, 1);
  EXPECT_EQ(scene.p1.anim->GetInteger("Attack"), 0);
}

TEST_F(HitScriptTest, JabOutOfReachMisses) {
  Build(1.6f);
  const float life = scene.p2.health->life;
  scene.p1.anim->SetInteger("Attack", 1);
  fightfix::Run(world, 0.7f);
  EXPECT_FLOAT_EQ(scene.p2.health->life, life);
  EXPECT_EQ(scene.p1.input->TotalPunchesStarted, 1);
  EXPECT_EQ(scene.p1.input->TotalPunches, 0);
}

TEST_F(HitScriptTest, ArmedLimbLandsAtMostOnce) {
  Build(1.2f);
  mma::HitScript& hand = *scene.p1.left;
  hand.HitCheckBool = true;
  eng::Collider* body = scene.p2.body->GetComponent<eng::Collider>();
  scene.p2.health->LifeFloat2 = -50;
  hand.OnTriggerEnter(*body);
  // Stored between the two contacts, so the second one has to leave life exactly where the first
  // put it.
  const float after = scene.p2.health->life;
  hand.OnTriggerEnter(*body);
  EXPECT_LT(after, 1000);
  EXPECT_FLOAT_EQ(scene.p2.health->life, after);
}

TEST_F(HitScriptTest, OnlyTheOpponentsBodyCounts) {
  Build(1.2f);
  mma::HitScript& hand = *scene.p1.left;
  hand.HitCheckBool = true;
  hand.OnTriggerEnter(*scene.p1.body->GetComponent<eng::Collider>());  // own body, "BodyP1"
  // A contact that does not count must leave the hand armed, so it can still land on the right
  // body.
  EXPECT_TRUE(hand.HitCheckBool);
  EXPECT_FLOAT_EQ(scene.p2.health->life, 1000);
  mma::HitScript& aiHand = *scene.p2.right;
  aiHand.HitCheckBool = true;
  aiHand.OnTriggerEnter(*scene.p2.body->GetComponent<eng::Collider>());
  EXPECT_TRUE(aiHand.HitCheckBool);
  aiHand.OnTriggerEnter(*scene.p1.body->GetComponent<eng::Collider>());
  EXPECT_FALSE(aiHand.HitCheckBool);
  EXPECT_LT(scene.p1.health->life, 1000);
}

TEST_F(HitScriptTest, GuardedOpponentBlocksThenBreaks) {
  Build(1.2f);
  // The guard is raised anew for each blow, first the jab 1 and then 4. Both are blocked without
  // loss of life, and after the second the guard is down.
  for (int blow = 0; blow < 2; ++blow) {
    scene.p2.anim->SetBool("BlockUp", true);
    scene.p1.anim->SetInteger("Attack", blow == 0 ? 1 : 4);
    fightfix::Run(world, 0.7f);
  }
  EXPECT_EQ(scene.p2.input->TotalBlocks, 2);
  EXPECT_FLOAT_EQ(scene.p2.health->life, 1000);
  EXPECT_FALSE(scene.p2.anim->GetBool("BlockUp"));
}

TEST_F(HitScriptTest, OpponentDodgesTheJabAndItsAttackIsCut) {
  Build(1.2f);
  scene.p2.input->DodgeChance = 100;
  scene.p1.anim->SetInteger("Attack", 1);
  fightfix::Run(world, 0.7f);
  EXPECT_FLOAT_EQ(scene.p2.health->life, 1000);
  EXPECT_EQ(scene.p1.input->TotalPunches, 0);
}

}  // namespace
