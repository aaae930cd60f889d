#pragma once
// The search delay of the online search screen: a random search time, then "opponent found", and
// a little later the generator on the same object is enabled (a no-op when the scene has it on).
#include "platform/Component.h"

class FakeMultiplayer : public eng::Component {
  MMA_COMPONENT(FakeMultiplayer)

  eng::GameObject* opponentFoundText = nullptr;
  float GetTime = 0;  // seconds of searching, drawn at creation

  void Awake() override;

  eng::Routine DelaySearching();
};
