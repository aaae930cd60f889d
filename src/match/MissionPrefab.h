/*
 * Mostly plain data: the enums hold the choices, and CatetegoryFunc and Game_Modes derive the two
 * strings at the end from them on request.
 */
#pragma once
// One mission's definition, on every template under "Missions": its category, texts, the
// conditions a fight must meet and the rewards it pays.
#include <cstdint>
#include <string>

#include "platform/Component.h"

// The values index the name table in CatetegoryFunc, so reordering them changes which string comes
// out.
enum class Catetegory : std::int32_t { QuickFight, Tournament, Challanges, Special, Multiplayer };

// Indexes the table in Game_Modes in the same way, starting with None at 0.
enum class MissionGameMode : std::int32_t {
  None,
  Career,
  QuickFight,
  LW_Challenge,
  MW_Challenge,
  HW_Challenge,
  Rumble_Challenge,
  LW_Tournament,
  MW_Tournament,
  HW_Tournament,
  Rumble_Tournament,
  Multiplayer
};

class MissionPrefab : public eng::Component {
  MMA_COMPONENT(MissionPrefab)

  Catetegory category = Catetegory::QuickFight;
  std::string MissionName;
  std::string MissionText;
  bool WinningBy_Submission_Bool = false;
  bool WinningBy_KO_Bool = false;
  bool WinningBy_Points_Bool = false;
  MissionGameMode gamemode = MissionGameMode::None;
  std::string YourFighterName;
  std::string OpponentName;
  float Your_TotalStrength_Advantage = 0;
  float PercentageMoreHits = 0;
  bool In_A_Row = false;
  int Wins_In_A_Row = 0;
  int RewardGold = 0;
  int RewardBoost = 0;
  int RewardAbiilityPoints = 0;
  // Changing category does not update this; it holds its earlier text until CatetegoryFunc runs.
  std::string CatergoryString;
  std::string GameModeString;

  void CatetegoryFunc();
  void Game_Modes();
};
