#pragma once
// The owned-fighter loader of the selection, career-start, challenge and club screens. When its object
// is created it spawns one copy of every owned fighter (heavyweights and the online fighter
// excepted) with its record applied, hands the copies to the screens on the same object and
// switches those screens on. It works when its object wakes, so in a scene built by code it is added
// after the screens it fills.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {
class Template;
}

class LoadCustomPlayers : public eng::Component {
  MMA_COMPONENT(LoadCustomPlayers)

  std::vector<const eng::Template*> All_MY_Fighters;
  std::vector<const eng::Template*> All_MY_Avaible_Fighters;
  std::vector<eng::GameObject*> All_MY_Avaible_CustomFighters;

  void Awake() override;

  // The canonical record reader: applies the record Player_SaveFileName to the fighter on PrefabGO.
  static void Load_Saved_PlayerStats_To_GO(eng::GameObject* PrefabGO, const std::string& Player_SaveFileName);
};
