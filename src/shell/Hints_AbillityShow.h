#pragma once
// The career screen's notices: the earned ability points after a won career stage (once), and at
// every tenth stage the hints panel, six times at most over the life of the installation.
#include "platform/Component.h"

namespace eng {
class Text;
}

class Hints_AbillityShow : public eng::Component {
  MMA_COMPONENT(Hints_AbillityShow)

  eng::GameObject* HintsGO = nullptr;
  eng::GameObject* Show_Abillity_earned_Border = nullptr;
  eng::Text* Coins_Text = nullptr;

  void Start() override;
  void CheckHints();

  // The career's current stage, as the career screen reads it.
  static int CurrentCareerStage();

 private:
  eng::Routine ShowHints();
};
