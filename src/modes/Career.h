#pragma once
// The career screen: the current career fighter as a posed preview with name, country, style,
// stats raised by its boosts and its career record, and a selection view that steps through the
// owned fighters. Every step makes the shown fighter the career fighter and switches the ladder on
// the same object to it.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class FighterStats;

class Career : public eng::Component {
  MMA_COMPONENT(Career)

  eng::Text* C_TotalFights = nullptr;
  eng::Text* C_TotalWins = nullptr;
  eng::Text* C_TotalLoses = nullptr;
  eng::Text* C_TotalPCT = nullptr;
  eng::GameObject* Player1GO = nullptr;
  eng::Text* Player1Name = nullptr;
  eng::Text* Player1SurName = nullptr;
  eng::Text* Player1Name2 = nullptr;
  eng::Text* Player1SurName2 = nullptr;
  eng::Text* Player1Power = nullptr;
  eng::Text* Player1Health = nullptr;
  eng::Text* Player1Speed = nullptr;
  eng::Text* Player1Stamina = nullptr;
  eng::Text* Player1Defence = nullptr;
  eng::Text* Player1TotalStrength = nullptr;
  eng::Text* Player1TotalStrength2 = nullptr;
  eng::Text* Player1Country2 = nullptr;
  eng::Text* Player1Style = nullptr;
  eng::Image* Player1FlagImage = nullptr;
  FighterStats* Script_Prefab_Player1 = nullptr;
  int Player1Counter = 0;
  eng::GameObject* PreviousPlayer1GO = nullptr;
  std::vector<eng::GameObject*> Light_Weight_list;
  eng::GameObject* PortraitPos = nullptr;
  eng::GameObject* SelectionPos = nullptr;
  int Load_All_Boosts = 0;
  eng::GameObject* RecalcBoosts = nullptr;
  eng::GameObject* CareerSelectionGO = nullptr;
  eng::GameObject* BtnLeftSwipe = nullptr;
  eng::GameObject* BtnRightSwipe = nullptr;
  eng::GameObject* Main_CamGO = nullptr;
  eng::GameObject* Canvas_GO = nullptr;

  void Start() override;
  void LoadNewFighter();
  void CheckFighterStats();
  void CreatePlayer1(eng::GameObject* fighter, eng::GameObject* holder);
  void Player1SwipeR();
  void Player1SwipeL();
  void Check_WeightClass_Left(int ignored);
  void Check_WeightClass_Right(int ignored);
  void ChangeWeightClass(int weightClass);
  void ShowCurrentFighter();
  void Select_New_CareerFighter();
  void RootMotionOn();

  // The record texts: wins, losses, fights and win percentage ("-" for what is missing or 0).
  struct Record {
    std::string wins, loses, fights, pct;
  };
  static Record RecordOf(const std::string& fighter);

 private:
  void StepCursor(int by);
  void ShowBoosts();
  void OpenSelectionView();
  void PlacePreview(eng::GameObject* place);
  void Pose(const char* state, bool rootMotion);
  void ReloadLadder();
};
