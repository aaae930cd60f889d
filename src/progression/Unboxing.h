#pragma once
// The reward box: a panel that reveals three amounts (ability points, gold, boosts) one after the
// other and pays them when the player collects. The career ladder opens it for every completed
// page with the amounts of a fixed table by box index; the daily calendar's copy draws random ones.
#include <vector>

#include "platform/Component.h"

namespace eng {
struct AudioClip;
}
class CareerStageSwiping;

class Unboxing : public eng::Component {
  MMA_COMPONENT(Unboxing)

  bool UnboxingRewardSystemBool = false;
  CareerStageSwiping* Career_Script = nullptr;
  std::vector<int> Gold;
  std::vector<int> Boost;
  std::vector<int> AbillityPoints;
  int Gold_Int = 0;
  int Boost_Int = 0;
  int AbillityesInt = 0;
  eng::GameObject* Text_1 = nullptr;
  eng::GameObject* Text_2 = nullptr;
  eng::GameObject* Text_3 = nullptr;
  eng::GameObject* Show_Object1 = nullptr;
  eng::GameObject* Show_Object2 = nullptr;
  eng::GameObject* Show_Object3 = nullptr;
  float Timer = 0;
  int CounterInt = 0;
  bool LoopBool = false;
  bool Do_Not_Disable_It = false;
  const eng::AudioClip* LightningBoltSound = nullptr;
  eng::GameObject* Canvas_GO = nullptr;
  eng::GameObject* Main_CamGO = nullptr;
  eng::GameObject* MY_Career_Fighter_Portrait = nullptr;
  eng::GameObject* ShowFighter = nullptr;
  eng::GameObject* GlobalGold = nullptr;
  eng::GameObject* GlobalBoost = nullptr;
  eng::GameObject* GlobalAbillityPoints = nullptr;
  // The object with the ability hints (Hints_AbillityShow), asked by its operation name.
  eng::GameObject* hintsScript = nullptr;

  static constexpr int kLastStep = 32;

  struct Amounts {
    int gold = 0, boosts = 0, abilityPoints = 0;
  };
  // The career box of that index (0 = the box of the first page).
  static Amounts CareerAmounts(int boxIndex);

  void OnEnable() override;
  void Update() override;
  void BlizzardFunc();
  void CollectItems();
  void PlayLightingBoltSound();

 private:
  void Opening();
  void BuildCareerTable();
  Amounts CareerBox() const;
  void ShowAmounts();
  void HideItems();

  bool opened_ = false;
};
