/*
 * Begins in wandering mode, then reconciles the two public flags once a frame.
 */
#include "match/BehaviourSetup.h"

namespace mma {

void BehaviourSetup::Start() { InitialStartUp(); }

void BehaviourSetup::InitialStartUp() { isWondering = true; }

void BehaviourSetup::Update() {
  // Chasing lasts only while isWondering is false; otherwise this update switches it off.
  if (isWondering) {
    isChasing = false;
  } else if (isChasing) {
    isWondering = false;
  }
}

MMA_REGISTER_COMPONENT(BehaviourSetup) {
  b.Field("isWondering", &BehaviourSetup::isWondering).Field("isChasing", &BehaviourSetup::isChasing);
  b.Method("InitialStartUp", &BehaviourSetup::InitialStartUp);
}

}  // namespace mma
