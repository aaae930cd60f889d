/*
 * Checks which owned fighters a mode screen offers and what the copies on offer carry. The fixture
 * stores five fighters as records and marks them owned, then Screen builds one object holding the
 * two selection screens, the challenge screen and the loader. The loader does its work while it is
 * being added, so the tests read its lists and those of the screens straight afterwards, without
 * stepping the world.
 */
#include "modes/LoadCustomPlayers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "modes/CareerSelection.h"
#include "modes/ChallengeSelection.h"
#include "modes/GameMode.h"
#include "modes/SelectionScene.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/World.h"

namespace {

using Strings = std::vector<std::string>;

// Owns two store fighters (a lightweight and a middleweight), the player's created lightweight
// and heavyweight, and the online fighter.
class LoadCustomPlayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::SaveFiles::DeleteAll();
    eng::Prefs::DeleteAll();
    // A fighter needs both parts: the record supplies the stats of its copy, and the owned entry
    // lets the loader offer it.
    for (const char* name :
         {"Bastien_Dufresne", "Oleg_Sorokin", "My_LW_Fighter", "My_HW_Fighter", "My_Multiplayer_Fighter"}) {
      auto f = fighter_templates::ReadFighter(name);
      ASSERT_TRUE(f) << name;
      fighter_record::Write(*f, name, false, true);
      owned_fighters::Add(name);
    }
  }

  // The mode is stored and the three screens are added before the loader, which fills them as it
  // is added. The two selection screens start disabled so that a test can see the loader switch
  // them on.
  eng::GameObject* Screen(const char* mode) {
    game_mode::Write(mode);
    eng::GameObject* o = world.CreateObject("Screen");
    o->AddComponent<SelectionScene>()->SetEnabled(false);
    o->AddComponent<CareerSelection>()->SetEnabled(false);
    o->AddComponent<ChallengeSelection>();
    o->AddComponent<LoadCustomPlayers>();
    return o;
  }

  static Strings Names(const std::vector<eng::GameObject*>& list) {
    Strings out;
    for (eng::GameObject* o : list) out.push_back(o->GetComponent<FighterStats>()->Name);
    return out;
  }

  eng::World world{1};
};

TEST_F(LoadCustomPlayersTest, OffersOwnedFightersButNotHeavyweightsOrTheOnlineFighter) {
  eng::GameObject* o = Screen(game_mode::kLwChallenge);
  const auto* loader = o->GetComponent<LoadCustomPlayers>();
  // Sorted by name rather than by order of adding, in which Oleg_Sorokin came before
  // My_LW_Fighter.
  const Strings expected = {"Bastien_Dufresne", "My_LW_Fighter", "Oleg_Sorokin"};
  EXPECT_EQ(Names(loader->All_MY_Avaible_CustomFighters), expected);
  EXPECT_GE(loader->All_MY_Fighters.size(), 60u);
  EXPECT_EQ(loader->All_MY_Avaible_Fighters.size(), 3u);

  // The screens get the copies and are switched on.
  const auto* selection = o->GetComponent<SelectionScene>();
  const auto* career = o->GetComponent<CareerSelection>();
  EXPECT_TRUE(selection->enabled());
  EXPECT_TRUE(career->enabled());
  EXPECT_EQ(Names(selection->Light_Weight_list), expected);
  EXPECT_EQ(Names(career->Light_Weight_list), expected);
  const auto* challenge = o->GetComponent<ChallengeSelection>();
  EXPECT_EQ(Names(challenge->YourFighters), expected);
  EXPECT_EQ(Names(challenge->All_Avaible_In_This_Category), expected);
}

TEST_F(LoadCustomPlayersTest, CopiesCarryTheirRecordsAtRecordScale) {
  eng::GameObject* o = Screen(game_mode::kLwChallenge);
  const auto template_ = fighter_templates::ReadFighter("Bastien_Dufresne");
  const FighterStats* copy =
      o->GetComponent<LoadCustomPlayers>()->All_MY_Avaible_CustomFighters[0]->GetComponent<FighterStats>();
  // Records hold a tenth of the template's figure, so a template Health of 800 would show here as
  // 80.
  EXPECT_FLOAT_EQ(copy->Health, template_->Health / 10);
  EXPECT_FLOAT_EQ(copy->Power, template_->Power / 10);
  EXPECT_TRUE(copy->QuickFight);
  EXPECT_TRUE(copy->YourFighter);
  EXPECT_EQ(copy->WeightClass_List, Strings{"Lightweight"});
}

TEST_F(LoadCustomPlayersTest, TheHeavyClassOffersNobodyAndUnownedFightersStayOut) {
  // Has to come before Screen, since the loader looks up ownership while the object is being
  // built.
  eng::SaveFiles::Delete("ALL_MY_FIGHTERS.txt?tag=Oleg_Sorokin");
  eng::GameObject* o = Screen(game_mode::kHwChallenge);
  EXPECT_EQ(Names(o->GetComponent<LoadCustomPlayers>()->All_MY_Avaible_CustomFighters),
            (Strings{"Bastien_Dufresne", "My_LW_Fighter"}));
  // The loader's own list still holds the two lighter fighters, but neither belongs to the heavy
  // class, and My_HW_Fighter stays out although it is owned.
  EXPECT_TRUE(o->GetComponent<ChallengeSelection>()->All_Avaible_In_This_Category.empty());
}

}  // namespace
