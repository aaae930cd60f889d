/*
 * Exercises the player's controls in two settings: a small two-fighter scene for punches, guard,
 * dodge, colliders and direction flags, and the knock-down scene for the starts of takedowns and
 * clinches. The tests call a command directly, then read the animator parameters, the controls'
 * flags and the other components it should have touched. Flags and positions change within the
 * call, while timers and animation states need the world to be stepped, which is why some checks
 * follow a step and others do not. Time limits are tested from both sides, just before and just
 * after the expected moment.
 */
#include "fighters/Controller.h"

#include <gtest/gtest.h>

#include "FightFixture.h"
#include "KnockDownScene.h"
#include "fighters/LookAtScript.h"
#include "fighters/Tackle.h"

namespace {

// Base for the plain control tests. The world is declared before the scene, so it exists when
// SetUp fills the scene with pointers into it. The short run at the end of SetUp lets the
// components start before a test sets fields on them.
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

// One row of the punch table: the command as a member function pointer, and the Attack numbers for
// its left and right versions. The command text is there only to name the row in a failure.
struct PairCase {
  const char* command;
  void (mma::Controller::*op)();
  int left, right;
};

class ControllerPunchPairs : public ControllerTest, public ::testing::WithParamInterface<PairCase> {};

// The world is not stepped between the three calls, so the choice rests on the Attack parameter
// alone. For TapJabHead the first call sees 0 and writes 1, the second sees its own left number
// and writes 4, and the third sees 4, which is not the left number, and writes 1 again.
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

// In each row the right number is the left number plus 3, so 1 to 3 pair with 4 to 6 and 7 to 9
// pair with 10 to 12.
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
  // The parameter is cleared while the LeftJab state is still playing. With Attack at 0 the
  // earlier table would give 1, so getting 4 shows that the playing state counts as well as the
  // parameter.
  anim().SetInteger("Attack", 0);
  c().TapJabHead();
  EXPECT_EQ(anim().GetInteger("Attack"), 4);
}

// The refused punch still has an effect: it takes the guard down in both places that record it,
// the animator parameter and the controls' own flag. The two must stay in step.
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
  // 1.9 s and then 2.1 s bracket the two-second limit with a margin of several frames on each
  // side.
  fightfix::Run(world, 1.9f);
  EXPECT_TRUE(c().BlockingUp);
  fightfix::Run(world, 0.2f);
  EXPECT_FALSE(c().BlockingUp);
  EXPECT_FALSE(anim().GetBool("BlockUp"));
}

// An extra of 0.5 stretches the guard from 2 s to 3 s, checked at 2.9 s and 3.1 s. The tutorial
// guard lasts 4 s, checked at 3.9 s and 4.1 s, and is measured with the extra still at 0.5.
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

// The count of blocked hits is written straight into the health component, and a frame is run
// after each change because the controls compare it with the limit as they update. The limit is 2,
// and an extra of 1 moves it to 3, so a count of 2 that dropped the first guard leaves the second
// one up.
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

// Here real blows go through the health component instead of a count set by hand. Both are
// blocked, the breaking one included, so life stays at 1000 while the guard falls and the breaker
// flag goes up.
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

// Whatever takes the guard off the fighter takes it off the screen too: the next blow lands in
// full, so the bar that says the guard is up must go with it.
struct GuardDropCase {
  const char* what;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*drop)(fightfix::Scene&);
};

class ControllerGuardDrops : public ControllerTest, public ::testing::WithParamInterface<GuardDropCase> {};

// The bar is handed to the controls before the guard goes up, and the ASSERT makes sure it was
// really shown, otherwise a bar that never appeared would pass as hidden. Life is read only after
// the drop, so the last comparison measures the final blow alone.
TEST_P(ControllerGuardDrops, TheBarGoesAndTheNextBlowLands) {
  eng::GameObject* bar = world.CreateObject("BlockBarBorder");
  c().BlockBarBorderGO = bar;
  c().BlockUP();
  world.Step(1.0f / 60);
  ASSERT_TRUE(bar->activeSelf());
  GetParam().drop(scene);
  world.Step(1.0f / 60);
  EXPECT_FALSE(c().BlockingUp) << GetParam().what;
  EXPECT_FALSE(bar->activeSelf()) << GetParam().what;
  const float before = scene.p1.health->life;
  scene.p1.health->LifeFloat2 = -50;
  scene.p1.health->GetLife2();
  EXPECT_LT(scene.p1.health->life, before) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ControllerGuardDrops,
    ::testing::Values(GuardDropCase{"broken by two blocked blows",
                                    [](fightfix::Scene& s) {
                                      for (int i = 0; i < 2; ++i) {
                                        s.p1.health->LifeFloat2 = -50;
                                        s.p1.health->GetLife2();
                                      }
                                    }},
                      GuardDropCase{"lowered for a special punch",
                                    [](fightfix::Scene& s) {
                                      s.p1.input->SuperPunchesF = {104};
                                      s.p1.input->SuperPunchesFunc(1);
                                    }}));

