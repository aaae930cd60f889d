/*
 * Checks which fields each ability flag changes, once when the player's fighter owns it and once
 * when the computer opponent does. A test sets a flag on an ability component that is still off,
 * records the watched fields, enables the component, steps the world and compares the difference
 * with the expected changes. Since the whole difference is compared, an unexpected change fails
 * just as a missing one does. Further tests pin down that an ability acts a single time and that
 * flags are copied from the fighter's stats index by index.
 */
#include "fighters/SpecialAbillities.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/Controller.h"
#include "fighters/CornerMiniGame.h"
#include "fighters/FighterStats.h"
#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "fighters/TouchScript.h"
#include "platform/World.h"

namespace {

using Snapshot = std::map<std::string, float>;

// Two fighters and the controls with every field an ability can change; the components themselves
// are switched off so only the abilities act on them.
class SpecialAbillitiesTest : public ::testing::Test {
 protected:
  // Also called by hand inside the ability loop. Each call adds new objects to the same world and
  // repoints the members at them; the earlier objects stay, but their ability components were
  // wired to their own old components.
  void SetUp() override {
    eng::GameObject* p1 = world.CreateObject("Player1");
    h1 = Off(p1->AddComponent<mma::HealthScript>());
    in1 = Off(p1->AddComponent<mma::InputScript>());
    eng::GameObject* p2 = world.CreateObject("Player2");
    h2 = Off(p2->AddComponent<mma::HealthScript>());
    in2 = Off(p2->AddComponent<mma::InputScript>());
    combat = Off(p2->AddComponent<mma::AICombat>());
    movement = Off(p2->AddComponent<mma::AIMovement>());
    eng::GameObject* c = world.CreateObject("Controller");
    controller = Off(c->AddComponent<mma::Controller>());
    touch = Off(c->AddComponent<mma::TouchScript>());
    contest = Off(world.CreateObject("MiniGame")->AddComponent<mma::CornerMiniGame>());
    // Starting values other than zero tell adding from overwriting: ability 1 must turn 20 into 30
    // and ability 2 must turn 7 into 17.
    combat->Blockchance = 20;
    movement->StartBlockChance = 20;
    in2->DodgeChance = 7;
    a1 = Wire(p1, false, h1, in1, h2, in2);
    a2 = Wire(p2, true, h2, in2, h1, in1);
  }
  template <class T>
  static T* Off(T* c) {
    c->SetEnabled(false);
    return c;
  }
  // Own and other are mirrored between the two calls, while the controller, touch, contest and
  // computer scripts are the same objects for both sides. An ability may therefore write to the
  // opponent's components, as number 7 does.
  mma::SpecialAbillities* Wire(eng::GameObject* o, bool ai, mma::HealthScript* own, mma::InputScript* ownIn,
                               mma::HealthScript* other, mma::InputScript* otherIn) {
    auto* a = o->AddComponent<mma::SpecialAbillities>();
    a->SetEnabled(false);  // as in the scene: the set-up enables it
    a->AIBool = ai;
    a->MyInputScript = ownIn;
    a->My_HealthScript = own;
    a->My_Controller = controller;
    a->My_Corner_Minigame = contest;
    a->My_TouchScript = touch;
    a->Other_InputScript = otherIn;
    a->Other_HealthScript = other;
    a->Ai_Movment_Script = movement;
    a->AI_Combat_Script = combat;
    return a;
  }

