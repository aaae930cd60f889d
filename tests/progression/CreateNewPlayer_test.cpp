/*
 * Starts the player set-up on emptied stores and checks the currencies, fighter records and
 * ownership it leaves behind. Each test seeds what an earlier session might have stored, calls
 * Launch once or more, then reads the stores back. Every Launch builds its own world, so
 * preferences and save files are the only state that passes from one launch to the next. That is
 * why a second Launch can stand for restarting the game, and why both stores are emptied before
 * each test.
 */
#include "progression/CreateNewPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/World.h"

namespace {

using eng::Prefs;
using eng::SaveFiles;

class CreateNewPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveFiles::DeleteAll();
    Prefs::DeleteAll();
  }
  // The world dies when this returns, while the stores live on. One step of a sixtieth of a second
  // is enough for the new component to do its set-up.
  void Launch() {
    eng::World world(1);
    world.CreateObject("FirstLaunch")->AddComponent<CreateNewPlayer>();
    world.Step(1.0f / 60);
  }
};

// On a first run the tutorial pays its silver before the main menu's first set-up runs.
TEST_F(CreateNewPlayerTest, FirstLaunchKeepsTheSilverTheTutorialPaid) {
  // The 5000 expected below is these 2500 plus 2500 granted by the first launch. A grant repeated
  // by the second launch would give 7500.
  Prefs::SetInt("Silver", 2500);
  Launch();
  EXPECT_EQ(Prefs::GetInt("Silver"), 5000);
  Launch();
  EXPECT_EQ(Prefs::GetInt("Silver"), 5000);
}

TEST_F(CreateNewPlayerTest, FirstLaunchSetsUpCurrenciesAndBothOwnFighters) {
  // Silver must end at 2800: the 300 held under "Coins" plus the same grant of 2500.
  Prefs::SetInt("Coins", 300);
  Launch();
  EXPECT_EQ(Prefs::GetInt("Silver"), 2800);
  EXPECT_EQ(Prefs::GetInt("Gold"), 100);
  EXPECT_EQ(Prefs::GetString("Player1"), "My_LW_Fighter");
  EXPECT_EQ(Prefs::GetString("Player2"), CreateNewPlayer::kDefaultOpponent);
  EXPECT_EQ(Prefs::GetString("Current_Career_Fighter"), "My_LW_Fighter");
  EXPECT_EQ(Prefs::GetInt("My_Last_Opponent_Stage_HW_Tournament"), -1);
  EXPECT_TRUE(owned_fighters::IsOwned("My_LW_Fighter"));
  EXPECT_TRUE(owned_fighters::IsOwned("My_Multiplayer_Fighter"));

  // Both records carry the whole tag set, so every reader finds what it reads.
  const std::vector<std::string> tags = {"Name",
                                         "ShownName",
                                         "Skin_Name",
                                         "Surname",
                                         "CountryName",
                                         "Prefab_MeshName",
                                         "PantsBool",
                                         "Shorts_Name",
                                         "Gloves_Name",
                                         "Eyes_Name",
                                         "ColorEnum",
                                         "ColorEnum_Beard",
                                         "NormalMap_Name",
                                         "SpecularMap_Name",
                                         "Tattoo_Name",
                                         "Hair_Name",
                                         "Beard_Name",
                                         "Height",
                                         "Fat",
                                         "Muscle",
                                         "Health",
                                         "Power",
                                         "Speed",
                                         "Stamina",
                                         "Defense",
                                         "IdleFloat",
                                         "weightclass",
                                         "fightingStyleInt",
                                         "fightingStyle",
                                         "haircolor"};
  for (const char* file : {"My_LW_Fighter.txt", "My_Multiplayer_Fighter.txt"}) {
    // Comparing vectors checks order as well as content, so a tag that is added, dropped or moved
    // fails here.
    EXPECT_EQ(SaveFiles::TagsOf(file), tags) << file;
  }
  EXPECT_EQ(SaveFiles::LoadFloat("My_LW_Fighter.txt?tag=Power"), 160);
  EXPECT_EQ(SaveFiles::LoadString("My_LW_Fighter.txt?tag=Eyes_Name"), "Eye Brown");
  EXPECT_EQ(SaveFiles::LoadInt("My_LW_Fighter.txt?tag=ColorEnum"), 6);
  // This record's hair colour is not fixed, so only its range is checked, both ends included. The
  // colour cycle on the customisation screen runs from 0 to 15, so 14 and 15 are never expected
  // here. The beard must carry the same number as the hair.
  const int hair = SaveFiles::LoadInt("My_Multiplayer_Fighter.txt?tag=ColorEnum");
  EXPECT_GE(hair, 0);
  EXPECT_LE(hair, 13);
  EXPECT_EQ(SaveFiles::LoadInt("My_Multiplayer_Fighter.txt?tag=ColorEnum_Beard"), hair);
  // The stored style value and style name agree.
  EXPECT_EQ(SaveFiles::LoadInt("My_Multiplayer_Fighter.txt?tag=fightingStyleInt"), 1);
  EXPECT_EQ(SaveFiles::LoadString("My_Multiplayer_Fighter.txt?tag=fightingStyle"), "STANDARD");

  // A fighter read from it fights at 160 in every stat.
  FighterStats f;
  fighter_record::Read(f, "My_LW_Fighter");
  // Health, Power, Speed, Stamina and Defense at 160 each: 5 x 160 = 800.
  EXPECT_EQ(f.TotalStrength(), 800);
}

TEST_F(CreateNewPlayerTest, LaterLaunchesChangeNothingAndExistingRecordsStay) {
  SaveFiles::Save("My_LW_Fighter.txt?tag=Name", "My_LW_Fighter");
  // A record with just a name and one stat already counts as existing. Its 999 must survive
  // although a new record would hold 160, and the fighter must still be entered as owned, so
  // ownership cannot depend on having written the record.
  SaveFiles::Save("My_LW_Fighter.txt?tag=Power", 999.0f);
  Launch();
  EXPECT_EQ(SaveFiles::LoadFloat("My_LW_Fighter.txt?tag=Power"), 999);
  EXPECT_TRUE(owned_fighters::IsOwned("My_LW_Fighter"));

  // Values that differ from what set-up writes (100 gold, 160 power) show whether the second
  // launch wrote again.
  Prefs::SetInt("Gold", 5);
  SaveFiles::Save("My_Multiplayer_Fighter.txt?tag=Power", 444.0f);
  Launch();
  EXPECT_EQ(Prefs::GetInt("Gold"), 5);
  EXPECT_EQ(SaveFiles::LoadFloat("My_Multiplayer_Fighter.txt?tag=Power"), 444);
}

TEST_F(CreateNewPlayerTest, ALostOnlineRecordIsMadeAgainOnALaterLaunch) {
  Launch();
  // The first launch is already marked as done here, so making this record must not hang on the
  // once-only part of the set-up.
  SaveFiles::Delete("My_Multiplayer_Fighter.txt");
  Launch();
  EXPECT_EQ(SaveFiles::LoadFloat("My_Multiplayer_Fighter.txt?tag=Health"), 160);
}

}  // namespace
