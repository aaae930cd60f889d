#pragma once
// The club screen: browses the owned fighters of the owned-fighter loader in this scene, shows each
// one's stats raised by its boost level and permanent boost, and spends permanent boosts from the
// pool on the fighter shown. The fighter shown becomes the career fighter and "Player1".
#include <vector>

#include "platform/Component.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class FighterStats;

class Show_Club_Fighters : public eng::Component {
  MMA_COMPONENT(Show_Club_Fighters)
  eng::GameObject* Player1GO = nullptr;
  std::vector<eng::GameObject*> AllAvaibleFighters;
  FighterStats* Script_Prefab_Player1 = nullptr;
  int Player1Counter = 0;
  eng::GameObject* PreviousPlayer1GO = nullptr;
  eng::Text* Player1Name = nullptr;
  eng::Text* Player1SurName = nullptr;
  eng::Text* Player1Power = nullptr;
  eng::Text* Player1Health = nullptr;
  eng::Text* Player1Speed = nullptr;
  eng::Text* Player1Stamina = nullptr;
  eng::Text* Player1Defence = nullptr;
  eng::Text* Player1TotalStrength = nullptr;
  eng::Text* Player1Country = nullptr;
  eng::Text* Player1Style = nullptr;
  eng::Image* Player1WeightClassImage = nullptr;
  eng::Image* Player1FlagImage = nullptr;
  eng::GameObject* GlobalGoldGO = nullptr;
  eng::GameObject* BeepSoundGO = nullptr;
  eng::GameObject* BannerGO = nullptr;
  eng::GameObject* PermBoostSEQ = nullptr;
  int Load_All_Boosts = 0;

  void Start() override;
  void SwipeLeft();
  void SwipeRight();
  void PermanentBoost();
  void CreatePlayer1(eng::GameObject* fighter);
  void RecalcStats();

 private:
  eng::Routine PermBoostFX(float wait);
};
