#pragma once
// Shows the on-screen joystick again after a panel closes, but only during a live round: hides
// every object of the hide list, then shows the show list while Playing_Bool is set.
#include <vector>

#include "platform/Component.h"

class JoyStickShow : public eng::Component {
  MMA_COMPONENT(JoyStickShow)

  std::vector<eng::GameObject*> ShowList;
  std::vector<eng::GameObject*> HideList;
  bool Playing_Bool = false;  // set by the match director and the tutorial while a round is live

  void Show();
};
