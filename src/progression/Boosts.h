#pragma once
// The boost pool "Boosts" and the per-fighter boost level. Shows the pool on its own text, spends
// one point to raise the level of the fighter named by "Player1" (the record tag "Boosts", 0 to 10,
// used up by that fighter's next fight) and shows a fighter's stats raised by that level and by its
// permanent-boost percentage.
#include <string>

#include "fighters/GameKeys.h"
#include "platform/Component.h"
namespace eng {
class Text;
}
class FighterStats;
class Boosts : public eng::Component {
  MMA_COMPONENT(Boosts)
  int CurrentBoost = 0;
  eng::GameObject* BoostBtnGO = nullptr;
  eng::GameObject* GetMoreBoostPanel = nullptr;
  eng::Text* Power_Text = nullptr;
  eng::Text* Health_Text = nullptr;
  eng::Text* Speed_Text = nullptr;
  eng::Text* Stamina_Text = nullptr;
  eng::Text* Defence_Text = nullptr;
  eng::Text* TotalStrength_Text = nullptr;
  eng::Text* TotalStrength_Text2 = nullptr;
  eng::GameObject* UI_SequenceGO = nullptr;
  eng::GameObject* Boost_Flash_Light_GO = nullptr;
  eng::GameObject* UnlockBorder_GO = nullptr;
  int ExtraBoosts = 0;
  FighterStats* Script_Prefab_Player1 = nullptr;
  eng::GameObject* SelectionScript = nullptr;
  eng::GameObject* InfoBorder = nullptr;
  bool locked = false;
  int Load_All_Boosts = 0;

  static constexpr const char* kPool = mma::keys::pref::Boosts;
  static constexpr int kMaxLevel = 10;

  void Start() override;
  void CalcBoost(int addBoost);
  void CalcAndShow_Boosts();
  void Add_Boost_Points();

  // A stat raised by a boost level and a permanent boost, both percentages of the stat.
  static double Boosted(double stat, double level, double permanent) {
    return stat + stat * level / 100 + stat * permanent / 100;
  }
  // The five stat texts and the total of a fighter panel.
  struct StatTexts {
    eng::Text *health = nullptr, *stamina = nullptr, *power = nullptr, *defence = nullptr, *speed = nullptr,
              *total = nullptr;
  };
  // Each stat and the five-stat total raised by the level and the permanent boost, as whole numbers.
  static void ShowBoosted(const StatTexts& texts, const FighterStats& f, double level, double permanent);
  // The record entry of the boost level of a fighter record.
  static std::string LevelPath(const std::string& record);
  // The permanent-boost percentage key of a fighter.
  static std::string PermanentKey(const std::string& fighterName) {
    return mma::keys::pref::PermanentBoost + fighterName;
  }

 private:
  eng::Routine Lock();
  eng::Routine EffectEnd();
};