// The dodge is checked at about 2.1 s, past its two seconds but inside the 4.5 s cooldown. The
// refused second call must not restart the cooldown: if it did, dodging would be barred until
// about 6.6 s, and the check at about 4.6 s would fail.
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
  // After 0.6 s the cooldown has 4.5 - 0.6 = 3.9 s left. Only the first decimal is compared, since
  // the second depends on how the frames add up.
  EXPECT_EQ(text->text.substr(0, 3), "3.9");
}

TEST_F(ControllerTest, PunchEndsTheDodgeButNotItsCooldown) {
  c().DodgeUP();
  c().TapJabHead();
  EXPECT_FALSE(c().DodgeBool);
  EXPECT_FALSE(c().YouCanDodgeAgain);
}

// Stopping the attacks must not hang on the loop over the hit colliders: with both lists empty,
// each fighter's Attack still has to return to 0.
TEST_F(ControllerTest, ColliderOffWithEmptyListsStillStopsBothAttacks) {
  c().Player1Collider.clear();
  c().Player2Collider.clear();
  anim().SetInteger("Attack", 3);
  scene.p2.anim->SetInteger("Attack", 5);
  c().ColliderOff();
  EXPECT_EQ(anim().GetInteger("Attack"), 0);
  EXPECT_EQ(scene.p2.anim->GetInteger("Attack"), 0);
}

// Switching the colliders back on makes the object active again but does not restore its hit
// check, so a strike that was under way before cannot land afterwards.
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
  // The component is disabled so that its own update cannot overwrite the distance set below. It
  // was added after SetUp had already started the controls, so Start is run again by hand for them
  // to pick it up.
  look->SetEnabled(false);
  world.Step(1.0f / 60);
  scene.controller->Start();
  look->Distance = 0.7f;
  anim().SetBool("StepForward", true);
  world.Step(1.0f / 60);
  EXPECT_FALSE(anim().GetBool("StepForward"));
}

// The two methods take the same direction code: SendInput2 raises the flag and SendInput lowers
// it. Codes 0 to 3 follow the order of the table, and 4 lies just past its end.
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
  // The key is let go before the next one is pressed, so the second check sees Y alone.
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
  // The method must also be absent from the type's method table, so that nothing can reach it by
  // name in a release build. The test and the controls have to be built with the same
  // MMA_DEV_CONTROLS setting for this branch to apply.
  EXPECT_EQ(mma::Controller::StaticType().FindMethod("InstantKO"), nullptr);
}
#endif

}  // namespace

// ================================================================= clinch and takedown starts

namespace {

// The knock-down scene with the controls' grappling references: the contest, the fight camera,
// the joystick, the clinch mark and both fighters' ground components. The opponent stands 1.2
// ahead of the player.
class ControllerGrappling : public ::testing::Test {
 protected:
  void SetUp() override {
    k = kdscene::Make(world);
    mma::Controller& c = *k.s.controller;
    c.MiniGameBorderScript = k.contest;
    c.CamScript = k.camScript;
    c.JoyStickGO = k.s.joystick->gameObject();
    c.roundTimerScript = k.clock;
    stay = world.CreateObject("ClinchStayPos");
    stay->transform().SetPosition({0, 0, 0.4f});
    stay->transform().SetEulerAngles({0, 90, 0});
    c.ClinchStayPos = stay;
    tackle1 = k.s.p1.root->AddComponent<mma::Tackle>();
    tackle2 = k.s.p2.root->AddComponent<mma::Tackle>();
    tackle2->AiBool = true;
    buttons = world.CreateObject("AllButtons");
    tackle1->AllButtonsGO = buttons;
    // Several values are set opposite to what a takedown leaves behind: the bodies are not
    // kinematic and the camera's MiddelPointsOnce is true. Without this the later checks could
    // pass with nothing having changed.
    for (fightfix::Fighter* f : {&k.s.p1, &k.s.p2}) f->root->GetComponent<eng::Rigidbody>()->isKinematic = false;
    k.camScript->MiddelPointsOnce = true;
    fightfix::Run(world, 0.05f);
  }
  mma::Controller& c() { return *k.s.controller; }
  // Accepts the state as current or as the target of a transition on layer 2, because one frame
  // after the start the layer may still be blending.
  static bool Grapple(const fightfix::Fighter& f, const char* state) {
    return f.anim->GetCurrentStateInfo(2).IsName(state) || f.anim->GetNextStateInfo(2).IsName(state);
  }
  eng::Vec3 P1() const { return k.s.p1.root->transform().position(); }
  eng::Vec3 P2() const { return k.s.p2.root->transform().position(); }

