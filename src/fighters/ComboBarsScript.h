#pragma once
// Shows and hides the combo bar. Here so far: what the match director calls at the bell.
#include "platform/Component.h"

namespace mma {

class ComboBarsScript : public eng::Component {
  MMA_COMPONENT(ComboBarsScript)

  eng::GameObject* ComboBarGO = nullptr;

  void ShowComboBtns();
  void HideComboBtns();
};

}  // namespace mma
