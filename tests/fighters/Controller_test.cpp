#include "fighters/Controller.h"

#include <gtest/gtest.h>

#include "FightFixture.h"
#include "fighters/LookAtScript.h"

namespace {

class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = fightfix::MakeScene(world, 3.0f);
    fightfix::Run(world, 0.05f);
  }
  mma::Controller& c() { return *scene.controller; }
  eng::Animator& anim() { return *scene.p1.anim; }
  eng::World world{3};
  fightfix::Scene scene;
};

struct PairCase {
  const char* command;
  void (mma::Controller::*op)();
  int left, right;
};

class ControllerPunchPairs : public ControllerTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(ControllerPunchPairs, LeftUnlessTheLeftIsUnderWay) {
  const PairCase& p = GetParam();
  anim().SetInteger("Attack", 0);
  (c().*p.op)();
  EXPECT_EQ(anim().GetInteger("Attack"), p.left) << p.command;
  (c().*p.op)();
  EXPECT_EQ(anim().GetInteger("Attack"), p.right) << p.command;
  (c().*p.op)();
  EXPECT_EQ(anim().GetInteger("Attack"), p.left) << p.command;
}

INSTANTIATE_TEST_SUITE_P(Table, ControllerPunchPairs,
                         ::testing::Values(PairCase{"TapJabHead", &mma::Controller::TapJabHead, 1, 4},
                                           PairCase{"SwipeR", &mma::Controller::SwipeR, 2, 5},
                                           PairCase{"SwipeUP", &mma::Controller::SwipeUP, 3, 6},
                                           PairCase{"TapJabBody", &mma::Controller::TapJabBody, 7, 10},
                                           PairCase{"SwipeRLow", &mma::Controller::SwipeRLow, 8, 11},
                                           PairCase{"SwipeDown", &mma::Controller::SwipeDown, 9, 12}));

TEST_F(ControllerTest, LeftStatePlayingTurnsTheCommandRight) {
  anim().SetInteger("Attack", 1);
  fightfix::Run(world, 0.1f);
  ASSERT_TRUE(anim().GetCurrentStateInfo(0).IsName("LeftJab"));
  anim().SetInteger("Attack", 0);
  c().TapJabHead();
  EXPECT_EQ(anim().GetInteger("Attack"), 4);
}

TEST_F(ControllerTest, DazedFighterThrowsNothingButLowersTheGuard) {
  c().BlockUP();
  c().NoPunchesKnockedOn = true;
  c().SwipeR();
  EXPECT_EQ(anim().GetInteger("Attack"), 0);
  EXPECT_FALSE(anim().GetBool("BlockUp"));
  EXPECT_FALSE(c().BlockingUp);
}

TEST_F(ControllerTest, GuardHoldsTwoSeconds) {
  c().BlockUP();
  EXPECT_TRUE(anim().GetBool("BlockUp"));
  fightfix::Run(world, 1.9f);
  EXPECT_TRUE(c().BlockingUp);
  fightfix::Run(world, 0.2f);
  EXPECT_FALSE(c().BlockingUp);
  EXPECT_FALSE(anim().GetBool("BlockUp"));
}

TEST_F(ControllerTest, GuardTimeWithTheAbilityAndInTheTutorial) {
  c().ExtraBlockTime = 0.5f;
  c().BlockUP();
  fightfix::Run(world, 2.9f);
  EXPECT_TRUE(c().BlockingUp);
  fightfix::Run(world, 0.2f);
  EXPECT_FALSE(c().BlockingUp);
  c().TutorialBool = true;
  c().BlockUP();
  fightfix::Run(world, 3.9f);
  EXPECT_TRUE(c().BlockingUp);
  fightfix::Run(world, 0.2f);
  EXPECT_FALSE(c().BlockingUp);
}

TEST_F(ControllerTest, GuardDropsAtTheBlockedHitLimit) {
  c().BlockUP();
  scene.p1.health->BlockCounter2 = 1;
  world.Step(1.0f / 60);
  EXPECT_TRUE(c().BlockingUp);
  scene.p1.health->BlockCounter2 = 2;
  world.Step(1.0f / 60);
  EXPECT_FALSE(c().BlockingUp);
  c().ExtraBlockCounter = 1;
  c().BlockUP();
  scene.p1.health->BlockCounter2 = 2;
  world.Step(1.0f / 60);
  EXPECT_TRUE(c().BlockingUp);
  scene.p1.health->BlockCounter2 = 3;
  world.Step(1.0f / 60);
  EXPECT_FALSE(c().BlockingUp);
}

TEST_F(ControllerTest, GuardBreaksAtTheSecondBlockedStrikeOfAFreshGuard) {
  c().BlockUP();
  world.Step(1.0f / 60);
  for (int i = 0; i < 2; ++i) {
    scene.p1.health->LifeFloat2 = -50;
    scene.p1.health->GetLife2();
  }
  EXPECT_FALSE(anim().GetBool("BlockUp"));
  EXPECT_TRUE(anim().GetBool("BlockBreaker"));
  EXPECT_FLOAT_EQ(scene.p1.health->life, 1000);
}

