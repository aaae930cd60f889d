/*
 * Fires the click before deactivating the object, since both happen in Awake.
 */
#include "progression/MultiplayerMoves.h"

#include "platform/Button.h"
#include "platform/GameObject.h"

void MultiplayerMoves::Awake() {
  if (auto* button = GetComponent<eng::Button>()) button->onClick.Invoke();
  gameObject()->SetActive(false);
}

MMA_REGISTER_COMPONENT(MultiplayerMoves) {}
