#pragma once
// Looks for the maker's other apps (the settings SiblingAppPackages and SiblingAppFlagKeys, three
// entries) and pays 500 gold once when the third is found. This platform has no launch-intent
// lookup, so no sibling is ever found here. Its scene always plays quick fights.
#include "platform/Component.h"

class OtherAppReward : public eng::Component {
  MMA_COMPONENT(OtherAppReward)

  static constexpr int kSiblingGold = 500;

  void Awake() override;
  void CheckOtherGames();
  void CheckOtherGamesDB();
  eng::Routine DelayCheckForGame(float waitSeconds);
};
