#pragma once
// Ability-point training: each press of a stat button spends a step of points (larger with a larger
// balance) and raises that stat of the trained fighter by step x gain x TrainingBoost, the gain
// shrinking by 9 % per further hundred of the stat. A stat never passes its template's value or
// 3000, and a fighter whose total has reached the template's total takes no more. Values are
// written straight into the fighter record as final values.
//
// Single-player (MultiplayerBool off): the owned fighters of the LoadCustomPlayers on the same
// object are browsed, "AbillityPoints" is spent. Online: the trained fighter is set by the online
// fighter view (Script_Prefab_Player1), "MultiplayerAbillityPoints" is spent, no preview is built.
//
// The Recalc_ operations are plain increments without spending, used by the ticket workout.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class FighterStats;

namespace training {

enum class Stat { Health, Power, Stamina, Speed, Defense };

// The points one press spends at balance b: 1 up to 100, 5 up to 199, 10 up to 499, 25 from 500.
int Step(int balance);
// The 21 gains 0.91^k, built in float by repeated multiplication.
std::vector<float> GainTable();
// The gain entry of a stat value: (v - 100) / 100 truncated, held to the table (values of 2200
// and more use the last entry, values below 200 the first).
int GainIndex(float value, std::size_t tableSize);
float Gain(const std::vector<float>& table, float value);

float& Value(FighterStats& f, Stat s);
float Value(const FighterStats& f, Stat s);
// The record tag of a stat.
const char* Tag(Stat s);

inline constexpr float kStatCap = 3000;

}  // namespace training

class Abillity_Script : public eng::Component {
  MMA_COMPONENT(Abillity_Script)

  bool MultiplayerBool = false;
  FighterStats* Script_Prefab_Player1 = nullptr;
  std::vector<float> Attribute_Multiplier;
  int ToBoostInt = 0;
  int GetCurrentAbillityPoints = 0;
  float BarStartSize = 0;
  float Bar_Multiplikator = 0;
  std::vector<eng::GameObject*> Light_Weight_list;
  int Player1Counter = 0;
  int WeightClass_Counter = 0;
  std::vector<eng::Image*> Weight_Clasees_image;
  eng::GameObject* PreviousPlayer1GO = nullptr;

  eng::GameObject* Player1GO = nullptr;
  eng::Text* Player1Name = nullptr;
  eng::Text* Player1SurName = nullptr;
  eng::Text* Player1Power = nullptr;
  eng::Text* Player1Health = nullptr;
  eng::Text* Player1Speed = nullptr;
  eng::Text* Player1Stamina = nullptr;
  eng::Text* Player1Defence = nullptr;
  eng::Text* Player1TotalStrength = nullptr;
  eng::Text* player1TotalStrength2 = nullptr;
  eng::Text* Player1Country = nullptr;
  eng::Text* Player1Style = nullptr;
  eng::Image* Player1WeightClassImage = nullptr;
  eng::Image* Player1FlagImage = nullptr;
  eng::Image* HealthBar_Image = nullptr;
  eng::Image* PowerBar_Image = nullptr;
  eng::Image* StaminaBar_Image = nullptr;
  eng::Image* SpeedBar_Image = nullptr;
  eng::Image* Defence_Image = nullptr;
  eng::GameObject* MAX_AbillityPointsBorderGO = nullptr;
  eng::GameObject* Max_PermanentBorderGO = nullptr;
  eng::GameObject* MP_Points_GO = nullptr;
  eng::GameObject* BeepSoundGO = nullptr;
  eng::GameObject* Add_AbillitySound_GO = nullptr;
  eng::GameObject* Global_AbillityPointsGO = nullptr;

  void Start() override;

  void ADD_Abillity_Points_Power() { Train(training::Stat::Power); }
  void ADD_Abillity_Points_Health() { Train(training::Stat::Health); }
  void ADD_Abillity_Points_Stamina() { Train(training::Stat::Stamina); }
  void ADD_Abillity_Points_Speed() { Train(training::Stat::Speed); }
  void ADD_Abillity_Points_Defense() { Train(training::Stat::Defense); }

  void Recalc_Health(float amount) { Increment(training::Stat::Health, amount); }
  void Recalc_Power(float amount) { Increment(training::Stat::Power, amount); }
  void Recalc_Stamina(float amount) { Increment(training::Stat::Stamina, amount); }
  void Recalc_Speed(float amount) { Increment(training::Stat::Speed, amount); }
  void Recalc_Defence(float amount) { Increment(training::Stat::Defense, amount); }

  // Sets one bar's width: BarStartSize / 2000 per point for "My_LW_Fighter", / 2300 for others.
  void Re_Calc_Bars(eng::Image* bar, float value);
  void CreatePlayer1(eng::GameObject* fighter, eng::GameObject* anchor);
  void Player1SwipeL();
  void Player1SwipeR();
  void ChangeWeightClass(int tab);
  void ShowMax_Border();

  // The balance key of this variant.
  const char* BalanceKey() const;

 private:
  void Train(training::Stat s);
  void Increment(training::Stat s, float amount);
  void ShowTotal();
  void ShowStat(training::Stat s);
  eng::Text* TextOf(training::Stat s) const;
  eng::Image* BarOf(training::Stat s) const;
  void RefreshCounter();
};