TEST_F(ControllerTest, DodgeRunsTwoSecondsWithAFourAndAHalfSecondCooldown) {
  c().DodgeUP();
  EXPECT_TRUE(c().DodgeBool);
  EXPECT_FALSE(c().YouCanDodgeAgain);
  world.Step(1.0f / 60);
  EXPECT_TRUE(scene.p2.input->DummyDodgeActive);
  fightfix::Run(world, 2.1f);
  EXPECT_FALSE(c().DodgeBool);
  EXPECT_FALSE(scene.p2.input->DummyDodgeActive);
  c().DodgeUP();  // still cooling down
  EXPECT_FALSE(c().DodgeBool);
  fightfix::Run(world, 2.5f);
  EXPECT_TRUE(c().YouCanDodgeAgain);
  c().DodgeUP();
  EXPECT_TRUE(c().DodgeBool);
}

TEST_F(ControllerTest, DodgeCooldownText) {
  eng::GameObject* t = world.CreateObject("CD");
  auto* text = t->AddComponent<eng::Text>();
  c().DodgeCD_Text = text;
  c().DodgeUP();
  EXPECT_EQ(text->text, "3");
  fightfix::Run(world, 0.6f);
  EXPECT_EQ(text->text.size(), 4u);  // two decimals
  EXPECT_EQ(text->text.substr(0, 3), "3.9");
}

TEST_F(ControllerTest, PunchEndsTheDodgeButNotItsCooldown) {
  c().DodgeUP();
  c().TapJabHead();
  EXPECT_FALSE(c().DodgeBool);
  EXPECT_FALSE(c().YouCanDodgeAgain);
}

TEST_F(ControllerTest, ColliderOffWithEmptyListsStillStopsBothAttacks) {
  c().Player1Collider.clear();
  c().Player2Collider.clear();
  anim().SetInteger("Attack", 3);
  scene.p2.anim->SetInteger("Attack", 5);
  c().ColliderOff();
  EXPECT_EQ(anim().GetInteger("Attack"), 0);
  EXPECT_EQ(scene.p2.anim->GetInteger("Attack"), 0);
}

TEST_F(ControllerTest, ColliderOffDisarmsAndOnReactivates) {
  scene.p1.left->HitCheckBool = true;
  c().ColliderOff();
  EXPECT_FALSE(scene.p1.left->HitCheckBool);
  EXPECT_FALSE(scene.p1.left->gameObject()->activeSelf());
  c().ColliderON();
  EXPECT_TRUE(scene.p1.left->gameObject()->activeSelf());
  EXPECT_FALSE(scene.p1.left->HitCheckBool);
}

TEST_F(ControllerTest, CloseRangeClearsTheForwardStep) {
  auto* look = scene.p1.root->AddComponent<mma::LookAtScript>();
  look->SetEnabled(false);
  world.Step(1.0f / 60);
  scene.controller->Start();
  look->Distance = 0.7f;
  anim().SetBool("StepForward", true);
  world.Step(1.0f / 60);
  EXPECT_FALSE(anim().GetBool("StepForward"));
}

TEST_F(ControllerTest, SendInputRelaysTheDirectionFlags) {
  const char* flags[] = {"ForwardBool", "BackwardBool", "LeftBool", "RightBool"};
  for (int code = 0; code < 4; ++code) {
    c().SendInput2(code);
    EXPECT_TRUE(anim().GetBool(flags[code]));
    c().SendInput(code);
    EXPECT_FALSE(anim().GetBool(flags[code]));
  }
  c().SendInput2(4);  // ignored
}

#ifdef MMA_DEV_CONTROLS
TEST_F(ControllerTest, DevelopmentKeysInDevelopmentBuilds) {
  eng::Input::PressKey(eng::KeyCode::Alpha1);
  world.Step(1.0f / 60);
  EXPECT_EQ(anim().GetInteger("Attack"), 1);
  eng::Input::ReleaseKey(eng::KeyCode::Alpha1);
  eng::Input::PressKey(eng::KeyCode::Y);
  world.Step(1.0f / 60);
  EXPECT_EQ(anim().GetInteger("Attack"), 108);
  eng::Input::ReleaseKey(eng::KeyCode::Y);
  c().InstantKO();
  EXPECT_FLOAT_EQ(scene.p2.health->life, 0);
  EXPECT_TRUE(scene.p2.health->gameOver);
}
#else
TEST_F(ControllerTest, NoDevelopmentKeysInReleaseBuilds) {
  eng::Input::PressKey(eng::KeyCode::Alpha1);
  world.Step(1.0f / 60);
  EXPECT_EQ(anim().GetInteger("Attack"), 0);
  EXPECT_EQ(mma::Controller::StaticType().FindMethod("InstantKO"), nullptr);
}
#endif

}  // namespace
