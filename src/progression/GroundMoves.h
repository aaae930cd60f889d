#pragma once
// The ground panel of the moves screen: the ground moves of one style (StyleCounterInt, fixed in
// the layout) with their levels, price (50 + 25 x level) and damage preview for the fighter whose
// template the panel took when it first opened. Ground moves are not upgraded: the upgrade and
// style buttons do nothing.
#include <optional>
#include <vector>

#include "fighters/FighterStats.h"
#include "platform/Component.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class GroundMoves : public eng::Component {
  MMA_COMPONENT(GroundMoves)

  FighterStats* Script_Prefab_Player1 = nullptr;
  std::vector<eng::GameObject*> AllStyles;
  int StyleCounterInt = 0;
  std::vector<eng::Image*> All_Ground_Btns;
  std::vector<eng::Text*> All_Moves_LevelText;
  int Selected_StandupBtn = 0;
  int load_Level_Move_Int = 1;
  eng::Text* GoldPrice_Move = nullptr;
  eng::Text* Base_Damage_Text = nullptr;
  eng::Text* Move_Name_Text = nullptr;
  eng::GameObject* UpgradeBtnGO = nullptr;
  eng::GameObject* Max_Upgrade_GO = nullptr;

  void Start() override;
  void Move_StandUp_Btn_Pressed(int ButtonInt);
  void UpgradeMove() {}
  void SwipeStyleL() {}
  void SwipeStyleR() {}

 private:
  std::optional<FighterStats> template_;  // the detached template fighter shown
};
