#pragma once
// One fighting style's definition, on every style template: idle stance, display name, price,
// ownership flags and its stand-up and ground move lists. The move lists hold resource paths of
// move templates ("MovesPrefab/Jab Special", "GroundPrefabs/Armbar"); equal paths are the same move.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"

class Fighting_Styles : public eng::Component {
  MMA_COMPONENT(Fighting_Styles)

  std::int32_t idleStyle = 0;
  std::string FightingStyle;
  std::string StyleDescription;
  std::int32_t SilverPrice = 0;
  bool AvaibleOnStart = false;
  bool Unlocked = false;
  std::vector<std::string> Standup_List;
  std::vector<std::string> Ground_List;
};
