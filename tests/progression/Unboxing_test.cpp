/*
 * Checks reward boxes in three ways: the career amounts looked up by box index, the timed reveal
 * and payout of a career box, and the random draw of a daily box. The fixture wires a box to a
 * ladder whose stage counter picks the reward, then a test opens the box and steps the world by
 * hand so the reveal can advance. Payouts land in the shared preference store, which the fixture
 * clears before its tests.
 */
#include "progression/Unboxing.h"

#include <gtest/gtest.h>

#include <string>

#include "modes/CareerStageSwiping.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace {

using eng::Prefs;

TEST(UnboxingAmounts, EveryCareerBoxPaysItsTableEntry) {
  for (int k = 0; k <= 30; ++k) {
    SCOPED_TRACE(k);
    // Index 0 pays 100, 1 to 19 climb by 25 (19 gives 100 + 475 = 575), 20 and 26 are the two
    // peaks, and the rest pay a flat 1000.
    int gold = k == 0 ? 100 : k <= 19 ? 100 + 25 * k : k == 20 ? 2000 : k == 26 ? 3000 : 1000;
    const Unboxing::Amounts a = Unboxing::CareerAmounts(k);
    EXPECT_EQ(a.gold, gold);
    EXPECT_EQ(a.boosts, 5);
    EXPECT_EQ(a.abilityPoints, 100);
  }
  EXPECT_EQ(Unboxing::CareerAmounts(1).gold, 125);
  EXPECT_EQ(Unboxing::CareerAmounts(19).gold, 575);
}

// A box with its three items and texts, closed until the ladder opens it.
class Box : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::DeleteAll();
    ladder = world.CreateObject("Ladder")->AddComponent<CareerStageSwiping>();
    ladder->SetEnabled(false);
    ladder->MaxStages = 150;
    eng::GameObject* o = world.CreateObject("Box");
    // Inactive before the component is added, so the box does not open while its references are
    // still unset.
    o->SetActive(false);
    box = o->AddComponent<Unboxing>();
    box->Career_Script = ladder;
    box->Do_Not_Disable_It = true;
    // Pointers to the box's own fields let one loop create and assign all six; indices 3 to 5 are
    // the texts.
    eng::GameObject** items[] = {&box->Show_Object1, &box->Show_Object2, &box->Show_Object3,
                                 &box->Text_1, &box->Text_2, &box->Text_3};
    for (int i = 0; i < 6; ++i) {
      *items[i] = world.CreateObject("Item" + std::to_string(i), o);
      if (i >= 3) (*items[i])->AddComponent<eng::Text>();
      (*items[i])->SetActive(false);
    }
  }

  std::string Shown() const {
    std::string out;
    for (eng::GameObject* o : {box->Show_Object1, box->Show_Object2, box->Show_Object3}) out += o->activeSelf() ? 'x' : '.';
    return out;
  }

  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) world.Step(1.0f / 60);
  }

  eng::World world{1};
  CareerStageSwiping* ladder = nullptr;
  Unboxing* box = nullptr;
};

TEST_F(Box, RevealsTheThreeAmountsOneAfterTheOtherAndPaysThemOnce) {
  // Counter 100 must reach index 20, the one entry worth 2000; 105 below lands on a 1000 entry.
  ladder->CurrentStageCounter = 100;
  Prefs::SetInt("Gold", 50);
  box->BlizzardFunc();
  EXPECT_EQ(box->Text_2->GetComponent<eng::Text>()->text, "2000");
  EXPECT_EQ(box->Text_1->GetComponent<eng::Text>()->text, "100");
  EXPECT_EQ(box->Text_3->GetComponent<eng::Text>()->text, "5");
  EXPECT_EQ(box->Gold.size(), 31u);
  // Checkpoints fall at about 0.3, 1.2 and 2.2 seconds in total, each between two reveals.
  Run(0.3f);
  EXPECT_EQ(Shown(), "x..");
  Run(0.9f);
  EXPECT_EQ(Shown(), "xx.");
  Run(1.0f);
  EXPECT_EQ(Shown(), "xxx");
  Run(1.0f);
  EXPECT_TRUE(box->gameObject()->activeSelf()) << "the career box waits for the collect";

  box->CollectItems();
  // A second collect must add nothing: 50 + 2000 stays 2050.
  box->CollectItems();
  EXPECT_EQ(Prefs::GetInt("Gold"), 2050);
  EXPECT_EQ(Prefs::GetInt("Boosts"), 5);
  EXPECT_EQ(Prefs::GetInt("AbillityPoints"), 100);
  EXPECT_FALSE(box->gameObject()->activeSelf());

  // The next box reveals from nothing again.
  ladder->CurrentStageCounter = 105;
  box->BlizzardFunc();
  EXPECT_EQ(Shown(), "...");
  EXPECT_EQ(box->Text_2->GetComponent<eng::Text>()->text, "1000");
}

TEST_F(Box, TheRandomBoxDrawsMultiplesOfFiveWhenItFirstOpens) {
  for (int i = 0; i < 40; ++i) {
    eng::GameObject* o = world.CreateObject("DailyBox");
    o->SetActive(false);
    auto* daily = o->AddComponent<Unboxing>();
    daily->UnboxingRewardSystemBool = true;
    o->SetActive(true);
    EXPECT_TRUE(daily->Gold_Int % 5 == 0 && daily->Gold_Int >= 200 && daily->Gold_Int <= 395) << daily->Gold_Int;
    EXPECT_TRUE(daily->AbillityesInt % 5 == 0 && daily->AbillityesInt >= 100 && daily->AbillityesInt <= 195);
    EXPECT_TRUE(daily->Boost_Int == 10 || daily->Boost_Int == 15 || daily->Boost_Int == 20);
    const int gold = daily->Gold_Int;
    // Closing and reopening repeats the activation, which must keep the first draw.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(daily->Gold_Int, gold) << "drawn once";
  }
}

}  // namespace
