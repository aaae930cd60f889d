#pragma once
// The ring referee wandering between its path points: it walks to the current point, pauses 5 to 7 s
// when it arrives, then walks to a random free point (a second choice 15 s after arrival covers a
// draw of the same point, and is repeated every 15 s while the draws keep it where it stands). The
// timers belong to the arrival that started them: a new arrival replaces them. Points whose blocking cube something
// stands in drop out of the free list when a corner cube refreshes it.
#include <vector>

#include "platform/Component.h"

namespace eng {
class Collider;
class Rigidbody;
}  // namespace eng

namespace mma {

class BehaviourSetup;
class NavMeshHandler;

class Wonder : public eng::Component {
  MMA_COMPONENT(Wonder)

  BehaviourSetup* behaviourSetup = nullptr;
  NavMeshHandler* navHandler = nullptr;
  eng::Rigidbody* rig = nullptr;
  std::vector<eng::GameObject*> aiPaths;
  std::vector<eng::GameObject*> walls;
  std::vector<eng::GameObject*> availablePaths;
  eng::GameObject* currentPath = nullptr;
  int index = 0;
  int lastRandomNumber = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;

  void RandomDestination();
  // Walking toward its point and not there yet.
  bool IsAIWalking() const;

  eng::Routine RandomDestinationDelay(float seconds);
  eng::Routine CheckIfStuck(float seconds);
  eng::Routine UpdateAvailablePaths(float seconds);

 private:
  // Draws again every `seconds` while the referee still stands where it arrived.
  eng::Routine KeepUnstuck(float seconds, int arrival);

  eng::GameObject* arrivedAt_ = nullptr;  // the point of the last arrival
  int arrivals_ = 0;
};

}  // namespace mma
