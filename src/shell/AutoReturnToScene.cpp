/*
 * Hides the joystick, waits in a routine, then asks the scene switcher on the same object for the
 * scene that fits the stored game mode.
 */
#include "shell/AutoReturnToScene.h"

#include "modes/GameMode.h"
#include "modes/LoadLevel.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

void AutoReturnToScene::Start() {
  if (joystickGO) joystickGO->SetActive(false);
  StartRoutine("ChangeScene", ChangeScene(2.5f));
}

eng::Routine AutoReturnToScene::ChangeScene(float waitSeconds) {
  co_await eng::Wait::Seconds(waitSeconds);
  // The mode is read after the wait, so a change made during the delay still counts.
  const std::string mode = game_mode::Read();
  auto* switcher = GetComponent<LoadLevel>();
  // Without a LoadLevel on this object no scene is loaded.
  if (!switcher) co_return;
  if (mode == game_mode::kCareer) {
    switcher->LoadLevelFunc("Career");
  } else if (mode == game_mode::kMultiplayer) {
    switcher->LoadLevelFunc("Multiplayer");
  }
}

void AutoReturnToScene::ReturnTime() {
  eng::Time::SetTimeScale(1);
  if (joystickGO) joystickGO->SetActive(true);
}

MMA_REGISTER_COMPONENT(AutoReturnToScene) {
  b.Field("joystickGO", &AutoReturnToScene::joystickGO);
  b.Method("ReturnTime", &AutoReturnToScene::ReturnTime);
}
