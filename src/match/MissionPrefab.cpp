/*
 * Turns the two enum choices of a mission into the strings stored beside them. Each method uses
 * the enum value as an index into its own name table and writes one string field; neither runs by
 * itself here, so a caller has to invoke them after the enums are set.
 */
#include "match/MissionPrefab.h"

#include <array>

void MissionPrefab::CatetegoryFunc() {
  // Must stay in the order of Catetegory, spelling included, because the value is the index:
  // Special is 3 and picks "Special".
  static constexpr std::array<const char*, 5> kNames = {"QuickFight", "Tournament", "Challanges", "Special",
                                                        "Multiplayer"};
  const int i = static_cast<int>(category);
  // An enum filled from a number can hold a value outside the list; the string then keeps what it
  // had.
  if (i >= 0 && i < static_cast<int>(kNames.size())) CatergoryString = kNames[i];
}

void MissionPrefab::Game_Modes() {
  // The game-mode strings the scene switcher stores.
  static constexpr std::array<const char*, 12> kNames = {
      "None",          "Career",        "QuickFight",        "LW_Challenge",
      "MW_Challenge",  "HW_Challenge",  "Rumble_Challenge",  "LW_Tournament",
      "MW_Tournament", "HW_Tournament", "Rumble_Tournament", "Multiplayer"};
  // Same indexing over MissionGameMode: LW_Tournament is 7 and picks the eighth name. A mode added
  // to the enum needs its name at the same place in the table.
  const int i = static_cast<int>(gamemode);
  if (i >= 0 && i < static_cast<int>(kNames.size())) GameModeString = kNames[i];
}

// The quoted names are the keys for these fields, so they have to keep their odd spellings for
// existing data to match.
MMA_REGISTER_COMPONENT(MissionPrefab) {
  b.Field("category", &MissionPrefab::category)
      .Field("MissionName", &MissionPrefab::MissionName)
      .Field("MissionText", &MissionPrefab::MissionText)
      .Field("WinningBy_Submission_Bool", &MissionPrefab::WinningBy_Submission_Bool)
      .Field("WinningBy_KO_Bool", &MissionPrefab::WinningBy_KO_Bool)
      .Field("WinningBy_Points_Bool", &MissionPrefab::WinningBy_Points_Bool)
      .Field("gamemode", &MissionPrefab::gamemode)
      .Field("YourFighterName", &MissionPrefab::YourFighterName)
      .Field("OpponentName", &MissionPrefab::OpponentName)
      .Field("Your_TotalStrength_Advantage", &MissionPrefab::Your_TotalStrength_Advantage)
      .Field("PercentageMoreHits", &MissionPrefab::PercentageMoreHits)
      .Field("In_A_Row", &MissionPrefab::In_A_Row)
      .Field("Wins_In_A_Row", &MissionPrefab::Wins_In_A_Row)
      .Field("RewardGold", &MissionPrefab::RewardGold)
      .Field("RewardBoost", &MissionPrefab::RewardBoost)
      .Field("RewardAbiilityPoints", &MissionPrefab::RewardAbiilityPoints)
      .Field("CatergoryString", &MissionPrefab::CatergoryString)
      .Field("GameModeString", &MissionPrefab::GameModeString);
  b.Method("CatetegoryFunc", &MissionPrefab::CatetegoryFunc).Method("Game_Modes", &MissionPrefab::Game_Modes);
}