  // Bools and ints are stored as floats, true as 1, so that one map can hold every kind of field.
  // A field left out here is invisible to the comparison, so a new ability's field has to be added
  // both here and to the table of cases.
  Snapshot Take() const {
    Snapshot s;
    for (const auto& [side, h] : {std::pair{"P1.", h1}, std::pair{"P2.", h2}}) {
      const std::string p = side;
      s[p + "ExtraBlockInt"] = h->ExtraBlockInt;
      s[p + "ChanceOnClinch"] = h->ChanceOnClinch;
      s[p + "OnCritStartWithBlock"] = h->OnCritStartWithBlock;
      s[p + "GetStaminaBoostOnCriticalEvent"] = h->GetStaminaBoostOnCriticalEvent;
      s[p + "GetStaminaBoostOnCombo"] = h->GetStaminaBoostOnCombo;
      s[p + "RageWhenYouAreInCritical"] = h->RageWhenYouAreInCritical;
      s[p + "Rage_When_You_Cause_Critcial_Bool"] = h->Rage_When_You_Cause_Critcial_Bool;
      s[p + "ExtraTimeCriticalEventBool"] = h->ExtraTimeCriticalEventBool;
      s[p + "ComboBoost_Gives_More_Damage"] = h->ComboBoost_Gives_More_Damage;
      s[p + "Hits_25_InRow_GivesStaminaBoost"] = h->Hits_25_InRow_GivesStaminaBoost;
      s[p + "Hits_30_InRow_Gives_SpecialPunch"] = h->Hits_30_InRow_Gives_SpecialPunch;
      s[p + "Hits_30_Gives_extra_Combo"] = h->Hits_30_Gives_extra_Combo;
    }
    for (const auto& [side, in] : {std::pair{"P1.", in1}, std::pair{"P2.", in2}}) {
      const std::string p = side;
      s[p + "BlockChanceF"] = in->BlockChanceF;
      s[p + "DodgeChance"] = in->DodgeChance;
      s[p + "ReducedStaminaCoost_Bool"] = in->ReducedStaminaCoost_Bool;
    }
    s["Controller.ExtraBlockCounter"] = controller->ExtraBlockCounter;
    s["Controller.ExtraBlockTime"] = controller->ExtraBlockTime;
    s["Controller.ExtraTimeDodgeF"] = controller->ExtraTimeDodgeF;
    s["TouchScript.BigStepBackward_Bool"] = touch->BigStepBackward_Bool;
    s["AIMovement.StartBlockChance"] = movement->StartBlockChance;
    s["AIMovement.BigStepBackward_Bool"] = movement->BigStepBackward_Bool;
    s["AICombat.Blockchance"] = combat->Blockchance;
    s["Contest.ExtraClinchTimeF"] = contest->ExtraClinchTimeF;
    s["Contest.ExtraClinchTimeF_player2"] = contest->ExtraClinchTimeF_player2;
    s["Contest.ExtraRegenClinch"] = contest->ExtraRegenClinch;
    s["Contest.ExtraRegenClinch_Player2"] = contest->ExtraRegenClinch_Player2;
    return s;
  }

  // What changed from `before`, as field -> new value.
  static Snapshot Changes(const Snapshot& before, const Snapshot& after) {
    Snapshot d;
    for (const auto& [k, v] : after) {
      // Both maps come from Take and have the same keys, so at() finds each one. Exact comparison
      // fits because an untouched field keeps its value.
      if (before.at(k) != v) d[k] = v;
    }
    return d;
  }

