#pragma once
// The fighters shown just before or after a fight: the career show and press scenes and the online
// pre-fight scene build both fighters of the coming fight and hand their names to the fight
// ("Player1", "Player2"); the celebration scenes show the player's fighter alone. Before a career
// fight the opponent is shown at the career stage's target total, as the fight set-up scales it.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {
class Image;
class Text;
struct Sprite;
}  // namespace eng
class FighterStats;

class Load_Career_Fighters : public eng::Component {
  MMA_COMPONENT(Load_Career_Fighters)

  eng::GameObject* Player1GO = nullptr;
  eng::GameObject* Player2GO = nullptr;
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
  eng::Image* Player1_WeightClassImage = nullptr;
  FighterStats* Script_Prefab_Player1 = nullptr;
  FighterStats* Script_Prefab_Player2 = nullptr;
  eng::GameObject* PreviousPlayer1GO = nullptr;
  eng::GameObject* PreviousPlayer2GO = nullptr;
  eng::Text* Player2Name = nullptr;
  eng::Text* Player2SurName = nullptr;
  eng::Text* Player2Power = nullptr;
  eng::Text* Player2Health = nullptr;
  eng::Text* Player2Speed = nullptr;
  eng::Text* Player2Stamina = nullptr;
  eng::Text* Player2Defence = nullptr;
  eng::Text* Player2TotalStrength = nullptr;
  eng::Text* Player2Country = nullptr;
  eng::Text* Player2Style = nullptr;
  eng::Image* Player2WeightClassImage = nullptr;
  eng::Image* Player2FlagImage = nullptr;
  eng::Image* Player2_WeightClassImage = nullptr;
  eng::GameObject* UnlockBorder_Challenge = nullptr;
  std::vector<const eng::Sprite*> Unlock_Challange_Sprites;
  eng::GameObject* RecalcBoosts = nullptr;

  static constexpr float kAutoJoinSeconds = 7.0f;

  void Start() override;
  void CreatePlayer1(eng::GameObject* fighter, eng::GameObject* anchor);
  void CreatePlayer2(eng::GameObject* fighter, eng::GameObject* anchor);

  eng::Routine AutoJoinMatch(float seconds);

  // The opponent's total before a career fight at that stage of the career fighter.
  static float CareerOpponentTotal(int careerStage);

 private:
  // A copy of "Fighters/" + name; with its record applied when asked.
  eng::GameObject* Spawn(const std::string& name, bool withRecord);
  // The player's fighter named by "Player1": with its record only when its template is the player's own.
  eng::GameObject* SpawnOwnIfYours(const std::string& name);
  eng::GameObject* Preview(FighterStats& f, eng::GameObject* anchor, const char* controller);
  bool celebration_ = false;
  bool press_ = false;
  bool online_ = false;
};
