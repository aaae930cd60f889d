/*
 * Checks that entering an animator state marked for it ends a fighter's attack. PunchesReset reads
 * its switches from JSON, and its OnStateEnter clears the attack number and the hand's hit check,
 * and may draw a new idle blend. The first tests call it by hand on a small scene; the later ones
 * let the animator enter the states itself, at the end in the real fight scene with both fighters.
 */
#include "fighters/PunchesReset.h"

#include <gtest/gtest.h>

#include "FightFixture.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"

namespace {

// Builds a new scene for each test and runs it for 0.05 s, so the behaviour meets fighters that
// have already been stepped.
class PunchesResetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = fightfix::MakeScene(world, 3);
    fightfix::Run(world, 0.05f);
  }
  eng::World world{4};
  fightfix::Scene scene;
};

TEST_F(PunchesResetTest, EnteringAMarkedStateEndsTheAttack) {
  mma::PunchesReset b;
  b.Load(eng::Json::parse(R"({"_name": "idle", "enter": true, "ResetDistance": false})"));
  scene.p1.anim->SetInteger("Attack", 3);
  // 0.3 is none of the five blends a draw can give, so an unwanted redraw would show.
  scene.p1.anim->SetFloat("IdleFloat2", 0.3f);
  scene.p1.left->HitCheckBool = true;
  b.OnStateEnter(*scene.p1.anim, scene.p1.anim->GetCurrentStateInfo(0), 0);
  EXPECT_EQ(scene.p1.anim->GetInteger("Attack"), 0);
  EXPECT_FALSE(scene.p1.left->HitCheckBool);
  EXPECT_FLOAT_EQ(scene.p1.anim->GetFloat("IdleFloat2"), 0.3f);
  EXPECT_EQ(b._iOnStateEnter.size(), 1u);
}

// The enter switch rules over the other one: with it off, the attack number stays even though
// ResetDistance is on.
TEST_F(PunchesResetTest, WithoutEnterNothingHappens) {
  mma::PunchesReset b;
  b.Load(eng::Json::parse(R"({"_name": "idle", "enter": false, "ResetDistance": true})"));
  scene.p1.anim->SetInteger("Attack", 3);
  b.OnStateEnter(*scene.p1.anim, scene.p1.anim->GetCurrentStateInfo(0), 0);
  EXPECT_EQ(scene.p1.anim->GetInteger("Attack"), 3);
}

TEST_F(PunchesResetTest, ResetDistanceDrawsANewIdleBlend) {
  mma::PunchesReset b;
  b.Load(eng::Json::parse(R"({"_name": "idle", "enter": true, "ResetDistance": true})"));
  scene.p1.anim->SetFloat("IdleFloat2", 0.3f);
  b.OnStateEnter(*scene.p1.anim, scene.p1.anim->GetCurrentStateInfo(0), 0);
  const float v = scene.p1.anim->GetFloat("IdleFloat2");
  // Exact comparison works because quarters have exact float values. Leaving the starting 0.3
  // proves that a draw took place.
  EXPECT_TRUE(v == 0 || v == 0.25f || v == 0.5f || v == 0.75f || v == 1) << v;
}

// The draw runs through bands of 200, each worth 0.25 more: 199 still gives 0, 200 gives 0.25, and
// 800 to 999 give 1.
TEST(RecieveAnimationState, IdleBlendBands) {
  struct {
    int draw;
    float blend;
  } cases[] = {{0, 0}, {199, 0}, {200, 0.25f}, {399, 0.25f}, {400, 0.5f}, {799, 0.75f}, {800, 1}, {999, 1}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(mma::RecieveAnimationState::IdleBlendFor(c.draw), c.blend) << c.draw;
}

TEST_F(PunchesResetTest, TheControllerMarksTheIdleState) {
  // The attack ends by itself once the clip returns to idle, through the idle state's behaviour.
  scene.p1.anim->SetInteger("Attack", 7);
  // One second has to cover the whole attack clip and the way back to idle.
  fightfix::Run(world, 1.0f);
  EXPECT_EQ(scene.p1.anim->GetInteger("Attack"), 0);
  EXPECT_TRUE(scene.p1.anim->GetCurrentStateInfo(0).IsName("idle"));
}

// The fight scene's own fighters carry the receiver: an attack cut by a dodge ("ExitAnim") ends, and
// the return to idle draws a new idle blend, on both sides.
TEST(RecieveAnimationStateFightScene, BothFightersEndTheirAttackOnAMarkedState) {
  eng::World world(31);
  // The fighters and the mode must be stored before the scene loads, since the scene builds its
  // fighters from them.
  eng::Prefs::SetString("Player1", "Alvaro_Cisneros");
  eng::Prefs::SetString("Player2", "Anders_Sjoberg");
  eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", "QuickFight");
  ASSERT_TRUE(world.LoadSceneNow("MMA_GameScene"));
  fightfix::Run(world, 0.1f);
  for (const char* tag : {"Player1", "Player2"}) {
    SCOPED_TRACE(tag);
    eng::GameObject* fighter = world.FindWithTag(tag);
    ASSERT_NE(fighter, nullptr);
    ASSERT_NE(fighter->GetComponent<mma::RecieveAnimationState>(), nullptr);
    auto* anim = fighter->GetComponent<eng::Animator>();
    auto* input = fighter->GetComponent<mma::InputScript>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(input, nullptr);
    anim->SetInteger("Attack", 5);
    anim->SetFloat("IdleFloat2", 0.3f);
    ASSERT_NE(input->MyRightHand, nullptr);
    input->MyRightHand->HitCheckBool = true;
    // Play forces the state, and the two frames that follow let the animator enter it and run its
    // behaviours.
    anim->Play("ExitAnim", 0);
    fightfix::Run(world, 2.0f / 60);
    EXPECT_EQ(anim->GetInteger("Attack"), 0);
    EXPECT_FALSE(input->MyRightHand->HitCheckBool);
    anim->Play("idle", 0);
    fightfix::Run(world, 2.0f / 60);
    const float blend = anim->GetFloat("IdleFloat2");
    EXPECT_TRUE(blend == 0 || blend == 0.25f || blend == 0.5f || blend == 0.75f || blend == 1) << blend;
  }
  // The stores are static and outlive this world, so the entries are removed before other tests
  // run.
  eng::Prefs::DeleteKey("Player1");
  eng::Prefs::DeleteKey("Player2");
  eng::SaveFiles::Delete("Current_GameMode.txt");
}

}  // namespace
