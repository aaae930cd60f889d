#pragma once
// The online fighter view: the record "My_Multiplayer_Fighter" on an instance of its template, a 3D
// preview, the five stats raised by the boost level and the permanent boosts, name, country, style
// and weight class, and a portrait moved along the progress bar by the online progress steps. Its
// permanent-boost button spends one boost of the pool on the fighter. The online training screen on
// the same object trains the fighter loaded here.
#include <string>
#include <vector>

#include "fighters/GameKeys.h"
#include "platform/Component.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class FighterStats;

class ShowMultiplayerFighter : public eng::Component {
  MMA_COMPONENT(ShowMultiplayerFighter)

  static constexpr const char* kStageKey = mma::keys::pref::StageCounterMultiplayer;
  static constexpr const char* kClassKey = mma::keys::pref::ClassCounterMultiplayer;

  eng::GameObject* Player1GO = nullptr;
  eng::GameObject* AllAvaibleFighters = nullptr;
  FighterStats* Script_Prefab_Player1 = nullptr;
  eng::GameObject* PreviousPlayer1GO = nullptr;
  std::vector<eng::Image*> ClassesImage;
  std::vector<int> Stage_Class_Int;
  eng::GameObject* MyPortraitImage = nullptr;
  eng::GameObject* UI_StarPos = nullptr;
  eng::GameObject* UI_EndPos = nullptr;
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
  FighterStats* DummyFighter = nullptr;
  eng::GameObject* GlobalGoldGO = nullptr;
  eng::GameObject* BeepSoundGO = nullptr;
  eng::GameObject* BoostSequenceGO = nullptr;
  eng::GameObject* BannerGO = nullptr;
  int Load_All_Boosts = 0;

  void Start() override;
  void Load_Saved_PlayerStats_To_GO(eng::GameObject* instance, const std::string& recordName);
  void CreatePlayer1(eng::GameObject* instance, eng::GameObject* holder);
  void PermanentBoost();
  void RecalcStats();

 private:
  void ShowProgress();
  double PermanentPercent() const;
};
