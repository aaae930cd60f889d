#pragma once
// Forwards the animation events of the player's fighter to the tutorial; outside the tutorial
// (TutorialBool clear) every event is ignored.
#include <string>

#include "platform/Component.h"

class TutorialScript;

class Tutorial_Send : public eng::Component {
  MMA_COMPONENT(Tutorial_Send)
  bool TutorialBool = false;
  eng::GameObject* TutorialGO = nullptr;
  bool SecondStageBool = false;  // movement counts for the big steps

  void Tutorial_Send_MoveString(const std::string& MoveString);
  void Tutorial_Send_PunchString(const std::string& PunchString);

 private:
  ::TutorialScript* Tutorial() const;
};
