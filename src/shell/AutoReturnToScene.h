#pragma once
// Returns from its scene to the career or the online lobby 2.5 s after the scene opens, by the
// game mode; other modes stay. ReturnTime (a button) resumes the game in the scene.
#include "platform/Component.h"

class AutoReturnToScene : public eng::Component {
  MMA_COMPONENT(AutoReturnToScene)

  eng::GameObject* joystickGO = nullptr;

  void Start() override;
  void ReturnTime();

 private:
  eng::Routine ChangeScene(float waitSeconds);
};
