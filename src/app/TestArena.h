#pragma once
// The test arena: two rigged fighters facing each other, for trying the animation and physics
// layers from the runner ("--scene TestArena") and for the engine benchmarks. A touch makes the
// player's fighter throw a right jab; hands log the bodies they touch.
#include "platform/Engine.h"

namespace eng {
class Animator;
}

namespace app {

// On a fighter root: throws a jab when a finger touches the screen, or every `AutoPunchSeconds`.
class ArenaDriver : public eng::Component {
  MMA_COMPONENT(ArenaDriver)
  int AttackId = 4;
  float AutoPunchSeconds = 0.0f;  // 0: only on touches
  int Punches = 0;
  void Start() override;
  void Update() override;
  void AttackFunction(int id);

 private:
  eng::Animator* animator_ = nullptr;
  float sinceAuto_ = 0.0f;
  bool resetAttack_ = false;
};

// On a hand or foot trigger: counts and logs the bodies it enters.
class ArenaHitLogger : public eng::Component {
  MMA_COMPONENT(ArenaHitLogger)
  std::string BodyTag = "BodyP2";
  int Hits = 0;
  float LastHitTime = -1.0f;
  bool Quiet = false;
  void OnTriggerEnter(eng::Collider& other) override;
};

// Builds the arena into the current world; returns the two fighter roots.
std::pair<eng::GameObject*, eng::GameObject*> BuildTestArena(eng::World& world, float distance);

}  // namespace app
