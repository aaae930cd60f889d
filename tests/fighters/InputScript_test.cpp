/*
 * Drives a fighter's attack logic by calling its animation-event and button methods directly, then
 * reads the effects on both fighters. A blow may begin with a dodge query; the attack id then arms
 * a hand, marks a zone on the opponent, hands over damage and charges energy, and a later call
 * sends the stored reaction to the opponent's animator. Charge locks, free charges and suppressed
 * dodges carry over from call to call, so tests reset them or let time pass between blows. The
 * closing test loads its own scene instead of using the shared fixture.
 */
#include "fighters/InputScript.h"

#include <gtest/gtest.h>

#include "FightFixture.h"
#include "support/WarningLog.h"

namespace {

using fightfix::Fighter;

class InputScriptTest : public ::testing::Test {
 protected:
  // Reads distance before the test body runs, so changing that field inside a test no longer moves
  // anyone. A test that needs the fighters closer has to move the opponent afterwards, as Place
  // does.
  void SetUp() override {
    scene = fightfix::MakeScene(world, distance);
    fightfix::Run(world, 0.05f);
    ResetCharges();
  }
  // Undoes what an earlier charge leaves behind: the lock that skips the next charge, the count of
  // free charges and the energy already spent. Without it, an attack sent right after another
  // would cost nothing and the cost checks would fail.
  void ResetCharges() {
    me().not2energylost = false;
    me().NoEnergyCounter = 0;
    p1().health->energy = 250;
  }
  Fighter& p1() { return scene.p1; }
  Fighter& p2() { return scene.p2; }
  mma::InputScript& me() { return *scene.p1.input; }
  mma::HealthScript& them() { return *scene.p2.health; }
  float distance = 3.0f;  // out of reach unless a test moves closer
  eng::World world{11};
  fightfix::Scene scene;
};

// The attack table as the game defines it: id, move, zone, limb (L/R), reaction.
struct Row {
  // The two differ for the specials: id 100 is move 28, and ids 116 and 120 share move 44. The id
  // is what gets sent, while the move sets the knock-out value and the energy cost.
  int id, move;
  char zone;  // n nose, l left eye, r right eye, L left body, R right body, - none
  char limb;
  // Compared with AttackInt_Passiv, the code that PassivFunction later writes to the opponent's
  // animator.
  int reaction;
};
// clang-format off
constexpr Row kRows[] = {
  {1, 1, 'n', 'L', 1},  {2, 2, 'l', 'L', 2},  {3, 3, '-', 'L', 3},  {4, 4, 'n', 'R', 1},  {5, 5, 'r', 'R', 4},
  {6, 6, '-', 'R', 3},  {7, 7, 'L', 'L', 40}, {8, 8, 'L', 'L', 41}, {9, 9, 'L', 'L', 40}, {10, 10, 'R', 'R', 40},
  {11, 11, 'R', 'R', 42}, {12, 12, 'R', 'R', 42}, {13, 13, '-', 'L', 9}, {14, 14, '-', 'R', 7}, {15, 15, '-', 'L', 12},
  {16, 16, '-', 'R', 6}, {17, 17, '-', 'L', 8}, {18, 18, '-', 'L', 13}, {19, 19, '-', 'L', 7}, {20, 20, '-', 'L', 2},
  {21, 21, '-', 'R', 7}, {22, 22, '-', 'R', 7}, {23, 23, '-', 'L', 11}, {24, 24, '-', 'L', 8}, {25, 25, '-', 'R', 8},
  {26, 26, '-', 'L', 1}, {27, 27, '-', 'R', 4}, {100, 28, 'n', 'L', 10}, {101, 29, 'l', 'L', 11}, {102, 30, '-', 'L', 12},
  {103, 31, 'n', 'R', 10}, {104, 32, 'r', 'R', 12}, {105, 33, '-', 'R', 10}, {106, 34, 'L', 'L', 5}, {107, 35, 'L', 'L', 8},
  {108, 36, 'L', 'L', 6}, {109, 37, 'R', 'R', 8}, {110, 38, 'R', 'R', 8}, {111, 39, 'R', 'R', 7}, {112, 40, 'l', 'L', 11},
  {113, 41, 'r', 'R', 12}, {114, 42, 'l', 'R', 12}, {115, 43, 'R', 'R', 8}, {116, 44, 'L', 'L', 8}, {120, 44, 'L', 'L', 8},
};
// clang-format on

char ZoneOf(const mma::HealthScript& h) {
  // Each flag adds 0 or 1, so two marked zones give '?', which no row contains. The comparison
  // then fails instead of hiding the extra zone behind the first match.
  int set = h.NoseBool + h.LeftEyeBool + h.RightEyeBool + h.LeftBodyBool + h.RightBodyBool;
  if (set > 1) return '?';
  if (h.NoseBool) return 'n';
  if (h.LeftEyeBool) return 'l';
  if (h.RightEyeBool) return 'r';
  if (h.LeftBodyBool) return 'L';
  if (h.RightBodyBool) return 'R';
  return '-';
}

TEST_F(InputScriptTest, AttackTableRowByRow) {
  // Ids up to 100 are sent twice unchanged. Id 112 goes out as 112 and then as 212, and both
  // passes must end with the same zone, hand, cost and a KOInt of 112.
  for (const Row& r : kRows) {
    // Sent as itself, and (specials) as the same id raised by 100.
    for (int sent : {r.id, r.id >= 101 ? r.id + 100 : r.id}) {
      ResetCharges();
      // Closes the previous attack first, so that a row is not judged by the zone or hand of the
      // one before it.
      me().EndOfAttack2();
      const float before = p1().health->energy;
      me().AttackFunction(sent);
      SCOPED_TRACE(testing::Message() << "id " << sent);
      EXPECT_EQ(ZoneOf(them()), r.zone);
      // Id 1 gives 1.01, and id 100 with move 28 gives 1.28.
      EXPECT_FLOAT_EQ(them().NextPunchKO_Value, 1.0f + static_cast<float>(r.move) / 100.0f);
      EXPECT_EQ(them().KOInt, r.id);
      EXPECT_EQ(me().AttackInt_Passiv, r.reaction);
      EXPECT_EQ(p1().left->HitCheckBool, r.limb == 'L');
      EXPECT_EQ(p1().right->HitCheckBool, r.limb == 'R');
      EXPECT_EQ((r.limb == 'L' ? p1().left : p1().right)->gameObject()->activeSelf(), true);
      // Row 4 charges its fixed 15 and the lock then skips the move's own cost.
      const float cost = r.id == 4 ? 15.0f : 5.0f + static_cast<float>(r.move);
      EXPECT_FLOAT_EQ(before - p1().health->energy, cost);
    }
  }
}

TEST_F(InputScriptTest, RaisedIdsRunTheRowsOfTheFixedKnockOutValue) {
  me().AttackFunction(212);  // lowered to 112
  EXPECT_EQ(them().KOInt, 112);
  EXPECT_FLOAT_EQ(them().NextPunchKO_Value, 1.40f);
  me().EndOfAttack2();
  ResetCharges();
  // The id is lowered by 100 only once. 312 stops at 212 and meets the fixed value, whereas 212
  // becomes 112, whose move 40 gives 1 + 40 / 100 = 1.40.
  me().AttackFunction(312);  // lowered to 212: fixed 1.5
  EXPECT_EQ(them().KOInt, 212);
  EXPECT_EQ(them().KOInteger, 212);
  EXPECT_FLOAT_EQ(them().NextPunchKO_Value, 1.5f);
  EXPECT_TRUE(them().LeftEyeBool);
  EXPECT_TRUE(p1().left->HitCheckBool);
  EXPECT_EQ(me().AttackInt_Passiv, 11);
  me().EndOfAttack2();
  ResetCharges();
  me().AttackFunction(314);  // the row 214 uses the left hand although 114 uses the right
  EXPECT_TRUE(p1().left->HitCheckBool);
  EXPECT_FALSE(p1().right->HitCheckBool);
}

TEST_F(InputScriptTest, IdsWithoutARowRunOnlyTheCommonSteps) {
  // The two entries get different values so that the damage handed over shows which index was
  // read.
  me().AttackListDmg2[117] = -77;
  me().AttackListDmg2[2] = -22;
  for (int id : {117, 0, 50, 250}) {
    ResetCharges();
    them().KOInt = -1;
    me().AttackFunction(id);
    EXPECT_EQ(ZoneOf(them()), '-') << id;
    EXPECT_FALSE(p1().left->HitCheckBool || p1().right->HitCheckBool) << id;
    EXPECT_FLOAT_EQ(p1().health->energy, 250) << id;
    // The id is remembered as it was sent, even when no row matches it.
    EXPECT_EQ(me().MyLastAttacKFunction, id);
  }
  me().AttackFunction(117);
  EXPECT_FLOAT_EQ(them().LifeFloat2, -77);
  me().AttackFunction(400);  // 300 beyond the list: entry 2
  EXPECT_FLOAT_EQ(them().LifeFloat2, -22);
}

TEST_F(InputScriptTest, ShortOrEmptyDamageListHandsOverNothing) {
  me().AttackListDmg2.clear();
  // A leftover value is planted so that the 0 below can only come from the call overwriting it.
  them().LifeFloat2 = -5;
  me().AttackFunction(1);
  EXPECT_FLOAT_EQ(them().LifeFloat2, 0);
}

TEST_F(InputScriptTest, BetweenRoundsArmsNothingButHandsOverDamage) {
  me().NotBetweenTheRounds = true;
  me().AttackListDmg2[5] = -60;
  // Row 5 would normally arm the right hand, mark the right eye and cost 10, so these checks would
  // notice if the row ran.
  me().AttackFunction(5);
  EXPECT_FALSE(p1().right->HitCheckBool);
  EXPECT_FALSE(them().RightEyeBool);
  EXPECT_FLOAT_EQ(p1().health->energy, 250);
  EXPECT_EQ(me().TotalPunchesStarted, 0);
  EXPECT_FLOAT_EQ(them().LifeFloat2, -60);
}

TEST_F(InputScriptTest, CountsStartedPunchesAndSpecials) {
  // Only 12 counts as a punch; the specials 13 and 120 both go to the kick counter.
  me().AttackFunction(12);
  me().AttackFunction(13);
  me().AttackFunction(120);
  EXPECT_EQ(me().TotalPunchesStarted, 1);
  EXPECT_EQ(me().TotalKicksStarted, 2);
}

TEST_F(InputScriptTest, FatigueShrinksThePool) {
  p1().health->StartEnergy = 500;
  p1().health->energy = 250;
  // 117 has no row and so charges no energy of its own, which leaves the shrinking pool as the
  // effect under test: 500 - 0.255 = 499.745.
  me().AttackFunction(117);
  EXPECT_FLOAT_EQ(p1().health->StartEnergy, 500 - 0.51f * 0.5f);
}

TEST_F(InputScriptTest, ChargeLockSkipsChargesFor025Seconds) {
  me().AttackFunction(1);
  EXPECT_FLOAT_EQ(p1().health->energy, 250 - 6);
  me().AttackFunction(2);
  EXPECT_FLOAT_EQ(p1().health->energy, 250 - 6);
  fightfix::Run(world, 0.3f);
  // Energy is read again after the wait, so the difference below holds nothing but the charge of
  // id 2, 5 + 2 = 7.
  const float e = p1().health->energy;
  me().AttackFunction(2);
  EXPECT_FLOAT_EQ(e - p1().health->energy, 7);
}

TEST_F(InputScriptTest, AfterASpecialPunchTheNextTwoChargesAreFree) {
  me().SuperPunchesF = {103};
  me().SuperBtn1Int = 1;
  me().SuperBtn1();
  EXPECT_EQ(p1().anim->GetInteger("Attack"), 103);
  // Taken after the special has fired, so its own cost, if there is one, stays out of the
  // comparison.
  const float start = p1().health->energy;
  me().StaminaCostPunch(10);
  me().StaminaCostPunch(10);
  EXPECT_FLOAT_EQ(p1().health->energy, start);
  me().StaminaCostPunch(10);
  EXPECT_FLOAT_EQ(p1().health->energy, start - 10);
}

TEST_F(InputScriptTest, ReducedStaminaCostTakesTwoOff) {
  me().ReducedStaminaCoost_Bool = true;
  me().StaminaCostPunch(10);
  // 250 - (10 - 2) = 242.
  EXPECT_FLOAT_EQ(p1().health->energy, 242);
}

TEST_F(InputScriptTest, EmptySpecialListsFireNothing) {
  me().SuperBtn1Int = 1;
  me().SuperBtn1();
  EXPECT_EQ(p1().anim->GetInteger("Attack"), 0);
  // Kick_ID2 is a zero-based index, so 3 points past a list with one entry. Attack stays
  // untouched, yet ComboBool ends up set: the combo state does not depend on a move having been
  // found.
  me().SuperBtn2Int = 2;
  me().Kick_ID2 = 3;
  me().SuperKicksF = {13};
  me().SuperBtn2();
  EXPECT_EQ(p1().anim->GetInteger("Attack"), 0);
  EXPECT_TRUE(me().ComboBool);
}

TEST_F(InputScriptTest, SpecialButtonWithoutChargeHidesItselfAndKeepsItsDodgeSuppression) {
  eng::GameObject* btn = world.CreateObject("Btn1");
  me().SuperPunchBtn1 = btn;
  // SuperBtn1Int is left unset, so the button has no charge to spend. The dodge suppression is set
  // all the same.
  me().SuperBtn1();
  EXPECT_FALSE(btn->activeSelf());
  EXPECT_EQ(me().NoDodgeCounter, 3);
  EXPECT_EQ(p1().anim->GetInteger("Attack"), 0);
}

TEST_F(InputScriptTest, SpecialComboStartsTheComboState) {
  me().SuperKicksF = {13, 14, 15};
  // Index 1 picks the second kick, 14.
  me().Kick_ID2 = 1;
  me().SuperBtn2Int = 2;
  me().SuperBtn2();
  EXPECT_EQ(p1().anim->GetInteger("Attack"), 14);
  EXPECT_TRUE(me().ComboBool);
  EXPECT_TRUE(me().ComboMissedBool);
  EXPECT_FALSE(me().FirstComboAttackBool);
  EXPECT_EQ(p2().input->NoDodgeCounter, 3);
  me().AttackFunction(1);
  EXPECT_EQ(them().ComboInt, 1);
  // ComboInt holds an attack id, not a count. It keeps the id of the combo's first attack, so 4
  // does not replace 1.
  me().AttackFunction(4);
  EXPECT_EQ(them().ComboInt, 1);
  me().AttackFunction(14);  // the third attack starts the 0.25 s opening window's end
  fightfix::Run(world, 0.3f);
  EXPECT_FALSE(me().ComboMissedBool);
  EXPECT_FALSE(me().ComboBool);
}

TEST_F(InputScriptTest, ButtonNumberOutsideOneToThreeLeavesAttack) {
  me().SuperPunchesF = {103};
  // Attack starts at 7 so that a reset to 0 would be noticed as well as a new move.
  p1().anim->SetInteger("Attack", 7);
  me().SuperPunchesFunc(4);
  EXPECT_EQ(p1().anim->GetInteger("Attack"), 7);
  EXPECT_FALSE(p1().anim->GetBool("BlockUp"));
}

TEST_F(InputScriptTest, SlowMotion) {
  me().SlowMotionVoid(1);
  EXPECT_FLOAT_EQ(p1().health->SpeedReducedMultiplierF, 0.15f);
  EXPECT_FLOAT_EQ(them().SpeedReducedMultiplierF, 0.15f);
  // Normal speed has to be restored here, otherwise the next check would read the leftover 0.15.
  me().SlowMotionEnd(1);
  EXPECT_FLOAT_EQ(them().SpeedReducedMultiplierF, 1);
  me().SlowMotionVoid(2);  // combo slow motion only in a combo's opening
  EXPECT_FLOAT_EQ(them().SpeedReducedMultiplierF, 1);
  me().ComboMissedBool = true;
  me().SlowMotionVoid(2);
  EXPECT_FLOAT_EQ(them().SpeedReducedMultiplierF, 0.4f);
}

TEST_F(InputScriptTest, EndEventsClearTheirParameters) {
  eng::Animator& a = *p1().anim;
  // The parameters are given non-zero values first, since one that was never set would look the
  // same as one that was cleared.
  a.SetInteger("Attack", 3);
  a.SetInteger("Passiv", 4);
  a.SetInteger("Block", 1);
  a.SetInteger("KO", 2);
  a.SetInteger("EndingInt", 2);
  a.SetBool("StepForward", true);
  a.SetBool("BigStepRight", true);
  a.SetBool("BlockBreaker", true);
  a.SetInteger("DodgeInt", 2);
  me().EndOfPassiv();
  EXPECT_EQ(a.GetInteger("Passiv"), 0);
  // The end of a block clears Attack too, so an attack value set before it does not outlive the
  // block.
  me().EndOfBlock();
  EXPECT_EQ(a.GetInteger("Block"), 0);
  EXPECT_EQ(a.GetInteger("Attack"), 0);
  me().EndingEnd();
  EXPECT_EQ(a.GetInteger("KO") + a.GetInteger("EndingInt"), 0);
  me().EndOfMovement();
  EXPECT_FALSE(a.GetBool("StepForward") || a.GetBool("BigStepRight"));
  me().BlockBreaker();
  EXPECT_FALSE(a.GetBool("BlockBreaker"));
  me().CancledDodge();
  EXPECT_EQ(a.GetInteger("DodgeInt"), 0);
}

TEST_F(InputScriptTest, CheckDistanceComparesWithTheOpponent) {
  // The fighters stand 3.0 apart. A limit of 3.5 is not exceeded and gives 0, while 2.5 is
  // exceeded and gives 1.
  me().CheckDistance(3.5f);
  EXPECT_EQ(p1().anim->GetFloat("distance"), 0);
  me().CheckDistance(2.5f);
  EXPECT_EQ(p1().anim->GetFloat("distance"), 1);
}

// --------------------------------------------------------------------------------- dodges

class InputScriptDodge : public InputScriptTest {
 protected:
  // Measures d from the world origin along z, so it equals the gap between the fighters only while
  // the player stands at the origin.
  void Place(float d) { p2().root->transform().SetPosition(eng::Vec3{0, 0, d}); }
};

TEST_F(InputScriptDodge, OpponentDodgesAHeadPunchInReach) {
  p2().input->DodgeChance = 100;
  // An attack is put under way so the dodge can be seen to cut it: Attack goes from 5 to 0.
  p2().anim->SetInteger("Attack", 5);
  Place(1.8f);
  me().SendDodge(2);
  EXPECT_TRUE(me().SuccesfullDodge);
  EXPECT_EQ(p2().anim->GetInteger("Attack"), 0);
  EXPECT_FLOAT_EQ(p2().anim->GetLayerWeight(1), 0.35f);
  EXPECT_TRUE(p2().anim->GetBool("Dodge2"));
  // The attack reads the dodge flag and uses it up, so one dodge spares the opponent one blow.
  me().AttackFunction(1);
  EXPECT_FALSE(p1().left->HitCheckBool);  // the jab's limb is not armed
  EXPECT_FALSE(me().SuccesfullDodge);
  world.Step(1.0f / 60);
  EXPECT_TRUE(p2().anim->GetCurrentStateInfo(0).IsName("ExitAnim"));
}

TEST_F(InputScriptDodge, NoDodgeAtTheReachLimit) {
  p2().input->DodgeChance = 100;
  // The limit itself is already out of reach: 1.8 allows a dodge and 1.85 does not. The refusal
  // also leaves NotSoMuchDodges false.
  Place(1.85f);
  me().SendDodge(1);
  EXPECT_FALSE(me().SuccesfullDodge);
  EXPECT_FALSE(me().NotSoMuchDodges);
}

TEST_F(InputScriptDodge, BodyPunchStillArmsAfterADodge) {
  p2().input->DodgeChance = 100;
  Place(1.5f);
  me().SendDodge(3);
  EXPECT_TRUE(me().SuccesfullDodge);
  // Id 7 marks the left body. A dodge cancels a head punch such as id 1 but leaves this one armed.
  me().AttackFunction(7);
  EXPECT_TRUE(p1().left->HitCheckBool);
}

TEST_F(InputScriptDodge, SecondDodgeWithin04SecondsIsRefused) {
  p2().input->DodgeChance = 100;
  Place(1.5f);
  me().SendDodge(1);
  // Uses up the flag of the first dodge. Without this attack the next check could read the old
  // success instead of the refusal.
  me().AttackFunction(1);
  me().SendDodge(1);
  EXPECT_FALSE(me().SuccesfullDodge);
  fightfix::Run(world, 0.45f);
  me().SendDodge(1);
  EXPECT_TRUE(me().SuccesfullDodge);
}

TEST_F(InputScriptDodge, GuardUpPreventsTheDodge) {
  p2().input->DodgeChance = 100;
  p2().anim->SetBool("BlockUp", true);
  Place(1.5f);
  // Setting the flag alone does not advance the animator, so the guard gets 0.2 s to come up
  // before the dodge is asked for.
  fightfix::Run(world, 0.2f);
  me().SendDodge(1);
  EXPECT_FALSE(me().SuccesfullDodge);
}

TEST_F(InputScriptDodge, ButtonOneSuppressesTheOpponentsNextTwoDodges) {
  p2().input->DodgeChance = 100;
  Place(1.5f);
  // Button one sets the counter on the sender of the blows. Starting from 3, it refuses two dodges
  // and lets the third through, all without any time passing.
  me().SuperBtn1();
  me().SendDodge(1);
  me().SendDodge(1);
  EXPECT_FALSE(me().SuccesfullDodge);
  me().SendDodge(1);
  EXPECT_TRUE(me().SuccesfullDodge);
}

TEST_F(InputScriptDodge, HeldDodgeOfThePlayer) {
  Place(1.6f);
  mma::InputScript& ai = *p2().input;
  // The roles are swapped: the opponent sends the blow and the player dodges. No DodgeChance is
  // set, because the held flag decides here.
  ai.DummyDodgeActive = true;
  ai.SendDodge(1);
  EXPECT_TRUE(ai.SuccesfullDodge);
  EXPECT_TRUE(p1().anim->GetBool("Dodge1"));
  // Waits out the 0.4 s pause between dodges, so distance alone explains the second refusal. A
  // held dodge works at 1.6 but not at 1.7, a shorter reach than the 1.85 of a chance dodge.
  fightfix::Run(world, 0.45f);
  Place(1.7f);
  ai.DummyDodgeActive = true;  // the controls mirror the held dodge every frame
  ai.SendDodge(1);
  EXPECT_FALSE(ai.SuccesfullDodge);
}

TEST_F(InputScriptDodge, ButtonTwoStopsTheHeldDodgeForTwoBlows) {
  Place(1.6f);
  mma::InputScript& ai = *p2().input;
  // Button two sets the counter on the opponent's script instead. That is why the suppression
  // shows when the opponent sends the blows, not when the player does.
  me().SuperBtn2();
  ai.DummyDodgeActive = true;
  ai.SendDodge(1);
  ai.SendDodge(1);
  EXPECT_FALSE(ai.SuccesfullDodge);
  ai.SendDodge(1);
  EXPECT_TRUE(ai.SuccesfullDodge);
}

// ------------------------------------------------------------------------------- reactions

TEST_F(InputScriptTest, ReactionWeightFollowsWhatTheOpponentDoes) {
  // The same reaction is sent three times while the situation changes: full weight on an idle
  // opponent, half when basic punch 5 meets an attack, and full again for special 13 although the
  // opponent is still attacking.
  me().AttackInt_Passiv = 4;
  me().MyLastAttacKFunction = 5;
  me().PassivFunction();  // idle opponent
  EXPECT_FLOAT_EQ(p2().anim->GetLayerWeight(1), 1);
  EXPECT_EQ(p2().anim->GetInteger("Passiv"), 4);
  p2().anim->SetInteger("Attack", 2);
  me().PassivFunction();  // a basic punch on an attacking opponent
  EXPECT_FLOAT_EQ(p2().anim->GetLayerWeight(1), 0.5f);
  me().MyLastAttacKFunction = 13;
  me().PassivFunction();
  EXPECT_FLOAT_EQ(p2().anim->GetLayerWeight(1), 1);
}

TEST_F(InputScriptTest, ReactionCodesOutsideTheListSetNothing) {
  p2().anim->SetInteger("Passiv", 0);
  // These codes lie outside or between the accepted ones; 43, for example, comes right after 42,
  // the highest reaction in the attack table.
  for (int code : {0, 15, 29, 31, 43}) {
    me().AttackInt_Passiv = code;
    me().PassivFunction();
    EXPECT_EQ(p2().anim->GetInteger("Passiv"), 0) << code;
  }
  // The flag holds back a single reaction, because the call that obeys it also clears it.
  me().NoPassivOnDodge = true;
  me().AttackInt_Passiv = 30;
  me().PassivFunction();
  EXPECT_EQ(p2().anim->GetInteger("Passiv"), 0);
  EXPECT_FALSE(me().NoPassivOnDodge);
}

TEST_F(InputScriptTest, SpecialButtonsGreyWhileAGrapplingEventRuns) {
  eng::GameObject* btn = world.CreateObject("Btn1");
  auto* img = btn->AddComponent<eng::Image>();
  btn->AddComponent<eng::Button>();
  me().SuperPunchBtn1 = btn;
  // The tint is updated as frames pass, so a step is needed before each reading.
  world.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(img->color.r, 1);
  me().NoEventBool = true;
  world.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(img->color.r, 0.5f);
  EXPECT_FALSE(btn->GetComponent<eng::Button>()->enabled());
}

// The fight scene's references are there before Awake, and animation events reach an executor that
// was disabled before it ever started: the blow's data must still reach the opponent.
TEST(InputScriptWiring, AnEventBeforeTheFirstFrameReachesTheAuthoredOpponent) {
  struct Case {
    const char* opponent;  // the components on Player2
    const char* warning;   // "" when none is due
  };
  const Case cases[] = {
      {R"([{"type": "Animator"}, {"type": "HealthScript"}, {"type": "InputScript"}])", ""},
      {R"([{"type": "Animator"}, {"type": "InputScript"}])",
       "Missing reference in scene EarlyBlowFixture: object Fight/Player1, field InputScript.OtherPlayerAnimC: no "
       "HealthScript found at start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opponent);
    // Both passes register their scene under the same name, so the second pass relies on its scene
    // taking the place of the first.
    eng::Resources::Add("Scenes/EarlyBlowFixture", eng::Json::parse(std::string(R"({"objects": [{"name": "Fight",
        "children": [{"name": "Player1", "components": [{"type": "Animator"}, {"type": "InputScript",
        "enabled": false, "fields": {"PlayerAnimator": "Player1", "OtherPlayerAnimC": "Player2"}}]},
        {"name": "Player2", "components": )") + c.opponent + "}]}]}"));
    eng::World world;
    // Has to exist before the scene loads, or a warning raised during Awake would be missed.
    testsupport::WarningLog log;
    ASSERT_TRUE(world.LoadSceneNow("EarlyBlowFixture"));
    auto* input = world.Find("Fight/Player1")->GetComponent<mma::InputScript>();
    auto* opponent = world.Find("Fight/Player2")->GetComponent<mma::HealthScript>();
    // Called while the component is still disabled and before any frame, so Start has not run. The
    // opponent must already have been found by then for the blow's data to reach it.
    input->AttackFunction(4);
    // Null in the second case, where Player2 has no HealthScript. There the attack only has to get
    // through without a target.
    if (opponent) {
      EXPECT_EQ(opponent->ComboInt, 4);
      EXPECT_EQ(opponent->KOInteger, 4);
    }
    input->SetEnabled(true);
    world.Step(1.0f / 60);  // Start looks again
    if (*c.warning == 0) {
      EXPECT_TRUE(log.lines.empty()) << log.All();
    } else {
      // ASSERT rather than EXPECT, because it leaves the test on a wrong count and so keeps
      // lines[0] from being read out of an empty list.
      ASSERT_EQ(log.lines.size(), 1u) << log.All();  // once, though Awake and Start both look
      EXPECT_EQ(log.lines[0], c.warning);
    }
  }
}

}  // namespace
