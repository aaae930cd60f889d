#pragma once
// The lobby's start-fight button: at a full win streak it goes straight to the belt fight (event
// 7, no fee); otherwise it shows the event strip on the stored event.
#include "platform/Component.h"

class ShowObjects;
class ScrollScript;

class StartMultiplayer : public eng::Component {
  MMA_COMPONENT(StartMultiplayer)

  ShowObjects* SGO = nullptr;
  ScrollScript* SS = nullptr;

  static constexpr int kBeltStreak = 10;
  static constexpr int kBeltEvent = 7;

  void StartFight();
  void StartBeltFight();
};
