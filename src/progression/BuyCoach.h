#pragma once
// The coach store: one coach per fighting-style template, bought once for gold at the style's
// SilverPrice and kept in "ALL_MY_COACHES.txt" (tag and value: the template's object name).
#include <vector>

#include "fighters/GameKeys.h"
#include "platform/Component.h"

class BuyCoach : public eng::Component {
  MMA_COMPONENT(BuyCoach)
  std::vector<eng::GameObject*> AllSyles;
  std::vector<bool> Owned_Coach;
  std::vector<eng::GameObject*> OwnedText;
  std::vector<eng::GameObject*> Coaches;
  eng::GameObject* GlobalGoldGO = nullptr;
  eng::GameObject* BeepSoundGO = nullptr;

  static constexpr const char* kFile = mma::keys::FileOf<mma::keys::save::ALL_MY_COACHES>;

  void Start() override;
  void Buy_Coach_Store(int CoachInt);
};
