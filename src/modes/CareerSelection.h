#pragma once
// The career-start screen's fighter preview, one owned fighter at a time per weight-class list, with
// its stats raised by its permanent boost and the stage its career has reached; with presets for the
// quick-fight and challenge entry screens. Kept disabled in its scene until the owned-fighter
// loader on the same object has appended the owned fighters to Light_Weight_list and enabled it.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class FighterStats;

class CareerSelection : public eng::Component {
  MMA_COMPONENT(CareerSelection)

  eng::GameObject* Player1GO = nullptr;
  eng::Text* Player1Name = nullptr;
  eng::Text* Player1SurName = nullptr;
  eng::Text* CareerStage = nullptr;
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
  FighterStats* Script_Prefab_Player1 = nullptr;
  int Player1Counter = 0;
  eng::GameObject* PreviousPlayer1GO = nullptr;
  std::vector<eng::GameObject*> Light_Weight_list;
  std::vector<eng::GameObject*> Middle_Weight_list;
  std::vector<eng::GameObject*> Heavy_Weight_list;
  eng::GameObject* RecalcBoosts = nullptr;
  int WeightClass_Counter = 0;
  eng::Image* Player1_WeightClassImage = nullptr;

  void Start() override;
  void Player1SwipeL();
  void Player1SwipeR();
  void SwipeL_WeightClass_player1();
  void SwipeR_WeightClass_player1();
  void Check_WeightClass_Left(int weightClass);
  void Check_WeightClass_Right(int weightClass);
  void CheckGameMode(std::string mode);
  void CreatePlayer1(eng::GameObject* fighter, eng::GameObject* holder);

 private:
  std::vector<eng::GameObject*>* List(int weightClass);
  void Step(int weightClass, int by);
  void ShowBoosts();
};
