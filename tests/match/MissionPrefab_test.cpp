/*
 * Checks that CatetegoryFunc and Game_Modes turn the enum values into their name strings, and
 * leave the string as it was when the value has no name.
 */
#include "match/MissionPrefab.h"

#include <gtest/gtest.h>

namespace {

TEST(MissionPrefab, CategoryAndGameModeNamesAndOutOfRangeValuesLeaveThem) {
  // The position in each list is the enum's number, so inserting or reordering enum values breaks
  // these checks. The spelling is compared letter by letter, "Challanges" included.
  const char* categories[] = {"QuickFight", "Tournament", "Challanges", "Special", "Multiplayer"};
  for (int i = 0; i < 5; ++i) {
    MissionPrefab m;
    m.category = static_cast<Catetegory>(i);
    m.CatetegoryFunc();
    EXPECT_EQ(m.CatergoryString, categories[i]);
  }
  const char* modes[] = {"None",          "Career",        "QuickFight",        "LW_Challenge",
                         "MW_Challenge",  "HW_Challenge",  "Rumble_Challenge",  "LW_Tournament",
                         "MW_Tournament", "HW_Tournament", "Rumble_Tournament", "Multiplayer"};
  for (int i = 0; i < 12; ++i) {
    MissionPrefab m;
    m.gamemode = static_cast<MissionGameMode>(i);
    m.Game_Modes();
    EXPECT_EQ(m.GameModeString, modes[i]);
  }
  MissionPrefab m;
  m.CatergoryString = "kept";
  m.GameModeString = "kept";
  // 5 and 12 are one past the last named values.
  m.category = static_cast<Catetegory>(5);
  m.gamemode = static_cast<MissionGameMode>(12);
  m.CatetegoryFunc();
  m.Game_Modes();
  EXPECT_EQ(m.CatergoryString, "kept");
  EXPECT_EQ(m.GameModeString, "kept");
}

}  // namespace
