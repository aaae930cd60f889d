/*
 * Keeps PlayersInTheRing from the trigger events of objects tagged "Player1" and "Player2", and
 * tracks the first of them separately in Player1InsideBool. Both event handlers hold the count to
 * 0..2 after changing it. ResetFunc starts a routine that switches the colliders off and on to
 * rebuild the count.
 */
#include "fighters/MidPosition.h"

#include <algorithm>

#include "platform/Collider.h"
#include "platform/GameObject.h"

namespace mma {

MMA_REGISTER_COMPONENT(MidPosition) {
  b.Field("PlayersInTheRing", &MidPosition::PlayersInTheRing)
      .Field("Player1InsideBool", &MidPosition::Player1InsideBool)
      .Field("Player1GO", &MidPosition::Player1GO)
      .Field("Player2GO", &MidPosition::Player2GO);
  b.Method("ResetFunc", &MidPosition::ResetFunc);
}

void MidPosition::OnTriggerEnter(eng::Collider& other) {
  const eng::GameObject& o = *other.gameObject();
  if (o.CompareTag("Player1")) {
    Player1InsideBool = true;
    ++PlayersInTheRing;
  } else if (o.CompareTag("Player2")) {
    ++PlayersInTheRing;
  }
  // Events are counted, not distinct fighters, so a further enter at 2 must not raise the count to
  // 3.
  PlayersInTheRing = std::min(PlayersInTheRing, 2);
}

void MidPosition::OnTriggerExit(eng::Collider& other) {
  const eng::GameObject& o = *other.gameObject();
  if (o.CompareTag("Player1")) {
    Player1InsideBool = false;
    --PlayersInTheRing;
  } else if (o.CompareTag("Player2")) {
    --PlayersInTheRing;
  }
  PlayersInTheRing = std::max(PlayersInTheRing, 0);
}

void MidPosition::ResetFunc() { StartRoutine("ResetFunc", ResetRoutine()); }

// The trigger's colliders are switched rather than its object: a routine stops with its object.
void MidPosition::SetTriggersEnabled(bool on) {
  for (eng::Collider* c : gameObject()->GetComponents<eng::Collider>()) c->SetEnabled(on);
}

eng::Routine MidPosition::ResetRoutine() {
  SetTriggersEnabled(false);
  PlayersInTheRing = 0;
  co_await eng::Wait::Seconds(0.35f);
  // Zeroed again before the colliders return, so nothing counted during the wait is added to the
  // new entries.
  PlayersInTheRing = 0;
  SetTriggersEnabled(true);
}

}  // namespace mma
