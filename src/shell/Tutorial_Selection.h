#pragma once
// The buttons of a tutorial selection panel: the choice is stored and nothing reads it.
#include "platform/Component.h"

class Tutorial_Selection : public eng::Component {
  MMA_COMPONENT(Tutorial_Selection)
  void TutorialSelection(int TutorialInt);
};
