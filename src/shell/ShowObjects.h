#pragma once
// A show-and-hide list for buttons: hides every object of the hide list, then shows every object of
// the show list (an object on both ends up shown).
#include <vector>

#include "platform/Component.h"

class ShowObjects : public eng::Component {
  MMA_COMPONENT(ShowObjects)

  std::vector<eng::GameObject*> ShowList;
  std::vector<eng::GameObject*> HideList;

  void Show();
};
