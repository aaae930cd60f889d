#pragma once
// The ring-centre trigger: counts the fighters standing inside it (0 to 2). Takedowns and the
// computer opponent's clinches need both inside.
#include "platform/Component.h"

namespace mma {

class MidPosition : public eng::Component {
  MMA_COMPONENT(MidPosition)

  int PlayersInTheRing = 0;
  bool Player1InsideBool = false;
  eng::GameObject* Player1GO = nullptr;
  eng::GameObject* Player2GO = nullptr;

  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  // Counts the fighters afresh: the trigger is switched off, the count zeroed, and 0.35 s later the
  // trigger is switched on again, so the fighters standing inside enter anew.
  void ResetFunc();

 private:
  eng::Routine ResetRoutine();
  void SetTriggersEnabled(bool on);
};

}  // namespace mma