  eng::World world{21};
  kdscene::Scene k;
  eng::GameObject* stay = nullptr;
  eng::GameObject* buttons = nullptr;
  mma::Tackle* tackle1 = nullptr;
  mma::Tackle* tackle2 = nullptr;
};

// The opponent is the fixed point: the player moves from 1.2 away to 1.35 away on the same line,
// and the opponent's position is unchanged. Everything up to the step must hold as soon as the
// call returns; only the animation states wait for a frame.
TEST_F(ControllerGrappling, TakedownStartFreezesBothAndPlacesThePlayer) {
  c().TakeDownList = {1};
  const eng::Vec3 opponent = P2();
  c().GroundTakeDowns();
  EXPECT_NEAR(eng::Distance(P1(), opponent), 1.35f, 1e-4f);
  EXPECT_NEAR(P1().z, opponent.z - 1.35f, 1e-4f);  // on the line from the opponent to the player
  EXPECT_FLOAT_EQ(P2().z, opponent.z);
  for (fightfix::Fighter* f : {&k.s.p1, &k.s.p2}) {
    EXPECT_TRUE(f->root->GetComponent<eng::CapsuleCollider>()->isTrigger);
    EXPECT_TRUE(f->root->GetComponent<eng::Rigidbody>()->isKinematic);
  }
  EXPECT_FALSE(k.s.touch->enabled());
  EXPECT_FALSE(k.s.joystick->gameObject()->activeSelf());
  EXPECT_FALSE(buttons->activeSelf());
  EXPECT_FALSE(k.movement->enabled());
  EXPECT_TRUE(k.combat->NoAttacksAIBool2);
  EXPECT_TRUE(k.combat->NoEventBool);
  EXPECT_FALSE(k.combat->DeactivateGroundForNow);
  EXPECT_FLOAT_EQ(k.combat->AttackTimer, 0);
  EXPECT_TRUE(k.s.p1.input->NoEventBool);
  EXPECT_TRUE(k.camScript->Player1TopBool);
  EXPECT_FALSE(k.camScript->MiddelPointsOnce);
  EXPECT_FALSE(k.s.p1.left->gameObject()->activeSelf());  // the hit colliders are off
  EXPECT_TRUE(k.contest->PlayerTackleDown);
  EXPECT_TRUE(k.contest->gameObject()->activeSelf());
  EXPECT_EQ(k.contest->I_TackledownCounter, 1);
  world.Step(1.0f / 60);
  EXPECT_TRUE(Grapple(k.s.p1, "SlamAttacker"));
  EXPECT_TRUE(Grapple(k.s.p2, "SlamDefender"));
}

// The fourth start reuses entry 0 of the three-entry list, which leaves the counter at 1, pointing
// to the entry that comes next.
TEST_F(ControllerGrappling, TakedownsAreUsedInTurnAndWrapAround) {
  c().TakeDownList = {1, 2, 3};
  const char* attackers[] = {"SlamAttacker", "ThrowDownAttacker", "TripTakeDownAttacker", "SlamAttacker"};
  const char* defenders[] = {"SlamDefender", "ThrowDownDefender", "TripTakeDownDefender", "SlamDefender"};
  for (int i = 0; i < 4; ++i) {
    c().GroundTakeDowns();
    world.Step(1.0f / 60);
    EXPECT_TRUE(Grapple(k.s.p1, attackers[i])) << i;
    EXPECT_TRUE(Grapple(k.s.p2, defenders[i])) << i;
  }
  EXPECT_EQ(c().GroundTakeDown_Counter, 1);
}

// A takedown button with no takedown behind it used to index the empty list.
TEST_F(ControllerGrappling, EmptyTakedownListStartsNothing) {
  c().GroundTakeDown_Counter = 2;
  c().GroundTakeDowns();
  EXPECT_FALSE(k.contest->PlayerTackleDown);
  EXPECT_FALSE(k.s.p1.input->NoEventBool);
  EXPECT_TRUE(k.s.touch->enabled());
}

// With both fighters on one point there is no direction along which to place the player, so the
// 1.35 offset vanishes. The distance check would also fail on a NaN from normalising a zero
// vector.
TEST_F(ControllerGrappling, FightersOnOnePointPutThePlayerOnTheOpponentsPoint) {
  k.s.p2.root->transform().SetPosition(P1());
  c().TakeDownList = {3};
  c().GroundTakeDowns();
  EXPECT_NEAR(eng::Distance(P1(), P2()), 0, 1e-5f);
}

// A clinch places the player 0.8 from the opponent and turns him to the 90 degree heading of the
// clinch mark. Unlike a takedown, it keeps the opponent's attack timer and leaves the camera's
// Player1TopBool off. Both guards are raised beforehand to show that the start lowers them.
TEST_F(ControllerGrappling, ClinchStartPlacesThePlayerAndStartsTheContest) {
  k.s.p1.anim->SetBool("BlockUp", true);
  k.s.p2.anim->SetBool("BlockUp", true);
  const eng::Vec3 opponent = P2();
  k.combat->AttackTimer = 2.5f;
  c().ClinchFunction();
  EXPECT_NEAR(eng::Distance(P1(), opponent), 0.8f, 1e-4f);
  EXPECT_FLOAT_EQ(P2().z, opponent.z);
  EXPECT_NEAR(k.s.p1.root->transform().eulerAngles().y, 90, 1e-3f);
  EXPECT_TRUE(c().ClinchPosFixBool);
  EXPECT_FALSE(k.s.p1.anim->GetBool("BlockUp"));
  EXPECT_FALSE(k.s.p2.anim->GetBool("BlockUp"));
  EXPECT_TRUE(k.contest->Clich_Stay_Event);
  EXPECT_TRUE(k.contest->Player1_Started_Clinch);
  EXPECT_TRUE(k.combat->NoEventBool);
  EXPECT_FLOAT_EQ(k.combat->AttackTimer, 2.5f);  // left alone by the clinch
  EXPECT_FALSE(k.camScript->Player1TopBool);
  world.Step(1.0f / 60);
  EXPECT_TRUE(Grapple(k.s.p1, "ClinchAttacker"));
  EXPECT_TRUE(Grapple(k.s.p2, "ClinchIdleDefnder"));
  // The slide onto the clinch mark takes 1.5 s.
  fightfix::Run(world, 1.6f);
  EXPECT_FALSE(c().ClinchPosFixBool);
}

// The knee opens the same stay contest as a plain clinch but plays its own pair of states. The
// ground flag is set first so that its clearing can be seen.
TEST_F(ControllerGrappling, ClinchKneeLiftsTheOpponentsGroundFlag) {
  tackle2->Player1_LAY_On_Ground_Bool = true;
  c().Clinch_Knee_Kick();
  EXPECT_FALSE(tackle2->Player1_LAY_On_Ground_Bool);
  EXPECT_TRUE(k.contest->Clich_Stay_Event);
  world.Step(1.0f / 60);
  EXPECT_TRUE(Grapple(k.s.p1, "ClinchKneeAttacker"));
  EXPECT_TRUE(Grapple(k.s.p2, "ClinchKneeDefender"));
}

// The clock is switched off so that its timer keeps the values written here. At 30 the factor
// stays 1, and at 5 it falls below 1. The four seconds between the two clinches are longer than
// the usual 3.75 s limit, so the first can end before the second begins.
TEST_F(ControllerGrappling, ClinchLateInTheRoundSlowsTheClock) {
  k.clock->SetEnabled(false);
  k.clock->TimeInt = 0;
  k.clock->timer = 30;
  c().ClinchFunction();
  EXPECT_FLOAT_EQ(k.clock->slowDownFactor(), 1);
  fightfix::Run(world, 4);
  k.clock->timer = 5;
  c().ClinchFunction();
  EXPECT_LT(k.clock->slowDownFactor(), 1);
}

}  // namespace
