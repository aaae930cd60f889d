#pragma once
// The career screen's one-time notices: the welcome panel, the rate-it prompts at fixed stages and
// the champion rewards at stages 100 and 150, once per career fighter. Runs when the screen opens,
// after the ladder on the same screen has read the current stage.
#include <string>

#include "platform/Component.h"

namespace eng {
class Text;
}
class CareerStageSwiping;

class FirstTimeCareer : public eng::Component {
  MMA_COMPONENT(FirstTimeCareer)

  CareerStageSwiping* Career_Script = nullptr;
  eng::GameObject* WelcomePanel = nullptr;
  eng::GameObject* RateItBanner = nullptr;
  eng::GameObject* Champion100Panel = nullptr;
  eng::GameObject* Champion150Panel = nullptr;
  eng::Text* Champion100GoldText = nullptr;
  eng::Text* Champion100BoostsText = nullptr;
  eng::Text* Champion150GoldText = nullptr;
  eng::Text* Champion150BoostsText = nullptr;
  // The screen's gold counter (GlobalGoldScript), redrawn after a reward.
  eng::GameObject* GlobalGold = nullptr;

  void Start() override;

 private:
  void Champion(const std::string& key, eng::GameObject* panel, int gold, int boosts, eng::Text* goldText,
                eng::Text* boostsText);
};
