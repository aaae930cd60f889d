/*
 * Polls for Escape each frame and invokes the click event of the button beside it, if there is
 * one.
 */
#include "shell/IngameExit.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Input.h"

void IngameExit::Update() {
  if (!eng::Input::GetKeyDown(eng::KeyCode::Escape)) return;
  if (auto* button = GetComponent<eng::Button>()) button->onClick.Invoke();
}

MMA_REGISTER_COMPONENT(IngameExit) {}
