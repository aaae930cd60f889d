#pragma once
// Shows the next hint of its list between the rounds of a fight; the position is kept in the
// preference "HintsText", so the rotation goes on across fights and launches.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {
class Text;
}

class HintsScript : public eng::Component {
  MMA_COMPONENT(HintsScript)

  std::vector<std::string> HintsList;
  eng::Text* Hints_Text = nullptr;

  void Start() override;
  void ShowNewHints();
};