  eng::World world{1};
  mma::HealthScript *h1 = nullptr, *h2 = nullptr;
  mma::InputScript *in1 = nullptr, *in2 = nullptr;
  mma::AICombat* combat = nullptr;
  mma::AIMovement* movement = nullptr;
  mma::Controller* controller = nullptr;
  mma::TouchScript* touch = nullptr;
  mma::CornerMiniGame* contest = nullptr;
  mma::SpecialAbillities *a1 = nullptr, *a2 = nullptr;
};

// The index is the one Ability() and kAbilityNames take. An empty map means that no watched field
// may change.
struct AbilityCase {
  int index;
  Snapshot player;    // changes when the player's fighter owns it
  Snapshot computer;  // changes when the computer opponent owns it
};

TEST_F(SpecialAbillitiesTest, EachAbilityChangesItsFieldsOnBothSides) {
  // The side prefix shows whose component is written. Ability 5 sets a flag on its owner, so the
  // player's row names P1, while ability 7 sets it on the opponent, so the player's row names P2.
  // Ability 0 raises the controller's counter for the player only.
  const AbilityCase cases[] = {
      {0, {{"P1.ExtraBlockInt", 1}, {"Controller.ExtraBlockCounter", 1}}, {{"P2.ExtraBlockInt", 1}}},
      {1,
       {{"Controller.ExtraBlockTime", 0.5f}},
       {{"AIMovement.StartBlockChance", 30}, {"AICombat.Blockchance", 30}, {"P2.BlockChanceF", 10}}},
      {2, {{"Controller.ExtraTimeDodgeF", 0.5f}}, {{"P2.DodgeChance", 17}}},
      {3, {{"Contest.ExtraClinchTimeF", 1.5f}}, {{"Contest.ExtraClinchTimeF_player2", 1.5f}}},
      {4, {{"Contest.ExtraRegenClinch", 0.2f}}, {{"Contest.ExtraRegenClinch_Player2", 0.2f}}},
      {5, {{"P1.ChanceOnClinch", 1}}, {{"P2.ChanceOnClinch", 1}}},
      {6, {{"P1.OnCritStartWithBlock", 1}}, {{"P2.OnCritStartWithBlock", 1}}},
      {7, {{"P2.GetStaminaBoostOnCriticalEvent", 1}}, {{"P1.GetStaminaBoostOnCriticalEvent", 1}}},
      {8, {{"P2.GetStaminaBoostOnCombo", 1}}, {{"P1.GetStaminaBoostOnCombo", 1}}},
      {9, {{"P1.RageWhenYouAreInCritical", 1}}, {{"P2.RageWhenYouAreInCritical", 1}}},
      {10, {{"P2.Rage_When_You_Cause_Critcial_Bool", 1}}, {{"P1.Rage_When_You_Cause_Critcial_Bool", 1}}},
      {11, {{"P2.ExtraTimeCriticalEventBool", 1}}, {{"P1.ExtraTimeCriticalEventBool", 1}}},
      {12, {{"P2.ComboBoost_Gives_More_Damage", 1}}, {{"P1.ComboBoost_Gives_More_Damage", 1}}},
      {13, {{"TouchScript.BigStepBackward_Bool", 1}}, {{"AIMovement.BigStepBackward_Bool", 1}}},
      {14, {{"P1.ReducedStaminaCoost_Bool", 1}}, {{"P2.ReducedStaminaCoost_Bool", 1}}},
      {15, {}, {}},
      {16, {{"P2.Hits_25_InRow_GivesStaminaBoost", 1}}, {{"P1.Hits_25_InRow_GivesStaminaBoost", 1}}},
      {17, {{"P2.Hits_30_InRow_Gives_SpecialPunch", 1}}, {{"P1.Hits_30_InRow_Gives_SpecialPunch", 1}}},
      {18, {{"P2.Hits_30_Gives_extra_Combo", 1}}, {{"P1.Hits_30_Gives_extra_Combo", 1}}},
  };
  // Fails when an ability is added without a row here.
  ASSERT_EQ(std::size(cases), static_cast<size_t>(FighterStats::kAbilityCount));
  for (const AbilityCase& c : cases) {
    SCOPED_TRACE(FighterStats::kAbilityNames[c.index]);
    for (const bool computer : {false, true}) {
      // Changes stay in the components and an ability is applied just once, so without new objects
      // the next case would start from used ones, for example with Blockchance already at 30.
      SetUp();  // a fresh pair for each side
      mma::SpecialAbillities* a = computer ? a2 : a1;
      a->Ability(c.index) = true;
      // Taken while the component is still off, so that everything it does falls between the two
      // snapshots.
      const Snapshot before = Take();
      a->SetEnabled(true);
      world.Step(1.0f / 60);  // applied when it first runs
      EXPECT_EQ(Changes(before, Take()), computer ? c.computer : c.player) << (computer ? "computer" : "player");
    }
  }
}

TEST_F(SpecialAbillitiesTest, AppliedOnceAndOnlyWhenEnabled) {
  a2->ExtraTimeBlock_Bool = true;
  world.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(combat->Blockchance, 20);  // still disabled: the tutorial never enables it
  a2->SetEnabled(true);
  // Adding at every step would end at 20 + 5 x 10 = 70 instead of 30.
  for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(combat->Blockchance, 30);
  EXPECT_FLOAT_EQ(movement->StartBlockChance, 30);
  // Switching off and on again must not apply the ability a second time, which would give 40.
  a2->SetEnabled(false);
  a2->SetEnabled(true);
  world.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(combat->Blockchance, 30);
}

TEST_F(SpecialAbillitiesTest, CopiesTheFlagsInDeclaredOrder) {
  FighterStats f;
  f.ExtraBlock_Bool = true;
  f.SpecialPunchesHaveChanceToCauseCuts_Bool = true;
  f.Hits_30_Gives_extra_Combo = true;
  a1->CopyFlagsFrom(f);
  for (int i = 0; i < FighterStats::kAbilityCount; ++i) EXPECT_EQ(a1->Ability(i), f.Ability(i)) << i;
  // The loop compares index with index; these checks go by field name and so also catch an index
  // that leads to a different field in the two classes.
  EXPECT_TRUE(a1->ExtraBlock_Bool);
  EXPECT_TRUE(a1->Hits_30_Gives_extra_Combo);
  EXPECT_FALSE(a1->ExtraTimeDodge_Bool);
}

}  // namespace
